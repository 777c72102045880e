// Every family whose configuration takes MODEL BUILD LEVEL, built at
// MSDONLY from its example's configuration: no start values are needed (no
// initialisation is asked where the level is a general option), and the
// build writes the structure, parameter and
// pattern data (MSD, MPD, PPD) and neither the collocation nor the variable
// data (MCD, MVD). The vector model's ratio models are left out: their build
// fails at that level, as they are defined to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "circulation/mixer/rrcm.h"
#include "circulation/slidevalve/rrsv.h"
#include "circulation/splitter/rrcs.h"
#include "circulation/standpipe/rrsp.h"
#include "circulation/transferline/rrdp2.h"
#include "feed/fbln.h"
#include "frame/csrc.h"
#include "host/settings/hoststate.h"
#include "reactor/stripper/rxsz.h"
#include "reactor/yield/rryl.h"
#include "regenerator/cyclones/rgcy.h"
#include "regenerator/densebed/rgdb.h"
#include "regenerator/freeboard/rgfb.h"
#include "riser/riser.h"
#include "tests/build/build_fixture.h"
#include "utility/vector/vector.h"

namespace {

namespace fs = std::filesystem;

using HostWordMaker = void (*)(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_int*,
                               eqs_len);
using SixMaker = void (*)(const eqs_int*, const eqs_int*, const eqs_int*, double*, eqs_int*, char*, eqs_len);

struct Family {
  const char* name;
  const char* example;  // examples/<example>/<model>.CFG
  const char* model;
  HostWordMaker host_word;
  SixMaker six;
  // The dense bed and the freeboard keep their level in their own options:
  // their initialisation question is asked at every level (answered N).
  bool asks = false;
};

const Family kFamilies[] = {
    {"catalyst source", "csrc", "CSRC", EQS_CSRCMAK, nullptr},
    {"riser", "riser", "RISER", EQS_RISRMAK, nullptr},
    {"feed blender", "feed", "BLEND", EQS_FBLNMAK, nullptr},
    {"dense bed", "densebed", "RGDB", EQS_RGDBMAK, nullptr, true},
    {"freeboard", "freeboard", "FREEBRD", EQS_RGFBMAK, nullptr, true},
    {"stripping zone", "stripper", "STRIPPER", EQS_RXSZMAK, nullptr},
    {"transfer line", "transferline", "TL1", EQS_RRDP2MAK, nullptr},
    {"vector math (product)", "utility", "VEC3", EQX_VECTMAK, nullptr},
    {"cyclones", "cyclones", "CYC1", nullptr, EQS_RGCYMAK},
    {"standpipe", "standpipe", "SP1", nullptr, EQS_RRSPMAK},
    {"catalyst mixer", "mixer-splitter", "RRCM", nullptr, EQS_RRCMMAK},
    {"catalyst splitter", "mixer-splitter", "RRCS", nullptr, EQS_RRCSMAK},
    {"slide valve", "slidevalve", "SV1", nullptr, EQS_RRSVMAK},
    {"yield report", "yield", "YIELD", nullptr, EQS_RRYLMAK},
};

class MsdOnly : public fcctest::BuildTest {};

TEST_F(MsdOnly, EveryFamilyWritesTheStructureFilesAndNoVariableData) {
  ASSERT_TRUE(eqhost::set_char("UNITSET", "METRIC"));
  eqs_int lw = 1000000, liw = 1000000, lcw = 10000000;
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.name);
    const std::string model = f.model;
    const fs::path cfg = fs::path(FCC_SOURCE_DIR) / "examples" / f.example / (model + ".CFG");
    write_file(model + ".CFG", fcctest::read_file(cfg) + "\nMODEL BUILD LEVEL = MSDONLY\n");
    clear_units();
    eqhost::script_answers(f.asks ? std::vector<std::string>{model, "N"} : std::vector<std::string>{model});
    std::vector<double> rw(static_cast<std::size_t>(lw), 0.0);
    std::vector<eqs_int> iw(static_cast<std::size_t>(liw), 0);
    std::vector<char> cw(static_cast<std::size_t>(lcw), ' ');
    eqs_int mfctx = 0;
    if (f.host_word != nullptr)
      f.host_word(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), &mfctx, 1);
    else
      f.six(&lw, &liw, &lcw, rw.data(), iw.data(), cw.data(), 1);
    eqhost::close_unit(eqhost::kUnitOut);
    eqhost::close_unit(eqhost::kUnitErr);
    const std::string con = std_text();
    EXPECT_NE(con.find("successfully generated"), std::string::npos) << con;
    EXPECT_EQ(con.find("Initialize this model") != std::string::npos, f.asks);
    for (const char* e : {"msd", "mpd", "ppd"}) EXPECT_TRUE(fs::exists(dir() / (model + "." + e))) << e;
    for (const char* e : {"mcd", "mvd"}) EXPECT_FALSE(fs::exists(dir() / (model + "." + e))) << e;
  }
}

}  // namespace
