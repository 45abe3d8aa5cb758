#include "plane/foundation/fenetremere.h"

#include <map>
#include <memory>

#include "base/erreurs.h"
#include "plane/foundation/variablespartagees.h"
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
    fenetre().reset();
    if (TtableDesVariablesPartagees* t = tablePartagee()) t->fenetreMereVR = 0;
}

plat::Hwnd fenetreMereVR() { return fenetre() ? fenetre()->handle() : 0; }

}  // namespace vr
