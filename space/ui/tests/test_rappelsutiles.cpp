// The recall chooser of a space figure as a user meets it, offscreen: opened for a selection
// command as the figure's tool window, beside the command dialog, or by the Styles palette's R.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "base/annexe.h"
#include "base/messagesprives.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "space/foundation/styles.h"
#include "space/model/annulation.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetredialogue.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/tests/creationessai.h"

namespace kr {
namespace {

// Tests read figures from text, open the chooser by a menu command, by afficheRappelsUtiles or
// from the Styles palette, then work its real list and buttons. Ok runs the command inside the
// click, but the closing and the answers to a served window wait in the message queue, so
// plat::pumpUntilIdle comes before checks on either.
class RappelsUtilesEspace : public essai::CreationFigureEssai {
protected:
    // Static because the window procedures below capture nothing and so cannot reach a member of
    // the test object. Both lists therefore outlive a test, and SetUp empties them.
    static inline std::vector<plat::LParam> recusProprietaire;
    static inline std::vector<plat::WParam> touchesHote;
    plat::FunctionWindow principale{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    // The window the chooser serves: it notes the answers posted to it.
    plat::FunctionWindow proprietaire{[](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam l) -> plat::LResult {
        // Only the LPARAM is kept, as it carries the answer: rappelsDoubleClic, rappelsChoisis or
        // rappelsAnnules. Answers pile up in order of arrival, so back() is the latest one.
        if (m == base::WM_OBJETS_CHOISIS) recusProprietaire.push_back(l);
        return 0;
    }};
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) touchesHote.push_back(w);
        return 0;
    }};

    void SetUp() override {
        CreationFigureEssai::SetUp();
        // GoogleTest still calls TearDown after a skip in SetUp. TearDown therefore tests the same
        // condition and then undoes the base class alone, since nothing below this line has been
        // saved or installed.
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        recusProprietaire.clear();
        touchesHote.clear();
        // The table is shared by the whole run, so it is copied before its first change. The
        // tool-window fields are then zeroed so that a window recorded by an earlier test cannot
        // take the place the chooser needs.
        tableAvant_ = table();
        table().typeFenetreAnnexe = 0;
        table().fenetreAnnexe = 0;
        table().fenetreProprietaireAnnexe = 0;
        table().rappelsPourDialogue = false;
        // The position checks count on this size: the full figure's chooser must end at or above
        // 575, which is 600 less 25, and at or before 800 across.
        principale.setClientSize(800, 600);
        table().fenetrePrincipale = principale.handle();
        // Copied before the three install calls, so that TearDown can put the palette's hooks back
        // whatever those calls set.
        paletteAvant_ = crochetsPaletteStyle();
        installeEligibilite();
        installeFenetreStyle();
        installeRappelsUtiles();
    }
    void TearDown() override {
        if (!plat::widgetApplication()) return CreationFigureEssai::TearDown();
        // The windows close while their figures still exist. The posted deletions are then sent
        // explicitly, because in Qt processEvents outside an event loop does not carry out a
        // deleteLater; without this, widgets could outlive the test.
        fermeFenetreStyle();
        fermeRappelsUtiles();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Null handlers for both kinds, so that none set for this test stays registered for the
        // tests that follow.
        for (std::uint8_t g : {genreAnnexeStyles, genreAnnexeRappelsUtiles})
            enregistreGenreFenetreAnnexe(g, nullptr, nullptr);
        crochetsPaletteStyle() = paletteAvant_;
        // The host window is a member of the fixture and is destroyed after TearDown, so no figure
        // may keep its handle. Figure numbers start at 1 and some may have no figure, hence the
        // test for null.
        for (int n = 1; n <= nombreFiguresOuvertes; ++n)
            if (TfigureKorimble* g = figureDeNumero(n); g && g->fenetreHote == hote.handle()) g->fenetreHote = 0;
        CreationFigureEssai::TearDown();
        // Restored field by field, after the base class has finished: copying the whole saved
        // table back would also undo changes made to its other fields since SetUp.
        TtableDesVariablesPartagees& t = table();
        t.typeFenetreAnnexe = tableAvant_.typeFenetreAnnexe;
        t.fenetreAnnexe = tableAvant_.fenetreAnnexe;
        t.fenetreProprietaireAnnexe = tableAvant_.fenetreProprietaireAnnexe;
        t.figureProprietaireAnnexe = tableAvant_.figureProprietaireAnnexe;
        t.fermetureAnnexeEnCours = tableAvant_.fermetureAnnexeEnCours;
        t.fenetrePrincipale = tableAvant_.fenetrePrincipale;
        t.rappelsPourDialogue = tableAvant_.rappelsPourDialogue;
    }

