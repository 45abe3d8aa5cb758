// The space command dialog as a user meets it, in a hosted figure under a widget application:
// names clicked into its fields, "Saisie incomplète" on an empty field, an object made by typing
// its fields and Ok, the layout of its edits, long answers kept whole, &R and the closing road.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "base/tablepartagee.h"
#include "plane/mathtext/polices.h"
#include "platform/printer.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetredialogue.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/fenetremere.h"
#include "space/ui/interfacehote.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/selectionobjet.h"
#include "space/ui/tests/creationessai.h"
#include "space/ui/valeursfonction.h"

namespace kr {
namespace {

// The host's window: the figure draws into it, and it notes the commands posted to it.
class FenDialogueWidgetsKRHote final : public plat::WidgetWindow {
public:
    FenDialogueWidgetsKRHote() : WidgetWindow(plat::WindowKind::TopLevel) {}
    ~FenDialogueWidgetsKRHote() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        if (message == plat::WM_COMMAND) commandes.push_back(w);
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::vector<plat::WParam> commandes;
};

class FenDialogueWidgetsKR : public essai::CreationFigureEssai {
protected:
    FenDialogueWidgetsKRHote hote;
    CrochetsPointage pointageAvant_ = crochetsPointage();

    void SetUp() override {
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        CreationFigureEssai::SetUp();
        installeDialogueCommande();
        hote.setClientSize(500, 400);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
    }
    void TearDown() override {
        if (!plat::widgetApplication()) return;
        TtableDesVariablesPartagees& t = table();
        t.fermetureAnnexeEnCours = true;
        fermeDialogueCommande();
        t.fermetureAnnexeEnCours = false;
        t.typeFenetreAnnexe = 0;
        t.fenetreAnnexe = 0;
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        crochetsPointage() = pointageAvant_;
        CreationFigureEssai::TearDown();
    }

    // A hosted figure, these lines read into it.
    std::int16_t fenDialogueKRFigure(const std::vector<std::string>& lignes) {
        const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, nullptr, nullptr);
        if (n <= 0) return n;
        EXPECT_EQ(lit(*figureDeNumero(n), lignes), 0);
        return n;
    }
    std::int16_t fenDialogueKRSegment() {
        return fenDialogueKRFigure({"A point libre dans l'espace", "B point libre dans l'espace", "s segment [AB]"});
    }

    static TFenDialogKR* d() { return dialogueCommandeOuvert(); }
    template <class W>
    static W* enfant(const QString& nom) {
        return d() && d()->frame() ? d()->frame()->findChild<W*>(nom) : nullptr;
    }
    static QLineEdit* champ(int k) { return enfant<QLineEdit>(QStringLiteral("Edit%1").arg(k)); }
    static QPushButton* bouton(const char* nom) { return enfant<QPushButton>(QString::fromLatin1(nom)); }
    static std::string texte(int k) { return champ(k) ? plat::fromQString(champ(k)->text()) : "<none>"; }
    static void tape(int k, std::string_view t) {
        ASSERT_NE(champ(k), nullptr);
        champ(k)->setText(plat::toQString(t));
    }
    // The box of a point by its coordinates, its four fields answered but the second.
    static void ouvreSansLeDeuxiemeChamp(std::int16_t n) {
        ouvreDialogueCommande(n, codePointCoordonnees);
        ASSERT_NE(d(), nullptr);
        ASSERT_EQ(d()->modele().nombreChamps, 4);
        tape(1, "1");
        tape(3, "3");
        tape(4, "M");
    }
    static void ok() {
        ASSERT_NE(bouton("BoutonOk"), nullptr);
        bouton("BoutonOk")->click();
        plat::pumpUntilIdle();
    }
    // A click on an object, as the mouse handling leaves it: in the set of clicked objects, and
    // message 2025 posted to the dialog.
    static void clique(std::int16_t n, std::string_view nom) {
        TfigureKorimble& f = *figureDeNumero(n);
        f.selectionCommande.vide();
        const int k = numeroObjetDesigne(f, nom);
        ASSERT_GT(k, 0) << nom;
        f.selectionCommande.ajoute(static_cast<unsigned>(k));
        ASSERT_NE(d(), nullptr);
        plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, fen::objetsChoisis);
        plat::pumpUntilIdle();
    }
};

