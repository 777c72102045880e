/*
 * Splits value lists in configuration statements into items and follows a list onto further lines
 * while a line ends with a continuation mark. The capped reader wraps the plain one, which splits
 * a field, fetches the next statement line and splits that in turn. One position counter and the
 * caller's line number run through all lines, so positions carry on across a break. A faulty item
 * is reported and counted and reading goes on; a failed read ends the list.
 */
#include "host/config/cfgtext.h"

#include <cstdio>
#include <vector>

#include "host/text/ftext.h"

namespace eqhost {

int next_statement_line(i64 unit, std::string& line, i64* lineno) {
  for (;;) {
    const int rc = get_line(unit, line);
    // A failed read leaves *lineno alone, so a later message names the last line read.
    if (rc != 0) return rc;
    ++*lineno;
    for (char& c : line)
      if (c == '\t') c = ' ';
    line.resize(fcc::rtrim(line).size());
    const std::string_view body = fcc::ltrim(line);
    if (body.empty() || body[0] == '!' || body[0] == '#' || body[0] == '*') continue;
    return 0;
  }
}

void config_note(i64 lineno, std::string_view what) {
  char msg[200];
  // The view need not end in a null, so its length goes in as the precision.
  std::snprintf(msg, sizeof msg, "  Configuration line %lld: %.*s", static_cast<long long>(lineno),
                static_cast<int>(what.size() < 160 ? what.size() : 160), what.data());
  host_message(msg);
}

void config_note_long(i64 lineno, i64 limit) {
  char what[80];
  std::snprintf(what, sizeof what, "longer than %lld characters.", static_cast<long long>(limit));
  config_note(lineno, what);
}

namespace {

void note(i64 lineno, const char* what) { config_note(lineno, what); }

struct Lexeme {
  enum Kind { Word, Quoted, Comma } kind;
  std::size_t first, last;  // raw extent in the field, [first, last)
  std::string_view text;    // the word, or the text inside the quotes
};

// Items of one line's field. Returns the errors found; *cont tells whether
// the list goes on on the next line.
i64 split_line(std::string_view f, i64 lineno, i64* pos, bool* cont,
               const std::function<void(std::string_view, i64)>& item) {
  i64 errors = 0;
  *cont = false;
  std::vector<Lexeme> lex;
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n) {
    const char c = f[i];
    if (c == ' ') {
      ++i;
    } else if (c == ',') {
      lex.push_back({Lexeme::Comma, i, i + 1, f.substr(i, 1)});
      ++i;
    } else if (c == '\'' || c == '"') {
      // Only the same quote character closes, and doubling does not escape it: 'it''s' gives two
      // lexemes, it and s.
      const std::size_t close = f.find(c, i + 1);
      if (close == std::string_view::npos) {
        ++errors;
        note(lineno, "unclosed quote in a list.");
        // The rest of the field becomes the item, commas and a final "&" included, so the list
        // cannot continue from here.
        lex.push_back({Lexeme::Quoted, i, n, f.substr(i + 1)});
        i = n;
      } else {
        lex.push_back({Lexeme::Quoted, i, close + 1, f.substr(i + 1, close - i - 1)});
        i = close + 1;
      }
    } else {
      std::size_t j = i;
      while (j < n && f[j] != ' ' && f[j] != ',') ++j;
      lex.push_back({Lexeme::Word, i, j, f.substr(i, j - i)});
      i = j;
    }
  }
  // A trailing "&" (alone or ending the last word) continues the list.
  if (!lex.empty() && lex.back().kind == Lexeme::Word && lex.back().text.back() == '&') {
    *cont = true;
    Lexeme& last = lex.back();
    last.text.remove_suffix(1);
    // The raw extent shrinks too, or an item of several words would be handed over with the "&".
    --last.last;
    if (last.text.empty()) lex.pop_back();
  }
  bool has_comma = false;
  for (const Lexeme& l : lex) has_comma = has_comma || l.kind == Lexeme::Comma;
  // Each line chooses for itself: "A B" is two items, but "A B, C" is also two, "A B" and "C". A
  // quoted comma does not count.
  if (!has_comma) {
    for (const Lexeme& l : lex) item(l.text, ++*pos);
    return errors;
  }
  // Comma mode: an item is everything between two commas.
  std::size_t k = 0;
  while (k < lex.size()) {
    std::size_t e = k;
    while (e < lex.size() && lex[e].kind != Lexeme::Comma) ++e;
    const bool at_comma = e < lex.size();
    // An empty item takes no position: in "A,,B" B is item 2.
    if (e == k) {
      ++errors;
      note(lineno, "empty item in a list.");
    } else if (e == k + 1) {
      item(lex[k].text, ++*pos);
    } else {
      bool quoted = false;
      for (std::size_t q = k; q < e; ++q) quoted = quoted || lex[q].kind == Lexeme::Quoted;
      if (quoted) {
        ++errors;
        note(lineno, "quoted and plain text in one item of a list.");
      }
      item(f.substr(lex[k].first, lex[e - 1].last - lex[k].first), ++*pos);
    }
    if (!at_comma) break;
    k = e + 1;
    if (k == lex.size()) *cont = true;  // a trailing comma continues the list
  }
  return errors;
}

}  // namespace

i64 read_list(i64 unit, char* line, i64 line_len, i64* linelen, i64* lineno, i64 vfirst, i64 vlast,
              const std::function<void(std::string_view item, i64 pos)>& item) {
  i64 errors = 0;
  i64 pos = 0;
  // Must own its text, as next lasts one turn of the loop. Items are views into it, so a callback
  // must copy what it keeps.
  std::string field(fcc::FText(line, line_len).cols(vfirst, vlast));
  for (;;) {
    bool cont = false;
    errors += split_line(fcc::trim(field), *lineno, &pos, &cont, item);
    if (!cont) return errors;
    std::string next;
    const int rc = next_statement_line(unit, next, lineno);
    if (rc != 0) {
      note(*lineno, "the list goes on past the end of the file.");
      return errors + 1;
    }
    if (static_cast<i64>(next.size()) > line_len) {
      config_note_long(*lineno, line_len);
      ++errors;
      // A continuation mark beyond the cut is lost, which ends the list here.
      next.resize(static_cast<std::size_t>(line_len));
    }
    fcc::fassign(line, line_len, next);
    *linelen = static_cast<i64>(next.size());
    field = next;
  }
}

i64 read_capped_list(i64 unit, char* line, i64 line_len, i64* linelen, i64* lineno, i64 vfirst, i64 vlast, i64 cap,
                     std::string_view what, const std::function<i64(std::string_view item, i64 pos)>& store,
                     i64* errors) {
  const i64 limit = cap > 0 ? cap : 0;
  // Kept because read_list moves *lineno on; the overflow message names the line where the list
  // began.
  const i64 first_line = *lineno;
  i64 found = 0;
  i64 item_errs = 0;
  i64 errs = read_list(unit, line, line_len, linelen, lineno, vfirst, vlast, [&](std::string_view item, i64 pos) {
    found = pos;
    // Items past the limit are still read, so their continuation lines are consumed. With cap 3
    // and five items, three are stored, found is 5, and one error is added.
    if (pos <= limit) item_errs += store(item, pos);
  });
  errs += item_errs;
  if (found > limit) {
    std::string msg = "more ";
    msg.append(what).append(" in the list than it can hold.");
    config_note(first_line, msg);
    ++errs;
  }
  *errors += errs;
  return found < limit ? found : limit;
}

}  // namespace eqhost
