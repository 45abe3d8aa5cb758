// Any bytes as lines of a space figure text, read in the language the first byte picks: each
// line is recognised or refused with the incorrect-sentence error, a recognised line's coded form
// reads back as the same sentence with the same arguments, and its keyword list is used up item
// by item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"
#include "space/foundation/langues.h"
#include "space/foundation/modeles.h"

namespace {

void verifieLigne(std::string ligne) {
    kr::TphraseAnalysee a;
    a.phraseLue = std::move(ligne);
    kr::prepareAnalysePhrase(a);
    kr::reconnaissancePhrases().reconnaitPhrase(a);
    if (a.erreur != 0) {
        if (a.erreur != kr::erreurPhraseIncorrecte) std::abort();
        return;
    }
    if (a.nombreParametres > base::nombreMaxChamps) std::abort();
    bool relisible = true;
    for (int k = 1; k <= a.nombreParametres; ++k) {
        if (a.parametre(k).size() > 255) std::abort();
        if (a.parametre(k).find('\\') != std::string::npos) relisible = false;
    }
    kr::TphraseAnalysee copie = a;
    const std::string code = kr::codePhraseAnalysee(copie);
    if (relisible && code.size() < 255) {
        kr::TphraseAnalysee b;
        b.phraseLue = code;
        kr::prepareAnalysePhrase(b);
        kr::reconnaissancePhrases().reconnaitPhrase(b);
        if (b.erreur != 0 || b.numeroPhrase != a.numeroPhrase || b.nombreParametres != a.nombreParametres)
            std::abort();
        for (int k = 1; k <= a.nombreParametres; ++k)
            if (b.parametre(k) != a.parametre(k)) std::abort();
    }
    std::string liste = a.phraseNormalisee;
    for (int tours = 0; !liste.empty(); ++tours) {
        if (tours > 255) std::abort();
        std::string item;
        std::uint16_t numero = 0;
        kr::reconnaissancePhrases().extraitMotCle(liste, 255, item, numero);
        if (numero != 0 && (numero < kr::premierMotCle || numero > kr::dernierMotCle)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
    vr::initialiseTablePartagee();
    kr::initialiseModeles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille == 0 || taille > 4096) return -1;
    kr::installeLangueProvisoire(static_cast<TcodeLangue>(donnees[0] % 5));
    std::string_view reste(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\n');
        verifieLigne(std::string(reste.substr(0, fin)));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + 1);
    }
    kr::desinstalleLangueProvisoire();
    return 0;
}
