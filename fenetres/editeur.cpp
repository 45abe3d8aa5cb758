// The figure-text editor.
#include "fenetres/editeur.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "fenetres/memo.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/qtext.h"
#include "platform/window.h"

namespace fen {

namespace {

// Numbers handed to the record's phrase or phraseQuestion function, which gives back the text. The
// fixed 16-bit type matches the parameter of those two functions.
enum : std::uint16_t {
    phraseEditeurAnnuler = 93,
    phraseEditeurEditer = 231,
    phraseEditeurFichier = 11001,
    phraseEditeurSelectionnerTout = 11002,
    phraseEditeurListeDesPhrases = 11004,
    phraseEditeurEnregistrerSous = 11006,
    phraseEditeurEnregistrer = 11007,
    phraseEditeurCouper = 11010,
    phraseEditeurCopier = 11011,
    phraseEditeurColler = 11012,
    phraseEditeurSupprimer = 11014,
    phraseEditeurAide = 11050,
    phraseEditeurImprimer = 11053,
    phraseEditeurAppliquer = 11061,
    phraseEditeurEditionDuTexte = 11156,
    phraseEditeurTexteIncorrectEnregistre = 11160,
    phraseEditeurTexteModifie = 11161,
    phraseEditeurOuvrir = 11374,
    phraseEditeurFermer = 11412,
    phraseEditeurTexteAuxiliaire = 11413,
    phraseEditeurAutreTexteModifie = 11414,
};

// The size given to the window at its making; the panes are then laid out from the client area,
// not from these figures.
constexpr int largeurFenetreEditeur = 620, hauteurFenetreEditeur = 400;
constexpr int largeurSplitterEditeur = 3;
constexpr int largeurArborescenceEditeur = 250;  // the tree and the splitter beside it
// Two thresholds for elargit: a client area narrower than the first is set to the second, so a
// window just widened is not widened again at the next opening of a pane.
constexpr int largeurClientMinEditeur = 500, largeurClientElargieEditeur = 600;
constexpr int blancsImpressionEditeur = 5;

// Menu captions mark their shortcut letter with an ampersand; here every one is removed so that
// the same phrase can be handed to a file dialog.
std::string sansEtCommercialEditeur(std::string texte) {
    std::erase(texte, '&');
    return texte;
}

// An editor closed while one of its handlers ran: deleted once Qt's events under way are over.
class AbandonEditeur final : public QObject {
public:
    explicit AbandonEditeur(TFenetreEditeur* editeur) : editeur_(editeur) {}
    // deleteLater on this small object ends here from the event loop, so the editor dies outside
    // the call stack of its own handlers.
    ~AbandonEditeur() override { delete editeur_; }

private:
    TFenetreEditeur* editeur_;
};

}  // namespace

// Reads left to right, keeping only the current depth. "12(34*,56)" gives {12, 0, false}, {34, 1,
// true}, {56, 1, false}: the parenthesis raises the depth, the star marks 34 as a word, the comma
// merely separates. The parentheses must balance and the nesting stay within 255, since the depth
// is an unsigned byte.
std::vector<TnoeudPhrase> lisArbrePhrases(std::string_view arbre) {
    std::vector<TnoeudPhrase> noeuds;
    std::uint8_t profondeur = 0;
    for (std::size_t i = 0; i < arbre.size();) {
        const char c = arbre[i];
        if (c == '(') {
            ++profondeur;
            ++i;
        } else if (c == ')') {
            --profondeur;
            ++i;
        } else if (c < '0' || c > '9') {
            ++i;
        } else {
            // The number is built digit by digit: for "231", 2, then 23, then 231. It must fit in
            // 16 bits. The loop stops on the first character that is no digit and leaves it for
            // the next turn.
            std::uint16_t n = 0;
            for (; i < arbre.size() && arbre[i] >= '0' && arbre[i] <= '9'; ++i)
                n = static_cast<std::uint16_t>(n * 10 + (arbre[i] - '0'));
            // The star counts only when it touches the number. The bound is tested first because a
            // number may end the string.
            const bool motCle = i < arbre.size() && arbre[i] == '*';
            if (motCle) ++i;
            noeuds.push_back({n, profondeur, motCle});
        }
    }
    return noeuds;
}

// ---- the window ----

// The editor's side of Qt: connections made in its context die with it, and it watches the
// mouse on the tree.
class TFenetreEditeur::Liaison final : public QObject {
public:
    explicit Liaison(TFenetreEditeur& editeur) : editeur_(editeur) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // Qt sends a double-click event in place of the second press of a fast pair, so both types
        // are needed for a quick second click to insert.
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            QTreeWidget* a = editeur_.arborescence_;
            // The filter sits on the viewport, so the event's position is already in the
            // coordinates that itemAt expects.
            if (a && objet == a->viewport()) {
                QTreeWidgetItem* noeud = a->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
                editeur_.gere([&] { editeur_.ArborescenceDesPhrasesMouseDown(noeud); });
            }
        }
        // The press goes on to the tree, which changes its current item only after the handler has
        // run. The handler therefore compares the clicked node with the item that was current
        // before this click.
        return false;
    }

