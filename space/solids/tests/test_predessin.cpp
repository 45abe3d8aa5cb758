#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/figurecentsolides.h"
#include "platform/window.h"
#include "solidesessai.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/calculs.h"
#include "space/model/listeprototypes.h"
#include "space/model/stockage.h"
#include "space/solids/cadrage.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"

namespace kr {
namespace {

using P3 = std::array<double, 3>;

// A figure at zoom 0.1 (bounds +-50, 10240 integer units per unit) whose circles, arcs and
// spheres are given by their reals and solid records, and whose other solids compute through the
// engine.
class PreDessins : public essai::Solides {
protected:
    void SetUp() override {
        Solides::SetUp();
        enregistrePreDessins();
        enregistreTraces();
    }

    // An object given by its reals, made as the creation road makes it, not computed.
    std::uint8_t parReels(std::uint8_t code, const std::vector<double>& reels) {
        return essai::creeObjet(f, code, "o" + std::to_string(++noms_), {}, reels);
    }
    // An object of the table with its category, code and reals only.
    int objetBrut(TcategorieObjet categorie, std::uint8_t code, int nombreReels = 0) {
        const int n = ++f.nombreObjets;
        TdescripteurObjet& d = objetNumero(f, n);
        d.categorie = categorie;
        d.codeConstruction = code;
        d.premierReel = static_cast<std::uint16_t>(f.nombreReels + 1);
        d.nbReels = static_cast<std::uint8_t>(nombreReels);
        f.nombreReels = static_cast<std::uint16_t>(f.nombreReels + nombreReels);
        return n;
    }
    std::uint8_t cercle(P3 c, P3 n, double r, P3 a) {
        const std::uint8_t o = parReels(codeCercleCentreRayon, {c[0], c[1], c[2], n[0], n[1], n[2], r, c[0] + r * a[0],
                                                                c[1] + r * a[1], c[2] + r * a[2], r});
        calculeSolideCercle(f, o);
        return o;
    }
    std::uint8_t cercleOxy(double r) { return cercle({0, 0, 0}, {0, 0, 1}, r, {1, 0, 0}); }
    std::uint8_t sphere(P3 c, double r) {
        const std::uint8_t o = parReels(codeSphere, {c[0], c[1], c[2], r, r});
        calculeSolideSphere(f, o);
        return o;
    }
    std::uint8_t arc(double r, double angle) { return parReels(codeArcAxe, {0, 0, 0, 0, 0, 1, r, r, 0, 0, angle}); }
    std::uint8_t reel(double valeur) {
        const std::uint8_t n = parReels(codeVariableReelleLibre, {valeur, 0});
        reelNumero(f, objetNumero(f, n).premierReel) = valeur;
        return n;
    }
    void hachure(int n, int commande = commandeStyleHorizontal) { appliqueStyle(objetNumero(f, n).style, commande); }

