// The console dialogue: prompts on the console unit, scripted answers and a
// file of answers, defaults, exhausted input, pauses and screen clears (at a
// terminal too), and the report page and workspace routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"
#include "tests/support/terminal.h"

namespace {

using fcctest::Text;

std::string ask(const std::string& prompt, const std::string& dflt) {
  Text<40> answer("stale");
  EQS_CHARANS(answer.c, 40, prompt.data(), dflt.data(), static_cast<eqs_len>(prompt.size()),
              static_cast<eqs_len>(dflt.size()));
  return std::string(answer.c, 40);
}

std::string pad40(const std::string& s) { return s + std::string(40 - s.size(), ' '); }

class Console : public fcctest::HostTest {};

TEST_F(Console, ScriptedDialogueThenQuit) {
  eqhost::script_answers({"/models/riser", "", "  r", "quit"});
  struct Case {
    std::string prompt, dflt, answer;
  };
  const Case cases[] = {
      {"Enter the .CFG filename", " ", "/models/riser"},
      // An empty answer gives the default.
      {"Continue, Respecify or Quit (C,R,Q)", "R", "R"},
      // Answers come back as typed: neither trimmed in front nor upper-cased.
      {"Initialize this model from another model?", "N", "  r"},
      {"Enter the .CFG filename", " ", "quit"},
      // No input left: "QUIT", so that every dialogue ends.
      {"Continue, Respecify or Quit? (C,R,Q)    ", "R", "QUIT"},
      {"Enter the .CFG filename", " ", "QUIT"},
  };
  for (const auto& c : cases) EXPECT_EQ(ask(c.prompt, c.dflt), pad40(c.answer)) << c.prompt;
  // Each prompt as given (trailing blanks aside), then the answer taken: a
  // scripted answer was typed nowhere, so the transcript shows it.
  const std::vector<std::string> expected = {
      "Enter the .CFG filename",
      "  > /models/riser",
      "Continue, Respecify or Quit (C,R,Q)",
      "  > R (the default)",
      "Initialize this model from another model?",
      "  >   r",
      "Enter the .CFG filename",
      "  > quit",
      "Continue, Respecify or Quit? (C,R,Q)",
      "  > QUIT (no answers left)",
      "Enter the .CFG filename",
      "  > QUIT (no answers left)",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), expected);
}

TEST_F(Console, ABlankAnswerShowsTheDefaultItTakes) {
  struct Case {
    std::string dflt, shown;
  };
  const Case cases[] = {
      {"Y", "  > Y (the default)"},
      // Blanks around the default are not shown; the answer keeps them.
      {"  R  ", "  > R (the default)"},
      {" ", "  > (blank)"},
  };
  for (const auto& c : cases) {
    eqhost::script_answers({"   "});
    const std::size_t before = lines(eqhost::kUnitStd).size();
    EXPECT_EQ(ask("Initialize this model from another model?", c.dflt), pad40(c.dflt));
    const auto shown = lines(eqhost::kUnitStd);
    ASSERT_EQ(shown.size(), before + 2) << c.dflt;
    EXPECT_EQ(shown[before], "Initialize this model from another model?");
    EXPECT_EQ(shown[before + 1], c.shown) << "default '" << c.dflt << "'";
  }
}

TEST_F(Console, AnswerLongerThanTheFieldIsAskedAgain) {
  eqhost::script_answers({std::string(41, 'p'), std::string(40, 'q')});
  EXPECT_EQ(ask("Enter the .CFG filename", " "), std::string(40, 'q'));
  const auto shown = lines(eqhost::kUnitStd);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[1], "  > " + std::string(41, 'p'));
  EXPECT_EQ(shown[2], "  The answer is longer than 40 characters; please answer again.");
  EXPECT_EQ(shown[4], "  > " + std::string(40, 'q'));
  // Trailing blanks of an answer do not count.
  eqhost::script_answers({std::string(40, 'r') + "   "});
  EXPECT_EQ(ask("Enter the .CFG filename", " "), std::string(40, 'r'));
}

