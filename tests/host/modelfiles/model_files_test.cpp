// The model files of a build: written atomically, read back exactly, at the
// build level asked for, and never over a good file when the build fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/config/genopts.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;
using i64 = std::int64_t;
namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

// Blank-fills to a fixed width, the way character arguments are laid out for the calls below.
// resize also cuts, so a text longer than n loses its tail: " " plus 78 stars is 79 characters and
// gains one blank to make a title row of 80.
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// Everything a descriptor builder hands to EQS_MDLFILE, for a model of six
// variables and four equations (equation 3 without entries).
struct Build {
  // n3 and n4 equal nvar here. A case that raises n3 to 7, past the six variables, is refused
  // further down.
  i64 nvar = 6, neqn = 4, n3 = 6, n4 = 6;
  // The first word is the build level; the rest stay zero. The whole vector is compared with the
  // options stored in the definition file.
  std::vector<i64> gopt = std::vector<i64>(50, 0);
  Text<48> dir;
  Text<32> name{"CSRC_T1"};
  std::string tbox;
  // Values that a careless text format would lose: the smallest denormal, a third that has no
  // finite decimal form, a large exponent and a negative zero.
  std::vector<double> x0 = {1.0, 0.1, -4.9e-324, 1.0 / 3.0, 6.02214076e23, -0.0};
  std::vector<double> lo, up, b3;
  // One array of eight zeros stands in for several integer arguments of the call. The third
  // integer list is taken from zeros too and is expected back with nvar + 1 - neqn = 6 + 1 - 4 = 3
  // entries.
  std::vector<i64> idx1, idx2, ia = std::vector<i64>(8, 0);
  // Read in pairs these are (1,1) (2,2) (1,3) (4,6) (2,3) (4,5) (1,4), deliberately not sorted by
  // row. Row 1 has three entries and row 3 none, which fixes the span and group counts checked
  // later.
  std::vector<i64> rows = {1, 2, 1, 4, 2, 4, 1}, cols = {1, 2, 3, 6, 3, 5, 4};
  std::string labels, names, enames;
  // Seven flag arrays with one character per variable. They carry no terminator of their own
  // meaning, so their length has to come from nvar.
  std::string flags[7];
  Text<12> entry{"EQS_CSRC"}, kind{"KRTANA"};
  i64 mfctx = 77;
  // Both input and output: a refused build raises it from 0 to 1, while a count that is already
  // set on entry suppresses the write and comes back unchanged.
  i64 nerr = 0;

  Build() {
    for (int k = 0; k < 5; ++k)
      tbox += pad(k == 2 ? " *   A \"quoted\" title \\ here" : " " + std::string(78, '*'), 80);
    // Builds the per-variable arrays by appending, so entry j starts at (j - 1) times the width:
    // the label of variable 3 begins at byte 60 and its name at byte 130.
    for (i64 j = 1; j <= nvar; ++j) {
      lo.push_back(-1e20);
      up.push_back(1e20);
      b3.push_back(2e20);
      idx1.push_back(j);
      idx2.push_back(j);
      labels += pad("Var_" + std::to_string(j) + " lb/h", 30);
      names += pad("VAR_" + std::to_string(j), 65);
      flags[0] += 'S';
      flags[1] += j % 2 ? 'B' : 'N';
      flags[2] += ' ';
      flags[3] += ' ';
      flags[4] += ' ';
      flags[6] += ' ';
    }
    // Binary codes rather than letters, one for each of the six variables. The initialiser list
    // keeps the NUL in third place, where a plain string literal would end, and 255 checks that a
    // byte above 127 survives the text file.
    flags[5] = std::string{'\x01', '\x01', '\x00', '\x02', static_cast<char>(255), '\x01'};
    for (i64 i = 1; i <= neqn; ++i) enames += pad("Equation " + std::to_string(i), 40);
  }

