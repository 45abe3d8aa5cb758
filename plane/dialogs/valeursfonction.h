#pragma once
// The function by values: tool window of kind 10. A function given by up to 500 points is
// entered or edited in a grid, with its own ten-step undo; Ok creates or redefines the figure's
// code-128 object.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fenetres/fenetrevalfon.h"
#include "fenetres/valeursfonction.h"
#include "plane/model/figure.h"
#include "plane/model/fonctions.h"
#include "plane/model/renumerotation.h"

namespace vr {

constexpr std::uint8_t typeAnnexeValeursFonction = 10;
constexpr int etatsAnnulationValFon = fen::etatsAnnulationValFon;
constexpr int lignesMinValFon = 8;

// Pasted text: each line ended by CR or LF, its first 80 characters, reads as antecedent, tab,
// image (a decimal comma allowed); other lines, and points the table refuses, are skipped.
void ajouteLignesCollees(Tfonction& table, std::string_view texte);

class TFenetreValFon final : public fen::TFenetreValFonCommune<Tfonction> {
public:
    TFenetreValFon(TfigureVarenda& figure, std::int32_t numero, std::uint8_t objet);
    ~TFenetreValFon() override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    TfigureVarenda* figure() const { return figure_; }
    std::uint8_t objet() const { return objet_; }
    void suitObjet(std::uint8_t objet) { objet_ = objet; }

    void BoutonOkClick() override;
    void boutonAnnulerClick() override;

private:
    void fermetureDemandee() override;
    void quitte();

    TfigureVarenda* figure_;
    std::int32_t numeroFigure_;
    std::uint8_t objet_;
    std::uint8_t caseFonction_ = 0;
};

TFenetreValFon* fenetreValFonOuverte();
// Set while the window exists: the figure's cursor requests are ignored meanwhile.
bool valFonOuverte();

// Opens the window on figure n: on the function the modification command chose, else empty.
void afficheFenetreValFon(std::int32_t numero);
void fermeFenetreValFon();
void remontreFenetreValFon();
// The function by values the modification command chose: the next window of its figure edits it.
void editeFonctionParValeurs(TfigureVarenda& figure, int objet);
// Objects renumbered: the function waiting for the window and the one it edits follow (0 when
// deleted, the window then making a new one); an open table of values follows its object too.
void renumeroteFenetreValFon(TfigureVarenda& figure, const TnouveauxNumeros& nouveaux);

}  // namespace vr
