// Sets of files put in place as one: temporaries beside the files, a
// journal of the renames put in place whole before the first of them, the
// settling of journals that a process cut off left behind, the removal of
// stray temporaries, the folder lock that keeps programs of one folder
// apart, and the files of a build held until its end.
//
// Here: a set put in place (its temporaries prepared, renamed under its
// journals), the write record, and the held files of a build; the names in
// fileset_names.cpp, the folder lock in folder_lock.cpp, the journal and the
// settling in journal.cpp, the state they share in fileset_parts.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/text/ftext.h"
#include "host/text/listed.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"
#include "host/modelfiles/fileset_parts.h"

namespace eqhost::mdl {
namespace sets {

FolderState& state() {
  static FolderState s;
  return s;
}

namespace {

namespace fs = std::filesystem;

// ---- putting a set in place --------------------------------------------------------------

// A file this program read (text_read) must still hold what it read when it
// is replaced: otherwise another program wrote it since. (One removed since
// is written anew: nothing another program wrote is lost.)
bool unchanged_since_read(const std::string& path, std::string* why) {
  const std::optional<std::string> was = text_read(path);
  if (!was || !present(path)) return true;
  std::string fault;
  const std::optional<std::string> now = read_file_text(path, std::max(kMostTextBytes, was->size()) + 1, &fault);
  if (!now && regular(path)) return fail(why, fault);
  if (now && *now == *was) return true;
  return fail(why, path + " has changed since this run read it: another program wrote it meanwhile, and writing "
                          "over it would lose what that one wrote");
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Is every path of FILES named once (the case of their extensions aside)?
bool named_once(const Files& files, std::string* why) {
  std::set<std::string> named;
  for (const auto& f : files)
    if (!named.insert(path_key(f.first)).second) return fail(why, f.first + " is named twice in one set of files");
  return true;
}

// The temporary PATH of a file, made new with MODE (given back after the
// umask when it REPLACES a file) and written whole and synced; false, with
// the error in *ERR, when it cannot be (nothing left of it).
bool write_temporary(const std::string& path, mode_t mode, bool replaces, const std::string& content, int* err) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) {
    *err = errno;
    return false;
  }
  bool ok = write_all(fd, content, err);
  // The umask took bits off a replaced file's mode at the creation: given back.
  if (ok && replaces && ::fchmod(fd, mode) != 0) ok = false, *err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, *err = errno;
  if (::close(fd) != 0 && ok) ok = false, *err = errno;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

// FILES put in place as one (see FileSet). The names of the temporaries and
// second names are chosen first and a journal of the set being prepared,
// naming them, is put in place in each folder before any of them is made:
// whatever a process cut off leaves is named by a journal, which the next
// settle takes. The temporaries are written, each file in place kept under
// its second name, and the journals then name the renames: from there the
// set is finished by the next settle if this process stops, up to the
// moment a rename that failed marks it undo, from which it is undone. A
// set of one file needs no second name nor journal of renames: its one
// rename is whole. False, with the reason, when the set cannot be put in
// place: the files renamed before a rename that failed are put back and
// every temporary is removed; where they cannot all be put back, or the
// undo's mark cannot be put on the disk, nothing is undone and the journals
// of the renames are left for the next settle, which finishes the set.
bool put_in_place(const Files& files, std::string* why) {
  const std::size_t n = files.size();
  const bool single = n == 1;
  std::vector<Entry> entries(n);
  std::vector<std::string> temps(n);
  std::vector<mode_t> modes(n, 0666);
  std::vector<int> unlinked(n, 0);  // why no second name was kept
  std::vector<Folder> folders;
  std::map<std::string, std::size_t> folder_index;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string& path = files[k].first;
    Entry& e = entries[k];
    struct stat st {};
    e.existed = ::lstat(path.c_str(), &st) == 0;
    if (e.existed && !S_ISREG(st.st_mode)) return fail(why, path + " is not a regular file");
    if (e.existed) modes[k] = st.st_mode & 07777;
    temps[k] = unused_name(path + std::string(kNewTag));
    const std::string old = e.existed && !single ? unused_name(path + std::string(kOldTag)) : std::string();
    if (temps[k].empty() || (e.existed && !single && old.empty()))
      return fail(why, path + " cannot be written (" + reason(EEXIST) + ")");
    e.final_leaf = leaf_of(path);
    e.temp_leaf = leaf_of(temps[k]);
    e.old_leaf = leaf_of(old);
    const std::string dir = folder_of(path);
    const auto [it, added] = folder_index.emplace(dir, folders.size());
    if (added) {
      // A file of no folder is said as such, not as its journal.
      struct stat d {};
      const int err = ::stat(dir.c_str(), &d) != 0 ? errno : S_ISDIR(d.st_mode) ? 0 : ENOTDIR;
      if (err != 0) return fail(why, path + " cannot be written (" + reason(err) + ")");
      folders.push_back({dir, {}, {}});
    }
    folders[it->second].members.push_back(k);
  }
  std::vector<bool> made(n, false), linked(n, false);
  const auto path_of_leaf = [&](std::size_t k, const std::string& leaf) {
    return leaf.empty() ? std::string() : in_folder(folder_of(files[k].first), leaf);
  };
  const auto mine = [&](const Folder& f) {
    std::vector<Entry> of;
    for (std::size_t k : f.members) of.push_back(entries[k]);
    return of;
  };
  // The journals removed (their going not synced yet); false, with why in
  // *ERR and *PATH, when one cannot be (it stays, with the files it names).
  const auto remove_journals = [&](int* err, std::string* path) {
    for (Folder& f : folders) {
      if (f.journal.empty()) continue;
      if (::unlink(f.journal.c_str()) != 0 && errno != ENOENT) {
        *err = errno;
        *path = f.journal;
        return false;
      }
      f.journal.clear();
    }
    return true;
  };
  const auto sync_folders = [&](int* err) {
    bool synced = true;
    for (const Folder& f : folders) synced = sync_folder(f.dir, err) && synced;
    return synced;
  };
  // Nothing renamed (or every file renamed put back): every temporary and
  // second name made goes, with the journals. While a journal of the renames
  // is in place the journals go first: one that names temporaries some of
  // which are gone would be finished by the next settle. False, with the
  // reason after WHAT, when a journal cannot be removed: the journals and
  // the files they name then stay for the next settle.
  const auto abandon = [&](std::size_t renamed, bool journals_first, const std::string& what) {
    int err = 0;
    std::string journal;
    if (journals_first && !remove_journals(&err, &journal)) {
      state().partly_written = true;
      return fail(why, what + "; its journal " + journal + " cannot be removed (" + reason(err) +
                           "), and the next run or build that starts in the folder settles the set");
    }
    // The journals' going on disk before the files they named go (else the temporaries stay, strays).
    if (journals_first && !sync_folders(&err)) return fail(why, what);
    for (std::size_t k = renamed; k < n; ++k)
      if (made[k]) ::unlink(temps[k].c_str());
    for (std::size_t k = 0; k < n; ++k)
      if (linked[k]) ::unlink(path_of_leaf(k, entries[k].old_leaf).c_str());
    // A journal of a set being prepared, or being undone, that stays is settled as such.
    remove_journals(&err, &journal);
    sync_folders(&err);
    return fail(why, what);
  };
  const auto journals = [&](Stage stage) {
    for (Folder& f : folders) {
      int err = 0;
      if (write_journal(f, journal_text(mine(f), stage), &err) != Journalled::Synced)
        return abandon(0, stage == Stage::Commit,
                       "the journal of the files in " + f.dir + " cannot be written (" + reason(err) + ")");
    }
    return true;
  };

