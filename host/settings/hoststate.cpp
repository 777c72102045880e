/*
 * Keeps the host's settings, text units, console answers and model tables in one process-wide
 * State, reached through st() and filled with its defaults by ensure_init on first use. Settings
 * lie in one map per value type under names that key_of has normalised. A unit is bound by an
 * attach call, serves lines or records while bound, and is dropped by close_unit. Whole files come
 * in through read_file_text, and a formatted file opened for reading also leaves its text in
 * texts_read. State has no lock, so calls from different threads must not overlap.
 */
#include "host/settings/hoststate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <iostream>

#include "host/text/ftext.h"

namespace eqhost {
namespace {

// The maps compare with std::less<>, so a string_view can be looked up without first building a
// std::string.
struct State {
  std::map<std::string, i64, std::less<>> ints;
  std::map<std::string, std::string, std::less<>> chars;
  std::map<std::string, double, std::less<>> dbles;
  // Map nodes do not move, so a pointer from find_unit stays good while other units are bound, and
  // ends when its own unit is closed or bound again.
  std::map<i64, TextUnit> units;
  // Taken from the front and added at the back, so answers come out in the order they were
  // scripted.
  std::deque<std::string> answers;
  bool read_stdin = false;
  LineFilter filter = nullptr;
  bool filtering = false;  // a line of the filter's own is written
  bool closing_pause = false;
  bool success_refused = false;
  int pauses = 0;
  int clears = 0;
  // Keyed by the trimmed model name with its case kept, unlike the setting names, which are
  // upper-cased.
  std::map<std::string, i64, std::less<>> slots;
  std::map<std::string, i64, std::less<>> enthalpy_methods;
  std::map<std::string, std::string, std::less<>> texts_read;  // by canonical path
  std::map<i64, std::string> open_failures;  // per unit: why its last open failed
};

// The text settings held (hold_char), which reset() leaves as they are: in
// storage of their own, since a setting is first held while a model looks
// its units up.
struct Held {
  // Not null-terminated: a key may fill the whole array, and len tells where it ends.
  char key[kHeldKeyLen] = {};
  std::size_t len = 0;
  // Null marks the entry as free, whatever key still stands in it.
  SettingRule rule = nullptr;
  std::string_view name() const { return {key, len}; }
};
Held g_held[kMostHeld];

// Compares exactly, so the key must already be trimmed and in upper case, as key_of and hold_char
// make it.
Held* held_of(std::string_view key) {
  for (Held& h : g_held)
    if (h.rule != nullptr && h.name() == key) return &h;
  return nullptr;
}

// Built on the first call, so it is ready even when another static object's constructor asks for a
// setting.
State& st() {
  static State s;
  return s;
}

// Settings are stored and looked up under this one spelling, so "mdl" and "MDL" reach the same
// entry.
std::string key_of(std::string_view key) {
  std::string k(fcc::trim(key));
  for (char& c : k) c = fcc::to_upper(c);
  return k;
}

// A file the unit does not own, such as stdout, is only flushed: closing it would end console
// output for the whole process. The pointer is cleared even on failure, so a second call does
// nothing and returns true.
bool close_fp(TextUnit& u) {
  bool ok = true;
  if (u.fp != nullptr && u.owns_fp) ok = std::fclose(u.fp) == 0;
  if (u.fp != nullptr && !u.owns_fp) ok = std::fflush(u.fp) == 0;
  u.fp = nullptr;
  return ok;
}

// Replaces the three maps whole, so a setting added since start-up disappears instead of keeping
// its last value. The unit numbers are only settings here; binding the console is left to the
// caller.
void defaults() {
  State& s = st();
  s.ints = {{"STD", kUnitStd}, {"OUT", kUnitOut}, {"ERR", kUnitErr}, {"RPT", kUnitRpt},
            {"CFG", kUnitCfg}, {"LUN1", kUnitLun1}, {"SPAR", 0},      {"ITER", 0},
            {"MNDX", 1},       {"DEQS", 0},         {"MAXGROUP", 100}};
  s.chars = {{"MDL", ""}, {"MDIR", ""}, {"UNITSET", "ENGLISH"}};
  s.dbles = {{"DDX", 1.0e-6}, {"DOFF", 1.0e-3}};
}

// The first use of the host sets it up. A flag rather than a static object:
// setting up opens the console unit, which comes back here.
void ensure_init() {
  static bool done = false;
  if (done) return;
  // Set before the work: attach_console reaches close_unit, which calls ensure_init again, and
  // that nested call must return at once or the two would recurse without end.
  done = true;
  defaults();
  attach_console(kUnitStd);
}

}  // namespace

void reset() {
  ensure_init();
  State& s = st();
  // A held setting stays as its holder keeps it.
  std::vector<std::pair<std::string, std::string>> held;
  // Copies are taken because defaults() below replaces the map that these strings live in. A held
  // UNITSET, for example, would otherwise fall back to ENGLISH.
  for (const Held& h : g_held)
    if (const auto it = s.chars.find(h.name()); h.rule != nullptr && it != s.chars.end())
      held.emplace_back(it->first, it->second);
  // TextUnit has no destructor that closes its file, so the files must be closed before the map is
  // cleared or their handles would be lost.
  for (auto& [n, u] : s.units) close_fp(u);
  s.units.clear();
  s.answers.clear();
  s.read_stdin = false;
  s.filter = nullptr;
  s.closing_pause = false;
  s.success_refused = false;
  s.pauses = 0;
  s.clears = 0;
  s.slots.clear();
  s.enthalpy_methods.clear();
  s.texts_read.clear();
  s.open_failures.clear();
  defaults();
  // Written straight into the map, not through set_char, so the holder's rule is not asked again
  // about a value it already keeps.
  for (auto& [key, value] : held) s.chars[key] = std::move(value);
  attach_console(kUnitStd);
}

// ---- settings ------------------------------------------------------------------

void set_int(std::string_view key, i64 v) {
  ensure_init();
  st().ints[key_of(key)] = v;
}
bool set_char(std::string_view key, std::string_view v) {
  ensure_init();
  std::string k = key_of(key);
  // The rule sees the value as given, before trailing blanks are cut off for storing.
  if (const Held* h = held_of(k); h != nullptr && !h->rule(v)) return false;
  st().chars[std::move(k)] = std::string(fcc::rtrim(v));
  return true;
}
void set_dble(std::string_view key, double v) {
  ensure_init();
  st().dbles[key_of(key)] = v;
}
std::optional<i64> get_int(std::string_view key) {
  ensure_init();
  auto it = st().ints.find(key_of(key));
  if (it == st().ints.end()) return std::nullopt;
  return it->second;
}
std::optional<std::string> get_char(std::string_view key) {
  ensure_init();
  auto it = st().chars.find(key_of(key));
  if (it == st().chars.end()) return std::nullopt;
  return it->second;
}
// The view points into the stored string, so a set_char on the same key or a reset() ends it. Use
// get_char to keep the value across such calls.
std::string_view char_view(std::string_view key) {
  ensure_init();
  auto it = st().chars.find(key_of(key));
  if (it == st().chars.end()) return {};
  return it->second;
}
std::optional<double> get_dble(std::string_view key) {
  ensure_init();
  auto it = st().dbles.find(key_of(key));
  if (it == st().dbles.end()) return std::nullopt;
  return it->second;
}

// Works in a local buffer and fixed entries, without allocating. Holding a key again replaces its
// rule in the same entry, so it uses up no further place.
bool hold_char(std::string_view key, SettingRule rule) {
  char k[kHeldKeyLen];
  key = fcc::trim(key);
  if (key.empty() || key.size() > kHeldKeyLen) return false;
  for (std::size_t i = 0; i < key.size(); ++i) k[i] = fcc::to_upper(key[i]);
  const std::string_view name(k, key.size());
  Held* h = held_of(name);
  // Letting go of a setting that is not held is already done, so it succeeds without looking for a
  // free entry.
  if (h == nullptr && rule == nullptr) return true;
  if (h == nullptr)
    for (Held& free : g_held)
      if (free.rule == nullptr) {
        h = &free;
        break;
      }
  if (h == nullptr) return false;
  std::copy(name.begin(), name.end(), h->key);
  h->len = name.size();
  // A null rule arriving here frees the entry found above, since a null rule is what marks an
  // entry as free.
  h->rule = rule;
  return true;
}

bool set_model_dir(std::string_view dir) {
  std::string d(fcc::trim(dir));
  // The slash is added before the length is tested, so it counts towards the 48 characters: a
  // directory of 48 characters without one becomes 49 and is refused.
  if (!d.empty() && d.back() != '/') d.push_back('/');
  if (d.size() > kDirLen) return false;
  set_char("MDIR", d);
  return true;
}

// ---- text units ----------------------------------------------------------------

TextUnit* find_unit(i64 unit) {
  ensure_init();
  auto it = st().units.find(unit);
  return it == st().units.end() ? nullptr : &it->second;
}

// Tells that the unit is bound, not that it can be read or written; a redirected unit counts as
// open too.
bool unit_open(i64 unit) { return find_unit(unit) != nullptr; }

bool close_unit(i64 unit) {
  ensure_init();
  auto it = st().units.find(unit);
  if (it == st().units.end()) return true;
  const bool ok = close_fp(it->second);
  // The entry goes even when the flush or close failed, so the result is the caller's one chance
  // to learn of it.
  st().units.erase(it);
  return ok;
}

namespace {

// Closes whatever the unit held and binds it anew; output only unless said.
TextUnit& rebind(i64 unit, TextUnit::Kind kind) {
  close_unit(unit);
  TextUnit& u = st().units[unit];
  u.kind = kind;
  u.readable = false;
  u.writable = true;
  return u;
}

}  // namespace

// The target need not be open yet: put_line looks it up for each line.
void attach_redirect(i64 unit, i64 target) { rebind(unit, TextUnit::Kind::Redirect).target = target; }

// Reading and writing use separate strings, input and written, so lines put to the unit are not
// read back from it.
void attach_memory(i64 unit) { rebind(unit, TextUnit::Kind::Memory).readable = true; }

void attach_console(i64 unit, bool tee) {
  TextUnit& u = rebind(unit, TextUnit::Kind::Console);
  u.fp = stdout;
  u.owns_fp = false;
  u.tee = tee;
}

bool attach_file(i64 unit, const std::string& path, const char* mode, bool unformatted, std::string* why) {
  // Done before the new file is tried, so after a failure the unit is not open rather than still
  // bound to its old file.
  close_unit(unit);
  std::string m(mode);
  if (unformatted && m.find('b') == std::string::npos) m.push_back('b');
  // Only plain formatted reading matches. An unformatted "r" has become "rb" above and is read
  // through a FILE instead.
  if (m == "r") {
    // Read whole: the lines come from the text, the text is what was read.
    std::optional<std::string> text = read_file_text(path, kMostTextBytes, why);
    if (!text) return false;
    TextUnit u;
    u.kind = TextUnit::Kind::File;
    u.readable = true;
    u.writable = false;
    u.path = path;
    // Copied, because the unit reads from its own text while the original moves on into
    // texts_read. The unit's fp stays null, which is how get_line knows to read from input.
    u.input = *text;
    note_text_read(path, std::move(*text));
    st().units[unit] = std::move(u);
    return true;
  }
  std::FILE* fp = std::fopen(path.c_str(), m.c_str());
  if (fp == nullptr) {
    if (why != nullptr) *why = path + " cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  TextUnit u;
  u.kind = TextUnit::Kind::File;
  u.fp = fp;
  u.owns_fp = true;
  // After the exact "r" case has returned, this leaves forms such as "rb" and "r+". A "+" makes an
  // "r" mode writable, but does not make a "w" or "a" mode readable.
  u.readable = (m[0] == 'r');
  u.writable = (m[0] != 'r') || m.find('+') != std::string::npos;
  u.unformatted = unformatted;
  u.path = path;
  st().units[unit] = u;
  return true;
}

std::string_view open_failure(i64 unit) {
  const auto it = st().open_failures.find(unit);
  return it != st().open_failures.end() ? std::string_view(it->second) : std::string_view();
}

// An empty reason means success and removes the entry, so an old failure is not reported after a
// later open that worked.
void note_open_failure(i64 unit, std::string why) {
  if (why.empty())
    st().open_failures.erase(unit);
  else
    st().open_failures[unit] = std::move(why);
}

std::string written(i64 unit) {
  TextUnit* u = find_unit(unit);
  return u ? u->written : std::string();
}

std::vector<std::string> written_lines(i64 unit) {
  std::vector<std::string> out;
  const std::string w = written(unit);
  std::size_t start = 0;
  // A final line end adds no empty line: "a\nb\n" gives "a" and "b", as start is then 4, the size.
  // An empty line in the middle is kept.
  while (start < w.size()) {
    std::size_t end = w.find('\n', start);
    if (end == std::string::npos) end = w.size();
    out.emplace_back(w.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

void clear_written(i64 unit) {
  if (TextUnit* u = find_unit(unit)) u->written.clear();
}

// Filters the line, counts it, then writes it by the unit's kind. A redirected line goes through
// put_line once more for its target, so it is counted at both units.
bool put_line(i64 unit, std::string_view text) {
  TextUnit* u = find_unit(unit);
  if (u == nullptr || !u->writable || u->unformatted) return false;
  State& s = st();
  if (s.filter != nullptr && !s.filtering) {
    // The filter's own lines (it may write some) are not filtered again.
    s.filtering = true;
    const bool pass = s.filter(unit, text);
    s.filtering = false;
    if (!pass) return true;
  }
  // Counted after the filter and before the write: a dropped line does not count, while one whose
  // write fails does.
  ++u->lines;
  if (u->kind == TextUnit::Kind::Redirect) {
    // A unit aimed at itself, at a closed unit or at another redirected unit fails here, which
    // bounds the recursion to one step.
    const TextUnit* t = u->target == unit ? nullptr : find_unit(u->target);
    if (t == nullptr || t->kind == TextUnit::Kind::Redirect) return false;
    return put_line(u->target, text);
  }
  switch (u->kind) {
    case TextUnit::Kind::Memory:
      u->written.append(text);
      u->written.push_back('\n');
      return true;
    case TextUnit::Kind::Console:
      // The copy is kept first, then the line falls through to the same FILE output that file
      // units use.
      if (u->tee) {
        u->written.append(text);
        u->written.push_back('\n');
      }
      [[fallthrough]];
    case TextUnit::Kind::File: {
      if (u->fp == nullptr) return false;
      // Standard output is buffered, standard error is not: a line for
      // standard error first sends what standard output holds, so that a
      // log joining both streams has the lines in the order they were
      // written (a model's message and the runner's line about it).
      if (u->fp == stderr) std::fflush(stdout);
      // Wipes a progress line still on the terminal, so the new text does not start in the middle
      // of it.
      if (u->fp == stdout || u->fp == stderr) console_progress("");
      if (!text.empty() && std::fwrite(text.data(), 1, text.size(), u->fp) != text.size()) return false;
      return std::fputc('\n', u->fp) != EOF;
    }
    case TextUnit::Kind::Redirect:
      break;
  }
  return false;
}

std::uint64_t lines_put(i64 unit) {
  const TextUnit* u = find_unit(unit);
  return u ? u->lines : 0;
}

bool console_progress(std::string_view text) {
  static std::FILE* drawn = nullptr;  // the terminal the line is on
  if (text.empty()) {
    // With nothing drawn this does no output, so put_line can call it for every console line at
    // little cost.
    if (drawn != nullptr) {
      std::fputs("\r\x1b[K", drawn);
      std::fflush(drawn);
    }
    drawn = nullptr;
    return true;
  }
  const TextUnit* u = find_unit(get_int("STD").value_or(kUnitStd));
  // The escape sequences below make sense only on a terminal, so a redirected console gets none of
  // them.
  if (u == nullptr || u->kind != TextUnit::Kind::Console || u->fp == nullptr || ::isatty(::fileno(u->fp)) != 1)
    return false;
  // Back to the line's start, the text (cut to a narrow terminal's width),
  // the rest of the line erased.
  constexpr std::size_t kWidth = 79;
  std::fputc('\r', u->fp);
  std::fwrite(text.data(), 1, std::min(text.size(), kWidth), u->fp);
  // Erasing after the text, not before it, removes the tail of a longer earlier line without
  // blanking the whole line first.
  std::fputs("\x1b[K", u->fp);
  std::fflush(u->fp);
  drawn = u->fp;
  return true;
}

int get_line(i64 unit, std::string& line) {
  line.clear();
  TextUnit* u = find_unit(unit);
  if (u == nullptr || !u->readable || u->unformatted) return 1;
  // A memory unit, or a file read whole when it was opened.
  if (u->kind == TextUnit::Kind::Memory || u->fp == nullptr) {
    // Tested with >= because read_pos can stand one past the size: with input "ab" and no line
    // end, the first call returns "ab" and sets it to 3.
    if (u->read_pos >= u->input.size()) return -1;
    std::size_t end = u->input.find('\n', u->read_pos);
    if (end == std::string::npos) end = u->input.size();
    line = u->input.substr(u->read_pos, end - u->read_pos);
    u->read_pos = end + 1;
  } else {
    if (u->fp == nullptr) return 1;
    int c = std::fgetc(u->fp);
    // End of file is reported only when no character came first, so a last line without a line end
    // is still returned.
    if (c == EOF) return -1;
    while (c != EOF && c != '\n') {
      line.push_back(static_cast<char>(c));
      c = std::fgetc(u->fp);
    }
  }
  // Files with CR LF line ends give the same lines as files with LF alone.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

// ---- unformatted records ---------------------------------------------------------

namespace {

bool read_bytes(TextUnit& u, void* dst, std::size_t n) {
  if (u.kind == TextUnit::Kind::Memory) {
    if (u.read_pos + n > u.input.size()) {
      // Moving to the end makes a cut-off record final: the next get_record finds at_end and
      // returns -1 instead of reading the remains as a new length.
      u.read_pos = u.input.size();
      return false;
    }
    std::memcpy(dst, u.input.data() + u.read_pos, n);
    u.read_pos += n;
    return true;
  }
  return u.fp != nullptr && std::fread(dst, 1, n, u.fp) == n;
}

bool skip_bytes(TextUnit& u, std::size_t n) {
  if (u.kind == TextUnit::Kind::Memory) {
    if (u.read_pos + n > u.input.size()) return false;
    u.read_pos += n;
    return true;
  }
  // fseek can move past the end of a file without failing; for a shortened record, the read of the
  // closing length then fails in get_record.
  return u.fp != nullptr && std::fseek(u.fp, static_cast<long>(n), SEEK_CUR) == 0;
}

bool at_end(TextUnit& u) {
  if (u.kind == TextUnit::Kind::Memory) return u.read_pos >= u.input.size();
  if (u.fp == nullptr) return true;
  // A FILE reports its end only after a read has failed, so one byte is read and pushed back.
  const int c = std::fgetc(u.fp);
  if (c == EOF) return true;
  std::ungetc(c, u.fp);
  return false;
}

}  // namespace

// Memory units take both lines and records; a file takes records only when
// it was opened unformatted.
static bool takes_records(const TextUnit& u) {
  return u.kind == TextUnit::Kind::Memory || (u.kind == TextUnit::Kind::File && u.unformatted);
}

// The lengths are 4 bytes in the machine's own byte order. A signed 32-bit length limits a record
// to 0x7fffffff bytes, and an empty record is just the two lengths.
int put_record(i64 unit, const void* data, std::size_t nbytes) {
  TextUnit* u = find_unit(unit);
  if (u == nullptr || !u->writable || !takes_records(*u) || nbytes > 0x7fffffffu) return 1;
  const std::int32_t len = static_cast<std::int32_t>(nbytes);
  if (u->kind == TextUnit::Kind::Memory) {
    u->written.append(reinterpret_cast<const char*>(&len), sizeof len);
    u->written.append(static_cast<const char*>(data), nbytes);
    u->written.append(reinterpret_cast<const char*>(&len), sizeof len);
    return 0;
  }
  if (u->fp == nullptr) return 1;
  if (std::fwrite(&len, sizeof len, 1, u->fp) != 1) return 1;
  if (nbytes > 0 && std::fwrite(data, 1, nbytes, u->fp) != nbytes) return 1;
  if (std::fwrite(&len, sizeof len, 1, u->fp) != 1) return 1;
  return 0;
}

// With a record of 100 bytes and cap 40, 40 bytes land in buf, 60 are skipped and *nbytes becomes
// 100, so a caller sees a cut record by *nbytes > cap. On any other result than 0, *nbytes stays
// 0.
int get_record(i64 unit, void* buf, std::size_t cap, std::size_t* nbytes) {
  *nbytes = 0;
  TextUnit* u = find_unit(unit);
  if (u == nullptr || !u->readable || !takes_records(*u)) return 1;
  if (at_end(*u)) return -1;
  std::int32_t len = 0, tail = 0;
  if (!read_bytes(*u, &len, sizeof len) || len < 0) return 3;
  const std::size_t n = static_cast<std::size_t>(len);
  const std::size_t take = n < cap ? n : cap;
  if (take > 0 && !read_bytes(*u, buf, take)) return 3;
  if (n > take && !skip_bytes(*u, n - take)) return 3;
  // The closing length must be read even when the caller's buffer was too small, since it leaves
  // the unit at the start of the next record.
  if (!read_bytes(*u, &tail, sizeof tail) || tail != len) return 3;
  *nbytes = n;
  return 0;
}

// ---- file names ----------------------------------------------------------------

bool plain_name(std::string_view name) {
  name = fcc::trim(name);
  if (name.empty() || name == "." || name == "..") return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as control characters
  // where char is signed.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return name.find("..") == std::string_view::npos;
}

// "cfg", "A" and "TXT" give "cfg/A.TXT"; a blank directory gives "A.TXT", which is relative to the
// current directory.
std::string join_path(std::string_view dir, std::string_view name, std::string_view ext) {
  std::string p(fcc::trim(dir));
  if (!p.empty() && p.back() != '/') p.push_back('/');
  p.append(fcc::trim(name));
  p.push_back('.');
  p.append(fcc::trim(ext));
  return p;
}

std::string find_existing(std::string_view dir, std::string_view name, std::string_view ext) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string up(fcc::trim(ext)), low(fcc::trim(ext));
  for (char& c : up) c = fcc::to_upper(c);
  for (char& c : low) c = fcc::to_lower(c);
  // These direct tries fix the preference when several spellings exist, since a directory scan has
  // no set order. The scan below is then needed only for mixed case, such as "A.Cfg" when "CFG" is
  // asked for.
  for (std::string_view e : {fcc::trim(ext), std::string_view(up), std::string_view(low)}) {
    const std::string p = join_path(dir, name, e);
    if (fs::is_regular_file(p, ec)) return p;
  }
  const std::string d = fcc::trim(dir).empty() ? std::string(1, '.') : std::string(fcc::trim(dir));
  const std::string stem(fcc::trim(name));
  const std::string e(fcc::trim(ext));
  for (fs::directory_iterator it(d, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string fn = it->path().filename().string();
    // The length test comes first so that the later access to fn[stem.size()] stays within the
    // name.
    if (fn.size() != stem.size() + 1 + e.size()) continue;
    if (fn.compare(0, stem.size(), stem) != 0 || fn[stem.size()] != '.') continue;
    // Only the extension ignores case; the stem was compared exactly above.
    if (!fcc::feq_nocase(std::string_view(fn).substr(stem.size() + 1), e)) continue;
    if (fs::is_regular_file(it->path(), ec)) return it->path().string();
  }
  return std::string();
}

// ---- whole files and the texts read ---------------------------------------------

std::optional<std::string> read_file_text(const std::string& path, const WholeRead& how, std::string* why) {
  const auto refuse = [&](const std::string& text) -> std::optional<std::string> {
    if (why != nullptr) *why = text;
    return std::nullopt;
  };
  // Not blocking: a FIFO opened to be read would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (how.follow_link ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int err = errno;
    if (err == ELOOP && !how.follow_link) return refuse(path + " is not a regular file");
    return refuse(path + " cannot be opened (" + std::strerror(err) + ")");
  }
  // Closes the descriptor on every way out, including the refusals inside the read loop.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st_buf {};
  // Asked of the open descriptor, not of the path, so the answer is about the very file that will
  // be read.
  if (::fstat(fd, &st_buf) != 0 || !S_ISREG(st_buf.st_mode)) return refuse(path + " is not a regular file");
  const std::uintmax_t size = static_cast<std::uintmax_t>(st_buf.st_size);
  const auto larger = [&] { return refuse(path + " is larger than " + std::to_string(how.most) + " bytes"); };
  if (size > how.most) return larger();
  std::string text;
  text.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, how.most)));
  // With no head check, or a file no larger than head_bytes, the check counts as done and is
  // skipped.
  bool head_checked = !how.head || size <= how.head_bytes;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal has taken nothing and is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(path + " cannot be read (" + std::strerror(errno) + ")");
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Tested again while reading, because the file may have grown since its size was taken.
    if (text.size() > how.most) return larger();
    if (!head_checked && text.size() >= how.head_bytes) {
      // The head receives all that has been read so far, which can exceed head_bytes: with
      // head_bytes 100 and a large file, one read may already have brought 65536 bytes.
      if (!how.head(text, size, why)) return std::nullopt;
      head_checked = true;
    }
  }
  return text;
}

std::optional<std::string> read_file_text(const std::string& path, std::size_t most, std::string* why) {
  WholeRead how;
  how.most = most;
  return read_file_text(path, how, why);
}

// Does not fail for a missing file: weakly_canonical resolves the part that exists, and if it
// reports an error the path is only normalised as text.
std::string canonical_path(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) p = path;
  const std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
  return (ec ? p.lexically_normal() : c).string();
}

