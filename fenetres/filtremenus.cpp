// The menu filter, built on the hooks of the library it serves.
#include "fenetres/filtremenus.h"

#include <QColor>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "fenetres/annexes.h"
#include "fenetres/filtretouches.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/metrics.h"
#include "platform/qtext.h"

namespace fen {

namespace {

// These numbers go to the library's phrase hook, so each library using the filter must answer them
// with its own text.
enum : std::uint16_t {
    phraseMenusAutorises = 11170,
    phraseMenusInterdits = 11171,
    phraseFiltrerLesMenus = 11172,
    phraseBoutonAide = 11251,
    phraseAnnulerFiltre = 11252,
};

// The three columns just fit: the left list spans 4 to 308, the arrows 313 to 354 and the right
// list 355 to 659, inside a window 672 wide. Widening one column means moving its neighbours.
constexpr int largeurFenetre = 672;
constexpr int hauteurSansParent = 480;
constexpr int hautListes = 58, largeurListeFiltre = 304, gaucheAutorises = 4, gaucheInterdits = 355, margeBas = 4;
constexpr int hautTitres = 32, hauteurTitre = 24;
constexpr int hautBoutons = 4, largeurBoutonFiltre = 96, hauteurBoutonFiltre = 24;
constexpr int gaucheOk = 64, gaucheAnnuler = 286, gaucheAide = 498;
constexpr int gaucheFleches = 313, hautInterdit = 96, hautPermis = 256, largeurFleche = 41, hauteurFleche = 96;
// The lists and titles are sized in points and follow the screen's resolution; the buttons are
// sized in pixels, like their fixed height of 24.
constexpr int pointsListes = 8, pixelsBoutons = 11, pointsTitres = 12;
constexpr plat::Colorref bleuMarineFiltre = plat::rgb(0, 0, 128);
constexpr plat::Colorref marronFiltre = plat::rgb(128, 0, 0);
constexpr std::string_view retraitSousMenu = "       ";
constexpr std::uint16_t commandeAideFiltre = 1;

// Converted channel by channel, so nothing here depends on the byte order of a Colorref.
QColor couleurFiltre(plat::Colorref c) { return QColor(plat::redOf(c), plat::greenOf(c), plat::blueOf(c)); }

QFont policeBoutonsFiltre() {
    QFont f(QString::fromStdString(plat::mappedFamily("MS Sans Serif")));
    f.setPixelSize(pixelsBoutons);
    return f;
}

}  // namespace

// The ampersands go after the code and phrase are joined, so neither part keeps a shortcut mark; a
// doubled one vanishes too. enPartie counts only for a sub-menu: code "2-1" with phrase "&Figure"
// gives "2-1 Figure", and for a partly allowed sub-menu "( 2-1 Figure )" after the blanks.
std::string ligneFiltreMenus(std::string code, std::string_view phrase, bool sousMenu, bool enPartie) {
    std::string ligne = std::move(code) + " " + std::string(phrase);
    std::erase(ligne, '&');
    if (!sousMenu) return ligne;
    return std::string(retraitSousMenu) + (enPartie ? "( " + ligne + " )" : ligne);
}

// One number serves all three hooks: the menu entry's number is also the number of its phrase.
std::string TBoiteFiltreMenu::ligneDe(std::uint16_t numero, bool enPartie) const {
    return ligneFiltreMenus(crochets_->codeMenu(numero), crochets_->phrase(numero), crochets_->estSousMenu(numero),
                            enPartie);
}

// A list of the filter: its rows dragged, and dropped on the other list only.
class TBoiteFiltreMenu::Liste final : public QListWidget {
public:
    Liste(TBoiteFiltreMenu& boite, bool autorises, QWidget* parent)
        : QListWidget(parent), boite_(boite), autorises_(autorises) {
        // Several rows can be selected, so one drag or one arrow click moves them together.
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A drop refills both lists: nothing must be removed from the source afterwards.
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    // The base handlers are not called: the widget the drag comes from decides, not the data it
    // carries.
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override {
        // Checked again at the drop. QListWidget's own dropEvent is not called, so Qt inserts no
        // rows; the box rebuilds both lists from its set.
        if (!prend(e->source())) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        QObject* source = e->source();
        base::gardeEntree([&] {
            if (autorises_) boite_.boiteListeAutorisesDragDrop(source);
            else boite_.BoiteListeInterditsDragDrop(source);
        });
    }

private:
    // A drag from another application has a null source, which both box methods refuse.
    bool prend(const QObject* source) const {
        return autorises_ ? boite_.boiteListeAutorisesDragOver(source) : boite_.BoiteListeInterditsDragOver(source);
    }
    // QDragEnterEvent derives from QDragMoveEvent, so this one function answers both events.
    void accepte(QDragMoveEvent* e) {
        if (prend(e->source())) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
    }

    TBoiteFiltreMenu& boite_;
    bool autorises_;
};

// The record of hooks is kept by pointer and must outlive the window. Only the widgets are made
// here; the figure's data and the translated texts come with prepareFiltreMenus. The key filter is
// built before the body runs because the lists and buttons install it.
TBoiteFiltreMenu::TBoiteFiltreMenu(std::int32_t numero, const TcrochetsFiltreMenus& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero), crochets_(&crochets),
      liaison_(std::make_unique<FiltreTouches>([this](std::uint32_t vk) {
          // Stays false if the call does not reach the end of MaKeyDown, so the key then goes on
          // to the widget.
          bool prise = false;
          gereAnnexe([&] { prise = MaKeyDown(vk); });
          return prise;
      })) {
    QWidget* c = client();
    const auto titre = [&](const char* nom, plat::Colorref couleur) {
        auto* l = new QLabel(c);
        l->setObjectName(nom);
        l->setAlignment(Qt::AlignCenter);
        QFont police = l->font();
        police.setBold(true);
        police.setPointSize(pointsTitres);
        l->setFont(police);
        QPalette p = l->palette();
        // A label draws its text with the WindowText role, while the lists below use Text.
        p.setColor(QPalette::WindowText, couleurFiltre(couleur));
        l->setPalette(p);
        return l;
    };
    titreAutorises_ = titre("TitreAutorises", bleuMarineFiltre);
    titreInterdits_ = titre("TitreInterdits", marronFiltre);
    const auto liste = [&](const char* nom, bool autorises, plat::Colorref couleur) {
        auto* l = new Liste(*this, autorises, c);
        l->setObjectName(nom);
        QFont police = l->font();
        police.setPointSize(pointsListes);
        l->setFont(police);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, couleurFiltre(couleur));
        l->setPalette(p);
        // An event filter sees the key before the list does, so Escape or F4 can be taken before
        // the view handles it.
        l->installEventFilter(liaison_.get());
        return l;
    };
    autorises_ = liste("boiteListeAutorises", true, bleuMarineFiltre);
    interdits_ = liste("BoiteListeInterdits", false, marronFiltre);
    const auto bouton = [&](const char* nom, const QString& texte, void (TBoiteFiltreMenu::*clic)()) {
        auto* b = new QPushButton(texte, c);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                         [this, clic] { gereAnnexe([&] { (this->*clic)(); }); });
        b->installEventFilter(liaison_.get());
        return b;
    };
    ok_ = bouton("BoutonOk", "Ok", &TBoiteFiltreMenu::BoutonOkClick);
    // Cancel and Help start blank because their captions are phrases of the library, set later; Ok
    // and the arrows read the same everywhere.
    annuler_ = bouton("BoutonAnnuler", QString(), &TBoiteFiltreMenu::BoutonAnnulerClick);
    aide_ = bouton("BoutonAide", QString(), &TBoiteFiltreMenu::BoutonAideClick);
    interdit_ = bouton("BoutonInterdit", ">>", &TBoiteFiltreMenu::BoutonInterditClick);
    permis_ = bouton("BoutonPermis", "<<", &TBoiteFiltreMenu::BoutonPermisClick);
    for (QPushButton* b : {ok_.data(), annuler_.data(), aide_.data()})
        b->setFont(policeBoutonsFiltre());
}

