// Objects described to the outside: definition sentences, definitions in mathematical text with
// their state and recall marks, dialog arguments, model sentences and wrapped lines.
#include <gtest/gtest.h>

#include "plane/foundation/phrases.h"
#include "plane/model/styles.h"
#include "plane/text/definitions.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// Objects are read in order of dependence: the segment needs A and B, and the midpoint needs the
// segment. The tests then find them by name.
class Definitions : public TexteFigure {
protected:
    void SetUp() override {
        ASSERT_EQ(lit(joint({"A point libre", "B point libre", "Segment [AB]", "I milieu du segment [AB]",
                             "m r\xE9""el libre de [0,10]"})),
                  0);
    }
};

// The counted width of each line of a wrapped text: no symbol list, no backslash.
std::vector<std::size_t> largeurs(const std::string& t) {
    // Starts with one line of width 0, so a text without '\r' gives one width and a text with n of
    // them gives n + 1.
    std::vector<std::size_t> l{0};
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            l.push_back(0);
        } else if (t[i] == ';') {
            i = t.find('\\', i);
            if (i == std::string::npos) break;
        } else if (t[i] != '\\') {
            ++l.back();
        }
    }
    return l;
}

TEST_F(Definitions, PredefinedObjectsHaveTheirFixedDescriptions) {
    EXPECT_EQ(phraseDefinitionObjet(f, objetOrigine), "o origine du rep\xE8re Roxy");
    EXPECT_EQ(phraseDefinitionObjet(f, objetRoxy), "Roxy rep\xE8re orthonormal");
    EXPECT_EQ(phraseDefinitionObjet(f, objetUoxy), "Uoxy unit\xE9 de longueur li\xE9""e au rep\xE8re Roxy");
    EXPECT_EQ(definitionMathObjet(f, objetRoxy), "\\Roxy;s:Roxy\\ rep\xE8re orthonormal");
    // An object named inside a description becomes a symbol with its own list, just like the
    // object described.
    EXPECT_EQ(definitionMathObjet(f, objetUoxy), "\\Uoxy;s:Uoxy\\ unit\xE9 de longueur li\xE9""e au rep\xE8re \\Roxy;s:Roxy\\");
    EXPECT_EQ(definitionMathObjet(f, objetTemps), "\\time;s:time\\ repr\xE9sente l'heure (en secondes)");
}

TEST_F(Definitions, UserObjectsAreDescribedByTheirSentences) {
    EXPECT_EQ(phraseCreationObjet(f, objet("I")), "\r\nI milieu du segment [AB]");
    EXPECT_EQ(phraseDefinitionObjet(f, objet("I")), "I milieu du segment [AB]");
    const std::string math = definitionMathObjet(f, objet("I"));
    // Byte 255 stands for ";" inside an item while arguments are being put together; the finished
    // definition must hold none.
    EXPECT_EQ(math.find('\xFF'), std::string::npos);
    EXPECT_NE(math.find("\\I;s:I\\"), std::string::npos) << math;
    EXPECT_EQ(argumentsObjetPourDialogue(f, objet("[AB]"), 80), "AB");
    // In the current language.
    langue(2);
    EXPECT_EQ(phraseCreationObjet(f, objet("I")), "\r\nI midpoint of segment [AB]");
}

TEST_F(Definitions, StatesAndRecallMarks) {
    TdescripteurObjet& i = f.objets[objet("I")];
    const std::string definition = definitionMathObjet(f, objet("I"));
    EXPECT_EQ(definitionObjetEtEtat(f, objet("I")), definition);
    // The marks are added one on top of the other and never taken off, so each expectation also
    // shows which mark wins: protection adds a line, the recall limit reduces the definition to
    // name and kind, and forbidden access hides even the name.
    fixeMarqueObjet(i, marqueProtege, true);
    EXPECT_EQ(definitionObjetEtEtat(f, objet("I")), definition + "\r$r" + phraseDeNumero(11315));
    fixeMarqueObjet(i, marqueProtegeRappelLimite, true);
    EXPECT_EQ(definitionObjetEtEtat(f, objet("I")), "\\I;s:I\\ point\r$r" + phraseDeNumero(11317));
    fixeMarqueObjet(i, marqueAccesInterdit, true);
    EXPECT_EQ(definitionObjetEtEtat(f, objet("I")), "$r" + phraseDeNumero(11313));

    TdescripteurObjet& a = f.objets[objet("A")];
    fixeMarqueObjet(a, marqueBloque, true);
    fixeMarqueObjet(a, marqueProtege, true);
    // Blocked and protected together give sentence 11316, where protection alone gave 11315 for I.
    EXPECT_EQ(definitionObjetEtEtat(f, objet("A")), definitionMathObjet(f, objet("A")) + "\r$r" + phraseDeNumero(11316));
    a.nonValide = 1;
    const std::string rappel = definitionObjetRappel(f, objet("A"));
    EXPECT_EQ(rappel, "xx " + definitionMathObjet(f, objet("A")) + " (*)");
}

