// The reading of construction arguments: the kinds, the checks and defaults of the codes, the
// unit of length, keys, placements and the dialog's fields.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/noyau.h"
#include "figurearguments.h"
#include "plane/model/figures.h"
#include "plane/model/styles.h"
#include "plane/text/lecturesparticulieres.h"
#include "plane/text/noms.h"
#include "platform/system.h"
#include "testing/tirageforce.h"

using namespace vr;
using namespace vr::test;

namespace {

// The tests work on the objects the base fixture has already put in the figure, such as A, B, k or
// M. Reading a text only fills a request and does not create an object; a test that needs one more
// calls cree first.
class Arguments : public FigureArguments {
protected:
    // The request of the last reading stays here after lis returns, so that its reals, list and
    // slots can be examined. The next reading replaces it, so take copies of values to be compared
    // across two readings.
    std::unique_ptr<TdemandeCreation> d;

    // Reads the text for the code into d; gives the result.
    std::uint16_t lis(std::uint16_t code, std::string_view texte, std::uint8_t origine = origineTexte) {
        d = requete(code, texte, origine);
        analyseArgumentsCommande(f, *d);
        return d->erreur;
    }
    // Makes the model on the first call and gives back the same one afterwards. A test has to call
    // it before looking at field numbers, since without a model there is nowhere to report them.
    TmodeleDialogue& dialogue() {
        if (!f.modeleDialogue) f.modeleDialogue = std::make_unique<TmodeleDialogue>();
        return *f.modeleDialogue;
    }
    double reel(int k) { return reelDemande(*d, k); }
    std::uint8_t liste(int k) { return entreeListe(*d, k); }
    TanalyseExpression& slot(int k) { return slotDemande(*d, k); }

    // Rows: code, text, result, "#1" after it (null: not checked).
    struct Erreur {
        std::uint16_t code;
        const char* texte;
        std::uint16_t erreur;
        const char* nom1 = nullptr;
    };
    // The error name is a global, so it is emptied before each row; otherwise a name left by the
    // previous row could make this one pass.
    void verifieErreurs(std::initializer_list<Erreur> cas) {
        for (const Erreur& k : cas) {
            nomErreur1.vide();
            EXPECT_EQ(lis(k.code, k.texte), k.erreur) << k.code << " " << k.texte;
            if (k.nom1) { EXPECT_EQ(nomErreur1.str(), k.nom1) << k.code << " " << k.texte; }
        }
    }
};

TEST_F(Arguments, WeightedPoints) {
    ASSERT_EQ(lis(21, "(A,1) (B,2);Z"), 0);
    EXPECT_EQ(d->nombreListe, 2);
    EXPECT_EQ(liste(1), numero("A"));
    EXPECT_EQ(liste(2), numero("B"));
    EXPECT_EQ(slot(1).texteCode.str(), "1");
    EXPECT_EQ(slot(2).texteCode.str(), "2");
    // The first two reals are not coefficients, so coefficient k sits in real k + 2. Two weighted
    // points thus take 4 reals but only 2 expressions and 2 antecedents.
    EXPECT_EQ(reel(3), 1);
    EXPECT_EQ(reel(4), 2);
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 4);
    EXPECT_EQ(d->descripteurDemande.nbExpressionsObj, 2);
    EXPECT_EQ(d->descripteurDemande.nbAntecedentsObj, 2);

    // Only plain numbers are added up: 1 + (-1) = 0 is refused, while a coefficient given by a
    // formula can change later and passes. The last row has eleven points, one more than the
    // expressions a request can hold.
    verifieErreurs(
                   {
                       {21, "(A,1),(B,-1);Z", erreurSommeCoefficientsNulle},
                       {21, "(A,k),(B,-1);Z", 0},  // a formula is not summed, whatever its value
                       {21, "(A 1);Z", erreurDonneeManquante},  // no point read
                       {21, "(A,1) (B 2);Z", erreurSyntaxe},
                       {21, "(A,1) B,2;Z", erreurSyntaxe},
                       {21, "(A,1) ();Z", erreurDonneeManquante},
                       {21, "(A,1) (B,(1,2);Z", erreurSyntaxe},
                       {21, "(A,max(1,k)) (B,2);Z", 0},  // a comma inside parentheses belongs to the part
                       {21, "(A,1) (W,1);Z", erreurNomInconnu, "W"},
                       {21, ";Z", erreurDonneeManquante},
                       {21,
                        "(A,1) (B,1) (C,1) (D,1) (E,1) (M,1) (P,1) (A,1) (B,1) (C,1) (D,1);Z",
                        erreurTropDExpressions},
                   });
    // Ten points is the most: ten expressions, and 2 + 10 = 12 reals.
    ASSERT_EQ(lis(21, "(A,1) (B,1) (C,1) (D,1) (E,1) (M,1) (P,1) (A,1) (B,1) (C,1);Z"), 0);
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 12);
}

TEST_F(Arguments, TableOfValues) {
    // r depends on k, so it may be shown in the table but cannot be the variable that drives it.
    cree(53, "2*k;r");  // a real computed from k
    ASSERT_EQ(lis(127, "(k,2) (m,3);0;0.1;10;AUCUNE;Z"), 0);
    EXPECT_EQ(d->nombreListe, 2);
    // The decimals of the variables come after the start, the step and the number of rows, though
    // they are written before them. Variable k therefore uses slot and real k + 3.
    EXPECT_EQ(slot(4).texteCode.str(), "2");
    EXPECT_EQ(reel(4), 2);
    EXPECT_EQ(reel(5), 3);
    EXPECT_EQ(d->descripteurDemande.nbAntecedentsObj, 2);
    EXPECT_EQ(d->descripteurDemande.nbExpressionsObj, 5);
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 5);
    EXPECT_EQ(slot(1).texteCode.str(), "0");  // start, step and rows follow in slots 1 to 3
    EXPECT_EQ(reel(2), 0.1);

    // Decimals written as a number must be whole and neither negative nor as large as 7. The last
    // row has eight variables, which with the three other expressions makes 3 + 8 = 11, one more
    // than the ten allowed.
    verifieErreurs(
                   {
                       {127, "(k,2);0;0.1;10;AUCUNE;Z", erreurDonneeManquante},
                       {127, "(k,2) (m,7);0;0.1;10;AUCUNE;Z", erreurValeurIncorrecte, "7"},
                       {127, "(k,2.5) (m,1);0;0.1;10;AUCUNE;Z", erreurValeurIncorrecte, "2.5"},
                       {127, "(k,-1) (m,1);0;0.1;10;AUCUNE;Z", erreurValeurIncorrecte, "-1"},
                       {127, "(k,k) (m,1);0;0.1;10;AUCUNE;Z", 0},  // decimals by a formula
                       {127, "(r,2) (k,1);0;0.1;10;AUCUNE;Z", erreurPremiereVariableLiee},
                       {127, "(k,2) (r,1);0;0.1;10;AUCUNE;Z", 0},  // only the first must be free
                       {127, "(A,2) (k,1);0;0.1;10;AUCUNE;Z", erreurObjetNeConvientPas},
                       {127, "(k,1) (m,1) (r,1) (k,1) (m,1) (r,1) (k,1) (m,1);0;0.1;10;AUCUNE;Z",
                        erreurTropDExpressions},
                   });
}

