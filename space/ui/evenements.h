#pragma once
// The dispatcher of a space figure's window events: resizes, keys, characters, menu commands,
// timer ticks and mouse messages, one message record at a time, on the user-interface thread.
#include <cstdint>

#include "base/export.h"
#include "space/foundation/figure.h"

namespace kr {

// The modifier keys as the last dispatched message found them; the mouse reads them too.
struct TtouchesTenues {
    bool ctrl{};
    bool shift{};
    bool alt{};
};
TtouchesTenues& touchesTenues();

void traiteMessageFigure(TfigureKorimble& figure, const TmessageFigure& message);
void traiteToucheVirtuelle(TfigureKorimble& figure, std::uint16_t touche);
void traiteCaractere(TfigureKorimble& figure, std::uint16_t caractere);
void executeCommandeClavier(TfigureKorimble& figure, std::uint8_t code);
void executeCommandeMenu(TfigureKorimble& figure, std::uint16_t commande);
// The pending selection command applied to the objects chosen in the recall chooser.
void appliqueCommandeASelection(TfigureKorimble& figure);

// Library load: flags cleared, zoom factor set.
void installeEvenements();

}  // namespace kr

// False, doing nothing, when the number names no open figure.
VK_EXPORT bool traiteMessageKRParNumero(std::int32_t numero, kr::TmessageFigure* message);
