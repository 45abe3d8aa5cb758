#include "space/ui/editeur.h"

#include <utility>
#include <vector>

#include "base/editeurtexte.h"
#include "base/messages.h"
#include "platform/dialogs.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/ui/creationfigure.h"
#include "space/ui/executiontexte.h"

namespace kr {

namespace {

constexpr std::uint16_t phraseCouleurFondEditeur = 2273;
constexpr std::uint16_t phraseCouleurRvbEditeur = 11162;
constexpr std::uint16_t phraseChargementImpossibleEditeur = 11112;
constexpr std::uint16_t phraseErreurEditeur = 11114;
constexpr std::uint16_t phraseTexteIncorrectChargeEditeur = 11159;
constexpr std::uint16_t phraseAttentionEditeur = 11308;

// The lines of an editor text without their ends.
std::vector<std::string_view> lignesEditeur(std::string_view t) {
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = t.find('\n', debut);
        std::string_view l = t.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lignes.push_back(l);
        if (fin == std::string_view::npos) return lignes;
        debut = fin + 1;
    }
}

}  // namespace

SelectionEditeur selectionDeLigne(std::string_view texte, std::int32_t ligne) {
    const std::vector<std::string_view> lignes = lignesEditeur(texte);
    if (ligne < 1 || static_cast<std::size_t>(ligne) > lignes.size()) return {};
    SelectionEditeur s;
    for (std::int32_t k = 0; k + 1 < ligne; ++k) s.debut += static_cast<std::int32_t>(lignes[k].size()) + 2;
    s.longueur = static_cast<std::int32_t>(lignes[ligne - 1].size());
    return s;
}

std::uint16_t texteAOuvrirEditeur(TfigureKorimble& f, std::string& texte, bool& appliqueAOuverture) {
    texte.clear();
    appliqueAOuverture = false;
    if (f.texteACorriger) {
        texte = f.texteACorriger;
        appliqueAOuverture = f.lectureFautive != lectureTexteCoupe;
        libereTexte(f.texteACorriger);
        f.texteACorriger = nullptr;
        return 0;
    }
    // A text too long to be written whole: an editor on part of it could only lose the rest.
    if (const std::uint16_t r = ecritTexteFigure(f, texte); r != 0) {
        texte.clear();
        afficheErreur(erreurStructureSaturee);
        return r;
    }
    return 0;
}

bool chargeFichierEditeur(const std::string& nom, std::string& texte) {
    std::string lu;
    const base::LectureTexte l = base::litFichierEditeur(nom, lu);
    if (l == base::LectureTexte::tropLongue) {
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    if (l != base::LectureTexte::entiere && l != base::LectureTexte::arretee) {
        base::afficheMessage(phraseDeNumero(phraseChargementImpossibleEditeur) + ":\r\n" + nom,
                             phraseDeNumero(phraseErreurEditeur));
        return false;
    }
    if (testeTexteFigureNouvelle(lu) != 0 &&
        base::questionOuiNonAnnuler(nom + "\r\n" + phraseAvecSautsDeLigne(phraseTexteIncorrectChargeEditeur),
                                    phraseDeNumero(phraseAttentionEditeur), 2) != plat::IDYES)
        return false;
    texte = std::move(lu);
    return true;
}

bool appliqueTexteEditeur(TfigureKorimble& f, const std::string& texte, std::int32_t& ligneFautive,
                          SelectionEditeur& selection) {
    const std::int32_t fond = f.couleurFond;
    selection = {};
    const bool applique = appliqueTexteFigure(f, texte.c_str(), true, ligneFautive);
    f.couleurFond = fond;
    if (!applique && ligneFautive != 0) selection = selectionDeLigne(texte, ligneFautive);
    return applique;
}

std::string libelleFichierAuxiliaire(std::string_view nom) { return base::nomFichierMontre(nom); }

std::string texteEntreeArbre(std::uint16_t numero, bool mot) {
    const bool fond = numero == phraseCouleurFondEditeur;
    return base::texteNoeudPhrase(phraseDeNumero(numero), fond, fond ? phraseDeNumero(phraseCouleurRvbEditeur) : "", mot);
}

std::string insereLigneAuCaret(std::string_view texte, std::int32_t& caret, std::string_view phrase) {
    const std::vector<std::string_view> lignes = lignesEditeur(texte);
    std::size_t fin = 0;
    std::size_t ligne = lignes.size();
    if (!texte.empty() && caret >= 0 && static_cast<std::size_t>(caret) < texte.size()) {
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            fin += lignes[k].size();
            if (fin >= static_cast<std::size_t>(caret)) {
                ligne = k;
                break;
            }
            fin += 2;
        }
    }
    std::string r;
    std::size_t debut = 0;
    for (std::size_t k = 0; k < ligne; ++k) debut += lignes[k].size() + 2;
    if (ligne >= lignes.size()) {
        r = std::string(texte);
        if (!r.empty() && r.back() != '\n') r += "\r\n";
        caret = static_cast<std::int32_t>(r.size());
        return r + std::string(phrase);
    }
    caret = static_cast<std::int32_t>(debut);
    r = std::string(texte.substr(0, debut));
    r += phrase;
    r += "\r\n";
    r += texte.substr(debut);
    return r;
}

}  // namespace kr
