// Small networks written straight into the stand-in's slot, for the
// post-processing and counting branches the built-in network does not reach.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/riser_standin.h"

namespace kintest {

struct Entry {
  i64 species;
  double coef;
};

class SyntheticNet {
 public:
  // A fresh slot: no numbering modes, reversible numbering on.
  SyntheticNet() : s_(slot()), b_(build()) {
    reset();
    s_.RxnReacStart[0] = 1;
    s_.RxnProdStart[0] = 1;
    s_.kin_options()(KinOpt::NumberReversible) = 1;
  }

  // Appends a species; returns its number.
  i64 species(const std::string& id, i64 category, i64 carbon = 0, i64 hydrogen = 0) {
    const i64 n = ++s_.KinSpeciesHeader[0];
    s_.species_id(n).assign(id);
    s_.SpeciesIdLen[n - 1] = static_cast<i64>(id.size());
    s_.species_name(n).assign("Name_" + id);
    s_.SpeciesNameLen[n - 1] = static_cast<i64>(id.size()) + 5;
    s_.SpeciesCompId[n - 1] = 100 + n;
    s_.SpeciesMW[n - 1] = 10.0 * static_cast<double>(n);
    s_.species()(n, Spc::Category) = category;
    s_.species()(n, Spc::Counted) = (category == kCatLump || category == kCatInorganic) ? 1 : 0;
    s_.atoms()(n, Atom::C) = carbon;
    s_.atoms()(n, Atom::H) = hydrogen;
    return n;
  }
  void ranges(i64 host, i64 middle) {
    s_.header()(Hdr::NHost) = host;
    s_.header()(Hdr::NMiddle) = middle;
    s_.header()(Hdr::NPseudo) = s_.header()(Hdr::NSpecies) - host - middle;
  }

  // Appends a reaction; returns its number.
  i64 reaction(const std::vector<Entry>& reac, const std::vector<Entry>& prod, i64 form = kForm701,
               i64 rate_cat = 1, i64 reversible = 0, i64 kind = 1) {
    const i64 r = ++s_.NIntRxn;
    i64 pr = s_.RxnReacStart[r - 1];
    for (const Entry& e : reac) {
      s_.RxnReacSpecies[pr - 1] = e.species;
      s_.RxnReacCoef[pr - 1] = e.coef;
      ++pr;
    }
    s_.RxnReacStart[r] = pr;
    i64 pp = s_.RxnProdStart[r - 1];
    for (const Entry& e : prod) {
      s_.RxnProdSpecies[pp - 1] = e.species;
      s_.RxnProdCoef[pp - 1] = e.coef;
      ++pp;
    }
    s_.RxnProdStart[r] = pp;
    RxnRec rec = s_.reactions();
    rec(r, Rx::Kind) = kind;
    rec(r, Rx::Form) = form;
    rec(r, Rx::RateCat) = rate_cat;
    rec(r, Rx::Reversible) = reversible;
    return r;
  }

  // Makes reaction r the next extended reaction; a form-601 one gets its
  // groups and, per product in order, the (group, coefficient) entries.
  void extended(i64 r, i64 ngroups = 0, const std::vector<std::vector<std::pair<i64, double>>>& slots = {}) {
    const i64 k = ++s_.NExtRxn;
    s_.ExtRxnIndex[k - 1] = r;
    s_.ExtRxnNGroup[k - 1] = ngroups;
    if (s_.reactions()(r, Rx::Form) != kForm601) return;
    if (nslots_ == 0) s_.ExtProdStart[0] = 1;
    for (const auto& entries : slots) {
      i64 e = s_.ExtProdStart[nslots_];
      for (const auto& [g, c] : entries) {
        s_.ExtProdGroup[e - 1] = g;
        s_.ExtProdCoef[e - 1] = c;
        ++e;
      }
      s_.ExtProdStart[++nslots_] = e;
    }
    ngroups_ += ngroups;
  }
  i64 groups() const { return ngroups_; }

  // The lists of three form-601 group reactions: VARIABLES with two groups,
  // DATA with one group of value 0.4, CALCULATED with two groups of weights
  // 1 and 3 on species B and C (selectivity classes 1 and 2).
  void group_reactions(i64 variables, i64 data, i64 calculated, i64 sb, i64 sc) {
    extended(variables, 2, {{{1, 1.0}}, {{2, 1.0}}});
    extended(data, 1, {{{1, 0.5}}});
    extended(calculated, 2, {{{1, 2.0}}, {{1, 1.0}, {2, 4.0}}});
    s_.NExtGroup = groups();
    s_.ExtGroupFrac[2] = 0.4;  // the data group's value
    GrpRec g = s_.group_data();
    g(4, Grp::Species) = static_cast<double>(sb);
    g(4, Grp::Weight) = 1.0;
    g(5, Grp::Species) = static_cast<double>(sc);
    g(5, Grp::Weight) = 3.0;
    b_.SpeciesSelClass[sb - 1] = 1;
    b_.SpeciesSelClass[sc - 1] = 2;
    s_.FirstAddinRxn = s_.NIntRxn + 1;
  }

  MechSlot& s() { return s_; }
  MechBuild& b() { return b_; }
  RxnRec rec() { return s_.reactions(); }

 private:
  MechSlot& s_;
  MechBuild& b_;
  i64 nslots_ = 0;
  i64 ngroups_ = 0;
};

// Lines a unit holds, from the HostTest's captured units.
inline std::vector<std::string> unit_lines(i64 unit) { return eqhost::written_lines(unit); }

// The riser's two message units: emptied, and holding the same lines.
inline void clear_message_units() {
  eqhost::clear_written(kUnit1);
  eqhost::clear_written(kUnit3);
}
inline void expect_on_both_units(const std::vector<std::string>& lines) {
  EXPECT_EQ(unit_lines(kUnit1), lines);
  EXPECT_EQ(unit_lines(kUnit3), lines);
}

// An integer right-aligned in 6 columns.
inline std::string i6(i64 v) {
  std::string t = std::to_string(v);
  return std::string(t.size() < 6 ? 6 - t.size() : 0, ' ') + t;
}

// A message box as the routines write it: an empty line, the title, an empty
// line, the text lines, an empty line and the closing line, each line from
// column 6.
inline std::vector<std::string> error_box(const std::vector<std::string>& text) {
  std::vector<std::string> l = {"", "     +---------------------- ERROR ---------------------+", ""};
  for (const std::string& t : text) l.push_back(t.empty() ? "" : "     " + t);
  l.push_back("");
  l.push_back("     +--------------------------------------------------+");
  return l;
}

}  // namespace kintest
