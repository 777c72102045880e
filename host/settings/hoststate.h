// The host's own state and its plain C++ interface: settings by name, text
// units (console, files, in-memory buffers), the console's answer source and
// the model-to-slot table of instance identity. The exported routines of the
// calling form are thin wrappers over this; tests and the host programs use
// it directly to set up a host.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost {

using i64 = std::int64_t;

// Default unit numbers of the host's text channels.
inline constexpr i64 kUnitStd = 6;    // console
inline constexpr i64 kUnitOut = 7;    // run log / build message file
inline constexpr i64 kUnitErr = 8;    // error channel
inline constexpr i64 kUnitRpt = 9;    // report
inline constexpr i64 kUnitCfg = 10;   // configuration files
inline constexpr i64 kUnitLun1 = 11;  // compiled network files

// Field lengths of the model directory and model name texts.
inline constexpr std::size_t kDirLen = 48;
inline constexpr std::size_t kNameLen = 32;

// A text channel. Output goes to a file, the process's standard output, a
// buffer that can be read back, or another unit (Redirect: a unit whose file
// could not be opened writes where the console unit writes); input comes from
// a file or a buffer.
struct TextUnit {
  enum class Kind { Console, Memory, File, Redirect };
  Kind kind = Kind::Memory;
  std::FILE* fp = nullptr;
  bool owns_fp = false;
  bool readable = false;
  bool writable = true;
  bool unformatted = false;
  std::string path;        // the file's path (File units)
  std::string written;     // what was written (Memory units; also a copy for Console units when tee is on)
  std::string input;       // what can be read (Memory units)
  std::size_t read_pos = 0;
  bool tee = false;        // Console unit that also keeps a copy in `written`
  i64 target = 0;          // Redirect units: the unit that receives the lines
  std::uint64_t lines = 0; // lines given to it since it was bound (a redirected one: here and at its target)
};

// ---- the whole host state ----------------------------------------------------

// Put the host into its initial state: default settings, the console on the
// "STD" unit, every other unit closed, no scripted answers, no models. A
// held text setting (hold_char) keeps its value.
void reset();

// ---- settings ------------------------------------------------------------------

void set_int(std::string_view key, i64 v);
// False, nothing changed, for a value the setting's holder refuses
// (hold_char).
bool set_char(std::string_view key, std::string_view v);
void set_dble(std::string_view key, double v);
std::optional<i64> get_int(std::string_view key);
std::optional<std::string> get_char(std::string_view key);
std::optional<double> get_dble(std::string_view key);
// A text setting without a copy (no allocation): valid until the setting
// changes; empty when unknown.
std::string_view char_view(std::string_view key);

// A text setting held to the rule of the service that keeps it: while it
// is held, set_char asks RULE first, and a value RULE refuses (false; the
// holder says why) leaves the setting as it is; reset() keeps its value.
// A null RULE lets it go. At most kMostHeld settings are held at once:
// false, nothing held, for one more (or a key longer than kHeldKeyLen).
// The units hold the unit set ("UNITSET") once a model has looked its
// units up (units.h: one unit set a process).
using SettingRule = bool (*)(std::string_view value);
inline constexpr std::size_t kMostHeld = 4;
inline constexpr std::size_t kHeldKeyLen = 16;
bool hold_char(std::string_view key, SettingRule rule);

// Model directory setting "MDIR": refused (false, nothing changed) when it
// does not fit the 48-character field. A directory that is not blank gets a
// trailing "/" if it has none.
bool set_model_dir(std::string_view dir);

// ---- text units ----------------------------------------------------------------

// Bind a unit to an in-memory buffer (output is kept, input can be fed).
void attach_memory(i64 unit);
// Bind a unit to the process's standard output; with tee the text is kept too.
void attach_console(i64 unit, bool tee = false);
// Bind a unit to a file. mode: "r" read, "w" replace, "a" append; binary for
// unformatted sequential records. False when the file cannot be opened. A
// formatted file opened to be read is read whole at once (kMostTextBytes at
// most; a read error, or a larger file, and it is not opened), its lines
// then taken from that text, which is kept as a text read (text_read).
// WHY, when given, takes the system's reason of a failure ("PATH cannot be
// opened (Permission denied)").
bool attach_file(i64 unit, const std::string& path, const char* mode, bool unformatted = false,
                 std::string* why = nullptr);
