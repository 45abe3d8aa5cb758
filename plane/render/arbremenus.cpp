#include "plane/render/arbremenus.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace vr {

namespace {

constexpr std::uint16_t dernierNumeroPosition = 290;
constexpr std::size_t longueurComparee = 80;

// The tree written once, in its order; every other fact of the menus is derived from it.
std::vector<EntreeArbreMenus> transcritArbre() {
    std::vector<EntreeArbreMenus> t;
    auto l = [&t](std::uint8_t niveau, std::initializer_list<std::uint16_t> codes) {
        for (std::uint16_t c : codes) t.push_back({niveau, c});
    };
    l(0, {232});                                    // &Créer
    l(1, {236});                                    // &Point
    l(2, {240});                                    // &Point libre
    l(3, {132, 2, 133, 3, 4, 5, 6, 7, 1});
    l(2, {241});                                    // P&oint repéré
    l(3, {134, 8, 9, 135});
    l(2, {10, 244});                                // I&ntersection droite-cercle
    l(3, {11, 12});
    l(2, {245});                                    // In&tersection 2 cercles
    l(3, {13, 14});
    l(2, {15, 242});                                // &Centre (divers)
    l(3, {16, 17, 18, 19, 20});
    l(2, {21, 243});                                // Point im&age par
    l(3, {29, 0, 25, 26, 0, 24, 105, 0, 27, 28, 0, 137, 138, 0, 139, 140, 0, 136, 176});
    l(1, {237});                                    // &Ligne
    l(2, {246});                                    // &Droite(s)
    l(3, {30, 141, 142, 143, 31, 32, 144, 145, 71, 125});
    l(2, {258});                                    // De&mi-droite(s)
    l(3, {33, 130});
    l(2, {259});                                    // &Segment(s)
    l(3, {34, 182});
    l(2, {247});                                    // &Cercle
    l(3, {146, 147, 35, 36, 148, 149, 150});
    l(2, {249});                                    // &Arc de cercle
    l(3, {151, 152, 153});
    l(2, {248});                                    // C&ourbe
    l(3, {37, 154, 131, 23, 175, 177});
    l(2, {250});                                    // &Polygone
    l(3, {155, 156});
    l(2, {251});                                    // &Rectangle
    l(3, {157, 158});
    l(1, {238});                                    // &Transformation
    l(2, {39, 40, 0, 38, 104, 0, 159, 160, 0, 41, 42, 0, 161, 162, 0, 43});
    l(1, {239});                                    // &Numérique
    l(2, {45, 74, 0, 44, 75, 0, 252});              // Calcul &géométrique
    l(3, {163, 46, 164, 47, 48, 165, 50, 166, 0, 49, 167, 168, 51, 52});
    l(2, {53, 0, 260});                             // &Fonction numérique
    l(3, {54, 216, 217, 128});
    l(2, {101, 102, 103, 0, 129});
    l(1, {55, 56, 253});                            // &Vecteur
    l(2, {57, 58});
    l(1, {257});                                    // &Demi-plan
    l(2, {173, 174});
    l(1, {0, sousMenuPrototypes, 0, 169, 0, 256});  // &Affichage
    l(2, {59, 60, 170, 171, 113, 180, 181, 126});
    l(1, {0, 255});                                 // Co&mmande
    l(2, {62, 63, 64, 72, 76, 73, 0, 65, 67, 66, 172, 0, 61, 22, 127});
    l(0, {233});                                    // &Piloter
    l(1, {77, 115, 0, 96, 97, 0, 68, 69, 70, 0, 99, 100, 0, 112});
    l(0, {234});                                    // &Afficher
    l(1, {84, 82, 83, 0, 78, 79, 0, 80, 85, 178, 117, 0, 86, 87, 179});
    l(0, {235});                                    // &Divers
    l(1, {88, 89, 116, 0, 91, 81, 92, 90, 0, 94, 0, 254});  // &Filtrer
    l(2, {107, 108, 110, 109});
    l(1, {98, 111, 114, 95});
    l(0, {231});                                    // &Editer
    l(1, {123, 124, 106, 0, 118, 120, 0, 93, 122, 0, 121});
    return t;
}

struct FaitsMenus {
    std::vector<EntreeArbreMenus> arbre = transcritArbre();
    std::array<std::string, dernierNumeroPosition + 1> positions{};
    std::array<TensembleObjets, dernierSousMenu - premierSousMenu + 1> ensembles{};
    std::vector<std::uint16_t> ordre;

