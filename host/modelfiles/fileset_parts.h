// The parts of a set of files put in place as one (host/modelfiles/modelfiles.h,
// FileSet) that the folder lock, the journal and its settling and the
// putting in place share, and the one state of the folders this program
// works in. Internal to the host's model-file code.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/modelfiles/modelfiles.h"

namespace eqhost::mdl::sets {

inline constexpr std::string_view kNewTag = ".fcc-new.", kOldTag = ".fcc-old.";
inline constexpr std::string_view kJournalStem = "fcc-journal.";

// ---- names (fileset_names.cpp) ------------------------------------------------------

std::string reason(int err);
// FILES (each a path and why it is named) listed after HEAD: a reason that
// holds for every one of several files said once, "HEAD (WHY): A, B and C";
// otherwise the files of each reason together, that reason after them,
// "HEAD: A (WHY)", "HEAD: A and B (WHY) and C (OTHER)".
using Reasoned = std::vector<std::pair<std::string, std::string>>;
std::string listed_with_reasons(const std::string& head, const Reasoned& files);
// A line said as settle_folders_on_access asked (nothing when it is off).
void say_line(const std::string& line);

// The folder of a path and the file's name in it ("." for a bare name).
std::string folder_of(const std::string& path);
std::string leaf_of(const std::string& path);
std::string in_folder(const std::string& dir, std::string_view leaf);
std::string folder_text(std::string_view dir);
// Is LEAF the temporary (TAG kNewTag) or second name (kOldTag) of FINAL?
bool named_after(std::string_view leaf, std::string_view final_leaf, std::string_view tag);
// The final name of a temporary or second name; empty for any other name.
std::string base_of(std::string_view leaf);
// A plain name of a file in the folder, exactly as written (no blanks around it).
bool plain_leaf(std::string_view s);
bool is_journal_name(std::string_view leaf);
// The temporary a journal is written under before it is renamed into place.
bool is_journal_temp(std::string_view leaf);
// Is PATH a regular file (not followed when it is a link)?
bool regular(const std::string& path);
bool present(const std::string& path);
// PREFIX and six characters: a name not taken now. A set's files are then
// made new (O_EXCL) under it, so two programs never share one.
std::string unused_name(const std::string& prefix);
// A new file PREFIX + six characters, opened for writing with MODE (less the
// umask); -1, errno set, when none can be made.
int create_new(const std::string& prefix, mode_t mode, std::string& path);
bool sync_folder(const std::string& dir, int* err = nullptr);
// The names in DIR (its "." and ".." aside), in the order the system gives
// them; false, with the error in *ERR, when it cannot be listed whole.
bool folder_entries(const std::string& dir, std::vector<std::string>& leaves, int* err);
bool write_all(int fd, std::string_view text, int* err);

// ---- the folder lock (folder_lock.cpp) ------------------------------------------------

enum class Hold { None, Shared, Exclusive };

// What to do about a lock file that is not one, and about a folder whose lock
// cannot be taken at all.
inline constexpr std::string_view kLockFileRemedy = "remove it (a run makes it again) or work in another folder";
inline constexpr std::string_view kLocalDisk =
    "work in a folder on a local disk (a network or special file system may keep no locks)";

struct FolderLock {
  std::string dir;    // the folder as first named
  int fd = -1;        // the lock file; -1 for a folder nothing can write (read without a lock)
  bool writable = false;
  Hold held = Hold::None;
  std::string since;  // when this program first took it
  // Why the folder cannot be locked, and what to do; empty when it can.
  std::string cause, remedy;
  bool read_unlocked = false;  // a program that only reads goes on without it (said once)
  bool looked = false;         // settled for use (settle_for_use) since it was opened
  // Held shared again after a wait (Exclusive::end): another program wrote
  // there meanwhile, and the folder is looked at again at its next access.
  bool taken_back = false;
};

// The lock of DIR, opened the first time (see folder_lock.cpp).
FolderLock& lock_of(const std::string& dir);
// A folder that cannot be locked: a program that writes stops (false, with
// the refusal); one that only reads goes on without the lock (true), with a
// note the first time.
bool without_lock(FolderLock& l, std::string* why);
// This program's line in the lock file (see folder_lock.cpp).
void write_holder(FolderLock& l, bool shared = false);
// Every lock of LOCKS held as WANT (Shared or Exclusive), waiting for other
// programs up to the bound, holding none of them while it waits (see
// folder_lock.cpp).
bool acquire(const std::vector<FolderLock*>& locks, Hold want, std::string* why);
// One try at the lock of L as WANT, without waiting: 0, or the error of the
// flock() that failed (EWOULDBLOCK: another program holds it). A conversion
// that fails leaves L held as nothing.
int try_hold(FolderLock& l, Hold want);
// Is ERR (of try_hold) another program's lock?
bool held_by_another(int err);
// "another run is working in this folder (DIR): ..." as the lock file names
// the program that holds it.
std::string holder_text(const FolderLock& l);
// The moment the wait for a lock taken now ends, and the wait as said ("600 s").
std::chrono::steady_clock::time_point wait_deadline();
std::string wait_text();
// The text of a folder's refusal: "CAUSE: without the folder's lock ...; REMEDY".
std::string refusal(const FolderLock& l);
// L's remedy with the lock file named where it is the lock file to remove
// (beside a journal's name, "it" would be taken for the journal).
std::string lock_file_remedy(const FolderLock& l);

// The exclusive lock of some folders for a while: taken with take(), given
// back by end() (or the destructor) to what this program held before.
class Exclusive {
 public:
  Exclusive() = default;
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;
  ~Exclusive() { end(); }

