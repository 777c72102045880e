// Message boxes: the exact frame lines, the indent, empty lines, a box
// written twice to two units, and the 53-column frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/console/msgbox.h"
#include "tests/support/host_fixture.h"

namespace {

// Adds nothing to HostTest: the tests build a box, write it to a unit, and compare what lines() or
// rpt_text() reads back from that unit.
class Boxes : public fcctest::HostTest {};

TEST_F(Boxes, TitleLinesAreTheSystemsOwn) {
  const std::pair<std::string_view, const char*> titles[] = {
      {fcc::kTitleError, "+---------------------- ERROR ---------------------+"},
      {fcc::kTitleWarning, "+------------------- WARNING ----------------------+"},
      {fcc::kTitleInformation, "+------------------ INFORMATION -------------------+"},
      {fcc::kTitleSuccess, "+-------------------- SUCCESS ---------------------+"},
      {fcc::kClosing, "+--------------------------------------------------+"},
      {fcc::kTitleError53, "+---------------------- ERROR ----------------------+"},
      {fcc::kClosing53, "+---------------------------------------------------+"},
  };
  // A string_view compared with a C string compares characters, so a dash too many or too few
  // fails here.
  for (const auto& [got, want] : titles) EXPECT_EQ(got, want);
  // The table order matters: entries 0 to 4 are the 52-column frame, entries 5 and 6 the 53-column
  // one.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(titles[k].first.size(), 52u);
  for (int k = 5; k < 7; ++k) EXPECT_EQ(titles[k].first.size(), 53u);
}

TEST_F(Boxes, ErrorBoxWrittenTwice) {
  fcc::Box b = fcc::Box::error();
  b.text("  Reading \"CSRC1\" configuration file.").empty().text("  Invalid keywords identified on line ");
  // The number is right-justified in 6 places after the 5-column indent: 5 + 4 blanks, then 12.
  b.line().I(12, 6);
  ASSERT_TRUE(b.write2(eqhost::kUnitStd, eqhost::kUnitOut));
  // The empty lines before the title, after it and before the closing line come from the box
  // itself; only the one between the two texts was asked for with empty().
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "       Reading \"CSRC1\" configuration file.",
      "",
      "       Invalid keywords identified on line ",
      "         12",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
}

TEST_F(Boxes, OtherTitlesTrailingLinesAndNoLead) {
  fcc::Box s = fcc::Box::success();
  s.text("  CSRC model \"C1\" successfully generated. ").trailing(2);
  ASSERT_TRUE(s.write(eqhost::kUnitRpt));
  // Comparing the whole text also checks the line ends: trailing(2) gives two empty lines after
  // the closing line.
  EXPECT_EQ(rpt_text(),
            "\n     +-------------------- SUCCESS ---------------------+\n\n"
            "       CSRC model \"C1\" successfully generated. \n\n"
            "     +--------------------------------------------------+\n\n\n");
  // Without this, front() below would still see the success box's first line.
  eqhost::clear_written(eqhost::kUnitRpt);
  fcc::Box w = fcc::Box::warning();
  w.lead(false);
  ASSERT_TRUE(w.write(eqhost::kUnitRpt));
  EXPECT_EQ(lines(eqhost::kUnitRpt).front(), "     +------------------- WARNING ----------------------+");
  eqhost::clear_written(eqhost::kUnitRpt);
  ASSERT_TRUE(fcc::Box::information().write(eqhost::kUnitRpt));
  EXPECT_EQ(lines(eqhost::kUnitRpt)[1], "     +------------------ INFORMATION -------------------+");
}

TEST_F(Boxes, DispatcherFrameFromColumnSixteen) {
  // An indent of 15 puts the frame's first character in column 16.
  fcc::Box b(fcc::kTitleError53, fcc::kClosing53, 15);
  b.text("  Model type X is not known.");
  ASSERT_TRUE(b.write(eqhost::kUnitStd));
  const auto got = lines(eqhost::kUnitStd);
  // Lead, title, empty, text, empty, closing; stopping here on a mismatch keeps the indexes below
  // in range.
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[1], std::string(15, ' ') + "+---------------------- ERROR ----------------------+");
  EXPECT_EQ(got[3], std::string(15, ' ') + "  Model type X is not known.");
  EXPECT_EQ(got[5], std::string(15, ' ') + "+---------------------------------------------------+");
}

TEST_F(Boxes, UnitThatCannotTakeTheBox) {
  fcc::Box b = fcc::Box::error();
  b.text("x");
  // The first unit gets the box; the second, not open, makes the write fail.
  EXPECT_FALSE(b.write2(eqhost::kUnitStd, 99));
  // All six lines are there, so the failure on unit 99 takes nothing back from the first unit.
  EXPECT_EQ(lines(eqhost::kUnitStd).size(), 6u);
  EXPECT_FALSE(fcc::write_line(99, "x"));
}

}  // namespace
