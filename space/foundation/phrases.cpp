/*
 * Finds the text of a numbered phrase in the table of the current language, or passes the number
 * on to the plane library when it lies above the space library's range. phraseDeNumero is the
 * centre: the routines that fill, indent or cut texts either call it or hand it to the shared
 * helpers as their lookup. The language lives in the shared table and is not copied here. The
 * exported entry points at the end run their work through gardeEntree.
 */
#include "space/foundation/phrases.h"

#include <cstring>

#include "base/aide.h"
#include "base/chainefixe.h"
#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/ecriturecommune.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "base/servicesphrases.h"
#include "base/tablephrases.h"
#include "platform/documents.h"
#include "platform/memory.h"
#include "space/foundation/tablesphrases.h"

// Entry points of the plane library, which this one links.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
extern "C" base::ChaineCourte VRphraseDeNumero(std::uint16_t numero);

namespace kr {

namespace {

constexpr std::string_view numeroVersion = "1.4.0.0";
// The version takes 7 characters, so the zeroed block leaves 3 zero bytes that end the string. A
// version longer than 9 characters would need a larger block.
constexpr std::size_t tailleBlocVersion = 10;

}  // namespace

// constinit makes these pointers ready before any dynamic initialiser runs. The extern
// declarations in the header give the const objects external linkage.
constinit const TtablePhrases phraseFrancaise = base::phraseDeTable<entreesFrancaises, base::absentFrancais>;
constinit const TtablePhrases phraseAnglaise = base::phraseDeTable<entreesAnglaises, base::absentAnglais>;
constinit const TtablePhrases phraseAllemande = base::phraseDeTable<entreesAllemandes, base::absentAllemand>;

TtablePhrases tablePhrasesDeLangue(TcodeLangue langue) {
    switch (langue) {
        case 2: return phraseAnglaise;
        case 3: return phraseAllemande;
        // Writing nothing would leave every caller with stale text.
        default: return phraseFrancaise;
    }
}

std::string phraseDeNumero(std::uint16_t numero) {
    // The help that is not written says so in the plane's words, in every window of the suite.
    if (numero > dernierePhraseEspace || numero == phraseAideNonEcrite) return VRphraseDeNumero(numero).str();
    // Read at every lookup: a change of language shows at the next text.
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // Without a shared table the code is 1, which has no case of its own and so reads French.
    return tablePhrasesDeLangue(t ? t->langue : 1)(numero);
}

void phraseDeNumeroPChar(std::uint16_t numero, char* destination) {
    std::string s = phraseDeNumero(numero);
    // 255 characters and the final zero fill exactly the 256 bytes the destination must have.
    base::coupe(s, 255);
    std::memcpy(destination, s.data(), s.size());
    destination[s.size()] = '\0';
}

std::string phraseAvecSautsDeLigne(std::uint16_t numero) {
    return base::phraseAvecSautsDeLigne(phraseDeNumero, numero);
}

std::string phraseAvecParametres(std::uint16_t numero, std::string_view parametres) {
    // Characters of the list beyond 255 are dropped before any placeholder is filled, so a field
    // crossing that limit is shortened.
    return base::phraseAvecTousParametres(phraseDeNumero, numero, parametres.substr(0, 255), true);
}

std::string lignePhraseAvecParametres(std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation) {
    return base::lignePhraseAvecParametres(phraseDeNumero, numero, parametres.substr(0, 255), indentation,
                                           true);
}

std::string texteCouleurRVB(std::uint32_t couleur) {
    return base::texteCouleurRVB(phraseDeNumero(phraseCouleurRVB), couleur);
}

std::string texteToucheCommande(std::uint8_t touche) {
    std::string t;
    if (touche == ' ') t = phraseDeNumero(phraseEspace);
    else if (touche >= 129 && touche <= 154) t = "CTRL-" + std::string(1, static_cast<char>(touche - 64));
    else if (touche == 255) t = base::majuscules(phraseDeNumero(phraseAucune));
    else t = std::string(1, static_cast<char>(touche));
    // Matters for the translated words, whose length depends on the language; the other forms have
    // at most 6 characters.
    base::coupe(t, 10);
    return t;
}

}  // namespace kr

VK_EXPORT void AppelAideKR32(plat::Hwnd, std::uint16_t, std::uint16_t) {
    base::gardeEntree([] {
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        plat::SystemName f = base::fichierAide(t, "Korimble");
        // The second name is tried when the first yields no file, not when a file was found but
        // failed to open.
        if (f.empty()) f = base::fichierAide(t, "KR32");
        // Both a missing document and one that does not open end in the message below.
        if (!f.empty() && plat::openDocument(f)) return;
        base::signaleAideNonEcrite(kr::phraseDeNumero);
    });
}

VK_EXPORT void KRPhraseDeNumero(std::uint16_t numero, base::ChaineCourte* phrase) {
    // Tested before the lookup, so a null buffer costs no work.
    if (!phrase) return;
    base::gardeEntree([&] { phrase->affecte(kr::phraseDeNumero(numero)); });
}

VK_EXPORT plat::HGlobal KR32NumeroVersion() {
    return base::gardeEntree(plat::HGlobal{0}, []() -> plat::HGlobal {
        const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED | plat::GMEM_ZEROINIT, kr::tailleBlocVersion);
        // The copy depends on getting a pointer from the lock. The block is unlocked but not
        // freed, since ownership passes to the caller.
        if (auto* p = static_cast<char*>(plat::globalLock(bloc))) {
            std::memcpy(p, kr::numeroVersion.data(), kr::numeroVersion.size());
            plat::globalUnlock(bloc);
        }
        return bloc;
    });
}
