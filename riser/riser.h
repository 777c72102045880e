// The riser family: its exported routines in the calling form of the host
// boundary (every argument by pointer, integers 64-bit, text lengths by
// value after the last argument) and the family's storage.
//
// Storage. Per instance (slots 1 and 2): title, option record RISR_IOPT,
// general and thermo options, mechanism-slot word, debug level, component
// profile selection, spline configuration, unit conversion factors and
// mass-flow unit, and whether its last set-up succeeded. Per mechanism slot
// (MAX_MECH): the network (fcc::kin::MechSlot) and the riser's lists beside
// it (host component numbers, the final-vapour species and their component
// numbers, the SCD element of each species). Per family: registry and call
// context, the mechanism-name table, the build scratch of a network, the
// model directory, the coke element weights, the Jacobian equation counter
// and work array, the rate and net-generation work arrays and the name
// workspace of the reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "frame/registry.h"
#include "host/eqs_host.h"
#include "kinetics/blocks/kinblocks.h"
#include "kinetics/maxkin.h"

namespace fcc::risr {

using fcc::kin::MAX_COMPONENTS;
using fcc::kin::MAX_MECH;
using fcc::kin::MAX_SPECIES;
using fcc::kin::MechBuild;
using fcc::kin::MechSlot;

inline constexpr FamilyId kFamily{"FCCRISER", "EQS_RISR", 2, SlotBy::Name, MaxBox::A};
static_assert(kFamily.max_models <= Registry::kCap);

// Lengths and record sizes.
inline constexpr i64 kNameLen = 32, kTitleLen = 80, kMechNameLen = fcc::kin::MECH_NAME_LEN;
inline constexpr i64 kOptWords = fcc::kin::MECH_OPT_WORDS;        // RISR_IOPT
inline constexpr i64 kGenWords = 50;                              // general options
inline constexpr i64 kThermoWords = fcc::kin::MECH_THERMO_WORDS;  // thermo options
inline constexpr i64 kMaxSplines = 20;                            // the spline limit
inline constexpr i64 kMaxOrder = 3;                               // the largest spline order
inline constexpr i64 kFactorWords = 41;                           // RISR_FACTORS
inline constexpr i64 kProfHeaderWords = 5;
inline constexpr i64 kJacWorkWords = 354;
inline constexpr i64 kWsNameLen = 32;  // the reader's name workspace
inline constexpr double kCokeWeights[5] = {12.01115, 1.00797, 15.9994, 14.0067, 32.06};  // C, H, O, N, S

// --- the option record RISR_IOPT ------------------------------------------------------

enum class Opt : int {
  Geometry = 2,  // 21 simple, 22 variable
  HeatBalance = 4,  // 41 non-adiabatic, 42 adiabatic
  ReactorClass = 5,  // 55 fluidized, 56 fixed bed
  RateBlock = 6,     // 61
  Derivatives = 8,   // returned in IDERIV
  ReportInterval = 9,
  ReportForm = 10,    // 3 full, 2 summary, 0 none
  ReportPlaces = 11,  // report at the spline points
  EffectiveTemp = 14,
  Word15 = 15,
  Word16 = 16,
  BuildLevel = 19,     // 191 .. 195
  ProfileBasis = 20,   // 201 .. 204
  ProfileFilter = 21,  // 1 yes
  NetGenDomain = 25,   // -1 until the mechanism check, 1 the X domain
  InletSpecies = 26,
  OutletSpecies = 27,
  Orientation = 31,  // 3101 vertical, 3102 horizontal
  HeatModel = 32,    // 3201 rate, 3202 equilibrium
  HeatVars = 33,     // 1: interphase heat-transfer variables
  Saltation = 34,    // 1: saltation velocity
  Choking = 35,      // 1: choking velocity
  HeatCoef = 36,     // 3601 Kothari, 3602 Gunn
  Incline = 37,
  FixVoid = 38,
  LoadKrt = 39,      // 2 all, 1 yes, 0 no
  ReportUnits = 40,  // 0 metric, 1 English, 2 default
  NonVolatile = 41,  // 1 / 0; after the kinetic set-up the non-volatile block's variable count
  NonVolatileComp = 42,
  CatToOil = 43,  // 13001 naphtha, 13002 no naphtha
  Word44 = 44,
};
inline constexpr i64 kVertical = 3101, kHorizontal = 3102, kRateModel = 3201, kEquilibrium = 3202,
                     kKothari = 3601, kGunn = 3602, kNaphtha = 13001, kNoNaphtha = 13002;

// --- per-instance records -------------------------------------------------------------

// RISR_SPLINES: spline s (1 .. count) has order order[s] and runs from
// break point breaks[s - 1] to breaks[s]; index 0 of order is unused.
struct Splines {
  i64 count;
  i64 order[kMaxSplines + 1];
  double breaks[kMaxSplines + 1];
};

// RISR_PROFSEL: header word 2 (header[1]) is the length of the list of
// species positions.
struct ProfSel {
  i64 header[kProfHeaderWords];
  i64 list[MAX_SPECIES];
};

// What a set-up keeps of its counts to check every call and bound each
// point's writes: the variables of a point and the lumped ones, the rows of
// point 1 and of a later point, the non-zeros of point 1 and of a later
// point of a spline of each order (by its points, order + 1).
struct PointCounts {
  i64 nvp, nvl, rows1, rows, nz1, nz[kMaxOrder + 2];
};

struct InstanceData {
  char title[kTitleLen];
  i64 iopt[kOptWords];
  i64 gopt[kGenWords];
  i64 topt[kThermoWords];
  i64 mechslot;  // RISR_MECHSLOT: 1 .. MAX_MECH, 0 none
  i64 debug;     // RISR_DEBUG
  ProfSel profsel;
  Splines splines;
  double factors[kFactorWords];  // RISR_FACTORS, slot n at factors[n - 1]
  i64 mfunit;                    // RISR_MFUNIT
  bool ready;                    // the last set-up succeeded
  PointCounts counts;            // the counts of the last set-up
};

// The riser's lists of one mechanism slot, filled when its network is new.
struct MechLists {
  i64 comp_no[MAX_COMPONENTS + 1];     // KinCompNo: host component number of each host species
  i64 final_comp_no[MAX_COMPONENTS];  // KinFinalCompNo
  i64 final_species[MAX_COMPONENTS];  // KinFinalSpecies
  i64 element[MAX_SPECIES];           // KinSpeciesElement: SCD element of each species (0 none)
};

// --- family storage -----------------------------------------------------------------

struct FamilyData {
  char mech_names[MAX_MECH][kMechNameLen];  // RISR_MECHNAME
  bool names_blanked;                       // the first set-up blanked the table
  i64 cur_mech;                             // the current mechanism slot
  char dir[48];                             // model directory of the last set-up
  double coke_weights[5];                   // stored after every successful set-up
  i64 jac_eqn;                              // Jacobian equation counter
  double jac_work[kJacWorkWords];
  double rates[fcc::kin::MAX_INT_RXN];   // RISR_RATES
  double rconst[fcc::kin::MAX_INT_RXN];  // RISR_RCONST
  double netgen[MAX_SPECIES];            // RISR_NETGEN
  char names_ws[MAX_SPECIES][kWsNameLen];  // the reader's name workspace
};

Registry& registry();
Instance& context();
// Slot 1 .. MAX_MODELS (the caller has checked it).
InstanceData& instance(i64 slot);
// Mechanism slot 1 .. MAX_MECH.
MechSlot& mech(i64 slot);
MechLists& mech_lists(i64 slot);
MechBuild& mech_build();
FamilyData& family();

// --- the kinetic set-up --------------------------------------------------------------
//
// EQX_FCCINIT (kinetics/eqx_kinetics.h) takes the mechanism slot's arrays in
// positions 30, 32, 35, 37, 42 to 95 and the riser's own records in the
// positions the kinetics leave to the riser; the configuration reader
// EQX_RISRCFG receives the same records:
//   3    title (80)                         31  RISR_IOPT (60)
//   28   RISR_MECHNAME (8 each)             29  RISR_MECHSLOT (in: 1 a free
//        slot is offered, 0 none; out: the slot used)
//   33   general options (50)               38  MechLists::element
//   39   MechLists::comp_no                 40, 41 MechLists::final_comp_no,
//                                               final_species (EQX_FCCINIT only)
//   51   thermo options (75)                96  ProfSel
//   97   the name workspace (MAX_SPECIES names of 32; the 32-character
//        riser text whose length comes last)
//   98   RISR_DEBUG                         99  the spline limit (20)
//   100  Splines                            101 RISR_FACTORS (41 reals)
//   102  RISR_MFUNIT                        103 MechBuild (the build scratch)
//   133  a count the kinetics set to 0 (unread by the reader)
// and positions 104 to 116, 118 to 122, 124, 125, 129 to 132, 134 and 135 are
// not read. The slot's arrays must be those of one MechSlot (the reader
// builds and loads the network through the slot as a whole).
//
// One set-up of an instance's records on a slot, its lists and a name
// table; CAPS are the 24 capacities of maxkin in their order. Returns the
// error count (0 on success).
i64 kinetic_setup(const char* dir, const char* model, InstanceData& d, MechSlot& s, MechLists& x, MechBuild& b,
                  char* mech_names, char* names_ws, const i64* caps, i64 luerr, i64 lulog);

// The slot whose MechRiserOptions array the reader was given.
MechSlot& slot_of(eqs_int* mech_riser_options);

// --- SCD element and macro tables -----------------------------------------------------
// No routine of the library fills them: they start empty (tests fill them).

inline constexpr i64 kScdMaxElements = MAX_SPECIES;
inline constexpr i64 kScdMaxMacros = 50;
inline constexpr i64 kScdMaxMembers = 1600;
inline constexpr i64 kScdNameLen = 32;
inline constexpr i64 kScdStack = 50;

struct ScdElement {
  i64 name_no;   // entry of the first-name list a number-to-name look-up returns
  i64 len1;      // trimmed length of the first name
  i64 len2;      // trimmed length of the second name
  i64 child;     // first child, 0 none
  i64 sibling;   // next sibling, 0 none
  i64 excluded;  // 1 excluded
};

struct ScdTables {
  i64 count;  // elements
  i64 first;  // the first top-level element
  ScdElement elem[kScdMaxElements];
  char name1[kScdMaxElements][kScdNameLen];
  char name2[kScdMaxElements][kScdNameLen];
  i64 exclusion;  // 1: excluded elements are dropped from expansions
  i64 nmacro;
  char macro_name[kScdMaxMacros][kScdNameLen];
  i64 macro_count[kScdMaxMacros];
  i64 macro_members[kScdMaxMacros][kScdMaxMembers];
};
ScdTables& scd_tables();

// --- the every-point block ---------------------------------------------------------
//
// Positions of the block's variables, as EQX_RIS1NIDX writes them: words
// 1 .. kPointWords are positions in the point vector XP (and DXP), the
// words after them positions in the lumped vector XL. A variable of an
// optional group that the options leave out has position 1. Variables
// whose equations lie in other blocks have no word here, but Mass_Coke_Yld.
enum class P1 : int {
  VapMoles = 1, VapTemp, RiserPres, VapEnth, VapMvol,
  M1,    // M_ of species 1 (the H8 molar flows follow)
  VapAMW,
  WF1,   // WF_ of species 1 (the H8 vapour fractions, then the XWF_ of the light species)
  XWF1,  // XWF_ of species H8 + 1
  VapMass, VapVolume, MassCokeYld, MassCokeOnCat, MassCatalyst, CokeWfrac, CokeRatio, MassSolid, SolidTemp,
  SolidCp, SolidEnth, ParticleDens, ParticleDiam, KinBulkDens, Activity,
  RateVar,   // the first rate variable
  RcoefVar,  // the first rate-coefficient variable
  KinPt,     // the first point kinetic parameter
  NetGen,    // the first "Net_Gen_" variable (1 without them)
  Length, Z, RiserOD, RiserID, Wallthck, InslOD, Inslthck, XSectArea, TotalEnth, TotVapEnth, TotSolidEnth,
  DPTotal, DPVap, DPSolid, DPBend, SolidsLoading, VapFricFact, SolFricFact, VapFrTerm1, SolFrTerm1, DragCoef,
  ArchNo, NdimDiam, TermVel, NdimTermVel,                         // vertical pipe
  SlipRatio, SlipVel, SlipFact, PipeRe, PartRe,
  Nusselt, Prandtl, HCoef, QIntphase, AIntphase, APartsurf, QLatent,  // interphase heat transfer
  VoidFrac, SolidFrac, BulkDens, DeltaDens, VapDens, VapVisc, VapHeatCap, VapThCond, VapVel, VapVelSqrd,
  SpfclVel, SpfclVsqrd, SolidVel, SolidVsqrd, SolidFlux,
  SaltVel, SaltTerm1, SaltTerm2, SaltFroude, SaltLoad, PctAbvSalt,  // saltation
  ChokVel, ChokTerm1, ChokVoid, PctAbvChok,                          // choking
  ExternFlux,
  TempWall,  // Temp_Inside_Wall (Temp_Inside_Insl and Temp_Riser_Extern follow)
  InsideWallHCoef,
  // The lumped vector.
  WpctFd1, MWFd1, FeedN, FeedMetals, FeedVapDuty, CatToOil, SolidInPres, SolidInDiam, CatInDens, CokeInDens,
  CatInCp, CokeInCp,
  SolidInCokeC,  // Solid_In_Coke_C (H, O, N and S follow)
  AMWCoke, CokeHeatAds, RiserODOverall, WallthckOverall, WallRoughness, InslThckOverall, WallThCond, InslThCond,
  WallHCoefParam, VapFricDpParam, SolFricDpParam, SlipParamEntry, SlipParamBase, SlipEntrzonePct,
  HCoefParam, QvapDutyEffParam, QvapRateParam, QvapEntrZonePct,  // interphase heat transfer
  KinL,  // the first position-independent kinetic parameter
  End
};
inline constexpr i64 kPointWords = static_cast<i64>(P1::InsideWallHCoef);
inline constexpr i64 kRis1nWords = static_cast<i64>(P1::End) - 1;

// The positions as a 1-based record.
struct Ris1nPos {
  const i64* w;
  i64 operator()(P1 p) const { return w[static_cast<int>(p) - 1]; }
};
// Adds OFFSET to the first NPOINT words of POS, the point positions (the
// point pattern routine does so for the columns of point Cpt, offset
// (Cpt - 1)·NVP).
void shift_point_positions(i64* pos, i64 npoint, i64 offset);

// The block's constants from the host's current units (each routine keeps
// its own copy from its first call on; false when a look-up failed, with
// the failures added to IERR).
struct BlockConst {
  double lm = 1.0, gc = 0.0, f_rho = 1.0, f_mu = 1.0, f_v = 1.0, f_cp = 1.0, f_k = 1.0, f_p = 1.0, o_p = 0.0,
         f_tk = 1.0;
  i64 flow_cur = 0, flow_kmolh = 0;  // the molar-flow units of the rate block's copy
};
bool block_constants(BlockConst& c, i64 luerr, i64 lulog, i64* ierr);

// Library-internal: one call of the every-point block as its rows see it.
// Point positions index XP, lumped positions XL (in the pattern pass the
// positions are block columns and no value is read).
struct BlockView {
  const kin::KinSlot& k;
  Ris1nPos p;
  const double* xp = nullptr;
  const double* xl = nullptr;
  const double* f = nullptr;  // RISR_FACTORS
  BlockConst c{};
  double zp = 0.0;
  i64 h2 = 0, h5 = 0, h6 = 0, h8 = 0;
  bool vertical = false, heat = false, salt = false, chok = false, kothari = false;

