// The built-in reaction table: for each row, one first-order, irreversible
// reaction of form 701 from every matching reactant species to every
// matching product species, with the mass-preserving product coefficient,
// appended through EQX_LDGENRXN.
#include "kinetics/kin_internal.h"

using namespace fcc;
using namespace fcc::kin;

namespace {

struct TableInput {
  const i64* header;
  SpcRec species;
  const double* mw;
  const i64* keys;
  ClsRec classes;
  const i64* class_slot;
};

bool row_active(const RxnRowDef& row, bool additive) { return !row.additive || additive; }

void refusal_box(FText name, std::string_view what, std::string_view label1, i64 v1, std::string_view label2,
                 i64 v2, i64 u1, i64 u2) {
  Box b = Box::error();
  reading_line(b, name);
  b.empty().text(what);
  b.line().add(label1).I(v1, 6);
  b.line().add(label2).I(v2, 6);
  b.write2(u1, u2);
}

// Before anything is generated: every active row names key species and a
// class slot that the generator has filled.
bool refuse_undefined(const TableInput& in, bool additive, FText name, i64 u1, i64 u2) {
  const i64 nsp = in.header[static_cast<int>(Hdr::NSpecies) - 1];
  for (const RxnRowDef& row : kRxnRows) {
    if (!row_active(row, additive)) continue;
    for (const RowSpecies& rs : {row.reac, row.prod}) {
      if (!rs.key) continue;
      const i64 s = in.keys[rs.v - 1];
      if (s < 1 || s > nsp) {
        refusal_box(name, "  Key species of the reaction table not defined.", "  KinKeySpecies word is - ", rs.v,
                    "  Species number is - ", s, u1, u2);
        return true;
      }
    }
    const i64 c = in.class_slot[row.slot - 1];
    if (c < 1 || c > MAX_RXN_CLASS) {
      refusal_box(name, "  Reaction class of the reaction table not defined.", "  Class slot is - ", row.slot,
                  "  Class record number is - ", c, u1, u2);
      return true;
    }
  }
  return false;
}

bool is_lump_of_type(const TableInput& in, i64 s, i64 type) {
  return in.species(s, Spc::Category) == kCatLump && in.species(s, Spc::LumpType) == type;
}

}  // namespace

