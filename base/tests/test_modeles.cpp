// The shared matcher under rules unlike the plane's: other ranges, another error, no
// language-specific order.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/modeles.h"

namespace {

// One map serves all the tables built here, so a test that changes a text affects any table built
// afterwards. Building it on first call avoids depending on the order in which globals are
// initialised.
std::map<std::uint16_t, std::string>& textes() {
    static std::map<std::uint16_t, std::string> t;
    return t;
}

std::string phraseModeles(std::uint16_t n) {
    const auto it = textes().find(n);
    return it == textes().end() ? "phrase absente" : it->second;
}

// Languages 1 to 3 map to slots 0 to 2; any other code falls back to slot 0, so the result is
// always a valid index for three languages.
int emplacement(TcodeLangue langue) { return langue >= 1 && langue <= 3 ? langue - 1 : 0; }

constexpr base::PlageNumeros sansEquilibre[] = {{2000, 2002}, {2362, 2365}, {2404, 2405}};

constexpr base::ReglesPhrases regles{
    .modeles = {2000, 2445},
    .motsCles = {2446, 2539},
    .tests = {2321, 2419},
    .sansEquilibre = sansEquilibre,
    .erreurPhraseIncorrecte = 616,
    .emplacement = emplacement,
    .avancees = {},
    .phrase = phraseModeles,
};

class SecondesRegles : public ::testing::Test {
protected:
    base::ReconnaissancePhrases tables{regles};
    // The texts must be in place before the tables are built, because the tables get them through
    // phraseModeles. Number 2445 sits on the last number of the model range, and 2453 lies in the
    // keyword range.
    void SetUp() override {
        textes() = {{2000, "#2 affichage du texte: #1"},
                    {2009, "#1 point libre dans l'espace"},
                    {2020, "#3 point d'intersection des droites #1 et #2"},
                    {2208, "Titre: #1"},
                    {2330, "Teste #1"},
                    {2445, "Fin de la figure"},
                    {2453, "rouge"}};
        tables.construitTableModeles(1);
        tables.construitAtomesMotsCles();
    }
    void TearDown() override { tables.libere(); }
    // The line has to be stored and prepared before it is matched, since reconnaitPhrase works on
    // the same record.
    base::TphraseAnalysee reconnais(std::string ligne) const {
        base::TphraseAnalysee a;
        a.phraseLue = std::move(ligne);
        base::prepareAnalysePhrase(a);
        tables.reconnaitPhrase(a);
        return a;
    }
};

}  // namespace

TEST_F(SecondesRegles, SentencesOfTheWholeRangeAreRecognised) {
    base::TphraseAnalysee a = reconnais("I point d'intersection des droites d1 et d2");
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2020);
    // Parameters are numbered by the digit after # in the model, not by their place in the line:
    // "I" comes first but is #3.
    EXPECT_EQ(a.parametre(1), "d1");
    EXPECT_EQ(a.parametre(2), "d2");
    EXPECT_EQ(a.parametre(3), "I");
    EXPECT_EQ(reconnais("fin  de la FIGURE").numeroPhrase, 2445);
    EXPECT_EQ(reconnais("Teste tout").numeroPhrase, 2330);
    EXPECT_EQ(reconnais("rien de tout cela").erreur, 616);
}

TEST_F(SecondesRegles, ATestWordInsideAnotherSentenceFallsBackToTheOthers) {
    // "testeurs" contains the first word of model 2330, which lies in the tests range; the match
    // must still reach 2208.
    const base::TphraseAnalysee a = reconnais("Titre: Les testeurs");
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2208);
    EXPECT_EQ(a.parametre(1), "Les testeurs");
}

TEST_F(SecondesRegles, BracketsAreCheckedOutsideTheRulesExceptions) {
    // The open bracket is accepted here because 2000 lies in a range of sansEquilibre, while the
    // same "(a" under 2208 is refused below.
    EXPECT_EQ(reconnais("T affichage du texte: (a").numeroPhrase, 2000);
    EXPECT_TRUE(tables.equilibreRequisPour(2208));
    EXPECT_FALSE(tables.equilibreRequisPour(2363));
    EXPECT_FALSE(tables.equilibreRequisPour(2405));
    EXPECT_EQ(reconnais("Titre: (a").erreur, 616);
}

TEST_F(SecondesRegles, CodedLinesOutsideTheCodedFormAreRefused) {
    // In the coded form a semicolon, a backslash and a semicolon stand before the number and
    // before each parameter. Twelve parameters are the most accepted, so the line with p13 gives
    // 616.
    std::string douze = ";\\;2020", treize;
    for (int k = 1; k <= 12; ++k) douze += ";\\;p" + std::to_string(k);
    treize = douze + ";\\;p13";
    const base::TphraseAnalysee a = reconnais(douze);
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2020);
    EXPECT_EQ(a.nombreParametres, 12);
    EXPECT_EQ(a.parametre(12), "p12");
    struct Cas {
        std::string ligne;
        std::uint16_t erreur;
    } cas[] = {{treize, 616},         {";\\;abc", 616},    {";\\;2020.5;\\;A", 616},
               {";\\;65536", 616},     {";\\;-1", 616},     {";\\;", 616},
               {";\\;65535", 0},       {";\\;2009;\\;A", 0}};
    // The number must be whole and fit 16 bits: 65535 passes and 65536 does not. Passing does not
    // require a model, as 65535 is far above 2445.
    for (const Cas& c : cas) EXPECT_EQ(reconnais(c.ligne).erreur, c.erreur) << c.ligne;
}

TEST_F(SecondesRegles, KeywordsOfTheRulesRange) {
    EXPECT_EQ(tables.numeroMotCle("ROUGE"), 2453);
    // The blanks around the first item are not part of what is extracted.
    std::string liste = " rouge , x";
    std::string item;
    std::uint16_t numero = 0;
    tables.extraitMotCle(liste, 255, item, numero);
    EXPECT_EQ(item, "rouge");
    EXPECT_EQ(numero, 2453);
}

TEST_F(SecondesRegles, TwoLibrariesKeepTheirOwnTables) {
    constexpr base::ReglesPhrases autres{
        .modeles = {2000, 2364}, .motsCles = {2365, 2456}, .tests = {2280, 2345}, .sansEquilibre = {},
        .erreurPhraseIncorrecte = 600, .emplacement = emplacement, .avancees = {}, .phrase = phraseModeles};
    base::ReconnaissancePhrases plan{autres};
    // The fixture's tables were built in SetUp, before this change, so they must keep the old text
    // while plan takes the new one.
    textes()[2208] = "Titre seul: #1";
    plan.construitTableModeles(1);
    EXPECT_EQ(plan.modele(2208).texteModele, "TITRE SEUL:\\");
    EXPECT_EQ(tables.modele(2208).texteModele, "TITRE:\\");
    // 2445 is beyond the last model number of these rules, 2364, so its entry stays empty.
    EXPECT_TRUE(plan.modele(2445).texteModele.empty());
    plan.libere();
}
