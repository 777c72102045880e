// Sets of files put in place as one: temporaries beside the files, a
// journal of the renames synced before the first of them, the settling of
// journals that a process cut off left behind, the removal of stray
// temporaries, and the files of a build held until its end.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/ftext.h"
#include "host/hoststate.h"
#include "host/modelfiles.h"

namespace eqhost::mdl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNewTag = ".fcc-new.", kOldTag = ".fcc-old.";
constexpr std::string_view kJournalStem = "fcc-journal.";
constexpr std::string_view kJournalHead = "FCCJOURNAL 1";
constexpr std::size_t kMostJournalBytes = 1u << 20;

bool fail(std::string* why, const std::string& text) {
  if (why != nullptr) *why = text;
  return false;
}

std::string reason(int err) { return std::strerror(err); }

WriteRecord g_writes;

// ---- names ------------------------------------------------------------------------

// The folder of a path and the file's name in it ("." for a bare name).
std::string folder_of(const std::string& path) {
  const std::string d = fs::path(path).parent_path().string();
  return d.empty() ? std::string(".") : d;
}
std::string leaf_of(const std::string& path) { return fs::path(path).filename().string(); }
std::string in_folder(const std::string& dir, const std::string& leaf) { return (fs::path(dir) / leaf).string(); }

// Six characters of a temporary name (mkstemp's letters and digits).
bool random_part(std::string_view s) {
  return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

// Is LEAF the temporary (TAG kNewTag) or second name (kOldTag) of FINAL?
bool named_after(std::string_view leaf, std::string_view final_leaf, std::string_view tag) {
  return leaf.size() == final_leaf.size() + tag.size() + 6 && leaf.substr(0, final_leaf.size()) == final_leaf &&
         leaf.substr(final_leaf.size(), tag.size()) == tag && random_part(leaf.substr(final_leaf.size() + tag.size()));
}

// A plain name of a file in the folder, exactly as written (no blanks around it).
bool plain_leaf(std::string_view s) { return !s.empty() && plain_name(s) && fcc::trim(s) == s; }

bool is_journal_name(std::string_view leaf) {
  return leaf.size() == kJournalStem.size() + 6 && leaf.substr(0, kJournalStem.size()) == kJournalStem &&
         random_part(leaf.substr(kJournalStem.size()));
}

// Is PATH a regular file (not followed when it is a link)?
bool regular(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
bool present(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A fresh name PATH + TAG + six characters, not yet taken (created and
// removed again); empty when none can be made.
std::string fresh_name(const std::string& path, std::string_view tag) {
  std::string tmpl = path + std::string(tag) + "XXXXXX";
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return std::string();
  ::close(fd);
  ::unlink(tmpl.c_str());
  return tmpl;
}

void sync_folder(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool write_all(int fd, std::string_view text, int* err) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// ---- the journal's text ---------------------------------------------------------------

// A name between double quotes: a double quote, a backslash and every byte
// outside the printable ASCII range as \", \\ and \xHH.
std::string quote_name(std::string_view s) { return "\"" + escape_text(s) + "\""; }

// One quoted name of a line from P on; false when there is none.
bool take_quoted(std::string_view line, std::size_t& p, std::string& out) {
  while (p < line.size() && line[p] == ' ') ++p;
  if (p >= line.size() || line[p] != '"') return false;
  ++p;
  out.clear();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  while (p < line.size()) {
    const char c = line[p++];
    if (c == '"') return true;
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (p >= line.size()) return false;
    const char e = line[p++];
    if (e == '"' || e == '\\') {
      out.push_back(e);
    } else if (e == 'x' && p + 1 < line.size() && hex(line[p]) >= 0 && hex(line[p + 1]) >= 0) {
      out.push_back(static_cast<char>(hex(line[p]) * 16 + hex(line[p + 1])));
      p += 2;
    } else {
      return false;
    }
  }
  return false;
}

// One rename of a set, in the folder of its journal.
struct Entry {
  std::string final_leaf, temp_leaf, old_leaf;  // old_leaf empty: no second name kept
  bool existed = false;
};

std::string journal_text(const std::vector<Entry>& entries) {
  std::string t = std::string(kJournalHead) + "\n";
  for (const Entry& e : entries)
    t += "put " + quote_name(e.final_leaf) + " " + quote_name(e.temp_leaf) + " " + quote_name(e.old_leaf) + " " +
         (e.existed ? "1" : "0") + "\n";
  return t + "end\n";
}
constexpr std::string_view kUndoLine = "undo\n";

enum class JournalState { Complete, CutShort, Damaged };

struct Journal {
  JournalState state = JournalState::Damaged;
  bool undo = false;
  std::vector<Entry> entries;
  std::string fault;
};

bool parse_entry(std::string_view line, Entry& e) {
  if (line.substr(0, 4) != "put ") return false;
  std::size_t p = 4;
  if (!take_quoted(line, p, e.final_leaf) || !take_quoted(line, p, e.temp_leaf) || !take_quoted(line, p, e.old_leaf))
    return false;
  const std::string_view rest = line.substr(p);
  if (rest != " 1" && rest != " 0") return false;
  e.existed = rest == " 1";
  return true;
}

Journal parse_journal(std::string_view text) {
  Journal j;
  std::vector<std::string_view> lines;
  std::size_t p = 0;
  bool last_whole = true;
  while (p < text.size()) {
    const std::size_t nl = text.find('\n', p);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(p));
      last_whole = false;
      break;
    }
    lines.push_back(text.substr(p, nl - p));
    p = nl + 1;
  }
  // A journal is written with one write: one that stops before its "end"
  // line was cut off while it was being written, before any rename.
  const auto cut_short = [&](std::size_t whole) {
    for (std::size_t k = 1; k < whole; ++k) {
      Entry e;
      if (!parse_entry(lines[k], e)) {
        j.fault = "line " + std::to_string(k + 1) + " is not a rename of a journal";
        return j;
      }
      j.entries.push_back(e);
    }
    j.state = JournalState::CutShort;
    return j;
  };
  const std::size_t whole = last_whole ? lines.size() : lines.size() - 1;
  if (lines.empty()) return cut_short(0);
  if (lines[0] != kJournalHead) {
    if (!last_whole && lines.size() == 1 && kJournalHead.substr(0, lines[0].size()) == lines[0]) return cut_short(0);
    j.fault = "it does not open with \"" + std::string(kJournalHead) + "\"";
    return j;
  }
  std::size_t k = 1;
  for (; k < whole && lines[k] != "end"; ++k) {
    Entry e;
    if (!parse_entry(lines[k], e)) {
      j.fault = "line " + std::to_string(k + 1) + " is not a rename of a journal";
      return j;
    }
    j.entries.push_back(e);
  }
  if (k >= whole) {
    j.entries.clear();
    return cut_short(whole);
  }
  ++k;  // past "end"
  if (k < whole && lines[k] == "undo") {
    j.undo = true;
    ++k;
  }
  if (k != whole || !last_whole) {
    // Only an "undo" being appended can be cut off here.
    if (!(k == whole && !last_whole && !j.undo && kUndoLine.substr(0, lines.back().size()) == lines.back())) {
      j.fault = "there is more after its end";
      return j;
    }
  }
  j.state = JournalState::Complete;
  return j;
}

// The checks that keep a journal to the files of its own set in DIR.
bool valid_entries(const std::string& dir, const Journal& j, std::string* fault) {
  std::set<std::string> finals;
  for (const Entry& e : j.entries) {
    if (!plain_leaf(e.final_leaf) || is_journal_name(e.final_leaf))
      return fail(fault, "\"" + e.final_leaf + "\" is not a plain file name");
    if (!named_after(e.temp_leaf, e.final_leaf, kNewTag))
      return fail(fault, "\"" + e.temp_leaf + "\" is not a temporary of \"" + e.final_leaf + "\"");
    if (!e.old_leaf.empty() && !named_after(e.old_leaf, e.final_leaf, kOldTag))
      return fail(fault, "\"" + e.old_leaf + "\" is not a second name of \"" + e.final_leaf + "\"");
    if (!finals.insert(e.final_leaf).second) return fail(fault, "it names \"" + e.final_leaf + "\" twice");
    for (const std::string* leaf : {&e.temp_leaf, &e.old_leaf})
      if (!leaf->empty() && present(in_folder(dir, *leaf)) && !regular(in_folder(dir, *leaf)))
        return fail(fault, "\"" + *leaf + "\" is not a regular file");
    if (present(in_folder(dir, e.final_leaf)) && !regular(in_folder(dir, e.final_leaf)))
      return fail(fault, "\"" + e.final_leaf + "\" is not a regular file");
  }
  if (j.state == JournalState::Complete && j.entries.empty()) return fail(fault, "it names no file");
  if (j.state == JournalState::Complete && !j.undo) {
    // The renames go in order: the files already renamed are the first ones.
    bool seen_temp = false;
    for (const Entry& e : j.entries) {
      const bool temp = present(in_folder(dir, e.temp_leaf));
      if (seen_temp && !temp)
        return fail(fault, "its temporaries are not those of renames cut off in order (\"" + e.temp_leaf +
                               "\" is missing)");
      seen_temp = seen_temp || temp;
    }
  }
  return true;
}

void remove_leaf(const std::string& dir, const std::string& leaf) {
  if (!leaf.empty() && regular(in_folder(dir, leaf))) ::unlink(in_folder(dir, leaf).c_str());
}

// ---- one journal taken ------------------------------------------------------------------

// The text of the journal open on FD, read up to just past kMostJournalBytes:
// false when it is larger.
bool read_journal(int fd, std::string& text) {
  char buf[8192];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
    if (text.size() > kMostJournalBytes) return false;
  }
  return true;
}

enum class Taken { Done, Busy, Refused };

// Finish or undo the journal LEAF of DIR (see settle_folder). *line says
// what was done; *fault why nothing was.
Taken take_journal(const std::string& dir, const std::string& leaf, std::string* line, std::string* fault) {
  const std::string path = in_folder(dir, leaf);
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(fault, path + " cannot be opened (" + reason(errno) + ")"), Taken::Refused;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return Taken::Busy;
  }
  std::string text;
  const bool big = !read_journal(fd, text);
  const auto refuse = [&](const std::string& what) {
    ::close(fd);
    fail(fault, path + " is damaged or not a journal of this system (" + what +
                    "): nothing was renamed or removed; look at the files it names, then remove it");
    return Taken::Refused;
  };
  if (big) return refuse("it is larger than 1 MiB");
  const Journal j = parse_journal(text);
  if (j.state == JournalState::Damaged) return refuse(j.fault);
  std::string bad;
  if (!valid_entries(dir, j, &bad)) return refuse(bad);

  const std::size_t n = j.entries.size();
  if (j.state == JournalState::CutShort) {
    // No rename had begun: the temporaries it names go, the files stay.
    for (const Entry& e : j.entries) {
      remove_leaf(dir, e.temp_leaf);
      remove_leaf(dir, e.old_leaf);
    }
    ::unlink(path.c_str());
    ::close(fd);
    sync_folder(dir);
    *line = "A write in " + dir + " was cut off before any file was replaced (journal " + leaf +
            " left unfinished): the files are as they were.";
    return Taken::Done;
  }
  if (!j.undo) {
    std::size_t renamed = 0;
    for (const Entry& e : j.entries) {
      const std::string temp = in_folder(dir, e.temp_leaf);
      if (!present(temp)) continue;
      if (::rename(temp.c_str(), in_folder(dir, e.final_leaf).c_str()) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(fault, "the interrupted write of journal " + path + " cannot be finished: " + e.final_leaf +
                               " cannot be put in place (" + reason(err) + ")"),
               Taken::Refused;
      }
      ++renamed;
    }
    sync_folder(dir);
    for (const Entry& e : j.entries) remove_leaf(dir, e.old_leaf);
    ::unlink(path.c_str());
    ::close(fd);
    sync_folder(dir);
    *line = "A write in " + dir + " was cut off between two renames (journal " + leaf + "): finished, " +
            std::to_string(renamed) + " of its " + std::to_string(n) + (n == 1 ? " file" : " files") +
            " put in place now.";
    return Taken::Done;
  }
  // Being undone when cut off: the second names go back over the files.
  std::size_t kept_new = 0;
  for (const Entry& e : j.entries) {
    const std::string final_path = in_folder(dir, e.final_leaf), temp = in_folder(dir, e.temp_leaf);
    const std::string old = e.old_leaf.empty() ? std::string() : in_folder(dir, e.old_leaf);
    if (!old.empty() && present(old)) {
      // A second name of a file never replaced names the file itself (rename
      // then does nothing): it goes.
      if (::rename(old.c_str(), final_path.c_str()) != 0) ++kept_new;
      else remove_leaf(dir, e.old_leaf);
    } else if (!e.existed && !present(temp)) {
      remove_leaf(dir, e.final_leaf);
    } else if (e.existed && !present(temp) && e.old_leaf.empty()) {
      // Replaced, and no second name was kept (a file system without hard
      // links): the new file stays. A second name that is gone was put back.
      ++kept_new;
    }
    remove_leaf(dir, e.temp_leaf);
  }
  ::unlink(path.c_str());
  ::close(fd);
  sync_folder(dir);
  *line = "A write in " + dir + " was cut off while it was being undone (journal " + leaf + "): undone, " +
          (kept_new == 0 ? std::string("its files are as they were before it.")
                         : std::to_string(kept_new) + " of its " + std::to_string(n) +
                               " files could not be put back and hold the new data.");
  return Taken::Done;
}

// The names the journals of writes in progress in DIR hold (to be left alone).
std::set<std::string> names_in_progress(const std::string& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (!is_journal_name(leaf)) continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    const bool busy = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    std::string text;
    if (busy) read_journal(fd, text);
    ::close(fd);
    if (!busy) continue;
    for (const Entry& e : parse_journal(text).entries) {
      out.insert(e.temp_leaf);
      out.insert(e.old_leaf);
    }
  }
  return out;
}

