// The command dialog as a user meets it, offscreen: its layout, the objects clicked into its
// fields, the validation road, the redefinition in two steps, the expression preview and the
// refusals, answered by the platform's responders.
//
// A picture for a person to look at, beside the test program (commande-dialogue-<platform>.png):
// the figure's window with the dialog of command 8 over it. Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='*Image*'
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QTest>

#include "base/messagesprives.h"
#include "plane/dialogs/fenetredialogue.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/installation.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/polices.h"
#include "plane/model/annulation.h"
#include "plane/model/objets.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/ecriture.h"
#include "platform/metrics.h"
#include "platform/printer.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "testing/photos.h"

using namespace vr;

namespace {

// Opens real command dialogs over figures read from small files, types and clicks into them, and
// reads back the figure, the shared table and the noted message boxes. The hooks and the shared
// table outlive a test, so the fixture puts them back itself.
class Dialogue : public vr::test::Rendu {
protected:
    // Copied by the member initialisers, before the constructor's body installs the dialogs, so
    // these hold the hooks to put back at the end.
    CrochetsEvenements evenementsSauves = crochetsEvenements;
    CrochetsSouris sourisSauves = crochetsSouris;

    Dialogue() {
        initialiseFiguresOuvertes();
        installeDialogues();
        vr::SetFontTaille(0);
    }
    // The order matters: the windows are closed while the dialogs' hooks are still in place, the
    // messages this leaves are run, and then the parent window and the hooks go.
    ~Dialogue() override {
        TtableDesVariablesPartagees* t = tablePartagee();
        // The closing flag is up just while the two windows close; the kind of tool window is then
        // set to 0 by hand, so the next test starts with none recorded.
        if (t) t->fermetureAnnexeEnCours = true;
        fermeDialogueCommande();
        vr::fermeFenetreExpression();
        if (t) {
            t->fermetureAnnexeEnCours = false;
            t->typeFenetreAnnexe = 0;
        }
        plat::pumpUntilIdle();
        // Qt holds back objects given to deleteLater until this event is delivered; sending it
        // here destroys them before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        desinstalleFenetreMereDialogues();
        crochetsEvenements = evenementsSauves;
        crochetsSouris = sourisSauves;
        vr::SetFontTaille(0);
    }

