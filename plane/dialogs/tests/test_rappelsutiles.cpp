// The recall chooser as a user meets it, offscreen: opened for a selection command as the
// figure's tool window, or beside a window that waits for the chosen objects.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/annexe.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tests/outilsannexes.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/render/eligibilite.h"
#include "plane/render/evenements.h"
#include "plane/text/definitions.h"
#include "plane/text/execution.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/qtext.h"

using namespace vr;
using vr::test::joint;
using vr::test::objetsChoisis;

namespace {

// The last line makes B the object piloted from the keyboard, so the chooser has a row to show as
// already chosen when it opens.
const std::string texteAB = joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                    "B point libre", "Objet libre B, param\xE8tres: 4, 2",
                                    "Objet libre actif au clavier: B"});
const std::string texteSegment = joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                         "B point libre", "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]",
                                         "I milieu du segment [AB]"});

// The helpers read the open chooser afresh at each call. All but choix() and the two static ones
// use it without checking for null, so a test asserts that choix() is not null before calling
// them.
class RappelsUtiles : public vr::test::Annexes {
protected:
    void SetUp() override {
        Annexes::SetUp();
        // A selection command learns through this hook which kinds of object it accepts. It is set
        // after the base class's own SetUp, so nothing done there can replace it.
        crochetsEvenements.codeEligibiliteDeCommande = codeEligibiliteDeCommande;
    }
    TFenRaPour* choix() const { return rappelsUtilesOuverts(); }
    ListeMath& liste() const { return *choix()->liste(); }
    QPushButton* bouton(const char* nom) const { return choix()->client()->findChild<QPushButton*>(nom); }
    std::vector<std::string> lignes() const {
        std::vector<std::string> r;
        for (int i = 0; i < liste().nombre(); ++i) r.emplace_back(liste().ligne(i).texte.c_str());
        return r;
    }
    // The rows carry object numbers, and 0 stands for the row "aucun". For an object that has no
    // row the result is one past the last row, so the object asked for must be in the list.
    int ligneDe(std::uint8_t objet) const {
        const std::vector<std::uint8_t> o = choix()->objetsDesLignes();
        return static_cast<int>(std::find(o.begin(), o.end(), objet) - o.begin());
    }
    // The chosen rows, nothing else.
    void choisis(std::initializer_list<std::uint8_t> objets) {
        // The selection found at opening, or left by an earlier step, is cleared first, since
        // choisit only changes the row it is given.
        liste().clearSelection();
        for (std::uint8_t o : objets) liste().choisit(ligneDe(o), true);
    }
    // The number is 0 when no object bears the name, which is how a deletion is recognised below.
    static std::uint8_t numero(const TfigureVarenda& f, const char* nom) { return numeroObjetDesigne(f, nom); }
    static std::uint8_t typeOuvert() { return tablePartagee()->typeFenetreAnnexe; }
};

TEST_F(RappelsUtiles, PilotingListsNoneFirstWithThePilotedObjectChosenAndOkOnNoneStopsIt) {
    TfigureVarenda& f = figure(1, texteAB);
    const std::uint8_t a = numero(f, "A"), b = numero(f, "B");
    // If B were not piloted at the start, the row found chosen and the 0 expected after Ok would
    // prove nothing.
    ASSERT_EQ(f.objetPilote, b);
    executeCommandeMenu(f, 77);
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(typeOuvert(), typeAnnexeRappelsUtiles);
    EXPECT_EQ(tablePartagee()->fenetreAnnexe, choix()->handle());
    // Object 0 is the row "aucun", placed before the two points. B is therefore row 2, the one
    // expected to be chosen at opening.
    EXPECT_EQ(choix()->objetsDesLignes(), (std::vector<std::uint8_t>{0, a, b}));
    EXPECT_EQ(lignes()[0], "aucun");
    EXPECT_EQ(liste().choisies(), (std::vector<int>{2}));
    EXPECT_EQ(liste().selectionMode(), QAbstractItemView::SingleSelection);
    // While the chooser is open the command is only waiting. Ok turns it into the current command
    // and sets this field back to 0.
    EXPECT_EQ(f.commandeSelectionEnAttente, 77);
    EXPECT_EQ(plat::getWindowText(choix()->handle()), "Piloter au clavier");
    // isVisibleTo tells whether the button would show if the frame did, so the answer does not
    // depend on the window really being on screen.
    EXPECT_TRUE(bouton("BoutonAide")->isVisibleTo(choix()->frame()));

    // Cleared so that the 1 read after Ok can come only from Ok.
    f.figureModifiee = 0;
    choisis({0});
    // click() runs the handler before it returns, so the figure is checked at once. The window
    // closes only when the waiting messages are run.
    bouton("BoutonOk")->click();
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(f.commandeCourante, 77);
    EXPECT_EQ(f.commandeSelectionEnAttente, 0);
    EXPECT_EQ(f.figureModifiee, 1);
    plat::pumpUntilIdle();
    EXPECT_EQ(choix(), nullptr);
    EXPECT_EQ(typeOuvert(), 0);
}

