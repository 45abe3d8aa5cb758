#pragma once
// The creation line of an object: the one line of figure text that makes it, as the writer puts
// it down.
#include <cstdint>
#include <string>

#include "base/tablepartagee.h"
#include "plane/model/figure.h"

namespace vr {

// The sentence an object is written with: its construction's sentence, the variant with a unit of
// length when it has one, moved on by decalagePhrase (set back to 0).
std::uint16_t numeroPhraseObjet(const TfigureVarenda& figure, int objet);

// The object's creation line in the language (1 French, 2 English, 3 German) before any cut:
// CR LF, then its sentence filled with its arguments in sentence form; for an object made by a
// prototype, the prototype's model sentence so filled.
std::string ligneCreationObjet(const TfigureVarenda& figure, int objet, TcodeLangue langue);

}  // namespace vr