  BlockView(const kin::KinSlot& slot, const i64* positions);
  // A residual or Jacobian call: its vectors, factors, constants and position.
  BlockView(const kin::KinSlot& slot, const i64* positions, const double* p, const double* l, const double* factors,
            const BlockConst& constants, double z)
      : BlockView(slot, positions) {
    xp = p;
    xl = l;
    f = factors;
    c = constants;
    zp = z;
  }
  static bool in_point(P1 q) { return static_cast<int>(q) <= kPointWords; }
  const double* at(P1 q, i64 off = 0) const { return (in_point(q) ? xp : xl) + (p(q) - 1 + off); }
  double value(P1 q, i64 off = 0) const { return *at(q, off); }
  double factor(int n) const { return f[n - 1]; }
  // The group of point (lumped) kinetic parameters that KinCounts word W starts.
  const double* kin_pt(int w) const { return xp + (p(P1::KinPt) + k.counts(w) - 2); }
  const double* kin_l(int w) const { return xl + (p(P1::KinL) + k.counts(w) - 2); }
};

// What the Jacobian hands on to the kinetic blocks besides the view; FLOWS
// the molar flows in kmol/h.
struct JacobianCall {
  i64 debug, cpt, luerr, lulog;
  eqs_int* ierr;
  double *rates, *rconst, *netgen;
  const double* flows;
};

void ris1n_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 cpt, const BlockView& b, i64 debug,
                   i64 unit);
void ris1n_jacobian(eqs_int* eqn, double* a, eqs_int* nz_tot, const BlockView& b, JacobianCall& j);

// The molar flows of the rate block in kmol/h: a copy of the H8 flows from
// M_ of species 1, in the family's storage; the copy's first word.
const double* flows_in_kmolh(const BlockConst& c, const double* m_flow, i64 h8, eqs_int* ierr);

