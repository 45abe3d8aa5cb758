#include "plane/foundation/phrases.h"

#include <algorithm>
#include <cstring>

#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/erreurs.h"
#include "base/etat.h"
#include "base/fenetres.h"
#include "base/gardes.h"
#include "base/nombres.h"
#include "plane/foundation/tablesphrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::string_view absentFrancais = "numero de phrase non pr\xE9sent sur la liste";
constexpr std::string_view absentAnglais = "phrase number not in the list";
constexpr std::string_view absentAllemand = "Satznummer nicht in der Liste";

std::string cherche(std::span<const EntreePhrase> table, std::uint16_t numero,
                    std::string_view absent) {
    const auto it = std::lower_bound(
        table.begin(), table.end(), numero,
        [](const EntreePhrase& e, std::uint16_t n) { return e.numero < n; });
    if (it != table.end() && it->numero == numero) return std::string(it->texte);
    return std::string(absent);
}

// Applies a menu call, by position, to the item captioned with the phrase, when there is one.
void changeItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero, int (*appel)(plat::Hmenu, std::uint32_t, std::uint32_t),
                          std::uint32_t etat) {
    const std::string libelle = phraseDeNumero(numero);
    const plat::Hmenu contenant = base::chercheMenuDeItem(menu, libelle);
    if (!contenant) return;
    const int position = base::positionItemMenu(contenant, libelle);
    if (position >= 0) appel(contenant, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION | etat);
}

// Puts s in place of the occurrence of motif at pos, keeping the text within 255 characters.
void substitue(std::string& t, std::size_t pos, std::size_t longueur, std::string_view s) {
    t.replace(pos, longueur, s);
    base::coupe(t, 255);
}

}  // namespace

std::string phraseFrancaise(std::uint16_t numero) {
    return cherche(entreesFrancaises(), numero, absentFrancais);
}
std::string phraseAnglaise(std::uint16_t numero) {
    return cherche(entreesAnglaises(), numero, absentAnglais);
}
std::string phraseAllemande(std::uint16_t numero) {
    return cherche(entreesAllemandes(), numero, absentAllemand);
}
// The fourth table was started from the French one and kept its absent-number text.
std::string phraseEspagnole(std::uint16_t numero) {
    return cherche(entreesEspagnoles(), numero, absentFrancais);
}

TtablePhrases tablePhrasesDeLangue(TcodeLangue langue) {
    switch (langue) {
        case 2: return phraseAnglaise;
        case 3: return phraseAllemande;
        case 4: return phraseEspagnole;
        default: return phraseFrancaise;
    }
}

std::string phraseDeNumero(std::uint16_t numero) {
    // Read at every lookup: a change of language shows at the next text. Before the library
    // has loaded there is no table, and French answers.
    const TtableDesVariablesPartagees* t = tablePartagee();
    return tablePhrasesDeLangue(t ? t->langue : 1)(numero);
}

void phraseDeNumeroPChar(std::uint16_t numero, char* destination) {
    const std::string s = phraseDeNumero(numero);  // at most 255 characters
    std::memcpy(destination, s.data(), s.size());
    destination[s.size()] = '\0';
}

std::string phraseAvecSautsDeLigne(std::uint16_t numero) {
    std::string t = phraseDeNumero(numero);
    for (std::size_t p; (p = t.find('$')) != std::string::npos;) substitue(t, p, 1, "\r\n");
    return t;
}

namespace {

// The sentence filled from the list, kept within the capacity.
std::string remplitPhrase(std::uint16_t numero, std::string_view parametres, std::size_t capacite) {
    std::string t = phraseDeNumero(numero);
    std::string liste(parametres);
    const std::string dieseDouble(2, base::code255);
    unsigned k = 0;
    while (!liste.empty()) {
        ++k;
        std::string p = "#" + std::to_string(k);
        base::coupe(p, 10);
        std::string champ;
        if (std::count(t.begin(), t.end(), '#') == 1) {
            // The one placeholder left takes the rest of the list, separators included.
            champ = std::move(liste);
            liste.clear();
        } else {
            base::extraitChamp(liste, champ);
        }
        base::code255EnPointVirgule(champ);
        // A '#' brought in by a field must not be taken for a placeholder.
        base::remplaceTout(champ, "#", dieseDouble, capacite);
        for (std::size_t pos; (pos = t.find(p)) != std::string::npos;) {
            t.replace(pos, p.size(), champ);
            base::coupe(t, capacite);
        }
    }
    base::remplaceTout(t, dieseDouble, "#", capacite);
    return t;
}

}  // namespace

std::string phraseAvecParametres(std::uint16_t numero, std::string_view parametres) {
    return remplitPhrase(numero, parametres.substr(0, 255), 255);
}

std::string phraseAvecTousParametres(std::uint16_t numero, std::string_view parametres) {
    return remplitPhrase(numero, parametres, base::sansLimite);
}

std::string lignePhraseAvecParametres(std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation) {
    std::string l = phraseAvecParametres(numero, parametres);
    l.insert(0, indentation, ' ');
    base::coupe(l, 255);
    l.insert(0, "\r\n");
    base::coupe(l, 255);
    return l;
}

std::string texteCouleurRVB(std::uint32_t couleur) {
    std::string t = phraseDeNumero(11162) + base::texteRGB(couleur) + ")";
    base::coupe(t, 80);
    return t;
}

void griseItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(menu, numero, plat::enableMenuItem, plat::MF_GRAYED);
}

void activeItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(menu, numero, plat::enableMenuItem, plat::MF_ENABLED);
}

void cocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(menu, numero, plat::checkMenuItem, plat::MF_CHECKED);
}

void decocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(menu, numero, plat::checkMenuItem, plat::MF_UNCHECKED);
}

void detruitMenu(plat::Hmenu menu) {
    if (!plat::isMenu(menu)) return;
    while (plat::getMenuItemCount(menu) > 0) {
        if (const plat::Hmenu sousMenu = plat::getSubMenu(menu, 0)) detruitMenu(sousMenu);
        if (!plat::deleteMenu(menu, 0, plat::MF_BYPOSITION)) break;
    }
    plat::destroyMenu(menu);
}

void messagePhrases(std::uint16_t phraseTexte, std::uint16_t phraseTitre, std::uint32_t style) {
    if (base::modeSilencieux) return;
    const std::string texte = phraseDeNumero(phraseTexte);
    const std::string titre = phraseDeNumero(phraseTitre);
    base::FocusRendu focus;  // declared first: the flag is put back before the focus comes back
    base::BoiteOuverte ouverte;
    plat::messageBox(0, texte, titre, style | plat::MB_TASKMODAL);
}

}  // namespace vr

VK_EXPORT base::ChaineCourte VRphraseDeNumero(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        return base::ChaineCourte::de(vr::phraseDeNumero(numero));
    });
}

VK_EXPORT base::ChaineCourte VRphraseSansEtCommercial(std::uint16_t numero) {
    return base::gardeEntree(base::ChaineCourte{}, [&] {
        std::string s = vr::phraseDeNumero(numero);
        base::supprimeCaracteres(s, base::Ensemble256::de({'&'}));
        return base::ChaineCourte::de(s);
    });
}
