// The vector math model's entry routine (full model protocol), with the
// publication of the property-curve block in mode 201.
#include <cstring>

#include "frame/entry.h"
#include "host/text/ftext.h"
#include "utility/vector/vector.h"
#include "utility/vector/vector_data.h"

namespace {

using fcc::i64;
namespace vect = fcc::vect;

constexpr i64 kModePublish = 201;

// Returns without touching the block when the curve name is blank or the offset is zero, so it
// relies on the caller having emptied the block first; otherwise values from an earlier call would
// remain.
void publish(const vect::VectCfg& d, vect::Published& p) {
  if (fcc::rtrim(std::string_view(d.propcurve, vect::kCurveLen)).empty() || d.propoffset == 0) return;
  p.value = d.propreftemp;
  p.scale = d.proprefscale;
  p.offset = d.propoffset;
  std::memcpy(p.curve, d.propcurve, vect::kCurveLen);
  // The reader keeps NELEM within the element names.
  const i64 n = d.nelem < 0 ? 0 : (d.nelem > vect::kMaxElements ? vect::kMaxElements : d.nelem);
  // Each name contributes its first kCurveLen characters, copied at fixed width with no terminator
  // added; entries past the count are not written here.
  for (i64 i = 0; i < n; ++i) std::memcpy(p.names[i], d.elemnames[i], vect::kCurveLen);
  p.count = n;
}

}  // namespace

// A set-up call fills the slot's record and returns early. Any other mode first refreshes the
// instance, then derives the expected counts from its record and checks them against the caller's
// before a mode routine touches the arrays. A mode without a case still empties the published
// block and sets the derivative option.
extern "C" void EQS_VECTOR(eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, double* x, double* f, double* a,
                           eqs_int* irow, eqs_int* jcol, eqs_int* ndir, eqs_int* idir, eqs_int* voff, double* work,
                           eqs_int* lwork, eqs_int* ideriv, eqs_int* info) {
  using namespace fcc;
  Instance& in = vect::context();
  in.ierr = 0;

  // Set-up reads the configuration into the slot's record; it leaves IDERIV
  // and the published block as they are.
  if (*info == kModeSetup) {
    if (!vect::registry().setup(in, info)) return;
    vect::VectCfg& d = vect::instance(in.slot);
    in.ierr = 0;
    char mdir[kDirLen];
    model_dir(mdir);
    vect::Counts& n = vect::last_counts();
    // The reader takes its capacities by address, so the constants need named variables; the
    // lengths that end the call follow the order of its character arguments.
    const eqs_int elemcap = vect::kMaxElements, veccap = vect::kMaxVectors, scalcap = vect::kMaxScalars;
    EQX_VECTCFG(mdir, in.name, d.title, &n.nvar, &n.neqn, &n.nnz, &elemcap, &veccap, &scalcap, &d.vecnames[0][0],
                &d.elemnames[0][0], &d.scalnames[0][0], d.resname, d.finname, &d.nvec, &d.nscal, &d.nelem, &d.ioper,
                &d.isoper, &d.incscal, &d.isumfin, d.gopt, d.repopt, d.propcurve, &d.propreftemp, &d.proprefscale,
                &d.propoffset, &in.luerr, &in.lulog, &in.ierr, kDirLen, vect::kNameLen, vect::kTitleLen,
                vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kNameLen, vect::kRepOptLen,
                vect::kCurveLen);
    if (!finish_setup(vect::registry(), in, n.nvar, *nvar, n.neqn, *neqn, info)) return;
    return;
  }

  // Every other call empties the block; only mode 201 fills it again.
  vect::Published& pub = vect::published();
  vect::empty(pub);
  // The refresh has to come before the record is read, since the counts, the options and the mode
  // calls below all draw on it.
  if (!vect::registry().refresh(in, info)) return;
  const vect::VectCfg& d = vect::instance(in.slot);
  const vect::Ints c = vect::Ints::of(d);
  const vect::Counts k = vect::counts_of(c);
  if (!check_call(in, k.nvar, *nvar, k.neqn, *neqn, info)) return;
  *ideriv = d.gopt[4];

  switch (*info) {
    case kModeResiduals:
      EQX_VECTRES(in.name, x, f, &c.nvec, &c.nscal, &c.nelem, &c.ioper, &c.isoper, &c.incscal, &c.isumfin, d.gopt,
                  d.repopt, &in.lulog, info, vect::kNameLen, vect::kRepOptLen);
      break;
    case kModeJacobian: {
      if (!check_row_starts(in, irow, *neqn, *nnz, info)) return;
      // Cleared here so that a nonzero value after the call can only come from the Jacobian
      // routine, which counts its errors in this field; the residual and report calls are handed
      // the mode argument itself instead.
      in.ierr = 0;
      const eqs_int c20 = 20;
      EQS_VECTJAC(in.name, nvar, neqn, x, f, a, irow, jcol, ndir, idir, voff, work, lwork, &c20, &c.nvec, &c.nscal,
                  &c.nelem, &c.ioper, &c.isoper, &c.incscal, &c.isumfin, d.gopt, d.repopt, &in.lulog, &in.ierr,
                  vect::kNameLen, vect::kRepOptLen);
      // The caller sees just the mode argument, so any error count, be it 1 or 5, reaches it as
      // -1.
      if (in.ierr != 0) *info = -1;
      break;
    }
    case kModeReport: {
      // The report names the model as the host's current model name.
      char mdl[80];
      EQS_CHAR(mdl, sizeof mdl, "MDL", 3);
      EQX_VECTRPT(x, &c.nvec, &c.nscal, &c.nelem, &c.ioper, &c.isoper, &c.incscal, &c.isumfin, mdl, d.title,
                  d.repopt, &in.lurpt, info, vect::kNameLen, vect::kTitleLen, vect::kRepOptLen);
      break;
    }
    case kModePublish:
      publish(d, pub);
      break;
    default:
      break;
  }
}