TEST_F(Arguments, DirectAssignments) {
    // The first field lists the objects to change and the second their values, in the same order:
    // A receives B and k receives 3. The list holds the two targets and then the one value that is
    // an object; the number goes to an expression slot.
    ASSERT_EQ(lis(65, "A, k;B, 3;AUCUNE;Z"), 0);
    EXPECT_EQ(d->nombreListe, 3);
    EXPECT_EQ(liste(1), numero("A"));
    EXPECT_EQ(liste(2), numero("k"));
    EXPECT_EQ(liste(3), numero("B"));
    EXPECT_EQ(slot(1).texteCode.str(), "3");
    EXPECT_EQ(reel(1), 3);
    EXPECT_EQ(d->descripteurDemande.nbExpressionsObj, 1);
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 1);
    // A value is needed for each target, so two targets with one value are incomplete. The comma
    // in min(k,2) is inside parentheses and does not start a third value. M is refused because it
    // is not free.
    verifieErreurs(
                   {
                       {65, "A, k;B;AUCUNE;Z", erreurDonneeManquante},
                       {65, "A, k; ;AUCUNE;Z", erreurDonneeManquante},
                       {65, "A, k;W, 3;AUCUNE;Z", erreurNomInconnu},
                       {65, "A, k;B, min(k,2) extra;AUCUNE;Z", 0},  // words after the last ignored
                       {65, "A, M;B, C;AUCUNE;Z", erreurObjetNonLibre},
                   });
}

TEST_F(Arguments, Sequences) {
    // The first index goes to real 1 and the first term to real 6, away from each other.
    ASSERT_EQ(lis(102, "2;5;w(n)=2*w(n-1)+n;w"), 0);
    EXPECT_EQ(reel(1), 2);
    EXPECT_EQ(reel(6), 5);
    // The previous term is the second dummy variable, the stored text has no dummy prefix.
    EXPECT_EQ(slot(2).nbVariables, 2);
    EXPECT_EQ(slot(2).lettresVariables[1], static_cast<char>(caractereTerme1));
    // The stored formula names its dummies by letter: A is the index n and B the term w(n-1).
    EXPECT_EQ(slot(2).texteCode.str(), "2*B+A");
    ASSERT_EQ(lis(101, "0;w(n)=3;w"), 0);
    EXPECT_EQ(reel(2), 3);  // a constant term

    // The prefix must name the sequence being made, and that name can be neither n nor u1. A first
    // index written as a number must be whole and not negative. Code 102 reaches back one term and
    // code 103 two, so w(n-2) is refused by the first and accepted by the second.
    verifieErreurs(
                   {
                       {101, "0;n(n)=n;n", erreurNomSuite},
                       {101, "0;u1(n)=n;u1", erreurNomSuite},
                       {101, "0;v(n)=n;w", erreurDefinitionSuite, "w"},
                       {101, "0;n^2;w", erreurDefinitionSuite, "w"},
                       {101, "2.5;w(n)=n;w", erreurIndicesSuite},
                       {101, "-1;w(n)=n;w", erreurIndicesSuite},
                       {101, "k;w(n)=n;w", 0},  // a first index by a formula
                       {102, "0;1;w(n)=w(n-2);w", erreurTermeSuite1},
                       {103, "0;1;1;w(n)=w(n-1)+w(n-2);w", 0},
                   });
    // From the dialog the definition comes without its prefix.
    EXPECT_EQ(lis(101, "0;n^2;w", origineDialogue), 0);
    EXPECT_EQ(slot(2).texteCode.str(), "A^2");
}

TEST_F(Arguments, SequenceWithAUnitOfLength) {
    // As soon as the figure has a unit of the user's, a formula containing a length such as AB has
    // to say which unit measures it.
    cree(56, "vec(u);U");
    EXPECT_EQ(lis(101, "0;w(n)=n*AB;w"), erreurUniteNecessaire);
    // The unit item follows the name: the name is still found.
    ASSERT_EQ(lis(101, "0;w(n)=n*AB;w;U"), 0);
    EXPECT_EQ(d->descripteurDemande.uniteObjet, numero("U"));
    EXPECT_EQ(d->nomDemande.str(), "w");
}

TEST_F(Arguments, KindsAndTheirErrors) {
    // Most rows break a single rule, and the rows with result 0 beside them show where that rule
    // stops. Keywords are compared with their case, which is why a capital letter is enough to
    // refuse them.
    verifieErreurs(
                   {
                       {50, "degr\xE9;ABC;Z", 0},
                       {50, "Degr\xE9;ABC;Z", erreurUniteAngle},
                       {173, "ferme;(AB);C;Z", erreurBordDemiPlan},
                       {128, "Avec;Z", erreurInterpolation, "Avec"},
                       {44, "3;Z", erreurBorneManquante},
                       {44, ";Z", erreurDonneeManquante},
                       {9, "Uoxy;h;-2;Z", erreurDistanceNegative},
                       {9, "Uoxy;h;k-5;Z", 0},  // a formula may be negative
                       {9, "Uoxy;h;1,5;Z", erreurVirgule},  // a number takes a point, not a comma
                       {54, "xy;x^2;Z", erreurDonneeIncorrecte},
                       {216, "x;x;x*x;Z", erreurVariablesMemeNom},
                       {217, "x;y;x;x*y;Z", erreurVariablesMemeNom},
                       {37, "A;B;100;Z", erreurNonPilotable},
                       {37, "P;B;100;Z", 0},
                       {1, "d;Z", erreurDroiteNonGraduee, "d"},
                       {1, "(AB);Z", 0},  // two points are graduated by themselves
                       {1, "ox;Z", 0},
                       {15, "AW;Z", erreurNomInconnu},
                       {16, "ABA;Z", erreurPointsIdentiques},
                       {31, "AAB;Z", erreurAngleNonDefini},
                       {73, "M;AUCUNE;Z", erreurObjetNonLibre},
                       {62, "A, k;AUCUNE;Z", erreurObjetNonDessinable},
                       {22, "A;3;250;AUCUNE;Z", erreurObjetNeConvientPas},
                       {61, "M, M;A;M;AUCUNE;Z", erreurObjetEnDouble},
                       {76, "AB;Z", erreurNomTouche},
                       {15, "[AB];c", erreurNomDejaPris},
                       {15, "[AB]", erreurDonneeManquante},
                       {15, "[AB]; ;", erreurDonneeManquante},
                   });
    // The keywords are those of the current language, as they stand.
    ASSERT_EQ(lis(135, "radian;c;1;Z"), 0);
    // The angle unit read goes to the object and also to the figure. Radian is tried first and
    // degree next, so the two checks cannot both pass on a value left unchanged.
    EXPECT_FALSE(angleEnDegres(d->descripteurDemande));
    EXPECT_EQ(f.anglesEnDegres, 0);
    ASSERT_EQ(lis(135, "degr\xE9;c;30;Z"), 0);
    EXPECT_TRUE(angleEnDegres(d->descripteurDemande));
    EXPECT_EQ(f.anglesEnDegres, 1);
    ASSERT_EQ(lis(173, "ferm\xE9;(AB);C;Z"), 0);
    EXPECT_TRUE(demiPlanFerme(d->descripteurDemande));
    ASSERT_EQ(lis(128, "sans;Z"), 0);
    EXPECT_TRUE(sansInterpolation(d->descripteurDemande));
}

