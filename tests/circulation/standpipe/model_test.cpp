// A standpipe set up from its .CFG file and called by the host directly:
// the set-up's count checks (the non-zeros too), the set-up counter and its
// box after 20 instances, the modes and the derivative option, the calls'
// count checks, the Jacobian through the entry and the report of each
// instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "circulation/standpipe/rrsp.h"
#include "host/text/fformat.h"
#include "host/settings/hoststate.h"
#include "tests/support/fd_check.h"
#include "tests/support/host_fixture.h"
#include "tests/support/rrsp_block.h"

namespace {

using fcctest::RrspBlock;

// The extra lines go in last, so a TITLE passed there follows the built-in one; the two-instance
// test relies on that later title being the one reported.
std::string config(const std::string& flue = "N2, O2, CO, CO2, H2O", const std::string& method = "KUNI",
                   const std::string& extra = "") {
  return "MODEL TYPE = STANDPIPE\n"
         "TITLE = Regenerated catalyst standpipe\n"
         "VAPOR STREAM COMPONENTS = " + flue + "\n" +
         "AERATION STREAM COMPONENTS = H2O\n"
         "MINIMUM FLUIDIZATION METHOD = " + method + "\n" + extra;
}

// The host's side of one block: its counts and arrays.
struct Host {
  // Members are initialised in the order declared, so lwork already holds 500000 when the
  // constructor sizes work from it. The counts stay plain members so that a test can put one of
  // them out by one.
  eqs_int nvar, neqn, nnz, ndir, voff = 0, lwork = 500000;
  std::vector<double> x, f, a, work;
  std::vector<eqs_int> irow, jcol, idir;
  // The arrays are the host's own, so a test can spoil them and still take the originals from the
  // block. f and a start at -3.0, a marker that shows whether a call wrote to them.
  explicit Host(const RrspBlock& b)
      : nvar(b.nvar), neqn(b.neqn), nnz(b.nnz), ndir(b.ndir), voff(b.voff), x(b.x),
        f(static_cast<std::size_t>(b.neqn), -3.0), a(static_cast<std::size_t>(b.nnz), -3.0),
        work(static_cast<std::size_t>(lwork), 0.0), irow(b.irow), jcol(b.jcol), idir(b.idir) {}
  // info carries the mode in and the outcome back: the mode itself when the call is served, -1
  // when it is refused. ideriv starts at -99, so an option the entry never set can't pass for 0 or
  // 1.
  eqs_int call(eqs_int mode, eqs_int* ideriv_out = nullptr) {
    eqs_int info = mode, ideriv = -99;
    EQS_RRSP(&nvar, &neqn, &nnz, x.data(), f.data(), a.data(), irow.data(), jcol.data(), &ndir, idir.data(), &voff,
             work.data(), &lwork, &ideriv, &info);
    if (ideriv_out) *ideriv_out = ideriv;
    return info;
  }
};

class Model : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    eqhost::set_char("MDIR", model_dir());
    set_model("SP1");
  }
  // Builds the block and a matching host but does not run the set-up; each test calls mode 1
  // itself. The units are cleared last, so whatever text a test then finds comes from its own
  // calls.
  void make(const std::string& cfg = config(), const std::string& model = "SP1") {
    set_model(model);
    b = std::make_unique<RrspBlock>(model_dir(), model, cfg);
    ASSERT_TRUE(b->ok()) << std_text();
    h = std::make_unique<Host>(*b);
    clear_units();
  }
  std::unique_ptr<RrspBlock> b;
  std::unique_ptr<Host> h;
};

TEST_F(Model, SetUpComparesAllThreeCountsAndReturnsTheDerivativeOption) {
  make(config("N2, O2, CO, CO2, H2O", "KUNI", "MODEL SUPPLIED DERIVATIVES = NO\n"));
  eqs_int ideriv = 0;
  EXPECT_EQ(h->call(1, &ideriv), 1) << std_text();
  EXPECT_EQ(ideriv, 0);
  EXPECT_EQ(std_text(), "");
  // One count at a time is raised by one and then put back, so each refusal has a single cause and
  // the call after the loop succeeds again.
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    eqs_int* count = which == 0 ? &h->nvar : which == 1 ? &h->neqn : &h->nnz;
    ++*count;
    clear_units();
    EXPECT_EQ(h->call(1), -1);
    EXPECT_NE(std_text(), "");
    --*count;
  }
  EXPECT_EQ(h->call(1), 1);
}

