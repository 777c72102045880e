// The compiled network file: written from a slot and read back into
// another, its record layout and element numbers, and the refusal of
// missing, cut, oversized, inconsistent and corrupted files, which leave the
// slot as it was.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/kinetics/extended_net.h"
#include "tests/kinetics/slot_compare.h"
#include "tests/kinetics/xks_records.h"
#include "tests/support/host_fixture.h"

namespace {

using namespace kintest;
namespace fs = std::filesystem;

// A second slot that files are read into, and a copy of it before a read.
MechSlot g_back;
// read_back copies these bytes over g_back before a read, so a test sets what the reader finds in
// the slot by changing this copy, not g_back.
MechSlot g_before;

// First line of the boxes for errors met in a file's contents; a failed open and a bad name give
// other lines. The blank before the closing quote is part of the expected text.
const std::string kFileLine = "  FCC eXtended Kinetic System File \"testnet.xks \"";

// Fixture that takes a network through testnet.xks: a test fills a slot, write_slot writes it, the
// test may alter the bytes on disk, and read_back loads the result into g_back. The slot written
// and the slot read are separate, so the two can be compared field by field.
class CompiledFile : public fcctest::HostTest {
 protected:
  fs::path file(const std::string& name = "testnet") const { return dir() / (name + ".xks"); }
  // Direction 1 reads and 2 writes. The other fields keep their XksCall defaults, and a test
  // overrides mech, slot, dir or caps on the returned copy.
  XksCall call(i64 direction) const {
    XksCall c;
    c.direction = direction;
    c.dir = model_dir();
    return c;
  }
  // Writes the slot as "testnet.xks"; the call's counts tell the extended
  // section's extents.
  void write_slot(MechSlot& s) {
    // A fatal assertion here leaves only this helper, not the calling test, so a failed write can
    // be followed by further failures from reading.
    XksCall w = call(2);
    ASSERT_EQ(run_xks(s, w), 0) << out(kUnit3);
  }
  // Reads the file into the second slot, which holds the built-in network
  // before; returns the error count and checks that a refused file changed
  // nothing and that the file is closed whatever happened.
  i64 read_back(const Caps& caps = Caps()) {
    // Copied as raw bytes, not by assignment, so that padding matches as well and the memcmp below
    // can compare the whole object.
    std::memcpy(static_cast<void*>(&g_back), &g_before, sizeof g_back);
    XksCall r = call(1);
    r.caps = caps;
    // Tests call this in loops and then compare the message units in full, so text from an earlier
    // read has to be gone before this one starts.
    clear_message_units();
    const i64 e = run_xks(g_back, r);
    EXPECT_FALSE(eqhost::unit_open(EQS_INT("LUN1", 4)));
    if (e != 0) {
      EXPECT_EQ(std::memcmp(&g_back, &g_before, sizeof g_back), 0) << "a refused file changed the slot";
    }
    // Kept for the tests that check what the call itself hands back: tag_out, start_count and
    // entry_count.
    last_ = r;
    return e;
  }
  // The copy must be taken between the build and the second reset: it needs the finished built-in
  // network, while the test itself should start from a reset slot.
  void SetUp() override {
    HostTest::SetUp();
    reset();
    ASSERT_EQ(build_builtin(), 0);
    std::memcpy(static_cast<void*>(&g_before), &slot(), sizeof g_before);
    reset();
  }
  XksCall last_;
};

// Matches a whole line including its indent of five blanks, so a line that merely contains the
// text does not count. Used where one or two lines of a box matter rather than all of it.
bool has_line(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), "     " + text) != lines.end();
}