    // A figure of the main program read from these lines, made in its own window.
    std::int32_t ruFigure(const std::vector<std::string>& lignes) {
        // The file is the common header, one line per object and the closing line, joined by CR
        // LF. An empty list is allowed and gives a figure with no object line of its own.
        std::string texte = essai::creationEntete + "\r\n";
        for (const std::string& l : lignes) texte += cp(l) + "\r\n";
        texte += "Fin de la figure";
        fenetres_.push_back(std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }));
        // The window is stored first, so the count already includes it: a test's first figure goes
        // to rappelsutiles1.k3w and its second to rappelsutiles2.k3w, and neither overwrites the
        // other. The fixture owns the windows, which keeps their handles valid through TearDown.
        const std::string fichier = fichierCreation("rappelsutiles" + std::to_string(fenetres_.size()) + ".k3w", texte);
        return creeFigureKRPourFenetreExterne(fenetres_.back()->handle(), fichier.c_str(), 0xFFFFFF);
    }
    // The pointer is not tested: n must be the number of an existing figure, such as ruFigure
    // returned.
    static TfigureKorimble& ruF(std::int32_t n) { return *figureDeNumero(n); }
    // Gives 0 when no object bears the name, which is how tests see that an object was deleted.
    // They ask again after a deletion instead of keeping an earlier number, because numbers can
    // shift.
    static std::uint8_t ruNumero(std::int32_t n, const char* nom) {
        return static_cast<std::uint8_t>(numeroObjetDesigne(ruF(n), nom));
    }
    // This one and ruLigneDe, ruListe, ruBouton and ruTitre differ in what they need: the genre
    // can be read at any time, while the others go through ruChoix(), which is null when no
    // chooser is open. Tests assert that it is open before using them.
    static fen::TFenRaPour* ruChoix() { return rappelsUtilesOuverts(); }
    static fen::ListeMath& ruListe() { return *ruChoix()->liste(); }
    static QPushButton* ruBouton(const char* nom) { return ruChoix()->client()->findChild<QPushButton*>(nom); }
    // Row of an object in the open chooser, or the number of rows when it has none. With rows for
    // objects 0, 7 and 8, object 8 gives 2 and object 9 gives 3, so a caller unsure of the object
    // compares the result with the row count.
    static int ruLigneDe(std::uint8_t objet) {
        const std::vector<std::uint8_t> o = ruChoix()->objetsDesLignes();
        return static_cast<int>(std::find(o.begin(), o.end(), objet) - o.begin());
    }
    // The chosen rows, nothing else.
    static void ruChoisis(std::initializer_list<std::uint8_t> objets) {
        // The chooser can open with rows already chosen, such as the piloted object or the trace
        // selection, and choisit with true only adds to them.
        ruListe().clearSelection();
        for (std::uint8_t o : objets) ruListe().choisit(ruLigneDe(o), true);
    }
    static std::vector<std::uint8_t> ruEligibles(std::int32_t n, std::uint16_t code) {
        TensembleObjets e{};
        objetsEligibles(ruF(n), code, e);
        std::vector<std::uint8_t> o;
        // Object numbers run from 1 to the figure's count, and the result is ascending. Tests
        // compare it directly with the chooser's rows, so they check the order of the rows as well
        // as their contents.
        for (int i = 1; i <= ruF(n).nombreObjets; ++i)
            if (e.contient(static_cast<unsigned>(i))) o.push_back(static_cast<std::uint8_t>(i));
        return o;
    }
    static std::uint8_t ruGenreOuvert() { return table().typeFenetreAnnexe; }
    static std::string ruTitre() { return plat::getWindowText(ruChoix()->handle()); }

    const std::vector<std::string> troisPoints = {"A point libre dans l'espace", "B point libre dans l'espace",
                                                  "C point libre dans l'espace"};

