// The catalyst source's entry routine called with arrays of exactly the
// host's sizes, each on the heap at that size (the sanitizer build stops at
// the first read or write past one): the host's counts against the
// instance's in every mode, and the row starts of mode 7 against the
// block's non-zeros.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "tests/support/csrc_block.h"
#include "tests/support/host_fixture.h"

namespace {

using fcctest::CsrcBlock;

constexpr eqs_int kNvar = CsrcBlock::kNvar, kNeqn = CsrcBlock::kNeqn, kNnz = CsrcBlock::kNnz;
constexpr double kUntouched = -12345.5;

const char* const kConfig =
    "MODEL TYPE = CATALYST SOURCE\n"
    "TITLE = Counts checked on every call\n"
    "MASS FLOW UNITS = KG/H\n"
    "MODEL SUPPLIED DERIVATIVES = YES\n"
    "COKE STREAM COMPONENTS = CARBON, HYDROGEN, OXYGEN, NITROGEN, SULFUR\n";

// One heap array of exactly n elements, filled with v.
template <class T>
struct Exact {
  std::unique_ptr<T[]> p;
  eqs_int n;
  Exact(eqs_int size, T v) : p(new T[static_cast<std::size_t>(size)]), n(size) { std::fill(p.get(), p.get() + n, v); }
  T* get() { return p.get(); }
  T& operator[](eqs_int k) { return p[static_cast<std::size_t>(k)]; }
  bool all(T v) const { return std::all_of(p.get(), p.get() + n, [v](T e) { return e == v; }); }
  std::vector<T> values() const { return std::vector<T>(p.get(), p.get() + n); }
};

// The host's arrays of one call, sized by its counts: X and IDIR of NVAR,
// F of NEQN, A and JCOL of NNZ, IROW of NEQN + 1.
struct HostCall {
  eqs_int nvar, neqn, nnz;
  Exact<double> x, f, a;
  Exact<eqs_int> irow, jcol, idir;
  eqs_int ndir, voff, lwork = 4000;
  Exact<double> work{lwork, 0.0};

  // The block's own structure, cut or padded to the host's counts.
  HostCall(const CsrcBlock& b, eqs_int nv, eqs_int ne, eqs_int nz)
      : nvar(nv), neqn(ne), nnz(nz), x(nv, 1.0), f(ne, kUntouched), a(nz, kUntouched), irow(ne + 1, 1),
        jcol(nz, b.voff + 1), idir(nv, 1), ndir(b.ndir), voff(b.voff) {
    for (eqs_int j = 0; j < std::min<eqs_int>(nv, kNvar); ++j) {
      x[j] = b.x[static_cast<std::size_t>(j)];
      idir[j] = b.idir[static_cast<std::size_t>(j)];
    }
    for (eqs_int i = 0; i <= ne; ++i) irow[i] = b.irow[static_cast<std::size_t>(std::min<eqs_int>(i, kNeqn))];
    for (eqs_int k = 0; k < std::min<eqs_int>(nz, kNnz); ++k) jcol[k] = b.jcol[static_cast<std::size_t>(k)];
  }

  // EQS_CSRC in mode `mode`; returns INFO.
  eqs_int call(eqs_int mode) {
    eqs_int info = mode, ideriv = 0;
    eqhost::set_char("MDL", "CSRC1");
    EQS_CSRC(&nvar, &neqn, &nnz, x.get(), f.get(), a.get(), irow.get(), jcol.get(), &ndir, idir.get(), &voff,
             work.get(), &lwork, &ideriv, &info);
    return info;
  }
};

class CallChecks : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
    write_file("CSRC1.CFG", kConfig);
    HostCall setup(block, kNvar, kNeqn, kNnz);
    ASSERT_EQ(setup.call(1), 1) << std_text();
    clear_units();
  }

  CsrcBlock block{0.008};
};

