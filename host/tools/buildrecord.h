// The build record: what a model's files were made from and which files the
// build wrote, kept beside them in a file of its own (NAME.mbr) so that the
// model files' layouts stay as they are. The build command writes it with
// the model files as one set (never when the build failed); fccfixed writes
// one for the blocks the host describes. The plant runner compares a
// block's configuration file and model files with its record before the
// block is set up: set-up reads the .CFG again, and a statement lost or
// changed since the build would otherwise go by its default without a word;
// model files of another build would be solved as if they were this one's.
//
// Layout (plain text, one line each):
//   FCCBUILD 2
//   configuration "<NAME.CFG>" sha256 <64 hexadecimal digits>
//     or, for a block the host describes (no configuration):
//   described <ROUTINE>
//   file "<NAME.EXT>" sha256 <64 hexadecimal digits>
//     one line for each model file the build wrote, in the order of
//     mdl::kKinds
//   end
// The configuration's digest is that of its text as the builder read it,
// with its line ends as the host reads them (a carriage return before a
// line end dropped, a last line without its line end given one). A model
// file's digest is that of its text; the variable data's that of its
// records other than the values (mdl::encode_kept), which a save rewrites.
// A record of the first layout (FCCBUILD 1: no file lines) is read, to be
// refused as one that vouches for no model file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eqhost::buildrecord {

inline constexpr std::string_view kExtension = "mbr";

// The SHA-256 digest of TEXT in hexadecimal (lower case), by OpenSSL's
// libcrypto; empty in the one case it cannot be computed (no memory).
std::string sha256_hex(std::string_view text);
// The digest of a configuration's text.
std::string configuration_digest(std::string_view cfg_text);

// A model file the build wrote: its file name and digest.
struct FileDigest {
  std::string file;
  std::string digest;
  bool operator==(const FileDigest&) const = default;
};
// Why a digest of OF (a file, a configuration) could not be computed.
std::string no_digest(const std::string& of);
// The digest a record gives the model file PATH of TEXT (its kind by its
// extension); nothing, with the reason, when the file is of no model kind,
// its variable data cannot be read, or no digest can be computed.
std::optional<std::string> model_file_digest(const std::string& path, const std::string& text, std::string* why);
// The file lines of a record of the model files FILES (path, text).
std::optional<std::vector<FileDigest>> file_digests(const std::vector<std::pair<std::string, std::string>>& files,
                                                    std::string* why);

// The record of a build from the configuration CFG_FILE (its file name)
// whose text is CFG_TEXT, which wrote FILES.
std::string built_from(std::string_view cfg_file, std::string_view cfg_text, const std::vector<FileDigest>& files);
// The record of a block the host describes with ROUTINE, whose files are FILES.
std::string described(std::string_view routine, const std::vector<FileDigest>& files);

struct Record {
  int layout = 2;           // 1: a record of the first layout, which names no files
  bool configured = false;  // built from a configuration; else described by the host
  std::string cfg_file;     // the configuration's file name at the build
  std::string digest;       // its digest
  std::string routine;      // the host's routine of a described block
  std::vector<FileDigest> files;
};
// A record's text taken apart; nothing, with the reason, when it is damaged.
std::optional<Record> parse(std::string_view text, std::string* why);

// The record of model NAME in DIR: the file there whatever the case of its
// extension, else NAME.mbr.
std::string record_path(std::string_view dir, std::string_view name);
// The names of the files a write of model NAME puts in place: its model
// files of every kind and its build record.
std::vector<std::string> file_names(std::string_view name);
// The whole text of the file at PATH (a configuration, a record); nothing,
// with the reason, when it cannot be read (a read that fails after the file
// was opened included).
std::optional<std::string> file_text(const std::string& path, std::string* why = nullptr);

}  // namespace eqhost::buildrecord
