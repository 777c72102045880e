// The model-structure writers on small patterns: row order, grouping and
// statistics in the data sets they have the host write, empty patterns and
// models without equations, and the box of each failed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/msdbld.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"

namespace {

namespace mdl = eqhost::mdl;
using fcctest::Text;

// One call of a writer: the arrays its caller lays out.
struct Writer : fcctest::HostTest {
  // The shape of the pattern. Tests change these before run(), which sizes its arrays from them.
  eqs_int nvar = 3, neqn = 2;
  // One entry per index, as 1-based numbers: rows holds the equation and cols the variable. kept
  // is the copy of cols handed to the writer that keeps the caller's row order.
  std::vector<eqs_int> rows, cols, kept;
  std::vector<eqs_int> rowptr, ia12, ia13, ia14;
  // nerr goes into the writer as well as out of it, and run() does not reset it, so a test that
  // calls again after a failure sets it to 0 first.
  eqs_int worklen = 64, nerr = 0, mfctx = 0, w10 = 0;
  std::string model = "M", dir;

  void SetUp() override {
    HostTest::SetUp();
    dir = model_dir();
  }

  // Takes the entry count from rows, so it suits lists that hold at least one entry: run() pads
  // empty lists to length one, and a second call here would count that padding.
  void run(bool sorted_by_caller) {
    const eqs_int nnz = static_cast<eqs_int>(rows.size());
    return run(sorted_by_caller, nnz);
  }
  // The count is passed apart from the lists so that a test can state one that does not match
  // them, such as 0 with padded lists or the invalid -2.
  void run(bool sorted_by_caller, eqs_int nnz) {
    // Filled with -7, which is no valid pointer, so that an element the writer leaves untouched
    // shows up in a comparison.
    rowptr.assign(static_cast<std::size_t>(neqn + 1), -7);
    // The extra elements here and below keep the arrays non-empty when NVAR or NEQN is 0, so
    // data() still points at storage.
    ia12.assign(static_cast<std::size_t>(nvar + 2), 0);
    ia13.assign(static_cast<std::size_t>(nvar + 1), 0);
    ia14.assign(static_cast<std::size_t>(worklen), 0);
    kept = cols;
    // Blank names, 30 characters per variable label and 40 per equation name; the same widths go
    // into the calls below as lengths.
    std::vector<char> labels(static_cast<std::size_t>(30 * (nvar + 1)), ' ');
    std::vector<char> enames(static_cast<std::size_t>(40 * (neqn + 1)), ' ');
    std::vector<char> role(static_cast<std::size_t>(nvar + 1), 'B');
    Text<48> d(dir);
    Text<32> n(model);
    char tbox[5][80];
    for (auto& l : tbox) std::fill(l, l + 80, '*');
    Text<12> entry("EQX_VSRC"), kind("EQSSTD");
    const eqs_int u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, n3 = nvar, n4 = nvar;
    // Padded after the count was taken, so an empty pattern has an element to point at while nnz
    // stays 0.
    rows.resize(std::max<std::size_t>(rows.size(), 1));
    cols.resize(rows.size());
    kept.resize(rows.size());
    if (sorted_by_caller) {
      std::vector<eqs_int> grouping(cols.size(), 0);
      EQS_XMSDBLD(d.c, n.c, &tbox[0][0], &mfctx, &nvar, &neqn, &n3, &n4, &nnz, &w10, rowptr.data(), ia12.data(),
                  ia13.data(), ia14.data(), &worklen, kept.data(), grouping.data(), rows.data(), labels.data(),
                  enames.data(), role.data(), entry.c, kind.c, &u1, &u2, &nerr, 48, 32, 80, 30, 40, 1, 12, 12);
      grouped = grouping;
    } else {
      EQS_MSDBLD(d.c, n.c, &tbox[0][0], &mfctx, &nvar, &neqn, &n3, &n4, &nnz, &w10, rowptr.data(), ia12.data(),
                 ia13.data(), ia14.data(), &worklen, cols.data(), rows.data(), labels.data(), enames.data(),
                 role.data(), entry.c, kind.c, &u1, &u2, &nerr, 48, 32, 80, 30, 40, 1, 12, 12);
    }
  }
  std::vector<eqs_int> grouped;

