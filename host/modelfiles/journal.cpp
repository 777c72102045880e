// The journal of a set's renames, and the settling of the journals and
// stray temporaries a cut-off write left in a folder.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/fileset_parts.h"

namespace eqhost::mdl {
namespace sets {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalHead = "FCCJOURNAL 2";
// The head of the journals of earlier versions, refused with what to do.
constexpr std::string_view kEarlierHead = "FCCJOURNAL 1";
constexpr std::size_t kMostJournalBytes = 1u << 20;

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

constexpr std::string_view kUndoLine = "undo\n";

enum class JournalState { Complete, CutShort, Damaged, Earlier };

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

// The journal TEXT. One in place (IN_PLACE) was renamed there whole, so it
// is whole or damaged; a journal's temporary may have been cut off anywhere
// while it was written, and names the temporaries of its whole lines.
Journal parse_journal(std::string_view text, bool in_place) {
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
  const auto damaged = [&](std::string what) {
    j.fault = std::move(what);
    return j;
  };
  if (!lines.empty() && lines[0] == kEarlierHead) {
    j.state = JournalState::Earlier;
    return j;
  }
  const std::size_t whole = last_whole ? lines.size() : lines.size() - 1;
  if (lines.empty() || lines[0] != kJournalHead) {
    if (!in_place && (lines.empty() || (whole == 0 && kJournalHead.substr(0, lines[0].size()) == lines[0]))) {
      j.state = JournalState::CutShort;
      return j;
    }
    return damaged("it does not open with \"" + std::string(kJournalHead) + "\"");
  }
  std::size_t k = 1;
  for (; k < whole && lines[k] != "end"; ++k) {
    Entry e;
    if (!parse_entry(lines[k], e)) return damaged("line " + std::to_string(k + 1) + " is not a rename of a journal");
    j.entries.push_back(e);
  }
  if (k >= whole) {
    if (in_place) return damaged("it stops before its \"end\" line");
    j.state = JournalState::CutShort;
    return j;
  }
  ++k;  // past "end"
  if (k < whole && lines[k] == "undo") {
    j.undo = true;
    ++k;
  }
  // The temporary of a mark may be cut off in its "undo" line.
  const bool cut_in_undo =
      !in_place && k == whole && !last_whole && !j.undo && kUndoLine.substr(0, lines.back().size()) == lines.back();
  if ((k != whole || !last_whole) && !cut_in_undo) return damaged("there is more after its end");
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

// Finish or undo the journal LEAF of DIR (see settle_folder); a journal's
// temporary (IN_PLACE false) is dropped as one cut short. True, with what
// was done in *line; false, with why nothing was in *fault.
bool take_journal(const std::string& dir, const std::string& leaf, bool in_place, std::string* line,
                  std::string* fault) {
  const std::string path = in_folder(dir, leaf);
  const auto refuse = [&](const std::string& what) {
    return fail(fault, path + " is damaged or not a journal of this system (" + what +
                           "): nothing was renamed or removed; look at the files it names, then remove it");
  };
  WholeRead how;
  how.most = kMostJournalBytes;
  how.follow_link = false;
  std::string unread;
  const std::optional<std::string> text = read_file_text(path, how, &unread);
  if (!text) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMostJournalBytes)
      return refuse("it is larger than 1 MiB");
    return fail(fault, unread + ": nothing was renamed or removed");
  }
  Journal j = parse_journal(*text, in_place);
  if (j.state == JournalState::Earlier)
    return fail(fault, path + " is a journal of an earlier version of these programs (\"" + std::string(kEarlierHead) +
                           "\"), which this one does not take: nothing was renamed or removed; settle it with the "
                           "version that wrote it (its fccplant --check of a plant of this folder does), then run "
                           "this one again");
  if (j.state == JournalState::Damaged) return refuse(j.fault);
  // A journal's temporary was never in place: no rename had begun.
  if (!in_place) j.state = JournalState::CutShort;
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
    sync_folder(dir);
    *line = "A write in " + dir + " was cut off before any file was replaced (journal " + leaf +
            " left unfinished): the files are as they were.";
    return true;
  }
  int err = 0;
  if (!j.undo) {
    std::size_t renamed = 0;
    for (const Entry& e : j.entries) {
      const std::string temp = in_folder(dir, e.temp_leaf);
      if (!present(temp)) continue;
      if (::rename(temp.c_str(), in_folder(dir, e.final_leaf).c_str()) != 0) {
        err = errno;
        return fail(fault, "the interrupted write of journal " + path + " cannot be finished: " + e.final_leaf +
                               " cannot be put in place (" + reason(err) + ")");
      }
      ++renamed;
    }
    // The journal goes only once the renames are on disk.
    if (!sync_folder(dir, &err))
      return fail(fault, "the interrupted write of journal " + path + " cannot be finished: the folder " + dir +
                             " cannot be synced (" + reason(err) + ")");
    for (const Entry& e : j.entries) remove_leaf(dir, e.old_leaf);
    ::unlink(path.c_str());
    sync_folder(dir);
    // Cut off after its last rename (before the journal went): nothing was
    // left to do but the clearing up.
    *line = renamed == 0 ? "A write in " + dir + " was cut off after its last rename (journal " + leaf +
                               "): the set was already complete, its " + std::to_string(n) +
                               (n == 1 ? " file" : " files") + " in place."
                         : "A write in " + dir + " was cut off between two renames (journal " + leaf +
                               "): finished, " + std::to_string(renamed) + " of its " + std::to_string(n) +
                               (n == 1 ? " file" : " files") + " put in place now.";
    return true;
  }
  // Being undone when it stopped (cut off, or a file it could not put back):
  // the second names go back over the files.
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
  if (!sync_folder(dir, &err))
    return fail(fault, "the interrupted write of journal " + path + " cannot be undone: the folder " + dir +
                           " cannot be synced (" + reason(err) + ")");
  ::unlink(path.c_str());
  sync_folder(dir);
  *line = "A write in " + dir + " stopped while it was being undone (journal " + leaf + "): undone, " +
          (kept_new == 0 ? std::string("its files are as they were before it.")
                         : std::to_string(kept_new) + " of its " + std::to_string(n) +
                               " files could not be put back and hold the new data.");
  return true;
}