TEST_F(CallChecks, MatchingCountsWorkWithinArraysOfTheHostsSizes) {
  // What each mode writes: w every element, u none, - either.
  struct Case {
    eqs_int mode;
    char residuals, values;
    bool report;
  };
  for (const Case c : {Case{2, 'w', 'u', false}, Case{7, '-', 'w', false}, Case{5, 'u', 'u', true},
                       Case{10, 'u', 'u', false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    clear_units();
    HostCall h(block, kNvar, kNeqn, kNnz);
    EXPECT_EQ(h.call(c.mode), c.mode) << std_text();
    const auto check = [](const Exact<double>& v, char want) {
      const auto kept = std::count(v.p.get(), v.p.get() + v.n, kUntouched);
      if (want == 'w') {
        EXPECT_EQ(kept, 0);
      } else if (want == 'u') {
        EXPECT_EQ(kept, v.n);
      }
    };
    check(h.f, c.residuals);
    check(h.a, c.values);
    EXPECT_EQ(rpt_text().empty(), !c.report);
    EXPECT_EQ(std_text(), "");
  }
}

TEST_F(CallChecks, MismatchedCountsAreRefusedInEveryModeBeforeAnyArray) {
  struct Case {
    const char* what;
    eqs_int nvar, neqn;
    const char* noun;
    eqs_int fewer, more;
  };
  const Case cases[] = {
      {"fewer variables", kNvar - 1, kNeqn, "variables", kNvar - 1, kNvar},
      {"more variables", kNvar + 1, kNeqn, "variables", kNvar, kNvar + 1},
      {"fewer equations", kNvar, kNeqn - 1, "equations", kNeqn - 1, kNeqn},
      {"more equations", kNvar, kNeqn + 1, "equations", kNeqn, kNeqn + 1},
      {"no equations", kNvar, 0, "equations", 0, kNeqn},
  };
  for (const eqs_int mode : {2, 5, 7, 10}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", " + c.what);
      clear_units();
      HostCall h(block, c.nvar, c.neqn, kNnz);
      EXPECT_EQ(h.call(mode), -1);
      EXPECT_TRUE(h.f.all(kUntouched));
      EXPECT_TRUE(h.a.all(kUntouched));
      EXPECT_EQ(rpt_text(), "");
      // The host's count-check message, as at set-up, on both units.
      const std::string box = std::string("  the numbers of ") + c.noun + " differ at set-up.";
      const std::string counts =
          "  One count is " + std::to_string(c.fewer) + ", the other " + std::to_string(c.more) + ".";
      for (const eqhost::i64 unit : {eqhost::kUnitStd, eqhost::kUnitOut}) {
        const std::vector<std::string> l = lines(unit);
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(box) != s.npos; }), 1)
            << out(unit);
        EXPECT_EQ(std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(counts) != s.npos; }),
                  1)
            << out(unit);
      }
    }
  }
  // The instance is unharmed: a call with the right counts still works.
  HostCall h(block, kNvar, kNeqn, kNnz);
  EXPECT_EQ(h.call(2), 2);
}

TEST_F(CallChecks, RowStartsThatLeaveTheBlockAreRefusedWithNothingWritten) {
  constexpr eqs_int kMin = std::numeric_limits<eqs_int>::min(), kMax = std::numeric_limits<eqs_int>::max();
  struct Case {
    const char* what;
    eqs_int nnz;               // the host's count and the size of A and JCOL
    std::vector<eqs_int> set;  // pairs: row-start index (0-based), value
  };
  const Case cases[] = {
      {"a start decreases", kNnz, {4, 2}},
      {"the last start decreases", kNnz, {kNeqn, 3}},
      {"one entry more than NNZ", kNnz, {kNeqn, kNnz + 2}},
      {"fewer non-zeros than the starts span", kNnz - 1, {}},
      {"a span past the largest count", kNnz, {0, kMin, kNeqn, kMax}},
      {"a span just past the largest count", kNnz, {0, -1, kNeqn, kMax}},
      {"a span that wraps to a small count", kNnz, {0, kMin + 2, 1, -5, kNeqn, kMax - 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_units();
    HostCall h(block, kNvar, kNeqn, c.nnz);
    for (std::size_t k = 0; k + 1 < c.set.size(); k += 2) h.irow[c.set[k]] = c.set[k + 1];
    EXPECT_EQ(h.call(7), -1);
    EXPECT_TRUE(h.a.all(kUntouched));
    EXPECT_TRUE(h.f.all(kUntouched));
    const std::string console = std_text();
    EXPECT_NE(console.find("+---------------------- ERROR ---------------------+"), std::string::npos) << console;
    EXPECT_NE(console.find("decrease or hold more entries than the"), std::string::npos) << console;
    EXPECT_NE(console.find("block's " + std::to_string(c.nnz) + " non-zeros. Nothing is written."), std::string::npos)
        << console;
    EXPECT_EQ(out_text(), console) << "the box goes to both units";
  }
}

TEST_F(CallChecks, RowStartsFromAnyOriginAndEmptyEquationsAreTaken) {
  HostCall whole(block, kNvar, kNeqn, kNnz);
  ASSERT_EQ(whole.call(7), 7) << std_text();
  const std::vector<double> want = whole.a.values();

  // Plant-wide positions: the block's slice starts further on.
  HostCall shifted(block, kNvar, kNeqn, kNnz);
  for (eqs_int i = 0; i <= kNeqn; ++i) shifted.irow[i] += 1000;
  EXPECT_EQ(shifted.call(7), 7) << std_text();
  EXPECT_EQ(shifted.a.values(), want);

  // The last equation without entries: the block's slice is shorter by its
  // entries, and the other rows keep their values.
  const eqs_int last = block.irow[kNeqn] - block.irow[kNeqn - 1];
  ASSERT_GT(last, 0);
  HostCall cut(block, kNvar, kNeqn, kNnz - last);
  cut.irow[kNeqn] = cut.irow[kNeqn - 1];
  EXPECT_EQ(cut.call(7), 7) << std_text();
  EXPECT_EQ(cut.a.values(), std::vector<double>(want.begin(), want.end() - last));

  // Every equation without entries, in a block with no non-zeros at all.
  HostCall none(block, kNvar, kNeqn, 0);
  for (eqs_int i = 0; i <= kNeqn; ++i) none.irow[i] = 7;
  EXPECT_EQ(none.call(7), 7) << std_text();
  EXPECT_EQ(std_text(), "");
}

}  // namespace