TEST_F(CompiledFile, BuiltInNetworkRoundTrip) {
  ASSERT_EQ(build_builtin(), 0);
  write_slot(slot());
  ASSERT_TRUE(fs::exists(file()));
  // SetUp left this same built-in network in g_before. Without the zeroing, g_back would already
  // hold it and a reader that loaded nothing would still pass the comparison.
  std::memset(static_cast<void*>(&g_before), 0, sizeof g_before);
  ASSERT_EQ(read_back(), 0) << out(kUnit3);
  expect_same_network(slot(), g_back, 0, 0);
  EXPECT_EQ(last_.tag_out, "TESTTAG");
  EXPECT_EQ(last_.start_count, 0);
  EXPECT_EQ(last_.entry_count, 0);
  // The start list of no product slots is written as the single start 1.
  EXPECT_EQ(g_back.ExtProdStart[0], 1);
  // A successful read must write nothing to either message unit.
  EXPECT_TRUE(out(kUnit1).empty() && out(kUnit3).empty()) << out(kUnit3);
}

TEST_F(CompiledFile, ExtendedNetworkRoundTrip) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0) << out(kUnit1);
  write_slot(n.s());
  std::memset(static_cast<void*>(&g_before), 0, sizeof g_before);
  ASSERT_EQ(read_back(), 0) << out(kUnit3);
  // Group reactions: slots 2 + 1 + 2, entries 2 + 1 + 3.
  EXPECT_EQ(last_.start_count, 5);
  // These two counts are also the extents passed to expect_same_network below, which takes them as
  // 5 and 6.
  EXPECT_EQ(last_.entry_count, 6);
  expect_same_network(n.s(), g_back, 5, 6);
}

TEST_F(CompiledFile, RecordsFollowTheLayout) {
  ExtendedNet net;
  ASSERT_EQ(net.finish(), 0);
  write_slot(net.s());
  const std::vector<Record> ext = read_records(file());
  // record_elements gives one element number per expected record, so its length is the expected
  // record count. An element made of several records appears several times in the list.
  EXPECT_EQ(ext.size(), record_elements(16, 26, 5, 3, 2, 3).size());
  // Counts and sizes the layout fixes.
  EXPECT_EQ(ext[0].size(), 10u);
  // Up to element 13 the index is one less than the element number, so ext[1] is element 2 and
  // ext[12] opens element 13. From there on, element 13 spans several records and the two drift
  // apart.
  EXPECT_EQ(word(ext[1], 0), MECH_OPT_WORDS);
  EXPECT_EQ(ext[2].size(), static_cast<std::size_t>(8 * MECH_OPT_WORDS));
  EXPECT_EQ(word(ext[3], 0), KIN_OPT_WORDS);
  EXPECT_EQ(word(ext[5], 0), SPC_HEADER_WORDS);
  EXPECT_EQ(ext[10].size(), 4u * 32u) << "species abbreviations, 32 characters each";
  EXPECT_EQ(word(ext[12], 0), SPC_RECORD_WORDS);
  // The atoms of the host species only, one record per atom.
  EXPECT_EQ(ext[13 + 16 + 1].size(), 4u * 8u);

  // The built-in network is written to the same file name, which replaces the extended file. That
  // is fine here because its records are already in memory.
  reset();
  ASSERT_EQ(build_builtin(), 0);
  write_slot(slot());
  const std::vector<Record> builtin = read_records(file());
  EXPECT_EQ(builtin.size(), record_elements(16, 26, 0, 68, 12, 21).size());
  // A network without extended reactions: empty index and group lists, one start.
  const std::vector<std::int64_t> e = record_elements(16, 26, 0, 68, 12, 21);
  // Turns an element number into the index of its first record. The sums with 26 allow for the 26
  // reaction fields, which have one element number each, so the later numbers move up by 26: 43 +
  // 26 is element 69.
  auto at = [&](std::int64_t element) {
    return static_cast<std::size_t>(std::find(e.begin(), e.end(), element) - e.begin());
  };
  EXPECT_EQ(builtin[at(43 + 26)].size(), 0u);
  EXPECT_EQ(builtin[at(45 + 26)].size(), 8u);
  EXPECT_EQ(word(builtin[at(45 + 26)], 0), 1);
  EXPECT_EQ(builtin[at(49 + 26)].size(), 0u);
  EXPECT_EQ(word(builtin[at(50 + 26)], 0), GROUP_RECORD_WORDS);
  EXPECT_EQ(builtin[at(51 + 26)].size(), 0u) << "no group records, empty fractions";
}