TEST_F(Arguments, IntervalsAreReadInIncreasingOrder) {
    // The bounds are given backwards on purpose. The reals and the texts in the slots must be
    // exchanged together, or a later calculation from the texts would turn the interval round
    // again.
    ASSERT_EQ(lis(45, "5,2;Z"), 0);
    EXPECT_EQ(reel(2), 2);
    EXPECT_EQ(reel(3), 5);
    EXPECT_EQ(slot(1).texteCode.str(), "2");
    EXPECT_EQ(slot(2).texteCode.str(), "5");
    EXPECT_EQ(slot(3).texteCode.str(), "0.1");  // the hidden step
    EXPECT_EQ(reel(5), 0.1);
}

TEST_F(Arguments, LinesNamedByTheirPoints) {
    ASSERT_EQ(lis(30, "(AB) (CD)"), 0);
    EXPECT_EQ(d->nombreListe, 2);
    // One text makes two lines, and the number returned is that of the last. The first one made is
    // therefore n - 1.
    auto demande = requete(30, "AB CD");
    const std::uint8_t n = creeDepuisTexte(f, *demande);
    ASSERT_NE(n, 0);
    EXPECT_EQ(numero("(AB)"), n - 1);
    EXPECT_EQ(numero("(CD)"), n);
    // Points go in pairs, so three letters cannot name lines. A line already in the figure, or
    // repeated in the same text, is refused whichever point comes first, but a segment on the same
    // points is another object.
    verifieErreurs(
                   {
                       {30, "ABC", erreurNombreImpairPoints},
                       {30, "BA", erreurCreeDeuxFois, "(AB)"},  // either order
                       {30, "(DE) (AB)", erreurCreeDeuxFois, "(AB)"},
                       {30, "AA", erreurPointsIdentiques},
                       {34, "BA", 0},  // another code
                       {30, "", erreurDonneeManquante},
                   });
    // For a half-line the order counts: [BA) starts from B and is new, while [AB) exists already.
    creeParTexte(f, 33, "[AB)");
    EXPECT_EQ(lis(33, "[BA)"), 0);  // the other half-line
    EXPECT_EQ(lis(33, "[AB)"), erreurCreeDeuxFois);
    pointLibre(f, "A2", 0, 0);
    // Coinciding points make an invalid line, whatever the origin; not so for a segment.
    EXPECT_EQ(lis(30, "AA2"), raisonPointsConfondus);
    EXPECT_EQ(lis(30, "AA2", origineDialogue), raisonPointsConfondus);
    EXPECT_EQ(lis(34, "AA2", origineDialogue), 0);  // a segment may be reduced to a point
    // Too many creations at once.
    while (f.nbObjets < 251) pointLibre(f, "Y" + std::to_string(f.nbObjets), 0, 0);
    EXPECT_EQ(lis(30, "DE"), 0);
    EXPECT_EQ(lis(30, "DE EC"), erreurTropDeCreations);
}

TEST_F(Arguments, PolygonVertices) {
    ASSERT_EQ(lis(155, "ABCD;Z"), 0);
    EXPECT_EQ(d->nombreListe, 4);
    EXPECT_EQ(d->descripteurDemande.nbPointsObj, 4);
    // The polygon closes on itself, so the last vertex is next to the first and ABCA is refused
    // just as ABBC is. A point may come back when another vertex separates it on both sides.
    verifieErreurs(
                   {
                       {155, "ABCA;Z", erreurSommetsConsecutifs},
                       {155, "ABBC;Z", erreurSommetsConsecutifs},
                       {155, "ABAC;Z", 0},  // equal, not consecutive
                       {155, "AB;Z", erreurNombreSommets},
                       {155, ";Z", erreurDonneeManquante},
                   });
}

TEST_F(Arguments, AnItemKeepsItsSemicolon) {
    // Semicolons separate the items, so one that belongs to an item is passed as the byte FF and
    // turned back once the items are cut. The space after the escape also ends it; a letter from a
    // to f there would be taken as part of the number.
    ASSERT_EQ(lis(126, "a\xFF b;Z"), 0);
    EXPECT_EQ(d->texteAffiche.str(), "a; b");
    // Results up to dernierCodeNonBloquant let the reading go on, and larger ones stop it. The
    // text in the message must show the semicolon, not the byte that stood for it.
    ASSERT_GT(lis(53, "min(k\xFF 2);Z"), dernierCodeNonBloquant);
    EXPECT_EQ(nomErreur1.str(), "min(k; 2)");
}

