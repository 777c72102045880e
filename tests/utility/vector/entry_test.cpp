// The vector math model through the plant dispatcher: set-up and its count
// check, the registry of eleven instances, each instance's derivative
// option, the residuals and Jacobian of a block, the report, the modes that
// only identify the instance, and the published property-curve block that
// GET_PCUR returns once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/vector_block.h"
#include "utility/vector/vector.h"

namespace {

using fcctest::Plant;
using fcctest::VectBlock;

// Three elements of mass over volume, times one scalar, summed: 9 + 4 + 3
// variables, 3 + 3 + 2 equations.
const std::string kCfg =
    "MODEL TYPE = VECTOR\n"
    "TITLE = Densities of three cuts\n"
    "NUMBER OF OPERATIONS = 3\n"
    "VECTOR NAMES = Mass, Volume\n"
    "VECTOR ELEMENT NAMES = LCO, HCO, SLURRY OIL\n"
    "RESULT VECTOR NAME = Density\n"
    "OPERATION = RATIO\n"
    "INCLUDE SCALARS = YES\n"
    "SCALAR NAMES = Factor\n"
    "SCALAR OPERATION = PRODUCT\n"
    "SUM FINAL VECTOR = YES\n";
// The 25 entries come from the equations: each ratio row holds V1, V2 and R (3 x 3 = 9), each
// product row Y, R and the scalar (9), the sum row the sum and three Y (4), and the last row the
// final sum, the multiplier and the sum (3).
constexpr eqs_int kNvar = 16, kNeqn = 8, kNnz = 25;

// A published block as GET_PCUR returns it.
struct Curve {
  // The -1 and '#' fills are values the tests do not expect back, so a field that GET_PCUR leaves
  // alone can be told from one it writes.
  double value = -1, scale = -1;
  eqs_int offset = -1, count = -1;
  char curve[16];
  char names[150][16];
  Curve() {
    std::memset(curve, '#', sizeof curve);
    std::memset(names, '#', sizeof names);
  }
  // Names are compared in words of exactly 8 characters, with no terminator, so the expected
  // strings must carry their trailing blanks.
  std::string word(const char* p) const { return std::string(p, 8); }
};

// Collecting empties the block, so a test that needs several fields must keep the returned Curve
// and not call this again.
Curve get_pcur() {
  Curve c;
  GET_PCUR(&c.value, &c.scale, &c.offset, &c.count, c.curve, &c.names[0][0]);
  return c;
}

// The empty state is value 1e35, scale 1, offset 0, count 0 and a blank curve name. The name table
// is the exception: it keeps the '#' the constructor put there.
void expect_empty(const Curve& c) {
  EXPECT_EQ(c.value, 1e35);
  EXPECT_EQ(c.scale, 1.0);
  EXPECT_EQ(c.offset, 0);
  EXPECT_EQ(c.count, 0);
  EXPECT_EQ(std::string(c.curve, 16), std::string(16, ' '));
  EXPECT_EQ(c.names[0][0], '#') << "the names are not touched";
}

class VectEntry : public fcctest::HostTest {
 protected:
  // Tests that need another configuration overwrite VA.CFG before their mode 1 call.
  void SetUp() override {
    HostTest::SetUp();
    write_file("VA.CFG", kCfg);
  }

