// The space library's language: for good with the plane library, for the time of one reading,
// and at load.
#include <gtest/gtest.h>

#include <string>

#include "plane/foundation/modeles.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/cp1252.h"
#include "space/foundation/langues.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"
#include "testing/substituts.h"

extern "C" void VRappliqueLangue(TcodeLangue langue);

using namespace kr;

namespace {

std::string wLangues(std::string_view utf8) { return plat::utf8ToCp1252(utf8); }

int menusDetruits = 0;

class LanguesKR : public ::testing::Test {
protected:
    vktest::BoitesNotees boites;
    void SetUp() override {
        vr::initialiseTablePartagee();
        menusDetruits = 0;
        crochetsLangue.detruitMenusDesFigures = [] { ++menusDetruits; };
    }
    void TearDown() override {
        crochetsLangue = {};
        libereModeles();
        vr::libereModeles();
        vr::libereTablePartagee();
    }
    static TtableDesVariablesPartagees& t() { return *vr::tablePartagee(); }
    static TphraseAnalysee reconnais(std::string ligne) {
        TphraseAnalysee a;
        a.phraseLue = std::move(ligne);
        prepareAnalysePhrase(a);
        reconnaissancePhrases().reconnaitPhrase(a);
        return a;
    }
    // The template as parsed from that language's own text.
    static std::string modeleDe(TcodeLangue langue, std::uint16_t numero) {
        TphraseModele m;
        m.texteModele = tablePhrasesDeLangue(langue)(numero);
        analysePhraseModele(m);
        return m.texteModele;
    }
    // The language whose templates, keywords and messages are installed, 0 when they disagree.
    static TcodeLangue langueInstallee() {
        for (TcodeLangue l : {1, 2, 3}) {
            std::string rouge = tablePhrasesDeLangue(l)(2454);
            normaliseMotCle(rouge);
            if (reconnaissancePhrases().modele(2009).texteModele == modeleDe(l, 2009) && reconnaissancePhrases().numeroMotCle(rouge) == 2454 &&
                phraseDeNumero(535) == tablePhrasesDeLangue(l)(535))
                return l;
        }
        return 0;
    }
};

}  // namespace

TEST_F(LanguesKR, HeaderLineNamesTheLanguage) {
    initialiseModeles();
    const struct {
        const char* texte;
        TcodeLangue langue;
    } cas[] = {{"Korimble figure (English)\r\nA point libre dans l'espace", 2},
               {"  Korimble Figur (Deutsch)", 3},
               {"Figure Korimble\r\n", 1},
               // Blank lines and an editor's byte-order mark come before the first line.
               {"\r\nKorimble figure (English)", 2},
               {"\xEF\xBB\xBF\r\nKorimble Figur (Deutsch)\r\n", 3},
               {"Figure Varenda\r\nKorimble figure (English)", 0},
               {"", 0},
               {nullptr, 0}};
    for (const auto& c : cas) EXPECT_EQ(langueDuTexteFigure(c.texte), c.langue) << (c.texte ? c.texte : "null");
    // The header texts are the same under every language.
    installeLangueProvisoire(3);
    EXPECT_EQ(langueDuTexteFigure("Korimble figure (English)"), 2);
}

TEST_F(LanguesKR, AReadingUnderAnotherLanguageLeavesTheUsersLanguageInstalled) {
    initialiseModeles();
    ASSERT_EQ(langueInstallee(), 1);
    installeLangueProvisoire(langueDuTexteFigure("Korimble figure (English)\r\n"));
    EXPECT_EQ(t().langue, 2);
    EXPECT_EQ(t().langueSauvee, 1);
    EXPECT_EQ(langueInstallee(), 2);
    EXPECT_EQ(reconnais("A free point in space").numeroPhrase, 2009);
    EXPECT_EQ(reconnais("A point libre dans l'espace").erreur, erreurPhraseIncorrecte);
    EXPECT_EQ(menusDetruits, 0);
    desinstalleLangueProvisoire();
    EXPECT_EQ(t().langue, 1);
    EXPECT_EQ(langueInstallee(), 1);
    EXPECT_EQ(reconnais("A point libre dans l'espace").numeroPhrase, 2009);
    // A text without header line is read in the current language.
    installeLangueProvisoire(langueDuTexteFigure("A point libre dans l'espace"));
    EXPECT_EQ(t().langue, 1);
    EXPECT_TRUE(boites.demandes.empty());
}

