// Space figure sentences against the space library's own templates, as the shared matcher reads
// them with the space rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/cp1252.h"
#include "space/foundation/langues.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"
#include "testing/substituts.h"

using namespace kr;

namespace {

std::string w(std::string_view utf8) { return plat::utf8ToCp1252(utf8); }

class ModelesKR : public ::testing::Test {
protected:
    // Notes the requests made during a test; OrderCheckReportsNothing expects its list to stay
    // empty.
    vktest::BoitesNotees boites;
    void SetUp() override {
        // The shared table must exist first, because initialiseModeles takes the language from it.
        // TearDown releases in the opposite order.
        vr::initialiseTablePartagee();
        initialiseModeles();
    }
    void TearDown() override {
        libereModeles();
        vr::libereModeles();
        vr::libereTablePartagee();
    }
    // Runs one line through the preparation and then the matcher of the current language. The
    // result carries either an error or the sentence number with its arguments.
    static TphraseAnalysee reconnais(std::string ligne) {
        TphraseAnalysee a;
        a.phraseLue = std::move(ligne);
        prepareAnalysePhrase(a);
        reconnaissancePhrases().reconnaitPhrase(a);
        return a;
    }
};

struct Attendu {
    std::string ligne;
    std::uint16_t numero;  // 0: refused as an incorrect sentence
    // Pairs of argument number, counted from 1, and expected text. The number is the one the
    // template gives, not the place in the line: in the sentence for 2011 the frame at the end is
    // argument 1 and the leading name M is argument 5.
    std::vector<std::pair<int, std::string>> arguments;
};

// The matcher comes in as a function pointer because reconnais is a protected member of the
// fixture, which this free function cannot name.
void verifie(const std::vector<Attendu>& cas, TphraseAnalysee (*reconnais)(std::string)) {
    for (const Attendu& c : cas) {
        const TphraseAnalysee a = reconnais(c.ligne);
        if (c.numero == 0) {
            EXPECT_EQ(a.erreur, erreurPhraseIncorrecte) << c.ligne << " read as " << a.numeroPhrase;
            // A refused line has no arguments worth comparing, so any listed for it would go
            // unchecked.
            continue;
        }
        EXPECT_EQ(a.erreur, 0) << c.ligne;
        EXPECT_EQ(a.numeroPhrase, c.numero) << c.ligne;
        // Only the listed arguments are compared; an extra one passes unnoticed.
        for (const auto& [n, texte] : c.arguments) EXPECT_EQ(a.parametre(n), texte) << c.ligne << ", argument " << n;
    }
}

}  // namespace

// Shows how close templates are told apart: the unit in brackets turns 2011 into 2010 and adds
// argument 6. Coordinates (1,2,3) give three arguments, while (A,B) after droite comes back as the
// single argument "A,B". The blank after a comma is dropped, so "rouge, (tireté)" becomes
// "rouge,(tireté)".
TEST_F(ModelesKR, FrenchSentences) {
    verifie({{"A point libre dans l'espace", 2009, {{1, "A"}}},
             {w("M point de coordonnées (1,2,3) dans le repère Rxyz"), 2011,
              {{1, "Rxyz"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "M"}}},
             {w("M point de coordonnées (1,2,3) dans le repère Rxyz (unité de longueur u)"), 2010,
              {{1, "Rxyz"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "M"}, {6, "u"}}},
             {"d droite (A,B)", 2100, {{1, "A,B"}, {2, "d"}}},
             // The name before "=" holds at most 9 characters, a leading name at most 10.
             {"a = 3", 2201, {{1, "3"}, {2, "a"}}},
             {"abcdefghi = 3", 2201, {{1, "3"}, {2, "abcdefghi"}}},
             {"abcdefghij = 3", 0, {}},
             {"ABCDEFGHI point libre dans l'espace", 2009, {{1, "ABCDEFGHI"}}},
             {"ABCDEFGHIJK point libre dans l'espace", 0, {}},
             // Blanks and ASCII case do not matter; accented letters keep their case.
             {"fin  de la FIGURE", 2245, {}},
             {"  Fin de   la figure ", 2245, {}},
             // Brackets are checked except in text displays.
             {w("Dessin de C: rouge, (tireté"), 0, {}},
             {w("Dessin de C: rouge, (tireté)"), 2204, {{1, "C"}, {2, w("rouge,(tireté)")}}},
             {"T affichage du texte: (a", 2000, {{1, "(a"}, {2, "T"}}}},
            reconnais);
}