private:
    TtableDesVariablesPartagees tableAvant_{};
    CrochetsPaletteStyle paletteAvant_;
    std::vector<std::unique_ptr<plat::FunctionWindow>> fenetres_;
};

TEST_F(RappelsUtilesEspace, ThePilotChooserShowsNoneFirstThePilotedObjectAndOneRowAtATime) {
    const std::int32_t n = ruFigure(troisPoints);
    ASSERT_GT(n, 0);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t b = ruNumero(n, "B");
    // Set before the command runs, because the chooser takes its initial choice from the figure as
    // it opens.
    f.objetPilote = b;
    executeCommandeMenu(f, commandePiloterAuClavier);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(ruGenreOuvert(), genreAnnexeRappelsUtiles);
    EXPECT_EQ(table().fenetreAnnexe, ruChoix()->handle());
    EXPECT_EQ(f.commandeSelectionEnAttente, commandePiloterAuClavier);
    // Number 0 stands for the row "aucun" and comes before the eligible objects, so k eligible
    // objects give k + 1 rows and the first of them is on row 1.
    std::vector<std::uint8_t> attendus{0};
    for (std::uint8_t o : ruEligibles(n, codeEligibiliteDeCommande(commandePiloterAuClavier))) attendus.push_back(o);
    EXPECT_EQ(ruChoix()->objetsDesLignes(), attendus);
    EXPECT_EQ(ruListe().texte(0), "aucun");
    EXPECT_EQ(ruListe().choisies(), (std::vector<int>{ruLigneDe(b)}));
    EXPECT_EQ(ruListe().selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(ruTitre(), "Piloter au clavier");
    EXPECT_TRUE(ruBouton("BoutonAide")->isVisibleTo(ruChoix()->frame()));
    // In the main program's window, beside its left edge, within its client area.
    EXPECT_EQ(plat::getParent(ruChoix()->handle()), principale.handle());
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(ruChoix()->handle(), r));
    // getWindowRect answers in screen coordinates. The corner is converted to the main window's
    // client area so that the expected 1 and 0 hold wherever that window lies on the screen.
    plat::Point coin{r.left, r.top};
    plat::screenToClient(principale.handle(), coin);
    EXPECT_EQ(coin.x, 1);
    EXPECT_EQ(coin.y, 0);
    // A few rows fit whole: no scroll bar.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ruListe().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(ruListe().verticalScrollBar()->isVisible());

    // Ok on "aucun": nothing is piloted any more, and the chooser closes itself.
    ruChoisis({0});
    // The command has taken effect when click() returns, which is why the piloted object and the
    // pending command are checked before the queue is pumped. Only the closing needs the pump.
    ruBouton("BoutonOk")->click();
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(f.commandeSelectionEnAttente, 0);
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_EQ(ruGenreOuvert(), 0);
}

TEST_F(RappelsUtilesEspace, TheTraceSelectionIsChosenAtOpeningAndDeleteRemovesTheChosenObjects) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t a = ruNumero(n, "A"), b = ruNumero(n, "B"), c = ruNumero(n, "C");
    // A and C are the trace selection, so their two rows open chosen. Taking A away and pressing
    // Ok must leave exactly C: the chosen rows replace the old selection, they are not added to
    // it.
    f.selectionTrace = TensembleObjets::de({a, c});
    executeCommandeMenu(f, commandeSelectionTrace);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(ruListe().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(ruListe().choisies(), (std::vector<int>{ruLigneDe(a), ruLigneDe(c)}));
    ruListe().choisit(ruLigneDe(a), false);
    ruBouton("BoutonOk")->click();
    EXPECT_EQ(f.selectionTrace, TensembleObjets::de({c}));
    // The first chooser has to be gone before the command is run again, otherwise the second
    // request would just bring back the open one.
    plat::pumpUntilIdle();
    ASSERT_EQ(ruChoix(), nullptr);
    // Ok with no row chosen still runs the command: the trace selection is emptied.
    executeCommandeMenu(f, commandeSelectionTrace);
    ASSERT_NE(ruChoix(), nullptr);
    ruListe().clearSelection();
    ruBouton("BoutonOk")->click();
    EXPECT_TRUE(f.selectionTrace.estVide());
    plat::pumpUntilIdle();
    ASSERT_EQ(ruChoix(), nullptr);

    executeCommandeMenu(f, commandeSupprimer);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(ruTitre(), "Supprimer");
    const int avant = f.nombreObjets;
    ruChoisis({b});
    ruBouton("BoutonOk")->click();
    EXPECT_EQ(f.nombreObjets, avant - 1);
    EXPECT_EQ(ruNumero(n, "B"), 0);
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
}

