// Stripping-zone instances set up from their .CFG files and evaluated
// through the plant dispatcher: the set-up's count checks, the call checks
// of every mode, the registry, the derivative option of each instance,
// two instances with their own lists, the modes that write nothing, and
// residuals and Jacobian values as the members give them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/reactor/stripper/rxsz_case.h"
#include "tests/support/fd_check.h"

namespace {

using fcctest::Plant;
using fcctest::RxszBlock;
using fcctest::RxszConfig;

const std::string kFive = "METHANE, PROPANE, G-LMP, L-P-LMP, H2O";

class RxszModel : public fcctest::HostTest {
 protected:
  // Each stripping zone's configuration (read by the test for its counts
  // and point), its block of the plant and its host structure.
  struct Zone {
    std::string name;
    RxszConfig cfg;
    std::unique_ptr<RxszBlock> block;
  };

  // A plant of a small first block and the zones, each configured from its
  // file; the host counts may be given instead of the zone's own.
  void build(const std::vector<std::pair<std::string, std::string>>& zones, eqs_int nnz_host = 0) {
    std::vector<fcctest::Block> blocks = {{"FEED", "LTENDC", 2, 1, 1, 1}};
    for (const auto& [name, content] : zones) {
      write_file(name + ".CFG", content);
      auto z = std::make_unique<Zone>();
      z->name = name;
      EXPECT_EQ(z->cfg.read(name), 0) << std_text();
      std::vector<double> y(static_cast<std::size_t>(z->cfg.d.nc), 1.0 / static_cast<double>(z->cfg.d.nc));
      z->block = std::make_unique<RxszBlock>(z->cfg, fcctest::realistic_point(z->cfg, y));
      const auto& d = z->cfg.d;
      blocks.push_back({name, "EQS_RXSZ", d.nvar, d.neqn, nnz_host > 0 ? nnz_host : d.nnz, z->block->ndir});
      zone.push_back(std::move(z));
    }
    clear_units();
    plant = std::make_unique<Plant>(blocks);
    plant->irow[0] = 1;
    plant->jcol[0] = 1;
    eqs_int pos = 2;
    for (std::size_t m = 0; m < zone.size(); ++m) {
      const RxszBlock& b = *zone[m]->block;
      const eqs_int v0 = plant->varptr[m + 1] - 1, e0 = plant->eqnptr[m + 1] - 1;
      for (eqs_int i = 1; i <= b.neqn(); ++i)
        plant->irow[static_cast<std::size_t>(e0 + i - 1)] = pos + b.irow[static_cast<std::size_t>(i - 1)] - 1;
      for (std::size_t k = 0; k < b.cols.size() && k + 1 < plant->jcol.size(); ++k)
        plant->jcol[static_cast<std::size_t>(pos - 1) + k] = v0 + b.cols[k];
      for (eqs_int j = 1; j <= b.nvar(); ++j)
        plant->idir[static_cast<std::size_t>(v0 + j - 1)] = b.idir[static_cast<std::size_t>(j - 1)];
      pos += static_cast<eqs_int>(b.cols.size());
      plant->irow[static_cast<std::size_t>(e0 + b.neqn())] = pos;
      set_x(m, b.x);
    }
  }
  eqs_int call(std::size_t m, eqs_int mode, eqs_int& ideriv) {
    set_model(zone[m]->name);
    return plant->call(static_cast<eqs_int>(m) + 2, mode, ideriv);
  }
  eqs_int call(std::size_t m, eqs_int mode) {
    eqs_int ideriv = 0;
    return call(m, mode, ideriv);
  }
  void set_x(std::size_t m, const std::vector<double>& x) {
    const eqs_int v0 = plant->varptr[m + 1] - 1;
    for (std::size_t j = 0; j < x.size(); ++j) plant->x[static_cast<std::size_t>(v0) + j] = x[j];
  }
  std::vector<double> residuals(std::size_t m) {
    const eqs_int e0 = plant->eqnptr[m + 1] - 1;
    return std::vector<double>(plant->f.begin() + e0, plant->f.begin() + e0 + zone[m]->cfg.d.neqn);
  }

