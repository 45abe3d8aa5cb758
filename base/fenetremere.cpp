/*
 * Owns a window that routes each message to the handler installed for its number, and keeps the
 * timers started on it. The handlers live in the owner, not in the window, so they can be
 * installed before the window is created and survive its destruction. Timers need the window:
 * starting one without it fails, and destroying it stops them all. A timer table entry of 0 is a
 * free slot, which is why 0 is refused as an identifier.
 */
#include "base/fenetremere.h"

#include <algorithm>

#include "base/erreurs.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace base {

class FenetreMere::Fenetre final : public plat::Window {
public:
    explicit Fenetre(const FenetreMere& mere) : mere_(mere) {}
    ~Fenetre() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        const auto it = mere_.gestionnaires_.find(message);
        if (it == mere_.gestionnaires_.end() || !it->second) return 0;
        // Copied out of the map, so the handler may replace or remove its own entry while it runs.
        const GestionnaireFenetreMere g = it->second;
        return gardeEntree<plat::LResult>(0, [&] { return g(w, l); });
    }

private:
    const FenetreMere& mere_;
};

FenetreMere::FenetreMere() = default;
FenetreMere::~FenetreMere() = default;

GestionnaireFenetreMere FenetreMere::installeGestionnaire(std::uint32_t message, GestionnaireFenetreMere g) {
    GestionnaireFenetreMere ancien = nullptr;
    const auto it = gestionnaires_.find(message);
    if (it != gestionnaires_.end()) ancien = it->second;
    // A null handler removes the entry, and the message then gets the default answer 0.
    if (g)
        gestionnaires_[message] = g;
    else if (it != gestionnaires_.end())
        gestionnaires_.erase(it);
    return ancien;
}

void FenetreMere::cree() {
    if (!fenetre_) fenetre_ = std::make_unique<Fenetre>(*this);
}

void FenetreMere::detruit() {
    // Must come before the reset: stopping a timer needs the window's handle.
    arreteToutesMinuteries();
    fenetre_.reset();
}

plat::Hwnd FenetreMere::handle() const { return fenetre_ ? fenetre_->handle() : 0; }

std::uint32_t* FenetreMere::slotMinuterie(std::uint32_t identifiant) {
    const auto it = std::find(minuteries_.begin(), minuteries_.end(), identifiant);
    return it == minuteries_.end() ? nullptr : &*it;
}

bool FenetreMere::demarreMinuterie(std::uint32_t identifiant, std::uint32_t periodeMs) {
    if (identifiant == 0 || !fenetre_) return false;
    // A timer already running keeps its slot and is set again with the new period; otherwise a
    // free slot is taken, and a full table refuses the timer.
    std::uint32_t* slot = slotMinuterie(identifiant);
    if (!slot) slot = slotMinuterie(0);
    if (!slot) return false;
    *slot = identifiant;
    return plat::setTimer(fenetre_->handle(), identifiant, periodeMs);
}

void FenetreMere::arreteMinuterie(std::uint32_t identifiant) {
    std::uint32_t* slot = identifiant != 0 ? slotMinuterie(identifiant) : nullptr;
    if (!slot) return;
    *slot = 0;
    if (fenetre_) plat::killTimer(fenetre_->handle(), identifiant);
}

void FenetreMere::arreteToutesMinuteries() {
    for (std::uint32_t& id : minuteries_) {
        if (id != 0 && fenetre_) plat::killTimer(fenetre_->handle(), id);
        id = 0;
    }
}

bool FenetreMere::minuterieEnCours(std::uint32_t identifiant) const {
    return identifiant != 0 && std::find(minuteries_.begin(), minuteries_.end(), identifiant) != minuteries_.end();
}

std::size_t FenetreMere::nombreMinuteriesEnCours() const {
    return static_cast<std::size_t>(
        std::count_if(minuteries_.begin(), minuteries_.end(), [](std::uint32_t id) { return id != 0; }));
}

}  // namespace base
