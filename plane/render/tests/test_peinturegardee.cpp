// A figure paints from what it keeps (its pens and brushes, its names shaped once, its background
// picture) the same pixels as a paint with nothing kept, on every road that repaints it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/miseajour.h"
#include "plane/model/styles.h"
#include "plane/render/cadrage.h"
#include "plane/render/evenements.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/execution.h"

using namespace vr;
using namespace vr::test;

namespace {

std::vector<plat::Colorref> pixels(const plat::ImageDc& dc) {
    std::vector<plat::Colorref> p;
    p.reserve(std::size_t(dc.width()) * std::size_t(dc.height()));
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) p.push_back(dc.getPixel(x, y));
    return p;
}

class PeintureGardee : public Rendu {
protected:
    std::int32_t n = 0;
    TfigureVarenda* f = nullptr;
    int libre = 0;

    void ouvreDonnees(const std::string& nom) {
        n = ouvre(vktest::figureDonnees(nom));
        ASSERT_GT(n, 0) << nom;
        f = &figure(n);
        ASSERT_NE(f->blocDessin, nullptr);
        for (int k = nombreObjetsPredefinis + 1; k <= f->nbObjets && libre == 0; ++k)
            if (f->objets[static_cast<std::size_t>(k)].codeConstruction == codePointLibrePlan) libre = k;
        ASSERT_NE(libre, 0) << nom;
    }
    std::vector<plat::Colorref> image() const { return pixels(*f->blocDessin->tampon); }
    // The whole figure rebuilt and painted with nothing kept: every name shaped and written,
    // every pen and brush made.
    std::vector<plat::Colorref> sansMemoire() {
        f->blocDessin->memoire.reset();
        reconstruitDessinFigure(*f);
        return image();
    }
    bool garde() const { return f->blocDessin->memoire != nullptr; }
    plat::Point pixelDe(int objet) const { return std::get<TdessinPointEcran>(dessinObjet(*f, objet)->donnees).point; }
    void souris(std::int32_t m, plat::Point p) {
        TmessageFigure r{m, 0, static_cast<std::int32_t>((static_cast<std::uint32_t>(p.y) & 0xFFFF) << 16 | (p.x & 0xFFFF)), 0};
        traiteMessageVRParNumero(n, &r);
    }
};

TEST_F(PeintureGardee, RepaintsAndTheLineRoadGiveThePictureOfAPaintWithNothingKept) {
    for (const char* nom : {"glissement.v2w", "tous-dessins.v2w", "grande-figure.v2w"}) {
        libre = 0;
        ouvreDonnees(nom);
        redessineFigure(*f);
        ASSERT_TRUE(garde());
        const std::vector<plat::Colorref> deuxieme = image();
        EXPECT_TRUE(deuxieme == sansMemoire()) << nom;
        const std::string point = nomObjet(*f, libre);
        const double x0 = reelObjet1(*f, libre), y0 = reelObjet2(*f, libre);
        for (int pas = 1; pas <= 4; ++pas) {
            char ligne[96];
            std::snprintf(ligne, sizeof ligne, "Objet libre %s, param\xE8tres: %.3f, %.3f", point.c_str(), x0 + 0.29 * pas,
                          y0 - 0.13 * pas);
            VRExecuteLigneFigEtRedessine(static_cast<std::int16_t>(n), ligne);
            const std::vector<plat::Colorref> parLigne = image();
            EXPECT_TRUE(parLigne == sansMemoire()) << nom << " step " << pas;
        }
        VRdetruitFigureMeme(n);
    }
}

// One pixel at a time, names land on places of either parity.
TEST_F(PeintureGardee, ADragByTheMouseGivesThePictureOfAPaintWithNothingKept) {
    ouvreDonnees("glissement.v2w");
    plat::Point p = pixelDe(libre);
    souris(messageGaucheBas, p);
    ASSERT_EQ(f->saisieBoutonGauche, 1);
    for (const plat::Point d : {plat::Point{1, 0}, plat::Point{0, 1}, plat::Point{1, 1}, plat::Point{-3, 2}, plat::Point{5, -4}}) {
        p = {p.x + d.x, p.y + d.y};
        souris(messageSouris, p);
        const std::vector<plat::Colorref> glisse = image();
        EXPECT_TRUE(glisse == sansMemoire()) << p.x << ", " << p.y;
        // The rebuild dropped what was kept; the same paint again from what it kept now.
        redessineFigure(*f);
        EXPECT_TRUE(glisse == image()) << p.x << ", " << p.y;
    }
    souris(messageGaucheHaut, p);
}

TEST_F(PeintureGardee, KeysGiveThePictureOfAPaintWithNothingKept) {
    ouvreDonnees("glissement.v2w");
    choisitObjetPilote(*f, libre);
    for (const std::uint8_t fleche : {flecheDroite, flecheHaut, flecheHaut, flecheGauche, flecheBas}) {
        ASSERT_TRUE(piloteAuClavier(*f, fleche));
        const std::vector<plat::Colorref> pilote = image();
        EXPECT_TRUE(pilote == sansMemoire()) << int(fleche);
    }
}

