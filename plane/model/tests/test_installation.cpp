// Installation of a creation request: new objects, redefinitions and what they keep, lines by
// two points made several at a time, and the limits of the object table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outils.h"
#include "plane/model/formules.h"
#include "plane/model/installation.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;
using vr::test::demandeObjet;
using vr::test::installeDemandeObjet;

namespace {

// The object table and the pools, to compare a figure before and after.
struct Pools {
    std::vector<TdescripteurObjet> objets;
    std::vector<double> reels;
    std::vector<std::uint8_t> antecedents;
    std::vector<TdescripteurExpression> expressions;
    std::string noms, textes;
    // These totals stand beside the copied tables because three of them, nbConstantes,
    // nbOctetsOperandes and nbPointsCourbe, have no table copied here: for those a snapshot
    // notices a change in the count only.
    std::vector<int> compteurs;

    // Copies each table from begin to end rather than up to its counter, so two snapshots differ
    // when an entry has changed even if every count is the same.
    explicit Pools(const TfigureVarenda& f)
        : objets(f.objets.begin(), f.objets.end()), reels(f.reels.begin(), f.reels.end()),
          antecedents(f.octetsAntecedents.begin(), f.octetsAntecedents.end()),
          expressions(f.descripteursExpressions.begin(), f.descripteursExpressions.end()), noms(f.texteNoms),
          textes(f.texteExpressions),
          compteurs{f.nbObjets, f.nbReels, f.nbOctetsAntecedents, f.nbExpressions, f.nbConstantes,
                    f.nbOctetsOperandes, f.nbPointsCourbe} {}
    // Compares member by member. The reals are compared as doubles, so a NaN in that table would
    // make a snapshot differ from itself.
    friend bool operator==(const Pools&, const Pools&) = default;
};

// Googletest builds a new fixture for each test, so every test starts from its own figure and may
// fill tables or set counters without disturbing the others.
class Installation : public ::testing::Test {
protected:
    vr::test::Figure figure;
    // Bound to the figure above, which must therefore stay declared first: members are constructed
    // in declaration order.
    TfigureVarenda& f = *figure;

    void SetUp() override { initialiseFormules(); }

    // Returns the number of the new object, which the tests then pass on as an antecedent.
    std::uint8_t point(const char* nom, double x, double y) {
        return creeObjet(f, codePointLibrePlan, nom, {}, {x, y, 0}, {"0"});
    }
    // A request for lines, half-lines or segments through the pairs of points.
    std::unique_ptr<TdemandeCreation> paires(std::uint16_t code, const std::vector<std::uint8_t>& points) {
        // All the points travel in one flat antecedent list, while the count set next says how
        // many belong to one object. Four points {a, b, c, e} give 2 antecedents per object and a
        // nombreListe of 2, thus the pairs (a, b) and (c, e).
        auto d = demandeObjet(f, code, "", points, {0, 0, 1, 0});
        d->descripteurDemande.nbAntecedentsObj = 2;
        d->nombreListe = static_cast<std::uint8_t>(points.size() / 2);
        return d;
    }
    // Installs a request that redefines object n.
    std::uint16_t redefinit(int n, std::uint16_t code, const std::string& nom, const std::vector<std::uint8_t>& antecedents,
                            const std::vector<double>& reels, const std::vector<vr::test::FormuleObjet>& formules) {
        auto d = demandeObjet(f, code, nom, antecedents, reels, formules);
        // The number has to be set before the installation, since it is what directs the request
        // to an existing object. The caller gets the request's error code, 0 on success.
        d->numeroObjet = static_cast<std::uint8_t>(n);
        installeDemande(f, *d);
        return d->erreur;
    }
};

TEST_F(Installation, ARedefinedFreeNumberKeepsItsPilotingFlagsWhileItsCodeStays) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"0"});
    // Its formula names a, so b depends on a through the formula alone; the antecedent list is
    // empty.
    const auto b = creeObjet(f, codeVariableReelleLibre, "b", {}, {4, 0}, {"a"});
    // Assigned after creation, replacing whatever marks the object had, so that the redefinition
    // finds all three set.
    f.objets[a].marques = marqueSecondeSolution | marqueBloque | marqueDegres;
    const auto nombre = f.nbObjets;

    EXPECT_EQ(redefinit(a, codeVariableReelleLibre, "a", {}, {5, 0}, {"0"}), 0);
    EXPECT_EQ(f.nbObjets, nombre);
    EXPECT_TRUE(pilotageEnBoucle(f.objets[a]));
    EXPECT_TRUE(interditDePilotage(f.objets[a]));
    EXPECT_FALSE(angleEnDegres(f.objets[a]));  // the other flags are the request's
    EXPECT_EQ(reelObjet1(f, a), 5);
    // The object after it still reads its own entries.
    EXPECT_EQ(nomObjet(f, b), "b");
    EXPECT_EQ(reelObjet1(f, b), 4);
    EXPECT_TRUE(ensembleAntecedents(f, b).contient(a));

    // Same object, but now with another construction code: the two flags that survived the first
    // redefinition must go.
    EXPECT_EQ(redefinit(a, codeVariableEntiereLibre, "a", {}, {6, 0}, {"0"}), 0);
    EXPECT_FALSE(pilotageEnBoucle(f.objets[a]));
    EXPECT_FALSE(interditDePilotage(f.objets[a]));
    EXPECT_EQ(f.objets[a].codeConstruction, codeVariableEntiereLibre);
}

