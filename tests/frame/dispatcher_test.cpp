// The plant dispatcher: key matching, the calling forms and slices, the
// distributed branch, the trace lines and both boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/dsp_routes.h"
#include "frame/families.h"
#include "frame/qlvstore.h"
#include "host/settings/hoststate.h"
#include "tests/frame/plant.h"
#include "tests/support/host_fixture.h"

namespace {

// --- spies -----------------------------------------------------------------------
// HCRLTEND belongs to a sibling library outside the system: this spy takes the
// place of the host's stand-in so that the test sees what the dispatcher passes.
struct ShortCall {
  int calls = 0;
  eqs_int nvar = 0, neqn = 0, info = 0;
  // Addresses, not copies of the data: the tests compare them with the plant's own arrays to see
  // which slice was passed.
  double* x = nullptr;
  double* f = nullptr;
};
ShortCall g_short;

}  // namespace

// Records the call and leaves INFO and F as they came, so a successful dispatch returns the mode
// itself.
extern "C" void HCRLTEND(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info) {
  ++g_short.calls;
  g_short.nvar = *nvar;
  g_short.neqn = *neqn;
  g_short.x = x;
  g_short.f = f;
  g_short.info = *info;
}

// Test-only stand-ins for the host's distributed-model driver and a
// distributed family's entry: defined in this program, they take the place
// of the host's driver and of the library's freeboard entry, so that the
// test sees exactly what the dispatcher hands over.
namespace {
// Holds both ends of the three driver-side calls: the idx_ and par_set_info settings that a test
// chooses beforehand, and the counts and arguments that the routines below record. The defaults
// let a call go through, with block 1 and INFO left alone.
struct DriverCall {
  int idx_calls = 0, par_calls = 0, drv_calls = 0;
  eqs_int idx_iblk = 1, idx_set_info = 0;  // what QLVIDX gives back (0: leave INFO)
  eqs_int par_set_info = 0;
  eqs_int par_args[3] = {};
  eqs_int maxblk = 0;
  std::string idx_name;
  std::vector<const void*> p;  // the 51 data arguments of the driver, by position
  EQS_DistEntry entry = nullptr;
  eqs_int info_seen = 0;
};
DriverCall g_drv;
}  // namespace

// The body can stay empty: the driver below keeps the address and does not call it, and the test
// compares that address.
extern "C" void EQS_RGFB(eqs_int*, eqs_int*, void*, void*, double*, double*, double*, double*, double*, double*,
                         double*, void*, void*, eqs_int*, void*, double*, eqs_int*, void*, void*, void*, void*,
                         eqs_int*, eqs_int*) {}

// The name comes with a length, so it is copied by length and not up to a terminator. A non-zero
// idx_set_info plays a failed look-up by overwriting the INFO argument.
extern "C" void QLVIDX(const char* mdlname, eqs_int* iblk, const eqs_int* maxblk, eqs_int* mode, eqs_len len) {
  ++g_drv.idx_calls;
  g_drv.idx_name.assign(mdlname, static_cast<std::size_t>(len));
  g_drv.maxblk = *maxblk;
  *iblk = g_drv.idx_iblk;
  if (g_drv.idx_set_info != 0) *mode = g_drv.idx_set_info;
}

extern "C" void EQS_QLVPAR(const eqs_int* c1, const eqs_int* c2, const eqs_int* c3, eqs_int* info) {
  ++g_drv.par_calls;
  g_drv.par_args[0] = *c1;
  g_drv.par_args[1] = *c2;
  g_drv.par_args[2] = *c3;
  if (g_drv.par_set_info != 0) *info = g_drv.par_set_info;
}