  // A plant of one vector block of the given counts.
  static Plant plant(const std::string& name, eqs_int nvar = kNvar, eqs_int neqn = kNeqn, eqs_int nnz = kNnz) {
    return Plant({{name, "EQS_VECT", nvar, neqn, nnz, 0}});
  }
  // The model name is set before each call because it selects the instance, which lets a test
  // alternate between plants. In these tests a call that succeeds returns its own mode number and
  // a failed one returns -1.
  eqs_int call(Plant& p, eqs_int mode, eqs_int& ideriv) {
    set_model(p.blocks[0].name);
    return p.call(1, mode, ideriv);
  }
  eqs_int call(Plant& p, eqs_int mode) {
    eqs_int ideriv = -5;
    return call(p, mode, ideriv);
  }
};

TEST_F(VectEntry, SetUpComparesTheCounts) {
  Plant p = plant("VA");
  {
    // Called directly: the dispatcher presets IDERIV itself.
    set_model("VA");
    // INFO carries the mode in and the outcome back, so 1 here asks for set-up. IDERIV starts at
    // -5, which is no derivative option, to show whether set-up writes it.
    eqs_int nvar = kNvar, neqn = kNeqn, nnz = kNnz, ndir = 0, voff = 0, lwork = 1, ideriv = -5, info = 1;
    double x[kNvar] = {}, f[kNeqn] = {}, a[kNnz] = {}, work[1] = {};
    eqs_int irow[kNeqn + 1] = {}, jcol[kNnz] = {}, idir[kNvar] = {};
    EQS_VECTOR(&nvar, &neqn, &nnz, x, f, a, irow, jcol, &ndir, idir, &voff, work, &lwork, &ideriv, &info);
    EXPECT_EQ(info, 1) << std_text();
    EXPECT_EQ(ideriv, -5) << "set-up leaves IDERIV";
  }
  EXPECT_EQ(call(p, 1), 1) << std_text();
  EXPECT_EQ(std_text(), "");
  // The host's counts from other model files.
  Plant other = plant("VA", kNvar + 1);
  // 17 variables against the 16 that the configuration gives.
  EXPECT_EQ(call(other, 1), -1);
  EXPECT_NE(std_text(), "");
  // And on every later call.
  ASSERT_EQ(call(p, 1), 1);
  // The failed set-up above has already written to the standard unit, so it is cleared to make
  // sure the next text comes from the mode 2 call.
  clear_units();
  EXPECT_EQ(call(other, 2), -1);
  EXPECT_NE(std_text(), "");
  // A configuration that does not read fails.
  write_file("VA.CFG", kCfg + "COLOUR = RED\n");
  // The same plant and counts set up before, so only the unknown keyword can cause the failure,
  // which also shows that set-up reads the file again.
  EXPECT_EQ(call(p, 1), -1);
}

TEST_F(VectEntry, ResidualsAndJacobianOfTheBlock) {
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1);
  // Masses over volumes times 2, at the solution but for the sum.
  const std::vector<double> x = {10, 20, 30, 5, 8, 12, 2, 2.5, 2.5, 2, 4, 5, 5, 30, 1, 30};
  for (std::size_t j = 0; j < x.size(); ++j) p.x[j] = x[j];
  ASSERT_EQ(call(p, 2), 2);
  // The volume and factor rows vanish: 10 - 5 x 2 = 0 and 4 - 2 x 2 = 0. The Y values add up to 4
  // + 5 + 5 = 14 while the sum variable holds 30, leaving 16. The last row is 30 - 1 x 30 = 0.
  const std::vector<double> want = {0, 0, 0, 0, 0, 0, 30 - 14, 0};
  EXPECT_EQ(std::vector<double>(p.f.begin(), p.f.begin() + kNeqn), want);