TEST_F(CompiledFile, MissingFileGivesTheOpenBox) {
  // SetUp writes no file, so this read finds none. It counts as one error, and read_back also
  // checks that the slot kept its bytes.
  EXPECT_EQ(read_back(), 1);
  expect_on_both_units(error_box({"  Opening \"testnet.xks \" kinetic system file."}));
}

TEST_F(CompiledFile, CutFilesReportTheElementReached) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  write_slot(n.s());
  const std::vector<Record> recs = read_records(file());
  const std::vector<std::int64_t> elements = record_elements(16, 26, 5, 3, 2, 3);
  ASSERT_EQ(recs.size(), elements.size());
  // Each record is tried as the first one missing and then as the one broken off. At i = 0 the
  // first file is empty, which must also be reported as an unexpected end.
  for (std::size_t i = 0; i < recs.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<Record> head(recs.begin(), recs.begin() + static_cast<std::ptrdiff_t>(i));
    // Cut before the record: end of file.
    write_bytes(file(), frame(head));
    EXPECT_EQ(read_back(), 1);
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  Unexpected end of file during read")) << out(kUnit1);
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  at element number " + i6(elements[i]))) << out(kUnit1);
    // Cut inside the record: a damaged record.
    std::string bytes = frame(std::vector<Record>(recs.begin(), recs.begin() + static_cast<std::ptrdiff_t>(i + 1)));
    // Drops half of the last record's data plus 2 bytes of its frame. A record of 32 bytes loses
    // 18, and an empty one still loses 2, so the last record is incomplete whatever its size.
    bytes.resize(bytes.size() - 2 - recs[i].size() / 2);
    write_bytes(file(), bytes);
    EXPECT_EQ(read_back(), 1);
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  Damaged record during read")) << out(kUnit1);
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  at element number " + i6(elements[i]))) << out(kUnit1);
  }
  // One box in full: a file that ends inside the species fields.
  const std::vector<Record> head(recs.begin(), recs.begin() + 20);
  // The 20 records kept have indices 0 to 19, so the first one missing is index 20. Element 13
  // covers its count at index 12 and sixteen fields at 13 to 28, hence the 13 in the box.
  write_bytes(file(), frame(head));
  EXPECT_EQ(read_back(), 1);
  expect_on_both_units(error_box({kFileLine, "  Unexpected end of file during read", "  at element number     13",
                                  "  Contact TOVA for assistance."}));
}

// The extended network's file, its records and their element numbers.
struct ExtFile {
  std::vector<Record> recs;
  // Runs parallel to recs: elements[i] is the number reported for trouble in recs[i]. The
  // arguments fit the extended network only.
  std::vector<std::int64_t> elements = record_elements(16, 26, 5, 3, 2, 3);
  // The index of the first record of element E, plus K.
  std::size_t at(std::int64_t e, std::size_t k = 0) const {
    // E must occur in the list; for an absent number the search ends at the list's size and the
    // index points past the records.
    return static_cast<std::size_t>(std::find(elements.begin(), elements.end(), e) - elements.begin()) + k;
  }
};

// Adds helpers for tests that start from a good extended file and spoil one place in it, so that
// the error reported can be tied to that change.
class CompiledFileChecks : public CompiledFile {
 protected:
  // Returns the good records and also leaves the good file on disk, which the capacity test relies
  // on when it ignores the result.
  ExtFile base() {
    ExtendedNet n;
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(n.finish(), 0);
    write_slot(n.s());
    ExtFile f;
    f.recs = read_records(file());
    return f;
  }
  // Reads the file with one word of one record replaced.
  i64 read_spoiled(const ExtFile& f, std::int64_t element, std::size_t record, std::size_t w, std::int64_t value) {
    // Works on a copy, so F stays good for the next case. Framing afresh keeps the record lengths
    // consistent, which leaves the replaced word as the one thing wrong.
    std::vector<Record> recs = f.recs;
    set_word(recs[f.at(element, record)], w, value);
    write_bytes(file(), frame(recs));
    return read_back();
  }
};