    // A figure file of these lines opened in the fixture's window.
    std::int32_t ouvreFigure(const std::vector<std::string>& l) {
        // The header and the end line are added here, so callers give just the objects. The
        // counter in the name (f1.v2w, f2.v2w) keeps a second figure of the same test from
        // overwriting the first one's file.
        std::vector<std::string> tout{"Figure Varenda"};
        tout.insert(tout.end(), l.begin(), l.end());
        tout.push_back("Fin de la figure");
        const std::string chemin = ecritFichier("f" + std::to_string(++fichiers_) + ".v2w", vr::test::lignes(tout));
        return creeFigureVRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
    }
    // Starts from A at (0, 0) and B at (4, 2); the extra lines come after them and may therefore
    // name A and B.
    std::int32_t figureAB(const std::vector<std::string>& autres = {}) {
        std::vector<std::string> l{"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                                   "Objet libre B, param\xE8tres: 4, 2"};
        l.insert(l.end(), autres.begin(), autres.end());
        return ouvreFigure(l);
    }

    // Asked anew at each use, since the dialog can close or be replaced between two steps; it
    // gives null once none is open.
    static TFenDialog* d() { return dialogueCommandeOuvert(); }
    template <class T>
    static T* enfant(const QString& nom) {
        // Finds the widget by its Qt object name, and gives null when there is no dialog, so a
        // test can assert on it instead of crashing.
        return d() && d()->frame() ? d()->frame()->findChild<T*>(nom) : nullptr;
    }
    static QLineEdit* champ(int k) { return enfant<QLineEdit>(QStringLiteral("Edit%1").arg(k)); }
    static QPushButton* bouton(const char* nom) { return enfant<QPushButton>(QString::fromLatin1(nom)); }
    // The marker tells a missing edit from an empty one, which would otherwise both read as an
    // empty string.
    static std::string texte(int k) { return champ(k) ? plat::fromQString(champ(k)->text()) : "<none>"; }
    static QRect geometrie(const QWidget* w) { return w ? w->geometry() : QRect(); }

    // Objects clicked in the figure: the mouse handling leaves them in the selection and posts
    // the message to the dialog.
    void clique(std::int32_t n, std::string_view nom) {
        // The selection is replaced, not extended: two calls stand for two separate clicks. The
        // selection must be filled before the message is run, as the dialog reads the object from
        // there. A failed assertion leaves just this helper.
        TfigureVarenda& f = figure(n);
        f.selection = {};
        f.selection.ajoute(static_cast<unsigned>(numeroObjetDesigne(f, nom)));
        ASSERT_NE(d(), nullptr);
        plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, vr::objetsChoisis);
        plat::pumpUntilIdle();
    }
    void tape(int k, std::string_view t) {
        ASSERT_NE(champ(k), nullptr);
        // Replaces the whole text. Qt cuts it at the edit's maximum length and leaves the caret at
        // its end.
        champ(k)->setText(plat::toQString(t));
    }
    // The box of a circle's tangent (command 12), its four fields answered but the second.
    void ouvreSansLeDeuxiemeChamp(std::int32_t n) {
        // A fatal assertion in here returns to the caller without stopping the test, which is why
        // callers look at HasFatalFailure before going on.
        ouvreDialogueCommande(n, 12);
        ASSERT_NE(d(), nullptr);
        ASSERT_GE(d()->modele().nombreChamps, 4);
        tape(1, "(AB)");
        tape(3, "A");
        tape(4, "M");
    }
    void ok() {
        ASSERT_NE(bouton("BoutonOk"), nullptr);
        // A refusal or a closing may leave messages behind; running them here lets the test look
        // at the settled state.
        bouton("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    void touche(int k, Qt::Key t) {
        ASSERT_NE(champ(k), nullptr);
        // The key goes straight to edit k, whichever widget has the focus. Tests about where the
        // keys land send to the frame's focus widget instead.
        QTest::keyClick(champ(k), t);
        plat::pumpUntilIdle();
    }
    int numero(std::int32_t n, std::string_view nom) { return numeroObjetDesigne(figure(n), nom); }
    // The figure's full text, used to look for one line or to compare the figure before and after
    // an operation.
    std::string ecrit(std::int32_t n) {
        std::string t;
        ecritTexteFigure(figure(n), t);
        return t;
    }
    // The texts of the boxes in the order they were shown, so one comparison checks both their
    // number and their wording.
    std::vector<std::string> textesBoites() const {
        std::vector<std::string> t;
        for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.text);
        return t;
    }

private:
    int fichiers_ = 0;
};

// ---- layout ----

TEST_F(Dialogue, Command15IsLaidOutInTheCellsOfSize0WhateverSizeIsInForce) {
    const std::int32_t n = figureAB();
    // Another size is put in force first: were the layout to follow it, the pixel values below
    // would not match.
    vr::SetFontTaille(1);
    ouvreDialogueCommande(n, 15);
    ASSERT_NE(d(), nullptr);
    plat::Rect r{};
    ASSERT_TRUE(plat::getClientRect(d()->handle(), r));
    EXPECT_EQ(r.right - r.left, 269);
    EXPECT_EQ(r.bottom - r.top, 123);
    EXPECT_EQ(geometrie(champ(1)).x(), 131);
    // Both edits end at the same right edge, 131 + 104 = 177 + 58 = 235; the tall button beside
    // them starts 8 pixels further, at 243, and ends 8 pixels before the client's edge of 269.
    EXPECT_EQ(geometrie(champ(1)).width(), 104);
    EXPECT_EQ(geometrie(champ(1)).y(), 8);
    EXPECT_EQ(geometrie(champ(2)).x(), 177);
    EXPECT_EQ(geometrie(champ(2)).width(), 58);
    EXPECT_EQ(geometrie(champ(2)).y(), 36);
    EXPECT_EQ(d()->disposition().xInvite + 1, 9);
    EXPECT_EQ(geometrie(bouton("BoutonRappels")), QRect(243, 8, 18, 53));
    const struct {
        const char* nom;
        int x;
    } bas[] = {{"BoutonAide", 22}, {"BoutonAnnuler", 104}, {"BoutonOk", 186}};
    // The buttons are 60 wide with gaps of 22: 22, then 22 + 60 + 22 = 104, then 104 + 82 = 186.
    for (const auto& b : bas) EXPECT_EQ(geometrie(bouton(b.nom)), QRect(b.x, 74, 60, 22)) << b.nom;
    // isHidden reads the widget's own state, so the answer does not depend on whether its parents
    // are on screen.
    EXPECT_TRUE(bouton("BoutonExpression")->isHidden());
    EXPECT_FALSE(d()->disposition().rangeeExemples);
    // The third edit exists although this command leaves it unused: edits are hidden, not absent,
    // so finding one does not prove that the command has that field.
    EXPECT_TRUE(champ(3)->isHidden());
    // The edits take one character more than the answer; the captions come from the phrases.
    EXPECT_EQ(champ(1)->maxLength(), 9);
    // The limits 9 and 5 thus stand for answers of 8 and 4 characters.
    EXPECT_EQ(champ(2)->maxLength(), 5);
    EXPECT_EQ(plat::fromQString(bouton("BoutonAnnuler")->text()), phraseDeNumero(11252));
    EXPECT_EQ(plat::getWindowText(d()->handle()), phraseDeNumero(4515));
    // Field 1 has the focus and is current; the size in force is left as it was.
    EXPECT_EQ(d()->champCourant(), 1);
    // Laying out in size 0 must not leak: the drawing of the figures goes on with the size that
    // was in force.
    EXPECT_EQ(taillePoliceCourante(), 1);
}

TEST_F(Dialogue, ANoteAddsAFourthButtonThatShowsTheNoteWhileHeldDown) {
    // Command 154 has a note attached to its prompts, and expression fields as well, so both
    // additions to the plain layout are met in one dialog.
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 154);
    ASSERT_NE(d(), nullptr);
    const char* ordre[] = {"BoutonAsterisque", "BoutonAide", "BoutonAnnuler", "BoutonOk"};
    // Starting from 0 also requires the first button to stand off the left edge.
    int x = 0;
    for (const char* nom : ordre) {
        ASSERT_NE(bouton(nom), nullptr) << nom;
        EXPECT_FALSE(bouton(nom)->isHidden()) << nom;
        EXPECT_GT(bouton(nom)->x(), x) << nom;
        x = bouton(nom)->x();
    }
    // Evenly spaced: the gaps between the buttons and at both ends differ by a pixel at most.
    plat::Rect r{};
    plat::getClientRect(d()->handle(), r);
    // The gap is the distance between two neighbouring left edges less the button's width of 60;
    // it is the measure for both ends.
    const int ecart = bouton("BoutonAide")->x() - bouton("BoutonAsterisque")->x() - 60;
    EXPECT_NEAR(bouton("BoutonAsterisque")->x(), ecart, 1);
    // The right end is counted from 3 pixels inside the client, not from its very edge.
    EXPECT_NEAR(r.right - 3 - (bouton("BoutonOk")->x() + 60), ecart, 1);
    // Press and release are sent apart, as a whole click would take the note down again before it
    // could be looked at.
    QTest::mousePress(bouton("BoutonAsterisque"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(fenetreInfoObj(), 0u);
    EXPECT_TRUE(tablePartagee()->infoObjMontree);
    QTest::mouseRelease(bouton("BoutonAsterisque"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tablePartagee()->infoObjMontree);
    // The expression fields bring the &E button and the row of examples.
    EXPECT_TRUE(d()->disposition().rangeeExemples);
}

// ---- objects clicked into the fields ----

TEST_F(Dialogue, TwoPointsGoSideBySideALineReplacesAndMovesOnAListFieldSeparatesWithBlanks) {
    const std::int32_t n = figureAB({"Droite (AB)", "d droite (AB)"});
    ouvreDialogueCommande(n, 10);
    ASSERT_NE(d(), nullptr);
    // Two points together name a line, so B joins A without a blank and the field stays current.
    // The object d is a line by itself: it takes the place of "AB" and the dialog goes to field 2.
    clique(n, "A");
    clique(n, "B");
    EXPECT_EQ(texte(1), "AB");
    EXPECT_EQ(d()->champCourant(), 1);
    clique(n, "d");
    EXPECT_EQ(texte(1), "d");
    EXPECT_EQ(d()->champCourant(), 2);
    // The current field limits what picking may take.
    EXPECT_EQ(codeEligibiliteChampCourant(figure(n)), d()->modele().champs[2].codeEligibilite);
    // Up on field 1 goes to the last field, Down on the last back to field 1.
    touche(2, Qt::Key_Up);
    EXPECT_EQ(d()->champCourant(), 1);
    touche(1, Qt::Key_Up);
    EXPECT_EQ(d()->champCourant(), 3);
    touche(3, Qt::Key_Down);
    EXPECT_EQ(d()->champCourant(), 1);
}

TEST_F(Dialogue, NamesClickedAfterTypedTextInAListFieldAreSeparatedByOneBlank) {
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 89);
    ASSERT_NE(d(), nullptr);
    // The field that takes the objects: a list field of maximum length 80.
    int k = 1;
    while (k <= d()->modele().nombreChamps && d()->modele().champs[static_cast<std::size_t>(k)].longueurMax != 80) ++k;
    // The search stops at the first field with that length, which has to be one of the first two
    // for the steps below.
    ASSERT_LE(k, 2);
    d()->activeChampCourant(k);
    tape(k, "C");
    // Puts the caret after the C without selecting it, so the clicked names are added to the typed
    // text: "C", then "C A", then "C A B".
    champ(k)->end(false);
    clique(n, "A");
    clique(n, "B");
    EXPECT_EQ(texte(k), "C A B");
}

TEST_F(Dialogue, TheChooserServesTheCurrentFieldAndItsCancelInsertsNothing) {
    const std::int32_t n = figureAB();
    // The lambda put in the hook captures nothing, so what it notes has to be static, and is
    // emptied first because it lasts over repeated runs of the test.
    static std::vector<std::string> demandes;
    demandes.clear();
    crochetsEvenements.afficheRappelsUtiles = [](std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                                 std::int32_t largeur, std::uint16_t code) {
        // Notes one call as text: the figure, 1 if the window is the dialog, the command, 1 if the
        // width is above 200, and the code. The exact width depends on the layout, so just its
        // order of size is kept.
        demandes.push_back(std::to_string(numero) + " " + std::to_string(fenetre == d()->handle()) + " " +
                           std::to_string(commande) + " " + std::to_string(largeur > 200) + " " + std::to_string(code));
    };
    ouvreDialogueCommande(n, 10);
    ASSERT_NE(d(), nullptr);
    bouton("BoutonRappels")->click();
    EXPECT_EQ(demandes, (std::vector<std::string>{std::to_string(n) + " 1 10 1 12"}));
    TfigureVarenda& f = figure(n);
    f.selection = {};
    f.selection.ajoute(static_cast<unsigned>(numero(n, "A")));
    // A is left in the selection while the choice is cancelled: the message's lParam decides, not
    // the selection. The same selection with the double-click value then enters A.
    plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, choixAnnule);
    plat::pumpUntilIdle();
    EXPECT_EQ(texte(1), "");
    plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, choixDoubleClic);
    plat::pumpUntilIdle();
    EXPECT_EQ(texte(1), "A");
}

