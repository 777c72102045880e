// The model files a build writes and the plant runner reads, in plain C++.
//
// Files. Each data set of a model is one file in the model directory, named
// after the model (a plain name: no directory separators, no "..") with the
// extension of its kind, written in lower case and found in any case:
//   .mvd  model variable data: per variable name, label, initial value,
//         bounds, index words and seven flags; per equation its name
//   .mpd  model parameter data: the counts, the pattern statistics and the
//         entry routine with the analysis kind
//   .msd  model sparsity data: the non-zero pattern and the direction of
//         each variable
//   .ppd  plant parameter data
//   .mcd  model collocation data of a distributed model
//   .mdl  the model definition: the general options, the entry routine and
//         the counts of the build that wrote the files
//
// Layout (version 1). Plain text, one record after another, blank-separated
// tokens, free line breaks between tokens:
//   EQSDATA 1 <KIND>                  the first line: tag, version, kind
//   int   <key> <integer>
//   real  <key> <real>
//   text  <key> "<text>"
//   ints  <key> <n> <n integers>
//   reals <key> <n> <n reals>
//   texts <key> <n> <n texts>
//   codes <key> <n> <n character codes, 0..255>
//   end                               the last token: a file without it is damaged
// Reals are written in the shortest form that reads back to the same value
// (at most 17 significant digits); only finite reals are ever written. A text is written between double quotes
// without its trailing blanks; a double quote, a backslash and every byte
// outside the printable ASCII range are written \", \\ and \xHH. Fixed-width
// fields are blank-filled to their width again when read into the calling
// form. The title box is five texts (key "title"). One-character flags are
// written as their character codes (the port stream numbers are held so).
//
// Records of each kind (all counts first):
//   MVD  title; int nvar neqn n3 n4; reals values lower upper third (nvar);
//        ints index1 (n3) index2 (n4) list3 (nvar-neqn+1, at least 0);
//        texts labels (nvar, 30) names (nvar, 65) equations (neqn, 40);
//        codes kind role flag3 flag4 flag5 stream flag7 (nvar each)
//   MPD  title; int context nvar neqn n3 n4 nnz minspan maxspan groups;
//        real density; text line ("<entry>, <kind>"); int flag1 flag2 flag3;
//        text word18; int word19 word20
//   MSD  title; int nvar neqn nnz directions; ints rows cols (nnz, in the
//        order the model delivers its Jacobian values) groups (nvar)
//   PPD  title; int context nvar nnz word
//   MCD  title; int nvp nlump neqlater neqfirst neqlater2 nsplines maxsplines
//        word11 word13 nvp2; real zlast; reals breaks (nsplines+1);
//        ints points (nsplines); ints index2a index2b (nvar);
//        reals first last (nvp); texts names (nvp); texts lumped (nlump);
//        reals lumpeda lumpedb (nlump)
//        with nvar = nvp * (sum of points) + nlump
//   MDL  title; int level nvar neqn n3 n4 nnz; ints options (50);
//        text entry kind
//
// Reading is bounded: a file is refused when it holds a record of a key its
// kind does not have, or is larger than its counts allow (read no further
// than its head then); a fault names the line of the file it was found on.
// The parameter data's counts must be those of the variable and sparsity
// data of the same model.
//
// Writing is atomic: a file is written under a temporary name beside its
// final one and renamed over it only when complete, so a failed write
// leaves the earlier file as it was. A build that writes several files
// prepares them all before the first is renamed, and the renames of a set
// are journalled (FileSet), so that a set cut off between two renames is
// finished or undone by the next program that settles the folder. Every
// program that reads or writes model files in a folder holds the folder's
// lock (kLockFile) meanwhile: see "the folder lock" below.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost::mdl {

using i64 = std::int64_t;

inline constexpr int kFormatVersion = 1;
inline constexpr int kLabelWidth = 30;
inline constexpr int kNameWidth = 65;
inline constexpr int kEquationWidth = 40;
inline constexpr int kTitleLines = 5;
inline constexpr int kFlagArrays = 7;
inline constexpr int kRoleFlag = 1;    // index in VariableData::flags of the roles: 'N' to be specified, 'B' computed
inline constexpr int kStreamFlag = 5;  // index in VariableData::flags of the port stream numbers

