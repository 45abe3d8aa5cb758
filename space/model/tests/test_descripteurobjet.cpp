/*
 * Checks how a new object's descriptor is prepared and whether the figure has room for an object
 * before it is written. The first test passes descriptors full of stray values through
 * initialiseDescripteurObjet and compares style, colour and counts with the catalogue. The others
 * bring one pool or store after another to its limit and ask verifiePlacesObjet, which answers 0
 * or 535. Counters are often set directly rather than by creating objects, and put back before the
 * next limit so that each refusal has one cause.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/couleurs.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/styles.h"
#include "space/model/descripteurobjet.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/solides.h"

namespace kr {
namespace {

// Owns one initialised figure for the length of a scope. The destructor frees it, so it is meant
// as a local and must not be copied.
struct Figure {
    TfigureKorimble* f = new TfigureKorimble{};
    Figure() { initialiseFigure(*f); }
    ~Figure() { libereFigure(f); }
};

TdescripteurObjet descripteur(std::uint8_t code, int couleur) {
    Figure e;
    TdescripteurObjet d{};
    d.codeConstruction = code;
    // Stray values in the marks, function, store place and style: the zeros and exact style words
    // expected by the test then prove that initialisation resets them. The descriptor is returned
    // by value and outlives the figure.
    d.marques = 0xFFFF;
    d.fonctionObjet = 9;
    d.rangementObjet = 4;
    d.style.motStyle = 0xFFFF;
    initialiseDescripteurObjet(*e.f, couleur, d);
    return d;
}

TEST(DescripteurObjet, styleEtCouleurParCode) {
    const TdescripteurObjet point = descripteur(1, 4);
    EXPECT_EQ(point.categorie, categoriePoint);
    // The style word depends on the construction code, not on the colour: 1024 for colour 4 and
    // again for colour 15.
    EXPECT_EQ(point.style.motStyle, 1024);
    EXPECT_EQ((std::array<int, 3>{point.style.rouge, point.style.vert, point.style.bleu}),
              (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(point.marques, 0);
    EXPECT_EQ(point.fonctionObjet, 0);
    EXPECT_EQ(point.rangementObjet, 0);
    const TdescripteurObjet blanc = descripteur(1, 15);
    EXPECT_EQ(blanc.style.motStyle, 1024);
    EXPECT_EQ((std::array<int, 3>{blanc.style.rouge, blanc.style.vert, blanc.style.bleu}),
              (std::array<int, 3>{255, 255, 255}));
    // An index beyond the basic colours: the expected components come from base::couleurDIndice,
    // split by fixeCouleurEntiere.
    const TdescripteurObjet extra = descripteur(1, 101);
    const base::Couleur c = base::couleurDIndice(101);
    TstyleObjet attendu{};
    fixeCouleurEntiere(attendu, static_cast<std::int32_t>(c));
    EXPECT_EQ((std::array<int, 3>{extra.style.rouge, extra.style.vert, extra.style.bleu}),
              (std::array<int, 3>{attendu.rouge, attendu.vert, attendu.bleu}));

    const TdescripteurObjet cercle = descripteur(147, 0);
    EXPECT_EQ(cercle.categorie, categorieCercle);
    EXPECT_EQ(cercle.style.motStyle, 2048);
    EXPECT_TRUE(cercle.style.ensemblePoints);
    // A locus is a set of points like the circle, but without the 2048 bit in its style word.
    const TdescripteurObjet lieu = descripteur(37, 0);
    EXPECT_TRUE(lieu.style.ensemblePoints);
    EXPECT_EQ(lieu.style.motStyle & 2048, 0);
    std::uint16_t phrase = 0;
    std::uint8_t a = 0, r = 0, x = 0;
    TcategorieObjet cat = 0;
    catalogueConstruction(147, phrase, a, r, x, cat);
    EXPECT_EQ(cercle.nbAntecedents, a);
    EXPECT_EQ(cercle.nbReels, r);
    EXPECT_EQ(cercle.nbExpressions, x);
}

// Every limit refuses with 535 and leaves the figure as it was; one less fits.
TEST(PlacesObjet, chaqueLimiteRefuseSansRienEcrire) {
    Figure e;
    TfigureKorimble& f = *e.f;
    const auto verifie = [&f](const TbesoinsObjet& b) { return verifiePlacesObjet(f, b); };
    // The needs of one formula: 3 characters, 4 operands and 1 constant. The limits below are
    // chosen around these figures.
    const TbesoinsExpression une{.longueurTexte = 3, .nbOperandes = 4, .nbConstantes = 1};

    // The 501st expression.
    f.nombreExpressions = capaciteExpressions - 1;
    std::vector<TbesoinsExpression> deux(2, une);
    // One place is left, so two formulas are refused and one fits. The counter is then read again,
    // because the check must reserve nothing.
    EXPECT_EQ(verifie({.code = 54, .categorie = categorieFonction, .numeroObjet = 14, .expressions = deux}), 535);
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = {deux.data(), 1}}), 0);
    EXPECT_EQ(f.nombreExpressions, capaciteExpressions - 1);
    f.nombreExpressions = 0;

    // Pools.
    f.nombreReels = capaciteReels - 2;
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .nbReels = 3}), 535);
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .nbReels = 2}), 0);
    f.nombreReels = 88;
    f.nombreAntecedents = capaciteAntecedents;
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .nbAntecedents = 1}), 535);
    f.nombreAntecedents = 0;
    f.nombrePointsCourbes = capacitePointsCourbes - 10;
    EXPECT_EQ(verifie({.code = 37, .numeroObjet = 14, .nbPointsCourbe = 11}), 535);
    f.nombrePointsCourbes = 0;
    // Four operands are left: one formula needs exactly 4 and fits, two need 8 and are refused.
    f.nombreOperandes = capaciteOperandes - 4;
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = {&une, 1}}), 0);
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = deux}), 535);
    f.nombreOperandes = 0;
    f.nombreConstantes = capaciteConstantes;
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = {&une, 1}}), 535);
    // A constant formula takes no place in the pool of constants, so it fits even when that pool
    // is full and nbConstantes is 1.
    const TbesoinsExpression constante{.longueurTexte = 1, .nbConstantes = 1, .constante = true};
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = {&constante, 1}}), 0);
    f.nombreConstantes = 0;

    // The 251st object.
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 251}), 535);
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 250}), 0);

    // 16-bit starts in the two texts.
    f.texteExpressions.assign(debutMaxTexte - 1, 'x');
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = {&une, 1}}), 0);
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .expressions = deux}), 535);
    f.texteExpressions.clear();
    f.texteNoms.assign(debutMaxTexte, 'n');
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14, .longueurNom = 1}), 535);
    // Without a name nothing is added to the text of names, so its being full does not matter.
    EXPECT_EQ(verifie({.code = 1, .numeroObjet = 14}), 0);
}

// The stores are filled in turn and not emptied in between.
TEST(PlacesObjet, magasinsPleins) {
    Figure e;
    TfigureKorimble& f = *e.f;
    for (int k = 0; k < capaciteExtensions; ++k) ajouteExtension(f, typePointDansPolygone);
    EXPECT_EQ(verifiePlacesObjet(f, {.code = 189, .categorie = categoriePoint, .numeroObjet = 14}), 535);
    for (int k = 0; k < capaciteMaillages; ++k) ajouteMaillage(f, typeMaillageGraphe);
    EXPECT_EQ(verifiePlacesObjet(f, {.code = 218, .categorie = categorieMaillage, .numeroObjet = 14}), 535);
    // A plain point needs neither an extension nor a mesh, so it still fits with both stores full.
    EXPECT_EQ(verifiePlacesObjet(f, {.code = 1, .categorie = categoriePoint, .numeroObjet = 14}), 0);
    for (int k = 0; k < capaciteStockFonctions; ++k) nouvelleFonctionObjet(f, 54);
    EXPECT_EQ(verifiePlacesObjet(f, {.code = 54, .categorie = categorieFonction, .numeroObjet = 14}), 535);
    for (int k = 0; k < capaciteSolides; ++k) ajouteSolide(f, categorieSphere);
    // A circle is refused once the solids are full, so it too needs a place in that store.
    EXPECT_EQ(verifiePlacesObjet(f, {.code = 147, .categorie = categorieCercle, .numeroObjet = 14}), 535);
    EXPECT_EQ(nombreFonctionsLibres(*f.stockFonctions), 0);
}

}  // namespace
}  // namespace kr
