#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "base/annexe.h"
#include "base/tablepartagee.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/dessinecran.h"
#include "space/ui/eligibilite.h"
#include "space/ui/selectionobjet.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

// Objects made by hand with the screen records picking reads; the click is at (100, 100) unless
// a test says otherwise. Pick radius 38, as on a 1280-pixel desktop: a point nearer than 9.5
// ends the search, anything else nearer than 2.375.
class SelectionObjet : public ::testing::Test {
public:
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::int32_t rayonAvant = distancePointage;
    TtableDesVariablesPartagees* table = VRTableDesVariablesPartagees();
    TtableDesVariablesPartagees tableAvant = *table;
    CrochetsPointage crochetsAvant = crochetsPointage();

    SelectionObjet() {
        enregistreBlocDessin();  // the figure frees its records
        distancePointage = distancePointagePourLargeur(1280);
        table->typeFenetreAnnexe = 0;
        f.fenetreFigure = 77;
    }
    ~SelectionObjet() override {
        distancePointage = rayonAvant;
        *table = tableAvant;
        crochetsPointage() = crochetsAvant;
    }

    int ajoute(std::uint8_t code) {
        const int n = ++f.nombreObjets;
        TdescripteurObjet& d = objetNumero(f, n);
        d = TdescripteurObjet{};
        d.codeConstruction = code;
        d.categorie = categorieConstruction(code);
        return n;
    }
    template <class T>
    T& dessin(int n, TcategorieObjet categorie) {
        TdessinObjet*& d = placeDessin(f, n);
        alloueDessinObjet(categorie, d);
        return commeDessin<T>(*d);
    }
    static void morceau(TsegmentDecoupe& s, int ax, int ay, int bx, int by) {
        s.x[0] = ax, s.y[0] = ay, s.x[1] = bx, s.y[1] = by;
        s.nombreMorceaux = 1;
    }
    template <std::size_t N>
    static void sommets(std::array<TsommetEcran, N>& v, std::initializer_list<std::pair<double, double>> points) {
        std::size_t k = 0;
        for (const auto& [x, y] : points) fixeSommetEcran(v[k++], x, y, false);
    }

    int point(int x, int y, std::uint8_t code = codePointLibreEspace) {
        const int n = ajoute(code);
        auto& p = dessin<TdessinPoint>(n, categoriePoint);
        p.x = x, p.y = y;
        return n;
    }
    // Horizontal at height y, from x 0 to 200.
    int segment(int y, std::uint8_t code = codeSegmentNomme) {
        const int n = ajoute(code);
        morceau(dessin<TdessinLigne>(n, categorieSegment).segment, 0, y, 200, y);
        return n;
    }
    // A curve record along the horizontal at height y.
    int courbe(double y, std::uint8_t code = codeCercleCentreRayon) {
        const int n = ajoute(code);
        auto& c = dessin<TdessinCourbe>(n, categorieCercle);
        sommets(c.sommets, {{0, y}, {50, y}, {150, y}, {200, y}});
        c.nombreSommets = 4;
        return n;
    }
    int sousLaSouris(int x = 100, int y = 100) {
        int o = -1;
        objetSousLaSouris(f, x, y, o);
        return o;
    }
    void ouvreOutil(std::uint8_t type, plat::Hwnd proprietaire) {
        table->typeFenetreAnnexe = type;
        table->fenetreAnnexe = 900;
        table->fenetreProprietaireAnnexe = proprietaire;
    }
};

TEST(SelectionObjetRayon, ThreePercentOfTheDesktopWidth) {
    EXPECT_EQ(distancePointagePourLargeur(1280), 38);
    EXPECT_EQ(distancePointagePourLargeur(1920), 58);
    EXPECT_EQ(distancePointagePourLargeur(0), 31);  // no screen known
    EXPECT_EQ(distancePointagePourLargeur(-5), 31);
}

TEST_F(SelectionObjet, NothingDrawnNearGivesNothing) {
    EXPECT_EQ(sousLaSouris(), 0);
    ajoute(codePointLibreEspace);  // no screen record
    EXPECT_EQ(sousLaSouris(), 0);
    point(100, 139);  // 39: beyond the radius
    EXPECT_EQ(sousLaSouris(), 0);
    const int p = point(100, 137);
    EXPECT_EQ(sousLaSouris(), p);
}

TEST_F(SelectionObjet, ANearPointEndsTheSearch) {
    const int p = point(109, 100);
    segment(100);  // right under the click
    EXPECT_EQ(sousLaSouris(), p);
}

