#include "plane/render/fenetrefigure.h"

#include <QObject>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/etat.h"
#include "base/messagesprives.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/render/evenements.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/text/execution.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"

namespace vr {

std::array<TVRFen*, nombreFiguresOuvertes> tableFenetresFigures{};

namespace {

// Frees a window whose handler was running when the host destroyed it, once back in the loop.
class Abandon final : public QObject {
public:
    explicit Abandon(TVRFen* fenetre) : fenetre_(fenetre) {}
    ~Abandon() override { delete fenetre_; }

private:
    TVRFen* fenetre_;
};

}  // namespace

TVRFen* fenetreFigureHote(std::int32_t numero) {
    if (numero < 1 || numero > nombreFiguresOuvertes) return nullptr;
    return tableFenetresFigures[static_cast<std::size_t>(numero - 1)];
}

TVRFen::TVRFen(std::int32_t numero, plat::Hwnd hote)
    : WidgetWindow(plat::WindowKind::Child, hote), numero_(numero), hote_(hote) {
    setBackground(plat::rgb(255, 255, 255));
    plat::setWindowText(handle(), "VRFen");
}

TVRFen::~TVRFen() {
    plat::killTimer(handle(), minuterieBattement);
    destroy();
}

void TVRFen::libere(TVRFen* fenetre) {
    if (!fenetre) return;
    plat::killTimer(fenetre->handle(), minuterieBattement);
    if (fenetre->occupe_ == 0) {
        delete fenetre;
        return;
    }
    fenetre->abandonne_ = true;
    fenetre->numero_ = 0;
    plat::showWindow(fenetre->handle(), plat::SW_HIDE);
}

void TVRFen::lisRectangleHote() { plat::getWindowRect(hote_, rectangleHote_); }

void TVRFen::transmet() {
    if (numero_ != 0) traiteMessageVRParNumero(numero_, &messageEnCours);
}

void TVRFen::paint(plat::Dc& dc, const plat::PaintStruct&) {
    if (numero_ != 0) repeintFigureVRparNumero(numero_, &dc);
}

void TVRFen::pression(std::uint32_t message, plat::WParam w, plat::LParam l) {
    // Shown while another window is active: the press activates it before anything else.
    const plat::Hwnd active = plat::getActiveWindow();
    const plat::Hwnd racine = plat::rootWindow(handle());
    if (active == 0 || (active != handle() && active != racine)) plat::activateWindow(racine != 0 ? racine : handle());
    if (numero_ == 0) return;
    if (message != plat::WM_LBUTTONDOWN && message != plat::WM_RBUTTONDOWN) return;  // other buttons: nothing
    messageEnCours.message = static_cast<std::int32_t>(message);
    messageEnCours.wParam = static_cast<std::int32_t>(w);
    messageEnCours.lParam = static_cast<std::int32_t>(l);
    const bool shift = (w & plat::MK_SHIFT) != 0;
    if (shift && (w & plat::MK_CONTROL)) {
        demandeEtExecuteLigne(numero_);
    } else if (shift && plat::keyIsDown(plat::VK_MENU)) {
        plat::send(hote_, plat::WM_KEYUP, toucheVersionHote, 0);
    } else if (shift) {
        VRAfficheMenu(numero_);
    } else if (doubleClic_) {
        doubleClic_ = false;
    } else {
        transmet();
    }
}

void TVRFen::perdActivation() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (basculement || (t && t->infoObjMontree) || base::boiteMessageOuverte) return;
    const TfigureVarenda* f = figureNumero(numero_);
    if (f && f->figureModifiee) plat::post(hote_, plat::WM_KEYUP, toucheTexteModifie, 0);
    plat::post(handle(), base::WM_DESACTIVEE, 0, 0);
}