    TpreDessin* dessin(int n) {
        preDessineObjet(f, n);
        return preDessinObjet(f, n);
    }
    template <class T>
    const T& dessinComme(int n) {
        TpreDessin* p = dessin(n);
        if (!p) throw std::logic_error("no pre-drawing of object " + std::to_string(n));
        return commePreDessin<T>(*p);
    }

private:
    int noms_ = 0;
};

TEST_F(PreDessins, lesCerclesArcsEtSpheresSontEchantillonnesSelonLeurTailleALEcran) {
    struct Cas {
        double rayon;
        int points;  // 0: no record
    };
    // round(r x 500 x 0.1) steps, at least 10; 1 step is too few; 1251 points pass the polyline.
    for (const Cas& c : {Cas{0.02, 0}, Cas{0.1, 11}, Cas{1, 51}, Cas{19.98, 1000}, Cas{25, 0}}) {
        const auto n = cercleOxy(c.rayon);
        TpreDessin* p = dessin(n);
        if (c.points == 0) {
            EXPECT_EQ(p, nullptr) << c.rayon;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.rayon;
        const auto& courbe = commePreDessin<TpreDessinCourbe>(*p);
        EXPECT_EQ(courbe.nombrePoints, c.points) << c.rayon;
        EXPECT_EQ(courbe.points[0].nouveauTrait, 1);
        EXPECT_EQ(courbe.points[1].nouveauTrait, 0);
        // The first point and the last one close the turn.
        EXPECT_EQ(courbe.points[0].x, std::lround(c.rayon * 10240));
        EXPECT_EQ(courbe.points[courbe.nombrePoints - 1u].x, courbe.points[0].x);
        EXPECT_EQ(courbe.hachures, nullptr);
    }

    EXPECT_EQ(dessinComme<TpreDessinCourbe>(arc(5, std::numbers::pi)).nombrePoints, 126);
    EXPECT_EQ(dessinComme<TpreDessinCourbe>(arc(0.1, std::numbers::pi)).nombrePoints, 11);  // 2 steps, raised to 10
    EXPECT_EQ(dessin(arc(0.005, std::numbers::pi)), nullptr);

    const auto& s = dessinComme<TpreDessinSphere>(sphere({0, 0, 0}, 2));
    EXPECT_EQ(s.n, 100);
    EXPECT_DOUBLE_EQ(s.cosinus[0], 2);
    EXPECT_NEAR(s.sinus[25], 2, 1e-12);
    EXPECT_NEAR(s.cosinus[100], 2, 1e-12);
    EXPECT_EQ(s.paralleles, nullptr);
    EXPECT_EQ(dessinComme<TpreDessinSphere>(sphere({0, 0, 0}, 0.05)).n, 10);
    EXPECT_EQ(dessin(sphere({0, 0, 0}, 0.005)), nullptr);   // n = 0
    EXPECT_EQ(dessinComme<TpreDessinSphere>(sphere({0, 0, 0}, 40)).n, 999);
    EXPECT_EQ(dessin(sphere({0, 0, 0}, 101)), nullptr);     // n = 5050
}

TEST_F(PreDessins, unePolyligneQuiSortDeLaBoiteLeveLaPlume) {
    // Centred on the box's face x = 50 and starting inside: the half inside is kept, in two strokes.
    const auto n = cercle({50, 0, 0}, {0, 0, 1}, 1, {-1, 0, 0});
    const auto& c = dessinComme<TpreDessinCourbe>(n);
    int traits = 0;
    for (int k = 0; k < c.nombrePoints; ++k) {
        traits += c.points[static_cast<std::size_t>(k)].nouveauTrait;
        EXPECT_LE(c.points[static_cast<std::size_t>(k)].x, 512000);
    }
    EXPECT_EQ(traits, 2);
    EXPECT_EQ(c.nombrePoints, 26);
    EXPECT_EQ(c.points[13].nouveauTrait, 1);
    // Wholly outside: a record without points.
    EXPECT_EQ(dessinComme<TpreDessinCourbe>(cercle({60, 0, 0}, {0, 0, 1}, 1, {1, 0, 0})).nombrePoints, 0);
}

TEST_F(PreDessins, lesDisquesHachuresOntLeursCordes) {
    struct Cas {
        double rayon;
        int cordes;  // -1: no record at all
    };
    // The spacing is 0.35; a disc 2r / 0.35 = 100 across gets s = 2r / 49 and 48 chords.
    for (const Cas& c : {Cas{1, 5}, Cas{0.1, -1}, Cas{17.5, 48}, Cas{0.7, 3}}) {
        const auto n = cercleOxy(c.rayon);
        hachure(n);
        TpreDessin* p = dessin(n);
        if (c.cordes < 0) {
            EXPECT_EQ(p, nullptr) << c.rayon;
            continue;
        }
        ASSERT_NE(p, nullptr) << c.rayon;
        const THachures* h = commePreDessin<TpreDessinCourbe>(*p).hachures;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->nombre, c.cordes) << c.rayon;
    }
    // Radius 1, horizontal: u = (1, 0, 0), the levels run along v = (0, 1, 0), chords along x.
    const auto n = cercleOxy(1);
    hachure(n);
    const THachures& h = *dessinComme<TpreDessinCourbe>(n).hachures;
    const double e = 0.35 - 1, demiCorde = std::sqrt(1 - e * e);
    EXPECT_EQ(h.premieres[0][1], std::lround(e * 10240));
    EXPECT_EQ(h.secondes[0][1], std::lround(e * 10240));
    EXPECT_NEAR(std::abs(h.premieres[0][0] - h.secondes[0][0]), 2 * demiCorde * 10240, 1.5);
    EXPECT_EQ(h.premieres[0][2], 0);
}

TEST_F(PreDessins, lesFacesHachureesOntUnSegmentParNiveau) {
    const auto c = cube();
    ASSERT_TRUE(valide(c)) << raison(c);
    objetNumero(f, c).style.motStyle = 0;
    {
        const auto& p = dessinComme<TpreDessinPolyedre>(c);
        EXPECT_EQ(p.nombreAretes, 12);
        EXPECT_EQ(p.nombreFaces, 0);
        EXPECT_EQ(p.plat, 0);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(p.areteDehors[static_cast<std::size_t>(i)], 0);
            // Every edge of the unit cube is one unit long along one axis.
            long longueur = 0;
            for (std::size_t k = 0; k < 3; ++k)
                longueur += std::labs(p.premieres[static_cast<std::size_t>(i)][k] - p.secondes[static_cast<std::size_t>(i)][k]);
            EXPECT_EQ(longueur, 10240);
        }
    }
    for (int commande : {commandeStyleHorizontal, commandeStyleVertical, commandeStyleDiagonal,
                         commandeStyleDiagonaleInverse}) {
        objetNumero(f, c).style.motStyle = 0;
        hachure(c, commande);
        const auto& p = dessinComme<TpreDessinPolyedre>(c);
        ASSERT_EQ(p.nombreFaces, 6);
        for (int k = 0; k < 6; ++k) {
            const THachures* h = p.faces[static_cast<std::size_t>(k)];
            ASSERT_NE(h, nullptr);
            // Height 1 across the face at 0.35: 2 levels; diagonally sqrt 2: 4.
            const int attendus = commande <= commandeStyleVertical ? 2 : 4;
            EXPECT_EQ(h->nombre, attendus) << commande << " face " << k;
            for (int i = 0; i < h->nombre; ++i)
                for (std::size_t j = 0; j < 3; ++j) {
                    EXPECT_GE(h->premieres[static_cast<std::size_t>(i)][j], 0);
                    EXPECT_LE(h->premieres[static_cast<std::size_t>(i)][j], 10240);
                }
        }
    }
    // A plane polygon has one face; 35 units across at 0.35 is 100 steps: 50 of 0.7, 49 segments.
    const auto A = point("A", 0, 0, 0), B = point("B", 35, 0, 0), C = point("C", 35, 35, 0), D = point("D", 0, 35, 0);
    const auto carre = objet(codePolygoneSommets, "carre", {A, B, C, D});
    ASSERT_TRUE(valide(carre)) << raison(carre);
    objetNumero(f, carre).style.motStyle = 0;
    hachure(carre);
    const auto& p = dessinComme<TpreDessinPolyedre>(carre);
    EXPECT_EQ(p.plat, 1);
    ASSERT_EQ(p.nombreFaces, 1);
    EXPECT_EQ(p.faces[0]->nombre, 49);

