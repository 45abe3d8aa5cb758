/*
 * Exercises the reading of sentences back into numbered phrases. A template is cut into literal
 * pieces and parameter places; reconnais then matches a line against the templates of the current
 * language and gives the phrase number, the parameters and an error code. Keywords go through a
 * separate, stricter normalisation and lookup. Because the templates follow the language, tests
 * set the language before they read a line. The expected numbers depend on the phrase tables: a
 * changed text can make two templates identical or let one hide another.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/etat.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"
#include "testing/modelesplan.h"
#include "testing/substituts.h"

using namespace vr;

namespace {

class Modeles : public vktest::ModelesPlan {
protected:
    vktest::BoitesNotees boites;
};

}  // namespace

TEST_F(Modeles, TemplateParsing) {
    TphraseModele m;
    m.texteModele = "#2 milieu du segment #1";
    // The analysis rewrites texteModele in place: each placeholder becomes a backslash, the blanks
    // beside it go, and unaccented letters become capitals. Parameter numbers are kept in order of
    // appearance, here 2 then 1. The arrays count from 0, but morceau and the stored starting
    // positions count from 1, so the piece after the first backslash starts at 2.
    analysePhraseModele(m);
    EXPECT_EQ(m.texteModele, "\\MILIEU DU SEGMENT\\");
    EXPECT_EQ(m.nombreParametres, 2);
    EXPECT_EQ(m.numerosParametres[0], 2);
    EXPECT_EQ(m.numerosParametres[1], 1);
    EXPECT_EQ(m.nombreMorceaux, 1);
    EXPECT_EQ(m.morceau(1), "MILIEU DU SEGMENT");
    EXPECT_EQ(m.debutsMorceaux[0], 2);

    m.texteModele = "Objet libre #1, param\xE8tres: #2, #3";
    analysePhraseModele(m);
    EXPECT_EQ(m.nombreMorceaux, 3);
    EXPECT_EQ(m.morceau(1), "OBJET LIBRE");
    EXPECT_EQ(m.morceau(2), ",PARAM\xE8TRES:");  // the accented letter keeps its case
    EXPECT_EQ(m.morceau(3), ",");
    // The second piece has 12 characters with its comma and colon, against 11 for "OBJET LIBRE".
    EXPECT_EQ(m.morceauLePlusLong, 2);

    m.texteModele = "Importation active";
    // The same object is analysed again, so the three parameters of the previous template must be
    // forgotten. A text without placeholders is a single piece.
    analysePhraseModele(m);
    EXPECT_EQ(m.nombreParametres, 0);
    EXPECT_EQ(m.morceau(1), "IMPORTATION ACTIVE");
}

TEST_F(Modeles, BlanksAndBrackets) {
    std::string s = "  a   b :  c ,d #1 = e  ";
    // Outer blanks go, inner runs shrink to one, and none is left beside the colon, commas, '#' or
    // '='.
    normaliseBlancs(s);
    EXPECT_EQ(s, "a b:c,d#1=e");
    struct Cas {
        const char* texte;
        bool equilibre;
    } cas[] = {{"(a]", true}, {"a)", false}, {"(a", false}, {"f(1,[2])", true}, {")(", false}, {"", true}};
    // Round and square brackets are not told apart, so "(a]" passes. Order matters, though: ")("
    // fails because it closes before anything is open.
    for (const Cas& c : cas) EXPECT_EQ(parenthesesEquilibrees(c.texte), c.equilibre) << c.texte;
    // Positions count from 1 and the search includes its starting place; 0 means not found, also
    // when the start lies beyond the end of the text.
    EXPECT_EQ(positionDepuis(1, "b", "abcb"), 2u);
    EXPECT_EQ(positionDepuis(3, "b", "abcb"), 4u);
    EXPECT_EQ(positionDepuis(5, "b", "abcb"), 0u);
}

TEST_F(Modeles, WorkedExamples) {
    TphraseAnalysee a = reconnais("I milieu du segment [AB]");
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2022);
    // Parameters are numbered by their placeholder, not by their place in the line: the template
    // is "#2 milieu du segment #1", so "[AB]" is parameter 1 although it comes last.
    EXPECT_EQ(a.parametre(1), "[AB]");
    EXPECT_EQ(a.parametre(2), "I");
    EXPECT_EQ(a.parametresJoints, "[AB];I");
    // The coded form carries the phrase number and then the parameters in placeholder order, with
    // none of the words of a language.
    EXPECT_EQ(codePhraseAnalysee(a), ";\\;2022;\\;[AB];\\;I");

    a = reconnais("Objet libre a, param\xE8tres: f(1,2), 3");
    EXPECT_EQ(a.numeroPhrase, 2005);
    EXPECT_EQ(a.parametre(1), "a");
    // The comma inside the parentheses does not end the parameter; only the one after the closing
    // bracket matches the template's piece.
    EXPECT_EQ(a.parametre(2), "f(1,2)");
    EXPECT_EQ(a.parametre(3), "3");

    a = reconnais("a = 2*b");
    EXPECT_EQ(a.numeroPhrase, 2185);
    EXPECT_EQ(a.parametre(2), "a");
    EXPECT_EQ(a.parametre(1), "2*b");

    // A name of ten letters is refused where the one-letter name of the same form was read.
    a = reconnais("abcdefghij = 1");
    EXPECT_EQ(a.erreur, erreurPhraseIncorrecte);

    a = reconnais("Teste \xE9galit\xE9 de a et b");
    EXPECT_EQ(a.numeroPhrase, 2326);
    EXPECT_EQ(a.parametre(1), "a");
    EXPECT_EQ(a.parametre(2), "b");
}

TEST_F(Modeles, TextBeforeTheFirstPieceHoldsAtMostTenCharacters) {
    EXPECT_EQ(reconnais("ABCDEFGHI milieu du segment [AB]").numeroPhrase, 2022);  // 9 and a blank
    // Ten letters and the blank make eleven characters, one too many.
    EXPECT_EQ(reconnais("ABCDEFGHIJ milieu du segment [AB]").erreur, erreurPhraseIncorrecte);
}

TEST_F(Modeles, CodedLinesReadUnderAnyLanguage) {
    for (TcodeLangue l : {1, 2, 3, 4}) {
        // The coded line contains no words to match, so changing the templates beneath it must not
        // alter the result.
        installeLangueProvisoire(l);
        TphraseAnalysee a = reconnais(";\\;2022;\\;[AB];\\;I");
        EXPECT_EQ(a.erreur, 0);
        EXPECT_EQ(a.numeroPhrase, 2022);
        EXPECT_EQ(a.parametre(1), "[AB]");
        EXPECT_EQ(a.parametre(2), "I");
        EXPECT_EQ(a.nombreParametres, 2);
        EXPECT_EQ(a.parametresJoints, "[AB];I");
    }
    desinstalleLangueProvisoire();
}

TEST_F(Modeles, TestWordsInOtherSentencesStillRead) {
    // A display text that holds "conteste" is no test sentence.
    TphraseAnalysee a = reconnais("T affichage du texte: Il conteste");
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2000);
    EXPECT_EQ(a.parametre(1), "Il conteste");
    // Here the test word opens the line but no test template fits, and the result is an error
    // rather than some other phrase.
    EXPECT_EQ(reconnais("Teste n'importe quoi").erreur, erreurPhraseIncorrecte);
}

TEST_F(Modeles, EveryTemplateReadsBackAsItself) {
    // Templates identical in a language read as the one tried first: the lower number, but for
    // 2007/2310, whose test words send the line to the test templates first.
    struct Identiques {
        TcodeLangue langue;  // 0: every language
        std::uint16_t premier, autre;
    } identiques[] = {{0, 2006, 2282}, {0, 2310, 2007}, {2, 2352, 2362}, {3, 2352, 2362},
                      {2, 2051, 2363}, {3, 2051, 2363}, {3, 2044, 2361}};
    for (TcodeLangue l : {1, 2, 3, 4}) {
        VRappliqueLangue(l);
        // No table holds number 0, so this is the text that marks a number the language lacks.
        const std::string absent = phraseDeNumero(0);
        for (std::uint16_t n = premierModele; n <= dernierModele; ++n) {
            const std::string texte = phraseDeNumero(n);
            if (texte == absent || texte.empty()) continue;
            const int p = reconnaissancePhrases().modele(n).nombreParametres;
            std::string liste;
            // Builds "q1;q2;q3" for three parameters. Such short values keep the text before the
            // first piece within its limit of ten characters.
            for (int k = 1; k <= p; ++k) liste += (k > 1 ? ";q" : "q") + std::to_string(k);
            const std::string ligne = p ? phraseAvecParametres(n, liste) : texte;
            std::uint16_t attendu = n;
            for (const auto& id : identiques)
                if ((id.langue == 0 || id.langue == l) && id.autre == n) attendu = id.premier;
            const TphraseAnalysee a = reconnais(ligne);
            EXPECT_EQ(a.numeroPhrase, attendu) << "language " << l << ": " << ligne;
            // A line read as its identical twin may number the parameters differently, so they are
            // compared only when the number is the expected template's own.
            if (a.numeroPhrase != n) continue;
            for (int k = 1; k <= p; ++k) EXPECT_EQ(a.parametre(k), "q" + std::to_string(k)) << l << ": " << ligne;
        }
    }
}

TEST_F(Modeles, OrderCheckFindsOnlyTheGermanTracePair) {
    std::vector<std::uint16_t> numerique;
    // Plain ascending order is handed to modelesMasques to see which templates would be hidden if
    // they were tried by number.
    for (std::uint16_t n = premierModele; n <= dernierModele; ++n) numerique.push_back(n);
    for (TcodeLangue l : {1, 2, 3, 4}) {
        boites.demandes.clear();
        VRappliqueLangue(l);
        // Applying a language must raise no message box, not even in German, where ascending order
        // does hide a template.
        EXPECT_TRUE(boites.demandes.empty()) << "language " << l << ": "
                                             << (boites.demandes.empty() ? "" : boites.demandes[0].caption);
        const auto paires = reconnaissancePhrases().modelesMasques(numerique);
        if (l == 3) {
            ASSERT_EQ(paires.size(), 1u);
            EXPECT_EQ(paires[0].first, 2121);
            EXPECT_EQ(paires[0].second, 2125);
        } else {
            // The message is evaluated only when the check fails, so an empty list is never
            // indexed.
            EXPECT_TRUE(paires.empty()) << "language " << l << ": " << paires[0].first << " " << paires[0].second;
        }
    }
    VRappliqueLangue(3);
    // This line must still reach 2125, the template that 2121 hides in ascending order; the order
    // really used cannot be the plain one.
    const TphraseAnalysee a = reconnais("C (Taste r) Spur von A B nach Wahl behalten");
    EXPECT_EQ(a.numeroPhrase, 2125);
    EXPECT_EQ(a.parametre(1), "A B");
}

TEST_F(Modeles, TemplatesALanguageLacksMatchNothing) {
    // The French sentence is fetched before the switch, because the English table has no 2364 to
    // give.
    const std::string francais = phraseDeNumero(2364);
    VRappliqueLangue(2);
    EXPECT_TRUE(reconnaissancePhrases().modele(2364).texteModele.empty());
    EXPECT_NE(reconnais(francais).numeroPhrase, 2364);
}

TEST_F(Modeles, KeywordsByAtom) {
    std::string s = "gris fonc\xE9";
    // Keywords lose their blanks and accented letters entirely, whereas templates keep an accented
    // letter as it is.
    normaliseMotCle(s);
    EXPECT_EQ(s, "GRISFONC");
    s = "/ fen\xEAtre";
    normaliseMotCle(s);
    EXPECT_EQ(s, "/FENTRE");

    std::string cle = phraseDeNumero(premierMotCle);
    // The lookup expects the normalised form, so the phrase is normalised before it is passed on.
    normaliseMotCle(cle);
    if (!cle.empty()) {
        EXPECT_EQ(reconnaissancePhrases().numeroMotCle(cle), premierMotCle);
    }
    EXPECT_EQ(reconnaissancePhrases().numeroMotCle("PASUNMOTCLEDUTOUT"), 0);

    std::string liste = "  " + phraseDeNumero(premierMotCle) + " , xyz,";
    std::string item;
    // Starting from 1 shows that the call overwrites the number, with 0 for a word that is no
    // keyword.
    std::uint16_t numero = 1;
    reconnaissancePhrases().extraitMotCle(liste, 255, item, numero);
    EXPECT_EQ(item, phraseDeNumero(premierMotCle));
    EXPECT_EQ(numero, cle.empty() ? 0 : premierMotCle);
    // Only the item and its comma are taken off the list. The blank that follows stays, and is
    // trimmed from the item at the next call.
    EXPECT_EQ(liste, " xyz,");
    reconnaissancePhrases().extraitMotCle(liste, 255, item, numero);
    EXPECT_EQ(item, "xyz");
    EXPECT_EQ(numero, 0);
    EXPECT_EQ(liste, "");
}
