// The comment window and the comment editor.
#include "fenetres/commentaire.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <functional>
#include <utility>

#include "base/annexe.h"
#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "fenetres/annexes.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace fen {

namespace {

constexpr plat::Colorref blancCommentaire = plat::rgb(255, 255, 255);
constexpr plat::Colorref jauneCommentaire = plat::rgb(255, 255, 224);
constexpr plat::Colorref noirCommentaire = plat::rgb(0, 0, 0);
constexpr plat::Colorref bleuMarineCommentaire = plat::rgb(0, 0, 128);
constexpr int tailleMinEditeurCommentaire = 400;

QColor couleurCommentaire(plat::Colorref c) { return QColor(plat::redOf(c), plat::greenOf(c), plat::blueOf(c)); }

// Without a phrase hook the text is empty, so a window can still be built, only unlabelled.
std::string phraseCommentaireDe(const TcrochetsCommentaire& c, std::uint16_t n) {
    return c.phrase ? c.phrase(n) : std::string();
}

// Frees a window once back in the event loop: a close asked from inside one of its own
// handlers finds it still there.
class AbandonCommentaire final : public QObject {
public:
    explicit AbandonCommentaire(plat::WidgetWindow* fenetre) : fenetre_(fenetre) {}
    // The window is owned from construction on and dies with this object; nothing else may delete
    // it once it has been handed over.
    ~AbandonCommentaire() override { delete fenetre_; }

private:
    plat::WidgetWindow* fenetre_;
};

// The window disappears from the screen at once, but its object lives until the event loop runs
// the deferred delete. Code still running in one of its handlers can therefore finish. Null is
// accepted, so closing twice does nothing.
void libereCommentaireDiffere(plat::WidgetWindow* fenetre) {
    if (!fenetre) return;
    plat::showWindow(fenetre->handle(), plat::SW_HIDE);
    plat::setParent(fenetre->handle(), 0);
    (new AbandonCommentaire(fenetre))->deleteLater();
}

// A white paint box whose painting is its window's.
template <class Fenetre>
class BoiteDessinCommentaire final : public QWidget {
public:
    // The window is held by reference and must outlive the box; the box sits inside that window's
    // own client area.
    BoiteDessinCommentaire(Fenetre& fenetre, QWidget* parent) : QWidget(parent), fenetre_(fenetre) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The white goes down first, so a window that paints nothing, as with an empty comment,
        // still shows a clean box.
        painter.fillRect(rect(), couleurCommentaire(blancCommentaire));
        plat::PainterDc dc(painter);
        // Guarded here because Qt calls paintEvent directly, and an exception must not travel back
        // through its event loop.
        base::gardeEntree([&] { fenetre_.PaintBox1Paint(dc); });
    }

private:
    Fenetre& fenetre_;
};

QScrollArea* boiteDefilementCommentaire(QWidget* parent) {
    auto* s = new QScrollArea(parent);
    s->setObjectName("ScrollBox1");
    QPalette fond = s->viewport()->palette();
    fond.setColor(QPalette::Window, couleurCommentaire(blancCommentaire));
    // The palette goes on the viewport, the widget that lies behind the scrolled content, and has
    // no effect there without the automatic fill set just below.
    s->viewport()->setPalette(fond);
    s->viewport()->setAutoFillBackground(true);
    return s;
}

// The close box while the mother window closes the tool window: hidden, the close goes on.
bool fermetureEnCoursCommentaire(const TcrochetsCommentaire& c, plat::Hwnd fenetre) {
    // Returns false only when there is a table and no close is under way. With no table at all
    // nobody can be asked to close the window, so it is hidden here too.
    const TtableDesVariablesPartagees* t = c.table ? c.table() : nullptr;
    if (t && !t->fermetureAnnexeEnCours) return false;
    plat::showWindow(fenetre, plat::SW_HIDE);
    return true;
}

void ligneCommentaire(plat::Dc& dc, plat::Colorref couleur, int x1, int x2, int y) {
    base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, 1, couleur), plat::BLACK_PEN);
    dc.moveToEx(x1, y);
    dc.lineTo(x2, y);
}

}  // namespace

// ---- the comment window ----