// The filter goes first, which cuts the click connections and the key watching before any widget
// dies. destroy() is called in this body because virtual calls still reach this class's
// handleMessage here; in the base destructor they no longer would.
TBoiteFiltreMenu::~TBoiteFiltreMenu() {
    liaison_.reset();
    destroy();
}

// To be called once the window is built. An unknown figure number leaves it empty and unshown;
// otherwise the lists are filled before the window appears.
void TBoiteFiltreMenu::prepareFiltreMenus() {
    std::string titre;
    if (!crochets_->titreFigure(numero_, titre)) return;
    const auto phraseQtFiltre = [this](std::uint16_t n) { return plat::toQString(crochets_->phrase(n)); };
    plat::setWindowText(handle(), titre + crochets_->phrase(phraseFiltrerLesMenus));
    annuler_->setText(phraseQtFiltre(phraseAnnulerFiltre));
    aide_->setText(phraseQtFiltre(phraseBoutonAide));
    titreAutorises_->setText(phraseQtFiltre(phraseMenusAutorises));
    titreInterdits_->setText(phraseQtFiltre(phraseMenusInterdits));
    positions_ = crochets_->positions();
    // A working copy: the arrows and drops change only this set, and the figure keeps its own
    // until Ok stores the result.
    permises_ = crochets_->permisesFigure(numero_);
    plat::Rect parent{};
    // The height given is the client area's: the title bar and the borders are taken off too,
    // or the window runs past the bottom of its parent.
    const int marge = plat::getSystemMetrics(plat::SM_CYCAPTION) + 8;
    // With a parent client bottom of 600 and a caption of 23, marge is 31 and the height 600 - 1 -
    // 31 = 568. When there is no parent rectangle, or one too small to leave a positive height,
    // 480 is used.
    const int hauteur = crochets_->rectangleClient(numero_, parent) && parent.bottom - 1 - marge > 0
                            ? parent.bottom - 1 - marge
                            : hauteurSansParent;
    plat::moveWindow(handle(), 0, 0, largeurFenetre, hauteur);
    crochets_->rattache(numero_, handle());
    remplitListesFiltre();
    plat::showWindow(handle(), plat::SW_SHOW);
    // Until Ok clears this flag, nothing can be stored.
    annule_ = true;
}

