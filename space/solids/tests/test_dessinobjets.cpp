#include "space/solids/dessinobjets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "cacheessai.h"
#include "plane/mathtext/polices.h"
#include "space/foundation/styles.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"

namespace kr {
namespace {

std::array<std::int32_t, 4> cotes(const plat::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
using Cotes = std::array<std::int32_t, 4>;

class DessinObjets : public essai::Caches {
protected:
    void TearDown() override {
        SetFontTailleEtType(0, 0);
        Caches::TearDown();
    }

    // Pre-drawn, hiding solids prepared, then screened.
    void ecrane() {
        prepare();
        calculeDessinFigure(f);
    }
    template <class T>
    const T& dessin(int n) {
        const TdessinObjet* d = dessinObjet(f, n);
        if (!d) throw std::logic_error("no screen record of object " + std::to_string(n));
        return commeDessin<T>(*d);
    }
    const TdessinPoint& point(int n) { return dessin<TdessinPoint>(n); }

    std::uint8_t reel(const char* nom, double v) {
        return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"});
    }
    // A text display placed at (x, y).
    std::uint8_t texte(double x, double y, const char* t = "texte") {
        return essai::creeObjet(f, codeAffichageTexte, "", {}, {x, y}, {}, t);
    }
    using Caches::point;
};

// The default figure in its 491 x 263 window: the origin is the window's centre.
TEST_F(DessinObjets, unPointAUnEnregistrementEtSonNomPlaceLoinDuCentre) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    ecrane();
    EXPECT_EQ(point(a).x, 246);
    EXPECT_EQ(point(a).y, 132);
    EXPECT_EQ(point(a).nom, "A");
    EXPECT_EQ(point(a).nomMathematique, 0);
    EXPECT_EQ(point(a).xNom, 248);
    EXPECT_EQ(point(a).yNom, 134);
    EXPECT_EQ(point(b).x, 246);
    EXPECT_EQ(point(b).y, 108);
    EXPECT_EQ(point(b).xNom, 248);
    EXPECT_EQ(point(b).yNom, 91);
    EXPECT_TRUE(existeObjetDessine(f));
}

TEST_F(DessinObjets, unPointSansMarqueNiNomPerdSonEnregistrementSaufSIlGardeSaTrace) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    ecrane();
    ASSERT_NE(dessinObjet(f, a), nullptr);
    f.nomsPointsAffiches = 0;
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, a), nullptr) << "its mark is still drawn";
    for (int n : {a, b}) appliqueStyle(objetNumero(f, n).style, commandeStyleSansMarque);
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
    objetNumero(f, b).style.motStyle |= styleTrace;
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, b), nullptr);
    // A hidden object loses its record.
    objetNumero(f, b).style.motStyle |= styleNonDessine;
    objetNumero(f, b).style.motStyle &= static_cast<std::uint16_t>(~styleTrace);
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
}

TEST_F(DessinObjets, unPointHorsDeLaFenetreNEstPasDessineEtRevientAvecElle) {
    const int a = point("A", 0, 0, 0);
    ecrane();
    ASSERT_NE(dessinObjet(f, a), nullptr);
    place(a, {0, 30, 0});
    ecrane();
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    place(a, {0, 0, 0});
    ecrane();
    EXPECT_NE(dessinObjet(f, a), nullptr);
}