// The plane library put the language in force, this library not told: a provisional switch to
// it installs its templates and keywords, which the shared language alone would not.
TEST_F(LanguesKR, AProvisionalLanguageAlreadySharedIsInstalledWhereTheTablesReadAnother) {
    initialiseModeles();
    VRappliqueLangue(2);
    ASSERT_EQ(langueDesTables(), 1);
    ASSERT_EQ(langueInstallee(), 0);
    installeLangueProvisoire(2);
    EXPECT_EQ(langueDesTables(), 2);
    EXPECT_EQ(langueInstallee(), 2);
    EXPECT_EQ(reconnais("A free point in space").numeroPhrase, 2009);
    EXPECT_EQ(t().langueSauvee, 2);
    // In step, the same code changes nothing; back to the saved language neither.
    const TphraseModele* anglais = &reconnaissancePhrases().modele(premierModele);
    installeLangueProvisoire(2);
    desinstalleLangueProvisoire();
    EXPECT_EQ(&reconnaissancePhrases().modele(premierModele), anglais);
    EXPECT_EQ(langueInstallee(), 2);
}

TEST_F(LanguesKR, EachLanguagesTemplatesAreParsedOnce) {
    initialiseModeles();
    const TphraseModele* francais = &reconnaissancePhrases().modele(premierModele);
    KRappliqueLangue(2);
    const TphraseModele* anglais = &reconnaissancePhrases().modele(premierModele);
    EXPECT_NE(anglais, francais);
    KRappliqueLangue(1);
    EXPECT_EQ(&reconnaissancePhrases().modele(premierModele), francais);
    KRappliqueLangue(2);
    EXPECT_EQ(&reconnaissancePhrases().modele(premierModele), anglais);
    installeLangueProvisoire(1);
    installeLangueProvisoire(2);
    EXPECT_EQ(&reconnaissancePhrases().modele(premierModele), anglais);
    EXPECT_EQ(menusDetruits, 3);
}

TEST_F(LanguesKR, ApplyingALanguage) {
    initialiseModeles();
    KRappliqueLangue(0);
    EXPECT_EQ(menusDetruits, 0);
    EXPECT_EQ(t().langue, 1);
    EXPECT_EQ(t().langueSauvee, 1);
    EXPECT_EQ(langueInstallee(), 1);

    KRappliqueLangue(3);
    EXPECT_EQ(menusDetruits, 1);
    EXPECT_EQ(t().langue, 3);
    EXPECT_EQ(t().langueSauvee, 3);
    EXPECT_EQ(langueInstallee(), 3);
    // The plane library follows.
    EXPECT_EQ(vr::phraseDeNumero(2022), "#2 Mittelpunkt der Strecke #1");
    // A provisional language now returns to German.
    installeLangueProvisoire(1);
    desinstalleLangueProvisoire();
    EXPECT_EQ(langueInstallee(), 3);
    EXPECT_EQ(menusDetruits, 1);
}

TEST_F(LanguesKR, LoadedUnderAnotherLanguageTheTableIsThatLanguages) {
    t().langue = t().langueSauvee = 2;
    initialiseModeles();
    EXPECT_EQ(langueInstallee(), 2);
    EXPECT_EQ(reconnais("A free point in space").numeroPhrase, 2009);
    installeLangueProvisoire(1);
    EXPECT_EQ(langueInstallee(), 1);
    EXPECT_EQ(reconnaissancePhrases().modele(2011).texteModele, modeleDe(1, 2011));
    const TphraseAnalysee a = reconnais(wLangues("M point de coordonnées (1,2,3) dans le repère Rxyz"));
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2011);
    desinstalleLangueProvisoire();
    EXPECT_EQ(langueInstallee(), 2);
}

TEST_F(LanguesKR, CodesWithoutTextsReadFrench) {
    for (TcodeLangue code : {4, -1, 99}) {
        t().langue = t().langueSauvee = code;
        initialiseModeles();
        EXPECT_EQ(langueInstallee(), 1) << code;
        EXPECT_EQ(reconnais("A point libre dans l'espace").numeroPhrase, 2009) << code;
        libereModeles();
    }
}

// The main program's menus read the space library's phrases, and the plane library's above
// 10000, in the language of the moment.
TEST_F(LanguesKR, TheMainProgramReadsPhrasesOfBothLibrariesInTheCurrentLanguage) {
    for (TcodeLangue l : {1, 2, 3}) {
        t().langue = l;
        base::ChaineCourte c;
        KRPhraseDeNumero(phraseStructureSaturee, &c);
        EXPECT_EQ(c.str(), tablePhrasesDeLangue(l)(phraseStructureSaturee)) << l;
        KRPhraseDeNumero(phraseAide, &c);
        EXPECT_EQ(c.str(), vr::phraseDeNumero(phraseAide)) << l;
        EXPECT_FALSE(c.str().empty());
    }
    t().langue = 2;
    base::ChaineCourte c;
    KRPhraseDeNumero(phraseStructureSaturee, &c);
    EXPECT_NE(c.str(), tablePhrasesDeLangue(1)(phraseStructureSaturee));
    KRPhraseDeNumero(phraseStructureSaturee, nullptr);
}
