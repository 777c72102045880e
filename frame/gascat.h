// What the families that carry one vapour and one catalyst stream through a
// piece of equipment (slide valve, cyclone, transfer line, standpipe) hold
// alike: the scratch handed to their residual routines, the forward values
// of their generated routines and the one forward evaluation of a residual
// template over a pass's directions. A family keeps only its own sizes (the
// length of its coke-property block, its variable and equation caps) and
// its own rows; the piece moves the active arrays in and out.
#pragma once

#include "host/eqs_host.h"
#include "host/math/fwd.h"
#include "frame/registry.h"

namespace fcc::gascat {

// Lengths of an instance's configuration texts and sizes of its blocks.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kRepOptLen = 8, kCompNameLen = 32;
inline constexpr i64 kThermoOptions = 75, kGeneralOptions = 50, kFactors = 44;

// What every instance's configuration holds, as the reader delivers it: the
// title, the report option, the general and thermodynamic options, the unit
// choices and the factors. A family's instance data add their own.
struct InstanceHead {
  char title[kTitleLen];
  char repopt[kRepOptLen];
  i64 gopt[kGeneralOptions];
  i64 topt[kThermoOptions];
  i64 units[4];
  double conv[kFactors];
};

// The thermodynamic blocks of the calling forms: RL and RV, and R3 .. R6.
inline constexpr int kThermoLen = 20;
inline constexpr int kThermoWork = 176;

// The family scratch of the residual routine: the coke-property block
// (CkLen words), the word handed to the coke thermal properties, the two
// thermodynamic result blocks and the four thermodynamic work arrays.
template <i64 CkLen>
struct Scratch {
  double ck[CkLen];
  double famw;
  double rl[kThermoLen], rv[kThermoLen];
  double r3[kThermoWork], r4[kThermoWork], r5[kThermoWork], r6[kThermoWork];
};

// The forward values of one generated routine's call (the residuals' or
// the twin's: one runs at a time). R3 .. R5 carry one value a component.
template <i64 MaxVar, i64 MaxEqn, i64 CkLen, i64 MaxComp>
struct FwdScratch {
  Fwd x[MaxVar], f[MaxEqn];
  Fwd ck[CkLen], rl[kThermoLen], rv[kThermoLen];
  Fwd r3[MaxComp], r4[MaxComp], r5[MaxComp];
};

// An active array of the generated calling form: values, derivative rows
// (element e's derivatives from g + e * ld) and the leading dimension.
struct Active {
  double* v;
  double* g;
  i64 ld;
};

// A pressure difference's factor (and a level's offset) from kPa to the
// host's current pressure unit (EQS_EUCCONV, the factor only for a
// difference): the pressure look-up of the families' unit caches. Failures
// add to ST.
inline void kpa_to_current(i64 lu1, i64 lu2, double* factor, double* offset, i64* st) {
  i64 kpa = 0, p_c = 0;
  char label[16];
  EQS_EUCINDEX("KPA", &kpa, st, 3);
  EQS_EUCDEF("PSIA", label, &p_c, st, 4, sizeof label);
  const i64 codes[2] = {kpa, p_c}, expo[2] = {0, 1}, n = 2;
  EQS_EUCCONV(codes, expo, &n, factor, offset, &lu1, &lu2, st);
}

// Which generated routine a forward evaluation serves.
enum class Eval { Residuals, Twin };

// How much of each active array one evaluation reads: the variables, the
// coke-property block and the per-component work arrays R3 .. R5.
struct Lengths {
  i64 nvar, nck, ncomp;
};

// One forward evaluation over the current pass's directions: X, CK, RL, RV
// and R3 .. R5 moved into the forward scratch S, rows(x, f, ck, rl, rv, r3,
// r4, r5) run on it (the family's residuals or twin, returning the rows it
// wrote), then F as far as those rows and CK .. R5 moved out again.
template <class S, class Rows>
void forward(S& s, Lengths n, const double* x, const double* g_x, i64 ldx, Active f, Active ck, Active rl, Active rv,
             Active r3, Active r4, Active r5, Rows&& rows) {
  // The arrays that go in and come out again, with their lengths.
  struct Moved {
    Fwd* s;
    Active a;
    i64 n;
  };
  const Moved both[] = {{s.ck, ck, n.nck},  {s.rl, rl, kThermoLen}, {s.rv, rv, kThermoLen},
                        {s.r3, r3, n.ncomp}, {s.r4, r4, n.ncomp},   {s.r5, r5, n.ncomp}};
  fwd_load(s.x, x, g_x, ldx, n.nvar);
  for (const Moved& m : both) fwd_load(m.s, m.a.v, m.a.g, m.a.ld, m.n);
  const i64 written = rows(s.x, s.f, s.ck, s.rl, s.rv, s.r3, s.r4, s.r5);
  fwd_store(s.f, f.v, f.g, f.ld, written);
  for (const Moved& m : both) fwd_store(m.s, m.a.v, m.a.g, m.a.ld, m.n);
}

}  // namespace fcc::gascat
