// The product-group weight hook: no correlation; the group keeps the weight
// the network stored.
#include "kinetics/blocks/kinblocks.h"

extern "C" void EQX_FCCPGRP(const eqs_int* /*sel_word1*/, double* /*group*/, const eqs_int* /*nparams*/,
                            const double* /*params*/, double* /*weight*/) {}
