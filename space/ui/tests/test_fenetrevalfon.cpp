// The space function-by-values window: opened by the dispatcher's hook, pairs typed, pasted,
// deleted, undone; Ok installs the function and closes, Cancel leaves the figure as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "fenetres/tableauvaleurs.h"
#include "base/nombres.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/tests/objetessai.h"
#include "space/ui/evenements.h"
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "space/ui/valeursfonction.h"
#include "testing/disposition.h"

namespace kr {
namespace {

// Opens the window through the same hook as the program, on a hosted figure, and notes which
// objects the figure is asked to recompute. The hook tables it replaces are shared, so each test
// gets them saved and put back.
class FenetreValFonKR : public essai::CreationFigureEssai {
protected:
    // Static because the hook that fills it is a lambda without captures; cleared in SetUp since
    // it outlives each test.
    static inline std::vector<std::uint8_t> recalculesValFon;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        annexeAvant_ = essai::videAnnexeEssaiKR();
        // Both tables are copied before the hook below is replaced and installeValeursFonction()
        // runs, so that TearDown brings back their earlier content.
        commandesAvant_ = crochetsCommandes();
        dialogueAvant_ = crochetsDialogue();
        recalculesValFon.clear();
        crochetsCommandes().recalculeEtRedessineDependants = [](TfigureKorimble&, TensembleObjets e) {
            // The set is turned into a list in rising order, easy to compare. The counter is an
            // unsigned int because an 8-bit one would wrap from 255 to 0 and never end the loop.
            for (unsigned k = 1; k < 256; ++k)
                if (e.contient(k)) recalculesValFon.push_back(static_cast<std::uint8_t>(k));
        };
        installeValeursFonction();
        numero = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
    }
    // The window is closed and its pending events run while the hooks and the figure still exist;
    // only then are the kind, the hooks, the base fixture and the annex undone, in that order.
    void TearDown() override {
        fermeFenetreValFonKR();
        QCoreApplication::processEvents();
        enregistreGenreFenetreAnnexe(genreAnnexeValFon, nullptr, nullptr);
        crochetsCommandes() = commandesAvant_;
        crochetsDialogue() = dialogueAvant_;
        CreationFigureEssai::TearDown();
        essai::remetAnnexeEssaiKR(annexeAvant_);
    }
    TfigureKorimble& fig() { return *figureDeNumero(numero); }
    // Throws instead of using ASSERT_NE, which needs a function returning void. The reference is
    // valid only until the window closes, so tests that close it call this again.
    TFenetreValFonKR& ouvre() {
        crochetsEvenements().afficheFenetreValFon(numero);
        TFenetreValFonKR* w = fenetreValFonOuverteKR();
        if (!w) throw std::runtime_error("window not open");
        return *w;
    }
    // Setting the text replaces whatever the window proposed, such as the "3 " left after two
    // pairs; Return then goes through the window's own key handling.
    static void tape(TFenetreValFonKR& w, const char* paire) {
        w.editAnteIm()->setText(paire);
        w.touche(w.editAnteIm(), plat::VK_RETURN);
    }
    // Each step is undone only if it succeeded, and a failure gives an empty string. The length is
    // bounded by the block's size, because the block may be larger than the text or lack a final
    // zero.
    static std::string pressePapiersValFon() {
        std::string texte;
        if (plat::openClipboard(0)) {
            if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT))
                if (const char* p = static_cast<const char*>(plat::globalLock(b))) {
                    texte.assign(p, strnlen(p, plat::globalSize(b)));
                    plat::globalUnlock(b);
                }
            plat::closeClipboard();
        }
        return texte;
    }

    std::int32_t numero = 0;

private:
    essai::AnnexeEssaiKR annexeAvant_;
    CrochetsCommandes commandesAvant_;
    CrochetsDialogue dialogueAvant_;
};

