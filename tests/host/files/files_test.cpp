// Opening and closing files on units: specifiers, the case of extensions,
// plain names, replacing the build message file, the console fall-back of a
// failed open for writing, unformatted records, existence inquiries and the
// splitting of typed paths.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::Text;

// The model folder one level down in the test's own, so that a name out of
// it (refused) could only reach the test's own folder.
class Files : public fcctest::HostTest {
 protected:
  Files() : HostTest("model") {}
  // The status handed in is added to by the call and then returned, so a test can pass a non-zero
  // start and see whether the open kept it: 4 comes back as 4 from a good open and as 5 from a
  // failed one.
  eqs_int open(eqs_int unit, const std::string& name, const std::string& ext, const std::string& spec,
               eqs_int status = 0) {
    const Text<48> dir(model_dir());
    const Text<32> n(name);
    // The four lengths at the end belong to the directory, name, extension and specifiers, in that
    // order. 48 and 32 must match the Text fields above; the extension and specifiers go in at
    // their exact size, unpadded.
    EQS_OPEN(&unit, dir.c, n.c, ext.data(), spec.data(), &status, 48, 32, static_cast<eqs_len>(ext.size()),
             static_cast<eqs_len>(spec.size()));
    return status;
  }
  // Closing a unit that is not open gives back the status unchanged, so tests may call this after
  // an open that was refused.
  eqs_int close(eqs_int unit, const std::string& spec = "STATUS=KEEP", eqs_int status = 0) {
    EQS_CLOSE(&unit, spec.data(), &status, static_cast<eqs_len>(spec.size()));
    return status;
  }
  // The outcome goes to the caller through ios; the line is returned whatever ios says, so look at
  // ios before relying on the text.
  std::string readln(eqs_int unit, eqs_int* ios) {
    Text<80> line;
    eqs_int n = 0;
    EQS_READLN(&unit, line.c, &n, ios, 80);
    return line.str();
  }
  bool writeln(eqs_int unit, const std::string& text) {
    // Starts at a value that is not success, so a call that left ios alone would count as a failed
    // write.
    eqs_int ios = -9;
    EQS_WRITELN(&unit, text.data(), &ios, static_cast<eqs_len>(text.size()));
    return ios == 0;
  }
};

TEST_F(Files, SpecifiersAreReadWithoutRegardToBlanksOrCase) {
  write_file("riser.cfg", "TITLE = x\n");
  struct Case {
    std::string spec;
    eqs_int status;
  };
  // The refused lists each break one rule: an access other than sequential, an unknown status, an
  // empty item between two commas, and a keyword that is not known.
  const Case cases[] = {
      {"STATUS=OLD,READONLY", 0},
      {"STATUS=OLD", 0},
      {" status = old , readonly ", 0},
      {"STATUS=UNKNOWN,READONLY", 0},
      {"STATUS=OLD,ACCESS=DIRECT", 1},
      {"STATUS=ANCIENT", 1},
      {"STATUS=OLD,,READONLY", 1},
      {"STATUS=OLD,POSITION=APPEND", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(open(20, "riser", "CFG", c.spec), c.status);
    // 9 is neither of the results expected below, so an ios the read never set would show.
    eqs_int ios = 9;
    // The read is made after a refused open too: it must then report 1, which shows that the unit
    // was left without a file.
    const std::string first = readln(20, &ios);
    EXPECT_EQ(ios, c.status == 0 ? 0 : 1);
    if (c.status == 0) {
      EXPECT_EQ(first, "TITLE = x");
    }
    EXPECT_EQ(close(20), 0);
  }
}

TEST_F(Files, ExtensionsAreFoundWhateverTheirCase) {
  write_file("lower.cfg", "a\n");
  write_file("upper.CFG", "b\n");
  write_file("mixed.CfG", "c\n");
  const char* exts[] = {"CFG", "cfg", "Cfg"};
  // Nine opens in all, three spellings asked for against three on the disk. Each must find its
  // file, also where neither spelling equals the other, as "Cfg" against "mixed.CfG".
  for (const char* ext : exts)
    for (const char* name : {"lower", "upper", "mixed"}) {
      SCOPED_TRACE(std::string(name) + "." + ext);
      EXPECT_EQ(open(20, name, ext, "STATUS=OLD,READONLY"), 0);
      EXPECT_EQ(close(20), 0);
    }
  // The name's own case is kept: "LOWER" is another file.
  EXPECT_EQ(open(20, "LOWER", "cfg", "STATUS=OLD,READONLY"), 1);
  EXPECT_EQ(open(20, "absent", "cfg", "STATUS=OLD,READONLY"), 1);
}

TEST_F(Files, OnlyPlainNamesAreOpened) {
  // The folder and the file in it exist, so "sub/inner" is refused for its form and not because
  // nothing is there.
  std::filesystem::create_directory(dir() / "sub");
  write_file("sub/inner.cfg", "x\n");
  write_file("ok.cfg", "x\n");
  // Two dots in a row are refused even with no separator beside them, as in "a..b"; so are a
  // backslash and a name of blanks alone.
  const char* refused[] = {"sub/inner", "../ok", "..", ".", "a\\b", "a..b", "   "};
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    EXPECT_EQ(open(20, name, "cfg", "STATUS=OLD,READONLY"), 1);
    EXPECT_FALSE(eqhost::unit_open(20));
  }
  // A control character inside the name is refused as well; here it is a tab.
  const std::string ctl = std::string("o") + '\t' + "k";
  EXPECT_EQ(open(20, ctl, "cfg", "STATUS=OLD,READONLY"), 1);
  // The extension is held to the same rule as the name: "ok.cfg" exists, yet a path typed as the
  // extension is refused.
  EXPECT_EQ(open(20, "ok", "../x", "STATUS=OLD,READONLY"), 1);
  // Leading blanks do not count as part of the name, so this opens "ok.cfg".
  EXPECT_EQ(open(20, "  ok", "cfg", "STATUS=OLD,READONLY"), 0);
}

