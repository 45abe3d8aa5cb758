#pragma once
// Prototype blocks of a figure text: the block between "Début de [title]" and "Fin de [title]"
// read into a prototype of the figure's list, with its sub-figure, its model sentence turned
// into a sentence pattern and its prompts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plane/foundation/modeles.h"
#include "plane/model/prototypes.h"

namespace vr {

// The construction codes whose objects a prototype may make.
bool codeCreableParPrototype(std::uint16_t code);

// The next line of a block from the position, blanks and line breaks before it skipped and
// blanks after it dropped; lines beginning with "%" skipped, text after a "%" cut. Empty at the
// end of the text. A line longer than 255 characters gives 547.
std::string litLignePrototype(std::string_view texte, std::size_t& position, std::uint16_t& erreur);

// Reads the block starting at the position (its first line "Début de [title]") into the
// prototype: 0, or the message number of the first fault. On success the position lies past
// the closing bracket of the end line and the line counter has grown by the block's lines. The
// show flag goes off when the message has already been shown; the error line locates it.
void analysePrototype(Tprototype& prototype, std::string_view texte, std::size_t& position, std::uint16_t& erreur,
                      bool& montre, std::uint32_t& numeroLigne, std::uint32_t& ligneErreur);

// The block read into the first empty slot of the list, owned by the figure: the slot used, or
// 0 after one message, the slot freed and the line counter on the faulty line.
int litPrototype(TlistePrototypes& liste, TfigureVarenda& figure, std::string_view texte, std::size_t& position,
                 std::uint32_t& numeroLigne);

}  // namespace vr

namespace vr {

// The sentence made into an object by the first complete prototype (slot 1 to 50) whose model
// it matches: false when none does. A sentence that names one given object differently in two
// places, or whose creation fails, is left with 547. avantCreation runs once a model matched,
// before the figure changes.
bool creeObjetSelonPrototype(TfigureVarenda& figure, TphraseAnalysee& phrase,
                             const std::function<void()>& avantCreation = {});

}  // namespace vr
