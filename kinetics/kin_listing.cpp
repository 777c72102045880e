// The equation-style listing of one reaction: the number and " .. ", the
// reactant terms, the arrow and the product terms in an 80-column buffer,
// each line printed after four blanks, continuation lines from column 9.
#include <cmath>
#include <cstdio>

#include "kinetics/kin_internal.h"

namespace fcc::kin {

std::string_view listing_name(const char* ids, i64 width, const i64* lens, i64 s) {
  if (s < 1 || s > MAX_SPECIES) return "?";
  i64 n = lens[s - 1];
  if (n < 1) n = 1;
  if (n > width) n = width;
  return {ids + (s - 1) * width, static_cast<std::size_t>(n)};
}

namespace {

constexpr i64 kWidth = 80;
constexpr i64 kContinue = 5;  // first free column of a continuation line

class Buffer {
 public:
  explicit Buffer(i64 unit) : unit_(unit) { blank(); }

  i64 p = 1;  // next free column

  void put(std::string_view s) {
    buf_.str().put(p, s);
    p += static_cast<i64>(s.size());
  }
  void put_at(i64 col, std::string_view s) { buf_.str().put(col, s); }
  // Prints the first n columns after four blanks.
  void print(i64 n) const {
    if (n < 0) n = 0;
    if (n > kWidth) n = kWidth;
    Line l;
    l.blanks(4).add(buf_.full().substr(0, static_cast<std::size_t>(n)));
    write_line(unit_, l);
  }
  // Prints what the buffer holds up to the next free column and starts a
  // continuation line.
  void wrap() {
    print(p);
    blank();
    p = kContinue;
  }

 private:
  void blank() { buf_.blank(); }
  Fixed<kWidth> buf_;
  i64 unit_;
};

std::string_view fmt_real(char* out, double v, int d, bool wide) {
  const int w = wide ? d + 3 : d + 2;
  return {out, static_cast<std::size_t>(fmt_F(out, w, d, v))};
}

std::string_view fmt_int(char* out, i64 v, int w) { return {out, static_cast<std::size_t>(fmt_I(out, w, v))}; }

// A term "c.ccc*name" followed by its separator; wraps when the term's
// limit column is passed.
void decimal_term(Buffer& b, double c, std::string_view name, std::string_view sep, i64 limit, bool count_w) {
  const bool wide = c >= 10.0;
  const i64 w = wide ? 7 : 6;
  const i64 nl = static_cast<i64>(name.size());
  if (b.p + nl + (count_w ? w : 0) > limit) b.wrap();
  char num[16];
  b.put(fmt_real(num, c, 3, wide));
  b.put("*");
  b.put(name);
  b.put(sep);
}

void integer_term(Buffer& b, double c, std::string_view name, bool product) {
  const i64 nl = static_cast<i64>(name.size());
  char num[16];
  std::string_view coef;
  if (c != 1.0) {
    if (product && c != std::trunc(c)) {
      coef = fmt_real(num, c, 3, c >= 10.0);
    } else {
      coef = fmt_int(num, static_cast<i64>(c), c < 10.0 ? 1 : 2);
    }
  }
  const i64 w = coef.empty() ? 0 : static_cast<i64>(coef.size()) + 1;
  if (b.p + nl + w > 74) b.wrap();
  if (!coef.empty()) {
    b.put(coef);
    b.put("*");
  }
  b.put(name);
  b.put(" + ");
}

void marked_term(Buffer& b, std::string_view name, bool plain) {
  const i64 nl = static_cast<i64>(name.size());
  if (b.p + nl > 72) b.wrap();
  if (!plain) b.put("x*");
  b.put(name);
  b.put(" , ");
}

}  // namespace

void write_listing(i64 rxn, const ListingData& d, ListStyle style, bool reversible, bool plain_reac,
                   bool plain_prod, i64 unit) {
  if (rxn < 1) return;
  Buffer b(unit);
  char num[32];
  const int n = std::snprintf(num, sizeof num, "%lld", static_cast<long long>(rxn));
  if (n > 4) {
    b.put("****");
  } else {
    b.put({num, static_cast<std::size_t>(n)});
  }
  b.put(" .. ");

  auto name_of = [&](i64 s) { return listing_name(d.species_id, d.id_width, d.species_id_len, s); };

  for (i64 e = d.reac_start[rxn - 1]; e < d.reac_start[rxn]; ++e) {
    const std::string_view name = name_of(d.reac_species[e - 1]);
    const double c = d.reac_coef[e - 1];
    switch (style) {
      case ListStyle::Decimal:
        decimal_term(b, c, name, " + ", 68, false);
        break;
      case ListStyle::Integer:
        integer_term(b, c, name, false);
        break;
      case ListStyle::Extended:
        marked_term(b, name, plain_reac);
        break;
    }
  }

  // The arrow replaces the last separator.
  if (reversible && style != ListStyle::Extended) {
    b.put_at(b.p - 3, " <=> ");
    b.p += 2;
  } else {
    b.put_at(b.p - 3, " => ");
    b.p += 1;
  }

  for (i64 e = d.prod_start[rxn - 1]; e < d.prod_start[rxn]; ++e) {
    const std::string_view name = name_of(d.prod_species[e - 1]);
    const double c = d.prod_coef[e - 1];
    switch (style) {
      case ListStyle::Decimal:
        decimal_term(b, c, name, " + ", 68, false);
        break;
      case ListStyle::Integer:
        integer_term(b, c, name, true);
        break;
      case ListStyle::Extended:
        if (plain_prod) {
          decimal_term(b, c, name, " + ", 74, true);
        } else {
          marked_term(b, name, false);
        }
        break;
    }
  }
  b.print(b.p - 3);
}

void list_reaction(i64 rxn, const ListingData& d, const i64* record, bool integrated, i64 unit) {
  const Words<Rx, const i64> r(record);
  const i64 form = r(Rx::Form);
  const bool group = r(Rx::Kind) == kKindGroup;
  const i64 kind25 = r(Rx::GroupKind);
  ListStyle style = ListStyle::Integer;
  if (form == kForm201 || (form == kForm301 && (integrated || !group))) {
    style = ListStyle::Decimal;
  } else if (group) {
    style = ListStyle::Extended;
  }
  // Group kinds whose product coefficients are numbers rather than variables.
  const bool plain = kind25 == kGroupData || (integrated && kind25 == kGroupCalculated);
  write_listing(rxn, d, style, r(Rx::Reversible) != 0, form == kForm431 || plain, plain, unit);
}

}  // namespace fcc::kin