// ---- the validation road ----

TEST_F(Dialogue, AnEmptyFieldIsRefusedAndTakesTheFocusWhereverTheFocusWas) {
    const std::int32_t n = figureAB({"c cercle de centre A passant par B"});
    ouvreSansLeDeuxiemeChamp(n);
    if (::testing::Test::HasFatalFailure()) return;
    // The focus is put on the last field, which is filled, so ending on field 2 shows that the
    // refusal moved it.
    d()->activeChampCourant(4);
    ok();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Saisie incompl\xE8te");
    EXPECT_EQ(boites.demandes[0].caption, "Attention !");
    // The mask keeps the icon bits of the box's style and leaves out its buttons and other
    // options.
    EXPECT_EQ(boites.demandes[0].style & 0xF0u, static_cast<std::uint32_t>(plat::MB_ICONEXCLAMATION));
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->champCourant(), 2);
}

// Entrée pressed in another field: the empty one keeps the keys once the box is answered, and the
// next letter typed lands there, not where Entrée was pressed.
TEST_F(Dialogue, EnterOnAnEmptyFieldLeavesTheKeysToTheEmptyField) {
    const std::int32_t n = figureAB({"c cercle de centre A passant par B"});
    // One filled field on either side of the empty second one, so the focus has to move forward
    // from 1 and back from 4.
    for (const int k : {1, 4}) {
        SCOPED_TRACE(k);
        ouvreSansLeDeuxiemeChamp(n);
        if (::testing::Test::HasFatalFailure()) return;
        d()->activeChampCourant(k);
        boites.demandes.clear();
        touche(k, Qt::Key_Return);
        ASSERT_EQ(textesBoites(), std::vector<std::string>{"Saisie incompl\xE8te"});
        ASSERT_NE(d(), nullptr);
        EXPECT_EQ(d()->champCourant(), 2);
        // The model holds the current field as well, and must agree with the window.
        EXPECT_EQ(figure(n).modeleDialogue->champCourant, 2);
        // The edit that has the dialog's focus, framed maroon; the others navy.
        QWidget* focus = d()->frame()->focusWidget();
        EXPECT_EQ(focus, champ(2));
        EXPECT_EQ(champ(2)->palette().color(QPalette::Text), QColor(128, 0, 0));
        EXPECT_EQ(champ(k)->palette().color(QPalette::Text), QColor(0, 0, 128));
        ASSERT_NE(focus, nullptr);
        // Sent to whatever has the focus, not to edit 2 by name; otherwise the letter would arrive
        // there even if the focus were elsewhere.
        QTest::keyClick(focus, 'I');
        plat::pumpUntilIdle();
        EXPECT_EQ(texte(2), "I");
        // The field where the key was pressed keeps its answer, so the letter did not land in
        // both.
        EXPECT_EQ(texte(k), k == 1 ? "(AB)" : "M");
        touche(2, Qt::Key_Escape);
        // The closed dialog is destroyed before the next turn opens its own, so the lookups by
        // name cannot meet the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(d(), nullptr);
    }
}

