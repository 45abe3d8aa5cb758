#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/tests/objetessai.h"

namespace kr {
namespace {

using essai::creeObjet;
using essai::FigureNeuve;

using Octets = std::vector<std::uint8_t>;

// The computations registered for a test, and what they saw.
std::vector<int> calculsVus;
std::uint16_t raisonImposee = 0;

void calculTemoin(TfigureKorimble& f, std::uint8_t objet) {
    calculsVus.push_back(objet);
    if (raisonImposee) marqueInvalide(f, objet, raisonImposee);
}

class Moteur : public ::testing::Test {
protected:
    void SetUp() override {
        oublieCalculs();
        enregistreCalculsMesures();
        calculsVus.clear();
        raisonImposee = 0;
    }
    void TearDown() override { oublieCalculs(); }

    static void enregistreTemoin(std::uint8_t code) {
        const TenregistrementCalcul temoin[] = {{code, calculTemoin}};
        ASSERT_TRUE(enregistreCalculs(temoin));
    }

    std::uint8_t point(const char* nom, double x, double y, double z) {
        return creeObjet(*f, codePointLibreEspace, nom, {}, {x, y, z, 0}, {"0"});
    }
    TdescripteurObjet& d(int n) { return objetNumero(*f, n); }

    FigureNeuve f;
};

TEST_F(Moteur, unAntecedentNonValideRendNonValideSansToucherAuxValeurs) {
    const auto a = point("A", 0, 0, 0), b = point("B", 4, 0, 0), c = point("C", 0, 3, 0);
    const auto t = creeObjet(*f, codeAireTriangle, "s", {a, b, c}, {0});
    recalculeObjet(*f, t);
    EXPECT_EQ(d(t).objetInvalide, 0);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, t), 6);

    fixeReel(*f, t, 1, -99);
    d(b).objetInvalide = 1;
    recalculeObjet(*f, t);
    EXPECT_EQ(d(t).objetInvalide, 1);
    EXPECT_EQ(d(t).raisonInvalidite, raisonAntecedentNonValide);
    EXPECT_EQ(reelObjet1(*f, t), -99);

    // Valid again with its antecedent; the reason stays as the last one given.
    d(b).objetInvalide = 0;
    recalculeObjet(*f, t);
    EXPECT_EQ(d(t).objetInvalide, 0);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, t), 6);
}

// The unit of length and the objects a formula names are antecedents too; objects numbered
// above the object are not.
TEST_F(Moteur, laValiditeSuitLUniteEtLesFormules) {
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    const auto p = creeObjet(*f, codePointCoordonnees, "P", {objetRxyz}, {}, {"a", "0", "0"});
    fixeCoordonnees(*f, p, 2, 0, 0);
    const auto q = point("Q", 0, 0, 0);
    const auto r = point("R", 0, 1, 0);
    const auto m = creeObjet(*f, codeDistancePointDroite, "m", {p, q, r}, {0});
    recalculeObjet(*f, m);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, m), 2);

    // Through the point's formula only.
    d(a).objetInvalide = 1;
    fixeValiditeAntecedents(*f, p);
    EXPECT_EQ(d(p).objetInvalide, 1);
    EXPECT_EQ(d(p).raisonInvalidite, raisonAntecedentNonValide);
    d(a).objetInvalide = 0;
    fixeValiditeAntecedents(*f, p);

    // Through the unit of length.
    d(m).objetUnite = a;
    recalculeObjet(*f, m);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, m), 1);
    d(a).objetInvalide = 1;
    recalculeObjet(*f, m);
    EXPECT_EQ(d(m).objetInvalide, 1);
}

