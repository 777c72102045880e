// The riser's entry routine: instance slots and their refusals, the set-up
// with its kinetics and mechanism check, the refresh query, modes it does
// not serve, instances whose set-up failed, the drivers' hand-over and the
// Jacobian count traces, and what each instance keeps of its own.
#include <cstring>
#include <string>
#include <vector>

#include "host/text/fformat.h"
#include "host/driver/qlvdriver.h"
#include "host/units/units.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;
namespace units = eqhost::units;

class Entry : public RiserTest {
 protected:
  struct Result {
    i64 info, ideriv;
  };
  // One call of model MODEL in MODE at point CPT, with the counts of a point
  // of the built-in network's default riser (NVP, NVL) unless given.
  Result call(const std::string& model, i64 mode, i64 cpt = 1, i64 ideriv = -7, const eqs_int* share = nullptr) {
    set_model(model);
    i64 nvar = nvp, neqn = nvl, nz = nz_tot;
    Result r{mode, ideriv};
    EQS_RISR(&nvar, &neqn, nullptr, nullptr, xp.data(), xl.data(), &zp, f.data(), a.data(), dxp.data(), dwt, nullptr,
             nullptr, &cpt, const_cast<eqs_int*>(share), a16, &nz, nullptr, nullptr, nullptr, nullptr, &r.ideriv,
             &r.info);
    nz_tot = nz;
    return r;
  }
  Result setup(const std::string& model, const std::string& cfg = "") {
    write_file(model + ".CFG", cfg);
    return call(model, 1);
  }
  static std::vector<std::string> std_lines() { return lines(eqhost::kUnitStd); }
  static std::vector<std::string> out_lines() { return lines(eqhost::kUnitOut); }
  static void clear() { clear_units(); }

  static constexpr i64 kNvp = 431, kNvl = 1360;  // the default riser of the built-in network
  i64 nvp = kNvp, nvl = kNvl;
  std::vector<double> xp = std::vector<double>(kNvp, 0.0), xl = std::vector<double>(kNvl, 0.0);
  std::vector<double> f = std::vector<double>(2000, 0.0), a = std::vector<double>(40000, 0.0);
  std::vector<double> dxp = std::vector<double>(kNvp, 0.0);
  double zp = 0.0, dwt[4] = {}, a16[2] = {1.0, 0.0};
  i64 nz_tot = 0;
};

TEST_F(Entry, SlotsByNameUpToTheLimit) {
  for (const auto& [model, slot] : std::vector<std::pair<std::string, i64>>{{"RISER1", 1}, {"RISER2", 2}}) {
    const Result r = setup(model);
    EXPECT_EQ(r.info, 1) << model << "\n" << out_text();
    EXPECT_EQ(r.ideriv, 1);
    EXPECT_EQ(eqhost::slot_of(model), slot);
    EXPECT_TRUE(instance(slot).ready);
  }
  clear();
  const Result third = setup("RISER3");
  EXPECT_EQ(third.info, -1);
  EXPECT_EQ(third.ideriv, -7) << "a failed set-up leaves IDERIV";
  const std::vector<std::string> box =
      error_box({" The maximum number of FCCRISER models (  2) has ", " been exceeded with model \"RISER3.",
                 " Increase the MAX_MODELS parameter in subroutine ", " \"EQS_RISR\" and recompile."});
  EXPECT_EQ(std_lines(), box);
  EXPECT_EQ(out_lines(), box);
  // A known name gets its slot back.
  EXPECT_EQ(setup("RISER1").info, 1);
  EXPECT_EQ(eqhost::slot_of("RISER1"), 1);
}

TEST_F(Entry, ANameCollidingInEightCharactersIsRefused) {
  ASSERT_EQ(setup("RISERONE1").info, 1);
  clear();
  EXPECT_EQ(setup("RISERONE2").info, -1);
  EXPECT_EQ(std_lines(), error_box({" The FCCRISER model \"RISERONE2\"",
                                    " has the first 8 characters of model \"RISERONE1\".",
                                    " Model names must differ within their first", " 8 characters."}));
}

