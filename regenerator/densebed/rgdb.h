// The regenerator dense bed's shared declarations: the calling forms of its
// exported routines and the table of its variable groups.
//
// The variable groups, one table for every routine of the family: the 69 groups of the point vector (XP, and in the same layout the
// axial derivatives DXP), then the 81 groups of the lumped vector (XL), in
// the order of the offsets routine EQS_RGDBVIDX. Each entry gives the
// group's stem, its length, the unit class of its labels, the option that
// makes it present and whether the rows read its axial derivative.
//
// The exported routines with long group lists take the groups as separate
// arguments in this order; their parameter lists and calls are generated
// from the table, and the groups are packed into a Groups record at once.
#pragma once

#include <cstdint>

#include "host/eqs_host.h"

namespace fcc::rgdb {

using i64 = std::int64_t;

// Length of a group, by the instance's symbols (N gases, NSTAN standpipes,
// NGASS gas outlets). Inside: the last N places of the group before it.
enum class Len { One, Two, Three, Four, Seven, N, Stream, Cat, KinPoint, KinParam, Nstan, Outlets, Ngass, Inside };
// What makes a group present: always, segregated burning (word 26 = 1), two
// or more standpipes (word 6), two or more gas outlets (word 14).
enum class Opt { Always, Seg, Stan, Gass };
// Unit class of the labels (the example unit of the class, a fixed text,
// or a kind of stream).
enum class Unit {
  None, MolarFlow, Temp, Pres, MolarEnth, MolarVol, Dens, Visc, Length, Area, Volume, VolFlow, Velocity, Time,
  SpecEnth, Duty, Mass, ThermCond, HeatCap, MolarHeatCap, MassFlow, Mf, Wf, Vapor, Catalyst, DutyPerArea, Kinetic
};

// X(stem, length, unit, option, derivative read)
#define RGDB_POINT_GROUPS(X)                                  \
  X(Bed_Tot_Mol_Gas, One, MolarFlow, Always, 1)               \
  X(Bed_Tot_mol, N, MolarFlow, Always, 1)                     \
  X(Bed_Temp, One, Temp, Always, 1)                           \
  X(Bed_Pres, One, Pres, Always, 1)                           \
  X(Avg_Bed_Void, One, None, Always, 0)                       \
  X(Avg_Bed_Solids, One, None, Always, 0)                     \
  X(Avg_Bed_Density, One, Dens, Always, 0)                    \
  X(Bed_Delta_P, One, Pres, Always, 1)                        \
  X(Int_Avg_Bed_Pres, One, Pres, Always, 1)                   \
  X(XSect_Area_Bed, One, Area, Always, 0)                     \
  X(Vessel_Diameter, One, Length, Always, 0)                  \
  X(Tot_Vel_Spfcl, One, Velocity, Always, 0)                  \
  X(Tot_Vol_Flow, One, VolFlow, Always, 0)                    \
  X(Tot_Vol_Bed, One, Volume, Always, 1)                      \
  X(Tot_Vol_Emul, One, Volume, Always, 1)                     \
  X(Bed_Mass_Holdup, One, MassFlow, Always, 1)                \
  X(Bed_Height, One, Length, Always, 0)                       \
  X(Bed_Z, One, None, Always, 0)                              \
  X(Bed_Wall_Area, One, Area, Always, 1)                      \
  X(Coke_Burn, One, MassFlow, Always, 1)                      \
  X(Carbon_Burn, One, MassFlow, Seg, 1)                       \
  X(Hydrogen_Burn, One, MassFlow, Seg, 1)                     \
  X(Bub_Gas, Stream, Vapor, Always, 0)                        \
  X(Bub_Gas_mf, Inside, Mf, Always, 1)                        \
  X(Mass_Bub_Gas, One, MassFlow, Always, 0)                   \
  X(Vol_Bub_Gas, One, VolFlow, Always, 0)                     \
  X(Dens_Bub_Gas, One, Dens, Always, 0)                       \
  X(Visc_Bub_Gas, One, Visc, Always, 0)                       \
  X(ThCond_Bub_Gas, One, ThermCond, Always, 0)                \
  X(Cp_Bub_Gas, One, HeatCap, Always, 0)                      \
  X(Vel_Spfcl_Bub_Gas, One, Velocity, Always, 0)              \
  X(Partial_Pres, N, Pres, Always, 1)                         \
  X(Bed_Frac_Bubbles, One, None, Always, 0)                   \
  X(XArea_Bub_Phase, One, Area, Always, 0)                    \
  X(Mean_Bub_Diam, One, Length, Always, 0)                    \
  X(Mean_Bub_SurfArea, One, Area, Always, 0)                  \
  X(Mean_Bub_Vol, One, Volume, Always, 0)                     \
  X(Avg_No_Bubbles, One, None, Always, 0)                     \
  X(Bub_Rise_Rate, One, Velocity, Always, 0)                  \
  X(Bub_Rise_Vel, One, Velocity, Always, 0)                   \
  X(Eff_Bub_Res_Time, One, Time, Always, 1)                   \
  X(Bub_Diam_Max, Four, Length, Always, 0)                    \
  X(Em_Gas, Stream, Vapor, Always, 0)                         \
  X(Em_Gas_mf, Inside, Mf, Always, 0)                         \
  X(Mass_Em_Gas, One, MassFlow, Always, 0)                    \
  X(Vol_Em_Gas, One, VolFlow, Always, 0)                      \
  X(Dens_Em_Gas, One, Dens, Always, 0)                        \
  X(Visc_Em_Gas, One, Visc, Always, 0)                        \
  X(ThCond_Em_Gas, One, ThermCond, Always, 0)                 \
  X(Cp_Em_Gas, One, MolarHeatCap, Always, 0)                  \
  X(Vel_Spfcl_Em_Gas, One, Velocity, Always, 0)               \
  X(Eff_Vel_Emulsion, One, Velocity, Always, 0)               \
  X(Bed_Frac_Emulsion, One, None, Always, 0)                  \
  X(XArea_Emul_Phase, One, Area, Always, 0)                   \
  X(Emul_Void_Frac, One, None, Always, 0)                     \
  X(Emul_Solid_Frac, One, None, Always, 0)                    \
  X(Emul_Bulk_Density, One, Dens, Always, 0)                  \
  X(Delta_Density, One, Dens, Always, 0)                      \
  X(Archemedes_No, One, None, Always, 0)                      \
  X(Vel_Spfcl_Min_Fl, One, Velocity, Always, 0)               \
  X(Vel_Spfcl_Min_Bub, One, Velocity, Always, 0)              \
  X(Void_Min_Fl, One, None, Always, 0)                        \
  X(Void_Min_Fl_Sq, One, None, Always, 0)                     \
  X(Void_Min_Bub, One, None, Always, 0)                       \
  X(Void_Min_Bub_Sq, One, None, Always, 0)                    \
  X(Pct_Abv_MF_Void, One, Velocity, Always, 0)                \
  X(Pct_Abv_MF_Vel, One, Velocity, Always, 0)                 \
  X(Part_Reynolds_No, One, None, Always, 0)                   \
  X(Kin_Point, KinPoint, Kinetic, Always, 0)

#define RGDB_LUMPED_GROUPS(X)                                 \
  X(Spent_Vap, Stream, Vapor, Always, 0)                      \
  X(Spent_Vap_Mass, One, MassFlow, Always, 0)                 \
  X(Regen_Air, Stream, Vapor, Always, 0)                      \
  X(Regen_Air_Mass, One, MassFlow, Always, 0)                 \
  X(Regen_Air_DP_Inlet, One, Pres, Always, 0)                 \
  X(Enrich_Air, Stream, Vapor, Always, 0)                     \
  X(Enrich_Air_Mass, One, MassFlow, Always, 0)                \
  X(Enrich_Air_DP_Inlet, One, Pres, Always, 0)                \
  X(Spent, Cat, Catalyst, Always, 0)                          \
  X(Spent_Solid_DP_In, One, Pres, Always, 0)                  \
  X(Cycl, Cat, Catalyst, Always, 0)                           \
  X(Reflux, Cat, Catalyst, Always, 0)                         \
  X(StPipe_Flow, Nstan, MassFlow, Stan, 0)                    \
  X(StPipe_Ratio, Nstan, None, Stan, 0)                       \
  X(Bub_Gas_Out, Stream, Vapor, Always, 0)                    \
  X(Eml_Gas_Out, Stream, Vapor, Always, 0)                    \
  X(Mix_Gas_Out, Stream, Vapor, Always, 0)                    \
  X(Mix_Outlets, Outlets, Vapor, Gass, 0)                     \
  X(Mix_SplRatio, Ngass, None, Gass, 0)                       \
  X(Entr, Cat, Catalyst, Always, 0)                           \
  X(Regen, Cat, Catalyst, Always, 0)                          \
  X(Init_Tot_Gas, Stream, Vapor, Always, 0)                   \
  X(Init_Tot_Gas_Mass, One, MassFlow, Always, 0)              \
  X(Init_Tot_Cat_Mass, Seven, Wf, Always, 0)                  \
  X(CokeRC_Kinetic, One, Wf, Always, 0)                       \
  X(CarbonRC_Kinetic, One, Wf, Always, 0)                     \
  X(HydrogenRC_Kinetic, One, Wf, Always, 0)                   \
  X(Total_Coke_Mass_In, One, MassFlow, Always, 0)             \
  X(Total_Coke_Mass_Out, One, MassFlow, Always, 0)            \
  X(Bed_Catalyst_Inventory, One, Mass, Always, 0)             \
  X(Init_Cat_Inventory, Two, Mass, Always, 0)                 \
  X(Regen_Vess_ID_Base, One, None, Always, 0)                 \
  X(Spent_Cat_Height, One, Length, Always, 0)                 \
  X(Regen_Cat_Height, One, Length, Always, 0)                 \
  X(Dense_Bed_Height, One, Length, Always, 0)                 \
  X(Dense_Bed_Height_Init, Two, Length, Always, 0)            \
  X(Dense_Bed_Volume, One, Volume, Always, 0)                 \
  X(Dense_Bed_Volume_Init, Two, Volume, Always, 0)            \
  X(Tot_Emul_Volume, One, Volume, Always, 0)                  \
  X(Tot_Emul_Volume_Init, Two, Volume, Always, 0)             \
  X(Tot_Bed_Wall_Area, One, Area, Always, 0)                  \
  X(Bed_Wall_Area_Init, Two, Area, Always, 0)                 \
  X(Avg_Bed_Bulk_Dens, One, Dens, Always, 0)                  \
  X(Avg_Emul_Bulk_Dens, One, Dens, Always, 0)                 \
  X(Eff_Bub_Res_Time_Blk, One, Time, Always, 0)               \
  X(Eff_Bub_Res_Time_Init, Two, Time, Always, 0)              \
  X(Bed_Delta_P_Total, One, Pres, Always, 0)                  \
  X(Bed_Delta_P_Init, Two, Pres, Always, 0)                   \
  X(Bed_Pressure_Top, One, Pres, Always, 0)                   \
  X(Bed_Pressure_Bot, One, Pres, Always, 0)                   \
  X(Int_Avg_Bed_Pres_Init, Two, Pres, Always, 0)              \
  X(Emulsion_Temp, One, Temp, Always, 0)                      \
  X(Emulsion, N, Mf, Always, 0)                               \
  X(Avg_pp_Init, N, Pres, Always, 0)                          \
  X(Avg_pp_Final, N, Pres, Always, 0)                         \
  X(Coke_Conversion, One, None, Always, 0)                    \
  X(Coke_H_C_Mol_Ratio_RG, One, None, Always, 0)              \
  X(Coke_H_C_Mol_Ratio_In, One, None, Always, 0)              \
  X(Avg_MW_Coke, One, None, Always, 0)                        \
  X(Mass_Coke_Burn_Init, Two, MassFlow, Always, 0)            \
  X(Mass_C_Burn_Init, Two, MassFlow, Seg, 0)                  \
  X(Mass_H_Burn_Init, Two, MassFlow, Seg, 0)                  \
  X(Mass_Stripper_Coke, One, MassFlow, Always, 0)             \
  X(DH_Stripper_Coke_Desorp, One, SpecEnth, Always, 0)        \
  X(Moles_H_InitBurn, One, MolarFlow, Always, 0)              \
  X(Delta_Enth_Tot_Gas, One, Duty, Always, 0)                 \
  X(Delta_Enth_Tot_Cat, One, Duty, Always, 0)                 \
  X(Ext_Heat_Addition, One, Duty, Always, 0)                  \
  X(Ext_Heat_Removal, One, Duty, Always, 0)                   \
  X(Heat_Loss_Tot, One, Duty, Always, 0)                      \
  X(Pres_Spent_Cat_In, One, Pres, Always, 0)                  \
  X(Pres_Regen_Cat_Out, One, Pres, Always, 0)                 \
  X(Em_Void_Regen_Cat, Three, None, Always, 0)                \
  X(DP_Overall_parm, One, None, Always, 0)                    \
  X(Heat_Loss_Area_parm, Two, DutyPerArea, Always, 0)         \
  X(Emul_Void_parm, One, None, Always, 0)                     \
  X(Bub_Rise_Rate_parm, One, None, Always, 0)                 \
  X(Emul_Spfcl_Vel_parm, One, None, Always, 0)                \
  X(Frac_Part_45um, One, None, Always, 0)                     \
  X(Bub_Diam_parm, Three, None, Always, 0)                    \
  X(Kin_Param, KinParam, Kinetic, Always, 0)

// The 16 groups whose axial derivatives the residuals receive, in the order
// of their arguments.
#define RGDB_DERIV_GROUPS(X)                                                                                       \
  X(Bed_Tot_Mol_Gas) X(Bed_Tot_mol) X(Bed_Temp) X(Bed_Pres) X(Bed_Delta_P) X(Int_Avg_Bed_Pres) X(Tot_Vol_Bed)     \
      X(Tot_Vol_Emul) X(Bed_Mass_Holdup) X(Bub_Gas_mf) X(Partial_Pres) X(Bed_Wall_Area) X(Coke_Burn)             \
          X(Carbon_Burn) X(Hydrogen_Burn) X(Eff_Bub_Res_Time)

// The 16 point groups whose offsets the residuals receive as integers (to
// name point variables to the profile), in the order of their arguments.
#define RGDB_OFFSET_GROUPS(X)                                                                                      \
  X(Bed_Pres) X(Bed_Delta_P) X(Bub_Gas) X(Em_Gas) X(Bed_Mass_Holdup) X(Tot_Vol_Bed) X(Tot_Vol_Emul) X(Avg_Bed_Void) \
      X(Emul_Void_Frac) X(Eff_Bub_Res_Time) X(Int_Avg_Bed_Pres) X(Partial_Pres) X(Bed_Wall_Area) X(Coke_Burn)      \
          X(Carbon_Burn) X(Hydrogen_Burn)

#define RGDB_ENUM_(stem, ...) stem,
enum PointGroup : int { RGDB_POINT_GROUPS(RGDB_ENUM_) kPointGroups };
enum LumpedGroup : int { RGDB_LUMPED_GROUPS(RGDB_ENUM_) kLumpedGroups };
#undef RGDB_ENUM_
static_assert(kPointGroups == 69 && kLumpedGroups == 81);

#define RGDB_DERIV_ENUM_(stem) d_##stem,
enum DerivGroup : int { RGDB_DERIV_GROUPS(RGDB_DERIV_ENUM_) kDerivGroups };
#undef RGDB_DERIV_ENUM_
#define RGDB_OFFSET_ENUM_(stem) o_##stem,
enum OffsetGroup : int { RGDB_OFFSET_GROUPS(RGDB_OFFSET_ENUM_) kOffsetGroups };
#undef RGDB_OFFSET_ENUM_
static_assert(kDerivGroups == 16 && kOffsetGroups == 16);

struct GroupInfo {
  const char* stem;
  Len len;
  Unit unit;
  Opt opt;
  bool deriv;
};

#define RGDB_INFO_(stem, len, unit, opt, d) GroupInfo{#stem, Len::len, Unit::unit, Opt::opt, d != 0},
inline constexpr GroupInfo kPointInfo[kPointGroups] = {RGDB_POINT_GROUPS(RGDB_INFO_)};
inline constexpr GroupInfo kLumpedInfo[kLumpedGroups] = {RGDB_LUMPED_GROUPS(RGDB_INFO_)};
#undef RGDB_INFO_

// The point group of each derivative and offset argument.
#define RGDB_MAP_(stem) stem,
inline constexpr PointGroup kDerivOf[kDerivGroups] = {RGDB_DERIV_GROUPS(RGDB_MAP_)};
inline constexpr PointGroup kOffsetOf[kOffsetGroups] = {RGDB_OFFSET_GROUPS(RGDB_MAP_)};
#undef RGDB_MAP_

// The 150 offsets of EQS_RGDBVIDX: the point groups from 1, then the
// lumped groups from L0. An absent group has the offset 1.
struct Offsets {
  i64 point[kPointGroups] = {};
  i64 lumped[kLumpedGroups] = {};
  i64 npv = 0;    // point-vector length
  i64 nlump = 0;  // lumped variables (from L0)
};

// The symbols of the layout.
struct Shape {
  i64 n = 0;       // gases
  bool seg = false;
  i64 nstan = 1, ngass = 1;
};
Shape shape_of(const i64* iopt, i64 ncomp);
bool present(Opt opt, const Shape& s);
i64 length(Len len, const Shape& s);
// The layout from L0 (the offsets routine's algorithm).
Offsets layout(const Shape& s, i64 l0 = 1);

}  // namespace fcc::rgdb

