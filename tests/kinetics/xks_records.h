// The records of a compiled network file as bytes, for tests that cut,
// corrupt and rebuild files; and the element number each record reports.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kintest {

using Record = std::vector<char>;

// Records framed by a 4-byte length before and after; a file that is not
// framed so gives what could be taken.
inline std::vector<Record> read_records_bytes(const std::string& bytes) {
  std::vector<Record> recs;
  std::size_t pos = 0;
  while (pos + 4 <= bytes.size()) {
    std::int32_t len = 0;
    std::memcpy(&len, bytes.data() + pos, 4);
    if (len < 0 || pos + 8 + static_cast<std::size_t>(len) > bytes.size()) break;
    recs.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                      bytes.begin() + static_cast<std::ptrdiff_t>(pos + 4 + static_cast<std::size_t>(len)));
    pos += 8 + static_cast<std::size_t>(len);
  }
  return recs;
}

inline std::vector<Record> read_records(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return read_records_bytes(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

inline std::string frame(const std::vector<Record>& recs) {
  std::string out;
  for (const Record& r : recs) {
    const std::int32_t len = static_cast<std::int32_t>(r.size());
    out.append(reinterpret_cast<const char*>(&len), 4);
    out.append(r.data(), r.size());
    out.append(reinterpret_cast<const char*>(&len), 4);
  }
  return out;
}

inline void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The k-th 64-bit word of a record (0-based).
inline std::int64_t word(const Record& r, std::size_t k) {
  std::int64_t v = 0;
  std::memcpy(&v, r.data() + 8 * k, 8);
  return v;
}
inline void set_word(Record& r, std::size_t k, std::int64_t v) { std::memcpy(r.data() + 8 * k, &v, 8); }
inline void set_real(Record& r, std::size_t k, double v) { std::memcpy(r.data() + 8 * k, &v, 8); }

// The element number of every record of a file in the layout, in order:
// NF species record fields, NR reaction record fields, NG group records, N
// classes, K selectivity classes, A activity groups. The records after the
// group fractions continue the numbering.
inline std::vector<std::int64_t> record_elements(int nf, int nr, int ng, int n, int k, int a) {
  std::vector<std::int64_t> e;
  for (int i = 1; i <= 13; ++i) e.push_back(i);
  for (int i = 0; i < nf; ++i) e.push_back(13);
  for (int i = 14; i <= 39; ++i) e.push_back(i);
  for (int i = 1; i <= nr; ++i) e.push_back(39 + i);
  for (int i = 40; i <= 50; ++i) e.push_back(i + nr);
  for (int i = 1; i <= ng; ++i) e.push_back(50 + nr + i);
  const std::int64_t g = 51 + nr + ng;
  e.push_back(g);
  e.push_back(g + 1);
  e.push_back(g + 2);
  e.push_back(g + 3);
  for (int i = 0; i < n; ++i) e.push_back(g + 4);
  e.push_back(g + 5);
  for (int i = 0; i < k; ++i) e.push_back(g + 6);
  e.push_back(g + 7);
  for (int i = 0; i < k; ++i) e.push_back(g + 8);
  e.push_back(g + 9);
  for (int i = 0; i < a; ++i) e.push_back(g + 10);
  for (int i = 11; i <= 15; ++i) e.push_back(g + i);
  return e;
}

}  // namespace kintest
