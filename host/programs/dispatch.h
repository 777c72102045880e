// The plant dispatcher as the programs reach it: the calling form of
// PLANTDSP (21 arguments, then the lengths of the model name and the model
// type; the six-byte option has no length), and where it comes from: the
// model library libfccmodels.so, loaded at run time.
#pragma once

#include <string>

#include "host/eqs_host.h"

namespace eqhost::programs {

using Dispatcher = void (*)(eqs_int* nvtot, eqs_int* netot, eqs_int* nvars, eqs_int* neqns, eqs_int* ndirs,
                            eqs_int* varptr, eqs_int* eqnptr, eqs_int* nzptr, eqs_int* irow, eqs_int* jcol,
                            eqs_int* idir, double* x, double* f, double* a, eqs_int* mblk, eqs_int* nmdl,
                            const char* mdlname, const char* mdltype, eqs_int* ideriv, const char* dspopt,
                            eqs_int* info, eqs_len mdlname_len, eqs_len mdltype_len);

// PLANTDSP of the library at the given path. nullptr, with the reason, when
// the library cannot be loaded or does not export it. The library stays
// loaded for the life of the process.
Dispatcher load_dispatcher(const std::string& library, std::string* why);

// PLANTDSP of libfccmodels.so: the one next to the running program, then
// the one in ../lib beside it, then the one the loader finds by name.
Dispatcher load_model_library(std::string* why);

// Any exported routine of libfccmodels.so, found the same way; nullptr,
// with the reason, when the library cannot be loaded or lacks it.
void* load_model_routine(const std::string& routine, std::string* why);

}  // namespace eqhost::programs
