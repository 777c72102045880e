#include <gtest/gtest.h>

#include "host/modelfiles.h"
#include "host/tools/plant.h"
#include "tests/runner/runner_fixture.h"

namespace runtest {
namespace {

using eqhost::runner::assemble;
using eqhost::runner::parse_plant;
using eqhost::runner::Plant;

class Assemble : public RunnerTest {
 protected:
  std::optional<Plant> build(const std::string& text, std::vector<std::string>& errors) {
    const std::optional<eqhost::runner::PlantText> t = parse_plant(text, "p", errors);
    if (!t) return std::nullopt;
    return assemble(*t, dir().string(), errors);
  }
  struct Refusal {
    const char* text;
    const char* message;  // the first message
  };
  void expect_refused(std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
      std::vector<std::string> errors;
      EXPECT_FALSE(build(c.text, errors)) << c.text;
      ASSERT_FALSE(errors.empty()) << c.text;
      EXPECT_EQ(errors[0], c.message);
    }
  }
};

// Two blocks joined by a connection, one variable fixed: the host's arrays
// and the reduction onto the unknowns.
TEST_F(Assemble, ConcatenatedArraysAndUnknowns) {
  model("Q1", quad_files());
  ModelFiles q2 = quad_files();
  q2.x0 = {5.0, 6.0, 7.0};
  model("Q2", q2);
  std::vector<std::string> errors;
  const std::optional<Plant> p = build(
      "block Q1\nblock Q2\nconnect Q2.A Q1.C\nfix Q1.B 4\nguess Q1.A 3\n", errors);
  ASSERT_TRUE(p) << errors[0];
  EXPECT_EQ(p->nvtot, 6);
  EXPECT_EQ(p->netot, 4);
  EXPECT_EQ(p->nztot, 10);
  EXPECT_EQ(p->varptr, (std::vector<eqhost::i64>{1, 4, 7}));
  EXPECT_EQ(p->eqnptr, (std::vector<eqhost::i64>{1, 3, 5}));
  EXPECT_EQ(p->nzptr, (std::vector<eqhost::i64>{1, 6, 11}));
  EXPECT_EQ(p->irow, (std::vector<eqhost::i64>{1, 3, 6, 8, 11}));
  EXPECT_EQ(p->jcol, (std::vector<eqhost::i64>{1, 2, 1, 2, 3, 4, 5, 4, 5, 6}));
  // A and B share the first equation, all three the second: three directions.
  EXPECT_EQ(p->ndirs, (std::vector<eqhost::i64>{3, 3}));
  for (int b = 0; b < 2; ++b) {
    std::set<eqhost::i64> d(p->idir.begin() + 3 * b, p->idir.begin() + 3 * b + 3);
    EXPECT_EQ(d, (std::set<eqhost::i64>{1, 2, 3}));
  }
  EXPECT_EQ(p->blocks[0].type, "TQUAD   ");
  // Q1.B fixed; Q1.C and Q2.A one unknown: unknowns Q1.A, Q1.C, Q2.B, Q2.C.
  ASSERT_EQ(p->n, 4);
  EXPECT_EQ(p->unknown_of, (std::vector<eqhost::i64>{0, -1, 1, 1, 2, 3}));
  EXPECT_EQ(p->unknown_name(1), "Q1.C");
  // Values: the guess, the fixed value, the connected class's first variable.
  EXPECT_EQ(p->x, (std::vector<double>{3.0, 4.0, 1.0, 1.0, 6.0, 7.0}));
  // The reduced pattern: column Q1.C/Q2.A holds Q1's second and Q2's two equations.
  EXPECT_EQ(p->ap, (std::vector<eqhost::i64>{0, 2, 5, 7, 8}));
  EXPECT_EQ(p->ai, (std::vector<eqhost::i64>{0, 1, 1, 2, 3, 2, 3, 3}));
  // Each plant non-zero adds into its place; the fixed Q1.B adds nowhere.
  Plant q = *p;
  for (std::size_t z = 0; z < q.a.size(); ++z) q.a[z] = static_cast<double>(z + 1);
  std::vector<double> values;
  q.reduce(values);
  EXPECT_EQ(values, (std::vector<double>{1.0, 3.0, 5.0, 6.0, 8.0, 7.0, 9.0, 10.0}));
  EXPECT_EQ(p->eqn_name(3), "Q2: Sum");
  EXPECT_EQ(p->var_name(4), "Q2.B");
}

TEST_F(Assemble, RefusesNamesItCannotResolve) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  expect_refused({
      {"block Q1\nfix Q3.A 1\n", "p:2: unknown block \"Q3\""},
      {"block Q1\nfix Q1.D 1\n", "p:2: block \"Q1\" has no variable \"D\""},
      {"block Q1\nconnect Q1.A Q1.a\n", "p:2: \"Q1.A\" is connected with itself"},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\nconnect Q2.A Q1.A\n",
       "p:4: \"Q2.A\" and \"Q1.A\" are already connected"},
      {"block Q1\nfix Q1.A 1\nfix Q1.A 2\n", "p:3: \"Q1.A\" is already fixed on line 2"},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\nfix Q1.A 1\nfix Q2.A 1\n",
       "p:5: \"Q2.A\" is already fixed on line 4 (through a connection)"},
      {"block Q1\nfix Q1.A 1\nguess Q1.A 2\n", "p:3: \"Q1.A\" is fixed on line 2; it takes no initial value"},
      {"block Q1\nguess Q1.A 1\nguess Q1.A 2\n", "p:3: \"Q1.A\" already has an initial value on line 2"},
      {"block Q1\nblock Q9\n", "p:2: block \"Q9\": its variable data (Q9.mvd) are missing"},
  });
}