// Why the last EQS_OPEN of UNIT failed, the file and the system's reason
// ("./CSRC.CFG cannot be opened (Permission denied)"); "" when it opened.
// EQS_OPEN records it; the boxes of a failed open add it. The text is the
// host's, valid until the unit is opened again.
std::string_view open_failure(i64 unit);
void note_open_failure(i64 unit, std::string why);
// Send the lines written to a unit to another unit (one level: the target is
// not itself redirected). Used to bind a unit to the console.
void attach_redirect(i64 unit, i64 target);
// Close a unit (flushes and closes its file). False when the unit's file
// could not be flushed or closed (what was written may be lost); closing a
// unit that is not open succeeds.
bool close_unit(i64 unit);
bool unit_open(i64 unit);
TextUnit* find_unit(i64 unit);

// Text written so far to a Memory unit (or a teed Console unit); "" otherwise.
std::string written(i64 unit);
// Lines written so far, without their line ends.
std::vector<std::string> written_lines(i64 unit);
void clear_written(i64 unit);

// Write one line (the text and a line end). False when the unit is not open
// for writing or the write failed.
bool put_line(i64 unit, std::string_view text);
// While set, every line given to a unit passes FILTER first, which may act on
// it and drops it by returning false (put_line then succeeds with nothing
// written); lines written by the filter itself pass. The build command's,
// which puts a build's files in place before its closing box is shown.
// Cleared by reset().
using LineFilter = bool (*)(i64 unit, std::string_view text);
void set_line_filter(LineFilter filter);
// Lines given to a unit since it was bound, whatever its kind (0 when it is
// not open): how a caller knows that something was written in between.
std::uint64_t lines_put(i64 unit);
// A line kept up to date at the foot of the console while a long task runs,
// when the console unit ("STD") is a terminal: TEXT takes its place, "" clears
// it; the next line written to standard output or standard error clears it
// first. False, nothing written, when the console is no terminal (a log, a
// test's capture).
bool console_progress(std::string_view text);
// Read one line without its line end. Returns 0 on success, -1 at end of
// file, 1 when the unit is not open for reading.
int get_line(i64 unit, std::string& line);

// Unformatted sequential records: a 4-byte length, the bytes, the length
// again. File units take records only when opened unformatted.
int put_record(i64 unit, const void* data, std::size_t nbytes);
// Reads the next record: at most cap bytes into buf, the record's whole length
// into *nbytes (the rest of a longer record is passed over). Returns 0; -1 at
// end of file; 3 for a damaged record; 1 when the unit cannot be read.
int get_record(i64 unit, void* buf, std::size_t cap, std::size_t* nbytes);

// ---- file names ----------------------------------------------------------------

// A plain file name: not empty, no path separators, no "..", no control
// characters (leading and trailing blanks aside).
bool plain_name(std::string_view name);
// directory + name + "." + extension, where the directory is used as given
// (a "/" is put between when it has none).
std::string join_path(std::string_view dir, std::string_view name, std::string_view ext);
// The existing regular file directory + name + "." + ext, matching the
// extension without regard to case (the extension as given first, then in
// upper case, then in lower case, then any other case); empty when none exists.
std::string find_existing(std::string_view dir, std::string_view name, std::string_view ext);

// ---- whole files and the texts read ---------------------------------------------

// The largest text file the host reads whole.
inline constexpr std::size_t kMostTextBytes = std::size_t{16} << 20;

// How a file is read whole (read_file_text).
struct WholeRead {
  std::size_t most = kMostTextBytes;  // a larger file is refused
  bool follow_link = true;            // false: a symbolic link is refused, not followed
  // Called once, when HEAD_BYTES of a file larger than that are in, with
  // them and the file's size: false, with the reason, refuses the file (a
  // model file whose counts do not allow its size is not read further).
  std::size_t head_bytes = 0;
  std::function<bool(std::string_view head, std::uintmax_t size, std::string* why)> head;
};