TEST_F(FenDialogueWidgetsKR, TheDispatcherOpensKind129AndPickingFollowsTheCurrentField) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ASSERT_NE(crochetsEvenements().ouvreDialogueCommande, nullptr);
    crochetsEvenements().ouvreDialogueCommande(n, codeMilieu);
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeDialogueCommande);
    EXPECT_EQ(table().fenetreAnnexe, d()->handle());
    EXPECT_EQ(plat::getWindowText(d()->handle()), phraseDeNumero(4500 + codeMilieu));
    // The form's components, named as the form names them.
    for (const char* nom : {"BoutonOk", "BoutonAnnuler", "BoutonAide", "BoutonRappels"})
        EXPECT_FALSE(bouton(nom) == nullptr || bouton(nom)->isHidden()) << nom;
    EXPECT_TRUE(bouton("BoutonExpression")->isHidden());
    EXPECT_TRUE(enfant<QComboBox>("ComboRepUA")->isHidden());
    EXPECT_TRUE(champ(3)->isHidden());
    // The edits take one character more than the answer.
    EXPECT_EQ(champ(1)->maxLength(), 9);
    EXPECT_EQ(champ(2)->maxLength(), 5);
    const TfigureKorimble& f = *figureDeNumero(n);
    ASSERT_NE(crochetsPointage().codeEligibiliteChampCourant, nullptr);
    EXPECT_EQ(crochetsPointage().codeEligibiliteChampCourant(f), d()->modele().champs[1].genreAttendu);
    d()->activeChampCourant(2);
    EXPECT_EQ(crochetsPointage().codeEligibiliteChampCourant(f), d()->modele().champs[2].genreAttendu);
    EXPECT_EQ(f.modeleDialogue->champCourant, 2);
    // A second command on the same figure shows the open dialog again.
    const plat::Hwnd h = d()->handle();
    crochetsEvenements().ouvreDialogueCommande(n, codePointCoordonnees);
    plat::pumpUntilIdle();
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->handle(), h);
    EXPECT_EQ(f.commandeDialogue, codeMilieu);
}

TEST_F(FenDialogueWidgetsKR, ClickedPointsGoSideBySideASegmentTakesTheFieldAndMovesOn) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeMilieu);
    ASSERT_NE(d(), nullptr);
    ASSERT_EQ(phraseDeNumero(d()->modele().champs[1].phraseInvite), "Nom du segment:");
    clique(n, "A");
    clique(n, "B");
    EXPECT_EQ(texte(1), "AB");
    EXPECT_EQ(d()->champCourant(), 1);
    clique(n, "s");
    EXPECT_EQ(texte(1), "s");
    EXPECT_EQ(d()->champCourant(), 2);
    // The name field, the last one, takes one name at a time and keeps the focus.
    clique(n, "A");
    EXPECT_EQ(texte(2), "A");
    clique(n, "B");
    EXPECT_EQ(texte(2), "B");
    EXPECT_EQ(d()->champCourant(), 2);
    tape(2, "");
    // A cancelled chooser inserts nothing.
    figureDeNumero(n)->selectionCommande.ajoute(static_cast<unsigned>(numeroObjetDesigne(*figureDeNumero(n), "A")));
    plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, fen::choixAnnule);
    plat::pumpUntilIdle();
    EXPECT_EQ(texte(2), "");
}

TEST_F(FenDialogueWidgetsKR, AnEmptyFieldAtValidationIsShownAndTakesTheFocusNothingIsMade) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    const int avant = figureDeNumero(n)->nombreObjets;
    ouvreSansLeDeuxiemeChamp(n);
    if (::testing::Test::HasFatalFailure()) return;
    d()->activeChampCourant(4);
    boites.demandes.clear();
    ok();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, cp("Saisie incomplète"));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(phraseAttentionDialogue));
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->champCourant(), 2);
    EXPECT_EQ(figureDeNumero(n)->modeleDialogue->champCourant, 2);
    EXPECT_EQ(figureDeNumero(n)->nombreObjets, avant);
    // The other answers stay.
    EXPECT_EQ(texte(1), "1");
    EXPECT_EQ(texte(4), "M");
}

// Entrée pressed in another field: the empty one keeps the keys once the box is answered, and the
// next letter typed lands there, not where Entrée was pressed.
TEST_F(FenDialogueWidgetsKR, EnterOnAnEmptyFieldLeavesTheKeysToTheEmptyField) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    for (const int k : {1, 4}) {
        SCOPED_TRACE(k);
        ouvreSansLeDeuxiemeChamp(n);
        if (::testing::Test::HasFatalFailure()) return;
        d()->activeChampCourant(k);
        boites.demandes.clear();
        QTest::keyClick(champ(k), Qt::Key_Return);
        plat::pumpUntilIdle();
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, cp("Saisie incomplète"));
        ASSERT_NE(d(), nullptr);
        EXPECT_EQ(d()->champCourant(), 2);
        EXPECT_EQ(figureDeNumero(n)->modeleDialogue->champCourant, 2);
        // The edit that has the dialog's focus, framed maroon; the others navy.
        QWidget* focus = d()->frame()->focusWidget();
        EXPECT_EQ(focus, champ(2));
        EXPECT_EQ(champ(2)->palette().color(QPalette::Text), QColor(128, 0, 0));
        EXPECT_EQ(champ(k)->palette().color(QPalette::Text), QColor(0, 0, 128));
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, 'Z');
        plat::pumpUntilIdle();
        EXPECT_EQ(texte(2), "Z");
        EXPECT_EQ(texte(k), k == 1 ? "1" : "M");
        QTest::keyClick(champ(2), Qt::Key_Escape);
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(d(), nullptr);
    }
}