// A press on the box's blank area, below its buttons or beside them, leaves the keys in the
// current field: the letter typed next lands there, the field stays current, and Entrée then
// validates (here "Saisie incomplète" for the empty second field).
TEST_F(Dialogue, APressOnTheBlankAreaLeavesTheKeysInTheCurrentField) {
    const std::int32_t n = figureAB({"c cercle de centre A passant par B"});
    ouvreSansLeDeuxiemeChamp(n);
    if (::testing::Test::HasFatalFailure()) return;
    QWidget* client = d()->client();
    const QPushButton* aide = bouton("BoutonAide");
    ASSERT_NE(aide, nullptr);
    ASSERT_TRUE(aide->isVisible());
    // One point 3 pixels inside the bottom right corner, one 4 pixels past the help button at its
    // mid-height, in the gap before the next button.
    const QPoint dessous(client->width() - 3, client->height() - 3);
    const QPoint aCote(aide->geometry().right() + 4, aide->geometry().center().y());
    for (const QPoint ou : {dessous, aCote}) {
        SCOPED_TRACE(ou.x());
        ASSERT_LT(ou.x(), client->width());
        // Proves that the point really is blank: with a child widget there, the click would test
        // something else.
        ASSERT_EQ(client->childAt(ou), nullptr);
        // Written again in each turn, since the letter typed in the previous one has left "MN".
        tape(4, "M");
        d()->activeChampCourant(4);
        QTest::mouseClick(client, Qt::LeftButton, {}, ou);
        plat::pumpUntilIdle();
        ASSERT_NE(d(), nullptr);
        QWidget* focus = d()->frame()->focusWidget();
        EXPECT_EQ(focus, champ(4));
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, 'N');
        plat::pumpUntilIdle();
        EXPECT_EQ(texte(4), "MN");
        EXPECT_EQ(d()->champCourant(), 4);
        EXPECT_EQ(champ(4)->palette().color(QPalette::Text), QColor(128, 0, 0));
    }
    boites.demandes.clear();
    // Return goes to field 4 through the focus; the empty second field then gets the refusal and
    // becomes current, so the press on the blank area has not disturbed validation.
    QTest::keyClick(d()->frame()->focusWidget(), Qt::Key_Return);
    plat::pumpUntilIdle();
    EXPECT_EQ(textesBoites(), std::vector<std::string>{"Saisie incompl\xE8te"});
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->champCourant(), 2);
}