  // The variable data, which these writers do not produce, is simply absent from the result; its
  // absence leaves why empty.
  mdl::Model load() {
    std::string why;
    mdl::Model m = mdl::load_model(dir, model, &why);
    EXPECT_EQ(why, "");
    return m;
  }
};

TEST_F(Writer, DeclarationOrderIsSortedIntoRows) {
  // The entries are (2,3), (1,1), (2,1), (1,2). Sorting brings equation 1 to the front, while
  // equation 2 keeps its columns as declared: 3, then 1.
  rows = {2, 1, 2, 1};
  cols = {3, 1, 1, 2};
  run(false);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(std_text(), "");
  const mdl::Model m = load();
  ASSERT_TRUE(m.sparsity && m.parameters && m.plant);
  EXPECT_EQ(m.sparsity->rows, (std::vector<eqs_int>{1, 1, 2, 2}));
  EXPECT_EQ(m.sparsity->cols, (std::vector<eqs_int>{1, 2, 3, 1}));
  EXPECT_EQ(m.sparsity->directions, 2);  // 2 and 3 share no equation
  EXPECT_EQ(m.sparsity->groups[1], m.sparsity->groups[2]);
  // Variable 1 meets variable 2 in equation 1 and variable 3 in equation 2, so it needs a group of
  // its own.
  EXPECT_NE(m.sparsity->groups[0], m.sparsity->groups[1]);
  // Row 1 starts at entry 1, row 2 at entry 3, and the last element is one past the four entries.
  EXPECT_EQ(rowptr, (std::vector<eqs_int>{1, 3, 5}));
  const mdl::ParameterData& p = *m.parameters;
  EXPECT_EQ(p.nvar, 3);
  EXPECT_EQ(p.neqn, 2);
  EXPECT_EQ(p.n3, 3);
  EXPECT_EQ(p.n4, 3);
  EXPECT_EQ(p.nnz, 4);
  EXPECT_DOUBLE_EQ(p.density, 100.0 * 4 / 6);
  // A span is the number of entries in a row, and both rows hold two.
  EXPECT_EQ(p.min_span, 2);
  EXPECT_EQ(p.max_span, 2);
  EXPECT_EQ(p.groups, 2);
  EXPECT_EQ(p.line, "EQX_VSRC, EQSSTD");
  EXPECT_EQ(p.flags, (std::array<eqs_int, 3>{1, 1, 1}));
  EXPECT_EQ(m.plant->nvar, 3);
  EXPECT_EQ(m.plant->nnz, 4);
  EXPECT_FALSE(m.variables.has_value());
}

TEST_F(Writer, RowOrderKeptByTheCaller) {
  // Row 1 holds its columns in the caller's order; row 2 is empty.
  neqn = 3;
  rows = {1, 1, 3};
  cols = {3, 1, 2};
  run(true);
  EXPECT_EQ(nerr, 0);
  EXPECT_EQ(grouped, (std::vector<eqs_int>{3, 1, 2}));  // the copy the grouping received
  const mdl::Model m = load();
  ASSERT_TRUE(m.sparsity && m.parameters);
  EXPECT_EQ(m.sparsity->rows, (std::vector<eqs_int>{1, 1, 3}));
  EXPECT_EQ(m.sparsity->cols, (std::vector<eqs_int>{3, 1, 2}));
  // The empty row 2 counts as a span of 0; row 1 has the largest, 2.
  EXPECT_EQ(m.parameters->min_span, 0);
  EXPECT_EQ(m.parameters->max_span, 2);
  EXPECT_DOUBLE_EQ(m.parameters->density, 100.0 * 3 / 9);
}

TEST_F(Writer, EmptyPatternsAndNoEquations) {
  struct Case {
    bool sorted;
    eqs_int nvar, neqn;
    eqs_int min_span, max_span;
  };
  const Case cases[] = {
      {false, 3, 2, 0, 0}, {true, 3, 2, 0, 0},  // no entries
      {false, 3, 0, 3, 0}, {true, 3, 0, 3, 0},  // no equations: the spans stay NVAR and 0
      {false, 0, 0, 0, 0},                      // nothing at all
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(k);
    // A pattern grouped first in the same process: its group count is not
    // handed on with the empty one.
    model = "G" + std::to_string(k);
    nvar = 3;
    neqn = 2;
    rows = {1, 2};
    cols = {1, 2};
    run(c.sorted);
    ASSERT_EQ(nerr, 0);
    // The number moves on here, after the grouped model took it, so both models of a case share
    // it: G0, then E0.
    model = "E" + std::to_string(k++);
    nvar = c.nvar;
    neqn = c.neqn;
    rows.clear();
    cols.clear();
    // The count is given outright because run() pads the cleared lists.
    run(c.sorted, 0);
    EXPECT_EQ(nerr, 0) << out_text();
    // With no entries every row starts at 1: two equations give 1, 1, 1 and none gives a single 1.
    EXPECT_EQ(std::vector<eqs_int>(rowptr.begin(), rowptr.end()),
              std::vector<eqs_int>(static_cast<std::size_t>(c.neqn + 1), 1));
    const mdl::Model m = load();
    ASSERT_TRUE(m.sparsity && m.parameters && m.plant);
    EXPECT_EQ(m.parameters->groups, 0);
    // Without equations the pattern has NVAR * 0 positions, and the density is still 0 rather than
    // the result of a division by zero.
    EXPECT_EQ(m.parameters->density, 0.0);
    EXPECT_EQ(m.parameters->min_span, c.min_span);
    EXPECT_EQ(m.parameters->max_span, c.max_span);
    EXPECT_TRUE(m.sparsity->rows.empty());
  }
}

// The box of a failed step, as both units receive it.
std::string box(const std::vector<std::string>& text) {
  std::string b = "\n     +---------------------- ERROR ---------------------+\n\n";
  for (const std::string& t : text) b += "     " + t + "\n";
  return b + "\n     +--------------------------------------------------+\n";
}

TEST_F(Writer, EachFailedStepHasItsBox) {
  const std::string contact = "          Contact TOVA for assistance.";
  struct Case {
    const char* what;
    bool sorted;
    std::vector<eqs_int> rows, cols;
    eqs_int nnz;        // -1: as many as the lists hold
    const char* block;  // a folder in the way of this data set
    std::string expected;
    bool msd, mpd;      // the data sets written before the failure
  };
  // Column 9 lies outside the three variables, which makes the grouping fail. The two writers pad
  // the error number differently, so their boxes are spelled out separately.
  const Case cases[] = {
      {"sort", false, {1}, {1}, -2, "",
       box({"  Error sorting column and row pointers for MSD", "  file generation.  ", "  Contact TOVA for assistance."}),
       false, false},
      {"grouping", false, {1, 2}, {1, 9}, -1, "",
       box({"   Error during variable grouping.  ERROR =     3", "   Contact TOVA for assistance."}), false, false},
      {"grouping, row order kept", true, {1, 2}, {1, 9}, -1, "",
       box({"   Error during variable grouping.  ERROR =        3", "   Contact TOVA for assistance."}), false,
       false},
      {"sparsity data", false, {1, 2}, {1, 2}, -1, "msd",
       box({"          Writing model sparsity data file ", contact}), false, false},
      {"parameter data", false, {1, 2}, {1, 2}, -1, "mpd",
       box({"          Writing model parameter data file ", contact}), true, false},
      {"plant data", true, {1, 2}, {1, 2}, -1, "ppd", box({"          Writing plant parameter data file ", contact}),
       true, true},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model = "F" + std::to_string(k++);
    // A folder bearing the data set's name keeps the file from being put in place. dir already
    // ends in a separator, as the name is appended directly.
    if (*c.block != '\0') std::filesystem::create_directory(dir + model + "." + c.block);
    clear_units();
    const int pauses = eqhost::pause_count();
    // A value left from the previous case would make the writer skip its work, as
    // NothingWrittenAfterAnEarlierError shows.
    nerr = 0;
    rows = c.rows;
    cols = c.cols;
    run(c.sorted, c.nnz == -1 ? static_cast<eqs_int>(c.rows.size()) : c.nnz);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(eqhost::pause_count(), pauses + 1);
    EXPECT_NE(std_text().find(c.expected), std::string::npos) << std_text();
    EXPECT_NE(out_text().find(c.expected), std::string::npos) << out_text();
    // The blocking folder has the data set's own name, so a directory is not counted as a written
    // file.
    EXPECT_EQ(mdl::exists(dir, model, mdl::Kind::MSD).value_or(false) &&
                  !std::filesystem::is_directory(dir + model + ".msd"),
              c.msd);
    EXPECT_EQ(mdl::exists(dir, model, mdl::Kind::MPD).value_or(false) &&
                  !std::filesystem::is_directory(dir + model + ".mpd"),
              c.mpd);
  }
}

TEST_F(Writer, CheckFailure) {
  // A column twice in one equation: grouped, but not sound.
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted);
    clear_units();
    nerr = 0;
    rows = {1, 1};
    cols = {2, 2};
    run(sorted);
    EXPECT_EQ(nerr, 1);
    const std::string want = box({sorted ? "        Error in model sparsity.  ERROR =        5"
                                         : "        Error in model sparsity.  ERROR =     5",
                                  "        Contact TOVA for assistance."});
    EXPECT_NE(std_text().find(want), std::string::npos) << std_text();
    EXPECT_NE(out_text().find(want), std::string::npos) << out_text();
    // If the query itself fails, value_or(true) counts the file as present, so the test fails
    // instead of passing unnoticed.
    EXPECT_FALSE(mdl::exists(dir, model, mdl::Kind::MSD).value_or(true));
  }
}

TEST_F(Writer, NothingWrittenAfterAnEarlierError) {
  rows = {1, 2};
  cols = {1, 2};
  for (bool sorted : {false, true}) {
    // 2 differs from the 1 a failed step reports, so an unchanged value shows that the writer did
    // not set its own error.
    nerr = 2;
    run(sorted);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(std_text(), "");
    EXPECT_FALSE(mdl::exists(dir, model, mdl::Kind::MSD).value_or(true));
    EXPECT_FALSE(mdl::exists(dir, model, mdl::Kind::MPD).value_or(true));
    EXPECT_FALSE(mdl::exists(dir, model, mdl::Kind::PPD).value_or(true));
  }
}

}  // namespace