// A table of values tabulates its columns whatever their validity, but not a start, step or
// count it cannot compute. Its columns are its own antecedent bytes: an object named by its
// formulas is no column, even when it is the next object's first antecedent byte.
TEST_F(Moteur, tableauDeValeurs) {
    const auto a = point("A", 1, 2, 3);
    const auto b = creeObjet(*f, codeVariableReelleLibre, "b", {}, {2, 0}, {"2"});
    const auto t = creeObjet(*f, codeTableauValeurs, "T", {a}, {0, 0, 0}, {"b", "1", "10"});
    const auto s = creeObjet(*f, codeSelectionPilotage, "S", {b});
    ASSERT_EQ(d(s).premierAntecedent, d(t).premierAntecedent + 1);

    d(a).objetInvalide = 1;
    recalculeObjet(*f, t);
    EXPECT_EQ(d(t).objetInvalide, 0);

    d(a).objetInvalide = 0;
    d(b).objetInvalide = 1;
    recalculeObjet(*f, t);
    EXPECT_EQ(d(t).objetInvalide, 1);
    EXPECT_EQ(d(t).raisonInvalidite, raisonAntecedentNonValide);
}

TEST_F(Moteur, unObjetLibrePrendSaReferenceDeSaDerniereFormule) {
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    const auto p = creeObjet(*f, codePointLibreEspace, "P", {}, {1, 2, 3, 0}, {"a+1"});
    recalculeObjet(*f, p);
    EXPECT_EQ(d(p).objetInvalide, 0);
    EXPECT_DOUBLE_EQ(reelObjet4(*f, p), 3);
    EXPECT_DOUBLE_EQ(reelObjet3(*f, p), 3);  // the coordinates are its own

    // The step follows the registered computation, and not when that one fails.
    enregistreTemoin(codePointLibreEspace);
    reelNumero(*f, d(a).premierReel) = 5;
    recalculeObjet(*f, p);
    EXPECT_EQ(calculsVus, std::vector<int>{p});
    EXPECT_DOUBLE_EQ(reelObjet4(*f, p), 6);

    raisonImposee = raisonDistanceNegative;
    reelNumero(*f, d(a).premierReel) = 7;
    recalculeObjet(*f, p);
    EXPECT_EQ(d(p).raisonInvalidite, raisonDistanceNegative);
    EXPECT_DOUBLE_EQ(reelObjet4(*f, p), 6);
}

// A formula that cannot be computed makes the object invalid with 441 through the helper.
TEST_F(Moteur, uneFormuleImpossibleDonne441) {
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {0, 0}, {"0"});
    const auto p = creeObjet(*f, codePointLibreEspace, "P", {}, {1, 2, 3, 0}, {"1/a"});
    recalculeObjet(*f, p);
    EXPECT_EQ(d(p).objetInvalide, 1);
    EXPECT_EQ(d(p).raisonInvalidite, raisonCalculImpossible);
    double v = -1;
    d(p).objetInvalide = 0;
    EXPECT_FALSE(evalueExpressionDansReel(*f, p, 1, 4, v));
    reelNumero(*f, d(a).premierReel) = 4;
    d(p).objetInvalide = 0;
    EXPECT_TRUE(evalueExpressionDansReel(*f, p, 1, 4, v));
    EXPECT_DOUBLE_EQ(v, 0.25);
    EXPECT_DOUBLE_EQ(reelObjet4(*f, p), 0.25);
}

// Given objects of a prototype's sub-figure are invalid and keep their reason; the functions a
// prototype makes and its dummy variable are not given objects.
TEST_F(Moteur, objetsDonnesDePrototype) {
    const auto a = point("A", 0, 0, 0);
    for (const std::uint8_t code : {230, 235, 242, 247, 250, 255}) {
        d(a).codeConstruction = code;
        d(a).objetInvalide = 0;
        d(a).raisonInvalidite = raisonBornes;
        recalculeObjet(*f, a);
        EXPECT_EQ(d(a).objetInvalide, 1) << int(code);
        EXPECT_EQ(d(a).raisonInvalidite, raisonBornes) << int(code);
    }
    for (const std::uint8_t code : {243, 244, 245, 246}) {
        d(a).codeConstruction = code;
        d(a).objetInvalide = 1;
        fixeValiditeAntecedents(*f, a);
        EXPECT_EQ(d(a).objetInvalide, 0) << int(code);
    }
}

