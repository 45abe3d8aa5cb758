#pragma once
// What both libraries do alike with the tree of a figure's pop-up menu, each giving its own
// tree: position texts ("2-1-1-9") and their sort keys, the commands each entry stands for, the
// entries a set of allowed commands forbids, the building of the pop-up menu without stray
// separators, the items found by caption; and the packed records the main program reads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/aide.h"
#include "base/chainefixe.h"
#include "base/ensemble.h"
#include "base/modeles.h"
#include "platform/types.h"

namespace base {

constexpr std::uint16_t sousMenuPrototypes = 119;  // "&Objet selon prototype"
constexpr std::uint16_t premiereCommandePrototype = 1000;  // 1000 + prototype slot
constexpr std::uint16_t commandeAide = 302;
constexpr std::uint16_t dernierNumeroPosition = 290;

// One entry of a tree in its order: the depth of the menu holding it (0: the pop-up menu
// itself) and its number: a command, a sub-menu code, 0 a separator.
struct EntreeArbreMenus {
    std::uint8_t niveau;
    std::uint16_t code;
};

// Commands a sub-menu stands for beside, or instead of, those of its subtree.
struct RetoucheEnsembleMenu {
    std::uint16_t code;
    Ensemble256 ajoutees;
    Ensemble256 retirees;
};

// One library's tree: its entries in order, its sub-menu codes and the exceptions to "a
// sub-menu stands for the commands of its subtree".
struct DescriptionArbreMenus {
    std::vector<EntreeArbreMenus> entrees;
    std::uint16_t premierSousMenu;
    std::uint16_t dernierSousMenu;
    std::vector<RetoucheEnsembleMenu> retouches;
};

// The facts derived once from a tree.
class ArbreMenus {
public:
    explicit ArbreMenus(DescriptionArbreMenus description);

    std::span<const EntreeArbreMenus> entrees() const { return d_.entrees; }
    std::uint16_t premierSousMenu() const { return d_.premierSousMenu; }
    std::uint16_t dernierSousMenu() const { return d_.dernierSousMenu; }
    bool estSousMenu(std::uint16_t code) const;

    // The commands an entry stands for: a sub-menu's, the command alone, or the empty set.
    Ensemble256 ensembleCommandesDuMenu(std::uint16_t code) const;
    // The sub-menu codes whose commands meet the set, held modulo 256.
    Ensemble256 groupesDeMenuConcernes(const Ensemble256& commandes) const;
    // Empty when the number has no position.
    std::string codeMenuDeCommande(std::uint16_t commande) const;
    // The first number 1..last sub-menu at that position (first 80 characters compared), 0
    // when none.
    std::uint16_t commandeDeCodeMenu(std::string_view position) const;
    // Every number that has a position, in the tree's order.
    const std::vector<std::uint16_t>& listeCommandesOrdreMenu() const { return ordre_; }
    // In menu order, the entries the set forbids: a sub-menu none of whose commands is allowed
    // stands for all it holds.
    std::vector<std::uint16_t> listeMenusInterdits(const Ensemble256& commandes) const;
    // The commands of the position out of the set, or into it; false, the set unchanged, for a
    // text that names no entry.
    bool interditMenu(std::string_view position, Ensemble256& commandes) const;
    bool autoriseMenu(std::string_view position, Ensemble256& commandes) const;

private:
    DescriptionArbreMenus d_;
    std::vector<std::string> positions_;
    std::vector<Ensemble256> ensembles_;
    std::vector<std::uint16_t> ordre_;
};

bool sousMenuConcerne(const Ensemble256& groupes, std::uint16_t code);
// "10" to "15" become "A" to "F", the dashes go: byte order is then the tree's order.
std::string cleTriPosition(std::string_view position);

// A new pop-up menu walking the tree: a sub-menu only when concerned, an item only when
// allowed, never a separator first, last or after another; the prototype sub-menu filled by
// the caller's routine; the help item last. None when nothing is concerned.
plat::Hmenu construitMenuArbre(const ArbreMenus& arbre, const Ensemble256& autorisees,
                               const Ensemble256& concernes, RecherchePhrase phrase,
                               const std::function<void(plat::Hmenu)>& ajoutePrototypes);

// A menu's items by caption, each caption at the first item a depth-first search finds (an
// entry before what it holds): one walk of the tree serves the hundreds of lookups of a
// refresh. Captions are the phrases of the numbers.
class ItemsParLibelle {
public:
    ItemsParLibelle(plat::Hmenu menu, RecherchePhrase phrase);

    void active(std::uint16_t numero);
    void grise(std::uint16_t numero);
    void coche(std::uint16_t numero, bool oui);

private:
    RecherchePhrase phrase_;
    std::unordered_map<std::string, std::pair<plat::Hmenu, std::uint32_t>> items_;

    void parcourt(plat::Hmenu menu);
    void applique(std::uint16_t numero, int (*appel)(plat::Hmenu, std::uint32_t, std::uint32_t), std::uint32_t etat);
};

constexpr int prototypesEtatMenus = 15;
constexpr std::size_t longueurNomPrototypeEtat = 50;
constexpr std::size_t longueurNomPrototypeMenu = 45;

// Records the main program provides and a library fills, byte for byte.
#pragma pack(push, 1)
struct TetatMenus {
    std::uint8_t traceActive;
    std::uint8_t revueActive;
    Ensemble256 commandesActives;
    Ensemble256 commandesCochees;
    std::uint8_t nbPrototypes;  // 0..15
    ChaineFixe<longueurNomPrototypeEtat> nomsPrototypes[prototypesEtatMenus];
    std::int32_t commandesPrototypes[prototypesEtatMenus];
    std::int32_t dernier;
};
struct TetatBoutons {
    std::uint8_t traceActive;
    Ensemble256 commandesActives;
    Ensemble256 commandesEnfoncees;
};
#pragma pack(pop)

static_assert(sizeof(TetatMenus) == 896 && sizeof(TetatBoutons) == 65);
static_assert(offsetof(TetatMenus, revueActive) == 1 && offsetof(TetatMenus, commandesActives) == 2 &&
              offsetof(TetatMenus, commandesCochees) == 34 && offsetof(TetatMenus, nbPrototypes) == 66 &&
              offsetof(TetatMenus, nomsPrototypes) == 67 && offsetof(TetatMenus, commandesPrototypes) == 832 &&
              offsetof(TetatMenus, dernier) == 892);
static_assert(offsetof(TetatBoutons, commandesActives) == 1 && offsetof(TetatBoutons, commandesEnfoncees) == 33);

}  // namespace base
