// The build command (fccbuild): the library's console builders with their
// calling forms, and one build run on the host's workspaces, judged by what
// the host's model-file writers did and by the console.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/eqs_host.h"
#include "host/settings/hoststate.h"

namespace eqhost::buildcmd {

// The calling forms of the console builders. Both take, by reference, the
// lengths of the real, integer and character workspaces and the three
// workspaces, and after the last argument, by value, the element length of
// the character workspace (1). The form with a host word passes a word of
// the host's before that length, which the builder hands on unchanged to
// the model-file routines.
enum class Form { HostWord, Six };

using HostWordBuilder = void (*)(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                                 char* cw, eqs_int* host_word, eqs_len cw_len);
using SixBuilder = void (*)(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw,
                            char* cw, eqs_len cw_len);

struct Builder {
  std::string_view routine;  // the exported name
  std::string_view model;    // what it builds, in the list of builders
  Form form;
};

// The builders of libfccmodels.so, one a family, as the library's family
// table lists them (host/programs/families.h). A builder is then found by name
// in the library; one the table lists and the library lacks is reported as
// missing. Empty, with the reason in *WHY, when the table cannot be read.
std::span<const Builder> library_builders(std::string* why = nullptr);

// The entry of ROUTINE in TABLE; nullptr when it holds none.
const Builder* find_builder(std::span<const Builder> table, std::string_view routine);

// The command's lookup of a listed builder: its address, or nullptr with
// the reason.
using Resolver = std::function<void*(const std::string& routine, std::string* why)>;

// The command with its arguments (without the program name): the builder
// taken from TABLE and resolved with RESOLVE, run on the command's
// workspaces. Exit status: 0 the model was generated, 1 it was not, 2 a
// wrong command line, a builder not in the table or one the library lacks.
int command(const std::vector<std::string>& args, std::span<const Builder> table, const Resolver& resolve);

// Does a line of the console hold the title line of an ERROR box (of any
// width)?
bool is_error_title(std::string_view line);
// The outcome of a build: the host put model files in place in this run,
// none of its writers reported a failure, and no ERROR box reached the
// console.
bool generated(i64 files_written, i64 write_failures, std::string_view console);

}  // namespace eqhost::buildcmd
