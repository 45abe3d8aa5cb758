#pragma once
// The plane-figure control VR0.
#include "controls/commun/controle.h"

namespace controls {

class ControleVR0 final : public ControleFigure {
public:
    explicit ControleVR0(plat::Hwnd hote);

    // AffecteScalaireVR: figure 100 sets the value on the control's own figure without a rebuild.
    void affecteScalaire(std::int16_t numeroFig, const std::string& nom, double valeur) override;
    Valeur executeSelonCode(const Valeur& code, const Valeur& variable) override;
    std::string fournitTexte(const std::string& demande) override;

protected:
    void litNumeroPourImprimer(const std::optional<Valeur>& v) override;
    Valeur numeroAEcrire() const override;
    bool numeroParDefaut(const Valeur& v) const override;
    bool litVersionEtMode() const override { return true; }
    std::string texteDePressionPassive() override;
    void curseurDeFigure() override;
};

}  // namespace controls
