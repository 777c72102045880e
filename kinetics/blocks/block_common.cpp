// What every kinetic block shares: declaring a non-zero, the host's unit
// codes and factors, the structural-twin flag.
#include <cstring>

#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin::blocks {

// The host call takes its arguments by address, hence the local copies. row goes in as the
// caller's own counter, so entries belong to the current row until next_row advances it.
void Declarer::add(i64 col, bool f1, bool f2, i64 kind) const {
  const eqs_log l1 = f1 ? 1 : 0, l2 = f2 ? 1 : 0, none = 0;
  const eqs_int k = kind, c = col;
  EQS_NEXT_NZ(&l1, &l2, &k, &none, row, nnz, rows, cols, &c);
}

i64 unit_code(std::string_view unit, eqs_int* ierr) {
  eqs_int code = 0;
  EQS_EUCINDEX(unit.data(), &code, ierr, static_cast<eqs_len>(unit.size()));
  return code;
}

// The host also returns a unit label, which is discarded here; code starts at 0 in case it is left
// unwritten.
i64 current_unit(std::string_view example, eqs_int* ierr) {
  char label[16];
  eqs_int code = 0;
  EQS_EUCDEF(example.data(), label, &code, ierr, static_cast<eqs_len>(example.size()), sizeof label);
  return code;
}

void level_factor(std::string_view target, std::string_view example, double& factor, double& offset, i64 luerr,
                  i64 lulog, eqs_int* ierr) {
  const eqs_int codes[2] = {unit_code(target, ierr), current_unit(example, ierr)};
  const eqs_int expo[2] = {0, 1};
  const eqs_int n = 2, ue = luerr, ul = lulog;
  // Starts from the identity conversion, so values pass through unchanged if the host call writes
  // neither result.
  factor = 1.0;
  offset = 0.0;
  EQS_EUCCONV(codes, expo, &n, &factor, &offset, &ue, &ul, ierr);
}

// Converts the value 1.0, so the result is a pure multiplier with no offset.
double flow_factor(std::string_view example, std::string_view target, eqs_int* ierr) {
  const eqs_int from = current_unit(example, ierr), to = unit_code(target, ierr);
  const double one = 1.0;
  double y = 1.0;
  EQS_EUCX(&from, &to, &one, &y, ierr);
  return y;
}

void read_spar() {
  static constexpr char kKey[] = "SPAR";
  (void)EQS_INT(kKey, static_cast<eqs_len>(std::strlen(kKey)));
}

}  // namespace fcc::kin::blocks
