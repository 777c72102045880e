// Routines of the sibling model libraries that the dispatcher reaches by
// name in the short model protocol (NVAR, NEQN, X, F, INFO). The host layer
// provides stand-ins that leave INFO as it is.
#pragma once

#include <cstdint>

extern "C" {
void ISOMCALC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void LTENDC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void NETCALC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void OCTCALC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void REACT_AC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void REACT_BC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void REACT_CC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void TST(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void DEACTC(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
void HCRLTEND(std::int64_t* nvar, std::int64_t* neqn, double* x, double* f, std::int64_t* info);
}
