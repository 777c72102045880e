// The vector math model's configuration reader: presets, the family's
// statements (the operation statements compare fewer words), the ratio
// rules after every statement, the refusal of records whose counts hold
// equations the residuals would never write, and the counts.
#include <string_view>

#include "frame/cfgreader.h"
#include "utility/vector/vector.h"

namespace {

using fcc::CfgReader;
using fcc::FStr;
using fcc::i64;
using fcc::kAnyWord;

constexpr std::string_view kDq = "\"";

// The value left-trimmed and upper-cased, as the statements compare it.
struct Upper {
  char v[CfgReader::kLineLen];
  explicit Upper(const CfgReader& rd) { rd.upper_value(v); }
  std::string_view full() const { return {v, sizeof v}; }
};

void operation(CfgReader& rd, i64& code) {
  static constexpr CfgReader::Choice kOperations[] = {{"SUMM", fcc::vect::kSummation},
                                                      {"DIFF", fcc::vect::kDifference},
                                                      {"PROD", fcc::vect::kProduct},
                                                      {"RATI", fcc::vect::kRatio}};
  if (rd.choose(kOperations, code)) return;
  rd.unrecognised("  Unrecognized Operation statement on line ", "",
                  {"  Valid arguments are \"SUMMATION\" or \"DIFFERENCE\".", "  or \"PRODUCT\" or \"RATIO\"."});
}

// A box of the reader's own rules: the Reading line and the text.
void rule_box(CfgReader& rd, std::string_view l1, std::string_view l2 = {}) {
  fcc::Box b = rd.reading_box();
  b.text(l1);
  if (!l2.empty()) b.text(l2);
  rd.fail(b);
}

// Names that repeat within a list: for each name, the first later name
// equal to it, one box each.
void duplicates(CfgReader& rd, const char* names, i64 len, i64 count) {
  for (i64 i = 1; i < count; ++i) {
    const std::string_view ni = fcc::text_elem(names, len, i).trimmed();
    for (i64 j = i + 1; j <= count; ++j) {
      if (fcc::text_elem(names, len, j).trimmed() != ni) continue;
      fcc::Box b = rd.reading_box();
      b.line().add("  Vector    ").add(kDq).add(ni.empty() ? std::string_view(" ") : ni).add(kDq)
          .add(" specified more than once ");
      b.line().add("  as Vectors    ").I(i, 2).add(" and ").I(j, 2).add(".");
      rd.fail(b);
      break;
    }
  }
}

// The vector or scalar names, their count into COUNT; while no error is
// counted, each repeated name is boxed. False when the list ends the reading.
bool counted_names(CfgReader& rd, std::string_view statement, char* names, i64 len, i64 cap, i64& count) {
  const i64 clean = rd.errors();
  const bool read = rd.name_list(statement, names, len, cap, count);
  if (read && clean == 0) duplicates(rd, names, len, count);
  return read;
}

bool yes(const CfgReader& rd) { return Upper(rd).v[0] == 'Y'; }

int digits(i64 v) {
  int n = 1;
  for (; v >= 10; v /= 10) ++n;
  return n;
}

}  // namespace