  std::vector<std::unique_ptr<Zone>> zone;
  std::unique_ptr<Plant> plant;
};

TEST_F(RxszModel, ResidualsAndJacobianThroughTheDispatcherAreTheMembers) {
  build({{"STRIP1", fcctest::rxsz_config(kFive)}});
  eqs_int ideriv = 99;
  ASSERT_EQ(call(0, 1, ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(std_text(), "");
  RxszBlock& b = *zone[0]->block;
  ASSERT_EQ(call(0, 2), 2) << std_text();
  EXPECT_EQ(residuals(0), b.residuals(b.x));
  EXPECT_EQ(plant->f[0], 0.0) << "block 1's residual was written";
  ASSERT_EQ(call(0, 7), 7) << std_text();
  const std::vector<double> a(plant->a.begin() + 1, plant->a.begin() + 1 + static_cast<long>(b.cols.size()));
  EXPECT_EQ(a, b.jacobian_values());
  const auto rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xv, std::vector<double>& f) { f = b.residuals(xv); }, b.x,
      static_cast<int>(b.neqn()), b.rows, b.cols, a);
  EXPECT_TRUE(rep.ok) << rep.message;
}

TEST_F(RxszModel, SetUpComparesAllThreeCounts) {
  // (2, 1) and (1, 2) have 142 variables and 92 equations each; only the
  // non-zeros (343 and 327) tell them apart.
  build({{"STRIP1", fcctest::rxsz_config("METHANE, PROPANE")}}, 327);
  EXPECT_EQ(call(0, 1), -1);
  EXPECT_NE(std_text().find("327"), std::string::npos) << std_text();
  EXPECT_NE(std_text().find("343"), std::string::npos);
  EXPECT_NE(out_text(), "");
  // With the block's own count the set-up succeeds, and the host's block
  // count is left as it was.
  plant->nzptr[2] = plant->nzptr[1] + 343;
  clear_units();
  EXPECT_EQ(call(0, 1), 1) << std_text();
}

TEST_F(RxszModel, EveryModeChecksTheHostsCountsBeforeAnyArray) {
  build({{"STRIP1", fcctest::rxsz_config(kFive)}});
  ASSERT_EQ(call(0, 1), 1);
  for (eqs_int mode : {2, 7, 5, 10}) {
    std::fill(plant->f.begin(), plant->f.end(), -3.0);
    std::fill(plant->a.begin(), plant->a.end(), -3.0);
    plant->neqns[1] -= 1;
    clear_units();
    EXPECT_EQ(call(0, mode), -1) << "mode " << mode;
    plant->neqns[1] += 1;
    EXPECT_NE(std_text(), "") << "the host's message";
    for (double v : plant->f) EXPECT_EQ(v, -3.0) << "mode " << mode;
    for (double v : plant->a) EXPECT_EQ(v, -3.0) << "mode " << mode;
    EXPECT_EQ(rpt_text(), "");
  }
}

TEST_F(RxszModel, RefreshAndOtherModesWriteOnlyTheDerivativeOption) {
  build({{"STRIP1", fcctest::rxsz_config(kFive, "WATER", "MODEL SUPPLIED DERIVATIVES = NO\n")}});
  ASSERT_EQ(call(0, 1), 1);
  for (eqs_int mode : {10, 3, 6, 201}) {
    std::fill(plant->f.begin(), plant->f.end(), 0.0);
    std::fill(plant->a.begin(), plant->a.end(), 0.0);
    eqs_int ideriv = 99;
    EXPECT_EQ(call(0, mode, ideriv), mode);
    EXPECT_EQ(ideriv, 0);
    for (double v : plant->f) EXPECT_EQ(v, 0.0) << "mode " << mode;
    for (double v : plant->a) EXPECT_EQ(v, 0.0) << "mode " << mode;
  }
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(RxszModel, TwoInstancesKeepTheirOwnListsAndOptions) {
  build({{"STRIP1", fcctest::rxsz_config("PROPANE", "WATER, N2")},
         {"STRIP2", fcctest::rxsz_config(kFive, "WATER", "MODEL SUPPLIED DERIVATIVES = NO\n")}});
  eqs_int ideriv = 99;
  ASSERT_EQ(call(0, 1, ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 1);
  ASSERT_EQ(call(1, 1, ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 0);
  EXPECT_EQ(eqhost::slot_of("STRIP1"), 1);
  EXPECT_EQ(eqhost::slot_of("STRIP2"), 2);
  // The first instance after the second's set-up: its own layout and option.
  ASSERT_EQ(call(0, 2, ideriv), 2) << std_text();
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(residuals(0), zone[0]->block->residuals(zone[0]->block->x));
  ASSERT_EQ(call(1, 2, ideriv), 2) << std_text();
  EXPECT_EQ(ideriv, 0);
  EXPECT_EQ(residuals(1), zone[1]->block->residuals(zone[1]->block->x));
}

TEST_F(RxszModel, RegistryRefusesAThirdModel) {
  build({{"STRIP1", fcctest::rxsz_config("PROPANE")},
         {"STRIP2", fcctest::rxsz_config("PROPANE")},
         {"STRIP3", fcctest::rxsz_config("PROPANE")}});
  ASSERT_EQ(call(0, 1), 1);
  ASSERT_EQ(call(1, 1), 1);
  clear_units();
  EXPECT_EQ(call(2, 1), -1);
  EXPECT_EQ(eqhost::slot_of("STRIP3"), 0);
  const std::vector<std::string> full = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The maximum number of RXSZ models (  2) has ",
      "      been exceeded with model \"STRIP3.",
      "      Increase the MAX_MODELS parameter in subroutine ",
      "      \"EQS_RXSZ\" and recompile.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), full);
  EXPECT_EQ(lines(eqhost::kUnitOut), full);
  // The registered ones go on; a repeated set-up keeps its slot.
  EXPECT_EQ(call(0, 2), 2);
  EXPECT_EQ(call(1, 1), 1);
  EXPECT_EQ(eqhost::slot_of("STRIP2"), 2);
  EXPECT_EQ(call(2, 2), -1) << "the refused model has no data";
}

// A second read of an instance that reads a longer list and then fails: the
// instance keeps the data of its last good read (the new list is not taken
// with the old counts) and is not evaluated until a set-up succeeds; the
// other instance goes on.
TEST_F(RxszModel, ARefusedReReadKeepsTheDataAndIsNotEvaluated) {
  build({{"STRIP1", fcctest::rxsz_config(kFive)}, {"STRIP2", fcctest::rxsz_config("PROPANE")}});
  ASSERT_EQ(call(0, 1), 1) << std_text();
  ASSERT_EQ(call(1, 1), 1) << std_text();
  const fcc::rxsz::InstanceData& d = fcc::rxsz::instance(1);
  ASSERT_EQ(d.nc, 5);
  const eqs_int nvar = d.nvar, neqn = d.neqn;
  write_file("STRIP1.CFG", fcctest::rxsz_config("METHANE, ETHANE, PROPANE, G-LMP, L-P-LMP, H2O", "WATER",
                                                "NO SUCH STATEMENT = 1\n"));
  clear_units();
  EXPECT_EQ(call(0, 1), -1);
  EXPECT_NE(std_text().find("Invalid keywords"), std::string::npos) << std_text();
  EXPECT_EQ(d.nc, 5);
  EXPECT_EQ(d.nvar, nvar);
  EXPECT_EQ(d.neqn, neqn);
  for (eqs_int mode : {2, 7, 5}) {
    std::fill(plant->f.begin(), plant->f.end(), -3.0);
    std::fill(plant->a.begin(), plant->a.end(), -3.0);
    clear_units();
    EXPECT_EQ(call(0, mode), -1) << "mode " << mode;
    for (double v : plant->f) EXPECT_EQ(v, -3.0) << "mode " << mode;
    for (double v : plant->a) EXPECT_EQ(v, -3.0) << "mode " << mode;
    EXPECT_NE(std_text().find("RXSZ model \"STRIP1\" is not set up."), std::string::npos) << std_text();
    EXPECT_EQ(rpt_text(), "");
  }
  ASSERT_EQ(call(1, 2), 2) << std_text();
  EXPECT_EQ(residuals(1), zone[1]->block->residuals(zone[1]->block->x));
  // A good read again.
  write_file("STRIP1.CFG", fcctest::rxsz_config(kFive));
  ASSERT_EQ(call(0, 1), 1) << std_text();
  ASSERT_EQ(call(0, 2), 2) << std_text();
  EXPECT_EQ(residuals(0), zone[0]->block->residuals(zone[0]->block->x));
}

TEST_F(RxszModel, NamesAgreeingInTheirFirstEightCharactersDoNotShareASlot) {
  build({{"STRIPPER_A", fcctest::rxsz_config("PROPANE")}, {"STRIPPER_B", fcctest::rxsz_config("PROPANE")}});
  ASSERT_EQ(call(0, 1), 1);
  clear_units();
  EXPECT_EQ(call(1, 1), -1);
  EXPECT_EQ(eqhost::slot_of("STRIPPER_B"), 0);
  EXPECT_NE(std_text().find("has the first 8 characters of model \"STRIPPER_A\"."), std::string::npos)
      << std_text();
}

}  // namespace
