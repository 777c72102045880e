// The vector math model's configuration reader: defaults, every statement,
// the words the operation statements leave open, the counts and layout of
// several configurations, and every error with its exact box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"
#include "tests/support/vector_block.h"
#include "utility/vector/vector.h"

namespace {

using fcctest::VectConfig;

// Each test writes a configuration text, reads it into one record and checks three things: the
// returned error count, the fields in cfg.c with the counts beside them, and the text on the
// host's units. Cases in a table share the same cfg, so a later case sees only its own statements
// because the reader presets the record at the start of each reading.
class VectConfigTest : public fcctest::HostTest {
 protected:
  // The file name is fixed, so each call replaces the previous content. The reader gets the name
  // without its extension and returns the number of errors, 0 for an accepted file.
  eqs_int read(const std::string& content) {
    write_file("VEC1.CFG", content);
    return cfg.read("VEC1");
  }
  // Lives as long as one test, not one reading. That lets a test read twice into the same record,
  // or preset the counts before a reading.
  VectConfig cfg;
};

TEST_F(VectConfigTest, EmptyFileKeepsTheDefaults) {
  EXPECT_EQ(read(""), 0);
  // Character fields have a fixed width and are padded with blanks. A comparison through
  // std::string(field, n) therefore includes the padding, while VectConfig::text and the name
  // accessors give the value without it.
  const auto& c = cfg.c;
  EXPECT_EQ(VectConfig::text(c.title, 80), "");
  EXPECT_EQ(std::string(c.repopt, 8), "FULL    ");
  EXPECT_EQ(cfg.vecname(1), "Vector 1 Element");
  // Takes 17 raw characters where the name has 16, so the last one must be the blank that pads the
  // field.
  EXPECT_EQ(std::string(c.vecnames[0], 17), "Vector 1 Element ");
  EXPECT_EQ(cfg.vecname(2), "Vector 2 Element");
  // The loops run to the last slot of each table: 25 vectors, 25 scalars and 150 elements. A name
  // left unset must read as empty, not as leftover storage.
  for (int k = 3; k <= 25; ++k) EXPECT_EQ(cfg.vecname(k), "") << k;
  EXPECT_EQ(cfg.scalname(1), "Scalar");
  for (int k = 2; k <= 25; ++k) EXPECT_EQ(cfg.scalname(k), "") << k;
  for (int k = 1; k <= 150; ++k) EXPECT_EQ(cfg.elemname(k), "") << k;
  EXPECT_EQ(VectConfig::text(c.resname, 32), "Result Vector");
  EXPECT_EQ(VectConfig::text(c.finname, 32), "Final Vector");
  EXPECT_EQ(c.nvec, 2);
  EXPECT_EQ(c.nscal, 0);
  EXPECT_EQ(c.nelem, 0);
  EXPECT_EQ(c.ioper, 0);
  EXPECT_EQ(c.isoper, 0);
  EXPECT_EQ(c.incscal, 0);
  EXPECT_EQ(c.isumfin, 0);
  EXPECT_EQ(std::string(c.propcurve, 8), "        ");
  EXPECT_EQ(c.propreftemp, 1e35);
  EXPECT_EQ(c.proprefscale, 1.0);
  EXPECT_EQ(c.propoffset, 0);
  // Two vectors are preset but no elements, and every block's size is a multiple of the element
  // count, so the default model has no variables, equations or non-zeros.
  EXPECT_EQ(cfg.nvar, 0);
  EXPECT_EQ(cfg.neqn, 0);
  EXPECT_EQ(cfg.nnz, 0);
  EXPECT_EQ(std_text(), "");
}

TEST_F(VectConfigTest, EveryReadingStartsFromTheDefaults) {
  // Every field checked after the second reading is given a value here that differs from its
  // default, so a field the reader forgot to preset would show up.
  ASSERT_EQ(read("VECTOR NAMES = A, B, C\nOPERATION = SUMMATION\nNUMBER OF OPERATIONS = 4\nTITLE = first\n"
                 "PROPERTY CURVE = TBP\nPROPERTY OFFSET = 3\nSCALAR NAMES = P, Q\nINCLUDE SCALARS = YES\n"
                 "SCALAR OPERATION = SUMMATION\nREPORT FORMAT = NONE\n"),
            0);
  // Proves that the first file took effect. Without it the checks below could pass on a record
  // that had never left its defaults.
  ASSERT_EQ(cfg.c.nvec, 3);
  ASSERT_EQ(read(""), 0);
  EXPECT_EQ(cfg.c.nvec, 2);
  EXPECT_EQ(cfg.vecname(3), "");
  EXPECT_EQ(cfg.scalname(2), "");
  EXPECT_EQ(cfg.c.nelem, 0);
  EXPECT_EQ(cfg.c.ioper, 0);
  EXPECT_EQ(cfg.c.incscal, 0);
  EXPECT_EQ(cfg.c.propoffset, 0);
  EXPECT_EQ(std::string(cfg.c.propcurve, 8), "        ");
  EXPECT_EQ(std::string(cfg.c.repopt, 8), "FULL    ");
  EXPECT_EQ(VectConfig::text(cfg.c.title, 80), "");
}

TEST_F(VectConfigTest, Statements) {
  // Each text must be a complete, acceptable file, since the loop demands 0 errors. That is why
  // the NUMBER OF OPERATIONS cases also give an operation: two vectors are preset, and with
  // elements present they need one. INCLUDE SCALARS = yes likewise brings a scalar name, but can
  // leave out the scalar operation while there are no elements.
  struct Case {
    std::string text;
    std::function<void(const VectConfig&)> check;
  };
  const Case cases[] = {
      {"OPERATION = summation", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 1); }},
      {"OPERATION = DIFFERENCE", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 2); }},
      {"OPERATION = Prod", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 3); }},
      {"OPERATION =   RATIOS", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 4); }},
      // The first word decides, whatever the second and third are.
      {"OPER = PRODUCT", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 3); }},
      {"OPERATION OF THE VECTORS = DIFF", [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 2); }},
      {"SCALAR OPERATION = product", [](const VectConfig& v) { EXPECT_EQ(v.c.isoper, 3); }},
      {"SCALAR OPERATION TO USE = RATIO", [](const VectConfig& v) { EXPECT_EQ(v.c.isoper, 4); }},
      // Scalar names are not the scalar operation.
      {"SCALAR NAMES = P, Q, R",
       [](const VectConfig& v) {
         EXPECT_EQ(v.c.nscal, 3);
         // The missing scalar operation is no error here, because the scalars are named but not
         // included.
         EXPECT_EQ(v.c.isoper, 0);
         EXPECT_EQ(v.scalname(3), "R");
       }},
      {"OPERATION = SUMMATION\nNUMBER OF OPERATIONS = 12", [](const VectConfig& v) { EXPECT_EQ(v.c.nelem, 12); }},
      // The fourth word is never compared.
      {"OPERATION = SUMMATION\nNUMBER OF OPERATIONS WANTED = 7",
       [](const VectConfig& v) { EXPECT_EQ(v.c.nelem, 7); }},
      {"OPERATION = SUMMATION\nNUMBER OF OPERATIONS = 150", [](const VectConfig& v) { EXPECT_EQ(v.c.nelem, 150); }},
      {"INCLUDE SCALARS = yes\nSCALAR NAMES = P", [](const VectConfig& v) { EXPECT_EQ(v.c.incscal, 1); }},
      {"INCLUDE SCALARS = No", [](const VectConfig& v) { EXPECT_EQ(v.c.incscal, 0); }},
      {"SUM FINAL VECTOR = y", [](const VectConfig& v) { EXPECT_EQ(v.c.isumfin, 1); }},
      {"SUM FINAL VECTOR = TRUE", [](const VectConfig& v) { EXPECT_EQ(v.c.isumfin, 0); }},
      {"MODEL TYPE = vector math", [](const VectConfig&) {}},
      {"TITLE = Mass over Volume, case B", [](const VectConfig& v) {
         // The comma stays in the text: a title is taken whole, not split as a list of names is.
         EXPECT_EQ(VectConfig::text(v.c.title, 80), "Mass over Volume, case B");
       }},
      {"REPORT FORMAT = none", [](const VectConfig& v) { EXPECT_EQ(std::string(v.c.repopt, 8), "NONE    "); }},
      {"PROPERTY CURVE = tbp distillation",
       [](const VectConfig& v) { EXPECT_EQ(std::string(v.c.propcurve, 8), "TBP DIST"); }},
      {"PROPERTY REFERENCE TEMPERATURE = 350.5", [](const VectConfig& v) { EXPECT_EQ(v.c.propreftemp, 350.5); }},
      {"PROPERTY REFERENCE SCALE = 2.5E-1", [](const VectConfig& v) { EXPECT_EQ(v.c.proprefscale, 0.25); }},
      {"PROPERTY OFFSET = -5", [](const VectConfig& v) { EXPECT_EQ(v.c.propoffset, -5); }},
      {"RESULT VECTOR NAME = Density", [](const VectConfig& v) {
         EXPECT_EQ(VectConfig::text(v.c.resname, 32), "Density");
       }},
      {"FINAL VECTOR NAME = 'Mass Flow'", [](const VectConfig& v) {
         // The quotes are dropped and the blank between the words is kept.
         EXPECT_EQ(VectConfig::text(v.c.finname, 32), "Mass Flow");
       }},
      {"VECTOR NAMES = Mass", [](const VectConfig& v) {
         // The count follows the list and falls from the preset 2 to 1. Code using the names must
         // stop at nvec, since later slots may still hold preset text.
         EXPECT_EQ(v.c.nvec, 1);
         EXPECT_EQ(v.vecname(1), "Mass");
         EXPECT_EQ(v.vecname(2), "Vector 2 Element");  // beyond the count: as preset
       }},
      // Element names are not counted against the number of elements.
      {"VECTOR ELEMENT NAMES = C1, C2, C3, C4", [](const VectConfig& v) {
         EXPECT_EQ(v.c.nelem, 0);
         EXPECT_EQ(v.elemname(4), "C4");
       }},
      // A general statement reaches the host's general reader.
      {"MODEL SUPPLIED DERIVATIVES = YES", [](const VectConfig& v) { EXPECT_EQ(v.c.gopt[4], 1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    // The units collect text across readings, so they are emptied before each case. Otherwise one
    // case's box would fail the empty-output check of all those after it.
    clear_units();
    EXPECT_EQ(read(k.text + "\n"), 0) << std_text();
    k.check(cfg);
    EXPECT_EQ(std_text(), "");
  }
}

// The blocks lie in the order vectors, result, scalars, final vector, sums. Three vectors of 10
// with 2 scalars and a sum give 30 + 10 + 2 + 10 + 3 = 55 variables, so the blocks after the
// vectors start at 31, 41, 43 and 53. The equations are 10 + 10 + 2 = 22. A result row has 4
// non-zeros, a final row 4, the two sum rows 11 and 3: 40 + 40 + 14 = 94.
TEST_F(VectConfigTest, CountsAndLayout) {
  struct Case {
    std::string text;
    eqs_int nvar, neqn, nnz, ires, iscal, ifin, isum;
  };
  // A block the model does not have gets first index 1, not 0, so an index of 1 does not show that
  // the block exists. With one vector there is no separate result block or result equation: 4
  // elements, 1 scalar and a sum give 4 + 1 + 4 + 3 = 12 variables and 4 + 2 = 6 equations.
  const Case cases[] = {
      {"", 0, 0, 0, 1, 1, 1, 1},
      {fcctest::vect_cfg(3, 10, "SUMMATION", 2, "SUMMATION", true), 55, 22, 94, 31, 41, 43, 53},
      {fcctest::vect_cfg(1, 10, ""), 10, 0, 0, 1, 1, 1, 1},
      {fcctest::vect_cfg(25, 150, "PRODUCT", 25, "DIFFERENCE", true), 4078, 302, 8104, 3751, 3901, 3926, 4076},
      // One vector is the result vector; its final vector and sum follow it.
      {fcctest::vect_cfg(1, 4, "", 1, "RATIO", true), 12, 6, 20, 1, 5, 6, 10},
      {fcctest::vect_cfg(2, 3, "RATIO"), 9, 3, 9, 7, 1, 1, 1},
      {fcctest::vect_cfg(2, 0, "", 0, "", true), 3, 2, 4, 1, 1, 1, 1},
      {fcctest::vect_cfg(1, 5, "", 0, "", true), 8, 2, 9, 1, 1, 1, 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ASSERT_EQ(read(k.text), 0) << std_text();
    EXPECT_EQ(cfg.nvar, k.nvar);
    EXPECT_EQ(cfg.neqn, k.neqn);
    EXPECT_EQ(cfg.nnz, k.nnz);
    const auto& c = cfg.c;
    // Every expected index is at least 1, so an output the routine failed to write would stay 0
    // and be caught.
    eqs_int ivec = 0, ires = 0, iscal = 0, ifin = 0, isum = 0;
    EQX_VECTIDX(&c.nvec, &c.nscal, &c.nelem, &c.ioper, &c.isoper, &c.incscal, &c.isumfin, &ivec, &ires, &iscal, &ifin,
                &isum);
    EXPECT_EQ(ivec, 1);
    EXPECT_EQ(ires, k.ires);
    EXPECT_EQ(iscal, k.iscal);
    EXPECT_EQ(ifin, k.ifin);
    EXPECT_EQ(isum, k.isum);
    // The counts routine agrees with what the reader returned.
    eqs_int nv = 0, ne = 0, nz = 0;
    // Takes no operation codes, unlike the index routine: the counts depend only on the sizes and
    // the two switches.
    EQX_VECTNMNZ(&c.nvec, &c.nscal, &c.nelem, &c.incscal, &c.isumfin, &nv, &ne, &nz);
    EXPECT_EQ(nv, k.nvar);
    EXPECT_EQ(ne, k.neqn);
    EXPECT_EQ(nz, k.nnz);
  }
}

// Each faulty file's error count, what it left in the record, and its boxes
// (the same on both units), one golden file for all.
TEST_F(VectConfigTest, ErrorsAndTheirBoxes) {
  struct Case {
    std::string name, text;
    eqs_int nerr;
    int pauses;
    std::function<void(const VectConfig&)> check;
  };
  // For cases where the error count, the pauses and the golden text already say enough.
  const auto none = [](const VectConfig&) {};
  const Case cases[] = {
      {"model type", "MODEL TYPE = vec\n", 1, 0, none},
      {"unrecognised operation", "OPERATION = PRODUCT\nOPERATION = multiply by\n", 1, 0,
       [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 3); }},
      {"unrecognised scalar operation", "SCALAR OPERATION = POWER\n", 1, 0,
       [](const VectConfig& v) { EXPECT_EQ(v.c.isoper, 0); }},
      {"invalid keyword", "! a comment\nCOLOUR OF VECTOR = blue\n", 1, 0, none},
      // The ratio rule is reported after every statement from the one that
      // breaks it on.
      {"vector ratio", "OPERATION = RATIO\nVECTOR NAMES = A, B, C\nTITLE = t\nNUMBER OF OPERATIONS = 2\n", 3, 3,
       [](const VectConfig& v) { EXPECT_EQ(v.nvar, 8); }},
      {"scalar ratio", "SCALAR NAMES = P, Q\nINCLUDE SCALARS = YES\nSCALAR OPERATION = RATIO\n", 1, 1, none},
      {"scalar ratio with one scalar is accepted",
       "SCALAR NAMES = P\nINCLUDE SCALARS = YES\nSCALAR OPERATION = RATIO\n", 0, 0, none},
      {"vector names repeated", "VECTOR NAMES = A, B, A\nOPERATION = SUMMATION\n", 1, 0,
       [](const VectConfig& v) { EXPECT_EQ(v.c.nvec, 3); }},
      {"vector names thrice", "VECTOR NAMES = A, A, A\nOPERATION = SUMMATION\n", 2, 0, none},
      {"scalar names repeated", "SCALAR NAMES = P, Q, Q\n", 1, 0, none},
      {"repeats are not checked after an error", "COLOUR = RED\nVECTOR NAMES = A, A\nOPERATION = SUMMATION\n", 1, 0,
       none},
      // A failed list ends the reading: later statements are not read, the
      // counts come from what was read.
      {"result name list", "VECTOR NAMES = A, B, C\nNUMBER OF OPERATIONS = 2\nRESULT VECTOR NAME = R, S\n"
                           "NUMBER OF OPERATIONS = 5\n",
       1, 0,
       [](const VectConfig& v) {
         // The second NUMBER OF OPERATIONS comes after the failed list, so 2 stands and not 5. The
         // counts are still worked out: 3 vectors of 2 plus the result's 2 make 8 variables and 2
         // equations.
         EXPECT_EQ(v.c.nelem, 2);
         EXPECT_EQ(v.nvar, 8);
         EXPECT_EQ(v.neqn, 2);
       }},
      {"vector name list", "VECTOR NAMES = A, , B\nOPERATION = SUMMATION\n", 1, 0,
       [](const VectConfig& v) { EXPECT_EQ(v.c.ioper, 0); }},
      {"scalar name list", "SCALAR NAMES = P, 'Q\n", 1, 0, none},
      {"element name list", "VECTOR ELEMENT NAMES = A, B,\n", 1, 0, none},
      // The number of elements must fit the element names; it keeps its
      // value otherwise.
      {"too many elements", "NUMBER OF OPERATIONS = 5\nNUMBER OF OPERATIONS = 151\nOPERATION = SUMMATION\n", 1, 0,
       [](const VectConfig& v) { EXPECT_EQ(v.c.nelem, 5); }},
      {"negative elements", "NUMBER OF OPERATIONS = -1\n", 1, 0, [](const VectConfig& v) {
         // The refused value is not stored, so the preset 0 remains and the variable count stays
         // 0.
         EXPECT_EQ(v.c.nelem, 0);
         EXPECT_EQ(v.nvar, 0);
       }},
      {"elements not a number", "NUMBER OF OPERATIONS = ten\n", 1, 0, none},
      // Records whose counts hold equations the residuals would not write.
      {"no operation", "VECTOR NAMES = A, B\nNUMBER OF OPERATIONS = 3\n", 1, 0, none},
      {"no scalar operation", "VECTOR NAMES = A\nNUMBER OF OPERATIONS = 3\nINCLUDE SCALARS = YES\nSCALAR NAMES = P\n",
       1, 0, none},
      {"no scalar names", "VECTOR NAMES = A\nINCLUDE SCALARS = YES\nSCALAR OPERATION = SUMMATION\n", 1, 0, none},
      {"neither", "VECTOR NAMES = A, B\nOPERATION = SUMMATION\nNUMBER OF OPERATIONS = 1\nINCLUDE SCALARS = YES\n", 2, 0,
       none},
      {"no operation and no elements is accepted", "VECTOR NAMES = A, B, C\nSUM FINAL VECTOR = YES\n", 0, 0, none},
      // After a failed list the record is incomplete: it is not judged.
      {"no operation after a failed list", "VECTOR NAMES = A, B\nNUMBER OF OPERATIONS = 3\nSCALAR NAMES = P, 'Q\n", 1, 0,
       none},
  };
  std::string all;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clear_units();
    // The host's pause count runs on from case to case, so only the difference belongs to this
    // reading. In this table only the ratio rule pauses, once for each time it is reported.
    const int pauses = eqhost::pause_count();
    EXPECT_EQ(read(k.text), k.nerr);
    EXPECT_EQ(eqhost::pause_count() - pauses, k.pauses);
    k.check(cfg);
    EXPECT_EQ(std_text(), out_text());
    // Sections are joined in table order, so adding, renaming or moving a case changes the golden
    // file as well.
    all += "==== " + k.name + " (errors " + std::to_string(k.nerr) + ")\n" + std_text();
  }
  EXPECT_TRUE(fcctest::matches_golden("vector/config_boxes.txt", all));
}

