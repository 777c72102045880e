// The journal of a set's renames, and the settling of the journals and
// stray temporaries a cut-off write left in a folder: by the reader that
// gets the folder exclusively first, which looks again before it acts.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/text/ftext.h"
#include "host/text/listed.h"
#include "host/settings/hoststate.h"
#include "host/modelfiles/fileset_parts.h"

namespace eqhost::mdl {
namespace sets {
namespace {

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

// The file LEAF of DIR removed ("" names none); one that is not there is no
// fault. 0, or the error of the removal, with the file and the system's
// reason in *FAULT, when it cannot be removed.
int remove_leaf(const std::string& dir, const std::string& leaf, std::string* fault) {
  if (leaf.empty() || ::unlink(in_folder(dir, leaf).c_str()) == 0 || errno == ENOENT) return 0;
  const int err = errno;
  fail(fault, in_folder(dir, leaf) + " cannot be removed (" + reason(err) + ")");
  return err;
}

// The user of UID as said: "user NAME", or "the user of uid N" where the
// system names none.
std::string user_text(uid_t uid) {
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[1024];
  if (::getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found != nullptr && found->pw_name != nullptr &&
      found->pw_name[0] != '\0')
    return "user " + escape_text(found->pw_name);
  return "the user of uid " + std::to_string(uid);
}

// What the journal at PATH holds; nothing, with why in *UNREAD (when
// given), when it cannot be read.
std::optional<std::string> journal_text_of(const std::string& path, std::string* unread = nullptr) {
  WholeRead how;
  how.most = kMostJournalBytes;
  how.follow_link = false;
  return read_file_text(path, how, unread);
}

// ---- one journal taken ------------------------------------------------------------------

// Settle the journal LEAF of DIR as its stage says, never as a guess from
// the files it finds. A journal's temporary (IN_PLACE false) or the journal
// of a set still being prepared is dropped with the temporaries and second
// names it names: no file had been replaced (but the one of a set of one
// file, which its one rename puts in place whole). A set at its renames is
// finished: the temporaries still there renamed into place in order (one
// that is gone was renamed), its second names removed. A set marked undo
// (marked before any file was put back) is undone: every file put back from
// its second name, every new one removed. The journal goes last, once the
// files are on disk. A step that fails stops the settle with the journal
// kept, with everything it names that is still needed, so that the next
// settle takes the set up where this one stopped. A journal of the renames
// or of an undo is acted on only once the folder is synced: the writer may
// have been cut off between its rename into place and that sync, and a
// machine cut off while this settle acts could otherwise bring back the
// journal before it, over files this one had moved. NEXT (of a journal in
// place): the temporaries of its next stage beside it, never renamed over
// it, removed with it. True, with what was done in *line; false, with why
// in *fault. A journal of another user that this one may not settle (a
// shared sticky folder: a removal or rename refused, of a file it names or
// of a temporary of its next stage) is said as such, by its owner; where
// the set it records is whole, as the stage and the files found tell (none
// of its files replaced yet, all of them in place, or all put back) *line
// then says so, for a reader that goes on (see settle_journals).
bool take_journal(const std::string& dir, const std::string& leaf, bool in_place,
                  const std::vector<std::string>& next, std::string* line, std::string* fault) {
  const std::string path = in_folder(dir, leaf);
  line->clear();
  struct stat own {};
  const bool foreign = ::lstat(path.c_str(), &own) == 0 && own.st_uid != ::geteuid();
  std::string whole;  // what the set is while it is whole, as a reader is told
  const auto refuse = [&](const std::string& what) {
    return fail(fault, path + " is damaged or not a journal of this system (" + what +
                           "): nothing was renamed or removed; look at the files it names, then remove it");
  };
  std::string unread;
  const std::optional<std::string> text = journal_text_of(path, &unread);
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
  const auto at = [&](const std::string& l) { return in_folder(dir, l); };
  // Stopped before the set is DONE ("finished", "undone", "dropped") by a
  // step that failed with ERR: the journal stays for the next settle, which
  // does THEN, or, another user's that this one may not settle (a removal
  // or rename refused), for a run of its owner. (A sync of the folder is no
  // removal: its failure, whatever its error, is the settle's own.)
  const auto stopped = [&](const std::string& done, const std::string& what, const std::string& then, int err) {
    const std::string head = "the interrupted write of journal " + path + " cannot be " + done + ": " + what;
    if (!foreign || (err != EPERM && err != EACCES))
      return fail(fault, head + "; the journal is kept, and the next run that settles the folder " + then);
    const std::string owner = user_text(own.st_uid);
    if (!whole.empty())
      *line = "Note: journal " + path + ", of a write of " + owner + " cut off in this folder, cannot be " + done +
              " by this user, for " + what + "; " + whole + ", so the folder is read as it is; a run of " + owner +
              ", or of a user who may remove the files it names, settles it.";
    return fail(fault, head + "; the journal belongs to " + owner + ", and this user may not remove the files it "
                       "names: a run of " + owner + ", or of a user who may remove them, settles it");
  };
  // The journal removed (the temporaries of its next stage first), and its
  // going synced, once what it decided is on disk.
  const auto drop_journal = [&](const std::string& done, const std::string& then, const std::string& so = "") {
    for (const std::string& t : next)
      if (const int err = remove_leaf(dir, t, &bad)) return stopped(done, so + bad, then, err);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      const int err = errno;
      return stopped(done, so + "the journal cannot be removed (" + reason(err) + ")", then, err);
    }
    int err = 0;
    if (sync_folder(dir, &err)) return true;
    return fail(fault, "the interrupted write of journal " + path + " was settled, but the folder " + dir +
                           " cannot be synced (" + reason(err) + "): the files may not be on the disk");
  };
  const auto synced = [&](const std::string& done, const std::string& then, const std::string& so = "") {
    int err = 0;
    return sync_folder(dir, &err) ||
           stopped(done, "the folder " + dir + " cannot be synced (" + reason(err) + ")" + so, then, 0);
  };
  // The journal found known to be on disk before anything is renamed or removed for it.
  const auto on_disk = [&](const std::string& done, const std::string& then) {
    return synced(done, then, ", so the journal may not be on the disk, and nothing was renamed or removed");
  };