TEST_F(Model, AConfigurationChangedAfterTheBuildFailsSetUp) {
  make();
  ASSERT_EQ(h->call(1), 1);
  // Another method: the same variables and equations, other non-zeros.
  write_file("SP1.CFG", config("N2, O2, CO, CO2, H2O", "ERGUN"));
  EXPECT_EQ(h->call(1), -1);
  // One flue-gas component more: the variable count.
  write_file("SP1.CFG", config("N2, O2, CO, CO2, H2O, SO2"));
  EXPECT_EQ(h->call(1), -1);
  // The refused set-ups leave the host's count as it was; they do not adjust it to the new file.
  EXPECT_EQ(h->nvar, b->nvar);
  write_file("SP1.CFG", config());
  EXPECT_EQ(h->call(1), 1);
  EXPECT_EQ(h->call(2), 2);
}

TEST_F(Model, TwentyInstancesThenTheMaximumModelsBox) {
  make();
  // One host serves all 20 names because they share a configuration and hence the counts. Slots
  // are handed out in order from 1, so SP7 must get slot 7.
  for (int k = 1; k <= 20; ++k) {
    set_model("SP" + std::to_string(k));
    write_file("SP" + std::to_string(k) + ".CFG", config());
    ASSERT_EQ(h->call(1), 1) << "set-up " << k << "\n" << std_text();
    EXPECT_EQ(eqhost::slot_of("SP" + std::to_string(k)), k);
  }
  // Every later set-up is refused, with the box twice; nothing is recorded.
  set_model("STANDPIPE21");
  write_file("STANDPIPE21.CFG", config());
  clear_units();
  EXPECT_EQ(h->call(1), -1);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/max_models.txt", std_text()));
  EXPECT_EQ(out_text(), std_text());
  // Slot 0 means the host holds none for this name.
  EXPECT_EQ(eqhost::slot_of("STANDPIPE21"), 0);
  clear_units();
  EXPECT_EQ(h->call(1), -1);
  EXPECT_NE(std_text(), "");
  // A model the host holds no slot for is refused; the instances stay.
  EXPECT_EQ(h->call(2), -1);
  set_model("SP20");
  EXPECT_EQ(h->call(2), 2);
}

TEST_F(Model, ASecondSetUpOfAModelTakesANewSlot) {
  make();
  ASSERT_EQ(h->call(1), 1);
  EXPECT_EQ(eqhost::slot_of("SP1"), 1);
  // Setting up the same name again does not reuse slot 1: it moves the name to slot 2, so repeats
  // also use up the 20 places.
  ASSERT_EQ(h->call(1), 1);
  EXPECT_EQ(eqhost::slot_of("SP1"), 2);
  EXPECT_EQ(h->call(2), 2);
}

TEST_F(Model, ModesAndTheDerivativeOption) {
  make(config("N2, O2, CO, CO2, H2O", "KUNI", "MODEL SUPPLIED DERIVATIVES = NO\n"));
  ASSERT_EQ(h->call(1), 1);
  // These modes hand back the option read at set-up, here 0 for NO, and leave the residuals at
  // their -3.0 marker.
  for (eqs_int mode : {10, 6, 3}) {
    eqs_int ideriv = 99;
    EXPECT_EQ(h->call(mode, &ideriv), mode);
    EXPECT_EQ(ideriv, 0) << "mode " << mode;
    for (double v : h->f) EXPECT_EQ(v, -3.0);
  }
  EXPECT_EQ(rpt_text(), "");
}

TEST_F(Model, EveryServedModeChecksTheHostsCounts) {
  make();
  ASSERT_EQ(h->call(1), 1);
  for (eqs_int mode : {2, 5, 7}) {
    SCOPED_TRACE(mode);
    // A non-zero count that is one too high must stop the call before it writes a residual, a
    // derivative or a report line.
    ++h->nnz;
    clear_units();
    EXPECT_EQ(h->call(mode), -1);
    EXPECT_NE(std_text(), "");
    EXPECT_EQ(rpt_text(), "");
    for (double v : h->f) EXPECT_EQ(v, -3.0);
    for (double v : h->a) EXPECT_EQ(v, -3.0);
    --h->nnz;
  }
  ++h->nvar;
  EXPECT_EQ(h->call(10), 10);  // a refresh has no arrays
}