TEST_F(Dialogue, OkMakesTheObjectWithOneUndoStepAndClosesAFailureKeepsTheDialogOnTheFaultyField) {
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 15);
    ASSERT_NE(d(), nullptr);
    // The name x is refused for a point, so the first attempt fails on field 2 after field 1 has
    // been accepted.
    tape(1, "AB");
    tape(2, "x");
    ok();
    ASSERT_EQ(boites.demandes.size(), 1u);
    // rfind from position 0 gives 0 just when the text starts with these words; the end of the
    // phrase is left open.
    EXPECT_EQ(boites.demandes[0].text.rfind("Un point ou une droite ne", 0), 0u) << boites.demandes[0].text;
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->champCourant(), 2);
    EXPECT_EQ(numeroObjetDesigne(figure(n), "x"), 0);
    // A refused attempt must leave neither an object nor an undo step, or the user would have to
    // undo something that did not happen.
    EXPECT_EQ(nbAnnulations(figure(n)), 0);

    // Field 1 is not typed again: the dialog kept "AB" through the refusal.
    tape(2, "I");
    ok();
    EXPECT_NE(numeroObjetDesigne(figure(n), "I"), 0);
    EXPECT_NE(ecrit(n).find("I milieu du segment [AB]"), std::string::npos);
    EXPECT_EQ(nbAnnulations(figure(n)), 1);
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    // The dialog's model goes with the window, whereas the figure still remembers 15 as its
    // current command.
    EXPECT_EQ(figure(n).modeleDialogue, nullptr);
    EXPECT_EQ(figure(n).commandeCourante, 15);
}

TEST_F(Dialogue, ARedefinitionRelaysForTheObjectsCommandFilledWithItsArgumentsAndEscapeEndsIt) {
    const std::int32_t n = figureAB({"Segment [AB]", "I milieu du segment [AB]"});
    ouvreDialogueCommande(n, 91);
    ASSERT_NE(d(), nullptr);
    // Kept to show that the second step reuses the same window instead of opening another.
    const plat::Hwnd h = d()->handle();
    tape(1, "I");
    ok();
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->handle(), h);
    EXPECT_EQ(figure(n).commandeDialogue, 15);
    EXPECT_EQ(texte(1), "AB");
    EXPECT_EQ(texte(2), "I");
    touche(1, Qt::Key_Escape);
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(figure(n).modeleDialogue, nullptr);
    // After Escape the current command is the object's own, 15, and not the 91 that began the
    // redefinition.
    EXPECT_EQ(figure(n).commandeCourante, 15);
}