TEST_F(FenetreValFonKR, OpensAsKind138WithItsNamedControlsAndAnEmptyGrid) {
    TFenetreValFonKR& w = ouvre();
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeValFon);
    EXPECT_EQ(table().fenetreAnnexe, w.handle());
    EXPECT_EQ(fig().commandeDialogue, commandeValeursFonction);
    QWidget* c = w.client();
    // Looked up as QObject so that one loop finds labels, edits, buttons and the grid alike by
    // their object names.
    for (const char* nom : {"InviteNomDeLaFonction", "EditNomDeLaFonction", "boutonAvecInterpolation", "boutonAnnuler",
                            "BoutonOk", "BoutonAide", "InvAnteIm", "EditAnteIm", "boutonAjouter", "TableauDesValeurs"})
        EXPECT_NE(c->findChild<QObject*>(nom), nullptr) << nom;
    EXPECT_EQ(w.grille()->rowCount(), 9);  // the title row and eight empty rows
    EXPECT_FALSE(w.defaireActif());
    EXPECT_FALSE(w.refaireActif());
    EXPECT_FALSE(w.interpolation()->isChecked());
}

// French, English and German, in this platform's fonts and in a larger desktop font: no control
// covers another or leaves the window, and no caption is cut (nor, at the usual size, a grid
// title).
TEST_F(FenetreValFonKR, NoControlOverlapsAnotherAndEveryCaptionIsWholeInEachLanguage) {
    // Language and font belong to the whole program, so both are kept here to be put back.
    const TcodeLangue avant = table().langue;
    const QFont policeAvant = QApplication::font();
    struct Cas {
        TcodeLangue langue;
        int points;  // 0: the platform's font
    };
    for (const Cas cas : {Cas{1, 0}, Cas{2, 0}, Cas{3, 0}, Cas{1, 16}, Cas{3, 16}}) {
        SCOPED_TRACE(std::to_string(cas.langue) + " at " + std::to_string(cas.points) + " pt");
        // Language and font are set before the window is opened, so that its layout is computed
        // with them.
        table().langue = cas.langue;
        if (cas.points != 0) {
            QFont grande = policeAvant;
            grande.setPointSize(cas.points);
            QApplication::setFont(grande);
        }
        TFenetreValFonKR& w = ouvre();
        QWidget* client = w.client();
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the faults found.
        EXPECT_EQ(vktest::defautsDisposition(client), std::vector<std::string>{});
        EXPECT_GE(client->width(), 296);
        EXPECT_GE(client->height(), 360);
        const QFontMetrics mesure(w.grille()->font());
        // Only at the platform's own font size must a title fit its column, with 6 pixels to
        // spare.
        for (int c = 0; c < 2 && cas.points == 0; ++c)
            EXPECT_LE(mesure.horizontalAdvance(w.grille()->item(0, c)->text()) + 6, w.grille()->columnWidth(c))
                << w.grille()->item(0, c)->text().toStdString();
        w.boutonAnnulerClick();
        // The closing is completed by the message loop. Without this the next round could find the
        // old window, laid out in the previous language.
        plat::pumpMessages();
        // Put back on every round, since a case with 0 points relies on the platform's font being
        // in force.
        QApplication::setFont(policeAvant);
    }
    table().langue = avant;
}

TEST_F(FenetreValFonKR, TypedPairsFillTheGridAndUndoRedoFollow) {
    TFenetreValFonKR& w = ouvre();
    tape(w, "1 5");
    EXPECT_EQ(w.editAnteIm()->text(), "");
    tape(w, "2 7");
    // One pair gives no step, so the field stayed empty. With 1 then 2 the step is 1, and 2 + 1 =
    // 3 is proposed, followed by a space ready for the value.
    EXPECT_EQ(w.editAnteIm()->text(), "3 ");  // the progression goes on
    ASSERT_EQ(w.table().nbPoints, 2);
    // Row 0 holds the titles, so the second pair is in row 2; column 1 is its value.
    EXPECT_EQ(w.grille()->item(2, 1)->text(), plat::toQString(base::texteReelChiffres(7, 6)));
    EXPECT_TRUE(w.defaireActif());

    w.DefaireClick();
    EXPECT_EQ(w.table().nbPoints, 1);
    EXPECT_TRUE(w.refaireActif());
    // Undo must also clear the row on screen and not just lower the count.
    EXPECT_TRUE(w.grille()->item(2, 0)->text().isEmpty());
    w.RefaireClick();
    EXPECT_EQ(w.table().nbPoints, 2);
    EXPECT_FALSE(w.refaireActif());

    // A refused pair says so and changes nothing.
    const auto montres = boites.demandes.size();
    // "12" has no second number. One box more and the same count of points show that it was
    // refused and told.
    tape(w, "12");
    EXPECT_EQ(boites.demandes.size(), montres + 1);
    EXPECT_EQ(w.table().nbPoints, 2);

    // Select all and Delete in the grid empties the table; one undo brings it back.
    w.SelectionnerToutClick();
    EXPECT_TRUE(w.touche(w.grille(), plat::VK_DELETE));
    EXPECT_EQ(w.table().nbPoints, 0);
    w.DefaireClick();
    EXPECT_EQ(w.table().nbPoints, 2);
}

