/*
 * Writes the pop-up menu of a plane figure as one ordered list of entries and answers questions
 * about it. transcritArbre gives each entry a depth and a number, arbrePlan builds a single shared
 * tree from that list on first use, and the other functions forward to this tree. Positions come
 * from the order of the list, so inserting, moving or removing an entry shifts the positions of
 * those after it in the same menu.
 */
#include "plane/render/arbremenus.h"

#include <initializer_list>

#include "plane/model/catalogue.h"

namespace vr {

namespace {

// The tree written once, in its order; every other fact of the menus is derived from it.
std::vector<EntreeArbreMenus> transcritArbre() {
    std::vector<EntreeArbreMenus> t;
    // Appends a run of entries at one depth. Nesting is implied by order: a deeper run belongs to
    // the last entry before it that is one level up. After l(2, {10, 244}), the run l(3, {11, 12})
    // hangs under 244, while 10 stays a plain command. A sub-menu code that has children must
    // therefore end its run.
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
    // The zeros are entries of the list like the others and cut this sub-menu into groups.
    l(3, {29, 0, 25, 26, 0, 24, 105, 0, 27, 28, 0, 137, 138, 0, 139, 140, 0, 136, 176});
    l(1, {237});                                    // &Ligne
    l(2, {246});                                    // &Droite(s)
    l(3, {30, 141, 142, 143, 31, 32, 144, 145, 71, 125});
    l(2, {258});                                    // De&mi-droite(s)
    l(3, {33, 130});
    l(2, {259});                                    // &Segment(s)
    l(3, {34, 182});
    l(2, {247});                                    // &Cercle
    l(3, {146, codeCercleCentrePoint, 35, 36, 148, 149, 150});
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
    // Back at depth 2, these entries continue the menu of 239, beside 260 and not inside it.
    l(2, {101, 102, 103, 0, 129});
    l(1, {55, 56, 253});                            // &Vecteur
    l(2, {57, 58});
    l(1, {257});                                    // &Demi-plan
    l(2, {173, 174});
    // The leading 0 separates this run from 257, the previous entry at this depth.
    // sousMenuPrototypes gets no children here; the next run belongs to 256.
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
    // Place in the list decides, not the size of the code: 231 is the lowest sub-menu number and
    // yet the last top-level menu.
    l(0, {231});                                    // &Editer
    l(1, {123, 124, 106, 0, 118, 120, 0, 93, 122, 0, 121});
    return t;
}

}  // namespace

const base::ArbreMenus& arbrePlan() {
    // A local static is built once, on the first call, and lives until the program ends, so every
    // caller shares one tree and the returned reference stays valid. The two bounds are the range
    // of the sub-menu codes.
    static const base::ArbreMenus arbre({transcritArbre(), premierSousMenu, dernierSousMenu, {}});
    return arbre;
}

std::span<const EntreeArbreMenus> arbreMenus() { return arbrePlan().entrees(); }

bool estSousMenu(std::uint16_t code) { return arbrePlan().estSousMenu(code); }

TensembleObjets ensembleCommandesDuMenu(std::uint16_t code) { return arbrePlan().ensembleCommandesDuMenu(code); }

TensembleObjets groupesDeMenuConcernes(const TensembleObjets& commandes) {
    return arbrePlan().groupesDeMenuConcernes(commandes);
}

std::string codeMenuDeCommande(std::uint16_t commande) { return arbrePlan().codeMenuDeCommande(commande); }

std::uint16_t commandeDeCodeMenu(std::string_view position) { return arbrePlan().commandeDeCodeMenu(position); }

const std::vector<std::uint16_t>& listeCommandesOrdreMenu() { return arbrePlan().listeCommandesOrdreMenu(); }

std::vector<std::uint16_t> listeMenusInterdits(const TensembleObjets& commandes) {
    return arbrePlan().listeMenusInterdits(commandes);
}

// A text that names no entry is let pass when forbidding, refused when allowing.
void interditMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t&) {
    // The error slot has no name because nothing is reported in this direction; it keeps the
    // signature the same as that of autoriseMenu.
    arbrePlan().interditMenu(position, commandes);
}

void autoriseMenu(std::string_view position, TensembleObjets& commandes, std::uint16_t& erreur) {
    // Written only on failure, so an earlier error survives later successful calls. The caller
    // must clear the slot before the first one.
    if (!arbrePlan().autoriseMenu(position, commandes)) erreur = erreurOptionMenuIncorrecte;
}

}  // namespace vr