TEST_F(Console, ResultMayShareStorageWithTheDefault) {
  Text<40> entry("/models/last");
  eqhost::script_answers({""});
  EQS_CHARANS(entry.c, 40, "Initialization model name", entry.c, 25, 40);
  EXPECT_EQ(entry.str(), "/models/last");
}

TEST_F(Console, AnswersFromAFile) {
  write_file("answers.txt", "first\r\n\nthird");
  ASSERT_TRUE(eqhost::answers_from_file((dir() / "answers.txt").string()));
  EXPECT_EQ(ask("a", "D"), pad40("first"));
  EXPECT_EQ(ask("b", "D"), pad40("D"));
  EXPECT_EQ(ask("c", "D"), pad40("third"));
  EXPECT_EQ(ask("d", "D"), pad40("QUIT"));
  EXPECT_FALSE(eqhost::answers_from_file((dir() / "missing.txt").string()));
  EXPECT_FALSE(eqhost::answers_from_file(dir().string()));
}

TEST_F(Console, PauseTakesOneLineAndNeverWaits) {
  eqhost::script_answers({"", "next"});
  EQS_PAUSE();
  EXPECT_EQ(eqhost::pause_count(), 1);
  EXPECT_EQ(ask("q", "D"), pad40("next"));
  // Nothing left to read: returns at once.
  EQS_PAUSE();
  EQS_PAUSE();
  EXPECT_EQ(eqhost::pause_count(), 3);
  EQS_CLRSCRN();
  EXPECT_EQ(eqhost::clear_count(), 1);
  // A console that is not a terminal gets no control characters.
  EXPECT_EQ(std_text(), "q\n  > next\n");
}

// A clear at a terminal starts a fresh screen below the dialogue: what was
// written stays, scrolled up into the terminal's history, whether it filled
// part of a screen or more than one. Before, the screen was erased (ESC [ 2
// J), and what it showed of the dialogue was gone.
TEST_F(Console, AClearAtATerminalKeepsTheDialogueAboveAFreshScreen) {
  constexpr int kRows = 8;
  for (int before : {2, 5 * kRows}) {
    SCOPED_TRACE(before);
    fcctest::PseudoTerminal tty(kRows);
    ASSERT_TRUE(tty.ok()) << tty.why();
    const fcctest::ConsoleOnTerminal on(tty);
    std::vector<std::string> dialogue;
    for (int k = 1; k <= before; ++k) {
      dialogue.push_back("line " + std::to_string(k));
      eqhost::put_line(eqhost::kUnitStd, dialogue.back());
    }
    eqhost::script_answers({"NOPE"});
    EXPECT_EQ(ask("Enter the .CFG filename", " "), pad40("NOPE"));
    dialogue.insert(dialogue.end(), {"Enter the .CFG filename", "  > NOPE"});
    EQS_CLRSCRN();
    eqhost::put_line(eqhost::kUnitStd, "the next screen");
    fcctest::Screen screen(kRows);
    screen.feed(tty.drain());
    EXPECT_EQ(screen.erasures, 0);
    EXPECT_EQ(screen.unknown, 0);
    // The dialogue whole, in order, then the next screen's line at the top
    // of a screen of its own.
    dialogue.push_back("the next screen");
    EXPECT_EQ(screen.text_lines(), dialogue);
    std::vector<std::string> fresh(kRows);
    fresh[0] = "the next screen";
    EXPECT_EQ(screen.screen(), fresh);
  }
  EXPECT_EQ(eqhost::clear_count(), 2);
}

TEST_F(Console, PageStartsANewPage) {
  eqs_int unit = eqhost::kUnitRpt;
  EQS_PAGE(&unit);
  EXPECT_EQ(rpt_text(), "\f\n");
  unit = 55;  // not open: nothing happens
  EQS_PAGE(&unit);
}

TEST_F(Console, InitZeroFillsTheRealWorkspace) {
  std::vector<double> rw(6, 7.0);
  const eqs_int lw = 5, liw = 3, lcw = 2;
  EQS_INIT(&lw, &liw, &lcw, rw.data());
  EXPECT_EQ(rw, (std::vector<double>{0, 0, 0, 0, 0, 7}));
}

}  // namespace