  // Hands the arrays over in the calling form: arguments go by address and the lengths of the
  // character arguments follow by value at the end. Call it after spoiling the members, since it
  // passes their current contents; the outcome is left in nerr.
  void write(const std::string& directory) {
    dir = Text<48>(directory);
    const i64 u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, icount = 0, tn = 0;
    // Taken from the list itself, so the count passed stays in step with the pattern if entries
    // are added or removed.
    const i64 nnz = static_cast<i64>(rows.size());
    double tr = 0.0;
    char tc = ' ';
    // Columns are passed before rows, the reverse of the member order. The trailing lengths must
    // follow the order of the character arguments: 48 folder, 32 name, 80 title row, 30, 65 and 40
    // for the three text lists, seven ones for the flags, 12 and 12 for entry and kind, and 1 for
    // tc.
    EQS_MDLFILE(gopt.data(), dir.c, name.c, tbox.data(), &nvar, &neqn, &n3, &n4, &nnz, x0.data(), lo.data(), up.data(),
                b3.data(), idx1.data(), idx2.data(), ia.data(), ia.data(), ia.data(), ia.data(), ia.data(), &icount,
                cols.data(), rows.data(), labels.data(), names.data(), enames.data(), flags[0].data(), flags[1].data(),
                flags[2].data(), flags[3].data(), flags[4].data(), flags[5].data(), flags[6].data(), entry.c, kind.c,
                &tn, ia.data(), &tn, &tr, &tn, &tc, &mfctx, &u1, &u2, &nerr, 48, 32, 80, 30, 65, 40, 1, 1, 1, 1, 1, 1,
                1, 12, 12, 1);
  }
};

// The files of the model directory with their contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // Comparing two of these maps shows a changed byte, a lost file and a stray temporary file
  // alike. The lock file is left out because its presence says nothing about the model data.
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename() != mdl::kLockFile) m[e.path().filename().string()] = fcctest::read_file(e.path());
  return m;
}

// Drops the contents for the checks that ask just which files exist; the set makes the comparison
// independent of directory order.
std::set<std::string> names_of(const std::map<std::string, std::string>& m) {
  std::set<std::string> s;
  for (const auto& [k, v] : m) s.insert(k);
  return s;
}

// The model folder one level down in the test's own, so that a model name
// out of it (refused) could only reach the test's own folder.
class ModelFiles : public fcctest::HostTest {
 protected:
  ModelFiles() : HostTest("model") {}
};

