/*
 * Edits a function given as a list of points: the user types, pastes, deletes, undoes and redoes
 * them, and a read-only two-column grid shows the result. The edits go to edition_, which holds
 * the table and the undo and redo counts. After an edit, majActionsValFon sets the state of Undo
 * and Redo and remplitGrilleValFon rewrites the grid from the table, so both must follow a change
 * to edition_. Clicks, menu choices and keys arrive through one Liaison object, which must go
 * before the widgets. The derived class decides what Ok, Cancel and the close box do.
 */
#pragma once
// The function-by-values editor's window, both libraries' over their own function record: the
// name, the pair box, the grid, the Edit menu. Ok and Cancel are the library's.
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/erreurs.h"
#include "fenetres/annexes.h"
#include "base/nombres.h"
#include "fenetres/valeursfonction.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "platform/qtinput.h"
#include "platform/widgetwindow.h"

namespace fen {

// The fewest point rows the grid has, so that an empty or short table still shows blank rows under
// its titles.
constexpr int lignesMinValFon = 8;

// The window's texts, the same in both libraries.
enum : std::uint16_t {
    phraseEditerValFon = 231,
    phraseTitreValFon = 4628,
    phraseSelectionnerToutValFon = 11002,
    phraseRefaireValFon = 11003,
    phraseCopierValFon = 11011,
    phraseCollerValFon = 11012,
    phraseSupprimerValFon = 11014,
    phraseDefaireValFon = 11015,
    phraseNomFonctionValFon = 11173,
    phraseAnteImValFon = 11174,
    phraseAjouterValFon = 11175,
    phraseAntecedentsValFon = 11176,
    phraseImagesValFon = 11177,
    phraseInterpolationValFon = 11178,
    phraseAideValFon = 11251,
    phraseAnnulerValFon = 11252,
};

// What a library gives its editor.
struct TcrochetsValFon {
    // The constructor calls it for each caption without a null test, so it must be set before a
    // window is built.
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // F1 and the help button.
    void (*aide)(plat::Hwnd fenetre) = nullptr;
    // Shows message n, #1 replaced by the text when there is one.
    void (*erreur)(std::uint16_t numero, std::string_view texte1) = nullptr;
    void (*pressePapiers)(plat::Hwnd proprietaire, std::string_view texte) = nullptr;
    // Message numbers handed to erreur, chosen by the refusal that edition_ returns for a typed
    // point.
    std::uint16_t erreurSansBlanc = 0;
    std::uint16_t erreurValeurIncorrecte = 0;
    std::uint16_t erreurSaturee = 0;
    // The one shortcut a library chooses; those of the other menu entries are fixed in the
    // constructor.
    QKeyCombination raccourciRefaire{};
};

// Tfonction must offer nbPoints, and abscisses and ordonnees indexed from 0: the grid reads them
// directly.
template <class Tfonction>
class TFenetreValFonCommune : public plat::WidgetWindow {
public:
    // The record is kept by reference and must outlive the window. Liaison is made in the
    // initialiser list because the buttons, the menu entries and the event filter set up below all
    // need it.
    explicit TFenetreValFonCommune(const TcrochetsValFon& crochets)
        : WidgetWindow(plat::WindowKind::TopLevel), crochets_(crochets), liaison_(std::make_unique<Liaison>(*this)) {
        QWidget* c = client();
        // Places and sizes are disposeValFon's.
        const auto nomme = [](QWidget* w, const char* nom) {
            // disposeValFon finds the labels and buttons again by these names and uses what it
            // finds without a null test, so a name changed here must be changed there too.
            w->setObjectName(nom);
            return w;
        };
        nomme(new QLabel(texte(phraseNomFonctionValFon), c), "InviteNomDeLaFonction");
        nom_ = new QLineEdit(c);
        nomme(nom_, "EditNomDeLaFonction");
        nom_->setMaxLength(4);
        interpolation_ = new QCheckBox(texte(phraseInterpolationValFon), c);
        nomme(interpolation_, "boutonAvecInterpolation");
        interpolation_->setChecked(false);
        const auto bouton = [&](const char* nom, const QString& t, void (TFenetreValFonCommune::*faire)()) {
            auto* b = new QPushButton(t, c);
            nomme(b, nom);
            // With liaison_ as the context, the connection ends when it is destroyed. The call
            // through the member pointer is virtual, so Ok and Cancel reach the derived class.
            QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                             [this, faire] { gereAnnexe([&] { (this->*faire)(); }); });
            return b;
        };
        // Qt's default tab order follows the order of creation, so moving these blocks changes how
        // Tab travels through the window.
        bouton("boutonAnnuler", texte(phraseAnnulerValFon), &TFenetreValFonCommune::boutonAnnulerClick);
        bouton("BoutonOk", "Ok", &TFenetreValFonCommune::BoutonOkClick);
        bouton("BoutonAide", texte(phraseAideValFon), &TFenetreValFonCommune::aide);
        nomme(new QLabel(texte(phraseAnteImValFon), c), "InvAnteIm");
        anteIm_ = new QLineEdit(c);
        nomme(anteIm_, "EditAnteIm");
        anteIm_->setMaxLength(30);
        bouton("boutonAjouter", texte(phraseAjouterValFon), &TFenetreValFonCommune::ajoutePointSaisi);

