#pragma once
// The recall chooser "Rappels utiles" of a plane figure: the shared chooser on the plane's
// figures. Opened for a selection command it is the figure's tool window (kind 2) and its Ok runs
// the command on the chosen objects; opened by the command dialog or the Styles window it is their
// companion and hands the chosen objects back through the figure's selection and message 2025
// posted to its owner.
#include <cstdint>
#include <string>

#include "fenetres/rappelsutiles.h"
#include "plane/dialogs/listemath.h"
#include "plane/model/figure.h"

namespace vr {

constexpr std::uint8_t typeAnnexeRappelsUtiles = 2;
// lParam of 2025 to the owner.
using fen::rappelsAnnules;
using fen::rappelsChoisis;
using fen::rappelsDoubleClic;

class TFenRaPour final : public fen::TFenRaPour {
public:
    TFenRaPour(fen::RappelsUtiles& bibliotheque, std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
               std::int32_t largeurProprietaire, std::uint16_t code);
    ListeMath* liste() const;
};

// The open chooser, null when none is.
TFenRaPour* rappelsUtilesOuverts();

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code);
// Another code for the open chooser: its rows are the objects of that code, or it closes when
// there is none.
void changeCodeRappelsUtiles(std::uint16_t code);
// The close and show-again operations of kind 2; the dialog and the Styles window close their
// companion with the first.
void fermeRappelsUtiles();
void remontreRappelsUtiles();

// Command 106: the recall definitions of the figure's selection, drawn, on the clipboard; false
// when nothing is chosen or the copy is refused.
bool copieRappelsChoisis(const TfigureVarenda& figure);
// Its text: "$N$n", then the definitions separated by CR LF; empty when nothing is chosen.
std::string texteRappelsChoisis(const TfigureVarenda& figure);

// At load: kind 2 and the hooks that reach the chooser.
void installeRappelsUtiles();

}  // namespace vr
