// The configuration-statement page (docs/statements.md) against the
// configuration readers themselves: the keyword tests of every reader are
// taken from its source at test time, so a statement added to a reader, or
// one dropped from the page, fails here instead of drifting silently.
//
// A reader recognises a statement by the stems of its first three keyword
// words; its source says which by CfgReader::is("MODE", "TYPE", "    ")
// calls (the general reader's own is() alike), by a table of three stems
// before an identifier (the catalyst source's numeric statements), by
// stem(k) comparisons in an if, and by the thermodynamic reader's
// feq_nocase(sK, "...") tests. Every is() call must be one of these forms,
// so a new form is reported rather than skipped.
//
// The page: one section ("## ...") per reader, its heading naming the
// reader's routine; each table row whose first cell holds keywords in
// backticks lists one statement (or several spellings of it). The readers
// are those the library's family table names (a family's configuration
// reader), and the general and the thermodynamic reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/families.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// ---- what a reader compares ----------------------------------------------------

// One compared word: exactly a stem (blank for a missing word), a stem's
// beginning, or anything.
struct Want {
  enum Kind { Exact, Prefix, Any } kind = Any;
  std::string text;  // trimmed, upper case
  bool takes(const std::string& stem) const {
    if (kind == Any) return true;
    if (kind == Exact) return stem == text;
    return stem.compare(0, text.size(), text) == 0;
  }
  std::string shown() const { return kind == Any ? "*" : (kind == Prefix ? text + "..." : text); }
};

using Triple = std::array<Want, 3>;

std::string shown(const Triple& t) { return t[0].shown() + " / " + t[1].shown() + " / " + t[2].shown(); }

Want exact(const std::string& s) { return Want{Want::Exact, upper(trim(s))}; }

struct Reader {
  std::string routine;  // EQS_CSRCCFG
  fs::path source;
  std::vector<Triple> keywords;
  std::vector<std::string> faults;  // keyword tests of a form this check does not read
};

