// The comment window and the comment editor of a space figure: opened by the menus, F3, the
// entry point and a start-up line; sized on the comment they draw; the editor's templates, its
// preview, applying (an empty comment is no comment, a too long one refused), cancelling and its
// close box.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <cstring>
#include <string>
#include <utility>

#include "fenetres/palettemodeles.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "space/foundation/phrases.h"
#include "space/model/nouvellefigure.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/ui/commentaire.h"
#include "space/ui/evenements.h"
#include "space/ui/tests/creationessai.h"

namespace kr {
namespace {

constexpr std::int32_t toucheF3CommentaireKR = 0x72;

class CommentaireFenetresKR : public essai::CreationFigureEssai {
protected:
    std::int32_t numero = 0;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        tableAvant_ = table();
        table().typeFenetreAnnexe = 0;
        table().fenetreAnnexe = 0;
        table().fenetreProprietaireAnnexe = 0;
        table().fermetureAnnexeEnCours = false;
        interfaceAvant_ = crochetsInterface();
        installeEvenements();
        installeCommentaire();
        numero = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
        ASSERT_GE(numero, 1);
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
    }
    void TearDown() override {
        fermeCommentaire();
        fermeEditeurCommentaire();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        enregistreGenreFenetreAnnexe(genreAnnexeCommentaire, nullptr, nullptr);
        enregistreGenreFenetreAnnexe(genreAnnexeEditeurCommentaire, nullptr, nullptr);
        CreationFigureEssai::TearDown();
        crochetsInterface() = interfaceAvant_;
        TtableDesVariablesPartagees& t = table();
        t.typeFenetreAnnexe = tableAvant_.typeFenetreAnnexe;
        t.fenetreAnnexe = tableAvant_.fenetreAnnexe;
        t.fenetreProprietaireAnnexe = tableAvant_.fenetreProprietaireAnnexe;
        t.figureProprietaireAnnexe = tableAvant_.figureProprietaireAnnexe;
        t.fermetureAnnexeEnCours = tableAvant_.fermetureAnnexeEnCours;
    }

    TfigureKorimble& fig(std::int32_t n = 0) { return *figureDeNumero(n ? n : numero); }
    void commente(const std::string& texte) {
        libereTexte(fig().texteCommentaire);
        fig().texteCommentaire = texte.empty() ? nullptr : nouveauTexte(texte);
    }
    std::string commentaireKR(std::int32_t n = 0) {
        const char* c = fig(n).texteCommentaire;
        return c ? c : "(aucun)";
    }
    void messageKR(std::int32_t message, std::int32_t w, std::int32_t n = 0) {
        TmessageFigure m{message, w, 0, 0};
        ASSERT_TRUE(traiteMessageKRParNumero(n ? n : numero, &m));
    }
    void commandeKR(std::uint16_t c, std::int32_t n = 0) { messageKR(messageFigureCommande, c, n); }
    TFenEditCom* editeKR() {
        commandeKR(commandeEditeurCommentaire);
        return editeurCommentaireOuvert();
    }
    // The posted requests to the mother window, then the windows freed.
    static void traiteKR() {
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::uint8_t genreOuvertKR() { return table().typeFenetreAnnexe; }
    static std::string pressePapiersCommentaireKR() {
        std::string t;
        if (!plat::openClipboard(0)) return t;
        if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT)) {
            if (const char* p = static_cast<const char*>(plat::globalLock(b))) t.assign(p, strnlen(p, plat::globalSize(b)));
            plat::globalUnlock(b);
        }
        plat::closeClipboard();
        return t;
    }
    // The texts a painting wrote.
    template <class Peinture>
    static std::vector<std::string> textesPeintsKR(Peinture&& peint) {
        plat::RecorderDc dc;
        peint(dc);
        std::vector<std::string> v;
        for (const plat::RecorderDc::Entry& e : dc.texts()) v.push_back(e.call.text);
        return v;
    }
    static std::string fichierCommentaireKR(const std::string& nom, const std::string& texte) {
        return fichierCreation(nom, texte);
    }

private:
    TtableDesVariablesPartagees tableAvant_{};
    CrochetsInterface interfaceAvant_{};
};