  if (j.state == JournalState::CutShort) {
    // No rename had begun: the temporaries and second names it names go, the
    // files stay. (The one file of a set of one whose temporary is gone was
    // renamed whole, or never written.)
    bool temp_there = !in_place || n > 1;
    const auto so_far = [&] {
      whole = temp_there ? "no file it names was replaced"
                         : "its one file, " + j.entries[0].final_leaf + ", is whole, the earlier one or the new one";
    };
    for (const Entry& e : j.entries) {
      int err = 0;
      if (::unlink(at(e.temp_leaf).c_str()) == 0) {
        temp_there = true;
      } else if (errno != ENOENT) {
        err = errno;
        temp_there = true;  // there still, never renamed
        bad = at(e.temp_leaf) + " cannot be removed (" + reason(err) + ")";
      }
      if (err == 0) err = remove_leaf(dir, e.old_leaf, &bad);
      if (err != 0) {
        so_far();
        return stopped("dropped", bad, "drops it", err);
      }
    }
    so_far();
    if (!drop_journal("dropped", "drops it")) return false;
    // The one file of a set of one, its temporary gone: renamed whole, or never written.
    *line = temp_there ? cut + "was cut off before any file was replaced (journal " + leaf +
                             " left unfinished): the files are as they were."
                       : cut + "was cut off (journal " + leaf + " left unfinished): its one file, " +
                             j.entries[0].final_leaf + ", is whole, the earlier one or the new one.";
    return true;
  }

  if (j.stage == Stage::Commit) {
    // Every file of the set was ready: the renames are finished, in order.
    std::size_t renamed = 0;
    const std::string then = "finishes the set";
    if (!on_disk("finished", then)) return false;
    for (const Entry& e : j.entries) {
      if (::rename(at(e.temp_leaf).c_str(), at(e.final_leaf).c_str()) == 0) {
        ++renamed;
      } else if (errno != ENOENT) {
        const int err = errno;
        // The first file's temporary still there: none was renamed (they go
        // in order), and the set is as it was.
        if (&e == &j.entries.front()) whole = "no file it names was replaced";
        const std::string now = renamed == 0 ? std::string()
                                             : ", after " + std::to_string(renamed) + " of its " + files +
                                                   " were put in place now";
        return stopped("finished",
                       at(e.final_leaf) + " cannot be put in place (" + reason(err) + ")" + now +
                           ", and the temporaries of the rest are kept",
                       then, err);
      }
    }
    if (!synced("finished", then)) return false;
    whole = "its files are all in place, new";
    for (const Entry& e : j.entries)
      if (const int err = remove_leaf(dir, e.old_leaf, &bad))
        return stopped("finished", "its files are in place, but " + bad, "removes the rest", err);
    if (!drop_journal("finished", "removes it", "its files are in place, but ")) return false;
    *line = renamed == 0 ? cut + "stopped after its last rename (journal " + leaf +
                               "): the set was already complete, its " + files + " in place."
                         : cut + "stopped between two renames (journal " + leaf + "): finished, " +
                               std::to_string(renamed) + " of its " + files + " put in place now.";
    return true;
  }

