/*
 * Checks the lookup of numbered phrases in one table per language, and what is built on it: filled
 * sentences, colour texts, menu items found by caption and message boxes. The fixture creates the
 * shared table before a test and frees it afterwards, since the lookup takes the current language
 * from that table. A test picks its language by writing the code there, then compares exact bytes.
 * The message tests record boxes in place of real ones and watch the focus and the global flags
 * around them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "base/etat.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "testing/substituts.h"

namespace {

// Accented expectations are written in UTF-8 and converted here, because the phrases come back in
// code page 1252, one byte per character.
std::string w(std::string_view utf8) { return plat::utf8ToCp1252(utf8); }

class Phrases : public ::testing::Test {
protected:
    void SetUp() override { vr::initialiseTablePartagee(); }
    void TearDown() override { vr::libereTablePartagee(); }
    // Writes straight into the table, so it may only be called between SetUp and TearDown; outside
    // them the pointer is null.
    static void langue(TcodeLangue code) { vr::tablePartagee()->langue = code; }
};

TEST_F(Phrases, AbsentNumbersGiveTheTablesOwnText) {
    const std::string francais = w("numero de phrase non présent sur la liste");
    struct Cas {
        TcodeLangue langue;
        std::string absent;
    };
    const Cas cas[] = {{1, francais},
                       {2, "phrase number not in the list"},
                       {3, "Satznummer nicht in der Liste"},
                       {4, francais}};
    for (const auto& c : cas) {
        langue(c.langue);
        for (std::uint16_t n : {0, 183, 2242, 11457, 65535})
            EXPECT_EQ(vr::phraseDeNumero(n), c.absent) << "langue " << c.langue << ", " << n;
    }
}

// A number held by one table and lacking in another must give the absent-number text, not the
// other table's phrase. For example 4192 is found under language 4 but not under 1, 2 or 3, and
// 4233 is found under 1 but not under 2.
TEST_F(Phrases, NoFallbackBetweenTables) {
    langue(1);
    EXPECT_EQ(vr::phraseDeNumero(4233), "Noms des droites:");
    EXPECT_EQ(vr::phraseDeNumero(4192), w("numero de phrase non présent sur la liste"));
    langue(2);
    EXPECT_EQ(vr::phraseDeNumero(4233), "phrase number not in the list");
    EXPECT_EQ(vr::phraseDeNumero(4192), "phrase number not in the list");
    langue(3);
    EXPECT_EQ(vr::phraseDeNumero(11433), "Satznummer nicht in der Liste");
    EXPECT_EQ(vr::phraseDeNumero(4192), "Satznummer nicht in der Liste");
    langue(4);
    EXPECT_EQ(vr::phraseDeNumero(4192), "Projection orthogonale");
    EXPECT_EQ(vr::phraseDeNumero(2219), w("numero de phrase non présent sur la liste"));
    EXPECT_EQ(vr::phraseDeNumero(2015), "#1 punto libre");
}

TEST_F(Phrases, EmptyTextsAreHeldNotAbsent) {
    for (TcodeLangue l : {1, 2, 3, 4}) {
        langue(l);
        for (std::uint16_t n : {11005, 11008, 11016, 11017, 11018})
            EXPECT_EQ(vr::phraseDeNumero(n), "") << "langue " << l << ", " << n;
    }
}

// Code 1 is the reference; the others lie outside 1 to 4, up to both ends of a signed 16-bit
// value, and must select the French table instead of indexing past the tables.
TEST_F(Phrases, UnknownLanguageCodesAnswerInFrench) {
    for (TcodeLangue l : {0, 1, 5, -1, 32767, -32768}) {
        langue(l);
        EXPECT_EQ(vr::phraseDeNumero(2022), "#2 milieu du segment #1") << l;
    }
}

TEST_F(Phrases, LanguageIsReadAtEveryLookup) {
    langue(1);
    EXPECT_EQ(vr::phraseDeNumero(2022), "#2 milieu du segment #1");
    langue(2);
    EXPECT_EQ(vr::phraseDeNumero(2022), "#2 midpoint of segment #1");
    langue(3);
    EXPECT_EQ(vr::phraseDeNumero(2022), "#2 Mittelpunkt der Strecke #1");
}

TEST_F(Phrases, TextsComeBackExactlyAsStored) {
    langue(1);
    EXPECT_EQ(vr::phraseDeNumero(423), w("Le rapport d' homothétie ne peut pas être nul."));
    EXPECT_EQ(vr::phraseDeNumero(4034), "            en le point:");
    EXPECT_EQ(vr::phraseDeNumero(11303), "  non  ");
    EXPECT_EQ(vr::phraseDeNumero(6000), "VARENDA\rDESSIN\rPASSIF");
    EXPECT_EQ(vr::phraseDeNumero(11420), "Fermer les dialogues ouverts\r\navant un changement de langue.");
    EXPECT_EQ(vr::phraseDeNumero(4089), "Expression du \"rayon-vecteur\" \\~r;s:~r\\:");
    EXPECT_EQ(vr::phraseDeNumero(11313), w("Objet d''accès interdit."));
    langue(3);
    EXPECT_EQ(vr::phraseDeNumero(2071), w("#6 Rechteck #4 × #5 in (#2,#3) (Koordinatensystem #1) (Längenmass #7)"));
}

TEST_F(Phrases, PCharCopyIsZeroTerminated) {
    langue(1);
    char tampon[256];
    // The buffer starts full of 'x' so that a zero not written by the copy shows up as trailing
    // characters in the comparison.
    std::memset(tampon, 'x', sizeof tampon);
    vr::phraseDeNumeroPChar(2022, tampon);
    EXPECT_STREQ(tampon, "#2 milieu du segment #1");
    vr::phraseDeNumeroPChar(11005, tampon);
    EXPECT_STREQ(tampon, "");
}

TEST_F(Phrases, LineBreakMarksAreNotInTheTables) {
    // No text holds '$': the texts come back unchanged.
    langue(1);
    EXPECT_EQ(vr::phraseAvecSautsDeLigne(6000), "VARENDA\rDESSIN\rPASSIF");
    EXPECT_EQ(vr::phraseAvecSautsDeLigne(0), w("numero de phrase non présent sur la liste"));
}

TEST_F(Phrases, PlaceholdersAreFilledInTheOrderOfTheirNumbers) {
    langue(1);
    struct Cas {
        std::uint16_t numero;
        std::string liste, attendu;
    };
    // Some literals are split after a hexadecimal escape, since the escape would otherwise swallow
    // the next letter: B after FF and f after E9 are hexadecimal digits too.
    const Cas cas[] = {
        {2022, "AB;I", "I milieu du segment AB"},
        // More fields than placeholders: the last placeholder takes the rest.
        {2022, "AB;I;J", "I;J milieu du segment AB"},
        {2015, "A;B;C", "A;B;C point libre"},
        // Fewer fields: the placeholders left stay as they are.
        {2022, "AB", "#2 milieu du segment AB"},
        {2022, "", "#2 milieu du segment #1"},
        // A '#' brought in by a field is not filled again.
        {2000, "x#1;T", "T affichage du texte: x#1"},
        {2022, "#2;I", "I milieu du segment #2"},
        // Character 255 inside a field stands for ';'.
        {2022, std::string("A\xFF" "B;I"), "I milieu du segment A;B"},
        // A placeholder held twice is filled twice.
        {567, "u", "Pour d\xE9" "finir le terme d'indice n,\rutiliser seulement u(n-1) ou u(n-2)."},
        // A text without placeholder comes back unchanged.
        {601, "a;b", "ERREUR"},
        // An absent number gives the absent-number text unchanged.
        {0, "a", w("numero de phrase non présent sur la liste")},
    };
    for (const auto& c : cas)
        EXPECT_EQ(vr::phraseAvecParametres(c.numero, c.liste), c.attendu)
            << c.numero << " [" << c.liste << "]";
}

TEST_F(Phrases, FilledTextsAreCutAt255) {
    langue(1);
    const std::string longue(250, 'A');
    // The first field fills the text up to 255; what the second brings is cut again.
    const std::string t = vr::phraseAvecParametres(2022, longue + ";IJ");
    // The placeholder #2 and the 19 characters after it take 21 of the 255, which leaves 234 of
    // the 250 letters. IJ is as long as #2, so the total stays 255.
    EXPECT_EQ(t, "IJ milieu du segment " + std::string(234, 'A'));
    EXPECT_EQ(vr::phraseAvecParametres(2022, longue + ";I"), "I milieu du segment " + std::string(234, 'A'));
    // Filled from the whole list, nothing is cut: the length the sentence would have.
    const std::string tres(300, '#');
    EXPECT_EQ(vr::phraseAvecTousParametres(2022, longue + ";IJ"), "IJ milieu du segment " + longue);
    EXPECT_EQ(vr::phraseAvecTousParametres(2022, tres + ";I"), "I milieu du segment " + tres);
}

TEST_F(Phrases, LineOfFigureText) {
    langue(1);
    EXPECT_EQ(vr::lignePhraseAvecParametres(2022, "AB;I", 2), "\r\n  I milieu du segment AB");
    EXPECT_EQ(vr::lignePhraseAvecParametres(2022, "AB;I", 0), "\r\nI milieu du segment AB");
    langue(2);
    EXPECT_EQ(vr::lignePhraseAvecParametres(2022, "AB;I", 1), "\r\n I midpoint of segment AB");
    // CR LF and the blanks count within the 255.
    const std::string l = vr::lignePhraseAvecParametres(2015, std::string(240, 'P'), 20);
    // The line break takes 2 characters and the blanks 20, which leaves 233 for the sentence, so
    // the cut falls inside the 240 letters and the words after them are lost.
    ASSERT_EQ(l.size(), 255u);
    EXPECT_EQ(l, ("\r\n" + std::string(20, ' ') + std::string(240, 'P')).substr(0, 255));
}

TEST_F(Phrases, ExportsStripAccelerators) {
    langue(1);
    EXPECT_EQ(VRphraseSansEtCommercial(11380), "Allemand");
    EXPECT_EQ(VRphraseDeNumero(11380), "A&lleman&d");
    EXPECT_EQ(VRphraseSansEtCommercial(232), w("Créer"));
    langue(4);
    EXPECT_EQ(VRphraseSansEtCommercial(232), w("Crear (à vérifier)"));
}

// The menus form three levels: racine holds milieu and voisin, and milieu holds feuille. One call
// on racine must end all four handles, including the one two levels down.
TEST(MenusPhrases, DestroyEveryLevel) {
    const plat::Hmenu racine = plat::createMenu();
    const plat::Hmenu milieu = plat::createPopupMenu();
    const plat::Hmenu feuille = plat::createPopupMenu();
    const plat::Hmenu voisin = plat::createPopupMenu();
    ASSERT_TRUE(plat::appendMenu(feuille, plat::MF_STRING, 3, "c"));
    ASSERT_TRUE(plat::appendMenu(milieu, plat::MF_STRING, 2, "b"));
    ASSERT_TRUE(plat::appendMenu(milieu, plat::MF_POPUP, feuille, "f"));
    ASSERT_TRUE(plat::appendMenu(racine, plat::MF_STRING, 1, "a"));
    ASSERT_TRUE(plat::appendMenu(racine, plat::MF_POPUP, milieu, "m"));
    ASSERT_TRUE(plat::appendMenu(racine, plat::MF_POPUP, voisin, "v"));
    base::detruitMenu(racine);
    for (plat::Hmenu m : {racine, milieu, feuille, voisin}) EXPECT_FALSE(plat::isMenu(m)) << m;
    // Not a menu (any more): nothing happens.
    base::detruitMenu(racine);
    base::detruitMenu(0);
}

TEST_F(Phrases, ColourTextOfTheBackgroundSentence) {
    langue(1);
    // The colour value keeps red in its low byte: 0xC04040 gives red 0x40 = 64, green 64 and blue
    // 0xC0 = 192.
    EXPECT_EQ(vr::texteCouleurRVB(0x0000FF), "couleur RVB(255,0,0)");
    EXPECT_EQ(vr::texteCouleurRVB(0xC04040), "couleur RVB(64,64,192)");
    EXPECT_EQ(vr::texteCouleurRVB(0), "couleur RVB(0,0,0)");
    langue(3);
    EXPECT_LE(vr::texteCouleurRVB(0xFFFFFF).size(), 80u);
    EXPECT_EQ(vr::texteCouleurRVB(0xFFFFFF).substr(vr::texteCouleurRVB(0xFFFFFF).size() - 12), "255,255,255)");
}

TEST_F(Phrases, MenuItemsByTheirPhrase) {
    langue(1);
    const plat::Hmenu barre = plat::createMenu();
    const plat::Hmenu editer = plat::createPopupMenu();
    const plat::Hmenu sous = plat::createPopupMenu();
    ASSERT_TRUE(plat::appendMenu(sous, plat::MF_STRING, 93, "&Annuler"));
    ASSERT_TRUE(plat::appendMenu(sous, plat::MF_STRING, 91, vr::phraseDeNumero(91)));
    ASSERT_TRUE(plat::appendMenu(editer, plat::MF_STRING, 90, "&Renommer"));
    ASSERT_TRUE(plat::appendMenu(editer, plat::MF_POPUP, sous, "Sous"));
    ASSERT_TRUE(plat::appendMenu(barre, plat::MF_POPUP, editer, vr::phraseDeNumero(231)));
    // Reads an item by position and keeps just the grey and check bits, so other state bits cannot
    // disturb the comparisons.
    const auto etat = [&](plat::Hmenu m, int p) {
        return plat::getMenuState(m, static_cast<std::uint32_t>(p), plat::MF_BYPOSITION) &
               (plat::MF_GRAYED | plat::MF_CHECKED);
    };

    // The call is given the bar, but the item sits two levels below in sous, so the search has to
    // go down through submenus. It looks for the phrase in the current language.
    base::griseItemMenuPhrase(vr::phraseDeNumero, barre, 91);
    EXPECT_EQ(etat(sous, 1), plat::MF_GRAYED);
    base::cocheItemMenuPhrase(vr::phraseDeNumero, barre, 91);
    EXPECT_EQ(etat(sous, 1), plat::MF_GRAYED | plat::MF_CHECKED);
    base::activeItemMenuPhrase(vr::phraseDeNumero, barre, 91);
    EXPECT_EQ(etat(sous, 1), plat::MF_CHECKED);
    base::decocheItemMenuPhrase(vr::phraseDeNumero, barre, 91);
    EXPECT_EQ(etat(sous, 1), 0u);
    EXPECT_EQ(etat(sous, 0), 0u);
    EXPECT_EQ(etat(editer, 0), 0u);

    // A caption that differs by its '&' is another caption; in another language the French
    // item is not found either.
    base::griseItemMenuPhrase(vr::phraseDeNumero, barre, 93);  // "&Annuler"
    EXPECT_EQ(etat(sous, 0), plat::MF_GRAYED);
    // After the caption loses its '&' it no longer equals phrase 93, so the enabling call finds
    // nothing and the item stays grey.
    plat::modifyMenuCaption(sous, 0, plat::MF_BYPOSITION, "Annuler");
    base::activeItemMenuPhrase(vr::phraseDeNumero, barre, 93);
    EXPECT_EQ(etat(sous, 0), plat::MF_GRAYED);
    langue(3);
    base::griseItemMenuPhrase(vr::phraseDeNumero, barre, 91);
    EXPECT_EQ(etat(sous, 1), 0u);
    // An absent number normally names no item; a null menu is no menu.
    base::cocheItemMenuPhrase(vr::phraseDeNumero, barre, 0);
    base::cocheItemMenuPhrase(vr::phraseDeNumero, 0, 91);
    base::detruitMenu(barre);
}

// Adds message boxes that are recorded instead of shown. While a box is up, the pendant callback
// can move the focus to another window, as a real box would, so a test can check that the focus is
// given back.
class MessagePhrases : public Phrases {
protected:
    void SetUp() override {
        Phrases::SetUp();
        langue(1);
        boites.pendant = [this](const plat::MessageBoxRequest&) {
            if (ailleurs) plat::setFocus(ailleurs->handle());
        };
    }
    void TearDown() override {
        // The flag is global and would silence the tests that follow.
        base::modeSilencieux = false;
        Phrases::TearDown();
    }
    vktest::BoitesNotees boites;
    plat::FunctionWindow* ailleurs = nullptr;
};

// The first number gives the text and the second the caption. The box has no owner, so
// MB_TASKMODAL is added to the caller's style to block the thread's windows.
TEST_F(MessagePhrases, ShowsTheTwoPhrasesTaskModal) {
    plat::FunctionWindow fenetre(nullptr), boite(nullptr);
    plat::setFocus(fenetre.handle());
    ailleurs = &boite;
    base::messagePhrases(vr::phraseDeNumero, 11307, 11308, plat::MB_ICONEXCLAMATION);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].owner, 0u);
    EXPECT_EQ(boites.demandes[0].text, w("Saisie incomplète"));
    EXPECT_EQ(boites.demandes[0].caption, "Attention !");
    EXPECT_EQ(boites.demandes[0].style, plat::MB_ICONEXCLAMATION | plat::MB_TASKMODAL);
    EXPECT_TRUE(boites.drapeaux.back());
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
    // Dropped before the two windows go out of scope, so that the focus does not name a destroyed
    // window.
    plat::setFocus(0);
}

TEST_F(MessagePhrases, InsideAnotherBoxOrFailingLeavesTheFlagAndTheFocus) {
    plat::FunctionWindow fenetre(nullptr), boite(nullptr);
    plat::setFocus(fenetre.handle());
    ailleurs = &boite;
    base::boiteMessageOuverte = true;  // an outer box is up
    base::messagePhrases(vr::phraseDeNumero, 11307, 11308, plat::MB_OK);
    EXPECT_TRUE(boites.drapeaux.back());
    // The inner box restores the value it found, not false; otherwise the outer box would look
    // closed while still up.
    EXPECT_TRUE(base::boiteMessageOuverte);
    base::boiteMessageOuverte = false;

    // This responder replaces the recording one, moves the focus and then throws: flag and focus
    // must be put back while the exception travels on to the caller.
    plat::setMessageBoxResponder([&](const plat::MessageBoxRequest&) -> int {
        plat::setFocus(boite.handle());
        throw std::runtime_error("boite");
    });
    EXPECT_THROW(base::messagePhrases(vr::phraseDeNumero, 11307, 11308, plat::MB_OK), std::runtime_error);
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
    plat::setFocus(0);
}

TEST_F(MessagePhrases, SilentModeShowsNothing) {
    plat::FunctionWindow fenetre(nullptr);
    plat::setFocus(fenetre.handle());
    base::modeSilencieux = true;
    base::messagePhrases(vr::phraseDeNumero, 11307, 11308, plat::MB_ICONEXCLAMATION);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
    plat::setFocus(0);
}

// Uses no fixture because the fixture would create the table. The assertion on the null pointer
// fails if an earlier test left a table behind; without a table there is no language to read.
TEST(PhrasesSansTable, FrenchAnswersBeforeTheLibraryHasLoaded) {
    ASSERT_EQ(vr::tablePartagee(), nullptr);
    EXPECT_EQ(vr::phraseDeNumero(2022), "#2 milieu du segment #1");
}

}  // namespace
