#pragma once
// The space function by values: the editing model shared with the plane's editor, what Ok does
// to the figure, and its tool window of kind 138.
#include <cstdint>
#include <string_view>

#include "fenetres/fenetrevalfon.h"
#include "fenetres/valeursfonction.h"
#include "space/foundation/figure.h"
#include "space/model/stockfonctions.h"

namespace kr {

using EditionValFonKR = fen::EditionValFon<Tfonction>;

// Ok: the named object becomes the table's function by values, made anew, its table changed
// in place, or another construction redefined (then its own function slot is reused, so a full
// store does not refuse it). The figure is marked modified and its host told; the objects built
// on a redefined function are recomputed. 0, else the error (shown, except 534).
std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nom, const Tfonction& table, bool interpolee,
                                    std::uint8_t& objet);

class TFenetreValFonKR final : public fen::TFenetreValFonCommune<Tfonction> {
public:
    // On a function by values of the figure (its name and table), else empty.
    TFenetreValFonKR(std::int32_t numero, std::uint8_t objet);
    ~TFenetreValFonKR() override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    std::uint8_t objet() const { return objet_; }

    void BoutonOkClick() override;
    void boutonAnnulerClick() override;

private:
    void fermetureDemandee() override;

    std::int32_t numeroFigure_;
    std::uint8_t objet_ = 0;
};

TFenetreValFonKR* fenetreValFonOuverteKR();
// Opens the window on figure n: on the function the redefine dialog chose, else empty.
void afficheFenetreValFonKR(std::int32_t numero);
// The function by values the redefine dialog chose: the next window of its figure edits it.
void editeFonctionParValeursKR(TfigureKorimble& figure, int objet);
void fermeFenetreValFonKR();
void remontreFenetreValFonKR();
// Registers kind 138 and fills the dispatcher's hook.
void installeValeursFonction();

}  // namespace kr
