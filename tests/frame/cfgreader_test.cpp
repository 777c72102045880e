// The common reading shape as a family with thermodynamic options uses it:
// statements the family does not know go to the general reader, then to the
// thermodynamic reader, and only a statement neither takes is an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/cfgreader.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using fcc::i64;

class CfgReaderTest : public fcctest::HostTest {};

TEST_F(CfgReaderTest, UnknownStatementsGoToTheGeneralThenTheThermodynamicReader) {
  write_file("FAM1.CFG",
             "MODEL SUPPLIED DERIVATIVES = YES\n"
             "THERMO PROPERTY METHOD = IDEAL GAS\n"
             "FAMILY STATEMENT = 3\n"
             "UNKNOWN STATEMENT = 4\n");
  fcctest::Text<48> dir(model_dir());
  fcctest::Text<32> name("FAM1");
  fcctest::Text<80> title;
  fcctest::Text<8> repopt;
  eqs_int gopt[50] = {}, topt[75], i1 = 0, i2 = 0;
  for (eqs_int& w : topt) w = -1;
  char text48[48];
  eqs_int nerr = 0;
  fcc::CfgReader rd(fcc::FText(dir.c, 48), fcc::FText(name.c, 32), eqhost::kUnitStd, eqhost::kUnitOut, nerr);
  ASSERT_TRUE(rd.open());
  int family = 0, general = 0, thermo = 0, invalid = 0;
  while (rd.next(3)) {
    if (rd.is("FAMI", "STAT", "    ")) {
      ++family;
    } else if (rd.offer_general(fcc::FStr(title.c, 80), fcc::FStr(repopt.c, 8), gopt)) {
      ++general;
    } else if (rd.offer_thermo(topt, &i1, &i2, text48)) {
      ++thermo;
    } else {
      ++invalid;
      rd.invalid_keyword();
    }
  }
  rd.close();
  EXPECT_EQ(family, 1);
  EXPECT_EQ(general, 1);
  EXPECT_EQ(thermo, 1);
  EXPECT_EQ(invalid, 1);
  EXPECT_EQ(gopt[4], 1);
  EXPECT_NE(topt[0], -1);
  EXPECT_EQ(nerr, 1);
  EXPECT_NE(std_text().find("  Invalid keywords identified on line      4"), std::string::npos);
}

// A unit choice: the families that read the unit into a 16-character text
// look up its first 16 characters only (what follows them is not seen);
// the others look the value up as written, so the same statement names no
// unit.
TEST_F(CfgReaderTest, UnitChoiceCutToSixteenOrAsWritten) {
  const std::string value = "  kg/H            trailing words";
  write_file("FAM2.CFG", "MASS FLOW UNITS =" + value + "\nMASS FLOW UNITS = T/H\n");
  fcctest::Text<48> dir(model_dir());
  fcctest::Text<32> name("FAM2");
  i64 kgh = 0, th = 0, cls = 0, st = 0;
  EQS_EUCINDEX("KG/H", &kgh, &st, 4);
  EQS_EUCINDEX("T/H", &th, &st, 3);
  EQS_EUCCLASS(&kgh, &cls, &st);
  ASSERT_EQ(st, 0);
  struct Case {
    fcc::i64 cut, first;
    eqs_int errors;
  };
  for (const Case& c : {Case{fcc::CfgReader::kUnitCut, kgh, 0}, Case{fcc::CfgReader::kUnitAsWritten, 0, 1}}) {
    SCOPED_TRACE(c.cut);
    clear_units();
    eqs_int nerr = 0;
    fcc::CfgReader rd(fcc::FText(dir.c, 48), fcc::FText(name.c, 32), eqhost::kUnitStd, eqhost::kUnitOut, nerr);
    ASSERT_TRUE(rd.open());
    std::vector<i64> words;
    while (rd.next(3)) {
      i64 w = -1;
      rd.unit_choice(cls, w, c.cut);
      words.push_back(w);
    }
    rd.close();
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], c.first);
    EXPECT_EQ(words[1], th);
    EXPECT_EQ(nerr, c.errors);
    EXPECT_EQ(std_text().find("Invalid MASS FLOW UNITS specified on line      1") != std::string::npos, c.errors == 1)
        << std_text();
  }
}

}  // namespace