// The slot set of a typed view (fcc::kin::KinSlot), for the calling form of
// the kinetic blocks, and its head.
#define RISR_KSLOT(K)                                                                                            \
  (K).iopt, (K).kopt, (K).hdr, (K).atom, (K).spc, (K).key, (K).mw, (K).cnt, (K).cls, (K).sel, (K).act,       \
      (K).cg_start, (K).cg_list, &(K).nrxn, (K).rxn, &(K).nrate, &(K).ncoef, (K).reac_start, (K).reac_species, \
      (K).reac_coef, (K).prod_start, (K).prod_species, (K).prod_coef, (K).cons_start, (K).cons_rxn,           \
      (K).cons_pos, (K).form_start, (K).form_rxn, (K).form_pos, &(K).next, (K).ext_index, (K).ext_ngroup,    \
      (K).group_data, (K).yield_start, (K).yield_group, (K).yield_coef, (K).group_weights
#define RISR_KHEAD(K)                                                                                       \
  (K).iopt, (K).kopt, (K).hdr, (K).atom, (K).spc, (K).key, (K).mw, (K).cnt, (K).cls, (K).sel, (K).act, \
      (K).cg_start, (K).cg_list

// --- declared entries ----------------------------------------------------------------

// The two flags of a declared entry and its kind: (F, F), (F, T), (T, T) of
// kind 1, and (T, T) of kind 2 or 3.
enum class Fl { FF, FT, TT, TT2, TT3 };
// Declares one entry of row ROW at COL through the host's EQS_NEXT_NZ.
void declare(const eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 col, Fl fl);

// --- the layout of the vectors -----------------------------------------------------
//
// The marks from which every block counts its positions: point positions
// from 1 within a point (the same in DXP), lumped positions from F0, the
// first lumped position (1 in the residual and Jacobian passes, the first
// lumped column in the pattern pass, the first lumped element of the build
// vector in the initial values).
struct Marks {
  i64 v;        // Vap_Mass: M + L + 7
  i64 rate;     // the first rate variable: v + 29
  i64 kin_pt;   // the first point kinetic parameter
  i64 net_gen;  // the first "Net_Gen_" variable (1 without them)
  i64 pl;       // Length
  i64 ps;       // Void_Frac
  i64 pb;       // Bend_Factor
  i64 nvp;      // variables per point: Riser_Volume = pb + 7 is the last
  i64 nv;       // the non-volatile block's variables (0 when it is off)
  i64 r0;       // Feed_Sulfur_Wpct, the first lumped variable after the non-volatile block
  i64 r1;       // Riser_Length
  i64 kin;      // the first position-independent kinetic variable
  i64 nvl;      // lumped variables
};
Marks layout_marks(const i64* iopt, const i64* kin_counts, const i64* header, i64 nrate, i64 ncoef, i64 f0);

// Positions by name: words 1 .. NPOINT in the point vector, the words after
// them in the lumped vector.
template <class E, int NPOINT>
struct Positions {
  const i64* w;
  i64 operator()(E q) const { return w[static_cast<int>(q) - 1]; }
  static constexpr bool in_point(E q) { return static_cast<int>(q) <= NPOINT; }
};

// The unit constants of a block (each routine keeps its own copy from its
// first call of the process on; false when a look-up failed, the failures
// added to IERR, so that the next call looks them up again).
bool constants(BlockConst& c, i64 luerr, i64 lulog, i64* ierr);
template <class C>
struct ConstCache {
  C c{};
  bool done = false;
  const C& get(i64 luerr, i64 lulog, i64* ierr) {
    if (!done) done = constants(c, luerr, lulog, ierr);
    return c;
  }
};
using BlockConstCache = ConstCache<BlockConst>;

// 1.0 in exactly UNIT converted to the current unit of EXAMPLE's class.
double to_current(std::string_view unit, std::string_view example, eqs_int* ierr);

// The vapour's molar enthalpy from the host (word 3 of the vapour results)
// for the N entries of composition Y at T and P, in the host's current
// units; with D non-null the host's derivative block (2N + 4 words,
// EQS_THERMODX). The host's failures are added to IERR; false on failure.
bool vapour_enthalpy(const i64* thermo, i64 n, const i64* comps, const double* y, const double* t, const double* p,
                     double& h, double* d, i64* ierr);

// The non-boxed lines of a host property failure: at column 2 LINES[0],
// each further line at column 5, to LUERR and then to LULOG.
void property_failure(i64 luerr, i64 lulog, std::initializer_list<std::string_view> lines);

// A list-directed trace line: TEXT, then the integers.
void trace_line(i64 unit, std::string_view text, std::initializer_list<i64> values);

// --- the inlet block ("Initial Only" rows of point 1) --------------------------------
//
// Positions of the variables the inlet block reads, as EQX_RISINIDX writes
// them: words 1 .. kInletPointWords in the point vector (x(0) at point 1;
// x(end) the same position at the last point), the others in the lumped
// vector. A group's first member stands for the group (the others follow
// it); the non-volatile block's first variable has position 1 when the
// block is off.
enum class PI : int {
  VapMoles = 1, VapTemp, RiserPres, VapEnth, VapMvol,
  M1,  // M_ of species 1 (the L flows follow)
  W1,  // the weight fraction of species 1 (WF_ of 1 .. L, then XWF_ of L + 1 .. M)
  VapMass, MFreeH, MolesCokeYld,
  MCokeYld,  // M_Coke_C_Yld (H, O, N, S follow)
  MassCokeYld, MassKCokeYld, MassMCokeYld,
  MCokeCat,  // M_Coke_C_Cat (H, O, N, S follow)
  MassCokeOnCat, CokeOnCatWfrac, MassSolid, SolidTemp, SolidEnth, ParticleDens, ParticleDiam,
  Length, DPTotal, DPVap, DPSolid, DPBend, SolidsHoldup, EffVapResTime, EffSolResTime, RiserQtransTot, RiserVolume,
  // The lumped vector.
  FdMoles, FdTemp, FdPres, FdEnth, FdMvol,
  FdMf1,  // Fd_Mf_ of species 1 (L)
  TotFdMass,
  WpctFd1, MWFd1,  // T each
  VapDeltaPIn, VapMassInit, VapMolesInit,
  VapMolInit1,  // L
  VapMolesOut, VapTempOut, VapPresOut, VapEnthOut, VapMvolOut,
  MfOut1,  // L
  MassVapOut,
  WfOut1,  // M
  VapMolesFin, VapTempFin, VapPresFin, VapEnthFin, VapMvolFin,
  MfFin1,  // M - 1, in the order of KinFinalSpecies
  MassNonVolCoke, NvolCokeMoles,
  NvolCoke,  // Nvol_C_Coke (H, O, N, S follow)
  NV1,       // the non-volatile block's first variable
  FeedVapDuty, CatToOil,
  SolidInMass, SolidInTemp, SolidInPres, SolidInEnth, SolidInDens, SolidInDiam, CatInDens, CokeInDens, CatInCp,
  CokeInCp, CokeOnCatIn,
  SolidInCoke,  // Solid_In_Coke_C (H, O, N, S follow)
  SolidInNiEq, CatInDeltaP, InitialCatTemp, InitialCatEnth, InitialCatDens,
  InitialWfCoke,  // Initial_wf_C_Coke (H, O, N, S follow)
  CokeOnCatInit, AMWCoke,
  SolidOutMass, SolidOutTemp, SolidOutPres, SolidOutEnth, SolidOutDens, SolidOutDiam, CatOutDens, CokeOutDens,
  CatOutCp, CokeOutCp, CokeOnCatOut,
  SolidOutCoke,  // Solid_Out_Coke_C (H, O, N, S follow)
  SolidOutNiEq,
  MolesCokeYldIn,
  MolInCoke,  // Mol_In_Coke_C_Yld (H, O, N, S follow)
  MolesCokeYldOut,
  MolOutCoke,  // Mol_Out_Coke_C_Yld (H, O, N, S follow)
  MassCokeOnCatIn, MassCokeInit, MassCokeFinal, MassCokeYldIn, MassCokeYldOut, MassKCokeYldIn, MassKCokeYldOut,
  MassMCokeYldIn, MassMCokeYldOut, CokeHeatAds, MFreeHInit, MFreeHFinal,
  MakeInit1, MakeFinal1,  // G each (only when G > 0)
  RiserLength, LengthInit, LengthFinal,
  QTransTotInit, QTransTotFinal, RiserVolInit, RiserVolFinal,
  TotalDPInit, TotalDPFinal, VapDPInit, VapDPFinal, SolidDPInit, SolidDPFinal, BendDPInit, BendDPFinal,
  SolidHoldupInit, SolidHoldupFinal, VapResTimeInit, VapResTimeFinal, SolResTimeInit, SolResTimeFinal,
  KinL,  // the first position-independent kinetic variable
  End
};
inline constexpr int kInletPointWords = static_cast<int>(PI::RiserVolume);
inline constexpr i64 kInletWords = static_cast<i64>(PI::End) - 1;
using InletPos = Positions<PI, kInletPointWords>;

// Point 1 of every pass: the feed lumps' molecular weights MW_Fd_ (XL at
// the inlet positions POS) copied into the mechanism slot's species
// weights, which every block of the pass reads.
void refresh_lump_weights(const double* mw, const double* xl, const i64* pos, const i64* header);

