// The host's record of a model's slot is checked against the name the slot
// was registered for, in every family that gives slots by name: a record
// that points at another instance's slot would have that instance's
// configuration evaluated on this model's arrays. Each example plant is set
// up, then a second instance of the block's family ("ZTWIN", the block's
// configuration under another name) is set up on the block's arrays; where
// the family holds one instance only, that set-up is refused and the host is
// left to point the second model at the first one's slot anyway. Every call
// through a record that points at the other model's slot is refused with the
// not-set-up box and INFO -1, in modes 2, 7, 5 and 10, and writes no word of
// the plant's arrays. The distributed families' entry routines are also
// called for point 1 as the driver calls them, with the block's own counts:
// the driver refuses a block whose set-up failed before the family sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circulation/mixer/rrcm_data.h"
#include "circulation/splitter/rrcs_data.h"
#include "feed/fbln_data.h"
#include "frame/csrc_data.h"
#include "frame/qlvstore.h"
#include "host/driver/qlv.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/yield/rryl_data.h"
#include "regenerator/cyclones/rgcy_data.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "riser/riser.h"
#include "tests/families/example_plant.h"
#include "utility/vector/vector_data.h"
#include "utility/vsrc/vsrc.h"

namespace {

using namespace famtest;

constexpr const char* kTwin = "ZTWIN";  // differs from every example block in its first 8 characters

// The families that give slots by name, with their example's case.
struct Keyed {
  const char* name;
  const fcc::FamilyId& family;
};
const Keyed kKeyed[] = {
    {"CatalystSource", fcc::csrc::kFamily}, {"FeedBlender", fcc::fbln::kFamily},
    {"Cyclones", fcc::rgcy::kFamily},       {"DenseBed", fcc::rgdb::kFamily},
    {"Freeboard", fcc::rgfb::kFamily},      {"Riser", fcc::risr::kFamily},
    {"Splitter", fcc::rrcs::kFamily},       {"Mixer", fcc::rrcm::kFamily},
    {"StrippingZone", fcc::rxsz::kFamily},  {"YieldReport", fcc::rryl::kFamily},
    {"VectorModel", fcc::vect::kFamily},    {"ValueSource", fcc::vsrc::kFamily},
};

std::vector<Case> keyed_cases() {
  std::vector<Case> v;
  for (const Keyed& k : kKeyed) v.push_back(case_named(k.name));
  return v;
}
const fcc::FamilyId& family_of(const Case& c) {
  for (const Keyed& k : kKeyed)
    if (std::string_view(k.name) == c.name) return k.family;
  return kKeyed[0].family;
}

class SlotRecord : public ExamplePlant {
 protected:
  // Block b_ called as MODEL in MODE with the host's record of MODEL set to
  // SLOT: refused, nothing written, the box naming MODEL.
  void expect_refused(const std::string& model, eqs_int slot, eqs_int mode) {
    const Case& c = GetParam();
    run::Plant& p = *plant_;
    SCOPED_TRACE(model + " through slot " + std::to_string(slot) + ", mode " + std::to_string(mode));
    const std::vector<double> x0 = p.x;
    guard_all();
    clear_units();
    p.blocks[b_].name = model;
    eqhost::record_slot(model, slot);
    const run::i64 info = ev_->call(b_, mode);
    // The dispatcher never hands mode 7 to a routine of the short form.
    const bool reached = c.form != Form::Short || mode != 7;
    EXPECT_EQ(info, reached ? -1 : mode) << std_text();
    EXPECT_EQ(written(p.f), 0u);
    EXPECT_EQ(written(p.a), 0u);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(rpt_text(), "");
    if (reached) {
      // The driver refuses a distributed block whose set-up failed itself.
      const bool driver = c.form == Form::Distributed && !twin_set_up_ && model == kTwin;
      const std::string box = driver ? "model \"" + model + "\": its distributed block is not set up"
                                     : std::string(c.tag) + " model \"" + model + "\" is not set up.";
      EXPECT_NE(std_text().find(box), std::string::npos) << std_text();
      EXPECT_NE(out_text().find(box), std::string::npos) << "on both units";
    }
  }

