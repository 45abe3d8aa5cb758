#pragma once
// A figure whose objects are all made by reading their argument texts, as the creation road does
// it, and the reading and writing of one more object in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/tests/outils.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/ecriturearguments.h"
#include "testing/substituts.h"

namespace vr::test {

using Reponses = vktest::BoitesNotees;

// A request as the creation road hands it to the reader: the descriptor of the code from the
// catalogue, the argument text, its origin.
inline std::unique_ptr<TdemandeCreation> requete(std::uint16_t code, std::string_view texte,
                                                 std::uint8_t origine = origineTexte) {
    auto d = std::make_unique<TdemandeCreation>();
    d->code = code;
    d->origine = origine;
    d->depuisPhrase = origine == origineDialogue ? 0 : 1;
    d->texteArguments.affecte(texte);
    TdescripteurObjet& o = d->descripteurDemande;
    o.codeConstruction = code;
    std::uint16_t phrase = 0;
    catalogueConstruction(code, o.nbAntecedentsObj, o.nbReelsObj, o.nbExpressionsObj, o.categorie, phrase);
    if (o.categorie == categorieCourbe) o.styleObjet.octetCourbe = 1;
    return d;
}

// Reads the request; when that leaves no error above 516, installs and computes its object and
// gives its number (the last one for lines named by their points), else 0.
inline std::uint8_t creeDepuisTexte(TfigureVarenda& f, TdemandeCreation& d) {
    analyseArgumentsCommande(f, d);
    if (d.erreur > dernierCodeNonBloquant) return 0;
    const bool nouveau = d.numeroObjet > f.nbObjets;
    installeDemande(f, d);
    if (d.erreur > dernierCodeNonBloquant) return 0;
    const std::uint16_t code = d.descripteurDemande.codeConstruction;
    if (code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints)
        return f.nbObjets;
    if (nouveau) recalculeObjet(f, f.nbObjets);
    else
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) recalculeObjet(f, k);
    return chercheObjetDeCategorie(f, d.nomDemande.vue(), d.descripteurDemande.categorie);
}

inline std::string ecrit(const TfigureVarenda& f, int n, TformeArguments forme = TformeArguments::phrase) {
    bool enBoucle = false;
    return argumentsPhraseObjet(f, n, enBoucle, forme);
}

// Makes an object from its text, failing the test when it cannot.
inline std::uint8_t creeParTexte(TfigureVarenda& f, std::uint16_t code, std::string_view texte,
                                 std::uint8_t origine = origineTexte) {
    auto d = requete(code, texte, origine);
    const std::uint8_t n = creeDepuisTexte(f, *d);
    EXPECT_NE(n, 0) << "code " << code << " \"" << texte << "\" refused with " << d->erreur << " ("
                    << nomErreur1.str() << ")";
    return n;
}

inline std::uint8_t pointLibre(TfigureVarenda& f, std::string_view nom, double x, double y) {
    const std::uint8_t n = creeParTexte(f, codePointLibrePlan, nom);
    if (n == 0) return 0;
    fixeReelObjet(f, n, 1, x);
    fixeReelObjet(f, n, 2, y);
    return n;
}

// After the eight predefined objects, made from their texts (origin 1):
//   free points A (0, 0), B (4, 0), C (1, 3), D (5, 2), E (2, -1); circles c (centre A through B)
//   and c2 (centre C through D); the parallel d to (AB) through C; the segment s = [AB]; the
//   half-line h = [AB); the half-circle a from A to B; the central symmetry t of centre A; the
//   function f: x -> x^2 and the function g defined by values; the vectors u (1, 2) and v (0, 1);
//   the free real k = 3 and m in [0, 10]; the sequence q(n) = n^2; F (x, y) -> x*y and
//   G (x, y, z) -> x+y+z; the frame R (A, u, v); the box frame K of diagonal [CD]; the midpoint
//   M of [AB]; the free point P on [AB]; the command Q (no key); the line L graduated by (A, u).
inline void construitFigureArguments(TfigureVarenda& f) {
    pointLibre(f, "A", 0, 0);
    pointLibre(f, "B", 4, 0);
    pointLibre(f, "C", 1, 3);
    pointLibre(f, "D", 5, 2);
    pointLibre(f, "E", 2, -1);
    creeParTexte(f, 147, "A;B;c");
    creeParTexte(f, 147, "C;D;c2");
    creeParTexte(f, 141, "C;(AB);d");
    creeParTexte(f, 182, "AB;s");
    creeParTexte(f, 130, "A;B;h");
    creeParTexte(f, 151, "A;B;a");
    creeParTexte(f, 40, "A;t");
    creeParTexte(f, 54, "x;x^2;f");
    creeParTexte(f, 128, "avec;g");
    creeParTexte(f, 58, "Roxy;1;2;vec(u)");
    creeParTexte(f, 58, "Roxy;0;1;vec(v)");
    const std::uint8_t k = creeParTexte(f, 74, "k");
    if (k != 0) fixeReelObjet(f, k, 1, 3);
    creeParTexte(f, 45, "0,10;m");
    creeParTexte(f, 101, "0;q(n)=n^2;q");
    creeParTexte(f, 216, "x;y;x*y;F");
    creeParTexte(f, 217, "x;y;z;x+y+z;G");
    creeParTexte(f, 55, "A;vec(u);vec(v);1;1;R");
    creeParTexte(f, 169, "CD;K");
    creeParTexte(f, 15, "[AB];M");
    creeParTexte(f, 3, "[AB];P");
    creeParTexte(f, 76, "AUCUNE;Q");
    creeParTexte(f, 71, "A;vec(u);1;L");
    for (int n = nombreObjetsPredefinis + 1; n <= f.nbObjets; ++n) recalculeObjet(f, n);
    nomErreur1.vide();
    nomErreur2.vide();
}

class FigureArguments : public ::testing::Test {
protected:
    Figure figure;
    TfigureVarenda& f = *figure;

    void SetUp() override { construitFigureArguments(f); }

    std::uint8_t cree(std::uint16_t code, std::string_view texte, std::uint8_t origine = origineTexte) {
        return creeParTexte(f, code, texte, origine);
    }
    std::uint8_t numero(std::string_view designation) const { return numeroObjetDesigne(f, designation); }
};

}  // namespace vr::test