TEST_F(RappelsUtiles, TheTraceSelectionIsChosenAtOpeningAndOkReplacesIt) {
    TfigureVarenda& f = figure(1, texteSegment);
    const std::uint8_t a = numero(f, "A"), i = numero(f, "I");
    // The trace selection is set before the command, because the chooser takes its initial choice
    // from it.
    f.selectionTrace = TensembleObjets::de({a, i});
    executeCommandeMenu(f, 84);
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(liste().selectionMode(), QAbstractItemView::ExtendedSelection);
    std::vector<std::uint8_t> choisis;
    // The chosen rows are turned back into object numbers through the rows' own table, since a row
    // number alone says nothing about the object.
    for (int r : liste().choisies()) choisis.push_back(choix()->objetsDesLignes()[static_cast<std::size_t>(r)]);
    EXPECT_EQ(choisis, (std::vector<std::uint8_t>{a, i}));
    liste().choisit(ligneDe(a), false);
    bouton("BoutonOk")->click();
    EXPECT_EQ(f.selectionTrace, TensembleObjets::de({i}));
}

TEST_F(RappelsUtiles, DeleteIsTitledByItsCommandAndOkDeletesTheChosenObjects) {
    TfigureVarenda& f = figure(1, texteSegment);
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(plat::getWindowText(choix()->handle()), "Supprimer");
    EXPECT_EQ(plat::getParent(choix()->handle()), principale.handle());
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(choix()->handle(), r));
    plat::Point coin{r.left, r.top};
    // The window's corner is brought from screen coordinates into those of the main window, where
    // it is expected one pixel from the left edge and against the top.
    plat::screenToClient(principale.handle(), coin);
    EXPECT_EQ(coin.x, 1);
    EXPECT_EQ(coin.y, 0);
    const int avant = f.nbObjets;
    choisis({numero(f, "I")});
    bouton("BoutonOk")->click();
    // Nothing is built on I, so the count falls by exactly one.
    EXPECT_EQ(f.nbObjets, avant - 1);
    EXPECT_EQ(numero(f, "I"), 0);
}

TEST_F(RappelsUtiles, CancelEscapeF4AndTheCloseBoxLeaveTheFigureAsItWas) {
    TfigureVarenda& f = figure(1, texteSegment);
    const int avant = f.nbObjets;
    // Each way of cancelling starts from a new chooser with A chosen. If one of them applied the
    // command instead, A would be deleted and the count of objects would change.
    const auto annule = [&](auto&& comment) {
        executeCommandeMenu(f, 92);
        ASSERT_NE(choix(), nullptr);
        choisis({numero(f, "A")});
        comment();
        // Closing is not immediate, so the waiting messages run before the chooser is expected to
        // be gone.
        plat::pumpUntilIdle();
        EXPECT_EQ(choix(), nullptr);
        EXPECT_EQ(f.nbObjets, avant);
    };
    annule([&] { bouton("BoutonAnnuler")->click(); });
    // Escape is tried with the list holding the keyboard and F4 with a button holding it, since
    // the keys must cancel whichever control receives them.
    annule([&] { QTest::keyClick(&liste(), Qt::Key_Escape); });
    annule([&] { QTest::keyClick(bouton("BoutonOk"), Qt::Key_F4); });
    // The window itself has the keyboard as it opens.
    annule([&] { QTest::keyClick(choix()->client(), Qt::Key_Escape); });
    annule([&] { QTest::keyClick(choix()->client(), Qt::Key_F4); });
    annule([&] { plat::send(choix()->handle(), plat::WM_CLOSE); });
}

