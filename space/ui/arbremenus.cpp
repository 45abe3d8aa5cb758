/*
 * Describes the space menu as one flat list of levels and codes and answers questions about it
 * from that list. arbreEspace hands the list, the sub-menu range and the adjustments of
 * retouchesEspace to a single base::ArbreMenus, and the functions after it forward to that object.
 * The two that forbid or allow a position also turn a false answer into an error code. Positions
 * follow from the order of the entries, so moving one changes the position texts of its
 * neighbours.
 */
#include "space/ui/arbremenus.h"

#include <initializer_list>

#include "space/foundation/catalogue.h"
#include "space/text/reglagesfigure.h"

namespace kr {

// Named, so that the sources batched with this one keep their own helpers apart.
namespace arbre_menus_espace {

// The tree in its order; every other fact of the menus is derived from it.
std::vector<base::EntreeArbreMenus> transcritArbreEspace() {
    std::vector<base::EntreeArbreMenus> t;
    // Appends codes at one depth. An entry belongs to the nearest earlier entry one level up, so
    // the order of the calls is the tree itself: 132 at level 3 belongs to 240, which belongs to
    // 236, then 232.
    auto l = [&t](std::uint8_t niveau, std::initializer_list<std::uint16_t> codes) {
        for (std::uint16_t c : codes) t.push_back({niveau, c});
    };
    // Separators share the list with the commands; 0 is free for them because command numbers
    // start at 1.
    constexpr std::uint16_t sep = 0;
    l(0, {232});                                    // &Créer
    l(1, {236});                                    // &Point
    l(2, {240});                                    // &Point libre
    l(3, {132, 148, 5, 4, 3, 6, 7, 2, 1, 189, 206});
    l(2, {241});                                    // Point &repéré
    l(3, {133, 134, 8, 9});
    // A sub-menu with entries of its own has to come last in its call: 10 and 161 are plain items,
    // and 244 takes the 11 and 12 that follow.
    l(2, {10, 161, 244});                           // I&ntersection droite-cercle
    l(3, {11, 12});
    l(2, {245});                                    // In&tersection 2 cercles
    l(3, {13, 14});
    l(2, {261});                                    // Intersection droite-&sphère
    l(3, {202, 203});
    l(2, {15, 242});                                // &Centre (divers)
    l(3, {16, 17, 18, 19, 20});
    l(2, {21, 243});                                // P&oint image par
    l(3, {29, sep, 25, 26, 139, sep, 24, 105, sep, 137, sep, 27, 28, sep, 136, 140, 192});
    l(1, {237});                                    // L&igne
    l(2, {246});                                    // &Droite(s)
    l(3, {30, 141, 142, 162, 184, 31, 32, 144, 71, 125});
    l(2, {258});                                    // De&mi-droite(s)
    l(3, {33, 130});
    l(2, {259});                                    // &Segment(s)
    l(3, {34, 182});
    l(2, {251});                                    // &Polygone convexe
    l(3, {155, 138, 209, 156, 135});
    l(2, {247});                                    // &Cercle
    l(3, {146, codeCercleCentrePoint, 151, 35, 36, 173, 210});
    l(2, {153, 248});                               // C&ourbe
    l(3, {23, 37, 131});
    l(2, {264});                                    // &Maillage
    l(3, {219, 218});
    l(1, {250});                                    // P&lan
    l(2, {204, 205, 157, 190, 158, 143, 214, 166, 191});
    l(1, {238});                                    // &Transformation
    l(2, {187, 39, 40, sep, 38, 104, sep, 159, 160, sep, 41, 42, sep, 43});
    l(1, {239});                                    // &Numérique
    l(2, {45, 74, sep, 44, 75, sep, 252});          // Calcul &géométrique
    l(3, {46, 48, 164, 47, 165, 163, 50, sep, 49, 167, 168, 185, 51, 52, 186, 208});
    l(2, {53, sep, 260});                           // &Fonction numérique
    l(3, {54, 216, 217, 128});
    l(2, {101, 102, 103, sep, 129});
    l(1, {55, 56, 253});                            // &Vecteur
    l(2, {57, 58});
    l(1, {sep, 249});                               // &Solide
    l(2, {257});                                    // &Polyèdre convexe
    l(3, {181, 174, 176, 150, 211, 212, 213});
    l(2, {172, 188, 197, 201, 175});
    // No deeper entry follows sousMenuPrototypes here; the level 2 codes of the next call belong
    // to 256.
    l(1, {sep, base::sousMenuPrototypes, sep, 256});  // &Objet selon prototype, &Affichage
    l(2, {59, 113, 60, 170, 126});
    l(1, {sep, 255});                               // C&ommande
    l(2, {62, 63, 64, 72, 76, 73, sep, 65, 67, 66, sep, 263});  // C&hangement de vue
    l(3, {149, 154, 169, 145});
    // Level 2 again after the four entries of 263, so these continue 255.
    l(2, {sep, 61, 22, 127, sep, 196});
    l(0, {233});                                    // &Piloter
    l(1, {77, 115, sep, 96, 97, sep, 68, 69, 70, sep, 99, 100, sep, 112});
    l(0, {234});                                    // &Afficher
    l(1, {84, 82, 83, sep, 78, 79, sep, 80, 85, 178, 117, sep, 86, 87, sep, 183, 215, sep, 199});
    l(0, {235});                                    // &Divers
    l(1, {88, 89, 116, sep, 91, 81, 92, 90, sep, 94, sep, 254});  // &Filtrer
    l(2, {107, 108, 110, 109});
    l(1, {98, 111, 114, 95});
    l(0, {231});                                    // &Editer
    l(1, {123, 124, 106, sep, 118, 120, sep, 93, 122, sep, 121});
    l(0, {262});                                    // &Vues
    l(1, {177, sep, 179, 152, 195, 198, sep, 171, 180, sep, 200, sep, 193, 194});
    return t;
}

// Construction commands that no item shows travel with the sub-menus; the piloting of numbers
// (68 to 70) sits under "Piloter" but is forbidden and allowed with "Divers".
std::vector<base::RetoucheEnsembleMenu> retouchesEspace() {
    using E = TensembleObjets;
    // Each row below gives a menu code, the numbers added to its set, then those taken out. 233
    // loses 68 to 70 and 235 gains them, so these two rows go together.
    const E pilotageNombres = E::de({68, 69, 70});
    return {
        {232, E::de({232, 249, 250, 251, 252, 253, 254}), {}},
        {237, E::de({232, 254}), {}},
        {247, E::de({232}), {}},
        {249, E::de({249, 250, 251, 252, 253}), {}},
        {251, E::de({254}), {}},
        {257, E::de({249}), {}},
        {233, {}, pilotageNombres},
        {235, pilotageNombres, {}},
    };
}

}  // namespace arbre_menus_espace

// The tree is built at the first call and kept until the program ends, so it is ready whichever
// function asks first, and the reference can be held.
const base::ArbreMenus& arbreEspace() {
    using namespace arbre_menus_espace;
    static const base::ArbreMenus arbre({transcritArbreEspace(), premierSousMenu, dernierSousMenu, retouchesEspace()});
    return arbre;
}

TensembleObjets ensembleCommandesDuMenu(std::uint16_t code) { return arbreEspace().ensembleCommandesDuMenu(code); }

// Sub-menu codes above 255 wrap in the result: 257 comes back as 1 and 264 as 8. Read it as a set
// of sub-menus, not of commands.
TensembleObjets groupesDeMenuConcernes(const TensembleObjets& commandes) {
    return arbreEspace().groupesDeMenuConcernes(commandes);
}

std::string codeMenuDeCommande(std::uint16_t commande) { return arbreEspace().codeMenuDeCommande(commande); }

std::uint16_t commandeDeCodeMenu(std::string_view position) { return arbreEspace().commandeDeCodeMenu(position); }

const std::vector<std::uint16_t>& listeCommandesOrdreMenu() { return arbreEspace().listeCommandesOrdreMenu(); }

std::vector<std::uint16_t> listeMenusInterdits(const TensembleObjets& commandes) {
    return arbreEspace().listeMenusInterdits(commandes);
}

// The error slot is written only on failure. An earlier code survives a success, so a caller can
// run several positions through one slot and test it at the end, provided it was cleared first.
void interditMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) {
    if (!arbreEspace().interditMenu(position, commandes)) erreur = erreurPositionMenu;
}

void autoriseMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) {
    if (!arbreEspace().autoriseMenu(position, commandes)) erreur = erreurPositionMenu;
}

// The set passed on is the allowed one: the tree works out from it which entries are forbidden,
// and each number is then turned into its position text, in the order received.
std::vector<std::string> positionsMenusInterdits(const TfigureKorimble& f) {
    std::vector<std::string> positions;
    for (std::uint16_t n : listeMenusInterdits(f.commandesPermises)) positions.push_back(codeMenuDeCommande(n));
    return positions;
}

}  // namespace kr