// Rebuilds both lists from permises_, losing their selection. Row i of a list and entry i of its
// number vector must describe the same menu entry, so the two are cleared and filled together.
void TBoiteFiltreMenu::remplitListesFiltre() {
    autorises_->clear();
    interdits_->clear();
    numerosAutorises_.clear();
    numerosInterdits_.clear();
    for (const std::uint16_t n : positions_) {
        const base::Ensemble256 s = crochets_->commandesDuMenu(n);
        const base::Ensemble256 a = s & permises_;
        // With menu commands {10, 11, 12} and only 10 allowed, a is {10}: the entry is partly
        // allowed and appears in both lists. An entry without commands gives a equal to s, both
        // empty, and appears in neither.
        const bool enPartie = !a.estVide() && a != s;
        const QString ligne = plat::toQString(ligneDe(n, enPartie));
        if (!a.estVide()) {
            autorises_->addItem(ligne);
            numerosAutorises_.push_back(n);
        }
        if (a != s) {
            interdits_->addItem(ligne);
            numerosInterdits_.push_back(n);
        }
    }
}

// Returns the union of all the commands under the selected rows, including those already on the
// other side. A null list gives the empty set, and the double bound keeps the index inside both
// the rows and the numbers.
base::Ensemble256 TBoiteFiltreMenu::ensembleChoisi(const QListWidget* liste,
                                                 const std::vector<std::uint16_t>& numeros) const {
    base::Ensemble256 e{};
    if (!liste) return e;
    for (int i = 0; i < liste->count() && static_cast<std::size_t>(i) < numeros.size(); ++i)
        if (liste->item(i)->isSelected()) e |= crochets_->commandesDuMenu(numeros[static_cast<std::size_t>(i)]);
    return e;
}

void TBoiteFiltreMenu::BoutonInterditClick() {
    const base::Ensemble256 e = ensembleChoisi(autorises_, numerosAutorises_);
    // With nothing selected, the lists are left alone and keep their scroll position.
    if (e.estVide()) return;
    // Taking {11, 12} from {10, 11, 12} leaves {10}. Another entry sharing one of these commands
    // changes sides with it, wholly or in part, at the refill.
    permises_ -= e;
    remplitListesFiltre();
}

void TBoiteFiltreMenu::BoutonPermisClick() {
    const base::Ensemble256 e = ensembleChoisi(interdits_, numerosInterdits_);
    if (e.estVide()) return;
    // A partly allowed sub-menu becomes wholly allowed: {10} joined with its {10, 11, 12} gives
    // all three.
    permises_ |= e;
    remplitListesFiltre();
}