    // Drawn with its surface filled, the solid says the redraw has hiding to do.
    f.surfacesPleinesPresentes = 0;
    dessin(c);
    EXPECT_EQ(f.surfacesPleinesPresentes, 1);
}

TEST_F(PreDessins, lesSolidesDeRevolutionOntLeursBasesEtLeursGeneratrices) {
    const auto O = point("O", 0, 0, 0), K = point("K", 0, 0, 1), S = point("S", 0, 0, 4);
    const int cylindre = objet(codeCylindre, "cyl", {O, K}, {1}, {"1"});
    const int cone = objet(codeCone, "cone", {S, O}, {3}, {"3"});
    ASSERT_TRUE(valide(cylindre) && valide(cone));
    objetNumero(f, cylindre).style.motStyle = 0;
    objetNumero(f, cone).style.motStyle = 0;
    const auto& c = dessinComme<TpreDessinRevolution>(cylindre);
    EXPECT_EQ(c.nombrePoints1, 51);
    EXPECT_EQ(c.nombrePoints2, 51);
    EXPECT_EQ(c.hachures, nullptr);
    const auto& k = dessinComme<TpreDessinRevolution>(cone);
    EXPECT_EQ(k.nombrePoints1, 151);
    EXPECT_EQ(k.nombrePoints2, 0);

    hachure(cylindre);
    const auto& h = dessinComme<TpreDessinRevolution>(cylindre);
    ASSERT_NE(h.hachures, nullptr);
    EXPECT_EQ((*h.hachures)[0].nombre, 5);
    EXPECT_EQ((*h.hachures)[1].nombre, 5);
    EXPECT_EQ((*h.hachures)[2].nombre, 18);  // round(2 std::numbers::pi / 0.35)
    // A generatrix runs along the axis between the bases.
    const THachures& laterale = (*h.hachures)[2];
    EXPECT_EQ(std::abs(laterale.premieres[0][2] - laterale.secondes[0][2]), 10240);
    hachure(cone);
    const auto& hk = dessinComme<TpreDessinRevolution>(cone);
    ASSERT_NE(hk.hachures, nullptr);
    EXPECT_EQ((*hk.hachures)[1].nombre, 0);
    EXPECT_EQ((*hk.hachures)[2].nombre, 50);  // round(6 std::numbers::pi / 0.35) = 54, at most 50
}

TEST_F(PreDessins, uneSphereHachureeADesParalleles) {
    const auto s = sphere({0, 0, 0}, 2);
    hachure(s);
    const auto& p = dessinComme<TpreDessinSphere>(s);
    ASSERT_NE(p.paralleles, nullptr);
    EXPECT_EQ(p.paralleles->l, 7);  // round(2 x 0.1 x 35)
    // The equator: radius 2, 100 steps, in the plane z = 0 for horizontal hatching.
    const TcercleParallele& equateur = p.paralleles->parallele(0);
    EXPECT_EQ(equateur.nombre, 101);
    EXPECT_EQ(equateur.points[0].nouveauTrait, 1);
    for (int q = 0; q < equateur.nombre; ++q) EXPECT_EQ(equateur.points[static_cast<std::size_t>(q)].z, 0);
    // The last parallel is small: at least 10 steps.
    EXPECT_EQ(p.paralleles->parallele(7).nombre, 21);  // radius 2 cos(7 std::numbers::pi / 16), 20 steps
    EXPECT_GT(p.paralleles->parallele(7).points[0].z, 0);
    EXPECT_LT(p.paralleles->parallele(-7).points[0].z, 0);
}

TEST_F(PreDessins, lesCouleursVariablesSontArrondiesOuIndefinies) {
    struct Cas {
        double valeur;
        int composante;  // -1: colour undefined, no record
    };
    const auto M = point("M", 1, 1, 1);
    for (const Cas& c : {Cas{255.1, 255}, Cas{127.5, 128}, Cas{126.5, 126}, Cas{-0.1, 0}, Cas{255.2, -1},
                         Cas{-0.2, -1}}) {
        const auto rouge = reel(c.valeur), vert = reel(7);
        fixeCouleurVariable(objetNumero(f, M).style, 1, 2, 3, rouge, vert, 0);
        TpreDessin* p = dessin(M);
        if (c.composante < 0) {
            EXPECT_EQ(p, nullptr) << c.valeur;
            EXPECT_TRUE(couleurIndefinie(objetNumero(f, M).style));
            continue;
        }
        ASSERT_NE(p, nullptr) << c.valeur;
        EXPECT_EQ(p->couleur, c.composante + 256 * 7 + 65536 * 3) << c.valeur;
    }
    // An invalid colour object leaves the colour undefined too.
    const auto rouge = reel(10);
    objetNumero(f, rouge).objetInvalide = 1;
    fixeCouleurVariable(objetNumero(f, M).style, 1, 2, 3, rouge, 0, 0);
    EXPECT_EQ(dessin(M), nullptr);

    // The result of a prototype whose colour varies keeps the colour its prototype gives it.
    nouvelleListePrototypes(f);
    f.listePrototypes->prototypes[0] = new Tprototype{};
    f.listePrototypes->prototypes[0]->couleurVariableResultat = 1;
    objetNumero(f, M).prototypeObjet = 1;
    evalueCouleurVariable(f, M);
    EXPECT_TRUE(couleurIndefinie(objetNumero(f, M).style));
    f.listePrototypes->prototypes[0]->couleurVariableResultat = 0;
    objetNumero(f, rouge).objetInvalide = 0;
    evalueCouleurVariable(f, M);
    EXPECT_FALSE(couleurIndefinie(objetNumero(f, M).style));
    EXPECT_EQ(objetNumero(f, M).style.rouge, 10);
}

TEST_F(PreDessins, lesPointsEtLesDroitesSontCoupesALaBoite) {
    const auto M = point("M", 1, -2, 3);
    EXPECT_EQ(dessinComme<TpreDessinPoint>(M).point, (TpointEntier{10240, -20480, 30720}));
    EXPECT_EQ(dessin(point("N", 0, 50.5, 0)), nullptr);
    // Without a mark, a point is pre-drawn only for its name.
    const auto P = point("P", 0, 0, 0);
    objetNumero(f, P).style.motStyle = 0;
    f.nomsPointsAffiches = 0;
    EXPECT_EQ(dessin(P), nullptr);
    f.nomsPointsAffiches = 1;
    EXPECT_NE(dessin(P), nullptr);

    // A line spans the box along its dominant axis, a half-line from its origin.
    const auto d = parReels(codeDroiteDeuxPoints, {1, 2, 0, 1, 0.5, 0});
    const auto& droite = dessinComme<TpreDessinSegment>(d);
    EXPECT_EQ(std::max(droite.premiere[0], droite.seconde[0]), 512000);
    EXPECT_EQ(std::min(droite.premiere[0], droite.seconde[0]), -512000);
    const auto dd = parReels(codeDemiDroiteDeuxPoints, {1, 2, 0, -1, 0, 0});
    const auto& demi = dessinComme<TpreDessinSegment>(dd);
    EXPECT_EQ(std::min(demi.premiere[0], demi.seconde[0]), -512000);
    EXPECT_EQ(std::max(demi.premiere[0], demi.seconde[0]), 10240);
    // A segment wholly out has no record.
    const auto A = point("A", 60, 0, 0), B = point("B", 70, 0, 0), C = point("C", 0, 0, 0);
    EXPECT_EQ(dessin(objet(codeSegmentDeuxPoints, "AB", {A, B})), nullptr);
    const auto& ac = dessinComme<TpreDessinSegment>(objet(codeSegmentDeuxPoints, "AC", {A, C}));
    EXPECT_EQ(std::max(ac.premiere[0], ac.seconde[0]), 512000);
}

TEST_F(PreDessins, lesAxesPredefinisDependentDeRxyz) {
    // Rxyz is not drawn in a new figure: neither o nor its axes are.
    for (int n : {objetOrigine, objetAxeX, objetAxeY, objetAxeZ}) EXPECT_EQ(dessin(n), nullptr) << n;
    objetNumero(f, objetRxyz).style.motStyle = 0;
    objetNumero(f, objetAxeX).style.motStyle = styleNonGradue;
    reelNumero(f, objetNumero(f, objetAxeX).premierReel + 10) = -100;
    reelNumero(f, objetNumero(f, objetAxeX).premierReel + 11) = 3;
    const auto& ox = dessinComme<TpreDessinAxeGradue>(objetAxeX);
    EXPECT_EQ(ox.premiere, (TpointEntier{-48128, 0, 0}));
    EXPECT_EQ(ox.seconde, (TpointEntier{48128, 0, 0}));
    EXPECT_EQ(ox.nombreGraduations, 0);
    // Graduated (the default of oy) at 1 unit: -4 .. 4.
    const auto& oy = dessinComme<TpreDessinAxeGradue>(objetAxeY);
    ASSERT_EQ(oy.nombreGraduations, 9);
    EXPECT_EQ(oy.graduations[0], (TpointEntier{0, -40960, 0}));
    EXPECT_NE(dessin(objetOrigine), nullptr);
}

TEST_F(PreDessins, lesGraduationsRestentEnNombreBorne) {
    objetNumero(f, objetRxyz).style.motStyle = 0;
    auto droite = [&](double pas, double t1, double t2) {
        return parReels(codeDroiteMunieRepere, {0, 0, 0, 1, 0, 0, 1, 0, 0, pas, t1, t2});
    };
    struct Cas {
        double pas, t1, t2;
        int marques;
    };
    // At most 49 steps in the interval; the first mark at or after its start.
    for (const Cas& c : {Cas{1, -2.5, 2.5, 5}, Cas{0.5, 0, 24.5, 50}, Cas{0.1, 0, 5, 0}, Cas{0, -1, 1, 0},
                         Cas{1, 3, -3, 7}, Cas{1, 0.2, 0.8, 0}}) {
        const auto n = droite(c.pas, c.t1, c.t2);
        EXPECT_EQ(dessinComme<TpreDessinAxeGradue>(n).nombreGraduations, c.marques) << c.pas << " " << c.t2;
    }
    // A far interval keeps no mark outside the box, and overflows nothing.
    const auto loin = droite(1, 1e9, 1e9 + 10);
    EXPECT_EQ(dessin(loin), nullptr);
}

TEST_F(PreDessins, uneCourbeNeLitQueSesPointsEtSuitSesMorceaux) {
    // A curve object whose six points form two pieces, the fourth starting the second.
    const auto c = objetBrut(categorieCourbe, codeCourbeParametree, 2);
    TdescripteurObjet& d = objetNumero(f, c);
    reelNumero(f, d.premierReel + 1) = 6;
    d.premierPointCourbe = 1;
    d.nbPointsCourbe = 6;
    for (int k = 1; k <= 7; ++k) {
        TpointCourbe& p = pointCourbeNumero(f, k);
        p = {static_cast<std::uint8_t>(k == 4), k * 100, 0, 0};
    }
    const auto& courbe = dessinComme<TpreDessinCourbe>(c);
    ASSERT_EQ(courbe.nombrePoints, 6);
    const std::uint8_t attendus[] = {1, 0, 0, 1, 0, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(courbe.points[static_cast<std::size_t>(k)].nouveauTrait, attendus[k]);
    EXPECT_EQ(courbe.points[5].x, 600);
    // A real 2 larger than the points the curve owns reads no further.
    reelNumero(f, d.premierReel + 1) = 5000;
    EXPECT_EQ(dessinComme<TpreDessinCourbe>(c).nombrePoints, 6);
    // One point is not a curve.
    d.nbPointsCourbe = 1;
    EXPECT_EQ(dessin(c), nullptr);
}

TEST_F(PreDessins, unObjetLimiteNeGardeQueCeQuiEstDansSonSolide) {
    const auto boule = sphere({0, 0, 0}, 1);
    const auto dedans = point("A", 0.5, 0, 0), dehors = point("B", 1.5, 0, 0);
    objetNumero(f, dedans).boiteLimite = boule;
    objetNumero(f, dehors).boiteLimite = boule;
    EXPECT_NE(dessin(dedans), nullptr);
    EXPECT_EQ(dessin(dehors), nullptr);
    // An invalid limiting object limits nothing.
    objetNumero(f, boule).objetInvalide = 1;
    EXPECT_NE(dessin(dehors), nullptr);
}

TEST_F(PreDessins, unMaillageGardeSesPointsIndefinis) {
    const std::uint8_t place = ajouteMaillage(f, typeMaillageGraphe);
    ASSERT_NE(place, 0);
    Tmaillage& m = *f.maillages->maillages[place - 1u];
    m.n1 = 2;
    m.n2 = 2;
    m.nombrePoints = 4;
    m.uneLigne = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        m.x[k] = static_cast<float>(k);
        m.y[k] = 100;  // beyond the box: a mesh keeps its points anyway
        m.z[k] = 0;
    }
    m.indefini[2] = 1;
    const int n = objetBrut(categorieMaillage, codeGrapheDeuxVariables);
    objetNumero(f, n).rangementObjet = place;
    const auto& p = dessinComme<TpreDessinMaillage>(n);
    EXPECT_EQ(p.n1, 2);
    EXPECT_EQ(p.maillageComplet, 0);
    EXPECT_EQ(p.points[1].x, 10240);
    EXPECT_EQ(p.points[1].y, 1024000);
    EXPECT_EQ(p.points[2].indefini, 1);
    EXPECT_EQ(p.points[3].indefini, 0);
}

TEST_F(PreDessins, lesEnregistrementsSeCopientEnProfondeur) {
    // One record of each kind a category makes, each with what it owns.
    const auto c = cercleOxy(1), s = sphere({0, 0, 0}, 1.2), poly = cube();
    hachure(c);
    hachure(s);
    objetNumero(f, poly).style.motStyle = 0;
    hachure(poly);
    preDessineTout(f);
    for (int n : {int(c), int(s), int(poly)}) ASSERT_NE(preDessinObjet(f, n), nullptr) << n;

    TtablePreDessins* copie = nullptr;
    copieTablePreDessins(f.preDessins, copie);
    ASSERT_NE(copie, nullptr);
    const auto& source = commePreDessin<TpreDessinCourbe>(*preDessinObjet(f, c));
    const auto& dupliquee = commePreDessin<TpreDessinCourbe>(*copie->enregistrements[c - 7u]);
    EXPECT_NE(dupliquee.hachures, source.hachures);
    const std::uint8_t cordes = source.hachures->nombre;
    // The source table goes: the copy stays whole (the sanitizer watches).
    libereTablePreDessins(f.preDessins);
    EXPECT_EQ(f.preDessins, nullptr);
    EXPECT_EQ(dupliquee.hachures->nombre, cordes);
    EXPECT_EQ(commePreDessin<TpreDessinSphere>(*copie->enregistrements[s - 7u]).paralleles->l, 4);
    EXPECT_NE(commePreDessin<TpreDessinPolyedre>(*copie->enregistrements[poly - 7u]).faces[5], nullptr);

    // A kept copy has the polyline only, and a reused one drops what it had.
    TpreDessin* garde = nullptr;
    recopiePreDessin(*copie->enregistrements[c - 7u], garde);
    ASSERT_NE(garde, nullptr);
    EXPECT_EQ(commePreDessin<TpreDessinCourbe>(*garde).nombrePoints, 51);
    EXPECT_EQ(commePreDessin<TpreDessinCourbe>(*garde).hachures, nullptr);
    recopiePreDessin(*copie->enregistrements[s - 7u], garde);
    EXPECT_EQ(garde->genre, genrePreDessinSphere);
    EXPECT_EQ(commePreDessin<TpreDessinSphere>(*garde).paralleles, nullptr);
    liberePreDessin(garde);
    libereTablePreDessins(copie);

    // By kind: what creePreDessin makes, and what it leaves alone.
    struct Cas {
        TcategorieObjet categorie;
        std::uint8_t genre;
    };
    for (const Cas& k : {Cas{categoriePoint, 1}, Cas{categorieDemiDroite, 2}, Cas{categorieCourbe, 3},
                         Cas{categorieAxeGradue, 7}, Cas{categoriePatron, 8}, Cas{categorieSphere, 9},
                         Cas{categorieTroncCone, 10}, Cas{categorieMaillage, 13}, Cas{categorieReel, 0},
                         Cas{categorieCalotte, 0}}) {
        TpreDessin* p = nullptr;
        creePreDessin(k.categorie, p);
        EXPECT_EQ(p ? p->genre : 0, k.genre) << int(k.categorie);
        if (p) {
            TpreDessin* meme = p;
            creePreDessin(categoriePoint, p);
            EXPECT_EQ(p, meme);
        }
        TpreDessin* double_ = nullptr;
        copiePreDessin(p, double_);
        EXPECT_EQ(double_ ? double_->genre : 0, k.genre);
        liberePreDessin(double_);
        liberePreDessin(p);
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_THROW(commePreDessin<TpreDessinPoint>(*std::make_unique<TpreDessinSegment>()), base::ErreurIntervalle);
}

TEST_F(PreDessins, uneFigureLibereSesPreDessinsEtUneCopieNEnAPas) {
    const auto c = cercleOxy(1);
    hachure(c);
    ASSERT_NE(dessin(c), nullptr);
    TfigureKorimble* copie = nullptr;
    copieFigure(f, copie);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->preDessins, nullptr);
    libereFigure(copie);
    // The figure's own table goes with it at the end of the test (the leak checker watches).
}

TEST_F(PreDessins, unObjetTraceGardeSaPositionPrecedente) {
    const auto M = point("M", 1, 0, 0);
    TdescripteurObjet& d = objetNumero(f, M);
    d.style.motStyle = static_cast<std::uint16_t>(d.style.motStyle | styleTrace | (2u << 9));
    // Outside a trace mode nothing is kept.
    dessin(M);
    dessin(M);
    EXPECT_EQ(f.traces, nullptr);
    f.modeTrace = 1;
    for (double x : {2.0, 3.0}) {
        reelNumero(f, d.premierReel) = x;
        dessin(M);
    }
    // Each new pre-drawing kept the one it replaced: x = 1, then x = 2.
    const Ttrace* t = traceObjet(f, M);
    ASSERT_NE(t, nullptr);
    const auto& points = commeTrace<TtracePoint>(*t);
    ASSERT_EQ(points.nombre, 2);
    EXPECT_EQ(positionTrace(points, 1).point[0], 10240);
    EXPECT_EQ(positionTrace(points, 2).point[0], 20480);
    EXPECT_EQ(commePreDessin<TpreDessinPoint>(*preDessinObjet(f, M)).point[0], 30720);

    // On demand: one position, then the trace bit is gone.
    f.modeTrace = 0;
    f.modeTraceALaDemande = 1;
    dessin(M);
    EXPECT_EQ(commeTrace<TtracePoint>(*traceObjet(f, M)).nombre, 3);
    EXPECT_FALSE(traceGardee(d.style));
    dessin(M);
    EXPECT_EQ(commeTrace<TtracePoint>(*traceObjet(f, M)).nombre, 3);
    // An object that is not drawn keeps nothing, and loses its record.
    d.style.motStyle = static_cast<std::uint16_t>(d.style.motStyle | styleTrace | styleNonDessine);
    dessin(M);
    EXPECT_EQ(commeTrace<TtracePoint>(*traceObjet(f, M)).nombre, 3);
    EXPECT_EQ(preDessinObjet(f, M), nullptr);
}

TEST_F(PreDessins, lesPassesPartiellesNeRefontQueCeQuiABouge) {
    const auto A = point("A", 1, 0, 0), B = point("B", 2, 0, 0);
    const auto boule = sphere({0, 0, 0}, 3);
    objetNumero(f, B).boiteLimite = boule;
    const auto c = cube();
    appliqueStyle(objetNumero(f, c).style, commandeStyleOpaque);
    preDessineTout(f);
    for (int n : {int(A), int(B), int(boule), int(c)}) ASSERT_NE(preDessinObjet(f, n), nullptr) << n;
    // Only what a pass names is made again: a moved point that is not named keeps its record.
    reelNumero(f, objetNumero(f, A).premierReel) = 4;
    reelNumero(f, objetNumero(f, B).premierReel) = 2.5;
    TensembleObjets ensemble{};
    ensemble.ajoute(boule);
    f.surfacesPleinesPresentes = 1;
    preDessineEnsemble(f, ensemble);
    EXPECT_EQ(commePreDessin<TpreDessinPoint>(*preDessinObjet(f, A)).point[0], 10240);
    EXPECT_EQ(commePreDessin<TpreDessinPoint>(*preDessinObjet(f, B)).point[0], 25600);  // by its limit
    EXPECT_EQ(f.surfacesPleinesPresentes, 0);

    objetNumero(f, A).marques |= marqueDependDuPilote;
    objetNumero(f, c).marques |= marqueDependDuPilote;
    preDessineDependantsDuPilote(f);
    EXPECT_EQ(commePreDessin<TpreDessinPoint>(*preDessinObjet(f, A)).point[0], 40960);
    EXPECT_EQ(f.surfacesPleinesPresentes, 1);  // the opaque cube was made again
    // Displays and objects of codes that are not drawn are left alone.
    preDessineTout(f);
    EXPECT_EQ(preDessinObjet(f, objetUxyz), nullptr);
}

// The benchmarks' figure of 100 solids: every object valid, every solid pre-drawn, opaque and
// hatched.
TEST(FigureCentSolides, chaqueSolideAUnPreDessin) {
    bench::FigureCentSolides figure;
    TfigureKorimble& f = *figure;
    ASSERT_EQ(figure.solides().size(), 100u);
    EXPECT_EQ(f.nombreObjets, 247);
    preDessineTout(f);
    for (std::uint8_t n : figure.solides()) EXPECT_NE(preDessinObjet(f, n), nullptr) << int(n);
    EXPECT_EQ(f.surfacesPleinesPresentes, 1);
    figure.remplit(commandeStyleDiagonal);
    preDessineTout(f);
    int hachures = 0;
    for (std::uint8_t n : figure.solides()) {
        const TpreDessin* p = preDessinObjet(f, n);
        ASSERT_NE(p, nullptr) << int(n);
        if (p->genre == genrePreDessinPolyedre) hachures += commePreDessin<TpreDessinPolyedre>(*p).faces[0] != nullptr;
        if (p->genre == genrePreDessinSphere) hachures += commePreDessin<TpreDessinSphere>(*p).paralleles != nullptr;
        if (p->genre == genrePreDessinRevolution) hachures += commePreDessin<TpreDessinRevolution>(*p).hachures != nullptr;
    }
    EXPECT_EQ(hachures, 100);
}

// The view of a figure in a window, and the size read from it.
TEST(Cadrage, laFigureParDefautPlaceLesPointsDuRepere) {
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    plat::FunctionWindow fenetre(nullptr);
    fenetre.setClientSize(491, 263);
    f.fenetreFigure = fenetre.handle();
    f.largeurFenetre = f.hauteurFenetre = 100;
    ASSERT_TRUE(ajusteTailleFenetre(f));
    EXPECT_FALSE(ajusteTailleFenetre(f));  // the same size
    EXPECT_EQ(f.largeurFenetre, 491);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 26.3);
    EXPECT_DOUBLE_EQ(f.borneMax, 50);
    EXPECT_DOUBLE_EQ(f.echelleEntiere, 10240);
    EXPECT_DOUBLE_EQ(f.decalageX, 245.5);
    EXPECT_DOUBLE_EQ(f.decalageY, 131.5);
    struct Cas {
        TpointEntier monde;
        std::int32_t x, y;
    };
    auto verifie = [&](std::initializer_list<Cas> cas, const char* vue) {
        for (const Cas& c : cas) {
            EXPECT_EQ(xEcranPoint(f, c.monde), c.x) << vue << " " << c.monde[0] << c.monde[1] << c.monde[2];
            EXPECT_EQ(yEcranPoint(f, c.monde), c.y) << vue << " " << c.monde[0] << c.monde[1] << c.monde[2];
        }
    };
    verifie({{{10240, 0, 0}, 237, 142}, {{0, 10240, 0}, 270, 135}, {{0, 0, 10240}, 246, 108}}, "default");
    f.angleVertical = f.angleHorizontal = f.angleFrontal = 0;
    calculeRepereEcran(f);
    verifie({{{0, 10240, 0}, 272, 132}, {{0, 0, 10240}, 246, 105}}, "angles 0");
    EXPECT_NEAR(f.directionVue[0], 1, 1e-12);
    EXPECT_NEAR(f.directionVue[1], 0, 1e-12);
    EXPECT_NEAR(f.directionVue[2], 0, 1e-12);
    f.projectionOblique = 1;
    calculeRepereEcran(f);
    verifie({{{10240, 0, 0}, 238, 139}}, "oblique");

