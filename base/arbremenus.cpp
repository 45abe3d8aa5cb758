/*
 * Turns a flat list of entries marked with their depth into position texts, command sets and a
 * sort order, and builds the pop-up menu from the same list. The ArbreMenus constructor derives
 * these facts once; its other methods only read them. construitMenuArbre walks the entries again,
 * keeping what is allowed and concerned. ItemsParLibelle works on a finished menu, indexing its
 * captions so that items can be enabled, greyed or checked.
 */
#include "base/arbremenus.h"

#include <algorithm>
#include <array>

#include "platform/menu.h"

namespace base {

namespace {

constexpr std::size_t longueurPositionComparee = 80;
constexpr std::size_t profondeurMaxMenus = 8;

bool dernierItemEstSeparateur(plat::Hmenu menu) {
    const int n = plat::getMenuItemCount(menu);
    return n > 0 && (plat::getMenuState(menu, static_cast<std::uint32_t>(n - 1), plat::MF_BYPOSITION) &
                     plat::MF_SEPARATOR);
}

void oteSeparateursFinals(plat::Hmenu menu) {
    for (int i = 0; i < plat::getMenuItemCount(menu); ++i)
        if (const plat::Hmenu sous = plat::getSubMenu(menu, i)) oteSeparateursFinals(sous);
    while (dernierItemEstSeparateur(menu))
        plat::deleteMenu(menu, static_cast<std::uint32_t>(plat::getMenuItemCount(menu) - 1), plat::MF_BYPOSITION);
}

}  // namespace

// ensembles_ is sized from d_, which is declared first and so already holds the description: codes
// 200 to 209 would give 10 sets. A sub-menu's depth must stay below profondeurMaxMenus, because
// its children's rank goes in the next cell.
ArbreMenus::ArbreMenus(DescriptionArbreMenus description)
    : d_(std::move(description)),
      positions_(dernierNumeroPosition + 1),
      ensembles_(static_cast<std::size_t>(d_.dernierSousMenu - d_.premierSousMenu + 1)) {
    std::array<int, profondeurMaxMenus + 1> rangs{};
    rangs[0] = 1;  // the top menus are ranked from 2
    std::array<std::string, profondeurMaxMenus + 1> chemins;
    const std::vector<EntreeArbreMenus>& arbre = d_.entrees;
    for (std::size_t i = 0; i < arbre.size(); ++i) {
        const auto [niveau, code] = arbre[i];
        // Separators and the prototype sub-menu take no rank, so the entries after them number on
        // as if they were absent.
        if (code == 0 || code == sousMenuPrototypes) continue;
        ++rangs[niveau];
        // If the first entry is a sub-menu it gets "2" and its first two commands "2-1" and "2-2",
        // the rank below restarting with each sub-menu.
        chemins[niveau] = (niveau ? chemins[niveau - 1u] + "-" : std::string()) + std::to_string(rangs[niveau]);
        if (code <= dernierNumeroPosition) positions_[code] = chemins[niveau];
        if (!estSousMenu(code)) continue;
        rangs[niveau + 1u] = 0;
        Ensemble256& e = ensembles_[static_cast<std::size_t>(code - d_.premierSousMenu)];
        // The subtree ends at the first entry no deeper than the sub-menu, so commands of nested
        // sub-menus count for each enclosing one too.
        for (std::size_t j = i + 1; j < arbre.size() && arbre[j].niveau > niveau; ++j)
            if (arbre[j].code != 0 && !estSousMenu(arbre[j].code)) e.ajoute(arbre[j].code);
    }
    for (const RetoucheEnsembleMenu& r : d_.retouches) {
        if (r.code < d_.premierSousMenu || r.code > d_.dernierSousMenu) continue;
        Ensemble256& e = ensembles_[static_cast<std::size_t>(r.code - d_.premierSousMenu)];
        e |= r.ajoutees;
        e -= r.retirees;
    }
    std::vector<std::pair<std::string, std::uint16_t>> cles;
    for (std::uint16_t n = 1; n <= dernierNumeroPosition; ++n)
        if (!positions_[n].empty()) cles.emplace_back(cleTriPosition(positions_[n]), n);
    std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : cles) ordre_.push_back(c.second);
}