// A later text for the same file replaces the earlier one, even when the path was spelled
// differently.
void note_text_read(const std::string& path, std::string text) {
  ensure_init();
  st().texts_read[canonical_path(path)] = std::move(text);
}

std::optional<std::string> text_read(const std::string& path) {
  ensure_init();
  const auto it = st().texts_read.find(canonical_path(path));
  if (it == st().texts_read.end()) return std::nullopt;
  return it->second;
}

void forget_texts_read() {
  ensure_init();
  st().texts_read.clear();
}

// ---- console --------------------------------------------------------------------

void script_answers(const std::vector<std::string>& answers) {
  ensure_init();
  for (const auto& a : answers) st().answers.push_back(a);
}

void console_reads_stdin(bool on) {
  ensure_init();
  st().read_stdin = on;
}

bool answers_from_file(const std::string& path, std::string* why) {
  ensure_init();
  const std::optional<std::string> text = read_file_text(path, std::size_t{1} << 20, why);
  if (!text) return false;
  std::vector<std::string> lines;
  for (std::size_t p = 0; p < text->size();) {
    std::size_t end = text->find('\n', p);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(p, end - p);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    p = end + 1;
  }
  // Handed over only once the whole file has been split. An empty line in the file becomes an
  // empty answer, and is not skipped.
  script_answers(lines);
  return true;
}

