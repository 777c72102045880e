// Loading the model library runs nothing of the models: all its storage is
// constant-initialised, so no translation unit of it has a dynamic
// initialiser. The compiler gives each translation unit that has one a
// function _GLOBAL__sub_I_<file>, which the loader runs from the
// library's initialiser array; the test reads the symbol table of the
// library this program has loaded, as an ELF file, and names every such
// function it finds. Initialisers with a priority the implementation keeps
// for itself (0 to 100: the sanitizers' module constructors, which register
// the globals of a translation unit) are not the library's and are not
// counted.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "frame/plantdsp.h"

namespace {

// The path of the loaded library that holds PLANTDSP.
std::string library_path() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PLANTDSP), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

// The whole file in one read (the library is tens of megabytes).
std::vector<char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0) return {};
  std::vector<char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return {};
  return bytes;
}

// The names in the symbol tables (.symtab and .dynsym) of a 64-bit ELF
// image; empty when the image is not one or a table lies outside it.
std::vector<std::string_view> symbol_names(const std::vector<char>& image) {
  std::vector<std::string_view> names;
  const auto fits = [&](std::uint64_t off, std::uint64_t len) {
    return off <= image.size() && len <= image.size() - off;
  };
  if (!fits(0, sizeof(Elf64_Ehdr)) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0 ||
      image[EI_CLASS] != ELFCLASS64)
    return names;
  Elf64_Ehdr eh;
  std::memcpy(&eh, image.data(), sizeof eh);
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(Elf64_Shdr)))
    return names;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_SYMTAB && sh.sh_type != SHT_DYNSYM) continue;
    if (sh.sh_link >= sections.size() || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size))
      continue;
    const Elf64_Shdr& strtab = sections[sh.sh_link];
    if (!fits(strtab.sh_offset, strtab.sh_size)) continue;
    const char* strings = image.data() + strtab.sh_offset;
    for (std::uint64_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, image.data() + sh.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
      if (sym.st_name == 0 || sym.st_name >= strtab.sh_size) continue;
      const char* name = strings + sym.st_name;
      names.emplace_back(name, strnlen(name, strtab.sh_size - sym.st_name));
    }
  }
  return names;
}

// A dynamic initialiser of a translation unit: _GLOBAL__sub_I_<file>, or
// _GLOBAL__sub_I_<5-digit priority>_<n>_<file> for one with a priority.
bool is_unit_initialiser(std::string_view name) {
  constexpr std::string_view kPrefix = "_GLOBAL__sub_I_";
  if (name.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view rest = name.substr(kPrefix.size());
  if (rest.size() > 6 && rest[5] == '_' && rest.substr(0, 5).find_first_not_of("0123456789") == std::string_view::npos)
    return std::stoi(std::string(rest.substr(0, 5))) > 100;
  return true;
}

TEST(StaticInit, TheRecognisedNamesAreThoseOfTheLibrarysOwnInitialisers) {
  EXPECT_TRUE(is_unit_initialiser("_GLOBAL__sub_I_EQS_RGFB.cpp"));
  EXPECT_TRUE(is_unit_initialiser("_GLOBAL__sub_I_00200_0_rgfb_data.cpp")) << "a priority of the program's own";
  EXPECT_TRUE(is_unit_initialiser("_GLOBAL__sub_I_00101_1_x.cpp"));
  EXPECT_FALSE(is_unit_initialiser("_GLOBAL__sub_I_00099_0_EQS_RGFB.cpp")) << "the sanitizers' module constructor";
  EXPECT_FALSE(is_unit_initialiser("_GLOBAL__sub_D_EQS_RGFB.cpp")) << "a destructor list, not an initialiser";
  EXPECT_FALSE(is_unit_initialiser("PLANTDSP"));
}

TEST(StaticInit, NoTranslationUnitOfTheModelLibraryHasADynamicInitialiser) {
  const std::string path = library_path();
  ASSERT_FALSE(path.empty()) << "the loaded model library was not found";
  const std::vector<char> image = read_file(path);
  ASSERT_FALSE(image.empty()) << "cannot read " << path;
  const std::vector<std::string_view> names = symbol_names(image);
  // The table read is the library's own, and whole: its entry points are in it.
  bool dispatcher = false;
  for (std::string_view n : names) dispatcher = dispatcher || n == "PLANTDSP";
  ASSERT_TRUE(dispatcher) << path << ": no symbol table with PLANTDSP (a stripped library cannot be checked)";

  std::string found;
  for (std::string_view n : names)
    if (is_unit_initialiser(n)) found += "\n  " + std::string(n);
  EXPECT_TRUE(found.empty()) << path << " runs dynamic initialisers at load:" << found;
}

}  // namespace