std::string lignesCommentaireKR(int nombre, const std::string& ligne) {
    std::string t;
    for (int i = 0; i < nombre; ++i) t += (i ? "\r\n" : "") + ligne;
    return t;
}

TEST_F(CommentaireFenetresKR, TheWindowIsSizedOnTheDrawnComment) {
    struct Cas {
        std::string texte;
        int largeurClient;  // 0: the paint box's width and 38
        bool haute, defileEnLargeur;
    };
    for (const Cas& c : {Cas{"Un \\rac(2)\\ commentaire", 318, false, false}, Cas{std::string(60, 'x'), 0, false, false},
                         Cas{std::string(200, 'x'), 788, false, true}, Cas{lignesCommentaireKR(40, "ligne"), 318, true, false}}) {
        SCOPED_TRACE(c.texte.substr(0, 12));
        commente(c.texte);
        KRAfficheCommentaire(static_cast<std::int16_t>(numero));
        TKRFenCommentaire* w = fenetreCommentaireOuverte();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(genreOuvertKR(), genreAnnexeCommentaire);
        EXPECT_EQ(w->texte(), c.texte);
        EXPECT_EQ(plat::getWindowText(w->handle()), std::string(fig().titreFigure.vue()) + phraseDeNumero(phraseCommentaire));
        const int boite = w->paintBox()->width();
        EXPECT_EQ(w->paintBox()->pos(), QPoint(16, 8));
        if (c.largeurClient == 0) {
            EXPECT_GT(boite, 280);
            EXPECT_LT(boite, 748);
            EXPECT_EQ(w->clientRect().right, boite + 38);
        } else {
            EXPECT_EQ(w->clientRect().right, c.largeurClient);
        }
        if (c.haute) {
            EXPECT_EQ(w->clientRect().bottom, 308);
            EXPECT_GT(w->scrollBox()->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(w->clientRect().bottom, w->paintBox()->height() + 28);
        }
        EXPECT_EQ(w->scrollBox()->horizontalScrollBar()->maximum() > 0, c.defileEnLargeur);
        EXPECT_EQ(w->scrollBox()->horizontalScrollBar()->singleStep(), 40);
        EXPECT_EQ(w->scrollBox()->verticalScrollBar()->singleStep(), 30);
        fermeFenetreAnnexe();
        EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
        EXPECT_EQ(genreOuvertKR(), 0);
    }
}

// The comment is drawn as math text: the expression between backslashes is no text of its own.
TEST_F(CommentaireFenetresKR, TheCommentIsDrawnAsMathText) {
    commente("Longueur \\rac(2)\\");
    KRAfficheCommentaire(static_cast<std::int16_t>(numero));
    TKRFenCommentaire* w = fenetreCommentaireOuverte();
    ASSERT_NE(w, nullptr);
    // The characters come one by one; the radical is lines.
    std::string textes;
    for (const std::string& t : textesPeintsKR([&](plat::Dc& dc) { w->PaintBox1Paint(dc); })) textes += t;
    EXPECT_EQ(textes, "Longueur 2");
}

// Command 79 and F3 open the window only for a figure that has a comment; the entry point and
// the others refuse numbers that name no figure; the close box goes through the mother window.
TEST_F(CommentaireFenetresKR, CommandF3AndTheEntryPointOpenItAndTheCloseBoxClosesIt) {
    KRAfficheCommentaire(0);
    KRAfficheCommentaire(65);
    commandeKR(commandeCommentaire);
    messageKR(plat::WM_KEYDOWN, toucheF3CommentaireKR);
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    EXPECT_EQ(genreOuvertKR(), 0);

    commente("Bonjour");
    for (const bool parF3 : {false, true}) {
        if (parF3) messageKR(plat::WM_KEYDOWN, toucheF3CommentaireKR);
        else commandeKR(commandeCommentaire);
        TKRFenCommentaire* w = fenetreCommentaireOuverte();
        ASSERT_NE(w, nullptr) << parF3;
        EXPECT_EQ(w->texte(), "Bonjour");
        plat::send(w->handle(), plat::WM_CLOSE);
        EXPECT_EQ(fenetreCommentaireOuverte(), w);
        traiteKR();
        EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
        EXPECT_EQ(genreOuvertKR(), 0);
    }
    // F3 obeys the allowed commands.
    fig().commandesPermises.retire(commandeCommentaire);
    messageKR(plat::WM_KEYDOWN, toucheF3CommentaireKR);
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
}

// "Démarrer en affichant le commentaire" opens the window once the figure's start-up lines run.
TEST_F(CommentaireFenetresKR, AStartUpLineOpensTheWindow) {
    const std::string texte = joint({essai::creationEntete, essai::creationPoint, "Démarrer en affichant le commentaire",
                                     "Commentaire", "Un \\rac(2)\\ commentaire", "Fin de la figure"});
    const std::int32_t n = creeFigureKRPourFenetreExterne(
        fenetre.handle(), fichierCommentaireKR("demarrecommentaire.k3w", texte).c_str(), 0xFFFFFF);
    ASSERT_GE(n, 1);
    plat::pumpUntilIdle();
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    avanceCreation(1000);
    TKRFenCommentaire* w = fenetreCommentaireOuverte();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->numeroFigure(), n);
    EXPECT_EQ(w->texte(), "Un \\rac(2)\\ commentaire");
}