TFenCommentaire::TFenCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), crochets_(crochets),
      texte_(crochets.commentaire ? crochets.commentaire(numero) : std::string()), numeroFigure_(numero) {
    // The comment was read once, in the initialisers: the measure below and every later painting
    // use that copy, so the box size and the drawn text agree.
    setBackground(blancCommentaire);
    plat::setWindowText(handle(), (crochets_.titre ? crochets_.titre(numero) : std::string()) +
                                      phraseCommentaireDe(crochets_, crochets_.phraseCommentaire));
    scrollBox_ = boiteDefilementCommentaire(client());
    scrollBox_->horizontalScrollBar()->setSingleStep(40);
    scrollBox_->verticalScrollBar()->setSingleStep(30);
    paintBox_ = new BoiteDessinCommentaire<TFenCommentaire>(*this, nullptr);
    paintBox_->setObjectName("PaintBox1");

    // An empty comment is not measured, and the sizes below then come from the members' initial
    // values.
    if (!texte_.empty() && crochets_.mesure) crochets_.mesure(texte_, dessus_, dessous_, largeur_);
    // The paint box sits 16 from the left and 8 from the top of the scrolled area.
    const int largeurBoite = largeur_ + 2, hauteurBoite = dessous_ - dessus_ + 8;
    auto* zone = new QWidget;
    zone->setObjectName("ZoneCommentaire");
    zone->setAutoFillBackground(false);
    paintBox_->setParent(zone);
    paintBox_->setGeometry(16, 8, largeurBoite, hauteurBoite);
    // The margins are repeated on the far sides. A text measured 200 wide from -12 to 28 gives a
    // box of 202 by 48 and a zone of 234 by 64.
    zone->resize(16 + largeurBoite + 16, 8 + hauteurBoite + 8);
    // The scroll area takes ownership of the zone, and with it of the paint box, so neither is
    // deleted by hand. The zone keeps the size just given, which is what makes the scroll bars
    // appear.
    scrollBox_->setWidget(zone);

    setBorderIcons(true);
    // A tall comment scrolls in a window 308 high (the window manager's frame not counted).
    plat::moveWindow(handle(), 0, 0, base::largeurFenetreCommentaire(largeurBoite),
                     base::hauteurFenetreCommentaire(hauteurBoite));
    // Read after the move, since the scroll box must fill the final client area.
    const plat::Rect c = clientRect();
    scrollBox_->setGeometry(0, 0, c.right, c.bottom);
}

// Destroyed here rather than left to the base class, so that messages sent during the destruction
// still reach this class while its members exist.
TFenCommentaire::~TFenCommentaire() { destroy(); }

plat::LResult TFenCommentaire::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE:
        if (scrollBox_) scrollBox_->setGeometry(0, 0, plat::loWord(l), plat::hiWord(l));
        return 0;
    case plat::WM_CLOSE:
        // The window does not destroy itself: it asks for its close through the shared table, and
        // 0 keeps the default handling of WM_CLOSE from running. When the mother window is already
        // closing it, hiding is enough.
        if (!fermetureEnCoursCommentaire(crochets_, handle()))
            base::fermeFenetreAnnexeDe(crochets_.table ? crochets_.table() : nullptr, handle());
        return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

void TFenCommentaire::PaintBox1Paint(plat::Dc& dc) {
    if (crochets_.peintCommentaire) crochets_.peintCommentaire(dc, texte_, dessus_);
}

// Returns null, with ouverte untouched, when the figure does not exist, there is no table or
// widget application, or the place for a tool window is refused. The reservation comes before the
// construction, so a refusal leaves no window to undo.
TFenCommentaire* ouvreCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets,
                                  TFenCommentaire*& ouverte) {
    if (!crochets.figure || !crochets.figure(numero)) return nullptr;
    TtableDesVariablesPartagees* t = crochets.table ? crochets.table() : nullptr;
    if (!t || !plat::widgetApplication()) return nullptr;
    if (!base::reserveFenetreAnnexe(t, crochets.fenetreFigure ? crochets.fenetreFigure(numero) : 0, numero))
        return nullptr;
    ouverte = new TFenCommentaire(numero, crochets);
    // The kind is what the mother window later uses to find the close operation, so it is written
    // before the window can be seen and closed.
    t->typeFenetreAnnexe = crochets.genreCommentaire;
    t->fenetreAnnexe = ouverte->handle();
    if (crochets.rattache) crochets.rattache(numero, ouverte->handle());
    plat::showWindow(ouverte->handle(), plat::SW_SHOW);
    return ouverte;
}

