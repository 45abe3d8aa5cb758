/*
 * Turns the names of clicked objects into the text a command field receives: insertionCliques
 * classes the field by length and kind, joinsNomsCliques joins the names that fit, and the result
 * tells whether they replace or follow what is typed.
 */
#include "fenetres/fenetredialogue.h"

namespace fen {

NomsJoints joinsNomsCliques(std::span<const NomClique> noms, bool enListe, std::size_t limite) {
    NomsJoints r;
    for (const NomClique& n : noms) {
        const std::size_t blanc = enListe && !r.texte.empty() ? 1 : 0;
        // The blank counts toward the limit: with 80, a list already 78 long refuses a two-letter
        // name, since 78 + 1 + 2 = 81.
        if (r.texte.size() + blanc + n.nom.size() > limite) break;
        if (!n.point) r.pasPoint = true;
        if (blanc) r.texte += ' ';
        r.texte += n.nom;
    }
    return r;
}

bool champListe(unsigned longueurMax, unsigned genre) {
    // A list of 100 characters is a list too.
    return longueurMax >= longueurMaxNomsCliques && genre > 1 && genre != 98;
}
bool champUnNom(unsigned longueurMax) { return longueurMax == 4 || longueurMax == 9; }

InsertionCliques insertionCliques(std::span<const NomClique> noms, unsigned longueurMax, unsigned genre,
                                  std::string_view texteEdit) {
    const bool liste = champListe(longueurMax, genre);
    const NomsJoints joints = joinsNomsCliques(noms, liste);
    InsertionCliques r;
    if (joints.texte.empty()) return r;
    r.texte = joints.texte;
    r.videLeChamp = champUnNom(longueurMax) || (longueurMax == 8 && joints.pasPoint);
    // Clicking B and C after a typed "A" gives " B C"; an edit already ending in a blank gets no
    // second one.
    if (liste && !texteEdit.empty() && texteEdit.back() != ' ') r.texte.insert(r.texte.begin(), ' ');
    return r;
}

}  // namespace fen