TEST_F(RappelsUtilesEspace, CancelEscapeF4AndTheCloseBoxLeaveTheFigureAsItWas) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const int avant = f.nombreObjets;
    // The lambdas look the chooser up when they are called and capture nothing, because each turn
    // of the loop opens a new chooser and a pointer kept from an earlier turn would be dead.
    const std::function<void()> manieres[] = {
        [] { ruBouton("BoutonAnnuler")->click(); },
        [] { QTest::keyClick(&ruListe(), Qt::Key_Escape); },
        [] { QTest::keyClick(ruBouton("BoutonOk"), Qt::Key_F4); },
        // The window itself has the keyboard as it opens.
        [] { QTest::keyClick(ruChoix()->client(), Qt::Key_Escape); },
        [] { QTest::keyClick(ruChoix()->client(), Qt::Key_F4); },
        [] { plat::send(ruChoix()->handle(), plat::WM_CLOSE); },
    };
    for (const auto& annule : manieres) {
        executeCommandeMenu(f, commandeSupprimer);
        ASSERT_NE(ruChoix(), nullptr);
        // A row is chosen before cancelling so that the test can fail: if a cancel were taken for
        // an Ok, A would be deleted and the object count would drop.
        ruChoisis({ruNumero(n, "A")});
        annule();
        plat::pumpUntilIdle();
        EXPECT_EQ(ruChoix(), nullptr);
        EXPECT_EQ(ruGenreOuvert(), 0);
        EXPECT_EQ(f.nombreObjets, avant);
    }
}

// One chooser at a time: the figure's command again brings the open one back, and the dialog's
// request while it is open is ignored.
TEST_F(RappelsUtilesEspace, ASecondRequestWhileOneIsOpenOpensNoOther) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    executeCommandeMenu(f, commandeSupprimer);
    fen::TFenRaPour* ouvert = ruChoix();
    ASSERT_NE(ouvert, nullptr);
    executeCommandeMenu(f, commandeSupprimer);
    EXPECT_EQ(ruChoix(), ouvert);
    EXPECT_EQ(table().fenetreAnnexe, ouvert->handle());
    // This request comes from another window while the figure's own chooser is open. The checks
    // after it show that the chooser did not change owner, and at the end that the ignored window
    // received no answer, not even for the cancel.
    afficheRappelsUtiles(n, proprietaire.handle(), 15, 300, eligibiliteTous);
    EXPECT_EQ(ruChoix(), ouvert);
    EXPECT_FALSE(ouvert->pourAutreFenetre());
    EXPECT_FALSE(table().rappelsPourDialogue);
    ruBouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_TRUE(recusProprietaire.empty());
}

// The figure's own chooser closed for want of eligible objects frees the tool-window place.
TEST_F(RappelsUtilesEspace, AnotherCodeWithNothingEligibleFreesTheToolWindowPlace) {
    const std::int32_t n = ruFigure(troisPoints);
    executeCommandeMenu(ruF(n), commandeSupprimer);
    ASSERT_NE(ruChoix(), nullptr);
    ASSERT_EQ(ruGenreOuvert(), genreAnnexeRappelsUtiles);
    // A code with no eligible object closes the chooser within the call, so the place is checked
    // before any pump. Running the command again afterwards shows that the place can really be
    // taken anew.
    rafraichitRappelsUtiles(eligibiliteAucun);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_EQ(ruGenreOuvert(), 0);
    EXPECT_FALSE(base::fenetreAnnexeOuverte(&table()));
    plat::pumpUntilIdle();
    executeCommandeMenu(ruF(n), commandeSupprimer);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(table().fenetreAnnexe, ruChoix()->handle());
}

