/*
 * Saves a figure as text and keeps its name, title and modified flag in step with the file.
 * VRsauveFigureSous asks for a name and calls VRsauveFigure, which calls enregistreFigure to write
 * the file and touches the figure's names only once that has succeeded. A figure too large to be
 * written has its own result code and sets tropGrandeSignalee, which the next successful save
 * clears. VRfigureModifiee reads the flag that a save resets.
 */
#include "plane/text/sauvegarde.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/text/ecriture.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"

namespace vr {

namespace {

constexpr std::uint16_t phraseFigurePlan = 11433;  // "Figure Varenda"
constexpr std::uint16_t phraseEnregistrerSous = 11006;
constexpr std::string_view extensionFigure = "v2w";
constexpr std::string_view separateurTitre = " : ";

// Removes each '&' from the phrase, so "&Save" would become "Save" in the dialog's title and
// filter.
std::string sansEtCommercial(std::uint16_t numero) {
    std::string s = phraseDeNumero(numero);
    base::supprimeCaracteres(s, base::Ensemble256::de({'&'}));
    return s;
}

}  // namespace

std::string nomCourtDeFichier(std::string_view nom) { return base::nomCourtDeFichier(nom); }

int enregistreFigure(const std::string& nom, const TfigureVarenda& f) {
    std::string texte;
    // The whole text is produced before the file is opened for writing, so a figure that does not
    // fit leaves an existing file as it was.
    if (ecritTexteFigure(f, texte) != 0) {
        base::signaleEnregistrementTropGrand(phraseDeNumero, nom);
        return base::sauvegardeTropGrande;
    }
    // The reader stops at a Ctrl-Z: one in a comment or a text would lose the rest of the figure.
    std::replace(texte.begin(), texte.end(), base::finDeFichier, ' ');
    if (!base::enregistreTexte(texte.c_str(), nom)) return 1;
    const std::size_t separateur = nom.find_last_of("\\/");
    // The folder is kept with its final separator: "C:\figs\a.v2w" gives "C:\figs\". A bare file
    // name has no folder to give and leaves the working folder alone.
    if (figureAutonome(f) && separateur != std::string::npos && tablePartagee())
        tablePartagee()->dossierDeTravail.affecte(std::string_view(nom).substr(0, separateur + 1));
    return 0;
}

}  // namespace vr

VK_EXPORT std::int32_t VRsauveFigure(std::int32_t numero, const char* nom) {
    return base::gardeEntree<std::int32_t>(1, [&]() -> std::int32_t {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f || !nom) return 1;
        // The figure keeps its file's name whole: a name it cannot hold is refused, never cut.
        const std::string n(nom);
        if (base::nomTropLong(n)) return 1;
        // On failure the function returns before the assignments below, so the figure keeps its
        // former name and title and still counts as modified if it did.
        if (const int r = vr::enregistreFigure(n, *f); r != 0) {
            if (r == base::sauvegardeTropGrande) f->tropGrandeSignalee = 1;
            return r;
        }
        f->tropGrandeSignalee = 0;
        f->nomFichier.affecte(n);
        const std::string court = vr::nomCourtDeFichier(n);
        // The title ends with the separator, the short name does not: a file "a.v2w" gives "a : "
        // and "a".
        f->titre.affecte(court + std::string(vr::separateurTitre));
        f->nomCourtFichier.affecte(court);
        f->figureModifiee = 0;
        return 0;
    });
}

VK_EXPORT const char* VRsauveFigureSous(std::int32_t numero, const base::ChaineCourte* nomPropose) {
    // Static because the caller receives a pointer into it. Each call clears it first, so every
    // early return below yields an empty text.
    static std::string choisi;
    choisi.clear();
    base::gardeEntree([&] {
        // The number is checked first because the figure is dereferenced just below.
        if (!vr::figureValide(numero)) return;
        // No name would take a figure too large: it is told before one is asked.
        if (vr::TfigureVarenda& f = *vr::figureNumero(numero); !vr::texteFigureEcrivible(f)) {
            base::signaleEnregistrementTropGrand(vr::phraseDeNumero, {});
            f.tropGrandeSignalee = 1;
            return;
        }
        const std::string propose = nomPropose ? nomPropose->str() : std::string();
        const plat::FileDialogRequest demande{
            plat::FileDialogKind::Save,
            propose + std::string(vr::separateurTitre) + vr::sansEtCommercial(vr::phraseEnregistrerSous),
            vr::sansEtCommercial(vr::phraseFigurePlan) + "s (*.v2w)|*.v2w",
            base::dossierDesFigures(vr::tablePartagee()),
            propose,
            std::string(vr::extensionFigure),
            false};
        // A declined overwrite or a failed save asks again with the same request; only a cancelled
        // dialog or a successful save leaves the loop.
        for (;;) {
            std::optional<std::string> nom = plat::fileDialog(demande);
            if (!nom) return;
            if (base::fichierExiste(*nom) && base::confirmeEcrasement() != plat::IDYES) continue;
            if (VRsauveFigure(numero, nom->c_str()) == 0) {
                // Set only after the save has succeeded, so the caller never receives a name under
                // which nothing was saved.
                choisi = *nom;
                return;
            }
        }
    });
    return choisi.c_str();
}

VK_EXPORT std::int32_t VRfigureModifiee(std::int32_t numero) {
    return base::gardeEntree<std::int32_t>(0, [&]() -> std::int32_t {
        const vr::TfigureVarenda* f = vr::figureNumero(numero);
        return f ? f->figureModifiee : 0;
    });
}
