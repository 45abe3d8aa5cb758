#pragma once
// Numbered phrases in the current language, and the routines that fill, strip or show them.
// Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "base/tablepartagee.h"
#include "platform/types.h"

namespace vr {

// A table: every number yields a text, the table's absent-number text when it lacks it.
using TtablePhrases = std::string (*)(std::uint16_t numero);

std::string phraseFrancaise(std::uint16_t numero);
std::string phraseAnglaise(std::uint16_t numero);
std::string phraseAllemande(std::uint16_t numero);
std::string phraseEspagnole(std::uint16_t numero);

// The table of a language code; codes other than 2, 3 and 4 give the French table.
TtablePhrases tablePhrasesDeLangue(TcodeLangue langue);

// The text in the table of the current language (langue of the shared table).
std::string phraseDeNumero(std::uint16_t numero);
// Writes phraseDeNumero zero-terminated into destination, which holds at least 256 bytes.
void phraseDeNumeroPChar(std::uint16_t numero, char* destination);
// phraseDeNumero with each '$' turned into CR LF, cut at 255.
std::string phraseAvecSautsDeLigne(std::uint16_t numero);
// phraseDeNumero with its placeholders #1, #2 ... filled from the ';'-separated list; a
// character 255 in a field stands for a ';' of the field.
std::string phraseAvecParametres(std::uint16_t numero, std::string_view parametres);
// The same from the whole list, however long: what a sentence would be before any cut.
std::string phraseAvecTousParametres(std::uint16_t numero, std::string_view parametres);
// One line of figure text: CR LF, the indent in blanks, then phraseAvecParametres.
std::string lignePhraseAvecParametres(std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation);

// Phrase 11162, the colour's components and ")": the argument of the background sentence 2240.
// At most 80 characters.
std::string texteCouleurRVB(std::uint32_t couleur);

// The item captioned with the phrase ('&' included), in the menu or any sub-menu, is greyed,
// enabled, checked or unchecked; nothing happens when no item has that caption.
void griseItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero);
void activeItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero);
void cocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero);
void decocheItemMenuPhrase(plat::Hmenu menu, std::uint16_t numero);

// Destroys the menu with all its sub-menus; a handle that is no menu is left alone.
void detruitMenu(plat::Hmenu menu);

// A task-modal message box of two phrases, text and caption, with the given style; shows
// nothing in silent mode. The keyboard focus comes back where it was.
void messagePhrases(std::uint16_t phraseTexte, std::uint16_t phraseTitre, std::uint32_t style);

}  // namespace vr

VK_EXPORT base::ChaineCourte VRphraseDeNumero(std::uint16_t numero);
VK_EXPORT base::ChaineCourte VRphraseSansEtCommercial(std::uint16_t numero);
