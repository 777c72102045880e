// Loading the model library runs nothing of the models, and all its state
// is in its own static storage, which the test support copies before the
// first test and puts back before each (tests/support/library_state.cpp).
// The test reads the symbol and section tables of the library this program
// has loaded, as an ELF file, and refuses what either would break:
//   - a dynamic initialiser of a translation unit: the compiler gives each
//     one a function _GLOBAL__sub_I_<file>, which the loader runs from the
//     library's initialiser array. Initialisers with a priority the
//     implementation keeps for itself (0 to 100: the sanitizers' module
//     constructors, which register the globals of a translation unit) are
//     not the library's and are not counted;
//   - any other entry of the initialiser array (a constructor function)
//     than those the toolchain adds itself (frame_dummy, the sanitizers'
//     module constructors);
//   - a guard variable of a function-local static (_ZGV...): such a static
//     is made at its first use, after the copy was taken;
//   - thread-local storage (a TLS section or symbol): it lives outside the
//     library's segments, once a thread.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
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

struct Symbol {
  std::string_view name;
  std::uint64_t value;
  unsigned type;  // STT_*
};
struct Section {
  std::string_view name;
  std::uint64_t addr, size, flags;
  std::uint32_t type;
};
struct Image {
  std::vector<Symbol> symbols;  // of .symtab and .dynsym
  std::vector<Section> sections;
};

// The symbol and section tables of a 64-bit ELF image; empty when the image
// is not one or a table lies outside it.
Image read_image(const std::vector<char>& image) {
  Image out;
  const auto fits = [&](std::uint64_t off, std::uint64_t len) {
    return off <= image.size() && len <= image.size() - off;
  };
  if (!fits(0, sizeof(Elf64_Ehdr)) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0 ||
      image[EI_CLASS] != ELFCLASS64)
    return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, image.data(), sizeof eh);
  if (eh.e_shentsize != sizeof(Elf64_Shdr) || !fits(eh.e_shoff, std::uint64_t{eh.e_shnum} * sizeof(Elf64_Shdr)))
    return out;
  std::vector<Elf64_Shdr> sections(eh.e_shnum);
  std::memcpy(sections.data(), image.data() + eh.e_shoff, sections.size() * sizeof(Elf64_Shdr));
  const auto text = [&](const Elf64_Shdr& strtab, std::uint64_t at) -> std::string_view {
    if (!fits(strtab.sh_offset, strtab.sh_size) || at >= strtab.sh_size) return {};
    const char* p = image.data() + strtab.sh_offset + at;
    return {p, strnlen(p, strtab.sh_size - at)};
  };
  const bool named = eh.e_shstrndx < sections.size();
  for (const Elf64_Shdr& sh : sections)
    out.sections.push_back({named ? text(sections[eh.e_shstrndx], sh.sh_name) : std::string_view(), sh.sh_addr,
                            sh.sh_size, sh.sh_flags, sh.sh_type});
  for (const Elf64_Shdr& sh : sections) {
    if (sh.sh_type != SHT_SYMTAB && sh.sh_type != SHT_DYNSYM) continue;
    if (sh.sh_link >= sections.size() || sh.sh_entsize != sizeof(Elf64_Sym) || !fits(sh.sh_offset, sh.sh_size))
      continue;
    for (std::uint64_t k = 0; k < sh.sh_size / sizeof(Elf64_Sym); ++k) {
      Elf64_Sym sym;
      std::memcpy(&sym, image.data() + sh.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
      if (sym.st_name == 0) continue;
      const std::string_view name = text(sections[sh.sh_link], sym.st_name);
      if (!name.empty()) out.symbols.push_back({name, sym.st_value, ELF64_ST_TYPE(sym.st_info)});
    }
  }
  return out;
}