  if (!journals(Stage::Prepare)) return false;
  for (std::size_t k = 0; k < n; ++k) {
    int err = 0;
    if (!write_temporary(temps[k], modes[k], entries[k].existed, files[k].second, &err))
      return abandon(0, false, files[k].first + " cannot be written (" + reason(err) + ")");
    made[k] = true;
  }
  // The file in place now is kept under a second name (a hard link) until
  // every new one is in place, so a rename that fails can put it back. A
  // file system without hard links keeps no second name.
  for (std::size_t k = 0; k < n; ++k) {
    if (entries[k].old_leaf.empty()) continue;
    if (::link(files[k].first.c_str(), path_of_leaf(k, entries[k].old_leaf).c_str()) == 0) {
      linked[k] = true;
    } else {
      unlinked[k] = errno;
      entries[k].old_leaf.clear();
    }
  }
  // The journals, now of the renames, in place whole and synced with their
  // folders before the first rename.
  if (!single && !journals(Stage::Commit)) return false;

  // A failure that leaves files holding the new data, or journals that the
  // next settle may finish: the caller must not say that nothing was written.
  const auto left = [&](const std::string& what) {
    state().partly_written = true;
    return fail(why, what);
  };
  // Can every file renamed before K be put back (a new one removed, one
  // replaced from its second name)?
  const auto all_kept = [&](std::size_t k) {
    for (std::size_t j = 0; j < k; ++j)
      if (entries[j].existed && entries[j].old_leaf.empty()) return false;
    return true;
  };
  // Undone from rename K on, for the reason WHAT (see above). Nothing
  // renamed: the set is dropped. Otherwise the set is marked undo, and
  // only then is anything put back: from there the next settle undoes it,
  // before it a settle finishes it (the journals name the renames). A set
  // in which a file renamed has no second name is not marked: the journals
  // stay as they are, and the next settle finishes the set.
  const auto undo = [&](std::size_t k, const std::string& what) {
    if (k == 0) return abandon(0, !single, what);
    // The files renamed before K, each with why it cannot be put back (a
    // reason they all share said once).
    const auto cannot = [&](const Reasoned& list, const std::string& then) {
      return left(what + "; " + listed_with_reasons("not every file renamed before it could be put back", list) +
                  (list.size() == 1 ? " holds" : " hold") + " the new data, and the next run or build that starts in "
                  "the folder " + then);
    };
    if (!all_kept(k)) {
      Reasoned all;
      for (std::size_t j = 0; j < k; ++j)
        all.emplace_back(files[j].first, !entries[j].existed ? "new"
                                         : entries[j].old_leaf.empty()
                                             ? "no second name of the earlier file could be kept: " + reason(unlinked[j])
                                             : "the earlier file kept beside it as " + entries[j].old_leaf);
      return cannot(all, "finishes the set");
    }
    // Marked in every journal first (a whole journal renamed over it, the
    // folder synced), so that a process or machine cut off while it undoes
    // is undone by the next settle. A mark not known to be on disk (its
    // folder's sync failed) is not counted: the disk may still hold the
    // journal of the renames, which would take the temporaries of files put
    // back as renamed and finish only the rest. Nothing is put back then:
    // the journals of the renames are put in place again, and the next
    // settle finishes the set (as where a second name is missing).
    for (std::size_t i = 0; i < folders.size(); ++i) {
      int err = 0;
      const Journalled marked = write_journal(folders[i], journal_text(mine(folders[i]), Stage::Undo), &err);
      if (marked == Journalled::Synced) continue;
      const std::string not_marked = what + "; the set cannot be undone either (the journal in " + folders[i].dir +
                                     (marked == Journalled::No ? " cannot be written: " : " cannot be synced: ") +
                                     reason(err) + ")";
      bool renames = true;  // every journal of the renames again, on disk
      for (std::size_t j = 0; j <= i; ++j) {
        int e = 0;
        if ((j < i || marked == Journalled::InPlace) &&
            write_journal(folders[j], journal_text(mine(folders[j]), Stage::Commit), &e) != Journalled::Synced)
          renames = false;
      }
      std::vector<std::string> renamed;
      for (std::size_t j = 0; j < k; ++j) renamed.push_back(files[j].first);
      return left(not_marked + ": " + listed_text(renamed) + (renamed.size() == 1 ? " holds" : " hold") +
                  " the new data, and the next run or build that starts in the folder " +
                  (renames ? "finishes the set" : "settles the set"));
    }
    Reasoned kept;
    for (std::size_t j = 0; j < k; ++j) {
      const std::string& path = files[j].first;
      if (!entries[j].existed) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
          kept.emplace_back(path, "it cannot be removed: " + reason(errno));
      } else if (::rename(path_of_leaf(j, entries[j].old_leaf).c_str(), path.c_str()) != 0) {
        kept.emplace_back(path, "the earlier file cannot be put back: " + reason(errno));
      } else {
        linked[j] = false;  // put back: no second name left
      }
    }
    // The marked journals stay with the second names they name: the next
    // settle puts back what is left.
    if (!kept.empty()) return cannot(kept, "settles the set");
    int err = 0;
    if (sync_folders(&err)) return abandon(k, false, what);
    // Put back, but maybe not on the disk: the marked journals stay for the next settle.
    state().partly_written = true;
    return fail(why, what + "; the files renamed before it were put back, but the folder cannot be synced (" +
                         reason(err) + "), and the next run or build that starts in the folder settles the set");
  };

