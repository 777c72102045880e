/*
 * Checks how the text of a plant file becomes a PlantText of blocks, connections, fixed and
 * guessed values, ranges and run settings. Each test passes text from memory to read_plant_text
 * together with a Faults object that holds the file's name and collects the messages. The tests of
 * good files first require that no fault was raised and then look at the fields. The others look
 * at the messages and at the complete flag, which says whether the result may be used. The line
 * number kept with a statement is checked too, since messages point the user to it.
 */
#include <gtest/gtest.h>

#include "host/runner/faults.h"
#include "host/runner/plantfile.h"

namespace {

using eqhost::runner::CallForm;
using eqhost::runner::Faults;
using eqhost::runner::read_plant_text;
using eqhost::runner::PlantText;
using eqhost::runner::UnitSetChoice;

// The text mixes the spellings a user may write: either comment mark, # or !, keywords in any
// case, tabs or runs of spaces between words, a blank line and one line ending in CR LF. A change
// to how lines are split into words should show up here first.
TEST(PlantFile, ReadsEveryStatement) {
  const char* text =
      "# a plant\n"
      "Directory  models      ! the models\n"
      "UNITS metric\n"
      "block CSRC  eqs_csrc\n"
      "block\tRISER1\n"
      "\n"
      "connect CSRC.Solid_Mass RISER1.CAT_IN\n"
      "fix CSRC.INLET_CAT_MASS 1.5e3\n"
      "fix CSRC.SOLID_TEMP -40\n"
      "guess RISER1.T_OUT +800\r\n"
      "range CSRC.Valve 0 100  # a share its label does not say\n"
      "tolerance 1e-10\n"
      "iterations 20\n"
      "damping 0.5\n"
      "report out.rpt\n";
  Faults faults("x.plant");
  const PlantText p = read_plant_text(text, faults);
  // The message streamed after the assertion is evaluated only when it fails, so listing()[0] is
  // read only when there is at least one fault. On failure the test ends here, before fields of a
  // half-read file are compared.
  ASSERT_TRUE(faults.empty()) << faults.listing()[0];
  EXPECT_EQ(p.directory, "models");
  EXPECT_EQ(p.units, UnitSetChoice::Metric);
  ASSERT_EQ(p.blocks.size(), 2u);
  EXPECT_EQ(p.blocks[0].name, "CSRC");
  // The type was written as eqs_csrc, so the reader turns routine names into upper case. The
  // directory above keeps its case and loses the trailing comment with the blanks before it.
  EXPECT_EQ(p.blocks[0].type, "EQS_CSRC");
  EXPECT_EQ(p.blocks[0].line, 4);
  EXPECT_EQ(p.blocks[1].name, "RISER1");
  // A block may leave out its type; the reader leaves the field empty and raises no fault.
  EXPECT_EQ(p.blocks[1].type, "");
  ASSERT_EQ(p.connects.size(), 1u);
  EXPECT_EQ(p.connects[0].a.text(), "CSRC.SOLID_MASS");  // variable names compare in upper case
  EXPECT_EQ(p.connects[0].b.text(), "RISER1.CAT_IN");
  EXPECT_EQ(p.connects[0].line, 7);
  ASSERT_EQ(p.fixes.size(), 2u);
  EXPECT_EQ(p.fixes[0].value, 1500.0);
  EXPECT_EQ(p.fixes[1].value, -40.0);
  ASSERT_EQ(p.guesses.size(), 1u);
  // This value carries a plus sign and its line ends in CR LF; neither may spoil the number.
  EXPECT_EQ(p.guesses[0].value, 800.0);
  EXPECT_EQ(p.guesses[0].line, 10);
  ASSERT_EQ(p.ranges.size(), 1u);
  EXPECT_EQ(p.ranges[0].ref.text(), "CSRC.VALVE");
  EXPECT_EQ(p.ranges[0].lo, 0.0);
  EXPECT_EQ(p.ranges[0].hi, 100.0);
  EXPECT_EQ(p.ranges[0].line, 11);
  // EXPECT_EQ compares doubles exactly, so the reader must round the decimal text to the same
  // double the compiler gives for the literal.
  EXPECT_EQ(p.tolerance, 1e-10);
  EXPECT_EQ(p.iterations, 20);
  EXPECT_EQ(p.damping, 0.5);
  EXPECT_EQ(p.report, "out.rpt");
  EXPECT_FALSE(p.report_stdout);
}

// Direct blocks with their calling forms, freed variables and the host
// settings of the run.
TEST(PlantFile, ReadsDirectBlocksFreesAndSettings) {
  const char* text =
      "block TL1 EQS_RRDP2 direct\n"
      "block SV1 eqs_rrsv direct FULL\n"
      "block OC1 EQS_RONCOR Direct short\n"
      "block MT1 EQX_MAT direct twelve\n"
      "block CS1 EQS_CSRC\n"
      "free TL1.Pipe_Diam\n"
      "setting ddx 1e-7\n"
      "setting DOFF 0\n"
      "setting MAXGROUP 100\n"
      "setting ITER 1\n"
      "setting DEQS 2\n";
  Faults faults("x.plant");
  const PlantText p = read_plant_text(text, faults);
  ASSERT_TRUE(faults.empty()) << faults.listing()[0];
  ASSERT_EQ(p.blocks.size(), 5u);
  // The forms follow the order of the blocks. TL1 says direct with no form word and gets Full,
  // just as SV1 does by naming it; CS1 has no direct at all and stays with Dispatcher.
  const CallForm forms[] = {CallForm::Full, CallForm::Full, CallForm::Short, CallForm::Twelve, CallForm::Dispatcher};
  const char* types[] = {"EQS_RRDP2", "EQS_RRSV", "EQS_RONCOR", "EQX_MAT", "EQS_CSRC"};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(p.blocks[k].form, forms[k]) << k;
    EXPECT_EQ(p.blocks[k].type, types[k]) << k;
  }
  ASSERT_EQ(p.frees.size(), 1u);
  EXPECT_EQ(p.frees[0].ref.text(), "TL1.PIPE_DIAM");
  EXPECT_EQ(p.frees[0].line, 6);
  ASSERT_EQ(p.settings.size(), 5u);
  // Settings keep the order of the file, their names come back in upper case (ddx as DDX), and
  // whole-number settings are held as doubles too. A DOFF of 0 is accepted, while a DDX of 0 is
  // refused in the table of faulty statements.
  const std::pair<const char*, double> want[] = {{"DDX", 1e-7}, {"DOFF", 0.0}, {"MAXGROUP", 100.0}, {"ITER", 1.0},
                                                 {"DEQS", 2.0}};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(p.settings[k].name, want[k].first);
    EXPECT_EQ(p.settings[k].value, want[k].second);
  }
}

