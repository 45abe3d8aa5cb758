// The math-row list.
#include "fenetres/listemath.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "base/erreurs.h"
#include "fenetres/annexes.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"
#include "platform/qtinput.h"

namespace fen {

namespace {

constexpr plat::Colorref blancListeMath = plat::rgb(255, 255, 255);
constexpr plat::Colorref bleuListeMath = plat::rgb(0, 0, 255);

// Alpha is dropped; the channels run from 0 to 255, so the casts lose nothing.
plat::Colorref couleurListeMath(const QColor& c) {
    return plat::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue()));
}

}  // namespace

// The rows measured and painted by their math text.
class ListeMath::Delegue final : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and deletes it; setItemDelegate does not take ownership.
    explicit Delegue(ListeMath& liste) : QStyledItemDelegate(&liste), liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const int i = index.row();
        if (i < 0 || i >= liste_.nombre()) return {0, 0};
        const LigneMath& l = liste_.ligne(i);
        // A line from -12 to 4 is 16 high; an empty one still gets 1 pixel.
        return {l.largeur + marge, std::max(1, hauteurLigne(l))};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int i = index.row();
        if (i < 0 || i >= liste_.nombre()) return;
        base::gardeEntree([&] {
            painter->save();
            {
                // The inner block ends the DC's life before the painter is restored.
                plat::PainterDc dc(*painter);
                const QRect r = option.rect;
                // QRect's right and bottom lie inside the rectangle, the DC's outside: a row 100
                // wide from 0 has right() 99 and is passed as 100.
                liste_.peintLigne(dc, i, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                  (option.state & QStyle::State_Selected) != 0);
            }
            painter->restore();
        });
    }

private:
    ListeMath& liste_;
};

// The hooks are kept by reference, so their record must outlive the list.
ListeMath::ListeMath(const CrochetsListeMath& crochets, QWidget* parent)
    : QListWidget(parent), crochets_(crochets), couleurTexte_(bleuListeMath) {
    setItemDelegate(new Delegue(*this));
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QPalette p = palette();
    // The area below the last row then matches the white the rows are painted with.
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
}

ListeMath::~ListeMath() = default;

void ListeMath::vide() {
    // The items go first, so no item is ever left without its measured line.
    clear();
    lignes_.clear();
    donnees_.clear();
}

int ListeMath::ajoute(std::string_view texte, std::int32_t donnee) {
    LigneMath l;
    if (crochets_.mesure) {
        crochets_.mesure(l, texte);
    } else {
        const QFontMetrics m(font());
        l.texte.assign(texte);
        l.largeur = m.horizontalAdvance(plat::toQString(l.texte));
        // Measured from the baseline: an ascent of 11 and a descent of 3 give -11 and 4, a height
        // of 15.
        l.dessus = -m.ascent();
        l.dessous = m.descent() + 1;
    }
    return ajoute(std::move(l), donnee);
}

int ListeMath::ajoute(LigneMath ligne, std::int32_t donnee) {
    // The line and its number are stored before the item is added, because the view may ask the
    // delegate for the new row's size at once. Row i must mean the same in both vectors and in the
    // view.
    lignes_.push_back(std::move(ligne));
    donnees_.push_back(donnee);
    // The item's own text serves accessibility and keyboard search only: the delegate paints.
    addItem(QString::fromLatin1(lignes_.back().texte.c_str()));
    return nombre() - 1;
}

std::string ListeMath::texte(int i) const {
    return i >= 0 && i < nombre() ? std::string(ligne(i).texte.c_str()) : std::string();
}

void ListeMath::choixMultiple(bool multiple) {
    setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListeMath::estChoisie(int i) const {
    const QListWidgetItem* it = item(i);
    return it && it->isSelected();
}

void ListeMath::choisit(int i, bool choisie) {
    QListWidgetItem* it = item(i);
    if (!it) return;
    // In single selection, making the row current also selects it and drops the previous one.
    if (choisie && selectionMode() == QAbstractItemView::SingleSelection) {
        setCurrentItem(it);
        return;
    }
    it->setSelected(choisie);
    // NoUpdate moves the current row without touching the selection; the default would deselect
    // the other chosen rows.
    if (choisie) setCurrentItem(it, QItemSelectionModel::NoUpdate);
}

// The indexes come in ascending order, whatever order the rows were clicked in.
std::vector<int> ListeMath::choisies() const {
    std::vector<int> r;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected()) r.push_back(i);
    return r;
}

void ListeMath::montreEnHaut(int i) {
    if (QListWidgetItem* it = item(i)) scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void ListeMath::peintLigne(plat::Dc& dc, int i, const plat::Rect& r, bool choisie) const {
    if (i < 0 || i >= nombre()) return;
    const bool marquee = choisie && !lectureSeule_;
    const plat::Colorref fond =
        marquee ? couleurListeMath(palette().color(QPalette::Active, QPalette::Highlight)) : blancListeMath;
    // A read-only list keeps its selection but paints it like the other rows. The Active colour
    // group keeps the highlight the same when the list loses the focus.
    const plat::Colorref texte = marquee ? blancListeMath : couleurTexte_;
    const plat::HBrush brosse = plat::createSolidBrush(fond);
    dc.fillRect(r, brosse);
    plat::deleteObject(brosse);
    dc.setBkMode(plat::TRANSPARENT);
    const LigneMath& l = ligne(i);
    if (crochets_.dessine) {
        // dessus is 0 or negative: for a row at 40 and a dessus of -12 the origin is 52, which
        // puts the line's top back at 40. Plain text below is placed by its top instead.
        crochets_.dessine(l, dc, texte, r.left + marge, r.top - l.dessus);
    } else {
        dc.setTextColor(texte);
        dc.textOut(r.left + marge, r.top, l.texte.c_str());
    }
}

void ListeMath::keyPressEvent(QKeyEvent* e) {
    bool prise = false;
    // The handler is asked first; a key it does not take, or one without a virtual key, gets the
    // list's usual handling.
    if (toucheBas) {
        const std::uint32_t vk = plat::virtualKey(*e);
        if (vk != 0) gereAnnexe([&] { prise = toucheBas(vk); });
    }
    if (prise) {
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void ListeMath::mouseDoubleClickEvent(QMouseEvent* e) {
    QListWidget::mouseDoubleClickEvent(e);
    // A double click in the empty area below the rows is ignored.
    if (doubleClic && itemAt(e->position().toPoint())) gereAnnexe([&] { doubleClic(); });
}

}  // namespace fen