TEST_F(SelectionObjet, APointTenPixelsAwayLetsTheOtherClassesCompete) {
    const int p = point(110, 100);
    const int s = segment(97);
    EXPECT_EQ(sousLaSouris(), s);  // 3 < 0.95 x 0.4 x 10
    objetNumero(f, s).categorie = 0;  // gone
    const int s4 = segment(96);
    EXPECT_EQ(sousLaSouris(), p);  // 4 > 3.8
    (void)s4;
}

TEST_F(SelectionObjet, TheNearerPointAndAtEqualDistanceTheFirst) {
    point(120, 100);
    const int b = point(100, 115);
    point(85, 100);
    EXPECT_EQ(sousLaSouris(), b);  // 15 < 20, and the first of the two at 15
    point(100, 88);
    EXPECT_EQ(sousLaSouris(), b + 2);
}

TEST_F(SelectionObjet, ALaterClassMustBeClearlyNearer) {
    const int s = segment(110);
    courbe(90);
    EXPECT_EQ(sousLaSouris(), s);  // same distance: the segment
    const int c = courbe(109);     // 9 < 0.95 x 10
    EXPECT_EQ(sousLaSouris(), c);
}

TEST_F(SelectionObjet, AnObjectRightUnderTheMouseEndsTheSearch) {
    const int s = segment(102);  // 2 < 38 / 16
    courbe(100);
    EXPECT_EQ(sousLaSouris(), s);
}

TEST_F(SelectionObjet, ClassesComeInTheirOrder) {
    // A polygon edge beats a segment farther away; a sphere farther than 0.95 of it does not.
    segment(110);
    const int poly = ajoute(codePolygoneSommets);
    auto& p = dessin<TdessinPolyedre>(poly, categoriePolygone);
    morceau(p.aretes[0], 0, 300, 200, 300);
    morceau(p.aretes[1], 0, 106, 200, 106);
    p.nombreAretes = 2;
    const int sph = ajoute(codeSphere);
    auto& sp = dessin<TdessinSphere>(sph, categorieSphere);
    sommets(sp.sommets, {{0, 94.5}, {200, 94.5}});
    sp.nombreSommets = 2;
    EXPECT_EQ(sousLaSouris(), poly);
    // An edge not drawn is not there.
    p.areteNonDessinee[1] = 1;
    EXPECT_EQ(sousLaSouris(), sph);
}

TEST_F(SelectionObjet, HiddenPiecesOnlyWhenTheyAreDrawn) {
    const int s = ajoute(codeSegmentNomme);
    auto& l = dessin<TdessinLigne>(s, categorieSegment).segment;
    // Hidden from 0 to 150 then visible to 200.
    l.x[0] = 0, l.x[1] = 150, l.x[2] = 200;
    l.y[0] = l.y[1] = l.y[2] = 103;
    l.nombreMorceaux = 2;
    l.premierCache = 1;
    EXPECT_EQ(sousLaSouris(), 0);
    EXPECT_EQ(sousLaSouris(160, 100), s);
    f.filDeFer = 1;
    EXPECT_EQ(sousLaSouris(), s);
    f.filDeFer = 0;
    f.pointillesCaches = 1;
    EXPECT_EQ(sousLaSouris(), s);
    // Parity clear: the first piece is the visible one.
    f.pointillesCaches = 0;
    l.premierCache = 0;
    EXPECT_EQ(sousLaSouris(), s);
    EXPECT_EQ(sousLaSouris(195, 100), 0);
}

TEST_F(SelectionObjet, TheLastPieceOfACurveAndTheLastVertexOfAMesh) {
    const int c = ajoute(codeCercleCentreRayon);
    auto& k = dessin<TdessinCourbe>(c, categorieCercle);
    sommets(k.sommets, {{0, 0}, {10, 0}, {190, 100}});
    k.nombreSommets = 3;
    EXPECT_EQ(sousLaSouris(100, 52), c);  // the middle of the last piece
    // A vertex that starts a stroke counts alone.
    fixeSommetEcran(k.sommets[2], 190, 100, true);
    EXPECT_EQ(sousLaSouris(100, 52), 0);
    EXPECT_EQ(sousLaSouris(190, 97), c);
    objetNumero(f, c).categorie = 0;

    const int m = ajoute(codeGrapheDeuxVariables);
    auto& g = dessin<TdessinMaillage>(m, categorieMaillage);
    g.nU = 2, g.nV = 2;
    for (std::size_t i = 0; i < 4; ++i) fixeSommetMaillage(g.sommets[i], false, 10.0 * i, 0);
    fixeSommetMaillage(g.sommets[3], false, 100, 104);
    EXPECT_EQ(sousLaSouris(), m);
    fixeSommetMaillage(g.sommets[3], true, 100, 104);  // undefined
    EXPECT_EQ(sousLaSouris(), 0);
}