// The keyword tests of one source text.
void extract(const std::string& text, Reader& r) {
  static const std::regex literal_is(
      R"re(\bis\(\s*("[^"]*"|kAnyWord)\s*,\s*("[^"]*"|kAnyWord)\s*,\s*("[^"]*"|kAnyWord)\s*\))re");
  static const std::regex any_is(R"re(\bis\()re");
  static const std::regex member_is(R"re(\bis\(\s*[A-Za-z_]\w*\.\w+\s*,\s*[A-Za-z_]\w*\.\w+\s*,\s*[A-Za-z_]\w*\.\w+\s*\))re");
  static const std::regex table_row(R"re(\{\s*"([^"]{0,4})"\s*,\s*"([^"]{0,4})"\s*,\s*"([^"]{0,4})"\s*,\s*[A-Za-z_]\w*\s*,)re");
  static const std::regex stem_eq(R"re(stem\((\d)\)\s*==\s*"([^"]*)")re");
  static const std::regex stem_prefix(R"re(stem\((\d)\)\.substr\(0,\s*\d+\)\s*==\s*"([^"]*)")re");
  static const std::regex sk_eq(R"re(feq_nocase\(s(\d),\s*"([^"]*)"\))re");
  static const std::regex sk_empty(R"re(\bs(\d)\.empty\(\))re");

  auto word = [](const std::string& arg) {
    if (arg == "kAnyWord") return Want{};
    return exact(arg.substr(1, arg.size() - 2));
  };

  bool table_driven = false;
  std::size_t table_rows = 0;
  std::istringstream in(text);
  std::string line;
  bool context = false;  // a line that tested the first stem alone
  Want context_s1;
  while (std::getline(in, line)) {
    // is() calls: each literal, or one table-driven call.
    const auto all = std::distance(std::sregex_iterator(line.begin(), line.end(), any_is), std::sregex_iterator());
    std::ptrdiff_t understood = 0;
    for (auto m = std::sregex_iterator(line.begin(), line.end(), literal_is); m != std::sregex_iterator(); ++m) {
      r.keywords.push_back(Triple{word((*m)[1]), word((*m)[2]), word((*m)[3])});
      ++understood;
    }
    for (auto m = std::sregex_iterator(line.begin(), line.end(), member_is); m != std::sregex_iterator(); ++m) {
      table_driven = true;
      ++understood;
    }
    if (understood != all) r.faults.push_back(trim(line));

    std::smatch t;
    if (std::regex_search(line, t, table_row)) {
      r.keywords.push_back(Triple{exact(t[1]), exact(t[2]), exact(t[3])});
      ++table_rows;
    }

    // Stem comparisons in a condition.
    if (line.find("if (") == std::string::npos) continue;
    Triple c;
    bool any = false, first = false;
    auto set = [&](const std::string& k, Want w) {
      const int i = std::stoi(k) - 1;
      if (i < 0 || i > 2) return;
      c[static_cast<std::size_t>(i)] = w;
      any = true;
      first = first || i == 0;
    };
    for (auto m = std::sregex_iterator(line.begin(), line.end(), stem_eq); m != std::sregex_iterator(); ++m)
      set((*m)[1], exact((*m)[2]));
    for (auto m = std::sregex_iterator(line.begin(), line.end(), stem_prefix); m != std::sregex_iterator(); ++m)
      set((*m)[1], Want{Want::Prefix, upper((*m)[2])});
    for (auto m = std::sregex_iterator(line.begin(), line.end(), sk_eq); m != std::sregex_iterator(); ++m)
      set((*m)[1], exact((*m)[2]));
    for (auto m = std::sregex_iterator(line.begin(), line.end(), sk_empty); m != std::sregex_iterator(); ++m)
      set((*m)[1], Want{Want::Exact, ""});
    if (!any) continue;
    const bool lone_first = first && c[1].kind == Want::Any && c[2].kind == Want::Any;
    if (lone_first && line.find("feq_nocase") != std::string::npos) {
      // The thermodynamic reader tests the first stem once for the lines below.
      context = true;
      context_s1 = c[0];
      continue;
    }
    if (!first && context) c[0] = context_s1;
    r.keywords.push_back(c);
  }
  if (table_driven && table_rows == 0) r.faults.push_back("a table-driven is() call without a table of stems");
}

// Every reader of the tree: EQS_*CFG.cpp and EQX_*CFG.cpp in the model and
// host folders. A reader that hands leftovers to the vapour-and-catalyst
// families' common statements takes those too.
std::vector<Reader> readers() {
  const fs::path root(FCC_SOURCE_DIR);
  static const std::regex name(R"re(EQ[SX]_[A-Z0-9]+CFG\.cpp)re");
  std::vector<Reader> found;
  for (const char* dir : {"frame", "riser", "feed", "regenerator", "reactor", "circulation", "utility", "host",
                          "kinetics"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / dir)) {
      const std::string file = e.path().filename().string();
      if (!e.is_regular_file() || !std::regex_match(file, name)) continue;
      Reader r;
      r.routine = e.path().stem().string();
      r.source = fs::relative(e.path(), root);
      const std::string text = read_file(e.path());
      extract(text, r);
      if (text.find("offer_common(") != std::string::npos) extract(read_file(root / "frame" / "gascat_cfg.h"), r);
      found.push_back(std::move(r));
    }
  std::sort(found.begin(), found.end(), [](const Reader& a, const Reader& b) { return a.source < b.source; });
  return found;
}

const std::vector<Reader>& all_readers() {
  static const std::vector<Reader> r = readers();
  return r;
}

// ---- what the page lists -------------------------------------------------------

struct Statement {
  std::string keyword;              // as written on the page
  std::array<std::string, 3> stem;  // of its first three keyword words
  std::size_t line = 0;             // 1-based line of its row
};

struct Section {
  std::string heading;
  std::vector<Statement> statements;
};

std::array<std::string, 3> stems_of(const std::string& keyword) {
  std::string words = keyword.substr(0, std::min(keyword.find('='), keyword.find('(')));
  std::istringstream in(words);
  std::array<std::string, 3> s;
  std::string w;
  for (std::size_t k = 0; k < 3 && in >> w; ++k) s[k] = upper(w.substr(0, 4));
  return s;
}

std::vector<Section> sections(const std::string& page) {
  std::vector<Section> out;
  std::istringstream in(page);
  std::string line;
  std::size_t n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (line.rfind("## ", 0) == 0) {
      out.push_back(Section{line.substr(3), {}});
      continue;
    }
    if (out.empty() || line.rfind("| `", 0) != 0) continue;
    const std::string cell = line.substr(1, line.find('|', 1) - 1);
    for (std::size_t a = cell.find('`'); a != std::string::npos; a = cell.find('`', a + 1)) {
      const std::size_t b = cell.find('`', a + 1);
      if (b == std::string::npos) break;
      const std::string k = cell.substr(a + 1, b - a - 1);
      out.back().statements.push_back(Statement{k, stems_of(k), n});
      a = b;
    }
  }
  return out;
}

const Section* section_of(const std::vector<Section>& all, const Reader& r) {
  const Section* found = nullptr;
  for (const Section& s : all)
    if (s.heading.find(r.routine) != std::string::npos) {
      if (found != nullptr) return nullptr;
      found = &s;
    }
  return found;
}

bool takes(const Triple& t, const Statement& s) {
  for (std::size_t k = 0; k < 3; ++k)
    if (!t[k].takes(s.stem[k])) return false;
  return true;
}

// The keyword tests of the readers that no statement of their section meets.
std::vector<std::string> unlisted(const std::string& page) {
  const std::vector<Section> all = sections(page);
  std::vector<std::string> missing;
  for (const Reader& r : all_readers()) {
    const Section* s = section_of(all, r);
    if (s == nullptr) {
      missing.push_back(r.source.string() + ": no one section names " + r.routine);
      continue;
    }
    for (const Triple& t : r.keywords)
      if (std::none_of(s->statements.begin(), s->statements.end(), [&](const Statement& st) { return takes(t, st); }))
        missing.push_back(r.source.string() + " recognises " + shown(t) + ", which \"" + s->heading +
                          "\" does not list");
  }
  return missing;
}

const std::string& page() {
  static const std::string p = read_file(fs::path(FCC_SOURCE_DIR) / "docs" / "statements.md");
  return p;
}

// ---- the tests -------------------------------------------------------------------

// The readers of the library's family table, and the general and the
// thermodynamic reader every family may hand statements to.
std::set<std::string> table_readers() {
  std::set<std::string> names{"EQS_GENCFG", "EQS_THERMCFG"};
  std::int64_t count = 0, row_bytes = 0;
  const FccFamily* rows = FCC_FAMILIES(&count, &row_bytes);
  EXPECT_EQ(row_bytes, static_cast<std::int64_t>(sizeof(FccFamily)));
  for (std::int64_t k = 0; k < count; ++k)
    if (rows[k].reader[0] != '\0') {
      EXPECT_TRUE(names.insert(rows[k].reader).second) << rows[k].reader << " twice";
    }
  return names;
}

TEST(StatementsPage, EveryReaderIsReadAndHasItsSection) {
  ASSERT_FALSE(page().empty()) << "docs/statements.md cannot be read";
  const std::vector<Reader>& rs = all_readers();
  // The readers in the sources are those of the family table, each once.
  const std::set<std::string> listed = table_readers();
  EXPECT_EQ(listed.size(), 17u) << "the fifteen families' readers, the general and the thermodynamic one";
  std::set<std::string> found;
  for (const Reader& r : rs) {
    EXPECT_TRUE(found.insert(r.routine).second) << r.routine << " in two sources";
    EXPECT_EQ(listed.count(r.routine), 1u) << r.source.string() << " is the reader of no row of the family table";
  }
  for (const std::string& l : listed) EXPECT_EQ(found.count(l), 1u) << "the family table's reader " << l << " has no source";
  const std::vector<Section> all = sections(page());
  for (const Reader& r : rs) {
    SCOPED_TRACE(r.source.string());
    EXPECT_TRUE(r.faults.empty()) << "a keyword test of a form the check does not read: " << r.faults.front();
    EXPECT_GE(r.keywords.size(), 3u) << "too few keyword tests found";
    EXPECT_NE(section_of(all, r), nullptr) << "docs/statements.md has no one section naming " << r.routine;
  }
}

TEST(StatementsPage, EveryStatementAReaderRecognisesIsListed) {
  for (const std::string& m : unlisted(page())) ADD_FAILURE() << m;
}

TEST(StatementsPage, EveryListedStatementIsOneItsReaderTakesOnce) {
  const std::vector<Section> all = sections(page());
  for (const Reader& r : all_readers()) {
    const Section* s = section_of(all, r);
    if (s == nullptr) continue;
    SCOPED_TRACE(s->heading);
    for (std::size_t i = 0; i < s->statements.size(); ++i) {
      const Statement& st = s->statements[i];
      EXPECT_TRUE(std::any_of(r.keywords.begin(), r.keywords.end(), [&](const Triple& t) { return takes(t, st); }))
          << "`" << st.keyword << "` (line " << st.line << ") is no statement " << r.source.string() << " takes";
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_NE(s->statements[j].stem, st.stem)
            << "`" << st.keyword << "` (line " << st.line << ") is `" << s->statements[j].keyword << "` again";
    }
  }
}

// The check itself: the page with any one statement's row taken out fails,
// naming that row's reader.
TEST(StatementsPage, AStatementTakenOutOfThePageIsMissed) {
  const std::vector<Section> all = sections(page());
  std::vector<std::string> lines;
  {
    std::istringstream in(page());
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  std::size_t rows = 0;
  for (const Reader& r : all_readers()) {
    const Section* s = section_of(all, r);
    if (s == nullptr) continue;
    std::size_t last = 0;
    for (const Statement& st : s->statements) {
      if (st.line == last) continue;  // one row, several spellings
      last = st.line;
      std::string cut;
      for (std::size_t k = 0; k < lines.size(); ++k)
        if (k + 1 != st.line) cut += lines[k] + "\n";
      const std::vector<std::string> missing = unlisted(cut);
      ++rows;
      EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                              [&](const std::string& m) { return m.rfind(r.source.string(), 0) == 0; }))
          << "the page without `" << st.keyword << "` (line " << st.line << ") still passes";
    }
  }
  EXPECT_GT(rows, 100u);
}

}  // namespace
