#include "base/pointage.h"

#include "base/noyau.h"

namespace base {

std::int32_t distancePointagePourLargeur(std::int32_t largeur) {
    constexpr double proportionEcran = 0.03;
    constexpr std::int32_t largeurEcranParDefaut = 1024;
    if (largeur <= 0) largeur = largeurEcranParDefaut;
    return arrondiEntier(proportionEcran * largeur);
}

std::uint16_t codeEligibiliteDeCommande(std::uint16_t commande) {
    struct Paire {
        std::uint16_t commande, code;
    };
    static constexpr Paire paires[] = {
        {77, 75},   // "&Piloter au clavier": free and pilotable
        {84, 18},   // "&Sélection trace": traceable
        {92, 19},   // "S&upprimer": not protected
        {96, 102},  // "&Boucler le pilotage"
        {97, 101},  // "&Déboucler le pilotage"
        {98, 78},   // "&Protéger": not protected
        {107, 80},  // "&Interdire piloter"
        {108, 79},  // "&Autoriser piloter"
        {109, 82},  // "A&utoriser accès": access forbidden
        {111, 77},  // "Déproté&ger": protected
        {116, 96},  // "&Ne pas limiter des dessins"
    };
    for (const Paire& p : paires)
        if (p.commande == commande) return p.code;
    return 81;
}

}  // namespace base
