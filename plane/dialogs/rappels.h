#pragma once
// The recall list: tool window of kind 3. Every object of a figure that the user may see, as
// its definition in mathematical text, grouped into predefined objects, created objects,
// displays and commands; read-only, filled once when it opens. The shared window, filled with
// the plane's figure.
#include <cstdint>

#include "base/export.h"
#include "fenetres/rappels.h"
#include "plane/dialogs/listemath.h"

namespace vr {

constexpr std::uint8_t typeAnnexeRappels = 3;

class TVRrappels final : public fen::TFenRappels {
public:
    explicit TVRrappels(std::int32_t numero);
    ~TVRrappels() override;

    // The list index of the created objects' header, 0 when there is none.
    std::int32_t indexEnteteCrees() const { return std::max(indexEnHaut(), 0); }
    ListeMath* liste() const;
    void remplitRappels() { remplit(); }
};

// The groups the list shows for figure n; false for a number that is no figure.
bool contenuRappels(std::int32_t numero, fen::TcontenuRappels& contenu);

// The open recall list, null when none is.
TVRrappels* rappelsOuverts();
// Opens the recall list of figure n; nothing for a number that is no figure.
void afficheRappels(std::int32_t numero);
void fermeRappels();
void remontreRappels();

}  // namespace vr

VK_EXPORT void VRAfficheRappels(std::int16_t numero);
