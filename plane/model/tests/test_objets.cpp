// What the library reads of one object: values, directions, names, designations, antecedents
// and the points of curve buffers.
#include <gtest/gtest.h>

#include "base/erreurs.h"
#include "outils.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::ajouteExpression;
using vr::test::ajouteObjet;

TEST(Sommets, StoredWithEighthsOfAPixel) {
    struct Cas {
        double v;
        std::int32_t entier;
        double relu;
    };
    // The pixel is the nearest integer, and the eighth is counted from half a pixel below it;
    // reading gives back the middle of that eighth. For 10.3 the pixel is 10, and (10.3 - 9.5) * 8
    // = 6.4 falls in eighth 6, so 9.5 + 6.5 / 8 = 10.3125. Where no eighths are kept the reading
    // is that of eighth 0, hence 40000 - 0.4375 = 39999.5625.
    const Cas cas[] = {
        {10.3, 10, 10.3125},       {40000.3, 40000, 39999.5625},  // no eighths that far out
        {10.0, 10, 10.0625},       {-2.3, -2, -2.3125},
        {10.49, 10, 10.4375},      {10.51, 11, 10.5625},          // across the rounding of the pixel
        {-29999.9, -30000, -29999.9375}, {2e7, 1048320, 1048320 - 0.4375},  // clamped
    };
    for (const Cas& k : cas) {
        TsommetEcran s{};
        fixeSommetEcran(s, false, k.v, -k.v);
        EXPECT_EQ(s.x, k.entier) << k.v;
        EXPECT_DOUBLE_EQ(xSommetEcran(s), k.relu) << k.v;
        EXPECT_FALSE(sommetDebutDeTrait(s));
    }
    TsommetEcran s{};
    // The start-of-stroke flag is kept with the coordinates, so the same reading is made with the
    // flag set: it must not shift the eighths of x or y.
    fixeSommetEcran(s, true, 1.3, 10.3);
    EXPECT_TRUE(sommetDebutDeTrait(s));
    EXPECT_DOUBLE_EQ(xSommetEcran(s), 1.3125);
    EXPECT_DOUBLE_EQ(ySommetEcran(s), 10.3125);
}

// Fixture with a new figure for each test. Nothing in these tests recomputes an object, so the
// readers are checked against the reals, antecedents and marks that the tests store themselves,
// even where these would not result from a computation.
class Objets : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
};

TEST_F(Objets, NamesOfTwoPointObjectsAndWhatDesignatesThem) {
    const auto a = ajouteObjet(f, 132, "A", {0, 0, 0});
    const auto b = ajouteObjet(f, 132, "B", {1, 0, 0});
    // With an empty name of its own, the segment takes its name from its two antecedents, in their
    // order.
    const auto s = ajouteObjet(f, codeSegmentDeuxPoints, "", {0, 0, 1, 0}, {a, b});
    EXPECT_EQ(nomObjet(f, s), "AB");
    EXPECT_EQ(designationObjet(f, s), "AB");
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, s), "[AB]");
    EXPECT_EQ(numeroObjetDesigne(f, "[AB]"), s);
    EXPECT_EQ(numeroObjetDesigne(f, "AB"), s);
    // Delimiters state the kind of object: parentheses ask for a line, and only the segment exists
    // at this point.
    EXPECT_EQ(numeroObjetDesigne(f, "(AB)"), 0);

    // The antecedents are reversed on purpose, so this line is called BA while the half-line and
    // the segment are both AB.
    const auto d = ajouteObjet(f, codeDroiteDeuxPoints, "", {0, 0, 1, 0}, {b, a});
    const auto h = ajouteObjet(f, codeDemiDroiteDeuxPoints, "", {0, 0, 1, 0}, {a, b});
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, d), "(BA)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, h), "[AB)");
    EXPECT_EQ(numeroObjetDesigne(f, "(BA)"), d);
    EXPECT_EQ(numeroObjetDesigne(f, "[AB)"), h);
    // A half-line is also found with its closed end written last, as long as one delimiter is open
    // and the other closed. A missing closing delimiter, or nothing between the two, finds no
    // object.
    EXPECT_EQ(numeroObjetDesigne(f, "(AB]"), h);
    EXPECT_EQ(numeroObjetDesigne(f, "[AB"), 0);
    EXPECT_EQ(numeroObjetDesigne(f, "[]"), 0);
    // Two-point names only come after the objects with a name of their own: the last "AB"
    // among those is the answer, and among two-point objects the highest.
    EXPECT_EQ(numeroObjetDesigne(f, "AB"), h);
    // An object that bears the name itself wins over those named after two points, but only when
    // the designation has no delimiters: [AB] still finds the segment.
    const auto reel = ajouteObjet(f, codeVariableReelleLibre, "AB", {3, 0});
    EXPECT_EQ(numeroObjetDesigne(f, "AB"), reel);
    EXPECT_EQ(numeroObjetDesigne(f, "[AB]"), s);
}