TEST_F(Entry, RefreshAndModesNotServed) {
  ASSERT_EQ(setup("RISER1", "MODEL SUPPLIED DERIVATIVES = NO\n").ideriv, 0);
  const Result r = call("RISER1", 10, 1, 99);
  EXPECT_EQ(r.info, 10);
  EXPECT_EQ(r.ideriv, 0);
  for (const i64 mode : {0, 3, 4, 6, 8, 9, 11, 201}) {
    SCOPED_TRACE(mode);
    clear();
    f[0] = 12.5;
    const Result other = call("RISER1", mode, 1, 99);
    EXPECT_EQ(other.info, mode);
    EXPECT_EQ(other.ideriv, 99);
    EXPECT_EQ(f[0], 12.5);
    EXPECT_TRUE(std_text().empty() && out_text().empty());
  }
}

// The report goes to the report unit, and INFO is left as it was (without
// stored profiles the host's look-ups complain on the console).
TEST_F(Entry, ReportCallLeavesInfo) {
  ASSERT_EQ(setup("RISER1").info, 1);
  clear();
  const Result r = call("RISER1", 5);
  EXPECT_EQ(r.info, 5);
  EXPECT_EQ(r.ideriv, 1);
  EXPECT_NE(eqhost::written(eqhost::kUnitRpt).find("F C C    R I S E R    O V E R V I E W"), std::string::npos);
}

// Every call of an instance compares the host's counts of a point (its
// variables, the lumped ones) with the configuration's, the set-up
// included, before any array is read: one fewer of either is refused with
// the host's message in every mode.
TEST_F(Entry, TheHostsCountsOfAPointOnEveryCall) {
  nvp = kNvp - 1;
  EXPECT_EQ(setup("RISER1").info, -1);
  EXPECT_FALSE(std_text().empty());
  EXPECT_FALSE(instance(1).ready);
  nvp = kNvp;
  ASSERT_EQ(setup("RISER1").info, 1);
  struct Case {
    i64 mode, nvar, neqn;
  };
  for (const Case& c : {Case{2, kNvp - 1, kNvl}, Case{2, kNvp, kNvl - 1}, Case{7, kNvp - 1, kNvl},
                        Case{7, kNvp, kNvl - 1}, Case{10, kNvp, kNvl - 1}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.nvar) + " " + std::to_string(c.neqn));
    clear();
    i64 nvar = c.nvar, neqn = c.neqn, cpt = 1, nz = 0, ideriv = -7, info = c.mode;
    EQS_RISR(&nvar, &neqn, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, &cpt, nullptr, nullptr, &nz, nullptr, nullptr, nullptr, nullptr, &ideriv, &info);
    EXPECT_EQ(info, -1);
    EXPECT_EQ(nz, 0);
    EXPECT_FALSE(std_text().empty()) << "the host's count message";
  }
}

