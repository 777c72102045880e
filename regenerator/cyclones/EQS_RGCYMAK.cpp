// The cyclone's console builder: the configuration-file dialogue, the build
// message file (the "ERR" unit), the configuration read into the builder's
// own copy (never an instance's slot), the build arrays in the host's
// workspaces, the initialisation from other models, the start values and
// the model definition.
#include "frame/builder.h"
#include "frame/gascat_build.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/cyclones/rgcy_res.h"

namespace {

using fcc::i64;
namespace build = fcc::build;
namespace rgcy = fcc::rgcy;

constexpr build::Family kFamily{.upper = "Cyclone",
                                .banner_col = 19,
                                .banner = "=====  EQS Cyclone Model Generation  =====",
                                .success_indent = 4,
                                .message_unit = "ERR",
                                .clear_before_build_failure = false};

constexpr build::Outline kOutline{kFamily};

// The builder's copy of the model data: one copy, overwritten by every build.
struct Copy : fcc::gascat::BuildCopy<rgcy::kMaxComp> {
  char repopt;
  i64 nc, nums[rgcy::kMaxComp], quench;
  double res15[15];
};
constinit Copy g{};

}  // namespace

extern "C" void EQS_RGCYMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len /*cw_len*/) {
  const eqs_int ncoke = rgcy::kCoke, ntopt = 75, ngopt = 50, cap = rgcy::kMaxComp, no_host_word = 0;
  build::make(
      kOutline, g, lw, liw, lcw, rw, iw, cw,
      [&](build::Stage& s) {
        EQS_RGCYCFG(g.target.dir.c, g.target.name.c, g.title, &g.names[0][0], &ncoke, g.conv, g.units, &g.repopt,
                    g.topt, &ntopt, &g.nc, g.nums, &g.quench, g.gopt, &ngopt, &cap, &g.nvar, &g.neqn, &g.nnz, &s.ustd,
                    &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 32, 1);
      },
      [&](build::Stage& s) {
        EQS_RGCYQINI(&g.nvar, s.a.lo, &g.answer, &g.nc, &ncoke, &g.quench, g.gopt, &s.lrfree, lcw, liw, s.a.up, cw, iw,
                     &s.ustd, &s.uout, &s.nerr, 1, 1);
      },
      [&](build::Stage& s) {
        EQS_RGCYINI(&g.nvar, s.a.x, s.a.lo, g.conv, g.units, &g.nc, &ncoke, &g.quench, g.topt, g.nums, g.gopt, lcw, liw,
                    s.a.up, cw, iw, &s.ustd, &s.uout, &s.nerr, 1);
      },
      [&](build::Stage& s) {
        build::Arrays& a = s.a;
        EQS_RGCYBLD(g.target.dir.c, g.target.name.c, g.tbox, &g.names[0][0], g.res15, g.conv, g.units, &g.nc, g.nums,
                    &g.quench, &ncoke, &fcc::gascat::kCokeNamesMixed[0][0], g.topt, g.gopt, &g.nvar, &g.neqn, &g.n3,
                    &g.n4, &g.nnz, a.x, a.lo, a.up, a.b3, a.idx1, a.idx2, a.ia[0], a.ia[1], a.ia[2], a.ia[3], a.ia[4],
                    &a.count, a.cols, a.rows, a.labels, a.names, a.enames, a.flags[0], a.flags[1], a.flags[2],
                    a.flags[3], a.flags[4], a.flags[5], a.flags[6], &a.ti_n, a.ti, &a.tr_n, a.tr, &a.tc_n, a.tc,
                    &no_host_word, &s.ustd, &s.uout, &s.nerr, build::kDirLen, build::kNameLen, build::kTitleLen, 32,
                    6, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
      });
}