        grille_ = new QTableWidget(c);
        nomme(grille_, "TableauDesValeurs");
        // The final size, since disposeValFon only moves the grid. The two columns take 240 of the
        // 262 pixels, which leaves 22 for the border and a vertical scroll bar.
        grille_->resize(262, 225);
        grille_->setColumnCount(2);
        grille_->setColumnWidth(0, 120);
        grille_->setColumnWidth(1, 120);
        grille_->horizontalHeader()->hide();
        grille_->verticalHeader()->hide();
        grille_->verticalHeader()->setDefaultSectionSize(22);
        // Nothing is typed in the cells: text entered there would change the grid without changing
        // edition_.
        grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // One unbroken block, because a deletion is passed to edition_ as a first and a last row.
        grille_->setSelectionMode(QAbstractItemView::ContiguousSelection);
        for (QObject* o : {static_cast<QObject*>(nom_.data()), static_cast<QObject*>(anteIm_.data()),
                           static_cast<QObject*>(grille_.data())})
            o->installEventFilter(liaison_.get());

        QMenu* editer = menuBar()->addMenu(texte(phraseEditerValFon));
        editer->setObjectName("Editer");
        defaire_ = action(editer, "Defaire", phraseDefaireValFon, Qt::CTRL | Qt::Key_Z, &TFenetreValFonCommune::DefaireClick);
        refaire_ = action(editer, "Refaire", phraseRefaireValFon, crochets_.raccourciRefaire, &TFenetreValFonCommune::RefaireClick);
        defaire_->setEnabled(false);
        refaire_->setEnabled(false);
        editer->addSeparator()->setObjectName("N1");
        action(editer, "SelectionnerTout", phraseSelectionnerToutValFon, Qt::CTRL | Qt::Key_A, &TFenetreValFonCommune::SelectionnerToutClick);
        action(editer, "Copier", phraseCopierValFon, Qt::CTRL | Qt::Key_C, &TFenetreValFonCommune::CopierClick);
        action(editer, "Coller", phraseCollerValFon, Qt::CTRL | Qt::Key_V, &TFenetreValFonCommune::CollerClick);
        // Delete without Ctrl does the same through touche, but only while the grid has the focus.
        action(editer, "Supprimer", phraseSupprimerValFon, Qt::CTRL | Qt::Key_Delete, &TFenetreValFonCommune::supprimeSelectionValFon);

        // Every control must exist by now, as disposeValFon measures them all. The size it returns
        // is the client area's, without the frame, hence setClientSize.
        plat::setWindowText(handle(), crochets_.phrase(phraseTitreValFon));
        const QSize cote = disposeValFon();
        plat::moveWindow(handle(), 0, 0, cote.width(), cote.height());
        plat::setClientSize(handle(), cote.width(), cote.height());
        if (QWidget* cadre = frame())
            cadre->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                                  Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        remplitGrilleValFon();
    }
    // Cuts the connections and the event filter while the other members still exist. Does nothing
    // when detruitValFon has already done it.
    ~TFenetreValFonCommune() override { liaison_.reset(); }

