// The value source: its configuration statements and their boxes, the
// entry routine's set-up (registry, counts) and residual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "utility/vsrc/vsrc.h"

namespace {

using fcctest::Text;

class VsrcReader : public fcctest::HostTest {
 protected:
  // Read CONTENT as model SRC's configuration into the test's storage.
  eqs_int read(const std::string& content, const std::string& model = "SRC") {
    write_file(model + ".CFG", content);
    Text<48> dir(model_dir());
    Text<32> name(model);
    const eqs_int cap = fcc::vsrc::kMaxSrc, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
    eqs_int nerr = -7;
    EQX_VSRCCFG(dir.c, name.c, title.c, &nsrc, &names[0][0], &cap, &nvar, &neqn, &nnz, &u1, &u2, &nerr, 48, 32, 80,
                32);
    return nerr;
  }
  std::string name(int i) const { return Text<32>(std::string(names[i - 1], 32)).str(); }

  Text<80> title;
  eqs_int nsrc = -1, nvar = -1, neqn = -1, nnz = -1;
  char names[fcc::vsrc::kMaxSrc][32];
};

TEST_F(VsrcReader, StatementsAndTheirEffects) {
  struct Case {
    const char* what;
    std::string cfg;
    eqs_int errors, nsrc;
    std::vector<std::string> first;  // names 1 .. n after reading
  };
  const Case cases[] = {
      {"no statements", "", 0, 1, {"Value Source 1", "Value Source 2"}},
      {"three variables, two names", "NUMBER OF VARIABLES = 3\nVARIABLE NAMES = Feed, Steam\n", 0, 3,
       {"Feed", "Steam", "Value Source 3"}},
      {"a later names statement overwrites 1..k",
       "VARIABLE NAMES = A, B, C\nVARIABLE NAMES = X\nNUMBER OF VARIABLES = 3\n", 0, 3, {"X", "B", "C"}},
      {"the last number wins", "NUMBER OF VARIABLES = 4\nNUMBER OF VARIABLES = 2\n", 0, 2, {}},
      {"model type in lower case and with more letters", "MODEL TYPE = vsrc\nMODEL TYPE = VSRCX\n", 0, 1, {}},
      {"no sources", "NUMBER OF VARIABLES = 0\n", 0, 0, {"Value Source 1"}},
      {"the capacity", "NUMBER OF VARIABLES = 5000\n", 0, 5000, {}},
      {"above the capacity is refused", "NUMBER OF VARIABLES = 5001\n", 1, 1, {}},
      {"below zero is refused", "NUMBER OF VARIABLES = -1\n", 1, 1, {}},
      {"model type VECTOR", "MODEL TYPE = VECTOR\nNUMBER OF VARIABLES = 2\n", 1, 2, {}},
      {"an unknown statement", "REPORT FORMAT = NONE\n", 1, 1, {}},
      {"a repeated name", "VARIABLE NAMES = A, B, C, D, B\n", 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.cfg), c.errors);
    EXPECT_EQ(nsrc, c.nsrc);
    EXPECT_EQ(nvar, c.nsrc + 1);
    EXPECT_EQ(neqn, 1);
    EXPECT_EQ(nnz, 1);
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(name(static_cast<int>(i) + 1), c.first[i]);
    EXPECT_EQ(name(5000), "Value Source 5000");
  }
}

TEST_F(VsrcReader, TitleIsKeptAsWritten) {
  EXPECT_EQ(read("TITLE = Three value sources\n"), 0);
  EXPECT_EQ(title.str(), "Three value sources");
  EXPECT_EQ(read(""), 0);
  EXPECT_EQ(title.str(), "");
}

// Every box of the reader, in the order the statements raise them: model
// type, invalid keyword (which then hides a repeated name), a number out of
// range; then, in files of their own, a repeated name at positions that do
// and do not fit two columns, a names list the host refuses (reading
// stops), and a missing file.
TEST_F(VsrcReader, BoxesMatchTheGoldenFile) {
  read("MODEL TYPE = vector\nSOME OTHER STATEMENT = 1\nVARIABLE NAMES = A, A\nNUMBER OF VARIABLES = 6000\n");
  std::string list = "VARIABLE NAMES = A, B, C, D, B,\n";
  for (int k = 6; k <= 100; ++k) list += "N" + std::to_string(k) + (k % 10 == 0 ? ",\n" : ", ");
  list += "N99\n";
  EXPECT_EQ(read(list), 2);
  EXPECT_EQ(read("VARIABLE NAMES = A, B,\nA23456789012345678901234567890123\nTITLE = not read\n"), 1);
  EXPECT_EQ(title.str(), "");
  Text<48> dir(model_dir());
  Text<32> missing("NONE");
  const eqs_int cap = 5000, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  eqs_int nerr = 0;
  nvar = -1;
  EQX_VSRCCFG(dir.c, missing.c, title.c, &nsrc, &this->names[0][0], &cap, &nvar, &neqn, &nnz, &u1, &u2, &nerr, 48, 32, 80,
              32);
  EXPECT_EQ(nerr, 1);
  EXPECT_EQ(nvar, -1) << "no counts after a failed opening";
  EXPECT_EQ(std_text(), out_text());
  EXPECT_TRUE(fcctest::matches_golden("utility/vsrc_reader_boxes.txt", std_text()));
}