// Confirmed unchanged, a redefinition re-makes the object as it was: a lone second intersection
// point stays the second, a line named by its two points keeps its name.
TEST_F(Dialogue, ARedefinitionConfirmedUnchangedRemakesTheObjectAsItWas) {
    // Each line may name just the objects above it. N and R are second intersections without their
    // first, and the last three objects have no name but their points, the cases where rebuilding
    // could change number or name.
    const std::vector<std::string> lignes = {
        "d droite (AB)", "c cercle de centre B passant par A", "c2 cercle de centre A passant par B",
        "N point d'intersection 2 de la droite d et du cercle c", "R point d'intersection 2 des cercles c et c2",
        "Droite (AB)", "Demi-droite [AB)", "Segment [AB]"};
    const std::int32_t n = figureAB(lignes);
    for (const char* nom : {"N", "R", "(AB)", "[AB)", "[AB]"}) ASSERT_NE(numero(n, nom), 0) << nom << ecrit(n);
    // The whole text is compared, so a change to any other object of the figure would show too.
    const std::string avant = ecrit(n);
    boites.reponse = plat::IDYES;  // "Voulez-vous redéfinir ...?"
    for (const char* nom : {"N", "R", "(AB)", "[AB)", "[AB]"}) {
        boites.demandes.clear();
        ouvreDialogueCommande(n, 91);
        ASSERT_NE(d(), nullptr) << nom;
        tape(1, nom);
        // The first OK names the object and brings up its own command; the second confirms that
        // command without touching a field.
        ok();
        ASSERT_NE(d(), nullptr) << nom;
        ok();
        EXPECT_EQ(d(), nullptr) << nom;
        // One box is allowed, the question about redefining. The last text is read just when the
        // check fails, with two boxes or more, so the list is then not empty.
        EXPECT_LE(textesBoites().size(), 1u) << nom << ": " << textesBoites().back();
        EXPECT_EQ(ecrit(n), avant) << nom;
        // If the redefinition was refused, the dialog is still open; closing it lets the next name
        // start from command 91 again.
        if (d()) touche(1, Qt::Key_Escape);
    }
}

TEST_F(Dialogue, TheObjectsOwnUnitShownInTheSecondStepIsPassedToTheCommand) {
    const std::int32_t n = figureAB({"U unit\xE9 de longueur (vecteur unitaire vec(i))",
                                     "P point d'abscisse AB dans le rep\xE8re (AB) (unit\xE9 de longueur U)"});
    ASSERT_NE(numero(n, "P"), 0);
    // Makes sure the file was read with its unit: with none recorded on P, the list below would
    // have nothing to show.
    ASSERT_NE(objetNumero(figure(n), numero(n, "P")).uniteObjet, 0) << ecrit(n);
    ouvreDialogueCommande(n, 91);
    ASSERT_NE(d(), nullptr);
    tape(1, "P");
    ok();
    ASSERT_NE(d(), nullptr);
    ASSERT_EQ(figure(n).commandeDialogue, 8);
    EXPECT_TRUE(d()->listeFinaleMontree());
    auto* liste = enfant<QComboBox>("ComboUL");
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->isHidden());
    EXPECT_EQ(plat::fromQString(liste->currentText()), "U");
    ASSERT_NE(figure(n).modeleDialogue, nullptr);
    // Showing U is not enough: the list must also be marked active in the model for the unit to go
    // with the answers.
    EXPECT_EQ(figure(n).modeleDialogue->listeFinaleActive, 1);
}

// ---- expression fields ----

TEST_F(Dialogue, AnExampleThatDoesNotFitChangesNothing) {
    const std::int32_t n = figureAB({"d droite (AB)"});
    ouvreDialogueCommande(n, 8);
    ASSERT_NE(d(), nullptr);
    ASSERT_TRUE(d()->modele().champs[2].estExpression);
    d()->activeChampCourant(2);
    EXPECT_FALSE(bouton("BoutonExpression")->isHidden());
    // A limit of 81 stands for an answer of 80 characters. The 70 digits and the 12 characters of
    // the example make 82, so the insertion must be dropped whole, not cut.
    ASSERT_EQ(champ(2)->maxLength(), 81);
    const std::string soixanteDix(70, '1');
    tape(2, soixanteDix);
    d()->insereDansChampCourant("norm(vec(u))");
    EXPECT_EQ(texte(2), soixanteDix);
    // Clicked in its box of the example row, an example that fits goes in at the caret.
    tape(2, "2+");
    const DispositionDialogue& p = d()->disposition();
    ASSERT_TRUE(p.rangeeExemples);
    // The point lies 15 pixels into the second box of the row and 10 below its top. The box holds
    // rac(a), which goes after the "2+" already typed.
    plat::send(d()->handle(), plat::WM_LBUTTONDOWN, 0,
               plat::makeLParam(p.gaucheExemple[1] + 15, p.hautExemples + 10));
    EXPECT_EQ(texte(2), "2+rac(a)");
}