// Keeps the data arguments as bare addresses in call order, so p[k - 1] is argument k, and stores
// a52, the family's entry, apart. INFO is argument 46; its value is copied too, since the test
// checks what it held on entry.
extern "C" void EQS_QLVMSQLV(const eqs_int* a1, const eqs_int* a2, double* a3, double* a4, double* a5, eqs_int* a6,
                             eqs_int* a7, eqs_int* a8, eqs_int* a9, eqs_int* a10, eqs_int* a11, eqs_int* a12,
                             const eqs_int* a13, const eqs_int* a14, eqs_int* a15, eqs_int* a16, eqs_int* a17,
                             eqs_int* a18, eqs_int* a19, eqs_int* a20, const eqs_int* a21, double* a22, double* a23,
                             double* a24, double* a25, eqs_int* a26, eqs_int* a27, const eqs_int* a28, eqs_int* a29,
                             eqs_int* a30, eqs_int* a31, eqs_int* a32, eqs_int* a33, eqs_int* a34, eqs_int* a35,
                             eqs_int* a36, eqs_int* a37, eqs_int* a38, eqs_int* a39, double* a40, double* a41,
                             double* a42, double* a43, double* a44, double* a45, eqs_int* a46, double* a47,
                             eqs_int* a48, eqs_int* a49, const eqs_int* a50, const eqs_int* a51, EQS_DistEntry a52) {
  ++g_drv.drv_calls;
  g_drv.p = {a1,  a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17,
             a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34,
             a35, a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48, a49, a50, a51};
  g_drv.entry = a52;
  g_drv.info_seen = *a46;
}

namespace {

using fcctest::Block;
using fcctest::Plant;

class Dispatcher : public fcctest::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    g_short = ShortCall{};
    g_drv = DriverCall{};
  }
};

std::string indent(const std::string& s) { return s.empty() ? s : std::string(15, ' ') + s; }

// Builds the whole expected box around the body, with an empty line inside either border and one
// above the box.
std::vector<std::string> framed(const std::vector<std::string>& body) {
  std::vector<std::string> v = {"", indent("+---------------------- ERROR ----------------------+"), ""};
  for (const auto& s : body) v.push_back(indent(s));
  v.push_back("");
  v.push_back(indent("+---------------------------------------------------+"));
  return v;
}

TEST(DispatcherKeys, MatchTheWholeTypeTextPaddedWithBlanks) {
  // The row a model type reaches, by its key ("" for none) and its entry routine.
  struct Case {
    std::string type;
    const char* key;
    const char* routine;
  };
  const Case cases[] = {
      {"LTENDC", "LTENDC", "LTENDC"},       {"LTENDC  ", "LTENDC", "LTENDC"},     {"LTENDCX", "", ""},
      {"LTENDC X", "", ""},                 {" LTENDC", "", ""},                  {"EQS_VECTOR", "", ""},
      {"EQS_VECT", "EQS_VECT", "EQS_VECTOR"}, {"EQS_VECT  ", "EQS_VECT", "EQS_VECTOR"}, {"YLDPARM", "YLDPARM", "YLDPARM"},
      {"YLDPARM ", "YLDPARM", "YLDPARM"},   {"EQX_MAT", "EQX_MAT", "EQX_MAT"},    {"EQX_MATX", "", ""},
      {"EQS_CSRC", "EQS_CSRC", "EQS_CSRC"}, {"EQS_CSRC1", "", ""},                {"eqs_csrc", "", ""},
      {"TST", "TST", "TST"},                {"TS", "", ""},                       {"EQS_RISR", "EQS_RISR", "EQS_RISR"},
      {"EQS_RGFB", "EQS_RGFB", "EQS_RGFB"}, {"HCRLTEND", "HCRLTEND", "HCRLTEND"}, {"EQS_SBAL", "EQS_SBAL", "EQS_SBALANCE"},
      {"EQX_LMPR", "EQX_LMPR", "EQX_LMPRP"}, {"EQS_RRDP2", "", ""},               {"EQX_EFFLCALC", "", ""},
      {"", "", ""},                         {"        ", "", ""},
  };
  for (const auto& c : cases) {
    // A null row reads as two empty strings, so the same two comparisons serve hits and misses.
    // The length comes from the string, which makes trailing blanks part of what is matched.
    const FccFamily* f = fcc::dsp_match(c.type.data(), static_cast<eqs_int>(c.type.size()));
    EXPECT_EQ(std::string(f ? f->key : ""), c.key) << '"' << c.type << '"';
    EXPECT_EQ(std::string(f ? f->routine : ""), c.routine) << '"' << c.type << '"';
  }
  // The same text cut to 8 characters reaches the vector model's key.
  const char vector[] = "EQS_VECTOR";
  // The length decides, not the terminator: 8 characters give the key EQS_VECT, while all 10 leave
  // OR over, which is not blank padding.
  ASSERT_NE(fcc::dsp_match(vector, 8), nullptr);
  EXPECT_STREQ(fcc::dsp_match(vector, 8)->routine, "EQS_VECTOR");
  EXPECT_EQ(fcc::dsp_match(vector, 10), nullptr);
}

