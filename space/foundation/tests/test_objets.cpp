/*
 * Checks, on small figures built by hand, how objects of a figure are looked up, named and
 * measured, and how descriptor marks, screen vertices and dialogue fields behave. A figure numbers
 * its objects: 1 to 13 are built in and those a test adds start at 14, so the expected numbers
 * follow from the order of the calls to ajoute. The last tests register a figure in the global
 * table of open figures and set handles in the shared variables table. Both outlive a test, so the
 * first is emptied again and the second gets its former handles back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "base/erreurs.h"
#include "base/tablepartagee.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "figureessai.h"

// Declared here with C linkage so that the window tests can read and replace the handles held in
// the shared table.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

using essai::FigureEssai;

// A (14), B (15), the line (AB) (16) and the half-line [AB) (17).
struct FigureAB : FigureEssai {
    FigureAB() {
        ajoute(codePointLibreEspace, "A", {1, 0, 0});
        ajoute(codePointLibreEspace, "B", {0, 2, 0});
        // The six reals are a point and a direction: A = (1, 0, 0), then B - A = (-1, 2, 0). The
        // list {14, 15} names A and B as antecedents, so these two calls must stay after the
        // points.
        ajoute(codeDroiteDeuxPoints, "", {1, 0, 0, -1, 2, 0}, {14, 15});
        ajoute(codeDemiDroiteDeuxPoints, "", {1, 0, 0, -1, 2, 0}, {14, 15});
    }
};

// Delimiters decide which object a text names. A line or half-line may be read from either end, so
// "(BA]" is the half-line [AB) written backwards, while "[BA)" would start at B and finds nothing.
// Built-in vectors answer to "vec(j)" but not to "j", and an unknown or empty text gives 0.
TEST(ObjetsEspace, objetDesigneParSonTexte) {
    FigureAB ab;
    const std::pair<const char*, int> cas[] = {
        {"(BA)", 16}, {"(AB)", 16}, {"(BA]", 17}, {"[AB)", 17}, {"[BA)", 0}, {"[AB]", 0}, {"AB", 17},
        {"()", 0},    {"[]", 0},    {"(AB", 0},   {"A", 14},    {"oxy", 11}, {"vec(j)", 5}, {"j", 0},
        {"o", 7},     {"ox", 8},    {"Rxyz", 1},  {"", 0},
    };
    for (const auto& [texte, n] : cas) EXPECT_EQ(numeroObjetDesigne(*ab.f, texte), n) << texte;
    EXPECT_EQ(nomObjetAvecDelimiteurs(*ab.f, 17), "[AB)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(*ab.f, 16), "(AB)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(*ab.f, 6), "vec(k)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(*ab.f, 14), "A");

    // A point of that name wins over the objects named by two points.
    ab.ajoute(codePointLibreEspace, "AB", {0, 0, 0});
    // The new point takes number 18. The same bare text gave 17, the half-line, in the table
    // above.
    EXPECT_EQ(numeroObjetDesigne(*ab.f, "AB"), 18);
}

// The point AB (16) comes before the segment (17) here, whereas in the previous test it was added
// after the line and half-line; it wins in both orders. Delimiters still reach the segment, in
// either direction.
TEST(ObjetsEspace, unPointNommeCommeUnSegmentLEmporteQuelQueSoitLOrdre) {
    FigureEssai avant;
    avant.ajoute(codePointLibreEspace, "A", {0, 0, 0});
    avant.ajoute(codePointLibreEspace, "B", {1, 0, 0});
    avant.ajoute(codePointLibreEspace, "AB", {2, 0, 0});
    avant.ajoute(codeSegmentDeuxPoints, "", {0, 0, 0, 1, 0, 0}, {14, 15});
    EXPECT_EQ(numeroObjetDesigne(*avant.f, "AB"), 16);
    EXPECT_EQ(numeroObjetDesigne(*avant.f, "[BA]"), 17);

    // Without a point of that name, the bare text falls back to the segment named by its two ends.
    FigureEssai seul;
    seul.ajoute(codePointLibreEspace, "A", {0, 0, 0});
    seul.ajoute(codePointLibreEspace, "B", {1, 0, 0});
    seul.ajoute(codeSegmentDeuxPoints, "", {0, 0, 0, 1, 0, 0}, {14, 15});
    EXPECT_EQ(numeroObjetDesigne(*seul.f, "AB"), 16);
}

// The stored name has exactly ten characters, so the three extra ones in "AbcdefghijKLM" are
// ignored and the point is still found. The search by category compares names the same way but
// returns 0 when the object that matches is of another category.
TEST(ObjetsEspace, dixCaracteresSeulementSontCompares) {
    FigureEssai e;
    e.ajoute(codePointLibreEspace, "Abcdefghij", {0, 0, 0});
    EXPECT_EQ(numeroObjetDesigne(*e.f, "AbcdefghijKLM"), 14);
    EXPECT_EQ(chercheObjetDeCategorie(*e.f, "AbcdefghijKLM", categoriePoint), 14);
    EXPECT_EQ(chercheObjetDeCategorie(*e.f, "Abcdefghij", categorieReel), 0);
}

TEST(ObjetsEspace, nomsEtTextesAffiches) {
    FigureEssai e;
    // The stored string is a name, a space, then a text to display: "M le milieu" splits into "M"
    // and "le milieu".
    e.ajoute(codePointLibreEspace, "M le milieu", {0, 0, 0});
    e.ajoute(codeAffichageTexte, "T Bonjour", {0, 0});
    // A calculation may carry a text after its name too, but texteAffichageObjet gives an empty
    // string for it.
    e.ajoute(codeCalculAlgebrique, "r texte", {0});
    const struct {
        int n;
        const char* nom;
        const char* texte;
    } cas[] = {
        {14, "M", "le milieu"}, {15, "T", "Bonjour"}, {16, "r", ""}, {1, "Rxyz", ""}, {2, "Uxyz", ""},
        {3, "time", ""},        {7, "o", ""},         {10, "oz", ""}, {13, "ozx", ""}, {0, "", ""}, {17, "", ""},
    };
    // Number 0 and number 17, one past the last object, give empty strings instead of an error.
    for (const auto& c : cas) {
        EXPECT_EQ(nomObjet(*e.f, c.n), c.nom) << c.n;
        EXPECT_EQ(texteAffichageObjet(*e.f, c.n), c.texte) << c.n;
    }
    EXPECT_EQ(designationObjet(*e.f, 4), "vec(i)");
    // 11, 9 and 7 are the lengths of the three strings as stored, with name, space and text, so "r
    // texte" counts for 7 even though its text is not displayed.
    EXPECT_EQ(longueurTexteNoms(*e.f), 30u + 11u + 9u + 7u);
}

TEST(ObjetsEspace, antecedentsAuDelaDuCompte) {
    FigureAB ab;
    // The half-line's bytes follow the line's: antecedent 3 of the line is no antecedent.
    EXPECT_EQ(antecedent1(*ab.f, 16), 14);
    EXPECT_EQ(antecedent2(*ab.f, 16), 15);
    // Asking for an antecedent beyond the object's own count gives 0, and so does a free point,
    // which has none.
    EXPECT_EQ(antecedent3(*ab.f, 16), 0);
    EXPECT_EQ(antecedent5(*ab.f, 16), 0);
    EXPECT_EQ(antecedent1(*ab.f, 14), 0);
}

TEST(ObjetsEspace, indexHorsDuPoolEstUneErreurDIntervalle) {
    FigureEssai e;
    const int n = e.ajoute(codeCalculAlgebrique, "r", {0});
    // Numbers into the pool of reals start at 1, so capaciteReels is the last valid one. The first
    // real of the object is then the pool's last element, and its second falls just past the end
    // and must throw.
    e.f->descripteurs[static_cast<std::size_t>(n)].premierReel = capaciteReels;
    EXPECT_EQ(reelObjet1(*e.f, n), e.f->reels.back());
    EXPECT_THROW(reelObjet2(*e.f, n), base::ErreurIntervalle);
    // Objects have an upper limit too: 256 is refused with the same error.
    EXPECT_THROW(objetNumero(*e.f, 256), base::ErreurIntervalle);

    // An expression whose operand count reads past the operand pool.
    const int m = e.ajoute(codeCalculAlgebrique, "s", {0});
    TdescripteurObjet& d = e.f->descripteurs[static_cast<std::size_t>(m)];
    d.nbExpressions = 1;
    // Expression numbers also start at 1: expression 1 is element 0 of descripteursExpressions.
    d.premiereExpression = 1;
    TdescripteurExpression& x = e.f->descripteursExpressions[0];
    x.nbOperandes = 5;
    x.premierOperande = capaciteOperandes - 4;  // bytes 1..5 fill the pool's end
    // Byte j of the operands, counted from 1. With premierOperande = capaciteOperandes - 4, byte 5
    // is number capaciteOperandes, the last of the pool.
    auto octet = [&](int j) -> std::uint8_t& { return operandeNumero(*e.f, x.premierOperande + j - 1L); };
    octet(2) = 2;  // two objects, bytes 4 and 5
    octet(4) = 14;
    octet(5) = 3;
    const TensembleObjets s = ensembleAntecedents(*e.f, m);
    EXPECT_TRUE(s.contient(14));
    EXPECT_TRUE(s.contient(3));
    // Three objects would take bytes 4 to 6, and byte 6 lies past the pool. The count in byte 2
    // drives the reading; nbOperandes, still 5, does not shorten it.
    octet(2) = 3;
    EXPECT_THROW(ensembleAntecedents(*e.f, m), base::ErreurIntervalle);
}

// Antecedents are gathered from three places: the object's own list, its unit and the operands of
// its expressions. They come out in increasing order, here 2, 3, 15, 16, and the 0 in the list
// {15, 0} is left out.
TEST(ObjetsEspace, antecedentsDesExpressionsEtUnite) {
    FigureAB ab;
    const int n = ab.ajoute(codeCalculAlgebrique, "r", {0}, {15, 0});
    TdescripteurObjet& d = ab.f->descripteurs[static_cast<std::size_t>(n)];
    d.objetUnite = objetUxyz;
    d.nbExpressions = 2;
    d.premiereExpression = 1;
    ab.f->descripteursExpressions[0] = {.nbOperandes = 5, .premierOperande = 1};
    ab.f->descripteursExpressions[1] = {};  // a constant: no operands
    // The array counts from 0 and premierOperande is 1, so element 1 is byte 2, the number of
    // objects, and elements 3 and 4 are bytes 4 and 5, the objects themselves.
    ab.f->operandes[1] = 2;
    ab.f->operandes[3] = 16;
    ab.f->operandes[4] = 3;
    int nombre = 0;
    std::array<std::uint8_t, 256> liste{};
    listeAntecedents(*ab.f, n, nombre, liste);
    ASSERT_EQ(nombre, 4);
    EXPECT_EQ(liste[0], objetUxyz);
    EXPECT_EQ(liste[1], objetTemps);
    EXPECT_EQ(liste[2], 15);
    EXPECT_EQ(liste[3], 16);
    EXPECT_TRUE(objetMobile(*ab.f, n));
}

TEST(ObjetsEspace, directionsEtPlans) {
    FigureAB ab;
    // Values that no call below would produce by chance, to show that an object without direction
    // leaves the outputs as they were.
    double x = 7, y = 8, z = 9;
    for (int sansDirection : {int(objetPlanOxy), int(objetTemps), 14}) {
        vecteurDirecteur(*ab.f, sansDirection, 0, x, y, z);
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
        EXPECT_EQ(z, 9);
    }
    // Two points give the vector from the first to the second: B - A = (-1, 2, 0), of length
    // sqrt(1 + 4).
    vecteurDirecteur(*ab.f, 14, 15, x, y, z);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 2);
    vecteurDirecteur(*ab.f, 16, 0, x, y, z);
    EXPECT_EQ(x, -1);
    EXPECT_DOUBLE_EQ(longueurVecteur(*ab.f, 14, 15), std::sqrt(5.0));
    // A user line with a frame goes by its frame vector (reals 7-9).
    const int g = ab.ajoute(codeDroiteMunieRepere, "d", {0, 0, 0, 1, 0, 0, 0, 0, 3, 1, -7, 7});
    vecteurDirecteur(*ab.f, g, 0, x, y, z);
    EXPECT_EQ(z, 3);
    vecteurDirecteur(*ab.f, objetAxeY, 0, x, y, z);
    EXPECT_EQ(y, 1);
    // nul reports a vector or plane that does not exist, such as the direction from A to A. It is
    // set back to false by a call that succeeds.
    bool nul = false;
    vecteurDirecteurUnitaire(*ab.f, 14, 14, nul, x, y, z);
    EXPECT_TRUE(nul);
    vecteurDirecteurUnitaire(*ab.f, g, 0, nul, x, y, z);
    EXPECT_FALSE(nul);
    EXPECT_EQ(z, 1);

    const int c = ab.ajoute(codePointLibreEspace, "C", {0, 0, 3});
    std::array<double, 4> e{};
    equationPlan(*ab.f, 14, 15, c, nul, e);
    EXPECT_FALSE(nul);
    // The equation is checked by putting A = (1, 0, 0) and then C = (0, 0, 3) into it, which does
    // not depend on the sign or scale chosen for its coefficients.
    EXPECT_NEAR(e[0] * 1 + e[1] * 0 + e[2] * 0 + e[3], 0, 1e-12);
    EXPECT_NEAR(e[0] * 0 + e[1] * 0 + e[2] * 3 + e[3], 0, 1e-12);
    equationPlan(*ab.f, objetPlanOyz, 0, 0, nul, e);
    EXPECT_EQ(e, (std::array<double, 4>{1, 0, 0, 0}));
    // Two of the three points are the same, so no normal can be derived.
    normalePlan(*ab.f, 14, 14, 15, nul, x, y, z);
    EXPECT_TRUE(nul);
}

TEST(ObjetsEspace, uniteDeLongueur) {
    FigureAB ab;
    // An object with no unit of its own measures in units of 1.
    EXPECT_EQ(valeurUniteLongueur(*ab.f, 14), 1);
    const int u = ab.ajoute(codeUniteLongueur, "u", {2.5});
    ab.f->descripteurs[14].objetUnite = static_cast<std::uint8_t>(u);
    EXPECT_EQ(valeurUniteLongueur(*ab.f, 14), 2.5);
    EXPECT_FALSE(aucuneUniteUtilisateur(*ab.f));
    // A unit the user may not access no longer counts as a user unit, although it is still in the
    // figure and still attached to object 14.
    fixeMarqueObjet(ab.f->descripteurs[static_cast<std::size_t>(u)], marqueAccesInterdit, true);
    EXPECT_TRUE(aucuneUniteUtilisateur(*ab.f));
    EXPECT_TRUE(aucunRepereUtilisateur(*ab.f));
}

// Setting marqueProtege by itself removes marqueProtegeSaufRedefinition. Passed together with
// another mark it leaves that one in place, so combining marks in one call is not the same as
// setting them one by one.
TEST(ObjetsEspace, marquesEtEnsemblesDeCodes) {
    TdescripteurObjet d{};
    d.marques = marqueProtegeSaufRedefinition;
    fixeMarqueObjet(d, marqueProtege, true);
    EXPECT_TRUE(objetProtege(d));
    EXPECT_FALSE(protegeSaufRedefinition(d));
    d.marques = marqueProtegeSaufRedefinition;
    fixeMarqueObjet(d, marqueProtege | marqueAngleDegres, true);
    EXPECT_TRUE(protegeSaufRedefinition(d));
    fixeMarqueObjet(d, marqueAngleDegres, false);
    EXPECT_FALSE(angleEnDegres(d));

    d = {};
    d.codeConstruction = codeReelDansIntervalle;
    EXPECT_TRUE(objetLibre(d));
    EXPECT_TRUE(nombreLibreDansIntervalle(d));
    // Forbidding the piloting of a number does not take away its being free; a nonzero
    // prototypeObjet does.
    fixeMarqueObjet(d, marqueSansPilotage, true);
    EXPECT_TRUE(interditDePilotage(d));
    d.prototypeObjet = 3;
    EXPECT_FALSE(objetLibre(d));
    EXPECT_FALSE(nombreLibreDansIntervalle(d));
    d.codeConstruction = codeCercleDonne;
    EXPECT_TRUE(objetDessinable(d));
    d.codeConstruction = codeSegmentDonne;
    EXPECT_FALSE(objetDessinable(d));
}

TEST(ObjetsEspace, sommetsEcran) {
    TsommetEcran s{};
    // Coordinates are stored rounded to a binary fraction of a pixel: 10.3 comes back as 10.3125,
    // that is 10 + 5/16.
    fixeSommetEcran(s, 10.3, -2, true);
    EXPECT_EQ(xSommetEcran(s), 10.3125);
    EXPECT_EQ(ySommetEcran(s), -2);
    EXPECT_TRUE(sommetDebutDeTrait(s));
    EXPECT_EQ(xSommetEcranEntier(s), 10);
    // Values too large for a vertex are held at 32760 or -32760 instead of wrapping round.
    fixeSommetEcran(s, 40000.3, -40000.3, false);
    EXPECT_EQ(xSommetEcran(s), 32760);
    EXPECT_EQ(ySommetEcran(s), -32760);
    EXPECT_FALSE(sommetDebutDeTrait(s));
    marqueSommetCache(s, true);
    EXPECT_TRUE(sommetCache(s));
    marqueSommetCache(s, false);
    EXPECT_FALSE(sommetCache(s));
    // The flag says that the vertex is undefined. That clears its marks and ignores the new
    // coordinates; with false, the point (5, 6) is stored and the vertex is defined again.
    fixeSommetMaillage(s, true, 5, 5);
    EXPECT_EQ(s.marques, 0);
    EXPECT_EQ(xSommetEcran(s), 32760);  // an undefined vertex keeps its place
    fixeSommetMaillage(s, false, 5, 6);
    EXPECT_TRUE(sommetDefini(s));
    EXPECT_EQ(ySommetEcran(s), 6);
}

TEST(ObjetsEspace, coordonneesEntieresControlees) {
    FigureEssai e;
    e.f->echelleEntiere = 10240;
    e.f->borneMax = 50;
    e.f->borneMin = -50;
    // 1.5 x 10240 = 15360. For 1e6 the product is about 1e10, more than 32 bits can hold, and NaN
    // has no integer value, so both throw.
    EXPECT_EQ(coordonneeEntiere(*e.f, 1.5), 15360);
    EXPECT_THROW(coordonneeEntiere(*e.f, 1e6), base::ErreurIntervalle);
    EXPECT_THROW(coordonneeEntiere(*e.f, std::nan("")), base::ErreurIntervalle);
    EXPECT_TRUE(horsDesBornes(*e.f, 50.1));
    // NaN counts as outside, while a value equal to a bound is inside. The window edges below are
    // inclusive as well.
    EXPECT_TRUE(horsDesBornes(*e.f, std::nan("")));
    EXPECT_FALSE(horsDesBornes(*e.f, -50));
    e.f->largeurFenetre = 100;
    e.f->hauteurFenetre = 50;
    EXPECT_TRUE(horsFenetre(*e.f, 100.5, 10));
    EXPECT_FALSE(horsFenetre(*e.f, 100, 50));
    e.f->equationPlanIsole = {0, 0, 1, 0};
    // The plane is z = 100 in integer coordinates. A point at 105 is 5 away and counts as near,
    // one at 110 does not, and an undefined plane has no near points, even at 100.
    e.f->constantePlanIsoleEntiere = -100;
    EXPECT_TRUE(procheDuPlanFrontal(*e.f, 7, 7, 105));
    EXPECT_FALSE(procheDuPlanFrontal(*e.f, 7, 7, 110));
    e.f->planIsoleIndefini = 1;
    EXPECT_FALSE(procheDuPlanFrontal(*e.f, 7, 7, 100));
}

TEST(ObjetsEspace, douzeChampsDeDialogueRefuses) {
    TmodeleDialogue m{};
    // Element 0 of champs is not used by the added fields: the field added k-th goes to element k.
    // The third is given 98 as its last argument, which is what makes champs[3] an expression.
    for (int k = 1; k <= nombreMaxChampsAjoutes; ++k)
        ASSERT_TRUE(ajouteChampDialogue(m, static_cast<std::uint16_t>(4000 + k), 80, k == 3 ? 98 : 1));
    // Copied before the refused call, to show that the last field is not overwritten when the
    // table is full.
    const TmodeleDialogue avant = m;
    EXPECT_FALSE(ajouteChampDialogue(m, 4999, 10, 98));
    EXPECT_EQ(m.nombreChamps, 11);
    EXPECT_EQ(m.champs.back().phraseInvite, avant.champs.back().phraseInvite);
    EXPECT_EQ(m.champs[3].estExpression, 1);
    EXPECT_EQ(m.champs[2].estExpression, 0);
    EXPECT_EQ(m.champs[11].option, 1);
    effaceOptionDernierChamp(m);
    EXPECT_EQ(m.champs[11].option, 0);
    EXPECT_EQ(m.champs[10].option, 1);
}

TEST(ObjetsEspace, tableDesFiguresOuvertes) {
    videTableFigures();
    FigureEssai e;
    EXPECT_FALSE(figureValide(5));
    // Figure n sits in element n - 1, so figure 5 is element 4. The table holds a plain pointer
    // and the figure still belongs to e, which is why the table is emptied before the test ends.
    tableFiguresOuvertes[4] = e.f.get();
    EXPECT_TRUE(figureValide(5));
    EXPECT_EQ(figureDeNumero(5), e.f.get());
    for (int n : {0, -1, 4, 65, 1000}) EXPECT_FALSE(figureValide(n)) << n;
    EXPECT_TRUE(figureAutonome(*e.f));
    e.f->fenetreFigure = 11;
    e.f->fenetreDessinHote = 22;
    // Without a host the figure draws in its own window. As soon as fenetreHote is set, the host's
    // drawing window is returned instead.
    EXPECT_EQ(fenetreDessinFigure(*e.f), 11u);
    e.f->fenetreHote = 33;
    EXPECT_EQ(fenetreDessinFigure(*e.f), 22u);
    e.f->blocOptionnel = std::malloc(16);
    libereBlocOptionnel(*e.f);
    EXPECT_EQ(e.f->blocOptionnel, nullptr);
    videTableFigures();
    EXPECT_FALSE(figureValide(5));
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// Only assignment is ruled out. Copy construction stays possible, and the test of windows without
// area uses it to keep a snapshot.
static_assert(!std::is_copy_assignable_v<TfigureKorimble> && !std::is_move_assignable_v<TfigureKorimble>,
              "a figure shares its stores with any copy: never assigned");

TEST(ObjetsEspace, figureEtSonHote) {
    videTableFigures();
    FigureEssai e;
    tableFiguresOuvertes[2] = e.f.get();
    std::vector<plat::WParam> recues;
    // Stands in for the host and keeps the key of each key-up message it receives, in order.
    plat::FunctionWindow hote([&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) recues.push_back(w);
        return 0;
    });
    plat::FunctionWindow mere(nullptr), parentHote(nullptr), outil(nullptr);
    mere.setClientSize(640, 480);
    parentHote.setClientSize(300, 200);
    TtableDesVariablesPartagees* table = VRTableDesVariablesPartagees();
    ASSERT_NE(table, nullptr);
    const plat::Hwnd mereAvant = table->fenetreMereKR;
    table->fenetreMereKR = mere.handle();

    // Autonomous: nothing to tell, the tool window goes under the library's mother window.
    previentHoteModification(3, true);
    EXPECT_TRUE(recues.empty());
    rattacheFenetreAFigure(3, outil.handle());
    EXPECT_EQ(plat::getParent(outil.handle()), mere.handle());
    plat::Rect r{};
    ASSERT_TRUE(rectangleClientFigure(3, r));
    EXPECT_EQ(r.right, 640);
    EXPECT_FALSE(rectangleClientFigure(4, r));

    e.f->fenetreHote = hote.handle();
    e.f->fenetreParentHote = parentHote.handle();
    previentHoteModification(3, false);
    previentHoteModification(3, true);
    // The call with false sends 1025 alone; the call with true sends 1025 and then 1088. The
    // vector is read right after the calls, with no message loop in between.
    EXPECT_EQ(recues, (std::vector<plat::WParam>{1025, 1025, 1088}));
    // The same tool window moves from the mother window to the host's parent, and the client
    // rectangle now comes from that parent too: height 200.
    rattacheFenetreAFigure(3, outil.handle());
    EXPECT_EQ(plat::getParent(outil.handle()), parentHote.handle());
    ASSERT_TRUE(rectangleClientFigure(3, r));
    EXPECT_EQ(r.bottom, 200);

    table->fenetreMereKR = mereAvant;
    videTableFigures();
}

// In the main program, whose main window the shared table holds, an unhosted figure's tool
// windows go into that window, where the user sees them, and fit its client area.
TEST(ObjetsEspace, figureDuProgrammeOutilsDansLaFenetrePrincipale) {
    videTableFigures();
    FigureEssai e;
    tableFiguresOuvertes[2] = e.f.get();
    plat::FunctionWindow mere(nullptr), principale(nullptr), outil(nullptr);
    // A 1 x 1 mother window cannot be mistaken for the main one: the 800 x 600 read below can only
    // come from fenetrePrincipale, which goes first when both are set.
    mere.setClientSize(1, 1);
    principale.setClientSize(800, 600);
    TtableDesVariablesPartagees* table = VRTableDesVariablesPartagees();
    ASSERT_NE(table, nullptr);
    const plat::Hwnd mereAvant = table->fenetreMereKR, principaleAvant = table->fenetrePrincipale;
    table->fenetreMereKR = mere.handle();
    table->fenetrePrincipale = principale.handle();

    rattacheFenetreAFigure(3, outil.handle());
    EXPECT_EQ(plat::getParent(outil.handle()), principale.handle());
    plat::Rect r{};
    ASSERT_TRUE(rectangleClientFigure(3, r));
    EXPECT_EQ(r.right, 800);
    EXPECT_EQ(r.bottom, 600);

    table->fenetreMereKR = mereAvant;
    table->fenetrePrincipale = principaleAvant;
    videTableFigures();
}

}  // namespace
}  // namespace kr
