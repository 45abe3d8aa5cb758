#include "fenetres/fenetredialogue.h"

namespace fen {

NomsJoints joinsNomsCliques(std::span<const NomClique> noms, bool enListe, std::size_t limite) {
    NomsJoints r;
    for (const NomClique& n : noms) {
        const std::size_t blanc = enListe && !r.texte.empty() ? 1 : 0;
        if (r.texte.size() + blanc + n.nom.size() > limite) break;
        if (!n.point) r.pasPoint = true;
        if (blanc) r.texte += ' ';
        r.texte += n.nom;
    }
    return r;
}

}  // namespace fen