// Is A the name B, the case of B's extension aside?
bool same_file_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const std::size_t dot = b.rfind('.');
  if (dot == std::string_view::npos) return a == b;
  return a.substr(0, dot) == b.substr(0, dot) && fcc::feq_nocase(a.substr(dot), b.substr(dot));
}

// Is LEAF a temporary or second name of one of the files NAMES?
bool stray_of(const std::string& leaf, const std::vector<std::string>& names) {
  const std::string base = base_of(leaf);
  return !base.empty() &&
         std::any_of(names.begin(), names.end(), [&](const std::string& n) { return same_file_name(base, n); });
}

// Anything to settle in DIR: a journal, a journal's temporary, or a stray of
// one of the files NAMES. (Under the folder's lock, shared or exclusive, no
// set is being put in place there: what is found was left behind.)
bool work_in(const std::string& dir, const std::vector<std::string>& names) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if ((is_journal_name(leaf) || is_journal_temp(leaf) || stray_of(leaf, names)) && regular(it->path().string()))
      return true;
  }
  return false;
}

i64 strays_of(const std::string& dir, const std::vector<std::string>& names) {
  if (names.empty()) return 0;
  std::vector<std::string> doomed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (stray_of(it->path().filename().string(), names) && regular(it->path().string()))
      doomed.push_back(it->path().string());
  i64 removed = 0;
  for (const std::string& p : doomed) removed += ::unlink(p.c_str()) == 0 ? 1 : 0;
  if (removed > 0) sync_folder(dir);
  return removed;
}

}  // namespace

// The journal of ENTRIES; with UNDO, of the set being undone.
std::string journal_text(const std::vector<Entry>& entries, bool undo) {
  std::string t = std::string(kJournalHead) + "\n";
  for (const Entry& e : entries)
    t += "put " + quote_name(e.final_leaf) + " " + quote_name(e.temp_leaf) + " " + quote_name(e.old_leaf) + " " +
         (e.existed ? "1" : "0") + "\n";
  return t + "end\n" + (undo ? std::string(kUndoLine) : std::string());
}