TEST_F(CommentaireFenetresKR, TheEditorOpensOnTheCommentWithItsPreviewAndLayout) {
    commente("ligne 1\r\nligne \\rac(2)\\");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(genreOuvertKR(), genreAnnexeEditeurCommentaire);
    EXPECT_EQ(e->numeroFigure(), numero);
    EXPECT_EQ(plat::getWindowText(e->handle()), std::string(fig().titreFigure.vue()) + phraseDeNumero(fen::phraseCommentaireEdition));
    EXPECT_EQ(e->memo()->texte(), "ligne 1\r\nligne \\rac(2)\\");
    EXPECT_EQ(e->memo()->limite(), 65536u);
    EXPECT_FALSE(e->modifie());
    EXPECT_TRUE(e->apercuNonVide());
    EXPECT_FALSE(e->paintBox()->isHidden());
    const auto* enLigne = e->client()->findChild<QLabel*>("ExpressionEnLigne");
    const auto* dessinee = e->client()->findChild<QLabel*>("ExpressionDessinee");
    ASSERT_NE(enLigne, nullptr);
    ASSERT_NE(dessinee, nullptr);
    EXPECT_EQ(plat::fromQString(enLigne->text()), phraseDeNumero(fen::phraseCommentaireTexteEnLigne));
    EXPECT_EQ(plat::fromQString(dessinee->text()), phraseDeNumero(fen::phraseCommentaireTexteDessine));
    EXPECT_EQ(enLigne->geometry(), QRect(72, 8, 300, 16));

    // Never smaller than 400 x 400; the memo and the preview share what is left.
    plat::moveWindow(e->handle(), 0, 0, 250, 300);
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(e->handle(), r));
    EXPECT_GE(r.right - r.left, 400);
    EXPECT_GE(r.bottom - r.top, 400);
    plat::moveWindow(e->handle(), 0, 0, 600, 600);
    const plat::Rect c = e->clientRect();
    EXPECT_EQ(e->memo()->geometry(), QRect(4, 32, c.right - 8, (c.bottom - 90) / 2));
    EXPECT_EQ(e->hautPalette(), 32 + (c.bottom - 90) / 2 + 5);
    EXPECT_EQ(dessinee->geometry().top(), e->hautPalette() + 22 + 7);
    EXPECT_EQ(e->scrollBox()->geometry(), QRect(4, e->hautPalette() + 22 + 28, c.right - 8, c.bottom - 2 - (e->hautPalette() + 50)));

    // The palette: eleven cells framed in blue, their labels in navy; the preview drawn as math
    // text, the expression without its backslashes.
    const QImage image = e->client()->grab().toImage();
    int bleus = 0, marines = 0;
    for (int y = e->hautPalette(); y <= e->hautPalette() + fen::hauteurCelluleModele && y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            bleus += p == QColor(0, 0, 255);
            marines += p.red() < 80 && p.green() < 80 && p.blue() > 60 && p.blue() < 200;
        }
    EXPECT_GE(bleus, fen::nombreModeles * 2 * fen::largeurCelluleModele);
    EXPECT_GT(marines, fen::nombreModeles * 4);
    std::string apercu;
    for (const std::string& t : textesPeintsKR([&](plat::Dc& d) { e->PaintBox1Paint(d); })) apercu += t;
    EXPECT_EQ(apercu, "ligne 1ligne 2");

    // An empty memo hides the preview; typing shows it again and marks the text modified.
    e->memo()->clear();
    EXPECT_TRUE(e->modifie());
    EXPECT_FALSE(e->apercuNonVide());
    EXPECT_TRUE(e->paintBox()->isHidden());
    e->memo()->insertPlainText("a");
    EXPECT_TRUE(e->apercuNonVide());
    EXPECT_FALSE(e->paintBox()->isHidden());
}

