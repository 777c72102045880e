#include <string>
#include <string_view>

#include "host/eqs_host.h"
#include "host/text/fformat.h"
#include "host/text/ftext.h"
#include "host/config/genopts.h"
#include "host/console/msgbox.h"

// The general statements every family leaves to the host. A statement is
// recognised by its first three keyword stems; a known statement with a
// value it cannot take is still taken (HANDLED 1) but counted in IERR with a
// box of its own, so the family does not report it a second time.
//
//   TITLE = text                      the title, as written
//   REPORT UNITS = METRIC|ENGLISH|DEFAULT          word 7: 0, 1, 2
//   MODEL BUILD LEVEL = NONE|COUNTONLY|MVDONLY|MSDONLY|ALL   word 1: 1, 1, 2, 4, 0
//   REPORT FORMAT = text              the report option (upper-cased)
//   SPARSITY REPORT = NONE|PROFILE|SUMMARY|DETAIL|n   word 2: 0, 4, 5, 6, n
//   JACOBIAN INFORMATION = YES|NO|n   word 3: 1, 0, n
//   MODEL SUPPLIED DERIVATIVES = YES|NO               word 5: 1, 0
//
// Thermodynamic statements are never taken: they go on to EQS_THERMCFG.
namespace {

using fcc::i64;

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = fcc::to_upper(c);
  return u;
}

// The first four letters of a value, blank-filled (values are compared so).
std::string four(std::string_view v) {
  std::string k(v.substr(0, v.size() < 4 ? v.size() : 4));
  k.resize(4, ' ');
  return k;
}

// A plain non-negative integer; -1 when the text is not one.
i64 count_value(std::string_view v) {
  v = fcc::trim(v);
  if (v.empty() || v.size() > 9) return -1;
  i64 n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

struct Statement {
  std::string_view name;  // model name for messages
  std::string_view line;  // the statement line without trailing blanks
  i64 lineno;
  i64 luerr, lulog;
};

fcc::Box reading_box(const Statement& st) {
  fcc::Box b = fcc::Box::error();
  b.line().add("  Reading \"").add(st.name).add("\" configuration file.");
  b.empty();
  return b;
}

void write_box(const fcc::Box& b, const Statement& st) { b.write2(st.luerr, st.lulog); }

void unrecognised(const Statement& st, std::string_view what, std::string_view valid1, std::string_view valid2) {
  fcc::Box b = reading_box(st);
  b.line().add("  Unrecognized ").add(what).add(" statement line ").I(st.lineno, 6);
  b.line().add("  \"").add(st.line).add("\"");
  b.line().add("  Valid arguments are ").add(valid1);
  if (!valid2.empty()) b.line().add("                      ").add(valid2);
  write_box(b, st);
}

void invalid_yes_no(const Statement& st) {
  fcc::Box b = reading_box(st);
  b.line().add("  Invalid option on line ").I(st.lineno, 6);
  b.line().add("  in field \"").add(st.line).add("\".");
  b.text("  Valid options are YES or NO.");
  write_box(b, st);
}

}  // namespace

