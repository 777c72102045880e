// The common reading shape as a family with thermodynamic options uses it:
// statements the family does not know go to the general reader, then to the
// thermodynamic reader, and only a statement neither takes is an error.
#include <gtest/gtest.h>

#include <string>

#include "frame/cfgreader.h"
#include "host/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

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

}  // namespace