  for (std::size_t k = 0; k < n; ++k) {
    if (::rename(temps[k].c_str(), files[k].first.c_str()) != 0)
      return undo(k, files[k].first + " cannot be put in place (" + reason(errno) + ")");
    made[k] = false;
  }
  // Every file in place: a failure from here says so first (set_placed).
  const std::string placed = single ? files[0].first + " was put in place" : "the files were put in place";
  const auto placed_but = [&](Placed how, const std::string& rest) {
    state().placed = how;
    state().placed_rest = rest;
    return left(placed + ", but " + rest);
  };
  // The set is written once its renames are on disk. Where they may not
  // be, a set whose files can all be put back is undone; one that cannot
  // be (no second name of a file it replaced) keeps its journals of the
  // renames, which the next settle finishes whatever the disk kept.
  for (const Folder& f : folders) {
    int err = 0;
    if (sync_folder(f.dir, &err)) continue;
    const std::string failed = "the folder " + f.dir + " cannot be synced (" + reason(err) + ")";
    if (!single && all_kept(n)) return undo(n, failed);
    if (!single)
      return placed_but(Placed::Unsynced, failed + ": they may not be on the disk; the next run or build that "
                                                   "starts in the folder finishes the set");
    std::string journal;
    remove_journals(&err, &journal);
    sync_folders(&err);
    return placed_but(Placed::Unsynced, failed + ": it may not be on the disk");
  }
  // Cleared up: the second names, then the journals, whose going is synced
  // too (the last sync of the set). A second name that cannot be removed
  // does not stop the others' removal; it keeps the journals, and the
  // failure names the first left and counts the rest: a settle finishes a
  // set whose journal of the renames is still there, removing what is left
  // of its second names.
  std::string first_kept;
  std::size_t more_kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (!linked[k]) continue;
    const std::string old = path_of_leaf(k, entries[k].old_leaf);
    if (::unlink(old.c_str()) == 0 || errno == ENOENT) continue;
    if (first_kept.empty()) first_kept = old + " cannot be removed (" + reason(errno) + ")";
    else ++more_kept;
  }
  if (!first_kept.empty())
    return placed_but(Placed::OnDisk, first_kept + ": the next run or build that starts in the folder removes it" +
                                          (more_kept == 0 ? std::string()
                                                          : " and " + std::to_string(more_kept) + " more second name" +
                                                                (more_kept == 1 ? "," : "s,")) +
                                          " with the journal");
  int err = 0;
  std::string journal;
  if (!remove_journals(&err, &journal))
    return placed_but(Placed::OnDisk, "its journal " + journal + " cannot be removed (" + reason(err) +
                                          "): the next run or build that starts in the folder removes it");
  // The renames are on disk: what may not be is the journal's going.
  for (const Folder& f : folders) {
    if (sync_folder(f.dir, &err)) continue;
    return placed_but(Placed::OnDisk, "the folder " + f.dir + " cannot be synced once its journal was removed (" +
                                          reason(err) + "): after a system crash the journal may be back, and "
                                          "the next run or build that starts in the folder then removes it");
  }
  return true;
}

