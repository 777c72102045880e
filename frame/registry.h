// The instance registry of a model family and the family-wide context of
// its last call. At set-up a model is given a slot, by the first 8
// characters of its name or by a set-up counter; the host records the slot
// through EQS_MODLINIT and hands it back on every later call, where it is
// checked before any per-instance storage is indexed with it.
//
// A slot is usable only after a set-up of it succeeded: set-up marks the
// slot it takes unusable, the family marks it usable (ready) once its
// reading and count checks have passed, and every later call that would
// evaluate an unusable slot is refused before any array is touched: no
// instance is evaluated on the data of a read that failed part-way.
//
// Every object here lives in static storage and is constant-initialised:
// loading the library runs nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace fcc {

using i64 = std::int64_t;

// How a family gives an instance its slot: by name; by a set-up counter
// (1, 2, 3 ...); or as one more than the word into which EQS_MODLINIT writes
// the evaluated instance's slot on every call (after set-ups of A and B and
// a call of A, the next set-up takes slot 2). A refused set-up of the last
// kind leaves the word at the refused slot.
enum class SlotBy { Name, Counter, LastSlot };
// Form of the maximum-models box.
enum class MaxBox { A, B };

// What a family tells its registry about itself.
struct FamilyId {
  std::string_view tag;      // family word of the maximum-models box ("csrc")
  std::string_view routine;  // routine name printed by form A ("EQS_CSRC")
  i64 max_models;            // MAX_MODELS
  SlotBy by;
  MaxBox box;
};

// The family-wide context of the last call: the current slot, the model's
// name (32 characters) and its message units as EQS_MODLINIT returned them,
// and the family's error flag.
struct Instance {
  i64 slot = 0;
  char name[32] = {};
  i64 luerr = 0, lurpt = 0, lulog = 0;
  i64 ierr = 0;

  std::string_view name_text() const;  // the name without trailing blanks
};

class Registry {
 public:
  static constexpr i64 kCap = 20;     // the largest MAX_MODELS of any family
  static constexpr i64 kKeyLen = 8;   // characters of a name that form the key
  static constexpr i64 kNameLen = 80; // characters of "MDL" kept to tell names apart

  constexpr explicit Registry(FamilyId fam) : fam_(fam) {}

  // Set-up: give the current model ("MDL") its slot and have the host record
  // it. A model that cannot have a slot (registry full, or its name matches
  // another's first 8 characters without being that name) is refused before
  // the host records anything: EQS_MODLINIT is asked with slot 0 only for the
  // name and units, the box goes to LUERR and LULOG, INFO becomes -1; no
  // slot is marked. The slot taken is unusable until ready(). False when the
  // set-up must stop (refused, or the host changed INFO).
  bool setup(Instance& in, i64* info);

  // The set-up of the current slot succeeded: later calls may evaluate it.
  void ready(const Instance& in);
  // Whether the current slot's last set-up succeeded; if not, the
  // not-set-up box to LUERR and LULOG and INFO = -1. For a family that
  // evaluates in a mode refresh lets pass.
  bool check_usable(const Instance& in, i64* info) const;

  // Every call: ask the host for the slot of the model being evaluated and
  // check it against 1 .. MAX_MODELS and the slots handed out. A bad slot,
  // or none (a model the host holds no slot for), gives INFO = -1. In a
  // family keyed by name, so does a slot registered for another name than
  // the current model's ("MDL"), in any mode, with the not-set-up box on
  // LUERR and LULOG. So does any mode but set-up and the refresh query (10)
  // on a slot whose last set-up failed, with the same box. False when the
  // call must stop.
  bool refresh(Instance& in, i64* info);

  i64 max_models() const { return fam_.max_models < kCap ? fam_.max_models : kCap; }
  i64 registered() const { return count_; }
  const FamilyId& family() const { return fam_; }

 private:
  bool refuse(Instance& in, i64* info, i64 other);

  FamilyId fam_;
  char keys_[kCap][kKeyLen] = {};
  char names_[kCap][kNameLen] = {};
  bool usable_[kCap] = {};
  i64 count_ = 0;  // slots handed out (names stored, or the set-up counter)
};

}  // namespace fcc
