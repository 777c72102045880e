/*
 * Builds and reads back the short text record that ties a set of model files to the configuration
 * or routine they came from. The two writers share one frame of head line, source line, file lines
 * and end line, which parse checks and takes apart again. The file lines come from file_digests,
 * which passes each text through model_file_digest. Nothing is kept between calls, and a failure
 * comes back as an empty result.
 */
#include "host/tools/buildrecord.h"

#include <openssl/evp.h>

#include <filesystem>

#include "host/settings/hoststate.h"
#include "host/modelfiles/modelfiles.h"

namespace eqhost::buildrecord {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHead = "FCCBUILD 2", kFirstHead = "FCCBUILD 1";
// Counts the head, source and end lines too, so parse accepts at most 13 file lines.
constexpr std::size_t kMostLines = 16;

// Capital digits are refused: sha256_hex writes lower case, and FileDigest compares digests as
// plain strings.
bool hex_digest(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

using mdl::fail;

// A quoted file name, then " sha256 " and a digest, from BODY (after its
// keyword): false when it is not so.
bool take_named_digest(std::string_view body, std::string& name, std::string& digest) {
  constexpr std::string_view kSha = "\" sha256 ";
  // The mark begins with the name's closing quote. For "A.CFG" in quotes it is found at 6, and the
  // name is the 5 characters from 1. A find at 0 or 1 means no opening quote of its own or an
  // empty name, and both are refused.
  const std::size_t close = body.rfind(kSha);
  if (body.empty() || body.front() != '"' || close == std::string_view::npos || close <= 1 ||
      !hex_digest(body.substr(close + kSha.size())))
    return false;
  name = std::string(body.substr(1, close - 1));
  digest = std::string(body.substr(close + kSha.size()));
  // By now both outputs are set, so a caller must not use them when this returns false.
  return name.find('"') == std::string::npos;
}

std::string file_lines(const std::vector<FileDigest>& files) {
  std::string t;
  for (const FileDigest& f : files) t += "file \"" + f.file + "\" sha256 " + f.digest + "\n";
  return t;
}

}  // namespace

std::string sha256_hex(std::string_view text) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Fails only without memory: then no digest, which its callers say as
  // such and which makes no record.
  if (EVP_Digest(text.data(), text.size(), md, &size, EVP_sha256(), nullptr) != 1 || size != 32) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(2 * size);
  for (unsigned int k = 0; k < size; ++k) {
    // The high half of the byte goes first: 0xa7 gives "a7".
    out.push_back(kHex[md[k] >> 4]);
    out.push_back(kHex[md[k] & 0xf]);
  }
  return out;
}

std::string configuration_digest(std::string_view cfg_text) {
  std::string t;
  t.reserve(cfg_text.size() + 1);
  for (std::size_t k = 0; k < cfg_text.size(); ++k) {
    // Only a carriage return before a line feed or at the very end is dropped, so "A\r\nB\r" and
    // "A\nB" both become "A\nB\n". One in the middle of a line stays and counts in the digest.
    if (cfg_text[k] == '\r' && (k + 1 == cfg_text.size() || cfg_text[k + 1] == '\n')) continue;
    t.push_back(cfg_text[k]);
  }
  // An empty text stays empty and is not given a line end.
  if (!t.empty() && t.back() != '\n') t.push_back('\n');
  return sha256_hex(t);
}

std::string no_digest(const std::string& of) {
  return "the digest of " + of + " cannot be computed (OpenSSL's SHA-256 failed: no memory)";
}

std::optional<std::string> model_file_digest(const std::string& path, const std::string& text, std::string* why) {
  std::string ext = fs::path(path).extension().string();
  // extension() keeps its dot, which substr(1) takes off; on an empty string substr(1) would
  // throw, hence the test.
  const std::optional<mdl::Kind> k = mdl::kind_of(ext.empty() ? ext : ext.substr(1));
  // The comma runs fail first, for the reason, and then returns the empty optional; parse uses the
  // same form.
  if (!k) return fail(why, path + " is no model file"), std::nullopt;
  std::optional<std::string> digested = text;
  // Variable data is decoded and encoded again before hashing, so a save that changes only the
  // values leaves the digest as it was.
  if (*k == mdl::Kind::MVD) {
    const std::optional<mdl::VariableData> v = mdl::decode_variables(text, path, why);
    if (!v) return std::nullopt;
    digested = mdl::encode_kept(*v, why);
    if (!digested) return std::nullopt;
  }
  std::string digest = sha256_hex(*digested);
  if (digest.empty()) return fail(why, no_digest(path)), std::nullopt;
  return digest;
}

