// The riser's descriptor builder's side of the descriptor routines: lists
// of names, labels, B/N flags and stream numbers, one call per section.
#pragma once

#include <string>
#include <vector>

#include "kinetics/maxkin.h"

namespace kintest {

using fcc::i64;
using namespace fcc::kin;

// Calls a descriptor routine on a mechanism slot with Fortran-style character buffers and unpacks
// what was written into C++ strings. The buffers are prefilled with recognisable characters, so a
// test can tell an untouched label, flag or stream from a written one. Element 0 of each list is
// position first + 1, which keeps section-relative offsets usable whatever the starting count.
struct Section {
  std::vector<std::string> names, labels, flags, streams;  // from the first position written
  i64 count = 0;                                           // the count after the call
};

// One call on slot S: KIND and SECTION from position FIRST on, riser option
// word 25 as given; the earlier form when asked.
inline Section describe(MechSlot& s, i64 kind, i64 section, i64 first = 0, i64 net_gen = -1, bool earlier = false) {
  constexpr i64 kCap = 2000, kLabelW = 30;
  // One zero word serves many positions of both argument lists; being static, it would carry
  // anything stored in it over to later calls.
  static i64 unused = 0;
  // Variable names have 65 characters and equation names 40; the same width is passed as the
  // element length and used to unpack.
  const i64 width = kind == 1 ? 65 : 40;
  std::vector<char> names(static_cast<std::size_t>(kCap * width), ' ');
  // Names start blank so they can be trimmed, while labels start as 'x' to show whether the
  // routine wrote them.
  std::vector<char> labels(static_cast<std::size_t>(kCap * kLabelW), 'x');
  std::vector<char> bn(kCap, '.'), st(kCap, '.');
  i64 riser_options[MECH_OPT_WORDS] = {};
  // Option words are numbered from 1, so word 25 is index 24.
  riser_options[24] = net_gen;
  // The count goes in as the last position already taken and comes back as the last one written.
  i64 count = first, err = 0;
  if (earlier) {
    // This form takes no labels, so their buffer keeps its 'x' fill.
    EQX_XCCXDESC(&kind, &section, &count, names.data(), &unused, bn.data(), st.data(), riser_options, s.KinOptions,
                 s.KinSpeciesHeader, &unused, &unused, &unused, &unused, &unused, &s.SpeciesId[0][0], s.SpeciesIdLen,
                 &s.SpeciesName[0][0], &unused, &unused, &s.SpeciesAtoms[0][0], &unused, s.KinCounts,
                 &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0], &unused, &unused,
                 &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0], &unused, &unused, &s.NIntRxn,
                 &unused, &unused, &unused, &s.ReactionRecord[0][0], s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies,
                 s.RxnProdSpecies, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &s.NExtRxn, &unused, &unused, &unused, &unused, &unused, &unused, s.ExtRxnIndex,
                 s.ExtRxnNGroup, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &err, width, 1, 1,
                 SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  } else {
    // The values after err are the lengths of the character arguments, in argument order; the
    // label width makes this list one longer than in the other form.
    EQX_FCCXDESC(&kind, &section, &count, names.data(), labels.data(), bn.data(), st.data(), &unused, &unused,
                 riser_options, s.KinOptions, s.KinSpeciesHeader, &unused, &unused, &unused, &unused, &unused,
                 &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0], &unused, &unused, &s.SpeciesAtoms[0][0],
                 &unused, s.KinCounts, &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0],
                 &unused, &unused, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0], &unused,
                 &unused, &s.NIntRxn, &unused, &unused, &unused, &s.ReactionRecord[0][0], s.RxnReacStart,
                 s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &s.NExtRxn, &unused, &unused, &unused, &unused, &unused,
                 &unused, s.ExtRxnIndex, s.ExtRxnNGroup, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
                 &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &err, width,
                 kLabelW, 1, 1, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN);
  }
  Section out;
  out.count = count;
  // Unpacking stops at the buffer capacity, while count keeps the value the routine returned.
  for (i64 p = first + 1; p <= count && p <= kCap; ++p) {
    std::string n(names.data() + (p - 1) * width, static_cast<std::size_t>(width));
    // For an all-blank name the search gives npos, which plus 1 is 0, so the string becomes empty.
    n.erase(n.find_last_not_of(' ') + 1);
    out.names.push_back(n);
    out.labels.emplace_back(labels.data() + (p - 1) * kLabelW, static_cast<std::size_t>(kLabelW));
    out.flags.emplace_back(1, bn[static_cast<std::size_t>(p - 1)]);
    out.streams.emplace_back(1, st[static_cast<std::size_t>(p - 1)]);
  }
  return out;
}

}  // namespace kintest