// The caller's pointer is emptied before the window is released: a second close, or one that comes
// back in during the first, finds null and does nothing.
void fermeCommentaire(TFenCommentaire*& ouverte) { libereCommentaireDiffere(std::exchange(ouverte, nullptr)); }

void remontreCommentaire(TFenCommentaire* ouverte) {
    if (ouverte) plat::showWindow(ouverte->handle(), plat::SW_SHOW);
}

// ---- the comment editor ----

class TFenEditCom::Liaison final : public QObject {};

// figure_ keeps the address of the figure being edited, not only its number, so that
// prepareFermeture can tell whether another figure has since taken that number.
TFenEditCom::TFenEditCom(std::int32_t numero, const TcrochetsCommentaire& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), crochets_(crochets),
      figure_(crochets.figure ? crochets.figure(numero) : nullptr), numeroFigure_(numero),
      liaison_(std::make_unique<Liaison>()) {
    const auto phraseQt = [this](std::uint16_t n) { return plat::toQString(phraseCommentaireDe(crochets_, n)); };
    setBackground(jauneCommentaire);
    QWidget* c = client();
    // The client area takes no focus itself, so a click on a template cell does not bring the
    // focus there.
    c->setFocusPolicy(Qt::NoFocus);
    QFont police(QString::fromStdString(plat::mappedFamily("MS Sans Serif")));
    police.setPixelSize(13);
    c->setFont(police);
    QPalette p = c->palette();
    // WindowText colours the labels, which inherit this palette; the memo draws with Text, set to
    // black further down.
    p.setColor(QPalette::WindowText, couleurCommentaire(bleuMarineCommentaire));
    c->setPalette(p);
    const auto etiquette = [&](const char* nom, std::uint16_t phrase) {
        auto* l = new QLabel(phraseQt(phrase), c);
        l->setObjectName(nom);
        // Copied from the label's inherited font, so that only the weight differs from the rest of
        // the window.
        QFont gras = l->font();
        gras.setBold(true);
        l->setFont(gras);
        return l;
    };
    expressionEnLigne_ = etiquette("ExpressionEnLigne", phraseCommentaireTexteEnLigne);
    expressionDessinee_ = etiquette("ExpressionDessinee", phraseCommentaireTexteDessine);
    memo1_ = new MemoLimite(longueurMaxCommentaire, c);
    memo1_->setObjectName("Memo1");
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pm = memo1_->palette();
    pm.setColor(QPalette::Text, Qt::black);
    memo1_->setPalette(pm);
    scrollBox_ = boiteDefilementCommentaire(c);
    paintBox_ = new BoiteDessinCommentaire<TFenEditCom>(*this, nullptr);
    paintBox_->setObjectName("PaintBox1");
    scrollBox_->setWidget(paintBox_);
    // liaison_ is the context of this connection and of the menu's, so deleting it cuts them
    // together. Typing changes only the preview, hence the plain guard and not the check on the
    // figure's changes.
    QObject::connect(memo1_, &QPlainTextEdit::textChanged, liaison_.get(),
                     [this] { base::gardeEntree([this] { Memo1Change(); }); });

    QMenuBar* barre = menuBar();
    // faire is copied into the connection because the argument is gone once this helper returns.
    // An empty shortcut is simply not set.
    const auto action = [&](QWidget* menu, const char* nom, std::uint16_t phrase, QKeySequence raccourci,
                            std::function<void()> faire) {
        auto* a = new QAction(phraseQt(phrase), menu);
        a->setObjectName(nom);
        if (!raccourci.isEmpty()) a->setShortcut(raccourci);
        menu->addAction(a);
        // Its items, Appliquer among them, run under the check of the figure's changes.
        QObject::connect(a, &QAction::triggered, liaison_.get(), [faire] { gereAnnexe(faire); });
        return a;
    };
    QMenu* editer = barre->addMenu(phraseQt(phraseCommentaireEditer));
    editer->setObjectName("Editer");
    action(editer, "Copier", phraseCommentaireCopier, QKeySequence(Qt::CTRL | Qt::Key_C), [this] { memo1_->copy(); });
    action(editer, "Coller", phraseCommentaireColler, QKeySequence(Qt::CTRL | Qt::Key_V), [this] { memo1_->paste(); });
    action(editer, "CopierDessin", phraseCommentaireCopierDessin, {}, [this] {
        // The memo is read again first, so the copied drawing matches what is typed even if the
        // last measure is older.
        copieTravail_ = memo1_->texte();
        if (crochets_.copieDessin) crochets_.copieDessin(copieTravail_);
    });
    action(editer, "Dfaire1", phraseCommentaireAnnuler, QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { memo1_->undo(); });
    action(editer, "Slectionnertout1", phraseCommentaireSelectionnerTout, {}, [this] { memo1_->selectAll(); });
    // This action and the next sit directly on the menu bar, so one click runs them without
    // opening a menu.
    action(barre, "Appliquer", phraseCommentaireAppliquer, {}, [this] { AppliquerClick(); });
    action(barre, "Aide", phraseCommentaireAide, {}, [this] { aide(); });

    plat::setWindowText(handle(), (crochets_.titre ? crochets_.titre(numero) : std::string()) +
                                      phraseCommentaireDe(crochets_, phraseCommentaireEdition));
    plat::moveWindow(handle(), 0, 0, 500, 400);
    if (QWidget* cadre = frame()) cadre->setMinimumSize(tailleMinEditeurCommentaire, tailleMinEditeurCommentaire);
}

