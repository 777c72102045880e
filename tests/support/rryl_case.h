// A yield-model instance for tests and benchmarks: a configuration read
// into its own storage, a design case of the reactor's streams (the stream
// buffer of the initialisation, in the host's English units), the initial
// values computed from it, and direct calls of the residuals and the twin.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "reactor/yield/rryl.h"
#include "reactor/yield/rryl_data.h"

namespace fcctest {

struct RrylConfig {
  fcc::rryl::InstanceData d{};
  fcc::rryl::PropArrays p{};
  eqs_int nerr = -1;

  // Read the configuration of MODEL from the model directory, the console
  // and the log as the message units; the error count.
  eqs_int read(const std::string& model);
  fcc::rryl::Layout layout() const { return fcc::rryl::layout(d.iopt, d.nz); }
  // EQS_RRYLRES at X (the twin when "SPAR" is 1); the error flag.
  eqs_int residuals(const std::vector<double>& x, std::vector<double>& f);
  // EQS_RRYLINI from a stream buffer; the error flag.
  eqs_int initial_values(const std::vector<double>& buffer, std::vector<double>& x);
};

// The design case's stream buffer: 171 + 34 nz values.
std::vector<double> rryl_design_buffer(eqs_int nz);

// The design case as a stored model of streams 1 .. 15 + 2 nz (the streams
// of the yield model's initialisation, in its order): NAME in DIR. False,
// with the reason, when it cannot be written.
bool write_rryl_design_seed(const std::filesystem::path& dir, const std::string& name, eqs_int nz,
                            std::string* why);
// The number of values of stream k (1 .. 15 + 2 nz).
eqs_int rryl_stream_values(eqs_int k);

// A configuration text: NZ zones named "Zone 1" ..., the sulfur option S.
std::string rryl_config_text(int nz, int s, const std::string& extra = "");

}  // namespace fcctest