TEST_F(Arguments, SwitchesOfCode) {
    struct Cas {
        std::uint16_t code;
        const char* texte;
        std::uint16_t codeFinal;
        TcategorieObjet categorie;
    };
    // For code 53 it is the name that decides: vec(w), in either case, makes it 57. For 167 and
    // 168 it is the argument, a vector in place of a point, that leads to 51 and 52.
    const Cas cas[] = {
        {53, "vec(u)+vec(v);vec(w)", 57, categorieVecteur},
        {53, "vec(u)+vec(v); VEC(w)", 57, categorieVecteur},
        {53, "2*k;w", 53, categorieReel},
        {167, "Roxy;A;w", 167, categorieReel},
        {167, "Roxy;vec(u)+vec(v);w", 51, categorieReel},
        {168, "Roxy;vec(u);w", 52, categorieReel},
    };
    for (const Cas& k : cas) {
        ASSERT_EQ(lis(k.code, k.texte), 0) << k.texte;
        const TdescripteurObjet& o = d->descripteurDemande;
        EXPECT_EQ(d->code, k.codeFinal) << k.texte;
        EXPECT_EQ(o.codeConstruction, k.codeFinal) << k.texte;
        EXPECT_EQ(o.categorie, k.categorie) << k.texte;
        // The sizes must be those of the final code. Sizes kept from the code first asked for
        // would reserve the wrong room for the object.
        EXPECT_EQ(o.nbReelsObj, nbReelsConstruction(k.codeFinal)) << k.texte;
        EXPECT_EQ(o.nbAntecedentsObj, nbAntecedentsConstruction(k.codeFinal)) << k.texte;
        EXPECT_EQ(o.nbExpressionsObj, nbExpressionsConstruction(k.codeFinal)) << k.texte;
    }
    // Only a sentence switches: the dialog has a command of its own for each.
    EXPECT_GT(lis(167, "Roxy;vec(u)+vec(v);w", origineDialogue), dernierCodeNonBloquant);
    EXPECT_EQ(d->code, 167);
    // The dialog does not take vec( ) as a sign of a vector, so the whole text is treated as a
    // name and is too long for one.
    EXPECT_EQ(lis(53, "2*k;vec(w)", origineDialogue), erreurNomTropLong);
}

TEST_F(Arguments, UnitOfLength) {
    // Without a unit of the user's, a length is measured in Uoxy.
    ASSERT_EQ(lis(8, "L;AB;Z"), 0);
    EXPECT_EQ(d->uniteRequise, 1);
    EXPECT_EQ(d->descripteurDemande.uniteObjet, objetUoxy);
    ASSERT_EQ(lis(8, "L;2;Z"), 0);
    // A radius given as a plain number measures nothing in the figure, so no unit is attached to
    // it.
    EXPECT_EQ(d->descripteurDemande.uniteObjet, 0);

    const std::uint8_t U = cree(56, "vec(u);U");
    EXPECT_EQ(lis(8, "L;AB;Z"), erreurUniteNecessaire);
    // A last item that is not a unit, here the circle c, does not count as one.
    EXPECT_EQ(lis(8, "L;AB;Z;c"), erreurUniteNecessaire);
    ASSERT_EQ(lis(8, "L;AB;Z;U"), 0);
    EXPECT_EQ(d->descripteurDemande.uniteObjet, U);
    EXPECT_EQ(d->uniteLue, 1);
    // A unit forbidden of access counts for none; the unit item is then left unread.
    fixeMarqueObjet(f.objets[U], marqueAccesInterdit, true);
    ASSERT_EQ(lis(8, "L;AB;Z;U"), 0);
    EXPECT_EQ(d->descripteurDemande.uniteObjet, objetUoxy);
    // What is left in texteArguments is what no item has used, here the name of the unit that was
    // not asked for.
    EXPECT_EQ(d->texteArguments.str(), "U");
    // Read from the dialog, a unit becomes the figure's default.
    fixeMarqueObjet(f.objets[U], marqueAccesInterdit, false);
    // The defaults are changed by readings whose origin is the dialog. The text readings above
    // left them alone, so they are checked only after these two.
    dialogue();
    ASSERT_EQ(lis(146, "U;A;2;Z", origineDialogue), 0);
    EXPECT_EQ(f.uniteParDefaut, U);
    ASSERT_EQ(lis(134, "R;1;2;Z", origineDialogue), 0);
    EXPECT_EQ(f.repereParDefaut, numero("R"));
}

// A row with a field number also checks where the error is reported; 0 means that the field is not
// checked. Limits are tried from just outside where possible: 41 vertices, 1501 points or a factor
// of 10.5.
TEST_F(Arguments, ChecksOfTheCodes) {
    dialogue();
    struct Cas {
        std::uint16_t code;
        const char* texte;
        std::uint16_t erreur;
        std::uint8_t champ;
    };
    const Cas cas[] = {
        {22, "Q;0;250;AUCUNE;Z", erreurValeurIncorrecte, 2},
        {22, "Q;2.5;250;AUCUNE;Z", erreurValeurIncorrecte, 2},
        {22, "Q;3;10;AUCUNE;Z", erreurValeurIncorrecte, 3},
        {22, "Q;3;60001;AUCUNE;Z", erreurValeurIncorrecte, 3},
        {22, "Q;k;250;AUCUNE;Z", 0, 0},  // a formula, whatever its value
        {22, "Q;100000000;20;AUCUNE;Z", 0, 0},
        {156, "41;A;B;Z", erreurNombreSommets, 1},
        {156, "2;A;B;Z", erreurNombreSommets, 1},
        {23, "R;t;t;t;0,1;19;Z", erreurNombrePoints, 5},
        {131, "R;X;0,1;1501;Z", erreurNombrePoints, 3},
        {175, "R;t;t;0,1;20.5;Z", erreurNombrePoints, 4},
        {37, "P;B;10;Z", erreurNombrePoints, 3},
        {27, "A;0;B;Z", erreurRapportHomothetieNul, 2},
        {41, "A;0;Z", erreurRapportHomothetieNul, 2},
        {28, "A;A;C;D;Z", erreurAntecedentCentre, 2},
        {28, "A;B;A;D;Z", erreurRapportHomothetieNul, 3},
        {42, "A;A;C;Z", erreurAntecedentCentre, 2},
        {42, "A;B;A;Z", erreurRapportHomothetieNul, 3},
        {139, "degr\xE9;A;30;0;B;Z", erreurRapportSimilitudeNul, 3},
        {161, "degr\xE9;A;30;0;Z", erreurRapportSimilitudeNul, 3},
        {140, "A;A;C;D;Z", erreurRapportSimilitudeNul, 1},
        {140, "A;B;A;D;Z", erreurRapportSimilitudeNul, 1},
        {162, "A;B;A;Z", erreurPointsIdentiques, 1},
        {55, "A;vec(u);vec(v);0;1;Z", erreurPasPositif, 4},
        {55, "A;vec(u);vec(v);1;-1;Z", erreurPasPositif, 5},
        {59, "k;7;Z", erreurValeurIncorrecte, 2},
        {60, "Roxy;A;-1;Z", erreurValeurIncorrecte, 2},
        {113, "Uoxy;[AB];1.5;Z", erreurValeurIncorrecte, 2},
        {170, "Roxy;d;7;Z", erreurValeurIncorrecte, 2},
        {180, "Uoxy;ABC;7;Z", erreurValeurIncorrecte, 2},
        {181, "degr\xE9;ABC;7;Z", erreurValeurIncorrecte, 2},
        {172, "A;0.05;AUCUNE;Z", erreurValeurIncorrecte, 2},
        {172, "A;10.5;AUCUNE;Z", erreurValeurIncorrecte, 2},
        {172, "A;0.1;AUCUNE;Z", 0, 0},
        {101, "30001;w(n)=n;w", erreurIndicesSuite, 1},
        {145, "Roxy;0*X+0*Y=1;Z", erreurCoefficientsNuls, 1},
        {145, "Roxy;k*X=1;Z", 0, 0},  // not known before it is computed
        {174, "Roxy;0*X<1;Z", erreurCoefficientsNuls, 1},
        {173, "ouvert;(AB);A;Z", erreurPointSurDroite, 0},
        {173, "ouvert;(AB);B;Z", erreurPointSurDroite, 0},
    };
    for (const Cas& k : cas) {
        // A reading that succeeds does not necessarily clear the field, so it is emptied here; a
        // number left by the previous row could otherwise be mistaken for this one's.
        f.modeleDialogue->champEnErreur = 0;
        EXPECT_EQ(lis(k.code, k.texte), k.erreur) << k.code << " " << k.texte;
        if (k.champ != 0) { EXPECT_EQ(f.modeleDialogue->champEnErreur, k.champ) << k.code << " " << k.texte; }
    }
    // A check says what it checked.
    lis(22, "Q;0;250;AUCUNE;Z");
    EXPECT_EQ(nomErreur1.str(), "0");
}