enum class Kind { MVD, MPD, MSD, PPD, MCD, MDL };
inline constexpr Kind kKinds[] = {Kind::MVD, Kind::MPD, Kind::MSD, Kind::PPD, Kind::MCD, Kind::MDL};
std::string_view extension(Kind k);                  // "mvd", ...
std::optional<Kind> kind_of(std::string_view text);  // "MPD", "mvd", ...

// The five lines of the title box, without trailing blanks.
using TitleBox = std::array<std::string, kTitleLines>;

struct VariableData {
  TitleBox title;
  i64 nvar = 0, neqn = 0, n3 = 0, n4 = 0;
  std::vector<double> values, lower, upper, third;  // nvar each
  std::vector<i64> index1;                          // n3
  std::vector<i64> index2;                          // n4
  std::vector<i64> list3;                           // nvar - neqn + 1 (at least 0)
  std::vector<std::string> labels, names;           // nvar each, trailing blanks cut
  std::vector<std::string> equations;               // neqn
  std::array<std::string, kFlagArrays> flags;       // nvar characters each
};

struct ParameterData {
  TitleBox title;
  i64 context = 0;  // the builder's pass-through word
  i64 nvar = 0, neqn = 0, n3 = 0, n4 = 0;
  i64 nnz = 0, min_span = 0, max_span = 0, groups = 0;
  double density = 0.0;
  std::string line;  // "<entry>, <kind>"
  std::array<i64, 3> flags{};
  std::string word18;
  i64 word19 = 0, word20 = 0;
  // The two halves of the line.
  std::string entry() const;
  std::string analysis() const;
};

struct SparsityData {
  TitleBox title;
  i64 nvar = 0, neqn = 0;
  std::vector<i64> rows, cols;  // the pattern, in the order of the Jacobian values
  std::vector<i64> groups;      // direction of each variable
  i64 directions = 0;
};

struct PlantData {
  TitleBox title;
  i64 context = 0, nvar = 0, nnz = 0, word = 0;
};

struct CollocationData {
  TitleBox title;
  i64 nvp = 0, nlump = 0, neq_later = 0, neq_first = 0, neq_later2 = 0;
  i64 nsplines = 0, max_splines = 0, word11 = 0, word13 = 0, nvp2 = 0;
  double zlast = 0.0;
  std::vector<double> breaks;              // nsplines + 1
  std::vector<i64> points;                 // points of each spline
  std::vector<i64> index2a, index2b;       // nvar each
  std::vector<double> first, last;         // nvp each: the values at the first and the last point
  std::vector<std::string> names;          // nvp point-variable names
  std::vector<std::string> lumped;         // nlump texts
  std::vector<double> lumped_a, lumped_b;  // nlump each
  // Variables of the whole block: nvp per point of every spline, then the lumped ones.
  i64 nvar() const;
};

struct Definition {
  TitleBox title;
  i64 level = 0;  // general-options word 1 of the build
  i64 nvar = 0, neqn = 0, n3 = 0, n4 = 0, nnz = 0;
  std::vector<i64> options;  // the 50 general options
  std::string entry, kind;
};

// *WHY (when given) set to TEXT; false. How the file code says why it refused.
bool fail(std::string* why, const std::string& text);

// ---- encoding ---------------------------------------------------------------

// A text as the writer puts it between its double quotes: a double quote and
// a backslash escaped, every byte outside the printable ASCII range as \xHH.
std::string escape_text(std::string_view s);

// A path as compared with another naming a model file: lexically normal,
// the extension in lower case (the readers find a file whatever the case of
// its extension).
std::string path_key(const std::string& path);

// The file text of a data set, or nothing (with the reason in *why) when the
// data are inconsistent or hold a real that is not finite.
std::optional<std::string> encode(const VariableData& d, std::string* why);
std::optional<std::string> encode(const ParameterData& d, std::string* why);
std::optional<std::string> encode(const SparsityData& d, std::string* why);
std::optional<std::string> encode(const PlantData& d, std::string* why);
std::optional<std::string> encode(const CollocationData& d, std::string* why);
std::optional<std::string> encode(const Definition& d, std::string* why);

// The text of variable data with every value 0: what a save of solved
// values keeps of the file (it rewrites the values alone).
std::optional<std::string> encode_kept(const VariableData& d, std::string* why);
// Variable data from the text of a file (PATH names it in the reasons).
std::optional<VariableData> decode_variables(const std::string& text, const std::string& path, std::string* why);

// ---- what the writers did ----------------------------------------------------

