#include "host/runner/explain_setup.h"

#include <fstream>
#include <span>
#include <string_view>

#include "host/text/ftext.h"
#include "host/settings/hoststate.h"
#include "host/settings/installed.h"
#include "host/programs/families.h"

namespace eqhost::runner {
namespace {

using programs::text;

}  // namespace

std::string explain_setup(const Plant& p, std::size_t b) {
  const Block& k = p.blocks[b];
  const FccFamily* f = k.row;
  // Of an instance limit or a configuration file there is something to tell.
  if (f == nullptr || (f->max_models <= 0 && text(f->reader).empty())) return "";
  // Each block of a family takes a slot of its own, in plant order.
  i64 nth = 0;
  for (std::size_t j = 0; j <= b; ++j)
    if (p.blocks[j].row == f) ++nth;
  const i64 most = f->max_models;
  if (most > 0 && nth > most) {
    return "block \"" + k.name + "\" is block " + std::to_string(nth) + " of type " + std::string(fcc::rtrim(k.type)) +
           " in the plant: the model library holds at most " + std::to_string(most) +
           (most == 1 ? " instance" : " instances") + " of it (MAX_MODELS of " + std::string(text(f->routine)) + ")";
  }
  if (text(f->reader).empty()) return "";
  // The file as the model's set-up opens it: the name with the extension
  // CFG in any case, in the model directory.
  const std::string found = find_existing(p.model_dir, k.name, "CFG");
  if (found.empty()) {
    return "block \"" + k.name + "\": its configuration file " + join_path(p.model_dir, k.name, "CFG") +
           " does not exist";
  }
  if (!std::ifstream(found, std::ios::binary)) {
    return "block \"" + k.name + "\": its configuration file " + found + " exists but cannot be read";
  }
  return "block \"" + k.name + "\": its configuration file " + found +
         " exists; the messages above say what its set-up found (" + installed::docs_file("docs/statements.md") +
         " lists each family's statements)";
}

bool reads_configuration(const Block& k) { return k.row != nullptr && !text(k.row->reader).empty(); }

}  // namespace eqhost::runner
