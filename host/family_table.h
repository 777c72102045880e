// The model library's table of its families, as the library exports it and
// the host reads it: one row a family (or a routine the dispatcher reaches
// by a model-type key), with the key, the entry routine and its calling
// form, the console builder and its form, what the row's models are, the
// configuration reader, the most instances the family holds, and the
// layout of a block whose model description the host holds. Plain C types
// only, so that a host reads the table of the library it loaded, whatever
// that library was built with; the dispatcher routes by the same rows.
//
// The table lives in the library (frame/FCC_FAMILIES.cpp); FCC_FAMILIES
// returns it with its length and the size of one row, which a reader
// compares with its own before it reads a row.
#pragma once

#include <cstdint>

#include "host/eqs_host.h"

extern "C" {

// The calling forms of an entry routine.
typedef void FccFullEntry(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                          eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                          eqs_int* ideriv, eqs_int* info);
typedef void FccTwelveEntry(eqs_int* nvar, eqs_int* neqn, double* x, double* f, double* a, eqs_int* irow,
                            eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, eqs_int* ideriv,
                            eqs_int* info);
typedef void FccShortEntry(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

// The form of a row's entry routine (FccFamily::form).
enum { FCC_FORM_FULL = 0, FCC_FORM_TWELVE = 1, FCC_FORM_SHORT = 2, FCC_FORM_DISTRIBUTED = 3 };

// The entry routine's address in the member of its form; null when the
// routine is not part of the loaded libraries.
union FccEntry {
  FccFullEntry* full;
  FccTwelveEntry* twelve;
  FccShortEntry* brief;
  EQS_DistEntry dist;
};

// The form of a console builder (FccFamily::builder_form). Both take the
// lengths of the real, integer and character workspaces and the three
// workspaces, and the character workspace's element length after the last
// argument; the host-word form passes a word of the host's before it.
enum { FCC_BUILDER_NONE = 0, FCC_BUILDER_HOST_WORD = 1, FCC_BUILDER_SIX = 2 };

// One position of a block the host describes: its name, the example unit of
// its class ("" none), its start value in that unit, whether the plant
// specifies it, and whether it is held in the model's own unit (its
// equations fix it) rather than the unit set's.
struct FccFixedPosition {
  char name[24];
  char unit[16];
  double start;
  int32_t input;
  int32_t own;
};

// The layout of a block the host describes: the title of its model files,
// the routine its pattern is probed with (the entry routine in the short
// form; the twelve-argument form's residual routine, one argument a
// position), its counts and its NVAR positions.
struct FccFixedLayout {
  const char* title;
  const char* probe;
  int64_t nvar;
  int64_t neqn;
  const FccFixedPosition* vars;
};

// The kinds of a region where a family prescribes a derivative
// (FccPrescribed::kind).
enum { FCC_PRESCRIBED_END = 0, FCC_PRESCRIBED_POWER_BAND = 1 };

// A region where the family's Jacobian prescribes another value than the
// exact derivative, so that the runner's check tells an entry there from a
// wrong one. FCC_PRESCRIBED_POWER_BAND: a residual holds the power law
// Y = X^P, for an exponent P below 1 bridged by a polynomial inside
// |X| <= BAND, whose derivative by P the family gives there as Y ln BAND
// (the power's own form at the band's edge), not as the bridge's; at an
// exponent of 1 the law's derivative by P jumps from the bridge's to the
// power's own, which the family gives (Y ln|X|). The entries of the
// equations named ROWS (at each point: the name before its point tag
// "[ e,p]") by the variable COLUMN (the exponent), where the point variable
// BASE of the row's point (its name with the point's suffix "_e_p"),
// converted from the current unit of UNIT's class to UNIT, is inside the
// band and COLUMN is at most 1. REASON is what the check's note says of
// such an entry.
struct FccPrescribed {
  int32_t kind;
  const char* rows;
  const char* column;
  const char* base;
  const char* unit;
  double band;
  const char* reason;
};

// One row. Texts are never null ("" for none).
struct FccFamily {
  const char* key;          // the dispatcher's model-type key ("" reached directly only)
  const char* routine;      // the entry routine
  int32_t form;             // FCC_FORM_*
  union FccEntry entry;     // its address
  const char* builder;      // the console builder ("" none)
  int32_t builder_form;     // FCC_BUILDER_*
  const char* description;  // what the row's models are ("catalyst source")
  const char* reader;       // the configuration reader ("" reads no configuration file)
  int64_t max_models;       // the most instances the library holds (0: it keeps none)
  const struct FccFixedLayout* layout;  // the block the host describes (null: none)
  // What the host judges of a block beyond its stream variables' labels,
  // words separated by blanks ("" none): "PROFILES", every point variable
  // whose label names a flow or a share judged as a stream's is (the
  // profiles hold only what a stream can); "A>=B", variable A at least
  // variable B (the state the model describes: a standpipe's voidage at
  // least its minimum-fluidisation voidage, a stream entering at a port
  // with no drop of its own at least at the block's pressure there); "A>=N",
  // variable A at least the number N (a cyclone's dipleg head from 0 up);
  // "LO<=A<=HI", variable A from LO to HI (a fraction whose label names no
  // share: "0<=VOID_FRAC_IN<=1").
  const char* judged;
  // Where the family's Jacobian gives, by design, another value than the
  // exact derivative of its residuals (null: nowhere): FccPrescribed
  // entries up to one of kind FCC_PRESCRIBED_END.
  const struct FccPrescribed* prescribed;
};

// The calling form of FCC_FAMILIES: the table's first row, its length into
// *COUNT and the size of a row in bytes into *ROW_BYTES. The host finds the
// routine by name in the library it loaded.
typedef const struct FccFamily* FccFamiliesRoutine(int64_t* count, int64_t* row_bytes);
}