  // The host's structure from the declared pattern.
  VectBlock b(fcc::vect::Ints{2, 1, 3, 4, 3, 1, 1});
  // The seven integers are kCfg in numbers: 2 vectors, 1 scalar, 3 elements, operation 4 (ratio),
  // scalar operation 3 (product), scalars included, sum included. The count must agree before the
  // pattern is copied into the plant's arrays.
  ASSERT_EQ(b.k.nnz, kNnz);
  // There is one row start more than there are equations, hence the <= in this loop alone.
  for (eqs_int i = 0; i <= kNeqn; ++i) p.irow[static_cast<std::size_t>(i)] = b.irow[static_cast<std::size_t>(i)];
  for (eqs_int z = 0; z < kNnz; ++z) p.jcol[static_cast<std::size_t>(z)] = b.cols[static_cast<std::size_t>(z)];
  for (eqs_int j = 0; j < kNvar; ++j) p.idir[static_cast<std::size_t>(j)] = b.idir[static_cast<std::size_t>(j)];
  p.ndirs[0] = b.ndir;
  eqs_int ideriv = -5;
  ASSERT_EQ(call(p, 7, ideriv), 7) << std_text();
  EXPECT_EQ(ideriv, 1) << "the general options' default";
  b.x = x;
  const auto rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xx, std::vector<double>& f) {
        f = b.residuals(xx);
        // The block's residual routine returns one guard word after the last equation, which the
        // difference check must not see.
        f.pop_back();
      },
      x, kNeqn, b.rows, b.cols, std::vector<double>(p.a.begin(), p.a.begin() + kNnz));
  EXPECT_TRUE(rep.ok) << rep.message;

  // Row starts that would walk past the block are refused.
  p.irow[static_cast<std::size_t>(kNeqn)] = kNnz + 5;
  // The last row start now says 30 where the block has 25 entries.
  EXPECT_EQ(call(p, 7), -1);
}

TEST_F(VectEntry, AFailedJacobianFailsTheCallAndEmptiesTheCurve) {
  write_file("VA.CFG", kCfg + "PROPERTY CURVE = TBP\nPROPERTY OFFSET = 5\n");
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1);
  // Something must be published first, or the empty curve at the end would prove nothing.
  ASSERT_EQ(call(p, 201), 201);
  // Called directly with too little work space for one direction.
  set_model("VA");
  const VectBlock b(fcc::vect::Ints{2, 1, 3, 4, 3, 1, 1});
  // One direction needs a word for each variable and equation, 16 + 8 = 24, so 10 words cannot
  // hold even a single pass.
  std::vector<double> x = b.x, f(kNeqn, 0.0), a(kNnz, -3.0), work(10, 0.0);
  std::vector<eqs_int> irow = b.irow, jcol = b.jcol, idir = b.idir;
  eqs_int nvar = kNvar, neqn = kNeqn, nnz = kNnz, ndir = b.ndir, voff = b.voff, lwork = 10, ideriv = -5, info = 7;
  fcctest::StdoutCapture cap;
  EQS_VECTOR(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
             work.data(), &lwork, &ideriv, &info);
  // The error text goes to standard output and to the message unit alike.
  EXPECT_EQ(cap.text(), out_text());
  EXPECT_EQ(info, -1);
  // The derivative option is returned even though the call fails, while the matrix keeps its -3
  // fill.
  EXPECT_EQ(ideriv, 1);
  EXPECT_EQ(a, std::vector<double>(kNnz, -3.0));
  EXPECT_NE(out_text().find("The analytical derivative workspace is too small."), std::string::npos);
  expect_empty(get_pcur());
}

TEST_F(VectEntry, ElevenInstancesThenTheMaximumModelsBox) {
  for (int k = 1; k <= 12; ++k) write_file("V" + std::to_string(k) + ".CFG", kCfg);
  for (int k = 1; k <= 11; ++k) {
    // The plant goes away at the end of each round, but the instance registered under its name
    // keeps its slot.
    Plant p = plant("V" + std::to_string(k));
    ASSERT_EQ(call(p, 1), 1) << k;
    EXPECT_EQ(eqhost::slot_of("V" + std::to_string(k)), k);
  }
  EXPECT_EQ(std_text(), "");
  Plant twelfth = plant("V12");
  EXPECT_EQ(call(twelfth, 1), -1);
  // Slot 0 means the name is not registered; the refused set-up leaves no trace of it.
  EXPECT_EQ(eqhost::slot_of("V12"), 0);
  const std::vector<std::string> box = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "      The maximum number of VECTOR models ( 11) has ",
      "      been exceeded with model \"V12.",
      "      Increase the MAX_MODELS parameter in subroutine ",
      "      \"EQS_VECTOR.cpp\" and recompile.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), box);
  EXPECT_EQ(lines(eqhost::kUnitOut), box);
  // A known model still sets up in its slot.
  Plant third = plant("V3");
  EXPECT_EQ(call(third, 1), 1);
  EXPECT_EQ(eqhost::slot_of("V3"), 3);
  // Setting up a known model again frees no slot, so the twelfth is still refused.
  EXPECT_EQ(call(twelfth, 1), -1);
}