private:
    TFenetreEditeur& editeur_;
};

template <class F>
void TFenetreEditeur::gere(F&& f) {
    // Counts the handlers under way, so that fermeEditeur knows whether the editor is in use
    // further up the stack. They can nest, since a message box runs events of its own: with two
    // under way, the end of the inner one brings the count to 1 and keeps the editor alive.
    ++occupe_;
    base::gardeEntree(f);
    // Only the outermost handler frees an abandoned editor, and through the event loop: the Qt
    // signal or event that called the handler still has to return through objects the editor owns.
    if (--occupe_ == 0 && abandonne_) (new AbandonEditeur(this))->deleteLater();
}

namespace {

MemoLimite* nouveauMemoEditeur(const char* nom) {
    // Made without a parent; the splitter or the layout it is added to becomes its owner. Its
    // limit is the length that the insertions below compare against.
    auto* m = new MemoLimite(longueurMemoEditeur, nullptr);
    m->setObjectName(nom);
    // Without wrapping, a line of the text is one line on the screen, which keeps a faulty line's
    // number easy to follow.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// The tree of the sentences, its clicks watched by filtre.
QTreeWidget* nouvelleArborescenceEditeur(const TcrochetsEditeur& crochets, QObject* filtre) {
    auto* a = new QTreeWidget;
    a->setObjectName("ArborescenceDesPhrases");
    a->setHeaderHidden(true);
    a->setEditTriggers(QAbstractItemView::NoEditTriggers);
    a->setIndentation(crochets.indentationArbre);
    QFont police = a->font();
    police.setPointSize(8);
    a->setFont(police);
    QPalette p = a->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
    a->setPalette(p);
    std::vector<QTreeWidgetItem*> parents;
    if (crochets.noeuds) {
        for (const TnoeudPhrase& n : crochets.noeuds()) {
            // parents holds the path from the top to the last node added; cutting it to the depth
            // of the new node leaves its parent last. After A at depth 0 and B at depth 1 it is
            // {A, B}; C at depth 1 cuts it to {A} and goes under A, then the path is {A, C}. A
            // node may be at most one level deeper than the one before it, else the path would be
            // filled out with null pointers.
            parents.resize(n.profondeur);
            auto* item = n.profondeur == 0 || parents.empty() ? new QTreeWidgetItem(a) : new QTreeWidgetItem(parents.back());
            // The item keeps its phrase number and word flag, not its text:
            // remplitArborescencePhrases reads both back to ask the record for the text.
            item->setData(0, Qt::UserRole, n.phrase);
            item->setData(0, Qt::UserRole + 1, n.motCle);
            parents.push_back(item);
        }
    }
    // In a Qt scroll area the mouse events go to the viewport, not to the tree widget itself; a
    // filter on the tree would miss the clicks.
    a->viewport()->installEventFilter(filtre);
    return a;
}

// The pane of the second text: its name above its memo.
QWidget* nouveauPanelAutreTexte(const TcrochetsEditeur& crochets, QLabel*& label, MemoLimite*& memo) {
    // The panel owns the label and the memo through its layout; the two references only hand their
    // addresses back to the constructor.
    auto* panel = new QWidget;
    panel->setObjectName("PanelAutreTexte");
    auto* colonne = new QVBoxLayout(panel);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    label = new QLabel;
    label->setObjectName(crochets.nomLabelAutreTexte);
    // A long name is cut at the pane's edge rather than widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    colonne->addWidget(label);
    memo = nouveauMemoEditeur("MemoAutreTexte");
    colonne->addWidget(memo);
    return panel;
}

}  // namespace

// The record is kept by reference and read for as long as the window lives, so it must outlive the
// editor. liaison_ is made in the initialiser list because the tree's filter and the connections
// below need it.
TFenetreEditeur::TFenetreEditeur(std::int32_t numero, std::string_view texte, const TcrochetsEditeur& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel),
      crochets_(crochets),
      figureEditee_(crochets.figure ? crochets.figure(numero) : nullptr),
      numeroFigureEditee_(numero),
      liaison_(std::make_unique<Liaison>(*this)) {
    QWidget* c = client();
    c->setFocusPolicy(Qt::NoFocus);  // the keys go to the memos

    splitter_ = new QSplitter(Qt::Horizontal, c);
    splitter_->setObjectName("Splitter1");
    splitter_->setHandleWidth(largeurSplitterEditeur);
    splitter_->setOpaqueResize(true);
    splitter_->setChildrenCollapsible(false);

    memo_ = nouveauMemoEditeur(crochets_.nomMemo);
    // Filled before textChanged is connected, so the opening text does not count as a change.
    memo_->setPlainText(lignesDuMemo(texte));
    splitter_->addWidget(memo_);

    arborescence_ = nouvelleArborescenceEditeur(crochets_, liaison_.get());
    arborescence_->hide();
    splitter_->addWidget(arborescence_);

    // The helper fills plain pointers, which a QPointer member cannot be bound to; these locals
    // carry them across.
    QLabel* label = nullptr;
    MemoLimite* memoAutre = nullptr;
    panelAutreTexte_ = nouveauPanelAutreTexte(crochets_, label, memoAutre);
    labelNomAutreTexte_ = label;
    memoAutreTexte_ = memoAutre;
    panelAutreTexte_->hide();
    splitter_->addWidget(panelAutreTexte_);
    // The memo keeps its width when the window grows; the tree or the second text takes the rest.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 1);

    for (MemoLimite* m : {memo_.data(), memoAutreTexte_.data()}) {
        // The lambda below keeps a reference to the member itself, not to this loop's variable, so
        // it stays valid as long as the editor. The connection ends with liaison_, which goes
        // first in the destructor.
        std::uint8_t& marque = m == memo_ ? texteModifie_ : autreTexteModifie_;
        QObject::connect(m, &QPlainTextEdit::textChanged, liaison_.get(), [&marque] { marque = 1; });
        QObject::connect(m, &QPlainTextEdit::selectionChanged, liaison_.get(),
                         [this, m] { gere([&] { selectionChange(*m); }); });
    }

    creeMenuFichier();
    creeMenusEditionEtAide();

    const std::string titre = crochets_.titre ? crochets_.titre(numero) : std::string();
    plat::setWindowText(handle(), titre + crochets_.phrase(phraseEditeurEditionDuTexte));
    plat::moveWindow(handle(), 0, 0, largeurFenetreEditeur, hauteurFenetreEditeur);
    place(0);
}

void TFenetreEditeur::creeMenuFichier() {
    QMenuBar* barre = menuBar();
    QMenu* fichier = barre->addMenu(plat::toQString(crochets_.phrase(phraseEditeurFichier)));
    fichier->setObjectName("Fichier");
    fichier->setToolTipsVisible(true);  // the hints of its items
    action(fichier, "Charger", phraseEditeurOuvrir, [this] { ChargerClick(false); })->setToolTip("remplace le texte actuel");
    itemsSauvegarde_.emplace_back(action(fichier, "Enregistrer", phraseEditeurEnregistrer, [this] { EnregistrerClick(false); }));
    // The literal is cut in two because a hexadecimal escape takes in every hex digit that
    // follows: in one piece, the "d" of "diteur" would be read as part of the character's code.
    itemsSauvegarde_.back()->setToolTip(plat::toQString("Concerne le texte de l'\xE9" "diteur"));
    itemsSauvegarde_.emplace_back(
        action(fichier, "Enregistrersous", phraseEditeurEnregistrerSous, [this] { EnregistrersousClick(false); }));
    itemsSauvegarde_.emplace_back(action(fichier, "Imprimer", phraseEditeurImprimer, [this] { ImprimerClick(false); }));
    QMenu* autre = fichier->addMenu(plat::toQString(crochets_.phrase(phraseEditeurTexteAuxiliaire)));
    autre->setObjectName("AutreTexte");
    action(autre, "OuvrirAutreTexte", phraseEditeurOuvrir, [this] { ChargerClick(true); });
    // Items of the second text start disabled; montreAutreTexte enables them and fermerAutreTexte
    // disables them again. Those that save go into itemsSauvegarde_ as well, so two lists can act
    // on one action.
    const auto item = [&](const char* nom, std::uint16_t phrase, std::function<void()> faire) {
        QAction* a = action(autre, nom, phrase, std::move(faire));
        a->setEnabled(false);
        itemsAutreTexte_.emplace_back(a);
        return a;
    };
    itemsSauvegarde_.emplace_back(item("EnregistrerAutreTexte", phraseEditeurEnregistrer, [this] { EnregistrerClick(true); }));
    itemsSauvegarde_.emplace_back(
        item("EnregistrerSousAutreTexte", phraseEditeurEnregistrerSous, [this] { EnregistrersousClick(true); }));
    item("ImprimerAutreTexte", phraseEditeurImprimer, [this] { ImprimerClick(true); });
    item(crochets_.nomFermerAutreTexte, phraseEditeurFermer, [this] { fermerAutreTexte(); });
    if (crochets_.appliquerAutreTexte) {
        QAction* separateur = autre->addSeparator();
        separateur->setObjectName("separateur");
        separateur->setVisible(false);
        item("AppliquerAutreTexte", phraseEditeurAppliquer, [this] { AppliquerClick(true); })->setVisible(false);
    }
    // Goes through the same message as the close box, so the questions of FormCloseQuery are asked
    // either way.
    action(fichier, "FermerEditeur", phraseEditeurFermer, [this] { plat::send(handle(), plat::WM_CLOSE); });
}

void TFenetreEditeur::creeMenusEditionEtAide() {
    QMenuBar* barre = menuBar();
    QMenu* editer = barre->addMenu(plat::toQString(crochets_.phrase(phraseEditeurEditer)));
    editer->setObjectName("Editer");
    const auto edition = [&](const char* nom, std::uint16_t phrase, QKeyCombination raccourci, void (QPlainTextEdit::*faire)()) {
        // On the second text when it has the focus, else on the main text.
        QAction* a = action(editer, nom, phrase, [this, faire] {
            MemoLimite* m = memoAvecFocus();
            if (!m) m = memo_;
            if (m) (m->*faire)();
        });
        a->setShortcut(QKeySequence(raccourci));
        return a;
    };
    edition("Annuler", phraseEditeurAnnuler, Qt::CTRL | Qt::Key_Z, &QPlainTextEdit::undo);
    edition("Couper", phraseEditeurCouper, Qt::CTRL | Qt::Key_X, &QPlainTextEdit::cut);
    // Copy stands apart from its neighbours: without a focused memo it does nothing, unless the
    // record lets it fall back on the main text.
    action(editer, "Copier", phraseEditeurCopier, [this] {
        MemoLimite* m = memoAvecFocus();
        if (!m && crochets_.copieDuTextePrincipal) m = memo_;
        if (m) m->copy();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edition("Coller", phraseEditeurColler, Qt::CTRL | Qt::Key_V, &QPlainTextEdit::paste);
    action(editer, "Supprimer", phraseEditeurSupprimer, [this] {
        MemoLimite* m = memoAvecFocus();
        if (!m) m = memo_;
        // Removes the selection without touching the clipboard, unlike Cut. textCursor returns a
        // copy, but the edit acts on the document; with no selection nothing happens.
        if (m) m->textCursor().removeSelectedText();
    });
    edition("Selectionnertout", phraseEditeurSelectionnerTout, Qt::CTRL | Qt::Key_A, &QPlainTextEdit::selectAll);
    // Placed on the bar itself rather than in a menu, so one click applies the main text.
    action(barre, "Appliquer", phraseEditeurAppliquer, [this] { AppliquerClick(false); })
        ->setToolTip(plat::toQString("Tester puis appliquer si texte correct"));
    QMenu* aide = barre->addMenu("?");
    aide->setObjectName("AideEtPhrases");
    action(aide, "Aide1", phraseEditeurAide, [this] {
        if (crochets_.aide) crochets_.aide(handle());
    });
    listeDesPhrases_ = action(aide, crochets_.nomListeDesPhrases, phraseEditeurListeDesPhrases, [this] { ListedesphrasesClick(); });
    listeDesPhrases_->setCheckable(true);
    // These must be the object names given above: findChild returns null for any other name, and
    // interditCopie would skip that entry without a word. Cut is among them because it also fills
    // the clipboard.
    for (const char* nom : {"Couper", "Copier", "Selectionnertout"})
        itemsSauvegarde_.emplace_back(editer->findChild<QAction*>(nom));
}

TFenetreEditeur::~TFenetreEditeur() {
    // The connections and the tree's filter go before the widgets: a signal sent while the widgets
    // are torn down would otherwise run a handler on an editor half destroyed.
    liaison_.reset();
    destroy();
}

// The menu is both the parent that owns the action and the widget that shows it. The work goes
// through gere, so an item whose handler closes the editor does not destroy it under itself.
QAction* TFenetreEditeur::action(QWidget* menu, const char* nom, std::uint16_t phrase, std::function<void()> faire) {
    auto* a = new QAction(plat::toQString(crochets_.phrase(phrase)), menu);
    a->setObjectName(nom);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, liaison_.get(), [this, faire = std::move(faire)] { gere(faire); });
    return a;
}

// ---- layout ----

std::int32_t TFenetreEditeur::largeurClient() const { return clientRect().right; }

// A window too narrow for two panes goes to the left edge, wider.
void TFenetreEditeur::elargit() {
    // A client area of 499 becomes 600 wide; one of 500 is left alone.
    if (largeurClient() >= largeurClientMinEditeur) return;
    // haut_ follows the window through WM_MOVE, so only the horizontal position changes here; the
    // height is kept as well.
    plat::setWindowPosition(handle(), 0, haut_);
    plat::setClientSize(handle(), largeurClientElargieEditeur, clientRect().bottom);
}

// The memo fills the window alone; beside the tree or the second text it is largeurMemo wide.
void TFenetreEditeur::place(int largeurMemo) {
    // A width of 0 asks for no particular split: the splitter shares the room among the panes that
    // show, which is the memo alone when the two others are hidden.
    if (!splitter_) return;
    const plat::Rect r = clientRect();
    splitter_->setGeometry(0, 0, r.right, r.bottom);
    // Panes shown or hidden just now count at once.
    splitter_->refresh();
    // The tree and the second text get the same size because only one of them shows at a time, and
    // the splitter passes over the hidden one. In a client area of 600 with the memo at 350, the
    // other pane gets 600 - 350 - 3 = 247.
    if (largeurMemo > 0)
        splitter_->setSizes({largeurMemo, std::max(0, r.right - largeurMemo - largeurSplitterEditeur),
                             std::max(0, r.right - largeurMemo - largeurSplitterEditeur)});
}

plat::LResult TFenetreEditeur::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    // The message packs the left edge in the low word and the top in the high word; only the top
    // is needed, by elargit.
    case plat::WM_MOVE: haut_ = plat::hiWord(l); return 0;
    case plat::WM_SIZE:
        if (splitter_) splitter_->setGeometry(0, 0, plat::loWord(l), plat::hiWord(l));
        return 0;
    // Answered here without passing the message on to the base class: the window closes only if
    // FormCloseQuery decides so.
    case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// Null when neither memo has the focus; each menu item then decides for itself whether to fall
// back on the main text.
MemoLimite* TFenetreEditeur::memoAvecFocus() const {
    if (memoAutreTexte_ && memoAutreTexte_->hasFocus()) return memoAutreTexte_;
    if (memo_ && memo_->hasFocus()) return memo_;
    return nullptr;
}

bool TFenetreEditeur::figurePresente() const {
    // The figure may have gone while the editor stayed open.
    return figureEditee_ && crochets_.figure && crochets_.figure(numeroFigureEditee_) == figureEditee_;
}

std::string TFenetreEditeur::texte() const { return memo_ ? memo_->texte() : std::string(); }
std::string TFenetreEditeur::autreTexte() const { return memoAutreTexte_ ? memoAutreTexte_->texte() : std::string(); }

TselectionMemo TFenetreEditeur::selectionTexte() const {
    if (!memo_) return {};
    const QTextCursor c = memo_->textCursor();
    const QString t = memo_->toPlainText();
    // Qt counts a line end as one position, while texte() gives two characters, CR LF. In "ab",
    // line end, "cd", a selection starting at "c" is at position 3 for Qt and starts at 4 here.
    // The length is counted the same way, from the selected text.
    const auto debut = static_cast<std::int32_t>(longueurAvecFinsDeLigne(t.left(c.selectionStart())));
    return {debut, static_cast<std::int32_t>(longueurAvecFinsDeLigne(c.selectedText()))};
}

// A confirmation box of the window: Yes, No and Cancel.
int TFenetreEditeur::confirmation(std::uint16_t phrase) {
    base::BoiteOuverte ouverte;
    const std::string texte = crochets_.phraseQuestion ? crochets_.phraseQuestion(phrase) : crochets_.phrase(phrase);
    // Closing the box or choosing Cancel gives neither IDYES nor IDNO; callers must take any other
    // answer as a refusal to go on.
    return plat::messageBox(handle(), texte, "Confirmation", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}

// ---- the tree ----

void TFenetreEditeur::remplitArborescencePhrases() {
    if (!arborescence_ || !crochets_.texteNoeud) return;
    QFont police = arborescence_->font();
    police.setPointSize(8);
    arborescence_->setFont(police);
    // Walks every node at every depth. Since number and flag stay in the items, this can be run
    // again to write the texts anew.
    for (QTreeWidgetItemIterator it(arborescence_); *it; ++it) {
        QTreeWidgetItem* n = *it;
        n->setText(0, plat::toQString(crochets_.texteNoeud(static_cast<std::uint16_t>(n->data(0, Qt::UserRole).toUInt()),
                                                           n->data(0, Qt::UserRole + 1).toBool())));
    }
}

// A first click selects a leaf, a second one inserts it.
void TFenetreEditeur::ArborescenceDesPhrasesMouseDown(QTreeWidgetItem* noeud) {
    // Groups, having children, never insert. The current item is still the one from before this
    // press, so a click on another leaf stops here and merely lets the tree select it.
    if (!noeud || noeud->childCount() > 0 || !arborescence_ || noeud != arborescence_->currentItem() || !memo_)
        return;
    std::string t = plat::fromQString(noeud->text(0));
    // What follows the first percent sign is shown in the tree but not inserted: "abc%def" gives
    // "abc". The cut comes before the test on the dots, so "...abc...%def" still ends with its
    // dots when they are looked for.
    if (const std::size_t pourcent = t.find('%'); pourcent != std::string::npos) t.erase(pourcent);
    if (t.empty()) return;
    // Leading dots mark a fragment put at the caret instead of a sentence on its own line:
    // "...abc..." inserts "abc".
    if (t.starts_with("...")) {
        t.erase(0, 3);
        if (t.ends_with("...")) t.erase(t.size() - 3);
        insereMotAuCurseur(t);
        return;
    }
    inserePhrase(t);
}

// A new line before the caret's; with phraseApresDerniereLigne, a caret at the very end (or an
// empty text) puts it after the last line.
void TFenetreEditeur::inserePhrase(const std::string& phrase) {
    // The 2 stands for the new line's CR LF, so a sentence of 10 characters needs 12 free. Without
    // that room the text is left as it is.
    if (memo_->longueur() + phrase.size() + 2 > memo_->limite()) return;
    QTextCursor curseur = memo_->textCursor();
    // A document's character count includes its final separator, so the last caret position is the
    // count less one. An empty text has a count of 1 and a caret at 0, and is thus at its end.
    const bool enFin = curseur.position() >= memo_->document()->characterCount() - 1;
    if (crochets_.phraseApresDerniereLigne && enFin) {
        QTextCursor c(memo_->document());
        c.movePosition(QTextCursor::End);
        // An empty last line takes the sentence; else it goes on a line of its own after it.
        const bool ligneVide = c.block().length() <= 1;
        // A block's length counts its separator, hence 1 for an empty line. With the sentence
        // "xyz", both "abc" and "abc" followed by a line end give "abc", then "xyz" on the next
        // line.
        c.insertText((ligneVide ? QString() : QString(u'\n')) + plat::toQString(phrase));
        return;
    }
    // A cursor made from a block stands at its start, so the sentence and its line end push the
    // caret's whole line down, wherever the caret was in it.
    QTextCursor c(memo_->document()->findBlockByNumber(curseur.blockNumber()));
    c.insertText(plat::toQString(phrase) + u'\n');
}

// The word goes through the clipboard, which keeps it, in place of the selection.
void TFenetreEditeur::insereMotAuCurseur(const std::string& mot) {
    // The selection is taken off because the word replaces it: with a limit of 65000, a text of
    // 64998 whose selection is 3 long still takes a word of 5.
    if (!memo_ || memo_->longueur() + mot.size() - memo_->selection() > memo_->limite()) return;
    // When the clipboard cannot take the word, the memo is left unchanged.
    if (!poseTexteDansPressePapiers(handle(), mot)) return;
    memo_->insertPlainText(plat::toQString(mot));
}

void TFenetreEditeur::ListedesphrasesClick() {
    if (!listeDesPhrases_ || !arborescence_) return;
    // The item ticked itself when clicked: what counts is how it stood before.
    const bool montree = !listeDesPhrases_->isChecked();
    // Unticked before anything else, so that if the user keeps the second text open below, the
    // item agrees with a tree that stays hidden.
    listeDesPhrases_->setChecked(false);
    if (montree) {
        arborescence_->hide();
        place(0);
        return;
    }
    if (!fermerAutreTexte()) return;
    listeDesPhrases_->setChecked(true);
    // The widening comes before place, which is given a width worked out from the client area as
    // it then stands.
    elargit();
    arborescence_->show();
    place(largeurClient() - largeurArborescenceEditeur);
}

// ---- files ----

// The file chosen and read whole, its text one the user takes.
bool TFenetreEditeur::litFichierChoisi(std::string& texte, std::string& nom) {
    nom = base::nomDuFichierAcharger(crochets_.filtre, sansEtCommercialEditeur(crochets_.phrase(phraseEditeurOuvrir)),
                                     crochets_.table ? crochets_.table() : nullptr);
    // An empty name means no file was chosen; the record's reader is called only with a name.
    return !nom.empty() && crochets_.charge && crochets_.charge(nom, texte);
}

void TFenetreEditeur::ChargerClick(bool autre) {
    // A changed second text is not replaced without a question.
    if (autre && panelAutreTexte_ && !panelAutreTexte_->isHidden() && autreTexteModifie_ && !fermerAutreTexte())
        return;
    std::string nom, texte;
    if (!litFichierChoisi(texte, nom)) return;
    MemoLimite* m = autre ? memoAutreTexte_ : memo_;
    if (!m) return;
    // On the main text this fires textChanged, so a loaded text counts as changed and closing will
    // ask about it. On the second text, montreAutreTexte clears the mark afterwards. Qt also
    // empties the undo history here: the replaced text cannot be undone back.
    m->setPlainText(lignesDuMemo(texte));
    if (autre) montreAutreTexte(nom);
}

void TFenetreEditeur::montreAutreTexte(const std::string& nom) {
    memoAutreTexte_->moveCursor(QTextCursor::Start);
    // The tree and the second text share the place beside the memo, so the tree gives way and its
    // menu item is unticked with it.
    if (listeDesPhrases_ && listeDesPhrases_->isChecked()) {
        listeDesPhrases_->setChecked(false);
        arborescence_->hide();
    }
    elargit();
    labelNomAutreTexte_->setText(plat::toQString(base::nomFichierMontre(nom)));
    labelNomAutreTexte_->setToolTip(plat::toQString(nom));
    nomAutreTexte_ = nom.substr(0, 255);
    panelAutreTexte_->show();
    place(largeurClient() / 2);
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    const bool copieInterdite = t && t->copieInterdite;
    // When copying is forbidden, the two save items and the print item stay disabled. The test is
    // needed here because this loop would otherwise enable again what interditCopie disabled.
    for (const QPointer<QAction>& a : itemsAutreTexte_) {
        if (!a) continue;
        const bool sauvegarde = a->objectName() == "EnregistrerAutreTexte" ||
                                a->objectName() == "EnregistrerSousAutreTexte" ||
                                a->objectName() == "ImprimerAutreTexte";
        a->setEnabled(!(sauvegarde && copieInterdite));
    }
    // Must come after the memo has been filled, since that set the mark: a text just loaded has
    // nothing to save.
    autreTexteModifie_ = 0;
}

// The text may be saved: a file may hold it, and it reads as a figure or the user saves it all
// the same. The whole text of a figure too large to be saved is longer than a file may be: told
// as the figure's save is, the file left as it was, since no figure could be read back from it.
bool TFenetreEditeur::texteAEnregistrer(const std::string& texte, std::string_view nom) {
    // The length is tested before anything else, so no question is asked about a text that could
    // not be written anyway. A text exactly at the limit is refused too.
    if (texte.size() >= base::longueurMaxFichierFigure) {
        base::signaleEnregistrementTropGrand(crochets_.phrase, nom);
        return false;
    }
    // The question is asked only when the text does not read as correct, or when the record has no
    // way to tell.
    return (crochets_.texteCorrect && crochets_.texteCorrect(texte)) ||
           confirmation(phraseEditeurTexteIncorrectEnregistre) == plat::IDYES;
}

bool TFenetreEditeur::EnregistrerClick(bool autre) {
    std::string nom;
    if (autre) {
        // The second text goes back to the file it was loaded from; the main text has a file only
        // while its figure is still there.
        nom = nomAutreTexte_;
    } else if (figurePresente() && crochets_.nomFichier) {
        nom = crochets_.nomFichier(numeroFigureEditee_);
    }
    // Without a name, or when the file no longer exists, the save turns into a Save As, whose
    // result is returned as this one's.
    if (nom.empty() || !base::fichierExiste(nom)) return EnregistrersousClick(autre);
    const std::string t = autre ? autreTexte() : texte();
    if (!texteAEnregistrer(t, nom) || !base::enregistreTexte(t.c_str(), nom)) return false;
    // Only the second text loses its mark. Saving the main text leaves texteModifie_ set, so
    // closing still asks about changes not applied to the figure.
    if (autre) autreTexteModifie_ = 0;
    return true;
}

bool TFenetreEditeur::EnregistrersousClick(bool autre) {
    const std::string t = autre ? autreTexte() : texte();
    // The text is checked before the dialog opens; no name has been chosen yet, so none is passed.
    if (!texteAEnregistrer(t, {})) return false;
    // The save dialog and the writing; the name chosen is not kept.
    if (base::enregistreTexteSous(t.c_str(), "", crochets_.extension).empty()) return false;
    if (autre) autreTexteModifie_ = 0;
    return true;
}

void TFenetreEditeur::ImprimerClick(bool autre) {
    if (autre) {
        plat::printText(nomAutreTexte_, autreTexte());
        return;
    }
    // Each line five blanks in from the edge of the paper.
    const std::string marge(blancsImpressionEditeur, ' ');
    // The margin goes in at the start and after each line feed: "a", CR LF, "b" becomes five
    // blanks, "a", CR LF, five blanks, "b". The memo itself is not touched.
    const std::string t = texte();
    std::string imprime = marge;
    for (std::size_t i = 0; i < t.size(); ++i) {
        imprime += t[i];
        if (t[i] == '\n') imprime += marge;
    }
    // The title is asked for only while the edited figure still holds its number; otherwise
    // another figure's title could head the page.
    const std::string titre = figurePresente() && crochets_.titre ? crochets_.titre(numeroFigureEditee_) : std::string();
    plat::printText(titre, imprime);
    // The blanks went into the text and out again: the text counts as changed.
    texteModifie_ = 1;
}

bool TFenetreEditeur::fermerAutreTexte() {
    // isHidden looks at the pane's own state. isVisible would also be false whenever the window
    // around it is hidden, and the question below would be skipped.
    if (!panelAutreTexte_ || panelAutreTexte_->isHidden()) return true;
    if (autreTexteModifie_) {
        switch (confirmation(phraseEditeurAutreTexteModifie)) {
        case plat::IDYES:
            if (!EnregistrerClick(true)) return false;
            break;
        // The change is given up, so the mark goes as well: left set, it would make closing the
        // window ask about a text no longer shown.
        case plat::IDNO: autreTexteModifie_ = 0; break;
        default: return false;
        }
    }
    // From here the mark is 0 on every path, either already clear, saved or given up. The memo
    // keeps its contents, merely hidden.
    panelAutreTexte_->hide();
    place(0);
    for (const QPointer<QAction>& a : itemsAutreTexte_)
        if (a) a->setEnabled(false);
    return true;
}

// ---- applying and closing ----

void TFenetreEditeur::AppliquerClick(bool autre) {
    // Cleared at each attempt, so ligneFautive() tells only of the latest one.
    ligneFautive_ = 0;
    MemoLimite* m = autre ? memoAutreTexte_ : memo_;
    if (!figurePresente() || !m || !crochets_.applique) return;
    std::int32_t ligne = 0;
    if (crochets_.applique(numeroFigureEditee_, m->texte(), ligne)) {
        // This handler is counted by gere, so if the closing reaches fermeEditeur, the editor is
        // only marked and stays valid until the handler has returned.
        base::fermeFenetreAnnexeDe(crochets_.table ? crochets_.table() : nullptr, handle());
    } else if (ligne > 0) {
        ligneFautive_ = ligne;
        selectionneLigne(*m, ligne);
    }
}

void TFenetreEditeur::appliqueAOuverture() {
    // ouvreEditeur calls this directly, not through a signal, so it needs its own pass through
    // gere: a successful application closes the window while the call is still running.
    gere([this] { AppliquerClick(false); });
}

void TFenetreEditeur::selectionneLigne(MemoLimite& m, std::int32_t ligne) {
    m.setFocus(Qt::OtherFocusReason);
    // Lines are numbered from 1, Qt's blocks from 0. A line past the end gives an invalid block:
    // the memo has the focus but its selection is unchanged.
    const QTextBlock b = m.document()->findBlockByNumber(ligne - 1);
    if (!b.isValid()) return;
    QTextCursor c(b);
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    m.setTextCursor(c);
}

void TFenetreEditeur::selectionChange(MemoLimite& m) {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // With copying forbidden, a selection is undone as soon as it appears, which also covers the
    // memo's own keys. Setting the cursor signals a selection change again, and that second pass
    // stops here because nothing is selected any more.
    if (!t || !t->copieInterdite || !m.textCursor().hasSelection()) return;
    QTextCursor c = m.textCursor();
    c.clearSelection();
    m.setTextCursor(c);
}

void TFenetreEditeur::interditCopie() {
    // Must run after the menus are built, since they fill the list. Loading, pasting and applying
    // stay possible.
    for (const QPointer<QAction>& a : itemsSauvegarde_)
        if (a) a->setEnabled(false);
}

void TFenetreEditeur::FormCloseQuery() {
    TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // When a closing is already under way, or there is no table, the window is only hidden and no
    // question is asked.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    if (accepteFermeture()) base::fermeFenetreAnnexeDe(t, handle());
}

// No to the second text leaves it marked: a quit refused further on keeps it as it was.
bool TFenetreEditeur::accepteFermeture() {
    // No and Cancel both keep the window here, whereas No to the second question lets it close.
    // The second text is not asked about until the first answer is Yes.
    if (texteModifie_ && confirmation(phraseEditeurTexteModifie) != plat::IDYES) return false;
    if (!autreTexteModifie_) return true;
    switch (confirmation(phraseEditeurAutreTexteModifie)) {
    // The mark itself gives the answer: only a completed save clears it, so a cancelled dialog or
    // a failed write keeps the window open.
    case plat::IDYES: EnregistrerClick(true); return !autreTexteModifie_;
    case plat::IDNO: return true;
    default: return false;
    }
}

bool TFenetreEditeur::demandeFermeture() {
    // Starts as a refusal, so only a completed accepteFermeture can let the program go on. The
    // pass through gere keeps the editor alive while its questions are up.
    bool accepte = false;
    gere([&] { accepte = accepteFermeture(); });
    return accepte;
}

// ---- the library's side ----

TFenetreEditeur* ouvreEditeur(std::int32_t numero, const TcrochetsEditeur& c, TFenetreEditeur*& ouvert) {
    // These three functions of the record are required; the others called below are tested one by
    // one before use.
    if (!c.figure || !c.figure(numero) || !c.table || !c.texteAOuvrir) return nullptr;
    TtableDesVariablesPartagees* t = c.table();
    // Without a widget application no window can show.
    if (!t || !plat::widgetApplication()) return nullptr;
    // The place is reserved before the text is asked for, so that a refusal here spares the
    // library's reading and its messages.
    if (!base::reserveFenetreAnnexe(t, c.fenetreFigure ? c.fenetreFigure(numero) : 0, numero)) return nullptr;
    std::string texte;
    bool applique = false;
    if (!c.texteAOuvrir(numero, texte, applique)) return nullptr;
    // The caller's pointer is set at once, before any step that can close the window, so that
    // fermeEditeur finds the editor to free. The table then learns its kind and handle before it
    // is shown.
    auto* e = new TFenetreEditeur(numero, texte, c);
    ouvert = e;
    t->typeFenetreAnnexe = c.genre;
    t->fenetreAnnexe = e->handle();
    e->remplitArborescencePhrases();
    // Comes after the constructor, which has built the menu items this disables.
    if (t->copieInterdite) e->interditCopie();
    if (c.rattache) c.rattache(numero, e->handle());
    plat::showWindow(e->handle(), plat::SW_SHOW);
    // A text kept from a file that failed to read shows at once its faulty line, or the question
    // of a correct text.
    if (applique) e->appliqueAOuverture();
    // The caller's pointer is returned rather than e: if applying the text closed the editor,
    // fermeEditeur has set it to null, and e would point to a window on its way to deletion.
    return ouvert;
}

void remontreEditeur(TFenetreEditeur* ouvert) {
    if (!ouvert) return;
    // showNormal brings back a frame that was minimised or maximised, before the window itself is
    // shown.
    if (QWidget* f = ouvert->frame()) f->showNormal();
    plat::showWindow(ouvert->handle(), plat::SW_SHOWNORMAL);
}

bool editeurAccepteFermeture(TFenetreEditeur* ouvert) { return !ouvert || ouvert->demandeFermeture(); }

void fermeEditeur(TFenetreEditeur*& ouvert) {
    // The pointer is cleared before anything else, so a second call made during the closing finds
    // nothing to free.
    TFenetreEditeur* e = std::exchange(ouvert, nullptr);
    if (!e) return;
    plat::showWindow(e->handle(), plat::SW_HIDE);
    // Detached before it is freed, and also when the deletion is put off: the hidden window no
    // longer depends on the life of its parent.
    plat::setParent(e->handle(), 0);
    // A handler still on the stack would return into freed memory, so the editor is only marked
    // and gere frees it once the count is back to 0.
    if (e->occupe_ > 0)
        e->abandonne_ = true;
    else
        delete e;
}

}  // namespace fen