TEST_F(VectConfigTest, MissingFileKeepsTheCounts) {
  // Non-zero and all different, so that clearing the counts, computing them from the defaults or
  // mixing them up would be noticed.
  cfg.nvar = 7;
  cfg.neqn = 8;
  cfg.nnz = 9;
  // A file that cannot be opened counts as one error.
  EXPECT_EQ(cfg.read("NOFILE"), 1);
  EXPECT_EQ(cfg.nvar, 7);
  EXPECT_EQ(cfg.neqn, 8);
  EXPECT_EQ(cfg.nnz, 9);
  const std::vector<std::string> want = {
      "",
      "     +---------------------- ERROR ---------------------+",
      "",
      "       Opening \"NOFILE\" configuration file.",
      "",
      "     +--------------------------------------------------+",
  };
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);
}

TEST_F(VectConfigTest, ReadingStopsAfterMoreThanAHundredErrors) {
  std::string text;
  // More faulty lines than the limit, so the reading must end inside this loop's output and not at
  // the end of the file.
  for (int k = 0; k < 120; ++k) text += "COLOUR = RED\n";
  text += "NUMBER OF OPERATIONS = 4\n";
  // The reader gives up once the count has passed 100, that is at the 101st error. The valid
  // statement at the end is never reached, which leaves the element count at 0.
  EXPECT_EQ(read(text), 101);
  EXPECT_EQ(cfg.c.nelem, 0);
}

}  // namespace
