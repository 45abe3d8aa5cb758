#include "space/foundation/langues.h"

#include <cstdint>
#include <utility>

#include "base/erreurs.h"
#include "base/fichiers.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"

// Entry points of the plane library, which this one links.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
extern "C" void VRappliqueLangue(TcodeLangue langue);

namespace kr {

CrochetsLangue crochetsLangue;

namespace {

void installeTables(TcodeLangue langue) {
    reconnaissancePhrases().construitAtomesMotsCles();
    reconnaissancePhrases().construitTableModeles(langue);
}

}  // namespace

// The shared language alone does not say what this library reads in: the plane library puts a
// language in force before this library's tables follow it.
void installeLangueProvisoire(TcodeLangue langue) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!t || langue == 0 || (langue == t->langue && langue == langueDesTables())) return;
    t->langue = langue;
    installeTables(langue);
}

TcodeLangue langueDesTables() { return reconnaissancePhrases().langue(); }

void suitLangueCourante() {
    if (const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) installeLangueProvisoire(t->langue);
}

void desinstalleLangueProvisoire() {
    if (const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) installeLangueProvisoire(t->langueSauvee);
}

TcodeLangue langueDuTexteFigure(const char* texte) {
    if (!texte) return 0;
    static constexpr std::pair<std::uint16_t, TcodeLangue> entetes[] = {{2258, 2}, {2259, 3}, {2257, 1}};
    for (const auto& [phrase, code] : entetes)
        if (base::premiereLigneContient(phraseDeNumero(phrase), texte)) return code;
    return 0;
}

}  // namespace kr

VK_EXPORT void KRappliqueLangue(TcodeLangue langue) {
    base::gardeEntree([&] {
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        if (langue == 0 || !t) return;
        const bool autre = langue != t->langue;
        // The plane library stores the code as current and saved language and renews its tables,
        // unless an open figure of either library could not be saved in it: then nothing changes.
        VRappliqueLangue(langue);
        if (t->langue != langue) return;
        if (kr::crochetsLangue.detruitMenusDesFigures) kr::crochetsLangue.detruitMenusDesFigures();
        kr::installeTables(langue);
        kr::reconnaissancePhrases().verifieOrdreTousModeles();
        // The language already in force: every text is written as it was, and none changed.
        if (autre && kr::crochetsLangue.langueDesFiguresChangee) kr::crochetsLangue.langueDesFiguresChangee();
    });
}
