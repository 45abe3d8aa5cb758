#include "base/aide.h"

#include <unistd.h>

#include <filesystem>

#include "base/chaines.h"
#include "base/fichiers.h"
#include "base/messages.h"

namespace base {

std::string suffixeAide(TcodeLangue langue) { return langue == 2 ? "EN" : langue == 3 ? "DE" : ""; }

std::string dossierDuProgramme(const TtableDesVariablesPartagees* table) {
    if (table && !table->dossierProgramme.estVide()) return table->dossierProgramme.str();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string() + "/";
}

std::string fichierAide(const TtableDesVariablesPartagees* table, const std::string& nomBase) {
    const std::string dossier = dossierDuProgramme(table);
    if (dossier.empty()) return {};
    const std::string suffixe = suffixeAide(table ? table->langue : 1);
    for (const char* extension : {".html", ".htm", ".pdf"}) {
        const std::string f = dossier + nomBase + suffixe + extension;
        if (fichierExiste(f) && ::access(f.c_str(), R_OK) == 0) return f;
    }
    return {};
}

void signaleAideNonEcrite(std::string (*phrase)(std::uint16_t)) {
    std::string titre = phrase(phraseAide);
    supprimeCaracteres(titre, Ensemble256::de({'&'}));
    afficheMessage(phrase(phraseAideNonEcrite), titre);
}

}  // namespace base
