// The figure control as the C interface holds it.
#include <memory>
#include <vector>

#include "controls/commun/appelmembre.h"
#include "controls/commun/controleabi.h"
#include "controls/commun/fabrique.h"
#include "controls/commun/membres.h"

namespace controls {

namespace {

class ControleAbiFigure final : public ControleAbiSur<ControleFigure> {
public:
    using ControleAbiSur::ControleAbiSur;
    // The figure control lets its figure and windows go before it is freed.
    ~ControleAbiFigure() override { controle_->detruit(); }

    std::int32_t appelle(std::int32_t id, VKvariant* arguments, std::int32_t nombre, VKvariant* resultat,
                         const char** description) override {
        return appelleMembreAbi(controle_.get(), tableDesMembres(), id, arguments, nombre, resultat, description,
                                true);
    }
};

}  // namespace

std::unique_ptr<ControleAbi> creeControleAbi(plat::Hwnd hote) {
    return std::make_unique<ControleAbiFigure>(creeControle(hote));
}

ControleFigure& controleDe(VKcontrole* c) { return static_cast<ControleAbiFigure&>(*c->controle).controle(); }

// The table as the host reads it, made once.
const std::vector<VKmembre>& membresAbi() {
    static const std::vector<VKmembre> m = [] {
        std::vector<VKmembre> v;
        for (const Membre& e : tableDesMembres()) v.push_back({e.nom, e.genre, e.arguments, e.cache ? 1 : 0});
        return v;
    }();
    return m;
}

}  // namespace controls