TEST_F(Dispatcher, ShortFormGetsTheBlockSlices) {
  Plant p({{"A", "LTENDC", 3, 2, 0, 0}, {"B", "HCRLTEND", 4, 3, 0, 0}});
  EXPECT_EQ(p.call(2, 2), 2);
  ASSERT_EQ(g_short.calls, 1);
  EXPECT_EQ(g_short.nvar, 4);
  EXPECT_EQ(g_short.neqn, 3);
  // Block 1 takes three variables and two equations, so block 2 starts at x[3] and f[2], counted
  // from zero.
  EXPECT_EQ(g_short.x, &p.x[3]);
  EXPECT_EQ(g_short.f, &p.f[2]);
  EXPECT_EQ(g_short.info, 2);
  EXPECT_EQ(std_text(), "");
}

TEST_F(Dispatcher, ShortFormIsNotCalledInTheJacobianModes) {
  Plant p({{"B", "HCRLTEND", 4, 3, 0, 0}});
  struct Case {
    eqs_int mode;
    const char* opt;
    eqs_int ideriv;
  };
  // IDERIV follows the option and not the mode: text that begins with NOTMSD gives -1, other text
  // 0, and the comparison minds the case. INFO comes back unchanged even where the routine is
  // skipped.
  const Case cases[] = {{6, "      ", 0}, {7, "      ", 0}, {6, "NOTMSD", -1}, {7, "NOTMSDXX", -1}, {2, "NOTMSD", -1},
                        {2, "notmsd", 0}};
  for (const auto& c : cases) {
    g_short = ShortCall{};
    eqs_int ideriv = 99;
    EXPECT_EQ(p.call(1, c.mode, ideriv, c.opt), c.mode) << c.mode << " " << c.opt;
    EXPECT_EQ(ideriv, c.ideriv) << c.mode << " " << c.opt;
    EXPECT_EQ(g_short.calls, c.mode == 2 ? 1 : 0) << c.mode;
  }
  EXPECT_EQ(std_text(), "");
}

TEST_F(Dispatcher, SetUpConsistencyBoxExactText) {
  Plant p({{"FIRST", "LTENDC", 3, 2, 0, 0}, {"SECOND_MODEL", "HCRLTEND", 4, 3, 0, 0}});
  // The blocks need 3 + 4 = 7 variables and the total now says 6, as the box reports.
  p.nvtot -= 1;  // the last variable of block 2 lies one beyond the total
  eqs_int ideriv = 99;
  EXPECT_EQ(p.call(2, 1, ideriv), -1);
  // IDERIV still holds 99, so the refusal comes before the option is turned into a preset.
  EXPECT_EQ(ideriv, 99);
  EXPECT_EQ(g_short.calls, 0);
  const auto want = framed({
      "  Error detected while performing initialization.",
      "  Inconsistency between total number of variables",
      "  or equations and pointer data from the CXN file.",
      "  was created.  This can occur if the MPD data has",
      "  changed since the PLANT was built.",
      "",
      "  Number of variables  =>  MPD :      6 CXN :      7",
      "  Number of equations  =>  MPD :      5 CXN :      5",
      "  Number of models     =>       2",
      "",
      "  Action : Build the PLANT again or make sure MPD  ",
      "  dat is compatible with the CXN data.",
      "  The model called was : SECOND_MODEL",
  });
  // Both units get the box although no trace setting was read before.
  EXPECT_EQ(lines(eqhost::kUnitStd), want);
  EXPECT_EQ(lines(eqhost::kUnitOut), want);

  // Equations beyond the total are caught the same way; outside set-up the
  // pointers are not checked.
  clear_units();
  // Puts the variables right again and takes the equations from 5 to 4, so the second total is
  // tested by itself. The plant keeps this state for the mode 2 call, which has to go through.
  p.nvtot += 1;
  p.netot -= 1;
  EXPECT_EQ(p.call(2, 1), -1);
  EXPECT_NE(std_text().find("  Number of equations  =>  MPD :      4 CXN :      5"), std::string::npos);
  clear_units();
  EXPECT_EQ(p.call(2, 2), 2);
  EXPECT_EQ(g_short.calls, 1);
  EXPECT_EQ(std_text(), "");
}