  // The family's routine at point 1 as the driver calls it, with the
  // block's counts per point as the driver holds them.
  void expect_point_refused(const std::string& model, eqs_int slot, eqs_int mode) {
    const Case& c = GetParam();
    run::Plant& p = *plant_;
    SCOPED_TRACE("point 1 of " + model + " through slot " + std::to_string(slot) + ", mode " +
                 std::to_string(mode));
    eqs_int iblk = 0, find = 2;
    const eqs_int most = qlv::kMaxBlocks;
    QLVIDX(c.block, &iblk, &most, &find, static_cast<eqs_len>(std::string(c.block).size()));
    const qlv::Block* blk = fcc::qlv_block(iblk);
    ASSERT_NE(blk, nullptr);
    eqs_int nvar = blk->w1_7[0], neqn = blk->w1_7[1];
    const eqs_int points = blk->w1_7[6];
    const std::size_t v0 = static_cast<std::size_t>(p.varptr[b_] - 1), e0 = static_cast<std::size_t>(p.eqnptr[b_] - 1),
                      z0 = static_cast<std::size_t>(p.nzptr[b_] - 1);
    const std::vector<double> x0 = p.x;
    guard_all();
    clear_units();
    std::vector<double> dxp(static_cast<std::size_t>(nvar), 0.0), dwt(8, 0.0), a16(64, 1.0);
    std::vector<eqs_int> share(8, 0);
    eqs_int cpt = 1, nz = 0, ideriv = -5, info = mode;
    double zp = 0.0;
    eqhost::set_char("MDL", model);
    eqhost::record_slot(model, slot);
    c.point(&nvar, &neqn, nullptr, nullptr, p.x.data() + v0, p.x.data() + v0 + points * nvar, &zp, p.f.data() + e0,
            p.a.data() + z0, dxp.data(), dwt.data(), nullptr, nullptr, &cpt, share.data(), a16.data(), &nz, nullptr,
            nullptr, nullptr, nullptr, &ideriv, &info);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(nz, 0);
    EXPECT_EQ(ideriv, -5) << "nothing of the other instance returned";
    EXPECT_EQ(written(p.f), 0u);
    EXPECT_EQ(written(p.a), 0u);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(rpt_text(), "");
    const std::string box = std::string(c.tag) + " model \"" + model + "\" is not set up.";
    EXPECT_NE(std_text().find(box), std::string::npos) << std_text();
  }

  bool twin_set_up_ = false;  // the second instance has a slot of its own
};

TEST_P(SlotRecord, ARecordPointingAtAnotherInstancesSlotIsRefused) {
  const Case& c = GetParam();
  const fcc::FamilyId& fam = family_of(c);
  ASSERT_EQ(fam.by, fcc::SlotBy::Name);
  run::Plant& p = *plant_;
  const std::string own = c.block;
  const eqs_int own_slot = eqhost::slot_of(own);
  ASSERT_GT(own_slot, 0);

  // The second instance: the block's configuration (and the collocation
  // data the driver reads) under another name, set up on the block's arrays.
  for (const auto& e : fs::directory_iterator(here_))
    if (e.path().stem() == own)
      fs::copy_file(e.path(), here_ / (std::string(kTwin) + e.path().extension().string()));
  p.blocks[b_].name = kTwin;
  clear_units();
  const run::i64 twin_info = ev_->call(b_, 1);
  const bool two = fam.max_models >= 2;
  twin_set_up_ = two;
  eqs_int twin_slot = 0;
  if (two) {
    ASSERT_EQ(twin_info, 1) << std_text();
    twin_slot = eqhost::slot_of(kTwin);
    ASSERT_GT(twin_slot, 0);
    ASSERT_NE(twin_slot, own_slot);
  } else {
    ASSERT_EQ(twin_info, -1);
    EXPECT_NE(std_text().find("The maximum number of"), std::string::npos) << std_text();
    EXPECT_EQ(eqhost::slot_of(kTwin), 0);
  }

  for (const eqs_int mode : {2, 7, 5, 10}) {
    expect_refused(kTwin, own_slot, mode);
    if (two) expect_refused(own, twin_slot, mode);
  }
  if (c.form == Form::Distributed) {
    for (const eqs_int mode : {2, 7, 5, 10}) {
      expect_point_refused(kTwin, own_slot, mode);
      if (two) expect_point_refused(own, twin_slot, mode);
    }
  }

  // With the records as set-up left them, each model is evaluated again.
  p.blocks[b_].name = own;
  eqhost::record_slot(own, own_slot);
  guard_all();
  clear_units();
  EXPECT_EQ(ev_->call(b_, 2), 2) << std_text();
  EXPECT_TRUE(guards_intact());
  if (two) {
    p.blocks[b_].name = kTwin;
    eqhost::record_slot(kTwin, twin_slot);
    EXPECT_EQ(ev_->call(b_, 2), 2) << std_text();
    p.blocks[b_].name = own;
  }
}

INSTANTIATE_TEST_SUITE_P(FamiliesKeyedByName, SlotRecord, ::testing::ValuesIn(keyed_cases()),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