// The inlet block's unit constants: kPa = a_p·p + b_p, K = a_t·t + b_t,
// v = the current molar-volume unit in m3/kmol, f_h = kcal/kg in the
// current mass-enthalpy unit, q_f the coke heat of formation in it.
struct InletConst {
  double a_p = 1.0, b_p = 0.0, a_t = 1.0, b_t = 0.0, v = 1.0, f_h = 1.0, q_f = 417.0206048;
};
bool constants(InletConst& c, i64 luerr, i64 lulog, i64* ierr);
inline constexpr double kCokeHeatOfFormation = 417.0206048;        // kcal/kg
inline constexpr double kFixedVapourEnthalpy = -9.854323387145996;  // -9.854323 in single precision
inline constexpr double kGasConstant = 8.314;                      // kJ/(kmol K)
// The vapour's specific heat capacity, kcal/(kg K): a molar 153.6
// kcal/(kmol K) over the feed's mean molecular weight, 247.1 kg/kmol.
inline constexpr double kVapHeatCap = 0.6216;

// One call of the inlet block as its rows see it: the slot, the positions
// (point and lumped positions of XP and XL, or block columns in the pattern
// pass), the values and the constants.
struct InletView {
  const kin::KinSlot& k;
  InletPos p;
  const i64* final_species;
  const double* aw;             // the coke element weights C, H, O, N, S
  const double* xp = nullptr;   // point 1
  const double* xl = nullptr;
  const double* f = nullptr;    // RISR_FACTORS
  InletConst c{};
  i64 m = 0, t = 0, l = 0, g = 0, j = 0, kc = 0, kg = 0, i0 = 0;
  bool rate = false;  // HEAT TRAN MODE RATE
  i64 load = 0;       // LOAD KRT DATA
  double s = 1.0;     // the outlet flows' scale of residual 5

  InletView(const kin::KinSlot& slot, const i64* positions, const i64* final_species, const double* coke_aw);
  const double* at(PI q, i64 off = 0) const { return (InletPos::in_point(q) ? xp : xl) + (p(q) - 1 + off); }
  double x(PI q, i64 off = 0) const { return *at(q, off); }
  // The value at the riser's outlet (the stored profile at 1.0) of a point
  // variable.
  double end(PI q, i64 off = 0) const;
  double factor(int n) const { return f[n - 1]; }
  double mw(i64 i) const { return k.mw[i - 1]; }
  i64 parent(i64 i) const { return k.species(i, kin::Spc::Related1); }
  i64 group(i64 i) const { return k.species(i, kin::Spc::ProductGroup); }
  bool grouped(i64 i) const { return group(i) >= 1 && group(i) <= g; }
  // The position-independent group that KinCounts word W starts.
  const double* kin_l(int w) const { return xl + (p(PI::KinL) + k.counts(w) - 2); }
  double hc() const { return *kin_l(36); }  // Coke_H_To_C_Ratio
  // w'_i of the final vapour: the G lump without its detailed parts.
  double w13() const;
  double wfin(i64 i, double w13v) const { return i == kg ? w13v : x(PI::WfOut1, i - 1); }
  double kp(double pr) const { return c.a_p * pr + c.b_p; }
  double tk(double tt) const { return c.a_t * tt + c.b_t; }
};

// The inlet block's pattern and Jacobian, one row walk for both (LAST the
// column offset of the last point's variables in the pattern pass).
struct InletJacobianCall {
  i64 debug, cpt, luerr, lulog;
  eqs_int* ierr;
  const i64* comp_no;
  const i64* final_comp_no;
  const i64* thermo;
  double* work;  // the host's property derivatives (2·max(L, M - 1) + 4 reals)
};
void inlet_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, i64 last, const InletView& v,
                   i64 debug, i64 cpt, i64 unit);
void inlet_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const InletView& v, InletJacobianCall& j);

// --- the non-volatile feed block ---------------------------------------------------
//
// The block's variables from V(1) (the block's first lumped variable), as
// offsets from V(1) for H8 components.
struct NvLayout {
  i64 h5, h8;
  bool on, comp;
  i64 tot_nvol_mass() const { return 0; }
  i64 tot_nvol_fact() const { return 1; }
  i64 nvol_coke_fact() const { return 2; }
  i64 pct_nvol_ccr() const { return 3; }
  i64 ccr_analysis() const { return 4; }
  i64 ccr_factor() const { return 5; }
  i64 nvcoke_parm() const { return 6; }
  i64 nv_fact(i64 j) const { return 6 + j; }
  i64 ccr_parm(i64 j) const { return 6 + h8 + j; }
  i64 nvol_to_coke() const { return 7 + 2 * h8; }
  i64 nvol_to_vap() const { return 8 + 2 * h8; }
  i64 ccr_coke_mass() const { return 9 + 2 * h8; }
  i64 tot_nvol_coke() const { return 10 + 2 * h8; }
  i64 frac_feed_coke() const { return 11 + 2 * h8; }
  i64 frac_nvol_coke() const { return 12 + 2 * h8; }
  i64 frac_ccr_coke() const { return 13 + 2 * h8; }
  i64 fd_wf(i64 j) const { return 13 + 2 * h8 + j; }
  i64 nvol_adj_fact() const { return 14 + 3 * h8; }
  i64 mx_nv(i64 j) const { return 14 + 3 * h8 + j; }
  i64 ccr_adj_fact() const { return 15 + 4 * h8; }
  i64 mx_ccr(i64 j) const { return 15 + 4 * h8 + j; }
  i64 wf_init(i64 j) const { return 15 + 5 * h8 + j; }
  i64 pct_nv(i64 j) const { return 15 + 6 * h8 + j; }
  i64 pct_ccr(i64 j) const { return 15 + 7 * h8 + j; }
  i64 pct_nvc(i64 j) const { return 15 + 8 * h8 + j; }
  // The block's counts: variables, equations and non-zeros.
  i64 variables() const { return on ? (comp ? 9 : 6) * h8 + 16 : 0; }
  i64 equations() const { return on ? (comp ? 8 : 5) * h8 + 14 : h8 + 2; }
  i64 nonzeros() const { return on ? 2 * h5 + (comp ? 37 : 27) * h8 + 40 : 3 * h8 + 4; }
};
NvLayout nv_layout(const i64* iopt, const i64* header);
// The block's pattern (COLUMNS the columns of [NV]) and Jacobian (VALUES
// the values of [NV], MW the species' molecular weights, KF the
// molar-to-mass flow factor), one walk of its rows for both.
void nv_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const NvLayout& n,
                const eqs_int* const columns[9]);
void nv_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const NvLayout& n, const double* const values[9],
                 const double* mw, double kf);

// The default table of the block's parameters: the six scalar parameters
// (Tot_Nvol_Fact .. NvCoke_Parm), then the Nv_Fact_ and the CCR_Parm_ of the
// 25 components of the built-in mechanism.
inline constexpr i64 kNvDefaultComponents = 25;
extern const double kNvDefaults[6 + 2 * kNvDefaultComponents];
// Writes the defaults into V(2) .. V(2·H8 + 7), read by component: Nv_Fact_j
// from entry 6 + j and CCR_Parm_j from entry 31 + j, 0 beyond component 25.
void nv_defaults(i64 h8, double* v);

// --- the axial balances ("2..N" rows of the points after the first) ------------------
enum class P2 : int {
  VapMoles = 1, VapTemp, RiserPres, VapEnth, VapMvol,
  M1,  // M_ of species 1 (L)
  VapMass, MFreeH, MolesCokeYld,
  MCokeYld,  // M_Coke_C_Yld (H, O, N, S follow)
  MassCokeYld, MassKCokeYld, MassMCokeYld,
  MCokeCat,  // M_Coke_C_Cat (H, O, N, S follow)
  MassCokeOnCat, MassSolid, SolidTemp,
  RateVar, KinPt,
  NetGen,  // 1 without them
  Length, Z, RiserID, InslOD, XSectArea, TotalEnth, TotVapEnth, DPTotal, DPVap, DPSolid, DPVapAccl, DPVapHead,
  DPVapWallFric, DPSolidAccl, DPSolidHead, DPSolidFric, DPBend, SolidsHoldup, VapFricFact, SolFricFact,
  QIntphase, QTotalLatent,  // 1 without the heat-transfer variables
  VoidFrac, BulkDens, VapDens, VapVel, VapVelSqrd, SpfclVsqrd, EffVapResTime, SolidVel, SolidVsqrd,
  EffSolResTime, SolidFlux, BendFactor, ExternFlux, RiserQtransTot, RiserVolume,
  // The lumped vector.
  MWFd1, GlblDH, AMWCoke, CokeHeatAds, RiserLength, LengthInit, AngleInclRadians,
  KinL,  // the first position-independent kinetic variable
  End
};
inline constexpr int kAxialPointWords = static_cast<int>(P2::RiserVolume);
inline constexpr i64 kAxialWords = static_cast<i64>(P2::End) - 1;
using AxialPos = Positions<P2, kAxialPointWords>;

