/*
 * Checks the figure's stores of extensions, meshes and function records, and its list of
 * prototypes. The stores share one convention: a request answers a place starting at 1, or 0 when
 * it is refused, and the record sits at that place minus one. The tests fill the stores, free
 * places, copy between figures and release records, with attention to who owns what.
 */
#include <gtest/gtest.h>

#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

namespace kr {
namespace {

// Owns one initialised figure through a raw pointer, so an instance must not be copied: both
// destructors would release the same figure.
struct Figure {
    TfigureKorimble* f = new TfigureKorimble{};
    Figure() { initialiseFigure(*f); }
    ~Figure() { libereFigure(f); }
};

TEST(Stocks, capacitesEtPlaceLiberee) {
    Figure e;
    TfigureKorimble& f = *e.f;
    for (int k = 1; k <= capaciteExtensions; ++k) ASSERT_EQ(ajouteExtension(f, typePointDansPolygone), k);
    EXPECT_EQ(ajouteExtension(f, typePointDansPolygone), 0);
    // Freeing place 40 of a full store leaves it as the only candidate for the next request;
    // freeing 0 does nothing.
    libereExtension(f, 40);
    libereExtension(f, 0);
    EXPECT_EQ(ajouteExtension(f, typePointDansPolygone), 40);
    EXPECT_EQ(f.extensions->extensions[39]->type, typePointDansPolygone);

    for (int k = 1; k <= capaciteMaillages; ++k)
        ASSERT_EQ(ajouteMaillage(f, k % 2 ? typeMaillageGraphe : typeMaillageLieu), k);
    EXPECT_EQ(ajouteMaillage(f, typeMaillageGraphe), 0);
    // Place 3 was filled with a graph, k being odd, so finding a locus there afterwards shows that
    // the record was replaced.
    libereMaillage(f, 3);
    EXPECT_EQ(ajouteMaillage(f, typeMaillageLieu), 3);
    EXPECT_EQ(f.maillages->maillages[2]->type, typeMaillageLieu);

    for (int k = 1; k <= capaciteStockFonctions; ++k) ASSERT_EQ(nouvelleFonctionObjet(f, 101), k);
    EXPECT_EQ(nouvelleFonctionObjet(f, 101), 0);
    EXPECT_EQ(f.stockFonctions->fonctions[0]->genreFonction, base::fonctionSuite);
}

TEST(Stocks, typesInconnusRefuses) {
    Figure e;
    EXPECT_EQ(ajouteExtension(*e.f, 12), 0);
    EXPECT_EQ(ajouteMaillage(*e.f, 12), 0);
    // A refused type answers 0 just as a full store does; the unchanged count of free places tells
    // the two apart.
    EXPECT_EQ(nombreExtensionsLibres(*e.f->extensions), capaciteExtensions);
    EXPECT_EQ(nombreMaillagesLibres(*e.f->maillages), capaciteMaillages);
}

TEST(Stocks, copiesProfondes) {
    Figure a, b;
    ASSERT_EQ(ajouteExtension(*a.f, typePointDansPolygone), 1);
    a.f->extensions->extensions[0]->s = 0.25;
    ASSERT_EQ(ajouteMaillage(*a.f, typeMaillageGraphe), 1);
    // Written far into the array, to show that the copy carries its contents and not just the
    // type.
    a.f->maillages->maillages[0]->x[9999] = 3;
    // The destination starts with more meshes than the source: the copy must change the type at
    // place 1 and empty place 2.
    ASSERT_EQ(ajouteMaillage(*b.f, typeMaillageLieu), 1);
    ASSERT_EQ(ajouteMaillage(*b.f, typeMaillageLieu), 2);  // dropped by the copy
    copieExtensions(a.f->extensions, b.f->extensions);
    copieMaillages(a.f->maillages, b.f->maillages);
    EXPECT_NE(b.f->extensions->extensions[0], a.f->extensions->extensions[0]);
    EXPECT_EQ(b.f->extensions->extensions[0]->s, 0.25);
    EXPECT_EQ(b.f->maillages->maillages[0]->type, typeMaillageGraphe);
    EXPECT_EQ(b.f->maillages->maillages[0]->x[9999], 3);
    EXPECT_EQ(b.f->maillages->maillages[1], nullptr);
}

TEST(Fonctions, genresEtLiberation) {
    const struct {
        std::uint16_t code;
        std::uint8_t genre;
    } cas[] = {{54, 1}, {216, 1}, {217, 1}, {101, 2}, {102, 3}, {103, 3}, {128, 4}, {243, 6}, {244, 6}, {245, 6}, {60, 5}};
    for (const auto& c : cas) EXPECT_EQ(genreFonctionDeCode(c.code), c.genre) << c.code;

    Figure e;
    TfigureKorimble& f = *e.f;
    f.nombreObjets = 14;
    TdescripteurObjet& d = objetNumero(f, 14);
    d.categorie = categorieSuite;
    d.fonctionObjet = nouvelleFonctionObjet(f, 102);
    ASSERT_EQ(d.fonctionObjet, 1);
    libereFonctionObjet(f, 14);
    // Both ends of the link are cleared, the object's place number and the slot in the store.
    EXPECT_EQ(d.fonctionObjet, 0);
    EXPECT_EQ(f.stockFonctions->fonctions[0], nullptr);
    // A borrowed record is left to its owner.
    Tfonction* empruntee = nullptr;
    nouvelleFonction(base::fonctionFormule, empruntee);
    // Put straight into the slot, so the test remains the owner: it must still be able to read the
    // record once the store is released, then frees it itself.
    f.stockFonctions->fonctions[5] = empruntee;
    libereStockFonctions(f.stockFonctions);
    EXPECT_EQ(empruntee->genreFonction, base::fonctionFormule);
    libereFonction(empruntee);
    EXPECT_EQ(empruntee, nullptr);
}

TEST(Prototypes, listeLibereeParSonProprietaireSeulement) {
    Figure e;
    nouvelleListePrototypes(*e.f);
    auto* p = new Tprototype{};
    p->sousFigure = new TfigureKorimble{};
    initialiseFigure(*p->sousFigure);
    // The sub-figure shares its owner's list, and is itself held by that list. Releasing it must
    // therefore leave the list alone, or the list would vanish while one of its entries is being
    // freed.
    p->sousFigure->figureProprietaire = e.f;
    p->sousFigure->listePrototypes = e.f->listePrototypes;  // served by the owner's list
    e.f->listePrototypes->prototypes[4] = p;
    EXPECT_EQ(listePrototypesDe(*p->sousFigure), e.f->listePrototypes);
    liberePrototype(*e.f->listePrototypes, 0);
    liberePrototype(*e.f->listePrototypes, 51);
    liberePrototype(*e.f->listePrototypes, 5);
    // Prototype numbers start at 1, so number 5 empties index 4; reading the list here also
    // requires that it outlived the sub-figure.
    EXPECT_EQ(e.f->listePrototypes->prototypes[4], nullptr);
    liberePrototypes(e.f->listePrototypes);
    EXPECT_EQ(e.f->listePrototypes, nullptr);
}

}  // namespace
}  // namespace kr