    FaitsMenus() {
        std::array<int, 8> rangs{};
        rangs[0] = 1;  // the top menus are 2 to 6
        std::string chemins[8];
        for (std::size_t i = 0; i < arbre.size(); ++i) {
            const auto [niveau, code] = arbre[i];
            if (code == 0 || code == sousMenuPrototypes) continue;
            ++rangs[niveau];
            chemins[niveau] = (niveau ? chemins[niveau - 1] + "-" : std::string()) + std::to_string(rangs[niveau]);
            positions[code] = chemins[niveau];
            if (!estSousMenu(code)) continue;
            rangs[niveau + 1] = 0;
            TensembleObjets& e = ensembles[code - premierSousMenu];
            for (std::size_t j = i + 1; j < arbre.size() && arbre[j].niveau > niveau; ++j)
                if (arbre[j].code != 0 && !estSousMenu(arbre[j].code)) e.ajoute(arbre[j].code);
        }
        for (std::uint16_t n = 1; n <= dernierNumeroPosition; ++n)
            if (!positions[n].empty()) ordre.push_back(n);
        std::stable_sort(ordre.begin(), ordre.end(), [this](std::uint16_t a, std::uint16_t b) {
            return cleTriPosition(positions[a]) < cleTriPosition(positions[b]);
        });
    }
};

const FaitsMenus& faits() {
    static const FaitsMenus f;
    return f;
}

}  // namespace

std::span<const EntreeArbreMenus> arbreMenus() { return faits().arbre; }

bool estSousMenu(std::uint16_t code) {
    return code == sousMenuPrototypes || (code >= premierSousMenu && code <= dernierSousMenu);
}

TensembleObjets ensembleCommandesDuMenu(std::uint16_t code) {
    if (code >= premierSousMenu && code <= dernierSousMenu) return faits().ensembles[code - premierSousMenu];
    TensembleObjets e{};
    if (code == 0 || code >= premierSousMenu || code == sousMenuPrototypes) return e;
    if (!faits().positions[code].empty()) e.ajoute(code);
    return e;
}

TensembleObjets groupesDeMenuConcernes(const TensembleObjets& commandes) {
    TensembleObjets groupes{};
    for (std::uint16_t c = premierSousMenu; c <= dernierSousMenu; ++c)
        if (!(ensembleCommandesDuMenu(c) & commandes).estVide()) groupes.ajoute(c % 256);
    return groupes;
}

bool sousMenuConcerne(const TensembleObjets& groupes, std::uint16_t code) { return groupes.contient(code % 256); }

std::string codeMenuDeCommande(std::uint16_t commande) {
    return commande <= dernierNumeroPosition ? faits().positions[commande] : std::string();
}

std::uint16_t commandeDeCodeMenu(std::string_view position) {
    position = position.substr(0, longueurComparee);
    for (std::uint16_t n = 1; n <= dernierSousMenu; ++n)
        if (faits().positions[n] == position) return n;
    return 0;
}

std::string cleTriPosition(std::string_view position) {
    std::string cle(position);
    for (const char* rang : {"10", "11", "12", "13"}) {
        const char lettre = static_cast<char>('A' + (rang[1] - '0'));
        for (std::size_t p; (p = cle.find(rang)) != std::string::npos;) cle.replace(p, 2, 1, lettre);
    }
    std::erase(cle, '-');
    return cle;
}

const std::vector<std::uint16_t>& listeCommandesOrdreMenu() { return faits().ordre; }

std::vector<std::uint16_t> listeMenusInterdits(const TensembleObjets& commandes) {
    std::vector<std::uint16_t> liste;
    TensembleObjets w = commandes;
    for (std::uint16_t n : listeCommandesOrdreMenu()) {
        if (!estSousMenu(n)) {
            if (!w.contient(n)) liste.push_back(n);
            continue;
        }
        const TensembleObjets e = ensembleCommandesDuMenu(n);
        if ((e & w).estVide()) {
            liste.push_back(n);
            w |= e;
        }
    }
    return liste;
}

void interditMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t&) {
    if (const std::uint16_t n = commandeDeCodeMenu(position)) commandes -= ensembleCommandesDuMenu(n);
}

void autoriseMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) {
    const std::uint16_t n = commandeDeCodeMenu(position);
    if (n == 0)
        erreur = erreurOptionMenuIncorrecte;
    else
        commandes |= ensembleCommandesDuMenu(n);
}

}  // namespace vr