TEST_F(Arguments, ReasonsLetTheReadingGoOn) {
    // A point on the line bounding a half-plane, or off the line it is measured on.
    EXPECT_EQ(lis(173, "ouvert;(AB);M;Z"), raisonPointSurLaDroite);
    EXPECT_EQ(d->nomDemande.str(), "Z");
    EXPECT_EQ(lis(173, "ouvert;(AB);C;Z"), 0);
    EXPECT_EQ(lis(49, "C;(AB);Z"), 0);  // from a text, not checked
    EXPECT_EQ(lis(49, "C;(AB);Z", origineDialogue), raisonPointHorsDroite);
    // M is on the line, so the same check from the dialog finds nothing to report.
    EXPECT_EQ(lis(49, "M;(AB);Z", origineDialogue), 0);
    // Aligned points from the dialog; the name is read all the same.
    EXPECT_EQ(lis(16, "ABM;Z", origineDialogue), raisonPointsAlignes);
    EXPECT_EQ(d->nomDemande.str(), "Z");
}

TEST_F(Arguments, CurvePointsReserved) {
    struct Cas {
        std::uint16_t code;
        const char* texte;
        std::uint16_t points;
    };
    // A number reserves its own count, but a formula may grow later and reserves the maximum: 40
    // vertices for k+3, 1500 points for k*100.
    const Cas cas[] = {
        {156, "6;A;B;Z", 6},
        {156, "k+3;A;B;Z", 40},
        {154, "Roxy;f;0,2;300;Z", 502},  // room for a graph of a function by values
        {154, "Roxy;f;0,2;1000;Z", 1000},
        {154, "Roxy;f;0,2;k*100;Z", 1500},
        {131, "R;X^2;0,1;100;Z", 100},
        {131, "R;X^2;0,1;k;Z", 1500},
        {23, "R;t;t;t;0,1;20;Z", 20},
        {175, "R;t;t;0,1;1500;Z", 1500},
        {37, "P;B;50;Z", 50},
        {177, "Roxy;q;0,10;Z", 1500},
    };
    for (const Cas& k : cas) {
        ASSERT_EQ(lis(k.code, k.texte), 0) << k.texte;
        EXPECT_EQ(d->descripteurDemande.nbPointsObj, k.points) << k.texte;
    }
    // A locus piloted by a whole number is drawn as separate fine points.
    cree(44, "0,5;n1");
    // P is a point and n1 a whole number from 0 to 5. Both start with the thick style, so only the
    // second may come out changed to fine points.
    for (const char* pilote : {"P", "n1"}) {
        d = requete(37, std::string(pilote) + ";B;50;Z");
        // The style is set before the analysis because it is the analysis that replaces it. The
        // helper lis would leave no place to do so.
        d->descripteurDemande.styleObjet.motStyle = styleEpais;
        analyseArgumentsCommande(f, *d);
        ASSERT_EQ(d->erreur, 0);
        EXPECT_EQ(pointsFins(d->descripteurDemande.styleObjet), pilote[0] == 'n') << pilote;
    }
}

TEST_F(Arguments, MemorisedPositions) {
    // Three different values, none of them a usual default, so that an exchange between zoom and
    // offsets would show.
    f.zoom = 2;
    f.decalageX = 3;
    f.decalageY = -4;
    ASSERT_EQ(lis(66, "Roxy, k, P;AUCUNE;Z"), 0);
    // The frame takes three reals, the zoom and the two offsets; k adds its value and P its
    // position on its support: 3 + 1 + 1 = 5.
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 5);
    EXPECT_EQ(reel(1), 2);
    EXPECT_EQ(reel(2), 3);
    EXPECT_EQ(reel(3), -4);
    EXPECT_EQ(reel(4), 3);  // k
    EXPECT_EQ(reel(5), reelObjet3(f, numero("P")));
    // From here on the number of the faulty field is checked too, and that needs a dialog model.
    dialogue();
    EXPECT_EQ(lis(66, "A, M;AUCUNE;Z"), erreurObjetNonLibre);
    EXPECT_EQ(nomErreur1.str(), "M");
    EXPECT_EQ(f.modeleDialogue->champEnErreur, 1);
    // Twenty free points fill the 40 reals a request holds; one more is refused.
    std::string liste = "A";
    // The letter turns through A to E while the number grows, so all the names differ: A, B1, C2,
    // D3, E4, A5 and so on up to E19.
    for (int k = 1; k < 20; ++k) liste += ", " + std::string(1, 'A' + k % 5) + std::to_string(k);
    // One point more than the list uses: A20 must exist, or the last reading would fail on an
    // unknown name before reaching the limit.
    for (int k = 1; k < 21; ++k) pointLibre(f, std::string(1, 'A' + k % 5) + std::to_string(k), k, 0);
    // Each free point stores two coordinates, and 20 x 2 = 40 fills the request exactly.
    ASSERT_EQ(lis(66, liste + ";AUCUNE;Z"), 0);
    EXPECT_EQ(d->descripteurDemande.nbReelsObj, 40);
    f.modeleDialogue->champEnErreur = 0;
    EXPECT_EQ(lis(66, liste + ", A20;AUCUNE;Z"), erreurStructureSaturee);
    EXPECT_EQ(f.modeleDialogue->champEnErreur, 1);
}

