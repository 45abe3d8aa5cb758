#pragma once
// The common part of the stand-in figure-text readers that drive the space prototypes without the
// text library: the lines of a sub-figure, each made into an object by the caller's grammar, up to
// the comment that ends a prototype's figure.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/phrases.h"
#include "space/model/creation.h"
#include "space/model/nouvellefigure.h"

namespace kr::essai {

// An object made as the reader of a figure-text sentence makes it.
inline bool creeParPhraseEssai(TfigureKorimble& f, std::uint16_t code, const std::string& arguments) {
    std::string nom;
    std::uint8_t invalide = 0, drapeau = 0;
    return creeObjetParPhrase(f, arguments, 2, code, nom, invalide, drapeau);
}

// Each non-empty line (ended by CR, LF or CR LF) goes to `ligne`, which says whether it made its
// object; the comment marker's line hands the rest of the text to the figure's comment. Answers the
// number of the first line refused, or 0.
template <class Ligne>
std::int32_t litLignesEssai(TfigureKorimble& f, std::string_view texte, Ligne ligne) {
    const std::string marque = phraseDeNumero(2250);
    std::size_t p = 0;
    std::int32_t numero = 0;
    while (p < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", p);
        if (fin == std::string_view::npos) fin = texte.size();
        const std::string lue(texte.substr(p, fin - p));
        p = fin + 1;
        if (p < texte.size() && texte[p - 1] == '\r' && texte[p] == '\n') ++p;
        ++numero;
        if (lue.empty()) continue;
        if (lue == marque) {
            f.texteCommentaire = nouveauTexte(texte.substr(std::min(p, texte.size())));
            return 0;
        }
        if (!ligne(lue)) return numero;
    }
    return 0;
}

}  // namespace kr::essai
