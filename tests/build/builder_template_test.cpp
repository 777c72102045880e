// Pieces of the builder template that the catalyst source's configuration
// cannot reach: titles longer than a configuration line holds, labels whose
// unit text does not fit, the dialogue of families whose banner, boxes,
// message unit and screen clearing differ from the catalyst source's,
// answers that a question does not take, and another model's values read
// into the units of the model being built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/builder.h"
#include "host/settings/hoststate.h"
#include "host/units/units.h"
#include "reactor/stripper/rxsz.h"
#include "tests/build/build_fixture.h"
#include "tests/support/host_fixture.h"
#include "tests/support/stream_seed.h"

namespace {

namespace build = fcc::build;

class Template : public fcctest::HostTest {};

TEST_F(Template, TitleBox) {
  struct Case {
    std::string title;
    std::string line3;
  };
  const std::string x78(78, 'x');
  const Case cases[] = {
      // Cut at column 78 from column 3: more than 74 characters.
      {x78, " *" + std::string(76, 'x') + "* "},
      {"  " + std::string(74, 'y'), " *" + std::string(74, 'y') + "  * "},
      // Nothing but the two asterisks.
      {"", " *" + std::string(76, ' ') + "* "},
      // Centred on the length with the leading blanks, written without them.
      {"AB", " *" + std::string(36, ' ') + "AB" + std::string(38, ' ') + "* "},
      {"   AB", " *" + std::string(34, ' ') + "AB" + std::string(40, ' ') + "* "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    char box[5 * 80];
    std::fill(box, box + sizeof box, '#');
    build::frame_title_box(box);
    const fcctest::Text<80> title(c.title);
    build::centre_title(box, fcc::FText(title.c, 80));
    const std::string stars = " " + std::string(78, '*') + " ";
    const std::string side = " *" + std::string(76, ' ') + "* ";
    EXPECT_EQ(std::string(box, 80), stars);
    EXPECT_EQ(std::string(box + 80, 80), side);
    EXPECT_EQ(std::string(box + 160, 80), c.line3);
    EXPECT_EQ(std::string(box + 240, 80), side);
    EXPECT_EQ(std::string(box + 320, 80), stars);
  }
}

TEST_F(Template, LabelsAndNames) {
  struct Case {
    std::string name, unit, label, vname;
  };
  const Case cases[] = {
      // The unit keeps what is left of 30 characters.
      {"Sum_Inlet_Coke_Comp", "ABCDEFGHIJKLMNOP", "Sum_Inlet_Coke_Comp ABCDEFGHIJ", "SUM_INLET_COKE_COMP"},
      {"Solid_Temp", "deg F", "Solid_Temp deg F", "SOLID_TEMP"},
      // Inner blanks of a name become underscores; the label keeps them.
      {"Riser outlet temp", "F", "Riser outlet temp F", "RISER_OUTLET_TEMP"},
  };
  char labels[30 * 3], names[65 * 3], flags[7][3];
  double lo[3], up[3], b3[3];
  eqs_int i1[3], i2[3];
  build::Arrays a;
  a.labels = labels;
  a.names = names;
  a.lo = lo;
  a.up = up;
  a.b3 = b3;
  a.idx1 = i1;
  a.idx2 = i2;
  for (int k = 0; k < 7; ++k) a.flags[k] = flags[k];
  build::preset_variables(a, 3);
  for (int j = 1; j <= 3; ++j) {
    const Case& c = cases[j - 1];
    const fcctest::Text<16> unit(c.unit);
    build::set_variable(a, j, c.name, fcc::FText(unit.c, 16), 'N', 200 + j);
    EXPECT_EQ(fcc::rtrim(std::string_view(labels + 30 * (j - 1), 30)), c.label);
    EXPECT_EQ(fcc::rtrim(std::string_view(names + 65 * (j - 1), 65)), c.vname);
    EXPECT_EQ(flags[1][j - 1], 'N');
    EXPECT_EQ(static_cast<unsigned char>(flags[5][j - 1]), 200 + j);
  }
}

// A vapour stream's unit texts in the English and the metric unit sets: the
// temperature with "deg " before it, each blank-filled to 16 characters.
TEST_F(Template, VaporStreamUnits) {
  struct Case {
    std::string set;
    std::vector<std::string> units;
  };
  const Case cases[] = {{"ENGLISH", {"LBMOL/H", "deg F", "PSIA", "BTU/LBMOL", "FT3/LBMOL"}},
                        {"METRIC", {"KMOL/H", "deg C", "KPA", "KCAL/KMOL", "M3/KMOL"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    new_process();  // a set a process
    ASSERT_TRUE(eqhost::set_char("UNITSET", c.set));
    char units[5][build::kUnitLen];
    fcc::i64 nerr = 0;
    build::vapor_units(units, nerr);
    EXPECT_EQ(nerr, 0);
    for (int f = 0; f < 5; ++f) EXPECT_EQ(std::string(units[f], build::kUnitLen), c.units[f] + std::string(16 - c.units[f].size(), ' '));
  }
}

// The catalyst source's words, and two families that name their own.
const build::Family kCsrc{"csrc", "CSRC"};
const build::Family kCyclone{.upper = "Cyclone",
                             .banner_col = 19,
                             .banner = "=====  EQS Cyclone Model Generation  =====",
                             .success_indent = 4,
                             .message_unit = "ERR",
                             .clear_before_build_failure = false};
const build::Family kTransferLine{
    .upper = "RRDP", .banner = "=====  RRDPMAK ROUTINE  =====", .clear_before_read_failure = true};

std::string box(const std::string& title, const std::vector<std::string>& text) {
  std::string s = "\n     " + title + "\n\n";
  for (const std::string& t : text) s += "     " + t + "\n";
  return s + "\n     +--------------------------------------------------+\n";
}

TEST_F(Template, BannerAndBoxesOfEachFamily) {
  const std::string error = "+---------------------- ERROR ---------------------+";
  const std::string success = "+-------------------- SUCCESS ---------------------+";
  const std::string quit = "\n Type QUIT at any time to exit.\n\n\n";
  struct Case {
    const build::Family* f;
    std::string banner, not_generated, generated;
  } cases[] = {
      {&kCsrc, std::string(15, ' ') + "=====  EQS csrc Model Generation  =====\n" + quit,
       "  CSRC model \"CY1\" NOT generated. ", "  CSRC model \"CY1\" successfully generated. "},
      {&kCyclone, std::string(18, ' ') + "=====  EQS Cyclone Model Generation  =====\n" + quit,
       "  Cyclone model \"CY1\" NOT generated. ", "    Cyclone model \"CY1\" successfully generated. "},
      {&kTransferLine, std::string(15, ' ') + "=====  RRDPMAK ROUTINE  =====\n" + quit,
       "  RRDP model \"CY1\" NOT generated. ", "  RRDP model \"CY1\" successfully generated. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    clear_units();
    build::banner(eqhost::kUnitStd, *c.f);
    EXPECT_EQ(std_text(), c.banner);
    clear_units();
    build::not_generated_box(*c.f, "CY1").write(eqhost::kUnitStd);
    EXPECT_EQ(std_text(), box(error, {c.not_generated, "  Processing halted due to errors or user request."}));
    clear_units();
    build::success_box(*c.f, "CY1").write(eqhost::kUnitStd);
    EXPECT_EQ(std_text(), box(success, {c.generated}));
  }
}

// The model directory is the working directory, as in the console builds.
class TemplateFiles : public fcctest::BuildTest {};

TEST_F(TemplateFiles, MessageFileOnTheFamilysUnit) {
  struct Case {
    const build::Family* f;
    const char* model;
    eqhost::i64 unit;
  } cases[] = {{&kCsrc, "CS1", eqhost::kUnitOut}, {&kCyclone, "CY1", eqhost::kUnitErr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    write_file(std::string(c.model) + ".ERR", "an earlier build's messages\n");
    build::Target t;
    t.name.assign(c.model);
    const eqhost::i64 u = build::open_message_file(*c.f, t);
    EXPECT_EQ(u, c.unit);
    build::success_box(*c.f, c.model).write(u);
    ASSERT_TRUE(eqhost::close_unit(u));
    const std::string file = fcctest::read_file(dir() / (std::string(c.model) + ".ERR"));
    EXPECT_EQ(file.find("earlier"), std::string::npos) << "the file is replaced";
    EXPECT_NE(file.find(" successfully generated. "), std::string::npos);
  }
  // The form without a family is the catalyst source's unit.
  build::Target t;
  t.name.assign("CS2");
  EXPECT_EQ(build::open_message_file(t), eqhost::kUnitOut);
}

TEST_F(Template, ScreenClearedBeforeTheFinalBoxAsTheFamilyDoes) {
  struct Case {
    const build::Family* f;
    bool read_failure;  // else the end of a build
    eqhost::i64 nerr;
    int clears;
  } cases[] = {
      {&kCsrc, true, 1, 0},          {&kCsrc, false, 1, 1},      {&kCsrc, false, 0, 1},
      {&kCyclone, true, 1, 0},       {&kCyclone, false, 1, 0},   {&kCyclone, false, 0, 1},
      {&kTransferLine, true, 1, 1},  {&kTransferLine, false, 1, 1},
  };
  build::Target t;
  t.name.assign("M1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.f->upper) + (c.read_failure ? " read" : " end") + " nerr " + std::to_string(c.nerr));
    const int clears = eqhost::clear_count(), pauses = eqhost::pause_count();
    clear_units();
    if (c.read_failure)
      build::read_failed(*c.f, t, eqhost::kUnitStd, eqhost::kUnitOut);
    else
      build::finish(*c.f, t, eqhost::kUnitStd, eqhost::kUnitOut, c.nerr);
    EXPECT_EQ(eqhost::clear_count() - clears, c.clears);
    EXPECT_EQ(eqhost::pause_count() - pauses, 1);
    const std::string word = c.nerr != 0 ? " NOT generated. " : " successfully generated. ";
    for (eqhost::i64 u : {eqhost::kUnitStd, eqhost::kUnitOut}) EXPECT_NE(out(u).find(word), std::string::npos) << u;
  }
}

// An answer whose first letter the initialisation question does not take
// starts the copy as Y does (the families' dialogues say so), and a line
// says how it was taken; the letters it takes, in either case, say nothing
// more. In the outline and in the stripping zone's routine alike.
TEST_F(Template, AnAnswerTheInitialisationQuestionDoesNotTakeIsTakenAsY) {
  const std::string question = "Initialize this model from another model?";
  struct Case {
    const char* given;
    char taken;
    const char* line;  // after the answer's echo (nullptr: none)
  };
  const Case cases[] = {
      {"maybe", 'Y', "  Answer Y (yes), N (no) or Q (quit): \"maybe\" is taken as Y."},
      {"  y", 'Y', "  Answer Y (yes), N (no) or Q (quit): \"  y\" is taken as Y."},
      {"7", 'Y', "  Answer Y (yes), N (no) or Q (quit): \"7\" is taken as Y."},
      {"y", 'Y', nullptr},
      {"n", 'N', nullptr},
      {"Quit", 'Q', nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    clear_units();
    eqhost::script_answers({c.given});
    EXPECT_EQ(build::ask_initialise("Y"), c.taken);
    std::vector<std::string> want{question, std::string("  > ") + c.given};
    if (c.line != nullptr) want.push_back(c.line);
    EXPECT_EQ(lines(eqhost::kUnitStd), want);
  }

  clear_units();
  eqhost::script_answers({"maybe", "QUIT"});
  const eqs_int nvar = 29, ncat = 17, nc = 1, ns = 1, gopt[50] = {}, lw = 1000, lcw = 10000, liw = 1000;
  eqs_int mfctx = 0, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut, nerr = 0, iw[1000] = {};
  std::vector<double> buf(nvar, 1.0), rw(lw, 0.0);
  std::vector<char> cw(lcw, ' ');
  char answer = ' ';
  EQS_RXSZQINI(&nvar, buf.data(), &answer, &ncat, &nc, &ns, gopt, &lw, &lcw, &liw, rw.data(), cw.data(), iw, &mfctx,
               &u1, &u2, &nerr, 1, 1);
  EXPECT_EQ(nerr, 1) << "QUIT at the model name";
  const std::vector<std::string> shown = lines(eqhost::kUnitStd);
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], question);
  EXPECT_EQ(shown[1], "  > maybe");
  EXPECT_EQ(shown[2], "  Answer Y (yes), N (no) or Q (quit): \"maybe\" is taken as Y.");
  EXPECT_EQ(shown.back(), "  > QUIT");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Initialization model name"), shown.end());
}

}  // namespace

namespace {

TEST_F(Template, RepeatedVariableNamesInEitherWording) {
  // Names as the build arrays hold them, 65 characters each: A, B, A, B, A.
  const char* given[] = {"A", "B", "A", "B", "A"};
  std::string names;
  for (const char* n : given) names += std::string(fcctest::Text<build::kVarNameLen>(n).c, build::kVarNameLen);
  struct Case {
    build::RepeatedName box;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Every name a later one repeats, the next repeat named.
      {build::RepeatedName::EveryRepeat,
       {"  Variables    1 and    3 have the same name", "  \"A\"", "  Variables    2 and    4 have the same name",
        "  \"B\"", "  Variables    3 and    5 have the same name", "  \"A\""}},
      // The first repeat only.
      {build::RepeatedName::FirstRepeat, {"  Variable name \"A\" is given to", "  variables 1 and 3."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.box));
    clear_units();
    fcc::i64 nerr = 0;
    EXPECT_FALSE(build::check_unique_names(names.data(), 5, eqhost::kUnitStd, eqhost::kUnitOut, nerr, c.box));
    EXPECT_EQ(nerr, static_cast<fcc::i64>(c.lines.size() / 2));
    for (fcc::i64 unit : {eqhost::kUnitStd, eqhost::kUnitOut}) {
      std::vector<std::string> got;
      for (const std::string& l : lines(unit))
        if (l.find("ariable") != std::string::npos || l.find('"') != std::string::npos)
          got.push_back(l.substr(5));  // past the box's margin
      EXPECT_EQ(got, c.lines) << unit;
    }
  }
  // Four distinct names, one a prefix of another: no box, no error.
  clear_units();
  fcc::i64 nerr = 0;
  std::string distinct;
  for (const char* n : {"A", "AB", "B", "A_"}) distinct += std::string(fcctest::Text<build::kVarNameLen>(n).c, build::kVarNameLen);
  EXPECT_TRUE(build::check_unique_names(distinct.data(), 4, eqhost::kUnitStd, eqhost::kUnitOut, nerr,
                                        build::RepeatedName::FirstRepeat));
  EXPECT_EQ(nerr, 0);
  EXPECT_TRUE(lines(eqhost::kUnitStd).empty());
}

// Another model's values as read_other_variables reads them: converted from
// the unit each label names into the units of the model being built while
// its BuildUnits lives (the host's current unit of each class, mass flows
// in the build's MASS FLOW UNITS, or the host's current one for 0); as
// stored without one, and for a label that names no unit or fills its 30
// characters (its unit may be cut short).
TEST_F(Template, AnotherModelsValuesInTheUnitsOfTheBuild) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  fcctest::StreamSeed seed;
  seed.title = "Donor";
  seed.streams.push_back({1,
                          {{"CAT_MASS", 1000.0, "Cat_Mass LB/H"},
                           {"CAT_TEMP", 212.0, "Cat_Temp deg F"},
                           {"CAT_PRES", 14.5, "Cat_Pres PSIA"},
                           {"CAT_ENTH", 100.0, "Cat_Enth BTU/LB"},
                           {"FEED_MOLES", 10.0, "Feed_Moles LBMOL/H"},
                           {"COKE_C", 0.9, "Coke_C wf"},
                           {"DUTY", 7.0, "Feed_Vaporization_Duty1 MM BTU"},
                           {"PLAIN", 3.0, ""}}});
  std::string why;
  ASSERT_TRUE(fcctest::write_stream_seed(dir(), "DONOR", seed, &why)) << why;
  namespace units = eqhost::units;
  const double lb = 0.45359237;
  const double raw[8] = {1000.0, 212.0, 14.5, 100.0, 10.0, 0.9, 7.0, 3.0};
  const double kgh[8] = {1000.0 * lb, 100.0, 14.5 * 6.894757293168361, 100.0 / 1.8, 10.0 * lb, 0.9, 7.0, 3.0};
  double tph[8];
  std::copy(kgh, kgh + 8, tph);
  tph[0] = lb;
  auto read = [&](std::vector<double>& values) {
    build::OtherModel o;
    o.dir.assign(model_dir());
    o.name.assign("DONOR");
    const eqs_int ctx = 0;
    eqs_int nerr = 0;
    ASSERT_EQ(build::read_other_counts(o, &ctx, nerr), build::Step::Next);
    ASSERT_EQ(o.m, 8);
    std::vector<double> rw(100, 0.0);
    std::vector<eqs_int> iw(100, 0);
    std::vector<char> cw(142 * 8 + 1, ' ');
    ASSERT_EQ(build::read_other_variables(o, rw.data(), iw.data(), cw.data(), &ctx, nerr), build::Step::Next);
    ASSERT_EQ(nerr, 0);
    values.assign(rw.begin(), rw.begin() + 8);
  };
  struct Case {
    const char* what;
    int held;  // 0 none, 1 T/H, 2 the host's current mass-flow unit
    const double* want;
  };
  for (const Case& c : {Case{"no units declared", 0, raw}, Case{"T/H", 1, tph}, Case{"current", 2, kgh},
                        Case{"the declaration ended", 0, raw}}) {
    SCOPED_TRACE(c.what);
    std::vector<double> got;
    if (c.held == 0) {
      read(got);
    } else {
      const build::BuildUnits held(c.held == 1 ? units::find("T/H") : 0);
      read(got);
    }
    ASSERT_EQ(got.size(), 8u);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(got[k], c.want[k], 1e-12 * std::fabs(c.want[k])) << k;
  }
}

}  // namespace