// A point whose rows or Jacobian values differ from the share the host's
// driver gives it is refused before anything is written.
TEST_F(Entry, APointOutsideItsShareIsRefusedBeforeItWrites) {
  ASSERT_EQ(setup("RISER1").info, 1);
  const PointCounts n = instance(1).counts;
  eqhost::dist::current_point() = {3, 2};
  struct Case {
    i64 mode, cpt, rows, end;
    bool ok;
  };
  const Case cases[] = {{2, 1, n.rows1, 0, true},         {2, 1, n.rows1 - 1, 0, false},
                        {2, 2, n.rows, 0, true},           {7, 1, n.rows1, 40 + n.nz1, true},
                        {7, 1, n.rows1, 40 + n.nz1 + 1, false}, {7, 2, n.rows, 40 + n.nz[4] - 2, false},
                        {7, 5, n.rows, 40 + n.nz[4], false}};  // point 5 is a junction copy
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " point " + std::to_string(c.cpt) + " " + std::to_string(c.rows));
    clear();
    std::fill(f.begin(), f.end(), -77.0);
    std::fill(a.begin(), a.end(), -77.0);
    nz_tot = 40;
    const eqs_int share[2] = {c.rows, c.end};
    const Result r = call("RISER1", c.mode, c.cpt, -7, share);
    // A point within its share is evaluated (at these zero values the
    // host's properties may fail it all the same).
    if (c.ok) {
      EXPECT_EQ(std_text().find("Nothing is written"), std::string::npos) << std_text();
      continue;
    }
    EXPECT_EQ(r.info, -1);
    EXPECT_EQ(f[0], -77.0);
    EXPECT_EQ(a[40], -77.0);
    EXPECT_EQ(nz_tot, 40);
    EXPECT_NE(std_text().find("Nothing is written"), std::string::npos) << std_text();
  }
  eqhost::dist::current_point() = {};
}

// An instance whose last set-up did not succeed is not evaluated.
TEST_F(Entry, AnInstanceWhoseSetUpFailed) {
  ASSERT_EQ(setup("RISER1", "NO SUCH STATEMENT = 1\n").info, -1);
  for (const i64 mode : {2, 5, 7}) {
    SCOPED_TRACE(mode);
    clear();
    EXPECT_EQ(call("RISER1", mode).info, -1);
    const std::vector<std::string> box = error_box({"  FCCRISER model \"RISER1\" is not set up."});
    EXPECT_EQ(std_lines(), box);
    EXPECT_EQ(out_lines(), box);
  }
  EXPECT_EQ(call("RISER1", 10).info, 10) << "the refresh query as ever";
  // A set-up that succeeds puts it right; a later one that fails takes it back.
  ASSERT_EQ(setup("RISER1").info, 1);
  clear();
  call("RISER1", 2);
  EXPECT_EQ(std_text().find("is not set up."), std::string::npos);
  ASSERT_EQ(setup("RISER1", "PIPE ORIENTATION = ROUND\n").info, -1);
  clear();
  call("RISER1", 2);
  EXPECT_NE(std_text().find("is not set up."), std::string::npos);
}

TEST_F(Entry, JacobianCountTraces) {
  ASSERT_EQ(setup("RISER1", "DEBUG LEVEL = 110\n").info, 1);
  clear();
  nz_tot = 40;
  family().jac_eqn = 9;
  call("RISER1", 7, 1);
  const PointCounts n = instance(1).counts;
  EXPECT_EQ(family().jac_eqn, n.rows1) << "the counter restarts at point 1";
  family().jac_eqn = 6;
  eqhost::dist::current_point() = {3, 2};  // the second point of a cubic spline
  call("RISER1", 7, 2);
  eqhost::dist::current_point() = {};
  EXPECT_EQ(family().jac_eqn, 6 + n.rows) << "and only there";
  const std::vector<std::string> log = out_lines();
  auto count = [&](const std::string& head, const std::vector<i64>& v) {
    fcc::Line l;
    l.add(head);
    for (i64 x : v) l.list_int(x);
    return std::string(l.view());
  };
  std::vector<std::string> traces;
  for (const auto& l : log)
    if (l.find(" = ") != std::string::npos && l.find("Jac Point") != std::string::npos) traces.push_back(l);
  const std::vector<std::string> want = {count("Jac Point: Cpt, NZ_pt, NZ_tot = ", {1, n.nz1, 40 + n.nz1}),
                                         count("Jac Point: Cpt, NZ_pt, NZ_tot = ", {2, n.nz[4], 40 + n.nz1 + n.nz[4]})};
  EXPECT_EQ(traces, want);
  // The point's rows, after the blocks' own RES_pt lines.
  const std::vector<std::string> res = {count("            RES_pt, RES_tot = ", {n.rows1, n.rows1}),
                                        count("            RES_pt, RES_tot = ", {n.rows, 6 + n.rows})};
  std::vector<std::string> got;
  for (std::size_t k = 1; k < log.size(); ++k)
    if (log[k].find("RES_pt") != std::string::npos && log[k - 1].find("Jac Point") != std::string::npos)
      got.push_back(log[k]);
  EXPECT_EQ(got, res);
  // Without the debug level no trace.
  ASSERT_EQ(setup("RISER1").info, 1);
  clear();
  call("RISER1", 7, 1);
  EXPECT_EQ(out_text().find("Jac Point"), std::string::npos);
}

