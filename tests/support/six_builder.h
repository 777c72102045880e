// A console builder of the six-argument form for the build command's
// tests: the workspace lengths and the three workspaces by reference, then
// the character workspace's element length by value, and no host word.
//
// It builds a model of one stream, stream number 1: FLOW, TEMP and PRES,
// with one equation FLOW - 100 = 0 over all three. The dialogue is the
// frame's: the .CFG file (its content is not read), the initialisation from
// another model's stored stream 1 (three values) or the start values 100,
// 500 and 2. Its message file is opened on the unit of "ERR", as the
// builders of this form do. An element length other than 1 (the builder
// called in another form) ends the build with an ERROR box and no file.
#pragma once

#include "host/eqs_host.h"

extern "C" void EQS_TSIXMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len);

namespace fcctest {
// The stream number and the values of the built model's one stream.
inline constexpr int kSixStream = 1;
inline constexpr eqs_int kSixValues = 3;
}  // namespace fcctest