// A locus is swept even when the point it traces is invalid at the pilot's position; a locus
// with two pilots also when its second antecedent is.
TEST_F(Moteur, lieuxAvecPointTraceNonValide) {
    enregistreTemoin(codeLieu);
    enregistreTemoin(codeLieuDeuxPilotes);
    const auto m = point("M", 0, 0, 0), p = point("P", 1, 0, 0), q = point("Q", 2, 0, 0);
    const auto l = point("L", 0, 0, 0);
    d(l).codeConstruction = codeLieu;
    f->antecedents[static_cast<std::size_t>(f->nombreAntecedents)] = m;
    f->antecedents[static_cast<std::size_t>(f->nombreAntecedents) + 1] = p;
    f->antecedents[static_cast<std::size_t>(f->nombreAntecedents) + 2] = q;
    d(l).premierAntecedent = static_cast<std::uint16_t>(f->nombreAntecedents + 1);
    d(l).nbAntecedents = 2;
    d(l).nbExpressions = 0;

    d(m).objetInvalide = 1;
    recalculeObjet(*f, l);
    EXPECT_EQ(d(l).objetInvalide, 0);
    EXPECT_EQ(calculsVus, std::vector<int>{l});

    d(m).objetInvalide = 0;
    d(p).objetInvalide = 1;
    recalculeObjet(*f, l);
    EXPECT_EQ(d(l).objetInvalide, 1);
    EXPECT_EQ(d(l).raisonInvalidite, raisonAntecedentNonValide);
    EXPECT_EQ(calculsVus.size(), 1u);

    // Two pilots: the traced point, else the second antecedent, may be invalid.
    d(l).codeConstruction = codeLieuDeuxPilotes;
    d(l).nbAntecedents = 3;
    recalculeObjet(*f, l);
    EXPECT_EQ(d(l).objetInvalide, 0);
    d(p).objetInvalide = 0;
    d(q).objetInvalide = 1;
    recalculeObjet(*f, l);
    EXPECT_EQ(d(l).objetInvalide, 1);
    EXPECT_EQ(calculsVus.size(), 2u);
}

// Until prototypes compute, an object made by one is left as it is.
TEST_F(Moteur, unObjetFaitParPrototypeNeCalculeRienSansCrochet) {
    const auto a = point("A", 0, 0, 0), b = point("B", 4, 0, 0), c = point("C", 0, 3, 0);
    const auto t = creeObjet(*f, codeAireTriangle, "s", {a, b, c}, {0});
    fixeReel(*f, t, 1, -99);
    d(t).prototypeObjet = 1;
    d(t).raisonInvalidite = raisonBornes;
    ASSERT_EQ(calculParPrototype, nullptr);
    recalculeObjet(*f, t);
    EXPECT_EQ(reelObjet1(*f, t), -99);
    EXPECT_EQ(d(t).objetInvalide, 0);
    EXPECT_EQ(d(t).raisonInvalidite, raisonBornes);
}

TEST_F(Moteur, recalculeCourbesParcourtCourbesLieuxEtGraphes) {
    enregistreTemoin(codeCourbeParametree);
    enregistreTemoin(codeLieu);
    enregistreTemoin(codeGrapheFormule);
    std::vector<int> courbes;
    const std::uint8_t codes[] = {codeGrapheFormule, codeRayon, codeCourbeParametree, codeLieu, codeMilieu};
    for (const std::uint8_t code : codes) {
        const auto n = point("P", 0, 0, 0);
        d(n).codeConstruction = code;
        d(n).nbAntecedents = 0;
        if (code != codeRayon && code != codeMilieu) courbes.push_back(n);
    }
    recalculeCourbes(*f);
    EXPECT_EQ(calculsVus, courbes);
}

TEST_F(Moteur, etatALaCharge) {
    pointsNonLiesPermis = 0;
    rapportErreurActif = false;
    initialiseMoteur();
    EXPECT_EQ(pointsNonLiesPermis, 1);
    EXPECT_TRUE(rapportErreurActif);
}

}  // namespace
}  // namespace kr
