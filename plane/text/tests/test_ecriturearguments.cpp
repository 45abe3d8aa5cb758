// The written forms of arguments: mathematical text, the predefined objects, intersection points,
// the unit of length, the graph of a function by values, and the texts of stored formulas.
#include <gtest/gtest.h>

#include "figurearguments.h"
#include "plane/model/styles.h"
#include "plane/text/textesformules.h"

using namespace vr;
using namespace vr::test;

namespace {

using Ecriture = FigureArguments;

// In mathematical text ";" inside an item is the byte 255; "|" stands for it below.
std::string lisible(std::string t) {
    for (char& c : t)
        if (c == '\xFF') c = '|';
    return t;
}

TEST_F(Ecriture, MathTextForms) {
    struct Cas {
        std::uint16_t code;
        const char* texte;
        const char* math;
    };
    const Cas cas[] = {
        {15, "[AB];Z", "[\\A|s:A\\\\B|s:B\\];\\Z|s:Z\\"},
        {15, "s;Z", "\\s|s:s\\;\\Z|s:Z\\"},
        {53, "AB+k;Z;Uoxy", "\\dist(A,B)+k|s:k\\;\\Z|s:Z\\;\\Uoxy|s:Uoxy\\"},
        {53, "k\xB2+q(2)+f(1);Z", "\\k^2+q_(2)+f(1)|s:k,q|f:f\\;\\Z|s:Z\\"},
        {53, "3;Z", "\\3\\;\\Z|s:Z\\"},
        {24, "vec(u);A;Z", "\\vec(u)\\;\\A|s:A\\;\\Z|s:Z\\"},
        {57, "vec(u)+vec(v);vec(Z)", "\\vec(u)+vec(v)\\;\\vec(Z)\\"},
        {54, "x;x^2+k;Z", "\\x\\;\\x^2+k|s:x,k\\;\\Z|s:Z\\"},
        {175, "R;t;1+t;0,pi;100;Z", "\\R|s:R\\;\\t\\;\\1+~q|s:t\\;\\0\\,\\pi\\;\\100\\;\\Z|s:Z\\"},
        {102, "0;1;w(n)=2*w(n-1)+k;w", "\\0\\;\\1\\;\\w_(n)=2*w_(n-1)+k|s:n,w,k\\;\\w|s:w\\"},
        {145, "Roxy;2*X+3*Y=k;Z", "\\Roxy|s:Roxy\\;\\2*X+3*Y=k|s:X,Y,k\\;\\Z|s:Z\\"},
        {30, "(AB)", "(\\A|s:A\\\\B|s:B\\)"},
        {10, "(AB);d;Z", "(\\A|s:A\\\\B|s:B\\);\\d|s:d\\;\\Z|s:Z\\"},
        {4, "[AB);Z", "[\\A|s:A\\\\B|s:B\\);\\Z|s:Z\\"},
        {9, "Uoxy;ox;1;Z", "\\Uoxy|s:Uoxy\\;\\ox\\;\\1\\;\\Z|s:Z\\"},
        {62, "A, c, s;AUCUNE;Z", "\\A|s:A\\, \\c|s:c\\, \\s|s:s\\;\\AUCUNE\\;\\Z|s:Z\\"},
        {21, "(A,1) (B,k);Z", "(\\A|s:A\\,\\1\\) (\\B|s:B\\,\\k|s:k\\);\\Z|s:Z\\"},
        {126, "x vaut val(k);Z", "x vaut val(\\k|s:k\\);\\Z|s:Z\\"},
        {50, "degr\xE9;ABC;Z", "degr\xE9;\\A|s:A\\\\B|s:B\\\\C|s:C\\;\\Z|s:Z\\"},
        {44, "0,5;Z", "\\0\\,\\5\\;\\Z|s:Z\\"},
    };
    // Each object gets a name of its own: Z becomes Z1, Z2 ... wherever it stands.
    int rang = 0;
    for (const Cas& k : cas) {
        const std::string nom = "Z" + std::to_string(++rang);
        auto renomme = [&nom](std::string t) {
            std::string r;
            for (char c : t) r += c == 'Z' ? nom : std::string(1, c);
            return r;
        };
        const std::string texte = renomme(k.texte);
        const std::uint8_t n = cree(k.code, texte);
        ASSERT_NE(n, 0) << texte;
        EXPECT_EQ(lisible(ecrit(f, n, TformeArguments::math)), renomme(k.math)) << texte;
        EXPECT_EQ(ecrit(f, n), texte) << texte;  // the sentence form holds no byte 255
    }
}

TEST_F(Ecriture, LongListsStayInSentenceForm) {
    std::string liste = "A";
    for (int k = 1; k <= 20; ++k) liste += ", " + std::string(1, 'A' + k % 5) + std::to_string(k);
    for (int k = 1; k <= 20; ++k) pointLibre(f, std::string(1, 'A' + k % 5) + std::to_string(k), k, 0);
    const std::uint8_t n = cree(62, liste + ";AUCUNE;Z");
    const std::string math = ecrit(f, n, TformeArguments::math);
    EXPECT_EQ(math.substr(0, liste.size() + 1), liste + ";");
    const std::uint8_t court = cree(62, "A, B;AUCUNE;Z2");
    EXPECT_EQ(lisible(ecrit(f, court, TformeArguments::math)).substr(0, 17), "\\A|s:A\\, \\B|s:B\\;");
}

TEST_F(Ecriture, LoopedFreeNumberInMathTextOnly) {
    const std::uint8_t n = cree(45, "0,5;Z");
    bool enBoucle = true;
    argumentsPhraseObjet(f, n, enBoucle, TformeArguments::math);
    EXPECT_FALSE(enBoucle);
    fixeMarqueObjet(f.objets[n], marqueSecondeSolution, true);  // its piloting loops
    argumentsPhraseObjet(f, n, enBoucle, TformeArguments::math);
    EXPECT_TRUE(enBoucle);
    argumentsPhraseObjet(f, n, enBoucle, TformeArguments::phrase);
    EXPECT_FALSE(enBoucle);
    const std::uint8_t k = numero("k");
    fixeMarqueObjet(f.objets[k], marqueSecondeSolution, true);
    argumentsPhraseObjet(f, k, enBoucle, TformeArguments::math);
    EXPECT_FALSE(enBoucle);  // a free number with no interval
}

TEST_F(Ecriture, PredefinedObjectsHaveFixedDescriptions) {
    const char* attendus[] = {
        "o origine du rep\xE8re Roxy",
        "ox droite portant l'axe des abscisses de Roxy",
        "oy droite portant l'axe des ordonn\xE9" "es de Roxy",
        "Roxy rep\xE8re orthonormal",
        "vec(i) premier vecteur de base de Roxy",
        "vec(j) second vecteur de base de Roxy",
        "Uoxy unit\xE9 de longueur li\xE9" "e au rep\xE8re Roxy",
        "time repr\xE9sente l'heure (en secondes)",
    };
    for (int n = 1; n <= nombreObjetsPredefinis; ++n) {
        EXPECT_EQ(ecrit(f, n), attendus[n - 1]) << n;
        EXPECT_EQ(ecrit(f, n, TformeArguments::dialogue), attendus[n - 1]) << n;
    }
    EXPECT_EQ(ecrit(f, 0), "");
    EXPECT_EQ(ecrit(f, f.nbObjets + 1), "");
    bool enBoucle = false;
    EXPECT_EQ(argumentsPhraseObjet(f, 1, enBoucle, TformeArguments::phrase, 6), "o orig");
}

TEST_F(Ecriture, BothIntersectionPoints) {
    const std::uint8_t M = cree(11, "(AB);c;M");
    const std::uint8_t N = cree(11, "(AB);c;N");
    fixeMarqueObjet(f.objets[M], marqueSecondeSolution, true);
    EXPECT_EQ(ecrit(f, M), "1;(AB);c;M");
    EXPECT_EQ(ecrit(f, N), "2;(AB);c;N");
    EXPECT_EQ(ecrit(f, M, TformeArguments::dialogue), "AB;c;M");
    EXPECT_EQ(nomsPointsIntersection(f, M), "MN");
    EXPECT_EQ(nomsPointsIntersection(f, N), "MN");
    // Each name its own symbol, side by side: "MN" as one symbol would read M with index N.
    EXPECT_EQ(lisible(ecrit(f, N, TformeArguments::math)), "2;(\\A|s:A\\\\B|s:B\\);\\c|s:c\\;\\M|s:M\\\\N|s:N\\");
    // Not the point of the same solution, nor one on other antecedents, nor one out of reach.
    const std::uint8_t P2 = cree(11, "(AC);c;P2");
    fixeMarqueObjet(f.objets[P2], marqueSecondeSolution, true);
    EXPECT_EQ(nomsPointsIntersection(f, P2), "");
    fixeMarqueObjet(f.objets[M], marqueAccesInterdit, true);
    EXPECT_EQ(nomsPointsIntersection(f, N), "");
    EXPECT_EQ(lisible(ecrit(f, N, TformeArguments::math)), "2;(\\A|s:A\\\\B|s:B\\);\\c|s:c\\;\\N|s:N\\");
    // Two circles: the names are cut to 10 characters.
    const std::uint8_t I = cree(13, "c;c2;I123");
    const std::uint8_t J = cree(13, "c;c2;J123");
    fixeMarqueObjet(f.objets[J], marqueSecondeSolution, true);
    EXPECT_EQ(nomsPointsIntersection(f, I), "J123I123");
    EXPECT_EQ(ecrit(f, J), "1;c;c2;J123");
}

TEST_F(Ecriture, UnitOfLengthSelectsTheVariantSentence) {
    // A length in a figure without a unit of the user's: Uoxy, written after the name; the item
    // then reads back, unread, into the same object.
    const std::uint8_t n = cree(8, "L;AB;Z");
    EXPECT_EQ(f.objets[n].uniteObjet, objetUoxy);
    EXPECT_EQ(ecrit(f, n), "L;AB;Z;Uoxy");
    const std::uint8_t n2 = cree(8, "L;AB;Z2;Uoxy");
    EXPECT_EQ(ecrit(f, n2), "L;AB;Z2;Uoxy");
    EXPECT_EQ(ecrit(f, cree(8, "L;2;Z3")), "L;2;Z3");
    cree(56, "vec(u);U");
    const std::uint8_t n4 = cree(146, "U;A;AB;Z4");  // a unit item of its own: no variant
    EXPECT_EQ(ecrit(f, n4), "U;A;AB;Z4");
    const std::uint8_t n5 = cree(134, "Roxy;AB;1;Z5;U");
    EXPECT_EQ(ecrit(f, n5), "Roxy;AB;1;Z5;U");
    EXPECT_EQ(lisible(ecrit(f, n5, TformeArguments::math)),
              "\\Roxy|s:Roxy\\;\\dist(A,B)\\;\\1\\;\\Z5|s:Z5\\;\\U|s:U\\");
}

TEST_F(Ecriture, GraphOfAFunctionByValues) {
    // Read back with the count its sentence lacks, written without it two sentences on.
    const std::uint8_t n = cree(154, "Roxy;g;0,2;300;Z");
    EXPECT_EQ(f.objets[n].nbPointsObj, 502);
    decalagePhrase = 0;
    EXPECT_EQ(ecrit(f, n), "Roxy;g;0,2;Z");
    EXPECT_EQ(decalagePhrase, 2);
    decalagePhrase = 0;
    EXPECT_EQ(lisible(ecrit(f, n, TformeArguments::math)), "\\Roxy|s:Roxy\\;\\g|s:g\\;\\0\\,\\2\\;\\Z|s:Z\\");
    EXPECT_EQ(decalagePhrase, 2);
    decalagePhrase = 0;
    EXPECT_EQ(ecrit(f, n, TformeArguments::dialogue), "Roxy;g;0  2;300;Z");
    EXPECT_EQ(decalagePhrase, 0);
    EXPECT_EQ(ecrit(f, cree(154, "Roxy;f;0,2;1000;Z2")), "Roxy;f;0,2;1000;Z2");
    EXPECT_EQ(f.objets[numero("Z2")].nbPointsObj, 1000);
    EXPECT_EQ(decalagePhrase, 0);
}

TEST_F(Ecriture, DoneWhenExamples) {
    const std::uint8_t d2 = cree(145, "Roxy;2X+3Y=6;d2");
    EXPECT_EQ(reelObjet5(f, d2), -4);
    EXPECT_EQ(reelObjet6(f, d2), -3);
    EXPECT_EQ(reelObjet7(f, d2), -6);
    EXPECT_EQ(ecrit(f, d2), "Roxy;2X+3Y=6;d2");
    EXPECT_EQ(ecrit(f, cree(15, "[AB];I")), "[AB];I");
    EXPECT_EQ(ecrit(f, cree(156, "6;C;P;h2")), "6;C;P;h2");
    EXPECT_EQ(ecrit(f, cree(248, "s2")), "s2");
}

// Stored formulas keep each operand as a letter: the texts give the operands' present names.
TEST_F(Ecriture, StoredFormulaTexts) {
    const std::uint8_t r = cree(53, "AB+k;r");
    const int e = expressionObjet1(f, r);
    EXPECT_EQ(texteStocke(f, e), "AB+C");
    EXPECT_EQ(texteExpressionStockee(f, e, false), "AB+k");
    EXPECT_EQ(lisible(texteExpressionStockee(f, e, true)), "\\dist(A,B)+k|s:k\\");
    // A renamed operand.
    f.texteNoms[f.objets[numero("A")].debutNom - 1u] = 'W';
    EXPECT_EQ(texteExpressionStockee(f, e, false), "WB+k");
    f.texteNoms[f.objets[numero("W")].debutNom - 1u] = 'A';

    // Dummy variables, their names stored in front.
    const std::uint8_t F2 = cree(216, "s;t;s*t+k;F2");
    const int e2 = expressionObjet1(f, F2);
    EXPECT_EQ(texteExpressionFonction(f, e2, false, 2, false), "s*t+k");
    EXPECT_EQ(lisible(texteExpressionFonction(f, e2, true, 2, false)), "\\s*t+k|s:s,t,k\\");
    EXPECT_EQ(lisible(texteExpressionFonction(f, e2, true, 2, true)), "\\~q*t+k|s:s,t,k\\");
    // Sequences: the index and the previous terms.
    const std::uint8_t w = cree(103, "0;1;1;w(n)=w(n-1)+w(n-2)*AB;w");
    EXPECT_EQ(texteDefinitionSuite(f, w, false, false), "w(n)=w(n-1)+w(n-2)*AB");
    EXPECT_EQ(texteDefinitionSuite(f, w, false, true), "w(n-1)+w(n-2)*AB");
    EXPECT_EQ(lisible(texteDefinitionSuite(f, w, true, false)), "\\w_(n)=w_(n-1)+w_(n-2)*dist(A,B)|s:n,w\\");
    const std::uint8_t y = cree(174, "Roxy;Y>=2*X+k;y2");
    EXPECT_EQ(texteRelationXY(f, expressionObjet1(f, y), false), "Y>=2*X+k");
    EXPECT_EQ(lisible(texteRelationXY(f, expressionObjet1(f, y), true)), "\\Y>=2*X+k|s:X,Y,k\\");
}

}  // namespace
