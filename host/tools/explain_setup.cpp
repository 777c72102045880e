#include "host/tools/explain_setup.h"

#include <fstream>
#include <string_view>

#include "circulation/mixer/rrcm_data.h"
#include "circulation/slidevalve/rrsv_data.h"
#include "circulation/splitter/rrcs_data.h"
#include "circulation/standpipe/rrsp_data.h"
#include "circulation/transferline/rrdp2_data.h"
#include "feed/fbln_data.h"
#include "frame/csrc_data.h"
#include "host/ftext.h"
#include "host/hoststate.h"
#include "reactor/stripper/rxsz_data.h"
#include "reactor/yield/rryl_data.h"
#include "regenerator/cyclones/rgcy_data.h"
#include "regenerator/densebed/rgdb_data.h"
#include "regenerator/freeboard/rgfb_data.h"
#include "riser/riser.h"
#include "utility/mat/mat.h"
#include "utility/vector/vector_data.h"
#include "utility/vsrc/vsrc.h"

namespace eqhost::runner {
namespace {

// The library's families that keep instances: the dispatcher's key of the
// model type (empty for a family the host calls directly only), the entry
// routine a direct block names, the family's registry description, and
// whether its set-up reads the model's configuration file.
struct Family {
  std::string_view key;
  std::string_view routine;
  const fcc::FamilyId& id;
  bool reads_cfg;
};
const Family kFamilies[] = {
    {"EQS_CSRC", "EQS_CSRC", fcc::csrc::kFamily, true},   {"EQS_FBLN", "EQS_FBLN", fcc::fbln::kFamily, true},
    {"EQS_RISR", "EQS_RISR", fcc::risr::kFamily, true},   {"EQS_RGDB", "EQS_RGDB", fcc::rgdb::kFamily, true},
    {"EQS_RGFB", "EQS_RGFB", fcc::rgfb::kFamily, true},   {"EQS_RGCY", "EQS_RGCY", fcc::rgcy::kFamily, true},
    {"EQS_RXSZ", "EQS_RXSZ", fcc::rxsz::kFamily, true},   {"EQS_RRYL", "EQS_RRYL", fcc::rryl::kFamily, true},
    {"EQS_RRCS", "EQS_RRCS", fcc::rrcs::kFamily, true},   {"EQS_RRCM", "EQS_RRCM", fcc::rrcm::kFamily, true},
    {"EQS_VECT", "EQS_VECTOR", fcc::vect::kFamily, true}, {"EQX_VSRC", "EQX_VSRC", fcc::vsrc::kFamily, true},
    {"EQX_MAT", "EQX_MAT", fcc::mat::kFamily, false},     {"", "EQS_RRDP2", fcc::rrdp2::kFamily, true},
    {"", "EQS_RRSP", fcc::rrsp::kFamily, true},           {"", "EQS_RRSV", fcc::rrsv::kFamily, true},
};

// The family a block reaches: by the dispatcher's key, which the model type
// must match whole, or by the routine a direct block calls.
const Family* family_of(const Block& k) {
  const std::string_view type = fcc::rtrim(k.type);
  for (const Family& f : kFamilies) {
    if (k.form == CallForm::Dispatcher ? !f.key.empty() && type == f.key : type == f.routine) return &f;
  }
  return nullptr;
}

}  // namespace

std::string explain_setup(const Plant& p, std::size_t b) {
  const Block& k = p.blocks[b];
  const Family* f = family_of(k);
  if (f == nullptr) return "";
  // Each block of a family takes a slot of its own, in plant order.
  i64 nth = 0;
  for (std::size_t j = 0; j <= b; ++j)
    if (family_of(p.blocks[j]) == f) ++nth;
  const i64 most = f->id.max_models;
  if (nth > most) {
    return "Block \"" + k.name + "\" is block " + std::to_string(nth) + " of type " + std::string(fcc::rtrim(k.type)) +
           " in the plant: the model library holds at most " + std::to_string(most) +
           (most == 1 ? " instance" : " instances") + " of it (MAX_MODELS of " + std::string(f->routine) + ").";
  }
  if (!f->reads_cfg) return "";
  // The file as the model's set-up opens it: the name with the extension
  // CFG in any case, in the model directory.
  const std::string found = find_existing(p.model_dir, k.name, "CFG");
  if (found.empty()) {
    return "Block \"" + k.name + "\": its configuration file " + join_path(p.model_dir, k.name, "CFG") +
           " does not exist.";
  }
  if (!std::ifstream(found, std::ios::binary)) {
    return "Block \"" + k.name + "\": its configuration file " + found + " exists but cannot be read.";
  }
  return "Block \"" + k.name + "\": its configuration file " + found +
         " exists; the messages above say what its set-up found (docs/statements.md lists each family's "
         "statements).";
}

bool reads_configuration(const Block& k) {
  const Family* f = family_of(k);
  return f != nullptr && f->reads_cfg;
}

}  // namespace eqhost::runner
