#pragma once
// Numbered phrases in the current language, and the routines that fill, strip or show them.
// Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
// Menus and message boxes of phrases: given phraseDeNumero.
#include "base/servicesphrases.h"
#include "base/tablepartagee.h"
#include "platform/types.h"

namespace vr {

// A table: every number yields a text, the table's absent-number text when it lacks it.
using TtablePhrases = std::string (*)(std::uint16_t numero);

extern const TtablePhrases phraseFrancaise;
extern const TtablePhrases phraseAnglaise;
extern const TtablePhrases phraseAllemande;
extern const TtablePhrases phraseEspagnole;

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

}  // namespace vr

VK_EXPORT base::ChaineCourte VRphraseDeNumero(std::uint16_t numero);
VK_EXPORT base::ChaineCourte VRphraseSansEtCommercial(std::uint16_t numero);
