/*
 * Checks the store of solids attached to a figure and the calculations that fill its records. A
 * typical test creates an object, reserves a place for its solid, runs the calculation on the
 * object's number and reads the record back. The place must be reserved before the calculation,
 * because the object's category decides which kind of record is made. Place numbers start at 1 and
 * 0 means no solid, whereas the array behind them is indexed from 0, hence the shifts by one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "space/foundation/tests/figureessai.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"

namespace kr {
namespace {

// A test figure with a store of solids of its own.
struct FigureSolides : essai::FigureEssai {
    // The base part is built first and destroyed last, so the figure exists both when the store is
    // attached and when it is released.
    FigureSolides() { creeStockSolides(f->solides); }
    ~FigureSolides() { libereStockSolides(f->solides); }

    // An object owning a new solid of its category.
    int ajouteSolideObjet(std::uint8_t code, const std::string& nom, std::initializer_list<double> reels,
                          std::initializer_list<std::uint8_t> antecedents = {}, TcategorieObjet categorie = 0) {
        const int n = ajoute(code, nom, reels, antecedents);
        // A category of 0 keeps the one set by ajoute; any override must come before the next
        // line, which picks the record's kind from it.
        if (categorie != 0) objetNumero(*f, n).categorie = categorie;
        objetNumero(*f, n).rangementObjet = ajouteSolide(*f, objetNumero(*f, n).categorie);
        return n;
    }
    // The cast is unchecked: the object must already own a record of kind solideRevolution, as
    // cylinders, cones and frustums do.
    TsolideRevolution& revolution(int n) { return static_cast<TsolideRevolution&>(*solideObjet(*f, n)); }
};

void attendPoint(const Tpoint3& p, double x, double y, double z) {
    EXPECT_NEAR(p[0], x, 1e-12);
    EXPECT_NEAR(p[1], y, 1e-12);
    EXPECT_NEAR(p[2], z, 1e-12);
}

TEST(StockSolides, centUnPlacesPuisLaPlaceLiberee) {
    FigureSolides e;
    // Places are handed out in ascending order from 1, and the call after the last one answers 0
    // instead of failing harder.
    for (int k = 1; k <= capaciteSolides; ++k) ASSERT_EQ(ajouteSolide(*e.f, categorieSphere), k);
    EXPECT_EQ(ajouteSolide(*e.f, categorieSphere), 0);
    EXPECT_EQ(nombrePlacesLibresSolides(*e.f->solides), 0);
    supprimeSolide(*e.f, 7);
    supprimeSolide(*e.f, 0);  // nothing
    EXPECT_EQ(nombrePlacesLibresSolides(*e.f->solides), 1);
    // Place 7 is the only free one, so it must come back; it held a sphere and now holds a solid
    // of revolution, which shows that the record is made anew.
    EXPECT_EQ(ajouteSolide(*e.f, categorieCone), 7);
    EXPECT_EQ(e.f->solides->solides[6]->genre, solideRevolution);
}

TEST(StockSolides, genreSelonCategorie) {
    FigureSolides e;
    const struct {
        TcategorieObjet categorie;
        std::uint8_t genre;
    } cas[] = {{categorieCercle, solideDisque},        {categoriePolyedre, solidePolyedre},
               {categoriePolygone, solidePolyedre},    {categorieSphere, solideSphere},
               {categorieCylindre, solideRevolution},  {categorieCone, solideRevolution},
               {categorieTroncCone, solideRevolution}, {categoriePatron, solidePatron}};
    // The store starts empty, so places follow the order of the table: circle 1, polyhedron 2,
    // polygon 3. The two checks after the loop rely on that order.
    for (const auto& c : cas) {
        const std::uint8_t place = ajouteSolide(*e.f, c.categorie);
        ASSERT_NE(place, 0);
        EXPECT_EQ(e.f->solides->solides[place - 1u]->genre, c.genre) << int(c.categorie);
    }
    // Polygons and polyhedra share one kind of record and differ by this flag alone, here at place
    // 3 (index 2) and place 2 (index 1).
    EXPECT_TRUE(static_cast<TsolidePolyedre*>(e.f->solides->solides[2])->polygone);
    EXPECT_FALSE(static_cast<TsolidePolyedre*>(e.f->solides->solides[1])->polygone);
    // The spherical cap and a point own no solid.
    EXPECT_EQ(ajouteSolide(*e.f, categorieCalotte), 0);
    EXPECT_EQ(ajouteSolide(*e.f, categoriePoint), 0);
    EXPECT_FALSE(codeSolide(207));
    for (int c : {35, 147, 188, 197, 201, 254}) EXPECT_TRUE(codeSolide(static_cast<std::uint8_t>(c))) << c;
}

TEST(StockSolides, copieProfonde) {
    FigureSolides e;
    const int s = e.ajouteSolideObjet(173, "S", {1, 2, 3, 4}, {}, categorieSphere);
    calculeSolideSphere(*e.f, s);
    e.f->solides->listeSolidesCachants[0] = 1;
    TstockSolides* copie = nullptr;
    creeStockSolides(copie);
    copieStockSolides(e.f->solides, copie);
    auto& c = static_cast<TsolideSphere&>(*copie->solides[0]);
    // Different addresses prove that the record was duplicated; the write of 9 below must then
    // leave the source at 4.
    EXPECT_NE(&c, e.f->solides->solides[0]);
    EXPECT_EQ(c.rayon, 4);
    EXPECT_EQ(copie->listeSolidesCachants[0], 1);
    c.rayon = 9;
    EXPECT_EQ(static_cast<TsolideSphere&>(*e.f->solides->solides[0]).rayon, 4);
    // Copying over a store that held records frees them (AddressSanitizer watches).
    copieStockSolides(e.f->solides, copie);
    // The record is fetched from the store again, since the reference c points to one that the
    // second copy has freed.
    EXPECT_EQ(static_cast<TsolideSphere&>(*copie->solides[0]).rayon, 4);
    libereStockSolides(copie);
    EXPECT_EQ(copie, nullptr);
}

TEST(StockSolides, copieEntreGenresDifferentsSansEffet) {
    Tsolide* a = nullptr;
    Tsolide* b = nullptr;
    creeSolide(solideSphere, a);
    creeSolide(solideDisque, b);
    static_cast<TsolideSphere*>(a)->rayon = 3;
    // The kinds differ, so nothing is written: the disc keeps its kind and its radius 0 instead of
    // taking the sphere's 3.
    copieSolide(*a, *b);
    EXPECT_EQ(b->genre, solideDisque);
    EXPECT_EQ(static_cast<TsolideDisque*>(b)->rayon, 0);
    creeSolide(42, b);  // an unknown kind leaves the slot empty
    EXPECT_EQ(b, nullptr);
    libereSolide(a);
}

TEST(SolideCercle, champsDuDisque) {
    FigureSolides e;
    // Centre (1, 2, 3), normal (0, 0, 1), radius 2, point (3, 2, 3).
    const int c = e.ajouteSolideObjet(147, "c", {1, 2, 3, 0, 0, 1, 2, 3, 2, 3});
    calculeSolideCercle(*e.f, c);
    const auto& d = static_cast<const TsolideDisque&>(*solideObjet(*e.f, c));
    attendPoint(d.centre, 1, 2, 3);
    attendPoint(d.normale, 0, 0, 1);
    attendPoint(d.point, 3, 2, 3);
    // The constant of the plane's equation is -(n . C) = -(0*1 + 0*2 + 1*3) = -3.
    EXPECT_EQ(d.constante, -3);
    EXPECT_EQ(d.rayon, 2);
    // A - C = (3-1, 2-2, 3-3) = (2, 0, 0), whose length is the radius 2.
    attendPoint(d.rayonVecteur, 2, 0, 0);
    attendPoint(d.rayonOrthogonal, 0, 2, 0);  // n x (A - C)
}

// Solids of revolution: (code, radii reals, antecedent points) and what is stored.
TEST(SolideRevolution, basesRayonsEtSommet) {
    FigureSolides e;
    const int A = e.ajoute(1, "A", {0, 0, 0});
    const int B = e.ajoute(1, "B", {0, 0, 4});
    // A frustum given small base first: bases swapped.
    const int t = e.ajouteSolideObjet(201, "t", {1, 3}, {static_cast<std::uint8_t>(A), static_cast<std::uint8_t>(B)});
    calculeSolideDeRevolution(*e.f, t);
    const TsolideRevolution& r = e.revolution(t);
    EXPECT_FALSE(objetNumero(*e.f, t).objetInvalide);
    // The reals give radius 1 at A and 3 at B. The larger must come first, so the radii are
    // exchanged together with their centres and c1 becomes B.
    EXPECT_EQ(r.rayon1, 3);
    EXPECT_EQ(r.rayon2, 1);
    attendPoint(r.c1, 0, 0, 4);
    attendPoint(r.c2, 0, 0, 0);
    EXPECT_FALSE(r.cylindre);
    EXPECT_FALSE(r.cone);
    EXPECT_DOUBLE_EQ(r.hauteur, 4);
    // With r1 = 3, r2 = 1 and h = 4 this is 1*4 / (3-1) = 2, the distance from the small base to
    // the apex.
    EXPECT_DOUBLE_EQ(r.distancePetiteBase, 2);  // r2 h / (r1 - r2)
    // Height of the whole cone, from large base to apex: 4 + 2 = 6.
    EXPECT_DOUBLE_EQ(r.longueur, 6);
    // The apex lies 2 beyond the small base at z = 0, on the side away from the large one, while
    // the axis points from it towards c1.
    attendPoint(r.sommet, 0, 0, -2);
    attendPoint(r.axe, 0, 0, 1);
    // Adjacent side over slant side of the whole cone: 6 / sqrt(6*6 + 3*3).
    EXPECT_DOUBLE_EQ(r.cosinusDemiAngle, 6 / std::sqrt(45.0));
    // Only perpendicularity to the axis is checked, not which perpendicular direction was picked.
    EXPECT_NEAR(produitScalaire(r.u[0], r.u[1], r.u[2], r.axe[0], r.axe[1], r.axe[2]), 0, 1e-12);

    // Equal radii: a cylinder, r2 = r1, apex at C2.
    const int y = e.ajouteSolideObjet(201, "y", {2, 2}, {static_cast<std::uint8_t>(A), static_cast<std::uint8_t>(B)});
    calculeSolideDeRevolution(*e.f, y);
    // The frustum's formula would divide by r1 - r2 = 0 here, so equal radii take a separate case
    // where the length is just the height, 4.
    EXPECT_TRUE(e.revolution(y).cylindre);
    EXPECT_EQ(e.revolution(y).rayon2, 2);
    attendPoint(e.revolution(y).sommet, 0, 0, 4);
    EXPECT_EQ(e.revolution(y).longueur, 4);

    // A cone: small radius 0 and apex at C2, the given apex.
    const int k = e.ajouteSolideObjet(197, "k", {2}, {static_cast<std::uint8_t>(B), static_cast<std::uint8_t>(A)});
    calculeSolideDeRevolution(*e.f, k);
    EXPECT_TRUE(e.revolution(k).cone);
    EXPECT_EQ(e.revolution(k).rayon2, 0);
    attendPoint(e.revolution(k).sommet, 0, 0, 4);
    attendPoint(e.revolution(k).c1, 0, 0, 0);
}

TEST(SolideRevolution, refusEtUnite) {
    FigureSolides e;
    const auto A = static_cast<std::uint8_t>(e.ajoute(1, "A", {0, 0, 0}));
    const auto B = static_cast<std::uint8_t>(e.ajoute(1, "B", {0, 0, 4}));
    // The refused inputs are a negative radius, two zero radii, and correct radii with the same
    // point given twice, which makes the height 0.
    const struct {
        double r1, r2;
        std::uint8_t a, b;
        std::uint16_t raison;
    } refus[] = {{2, -1, A, B, messageRayonNonPositif}, {0, 0, A, B, messageRayonNonPositif},
                 {2, 1, A, A, messageHauteurNonPositive}};
    for (const auto& c : refus) {
        const int t = e.ajouteSolideObjet(201, "t", {c.r1, c.r2}, {c.a, c.b});
        calculeSolideDeRevolution(*e.f, t);
        EXPECT_TRUE(objetNumero(*e.f, t).objetInvalide) << c.r1 << " " << c.r2;
        EXPECT_EQ(objetNumero(*e.f, t).raisonInvalidite, c.raison);
    }
    // A unit of length of value 3: a radius of 2 is stored as 6.
    const int u = e.ajoute(56, "u", {3});
    const int y = e.ajouteSolideObjet(188, "y", {2}, {A, B});
    // The unit must be attached before the calculation, which multiplies the radius by its value,
    // 2*3 = 6. The centres are not scaled: c2 stays at z = 4.
    objetNumero(*e.f, y).objetUnite = static_cast<std::uint8_t>(u);
    calculeSolideDeRevolution(*e.f, y);
    EXPECT_EQ(e.revolution(y).rayon1, 6);
    EXPECT_EQ(e.revolution(y).rayon2, 6);
    EXPECT_TRUE(e.revolution(y).cylindre);
    attendPoint(e.revolution(y).c1, 0, 0, 0);
    attendPoint(e.revolution(y).c2, 0, 0, 4);
}

TEST(SolideRevolution, calotteToujoursInvalide) {
    FigureSolides e;
    const int c = e.ajoute(207, "c", {0, 0, 0, 1});
    // The reason is set beforehand to show that marking the object invalid does not overwrite it.
    objetNumero(*e.f, c).raisonInvalidite = 432;
    marqueObjetIndefini(*e.f, c);
    EXPECT_TRUE(objetNumero(*e.f, c).objetInvalide);
    EXPECT_EQ(objetNumero(*e.f, c).raisonInvalidite, 432);
    EXPECT_EQ(objetNumero(*e.f, c).rangementObjet, 0);
}

TEST(PointsAlignes, colineairesOuNon) {
    FigureSolides e;
    const int a = e.ajoute(1, "A", {0, 0, 0});
    const int b = e.ajoute(1, "B", {1, 1, 1});
    const int c = e.ajoute(1, "C", {-2, -2, -2});
    const int d = e.ajoute(1, "D", {1, 1, 1.001});
    // C lies on the other side of A from B, so opposite directions count as aligned; D leaves the
    // line by only 0.001 in z and is already rejected.
    EXPECT_TRUE(pointsAlignes(*e.f, a, b, c));
    EXPECT_FALSE(pointsAlignes(*e.f, a, b, d));
}

}  // namespace
}  // namespace kr