TEST_F(CompiledFileChecks, EveryCapacityHoldsItsExactValue) {
  struct Case {
    Caps::Ix cap;
    i64 fits;  // the smallest capacity that takes the file
    const char* name;
    i64 element;
    // The number the box gives as the minimum, kept apart from fits because the two are not equal
    // in every row.
    i64 required;
  };
  // Element 77, written 51 + 26, is where the group records start, with one element each. This
  // network has five of them, so the fractions that follow are element 77 + 5 = 82, and later
  // elements are counted from there.
  const i64 g = 51 + 26 + 5;
  const Case cases[] = {
      {Caps::Ix(0), 60, "MECH_OPT_WORDS", 2, 60},
      {Caps::Ix(1), 15, "KINCAP_2", 4, 15},
      {Caps::Species, 4, "MAX_SPECIES", 7, 4},
      {Caps::IntRxn, 10, "MAX_INT_RXN", 24, 10},
      {Caps::RCoef, 12, "MAX_INTRXN_(R/P)COEF", 26, 12},
      {Caps::PCoef, 15, "MAX_INTRXN_(R/P)COEF", 26, 15},
      {Caps::NgPtr, 1, "MAX_NG_PTR", 37, 1},
      {Caps::Ix(11), 5, "MAX_EXT_RXN", 66, 5},
      {Caps::RevRxn, 1, "MAX_REV_RXN", 66, 1},
      // The five slots need six starts.
      {Caps::Ix(13), 6, "MAX_EXTGRP_IDX", 70, 5},
      {Caps::Ix(14), 6, "MAX_EXTGRP_PTR", 72, 6},
      {Caps::RxnClass, 3, "MAX_RXN_CLASS", g + 2, 3},
      {Caps::SelClass, 2, "MAX_SEL_CLASS", g + 2, 2},
      {Caps::ActGroup, 3, "MAX_ACT_GROUP", g + 2, 3},
      {Caps::Ix(8), 4, "MAX_CLASS_GROUP_PTR", g + 11, 4},
  };
  base();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made new for each case, so one capacity at a time is lowered and the others keep their
    // defaults.
    Caps caps;
    caps.set(c.cap, c.fits);
    EXPECT_EQ(read_back(caps), 0) << out(kUnit1);
    // One below the smallest fit must fail, which pins the limit from both sides: 4 species load
    // with a capacity of 4 and are refused with 3.
    caps.set(c.cap, c.fits - 1);
    EXPECT_EQ(read_back(caps), 1);
    expect_on_both_units(error_box(
        {kFileLine, "  " + std::string(c.name) + " of executable = " + i6(c.fits - 1), "  to small to load mechanism.",
         "  Minimum " + std::string(c.name) + " required = " + i6(c.required), "  Contact TOVA for assistance."}));
  }
}