TEST_F(VsrcReader, ReadingStopsAfterMoreThanAHundredErrors) {
  std::string cfg;
  for (int k = 0; k < 105; ++k) cfg += "UNKNOWN STATEMENT = 1\n";
  cfg += "NUMBER OF VARIABLES = 7\n";
  EXPECT_EQ(read(cfg), 101);
  EXPECT_EQ(nsrc, 1);
  // The file was closed: it can be opened again.
  EXPECT_EQ(read("NUMBER OF VARIABLES = 7\n"), 0);
  EXPECT_EQ(nsrc, 7);
}

class VsrcEntry : public fcctest::HostTest {
 protected:
  eqs_int call(eqs_int mode, eqs_int nv, eqs_int ne = 1) {
    eqs_int info = mode;
    EQX_VSRC(&nv, &ne, x.data(), f.data(), &info);
    return info;
  }
  std::vector<double> x = std::vector<double>(6000, 0.0), f = std::vector<double>(4, -3.0);
};

TEST_F(VsrcEntry, SetUpResidualAndOtherModes) {
  write_file("SRC.CFG", "NUMBER OF VARIABLES = 5\n");
  set_model("SRC");
  ASSERT_EQ(call(1, 6), 1);
  x[0] = 5.0;
  EXPECT_EQ(call(2, 6), 2);
  EXPECT_EQ(f[0], 0.0);
  x[0] = 7.5;
  EXPECT_EQ(call(2, 6), 2);
  EXPECT_EQ(f[0], 2.5);
  EXPECT_EQ(f[1], -3.0);
  f[0] = -3.0;
  EXPECT_EQ(call(5, 6), 5);
  EXPECT_EQ(call(10, 6), 10);
  EXPECT_EQ(f[0], -3.0);

  // The same name again: slot 1, and the file's new count takes effect.
  write_file("SRC.CFG", "NUMBER OF VARIABLES = 0\n");
  ASSERT_EQ(call(1, 1), 1);
  x[0] = 4.0;
  EXPECT_EQ(call(2, 1), 2);
  EXPECT_EQ(f[0], 4.0);
  EXPECT_EQ(eqhost::slot_of("SRC"), 1);
}

TEST_F(VsrcEntry, CountMismatchesAndReadingErrorsFailTheSetUp) {
  write_file("SRC.CFG", "NUMBER OF VARIABLES = 2\n");
  set_model("SRC");
  EXPECT_EQ(call(1, 4), -1);
  EXPECT_NE(std_text().find("SRC"), std::string::npos);
  EXPECT_EQ(call(1, 3, 2), -1);
  write_file("SRC.CFG", "MODEL TYPE = VECTOR\n");
  EXPECT_EQ(call(1, 2), -1);
  write_file("SRC.CFG", "VARIABLE NAMES = A, B, C, D, B\n");
  EXPECT_EQ(call(1, 2), -1);
  write_file("SRC.CFG", "");
  ASSERT_EQ(call(1, 2), 1);
  // A later call with the host's block of another size touches nothing.
  f[0] = -3.0;
  EXPECT_EQ(call(2, 3), -1);
  EXPECT_EQ(f[0], -3.0);
}

TEST_F(VsrcEntry, OneInstanceOnly) {
  write_file("SRC.CFG", "");
  write_file("OTHER.CFG", "");
  set_model("SRC");
  ASSERT_EQ(call(1, 2), 1);
  clear_units();
  set_model("OTHER");
  EXPECT_EQ(call(1, 2), -1);
  EXPECT_EQ(std_text(), out_text());
  EXPECT_TRUE(fcctest::matches_golden("utility/vsrc_max_models.txt", std_text()));
  EXPECT_EQ(eqhost::slot_of("OTHER"), 0);
  set_model("SRC");
  x[0] = 1.0;
  EXPECT_EQ(call(2, 2), 2);
  EXPECT_EQ(f[0], 0.0);
}

}  // namespace