bool ArbreMenus::estSousMenu(std::uint16_t code) const {
    return code == sousMenuPrototypes || (code >= d_.premierSousMenu && code <= d_.dernierSousMenu);
}

Ensemble256 ArbreMenus::ensembleCommandesDuMenu(std::uint16_t code) const {
    if (code >= d_.premierSousMenu && code <= d_.dernierSousMenu)
        return ensembles_[static_cast<std::size_t>(code - d_.premierSousMenu)];
    Ensemble256 e{};
    if (code == 0 || code >= d_.premierSousMenu || code == sousMenuPrototypes) return e;
    if (!positions_[code].empty()) e.ajoute(code);
    return e;
}

Ensemble256 ArbreMenus::groupesDeMenuConcernes(const Ensemble256& commandes) const {
    Ensemble256 groupes{};
    // The set holds 0 to 255, so code 260 is kept as 4; sousMenuConcerne must reduce codes the
    // same way.
    for (std::uint16_t c = d_.premierSousMenu; c <= d_.dernierSousMenu; ++c)
        if (!(ensembleCommandesDuMenu(c) & commandes).estVide()) groupes.ajoute(c % 256u);
    return groupes;
}

bool sousMenuConcerne(const Ensemble256& groupes, std::uint16_t code) { return groupes.contient(code % 256u); }

std::string ArbreMenus::codeMenuDeCommande(std::uint16_t commande) const {
    return commande <= dernierNumeroPosition ? positions_[commande] : std::string();
}

std::uint16_t ArbreMenus::commandeDeCodeMenu(std::string_view position) const {
    position = position.substr(0, longueurPositionComparee);
    for (std::uint16_t n = 1; n <= d_.dernierSousMenu; ++n)
        if (positions_[n] == position) return n;
    return 0;
}

// Dashes go last: without them "2-1-1" would be "211" and its "11" would become "B". "2-10" gives
// "2A", which sorts after the "29" of "2-9". The order holds for ranks up to 15.
std::string cleTriPosition(std::string_view position) {
    std::string cle(position);
    for (const char* rang : {"10", "11", "12", "13", "14", "15"}) {
        const char lettre = static_cast<char>('A' + (rang[1] - '0'));
        for (std::size_t p; (p = cle.find(rang)) != std::string::npos;) cle.replace(p, 2, 1, lettre);
    }
    std::erase(cle, '-');
    return cle;
}

// w takes in the commands of each forbidden sub-menu, so they are not listed again one by one;
// this needs ordre_ to place a sub-menu before its contents. With 5 and 6 in a sub-menu and
// neither allowed, only the sub-menu is listed; with 5 allowed, only 6 is.
std::vector<std::uint16_t> ArbreMenus::listeMenusInterdits(const Ensemble256& commandes) const {
    std::vector<std::uint16_t> liste;
    Ensemble256 w = commandes;
    for (std::uint16_t n : ordre_) {
        if (!estSousMenu(n)) {
            if (!w.contient(n)) liste.push_back(n);
            continue;
        }
        const Ensemble256 e = ensembleCommandesDuMenu(n);
        if ((e & w).estVide()) {
            liste.push_back(n);
            w |= e;
        }
    }
    return liste;
}

bool ArbreMenus::interditMenu(std::string_view position, Ensemble256& commandes) const {
    const std::uint16_t n = commandeDeCodeMenu(position);
    if (n == 0) return false;
    commandes -= ensembleCommandesDuMenu(n);
    return true;
}

bool ArbreMenus::autoriseMenu(std::string_view position, Ensemble256& commandes) const {
    const std::uint16_t n = commandeDeCodeMenu(position);
    if (n == 0) return false;
    commandes |= ensembleCommandesDuMenu(n);
    return true;
}