TEST_F(RappelsUtiles, NothingEligibleSaysSoAndOpensNothing) {
    TfigureVarenda& f = figure(1, joint({"Figure Varenda"}));
    // A text of one header line creates no object, and none of those the figure has by itself can
    // be deleted, so the command finds nothing to offer.
    executeCommandeMenu(f, 92);
    EXPECT_EQ(choix(), nullptr);
    // The count is asserted first because the next checks read element 0.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Aucun objet disponible");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_EQ(typeOuvert(), 0);
}

// Beside the command dialog of a segment: the owner gets the objects by 2025.
TEST_F(RappelsUtiles, ACompanionPostsItsChoiceToItsOwnerWhichClosesIt) {
    TfigureVarenda& f = figure(1, texteSegment);
    const int objets = f.nbObjets;
    // This window stands for the command dialog. It keeps the messages it receives, and
    // objetsChoisis draws the chooser's notices from them in order of arrival.
    vr::test::FenetreNotee dialogue;
    afficheRappelsUtiles(1, dialogue.h(), 15, 300, 10);
    ASSERT_NE(choix(), nullptr);
    // The shared table notes a companion by this flag and leaves the place of the tool window
    // empty. The flag drops when the owner closes the chooser.
    EXPECT_TRUE(tablePartagee()->rappelsPourDialogue);
    EXPECT_EQ(typeOuvert(), 0);  // not the tool window
    EXPECT_EQ(f.commandeSelectionEnAttente, 0);  // the owner's command is pending, not a selection
    EXPECT_EQ(plat::getWindowText(choix()->handle()), "Rappels utiles");
    EXPECT_FALSE(bouton("BoutonAide")->isVisibleTo(choix()->frame()));
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(choix()->handle(), r));
    plat::Point coin{r.left, r.top};
    plat::screenToClient(principale.handle(), coin);
    // The chooser stands one pixel to the right of the 300 it was given.
    EXPECT_EQ(coin.x, 301);
    // Code 10: the points and the segment, not the midpoint's segment's other kinds.
    const std::uint8_t a = numero(f, "A"), b = numero(f, "B");
    const std::vector<std::uint8_t> o = choix()->objetsDesLignes();
    // The points are searched for, not compared with a whole list, since the code accepts other
    // objects as well.
    EXPECT_NE(std::find(o.begin(), o.end(), a), o.end());
    EXPECT_NE(std::find(o.begin(), o.end(), b), o.end());

    // A double click on A: chosen, told, and the chooser stays for another pick.
    const QRect ra = liste().visualItemRect(liste().item(ligneDe(a)));
    // The single click first makes A the only chosen row, as happens when a user double-clicks.
    QTest::mouseClick(liste().viewport(), Qt::LeftButton, {}, ra.center());
    QTest::mouseDClick(liste().viewport(), Qt::LeftButton, {}, ra.center());
    EXPECT_EQ(f.selection, TensembleObjets::de({a}));
    EXPECT_TRUE(objetsChoisis(dialogue).empty());  // posted, not sent
    plat::pumpUntilIdle();
    EXPECT_EQ(objetsChoisis(dialogue), (std::vector<plat::LParam>{rappelsDoubleClic}));
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(f.nbObjets, objets);  // nothing applied: the owner reads the selection

    choisis({b});
    bouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(f.selection, TensembleObjets::de({b}));
    // The notices add up: the first comes from the double click on A, the second from Ok on B. The
    // value tells the owner which of the two took place, and the objects are read from the
    // figure's selection.
    EXPECT_EQ(objetsChoisis(dialogue), (std::vector<plat::LParam>{rappelsDoubleClic, rappelsChoisis}));
    bouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    // A companion's Cancel is a notice like the others. Closing the window is left to the owner,
    // as the call below does.
    EXPECT_EQ(objetsChoisis(dialogue).back(), rappelsAnnules);
    // The owner closes it.
    fermeRappelsUtiles();
    EXPECT_EQ(choix(), nullptr);
    EXPECT_FALSE(tablePartagee()->rappelsPourDialogue);
}