bool TBoiteFiltreMenu::boiteListeAutorisesDragOver(const QObject* source) const {
    // The null test matters: if the other list were gone, its null pointer would equal a null
    // source.
    return source != nullptr && source == interdits_.data();
}
void TBoiteFiltreMenu::boiteListeAutorisesDragDrop(const QObject* source) {
    // What moves is the selection of the source list, read by the button's method; the dragged
    // data is never looked at.
    if (boiteListeAutorisesDragOver(source)) BoutonPermisClick();
}
bool TBoiteFiltreMenu::BoiteListeInterditsDragOver(const QObject* source) const {
    return source != nullptr && source == autorises_.data();
}
void TBoiteFiltreMenu::BoiteListeInterditsDragDrop(const QObject* source) {
    if (BoiteListeInterditsDragOver(source)) BoutonInterditClick();
}

// The figure is looked up again because it may have gone while the window was open; the title
// obtained is not used.
void TBoiteFiltreMenu::appliqueFiltreMenus() {
    if (annule_) return;
    std::string titre;
    if (crochets_->titreFigure(numero_, titre)) crochets_->stocke(numero_, permises_);
}

void TBoiteFiltreMenu::ferme() { base::fermeFenetreAnnexeDe(crochets_->table(), handle()); }

void TBoiteFiltreMenu::BoutonOkClick() {
    // The window stays until the manager closes it, next time round: a second click must not
    // store the set again.
    if (std::exchange(fini_, true)) return;
    // Must come before appliqueFiltreMenus, which returns at once while the flag is set.
    annule_ = false;
    appliqueFiltreMenus();
    ferme();
}

void TBoiteFiltreMenu::BoutonAnnulerClick() {
    // Ok and Cancel share this flag, so the first one given wins and a Cancel after Ok changes
    // nothing.
    if (std::exchange(fini_, true)) return;
    annule_ = true;
    appliqueFiltreMenus();
    ferme();
}

// Help leaves the flags alone, so it can be asked for repeatedly; without the hook the button does
// nothing.
void TBoiteFiltreMenu::BoutonAideClick() { if (crochets_->aide) crochets_->aide(handle(), commandeAideFiltre, crochets_->commandeAide); }

// The close box counts as Cancel.
void TBoiteFiltreMenu::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = crochets_->table();
    // With no shared table, or with a tool window's closing already under way, the window is only
    // hidden and no new close is requested.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    BoutonAnnulerClick();
}

// Also answers true when Ok or Cancel was already given: the key is swallowed though
// BoutonAnnulerClick then does nothing.
bool TBoiteFiltreMenu::MaKeyDown(std::uint32_t touche) {
    if (!crochets_->echapAnnule || (touche != plat::VK_ESCAPE && touche != plat::VK_F4)) return false;
    BoutonAnnulerClick();
    return true;
}

plat::LResult TBoiteFiltreMenu::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: {
        // A client height of 500 gives lists 500 - 58 - 4 = 438 high; a very low window gives 0
        // rather than a negative height. The widgets are tested because the pointers are null
        // before they are made and after they die.
        const int hauteurListe = std::max(0, int(plat::hiWord(l)) - hautListes - margeBas);
        if (autorises_) autorises_->setGeometry(gaucheAutorises, hautListes, largeurListeFiltre, hauteurListe);
        if (interdits_) interdits_->setGeometry(gaucheInterdits, hautListes, largeurListeFiltre, hauteurListe);
        if (titreAutorises_) titreAutorises_->setGeometry(gaucheAutorises, hautTitres, largeurListeFiltre, hauteurTitre);
        if (titreInterdits_) titreInterdits_->setGeometry(gaucheInterdits, hautTitres, largeurListeFiltre, hauteurTitre);
        if (ok_) ok_->setGeometry(gaucheOk, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (annuler_) annuler_->setGeometry(gaucheAnnuler, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (aide_) aide_->setGeometry(gaucheAide, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (interdit_) interdit_->setGeometry(gaucheFleches, hautInterdit, largeurFleche, hauteurFleche);
        if (permis_) permis_->setGeometry(gaucheFleches, hautPermis, largeurFleche, hauteurFleche);
        return 0;
    }
    // The message is not passed on to the base class: FormCloseQuery alone decides what closing
    // does.
    case plat::WM_CLOSE: gereAnnexe([this] { FormCloseQuery(); }); return 0;
    // The window itself has the keyboard when it opens.
    case plat::WM_KEYDOWN: gereAnnexe([&] { MaKeyDown(static_cast<std::uint32_t>(w)); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

}  // namespace fen