// Parameter lists generated from the table (each item with its leading
// comma): the point groups (XP slices),
// the derivative groups (DXP slices), the lumped groups (XL slices), the
// integer offsets, and the 150 offsets of EQS_RGDBVIDX.
#define RGDB_XP_PARAM_(stem, ...) , const double* xp_##stem
#define RGDB_DX_PARAM_(stem) , const double* dx_##stem
#define RGDB_XL_PARAM_(stem, ...) , const double* xl_##stem
#define RGDB_IO_PARAM_(stem) , const eqs_int* io_##stem
#define RGDB_VP_PARAM_(stem, ...) , eqs_int* vp_##stem
#define RGDB_VL_PARAM_(stem, ...) , eqs_int* vl_##stem
#define RGDB_GROUP_PARAMS                                                                                        \
  RGDB_POINT_GROUPS(RGDB_XP_PARAM_) RGDB_DERIV_GROUPS(RGDB_DX_PARAM_) RGDB_LUMPED_GROUPS(RGDB_XL_PARAM_)         \
      RGDB_OFFSET_GROUPS(RGDB_IO_PARAM_)
// The parameters' names, to hand a call on unchanged.
#define RGDB_XP_NAME_(stem, ...) , xp_##stem
#define RGDB_DX_NAME_(stem) , dx_##stem
#define RGDB_XL_NAME_(stem, ...) , xl_##stem
#define RGDB_IO_NAME_(stem) , io_##stem
#define RGDB_GROUP_PARAM_NAMES                                                                                   \
  RGDB_POINT_GROUPS(RGDB_XP_NAME_) RGDB_DERIV_GROUPS(RGDB_DX_NAME_) RGDB_LUMPED_GROUPS(RGDB_XL_NAME_)            \
      RGDB_OFFSET_GROUPS(RGDB_IO_NAME_)
