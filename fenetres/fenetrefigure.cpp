/*
 * Runs a child window laid over a host window and routes its messages to a library's hooks.
 * handleMessage sorts them: those meant for the figure go into messageEnCours and on to the
 * transmet hook, the others lead to activation, deactivation, the menu or the base class.
 * activeLaFigure and desactiveLaFigure move the figure's drawing between this window and the host,
 * and basculement makes perdActivation ignore an activation lost meanwhile. occupe_ counts the
 * handlers under way, so that libere can put off the deletion until the outermost one has
 * returned.
 */
#include "fenetres/fenetrefigure.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/etat.h"
#include "base/fenetres.h"
#include "base/messagesprives.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"

namespace fen {

namespace {

// Frees a window whose handler was running when the host destroyed it, once back in the loop.
class AbandonFenetre final : public QObject {
public:
    explicit AbandonFenetre(TFenetreFigure* fenetre) : fenetre_(fenetre) {}
    // Runs from the event loop through deleteLater, when the handler that was using the window has
    // unwound.
    ~AbandonFenetre() override { delete fenetre_; }

private:
    TFenetreFigure* fenetre_;
};

bool fenetreActiveEst(plat::Hwnd fenetre) {
    const plat::Hwnd active = plat::getActiveWindow();
    // Without the test for 0, a missing active window could match a root window that is also 0.
    return active != 0 && (active == fenetre || active == plat::rootWindow(fenetre));
}

TmessageFenetre messageDe(std::uint32_t message, plat::WParam w, plat::LParam l) {
    return {static_cast<std::int32_t>(message), static_cast<std::int32_t>(w), static_cast<std::int32_t>(l), 0};
}

}  // namespace

TFenetreFigure* fenetreDe(const TtableFenetresFigures& table, std::int32_t numero) {
    // Number 1 is slot 0 and 64 is slot 63; 0, the number of a window given up by libere, finds
    // nothing.
    if (numero < 1 || numero > static_cast<std::int32_t>(nombreFenetresFigures)) return nullptr;
    return table[static_cast<std::size_t>(numero - 1)];
}

std::int32_t premierNumeroLibre(bool (*libre)(std::int32_t numero)) {
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(nombreFenetresFigures); ++n)
        if (libre(n)) return n;
    return 0;
}

void libereFenetres(TtableFenetresFigures& table) {
    // The slot is emptied before the destructor runs, so a lookup made meanwhile finds null and
    // not a window half destroyed. The delete does not wait as libere does: no handler of these
    // windows may be running.
    for (TFenetreFigure*& v : table) delete std::exchange(v, nullptr);
}

// Keeps the address of the hook record, not a copy: the record must outlive the window.
TFenetreFigure::TFenetreFigure(std::int32_t numero, plat::Hwnd hote, const TcrochetsFenetre& crochets)
    : WidgetWindow(plat::WindowKind::Child, hote), numero_(numero), hote_(hote), crochets_(&crochets) {
    setBackground(plat::rgb(255, 255, 255));
    plat::setWindowText(handle(), "VRFen");
}

TFenetreFigure::~TFenetreFigure() {
    plat::killTimer(handle(), minuterieBattement);
    destroy();
}

// Deletes at once when no handler runs. Otherwise the window is only marked and hidden, and
// handleMessage arranges the deletion when occupe_ falls back to 0. The heartbeat stops in both
// cases.
void TFenetreFigure::libere(TFenetreFigure* fenetre) {
    if (!fenetre) return;
    plat::killTimer(fenetre->handle(), minuterieBattement);
    if (fenetre->occupe_ == 0) {
        delete fenetre;
        return;
    }
    fenetre->abandonne_ = true;
    // From here on transmet and paint call no hook, and the handler still running can see from the
    // 0 that its figure is gone.
    fenetre->numero_ = 0;
    plat::showWindow(fenetre->handle(), plat::SW_HIDE);
}

void TFenetreFigure::lisRectangleHote() { plat::getWindowRect(hote_, rectangleHote_); }

void TFenetreFigure::transmet() {
    if (numero_ != 0 && crochets_->transmet) crochets_->transmet(numero_, messageEnCours);
}

void TFenetreFigure::paint(plat::Dc& dc, const plat::PaintStruct&) {
    if (numero_ != 0 && crochets_->repeint) crochets_->repeint(numero_, dc);
}