// A press on the box's blank area, below its buttons or beside them, leaves the keys in the
// current field: the letter typed next lands there, the field stays current, and Entrée then
// validates (here "Saisie incomplète" for the empty second field).
TEST_F(FenDialogueWidgetsKR, APressOnTheBlankAreaLeavesTheKeysInTheCurrentField) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreSansLeDeuxiemeChamp(n);
    if (::testing::Test::HasFatalFailure()) return;
    QWidget* client = d()->client();
    const QPushButton* aide = bouton("BoutonAide");
    ASSERT_NE(aide, nullptr);
    ASSERT_TRUE(aide->isVisible());
    const QPoint dessous(client->width() - 3, client->height() - 3);
    const QPoint aCote(aide->geometry().right() + 4, aide->geometry().center().y());
    for (const QPoint ou : {dessous, aCote}) {
        SCOPED_TRACE(ou.x());
        ASSERT_LT(ou.x(), client->width());
        ASSERT_EQ(client->childAt(ou), nullptr);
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
    QTest::keyClick(d()->frame()->focusWidget(), Qt::Key_Return);
    plat::pumpUntilIdle();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, cp("Saisie incomplète"));
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->champCourant(), 2);
}

TEST_F(FenDialogueWidgetsKR, APointTypedFieldByFieldExistsAfterOkWithItsSentence) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    tape(1, "1");
    tape(2, "2");
    tape(3, "3");
    tape(4, "M");
    boites.demandes.clear();
    ok();
    EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
    TfigureKorimble& f = *figureDeNumero(n);
    const int m = numeroObjetDesigne(f, "M");
    ASSERT_GT(m, 0);
    EXPECT_EQ(objet(f, m).codeConstruction, codePointCoordonnees);
    EXPECT_NE(ecrit(f).find(cp("M point de coordonnées (1,2,3) dans le repère Rxyz")), std::string::npos) << ecrit(f);
    // The dialog is over: its model freed, the tool window's place free, the command kept.
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(f.modeleDialogue, nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
    EXPECT_EQ(f.motDialogue, codePointCoordonnees);
    EXPECT_EQ(f.figureModifiee, 1);
}

TEST_F(FenDialogueWidgetsKR, ARefusedNameKeepsTheDialogOnItsFieldWithTheTexts) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    tape(1, "1");
    tape(2, "2");
    tape(3, "3");
    tape(4, "A");  // taken
    boites.demandes.clear();
    ok();
    EXPECT_EQ(boites.demandes.size(), 1u);
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(texte(4), "A");
    EXPECT_EQ(texte(1), "1");
    EXPECT_EQ(figureDeNumero(n)->nombreObjets, numeroObjetDesigne(*figureDeNumero(n), "s"));
}

// Three fields beside their prompts: two of 8 characters (medium) and a name of 4 (small); the
// edits stand right-aligned in the fields column, 28 pixels apart.
TEST_F(FenDialogueWidgetsKR, ThreeFieldsAreLaidOutByTheColumnArithmetic) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeIntersectionDroites);
    ASSERT_NE(d(), nullptr);
    const TmodeleDialogue& m = d()->modele();
    ASSERT_EQ(m.nombreChamps, 3);
    ::SetFontTaille(0);
    const int cellule = ::larg();
    std::size_t invite = 0;
    for (int k = 1; k <= 3; ++k)
        invite = std::max(invite, phraseDeNumero(m.champs[static_cast<std::size_t>(k)].phraseInvite).size());
    const int moyen = static_cast<int>(std::lrint(9 * 11.5)), petit = static_cast<int>(std::lrint(5 * 11.5));
    ASSERT_EQ(moyen, 104);
    ASSERT_EQ(petit, 58);
    const int C = cellule * static_cast<int>(invite) + moyen + 3 + 6;
    const struct {
        int k, gauche, haut, largeur;
    } attendus[] = {{1, C - moyen + 2, 8, moyen}, {2, C - moyen + 2, 36, moyen}, {3, C - petit + 2, 64, petit}};
    for (const auto& a : attendus) {
        ASSERT_NE(champ(a.k), nullptr);
        EXPECT_EQ(champ(a.k)->x(), a.gauche) << a.k;
        EXPECT_EQ(champ(a.k)->y(), a.haut) << a.k;
        EXPECT_EQ(champ(a.k)->width(), a.largeur) << a.k;
    }
    EXPECT_EQ(d()->disposition().colonne, C);
    // The fields box runs from 5 to 5 + 3 + 3 × 28; the bottom buttons stand 10 below it.
    EXPECT_EQ(bouton("BoutonOk")->y(), 5 + 87 + 10);
    EXPECT_EQ(bouton("BoutonRappels")->geometry(), QRect(C + 10, 5 + (87 - 60) / 2, 18, 60));
}

