// The compiled network file of one mechanism slot: read it into the slot
// (direction 1), or write the slot to it (direction 2). A file is outside
// input: it is read into scratch, checked record by record, and copied into
// the slot only when every check passed and the file closed cleanly.
#include <algorithm>

#include "host/eqs_host.h"
#include "kinetics/xks_file.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// Moves one mechanism slot between the caller's arrays and an unformatted file, with xks::walk
// doing the checking, reading and writing. The entry refuses a bad slot number, name or direction,
// then cuts the caller's capacities down to xks::Limits and gathers its arrays into an xks::Slot.
// A write is checked before the file is opened; a read goes through g_scratch and reaches the
// caller last. Failures print a box and add to *nerr, which is not cleared here. g_scratch is one
// static buffer, so reads must not overlap.
constexpr i64 kMessageNameLen = 12;
// STATUS=OLD makes a missing file an open error instead of creating an empty one.
constexpr std::string_view kReadSpec = "STATUS=OLD, ACCESS=SEQUENTIAL, FORM=UNFORMATTED,READONLY";
// STATUS=REPLACE discards an existing file of the same name at the open, so anything that can
// refuse the slot has to run earlier.
constexpr std::string_view kWriteSpec = "STATUS=REPLACE, ACCESS=SEQUENTIAL, FORM=UNFORMATTED";
constexpr std::string_view kKind = "xks";
constexpr std::string_view kFileHeading = "  FCC eXtended Kinetic System File";
constexpr i64 kRead = 1, kWrite = 2;

