#include "base/aide.h"

#include "base/chaines.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "platform/filenames.h"

namespace base {

std::string suffixeAide(TcodeLangue langue) { return langue == 2 ? "EN" : langue == 3 ? "DE" : ""; }

std::string dossierDuProgramme(const TtableDesVariablesPartagees* table) {
    if (table && !table->dossierProgramme.estVide()) return table->dossierProgramme.str();
    const std::string exe = plat::programPath();
    const std::size_t barre = exe.rfind('/');
    return barre == std::string::npos ? std::string() : exe.substr(0, barre + 1);
}

std::string fichierAide(const TtableDesVariablesPartagees* table, const std::string& nomBase) {
    const std::string dossier = dossierDuProgramme(table);
    if (dossier.empty()) return {};
    const std::string suffixe = suffixeAide(table ? table->langue : 1);
    for (const char* extension : {".html", ".htm", ".pdf"}) {
        const std::string f = dossier + nomBase + suffixe + extension;
        if (plat::isReadableFile(f)) return f;
    }
    return {};
}

void signaleAideNonEcrite(std::string (*phrase)(std::uint16_t)) {
    std::string titre = phrase(phraseAide);
    supprimeCaracteres(titre, Ensemble256::de({'&'}));
    afficheMessage(phrase(phraseAideNonEcrite), titre);
}

}  // namespace base
