// The correlation models of fixed layout (heat of reaction, octane,
// gravity and sulfur corrections, sulfur balance, yield parameters) and
// what every short-protocol model of fixed layout shares: the check of the
// host's block against the layout and the box of a refused host service.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"
#include "host/family_table.h"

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

}  // extern "C"

namespace fcc::corr {

// The blocks as the host describes them (corr_layouts.cpp).
extern const FccFixedLayout kHrxnLayout, kRoncorLayout, kSpgrcorLayout, kSulfcorLayout, kSbalanceLayout,
    kYldparmLayout;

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
