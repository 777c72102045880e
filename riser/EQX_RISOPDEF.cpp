// The presets of the riser's option record.
#include "riser/riser.h"

extern "C" void EQX_RISOPDEF(eqs_int* record) {
  using fcc::risr::Opt;
  struct Preset {
    Opt word;
    fcc::i64 value;
  };
  // HeatVars, Saltation and Choking start at values other than 1, so the list builders of
  // EQX_RISRBLD leave those sections out until a caller sets them to 1.
  static constexpr Preset kPresets[] = {
      {Opt::Geometry, 21},        {Opt::HeatBalance, 42},    {Opt::ReactorClass, 55},   {Opt::RateBlock, 61},
      {Opt::Derivatives, 1},      {Opt::ReportInterval, 32}, {Opt::ReportForm, 2},      {Opt::ReportPlaces, 0},
      {Opt::EffectiveTemp, 0},    {Opt::Word15, 0},          {Opt::Word16, 161},        {Opt::BuildLevel, 195},
      {Opt::NetGenDomain, -1},    {Opt::InletSpecies, 0},    {Opt::OutletSpecies, 0},   {Opt::Orientation, 3101},
      {Opt::HeatModel, 3201},     {Opt::HeatVars, 0},        {Opt::Saltation, -1},      {Opt::Choking, -1},
      {Opt::HeatCoef, 3601},      {Opt::Incline, 0},         {Opt::FixVoid, 0},         {Opt::LoadKrt, 2},
      {Opt::ReportUnits, 0},      {Opt::NonVolatile, 1},     {Opt::NonVolatileComp, 0}, {Opt::CatToOil, 13001},
      {Opt::Word44, 1},
  };
  // The enumerator is the 1-based word number, hence the - 1. Words that are not in the table keep
  // what the record held before the call.
  for (const Preset& p : kPresets) record[static_cast<int>(p.word) - 1] = p.value;
}
