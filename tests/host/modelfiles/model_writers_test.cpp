// The separate model-file writers and readers the distributed builders and
// the structure writers call, the inquiry, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/modelfiles/modelfiles.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;
using i64 = std::int64_t;
namespace fs = std::filesystem;
namespace mdl = eqhost::mdl;

// Five rows of 80 characters run together without separators, the title in the third. resize pads
// or cuts each row to its width, so the block is 400 characters whatever the title.
std::string box(const std::string& title) {
  std::string b;
  for (int k = 0; k < 5; ++k) {
    std::string l = k == 2 ? " * " + title : " *";
    l.resize(80, ' ');
    b += l;
  }
  return b;
}

class Writers : public fcctest::HostTest {
 protected:
  Text<48> mdir() const { return Text<48>(model_dir()); }

  // Parameter data as the structure writers pass them.
  i64 write_mpd(const std::string& name, double density, i64 groups = 4) {
    Text<48> d = mdir();
    Text<32> n(name);
    std::string tb = box("Value source");
    Text<80> line("EQX_VSRC, EQSSTD");
    // A NUL instead of a letter, to see that the one-character word is stored as a byte and not as
    // an empty or blank text.
    char c1 = '\0';
    // A negative w19 and a w20 of 2 to the power 40 check the sign and a width beyond 32 bits.
    i64 mfctx = 3, nvar = 9, neqn = 7, n3 = 9, n4 = 9, nnz = 20, lo = 1, hi = 5, f = 1, w19 = -8, w20 = 1LL << 40;
    // The selector 0 makes the call write; the readers below pass 1.
    const i64 sel = 0;
    i64 status = 0;
    // The three flags share one variable, which is possible because the call reads them when
    // writing. The line has length 80 here, against 12 when it is read back.
    EQS_MPDFIL(d.c, n.c, tb.data(), &mfctx, &nvar, &neqn, &n3, &n4, &nnz, &lo, &hi, &groups, &density, line.c, &f, &f,
               &f, &c1, &w19, &w20, &sel, &status, 48, 32, 80, 80, 1);
    return status;
  }
};

TEST_F(Writers, ParameterDataRoundTrip) {
  // Twenty entries in a block of 7 by 9 give a percentage without a finite decimal form, so the
  // exact comparison later checks that no digits are lost.
  ASSERT_EQ(write_mpd("VS1", 100.0 * 20 / 63), 0);
  Text<48> d = mdir();
  Text<32> n("VS1");
  Text<80> text;
  Text<12> line;
  Text<1> c1("x");
  i64 m = 0, e = 0, p = 0, q = 0, w9 = 0, w10 = 0, w11 = 0, w12 = 0, f1 = 0, f2 = 0, f3 = 0, w19 = 0, w20 = 0;
  double dens = 0;
  const i64 mfctx = 0, sel = 1;
  i64 status = 0;
  // The same call in the other direction: what were inputs in write_mpd are now filled from the
  // file.
  EQS_MPDFIL(d.c, n.c, text.c, &mfctx, &m, &e, &p, &q, &w9, &w10, &w11, &w12, &dens, line.c, &f1, &f2, &f3, c1.c, &w19,
             &w20, &sel, &status, 48, 32, 80, 12, 1);
  ASSERT_EQ(status, 0);
  EXPECT_EQ((std::vector<i64>{m, e, p, q, w9, w10, w11, w12, f1, f2, f3, w19, w20}),
            (std::vector<i64>{9, 7, 9, 9, 20, 1, 5, 4, 1, 1, 1, -8, 1LL << 40}));
  EXPECT_EQ(dens, 100.0 * 20 / 63);
  // The stored line is "EQX_VSRC, EQSSTD"; the calling form returns the part before the comma, and
  // the rest is reached through analysis() below.
  EXPECT_EQ(line.str(), "EQX_VSRC");
  EXPECT_EQ(c1.c[0], '\0');  // a NUL word comes back as it went
  EXPECT_EQ(text.str(), " * Value source");
  // Reads the file again without the calling form, to reach the analysis name and the context. A
  // null pointer for the reason is accepted.
  const auto par = mdl::read_parameters(model_dir(), "VS1", nullptr);
  ASSERT_TRUE(par);
  EXPECT_EQ(par->analysis(), "EQSSTD");
  EXPECT_EQ(par->context, 3);
}

