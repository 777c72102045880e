// The general options block (50 words per instance) as the host fills it
// from the general configuration statements (EQS_GENINIT presets every word
// to 0 but word 5, the derivative option, to 1; EQS_GENCFG sets them) and reads it back from a model definition.
// Word numbers are 1-based, as the library indexes the block.
#pragma once

#include <cstdint>

namespace eqhost {

inline constexpr int kGeneralOptionWords = 50;

// Word 1: model build level ("MODEL BUILD LEVEL").
inline constexpr int kGoptBuildLevel = 1;
// Word 2: sparsity listing of a build ("SPARSITY REPORT"): 0 none, 4 profile,
// 5 summary, 6 summary with every entry; other positive numbers as given.
inline constexpr int kGoptSparsityReport = 2;
// Word 3: the Jacobian's INFORMATION box when positive ("JACOBIAN INFORMATION").
inline constexpr int kGoptJacobianInfo = 3;
// Word 5: derivative option returned in IDERIV ("MODEL SUPPLIED DERIVATIVES"):
// 1 the model supplies its Jacobian (the preset), 0 it does not.
inline constexpr int kGoptDerivatives = 5;
// Word 6: set to 1 by the descriptor builders before the definition is handed over.
inline constexpr int kGoptBuilt = 6;
// Word 7: report units ("REPORT UNITS"): 0 metric, 1 English, 2 the host's default.
inline constexpr int kGoptReportUnits = 7;

// Build-level codes of word 1. ALL is 0 so that a preset block asks for a
// full build; COUNTONLY and NONE share 1 (nothing is written); 3 is unused
// and read as MVDONLY.
inline constexpr std::int64_t kBuildAll = 0;
inline constexpr std::int64_t kBuildCountOnly = 1;
inline constexpr std::int64_t kBuildMvdOnly = 2;
inline constexpr std::int64_t kBuildMsdOnly = 4;

// What a build at a given word-1 value writes.
enum class BuildLevel { All, CountOnly, MvdOnly, MsdOnly };
inline BuildLevel build_level(std::int64_t word1) {
  switch (word1) {
    case kBuildCountOnly:
      return BuildLevel::CountOnly;
    case kBuildMvdOnly:
    case 3:
      return BuildLevel::MvdOnly;
    case kBuildMsdOnly:
      return BuildLevel::MsdOnly;
    default:
      return BuildLevel::All;
  }
}

}  // namespace eqhost
