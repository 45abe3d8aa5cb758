#pragma once
// The space dialect of the formula language and its register machine (base/machine.h): three
// registers per point or vector, the vector product "§" between "+ -" and "* /", its vector
// instruction codes, its operators and messages.
#include <cstdint>
#include <utility>

#include "base/machine.h"
#include "space/model/formules.h"

namespace kr {

// Instruction codes beyond the kernel's one- and two-operand codes.
enum : std::uint8_t {
    codeCarreVecteur = 52,         // u^2, computed as 182
    codeVecteursDifferents = 73,   // u<>v: not all components equal
    codeSommeVecteurs = 131,
    codeDifferenceVecteurs = 132,
    codeVecteurDeDeuxPoints = 133,
    codeProduitVectoriel = 134,
    codeReelParVecteur = 135,
    codeVecteurSurReel = 136,
    codeOpposeVecteur = 151,
    codeProduitScalaire = 161,
    codeVecteursEgaux = 162,       // u=v: every component equal, exactly
    codeDistance = 164,
    codeNorme = 181,
    codeCarreNorme = 182,
};
using base::codeAppel;  // 200 + k calls function k, k = 1 to 26

namespace dialecte {

using base::FormeNiveau;
using base::OperationVecteur;

// The analyser emits the first code of an operation: 52 for the square of a vector.
inline constexpr base::InstructionVecteur instructions[] = {
    {codeCarreVecteur, 1, OperationVecteur::carre},
    {codeCarreNorme, 1, OperationVecteur::carre},
    {codeNorme, 1, OperationVecteur::norme},
    {codeProduitScalaire, 2, OperationVecteur::produitScalaire},
    {codeVecteursEgaux, 2, OperationVecteur::egaux},
    {codeVecteursDifferents, 2, OperationVecteur::differents},
    {codeDistance, 2, OperationVecteur::distance},
    {codeOpposeVecteur, 1, OperationVecteur::oppose},
    {codeReelParVecteur, 2, OperationVecteur::reelParVecteur},
    {codeVecteurSurReel, 2, OperationVecteur::vecteurSurReel},
    {codeSommeVecteurs, 2, OperationVecteur::somme},
    {codeDifferenceVecteurs, 2, OperationVecteur::difference},
    {codeVecteurDeDeuxPoints, 2, OperationVecteur::deDeuxPoints},
    {codeProduitVectoriel, 2, OperationVecteur::produitVectoriel},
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
    {'+', typeVecteur, typeVecteur, typeVecteur, codeSommeVecteurs},
    {'-', typeReel, typeReel, typeReel, base::opSoustraction},
    {'-', typeVecteur, typeVecteur, typeVecteur, codeDifferenceVecteurs},
    {'*', typeReel, typeReel, typeReel, base::opMultiplication},
    {'*', typeReel, typeVecteur, typeVecteur, codeReelParVecteur},
    {'/', typeReel, typeReel, typeReel, base::opDivision},
    {'/', typeVecteur, typeReel, typeVecteur, codeVecteurSurReel},
    {'^', typeReel, typeReel, typeReel, base::opPuissanceReelle},
    {'^', typeVecteur, typeReel, typeReel, base::opPuissanceReelle},
    {'&', typeVecteur, typeVecteur, typeReel, codeProduitScalaire, true},
    {signeProduitVectoriel, typeVecteur, typeVecteur, typeVecteur, codeProduitVectoriel, true},
    {'=', typeReel, typeReel, typeRelation, base::opEgal},
    {'=', typeVecteur, typeVecteur, typeRelation, codeVecteursEgaux},
    {base::motDifferent, typeReel, typeReel, typeRelation, base::opDifferent},
    {base::motDifferent, typeVecteur, typeVecteur, typeRelation, codeVecteursDifferents},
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