// A template comes in at the caret through the clipboard, which keeps it; not past the memo's limit.
TEST_F(CommentaireFenetresKR, AButtonInsertsItsTemplateAtTheCaretThroughTheClipboard) {
    commente("abcd");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    fen::MemoLimite* m = e->memo();
    const auto clic = [&](int bouton) {
        const plat::Rect r = fen::rectangleModele(e->hautPalette(), bouton);
        plat::send(e->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    };
    QTextCursor c = m->textCursor();
    c.setPosition(2);
    m->setTextCursor(c);
    clic(7);
    EXPECT_EQ(m->texte(), "abnorm(vec(u))cd");
    EXPECT_EQ(pressePapiersCommentaireKR(), "norm(vec(u))");
    EXPECT_TRUE(e->modifie());
    // The marks of a multi-letter name replace the selection.
    c = m->textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    clic(11);
    EXPECT_EQ(m->texte(), "\xAB \xBBnorm(vec(u))cd");
    EXPECT_EQ(pressePapiersCommentaireKR(), "\xAB \xBB");
    // On a cell's edge or off the row nothing comes in.
    const plat::Rect r1 = fen::rectangleModele(e->hautPalette(), 1);
    plat::send(e->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(r1.right, r1.top + 5));
    plat::send(e->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(r1.left + 5, r1.top - 3));
    EXPECT_EQ(m->texte(), "\xAB \xBBnorm(vec(u))cd");
    // A template that would take the memo past 65,536 characters is left out.
    m->setPlainText(QString(65530, u'a'));
    m->moveCursor(QTextCursor::End);
    clic(7);
    EXPECT_EQ(m->longueur(), 65530u);
    clic(1);
    EXPECT_EQ(m->longueur(), 65532u);
}

// Applying: the figure's comment replaced, the figure modified, the editor closed. An empty
// text is no comment, so command 79 offers the same before saving and after reloading.
TEST_F(CommentaireFenetresKR, AnAppliedEmptyCommentIsNoCommentBeforeSavingAndAfterReloading) {
    struct Cas {
        std::string texte;
        bool fenetre;
    };
    for (const Cas& c : {Cas{"", false}, Cas{"Nouveau \\rac(2)\\", true}}) {
        SCOPED_TRACE(c.texte);
        commente("Ancien");
        fig().figureModifiee = 0;
        TFenEditCom* e = editeKR();
        ASSERT_NE(e, nullptr);
        e->memo()->setPlainText(plat::toQString(c.texte));
        plat::send(e->handle(), plat::WM_KEYDOWN, plat::VK_RETURN);
        traiteKR();
        EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
        EXPECT_EQ(genreOuvertKR(), 0);
        EXPECT_EQ(fig().figureModifiee, 1);
        EXPECT_EQ(commentaireKR(), c.texte.empty() ? "(aucun)" : c.texte);
        commandeKR(commandeCommentaire);
        EXPECT_EQ(fenetreCommentaireOuverte() != nullptr, c.fenetre);
        fermeFenetreAnnexe();

        const std::string texte = ecrit(fig());
        const std::int32_t relue = creeFigureKRPourFenetreExterne(
            fenetre.handle(), fichierCommentaireKR("commentaire.k3w", texte).c_str(), 0xFFFFFF);
        ASSERT_GE(relue, 1);
        EXPECT_EQ(commentaireKR(relue), commentaireKR());
        commandeKR(commandeCommentaire, relue);
        EXPECT_EQ(fenetreCommentaireOuverte() != nullptr, c.fenetre);
        fermeFenetreAnnexe();
        KRdetruitFigureMeme(relue);
    }
    EXPECT_TRUE(boites.demandes.empty());
}

// A comment that would make the figure's text too long to write is refused with 535: the
// editor stays open with its text, the former comment kept.
TEST_F(CommentaireFenetresKR, TheEditorRefusesACommentThatMakesTheTextTooLong) {
    commente("Ancien");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText(QString(65536, u'a'));
    e->AppliquerClick();
    traiteKR();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);
    EXPECT_EQ(editeurCommentaireOuvert(), e);
    EXPECT_EQ(e->memo()->longueur(), 65536u);
    EXPECT_EQ(commentaireKR(), "Ancien");
    EXPECT_EQ(fig().figureModifiee, 0);
}