// A new write begins: what the last failed one left is its own.
void forget_last_failure() {
  state().partly_written = false;
  state().placed = Placed::No;
}

// FILES put in place as one, under the exclusive lock of their folders,
// after what cut-off writes left there is settled.
bool put_set(const Files& files, std::string* why) {
  if (files.empty()) return true;
  std::vector<std::string> dirs;
  for (const auto& f : files) dirs.push_back(folder_of(f.first));
  Exclusive lock;
  if (!lock.take(dirs, why)) return false;
  std::set<std::string> settled;
  for (const std::string& dir : dirs) {
    // No folder there: nothing to settle (the set says why it cannot be written).
    struct stat d {};
    if (::stat(dir.c_str(), &d) != 0 || !S_ISDIR(d.st_mode)) continue;
    if (settled.insert(dir).second && !settle_here(dir, {}, "", why)) return false;
  }
  for (const auto& f : files)
    if (!unchanged_since_read(f.first, why)) return false;
  if (!put_in_place(files, why)) return false;
  // What this program knows of the files now: what it wrote, not what it read.
  for (const auto& [path, content] : files)
    if (text_read(path)) note_text_read(path, content);
  return true;
}

}  // namespace
}  // namespace sets

using namespace sets;

bool fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

WriteRecord write_record() { return state().writes; }
void clear_write_record() { state().writes = WriteRecord{}; }
void note_write_failure() { ++state().writes.failed; }