TEST_F(Definitions, ALoopedNumberSaysSo) {
    fixeMarqueObjet(f.objets[objet("m")], marqueSecondeSolution, true);
    const std::string d = definitionMathObjet(f, objet("m"));
    const std::string fin = " (" + phraseDeNumero(2410) + ")";
    // The sizes are unsigned: with a definition shorter than the ending, the subtraction below
    // would wrap round and substr would throw.
    ASSERT_GE(d.size(), fin.size());
    EXPECT_EQ(d.substr(d.size() - fin.size()), fin);
}

TEST_F(Definitions, ModelSentencesAreFilledPlaceholderByPlaceholder) {
    // Values are separated by ";" and taken by number, so AB, the second one, serves both places
    // marked #2.
    EXPECT_EQ(remplitPhraseModele("#1 milieu de #2 et #2", "M;AB"), "M milieu de AB et AB");
    // The last placeholder takes what is left.
    EXPECT_EQ(remplitPhraseModele("#1 passe par #2", "c;A;B"), "c passe par A;B");
    // A value that holds a placeholder is not filled again.
    EXPECT_EQ(remplitPhraseModele("#1 et #2 et #1", "#1x;y"), "#1x et y et #1x");
    // A comma does not separate values: "0,pi" is the fourth of six. The sentence uses them in its
    // own order, with the sixth, C, coming first and the first, R, last.
    EXPECT_EQ(phraseAvecParametresMath(2087, "R;t;2*t;0,pi;100;C", false),
              "C courbe en polaires: \\~r;s:~r\\=2*t, t d\xE9""crivant [0,pi] (100 points, rep\xE8re R)");
}

TEST_F(Definitions, LongDefinitionsAreWrappedOutsideParentheses) {
    std::string t;
    // "mot0 " to "mot9 " have 5 characters and "mot10 " to "mot29 " have 6, so 50 + 120 = 170 in
    // words. The parenthesis adds 48 letters, 47 blanks and its two signs, 97 in one piece.
    for (int i = 0; i < 30; ++i) t += "mot" + std::to_string(i) + " ";
    t += "(a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r s t u v) fin";
    std::string coupe = t;
    coupeLignesLongues(coupe);
    const std::vector<std::size_t> l = largeurs(coupe);
    ASSERT_GT(l.size(), 3u);
    // The lines of words keep within the width; the parenthesis, never cut, takes a line of its
    // own before the last word.
    for (std::size_t i = 0; i + 2 < l.size(); ++i) EXPECT_LE(l[i], largeurLigneMax) << coupe;
    // The last line but one is the parenthesis, left out of the loop above because it may pass the
    // width.
    EXPECT_GT(l[l.size() - 2], largeurLigneMax);
    // The parenthesis is never cut.
    EXPECT_NE(coupe.find("(a b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o p q r s t u v)"),
              std::string::npos);
    // Symbol lists count for nothing; text without a blank outside parentheses is not wrapped.
    std::string symboles = "\\a;s:" + std::string(200, 'x') + "\\ b";
    // More than 200 characters, but the counted width is 3: a, the blank and b.
    coupeLignesLongues(symboles);
    EXPECT_EQ(symboles.find('\r'), std::string::npos);
    // The one blank stands inside the parentheses, where no cut is allowed, so the text stays too
    // wide.
    std::string sansBlanc = "(" + std::string(150, 'y') + " z)";
    coupeLignesLongues(sansBlanc);
    EXPECT_EQ(sansBlanc.find('\r'), std::string::npos);
}

}  // namespace
