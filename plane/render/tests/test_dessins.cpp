// Screen records of objects, their labels, the zones of the window and the view's changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plane/mathtext/polices.h"
#include "plane/model/moteur.h"
#include "plane/model/styles.h"
#include "plane/model/suppression.h"
#include "plane/render/cadrage.h"
#include "plane/render/dessinsobjets.h"
#include "plane/render/etiquettes.h"
#include "plane/render/memoiredessin.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"
#include "plane/text/sauvegarde.h"

namespace vr::test {
namespace {

class Dessins : public Rendu {
protected:
    TfigureVarenda* f = nullptr;

    void SetUp() override {
        ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
        f = &figure(1);
    }
    // One more line of figure text, run as the user types it.
    void ajoute(const std::string& ligne) { ASSERT_EQ(executePhrase(*f, ligne, true, origineTexte), 0) << ligne; }
    int objet(std::string_view nom) { return numeroObjetDesigne(*f, nom); }
    const TdessinObjet* dessin(std::string_view nom) { return dessinObjet(*f, objet(nom)); }
    const TdessinPointEcran& point(std::string_view nom) {
        const TdessinObjet* r = dessin(nom);
        if (!r) throw std::runtime_error("no record");
        return std::get<TdessinPointEcran>(r->donnees);
    }
};

TEST_F(Dessins, HugeCircleAppearsOnlyWhenZoomedOutBelowTenThousandPixels) {
    ajoute("c cercle de centre A et de rayon 400 (unit\xE9 Uoxy)");
    EXPECT_EQ(dessin("c"), nullptr);
    ASSERT_TRUE(zoomeCadrage(*f, 1 / 1.05));
    EXPECT_NEAR(400 * f->pixelsParUnite, 10019, 1);
    EXPECT_EQ(dessin("c"), nullptr);
    ASSERT_TRUE(zoomeCadrage(*f, 1 / 1.05));
    ASSERT_NE(dessin("c"), nullptr);
    EXPECT_EQ(dessin("c")->typeDessin, dessinCercle);
    EXPECT_EQ(f->figureModifiee, 1);
}

TEST_F(Dessins, ZoomAndPanKeepTheCentreAndAreRefusedWhenLockedOrTracing) {
    const double x = abscisseDuPixel(*f, 245), y = ordonneeDuPixel(*f, 131);
    ASSERT_TRUE(zoomeCadrage(*f, 1.05));
    EXPECT_NEAR(abscisseDuPixel(*f, 245), x * 1.0, 0.05);
    ASSERT_TRUE(zoomeCadrage(*f, 1 / 1.05));
    EXPECT_NEAR(f->zoom, 20, 1e-9);
    EXPECT_NEAR(ordonneeDuPixel(*f, 131), y, 1e-9);
    ASSERT_TRUE(decaleCadrage(*f, 5, -5));
    EXPECT_EQ(point("A").point.x, 252);  // 5 base units of 1.315 pixels
    revientAuCadrageInitial(*f);
    EXPECT_EQ(point("A").point.x, 246);

    for (int cas = 0; cas < 3; ++cas) {
        f->cadrageInterdit = cas == 0;
        f->modeTrace = cas == 1;
        f->modeTraceALaDemande = cas == 2;
        EXPECT_FALSE(zoomeCadrage(*f, 2));
        EXPECT_FALSE(decaleCadrage(*f, 1, 1));
        EXPECT_EQ(f->zoom, 20);
        EXPECT_EQ(f->decalageX, 0);
    }
}

// Zoom and pan stop where the view is still saved so that the file reopens at it.
TEST_F(Dessins, TheViewCommandsStopWhereTheSavedViewReopens) {
    struct Cas {
        const char* nom;
        double facteur;
        int zooms;  // at most
        double decalage;
    };
    const Cas cas[] = {
        {"zoom in", 1.05, 10000, 0},
        {"zoom out", 1 / 1.05, 10000, 0},
        {"zoom out, then pan", 1 / 1.05, 480, 5},
    };
    const std::string chemin = vktest::nomInterne(dossier / "vue.v2w");
    for (const Cas& c : cas) {
        revientAuCadrageInitial(*f);
        int zooms = 0;
        while (zooms < c.zooms && zoomeCadrage(*f, c.facteur)) ++zooms;
        EXPECT_LT(zooms, 1000) << c.nom;
        if (c.decalage != 0) {
            int decalages = 0;
            while (decalages < 10000 && decaleCadrage(*f, c.decalage, -c.decalage)) ++decalages;
            EXPECT_GT(decalages, 0) << c.nom;
            EXPECT_LT(decalages, 10000) << c.nom;
        }
        ASSERT_EQ(VRsauveFigure(1, chemin.c_str()), 0) << c.nom;
        const std::int32_t n = ouvre(chemin);
        ASSERT_GE(n, 2) << c.nom;
        const TfigureVarenda& g = figure(n);
        EXPECT_TRUE(boites.demandes.empty()) << c.nom << ": " << (boites.demandes.empty() ? "" : boites.demandes[0].text);
        EXPECT_EQ(g.nbObjets, f->nbObjets) << c.nom;
        EXPECT_NEAR(g.zoom / f->zoom, 1, 1e-6) << c.nom;
        const double cote = 200 / f->zoom;
        EXPECT_NEAR(-g.decalageX / g.zoom, -f->decalageX / f->zoom, 1e-6 * cote) << c.nom;
        EXPECT_NEAR(g.decalageY / g.zoom, f->decalageY / f->zoom, 1e-6 * cote) << c.nom;
        VRdetruitFigureMeme(n);
        boites.demandes.clear();
    }
}

TEST_F(Dessins, PointsOnTheWindowsEdgeAreDrawnAndOnePixelBeyondAreNot) {
    ajoute("P point libre");
    const double x = abscisseDuPixel(*f, f->largeurFenetre);
    fixeReelObjet(*f, objet("P"), 1, x);
    calculeDessinObjet(*f, objet("P"));
    ASSERT_NE(dessin("P"), nullptr);
    EXPECT_EQ(point("P").point.x, f->largeurFenetre);
    fixeReelObjet(*f, objet("P"), 1, abscisseDuPixel(*f, f->largeurFenetre + 1));
    calculeDessinObjet(*f, objet("P"));
    EXPECT_EQ(dessin("P"), nullptr);
}

TEST_F(Dessins, LinesHalfLinesAndHalfPlanesAreCutAtTheView) {
    ajoute("C point libre");
    ajoute("Objet libre C, param\xE8tres: 0, 3");
    ajoute("v droite (AC)");
    ajoute("h droite (AB)");
    ajoute("k demi-droite d'origine C passant par A");
    ajoute("m demi-droite d'origine A passant par C");
    const auto& v = std::get<TdessinDeuxPoints>(dessin("v")->donnees);
    EXPECT_EQ(v.p1.x, 246);
    EXPECT_EQ(std::min(v.p1.y, v.p2.y), 0);
    EXPECT_EQ(std::max(v.p1.y, v.p2.y), f->hauteurFenetre);
    const auto& h = std::get<TdessinDeuxPoints>(dessin("h")->donnees);
    EXPECT_EQ(std::min(h.p1.x, h.p2.x), 0);
    EXPECT_EQ(std::max(h.p1.x, h.p2.x), f->largeurFenetre);
    // From C down through A to the bottom, and from A up through C to the top.
    const auto& k = std::get<TdessinDeuxPoints>(dessin("k")->donnees);
    EXPECT_EQ(k.p2.y, f->hauteurFenetre);
    const auto& m = std::get<TdessinDeuxPoints>(dessin("m")->donnees);
    EXPECT_EQ(m.p2.y, 0);
    // A half-line pointing away from the window has no record.
    ajoute("D point libre");
    ajoute("Objet libre D, param\xE8tres: 0, 20");
    ajoute("n demi-droite d'origine D passant par C");
    ajoute("w demi-droite d'origine C passant par D");
    EXPECT_NE(dessin("n"), nullptr);
    fixeReelObjet(*f, objet("C"), 2, 10);
    recalculeObjet(*f, objet("w"));
    calculeDessinObjet(*f, objet("w"));
    EXPECT_EQ(dessin("w"), nullptr);

    // A rising boundary: the half-plane covers what lies above it, 10 pixels beyond.
    ajoute("H demi-plan ouvert limit\xE9 par la droite h et contenant C");
    ASSERT_NE(dessin("H"), nullptr);
    const auto& s = std::get<TdessinPolygoneEcran>(dessin("H")->donnees).sommets;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].x, 0);
    EXPECT_EQ(s[1].x, f->largeurFenetre);
    EXPECT_EQ(s[2].y, -10);
    EXPECT_EQ(s[3].y, -10);
    EXPECT_EQ(s[2].x, f->largeurFenetre + 10);
}