TEST(PlantFile, DefaultsAndStandardOutput) {
  Faults faults("x.plant");
  // A block has to be declared even here, because a file without one is a fault in itself.
  const PlantText p = read_plant_text("block B\nreport STDOUT\n", faults);
  ASSERT_TRUE(faults.empty()) << faults.listing()[0];
  EXPECT_EQ(p.directory, "");
  // Default is a value of its own, so later code can tell a file that names no unit set from one
  // that asks for metric.
  EXPECT_EQ(p.units, UnitSetChoice::Default);
  EXPECT_EQ(p.tolerance, 1e-8);
  EXPECT_EQ(p.iterations, 50);
  EXPECT_EQ(p.damping, 1.0);
  EXPECT_TRUE(p.report_stdout);
}

// Each faulty line gives one message naming the file and the line.
TEST(PlantFile, RefusesFaultyStatements) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"block B\nfix B.X 1.0x\n", "p:2: \"1.0x\" is not a number (fixed value)"},
      {"block B\nguess B.X nan\n", "p:2: \"nan\" is not a number (initial value)"},
      {"block B\nfix B.X 1e999\n", "p:2: \"1e999\" is not a number (fixed value)"},
      {"block B\nfix BX 1\n", "p:2: \"BX\" is not a variable of the form <block>.<VARIABLE>"},
      {"block B\nfix B.X.Y 1\n", "p:2: \"B.X.Y\" is not a variable of the form <block>.<VARIABLE>"},
      {"block B\nconnect B.X\n", "p:2: expected \"connect <block>.<VARIABLE> <block>.<VARIABLE>\""},
      {"block B\nfix B.X\n", "p:2: expected \"fix <block>.<VARIABLE> <value>\""},
      {"block B EQS_CSRC extra\n",
       "p:1: expected \"block <name> [<type>]\" or \"block <name> <routine> direct [full|short|twelve]\""},
      {"block B EQS_RRDP2 direct full more\n",
       "p:1: expected \"block <name> [<type>]\" or \"block <name> <routine> direct [full|short|twelve]\""},
      {"block B EQS_RRDP2 direct long\n", "p:1: unknown calling form \"long\" (full, short or twelve)"},
      {"block B EQS-RRDP2 direct\n",
       "p:1: \"EQS-RRDP2\" is not a routine name (letters, digits and underscores, at most 31)"},
      {"block B\nfree B\n", "p:2: \"B\" is not a variable of the form <block>.<VARIABLE>"},
      {"block B\nfree B.X B.Y\n", "p:2: expected \"free <block>.<VARIABLE>\""},
      {"block B\nsetting DDX\n", "p:2: expected \"setting <name> <value>\""},
      {"block B\nsetting STEP 1\n", "p:2: unknown setting \"STEP\" (DDX, DOFF, MAXGROUP, ITER or DEQS)"},
      {"block B\nsetting MAXGROUP 0\n", "p:2: \"0\" is not a whole number from 1 to 100 (setting MAXGROUP)"},
      {"block B\nsetting MAXGROUP 101\n", "p:2: \"101\" is not a whole number from 1 to 100 (setting MAXGROUP)"},
      {"block B\nsetting maxgroup 2.5\n", "p:2: \"2.5\" is not a whole number from 1 to 100 (setting MAXGROUP)"},
      {"block B\nsetting DDX 0\n", "p:2: \"0\" is not a positive number (setting DDX)"},
      {"block B\nsetting DOFF -1e-3\n", "p:2: \"-1e-3\" is not a number of at least 0 (setting DOFF)"},
      {"block B\nsetting ITER -1\n", "p:2: \"-1\" is not a whole number of at least 0 (setting ITER)"},
      {"block B\nsetting DEQS two\n", "p:2: \"two\" is not a whole number of at least 0 (setting DEQS)"},
      {"block B\nsetting ITER 1\nsetting Iter 2\n", "p:3: SETTING ITER is already given on line 2"},
      {"block ../B\n", "p:1: block name \"../B\" is not a plain name of at most 32 characters"},
      {"block ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\n",
       "p:1: block name \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456\" is not a plain name of at most 32 characters"},
      {"block REGENER1\nblock REGENER12\n",
       "p:2: block \"REGENER12\" is not distinct in its first 8 characters from the block of line 1"},
      {"block B\nunits imperial\n", "p:2: unknown unit set \"imperial\" (english or metric)"},
      {"block B\ntolerance 0\n", "p:2: the tolerance must be positive"},
      {"block B\ntolerance 1e-6\ntolerance 1e-7\n", "p:3: TOLERANCE is already given on line 2"},
      {"block B\niterations 0\n", "p:2: \"0\" is not an iteration limit from 1 to 100000"},
      {"block B\niterations 2.5\n", "p:2: \"2.5\" is not an iteration limit from 1 to 100000"},
      {"block B\ndamping 0\n", "p:2: the damping must lie in (0, 1]"},
      {"block B\ndamping 1.5\n", "p:2: the damping must lie in (0, 1]"},
      {"block B\nrange B.X 0\n", "p:2: expected \"range <block>.<VARIABLE> <low> <high>\""},
      {"block B\nrange B.X 1 1\n", "p:2: the range's low end \"1\" is not below its high end \"1\""},
      {"block B\nrange B.X 0 full\n", "p:2: \"full\" is not a number (high end of a range)"},
      {"block B\nreport ../b.rpt\n", "p:2: report file \"../b.rpt\" is not a plain file name"},
      {"block B\nsolve now\n", "p:2: unknown statement \"solve\""},
      // A word that is none of those a statement takes: the nearest that are.
      {"block B\nfixx B.X 1\n", "p:2: unknown statement \"fixx\"; did you mean \"fix\"?"},
      {"block B\nIteratons 5\n", "p:2: unknown statement \"Iteratons\"; did you mean \"iterations\"?"},
      {"block B\nunits metirc\n", "p:2: unknown unit set \"metirc\" (english or metric); did you mean \"metric\"?"},
      {"block B\nsetting MAXGRUOP 2\n",
       "p:2: unknown setting \"MAXGRUOP\" (DDX, DOFF, MAXGROUP, ITER or DEQS); did you mean \"MAXGROUP\"?"},
      {"block B EQS_RRDP2 direct shrot\n",
       "p:1: unknown calling form \"shrot\" (full, short or twelve); did you mean \"short\"?"},
      {"block B EQS_RRDP2 drect\n",
       "p:1: expected \"block <name> [<type>]\" or \"block <name> <routine> direct [full|short|twelve]\"; did you "
       "mean \"direct\"?"},
      {"block B\nfix B.X 800 t/h more\n", "p:2: expected \"fix <block>.<VARIABLE> <value>\""},
      {"block B\nfix B.X t/h 800\n", "p:2: expected \"fix <block>.<VARIABLE> <value>\""},
      {"# nothing\n", "p: no block is declared"},
      // Names compare in upper case: two blocks of one name in other cases are one name.
      {"block CSRC\nblock csrc\n",
       "p:2: block \"csrc\" is not distinct in its first 8 characters from the block of line 1"},
      // Bytes outside printable text are echoed as the model files write them.
      {"block B\nfix B.X \x01\xff\n", "p:2: \"\\x01\\xFF\" is not a number (fixed value)"},
      {"block B\nsolve\x1b[2J\n", "p:2: unknown statement \"solve\\x1B[2J\""},
      {"block B\nfix B.X \"1\"\n", "p:2: \"\\\"1\\\"\" is not a number (fixed value)"},
      // A file cut short: a lost fix falls back to a stored value, "700" cut to "7" is a number.
      {"block B\nfix B.X 7",
       "p:2: the last line has no end of line: the file looks cut (a plant file ends with a newline)"},
      {"block B\n# a comment cut",
       "p:2: the last line has no end of line: the file looks cut (a plant file ends with a newline)"},
      {"", "p: the plant file is empty"},
  };
  for (const Case& c : cases) {
    // A fresh collector for each case keeps one case's messages out of the next; its name p is the
    // prefix of each expected message.
    Faults faults("p");
    EXPECT_FALSE(read_plant_text(c.text, faults).complete) << c.text;
    const std::vector<std::string> errors = faults.listing();
    // Exactly one message is wanted, so a fault must not trigger a second one. The refused name
    // ../B, for example, is the only declaration in its text, yet no complaint about a missing
    // block follows. A wrong count ends the whole test, leaving later cases unrun, and keeps the
    // index below within bounds.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0], c.message);
  }
}