// Nine templates for an expression field; a template goes in only where an expression is asked.
TEST_F(FenDialogueWidgetsKR, ThePaletteServesOnlyTheExpressionFields) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    const fen::DispositionDialogue& p = d()->disposition();
    ASSERT_TRUE(p.rangeeExemples);
    EXPECT_EQ(p.droiteExemple[8], 8 * 33 + 5 + 30);
    EXPECT_FALSE(bouton("BoutonExpression")->isHidden());
    tape(1, "2*");
    champ(1)->end(false);
    plat::send(d()->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(p.gaucheExemple[8] + 15, p.hautExemples + 10));
    EXPECT_EQ(texte(1), cp("2*vec(u)§vec(v)"));
    d()->activeChampCourant(4);
    EXPECT_TRUE(bouton("BoutonExpression")->isHidden());
    plat::send(d()->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(p.gaucheExemple[0] + 15, p.hautExemples + 10));
    EXPECT_EQ(texte(4), "");
}

// A list field of 100 characters keeps its whole answer, never cut to 80.
TEST_F(FenDialogueWidgetsKR, ALongListAnswerIsKeptWhole) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeDessinEnBloc);
    ASSERT_NE(d(), nullptr);
    ASSERT_EQ(d()->modele().champs[1].longueurMax, 100);
    EXPECT_EQ(champ(1)->maxLength(), 101);
    std::string liste;
    while (liste.size() < 100) liste += "A B ";
    liste.resize(100);
    tape(1, liste);
    d()->litChampsDialogue();
    ASSERT_NE(figureDeNumero(n)->modeleDialogue, nullptr);
    EXPECT_EQ(figureDeNumero(n)->modeleDialogue->champs[1].texteChamp.str(), liste);
}

TEST_F(FenDialogueWidgetsKR, RecallsAskTheChooserForTheCurrentFieldAndCancelEndsTheDialog) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    static std::vector<std::string> demandes;
    demandes.clear();
    ouvreDialogueCommande(n, codeMilieu);
    ASSERT_NE(d(), nullptr);
    // Without a chooser, &R does nothing.
    bouton("BoutonRappels")->click();
    EXPECT_TRUE(demandes.empty());
    crochetsEvenements().afficheRappelsUtiles = [](std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                                   std::int32_t largeur, std::uint16_t code) {
        demandes.push_back(std::to_string(numero) + " " + std::to_string(fenetre == d()->handle()) + " " +
                           std::to_string(commande) + " " + std::to_string(largeur > 100) + " " + std::to_string(code));
    };
    bouton("BoutonRappels")->click();
    EXPECT_EQ(demandes, (std::vector<std::string>{std::to_string(n) + " 1 " + std::to_string(codeMilieu) + " 1 " +
                                                  std::to_string(d()->modele().champs[1].genreAttendu)}));
    // Escape in an edit cancels: the model goes, the place is free.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(champ(1), &echap);
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(figureDeNumero(n)->modeleDialogue, nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
}


// The real chooser beside the dialog: it follows the current field, Ok leaves the dialog's
// command pending, and the dialog takes it along when it closes.
TEST_F(FenDialogueWidgetsKR, TheRecallChooserFollowsTheFieldsAndClosesWithTheDialog) {
    const auto crochetsAvant = crochetsEvenements();
    installeRappelsUtiles();
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeMilieu);
    ASSERT_NE(d(), nullptr);
    bouton("BoutonRappels")->click();
    plat::pumpUntilIdle();
    ASSERT_NE(rappelsUtilesOuverts(), nullptr);
    EXPECT_TRUE(rappelsUtilesServent(d()->handle()));
    EXPECT_TRUE(table().rappelsPourDialogue);
    // Field 2 asks for a new point's name: the chooser follows the field or gives way.
    d()->activeChampCourant(2);
    plat::pumpUntilIdle();
    if (rappelsUtilesOuverts()) {
        EXPECT_TRUE(rappelsUtilesServent(d()->handle()));
    }
    d()->activeChampCourant(1);
    plat::pumpUntilIdle();
    if (!rappelsUtilesOuverts()) {
        bouton("BoutonRappels")->click();
        plat::pumpUntilIdle();
    }
    ASSERT_NE(rappelsUtilesOuverts(), nullptr);
    EXPECT_EQ(figureDeNumero(n)->commandeDialogue, codeMilieu);
    // Escape in the dialog closes both.
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(champ(1), &echap);
    plat::pumpUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
    EXPECT_FALSE(table().rappelsPourDialogue);
    crochetsEvenements() = crochetsAvant;
}

