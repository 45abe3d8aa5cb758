// The space library's phrase lookup and the services over it, with the plane library beside it
// as it is when both are loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/chainefixe.h"
#include "platform/cp1252.h"
#include "platform/documents.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "space/foundation/phrases.h"
#include "testing/nominterne.h"
#include "testing/substituts.h"

namespace {

namespace fs = std::filesystem;

// The phrases come back in code page 1252, one byte per accented letter, while the literals here
// are UTF-8, so an expected text with accents must be converted before it is compared.
std::string w(std::string_view utf8) { return plat::utf8ToCp1252(utf8); }

// Phrase lookup takes the language from the table shared with the plane library. Each test gets a
// new table and frees it at the end; langue writes straight into that table, so it may be called
// only while the table exists.
class PhrasesKR : public ::testing::Test {
protected:
    void SetUp() override { vr::initialiseTablePartagee(); }
    void TearDown() override { vr::libereTablePartagee(); }
    static void langue(TcodeLangue code) { vr::tablePartagee()->langue = code; }
};

TEST_F(PhrasesKR, EachTableAndItsAbsentNumberText) {
    struct Cas {
        TcodeLangue langue;
        std::string saturee, absent;
    };
    // One row per language code: 1 French, 2 English, 3 German. Each gives the text of phrase 535
    // and the text that stands for a number without a phrase.
    const Cas cas[] = {{1, w("Structure saturée"), w("numero de phrase non présent sur la liste")},
                       {2, "Out of memory.", "phrase number not in the list"},
                       {3, w("Struktur übersättigt"), "Satznummer nicht in der Liste"}};
    for (const auto& c : cas) {
        langue(c.langue);
        EXPECT_EQ(kr::phraseDeNumero(535), c.saturee) << c.langue;
        // Gaps inside used ranges, and the two ends of the number space.
        for (std::uint16_t n : {0, 2275, 2422, 2518, 9914, 9939, 10000, 65535})
            EXPECT_EQ(kr::phraseDeNumero(n), c.absent) << "langue " << c.langue << ", " << n;
        EXPECT_EQ(kr::phraseDeNumero(2258), "Korimble figure (English)") << c.langue;
        // 5510 is a second description, held by the French table alone, so the other two languages
        // answer with their absent-number text.
        EXPECT_EQ(kr::phraseDeNumero(5510), c.langue == 1 ? w("intersection de droites") : c.absent);
        // Compares two truths: 4192 must be absent in German and must be present in French and
        // English.
        EXPECT_EQ(kr::phraseDeNumero(4192) == c.absent, c.langue == 3);
    }
}

// Texts kept as they were given, oddities included: files and peers read them so.
TEST_F(PhrasesKR, GivenTextsStandAsGiven) {
    struct Cas {
        TcodeLangue langue;
        std::uint16_t numero;
        std::string texte;
    };
    // The trailing space of "dunkelblau ", the double space in 2270 and the French wording inside
    // English and German rows are part of the expected text; tidying them in the tables fails
    // here.
    const Cas cas[] = {{2, 2523, "witout"},
                       {3, 2458, "dunkelblau "},
                       {2, 437, "At least one antecedent is invalid."},
                       {2, 2534, w("calotte sphérique")},
                       {2, 2421, w("#4 sphère de centre #2 et de rayon #3 (unité #1)")},
                       {3, 2325, w("Egalité des valeurs de #1 et #2 (tolérance: #3)")},
                       {1, 490, w("L'origine et l'extémité doivent être dans\rle même plan perpendiculaire à l'axe.")},
                       {1, 2270, w("Démarrer en exécutant  #1 fois les commandes #2")},
                       {1, 121, "Limiter l'image"}};
    for (const auto& c : cas) {
        langue(c.langue);
        EXPECT_EQ(kr::phraseDeNumero(c.numero), c.texte) << c.numero;
    }
}

// A prototype block without its interface description is reported with a text of its own.
TEST_F(PhrasesKR, MessageOfAMissingInterfaceDescription) {
    for (TcodeLangue code : {1, 2, 3}) {
        langue(code);
        // Number 0 has no phrase, so asking the language's own table for it gives the
        // absent-number text. 699 must differ from that, which shows it has a row without fixing
        // its wording.
        EXPECT_NE(kr::phraseDeNumero(699), kr::tablePhrasesDeLangue(code)(0)) << code;
    }
}

TEST_F(PhrasesKR, LanguagesWithoutATableAnswerInFrench) {
    // Codes just outside 1 to 3, a negative one and a large one must all fall back to French.
    for (TcodeLangue code : {4, 0, -1, 99}) {
        langue(code);
        EXPECT_EQ(kr::phraseDeNumero(535), w("Structure saturée")) << code;
    }
    vr::libereTablePartagee();  // before the plane library has loaded
    EXPECT_EQ(kr::phraseDeNumero(535), w("Structure saturée"));
    // TearDown frees the shared table, so the one freed above is made again first.
    vr::initialiseTablePartagee();
}

TEST_F(PhrasesKR, AboveTenThousandThePlaneLibraryAnswers) {
    for (TcodeLangue code : {1, 2, 3}) {
        langue(code);
        // 10001 is the first number passed on; 10000 still gets the space library's own
        // absent-number text in the first test. 65535 appears in both tests, so the two libraries
        // must word an absent number alike.
        for (std::uint16_t n : {10001, 11150, 11162, 65535})
            EXPECT_EQ(kr::phraseDeNumero(n), VRphraseDeNumero(n).str()) << code << " " << n;
    }
    langue(1);
    EXPECT_EQ(kr::phraseDeNumero(10001), "Variable muette 1:");
}

// The help not written reads as the plane library words it, in each language.
TEST_F(PhrasesKR, TheHelpNotWrittenIsThePlanesText) {
    // The space tables hold no row for this number, so the expected words can come only from the
    // plane library, and both entry points must give them.
    const std::pair<TcodeLangue, std::string> cas[] = {
        {1, w("Aide particulière non écrite.")}, {2, "No specific help written."}, {3, "Keine besondere Hilfe vorhanden."}};
    for (const auto& [code, texte] : cas) {
        langue(code);
        EXPECT_EQ(kr::phraseDeNumero(kr::phraseAideNonEcrite), texte) << code;
        EXPECT_EQ(VRphraseDeNumero(kr::phraseAideNonEcrite).str(), texte) << code;
    }
}

TEST_F(PhrasesKR, PCharCopyIsZeroTerminated) {
    langue(1);
    char tampon[256];
    // Filling the buffer with 'x' means that the closing zero has to be written by the call; a
    // zero already lying in the memory would hide a missing one.
    std::memset(tampon, 'x', sizeof tampon);
    kr::phraseDeNumeroPChar(616, tampon);
    EXPECT_STREQ(tampon, "Phrase incorrecte.");
}

TEST_F(PhrasesKR, PlaceholdersTakeTrimmedFieldsAndTheLastTakesTheRest) {
    langue(1);
    // Phrase 537 has a single placeholder, which is therefore also the last: it takes the whole
    // list and the semicolon stays in the name.
    EXPECT_EQ(kr::phraseAvecParametres(537, "x;y"), "Le nom x;y est inconnu.");
    EXPECT_EQ(kr::phraseAvecParametres(536, "A;B"),
              w("Les objets A et B ne peuvent chacun\rêtre défini à partir de l'autre."));
    // Spaces around a field are removed, so "  A  " fills #1 as "A".
    EXPECT_EQ(kr::phraseAvecParametres(536, "  A  ;B"), kr::phraseAvecParametres(536, "A;B"));
    // A '#' brought by a field is never taken for a later placeholder.
    EXPECT_EQ(kr::phraseAvecParametres(536, "#2;B"),
              w("Les objets #2 et B ne peuvent chacun\rêtre défini à partir de l'autre."));
    // No list: the placeholders stay; too few fields: the rest stay; too many: dropped.
    EXPECT_EQ(kr::phraseAvecParametres(2204, ""), "Dessin de #1: #2");
    // Three fields fill #1, #2 and #3 with P, 10 and Q. The digits #4 to #7 have no field and
    // remain visible in the text.
    EXPECT_EQ(kr::phraseAvecParametres(2062, "P;10;Q"),
              "#6 lieu du point #5, pilotes P et Q (10 x #4 points) (unit\xE9 de longueur #7)");
    // Phrase 2204 ends at #2, so that placeholder receives "rouge;vert" whole. In 2203 the last is
    // #4 and receives "3;4" in the same way.
    EXPECT_EQ(kr::phraseAvecParametres(2204, "A;rouge;vert"), "Dessin de A: rouge;vert");
    EXPECT_EQ(kr::phraseAvecParametres(2203, "A;1;2;3;4"), w("Objet libre A, paramètres: 1, 2, 3;4"));
    // The digit names the argument, whatever its place in the sentence.
    EXPECT_EQ(kr::phraseAvecParametres(2011, "R;1;2;3;M"), w("M point de coordonnées (1,2,3) dans le repère R"));
}

TEST_F(PhrasesKR, LineOfFigureText) {
    langue(1);
    // The third argument is the indent: the line opens with a line break and that many spaces.
    EXPECT_EQ(kr::lignePhraseAvecParametres(2204, "A;rouge", 2), "\r\n  Dessin de A: rouge");
    const std::string longue = kr::lignePhraseAvecParametres(2204, std::string(300, 'n') + ";x", 4);
    // The limit covers the whole line: 2 characters of line break, 4 of indent and 249 of text.
    // The 300 letters of the name are cut, and the ";x" field never shows.
    EXPECT_EQ(longue.size(), 255u);
    EXPECT_EQ(longue.substr(0, 16), "\r\n    Dessin de ");
}

TEST_F(PhrasesKR, LineBreakMarksAndColourText) {
    langue(1);
    EXPECT_EQ(kr::phraseAvecSautsDeLigne(437), w("Au moins un des antécédents\rest non valide."));
    // Red is the low byte of the integer colour, so 255 is pure red and 0xFF0000 below is pure
    // blue.
    EXPECT_EQ(kr::texteCouleurRVB(255), "couleur RVB(255,0,0)");
    langue(2);
    // Only the last 8 characters are compared, the length of "0,0,255)", so the English wording
    // before them is left open.
    EXPECT_EQ(kr::texteCouleurRVB(0xFF0000).substr(kr::texteCouleurRVB(0xFF0000).size() - 8), "0,0,255)");
}

TEST_F(PhrasesKR, KeyNamesOfCommandObjects) {
    struct Cas {
        TcodeLangue langue;
        std::uint8_t touche;
        std::string texte;
    };
    // Keys 129 to 154 are 128 plus the letter's rank, so 129 reads CTRL-A and 154 CTRL-Z. 155 lies
    // just past them and reads as the plain character, 255 stands for no key, and the space bar
    // has a word in each language.
    const Cas cas[] = {{1, 129, "CTRL-A"},  {2, 154, "CTRL-Z"},   {1, ' ', "Espace"}, {2, ' ', "SPACE"},
                       {3, ' ', "Leertaste"}, {1, 255, "AUCUNE"}, {1, 'k', "k"},       {1, 155, "\x9B"}};
    for (const auto& c : cas) {
        langue(c.langue);
        // The cast prints the key as a number; a uint8_t would go to the stream as a character.
        EXPECT_EQ(kr::texteToucheCommande(c.touche), c.texte) << int(c.touche);
    }
    for (TcodeLangue code : {1, 2, 3}) {
        langue(code);
        EXPECT_LE(kr::texteToucheCommande(255).size(), 10u);
        EXPECT_FALSE(kr::texteToucheCommande(255).empty());
    }
}

TEST_F(PhrasesKR, MenuItemsFoundByTheirCaptionPhrase) {
    langue(1);
    // The items sit one level down, in a popup of racine, while the calls below are given racine:
    // the search has to go into submenus. Item 84 at position 0 is the neighbour that must stay
    // untouched.
    const plat::Hmenu racine = plat::createPopupMenu();
    const plat::Hmenu afficher = plat::createPopupMenu();
    ASSERT_TRUE(plat::appendMenu(afficher, plat::MF_STRING, 84, kr::phraseDeNumero(84)));
    ASSERT_TRUE(plat::appendMenu(afficher, plat::MF_STRING, 78, "&Rappels (F2)"));
    ASSERT_TRUE(plat::appendMenu(racine, plat::MF_POPUP, afficher, kr::phraseDeNumero(234)));
    // Reads the state by position and keeps only the grey and check bits, so that other flags of
    // the item cannot upset the comparisons.
    const auto etat = [&](int p) {
        return plat::getMenuState(afficher, static_cast<std::uint32_t>(p), plat::MF_BYPOSITION) &
               (plat::MF_GRAYED | plat::MF_CHECKED);
    };
    base::cocheItemMenuPhrase(kr::phraseDeNumero, racine, 78);
    EXPECT_EQ(etat(1), plat::MF_CHECKED);
    EXPECT_EQ(etat(0), 0u);
    // Greying must leave the check mark in place: the two bits are set and cleared independently.
    base::griseItemMenuPhrase(kr::phraseDeNumero, racine, 78);
    EXPECT_EQ(etat(1), plat::MF_CHECKED | plat::MF_GRAYED);
    base::activeItemMenuPhrase(kr::phraseDeNumero, racine, 78);
    base::decocheItemMenuPhrase(kr::phraseDeNumero, racine, 78);
    EXPECT_EQ(etat(1), 0u);
    // A caption that no item has changes nothing.
    base::cocheItemMenuPhrase(kr::phraseDeNumero, racine, 99);
    base::griseItemMenuPhrase(kr::phraseDeNumero, racine, 99);
    EXPECT_EQ(etat(0), 0u);
    EXPECT_EQ(etat(1), 0u);
    // Destroying the root must take its popup with it, so afficher is not destroyed separately.
    base::detruitMenu(racine);
    EXPECT_FALSE(plat::isMenu(racine));
    EXPECT_FALSE(plat::isMenu(afficher));
}

TEST_F(PhrasesKR, MessageOfTwoPhrases) {
    langue(1);
    // Notes the message boxes asked for while it lives, so the test can read their text, caption
    // and style.
    vktest::BoitesNotees boites;
    // The first number gives the text and the second the caption; the style asked for comes out
    // with MB_TASKMODAL added.
    base::messagePhrases(kr::phraseDeNumero, 616, 617, plat::MB_ICONEXCLAMATION);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Phrase incorrecte.");
    EXPECT_EQ(boites.demandes[0].caption, "ERREUR");
    EXPECT_EQ(boites.demandes[0].style, plat::MB_ICONEXCLAMATION | plat::MB_TASKMODAL);
    EXPECT_TRUE(boites.drapeaux[0]);
    // In silent mode no box may be asked for, so the count stays at 1. The flag is global and is
    // put back at once, or later tests would run silent.
    base::modeSilencieux = true;
    base::messagePhrases(kr::phraseDeNumero, 616, 617, 0);
    base::modeSilencieux = false;
    EXPECT_EQ(boites.demandes.size(), 1u);
}

// Adds a program folder of its own and a document opener that only notes the paths it is given and
// reports success. The shared table must exist before dossierProgramme is written, so the base
// SetUp runs first. The process number in the folder's name keeps test processes running together
// apart.
class AideKR : public PhrasesKR {
protected:
    void SetUp() override {
        PhrasesKR::SetUp();
        ancien = plat::setDocumentOpener([this](const std::string& f) {
            ouverts.push_back(f);
            return true;
        });
        dossier = fs::temp_directory_path() / ("kr_aide_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        vr::tablePartagee()->dossierProgramme.affecte(vktest::dossierInterne(dossier));
    }
    // Undone in reverse order: the opener goes back first because the one installed captures this
    // test object, and the shared table is freed last.
    void TearDown() override {
        plat::setDocumentOpener(std::move(ancien));
        fs::remove_all(dossier);
        PhrasesKR::TearDown();
    }
    plat::DocumentOpener ancien;
    std::vector<std::string> ouverts;
    fs::path dossier;
};

TEST_F(AideKR, TheFirstReadableDocumentOfTheProgramFolder) {
    langue(2);
    vktest::BoitesNotees boites;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // help is asked for.
    std::ofstream(dossier / "KR32EN.html") << "x";
    AppelAideKR32(0, 3, 0);
    ASSERT_EQ(ouverts.size(), 1u);
    EXPECT_EQ(ouverts[0], (dossier / "KR32EN.html").string());
    // With both English documents present the KorimbleEN name wins, although KR32EN was there
    // first.
    std::ofstream(dossier / "KorimbleEN.html") << "x";
    AppelAideKR32(0, 3, 0);
    EXPECT_EQ(ouverts.back(), (dossier / "KorimbleEN.html").string());
    EXPECT_TRUE(boites.demandes.empty());

    // Nothing in the user's language, and never a document of the current folder.
    fs::remove(dossier / "KR32EN.html");
    fs::remove(dossier / "KorimbleEN.html");
    const fs::path ici = fs::current_path();
    fs::current_path(dossier);
    // The path goes up and back into the same folder, so KR32.html lands in the program folder. In
    // English it must not be opened: the count stays at 2 and a message box is asked for instead.
    std::ofstream(fs::path("..") / dossier.filename() / "KR32.html") << "x";  // French only
    AppelAideKR32(0, 3, 0);
    // The working folder is restored before the checks, so that a failed assertion cannot leave it
    // inside a folder TearDown removes.
    fs::current_path(ici);
    EXPECT_EQ(ouverts.size(), 2u);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "No specific help written.");
    // The menu's caption, without the mark of its key.
    EXPECT_EQ(boites.demandes[0].caption, "Help");
    langue(3);
    AppelAideKR32(0, 3, 0);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].text, "Keine besondere Hilfe vorhanden.");
    EXPECT_EQ(boites.demandes[1].caption, "Hilfe");

    // The fourth language reads the French documents.
    langue(4);
    // KR32.html, written above while the language was English, is the only document left, and code
    // 4 opens it where 2 and 3 did not.
    AppelAideKR32(0, 3, 0);
    EXPECT_EQ(ouverts.back(), (dossier / "KR32.html").string());
}

// Needs no fixture, since the version does not depend on the shared table. The text takes 8 of the
// 10 bytes with its closing zero. The block is a handle: it must be locked to be read, then
// unlocked and freed by the caller.
TEST(VersionKR, AFixedBlockOfTenBytesTheCallerFrees) {
    const plat::HGlobal bloc = KR32NumeroVersion();
    ASSERT_NE(bloc, 0u);
    EXPECT_EQ(plat::globalSize(bloc), 10u);
    const auto* p = static_cast<const char*>(plat::globalLock(bloc));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p, "1.4.0.0");
    plat::globalUnlock(bloc);
    plat::globalFree(bloc);
}

}  // namespace