// Letters, digits, "_" and "-" only; not empty, at most a table entry long.
bool plain_name(std::string_view s) {
  // The name becomes a file name, so "a/b" and "a.b" both fail here. The length limit also ensures
  // that the Fixed<MECH_NAME_LEN> copy made later holds the whole name.
  if (s.empty() || static_cast<i64>(s.size()) > MECH_NAME_LEN) return false;
  for (char c : s) {
    // Written as explicit ranges, the test does not depend on the locale, and bytes above 0x7f
    // fail whether char is signed or not.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// A negative capacity counts as 0 and one above the storage is cut to it: with storage 50, -3
// gives 0, 20 stays 20 and 80 gives 50. The storage must not be negative, or the clamp has no
// valid range.
i64 bound(const eqs_int* cap, i64 storage) { return std::clamp<i64>(*cap, 0, storage); }

// The slot read into before anything reaches the caller's slot.
MechSlot g_scratch;

}  // namespace

// On a failed read, the final copy, the tag and the two ext_prod counts are not reached, so the
// caller has to look at *nerr to know whether its slot was replaced.
extern "C" void EQX_XCCXKS(
    const char* dir, const char*, const eqs_int* mech_opt_words, const eqs_int* kincap2, const eqs_int* max_species,
    const eqs_int* max_rxn_class, const eqs_int* max_sel_class, const eqs_int* max_act_group, const eqs_int* kincap9,
    const void*, const eqs_int* max_int_rxn, const eqs_int* max_ext_rxn, const eqs_int* max_rev_rxn,
    const eqs_int* max_extgrp_idx, const eqs_int* max_extgrp_ptr, const void*, const void*,
    const eqs_int* max_intrxn_rcoef, const eqs_int* max_intrxn_pcoef, const eqs_int* max_ng_ptr, const void*,
    const void*, const eqs_int* thermo_words, char* mech_names, const eqs_int* slot, char* tag,
    const eqs_int* direction, eqs_int* header, eqs_int* comp_id, const void*, const void*, eqs_int* species_record,
    eqs_int* keys, char* species_id, eqs_int* species_id_len, char* species_name, eqs_int* species_name_len, double* mw,
    eqs_int* atoms, eqs_int* thermo, eqs_int* kin_options, eqs_int* riser_options, eqs_int* kin_counts,
    eqs_int* class_record, eqs_int* sel_int, eqs_int* act_record, eqs_int* class_group_start, eqs_int* class_group_list,
    char* rxn_class_name, char* sel_class_name, char* act_group_name, double* sel_real, eqs_int* first_addin,
    eqs_int* nintrxn, eqs_int* nindep_rate, eqs_int* next_numbered, eqs_int* no_rev, eqs_int* rxn_record,
    eqs_int* reac_start, eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species, double* reac_coef,
    double* prod_coef, eqs_int* cons_start, eqs_int* cons_rxn, eqs_int* cons_pos, eqs_int* form_start,
    eqs_int* form_rxn, eqs_int* form_pos, eqs_int* netgen_start, eqs_int* netgen_species, eqs_int* next_rxn,
    eqs_int* ext_count1, eqs_int* nexp_param, eqs_int* ext_count3, eqs_int* next_group, eqs_int* ext_count5,
    eqs_int* ext_count6, eqs_int* ext_rxn_index, eqs_int* ext_rxn_ngroup, double* ext_group_data,
    eqs_int* ext_prod_start, eqs_int* ext_prod_group, double* ext_prod_coef, double* ext_group_frac, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*, const void*,
    const void*, const void*, eqs_int* ext_prod_entry_count, eqs_int* ext_prod_start_count, const void*,
    const eqs_int* err_unit, const eqs_int* log_unit, eqs_int* nerr, eqs_len dir_len, eqs_len, eqs_len names_len,
    eqs_len tag_len, eqs_len id_len, eqs_len name_len, eqs_len class_len, eqs_len sel_len, eqs_len group_len) {
  const i64 ul = *log_unit, ue = *err_unit;
  const eqs_int unit = EQS_INT("LUN1", 4);

  const i64 k = *slot;
  // Slot numbers start at 1, and k selects the entry of mech_names below, so the range has to be
  // checked before the name is looked up.
  if (k < 1 || k > MAX_MECH) {
    write_range_box(kFileHeading, {"Mechanism slot number", k, MAX_MECH}, ul, ue);
    *nerr += 1;
    return;
  }
  // Table entries are padded with blanks, which plain_name would refuse; an entirely blank entry
  // becomes empty and is refused there.
  const std::string_view name = rtrim(text_elem(mech_names, names_len, k).full());
  if (!plain_name(name)) {
    Fixed<MECH_NAME_LEN> shown(name);
    // The refused name may hold any byte, so control characters and bytes above 0x7e are shown as
    // "?": a tab (0x09) and 0xE9 both become "?". The cast makes the comparison the same for
    // signed and unsigned char.
    for (char& ch : shown.c)
      if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e) ch = '?';
    Box b = Box::error();
    b.line().add(kFileHeading).add(" name ").add(kQuote).add(shown.trimmed()).add(kQuote);
    b.text("  is not a plain name (letters, digits, _ and -).");
    b.write2(ul, ue);
    *nerr += 1;
    return;
  }
  // Past this test a direction other than kRead can only be kWrite, which the single flag reading
  // relies on below.
  if (*direction != kRead && *direction != kWrite) {
    write_range_box(kFileHeading, {"Direction flag", *direction, kWrite}, ul, ue);
    *nerr += 1;
    return;
  }
  // The file is the name in lower case with the kind "xks"; messages name it
  // in a field of 12 characters.
  Fixed<MECH_NAME_LEN> lower(name);
  lower.str().lower();
  // This text is only for the message boxes; EQS_OPEN gets the name and the kind as separate
  // arguments. Positions count from 1, so an eight-character name puts ".xks" in positions 9 to
  // 12, the end of the field. The view named file points into msg, which must outlive it.
  Fixed<kMessageNameLen> msg;
  msg.str().put(1, lower.trimmed());
  msg.str().put(static_cast<i64>(name.size()) + 1, ".xks");
  const std::string_view file = msg.full();
  const i64 lower_len = static_cast<i64>(name.size());

  // One set of limits serves the walks and both copies, so neither the caller's arrays nor the
  // scratch slot is used beyond the smaller of the two sizes.
  xks::Limits lim;
  lim.riser_opts = bound(mech_opt_words, MECH_OPT_WORDS);
  lim.kin_opts = bound(kincap2, KIN_OPT_WORDS);
  lim.species = bound(max_species, MAX_SPECIES);
  lim.rxn_class = bound(max_rxn_class, MAX_RXN_CLASS);
  lim.sel_class = bound(max_sel_class, MAX_SEL_CLASS);
  lim.act_group = bound(max_act_group, MAX_ACT_GROUP);
  lim.class_group_ptr = bound(kincap9, MAX_CLASS_GROUP_PTR);
  lim.int_rxn = bound(max_int_rxn, MAX_INT_RXN);
  lim.ext_rxn = bound(max_ext_rxn, MAX_EXT_RXN);
  lim.rev_rxn = bound(max_rev_rxn, MAX_REV_RXN);
  lim.extgrp_idx = bound(max_extgrp_idx, MAX_EXTGRP_IDX);
  lim.extgrp_ptr = bound(max_extgrp_ptr, MAX_EXTGRP_PTR);
  lim.rcoef = bound(max_intrxn_rcoef, MAX_INTRXN_RCOEF);
  lim.pcoef = bound(max_intrxn_pcoef, MAX_INTRXN_PCOEF);
  lim.ng_ptr = bound(max_ng_ptr, MAX_NG_PTR);
  lim.thermo = bound(thermo_words, MECH_THERMO_WORDS);

  // A view of the caller's arrays, filled by position: reac_start and prod_start, for example,
  // have the same type, so swapping them would compile and exchange their data. The tag and the
  // two ext_prod counts are not part of it and are handled separately below.
  const xks::Slot caller{riser_options,
                         kin_options,
                         header,
                         comp_id,
                         keys,
                         species_id,
                         id_len,
                         species_id_len,
                         species_name,
                         name_len,
                         species_name_len,
                         species_record,
                         mw,
                         atoms,
                         thermo,
                         first_addin,
                         nintrxn,
                         nindep_rate,
                         next_numbered,
                         no_rev,
                         rxn_record,
                         reac_start,
                         prod_start,
                         reac_species,
                         prod_species,
                         reac_coef,
                         prod_coef,
                         cons_start,
                         cons_rxn,
                         cons_pos,
                         form_start,
                         form_rxn,
                         form_pos,
                         netgen_start,
                         netgen_species,
                         next_rxn,
                         ext_count1,
                         nexp_param,
                         ext_count3,
                         next_group,
                         ext_count5,
                         ext_count6,
                         ext_rxn_index,
                         ext_rxn_ngroup,
                         ext_group_data,
                         ext_prod_start,
                         ext_prod_group,
                         ext_prod_coef,
                         ext_group_frac,
                         kin_counts,
                         class_record,
                         sel_int,
                         sel_real,
                         act_record,
                         class_group_start,
                         class_group_list,
                         rxn_class_name,
                         class_len,
                         sel_class_name,
                         sel_len,
                         act_group_name,
                         group_len};

  // The tag passes through a local buffer of 10 characters, so a read that fails midway leaves the
  // caller's tag alone.
  char tag_buf[10];
  fassign(tag_buf, 10, FText(tag, tag_len).full());
  xks::ExtCounts ext;
  const bool reading = *direction == kRead;
  const xks::Slot target = reading ? xks::view(g_scratch) : caller;

  // A slot that the file could not hold is never written.
  if (!reading) {
    // The unit is not open yet at this point, so a slot that fails the check leaves an existing
    // file untouched.
    if (const xks::Failure f = xks::walk(xks::Mode::Check, unit, caller, lim, tag_buf, ext)) {
      xks::write_failure_box(f, file, ul, ue);
      *nerr += 1;
      return;
    }
  } else {
    // Scratch starts as a copy of the caller's slot. Whatever the walk does not set then returns
    // unchanged in the final copy, instead of carrying values left by an earlier read.
    xks::copy(caller, target, lim);
  }

  eqs_int status = 0;
  const std::string_view spec = reading ? kReadSpec : kWriteSpec;
  // lower_len is the unpadded length, so the blanks that fill lower do not become part of the file
  // name.
  EQS_OPEN(&unit, dir, lower.c, kKind.data(), spec.data(), &status, dir_len, lower_len,
           static_cast<eqs_len>(kKind.size()), static_cast<eqs_len>(spec.size()));
  if (status != 0) {
    eqs_int ignored = 0;
    // The open failure is counted below, so the status of this close is dropped. KEEP ensures that
    // the cleanup does not delete a file, and 11 is the length of "STATUS=KEEP".
    EQS_CLOSE(&unit, "STATUS=KEEP", &ignored, 11);
    xks::write_file_box("  Opening ", file, " kinetic system file.", ul, ue);
    *nerr += 1;
    return;
  }
  // A failure is only held here; reporting it waits until the unit has been closed.
  const xks::Failure f = xks::walk(reading ? xks::Mode::Read : xks::Mode::Write, unit, target, lim, tag_buf, ext);
  // A file that could not be written whole is removed.
  const std::string_view close_spec = (!reading && f) ? "STATUS=DELETE" : "STATUS=KEEP";
  eqs_int closed = 0;
  // Runs whether or not the walk failed, so LUN1 is released either way. If the walk and the close
  // both fail, both boxes are printed and *nerr rises by 2.
  EQS_CLOSE(&unit, close_spec.data(), &closed, static_cast<eqs_len>(close_spec.size()));
  if (f) {
    xks::write_failure_box(f, file, ul, ue);
    *nerr += 1;
  }
  if (closed != 0) {
    xks::write_file_box("  Closing ", file, " kinetic system file.", ul, ue);
    *nerr += 1;
  }
  // A write is finished here; a read goes on only when the walk and the close both succeeded.
  if (f || closed != 0 || !reading) return;

  // Must come before the species count is taken, because header is the caller's array and receives
  // the file's values only through this copy.
  xks::copy(target, caller, lim);
  const i64 ns = header[static_cast<int>(Hdr::NSpecies) - 1];
  for (i64 s = 1; s <= ns; ++s) {
    // Lengths are measured again from the copied text, so they agree with it: "H2S" in a wider
    // field gives 3 and a blank field gives 0.
    species_id_len[s - 1] = text_elem(species_id, id_len, s).len_trim();
    species_name_len[s - 1] = text_elem(species_name, name_len, s).len_trim();
  }
  // A caller's tag longer than 10 characters is padded with blanks, and a shorter one cuts the
  // text.
  fassign(tag, tag_len, std::string_view(tag_buf, 10));
  *ext_prod_start_count = ext.slots;
  *ext_prod_entry_count = ext.entries;
}
