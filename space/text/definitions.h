#pragma once
// Every space object told as one sentence: its arguments built from its stored data (the
// inverse of the argument reader, walking the same catalogue items), its creation sentence for
// figure texts, its definition sentence, its definition as mathematical text for recall lists
// and bubbles, and its arguments as the command dialog shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// CR LF and the object's creation sentence (objects 14 onward), not cut.
std::string phraseCreationObjet(const TfigureKorimble& figure, int objet);
// The same sentence without the leading CR LF; objects 1 to 13 their fixed sentences.
std::string phraseDefinitionObjet(const TfigureKorimble& figure, int objet);

// How the items of an object's arguments are written: for figure texts and definition
// sentences; for mathematical text (names as symbols, each ";" of the markup the byte 255); for
// the command dialog's fields (lines by two points without brackets, no solution number, the
// twin of an intersection point after its name).
enum class TformeArguments : std::uint8_t { phrase, math, dialogue };

// The ";"-separated arguments of the object's sentence, cut to longueurMax. enBoucle is set,
// in mathematical form, for a free number in an interval piloted in a loop.
std::string argumentsPhraseObjet(const TfigureKorimble& figure, int objet, bool& enBoucle, TformeArguments forme,
                                 std::size_t longueurMax);
// The arguments in dialog form.
std::string argumentsObjetPourDialogue(const TfigureKorimble& figure, int objet, std::size_t longueurMax);

// The definition as mathematical text, broken into lines past 100 characters.
std::string definitionMathObjet(const TfigureKorimble& figure, int objet);
// The same for the recall lists: "xx " before it when the object is invalid, " (*)" after it
// when it is a free object forbidden to pilot.
std::string definitionObjetRappel(const TfigureKorimble& figure, int objet);

// A prototype's model sentence filled with the ";"-separated fields: "#1", "#2" ... each
// wherever it occurs; a model with a single "#" takes the whole list.
std::string remplitModele(std::string_view modele, std::string_view arguments);
// The sentence filled with the arguments, then " (en boucle)" when the flag is set.
std::string definitionAvecBoucle(std::uint16_t phrase, std::string_view arguments, bool enBoucle);
// Breaks a long mathematical definition into lines of at most 77 visible characters (the markup
// from a ";" to the next "\" and the "\" themselves are not seen), at blanks outside
// parentheses: a CR and a blank go in at the break.
void coupeLignesDefinition(std::string& texte);
constexpr std::size_t largeurLigneDefinition = 77;

// CR LF and the creation sentence in that language (1 French, 2 English, 3 German), as the
// figure text writes it, not cut: what the creation road measures.
std::string ligneCreationObjet(const TfigureKorimble& figure, int objet, std::uint8_t langue);

// The model's hooks for sentences (crochets.h), filled when the library loads.
void installeCrochetsDefinitions();

}  // namespace kr
