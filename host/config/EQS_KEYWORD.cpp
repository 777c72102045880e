/*
 * Reads one statement line and splits it into keyword stems, an optional unit and an optional
 * value, handing the last two back as 1-based column ranges into the line. All outputs but the
 * error count are reset first, so an early return leaves blanks and empty ranges. Errors are added
 * to ierr, which the caller must initialise.
 */
#include <string>

#include "host/config/cfgtext.h"
#include "host/eqs_host.h"
#include "host/text/ftext.h"

// A statement: keyword words, an optional "(unit)" and an optional "= value"
// (see the header for the positions delivered).
extern "C" void EQS_KEYWORD(const eqs_int* unit, const eqs_int* nstems, char* stems, eqs_log* eof, char* line,
                            eqs_int* vfirst, eqs_int* vlast, eqs_int* pfirst, eqs_int* plast, eqs_int* worda,
                            eqs_int* wordb, eqs_int* linelen, eqs_int* lineno, eqs_int* ierr, eqs_len stems_len,
                            eqs_len line_len) {
  const eqs_int ns = *nstems > 0 ? *nstems : 0;
  // Stems without a word stay blank; EQS_GENCFG relies on this when it matches a one-word
  // statement such as TITLE.
  for (eqs_int k = 1; k <= ns; ++k) fcc::text_elem(stems, stems_len, k).blank();
  fcc::fblank(line, line_len);
  *vfirst = 1;
  *vlast = 0;
  *pfirst = 0;
  *plast = 0;
  *worda = 0;
  *wordb = 0;
  *linelen = 0;

  std::string text;
  const int rc = eqhost::next_statement_line(*unit, text, lineno);
  if (rc != 0) {
    *eof = 1;
    if (rc == 1) {
      eqhost::config_note(*lineno, "the configuration file cannot be read.");
      *ierr += 1;
    }
    return;
  }
  *eof = 0;
  // An overlong line is counted as an error but still parsed, so an "=" beyond the cut is not
  // seen.
  if (static_cast<eqs_len>(text.size()) > line_len) {
    eqhost::config_note_long(*lineno, line_len);
    *ierr += 1;
    text.resize(static_cast<std::size_t>(line_len > 0 ? line_len : 0));
  }
  const std::string_view s(text);
  const eqs_int n = static_cast<eqs_int>(s.size());
  fcc::fassign(line, line_len, s);
  *linelen = n;
  *vfirst = n + 1;
  *vlast = n;

  // The keyword words run up to the first "=" or "(".
  const std::size_t eq = s.find('=');
  const std::size_t par = s.find('(');
  // A missing character gives npos, larger than any index, so the earlier delimiter wins and a "("
  // after "=" belongs to the value.
  const std::size_t kw_end = eq < par ? eq : (par < s.size() ? par : s.size());
  eqs_int words = 0;
  for (std::size_t i = 0; i < kw_end;) {
    while (i < kw_end && s[i] == ' ') ++i;
    if (i >= kw_end) break;
    std::size_t j = i;
    while (j < kw_end && s[j] != ' ') ++j;
    ++words;
    // Words beyond ns are still counted in wordb, but not stored.
    if (words <= ns) {
      fcc::FStr stem = fcc::text_elem(stems, stems_len, words);
      stem.assign(s.substr(i, j - i < 4 ? j - i : 4));
      stem.upper();
    }
    i = j;
  }
  *wordb = words;

  // Where the value begins: after "=" or after the closing ")".
  std::size_t value_from = s.size();
  if (par < eq) {
    const std::size_t close = s.find(')', par + 1);
    if (close == std::string_view::npos) {
      eqhost::config_note(*lineno, "\"(\" without \")\".");
      *ierr += 1;
      *pfirst = static_cast<eqs_int>(par) + 2;
      *plast = n;
      return;
    }
    *pfirst = static_cast<eqs_int>(par) + 2;
    *plast = static_cast<eqs_int>(close);
    // For "TC (K) = 5" the unit is column 5..5, worda is 8 and the value is 10..10. Without "=",
    // worda stays 0 and the text after ")" is the value.
    std::size_t i = close + 1;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && s[i] == '=') {
      *worda = static_cast<eqs_int>(i) + 1;
      ++i;
    }
    value_from = i;
  } else if (eq < s.size()) {
    *worda = static_cast<eqs_int>(eq) + 1;
    value_from = eq + 1;
  }
  while (value_from < s.size() && s[value_from] == ' ') ++value_from;
  // With nothing left, the value keeps the empty range n + 1..n.
  if (value_from < s.size()) {
    *vfirst = static_cast<eqs_int>(value_from) + 1;
    *vlast = n;  // the line has no trailing blanks
  }
}