// The whole text of the regular file at PATH, read through read(2): the one
// reader of every file the host and its tools take whole (a configuration,
// a model file, a build record, a journal, a plant file, the component data,
// a build's answers). Nothing, with the reason, when it is missing ("PATH
// cannot be opened (REASON)"), not a regular file ("PATH is not a regular
// file"; a FIFO is never waited on), larger than allowed ("PATH is larger
// than N bytes"), or when a read fails after it was opened ("PATH cannot be
// read (REASON)"): a read error is never taken for the end of the file.
std::optional<std::string> read_file_text(const std::string& path, const WholeRead& how, std::string* why);
std::optional<std::string> read_file_text(const std::string& path, std::size_t most, std::string* why);

// A path as the host compares it with another: absolute, with its folders'
// links resolved as far as they exist, lexically normal. The one spelling of
// a folder or a file that the texts read, the folder locks and the order the
// runner takes its folders in are kept by.
std::string canonical_path(const std::string& path);

// The texts of the files read whole in this run (a formatted file opened to
// be read, a model file, a build record), by the file's canonical path: what
// a build record digests (the configuration as the builder read it) and what
// a write checks a file against before it replaces it (it must still hold
// the text this run read, or wrote since). reset() forgets them.
void note_text_read(const std::string& path, std::string text);
std::optional<std::string> text_read(const std::string& path);
void forget_texts_read();

// ---- console --------------------------------------------------------------------

// Answers for the console dialogue, taken before standard input is read.
void script_answers(const std::vector<std::string>& answers);
// Append the lines of a file of answers (one answer a line) to the scripted
// answers. False, nothing added, with the reason in *WHY, when the file
// cannot be read whole (read_file_text) or is larger than 1 MiB.
bool answers_from_file(const std::string& path, std::string* why = nullptr);
// Read console answers from standard input once the scripted answers are
// used up. Off by default (tests and batch runs never wait for input); an
// interactive host program turns it on.
void console_reads_stdin(bool on);
// Next console answer; nullopt when none is available. Standard input is read
// only when enabled, and its end turns the reading off. TYPED (when given)
// tells whether it was typed at a terminal, which showed it as it was typed
// (a scripted answer, one of a file or of standard input that is no
// terminal was not).
std::optional<std::string> next_answer(bool* typed = nullptr);
// Will the next console answer be waited for at a terminal (no scripted
// answer left, standard input read and a terminal)?
bool console_waits_at_terminal();
// Whether the next pause is the one after a builder's closing box (the
// builder's word, or the build command's at a SUCCESS box), which the pause
// names at a terminal.
void set_closing_pause(bool on);
bool closing_pause();
// The build command's word that it left out the SUCCESS box a builder began
// to write, the build's files not put in place (its reason written in the
// box's place): the builder then closes with its failure box.
void set_success_refused(bool on);
bool success_refused();
// Number of pauses and screen clears requested (for tests).
int pause_count();
int clear_count();
// Called by the console routines to count pauses and screen clears.
void note_pause();
void note_clear();

// A one-line host message: to the "ERR" unit, or to the console ("STD") when
// "ERR" cannot take it.
void host_message(std::string_view text);

// ---- instance identity (the model-to-slot table) --------------------------------

// Record the slot of a model at set-up; slots < 1 are not recorded.
void record_slot(std::string_view model, i64 slot);
// The recorded slot of a model; 0 when none.
i64 slot_of(std::string_view model);
// The enthalpy method a model's set-up wrote into its thermo options
// (recorded by the thermodynamic routines, read by eqhost::thermo); 0 when
// none. A blank model name is not recorded.
void record_enthalpy_method(std::string_view model, i64 method);
i64 recorded_enthalpy_method(std::string_view model);
// The current model (setting "MDL"), trimmed.
std::string current_model();
// The same without a copy, valid until "MDL" changes.
std::string_view current_model_view();

}  // namespace eqhost