TEST_F(SelectionObjet, CylinderGeneratricesAndBases) {
    const int c = ajoute(codeCylindre);
    auto& y = dessin<TdessinCylindre>(c, categorieCylindre);
    morceau(y.generatrices[0], 0, 104, 200, 104);
    morceau(y.generatrices[1], 0, 300, 200, 300);
    EXPECT_EQ(sousLaSouris(), c);
    y.generatriceNonDessinee[0] = 1;
    EXPECT_EQ(sousLaSouris(), 0);
    sommets(y.sommets2, {{0, 96}, {200, 96}});
    y.nombreSommets2 = 2;
    EXPECT_EQ(sousLaSouris(), c);
}

TEST_F(SelectionObjet, TheDisplayZoneFindsOnlyDisplays) {
    f.hauteurZoneAffichages = 50;
    point(20, 20);
    const int a = ajoute(codeAffichageTexte);
    auto& b = dessin<TdessinAffichage>(a, categorieAffichage);
    b.x = 10, b.y = 10, b.largeur = 100, b.hauteur = 30;
    EXPECT_EQ(sousLaSouris(20, 20), a);
    EXPECT_EQ(sousLaSouris(10, 20), 0);  // on the edge
    EXPECT_EQ(sousLaSouris(20, 45), 0);  // in the zone, below the box: not the point either
    const int p = point(20, 52);
    EXPECT_EQ(sousLaSouris(20, 50), p);  // below the zone
}

TEST_F(SelectionObjet, TheOpenToolSaysWhatMayBePicked) {
    const int s2p = segment(101, codeSegmentDeuxPoints);
    const int p = point(100, 130);
    const int sn = segment(99);
    EXPECT_EQ(sousLaSouris(), s2p);

    TmodeleDialogue modele{};
    f.modeleDialogue = &modele;
    modele.champCourant = 2;
    modele.champs[2].genreAttendu = eligibilitePoints;
    ouvreOutil(typeAnnexeDialogueCommande, fenetreDessinFigure(f));
    EXPECT_EQ(sousLaSouris(), p);
    // A point-or-line field also takes the segment named by its two points, not a named one.
    modele.champs[2].genreAttendu = eligibilitePointsOuDroites;
    EXPECT_EQ(sousLaSouris(), s2p);
    objetNumero(f, s2p).categorie = 0;
    EXPECT_EQ(sousLaSouris(), p);
    objetNumero(f, s2p).categorie = categorieSegment;
    // The dialog of another figure's window: every drawable object.
    ouvreOutil(typeAnnexeDialogueCommande, 12345);
    modele.champs[2].genreAttendu = eligibiliteAucun;
    EXPECT_EQ(sousLaSouris(), s2p);
    ouvreOutil(typeAnnexeDialogueCommande, fenetreDessinFigure(f));
    EXPECT_EQ(sousLaSouris(), 0);
    crochetsPointage().codeEligibiliteChampCourant = [](const TfigureKorimble&) -> std::uint16_t { return 1; };
    EXPECT_EQ(sousLaSouris(), p);
    f.modeleDialogue = nullptr;

    // The Styles window: a frame graduation takes no segment or point; a dotted line no point.
    ouvreOutil(typeAnnexeStyles, fenetreDessinFigure(f));
    f.octetPalette = 38;
    EXPECT_EQ(sousLaSouris(), 0);
    crochetsPointage().styleCourant = [](const TfigureKorimble&) -> std::uint8_t { return 25; };
    EXPECT_EQ(sousLaSouris(100, 128), s2p);
    (void)sn;
}

TEST_F(SelectionObjet, AccessForbiddenObjectsArePickedForTheInfoBubbleOnly) {
    const int p = point(100, 104);
    objetNumero(f, p).marques |= marqueAccesInterdit;
    EXPECT_EQ(sousLaSouris(), p);
    TmodeleDialogue modele{};
    f.modeleDialogue = &modele;
    modele.champs[0].genreAttendu = eligibilitePoints;
    ouvreOutil(typeAnnexeDialogueCommande, fenetreDessinFigure(f));
    EXPECT_EQ(sousLaSouris(), 0);
    f.modeleDialogue = nullptr;
}

TEST_F(SelectionObjet, TheClickedPositionIsTwoUnsignedHalves) {
    const int p = point(9000, 40000);
    TmessageFigure m{};
    m.lParam = static_cast<std::int32_t>((40002u << 16) | 9002u);  // negative as a whole
    int o = -1;
    EXPECT_TRUE(objetCliqueSousLaSouris(f, m, o));
    EXPECT_EQ(o, p);
    m.lParam = (100 << 16) | 100;
    EXPECT_FALSE(objetCliqueSousLaSouris(f, m, o));
    EXPECT_EQ(o, 0);
}

}  // namespace
}  // namespace kr