// Whatever math-text size another window set last, a label is measured in the cells it is
// painted in: 8 x 15, with thick lines 14 x 18, or 26 x 45 for a math label of style bit 13.
TEST_F(DessinObjets, uneEtiquetteSeMesureDansLesCellulesOuElleEstPeinte) {
    const int b = point("B", 0, 0, 1);
    // Left of and above the centre: the label goes left and above, by its size.
    const int c = essai::creeObjet(f, codePointLibreEspace, "C", {}, {0, -2, 1, 0}, {"0"});
    const int m = essai::creeObjet(f, codePointLibreEspace, "M", {}, {0, -2, 1, 0}, {"0"}, "M");
    struct Cas {
        const char* nom;
        int taillePrecedente;
        bool epais;
        std::int32_t largeurC, hauteurC, largeurM, hauteurM;
    };
    for (const Cas& cas : {Cas{"normal", 0, false, 8, 15, 8, 15}, Cas{"after a large size", 4, false, 8, 15, 8, 15},
                           Cas{"thick lines", 0, true, 14, 18, 14, 18}}) {
        SCOPED_TRACE(cas.nom);
        f.traitsEpais = cas.epais ? 1 : 0;
        SetFontTailleEtType(cas.taillePrecedente, 0);
        ecrane();
        EXPECT_EQ(point(b).yNom, point(b).y - cas.hauteurC - 2);
        EXPECT_EQ(point(c).xNom, point(c).x - cas.largeurC - 2);
        EXPECT_EQ(point(c).yNom, point(c).y - cas.hauteurC - 2);
        EXPECT_EQ(point(m).nomMathematique, 1);
        EXPECT_EQ(point(m).xNom, point(m).x - cas.largeurM - 2);
        EXPECT_EQ(point(m).yNom, point(m).y - cas.hauteurM - 2);
    }
    // Style bit 13 enlarges a math label with thick lines only, and never a plain name.
    for (int n : {c, m}) objetNumero(f, n).style.motStyle |= styleMarquesNumeriques;
    f.traitsEpais = 1;
    ecrane();
    EXPECT_EQ(point(c).xNom, point(c).x - 14 - 2);
    EXPECT_EQ(point(m).xNom, point(m).x - 26 - 2);
    EXPECT_EQ(point(m).yNom, point(m).y - 45 - 2);
}

TEST_F(DessinObjets, laPositionDuNomSuitLeStyle) {
    const int a = point("AB", 0, 0, 0);  // 16 x 22
    struct Cas {
        std::uint16_t bits;
        std::int32_t dx, dy;
    };
    for (const Cas& cas : {Cas{styleNomAuDessus | styleNomAGauche, -16 - 2, -22 - 2},
                           Cas{styleNomAuDessus, -8, -22 - 4}, Cas{styleNomAuDessus | styleNomADroite, 2, -22 - 2},
                           Cas{styleNomAuDessous | styleNomAGauche, -16 - 2, 2}, Cas{styleNomAuDessous, -8, 4},
                           Cas{styleNomAuDessous | styleNomADroite, 2, 2}, Cas{styleNomAGauche, -16 - 4, -11},
                           Cas{styleNomADroite, 4, -11}}) {
        SCOPED_TRACE(cas.bits);
        TstyleObjet& s = objetNumero(f, a).style;
        s.motStyle = static_cast<std::uint16_t>((s.motStyle & ~stylePositionNom) | cas.bits);
        ecrane();
        EXPECT_EQ(point(a).xNom - point(a).x, cas.dx);
        EXPECT_EQ(point(a).yNom - point(a).y, cas.dy);
    }
}

TEST_F(DessinObjets, lesAffichagesRestentDansLaFenetreEtLeurZone) {
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, f.zoom, 300, 200);
    f.hauteurZoneAffichages = 50;
    struct Cas {
        double x, y;
        std::int32_t xEcran, yEcran;
    };
    for (const Cas& cas : {Cas{280, 10, 250, 10}, Cas{-3, -7, 1, 2}, Cas{5, 40, 5, 36}, Cas{1e12, -1e12, 250, 2},
                           Cas{-1e12, 1e300, 1, 36}}) {
        SCOPED_TRACE(cas.x);
        const int t = texte(cas.x, cas.y);
        ecrane();
        EXPECT_EQ(dessin<TdessinAffichage>(t).x, cas.xEcran);
        EXPECT_EQ(dessin<TdessinAffichage>(t).y, cas.yEcran);
    }
}

