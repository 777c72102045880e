// The riser family's storage and its call of the kinetic set-up.
#include <cstddef>
#include <type_traits>

#include "kinetics/eqx_kinetics.h"
#include "riser/riser.h"

namespace fcc::risr {
namespace {

// Both objects are constinit, so a constructor that could not run at compile time would stop the
// build. Code that runs during another file's static initialization can therefore already use
// them.
constinit Registry g_registry{kFamily};
constinit Instance g_context{};
// Model data and mechanism data are indexed separately: one entry per model here, one per
// mechanism in the MAX_MECH arrays below. All of it has static storage, so it starts zeroed and
// references to it stay good until the process ends.
InstanceData g_data[kFamily.max_models];
MechSlot g_slots[MAX_MECH];
MechLists g_lists[MAX_MECH];
MechBuild g_build;
FamilyData g_family;
ScdTables g_scd;

}  // namespace

Registry& registry() { return g_registry; }
Instance& context() { return g_context; }
// Slots count from 1: slot 1 is g_data[0]. Nothing checks the range, so the caller must pass 1 to
// kFamily.max_models; 0, as in a zeroed field, would index before the array.
InstanceData& instance(i64 slot) { return g_data[slot - 1]; }
// Also counted from 1, up to MAX_MECH, as is mech_lists, so one slot number picks the matching
// entry of both arrays.
MechSlot& mech(i64 slot) { return g_slots[slot - 1]; }
MechLists& mech_lists(i64 slot) { return g_lists[slot - 1]; }
MechBuild& mech_build() { return g_build; }
FamilyData& family() { return g_family; }
ScdTables& scd_tables() { return g_scd; }

// MechSlot is standard-layout with its option record first, so the record's
// address is the slot's.
static_assert(std::is_standard_layout_v<MechSlot>);
static_assert(offsetof(MechSlot, MechRiserOptions) == 0);
// Valid only for the address of a slot's own MechRiserOptions; a copy of that record has no slot
// around it.
MechSlot& slot_of(eqs_int* mech_riser_options) { return *reinterpret_cast<MechSlot*>(mech_riser_options); }

// Passes the caller's storage by address, so the routine fills d, s, x and b in place. The array c
// must hold at least 24 limits, c[0] to c[23].
i64 kinetic_setup(const char* dir, const char* model, InstanceData& d, MechSlot& s, MechLists& x, MechBuild& b,
                  char* mech_names, char* names_ws, const i64* c, i64 luerr, i64 lulog) {
  using namespace fcc::kin;
  // One word stands in for many arguments, so its value after the call means nothing. nerr starts
  // at 0, which is what the caller gets if the routine never sets it.
  i64 unused = 0, count133 = 0, nerr = 0;
  // The call needs an address, hence this local. The const_cast below only fits the parameter's
  // type: the routine must not write here, as changing a const object is undefined.
  const i64 spline_limit = kMaxSplines;
  // The lengths at the end follow the order of the text arguments, from 48 for dir to kWsNameLen
  // for names_ws. Adding or moving a text argument means changing its length in step.
  EQX_FCCINIT(dir, model, d.title, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10],
              &c[11], &c[12], &c[13], &c[14], &c[15], &c[16], &c[17], &c[18], &c[19], &c[20], &c[21], &c[22], &c[23],
              mech_names, &d.mechslot, s.MechRiserOptions, d.iopt, s.KinOptions, d.gopt, &unused, s.KinSpeciesHeader,
              &unused, s.SpeciesCompId, x.element, x.comp_no, x.final_comp_no, x.final_species,
              &s.SpeciesRecord[0][0], s.KinKeySpecies, &s.SpeciesId[0][0], s.SpeciesIdLen, &s.SpeciesName[0][0],
              s.SpeciesNameLen, s.SpeciesMW, &s.SpeciesAtoms[0][0], s.MechThermoOptions, d.topt, s.KinCounts,
              &s.ReactionClassRecord[0][0], &s.SelClassInt[0][0], &s.ActivityClassRecord[0][0], s.ClassGroupStart,
              s.ClassGroupList, &s.RxnClassName[0][0], &s.SelClassName[0][0], &s.ActGroupName[0][0],
              &s.SelClassReal[0][0], &s.FirstAddinRxn, &s.NIntRxn, &s.NIndepRate, &s.NExtNumbered, &s.NO_REV_INT_RXN,
              &s.ReactionRecord[0][0], s.RxnReacStart, s.RxnProdStart, s.RxnReacSpecies, s.RxnProdSpecies,
              s.RxnReacCoef, s.RxnProdCoef, s.SpcConsStart, s.SpcConsRxn, s.SpcConsPos, s.SpcFormStart, s.SpcFormRxn,
              s.SpcFormPos, s.NetGenStart, s.NetGenSpecies, &s.NExtRxn, &s.ExtCount1, &s.NExpParam, &s.ExtCount3,
              &s.NExtGroup, &s.ExtCount5, &s.ExtCount6, s.ExtRxnIndex, s.ExtRxnNGroup, &s.ExtGroupData[0][0],
              s.ExtProdStart, s.ExtProdGroup, s.ExtProdCoef, s.ExtGroupFrac, &d.profsel, names_ws, &d.debug,
              const_cast<i64*>(&spline_limit), &d.splines, d.factors, &d.mfunit, &b, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused, &unused,
              &unused, &unused, &count133, &unused, &unused, &luerr, &lulog, &nerr, 48, kNameLen, kTitleLen,
              kMechNameLen, SPECIES_TEXT_LEN, SPECIES_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN, CLASS_TEXT_LEN,
              kWsNameLen);
  return nerr;
}

}  // namespace fcc::risr

