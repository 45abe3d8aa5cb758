#pragma once
// The test driver: a relation evaluated on the figure as it stands, or over random trials of its
// free objects, the figure put back on every way out.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Outcomes: 0 the property holds, 1 it does not, 2 to 4 the special outcomes of each request.
// The direct flag asks for the test on the current figure; otherwise the formal test runs.
int executeDemandeDeTest(TfigureKorimble& figure, std::string_view texte, TcategorieObjet categorie, bool direct,
                         std::uint8_t tolerance);
int executeDemandeDeTestDAppartenance(TfigureKorimble& figure, std::string_view texte,
                                      TcategorieObjet categorieSupport, bool direct, std::uint8_t tolerance);
int executeDemandeDeTestDeDroites(TfigureKorimble& figure, std::string_view texte, std::uint8_t typeRelation,
                                  bool direct, std::uint8_t tolerance);
int executeDemandeDeTestDOrdre(TfigureKorimble& figure, std::string_view texte, std::uint8_t typeRelation,
                               bool direct);
// Mode 1: the object is variable; 2: it has a variable antecedent. 0 holds, 1 does not.
int testeVariabilite(TfigureKorimble& figure, std::string_view texteObjet, std::uint8_t mode);

}  // namespace kr