std::optional<std::string> next_answer(bool* typed) {
  ensure_init();
  State& s = st();
  if (typed != nullptr) *typed = false;
  if (!s.answers.empty()) {
    std::string a = s.answers.front();
    s.answers.pop_front();
    return a;
  }
  if (!s.read_stdin) return std::nullopt;
  std::fflush(stdout);  // the prompt must be seen before the program waits
  std::string line;
  if (!std::getline(std::cin, line)) {
    // Once input has ended, later calls return nothing at once and console_waits_at_terminal turns
    // false.
    s.read_stdin = false;
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (typed != nullptr) *typed = ::isatty(STDIN_FILENO) == 1;
  return line;
}

void set_line_filter(LineFilter filter) {
  ensure_init();
  st().filter = filter;
}

bool console_waits_at_terminal() {
  ensure_init();
  const State& s = st();
  return s.answers.empty() && s.read_stdin && ::isatty(STDIN_FILENO) == 1;
}

void set_closing_pause(bool on) {
  ensure_init();
  st().closing_pause = on;
}
bool closing_pause() { return st().closing_pause; }

void set_success_refused(bool on) {
  ensure_init();
  st().success_refused = on;
}
bool success_refused() { return st().success_refused; }

int pause_count() { return st().pauses; }
int clear_count() { return st().clears; }

// Counted by the console routines.
void note_pause() { ++st().pauses; }
void note_clear() { ++st().clears; }

void host_message(std::string_view text) {
  // After reset() the "ERR" unit 8 is not bound, so put_line fails there and the message goes to
  // the console on unit 6.
  if (!put_line(get_int("ERR").value_or(kUnitErr), text)) put_line(get_int("STD").value_or(kUnitStd), text);
}

// ---- instance identity ------------------------------------------------------------

void record_slot(std::string_view model, i64 slot) {
  ensure_init();
  // Since slot_of gives 0 for a model without a slot, smaller numbers must not enter the table.
  if (slot < 1) return;
  st().slots[std::string(fcc::trim(model))] = slot;
}

i64 slot_of(std::string_view model) {
  ensure_init();
  auto it = st().slots.find(fcc::trim(model));
  return it == st().slots.end() ? 0 : it->second;
}

void record_enthalpy_method(std::string_view model, i64 method) {
  ensure_init();
  const std::string_view m = fcc::trim(model);
  if (m.empty()) return;
  st().enthalpy_methods[std::string(m)] = method;
}

i64 recorded_enthalpy_method(std::string_view model) {
  ensure_init();
  auto it = st().enthalpy_methods.find(fcc::trim(model));
  return it == st().enthalpy_methods.end() ? 0 : it->second;
}

std::string current_model() { return get_char("MDL").value_or(""); }
std::string_view current_model_view() { return char_view("MDL"); }

}  // namespace eqhost