TEST_F(ModelFiles, DefinitionIsReadBackExactly) {
  Build b;
  b.write(model_dir());
  // An assertion rather than an expectation: the rest of the test reads the files this build
  // should have written. The message unit's text is printed as the reason on failure.
  ASSERT_EQ(b.nerr, 0) << std_text();
  EXPECT_EQ(names_of(snapshot(dir())),
            (std::set<std::string>{"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.msd", "CSRC_T1.mvd", "CSRC_T1.ppd"}));

  std::string why;
  // Loads the model's data kinds together into optional members. An empty reason means nothing was
  // refused; it does not say that each kind was present, which is why the members are tested next.
  const mdl::Model m = mdl::load_model(model_dir(), "CSRC_T1", &why);
  ASSERT_EQ(why, "");
  ASSERT_TRUE(m.variables && m.parameters && m.sparsity && m.plant && m.definition);
  const mdl::VariableData& v = *m.variables;
  EXPECT_EQ(v.nvar, 6);
  EXPECT_EQ(v.neqn, 4);
  for (i64 j = 0; j < 6; ++j) {
    // Bit for bit, the sign of zero and the denormal included.
    EXPECT_EQ(std::signbit(v.values[j]), std::signbit(b.x0[j]));
    // Equality alone would take +0.0 for the stored -0.0, so the sign bit is compared separately
    // above.
    EXPECT_EQ(v.values[j], b.x0[j]);
    EXPECT_EQ(v.lower[j], -1e20);
    EXPECT_EQ(v.upper[j], 1e20);
    EXPECT_EQ(v.third[j], 2e20);
    EXPECT_EQ(v.index1[j], j + 1);
    // Stored texts come back without their trailing blanks, so they are padded to the column width
    // again before being compared with the slice of the original block.
    EXPECT_EQ(pad(v.labels[j], 30), b.labels.substr(30 * j, 30));
    EXPECT_EQ(pad(v.names[j], 65), b.names.substr(65 * j, 65));
  }
  for (int f = 0; f < 7; ++f) EXPECT_EQ(v.flags[f], b.flags[f]) << "flag array " << f + 1;
  for (i64 i = 0; i < 4; ++i) EXPECT_EQ(pad(v.equations[i], 40), b.enames.substr(40 * i, 40));
  // Row index 2 starts at byte 2 * 80 = 160. It is the title holding quotes and a backslash, which
  // must survive being stored as a quoted text.
  EXPECT_EQ(pad(v.title[2], 80), b.tbox.substr(160, 80));
  EXPECT_EQ(v.list3, std::vector<i64>(3, 0));

  const mdl::ParameterData& p = *m.parameters;
  EXPECT_EQ(p.entry(), "EQS_CSRC");
  EXPECT_EQ(p.analysis(), "KRTANA");
  // Entry and analysis are stored as one line; the two accessors return the parts before and after
  // the comma.
  EXPECT_EQ(p.line, "EQS_CSRC, KRTANA");
  EXPECT_EQ(p.nnz, 7);
  EXPECT_EQ(p.min_span, 0);  // equation 3
  // Row 1 supplies the maximum, with its columns 1, 3 and 4.
  EXPECT_EQ(p.max_span, 3);
  EXPECT_EQ(p.groups, 3);
  // Seven entries in a block of 4 by 6, as a percentage: 700 / 24, about 29.17.
  EXPECT_DOUBLE_EQ(p.density, 100.0 * 7 / 24);
  EXPECT_EQ(p.context, 77);

  const mdl::SparsityData& s = *m.sparsity;
  EXPECT_EQ(s.rows, b.rows);  // the declared order
  EXPECT_EQ(s.cols, b.cols);
  // Three is the least possible, since the three columns of row 1 must each have a group of their
  // own.
  EXPECT_EQ(s.directions, 3);
  // Compares each pair of entries once. Two columns that meet in a row may not share a group;
  // groups is indexed by column, and the column numbers count from 1, hence the subtraction.
  for (std::size_t k = 0; k < s.rows.size(); ++k)
    for (std::size_t l = 0; l < k; ++l)
      if (s.rows[k] == s.rows[l]) {
        EXPECT_NE(s.groups[s.cols[k] - 1], s.groups[s.cols[l] - 1]);
      }

  EXPECT_EQ(m.plant->nvar, 6);
  EXPECT_EQ(m.plant->nnz, 7);
  EXPECT_EQ(m.definition->options, b.gopt);
  EXPECT_EQ(m.definition->entry, "EQS_CSRC");
  EXPECT_EQ(m.definition->kind, "KRTANA");
  // A build through this call writes no collocation data, so that member must stay empty.
  EXPECT_FALSE(m.collocation.has_value());
}