  // False, with the reason, when another program held one past the wait, or
  // at once when one cannot be locked at all: none is then taken.
  bool take(const std::vector<std::string>& dirs, std::string* why);
  // Back to the locks held before (a shared one waited for when another
  // program took the folder in between, as far as the wait goes: the
  // folder then looked at again at its next access, and one not had back
  // said as a line).
  void end();
  // The locks taken kept as they are (until release_folders()).
  void keep() {
    locks_.clear();
    before_.clear();
  }

 private:
  std::vector<FolderLock*> locks_;
  std::vector<Hold> before_;
};

// ---- the journal and its settling (journal.cpp) ---------------------------------------

// One rename of a set, in the folder of its journal.
struct Entry {
  std::string final_leaf, temp_leaf, old_leaf;  // old_leaf empty: no second name kept
  bool existed = false;
};

// What a journal says of its set: being prepared (its temporaries and second
// names made, no file replaced yet), being put in place (the renames in
// order), or being undone.
enum class Stage { Prepare, Commit, Undo };

// The journal of ENTRIES at STAGE.
std::string journal_text(const std::vector<Entry>& entries, Stage stage);

struct Folder {
  std::string dir;
  std::vector<std::size_t> members;  // indices into the set
  std::string journal;               // its path, once one is in place
};

enum class Journalled { No, InPlace, Synced };

// The journal TEXT of folder F put in place whole (see journal.cpp).
Journalled write_journal(Folder& f, const std::string& text, int* err);

// What a folder holds of writes that did not end: journals of sets cut off
// between two renames or while they were undone (the set torn), and strays
// (journals of sets still being prepared, journals' temporaries, the
// temporaries and second names of the files NAMES), none of which leaves a
// file part old, part new.
struct Leftovers {
  std::vector<std::string> torn;  // the journals' names, sorted
  bool strays = false;
};
// False, with the reason, when DIR cannot be listed.
bool leftovers_in(const std::string& dir, const std::vector<std::string>& names, Leftovers& found, std::string* why);

// Under the folder's exclusive lock: every journal of DIR and every
// journal's temporary taken (finished or undone, or dropped, as its stage
// says), each said as a line, then the strays of the files NAMES removed,
// said as "Removed N stray temporary files OF_WHAT." False, with the
// reason, when a journal cannot be taken or a step of its settling fails
// (the journal then kept), or a stray cannot be removed: what was done
// before it stands (and was said).
bool settle_here(const std::string& dir, const std::vector<std::string>& names, const std::string& of_what,
                 std::string* why);

// ---- the state of the folders ---------------------------------------------------------

// A file of a build held until its end (hold_writes).
struct Held {
  std::string path, content;
};

// Everything the model-file code keeps between calls: what the writers did,
// how settling is said, the folders' locks, the wait and the reads-only
// mode, the last failed set, and the held writes of a build.
struct FolderState {
  WriteRecord writes;
  SayLine say = nullptr;
  bool on_access = false;                   // settle each folder on its first access
  std::map<std::string, FolderLock> locks;  // by the folder's canonical path
  pid_t locks_pid = 0;                      // the process that opened them
  double wait_seconds = 600.0;
  bool reads_only = false;
  // Journals of other users' whole sets that this reader read past, by
  // path, with what they held then (a journal that has changed is looked at anew).
  std::map<std::string, std::optional<std::string>> passed;
  bool partly_written = false;  // did the last set that failed leave files holding its new data?
  Placed placed = Placed::No;   // were they all put in place (set_placed), and what failed after
  std::string placed_rest;
  bool holding = false;
  std::vector<Held> held;
};
// The one state of this process.
FolderState& state();

}  // namespace eqhost::mdl::sets