TEST_F(DessinObjets, unAffichageNumeriqueInvalideSeLitEtoile) {
    const int a = reel("a", 2.5);
    const int v = essai::creeObjet(f, codeAffichageValeur, "", {a}, {10, 10, 2}, {"2"});
    f.hauteurZoneAffichages = 50;
    ecrane();
    EXPECT_EQ(dessin<TdessinAffichage>(v).texte, "\\a;s:a\\:2.5");
    objetNumero(f, v).objetInvalide = 1;
    calculeDessinFigure(f);
    const auto& d = dessin<TdessinAffichage>(v);
    EXPECT_EQ(d.texte, "\\a;s:a\\: *");
    EXPECT_GT(d.largeur, 0);
    EXPECT_GT(d.hauteur, 0);
}

// A display is measured in its painted cells too: 26 x 45 with thick lines.
TEST_F(DessinObjets, unAffichageSeMesureDansSesCellules) {
    const int t = texte(10, 10, "abc");
    f.hauteurZoneAffichages = 100;
    for (int precedente : {0, 3}) {
        SetFontTailleEtType(precedente, 0);
        f.traitsEpais = 0;
        ecrane();
        EXPECT_EQ(dessin<TdessinAffichage>(t).largeur, 24);
        EXPECT_EQ(dessin<TdessinAffichage>(t).hauteur, 15);
        f.traitsEpais = 1;
        calculeDessinFigure(f);
        EXPECT_EQ(dessin<TdessinAffichage>(t).largeur, 78);
        EXPECT_EQ(dessin<TdessinAffichage>(t).hauteur, 45);
    }
}

TEST_F(DessinObjets, lesZonesSeparentLesAffichagesDuReste) {
    calculeZonesDeDessin(f);
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{0, 0, 491, 263}));
    EXPECT_EQ(imageDessin().largeur, 492);
    EXPECT_EQ(imageDessin().hauteur, 264);
    EXPECT_EQ(cotes(f.blocDessin->zoneAffichage), (Cotes{}));
    EXPECT_EQ(cotes(f.blocDessin->zoneDessin), (Cotes{0, 0, 491, 263}));
    f.hauteurZoneAffichages = 50;
    calculeZonesDeDessin(f);
    EXPECT_EQ(cotes(f.blocDessin->zoneAffichage), (Cotes{0, 0, 491, 48}));
    EXPECT_EQ(cotes(f.blocDessin->zoneDessin), (Cotes{0, 52, 491, 263}));
    // Printing with the image frame: inside it, clear of its lines.
    f.impressionEnCours = 1;
    f.cadreImageAffiche = 1;
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    vue(f.angleVertical, f.angleHorizontal, f.angleFrontal, f.zoom, 400, 300);
    calculeZonesDeDessin(f);
    EXPECT_EQ(cotes(f.rectangleImage), (Cotes{44, 34, 358, 268}));
    EXPECT_EQ(imageDessin().gauche, 44);
    EXPECT_EQ(imageDessin().largeur, 315);
}

// The opaque cube [0,2]^3 in the default view: three edges behind it.
TEST_F(DessinObjets, lesAretesDUnCubeOpaqueCacheesDerriereLui) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    for (int pointilles : {0, 1}) {
        SCOPED_TRACE(pointilles);
        f.pointillesCaches = static_cast<std::uint8_t>(pointilles);
        ecrane();
        const auto& d = dessin<TdessinPolyedre>(c);
        ASSERT_EQ(d.nombreAretes, 12);
        int visibles = 0, cachees = 0;
        for (std::size_t i = 0; i < d.nombreAretes; ++i) {
            ASSERT_EQ(d.areteNonDessinee[i], 0);
            const TsegmentDecoupe& a = d.aretes[i];
            ASSERT_EQ(a.nombreMorceaux, 1) << i;
            (a.premierCache ? cachees : visibles) += 1;
        }
        EXPECT_EQ(visibles, 9);
        EXPECT_EQ(cachees, 3);
    }
    f.filDeFer = 1;
    ecrane();
    const auto& d = dessin<TdessinPolyedre>(c);
    for (std::size_t i = 0; i < d.nombreAretes; ++i) EXPECT_EQ(d.aretes[i].premierCache, 0);
}