TEST(EtiquettesNoms, PrimesShareTheirLettersCellAndIndexesHangHalfALine) {
    const Grille g{8, 15};
    struct Cas {
        const char* nom;
        std::int32_t largeur, hauteur;
    };
    for (const Cas c : {Cas{"A", 8, 15}, Cas{"A1", 16, 22}, Cas{"A'", 16, 15}, Cas{"A'1", 16, 22}, Cas{"AB2", 24, 22},
                        Cas{"abcdefghijkl", 80, 22}}) {
        SCOPED_TRACE(c.nom);
        const TailleNom t = mesureNomPoint(c.nom, g);
        EXPECT_EQ(t.largeur, c.largeur);
        EXPECT_EQ(t.hauteur, c.hauteur);
    }
    EXPECT_EQ(mesureNomPoint("A1", Grille{14, 18}).largeur, 28);
}

TEST(EtiquettesNoms, IndexIsWrittenOneCellRightAndHalfALineLower) {
    plat::RecorderDc dc;
    ecritEtiquette(dc, 100, 50, 0, false, "A'1");
    const auto textes = dc.texts();
    ASSERT_GE(textes.size(), 2u);
    std::string tete, reste;
    for (const auto& t : textes) (t.call.points[0].y == 50 ? tete : reste) += t.call.text;
    EXPECT_EQ(tete, "A'");
    EXPECT_EQ(reste, "1");
    for (const auto& t : textes)
        if (t.call.text == "1") { EXPECT_EQ(t.call.points[0].x, 108); }
    // Without a prime: the letter alone, its index half a line (7.5 pixels) lower.
    plat::RecorderDc dc2;
    ecritEtiquette(dc2, 100, 50, 0, false, "A1");
    const auto textes2 = dc2.texts();
    ASSERT_EQ(textes2.size(), 2u);
    EXPECT_EQ(textes2[0].call.text, "A");
    EXPECT_EQ(textes2[0].call.points[0].x, 100);
    EXPECT_EQ(textes2[0].call.points[0].y, 50);
    EXPECT_EQ(textes2[1].call.text, "1");
    EXPECT_EQ(textes2[1].call.points[0].x, 108);
    EXPECT_NEAR(textes2[1].call.points[0].y, 57.5, 0.5);
}

