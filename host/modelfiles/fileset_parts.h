// The parts of a set of files put in place as one (host/modelfiles/modelfiles.h,
// FileSet) that the folder lock, the journal and its settling and the
// putting in place share, and the one state of the folders this program
// works in. Internal to the host's model-file code.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/modelfiles/modelfiles.h"

namespace eqhost::mdl::sets {

inline constexpr std::string_view kNewTag = ".fcc-new.", kOldTag = ".fcc-old.";
inline constexpr std::string_view kJournalStem = "fcc-journal.";

// ---- names (fileset_names.cpp) ------------------------------------------------------

std::string reason(int err);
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
// PREFIX and six characters: a name not taken. Used under the folder's
// exclusive lock, where no other program of ours makes names.
std::string unused_name(const std::string& prefix);
// A new file PREFIX + six characters, opened for writing with MODE (less the
// umask); -1, errno set, when none can be made.
int create_new(const std::string& prefix, mode_t mode, std::string& path);
bool sync_folder(const std::string& dir, int* err = nullptr);
bool write_all(int fd, std::string_view text, int* err);

// ---- the folder lock (folder_lock.cpp) ------------------------------------------------

enum class Hold { None, Shared, Exclusive };

struct FolderLock {
  std::string dir;    // the folder as first named
  int fd = -1;        // the lock file; -1 for a folder nothing can write (read without a lock)
  bool writable = false;
  Hold held = Hold::None;
  std::string since;  // when this program first took it
  // Why the folder cannot be locked, and what to do; empty when it can.
  std::string cause, remedy;
  bool read_unlocked = false;  // a program that only reads goes on without it (said once)
};

std::string folder_key(const std::string& dir);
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

// The exclusive lock of some folders for a while: taken with take(), given
// back by end() (or the destructor) to what this program held before.
class Exclusive {
 public:
  Exclusive() = default;
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;
  ~Exclusive() { end(nullptr); }

  // False, with the reason, when another program held one past the wait, or
  // at once when one cannot be locked at all: none is then taken.
  bool take(const std::vector<std::string>& dirs, std::string* why);
  // Back to the locks held before; with SHARED, to a shared lock at least.
  bool end(std::string* why, bool shared = false);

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

// The journal of ENTRIES; with UNDO, of the set being undone.
std::string journal_text(const std::vector<Entry>& entries, bool undo);

struct Folder {
  std::string dir;
  std::vector<std::size_t> members;  // indices into the set
  std::string journal;               // its path, once one is in place
};

enum class Journalled { No, InPlace, Synced };

// The journal TEXT of folder F put in place whole (see journal.cpp).
Journalled write_journal(Folder& f, const std::string& text, int* err);

// Every journal of DIR and every journal's temporary taken (see settle_folder).
bool settle_journals(const std::string& dir, std::vector<std::string>* said, std::string* why);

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
  bool partly_written = false;  // did the last set that failed leave files holding its new data?
  bool holding = false;
  std::vector<Held> held;
};
// The one state of this process.
FolderState& state();

}  // namespace eqhost::mdl::sets
