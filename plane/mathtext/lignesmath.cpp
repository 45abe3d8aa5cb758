/*
 * Cuts mathematical text into lines in two ways: decoupeLignesMath returns all the pieces at once
 * from a normalised copy, while LecteurLignesMath moves a pointer through the caller's own text,
 * which must therefore outlive it.
 */
#include "plane/mathtext/lignesmath.h"

#include "base/fichiers.h"
#include "plane/mathtext/expressions.h"

namespace vr {

std::vector<std::string> decoupeLignesMath(std::string_view texte) {
    std::string t(texte);
    normaliseFinsDeLigne(t);
    std::vector<std::string> pieces;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t cr = t.find('\r', debut);
        if (cr == std::string::npos) {
            pieces.push_back(t.substr(debut));
            return pieces;
        }
        pieces.push_back(t.substr(debut, cr - debut));
        debut = cr + 1;
    }
}

bool LecteurLignesMath::suivante(std::string& ligne, int& lignesVides) {
    lignesVides = 0;
    ligne.clear();
    if (!curseur_) return false;
    if (!premiere_) {
        // In "a\r\rb" the first return ends "a" and the second counts one empty line before "b".
        // The first call skips this, so leading line ends are not swallowed.
        bool retourVu = false;
        for (;; ++curseur_) {
            const char c = *curseur_;
            if (c == '\r' || c == base::sautDeLigneMath) {
                if (retourVu) ++lignesVides;
                retourVu = true;
            } else if (c != '\n') {
                break;
            }
        }
        if (*curseur_ == '\0') return false;
    }
    premiere_ = false;
    base::litLigne(curseur_, ligne);
    return true;
}

}  // namespace vr