TEST_F(CompiledFileChecks, CountsOverTheirRecordsAreRefused) {
  struct Case {
    std::int64_t element;
    std::size_t record, word;  // record: offset from the element's first record
    std::int64_t value;
    const char* name;
    // The default capacity, since read_spoiled passes no Caps. Most values in the table are one
    // above it.
    i64 cap;
  };
  // The row for element 70 uses a count equal to its capacity: 300 slots need 301 starts, so 300
  // is already too many.
  const std::int64_t g = 51 + 26 + 5;
  const Case cases[] = {
      {2, 0, 0, 61, "MECH_OPT_WORDS", 60},
      {4, 0, 0, 16, "KINCAP_2", 15},
      {6, 0, 0, 17, "SPC_HEADER_WORDS", 16},
      {7, 0, 0, 4801, "MAX_SPECIES", 4800},
      {9, 0, 0, 26, "KEY_SPECIES_WORDS", 25},
      {13, 0, 0, 17, "SPC_RECORD_WORDS", 16},
      {20, 0, 0, 76, "MECH_THERMO_WORDS", 75},
      {23, 0, 0, 251, "MAX_INT_RXN", 250},
      {25, 0, 10, 3001, "MAX_INTRXN_(R/P)COEF", 3000},
      {39, 0, 0, 27, "RXN_RECORD_WORDS", 26},
      {66, 0, 1, 201, "MAX_EXT_RXN", 200},
      {66, 0, 0, 801, "MAX_REV_RXN", 800},
      {68, 0, 0, 151, "MAX_EXT_GROUP", 150},
      {70, 0, 0, 300, "MAX_EXTGRP_IDX", 300},
      {72, 0, 0, 301, "MAX_EXTGRP_PTR", 300},
      {76, 0, 0, 23, "GROUP_RECORD_WORDS", 22},
      {g + 1, 0, 0, 51, "KIN_COUNT_WORDS", 50},
      {g + 2, 0, 1, 91, "MAX_RXN_CLASS", 90},
      {g + 2, 0, 2, 31, "MAX_SEL_CLASS", 30},
      {g + 2, 0, 7, 26, "MAX_ACT_GROUP", 25},
      {g + 3, 0, 0, 21, "CLASS_RECORD_WORDS", 20},
      {g + 5, 0, 0, 11, "SEL_INT_WORDS", 10},
      {g + 7, 0, 0, 31, "SEL_REAL_WORDS", 30},
      {g + 9, 0, 0, 16, "ACT_RECORD_WORDS", 15},
  };
  const ExtFile f = base();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read_spoiled(f, c.element, c.record, c.word, c.value), 1);
    // Only the two lines with the name and the numbers are checked here; the capacity test above
    // compares the box in full.
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  " + std::string(c.name) + " of executable = " + i6(c.cap)))
        << out(kUnit1);
    EXPECT_TRUE(has_line(unit_lines(kUnit1), "  Minimum " + std::string(c.name) + " required = " + i6(c.value)))
        << out(kUnit1);
  }
}

TEST_F(CompiledFileChecks, BadIndicesStartListsAndCountsAreRefused) {
  struct Case {
    std::int64_t element;
    std::size_t record, word;
    std::int64_t value;
    // Not always the spoiled element: a wrong product group put into element 73 is reported at
    // element 75.
    std::int64_t reported;  // element number in the box
    const char* what;
    // Limit is the bound that was broken, so species 0 shows 1 and species 5 of four shows 4.
    // Shown can differ from the value written: setting the slot count at element 70 to 4 is
    // reported as 5 against a limit of 4.
    std::int64_t shown, limit;
  };
  const std::int64_t g = 51 + 26 + 5;
  const Case cases[] = {
      {2, 0, 0, -1, 2, "Number of option words", -1, 0},
      {7, 0, 1, 5, 7, "Number of host species", 5, 4},
      {7, 0, 4, 5, 7, "Number of lumps", 5, 4},
      {10, 0, 0, 5, 10, "Key species", 5, 4},
      {13, 4, 0, 9, 13, "Related species", 9, 4},
      {25, 0, 0, 2, 25, "Reactant start list", 2, 1},
      {25, 0, 3, 0, 25, "Reactant start list", 0, 3},
      {27, 0, 0, 0, 27, "Reactant species", 0, 1},
      {28, 0, 0, 5, 28, "Product species", 5, 4},
      {31, 0, 2, 0, 31, "Consuming start list", 0, 9},
      {33, 0, 0, 11, 33, "Consuming reaction", 11, 10},
      {34, 0, 0, 0, 34, "Consuming reactant entry", 0, 1},
      {36, 0, 1, 15, 36, "Forming product entry", 15, 14},
      {37, 0, 0, 0, 37, "Net-generation start list", 0, 1},
      {39 + 9, 0, 0, 4, 48, "Reaction class number", 4, 3},
      {69, 0, 0, 11, 69, "Internal reaction of an extended reaction", 11, 10},
      {70, 0, 0, 4, 70, "Product slots of the group reactions", 5, 4},
      {71, 0, 0, 0, 71, "Product-group start list", 0, 1},
      {73, 0, 0, 3, 75, "Product group of an entry", 3, 2},
      {75, 0, 2, 9, 75, "Group records of the group reactions", 12, 5},
      {g + 2, 0, 0, 8, g + 2, "Count of own-rate reactions", 8, 7},
      {g + 2, 0, 10, 3, g + 2, "Count of structural terms", 3, 7},
      {g + 4, 0, 18, 0, g + 4, "Class group record", 0, 1},
      {g + 6, 1, 1, 31, g + 6, "Number of selectivity parameters", 31, 30},
      {g + 11, 0, 1, 0, g + 11, "Class group start list", 0, 1},
      {g + 12, 0, 0, 4, g + 12, "Activity group of a class", 4, 3},
  };
  const ExtFile f = base();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read_spoiled(f, c.element, c.record, c.word, c.value), 1);
    expect_on_both_units(error_box({kFileLine, "  Invalid data at element number " + i6(c.reported),
                                    "  " + std::string(c.what) + " out of range.", "  Value is - " + i6(c.shown),
                                    "  Limit is - " + i6(c.limit), "  Contact TOVA for assistance."}));
  }
}

