#include "plane/foundation/fenetremere.h"

#include "base/fenetremere.h"
#include "plane/foundation/variablespartagees.h"

namespace vr {

namespace {

// Plain state, made at first use: the unload routine, whichever side of the static destructors
// it runs, destroys the window and then frees the record, so that nothing is left once the
// library is unloaded.
base::FenetreMere* mereDetenue = nullptr;

base::FenetreMere& mere() {
    if (!mereDetenue) mereDetenue = new base::FenetreMere;
    return *mereDetenue;
}

}  // namespace

GestionnaireFenetreMere installeGestionnaireFenetreMere(std::uint32_t message, GestionnaireFenetreMere g) {
    return mere().installeGestionnaire(message, g);
}

void creeFenetreMereVR() {
    mere().cree();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->fenetreMereVR = mere().handle();
}

void detruitFenetreMereVR() {
    mere().detruit();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->fenetreMereVR = 0;
}

void libereFenetreMereVR() {
    delete mereDetenue;
    mereDetenue = nullptr;
}

plat::Hwnd fenetreMereVR() { return mere().handle(); }

bool demarreMinuterieMere(std::uint32_t identifiant, std::uint32_t periodeMs) {
    return mere().demarreMinuterie(identifiant, periodeMs);
}

void arreteMinuterieMere(std::uint32_t identifiant) { mere().arreteMinuterie(identifiant); }

bool minuterieMereEnCours(std::uint32_t identifiant) { return mere().minuterieEnCours(identifiant); }

std::size_t nombreMinuteriesMereEnCours() { return mere().nombreMinuteriesEnCours(); }

}  // namespace vr
