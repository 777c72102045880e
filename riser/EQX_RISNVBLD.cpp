// Names of the non-volatile feed block for the model description: its
// lumped variables with their labels, marks and stream number (mode 1),
// and its "Initial Only" equations (mode 2, class 21). A per-component name
// is its prefix followed by the first characters of the component's name.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "riser/riser.h"

namespace {

using fcc::i64;

constexpr i64 kUnitText = 16;

// Appends entries to parallel text arrays through one shared index: name() advances *index, then
// fills that field in names and, where the pointers are set, in labels and marks. Mode 2 passes
// null for labels, marks and streams, so an equation receives just its name.
struct Writer {
  eqs_int* index;
  char* names;
  char* labels;
  char* marks;
  char* streams;
  i64 name_len, label_len, mark_len;
  const char* species;
  const eqs_int* species_len;
  i64 species_field;
  std::string_view mass;  // the label of a mass

  // Field K (1-based) of a text array of LEN characters, blank-filled with TEXT.
  static void put(char* array, i64 len, i64 k, std::string_view a, std::string_view b = {}) {
    char* p = array + (k - 1) * len;
    std::memset(p, ' ', static_cast<std::size_t>(len));
    // The first text has priority and the second gets what is left of the field. In a field of 10,
    // "Nv_Fact_" takes 8 characters and leaves 2 for the component's name.
    const i64 na = std::min<i64>(static_cast<i64>(a.size()), len);
    if (na > 0) std::memcpy(p, a.data(), static_cast<std::size_t>(na));
    const i64 nb = std::min<i64>(static_cast<i64>(b.size()), len - na);
    if (nb > 0) std::memcpy(p + na, b.data(), static_cast<std::size_t>(nb));
  }
  // Component j's name, cut to its given length (none below 1).
  std::string_view component(i64 j) const {
    const i64 n = std::clamp<i64>(species_len[j - 1], 0, species_field);
    return {species + (j - 1) * species_field, static_cast<std::size_t>(n)};
  }
  void name(std::string_view stem, std::string_view label = {}, bool marked = false, i64 j = 0) {
    // *index holds the last filled position on entry, so it is raised before use and ends on the
    // last name written.
    const i64 k = ++*index;
    put(names, name_len, k, stem, j > 0 ? component(j) : std::string_view{});
    if (labels != nullptr) put(labels, label_len, k, label);
    if (marked && marks != nullptr) marks[(k - 1) * mark_len] = 'N';
  }
  void per_component(i64 h8, std::string_view stem, std::string_view label = {}, bool marked = false) {
    for (i64 j = 1; j <= h8; ++j) name(stem, label, marked, j);
  }
};

}  // namespace

// Mode 1 lists variables and mode 2 with class 21 lists equations; other combinations return with
// *index unchanged. The arrays are written without a bound, so the caller must make sure of the
// room first, as nonvolatile_section does with the count from EQX_RISNVNMZ.
extern "C" void EQX_RISNVBLD(const eqs_int* mode, const eqs_int* cls, eqs_int* index, char* names, char* labels,
                             const eqs_int* mfunit, char* marks, char* streams, const eqs_int* iopt,
                             const eqs_int* header, const char* species_names, const eqs_int* species_len,
                             eqs_int* ierr, eqs_len names_len, eqs_len labels_len, eqs_len marks_len,
                             eqs_len species_names_len) {
  const fcc::risr::NvLayout n = fcc::risr::nv_layout(iopt, header);
  const i64 h8 = n.h8;
  if (*mode == 1) {
    if (!n.on) return;
    char mass[kUnitText];
    EQS_EUCUNIT(mfunit, mass, ierr, kUnitText);
    Writer w{index, names,       labels,      marks,           streams, names_len, labels_len, marks_len,
             species_names, species_len, species_names_len, fcc::FText(mass, kUnitText).trimmed()};
    w.name("Tot_Nvol_Mass", w.mass);
    w.name("Tot_Nvol_Fact");
    w.name("Nvol_Coke_Fact", {}, true);
    w.name("Pct_Nvol_CCR", "pct", true);
    w.name("CCR_Analysis", {}, true);
    // name() has just advanced the index, so *index - 1 is the 0-based place of CCR_Analysis, the
    // one entry given a stream number here.
    if (streams != nullptr) streams[*index - 1] = 20;
    w.name("CCR_Factor", {}, true);
    w.name("NvCoke_Parm", {}, true);
    w.per_component(h8, "Nv_Fact_", {}, true);
    w.per_component(h8, "CCR_Parm_", {}, true);
    w.name("Nvol_to_Coke");
    w.name("Nvol_to_Vap");
    w.name("CCR_Coke_Mass", w.mass);
    w.name("Tot_Nvol_Coke", w.mass);
    w.name("Frac_Feed_Coke", "wf");
    w.name("Frac_Nvol_Coke", "wf");
    w.name("Frac_CCR_Coke", "wf");
    w.per_component(h8, "Fd_Wf_", "wf");
    w.name("Nvol_Adj_Fact");
    w.per_component(h8, "Mx_NV_");
    w.name("CCR_Adj_Fact");
    w.per_component(h8, "Mx_CCR_");
    w.per_component(h8, "Wf_Init_", "wf");
    // Without this part the list has 16 single names and 6 per component, with it 9 per component:
    // for h8 = 10 that is 76 or 106 variables.
    if (n.comp) {
      w.per_component(h8, "Pct_NV_", "pct");
      w.per_component(h8, "Pct_CCR_", "pct");
      w.per_component(h8, "Pct_NVC_", "pct");
    }
    return;
  }
  if (*mode != 2 || *cls != 21) return;
  Writer w{index, names, nullptr, nullptr, nullptr, names_len, 0, 0, species_names, species_len, species_names_len, {}};
  // These 2 + h8 names are written even with the calculation off, because EQX_RISNVRES still has
  // those rows. From here to the end the names follow the order of its residuals; a change of
  // order in one must be made in the other.
  w.name("Init_Vap_Mass");
  w.name("Init_Vap_Moles");
  w.per_component(h8, "Init_Vap_Mol_");
  if (!n.on) return;
  for (const char* stem : {"Nvol_Coke_Mass", "Tot_Nvol_Mass", "Pct_Nvol_CCR", "Nvol_to_Coke", "Nvol_to_Vap",
                           "Tot_Nvol_Coke", "CCR_Coke_Mass", "Frac_Nvol_Coke", "Frac_CCR_Coke", "Frac_Feed_Coke"})
    w.name(stem);
  w.per_component(h8, "Fd_Wf_");
  w.per_component(h8, "Mx_NV_");
  w.name("Nvol_Adj_Fact");
  w.per_component(h8, "Mx_CCR_");
  w.name("CCR_Adj_Fact");
  w.per_component(h8, "Wf_Init_");
  if (n.comp) {
    w.per_component(h8, "Pct_NV_");
    w.per_component(h8, "Pct_CCR_");
    w.per_component(h8, "Pct_NVC_");
  }
}