// The model files put in place (FileSet::commit) and the failures the
// host's model-file writers reported since the record was last cleared. The
// build command judges a build by it: a builder's own boxes may go to any
// unit.
struct WriteRecord {
  i64 written = 0;  // files renamed into place
  i64 failed = 0;   // failures reported by the writers (data refused, a file not written)
};
WriteRecord write_record();
void clear_write_record();
// A writer reports a failure of its own (with its own message).
void note_write_failure();
// The same with the routine's one-line report (report_failure).
void report_write_failure(std::string_view routine, std::string_view why);

// ---- files ------------------------------------------------------------------

// directory + name + "." + extension; empty (with the reason) when the name
// is not a plain name.
std::string path_of(std::string_view dir, std::string_view name, Kind k, std::string* why);

// Several files written as one: all are prepared under temporary names
// (NAME.fcc-new.XXXXXX beside each file, written and synced, a file that is
// replaced keeping its mode, a new one taking the mode the umask gives),
// then renamed into place, every file or none. False (nothing renamed,
// temporaries removed) when one cannot be prepared, a path names something
// other than a regular file, or a file this run read (text_read) no longer
// holds what it read: another program replaced it since, and writing over it
// would lose what that one wrote. A rename that fails puts back the files
// renamed before it (from second names, NAME.fcc-old.XXXXXX, hard links
// kept meanwhile).
//
// The set is put in place under the exclusive lock of each of its folders
// (waiting for other programs as the lock says), after what cut-off writes
// left there is settled. Its journal (fcc-journal.XXXXXX, one in each
// folder of the set; written and synced under a temporary name, renamed
// into place whole, the folder synced) names every temporary and second
// name before any is made, then, before the first rename, the renames; it
// is removed, and the folder synced, after the last rename and the removal
// of the second names. A process cut off anywhere leaves the journal, and
// its stage decides what the next program that settles that folder
// (settle_for_use) does: it removes what a set being prepared made, and
// finishes a set at its renames (the clearing up after them too), so the
// set ends all new or all old. A rename that fails marks the set as being
// undone by a whole new journal renamed over the first, before anything is
// put back; one cut off then is undone by the next settle. A sync that
// fails, of a temporary, a journal or a folder, fails the set. A failure
// once every file is in place (its clearing up, or the sync after the
// renames of a set of one, or of a set whose files cannot all be put back)
// says so first (set_placed).
// Where the undo cannot put every earlier file back (no second name could be
// kept: a file system without hard links; a rename back that fails), the
// reason names each file that holds the new data and says that the next
// program that starts in the folder settles the set, whose journal is left
// for it (set_partly_written() is then true): without second names nothing
// is undone nor marked, and the next start finishes the set.
class FileSet {
 public:
  void add(std::string path, std::string content);
  bool commit(std::string* why);
  bool empty() const { return files_.empty(); }

 private:
  friend bool commit_held(FileSet extra, std::string* why);
  std::vector<std::pair<std::string, std::string>> files_;
};

// ---- the folder lock ---------------------------------------------------------------

// The lock file of a folder: a program that reads or writes model files, build
// records or reports in a folder holds an advisory lock on it (an open file
// description lock, which the system releases when the program ends, however
// it ends). Shared from its first access until release_folders(), so that
// readers never wait for each other; exclusive only while it settles what a
// cut-off write left there, while it puts a set of files in place, and from
// hold_for_writing() on. The holder writes a line into the file: its
// program, process number and since when it works in the folder; a program
// that only reads writes none. The file is opened without following a link
// and written only while it is a regular file of one name: one that is a
// link, or a hard link to another file, is not the folder's lock.
inline constexpr std::string_view kLockFile = ".fcc-lock";
// How a program that finds the lock held begins to say so.
inline constexpr std::string_view kBusyFolder = "another run is working in this folder";
// What every refusal of a folder that cannot be locked says (a lock file that
// is no regular file, has another name beside its own, or cannot be opened in
// a folder this program may write, or a flock() that fails for another
// reason than another program's lock: a file system that keeps no locks):
// "CAUSE: without the folder's lock another run could write over this one's
// files; WHAT TO DO".
inline constexpr std::string_view kNoFolderLock = "without the folder's lock";

