// The riser's calls of the host's vapour properties, the unboxed lines of
// their failures and the list-directed trace lines.
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "riser/riser.h"

namespace fcc::risr {

namespace {

// The host's result arrays of one property call (family scratch, valid for
// the call).
struct PropertyScratch {
  double liquid[MAX_COMPONENTS];
  double rl[20], rv[20];
  double r[4][MAX_COMPONENTS];
};
PropertyScratch g_prop;

}  // namespace

bool vapour_enthalpy(const i64* thermo, i64 n, const i64* comps, const double* y, const double* t, const double* p,
                     double& h, double* d, i64* ierr) {
  const i64 phase = 1;
  eqs_int err = 0;
  PropertyScratch& s = g_prop;
  if (d != nullptr)
    EQS_THERMODX(thermo, &phase, &n, comps, s.liquid, y, t, p, s.rl, s.rv, s.r[0], s.r[1], s.r[2], d, &err);
  else
    EQS_THERMO(thermo, &phase, &n, comps, s.liquid, y, t, p, s.rl, s.rv, s.r[0], s.r[1], s.r[2], s.r[3], &err);
  h = s.rv[2];
  *ierr += err;
  return err == 0;
}

void property_failure(i64 luerr, i64 lulog, std::initializer_list<std::string_view> lines) {
  for (const i64 unit : {luerr, lulog}) {
    bool first = true;
    for (const std::string_view text : lines) {
      Line l;
      l.at(first ? 2 : 5, text);
      write_line(unit, l);
      first = false;
    }
  }
}

void trace_line(i64 unit, std::string_view text, std::initializer_list<i64> values) {
  Line l;
  l.add(text);
  for (const i64 v : values) l.list_int(v);
  write_line(unit, l);
}

}  // namespace fcc::risr
