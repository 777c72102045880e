// The coke burnt in the freeboard heats it as the same coke burnt in the
// dense bed heats the bed: with the catalyst entering and leaving at one
// temperature (one solid enthalpy), no loss and no outside heat, the gas's
// enthalpy change that closes each vessel's energy balance is the same, in
// the host's English units, through each family's own rows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/densebed/rgdb_rows.h"
#include "regenerator/freeboard/rgfb_layout.h"
#include "tests/regenerator/densebed/rgdb_check.h"
#include "tests/regenerator/densebed/rgdb_config.h"
#include "tests/regenerator/freeboard/fb_fixture.h"
#include "tests/support/rgdb_block.h"

namespace {

namespace rb = fcctest::rgdb;
namespace fb = fcctest::rgfb;
namespace rgfb = fcc::rgfb;
namespace rgdb = fcc::rgdb;

// The dense bed: the gas's enthalpy change (Delta_Enth_Tot_Gas) with BURNT
// coke burnt off a catalyst stream of MASS at enthalpy H, the desorption
// heat DH: the catalyst's change from its own row, then the energy
// balance's row.
struct DenseBed {
  rb::Block b{"BED1", rb::Options{}};
  rgdb::Offsets o = rgdb::layout(rgdb::Shape{5, false, 1, 1});
  std::size_t r_cat = 0, r_bal = 0;
  eqs_int dh_word = 0;

  void set_up(const std::string& dir) {
    ASSERT_TRUE(b.write_files(dir));
    ASSERT_EQ(b.call(1), 1);
    fcctest::RgdbConfig cfg;
    ASSERT_EQ(cfg.read(b.name), 0);
    const rb::Names nm = rb::names_of(b, cfg.d.iopt, cfg.d.kin);
    auto row_of = [&](const char* name) {
      for (std::size_t r = 0; r < nm.rows.size(); ++r)
        if (nm.rows[r] == name) return r;
      ADD_FAILURE() << "no row " << name;
      return std::size_t{0};
    };
    r_cat = row_of("Delta_Enth_Tot_Cat");
    r_bal = row_of("Emulsion_Temp");
    dh_word = cfg.d.kin[34] - 1;
  }
  double gas(double burnt, double mass, double h, double dh) {
    for (double& v : b.x) v = 1.0;
    auto L = [&](int g, eqs_int k = 0) -> double& { return b.xl(o.lumped[g] + k); };
    for (int g : {rgdb::Entr, rgdb::Cycl, rgdb::Reflux}) L(g, rgdb::kMass) = 0.0;
    L(rgdb::Spent, rgdb::kMass) = mass + burnt;
    L(rgdb::Regen, rgdb::kMass) = mass;
    L(rgdb::Spent, rgdb::kSolidEnth) = L(rgdb::Regen, rgdb::kSolidEnth) = h;
    L(rgdb::Mass_Coke_Burn_Init, 1) = burnt;
    L(rgdb::Mass_Stripper_Coke) = 0.0;
    L(rgdb::Kin_Param, dh_word) = dh;
    for (int g : {rgdb::Ext_Heat_Removal, rgdb::Ext_Heat_Addition, rgdb::Heat_Loss_Tot, rgdb::Delta_Enth_Tot_Gas,
                  rgdb::Delta_Enth_Tot_Cat})
      L(g) = 0.0;
    EXPECT_EQ(b.call(2), 2);
    L(rgdb::Delta_Enth_Tot_Cat) = -b.f[r_cat];
    EXPECT_EQ(b.call(2), 2);
    return -b.f[r_bal];
  }
};

// The freeboard: the gas's enthalpy change per unit height (the gas part
// of D(Total_Enthalpy)) at the later points of the first spline, BURNT coke
// burnt per unit height off a catalyst profile starting at MASS, at
// enthalpy H, the desorption heat DH. Total_Enthalpy is first the
// catalyst's part alone (from its own row with no gas), then the energy
// balance's row gives what the gas must take.
struct Freeboard {
  fb::Splines s{{3, 2}, {0.0, 0.4, 1.0}};
  std::unique_ptr<fb::Block> b;
  eqs_int m[rgfb::kMapWords] = {};

  // First row (0-based) of point P's own rows: after the 123 lumped rows at
  // point 1, then 80 a later point; the total-enthalpy row is the 18th of
  // them, Z the 11th, the energy balance the first after the 38 rows of
  // every point.
  static std::size_t first(eqs_int p) { return static_cast<std::size_t>(p == 1 ? 123 : 161 + (p - 2) * 80); }
  double& P(eqs_int p, int g, int k = 0) { return b->x[static_cast<std::size_t>(fb::col(p, m[g] + k) - 1)]; }

  std::vector<double> gas(double burnt, double mass, double h, double dh) {
    rgfb::build_map(5, 1, m);
    b->select();
    b->x = fb::state(s);
    b->x[static_cast<std::size_t>(fb::lumped_col(s, m[rgfb::mKinPar] + 16) - 1)] = dh;
    const eqs_int last = 4;  // the first spline's points
    for (eqs_int p = 1; p <= s.points(); ++p) {
      const double z = P(p, rgfb::mZ);
      P(p, rgfb::mMassCokeBurn) = burnt * z;
      P(p, rgfb::mFB, rgfb::cMass) = mass - burnt * z;
      P(p, rgfb::mFB, rgfb::cEnth) = h;
      P(p, rgfb::mFlue, rgfb::vMoles) = 0.0;
      P(p, rgfb::mTotEnth) = 0.0;
      P(p, rgfb::mHeatLoss) = 0.0;
    }
    EXPECT_EQ(b->call(2), 2);
    for (eqs_int p = 1; p <= last; ++p) {
      EXPECT_NEAR(b->f[first(p) + 10], 0.0, 1e-12) << "the state's z at point " << p;
      P(p, rgfb::mTotEnth) = -b->f[first(p) + 17];
    }
    EXPECT_EQ(b->call(2), 2);
    std::vector<double> g;
    for (eqs_int p = 2; p <= last; ++p) g.push_back(-b->f[first(p) + 38]);
    return g;
  }
};

class CokeHeat : public fbtest::FreeboardTest {};

TEST_F(CokeHeat, SameCokeBurntInEitherVesselHeatsItAlike) {
  DenseBed bed;
  bed.set_up(model_dir());
  Freeboard board;
  board.b = set_up(board.s);
  // lb/h, lb/h, Btu/lb: 805.568 kcal/kg of desorption heat.
  const double burnt = 20.0, mass = 2.0e4, dh = 805.568 * 1.8;
  for (const double h : {300.0, 450.0}) {
    SCOPED_TRACE(h);
    const double in_bed = bed.gas(burnt, mass, h, dh);
    // Each unit of coke burnt leaves the solid with its enthalpy and 217.39
    // kcal/kg and gives up its desorption heat (MM Btu/h).
    EXPECT_NEAR(in_bed, burnt * (h + 217.39 * 1.8 - dh) * 1e-6, 1e-6 * std::fabs(in_bed));
    const std::vector<double> in_board = board.gas(burnt, mass, h, dh);
    ASSERT_EQ(in_board.size(), 3u);
    for (const double g : in_board) EXPECT_NEAR(g, in_bed, 1e-9 * std::fabs(in_bed));
  }
}

}  // namespace
