// One integrated reaction as an equation listing.
#include "kinetics/kin_internal.h"

using namespace fcc::kin;

// Gathers the stoichiometry and species name arguments into one ListingData and leaves the listing
// itself to list_reaction; the reaction number and the arrays must already agree, since nothing is
// checked here.
extern "C" void EQX_WRTXRXN(const eqs_int* rxn, const eqs_int* reac_start, const eqs_int* prod_start,
                            const eqs_int* reac_species, const eqs_int* prod_species, const double* reac_coef,
                            const double* prod_coef, const char* species_id, const eqs_int* species_id_len,
                            const eqs_int* record, const eqs_int* unit, eqs_len id_len) {
  const ListingData d{reac_start, prod_start, reac_species,   prod_species, reac_coef,
                      prod_coef,  species_id, species_id_len, id_len};
  list_reaction(*rxn, d, record, true, *unit);
}