TEST_F(Installation, ARedefinitionKeepsLabelProtectionAndStyleAndPutsItsEntriesInPlace) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"0"});
    // The request is built by hand here because its display text must be filled in before it is
    // installed.
    auto demande = demandeObjet(f, codePointLibrePlan, "P", {}, {1, 2, 0}, {"0"});
    demande->entreeNoms.affecte("point du milieu");
    const auto p = installeDemandeObjet(f, *demande);
    // Created after P, so its pool entries lie behind those of P and have to move when P is
    // redefined with more of them.
    const auto q = point("Q", 7, 8);
    TdescripteurObjet& ancien = f.objets[p];
    fixeCouleurParCode(ancien.styleObjet, couleurRouge);
    ancien.styleObjet.motStyle |= styleTirete;
    ancien.cadreLimitant = 3;
    ancien.marques = marqueProtegeSaufRedefinition;
    // A copy, not a reference: the redefined object occupies the same slot, and the later
    // comparison would otherwise set the style against itself.
    const TstyleObjet style = ancien.styleObjet;
    const int reels = f.nbReels, expressions = f.nbExpressions;

    // Now a point by its coordinates, written with a.
    EXPECT_EQ(redefinit(p, codePointCoordonnees, "P", {objetRoxy}, {0, 0, 1, 2}, {"a+1", "2a"}), 0);
    const TdescripteurObjet& nouveau = f.objets[p];
    EXPECT_EQ(nouveau.codeConstruction, codePointCoordonnees);
    EXPECT_EQ(nomObjet(f, p), "P");
    EXPECT_EQ(texteAffichageObjet(f, p), "point du milieu");
    EXPECT_EQ(nouveau.styleObjet, style);
    EXPECT_EQ(nouveau.cadreLimitant, 3);
    EXPECT_TRUE(objetProtege(nouveau));
    EXPECT_TRUE(protegeSaufRedefinition(nouveau));
    EXPECT_EQ(antecedent1(f, p), objetRoxy);
    // The request lists only objetRoxy as antecedent; a has to come from the formulas "a+1" and
    // "2a".
    EXPECT_TRUE(ensembleAntecedents(f, p).contient(a));
    // One real and one formula more than the free point, packed at the ends of the pools.
    EXPECT_EQ(f.nbReels, reels + 1);
    EXPECT_EQ(f.nbExpressions, expressions + 1);
    // Pool positions count from 1. If R reals were in use, R+1 are now; the 4 reals of P then
    // start at R-2, and R-2+4-1 gives R+1, the last one.
    EXPECT_EQ(nouveau.premierReel + nouveau.nbReelsObj - 1, f.nbReels);
    EXPECT_EQ(nomObjet(f, q), "Q");
    EXPECT_EQ(reelObjet1(f, q), 7);
    EXPECT_EQ(reelObjet2(f, q), 8);
}

TEST_F(Installation, ARedefinitionThatDoesNotFitLeavesTheOldObjectWhole) {
    // A free point, one formula, becomes a point by its coordinates, two formulas, in a
    // figure whose formula table is full: even without the old formula the new ones do not fit.
    ASSERT_NE(creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"0"}), 0);
    const auto p = point("P", 1, 2);
    // Only the counter is raised. Giving back the one old formula leaves capacity minus 1 in use,
    // and the two new ones would bring it to capacity plus 1.
    f.nbExpressions = capaciteExpressions;
    // Taken after the counter is forced, so the comparison covers the forced value too.
    const Pools avant(f);
    EXPECT_EQ(redefinit(p, codePointCoordonnees, "P", {objetRoxy}, {0, 0, 1, 2}, {"a+2", "3a"}), erreurStructureSaturee);
    EXPECT_TRUE(Pools(f) == avant);
    EXPECT_EQ(nomObjet(f, p), "P");
    EXPECT_EQ(reelObjet2(f, p), 2);
}

TEST_F(Installation, ObjectNumbersStopAt252) {
    point("A", 0, 0);
    const Pools avant(f);
    auto d = demandeObjet(f, codePointLibrePlan, "Z", {}, {1, 1, 0}, {"0"});
    // One above the highest number allowed, though it still fits in a byte.
    d->numeroObjet = 253;
    installeDemande(f, *d);
    EXPECT_EQ(d->erreur, erreurStructureSaturee);
    EXPECT_TRUE(Pools(f) == avant);
}