TEST_F(Arguments, IterativeCreation) {
    cree(15, "[AM];N");      // uses A and M
    cree(15, "[CD];O1");     // uses neither
    cree(126, "texte;T");
    // The fields list the objects to make again, the objects replaced and their replacements. They
    // are stored one after the other, 2 + 1 + 1 = 4 entries, and premierPoint keeps the length of
    // the first list so that the three can be told apart.
    ASSERT_EQ(lis(61, "M, N;A;M;AUCUNE;Z"), 0);
    EXPECT_EQ(d->descripteurDemande.premierPoint, 2);
    EXPECT_EQ(d->nombreListe, 4);
    // The rules tie the lists together. Each object to reproduce must depend on a replaced one,
    // each replaced one must be of use to them, replacements match in number and kind, and at
    // least one of them must be among the objects reproduced.
    verifieErreurs(
                   {
                       {61, "M, T;A;M;AUCUNE;Z", erreurNonReproductible},
                       {61, "M, Q;A;M;AUCUNE;Z", erreurNonReproductible},
                       {61, "M, N;M;N;AUCUNE;Z", erreurReproduitEtRemplace, "M"},
                       {61, "M, O1;A;M;AUCUNE;Z", erreurSansObjetAReproduire, "O1"},
                       {61, "M;A, C;M, M;AUCUNE;Z", erreurInutileAReproduire, "C"},
                       {61, "M, N;A;M, N;AUCUNE;Z", erreurListesInegales},
                       {61, "M, N;A, B;M;AUCUNE;Z", erreurListesInegales},
                       {61, "M, N;A;c;AUCUNE;Z", erreurRemplacement},
                       {61, "M;A;B;AUCUNE;Z", erreurRemplacantsHorsListe},
                   });
    lis(61, "M, N;A;c;AUCUNE;Z");
    // When the kinds do not match, both names carry their kind in parentheses: first the
    // replacement, then the object it would have replaced.
    EXPECT_EQ(nomErreur1.str(), "c (cercle)");
    EXPECT_EQ(nomErreur2.str(), "A (point)");
}

TEST_F(Arguments, RandomAssignmentAndPilotingStep) {
    cree(75, "j2");
    EXPECT_EQ(lis(67, "A, m;AUCUNE;Z"), 0);
    EXPECT_EQ(lis(67, "A, k;AUCUNE;Z"), erreurAffectationAleatoire);
    EXPECT_EQ(nomErreur1.str(), "k");
    // The change of a step: positive, and whole for the objects that move by whole steps.
    struct Cas {
        const char* objet;
        const char* pas;
        std::uint16_t erreur;
    };
    const Cas cas[] = {
        {"j2", "2", 0}, {"j2", "0.5", erreurPasEntier}, {"j2", "0", erreurPasPositif},
        {"k", "0.5", 0}, {"P", "-1", erreurPasPositif}, {"j2", "k", 0},
    };
    for (const Cas& c : cas) {
        // The new step is the only argument, so the object has to be set in the request
        // beforehand. Its construction code is copied as well because whether the step must be
        // whole depends on it: 0.5 suits k but not j2.
        d = requete(115, c.pas);
        d->descripteurDemande.codeConstruction = f.objets[numero(c.objet)].codeConstruction;
        d->numeroObjet = numero(c.objet);
        analyseArgumentsCommande(f, *d);
        EXPECT_EQ(d->erreur, c.erreur) << c.objet << " " << c.pas;
        EXPECT_EQ(d->texteArguments.str(), "");  // no name follows
    }
}

TEST_F(Arguments, KeysSharedOnlyWhenTheUserAgrees) {
    cree(76, "A;Q1");
    EXPECT_EQ(lis(76, "A;Q2"), 0);  // a figure text groups them silently
    // Both answers are tried on the same key. A refusal cancels the reading with an error;
    // agreement lets it go on. Either way the question is asked just once.
    for (const int reponse : {plat::IDNO, plat::IDYES}) {
        Reponses r(reponse);
        EXPECT_EQ(lis(76, "A;Q2", origineDialogue), reponse == plat::IDYES ? 0 : erreurAnnulee);
        EXPECT_EQ(r.demandes.size(), 1u);
    }
    Reponses r(plat::IDYES);
    // Reading Q1 again with its own key must not count as sharing, so the only question is about
    // replacing an existing object. Another key, or no key at all, asks nothing.
    EXPECT_EQ(lis(76, "A;Q1", origineDialogue), 0);  // its own key: a redefinition
    EXPECT_EQ(lis(76, "B;Q2", origineDialogue), 0);
    EXPECT_EQ(lis(76, "AUCUNE;Q2", origineDialogue), 0);
    EXPECT_EQ(r.demandes.size(), 1u);  // only the question to redefine Q1
}

TEST_F(Arguments, DialogFieldsCounted) {
    TmodeleDialogue& m = dialogue();
    // The counter starts from this value at each reading and ends one past the last field: 1 + 3 =
    // 4 for A, 2 and Z.
    m.debutCompteurChamps = 1;
    ASSERT_EQ(lis(41, "A;2;Z", origineDialogue), 0);
    EXPECT_EQ(m.compteurChamps, 4);  // three fields after the start
    // The hidden step is no field.
    ASSERT_EQ(lis(3, "AB;Z", origineDialogue), 0);
    EXPECT_EQ(m.compteurChamps, 3);
    ASSERT_EQ(lis(132, "Z", origineDialogue), 0);
    EXPECT_EQ(m.compteurChamps, 2);
    // An error names the field that holds it.
    EXPECT_EQ(lis(41, "A;W;Z", origineDialogue), erreurNomInconnu);
    EXPECT_EQ(m.champEnErreur, 2);
    // The two weighted points are in one field, so an unknown name in the second pair is still
    // reported in field 1.
    EXPECT_EQ(lis(21, "(A,1) (W,2);Z", origineDialogue), erreurNomInconnu);
    EXPECT_EQ(m.champEnErreur, 1);
    EXPECT_EQ(lis(145, "Roxy;X*Y=1;Z", origineDialogue), erreurNonLineaire);
    EXPECT_EQ(m.champEnErreur, 2);
    // The reported field stands; a later error does not move it.
    m.champEnErreur = 0;
    // The request is built without being analysed, so that errors can be reported on it by hand.
    // The pointer keeps it alive for as long as the reference is used.
    auto requeteFautive = requete(15, "");
    TdemandeCreation& r = *requeteFautive;
    r.erreur = erreurNomInconnu;
    signaleErreurArgument(f, r, erreurSyntaxe, 3);
    EXPECT_EQ(r.erreur, erreurNomInconnu);
    EXPECT_EQ(m.champEnErreur, 0);
    // A reason does not block, so a real error may take its place and bring its field with it. The
    // blocking error above had to stay.
    r.erreur = raisonPointsAlignes;
    signaleErreurArgument(f, r, erreurSyntaxe, 3);
    EXPECT_EQ(r.erreur, erreurSyntaxe);
    EXPECT_EQ(m.champEnErreur, 3);
}

