// The reader's selection of the mechanism slot: a compiled network file, a
// named data set, the built-in mechanism, each when its slot holds it and
// when it does not, with and without a free slot; what a selection copies
// into the instance; and the check of the net-generation domain.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kinetics/builtin_network.h"
#include "tests/riser/riser_fixture.h"

namespace {

using namespace risrtest;

class Mechanism : public RiserTest {
 protected:
  // The copy's slot written to the compiled file NAME in the model directory.
  void write_file(const std::string& name) {
    char names[kMechNameLen];
    fcc::fassign(names, kMechNameLen, name);
    char tag[10];
    std::memset(tag, ' ', sizeof tag);
    i64 start = 0, entries = 0;
    const std::string d = model_dir();
    ASSERT_EQ(fcc::kin::xks_slot(copy().slot, 2, fcc::FText(d), names, 1, tag, fcc::kin::kMaxkin, kErr, kLog, &start,
                                 &entries),
              0);
  }
  // A fresh process's slot, lists and table.
  static void fresh_slot() {
    Copy& c = copy();
    std::memset(static_cast<void*>(&c.slot), 0, sizeof c.slot);
    std::memset(static_cast<void*>(&c.lists), 0, sizeof c.lists);
    std::memset(c.names, ' ', sizeof c.names);
  }
  static std::vector<std::string> slots_box(const std::string& name) {
    return reading_box("RISER1", {"  Cannot load mechanism data set: \"" + name + "\"",
                                  "  insufficient mechanism data slots.", "  Increase MAX_MECH parameter =   1"});
  }
};

// FCC MECH FILE loads the file into the free slot and resets the option
// record to the one stored with the network: statements before it are
// overridden, statements after it take effect.
TEST_F(Mechanism, FileIntoTheFreeSlotResetsTheOptions) {
  ASSERT_EQ(read(""), 0);
  copy().slot.MechRiserOptions[35] = 3602;  // stored with the network: the Gunn correlation
  write_file("NET");
  fresh_slot();
  ASSERT_EQ(read("PIPE ORIENTATION = HORIZONTAL\nFCC MECH FILE = net\nHEAT BALANCE = NONADIABATIC\n"), 0)
      << joined(err_lines());
  EXPECT_EQ(mech_name(), "NET");
  EXPECT_EQ(inst().mechslot, 1);
  EXPECT_EQ(opt(31), 3101) << "overridden by the stored record";
  EXPECT_EQ(opt(36), 3602);
  EXPECT_EQ(opt(4), 41) << "after the statement";
  EXPECT_EQ(inst().profsel.header[1], 25);
  EXPECT_GT(copy().lists.comp_no[0], 0) << "a new mechanism loads the component data";
  EXPECT_EQ(inst().topt[1], 2);
  // The same name again reuses the slot: no file is read, nothing loaded.
  std::filesystem::remove(dir() / "net.xks");
  copy().lists.comp_no[0] = -5;
  ASSERT_EQ(read("FCC MECH FILE = NET\n", 1), 0) << joined(err_lines());
  EXPECT_EQ(inst(1).mechslot, 1);
  EXPECT_EQ(copy().lists.comp_no[0], -5);
  EXPECT_EQ(inst(1).iopt[35], 3602);
}

TEST_F(Mechanism, AFileThatCannotBeLoadedSkipsTheEndOfReading) {
  ASSERT_EQ(read(""), 0);
  fresh_slot();
  EXPECT_GT(read("FCC MECH FILE = NOFILE\nPIPE ORIENTATION = HORIZONTAL\n"), 0);
  EXPECT_EQ(mech_name(), "") << "a slot the file did not fill keeps no name";
  EXPECT_EQ(opt(31), 3101) << "reading stopped at the statement";
  EXPECT_EQ(copy().slot.NIntRxn, 0) << "no built-in network instead";
  EXPECT_GT(inst().factors[0], 0.0) << "the factors follow";
}

// With the slot taken by another mechanism, a file or a data set of a new
// name has no slot: the box (once for the statement, once more for the
// built-in mechanism the end of reading then looks for), and reading stops.
TEST_F(Mechanism, NoSlotForAnotherMechanism) {
  ASSERT_EQ(read("FCC MECH DATA = OWNSET\n"), 0) << joined(err_lines());
  EXPECT_EQ(mech_name(), "OWNSET");
  for (const std::string statement : {"FCC MECH FILE = OTHER", "FCC MECH DATA = OTHER"}) {
    SCOPED_TRACE(statement);
    clear_messages();
    EXPECT_EQ(read(statement + "\nPIPE ORIENTATION = HORIZONTAL\n", 1), 2);
    EXPECT_EQ(log_lines(), concat({slots_box("OTHER"), slots_box("FCC10LMP")}));
    EXPECT_EQ(err_lines(), log_lines());
    EXPECT_EQ(opt(31, 1), 3101);
    EXPECT_EQ(mech_name(), "OWNSET");
  }
  // A file that names no mechanism looks for the built-in one.
  clear_messages();
  EXPECT_EQ(read("", 1), 1);
  EXPECT_EQ(log_lines(), slots_box("FCC10LMP"));
  // The data set that the slot holds is found by name, with the default
  // profile list.
  ASSERT_EQ(read("FCC MECH DATA = ownset\n", 1), 0);
  EXPECT_EQ(inst(1).mechslot, 1);
  EXPECT_EQ(inst(1).profsel.header[1], 25);
}

// FCC MECH DATA with a new name builds the built-in network under that name;
// only the first 8 characters of a name count.
TEST_F(Mechanism, DataSetOfANewNameIsBuiltUnderIt) {
  ASSERT_EQ(read("FCC MECH DATA = LongSetName\n"), 0) << joined(err_lines());
  EXPECT_EQ(mech_name(), "LONGSETN");
  EXPECT_EQ(copy().slot.NIntRxn, 68);
  EXPECT_GT(copy().lists.comp_no[0], 0);
  ASSERT_EQ(read("FCC MECH DATA = LONGSETNAME2\n", 1), 0) << "the same first 8 characters";
  EXPECT_EQ(read("FCC MECH DATA = LONGSET\n", 1), 2) << "a shorter name is another";
}

// The built-in mechanism, once built, is found by every later read and not
// built again.
TEST_F(Mechanism, TheBuiltInMechanismIsFoundAgain) {
  ASSERT_EQ(read(""), 0);
  copy().slot.KinCounts[49] = 777;  // a word no build leaves so
  copy().lists.comp_no[0] = -5;
  ASSERT_EQ(read("", 1), 0);
  EXPECT_EQ(copy().slot.KinCounts[49], 777);
  EXPECT_EQ(copy().lists.comp_no[0], -5) << "no component data loaded for a mechanism the slot holds";
  ASSERT_EQ(read("FCC MECH DATA = FCC10LMP\n", 1), 0);
  EXPECT_EQ(copy().slot.KinCounts[49], 777);
}

TEST_F(Mechanism, ABlankMechanismNameIsRefused) {
  EXPECT_EQ(read("FCC MECH DATA =\n"), 1);
  EXPECT_EQ(err_lines(), reading_box("RISER1", {"  No mechanism named on line      1",
                                               "  in field \"FCC MECH DATA =\"."}));
  EXPECT_EQ(copy().slot.NIntRxn, 68) << "the built-in mechanism all the same";
}

// --- the mechanism check ---------------------------------------------------------------

TEST_F(Mechanism, NetGenerationDomainCheck) {
  fcctest::Text<32> model("RISER1");
  fcctest::Text<8> mech("FCC10LMP");
  const i64 unused = 0;
  auto check = [&](i64 word25, i64 form, i64 nrxn, i64 ndomain, i64* after) {
    i64 iopt[kOptWords] = {};
    iopt[24] = word25;
    i64 kopt[15] = {};
    kopt[1] = form;
    kopt[8] = 1;
    i64 errors = 0;
    clear_messages();
    EQX_MECHXCHK(model.c, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, mech.c, iopt, kopt, &unused,
                 &unused, &unused, &unused, &nrxn, &ndomain, &unused, &unused, &unused, &unused, &unused, &unused,
                 &kErr, &kLog, &errors, 32, 8);
    *after = iopt[24];
    return errors;
  };
  auto box = [](const std::string& why) {
    return error_box({"  Kinetic model \"RISER1\".", "  Using mechanism set \"FCC10LMP\".",
                      "  NET GENERATION variables must be in X domain", why, "  (current restriction only)."});
  };
  i64 word = 0;
  // A domain left open takes the mechanism's and checks nothing.
  EXPECT_EQ(check(-1, 22, 68, 10, &word), 0);
  EXPECT_EQ(word, 1);
  EXPECT_EQ(check(1, 22, 68, 10, &word), 0);
  EXPECT_TRUE(err_lines().empty());
  // The other domain.
  EXPECT_EQ(check(0, 20, 68, 68, &word), 0);
  EXPECT_EQ(check(0, 22, 68, 68, &word), 1);
  EXPECT_EQ(err_lines(), box("  of a mechanism with any NON-X domain rxn rates."));
  EXPECT_EQ(log_lines(), err_lines());
  EXPECT_EQ(check(0, 20, 68, 60, &word), 1);
  EXPECT_EQ(err_lines(), box("  of a mechanism with Dynamic Equilibrium active."));
  EXPECT_EQ(check(0, 22, 68, 60, &word), 2);
}

}  // namespace