#define RGDB_IP_PARAM_(stem, ...) , double* ip_##stem
#define RGDB_IL_PARAM_(stem, ...) , double* il_##stem
#define RGDB_INI_PARAMS RGDB_POINT_GROUPS(RGDB_IP_PARAM_) RGDB_LUMPED_GROUPS(RGDB_IL_PARAM_)
#define RGDB_VIDX_PARAMS RGDB_POINT_GROUPS(RGDB_VP_PARAM_) RGDB_LUMPED_GROUPS(RGDB_VL_PARAM_)

// Columns of the 69 point groups at a point and of the 81 lumped groups.
#define RGDB_CP_PARAM_(stem, ...) , const eqs_int* cp_##stem
#define RGDB_CL_PARAM_(stem, ...) , const eqs_int* cl_##stem
#define RGDB_COL_PARAMS RGDB_POINT_GROUPS(RGDB_CP_PARAM_) RGDB_LUMPED_GROUPS(RGDB_CL_PARAM_)

extern "C" {

// Entry routine (distributed entry protocol, 23 arguments).
void EQS_RGDB(eqs_int* nvar, eqs_int* neqn, void* a3, void* a4, double* xp, double* xl, double* zp, double* f,
              double* a, double* dxp, double* dwt, void* a12, void* a13, eqs_int* cpt, void* a15, double* a16,
              eqs_int* nz_tot, void* a18, void* a19, void* a20, void* a21, eqs_int* ideriv, eqs_int* info);

// Offsets of the 150 groups (154 arguments): point groups from 1, lumped
// groups from L0; an absent group gets 1. KIN_INDEX is not read.
void EQS_RGDBVIDX(const eqs_int* iopt, const eqs_int* kin_index, const eqs_int* ncomp, const eqs_int* l0
                  RGDB_VIDX_PARAMS);

// Configuration reader (27 arguments): fills one instance's storage and the
// spline configuration; NERR is set (0 when the file was read cleanly).
void EQS_RGDBCFG(const char* dir, const char* name, char* title, const eqs_int* ccap, eqs_int* iopt,
                 eqs_int* kin_index, double* geom, double* conv, eqs_int* unitc, eqs_int* topt, eqs_int* gopt,
                 eqs_int* ncomp, eqs_int* comp, char* abbr, eqs_int* abbrlen, char* cname, double* mw,
                 eqs_int* trace, const eqs_int* scap, eqs_int* nspl, eqs_int* orders, double* breaks,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len dir_len, eqs_len name_len,
                 eqs_len title_len, eqs_len abbr_len, eqs_len cname_len);

// Residuals of one collocation point (208 arguments), or the structural
// twin EQS_RGDBNS when the host flag "SPAR" is 1 (the same arguments).
#define RGDB_RES_PARAMS                                                                                           \
  const char *name, double *f, const eqs_int *iopt, const eqs_int *kin_index, const double *geom,                \
      const eqs_int *ncomp, const eqs_int *comp, const double *mw, const eqs_int *trace, const eqs_int *cpt,     \
      const double *zp RGDB_GROUP_PARAMS, const double *conv, const eqs_int *unitc, const void *cokerec,        \
      const eqs_int *topt, const eqs_int *gopt, double *sc_xl, double *sc_rl, double *sc_rv, double *sc_r3,      \
      double *sc_r4, double *sc_r5, double *sc_r6, const eqs_int *luerr, const eqs_int *lulog, eqs_int *nerr,   \
      eqs_len name_len
void EQS_RGDBRES(RGDB_RES_PARAMS);
void EQS_RGDBNS(RGDB_RES_PARAMS);

// Jacobian values of one collocation point: the residuals' inputs, with the
// mode, the running row count, the values A, the weights DWT and NZ_tot.
void EQS_RGDBJAC(const char* name, eqs_int* info, eqs_int* jcount, double* a, const double* dwt, eqs_int* nz_tot,
                 const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* topt,
                 const eqs_int* ncomp, const eqs_int* comp, const double* mw, const eqs_int* trace,
                 const eqs_int* cpt, const double* zp RGDB_GROUP_PARAMS, const double* conv, double* sc_xl,
                 double* sc_rl, double* sc_rv, double* sc_r3, double* sc_r4, double* sc_r5, double* sc_dx,
                 const eqs_int* luerr, const eqs_int* lulog, eqs_int* nerr, eqs_len name_len);

// Report (mode 5).
void EQS_RGDBRPT(const char* name, const eqs_int* lurpt, const char* title, const eqs_int* iopt,
                 const eqs_int* kin_index, const double* geom, const eqs_int* unitc, const double* conv,
                 const eqs_int* gopt, const eqs_int* topt, const eqs_int* ncomp, const eqs_int* comp,
                 const char* abbr, const char* cname, const eqs_int* abbrlen, const eqs_int* offsets150,
                 const double* xl, const double* a16, const eqs_int* scap, const eqs_int* nvar, const eqs_int* neqn,
                 const eqs_int* nspl, const eqs_int* orders, const double* breaks, const eqs_int* luerr,
                 const eqs_int* lulog, eqs_int* nerr, eqs_len name_len, eqs_len title_len, eqs_len abbr_len,
                 eqs_len cname_len);

// Kinetics index table (40 words) for NCOMP gases; the other arguments are
// not read.
void EQS_RGDKINSET(eqs_int* index, const eqs_int* ncomp, const eqs_int* comp, const eqs_int* luerr,
                   const eqs_int* lulog, eqs_int* nerr);
// Adds the kinetics block's non-zeros per point to N and returns it: 113,
// or 121 with segregated burning. A3 and A4 are not read.
eqs_int EQS_RGDKINNZ(eqs_int* n, const eqs_int* iopt, const void* a3, const void* a4);

// The 28 kinetics rows of one point at F(COUNT + 1 ..) (54 arguments), or
// the kinetics twin EQS_RGDKINNS when "SPAR" is 1; COUNT advances by 28.
#define RGDB_KIN_PARAMS                                                                                           \
  char *name, eqs_int *count, double *f, const eqs_int *iopt, const void *a5, const eqs_int *kin_index,          \
      const void *a7, const void *a8, const void *a9, const void *a10, const void *a11, const void *a12,         \
      const void *a13, const void *a14, const double *bub_mf, const double *bed_pres, const double *bub_mvol,    \
      const double *bed_dens, const double *bed_void, const double *lnk, const double *rate,                    \
      const double *netgen, const double *ratio, const double *inv_ratio, const double *coef,                   \
      const double *coke_rc, const double *carbon_rc, const double *hydrogen_rc, const double *pp_o2,           \
      const double *emul_temp, const double *emul_mf, const double *hc_ratio, const double *mw_coke,            \
      const double *ln_a, const double *ea, const double *a_ratio, const double *cat_act,                       \
      const double *gas_act, const double *m1, const double *m2, const double *m3, const double *m4,            \
      const double *m5, const double *m6, const double *m7, const double *pk, const double *pc,                 \
      const double *dh_desorp, const double *f_dens, const double *f_hour, eqs_int *lu1, eqs_int *lu2,          \
      eqs_int *nerr, eqs_len name_len
void EQS_RGDKINRES(RGDB_KIN_PARAMS);
void EQS_RGDKINNS(RGDB_KIN_PARAMS);

// Counts (24 arguments): variables per point, lumped variables, point-1-only
// rows, rows at every point, differential rows, rows of point 1 and of a
// later point, and the totals of variables, equations and non-zeros.
void EQS_RGDBNMNZ(const char* name, const eqs_int* nspl, const eqs_int* orders, const double* breaks,
                  const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* topt,
                  const eqs_int* ncomp, const eqs_int* comp, eqs_int* npv, eqs_int* nlump, eqs_int* ne_pt1only,
                  eqs_int* ne_every, eqs_int* ne_diff, eqs_int* ne_pt1, eqs_int* ne_later, eqs_int* nvar,
                  eqs_int* neqn, eqs_int* nnz, const eqs_int* trace, const eqs_int* lucon, const eqs_int* lulist,
                  eqs_int* nerr, eqs_len name_len);
// Entries that the pattern of one point declares (18 arguments), added to COUNT.
void EQS_RGDBPTNZ(const char* name, eqs_int* count, const eqs_int* point, const eqs_int* nspl, const eqs_int* orders,
                  const double* breaks, const eqs_int* spline, const eqs_int* place, const eqs_int* iopt,
                  const void* a10, const void* a11, const void* a12, const eqs_int* ncomp, const void* a14,
                  const eqs_int* trace, const void* a16, const eqs_int* lu2, eqs_int* nerr, eqs_len name_len);
// The pattern of one point through EQS_NEXT_NZ (173 arguments).
void EQS_RGDBPTAS(const char* name, eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols, const eqs_int* point,
                  const eqs_int* last_offset, const eqs_int* npv, const eqs_int* nspl, const eqs_int* orders,
                  const double* breaks, const eqs_int* spline, const eqs_int* place, const eqs_int* iopt,
                  const eqs_int* kin_index, const double* geom, const void* a17, const eqs_int* ncomp,
                  const void* a19, const eqs_int* trace RGDB_COL_PARAMS, const eqs_int* lu1, const eqs_int* lu2,
                  eqs_int* nerr, eqs_len name_len);
// The sparsity driver (171 arguments): every point's pattern, the junction
// rows, the counts against the expected ones (context 2).
void EQS_RGDBASDR(const char* name, eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols, const eqs_int* npv,
                  const eqs_int* nspl, const eqs_int* orders, const double* breaks, const eqs_int* nz_expected,
                  const eqs_int* rows_expected, const eqs_int* iopt, const eqs_int* kin_index, const double* geom,
                  const void* a15, const eqs_int* ncomp, const void* a17, const eqs_int* trace RGDB_COL_PARAMS,
                  const eqs_int* lu1, const eqs_int* lu2, eqs_int* nerr, eqs_len name_len);

// The kinetics' pattern of one point (46 arguments).
void EQS_RGDKINAS(eqs_int* row, eqs_int* nz, eqs_int* rows, eqs_int* cols, const eqs_int* iopt, const void* a6,
                  const eqs_int* kin_index, const void* a8, const void* a9, const void* a10, const void* a11,
                  const void* a12, const void* a13, const eqs_int* c_bub_mf, const eqs_int* c_bed_pres,
                  const eqs_int* c_bub_mvol, const eqs_int* c_bed_dens, const eqs_int* c_bed_void, const eqs_int* c_lnk,
                  const eqs_int* c_rate, const eqs_int* c_netgen, const eqs_int* c_ratio, const eqs_int* c_inv,
                  const eqs_int* c_coef, const eqs_int* c_coke_rc, const eqs_int* c_carbon_rc,
                  const eqs_int* c_hydrogen_rc, const eqs_int* c_pp_o2, const eqs_int* c_emul_temp,
                  const eqs_int* c_emul_mf, const eqs_int* c_hc, const eqs_int* c_mwc, const eqs_int* c_ln_a,
                  const eqs_int* c_ea, const eqs_int* c_a_ratio, const eqs_int* c_cat_act, const eqs_int* c_gas_act,
                  const eqs_int* c_m1, const eqs_int* c_m2, const eqs_int* c_m3, const eqs_int* c_m4,
                  const eqs_int* c_m5, const eqs_int* c_m6, const eqs_int* c_m7, const eqs_int* c_pk,
                  const eqs_int* c_pc);
// The kinetics' Jacobian values of one point (56 arguments): from NZ + 1 on,
// NZ advanced by 113 or 121, the row count by 28.
void EQS_RGDKINJAC(char* name, eqs_int* count, double* a, const void* a4, eqs_int* nz, const eqs_int* iopt,
                   const void* a7, const eqs_int* kin_index, const void* a9, const void* a10, const void* a11,
                   const void* a12, const void* a13, const void* a14, const void* a15, const void* a16,
                   const double* bub_mf, const double* bed_pres, const double* bub_mvol, const double* bed_dens,
                   const double* bed_void, const double* lnk, const double* rate, const double* netgen,
                   const double* ratio, const double* inv_ratio, const double* coef, const double* coke_rc,
                   const double* carbon_rc, const double* hydrogen_rc, const double* pp_o2, const double* emul_temp,
                   const double* emul_mf, const double* hc_ratio, const double* mw_coke, const double* ln_a,
                   const double* ea, const double* a_ratio, const double* cat_act, const double* gas_act,
                   const double* m1, const double* m2, const double* m3, const double* m4, const double* m5,
                   const double* m6, const double* m7, const double* pk, const double* pc, const double* dh_desorp,
                   const double* f_dens, const double* f_hour, eqs_int* lu1, eqs_int* lu2, eqs_int* nerr,
                   eqs_len name_len);
// Initial values of the kinetics' point variables (47 arguments).
void EQS_RGDKININI(const eqs_int* iopt, const void* a2, const eqs_int* kin_index, const void* a4, const void* a5,
                   const void* a6, const void* a7, const void* a8, const double* bub_mf, const double* bed_pres,
                   const void* a11, const double* bed_dens, const double* bed_void, double* lnk, double* rate,
                   double* netgen, double* ratio, double* inv_ratio, double* coef, const double* coke_rc,
                   const double* carbon_rc, const double* hydrogen_rc, const double* pp_o2, const double* emul_temp,
                   const void* a25, const double* hc_ratio, const double* mw_coke, const double* ln_a,
                   const double* ea, const double* a_ratio, const double* cat_act, const double* gas_act,
                   const double* m1, const double* m2, const double* m3, const double* m4, const double* m5,
                   const double* m6, const double* m7, const double* pk, const double* pc, const void* a42,
                   const double* f_dens, const void* a44, eqs_int* lu1, eqs_int* lu2, eqs_int* nerr);

// Initial values of a build (36 arguments): the copied streams placed, the
// first point and the lumped variables estimated, every point from the first.
void EQS_RGDBINI(const eqs_int* nvar, double* x, const double* initvals, const eqs_int* ncomp, const eqs_int* comp,
                 const double* mw, const eqs_int* iopt, const eqs_int* kin_index, const double* geom,
                 const double* conv, const eqs_int* unitc, const void* rec, const eqs_int* topt, const eqs_int* gopt,
                 const eqs_int* npv, const eqs_int* nlump, const eqs_int* nspl, const eqs_int* orders, double* sc_xl,
                 double* sc_rl, double* sc_rv, double* sc_r3, double* sc_r4, double* sc_r5, double* sc_r6,
                 const void* w1, const void* w2, const void* w3, const void* w4, const void* w5, const void* w6,
                 const void* w7, const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr);
// The estimates of the first point and the lumped variables (165 arguments).
void EQS_RGDBININI(const eqs_int* iopt, const eqs_int* kin_index, const double* geom, const eqs_int* ncomp,
                   const eqs_int* comp, const double* mw RGDB_INI_PARAMS, const double* conv, const void* rec1,
                   const void* rec2, const eqs_int* topt, const eqs_int* gopt, double* sc_xl, double* sc_rl,
                   double* sc_rv, double* sc_r3, double* sc_r4, double* sc_r5, double* sc_r6, const eqs_int* lucon,
                   const eqs_int* lumsg, eqs_int* nerr);

// The descriptor builder (60 arguments, 16 lengths): names, labels, flags
// and stream numbers, the count checks, the pattern and the model files by
// the build level.
void EQS_RGDBBLD(const char* dir, const char* name, const char* tbox, const char* tblock, const eqs_int* iopt,
                 const eqs_int* kin_index, const double* geom, const eqs_int* unitc, const eqs_int* topt,
                 const eqs_int* ncomp, const eqs_int* comp, const char* cfgnames, const eqs_int* abbrlen,
                 const char* cname, const eqs_int* trace, const eqs_int* npv, const eqs_int* nlump,
                 const eqs_int* ne_pt1only, const eqs_int* ne_every, const eqs_int* ne_diff, const eqs_int* ne_pt1,
                 const eqs_int* ne_later, const eqs_int* scap, const eqs_int* nspl, const eqs_int* orders,
                 const double* breaks, const eqs_int* nvar, const eqs_int* neqn, const eqs_int* nvar29,
                 const eqs_int* nvar30, const eqs_int* nnz, double* x, double* lo, double* up, double* b3,
                 eqs_int* idx1, eqs_int* idx2, eqs_int* ia38, eqs_int* rowptr, eqs_int* iw40, eqs_int* grp,
                 eqs_int* iw42, const eqs_int* l6, eqs_int* cols, eqs_int* cols_copy, eqs_int* rows, char* labels,
                 char* vnames, char* enames, char* f1, char* f2, char* f3, char* f4, char* f5, char* fstream,
                 char* f7, eqs_int* mfctx, const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr,
                 eqs_len dir_len, eqs_len name_len, eqs_len tbox_len, eqs_len tblock_len, eqs_len cfgnames_len,
                 eqs_len cname_len, eqs_len labels_len, eqs_len vnames_len, eqs_len enames_len, eqs_len f1_len,
                 eqs_len f2_len, eqs_len f3_len, eqs_len f4_len, eqs_len f5_len, eqs_len fs_len, eqs_len f7_len);

// The console builder (seven arguments, the character length).
void EQS_RGDBMAK(const eqs_int* lw, const eqs_int* liw, const eqs_int* lcw, double* rw, eqs_int* iw, char* cw,
                 eqs_int* mfctx, eqs_len cw_len);
// The initialisation of the four inlet streams from other models (15
// arguments, two lengths).
void EQS_RGDBQINI(const eqs_int* nvar, double* initvals, char* answer, const eqs_int* ncomp, const eqs_int* gopt,
                  const eqs_int* lrfree, const eqs_int* lcw, const eqs_int* liw, double* rw2, char* cw, eqs_int* iw,
                  eqs_int* mfctx, const eqs_int* lucon, const eqs_int* lumsg, eqs_int* nerr, eqs_len answer_len,
                  eqs_len cw_len);

}  // extern "C"

// The members of the later stages are referenced weakly: until they are
// part of the library their address is 0 and the entry says so.
#pragma weak EQS_RGDBNS
#pragma weak EQS_RGDBJAC
#pragma weak EQS_RGDBRPT
#pragma weak EQS_RGDKINNS
