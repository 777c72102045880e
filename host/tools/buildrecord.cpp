#include "host/tools/buildrecord.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "host/hoststate.h"
#include "host/modelfiles.h"

namespace eqhost::buildrecord {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHead = "FCCBUILD 2", kFirstHead = "FCCBUILD 1";
constexpr std::size_t kMostLines = 16;

constexpr std::array<std::uint32_t, 64> kRound{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void block(std::array<std::uint32_t, 8>& h, const unsigned char* p) {
  std::uint32_t w[64];
  for (int t = 0; t < 16; ++t)
    w[t] = (std::uint32_t{p[4 * t]} << 24) | (std::uint32_t{p[4 * t + 1]} << 16) | (std::uint32_t{p[4 * t + 2]} << 8) |
           std::uint32_t{p[4 * t + 3]};
  for (int t = 16; t < 64; ++t) {
    const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
    const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
    w[t] = w[t - 16] + s0 + w[t - 7] + s1;
  }
  std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
  for (int t = 0; t < 64; ++t) {
    const std::uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[t] + w[t];
    const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    k = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
}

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
  const std::size_t close = body.rfind(kSha);
  if (body.empty() || body.front() != '"' || close == std::string_view::npos || close <= 1 ||
      !hex_digest(body.substr(close + kSha.size())))
    return false;
  name = std::string(body.substr(1, close - 1));
  digest = std::string(body.substr(close + kSha.size()));
  return name.find('"') == std::string::npos;
}

std::string file_lines(const std::vector<FileDigest>& files) {
  std::string t;
  for (const FileDigest& f : files) t += "file \"" + f.file + "\" sha256 " + f.digest + "\n";
  return t;
}

}  // namespace

std::string sha256_hex(std::string_view text) {
  std::array<std::uint32_t, 8> h{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  for (; n >= 64; n -= 64, p += 64) block(h, p);
  unsigned char tail[128] = {};
  for (std::size_t k = 0; k < n; ++k) tail[k] = p[k];
  tail[n] = 0x80;
  const std::size_t len = n < 56 ? 64 : 128;
  const std::uint64_t bits = static_cast<std::uint64_t>(text.size()) * 8;
  for (int k = 0; k < 8; ++k) tail[len - 1 - k] = static_cast<unsigned char>(bits >> (8 * k));
  block(h, tail);
  if (len == 128) block(h, tail + 64);
  std::string out;
  char buf[9];
  for (std::uint32_t v : h) {
    std::snprintf(buf, sizeof buf, "%08x", v);
    out += buf;
  }
  return out;
}

std::string configuration_digest(std::string_view cfg_text) {
  std::string t;
  t.reserve(cfg_text.size() + 1);
  for (std::size_t k = 0; k < cfg_text.size(); ++k) {
    if (cfg_text[k] == '\r' && (k + 1 == cfg_text.size() || cfg_text[k + 1] == '\n')) continue;
    t.push_back(cfg_text[k]);
  }
  if (!t.empty() && t.back() != '\n') t.push_back('\n');
  return sha256_hex(t);
}

std::optional<std::string> model_file_digest(const std::string& path, const std::string& text, std::string* why) {
  std::string ext = fs::path(path).extension().string();
  const std::optional<mdl::Kind> k = mdl::kind_of(ext.empty() ? ext : ext.substr(1));
  if (!k) return fail(why, path + " is no model file"), std::nullopt;
  if (*k != mdl::Kind::MVD) return sha256_hex(text);
  const std::optional<mdl::VariableData> v = mdl::decode_variables(text, path, why);
  if (!v) return std::nullopt;
  const std::optional<std::string> kept = mdl::encode_kept(*v, why);
  if (!kept) return std::nullopt;
  return sha256_hex(*kept);
}

std::optional<std::vector<FileDigest>> file_digests(const std::vector<std::pair<std::string, std::string>>& files,
                                                    std::string* why) {
  std::vector<FileDigest> out;
  for (mdl::Kind k : mdl::kKinds)
    for (const auto& [path, text] : files) {
      const std::string ext = fs::path(path).extension().string();
      if (mdl::kind_of(ext.empty() ? ext : ext.substr(1)) != k) continue;
      const std::optional<std::string> d = model_file_digest(path, text, why);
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
    if (nl == std::string_view::npos || lines.size() == kMostLines)
      return fail(why, "it is not a build record"), std::nullopt;
    std::string_view line = text.substr(p, nl - p);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    p = nl + 1;
  }
  if (lines.size() < 3 || (lines[0] != kHead && lines[0] != kFirstHead) || lines.back() != "end")
    return fail(why, "it is not a build record"), std::nullopt;
  Record r;
  r.layout = lines[0] == kHead ? 2 : 1;
  if (r.layout == 1 && lines.size() != 3) return fail(why, "it is not a build record"), std::nullopt;
  const std::string_view body = lines[1];
  constexpr std::string_view kConfigured = "configuration ", kDescribed = "described ", kFile = "file ";
  if (body.substr(0, kConfigured.size()) == kConfigured) {
    if (!take_named_digest(body.substr(kConfigured.size()), r.cfg_file, r.digest))
      return fail(why, "its configuration line is damaged"), std::nullopt;
    r.configured = true;
  } else if (body.substr(0, kDescribed.size()) == kDescribed && body.size() > kDescribed.size() &&
             body.find(' ', kDescribed.size()) == std::string_view::npos) {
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
