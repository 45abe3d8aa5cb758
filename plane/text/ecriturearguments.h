#pragma once
// The argument text of an existing object, written so that the reader of
// argumentscommande.h reads it back into the same object: in sentence form (figure texts), in
// dialog form (the fields of the command dialog) or in mathematical text (definitions shown to
// the user). Items follow the sentence's placeholder order and are separated by ";"; a ";" that
// belongs to an item is written as the byte 255.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "plane/model/figure.h"

namespace vr {

enum class TformeArguments : std::uint8_t { phrase, dialogue, math };

// Added to the sentence number of the next sentence built from arguments, then set back to 0:
// 2 after the arguments of a graph of a function defined by values, whose sentence (one with no
// count of points) lies two further on.
extern std::uint8_t decalagePhrase;

// The arguments of object n, cut to longueurMax characters. In mathematical text, enBoucle tells
// a free number in an interval whose piloting loops. Outside mathematical text the predefined
// objects 1 to 8 give their fixed description, a whole sentence.
std::string argumentsPhraseObjet(const TfigureVarenda& figure, int objet, bool& enBoucle, TformeArguments forme,
                                 std::size_t longueurMax = 255);

// For an intersection point of code 11 or 13 whose other solution is another accessible object
// on the same antecedents: both names side by side, the one taking the other solution first,
// cut to 10 characters; empty otherwise.
std::string nomsPointsIntersection(const TfigureVarenda& figure, int objet);
// The same two names apart, the first one first.
std::pair<std::string, std::string> nomsSeparesPointsIntersection(const TfigureVarenda& figure, int objet);

}  // namespace vr