    // The base class does not see WM_CLOSE: whether the window really goes is left to
    // fermetureDemandee.
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        if (message == plat::WM_CLOSE) {
            fermetureDemandee();
            return 0;
        }
        return WidgetWindow::handleMessage(message, w, l);
    }

    const Tfonction& table() const { return edition_.table(); }
    int annulations() const { return edition_.annulations(); }
    int retablissements() const { return edition_.retablissements(); }
    bool defaireActif() const { return defaire_ && defaire_->isEnabled(); }
    bool refaireActif() const { return refaire_ && refaire_->isEnabled(); }
    QLineEdit* editNom() const { return nom_; }
    QLineEdit* editAnteIm() const { return anteIm_; }
    QCheckBox* interpolation() const { return interpolation_; }
    QTableWidget* grille() const { return grille_; }

    // Also called for Cancel's counterpart keys is boutonAnnulerClick, by touche; Ok has no key
    // there.
    virtual void BoutonOkClick() = 0;
    virtual void boutonAnnulerClick() = 0;

    // A refusal shows its message and returns before the edit is rewritten, so the typed text
    // stays there to be corrected.
    void ajoutePointSaisi() {
        if (!anteIm_) return;
        const auto saisie = edition_.ajoutePointSaisi(plat::fromQString(anteIm_->text()));
        switch (saisie.refus) {
        case RefusValFon::aucun: break;
        case RefusValFon::sansBlanc: crochets_.erreur(crochets_.erreurSansBlanc, {}); return;
        case RefusValFon::valeurIncorrecte: crochets_.erreur(crochets_.erreurValeurIncorrecte, saisie.texteFautif); return;
        case RefusValFon::saturee: crochets_.erreur(crochets_.erreurSaturee, {}); return;
        }
        if (!saisie.faite) return;
        majActionsValFon();
        remplitGrilleValFon();
        // What edition_ gives as the continuation replaces the typed text, with the cursor at its
        // end so that typing goes on from there.
        anteIm_->setText(plat::toQString(saisie.suite));
        anteIm_->setCursorPosition(static_cast<int>(anteIm_->text().size()));
    }
    // The text is copied out and the clipboard closed before the edit, because no other window can
    // open it meanwhile. Without text on the clipboard, colle still gets an empty string.
    void CollerClick() {
        std::string t;
        if (plat::openClipboard(handle())) {
            if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT)) {
                // The block's size bounds the search for the final zero: a block may be larger
                // than its text, and one without a zero must not be read past its end.
                if (const char* p = static_cast<const char*>(plat::globalLock(b))) t.assign(p, strnlen(p, plat::globalSize(b)));
                plat::globalUnlock(b);
            }
            plat::closeClipboard();
        }
        edition_.colle(t);
        majActionsValFon();
        remplitGrilleValFon();
    }
    // The whole table, not only the selection, as the grid shows it.
    void CopierClick() {
        std::string t;
        // Row 0 holds the titles, so point 1 is in row 1. Points (1, 2) and (3, 4) give two lines,
        // "1", tab, "2" then "3", tab, "4", each ended by CR LF.
        for (int r = 1; r <= edition_.table().nbPoints; ++r) {
            const QTableWidgetItem* a = grille_ ? grille_->item(r, 0) : nullptr;
            const QTableWidgetItem* b = grille_ ? grille_->item(r, 1) : nullptr;
            t += (a ? plat::fromQString(a->text()) : std::string()) + "\t" +
                 (b ? plat::fromQString(b->text()) : std::string()) + "\r\n";
        }
        crochets_.pressePapiers(handle(), t);
    }
    void SelectionnerToutClick() {
        if (!grille_ || edition_.table().nbPoints == 0) return;
        grille_->clearSelection();
        // Stops at the last point, leaving out the title row and the blank rows that fill a short
        // table.
        grille_->setRangeSelected(QTableWidgetSelectionRange(1, 0, edition_.table().nbPoints, 1), true);
    }
    // Takes the selected rows or, with no selection, the current one, which Qt gives as -1 when
    // there is none. The rows go to supprime as the grid numbers them, the first point being row
    // 1; when it returns false, nothing is refreshed.
    void supprimeSelectionValFon() {
        if (edition_.table().nbPoints == 0 || !grille_) return;
        const QList<QTableWidgetSelectionRange> choix = grille_->selectedRanges();
        int haut = 0, bas = 0;
        if (choix.isEmpty()) {
            haut = bas = grille_->currentRow();
        } else {
            haut = choix.front().topRow();
            bas = choix.front().bottomRow();
            // Qt may describe one block as several ranges, in no promised order: 4 to 5 and 2 to 3
            // become 2 to 5.
            for (const QTableWidgetSelectionRange& r : choix) {
                haut = std::min(haut, r.topRow());
                bas = std::max(bas, r.bottomRow());
            }
        }
        if (!edition_.supprime(haut, bas)) return;
        majActionsValFon();
        // The grid keeps its cells and only changes their texts, so the old selection would now
        // cover the points that moved up.
        grille_->clearSelection();
        remplitGrilleValFon();
    }
    void DefaireClick() {
        if (!edition_.defaire()) return;
        majActionsValFon();
        remplitGrilleValFon();
    }
    void RefaireClick() {
        if (!edition_.refaire()) return;
        majActionsValFon();
        remplitGrilleValFon();
    }
    // A key pressed in the edit or grid of that name; true when the window took it.
    bool touche(QObject* controle, int t) {
        // F1, Escape and F4 act the same in the three filtered controls, so they are tested before
        // the control is looked at.
        if (t == plat::VK_F1) {
            aide();
            return true;
        }
        if (t == plat::VK_ESCAPE || t == plat::VK_F4) {
            boutonAnnulerClick();
            return true;
        }
        if (controle == nom_ && (t == plat::VK_RETURN || t == plat::VK_DOWN)) {
            anteIm_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (controle == anteIm_ && t == plat::VK_UP) {
            nom_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The focus stays in the pair box, so several points can be entered one after another with
        // Return.
        if (controle == anteIm_ && t == plat::VK_RETURN) {
            ajoutePointSaisi();
            return true;
        }
        if (controle == grille_ && t == plat::VK_DELETE) {
            supprimeSelectionValFon();
            return true;
        }
        return false;
    }

protected:
    // The library's window calls it from its own destructor: no key reaches it meanwhile.
    void detruitValFon() {
        // Must happen while the derived object is still whole: once its destructor has ended, Ok,
        // Cancel and the close request are pure virtual here, and a late click or key would call
        // them.
        liaison_.reset();
        destroy();
    }
    // The close box.
    virtual void fermetureDemandee() = 0;

    void remplitGrilleValFon() {
        if (!grille_) return;
        const Tfonction& t = edition_.table();
        // One more row for the titles: 3 points give 9 rows, 12 points give 13. The explicit int
        // lets nbPoints be of another integer type.
        const int lignes = std::max<int>(t.nbPoints, lignesMinValFon) + 1;
        grille_->setRowCount(lignes);
        const auto cellule = [&](int r, int c, const std::string& s, bool titre) {
            QTableWidgetItem* item = grille_->item(r, c);
            // A cell's item is made once and then reused; setItem hands it to the grid, which
            // frees it. Rows dropped by setRowCount lose theirs.
            if (!item) {
                item = new QTableWidgetItem;
                if (titre) {
                    // Enabled but not selectable, so the titles stay out of any selection to
                    // delete.
                    item->setFlags(Qt::ItemIsEnabled);
                    item->setBackground(QColor(227, 227, 227));
                }
                grille_->setItem(r, c, item);
            }
            item->setText(plat::toQString(s));
        };
        cellule(0, 0, crochets_.phrase(phraseAntecedentsValFon), true);
        cellule(0, 1, crochets_.phrase(phraseImagesValFon), true);
        for (int r = 1; r < lignes; ++r) {
            // Row r shows point r - 1 of the arrays. Rows past the last point are written too,
            // with empty text: going from 5 points to 4 must blank row 5.
            const bool point = r <= t.nbPoints;
            const auto i = static_cast<std::size_t>(r - 1);
            cellule(r, 0, point ? base::texteReelChiffres(t.abscisses[i], 6) : std::string(), false);
            cellule(r, 1, point ? base::texteReelChiffres(t.ordonnees[i], 6) : std::string(), false);
        }
    }
    void majActionsValFon() {
        if (defaire_) defaire_->setEnabled(edition_.annulations() > 0);
        if (refaire_) refaire_->setEnabled(edition_.retablissements() > 0);
    }

    const TcrochetsValFon& crochets_;
    // Built empty-handed, and the constructor fills the grid from it at once. A derived class that
    // loads an existing function here must then call remplitGrilleValFon.
    EditionValFon<Tfonction> edition_;
    // The client owns the widgets; a QPointer turns null when its widget is deleted, which is what
    // the null tests in the methods rely on.
    QPointer<QLineEdit> nom_;
    QPointer<QLineEdit> anteIm_;
    QPointer<QCheckBox> interpolation_;
    QPointer<QTableWidget> grille_;
    QPointer<QAction> defaire_;
    QPointer<QAction> refaire_;

private:
    class Liaison final : public QObject {
    public:
        explicit Liaison(TFenetreValFonCommune& f) : fenetre_(f) {}

    protected:
        bool eventFilter(QObject* objet, QEvent* e) override {
            // Other events pass through untouched. A key press is withheld from the control only
            // when touche took it.
            if (e->type() != QEvent::KeyPress) return false;
            auto* k = static_cast<QKeyEvent*>(e);
            bool pris = false;
            gereAnnexe([&] { pris = fenetre_.touche(objet, static_cast<int>(plat::virtualKey(*k))); });
            return pris;
        }

    private:
        TFenetreValFonCommune& fenetre_;
    };

    QString texte(std::uint16_t n) const { return plat::toQString(crochets_.phrase(n)); }
    template <class T>
    T* controleValFon(const char* nom) {
        // Null when no direct child of the client has both that name and that type.
        return client()->template findChild<T*>(QString::fromLatin1(nom), Qt::FindDirectChildrenOnly);
    }
    // The controls at their usual places and sizes, but each at least as large as its text in
    // this platform's font: a caption longer than the room left pushes its neighbours right, a
    // taller font pushes the rows below down, and the window grows to hold them. The client
    // size, never below 296 x 360.
    QSize disposeValFon() {
        constexpr int ecart = 4;
        constexpr int ecartVertical = 2;
        constexpr int margeDroite = 8;
        constexpr int margeBas = 15;
        const auto droite = [](const QWidget* w) { return w->x() + w->width(); };
        const auto bas = [](const QWidget* w) { return w->y() + w->height(); };
        // Width as the text asks; height at least the given one.
        const auto ajuste = [](QWidget* w, int x, int y, int hauteur = 0) {
            const QSize voulu = w->sizeHint();
            w->setGeometry(x, y, voulu.width(), std::max(hauteur, voulu.height()));
        };
        const auto edit = [](QWidget* w, int x, int y, int largeur) {
            w->setGeometry(x, y, largeur, std::max(21, w->sizeHint().height()));
        };
        auto* invite = controleValFon<QLabel>("InviteNomDeLaFonction");
        auto* annuler = controleValFon<QPushButton>("boutonAnnuler");
        auto* ok = controleValFon<QPushButton>("BoutonOk");
        auto* aideBouton = controleValFon<QPushButton>("BoutonAide");
        auto* inviteAnteIm = controleValFon<QLabel>("InvAnteIm");
        auto* ajouter = controleValFon<QPushButton>("boutonAjouter");

        // Each placement reads the geometry of controls already placed, so the order of these
        // calls matters.
        ajuste(invite, 16, 12);
        // An invitation 130 wide ends at 146, so the name starts at 150 instead of 120 and ends at
        // 215; the button column then moves from 216 to 219.
        edit(nom_, std::max(120, droite(invite) + ecart), 8, 65);
        ajuste(interpolation_, 16, std::max({32, bas(invite) + ecartVertical, bas(nom_) + ecartVertical}));
        ajuste(aideBouton, std::max(136, droite(interpolation_) + ecart), std::max(48, bas(nom_) + ecartVertical), 25);
        // Cancel and Ok in one column, right of the name and of Help.
        const int colonne = std::max({216, droite(nom_) + ecart, droite(aideBouton) + ecart});
        ajuste(annuler, colonne, 8, 25);
        ajuste(ok, colonne, std::max(40, bas(annuler) + ecartVertical), 25);
        ajuste(inviteAnteIm, 24, std::max(70, bas(interpolation_) + ecartVertical));
        // Help reaches down beside the pair's label. When Help is 25 high at 48 it ends at 73,
        // below the label's top at 70; a label wider than 112 would run under Help at 136, so it
        // drops to 75.
        if (droite(aideBouton) > inviteAnteIm->x() && aideBouton->x() < droite(inviteAnteIm) &&
            bas(aideBouton) > inviteAnteIm->y())
            inviteAnteIm->move(inviteAnteIm->x(), bas(aideBouton) + ecartVertical);
        const int ligne = std::max(88, bas(inviteAnteIm) + ecartVertical);
        edit(anteIm_, 24, ligne, 160);
        ajuste(ajouter, std::max(192, droite(anteIm_) + ecart), ligne, 25);
        grille_->move(16, std::max({120, bas(ajouter) + ecart, bas(anteIm_) + ecart}));

        // At its usual place the grid ends at 120 + 225 = 345, and the bottom margin of 15 gives
        // exactly 360. Every direct child counts, so a control added later enlarges the window
        // too.
        int largeur = 296, hauteur = 360;
        for (const QWidget* w : client()->template findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            largeur = std::max(largeur, droite(w) + margeDroite);
            hauteur = std::max(hauteur, bas(w) + margeBas);
        }
        return {largeur, hauteur};
    }
    void aide() { crochets_.aide(handle()); }
    QAction* action(QWidget* menu, const char* nom, std::uint16_t phrase, QKeyCombination raccourci,
                    void (TFenetreValFonCommune::*faire)()) {
        auto* a = new QAction(texte(phrase), menu);
        a->setObjectName(nom);
        a->setShortcut(QKeySequence(raccourci));
        menu->addAction(a);
        QObject::connect(a, &QAction::triggered, liaison_.get(), [this, faire] { gereAnnexe([&] { (this->*faire)(); }); });
        return a;
    }

    // Declared last, so it is built after the other members and, if still there, destroyed before
    // them.
    std::unique_ptr<Liaison> liaison_;
};

}  // namespace fen