TEST_F(Dessins, LabelsGoWhereTheirStyleSaysOrAwayFromTheCentre) {
    struct Cas {
        std::uint16_t bits;
        std::int32_t x, y;
    };
    // B at (351, 79) in the upper-right quarter; "B" is 8 x 15.
    const Cas cas[] = {
        {0, 353, 62},
        {styleNomAuDessus | styleNomAGauche, 351 - 8 - 2, 79 - 15 - 2},
        {styleNomAuDessus, 351 - 4, 79 - 15 - 4},
        {styleNomAuDessous | styleNomADroite, 353, 81},
        {styleNomAuDessous, 347, 83},
        {styleNomAGauche, 351 - 8 - 4, 79 - 7},
        {styleNomADroite, 355, 72},
    };
    const int b = objet("B");
    TstyleObjet& s = objetNumero(*f, b).styleObjet;
    const std::uint16_t base = s.motStyle & ~(styleNomAuDessus | styleNomAuDessous | styleNomAGauche | styleNomADroite);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bits);
        s.motStyle = base | c.bits;
        calculeDessinObjet(*f, b);
        EXPECT_EQ(point("B").etiquette.x, c.x);
        EXPECT_EQ(point("B").etiquette.y, c.y);
    }
}

TEST_F(Dessins, LabelsAreMeasuredInTheCellsTheyArePaintedIn) {
    // Whatever math-text size the last drawing left, the label stays where it was.
    SetFontTaille(4);
    calculeDessinObjet(*f, objet("B"));
    SetFontTaille(0);
    EXPECT_EQ(point("B").etiquette.y, 62);
    // With thick lines the label is painted 14 x 18: it clears its point by those cells.
    f->traitsEpais = 1;
    calculeDessinObjet(*f, objet("B"));
    EXPECT_EQ(point("B").etiquette.y, 79 - 18 - 2);
    calculeDessinObjet(*f, objet("A"));
    EXPECT_EQ(point("A").etiquette.x, 248);
}

