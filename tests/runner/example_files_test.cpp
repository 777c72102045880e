// The model files of the example plant (examples/csrc): the catalyst
// source's description (names, labels, flags, initial values) with the
// pattern its own pattern routine declares, written by the host's model
// definition writer as a build writes them. The committed files must be what
// this writes; FCC_UPDATE_GOLDEN=1 writes them into examples/csrc instead.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/csrc.h"
#include "host/eqs_host.h"
#include "host/ftext.h"
#include "host/hoststate.h"
#include "tests/support/host_fixture.h"

namespace {

namespace fs = std::filesystem;
using eqhost::i64;

constexpr i64 kNvar = 26, kNeqn = 11, kNnz = 42;

struct Var {
  const char* name;
  const char* unit;
  char role;
  int stream;
  double x0;
};

// Metric units; the fifteen free variables at the configured values, the
// others at plain starting values that the plant's Newton iteration corrects.
constexpr std::array<Var, kNvar> kVars = {{
    {"Inlet_Cat_Mass", "KG/H", 'N', 2, 1.0e6},
    {"Inlet_Coke_Mass", "KG/H", 'N', 3, 8000.0},
    {"Inlet_Coke_C", "WFRAC", 'N', 0, 0.90},
    {"Inlet_Coke_H", "WFRAC", 'N', 0, 0.07},
    {"Inlet_Coke_O", "WFRAC", 'N', 0, 0.01},
    {"Inlet_Coke_N", "WFRAC", 'N', 0, 0.01},
    {"Inlet_Coke_S", "WFRAC", 'N', 0, 0.01},
    {"Sum_Inlet_Coke_Comp", "WFRAC", 'B', 0, 1.0},
    {"Solid_Mass", "KG/H", 'B', 1, 1.0e6},
    {"Solid_Temp", "deg C", 'N', 1, 700.0},
    {"Solid_Pres", "KPA", 'N', 1, 250.0},
    {"Solid_Enth", "KCAL/KG", 'B', 1, 100.0},
    {"Solid_Dens", "KG/M3", 'B', 1, 1000.0},
    {"Cat_Diam", "M", 'N', 1, 7.0e-5},
    {"Cat_Dens", "KG/M3", 'N', 1, 1450.0},
    {"Coke_Dens", "KG/M3", 'N', 1, 1200.0},
    {"Cat_Cp", "KCAL/KG C", 'N', 1, 0.27},
    {"Coke_Cp", "KCAL/KG C", 'N', 1, 0.40},
    {"Coke_On_Cat", "wf", 'B', 1, 0.01},
    {"Coke_C", "wf", 'B', 1, 0.2},
    {"Coke_H", "wf", 'B', 1, 0.2},
    {"Coke_O", "wf", 'B', 1, 0.2},
    {"Coke_N", "wf", 'B', 1, 0.2},
    {"Coke_S", "wf", 'B', 1, 0.2},
    {"Cat_NiEq", "ppm_wt", 'N', 1, 1500.0},
    {"Sum_Coke_Comp", "wf", 'B', 0, 1.0},
}};

constexpr std::array<const char*, kNeqn> kEqns = {"Solid_Mass", "Coke_On_Cat", "Solid_Enth",
                                                  "Solid_Dens", "Sum_Inlet_Coke_Composition",
                                                  "Coke_C",     "Coke_H",
                                                  "Coke_O",     "Coke_N",
                                                  "Coke_S",     "Sum_Coke_Composition"};

void put(std::string& field, std::size_t at, std::size_t width, std::string_view s) {
  field.replace(at, width, std::string(s.substr(0, width)).append(width - std::min(width, s.size()), ' '));
}

// Write the example's model files into dir; the number of errors the writers counted.
i64 write_example(const std::string& dir) {
  const std::string name = "CSRC";
  std::string title(5 * 80, ' ');
  put(title, 0, 80, " " + std::string(78, '*'));
  for (int l = 1; l <= 3; ++l) put(title, 80 * l, 80, " *" + std::string(76, ' ') + "*");
  put(title, 2 * 80 + 2, 76, std::string(21, ' ') + "Example plant: regenerated catalyst");
  put(title, 4 * 80, 80, " " + std::string(78, '*'));

  std::vector<double> x0(kNvar), lo(kNvar, -1e20), up(kNvar, 1e20), b3(kNvar, 2e20);
  std::vector<i64> idx(kNvar);
  std::string labels(30 * kNvar, ' '), names(65 * kNvar, ' '), enames(40 * kNeqn, ' ');
  std::string kind(kNvar, 'S'), role(kNvar, 'B'), blank(kNvar, ' '), stream(kNvar, '\0');
  for (i64 j = 0; j < kNvar; ++j) {
    const Var& v = kVars[j];
    x0[j] = v.x0;
    idx[j] = j + 1;
    put(labels, 30 * j, 30, std::string(v.name) + " " + v.unit);
    std::string n(v.name);
    for (char& c : n) c = fcc::to_upper(c);
    put(names, 65 * j, 65, n);
    role[j] = v.role;
    stream[j] = static_cast<char>(v.stream);
  }
  for (i64 i = 0; i < kNeqn; ++i) put(enames, 40 * i, 40, kEqns[i]);

  // The pattern as the family declares it.
  std::vector<i64> rows(kNnz), cols(kNnz);
  i64 o[6] = {}, nnz = 0, nerr = 0, neqn = kNeqn, u1 = eqhost::kUnitStd, u2 = eqhost::kUnitOut;
  EQS_CSRCIDX(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
  char mdl[32];
  fcc::fassign(mdl, 32, name);
  EQS_CSRCAS(mdl, &neqn, &nnz, rows.data(), cols.data(), &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &u1, &u2, &nerr,
             32);
  if (nnz != kNnz) return nerr + 1;

  std::vector<i64> gopt(50, 0);
  gopt[4] = 1;  // the model supplies its derivatives
  gopt[5] = 1;
  char dirf[48], entry[12], ana[12];
  fcc::fassign(dirf, 48, dir);
  fcc::fassign(entry, 12, "EQS_CSRC");
  fcc::fassign(ana, 12, "KRTANA");
  i64 nvar = kNvar, n3 = kNvar, n4 = kNvar, nz = kNnz, zero = 0, ctx = 0;
  std::vector<i64> ia(kNvar, 0);
  double tr = 0.0;
  char tc = ' ';
  EQS_MDLFILE(gopt.data(), dirf, mdl, title.data(), &nvar, &neqn, &n3, &n4, &nz, x0.data(), lo.data(), up.data(),
              b3.data(), idx.data(), idx.data(), ia.data(), ia.data(), ia.data(), ia.data(), ia.data(), &zero,
              cols.data(), rows.data(), labels.data(), names.data(), enames.data(), kind.data(), role.data(),
              blank.data(), blank.data(), blank.data(), stream.data(), blank.data(), entry, ana, &zero, ia.data(),
              &zero, &tr, &zero, &tc, &ctx, &u1, &u2, &nerr, 48, 32, 80, 30, 65, 40, 1, 1, 1, 1, 1, 1, 1, 12, 12, 1);
  return nerr;
}

class ExampleFiles : public fcctest::HostTest {};

TEST_F(ExampleFiles, CommittedFilesAreWhatTheWritersWrite) {
  const fs::path example = fs::path(FCC_SOURCE_DIR) / "examples" / "csrc";
  const char* upd = std::getenv("FCC_UPDATE_GOLDEN");
  const bool update = upd != nullptr && std::string(upd) == "1";
  // The writers take a directory of the host's 48 characters: write beside the test, then compare or copy.
  ASSERT_EQ(write_example(model_dir()), 0) << std_text();
  int compared = 0;
  for (const auto& e : fs::directory_iterator(dir())) {
    const std::string file = e.path().filename().string();
    const std::string made = fcctest::read_file(e.path());
    if (update) {
      std::ofstream(example / file, std::ios::binary) << made;
      continue;
    }
    EXPECT_EQ(fcctest::read_file(example / file), made) << file << " differs from what the writers write";
    ++compared;
  }
  // Variable, parameter, sparsity and plant data, and the definition.
  if (!update) {
    EXPECT_EQ(compared, 5);
  }
}

}  // namespace