TEST_F(RappelsUtiles, AnotherCodeRefillsTheCompanionOrClosesItWhenNothingQualifies) {
    TfigureVarenda& f = figure(1, texteSegment);
    vr::test::FenetreNotee dialogue;
    afficheRappelsUtiles(1, dialogue.h(), 15, 300, eligibiliteTous);
    ASSERT_NE(choix(), nullptr);
    const std::size_t tous = choix()->objetsDesLignes().size();
    changeCodeRappelsUtiles(eligibilitePoints);
    ASSERT_NE(choix(), nullptr);
    // The figure also holds a segment, which the first code lists and the second does not, so the
    // refilled list must be shorter.
    EXPECT_LT(choix()->objetsDesLignes().size(), tous);
    TensembleObjets points;
    // The accepted objects are computed again from the figure itself, which checks the rows
    // without relying on the chooser.
    objetsEligibles(f, eligibilitePoints, 0, points);
    for (std::uint8_t o : choix()->objetsDesLignes()) EXPECT_TRUE(points.contient(o)) << int(o);
    // With nothing left to offer, the companion goes at once, before any waiting message is run.
    changeCodeRappelsUtiles(eligibiliteAucun);
    EXPECT_EQ(choix(), nullptr);
}

// The figure's own chooser closed for want of eligible objects frees the tool-window place: a
// place kept by a destroyed window would make the figure ignore its timers.
TEST_F(RappelsUtiles, AnotherCodeWithNothingEligibleFreesTheToolWindowPlace) {
    TfigureVarenda& f = figure(1, texteSegment);
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    ASSERT_EQ(typeOuvert(), typeAnnexeRappelsUtiles);
    changeCodeRappelsUtiles(eligibiliteAucun);
    EXPECT_EQ(choix(), nullptr);
    EXPECT_EQ(typeOuvert(), 0);
    // The place is also read through the base library's own check, so that the type and the window
    // noted in the table agree that it is free.
    EXPECT_FALSE(base::fenetreAnnexeOuverte(tablePartagee()));
    // Whatever the closed window left in the queue is handled now, before the next chooser opens.
    plat::pumpUntilIdle();
    // The next tool window opens as on a figure that never had one.
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(tablePartagee()->fenetreAnnexe, choix()->handle());
}

TEST_F(RappelsUtiles, EveryEligibleObjectOfAFullFigureHasItsRow) {
    TfigureVarenda& f = figure(1, texteAB);
    // The figure is filled to its capacity, and the counter i gives each real a different name.
    for (int i = 0; f.nbObjets < capaciteObjets; ++i)
        vr::test::ajouteObjet(f, codeVariableReelleLibre, "a" + std::to_string(i), {double(i), 0});
    vr::test::FenetreNotee dialogue;
    afficheRappelsUtiles(1, dialogue.h(), 15, 300, eligibiliteTous);
    ASSERT_NE(choix(), nullptr);
    // Object numbers fit in eight bits, with 0 standing for no object, so 255 is the largest
    // possible. Every number from 1 to 255 must have a row, the last being object 255.
    EXPECT_EQ(choix()->objetsDesLignes().size(), 255u);
    EXPECT_EQ(choix()->objetsDesLignes().back(), 255);
    // The window stays inside the main window, 25 pixels above its bottom.
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(choix()->handle(), r));
    plat::Point bas{r.right, r.bottom};
    // The bottom right corner is converted to the main window's coordinates, where 600 is its
    // height and 800 its width.
    plat::screenToClient(principale.handle(), bas);
    EXPECT_LE(bas.y, 600 - 25);
    EXPECT_LE(bas.x, 800);
}

TEST_F(RappelsUtiles, AHostIsToldOfAConfirmedCommandNotOfACancel) {
    TfigureVarenda& f = figure(1, texteSegment);
    vr::test::FenetreNotee hote;
    // From here the figure belongs to a host window that keeps what it is sent. The cancelled
    // command must leave its record empty.
    heberge(f, hote);
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    bouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_TRUE(hote.recus.empty());
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    choisis({numero(f, "A")});
    bouton("BoutonOk")->click();
    // Only key releases are kept, so other messages the host may receive do not disturb the
    // comparison. The order of the two values is checked as well.
    std::vector<plat::WParam> touches;
    for (const plat::Msg& m : hote.recus)
        if (m.message == plat::WM_KEYUP) touches.push_back(m.wParam);
    EXPECT_EQ(touches, (std::vector<plat::WParam>{1025, 1088}));
}

