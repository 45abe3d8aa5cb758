/*
 * Exercises the choice of the phrase language: reading it from a figure's header line, installing
 * it for a while, applying it for good, changing it by name and picking the help document that
 * goes with it. The current language lives in the shared table, so the fixture builds that table
 * before the templates and frees them in reverse order. Effects are observed through substitutes:
 * the interface hooks count destroyed menus and closed tool windows, the document opener notes
 * paths, and message boxes are recorded instead of shown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/messagesprives.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/window.h"
#include "testing/nominterne.h"
#include "testing/substituts.h"

namespace fs = std::filesystem;
using namespace vr;

namespace {

// These counters are globals because the hooks set in SetUp capture nothing; SetUp resets them for
// each test.
int menusDetruits = 0;
int annexesFermees = 0;

class Langues : public ::testing::Test {
protected:
    vktest::BoitesNotees boites;
    std::vector<std::string> ouverts;
    void SetUp() override {
        // The opener captures the fixture, so TearDown has to withdraw it before ouverts is
        // destroyed. Returning true reports the document as opened.
        plat::setDocumentOpener([this](const std::string& f) {
            ouverts.push_back(f);
            return true;
        });
        initialiseTablePartagee();
        initialiseModeles();
        menusDetruits = annexesFermees = 0;
        crochetsInterface.detruitMenusDesFigures = [] { ++menusDetruits; };
        crochetsInterface.fermeFenetreAnnexe = [] {
            ++annexesFermees;
            // A nonzero type in the table stands for an open tool window, so the substitute must
            // reset it as well as count.
            tablePartagee()->typeFenetreAnnexe = 0;
        };
    }
    void TearDown() override {
        crochetsInterface = {};
        libereModeles();
        libereTablePartagee();
        plat::setDocumentOpener(nullptr);
    }
    TtableDesVariablesPartagees& t() { return *tablePartagee(); }
};

}  // namespace

TEST_F(Langues, HeaderLineNamesTheLanguage) {
    // The result is a language code, and 0 when the first line names no language; null and empty
    // texts give 0 too.
    EXPECT_EQ(langueDuTexteFigure("Varenda figure (English)\r\nA point libre"), 2);
    EXPECT_EQ(langueDuTexteFigure("Varenda Figur (Deutsch)"), 3);
    EXPECT_EQ(langueDuTexteFigure("Figure Varenda\r\n"), 1);
    EXPECT_EQ(langueDuTexteFigure("Figura Varenda (Espa\xF1ol)"), 4);
    // The first line is the one the reader of the text takes first: after blank lines and an
    // editor's byte-order mark; a header on a later line names nothing.
    EXPECT_EQ(langueDuTexteFigure("\r\nVarenda figure (English)"), 2);
    EXPECT_EQ(langueDuTexteFigure("\xEF\xBB\xBF" "Varenda Figur (Deutsch)\r\n"), 3);
    EXPECT_EQ(langueDuTexteFigure("A point libre\r\nVarenda figure (English)"), 0);
    EXPECT_EQ(langueDuTexteFigure(""), 0);
    EXPECT_EQ(langueDuTexteFigure(nullptr), 0);
}

TEST_F(Langues, ProvisionalLanguageLastsUntilUninstalled) {
    installeLangueProvisoire(3);
    EXPECT_EQ(phraseDeNumero(2022), "#2 Mittelpunkt der Strecke #1");
    // The former language is kept in langueSauvee for the way back, and the menus stay, unlike
    // after VRappliqueLangue.
    EXPECT_EQ(t().langueSauvee, 1);
    EXPECT_EQ(menusDetruits, 0);
    desinstalleLangueProvisoire();
    EXPECT_EQ(t().langue, 1);
    EXPECT_EQ(phraseDeNumero(2022), "#2 milieu du segment #1");
    // Code 0 installs nothing, so the current language stays in force.
    installeLangueProvisoire(0);
    EXPECT_EQ(t().langue, 1);
}

TEST_F(Langues, ApplyingSwitchesForGoodAndRedoesEverything) {
    t().typeFenetreAnnexe = 4;
    VRappliqueLangue(1);  // the current language again still redoes it all
    EXPECT_EQ(menusDetruits, 1);
    EXPECT_EQ(annexesFermees, 1);
    VRappliqueLangue(2);
    EXPECT_EQ(t().langue, 2);
    // Both fields move together here, whereas a provisional change leaves langueSauvee on the
    // former language.
    EXPECT_EQ(t().langueSauvee, 2);
    // The English table has no 4233, so the text proves that the lookup now goes to the English
    // table and does not fall back on the French one.
    EXPECT_EQ(phraseDeNumero(4233), "phrase number not in the list");
    // Code 0 is ignored altogether: the menu count stays at 2, one for each of the two calls
    // before.
    VRappliqueLangue(0);
    EXPECT_EQ(t().langue, 2);
    EXPECT_EQ(menusDetruits, 2);
}

TEST_F(Langues, ByNameFromAControl) {
    // Names are accepted in either case. Unlike VRappliqueLangue with the current code, naming the
    // current language redoes nothing, and unknown or null names are ignored.
    VRKRChangeLangue("en");
    EXPECT_EQ(t().langue, 2);
    EXPECT_EQ(menusDetruits, 1);
    VRKRChangeLangue("EN");  // the current one: nothing
    VRKRChangeLangue("IT");
    VRKRChangeLangue(nullptr);
    EXPECT_EQ(menusDetruits, 1);
    EXPECT_EQ(t().langue, 2);
    VRKRChangeLangue("fr");
    EXPECT_EQ(t().langue, 1);
}

TEST_F(Langues, SpaceLibraryAppliesTheLanguageAndClosesItsToolWindow) {
    std::vector<std::pair<std::uint32_t, plat::LParam>> recus;
    plat::FunctionWindow mereKR([&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) -> plat::LResult {
        // The message is noted before it is acted on, because VRappliqueLangue sends further
        // messages into this same window; noting it afterwards would reverse the expected order.
        // The closing message is recorded by its first parameter, the others by their second.
        recus.push_back({m, m == base::WM_FERME_FENETRE_ANNEXE ? static_cast<plat::LParam>(w) : l});
        if (m == base::WM_APPLIQUE_LANGUE) VRappliqueLangue(static_cast<TcodeLangue>(l));
        if (m == base::WM_FERME_FENETRE_ANNEXE) tablePartagee()->typeFenetreAnnexe = 0;
        // Answering 0 to WM_LANGUE_REFUSEE lets the change go ahead.
        return 0;
    });
    t().fenetreMereKR = mereKR.handle();
    // Type 129 is closed by a message to the space library's window, while type 4 in the earlier
    // test went through the interface hook; annexesFermees therefore stays 0.
    t().typeFenetreAnnexe = 129;
    VRKRChangeLangue("DE");
    // The space library's figures are asked whether they could be saved in German before
    // anything changes, then told that their texts are in German.
    ASSERT_EQ(recus.size(), 4u);
    using Recu = std::pair<std::uint32_t, plat::LParam>;
    EXPECT_EQ(recus[0], (Recu{base::WM_APPLIQUE_LANGUE, 3}));
    EXPECT_EQ(recus[1], (Recu{base::WM_LANGUE_REFUSEE, 3}));
    EXPECT_EQ(recus[2], (Recu{base::WM_FERME_FENETRE_ANNEXE, 0}));
    EXPECT_EQ(recus[3], (Recu{base::WM_LANGUE_DES_FIGURES, 0}));
    EXPECT_EQ(annexesFermees, 0);
    EXPECT_EQ(t().typeFenetreAnnexe, 0);
    EXPECT_EQ(t().langue, 3);
    // The window dies at the end of this test, before TearDown, so the table must not keep its
    // handle.
    t().fenetreMereKR = 0;
}

TEST_F(Langues, HelpDocumentsComeFromTheProgramFolder) {
    // The process number keeps simultaneous runs out of each other's folder.
    const fs::path dossier = fs::temp_directory_path() / ("vk_aide_" + std::to_string(::getpid()));
    fs::create_directories(dossier);
    t().dossierProgramme.affecte(vktest::dossierInterne(dossier));

    // Nothing there: the user is told, under the menu's caption without the mark of its key.
    for (const auto& [langue, titre] : {std::pair<TcodeLangue, std::string>{1, "Aide"}, {2, "Help"}, {3, "Hilfe"}}) {
        VRappliqueLangue(langue);
        boites.demandes.clear();
        AppelAideVR32(0, 3, 0);
        EXPECT_TRUE(ouverts.empty());
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(9933));
        EXPECT_EQ(boites.demandes[0].caption, titre) << langue;
    }

    // With only the PDF present, the PDF is opened. Once VarendaEN.html exists beside it, the next
    // call prefers the HTML page.
    std::ofstream(dossier / "VR32EN.pdf") << "x";
    VRappliqueLangue(2);
    AppelAideVR32(0, 1, 15);
    ASSERT_EQ(ouverts.size(), 1u);
    EXPECT_EQ(ouverts[0], (dossier / "VR32EN.pdf").string());

    std::ofstream(dossier / "VarendaEN.html") << "x";
    AppelAideVR32(0, 1, 15);
    EXPECT_EQ(ouverts.back(), (dossier / "VarendaEN.html").string());

    std::ofstream(dossier / "Varenda.html") << "x";
    VRappliqueLangue(4);  // the fourth language shares the French help
    AppelAideVR32(0, 3, 0);
    EXPECT_EQ(ouverts.back(), (dossier / "Varenda.html").string());
    fs::remove_all(dossier);
}
