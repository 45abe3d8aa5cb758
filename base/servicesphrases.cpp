/*
 * Builds sentences from a library's phrase table and acts on menus and message boxes through those
 * same phrases. The sentence functions all fill placeholders through remplitPhrase and differ in
 * the cut they ask for and in what they add around the result. The four menu item functions go
 * through changeItemMenuPhrase, each with its own platform call and flag. The lookup is passed in
 * on each call, so captions are searched in the language it answers in at that moment.
 */
#include "base/servicesphrases.h"

#include <algorithm>

#include "base/chaines.h"
#include "base/etat.h"
#include "base/fenetres.h"
#include "base/gardes.h"
#include "platform/dialogs.h"
#include "platform/menu.h"

namespace base {

namespace {

// Applies a menu call, by position, to the item captioned with the phrase, when there is one.
void changeItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero,
                          int (*appel)(plat::Hmenu, std::uint32_t, std::uint32_t), std::uint32_t etat) {
    const std::string libelle = phrase(numero);
    const plat::Hmenu contenant = chercheMenuDeItem(menu, libelle);
    if (!contenant) return;
    // The position counts within the menu that directly holds the item, which may be a sub-menu,
    // so the call goes to that menu and not to the one received.
    const int position = positionItemMenu(contenant, libelle);
    if (position >= 0) appel(contenant, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION | etat);
}

// The sentence filled from the list, kept within the capacity.
std::string remplitPhrase(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                          std::size_t capacite, bool rogneChamps) {
    std::string t = phrase(numero);
    std::string liste(parametres);
    const std::string dieseDouble(2, code255);
    unsigned k = 0;
    while (!liste.empty()) {
        ++k;
        std::string p = "#" + std::to_string(k);
        coupe(p, 10);
        std::string champ;
        // "#1 : #2" with "a;b;c": two '#' remain, so #1 takes "a"; then one remains and #2 takes
        // "b;c", giving "a : b;c". Fields beyond the last placeholder are dropped, and a
        // placeholder the list does not reach stays in the text.
        if (std::count(t.begin(), t.end(), '#') == 1) {
            // The one placeholder left takes the rest of the list, separators included.
            champ = std::move(liste);
            liste.clear();
        } else {
            extraitChamp(liste, champ);
        }
        // Must precede the coding of '#' as two characters 255, which would otherwise become ';'
        // as well.
        code255EnPointVirgule(champ);
        if (rogneChamps) oteBlancsExtremes(champ);
        // A '#' brought in by a field must not be taken for a placeholder.
        remplaceTout(champ, "#", dieseDouble, capacite);
        // Ends because the field no longer holds any '#': each pass removes one placeholder and
        // brings none back.
        for (std::size_t pos; (pos = t.find(p)) != std::string::npos;) {
            t.replace(pos, p.size(), champ);
            coupe(t, capacite);
        }
    }
    remplaceTout(t, dieseDouble, "#", capacite);
    return t;
}

}  // namespace

std::string phraseAvecSautsDeLigne(RecherchePhrase phrase, std::uint16_t numero) {
    std::string t = phrase(numero);
    for (std::size_t p; (p = t.find('$')) != std::string::npos;) {
        t.replace(p, 1, "\r\n");
        coupe(t, 255);
    }
    return t;
}

std::string phraseAvecParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                 bool rogneChamps) {
    // The list is cut at 255 before it is split, so a late field may arrive shortened or not at
    // all, even when the sentence has room.
    return remplitPhrase(phrase, numero, parametres.substr(0, 255), 255, rogneChamps);
}

std::string phraseAvecTousParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                     bool rogneChamps) {
    return remplitPhrase(phrase, numero, parametres, sansLimite, rogneChamps);
}

std::string lignePhraseAvecParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation, bool rogneChamps) {
    std::string l = phraseAvecParametres(phrase, numero, parametres, rogneChamps);
    l.insert(0, indentation, ' ');
    // Indent and line break count in the 255: with an indent of 4, at most 249 characters of the
    // sentence remain.
    coupe(l, 255);
    l.insert(0, "\r\n");
    coupe(l, 255);
    return l;
}

void griseItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(phrase, menu, numero, plat::enableMenuItem, plat::MF_GRAYED);
}

void activeItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(phrase, menu, numero, plat::enableMenuItem, plat::MF_ENABLED);
}

void cocheItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(phrase, menu, numero, plat::checkMenuItem, plat::MF_CHECKED);
}

void decocheItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero) {
    changeItemMenuPhrase(phrase, menu, numero, plat::checkMenuItem, plat::MF_UNCHECKED);
}

void detruitMenu(plat::Hmenu menu) {
    if (!plat::isMenu(menu)) return;
    // Item 0 is taken each time, since the others move up once it is deleted. Its sub-menu is
    // emptied and destroyed before the item goes. A deletion that fails leaves the count
    // unchanged, so the loop must stop there; the menu is still destroyed.
    while (plat::getMenuItemCount(menu) > 0) {
        if (const plat::Hmenu sousMenu = plat::getSubMenu(menu, 0)) detruitMenu(sousMenu);
        if (!plat::deleteMenu(menu, 0, plat::MF_BYPOSITION)) break;
    }
    plat::destroyMenu(menu);
}

void messagePhrases(RecherchePhrase phrase, std::uint16_t phraseTexte, std::uint16_t phraseTitre, std::uint32_t style) {
    if (modeSilencieux) return;
    const std::string texte = phrase(phraseTexte);
    const std::string titre = phrase(phraseTitre);
    FocusRendu focus;  // declared first: the flag is put back before the focus comes back
    BoiteOuverte ouverte;
    // With no owner window, the task-modal style is what keeps the thread's other top-level
    // windows from taking input while the box is open.
    plat::messageBox(0, texte, titre, style | plat::MB_TASKMODAL);
}

}  // namespace base
