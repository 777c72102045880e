// The product groups of one form-601 group reaction: one line per group
// with the products it yields, and for calculated groups at a high detail
// level the group record.
#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

// Prints the groups of a form-601 reaction as sums of product names, writing line by line to the
// caller's unit. The selector steers the run: 0 writes a heading and then every group, a positive
// value picks that one group, and a negative value gives every group without the heading. For each
// group the products of the reaction are walked and those coefficient entries that carry the
// group's number are collected into a fixed buffer. Calculated groups may then add the lines laid
// out in kDetail, which put_field formats.
constexpr i64 kTermsWidth = 80;

// The selectivity class description of a group, at least one character.
std::string_view class_description(const char* names, i64 width, double word) {
  // The class number arrives as a real. Names lie in fixed-width elements, so class 3 with width
  // 24 starts at byte 48; a number outside 1 to MAX_SEL_CLASS gives one blank. The result points
  // into the caller's names.
  const i64 k = real_to_int(word);
  if (k < 1 || k > MAX_SEL_CLASS) return " ";
  const char* p = names + (k - 1) * width;
  i64 n = EQS_STRLEN(p, width);
  if (n < 1) n = 1;
  return {p, static_cast<std::size_t>(n)};
}

// The group record's lines after the first: a label at column 14 (49) and
// its value after "= " at column 34 (70), reals in 1PE10.3, integers in I10.
struct Field {
  std::string_view label;
  Grp word;
  bool integer;
};
struct DetailLine {
  Field left, right;
};
// Row order is print order. An empty right label suppresses the right half of the line, so the
// second Grp::BranchCode is filler that is not read.
constexpr DetailLine kDetail[] = {
    {{". No. Rxn Prod Grps", Grp::NProdGroups, true}, {". No. Species in Grp", Grp::NSpecies, true}},
    {{". Cnum Reactant", Grp::CnumReactant, false}, {". Cnum ProdRef", Grp::CnumProdRef, false}},
    {{". Cnum RefRatio", Grp::RefRatio, false}, {". Grp Contrib", Grp::Contrib, false}},
    {{". Dealk Chain", Grp::DealkChain, false}, {". Prod Cls Code", Grp::ProdClassCode, false}},
    {{". Branch Code", Grp::BranchCode, false}, {"", Grp::BranchCode, false}},
    {{". No. Select Parms", Grp::SelNParams, true}, {". Rel PrmIdx Offset", Grp::SelFirstParam, true}},
};

void put_field(Line& l, int col, int value_col, const Field& f, double v) {
  l.at(col, f.label).at(value_col, "= ");
  // Group record words are doubles, so a field that holds a count or an index is converted back
  // before printing.
  if (f.integer) {
    l.I(real_to_int(v), 10);
  } else {
    l.PE(v, 10, 3);
  }
}

}  // namespace

extern "C" void EQX_WRTXGRP(const eqs_int* rxn, const eqs_int* ext_no, const eqs_int* selector,
                            const eqs_int* /*reac_start*/, const eqs_int* prod_start,
                            const eqs_int* /*reac_species*/, const eqs_int* prod_species,
                            const eqs_int* first_slot, const eqs_int* ext_prod_start,
                            const eqs_int* ext_prod_group, const double* group_data, const double* ext_prod_coef,
                            const eqs_int* ext_rxn_ngroup, const eqs_int* record, const char* species_id,
                            const eqs_int* species_id_len, const eqs_log* force, const double* group_frac,
                            const char* sel_class_name, const eqs_int* detail, const eqs_int* unit, eqs_len id_len,
                            eqs_len sel_len) {
  const i64 u = *unit;
  const i64 sel = *selector;
  if (sel == 0) {
    write_line(u, std::string_view{});
    write_line(u, Line().at(7, "Product Group Summary"));
    write_line(u, std::string_view{});
  }
  // With selector 0 the heading is already out at this point, so a number out of range or a
  // reaction without groups leaves the heading standing alone.
  if (*ext_no < 1 || *ext_no > MAX_EXT_RXN) return;
  const i64 ngroup = ext_rxn_ngroup[*ext_no - 1];
  if (ngroup < 1) return;

  const Words<Rx, const i64> rec(record);
  const i64 kind = rec(Rx::GroupKind);
  const bool multiplier = is_true(force) || kind == kGroupData || kind == kGroupCalculated;
  const i64 r = *rxn;
  const i64 nprod = product_count(prod_start, r);
  const Rec<Grp, GROUP_RECORD_WORDS, const double> grp(group_data);

  for (i64 i = 1; i <= ngroup; ++i) {
    if (sel > 0 && i != sel) continue;
    // The group's terms, each followed by " + ", in an 80-column buffer.
    Fixed<kTermsWidth> terms;
    // One-based column of the next piece. It advances by the full length of each piece, so it can
    // run past 80 and is clamped below.
    i64 p = 1;
    auto put = [&](std::string_view s) {
      terms.str().put(p, s);
      p += static_cast<i64>(s.size());
    };
    for (i64 k = 1; k <= nprod; ++k) {
      const i64 slot = *first_slot + k - 1;
      // Both prod_start and k count from one, hence the 2: a start of 11 and k = 1 read element
      // 10.
      const i64 species = prod_species[prod_start[r - 1] + k - 2];
      for (i64 e = ext_prod_start[slot - 1]; e < ext_prod_start[slot]; ++e) {
        if (ext_prod_group[e - 1] != i) continue;
        const double c = ext_prod_coef[e - 1];
        // A coefficient of exactly 1 is left out. Others take two decimals, such as 2.50* in four
        // columns or 12.50* in five.
        if (c != 1.0) {
          char num[16];
          const int n = fmt_F(num, c < 10.0 ? 4 : 5, 2, c);
          put({num, static_cast<std::size_t>(n)});
          put("*");
        }
        put(listing_name(species_id, id_len, species_id_len, species));
        put(" + ");
      }
    }
    // One product named A moves p from 1 to 5, so one column is used. A group without products
    // gives -3 and an empty body.
    i64 used = p - 4;  // the last " + " is dropped
    if (used > kTermsWidth) used = kTermsWidth;
    const std::string_view body = used > 0 ? terms.full().substr(0, static_cast<std::size_t>(used)) : "";

    Line l;
    l.at(8, "").I(i, 3);
    // group_frac and the group record are indexed by the group's number within the reaction, so
    // both must start at this reaction's first group.
    if (multiplier) {
      l.add(" .. ").F(group_frac[i - 1], 6, 4).add("*( ");
    } else {
      l.add(" .. ( ");
    }
    l.add(body).add(")");
    write_line(u, l);

    if (kind == kGroupCalculated && *detail > 2) {
      write_line(u, Line()
                        .at(14, ". Grp Calc Class")
                        .at(34, "= ")
                        .add(class_description(sel_class_name, sel_len, grp(i, Grp::SelClass)))
                        .at(49, ". Unnorm Coef")
                        .at(70, "= ")
                        .PE(grp(i, Grp::Weight), 10, 3));
      for (const DetailLine& d : kDetail) {
        Line l;
        put_field(l, 14, 34, d.left, grp(i, d.left.word));
        if (!d.right.label.empty()) put_field(l, 49, 70, d.right, grp(i, d.right.word));
        write_line(u, l);
      }
      write_line(u, std::string_view{});
    }
  }
}
