// The renumbering of objects that move, and the checks of a redefinition and of the names of a
// figure, on figures made by the fixture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../../testing/substituts.h"
#include "outils.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/redefinition.h"
#include "plane/model/renumerotation.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

// Holds a new figure for each test and puts the text hooks, which are global, back to their empty
// state before and after it. Objects made by the helpers are numbered from 9, below which the
// predefined ones stand; many expected values here rely on that.
class Redefinition : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    void SetUp() override {
        // Done before any object is made, as even the free points and reals of the helpers are
        // given a formula.
        initialiseFormules();
        crochetsTexte = {};
    }
    // A test that installs a hook, as the one on names does, must not leave it to the next.
    void TearDown() override { crochetsTexte = {}; }

    std::uint8_t point(const std::string& nom, double x = 0, double y = 0) {
        return creeObjet(f, codePointLibrePlan, nom, {}, {x, y, 0}, {"0"});
    }
    std::uint8_t reel(const std::string& nom) { return creeObjet(f, codeVariableReelleLibre, nom, {}, {1, 0}, {"0"}); }
};

// One place where the figure keeps an object number.
struct Reference {
    const char* quoi;
    // Returns a reference, so that one entry serves both to write the old number before the move
    // and to read the new one after it.
    std::function<std::uint8_t&(TfigureVarenda&)> champ;
};

// Plants old numbers wherever the figure refers to an object, makes one move, then compares every
// planted place with the number expected. A new field holding an object number needs an entry here
// to be covered.
TEST_F(Redefinition, EveryReferenceFollowsAMove) {
    const auto a = reel("a");      // 9
    reel("b");                     // 10
    const auto c = point("C");     // 11
    // A midpoint of a real and a point has no geometric meaning; what counts is that its
    // antecedents are two objects that move.
    const auto d = creeObjet(f, codeMilieu, "D", {a, c});  // 12, built from 9 and 11
    const auto e = creeObjet(f, 53, "e", {}, {0}, {"a+b"});  // 13, its formula uses 9 and 10
    // d is captured by value. It is number 12, beyond the range that moves, so it designates the
    // same object before and after.
    std::vector<Reference> references = {
        {"piloted object", [](TfigureVarenda& g) -> std::uint8_t& { return g.objetPilote; }},
        {"last moved", [](TfigureVarenda& g) -> std::uint8_t& { return g.dernierLibreBouge; }},
        {"dialog object", [](TfigureVarenda& g) -> std::uint8_t& { return g.objetDialogue; }},
        {"default unit", [](TfigureVarenda& g) -> std::uint8_t& { return g.uniteParDefaut; }},
        {"default frame", [](TfigureVarenda& g) -> std::uint8_t& { return g.repereParDefaut; }},
        {"picture frame", [](TfigureVarenda& g) -> std::uint8_t& { return g.cadreLimitantImage; }},
        {"limiting frame", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].cadreLimitant; }},
        {"unit", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].uniteObjet; }},
        {"stuck-to point", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].pointColle; }},
        {"red", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].styleObjet.objetRouge; }},
        {"green", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].styleObjet.objetVert; }},
        {"blue", [d](TfigureVarenda& g) -> std::uint8_t& { return g.objets[d].styleObjet.objetBleu; }},
    };
    // The steps are deliberately out of numeric order: the renumbering must give 11, 12, 10 and
    // not sort them.
    f.nbEtapesRevue = 3;
    f.listeRevueEtapes[0] = 9;
    f.listeRevueEtapes[1] = 12;
    f.listeRevueEtapes[2] = 11;
    // Object 9 goes after 11; 10 and 11 move down.
    const std::pair<std::uint8_t, std::uint8_t> numeros[] = {{9, 11}, {10, 9}, {11, 10}, {12, 12}, {4, 4}};
    std::size_t k = 0;
    // The twelve references take the five pairs in turn, so each pair, moved or unmoved, is tried
    // at least twice. The old number is planted here.
    for (const Reference& r : references) r.champ(f) = numeros[k++ % std::size(numeros)].first;
    const std::vector<std::pair<TensembleObjets TfigureVarenda::*, const char*>> ensembles = {
        {&TfigureVarenda::selectionTrace, "traces"},
        {&TfigureVarenda::selection, "selection"},
        {&TfigureVarenda::objetsAMettreAJour, "to update"},
        {&TfigureVarenda::droitesDonneesMunies, "given lines"},
        {&TfigureVarenda::parametresLibresDonnes, "given parameters"},
    };
    // 2 is a predefined object and 12 lies beyond the move, so both should keep their numbers; 9
    // and 10 become 11 and 9.
    for (const auto& [ensemble, quoi] : ensembles) f.*ensemble = TensembleObjets::de({2, 9, 10, 12});

    // Takes a from place 9 to the place of c, 11. The constants a and c keep the old numbers, so
    // the checks below use literal ones.
    deplaceObjet(f, a, c);

    EXPECT_EQ(nomObjet(f, 9), "b");
    EXPECT_EQ(nomObjet(f, 10), "C");
    EXPECT_EQ(nomObjet(f, 11), "a");
    // Restarted so that each reference meets the pair it was given before the move.
    k = 0;
    for (const Reference& r : references) {
        SCOPED_TRACE(r.quoi);
        EXPECT_EQ(r.champ(f), numeros[k++ % std::size(numeros)].second);
    }
    for (const auto& [ensemble, quoi] : ensembles) {
        SCOPED_TRACE(quoi);
        // The trace set keeps no predefined object below Roxy.
        const bool traces = ensemble == &TfigureVarenda::selectionTrace;
        EXPECT_EQ(f.*ensemble, traces ? TensembleObjets::de({11, 9, 12}) : TensembleObjets::de({2, 11, 9, 12}));
    }
    EXPECT_EQ(f.nbEtapesRevue, 3);
    EXPECT_EQ(f.listeRevueEtapes[0], 11);
    EXPECT_EQ(f.listeRevueEtapes[1], 12);
    EXPECT_EQ(f.listeRevueEtapes[2], 10);
    // The midpoint of a and C, and the formula a + b.
    EXPECT_EQ(antecedent1(f, d), 11);
    // The midpoint keeps the order of its antecedents: 9 and 11 have become 11 and 10.
    EXPECT_EQ(antecedent2(f, d), 10);
    // The formula still names a first, now 11, then b, now 9; the list is expected with 9 first.
    EXPECT_EQ(listeAntecedents(f, e), (std::vector<std::uint8_t>{9, 11}));
}