TEST_F(Arguments, FreeObjectsTakeTheirFirstValues) {
    // A fixed seed makes the draws the same at each run, so a failure can be found again.
    plat::setRandomSeed(12345);
    struct Cas {
        std::uint16_t code;
        const char* texte;
        int reel;
        double min, max;
        bool entier;
    };
    // Each row gives the real that receives the drawn value, its limits and whether it must be
    // whole. An upper limit is excluded for a continuous draw and included for a whole one.
    const Cas cas[] = {
        {1, "L;Z", 3, -3, 0, true},  {3, "[AB];Z", 3, 0, 1, false}, {4, "h;Z", 3, 0, 1, false},
        {5, "d;Z", 3, 0, 1, false},  {6, "c;Z", 3, -std::numbers::pi, std::numbers::pi, false},
        {7, "a;Z", 3, 0, 1, false},  {74, "Z", 1, -5, 0, false},  {75, "Z", 1, -5, 5, true},
        {44, "0,5;Z", 4, 0, 1, false}, {45, "0,5;Z", 4, 0, 1, false}, {133, "K;Z", 4, 0, 1, false},
    };
    for (const Cas& k : cas) {
        const auto dansSonIntervalle = [&] {
            ASSERT_EQ(lis(k.code, k.texte), 0) << k.texte;
            const double x = reel(k.reel);
            EXPECT_GE(x, k.min) << k.texte;
            // For a whole value the comparison is with max + 1, so that max itself is accepted: 5
            // passes for code 75 because 5 < 6.
            EXPECT_LT(x, k.max + (k.entier ? 1 : 0)) << k.texte;
            if (k.entier) { EXPECT_EQ(x, std::round(x)) << k.texte; }
        };
        for (int essai = 0; essai < 20; ++essai) dansSonIntervalle();
        // Twenty random draws would rarely land on a limit, so the same checks are run again with
        // the draw forced to each end.
        vktest::auxDeuxBouts(dansSonIntervalle);
    }
    // The steps come from their defaults.
    EXPECT_EQ(lis(132, "Z"), 0);
    EXPECT_EQ(reel(3), 0.01);
    EXPECT_EQ(lis(75, "Z"), 0);
    EXPECT_EQ(reel(2), 1);
    EXPECT_EQ(lis(44, "0,5;Z"), 0);
    EXPECT_EQ(reel(1), 0);
    EXPECT_EQ(reel(5), 1);
    // Points on supports start from the drawn u, and a point on a circle from an angle in degrees.
    EXPECT_EQ(lis(3, "[AB];Z"), 0);
    EXPECT_EQ(reel(3), parametresPlacement.u);
    EXPECT_EQ(lis(6, "c;Z"), 0);
    EXPECT_TRUE(angleEnDegres(d->descripteurDemande));
    // The drawn angle is in degrees but is stored in radians: u = 90 would give a real of pi / 2.
    // The range from -180 to 180 thus matches the limits from -pi to pi in the table.
    EXPECT_DOUBLE_EQ(reel(3), parametresPlacement.u * std::numbers::pi / 180);
    EXPECT_GE(parametresPlacement.u, -180);
    EXPECT_LT(parametresPlacement.u, 180);
    // Origin 0 draws nothing: the parameters of the last reading are used again.
    const TparametresPlacement avant = parametresPlacement;
    EXPECT_EQ(lis(133, "K;Z", origineRemiseAZero), 0);
    EXPECT_EQ(reel(3), avant.u);
    EXPECT_EQ(reel(4), avant.v);
    EXPECT_EQ(lis(75, "Z", origineRemiseAZero), 0);
    // The same u is used again, but rounded, because this object only takes whole values.
    EXPECT_EQ(reel(1), base::arrondiCoordonnee(avant.u));
}