// Command 91 designates a point of code 133: the same window is laid out again for code 133,
// its coordinates and name filled; Annuler there records 133 as the opening command, while
// Annuler on the designation itself leaves the opening command as it was.
TEST_F(FenDialogueWidgetsKR, AModifiedPointRelaysTheSameWindowForItsOwnCommand) {
    const std::int16_t n = fenDialogueKRFigure({"M point de coordonnées (1,2,3) dans le repère Rxyz"});
    ASSERT_GT(n, 0);
    TfigureKorimble& f = *figureDeNumero(n);
    ASSERT_GT(numeroObjetDesigne(f, "M"), 0);
    f.motDialogue = codeMilieu;
    ouvreDialogueCommande(n, commandeDialogueModifie);
    ASSERT_NE(d(), nullptr);
    bouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(f.motDialogue, codeMilieu);

    ouvreDialogueCommande(n, commandeDialogueModifie);
    ASSERT_NE(d(), nullptr);
    const plat::Hwnd h = d()->handle();
    tape(1, "M");
    ok();
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(d()->handle(), h);
    EXPECT_EQ(f.commandeDialogue, codePointCoordonnees);
    EXPECT_EQ(f.motDialogue, commandeDialogueModifie);
    EXPECT_EQ(plat::getWindowText(h), phraseDeNumero(4500 + codePointCoordonnees));
    EXPECT_EQ(texte(1), "1");
    EXPECT_EQ(texte(2), "2");
    EXPECT_EQ(texte(3), "3");
    EXPECT_EQ(texte(4), "M");
    EXPECT_FALSE(d()->attendCommandeObjet());
    bouton("BoutonAnnuler")->click();
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(f.modeleDialogue, nullptr);
    EXPECT_EQ(f.motDialogue, codePointCoordonnees);
}

// Confirmed unchanged through command 91, the point keeps its creation sentence.
TEST_F(FenDialogueWidgetsKR, AModifiedPointConfirmedUnchangedKeepsItsSentence) {
    const std::int16_t n = fenDialogueKRFigure({"M point de coordonnées (1,2,3) dans le repère Rxyz"});
    ASSERT_GT(n, 0);
    TfigureKorimble& f = *figureDeNumero(n);
    const std::string avant = ecrit(f);
    ouvreDialogueCommande(n, commandeDialogueModifie);
    ASSERT_NE(d(), nullptr);
    tape(1, "M");
    ok();
    ASSERT_NE(d(), nullptr);
    boites.reponse = plat::IDYES;
    ok();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(ecrit(f), avant);
}

// The expression button checks the current field and shows it in the expression window.
TEST_F(FenDialogueWidgetsKR, TheExpressionButtonShowsTheCheckedField) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    tape(1, "1+2");
    boites.demandes.clear();
    bouton("BoutonExpression")->click();
    plat::pumpUntilIdle();
    EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
    EXPECT_TRUE(table().expressionOuverte);
    // The dialog is still open, its text untouched.
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(texte(1), "1+2");
}

// Ok on the print dialog hides it and posts 2033 to the figure's window, which prints one page.
TEST_F(FenDialogueWidgetsKR, OkOnThePrintDialogPrintsTheFigure) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    const auto dossier =
        std::filesystem::temp_directory_path() / ("fendialoguewidgetskr_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    plat::usePdfPrinter({vktest::nomInterne(dossier / "figure.pdf"), 210, 297, 300, 0, 0, 0, 0});
    // The page as the program measured it.
    TtableDesVariablesPartagees& t = table();
    const auto largeurAvant = t.largeurImprimableMm, hauteurAvant = t.hauteurImprimableMm;
    t.largeurImprimableMm = 200;
    t.hauteurImprimableMm = 280;
    const std::size_t avant = plat::printedPageCount();
    ouvreDialogueCommande(n, commandeDialogueReglagesImpression);
    ASSERT_NE(d(), nullptr);
    EXPECT_FALSE(enfant<QComboBox>("ComboRepUA")->isHidden());
    if (texte(1).empty()) tape(1, "1");
    boites.demandes.clear();
    ok();
    QCoreApplication::sendPostedEvents();
    plat::pumpUntilIdle();
    EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(plat::printedPageCount(), avant + 1);
    EXPECT_EQ(figureDeNumero(n)->impressionEnCours, 0);
    plat::useDefaultPrinter();
    t.largeurImprimableMm = largeurAvant;
    t.hauteurImprimableMm = hauteurAvant;
    std::filesystem::remove_all(dossier);
}

