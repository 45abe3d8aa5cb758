#pragma once
// The fields of every command dialog, as data: for each command its prompt phrases, maximum
// lengths, eligibility codes, hint, note and automatic name, in the order the menus list them;
// and the sets of commands that get a leading choice list (frame, unit of length, angle unit)
// or the final unit-of-length list. The model's builders read them.
#include <array>
#include <cstdint>
#include <span>

#include "base/listesdialogue.h"

namespace vr {

// The builder that reads a row.
enum class FamilleChamps : std::uint8_t {
    pointsEtImages,
    lignesEtCourbes,
    affichages,
    objetsCommandes,
    nombresEtTransformations,
    particulieres,
};

// The name given to an empty name field: "Af0", "Af1" ... or "Cm0", "Cm1" ...
enum class NomAutomatique : std::uint8_t { aucun, affichage, commande };

// Options and description of a field: shared with the space figures' model table.
using base::DescriptionChamp;
using base::optionAntecedents;
using base::optionExpression;
using base::optionInviteDessus;

constexpr int capaciteChampsLigne = 6;

struct ChampsCommande {
    std::uint16_t commande{};
    std::uint16_t autreCommande{};  // a second command with the same fields, 0 none
    FamilleChamps famille{};
    std::uint16_t conseil{};  // hint phrase, 0 none
    std::uint16_t note{};     // note phrase of the "* *" button, 0 none
    NomAutomatique nom{};
    std::array<DescriptionChamp, capaciteChampsLigne> champs{};

    int nombreChamps() const;
};

// Every row, in the order of the menus' families.
std::span<const ChampsCommande> tableChampsDialogue();
// The row of a command, null when it has no field list.
const ChampsCommande* champsDeCommande(std::uint16_t commande);

// '.' frame, '/' unit of length, '0' angle unit, '-' none (commands below 256).
char marqueGroupeDeCommande(std::uint16_t commande);
// The command offers the final unit-of-length list.
bool commandeAvecUniteFinale(std::uint16_t commande);

}  // namespace vr