// The longest a program waits for another's lock, in seconds (600 unless set).
// A program that finds the lock held says once "another run is working in this
// folder", which one and since when (the line sent out at once, whatever the
// output is), and waits; when the time is up it stops (false, with the
// reason). A lock that cannot be had at all is never waited for.
void set_lock_wait(double seconds);

// A program that only reads (fccplant --check, --list) goes on in a folder
// whose lock cannot be had, without it, saying so once ("Note: CAUSE: the
// folder is read without its lock, ..."); any other program stops there. Off
// by default.
void set_reads_only(bool on);

// Did a refusal (*why of a settle or a write) come from a folder's lock: held
// by another program past the wait, or not to be had?
bool stopped_by_lock(std::string_view why);

// What a file of that name is to the programs that write model files: "a save
// journal", "a save journal's temporary", "a temporary of a save" (the
// temporaries and second names of a set), "the folder's lock file"; empty for
// any other name.
std::string_view own_file_kind(std::string_view leaf);

// Before a program reads or writes files in DIR ("" the working folder): the
// folder's lock taken shared (waiting for a program that writes there, as
// above), and the folder looked at for what a write cut off there left. A
// journal of a set that was cut off between two renames or while it was
// undone (the set torn) is settled by whichever program gets the folder
// exclusively first: this one tries, and while another holds the folder it
// looks again under the shared lock, going on at once when the journal is
// gone, until the wait is up. Strays (journals of sets still being prepared,
// journals' temporaries, stray temporaries of the files NAMES) are removed
// when one try for the exclusive lock without waiting succeeds, said as
// "Removed N stray temporary files OF_WHAT."; otherwise they are left. The
// lock is held shared again after, and the folder looked at again whenever
// the shared lock was taken anew. Without the folder's lock (a program that
// only reads: set_reads_only), or in a folder this program cannot write, a
// torn set is never read: refused naming its journal and the run that
// settles it. A settle that cannot finish (or undo) a set keeps its journal
// and says what it left: every later program refuses the set until one
// settles it. Another user's journal that this user may not settle (a
// removal or rename refused in a sticky folder) is said by its owner; a
// program that only reads goes on past it, saying so, where the set it
// records is whole (being prepared, or finished), and leaves that user's
// strays. False, with the reason, when a journal cannot be taken, a step
// of the settle fails (a rename, a removal, a sync, the folder's listing;
// with the system's reason), or the set is torn and cannot be settled, the
// lock stayed held by another program past the wait, or the folder cannot
// be locked (unless the program only reads). The runner, the build command
// and fccfixed take each folder so.
bool settle_for_use(std::string_view dir, const std::vector<std::string>& names, const std::string& of_what,
                    std::string* why);
// Give up every folder's lock this program holds.
void release_folders();

// Did the last set that failed leave some of its files holding the new data
// (FileSet)? Its caller must then not say that nothing was written.
bool set_partly_written();

// Were the files of the last set that failed (FileSet, write_whole) all put
// in place? OnDisk: their renames are on the disk, and only the clearing up
// after them failed (a second name's or the journal's removal, the last
// sync of the folder): the set is whole and new, and what is left (second
// names, named or counted, the journal) the next run or build that starts
// in the folder removes. Unsynced: the folder cannot be synced once they
// were put in place, so they may not be on the disk (a set of one, or one
// whose files cannot all be put back: its journal of the renames is kept,
// and the next start finishes the set). *REST (when not No): what failed,
// as the failure says it after "... put in place, but ".
enum class Placed { No, Unsynced, OnDisk };
Placed set_placed(std::string* rest = nullptr);
// What a headline says of those files after "is" or "are": "written, but
// REST" (OnDisk) or "put in place, but REST" (Unsynced), WHERE (" in
// PATH", or nothing) before the comma; empty when they were not (No).
std::string set_placed_text(const std::string& where = "");

// Before a run works out what it will write to PATHS (so that it never does
// the work to find the files' folders held by another run at its end): each
// folder held from now until release_folders() as the write will need it,
// waiting now for other programs as the lock says. SET: the files go in
// place as one set (FileSet::commit), under the folders' exclusive lock,
// and each file this run read must still hold what it read; otherwise each
// is one file put in place whole (write_whole), under the shared lock that
// readers hold too. False, with the reason, when a folder stayed held past
// the wait, cannot be locked, or a file changed since it was read.
bool hold_for_writing(const std::vector<std::string>& paths, bool set, std::string* why);

