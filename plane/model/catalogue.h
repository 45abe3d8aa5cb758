#pragma once
// The catalogue of constructions: one row per construction code, giving the size of the
// object in the figure's pools, its category and the figure-text sentence that defines it.
// Everything that goes by construction code (creation, the figure text, the engine) reads these
// rows; a new construction is one new row.
#include <cstdint>
#include <span>

#include "plane/model/figure.h"

namespace vr {

// Computes object `objet` of the figure from its antecedents; gives 0 or the phrase number of
// the reason why the object is undefined.
using TcalculConstruction = std::uint16_t (*)(TfigureVarenda& figure, std::uint8_t objet);

// One computation of a family of constructions (plane/model/constructions/), put into the
// row of its code when the catalogue is built.
struct TcalculDeCode {
    std::uint16_t code;
    TcalculConstruction calcul;
};

struct TligneCatalogue {
    std::uint16_t code;
    // Sizes a new descriptor receives; 0 for the constructions sized by their arguments.
    std::uint8_t nbAntecedents;
    std::uint8_t nbReels;
    std::uint8_t nbExpressions;
    TcategorieObjet categorie;
    std::uint16_t phrase;  // sentence template of the figure text
    // The sentence one number lower adds the unit of length as a last argument.
    bool varianteUnite;
    // From the families of constructions; null for the codes that compute nothing.
    TcalculConstruction calcul;
};

// Codes that other parts name.
enum : std::uint16_t {
    codePointDroiteGraduee = 1,
    codeIntersectionDroiteCercle = 11,
    codeIntersectionCercles = 13,
    codeSecondeIntersectionCercles = 14,
    codeRepetitionCommandes = 22,
    codeDroiteDeuxPoints = 30,
    codeDemiDroiteDeuxPoints = 33,
    codeSegmentDeuxPoints = 34,
    codeRepere = 55,
    codeUniteLongueur = 56,
    codeExpressionVectorielle = 57,
    codeCreationIterative = 61,
    codeDroiteMunieRepere = 71,
    codeVariableReelleLibre = 74,
    codeFonctionParValeurs = 128,
    codePointLibrePlan = 132,
    codePointCoordonnees = 134,
    codeVariableLocale = 246,
    codeDroiteDonnee = 247,
    codeSegmentDonne = 248,
};

// The given objects of a prototype's sub-figure (230 to 242, 247, 248): they take their values
// from the object the prototype makes.
constexpr bool codeObjetDonne(std::uint16_t code) {
    return (code >= 230 && code <= 242) || code == codeDroiteDonnee || code == codeSegmentDonne;
}

constexpr std::uint16_t premierePhraseConstruction = 2000;
constexpr std::uint16_t dernierePhraseConstruction = 2363;

// Every row, in increasing code order.
std::span<const TligneCatalogue> lignesCatalogue();
// The row of a code, null when the code has none.
const TligneCatalogue* ligneCatalogue(std::uint16_t code);

// Fills the five outputs from the code's row; leaves them as they are for a code without one.
void catalogueConstruction(std::uint16_t code, std::uint8_t& nbAntecedents, std::uint8_t& nbReels,
                           std::uint8_t& nbExpressions, TcategorieObjet& categorie,
                           std::uint16_t& phrase);
// The single-value readers answer 0 for a code without a row.
std::uint8_t nbAntecedentsConstruction(std::uint16_t code);
std::uint8_t nbReelsConstruction(std::uint16_t code);
std::uint8_t nbExpressionsConstruction(std::uint16_t code);
TcategorieObjet categorieConstruction(std::uint16_t code);
// The sentence phrase, one less with a unit when the code has that variant; 0 without a row.
std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite);
// The code a sentence defines, 0 when it defines none.
std::uint16_t constructionDePhrase(std::uint16_t phrase);
// The phrase of the category's type name, 0 for a category without one.
std::uint16_t phraseNomCategorie(TcategorieObjet categorie);

// Null when the rows agree with each other and with the inverse table, else what is wrong.
// Checked when the library is built; the tests walk the same rows.
const char* defautCatalogue();

}  // namespace vr
