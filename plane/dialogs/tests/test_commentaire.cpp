// The comment window's size from the comment it draws, and the comment editor: templates
// through the clipboard, applying, cancelling and its close box.
#include <QScrollArea>
#include <QScrollBar>

#include "plane/dialogs/commentaire.h"
#include "plane/dialogs/tests/annexes.h"
#include "plane/foundation/phrases.h"
#include "plane/mathtext/memo.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/text/sauvegarde.h"
#include "platform/keys.h"
#include "platform/qtext.h"

using namespace vr;

namespace {

class Commentaire : public test::AnnexesDessinees {
protected:
    std::int32_t n = 0;
    void SetUp() override {
        n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 0, 0"});
        ASSERT_GT(n, 0);
    }
    void commente(const std::string& texte) {
        figure(n).commentaire.libere();
        if (!texte.empty()) figure(n).commentaire.affecte(texte);
    }
    TFenEditCom* edite() {
        TmessageFigure m{messageCommande, 120, 0, 0};
        traiteMessageVRParNumero(n, &m);
        return editeurCommentaireOuvert();
    }
    static std::string commentaire(const TfigureVarenda& f) { return f.commentaire ? f.commentaire : ""; }
};

std::string lignes(int nombre, const std::string& ligne) {
    std::string t;
    for (int i = 0; i < nombre; ++i) t += (i ? "\r\n" : "") + ligne;
    return t;
}

TEST_F(Commentaire, LaFenetreSeTailleSurLeCommentaire) {
    struct Cas {
        std::string texte;
        int largeurClient;
        bool defile;
    };
    for (const Cas& c : {Cas{"abc", 318, false}, Cas{std::string(150, 'x'), 788, false},
                         Cas{lignes(40, "ligne"), 318, true}}) {
        commente(c.texte);
        VRAfficheCommentaire(static_cast<std::int16_t>(n));
        TVRFenCommentaire* w = fenetreCommentaireOuverte();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(genreOuvert(), typeAnnexeCommentaire);
        EXPECT_EQ(w->clientRect().right, c.largeurClient) << c.texte.substr(0, 10);
        EXPECT_EQ(plat::getWindowText(w->handle()), std::string(figure(n).titre.vue()) + "Commentaire");
        if (c.defile) {
            EXPECT_EQ(w->clientRect().bottom, 308);
            EXPECT_GT(w->scrollBox()->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_EQ(w->clientRect().bottom, w->paintBox()->height() + 28);
        }
        fermeFenetreAnnexe();
        EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    }
    // A width between the bounds gives the paint box's width and 38.
    commente(std::string(60, 'x'));
    VRAfficheCommentaire(static_cast<std::int16_t>(n));
    ASSERT_NE(fenetreCommentaireOuverte(), nullptr);
    EXPECT_EQ(fenetreCommentaireOuverte()->clientRect().right, fenetreCommentaireOuverte()->paintBox()->width() + 38);
}

TEST_F(Commentaire, SansFigureRienNeSOuvre) {
    VRAfficheCommentaire(0);
    VRAfficheCommentaire(65);
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
}

// Command 79 opens the window of a figure that has a comment; its close box goes through the
// manager.
TEST_F(Commentaire, LaCommandeEtLaCaseDeFermeture) {
    TmessageFigure c79{messageCommande, 79, 0, 0};
    traiteMessageVRParNumero(n, &c79);
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
    commente("Bonjour");
    traiteMessageVRParNumero(n, &c79);
    TVRFenCommentaire* w = fenetreCommentaireOuverte();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->texte(), "Bonjour");
    plat::send(w->handle(), plat::WM_CLOSE);
    EXPECT_EQ(fenetreCommentaireOuverte(), w);
    traiteMessages();
    EXPECT_EQ(fenetreCommentaireOuverte(), nullptr);
}

TEST_F(Commentaire, UnModeleRemplaceLaSelectionParLePressePapiers) {
    commente("xaby");
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(genreOuvert(), typeAnnexeEditeurCommentaire);
    EXPECT_EQ(plat::getWindowText(e->handle()), std::string(figure(n).titre.vue()) + "Edition du commentaire");
    MemoLimite* m = e->memo();
    EXPECT_EQ(m->texte(), "xaby");
    EXPECT_FALSE(e->modifie());
    QTextCursor c = m->textCursor();
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    // A press in the first template's cell.
    plat::send(e->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(20, e->hautPalette() + 11));
    EXPECT_EQ(m->texte(), "xPIy");
    EXPECT_EQ(pressePapiers(), "PI");
    EXPECT_TRUE(e->modifie());
    // Off the cells nothing comes in.
    plat::send(e->handle(), plat::WM_LBUTTONDOWN, 0, plat::makeLParam(20, e->hautPalette() - 3));
    EXPECT_EQ(m->texte(), "xPIy");
    e->AppliquerClick();
    EXPECT_EQ(commentaire(figure(n)), "xPIy");
    EXPECT_EQ(VRfigureModifiee(n), 1);
    traiteMessages();
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
}

TEST_F(Commentaire, UnTexteVideAppliqueNeLaissePasDeCommentaire) {
    commente("Ancien");
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    e->memo()->clear();
    e->AppliquerClick();
    EXPECT_EQ(figure(n).commentaire, nullptr);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(Commentaire, EchapAbandonneSansQuestionEtLaCaseDeFermetureDemande) {
    commente("Ancien");
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    EXPECT_TRUE(e->modifie());
    plat::send(e->handle(), plat::WM_KEYDOWN, plat::VK_ESCAPE);
    traiteMessages();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    EXPECT_EQ(commentaire(figure(n)), "Ancien");
    EXPECT_EQ(figure(n).figureModifiee, 0);

    // The close box: unchanged, it closes at once; changed, it asks, and No keeps the editor.
    e = edite();
    ASSERT_NE(e, nullptr);
    plat::send(e->handle(), plat::WM_CLOSE);
    traiteMessages();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    e = edite();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText("Nouveau");
    boites.reponse = plat::IDNO;
    plat::send(e->handle(), plat::WM_CLOSE);
    traiteMessages();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(11161));
    EXPECT_EQ(editeurCommentaireOuvert(), e);
    boites.reponse = plat::IDYES;
    plat::send(e->handle(), plat::WM_CLOSE);
    traiteMessages();
    EXPECT_EQ(editeurCommentaireOuvert(), nullptr);
    EXPECT_EQ(commentaire(figure(n)), "Ancien");
}

// A comment that would make the figure text too long to write is refused: the figure could be
// neither saved nor put on the undo store.
TEST_F(Commentaire, UnCommentaireTropLongPourLeTexteEstRefuse) {
    commente("Ancien");
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    e->memo()->setPlainText(QString(65536, u'a'));
    e->AppliquerClick();
    traiteMessages();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(519));
    EXPECT_EQ(editeurCommentaireOuvert(), e);
    EXPECT_EQ(commentaire(figure(n)), "Ancien");
    e->memo()->setPlainText(QString(60000, u'a'));
    e->AppliquerClick();
    EXPECT_EQ(commentaire(figure(n)).size(), 60000u);
}