// The journal TEXT of folder F put in place whole (over F.journal, or under
// a new name): written and synced under a temporary name, renamed over the
// journal, the folder synced. No, with the error and no temporary left, when
// it cannot be put in place; InPlace when the folder then cannot be synced.
Journalled write_journal(Folder& f, const std::string& text, int* err) {
  const std::string journal = f.journal.empty() ? unused_name(in_folder(f.dir, kJournalStem)) : f.journal;
  if (journal.empty()) {
    *err = EEXIST;
    return Journalled::No;
  }
  std::string temp;
  const int fd = create_new(journal + std::string(kNewTag), 0666, temp);
  if (fd < 0) {
    *err = errno;
    return Journalled::No;
  }
  bool ok = write_all(fd, text, err);
  if (ok && ::fsync(fd) != 0) ok = false, *err = errno;
  if (::close(fd) != 0 && ok) ok = false, *err = errno;
  if (ok && ::rename(temp.c_str(), journal.c_str()) != 0) ok = false, *err = errno;
  if (!ok) {
    ::unlink(temp.c_str());
    return Journalled::No;
  }
  f.journal = journal;
  return sync_folder(f.dir, err) ? Journalled::Synced : Journalled::InPlace;
}

// ---- settling, under the folder's exclusive lock ------------------------------------------

// Every journal of DIR and every journal's temporary taken (see settle_folder).
bool settle_journals(const std::string& dir, std::vector<std::string>* said, std::string* why) {
  std::vector<std::string> journals, temps;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (!regular(it->path().string())) continue;
    if (is_journal_name(leaf)) journals.push_back(leaf);
    if (is_journal_temp(leaf)) temps.push_back(leaf);
  }
  std::sort(journals.begin(), journals.end());
  std::sort(temps.begin(), temps.end());
  const auto take = [&](const std::string& leaf, bool in_place) {
    std::string line;
    if (!take_journal(dir, leaf, in_place, &line, why)) return false;
    if (said != nullptr) said->push_back(line);
    return true;
  };
  for (const std::string& leaf : journals)
    if (!take(leaf, true)) return false;
  for (const std::string& leaf : temps) {
    // The temporary of a journal that is in place (the mark of a set being
    // undone, not yet renamed over it): that journal decided the set.
    const std::string journal = leaf.substr(0, kJournalStem.size() + 6);
    if (std::binary_search(journals.begin(), journals.end(), journal)) {
      remove_leaf(dir, leaf);
      continue;
    }
    if (!take(leaf, false)) return false;
  }
  return true;
}

}  // namespace sets

using namespace sets;

bool settle_folder(std::string_view dir_text, std::vector<std::string>* said, std::string* why) {
  const std::string dir = folder_text(dir_text);
  Exclusive lock;
  return lock.take({dir}, why) && settle_journals(dir, said, why);
}

i64 remove_strays(std::string_view dir_text, const std::vector<std::string>& names) {
  const std::string dir = folder_text(dir_text);
  Exclusive lock;
  return lock.take({dir}, nullptr) ? strays_of(dir, names) : -1;
}

bool settle_for_use(std::string_view dir_text, const std::vector<std::string>& names, const std::string& of_what,
                    std::string* why) {
  const std::string dir = folder_text(dir_text);
  FolderLock& l = lock_of(dir);
  // Shared first: a reader never waits for a reader.
  if (l.cause.empty() && l.held == Hold::None && !acquire({&l}, Hold::Shared, why) && l.cause.empty()) return false;
  if (!l.cause.empty()) return without_lock(l, why);
  if (l.held == Hold::Shared) write_holder(l, true);
  if (!work_in(dir, names)) return true;
  // Something was left behind: the folder taken exclusively to settle it.
  Exclusive lock;
  if (!lock.take({dir}, why)) return !l.cause.empty() && without_lock(l, why);
  std::vector<std::string> said;
  const bool ok = settle_journals(dir, &said, why);
  for (const std::string& line : said) say_line(line);
  if (!ok) return false;
  const i64 n = strays_of(dir, names);
  if (n > 0)
    say_line("Removed " + std::to_string(n) + (n == 1 ? " stray temporary file " : " stray temporary files ") +
             of_what + ".");
  return lock.end(why, true);
}

void settle_folders_on_access(SayLine say) {
  state().say = say;
  state().on_access = say != nullptr;
}

bool settle_on_access(std::string_view dir_text, std::string* why) {
  if (!state().on_access) return true;
  const std::string dir = folder_text(dir_text);
  const FolderLock& l = lock_of(dir);
  if (l.held != Hold::None || l.read_unlocked) return true;
  return settle_for_use(dir, {}, "", why);
}

}  // namespace eqhost::mdl
