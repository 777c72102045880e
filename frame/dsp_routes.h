// The dispatcher's model-type key table: each key names the routine a block
// of that model type reaches and the routine's calling form. A routine that
// is not part of the loaded libraries has no address, and its key then
// gives the invalid-routine box; a family is added by its routine (and,
// for a new model type, one line of the table).
#pragma once

#include <cstdint>
#include <string_view>

#include "host/eqs_host.h"

namespace fcc {

enum class DspForm { Full, Twelve, Short, Distributed };

// The calling forms.
using FullEntry = void(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a, eqs_int* irow,
                       eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work, eqs_int* lwork,
                       eqs_int* ideriv, eqs_int* info);
using TwelveEntry = void(eqs_int* nvar, eqs_int* neqn, double* x, double* f, double* a, eqs_int* irow, eqs_int* jcol,
                         eqs_int* ndir, eqs_int* idir, eqs_int* voff, eqs_int* ideriv, eqs_int* info);
using ShortEntry = void(eqs_int* nvar, eqs_int* neqn, double* x, double* f, eqs_int* info);

struct DspRoute {
  std::string_view key;  // compared with the whole model-type text, blank-padded
  DspForm form;
  FullEntry* full;
  TwelveEntry* twelve;
  ShortEntry* brief;
  EQS_DistEntry dist;
};

inline constexpr int kDspRoutes = 29;

// The table in matching order.
const DspRoute* dsp_routes();

// The first key that the model type matches, its number 1 .. 29; 0 when
// none matches. The comparison covers the whole text as passed, the
// shorter side padded with blanks.
int dsp_match(const char* mdltype, std::int64_t len);

}  // namespace fcc
