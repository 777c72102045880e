#include <string>

#include "host/eqs_host.h"
#include "host/driver/qlvdriver.h"

// Record the capacities of the lent block storage: the length of each real
// array, of the ten-word records (the eleven-word record holds one word more)
// and the fifth capacity, which the driver does not use. Capacities too small
// for what the driver keeps are refused (INFO -1); repeats are accepted.
extern "C" void EQS_QLVPAR(const eqs_int* cap_real, const eqs_int* cap_rec, const eqs_int* cap5, eqs_int* info) {
  namespace d = eqhost::dist;
  if (*cap_real < d::kMaxPoints || *cap_rec + 1 <= d::kHdrProfile || *cap5 < 0) {
    d::message("EQS_QLVPAR", "the lent block storage is too small for the driver (real arrays of " +
                                 std::to_string(*cap_real) + ", records of " + std::to_string(*cap_rec) + ")");
    *info = -1;
    return;
  }
  d::recorded_capacities() = {*cap_real, *cap_rec, *cap5};
}