// The axial block's unit constants (Part of the host's current units).
struct AxialConst {
  double f_l = 1.0, f_rho = 1.0, f_v = 1.0, f_h = 1.0, f_vm = 1.0, f_kg = 1.0, f_a = 1.0;
  double a_p = 1.0, b_p = 0.0, a_t = 1.0, b_t = 0.0;
};
bool constants(AxialConst& c, i64 luerr, i64 lulog, i64* ierr);
inline constexpr double kGravity = 9.806599617004395;  // 9.8066 in single precision
inline constexpr double kPi = 3.14159;

struct AxialView {
  const kin::KinSlot& k;
  AxialPos p;
  const double* xp = nullptr;
  const double* dxp = nullptr;
  const double* xl = nullptr;
  const double* f = nullptr;
  AxialConst c{};
  i64 l = 0, kc = 0, kg = 0;
  bool rate = false, vertical = false, angle = false;
  i64 load = 0;

  AxialView(const kin::KinSlot& slot, const i64* positions);
  const double* at(P2 q, i64 off = 0) const { return (AxialPos::in_point(q) ? xp : xl) + (p(q) - 1 + off); }
  const double* dat(P2 q, i64 off = 0) const { return dxp + (p(q) - 1 + off); }
  double x(P2 q, i64 off = 0) const { return *at(q, off); }
  double d(P2 q, i64 off = 0) const { return *dat(q, off); }
  double factor(int n) const { return f[n - 1]; }
  const double* kin_pt(int w) const { return xp + (p(P2::KinPt) + k.counts(w) - 2); }
  const double* kin_l(int w) const { return xl + (p(P2::KinL) + k.counts(w) - 2); }
};

// The axial block's pattern and Jacobian, one row walk for both. The
// pattern takes the spline data of EQS_QLVDELAS.
struct AxialPatternCall {
  const i64* orders;
  i64 nvp, iel, ipt, debug, cpt, unit;
};
struct AxialJacobianCall {
  i64 debug, cpt, luerr, lulog;
  eqs_int* ierr;
  const double* dwt;
  const i64* comp_no;
  const double* coke_aw;
  const i64* thermo;
  double* netgen;
  double* work;  // the host's property derivatives (2L + 4 reals)
};
void axial_pattern(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const AxialView& v,
                   const AxialPatternCall& c);
void axial_jacobian(eqs_int* eqn, double* a, eqs_int* nz, const AxialView& v, AxialJacobianCall& j);

// --- counts and pattern of the whole riser --------------------------------------------

// The evaluated points of the splines (ORDERS(1 .. NSPL)), in order: FN(cpt,
// spline, place) for points 1 .. order(1) + 1 and, for every later spline,
// every point but its first (the junction copy).
template <class Fn>
void for_each_point(i64 nspl, const i64* orders, Fn fn) {
  i64 cpt = 0;
  for (i64 s = 1; s <= nspl; ++s) {
    cpt += 1;
    i64 first = 1;
    if (s >= 2) {
      if (orders[s - 1] < 1) continue;
      cpt += 1;
      first = 2;
    }
    for (i64 p = first; p <= orders[s - 1] + 1; ++p) {
      fn(cpt, s, p);
      if (p < orders[s - 1] + 1) cpt += 1;
    }
  }
}

// The closed-form counts of an instance (EQX_RISRNMNZ's results in order).
struct Counts {
  i64 nvp, nvl, nei, ne1, ne2, n1, ne12, nvar, neqn, nnz;
};
Counts riser_counts(const char* model, const InstanceData& d, MechSlot& s, i64 debug, i64 unit);

PointCounts point_counts(const char* model, const InstanceData& d, MechSlot& s);

// The net-generation domain of an instance against its mechanism
// (EQX_MECHXCHK, which settles RISR_IOPT word 25); the error count.
i64 check_domain(const char* model, InstanceData& d, MechSlot& s, const char* mech_name, i64 luerr, i64 lulog);

// The report's positions (EQX_RISRPIDX): point numbers, then lumped
// positions, in the order of the report's tables.
inline constexpr i64 kReportPointWords = 25, kReportLumpedWords = 30;
enum class RP : int {
  VapMoles, M1, VapMass, CokeOnCatRatio, SolidTemp, DPTotal, DPVap, DPSolid, DPVapAccl, DPVapHead, DPVapWallFric,
  DPSolidAccl, DPSolidHead, DPSolidFric, DPBend, SolidsLoading, SolidsHoldup, SlipRatio, SlipVelocity, VoidFrac,
  VapVel, EffVapResTime, SolidVel, EffSolResTime, SolidFlux
};
enum class RL : int {
  FdMoles, FdMf1, TotFdMass, VapDeltaPIn, VapMolesOut, MfOut1, MassVapOut, WfOut1, VapMolesFin, MassNonVolCoke,
  FeedVapDuty, GlblDH, CatToOil, SolidInMass, CatInDeltaP, SolidOutMass, MolesCokeYldIn, MolInCoke, MolesCokeYldOut,
  MolOutCoke, CokeHeatAds, RiserLength, LengthInit, LengthFinal, RiserODOverall, WallthckOverall, AngleIncl,
  QTransTotInit, QvapDutyEff, KinL  // QvapDutyEff: only with the interphase heat-transfer variables
};

// The report's positions of an instance on its mechanism (EQX_RISRPIDX
// with the counts KA and KB of the kinetic point section).
void report_positions(FCC_KIN_SLOT_PARAMS, const void* profsel, i64* pos);

// Whether the last build's descriptor builder handed the model files over
// (a failure after it leaves the new files, not the earlier ones).
bool& build_wrote_files();

}  // namespace fcc::risr

extern "C" {

// The entry routine, distributed entry protocol (one call per collocation
// point).
void EQS_RISR(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp, double* f,
              double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt, void* a15, double* a16,
              eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21, eqs_int* ideriv, eqs_int* info);

// The presets of an option record (60 words; the words without a preset
// are left as they are).
void EQX_RISOPDEF(eqs_int* record);
// The presets of a thermo option record of NWORDS (75) words.
void EQX_THMOPDEF(eqs_int* record, const eqs_int* nwords, const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr);

// The net-generation domain of an instance against its mechanism.
// Positions: 1 model name (32); 2-19 capacities (unread); 20 the mechanism's
// name (8); 21 RISR_IOPT (word 25 read and written); 22 KinOptions (words 2
// and 9); 23-26 records (unread); 27 the slot's reaction count (NIntRxn);
// 28 its count of reactions in the domain of KinOptions word 7 (NIndepRate);
// 29-34 count words (unread); 35 LUERR; 36 LULOG; 37 error count (added to).
void EQX_MECHXCHK(const char* model, const void* c2, const void* c3, const void* c4, const void* c5,
                  const void* c6, const void* c7, const void* c8, const void* c9, const void* c10, const void* c11,
                  const void* c12, const void* c13, const void* c14, const void* c15, const void* c16,
                  const void* c17, const void* c18, const void* c19, const char* mech_name, eqs_int* iopt,
                  const eqs_int* kin_options, const void* r23, const void* r24, const void* r25, const void* r26,
                  const eqs_int* nrxn, const eqs_int* ndomain, const void* n29, const void* n30, const void* n31,
                  const void* n32, const void* n33, const void* n34, const eqs_int* luerr, const eqs_int* lulog,
                  eqs_int* nerr, eqs_len model_len, eqs_len mech_len);

// SCD look-ups. EQX_SCDELIDX: for each of N items a name (of L characters)
// resolved into its element number (NUMBERS(k) <= 0 on entry), or the name
// of a given element number written. EQX_SCDELEXP: the leaf elements of one
// element into LIST (room for the table's elements), their number in N.
// EQX_SCDMACRO: one selection item ("&" a macro, "@" an element, otherwise a
// macro) expanded into LIST (room for the table's elements). Failures add to
// NERR (or set it, as the look-up rules say).
void EQX_SCDELIDX(const eqs_int* n, char* names, eqs_int* numbers, eqs_int* nerr, eqs_len len);
void EQX_SCDELEXP(const char* name, eqs_int* n, eqs_int* list, eqs_int* nerr, eqs_len len);
void EQX_SCDMACRO(const char* item, eqs_int* n, eqs_int* list, eqs_int* nerr, eqs_len len);

// The every-point block ("1..N" rows of every collocation point).
//
// EQX_RIS1NIDX, the block's positions: 1 RISR_IOPT (words 25, 31, 33, 34,
// 35, 41); 2 KinCounts (word 18); 3 KinSpeciesHeader (words 2, 5, 8, 12);
// 4 NRATE; 5 NCOEF; 6 R, the position of the first lumped variable (1 in
// the residual and Jacobian passes, its column in the pattern pass); 7 the
// positions (kRis1nWords words, out; fcc::risr::P1 names them).
void EQX_RIS1NIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header, const eqs_int* nrate,
                  const eqs_int* ncoef, const eqs_int* r, eqs_int* pos);