// Drawn through the plane's math text: the current prompt red, the others blue, and the nine
// template cells edged in blue with their navy templates.
TEST_F(FenDialogueWidgetsKR, PromptsAndPaletteArePaintedAsMathText) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    ASSERT_NE(d()->frame(), nullptr);
    const QImage image = d()->client()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const auto compte = [&](QColor c, const QRect& zone) {
        int k = 0;
        for (int y = std::max(0, zone.top()); y <= std::min(image.height() - 1, zone.bottom()); ++y)
            for (int x = std::max(0, zone.left()); x <= std::min(image.width() - 1, zone.right()); ++x) {
                const QColor p = image.pixelColor(x, y);
                k += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                         std::abs(p.blue() - c.blue()) <=
                     60;
            }
        return k;
    };
    const fen::DispositionDialogue& p = d()->disposition();
    const QRect invites(0, p.hautGroupe, p.colonne, p.hauteurGroupe);
    EXPECT_GT(compte(QColor(255, 0, 0), invites), 20);
    EXPECT_GT(compte(QColor(0, 0, 255), invites), 20);
    ASSERT_TRUE(p.rangeeExemples);
    const QRect derniere(p.gaucheExemple[8], p.hautExemples, 31, p.basExemples - p.hautExemples + 1);
    EXPECT_GT(compte(QColor(0, 0, 255), derniere), 60);
    EXPECT_GT(compte(QColor(0, 0, 128), derniere), 5);
}

// A length typed without its unit while the figure has a unit of its own: the command's message,
// then the hidden unit list shows; Ok again sends the chosen unit and the point is made.
TEST_F(FenDialogueWidgetsKR, AMissingUnitRevealsTheUnitListWhichOkThenSends) {
    const std::int16_t n = fenDialogueKRFigure({"A point libre dans l'espace", "B point libre dans l'espace",
                                                "Objet libre B, paramètres: 4, 0, 0",
                                                "U unité de longueur (vecteur unitaire vec(A,B))"});
    ASSERT_GT(n, 0);
    TfigureKorimble& f = *figureDeNumero(n);
    ASSERT_GT(numeroObjetDesigne(f, "U"), 0) << ecrit(f);
    ouvreDialogueCommande(n, codePointAbscisseSurDroite);
    ASSERT_NE(d(), nullptr);
    auto* unites = enfant<QComboBox>("ComboUL");
    ASSERT_NE(unites, nullptr);
    EXPECT_TRUE(unites->isHidden());
    EXPECT_FALSE(d()->listeFinaleMontree());
    tape(1, "(AB)");
    tape(2, "AB");
    tape(3, "X1");
    boites.demandes.clear();
    ok();
    ASSERT_EQ(boites.demandes.size(), 1u);
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(numeroObjetDesigne(f, "X1"), 0);
    EXPECT_TRUE(d()->listeFinaleMontree());
    EXPECT_FALSE(unites->isHidden());
    EXPECT_EQ(texte(2), "AB");
    const int u = unites->findText("U");
    ASSERT_GE(u, 0);
    unites->setCurrentIndex(u);
    boites.demandes.clear();
    ok();
    EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
    EXPECT_EQ(d(), nullptr);
    const int x = numeroObjetDesigne(f, "X1");
    ASSERT_GT(x, 0);
    EXPECT_EQ(objet(f, x).objetUnite, numeroObjetDesigne(f, "U"));
}

// The list of objects drawn as a block (100 characters) takes clicked names blank-separated,
// after what is typed.
TEST_F(FenDialogueWidgetsKR, AListFieldLongerThan80TakesNamesBlankSeparated) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeDessinEnBloc);
    ASSERT_NE(d(), nullptr);
    ASSERT_EQ(d()->modele().champs[1].longueurMax, 100);
    clique(n, "A");
    clique(n, "s");
    EXPECT_EQ(texte(1), "A s");
    EXPECT_EQ(d()->champCourant(), 1);
}

// The close box and F4 end the dialog as cancelled: the model goes, nothing is made.
TEST_F(FenDialogueWidgetsKR, TheCloseBoxAndF4Cancel) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    const int avant = figureDeNumero(n)->nombreObjets;
    for (const bool boiteFermeture : {true, false}) {
        ouvreDialogueCommande(n, codePointCoordonnees);
        ASSERT_NE(d(), nullptr);
        tape(1, "1");
        tape(2, "2");
        tape(3, "3");
        tape(4, "M");
        if (boiteFermeture) {
            plat::send(d()->handle(), plat::WM_CLOSE);
        } else {
            QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QCoreApplication::sendEvent(champ(2), &f4);
        }
        plat::pumpUntilIdle();
        EXPECT_EQ(d(), nullptr) << boiteFermeture;
        EXPECT_EQ(figureDeNumero(n)->modeleDialogue, nullptr) << boiteFermeture;
        EXPECT_EQ(figureDeNumero(n)->nombreObjets, avant) << boiteFermeture;
        EXPECT_EQ(table().typeFenetreAnnexe, 0) << boiteFermeture;
    }
}

