#pragma once
// What the figure-text editors of both libraries show, apart from their windows: a sentence tree
// entry made from its phrase, and the short form of a long file name.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/fichiers.h"

namespace base {

// A tree entry from its phrase: no "&", each "#" and the character after it shown as " ? ", a
// word between "..." marks. The background-colour sentence loses its "#1" and ends with the
// language's colour keyword (couleurRvb).
inline std::string texteNoeudPhrase(std::string p, bool couleurDuFond, std::string_view couleurRvb, bool motCle) {
    if (couleurDuFond) {
        if (const std::size_t i = p.find("#1"); i != std::string::npos) p.erase(i, 2);
        p += couleurRvb;
    }
    std::string t;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '&') continue;
        if (p[i] == '#') {
            t += " ? ";
            ++i;  // the placeholder's digit goes with it
            continue;
        }
        t += p[i];
    }
    return motCle ? "..." + t + "..." : t;
}

// A file name as a label shows it: longer than 50 characters, "..." and its last 48.
inline std::string nomFichierMontre(std::string_view nom) {
    constexpr std::size_t longueurNomMontre = 50, finNomMontre = 48;
    if (nom.size() <= longueurNomMontre) return std::string(nom);
    return "..." + std::string(nom.substr(nom.size() - finNomMontre));
}

}  // namespace base

namespace base {

// The read-only comment window's size from its drawn comment's box: 318 wide at least, 788 at
// most; a tall comment scrolls in a window 308 high.
inline int largeurFenetreCommentaire(int largeurBoite) {
    return largeurBoite < 280 ? 318 : largeurBoite > 748 ? 788 : largeurBoite + 38;
}
inline int hauteurFenetreCommentaire(int hauteurBoite) { return hauteurBoite >= 280 ? 308 : hauteurBoite + 28; }

}  // namespace base

namespace base {

// A figure file read for an editor: 65,536 characters or more is too long. The text is taken
// only when the file read whole (or up to its end mark); otherwise texte is left as it was.
inline LectureTexte litFichierEditeur(const std::string& nom, std::string& texte) {
    constexpr std::size_t limiteLectureEditeur = 65536;
    std::unique_ptr<char[]> tampon(new char[limiteLectureEditeur + 1]());
    const LectureTexte l = litFichierTexteDetaille(nom, tampon.get(), limiteLectureEditeur);
    if (l == LectureTexte::entiere || l == LectureTexte::arretee) texte.assign(tampon.get());
    return l;
}

}  // namespace base