#include <sys/wait.h>

#include <cstdlib>

#include "tests/kinetics/slot_compare.h"

namespace {

using namespace risrtest;

// The compiling tool writes the network the reader builds, with the
// reader's presets: loaded back, the slot is the one built.
TEST_F(Mechanism, TheCompilingToolWritesTheNetworkTheReaderBuilds) {
  const std::string tool = std::string(FCC_BINARY_DIR) + "/fccxks";
  const std::string cmd = tool + " '" + dir().string() + "' FCC10LMP >/dev/null 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  ASSERT_EQ(WEXITSTATUS(rc), 0);
  // Built by the reader, without the host's molecular weights.
  ASSERT_EQ(read("LOAD KRT DATA = NO\n"), 0) << joined(err_lines());
  static MechSlot loaded;
  char names[kMechNameLen];
  fcc::fassign(names, kMechNameLen, "FCC10LMP");
  char tag[10];
  std::memset(tag, ' ', sizeof tag);
  i64 start = 0, entries = 0;
  const std::string d = model_dir();
  ASSERT_EQ(fcc::kin::xks_slot(loaded, 1, fcc::FText(d), names, 1, tag, fcc::kin::kMaxkin, kErr, kLog, &start,
                               &entries),
            0)
      << joined(log_lines());
  kintest::expect_same_network(copy().slot, loaded, start, entries);
}

}  // namespace
