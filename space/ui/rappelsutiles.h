#pragma once
// The recall chooser of a space figure (tool window of kind 130 when a selection command opens
// it; companion of the command dialog or the Styles palette otherwise): the shared chooser on
// the space's figures.
#include <cstdint>
#include <string>

#include "fenetres/rappelsutiles.h"
#include "space/foundation/figure.h"

namespace kr {

// The open chooser, null when none is.
fen::TFenRaPour* rappelsUtilesOuverts();

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code);
// Another code for the open chooser (the dialog's current field changed, another style chosen):
// its rows are the objects of that code, or it closes when there is none.
void rafraichitRappelsUtiles(std::uint16_t code);
// The close and show-again operations of kind 130; the dialog and the palette close their
// companion with the first.
void fermeRappelsUtiles();
void remontreRappelsUtiles();
// The open chooser serves this window.
bool rappelsUtilesServent(plat::Hwnd fenetre);

// Command 106: "$N$n", then the recall definitions of the figure's chosen objects separated by
// CR LF; empty when nothing is chosen.
std::string texteRappelsChoisis(const TfigureKorimble& figure);

// At load: kind 130, the dispatcher's and the palette's hooks, and the chooser closed when the
// objects' numbers change under it.
void installeRappelsUtiles();

}  // namespace kr
