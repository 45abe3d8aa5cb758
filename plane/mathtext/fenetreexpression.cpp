// The expression window.
#include "plane/mathtext/fenetreexpression.h"

#include <QPushButton>
#include <QPointer>
#include <cmath>
#include <string>

#include "base/erreurs.h"
#include "base/etatcharge.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/widgetwindow.h"

namespace vr {

namespace {

int arrondiFenetre(double v) { return static_cast<int>(std::nearbyint(v)); }

// Built once, then reused: prepare measures the expression, sizes the window and stores the text
// position, and each paint draws from those stored values without measuring again. The Ok button
// frees nothing itself; it posts a request, and fermeFenetreExpression does the release.
class TFenetreExpression final : public plat::WidgetWindow {
public:
    TFenetreExpression() {
        plat::setWindowText(handle(), "Dessin d'une expression");
        setBackground(blanc);
        QWidget* client = this->client();
        client->setFocusPolicy(Qt::NoFocus);
        client->setFont(policeFiche("MS Sans Serif", 11));
        boutonOk_ = new QPushButton("Ok", client);
        boutonOk_->setObjectName("BoutonOk");
        boutonOk_->resize(largeurBoutonOk, hauteurBoutonOk);
        QObject::connect(boutonOk_, &QPushButton::clicked, [] { base::gardeEntree([] { BoutonOkClick(); }); });
    }
    // Called here, while the members and the paint override still exist; in the base destructor a
    // virtual call would no longer reach them.
    ~TFenetreExpression() override { destroy(); }

    // Hides the window first, so that the move and the resize are not seen; montreExpression shows
    // it again once it has its parent.
    void prepare(plat::Hwnd appelant, std::string_view expression, std::int32_t x, std::int32_t y) {
        plat::showWindow(handle(), plat::SW_HIDE);
        plat::setWindowPosition(handle(), x, y);
        setBorderIcons(false);
        appelant_ = appelant;
        // A copy cut to 255 characters: later paints need the text after the caller's view may
        // have gone.
        expression_.assign(expression.substr(0, 255));

        // Measured in the size in force, drawn in size 1.
        bool drapeau = false;
        const Encombrement e = encombrementExpression(expression_, drapeau, grilleCourante());
        dessus_ = e.dessus;
        dessous_ = e.dessous;
        largeur_ = e.largeur;
        // At least 10 pixels on each side: a width of 200 gives a client of 220 and texteX_ 10,
        // while a width of 40 falls back to 150 and texteX_ 55.
        const int largeurClient = std::max(largeur_ + 20, largeurMinFenetreExpression);
        texteX_ = arrondiFenetre(largeurClient / 2.0 - largeur_ / 2.0);
        // The 6 extra pixels leave 3 above the button and 3 below. With dessus_ -12 and dessous_
        // 8, the height is 20 + 25 + 6 = 51 and the button's top is at 23.
        const int hauteurClient = (dessous_ - dessus_) + hauteurBoutonOk + 6;
        plat::setClientSize(handle(), largeurClient, hauteurClient);
        if (boutonOk_)
            boutonOk_->move(arrondiFenetre(largeurClient / 2.0 - largeurBoutonOk / 2.0), hauteurClient - hauteurBoutonOk - 3);
        // dessus_ is measured from the text's own origin, so its negation puts the top of the
        // expression on row 0.
        texteY_ = -dessus_;
        plat::invalidateRect(handle(), nullptr, true);
    }

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        base::gardeEntree([&] { FormPaint(dc); });
    }

private:
    // Posted rather than run directly, so that the click handler returns before the window owning
    // the button is destroyed.
    static void BoutonOkClick() {
        if (const TtableDesVariablesPartagees* t = tablePartagee())
            plat::post(t->fenetreMereVR, base::WM_FERME_FENETRE_EXPRESSION, 0, 0);
    }

    void FormPaint(plat::Dc& dc) {
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, 1, bleu));
        base::ObjetSelectionne brosse(dc, plat::createSolidBrush(blanc), plat::NULL_BRUSH);
        SetFontTailleEtType(1, 0);
        SetTexteCoul(dc, std::int32_t(bleuMarine));
        // Guarded apart from paint, so that a failure in the drawing still reaches the font reset
        // below.
        base::gardeEntree([&] {
            // The position is passed as a fraction of larg() and haut(); without the casts to
            // double, integer division would truncate it.
            KRexpformTailleTypCol(dc, expression_, 1, double(texteX_) / larg(), double(texteY_) / haut(), 0,
                                  std::int32_t(bleuMarine));
        });
        SetFontTailleEtType(0, 0);
    }

    QPointer<QPushButton> boutonOk_;
    plat::Hwnd appelant_ = 0;
    std::string expression_;
    std::int32_t texteX_ = 0, texteY_ = 0;
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
};

// Freed by fermeFenetreExpression, also when the library unloads.
constinit base::EtatCharge<TFenetreExpression> fenetre;

}  // namespace

void montreExpression(plat::Hwnd appelant, std::string_view expression, std::int32_t x, std::int32_t y) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    if (!t->expressionOuverte || !fenetre) fenetre.cree();
    fenetre->prepare(appelant, expression, x, y);
    // Set only after prepare has succeeded: if the first opening throws, the flag stays false and
    // the next call creates the window anew.
    t->expressionOuverte = true;
    // Inside the caller's parent window, at (x, y) in it; on the screen without one.
    plat::setParent(fenetre->handle(), plat::getParent(appelant));
    plat::showWindow(fenetre->handle(), plat::SW_SHOW);
}

// Does nothing when no window is open, so repeated calls are harmless. fermetureAnnexeEnCours
// stays true for the whole teardown, and expressionOuverte is cleared only after the release.
void fermeFenetreExpression() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !t->expressionOuverte) return;
    t->fermetureAnnexeEnCours = true;
    if (fenetre) {
        plat::showWindow(fenetre->handle(), plat::SW_HIDE);
        // Detached before the release, so that the host window no longer has it as a child when it
        // is destroyed.
        plat::setParent(fenetre->handle(), 0);
    }
    fenetre.libere();
    t->fermetureAnnexeEnCours = false;
    t->expressionOuverte = false;
}

bool expressionSecondaireActive() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    return t && t->expressionOuverte && fenetre && plat::getActiveWindow() == fenetre->handle();
}

plat::Hwnd fenetreExpression() { return fenetre ? fenetre->handle() : 0; }

}  // namespace vr

VK_EXPORT void montreExpression(plat::Hwnd fenetre, const base::ChaineCourte* expression, std::int32_t x,
                                std::int32_t y) {
    // A null expression is shown as an empty text.
    base::gardeEntree([&] { vr::montreExpression(fenetre, expression ? expression->vue() : "", x, y); });
}

// The vr:: qualifier matters: unqualified, the name would find this exported function and recurse
// without end.
VK_EXPORT void fermeFenetreExpression() { base::gardeEntree([] { vr::fermeFenetreExpression(); }); }

VK_EXPORT bool expressionSecondaireActive() {
    return base::gardeEntree<bool>(false, [] { return vr::expressionSecondaireActive(); });
}