// Two instances of the built-in mechanism share slot 1: the second loads no
// component data and reads the slot's lists. The set-up settles word 25,
// sizes word 41 and stores the coke element weights.
TEST_F(Entry, TwoInstancesShareTheMechanismSlot) {
  ASSERT_EQ(setup("RISER1").info, 1);
  EXPECT_EQ(instance(1).mechslot, 1);
  EXPECT_EQ(instance(1).iopt[24], 1);
  EXPECT_EQ(instance(1).iopt[40], 166);
  EXPECT_EQ(family().coke_weights[0], 12.01115);
  EXPECT_EQ(family().coke_weights[4], 32.06);
  EXPECT_GT(mech_lists(1).comp_no[0], 0);
  const MechLists lists = mech_lists(1);
  mech_lists(1).comp_no[0] = -5;
  mech(1).SpeciesMW[0] = -1.0;
  ASSERT_EQ(setup("RISER2").info, 1);
  EXPECT_EQ(instance(2).mechslot, 1);
  EXPECT_EQ(mech_lists(1).comp_no[0], -5) << "no component data loaded";
  EXPECT_EQ(mech(1).SpeciesMW[0], -1.0);
  EXPECT_EQ(std::memcmp(mech_lists(1).final_species, lists.final_species, sizeof lists.final_species), 0);
  EXPECT_EQ(std::string(fcc::FText(family().mech_names[0], kMechNameLen).trimmed()), "FCC10LMP");
}

// With one mechanism slot, an instance naming another mechanism fails at
// set-up, and so does a repeated set-up of the first instance after its
// configuration changed to another mechanism.
TEST_F(Entry, AnotherMechanismFailsTheSetUp) {
  ASSERT_EQ(setup("RISER1").info, 1);
  clear();
  EXPECT_EQ(setup("RISER2", "FCC MECH DATA = OTHER\n").info, -1);
  EXPECT_NE(out_text().find("  Cannot load mechanism data set: \"OTHER\""), std::string::npos);
  EXPECT_EQ(setup("RISER1", "FCC MECH FILE = OTHER\n").info, -1);
  EXPECT_EQ(setup("RISER1", "FCC MECH DATA = FCC10LMP\n").info, 1);
  EXPECT_EQ(std::string(fcc::FText(family().mech_names[0], kMechNameLen).trimmed()), "FCC10LMP");
}

// The spline configuration, the unit factors and the mass-flow unit are the
// instance's own.
TEST_F(Entry, InstancesKeepTheirOwnUnitsAndSplines) {
  ASSERT_EQ(setup("RISER1", "MASS FLOW UNITS = KG/H\nNUMBER OF SPLINES = 2\nSPLINE POINT LOCATION (2) = 1.0\n").info, 1);
  ASSERT_EQ(setup("RISER2").info, 1);
  EXPECT_EQ(instance(1).mfunit, units::find("KG/H"));
  EXPECT_EQ(instance(2).mfunit, units::find("LB/H"));
  EXPECT_DOUBLE_EQ(instance(1).factors[0], 0.45359237);
  EXPECT_EQ(instance(2).factors[0], 1.0);
  EXPECT_EQ(instance(1).splines.count, 2);
  EXPECT_EQ(instance(2).splines.count, 4);
}

}  // namespace
