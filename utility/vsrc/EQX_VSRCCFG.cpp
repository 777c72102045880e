// The value source's configuration reader: the model type, title, number of
// variables and the source names. The model has no general, thermodynamic
// or component options, so a statement it does not know is an error at once.
#include <string_view>

#include "frame/cfgreader.h"
#include "utility/vsrc/vsrc.h"

namespace {

using fcc::i64;

constexpr std::string_view kDq = "\"";

// A number of sources the name list cannot hold (or a negative one) would
// make the builder read past the names: refused, the count left as it was.
void range_box(fcc::CfgReader& rd, i64 cap) {
  fcc::Box b = rd.reading_box();
  b.line().add("  The number of variables on line ").I(rd.lineno(), 6);
  b.line().add("  must lie between 0 and ").I0(cap).add(".");
  rd.fail(b);
}

// The names statement: positions 1 .. k from the list; the host's errors
// stop the reading; a name given twice in the statement is boxed for each
// first name that recurs, while no error is counted.
bool names_statement(fcc::CfgReader& rd, char* names, i64 len, i64 cap) {
  const i64 before = rd.errors();
  const i64 k = rd.names(names, len, cap);
  if (rd.errors() != before) {
    fcc::Box b = rd.reading_box();
    b.text("  Error during reading of the");
    b.text("  Variable Names statement.");
    b.line().add("  near line ").I(rd.lineno(), 6);
    rd.report(b);
    return false;
  }
  if (rd.errors() != 0) return true;
  for (i64 i = 1; i < k; ++i) {
    const fcc::FStr a = fcc::text_elem(names, len, i);
    for (i64 j = i + 1; j <= k; ++j) {
      if (!fcc::feq(a.full(), fcc::text_elem(names, len, j).full())) continue;
      fcc::Box b = rd.reading_box();
      b.line().add("  Variables ").add(kDq).add(a.trimmed()).add(kDq).add(" specified more than once ");
      b.line().add("  as components ").I(i, 2).add(" and ").I(j, 2).add(".");
      rd.fail(b);
      break;
    }
  }
  return true;
}

}  // namespace

extern "C" void EQX_VSRCCFG(const char* dir, const char* name, char* title, eqs_int* nsrc, char* names,
                            const eqs_int* cap, eqs_int* nvar, eqs_int* neqn, eqs_int* nnz, const eqs_int* u1,
                            const eqs_int* u2, eqs_int* nerr, eqs_len dir_len, eqs_len name_len, eqs_len title_len,
                            eqs_len names_len) {
  *nerr = 0;
  *nsrc = 1;
  fcc::fblank(title, title_len);
  for (i64 i = 1; i <= *cap; ++i) {
    fcc::Line l;
    l.add("Value Source ").I0(i);
    fcc::text_elem(names, names_len, i).assign(l.view());
  }

  fcc::CfgReader rd(fcc::FText(dir, dir_len), fcc::FText(name, name_len), *u1, *u2, *nerr);
  if (!rd.open("CFG", "STATUS=OLD")) return;
  while (rd.next(3)) {
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type("VSRC", "VSRC");
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("NUMB", "OF  ", "VARI")) {
      i64 v = 0;
      if (!rd.integer(v)) continue;
      if (v < 0 || v > *cap)
        range_box(rd, *cap);
      else
        *nsrc = v;
    } else if (rd.stem(1) == "VARI" && rd.stem(2) == "NAME") {
      if (!names_statement(rd, names, names_len, *cap)) break;
    } else {
      rd.invalid_keyword();
    }
  }
  rd.close();
  *nvar = *nsrc + 1;
  *neqn = 1;
  *nnz = 1;
}