// EQX_RIS1NRES, the residuals at F(counter + 1 ..), the counter advanced:
// 1 the residual counter; 2 F; 3-39 the slot set (S1 RISR_IOPT); 40
// RISR_DEBUG; 41 RISR_RATES; 42 RISR_RCONST; 43 RISR_NETGEN; 44 ZP; 45 XP;
// 46 XL; 47 RISR_FACTORS; 48 the positions of EQX_RIS1NIDX; 49 LUERR;
// 50 LULOG; 51 the error flag (added to). XP is not written: the rate block
// reads a copy of the molar flows in kmol/h.
void EQX_RIS1NRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* debug, double* rates,
                  double* rconst, double* netgen, const double* zp, const double* xp, const double* xl,
                  const double* factors, const eqs_int* pos, const eqs_int* luerr, const eqs_int* lulog,
                  eqs_int* ierr);
// EQX_RIS1NJAC, the Jacobian values at A(NZ_tot + 1 ..) in the order
// EQX_RIS1NAS declares them, NZ_tot and the equation counter advanced:
// 1 the equation counter; 2 A; 3 NZ_tot; 4-40 the slot set; 41 RISR_DEBUG
// (110: traces); 42-49 positions 41-48 of EQX_RIS1NRES; 50 Cpt; 51 LUERR;
// 52 LULOG; 53 the error flag.
void EQX_RIS1NJAC(eqs_int* eqn, double* a, eqs_int* nz_tot, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                  double* rates, double* rconst, double* netgen, const double* zp, const double* xp, const double* xl,
                  const double* factors, const eqs_int* pos, const eqs_int* cpt, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr);
// EQX_RIS1NAS, the non-zeros of one point through the host's EQS_NEXT_NZ:
// 1 the row counter; 2 the non-zero counter; 3 the row array; 4 the column
// array; 5 Cpt; 6-42 the slot set; 43 the positions as block columns (point
// positions shifted to the point, R the first lumped column); 44
// RISR_DEBUG (110: traces); 45 the trace unit.
void EQX_RIS1NAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt, FCC_KIN_SLOT_PARAMS,
                 const eqs_int* pos, const eqs_int* debug, const eqs_int* trace_unit);
// EQX_RIS1NINI, starting values of the block's variables in XP (and of the
// lumped H_Coef_Param): 1-37 the slot set; 38 RISR_DEBUG; 39 RISR_RATES;
// 40 RISR_RCONST; 41 RISR_NETGEN; 42 ZP; 43 XP (in/out); 44 XL (in/out);
// 45 RISR_FACTORS; 46 the positions; 47 LUERR; 48 LULOG; 49 the error flag.
void EQX_RIS1NINI(FCC_KIN_SLOT_PARAMS, const eqs_int* debug, double* rates, double* rconst, double* netgen,
                  const double* zp, double* xp, double* xl, const double* factors, const eqs_int* pos,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);

// The inlet block ("Initial Only" rows of point 1).
//
// EQX_RISINIDX, the block's positions: 1 RISR_IOPT; 2 KinCounts; 3
// KinSpeciesHeader; 4 NRATE; 5 NCOEF; 6 F0, the position of the first
// lumped variable; 7 the positions (kInletWords words, out;
// fcc::risr::PI names them).
void EQX_RISINIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header, const eqs_int* nrate,
                  const eqs_int* ncoef, const eqs_int* f0, eqs_int* pos);
// EQX_RISINRES, the residuals at F(counter + 1 ..), the counter advanced by
// one per residual (the non-volatile block's and FCC_IN's included): 1 the
// residual counter; 2 F; 3-39 the slot set (S1 RISR_IOPT); 40 KinCompNo;
// 41 KinFinalCompNo; 42 KinFinalSpecies; 43 the coke element weights;
// 44 the thermo options; 45 XP of point 1; 46 XL; 47 the positions of
// EQX_RISINIDX (F0 = 1); 48 RISR_FACTORS; 49 LUERR; 50 LULOG; 51 the error
// flag (the host's failures added). A failure of the host's properties
// ends the block at that residual, with its two lines.
void EQX_RISINRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                  const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                  const eqs_int* thermo, const double* xp, const double* xl, const eqs_int* pos,
                  const double* factors, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);
// EQX_RISINJAC, the values of EQX_RISPT1AS's entries at A(NZ + 1 ..), NZ
// and the equation counter advanced: 1 the equation counter; 2 A; 3 NZ;
// 4-40 the slot set; 41-49 positions 40-48 of EQX_RISINRES; 50 the work
// array of the host's property derivatives (2·max(L, M - 1) + 4 reals);
// 51 RISR_DEBUG (110: traces); 52 Cpt; 53 LUERR; 54 LULOG; 55 the error flag.
void EQX_RISINJAC(eqs_int* eqn, double* a, eqs_int* nz, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                  const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                  const eqs_int* thermo, const double* xp, const double* xl, const eqs_int* pos,
                  const double* factors, double* work, const eqs_int* debug, const eqs_int* cpt,
                  const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr);
// EQX_RISPT1AS, the non-zeros of every row of point 1 only (the inlet
// block with the non-volatile block and FCC_IN) through EQS_NEXT_NZ: 1 the
// row counter; 2 the non-zero counter; 3 the row array; 4 the column
// array; 5 Cpt (for the trace); 6 the column offset of the last point's
// variables; 7-43 the slot set; 44 KinFinalSpecies; 45 the positions as
// block columns (F0 the first lumped column); 46 RISR_DEBUG (110: traces);
// 47 the trace unit.
void EQX_RISPT1AS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt,
                  const eqs_int* last, FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const eqs_int* pos,
                  const eqs_int* debug, const eqs_int* trace_unit);
// EQX_RISININI, starting values of the inlet block's lumped variables and
// of the point-1 values its rows fix, in the build vector X (point 1's
// variables and the lumped variables in one array, at the positions of
// EQX_RISINIDX with F0 the first lumped element): 1-37 the slot set;
// 38 KinFinalSpecies; 39 the coke element weights; 40 X (in/out); 41 the
// positions; 42 RISR_FACTORS; 43 LUERR; 44 LULOG; 45 the error flag. Ends
// with the non-volatile block's and FCC_IN's starting values. Every
// division by 0 gives 0.
void EQX_RISININI(FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const double* coke_aw, double* x,
                  const eqs_int* pos, const double* factors, const eqs_int* luerr, const eqs_int* lulog,
                  eqs_int* ierr);

// The non-volatile feed block (within the inlet block).
//
// [NV] the block's values: N1 Tot_Fd_Mass, N2 Fd_Moles, N3 Fd_Mf_ of
// species 1, N4 Vap_Mass_Init, N5 Vap_Moles_Init, N6 Vap_Mol_Init_ of
// species 1, N7 Mass_NonVol_Coke, N8 the block's first variable V(1),
// N9 MW_Fd_ of lump 1 (a column only: the values of the lumps' molecular
// weights come from S7).
#define FCC_NV_LIST(X, T, S) X(T, tot_fd_mass) S X(T, fd_moles) S X(T, fd_mf) S X(T, vap_mass_init) \
  S X(T, vap_moles_init) S X(T, vap_mol_init) S X(T, mass_nonvol_coke) S X(T, nv) S X(T, mw_fd)
#define FCC_NV_VALUES(T) FCC_NV_LIST(FCC_KIN_DECL, T, FCC_KIN_COMMA)
// EQX_RISNVRES: 1 the residual counter; 2 F; 3-15 the head of the slot set;
// 16-24 [NV]; 25 RISR_FACTORS.
void EQX_RISNVRES(eqs_int* counter, double* f, FCC_KIN_SLOT_HEAD_PARAMS, FCC_NV_VALUES(const double),
                  const double* factors);
// EQX_RISNVJAC: 1 the equation counter; 2 A; 3 NZ_tot; 4-16 the head of
// the slot set; 17-25 [NV]; 26 RISR_FACTORS.
void EQX_RISNVJAC(eqs_int* eqn, double* a, eqs_int* nz, FCC_KIN_SLOT_HEAD_PARAMS, FCC_NV_VALUES(const double),
                  const double* factors);
// EQX_RISNVAS: 1 the row counter; 2 the non-zero counter; 3 the row array;
// 4 the column array; 5-17 the head of the slot set; 18-26 the columns of
// [NV].
void EQX_RISNVAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, FCC_KIN_SLOT_HEAD_PARAMS,
                 FCC_NV_VALUES(const eqs_int));
// EQX_RISNVNMZ adds the block's share to COUNT: 1 the kind (3 variables,
// 4 equations, 5 non-zeros; any other adds nothing); 2 the equation class
// (unread); 3 COUNT (in/out); 4 RISR_IOPT (words 41, 42); 5 KinOptions
// (unread); 6 KinSpeciesHeader.
void EQX_RISNVNMZ(const eqs_int* kind, const eqs_int* cls, eqs_int* count, const eqs_int* iopt,
                  const eqs_int* kin_options, const eqs_int* header);