// The initialisation dialogue's road: the parameter data give the counts,
// the variable data come into arrays laid out from them.
TEST_F(ModelFiles, AnotherModelIsReadThroughTheCallingForm) {
  Build b;
  b.write(model_dir());
  ASSERT_EQ(b.nerr, 0);
  Text<48> dir(model_dir());
  Text<32> name("CSRC_T1");
  Text<80> text;
  // Filled beforehand so that leftover characters would show if the call wrote the entry name
  // without blanking the rest of the field.
  Text<12> line("xxxxxxxxxxxx");
  Text<1> c1("x");
  // The counts start at -1 and w19 and w20 at 5, values the stored data do not hold, so an output
  // the call failed to set is noticed.
  i64 m = -1, e = -1, p = -1, q = -1, w9 = 0, w10 = 0, w11 = 0, w12 = 0, f1 = 1, f2 = 1, f3 = 0, w19 = 5, w20 = 5;
  double density = -1;
  // The selector 1 asks for reading; 0 makes the same call write.
  const i64 mfctx = 0, read = 1;
  i64 status = 0;
  // The line argument is given as 12 characters, shorter than the stored "EQS_CSRC, KRTANA". The
  // caller receives the entry name alone, not the first 12 characters of the line.
  EQS_MPDFIL(dir.c, name.c, text.c, &mfctx, &m, &e, &p, &q, &w9, &w10, &w11, &w12, &density, line.c, &f1, &f2, &f3,
             c1.c, &w19, &w20, &read, &status, 48, 32, 80, 12, 1);
  ASSERT_EQ(status, 0);
  // In order: variables, equations, the third and fourth counts, non-zeros, smallest and largest
  // span, and groups.
  EXPECT_EQ((std::vector<i64>{m, e, p, q, w9, w10, w11, w12}), (std::vector<i64>{6, 4, 6, 6, 7, 0, 3, 3}));
  EXPECT_EQ(line.str(), "EQS_CSRC");
  // Of the five title rows only the third is handed back, the one starting at byte 160.
  EXPECT_EQ(std::string(text.c, 80), b.tbox.substr(160, 80));
  EXPECT_EQ((std::vector<i64>{f1, f2, f3, w19, w20}), (std::vector<i64>{1, 1, 1, 0, 0}));
  EXPECT_EQ(c1.str(), "");

  // Room for values (m), lower (p) and upper bounds (q) and the third list (m), 24 in all, plus
  // one guard element. The filler -7 marks whatever the call does not touch.
  std::vector<double> rw(static_cast<std::size_t>(2 * m + p + q + 1), -7.0);
  // Two index lists of p and q entries, then the third list of m + 1 - e: 6 + 6 + 3 = 15. There is
  // no guard element in this one.
  std::vector<i64> iw(static_cast<std::size_t>(p + q + m + 1 - e), -7);
  // Per variable 30 characters of label, 65 of name, 40 of equation name and 7 flags make 142, so
  // the block is 852 characters and one guard. The equation part is sized by m although only e
  // names are filled.
  std::string cw(static_cast<std::size_t>(142 * m + 1), '#');
  // The convention is the opposite of the status above: this argument stays 1 on success and
  // becomes 0 on failure.
  i64 ok = 1;
  // The offsets add up the widths: names start at 30m, equation names at 95m, and the seven flag
  // arrays at 135m to 141m. They must match the sizes chosen above, or one array would overwrite
  // the next.
  EQS_MVDFIL(dir.c, name.c, text.c, &mfctx, &m, &e, &p, &q, &rw[0], &rw[m], &rw[m + p], &rw[m + p + q], &iw[0], &iw[p],
             &iw[p + q], &cw[0], &cw[30 * m], &cw[95 * m], &cw[135 * m], &cw[136 * m], &cw[137 * m], &cw[138 * m],
             &cw[139 * m], &cw[140 * m], &cw[141 * m], &read, &ok, 48, 32, 80, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  ASSERT_EQ(ok, 1) << std_text();
  for (i64 j = 0; j < m; ++j) {
    EXPECT_EQ(rw[j], b.x0[j]);
    EXPECT_EQ(rw[m + j], -1e20);
    EXPECT_EQ(cw.substr(30 * j, 30), b.labels.substr(30 * j, 30));
    EXPECT_EQ(cw[140 * m + j], b.flags[5][j]) << "stream number of variable " << j + 1;
  }
  EXPECT_EQ(cw.substr(30 * m, 65 * m), b.names);
  EXPECT_EQ(cw.substr(95 * m, 40 * e), b.enames);
  EXPECT_EQ(cw.back(), '#');  // nothing beyond the laid-out room
  EXPECT_EQ(rw.back(), -7.0);
  // The last element of the third list, iw[14]. It held -7 before the call, so the zero shows that
  // the list was filled to its end.
  EXPECT_EQ(iw[p + q + m - e], 0);

  // Counts other than the stored ones would overrun the caller's layout: refused.
  i64 fewer = m - 1;
  // The real outputs may share one small buffer because a refused read must not store anything;
  // the unchanged filler proves it.
  std::vector<double> small(20, -7.0);
  ok = 1;
  EQS_MVDFIL(dir.c, name.c, text.c, &mfctx, &fewer, &e, &p, &q, &small[0], &small[0], &small[0], &small[0], &iw[0],
             &iw[0], &iw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &cw[0], &read, &ok,
             48, 32, 80, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(small, std::vector<double>(20, -7.0));
}

// The level goes into the first option word, and the folder listing afterwards shows its effect.
// The literals 3 and 9 have no named constant here: 3 gives the same files as the variable-data
// level and 9 the same as a full build.
TEST_F(ModelFiles, BuildLevelsWriteWhatTheyName) {
  struct Case {
    i64 word1;
    std::set<std::string> files;
  };
  // The definition and parameter files accompany each level that writes at all; the plant file
  // goes with the sparsity file. Counting only leaves the folder empty and still reports no error.
  const std::vector<Case> cases = {
      {eqhost::kBuildAll, {"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.msd", "CSRC_T1.mvd", "CSRC_T1.ppd"}},
      {eqhost::kBuildCountOnly, {}},
      {eqhost::kBuildMvdOnly, {"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.mvd"}},
      {3, {"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.mvd"}},
      {eqhost::kBuildMsdOnly, {"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.msd", "CSRC_T1.ppd"}},
      {9, {"CSRC_T1.mdl", "CSRC_T1.mpd", "CSRC_T1.msd", "CSRC_T1.mvd", "CSRC_T1.ppd"}},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty folder, otherwise a file from the preceding level would pass
    // as written by this one.
    for (const auto& e : fs::directory_iterator(dir())) fs::remove(e.path());
    Build b;
    b.gopt[0] = c.word1;
    if (c.word1 == eqhost::kBuildMvdOnly || c.word1 == 3) {
      // The pattern is not filled at this level: whatever the lists hold is not read.
      b.rows.assign(7, -12345);
      // Column 999 and row -12345 lie outside the block and would make a level that reads the
      // pattern refuse the build.
      b.cols.assign(7, 999);
    }
    b.write(model_dir());
    EXPECT_EQ(b.nerr, 0) << c.word1 << "\n" << std_text();
    EXPECT_EQ(names_of(snapshot(dir())), c.files) << "level " << c.word1;
  }
  // MSDONLY leaves the variable data of an earlier build alone.
  Build first;
  first.gopt[0] = eqhost::kBuildAll;
  first.write(model_dir());
  const std::string mvd = fcctest::read_file(dir() / "CSRC_T1.mvd");
  Build second;
  second.gopt[0] = eqhost::kBuildMsdOnly;
  // A changed value makes the second build's variable data differ from the first, so rewriting the
  // file could not go unnoticed.
  second.x0[0] = 42.0;
  second.write(model_dir());
  EXPECT_EQ(second.nerr, 0);
  EXPECT_EQ(fcctest::read_file(dir() / "CSRC_T1.mvd"), mvd);
}

TEST_F(ModelFiles, FailedBuildLeavesTheGoodFilesUntouched) {
  Build good;
  good.write(model_dir());
  ASSERT_EQ(good.nerr, 0);
  const auto before = snapshot(dir());

  struct Case {
    std::string what;
    // A plain function pointer, so the lambdas in the table cannot capture; each changes just the
    // build it is given.
    void (*spoil)(Build&);
    i64 nerr_after;
    std::string message;
  };
  // The messages count from 1 while the lambdas index from 0: x0[3] is initial value 4, and
  // cols[2] belongs to non-zero 3. Setting cols[4] to 2 turns non-zero 5 into (2,2), which
  // non-zero 2 already declares.
  const std::vector<Case> cases = {
      {"NaN initial value", [](Build& b) { b.x0[3] = std::nan(""); }, 1, "initial value 4 is not finite"},
      {"infinite bound", [](Build& b) { b.up[5] = std::numeric_limits<double>::infinity(); }, 1,
       "upper bound 6 is not finite"},
      {"error count already set", [](Build& b) { b.nerr = 2; }, 2, ""},
      {"entry outside the block", [](Build& b) { b.cols[2] = 7; }, 1, "non-zero 3 (row 1, column 7) lies outside"},
      {"entry declared twice", [](Build& b) { b.cols[4] = 2; }, 1, "non-zero 5 (row 2, column 2) is declared"},
      {"row beyond the equations", [](Build& b) { b.rows[6] = 5; }, 1, "non-zero 7 (row 5, column 4) lies outside"},
      {"name with a directory", [](Build& b) { b.name = Text<32>("../CSRC_T1"); }, 1, "not a plain model name"},
      {"third count beyond the variables", [](Build& b) { b.n3 = 7; }, 1, "out of range"},
  };
  for (const Case& c : cases) {
    // The message checks below search the collected text, so what an earlier case wrote has to go
    // first.
    clear_units();
    Build b;
    b.x0[0] = 99.0;  // a different build: any file it wrote would differ
    c.spoil(b);
    b.write(model_dir());
    EXPECT_EQ(b.nerr, c.nerr_after) << c.what;
    // The comparison covers names and contents, so it also catches a partly replaced set or a
    // temporary file left by the refused build.
    EXPECT_EQ(snapshot(dir()), before) << c.what;
    if (!c.message.empty()) {
      EXPECT_NE(std_text().find("Model files of \""), std::string::npos) << c.what;
      EXPECT_NE(std_text().find(c.message), std::string::npos) << c.what << "\n" << std_text();
      // A refusal is reported on both units with identical text.
      EXPECT_EQ(out_text(), std_text()) << c.what;
    } else {
      // With the error count set by the caller, the build stops without adding a message of its
      // own.
      EXPECT_EQ(std_text(), "") << c.what;
    }
  }
  // The name "../CSRC_T1" would have put its file here, one level above the model folder.
  EXPECT_FALSE(fs::exists(dir().parent_path() / "CSRC_T1.mvd"));
}

}  // namespace

namespace {

// A set of files is written whole or not at all: a path that names a
// directory refuses the set before any file is replaced, and a set that
// succeeds leaves no temporary or kept file behind.
TEST_F(ModelFiles, FileSetIsWrittenWholeOrNotAtAll) {
  write_file("a.txt", "old a");
  fs::create_directory(dir() / "sub");
  const auto before = snapshot(dir());
  mdl::FileSet refused;
  refused.add((dir() / "a.txt").string(), "new a");
  refused.add((dir() / "b.txt").string(), "new b");
  // Added last on purpose: the two writable targets come before it, so a set that replaced files
  // one by one as it checked them would already have changed a.txt.
  refused.add((dir() / "sub").string(), "not a directory");
  std::string why;
  EXPECT_FALSE(refused.commit(&why));
  EXPECT_NE(why.find("sub is not a regular file"), std::string::npos) << why;
  // Besides the old text of a.txt this shows that b.txt was not created.
  EXPECT_EQ(snapshot(dir()), before);

  // A fresh set without the directory target; it covers both replacing an existing file and
  // creating a new one.
  mdl::FileSet good;
  good.add((dir() / "a.txt").string(), "new a");
  good.add((dir() / "b.txt").string(), "new b");
  ASSERT_TRUE(good.commit(&why)) << why;
  const auto after = snapshot(dir());
  EXPECT_EQ(names_of(after), (std::set<std::string>{"a.txt", "b.txt", "sub"}));
  EXPECT_EQ(after.at("a.txt"), "new a");
  EXPECT_EQ(after.at("b.txt"), "new b");
}

}  // namespace

namespace {

// Small data sets of each kind, written through the encoder, then damaged
// one way each.
mdl::VariableData two_variables() {
  mdl::VariableData v;
  v.nvar = 2;
  v.neqn = 1;
  v.values = {1.0, 2.0};
  v.lower = {-1e20, -1e20};
  v.upper = {1e20, 1e20};
  v.third = {2e20, 2e20};
  // Two entries, from nvar + 1 - neqn = 2 + 1 - 1. The lists must agree with the counts, or
  // encoding would not give a sound base to damage.
  v.list3 = {0, 0};
  v.labels = {"A KG/H", "B KG/H"};
  v.names = {"A", "B"};
  v.equations = {"E1"};
  // One blank per variable in each flag array, so the length is nvar.
  for (std::string& f : v.flags) f = "  ";
  return v;
}

mdl::SparsityData two_entries() {
  mdl::SparsityData s;
  s.nvar = 2;
  s.neqn = 1;
  s.rows = {1, 1};
  s.cols = {1, 2};
  // Both entries stand in row 1, so their columns need different groups, and directions is the
  // number of groups used.
  s.groups = {1, 2};
  s.directions = 2;
  return s;
}

mdl::ParameterData counts_of(i64 nvar, i64 neqn, i64 nnz) {
  mdl::ParameterData p;
  p.nvar = nvar;
  p.neqn = neqn;
  p.nnz = nnz;
  p.line = "EQS_TEST, KRTANA";
  return p;
}

// Two splines need three break points, and their 2 + 2 points with one variable each give index
// lists of four entries. The first and last values hold nvp entries; no lumped variables are set.
mdl::CollocationData two_splines() {
  mdl::CollocationData c;
  c.nvp = 1;
  c.nsplines = c.max_splines = 2;
  c.breaks = {0.0, 0.5, 1.0};
  c.points = {2, 2};
  c.index2a = c.index2b = {1, 2, 3, 4};
  c.first = c.last = {0.0};
  c.names = {"T"};
  return c;
}

// TEXT with the first occurrence of FROM replaced by TO.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // Reports a search text that is not in the encoded file; without this the case would go on with
  // an undamaged file and fail for a misleading reason.
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The 1-based line of TEXT on which WHAT first stands.
int line_of(const std::string& text, const std::string& what) {
  // Counts the line breaks before the match and adds one. Zero, which is no valid line, stands for
  // a text not found.
  const std::size_t at = text.find(what);
  return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// A damaged file names its line and record, a record of a key its kind does
// not have is refused, a file is not read past what its counts allow, and
// the collocation counts are held to their lists before they are
// multiplied (a product beyond 64 bits was formed before).
TEST_F(ModelFiles, DamagedFilesNameTheirLineAndAreBoundedByTheirCounts) {
  std::string why;
  const std::string mvd = *mdl::encode(two_variables(), &why);
  const std::string msd = *mdl::encode(two_entries(), &why);
  const std::string mpd = *mdl::encode(counts_of(2, 1, 2), &why);
  const std::string mcd = *mdl::encode(two_splines(), &why);
  // 102400 line breaks, more than both size limits expected below, 69696 and 65536. They carry no
  // data, so the size alone is the reason to refuse.
  const std::string blanks(100 * 1024, '\n');
  // This count is 2 to the power 62. Multiplied by the four points it would be 2 to the power 64,
  // which wraps to zero in 64 bits, so it has to be compared with the one stored value first.
  const std::string huge_nvp = "int   nvp 4611686018427387904\n";
  struct Case {
    std::string what, ext, content, reason;
  };
  // The expected line numbers are searched in the undamaged text. That works because each damage
  // begins on the line of the text it replaces, leaving the lines before it as they were.
  const std::vector<Case> cases = {
      {"a record of unknown key", "mpd", with(mpd, "int   flag1", "int   bogus 7\nint   flag1"),
       "line " + std::to_string(line_of(mpd, "int   flag1")) + ": a record of unknown key \"bogus\""},
      {"a list of unknown key", "mvd", with(mvd, "texts labels", "ints  extra 1 5\ntexts labels"),
       "line " + std::to_string(line_of(mvd, "texts labels")) + ": a record of unknown key \"extra\""},
      {"a value that is no number", "mvd", with(mvd, "  2\nreals lower", "  x\nreals lower"),
       "line " + std::to_string(line_of(mvd, "  2\nreals lower")) + ": \"values\" holds \"x\", not a finite real"},
      {"a label too wide", "mvd", with(mvd, "\"B KG/H\"", "\"" + std::string(31, 'B') + "\""),
       "line " + std::to_string(line_of(mvd, "\"B KG/H\"")) + " (record \"labels\"): label 2 is longer than 30"},
      {"a list shorter than its count", "mvd", with(mvd, "texts names 2\n  \"A\"\n  \"B\"", "texts names 1\n  \"A\""),
       "line " + std::to_string(line_of(mvd, "texts names")) + " (record \"names\"): the names holds 1 entries, not 2"},
      {"a row outside the block", "msd", with(msd, "ints  rows 2\n  1 1", "ints  rows 2\n  1 9"),
       "line " + std::to_string(line_of(msd, "  1 1")) + " (record \"rows\"): row 2 is 9, outside 1..1"},
      {"a text not closed", "mvd", with(mvd, "\"A KG/H\"", "\"A KG/H"),
       "line " + std::to_string(line_of(mvd, "\"A KG/H\"")) + ": a text is not closed"},
      {"more than the counts allow, head read", "mvd", with(mvd, "codes kind", blanks + "codes kind"),
       "more than its counts allow (at most 69696)"},
      {"more than the counts allow, no list", "mpd", with(mpd, "end\n", blanks + "end\n"),
       "more than its counts allow (at most 65536)"},
      {"per-point count beyond 64 bits", "mcd", with(mcd, "int   nvp 1\n", huge_nvp),
       "(record \"first\"): the first point's values holds 1 entries, not 4611686018427387904"},
      {"lumped count beyond its list", "mcd", with(mcd, "int   nlump 0\n", "int   nlump 9223372036854775807\n"),
       "(record \"lumped\"): the lumped texts holds 0 entries, not 9223372036854775807"},
  };
  for (const Case& c : cases) {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove(e.path());
    write_file("M1." + c.ext, c.content);
    std::string reason;
    // Starts as true so that an extension none of the readers below handles would fail the check.
    bool read = true;
    if (c.ext == "mvd") read = mdl::read_variables(model_dir(), "M1", &reason).has_value();
    if (c.ext == "msd") read = mdl::read_sparsity(model_dir(), "M1", &reason).has_value();
    if (c.ext == "mpd") read = mdl::read_parameters(model_dir(), "M1", &reason).has_value();
    if (c.ext == "mcd") read = mdl::read_collocation(model_dir(), "M1", &reason).has_value();
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    // rfind with position 0 tests for a prefix: the reason must begin with the full path of the
    // file. model_dir() already ends in a separator, as the joined path shows.
    EXPECT_EQ(reason.rfind(model_dir() + "M1." + c.ext + ": ", 0), 0u) << c.what << ": " << reason;
  }
  // The undamaged ones read back.
  for (const auto& [ext, text] : {std::pair{"mvd", mvd}, {"msd", msd}, {"mpd", mpd}, {"mcd", mcd}}) {
    for (const auto& e : fs::directory_iterator(dir())) fs::remove(e.path());
    write_file(std::string("M1.") + ext, text);
    std::string reason;
    // Just one file is present each time. The empty reason shows that load_model takes absent
    // kinds as no error.
    const mdl::Model m = mdl::load_model(model_dir(), "M1", &reason);
    EXPECT_EQ(reason, "") << ext;
  }
}

// The parameter data's counts are those of the variable and sparsity data
// of the model: files of two builds side by side are refused.
TEST_F(ModelFiles, ParameterCountsAreComparedWithTheVariableAndSparsityData) {
  std::string why;
  const struct {
    std::string what;
    mdl::ParameterData p;
    std::string reason;
  } cases[] = {
      {"the counts of both", counts_of(2, 1, 2), ""},
      {"another variable count", counts_of(3, 1, 2),
       "its parameter data (" + model_dir() + "M1.mpd: 3 variables, 1 equations) and variable data (" + model_dir() +
           "M1.mvd: 2, 1) differ"},
      {"another equation count", counts_of(2, 2, 2), "(" + model_dir() + "M1.mvd: 2, 1) differ"},
      {"another non-zero count", counts_of(2, 1, 3),
       "its parameter data (" + model_dir() + "M1.mpd: 2 variables, 1 equations, 3 non-zeros) and sparsity data (" +
           model_dir() + "M1.msd: 2, 1, 2) differ"},
  };
  // These two files stay in place for the whole table, with 2 variables, 1 equation and 2
  // non-zeros; the loop replaces the parameter data alone.
  ASSERT_TRUE(mdl::write(model_dir(), "M1", mdl::Kind::MVD, two_variables(), &why)) << why;
  ASSERT_TRUE(mdl::write(model_dir(), "M1", mdl::Kind::MSD, two_entries(), &why)) << why;
  for (const auto& c : cases) {
    ASSERT_TRUE(mdl::write(model_dir(), "M1", mdl::Kind::MPD, c.p, &why)) << why;
    std::string reason;
    // Each file is well formed by itself, so the mismatch can only be found here, where the kinds
    // are loaded together.
    const mdl::Model m = mdl::load_model(model_dir(), "M1", &reason);
    if (c.reason.empty()) {
      EXPECT_EQ(reason, "") << c.what;
    } else {
      EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
  }
}

}  // namespace