// Isolating a plane refreshes the menus' ticks; putting it face-on does not. Both end the
// dialog and mark the figure modified.
TEST_F(FenDialogueWidgetsKR, IsolatingAPlaneRefreshesTheMenusPuttingItFaceOnDoesNot) {
    static int rafraichissements = 0;
    crochetsEvenements().metAJourEtatMenus = [](TfigureKorimble&) { ++rafraichissements; };
    const std::int16_t n = fenDialogueKRFigure(
        {"A point libre dans l'espace", "Objet libre A, paramètres: 0, 0, 0", "B point libre dans l'espace",
         "Objet libre B, paramètres: 4, 0, 0", "C point libre dans l'espace", "Objet libre C, paramètres: 0, 4, 0"});
    ASSERT_GT(n, 0);
    TfigureKorimble& f = *figureDeNumero(n);
    const struct {
        std::uint16_t commande;
        std::vector<std::string> champs;
        int rafraichis;
    } cas[] = {{commandeDialoguePlanDeFace, {"(ABC)", "1"}, 0}, {commandeDialogueIsolePlan, {"(ABC)"}, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        rafraichissements = 0;
        f.figureModifiee = 0;
        ouvreDialogueCommande(n, c.commande);
        ASSERT_NE(d(), nullptr);
        ASSERT_EQ(d()->modele().nombreChamps, static_cast<int>(c.champs.size()));
        for (std::size_t k = 0; k < c.champs.size(); ++k) tape(static_cast<int>(k + 1), c.champs[k]);
        boites.demandes.clear();
        ok();
        EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
        EXPECT_EQ(d(), nullptr);
        EXPECT_EQ(rafraichissements, c.rafraichis);
        EXPECT_EQ(f.figureModifiee, 1);
        EXPECT_EQ(f.motDialogue, c.commande);
    }
}

// A function given by values designated for modification: the dialog ends, and its closing has
// the figure's window open that function's editor.
TEST_F(FenDialogueWidgetsKR, AFunctionByValuesDesignatedOpensItsEditorWhenTheDialogCloses) {
    installeEvenements();
    installeValeursFonction();
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    crochetsEvenements().afficheFenetreValFon(n);
    TFenetreValFonKR* w = fenetreValFonOuverteKR();
    ASSERT_NE(w, nullptr);
    w->editAnteIm()->setText("1 5");
    w->touche(w->editAnteIm(), plat::VK_RETURN);
    w->editAnteIm()->setText("2 7");
    w->touche(w->editAnteIm(), plat::VK_RETURN);
    w->editNom()->setText("h");
    w->BoutonOkClick();
    plat::pumpUntilIdle();
    TfigureKorimble& f = *figureDeNumero(n);
    const int h = numeroObjetDesigne(f, "h");
    ASSERT_GT(h, 0);
    ASSERT_EQ(objet(f, h).codeConstruction, codeFonctionParValeurs);
    ASSERT_EQ(table().typeFenetreAnnexe, 0);

    ouvreDialogueCommande(n, commandeDialogueModifie);
    ASSERT_NE(d(), nullptr);
    tape(1, "h");
    ok();
    QCoreApplication::sendPostedEvents();
    plat::pumpUntilIdle();
    EXPECT_EQ(d(), nullptr);
    EXPECT_EQ(f.modeleDialogue, nullptr);
    // The figure draws into the host's window, which hands the command on as a host does.
    ASSERT_EQ(fenetreDessinFigure(f), hote.handle());
    ASSERT_EQ(hote.commandes, (std::vector<plat::WParam>{codeFonctionParValeurs}));
    TmessageFigure m{plat::WM_COMMAND, codeFonctionParValeurs, 0, 0};
    traiteMessageKRParNumero(n, &m);
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeValFon);
    ASSERT_NE(fenetreValFonOuverteKR(), nullptr);
    EXPECT_EQ(fenetreValFonOuverteKR()->objet(), h);
    fermeFenetreValFonKR();
    table().typeFenetreAnnexe = 0;
    table().fenetreAnnexe = 0;
}