TEST_F(RappelsUtilesEspace, NothingEligibleSaysSoAndOpensNothing) {
    const std::int32_t n = ruFigure({});
    afficheRappelsUtiles(n, proprietaire.handle(), 15, 300, eligibiliteAucun);
    EXPECT_EQ(ruChoix(), nullptr);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Aucun objet disponible");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_FALSE(table().rappelsPourDialogue);
    // A number that is no figure: nothing, not even the message.
    afficheRappelsUtiles(n + 1, 0, commandeSupprimer, 0, eligibiliteTous);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_EQ(boites.demandes.size(), 1u);
}

// Beside the command dialog: the answers go to the dialog by 2025, and the dialog's command stays
// the figure's pending one.
TEST_F(RappelsUtilesEspace, TheDialogsChooserLeavesItsCommandPendingAndPostsItsAnswers) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t a = ruNumero(n, "A"), b = ruNumero(n, "B");
    const int objets = f.nombreObjets;
    // No dialog is opened in this test: the fixture's window receives the answers, so the dialog's
    // pending command is set by hand. The figure's own pending command is zeroed to show later
    // that the chooser never fills it.
    f.commandeDialogue = 15;
    f.commandeSelectionEnAttente = 0;
    afficheRappelsUtiles(n, proprietaire.handle(), f.commandeDialogue, 300, eligibilitePoints);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_TRUE(table().rappelsPourDialogue);
    EXPECT_TRUE(rappelsUtilesServent(proprietaire.handle()));
    EXPECT_EQ(ruGenreOuvert(), 0);  // not the tool window
    EXPECT_EQ(ruTitre(), "Rappels utiles");
    EXPECT_FALSE(ruBouton("BoutonAide")->isVisibleTo(ruChoix()->frame()));
    EXPECT_EQ(ruChoix()->objetsDesLignes(), ruEligibles(n, eligibilitePoints));
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(ruChoix()->handle(), r));
    plat::Point coin{r.left, r.top};
    plat::screenToClient(principale.handle(), coin);
    // The request asked for 300, and the window stands one pixel further right, as it stands at 1
    // for the figure's own command.
    EXPECT_EQ(coin.x, 301);

    // A double click on A: chosen, told once the chooser's handler is over, and it stays.
    const QRect ra = ruListe().visualItemRect(ruListe().item(ruLigneDe(a)));
    // visualItemRect is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself. After the double click the chosen object is already in selectionCommande,
    // while the answer is still in the queue.
    QTest::mouseClick(ruListe().viewport(), Qt::LeftButton, {}, ra.center());
    QTest::mouseDClick(ruListe().viewport(), Qt::LeftButton, {}, ra.center());
    EXPECT_EQ(f.selectionCommande, TensembleObjets::de({a}));
    EXPECT_TRUE(recusProprietaire.empty());
    plat::pumpUntilIdle();
    EXPECT_EQ(recusProprietaire, (std::vector<plat::LParam>{fen::rappelsDoubleClic}));
    ASSERT_NE(ruChoix(), nullptr);

    ruChoisis({b});
    // Ok replaces A by B in selectionCommande. Unlike the figure's own chooser, this one stays
    // open after Ok and after Escape: closing it is left to the window it serves.
    ruBouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(f.selectionCommande, TensembleObjets::de({b}));
    EXPECT_EQ(recusProprietaire.back(), fen::rappelsChoisis);
    // Confirmed, the dialog's command is still pending and the figure as it was.
    EXPECT_EQ(f.commandeDialogue, 15);
    EXPECT_EQ(f.commandeSelectionEnAttente, 0);
    EXPECT_EQ(f.nombreObjets, objets);

    QTest::keyClick(&ruListe(), Qt::Key_Escape);
    plat::pumpUntilIdle();
    EXPECT_EQ(recusProprietaire.back(), fen::rappelsAnnules);
    ASSERT_NE(ruChoix(), nullptr);  // the dialog closes it

    // Another field: the objects of its kind, or no chooser when there is none.
    rafraichitRappelsUtiles(eligibiliteTous);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(ruChoix()->objetsDesLignes(), ruEligibles(n, eligibiliteTous));
    // Closing for want of objects also clears the dialog flag and the link to the served window,
    // all within the call and with no pump.
    rafraichitRappelsUtiles(eligibiliteAucun);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_FALSE(table().rappelsPourDialogue);
    EXPECT_FALSE(rappelsUtilesServent(proprietaire.handle()));
}