TEST_F(CompiledFileChecks, NonFiniteRealsAndWrongRecordLengthsAreRefused) {
  const ExtFile f = base();
  const std::int64_t g = 51 + 26 + 5;
  struct Case {
    std::int64_t element;
    std::size_t word;
    double value;
  };
  // Covers NaN and both infinities, in four different real records. The box counts entries from 1,
  // so word 5 of element 74 appears as entry 6.
  for (const Case& c : {Case{14, 1, std::nan("")}, Case{29, 0, std::numeric_limits<double>::infinity()},
                        Case{74, 5, -std::numeric_limits<double>::infinity()}, Case{g, 4, std::nan("")}}) {
    SCOPED_TRACE(c.element);
    std::vector<Record> recs = f.recs;
    set_real(recs[f.at(c.element)], c.word, c.value);
    write_bytes(file(), frame(recs));
    EXPECT_EQ(read_back(), 1);
    expect_on_both_units(error_box(
        {kFileLine, "  Invalid data at element number " + i6(c.element), "  Real value is not a finite number.",
         "  Entry number is - " + i6(static_cast<i64>(c.word) + 1), "  Contact TOVA for assistance."}));
  }
  // A record one word shorter or longer than its count says.
  for (const std::int64_t delta : {-8, 8}) {
    std::vector<Record> recs = f.recs;
    recs[f.at(8)].resize(static_cast<std::size_t>(static_cast<std::int64_t>(recs[f.at(8)].size()) + delta));
    write_bytes(file(), frame(recs));
    EXPECT_EQ(read_back(), 1);
    expect_on_both_units(error_box(
        {kFileLine, "  Damaged record during read", "  at element number      8", "  Contact TOVA for assistance."}));
  }
}

TEST_F(CompiledFileChecks, AGoodFileLoadsAfterARefusedOne) {
  const ExtFile f = base();
  // 99 lies far above the four species of this network. The read after it shows that a refusal
  // leaves nothing behind that would block a good file.
  EXPECT_EQ(read_spoiled(f, 27, 0, 0, 99), 1);
  write_bytes(file(), frame(f.recs));
  EXPECT_EQ(read_back(), 0) << out(kUnit1);
}