TEST_F(Dessins, ShowingNamesAndTheMainFrameAreCommandsTheFigureMayForbid) {
    ajoute("Objet dessinable A, particularit\xE9s: marque non dessin\xE9" "e");
    ASSERT_NE(dessin("A"), nullptr);
    ASSERT_TRUE(basculeNomsDesPoints(*f));
    EXPECT_EQ(f->nomsPointsAffiches, 0);
    EXPECT_EQ(dessin("A"), nullptr);  // no mark and no name: nothing to draw
    EXPECT_NE(dessin("B"), nullptr);
    f->commandesDisponibles.retire(commandeNomsDesPoints);
    EXPECT_FALSE(basculeNomsDesPoints(*f));
    EXPECT_EQ(f->nomsPointsAffiches, 0);

    TdescripteurObjet& roxy = objetNumero(*f, objetRoxy);
    f->figureModifiee = 0;
    ASSERT_TRUE(basculeRepereAffiche(*f));
    EXPECT_TRUE(objetDessine(roxy.styleObjet));
    EXPECT_EQ(f->figureModifiee, 1);
    ASSERT_TRUE(basculeRepereAffiche(*f));
    EXPECT_FALSE(objetDessine(roxy.styleObjet));
    fixeMarqueObjet(roxy, marqueProtege, true);
    EXPECT_FALSE(basculeRepereAffiche(*f));
    fixeMarqueObjet(roxy, marqueProtege, false);
    f->commandesDisponibles.retire(commandeRepereAffiche);
    EXPECT_FALSE(basculeRepereAffiche(*f));
}

TEST_F(Dessins, SeparationLineZonesAndBoxFrames) {
    deplaceLigneSeparation(*f, 0);
    EXPECT_EQ(f->hauteurZoneAffichages, 3);
    deplaceLigneSeparation(*f, 1000);
    EXPECT_EQ(f->hauteurZoneAffichages, f->hauteurFenetre - 5);
    deplaceLigneSeparation(*f, 30);
    const TblocDessin& b = *f->blocDessin;
    EXPECT_EQ(b.zoneAffichages.bottom, 28);
    EXPECT_EQ(b.zoneGeometrie.top, 32);

    // A box frame wholly above the line clips its objects away; an invalid one too.
    ajoute("P point libre");
    ajoute("Objet libre P, param\xE8tres: 7, 5");
    ajoute("Q point libre");
    ajoute("Objet libre Q, param\xE8tres: 9, 4.5");
    ajoute("K cadre de diagonale [PQ]");
    ajoute("L cadre de diagonale [AB]");
    calculeZonesDeDessin(*f);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, objet("K")).vide, 1);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, objet("L")).vide, 0);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, objet("L")).rectangle.top, 79);
    objetNumero(*f, objet("L")).nonValide = 1;
    calculeZonesDeDessin(*f);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, objet("L")).vide, 1);

    // A clip set once is emptied when its frame goes, the last one of the figure included.
    const int l = objet("L");
    objetNumero(*f, l).nonValide = 0;
    calculeZonesDeDessin(*f);
    ASSERT_EQ(decoupeCadre(*f->blocDessin, l).vide, 0);
    supprimeObjet(*f, l);
    ASSERT_LT(f->nbObjets, l);
    calculeZonesDeDessin(*f);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, l).vide, 1);
    EXPECT_EQ(decoupeCadre(*f->blocDessin, l).rectangle.top, 0);
}