TEST_F(PeintureGardee, AStyleAFontOrASizeChangedGivesThePictureOfAPaintWithNothingKept) {
    ouvreDonnees("tous-dessins.v2w");
    // The point's colour: its name is shaped again in the new one.
    TstyleObjet& s = objetNumero(*f, libre).styleObjet;
    s.rouge = 200;
    s.vert = 30;
    rafraichitFigure(*f);
    EXPECT_TRUE(image() == sansMemoire());
    // Thick lines: other pens, and the names in the larger font, and back.
    for (int fois = 0; fois < 2; ++fois) {
        basculeTraitsEpais(*f);
        const std::vector<plat::Colorref> epais = image();
        EXPECT_TRUE(epais == sansMemoire()) << fois;
    }
    // Another window size.
    fenetre.setClientSize(640, 420);
    redimensionneFigure(*f);
    ASSERT_EQ(f->largeurFenetre, 640);
    EXPECT_TRUE(image() == sansMemoire());
}

// A frame's marks are written from the shapes kept, as names are.
TEST_F(PeintureGardee, TheMarksOfTheFrameGiveThePictureOfAPaintWithNothingKept) {
    ouvreDonnees("tous-dessins.v2w");
    // The main frame shown with its grid and numeric marks.
    objetNumero(*f, objetRoxy).styleObjet.motStyle = styleNomCache | styleNonGradue | styleRempli;
    rafraichitFigure(*f);
    redessineFigure(*f);
    EXPECT_TRUE(image() == sansMemoire());
    // Panned by an odd number of pixels, then with thick lines.
    ASSERT_TRUE(decaleCadrage(*f, 37, -21));
    EXPECT_TRUE(image() == sansMemoire());
    basculeTraitsEpais(*f);
    EXPECT_TRUE(image() == sansMemoire());
}

// The background picture is made once and copied; a paint made on another DC draws it as
// always. Either way the same pixels, and again after the background's colour changes.
TEST_F(PeintureGardee, TheBackgroundPictureIsCopiedFromTheOneKept) {
    ouvreDonnees("glissement.v2w");
    const plat::HBitmap image = plat::createBitmap(170, 900);
    {
        plat::ImageDc dessin(1, 1);
        dessin.selectObject(image);
        const plat::HBrush gris = plat::createSolidBrush(plat::rgb(90, 90, 90));
        dessin.fillRect({0, 0, 170, 900}, gris);
        plat::deleteObject(gris);
        for (int y = 0; y < 900; y += 3)
            for (int x = 0; x < 170; x += 2) dessin.setPixel(x, y, plat::rgb(std::uint8_t(x), std::uint8_t(y), 90));
        dessin.selectObject(dessin.bitmap());
    }
    f->imageFond = image;
    for (const base::Couleur fond : {base::couleurRGB(255, 255, 255), base::couleurRGB(200, 230, 250)}) {
        f->couleurFond = fond;
        redessineFigure(*f);
        redessineFigure(*f);
        const std::vector<plat::Colorref> garde = pixels(*f->blocDessin->tampon);
        plat::ImageDc autre(f->largeurFenetre, f->hauteurFenetre);
        f->blocDessin->memoire.reset();
        dessineFigureSurDC(*f, autre);
        EXPECT_TRUE(garde == pixels(autre)) << fond;
        // The picture's columns past the window's middle are painted, over the figure's colour.
        EXPECT_NE(garde[std::size_t(f->largeurFenetre / 2)], garde[std::size_t(f->largeurFenetre - 1)]);
    }
}

// A record is remade in the place the record of another object, of another drawing type, left:
// it holds only its own, and the picture is the one of records made afresh.
TEST_F(PeintureGardee, RecordsRemadeInThePlaceOfOthersGiveThePictureOfRecordsMadeAfresh) {
    ouvreDonnees("tous-dessins.v2w");
    f->blocDessin->dessinDeReserve.reset();
    const std::vector<plat::Colorref> afresh = sansMemoire();
    std::vector<std::size_t> genres;
    for (int k = objetRoxy; k <= f->nbObjets; ++k) {
        const TdessinObjet* r = dessinObjet(*f, k);
        genres.push_back(r ? r->donnees.index() + 1 : 0);
    }
    ASSERT_GT(std::set<std::size_t>(genres.begin(), genres.end()).size(), 6u);
    // Each drawn object's slot given the record of the drawn object after it (or before it), so
    // that each record is remade where another's was; upwards, then downwards.
    std::vector<std::unique_ptr<TdessinObjet>*> places;
    for (auto& r : f->blocDessin->dessins)
        if (r) places.push_back(&r);
    for (const bool montant : {true, false}) {
        for (std::size_t i = 0; i + 1 < places.size(); ++i)
            if (montant)
                places[i]->swap(*places[i + 1]);
            else
                places[places.size() - 1 - i]->swap(*places[places.size() - 2 - i]);
        for (int i = 0; i <= f->nbObjets - objetRoxy; ++i) calculeDessinObjet(*f, montant ? objetRoxy + i : f->nbObjets - i);
        for (int k = objetRoxy; k <= f->nbObjets; ++k) {
            const TdessinObjet* r = dessinObjet(*f, k);
            EXPECT_EQ(r ? r->donnees.index() + 1 : 0, genres[std::size_t(k - objetRoxy)]) << k;
        }
        redessineFigure(*f);
        EXPECT_TRUE(image() == afresh) << montant;
    }
}

// The figure's pens, brushes and kept pictures go with it.
TEST_F(PeintureGardee, WhatIsKeptIsFreedWithTheFigure) {
    const std::size_t objets = plat::gdiObjectCount();
    ouvreDonnees("tous-dessins.v2w");
    redessineFigure(*f);
    ASSERT_TRUE(garde());
    EXPECT_GT(plat::gdiObjectCount(), objets);
    VRdetruitFigureMeme(n);
    EXPECT_EQ(plat::gdiObjectCount(), objets);
}

}  // namespace
