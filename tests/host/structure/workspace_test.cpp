// Placement of the build arrays in the builders' three workspaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "tests/support/host_fixture.h"

namespace {

using i64 = std::int64_t;

// Results of one EQS_MDLPTR call: the 24 one-based array offsets in argument order, the free
// length left in the real, integer and character workspace, and the status.
struct Placement {
  i64 off[24];
  i64 tail_r = -1, tail_i = -1, tail_c = -1, status = 0;
};

// Passes every argument by address, as the calling form requires. The output fields hold -1 before
// the call, so a value the routine did not write can't pass for an offset, an empty tail or a
// status checked later.
Placement place(i64 nvar, i64 neqn, i64 nnz, i64 lw, i64 liw, i64 lcw, i64 kind = 1) {
  Placement p;
  // The array has no initialiser of its own, unlike the tails, so it is filled here before the
  // call.
  std::fill(std::begin(p.off), std::end(p.off), -1);
  i64* o = p.off;
  const i64 u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  EQS_MDLPTR(&kind, &nvar, &neqn, &nnz, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
             &o[11], &o[12], &o[13], &o[14], &o[15], &o[16], &o[17], &o[18], &o[19], &o[20], &o[21], &o[22], &o[23],
             &lw, &liw, &lcw, &p.tail_r, &p.tail_i, &p.tail_c, &u1, &u2, &p.status);
  return p;
}

// An array as its one-based first element and its length; the last element is first + length - 1.
struct Span {
  i64 first, length;
};

// The arrays of one workspace lie inside it, after one another, and leave the
// tail free at its end.
void expect_disjoint(std::vector<Span> spans, i64 length, i64 tail, const std::string& what) {
  // The overlap test compares neighbours alone, so the spans must be in order of their start,
  // whatever order the caller lists them in.
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
  i64 end = 0;
  for (const Span& s : spans) {
    EXPECT_GE(s.first, 1) << what;
    EXPECT_GT(s.first, end) << what << ": arrays overlap at " << s.first;
    // A span of length 0 ends at first - 1, so the next array may start at the same place.
    end = std::max(end, s.first + s.length - 1);
  }
  EXPECT_LE(end, length - tail) << what << ": the tail overlaps the arrays";
  EXPECT_GE(tail, 0) << what;
}

class Workspace : public fcctest::HostTest {};

TEST_F(Workspace, ArraysDoNotOverlapAndTailsAreWhatIsLeft) {
  struct Case {
    i64 nvar, neqn, nnz;
  };
  for (const Case& c : std::vector<Case>{{26, 11, 42}, {1, 1, 1}, {300, 280, 2500}, {5, 0, 0}}) {
    // Each length is the exact need plus a chosen rest of 100, 60 or 7. For 26 variables, 11
    // equations and 42 nonzeros that is 104 + 100, 167 + 60 and 3092 + 7.
    const i64 lw = 4 * c.nvar + 100, liw = 3 * c.nvar + 5 + 2 * c.nnz + 60, lcw = 102 * c.nvar + 40 * c.neqn + 7;
    const Placement p = place(c.nvar, c.neqn, c.nnz, lw, liw, lcw);
    ASSERT_EQ(p.status, 0);
    const i64* o = p.off;
    // The real arrays stand where the initialisation dialogue expects them.
    EXPECT_EQ(o[0], 1);
    EXPECT_EQ(o[1], c.nvar + 1);
    EXPECT_EQ(o[2], 2 * c.nvar + 1);
    EXPECT_EQ(o[3], 3 * c.nvar + 1);
    EXPECT_EQ(p.tail_r, 100);
    EXPECT_EQ(p.tail_i, 60);
    EXPECT_EQ(p.tail_c, 7);
    expect_disjoint({{o[0], c.nvar}, {o[1], c.nvar}, {o[2], c.nvar}, {o[3], c.nvar}}, lw, p.tail_r, "real");
    expect_disjoint({{o[4], c.nvar},
                     {o[5], c.nvar},
                     {o[6], c.nvar + 1},
                     {o[7], 1},
                     {o[8], 1},
                     {o[9], 1},
                     {o[10], 1},
                     {o[12], c.nnz},
                     {o[13], c.nnz}},
                    liw, p.tail_i, "integer");
    std::vector<Span> chars = {{o[14], 30 * c.nvar}, {o[15], 65 * c.nvar}, {o[16], 40 * c.neqn}};
    // Seven arrays with one character per variable; with the 30 and 65 above they make up the 102
    // characters per variable in lcw.
    for (int k = 17; k < 24; ++k) chars.push_back({o[k], c.nvar});
    expect_disjoint(chars, lcw, p.tail_c, "character");
    EXPECT_EQ(std_text(), "");
  }
}

TEST_F(Workspace, TooSmallOrInvalidFailsWithABox) {
  struct Case {
    std::string what;
    i64 nvar, neqn, nnz, lw, liw, lcw, kind;
    std::string text;
  };
  // The first three rows leave one workspace a single element short and the others long enough.
  // The last two have exact lengths, so the kind or the negative count alone causes the failure.
  const std::vector<Case> cases = {
      {"real", 26, 11, 42, 103, 1000, 5000, 1, "Real workspace: 104 needed, 103 given."},
      {"integer", 26, 11, 42, 104, 166, 5000, 1, "Integer workspace: 167 needed, 166 given."},
      {"character", 26, 11, 42, 104, 167, 3091, 1, "Character workspace: 3092 needed, 3091 given."},
      {"kind", 26, 11, 42, 104, 167, 3092, 2, "kind 2"},
      {"negative", -1, 11, 42, 104, 167, 3092, 1, "-1 variables"},
  };
  for (const Case& c : cases) {
    clear_units();
    const Placement p = place(c.nvar, c.neqn, c.nnz, c.lw, c.liw, c.lcw, c.kind);
    EXPECT_EQ(p.status, 1) << c.what;
    // A failing call must still write the tails: 0, not the -1 set by place().
    EXPECT_EQ(p.tail_r, 0) << c.what;
    EXPECT_EQ(p.tail_i, 0) << c.what;
    EXPECT_EQ(p.tail_c, 0) << c.what;
    EXPECT_NE(std_text().find(c.text), std::string::npos) << c.what << "\n" << std_text();
    EXPECT_NE(std_text().find("ERROR"), std::string::npos) << c.what;
    EXPECT_EQ(out_text(), std_text()) << c.what;
  }
  // Exactly enough is enough.
  EXPECT_EQ(place(26, 11, 42, 104, 167, 3092).status, 0);
}

}  // namespace
