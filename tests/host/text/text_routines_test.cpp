// The text routines of the calling form: lengths, case, left-justifying (also
// in place), settings delivered into fields of any length.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

// The length goes in separately from the text, so blanks and NUL characters inside it reach the
// routines. In "AB", two NULs and a blank, EQS_STRLEN stops at the second NUL (4) and EQS_STRLENB
// at the B (2).
TEST(TextRoutines, LengthsWithoutTrailingBlanks) {
  struct Case {
    std::string text;
    eqs_int strlen, strlenb;
  };
  const Case cases[] = {
      {"ABC  ", 3, 3},
      {"     ", 0, 0},
      {"", 0, 0},
      {"  A", 3, 3},
      // NUL characters count as blanks only for EQS_STRLENB.
      {std::string("AB\0\0 ", 5), 4, 2},
      {std::string("A \0", 3), 3, 1},
  };
  for (const auto& c : cases) {
    const auto n = static_cast<eqs_len>(c.text.size());
    EXPECT_EQ(EQS_STRLEN(c.text.data(), n), c.strlen) << c.text;
    EXPECT_EQ(EQS_STRLENB(c.text.data(), n), c.strlenb) << c.text;
  }
}

// The same field takes every result, so the padding must overwrite what the call before left
// there.
TEST(TextRoutines, CaseAndLeftJustifyPadOrCut) {
  Text<6> out;
  EQS_UPPER(out.c, 6, "kg/h", 4);
  EXPECT_EQ(std::string(out.c, 6), "KG/H  ");
  EQS_LOWER(out.c, 6, "KCAL/KG K", 9);
  EXPECT_EQ(std::string(out.c, 6), "kcal/k");
  EQS_LTRIM(out.c, 6, "   ab", 5);
  EXPECT_EQ(std::string(out.c, 6), "ab    ");
  EQS_LTRIM(out.c, 6, "      ", 6);
  EXPECT_EQ(std::string(out.c, 6), "      ");
}

// Source and result share storage here: the left shift by two must not destroy characters still to
// be read, and must blank the last two.
TEST(TextRoutines, InPlaceResults) {
  Text<12> t("  Mixed Case");
  EQS_LTRIM(t.c, 12, t.c, 12);
  EXPECT_EQ(std::string(t.c, 12), "Mixed Case  ");
  EQS_UPPER(t.c, 12, t.c, 12);
  EXPECT_EQ(std::string(t.c, 12), "MIXED CASE  ");
  EQS_LOWER(t.c, 12, t.c, 12);
  EXPECT_EQ(std::string(t.c, 12), "mixed case  ");
}

// The result is a logical, judged by its lowest bit. With length 0 the "7" lies outside the
// argument and must not count.
TEST(TextRoutines, DigitTestLooksAtTheFirstCharacter) {
  EXPECT_EQ(EQS_ISDIGIT("7", 1) & 1, 1);
  EXPECT_EQ(EQS_ISDIGIT("0x", 2) & 1, 1);
  EXPECT_EQ(EQS_ISDIGIT(" 7", 2) & 1, 0);
  EXPECT_EQ(EQS_ISDIGIT("Q", 1) & 1, 0);
  EXPECT_EQ(EQS_ISDIGIT("7", 0) & 1, 0);
}

class Settings : public fcctest::HostTest {};

TEST_F(Settings, KeysWithTrailingBlanksAndFieldsOfAnyLength) {
  EXPECT_EQ(EQS_INT("STD ", 4), eqhost::kUnitStd);
  EXPECT_EQ(EQS_INT("SPAR", 4), 0);
  EXPECT_EQ(EQS_INT("NOPE", 4), 0);
  EXPECT_GT(EQS_DBLE("DDX ", 4), 0.0);
  set_model("RISER_ONE");
  // These fields carry no terminating NUL, so the strings compared are built with an explicit
  // length.
  char r8[8], r80[80];
  EQS_CHAR(r8, 8, "MDL", 3);
  EXPECT_EQ(std::string(r8, 8), "RISER_ON");
  EQS_CHAR(r80, 80, "MDL ", 4);
  EXPECT_EQ(std::string(r80, 80), "RISER_ONE" + std::string(71, ' '));
  // r8 still holds "RISER_ON", so the blanks prove that a key without a value clears the field.
  EQS_CHAR(r8, 8, "WHAT", 4);
  EXPECT_EQ(std::string(r8, 8), "        ");
}

}  // namespace
