// The object information popup.
#include "plane/mathtext/infoobjet.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <string>

#include "base/erreurs.h"
#include "base/etatcharge.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/widgetwindow.h"

namespace vr {

namespace {

// Pixels left free between the text and each edge, so it counts twice in every client size: a text
// 60 wide gives a client 68 wide.
constexpr int marge = 4;
constexpr plat::Colorref presqueNoir = plat::rgb(1, 0, 0);
constexpr plat::Colorref argent = plat::rgb(192, 192, 192);

// Halves go to the even neighbour in the default rounding mode: 10.5 gives 10, 11.5 gives 12.
int arrondiInfo(double v) { return static_cast<int>(std::nearbyint(v)); }

// The system's tooltip background.
plat::Colorref fondInfoBulle() {
    const QColor c = QApplication::palette().color(QPalette::ToolTipBase);
    return plat::rgb(std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()));
}

// Measures its text in montre, then draws it later in paint. The text and its top are kept between
// the two, because a repaint can come long after the call that showed it.
class TInfoObj final : public plat::WidgetWindow {
public:
    TInfoObj() : WidgetWindow(plat::WindowKind::Popup) {
        setBackground(fondInfoBulle());
        if (QWidget* c = client()) {
            c->setFocusPolicy(Qt::NoFocus);
            c->setFont(policeFiche("MS Sans Serif", 11));
        }
    }
    ~TInfoObj() override { destroy(); }

    void montre(std::int32_t x, std::int32_t y, std::string_view texte) {
        // Copied and cut to 255 characters, so that later repaints don't depend on the caller's
        // buffer.
        texte_.assign(texte.substr(0, 255));
        // The measure needs a flag, but its answer is not used here: a text with an incorrect
        // expression is shown all the same.
        bool drapeau = false;
        const Encombrement e = encombrementExpression(texte_, drapeau, grilleCourante());
        dessus_ = e.dessus;
        // dessus is negative when something rises above the line. With dessus -10 and dessous 20
        // the height is 30 + 8 = 38.
        const int largeurClient = e.largeur + 2 * marge, hauteurClient = e.dessous - e.dessus + 2 * marge;
        plat::setClientSize(handle(), largeurClient, hauteurClient);
        // Borderless: the outer size is the client size.
        const plat::Point p = placeInfoObj(x, y, largeurClient, hauteurClient, plat::desktopRect());
        plat::setWindowPosition(handle(), p.x, p.y);
        plat::invalidateRect(handle(), nullptr, true);
        plat::showWindow(handle(), plat::SW_SHOWNOACTIVATE);
    }

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        base::gardeEntree([&] { FormPaint(dc); });
    }

private:
    void FormPaint(plat::Dc& dc) {
        std::int32_t couleurExpression = std::int32_t(bleu), couleurTexte = std::int32_t(bleu);
        std::int32_t styleExpression = 2, styleTexte = 0;
        // Positions are given in cells, hence the divisions. Subtracting dessus_ lowers the line
        // enough for its highest part to start at the margin: with dessus_ at -10 the line starts
        // at 14 pixels and its top at 4.
        ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte_, couleurExpression, double(marge) / larg(),
                                              double(marge - dessus_) / haut(), couleurTexte, styleExpression,
                                              styleTexte, 0);
        plat::Rect r{};
        plat::getClientRect(handle(), r);
        // right and bottom lie just outside the client, so the last visible column and row are l -
        // 1 and h - 1.
        const double l = r.right, h = r.bottom;
        DessineSegment(dc, 1, std::int32_t(presqueNoir), 0, h - 1, l, h - 1);
        DessineSegment(dc, 1, std::int32_t(presqueNoir), l - 1, 0, l - 1, h);
        DessineSegment(dc, 1, std::int32_t(argent), 0, 0, l, 0);
        DessineSegment(dc, 1, std::int32_t(argent), 0, 0, 0, h);
    }

    std::string texte_;
    std::int32_t dessus_ = 0;
};

// Freed by fermeInfoObj, also when the library unloads.
constinit base::EtatCharge<TInfoObj> popup;

}  // namespace

// Each axis is settled by itself: right of the point, else left, else centred; below, else above,
// else centred. On a screen 0 to 1024, x = 1000 and W = 100 fail on the right (1108) and give 896
// on the left.
plat::Point placeInfoObj(std::int32_t x, std::int32_t y, std::int32_t W, std::int32_t H, const plat::Rect& e) {
    const bool aDroite = x + 8 + W < e.right;
    const bool aGauche = x - 4 - W > e.left;
    const bool dessous = y + 16 + H < e.bottom;
    const bool dessus = y - 4 - H > e.top;
    // This corner serves only when all four sides fail; if one axis still fits, the other is
    // centred instead.
    if (!aDroite && !aGauche && !dessous && !dessus) return {20, 20};
    plat::Point p;
    p.x = aDroite ? x + 8 : aGauche ? x - 4 - W : arrondiInfo((e.left + e.right - W) / 2.0);
    p.y = dessous ? y + 16 : dessus ? y - 4 - H : arrondiInfo((e.top + e.bottom - H) / 2.0);
    return p;
}

void afficheInfoObj(std::int32_t x, std::int32_t y, std::string_view texte) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!plat::widgetApplication()) return;
    // One window serves successive calls until fermeInfoObj frees it; a later call then creates a
    // new one.
    if (!popup) popup.cree();
    // Set before the popup shows, so that no figure window takes its showing for leaving.
    if (t) t->infoObjMontree = true;
    popup->montre(x, y, texte);
}

void fermeInfoObj() {
    // Without a popup the shared flag is left as it is. Otherwise the flag is cleared last, so it
    // still stands while the window is hidden and freed.
    if (!popup) return;
    plat::showWindow(popup->handle(), plat::SW_HIDE);
    popup.libere();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->infoObjMontree = false;
}

plat::Hwnd fenetreInfoObj() { return popup ? popup->handle() : 0; }

}  // namespace vr

VK_EXPORT void afficheInfoObj(std::int32_t x, std::int32_t y, const base::ChaineCourte* texte) {
    // A null text is shown as an empty one; it does not close the popup.
    base::gardeEntree([&] { vr::afficheInfoObj(x, y, texte ? texte->vue() : ""); });
}

VK_EXPORT void fermeInfoObj() { base::gardeEntree([] { vr::fermeInfoObj(); }); }
