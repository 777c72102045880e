/*
 * Splits a path at its last slash into a directory, which keeps the slash, and a model name
 * without its .CFG ending. Both results are blanked first and filled only when every check has
 * passed; each failed check prints a line, and their number is added to the caller's error count.
 */
#include <cstdio>
#include <string>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/settings/hoststate.h"

namespace {

void refuse(const char* what, std::string_view path, eqs_len field) {
  char msg[200];
  // The path is cut at 120 bytes so that the field length after it still fits in the 200-byte
  // message.
  std::snprintf(msg, sizeof msg, "  The %s of \"%.*s\" is longer than %lld characters.", what,
                static_cast<int>(path.size() < 120 ? path.size() : 120), path.data(), static_cast<long long>(field));
  eqhost::put_line(eqhost::get_int("STD").value_or(eqhost::kUnitStd), msg);
}

}  // namespace

// On an error both results are blank, so that no shortened directory or name
// is ever used to find a file.
extern "C" void EQS_EXTRACT(const char* path, char* dir, char* name, eqs_int* ierr, eqs_len path_len,
                            eqs_len dir_len, eqs_len name_len) {
  // Copy first: the results may share storage with the path.
  const std::string p(fcc::trim(fcc::FText(path, path_len).full()));
  const std::size_t slash = p.rfind('/');
  // "run/a.cfg" gives "run/" and "a"; without a slash the directory is empty.
  const std::string_view d = slash == std::string::npos ? std::string_view() : std::string_view(p).substr(0, slash + 1);
  std::string_view n = slash == std::string::npos ? std::string_view(p) : std::string_view(p).substr(slash + 1);
  // A name that is only ".CFG" becomes empty here and is refused below.
  if (n.size() >= 4 && fcc::feq_nocase(n.substr(n.size() - 4), ".CFG")) n.remove_suffix(4);
  n = fcc::trim(n);
  fcc::fblank(dir, dir_len);
  fcc::fblank(name, name_len);
  eqs_int errors = 0;
  if (n.empty()) {
    eqhost::put_line(eqhost::get_int("STD").value_or(eqhost::kUnitStd), "  No model name in \"" + p + "\".");
    ++errors;
  }
  if (static_cast<eqs_len>(d.size()) > dir_len) {
    refuse("directory", p, dir_len);
    ++errors;
  }
  if (static_cast<eqs_len>(n.size()) > name_len) {
    refuse("model name", p, name_len);
    ++errors;
  }
  if (errors > 0) {
    *ierr += errors;
    return;
  }
  fcc::fassign(dir, dir_len, d);
  fcc::fassign(name, name_len, n);
}