// Calls renumeroteReferences directly, with a table written by hand, to see what happens to a
// number that has no successor.
TEST_F(Redefinition, ObjectsThatNoLongerExistLeaveTheSetsAndTheReview) {
    for (const char* nom : {"a", "b", "c"}) reel(nom);
    f.objetPilote = 10;
    f.selection = TensembleObjets::de({9, 10, 11});
    f.nbEtapesRevue = 3;
    f.listeRevueEtapes[0] = 9;
    f.listeRevueEtapes[1] = 10;
    f.listeRevueEtapes[2] = 11;
    f.etapeRevue = 3;
    // Object 10 deleted: 11 becomes 10.
    TnouveauxNumeros nouveaux = numerosInchanges();
    // A 0 in the table means that the object is gone. A single reference to it becomes 0, while a
    // set or the review list drops the entry.
    nouveaux[10] = 0;
    nouveaux[11] = 10;
    renumeroteReferences(f, nouveaux);
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(f.selection, TensembleObjets::de({9, 10}));
    EXPECT_EQ(f.nbEtapesRevue, 2);
    // The removed middle step leaves no gap: the list closes up, and both the count and etapeRevue
    // go from 3 to 2.
    EXPECT_EQ(f.listeRevueEtapes[0], 9);
    EXPECT_EQ(f.listeRevueEtapes[1], 10);
    EXPECT_EQ(f.etapeRevue, 2);
}

