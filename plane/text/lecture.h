#pragma once
// A figure rebuilt from its text, line by line: each line is matched against the sentence
// templates of the text's language and its sentence is carried out (an object created, a
// setting changed, an action run or a query answered), until the comment or the end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"

namespace vr {

// Capacity of the start-up text collected during one reading (terminating zero included).
constexpr std::size_t capaciteTexteDemarrage = 20000;

// On from the loading of the library. Off while a whole text is read: the sentences that need
// the figure's window then wait in its start-up text, and the actions are ignored.
extern bool executionLigneALigne;
// On while a whole text is read (a file, a template, an undo, a control's bag), not while a
// host's lines run: a view line beyond the bounds is then brought within them, not refused.
extern bool lectureTexteEntier;
// The coded form of the last sentence deferred to the start-up text.
extern std::string ligneDemarrageDifferee;
// Set by a particulars sentence on the figure's last object, cleared by every construction
// sentence: the prototype reader reads it after a sub-figure.
extern bool particularitesDernierObjet;

// What the reader asks of the property tests, built above it; they fill it when the library
// loads. Left empty, test sentences do nothing.
struct CrochetsProprietes {
    std::uint16_t (*testParTexte)(std::int32_t figure, const char* phrase) = nullptr;
};
extern CrochetsProprietes crochetsProprietes;

// A text being cut into lines: the position of the next character and the number of the line
// it is on (1 plus the line breaks before it: CR LF, CR alone or LF alone).
struct CurseurTexte {
    std::string_view texte;
    std::size_t position = 0;
    std::uint32_t numeroLigne = 1;
};

// Skips blanks, tabs and line breaks, then takes the line up to the next CR, LF or end without
// its trailing blanks and tabs; false at the end of the text.
bool ligneSuivanteTexteFigure(CurseurTexte& curseur, std::string_view& ligne);

// Where the text stops being read, in the current language (base::finTexteFigure): before its
// first end line, or the last one once a comment has begun.
std::size_t finTexteFigure(std::string_view texte);

// Reads the zero-terminated text into the figure, which is not reset first: 0 when the whole
// text was read, else the number of the line it stopped on (after one message box). The text
// is read in the language of its header and is not changed.
std::uint16_t litTexteFigure(TfigureVarenda& figure, const char* texte, std::uint8_t origine);
// The text has its end sentence in its own language: every figure file written has one, so a file
// without it was cut short.
bool texteFigureFini(const TfigureVarenda& figure, const char* texte);

// One sentence: 0 done, 1 a query outside query mode, 97 a prototype block starts, 98
// deferred, 99 or 644 the comment starts, 547 a construction failed, 600 no template matches,
// another message number a handler's failure that it has shown.
std::uint16_t executePhrase(TfigureVarenda& figure, std::string_view phrase, bool redessine, std::uint8_t origine);
// The same, with the number of the sentence recognised (0 when none was, or a prototype's).
std::uint16_t executePhrase(TfigureVarenda& figure, std::string_view phrase, bool redessine, std::uint8_t origine,
                            std::uint16_t& numeroPhrase);
// The same, avantAction called before the sentence may change the figure: with 0 once a
// prototype's model matched, with the sentence's number once it is recognised. Not in query mode.
std::uint16_t executePhrase(TfigureVarenda& figure, std::string_view phrase, bool redessine, std::uint8_t origine,
                            std::uint16_t& numeroPhrase, const std::function<void(std::uint16_t)>& avantAction);
// executePhrase without redraw; a result other than 0, 99 and 644 shows the sentence in a
// box captioned "Phrase incorrecte.".
std::uint16_t executePhraseAvecMessage(TfigureVarenda& figure, std::string_view phrase, std::uint8_t origine);
// The handler of construction sentences: the object made through the creation road.
void executePhraseCreation(TfigureVarenda& figure, TphraseAnalysee& phrase);

}  // namespace vr
