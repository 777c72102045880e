// fccplant: solve a plant of model blocks, or check their Jacobians.
//
//   fccplant PLANT          solve the plant and write its report
//   fccplant --save PLANT   solve, write the report and the solved values
//                           into every block's variable data (all or none)
//   fccplant --check PLANT  compare every block's Jacobian with central
//                           differences and its structural twin with its
//                           declared pattern, at the starting point: the
//                           faults in full and a summary (--verbose: every
//                           note as well)
//   fccplant --fresh [--save] PLANT
//                           solve with every iteration's Jacobian factorised
//                           afresh (not refactorised with the kept pivots)
//   fccplant --list PLANT [BLOCK]
//                           list every block's variables, or BLOCK's (name,
//                           stored value, unit, role, label), even of a plant
//                           with faults (then the faults); solve nothing
//   fccplant --help         what it does and its options, on standard output
//
// The options are the table in main: an option is one row, which gives its
// parsing and its line of the help as well. The plant description is
// documented in host/runner/plantfile.h and docs/runner.md. Exit status 0 on
// success, 1 when the plant fails (a model fails, no convergence,
// inconsistencies found), 2 for a faulty plant description or model files
// (a failed set-up among them), or a wrong command line.
#include <cstdio>
#include <string>
#include <vector>

#include "host/settings/hoststate.h"
#include "host/programs/dispatch.h"
#include "host/runner/runner.h"
#include "host/programs/usage.h"

int main(int argc, char** argv) {
  eqhost::runner::RunOptions opt;
  const eqhost::programs::UsageLine arguments[] = {
      {"PLANT", "the plant description: blocks, connections, specifications"}};
  const eqhost::programs::Option options[] = {
      {"--save", "", "also write the solved values into every block's variable data", &opt.save},
      {"--fresh", "", "factorise the Jacobian afresh in every iteration (no kept pivots)", &opt.fresh},
      {"--check", "", "check every block's Jacobian and structural twin; solve nothing", &opt.check},
      {"--verbose", "", "with --check: every note, then the summary", &opt.verbose},
      {"--list", "", "list every block's variables (or BLOCK's): name, stored value, unit, role, label; solve nothing",
       &opt.list},
  };
  const eqhost::programs::Usage help{
      "fccplant",
      "[--list PLANT [BLOCK] | --check [--verbose] | [--fresh] [--save]] PLANT",
      "solves a plant of model blocks with Newton's method and writes\n"
      "its report, or checks every block's Jacobian against central differences\n"
      "and its structural twin against its declared pattern, at the start.",
      arguments,
      options,
      "",
      "Exit status: 0 solved (or checked consistent), 1 the plant failed (a model,\n"
      "the convergence, or faults found), 2 a faulty plant description, faulty model\n"
      "files or configuration (a failed set-up), or a wrong command line.",
      "docs/runner.md"};

  std::string plant, block;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto argument = [&](const std::string& a) -> std::string {
    if (plant.empty()) {
      plant = a;
    } else if (block.empty()) {
      block = a;  // --list PLANT BLOCK
    } else {
      return "one PLANT only: \"" + a + "\" is one too many";
    }
    return "";
  };
  if (const std::optional<int> rc = eqhost::programs::read_command_line(help, args, nullptr, argument)) return *rc;
  if (plant.empty()) return eqhost::programs::usage(help, "the PLANT to run is missing");
  if (!block.empty() && !opt.list)
    return eqhost::programs::usage(help, "one PLANT only: \"" + block + "\" is one too many");
  opt.list_block = block;
  if (opt.list && (opt.check || opt.save || opt.fresh || opt.verbose))
    return eqhost::programs::usage(help, "--list solves and checks nothing: it takes no other option");
  if (opt.check && (opt.save || opt.fresh))
    return eqhost::programs::usage(help, "--check solves nothing: it takes neither --save nor --fresh");
  if (opt.verbose && !opt.check) return eqhost::programs::usage(help, "--verbose goes with --check");

  // The console takes the messages of the host and the models; the log
  // ("OUT", where the models write their messages a second time and the
  // dispatcher its trace) goes to standard error.
  eqhost::reset();
  eqhost::attach_redirect(eqhost::kUnitErr, eqhost::kUnitStd);
  eqhost::attach_console(eqhost::kUnitOut);
  if (eqhost::TextUnit* u = eqhost::find_unit(eqhost::kUnitOut)) u->fp = stderr;

  std::string why;
  const eqhost::programs::Dispatcher d = eqhost::programs::load_model_library(&why);
  if (d == nullptr) {
    std::fprintf(stderr, "fccplant: %s\n", why.c_str());
    return eqhost::runner::kExitFailed;
  }
  const int rc = eqhost::runner::run_plant(plant, d, opt);
  std::fflush(stdout);
  return rc;
}
