// The product-group weight-derivative hook: no correlation; the group keeps
// the derivative words the network stored.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_DFCCPGRP(const eqs_int* /*sel_word1*/, double* /*group*/, const eqs_int* /*nparams*/,
                             const double* /*params*/) {}