// EQX_RISNVINI, the block's starting values from the parameters it holds
// (every division by 0 gives 0): 1-13 the head of the slot set; 14-22 [NV];
// 23 RISR_FACTORS.
void EQX_RISNVINI(FCC_KIN_SLOT_HEAD_PARAMS, FCC_NV_VALUES(double), const double* factors);
// EQX_RISNVBLD, names of the block for the model description: 1 the mode
// (1 variables, 2 equations); 2 the class (21 for the equations); 3 the
// running index (in/out); 4 the names (65 characters a variable, 40 an
// equation); 5 the labels (30 characters); 6 RISR_MFUNIT; 7 the marks (one
// character a variable); 8 the stream numbers (one byte a variable);
// 9 RISR_IOPT; 10 KinSpeciesHeader; 11 the species names; 12 their trimmed
// lengths; 13 the error flag of the host's unit text. Lengths: names,
// labels, marks, species names.
void EQX_RISNVBLD(const eqs_int* mode, const eqs_int* cls, eqs_int* index, char* names, char* labels,
                  const eqs_int* mfunit, char* marks, char* streams, const eqs_int* iopt, const eqs_int* header,
                  const char* species_names, const eqs_int* species_len, eqs_int* ierr, eqs_len names_len,
                  eqs_len labels_len, eqs_len marks_len, eqs_len species_names_len);

// The axial balances ("2..N" rows of the points after the first).
//
// EQX_RIS2NIDX, the block's positions: 1-6 as EQX_RISINIDX; 7 the
// positions (kAxialWords words, out; fcc::risr::P2 names them).
void EQX_RIS2NIDX(const eqs_int* iopt, const eqs_int* kin_counts, const eqs_int* header, const eqs_int* nrate,
                  const eqs_int* ncoef, const eqs_int* f0, eqs_int* pos);
// EQX_RIS2NRES, the residuals at F(counter + 1 ..), FCC_MB's after row 5:
// 1 the residual counter; 2 F; 3-39 the slot set; 40 KinCompNo; 41 the
// coke element weights; 42 the thermo options; 43 XP; 44 DXP; 45 XL;
// 46 the positions; 47 RISR_FACTORS; 48 RISR_NETGEN (as FCC_NG left it at
// this point); 49 LUERR; 50 LULOG; 51 the error flag. A failure of the
// host's properties ends the block after row 3, with its four lines.
void EQX_RIS2NRES(eqs_int* counter, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no, const double* coke_aw,
                  const eqs_int* thermo, const double* xp, const double* dxp, const double* xl, const eqs_int* pos,
                  const double* factors, const double* netgen, const eqs_int* luerr, const eqs_int* lulog,
                  eqs_int* ierr);
// EQX_RIS2NJAC, the values of EQX_RIS2NAS's entries: 1 the equation
// counter; 2 A; 3 DWT; 4 NZ_tot; 5-41 the slot set; 42-50 positions 40-48
// of EQX_RIS2NRES; 51 the work array (2L + 4 reals); 52 RISR_DEBUG;
// 53 Cpt; 54 LUERR; 55 LULOG; 56 the error flag.
void EQX_RIS2NJAC(eqs_int* eqn, double* a, const double* dwt, eqs_int* nz, FCC_KIN_SLOT_PARAMS,
                  const eqs_int* comp_no, const double* coke_aw, const eqs_int* thermo, const double* xp,
                  const double* dxp, const double* xl, const eqs_int* pos, const double* factors, double* netgen,
                  double* work, const eqs_int* debug, const eqs_int* cpt, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr);
// EQX_RIS2NAS, the non-zeros of one point after the first: 1 the row
// counter; 2 the non-zero counter; 3 the row array; 4 the column array;
// 5 the spline orders; 6 the variables per point; 7 the point's spline;
// 8 its place in the spline (from 1); 9-45 the slot set; 46 the positions
// as block columns (point positions shifted to the point); 47 RISR_DEBUG
// (110: traces); 48 Cpt; 49 the trace unit.
void EQX_RIS2NAS(eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* orders,
                 const eqs_int* nvp, const eqs_int* iel, const eqs_int* ipt, FCC_KIN_SLOT_PARAMS, const eqs_int* pos,
                 const eqs_int* debug, const eqs_int* cpt, const eqs_int* trace_unit);

// Counts and pattern of the whole riser.
//
// EQX_RISRNMNZ, the closed-form counts: 1 model name; 2 the number of
// splines S; 3 their orders (S); 4 the break points (S + 1, unread); 5-41
// the slot set; 42 RISR_DEBUG (110: traces); 43 the trace unit; 44-53 out:
// NVP, NVL, NEI, NE1, NE2, NEI + NE1, NE12, NVAR, NEQN, NNZ.
void EQX_RISRNMNZ(const char* model, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                  FCC_KIN_SLOT_PARAMS, const eqs_int* debug, const eqs_int* trace_unit, eqs_int* nvp, eqs_int* nvl,
                  eqs_int* nei, eqs_int* ne1, eqs_int* ne2, eqs_int* n1, eqs_int* ne12, eqs_int* nvar,
                  eqs_int* neqn, eqs_int* nnz, eqs_len model_len);
// EQX_RISRPTNZ adds the non-zeros of point Cpt to COUNT: 1 model name;
// 2 COUNT (in/out); 3 Cpt; 4 S; 5 the orders; 6 the point's spline; 7 its
// place in the spline; 8-44 the slot set; 45 RISR_DEBUG (110: traces);
// 46 the trace unit.
void EQX_RISRPTNZ(const char* model, eqs_int* count, const eqs_int* cpt, const eqs_int* nspl, const eqs_int* orders,
                  const eqs_int* spline, const eqs_int* place, FCC_KIN_SLOT_PARAMS, const eqs_int* debug,
                  const eqs_int* trace_unit, eqs_len model_len);
// EQX_RISRASDR, the declared pattern of the whole block (the points, then
// the junction rows), compared with the expected counts through the
// host's EQS_NZCHK and EQS_MEQNCHK (context 2): 1 model name; 2 the row
// counter (out); 3 the non-zero counter (out); 4 the row array; 5 the
// column array; 6 NVP; 7 NVL; 8 S; 9 the orders; 10 the break points
// (unread); 11 the expected NNZ; 12 NVAR; 13 the expected NEQN; 14-50 the
// slot set; 51 KinFinalSpecies; 52 RISR_DEBUG (110: traces); 53 LUERR;
// 54 LULOG (the trace unit); 55 the error count (added to).
void EQX_RISRASDR(const char* model, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* nvp,
                  const eqs_int* nvl, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                  const eqs_int* expected_nnz, const eqs_int* nvar, const eqs_int* expected_neqn,
                  FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const eqs_int* debug, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr, eqs_len model_len);
// EQX_RISRPTAS, the non-zeros of point Cpt: 1 model name; 2 the row
// counter; 3 the non-zero counter; 4 the row array; 5 the column array;
// 6 Cpt; 7 the column offset of the last point's variables; 8 NVP; 9 NVL;
// 10 NVAR; 11 S; 12 the orders; 13 the point's spline; 14 its place;
// 15-51 the slot set; 52 KinFinalSpecies; 53 RISR_DEBUG; 54 the trace unit.
void EQX_RISRPTAS(const char* model, eqs_int* row, eqs_int* nnz, eqs_int* rows, eqs_int* cols, const eqs_int* cpt,
                  const eqs_int* last, const eqs_int* nvp, const eqs_int* nvl, const eqs_int* nvar,
                  const eqs_int* nspl, const eqs_int* orders, const eqs_int* spline, const eqs_int* place,
                  FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const eqs_int* debug,
                  const eqs_int* trace_unit, eqs_len model_len);

// EQS_RISRINI, the initial values of a build: 1 NVAR; 2 X (out); 3 the
// initialisation stream vector (the feed vapour's L + 5 values, the
// catalyst's 17, the lumps' 2T); 4 the number of streams it holds; 5-41 the
// slot set of the builder's copy (S1 its RISR_IOPT); 42 KinFinalSpecies;
// 43 RISR_FACTORS; 44 RISR_DEBUG; 45 NVP; 46 NVL; 47 the number of splines;
// 48 their orders; 49 LUCON; 50 LUMSG; 51 the error count (a failing unit
// look-up or conversion added). Every position is written; one that is
// not finite is left 0.
void EQS_RISRINI(const eqs_int* nvar, double* x, const double* initvals, const eqs_int* nstreams,
                 FCC_KIN_SLOT_PARAMS, const eqs_int* final_species, const double* factors, const eqs_int* debug,
                 const eqs_int* nvp, const eqs_int* nlump, const eqs_int* nspl, const eqs_int* orders,
                 const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr);

// EQX_RISRPIDX, the report's positions: 1 RISR_IOPT (words 25, 31, 33,
// 41); 2 KinOptions (unread); 3 KinCounts (word 18); 4 KinSpeciesHeader
// (words 2, 5, 8, 12); 5 the profile record (unread); 6 unread; 7 KA and
// 8 KB, the counts of the kinetic point section besides KinCounts word 18
// ahead of Length; 9 the position of the first lumped variable; 10 the 54
// result words (25 point numbers, 29 lumped positions).
void EQX_RISRPIDX(const eqs_int* iopt, const eqs_int* kin_options, const eqs_int* kin_counts,
                  const eqs_int* header, const void* profsel, const eqs_int* n1, const eqs_int* ka,
                  const eqs_int* kb, const eqs_int* first, eqs_int* pos);

