#pragma once
// Every space object told as one sentence: its arguments built from its stored data (the
// inverse of the argument reader, walking the same catalogue items), its creation sentence for
// figure texts, its definition sentence, its definition as mathematical text for recall lists
// and bubbles, and its arguments as the command dialog shows them.
#include <string>

#include "space/foundation/figure.h"

namespace kr {

// CR LF and the object's creation sentence (objects 14 onward), not cut.
std::string phraseCreationObjet(const TfigureKorimble& figure, int objet);
// The same sentence without the leading CR LF; objects 1 to 13 their fixed sentences.
std::string phraseDefinitionObjet(const TfigureKorimble& figure, int objet);

}  // namespace kr