TEST_F(VectEntry, EachInstanceReturnsItsOwnDerivativeOption) {
  write_file("VA.CFG", kCfg + "MODEL SUPPLIED DERIVATIVES = YES\n");
  write_file("VB.CFG", kCfg + "MODEL SUPPLIED DERIVATIVES = NO\nNUMBER OF OPERATIONS = 2\n");
  // Two elements give 6 + 1 + 2 + 3 = 12 variables, 2 + 2 + 2 = 6 equations and 6 + 6 + 3 + 3 = 18
  // entries. The later NUMBER OF OPERATIONS line replaces the 3 in kCfg.
  Plant a = plant("VA"), b = plant("VB", 12, 6, 18);
  ASSERT_EQ(call(a, 1), 1);
  ASSERT_EQ(call(b, 1), 1) << std_text();
  // Going back to A after B shows that B's calls did not overwrite what A had stored.
  for (Plant* p : {&a, &b, &a}) {
    eqs_int ideriv = -5;
    EXPECT_EQ(call(*p, 10, ideriv), 10);
    EXPECT_EQ(ideriv, p == &a ? 1 : 0) << p->blocks[0].name;
    // Each evaluates its own configuration: B has two elements.
    EXPECT_EQ(call(*p, 2), 2) << p->blocks[0].name;
  }
}

TEST_F(VectEntry, TheModesThatOnlyIdentifyTheInstance) {
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1);
  for (eqs_int mode : {10, 6, 3, 0}) {
    // The fill would reveal any residual or matrix value written by these modes.
    std::fill(p.f.begin(), p.f.end(), -3.0);
    std::fill(p.a.begin(), p.a.end(), -3.0);
    clear_units();
    eqs_int ideriv = -5;
    EXPECT_EQ(call(p, mode, ideriv), mode);
    EXPECT_EQ(ideriv, 1);
    for (double v : p.f) EXPECT_EQ(v, -3.0) << mode;
    for (double v : p.a) EXPECT_EQ(v, -3.0) << mode;
    EXPECT_EQ(rpt_text(), "");
  }
}

TEST_F(VectEntry, ReportMatchesTheGoldenFile) {
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1);
  clear_units();
  EXPECT_EQ(call(p, 5), 5);
  EXPECT_TRUE(fcctest::matches_golden("vector/report.txt", rpt_text()));
  EXPECT_EQ(std_text(), "");
}

