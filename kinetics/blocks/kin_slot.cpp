// The typed view of the kinetic blocks' slot set.
#include "kinetics/blocks/kinblocks.h"

namespace fcc::kin {

// Stores the pointers without copying the arrays, so the slot must outlive the view. In mw(mw) the
// inner name is the parameter. The tail members keep their null or zero defaults.
KinSlot::KinSlot(FCC_KIN_SLOT_HEAD_PARAMS)
    : iopt(riser_options),
      kopt(kin_options),
      hdr(header),
      atom(atoms),
      spc(species_record),
      key(keys),
      mw(mw),
      cnt(kin_counts),
      cls(class_record),
      sel(sel_int),
      act(act_record),
      cg_start(class_group_start),
      cg_list(class_group_list) {}

// The head constructor runs first, then the tail is filled in. The four counts are copied by
// value, so a later change in the slot needs a new view.
KinSlot::KinSlot(FCC_KIN_SLOT_PARAMS) : KinSlot(FCC_KIN_SLOT_HEAD_NAMES) {
  this->nrxn = *nrxn;
  rxn = rxn_record;
  this->nrate = *nrate;
  this->ncoef = *ncoef;
  this->reac_start = reac_start;
  this->reac_species = reac_species;
  this->reac_coef = reac_coef;
  this->prod_start = prod_start;
  this->prod_species = prod_species;
  this->prod_coef = prod_coef;
  this->cons_start = cons_start;
  this->cons_rxn = cons_rxn;
  this->cons_pos = cons_pos;
  this->form_start = form_start;
  this->form_rxn = form_rxn;
  this->form_pos = form_pos;
  next = *next_rxn;
  ext_index = ext_rxn_index;
  ext_ngroup = ext_rxn_ngroup;
  this->group_data = group_data;
  this->yield_start = yield_start;
  this->yield_group = yield_group;
  this->yield_coef = yield_coef;
  this->group_weights = group_weights;
}

// The macro expands the slot into the full argument list of the constructor above.
KinSlot::KinSlot(MechSlot& s, const i64* iopt) : KinSlot(FCC_KIN_SLOT_ARGS(iopt, s)) {}

}  // namespace fcc::kin