TFenEditCom::~TFenEditCom() {
    // The connections go first: a signal sent by the memo while its widgets are being destroyed
    // would otherwise call into an object half taken down.
    liaison_.reset();
    destroy();
}

void TFenEditCom::ouvre() {
    copieTravail_ = crochets_.commentaire ? crochets_.commentaire(numeroFigure_) : std::string();
    // setPlainText emits textChanged. While this flag is up mesureApercu does nothing, so the
    // loading costs no measure; the one just after it does the work for the whole text.
    chargement_ = true;
    memo1_->setPlainText(lignesDuMemo(copieTravail_));
    chargement_ = false;
    // Reads the text back from the memo, so the preview is measured on what the memo really holds,
    // not on the string it was given.
    mesureApercu();
    paintBox_->setVisible(apercuNonVide_);
    FormResize();
    if (crochets_.rattache) crochets_.rattache(numeroFigure_, handle());
    plat::showWindow(handle(), plat::SW_SHOW);
    memo1_->setFocus(Qt::OtherFocusReason);
    // Cleared after the loading, which is not an edit by the user. pret_ comes last and lets
    // Memo1Change react from now on.
    modifie_ = false;
    pret_ = true;
}

// Keys and the close box can end in a change to the figure and so go through gereAnnexe; resizing
// and inserting a template touch only this window and need just the guard.
plat::LResult TFenEditCom::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: base::gardeEntree([&] { FormResize(); }); return 0;
    case plat::WM_KEYDOWN: gereAnnexe([&] { EditKeyDown(w); }); return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
        // The click is tested against hautPalette_, which FormResize sets, so the cells hit are
        // those painted. A result outside the template numbers is dropped by
        // insereModeleCommentaire.
        base::gardeEntree([&] { insereModeleCommentaire(modeleSous(hautPalette_, {plat::loWord(l), plat::hiWord(l)})); });
        return 0;
    case plat::WM_CLOSE: gereAnnexe([&] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// Stacks the parts from top to bottom, each placed from the one above. With a client 390 high the
// memo gets (390 - 90) / 2 = 150, from 32 to 181, and the palette starts at 187.
void TFenEditCom::FormResize() {
    if (!memo1_) return;
    const plat::Rect r = clientRect();
    const int largeur = r.right - 8;
    expressionEnLigne_->setGeometry(72, 8, 300, 16);
    memo1_->setGeometry(4, 32, largeur, (r.bottom - 90) / 2);
    // QRect's bottom() is the last row inside, y + height - 1, so 1 is added to reach the first
    // free row before the gap of 5.
    hautPalette_ = memo1_->geometry().bottom() + 1 + 5;
    const int basPalette = hautPalette_ + hauteurCelluleModele;
    expressionDessinee_->setGeometry(72, basPalette + 7, 300, 16);
    const int hautBoite = basPalette + 28;
    // In a very low window the remaining height would be negative; it stops at 0.
    scrollBox_->setGeometry(4, hautBoite, largeur, std::max(0, r.bottom - hautBoite - 2));
    // The palette and the separator lines are painted on the client itself, so they must be
    // redrawn wherever the layout has moved them.
    plat::invalidateRect(handle(), nullptr, true);
}

// Brings copieTravail_, the measures and the paint box size up to date together; PaintBox1Paint
// relies on the three matching. An empty text only lowers apercuNonVide_ and leaves the old
// measures, which are then not painted.
void TFenEditCom::mesureApercu() {
    if (chargement_ || !memo1_) return;
    copieTravail_ = memo1_->texte();
    apercuNonVide_ = !copieTravail_.empty();
    if (!apercuNonVide_ || !crochets_.mesure) return;
    crochets_.mesure(copieTravail_, dessus_, dessous_, largeur_);
    paintBox_->resize(largeur_ + 2, dessous_ - dessus_ + 8);
}

void TFenEditCom::Memo1Change() {
    // Nothing to follow until ouvre has finished: the text put in by the loading must not count as
    // a change.
    if (!pret_ || !paintBox_) return;
    // Hidden while its size changes, then shown again only if there is something to draw.
    paintBox_->hide();
    mesureApercu();
    if (apercuNonVide_) paintBox_->show();
    paintBox_->update();
    modifie_ = true;
    // The preview follows the line being typed, kept near the middle of the scroll box.
    const int curseur = memo1_->textCursor().position();
    if (curseur <= 0 || !crochets_.mesure) return;
    // The caret position and left() both count UTF-16 units, so this cut is exactly the text
    // before the caret. Its measured height tells how far down the preview the typed line lies.
    const std::string avant = texteAvecFinsDeLigne(memo1_->toPlainText().left(curseur));
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    crochets_.mesure(avant, dessus, dessous, largeur);
    const int hauteurLigne = dessous - dessus;
    const int visible = scrollBox_->viewport()->height();
    const int plusGrand = paintBox_->height() - visible;
    // Half the visible height is taken off to centre the line, and the end of the box is the
    // limit. With 120 visible of 400, a text 300 high up to the caret scrolls to 240; one 390 high
    // would give 330 and stops at 280.
    positionDefilement_ = std::min(hauteurLigne - visible / 2, plusGrand);
    if (positionDefilement_ > 0) scrollBox_->verticalScrollBar()->setValue(positionDefilement_);
}

void TFenEditCom::PaintBox1Paint(plat::Dc& dc) {
    if (apercuNonVide_ && crochets_.peintApercu) crochets_.peintApercu(dc, copieTravail_, dessus_);
}

void TFenEditCom::paint(plat::Dc& dc, const plat::PaintStruct&) {
    base::gardeEntree([&] {
        // Transparent text mode keeps the yellow background behind the template labels.
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        const plat::Rect r = clientRect();
        // The lines hang from the label's top, placed 7 below the palette, so they fall 1 and 3
        // rows below the cells whatever the window's size.
        const int y = expressionDessinee_ ? expressionDessinee_->geometry().top() : 0;
        ligneCommentaire(dc, blancCommentaire, 1, r.right - 1, y - 6);
        ligneCommentaire(dc, noirCommentaire, 1, r.right - 1, y - 4);
        peintModeles(dc, hautPalette_, crochets_.peintEtiquette);
    });
}

void TFenEditCom::insereModeleCommentaire(int i) {
    // Templates are numbered from 1, the array from 0; 0 or a number past the last inserts
    // nothing.
    if (i < 1 || i > nombreModeles || !memo1_) return;
    const std::string modele(modelesEditeur[static_cast<std::size_t>(i - 1)]);
    // The selected text is about to be replaced and so does not count. With a limit of 100 and 95
    // typed, a template of 8 is refused, but fits with 4 selected: 95 + 8 - 4 = 99.
    if (memo1_->longueur() + modele.size() - memo1_->selection() > memo1_->limite()) return;
    // Through the clipboard, which keeps the template.
    if (!poseTexteDansPressePapiers(handle(), modele)) return;
    // Replaces the selection and emits textChanged, so the preview follows through Memo1Change as
    // it does for typing.
    memo1_->insertPlainText(plat::toQString(modele));
}

void TFenEditCom::aide() {
    if (crochets_.aide) crochets_.aide(handle(), contexteAideCommentaire);
}

void TFenEditCom::EditKeyDown(plat::WParam touche) {
    switch (touche) {
    case plat::VK_RETURN: AppliquerClick(); break;
    case plat::VK_ESCAPE:
    case plat::VK_F4:
        // Set before prepareFermeture, which reads it to skip the apply. This path asks no
        // question, unlike the close box.
        annule_ = true;
        prepareFermeture();
        break;
    case plat::VK_F1: aide(); break;
    default: break;
    }
}

void TFenEditCom::AppliquerClick() {
    // Lowered explicitly, so that an earlier cancelled close does not turn this one into a cancel.
    annule_ = false;
    prepareFermeture();
}

// The common end of applying and cancelling, told apart by annule_. It applies only to the figure
// the editor was opened on; otherwise the editor closes without applying.
void TFenEditCom::prepareFermeture() {
    // A figure put in the slot since the editor opened is not the one it serves.
    const bool memeFigure = figure_ && crochets_.figure && crochets_.figure(numeroFigure_) == figure_;
    if (!annule_ && memeFigure && crochets_.applique) {
        mesureApercu();
        // A refused text stops here: the editor stays open with what was typed, ready to be
        // corrected.
        if (!crochets_.applique(numeroFigure_, memo1_->texte())) return;
    }
    copieTravail_.clear();
    if (TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr)
        base::fermeFenetreAnnexeDe(t, handle());
}

// An untouched text is accepted with no question. Otherwise only Yes lets the window go; No,
// Cancel and the box's own close keep it. Nothing is closed or applied here, so the mother window
// can ask before it decides.
bool TFenEditCom::accepteFermeture() {
    if (!modifie_) return true;
    base::BoiteOuverte ouverte;
    const std::string question = crochets_.phraseAvecSautsDeLigne
                                     ? crochets_.phraseAvecSautsDeLigne(phraseCommentaireTexteModifie)
                                     : phraseCommentaireDe(crochets_, phraseCommentaireTexteModifie);
    return plat::messageBox(handle(), question, "Confirmation", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION) ==
           plat::IDYES;
}

void TFenEditCom::FormCloseQuery() {
    // Tested first: when the mother window is already closing this editor, the question must not
    // be put again.
    if (fermetureEnCoursCommentaire(crochets_, handle())) return;
    if (!accepteFermeture()) return;
    // The user has agreed to lose the changes, so prepareFermeture must not apply them.
    annule_ = true;
    prepareFermeture();
}

// Same conditions and order as ouvreCommentaire. The table is filled before ouvre(), which loads
// the text, attaches the window to its figure and shows it.
TFenEditCom* ouvreEditeurCommentaire(std::int32_t numero, const TcrochetsCommentaire& crochets, TFenEditCom*& ouvert) {
    if (!crochets.figure || !crochets.figure(numero)) return nullptr;
    TtableDesVariablesPartagees* t = crochets.table ? crochets.table() : nullptr;
    if (!t || !plat::widgetApplication()) return nullptr;
    if (!base::reserveFenetreAnnexe(t, crochets.fenetreFigure ? crochets.fenetreFigure(numero) : 0, numero))
        return nullptr;
    ouvert = new TFenEditCom(numero, crochets);
    t->typeFenetreAnnexe = crochets.genreEditeur;
    t->fenetreAnnexe = ouvert->handle();
    ouvert->ouvre();
    return ouvert;
}

void fermeEditeurCommentaire(TFenEditCom*& ouvert) { libereCommentaireDiffere(std::exchange(ouvert, nullptr)); }

// With no editor open there is nothing to lose, so the answer is yes.
bool editeurCommentaireAccepteFermeture(TFenEditCom* ouvert) {
    return !ouvert || base::gardeEntree(false, [&] { return ouvert->accepteFermeture(); });
}

void remontreEditeurCommentaire(TFenEditCom* ouvert) {
    if (!ouvert) return;
    plat::showWindow(ouvert->handle(), plat::SW_SHOW);
    // Showing the window does not by itself put the caret back in the memo, so typing can go on at
    // once only with this.
    if (MemoLimite* m = ouvert->memo()) m->setFocus(Qt::OtherFocusReason);
}

}  // namespace fen