// A key of the table whose full-form routine is not part of the loaded
// libraries (empty once every family has landed).
std::string unloaded_full_key() {
  // Finds the first named full-form row with a null entry pointer; the result is empty if there is
  // none, and callers have to test for that. The form is checked first because entry.full is the
  // member that belongs to it.
  for (const FccFamily& f : fcc::families())
    if (f.key[0] != '\0' && f.form == FCC_FORM_FULL && f.entry.full == nullptr) return f.key;
  return {};
}

TEST_F(Dispatcher, InvalidRoutineBoxGoesToTheCurrentConsoleUnit) {
  const std::string unloaded = unloaded_full_key();
  Plant p({{"M1", "HCRLTEND", 1, 1, 0, 0}, {"M2", "LTENDCX", 1, 1, 0, 0}, {"M3", unloaded, 1, 1, 0, 0}});
  EXPECT_EQ(p.call(1, 1), 1);  // reads the trace units of the pass
  eqhost::attach_memory(16);
  // STD moves to unit 16 after the pass has read its units. The box must follow the new value, and
  // the two usual units must stay empty.
  eqhost::set_int("STD", 16);
  for (eqs_int mode : {1, 2, 7, 5, 10, 6}) {
    eqhost::clear_written(16);
    eqs_int ideriv = 99;
    EXPECT_EQ(p.call(2, mode, ideriv, "NOTMSD"), -1) << mode;
    // Here the preset has been made before the look-up fails: NOTMSD gives -1, unlike the set-up
    // check above, which leaves IDERIV alone.
    EXPECT_EQ(ideriv, -1);
    EXPECT_EQ(lines(16), framed({
                             "  Error detected while invoking model routines.  ",
                             "  Model routine : LTENDCX is invalid.",
                             "",
                             "  Action : A. Compile and link the model or plant  ",
                             "           B. Verify list of EQS EXTERNALs - eqs.mpd",
                         }))
        << mode;
  }
  EXPECT_EQ(std_text(), "");
  EXPECT_EQ(out_text(), "");
  // A key whose routine is not loaded reaches nothing either.
  if (unloaded.empty()) return;
  eqhost::clear_written(16);
  EXPECT_EQ(p.call(3, 2), -1);
  EXPECT_NE(out(16).find("  Model routine : " + unloaded + " is invalid."), std::string::npos);
}

