#pragma once
// Where the readers of both libraries stop reading a figure text.
#include <cstddef>
#include <string_view>

namespace base {

// The length of the figure text t that is read: up to its first whole line `fin` (the end
// sentence in the text's language, blanks around it allowed), the line breaks and blanks before
// that line dropped; the whole text when it has no such line. Everything after it is ignored.
// A comment, which begins at a whole line `commentaire` and may hold any text, the end sentence
// included, runs to the last whole line `fin`: a comment written whole reads back whole.
inline std::size_t finTexteFigure(std::string_view t, std::string_view fin, std::string_view commentaire) {
    auto blanc = [](char c) { return c == ' ' || c == '\t'; };
    auto finDeLigne = [](char c) { return c == '\r' || c == '\n'; };
    auto coupeAvant = [&](std::size_t debut) {
        while (debut > 0 && (finDeLigne(t[debut - 1]) || blanc(t[debut - 1]))) --debut;
        return debut;
    };
    bool dansCommentaire = false;
    std::size_t derniereFin = std::string_view::npos;
    for (std::size_t debut = 0;;) {
        std::size_t finLigne = debut;
        while (finLigne < t.size() && !finDeLigne(t[finLigne])) ++finLigne;
        std::string_view l = t.substr(debut, finLigne - debut);
        while (!l.empty() && blanc(l.front())) l.remove_prefix(1);
        while (!l.empty() && blanc(l.back())) l.remove_suffix(1);
        if (l == fin) {
            if (!dansCommentaire) return coupeAvant(debut);
            derniereFin = debut;
        } else if (l == commentaire) {
            dansCommentaire = true;
        }
        if (finLigne >= t.size()) break;
        debut = finLigne + 1;
    }
    return derniereFin == std::string_view::npos ? t.size() : coupeAvant(derniereFin);
}

}  // namespace base
