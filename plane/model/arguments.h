#pragma once
// Small routines shared by the readers of construction arguments, names, lists and keys.
// Those that take the caller's result do nothing when it is already above 516, so the first
// error stands.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// Phrase numbers of their messages.
enum : std::uint16_t {
    erreurNomSansLettre = 622,
};

// Removes from the queue of the figure's drawing window every waiting message of that number;
// nothing when the figure has no window.
void retireMessagesEnAttente(const TfigureVarenda& figure, std::uint32_t message);

// A parameter on 0..1: true, with t unchanged, when it lies below -0.000001 or above 1.000001
// (or is no number); otherwise it is brought onto the interval.
bool borneParametre(double& t);

// "name (type of the category)", cut to the capacity.
std::string nomAvecCategorie(std::string_view nom, TcategorieObjet categorie, std::size_t capacite);

// Cuts the name that starts the text off it, after its leading blanks and commas: a letter and
// at most three digits, double quotes or primes. An empty text gives an empty name; a text that
// starts with anything but a letter gives 622.
void extraitNomObjetVerifie(std::string& texte, std::string& nom, std::uint16_t& erreur);

// A task-modal Yes/No box without caption (the text cut to 80); true for Yes.
bool questionOuiNon(std::string_view texte);

// The key code a key text names: the space bar's name 32, the none word 255, a digit or letter
// its upper-case code, CTRL- and a letter other than B and M 129..154, anything else 0. Case
// does not matter; the text counts for its first 10 characters.
std::uint8_t codeTouche(std::string_view texte);

// True when a user object is a text display.
bool contientAffichage(const TfigureVarenda& figure);

// "vec(u)", "VEC(u)" ... becomes u; any other text gives 568 with #1 the text.
void extraitNomVecteur(std::string& texte, std::uint16_t& erreur);

// True when the name (its first 10 characters, in any case) holds a reserved word of the
// formulas; the first one found becomes #2 of the next message.
bool motReserveDansNom(std::string_view nom);

}  // namespace vr