extern "C" void EQX_XCCRXN(
    const char* model, const eqs_int* /*kincap10*/, const eqs_int* max_int_rxn, const void*, const void*,
    const void*, const void*, const void*, const void*, const void*, const eqs_int* max_intrxn_rcoef,
    const eqs_int* max_intrxn_pcoef, const void*, const void*, const eqs_int* cat_opt, const void*,
    const eqs_int* header, const void*, const eqs_int* species_record, const double* mw, const char*, const void*,
    const char*, const void*, const eqs_int* keys, const void*, const eqs_int* class_record,
    const eqs_int* rxn_class_slot, const void*, const void*, eqs_int* first_addin, eqs_int* nintrxn, void* /*t33*/,
    eqs_int* rxn_record, eqs_int* reac_start, eqs_int* prod_start, eqs_int* reac_species, eqs_int* prod_species,
    double* reac_coef, double* prod_coef,
    void*
    /*t41*/,
    void* /*t42*/, void* /*t43*/, void* /*t44*/, void* /*t45*/, void* /*t46*/, void* /*t47*/,
    void*
    /*t48*/,
    void* /*t49*/, void* /*t50*/, void* /*t51*/, void* /*t52*/, void* /*t53*/, void* /*t54*/, void* /*t55*/,
    void* /*t56*/, void* /*t57*/, void* /*t58*/, void* /*t59*/, void* /*t60*/, void* /*t61*/, void* /*t62*/,
    void* /*t63*/, void* /*t64*/, void* /*t65*/, void* /*t66*/, void* /*t67*/, void* /*t68*/, void* /*t69*/,
    void* /*t70*/, void* /*t71*/, void* /*t72*/, void* /*t73*/, void* /*t74*/,
    void*
    /*t75*/,
    void* /*t76*/, void* /*t77*/, eqs_int* reac_next, eqs_int* prod_next, void* /*t80*/,
    void*
    /*t81*/,
    void* /*t82*/, void* /*t83*/, void* /*t84*/, void* /*t85*/, void* /*t86*/, void* /*t87*/, void* /*t88*/,
    void* /*t89*/, eqs_int* gen_reac_species, eqs_int* gen_prod_species, void* /*t92*/, double* gen_reac_coef,
    double* gen_prod_coef, void* /*t95*/, void* /*t96*/, void* /*t97*/, void* /*t98*/,
    void*
    /*t99*/,
    void* /*t100*/, void* /*t101*/, const void*, const eqs_int* unit1, const eqs_int* unit2, eqs_int* nerr,
    eqs_len model_len, eqs_len, eqs_len) {
  const FText name(model, model_len);
  const TableInput in{header, SpcRec(const_cast<i64*>(species_record)), mw,
                      keys,   ClsRec(const_cast<i64*>(class_record)),   rxn_class_slot};
  const bool additive = cat_opt[static_cast<int>(CatOpt::System) - 1] == kCatalystZsm5;
  if (refuse_undefined(in, additive, name, *unit1, *unit2)) {
    *nerr += 1;
    return;
  }
  const i64 nl = header[static_cast<int>(Hdr::NLumps) - 1];

  // Generates one reaction a -> b of a row; false once an error is counted.
  auto generate = [&](const RxnRowDef& row, i64 a, i64 b) {
    const double divisor = row.coke_divisor ? kCokeMW : mw[b - 1];
    gen_reac_species[0] = a;
    gen_reac_coef[0] = 1.0;
    gen_prod_species[0] = b;
    gen_prod_coef[0] = mw[a - 1] / divisor;
    *first_addin += 1;
    *nintrxn += 1;
    const i64 r = *nintrxn;
    const i64 cls = rxn_class_slot[row.slot - 1];
    const i64 rate_form = in.classes(cls, Cls::RateForm);
    const eqs_int numbering = 1, kind = 1, form = kForm701, zero = 0, one = 1, rate_cat = 2;
    const eqs_log irreversible = 0;
    // A refused reaction writes nothing; its record is not addressed.
    eqs_int* record = r <= *max_int_rxn ? RxnRec(rxn_record).item(r) : rxn_record;
    EQX_LDGENRXN(&numbering, &kind, &form, &row.code, &zero, &rate_form, &irreversible, &zero, &zero, &one,
                 &rate_cat, &cls, &zero, &one, &one, record, &one, gen_reac_species, &one, gen_prod_species,
                 gen_reac_coef, gen_prod_coef, &r, max_int_rxn, reac_start, prod_start, reac_next, prod_next,
                 reac_species, prod_species, reac_coef, prod_coef, max_intrxn_rcoef, max_intrxn_pcoef, model, nerr,
                 unit1, unit2, model_len);
    return *nerr <= 0;
  };

  int row0 = 0;
  while (row0 < kNumRxnRows) {
    // The rows of one block share their reactant.
    int row1 = row0;
    while (row1 < kNumRxnRows && kRxnRows[row1].block == kRxnRows[row0].block) ++row1;
    const RowSpecies reac = kRxnRows[row0].reac;
    auto run_rows = [&](i64 a) {
      for (int k = row0; k < row1; ++k) {
        const RxnRowDef& row = kRxnRows[k];
        if (!row_active(row, additive)) continue;
        if (row.prod.key) {
          if (!generate(row, a, keys[row.prod.v - 1])) return false;
        } else {
          for (i64 b = 1; b <= nl; ++b)
            if (is_lump_of_type(in, b, row.prod.v) && !generate(row, a, b)) return false;
        }
      }
      return true;
    };
    if (reac.key) {
      if (!run_rows(keys[reac.v - 1])) return;
    } else {
      for (i64 a = 1; a <= nl; ++a)
        if (is_lump_of_type(in, a, reac.v) && !run_rows(a)) return;
    }
    row0 = row1;
  }
}
