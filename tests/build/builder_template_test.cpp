// Pieces of the builder template that the catalyst source's configuration
// cannot reach: titles longer than a configuration line holds, and labels
// whose unit text does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/builder.h"
#include "tests/support/host_fixture.h"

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

}  // namespace
