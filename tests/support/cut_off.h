// A process cut off in the middle of a set of renames, as a kill would cut
// it off: the test program's own rename() and unlink() stand before the C
// library's and, once armed in a child process, end it at once (nothing
// cleaned up, its locks released by the system) at the point asked for. Its
// own link() can hold a child at the first second name it makes, and its
// own fsync() fail a chosen sync. Its flock(), read(), link() and rename()
// fail as asked while one of the guards below lives, in the test's own
// process: a file system without locks or hard links, a read error. Its
// open(), write() and readdir() too, with those, count the operations of a
// folder and stop or fail any one of them (FolderOperations), or fail a
// listing of a folder (FailingListing). Its rename() and unlink() can keep
// another user's files, as a sticky folder does (ForeignFilesKept).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fcctest {

// The exit status of a child process that was cut off.
inline constexpr int kCutOff = 77;

// Run BODY in a child process cut off after K of the N renames of the set
// it puts in place: at its (K+1)-th rename, or, when K is N, at the first
// removal after the last rename (the journal and the second names still
// there). The renames that put a journal in place (a rename to a name
// fcc-journal.XXXXXX) are not the set's: they are let through. The child's
// exit status: kCutOff when it was cut off, 0 when BODY returned, -1 when it
// did not exit.
int run_cut_off(int k, int n, const std::function<void()>& body);

// Run BODY in a child process whose (K+1)-th rename of the set fails (as
// across file systems), cut off at the first rename or removal of the set
// after that failure and the AFTER renames it lets through first, while the
// set is being undone (its journal marked): AFTER files put back.
int run_cut_off_undoing(int k, const std::function<void()>& body, int after = 0);

// Run BODY in a child process cut off at the rename that puts a journal in
// place: the first, before any rename of the set, or (UNDOING) the one that
// marks the set as being undone after its (K+1)-th rename failed.
int run_cut_off_at_journal(bool undoing, int k, const std::function<void()>& body);

// A child process running BODY (its exit status BODY's result) that stops at
// its first link() (the file in place kept under a second name: the set's
// temporaries are written, its journal names them, no rename has begun)
// until resumed.
class PausedChild {
 public:
  explicit PausedChild(const std::function<int()>& body);
  ~PausedChild();
  PausedChild(const PausedChild&) = delete;
  PausedChild& operator=(const PausedChild&) = delete;
  // Did it reach the pause (false: it ended before)?
  bool paused() const { return paused_; }
  int pid() const { return pid_; }
  // Let it go on; its exit status (-1 when it did not exit).
  int resume_and_wait();

 private:
  int pid_ = -1;
  int to_child_ = -1, from_child_ = -1;
  bool paused_ = false;
};

// While one lives, the N-th (from 1) fsync() of KIND in this process fails
// with ERR: of a folder, or of a journal (a file named fcc-journal.*).
enum class SyncOf { Folder, Journal };
class FailingSync {
 public:
  FailingSync(SyncOf kind, int n, int err = 5 /* EIO */);
  ~FailingSync();
  FailingSync(const FailingSync&) = delete;
  FailingSync& operator=(const FailingSync&) = delete;
  // The syncs of KIND seen so far.
  int seen() const;
};

// While one lives, every flock() of a folder's lock file (.fcc-lock) in this
// process but an unlock fails with ERR: a file system that keeps no locks
// (ENOLCK, EOPNOTSUPP, ENOSYS), or a lock another program holds (EWOULDBLOCK).
// EXCLUSIVE_ONLY: only the exclusive lock fails, the shared one is had.
class FailingFlock {
 public:
  explicit FailingFlock(int err, bool exclusive_only = false);
  ~FailingFlock();
  FailingFlock(const FailingFlock&) = delete;
  FailingFlock& operator=(const FailingFlock&) = delete;
  // The flock() calls that failed so far.
  int seen() const;
};

// While one lives, a read() in this process of a regular file whose path
// ends in SUFFIX stops at byte AT, and fails with ERR once the file's offset
// is there: a file that cannot be read past AT (a disk's bad block).
class FailingRead {
 public:
  FailingRead(const char* suffix, long at, int err = 5 /* EIO */);
  ~FailingRead();
  FailingRead(const FailingRead&) = delete;
  FailingRead& operator=(const FailingRead&) = delete;
  // The reads that failed so far.
  int seen() const;
};

// While one lives, link() fails with EPERM in this process: a file system
// without hard links, where a set keeps no second names.
class NoHardLinks {
 public:
  NoHardLinks();
  ~NoHardLinks();
  NoHardLinks(const NoHardLinks&) = delete;
  NoHardLinks& operator=(const NoHardLinks&) = delete;
};

