#pragma once
// Object names: the rules of a valid name for each category, the resolution of a written name
// to an object, and the acceptance of the name of an object to create or redefine.
//
// Every routine takes the caller's error slot and does nothing when it already holds a code
// above 516 (the first error stands), except chercheObjetParNom and objetLibreDeNom. A failure
// writes the phrase number of its message and fills nomErreur1 and nomErreur2 for it; nothing
// here shows a message or changes the figure.
//
// The origin tells where the text comes from: 0 or 1 the figure text and the tests (no access
// checks), 2 and above interactive input (forbidden objects refused, protections enforced), 4
// the command dialog (invalid objects refused, a redefinition confirmed by the user).
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/arguments.h"
#include "plane/model/demande.h"
#include "plane/model/figure.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/raisons.h"

namespace vr {

// Phrase numbers of the readers' messages; those of the formula analyser are in formules.h,
// 517 and 518 in demande.h,
// 522 and 622 in arguments.h, 523 in fonctionsobjets.h, the reasons of invalidity in raisons.h.
enum : std::uint16_t {
    raisonAnglePointsConfondus = 427,
    erreurPointsIdentiques = 525,
    erreurAngleNonDefini = 535,
    erreurBorneManquante = 556,
    erreurNomSuite = 579,
    erreurObjetNeConvientPas = 580,
    erreurNomTouche = 581,
    erreurObjetNonLibre = 588,
    erreurObjetNonModifiable = 590,
    erreurObjetNonDessinable = 603,
    erreurTropDExpressions = 619,
    erreurNomTropLong = 621,
    erreurNomXY = 623,
    erreurDeuxiemeCaractere = 624,
    erreurTroisiemeCaractere = 625,
    erreurQuatriemeCaractere = 626,
    erreurSansTrace = 627,
    erreurMotReserve = 628,
    erreurObjetEnDouble = 639,
};

// Other phrases of the name checks.
enum : std::uint16_t {
    phraseRedefinir = 4404,  // "Voulez-vous redéfinir #1? (O/N):"
    phraseObjetAccesInterdit = 9901,
    phraseObjetProtege = 9903,
};

constexpr std::size_t longueurMaxNomValide = 4;

// Leaves the slot alone when the name (its first 10 characters) is valid for the category;
// otherwise 621 to 628 or 579, the first rule broken.
void verifieNom(TcategorieObjet categorie, std::string_view nom, std::uint16_t& erreur);
bool nomAcceptable(TcategorieObjet categorie, std::string_view nom);

// "vec(u)" (read on 80 characters) becomes the math-text symbol "\vec(u);s:u\", cut to the
// capacity; 568 when the text is no vector designation, a name-rule error when u is no vector
// name. The text changes only on success.
void normaliseNomVecteur(std::string& texte, std::size_t capacite, std::uint16_t& erreur);

// The object the name designates (a vector also by its bare name; never a line, half-line or
// segment named by two points), or the object count + 1 when none does, the name then checked
// against the category's rules. 523 empty, 584 forbidden (origin 2 and above), 580 another
// category. The number slot is 0 when the count + 1 would not fit.
void numeroObjetOuNouveau(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                          std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);
// An existing object of the category: numeroObjetOuNouveau, then 521 when the name designates
// nothing, and 421 at origin 4 when the object is invalid.
void objetExistant(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                   std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);
// An existing point.
void objetDeNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                std::uint8_t& numero, std::uint16_t& erreur);
// An existing object of any category, lines named by two points found by their bracketed
// designation; runs whatever the slot holds. 523 empty, 521 unknown, 584 forbidden (origin 2
// and above); nomErreur1 is the name in every case.
void chercheObjetParNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                        std::uint8_t& numero, std::uint16_t& erreur);
// chercheObjetParNom, then 588 when the object found is not free.
void objetLibreDeNom(const TfigureVarenda& figure, std::string_view nom, std::uint8_t origine,
                     std::uint8_t& numero, std::uint16_t& erreur);

// The object to redefine, or the object count + 1 for a new one. 522 when the name is taken by
// an object of another category, a predefined object or, from origin 2, a protected object;
// 580 and 584 become 522 too. At origin 4 the user confirms a redefinition; No gives 518.
void nomObjetACreer(const TfigureVarenda& figure, TcategorieObjet categorie, std::string_view nom,
                    std::uint8_t origine, std::uint8_t& numero, std::uint16_t& erreur);

}  // namespace vr
