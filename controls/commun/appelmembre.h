#pragma once
// A member called through the C interface, for any control and its table of members: the member
// and its number of arguments checked, a failure turned into a description the control keeps.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "controls/abi.h"
#include "controls/commun/valeur.h"

namespace controls {

// A call with no control: an empty result, -1 and the description of the missing control.
inline std::int32_t appelleSansControle(VKvariant* resultat, const char** description) {
    static const char* sansControle = "Aucun contr\xF4le";
    if (resultat) *resultat = VKvariant{VK_VIDE, 0, 0, nullptr};
    if (description) *description = sansControle;
    return -1;
}

// `parReference`: the arguments a member changed go back to the host, numbers only, so that no
// text of the control leaks out.
template <class Controle, class Table>
std::int32_t appelleMembreAbi(Controle* controle, const Table& table, std::int32_t id, VKvariant* arguments,
                              std::int32_t nombre, VKvariant* resultat, const char** description, bool parReference) {
    if (!controle) return appelleSansControle(resultat, description);
    if (resultat) *resultat = VKvariant{VK_VIDE, 0, 0, nullptr};
    const auto echoue = [&](std::string d) {
        const char* t = controle->gardeDescription(std::move(d));
        if (description) *description = t;
        return -1;
    };
    if (id < 0 || std::size_t(id) >= table.size()) return echoue("Membre inconnu : " + std::to_string(id));
    const auto& m = table[std::size_t(id)];
    if (nombre != m.arguments || (nombre > 0 && !arguments))
        return echoue(std::string("Nombre d'arguments incorrect pour ") + m.nom);
    try {
        std::vector<Valeur> a;
        for (std::int32_t i = 0; i < nombre; ++i) a.push_back(Valeur::de(arguments[i]));
        const Valeur r = m.appel(*controle, a);
        if (parReference)
            for (std::int32_t i = 0; i < nombre; ++i)
                if (a[std::size_t(i)].genre() != VK_TEXTE && arguments[i].genre != VK_TEXTE)
                    arguments[i] = a[std::size_t(i)].variant();
        if (resultat) *resultat = controle->garde(r);
        if (description) *description = nullptr;
        return 0;
    } catch (const std::exception& e) {
        // The control's own failures (Echec) and any other.
        return echoue(e.what());
    }
}

}  // namespace controls