extern "C" void EQX_VECTCFG(const char* mdir, const char* name, char* title, eqs_int* nvar, eqs_int* neqn,
                            eqs_int* nnz, const eqs_int* elemcap, const eqs_int* veccap, const eqs_int* scalcap,
                            char* vecnames, char* elemnames, char* scalnames, char* resname, char* finname,
                            eqs_int* nvec, eqs_int* nscal, eqs_int* nelem, eqs_int* ioper, eqs_int* isoper,
                            eqs_int* incscal, eqs_int* isumfin, eqs_int* gopt, char* repopt, char* propcurve,
                            double* propreftemp, double* proprefscale, eqs_int* propoffset, const eqs_int* lu1,
                            const eqs_int* lu2, eqs_int* nerr, eqs_len mdir_len, eqs_len name_len, eqs_len title_len,
                            eqs_len vecnames_len, eqs_len elemnames_len, eqs_len scalnames_len, eqs_len resname_len,
                            eqs_len finname_len, eqs_len repopt_len, eqs_len propcurve_len) {
  namespace vect = fcc::vect;
  *nerr = 0;
  // The lists hold at most the family's capacities, whatever is passed.
  const auto cap = [](i64 passed, i64 most) { return passed < 0 ? 0 : (passed > most ? most : passed); };
  const i64 ecap = cap(*elemcap, vect::kMaxElements), vcap = cap(*veccap, vect::kMaxVectors),
            scap = cap(*scalcap, vect::kMaxScalars);

  fcc::fblank(title, title_len);
  fcc::fassign(repopt, repopt_len, "FULL");
  fcc::fblank(propcurve, propcurve_len);
  *propoffset = 0;
  fcc::fblank(vecnames, vcap * vecnames_len);
  fcc::fblank(scalnames, scap * scalnames_len);
  fcc::fblank(elemnames, ecap * elemnames_len);
  if (vcap >= 1) fcc::text_elem(vecnames, vecnames_len, 1).assign("Vector 1 Element ");
  if (vcap >= 2) fcc::text_elem(vecnames, vecnames_len, 2).assign("Vector 2 Element ");
  if (scap >= 1) fcc::text_elem(scalnames, scalnames_len, 1).assign("Scalar ");
  fcc::fassign(resname, resname_len, "Result Vector");
  fcc::fassign(finname, finname_len, "Final Vector");
  *nvec = 2;
  *nelem = *ioper = *isoper = *incscal = *nscal = *isumfin = 0;
  *propreftemp = 1e35;
  *proprefscale = 1.0;
  const i64 ngopt = 50;
  EQS_GENINIT(title, repopt, gopt, &ngopt, title_len, repopt_len);

  CfgReader rd(fcc::FText(mdir, mdir_len), fcc::FText(name, name_len), *lu1, *lu2, *nerr);
  if (!rd.open()) return;

  bool to_end = true;  // false once a name list ends the reading
  while (rd.next(4)) {
    i64 read = 0;
    if (rd.is("MODE", "TYPE", "    ")) {
      rd.model_type("VECT", "Vector", "an");
    } else if (rd.is("NUMB", "OF", "OPER")) {
      i64 v = 0;
      if (rd.integer(v)) {
        if (v >= 0 && v <= ecap) {
          *nelem = v;
        } else {
          fcc::Box b = rd.reading_box();
          b.line().add("  The number of vector elements on line ").I(rd.lineno(), 6);
          b.line().add("  must lie between 0 and ").I(ecap, digits(ecap)).add(".");
          rd.fail(b);
        }
      }
    } else if (rd.is("OPER", kAnyWord, kAnyWord)) {
      operation(rd, *ioper);
    } else if (rd.is("INCL", "SCAL", "    ")) {
      *incscal = yes(rd) ? 1 : 0;
    } else if (rd.is("SCAL", "OPER", kAnyWord)) {
      operation(rd, *isoper);
    } else if (rd.is("VECT", "NAME", "    ")) {
      if (!(to_end = counted_names(rd, "Vector  Names", vecnames, vecnames_len, vcap, *nvec))) break;
    } else if (rd.is("VECT", "ELEM", "NAME")) {
      if (!(to_end = rd.name_list("Vector Element Names", elemnames, elemnames_len, ecap, read))) break;
    } else if (rd.is("RESU", "VECT", "NAME")) {
      if (!(to_end = rd.name_list("Vector Element Names", resname, resname_len, 1, read))) break;
    } else if (rd.is("FINA", "VECT", "NAME")) {
      if (!(to_end = rd.name_list("Vector Element Names", finname, finname_len, 1, read))) break;
    } else if (rd.is("SCAL", "NAME", "    ")) {
      if (!(to_end = counted_names(rd, "Scalar  Names", scalnames, scalnames_len, scap, *nscal))) break;
    } else if (rd.is("SUM", "FINA", "VECT")) {
      *isumfin = yes(rd) ? 1 : 0;
    } else if (rd.is("TITL", "    ", "    ")) {
      fcc::fassign(title, title_len, rd.value());
    } else if (rd.is("REPO", "FORM", "    ")) {
      fcc::fassign(repopt, repopt_len, Upper(rd).full().substr(0, 8));
    } else if (rd.is("PROP", "CURV", "    ")) {
      fcc::fassign(propcurve, propcurve_len, Upper(rd).full().substr(0, 8));
    } else if (rd.is("PROP", "REFE", "TEMP")) {
      rd.number(*propreftemp);
    } else if (rd.is("PROP", "REFE", "SCAL")) {
      rd.number(*proprefscale);
    } else if (rd.is("PROP", "OFFS", "    ")) {
      rd.integer(*propoffset);
    } else if (!rd.offer_general(FStr(title, title_len), FStr(repopt, repopt_len), gopt)) {
      rd.invalid_keyword(false);
    }

    // A ratio takes two vectors and one scalar: reported after every
    // statement from the one that breaks the rule on.
    if (*ioper == vect::kRatio && *nvec > 2) {
      rule_box(rd, "  If the vector operation is a ratio, only 2 ", "  vectors may be involved in the operation   ");
      EQS_PAUSE();
    }
    if (*isoper == vect::kRatio && *nscal > 1) {
      rule_box(rd, "  If the scalar operation is a ratio, only 1 ", "  scalar  may be involved in the operation   ");
      EQS_PAUSE();
    }
  }

  // A record whose counts hold equations that no operation defines, or a
  // final vector without scalars, is refused once the whole file is read.
  if (to_end && rd.errors() <= CfgReader::kMaxErrors) {
    if (*nvec >= 2 && *nelem >= 1 && *ioper == 0) rule_box(rd, "  Two or more vectors need an OPERATION statement.");
    if (*incscal == 1 && *nelem >= 1 && *isoper == 0)
      rule_box(rd, "  INCLUDE SCALARS needs a SCALAR OPERATION statement.");
    if (*incscal == 1 && *nscal == 0) rule_box(rd, "  INCLUDE SCALARS needs a SCALAR NAMES statement.");
  }

  EQX_VECTNMNZ(nvec, nscal, nelem, incscal, isumfin, nvar, neqn, nnz);
  rd.close();
}
