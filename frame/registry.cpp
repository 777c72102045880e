#include "frame/registry.h"

#include <cstring>

#include "host/eqs_host.h"
#include "host/text/ftext.h"
#include "host/console/msgbox.h"

namespace fcc {
namespace {

constexpr char kDq = '"';

void max_models_box(const FamilyId& fam, i64 max, const Instance& in) {
  Box b = Box::error();
  if (fam.box == MaxBox::A) {
    b.line().add(" The maximum number of ").add(fam.tag).add(" models (").I(max, 3).add(") has ");
    b.line().add(" been exceeded with model ").add({&kDq, 1}).add(in.name_text()).add(".");
    b.text(" Increase the MAX_MODELS parameter in subroutine ");
    b.line().add(" ").add({&kDq, 1}).add(rtrim(fam.routine)).add({&kDq, 1}).add(" and recompile.");
  } else {
    b.line().add(" The maximum number of ").add(fam.tag).add(" models");
    b.line().add(" (").I(max, 3).add(") has been exceeded with model ").add({&kDq, 1}).add(in.name_text())
        .add({&kDq, 1}).add(".");
    b.text(" Run EQSSIZE to increase the maximum number of models.");
  }
  b.write(in.luerr);
  b.write(in.lulog);
}

void name_clash_box(const FamilyId& fam, const Instance& in, std::string_view other) {
  Box b = Box::error();
  b.line().add(" The ").add(fam.tag).add(" model ").add({&kDq, 1}).add(in.name_text()).add({&kDq, 1});
  b.line().add(" has the first 8 characters of model ").add({&kDq, 1}).add(other).add({&kDq, 1}).add(".");
  b.text(" Model names must differ within their first");
  b.text(" 8 characters.");
  b.write(in.luerr);
  b.write(in.lulog);
}

void not_set_up_box(const FamilyId& fam, const Instance& in) {
  Box b = Box::error();
  b.line().add("  ").add(fam.tag).add(" model ").add({&kDq, 1}).add(in.name_text()).add({&kDq, 1})
      .add(" is not set up.");
  b.write2(in.luerr, in.lulog);
}

}  // namespace

std::string_view Instance::name_text() const {
  return rtrim(std::string_view(name, sizeof name));
}

bool Registry::refuse(Instance& in, i64* info, i64 other) {
  // Slot 0: the host records nothing and returns the name and units.
  const i64 mode = *info;
  in.slot = 0;
  EQS_MODLINIT(&in.slot, in.name, &in.luerr, &in.lurpt, &in.lulog, info, sizeof in.name);
  if (*info != mode) return false;
  if (other > 0)
    name_clash_box(fam_, in, rtrim(std::string_view(names_[other - 1], kNameLen)));
  else
    max_models_box(fam_, max_models(), in);
  *info = -1;
  return false;
}

bool Registry::setup(Instance& in, i64* info) {
  char mdl[kNameLen];
  EQS_CHAR(mdl, kNameLen, "MDL", 3);
  const std::string_view key(mdl, kKeyLen);
  const std::string_view full = rtrim(std::string_view(mdl, kNameLen));

  i64 slot = 0;
  bool shared = false;  // a slot handed out before, taken by a last-slot family
  if (fam_.by == SlotBy::Name) {
    for (i64 k = 1; k <= count_ && slot == 0; ++k)
      if (std::string_view(keys_[k - 1], kKeyLen) == key) slot = k;
    if (slot > 0 && rtrim(std::string_view(names_[slot - 1], kNameLen)) != full) return refuse(in, info, slot);
    if (slot == 0) {
      if (count_ >= max_models()) return refuse(in, info, 0);
      ++count_;
      std::memcpy(keys_[count_ - 1], mdl, kKeyLen);
      std::memcpy(names_[count_ - 1], mdl, kNameLen);
      slot = count_;
    }
  } else if (fam_.by == SlotBy::LastSlot) {
    slot = in.slot + 1;
    if (slot > max_models()) {
      refuse(in, info, 0);
      in.slot = slot;
      return false;
    }
    shared = slot <= count_;
    if (slot > count_) count_ = slot;
  } else {
    if (count_ >= max_models()) return refuse(in, info, 0);
    slot = ++count_;
  }
  // Unusable until the family's set-up succeeds. A slot that a last-slot
  // family takes again (the instance evaluated last was not the last one set
  // up) may be another instance's: it keeps its mark.
  if (!shared) usable_[slot - 1] = false;

  in.slot = slot;
  EQS_MODLINIT(&in.slot, in.name, &in.luerr, &in.lurpt, &in.lulog, info, sizeof in.name);
  in.slot = slot;
  return *info == 1;
}

bool Registry::refresh(Instance& in, i64* info) {
  const i64 mode = *info;
  // At set-up the host records the slot just taken; on any other call it
  // writes the evaluated model's slot, and a model it has no slot for must
  // not inherit the slot of the model evaluated before.
  if (mode != 1) in.slot = 0;
  EQS_MODLINIT(&in.slot, in.name, &in.luerr, &in.lurpt, &in.lulog, info, sizeof in.name);
  if (*info != mode) return false;
  if (in.slot < 1 || in.slot > max_models() || in.slot > count_) {
    *info = -1;
    return false;
  }
  // A slot given by name belongs to that name: a host record that points at
  // another instance's slot would evaluate that instance's configuration on
  // this model's arrays. Refused in every mode, the refresh query included.
  if (fam_.by == SlotBy::Name) {
    char mdl[kNameLen];
    EQS_CHAR(mdl, kNameLen, "MDL", 3);
    if (std::memcmp(mdl, names_[in.slot - 1], kNameLen) != 0) {
      not_set_up_box(fam_, in);
      *info = -1;
      return false;
    }
  }
  return mode == 1 || mode == 10 || check_usable(in, info);
}

void Registry::ready(const Instance& in) {
  if (in.slot >= 1 && in.slot <= max_models()) usable_[in.slot - 1] = true;
}

bool Registry::check_usable(const Instance& in, i64* info) const {
  if (in.slot >= 1 && in.slot <= max_models() && usable_[in.slot - 1]) return true;
  not_set_up_box(fam_, in);
  *info = -1;
  return false;
}

}  // namespace fcc
