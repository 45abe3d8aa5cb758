/*
 * Looks for a readable help document by folder, language and extension, the table overload feeding
 * the folder one, and shows a message box when the caller has none to open.
 */
#include "base/aide.h"

#include "base/chaines.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "platform/filenames.h"

namespace base {

std::string suffixeAide(TcodeLangue langue) { return langue == 2 ? "EN" : langue == 3 ? "DE" : ""; }

plat::SystemName dossierDuProgramme(const TtableDesVariablesPartagees* table) {
    if (table && !table->dossierProgramme.estVide()) return {plat::systemName(table->dossierProgramme.str())};
    return plat::programPath().folder();
}

plat::SystemName fichierAide(const plat::SystemName& dossier, TcodeLangue langue, const std::string& nomBase) {
    if (dossier.empty()) return {};
    // The order is the preference: base name "plan" in language 2 tries planEN.html, then
    // planEN.htm, then planEN.pdf, and the first readable one wins.
    for (const char* extension : {".html", ".htm", ".pdf"}) {
        const plat::SystemName f = dossier + (nomBase + suffixeAide(langue) + extension);
        if (plat::isReadableFile(f)) return f;
    }
    return {};
}

plat::SystemName fichierAide(const TtableDesVariablesPartagees* table, const std::string& nomBase) {
    // Without a table the language is 1, which has no suffix.
    return fichierAide(dossierDuProgramme(table), table ? table->langue : 1, nomBase);
}

void signaleAideNonEcrite(std::string (*phrase)(std::uint16_t)) {
    std::string titre = phrase(phraseAide);
    supprimeCaracteres(titre, Ensemble256::de({'&'}));
    afficheMessage(phrase(phraseAideNonEcrite), titre);
}

}  // namespace base