// EQX_RISRRPT, the report writer: 1 model name; 2 LURPT; 3 title (80);
// 4 the mechanism's name (8); 5-41 the slot set; 42 ProfSel; 43
// KinFinalSpecies; 44 the first species-name list (SpeciesId); 45, 46 the
// second (SpeciesName) and its stored lengths; 47 the coke element weights;
// 48 the 25 point numbers and 50 the 29 lumped positions of EQX_RISRPIDX;
// 49 XL; 51 argument 16 of the entry (the end position first); 52 NVP;
// 53 NLUMP; 54 Splines; 55 RISR_FACTORS; 56 RISR_MFUNIT; 57 the error count
// (the unit look-ups' failures added). Lengths: model, title, mechanism.
void EQX_RISRRPT(const char* model, const eqs_int* lurpt, const char* title, const char* mech_name,
                 FCC_KIN_SLOT_PARAMS, const fcc::risr::ProfSel* profsel, const eqs_int* final_species,
                 const char* species_id, const char* species_name, const eqs_int* species_name_len,
                 const double* coke_aw, const eqs_int* ptpos, const double* xl, const eqs_int* lmpos,
                 const double* a16, const eqs_int* nvp, const eqs_int* nlump, const fcc::risr::Splines* splines,
                 const double* factors, const eqs_int* mfunit, eqs_int* ierr, eqs_len model_len, eqs_len title_len,
                 eqs_len mech_len);

// EQS_RISRMAK, the console builder: 1-3 LW, LIW, LCW; 4-6 the real,
// integer and character workspaces; 7 the host word of the model-file
// routines; the character workspace's element length.
void EQS_RISRMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);

// EQX_RISRBLD, the model description of a build and its model files:
// 1 the model directory (48); 2 the model name (32); 3 the title box; 4 its
// copy for the collocation data (five lines of 80 each); 5 the builder's
// model data; 6 its mechanism slot; 7 the slot's lists; 8 the closed-form
// counts (EQX_RISRNMNZ's); 9-38 the build arrays in EQS_MDLFILE's order
// (X, the three bound fields, the two index lists, five integer arrays and
// a count word, the column and row lists, labels, names, equation names,
// the seven flag arrays, the three tails with their lengths); 39 the host
// word of the model-file routines; 40 LUCON; 41 LUMSG; 42 the error count
// (added to). Lengths: directory, model name, title box.
void EQX_RISRBLD(const char* dir, const char* model, const char* tbox, const char* tbox2,
                 const fcc::risr::InstanceData* data, fcc::kin::MechSlot* slot, const fcc::risr::MechLists* lists,
                 const fcc::risr::Counts* counts, double* x, double* lo, double* up, double* b3, eqs_int* idx1,
                 eqs_int* idx2, eqs_int* ia1, eqs_int* ia2, eqs_int* ia3, eqs_int* ia4, eqs_int* ia5,
                 const eqs_int* count, eqs_int* cols, eqs_int* rows, char* labels, char* vnames, char* enames,
                 char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream, char* f7, const eqs_int* ti_n,
                 eqs_int* ti, const eqs_int* tr_n, double* tr, const eqs_int* tc_n, char* tc, eqs_int* mfctx,
                 const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr, eqs_len dir_len, eqs_len model_len,
                 eqs_len tbox_len);

// EQS_RISRQINI, the initialisation dialogue of a build: 1 NVAR; 2 the
// copied values (out: the feed vapour's L + 5 from 1, the catalyst's 17
// after them, the lumps' 2T after those; 0 where nothing was copied);
// 3 the answer (out, one character: N when the user declined); 4
// KinSpeciesHeader; 5 the number of streams (out: 2 once the dialogue
// runs); 6 the general options (word 1 at 4: no dialogue); 7 the real room
// for the other model's data; 8 LCW; 9 LIW; 10 that real room; 11 the
// character workspace; 12 the integer workspace; 13 the host word of the
// model-file routines; 14 LUSTD; 15 LUOUT; 16 the error count. Lengths:
// the answer, the character workspace.
void EQS_RISRQINI(const eqs_int* nvar, double* v, char* answer, const eqs_int* header, eqs_int* nstreams,
                  const eqs_int* gopt, const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2,
                  char* cw, eqs_int* iw, eqs_int* mfctx, const eqs_int* u1, const eqs_int* u2, eqs_int* nerr,
                  eqs_len answer_len, eqs_len cw_len);

// The point drivers and the report driver, reached from the entry routine.
//
// EQX_RISRRES, the residuals of one collocation point: 1 model name (32);
// 2 F; 3-39 the kinetic slot set (kinetics/blocks/kinblocks.h, S1 the
// instance's RISR_IOPT); 40 MechLists::comp_no; 41 final_comp_no;
// 42 final_species; 43 the coke element weights; 44 the thermo options;
// 45 RISR_DEBUG; 46 Cpt; 47 ZP; 48 XP; 49 DXP; 50 XL; 51 RISR_FACTORS;
// 52 RISR_MFUNIT; 53 RISR_RATES; 54 RISR_RCONST; 55 RISR_NETGEN; 56 LUERR;
// 57 LULOG; 58 the error flag (added to).
void EQX_RISRRES(const char* model, double* f, FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no,
                 const eqs_int* final_comp_no, const eqs_int* final_species, const double* coke_aw,
                 const eqs_int* thermo, const eqs_int* debug, const eqs_int* cpt, const double* zp, const double* xp,
                 const double* dxp, const double* xl, const double* factors, const eqs_int* mfunit, double* rates,
                 double* rconst, double* netgen, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr,
                 eqs_len model_len);
// EQX_RISRJAC, the Jacobian values of one point in the declared order:
// 1 model name; 2 the Jacobian equation counter (in/out); 3 A; 4 DWT;
// 5 NZ_tot (in/out); 6-42 the slot set; 43-61 positions 40-55 of
// EQX_RISRRES followed by the Jacobian work array (354 reals); 62 LUERR;
// 63 LULOG; 64 the error flag.
void EQX_RISRJAC(const char* model, eqs_int* eqn, double* a, const double* dwt, eqs_int* nz_tot,
                 FCC_KIN_SLOT_PARAMS, const eqs_int* comp_no, const eqs_int* final_comp_no,
                 const eqs_int* final_species, const double* coke_aw, const eqs_int* thermo, const eqs_int* debug,
                 const eqs_int* cpt, const double* zp, const double* xp, const double* dxp, const double* xl,
                 const double* factors, const eqs_int* mfunit, double* rates, double* rconst, double* netgen,
                 double* work, const eqs_int* luerr, const eqs_int* lulog, eqs_int* ierr, eqs_len model_len);
// EQX_RISRPTDR, the report (nothing when RISR_IOPT word 10 is 0): 1 model
// name; 2 LURPT; 3 title (80); 4 the mechanism's name (8); 5-41 the slot
// set; 42 ProfSel; 43-45 the slot's MechLists comp_no, final_comp_no,
// final_species; 46-49 SpeciesId, SpeciesIdLen, SpeciesName, SpeciesNameLen;
// 50-52 the slot's RxnClassName, SelClassName, ActGroupName (not read);
// 53 the coke element weights; 54 the thermo options; 55 RISR_DEBUG; 56 XP;
// 57 DXP; 58 XL; 59 argument 16 of the entry; 60 the spline limit (20);
// 61 NVAR and 62 NEQN of the entry; 63 Splines; 64 RISR_FACTORS;
// 65 RISR_MFUNIT; 66 LUERR; 67 LULOG; 68 the error count (added to).
// Lengths of the eight texts: model (32), title (80), mechanism name (8),
// SpeciesId and SpeciesName (32), RxnClassName, SelClassName and
// ActGroupName (30).
void EQX_RISRPTDR(const char* model, const eqs_int* lurpt, const char* title, const char* mech_name,
                  FCC_KIN_SLOT_PARAMS, const void* profsel, const eqs_int* comp_no, const eqs_int* final_comp_no,
                  const eqs_int* final_species, const char* species_id, const eqs_int* species_id_len,
                  const char* species_name, const eqs_int* species_name_len, const char* rxn_class_name,
                  const char* sel_class_name, const char* act_group_name, const double* coke_aw,
                  const eqs_int* thermo, const eqs_int* debug, const double* xp, const double* dxp, const double* xl,
                  const double* a16, const eqs_int* spline_limit, const eqs_int* nvar, const eqs_int* neqn,
                  const void* splines, const double* factors, const eqs_int* mfunit, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr, eqs_len model_len, eqs_len title_len, eqs_len mech_len,
                  eqs_len id_len, eqs_len name_len, eqs_len rxn_class_len, eqs_len sel_class_len,
                  eqs_len act_group_len);

}  // extern "C"
