// The recall list.
#include "fenetres/rappels.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace fen {

namespace {

constexpr std::int32_t largeurMinRappels = 200, margeLargeurRappels = 15, margeHauteurRappels = 15,
                       margeBasParentRappels = 25, margeLigneRappels = 10;
constexpr plat::Colorref bleuRappels = plat::rgb(0, 0, 255);
constexpr plat::Colorref rougeRappels = plat::rgb(255, 0, 0);

std::string phraseRappels(const TcrochetsRappels& c, std::uint16_t n) { return c.phrase ? c.phrase(n) : std::string(); }

}  // namespace

// Rows measured and painted through the library's record; headers in red plain text.
class TFenRappels::Delegue final : public QStyledItemDelegate {
public:
    explicit Delegue(TFenRappels& f) : QStyledItemDelegate(f.liste_), f_(f) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const auto i = static_cast<std::size_t>(index.row());
        if (i >= f_.lignes_.size()) return {0, 0};
        return {f_.lignes_[i].largeur + margeLigneRappels, std::max(1, f_.lignes_[i].hauteur)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto i = static_cast<std::size_t>(index.row());
        if (i >= f_.lignes_.size()) return;
        const Ligne& l = f_.lignes_[i];
        base::gardeEntree([&] {
            painter->save();
            const QRect r = option.rect;
            painter->fillRect(r, Qt::white);
            if (l.entete || !f_.crochets_.peint) {
                painter->setPen(l.entete ? QColor(255, 0, 0) : QColor(0, 0, 255));
                painter->drawText(r.adjusted(margeLigneRappels, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                  plat::toQString(l.texte));
            } else {
                plat::PainterDc dc(*painter);
                f_.crochets_.peint(dc, l.texte, r.left() + margeLigneRappels, r.top(), bleuRappels);
            }
            painter->restore();
        });
    }

private:
    TFenRappels& f_;
};

TFenRappels::TFenRappels(std::int32_t numero, const TcrochetsRappels& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero), crochets_(crochets) {
    QWidget* c = client();
    const auto label = [&](const char* nom) {
        auto* l = new QLabel(c);
        l->setObjectName(nom);
        l->setAlignment(Qt::AlignCenter);
        l->hide();
        return l;
    };
    labelIndisponible_ = label("LabelIndisponible");
    labelNonValide_ = label("LabelNonValide");
    liste_ = new QListWidget(c);
    liste_->setObjectName("ListBox1");
    liste_->setItemDelegate(new Delegue(*this));
    liste_->setUniformItemSizes(false);
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QPalette p = liste_->palette();
    p.setColor(QPalette::Base, Qt::white);
    liste_->setPalette(p);
    QObject::connect(liste_->verticalScrollBar(), &QScrollBar::rangeChanged, liste_,
                     [this](int, int) { permetToutEnHaut(); });
}

TFenRappels::~TFenRappels() { destroy(); }

std::string TFenRappels::texteLigne(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < lignes_.size() ? lignes_[static_cast<std::size_t>(i)].texte
                                                                   : std::string();
}

bool TFenRappels::estEntete(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < lignes_.size() && lignes_[static_cast<std::size_t>(i)].entete;
}

// Any entry may be brought to the top, the last one included: the header can head the list
// however few entries follow it.
void TFenRappels::permetToutEnHaut() {
    if (!liste_) return;
    QScrollBar* barre = liste_->verticalScrollBar();
    if (barre->maximum() < liste_->count() - 1) barre->setMaximum(liste_->count() - 1);
}

void TFenRappels::montreEnHaut(int entree) {
    if (!liste_) return;
    liste_->doItemsLayout();
    permetToutEnHaut();
    if (QListWidgetItem* it = liste_->item(entree)) liste_->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void TFenRappels::ajoute(std::string texte, bool entete) {
    Ligne l{std::move(texte), entete};
    const QFontMetrics m(liste_->font());
    if (entete || !crochets_.mesure) {
        l.largeur = m.horizontalAdvance(plat::toQString(l.texte));
        l.hauteur = m.height() + 2;
    } else {
        crochets_.mesure(l.texte, l.largeur, l.hauteur);
    }
    hauteurTotale_ += l.hauteur;
    plusLarge_ = std::max(plusLarge_, l.largeur + margeLigneRappels);
    lignes_.push_back(std::move(l));
    liste_->addItem(QString());
}

void TFenRappels::remplit() {
    if (!liste_ || !crochets_.remplit) return;
    TcontenuRappels contenu;
    if (!crochets_.remplit(numero_, contenu)) return;
    liste_->clear();
    lignes_.clear();
    indexEnHaut_ = -1;
    plat::setWindowText(handle(), contenu.titre + phraseRappels(crochets_, phraseRappelsObjetsDeLaFigure));
    labelNonValide_->setText(plat::toQString(phraseRappels(crochets_, crochets_.phraseNonValide)));
    labelIndisponible_->setText(plat::toQString(phraseRappels(crochets_, crochets_.phraseInterditDePilotage)));
    labelNonValide_->setVisible(contenu.nonValide);
    labelIndisponible_->setVisible(contenu.interditDePilotage);
    plat::setWindowPosition(handle(), crochets_.gauche, crochets_.haut);

    plusLarge_ = largeurMinRappels;
    hauteurTotale_ = margeHauteurRappels;
    for (const QLabel* l : {labelIndisponible_.data(), labelNonValide_.data()})
        if (!l->isHidden()) hauteurTotale_ += l->sizeHint().height();
    for (TgroupeRappels& g : contenu.groupes) {
        if (g.definitions.empty()) continue;
        if (g.entete == contenu.groupeEnHaut && contenu.groupeEnHaut != 0)
            indexEnHaut_ = static_cast<int>(lignes_.size());
        ajoute(phraseRappels(crochets_, g.entete), true);
        for (std::string& d : g.definitions) ajoute(std::move(d), false);
    }

    // As wide and high as the entries, within the parent's client area.
    std::int32_t largeur = plusLarge_ + margeLargeurRappels, hauteur = hauteurTotale_;
    if (plat::Rect parent{}; crochets_.rectangleParent && crochets_.rectangleParent(numero_, parent)) {
        largeur = std::min(largeur, parent.right - crochets_.gauche);
        hauteur = std::min(hauteur, parent.bottom - crochets_.haut - margeBasParentRappels);
    }
    plat::setClientSize(handle(), std::max(largeur, 0), std::max(hauteur, 0));
    if (crochets_.rattache) crochets_.rattache(numero_, handle());
    FormResize();
}

void TFenRappels::FormResize() {
    if (!liste_) return;
    const plat::Rect r = clientRect();
    int haut = 0;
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
    if (t && t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    base::fermeFenetreAnnexeDe(t, handle());
}

plat::LResult TFenRappels::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: FormResize(); return 0;
    case plat::WM_CLOSE: base::gardeEntree([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TFenRappels* ouvreRappels(std::int32_t numero, std::uint8_t genre, const TcrochetsRappels& crochets,
                          TFenRappels*& ouverte) {
    TcontenuRappels essai;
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
    ouverte = new TFenRappels(numero, crochets);
    t->typeFenetreAnnexe = genre;
    t->fenetreAnnexe = ouverte->handle();
    ouverte->remplit();
    plat::showWindow(ouverte->handle(), plat::SW_SHOW);
    if (ouverte->indexEnHaut() >= 0) ouverte->montreEnHaut(ouverte->indexEnHaut());
    return ouverte;
}

void fermeRappels(TFenRappels*& ouverte) {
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