    // An empty client leaves the size in force.
    fenetre.setClientSize(0, 263);
    EXPECT_FALSE(ajusteTailleFenetre(f));
    EXPECT_EQ(f.largeurFenetre, 491);
}

TEST(Cadrage, uneFigureHebergeeDessineDansLeCadreDeSonHote) {
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    plat::FunctionWindow hote(nullptr), dessin(nullptr);
    hote.setClientSize(300, 200);
    dessin.setClientSize(640, 480);
    f.fenetreFigure = dessin.handle();
    f.fenetreHote = hote.handle();
    ASSERT_TRUE(ajusteTailleFenetre(f));
    EXPECT_EQ(f.largeurFenetre, 299);
    EXPECT_EQ(f.hauteurFenetre, 199);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 19.9);
    // A host that is gone: the old size stays.
    const plat::Hwnd perdu = f.fenetreHote;
    hote.destroy();
    f.fenetreHote = perdu;
    EXPECT_FALSE(ajusteTailleFenetre(f));
    EXPECT_EQ(f.largeurFenetre, 299);
    // Without a window there is nothing to read.
    f.fenetreHote = 0;
    f.fenetreFigure = 0;
    EXPECT_FALSE(ajusteTailleFenetre(f));
    EXPECT_EQ(f.largeurFenetre, 299);
}

}  // namespace
}  // namespace kr
