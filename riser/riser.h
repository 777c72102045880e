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
// Adds OFFSET to every point position (the point pattern routine does so
// for the columns of point Cpt, offset (Cpt - 1)·NVP).
void shift_point_positions(i64* pos, i64 offset);

// The block's constants from the host's current units (each routine keeps
// its own copy from its first call on; false when a look-up failed, with
// the failures added to IERR).
struct BlockConst {
  double lm = 1.0, gc = 0.0, f_rho = 1.0, f_mu = 1.0, f_v = 1.0, f_cp = 1.0, f_k = 1.0, f_p = 1.0, o_p = 0.0,
         f_tk = 1.0;
  i64 flow_cur = 0, flow_kmolh = 0;  // the molar-flow units of the rate block's copy
};
bool block_constants(BlockConst& c, i64 luerr, i64 lulog, i64* ierr);
// A routine's own copy, looked up until a first call succeeds.
struct BlockConstCache {
  BlockConst c{};
  bool done = false;
  const BlockConst& get(i64 luerr, i64 lulog, i64* ierr) {
    if (!done) done = block_constants(c, luerr, lulog, ierr);
    return c;
  }
};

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

// The point drivers and the report driver, reached from the entry routine
// (referenced weakly there until they are part of the library).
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
// 50 the coke element weights; 51 the thermo options; 52 RISR_DEBUG; 53 XP;
// 54 DXP; 55 XL; 56 argument 16 of the entry; 57 the spline limit (20);
// 58 NVAR and 59 NEQN of the entry; 60 Splines; 61 RISR_FACTORS;
// 62 RISR_MFUNIT; 63 LUERR; 64 LULOG; 65 the error count (added to).
// Lengths: model, title, mechanism name, SpeciesId, SpeciesName.
void EQX_RISRPTDR(const char* model, const eqs_int* lurpt, const char* title, const char* mech_name,
                  FCC_KIN_SLOT_PARAMS, const void* profsel, const eqs_int* comp_no, const eqs_int* final_comp_no,
                  const eqs_int* final_species, const char* species_id, const eqs_int* species_id_len,
                  const char* species_name, const eqs_int* species_name_len, const double* coke_aw,
                  const eqs_int* thermo, const eqs_int* debug, const double* xp, const double* dxp, const double* xl,
                  const double* a16, const eqs_int* spline_limit, const eqs_int* nvar, const eqs_int* neqn,
                  const void* splines, const double* factors, const eqs_int* mfunit, const eqs_int* luerr,
                  const eqs_int* lulog, eqs_int* ierr, eqs_len model_len, eqs_len title_len, eqs_len mech_len,
                  eqs_len id_len, eqs_len name_len);

}  // extern "C"
