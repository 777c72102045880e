// The build record: what a model's files were made from, kept beside them
// in a file of its own (NAME.mbr) so that the model files' layouts stay as
// they are. The build command writes it with the model files as one set
// (never when the build failed); fccfixed writes one for the blocks the host
// describes. The plant runner compares a block's configuration file with
// its record before the block is set up: set-up reads the .CFG again, and a
// statement lost or changed since the build would otherwise go by its
// default without a word.
//
// Layout (plain text, one line each):
//   FCCBUILD 1
//   configuration "<NAME.CFG>" sha256 <64 hexadecimal digits>
//     or, for a block the host describes (no configuration):
//   described <ROUTINE>
//   end
// The digest is that of the configuration's text with its line ends as the
// host reads them (a carriage return before a line end dropped, a last line
// without its line end given one).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost::buildrecord {

inline constexpr std::string_view kExtension = "mbr";

// The SHA-256 digest of TEXT in hexadecimal (lower case).
std::string sha256_hex(std::string_view text);
// The digest of a configuration's text.
std::string configuration_digest(std::string_view cfg_text);

// The record of a build from the configuration CFG_FILE (its file name) whose text is CFG_TEXT.
std::string built_from(std::string_view cfg_file, std::string_view cfg_text);
// The record of a block the host describes with ROUTINE.
std::string described(std::string_view routine);

struct Record {
  bool configured = false;  // built from a configuration; else described by the host
  std::string cfg_file;     // the configuration's file name at the build
  std::string digest;       // its digest
  std::string routine;      // the host's routine of a described block
};
// A record's text taken apart; nothing, with the reason, when it is damaged.
std::optional<Record> parse(std::string_view text, std::string* why);

// The record of model NAME in DIR: the file there whatever the case of its
// extension, else NAME.mbr.
std::string record_path(std::string_view dir, std::string_view name);
// The names of the files a write of model NAME puts in place: its model
// files of every kind and its build record.
std::vector<std::string> file_names(std::string_view name);
// The whole text of the file at PATH (a configuration, a record); nothing
// when it cannot be read.
std::optional<std::string> file_text(const std::string& path);

}  // namespace eqhost::buildrecord
