// The riser's console builder: the configuration-file dialogue under the
// riser's three-line header, the kinetic set-up of the configuration into
// the builder's own copy of the model data and its own mechanism slot (never
// an instance's), the mechanism check, the build levels that end early, an
// optional confirmation, the counts, the build arrays, the streams from
// another model, the initial values and the model description.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "frame/builder.h"
#include "host/text/fformat.h"
#include "host/console/msgbox.h"
#include "riser/riser.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
using namespace fcc::risr;

constexpr i64 kBuildNumber = 10241;

void header(i64 unit) {
  fcc::write_line(unit, fcc::Line().at(16, "=====  FCC RISER MAKE ROUTINE  ====="));
  fcc::write_line(unit, fcc::Line().at(16, "=====> RISR BUILD       # ").I(kBuildNumber, 5));
  fcc::write_line(unit, fcc::Line().at(16, "=====> XCC KINETICS VER # ").I(kBuildNumber, 5));
}

// The failure box says that earlier files are unchanged until the model
// files have been handed over.
constexpr build::Family kBuild{.upper = "FCC RISER",
                                .one_hand_over = true,
                                .banner_gap = 2,
                                .clear_before_read_failure = true,
                                .header = header};
constexpr build::Family kBuildFilesWritten{.upper = "FCC RISER",
                                            .one_hand_over = false,
                                            .banner_gap = 2,
                                            .clear_before_read_failure = true,
                                            .header = header};

// The builder's copy of the model data, its mechanism slot and its counts:
// one copy, overwritten by every build.
struct Copy {
  build::Target target;
  InstanceData d;
  MechSlot slot;
  MechLists lists;
  MechBuild scratch;
  char mech_names[MAX_MECH][kMechNameLen];
  char names_ws[MAX_SPECIES][kWsNameLen];
  char tbox[build::kTitleLines * build::kTitleLen];
  char tbox2[build::kTitleLines * build::kTitleLen];
  Counts c;
  char answer;
  i64 nstreams;
};
constinit Copy g{};

void fixed_bed_box(i64 ustd, i64 uout) {
  fcc::Box b = fcc::Box::error();
  b.text("  Reaction class FIXED-BED cannot be generated.");
  b.write2(ustd, uout);
}

}  // namespace

namespace fcc::risr {
bool& build_wrote_files() {
  static bool wrote = false;
  return wrote;
}
}  // namespace fcc::risr

extern "C" void EQS_RISRMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_int* mfctx, eqs_len) {
  EQS_INIT(lw, liw, lcw, rw);
  build_wrote_files() = false;
  i64 nerr = 0;
  const i64 ustd = EQS_INT("STD", 3);
  build::Target& t = g.target;
  switch (build::ask_configuration(ustd, kBuild, t, nerr)) {
    case build::Outcome::Quit:
      return;
    case build::Outcome::InquiryFailed:
      build::fail_inquiry(kBuild, t, ustd);
      return;
    case build::Outcome::Found:
      break;
  }
  const i64 uout = build::open_message_file(kBuild, t);
  build::frame_title_box(g.tbox);
  nerr = 0;
  std::fputs(" Reading Configuration File ...\n", stdout);
  std::fflush(stdout);

  // The kinetic set-up into the builder's own slot: its name table blanked,
  // so that every build loads the configured network afresh.
  InstanceData& d = g.d;
  std::memset(g.mech_names, ' ', sizeof g.mech_names);
  d.mechslot = 1;
  nerr = kinetic_setup(t.dir.c, t.name.c, d, g.slot, g.lists, g.scratch, &g.mech_names[0][0], &g.names_ws[0][0],
                       fcc::kin::kMaxkin, ustd, uout);
  if (nerr != 0) return build::read_failed(kBuild, t, ustd, uout);
  // The riser holds its values in the host's current units, its mass flows
  // in its MASS FLOW UNITS: the streams of another model are taken so.
  const build::BuildUnits held(d.mfunit);
  nerr = check_domain(t.name.c, d, g.slot, g.mech_names[0], ustd, uout);
  if (nerr != 0) return;
  auto opt = [&](Opt w) { return d.iopt[static_cast<int>(w) - 1]; };
  if (opt(Opt::BuildLevel) == 191) return;
  if (d.iopt[0] > 0 || d.iopt[12] == 1) {
    char answer[build::kAnswerLen];
    build::ask(fcc::FText(" Do you want to build the model ?"), fcc::FText("Y"), answer);
    const char c = build::choice(fcc::FText(answer, build::kAnswerLen));
    if (c == 'Q') ++nerr;
    if (c == 'Q' || c == 'N') return;
    // Any other answer builds the model, as Y does.
    if (c != 'Y') build::name_answers(build::kYesNoQuit, fcc::FText(answer, build::kAnswerLen), 'Y');
  }
  // A fixed-bed reactor has no layout here: counting it would leave the
  // arrays unplaced for the descriptors.
  if (opt(Opt::ReactorClass) == 56) {
    ++nerr;
    fixed_bed_box(ustd, uout);
    return build::fail(kBuild, t, ustd, uout);
  }
  g.c = riser_counts(t.name.c, d, g.slot, d.debug, uout);
  if (d.gopt[0] == 1) return;
  const Counts& c = g.c;

  build::Arrays a;
  if (!build::place_titled(kBuild, t, g.tbox, fcc::FText(d.title, build::kTitleLen), c.nvar, c.neqn, c.nnz, *lw, *liw,
                           *lcw, rw, iw, cw, a, ustd, uout))
    return;
  std::copy(g.tbox, g.tbox + sizeof g.tbox, g.tbox2);
  g.tbox2[2 * build::kTitleLen + 78] = ' ';

  // The streams of another model, into the second vector; then the initial
  // values (also when the user declined: from no stream).
  g.answer = ' ';
  g.nstreams = 0;
  const i64 lrfree = *lw - 2 * c.nvar;
  EQS_RISRQINI(&c.nvar, a.lo, &g.answer, g.slot.KinSpeciesHeader, &g.nstreams, d.gopt, &lrfree, lcw, liw, a.up, cw,
               iw, mfctx, &ustd, &uout, &nerr, 1, *lcw);
  if (g.answer == 'N') {
    g.nstreams = 0;
  } else if (nerr != 0) {
    ++nerr;
    return build::fail(kBuild, t, ustd, uout);
  }
  EQS_RISRINI(&c.nvar, a.x, a.lo, &g.nstreams, FCC_KIN_SLOT_ARGS(d.iopt, g.slot), g.lists.final_species, d.factors,
              &d.debug, &c.nvp, &c.nvl, &d.splines.count, &d.splines.order[1], &ustd, &uout, &nerr);
  if (nerr != 0) return build::fail(kBuild, t, ustd, uout);

  // The model description and the model files.
  EQX_RISRBLD(t.dir.c, t.name.c, g.tbox, g.tbox2, &d, &g.slot, &g.lists, &c, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2,
              a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4], &a.count, a.cols, a.rows, a.labels, a.names, a.enames,
              a.flags[0], a.flags[1], a.flags[2], a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti,
              &a.tr_n, a.tr, &a.tc_n, a.tc, mfctx, &ustd, &uout, &nerr, build::kDirLen, build::kNameLen,
              build::kTitleLen);
  build::finish(build_wrote_files() ? kBuildFilesWritten : kBuild, t, ustd, uout, nerr);
}