extern "C" void EQS_GENCFG(const char* mdl, const eqs_int* namelen, eqs_log* handled, const char* line,
                           const eqs_int* linelen, const eqs_int* lineno, const eqs_int* /*pfirst*/,
                           const eqs_int* /*plast*/, const eqs_int* vfirst, const eqs_int* vlast, const char* stems,
                           char* title, char* repopt, eqs_int* gopt, const eqs_int* luerr, const eqs_int* lulog,
                           eqs_int* ierr, eqs_len mdl_len, eqs_len line_len, eqs_len stems_len, eqs_len title_len,
                           eqs_len repopt_len) {
  *handled = 0;
  if (stems == nullptr || stems_len <= 0) return;
  auto stem = [&](int k) {
    const fcc::FText s(stems + (k - 1) * stems_len, stems_len < 4 ? stems_len : 4);
    return std::string(s.trimmed());
  };
  const std::string s1 = stem(1), s2 = stem(2), s3 = stem(3);
  auto is = [&](std::string_view a, std::string_view b, std::string_view c) { return s1 == a && s2 == b && s3 == c; };

  const fcc::FText text(line, line_len);
  const i64 kept = (linelen != nullptr && *linelen < line_len) ? *linelen : line_len;
  const std::string_view raw_value = text.cols(*vfirst, *vlast);
  const std::string value = upper(fcc::ltrim(raw_value));
  i64 nlen = namelen != nullptr ? *namelen : 0;
  if (nlen > mdl_len) nlen = mdl_len;
  if (nlen < 1) nlen = 1;
  const Statement st{fcc::FText(mdl, mdl_len).cols(1, nlen), fcc::rtrim(text.cols(1, kept)),
                     lineno != nullptr ? *lineno : 0, *luerr, *lulog};

  if (is("TITL", "", "")) {
    *handled = 1;
    fcc::fassign(title, title_len, raw_value);
    return;
  }
  if (is("REPO", "FORM", "")) {
    *handled = 1;
    fcc::fassign(repopt, repopt_len, value);
    return;
  }
  if (is("REPO", "UNIT", "")) {
    *handled = 1;
    const std::string k = four(value);
    if (k == "METR")
      gopt[eqhost::kGoptReportUnits - 1] = 0;
    else if (k == "ENGL")
      gopt[eqhost::kGoptReportUnits - 1] = 1;
    else if (k == "DEFA")
      gopt[eqhost::kGoptReportUnits - 1] = 2;
    else {
      ++*ierr;
      unrecognised(st, "REPORT UNITS", "\"METRIC\", \"ENGLISH\",", "\"DEFAULT\".");
    }
    return;
  }
  if (is("MODE", "BUIL", "LEVE")) {
    *handled = 1;
    const std::string k = four(value);
    eqs_int& w = gopt[eqhost::kGoptBuildLevel - 1];
    if (k == "NONE" || k == "COUN")
      w = eqhost::kBuildCountOnly;
    else if (k == "MVDO")
      w = eqhost::kBuildMvdOnly;
    else if (k == "MSDO")
      w = eqhost::kBuildMsdOnly;
    else if (k == "ALL ")
      w = eqhost::kBuildAll;
    else {
      ++*ierr;
      unrecognised(st, "MODEL BUILD LEVEL", "\"NONE\", \"COUNTONLY\",", "\"MVDONLY\", \"MSDONLY\", \"ALL\".");
    }
    return;
  }
  if (is("SPAR", "REPO", "")) {
    *handled = 1;
    const std::string k = four(value);
    eqs_int& w = gopt[eqhost::kGoptSparsityReport - 1];
    const i64 n = count_value(value);
    if (k == "NONE")
      w = 0;
    else if (k == "PROF")
      w = 4;
    else if (k == "SUMM")
      w = 5;
    else if (k == "DETA")
      w = 6;
    else if (n >= 0)
      w = n;
    else {
      ++*ierr;
      unrecognised(st, "SPARSITY REPORT", "\"NONE\", \"PROFILE\", \"SUMMARY\",", "\"DETAIL\" or a number.");
    }
    return;
  }
  if (is("JACO", "INFO", "")) {
    *handled = 1;
    eqs_int& w = gopt[eqhost::kGoptJacobianInfo - 1];
    const i64 n = count_value(value);
    if (n >= 0)
      w = n;
    else if (!value.empty() && value[0] == 'Y')
      w = 1;
    else if (!value.empty() && value[0] == 'N')
      w = 0;
    else {
      ++*ierr;
      invalid_yes_no(st);
    }
    return;
  }
  if (is("MODE", "SUPP", "DERI")) {
    *handled = 1;
    eqs_int& w = gopt[eqhost::kGoptDerivatives - 1];
    if (!value.empty() && value[0] == 'Y')
      w = 1;
    else if (!value.empty() && value[0] == 'N')
      w = 0;
    else {
      ++*ierr;
      invalid_yes_no(st);
    }
    return;
  }
}
