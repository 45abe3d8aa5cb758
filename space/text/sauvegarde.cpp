/*
 * Turns a space figure into text, has the plane library write it, and keeps the figure's own
 * record in step with the file. A save under a new name goes from KRsauveFigureSous, which asks
 * for the name, through KRsauveFigure, which updates the figure, to enregistreFigure, which
 * writes. The figure's names and its modified mark change only after a successful write, so a
 * failed save leaves it counted as before. The working folder lives in the table shared with the
 * plane library: nomCompletFigure reads it and enregistreFigure moves it.
 */
#include "space/text/sauvegarde.h"

#include <cstring>
#include <optional>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/tablepartagee.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/text/ecriture.h"

// The plane library writes text files and keeps the shared table for both libraries.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();
extern "C" bool VREnregistreTexte(const char* texte, const base::ChaineCourte* nom);

namespace kr {

namespace {

constexpr std::uint16_t phraseFigureEspace = 11434;  // "Figure Korimble"
constexpr std::uint16_t phraseEnregistrerSous = 11006;
constexpr std::string_view extensionFigure = "k3w";
constexpr std::string_view separateurTitre = " : ";
constexpr std::size_t tailleBlocTexte = 65536;

// In a menu an '&' marks the access key; in a dialog title or a file type it would show as a plain
// character.
std::string sansEtCommercial(std::uint16_t numero) {
    std::string s = phraseDeNumero(numero);
    base::supprimeCaracteres(s, base::Ensemble256::de({'&'}));
    return s;
}

}  // namespace

// With the working folder "C:\fig\", "cube" becomes "C:\fig\cube.k3w". The folder is put in front
// with no separator added, so the shared table must hold it with its final one. An empty name
// stays empty.
std::string nomCompletFigure(std::string_view nom) {
    std::string complet(nom);
    const std::size_t dossier = nom.find_last_of("\\/");
    if (dossier == std::string_view::npos && !nom.empty())
        if (const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) complet.insert(0, t->dossierDeTravail.vue());
    // The dot is looked for in the file part alone: "C:\v1.2\cube" still gets its extension, while
    // "cube.txt" keeps its own.
    const std::string_view fichier = dossier == std::string_view::npos ? nom : nom.substr(dossier + 1);
    if (!fichier.empty() && fichier.find('.') == std::string_view::npos) complet += "." + std::string(extensionFigure);
    return complet;
}

int enregistreFigure(std::string_view nomDonne, const TfigureKorimble& f) {
    const std::string nom = nomCompletFigure(nomDonne);
    std::string texte;
    // Any nonzero result of the writer is told and returned as a text too large.
    if (ecritTexteFigure(f, texte) != 0) {
        base::signaleEnregistrementTropGrand(phraseDeNumero, nom);
        return base::sauvegardeTropGrande;
    }
    // The plane library takes the name as a short string: a longer one is refused, never cut.
    if (base::nomTropLong(nom)) return 1;
    base::ChaineCourte court;
    court.affecte(nom);
    if (!VREnregistreTexte(texte.c_str(), &court)) return 1;
    const std::size_t separateur = nom.find_last_of("\\/");
    // The final separator is kept, as nomCompletFigure relies on it. Without the npos test,
    // separateur + 1 would wrap to 0 and empty the working folder.
    if (figureAutonome(f) && separateur != std::string::npos)
        if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees())
            t->dossierDeTravail.affecte(std::string_view(nom).substr(0, separateur + 1));
    return 0;
}

}  // namespace kr

VK_EXPORT std::int32_t KRsauveFigure(std::int32_t numero, const char* nom) {
    return base::gardeEntree<std::int32_t>(1, [&]() -> std::int32_t {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f || !nom) return 1;
        // Completed here because nomFichier must keep the full name; a name that already has its
        // folder and extension goes through enregistreFigure's own completion unchanged.
        const std::string complet = kr::nomCompletFigure(nom);
        if (const int r = kr::enregistreFigure(complet, *f); r != 0) {
            // The user has just been told by enregistreFigure. A result of 1 leaves this mark as
            // it was.
            if (r == base::sauvegardeTropGrande) f->tropGrandeSignalee = 1;
            return r;
        }
        f->tropGrandeSignalee = 0;
        f->nomFichier.affecte(complet);
        std::string court = base::nomCourtDeFichier(complet);
        // Cut before the title is built, so the title holds the same cut name followed by " : ".
        base::coupe(court, 80);
        f->nomFigure.affecte(court);
        f->titreFigure.affecte(court + std::string(kr::separateurTitre));
        f->figureModifiee = 0;
        return 0;
    });
}

VK_EXPORT const char* KRsauveFigureSous(std::int32_t numero, const base::ChaineCourte* nomPropose) {
    static std::string choisi;
    // Emptied before anything else, so that each early return below gives an empty text and not
    // the name of an earlier save.
    choisi.clear();
    base::gardeEntree([&] {
        if (!kr::figureValide(numero)) return;
        // No name would take a figure too large: it is told before one is asked.
        if (kr::TfigureKorimble& f = *kr::figureDeNumero(numero); !kr::texteFigureEcrivible(f)) {
            base::signaleEnregistrementTropGrand(kr::phraseDeNumero, {});
            f.tropGrandeSignalee = 1;
            return;
        }
        const std::string propose = nomPropose ? nomPropose->str() : std::string();
        const plat::FileDialogRequest demande{
            plat::FileDialogKind::Save,
            kr::sansEtCommercial(kr::phraseEnregistrerSous) + std::string(kr::separateurTitre) + propose,
            kr::sansEtCommercial(kr::phraseFigureEspace) + " (*.k3w)|*.k3w",
            base::dossierDesFigures(VRTableDesVariablesPartagees()),
            propose,
            std::string(kr::extensionFigure),
            false};
        // A refused overwrite and a failed save both return to the dialog. The request is built
        // once, so the name first proposed comes back, not the one just tried.
        for (;;) {
            const std::optional<std::string> nom = plat::fileDialog(demande);
            if (!nom) return;
            if (base::fichierExiste(*nom) && base::confirmeEcrasement() != plat::IDYES) continue;
            if (KRsauveFigure(numero, nom->c_str()) == 0) {
                choisi = *nom;
                return;
            }
        }
    });
    return choisi.c_str();
}

VK_EXPORT std::int32_t KRfigureModifiee(std::int32_t numero) {
    return base::gardeEntree<std::int32_t>(0, [&]() -> std::int32_t {
        const kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        return f && f->figureModifiee ? 1 : 0;
    });
}

VK_EXPORT plat::HGlobal KRTexteFigure(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f) return 0;
        std::string texte;
        // A text the block cannot hold whole is not given cut.
        if (kr::ecritTexteFigure(*f, texte) != 0 || texte.size() >= kr::tailleBlocTexte) return 0;
        // The copy below brings no ending zero: the zero-filled block supplies it. That is why the
        // text may have at most 65,535 bytes.
        const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED | plat::GMEM_ZEROINIT, kr::tailleBlocTexte);
        if (bloc == 0) return 0;
        void* p = plat::globalLock(bloc);
        if (!p) {
            // The caller receives the block only on success, so it has to be freed here.
            plat::globalFree(bloc);
            return 0;
        }
        std::memcpy(p, texte.data(), texte.size());
        plat::globalUnlock(bloc);
        return bloc;
    });
}