// Changes A's construction code by hand, as a redefinition would, and checks whether the object K
// built on it still accepts it. The place A takes among K's antecedents matters as much as K's
// code.
TEST_F(Redefinition, CommandsAndLociKeepWhatTheyDrive) {
    const auto a = point("A");
    const auto b = point("B", 1, 0);
    const auto p = point("P", 2, 0);
    const auto t = reel("t");
    struct Cas {
        const char* quoi;
        std::uint16_t code;
        std::vector<std::uint8_t> antecedents;
        std::uint16_t attendu;  // when A is no longer free
    };
    // In a direct assignment A is refused as the first antecedent, the object assigned, but
    // accepted as the second, its value. For a locus it is the reverse: only the second place, the
    // driving point, needs a free A.
    const Cas cas[] = {
        {"memorised positions", codePositionsMemorisees, {b, a}, 530},
        {"random assignments", codeAffectationsAleatoires, {a}, 530},
        {"direct assignment of A", codeAffectationsDirectes, {a, p}, 530},
        {"A the value of a direct assignment", codeAffectationsDirectes, {p, a}, 0},
        {"piloting selection", codeSelectionPilotage, {a}, 530},
        {"piloting selection of another", codeSelectionPilotage, {b}, 0},
        {"locus driven by A", codeLieu, {b, a}, 538},
        {"locus of A", codeLieu, {a, b}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        vr::test::Figure copie;
        // Each case works on a copy, so neither K nor the altered code of A reaches the next case.
        copieFigure(f, copie.f);
        TfigureVarenda& g = *copie;
        creeObjet(g, c.code, "K", c.antecedents);
        g.objets[a].codeConstruction = codePointSurSegment;
        std::uint16_t erreur = 0;
        // A point on a segment can still be moved, so no case objects. erreur stays 0 and goes as
        // it is into the second check.
        verifieRedefinition(g, a, erreur);
        EXPECT_EQ(erreur, 0) << "A free on a segment";
        // A made a midpoint, then a free point on a segment that can drive a locus.
        g.objets[a].codeConstruction = codeMilieu;
        verifieRedefinition(g, a, erreur);
        EXPECT_EQ(erreur, c.attendu);
        if (c.attendu != 0) {
            EXPECT_EQ(nomErreur1, "A");
        }
        // A result above 516 stands.
        erreur = 519;
        // Repeats the change that has just been refused in five of the eight cases, now with an
        // earlier error present, which must not be replaced.
        g.objets[a].codeConstruction = codeMilieu;
        verifieRedefinition(g, a, erreur);
        EXPECT_EQ(erreur, 519);
    }
    (void)t;
}

// K's antecedents are, in order, the object of its block, the object replaced and the one that
// replaces it. The test changes first Q, then K, by writing the antecedent numbers in place.
TEST_F(Redefinition, AnIterativeCreationKeepsItsBlockBuiltOnWhatItReplaces) {
    const auto p = point("P");
    const auto r = point("R", 1, 1);
    const auto q = creeObjet(f, codeMilieu, "Q", {p, objetOrigine});
    // Block {Q}, P replaced by R.
    const auto k = creeObjet(f, codeCreationIterative, "K", {q, p, r});
    f.objets[k].premierPoint = 1;
    std::uint16_t erreur = 0;
    // Q is the middle of P and the origin, so the block does depend on P, the object replaced.
    verifieRedefinition(f, q, erreur);
    EXPECT_EQ(erreur, 0);
    // Q redefined from R: the block no longer uses what it replaces.
    octetAntecedentNumero(f, f.objets[q].premierAntecedent) = r;
    verifieRedefinition(f, q, erreur);
    EXPECT_EQ(erreur, erreurRedefinitionIterative);
    // The first name is the object being redefined, the second the construction that refuses it.
    EXPECT_EQ(nomErreur1, "Q");
    EXPECT_EQ(nomErreur2, "K");
    // The block built on R, with P still replaced: P is used by nothing of it.
    erreur = 0;
    // K now replaces R by P. Q has been built on R since the step above, so the block again
    // depends on what is replaced and nothing is reported.
    octetAntecedentNumero(f, f.objets[k].premierAntecedent + 1) = r;
    octetAntecedentNumero(f, f.objets[k].premierAntecedent + 2) = p;
    verifieRedefinition(f, q, erreur);
    EXPECT_EQ(erreur, 0);
}

TEST_F(Redefinition, LinesThatPrototypesUseWithTheirFrameStayLines) {
    const auto d = creeObjet(f, codeDroiteDeuxPoints, "", {point("A"), point("B", 1, 0)});
    const auto m = reel("m");
    nouvelleListePrototypes(f);
    auto* p = new Tprototype{};
    f.listePrototypes->prototypes[0] = p;
    // The prototype expects a real and a line, in that order, as its objects 1 and 2.
    p->nbDonnes = 2;
    p->categories[0] = categorieReel;
    p->categories[1] = categorieDroite;
    p->positionsDonnes[0] = 1;
    p->positionsDonnes[1] = 2;
    struct Cas {
        const char* quoi;
        std::uint16_t code;
        std::vector<std::uint8_t> antecedents;
        TensembleObjets munies;
        std::uint16_t attendu;
    };
    // The first two rows differ only in the set: 10 stands for the second given object, the line
    // d, and 9 for the first. The last row has the same antecedents and set as the second but
    // another code, and that alone is enough to refuse.
    const Cas cas[] = {
        {"given line used with its frame", 200, {m, d}, TensembleObjets::de({10}), 527},
        {"given line used without", 200, {m, d}, TensembleObjets::de({9}), 0},
        {"no line used with its frame", 200, {m, d}, {}, 0},
        {"a point on the line", 1, {d, m}, TensembleObjets::de({9}), 527},
        {"a distance to the line", 49, {m, d}, TensembleObjets::de({9}), 527},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        p->droitesMunies = c.munies;
        const auto i = creeObjet(f, c.code, "K", c.antecedents);
        // Prototypes are numbered from 1, so this designates prototypes[0]; 0 means that no
        // prototype made the object.
        f.objets[i].numeroPrototype = 1;
        std::uint16_t erreur = 0;
        verifieRedefinitionPrototypes(f, d, 0, erreur);
        EXPECT_EQ(erreur, c.attendu);
        if (c.attendu != 0) {
            EXPECT_EQ(nomErreur2, "K");
        }
        // Not made by the prototype, nothing is checked.
        f.objets[i].numeroPrototype = 0;
        erreur = 0;
        verifieRedefinitionPrototypes(f, d, 0, erreur);
        EXPECT_EQ(erreur, 0);
        // Drops K, so that the next case starts from the same objects and K takes the same number
        // again.
        f.nbObjets = static_cast<std::uint8_t>(i - 1);
    }
}

TEST_F(Redefinition, DependenciesAreRestoredOrRefused) {
    // Object n takes the definition of a new midpoint; the new object itself is dropped.
    const auto redefinit = [this](int n, std::uint8_t a, std::uint8_t b) {
        // The midpoint is made under n's own name, so the name survives the copy of the record.
        // The copy also keeps premierAntecedent, so n uses the antecedents stored for m, which
        // stay in place when m is dropped.
        const auto m = creeObjet(f, codeMilieu, nomObjet(f, n), {a, b});
        f.objets[n] = f.objets[m];
        f.objets[m] = {};
        f.nbObjets = static_cast<std::uint8_t>(m - 1);
    };
    const auto b = point("B");
    const auto x = point("X", 1, 0);
    const auto c = point("C", 2, 0);
    std::uint16_t erreur = 0;
    // B, X and C, numbers 9 to 11, depend on no later object: nothing has to move and false is
    // returned.
    EXPECT_FALSE(verifieDependances(f, erreur));
    // B built from C, X from B: C, B, X.
    redefinit(b, c, objetOrigine);
    // B at 9 is now built from 11, a later object. The only order that puts antecedents first is
    // C, B, X, and the check has to rearrange the figure itself.
    redefinit(x, b, objetOrigine);
    EXPECT_FALSE(verifieDependances(f, erreur));
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(nomObjet(f, 9), "C");
    EXPECT_EQ(nomObjet(f, 10), "B");
    EXPECT_EQ(nomObjet(f, 11), "X");
    // The antecedents follow the move: B refers to C at its new place 9, and X to B at 10.
    EXPECT_EQ(antecedent1(f, 10), 9);
    EXPECT_EQ(antecedent1(f, 11), 10);
    // C built from X: no order exists.
    redefinit(9, 11, objetOrigine);
    // C needs X, X needs B and B needs C, a loop that no renumbering can undo, so true is returned
    // with the error set.
    EXPECT_TRUE(verifieDependances(f, erreur));
    EXPECT_EQ(erreur, erreurDependanceMutuelle);
    // A result above 516 stands.
    EXPECT_TRUE(verifieDependances(f, erreur));
    EXPECT_EQ(erreur, erreurDependanceMutuelle);
    // An object built from itself.
    erreur = 0;
    // Gives C a new definition, which also breaks the earlier loop. Only C's dependence on itself
    // is left, and it has its own error and names the object.
    redefinit(9, 9, objetOrigine);
    EXPECT_TRUE(verifieDependances(f, erreur));
    EXPECT_EQ(erreur, erreurAutoDependance);
    EXPECT_EQ(nomErreur1, "C");
    (void)c;
}

// Stands in for the naming rules. The hook is a plain static function, so what it sees is kept in
// a static list, which lasts from one case to the next until it is cleared.
struct NomsNotes {
    static inline std::vector<std::string> noms;
    static void verifie(TcategorieObjet categorie, std::string_view nom, std::uint16_t& erreur) {
        noms.push_back(std::to_string(categorie) + " " + std::string(nom));
        // Only this name is refused; for the others erreur is left as it was received.
        if (nom == "Zz") erreur = 621;
    }
};

// Builds a small figure for each case and checks the error, the names reported with it and the
// number of message boxes.
TEST_F(Redefinition, NamesOfTheWholeFigure) {
    struct Cas {
        const char* quoi;
        std::function<void(TfigureVarenda&)> construit;
        std::uint16_t attendu;
        const char* nom1;
        const char* nom2;
    };
    const auto reelDe = [](const char* nom) {
        // The lambda keeps only the pointer, which is enough because the names given are string
        // literals.
        return [nom](TfigureVarenda& g) { creeObjet(g, codeVariableReelleLibre, nom, {}, {1, 0}, {"0"}); };
    };
    const auto suite = [](TfigureVarenda& g) { creeObjet(g, codeSuite, "u", {}, {0, 0}, {"0", "n"}); };
    const auto vecteur = [](const char* nom) {
        return [nom](TfigureVarenda& g) { creeObjet(g, codeExpressionVectorielle, nom, {}, {1, 0}, {"vec(i)"}); };
    };
    // A vector is reported as vec(w), yet it clashes with a real called w: the comparison is made
    // on the bare name. The clash with vec(i) needs no second object, as i already belongs to a
    // predefined vector.
    const Cas cas[] = {
        {"a sequence and a name of its letter", [&](TfigureVarenda& g) { suite(g); reelDe("u2")(g); }, 560, "u", "u2"},
        {"a sequence and another name", [&](TfigureVarenda& g) { suite(g); reelDe("v2")(g); }, 0, "", ""},
        {"two reals of one name", [&](TfigureVarenda& g) { reelDe("a")(g); reelDe("a")(g); }, 522, "a", ""},
        {"a real and a vector of one name", [&](TfigureVarenda& g) { reelDe("w")(g); vecteur("w")(g); }, 522, "vec(w)", ""},
        {"two vectors of one name", [&](TfigureVarenda& g) { vecteur("w")(g); vecteur("w")(g); }, 522, "vec(w)", ""},
        {"a vector named as a basis vector", vecteur("i"), 522, "vec(i)", ""},
        {"a name the rules refuse", reelDe("Zz"), 621, "", ""},
        {"lines by two points are not named",
         [](TfigureVarenda& g) {
             const auto a = creeObjet(g, codePointLibrePlan, "A", {}, {0, 0, 0}, {"0"});
             const auto b = creeObjet(g, codePointLibrePlan, "B", {}, {1, 0, 0}, {"0"});
             // The line and the segment both have an empty name, which must not count as two
             // objects of one name.
             creeObjet(g, codeDroiteDeuxPoints, "", {a, b});
             creeObjet(g, codeSegmentDeuxPoints, "", {a, b});
         },
         0, "", ""},
        {"a relation in X and Y built on a real X",
         [&](TfigureVarenda& g) {
             reelDe("X")(g);
             // g.nbObjets is the number of the last object made, the real X, which becomes the
             // antecedent of the relation.
             creeObjet(g, codeDroiteEquation, "r", {g.nbObjets});
         },
         631, "X", "r"},
        {"a curve whose variable is X",
         [](TfigureVarenda& g) { creeObjet(g, codeCourbeParametree, "k", {objetRoxy}, {}, {"0", "0", "0", {"X", "X"}, "1"}); },
         631, "X", "k"},
        {"a curve whose variable is a real it uses",
         [&](TfigureVarenda& g) {
             reelDe("t")(g);
             // The first formula uses the real t while the curve's own variable is also t, so the
             // name would mean two things in the same object.
             creeObjet(g, codeCourbeParametree, "k", {objetRoxy}, {}, {"t", "0", "0", {"t", "t"}, "1"});
         },
         631, "t", "k"},
        {"a function named as its variable",
         [](TfigureVarenda& g) { creeObjet(g, 54, "x", {}, {0}, {"x+1"}); }, 631, "x", "x"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        vr::test::Figure g;
        c.construit(*g);
        crochetsTexte.verifieNom = NomsNotes::verifie;
        // The two error names are global. Emptied here, they cannot pass the checks below with
        // what an earlier case left in them.
        nomErreur1.vide();
        nomErreur2.vide();
        vktest::BoitesNotees boites;
        EXPECT_EQ(verifieNomsFigure(*g), c.attendu);
        // An error is shown once, and a figure without one shows no box.
        EXPECT_EQ(boites.demandes.size(), c.attendu == 0 ? 0u : 1u);
        if (*c.nom1) {
            EXPECT_EQ(nomErreur1, c.nom1);
        }
        if (*c.nom2) {
            EXPECT_EQ(nomErreur2, c.nom2);
        }
    }
    // The rules see each name once, a vector's bare name with its category.
    vr::test::Figure g;
    vecteur("w")(*g);
    reelDe("b")(*g);
    // Forgets the names gathered by the cases above. The hook itself is still in place, since
    // crochetsTexte is global and is reset only by TearDown.
    NomsNotes::noms.clear();
    EXPECT_EQ(verifieNomsFigure(*g), 0);
    // The names come in the order of creation, each after its category, and the predefined objects
    // are not submitted to the rules.
    EXPECT_EQ(NomsNotes::noms, (std::vector<std::string>{"14 w", "8 b"}));
}

}  // namespace