// Seeded mutations of valid files: every file is either refused with the
// slot untouched, or loaded as a slot whose lists a write accepts again.
TEST_F(CompiledFileChecks, MutatedFilesAreRefusedOrLoadedWhole) {
  std::vector<std::string> bases;
  // Even runs mutate the extended network and odd runs the built-in one, so files with and without
  // extended reactions are both covered.
  bases.push_back(frame(base().recs));
  reset();
  ASSERT_EQ(build_builtin(), 0);
  write_slot(slot());
  bases.push_back(frame(read_records(file())));

  // The fixed seed lets a failing run number be repeated with the same build.
  std::mt19937_64 rng(20240611);
  const auto start = std::chrono::steady_clock::now();
  // Many of these sit on or next to a capacity, such as 150 and 151 or 4800 and 4801, where an
  // off-by-one test would show. The two extremes would overflow sums or products formed before a
  // range check.
  const std::int64_t special[] = {-1,
                                  0,
                                  1,
                                  2,
                                  15,
                                  16,
                                  25,
                                  26,
                                  30,
                                  50,
                                  90,
                                  149,
                                  150,
                                  151,
                                  199,
                                  200,
                                  250,
                                  299,
                                  300,
                                  301,
                                  800,
                                  3000,
                                  4800,
                                  4801,
                                  std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};
  int refused = 0, loaded = 0;
  for (int run = 0; run < 3000; ++run) {
    // Bounds the time on a slow machine; the count after the loop makes sure that enough runs were
    // still made.
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) break;
    std::string bytes = bases[static_cast<std::size_t>(run % 2)];
    const int nmut = 1 + static_cast<int>(rng() % 3);
    // A cut at position 0 empties the file, and the remainder by its size would then be undefined,
    // so mutation stops there. The empty file is still read.
    for (int m = 0; m < nmut && !bytes.empty(); ++m) {
      const std::size_t pos = rng() % bytes.size();
      switch (rng() % 4) {
        case 0:  // flip bits of one byte
          // The mask is 1 to 255 and not 0, so the byte is sure to change.
          bytes[pos] = static_cast<char>(bytes[pos] ^ static_cast<char>(1 + rng() % 255));
          break;
        case 1:  // cut the file
          bytes.resize(pos);
          break;
        case 2: {  // a count or index word at a word boundary of some record
          std::vector<Record> recs = read_records_bytes(bytes);
          // Earlier mutations may have left no readable record. The break leaves the switch only,
          // so this mutation is skipped and the next one still runs.
          if (recs.empty()) break;
          Record& r = recs[rng() % recs.size()];
          if (r.size() < 8) break;
          set_word(r, (rng() % (r.size() / 8)), special[rng() % std::size(special)]);
          bytes = frame(recs);
          break;
        }
        default: {  // a small value anywhere word-aligned
          std::vector<Record> recs = read_records_bytes(bytes);
          if (recs.empty()) break;
          Record& r = recs[rng() % recs.size()];
          if (r.size() < 8) break;
          const std::size_t k = rng() % (r.size() / 8);
          // Shifts the stored word by -3 to 3, which gives plausible values close to the right one
          // and reaches the consistency checks behind the plain range checks. A shift of 0 leaves
          // it unchanged.
          set_word(r, k, word(r, k) + static_cast<std::int64_t>(rng() % 7) - 3);
          bytes = frame(recs);
          break;
        }
      }
    }
    write_bytes(file(), bytes);
    const i64 e = read_back();
    // Reading has to stop at its first error, so more than one error fails the test even though
    // the file was refused.
    ASSERT_LE(e, 1) << "run " << run;
    if (e == 1) {
      ++refused;
      continue;
    }
    ++loaded;
    // What the reader took, the writer's checks take too.
    XksCall w = call(2);
    // A different name keeps the mutated testnet.xks on disk as it was read.
    w.mech = "AGAIN";
    ASSERT_EQ(run_xks(g_back, w), 0) << "run " << run << "\n" << out(kUnit3);
  }
  EXPECT_GT(refused, 0);
  // Guards against a pass after hardly any runs when the time limit ends the loop early.
  EXPECT_GT(loaded + refused, 200);
}