  // Marked undo before any file was put back: every file renamed in goes
  // back. A temporary still there was never renamed; an earlier file's
  // second name still there is put back over it (over the file itself when
  // it was never replaced: rename() then leaves both names, and the second
  // goes); one that is gone was put back. (A file with no second name was
  // never renamed: a set is marked undo only when every file renamed can be
  // put back.)
  const std::string then = "undoes the set";
  if (!on_disk("undone", then)) return false;
  // What is left, each with why; the error that stops the undo (another
  // user's refusal before any other); and whether every file holds its
  // earlier data (a temporary still there was never renamed in, a second
  // name left once its file was put back holds nothing of the set).
  std::vector<std::string> left;
  int stop = 0;
  bool as_before = true;
  const auto keep = [&](std::string what, int err, bool earlier_data) {
    left.push_back(std::move(what));
    if (stop == 0 || err == EPERM || err == EACCES) stop = err;
    as_before = as_before && earlier_data;
  };
  for (const Entry& e : j.entries) {
    const std::string final_path = at(e.final_leaf), temp = at(e.temp_leaf);
    // Gone: renamed in (or removed by the clearing up of an undo).
    const bool renamed_in = ::unlink(temp.c_str()) != 0;
    if (renamed_in && errno != ENOENT) {
      const int err = errno;
      keep(temp + " (it cannot be removed: " + reason(err) + ")", err, true);
      continue;
    }
    if (e.existed && !e.old_leaf.empty()) {
      if (::rename(at(e.old_leaf).c_str(), final_path.c_str()) != 0 && errno != ENOENT) {
        const int err = errno;
        keep(final_path + " (the earlier file cannot be put back: " + reason(err) + ")", err, false);
      } else if (const int err = remove_leaf(dir, e.old_leaf, &bad)) {
        keep(bad, err, true);
      }
    } else if (!e.existed && renamed_in && ::unlink(final_path.c_str()) != 0 && errno != ENOENT) {
      const int err = errno;
      keep(final_path + " (it cannot be removed: " + reason(err) + ")", err, false);
    }
  }
  if (!left.empty()) {
    sync_folder(dir);  // what was put back, on disk as far as it goes
    if (as_before) whole = "its files are as they were before it";
    return stopped("undone", listed_text(left), then, stop);
  }
  if (!synced("undone", then)) return false;
  whole = "its files are as they were before it";
  if (!drop_journal("undone", "removes it", "its files are as they were, but ")) return false;
  *line = cut + "stopped while it was being undone (journal " + leaf + "): undone, its files are as they were "
          "before it.";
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

// The regular files of DIR (a name that is no regular file is no file of
// ours); false, with why in *WHY, when the folder cannot be listed.
bool files_in(const std::string& dir, std::vector<std::string>& leaves, std::string* why) {
  int err = 0;
  if (!folder_entries(dir, leaves, &err))
    return fail(why, "the folder " + dir + " cannot be listed (" + reason(err) + ")");
  std::erase_if(leaves, [&](const std::string& leaf) { return !regular(in_folder(dir, leaf)); });
  return true;
}

// Is the journal at PATH another user's that this reader read past, as it
// is still? (Never for a program that writes.)
bool read_past(const std::string& path) {
  const auto it = state().passed.find(path);
  return state().reads_only && it != state().passed.end() && it->second && journal_text_of(path) == it->second;
}

// Remove the strays of the files NAMES from DIR, their number in *REMOVED;
// false, with why, when one cannot be removed or the folder cannot be
// listed or synced (those removed before are counted).
bool strays_of(const std::string& dir, const std::vector<std::string>& names, i64* removed, std::string* why) {
  *removed = 0;
  if (names.empty()) return true;
  std::vector<std::string> leaves;
  if (!files_in(dir, leaves, why)) return false;
  for (const std::string& leaf : leaves) {
    if (!stray_of(leaf, names)) continue;
    const std::string path = in_folder(dir, leaf);
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
      ++*removed;
    } else if (!state().reads_only || (errno != EPERM && errno != EACCES)) {
      // (Another user's stray, in a folder only its owner may remove it
      // from, a program that only reads leaves: it holds no file's data.)
      return fail(why, path + " cannot be removed (" + reason(errno) + ")");
    }
  }
  int err = 0;
  if (*removed == 0 || sync_folder(dir, &err)) return true;
  return fail(why, "the folder " + dir + " cannot be synced once stray temporary files were removed (" + reason(err) +
                       ")");
}

// Every journal of DIR and every journal's temporary taken, under the
// folder's exclusive lock; the line of each said.
bool settle_journals(const std::string& dir, std::string* why) {
  std::vector<std::string> leaves, journals, passed, temps;
  if (!files_in(dir, leaves, why)) return false;
  for (const std::string& leaf : leaves) {
    const bool past = read_past(in_folder(dir, leaf));
    if (is_journal_name(leaf)) (past ? passed : journals).push_back(leaf);
    if (is_journal_temp(leaf) && !past) temps.push_back(leaf);
  }
  std::sort(journals.begin(), journals.end());
  std::sort(passed.begin(), passed.end());
  std::sort(temps.begin(), temps.end());
  // The temporary of a journal that is in place (its next stage, not yet
  // renamed over it) goes with that journal, which decides the set: with
  // it, another user's is said as that user's (one beside a journal read
  // past stays with it, for its owner).
  std::map<std::string, std::vector<std::string>> next;
  std::vector<std::string> alone;
  for (const std::string& leaf : temps) {
    const std::string journal = leaf.substr(0, kJournalStem.size() + 6);
    if (std::binary_search(journals.begin(), journals.end(), journal)) next[journal].push_back(leaf);
    else if (!std::binary_search(passed.begin(), passed.end(), journal)) alone.push_back(leaf);
  }
  // Another user's journal of a whole set that this user may not settle: a
  // program that only reads says so and reads on (the journal left as it
  // is, for its owner); any other stops.
  const auto take = [&](const std::string& leaf, bool in_place) {
    std::string line;
    if (take_journal(dir, leaf, in_place, next[leaf], &line, why)) {
      say_line(line);
      return true;
    }
    if (line.empty() || !state().reads_only) return false;
    say_line(line);
    state().passed[in_folder(dir, leaf)] = journal_text_of(in_folder(dir, leaf));
    return true;
  };
  for (const std::string& leaf : journals)
    if (!take(leaf, true)) return false;
  for (const std::string& leaf : alone)
    if (!take(leaf, false)) return false;
  return true;
}

// The stage of the journal TEXT in place; nothing when it cannot be read or
// is not a whole journal of this version (it is then taken as torn).
std::optional<Stage> stage_of(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const Journal j = parse_journal(*text, true);
  if (j.state != JournalState::Complete) return std::nullopt;
  return j.stage;
}

// A reader that finds the set of journal LEAF torn, and cannot settle it
// itself: why it does not read the folder, and what settles it (WHERE: the
// run that can).
std::string torn_refusal(const std::string& dir, const std::string& leaf, const std::string& where) {
  return in_folder(dir, leaf) + " is the journal of a write that was cut off there: the files it names may be part "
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

bool leftovers_in(const std::string& dir, const std::vector<std::string>& names, Leftovers& found, std::string* why) {
  found = Leftovers{};
  std::vector<std::string> leaves;
  if (!files_in(dir, leaves, why)) return false;
  for (const std::string& leaf : leaves) {
    if (is_journal_name(leaf)) {
      const std::string path = in_folder(dir, leaf);
      if (read_past(path)) continue;
      if (stage_of(journal_text_of(path)) == Stage::Prepare) found.strays = true;
      else found.torn.push_back(leaf);
    } else if (is_journal_temp(leaf) || stray_of(leaf, names)) {
      found.strays = true;
    }
  }
  std::sort(found.torn.begin(), found.torn.end());
  return true;
}

bool settle_here(const std::string& dir, const std::vector<std::string>& names, const std::string& of_what,
                 std::string* why) {
  if (!settle_journals(dir, why)) return false;
  i64 n = 0;
  const bool ok = strays_of(dir, names, &n, why);
  if (n > 0)
    say_line("Removed " + std::to_string(n) + (n == 1 ? " stray temporary file " : " stray temporary files ") +
             of_what + ".");
  return ok;
}

}  // namespace sets

using namespace sets;

// The reader's way into a folder (see modelfiles.h): shared, and whatever a
// cut-off write left there settled by whoever gets the folder exclusively
// first, which looks again before it acts. Whenever the shared lock is
// taken again (after a conversion that failed, or a return to shared that
// had to wait), a writer may have been cut off in between: the folder is
// looked at again.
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
  Leftovers found;
  if (!l.cause.empty() || l.fd < 0 || !may_write) {
    // Read without the folder's lock, or without the right to settle what is
    // there: read as it is, unless a journal says the set is torn.
    if (!leftovers_in(dir, names, found, why)) return false;
    if (!found.torn.empty())
      return fail(why, torn_refusal(dir, found.torn.front(),
                                    may_write ? "where its lock can be taken (" + lock_file_remedy(l) + ")"
                                              : "run by a user who may write the folder (this one may not: " +
                                                    reason(unwritable) + ")"));
    l.looked = true, l.taken_back = false;
    return true;
  }
  if (l.held == Hold::Shared) write_holder(l, true);
  if (l.held == Hold::Exclusive) {
    // Held so by this program: nothing another left is being written now.
    if (!settle_here(dir, names, of_what, why)) return false;
    l.looked = true, l.taken_back = false;
    return true;
  }
  // Under the exclusive lock: looked at again, settled, and back to shared.
  std::set<std::string> settled;  // the journals settled here
  const auto settle_held = [&] {
    write_holder(l);
    for (const std::string& leaf : found.torn) settled.insert(leaf);
    const bool ok = settle_here(dir, names, of_what, why);
    if (try_hold(l, Hold::Shared) != 0 && !acquire({&l}, Hold::Shared, ok ? why : nullptr)) return false;
    return ok;
  };
  const auto deadline = wait_deadline();
  bool waiting = false;
  bool strays_left = false;  // left for a run that finds the folder free
  auto pause = std::chrono::milliseconds(10);
  while (true) {
    // Shared, waiting for a run that settles or writes there now.
    if (l.held == Hold::None && !acquire({&l}, Hold::Shared, why)) return false;
    if (!leftovers_in(dir, names, found, why)) return false;
    if (found.torn.empty() && (!found.strays || strays_left)) break;
    // A journal settled here that is still there: settling it again would do no better.
    for (const std::string& leaf : found.torn)
      if (settled.count(leaf) != 0)
        return fail(why, in_folder(dir, leaf) + " is still there once it was settled: nothing more is done");
    // The folder taken exclusively, one try: the one that gets it settles.
    int err = try_hold(l, Hold::Exclusive);
    if (err == 0) {
      if (!settle_held()) return false;
      strays_left = true;  // what strays the settle left, it may not remove
      continue;
    }
    // The conversion failed: nothing is held, and the folder is looked at
    // again under the shared lock. Strays alone are left for a run that
    // finds the folder free.
    if (found.torn.empty()) {
      strays_left = true;
      continue;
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
        break;
      }
      if (!held_by_another(err)) return fail(why, torn_refusal(dir, found.torn.front(), std::string(kLocalDisk)));
      Leftovers now;
      if (!leftovers_in(dir, names, now, why)) return false;
      if (!std::binary_search(now.torn.begin(), now.torn.end(), found.torn.front())) break;
    }
  }
  l.looked = true, l.taken_back = false;
  return true;
}

void settle_folders_on_access(SayLine say) {
  state().passed.clear();  // a program's own, from its start to its end
  state().say = say;
  state().on_access = say != nullptr;
}

bool settle_on_access(std::string_view dir_text, std::string* why) {
  if (!state().on_access) return true;
  const std::string dir = folder_text(dir_text);
  const FolderLock& l = lock_of(dir);
  if (!l.taken_back && (l.held != Hold::None || l.looked)) return true;
  return settle_for_use(dir, {}, "", why);
}

}  // namespace eqhost::mdl