// ---- putting a set in place --------------------------------------------------------------

struct Prepared {
  std::string path, temp;
};

// The temporaries of FILES, written and synced. False, with the reason and
// nothing left behind, when one cannot be.
bool prepare(const std::vector<std::pair<std::string, std::string>>& files, std::vector<Prepared>& out,
             std::string* why) {
  const auto discard = [&] {
    for (const Prepared& p : out) ::unlink(p.temp.c_str());
    out.clear();
  };
  for (const auto& [path, content] : files) {
    if (present(path) && !regular(path)) {
      discard();
      return fail(why, path + " is not a regular file");
    }
    std::string tmpl = path + std::string(kNewTag) + "XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
      const int err = errno;
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
    out.push_back({path, tmpl});
    int err = 0;
    bool ok = write_all(fd, content, &err);
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (!ok) {
      discard();
      return fail(why, path + " cannot be written (" + reason(err) + ")");
    }
  }
  return true;
}

struct Folder {
  std::string dir;
  std::vector<std::size_t> members;  // indices into the set
  std::string journal;               // its path
  int fd = -1;
};

// Rename the prepared files into place under journals (see FileSet). False,
// with the reason, when the set cannot be put in place: the files renamed
// before a rename that failed are put back and every temporary is removed.
bool put_in_place(std::vector<Prepared> set, std::string* why) {
  const std::size_t n = set.size();
  std::vector<Entry> entries(n);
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
      const std::string old = fresh_name(set[k].path, kOldTag);
      if (!old.empty() && ::link(set[k].path.c_str(), old.c_str()) == 0) e.old_leaf = leaf_of(old);
    }
    const std::string dir = folder_of(set[k].path);
    const auto [it, added] = folder_index.emplace(dir, folders.size());
    if (added) folders.push_back({dir, {}, {}, -1});
    folders[it->second].members.push_back(k);
  }
  const auto old_path = [&](std::size_t k) {
    return entries[k].old_leaf.empty() ? std::string() : in_folder(folder_of(set[k].path), entries[k].old_leaf);
  };
  const auto close_journals = [&] {
    for (Folder& f : folders) {
      if (f.fd < 0) continue;
      ::unlink(f.journal.c_str());
      ::close(f.fd);
      f.fd = -1;
      sync_folder(f.dir);
    }
  };
  const auto abandon = [&](std::size_t renamed) {
    for (std::size_t k = renamed; k < n; ++k) ::unlink(set[k].temp.c_str());
    for (std::size_t k = 0; k < n; ++k)
      if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
    close_journals();
  };

  // The journals, synced with their folders before the first rename.
  for (Folder& f : folders) {
    std::vector<Entry> mine;
    for (std::size_t k : f.members) mine.push_back(entries[k]);
    std::string tmpl = in_folder(f.dir, std::string(kJournalStem) + "XXXXXX");
    int err = 0;
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
      err = errno;
    } else {
      f.fd = fd;
      f.journal = tmpl;
      if (::flock(fd, LOCK_EX) != 0 || !write_all(fd, journal_text(mine), &err) || ::fsync(fd) != 0)
        err = err != 0 ? err : errno;
    }
    if (err != 0) {
      abandon(0);
      return fail(why, "the journal of the files in " + f.dir + " cannot be written (" + reason(err) + ")");
    }
    sync_folder(f.dir);
  }

  for (std::size_t k = 0; k < n; ++k) {
    if (::rename(set[k].temp.c_str(), set[k].path.c_str()) == 0) continue;
    const std::string what = set[k].path + " cannot be put in place (" + reason(errno) + ")";
    // Undone: marked in every journal first, so that a process cut off while
    // it undoes is undone the whole way by the next settle.
    for (Folder& f : folders) {
      int err = 0;
      if (f.fd >= 0 && write_all(f.fd, kUndoLine, &err)) ::fsync(f.fd);
    }
    for (std::size_t j = 0; j < k; ++j) {
      if (!entries[j].existed) {
        ::unlink(set[j].path.c_str());
      } else if (!old_path(j).empty()) {
        // Put back; a copy that cannot be put back stays under its second name.
        ::rename(old_path(j).c_str(), set[j].path.c_str());
      }
      entries[j].old_leaf.clear();
    }
    abandon(k);
    return fail(why, what);
  }
  for (const Folder& f : folders) sync_folder(f.dir);
  for (std::size_t k = 0; k < n; ++k)
    if (!old_path(k).empty()) ::unlink(old_path(k).c_str());
  close_journals();
  return true;
}