// A value with a unit word after it: the statement is kept aside, the file
// not complete, for the refusal to name the variable's unit once the
// blocks are loaded (assembly); no fault of its own yet.
TEST(PlantFile, AUnitAfterAValueIsKeptForItsRefusal) {
  Faults faults("p");
  const PlantText p =
      read_plant_text("block B\nfix B.X 800 t/h\nguess B.Y 1 C\nrange B.Z 0 100 pct\nfix B.W 2\n", faults);
  EXPECT_TRUE(faults.empty()) << faults.listing()[0];
  // An empty fault list does not mean the file can be used: here complete is false with no message
  // raised, so a caller has to look at both.
  EXPECT_FALSE(p.complete);
  ASSERT_EQ(p.unit_words.size(), 3u);
  // Unit words keep the case they were written in, unlike variable names.
  const char* words[] = {"t/h", "C", "pct"};
  const char* vars[] = {"X", "Y", "Z"};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(p.unit_words[k].word, words[k]);
    EXPECT_EQ(p.unit_words[k].ref.var, vars[k]);
    EXPECT_EQ(p.unit_words[k].line, static_cast<int>(k) + 2);
  }
  // Only the last statement, fix B.W 2, has no unit word, so it is the one fix left. Reading went
  // on past the lines that were set aside.
  EXPECT_EQ(p.fixes.size(), 1u) << "the statement of a unit is not taken";
  EXPECT_TRUE(p.guesses.empty());
  EXPECT_TRUE(p.ranges.empty());
}