// Rows name objects by number: when they change under the chooser, a later Ok must not reach
// other objects.
TEST_F(RappelsUtilesEspace, ObjectsDeletedOrAnUndoMeanwhileCloseItAsCancelled) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    executeCommandeMenu(f, commandeSupprimer);
    ASSERT_NE(ruChoix(), nullptr);
    // C is chosen because its number is the one at risk: if A, B and C are k, k + 1 and k + 2,
    // deleting A leaves C at k + 1 while its row would still say k + 2.
    ruChoisis({ruNumero(n, "C")});
    const int avant = f.nombreObjets;
    KRExecuteLigneFig(static_cast<std::int16_t>(n), "Supprimer A");
    EXPECT_EQ(f.nombreObjets, avant - 1);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_EQ(ruGenreOuvert(), 0);
    plat::pumpUntilIdle();
    EXPECT_NE(ruNumero(n, "C"), 0);

    // The dialog's chooser, then an undo: the dialog is told it was cancelled.
    ASSERT_TRUE(empileAnnulation(f, f));
    afficheRappelsUtiles(n, proprietaire.handle(), 15, 300, eligibiliteTous);
    ASSERT_NE(ruChoix(), nullptr);
    ASSERT_TRUE(f.annulationPossible);
    executeCommandeMenu(f, commandeAnnuler);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_FALSE(table().rappelsPourDialogue);
    plat::pumpUntilIdle();
    EXPECT_EQ(recusProprietaire, (std::vector<plat::LParam>{fen::rappelsAnnules}));

    // Its own Ok deleting objects is not a loss: it ends as confirmed.
    recusProprietaire.clear();
    executeCommandeMenu(f, commandeSupprimer);
    ASSERT_NE(ruChoix(), nullptr);
    ruChoisis({ruNumero(n, "C")});
    ruBouton("BoutonOk")->click();
    EXPECT_EQ(ruNumero(n, "C"), 0);
}

TEST_F(RappelsUtilesEspace, EveryObjectOfAFullFigureHasItsRowWithinTheMainWindow) {
    std::vector<std::string> lignes;
    // Both bounds are included, so the last point read takes the number nombreMaxObjets, the
    // highest a row can have to name. The chooser then has one row more than there are eligible
    // objects, for "aucun".
    for (int i = premierObjetUtilisateur; i <= nombreMaxObjets; ++i)
        lignes.push_back("P" + std::to_string(i) + " point libre dans l'espace");
    const std::int32_t n = ruFigure(lignes);
    TfigureKorimble& f = ruF(n);
    ASSERT_EQ(f.nombreObjets, nombreMaxObjets);
    executeCommandeMenu(f, commandePiloterAuClavier);
    ASSERT_NE(ruChoix(), nullptr);
    const std::vector<std::uint8_t> eligibles = ruEligibles(n, codeEligibiliteDeCommande(commandePiloterAuClavier));
    ASSERT_GE(eligibles.size(), 237u);
    EXPECT_EQ(ruChoix()->objetsDesLignes().size(), eligibles.size() + 1);
    EXPECT_EQ(ruChoix()->objetsDesLignes().back(), nombreMaxObjets);
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(ruChoix()->handle(), r));
    plat::Point bas{r.right, r.bottom};
    plat::screenToClient(principale.handle(), bas);
    EXPECT_LE(bas.y, 600 - 25);
    EXPECT_LE(bas.x, 800);
}