namespace fcc::risr {

Counts riser_counts(const char* model, const InstanceData& d, MechSlot& s, i64 debug, i64 unit) {
  Counts c{};
  const i64 nspl = d.splines.count;
  // The orders are handed over from element 1, so element 0 is not part of the list: with a count
  // of 3 the routine gets order[1] to order[3].
  EQX_RISRNMNZ(model, &nspl, &d.splines.order[1], d.splines.breaks, FCC_KIN_SLOT_ARGS(d.iopt, s), &debug, &unit,
               &c.nvp, &c.nvl, &c.nei, &c.ne1, &c.ne2, &c.n1, &c.ne12, &c.nvar, &c.neqn, &c.nnz, kNameLen);
  return c;
}

PointCounts point_counts(const char* model, const InstanceData& d, MechSlot& s) {
  const Counts c = riser_counts(model, d, s, 0, 0);
  // Zeroed first, since the calls below fill only nz1 and nz[2] to nz[kMaxOrder + 1].
  PointCounts p{};
  p.nvp = c.nvp;
  p.nvl = c.nvl;
  p.rows1 = c.n1;
  p.rows = c.ne12;
  const i64 quiet = 0, unit = 0;
  {
    // The first point is counted once, for a single spline of the highest order.
    const i64 one = 1, orders[1] = {kMaxOrder};
    EQX_RISRPTNZ(model, &p.nz1, &one, &one, orders, &one, &one, FCC_KIN_SLOT_ARGS(d.iopt, s), &quiet, &unit,
                 kNameLen);
  }
  // A later point of a spline of each order (its points a = order + 1).
  for (i64 order = 1; order <= kMaxOrder; ++order) {
    // Both splines get the loop's order: order 1 passes {1, 1} and fills nz[2].
    const i64 two = 2, orders[2] = {order, order};
    EQX_RISRPTNZ(model, &p.nz[order + 1], &two, &two, orders, &two, &two, FCC_KIN_SLOT_ARGS(d.iopt, s), &quiet,
                 &unit, kNameLen);
  }
  return p;
}

i64 check_domain(const char* model, InstanceData& d, MechSlot& s, const char* mech_name, i64 luerr, i64 lulog) {
  // The limits come from the shared table, not from the caller as in kinetic_setup, and start at
  // c[1]. The slot must already hold its mechanism, because its counts and reaction records are
  // passed as they stand.
  const i64* c = fcc::kin::kMaxkin;
  i64 nerr = 0;
  EQX_MECHXCHK(model, &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11], &c[12], &c[13],
               &c[14], &c[15], &c[16], &c[17], &c[18], mech_name, d.iopt, s.KinOptions, s.KinSpeciesHeader,
               s.KinCounts, &s.ReactionRecord[0][0], s.KinKeySpecies, &s.NIntRxn, &s.NIndepRate, &s.NExtNumbered,
               &s.NO_REV_INT_RXN, &s.FirstAddinRxn, &s.NExtRxn, &s.NExpParam, &s.NExtGroup, &luerr, &lulog, &nerr,
               kNameLen, kMechNameLen);
  return nerr;
}

}  // namespace fcc::risr