TEST_F(Objets, NamesOfThePredefinedObjects) {
    // The position in this array is the object number. Number 0 means no object and so has an
    // empty name, which is also why the searches return 0 when they find nothing.
    const char* noms[] = {"", "o", "ox", "oy", "Roxy", "i", "j", "Uoxy", "time", ""};
    for (int k = 0; k <= 9; ++k) EXPECT_EQ(nomObjet(f, k), noms[k]) << k;
    EXPECT_EQ(designationObjet(f, objetVecteurI), "vec(i)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, objetVecteurJ), "vec(j)");
    EXPECT_EQ(numeroObjetDesigne(f, "vec(i)"), objetVecteurI);
    EXPECT_EQ(numeroObjetDesigne(f, "i"), 0);  // a vector is designated with vec()
    EXPECT_EQ(numeroObjetDesigne(f, "Roxy"), objetRoxy);
    EXPECT_EQ(numeroObjetDesigne(f, "time"), objetTemps);
}

TEST_F(Objets, DisplayTextsAfterTheFirstBlank) {
    // One stored string holds both the name, up to the first blank, and the text to display after
    // it. A search for "M" must therefore compare with the first part only.
    const auto p = ajouteObjet(f, 132, "M le milieu", {0, 0, 0});
    const auto q = ajouteObjet(f, 132, "N", {0, 0, 0});
    const auto t = ajouteObjet(f, 126, "T1 deux mots", {0, 0});
    const auto r = ajouteObjet(f, codeVariableReelleLibre, "r x", {0, 0});
    EXPECT_EQ(nomObjet(f, p), "M");
    EXPECT_EQ(texteAffichageObjet(f, p), "le milieu");
    EXPECT_EQ(texteAffichageObjet(f, q), "");
    EXPECT_EQ(nomObjet(f, t), "T1");
    EXPECT_EQ(texteAffichageObjet(f, t), "deux mots");
    EXPECT_EQ(texteAffichageObjet(f, r), "");  // only points and displays show a text
    EXPECT_EQ(numeroObjetDesigne(f, "M"), p);
}

TEST_F(Objets, SearchesCompareTenCharacters) {
    // The two variables share a ten-character name, so the search has to choose, and it takes the
    // higher number. A longer request is cut to ten characters and matches, while the nine
    // characters "abcdefghi" do not: this is not a search by prefix.
    const auto a = ajouteObjet(f, codeVariableReelleLibre, "abcdefghij", {1, 0});
    const auto b = ajouteObjet(f, codeVariableReelleLibre, "abcdefghij", {2, 0});
    const auto p = ajouteObjet(f, 132, "abcdefghij", {0, 0, 0});
    EXPECT_EQ(chercheObjetDeCategorie(f, "abcdefghijkl", categorieReel), b);  // the highest
    EXPECT_EQ(chercheObjetDeCategorie(f, "abcdefghijkl", categoriePoint), p);
    EXPECT_EQ(chercheObjetDeCategorie(f, "abcdefghi", categorieReel), 0);
    EXPECT_EQ(chercheObjetDeCategorie(f, "abcdefghij", categorieCercle), 0);
    // With no category given, the variables and the point compete, and the point wins as the last
    // one created.
    EXPECT_EQ(numeroObjetDesigne(f, "abcdefghijXY"), p);
    // Two distinct numbers are needed for the earlier check on b to show that the highest is
    // chosen.
    EXPECT_NE(a, b);
}

TEST_F(Objets, ValueReadersCheckThePool) {
    const auto arc = ajouteObjet(f, 151, "c", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(reelObjet1(f, arc), 1);
    EXPECT_EQ(reelObjet9(f, arc), 9);
    EXPECT_EQ(expressionObjet1(f, objetRoxy), 0);
    // A descriptor pointing past the pool is refused, never read.
    f.objets[arc].premierReel = capaciteReels;
    EXPECT_EQ(reelObjet1(f, arc), f.reels[capaciteReels - 1]);
    EXPECT_THROW(reelObjet2(f, arc), base::ErreurIntervalle);
    // As positions count from 1, a start of 0 would put the first real before the array.
    f.objets[arc].premierReel = 0;
    EXPECT_THROW(reelObjet1(f, arc), base::ErreurIntervalle);
    EXPECT_THROW(reelObjet1(f, 256), base::ErreurIntervalle);

    const auto a = ajouteObjet(f, 132, "A", {0, 0, 0});
    const auto m = ajouteObjet(f, 15, "M", {0, 0}, {a, 0});
    EXPECT_EQ(antecedent1(f, m), a);
    EXPECT_EQ(antecedent2(f, m), 0);
    EXPECT_EQ(antecedent3(f, m), 0);  // past its two bytes
    // The same limit for the antecedents: the first would be the last byte of the pool, and the
    // second lies past it.
    f.objets[m].premierAntecedent = capaciteOctetsAntecedents;
    EXPECT_THROW(antecedent2(f, m), base::ErreurIntervalle);
}

TEST_F(Objets, UnitOfLengthValue) {
    const auto u = ajouteObjet(f, codeUniteLongueur, "u", {2.5, 0, 0});
    const auto r = ajouteObjet(f, 163, "r", {0});
    // With no unit attached the value is 1, so lengths can be divided by it without a special
    // case. Once a unit is attached, the value is that unit's first real.
    EXPECT_EQ(valeurUniteLongueur(f, r), 1);
    f.objets[r].uniteObjet = u;
    EXPECT_EQ(valeurUniteLongueur(f, r), 2.5);
    EXPECT_EQ(valeurUniteLongueur(f, objetUoxy), 1);
}

TEST_F(Objets, DirectionsByCategory) {
    // The objects keep their direction in different reals: two points and the segment give a
    // difference, (4 - 1, 6 - 2) or (4 - 1, 5 - 1), line d gives its third and fourth reals, and
    // the line with a frame its fifth and sixth. The 9, 9 in that last one would show up if the
    // wrong pair were read.
    const auto a = ajouteObjet(f, 132, "A", {1, 2, 0});
    const auto b = ajouteObjet(f, 132, "B", {4, 6, 0});
    const auto s = ajouteObjet(f, 182, "s", {1, 1, 4, 5});
    const auto d = ajouteObjet(f, 141, "d", {0, 0, 0.6, 0.8});
    const auto munie = ajouteObjet(f, codeDroiteMunieRepere, "dm", {0, 0, 9, 9, 0, 1, 1});
    const auto donnee = ajouteObjet(f, codeDroiteDonnee, "dd", {0, 0, 7, 7, 1, 0});
    const auto v = ajouteObjet(f, codeExpressionVectorielle, "v", {-3, 4});
    const auto c = ajouteObjet(f, 146, "c", {0, 0, 1, 0});
    struct Cas {
        int a, b;
        double dx, dy;
    };
    const Cas cas[] = {
        {a, b, 3, 4}, {s, 0, 3, 4}, {d, 0, 0.6, 0.8}, {munie, 0, 0, 1}, {donnee, 0, 7, 7},
        {v, 0, -3, 4}, {objetAxeY, 0, 0, 1}, {objetAxeX, 0, 1, 0},
        {c, 0, 99, 99},  // a circle has no direction: the outputs stay
    };
    for (const Cas& k : cas) {
        // 99 is no component of a direction here, so it shows whether the outputs were written.
        double dx = 99, dy = 99;
        vecteurDirecteur(f, k.a, k.b, dx, dy);
        EXPECT_DOUBLE_EQ(dx, k.dx) << k.a;
        EXPECT_DOUBLE_EQ(dy, k.dy) << k.a;
    }
    // A given line counts as one with a frame when the figure says so.
    f.droitesDonneesMunies.ajoute(donnee);
    double dx = 0, dy = 0;
    // Once in this set, the given line is read through its fifth and sixth reals, (1, 0), instead
    // of the 7, 7 used before.
    vecteurDirecteur(f, donnee, 0, dx, dy);
    EXPECT_EQ(dx, 1);
    EXPECT_EQ(dy, 0);

    EXPECT_DOUBLE_EQ(longueurVecteur(f, a, b), 5);
    // An object without a direction has length 0, although vecteurDirecteur leaves its outputs
    // alone.
    EXPECT_DOUBLE_EQ(longueurVecteur(f, c, 0), 0);
    // Starts as true so that the call has to write false for the check to pass. The unit vector is
    // (-3, 4) / 5; a point taken with itself has no direction and must set the flag.
    bool nul = true;
    vecteurDirecteurUnitaire(f, v, 0, dx, dy, nul);
    EXPECT_FALSE(nul);
    EXPECT_DOUBLE_EQ(dx, -0.6);
    EXPECT_DOUBLE_EQ(dy, 0.8);
    vecteurDirecteurUnitaire(f, a, a, dx, dy, nul);
    EXPECT_TRUE(nul);

    double x1, y1, x2, y2;
    extremitesObjet(f, s, 0, x1, y1, x2, y2);
    EXPECT_EQ(x1 + y1 + x2 + y2, 1 + 1 + 4 + 5);
    extremitesObjet(f, a, b, x1, y1, x2, y2);
    EXPECT_EQ(x2, 4);
    EXPECT_EQ(y2, 6);
}

TEST_F(Objets, AntecedentsFromUnitBytesAndExpressions) {
    const auto u = ajouteObjet(f, codeUniteLongueur, "u", {1, 0, 0});
    const auto a = ajouteObjet(f, 132, "A", {0, 0, 0});
    const auto k = ajouteObjet(f, codeVariableReelleLibre, "k", {0, 0});
    // The antecedents of M come from three places: its antecedent bytes, its unit, and the objects
    // named in its expressions.
    const auto m = ajouteObjet(f, 134, "M", {0, 0, 0, 0}, {objetRoxy});
    f.objets[m].uniteObjet = u;
    ajouteExpression(f, m, {k, a});
    // The 0 must be ignored, and k, already in the first expression, must be listed once. The
    // expected list is in increasing number, so a comes before k although the first expression
    // names k first.
    ajouteExpression(f, m, {0, k});
    EXPECT_EQ(ensembleAntecedents(f, m), TensembleObjets::de({objetRoxy, u, a, k}));
    const std::vector<std::uint8_t> attendu = {objetRoxy, u, a, k};
    EXPECT_EQ(listeAntecedents(f, m), attendu);

    // A free number driven by an expression of itself does not depend on itself.
    const auto libre = ajouteObjet(f, 45, "n", {0, 0, 0, 0, 0});
    ajouteExpression(f, libre, {a});
    ajouteExpression(f, libre, {libre, k});
    EXPECT_EQ(ensembleAntecedents(f, libre), TensembleObjets::de({a, k}));
    // Not so for an object that is not free.
    const auto calcul = ajouteObjet(f, 53, "z", {0});
    ajouteExpression(f, calcul, {calcul, k});
    EXPECT_EQ(ensembleAntecedents(f, calcul), TensembleObjets::de({calcul, k}));
    // The set keeps the object itself, but the list leaves it out.
    EXPECT_EQ(listeAntecedents(f, calcul), std::vector<std::uint8_t>{k});
}

TEST_F(Objets, EveryAntecedentOfACommandObjectIsListed) {
    // A command object naming 60 points: the list holds all of them.
    std::vector<std::uint8_t> points;
    for (int n = 0; n < 60; ++n) points.push_back(ajouteObjet(f, 132, "P" + std::to_string(n), {0, 0, 0}));
    const auto commande = ajouteObjet(f, 67, "cmd");
    TdescripteurObjet& d = f.objets[commande];
    // The antecedents are written by hand at the end of the byte pool. The start is one past the
    // number of bytes in use because positions count from 1; the loop below then appends the bytes
    // and raises that number, so the start has to be taken first.
    d.premierAntecedent = static_cast<std::uint16_t>(f.nbOctetsAntecedents + 1);
    d.nbAntecedentsObj = static_cast<std::uint8_t>(points.size());
    for (auto p : points) f.octetsAntecedents[f.nbOctetsAntecedents++] = p;
    EXPECT_EQ(listeAntecedents(f, commande), points);
    EXPECT_TRUE(objetMobile(f, commande));
    EXPECT_TRUE(objetMobile(f, points[0]));
}

TEST_F(Objets, UserFramesAndUnits) {
    EXPECT_TRUE(aucunRepereUtilisateur(f));
    EXPECT_TRUE(aucuneUniteUtilisateur(f));
    const auto u = ajouteObjet(f, codeUniteLongueur, "u", {1, 0, 0});
    EXPECT_FALSE(aucuneUniteUtilisateur(f));
    // A unit marked as not accessible no longer counts as a user's unit. The predefined Roxy and
    // Uoxy do not count either, which is why both answers are true in a new figure.
    fixeMarqueObjet(f.objets[u], marqueAccesInterdit, true);
    EXPECT_TRUE(aucuneUniteUtilisateur(f));
    ajouteObjet(f, codeRepere, "R", {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1});
    EXPECT_FALSE(aucunRepereUtilisateur(f));
}
