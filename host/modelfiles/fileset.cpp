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

struct Prepared {
  std::string path, temp;
};

// The temporaries of FILES, written and synced, each with the mode of the
// file it replaces (a new one: what the umask gives). False, with the
// reason and nothing left behind, when one cannot be.
bool prepare(const std::vector<std::pair<std::string, std::string>>& files, std::vector<Prepared>& out,
             std::string* why) {
  const auto discard = [&] {
    for (const Prepared& p : out) ::unlink(p.temp.c_str());
    out.clear();
  };
  for (const auto& [path, content] : files) {
    struct stat st {};
    const bool existed = ::lstat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
      discard();
      return fail(why, path + " is not a regular file");
    }
    std::string temp;
    const mode_t mode = existed ? (st.st_mode & 07777) : 0666;
    const int fd = create_new(path + std::string(kNewTag), mode, temp);
    if (fd < 0) {
      const int err = errno;
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
    out.push_back({path, temp});
    int err = 0;
    bool ok = write_all(fd, content, &err);
    // The umask took bits off a replaced file's mode at the creation: given back.
    if (ok && existed && ::fchmod(fd, mode) != 0) ok = false, err = errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
  }
  return true;
}

// Rename the prepared files into place under journals (see FileSet). False,
// with the reason, when the set cannot be put in place: the files renamed
// before a rename that failed are put back and every temporary is removed;
// a file that cannot be put back is named, and its journal left for the
// next settle.
bool put_in_place(std::vector<Prepared> set, std::string* why) {
  const std::size_t n = set.size();
  std::vector<Entry> entries(n);
  std::vector<int> unlinked(n, 0);  // why no second name was kept
  std::vector<Folder> folders;
  std::map<std::string, std::size_t> folder_index;
  for (std::size_t k = 0; k < n; ++k) {
    Entry& e = entries[k];
    e.final_leaf = leaf_of(set[k].path);
    e.temp_leaf = leaf_of(set[k].temp);
    // The file in place now is kept under a second name (a hard link) until
    // every new one is in place, so a rename that fails can put it back. A
    // file system without hard links keeps no second name.
    e.existed = present(set[k].path);
    if (e.existed) {
      const std::string old = unused_name(set[k].path + std::string(kOldTag));
      if (old.empty()) unlinked[k] = EEXIST;
      else if (::link(set[k].path.c_str(), old.c_str()) == 0) e.old_leaf = leaf_of(old);
      else unlinked[k] = errno;
    }
    const std::string dir = folder_of(set[k].path);
    const auto [it, added] = folder_index.emplace(dir, folders.size());
    if (added) folders.push_back({dir, {}, {}});
    folders[it->second].members.push_back(k);
  }
  const auto old_path = [&](std::size_t k) {
    return entries[k].old_leaf.empty() ? std::string() : in_folder(folder_of(set[k].path), entries[k].old_leaf);
  };
  const auto mine = [&](const Folder& f) {
    std::vector<Entry> of;
    for (std::size_t k : f.members) of.push_back(entries[k]);
    return of;
  };
  const auto remove_journals = [&] {
    for (Folder& f : folders) {
      if (f.journal.empty()) continue;
      ::unlink(f.journal.c_str());
      f.journal.clear();
      sync_folder(f.dir);
    }
  };
  const auto abandon = [&](std::size_t renamed) {
    for (std::size_t k = renamed; k < n; ++k) ::unlink(set[k].temp.c_str());
    for (std::size_t k = 0; k < n; ++k)
      if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
    remove_journals();
  };

  // The journals, in place whole and synced with their folders before the first rename.
  for (Folder& f : folders) {
    int err = 0;
    if (write_journal(f, journal_text(mine(f), false), &err) != Journalled::Synced) {
      abandon(0);
      return fail(why, "the journal of the files in " + f.dir + " cannot be written (" + reason(err) + ")");
    }
  }

  // Undone from rename K on, for the reason WHAT: marked in every journal
  // first (a whole journal renamed over it), so that a process cut off while
  // it undoes is undone the whole way by the next settle.
  const auto undo = [&](std::size_t k, const std::string& what) {
    for (Folder& f : folders) {
      int err = 0;
      if (write_journal(f, journal_text(mine(f), true), &err) == Journalled::No) {
        // Not marked: the journals stay, and the next settle finishes the set.
        state().partly_written = k > 0;
        return fail(why, what + "; the set cannot be undone either (the journal in " + f.dir + " cannot be written: " +
                             reason(err) + "), and the next program that settles the folder finishes it");
      }
    }
    // The files renamed before K that still hold the new data, each with why.
    std::vector<std::string> kept;
    for (std::size_t j = 0; j < k; ++j) {
      const std::string& path = set[j].path;
      if (!entries[j].existed) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
          kept.push_back(path + " (it cannot be removed: " + reason(errno) + ")");
      } else if (old_path(j).empty()) {
        kept.push_back(path + " (no second name of the earlier file could be kept: " + reason(unlinked[j]) + ")");
      } else if (::rename(old_path(j).c_str(), path.c_str()) != 0) {
        kept.push_back(path + " (the earlier file cannot be put back: " + reason(errno) + ")");
      }
    }
    for (const Folder& f : folders) sync_folder(f.dir);
    if (kept.empty()) {
      for (std::size_t j = 0; j < k; ++j) entries[j].old_leaf.clear();  // put back: no second name left
      abandon(k);
      return fail(why, what);
    }
    // The marked journals stay with the temporaries and second names they
    // name: the next settle puts back what it can and says what it cannot.
    state().partly_written = true;
    std::string list;
    for (std::size_t i = 0; i < kept.size(); ++i)
      list += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
    return fail(why, what + "; not every file renamed before it could be put back: " + list +
                         (kept.size() == 1 ? " holds" : " hold") +
                         " the new data, and the next run or build that starts in the folder settles the set");
  };

  for (std::size_t k = 0; k < n; ++k)
    if (::rename(set[k].temp.c_str(), set[k].path.c_str()) != 0)
      return undo(k, set[k].path + " cannot be put in place (" + reason(errno) + ")");
  // The set is written once its renames are on disk.
  for (const Folder& f : folders) {
    int err = 0;
    if (!sync_folder(f.dir, &err)) return undo(n, "the folder " + f.dir + " cannot be synced (" + reason(err) + ")");
  }
  for (std::size_t k = 0; k < n; ++k)
    if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
  remove_journals();
  return true;
}

