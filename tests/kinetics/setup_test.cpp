// Kinetic set-up of a riser instance through the riser's reader: the
// component data and list, the non-volatile option, the internal units, the
// component-count and component-name limits, a set-up from a compiled file,
// and what a failed set-up leaves in the mechanism-name table.
#include <filesystem>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/kinetics/setup_call.h"
#include "tests/kinetics/slot_compare.h"
#include "tests/support/synthetic_net.h"
#include "tests/kinetics/xks_records.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;

template <class R, class... A>
constexpr int arity(R (*)(A...)) {
  return sizeof...(A);
}
static_assert(arity(&EQX_FCCINIT) == 138 + 10);
static_assert(arity(&EQX_RISRCFG) == 132 + 11);
static_assert(arity(&EQX_XCCXKS) == 113 + 9);

MechSlot g_saved;

class SetUp : public fcctest::HostTest {
 protected:
  SetUp() {
    config() = Config{};
    reset_lists();
    blank_names();
  }
  MechSlot& s = slot();
  fcc::risr::MechLists& x = lists();
  i64 setup(Instance& inst, const Caps& caps = Caps()) {
    clear_message_units();
    return run_setup(inst, model_dir(), caps);
  }
  // The slot as it stands written to a compiled file NAME, then a fresh
  // process's slot and table whose configuration names the file.
  void reload_from_file(const std::string& name) {
    XksCall w;
    w.direction = 2;
    w.dir = model_dir();
    w.mech = name;
    ASSERT_EQ(run_xks(s, w), 0) << out(kUnit3);
    reset();
    reset_lists();
    blank_names();
    config().mech_file = name;
  }
  static i64 unit_code(const char* example) {
    char label[16];
    eqs_int code = 0, err = 0;
    EQS_EUCDEF(example, label, &code, &err, static_cast<eqs_len>(std::strlen(example)), 16);
    return code;
  }
  static i64 component(const std::string& id) {
    eqs_int num = 0, err = 0;
    EQS_COMPLOAD(id.c_str(), &num, &err, static_cast<eqs_len>(id.size()));
    return num;
  }
  // The slot's abbreviation of species t.
  std::string id(i64 t) { return std::string(s.species_id(t).trimmed()); }
};

TEST_F(SetUp, BuiltInMechanism) {
  Instance inst;
  ASSERT_EQ(setup(inst), 0) << out(kUnit1);
  EXPECT_EQ(inst.d.mechslot, 1);
  EXPECT_EQ(s.NIntRxn, 68) << "the reader built the network into the slot it was handed";
  EXPECT_EQ(mech_name(1), "FCC10LMP");
  ASSERT_EQ(s.header()(Hdr::NHost), 37);
  // Every host species has the host's component number and molecular weight.
  for (i64 t = 1; t <= 37; ++t) {
    SCOPED_TRACE(id(t));
    EXPECT_EQ(x.comp_no[t - 1], component(id(t)));
    EXPECT_GT(x.comp_no[t - 1], 0);
    const eqs_int one = 1, num = x.comp_no[t - 1];
    eqs_int err = 0;
    double mw = 0;
    EQS_COMPMW(&one, &num, &mw, &err);
    EXPECT_EQ(s.SpeciesMW[t - 1], mw);
  }
  // The component list: host species after the lumps but water, the lumps
  // but the C lump, then water; 36 entries.
  const i64 water = s.keys()(Key::Water), clump = s.keys()(Key::CLump);
  std::vector<i64> want;
  for (i64 t = 20; t <= 37; ++t)
    if (t != water) want.push_back(t);
  for (i64 t = 1; t <= 19; ++t)
    if (t != clump) want.push_back(t);
  want.push_back(water);
  ASSERT_EQ(want.size(), 36u);
  EXPECT_EQ(std::vector<i64>(x.final_species, x.final_species + 36), want);
  EXPECT_EQ(x.final_species[36], -5) << "nothing past the list";
  for (int k = 0; k < 36; ++k) EXPECT_EQ(x.final_comp_no[k], x.comp_no[want[static_cast<std::size_t>(k)] - 1]);
  EXPECT_EQ(id(x.final_species[35]), "Water");
  // The non-volatile option and the internal units.
  EXPECT_EQ(inst.d.iopt[40], 6 * s.header()(Hdr::NCounted) + 16);
  EXPECT_EQ(inst.d.topt[2], unit_code("C"));
  EXPECT_EQ(inst.d.topt[3], unit_code("KPa"));
  EXPECT_EQ(inst.d.topt[4], unit_code("KCAL/KMOL"));
  EXPECT_EQ(inst.d.topt[6], unit_code("M3/KMOL"));
  EXPECT_EQ(inst.d.topt[1], 2) << "the slot's thermo options reach the instance";
  EXPECT_TRUE(out(kUnit1).empty() && out(kUnit3).empty()) << out(kUnit1);
}

