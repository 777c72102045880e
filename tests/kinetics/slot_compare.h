// Two slots compared over every range their network uses.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "kinetics/maxkin.h"

namespace kintest {

using fcc::i64;
using namespace fcc::kin;

// Equality is exact, without a tolerance, also for doubles, where a NaN fails even against itself.
// An n of zero or less passes without reading either array. A failure names the range through the
// text in what but not the differing element, and the test carries on.
template <class T>
inline void expect_same(const T* a, const T* b, i64 n, const char* what) {
  EXPECT_TRUE(n <= 0 || std::equal(a, a + n, b)) << what;
}

// Every range of the slot that the network uses.
inline void expect_same_network(const MechSlot& a, const MechSlot& b, i64 slots, i64 entries) {
  // All lengths come from a, the expected slot. If b holds other counts, the comparisons of the
  // header, the count words and the scalar counts report it, but the ranges are still walked with
  // the lengths of a.
  const i64 ns = a.KinSpeciesHeader[0], nh = a.KinSpeciesHeader[1], nr = a.NIntRxn, nx = a.NExtRxn;
  const i64 ng = a.NExtGroup, n = a.KinCounts[1], k = a.KinCounts[2], na = a.KinCounts[7];
  expect_same(a.MechRiserOptions, b.MechRiserOptions, MECH_OPT_WORDS, "MechRiserOptions");
  expect_same(a.KinOptions, b.KinOptions, KIN_OPT_WORDS, "KinOptions");
  expect_same(a.KinSpeciesHeader, b.KinSpeciesHeader, SPC_HEADER_WORDS, "KinSpeciesHeader");
  expect_same(a.KinKeySpecies, b.KinKeySpecies, KEY_SPECIES_WORDS, "KinKeySpecies");
  expect_same(a.SpeciesCompId, b.SpeciesCompId, ns, "SpeciesCompId");
  // Two-dimensional arrays are compared as one run of rows times row width. For texts this takes
  // in the full fixed width, so differing padding counts as a difference.
  expect_same(&a.SpeciesId[0][0], &b.SpeciesId[0][0], ns * SPECIES_TEXT_LEN, "SpeciesId");
  expect_same(a.SpeciesIdLen, b.SpeciesIdLen, ns, "SpeciesIdLen");
  expect_same(&a.SpeciesName[0][0], &b.SpeciesName[0][0], ns * SPECIES_TEXT_LEN, "SpeciesName");
  expect_same(a.SpeciesNameLen, b.SpeciesNameLen, ns, "SpeciesNameLen");
  expect_same(&a.SpeciesRecord[0][0], &b.SpeciesRecord[0][0], ns * SPC_RECORD_WORDS, "SpeciesRecord");
  expect_same(a.SpeciesMW, b.SpeciesMW, ns, "SpeciesMW");
  // Atom rows are compared for the first nh species only, not for all ns.
  expect_same(&a.SpeciesAtoms[0][0], &b.SpeciesAtoms[0][0], nh * ATOM_WORDS, "SpeciesAtoms");
  expect_same(a.MechThermoOptions, b.MechThermoOptions, MECH_THERMO_WORDS, "MechThermoOptions");
  // The single counts are gathered into arrays to share the one comparison; sa and sb must list
  // the same members in the same order, and the 12 below must follow their length.
  const i64 sa[] = {a.FirstAddinRxn, a.NIntRxn,   a.NIndepRate, a.NExtNumbered, a.NO_REV_INT_RXN, a.NExtRxn,
                    a.ExtCount1,     a.NExpParam, a.ExtCount3,  a.NExtGroup,    a.ExtCount5,      a.ExtCount6};
  const i64 sb[] = {b.FirstAddinRxn, b.NIntRxn,   b.NIndepRate, b.NExtNumbered, b.NO_REV_INT_RXN, b.NExtRxn,
                    b.ExtCount1,     b.NExpParam, b.ExtCount3,  b.NExtGroup,    b.ExtCount5,      b.ExtCount6};
  expect_same(sa, sb, 12, "counts of the slot");
  expect_same(&a.ReactionRecord[0][0], &b.ReactionRecord[0][0], nr * RXN_RECORD_WORDS, "ReactionRecord");
  // Start arrays have one entry more than there are reactions, and the last one gives the length
  // of the lists they index. With two reactions and starts 0, 2, 3, three entries of
  // RxnReacSpecies and RxnReacCoef are compared.
  expect_same(a.RxnReacStart, b.RxnReacStart, nr + 1, "RxnReacStart");
  expect_same(a.RxnProdStart, b.RxnProdStart, nr + 1, "RxnProdStart");
  expect_same(a.RxnReacSpecies, b.RxnReacSpecies, a.RxnReacStart[nr], "RxnReacSpecies");
  expect_same(a.RxnProdSpecies, b.RxnProdSpecies, a.RxnProdStart[nr], "RxnProdSpecies");
  expect_same(a.RxnReacCoef, b.RxnReacCoef, a.RxnReacStart[nr], "RxnReacCoef");
  expect_same(a.RxnProdCoef, b.RxnProdCoef, a.RxnProdStart[nr], "RxnProdCoef");
  // The same scheme by species: ns + 1 starts, with the entry at ns as the length of the lists.
  expect_same(a.SpcConsStart, b.SpcConsStart, ns + 1, "SpcConsStart");
  expect_same(a.SpcConsRxn, b.SpcConsRxn, a.SpcConsStart[ns], "SpcConsRxn");
  expect_same(a.SpcConsPos, b.SpcConsPos, a.SpcConsStart[ns], "SpcConsPos");
  expect_same(a.SpcFormStart, b.SpcFormStart, ns + 1, "SpcFormStart");
  expect_same(a.SpcFormRxn, b.SpcFormRxn, a.SpcFormStart[ns], "SpcFormRxn");
  expect_same(a.SpcFormPos, b.SpcFormPos, a.SpcFormStart[ns], "SpcFormPos");
  expect_same(a.NetGenStart, b.NetGenStart, ns + 1, "NetGenStart");
  expect_same(a.NetGenSpecies, b.NetGenSpecies, a.NetGenStart[ns], "NetGenSpecies");
  expect_same(a.ExtRxnIndex, b.ExtRxnIndex, nx, "ExtRxnIndex");
  expect_same(a.ExtRxnNGroup, b.ExtRxnNGroup, nx, "ExtRxnNGroup");
  // The caller supplies slots and entries, since they are not taken from the slot's counts. With 0
  // and 0, as setup_test.cpp passes, the external product arrays are left out; without this guard,
  // slots + 1 would still compare one start.
  if (slots > 0) expect_same(a.ExtProdStart, b.ExtProdStart, slots + 1, "ExtProdStart");
  expect_same(a.ExtProdGroup, b.ExtProdGroup, entries, "ExtProdGroup");
  expect_same(a.ExtProdCoef, b.ExtProdCoef, entries, "ExtProdCoef");
  expect_same(&a.ExtGroupData[0][0], &b.ExtGroupData[0][0], ng * GROUP_RECORD_WORDS, "ExtGroupData");
  expect_same(a.ExtGroupFrac, b.ExtGroupFrac, ng, "ExtGroupFrac");
  // This also confirms for b the counts n, k and na that set the lengths of the class and group
  // ranges below.
  expect_same(a.KinCounts, b.KinCounts, KIN_COUNT_WORDS, "KinCounts");
  expect_same(&a.ReactionClassRecord[0][0], &b.ReactionClassRecord[0][0], n * CLASS_RECORD_WORDS, "classes");
  expect_same(&a.SelClassInt[0][0], &b.SelClassInt[0][0], k * SEL_INT_WORDS, "SelClassInt");
  expect_same(&a.SelClassReal[0][0], &b.SelClassReal[0][0], k * SEL_REAL_WORDS, "SelClassReal");
  expect_same(&a.ActivityClassRecord[0][0], &b.ActivityClassRecord[0][0], na * ACT_RECORD_WORDS, "groups");
  expect_same(a.ClassGroupStart, b.ClassGroupStart, n + 1, "ClassGroupStart");
  // The last start, at n, is the number of list entries in use over all classes.
  expect_same(a.ClassGroupList, b.ClassGroupList, a.ClassGroupStart[n], "ClassGroupList");
  expect_same(&a.RxnClassName[0][0], &b.RxnClassName[0][0], n * CLASS_TEXT_LEN, "RxnClassName");
  expect_same(&a.SelClassName[0][0], &b.SelClassName[0][0], k * CLASS_TEXT_LEN, "SelClassName");
  expect_same(&a.ActGroupName[0][0], &b.ActGroupName[0][0], na * CLASS_TEXT_LEN, "ActGroupName");
}

}  // namespace kintest