// ---- settling on access and held writes ------------------------------------------------------

SayLine g_say = nullptr;
std::set<std::string> g_settled;

struct Held {
  std::string path, temp, content;
};
bool g_holding = false;
std::vector<Held> g_held;

}  // namespace

WriteRecord write_record() { return g_writes; }
void clear_write_record() { g_writes = WriteRecord{}; }
void note_write_failure() { ++g_writes.failed; }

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
  for (const auto& f : files_)
    if (!settle_on_access(folder_of(f.first), why)) return false;
  std::vector<Prepared> set;
  if (!prepare(files_, set, why)) return false;
  if (!g_holding) {
    if (!put_in_place(std::move(set), why)) return false;
    g_writes.written += static_cast<i64>(files_.size());
    return true;
  }
  for (std::size_t k = 0; k < set.size(); ++k) {
    const std::string key = path_key(set[k].path);
    const auto it = std::find_if(g_held.begin(), g_held.end(), [&](const Held& h) { return path_key(h.path) == key; });
    if (it != g_held.end()) {
      ::unlink(it->temp.c_str());
      it->temp = set[k].temp;
      it->content = files_[k].second;
    } else {
      g_held.push_back({set[k].path, set[k].temp, files_[k].second});
    }
  }
  g_writes.written += static_cast<i64>(set.size());
  return true;
}