std::string path_key(const std::string& path) {
  fs::path p = fs::path(path).lexically_normal();
  std::string ext = p.extension().string();
  for (char& c : ext) c = fcc::to_lower(c);
  p.replace_extension(ext);
  return p.string();
}

void FileSet::add(std::string path, std::string content) { files_.emplace_back(std::move(path), std::move(content)); }

bool FileSet::commit(std::string* why) {
  forget_last_failure();
  if (!named_once(files_, why)) return false;
  if (!state().holding) {
    if (!put_set(files_, why)) return false;
    state().writes.written += static_cast<i64>(files_.size());
    return true;
  }
  for (const auto& [path, content] : files_) {
    if (present(path) && !regular(path)) return fail(why, path + " is not a regular file");
    if (!settle_on_access(folder_of(path), why)) return false;
  }
  for (const auto& [path, content] : files_) {
    const std::string key = path_key(path);
    const auto it = std::find_if(state().held.begin(), state().held.end(), [&](const Held& h) { return path_key(h.path) == key; });
    if (it != state().held.end()) it->content = content;
    else state().held.push_back({path, content});
  }
  state().writes.written += static_cast<i64>(files_.size());
  return true;
}

bool set_partly_written() { return state().partly_written; }

Placed set_placed(std::string* rest) {
  if (rest != nullptr) *rest = state().placed == Placed::No ? std::string() : state().placed_rest;
  return state().placed;
}

std::string set_placed_text(const std::string& where) {
  if (state().placed == Placed::No) return "";
  return (state().placed == Placed::OnDisk ? "written" : "put in place") + where + ", but " + state().placed_rest;
}

bool hold_for_writing(const std::vector<std::string>& paths, bool set, std::string* why) {
  std::vector<std::string> dirs;
  for (const std::string& p : paths) dirs.push_back(folder_of(p));
  if (set) {
    Exclusive lock;
    if (!lock.take(dirs, why)) return false;
    lock.keep();
    for (const std::string& p : paths)
      if (!unchanged_since_read(p, why)) return false;
    return true;
  }
  for (const std::string& d : dirs) {
    FolderLock& l = lock_of(d);
    if (!l.cause.empty()) return fail(why, refusal(l));
    if (l.fd >= 0 && l.held == Hold::None && !acquire({&l}, Hold::Shared, why)) return false;
    if (l.held == Hold::Shared) write_holder(l, true);
  }
  return true;
}

bool write_whole(const std::string& path, const std::string& content, std::string* why) {
  forget_last_failure();
  if (!hold_for_writing({path}, false, why) || !put_in_place({{path, content}}, why)) return false;
  ++state().writes.written;
  return true;
}

void hold_writes(bool on) { state().holding = on; }

std::vector<std::string> held_paths() {
  std::vector<std::string> out;
  for (const Held& h : state().held) out.push_back(h.path);
  return out;
}

std::optional<std::string> held_file(std::string_view dir, std::string_view name, std::string_view ext) {
  if (state().held.empty()) return std::nullopt;
  const std::string key = path_key(join_path(dir, name, ext));
  for (const Held& h : state().held)
    if (path_key(h.path) == key) return h.content;
  return std::nullopt;
}

bool commit_held(FileSet extra, std::string* why) {
  forget_last_failure();
  state().holding = false;
  std::vector<Held> held;
  held.swap(state().held);
  std::vector<std::pair<std::string, std::string>> all;
  for (Held& h : held) all.emplace_back(std::move(h.path), std::move(h.content));
  for (auto& f : extra.files_) all.push_back(std::move(f));
  return named_once(all, why) && put_set(all, why);
}

void drop_held() {
  state().holding = false;
  state().held.clear();
}

}  // namespace eqhost::mdl