std::vector<std::string_view> symbol_names(const Image& image) {
  std::vector<std::string_view> names;
  for (const Symbol& s : image.symbols) names.push_back(s.name);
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

// An entry of the initialiser array the toolchain adds itself: the
// registration of the exception frames, a sanitizer's module constructor
// (under its own name or as an initialiser of a reserved priority).
// The compiler names a reserved priority's initialiser without a file name
// by a local symbol, `_sub_I_00099_1`.
bool toolchain_constructor(std::string_view name) {
  return name == "frame_dummy" || name.substr(0, 16) == "asan.module_ctor" ||
         (name.substr(0, 15) == "_GLOBAL__sub_I_" && !is_unit_initialiser(name)) ||
         (name.substr(0, 7) == "_sub_I_" && !is_unit_initialiser("_GLOBAL_" + std::string(name)));
}

TEST(StaticInit, TheToolchainsOwnConstructorsAreTheOnlyOnesLetThrough) {
  for (const char* name :
       {"frame_dummy", "asan.module_ctor", "asan.module_ctor.1", "_GLOBAL__sub_I_00099_0_x.cpp", "_sub_I_00099_1"})
    EXPECT_TRUE(toolchain_constructor(name)) << name;
  for (const char* name : {"_GLOBAL__sub_I_x.cpp", "_GLOBAL__sub_I_00200_0_x.cpp", "_sub_I_00200_1", "register_family",
                            "PLANTDSP"})
    EXPECT_FALSE(toolchain_constructor(name)) << name;
}

// The loaded library's image, read once.
struct Loaded {
  std::string path;
  std::vector<char> bytes;  // the file, which the image's names point into
  Image image;
  std::uintptr_t base = 0;  // where it is loaded
};
const Loaded& loaded() {
  static const Loaded l = [] {
    Loaded r;
    r.path = library_path();
    if (!r.path.empty()) r.bytes = read_file(r.path);
    r.image = read_image(r.bytes);
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PLANTDSP), &info) != 0)
      r.base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return r;
  }();
  return l;
}

// The library is found and its tables are whole: its entry points are in them.
void expect_library(const Loaded& l) {
  ASSERT_FALSE(l.path.empty()) << "the loaded model library was not found";
  bool dispatcher = false;
  for (const Symbol& s : l.image.symbols) dispatcher = dispatcher || s.name == "PLANTDSP";
  ASSERT_TRUE(dispatcher) << l.path << ": no symbol table with PLANTDSP (a stripped library cannot be checked)";
}

TEST(StaticInit, NoTranslationUnitOfTheModelLibraryHasADynamicInitialiser) {
  const Loaded& l = loaded();
  expect_library(l);
  std::string found;
  for (std::string_view n : symbol_names(l.image))
    if (is_unit_initialiser(n)) found += "\n  " + std::string(n);
  EXPECT_TRUE(found.empty()) << l.path << " runs dynamic initialisers at load:" << found;
}

TEST(StaticInit, NoStaticIsMadeAtItsFirstUseAndNothingIsThreadLocal) {
  const Loaded& l = loaded();
  expect_library(l);
  std::string guards, tls;
  for (const Symbol& s : l.image.symbols) {
    if (s.name.substr(0, 4) == "_ZGV") guards += "\n  " + std::string(s.name);
    if (s.type == STT_TLS) tls += "\n  symbol " + std::string(s.name);
  }
  for (const Section& s : l.image.sections)
    if ((s.flags & SHF_TLS) != 0) tls += "\n  section " + std::string(s.name);
  EXPECT_TRUE(guards.empty()) << l.path << " has function-local statics made at their first use:" << guards;
  EXPECT_TRUE(tls.empty()) << l.path << " has thread-local storage:" << tls;
}

TEST(StaticInit, TheInitialiserArrayHoldsOnlyTheToolchainsOwnConstructors) {
  const Loaded& l = loaded();
  expect_library(l);
  ASSERT_NE(l.base, 0u);
  // The functions by their place in the library.
  std::map<std::uint64_t, std::string_view> functions;
  for (const Symbol& s : l.image.symbols)
    if (s.type == STT_FUNC && s.value != 0) functions.emplace(s.value, s.name);
  // The entry points are where the tables say: the load address is right.
  const auto at = functions.find(reinterpret_cast<std::uintptr_t>(&PLANTDSP) - l.base);
  ASSERT_TRUE(at != functions.end() && at->second == "PLANTDSP") << "the library's load address is not its base";
  std::size_t entries = 0;
  std::string foreign;
  for (const Section& s : l.image.sections) {
    if (s.type != SHT_INIT_ARRAY) continue;
    // The array as the loader relocated it: the addresses it calls.
    const auto* first = reinterpret_cast<const std::uintptr_t*>(l.base + s.addr);
    for (std::uint64_t k = 0; k < s.size / sizeof(std::uintptr_t); ++k, ++entries) {
      const auto f = functions.find(first[k] - l.base);
      const std::string_view name = f == functions.end() ? std::string_view() : f->second;
      if (!toolchain_constructor(name))
        foreign += "\n  " + (name.empty() ? "a function at offset " + std::to_string(first[k] - l.base) : std::string(name));
    }
  }
  EXPECT_GE(entries, 1u) << "no initialiser array read (the toolchain's own registration is always there)";
  EXPECT_TRUE(foreign.empty()) << l.path << " runs constructors at load:" << foreign;
}

}  // namespace
