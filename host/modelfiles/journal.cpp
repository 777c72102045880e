// The journal of a set's renames, and the settling of the journals and
// stray temporaries a cut-off write left in a folder: by the reader that
// gets the folder exclusively first, which looks again before it acts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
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

constexpr std::string_view kUndoLine = "undo\n", kPrepareLine = "prepare\n";

enum class JournalState { Complete, CutShort, Damaged, Earlier };

struct Journal {
  JournalState state = JournalState::Damaged;
  Stage stage = Stage::Commit;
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
  bool marked = false;
  if (k < whole && (lines[k] == "undo" || lines[k] == "prepare")) {
    j.stage = lines[k] == "undo" ? Stage::Undo : Stage::Prepare;
    marked = true;
    ++k;
  }
  // The temporary of a journal may be cut off in its mark's line.
  const auto part_of = [&](std::string_view mark) { return mark.substr(0, lines.back().size()) == lines.back(); };
  const bool cut_in_mark = !in_place && k == whole && !last_whole && !marked &&
                           (part_of(kUndoLine) || part_of(kPrepareLine));
  if ((k != whole || !last_whole) && !cut_in_mark) return damaged("there is more after its end");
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
  if (j.state == JournalState::Complete && j.stage == Stage::Commit) {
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

// Finish or undo the journal LEAF of DIR. A journal's temporary (IN_PLACE
// false) or the journal of a set still being prepared is dropped with the
// temporaries and second names it names: no file had been replaced. A set
// cut off between two renames, or while it was being undone, is finished
// (all new) whenever every new file it names is still at hand, a temporary
// not yet renamed or a file renamed into place and not put back since; only
// a set that lost some of its new files is undone, as far as its second
// names allow. True, with what was done in *line; false, with why in *fault.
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
  // A journal's temporary was never in place, and a set being prepared had
  // replaced nothing: no rename had begun.
  if (!in_place || j.stage == Stage::Prepare) j.state = JournalState::CutShort;
  std::string bad;
  if (!valid_entries(dir, j, &bad)) return refuse(bad);

  const std::size_t n = j.entries.size();
  const std::string files = std::to_string(n) + (n == 1 ? " file" : " files");
  const std::string cut = "A write in " + dir + " ";
  // The journal goes once what it decided is on disk, and its going is synced too.
  const auto drop_journal = [&]() {
    ::unlink(path.c_str());
    int err = 0;
    if (sync_folder(dir, &err)) return true;
    return fail(fault, "the interrupted write of journal " + path + " was settled, but the folder " + dir +
                           " cannot be synced (" + reason(err) + "): the files may not be on the disk");
  };
  const auto synced = [&](const std::string& done) {
    int err = 0;
    if (sync_folder(dir, &err)) return true;
    return fail(fault, "the interrupted write of journal " + path + " cannot be " + done + ": the folder " + dir +
                           " cannot be synced (" + reason(err) + ")");
  };
  if (j.state == JournalState::CutShort) {
    // No rename had begun: the temporaries and second names it names go, the files stay.
    for (const Entry& e : j.entries) {
      remove_leaf(dir, e.temp_leaf);
      remove_leaf(dir, e.old_leaf);
    }
    if (!drop_journal()) return false;
    *line = cut + "was cut off before any file was replaced (journal " + leaf + " left unfinished): the files are "
            "as they were.";
    return true;
  }
  const auto at = [&](const std::string& l) { return l.empty() ? std::string() : in_folder(dir, l); };
  // Every new file still at hand: not yet renamed, or renamed and not put back.
  bool at_hand = true;
  for (const Entry& e : j.entries) {
    if (present(at(e.temp_leaf))) continue;
    if (!e.existed) at_hand = at_hand && present(at(e.final_leaf));
    else at_hand = at_hand && (e.old_leaf.empty() || present(at(e.old_leaf)));
  }
  std::string unfinished;  // why a set being undone could not be finished
  if (at_hand) {
    std::size_t renamed = 0;
    for (const Entry& e : j.entries) {
      if (!present(at(e.temp_leaf))) continue;
      if (::rename(at(e.temp_leaf).c_str(), at(e.final_leaf).c_str()) != 0) {
        unfinished = e.final_leaf + " cannot be put in place (" + reason(errno) + ")";
        break;
      }
      ++renamed;
    }
    // A set cut off between two renames is finished or left for what stops it.
    if (!unfinished.empty() && j.stage == Stage::Commit)
      return fail(fault, "the interrupted write of journal " + path + " cannot be finished: " + unfinished);
    if (unfinished.empty()) {
      // The journal goes only once the renames are on disk.
      if (!synced("finished")) return false;
      for (const Entry& e : j.entries) remove_leaf(dir, e.old_leaf);
      if (!drop_journal()) return false;
      const std::string done = renamed == 0 ? "the set was already complete, its " + files + " in place."
                                            : "finished, " + std::to_string(renamed) + " of its " + files +
                                                  " put in place now.";
      // Cut off after its last rename (before the journal went): nothing was
      // left to do but the clearing up.
      *line = j.stage == Stage::Undo ? cut + "stopped after a rename of it failed (journal " + leaf + "): " + done
              : renamed == 0         ? cut + "was cut off after its last rename (journal " + leaf + "): " + done
                                     : cut + "was cut off between two renames (journal " + leaf + "): " + done;
      return true;
    }
  }
  // Being undone when it stopped, and not every new file at hand (or one
  // that cannot be put in place): the second names go back over the files.
  std::size_t kept_new = 0;
  for (const Entry& e : j.entries) {
    const std::string final_path = at(e.final_leaf), temp = at(e.temp_leaf), old = at(e.old_leaf);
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
  if (!synced("undone") || !drop_journal()) return false;
  *line = cut + "stopped while it was being undone (journal " + leaf + "): " +
          (unfinished.empty() ? std::string() : "it cannot be finished (" + unfinished + "), so it is ") + "undone, " +
          (kept_new == 0 ? std::string("its files are as they were before it.")
                         : std::to_string(kept_new) + " of its " + files +
                               " could not be put back and hold the new data.");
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

// Remove the strays of the files NAMES from DIR; the number removed.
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

// Every journal of DIR and every journal's temporary taken, under the
// folder's exclusive lock; the line of each said.
bool settle_journals(const std::string& dir, std::string* why) {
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
    say_line(line);
    return true;
  };
  for (const std::string& leaf : journals)
    if (!take(leaf, true)) return false;
  for (const std::string& leaf : temps) {
    // The temporary of a journal that is in place (its next stage, not yet
    // renamed over it): the journal in place decided the set.
    const std::string journal = leaf.substr(0, kJournalStem.size() + 6);
    if (std::binary_search(journals.begin(), journals.end(), journal)) {
      remove_leaf(dir, leaf);
      continue;
    }
    if (!take(leaf, false)) return false;
  }
  return true;
}

// The stage of the journal in place at PATH; nothing when it cannot be read
// or is not a whole journal of this version (it is then taken as torn).
std::optional<Stage> stage_of(const std::string& path) {
  WholeRead how;
  how.most = kMostJournalBytes;
  how.follow_link = false;
  const std::optional<std::string> text = read_file_text(path, how, nullptr);
  if (!text) return std::nullopt;
  const Journal j = parse_journal(*text, true);
  if (j.state != JournalState::Complete) return std::nullopt;
  return j.stage;
}

// A reader that finds the set of journal LEAF torn, and cannot settle it
// itself: why it does not read the folder, and what settles it (WHERE: the
// run that can).
std::string torn_refusal(const std::string& dir, const std::string& leaf, const std::string& where) {
  return in_folder(dir, leaf) + " is the journal of a write that was cut off there: the files it names are part "
         "old, part new, and are not read so; it is settled (the set finished or undone) by the next run of "
         "fccplant or fccbuild in the folder that can take its lock, such as fccplant --check of a plant of the "
         "folder, " + where;
}

}  // namespace

// The journal of ENTRIES at STAGE.
std::string journal_text(const std::vector<Entry>& entries, Stage stage) {
  std::string t = std::string(kJournalHead) + "\n";
  for (const Entry& e : entries)
    t += "put " + quote_name(e.final_leaf) + " " + quote_name(e.temp_leaf) + " " + quote_name(e.old_leaf) + " " +
         (e.existed ? "1" : "0") + "\n";
  t += "end\n";
  if (stage == Stage::Undo) t += kUndoLine;
  if (stage == Stage::Prepare) t += kPrepareLine;
  return t;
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

Leftovers leftovers_in(const std::string& dir, const std::vector<std::string>& names) {
  Leftovers found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string leaf = it->path().filename().string();
    if (!regular(it->path().string())) continue;
    if (is_journal_name(leaf)) {
      if (stage_of(it->path().string()) == Stage::Prepare) found.strays = true;
      else found.torn.push_back(leaf);
    } else if (is_journal_temp(leaf) || stray_of(leaf, names)) {
      found.strays = true;
    }
  }
  std::sort(found.torn.begin(), found.torn.end());
  return found;
}

bool settle_here(const std::string& dir, const std::vector<std::string>& names, const std::string& of_what,
                 std::string* why) {
  if (!settle_journals(dir, why)) return false;
  const i64 n = strays_of(dir, names);
  if (n > 0)
    say_line("Removed " + std::to_string(n) + (n == 1 ? " stray temporary file " : " stray temporary files ") +
             of_what + ".");
  return true;
}

}  // namespace sets

