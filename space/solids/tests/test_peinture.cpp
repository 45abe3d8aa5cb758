/*
 * Checks the painting of a figure by recording the drawing calls it makes and comparing their
 * kinds, points, pens, brushes and colours. The first tests write screen records by hand into the
 * objects' slots, set the zones and paint, which keeps the painter apart from the code that builds
 * records; the later ones prepare whole figures from their geometry. A paint changes settings of
 * the figure and of a shared table while it runs, so several tests check that these are back
 * afterwards, even when an exception cuts the paint short. Two tests also save pictures beside the
 * program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/erreurs.h"
#include "base/formules.h"
#include "base/tablepartagee.h"
#include "cacheessai.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/points.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/cache.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
VK_EXPORT void EncombrementExpG(const base::ChaineCourte* texte, std::int32_t* dessus, std::int32_t* dessous,
                                std::uint8_t* drapeau, std::int32_t* largeur);
VK_EXPORT void SetFontTailleEtType(std::int32_t taille, std::int32_t style);

namespace kr {
namespace {

using Appel = plat::RecorderDc::Entry;

// For hand-made records the usual order is: fenetre for the size, ligneEcran or enregistrementDe
// for the records, zonesEntieres for the zones, then peintSur or appels to paint.
class Peinture : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        enregistreCalculsLignesEtSurfaces();
        enregistreCalculsPoints();
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        fixeFondNoir(false);
    }
    // The background flag and the creation hook live outside the figure, so a value left by one
    // test would reach the next. They are put back before the base class tears down.
    void TearDown() override {
        fixeFondNoir(false);
        crochetsCreation.definitionMathObjet = nullptr;
        Caches::TearDown();
    }

    static void fixeFondNoir(bool v) { VRTableDesVariablesPartagees()->figuresSurFondNoir = v; }
    static bool fondNoir() { return VRTableDesVariablesPartagees()->figuresSurFondNoir; }

    // The screen frame is derived from the size, so it is computed again here. This has to run
    // before zonesEntieres, which copies the size.
    void fenetre(std::int32_t l, std::int32_t h) {
        f.largeurFenetre = l;
        f.hauteurFenetre = h;
        calculeRepereEcran(f);
    }
    // The figure's whole picture as zones, without the builders' computation.
    void zonesEntieres() {
        if (!f.blocDessin) creeBlocDessin(f.blocDessin);
        f.rectangleImage = {0, 0, f.largeurFenetre, f.hauteurFenetre};
        f.blocDessin->zoneDessin = f.rectangleImage;
        // The display zone stops 2 pixels short of the set height and never goes below 0: 50 gives
        // 48, and 0 gives 0. A height set after this call does not reach the zone.
        f.blocDessin->zoneAffichage = {0, 0, f.largeurFenetre, std::max(0, f.hauteurZoneAffichages - 2)};
    }
    // A segment object whose screen record is one piece from (x1, y) to (x2, y).
    std::uint8_t ligneEcran(std::int32_t x1, std::int32_t x2, std::int32_t y) {
        const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
        // A reference to the slot itself, so the allocation below stores the new record in the
        // figure and not in a local pointer.
        TdessinObjet*& d = placeDessin(f, n);
        alloueDessinObjet(categorieSegment, d);
        auto& l = commeDessin<TdessinLigne>(*d);
        l.style = objetNumero(f, n).style;
        l.segment.x[0] = x1;
        l.segment.x[1] = x2;
        l.segment.y[0] = l.segment.y[1] = y;
        // A line of k pieces uses k + 1 points, so one piece reads x[0] and x[1] only.
        l.segment.nombreMorceaux = 1;
        return n;
    }
    // The object's style is copied into the record when the record is made. Changing it later
    // shows only once the record is rebuilt, whereas styleDessin changes what the next paint uses.
    TstyleObjet& style(int n) { return objetNumero(f, n).style; }
    TstyleObjet& styleDessin(int n) { return dessinObjet(f, n)->style; }

    void peintSur(plat::Dc& dc) {
        // The figure borrows the context for this one paint; clearing the pointer keeps it from
        // outliving a local recorder. A test that expects an exception sets and clears the pointer
        // itself, since the last line here would be skipped.
        f.contexteDessin = &dc;
        dessineFigure(f);
        f.contexteDessin = nullptr;
    }
    std::vector<Appel> appels(std::function<bool(const Appel&)> garde) {
        // A fresh recorder for each call, so the result holds the calls of a single paint.
        plat::RecorderDc dc;
        peintSur(dc);
        std::vector<Appel> r;
        for (const Appel& a : dc.calls())
            if (garde(a)) r.push_back(a);
        return r;
    }
    static bool estLigne(const Appel& a) { return a.call.kind == plat::DrawKind::Line; }
};

// ---------------------------------------------------------------------------------------------
// Colours and pens

TEST_F(Peinture, enModeNoirLeFondEst1EtLeNoirDevientBlanc) {
    fenetre(200, 100);
    const std::uint8_t n = ligneEcran(10, 100, 20);
    fixeCouleurEntiere(styleDessin(n), couleurNoire);
    zonesEntieres();
    fixeFondNoir(true);
    f.couleurFond = 0x123456;

    plat::RecorderDc dc;
    peintSur(dc);
    ASSERT_FALSE(dc.calls().empty());
    // The background is filled before anything else is drawn, so it is the first call recorded.
    const Appel& fond = dc.calls().front();
    ASSERT_EQ(fond.call.kind, plat::DrawKind::FillRect);
    EXPECT_EQ(fond.call.brush.color, plat::Colorref(1));
    // The fill goes one pixel past the 200 by 100 window on the right and at the bottom.
    EXPECT_EQ(fond.call.points[1], (plat::Point{201, 101}));
    // The record asks for black, which would vanish on this background, so its pen has to come out
    // white.
    const auto lignes = std::count_if(dc.calls().begin(), dc.calls().end(), [](const Appel& a) {
        return estLigne(a) && a.state.pen.color == 0xFFFFFF;
    });
    EXPECT_EQ(lignes, 1);
    // What the paint changed is back.
    EXPECT_TRUE(fondNoir());
    EXPECT_EQ(f.couleurFond, 0x123456);
    EXPECT_EQ(f.penCree, 0);
}

TEST_F(Peinture, unFondPropreOuUneFigureHebergeeNeSontJamaisEnModeNoir) {
    fenetre(200, 100);
    const std::uint8_t n = ligneEcran(10, 100, 20);
    fixeCouleurEntiere(styleDessin(n), couleurNoire);
    zonesEntieres();
    fixeFondNoir(true);
    struct Cas {
        std::uint8_t fondPropre;
        plat::Hwnd hote;
        plat::Colorref fond;
    };
    f.couleurFond = 0xFFFFFF;
    f.couleurFondPropre = 0x00FF00;
    // The shared flag asks for black mode in both cases. The first figure has a background of its
    // own, the second has a host window, and each of these is enough to keep normal colours.
    for (const Cas c : {Cas{1, 0, 0x00FF00}, Cas{0, 4242, 0xFFFFFF}}) {
        f.fondPropre = c.fondPropre;
        f.fenetreHote = c.hote;
        plat::RecorderDc dc;
        peintSur(dc);
        EXPECT_EQ(dc.calls().front().call.brush.color, c.fond);
        // Black stays dark here, but as colour 1 and not 0.
        const auto noires = std::count_if(dc.calls().begin(), dc.calls().end(),
                                          [](const Appel& a) { return estLigne(a) && a.state.pen.color == 1; });
        EXPECT_EQ(noires, 1);
        EXPECT_EQ(f.couleurFond, 0xFFFFFF);  // the own background stood in only for the paint
    }
    EXPECT_TRUE(fondNoir());
}

TEST_F(Peinture, lesTraitsEpaisDoublentLaLargeurDUnePlumeTiretee) {
    fenetre(200, 100);
    const std::uint8_t n = ligneEcran(10, 100, 20);
    styleDessin(n).motStyle |= styleTirete;
    zonesEntieres();
    // The doubling is only readable from a known base: 1 becomes 2 below.
    ASSERT_EQ(epaisseurTrait(styleDessin(n)), 1);
    for (const std::uint8_t epais : {0, 1}) {
        f.traitsEpais = epais;
        const auto lignes = appels(estLigne);
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(lignes[0].state.pen.style, plat::PS_DASH);
        EXPECT_EQ(lignes[0].state.pen.width, epais ? 2 : 1);
    }
}

TEST_F(Peinture, lesMorceauxCachesSontPointillesSeulementEnModePointille) {
    fenetre(200, 100);
    const std::uint8_t n = ligneEcran(10, 100, 20);
    auto& s = commeDessin<TdessinLigne>(*dessinObjet(f, n)).segment;
    // Four points bound three pieces, and the pieces alternate between visible and hidden,
    // starting with a visible one.
    s.x = {10, 40, 70, 100};
    s.y = {20, 20, 20, 20};
    s.nombreMorceaux = 3;  // visible, hidden, visible
    zonesEntieres();
    for (const std::uint8_t pointilles : {0, 1}) {
        f.pointillesCaches = pointilles;
        const auto lignes = appels(estLigne);
        ASSERT_EQ(lignes.size(), pointilles ? 3u : 2u);
        EXPECT_EQ(lignes[0].call.points, (std::vector<plat::Point>{{10, 20}, {40, 20}}));
        EXPECT_EQ(lignes[1].call.points, (std::vector<plat::Point>{{70, 20}, {100, 20}}));
        if (!pointilles) continue;
        // The hidden piece lies between the other two but is painted after both, hence its place
        // at the end.
        EXPECT_EQ(lignes[2].call.points, (std::vector<plat::Point>{{40, 20}, {70, 20}}));
        EXPECT_EQ(lignes[2].state.pen.style, plat::PS_DOT);
        EXPECT_EQ(lignes[2].state.pen.width, 1);
    }
}

TEST_F(Peinture, aucunePlumeNeFuitDUnePeinture) {
    fenetre(200, 100);
    for (int k = 0; k < 5; ++k) ligneEcran(10, 100, 20 + k);
    zonesEntieres();
    f.pointillesCaches = 1;
    plat::RecorderDc dc;
    peintSur(dc);
    // Counted after a first paint, so that objects created once and then kept are not taken for
    // leaks.
    const std::size_t avant = plat::gdiObjectCount();
    for (int k = 0; k < 3; ++k) peintSur(dc);
    EXPECT_EQ(plat::gdiObjectCount(), avant);
    EXPECT_EQ(f.penCree, 0);
}

TEST_F(Peinture, uneCourbeJointSesTraitsEtNeMontreSesSommetsCachesQuEnPointilles) {
    fenetre(200, 100);
    const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
    TdessinObjet*& d = placeDessin(f, n);
    alloueDessinObjet(categorieCourbe, d);
    auto& c = commeDessin<TdessinCourbe>(*d);
    c.style = objetNumero(f, n).style;
    // 1-2 joined, 3 hidden alone, 4-5 joined; in 1/32 pixel.
    const std::uint8_t marques[] = {1, 0, 3, 1, 0};
    // Positions are in 1/32 pixel: for i = 2, 32 * 50 comes out at pixel 50. The five points fall
    // on x = 10, 30, 50, 70 and 90.
    for (int i = 0; i < 5; ++i) c.sommets[static_cast<std::size_t>(i)] = {marques[i], 32 * (10 + 20 * i), 32 * 50};
    c.nombreSommets = 5;
    zonesEntieres();
    // Set by hand, although no solid here hides anything, and put back to 0 at the end.
    f.nombreSolidesCachants = 1;
    using Traces = std::vector<std::vector<plat::Point>>;
    // A lone point is painted as a line whose two ends coincide. The tests below tell points from
    // strokes in the same way.
    auto point = [](std::int32_t x) { return std::vector<plat::Point>{{x, 50}, {x, 50}}; };
    auto trait = [](std::int32_t x1, std::int32_t x2) { return std::vector<plat::Point>{{x1, 50}, {x2, 50}}; };
    struct Cas {
        bool lies;
        std::uint8_t pointilles;
        Traces attendu;
    };
    // The hidden point at 50 appears only in dotted mode and always alone. Without joining, each
    // remaining vertex becomes a point of its own, so 10-30 turns into two points.
    const Cas cas[] = {
        {true, 0, {trait(10, 30), trait(70, 90)}},
        {true, 1, {trait(10, 30), point(50), trait(70, 90)}},
        {false, 0, {point(10), point(30), point(70), point(90)}},
        {false, 1, {point(10), point(30), point(50), point(70), point(90)}},
    };
    for (const Cas& k : cas) {
        // Bit 11 joins the points of a curve.
        if (k.lies)
            c.style.motStyle |= styleNomCache;
        else
            c.style.motStyle &= static_cast<std::uint16_t>(~styleNomCache);
        f.pointillesCaches = k.pointilles;
        Traces traces;
        for (const Appel& a : appels(estLigne)) traces.push_back(a.call.points);
        EXPECT_EQ(traces, k.attendu) << k.lies << int(k.pointilles);
    }
    f.nombreSolidesCachants = 0;
}

// A record of the category's kind in the slot of a new segment object (the painter reads the
// record's kind, not the object's).
template <class T>
T& enregistrementDe(TfigureKorimble& f, std::uint8_t n, TcategorieObjet categorie) {
    TdessinObjet*& d = placeDessin(f, n);
    alloueDessinObjet(categorie, d);
    // T must be the record type that goes with the category passed, since the caller chooses the
    // two separately.
    T& r = commeDessin<T>(*d);
    r.style = objetNumero(f, n).style;
    return r;
}

TEST_F(Peinture, unMaillageNeDessineQueSesPointsDefinisEtSesLignesDemandees) {
    fenetre(200, 100);
    const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
    auto& m = enregistrementDe<TdessinMaillage>(f, n, categorieMaillage);
    m.nU = m.nV = 2;
    m.nombrePoints = 4;
    // (1,1) (1,2) / (2,1) (2,2) at x 10, 30 and y 10, 30.
    for (int i = 0; i < 4; ++i)
        m.sommets[static_cast<std::size_t>(i)] = {128, 32 * (10 + 20 * (i % 2)), 32 * (10 + 20 * (i / 2))};
    zonesEntieres();
    auto compte = [&] {
        std::size_t points = 0, traits = 0;
        // Equal ends count as a point, anything else as a piece of a level line.
        for (const Appel& a : appels(estLigne)) (a.call.points[0] == a.call.points[1] ? points : traits)++;
        return std::pair{points, traits};
    };
    struct Cas {
        bool lies, complet;
        std::uint16_t bits;  // level lines of the first (bit 4) and second (bit 5) parameter
        std::uint8_t indefini;
        std::pair<std::size_t, std::size_t> attendu;
    };
    // The bits work by exclusion: a set bit leaves its family out, so 0 draws both, two lines
    // each. An indefini of 4 matches none of the indices 0 to 3, which leaves the four points
    // defined. Undefining point 1 breaks the two lines that meet there and leaves two of four.
    const Cas cas[] = {
        {false, false, 0, 1, {3, 0}},      // points apart: only the defined ones
        {true, true, 0, 4, {0, 4}},        // both families
        {true, true, 1u << 4, 4, {0, 2}},  // one family left out
        {true, true, 3u << 4, 4, {0, 0}},
        {true, false, 0, 1, {0, 2}},       // an undefined point breaks its two lines
    };
    for (const Cas& c : cas) {
        // The joining bit and both family bits are cleared first, so nothing carries over from the
        // previous case. In a mesh, as in a curve, the bit named styleNomCache joins the points.
        m.style.motStyle = static_cast<std::uint16_t>((m.style.motStyle & ~(styleNomCache | (3u << 4))) | c.bits |
                                                      (c.lies ? styleNomCache : 0));
        // False in just those cases that have an undefined point, so the flag and the marks stay
        // consistent.
        m.maillageComplet = c.complet;
        for (int i = 0; i < 4; ++i) m.sommets[static_cast<std::size_t>(i)].marques = i == c.indefini ? 0 : 128;
        EXPECT_EQ(compte(), c.attendu) << c.lies << c.complet << c.bits << int(c.indefini);
    }
}

TEST_F(Peinture, laLettreEtLesGraduationsDUnAxe) {
    fenetre(200, 100);
    const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
    auto& a = enregistrementDe<TdessinAxe>(f, n, categorieAxeGradue);
    a.segment.x = {10, 150};
    a.segment.y = {50, 50};
    a.segment.nombreMorceaux = 1;
    a.lettre = 'x';
    a.xLettre = 152;
    a.yLettre = 52;
    a.nombreGraduations = 3;
    for (std::size_t i = 0; i < 3; ++i) a.graduations[i] = {static_cast<std::int32_t>(40 + 30 * i), 50};
    // Of the graduations at x = 40, 70 and 100, the middle one is hidden.
    a.graduationCachee[1] = 1;
    a.style.motStyle &= static_cast<std::uint16_t>(~styleNonGradue);
    zonesEntieres();
    f.nombreSolidesCachants = 1;
    struct Cas {
        std::uint8_t finVisible, pointilles;
        bool lettre;
        std::size_t graduations;
    };
    // A visible end shows the letter. A hidden end loses it, unless dotted mode is on, which also
    // brings back the third graduation.
    for (const Cas c : {Cas{1, 0, true, 2}, Cas{0, 0, false, 2}, Cas{0, 1, true, 3}}) {
        a.finVisible = c.finVisible;
        f.pointillesCaches = c.pointilles;
        plat::RecorderDc dc;
        peintSur(dc);
        EXPECT_EQ(!dc.texts().empty(), c.lettre) << int(c.finVisible) << int(c.pointilles);
        // A graduation is a point drawn with a pen 3 wide; the width keeps other points out of the
        // count.
        const auto marques = std::count_if(dc.calls().begin(), dc.calls().end(), [](const Appel& e) {
            return estLigne(e) && e.call.points[0] == e.call.points[1] && e.state.pen.width == 3;
        });
        EXPECT_EQ(static_cast<std::size_t>(marques), c.graduations);
    }
    f.nombreSolidesCachants = 0;
}

TEST_F(Peinture, unNomDePointSeDessineALaPlaceDeSonEtiquetteEnGrasAvecLesTraitsEpais) {
    fenetre(200, 100);
    const std::uint8_t n = point("A1", 0, 0, 0);
    auto& p = enregistrementDe<TdessinPoint>(f, n, categoriePoint);
    p.x = 50;
    p.y = 50;
    p.xNom = 30;
    p.yNom = 20;
    p.nom.affecte("A1");
    // The mark is taken away but the name is kept, so a line call in this paint could only be an
    // unwanted dot.
    appliqueStyle(p.style, commandeStyleSansMarque);
    p.style.motStyle &= static_cast<std::uint16_t>(~styleNomCache);
    ASSERT_TRUE(nomDessine(p.style));
    f.nomsPointsAffiches = 1;
    zonesEntieres();
    for (const std::uint8_t epais : {0, 1}) {
        f.traitsEpais = epais;
        plat::RecorderDc dc;
        peintSur(dc);
        const auto textes = dc.texts();
        ASSERT_EQ(textes.size(), 2u);  // the letter, then its index half a cell lower
        EXPECT_EQ(textes[0].call.text, "A");
        EXPECT_EQ(textes[1].call.text, "1");
        // The text starts at the label's position (30, 20), not at the point's own (50, 50).
        EXPECT_EQ(textes[0].call.points[0].y, 20);
        EXPECT_GT(textes[1].call.points[0].x, 30);
        EXPECT_GT(textes[1].call.points[0].y, 20);
        EXPECT_EQ(textes[0].state.font.weight, epais ? plat::FW_BOLD : plat::FW_NORMAL);
        // No mark: no dot.
        for (const Appel& a : dc.calls()) EXPECT_FALSE(estLigne(a));
    }
    // Names hidden in the figure: nothing.
    f.nomsPointsAffiches = 0;
    plat::RecorderDc dc;
    peintSur(dc);
    EXPECT_TRUE(dc.texts().empty());
}

// ---------------------------------------------------------------------------------------------
// Display zone, caption, frames

TEST_F(Peinture, sansAffichageDessinePasDeLigneDeSeparation) {
    fenetre(300, 200);
    ligneEcran(10, 100, 120);
    f.hauteurZoneAffichages = 50;
    zonesEntieres();
    const auto lignes = appels(estLigne);
    // With a height of 50 the first separating line would fall at 49. The object's line at y = 120
    // must be the only one left.
    for (const Appel& a : lignes) EXPECT_NE(a.call.points[0].y, 49);
    EXPECT_EQ(lignes.size(), 1u);
    EXPECT_EQ(f.hauteurZoneAffichages, 50);  // set to 0 for the paint only
}

TEST_F(Peinture, unAffichageDessineSeparaSaZoneParDeuxLignes) {
    fenetre(300, 200);
    const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
    objetNumero(f, n).categorie = categorieAffichage;
    TdessinObjet*& d = placeDessin(f, n);
    alloueDessinObjet(categorieAffichage, d);
    auto& a = commeDessin<TdessinAffichage>(*d);
    a.style = objetNumero(f, n).style;
    a.x = 5;
    a.y = 5;
    a.hauteur = 15;
    a.texte.affecte("x");
    f.hauteurZoneAffichages = 50;
    zonesEntieres();
    plat::RecorderDc dc;
    peintSur(dc);
    std::vector<std::int32_t> separations;
    // Only lines that span the full width of 300 are taken as separators, which leaves out strokes
    // belonging to objects.
    for (const Appel& e : dc.calls())
        if (estLigne(e) && e.call.points[0].x == 0 && e.call.points[1].x == 300) separations.push_back(e.call.points[0].y);
    // One pixel above and one below the zone's height of 50.
    EXPECT_EQ(separations, (std::vector<std::int32_t>{49, 51}));
    ASSERT_FALSE(dc.texts().empty());
    // The band below the zone is cleared after the displays, before the other objects.
    bool bande = false;
    for (const Appel& e : dc.calls())
        if (e.call.kind == plat::DrawKind::FillRect && e.call.points[0] == plat::Point{0, 49}) bande = true;
    EXPECT_TRUE(bande);
}

TEST_F(Peinture, uneFigureHebergeeEstEncadreeDeBleuDansSaFenetreEtDeCyanAilleurs) {
    fenetre(200, 100);
    zonesEntieres();
    // The copies below take the picture from the back buffer, so it has to be painted before them.
    dessineFigureDansBitmap(f);
    f.fenetreFigure = 7001;
    f.fenetreHote = 7002;
    // 7001 is the figure's own window and 7003 a foreign one; only the window being drawn differs
    // between the two passes.
    for (const plat::Hwnd dessin : {plat::Hwnd(7001), plat::Hwnd(7003)}) {
        f.fenetreDessinHote = dessin;
        plat::RecorderDc dc;
        copieImageFigureSurDC(f, dc);
        std::vector<Appel> cadres;
        for (const Appel& a : dc.calls())
            if (a.call.kind == plat::DrawKind::Rectangle) cadres.push_back(a);
        ASSERT_EQ(cadres.size(), 2u);
        // Colour values run blue, green, red from the high byte down: 0xFF0000 is blue and
        // 0xFFFF00 is cyan.
        const plat::Colorref couleur = dessin == 7001 ? 0xFF0000 : 0xFFFF00;
        EXPECT_EQ(cadres[0].call.points, (std::vector<plat::Point>{{0, 0}, {199, 99}}));
        EXPECT_EQ(cadres[1].call.points, (std::vector<plat::Point>{{0, 0}, {200, 100}}));
        for (const Appel& a : cadres) {
            EXPECT_EQ(a.state.pen.color, couleur);
            EXPECT_EQ(a.state.pen.width, 1);
            // A rectangle is filled with the current brush, so without the null brush the frame
            // would cover the picture just copied.
            EXPECT_EQ(a.state.brush.style, plat::BS_NULL);
        }
        EXPECT_EQ(dc.calls().front().call.kind, plat::DrawKind::BitBlt);
        // The stock pen is selected again, so the context does not keep a pen that belongs to the
        // frame.
        EXPECT_EQ(dc.state().penHandle, plat::getStockObject(plat::BLACK_PEN));
    }
    // Painted in the host's drawing window, the picture itself gets a blue frame.
    for (const plat::Hwnd dessin : {plat::Hwnd(7001), plat::Hwnd(7003)}) {
        f.fenetreDessinHote = dessin;
        plat::RecorderDc dc;
        peintSur(dc);
        // Fills are left out because they do not use the pen, whatever colour is selected at that
        // moment.
        const bool bleu = std::any_of(dc.calls().begin(), dc.calls().end(), [](const Appel& a) {
            return a.call.kind != plat::DrawKind::FillRect && a.state.pen.color == 0xFF0000;
        });
        EXPECT_EQ(bleu, dessin == 7001);
    }
    // An autonomous figure gets no frame.
    f.fenetreHote = 0;
    plat::RecorderDc dc;
    copieImageFigureSurDC(f, dc);
    // The copy of the picture is the only call left.
    EXPECT_EQ(dc.calls().size(), 1u);
}

TEST_F(Peinture, leMessageDuPasSAfficheUneFoisEnHautAGauche) {
    fenetre(300, 200);
    zonesEntieres();
    f.texteMessagePas.affecte("5");
    struct Cas {
        std::uint8_t rotation;
        plat::Colorref fond, texte;
    };
    // With the rotation flag the box is yellow with blue text; otherwise it is nearly black with
    // yellow text.
    for (const Cas c : {Cas{1, 0xFFFF, 0xFF0000}, Cas{0, 1, 0xFFFF}}) {
        f.messagePasAAfficher = 1;
        f.messagePasRotation = c.rotation;
        plat::RecorderDc dc;
        peintSur(dc);
        EXPECT_EQ(f.messagePasAAfficher, 0);
        EXPECT_EQ(f.messagePasAffiche, 1);
        bool boite = false;
        // The background fill starts at the same corner, so a white brush is passed over. A fill
        // carries its brush in the call and a rectangle takes it from the context's state, hence
        // both are compared.
        for (const Appel& a : dc.calls())
            if ((a.call.kind == plat::DrawKind::FillRect || a.call.kind == plat::DrawKind::Rectangle) &&
                a.call.points[0] == plat::Point{0, 0} && a.call.brush.color != 0xFFFFFF)
                boite = boite || a.call.brush.color == c.fond || a.state.brush.color == c.fond;
        EXPECT_TRUE(boite) << int(c.rotation);
        const auto textes = dc.texts();
        ASSERT_FALSE(textes.empty());
        // The message is looked for as the last text painted.
        EXPECT_EQ(textes.back().state.textColor, c.texte);
        // Shown once: the next paint leaves it out.
        plat::RecorderDc suivant;
        peintSur(suivant);
        EXPECT_EQ(f.messagePasAffiche, 0);
        EXPECT_TRUE(suivant.texts().empty());
    }
}

TEST_F(Peinture, lImageDeFondDonneeParLHoteEstCopieeSousLaFigure) {
    fenetre(300, 200);
    zonesEntieres();
    f.imageHote = plat::createBitmap(40, 30);
    plat::RecorderDc dc;
    peintSur(dc);
    ASSERT_GE(dc.calls().size(), 2u);
    // Directly after the background fill and before anything of the figure, so the objects are
    // drawn over it.
    EXPECT_EQ(dc.calls()[1].call.kind, plat::DrawKind::BitBlt);
    // The image keeps its own 40 by 30 pixels and is not stretched to the window.
    EXPECT_EQ(dc.calls()[1].call.points[1], (plat::Point{40, 30}));
    // The figure only borrows the bitmap, so the test deletes it and clears the handle, which
    // would otherwise name a deleted object.
    plat::deleteObject(f.imageHote);
    f.imageHote = 0;
}

TEST_F(Peinture, laRevueDesEtapesEncadreLaDefinitionEtArreteLesObjetsALEtape) {
    fenetre(300, 200);
    const std::uint8_t premier = ligneEcran(10, 100, 20);
    const std::uint8_t second = ligneEcran(10, 100, 60);
    zonesEntieres();
    // The definition comes from this hook, so the caption can be checked without the real wording.
    // TearDown removes the hook.
    crochetsCreation.definitionMathObjet = [](const TfigureKorimble&, int) { return std::string("segment \\AB\\"); };
    f.revueEtapes = 1;
    f.etapeRevue = 1;
    // The first step holds only the first line; the second line belongs to no step reached so far
    // and must stay undrawn.
    f.objetsEtapes[0] = premier;

    plat::RecorderDc dc;
    peintSur(dc);
    ::SetFontTailleEtType(0, 0);
    const base::ChaineCourte texte = base::ChaineCourte::de("segment \\AB\\");
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    std::uint8_t drapeau = 0;
    ::EncombrementExpG(&texte, &dessus, &dessous, &drapeau, &largeur);
    ASSERT_GT(dessous - dessus, 0);
    // The box ends at the window's bottom edge and leaves 8 pixels beyond the text's height: a
    // text 20 high would put the top at 200 - 20 - 8 = 172.
    const std::int32_t haut = 200 - (dessous - dessus) - 8;

    std::vector<Appel> boites;
    for (const Appel& a : dc.calls())
        if (a.call.kind == plat::DrawKind::FillRect && a.call.brush.color == 0xC0FFFF) boites.push_back(a);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].call.points, (std::vector<plat::Point>{{0, haut}, {301, 200}}));
    EXPECT_EQ(f.blocDessin->legendeEtape, "segment \\AB\\");
    bool secondDessine = false, ligneDuCadre = false;
    for (const Appel& a : dc.calls()) {
        if (!estLigne(a)) continue;
        // The height identifies the object: y = 20 is the first line and y = 60 the second.
        if (a.call.points[0].y == 60) secondDessine = true;
        if (a.call.points == std::vector<plat::Point>{{0, haut}, {300, haut}}) ligneDuCadre = true;
    }
    EXPECT_FALSE(secondDessine) << int(second);
    EXPECT_EQ(std::count_if(dc.calls().begin(), dc.calls().end(),
                            [](const Appel& a) { return estLigne(a) && a.call.points[0].y == 20; }),
              1);
    EXPECT_TRUE(ligneDuCadre);
    EXPECT_FALSE(dc.texts().empty());
}

// ---------------------------------------------------------------------------------------------
// Exports, errors

TEST_F(Peinture, lesExportsNeFontRienPourUnNumeroSansFigure) {
    plat::RecorderDc dc;
    KRmetAjourFenetre(65);
    KRmetAjourFenetre(0);
    repeintFigureKRparNumero(0, &dc);
    repeintFigureKRparNumero(65, &dc);
    // A missing context is ignored, whatever figure the number stands for.
    repeintFigureKRparNumero(1, nullptr);
    // Numbers within the table whose slot holds no figure have to be ignored as well.
    for (int k = 1; k <= nombreFiguresOuvertes; ++k)
        if (!figureValide(k)) repeintFigureKRparNumero(k, &dc);
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(Peinture, uneErreurEnPeignantRemetCeQueLaPeintureAvaitChange) {
    fenetre(200, 100);
    const std::uint8_t n = ligneEcran(10, 100, 20);
    ligneEcran(10, 100, 40);
    // A record past its capacity: the paint stops with a range error in the middle.
    commeDessin<TdessinLigne>(*dessinObjet(f, n)).segment.nombreMorceaux = 40;
    zonesEntieres();
    fixeFondNoir(true);
    f.couleurFond = 0x445566;
    f.fondPropre = 0;
    f.hauteurZoneAffichages = 30;
    f.traitsEpais = 1;
    // Starts from false, so the check after the exception shows that the paint left the setting as
    // it found it. It is turned on again at the end.
    langageFormules().rapportErreurActif = false;
    plat::RecorderDc dc;
    const std::size_t objets = plat::gdiObjectCount();
    // Set here and not through peintSur, whose clearing line would be skipped by the exception.
    f.contexteDessin = &dc;
    EXPECT_THROW(dessineFigure(f), base::ErreurIntervalle);
    f.contexteDessin = nullptr;
    EXPECT_TRUE(fondNoir());
    EXPECT_EQ(f.couleurFond, 0x445566);
    EXPECT_EQ(f.hauteurZoneAffichages, 30);
    EXPECT_EQ(f.penCree, 0);
    EXPECT_FALSE(langageFormules().rapportErreurActif);
    // Pens and brushes made before the error have to be deleted while the exception passes, or
    // this count would grow.
    EXPECT_EQ(plat::gdiObjectCount(), objets);
    // The stock pen is back in the context; a pen still selected there could not be deleted.
    EXPECT_EQ(dc.state().penHandle, plat::getStockObject(plat::BLACK_PEN));
    // Into the back buffer: the context is let go too.
    EXPECT_THROW(dessineFigureDansBitmap(f), base::ErreurIntervalle);
    EXPECT_EQ(f.contexteDessin, nullptr);
    EXPECT_TRUE(fondNoir());
    langageFormules().rapportErreurActif = true;
}

// ---------------------------------------------------------------------------------------------
// Whole figures: records built, hidden parts, back buffer

class PeintureFigure : public Peinture {
protected:
    // Numbers of the points made through p, kept so that cachePoints can hide them together.
    std::vector<std::uint8_t> points_;

    std::uint8_t p(std::string_view nom, P3 c) {
        const std::uint8_t n = point(nom, c[0], c[1], c[2]);
        points_.push_back(n);
        return n;
    }
    void cachePoints() {
        // This changes the objects' styles and not the records, so it has to come before the
        // drawing is prepared.
        for (std::uint8_t n : points_) appliqueStyle(style(n), commandeStyleNonDessine);
    }
    // The lines of one paint on a recorder, by pen style, points left out.
    std::vector<Appel> traits(int stylePlume) {
        // The records are built again at each call, so options such as filDeFer, changed between
        // two calls, take effect.
        prepareDessinComplet(f);
        return appels([&](const Appel& a) {
            return estLigne(a) && a.state.pen.style == stylePlume && a.call.points[0] != a.call.points[1];
        });
    }
    static std::filesystem::path aCoteDuProgramme(const char* nom) {
        // On Linux this link names the running program, so the pictures land beside it whatever
        // the current directory is. If the link cannot be read, an exception ends the test.
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / nom;
    }
};

TEST_F(PeintureFigure, unCubeOpaqueMontreNeufAretesEtSesTroisAretesCacheesEnPointilles) {
    const std::uint8_t cube = objet(codePolyedreSommets, "cube",
                                    {p("A", {0, 0, 0}), p("B", {2, 0, 0}), p("C", {2, 2, 0}), p("D", {0, 2, 0}),
                                     p("E", {0, 0, 2}), p("F", {2, 0, 2}), p("G", {2, 2, 2}), p("H", {0, 2, 2})});
    // With the points left undrawn, the strokes counted below can only be edges.
    cachePoints();
    opaque(cube);
    fixeRVB(style(cube), 0, 128, 0);
    struct Cas {
        std::uint8_t pointilles, filDeFer;
        std::size_t pleins, pointes;
    };
    // A cube has 12 edges; from this side 9 are visible and 3 are hidden, and the hidden ones
    // appear only in dotted mode. In wireframe nothing hides anything, so the 12 are solid and
    // dotted mode adds none.
    for (const Cas c : {Cas{0, 0, 9, 0}, Cas{1, 0, 9, 3}, Cas{1, 1, 12, 0}, Cas{0, 1, 12, 0}}) {
        f.pointillesCaches = c.pointilles;
        f.filDeFer = c.filDeFer;
        const auto pleins = traits(plat::PS_SOLID);
        EXPECT_EQ(pleins.size(), c.pleins) << int(c.pointilles) << int(c.filDeFer);
        for (const Appel& a : pleins) {
            EXPECT_EQ(a.state.pen.color, plat::rgb(0, 128, 0));
            EXPECT_EQ(a.state.pen.width, 1);
        }
        const auto pointes = traits(plat::PS_DOT);
        EXPECT_EQ(pointes.size(), c.pointes) << int(c.pointilles) << int(c.filDeFer);
        for (const Appel& a : pointes) EXPECT_EQ(a.state.pen.width, 1);
    }
}

TEST_F(PeintureFigure, redimensionneeLaFigureRepeintUnTamponDeLaNouvelleTaille) {
    segment({0, 0, 0}, {1, 2, 3});
    plat::FunctionWindow fenetre(nullptr);
    fenetre.setClientSize(400, 300);
    f.fenetreFigure = fenetre.handle();
    prepareDessinComplet(f);
    dessineFigureDansBitmap(f);
    ASSERT_NE(f.blocDessin->tampon, nullptr);
    // Preparing and painting do not look at the window: the buffer keeps the figure's former width
    // although the window is already 400 wide.
    EXPECT_EQ(f.blocDessin->tampon->width(), 491);
    // Reads the window's client size, then repaints into a buffer of that size.
    redimensionneFigure(f);
    EXPECT_EQ(f.largeurFenetre, 400);
    EXPECT_EQ(f.hauteurFenetre, 300);
    ASSERT_NE(f.blocDessin->tampon, nullptr);
    EXPECT_EQ(f.blocDessin->tampon->width(), 400);
    EXPECT_EQ(f.blocDessin->tampon->height(), 300);
    // Half the new width of 400, which shows that the screen frame was computed again too.
    EXPECT_DOUBLE_EQ(f.decalageX, 200);
    // The window is local to the test, so the figure drops its handle before the window goes.
    f.fenetreFigure = 0;
}

TEST_F(PeintureFigure, leSablierCaptureLaSourisJusquACeQuIlSoitRetire) {
    plat::FunctionWindow fenetre(nullptr);
    afficheSablier(fenetre.handle());
    EXPECT_EQ(plat::getCapture(), fenetre.handle());
    retireSablier(fenetre.handle());
    EXPECT_EQ(plat::getCapture(), plat::Hwnd{0});
}

TEST_F(PeintureFigure, lesExportsRepeignentUneFigureOuverte) {
    segment({0, 0, 0}, {1, 2, 3});
    prepareDessinComplet(f);
    int numero = 0;
    // The search runs from the last slot down and takes the first one without a figure. Numbers
    // start at 1 and the table at 0, hence the - 1 below.
    for (int k = nombreFiguresOuvertes; k >= 1 && !numero; --k)
        if (!figureValide(k)) numero = k;
    ASSERT_NE(numero, 0);
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = &f;
    // Paints into the back buffer, which the export called next only copies.
    KRmetAjourFenetre(numero);
    ASSERT_NE(f.blocDessin->tampon, nullptr);
    plat::RecorderDc dc;
    repeintFigureKRparNumero(numero, &dc);
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = nullptr;
    // One copy and nothing else: the figure is not painted again, and the copy has the picture's
    // full size.
    ASSERT_EQ(dc.calls().size(), 1u);
    EXPECT_EQ(dc.calls()[0].call.kind, plat::DrawKind::BitBlt);
    EXPECT_EQ(dc.calls()[0].call.points[1], (plat::Point{491, 263}));
}

// The two pictures of the drawing, written beside the test program for a person to look at.
TEST_F(PeintureFigure, imageDuCubeCoupe) {
    fenetre(600, 400);
    const std::uint8_t A = p("A", {0, 0, 0}), B = p("B", {4, 0, 0}), C = p("C", {4, 4, 0}), D = p("D", {0, 4, 0});
    const std::uint8_t E = p("E", {0, 0, 4}), F = p("F", {4, 0, 4}), G = p("G", {4, 4, 4}), H = p("H", {0, 4, 4});
    const std::uint8_t cube = objet(codePolyedreSommets, "cube", {A, B, C, D, E, F, G, H});
    const std::uint8_t I = objet(codeMilieu, "I", {B, C});
    const std::uint8_t J = objet(codeMilieu, "J", {D, H});
    const std::uint8_t K = objet(codeMilieu, "K", {E, F});
    const std::uint8_t partie = objet(codeIntersectionPolyedreDemiEspace, "P", {I, J, K, A, cube});
    // I = (4, 2, 0), J = (0, 4, 2) and K = (2, 0, 4) lie in the plane x + y + z = 6, which passes
    // through the cube's centre (2, 2, 2), so the section is a regular hexagon.
    const std::uint8_t section = objet(codeSectionPolyedre, "S", {cube, I, J, K});
    // Checked before painting, so that a construction that failed is named here and does not just
    // go missing from the picture.
    for (std::uint8_t n : {cube, I, J, K, partie, section}) ASSERT_TRUE(valide(n)) << int(n) << " " << raison(n);
    opaque(partie);
    fixeRVB(style(partie), 0, 128, 0);
    hachure(section, commandeStyleDiagonal);
    fixeRVB(style(section), 255, 0, 0);
    f.pointillesCaches = 1;
    prepareDessinComplet(f);
    dessineFigureDansBitmap(f);
    ASSERT_TRUE(f.blocDessin->tampon->savePng(aCoteDuProgramme("cube-section.png").string()));
    // The eleven points must have a record, whichever of them the opaque part covers.
    for (std::uint8_t n : {A, B, C, D, E, F, G, H, I, J, K})
        EXPECT_NE(dessinObjet(f, n), nullptr) << "point " << int(n) << " not drawn";
}

TEST_F(PeintureFigure, imageDuConeEtDeLaSphere) {
    fenetre(600, 400);
    const std::uint8_t sommet = p("S", {0, 0, 4}), centre = p("O", {0, 0, 0}), centreSphere = p("C", {3, 3, 1});
    const std::uint8_t cone = objet(codeCone, "k", {sommet, centre}, {2}, {"2"});
    const std::uint8_t sphere = objet(codeSphere, "s", {centreSphere}, {0, 0, 0, 0, 1.5}, {"1.5"});
    const std::uint8_t m = p("M", {-5.5, -3.3, 1}), n = p("N", {1.7, 3.9, -1.4});
    // The segment reaches z = 0 at (-2.5, -0.3), about 2.52 from the axis and so outside the base
    // radius of 2, then runs on below the base. It never enters the cone, so whatever the cone
    // hides of it comes from the direction of view.
    const std::uint8_t mn = objet(codeSegmentDeuxPoints, "", {m, n});
    for (std::uint8_t o : {cone, sphere, mn}) ASSERT_TRUE(valide(o)) << int(o) << " " << raison(o);
    opaque(cone);
    fixeRVB(style(cone), 0, 128, 0);
    opaque(sphere);
    fixeRVB(style(sphere), 200, 0, 0);
    fixeRVB(style(mn), 0, 0, 200);
    f.pointillesCaches = 1;
    prepareDessinComplet(f);
    dessineFigureDansBitmap(f);
    ASSERT_TRUE(f.blocDessin->tampon->savePng(aCoteDuProgramme("cone-sphere.png").string()));
    EXPECT_NE(dessinObjet(f, mn), nullptr);
    EXPECT_NE(dessinObjet(f, cone), nullptr);
    EXPECT_NE(dessinObjet(f, sphere), nullptr);
}

}  // namespace
}  // namespace kr