// A failed open leaves the file and the system's reason for the boxes that
// report it; the unit's next good open clears it.
TEST_F(Files, AFailedOpenKeepsItsReason) {
  write_file("ok.cfg", "x\n");
  write_file("big.cfg", "x\n");
  // One byte over the limit: 16 << 20 is 16777216, the number in the expected message, and the
  // file is made 16777217 bytes long.
  std::filesystem::resize_file(dir() / "big.cfg", (std::uintmax_t{16} << 20) + 1);
  struct Case {
    const char* name;
    std::string why;
  };
  // The order matters: "ok" comes last, after four failures on the same unit, so its empty reason
  // shows that a good open clears the one before. The escape byte in the fourth name must appear
  // as "?" in the message, so that no control character reaches a terminal.
  const Case cases[] = {
      {"gone", model_dir() + "gone.cfg cannot be opened (No such file or directory)"},
      {"big", model_dir() + "big.cfg is larger than 16777216 bytes"},
      {"a..b", "\"a..b.cfg\" is not a plain file name"},
      {"a\x1b[2J", "\"a?[2J.cfg\" is not a plain file name"},
      {"ok", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(open(20, c.name, "cfg", "STATUS=OLD,READONLY"), c.why.empty() ? 0 : 1);
    EXPECT_EQ(eqhost::open_failure(20), c.why);
  }
  // The file does not exist either, but the reason kept must be the contradictory specifiers.
  EXPECT_EQ(open(21, "gone", "cfg", "STATUS=NEW,READONLY"), 1);
  EXPECT_EQ(eqhost::open_failure(21), "the open's specifiers \"STATUS=NEW,READONLY\" are not understood");
  EXPECT_EQ(eqhost::open_failure(20), "") << "per unit";
  // The host put back in its initial state keeps no reason of a unit.
  eqhost::reset();
  EXPECT_EQ(eqhost::open_failure(21), "");
}

TEST_F(Files, StatusIsAddedToAndNeverCleared) {
  write_file("here.cfg", "x\n");
  // The first open succeeds and leaves 4; the next fails and makes it 4 + 1 = 5. A caller can thus
  // run several calls on one status and test it once at the end.
  EXPECT_EQ(open(20, "here", "cfg", "STATUS=OLD", 4), 4);
  EXPECT_EQ(open(20, "gone", "cfg", "STATUS=OLD", 4), 5);
  EXPECT_EQ(close(20, "STATUS=KEEP", 3), 3);
}

TEST_F(Files, NewReplacesTheMessageFile) {
  write_file("model.ERR", "an old build's messages\n");
  ASSERT_EQ(open(eqhost::kUnitOut, "model", "ERR", "STATUS=NEW"), 0);
  EXPECT_TRUE(writeln(eqhost::kUnitOut, "first"));
  EXPECT_TRUE(writeln(eqhost::kUnitOut, "second"));
  EXPECT_EQ(close(eqhost::kUnitOut), 0);
  EXPECT_EQ(fcctest::read_file(dir() / "model.ERR"), "first\nsecond\n");
  // An existing file with the extension in another case is the one replaced.
  write_file("other.err", "old\n");
  // The file on the disk ends in "err" and "ERR" is asked for. The last check of this test, that
  // no "other.ERR" appeared beside it, needs a file system that tells case apart.
  ASSERT_EQ(open(eqhost::kUnitOut, "other", "ERR", "STATUS=NEW"), 0);
  EXPECT_TRUE(writeln(eqhost::kUnitOut, "new"));
  EXPECT_EQ(close(eqhost::kUnitOut), 0);
  EXPECT_EQ(fcctest::read_file(dir() / "other.err"), "new\n");
  EXPECT_FALSE(std::filesystem::exists(dir() / "other.ERR"));
}

TEST_F(Files, FailedOpenForWritingGoesToTheConsole) {
  // A directory stands where the file should be: it cannot be opened.
  std::filesystem::create_directory(dir() / "blocked.ERR");
  // The status goes from 2 to 3: the fall-back to the console still counts as a failed open,
  // although writes to the unit succeed afterwards.
  EXPECT_EQ(open(eqhost::kUnitOut, "blocked", "ERR", "STATUS=NEW", 2), 3);
  const auto console = lines(eqhost::kUnitStd);
  ASSERT_EQ(console.size(), 1u);
  // Only the end of the message is compared, so the path before the name may be anything.
  EXPECT_NE(console[0].find("blocked.ERR\" cannot be opened for writing"), std::string::npos);
  // The build goes on: its messages reach the console instead of being lost.
  EXPECT_TRUE(writeln(eqhost::kUnitOut, "  CSRC model \"blocked\" NOT generated. "));
  EXPECT_EQ(lines(eqhost::kUnitStd).back(), "  CSRC model \"blocked\" NOT generated. ");
  // A name that is not plain is refused the same way.
  clear_units();
  EXPECT_EQ(open(eqhost::kUnitOut, "../escape", "ERR", "STATUS=NEW"), 1);
  // The parent is the test's own folder, where the refused name would have led had it been
  // followed.
  EXPECT_FALSE(std::filesystem::exists(dir().parent_path() / "escape.ERR"));
  EXPECT_TRUE(writeln(eqhost::kUnitOut, "still here"));
  EXPECT_EQ(lines(eqhost::kUnitStd).back(), "still here");
  // A failed open for reading leaves the unit closed.
  EXPECT_EQ(open(21, "missing", "cfg", "STATUS=OLD"), 1);
  // Unlike the build message unit above, which stays usable through the console.
  EXPECT_FALSE(eqhost::unit_open(21));
}

TEST_F(Files, ReadOnlyContradictsNew) {
  // Refused before anything is created; the next check looks for a file left behind.
  EXPECT_EQ(open(20, "fresh", "ERR", "STATUS=NEW,READONLY"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir() / "fresh.ERR"));
}

TEST_F(Files, UnknownReadsAnExistingFileAndCreatesAMissingOne) {
  write_file("have.dat", "kept\n");
  // An existing file opened as UNKNOWN is not emptied: its first line can still be read.
  ASSERT_EQ(open(20, "have", "dat", "STATUS=UNKNOWN"), 0);
  eqs_int ios = 9;
  EXPECT_EQ(readln(20, &ios), "kept");
  EXPECT_EQ(close(20), 0);
  ASSERT_EQ(open(20, "made", "dat", ""), 0);
  EXPECT_TRUE(writeln(20, "made"));
  EXPECT_EQ(close(20), 0);
  EXPECT_EQ(fcctest::read_file(dir() / "made.dat"), "made\n");
}

TEST_F(Files, CloseKeepsOrDeletes) {
  ASSERT_EQ(open(20, "scratch", "dat", "STATUS=NEW"), 0);
  EXPECT_EQ(close(20, "STATUS=DELETE"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir() / "scratch.dat"));
  ASSERT_EQ(open(20, "kept", "dat", "STATUS=NEW"), 0);
  // Not understood: the file is kept and the close counts as failed.
  EXPECT_EQ(close(20, "STATUS=SHRED"), 1);
  EXPECT_TRUE(std::filesystem::exists(dir() / "kept.dat"));
  // Although the close reported a failure, the unit is free again; a refused specifier does not
  // keep the file open.
  EXPECT_FALSE(eqhost::unit_open(20));
  // Closing a unit that is not open does nothing.
  EXPECT_EQ(close(20), 0);
}

TEST_F(Files, UnformattedRecordsRoundTrip) {
  const std::string spec = "STATUS=OLD, ACCESS=SEQUENTIAL, FORM=UNFORMATTED,READONLY";
  ASSERT_EQ(open(eqhost::kUnitLun1, "fcc10lmp", "xks", "STATUS=NEW,FORM=UNFORMATTED"), 0);
  const eqs_int counts[3] = {46, 7, -1};
  const double reals[2] = {1.5, -2.25e-7};
  const char text[10] = {'F', 'C', 'C', '1', '0', 'L', 'M', 'P', ' ', ' '};
  // nb has two uses: for a write it is the number of bytes to put in the record, for a read it
  // receives the record's full length.
  eqs_int ios = 9, nb = sizeof counts, unit = eqhost::kUnitLun1;
  EQS_RECWRITE(&unit, counts, &nb, &ios);
  EXPECT_EQ(ios, 0);
  nb = sizeof reals;
  EQS_RECWRITE(&unit, reals, &nb, &ios);
  nb = sizeof text;
  EQS_RECWRITE(&unit, text, &nb, &ios);
  // A record of no bytes is legal and is written as one; it is read back below as a record, not as
  // the end of the file.
  nb = 0;
  EQS_RECWRITE(&unit, text, &nb, &ios);
  EXPECT_EQ(ios, 0);
  // A formatted line cannot go to an unformatted unit.
  EXPECT_FALSE(writeln(unit, "text"));
  EXPECT_EQ(close(unit), 0);

  ASSERT_EQ(open(unit, "FCC10LMP", "XKS", spec), 1);  // the name's case matters
  ASSERT_EQ(open(unit, "fcc10lmp", "XKS", spec), 0);
  eqs_int got[3] = {0, 0, 0};
  // Room for one number of the three. The read fills got[0] alone, still reports the full length
  // in nb, and skips the rest of the record, so the next read starts at the reals.
  eqs_int cap = sizeof(eqs_int);
  EQS_RECREAD(&unit, got, &cap, &nb, &ios);  // a read may take less than the record
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(nb, static_cast<eqs_int>(sizeof counts));
  EXPECT_EQ(got[0], 46);
  EXPECT_EQ(got[1], 0);
  double r[2] = {0, 0};
  cap = sizeof r;
  EQS_RECREAD(&unit, r, &cap, &nb, &ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(r[1], -2.25e-7);
  char t[10];
  cap = sizeof t;
  EQS_RECREAD(&unit, t, &cap, &nb, &ios);
  EXPECT_EQ(std::memcmp(t, text, 10), 0);
  // The empty record gives ios 0 with a length of 0; only the read after it, past the last record,
  // gives -1.
  EQS_RECREAD(&unit, t, &cap, &nb, &ios);
  EXPECT_EQ(ios, 0);
  EXPECT_EQ(nb, 0);
  EQS_RECREAD(&unit, t, &cap, &nb, &ios);
  EXPECT_EQ(ios, -1);
  EXPECT_EQ(close(unit), 0);
}

TEST_F(Files, TruncatedRecordIsReportedDamaged) {
  ASSERT_EQ(open(eqhost::kUnitLun1, "cut", "xks", "STATUS=NEW,FORM=UNFORMATTED"), 0);
  const double v[4] = {1, 2, 3, 4};
  eqs_int ios = 9, nb = sizeof v, unit = eqhost::kUnitLun1;
  EQS_RECWRITE(&unit, v, &nb, &ios);
  EQS_RECWRITE(&unit, v, &nb, &ios);
  EXPECT_EQ(close(unit), 0);
  const auto path = dir() / "cut.xks";
  // Six bytes are fewer than one record of four doubles, so the cut falls in the second record and
  // the first stays whole. The reads must give 0 and then 3, which keeps damage apart from a plain
  // end of file (-1).
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 6);
  ASSERT_EQ(open(unit, "cut", "xks", "STATUS=OLD,FORM=UNFORMATTED,READONLY"), 0);
  double r[4];
  eqs_int cap = sizeof r;
  EQS_RECREAD(&unit, r, &cap, &nb, &ios);
  EXPECT_EQ(ios, 0);
  EQS_RECREAD(&unit, r, &cap, &nb, &ios);
  EXPECT_EQ(ios, 3);
  // A formatted unit does not deliver records.
  write_file("plain.cfg", "TITLE = x\n");
  ASSERT_EQ(open(unit, "plain", "cfg", "STATUS=OLD"), 0);
  EQS_RECREAD(&unit, r, &cap, &nb, &ios);
  EXPECT_EQ(ios, 1);
}

TEST_F(Files, InquireTellsExistence) {
  write_file("riser.cfg", "x\n");
  std::filesystem::create_directory(dir() / "folder.CFG");
  struct Case {
    std::string name, ext, what;
    eqs_log exists;
    eqs_int status;
  };
  // A missing file is a proper answer, with exists 0 and status 0. A name that is not plain, or a
  // question other than EXIST, is a failed call: exists is 0 again, but the status is 1.
  const Case cases[] = {
      {"riser", "CFG", "EXIST", 1, 0},  {"riser", "cfg", "EXIST", 1, 0}, {"regen", "CFG", "EXIST", 0, 0},
      {"folder", "CFG", "EXIST", 0, 0},  // a directory is not a model file
      {"../riser", "CFG", "EXIST", 0, 1}, {"riser", "CFG", "SIZE", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + "." + c.ext + " " + c.what);
    const Text<48> d(model_dir());
    const Text<32> n(c.name);
    // The call is told the answer is one character long; the second is a guard that must still be
    // "#" afterwards.
    char answer[2] = {'#', '#'};
    // 7 is neither answer, so the call has to set the result even when it refuses the question.
    eqs_log exists = 7;
    eqs_int status = 0, unit = -5;
    EQS_INQUIRE(&unit, d.c, n.c, c.ext.data(), c.what.data(), answer, &exists, &status, 48, 32,
                static_cast<eqs_len>(c.ext.size()), static_cast<eqs_len>(c.what.size()), 1);
    EXPECT_EQ(exists, c.exists);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(answer[1], '#');
  }
}

TEST_F(Files, ExtractSplitsATypedPath) {
  struct Case {
    std::string path, dir, name;
    eqs_int errors;
  };
  // 47 letters, despite the name: with the "/" the directory is 48 characters and just fills its
  // field. One letter more makes 49 and is refused; likewise a name of 32 fits and one of 33 does
  // not.
  const std::string d48(47, 'd');
  const Case cases[] = {
      {"/models/riser", "/models/", "riser", 0},
      {"/models/riser.CFG", "/models/", "riser", 0},
      {"  models/riser.cfg  ", "models/", "riser", 0},
      {"riser", "", "riser", 0},
      {"/models/", "", "", 1},
      {".cfg", "", "", 1},
      // Nothing is cut: a directory or name too long is refused.
      {d48 + "/riser", d48 + "/", "riser", 0},
      {d48 + "x/riser", "", "", 1},
      {"/m/" + std::string(33, 'n'), "", "", 1},
      {"/m/" + std::string(32, 'n'), "/m/", std::string(32, 'n'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Text<60> path(c.path);
    // Both fields start with old text, so a refused path has to blank them and not merely leave
    // them alone.
    Text<48> d("old");
    Text<32> n("old");
    // Starts at 2 to show that an error is added to the count: a refused path gives 3, a good one
    // leaves 2.
    eqs_int ierr = 2;
    EQS_EXTRACT(path.c, d.c, n.c, &ierr, 60, 48, 32);
    EXPECT_EQ(d.str(), c.dir);
    EXPECT_EQ(n.str(), c.name);
    EXPECT_EQ(ierr, 2 + c.errors);
  }
  const auto msgs = lines(eqhost::kUnitStd);
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(msgs[2].substr(0, 18), "  The directory of");
}

TEST_F(Files, ModelDirectoryLongerThanItsFieldIsRefused) {
  EXPECT_FALSE(eqhost::set_model_dir(std::string(48, 'd')));  // the "/" makes 49
  // The refused call left the directory as it was, so the fixture's own is still in force.
  EXPECT_EQ(eqhost::get_char("MDIR").value(), model_dir());
  // 47 letters and the added "/" make exactly 48, the longest directory accepted.
  EXPECT_TRUE(eqhost::set_model_dir(std::string(47, 'd')));
  EXPECT_EQ(eqhost::get_char("MDIR").value(), std::string(47, 'd') + "/");
}

}  // namespace
