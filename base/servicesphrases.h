#pragma once
// The services both libraries build over their phrase tables: line breaks, placeholders filled
// from a parameter list, lines of figure text, menu items found by their caption phrase, and a
// message box of two phrases. Each takes the library's lookup in its current language.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/modeles.h"
#include "platform/types.h"

namespace base {

// The phrase with each '$' turned into CR LF, cut at 255.
std::string phraseAvecSautsDeLigne(RecherchePhrase phrase, std::uint16_t numero);
// The phrase with its placeholders #1, #2 ... filled from the ';'-separated list; a character
// 255 in a field stands for a ';' of the field. With rogneChamps, the blanks around each field
// are dropped first, as the space library fills its sentences.
std::string phraseAvecParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                 bool rogneChamps = false);
// The same from the whole list, however long: what a sentence would be before any cut.
std::string phraseAvecTousParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                     bool rogneChamps = false);
// One line of figure text: CR LF, the indent in blanks, then phraseAvecParametres.
std::string lignePhraseAvecParametres(RecherchePhrase phrase, std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation, bool rogneChamps = false);

// The item captioned with the phrase ('&' included), in the menu or any sub-menu, is greyed,
// enabled, checked or unchecked; nothing happens when no item has that caption.
void griseItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero);
void activeItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero);
void cocheItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero);
void decocheItemMenuPhrase(RecherchePhrase phrase, plat::Hmenu menu, std::uint16_t numero);

// Destroys the menu with all its sub-menus; a handle that is no menu is left alone.
void detruitMenu(plat::Hmenu menu);

// A task-modal message box of two phrases, text and caption, with the given style; shows
// nothing in silent mode. The keyboard focus comes back where it was.
void messagePhrases(RecherchePhrase phrase, std::uint16_t phraseTexte, std::uint16_t phraseTitre, std::uint32_t style);

}  // namespace base