TEST_F(Dialogue, ThePreviewChecksTheCurrentFieldAndShowsItAtTheDialogsTopRight) {
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 102);
    ASSERT_NE(d(), nullptr);
    ASSERT_GE(d()->modele().nombreChamps, 4);
    tape(1, "0");
    tape(2, "1");
    // The recurrence calls its sequence u, so the name in field 4 decides whether the expression
    // can be read: empty and "n" are refused, "u" is accepted.
    tape(3, "2*u(n-1)");
    d()->activeChampCourant(3);
    ASSERT_FALSE(bouton("BoutonExpression")->isHidden());
    const struct {
        const char* nom;
        const char* erreur;  // the phrase's first words
    } cas[] = {{"", "Indiquer d'abord"}, {"n", "Le nom d'une suite"}};
    for (const auto& c : cas) {
        tape(4, c.nom);
        // Emptied in each turn so that the size and the first entry belong to this name alone.
        boites.demandes.clear();
        bouton("BoutonExpression")->click();
        ASSERT_EQ(boites.demandes.size(), 1u) << c.nom;
        EXPECT_EQ(boites.demandes[0].text.rfind(c.erreur, 0), 0u) << boites.demandes[0].text;
        EXPECT_FALSE(tablePartagee()->expressionOuverte);
    }
    tape(4, "u");
    boites.demandes.clear();
    bouton("BoutonExpression")->click();
    EXPECT_TRUE(boites.demandes.empty());
    ASSERT_TRUE(tablePartagee()->expressionOuverte);
    plat::Rect dialogue{}, expression{};
    ASSERT_TRUE(plat::getWindowRect(d()->handle(), dialogue));
    ASSERT_TRUE(plat::getWindowRect(fenetreExpression(), expression));
    // Window rectangles are compared, frames included: the preview's left edge touches the
    // dialog's right one and their tops are level, so neither covers the other.
    EXPECT_EQ(expression.left, dialogue.right);
    EXPECT_EQ(expression.top, dialogue.top);
}

TEST_F(Dialogue, TwoDummyVariablesOfOneNameAreRefused) {
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 216);
    ASSERT_NE(d(), nullptr);
    tape(1, "x");
    tape(2, "x");
    tape(3, "x+1");
    // The expression x+1 is sound by itself; the refusal comes from fields 1 and 2 holding the
    // same name.
    d()->activeChampCourant(3);
    bouton("BoutonExpression")->click();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text.rfind("Des variables muettes ont le m", 0), 0u) << boites.demandes[0].text;
}

// ---- refusals on opening ----

TEST_F(Dialogue, PilotingWithoutPilotedObjectAndPrintingNothingDrawnOpenNothing) {
    // Nothing in this figure is piloted, so command 115 is refused by a box before any window is
    // made.
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 115);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11268));
    EXPECT_EQ(boites.demandes[0].caption, "Modification impossible !");
    EXPECT_EQ(d(), nullptr);

    const std::int32_t vide = ouvreFigure({});
    // The title is set because the refusal quotes it; the file's own name would make the expected
    // text depend on the test folder.
    figure(vide).titre.affecte("vide");
    ouvreDialogueCommande(vide, 301);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].text, "Aucun objet de la figure\rvide n'est dessin\xE9.");
    // The literal is split because a hexadecimal escape takes in all the hexadecimal digits that
    // follow: unsplit, the final e would become part of the character's code.
    EXPECT_EQ(boites.demandes[1].caption, "Impression abandonn\xE9" "e");
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
}

TEST_F(Dialogue, TheDispatcherOpensTheDialogAndASecondCommandShowsTheOpenOneAgain) {
    const std::int32_t n = figureAB();
    // Installing the dialogs must have filled this hook, the entry through which the dispatcher
    // opens them.
    ASSERT_NE(crochetsEvenements.ouvreDialogueCommande, nullptr);
    crochetsEvenements.ouvreDialogueCommande(n, 15);
    ASSERT_NE(d(), nullptr);
    const plat::Hwnd h = d()->handle();
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeDialogueCommande);
    EXPECT_EQ(tablePartagee()->fenetreAnnexe, h);
    // There is one command dialog at a time: asking for command 10 brings back the open window,
    // still on command 15, and the answers under way are not lost.
    crochetsEvenements.ouvreDialogueCommande(n, 10);
    plat::pumpUntilIdle();
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->handle(), h);
    EXPECT_EQ(figure(n).commandeDialogue, 15);
    bouton("BoutonAnnuler")->click();
    // Cancelling closes through a message to the manager, so the dialog is gone after the pump and
    // not necessarily at the click.
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    EXPECT_EQ(figure(n).modeleDialogue, nullptr);
    // The close box cancels through the manager as well.
    crochetsEvenements.ouvreDialogueCommande(n, 10);
    ASSERT_NE(d(), nullptr);
    plat::send(d()->handle(), plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(figure(n).modeleDialogue, nullptr);
    EXPECT_EQ(figure(n).commandeCourante, 10);
}

