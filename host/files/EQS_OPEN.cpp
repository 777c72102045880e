/*
 * Opens a file on a unit as a list of specifiers asks. The list is parsed into a request, the
 * unit's former file is closed, and the name is looked up; the request and the result of that
 * lookup decide between reading and writing. A failure adds one to the status and has its reason
 * noted for the unit, and if writing was meant, the unit is sent to the console.
 */
#include <cerrno>
#include <cstring>
#include <string>

#include "host/files/keyword_list.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

namespace {

enum class Status { Old, New, Unknown, Replace };

struct Request {
  Status status = Status::Unknown;
  bool readonly = false;
  bool unformatted = false;
};

bool take(Request& r, std::string_view key, std::string_view value) {
  if (key == "STATUS") {
    if (value == "OLD") r.status = Status::Old;
    else if (value == "NEW") r.status = Status::New;
    else if (value == "UNKNOWN") r.status = Status::Unknown;
    else if (value == "REPLACE") r.status = Status::Replace;
    else return false;
    return true;
  }
  if (key == "READONLY") {
    r.readonly = true;
    // READONLY takes no value, so "READONLY=YES" is refused.
    return value.empty();
  }
  if (key == "FORM") {
    if (value == "FORMATTED") r.unformatted = false;
    else if (value == "UNFORMATTED") r.unformatted = true;
    else return false;
    return true;
  }
  if (key == "ACCESS") return value == "SEQUENTIAL";
  return false;
}

// A file that cannot be opened for writing: say so on the console and let
// the unit write there, so that the messages meant for the file are not lost.
void fall_back_to_console(eqs_int unit, const std::string& path) {
  const eqs_int console = eqhost::get_int("STD").value_or(eqhost::kUnitStd);
  std::string msg = "  The file \"";
  msg.append(path).append("\" cannot be opened for writing; its lines follow on the console.");
  eqhost::put_line(console, msg);
  // The console unit cannot be redirected to itself, so it is attached directly.
  if (unit == console)
    eqhost::attach_console(unit);
  else
    eqhost::attach_redirect(unit, console);
}

// A name as a message shows it: control bytes as "?", never sent to a terminal.
std::string printable(std::string s) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
  // control bytes.
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return s;
}

}  // namespace

extern "C" void EQS_OPEN(const eqs_int* unit, const char* dir, const char* name, const char* ext, const char* spec,
                         eqs_int* status, eqs_len dir_len, eqs_len name_len, eqs_len ext_len, eqs_len spec_len) {
  const std::string_view d = fcc::trim(fcc::FText(dir, dir_len).full());
  const std::string_view n = fcc::trim(fcc::FText(name, name_len).full());
  const std::string_view e = fcc::trim(fcc::FText(ext, ext_len).full());
  Request req;
  const bool spec_ok = eqhost::parse_keyword_list(
      fcc::FText(spec, spec_len).full(), [&](std::string_view k, std::string_view v) { return take(req, k, v); });
  // This comes before the checks, so a refused open also ends the unit's former connection.
  eqhost::close_unit(*unit);

  const bool names_ok = eqhost::plain_name(n) && (e.empty() || eqhost::plain_name(e));
  const std::string existing = names_ok ? eqhost::find_existing(d, n, e) : std::string();
  // UNKNOWN reads a file that exists and creates one that does not. With READONLY a missing file
  // stays on the reading path and fails there as not found.
  const bool write = req.status == Status::New || req.status == Status::Replace ||
                     (req.status == Status::Unknown && existing.empty() && !req.readonly);
  const std::string path = existing.empty() ? eqhost::join_path(d, n, e) : existing;

  // Writing and READONLY contradict each other, so "STATUS=NEW,READONLY" fails although each item
  // is valid alone.
  bool ok = spec_ok && names_ok && !(write && req.readonly);
  // Why it failed, for the boxes of a failed open to name.
  std::string why;
  if (!spec_ok || (write && req.readonly))
    why = "the open's specifiers \"" + std::string(fcc::trim(fcc::FText(spec, spec_len).full())) +
          "\" are not understood";
  else if (!names_ok)
    why = "\"" + printable(std::string(n) + (e.empty() ? "" : "." + std::string(e))) + "\" is not a plain file name";
  if (ok && !write) {
    ok = !existing.empty() && eqhost::attach_file(*unit, existing, "r", req.unformatted, &why);
    if (existing.empty()) why = path + " cannot be opened (" + std::strerror(ENOENT) + ")";
  }
  if (ok && write) ok = eqhost::attach_file(*unit, path, "w", req.unformatted, &why);
  eqhost::note_open_failure(*unit, ok ? std::string() : why);
  if (ok) return;
  *status += 1;
  // The status has already grown, so the caller sees a failure even though the unit now writes to
  // the console. A failed read gets no such substitute.
  if (write) fall_back_to_console(*unit, path);
}