TEST_F(Arguments, PlacesOfNewPointsAndDisplays) {
    plat::setRandomSeed(777);
    // A free point from a text takes u and v; from the dialog, a pixel of the window away from its
    // edges and below the display zone.
    ASSERT_EQ(lis(132, "Z"), 0);
    EXPECT_EQ(reel(1), parametresPlacement.u);
    EXPECT_EQ(reel(2), parametresPlacement.v);
    f.hauteurZoneAffichages = 30;
    const auto dansLaFenetre = [&] {
        ASSERT_EQ(lis(132, "Z", origineDialogue), 0);
        // The reals are changed back to pixels, since the margins are a tenth of the window and
        // not a length in the figure. Vertically the tenth is taken from what is left under the 30
        // pixels of the display zone. One pixel of tolerance covers the rounding.
        const std::int32_t x = xEcranPoint(f, reel(1));
        const std::int32_t y = yEcranPoint(f, reel(2));
        EXPECT_GE(x, 0.1 * f.largeurFenetre - 1);
        EXPECT_LE(x, 0.9 * f.largeurFenetre + 1);
        EXPECT_GE(y, 30 + 0.1 * (f.hauteurFenetre - 30) - 1);
        EXPECT_LE(y, 30 + 0.9 * (f.hauteurFenetre - 30) + 1);
    };
    for (int essai = 0; essai < 50; ++essai) dansLaFenetre();
    vktest::auxDeuxBouts(dansLaFenetre);
    // An existing valid point stays where it is; an invalid one is placed again.
    Reponses oui(plat::IDYES);
    ASSERT_EQ(lis(132, "C", origineDialogue), 0);
    EXPECT_EQ(reel(1), 1);
    EXPECT_EQ(reel(2), 3);
    f.objets[numero("C")].nonValide = 1;
    ASSERT_EQ(lis(132, "C", origineDialogue), 0);
    // The draw could fall on one of the old coordinates by chance, so the test fails only if both
    // are unchanged.
    EXPECT_FALSE(reel(1) == 1 && reel(2) == 3);
    f.objets[numero("C")].nonValide = 0;

    // A point with whole coordinates: from the dialog, whole numbers from -3 to 3, or where it
    // stands rounded when it exists in Roxy.
    const auto coordonneesEntieres = [&] {
        ASSERT_EQ(lis(2, "Roxy;Z", origineDialogue), 0);
        // For this code the coordinates to be placed are reals 3 and 4 of the request, not 1 and 2
        // as for a free point.
        for (int r : {3, 4}) {
            EXPECT_EQ(reel(r), std::round(reel(r)));
            EXPECT_GE(reel(r), -3);
            EXPECT_LE(reel(r), 3);
        }
    };
    for (int essai = 0; essai < 30; ++essai) coordonneesEntieres();
    vktest::auxDeuxBouts(coordonneesEntieres);
    const std::uint8_t W = cree(2, "Roxy;W");
    // The point's position is set off the whole numbers: 1.6 must become 2 and -2.2 must become
    // -2.
    fixeReelObjet(f, W, 1, 1.6);
    fixeReelObjet(f, W, 2, -2.2);
    ASSERT_EQ(lis(2, "Roxy;W", origineDialogue), 0);
    EXPECT_EQ(reel(3), 2);
    EXPECT_EQ(reel(4), -2);
    ASSERT_EQ(lis(2, "R;W", origineDialogue), 0);  // another frame: placed again
    // The position in Roxy means nothing in R, so it is not rounded and taken over; the whole
    // numbers are drawn again between -3 and 3.
    EXPECT_LE(std::abs(reel(3)), 3);
    ASSERT_EQ(lis(2, "Roxy;W"), 0);  // from a text: u and v, the free-value sentences follow
    EXPECT_EQ(reel(3), parametresPlacement.u);

    // Displays: at (2, 1) without a display zone; with one, a new display somewhere along it.
    f.hauteurZoneAffichages = 0;
    ASSERT_EQ(lis(126, "texte;T"), 0);
    EXPECT_EQ(reel(1), 2);
    EXPECT_EQ(reel(2), 1);
    f.hauteurZoneAffichages = 20;
    const auto surLaBande = [&] {
        // A reading creates nothing, so T remains a new name and gets a new place at each call.
        // Once it really exists, further down, its place is kept.
        ASSERT_EQ(lis(59, "k;2;T"), 0);
        EXPECT_GE(reel(1), 2);
        EXPECT_LE(reel(1), 2 + f.largeurFenetre - 101);
        EXPECT_EQ(reel(1), std::round(reel(1)));
        EXPECT_EQ(reel(2), 1);
    };
    for (int essai = 0; essai < 50; ++essai) surLaBande();
    // Collects the abscissa at each forced end. The two values, 2 and then 2 + width - 101, also
    // show that both limits can be reached.
    std::vector<double> bouts;
    vktest::auxDeuxBouts([&] {
        surLaBande();
        bouts.push_back(reel(1));
    });
    EXPECT_EQ(bouts, (std::vector<double>{2, 2 + f.largeurFenetre - 101.0})) << "both ends of the band";
    const std::uint8_t T = cree(126, "texte;T");
    // The values 57 and 9 could not come from the first place (2, 1), and 9 is off the band.
    // Finding them again shows that an existing display keeps its position even when its text
    // changes.
    fixeReelObjet(f, T, 1, 57);
    fixeReelObjet(f, T, 2, 9);
    ASSERT_EQ(lis(126, "autre texte;T"), 0);
    EXPECT_EQ(reel(1), 57);
    EXPECT_EQ(reel(2), 9);
    // A window narrower than the margin still gives the first place.
    f.largeurFenetre = 60;
    ASSERT_EQ(lis(126, "texte;T2"), 0);
    EXPECT_EQ(reel(1), 2);
    ASSERT_EQ(lis(126, "texte;T2", origineRemiseAZero), 0);
    EXPECT_EQ(reel(1), parametresPlacement.u);
}

TEST_F(Arguments, AnObjectOfAnEmptyPrototypeSlotIsRefused) {
    // No prototype of the figure is in these slots. The number comes with the request, so it has
    // to be checked before it is used to find a prototype.
    for (const std::uint8_t numero : {3, 51, 255}) {
        d = requete(15, "[AB];Z");
        d->descripteurDemande.numeroPrototype = numero;
        analyseArgumentsCommande(f, *d);
        EXPECT_EQ(d->erreur, erreurSyntaxe) << int(numero);
    }
    const std::uint8_t M = numero("M");
    // The same bad number is now put on an object of the figure. Writing it gives an empty text
    // instead of a sentence.
    f.objets[M].numeroPrototype = 3;
    EXPECT_EQ(ecrit(f, M), "");
}

TEST_F(Arguments, DialogFieldChecksRewriteInMathText) {
    const std::string s = std::string(1, '\\');
    struct Cas {
        // The three checks share this signature, so one table can run them all: the text is
        // replaced in place and the error is returned through the last parameter.
        void (*verifie)(const TfigureVarenda&, std::string&, std::size_t, std::uint16_t&);
        const char* texte;
        std::uint16_t erreur;
        const char* resultat;
    };
    // On success each name or formula is put between backslashes, its displayed form first and its
    // source after ";s:". Separators are made uniform on the way. On any error the field keeps
    // exactly what was typed, so that it can be corrected.
    const Cas cas[] = {
        {analyseListePointsPonderes, "(A,1), (B,k)", 0, " (\\A;s:A\\,\\1\\) (\\B;s:B\\,\\k;s:k\\)"},
        {analyseListePointsPonderes, "", erreurDonneeManquante, ""},
        {analyseListePointsPonderes, "(A,1) (B 2)", erreurSyntaxe, "(A,1) (B 2)"},
        {analyseListePointsPonderes, "(W,1)", erreurNomInconnu, "(W,1)"},
        {analyseTableauDeValeurs, "(k,2) (m,3)", 0, " (\\k;s:k\\,\\2\\) (\\m;s:m\\,\\3\\)"},
        {analyseTableauDeValeurs, "(A,2)", erreurObjetNeConvientPas, "(A,2)"},
        {analyseListeObjetsOuExpressions, "B, k+1", 0, " \\B;s:B\\ \\k+1;s:k\\"},
        {analyseListeObjetsOuExpressions, " , ", erreurDonneeManquante, " , "},
        {analyseListeObjetsOuExpressions, "B, W", erreurNomInconnu, "B, W"},
    };
    for (const Cas& k : cas) {
        std::string texte = k.texte;
        std::uint16_t erreur = 0;
        k.verifie(f, texte, 255, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.texte;
        EXPECT_EQ(texte, k.resultat) << k.texte;
    }
    std::string texte = "(A,1) (B,2)";
    std::uint16_t erreur = 0;
    // The size given limits the rewritten text, which is longer than the original. It is cut at 12
    // characters even in the middle of a formula, and no error is reported.
    analyseListePointsPonderes(f, texte, 12, erreur);
    EXPECT_EQ(texte, " (\\A;s:A\\,\\1");
}

}  // namespace
