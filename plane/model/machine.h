/*
 * Describes the plane's formula language to the shared kernel as constant tables, then binds the
 * kernel's runner to them. An operator symbol is given a priority level, then a row chosen by its
 * operand types supplies the result type and instruction code, and the instruction table ties each
 * vector code to an operand count and a kernel operation. All these tables meet in one
 * compile-time dialect constant, which serves as template argument both for the operand-count
 * table and for the runner. A new vector operator therefore has to be entered consistently at each
 * of these stages.
 */
#pragma once
// The plane's dialect of the formula language and its register machine (base/machine.h):
// two registers per point or vector, its vector instruction codes, its operators and messages.
#include <array>
#include <cstdint>

#include "base/machine.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"

namespace vr {

// Instruction codes beyond the kernel's one- and two-operand codes.
enum : std::uint8_t {
    // The values must stay distinct from the kernel's own codes and below 201, where function
    // calls begin (200 + k).
    codeNorme = 51,
    codeCarreVecteur = 52,
    // Unlike the sum or difference of two vectors, this leaves a real: one register instead of
    // two.
    codeProduitScalaire = 71,
    codeVecteursEgaux = 72,
    codeVecteursDifferents = 73,
    // No infix row produces this code; the same holds for the norm, the square, the opposite and
    // the vector from two points.
    codeDistance = 74,
    codeOpposeVecteur = 101,
    codeReelParVecteur = 111,
    codeVecteurSurReel = 112,
    codeSommeVecteurs = 121,
    codeDifferenceVecteurs = 122,
    codeVecteurDeDeuxPoints = 123,
};
using base::codeAppel;  // 200 + k calls function k, k = 1 to 26

namespace dialecte {

using base::OperationVecteur;
using base::FormeNiveau;

// The middle number is the operand count, not a register count: a vector operand counts once
// although it fills two registers. A code declared above needs its row here for the dialect to
// give it a meaning.
inline constexpr base::InstructionVecteur instructions[] = {
    {codeNorme, 1, OperationVecteur::norme},
    {codeCarreVecteur, 1, OperationVecteur::carre},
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
};

// From the weakest.
inline constexpr base::NiveauOperateurs niveaux[] = {
    {",", FormeNiveau::virgule},
    {"\xF4\xF5", FormeNiveau::infixe},  // et, ou
    {"\xF6", FormeNiveau::prefixe},     // non
    {"<=>\xA5\xF2\xF3", FormeNiveau::infixe},  // < = > <> >= <=
    {"+-", FormeNiveau::signe},
    {"*/", FormeNiveau::infixe},
    {"&", FormeNiveau::infixe},
    {"^", FormeNiveau::infixe},
};

// Operand order matters: a real times a vector has a row, a vector times a real has none, and only
// a vector can be divided by a real, not the reverse. Priority comes from the levels above, so
// 2*u&v groups as 2*(u&v): the scalar product yields a real, and the product then takes the
// real-by-real row. The vector row of ^ yields a real and shares its code with the real power, so
// that code alone does not tell the left operand's type.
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
    {'=', typeReel, typeReel, typeRelation, base::opEgal},
    {'=', typeVecteur, typeVecteur, typeRelation, codeVecteursEgaux},
    {motDifferent, typeReel, typeReel, typeRelation, base::opDifferent},
    {motDifferent, typeVecteur, typeVecteur, typeRelation, codeVecteursDifferents},
    {'>', typeReel, typeReel, typeRelation, base::opSuperieur},
    {'<', typeReel, typeReel, typeRelation, base::opInferieur},
    {motSupEgal, typeReel, typeReel, typeRelation, base::opSuperieurOuEgal},
    {motInfEgal, typeReel, typeReel, typeRelation, base::opInferieurOuEgal},
    {motEt, typeRelation, typeRelation, typeRelation, base::opEt},
    {motOu, typeRelation, typeRelation, typeRelation, base::opOu},
};

// The curve and the locus by an equation in X and Y.
inline constexpr std::uint16_t commandesEquation[] = {145, 174};

}  // namespace dialecte

// It must remain a constant expression, since templates are instantiated on it; the arrays it
// refers to are constexpr at namespace scope for that reason. Designated initialisers have to
// follow the member order of the kernel's structure. The two equation variables match the first
// two entries of majuscules, the third being 0.
inline constexpr base::DialecteFormules dialectePlan{
    .reelsParVecteur = 2,
    .instructions = dialecte::instructions,
    .niveaux = dialecte::niveaux,
    .operations = dialecte::operations,
    .dernierRegistreLitteral = dernierRegistreLitteral,
    .muettesEquation = "XY",
    .commandesEquation = dialecte::commandesEquation,
    .messages = {
        .operandeNonValide = erreurOperandeNonValide,
        .dernierNonBloquant = dernierCodeNonBloquant,
        .titreErreur = 601,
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
        .majuscules = {erreurMajusculeX, erreurMajusculeY, 0},
    },
};

// The operand count of every code, read once from the kernel's classeOperateur: the runner
// looks it up for each instruction.
inline const std::array<std::uint8_t, 256>& classesOperateurs = base::tablesMachine<dialectePlan>.classes;

// Runs x's program with the plane's dialect (base::executeProgramme).
template <class Appel>
bool executeProgramme(TexecutionProgramme& x, Appel&& appel) {
    // The base:: qualifier selects the kernel's runner instead of this wrapper. Forwarding passes
    // the callable on as the caller gave it, without a copy here, and the kernel's result is
    // returned unchanged.
    return base::executeProgramme<dialectePlan>(x, std::forward<Appel>(appel));
}

}  // namespace vr