plat::LResult TVRFen::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    if (numero_ == 0 && message != plat::WM_PAINT) return WidgetWindow::handleMessage(message, w, l);
    ++occupe_;
    plat::LResult r = 0;
    base::gardeEntree([&] {
        switch (message) {
        case plat::WM_LBUTTONDBLCLK:
            // The menu answers the double click; the press that comes with it is swallowed.
            doubleClic_ = true;
            VRAfficheMenu(numero_);
            if (numero_ != 0) pression(plat::WM_LBUTTONDOWN, w, l);
            break;
        case plat::WM_RBUTTONDBLCLK:  // only a second press
            pression(plat::WM_RBUTTONDOWN, w, l);
            break;
        case plat::WM_LBUTTONDOWN:
        case plat::WM_RBUTTONDOWN:
            pression(message, w, l);
            break;
        case plat::WM_MOUSEMOVE: {
            const plat::Hwnd active = plat::getActiveWindow();
            const bool activee = active != 0 && (active == handle() || active == plat::rootWindow(handle()));
            if (activee && (w & (plat::MK_LBUTTON | plat::MK_RBUTTON))) {
                messageEnCours = {plat::WM_MOUSEMOVE, static_cast<std::int32_t>(w), static_cast<std::int32_t>(l), 0};
                transmet();
            }
            break;
        }
        case plat::WM_LBUTTONUP:
        case plat::WM_RBUTTONUP:
            messageEnCours = {static_cast<std::int32_t>(message), static_cast<std::int32_t>(w),
                              static_cast<std::int32_t>(l), 0};
            transmet();
            break;
        case plat::WM_KEYDOWN:
        case plat::WM_CHAR:
        case plat::WM_KEYUP:
            messageEnCours = {static_cast<std::int32_t>(message), static_cast<std::int32_t>(w),
                              static_cast<std::int32_t>(l), 0};
            transmet();
            break;
        case plat::WM_COMMAND:
        case plat::WM_TIMER:
            if (message == plat::WM_TIMER && w == minuterieBattement) break;
            messageEnCours = {static_cast<std::int32_t>(message), static_cast<std::int32_t>(w),
                              static_cast<std::int32_t>(l), 0};
            transmet();
            break;
        case base::WM_IMPORTATION_A_INTEGRER:
            if (TfigureVarenda* f = figureNumero(numero_)) integreImportation(*f);
            break;
        case base::WM_REMONTRE_FIGURE:
            activeLaFigure(numero_);
            break;
        case base::WM_DESACTIVEE:
            desactiveLaFigure(numero_);
            break;
        case plat::WM_ACTIVATE:
            if (w == plat::WA_INACTIVE) perdActivation();
            r = WidgetWindow::handleMessage(message, w, l);
            break;
        default:
            r = WidgetWindow::handleMessage(message, w, l);
        }
    });
    if (--occupe_ == 0 && abandonne_) (new Abandon(this))->deleteLater();
    return r;
}

plat::Hwnd fenetreRacineHote(plat::Hwnd hote) {
    const plat::Hwnd racine = plat::rootWindow(hote);
    return racine != 0 ? racine : hote;
}

void libereFenetresFigures() {
    for (TVRFen*& v : tableFenetresFigures) delete std::exchange(v, nullptr);
}

void activeLaFigure(std::int32_t numero) {
    TVRFen* v = fenetreFigureHote(numero);
    TfigureVarenda* f = figureNumero(numero);
    if (!v || !f) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (base::fenetreAnnexeOuverte(t) && t->fenetreProprietaireAnnexe == v->handle()) {
        base::montreFenetreAnnexeDe(t, v->handle());
        return;
    }
    if (f->fenetreHotePrincipale == 0) f->fenetreHotePrincipale = fenetreRacineHote(v->hote());
    v->basculement = true;
    v->lisRectangleHote();
    plat::Rect r{};
    plat::getClientRect(v->hote(), r);
    f->fenetreDessin = v->handle();
    // Over the host's client area from its corner, whatever the host did with it meanwhile.
    if (plat::getParent(v->handle()) != v->hote()) plat::setParent(v->handle(), v->hote());
    plat::moveWindow(v->handle(), 0, 0, r.right - r.left, r.bottom - r.top);
    plat::showWindow(v->handle(), plat::SW_SHOW);
    plat::setFocus(v->handle());
    redessineFigure(*f);
    v->basculement = false;
    base::changeFigureActive(t, v->handle());
}

void desactiveLaFigure(std::int32_t numero) {
    TVRFen* v = fenetreFigureHote(numero);
    TfigureVarenda* f = figureNumero(numero);
    if (!v) return;
    if (f) f->fenetreDessin = f->fenetreHote;
    v->basculement = true;
    plat::showWindow(v->handle(), plat::SW_HIDE);
}

bool attendPeintureHote(const TfigureVarenda& f) {
    const TVRFen* v = fenetreFigureHote(f.numeroFigure);
    return !figureAutonome(f) && f.fenetreDessin == f.fenetreHote && !(v && v->peinteParHote);
}

}  // namespace vr