// Blanks between words survive, as in "Les testeurs", but the one after a colon goes, so "TEST:
// un" is read as "TEST:un".
TEST_F(ModelesKR, TestWordsElsewhereAndAbsentNumbers) {
    verifie({// A test word inside another sentence does not keep it from its own template.
             {"Titre: Les testeurs", 2208, {{1, "Les testeurs"}}},
             {"T affichage du texte: Je teste", 2000, {{1, "Je teste"}, {2, "T"}}},
             {"Titre: TEST: un", 2208, {{1, "TEST:un"}}},
             {"Teste point A sur d", 2371, {{1, "A"}, {2, "d"}}},
             // The table's text for a number it lacks is no sentence.
             {w("numero de phrase non présent sur la liste"), 0, {}},
             {"", 0, {}}},
            reconnais);
    // These numbers have no sentence, so their templates must stay empty; parsed from the table's
    // text for a missing number, they would accept the absence line refused above.
    for (std::uint16_t n : {2275, 2422}) EXPECT_TRUE(reconnaissancePhrases().modele(n).texteModele.empty()) << n;
}

TEST_F(ModelesKR, ArgumentsNeedNotBalanceOnlyInDisplaysAndEqualityAndExpressionTests) {
    // The whole range is compared with this set, so a template that stops or starts requiring
    // balanced brackets fails here until the set follows.
    const std::set<std::uint16_t> libres = {2000, 2001, 2002, 2362, 2363, 2364, 2365, 2404, 2405};
    for (std::uint16_t n = premierModele; n <= dernierModele; ++n)
        EXPECT_EQ(reconnaissancePhrases().equilibreRequisPour(n), !libres.contains(n)) << n;
}

// A coded line is the separator ;\; followed by the sentence number, then each argument behind the
// same separator. The number stands for the sentence, which is why a line coded in French reads
// under English; the arguments are carried over untranslated.
TEST_F(ModelesKR, CodedLinesReadInAnyLanguage) {
    TphraseAnalysee a = reconnais(w("Dessin de A: rouge, tireté"));
    ASSERT_EQ(a.numeroPhrase, 2204);
    const std::string code = codePhraseAnalysee(a);
    EXPECT_EQ(code, w(";\\;2204;\\;A;\\;rouge,tireté"));

    KRappliqueLangue(2);
    a = reconnais(code);
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2204);
    EXPECT_EQ(a.parametre(1), "A");
    EXPECT_EQ(a.parametre(2), w("rouge,tireté"));

    // Twelve arguments are the limit: p12 is still read and a thirteenth refuses the line. The
    // count is not held to the sentence's own, since 2204 gives two arguments when read from text.
    // The other refusals are a number that is not numeric, one past 16 bits (65536 would wrap to
    // 0) and one with a fraction.
    std::string treize = ";\\;2204";
    for (int k = 1; k <= 13; ++k) treize += ";\\;p" + std::to_string(k);
    std::string douze = ";\\;2204";
    for (int k = 1; k <= 12; ++k) douze += ";\\;p" + std::to_string(k);
    verifie({{";\\;x", 0, {}},
             {";\\;65536", 0, {}},
             {";\\;2204.5;\\;A", 0, {}},
             {treize, 0, {}},
             {douze, 2204, {{12, "p12"}}}},
            reconnais);
}

TEST_F(ModelesKR, JoinedArgumentsSkipEmptyOnes) {
    TphraseAnalysee a;
    a.nombreParametres = 3;
    a.parametres[0] = "x;y";
    a.parametres[1] = "";
    a.parametres[2] = "a;b";
    concateneParametres(a);
    // Semicolons separate the joined arguments, so one inside an argument has to be replaced: by
    // the byte FF in the first argument here, by a comma in the third. The empty second argument
    // leaves no doubled separator. The escape in the literal ends before y, which is not a
    // hexadecimal digit.
    EXPECT_EQ(a.parametresJoints, std::string("x\xFFy;a,b"));
}