TEST_F(Writers, NonFiniteOrBadNameLeavesTheEarlierFile) {
  ASSERT_EQ(write_mpd("VS1", 12.5), 0);
  // Taken after a good write, so the refusals that follow have an earlier file they could have
  // spoiled.
  const std::string before = fcctest::read_file(dir() / "VS1.mpd");
  // The density of an empty block: 0/0.
  EXPECT_EQ(write_mpd("VS1", std::nan("")), 1);
  EXPECT_EQ(write_mpd("VS1", -std::numeric_limits<double>::infinity()), 1);
  EXPECT_EQ(fcctest::read_file(dir() / "VS1.mpd"), before);
  EXPECT_NE(std_text().find("the density is not finite"), std::string::npos) << std_text();
  // A name with a separator and the parent folder's name are both refused as model names, before
  // any path is made of them.
  EXPECT_EQ(write_mpd("sub/VS1", 1.0), 1);
  EXPECT_EQ(write_mpd("..", 1.0), 1);
  // Nothing else in the directory (the folder's lock file aside): no
  // temporary file is left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir())) {
    if (e.path().filename() == eqhost::mdl::kLockFile) continue;
    ++files;
    EXPECT_EQ(e.path().filename(), "VS1.mpd");
  }
  EXPECT_EQ(files, 1);
}

TEST_F(Writers, RecordOfFilesPutInPlaceAndWritesRefused) {
  // What a build command judges a build by: reads never count, a refused
  // write counts however its writer found the fault.
  mdl::clear_write_record();
  // Puts the two counters in a list, files written first and writes refused second, so one
  // comparison checks both.
  const auto record = [] {
    const mdl::WriteRecord r = mdl::write_record();
    return std::vector<i64>{r.written, r.failed};
  };
  ASSERT_EQ(write_mpd("VS1", 12.5), 0);
  EXPECT_EQ(record(), (std::vector<i64>{1, 0}));
  // Fails because no such file exists, yet leaves the counters alone.
  EXPECT_FALSE(mdl::read_parameters(model_dir(), "NOSUCH", nullptr));
  EXPECT_EQ(record(), (std::vector<i64>{1, 0}));
  EXPECT_EQ(write_mpd("VS1", std::nan("")), 1);  // the data refused when encoded
  EXPECT_EQ(write_mpd("..", 1.0), 1);            // no plain name
  EXPECT_EQ(record(), (std::vector<i64>{1, 2}));
  // A writer's own check of its arguments.
  const i64 nvar = 1, neqn = 1, nnz = 1;
  // The row starts count from 1, but these begin at 2, which leaves the single entry outside any
  // row.
  std::vector<i64> cols = {1}, rowptr = {2, 2}, grp = {1};
  Text<48> d = mdir();
  Text<32> n("VS3");
  std::string tb = box("Sparsity");
  i64 sel = 0, status = 0;
  EQS_MSDFIL(d.c, n.c, tb.data(), &nvar, &neqn, &nnz, cols.data(), rowptr.data(), grp.data(), &sel, &status, 48, 32,
             80);
  EXPECT_EQ(status, 1);
  // The third refusal is found in the writer's argument check and not in encoding or the name, and
  // it is counted just the same.
  EXPECT_EQ(record(), (std::vector<i64>{1, 3}));
  mdl::clear_write_record();
  EXPECT_EQ(record(), (std::vector<i64>{0, 0}));
}