TEST_F(Dispatcher, TraceLinesAtLevelsTwoAndThree) {
  Plant p({{"FEED", "HCRLTEND", 2, 2, 0, 0}});
  const std::string call = "   XEQSRES: CALL Model => \"FEED\"     Model Type => \"HCRLTEND\"";
  auto i21 = [](int v) {
    const std::string t = std::to_string(v);
    return std::string(21 - t.size(), ' ') + t;
  };
  auto modes = [&](int info, int ideriv) { return "  INFO, IDERIV => " + i21(info) + i21(ideriv); };
  struct Case {
    eqs_int deqs, mndx, mode;
    const char* opt;
    std::vector<std::string> out, std;
  };
  // The order of the cases matters, as one plant and one host state serve them all. Mode 2 keeps
  // the level of the call before it; the row with MNDX 2 sets DEQS to 0 and still traces at the 3
  // left over; the next row, with MNDX 1, reads the 0 and falls silent.
  const Case cases[] = {
      {2, 1, 1, "      ", {call, modes(1, 0)}, {}},
      {2, 1, 2, "NOTMSD", {call, modes(2, -1)}, {}},  // the level kept from the set-up call
      {3, 1, 10, "      ", {call, modes(10, 0)}, {call}},
      {3, 1, 2, "      ", {call, modes(2, 0)}, {call}},
      {0, 2, 10, "      ", {call, modes(10, 0)}, {call}},  // "MNDX" 2: the settings are not read
      {0, 1, 10, "      ", {}, {}},
      {1, 1, 1, "      ", {}, {}},
  };
  for (const auto& c : cases) {
    eqhost::set_int("DEQS", c.deqs);
    eqhost::set_int("MNDX", c.mndx);
    clear_units();
    eqs_int ideriv = 0;
    EXPECT_EQ(p.call(1, c.mode, ideriv, c.opt), c.mode);
    EXPECT_EQ(lines(eqhost::kUnitOut), c.out) << c.deqs << " " << c.mode;
    EXPECT_EQ(lines(eqhost::kUnitStd), c.std) << c.deqs << " " << c.mode;
  }
}

TEST_F(Dispatcher, TraceWritesTextsAtTheirFullPassedLength) {
  // The trailing blanks do not hinder the key match, and the trace has to show them inside the
  // quotes.
  Plant p({{"FEED    ", "HCRLTEND  ", 2, 2, 0, 0}});
  eqhost::set_int("DEQS", 2);
  EXPECT_EQ(p.call(1, 1), 1);
  ASSERT_FALSE(lines(eqhost::kUnitOut).empty());
  EXPECT_EQ(lines(eqhost::kUnitOut)[0], "   XEQSRES: CALL Model => \"FEED    \"     Model Type => \"HCRLTEND  \"");
}

// The distributed branch, on block 2 of a plant.
class Distributed : public Dispatcher {
 protected:
  // Block 1 shifts block 2 by two variables, one equation and one non-zero, so the expected slice
  // addresses differ from the starts of their arrays.
  Plant p{{{"A", "LTENDC", 2, 1, 1, 0}, {"FREEBOARD", "EQS_RGFB", 5, 4, 6, 0}}};
};