TEST_F(RappelsUtiles, CopyingRecallsDrawsTheChosenDefinitionsAndStaysOpenWhenNothingIsChosen) {
    TfigureVarenda& f = figure(1, texteSegment);
    const std::uint8_t a = numero(f, "A"), b = numero(f, "B");
    // B is given before A on purpose: the text lists A first, so the order is that of the object
    // numbers and not that of the choice. The definitions are joined by line ends, with none after
    // the last.
    f.selection = TensembleObjets::de({b, a});
    EXPECT_EQ(texteRappelsChoisis(f), "$N$n" + definitionObjetRappel(f, a) + "\r\n" + definitionObjetRappel(f, b));
    f.selection = {};
    // With nothing chosen the opening marks are left out too, so an empty text is enough to know
    // there is nothing to copy.
    EXPECT_EQ(texteRappelsChoisis(f), "");

    executeCommandeMenu(f, 106);
    ASSERT_NE(choix(), nullptr);
    EXPECT_EQ(plat::getWindowText(choix()->handle()), "Copier rappels s\xE9lectionn\xE9s");
    liste().clearSelection();
    bouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    ASSERT_NE(choix(), nullptr);  // nothing chosen: it stays
    choisis({a, b});
    // A double click copies as Ok does.
    QTest::mouseDClick(liste().viewport(), Qt::LeftButton, Qt::ControlModifier,
                       liste().visualItemRect(liste().item(ligneDe(b))).center());
    plat::pumpUntilIdle();
    EXPECT_EQ(choix(), nullptr);
    ASSERT_TRUE(plat::openClipboard(0));
    // Either metafile format shows that a drawing reached the clipboard.
    EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_ENHMETAFILE) ||
                plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));
    // The clipboard outlives this test, so it is emptied before it is closed.
    plat::emptyClipboard();
    plat::closeClipboard();
}

// Rows name objects by number: when the figure's objects change under it, Ok must not reach
// other objects.
TEST_F(RappelsUtiles, ObjectsDeletedMeanwhileCloseTheChooserAsCancelled) {
    TfigureVarenda& f = figure(1, texteSegment);
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    // B is chosen so that a deletion carried out by mistake would show as the loss of B, checked
    // once the messages have run.
    choisis({numero(f, "B")});
    const int avant = f.nbObjets;
    // Another object is deleted behind the chooser's back, by a line of text. The rows no longer
    // match the figure, so the chooser must be gone when the call returns.
    VRExecuteLigneFig(1, "Supprimer I");
    EXPECT_EQ(choix(), nullptr);
    EXPECT_EQ(typeOuvert(), 0);
    EXPECT_EQ(f.nbObjets, avant - 1);
    plat::pumpUntilIdle();
    EXPECT_NE(numero(f, "B"), 0);

    // Undone: the figure is read again from its former text.
    executeCommandeMenu(f, 92);
    choisis({numero(f, "B")});
    bouton("BoutonOk")->click();
    plat::pumpUntilIdle();
    // The deletion of B must be undoable, or the undo command below would have nothing to restore.
    ASSERT_TRUE(f.annulationPossible);
    const int apres = f.nbObjets;
    executeCommandeMenu(f, 92);
    ASSERT_NE(choix(), nullptr);
    // The undo runs while the chooser is open. It brings back B and what was deleted with it, so
    // the rows filled before it are out of date and the count rises above the one noted.
    executeCommandeMenu(f, 93);
    EXPECT_EQ(choix(), nullptr);
    EXPECT_GT(f.nbObjets, apres);

    // A companion tells its owner it was cancelled.
    vr::test::FenetreNotee dialogue;
    afficheRappelsUtiles(1, dialogue.h(), 15, 300, eligibiliteTous);
    ASSERT_NE(choix(), nullptr);
    VRExecuteLigneFig(1, "Supprimer A");
    EXPECT_EQ(choix(), nullptr);
    plat::pumpUntilIdle();
    // The cancellation is posted to the owner, so it is read only after the waiting messages have
    // run, and it must be the only notice.
    EXPECT_EQ(objetsChoisis(dialogue), (std::vector<plat::LParam>{rappelsAnnules}));
}

}  // namespace
