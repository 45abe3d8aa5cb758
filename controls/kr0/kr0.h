#pragma once
// The space-figure control KR0: VR0's twin on the space library.
#include "controls/commun/controle.h"

namespace controls {

class ControleKR0 final : public ControleFigure {
public:
    explicit ControleKR0(plat::Hwnd hote);

    // AffecteScalaireKR knows no figure 100: every number goes to the library.
    void affecteScalaire(std::int16_t numeroFig, const std::string& nom, double valeur) override;
    Valeur executeSelonCode(const Valeur& code, const Valeur& variable) override;
    // Asked of the library VRK2, which the suite does not have: the member fails.
    std::string fournitTexte(const std::string& demande) override;

protected:
    void litNumeroPourImprimer(const std::optional<Valeur>& v) override;
    Valeur numeroAEcrire() const override { return Valeur::entier16(numeroFigure()); }
    bool numeroParDefaut(const Valeur& v) const override { return v == Valeur::entier16(0); }
    bool litVersionEtMode() const override { return false; }
    std::string texteDePressionPassive() override { return "DESSIN\rPASSIF"; }
    void curseurDeFigure() override;
    // The space library draws no figure text: before Show a passive KR0 shows its background.
    void dessineTexteAvantMontre(plat::Dc&, std::int32_t, std::int32_t) override {}
    void erreurDeNotification(const Echec&) override;
    // Leaving passive mode runs the whole of Show again.
    void redevientActif() override;
};

}  // namespace controls