void TFenetreFigure::pression(std::uint32_t message, plat::WParam w, plat::LParam l) {
    // Shown while another window is active: the press activates it before anything else.
    const plat::Hwnd active = plat::getActiveWindow();
    const plat::Hwnd racine = plat::rootWindow(handle());
    if (active == 0 || (active != handle() && active != racine)) plat::activateWindow(racine != 0 ? racine : handle());
    // Read after the activation, not before: a 0 means that libere has run, and no hook may be
    // called.
    if (numero_ == 0) return;
    if (message != plat::WM_LBUTTONDOWN && message != plat::WM_RBUTTONDOWN) return;  // other buttons: nothing
    messageEnCours = messageDe(message, w, l);
    // The order of the tests settles combinations: Shift+Ctrl+Alt counts as Shift+Ctrl. Alt is
    // asked of the keyboard because the message's wParam carries flags for Shift and Ctrl but none
    // for Alt.
    const bool shift = (w & plat::MK_SHIFT) != 0;
    if (shift && (w & plat::MK_CONTROL)) {
        if (crochets_->executionDirecte) crochets_->executionDirecte(numero_);
    } else if (shift && plat::keyIsDown(plat::VK_MENU)) {
        plat::send(hote_, plat::WM_KEYUP, toucheVersionHote, 0);
    } else if (shift) {
        if (crochets_->afficheMenu) crochets_->afficheMenu(numero_);
    } else if (doubleClic_) {
        // Cleared by the press it swallows, so the next plain press is transmitted again.
        doubleClic_ = false;
    } else {
        transmet();
    }
}

void TFenetreFigure::perdActivation() {
    const TtableDesVariablesPartagees* t = crochets_->table ? crochets_->table() : nullptr;
    // A switch of this window, a shown object information or an open message box takes the
    // activation only for a time: the figure stays active.
    if (basculement || (t && t->infoObjMontree) || base::boiteMessageOuverte) return;
    if (crochets_->figureModifiee && crochets_->figureModifiee(numero_))
        plat::post(hote_, plat::WM_KEYUP, toucheTexteModifie, 0);
    // Posted, so the hiding happens after the current activation change is over, and after the
    // host's notice above was queued. It comes back through handleMessage to desactiveLaFigure.
    plat::post(handle(), base::WM_DESACTIVEE, 0, 0);
}

// Compares the host's rectangle with the one last noted, by activeLaFigure or by an earlier beat,
// to notice a host that was moved or resized.
void TFenetreFigure::battement() {
    if (!crochets_->redimensionne) return;  // this library's hosts tell every change themselves
    plat::Rect r{};
    plat::getWindowRect(hote_, r);
    if (r.left == rectangleHote_.left && r.top == rectangleHote_.top && r.right == rectangleHote_.right &&
        r.bottom == rectangleHote_.bottom)
        return;
    if (plat::isWindowVisible(handle())) {
        // rectangleHote_ is left as it was on purpose of the sequence: the next beat, with the
        // window hidden, still finds the difference, notes the new rectangle and calls
        // redimensionne.
        desactiveLaFigure(*this);
        return;
    }
    rectangleHote_ = r;
    crochets_->redimensionne(numero_);
}

plat::LResult TFenetreFigure::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    if (numero_ == 0 && message != plat::WM_PAINT) return WidgetWindow::handleMessage(message, w, l);
    // A count and not a flag, since a hook that runs a menu or a dialog can let further messages
    // in before it returns.
    ++occupe_;
    plat::LResult r = 0;
    base::gardeEntree([&] {
        switch (message) {
        case plat::WM_LBUTTONDBLCLK:
            // The menu answers the double click; the press that comes with it is swallowed.
            doubleClic_ = true;
            if (crochets_->afficheMenu) crochets_->afficheMenu(numero_);
            // The menu may have led to the figure's destruction; the number is then 0 and the
            // press is dropped.
            if (numero_ != 0) pression(plat::WM_LBUTTONDOWN, w, l);
            break;
        case plat::WM_RBUTTONDBLCLK:  // only a second press
            pression(plat::WM_RBUTTONDOWN, w, l);
            break;
        case plat::WM_LBUTTONDOWN:
        case plat::WM_RBUTTONDOWN:
            pression(message, w, l);
            break;
        case plat::WM_MOUSEMOVE:
            // Only drags reach the figure: a move without a button held, or while another window
            // is active, is ignored.
            if (fenetreActiveEst(handle()) && (w & (plat::MK_LBUTTON | plat::MK_RBUTTON))) {
                messageEnCours = messageDe(message, w, l);
                transmet();
            }
            break;
        case plat::WM_LBUTTONUP:
        case plat::WM_RBUTTONUP:
        case plat::WM_KEYDOWN:
        case plat::WM_CHAR:
        case plat::WM_KEYUP:
        case plat::WM_COMMAND:
            messageEnCours = messageDe(message, w, l);
            transmet();
            break;
        case plat::WM_TIMER:
            // The heartbeat is the window's own; any other timer belongs to the figure and is
            // transmitted.
            if (w == minuterieBattement) {
                battement();
                break;
            }
            messageEnCours = messageDe(message, w, l);
            transmet();
            break;
        case base::WM_IMPORTATION_A_INTEGRER:
            if (crochets_->importe) crochets_->importe(numero_);
            break;
        case base::WM_IMPRIMER:
            if (crochets_->imprime) crochets_->imprime(numero_);
            break;
        case base::WM_REMONTRE_FIGURE:
            activeLaFigure(*this);
            break;
        case base::WM_DESACTIVEE:
            desactiveLaFigure(*this);
            break;
        case plat::WM_ACTIVATE:
            if (w == plat::WA_INACTIVE) perdActivation();
            r = WidgetWindow::handleMessage(message, w, l);
            break;
        default:
            r = WidgetWindow::handleMessage(message, w, l);
        }
    });
    // Only the outermost handler hands the window over, and through the event loop, because
    // callers of this method may still be using it.
    if (--occupe_ == 0 && abandonne_) (new AbandonFenetre(this))->deleteLater();
    return r;
}