// A figure already too large to be saved takes a shorter comment, as every change that does not
// make it saveable-then-too-large is taken: still too large, it is not told again.
TEST_F(CommentaireFenetresKR, TheEditorGivesAFigureAlreadyTooLargeAShorterComment) {
    commente(std::string(65500, 'a'));
    ASSERT_FALSE(texteFigureEcrivible(fig()));
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    boites.demandes.clear();
    e->memo()->setPlainText(QString(65450, u'a'));
    e->AppliquerClick();
    traiteKR();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(commentaireKR().size(), 65450u);
    EXPECT_FALSE(texteFigureEcrivible(fig()));
}

// The editor serves the figure it opened for: another figure put in that slot meanwhile does
// not take the text.
TEST_F(CommentaireFenetresKR, AnotherFigureInTheSlotDoesNotTakeTheText) {
    commente("Ancien");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    essai::FigureNeuve autre;
    autre->numeroFigure = numero;
    TfigureKorimble* servie = std::exchange(tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)], autre.f);
    e->AppliquerClick();
    tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)] = servie;
    traiteKR();
    EXPECT_EQ(autre->texteCommentaire, nullptr);
    EXPECT_EQ(autre->figureModifiee, 0);
    EXPECT_EQ(commentaireKR(), "Ancien");
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    EXPECT_TRUE(boites.demandes.empty());
}

// Escape and F4 cancel without a question; the close box closes an unchanged editor at once
// and asks about a changed one: only Yes closes, storing nothing.
TEST_F(CommentaireFenetresKR, CancelAndTheCloseBox) {
    commente("Ancien");
    for (const plat::WParam touche : {plat::VK_ESCAPE, plat::VK_F4}) {
        TFenEditCom* e = editeKR();
        ASSERT_NE(e, nullptr);
        e->memo()->setPlainText("Nouveau");
        plat::send(e->handle(), plat::WM_KEYDOWN, touche);
        traiteKR();
        EXPECT_EQ(editeurCommentaireOuvert(), nullptr) << touche;
    }
    EXPECT_TRUE(boites.demandes.empty());

    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    plat::send(e->handle(), plat::WM_CLOSE);
    traiteKR();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);

    e = editeKR();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    for (const int reponse : {plat::IDNO, plat::IDCANCEL}) {
        boites.reponse = reponse;
        plat::send(e->handle(), plat::WM_CLOSE);
        traiteKR();
        EXPECT_EQ(editeurCommentaireOuvert(), e) << reponse;
        EXPECT_EQ(e->memo()->texte(), "Nouveau");
    }
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(fen::phraseCommentaireTexteModifie));
    boites.reponse = plat::IDYES;
    plat::send(e->handle(), plat::WM_CLOSE);
    traiteKR();
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    EXPECT_EQ(commentaireKR(), "Ancien");
    EXPECT_EQ(fig().figureModifiee, 0);
}

