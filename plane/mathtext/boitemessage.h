#pragma once
// The library's own message box: a mathematical-text message above a row of up to five named
// buttons, sized to the measured text and placed by placement words; it answers the number of
// the button pressed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/types.h"

namespace vr {

constexpr int nombreMaxBoutonsAlerte = 5;
constexpr int hauteurBoutonAlerte = 25;

// What the button list asks for and how the box is laid out, in client pixels.
struct DispositionAlerte {
    int nombreBoutons = 0;
    std::array<std::string, nombreMaxBoutonsAlerte> textes;
    bool enHaut = false, enBas = false, aGauche = false, aDroite = false;
    std::array<plat::Rect, nombreMaxBoutonsAlerte> boutons{};
    int largeurClient = 0;
    int hauteurClient = 0;
    double texteX = 0;  // columns of size 0
    double texteY = 0;  // lines of size 0
};

// Removes the placement words and splits the list; false for more than five buttons. Each
// button is (characters + 2) cells of the given width wide.
bool analyseBoutonsAlerte(std::string liste, int largCellule, DispositionAlerte& d);
// Lays the buttons and the message out from the message's measures (pixels, size 0).
void disposeAlerte(DispositionAlerte& d, int haut, int bas, int largeur, std::size_t longueurTitre, int largCellule0,
                   int hautCellule0);
// Top-left corner of a window of that outer size on the screen rectangle.
plat::Point placeAlerte(const DispositionAlerte& d, const plat::Rect& ecran, int largeur, int hauteur);

// The box-showing flag: true while a box is up.
bool alerteEnCours();
int alerte(std::string_view message, std::string_view titre, std::string_view boutons);

}  // namespace vr

VK_EXPORT std::int16_t VRalerte(const char* message, const base::ChaineCourte* titre, const base::ChaineCourte* boutons);
VK_EXPORT std::int16_t Alerte(const char* message, const char* titre, const char* boutons);
VK_EXPORT bool VRalerteEnCours();