TEST_F(Assemble, RefusesAPlantThatIsNotSquare) {
  model("Q1", quad_files());
  model("Q2", quad_files());
  expect_refused({
      {"block Q1\n", "p: the plant is not square: 2 equations, 3 unknowns (3 variables, 0 fixed, 0 connections); "
                     "fix or connect 1 more variable"},
      {"block Q1\nfix Q1.A 1\nfix Q1.B 1\nfix Q1.C 1\n",
       "p: the plant is not square: 2 equations, 0 unknowns (3 variables, 3 fixed, 0 connections); free 2 fixed "
       "or connected variables"},
      {"block Q1\nblock Q2\nconnect Q1.A Q2.A\n",
       "p: the plant is not square: 4 equations, 5 unknowns (6 variables, 0 fixed, 1 connection); fix or connect 1 "
       "more variable"},
  });
}

// The model type passed to the dispatcher: as written, or the first eight
// characters of the entry routine, blank-padded to eight.
TEST_F(Assemble, ModelTypeFromTheModelFiles) {
  model("V1", quad_files("EQS_VECTOR"));
  model("Y1", quad_files("YLDPARM"));
  model("C1", quad_files("EQS_CSRC"));
  std::vector<std::string> errors;
  const std::optional<Plant> p =
      build("block V1\nblock Y1\nblock C1 tquad\nfix V1.A 1\nfix Y1.A 1\nfix C1.A 1\n", errors);
  ASSERT_TRUE(p) << errors[0];
  EXPECT_EQ(p->blocks[0].type, "EQS_VECT");
  EXPECT_EQ(p->blocks[1].type, "YLDPARM ");
  EXPECT_EQ(p->blocks[2].type, "TQUAD   ");
}

TEST_F(Assemble, RefusesModelFilesThatDisagree) {
  ModelFiles unordered = quad_files();
  unordered.rows = {2, 2, 1, 1, 2};
  unordered.cols = {1, 2, 1, 2, 3};
  model("U1", unordered);
  ModelFiles nonames = quad_files();
  model("N1", nonames);
  // Sparsity data of another block size.
  std::string why;
  eqhost::mdl::SparsityData s;
  s.nvar = 4;
  s.neqn = 2;
  s.rows = {1};
  s.cols = {1};
  s.groups = {1, 1, 1, 1};
  s.directions = 1;
  ASSERT_TRUE(eqhost::mdl::write(model_dir(), "N1", eqhost::mdl::Kind::MSD, s, &why)) << why;
  expect_refused({
      {"block U1\nfix U1.A 1\n",
       "p:1: block \"U1\": its sparsity data are not in equation order at non-zero 3 (row 1, column 1)"},
      {"block N1\nfix N1.A 1\n",
       "p:1: block \"N1\": its variable data (3 variables, 2 equations) and sparsity data (4, 2) differ"},
  });
}

}  // namespace
}  // namespace runtest