TEST_F(FenetreValFonKR, PasteReadsTheClipboardAndCopyGivesTheWholeTable) {
    TFenetreValFonKR& w = ouvre();
    // Three lines, two points: the comma is read as a decimal mark, and the line without a tab is
    // passed over without spoiling the others.
    ASSERT_TRUE(fen::texteDansPressePapiers(w.handle(), "0,5\t2\r\n3\t4\r\nsans tab\r\n"));
    w.CollerClick();
    ASSERT_EQ(w.table().nbPoints, 2);
    EXPECT_EQ(w.table().abscisses[0], 0.5);
    EXPECT_EQ(w.table().ordonnees[1], 4);
    // Pasting counts as a change that can be undone, like typing.
    EXPECT_TRUE(w.defaireActif());

    w.CopierClick();
    // The numbers are written by the same function as the grid's, at most 6 digits, so the test
    // does not depend on how a decimal mark is written. Each line ends with \r\n, the last one
    // too.
    const std::string attendu = base::texteReelChiffres(0.5, 6) + "\t" + base::texteReelChiffres(2, 6) + "\r\n" +
                                base::texteReelChiffres(3, 6) + "\t" + base::texteReelChiffres(4, 6) + "\r\n";
    EXPECT_EQ(pressePapiersValFon(), attendu);
}

TEST_F(FenetreValFonKR, OkInstallsTheFunctionAndCloses) {
    TFenetreValFonKR& w = ouvre();
    // Taken before anything is typed: the pairs live in the window until Ok, and the figure must
    // then grow by exactly one object.
    const int objets = fig().nombreObjets;
    tape(w, "1 5");
    tape(w, "2 7");
    w.editNom()->setText("h");
    w.interpolation()->setChecked(true);
    w.BoutonOkClick();
    plat::pumpMessages();  // the close waits until the window's own handler has returned
    EXPECT_EQ(fenetreValFonOuverteKR(), nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
    ASSERT_EQ(fig().nombreObjets, objets + 1);
    // A new object goes at the end, so its number is the object count.
    const Tfonction* t = fonctionObjet(fig(), fig().nombreObjets);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nbPoints, 2);
    EXPECT_EQ(t->interpolee, 1);
    EXPECT_TRUE(recalculesValFon.empty());  // the last object has nothing built on it
}

TEST_F(FenetreValFonKR, OkOnAFunctionWithObjectsAfterItRecomputesThem) {
    const std::uint8_t g = essai::creeObjet(fig(), codeFonctionUneVariable, "g", {}, {}, {"x+1"});
    // y does not use g, its formula is just 2; it is there so that g is no longer the last object.
    essai::creeObjet(fig(), codeCalculAlgebrique, "y", {}, {}, {"2"});
    TFenetreValFonKR& w = ouvre();
    tape(w, "1 5");
    w.editNom()->setText("g");

    // Refusing the redefinition leaves the figure and the window as they were.
    boites.reponse = plat::IDNO;
    // The name g is already taken, so Ok asks before redefining. With IDNO the same window must
    // remain, hence the comparison of addresses.
    w.BoutonOkClick();
    plat::pumpMessages();
    ASSERT_EQ(fenetreValFonOuverteKR(), &w);
    EXPECT_EQ(objetNumero(fig(), g).codeConstruction, codeFonctionUneVariable);
    EXPECT_TRUE(recalculesValFon.empty());

    boites.reponse = plat::IDYES;
    w.BoutonOkClick();
    plat::pumpMessages();
    EXPECT_EQ(fenetreValFonOuverteKR(), nullptr);
    // The redefinition keeps the object's number: g is still g, with another construction code.
    EXPECT_EQ(objetNumero(fig(), g).codeConstruction, codeFonctionParValeurs);
    // The hook receives a set holding g alone; working out what depends on it is left to the
    // function behind the hook.
    EXPECT_EQ(recalculesValFon, std::vector<std::uint8_t>{g});
}

