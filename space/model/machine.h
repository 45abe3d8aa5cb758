#pragma once
// The space dialect of the formula language and its register machine (base/machine.h): three
// registers per point or vector, the vector product "§" between "+ -" and "* /", its vector
// instruction codes, its operators and messages.
#include <cstdint>
#include <utility>

#include "base/machine.h"
#include "space/model/formules.h"

namespace kr {

// Instruction codes beyond the kernel's one- and two-operand codes, named like the kernel's:
// code names are the construction codes of the catalogue.
enum : std::uint8_t {
    opCarreVecteur = 52,        // u^2, computed as 182
    opVecteursDifferents = 73,  // u<>v: not all components equal
    opSommeVecteurs = 131,
    opDifferenceVecteurs = 132,
    opVecteurDeDeuxPoints = 133,
    opProduitVectoriel = 134,
    opReelParVecteur = 135,
    opVecteurSurReel = 136,
    opOpposeVecteur = 151,
    opProduitScalaire = 161,
    opVecteursEgaux = 162,      // u=v: every component equal, exactly
    opDistance = 164,
    opNorme = 181,
    opCarreNorme = 182,
};
using base::codeAppel;  // 200 + k calls function k, k = 1 to 26

namespace dialecte {

using base::FormeNiveau;
using base::OperationVecteur;

// The analyser emits the first code of an operation: 52 for the square of a vector.
inline constexpr base::InstructionVecteur instructions[] = {
    {opCarreVecteur, 1, OperationVecteur::carre},
    {opCarreNorme, 1, OperationVecteur::carre},
    {opNorme, 1, OperationVecteur::norme},
    {opProduitScalaire, 2, OperationVecteur::produitScalaire},
    {opVecteursEgaux, 2, OperationVecteur::egaux},
    {opVecteursDifferents, 2, OperationVecteur::differents},
    {opDistance, 2, OperationVecteur::distance},
    {opOpposeVecteur, 1, OperationVecteur::oppose},
    {opReelParVecteur, 2, OperationVecteur::reelParVecteur},
    {opVecteurSurReel, 2, OperationVecteur::vecteurSurReel},
    {opSommeVecteurs, 2, OperationVecteur::somme},
    {opDifferenceVecteurs, 2, OperationVecteur::difference},
    {opVecteurDeDeuxPoints, 2, OperationVecteur::deDeuxPoints},
    {opProduitVectoriel, 2, OperationVecteur::produitVectoriel},
};

// From the weakest.
inline constexpr base::NiveauOperateurs niveaux[] = {
    {",", FormeNiveau::virgule},
    {"\xF4\xF5", FormeNiveau::infixe},  // et, ou
    {"\xF6", FormeNiveau::prefixe},     // non
    {"<=>\xA5\xF2\xF3", FormeNiveau::infixe},  // < = > <> >= <=
    {"+-", FormeNiveau::signe},
    {"\xA7", FormeNiveau::infixe},  // the vector product
    {"*/", FormeNiveau::infixe},
    {"&", FormeNiveau::infixe},
    {"^", FormeNiveau::infixe},
};

inline constexpr std::uint8_t signeProduitVectoriel = 167;

inline constexpr base::OperationInfixe operations[] = {
    {'+', typeReel, typeReel, typeReel, base::opAddition},
    {'+', typeVecteur, typeVecteur, typeVecteur, opSommeVecteurs},
    {'-', typeReel, typeReel, typeReel, base::opSoustraction},
    {'-', typeVecteur, typeVecteur, typeVecteur, opDifferenceVecteurs},
    {'*', typeReel, typeReel, typeReel, base::opMultiplication},
    {'*', typeReel, typeVecteur, typeVecteur, opReelParVecteur},
    {'/', typeReel, typeReel, typeReel, base::opDivision},
    {'/', typeVecteur, typeReel, typeVecteur, opVecteurSurReel},
    {'^', typeReel, typeReel, typeReel, base::opPuissanceReelle},
    {'^', typeVecteur, typeReel, typeReel, base::opPuissanceReelle},
    {'&', typeVecteur, typeVecteur, typeReel, opProduitScalaire, true},
    {signeProduitVectoriel, typeVecteur, typeVecteur, typeVecteur, opProduitVectoriel, true},
    {'=', typeReel, typeReel, typeRelation, base::opEgal},
    {'=', typeVecteur, typeVecteur, typeRelation, opVecteursEgaux},
    {base::motDifferent, typeReel, typeReel, typeRelation, base::opDifferent},
    {base::motDifferent, typeVecteur, typeVecteur, typeRelation, opVecteursDifferents},
    {'>', typeReel, typeReel, typeRelation, base::opSuperieur},
    {'<', typeReel, typeReel, typeRelation, base::opInferieur},
    {base::motSupEgal, typeReel, typeReel, typeRelation, base::opSuperieurOuEgal},
    {base::motInfEgal, typeReel, typeReel, typeRelation, base::opInferieurOuEgal},
    {base::motEt, typeRelation, typeRelation, typeRelation, base::opEt},
    {base::motOu, typeRelation, typeRelation, typeRelation, base::opOu},
};

// The plane given by its equation in X, Y and Z.
inline constexpr std::uint16_t commandesEquation[] = {214};

}  // namespace dialecte

inline constexpr base::DialecteFormules dialecteEspace{
    .reelsParVecteur = 3,
    .instructions = dialecte::instructions,
    .niveaux = dialecte::niveaux,
    .operations = dialecte::operations,
    .dernierRegistreLitteral = base::dernierRegistreConstante,
    .muettesEquation = "XYZ",
    .commandesEquation = dialecte::commandesEquation,
    .messages = {
        .operandeNonValide = erreurOperandeNonValide,
        .dernierNonBloquant = dernierCodeNonBloquant,
        .titreErreur = phraseTitreErreur,
        .structureSaturee = erreurStructureSaturee,
        .nomInconnu = erreurNomInconnu,
        .tropDeVariables = erreurTropDeVariables,
        .syntaxe = erreurSyntaxe,
        .tropDeConstantes = erreurTropDeConstantes,
        .calculImpossible = erreurCalculImpossible,
        .pasVectorielle = erreurPasVectorielle,
        .pasNumerique = erreurPasNumerique,
        .pasRelation = erreurPasRelation,
        .argumentSansParentheses = erreurArgumentSansParentheses,
        .termeSuite1 = erreurTermeSuite1,
        .termeSuite2 = erreurTermeSuite2,
        .vecteurSansVec = erreurVecteurSansVec,
        .typesIncompatibles = erreurTypesIncompatibles,
        .ambiguDivisionProduit = erreurAmbiguDivisionProduit,
        .ambiguDivisions = erreurAmbiguDivisions,
        .ambiguPuissances = erreurAmbiguPuissances,
        .relationArgument = erreurRelationArgument,
        .muSansRelation = erreurMuSansRelation,
        .vecteurMalEcrit = erreurVecteurMalEcrit,
        .virguleManquante2 = erreurVirguleManquante2,
        .virguleManquante3 = erreurVirguleManquante3,
        .virgule = erreurVirgule,
        .accesInterdit = erreurAccesInterdit,
        .nonLineaire = erreurNonLineaire,
        .parentheses = erreurParentheses,
        .majuscules = {erreurMajusculeX, erreurMajusculeY, erreurMajusculeZ},
    },
};

// Runs x's program with the space dialect (base::executeProgramme).
template <class Appel>
bool executeProgramme(base::TexecutionProgramme& x, Appel&& appel) {
    return base::executeProgramme<dialecteEspace>(x, std::forward<Appel>(appel));
}

}  // namespace kr