// A file whose lines end in CR LF ends with a newline as well; the last
// statement is read like any other.
TEST(PlantFile, LinesEndInANewline) {
  Faults faults("p");
  const PlantText p = read_plant_text("block B\r\nfix B.X 700\r\n", faults);
  ASSERT_TRUE(faults.empty()) << faults.listing()[0];
  ASSERT_EQ(p.fixes.size(), 1u);
  EXPECT_EQ(p.fixes[0].value, 700.0);
  // Zero means that no units statement was given; it cannot be mistaken for a real line, since
  // those start at 1.
  EXPECT_EQ(p.units_line, 0);
}

// Reading carries on after a faulty statement, so a user sees all the mistakes in one run. The
// messages come in the order of the lines.
TEST(PlantFile, ReportsEveryFaultOfAFile) {
  Faults faults("p");
  EXPECT_FALSE(read_plant_text("block B\nfix B.X one\nguess B.Y two\nbogus\n", faults).complete);
  const std::vector<std::string> errors = faults.listing();
  ASSERT_EQ(errors.size(), 3u);
  // Four characters cover the file name p, the one-digit line number and both colons, so the
  // wording of the messages can change without touching this test.
  EXPECT_EQ(errors[0].substr(0, 4), "p:2:");
  EXPECT_EQ(errors[1].substr(0, 4), "p:3:");
  EXPECT_EQ(errors[2].substr(0, 4), "p:4:");
}

}  // namespace