std::optional<std::vector<FileDigest>> file_digests(const std::vector<std::pair<std::string, std::string>>& files,
                                                    std::string* why) {
  std::vector<FileDigest> out;
  // Looping over the kinds outside and the files inside gives the order of kKinds whatever order
  // the caller passed; files of one kind keep their given order.
  for (mdl::Kind k : mdl::kKinds)
    for (const auto& [path, text] : files) {
      const std::string ext = fs::path(path).extension().string();
      // A file of no model kind compares unequal to each kind and is passed over without an error.
      if (mdl::kind_of(ext.empty() ? ext : ext.substr(1)) != k) continue;
      const std::optional<std::string> d = model_file_digest(path, text, why);
      // One file without a digest gives up the whole list, so a record cannot silently lack a
      // file.
      if (!d) return std::nullopt;
      out.push_back({fs::path(path).filename().string(), *d});
    }
  return out;
}

std::string built_from(std::string_view cfg_file, std::string_view cfg_text, const std::vector<FileDigest>& files) {
  return std::string(kHead) + "\nconfiguration \"" + std::string(cfg_file) + "\" sha256 " +
         configuration_digest(cfg_text) + "\n" + file_lines(files) + "end\n";
}

std::string described(std::string_view routine, const std::vector<FileDigest>& files) {
  return std::string(kHead) + "\ndescribed " + std::string(routine) + "\n" + file_lines(files) + "end\n";
}

std::optional<Record> parse(std::string_view text, std::string* why) {
  if (text.size() > 4096) return fail(why, "it is larger than a build record can be"), std::nullopt;
  std::vector<std::string_view> lines;
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t nl = text.find('\n', p);
    // Each line, the last included, must end in a line feed, so a text cut off in mid-line is
    // refused, as is a seventeenth line.
    if (nl == std::string_view::npos || lines.size() == kMostLines)
      return fail(why, "it is not a build record"), std::nullopt;
    std::string_view line = text.substr(p, nl - p);
    // A record whose line ends were turned into carriage return and line feed still parses the
    // same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    p = nl + 1;
  }
  // The count is tested first, since lines[0] and lines.back() need a line to be there.
  if (lines.size() < 3 || (lines[0] != kHead && lines[0] != kFirstHead) || lines.back() != "end")
    return fail(why, "it is not a build record"), std::nullopt;
  Record r;
  r.layout = lines[0] == kHead ? 2 : 1;
  // The first layout has no file lines, so anything beyond head, source and end is damage.
  if (r.layout == 1 && lines.size() != 3) return fail(why, "it is not a build record"), std::nullopt;
  const std::string_view body = lines[1];
  constexpr std::string_view kConfigured = "configuration ", kDescribed = "described ", kFile = "file ";
  if (body.substr(0, kConfigured.size()) == kConfigured) {
    if (!take_named_digest(body.substr(kConfigured.size()), r.cfg_file, r.digest))
      return fail(why, "its configuration line is damaged"), std::nullopt;
    r.configured = true;
  } else if (body.substr(0, kDescribed.size()) == kDescribed && body.size() > kDescribed.size() &&
             body.find(' ', kDescribed.size()) == std::string_view::npos) {
    // The routine is the one word after the keyword; an empty one or one with a space falls
    // through to the refusal.
    r.routine = std::string(body.substr(kDescribed.size()));
  } else {
    return fail(why, "it names neither a configuration nor a routine"), std::nullopt;
  }
  for (std::size_t k = 2; k + 1 < lines.size(); ++k) {
    FileDigest f;
    if (lines[k].substr(0, kFile.size()) != kFile || !take_named_digest(lines[k].substr(kFile.size()), f.file, f.digest))
      return fail(why, "line " + std::to_string(k + 1) + " is not a file of the build"), std::nullopt;
    r.files.push_back(std::move(f));
  }
  return r;
}

std::string record_path(std::string_view dir, std::string_view name) {
  std::string path = find_existing(dir, name, kExtension);
  return path.empty() ? join_path(dir, name, kExtension) : path;
}

std::vector<std::string> file_names(std::string_view name) {
  std::vector<std::string> names;
  for (mdl::Kind k : mdl::kKinds) names.push_back(std::string(name) + "." + std::string(mdl::extension(k)));
  names.push_back(std::string(name) + "." + std::string(kExtension));
  return names;
}

std::optional<std::string> file_text(const std::string& path, std::string* why) {
  return read_file_text(path, kMostTextBytes, why);
}

}  // namespace eqhost::buildrecord
