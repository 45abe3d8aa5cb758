// The recall list.
#include "fenetres/rappels.h"

#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "fenetres/annexes.h"
#include "platform/qtext.h"

namespace fen {

namespace {

// The minimum width is the starting value of the widest row and the margin is added to it, so the
// window asks for at least 215 pixels before the parent's limits apply.
constexpr std::int32_t largeurMinRappels = 200, margeLargeurRappels = 15, margeHauteurRappels = 15,
                       margeBasParentRappels = 25;
constexpr int pixelsLabelsRappels = 13;
constexpr plat::Colorref bleuRappels = plat::rgb(0, 0, 255);
// Headers are red mathematical text.
constexpr std::string_view marqueRougeRappels = "$r";
constinit const CrochetsListeMath crochetsTexteSimpleRappels{};

std::string phraseRappels(const TcrochetsRappels& c, std::uint16_t n) { return c.phrase ? c.phrase(n) : std::string(); }

}  // namespace

TcontenuRappels contenuRappelsVide(std::string titre) {
    TcontenuRappels c;
    c.titre = std::move(titre);
    // The order here is the order of the headers in the list.
    c.groupes = {{phraseRappelsObjetsPredefinis, {}},
                 {phraseRappelsObjetsCrees, {}},
                 {phraseRappelsAffichages, {}},
                 {phraseRappelsCommandes, {}}};
    c.groupeEnHaut = phraseRappelsObjetsCrees;
    return c;
}

void ajouteRappel(TcontenuRappels& contenu, TrappelObjet objet) {
    // The first flag that holds decides: a predefined command goes under the commands, and an
    // object that is both display and command under the displays.
    const std::uint16_t entete = objet.affichage  ? phraseRappelsAffichages
                                 : objet.commande ? phraseRappelsCommandes
                                 : objet.predefini ? phraseRappelsObjetsPredefinis
                                                   : phraseRappelsObjetsCrees;
    auto g = std::find_if(contenu.groupes.begin(), contenu.groupes.end(),
                          [&](const TgroupeRappels& x) { return x.entete == entete; });
    // A header the content lacks is added at the end. The iterator is taken back from insert
    // because growing the vector invalidates the old one.
    if (g == contenu.groupes.end()) g = contenu.groupes.insert(contenu.groupes.end(), {entete, {}});
    g->definitions.push_back(std::move(objet.definition));
    // Once set by one object, a flag stays set whatever the later ones bring.
    contenu.nonValide = contenu.nonValide || objet.nonValide;
    contenu.interditDePilotage = contenu.interditDePilotage || objet.interditDePilotage;
}

// The hooks are kept by reference, so the record must outlive the window. Both labels start
// hidden; remplit shows those the figure's flags call for.
TFenRappels::TFenRappels(std::int32_t numero, const TcrochetsRappels& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero), crochets_(crochets) {
    QWidget* c = client();
    const auto label = [&](const char* nom) {
        auto* l = new QLabel(c);
        l->setObjectName(nom);
        l->setAlignment(Qt::AlignCenter);
        QFont police(QString::fromStdString(plat::mappedFamily("MS Sans Serif")));
        police.setPixelSize(pixelsLabelsRappels);
        l->setFont(police);
        l->hide();
        return l;
    };
    labelIndisponible_ = label("LabelIndisponible");
    labelNonValide_ = label("LabelNonValide");
    liste_ = crochets_.creeListe ? crochets_.creeListe(c) : new ListeMath(crochetsTexteSimpleRappels, c);
    liste_->setObjectName("ListBox1");
    liste_->choixMultiple(true);
    liste_->lectureSeule(true);
    liste_->couleurTexte(bleuRappels);
    // Laying out the list or resizing it makes Qt compute the scroll range anew, which would undo
    // the extended maximum; it is put back at each change. The list is the connection's context,
    // so the connection ends with it.
    QObject::connect(liste_->verticalScrollBar(), &QScrollBar::rangeChanged, liste_,
                     [this](int, int) { permetToutEnHaut(); });
}

TFenRappels::~TFenRappels() { destroy(); }

std::string TFenRappels::texteLigne(int i) const { return liste_ ? liste_->texte(i) : std::string(); }

bool TFenRappels::estEntete(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < entetes_.size() && entetes_[static_cast<std::size_t>(i)];
}

// Any entry may be brought to the top, the last one included, with blank space below it: the
// header can head the list however few entries follow it.
void TFenRappels::permetToutEnHaut() {
    // Only in per-item scrolling is the bar's value a row number, which makes the last row the
    // right maximum.
    if (!liste_ || liste_->verticalScrollMode() != QAbstractItemView::ScrollPerItem) return;
    QScrollBar* barre = liste_->verticalScrollBar();
    // With 10 rows and 4 in view the maximum would be 6; it becomes 9, so row 9 can head the list.
    // setMaximum emits rangeChanged and comes back here, where the test now fails and ends the
    // recursion.
    if (barre->maximum() < liste_->count() - 1) barre->setMaximum(liste_->count() - 1);
}

void TFenRappels::montreEnHaut(int entree) {
    if (!liste_) return;
    // Laid out now, so that the entry heads the list from the first paint.
    liste_->doItemsLayout();
    permetToutEnHaut();
    liste_->montreEnHaut(entree);
}

// Keeps entetes_ in step with the list, one flag per row at the same index, and adds the row to
// the measures that size the window.
void TFenRappels::ajoute(std::string_view texte, bool entete) {
    const LigneMath& l = liste_->ligne(liste_->ajoute(texte));
    entetes_.push_back(entete);
    hauteurTotale_ += ListeMath::hauteurLigne(l) + 1;
    plusLarge_ = std::max(plusLarge_, l.largeur);
}

void TFenRappels::remplit() {
    if (!liste_ || !crochets_.remplit) return;
    TcontenuRappels contenu;
    // The content is fetched before anything is cleared, so a refusal leaves the present rows as
    // they were.
    if (!crochets_.remplit(numero_, contenu)) return;
    liste_->vide();
    entetes_.clear();
    indexEnHaut_ = -1;
    plat::setWindowText(handle(), contenu.titre + phraseRappels(crochets_, phraseRappelsObjetsDeLaFigure));
    labelNonValide_->setText(plat::toQString(phraseRappels(crochets_, crochets_.phraseNonValide)));
    labelIndisponible_->setText(plat::toQString(phraseRappels(crochets_, crochets_.phraseInterditDePilotage)));
    labelNonValide_->setVisible(contenu.nonValide);
    labelIndisponible_->setVisible(contenu.interditDePilotage);
    plat::setWindowPosition(handle(), crochets_.gauche, crochets_.haut);

    // The measures start afresh at each filling, since ajoute only adds to them.
    plusLarge_ = largeurMinRappels;
    hauteurTotale_ = margeHauteurRappels;
    // Tests isHidden and not isVisible: the window itself may not be shown yet, and then its
    // children all count as not visible.
    for (const QLabel* l : {labelIndisponible_.data(), labelNonValide_.data()})
        if (!l->isHidden()) hauteurTotale_ += l->sizeHint().height();
    for (const TgroupeRappels& g : contenu.groupes) {
        if (g.definitions.empty()) continue;
        // Taken before the header is added, so the count is the header's own row: after a first
        // group of three definitions, rows 0 to 3, it is 4. An empty group is skipped and leaves
        // -1.
        if (g.entete == contenu.groupeEnHaut && contenu.groupeEnHaut != 0) indexEnHaut_ = liste_->nombre();
        ajoute(std::string(marqueRougeRappels) + phraseRappels(crochets_, g.entete), true);
        for (const std::string& d : g.definitions) ajoute(d, false);
    }

    // As wide and high as the entries, within the parent's client area.
    std::int32_t largeur = plusLarge_ + margeLargeurRappels, hauteur = hauteurTotale_;
    if (plat::Rect parent{}; crochets_.rectangleParent && crochets_.rectangleParent(numero_, parent)) {
        // The position is taken off the parent's far edges: with a bottom at 400 and the list at
        // 40, the height is at most 400 - 40 - 25 = 335. A negative result becomes 0 below.
        largeur = std::min(largeur, parent.right - crochets_.gauche);
        hauteur = std::min(hauteur, parent.bottom - crochets_.haut - margeBasParentRappels);
    }
    plat::setClientSize(handle(), std::max(largeur, 0), std::max(hauteur, 0));
    if (crochets_.rattache) crochets_.rattache(numero_, handle());
    // Called directly, as a label may have appeared or gone without any change of size to bring a
    // WM_SIZE.
    FormResize();
}

void TFenRappels::FormResize() {
    if (!liste_) return;
    const plat::Rect r = clientRect();
    int haut = 0;
    // Stacks the shown labels with the same heights remplit counted, and gives the list what
    // remains.
    for (QLabel* l : {labelIndisponible_.data(), labelNonValide_.data()}) {
        if (!l || l->isHidden()) continue;
        const int h = l->sizeHint().height();
        l->setGeometry(0, haut, r.right, h);
        haut += h;
    }
    liste_->setGeometry(0, haut, r.right, std::max(0, r.bottom - haut));
}

void TFenRappels::FormCloseQuery() {
    TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // Without a table, or while a tool window is already being closed, hiding is enough; starting
    // another closing would re-enter the first.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    base::fermeFenetreAnnexeDe(t, handle());
}

plat::LResult TFenRappels::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: FormResize(); return 0;
    case plat::WM_CLOSE: gereAnnexe([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TFenRappels* ouvreRappels(std::int32_t numero, std::uint8_t genre, const TcrochetsRappels& crochets,
                          TFenRappels*& ouverte, TFenRappels* (*cree)(std::int32_t numero)) {
    TcontenuRappels essai;
    // A trial filling, thrown away: a number without figure or a figure without objects is turned
    // down before any place is reserved or window made. The hook therefore runs twice for one
    // opening, here and in remplit.
    if (!crochets.remplit || !crochets.remplit(numero, essai)) return nullptr;
    const bool vide = std::all_of(essai.groupes.begin(), essai.groupes.end(),
                                  [](const TgroupeRappels& g) { return g.definitions.empty(); });
    if (vide) {
        base::afficheMessage(phraseRappels(crochets, phraseRappelsAucunObjet),
                             phraseRappels(crochets, phraseRappelsErreur));
        return nullptr;
    }
    TtableDesVariablesPartagees* t = crochets.table ? crochets.table() : nullptr;
    if (!t || !plat::widgetApplication()) return nullptr;
    if (!base::reserveFenetreAnnexe(t, crochets.fenetreFigure ? crochets.fenetreFigure(numero) : 0, numero)) return nullptr;
    ouverte = cree ? cree(numero) : new TFenRappels(numero, crochets);
    // The shared table names the window before the filling hooks run and before it is shown.
    t->typeFenetreAnnexe = genre;
    t->fenetreAnnexe = ouverte->handle();
    ouverte->remplit();
    plat::showWindow(ouverte->handle(), plat::SW_SHOW);
    // Scrolled after showing, when the list has its final size.
    if (ouverte->indexEnHaut() >= 0) ouverte->montreEnHaut(ouverte->indexEnHaut());
    return ouverte;
}

void fermeRappels(TFenRappels*& ouverte) {
    // The caller's pointer is cleared first, so a call that comes back during the closing finds
    // nothing to close.
    TFenRappels* f = std::exchange(ouverte, nullptr);
    if (!f) return;
    plat::showWindow(f->handle(), plat::SW_HIDE);
    plat::setParent(f->handle(), 0);
    delete f;
}

void remontreRappels(TFenRappels* ouverte) {
    if (!ouverte) return;
    if (QWidget* cadre = ouverte->frame()) cadre->showNormal();
    plat::showWindow(ouverte->handle(), plat::SW_SHOWNORMAL);
}

}  // namespace fen
