// The one reading of a label: the text before a point tag, the unit and
// the share word, for plain labels, point labels and labels that fill their
// width (where a cut may have left the beginning of a longer unit).
#include <gtest/gtest.h>

#include <string>

#include "host/units/labels.h"
#include "host/units/units.h"

namespace {

namespace labels = eqhost::labels;
namespace units = eqhost::units;

struct Case {
  const char* label;
  const char* text;  // before the tag
  const char* tag;
  const char* unit;  // the host's text of the unit read ("" none)
  const char* share; // the share word read ("" none)
  bool filled;
};

TEST(LabelReading, TextTagUnitAndShare) {
  const Case cases[] = {
      // Plain labels: the first tail the host knows, "deg " dropped; the last word's share.
      {"Solid_Temp deg C", "Solid_Temp deg C", "", "C", "", false},
      {"Cat_Cp KCAL/KG C", "Cat_Cp KCAL/KG C", "", "KCAL/KG C", "", false},
      {"Coke_On_Cat wf", "Coke_On_Cat wf", "", "", "WF", false},
      {"Inlet_Coke_C Wfrac", "Inlet_Coke_C Wfrac", "", "", "WFRAC", false},
      {"Slurry recycle_Pct_Vap wtpct", "Slurry recycle_Pct_Vap wtpct", "", "", "WTPCT", false},
      {"Void_Frac", "Void_Frac", "", "", "", false},
      {"mf", "mf", "", "", "", false},
      // Point labels read as the plain ones do, before their tag (column 22 or 23).
      {"Bed_Temp deg C        4,4", "Bed_Temp deg C", "4,4", "C", "", false},
      {"Vap_Moles KMOL/H      1,1", "Vap_Moles KMOL/H", "1,1", "KMOL/H", "", false},
      {"Bub_Gas_mf_O2 mf      4,4", "Bub_Gas_mf_O2 mf", "4,4", "", "MF", false},
      {"Vap_Temp deg C       10,4", "Vap_Temp deg C", "10,4", "C", "", false},
      {"Void_Frac             1,1", "Void_Frac", "1,1", "", "", false},
      // A point label whose text fills its width: a unit no longer unit
      // begins with is read; the beginning of a longer one names none, and
      // no shorter tail stands in for it.
      {"M_FCC_L_AS_Lump KMOL/H1,1", "M_FCC_L_AS_Lump KMOL/H", "1,1", "KMOL/H", "", true},
      {"Vap_Heat_Cap KCAL/KG C1,1", "Vap_Heat_Cap KCAL/KG C", "1,1", "KCAL/KG C", "", true},
      {"Q_Total_Latent MM KCAL1,1", "Q_Total_Latent MM KCAL", "1,1", "", "", true},
      {"ThCond_Em_Gas KCAL/H M3,3", "ThCond_Em_Gas KCAL/H M", "3,3", "", "", true},
      {"Emul_Bulk_Density KG/M3,3", "Emul_Bulk_Density KG/M", "3,3", "", "", true},
      {"Rate_COKE_Burn_Intr KG3,3", "Rate_COKE_Burn_Intr KG", "3,3", "", "", true},
      // A plain label that fills its 30 characters.
      {"Feed_Vaporization_Duty MM KCAL", "Feed_Vaporization_Duty MM KCAL", "", "", "", true},
      {"Feed_Vaporization_Du MM KCAL/H", "Feed_Vaporization_Du MM KCAL/H", "", "MM KCAL/H", "", true},
      {"Slurry recycle_Vap_H_In KCAL/K", "Slurry recycle_Vap_H_In KCAL/K", "", "", "", true},
      {"A_Long_Name_Of_A_Temp_X deg C", "A_Long_Name_Of_A_Temp_X deg C", "", "C", "", false},
      {"A_Long_Name_Of_A_Temp_XY deg C", "A_Long_Name_Of_A_Temp_XY deg C", "", "C", "", true},
      // Share words at the width: one a longer word of another meaning may
      // have been cut to names none; one whose longer words mean the same is read.
      {"Very_Long_Name_Of_A_Share ppm", "Very_Long_Name_Of_A_Share ppm", "", "", "PPM", false},
      {"Very_Long_Name_Of_A_Share1 ppm", "Very_Long_Name_Of_A_Share1 ppm", "", "", "", true},
      {"Very_Long_Name_Of_A_Share12 wf", "Very_Long_Name_Of_A_Share12 wf", "", "", "WF", true},
      {"Very_Long_Name_Of_A_Share12 mf", "Very_Long_Name_Of_A_Share12 mf", "", "", "MF", true},
      // Not a tag: a comma but no digits after it, or text after it.
      {"Em_Gas_CO mf   1,1", "Em_Gas_CO mf   1,1", "", "", "", false},
      {"Some_Name KG/H        1,x", "Some_Name KG/H        1,x", "", "", "", false},
  };
  for (const Case& c : cases) {
    const labels::Reading r = labels::read(c.label);
    EXPECT_EQ(r.text, c.text) << c.label;
    EXPECT_EQ(r.tag, c.tag) << c.label;
    EXPECT_EQ(r.tagged, std::string(c.tag) != "") << c.label;
    const units::Unit* u = units::unit(r.unit);
    EXPECT_EQ(u != nullptr ? std::string(u->text) : std::string(), c.unit) << c.label;
    EXPECT_EQ(r.share != nullptr ? std::string(r.share->word) : std::string(), c.share) << c.label;
    EXPECT_EQ(r.filled, c.filled) << c.label;
  }
}

// The name is what stands before the unit or the share word.
TEST(LabelReading, NameBeforeTheUnit) {
  EXPECT_EQ(labels::read("Bed_Temp deg C        4,4").name, "Bed_Temp");
  EXPECT_EQ(labels::read("Coke_On_Cat wf").name, "Coke_On_Cat");
  EXPECT_EQ(labels::read("Odd_Value per KG/H").name, "Odd_Value per");
  EXPECT_EQ(labels::read("Void_Frac             1,1").name, "Void_Frac");
  EXPECT_EQ(labels::read("Solid_Temp deg C").unit_text, "deg C");
}

}  // namespace
