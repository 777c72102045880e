// The utility and correlation models other than the vector math model: the
// value source (a block of named source variables and their count) and its
// console builder; the equilibrium-catalyst balance. Texts: model directory 48, model name 32, title 80,
// source names 32 each.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"

extern "C" {

// Value source entry routine, short model protocol (NVAR, NEQN, X, F, INFO):
// set-up 1 reads the configuration; mode 2 writes F(1) = X(1) - NSRC.
void EQX_VSRC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

// Value source configuration reader (12 arguments): title, NSRC and the
// source names (CAP of them, preset "Value Source i"), the counts NSRC + 1,
// 1, 1; NERR the number of errors.
void EQX_VSRCCFG(const char* dir, const char* name, char* title, eqs_int* nsrc, char* names, const eqs_int* cap,
                 eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                 eqs_len dir_len, eqs_len name_len, eqs_len title_len, eqs_len names_len);

// Value source console builder (the host word form).
void EQX_VSRCMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// Value source model description (38 arguments): bounds, labels, names and
// flags of the NSRC + 1 variables, then EQS_MSDBLD and EQS_MVDFIL.
void EQX_VSRCBLD(const char* dir, const char* name, const char* tbox, const eqs_int* nsrc, const char* srcnames,
                 const eqs_int* nvar, const eqs_int* neqn, const eqs_int* n3, const eqs_int* n4, const eqs_int* nnz,
                 double* x, double* lo, double* up, double* b3, eqs_int* idx1, eqs_int* idx2, eqs_int* ishort,
                 eqs_int* rowptr, eqs_int* group, eqs_int* groups, eqs_int* gwork, const eqs_int* maxw,
                 eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames, char* f1, char* f2,
                 char* f3, char* f4, char* f5, char* fstream, char* f7, eqs_int* mfctx, const eqs_int* ustd,
                 const eqs_int* uout, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len tbox_len,
                 eqs_len srcnames_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len,
                 eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fstream_len,
                 eqs_len f7_len);

}  // extern "C"

namespace fcc::vsrc {

inline constexpr FamilyId kFamily{"VSRC", "EQX_VSRC.cpp", 1, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

inline constexpr i64 kMaxSrc = 5000;
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kSrcLen = 32;

// The one instance's configuration, as the reader delivers it.
struct InstanceData {
  char title[kTitleLen];
  i64 nsrc;
  char names[kMaxSrc][kSrcLen];
  i64 nvar, neqn, nnz;
};

Registry& registry();
Instance& context();
InstanceData& instance(i64 slot);

// Workspace needs of a build of NSRC sources (reals, integers, characters)
// and MAXW, the grouping work length.
struct Needs {
  i64 nvar, maxw, reals, ints, chars;
};
constexpr Needs needs(i64 nsrc) {
  const i64 nvar = nsrc + 1, neqn = 1, nnz = 1;
  const i64 maxw = neqn > 6 * nvar ? neqn : 6 * nvar;
  return {nvar, maxw, 4 * nvar + 1, 2 * nnz + maxw + 5 * nvar + 4, 142 * nvar + 1};
}

}  // namespace fcc::vsrc

// ---- the equilibrium-catalyst balance ---------------------------------------------------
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

// ---- the correlation models -----------------------------------------------------------
extern "C" {

// Short model protocol; mode 2 writes the residuals, every other mode
// nothing. The block must have the counts below (equations exactly,
// variables at least), checked on every call of modes 1 and 2.
// Two linear octane corrections: 13 variables, 2 equations.
void EQS_RONCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// Four linear specific-gravity corrections: 23 variables, 4 equations.
void EQS_SPGRCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// Five sulfur correlations: 34 variables, 5 equations.
void EQS_SULFCOR(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// 68 yield values shifted by group offsets: 146 variables, 69 equations.
void YLDPARM(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// Heat-of-reaction relations: 31 variables, 11 equations.
void EQS_HRXN(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// Sulfur balance with hydrogen sulfide and oxygen: 24 variables, 13 equations.
void EQS_SBALANCE(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// Reactor effluent over 49 components: mass flows, class totals and
// distributions, cut totals; 190 variables, 127 equations (called by the
// host directly; set-up takes the slot after the evaluated one, no limit).
void EQX_EFFLCALC(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);
// The 19 kinetic lumps' properties from the host's component data, their
// total, mean molecular weight and mass shares: 191 variables, 116 equations.
void EQX_LMPRP(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

}  // extern "C"

namespace fcc::corr {

// The host's block of a short-protocol model of fixed layout against the
// model's counts: NEQN equal to the residuals written, NVAR at least the
// positions read. The host's count messages (context 1) go to LUERR and
// LULOG with the model's name; false then. The short form takes the units
// of "STD" and "OUT" and the current model's name ("MDL").
bool counts_fit(const char (&name)[32], i64 luerr, i64 lulog, i64 nvar, i64 nvar_read, i64 neqn, i64 neqn_written);
bool counts_fit(i64 nvar, i64 nvar_read, i64 neqn, i64 neqn_written);

// A host service that failed a model of fixed layout: an ERROR box
// " Error in model "NAME"." and the line WHAT (from column 7) to LUERR and
// LULOG.
void host_refused(const char (&name)[32], i64 luerr, i64 lulog, std::string_view what);
// The current model's name ("MDL") as 32 characters.
void current_model(char (&name)[32]);

// Linear corrections of N outputs in the inputs X(1..3): output k has the
// coefficients X(4k..4k+2), the offset X(4k+3), the output X(4N+3+k) and the
// base B[k-1].
void linear_corrections(const double* x, double* f, i64 n, const double* base);

}  // namespace fcc::corr

// ---- the effluent calculation -----------------------------------------------------------
namespace fcc::effl {

inline constexpr i64 kVars = 190, kEqns = 127, kComponents = 49;
// The component table's names (the host's keys), entry i at [i - 1].
extern const std::string_view kNames[kComponents];

// The 127 residuals of X(1..190) (x[0] is X(1)) with the table's molecular
// weights MW[0..48] and the mass-per-mole factor FAC.
void residuals(const double* x, const double* mw, double fac, double* f);

}  // namespace fcc::effl

// ---- the lump-property model ------------------------------------------------------------
namespace fcc::lmprp {

inline constexpr i64 kVars = 191, kEqns = 116, kLumps = 19;
extern const std::string_view kPrimary[kLumps], kFallback[kLumps];

// The lump table as the last set-up read it.
struct Lump {
  i64 num;
  double mw, tb, sg, chons[5];
};
const Lump& lump(i64 k);  // k = 1 .. 19

}  // namespace fcc::lmprp