// A figure already too large to be saved takes a shorter comment, as every change that does not
// make it saveable-then-too-large is taken: still too large, it is not told again.
TEST_F(Commentaire, UnCommentairePlusCourtEstPrisSurUneFigureDejaTropGrande) {
    commente(std::string(65500, 'a'));
    ASSERT_FALSE(texteFigureEcrivible(figure(n)));
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    boites.demandes.clear();
    e->memo()->setPlainText(QString(65450, u'a'));
    e->AppliquerClick();
    traiteMessages();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(commentaire(figure(n)).size(), 65450u);
    EXPECT_FALSE(texteFigureEcrivible(figure(n)));
}

// Typing at the end of a long text scrolls the preview to the line being typed.
TEST_F(Commentaire, LApercuSuitLeCurseur) {
    commente(lignes(60, "ligne"));
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    QScrollBar* barre = e->scrollBox()->verticalScrollBar();
    EXPECT_EQ(barre->value(), 0);
    e->memo()->moveCursor(QTextCursor::End);
    e->memo()->insertPlainText("x");
    EXPECT_GT(e->positionDefilement(), 0);
    EXPECT_EQ(barre->value(), std::min(e->positionDefilement(), barre->maximum()));
    EXPECT_GT(barre->value(), 0);
    // Near the start it stays at the top.
    e->memo()->moveCursor(QTextCursor::Start);
    e->memo()->moveCursor(QTextCursor::Right);
    barre->setValue(0);
    e->memo()->insertPlainText("y");
    EXPECT_LE(e->positionDefilement(), 0);
    EXPECT_EQ(barre->value(), 0);
}

TEST_F(Commentaire, LEditeurNeDevientPasPlusPetitQue400Sur400) {
    TFenEditCom* e = edite();
    ASSERT_NE(e, nullptr);
    plat::moveWindow(e->handle(), 0, 0, 250, 300);
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(e->handle(), r));
    EXPECT_GE(r.right - r.left, 400);
    EXPECT_GE(r.bottom - r.top, 400);
    // The memo and the preview share the height that is left.
    plat::moveWindow(e->handle(), 0, 0, 600, 600);
    const plat::Rect c = e->clientRect();
    EXPECT_EQ(e->memo()->width(), c.right - 8);
    EXPECT_EQ(e->memo()->height(), (c.bottom - 90) / 2);
    EXPECT_EQ(e->scrollBox()->geometry().bottom() + 1, c.bottom - 2);
}

}  // namespace
