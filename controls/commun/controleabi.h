#pragma once
// The control behind the C interface, whichever control the library holds: the interface's entry
// points are written once (abi.cpp) over it, and each control's sources make it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/abi.h"
#include "platform/types.h"

namespace controls {

class ControleAbi {
public:
    virtual ~ControleAbi() = default;
    virtual plat::Hwnd fenetre() const = 0;
    virtual void nouveau() = 0;
    virtual void litProprietes(VKlitCle lit, void* contexte) = 0;
    virtual void ecritProprietes(VKecritCle ecrit, void* contexte) = 0;
    virtual bool modifie() const = 0;
    virtual void montre() = 0;
    virtual void abonne(VKevenement evenement, void* contexte) = 0;
    // Member id of the control's table called with the host's arguments (appelleMembreAbi).
    virtual std::int32_t appelle(std::int32_t id, VKvariant* arguments, std::int32_t nombre, VKvariant* resultat,
                                 const char** description) = 0;
};

// The interface handed to a control of type C; each control overrides where it differs.
template <class C>
class ControleAbiSur : public ControleAbi {
public:
    explicit ControleAbiSur(std::unique_ptr<C> controle) : controle_(std::move(controle)) {}
    C& controle() { return *controle_; }

    plat::Hwnd fenetre() const override { return controle_->fenetre(); }
    void nouveau() override { controle_->nouveau(); }
    void litProprietes(VKlitCle lit, void* contexte) override { controle_->litProprietes(lit, contexte); }
    void ecritProprietes(VKecritCle ecrit, void* contexte) override { controle_->ecritProprietes(ecrit, contexte); }
    bool modifie() const override { return controle_->modifie(); }
    void montre() override { controle_->montre(); }
    void abonne(VKevenement evenement, void* contexte) override { controle_->abonne(evenement, contexte); }

protected:
    std::unique_ptr<C> controle_;
};

// What each control's sources give the interface: the control made in a host's window, its
// members as the host reads them, the keys of its bag (the ones it reads and writes, no others),
// and its identity.
std::unique_ptr<ControleAbi> creeControleAbi(plat::Hwnd hote);
const std::vector<VKmembre>& membresAbi();
const std::vector<const char*>& clesDuSac();
const VKidentite& identiteDuControle();

}  // namespace controls

struct VKcontrole {
    std::unique_ptr<controls::ControleAbi> controle;
};