// ---- what a person sees ----

// A figure window of the main program: it paints the figure's picture.
class FenetreFigure final : public plat::WidgetWindow {
public:
    // Stays 0 until the figure exists: the figure needs this window's handle to be created, so the
    // window comes first and may be asked to paint before that.
    std::int32_t numero = 0;

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        if (numero) repeintFigureVRparNumero(numero, &dc);
    }
};

TEST_F(Dialogue, ImageOfTheDialogOfCommand8OverItsFigure) {
    FenetreFigure fenetreFigure;
    plat::setWindowText(fenetreFigure.handle(), "Figure");
    plat::moveWindow(fenetreFigure.handle(), 40, 40, 520, 380);
    const std::string chemin =
        ecritFichier("image.v2w", vr::test::lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: -3, -1",
                                          "B point libre", "Objet libre B, param\xE8tres: 3, 2", "Droite (AB)",
                                          "Fin de la figure"}));
    const std::int32_t n = creeFigureVRPourFenetreExterne(fenetreFigure.handle(), chemin.c_str(), 0xFFFFFF);
    ASSERT_GT(n, 0);
    fenetreFigure.numero = n;
    // Must be set before the dialog opens, which takes its main window from the table.
    tablePartagee()->fenetrePrincipale = fenetreFigure.handle();
    plat::showWindow(fenetreFigure.handle(), plat::SW_SHOW);
    ouvreDialogueCommande(n, 8);
    ASSERT_NE(d(), nullptr);
    clique(n, "A");
    clique(n, "B");
    EXPECT_EQ(texte(1), "AB");
    // Clicking objects changes the figure's picture; a forced, immediate repaint brings the window
    // up to date before it is photographed.
    plat::invalidateRect(fenetreFigure.handle(), nullptr, true);
    plat::updateWindow(fenetreFigure.handle());

    QWidget* cadreFigure = fenetreFigure.frame();
    QWidget* cadreDialogue = d()->frame();
    ASSERT_NE(cadreFigure, nullptr);
    ASSERT_NE(cadreDialogue, nullptr);
    QImage image = vktest::photo(cadreFigure);
    ASSERT_FALSE(image.isNull());
    if (QGuiApplication::platformName() != "xcb") {
        // Offscreen each window is drawn alone: the dialog goes where it stands over the figure.
        QPainter p(&image);
        // Both corners are in screen coordinates, so their difference is the dialog's place inside
        // the figure's photograph.
        const QPoint ou = cadreDialogue->frameGeometry().topLeft() - cadreFigure->frameGeometry().topLeft();
        p.drawImage(ou, vktest::photo(cadreDialogue));
    }
    EXPECT_TRUE(image.save(QString::fromStdString(vktest::nomImage(VK_DOSSIER_TESTS, "commande-dialogue"))));
    // The dialog's prompts in blue and red, its edits' navy text, the figure's line in black.
    const QImage dialogue = vktest::photo(cadreDialogue);
    // The counts are lower bounds, as the number of coloured pixels varies with the fonts of the
    // machine.
    EXPECT_GT(vktest::pixelsDe(dialogue, QColor(0, 0, 255), 60), 20);
    EXPECT_GT(vktest::pixelsDe(dialogue, QColor(255, 0, 0), 60), 20);
    EXPECT_GT(vktest::pixelsDe(image, QColor(0, 0, 0), 60), 100);
    // The figure's window is local and is destroyed before the fixture; its handle must not stay
    // in the shared table.
    tablePartagee()->fenetrePrincipale = 0;
}

}  // namespace

namespace {

// The caption bar shows the whole title: "Cercle défini par centre et rayon" is not cut.
TEST_F(Dialogue, TheWindowIsWideEnoughForItsWholeTitle) {
    const std::int32_t n = figureAB();
    ouvreDialogueCommande(n, 146);
    ASSERT_NE(d(), nullptr);
    const std::string titre = plat::getWindowText(d()->handle());
    // The start of the title shows that the right phrase was measured. The literal is split
    // because f is a hexadecimal digit and would be read into the escape.
    EXPECT_EQ(titre.substr(0, 17), "Cercle d\xE9" "fini par");
    // The client's width is compared with the room the platform asks for this very title, so the
    // check holds whatever the caption font.
    EXPECT_GE(d()->clientRect().right, plat::captionWidth(titre)) << titre;
}

}  // namespace