// The editor's menu: copy, select all and undo act on the memo; the drawing goes to the
// clipboard as a picture; F1 and "Aide" ask for the space library's help.
TEST_F(CommentaireFenetresKR, TheEditorsMenuActsOnTheMemoCopiesTheDrawingAndAsksForHelp) {
    commente("Un \\rac(2)\\");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    const auto action = [&](const char* nom) {
        QAction* a = e->menuBar()->findChild<QAction*>(nom);
        EXPECT_NE(a, nullptr) << nom;
        if (a) a->trigger();
    };
    action("Slectionnertout1");
    action("Copier");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Un \\rac(2)\\");
    e->memo()->insertPlainText("x");
    EXPECT_EQ(e->memo()->texte(), "x");
    action("Dfaire1");
    EXPECT_EQ(e->memo()->texte(), "Un \\rac(2)\\");
    action("CopierDessin");
    EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));

    plat::send(e->handle(), plat::WM_KEYDOWN, plat::VK_F1);
    action("Aide");
    ASSERT_EQ(boites.demandes.size(), 2u);
    for (const plat::MessageBoxRequest& r : boites.demandes) EXPECT_EQ(r.text, phraseDeNumero(phraseAideNonEcrite));
    EXPECT_EQ(editeurCommentaireOuvert(), e);
    EXPECT_EQ(commentaireKR(), "Un \\rac(2)\\");
}

// One tool window at a time: while the figure's editor is open, asking for it or for the
// comment window brings it back with what was typed, storing nothing.
TEST_F(CommentaireFenetresKR, TheEditorIsTheOneToolWindowOfItsFigure) {
    commente("Ancien");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    EXPECT_EQ(editeKR(), e);
    commandeKR(commandeCommentaire);
    traiteKR();
    EXPECT_EQ(editeurCommentaireOuvert(), e);
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    EXPECT_EQ(genreOuvertKR(), genreAnnexeEditeurCommentaire);
    EXPECT_EQ(e->memo()->texte(), "Nouveau");
    EXPECT_EQ(commentaireKR(), "Ancien");
    EXPECT_TRUE(boites.demandes.empty());
}

// Another figure's window takes the one place: the editor closes without a question, storing
// nothing; asked twice, the comment window stays the one open.
TEST_F(CommentaireFenetresKR, AnotherFiguresWindowClosesTheEditor) {
    commente("Ancien");
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    plat::FunctionWindow autreFenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    const std::int32_t autre = creeFigureKRPourFenetreExterne(autreFenetre.handle(), nullptr, 0xFFFFFF);
    ASSERT_GE(autre, 1);
    ASSERT_NE(autre, numero);
    fig(autre).texteCommentaire = nouveauTexte("Autre");
    KRAfficheCommentaire(static_cast<std::int16_t>(autre));
    traiteKR();
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    TKRFenCommentaire* w = fenetreCommentaireOuverte();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->numeroFigure(), autre);
    EXPECT_EQ(w->texte(), "Autre");
    KRAfficheCommentaire(static_cast<std::int16_t>(autre));
    traiteKR();
    EXPECT_EQ(fenetreCommentaireOuverte(), w);
    EXPECT_EQ(genreOuvertKR(), genreAnnexeCommentaire);
    EXPECT_EQ(commentaireKR(), "Ancien");
    EXPECT_TRUE(boites.demandes.empty());
    fermeFenetreAnnexe();
    KRdetruitFigureMeme(autre);
}

// Typing at the end of a long comment scrolls the preview to the line being typed.
TEST_F(CommentaireFenetresKR, ThePreviewFollowsTheCaret) {
    commente(lignesCommentaireKR(60, "ligne"));
    TFenEditCom* e = editeKR();
    ASSERT_NE(e, nullptr);
    QScrollBar* barre = e->scrollBox()->verticalScrollBar();
    EXPECT_EQ(barre->value(), 0);
    e->memo()->moveCursor(QTextCursor::End);
    e->memo()->insertPlainText("x");
    EXPECT_GT(e->positionDefilement(), 0);
    EXPECT_GT(barre->value(), 0);
    EXPECT_EQ(barre->value(), std::min(e->positionDefilement(), barre->maximum()));
}

}  // namespace
}  // namespace kr