// One file (a report) put in place whole under its folder's shared lock: it
// needs no other program's lock, and waits only for one that is putting a
// set in place there. Its temporary is named by a journal first, as a set's
// is. False, with the reason, when it cannot be written (the file as it was),
// or, in place, the folder cannot be synced or its journal removed (set_placed()).
bool write_whole(const std::string& path, const std::string& content, std::string* why);

// Settle each folder once, the first time model files are read or written
// there (settle_for_use, no names), saying what was done and what the lock
// waits for with SAY (the build command and fccfixed turn it on: a build
// reads other models' files before it writes its own; the runner, to have
// its lines said). Off (nullptr) by default; lines are then not said.
using SayLine = void (*)(const std::string& line);
void settle_folders_on_access(SayLine say);
// The folders a program settles and writes in while it lives: settled on
// access with SAY's lines, and every lock given up at its end.
// READS_ONLY: the program only reads (set_reads_only).
struct FolderAccess {
  explicit FolderAccess(SayLine say, bool reads_only = false) {
    settle_folders_on_access(say);
    set_reads_only(reads_only);
  }
  ~FolderAccess() {
    release_folders();
    settle_folders_on_access(nullptr);
    set_reads_only(false);
  }
  FolderAccess(const FolderAccess&) = delete;
  FolderAccess& operator=(const FolderAccess&) = delete;
};
// The settle of DIR when it is on and DIR was not settled yet: false, with
// the reason, when a journal there cannot be taken.
bool settle_on_access(std::string_view dir, std::string* why);

// ---- a build's files held until its end ---------------------------------------

// While writes are held, FileSet::commit keeps its files in memory (counted
// in the write record) instead of writing them; the readers and exists() see
// a held file in place of the one on disk. A later commit of the same path
// replaces the held file. The build command holds the writes of a build, and
// at its end puts them in place with its build record as one set
// (commit_held), or, when the build failed, drops them (drop_held): a failed
// build writes no model file, and no temporary of its is on disk meanwhile.
void hold_writes(bool on);
// The final paths of the held files, in the order first held.
std::vector<std::string> held_paths();
// The text of the held file DIR/NAME.EXT (the extension in any case).
std::optional<std::string> held_file(std::string_view dir, std::string_view name, std::string_view ext);
// Put the held files and EXTRA in place as one set (holding ends). False,
// with the reason, when the set cannot be written: nothing is then.
bool commit_held(FileSet extra, std::string* why);
// Forget the held files (holding ends).
void drop_held();

// Encode and write one data set atomically.
template <class Data>
bool write(std::string_view dir, std::string_view name, Kind k, const Data& d, std::string* why) {
  const std::string path = path_of(dir, name, k, why);
  if (path.empty()) return false;
  std::optional<std::string> text = encode(d, why);
  if (!text) return false;
  FileSet set;
  set.add(path, std::move(*text));
  return set.commit(why);
}

// Read one data set of a model (the extension found in any case). Nothing,
// with the reason, when the file is missing, damaged, of another kind or
// version, or inconsistent.
std::optional<VariableData> read_variables(std::string_view dir, std::string_view name, std::string* why);
std::optional<ParameterData> read_parameters(std::string_view dir, std::string_view name, std::string* why);
std::optional<SparsityData> read_sparsity(std::string_view dir, std::string_view name, std::string* why);
std::optional<PlantData> read_plant(std::string_view dir, std::string_view name, std::string* why);
std::optional<CollocationData> read_collocation(std::string_view dir, std::string_view name, std::string* why);
std::optional<Definition> read_definition(std::string_view dir, std::string_view name, std::string* why);

// Does the data set of a model exist (any case of the extension)? Nothing
// when the name is not a plain name.
std::optional<bool> exists(std::string_view dir, std::string_view name, Kind k);

// Everything stored of a model; a data set that is missing stays empty.
// *why collects the reasons for the data sets that exist but cannot be read.
struct Model {
  std::optional<Definition> definition;
  std::optional<VariableData> variables;
  std::optional<ParameterData> parameters;
  std::optional<SparsityData> sparsity;
  std::optional<PlantData> plant;
  std::optional<CollocationData> collocation;
};
Model load_model(std::string_view dir, std::string_view name, std::string* why);

// Report a model-file failure of a routine that has no message units of its
// own: one line on the "STD" and "OUT" units.
void report_failure(std::string_view routine, std::string_view why);

}  // namespace eqhost::mdl
