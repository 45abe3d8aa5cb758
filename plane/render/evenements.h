#pragma once
// The one dispatcher every event of a plane figure passes through: size, keys, characters,
// menu commands, timers and the mouse; the key and menu command tables; the selection commands
// applied once the recall chooser has filled the selection.
#include <cstdint>

#include "base/clavierfigure.h"
#include "base/export.h"
#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

// The keyboard as the library sees it, one for all its figures.
struct EtatClavier : base::TouchesTenues, base::EntreeEchapVues {};
extern EtatClavier etatClavier;

// Message numbers of the record: the platform's own.
enum : std::int32_t {
    messageTaille = plat::WM_SIZE,
    messageToucheBas = plat::WM_KEYDOWN,
    messageToucheHaut = plat::WM_KEYUP,
    messageCaractere = plat::WM_CHAR,
    messageCommande = plat::WM_COMMAND,
    messageMinuterie = plat::WM_TIMER,
    messageSouris = plat::WM_MOUSEMOVE,
    messageGaucheBas = plat::WM_LBUTTONDOWN,
    messageGaucheHaut = plat::WM_LBUTTONUP,
    messageDroitBas = plat::WM_RBUTTONDOWN,
    messageDroitHaut = plat::WM_RBUTTONUP,
};

bool traiteMessageFigure(TfigureVarenda& figure, const TmessageFigure& message);
bool executeCommandeMenu(TfigureVarenda& figure, std::uint16_t commande);
// The menu commands below 1000 answered in the command dialog.
bool commandeParDialogue(std::uint16_t commande);
bool executeCommandeClavier(TfigureVarenda& figure, std::uint8_t touche);
// The key codes of the key commands: a virtual key's (0 for a key that has none) and a
// character's (letters upper-cased, Ctrl+A to Ctrl+Z as 129 to 154, 256 and above as 255).
std::uint8_t codeToucheVirtuelle(std::uint16_t touche, bool maj);
std::uint8_t codeCaractere(std::uint16_t caractere);
bool traiteToucheVirtuelle(TfigureVarenda& figure, std::uint16_t touche);
bool traiteCaractere(TfigureVarenda& figure, std::uint16_t caractere);
// The pending selection command applied to the selection the recall chooser filled.
void appliqueCommandeASelection(TfigureVarenda& figure);

}  // namespace vr

// True for a number that is no open figure, else what the figure's handler answers.
VK_EXPORT bool traiteMessageVRParNumero(std::int32_t numero, vr::TmessageFigure* message);