// While one lives, the (K+1)-th rename of a set in this process (the renames
// that put a journal in place let through) fails with EXDEV, as across file
// systems; with LATER every rename of the set after it too (the renames of
// an undo that put the earlier files back).
class FailingRename {
 public:
  FailingRename(int k, bool later);
  ~FailingRename();
  FailingRename(const FailingRename&) = delete;
  FailingRename& operator=(const FailingRename&) = delete;
};

// While one lives, faccessat() in this process says that no folder may be
// written (EACCES): a folder this user cannot write, for a test run as root.
class UnwritableFolders {
 public:
  UnwritableFolders();
  ~UnwritableFolders();
  UnwritableFolders(const UnwritableFolders&) = delete;
  UnwritableFolders& operator=(const UnwritableFolders&) = delete;
};

// While one lives, the file operations of this process in FOLDER (an
// absolute path, as the system names it; a relative path is taken from the
// working folder) are counted: each creation of a
// file (an open() that makes one), write(), fsync() of a file there or of
// the folder, link(), rename() and unlink(). The AT-th (from 1; 0: none)
// stops the process there at once (STOP: its exit status kCutOff, nothing
// cleaned up, as a kill leaves it) or fails once with EIO (FAIL). The other
// guards above see the operations only when they are let through. A sync
// of the folder's files is counted and not made: a process stopped (not the
// machine) keeps every write it made, and the disk's sync only takes time.
//
// The second form fails each of FAILING once and stops at STOP (0: none):
// a run whose undo, or a later failure's handling, is cut off. A stop there
// after a sync of the folder failed (none succeeding since) is taken as the
// machine's: each journal renamed into place since the last sync of the
// folder that succeeded is put back as it was before (removed, if it was
// new), as a disk may hold it after a power cut. (The set's own renames are
// kept: the disk lost the journal's rename and kept theirs.)
enum class AtOperation { Count, Stop, Fail };
class FolderOperations {
 public:
  FolderOperations(const std::string& folder, AtOperation what, int at);
  FolderOperations(const std::string& folder, const std::vector<int>& failing, int stop);
  ~FolderOperations();
  FolderOperations(const FolderOperations&) = delete;
  FolderOperations& operator=(const FolderOperations&) = delete;
  // The operations so far, each as "rename A.mvd.fcc-new.Ab12Cd A.mvd"
  // (the names in the folder; "." for the folder itself).
  const std::vector<std::string>& seen() const;
  // Did the AT-th (one of FAILING) come (and fail)?
  bool failed() const;
  // The journal PATH, renamed into place by a process cut off before the
  // folder's sync after that rename, held WAS before it: until a sync of the
  // folder succeeds here, a stop is the machine's, as after a sync that
  // failed (the journal then put back as WAS).
  void unsynced_journal(const std::string& path, const std::string& was);
};
// The place in OPS (as FolderOperations::seen() gives them) of the last
// rename of a set's own file, not of one that puts a journal in place; 0
// when there is none.
std::size_t last_set_rename(const std::vector<std::string>& ops);

// While one lives, the N-th (from 1) flock() in this process that takes a
// folder's lock file as OP (LOCK_SH or LOCK_EX, without waiting) runs THEN
// and fails with EWOULDBLOCK: another program took the folder at that
// moment, did THEN, and let go.
class TakenMeanwhile {
 public:
  TakenMeanwhile(int op, int n, std::function<void()> then);
  ~TakenMeanwhile();
  TakenMeanwhile(const TakenMeanwhile&) = delete;
  TakenMeanwhile& operator=(const TakenMeanwhile&) = delete;
  // Did it come?
  bool came() const;
};

// While one lives, the N-th (from 1) listing of a folder in this process
// (an opendir()) fails at its first readdir() with EIO: a folder that
// cannot be read whole.
class FailingListing {
 public:
  explicit FailingListing(int n);
  ~FailingListing();
  FailingListing(const FailingListing&) = delete;
  FailingListing& operator=(const FailingListing&) = delete;
  // The listings that failed so far.
  int seen() const;
};

// While one lives, rename() and unlink() in this process of a file that
// belongs to another user than this process's (by its owner's uid) fail
// with EPERM: a sticky folder shared by users, where only a file's owner
// may remove or rename it, for a test run as root, which may do either. A
// rename of a name over another name of the same file does nothing there,
// and succeeds, as the system's does.
class ForeignFilesKept {
 public:
  ForeignFilesKept();
  ~ForeignFilesKept();
  ForeignFilesKept(const ForeignFilesKept&) = delete;
  ForeignFilesKept& operator=(const ForeignFilesKept&) = delete;
  // The calls that failed so far.
  int seen() const;
};

// While one lives, OpenSSL's EVP_Digest() fails in this process, as it does
// without memory: no digest can be computed.
class FailingDigest {
 public:
  FailingDigest();
  ~FailingDigest();
  FailingDigest(const FailingDigest&) = delete;
  FailingDigest& operator=(const FailingDigest&) = delete;
};

}  // namespace fcctest
