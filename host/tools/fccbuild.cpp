// fccbuild: generate a model's files at the console with its family's
// console builder.
//
//   fccbuild ROUTINE                 answers typed at the console
//   fccbuild ROUTINE --answers FILE  answers taken from FILE, one a line
//   --units SET                      the host's unit set (METRIC or ENGLISH,
//                                    the default), as the plant will be run
//
// ROUTINE is the builder's exported name (EQS_CSRCMAK, ...), looked up in
// libfccmodels.so. The builder asks for the model's .CFG file, reads it and
// writes the model files beside it, with its messages in the model's .ERR
// file. Exit status 0 when the model was generated, 1 when it was not (or
// the dialogue was left), 2 for a wrong command line or a library that
// cannot be loaded.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "host/eqs_host.h"
#include "host/hoststate.h"
#include "host/msgbox.h"
#include "host/tools/dispatch.h"

namespace {

using Builder = void (*)(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                         char* cw, eqs_int* mfctx, eqs_len cw_len);

// Workspace sizes: room for the largest model of the library.
constexpr eqs_int kRealWords = 2000000, kIntWords = 2000000, kChars = 20000000;

int usage() {
  std::fprintf(stderr,
               "usage: fccbuild ROUTINE [--answers FILE] [--units METRIC|ENGLISH]   (ROUTINE: a builder such as "
               "EQS_CSRCMAK)\n");
  return 2;
}

// A builder's name: "EQS_" or "EQX_", the family's letters and digits, "MAK".
bool builder_name(const std::string& s) {
  if (s.size() < 8 || s.size() > 31 || (s.compare(0, 4, "EQS_") != 0 && s.compare(0, 4, "EQX_") != 0) ||
      s.compare(s.size() - 3, 3, "MAK") != 0)
    return false;
  for (std::size_t k = 4; k < s.size(); ++k)
    if (!((s[k] >= 'A' && s[k] <= 'Z') || (s[k] >= '0' && s[k] <= '9'))) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string routine, answers, units;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--answers") {
      if (k + 1 >= argc || !answers.empty()) return usage();
      answers = argv[++k];
    } else if (a == "--units") {
      if (k + 1 >= argc || !units.empty()) return usage();
      units = argv[++k];
      if (units != "METRIC" && units != "ENGLISH" && units != "metric" && units != "english") return usage();
    } else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else if (routine.empty()) {
      routine = a;
    } else {
      return usage();
    }
  }
  if (!builder_name(routine)) return usage();

  // The console ("STD", kept to judge the outcome) on standard output; the
  // host's own messages to the console; the builder opens the message file.
  eqhost::reset();
  eqhost::attach_console(eqhost::kUnitStd, true);
  eqhost::attach_redirect(eqhost::kUnitErr, eqhost::kUnitStd);
  if (!units.empty()) eqhost::set_char("UNITSET", units);
  if (!answers.empty()) {
    if (!eqhost::answers_from_file(answers)) {
      std::fprintf(stderr, "fccbuild: cannot read the answers in %s\n", answers.c_str());
      return 2;
    }
  } else {
    eqhost::console_reads_stdin(true);
  }

  std::string why;
  const Builder build = reinterpret_cast<Builder>(eqhost::runner::load_model_routine(routine, &why));
  if (build == nullptr) {
    std::fprintf(stderr, "fccbuild: %s\n", why.c_str());
    return 2;
  }

  // The builder's workspaces, zero- and blank-filled: the host's placement
  // only hands out positions in them.
  const std::unique_ptr<double[]> rw(new double[kRealWords]());
  const std::unique_ptr<eqs_int[]> iw(new eqs_int[kIntWords]());
  const std::unique_ptr<char[]> cw(new char[kChars]);
  std::fill(cw.get(), cw.get() + kChars, ' ');
  eqs_int mfctx = 0;
  build(&kRealWords, &kIntWords, &kChars, rw.get(), iw.get(), cw.get(), &mfctx, 1);

  eqhost::close_unit(eqhost::kUnitOut);
  std::fflush(stdout);
  // The build's outcome is its final box.
  const std::string console = eqhost::written(eqhost::kUnitStd);
  return console.find(fcc::kTitleSuccess) != std::string::npos ? 0 : 1;
}
