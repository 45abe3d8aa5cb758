#pragma once
// Numbered phrases of the space library in the current language, and the routines that fill or
// show them. Numbers above 10000 are the plane library's. Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
// Menus and message boxes of phrases: given phraseDeNumero.
#include "base/servicesphrases.h"
#include "base/tablepartagee.h"
#include "platform/types.h"

namespace kr {

// Phrase numbers that travel between files.
enum : std::uint16_t {
    phraseStructureSaturee = 535,
    phraseEspace = 2446,
    phraseAucune = 4417,
    phraseAideNonEcrite = 9933,
    // Served by the plane library.
    phraseAide = 11150,
    phraseCouleurRVB = 11162,
};

// Above this number phrases come from the plane library.
constexpr std::uint16_t dernierePhraseEspace = 10000;

// A table: every number yields a text, the table's absent-number text when it lacks it.
using TtablePhrases = std::string (*)(std::uint16_t numero);

extern const TtablePhrases phraseFrancaise;
extern const TtablePhrases phraseAnglaise;
extern const TtablePhrases phraseAllemande;

// The table of a language code; a code without a table of its own (the plane library's fourth
// language) gives the French one.
TtablePhrases tablePhrasesDeLangue(TcodeLangue langue);

// The text in the current language (langue of the shared table), or the plane library's above
// 10000.
std::string phraseDeNumero(std::uint16_t numero);
// Writes phraseDeNumero zero-terminated into destination, which holds at least 256 bytes.
void phraseDeNumeroPChar(std::uint16_t numero, char* destination);
// phraseDeNumero with each '$' turned into CR LF, cut at 255.
std::string phraseAvecSautsDeLigne(std::uint16_t numero);
// phraseDeNumero with its placeholders #1, #2 ... filled from the ';'-separated list (at most
// 255 characters), each field without its outer blanks; the last placeholder takes the rest of
// the list. The result is not cut.
std::string phraseAvecParametres(std::uint16_t numero, std::string_view parametres);
// One line of figure text: CR LF, the indent in blanks, then phraseAvecParametres; at most 255.
std::string lignePhraseAvecParametres(std::uint16_t numero, std::string_view parametres,
                                      std::uint8_t indentation);
// Phrase 11162, the colour's components and ")": the background colour of the figure text.
// At most 80 characters.
std::string texteCouleurRVB(std::uint32_t couleur);

// The name of a command object's key, at most 10 characters: the phrase for a blank, CTRL- and
// the letter for 129..154, the word for none in capitals for 255, else the character itself.
std::string texteToucheCommande(std::uint8_t touche);

}  // namespace kr

// The space library's help document in the user's language, from the program's folder; the
// command and data of the caller are not used.
VK_EXPORT void AppelAideKR32(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee);
// "1.4.0.0" in a fixed block of 10 bytes that the caller frees; 0 when no block can be had.
VK_EXPORT plat::HGlobal KR32NumeroVersion();
// The main program's menus: phrase n in the current language, the plane library's above 10000,
// cut to a short string. A null buffer is left alone.
VK_EXPORT void KRPhraseDeNumero(std::uint16_t numero, base::ChaineCourte* phrase);
