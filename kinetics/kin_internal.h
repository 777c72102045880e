// Helpers shared by the kinetic-network routines: the built-in tables
// (kin_tables.cpp), message boxes (kin_msg.cpp), the reaction listing writer
// (kin_listing.cpp) and the range checks of a network's lists
// (kin_checks.cpp).
#pragma once

#include <string_view>

#include "host/text/fformat.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"
#include "kinetics/maxkin.h"

namespace fcc::kin {

// --- built-in tables ------------------------------------------------------------------

struct ActGroupDef {
  i64 id;
  std::string_view name;
  i64 params;
  i64 method;
  bool additive;  // only with catalyst system code 14
};
inline constexpr int kNumActGroupDefs = 24;
extern const ActGroupDef kActGroups[kNumActGroupDefs];

// Activity-group lists of the classes (group ids in list order).
enum class GroupList { A, B, C, D, E, F, G, H, M, Z1, Z2, Z3 };
struct GroupListDef {
  const i64* ids;
  int n;
  bool takes_blend;  // "Zeol_Blend_Act" is appended with the additive
};
GroupListDef group_list(GroupList l);
inline constexpr i64 kZeolBlendId = 23;

struct ClassDef {
  i64 slot;  // RxnClassSlot entry that receives the record number
  i64 code;
  std::string_view name;
  i64 rate_form;  // 0: the preset is kept
  GroupList list;
  bool additive;
};
inline constexpr int kNumClassDefs = 73;
extern const ClassDef kClasses[kNumClassDefs];

inline constexpr int kNumSelClasses = 12;
inline constexpr i64 kSelParams = 20;
extern const std::string_view kSelClassNames[kNumSelClasses];

struct SpeciesDef {
  std::string_view id;
  std::string_view name;
  i64 category;
  i64 code;    // lump type (lumps, pseudo-species) or light index (light species)
  Key parent;  // parent lump of a light species (its key word)
  int key;     // KinKeySpecies word that receives the number (0: none)
};
inline constexpr int kNumSlate = 46;
extern const SpeciesDef kSlate[kNumSlate];
inline constexpr std::string_view kWaterRetryId = "H2O";
inline constexpr double kCokeMW = 12.5;

// A reactant or product of a row: a lump type (201 .. 219) or a key species.
struct RowSpecies {
  bool key;
  i64 v;  // lump type code, or KinKeySpecies word
};
struct RxnRowDef {
  int block;
  RowSpecies reac;
  RowSpecies prod;
  i64 code;
  i64 slot;
  bool coke_divisor;  // divide by the coke molecular weight instead of the product's
  bool additive;
};
inline constexpr int kNumRxnRows = 73;
extern const RxnRowDef kRxnRows[kNumRxnRows];

// --- messages ---------------------------------------------------------------------------

// "  Reading "name" configuration file."
void reading_line(Box& b, FText name);
inline constexpr std::string_view kQuote = "\"";
// "  Resize "maxkin" and recompile/link."
void resize_line(Box& b);
// A line written to two units in order.
void write_line2(i64 u1, i64 u2, std::string_view text);

// A refused network: a heading, an empty line, what is wrong, the value met
// and its limit (both right-aligned in 6 columns).
struct RangeIssue {
  std::string_view what;  // empty: nothing wrong
  i64 value = 0;
  i64 limit = 0;
  explicit operator bool() const { return !what.empty(); }
};
void write_range_box(std::string_view heading, const RangeIssue& issue, i64 u1, i64 u2);
inline constexpr std::string_view kProcessingHeading = "  Processing VLX mechanism.";
inline constexpr std::string_view kCountingHeading = "  Counting FCC kinetic system.";

// --- reaction listings ---------------------------------------------------------------

enum class ListStyle { Decimal, Extended, Integer };
struct ListingData {
  const i64* reac_start;
  const i64* prod_start;
  const i64* reac_species;
  const i64* prod_species;
  const double* reac_coef;
  const double* prod_coef;
  const char* species_id;
  const i64* species_id_len;
  i64 id_width;
};
// Writes reaction rxn in the given style; the plain flags select the
// unmarked reactant and the decimal product terms of the extended style;
// reversible selects " <=> " outside the extended style.
void write_listing(i64 rxn, const ListingData& d, ListStyle style, bool reversible, bool plain_reac,
                   bool plain_prod, i64 unit);
// The listing of one reaction with its style from its record: the integrated
// reactions' rules, or those of the dynamic-equilibrium and equilibrium sets.
void list_reaction(i64 rxn, const ListingData& d, const i64* record, bool integrated, i64 unit);
// A species name as listings print it: trimmed to its length, at least one
// character, at most the field width.
std::string_view listing_name(const char* ids, i64 width, const i64* lens, i64 s);

// --- range checks ------------------------------------------------------------------------

// The extended-reaction section as the routines walk it: every extended
// reaction names an internal reaction, and the form-601 ones own the group
// records and product slots in order.
struct ExtSection {
  i64 nrxn;  // NIntRxn
  i64 next;  // NExtRxn
  const i64* ext_rxn_index;
  const i64* ext_rxn_ngroup;
  const i64* rxn_record;  // ReactionRecord
  const i64* prod_start;  // RxnProdStart
  const i64* ext_prod_start;
  const i64* ext_prod_group;
};
RangeIssue check_ext_section(const ExtSection& x);

// The integer part of a real held in a group record; 0 for a value that is
// not finite or lies outside the integers a record can name.
inline i64 real_to_int(double v) { return (v > -1e15 && v < 1e15) ? static_cast<i64>(v) : 0; }

// Number of products of internal reaction r.
inline i64 product_count(const i64* prod_start, i64 r) { return prod_start[r] - prod_start[r - 1]; }

}  // namespace fcc::kin