TEST_F(ModelesKR, KeywordsOfTheCurrentLanguage) {
    struct Cas {
        TcodeLangue langue;
        std::string liste, item;
        std::uint16_t numero;
        std::string reste;
    };
    // The first item is cut off with its comma and trimmed, while the rest keeps its leading
    // blank: " rouge , tireté" gives "rouge" and leaves " tireté". An unknown word is still taken
    // out of the list, with number 0.
    const Cas cas[] = {{1, w(" rouge , tireté"), "rouge", 2453, w(" tireté")},
                       {1, w("rouge foncé"), w("rouge foncé"), 2454, ""},
                       {1, "dark red", "dark red", 0, ""},
                       {2, "dark red", "dark red", 2454, ""},
                       {2, "rouge", "rouge", 0, ""},
                       // A language without texts of its own reads French keywords.
                       {4, w("rouge foncé"), w("rouge foncé"), 2454, ""}};
    for (const Cas& c : cas) {
        installeLangueProvisoire(c.langue);
        std::string liste = c.liste, item;
        // Starts at 1 so that the expected 0 shows it was written for an unknown keyword.
        std::uint16_t numero = 1;
        reconnaissancePhrases().extraitMotCle(liste, 255, item, numero);
        EXPECT_EQ(item, c.item) << c.liste;
        EXPECT_EQ(numero, c.numero) << c.langue << ": " << c.liste;
        EXPECT_EQ(liste, c.reste) << c.liste;
        // Puts the saved language back, so each case starts from the same state.
        desinstalleLangueProvisoire();
    }
    // Every keyword of each language is its own number, or one with the same keyword form.
    for (TcodeLangue l : {1, 2, 3}) {
        installeLangueProvisoire(l);
        for (std::uint16_t n = premierMotCle; n <= dernierMotCle; ++n) {
            std::string cle = phraseDeNumero(n);
            // A number the table lacks returns the same text as number 0, which is no keyword.
            if (cle == phraseDeNumero(0)) continue;
            // The placeholder signs are removed and the text normalised before the search, and the
            // keyword found goes through the same steps below, so that the two forms can be
            // compared.
            std::erase(cle, '#');
            normaliseMotCle(cle);
            if (cle.empty()) continue;
            const std::uint16_t trouve = reconnaissancePhrases().numeroMotCle(cle);
            std::string cleTrouvee = phraseDeNumero(trouve);
            std::erase(cleTrouvee, '#');
            normaliseMotCle(cleTrouvee);
            // When several keywords share a form, the lookup may return an earlier number but not
            // a later one; 0, meaning not found, always fails.
            EXPECT_TRUE(trouve == n || (trouve != 0 && trouve < n && cleTrouvee == cle))
                << "language " << l << ", keyword " << n << " found as " << trouve;
        }
        desinstalleLangueProvisoire();
    }
}

// The data of the three tables: no template hides a later one, and each template, its
// placeholders filled with distinct names, reads back as itself with its arguments. Each fault
// is named by the earlier template and the later one it takes.
// The template's text with each placeholder #k replaced by the name qk.
std::string remplie(std::string texte) {
    // Only the sign is replaced, so #12 becomes q12 and the digits keep the names distinct. Each
    // replacement removes the sign just found, which lets the search resume at the same position
    // and come to an end.
    for (std::size_t p = 0; (p = texte.find('#', p)) != std::string::npos;) texte.replace(p, 1, "q");
    return texte;
}

TEST_F(ModelesKR, OrderCheckReportsNothing) {
    std::vector<std::uint16_t> croissant;
    for (std::uint16_t n = premierModele; n <= dernierModele; ++n) croissant.push_back(n);
    for (TcodeLangue l : {1, 2, 3}) {
        // Emptied for each language, so that a request is reported under the language that caused
        // it.
        boites.demandes.clear();
        KRappliqueLangue(l);
        std::string trouve;
        // The numbers are handed over in ascending order, and each pair is written earlier/later:
        // 2009/2011 would mean that 2009 takes sentences meant for 2011.
        for (const auto& [j, i] : reconnaissancePhrases().modelesMasques(croissant)) trouve += " " + std::to_string(j) + "/" + std::to_string(i);
        EXPECT_EQ(trouve, "") << "language " << l << ": templates hiding later ones";
        EXPECT_TRUE(boites.demandes.empty()) << "language " << l;
    }
}

TEST_F(ModelesKR, EveryTemplateReadsBackAsItself) {
    for (TcodeLangue l : {1, 2, 3}) {
        KRappliqueLangue(l);
        // Read after the switch, because the text for a missing number comes from the current
        // language's table.
        const std::string absent = phraseDeNumero(0);
        std::string fautes;
        for (std::uint16_t n = premierModele; n <= dernierModele; ++n) {
            const std::string texte = phraseDeNumero(n);
            if (texte == absent) continue;
            const TphraseModele& m = reconnaissancePhrases().modele(n);
            const TphraseAnalysee a = reconnais(remplie(texte));
            bool juste = a.erreur == 0 && a.numeroPhrase == n;
            for (int k = 0; k < m.nombreParametres && juste; ++k) {
                // Placeholders may stand in any order in the text, so the k-th one is looked up by
                // its own number: if it is #3, argument 3 must read "q3".
                const int numero = m.numerosParametres[k];
                juste = a.parametre(numero) == "q" + std::to_string(numero);
            }
            // Written as number read/number expected, with 616 in the first place when the
            // sentence was refused. Faults are gathered so that one run lists them all for the
            // language.
            if (!juste) fautes += " " + (a.erreur ? std::string("616") : std::to_string(a.numeroPhrase)) + "/" + std::to_string(n);
        }
        EXPECT_EQ(fautes, "") << "language " << l << ": templates not read back as themselves";
    }
}