TEST_F(SetUp, NonVolatileOption) {
  struct Case {
    i64 calc, comp, factor;
  };
  for (const Case& c : {Case{1, 0, 6}, Case{1, 1, 9}, Case{0, 1, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.calc * 10 + c.comp);
    config().nonvolatile = c.calc == 1 ? "YES" : "NO";
    config().nonvolatile_comp = c.comp == 1 ? "YES" : "NO";
    Instance inst;
    ASSERT_EQ(setup(inst), 0);
    EXPECT_EQ(inst.d.iopt[40], c.factor == 0 ? 0 : c.factor * s.header()(Hdr::NCounted) + 16);
  }
}

TEST_F(SetUp, WithoutComponentLoadingOnlyTheLineAndThePause) {
  config().load_components = "NO";
  Instance inst;
  const int pauses = eqhost::pause_count();
  ASSERT_EQ(setup(inst), 0);
  expect_on_both_units({" NOT KRT Comploading"});
  EXPECT_EQ(eqhost::pause_count(), pauses + 1);
  EXPECT_EQ(x.comp_no[0], -5);
  // The final vapour's species all the same (no block indexes species 0),
  // without component numbers.
  EXPECT_EQ(x.final_species[0], s.header()(Hdr::NLumps) + 2) << "the first host species after the lumps but water";
  EXPECT_EQ(x.final_species[35], s.keys()(Key::Water));
  EXPECT_EQ(x.final_comp_no[0], 0);
  EXPECT_EQ(inst.d.topt[2], unit_code("C")) << "the units are fixed all the same";
}

TEST_F(SetUp, HostSpeciesAgainstTheComponentLimit) {
  const std::vector<std::string> box =
      error_box({"  Number of species exceeds KRT value for parameter:", "   MAX_COMPONENTS =    36",
                 "  during loading of FCC kinetic system."});
  {
    Instance inst;
    EXPECT_EQ(setup(inst, Caps().set(Caps::Ix(3), 37)), 0) << "exactly the limit loads";
    EXPECT_GT(x.comp_no[36], 0);
  }
  // Each set-up below starts from a fresh slot and table: the host species
  // are checked only when the network is new to its slot.
  reset();
  reset_lists();
  blank_names();
  {
    Instance inst;
    EXPECT_EQ(setup(inst, Caps().set(Caps::Ix(3), 36)), 1);
    expect_on_both_units(box);
    EXPECT_EQ(x.comp_no[0], -5);
    EXPECT_EQ(inst.d.iopt[40], 1) << "the set-up stopped before the option";
  }
  reset();
  reset_lists();
  blank_names();
  {
    config().load_components = "NO";
    Instance inst;
    const int pauses = eqhost::pause_count();
    EXPECT_EQ(setup(inst, Caps().set(Caps::Ix(3), 36)), 0);
    std::vector<std::string> want = box;
    want.push_back(" NOT KRT Comploading");
    expect_on_both_units(want);
    EXPECT_EQ(eqhost::pause_count(), pauses + 1);
    EXPECT_EQ(inst.d.topt[2], unit_code("C"));
  }
}

TEST_F(SetUp, UnknownAbbreviationsStopAfterTheEleventh) {
  for (const int unknown : {10, 11}) {
    SCOPED_TRACE(unknown);
    Instance first;
    ASSERT_EQ(setup(first), 0);
    // A network whose abbreviations the host does not hold, new to the slot.
    for (i64 t = 1; t <= unknown; ++t) {
      const std::string name = "NOSUCH" + std::to_string(t);
      s.species_id(t).assign(name);
      s.SpeciesIdLen[t - 1] = static_cast<i64>(name.size());
    }
    reload_from_file("UNKNOWN");
    Instance inst;
    EXPECT_EQ(setup(inst), unknown);
    std::vector<std::string> want;
    for (int t = 1; t <= unknown; ++t) {
      const std::vector<std::string> b =
          error_box({"  FCC Kinetics component with abbreviation:", "   \"NOSUCH" + std::to_string(t) + "\"",
                     "  not found in KRT INI or DIPPR database."});
      want.insert(want.end(), b.begin(), b.end());
    }
    // No unit message: the unit look-ups themselves succeed.
    expect_on_both_units(want);
    if (unknown == 10) {
      EXPECT_EQ(x.comp_no[36], component(id(37))) << "the loop ran to the end";
      EXPECT_EQ(x.final_species[35], s.keys()(Key::Water));
      EXPECT_EQ(inst.d.topt[6], unit_code("M3/KMOL"));
    } else {
      EXPECT_EQ(x.comp_no[11], -5) << "the loop ended at the eleventh";
      EXPECT_EQ(x.final_species[0], -5);
    }
    reset();
    reset_lists();
    blank_names();
    config().mech_file.clear();
  }
}

TEST_F(SetUp, WaterIsListedOnceAndOnlyWhenItIsAHostSpecies) {
  Instance first;
  ASSERT_EQ(setup(first), 0);
  const i64 water = s.keys()(Key::Water);
  // Water named by a lump: every host species but the C lump once, each
  // with its component number.
  for (const i64 key : {i64{5}, water}) {
    SCOPED_TRACE(key);
    s.keys()(Key::Water) = key;
    reload_from_file("WATER");
    Instance inst;
    ASSERT_EQ(setup(inst), 0);
    std::vector<i64> list(x.final_species, x.final_species + 36);
    EXPECT_EQ(x.final_species[36], -5);
    for (i64 t = 1; t <= 37; ++t)
      EXPECT_EQ(std::count(list.begin(), list.end(), t), t == s.keys()(Key::CLump) ? 0 : 1) << t;
    for (int k = 0; k < 36; ++k) EXPECT_GT(x.final_comp_no[k], 0);
    EXPECT_EQ(list.back() == water, key == water) << "water last only when the key names it";
  }
  // No species to place last (0, or one past the host species) is refused
  // by the mechanism check.
  for (const i64 key : {i64{0}, i64{40}}) {
    SCOPED_TRACE(key);
    s.keys()(Key::Water) = key;
    reload_from_file("WATER");
    Instance inst;
    EXPECT_EQ(setup(inst), 1);
    EXPECT_NE(out(kUnit1).find("The last final species out of range (key word 1)"), std::string::npos)
        << out(kUnit1);
  }
}

TEST_F(SetUp, FromACompiledFileAsFromTheBuiltInMechanism) {
  Instance built;
  ASSERT_EQ(setup(built), 0);
  std::memcpy(static_cast<void*>(&g_saved), &s, sizeof g_saved);
  XksCall w;
  w.direction = 2;
  w.dir = model_dir();
  w.mech = "BUILTIN";
  ASSERT_EQ(run_xks(s, w), 0) << out(kUnit3);
  const fcc::risr::MechLists built_lists = x;
  // A fresh process's slot and table.
  reset();
  reset_lists();
  blank_names();
  config().mech_file = "builtin";
  Instance loaded;
  ASSERT_EQ(setup(loaded), 0) << out(kUnit1);
  EXPECT_EQ(mech_name(1), "BUILTIN");
  expect_same_network(g_saved, s, 0, 0);
  EXPECT_EQ(std::vector<i64>(x.comp_no, x.comp_no + 38),
            std::vector<i64>(built_lists.comp_no, built_lists.comp_no + 38));
  EXPECT_EQ(std::vector<i64>(x.final_species, x.final_species + 37),
            std::vector<i64>(built_lists.final_species, built_lists.final_species + 37));
  EXPECT_EQ(std::vector<i64>(x.final_comp_no, x.final_comp_no + 37),
            std::vector<i64>(built_lists.final_comp_no, built_lists.final_comp_no + 37));
  EXPECT_EQ(std::vector<i64>(loaded.d.topt, loaded.d.topt + MECH_THERMO_WORDS),
            std::vector<i64>(built.d.topt, built.d.topt + MECH_THERMO_WORDS));
  // The file's option record: the presets the built-in network was stored
  // with, and zeros where the presets write nothing (the built instance
  // kept its own words there).
  for (i64 w = 1; w <= MECH_OPT_WORDS; ++w)
    EXPECT_EQ(loaded.d.iopt[w - 1], built.d.iopt[w - 1] == -9 ? 0 : built.d.iopt[w - 1]) << w;
  // A second set-up naming the file reuses the slot without reading again
  // (the file is gone) and without loading the components again.
  std::filesystem::remove(dir() / "builtin.xks");
  x.comp_no[36] = -5;
  Instance again;
  ASSERT_EQ(setup(again), 0) << out(kUnit1);
  EXPECT_EQ(again.d.mechslot, 1);
  EXPECT_EQ(x.comp_no[36], -5) << "the slot's lists are kept";
}

TEST_F(SetUp, AFailedFillLeavesNoNameAndTheNextSetUpFillsAgain) {
  // A compiled file that is refused, then mended.
  ASSERT_EQ(build_builtin(), 0);
  XksCall w;
  w.direction = 2;
  w.dir = model_dir();
  w.mech = "NET";
  ASSERT_EQ(run_xks(s, w), 0);
  const std::filesystem::path file = dir() / "net.xks";
  std::vector<Record> recs = read_records(file);
  const std::string good = frame(recs);
  const std::vector<std::int64_t> elements = record_elements(16, 26, 0, 68, 12, 21);
  const auto reactants = std::find(elements.begin(), elements.end(), 27) - elements.begin();
  set_word(recs[static_cast<std::size_t>(reactants)], 0, 0);  // a reactant naming no species
  write_bytes(file, frame(recs));
  reset();
  config().mech_file = "NET";
  Instance bad;
  EXPECT_EQ(setup(bad), 1);
  EXPECT_EQ(mech_name(1), "") << "the half-filled slot keeps no name";
  write_bytes(file, good);
  Instance mended;
  EXPECT_EQ(setup(mended), 0) << out(kUnit1);
  EXPECT_EQ(mech_name(1), "NET") << "the file is read again, not the slot reused";
  EXPECT_EQ(s.NIntRxn, 68);
}

TEST_F(SetUp, AFailedGenerationLeavesNoNameButAGoodSlotKeepsItsName) {
  Instance small;
  EXPECT_GT(setup(small, Caps().set(Caps::Species, 40)), 0);
  EXPECT_EQ(mech_name(1), "");
  Instance built;
  ASSERT_EQ(setup(built), 0) << out(kUnit1);
  EXPECT_EQ(mech_name(1), "FCC10LMP");
  // A later set-up that fails for its own configuration keeps the good slot named.
  config().invalid_statement = true;
  Instance failed;
  EXPECT_EQ(setup(failed), 1);
  EXPECT_EQ(mech_name(1), "FCC10LMP");
  EXPECT_EQ(s.NIntRxn, 68);
}

TEST_F(SetUp, NoFreeSlotForANewMechanism) {
  Instance built;
  ASSERT_EQ(setup(built), 0);
  config().mech_data = "OTHER";
  Instance other;
  other.d.mechslot = 0;
  EXPECT_EQ(setup(other), 1);
  const std::vector<std::string> log = lines(kUnit3);
  EXPECT_NE(std::find(log.begin(), log.end(), "       Cannot load mechanism data set: \"OTHER\""), log.end());
  EXPECT_EQ(mech_name(1), "FCC10LMP");
}

}  // namespace