bool settle_folder(std::string_view dir_text, std::vector<std::string>* said, std::string* why) {
  const std::string dir = fcc::trim(dir_text).empty() ? std::string(".") : std::string(fcc::trim(dir_text));
  std::vector<std::string> journals;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (is_journal_name(leaf) && regular(it->path().string())) journals.push_back(leaf);
  }
  std::sort(journals.begin(), journals.end());
  for (const std::string& leaf : journals) {
    std::string line;
    const Taken t = take_journal(dir, leaf, &line, why);
    if (t == Taken::Refused) return false;
    if (t == Taken::Done && said != nullptr) said->push_back(line);
  }
  return true;
}

i64 remove_strays(std::string_view dir_text, const std::vector<std::string>& names) {
  const std::string dir = fcc::trim(dir_text).empty() ? std::string(".") : std::string(fcc::trim(dir_text));
  const std::set<std::string> busy = names_in_progress(dir);
  // The final name of a stray: what is left without its tag and random part.
  const auto base_of = [](std::string_view leaf) -> std::string {
    for (std::string_view tag : {kNewTag, kOldTag}) {
      if (leaf.size() <= tag.size() + 6) continue;
      const std::string_view base = leaf.substr(0, leaf.size() - tag.size() - 6);
      if (named_after(leaf, base, tag)) return std::string(base);
    }
    return std::string();
  };
  const auto same = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const std::size_t dot = b.rfind('.');
    if (dot == std::string_view::npos) return a == b;
    return a.substr(0, dot) == b.substr(0, dot) && fcc::feq_nocase(a.substr(dot), b.substr(dot));
  };
  std::vector<std::string> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    const std::string base = base_of(leaf);
    if (base.empty() || busy.count(leaf) != 0) continue;
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return same(base, n); })) continue;
    if (regular(it->path().string())) doomed.push_back(it->path().string());
  }
  i64 removed = 0;
  for (const std::string& p : doomed) removed += ::unlink(p.c_str()) == 0 ? 1 : 0;
  if (removed > 0) sync_folder(dir);
  return removed;
}

