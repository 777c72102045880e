// fccplant: solve a plant of model blocks, or check their Jacobians.
//
//   fccplant PLANT          solve the plant and write its report
//   fccplant --save PLANT   solve, write the report and the solved values
//                           into every block's variable data (all or none)
//   fccplant --check PLANT  compare every block's Jacobian with central
//                           differences and its structural twin with its
//                           declared pattern, at the starting point
//   fccplant --fresh [--save] PLANT
//                           solve with every iteration's Jacobian factorised
//                           afresh (not refactorised with the kept pivots)
//
// The plant description is documented in host/tools/plantfile.h and the
// README. Exit status 0 on success, 1 when the plant fails (a model fails,
// no convergence, inconsistencies found), 2 for a faulty plant description
// or model files, or a wrong command line.
#include <cstdio>
#include <string>

#include "host/hoststate.h"
#include "host/tools/dispatch.h"
#include "host/tools/runner.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: fccplant [--check [--verbose] | [--fresh] [--save]] PLANT\n");
  return eqhost::runner::kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  eqhost::runner::RunOptions opt;
  std::string plant;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--check") {
      opt.check = true;
    } else if (a == "--save") {
      opt.save = true;
    } else if (a == "--fresh") {
      opt.fresh = true;
    } else if (a == "--verbose") {
      opt.verbose = true;
    } else if (a == "--help" || a == "-h") {
      usage();
      return eqhost::runner::kExitSolved;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else if (plant.empty()) {
      plant = a;
    } else {
      return usage();
    }
  }
  if (plant.empty() || (opt.check && (opt.save || opt.fresh)) || (opt.verbose && !opt.check)) return usage();

  // The console takes the messages of the host and the models; the log
  // ("OUT", where the models write their messages a second time and the
  // dispatcher its trace) goes to standard error.
  eqhost::reset();
  eqhost::attach_redirect(eqhost::kUnitErr, eqhost::kUnitStd);
  eqhost::attach_console(eqhost::kUnitOut);
  if (eqhost::TextUnit* u = eqhost::find_unit(eqhost::kUnitOut)) u->fp = stderr;

  std::string why;
  const eqhost::runner::Dispatcher d = eqhost::runner::load_model_library(&why);
  if (d == nullptr) {
    std::fprintf(stderr, "fccplant: %s\n", why.c_str());
    return eqhost::runner::kExitFailed;
  }
  const int rc = eqhost::runner::run_plant(plant, d, opt);
  std::fflush(stdout);
  return rc;
}