TEST_F(DessinObjets, unPointCacheParUnSolideNEstDessineQuEnPointillesOuFilDeFer) {
    const int c = cubeEn({0, 0, 0}, 2);
    opaque(c);
    const int p = point("P", -2, -2, 0);  // behind the cube's far corner
    struct Cas {
        std::uint8_t pointilles, filDeFer;
        bool dessine;
    };
    for (const Cas& cas : {Cas{0, 0, false}, Cas{1, 0, true}, Cas{0, 1, true}}) {
        f.pointillesCaches = cas.pointilles;
        f.filDeFer = cas.filDeFer;
        ecrane();
        EXPECT_EQ(dessinObjet(f, p) != nullptr, cas.dessine) << int(cas.pointilles) << int(cas.filDeFer);
    }
}

TEST_F(DessinObjets, unCercleHachureACesHachuresEtSesSommets) {
    const int c = cercle({0, 0, 0}, {0, 0, 1}, 2, {1, 0, 0});
    hachure(c);
    ecrane();
    const auto& d = dessin<TdessinCourbe>(c);
    EXPECT_GT(d.nombreSommets, 10);
    EXPECT_TRUE(sommetDebutDeTrait(d.sommets[0]));
    for (int i = 0; i < d.nombreSommets; ++i) EXPECT_FALSE(sommetCache(d.sommets[static_cast<std::size_t>(i)]));
    ASSERT_NE(d.hachures, nullptr);
    EXPECT_GT(d.hachures->nombre, 0);
    sansRemplissage(c);
    ecrane();
    EXPECT_EQ(dessin<TdessinCourbe>(c).hachures, nullptr);
}

TEST_F(DessinObjets, unObjetInvalideOuHorsDuPlanIsolePerdSonEnregistrement) {
    const int a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
    const int s = segment({0, 0, 0}, {0, 1, 0});
    const int t = texte(10, 10);
    f.hauteurZoneAffichages = 50;
    ecrane();
    ASSERT_NE(dessinObjet(f, s), nullptr);
    // The plane z = 0 isolated: A and the segment lie in it, B does not; displays stay.
    f.planIsoleActif = 1;
    f.planIsoleIndefini = 0;
    f.equationPlanIsole = {0, 0, 1, 0};
    f.constantePlanIsoleEntiere = 0;
    prepare();
    restreintDessinsAuPlanIsole(f);
    calculeDessinFigure(f);
    EXPECT_NE(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, s), nullptr);
    EXPECT_EQ(dessinObjet(f, b), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
    f.planIsoleIndefini = 1;
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
    f.planIsoleActif = 0;
    calculeDessinFigure(f);
    ASSERT_NE(dessinObjet(f, a), nullptr);
    // An invalid object is removed; an invalid display is kept.
    objetNumero(f, a).objetInvalide = 1;
    objetNumero(f, t).objetInvalide = 1;
    calculeDessinFigure(f);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    EXPECT_NE(dessinObjet(f, t), nullptr);
}

TEST_F(DessinObjets, lesAxesPortentLeurLettreLoinDuCentre) {
    ecrane();
    for (int n : {static_cast<int>(objetAxeX), static_cast<int>(objetAxeY), static_cast<int>(objetAxeZ)}) {
        SCOPED_TRACE(n);
        if (!dessinObjet(f, n)) continue;
        const auto& d = dessin<TdessinAxe>(n);
        EXPECT_EQ(d.lettre, "xyz"[n - objetAxeX]);
        EXPECT_EQ(d.finVisible, 1);
        EXPECT_GT(d.segment.nombreMorceaux, 0);
    }
}

}  // namespace
}  // namespace kr
