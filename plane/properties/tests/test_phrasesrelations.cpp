// The relation sentences: equal objects, equality and order with temporary objects, functions
// and sequences, points on objects, parallel lines, and variability.
#include <gtest/gtest.h>

#include "figuretest.h"
#include "plane/model/annulation.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/properties/phrasesrelations.h"
#include "plane/properties/variabilite.h"
#include "plane/text/ecriture.h"

namespace vr::test {
namespace {

class PhrasesRelationsTest : public FigureTest {
protected:
    // The values are chosen so that truth now and truth in general can differ: A is at (1,1), B at
    // (5,3), a = 1, b = 2, e = 3 and c = a+b = 3. Thus c and e are equal at present, but moving a
    // or b separates them.
    PhrasesRelationsTest() {
        lit({"A point libre", "B point libre", "Objet libre A, param\xE8tres: 1, 1", "Objet libre B, param\xE8tres: 5, 3",
             "d droite (AB)", "a r\xE9""el libre", "Objet libre a, param\xE8tre: 1", "b r\xE9""el libre",
             "Objet libre b, param\xE8tre: 2", "e r\xE9""el libre", "Objet libre e, param\xE8tre: 3", "c = a+b"});
    }
    // Writes the whole figure as text. Comparing two such texts shows whether a sentence changed
    // something in between.
    std::string texte() const {
        std::string t;
        ecritTexteFigure(f, t);
        return t;
    }
    struct Cas {
        const char* phrase;
        int code;
    };
    // Each sentence answers its code without a box and leaves the figure as it found it: its
    // text, its undo steps and its modified flag.
    void verifie(std::initializer_list<Cas> cas) {
        // Runs each sentence and compares the figure before and after. It suits sentences that
        // answer silently; those that show a box are checked apart through reponse.
        for (const Cas& c : cas) {
            // The modified flag is tried with both values: a sentence that forced it to 0 or to 1
            // would go unnoticed if only that value were tried.
            for (const std::uint8_t modifiee : {0, 1}) {
                f.figureModifiee = modifiee;
                const std::string avant = texte();
                // The object count shows a temporary object left behind, and the undo count a step
                // recorded by the test sentence.
                const int objets = f.nbObjets, annulations = nbAnnulations(f);
                const Reponse r = reponse(c.phrase);
                EXPECT_EQ(r.code, c.code) << c.phrase;
                // The message is built only when the check fails, hence when there is at least one
                // box, so front() is not reached on an empty list.
                EXPECT_TRUE(r.boites.empty()) << c.phrase << ": " << r.boites.front();
                EXPECT_EQ(f.nbObjets, objets) << c.phrase;
                EXPECT_EQ(texte(), avant) << c.phrase;
                EXPECT_EQ(nbAnnulations(f), annulations) << c.phrase;
                EXPECT_EQ(f.figureModifiee, modifiee) << c.phrase;
            }
        }
    }
};

using Boites = std::vector<std::string>;

TEST_F(PhrasesRelationsTest, EqualityOfObjectsAndOfValuesWithTemporaryObjects) {
    // With a+b = 3 and e = 3, the equality holds now but not once a or b moves: the answer is 53,
    // and 0 when the sentence speaks of values. Against 4 it is false already, which gives 52. A
    // tolerance does not turn 53 into 0, and an unknown name or a malformed expression gives 51.
    verifie({
        {"Teste \xE9galit\xE9 de A et d", 52},
        {"Teste \xE9galit\xE9 de a+b et c", 0},
        {"Teste \xE9galit\xE9 de c et a+b", 0},
        {"Teste \xE9galit\xE9 de a+b et e", 53},
        {"Teste \xE9galit\xE9 des valeurs de a+b et e", 0},
        {"Teste \xE9galit\xE9 des valeurs de a+b et 4", 52},
        {"Teste \xE9galit\xE9 de 2*a et a+a", 0},  // two temporary objects
        {"Teste \xE9galit\xE9 de a+b et e (tol\xE9rance: 5)", 53},
        {"Egalit\xE9 de a+b et c", 0},
        {"Teste \xE9galit\xE9 de Q et a", 51},
        {"Teste \xE9galit\xE9 de a+ et a", 51},  // the expression is refused, silently
    });
}

TEST_F(PhrasesRelationsTest, TheReportSwitchAndTheTemporaryNamesAreLeftAsFound) {
    lit({"Z0 = 7"});
    // Both states of the switch are tried, each with an accepted and a refused expression, because
    // a refusal leaves by another path that must put the switch back too. The last turn leaves it
    // on.
    for (const bool actif : {false, true}) {
        signalementCreationActif = actif;
        EXPECT_EQ(teste("Teste \xE9galit\xE9 de a+b et c"), 0);
        EXPECT_EQ(teste("Teste \xE9galit\xE9 de a+ et c"), 51);
        EXPECT_EQ(signalementCreationActif, actif);
    }
    // 3+4 needs a temporary object while the first temporary name already belongs to the figure.
    // Taking that name regardless would compare Z0 with itself or overwrite it.
    EXPECT_EQ(teste("Teste \xE9galit\xE9 de Z0 et 3+4"), 0) << "Z0 is taken: the temporary is Z1";
    // Z0 still holds its own value, so the temporary object neither replaced nor redefined it.
    EXPECT_EQ(reel("Z0", 1), 7);
}

TEST_F(PhrasesRelationsTest, OrderOfTwoRealNumbers) {
    lit({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 2"});
    // With a = 1 and c = 3 the order holds for the present values, hence 0 with the word "valeur".
    // In general it needs b to stay positive, and b is free, hence 53. By contrast a+1 exceeds a
    // wherever a goes. Comparing a real with a point gives 56.
    verifie({
        {"Teste valeur de x inf\xE9rieure \xE0 valeur de 3", 0},
        {"Teste valeur de 3 inf\xE9rieure \xE0 valeur de x", 52},
        {"Teste a inf\xE9rieur \xE0 A", 56},
        {"Teste a inf\xE9rieur \xE0 c", 53},  // c = a + b, b free: not in general
        {"Teste valeur de a inf\xE9rieure \xE0 valeur de c", 0},
        {"Teste a inf\xE9rieur \xE0 a+1", 0},
    });
}

TEST_F(PhrasesRelationsTest, AFullFigureAnswers51WithoutMakingAnything) {
    while (f.nbObjets < nombreObjetsSansTemporaire) lit({"Z" + std::to_string(f.nbObjets) + " = 1"});
    // The loop above stops at the last count that still admits a temporary object. a+b would need
    // one, so the sentence answers 51 and the count must stay where it was.
    EXPECT_EQ(teste("Teste \xE9galit\xE9 de a+b et c"), 51);
    EXPECT_EQ(f.nbObjets, nombreObjetsSansTemporaire);
    EXPECT_EQ(teste("Teste \xE9galit\xE9 de a et a"), 0) << "designations need no temporary object";
}

TEST_F(PhrasesRelationsTest, ExistenceOfAnEqualObject) {
    lit({"k cercle de centre A passant par B", "C point libre", "Objet libre C, param\xE8tres: 1, 1",
         "I milieu du segment [AB]", "J milieu du segment [BA]", "vec(u) = vec(A,B)", "vec(v) = vec(A,B)"});
    // 51 is also the answer when the figure holds no other object of the kind, as for the only
    // circle k. For d there are other lines to try but none is equal, which gives 52. For a, the
    // nearest other real is b = 2, out of reach of a tolerance of 1.
    verifie({
        {"Teste existence d'un objet \xE9gal \xE0 k", 51},
        {"Teste existence d'un objet \xE9gal \xE0 A", 53},
        {"Teste existence d'un objet de valeur \xE9gale \xE0 la valeur de A", 0},
        {"Teste existence d'un objet \xE9gal \xE0 I", 0},
        {"Teste existence d'un objet \xE9gal \xE0 vec(u)", 0},
        {"Teste existence d'un objet \xE9gal \xE0 d", 52},  // the axes are lines
        {"Teste existence d'un objet \xE9gal \xE0 Q", 51},
        {"Teste existence d'un objet \xE9gal \xE0 a (tol\xE9rance: 1)", 52},
    });
    // A tolerance of 0 is not ignored: the sentence is refused and the box names the 0.
    EXPECT_EQ(reponse("Teste existence d'un objet \xE9gal \xE0 A (tol\xE9rance: 0)").boites,
              (Boites{"ERREUR: Mot non reconnu: 0"}));
}

TEST_F(PhrasesRelationsTest, ExistenceTriesEveryCandidatePastForty) {
    // The added points stand at (i, -1), away from the midpoint (3, 2) of A and B, so none of them
    // can be taken for K.
    for (int i = 0; i < 45; ++i) {
        const std::string p = "P" + std::to_string(i);
        lit({p + " point libre", "Objet libre " + p + ", param\xE8tres: " + std::to_string(i) + ", -1"});
    }
    // L is built after all these points, which puts it at the end of the candidates. A search that
    // gave up earlier would miss it.
    lit({"L milieu du segment [AB]", "K milieu du segment [BA]"});
    // These two checks guard the setting itself: more than 45 candidates, L the last. Without them
    // the final answer could be 0 without the long list having been walked.
    ASSERT_GT(listeAutresObjetsDeGenre(f, objet("K"), categoriePoint).size(), 45u);
    EXPECT_EQ(listeAutresObjetsDeGenre(f, objet("K"), categoriePoint).back(), objet("L"));
    EXPECT_EQ(teste("Teste existence d'un objet \xE9gal \xE0 K"), 0) << "the last candidate is the equal one";
}

TEST_F(PhrasesRelationsTest, AnOperandWithASeparatorChangesNoObject) {
    const std::string avant = texte();
    // The semicolon separates names in lists. An operand that contains one must be refused whole,
    // with 51, and not read as 5 followed by b.
    EXPECT_EQ(teste("Teste \xE9galit\xE9 de 5;b et c"), 51);
    EXPECT_EQ(teste("Teste valeur de 5;b inf\xE9rieure \xE0 valeur de c"), 51);
    // One comparison after both sentences is enough: a change made by either of them would still
    // show in the text.
    EXPECT_EQ(texte(), avant);
}

TEST_F(PhrasesRelationsTest, ObjectsWithoutAnEqualityAreRefusedByName) {
    // The two displays have the same text, so the refusal comes from their kind and not from a
    // difference between them. The box names the first operand.
    lit({"t1 affichage du texte: un", "t2 affichage du texte: un"});
    for (const char* phrase : {"Teste \xE9galit\xE9 de t1 et t2", "Teste existence d'un objet \xE9gal \xE0 t1"}) {
        const Reponse r = reponse(phrase);
        EXPECT_EQ(r.code, 50) << phrase;
        EXPECT_EQ(r.boites, (Boites{"ERREUR: Mot non reconnu: t1"})) << phrase;
    }
}

TEST_F(PhrasesRelationsTest, PointsOnObjectsAndLines) {
    // C at (3,2) is on the line through (1,1) and (5,3), but only by its present place. As p is
    // parallel to d and passes through C, the two lines now coincide and their intersection P is
    // undefined.
    lit({"C point libre", "Objet libre C, param\xE8tres: 3, 2", "I milieu du segment [AB]",
         "p droite parall\xE8le \xE0 d passant par C", "P point d'intersection des droites d et p"});
    verifie({
        {"Teste point C sur d", 53},
        {"Point C sur d", 53},
        {"Teste valeur du point C sur valeur de d", 0},
        {"Teste point I sur [AB]", 0},
        {"Teste point A sur (AB)", 0},
        {"Teste valeur du point P sur valeur de d", 54},
        {"Teste point Q sur d", 51},
        {"Teste parall\xE9lisme des droites d et p", 0},
        {"Teste parall\xE9lisme des droites d et (AC)", 53},
        {"Teste orthogonalit\xE9 des droites d et p", 52},
        {"Teste parall\xE9lisme des valeurs des droites (AB) et p", 0},
    });
    // A segment is not accepted where a line is asked for, although it has a direction. The
    // refusal is a box with 50 and not a silent false answer.
    const Reponse r = reponse("Teste parall\xE9lisme des droites [AB] et d");
    EXPECT_EQ(r.code, 50);
    EXPECT_EQ(r.boites, (Boites{"ERREUR: Mot non reconnu: [AB]"}));
    // Each slot checks its own kind: d is refused as a point, and a as an object that a point
    // could lie on.
    EXPECT_EQ(reponse("Teste point d sur d").boites, (Boites{"ERREUR: Mot non reconnu: d"}));
    EXPECT_EQ(reponse("Teste point C sur a").boites, (Boites{"ERREUR: Mot non reconnu: a"}));
}

TEST_F(PhrasesRelationsTest, FunctionsAndSequencesOnAnInterval) {
    lit({"f fonction: x|->x^2", "g fonction: x|->x*x", "h fonction: x|->x^2+a",
         "u suite d\xE9""finie \xE0 partir de 0 par u(n)=2*n", "v suite d\xE9""finie \xE0 partir de 0 par v(n)=n+n"});
    // With a = 1, h exceeds f by 1 at every x, so they differ on the whole interval and the answer
    // is 52. The word "fonctions" is accepted for two sequences, since the operands' own category
    // is what counts.
    verifie({
        {"Teste \xE9galit\xE9 des fonctions f et g sur 0,10", 0},
        {"Teste \xE9galit\xE9 des valeurs des fonctions f et g sur 0,10", 0},
        {"Teste \xE9galit\xE9 des fonctions f et h sur 0,10", 52},
        {"Teste \xE9galit\xE9 des suites u et v sur 0,10", 0},
        {"Teste \xE9galit\xE9 des fonctions u et v sur 0,10", 0},  // the category decides
        {"Teste \xE9galit\xE9 des fonctions f et g sur 0,10 (tol\xE9rance: 1)", 0},
        {"Teste \xE9galit\xE9 des fonctions f et q sur 0,10", 51},
    });
    // The operands must be of one category. For f and u the second is named, for A and u the
    // first, because a point is neither a function nor a sequence. An unreadable bound is named in
    // the same way.
    EXPECT_EQ(reponse("Teste \xE9galit\xE9 des fonctions f et u sur 0,10").boites, (Boites{"ERREUR: Mot non reconnu: u"}));
    EXPECT_EQ(reponse("Teste \xE9galit\xE9 des fonctions A et u sur 0,10").boites, (Boites{"ERREUR: Mot non reconnu: A"}));
    EXPECT_EQ(reponse("Teste \xE9galit\xE9 des fonctions f et g sur 0,q").boites, (Boites{"ERREUR: Mot non reconnu: q"}));
}

TEST_F(PhrasesRelationsTest, Variability) {
    lit({"P point de coordonn\xE9""es (1,2) dans le rep\xE8re Roxy", "I milieu du segment [AB]", "r = a/10000",
         "Q milieu du segment [PP]"});
    // P has constant coordinates and Q depends on P alone, so neither moves. r does depend on a,
    // but divided by 10000 its changes are too small to count: it answers 57 as variable, and 0
    // for having variable antecedents.
    verifie({
        {"Teste A variable", 0},
        {"Teste I variable", 0},
        {"Teste P variable", 57},
        {"Teste P a des ant\xE9""c\xE9""dents variables", 57},
        {"Teste I a des ant\xE9""c\xE9""dents variables", 0},
        {"Teste A a des ant\xE9""c\xE9""dents variables", 0},
        {"Teste r variable", 57},
        {"Teste r a des ant\xE9""c\xE9""dents variables", 0},
        {"Teste Q variable", 57},
        {"Teste W variable", 51},
    });
    EXPECT_EQ(testeVariabilite(f, "A", 3), 1) << "an unknown kind does not hold";
}

TEST_F(PhrasesRelationsTest, VariabilityLeavesTheLibrarysBackupAlone) {
    sauvegardeFigure(f);  // a command's backup, made before the test
    TfigureVarenda* sauvegarde = figureSauvegardee();
    ASSERT_NE(sauvegarde, nullptr);
    // The reals are copied because an unchanged pointer would not show that the contents of the
    // backup had been overwritten.
    const std::array<double, capaciteReels> reelsSauves = sauvegarde->reels;
    EXPECT_EQ(teste("Teste A variable"), 0);
    EXPECT_EQ(figureSauvegardee(), sauvegarde);
    EXPECT_EQ(sauvegarde->reels, reelsSauves);
    // The backup is reached without naming a figure, so it is not tied to this fixture. It has to
    // be released here or it would outlast the test.
    libereSauvegardeFigure();
}

}  // namespace
}  // namespace vr::test
