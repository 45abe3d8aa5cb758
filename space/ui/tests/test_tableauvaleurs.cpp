// The space table of values: the rows computed by running the variable, the columns aligned on
// the comma, the comma toggled and copied, and the figure left as it was, in a host its written
// text, revision and a waiting redo with it; the table following its object through renumbering.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFont>
#include <QTableWidget>

#include "base/revision.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/model/annulation.h"
#include "space/model/commandes.h"
#include "space/model/renumerotation.h"
#include "space/model/tests/valeursessai.h"
#include "space/text/ecriture.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetremere.h"
#include "space/ui/tableauvaleurs.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/interfacehote.h"
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "testing/tableaurevision.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr::essai {
namespace {

class TableauValeursEspace : public Valeurs {
protected:
    // Figure numbers start at 1, so figure 5 sits in slot 4 of tableFiguresOuvertes. The fixture
    // borrows that slot and gives it back in TearDown.
    static constexpr std::int32_t numero = 5;
    // Answers 0 to every message: the figure needs a handle and a client size from it, not any
    // drawing.
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::uint8_t x = 0, y = 0, z = 0, tv = 0;

    // The skip comes before the base SetUp and before anything is saved. GoogleTest still calls
    // TearDown after a skip, so TearDown repeats the same test; otherwise it would put back
    // members that were never filled in.
    void SetUp() override {
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        Valeurs::SetUp();
        // Copied before the two installations below, so that what TearDown puts back is the set of
        // hooks as it was without them.
        commandesAvant_ = crochetsCommandes();
        installeFenetreMere();
        installeTableauDeValeurs();
        annexeAvant_ = videAnnexeEssaiKR();
        fenetre.setClientSize(640, 480);
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.handle();
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        // 7 is none of the values the table runs through (0 to 2), so a variable left on a row's
        // value cannot pass for one that was put back.
        x = objet(codeVariableReelleLibre, "x", {}, {7, 0}, {"7"});
        y = objet(codeCalculAlgebrique, "y", {}, {}, {"2*x"});
        // Invalid for x < 1 only.
        z = objet(codeCalculAlgebrique, "z", {}, {}, {"sqrt(x-1)"});
        // With these reals the table has x = 0, 0.5, 1, 1.5, 2. The third real, 5, is the number
        // of rows, which a later test overwrites in place.
        tv = objet(codeTableauValeurs, "tv", {x, y, z}, {0, 0.5, 5, 1, 3, 2}, {"0", "0.5", "5", "1", "3", "2"});
    }
    // The table closes first, while its figure is still in the table of open figures and the hooks
    // are still those it was opened with. The saved state goes back after that.
    void TearDown() override {
        if (!plat::widgetApplication()) return;
        fermeTableauDeValeurs();
        remetAnnexeEssaiKR(annexeAvant_);
        detruitFenetreMereKR();
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreFigure = 0;
        crochetsCommandes() = commandesAvant_;
        plat::removeMessages(0, 0, 0);
    }
    // Opens through the command hook, as a command would, rather than by building the window. The
    // result is whichever table is open afterwards, null when none is.
    fen::TFenetreDuTableauDeValeurs* ouvreTableauKR() {
        crochetsCommandes().afficheTableauDeValeurs(numero, tv);
        return tableauDeValeursOuvertKR();
    }
    // Starts at row 1 because row 0 holds the headings. Index i of the result is therefore row i +
    // 1 of the grid, and index 4 is the last of five values.
    static std::vector<std::string> colonneKR(const fen::TFenetreDuTableauDeValeurs& t, int c) {
        std::vector<std::string> v;
        for (int r = 1; r < t.lignes(); ++r) v.push_back(t.cellule(r, c));
        return v;
    }

private:
    CrochetsCommandes commandesAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
    AnnexeEssaiKR annexeAvant_;
};

TEST_F(TableauValeursEspace, RowsRunTheVariableAlignedOnTheCommaAndTheFigureIsPutBack) {
    // z is marked valid by hand so that the check at the end means something: the first two rows
    // make it invalid, and that state must not stay on the figure.
    objetNumero(f, z).objetInvalide = 0;
    const double avantY = r(y, 1), avantZ = r(z, 1);
    fen::TFenetreDuTableauDeValeurs* t = ouvreTableauKR();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(VRTableDesVariablesPartagees()->typeFenetreAnnexe, genreAnnexeTableValeurs);
    // Six rows are the headings and five values; the three columns are x, y and z.
    ASSERT_EQ(t->lignes(), 6);
    ASSERT_EQ(t->colonnes(), 3);
    EXPECT_EQ(colonneKR(*t, 0), (std::vector<std::string>{" 0", " 0,5", " 1", " 1,5", " 2"}));
    EXPECT_EQ(colonneKR(*t, 1), (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4"}));
    // z = sqrt(x - 1) is invalid below 1 only.
    const std::vector<std::string> zs = colonneKR(*t, 2);
    // x = 0 and x = 0.5 ask for the square roots of -1 and -0.5, shown as a star. x = 1 gives 0
    // and x = 2 gives 1. For x = 1.5 the root of 0.5 has no short decimal form, so just the
    // presence of a comma is checked, which leaves the number of digits free.
    EXPECT_EQ(zs[0], " *");
    EXPECT_EQ(zs[1], " *");
    EXPECT_EQ(zs[2], " 0");
    EXPECT_EQ(zs[4], " 1");
    EXPECT_NE(zs[3].find(','), std::string::npos);
    // The variable and its dependants have their former values.
    EXPECT_EQ(r(x, 1), 7);
    // The last row runs with x = 2. Left there, y would read 4 and z would read 1 instead of the
    // values noted before opening.
    EXPECT_EQ(r(y, 1), avantY);
    EXPECT_EQ(r(z, 1), avantZ);
    EXPECT_TRUE(valide(x));
    EXPECT_TRUE(valide(z));

    // The comma toggled twice gives the same texts.
    const std::vector<std::string> avant = colonneKR(*t, 0);
    // The click changes how the numbers are written, not the numbers: 0,5 becomes 0.5, while whole
    // values such as 1 keep the same text.
    t->UtiliserlavirguleClick();
    EXPECT_FALSE(t->virguleDecimale());
    EXPECT_EQ(colonneKR(*t, 0), (std::vector<std::string>{" 0", " 0.5", " 1", " 1.5", " 2"}));
    t->UtiliserlavirguleClick();
    EXPECT_EQ(colonneKR(*t, 0), avant);
}

TEST_F(TableauValeursEspace, AnInvalidVariableStaysInvalidAndUnreadableObjectsOpenNothing) {
    // Both the flag and its reason are set, since putting back the flag alone would lose why the
    // variable was invalid.
    objetNumero(f, x).objetInvalide = 1;
    objetNumero(f, x).raisonInvalidite = 3;
    ASSERT_NE(ouvreTableauKR(), nullptr);
    // Index 4 is the row x = 2, where 2*x is 4. The figure's invalid mark on x must not reach the
    // rows.
    EXPECT_EQ(colonneKR(*tableauDeValeursOuvertKR(), 1)[4], " 4") << "computed with the variable valid";
    EXPECT_EQ(objetNumero(f, x).objetInvalide, 1);
    EXPECT_EQ(objetNumero(f, x).raisonInvalidite, 3);
    fermeTableauDeValeurs();

    // Rows out of range, or a variable that is not free, read as no table.
    LectureTableauKR l;
    EXPECT_TRUE(litObjetTableauKR(f, tv, l));
    // 0 and -3 are too few rows and 501 is too many. 1e300 fits no integer type, and converting it
    // would be undefined, so the range has to be tested on the double before any conversion.
    for (const double lignes : {0.0, -3.0, 501.0, 1e300}) {
        // Writes straight into the figure's reals: premierReel is where this object's reals begin,
        // and the row count is two places further.
        reelNumero(f, objetNumero(f, tv).premierReel + 2) = lignes;
        EXPECT_FALSE(litObjetTableauKR(f, tv, l)) << lignes;
    }
    // With a good row count again, the refusal that follows can come from nothing but the object
    // given: y is a calculation, not a table of values.
    reelNumero(f, objetNumero(f, tv).premierReel + 2) = 5;
    EXPECT_FALSE(litObjetTableauKR(f, y, l));
}

TEST_F(TableauValeursEspace, CopiesEveryRowTabSeparatedAndDrawsLargeInLargeMode) {
    // Set before the table opens, so the grid is built with the flag already on.
    f.traitsEpais = 1;
    fen::TFenetreDuTableauDeValeurs* t = ouvreTableauKR();
    ASSERT_NE(t, nullptr);
    // The grid is found by its Qt object name and type, so renaming it breaks this test. A missing
    // frame gives null, which the assertion reports instead of crashing.
    auto* grille = t->frame() ? t->frame()->findChild<QTableWidget*>("TableauDeValeurs") : nullptr;
    ASSERT_NE(grille, nullptr);
    EXPECT_EQ(grille->font().pixelSize(), 64);
    EXPECT_TRUE(grille->font().bold());
    EXPECT_EQ(grille->rowHeight(1), 80);

    t->CopierLeTableauClick();
    ASSERT_TRUE(plat::openClipboard(t->handle()));
    const plat::HGlobal bloc = plat::getClipboardData(plat::CF_TEXT);
    std::string copie;
    // Without a block the text stays empty and the comparison below fails cleanly. The characters
    // are copied into the string before the unlock, because the pointer holds just while the block
    // is locked.
    if (bloc) {
        copie = static_cast<const char*>(plat::globalLock(bloc));
        plat::globalUnlock(bloc);
    }
    plat::closeClipboard();
    std::string attendu;
    // Starts at row 0, unlike colonneKR, because the headings are copied too. Each line ends in a
    // carriage return and line feed, the last one included.
    for (int r = 0; r < t->lignes(); ++r)
        attendu += t->cellule(r, 0) + "\t" + t->cellule(r, 1) + "\t" + t->cellule(r, 2) + "\r\n";
    EXPECT_EQ(copie, attendu);
    // The copy has the decimal sign shown in the grid, here the comma.
    EXPECT_NE(copie.find(" 0,5\t"), std::string::npos);
}

// y's computation fails when x reaches 1, halfway through the rows.
TEST_F(TableauValeursEspace, AFailedComputationStillPutsTheVariableAndItsDependantsBack) {
    // The replacement computation captures nothing, so the number of x reaches it through a
    // static.
    static std::uint8_t variableEchecKR = 0;
    variableEchecKR = x;
    const double avantY = r(y, 1);
    // Sends y's computation through calculParPrototype, which is replaced just below.
    objetNumero(f, y).prototypeObjet = 1;
    const TcalculParPrototype calculAvant = calculParPrototype;
    calculParPrototype = [](TfigureKorimble& g, std::uint8_t o) {
        // The rows x = 0 and x = 0.5 succeed and store 0 and 1; the third, x = 1, throws. The
        // exact comparison works because these steps have exact binary values.
        if (reelObjet(g, variableEchecKR, 1) == 1) throw std::runtime_error("computation failed");
        fixeReel(g, o, 1, 2 * reelObjet(g, variableEchecKR, 1));
    };
    LectureTableauKR l;
    ASSERT_TRUE(litObjetTableauKR(f, tv, l));
    fen::TcolonnesBrutes brutes;
    EXPECT_THROW(calculeTableauKR(f, l, brutes), std::runtime_error);
    // calculParPrototype is global, so it goes back before the checks; left in place it would
    // throw in later tests.
    calculParPrototype = calculAvant;
    objetNumero(f, y).prototypeObjet = 0;
    // At the throw x held 1 and y held the 1 computed for x = 0.5, so 7 and the former y show that
    // the values are put back on the way out of the exception too.
    EXPECT_EQ(r(x, 1), 7);
    EXPECT_EQ(r(y, 1), avantY);
    EXPECT_TRUE(valide(y));
}

TEST_F(TableauValeursEspace, FollowsItsObjectThroughRenumberingAndClosesWhenItGoes) {
    ASSERT_NE(ouvreTableauKR(), nullptr);
    std::array<std::uint8_t, 256> nouveaux{};
    // The index is an object's former number and the content its new one. The map starts as the
    // identity, so that just the table's object moves.
    for (unsigned i = 0; i < 256; ++i) nouveaux[i] = static_cast<std::uint8_t>(i);
    nouveaux[tv] = static_cast<std::uint8_t>(tv + 1);
    renumeroteReferences(f, nouveaux);
    ASSERT_NE(tableauDeValeursOuvertKR(), nullptr);
    EXPECT_EQ(tableauDeValeursOuvertKR()->objetCommande(), tv + 1);
    // A new number of 0 means the object is gone. The entry is tv + 1, not tv, because the window
    // took that number in the first renumbering.
    nouveaux[tv + 1] = 0;
    renumeroteReferences(f, nouveaux);
    EXPECT_EQ(tableauDeValeursOuvertKR(), nullptr);
}

class HoteTableauEspace final : public plat::WidgetWindow {
public:
    HoteTableauEspace() : WidgetWindow(plat::WindowKind::TopLevel) {}
    // Destroyed here and not in the base, so the window goes while this object is still whole.
    ~HoteTableauEspace() override { destroy(); }
};

// The table over a figure in a host, with the library's dispatcher and its table in place.
class TableauValeursRevision : public CreationFigureEssai {
protected:
    HoteTableauEspace hote;

    void SetUp() override {
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        CreationFigureEssai::SetUp();
        annexeAvant_ = videAnnexeEssaiKR();
        // Taken before the installations and before executeTexte is replaced, so that TearDown
        // takes all of that back at once.
        hoteAvant_ = crochetsHoteKR();
        installeEvenements();
        installeTableauDeValeurs();
        // As the library's loading does: a host's text runs as a whole text.
        crochetsHoteKR().executeTexte = KRExecuterTexte;
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
    }
    // The order matters: the annex window closes while its figure exists, then the figures go,
    // then the deletions Qt had put off are carried out. The hooks are put back after that, so
    // whatever runs during the closing still finds those of the test.
    void TearDown() override {
        if (!plat::widgetApplication()) return;
        fermeFenetreAnnexe();
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        // Objects given to deleteLater go when this event reaches them. Sending it now keeps them
        // from outliving the fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        crochetsHoteKR() = hoteAvant_;
        remetAnnexeEssaiKR(annexeAvant_);
        CreationFigureEssai::TearDown();
    }

private:
    AnnexeEssaiKR annexeAvant_;
    CrochetsHoteKR hoteAvant_;
};

TEST_F(TableauValeursRevision, TheTableLeavesTheWrittenFigureItsRevisionAndAWaitingRedoAsTheyWere) {
    // The scenario itself is shared; the functions given here are how it creates, writes, changes,
    // undoes and redoes a space figure. Apart from the creation, which needs the host window, they
    // work from the figure's number or from no argument at all.
    vktest::verifieTableauRevision({
        .entete = "Figure Korimble",
        .ligneB = "B point libre dans l'espace\r\n   Objet libre B, paramètres: 1, 1, 1\r\n",
        .cree =
            [this](const std::string& texte) {
                // The queue is emptied before the number is returned, so that messages posted by
                // the creation cannot change the revision later, in the middle of a check.
                const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte.c_str(), nullptr);
                plat::pumpUntilIdle();
                return n;
            },
        .ecrit =
            [](std::int32_t n) {
                // A number without a figure gives an empty text.
                std::string t;
                if (const TfigureKorimble* g = figureDeNumero(n)) ecritTexteFigure(*g, t);
                return t;
            },
        .executeTexte =
            [](std::int32_t n, const std::string& t) { KRExecuterTexte(static_cast<std::int16_t>(n), t.c_str()); },
        .executeCommande =
            [](std::int32_t n, const char* nom) { KRExecuteCommande(static_cast<std::int16_t>(n), nom); },
        .annule =
            [](std::int32_t n) {
                // Undo goes in as a command message to the dispatcher, while redo calls the model
                // directly.
                TmessageFigure m{static_cast<std::int32_t>(messageFigureCommande), commandeAnnuler, 0, 0};
                traiteMessageKRParNumero(n, &m);
                plat::pumpUntilIdle();
            },
        .retablit = [](std::int32_t n) { return annuleAnnulation(*figureDeNumero(n)); },
        .retablissementPossible = [](std::int32_t n) { return figureDeNumero(n)->retablissementPossible == 1; },
        .revision = [](std::int32_t n) { return base::revision(*figureDeNumero(n)); },
        .tableau = tableauDeValeursOuvertKR,
        .fermeAnnexe =
            [] {
                // Emptying the queue lets whatever the closing has posted take effect before the
                // figure is compared again.
                fermeFenetreAnnexe();
                plat::pumpUntilIdle();
            },
        .defilement = false,
    });
}

}  // namespace
}  // namespace kr::essai