TEST_F(RappelsUtilesEspace, CopyingRecallsByOkOrDoubleClickAndStayingWhenNothingIsChosen) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t a = ruNumero(n, "A"), b = ruNumero(n, "B");
    // The set is given as B then A, yet the text has A first: it follows object numbers, not the
    // order of choice. The prefix comes once, CR LF stands only between definitions, and an empty
    // set gives an empty text without the prefix.
    f.selectionCommande = TensembleObjets::de({b, a});
    EXPECT_EQ(texteRappelsChoisis(f),
              "$N$n" + definitionObjetRappel(f, a) + "\r\n" + definitionObjetRappel(f, b));
    f.selectionCommande = {};
    EXPECT_EQ(texteRappelsChoisis(f), "");

    executeCommandeMenu(f, commandeCopieRappels);
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_EQ(ruTitre(), "Copier rappels s\xE9lectionn\xE9s");
    // Here Ok with no row chosen keeps the chooser open, whereas for the trace selection the same
    // Ok runs the command with an empty set.
    ruListe().clearSelection();
    ruBouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    ASSERT_NE(ruChoix(), nullptr);  // nothing chosen: it stays

    // Emptied first, so that a picture found at the end can only come from this copy, and closed
    // again at once so that the copy can open the clipboard itself.
    ASSERT_TRUE(plat::openClipboard(0));
    plat::emptyClipboard();
    plat::closeClipboard();
    // Both rows are chosen, and the double click that follows holds Control because in Qt's
    // extended selection a plain click would leave only the clicked row chosen.
    ruChoisis({a, b});
    // A double click copies as Ok does.
    QTest::mouseDClick(ruListe().viewport(), Qt::LeftButton, Qt::ControlModifier,
                       ruListe().visualItemRect(ruListe().item(ruLigneDe(b))).center());
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
    ASSERT_TRUE(plat::openClipboard(0));
    EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_ENHMETAFILE) ||
                plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));
    plat::emptyClipboard();
    plat::closeClipboard();
}

TEST_F(RappelsUtilesEspace, AHostIsToldOfAConfirmedCommandNotOfACancel) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    // These fields give the figure a host, whose window records the key releases it receives. The
    // cancel is pumped before its check so that a late message would be seen too, while after Ok
    // both codes are there, in this order, without a pump.
    f.fenetreDessinHote = f.fenetreFigure;
    f.fenetreParentHote = principale.handle();
    f.fenetreHote = hote.handle();
    executeCommandeMenu(f, commandeProteger);
    ASSERT_NE(ruChoix(), nullptr);
    ruBouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_TRUE(touchesHote.empty());
    executeCommandeMenu(f, commandeProteger);
    ASSERT_NE(ruChoix(), nullptr);
    ruChoisis({ruNumero(n, "A")});
    ruBouton("BoutonOk")->click();
    EXPECT_EQ(touchesHote, (std::vector<plat::WParam>{1025, 1088}));
    plat::pumpUntilIdle();
}

// The palette's R: a double click styles the chosen objects and the chooser stays; Ok styles them
// and the palette closes it; the palette takes it along whenever it closes.
TEST_F(RappelsUtilesEspace, ThePalettesChooserStylesTheChosenObjectsAndGoesWithThePalette) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t a = ruNumero(n, "A"), b = ruNumero(n, "B");
    afficheFenetreStyle(n);
    TFenetreStyleKR* palette = fenetreStyleOuverteKR();
    ASSERT_NE(palette, nullptr);
    // A colour cell: its code is the figure's style.
    palette->cliqueEn({4, 4});
    // The code is read back from the palette, so the test does not depend on which colour lies
    // under the point clicked.
    const std::uint8_t style = palette->etat().codeCourant();
    ASSERT_EQ(f.octetPalette, style);
    palette->boutonRappelClick();
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_TRUE(rappelsUtilesServent(palette->handle()));
    EXPECT_EQ(ruGenreOuvert(), genreAnnexeStyles);  // the palette stays the tool window
    EXPECT_EQ(ruChoix()->objetsDesLignes(), ruEligibles(n, codeEligibiliteDuStyle(style)));

    // The expected style is worked out on a copy of A's style, because applying a code changes an
    // existing style and does not replace it outright. B's style is kept to show that the double
    // click reaches the chosen object alone.
    TstyleObjet attendu = objet(f, a).style;
    appliqueStyle(attendu, style);
    const TstyleObjet avantB = objet(f, b).style;
    ruChoisis({a});
    ruChoix()->ListeRappelsDblClick();
    plat::pumpUntilIdle();
    EXPECT_EQ(objet(f, a).style, attendu);
    EXPECT_EQ(objet(f, b).style, avantB);
    ASSERT_NE(ruChoix(), nullptr);

    ruChoisis({b});
    ruBouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_NE(objet(f, b).style, avantB);
    EXPECT_EQ(fenetreStyleOuverteKR(), palette);

    // Closing the palette closes the chooser serving it.
    palette->boutonRappelClick();
    ASSERT_NE(ruChoix(), nullptr);
    fermeFenetreAnnexe();
    EXPECT_EQ(fenetreStyleOuverteKR(), nullptr);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_FALSE(table().rappelsPourDialogue);
}