TEST_F(Dessins, HostedFigureDrawsOnePixelLessAndInsideItsFrame) {
    plat::FunctionWindow hote([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    hote.setClientSize(300, 200);
    f->fenetreHote = hote.handle();
    f->fenetreRecouvrement = fenetre.handle();
    redimensionneFigure(*f);
    EXPECT_EQ(f->largeurFenetre, 299);
    EXPECT_EQ(f->hauteurFenetre, 199);
    const plat::Rect& z = f->blocDessin->zoneDessin;
    EXPECT_EQ(z.left, 1);
    EXPECT_EQ(z.top, 1);
    EXPECT_EQ(z.right, 297);
    EXPECT_EQ(z.bottom, 197);
    // The frame of an inactive embedded figure is cyan.
    plat::ImageDc ecran(299, 199);
    f->fenetreRecouvrement = 0;
    ASSERT_TRUE(repeintFigureVRparNumero(1, &ecran));
    EXPECT_EQ(ecran.getPixel(0, 100), plat::rgb(0, 255, 255));
    f->fenetreHote = 0;
}

// A name's shapes found once are used again while its size, colour and pixel parity stay, and
// looked up again when any changes or the memory starts again: every write gives the pixels of
// the name written afresh.
TEST_F(Dessins, AKeptNameIsDroppedWhenItsSizeColourParityOrMemoryChanges) {
    TblocDessin& bloc = *f->blocDessin;
    const auto dessinsPixels = [](const plat::ImageDc& dc) {
        std::vector<plat::Colorref> v;
        for (std::int32_t y = 0; y < 60; ++y)
            for (std::int32_t x = 0; x < 90; ++x) v.push_back(dc.getPixel(x, y));
        return v;
    };
    struct Cas {
        const char* quoi;
        std::int32_t x, y, taille;
        plat::Colorref couleur;
        bool remplitMemoire;
        bool memeRetenue;  // the shapes found before are the ones used
    };
    const Cas cas[] = {
        {"first", 20, 20, tailleEtiquetteNormale, plat::rgb(200, 0, 0), false, false},
        {"again", 20, 20, tailleEtiquetteNormale, plat::rgb(200, 0, 0), false, true},
        {"moved by two pixels", 22, 18, tailleEtiquetteNormale, plat::rgb(200, 0, 0), false, true},
        {"its colour", 22, 18, tailleEtiquetteNormale, plat::rgb(0, 0, 200), false, false},
        {"its size", 22, 18, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, false},
        {"an odd column", 23, 18, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, false},
        {"an odd row", 23, 19, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, false},
        {"back to an even column", 22, 19, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, false},
        {"the odd column again", 25, 21, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, true},
        {"the memory started again", 23, 19, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), true, false},
        {"and again the same", 23, 19, tailleEtiquetteEpaisse, plat::rgb(0, 0, 200), false, true},
    };
    TetiquetteRetenue retenue;
    for (const Cas& c : cas) {
        if (c.remplitMemoire) {
            // Other labels past the bound: the table starts again, and the place the name was
            // in holds another's shapes.
            for (std::size_t k = 0; k <= TmemoireDessin::capaciteEtiquettes; ++k)
                memoireDessin(bloc).gardeEtiquette("Q" + std::to_string(k),
                                                   std::make_unique<plat::PreparedTexts>(
                                                       std::span<const plat::RecorderDc::Entry>{}, plat::Point{}));
        }
        const TetiquetteRetenue avant = retenue;
        plat::ImageDc garde(90, 60), neuf(90, 60);
        garde.setTextColor(c.couleur);
        neuf.setTextColor(c.couleur);
        ecritEtiquetteGardee(bloc, garde, c.x, c.y, c.taille, false, "B'2", &retenue);
        ecritEtiquette(neuf, c.x, c.y, c.taille, false, "B'2");
        const std::vector<plat::Colorref> attendu = dessinsPixels(neuf);
        ASSERT_NE(std::count(attendu.begin(), attendu.end(), c.couleur), 0) << c.quoi;
        EXPECT_TRUE(dessinsPixels(garde) == attendu) << c.quoi;
        EXPECT_EQ(retenue.generation, memoireDessin(bloc).generation()) << c.quoi;
        EXPECT_EQ(retenue.couleur, c.couleur) << c.quoi;
        EXPECT_EQ(retenue.taille, c.taille) << c.quoi;
        const std::size_t parite = std::size_t((c.x & 1) | ((c.y & 1) << 1));
        EXPECT_NE(retenue.textes[parite], nullptr) << c.quoi;
        EXPECT_EQ(c.memeRetenue, retenue.textes[parite] == avant.textes[parite] && retenue.generation == avant.generation)
            << c.quoi;
    }
}

// Each pen and brush given is a live object of the value asked, the same handle while the memory
// holds it, among pens and brushes asked in turn and past the bound where it starts again.
TEST(MemoireDessinObjets, PensAndBrushesGivenAreLiveAndOfTheValueAsked) {
    TmemoireDessin memoire;
    const auto verifie = [&](std::uint32_t k) {
        const plat::Colorref c = plat::rgb(std::uint8_t(k), std::uint8_t(k >> 8), 7);
        const plat::HPen p = memoire.plume(plat::PS_SOLID, 1 + std::int32_t(k % 3), c);
        const plat::HBrush b = memoire.brosse(plat::BS_SOLID, 0, c);
        const auto lp = plat::penOf(p);
        const auto lb = plat::brushOf(b);
        ASSERT_TRUE(lp && lb) << k;
        EXPECT_EQ(lp->color, c) << k;
        EXPECT_EQ(lp->width, 1 + std::int32_t(k % 3)) << k;
        EXPECT_EQ(lb->color, c) << k;
        EXPECT_TRUE(memoire.detient(p) && memoire.detient(b)) << k;
        EXPECT_EQ(memoire.plume(plat::PS_SOLID, 1 + std::int32_t(k % 3), c), p) << k;
        EXPECT_EQ(memoire.brosse(plat::BS_SOLID, 0, c), b) << k;
    };
    // Each asked twice in a row, then once more after others: the memory starts again on the way.
    for (std::uint32_t k = 0; k < 3 * TmemoireDessin::capaciteObjets / 2; ++k) verifie(k);
    for (std::uint32_t k = 0; k < 3 * TmemoireDessin::capaciteObjets / 2; k += 7) verifie(k);
    verifie(5);
    verifie(5);
    // A brush asked, then pens enough to start the memory again, then the same brush.
    const plat::HBrush b = memoire.brosse(plat::BS_HATCHED, 2, plat::rgb(1, 2, 3));
    for (std::uint32_t k = 0; k <= TmemoireDessin::capaciteObjets; ++k)
        memoire.plume(plat::PS_DOT, 1, plat::rgb(9, std::uint8_t(k), std::uint8_t(k >> 8)));
    EXPECT_FALSE(memoire.detient(b));
    const auto lb = plat::brushOf(memoire.brosse(plat::BS_HATCHED, 2, plat::rgb(1, 2, 3)));
    ASSERT_TRUE(lb);
    EXPECT_EQ(lb->hatch, 2);
    EXPECT_EQ(lb->color, plat::rgb(1, 2, 3));
}

// The memory holds what it gave, the last pen and brush as well as earlier ones, and nothing
// else: not a pen made beside it, a stock object, a dead handle or none; once it starts again it
// holds none of the former ones, the last given included.
TEST(MemoireDessinObjets, HoldsWhatItGaveAndNothingElse) {
    TmemoireDessin memoire;
    const plat::HPen premiere = memoire.plume(plat::PS_SOLID, 1, plat::rgb(1, 0, 0));
    std::vector<plat::HGdiObj> donnes{premiere};
    for (std::uint8_t k = 0; k < 40; ++k) {
        donnes.push_back(memoire.plume(plat::PS_DOT, 2, plat::rgb(0, k, 0)));
        donnes.push_back(memoire.brosse(k % 2 ? plat::BS_HATCHED : plat::BS_SOLID, plat::HS_CROSS, plat::rgb(0, 0, k)));
    }
    for (const plat::HGdiObj o : donnes) EXPECT_TRUE(memoire.detient(o)) << o;
    const plat::HPen autre = plat::createPen(plat::PS_SOLID, 1, plat::rgb(1, 0, 0));
    const plat::HPen morte = plat::createPen(plat::PS_SOLID, 3, 0);
    plat::deleteObject(morte);
    for (const plat::HGdiObj o : {autre, morte, plat::getStockObject(plat::BLACK_PEN), plat::getStockObject(plat::NULL_BRUSH),
                                  plat::HGdiObj{0}})
        EXPECT_FALSE(memoire.detient(o)) << o;
    plat::deleteObject(autre);
    // A value no object has is given as none, and not kept.
    EXPECT_EQ(memoire.brosse(plat::BS_HATCHED, 99, 0), 0u);
    EXPECT_FALSE(memoire.detient(0));
    for (std::uint32_t k = 0; k <= TmemoireDessin::capaciteObjets; ++k)
        memoire.plume(plat::PS_SOLID, 5, plat::rgb(7, std::uint8_t(k), std::uint8_t(k >> 8)));
    for (const plat::HGdiObj o : donnes) EXPECT_FALSE(memoire.detient(o)) << o;
    EXPECT_EQ(plat::objectType(donnes.back()), plat::ObjectType::None);
    EXPECT_NE(memoire.plume(plat::PS_SOLID, 1, plat::rgb(1, 0, 0)), premiere);
}

// The kept labels are found again by their key among as many as the memory holds, a key given
// again takes its new texts, and past the bound the memory starts again with the new one.
TEST(MemoireDessinEtiquettes, KeptLabelsAreFoundByTheirKeyUntilTheMemoryStartsAgain) {
    TmemoireDessin memoire;
    const auto memoireDessinCle = [](std::size_t k) { return "P" + std::to_string(k) + std::string(k % 3, '\'') + '\x01'; };
    const auto memoireDessinTextes = [] { return std::make_unique<plat::PreparedTexts>(std::span<const plat::RecorderDc::Entry>{}, plat::Point{}); };
    EXPECT_EQ(memoire.etiquette("A"), nullptr);
    std::vector<const plat::PreparedTexts*> gardes;
    for (std::size_t k = 0; k + 1 < TmemoireDessin::capaciteEtiquettes; ++k)
        gardes.push_back(&memoire.gardeEtiquette(memoireDessinCle(k), memoireDessinTextes()));
    for (std::size_t k = 0; k < gardes.size(); ++k) ASSERT_EQ(memoire.etiquette(memoireDessinCle(k)), gardes[k]) << k;
    EXPECT_EQ(memoire.etiquette("P1"), nullptr);  // a prefix of a key is another key
    const plat::PreparedTexts& nouveaux = memoire.gardeEtiquette(memoireDessinCle(7), memoireDessinTextes());
    EXPECT_EQ(memoire.etiquette(memoireDessinCle(7)), &nouveaux);
    EXPECT_EQ(memoire.etiquette(memoireDessinCle(8)), gardes[8]);
    memoire.gardeEtiquette("Y", memoireDessinTextes());
    EXPECT_EQ(memoire.etiquette(memoireDessinCle(8)), gardes[8]);
    // Full: the next new key empties it first.
    const plat::PreparedTexts& dernier = memoire.gardeEtiquette("Z", memoireDessinTextes());
    EXPECT_EQ(memoire.etiquette("Z"), &dernier);
    EXPECT_EQ(memoire.etiquette(memoireDessinCle(8)), nullptr);
}

}  // namespace
}  // namespace vr::test