// Without a frame of the user's there is no frame list, even when the unit list gives the lists
// band a row: no empty list is shown, and the point is made in Rxyz.
TEST_F(FenDialogueWidgetsKR, NoFrameOfTheUsersShowsNoEmptyFrameList) {
    const std::int16_t n = fenDialogueKRFigure({"A point libre dans l'espace", "B point libre dans l'espace",
                                                "Objet libre B, paramètres: 4, 0, 0",
                                                "U unité de longueur (vecteur unitaire vec(A,B))"});
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    ASSERT_GT(d()->disposition().hauteurBandeListes, 0);
    EXPECT_TRUE(enfant<QComboBox>("ComboRepUA")->isHidden());
    EXPECT_TRUE(d()->disposition().inviteRepUA.empty());
    tape(1, "1");
    tape(2, "2");
    tape(3, "3");
    tape(4, "M");
    ok();
    EXPECT_EQ(d(), nullptr);
    TfigureKorimble& f = *figureDeNumero(n);
    EXPECT_NE(ecrit(f).find(cp("M point de coordonnées (1,2,3) dans le repère Rxyz")), std::string::npos) << ecrit(f);
}

// A prototype's dialog: its title, its own prompts, and Ok makes its result.
TEST_F(FenDialogueWidgetsKR, APrototypesDialogTakesItsTitleAndPromptsAndMakesItsResult) {
    const std::int16_t n = fenDialogueKRFigure(
        {"Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
         "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
         "Résultat (point):", "Fin de [Milieu]", "A point libre dans l'espace", "B point libre dans l'espace"});
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, base::premierPrototype);
    ASSERT_NE(d(), nullptr);
    EXPECT_EQ(plat::getWindowText(d()->handle()), "Milieu");
    ASSERT_EQ(d()->modele().nombreChamps, 3);
    EXPECT_EQ(d()->disposition().invites[1], cp("Antécédent 1 (point):"));
    EXPECT_EQ(d()->disposition().invites[3], cp("Résultat (point):"));
    // Help is there: the prototype's help context.
    EXPECT_FALSE(bouton("BoutonAide")->isHidden());
    tape(1, "A");
    tape(2, "B");
    tape(3, "J");
    boites.demandes.clear();
    ok();
    EXPECT_TRUE(boites.demandes.empty()) << (boites.demandes.empty() ? "" : boites.demandes[0].text);
    EXPECT_EQ(d(), nullptr);
    TfigureKorimble& f = *figureDeNumero(n);
    const int j = numeroObjetDesigne(f, "J");
    ASSERT_GT(j, 0);
    EXPECT_NE(objet(f, j).prototypeObjet, 0);
}

// Under &E a refused field shows its message and opens no expression window: a function of
// two variables whose two variables are one letter.
TEST_F(FenDialogueWidgetsKR, TheExpressionButtonRefusesTwoDummyVariablesOfOneName) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codeFonctionDeuxVariables);
    ASSERT_NE(d(), nullptr);
    ASSERT_EQ(d()->modele().nombreChamps, 4);
    tape(1, "x");
    tape(2, "x");
    tape(3, "x+1");
    d()->activeChampCourant(3);
    ASSERT_FALSE(bouton("BoutonExpression")->isHidden());
    boites.demandes.clear();
    bouton("BoutonExpression")->click();
    plat::pumpUntilIdle();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text.rfind("Des variables muettes", 0), 0u) << boites.demandes[0].text;
    EXPECT_FALSE(table().expressionOuverte);
    ASSERT_NE(d(), nullptr);
}

// Up and Down go round the fields; a double click in the chooser inserts like a click; the
// mother window's show-again shows it with the same current field.
TEST_F(FenDialogueWidgetsKR, KeysGoRoundTheFieldsAndTheChoosersDoubleClickInserts) {
    const std::int16_t n = fenDialogueKRSegment();
    ASSERT_GT(n, 0);
    ouvreDialogueCommande(n, codePointCoordonnees);
    ASSERT_NE(d(), nullptr);
    const auto touche = [](int k, Qt::Key t) {
        QKeyEvent e(QEvent::KeyPress, t, Qt::NoModifier);
        QCoreApplication::sendEvent(champ(k), &e);
        plat::pumpUntilIdle();
    };
    touche(1, Qt::Key_Up);
    EXPECT_EQ(d()->champCourant(), 4);
    touche(4, Qt::Key_Down);
    EXPECT_EQ(d()->champCourant(), 1);
    touche(1, Qt::Key_Down);
    EXPECT_EQ(d()->champCourant(), 2);
    d()->activeChampCourant(4);
    TfigureKorimble& f = *figureDeNumero(n);
    f.selectionCommande.vide();
    f.selectionCommande.ajoute(static_cast<unsigned>(numeroObjetDesigne(f, "A")));
    plat::post(d()->handle(), base::WM_OBJETS_CHOISIS, 0, fen::choixDoubleClic);
    plat::pumpUntilIdle();
    EXPECT_EQ(texte(4), "A");
    plat::showWindow(d()->handle(), plat::SW_HIDE);
    remontreDialogueCommande();
    EXPECT_TRUE(d()->frame()->isVisible());
    EXPECT_EQ(d()->champCourant(), 4);
}

}  // namespace
}  // namespace kr