// Hidden objects cannot be clicked: the palette's show cell opens the chooser of them, and Ok
// shows the chosen one again.
TEST_F(RappelsUtilesEspace, ThePalettesShowCellListsTheHiddenObjects) {
    const std::int32_t n = ruFigure(troisPoints);
    TfigureKorimble& f = ruF(n);
    const std::uint8_t b = ruNumero(n, "B");
    // Hidden before the palette opens and before the show cell is clicked, so that B is eligible
    // when the chooser builds its rows.
    appliqueStyle(objetNumero(f, b).style, styleMontrer - 1);  // hidden
    afficheFenetreStyle(n);
    TFenetreStyleKR* palette = fenetreStyleOuverteKR();
    ASSERT_NE(palette, nullptr);
    // The middle of the cell is computed from its rectangle, so the click follows the cell if the
    // palette's layout changes.
    const plat::Rect montrer = casesStyleEspace()[caseMontrer].rectangle;
    palette->cliqueEn({(montrer.left + montrer.right) / 2, (montrer.top + montrer.bottom) / 2});
    ASSERT_NE(ruChoix(), nullptr);
    EXPECT_TRUE(rappelsUtilesServent(palette->handle()));
    EXPECT_EQ(ruChoix()->objetsDesLignes(), ruEligibles(n, codeEligibiliteDuStyle(styleMontrer)));
    // ruLigneDe gives the row count for an object without a row, so this inequality means that B
    // is listed.
    ASSERT_NE(ruLigneDe(b), static_cast<int>(ruChoix()->objetsDesLignes().size()));
    ruChoisis({b});
    ruBouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_EQ(f.figureModifiee, 1);
    // Shown again: no longer among the hidden ones.
    const std::vector<std::uint8_t> caches = ruEligibles(n, codeEligibiliteDuStyle(styleMontrer));
    EXPECT_EQ(std::find(caches.begin(), caches.end(), b), caches.end());
}

// Another figure's command dialog opening takes the tool-window place: the palette and its
// chooser both close.
TEST_F(RappelsUtilesEspace, OpeningTheCommandDialogClosesThePaletteAndItsChooser) {
    const std::int32_t n = ruFigure(troisPoints);
    const std::int32_t autre = ruFigure(troisPoints);
    ASSERT_GT(autre, 0);
    installeDialogueCommande();
    afficheFenetreStyle(n);
    ASSERT_NE(fenetreStyleOuverteKR(), nullptr);
    fenetreStyleOuverteKR()->cliqueEn({4, 4});  // a colour: points take it
    fenetreStyleOuverteKR()->boutonRappelClick();
    ASSERT_NE(ruChoix(), nullptr);
    executeCommandeMenu(ruF(autre), 15);
    EXPECT_NE(dialogueCommandeOuvert(), nullptr);
    EXPECT_EQ(fenetreStyleOuverteKR(), nullptr);
    EXPECT_EQ(ruChoix(), nullptr);
    EXPECT_FALSE(table().rappelsPourDialogue);
    // The closing flag is raised only around the dialog's closing and lowered at once. The
    // tool-window fields are then zeroed by hand, so that the closings in TearDown find no window
    // recorded there.
    table().fermetureAnnexeEnCours = true;
    fermeDialogueCommande();
    table().fermetureAnnexeEnCours = false;
    table().typeFenetreAnnexe = 0;
    table().fenetreAnnexe = 0;
}

}  // namespace
}  // namespace kr