TEST_F(CompiledFileChecks, WriterRefusesASlotTheFileCouldNotHold) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  write_slot(n.s());
  // The reference for the check that a refused write leaves an existing file byte for byte as it
  // was, which means the slot must be checked before the file is replaced.
  const std::string good = frame(read_records(file()));
  struct Case {
    const char* what;
    void (*spoil)(MechSlot&);
    std::vector<std::string> box;
  };
  const Case cases[] = {
      {"too many reactions",
       [](MechSlot& s) { s.NIntRxn = MAX_INT_RXN + 1; },
       {kFileLine, "  MAX_INT_RXN of executable =    250", "  to small to load mechanism.",
        "  Minimum MAX_INT_RXN required =    251", "  Contact TOVA for assistance."}},
      {"a product naming no species",
       [](MechSlot& s) { s.RxnProdSpecies[0] = 0; },
       {kFileLine, "  Invalid data at element number     28", "  Product species out of range.", "  Value is -      0",
        "  Limit is -      1", "  Contact TOVA for assistance."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, because the spoiling changes the network itself.
    ExtendedNet spoiled;
    ASSERT_EQ(spoiled.finish(), 0);
    c.spoil(spoiled.s());
    clear_message_units();
    XksCall w = call(2);
    EXPECT_EQ(run_xks(spoiled.s(), w), 1);
    expect_on_both_units(error_box(c.box));
    EXPECT_EQ(frame(read_records(file())), good) << "the file was touched";
  }
}

TEST_F(CompiledFileChecks, WriteIntoAMissingFolderGivesTheOpenBox) {
  ExtendedNet n;
  ASSERT_EQ(n.finish(), 0);
  XksCall w = call(2);
  // Appending an empty path ends the string with a separator. The folder is not created, so the
  // open fails.
  w.dir = (dir() / "missing" / "").string();
  EXPECT_EQ(run_xks(n.s(), w), 1);
  EXPECT_TRUE(has_line(unit_lines(kUnit1), "  Opening \"testnet.xks \" kinetic system file.")) << out(kUnit1);
  EXPECT_FALSE(eqhost::unit_open(EQS_INT("LUN1", 4)));
}

TEST_F(CompiledFile, FileNameIsThePlainNameInLowerCase) {
  ASSERT_EQ(build_builtin(), 0);
  XksCall w = call(2);
  w.mech = "Fcc_1-X";
  ASSERT_EQ(run_xks(slot(), w), 0) << out(kUnit3);
  EXPECT_TRUE(fs::exists(dir() / "fcc_1-x.xks"));
  XksCall r = call(1);
  r.mech = "FCC_1-X";
  // Calls run_xks directly, since read_back reads under the default name. The name is spelled in
  // other letter case than for the write, yet must lead to the same file.
  EXPECT_EQ(run_xks(g_back, r), 0) << out(kUnit3);
  EXPECT_EQ(g_back.NIntRxn, slot().NIntRxn);
}

TEST_F(CompiledFile, NamesThatAreNotPlainAreRefusedBeforeAnyFileIsTouched) {
  for (const char* name : {"A/B", "..", "A.B", "A B", " AB", "", "A\\B", "A\tB"}) {
    SCOPED_TRACE(name);
    for (const i64 direction : {1, 2}) {
      clear_message_units();
      XksCall c = call(direction);
      c.mech = name;
      EXPECT_EQ(run_xks(slot(), c), 1);
      // The box shows the name without trailing blanks and with a tab as a question mark, so the
      // expected text is adapted in the same way.
      std::string shown(fcc::rtrim(name));
      for (char& ch : shown)
        if (ch == '\t') ch = '?';
      expect_on_both_units(error_box({"  FCC eXtended Kinetic System File name \"" + shown + "\"",
                                      "  is not a plain name (letters, digits, _ and -)."}));
    }
  }
  // Both directions were tried with each name, so an empty folder shows that the refused writes
  // created no file. Nothing may be written earlier in this test.
  EXPECT_TRUE(fs::is_empty(dir()));
}

TEST_F(CompiledFile, SlotNumberAndDirectionOutOfRange) {
  struct Case {
    i64 slot, direction;
    std::string what;
    i64 value, limit;
  };
  // One slot and directions 1 and 2 are valid, and each range is tried just below and just above.
  // Direction 0 is also reported with the upper limit, 2.
  for (const Case& c : {Case{0, 1, "Mechanism slot number", 0, 1}, Case{2, 1, "Mechanism slot number", 2, 1},
                        Case{1, 0, "Direction flag", 0, 2}, Case{1, 3, "Direction flag", 3, 2}}) {
    SCOPED_TRACE(c.what + std::to_string(c.value));
    clear_message_units();
    XksCall x = call(c.direction);
    x.slot = c.slot;
    EXPECT_EQ(run_xks(slot(), x), 1);
    expect_on_both_units(error_box({"  FCC eXtended Kinetic System File", "", "  " + c.what + " out of range.",
                                    "  Value is - " + i6(c.value), "  Limit is - " + i6(c.limit)}));
  }
}

}  // namespace
