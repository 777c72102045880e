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
// The options are the table in main: a flag is one row, which gives its
// line of the help as well. The plant description is documented in
// host/tools/plantfile.h and docs/runner.md. Exit status 0 on success, 1
// when the plant fails (a model fails, no convergence, inconsistencies
// found), 2 for a faulty plant description or model files (a failed set-up
// among them), or a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/hoststate.h"
#include "host/tools/dispatch.h"
#include "host/tools/runner.h"
#include "host/tools/usage.h"

namespace {

// A flag of the command line: its name, what it sets, its line of help.
struct Flag {
  std::string_view name;
  bool* set;
  std::string_view help;
};

}  // namespace

int main(int argc, char** argv) {
  eqhost::runner::RunOptions opt;
  const Flag flags[] = {
      {"--save", &opt.save, "also write the solved values into every block's variable data"},
      {"--fresh", &opt.fresh, "factorise the Jacobian afresh in every iteration (no kept pivots)"},
      {"--check", &opt.check, "check every block's Jacobian and structural twin; solve nothing"},
      {"--verbose", &opt.verbose, "with --check: every note, then the summary"},
      {"--list", &opt.list, "list every block's variables (or BLOCK's): name, stored value, unit, role, label; solve nothing"},
  };
  std::vector<eqhost::tools::UsageLine> lines{{"PLANT", "the plant description: blocks, connections, specifications"}};
  for (const Flag& f : flags) lines.push_back({f.name, std::string(f.help)});
  const eqhost::tools::Usage help{
      "fccplant",
      "[--list PLANT [BLOCK] | --check [--verbose] | [--fresh] [--save]] PLANT",
      "solves a plant of model blocks with Newton's method and writes\n"
      "its report, or checks every block's Jacobian against central differences\n"
      "and its structural twin against its declared pattern, at the start.",
      lines,
      "",
      "Exit status: 0 solved (or checked consistent), 1 the plant failed (a model,\n"
      "the convergence, or faults found), 2 a faulty plant description, faulty model\n"
      "files or configuration (a failed set-up), or a wrong command line.",
      "docs/runner.md"};

  std::string plant, block;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--help" || a == "-h") return eqhost::tools::usage(help, "");
    const Flag* flag = nullptr;
    for (const Flag& f : flags)
      if (a == f.name) flag = &f;
    if (flag != nullptr) {
      *flag->set = true;
    } else if (!a.empty() && a[0] == '-') {
      return eqhost::tools::usage(help, "unknown option \"" + a + "\"");
    } else if (plant.empty()) {
      plant = a;
    } else if (block.empty()) {
      block = a;  // --list PLANT BLOCK
    } else {
      return eqhost::tools::usage(help, "one PLANT only: \"" + a + "\" is one too many");
    }
  }
  if (plant.empty()) return eqhost::tools::usage(help, "the PLANT to run is missing");
  if (!block.empty() && !opt.list)
    return eqhost::tools::usage(help, "one PLANT only: \"" + block + "\" is one too many");
  opt.list_block = block;
  if (opt.list && (opt.check || opt.save || opt.fresh || opt.verbose))
    return eqhost::tools::usage(help, "--list solves and checks nothing: it takes no other option");
  if (opt.check && (opt.save || opt.fresh))
    return eqhost::tools::usage(help, "--check solves nothing: it takes neither --save nor --fresh");
  if (opt.verbose && !opt.check) return eqhost::tools::usage(help, "--verbose goes with --check");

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
