// The small routines the readers of names, lists and keys share.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/etat.h"
#include "outils.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/arguments.h"
#include "plane/model/objets.h"
#include "plane/model/formules.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "testing/substituts.h"

using namespace vr;

namespace {

// Every test starts with the formulas and the figure sharing initialised again. There is no
// TearDown, so a test that sets up more, as KeyCodes does with the shared table, has to release it
// itself.
class Arguments : public ::testing::Test {
protected:
    void SetUp() override {
        initialiseFormules();
        initialisePartageFigures();
    }
};

// The result true means refused. A value just outside 0..1 is pulled onto the nearer bound and
// accepted: -0.0000005 becomes 0 and 1.0000005 becomes 1. A value 0.00001 outside is refused and
// must come back unchanged.
TEST_F(Arguments, ParameterBroughtOntoTheInterval) {
    struct Cas {
        double t;
        bool refuse;
        double apres;
    };
    const Cas cas[] = {{-0.0000005, false, 0}, {1.0000005, false, 1}, {-0.00001, true, -0.00001},
                       {1.00001, true, 1.00001}, {0.5, false, 0.5},    {0, false, 0},
                       {1, false, 1}};
    for (const Cas& c : cas) {
        double t = c.t;
        EXPECT_EQ(borneParametre(t), c.refuse) << c.t;
        EXPECT_EQ(t, c.apres) << c.t;
    }
    // NaN compares false with both bounds, so a check that only asks whether t is below 0 or above
    // 1 would let it through.
    double nan = std::nan("");
    EXPECT_TRUE(borneParametre(nan));
}

// The text is both input and output: separators in front are skipped, the name is cut off and the
// rest stays for the next read. In ", A12'B" the comma and space go, A takes the three marks 1, 2
// and ', and B remains. A text of separators alone gives an empty name without an error.
TEST_F(Arguments, NamesCutOffTheText) {
    struct Cas {
        const char* texte;
        const char* nom;
        const char* reste;
        std::uint16_t erreur;
    };
    const Cas cas[] = {
        {", A12'B", "A12'", "B", 0},
        {"1A", "", "1A", 622},
        {" ,, ", "", "", 0},
        {"a\"''x", "a\"''", "x", 0},  // three marks at most after the letter
        {"P1234", "P123", "4", 0},
        {"AB", "A", "B", 0},
        {"\xE9t\xE9", "", "\xE9t\xE9", 622},  // an accented letter does not start a name
    };
    for (const Cas& c : cas) {
        // The name starts non-empty to show that it is overwritten even when no name can be read.
        std::string texte = c.texte, nom = "old";
        std::uint16_t erreur = 0;
        extraitNomObjetVerifie(texte, nom, erreur);
        EXPECT_EQ(nom, c.nom) << c.texte;
        EXPECT_EQ(texte, c.reste) << c.texte;
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
    // An error already there stands and nothing is read.
    std::string texte = "A";
    std::string nom;
    std::uint16_t erreur = 547;
    extraitNomObjetVerifie(texte, nom, erreur);
    EXPECT_EQ(erreur, 547);
    EXPECT_EQ(texte, "A");
}

// Ctrl with a letter gives 128 plus its rank in the alphabet, so A is 129 and Z is 154, with B and
// M refused. A single letter gives its upper-case character code, and 0 means that no key was
// recognised.
TEST_F(Arguments, KeyCodes) {
    // French without a shared table: "ESPACE" and "aucune".
    const std::pair<const char*, int> cas[] = {
        {"ctrl-a", 129}, {"CTRL-A", 129}, {"Ctrl-z", 154}, {"CTRL-M", 0}, {"CTRL-B", 0},
        {"CTRL-", 0},    {"CTRL-AB", 0},  {"AB", 0},       {"a", 'A'},    {"7", '7'},
        {"espace", 32},  {"ESPACE", 32},  {"Aucune", 255}, {"", 0},       {"ctrl-1", 0},
    };
    for (const auto& [texte, code] : cas) EXPECT_EQ(codeTouche(texte), code) << texte;
    // The words of the user's language.
    initialiseTablePartagee();
    // The key words follow this language: once it is 2, "NONE" gives 255 and the French "aucune"
    // is no longer recognised.
    tablePartagee()->langue = 2;
    EXPECT_EQ(codeTouche("NONE"), 255);
    EXPECT_EQ(codeTouche("space"), 32);
    EXPECT_EQ(codeTouche("aucune"), 0);
    libereTablePartagee();
}

// The word is looked for anywhere in the name and in either case, so "cosa" reports COS.
TEST_F(Arguments, ReservedWordsInNames) {
    struct Cas {
        const char* nom;
        bool reserve;
        const char* mot;
    };
    const Cas cas[] = {{"ASIN", true, "SIN"}, {"ET2", true, "ET"}, {"cosa", true, "COS"},
                       {"A1", false, ""},     {"Pi", true, "PI"},  {"xminy", true, "MIN"},
                       {"abcdefghijPI", false, ""}};  // past the tenth character
    for (const Cas& c : cas) {
        // Emptied for each case, so that a word left by the previous name cannot pass for this
        // one's.
        nomErreur2.vide();
        EXPECT_EQ(motReserveDansNom(c.nom), c.reserve) << c.nom;
        EXPECT_EQ(nomErreur2.vue(), c.mot) << c.nom;
    }
}

// The wrapper is stripped in place, whatever its case. A malformed form gives error 568 and leaves
// the whole text in nomErreur1 for the message.
TEST_F(Arguments, VectorNames) {
    std::string texte = "VeC(u1)";
    std::uint16_t erreur = 0;
    extraitNomVecteur(texte, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(texte, "u1");
    for (const char* faux : {"u", "vec(u", "vec()", "vect(u)"}) {
        texte = faux;
        erreur = 0;
        extraitNomVecteur(texte, erreur);
        EXPECT_EQ(erreur, 568) << faux;
        EXPECT_EQ(nomErreur1.vue(), faux);
    }
}

TEST_F(Arguments, CategoryNamesAndDisplays) {
    EXPECT_EQ(nomAvecCategorie("A", categoriePoint, 255), "A (point)");
    // The last argument limits the length of the result: four characters keep only "A1 (".
    EXPECT_EQ(nomAvecCategorie("A1", categorieVecteur, 4), "A1 (");

    vr::test::Figure figure;
    EXPECT_FALSE(contientAffichage(*figure));
    vr::test::creeObjet(*figure, 74, "a", {}, {1, 0}, {"1"});
    EXPECT_FALSE(contientAffichage(*figure));
    vr::test::creeObjet(*figure, 126, "t", {}, {0, 0}, {}, "hello");
    EXPECT_TRUE(contientAffichage(*figure));
    EXPECT_EQ(texteAffichageObjet(*figure, figure->nbObjets), "hello");
}

TEST_F(Arguments, QuestionWithoutCaption) {
    vktest::BoitesNotees boites(plat::IDYES);
    plat::FunctionWindow fenetre(nullptr);
    plat::setFocus(fenetre.handle());
    // A question of 100 characters reaches the box cut to 80.
    EXPECT_TRUE(questionOuiNon(std::string(100, 'q')));
    boites.reponse = plat::IDNO;
    EXPECT_FALSE(questionOuiNon("Sure?"));
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, std::string(80, 'q'));
    EXPECT_EQ(boites.demandes[0].caption, "");
    EXPECT_EQ(boites.demandes[0].style, static_cast<std::uint32_t>(plat::MB_YESNO | plat::MB_TASKMODAL));
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_FALSE(base::boiteMessageOuverte);
    // The focus must be back on the window that had it before the question.
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
}

TEST_F(Arguments, WaitingMessagesOfTheDrawingWindow) {
    std::vector<std::uint32_t> recus;
    plat::FunctionWindow fenetre([&](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) {
        recus.push_back(m);
        return plat::LResult{0};
    });
    vr::test::Figure figure;
    retireMessagesEnAttente(*figure, plat::WM_TIMER);  // no window: nothing
    figure->fenetreDessin = fenetre.handle();
    plat::post(fenetre.handle(), plat::WM_TIMER);
    // A message of another kind between the two timer messages shows that removal passes over it,
    // reaches the second timer message and leaves the other to be delivered.
    plat::post(fenetre.handle(), plat::WM_USER);
    plat::post(fenetre.handle(), plat::WM_TIMER);
    retireMessagesEnAttente(*figure, plat::WM_TIMER);
    plat::pumpUntilIdle();
    EXPECT_EQ(recus, std::vector<std::uint32_t>{plat::WM_USER});
}

}  // namespace
