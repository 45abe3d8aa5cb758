#include "plane/foundation/fenetremere.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "base/erreurs.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

namespace {

std::map<std::uint32_t, GestionnaireFenetreMere>& gestionnaires() {
    static auto* g = new std::map<std::uint32_t, GestionnaireFenetreMere>;
    return *g;
}

class TFenetreMereDLL final : public plat::Window {
public:
    ~TFenetreMereDLL() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        auto it = gestionnaires().find(message);
        if (it == gestionnaires().end() || !it->second) return 0;
        const GestionnaireFenetreMere g = it->second;
        return base::gardeEntree<plat::LResult>(0, [&] { return g(w, l); });
    }
};

std::unique_ptr<TFenetreMereDLL>& fenetre() {
    static auto* f = new std::unique_ptr<TFenetreMereDLL>;
    return *f;
}

// Identifiers of the running timers; 0 is a free slot. Plain state.
std::array<std::uint32_t, nombreMinuteriesMere> minuteries{};

std::uint32_t* slotMinuterie(std::uint32_t identifiant) {
    const auto it = std::find(minuteries.begin(), minuteries.end(), identifiant);
    return it == minuteries.end() ? nullptr : &*it;
}

void arreteToutesMinuteries() {
    for (std::uint32_t& id : minuteries) {
        if (id != 0 && fenetre()) plat::killTimer(fenetre()->handle(), id);
        id = 0;
    }
}

}  // namespace

GestionnaireFenetreMere installeGestionnaireFenetreMere(std::uint32_t message, GestionnaireFenetreMere g) {
    GestionnaireFenetreMere ancien = nullptr;
    auto it = gestionnaires().find(message);
    if (it != gestionnaires().end()) ancien = it->second;
    if (g)
        gestionnaires()[message] = g;
    else if (it != gestionnaires().end())
        gestionnaires().erase(it);
    return ancien;
}

void creeFenetreMereVR() {
    if (!fenetre()) fenetre() = std::make_unique<TFenetreMereDLL>();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->fenetreMereVR = fenetre()->handle();
}

void detruitFenetreMereVR() {
    arreteToutesMinuteries();
    fenetre().reset();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->fenetreMereVR = 0;
}

plat::Hwnd fenetreMereVR() { return fenetre() ? fenetre()->handle() : 0; }

bool demarreMinuterieMere(std::uint32_t identifiant, std::uint32_t periodeMs) {
    if (identifiant == 0 || !fenetre()) return false;
    std::uint32_t* slot = slotMinuterie(identifiant);
    if (!slot) slot = slotMinuterie(0);
    if (!slot) return false;
    *slot = identifiant;
    return plat::setTimer(fenetre()->handle(), identifiant, periodeMs);
}

void arreteMinuterieMere(std::uint32_t identifiant) {
    std::uint32_t* slot = identifiant != 0 ? slotMinuterie(identifiant) : nullptr;
    if (!slot) return;
    *slot = 0;
    if (fenetre()) plat::killTimer(fenetre()->handle(), identifiant);
}

bool minuterieMereEnCours(std::uint32_t identifiant) { return identifiant != 0 && slotMinuterie(identifiant); }

std::size_t nombreMinuteriesMereEnCours() {
    return std::size_t(std::count_if(minuteries.begin(), minuteries.end(), [](std::uint32_t id) { return id != 0; }));
}

}  // namespace vr