using namespace sets;

// The reader's way into a folder (see modelfiles.h): shared, and whatever a
// cut-off write left there settled by whoever gets the folder exclusively
// first, which looks again before it acts.
bool settle_for_use(std::string_view dir_text, const std::vector<std::string>& names, const std::string& of_what,
                    std::string* why) {
  const std::string dir = folder_text(dir_text);
  FolderLock& l = lock_of(dir);
  // Shared first: a reader never waits for a reader.
  if (l.cause.empty() && l.fd >= 0 && l.held == Hold::None && !acquire({&l}, Hold::Shared, why) && l.cause.empty())
    return false;
  // Without the lock: a program that writes stops, one that only reads goes on (said once).
  if (!l.cause.empty() && !without_lock(l, why)) return false;
  // A folder this program cannot write: nothing it finds there can it settle.
  const bool may_write = ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
  const int unwritable = may_write ? 0 : errno;
  if (!l.cause.empty() || l.fd < 0 || !may_write) {
    // Read without the folder's lock, or without the right to settle what is
    // there: read as it is, unless a journal says the set is torn.
    const Leftovers found = leftovers_in(dir, names);
    if (!found.torn.empty())
      return fail(why, torn_refusal(dir, found.torn.front(),
                                    may_write ? "where its lock can be taken (" + l.remedy + ")"
                                              : "run by a user who may write the folder (this one may not: " +
                                                    reason(unwritable) + ")"));
    l.looked = true;
    return true;
  }
  if (l.held == Hold::Shared) write_holder(l, true);
  if (l.held == Hold::Exclusive) {
    // Held so by this program: nothing another left is being written now.
    if (!settle_here(dir, names, of_what, why)) return false;
    l.looked = true;
    return true;
  }
  // Under the exclusive lock: looked at again, settled, and back to shared.
  const auto settle_held = [&] {
    write_holder(l);
    const bool ok = settle_here(dir, names, of_what, why);
    if (try_hold(l, Hold::Shared) != 0 && !acquire({&l}, Hold::Shared, ok ? why : nullptr)) return false;
    return ok;
  };
  const auto deadline = wait_deadline();
  bool waiting = false;
  auto pause = std::chrono::milliseconds(10);
  while (true) {
    // Shared, waiting for a run that settles or writes there now.
    if (l.held == Hold::None && !acquire({&l}, Hold::Shared, why)) return false;
    const Leftovers found = leftovers_in(dir, names);
    if (found.torn.empty() && !found.strays) break;
    // The folder taken exclusively, one try: the one that gets it settles.
    int err = try_hold(l, Hold::Exclusive);
    if (err == 0) {
      if (!settle_held()) return false;
      break;
    }
    // Strays alone are left for a run that finds the folder free.
    if (found.torn.empty()) {
      if (!acquire({&l}, Hold::Shared, why)) return false;
      break;
    }
    if (!held_by_another(err)) {
      const std::string where = "where the folder's exclusive lock can be taken (it cannot here: " + reason(err) +
                                "; " + std::string(kLocalDisk) + ")";
      return fail(why, torn_refusal(dir, found.torn.front(), where));
    }
    // Another run holds the folder. Holding nothing meanwhile (so that of
    // two readers that found the journal one gets it), this one tries again
    // until the journal is gone, settled by another, or the wait is up.
    const std::string journal = in_folder(dir, found.torn.front());
    const std::string settling = journal + ", the journal of a write cut off there, is to be settled before the "
                                 "folder is read; ";
    while (true) {
      if (std::chrono::steady_clock::now() >= deadline)
        return fail(why, settling + holder_text(l) + "; waited " + wait_text() + " for it, and stopped");
      if (!waiting) {
        say_line("Waiting: " + settling + holder_text(l) + "; waiting for it, at most " + wait_text() + ".");
        std::fflush(nullptr);
        waiting = true;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(200));
      err = try_hold(l, Hold::Exclusive);
      if (err == 0) {
        if (!settle_held()) return false;
        l.looked = true;
        return true;
      }
      if (!held_by_another(err)) return fail(why, torn_refusal(dir, found.torn.front(), std::string(kLocalDisk)));
      const std::vector<std::string> left = leftovers_in(dir, names).torn;
      if (!std::binary_search(left.begin(), left.end(), found.torn.front())) break;
    }
  }
  l.looked = true;
  return true;
}

void settle_folders_on_access(SayLine say) {
  state().say = say;
  state().on_access = say != nullptr;
}

bool settle_on_access(std::string_view dir_text, std::string* why) {
  if (!state().on_access) return true;
  const std::string dir = folder_text(dir_text);
  const FolderLock& l = lock_of(dir);
  if (l.held != Hold::None || l.looked) return true;
  return settle_for_use(dir, {}, "", why);
}

}  // namespace eqhost::mdl