plat::Hwnd fenetreRacine(plat::Hwnd hote) {
    const plat::Hwnd racine = base::fenetreRacine(hote);
    return racine != 0 ? racine : hote;
}

bool annexeDe(const TFenetreFigure& v) {
    const TtableDesVariablesPartagees* t = v.crochets().table ? v.crochets().table() : nullptr;
    // The shared table names the tool window's owner, so one opened for another figure does not
    // count.
    return t && base::fenetreAnnexeOuverte(t) && t->fenetreProprietaireAnnexe == v.handle();
}

// Does nothing for a window without a number or a figure that is no longer open. Otherwise it
// redirects the drawing, lays the window over the host, shows it and only then redraws, at the
// final size.
void activeLaFigure(TFenetreFigure& v) {
    const TcrochetsFenetre& c = v.crochets();
    const std::int32_t numero = v.numero();
    if (numero == 0 || (c.figureOuverte && !c.figureOuverte(numero))) return;
    TtableDesVariablesPartagees* t = c.table ? c.table() : nullptr;
    if (annexeDe(v)) {
        // The tool window comes to the front and the figure stays inactive, with basculement
        // untouched.
        base::montreFenetreAnnexeDe(t, v.handle());
        return;
    }
    v.basculement = true;
    // Gives battement its point of comparison; an outdated rectangle would make the first beat
    // deactivate the figure again.
    v.lisRectangleHote();
    plat::Rect r{};
    plat::getClientRect(v.hote(), r);
    if (c.dessineDans) c.dessineDans(numero, v.handle(), fenetreRacine(v.hote()));
    // Over the host's client area from its corner, whatever the host did with it meanwhile.
    if (plat::getParent(v.handle()) != v.hote()) plat::setParent(v.handle(), v.hote());
    plat::moveWindow(v.handle(), 0, 0, r.right - r.left, r.bottom - r.top);
    plat::showWindow(v.handle(), plat::SW_SHOW);
    plat::setFocus(v.handle());
    if (c.redessine) c.redessine(numero);
    v.basculement = false;
    if (t) base::changeFigureActive(t, v.handle());
}

void desactiveLaFigure(TFenetreFigure& v) {
    const TcrochetsFenetre& c = v.crochets();
    // The drawing goes back to the host before the window hides; a figure already closed skips
    // this but the window still hides.
    if (v.numero() != 0 && c.dessineDans && (!c.figureOuverte || c.figureOuverte(v.numero())))
        c.dessineDans(v.numero(), v.hote(), 0);
    // Not reset here: it stays true until activeLaFigure ends, so an activation message reaching
    // the hidden window posts no second deactivation.
    v.basculement = true;
    plat::showWindow(v.handle(), plat::SW_HIDE);
}

std::int32_t positionPression(float x, float y) {
    // NaN and infinities become 0 before lround, which has no defined result for them. The
    // position (10.6, 2) gives 11 + 2 * 65536 = 131083.
    auto coordonnee = [](float c) { return std::clamp<long>(std::lround(std::isfinite(c) ? c : 0.0f), 0, 65535); };
    return static_cast<std::int32_t>(coordonnee(x) | (coordonnee(y) << 16));
}

bool pressionPourAnnexe(TFenetreFigure& v, std::int16_t bouton, float x, float y) {
    const TcrochetsFenetre& c = v.crochets();
    TtableDesVariablesPartagees* t = c.table ? c.table() : nullptr;
    // annexeDe comes first: it is false without a table, so t is read only when there is one.
    if (!annexeDe(v) || std::find(c.genresSelection.begin(), c.genresSelection.end(), t->typeFenetreAnnexe) ==
                            c.genresSelection.end())
        return false;
    // A click on the inactive figure serves its command dialog or Styles window.
    if (bouton == 1 || bouton == 2) {
        // Built by hand, as the press came to the host and not through handleMessage. Another
        // button transmits nothing but still brings the tool window forward and returns true.
        v.messageEnCours = {bouton == 1 ? static_cast<std::int32_t>(plat::WM_LBUTTONDOWN)
                                        : static_cast<std::int32_t>(plat::WM_RBUTTONDOWN),
                            0, positionPression(x, y), 0};
        if (c.transmet) c.transmet(v.numero(), v.messageEnCours);
    }
    base::montreFenetreAnnexeDe(t, v.handle());
    return true;
}

}  // namespace fen
