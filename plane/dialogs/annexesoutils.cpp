/*
 * Retires annex windows without destroying them under their own handlers: a window is hidden and
 * detached at once, then a throwaway QObject carries it to a later deletion. A close request first
 * goes to the manager.
 */
#include "plane/dialogs/annexesoutils.h"

#include "base/annexe.h"
#include "plane/dialogs/outilsannexes.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/qtext.h"

namespace vr {

namespace {

// Owns the window it is given: deleteLater on this object ends in its destructor, which deletes
// the window.
class Abandon final : public QObject {
public:
    explicit Abandon(plat::WidgetWindow* fenetre) : fenetre_(fenetre) {}
    ~Abandon() override { delete fenetre_; }

private:
    plat::WidgetWindow* fenetre_;
};

}  // namespace

void libereFenetreAnnexe(plat::WidgetWindow* fenetre) {
    if (!fenetre) return;
    plat::showWindow(fenetre->handle(), plat::SW_HIDE);
    plat::setParent(fenetre->handle(), 0);
    (new Abandon(fenetre))->deleteLater();
}

bool fermetureParGestionnaire(plat::WidgetWindow& fenetre) {
    if (fermeeParLeGestionnaire(fenetre.handle())) return true;
    base::fermeFenetreAnnexeDe(tablePartagee(), fenetre.handle());
    return false;
}

QString phraseQt(std::uint16_t numero) { return plat::toQString(phraseDeNumero(numero)); }

}  // namespace vr