plat::Hmenu construitMenuArbre(const ArbreMenus& arbre, const Ensemble256& autorisees, const Ensemble256& concernes,
                               RecherchePhrase phrase, const std::function<void(plat::Hmenu)>& ajoutePrototypes) {
    if (concernes.estVide()) return 0;
    const plat::Hmenu racine = plat::createPopupMenu();
    // The menu open at each depth; none where its sub-menu is left out.
    std::array<plat::Hmenu, profondeurMaxMenus + 1> ouverts{};
    ouverts[0] = racine;
    for (const auto [niveau, code] : arbre.entrees()) {
        // Keeps niveau + 1 inside ouverts, which has profondeurMaxMenus + 1 cells.
        if (niveau >= profondeurMaxMenus) continue;
        const plat::Hmenu parent = ouverts[niveau];
        if (arbre.estSousMenu(code)) {
            plat::Hmenu sous = 0;
            if (parent && sousMenuConcerne(concernes, code)) {
                sous = plat::createPopupMenu();
                plat::appendMenu(parent, plat::MF_POPUP, sous, phrase(code));
                if (code == sousMenuPrototypes && ajoutePrototypes) ajoutePrototypes(sous);
            }
            // Storing 0 for a sub-menu left out drops everything below it, since nested sub-menus
            // then find no parent and store 0 in turn.
            ouverts[niveau + 1u] = sous;
        } else if (code == 0) {
            // Tested on what was really added: item, separator, forbidden item, separator, item
            // yields one separator between two items.
            if (parent && plat::getMenuItemCount(parent) > 0 && !dernierItemEstSeparateur(parent))
                plat::appendMenu(parent, plat::MF_SEPARATOR, 0, {});
        } else if (parent && autorisees.contient(code)) {
            plat::appendMenu(parent, plat::MF_STRING, code, phrase(code));
        }
    }
    // Must precede the help item, after which a final separator of the root would no longer be
    // last.
    oteSeparateursFinals(racine);
    plat::appendMenu(racine, plat::MF_STRING, commandeAide, phrase(phraseAide));
    return racine;
}

// Positions are recorded at construction, so adding or removing items afterwards would make later
// calls touch the wrong ones.
ItemsParLibelle::ItemsParLibelle(plat::Hmenu menu, RecherchePhrase phrase) : phrase_(phrase) { parcourt(menu); }

void ItemsParLibelle::active(std::uint16_t numero) { applique(numero, plat::enableMenuItem, plat::MF_ENABLED); }
void ItemsParLibelle::grise(std::uint16_t numero) { applique(numero, plat::enableMenuItem, plat::MF_GRAYED); }
void ItemsParLibelle::coche(std::uint16_t numero, bool oui) {
    applique(numero, plat::checkMenuItem, oui ? plat::MF_CHECKED : plat::MF_UNCHECKED);
}

void ItemsParLibelle::parcourt(plat::Hmenu menu) {
    const int n = plat::getMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        const auto position = static_cast<std::uint32_t>(i);
        // try_emplace keeps the first entry for a repeated caption, and recording before the
        // descent lets a sub-menu win over its own items.
        items_.try_emplace(plat::getMenuString(menu, position, plat::MF_BYPOSITION), menu, position);
        if (const plat::Hmenu sous = plat::getSubMenu(menu, i)) parcourt(sous);
    }
}

void ItemsParLibelle::applique(std::uint16_t numero, int (*appel)(plat::Hmenu, std::uint32_t, std::uint32_t),
                               std::uint32_t etat) {
    const auto it = items_.find(phrase_(numero));
    // A caption not found is passed over. MF_BYPOSITION is needed because the stored number is an
    // index, not a command identifier.
    if (it != items_.end()) appel(it->second.first, it->second.second, plat::MF_BYPOSITION | etat);
}

}  // namespace base