// FILES put in place as one, under the exclusive lock of their folders,
// after the journals left there are settled.
bool put_set(const std::vector<std::pair<std::string, std::string>>& files, std::string* why) {
  state().partly_written = false;
  if (files.empty()) return true;
  std::vector<std::string> dirs;
  for (const auto& f : files) dirs.push_back(folder_of(f.first));
  Exclusive lock;
  if (!lock.take(dirs, why)) return false;
  std::set<std::string> settled;
  for (const std::string& dir : dirs) {
    if (!settled.insert(dir).second) continue;
    std::vector<std::string> said;
    const bool ok = settle_journals(dir, &said, why);
    for (const std::string& line : said) say_line(line);
    if (!ok) return false;
  }
  for (const auto& f : files)
    if (!unchanged_since_read(f.first, why)) return false;
  std::vector<Prepared> set;
  if (!prepare(files, set, why) || !put_in_place(std::move(set), why)) return false;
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
  std::set<std::string> named;
  for (const auto& f : files_)
    if (!named.insert(path_key(f.first)).second) return fail(why, f.first + " is named twice in one set of files");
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
  state().holding = false;
  std::vector<Held> held;
  held.swap(state().held);
  std::vector<std::pair<std::string, std::string>> all;
  for (Held& h : held) all.emplace_back(std::move(h.path), std::move(h.content));
  for (auto& f : extra.files_) all.push_back(std::move(f));
  std::set<std::string> named;
  for (const auto& f : all)
    if (!named.insert(path_key(f.first)).second) return fail(why, f.first + " is named twice in one set of files");
  return put_set(all, why);
}

void drop_held() {
  state().holding = false;
  state().held.clear();
}

}  // namespace eqhost::mdl