TEST_F(Installation, ListsSizeCommandsAndPolygons) {
    // A braced list is evaluated from left to right, so the points are created in the order A, B,
    // C, D and sommets[3] is D.
    const std::vector<std::uint8_t> sommets{point("A", 0, 0), point("B", 1, 0), point("C", 1, 1), point("D", 0, 1)};
    const int points = f.nbPointsCourbe;
    for (const std::uint16_t code : {std::uint16_t{codePolygone}, std::uint16_t{codeRepetitionCommandes}}) {
        auto d = demandeObjet(f, code, "p", sommets, {0, 0, 0}, {});
        // With the count at zero, the 4 expected below can only be worked out from the list of
        // points during installation.
        d->descripteurDemande.nbAntecedentsObj = 0;
        installeDemande(f, *d);
        ASSERT_EQ(d->erreur, 0);
        const TdescripteurObjet& o = f.objets[f.nbObjets];
        EXPECT_EQ(o.nbAntecedentsObj, 4) << code;
        EXPECT_EQ(antecedentObjet(f, f.nbObjets, 4), sommets[3]) << code;
        EXPECT_EQ(o.nbPointsObj, code == codePolygone ? 4 : 0) << code;
    }
    // Both objects were installed in the same figure, so a total of 4 more means that the polygon
    // alone reserved curve points.
    EXPECT_EQ(f.nbPointsCourbe, points + 4);
}

TEST_F(Installation, LinesByTwoPointsAreMadeOncePerPair) {
    // The variable e holds the point named D. It is created last, so the lines made next take the
    // numbers e+1 and e+2.
    const auto a = point("A", 0, 0), b = point("B", 1, 0), c = point("C", 0, 1), e = point("D", 1, 1);
    auto d = paires(codeDroiteDeuxPoints, {a, b, c, e});
    installeDemande(f, *d);
    ASSERT_EQ(d->erreur, 0);
    EXPECT_EQ(f.nbObjets, e + 2);
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, e + 1), "(AB)");
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, e + 2), "(CD)");

    // (AB) a second time: refused and not kept; a pair made before it stays.
    const auto s = creeObjet(f, codeSegmentDeuxPoints, "", {a, c}, {0, 0, 0, 1});
    const Pools avant(f);
    d = paires(codeDroiteDeuxPoints, {a, b});
    installeDemande(f, *d);
    EXPECT_EQ(d->erreur, erreurCreeDeuxFois);
    EXPECT_EQ(nomErreur1.str(), "(AB)");
    EXPECT_TRUE(Pools(f) == avant);

    // The new pair comes first and the duplicate second. The request ends with an error and yet
    // adds one object, so a non-zero error here does not mean an unchanged figure.
    d = paires(codeSegmentDeuxPoints, {b, e, a, c});
    installeDemande(f, *d);
    EXPECT_EQ(d->erreur, erreurCreeDeuxFois);
    EXPECT_EQ(nomErreur1.str(), "[AC]");
    EXPECT_EQ(f.nbObjets, s + 1);
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, s + 1), "[BD]");
    // The other kinds by the same two points are other objects.
    d = paires(codeDemiDroiteDeuxPoints, {a, b});
    installeDemande(f, *d);
    EXPECT_EQ(d->erreur, 0);
}

TEST_F(Installation, AnObjectOfAPrototypeMayTakeTheStyleOfItsModel) {
    nouvelleListePrototypes(f);
    auto* prototype = new Tprototype{};
    // The table is indexed from 0 while requests number prototypes from 1: index 2 is the
    // prototype asked for as 3 below.
    f.listePrototypes->prototypes[2] = prototype;
    prototype->sousFigure = new TfigureVarenda{};
    prototype->sousFigure->largeurFenetre = largeurFigureSansFenetre;
    prototype->sousFigure->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*prototype->sousFigure);
    TfigureVarenda& sous = *prototype->sousFigure;
    // The last object of the subfigure, whose style serves as the model.
    const auto dernier = creeObjet(sous, codePointLibrePlan, "M", {}, {0, 0, 0}, {"0"});
    TstyleObjet& modele = sous.objets[dernier].styleObjet;
    // Gives the model fixed components 10, 20, 30 and also the object numbers 1, 2, 3, which have
    // a meaning only inside the subfigure.
    fixeCouleurVariable(modele, 10, 20, 30, 1, 2, 3);
    modele.motStyle |= styleTirete;

    const auto a = point("A", 0, 0), b = point("B", 2, 0);
    // The same prototype serves both passes; only its flag changes, first off and then on.
    for (const std::uint8_t styleDuModele : {0, 1}) {
        prototype->styleDuModele = styleDuModele;
        auto d = demandeObjet(f, codeMilieu, "I", {a, b});
        d->descripteurDemande.numeroPrototype = 3;
        installeDemande(f, *d);
        ASSERT_EQ(d->erreur, 0);
        const TstyleObjet& style = f.objets[f.nbObjets].styleObjet;
        if (styleDuModele) {
            EXPECT_EQ(style.rouge, 10);
            EXPECT_EQ(style.motStyle, modele.motStyle);
            // The colour is taken over but not the object numbers 1, 2, 3, which would designate
            // unrelated objects in f.
            EXPECT_EQ(style.objetRouge + style.objetVert + style.objetBleu, 0);
        } else {
            // With the flag off, nothing of the model reaches the object, which has the default
            // style.
            EXPECT_EQ(style, TstyleObjet{});
        }
    }
}

}  // namespace
