// Pattern declaration, the count checks and the small text helpers of a build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/structure/structure.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

class Structure : public fcctest::HostTest {};

TEST_F(Structure, NextNonzeroStoresAndCountsWhateverTheFlags) {
  struct Entry {
    eqs_log f1, f2;
    eqs_int kind, row, col;
  };
  // Flags as the families pass them: false 0, true -1 or 1; the fourth word
  // is always 0.
  const std::vector<Entry> entries = {
      {0, 0, 1, 1, 3}, {-1, -1, 2, 1, 1}, {0, -1, 3, 2, 7}, {1, 0, 1, 4, 2}, {0, 0, 1, 4, 7}};
  // The lists are longer than the five entries and filled with -9, so a store past the count shows
  // up.
  std::vector<eqs_int> rows(8, -9), cols(8, -9);
  eqs_int count = 0;
  const eqs_log zero = 0;
  for (const Entry& e : entries)
    EQS_NEXT_NZ(&e.f1, &e.f2, &e.kind, &zero, &e.row, &count, rows.data(), cols.data(), &e.col);
  ASSERT_EQ(count, 5);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    EXPECT_EQ(rows[k], entries[k].row);
    EXPECT_EQ(cols[k], entries[k].col);
  }
  EXPECT_EQ(rows[5], -9);  // nothing beyond the count
  // A reference to the host's own record, not a copy: the checks after the second declaration read
  // the new state through it.
  const eqhost::DeclaredPattern& p = eqhost::declared_pattern();
  EXPECT_EQ(p.count, 5);
  EXPECT_EQ(p.max_row, 4);
  EXPECT_EQ(p.max_col, 7);
  ASSERT_EQ(p.entries.size(), 5u);
  // Flags are compared as truth values, since true may arrive as -1 or as 1.
  EXPECT_TRUE(p.entries[1].flag1 && p.entries[1].flag2);
  EXPECT_TRUE(!p.entries[2].flag1 && p.entries[2].flag2);
  EXPECT_EQ(p.entries[2].kind, 3);

  // A new declaration (count back at 0) starts a new record.
  count = 0;
  // The largest row and column must fall to 2 here; 4 and 7 would mean that the old record was
  // carried on.
  const Entry e{0, 0, 1, 2, 2};
  EQS_NEXT_NZ(&e.f1, &e.f2, &e.kind, &zero, &e.row, &count, rows.data(), cols.data(), &e.col);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(p.count, 1);
  EXPECT_EQ(p.max_row, 2);
  EXPECT_EQ(p.max_col, 2);
}

using Check = void (*)(const char*, const eqs_int*, const eqs_int*, const eqs_int*, const eqs_int*, const eqs_int*,
                       eqs_int*, eqs_len);

// The three checks share one signature, so one loop runs them all. Each unequal pair is passed
// both ways round, and the text must be the same to the letter.
TEST_F(Structure, CountChecksReadTheSameInEitherOrder) {
  struct Case {
    Check check;
    std::string noun;
  };
  const std::vector<Case> cases = {{EQS_NVARCHK, "variables"}, {EQS_MEQNCHK, "equations"}, {EQS_NZCHK, "non-zeros"}};
  Text<32> mdl("CSRC1");
  const eqs_int err = eqhost::kUnitStd, log = eqhost::kUnitOut;
  for (const Case& c : cases) {
    for (eqs_int context : {1, 2}) {
      std::string first;
      for (bool swapped : {false, true}) {
        // Each pass starts with empty units, so the text read below is that of one call alone.
        clear_units();
        const eqs_int a = swapped ? 25 : 26, b = swapped ? 26 : 25;
        eqs_int ierr = 3;  // added to, never set
        c.check(mdl.c, &context, &a, &b, &err, &log, &ierr, mdl.len());
        EXPECT_EQ(ierr, 4) << c.noun;
        const std::string msg = std_text();
        EXPECT_NE(msg.find("\"CSRC1\""), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.noun), std::string::npos) << msg;
        EXPECT_NE(msg.find("One count is 25, the other 26."), std::string::npos) << msg;
        EXPECT_NE(msg.find(context == 1 ? "at set-up" : "at build time"), std::string::npos) << msg;
        // The message goes to both units given, with the same wording.
        EXPECT_EQ(out_text(), msg);
        if (!swapped)
          first = msg;
        else
          EXPECT_EQ(msg, first) << "the message depends on the order";
      }
      // Equal counts: nothing written, nothing counted.
      clear_units();
      const eqs_int n = 11;
      eqs_int ierr = 0;
      c.check(mdl.c, &context, &n, &n, &err, &log, &ierr, mdl.len());
      EXPECT_EQ(ierr, 0);
      EXPECT_EQ(std_text(), "");
      EXPECT_EQ(out_text(), "");
    }
  }
}

TEST_F(Structure, CentringAText) {
  struct Case {
    std::string text;
    eqs_int width;
    std::string want;  // the 20-character result
  };
  // Outer blanks are dropped before centring and an odd blank goes to the right: C3H8 in 17 leaves
  // 13, so 6 stand in front. A text too long for the width loses its end. Width 40 is cut to the
  // field's 20, which puts 9 blanks before AB.
  const std::vector<Case> cases = {
      {"  C3H8  ", 17, "      C3H8          "},
      {"GASOLINE", 17, "    GASOLINE        "},
      {"ABCDEFGHIJKLMNOPQRSTU", 17, "ABCDEFGHIJKLMNOPQ   "},
      {"", 17, "                    "},
      {"AB", 40, "         AB         "},  // width beyond the field: the field
      {"AB", 0, "                    "},
  };
  for (const Case& c : cases) {
    // The field starts full of junk, so any place the host does not write or blank shows in the
    // comparison.
    Text<20> out("junk junk junk junk!");
    Text<32> name(c.text);
    EQS_STRCENT(out.c, name.c, &c.width, out.len(), name.len());
    EXPECT_EQ(std::string(out.c, 20), c.want) << "[" << c.text << "] in " << c.width;
  }
  // Result and text may be one field.
  Text<12> same("  N2");
  // N2 in a width of 8 gets (8 - 2) / 2 = 3 blanks in front. The text moves right over its own
  // source, so it must not be overwritten before it is read.
  const eqs_int w = 8;
  EQS_STRCENT(same.c, same.c, &w, same.len(), same.len());
  EXPECT_EQ(std::string(same.c, 12), "   N2       ");
}

TEST_F(Structure, InteriorBlanksBecomeBars) {
  struct Case {
    std::string in, out;
  };
  // Each blank between the first and last characters becomes a bar of its own, so two blanks give
  // two bars. Leading and trailing blanks stay.
  const std::vector<Case> cases = {
      {"INLET CAT MASS", "INLET_CAT_MASS"},
      {"  LEAD  AND TRAIL ", "  LEAD__AND_TRAIL "},
      {"ONE", "ONE"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Text<24> name(c.in);
    EQS_BLNK2BAR(name.c, name.len());
    std::string want = c.out;
    // The whole field is compared, so the wanted text is filled with blanks to 24; bars in the
    // padding would fail.
    want.resize(24, ' ');
    EXPECT_EQ(std::string(name.c, 24), want);
  }
}

}  // namespace