TEST_F(FenetreValFonKR, CancelEscapeAndTheCloseBoxLeaveTheFigureUntouched) {
    const int objets = fig().nombreObjets;
    for (int maniere = 0; maniere < 3; ++maniere) {
        TFenetreValFonKR& w = ouvre();
        tape(w, "1 5");
        w.editNom()->setText("h");
        // Set to 0 so that the value found after closing proves that this way of closing wrote it
        // again.
        fig().commandeDialogue = 0;
        if (maniere == 0) w.boutonAnnulerClick();
        else if (maniere == 1) EXPECT_TRUE(w.touche(w.editAnteIm(), plat::VK_ESCAPE));
        else plat::send(w.handle(), plat::WM_CLOSE, 0, 0);
        // Lets the closing finish so that the next round opens a new window and not the one just
        // cancelled.
        plat::pumpMessages();
        EXPECT_EQ(fenetreValFonOuverteKR(), nullptr) << maniere;
        EXPECT_EQ(fig().commandeDialogue, commandeValeursFonction) << maniere;
        EXPECT_EQ(fig().nombreObjets, objets) << maniere;
    }
}

TEST_F(FenetreValFonKR, TheRedefineDialogsFunctionOpensWithItsNameAndTable) {
    TFenetreValFonKR& w = ouvre();
    tape(w, "1 5");
    tape(w, "2 7");
    w.editNom()->setText("h");
    w.BoutonOkClick();
    plat::pumpMessages();
    // The function was added last, so the object count is its number.
    const std::uint8_t h = static_cast<std::uint8_t>(fig().nombreObjets);

    ASSERT_NE(crochetsDialogue().editeFonctionParValeurs, nullptr);
    // Only names the function to edit; the window opened next takes it up, which is why this call
    // must come before ouvre().
    crochetsDialogue().editeFonctionParValeurs(fig(), h);
    TFenetreValFonKR& v = ouvre();
    EXPECT_EQ(v.objet(), h);
    EXPECT_EQ(v.editNom()->text(), "h");
    EXPECT_EQ(v.table().nbPoints, 2);
    EXPECT_EQ(v.grille()->item(2, 1)->text(), plat::toQString(base::texteReelChiffres(7, 6)));
    v.boutonAnnulerClick();
    plat::pumpMessages();

    // Taken once: the next window is empty again.
    EXPECT_EQ(ouvre().table().nbPoints, 0);
}

TEST_F(FenetreValFonKR, AFullFunctionStoreRefusesOkAndKeepsTheWindowAndItsTable) {
    // Takes function slots until the call answers 0, meaning none is left. The body is empty
    // because the call itself does the work.
    while (nouvelleFonctionObjet(fig(), codeFonctionParValeurs) != 0) {}
    TFenetreValFonKR& w = ouvre();
    tape(w, "1 5");
    w.editNom()->setText("h");
    // Counted after the store is filled, so that only what Ok does can change it.
    const int objets = fig().nombreObjets;
    const auto montres = boites.demandes.size();
    w.BoutonOkClick();
    plat::pumpMessages();
    ASSERT_EQ(fenetreValFonOuverteKR(), &w);
    // Exactly one box tells the refusal, and the pair typed is still there, so nothing has to be
    // typed again.
    EXPECT_EQ(boites.demandes.size(), montres + 1);
    EXPECT_EQ(fig().nombreObjets, objets);
    EXPECT_EQ(w.table().nbPoints, 1);
}

}  // namespace
}  // namespace kr