TEST_F(Distributed, DriverGetsTheSlicesTheBlockStorageAndTheEntry) {
  g_drv.idx_iblk = 3;
  eqs_int ideriv = 99;
  EXPECT_EQ(p.call(2, 1, ideriv), 1);
  EXPECT_EQ(g_drv.idx_name, "FREEBOARD");
  EXPECT_EQ(g_drv.maxblk, 20);
  // At set-up the capacities are handed over once; the same 1000, 10 and 5 appear below as driver
  // arguments 21, 13 and 14.
  ASSERT_EQ(g_drv.par_calls, 1);
  EXPECT_EQ(g_drv.par_args[0], 1000);
  EXPECT_EQ(g_drv.par_args[1], 10);
  EXPECT_EQ(g_drv.par_args[2], 5);
  ASSERT_EQ(g_drv.drv_calls, 1);
  ASSERT_EQ(g_drv.p.size(), 51u);

  qlv::Block* b = fcc::qlv_block(3);
  auto& s = fcc::qlv_scratch().s;
  const void* want_ptr[52] = {};
  auto at = [&](int pos, const void* q) { want_ptr[pos - 1] = q; };
  at(1, &p.nvars[1]);
  at(2, &p.neqns[1]);
  at(3, &p.f[1]);
  at(4, &p.x[2]);
  at(5, s[0]);
  // Runs of neighbouring arguments come from one member array, element by element: arguments 6 to
  // 12 are w1_7[0] to w1_7[6]. Swapping two of them would leave types and counts intact, so the
  // addresses are the check.
  for (int k = 0; k < 7; ++k) at(6 + k, &b->w1_7[k]);
  for (int k = 0; k < 3; ++k) at(15 + k, &b->w8_10[k]);
  at(18, b->rec11);
  at(19, b->rec10a);
  at(20, b->rec10b);
  for (int k = 0; k < 4; ++k) at(22 + k, b->ra[k]);
  at(26, &b->w11_12[0]);
  at(27, &b->w11_12[1]);
  for (int k = 0; k < 11; ++k) at(29 + k, &b->w13_23[k]);
  at(40, b->work);
  for (int k = 0; k < 5; ++k) at(41 + k, s[1 + k]);
  at(47, &p.a[1]);
  at(48, &b->w24);
  // The address of the test's own variable, so a value written by an entry routine reaches the
  // caller directly.
  at(49, &ideriv);
  at(50, &p.jcol[1]);
  at(51, &p.irow[1]);
  for (int pos = 1; pos <= 51; ++pos) {
    // The test has no expected address for these five. Four are compared by value below, and INFO
    // through info_seen.
    if (pos == 13 || pos == 14 || pos == 21 || pos == 28 || pos == 46) continue;  // constants and INFO
    EXPECT_EQ(g_drv.p[static_cast<std::size_t>(pos - 1)], want_ptr[pos - 1]) << "driver argument " << pos;
  }
  const std::pair<int, eqs_int> constants[] = {{13, 10}, {14, 5}, {21, 1000}, {28, 72751}};
  for (auto [pos, v] : constants)
    EXPECT_EQ(*static_cast<const eqs_int*>(g_drv.p[static_cast<std::size_t>(pos - 1)]), v) << "argument " << pos;
  EXPECT_EQ(g_drv.info_seen, 1);
  EXPECT_EQ(g_drv.entry, &EQS_RGFB);
  EXPECT_EQ(ideriv, 0);  // the preset, which the entry routine may overwrite

  // Outside set-up the capacities are not handed over again.
  EXPECT_EQ(p.call(2, 2), 2);
  EXPECT_EQ(g_drv.par_calls, 1);
  EXPECT_EQ(g_drv.drv_calls, 2);
  EXPECT_EQ(std_text(), "");
}

TEST_F(Distributed, AFailedOrOutOfRangeBlockStopsBeforeTheDriver) {
  struct Case {
    const char* what;
    eqs_int mode, iblk, idx_info, par_info, want_info;
    int par_calls, drv_calls;
  };
  // A look-up's own INFO is passed back as it is, -1 or -2, while an index outside 1 to 20 gives
  // -1. Block 21 at set-up shows the order: the range is checked before the capacities, whose
  // count stays 0. Block 20 is the last one accepted.
  const Case cases[] = {
      {"look-up fails at set-up", 1, 1, -1, 0, -1, 0, 0},
      {"look-up fails later", 7, 1, -2, 0, -2, 0, 0},
      {"capacities refused", 1, 1, 0, -1, -1, 1, 0},
      {"block 0", 2, 0, 0, 0, -1, 0, 0},
      {"block 21", 1, 21, 0, 0, -1, 0, 0},
      {"block -3", 5, -3, 0, 0, -1, 0, 0},
      {"block 20", 2, 20, 0, 0, 2, 0, 1},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, as the counts are compared exactly and the INFO set for one
    // case must not reach the next.
    g_drv = DriverCall{};
    g_drv.idx_iblk = c.iblk;
    g_drv.idx_set_info = c.idx_info;
    g_drv.par_set_info = c.par_info;
    EXPECT_EQ(p.call(2, c.mode), c.want_info) << c.what;
    EXPECT_EQ(g_drv.idx_calls, 1) << c.what;
    EXPECT_EQ(g_drv.par_calls, c.par_calls) << c.what;
    EXPECT_EQ(g_drv.drv_calls, c.drv_calls) << c.what;
  }
}

}  // namespace
