// The offsets of the dense bed's variable groups: two running positions,
// one in the point vector from 1 and one in the lumped vector from L0, each
// group starting where the previous present group ends. The two fraction
// groups lie inside the stream before them; an absent group gets 1.
#include "regenerator/densebed/rgdb.h"

namespace fcc::rgdb {

Shape shape_of(const i64* iopt, i64 ncomp) {
  Shape s;
  s.n = ncomp;
  s.seg = iopt[25] == 1;
  s.nstan = iopt[5];
  s.ngass = iopt[13];
  return s;
}

bool present(Opt opt, const Shape& s) {
  switch (opt) {
    case Opt::Seg:
      return s.seg;
    case Opt::Stan:
      return s.nstan >= 2;
    case Opt::Gass:
      return s.ngass >= 2;
    default:
      return true;
  }
}

i64 length(Len len, const Shape& s) {
  switch (len) {
    case Len::One:
      return 1;
    case Len::Two:
      return 2;
    case Len::Three:
      return 3;
    case Len::Four:
      return 4;
    case Len::Seven:
      return 7;
    case Len::N:
    case Len::Inside:
      return s.n;
    case Len::Stream:
      return s.n + 5;
    case Len::Cat:
      return 17;
    case Len::KinPoint:
      return s.n + 23;
    case Len::KinParam:
      return 28;
    case Len::Nstan:
      return s.nstan;
    case Len::Outlets:
      return s.ngass * (s.n + 5);
    case Len::Ngass:
      return s.ngass;
  }
  return 0;
}

Offsets layout(const Shape& s, i64 l0) {
  Offsets o;
  i64 pos = 1;
  for (int g = 0; g < kPointGroups; ++g) {
    const GroupInfo& gi = kPointInfo[g];
    if (!present(gi.opt, s)) {
      o.point[g] = 1;
    } else if (gi.len == Len::Inside) {
      o.point[g] = pos - s.n;  // the last N places of the stream before
    } else {
      o.point[g] = pos;
      pos += length(gi.len, s);
    }
  }
  o.npv = pos - 1;
  pos = l0;
  for (int g = 0; g < kLumpedGroups; ++g) {
    const GroupInfo& gi = kLumpedInfo[g];
    if (!present(gi.opt, s)) {
      o.lumped[g] = 1;
    } else {
      o.lumped[g] = pos;
      pos += length(gi.len, s);
    }
  }
  o.nlump = pos - l0;
  return o;
}

}  // namespace fcc::rgdb

#define RGDB_VP_STORE_(stem, ...) *vp_##stem = o.point[fcc::rgdb::stem];
#define RGDB_VL_STORE_(stem, ...) *vl_##stem = o.lumped[fcc::rgdb::stem];

extern "C" void EQS_RGDBVIDX(const eqs_int* iopt, const eqs_int* /*kin_index*/, const eqs_int* ncomp,
                             const eqs_int* l0 RGDB_VIDX_PARAMS) {
  const fcc::rgdb::Offsets o = fcc::rgdb::layout(fcc::rgdb::shape_of(iopt, *ncomp), *l0);
  RGDB_POINT_GROUPS(RGDB_VP_STORE_)
  RGDB_LUMPED_GROUPS(RGDB_VL_STORE_)
}