TEST_F(Writers, VariableDataWrittenDirectlyReadBack) {
  const i64 nvar = 3, neqn = 2;
  // Variables, equations, and the third and fourth counts, the last two equal to the number of
  // variables.
  i64 v[4] = {nvar, neqn, nvar, nvar};
  std::vector<double> x = {1.5, -2.0, 3.25}, lo(3, -1e20), up(3, 1e20), b3(3, 2e20);
  // The third list has 3 + 1 - 2 = 2 entries. Unlike the zeros of a whole build, its values 4 and
  // 5 can be recognised after reading.
  std::vector<i64> i1 = {1, 2, 3}, i2 = {1, 2, 3}, i3 = {4, 5};
  std::string labels =
      std::string("A") + std::string(29, ' ') + "B" + std::string(29, ' ') + "C" + std::string(29, ' ');
  std::string names = std::string(65 * 3, ' '), enames = std::string(80, ' ');
  names.replace(0, 5, "N_ONE");
  // Offset 40 is the second equation name; the first stays blank. The name ends in a backslash,
  // which must not swallow the closing quote when stored.
  enames.replace(40, 7, "Second\\");
  std::string fl[7] = {"SSS", "BNB", "   ", "   ", "   ", "\x03\x03\x00", "   "};
  // The literal in the list above ends at its NUL and gives two characters. Building the string
  // with an explicit length of 3 keeps the last byte.
  fl[5] = std::string("\x03\x03\x00", 3);
  Text<48> d = mdir();
  Text<32> n("RGFB1");
  std::string tb = box("Freeboard");
  const i64 mfctx = 0, write = 0;
  // This call reports success by leaving 1 and failure by 0, so the argument is set again before
  // the second write.
  i64 ok = 1;
  EQS_MVDFIL(d.c, n.c, tb.data(), &mfctx, &v[0], &v[1], &v[2], &v[3], x.data(), lo.data(), up.data(), b3.data(),
             i1.data(), i2.data(), i3.data(), labels.data(), names.data(), enames.data(), fl[0].data(), fl[1].data(),
             fl[2].data(), fl[3].data(), fl[4].data(), fl[5].data(), fl[6].data(), &write, &ok, 48, 32, 80, 30, 65, 40,
             1, 1, 1, 1, 1, 1, 1);
  ASSERT_EQ(ok, 1) << std_text();
  const auto r = mdl::read_variables(model_dir(), "RGFB1", nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->values, x);
  EXPECT_EQ(r->list3, i3);
  EXPECT_EQ(r->labels, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(r->names[0], "N_ONE");
  // The blank name comes back as an empty text and still holds its place, so the second name keeps
  // its index.
  EXPECT_EQ(r->equations, (std::vector<std::string>{"", "Second\\"}));
  EXPECT_EQ(r->flags[1], "BNB");
  EXPECT_EQ(r->flags[5], fl[5]);

  // A value that is not finite: status 0, the file as it was.
  const std::string before = fcctest::read_file(dir() / "RGFB1.mvd");
  x[1] = std::nan("");
  ok = 1;
  EQS_MVDFIL(d.c, n.c, tb.data(), &mfctx, &v[0], &v[1], &v[2], &v[3], x.data(), lo.data(), up.data(), b3.data(),
             i1.data(), i2.data(), i3.data(), labels.data(), names.data(), enames.data(), fl[0].data(), fl[1].data(),
             fl[2].data(), fl[3].data(), fl[4].data(), fl[5].data(), fl[6].data(), &write, &ok, 48, 32, 80, 30, 65, 40,
             1, 1, 1, 1, 1, 1, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(fcctest::read_file(dir() / "RGFB1.mvd"), before);
}

TEST_F(Writers, SparsityAndPlantDataRoundTrip) {
  // Row-ordered pattern of 3 equations (the second empty) over 4 variables.
  const i64 nvar = 4, neqn = 3, nnz = 4;
  // rowptr holds neqn + 1 starts counted from 1: row 1 has entries 1 and 2, row 2 starts where row
  // 3 does and is empty, and row 3 has entries 3 and 4. grp gives a direction per column; columns
  // 1 and 2 differ, as do 2 and 4.
  std::vector<i64> cols = {1, 2, 2, 4}, rowptr = {1, 3, 3, 5}, grp = {1, 2, 1, 1};
  Text<48> d = mdir();
  Text<32> n("VS2");
  std::string tb = box("Sparsity");
  i64 sel = 0, status = 0;
  EQS_MSDFIL(d.c, n.c, tb.data(), &nvar, &neqn, &nnz, cols.data(), rowptr.data(), grp.data(), &sel, &status, 48, 32,
             80);
  ASSERT_EQ(status, 0) << std_text();
  EXPECT_EQ(sel, 0);
  const auto s = mdl::read_sparsity(model_dir(), "VS2", nullptr);
  ASSERT_TRUE(s);
  // The file keeps a row number for each entry, so the starts 1, 3, 3, 5 are expanded and the
  // empty row 2 does not appear.
  EXPECT_EQ(s->rows, (std::vector<i64>{1, 1, 3, 3}));
  EXPECT_EQ(s->cols, cols);
  EXPECT_EQ(s->groups, grp);
  // The highest direction in grp.
  EXPECT_EQ(s->directions, 2);

  struct Bad {
    std::string what;
    std::vector<i64> rowptr, grp;
  };
  // An end of 6 implies five entries where nnz is 4. Starts of 3 then 2 go backwards. With groups
  // 1, 1 the two columns of row 1 share a direction, and direction 9 exceeds the four variables.
  const std::vector<Bad> bad = {{"row starts past the pattern", {1, 3, 3, 6}, grp},
                                {"row starts going back", {1, 3, 2, 5}, grp},
                                {"one direction in a row", rowptr, {1, 1, 1, 2}},
                                {"direction beyond the variables", rowptr, {1, 2, 1, 9}}};
  const std::string before = fcctest::read_file(dir() / "VS2.msd");
  for (const Bad& b : bad) {
    // Reset for each case, so a 1 can come only from this call.
    status = 0;
    EQS_MSDFIL(d.c, n.c, tb.data(), &nvar, &neqn, &nnz, cols.data(), b.rowptr.data(), b.grp.data(), &sel, &status, 48,
               32, 80);
    EXPECT_EQ(status, 1) << b.what;
    EXPECT_EQ(fcctest::read_file(dir() / "VS2.msd"), before) << b.what;
  }

  i64 mfctx = 5, w0 = 0;
  status = 0;
  // sel is still 0 from the sparsity call, which selects writing here as well.
  EQS_PPDFIL(d.c, n.c, tb.data(), &mfctx, &nvar, &nnz, &w0, &sel, &status, 48, 32, 80);
  ASSERT_EQ(status, 0);
  const auto p = mdl::read_plant(model_dir(), "VS2", nullptr);
  ASSERT_TRUE(p);
  EXPECT_EQ((std::vector<i64>{p->context, p->nvar, p->nnz, p->word}), (std::vector<i64>{5, 4, 4, 0}));
}

TEST_F(Writers, CollocationDataRoundTrip) {
  // Two splines of orders 2 and 3 (3 and 4 points), 2 variables per point, 3 lumped.
  const i64 nvp = 2, nlump = 3, nel = 2, ne1 = 5, nspl = 2, maxspl = 20, zero = 0, one = 1;
  // Seven points of two variables and three lumped ones: 2 * 7 + 3 = 17. The offsets into x below
  // rest on this layout.
  const i64 nvar = nvp * 7 + nlump;
  const double zlast = 0.25;
  std::vector<double> bp = {0.0, 0.25, 1.0}, x(static_cast<std::size_t>(nvar));
  // Subtracting a seventh gives values that differ from each other and have no finite decimal
  // form, so both a shifted offset and a rounded digit would show.
  for (i64 k = 0; k < nvar; ++k) x[k] = 0.5 * static_cast<double>(k) - 1.0 / 7.0;
  std::vector<i64> npts = {3, 4}, idx(static_cast<std::size_t>(nvar));
  for (i64 k = 0; k < nvar; ++k) idx[k] = k + 1;
  // Room for a name per variable, but only the first nvp, one for each variable of a point, are
  // expected back.
  std::string names(65 * nvar, ' '), lumped(30 * nlump, ' ');
  names.replace(0, 6, "Temp 1");
  names.replace(65, 6, "Pres 1");
  lumped.replace(30, 3, "kPa");
  Text<48> d = mdir();
  Text<32> n("RGDB1");
  std::string tb = box("Dense bed");
  i64 counter = 0, nerr = 0;
  // The first point's values start at x[0], the last of the seven points at x[2 * 6] = x[12], and
  // the lumped values at x[14]. The lumped block and the index list are each passed twice, for the
  // two copies the data hold.
  EQS_MCDFIL(d.c, n.c, tb.data(), &nvp, &nlump, &nel, &ne1, &nel, &nspl, &maxspl, &zero, &zlast, &one, bp.data(),
             npts.data(), idx.data(), idx.data(), &counter, &nvp, &x[0], &x[nvp * 6], names.data(), lumped.data(),
             &x[nvp * 7], &x[nvp * 7], &nerr, 48, 32, 80, 65, 30);
  ASSERT_EQ(nerr, 0) << std_text();
  EXPECT_EQ(counter, 0);
  const auto c = mdl::read_collocation(model_dir(), "RGDB1", nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->nvar(), nvar);
  EXPECT_EQ(c->breaks, bp);
  EXPECT_EQ(c->points, npts);
  EXPECT_EQ(c->neq_first, 5);
  EXPECT_EQ(c->first, (std::vector<double>{x[0], x[1]}));
  EXPECT_EQ(c->last, (std::vector<double>{x[12], x[13]}));
  EXPECT_EQ(c->lumped_a, (std::vector<double>{x[14], x[15], x[16]}));
  EXPECT_EQ(c->names, (std::vector<std::string>{"Temp 1", "Pres 1"}));
  // Offset 30 is the second lumped text. The blank ones around it are kept as empty entries.
  EXPECT_EQ(c->lumped, (std::vector<std::string>{"", "kPa", ""}));
  EXPECT_EQ(c->index2b, idx);

  const std::string before = fcctest::read_file(dir() / "RGDB1.mcd");
  struct Bad {
    std::string what;
    i64 nspl;
    double z;
    i64 nerr_in;
  };
  // The limit maxspl is 20, so 21 is the first count refused. The last row has valid data and is
  // held back by its error count alone.
  for (const Bad& b : std::vector<Bad>{{"no splines", 0, zlast, 0},
                                       {"more than the limit", 21, zlast, 0},
                                       {"start not finite", 2, std::nan(""), 0},
                                       {"error count already set", 2, zlast, 1}}) {
    i64 e = b.nerr_in;
    EQS_MCDFIL(d.c, n.c, tb.data(), &nvp, &nlump, &nel, &ne1, &nel, &b.nspl, &maxspl, &zero, &b.z, &one, bp.data(),
               npts.data(), idx.data(), idx.data(), &counter, &nvp, &x[0], &x[nvp * 6], names.data(), lumped.data(),
               &x[nvp * 7], &x[nvp * 7], &e, 48, 32, 80, 65, 30);
    // A refusal raises the count from 0 to 1; a count already set is returned as it came.
    EXPECT_EQ(e, b.nerr_in == 0 ? 1 : b.nerr_in) << b.what;
    EXPECT_EQ(fcctest::read_file(dir() / "RGDB1.mcd"), before) << b.what;
  }
}

TEST_F(Writers, InquiryFindsStoredDataInAnyCase) {
  ASSERT_EQ(write_mpd("VS1", 1.0), 0);
  // An upper-case file name, to be found beside the lower-case ones the writers make. It holds a
  // header and no records, since the inquiry is asked whether the file exists and not whether it
  // can be read.
  write_file("OLD.MVD", "EQSDATA 1 MVD\nend\n");
  struct Case {
    std::string name, kind;
    bool exists;
    i64 status;
  };
  // Absent data is an answer, with status 0. A name with a directory, an unknown kind and an empty
  // name are errors, with status 1, and they still set exists to 0.
  const std::vector<Case> cases = {{"VS1", "MPD", true, 0},  {"VS1", "mpd", true, 0},   {"VS1", "MVD", false, 0},
                                   {"OLD", "MVD", true, 0},  {"NONE", "MPD", false, 0}, {"a/VS1", "MPD", false, 1},
                                   {"VS1", "CFG", false, 1}, {"", "MPD", false, 1}};
  for (const Case& c : cases) {
    Text<48> d = mdir();
    Text<32> n(c.name);
    Text<3> k(c.kind);
    // Neither of the two valid answers, so a call that returned without setting it would be seen.
    eqs_log exists = -1;
    i64 status = 0;
    EQS_INQMDL(d.c, n.c, k.c, &exists, &status, 48, 32, 3);
    EXPECT_EQ(exists, c.exists ? 1 : 0) << c.name << " " << c.kind;
    EXPECT_EQ(status, c.status) << c.name << " " << c.kind;
  }
}

TEST_F(Writers, DamagedFilesAreRefusedWithTheirReason) {
  ASSERT_EQ(write_mpd("VS1", 2.0), 0);
  const std::string good = fcctest::read_file(dir() / "VS1.mpd");
  struct Case {
    std::string what, content, reason;
  };
  // Half of a good file, so the header is intact and the end is missing.
  const std::string cut = good.substr(0, good.size() / 2);
  std::string bad_number = good;
  // Skips the eight characters of "density " and replaces the first character of the value,
  // leaving the key and the rest of the file valid.
  bad_number.replace(bad_number.find("density ") + 8, 1, "x");
  std::string nan = good;
  nan.replace(nan.find("density ") + 8, 1, "nan");
  std::string version = good;
  // "EQSDATA 1" is nine characters, so just the version digit changes.
  version.replace(0, 9, "EQSDATA 7");
  const std::vector<Case> cases = {
      {"cut short", cut, "cut short"},
      {"not a number", bad_number, "not a finite real"},
      {"NaN stored", nan, "not a finite real"},
      {"another version", version, "version 7"},
      {"another kind", "EQSDATA 1 MSD\nend\n", "holds MSD data"},
      {"a record missing", "EQSDATA 1 MPD\nend\n", "is missing"},
      {"not ours", "hello\n", "not a model data file"},
  };
  for (const Case& c : cases) {
    write_file("VS1.mpd", c.content);
    std::string why;
    EXPECT_FALSE(mdl::read_parameters(model_dir(), "VS1", &why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    // Through the calling form: the status counts the failure.
    Text<48> d = mdir();
    Text<32> n("VS1");
    Text<80> text;
    Text<12> line;
    Text<1> c1;
    i64 w[13] = {};
    // A value the file does not hold. Finding it unchanged afterwards shows that a failed read
    // does not store the density.
    double dens = -3.0;
    const i64 mfctx = 0, sel = 1;
    i64 status = 0;
    EQS_MPDFIL(d.c, n.c, text.c, &mfctx, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &dens, line.c, &w[8],
               &w[9], &w[10], c1.c, &w[11], &w[12], &sel, &status, 48, 32, 80, 12, 1);
    EXPECT_EQ(status, 1) << c.what;
    EXPECT_EQ(dens, -3.0) << c.what;
  }
}

}  // namespace
