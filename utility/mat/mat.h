// The equilibrium-catalyst balance: a fixed block of 78 variables, 34
// equations and 161 non-zeros with a hand-written Jacobian.
#pragma once

#include <cstdint>

#include "frame/registry.h"
#include "host/eqs_host.h"
#include "host/family_table.h"

extern "C" {

// Entry routine, twelve-argument form (NVAR, NEQN, X, F, A, IROW, JCOL, NDIR,
// IDIR, VOFF, IDERIV, INFO): 78 variables, 34 equations, 161 non-zeros; set-up
// takes the slot after the evaluated one (20 at most); IDERIV is always 1.
void EQX_MAT(eqs_int* nvar, eqs_int* neqn, double* x, double* f, double* a, eqs_int* irow, eqs_int* jcol,
             eqs_int* ndir, eqs_int* idir, eqs_int* voff, eqs_int* ideriv, eqs_int* info);
// The offsets of the 78 variables: k into the k-th argument.
void EQX_MATIDX(eqs_int* o1, eqs_int* o2, eqs_int* o3, eqs_int* o4, eqs_int* o5, eqs_int* o6, eqs_int* o7, eqs_int* o8, eqs_int* o9, eqs_int* o10, eqs_int* o11, eqs_int* o12, eqs_int* o13, eqs_int* o14, eqs_int* o15, eqs_int* o16, eqs_int* o17, eqs_int* o18, eqs_int* o19, eqs_int* o20, eqs_int* o21, eqs_int* o22, eqs_int* o23, eqs_int* o24, eqs_int* o25, eqs_int* o26, eqs_int* o27, eqs_int* o28, eqs_int* o29, eqs_int* o30, eqs_int* o31, eqs_int* o32, eqs_int* o33, eqs_int* o34, eqs_int* o35, eqs_int* o36, eqs_int* o37, eqs_int* o38, eqs_int* o39, eqs_int* o40, eqs_int* o41, eqs_int* o42, eqs_int* o43, eqs_int* o44, eqs_int* o45, eqs_int* o46, eqs_int* o47, eqs_int* o48, eqs_int* o49, eqs_int* o50, eqs_int* o51, eqs_int* o52, eqs_int* o53, eqs_int* o54, eqs_int* o55, eqs_int* o56, eqs_int* o57, eqs_int* o58, eqs_int* o59, eqs_int* o60, eqs_int* o61, eqs_int* o62, eqs_int* o63, eqs_int* o64, eqs_int* o65, eqs_int* o66, eqs_int* o67, eqs_int* o68, eqs_int* o69, eqs_int* o70, eqs_int* o71, eqs_int* o72, eqs_int* o73, eqs_int* o74, eqs_int* o75, eqs_int* o76, eqs_int* o77, eqs_int* o78);
// Residuals F(1..34) of the 78 variables given one by one (82 arguments).
void EQX_MATRES(double* f, const double* x1, const double* x2, const double* x3, const double* x4, const double* x5, const double* x6, const double* x7, const double* x8, const double* x9, const double* x10, const double* x11, const double* x12, const double* x13, const double* x14, const double* x15, const double* x16, const double* x17, const double* x18, const double* x19, const double* x20, const double* x21, const double* x22, const double* x23, const double* x24, const double* x25, const double* x26, const double* x27, const double* x28, const double* x29, const double* x30, const double* x31, const double* x32, const double* x33, const double* x34, const double* x35, const double* x36, const double* x37, const double* x38, const double* x39, const double* x40, const double* x41, const double* x42, const double* x43, const double* x44, const double* x45, const double* x46, const double* x47, const double* x48, const double* x49, const double* x50, const double* x51, const double* x52, const double* x53, const double* x54, const double* x55, const double* x56, const double* x57, const double* x58, const double* x59, const double* x60, const double* x61, const double* x62, const double* x63, const double* x64, const double* x65, const double* x66, const double* x67, const double* x68, const double* x69, const double* x70, const double* x71, const double* x72, const double* x73, const double* x74, const double* x75, const double* x76, const double* x77, const double* x78, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);
// Jacobian values A(1..161) in the order of the family's non-zero table
// (85 arguments and the name's length).
void EQX_MATJAC(const char* name, double* a, eqs_int* row, eqs_int* entry, const double* x1, const double* x2, const double* x3, const double* x4, const double* x5, const double* x6, const double* x7, const double* x8, const double* x9, const double* x10, const double* x11, const double* x12, const double* x13, const double* x14, const double* x15, const double* x16, const double* x17, const double* x18, const double* x19, const double* x20, const double* x21, const double* x22, const double* x23, const double* x24, const double* x25, const double* x26, const double* x27, const double* x28, const double* x29, const double* x30, const double* x31, const double* x32, const double* x33, const double* x34, const double* x35, const double* x36, const double* x37, const double* x38, const double* x39, const double* x40, const double* x41, const double* x42, const double* x43, const double* x44, const double* x45, const double* x46, const double* x47, const double* x48, const double* x49, const double* x50, const double* x51, const double* x52, const double* x53, const double* x54, const double* x55, const double* x56, const double* x57, const double* x58, const double* x59, const double* x60, const double* x61, const double* x62, const double* x63, const double* x64, const double* x65, const double* x66, const double* x67, const double* x68, const double* x69, const double* x70, const double* x71, const double* x72, const double* x73, const double* x74, const double* x75, const double* x76, const double* x77, const double* x78, const eqs_int* luerr,
                const eqs_int* lulog, eqs_int* ierr, eqs_len name_len);

}  // extern "C"

namespace fcc::mat {

inline constexpr FamilyId kFamily{"MAT", "EQX_MAT.cpp", 20, SlotBy::LastSlot, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);
inline constexpr i64 kVars = 78, kEqns = 34, kNonzeros = 161;

// The block as the host describes it (mat_layout.cpp).
extern const FccFixedLayout kLayout;

// The block's non-zeros: row and variable position of each, row by row
// and, within a row, by rising position: the order of the Jacobian values.
struct Nonzero {
  int row, var;
};
extern const Nonzero kPattern[kNonzeros];

Registry& registry();
Instance& context();

// The residuals and the Jacobian values of the 78 variables X(1..78) (X[0]
// unused), the single source of EQX_MATRES and EQX_MATJAC.
void residuals(const double* x, double* f);
void jacobian(const double* x, double* a);
// The same through the exported members, on the host's X as the entry has
// it: EQX_MATIDX, then EQX_MATRES or EQX_MATJAC.
void residuals_of(const double* x, double* f);
void jacobian_of(const double* x, double* a);

}  // namespace fcc::mat