void settle_folders_on_access(SayLine say) {
  g_say = say;
  g_settled.clear();
}

bool settle_on_access(std::string_view dir_text, std::string* why) {
  if (g_say == nullptr) return true;
  const std::string dir = fcc::trim(dir_text).empty() ? std::string(".") : std::string(fcc::trim(dir_text));
  std::error_code ec;
  fs::path key = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (ec) key = fs::path(dir).lexically_normal();
  if (g_settled.count(key.string()) != 0) return true;
  std::vector<std::string> said;
  const bool ok = settle_folder(dir, &said, why);
  for (const std::string& line : said) g_say(line);
  if (ok) g_settled.insert(key.string());
  return ok;
}

void hold_writes(bool on) { g_holding = on; }

std::vector<std::string> held_paths() {
  std::vector<std::string> out;
  for (const Held& h : g_held) out.push_back(h.path);
  return out;
}

std::optional<std::string> held_file(std::string_view dir, std::string_view name, std::string_view ext) {
  if (g_held.empty()) return std::nullopt;
  const std::string key = path_key(join_path(dir, name, ext));
  for (const Held& h : g_held)
    if (path_key(h.path) == key) return h.content;
  return std::nullopt;
}

bool commit_held(FileSet extra, std::string* why) {
  g_holding = false;
  std::vector<Held> held;
  held.swap(g_held);
  std::vector<Prepared> set;
  for (const auto& f : extra.files_)
    if (!settle_on_access(folder_of(f.first), why)) {
      for (const Held& h : held) ::unlink(h.temp.c_str());
      return false;
    }
  if (!prepare(extra.files_, set, why)) {
    for (const Held& h : held) ::unlink(h.temp.c_str());
    return false;
  }
  std::vector<Prepared> all;
  for (const Held& h : held) all.push_back({h.path, h.temp});
  all.insert(all.end(), set.begin(), set.end());
  if (all.empty()) return true;
  return put_in_place(std::move(all), why);
}

void drop_held() {
  g_holding = false;
  for (const Held& h : g_held) ::unlink(h.temp.c_str());
  g_held.clear();
}

}  // namespace eqhost::mdl