TEST_F(VectEntry, ReportOfOneVectorWithoutTitleOrScalars) {
  write_file("VA.CFG", "VECTOR NAMES = Mass\nNUMBER OF OPERATIONS = 4\n");
  // A single vector is itself the result vector, so its 4 variables need no equation and no matrix
  // entry.
  Plant p = plant("VA", 4, 0, 0);
  ASSERT_EQ(call(p, 1), 1) << std_text();
  clear_units();
  EXPECT_EQ(call(p, 5), 5);
  const std::vector<std::string> l = lines(eqhost::kUnitRpt);
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[4], "Description: ");
  EXPECT_EQ(l[7], " Number of Vector Elements   :      4");
  EXPECT_EQ(l[9], " Number of Vectors           :      1");
  EXPECT_EQ(l[11], " Number of Scalars           :      0");
  // Report option NONE: not even the new page.
  write_file("VA.CFG", "VECTOR NAMES = Mass\nNUMBER OF OPERATIONS = 4\nREPORT FORMAT = none\n");
  ASSERT_EQ(call(p, 1), 1);
  clear_units();
  EXPECT_EQ(call(p, 5), 5);
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(VectEntry, PublishedCurveIsReturnedOnce) {
  write_file("VA.CFG", kCfg + "PROPERTY CURVE = tbp\nPROPERTY OFFSET = 5\nPROPERTY REFERENCE TEMPERATURE = 350.5\n"
                              "PROPERTY REFERENCE SCALE = 0.25\n");
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1) << std_text();
  EXPECT_EQ(call(p, 201), 201);
  Curve c = get_pcur();
  EXPECT_EQ(c.value, 350.5);
  EXPECT_EQ(c.scale, 0.25);
  EXPECT_EQ(c.offset, 5);
  EXPECT_EQ(c.count, 3);
  EXPECT_EQ(c.word(c.curve), "TBP     ");
  EXPECT_EQ(c.word(c.curve + 8), "        ");
  EXPECT_EQ(c.word(c.names[0]), "LCO     ");
  EXPECT_EQ(c.word(c.names[0] + 8), "        ");
  // A name of more than 8 characters is published by its first 8.
  EXPECT_EQ(c.word(c.names[2]), "SLUR    ");
  // "SLURRY OIL" is cut to "SLURRY O" and split in fours, each half at the start of its own
  // 8-character word: "SLUR" and "RY O".
  EXPECT_EQ(c.word(c.names[2] + 8), "RY O    ");
  EXPECT_EQ(c.names[3][0], '#');
  expect_empty(get_pcur());
}

TEST_F(VectEntry, WhatEmptiesThePublishedCurve) {
  write_file("VA.CFG", kCfg + "PROPERTY CURVE = TBP\nPROPERTY OFFSET = 5\n");
  Plant p = plant("VA");
  ASSERT_EQ(call(p, 1), 1);
  struct Case {
    std::string what;
    eqs_int between;  // the call between publication and collection; 0 none
    bool kept;
  };
  for (const Case& k : {Case{"nothing", 0, true}, Case{"residuals", 2, false}, Case{"set-up", 1, true},
                        Case{"refresh", 10, false}, Case{"report", 5, false}, Case{"Jacobian", 7, false},
                        Case{"mode 6", 6, false}}) {
    SCOPED_TRACE(k.what);
    // Each round publishes anew, since collecting in the round before emptied the block. Set-up is
    // the one call in the table that keeps it.
    ASSERT_EQ(call(p, 201), 201);
    if (k.between != 0) call(p, k.between);
    const Curve c = get_pcur();
    if (k.kept)
      EXPECT_EQ(c.count, 3);
    else
      expect_empty(c);
  }
}

TEST_F(VectEntry, NothingIsPublishedWithoutCurveOffsetOrElements) {
  struct Case {
    std::string what, extra;
  };
  const Case cases[] = {
      {"no curve", "PROPERTY OFFSET = 5\n"},
      {"no offset", "PROPERTY CURVE = TBP\n"},
      // The block takes value, scale and offset, but a count of 0 is empty.
      {"no elements", "PROPERTY CURVE = TBP\nPROPERTY OFFSET = 5\nNUMBER OF OPERATIONS = 0\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    write_file("VA.CFG", kCfg + k.extra + "PROPERTY REFERENCE TEMPERATURE = 300\n");
    const bool none = k.what == "no elements";
    // Without elements only the scalar and the three sum variables remain: 4 variables, 2
    // equations and 1 + 3 = 4 entries.
    Plant p = none ? plant("VA", 4, 2, 4) : plant("VA");
    ASSERT_EQ(call(p, 1), 1) << std_text();
    EXPECT_EQ(call(p, 201), 201);
    // The reference temperature of 300 would show up as the value here if a partly filled block
    // were handed out.
    expect_empty(get_pcur());
  }
}

}  // namespace