TEST_F(Model, JacobianThroughTheEntry) {
  make();
  ASSERT_EQ(h->call(1), 1);
  ASSERT_EQ(h->call(7), 7) << std_text();
  // The derivatives from mode 7 are compared with differences of mode 2 residuals. h->a is copied
  // into the argument before the check begins, so the calls made inside it can't change the values
  // under test.
  const fcctest::FdReport rep = fcctest::check_jacobian(
      [&](const std::vector<double>& xv, std::vector<double>& f) {
        h->x = xv;
        EXPECT_EQ(h->call(2), 2);
        f = h->f;
      },
      b->x, static_cast<int>(b->neqn), b->rows, b->cols, std::vector<double>(h->a), 1e-5, 1e-8);
  EXPECT_TRUE(rep.ok) << rep.message;
  // Row starts that reach past the block's entries are refused.
  h->x = b->x;
  // Index neqn is the entry after the last row's start, which marks where that row ends; adding 5
  // stretches the last row beyond the non-zeros.
  h->irow[static_cast<std::size_t>(b->neqn)] += 5;
  std::fill(h->a.begin(), h->a.end(), 0.0);
  EXPECT_EQ(h->call(7), -1);
  for (double v : h->a) EXPECT_EQ(v, 0.0);
}

TEST_F(Model, EachInstanceReportsItsOwnValues) {
  make(config("N2, O2, CO, CO2, H2O", "KUNI", "TITLE = First standpipe\n"), "SP1");
  ASSERT_EQ(h->call(1), 1);
  // The first pair is moved aside because make refills b and h for the second model.
  std::unique_ptr<RrspBlock> b1 = std::move(b);
  std::unique_ptr<Host> h1 = std::move(h);
  make(config("N2, H2O", "GELDARDT", "TITLE = Second standpipe\n"), "SP2");
  ASSERT_EQ(h->call(1), 1);
  // The block's offsets count from 1, hence the -1 for the vector index. The values 0.5 and -0.5
  // differ only in sign, so the report must show both the blank and the minus in its 12-character
  // field.
  h1->x[static_cast<std::size_t>(b1->o.at(fcc::rrsp::kVoidIn) - 1)] = 0.5;
  h1->x[static_cast<std::size_t>(b1->o.at(fcc::rrsp::kVoidOut) - 1)] = -0.5;
  // The current model name selects the instance, so SP1 must be set again after SP2's set-up.
  set_model("SP1");
  EXPECT_EQ(h1->call(5), 5);
  EXPECT_TRUE(fcctest::matches_golden("rrsp/report.txt", rpt_text()));
  const std::vector<std::string> l = lines(eqhost::kUnitRpt);
  // Index 16 is read below, so at least 17 lines are needed.
  ASSERT_GE(l.size(), 17u);
  EXPECT_EQ(l[13].substr(30, 12), " 5.00000E-01");
  EXPECT_EQ(l[16].substr(30, 12), "-5.00000E-01");
  clear_units();
  set_model("SP2");
  EXPECT_EQ(h->call(5), 5);
  EXPECT_NE(rpt_text().find("Second standpipe"), std::string::npos);
  // The length comes from the second block and is formatted as the report prints it, so finding it
  // shows that SP2 reports its own values.
  const double length = b->x[static_cast<std::size_t>(b->o.at(fcc::rrsp::kLength) - 1)];
  EXPECT_NE(rpt_text().find(fcc::Line().PE(length, 12, 5).view()), std::string::npos);
}

TEST_F(Model, ReportOptionNoneWritesNothing) {
  make(config("N2, O2, CO, CO2, H2O", "KUNI", "REPORT FORMAT = NONE\n"));
  ASSERT_EQ(h->call(1), 1) << std_text();
  // With the report switched off, mode 5 still counts as served.
  EXPECT_EQ(h->call(5), 5);
  EXPECT_EQ(rpt_text(), "");
}

}  // namespace
