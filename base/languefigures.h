#pragma once
// Another language for the figures' texts, checked alike in both libraries: a figure's text is
// written in the language of the shared table, read at every phrase, so a language under which
// an open figure could no longer give its whole text (a line past its bound, the whole past
// 65,535 characters) is refused before anything changes, as every change after which a figure
// could not be saved is. A figure already too large in the language in force does not hold the
// switch back: it was told.
#include <cstdint>

#include "base/tablepartagee.h"

namespace base {

// The shared language set for the time of a few writings, the one before back after; the
// keywords and templates, used to read, stay as they are.
class LangueEcrite {
public:
    LangueEcrite(TtableDesVariablesPartagees& t, TcodeLangue langue) : t_(t), avant_(t.langue) { t.langue = langue; }
    ~LangueEcrite() { t_.langue = avant_; }
    LangueEcrite(const LangueEcrite&) = delete;
    LangueEcrite& operator=(const LangueEcrite&) = delete;

private:
    TtableDesVariablesPartagees& t_;
    TcodeLangue avant_;
};

// Whether one of the library's open figures (numbers 1 to `nombre`) gives its whole text in the
// language in force and would not in `langue`; then "Structure saturée" is told, the language
// still the one in force. Bibliotheque describes the library's records as for ChangementDemande
// (figureOuverte, ecrivible, refuse).
template <class Bibliotheque>
bool langueRefuseeParUneFigure(TtableDesVariablesPartagees& t, TcodeLangue langue, std::int32_t nombre) {
    if (langue == 0 || langue == t.langue) return false;
    for (std::int32_t k = 1; k <= nombre; ++k) {
        const typename Bibliotheque::Figure* f = Bibliotheque::figureOuverte(k);
        if (!f || !Bibliotheque::ecrivible(*f)) continue;
        bool ecrivible = false;
        {
            const LangueEcrite ecrite(t, langue);
            ecrivible = Bibliotheque::ecrivible(*f);
        }
        if (!ecrivible) {
            Bibliotheque::refuse();
            return true;
        }
    }
    return false;
}

}  // namespace base
