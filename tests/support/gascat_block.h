// What the tests' vapour-and-catalyst blocks (slide valve, cyclone, transfer
// line, standpipe) hold alike: the instance's texts and blocks as the
// family's reader fills them, the family's scratch handed to its members,
// the set-up of a reading (the texts blank, the configuration file written,
// the model directory) and a console build on workspaces as the host's
// build tool hands them over. Header only, no test framework.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

namespace fcctest {

template <long MaxComp>
struct GasCatData {
  // The instance's data.
  char name[32];
  char title[80];
  char names[MaxComp * 32];
  char repopt[8];
  char mdir[48];
  double conv[44] = {};
  eqs_int units[4] = {}, topt[75] = {}, gopt[50] = {};
  eqs_int nvar = 0, neqn = 0, nnz = 0;
  // The family's scratch.
  double ck[10] = {}, famw = 0, rl[20] = {}, rv[20] = {}, r3[176] = {}, r4[176] = {}, r5[176] = {}, r6[176] = {};

  // The texts blank and NAME the model's (32 characters at most), the
  // configuration CFG written to DIR + MODEL + ".CFG" (DIR with a trailing
  // "/") and MDIR the directory (48 characters at most).
  void prepare_reading(const std::string& dir, const std::string& model, const std::string& cfg) {
    std::fill(name, name + sizeof name, ' ');
    std::copy(model.begin(), model.begin() + static_cast<long>(std::min<std::size_t>(model.size(), 32)), name);
    std::fill(title, title + sizeof title, ' ');
    std::fill(names, names + sizeof names, ' ');
    std::fill(repopt, repopt + sizeof repopt, ' ');
    std::ofstream(dir + model + ".CFG") << cfg;
    std::fill(mdir, mdir + sizeof mdir, ' ');
    std::copy(dir.begin(), dir.begin() + static_cast<long>(std::min<std::size_t>(dir.size(), 48)), mdir);
  }
};

// A console builder run with these answers: MAK(lw, liw, lcw, rw, iw, cw)
// on workspaces zero- and blank-filled as the host's build tool hands them
// over; the build message file (on UNIT) is closed afterwards so that it can
// be read.
template <class Mak>
void console_build(const std::vector<std::string>& answers, eqs_int unit, eqs_int lw, eqs_int liw, eqs_int lcw,
                   Mak&& mak) {
  eqhost::script_answers(answers);
  std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
  std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
  std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
  mak(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data());
  eqhost::close_unit(unit);
}

}  // namespace fcctest
