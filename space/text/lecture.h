#pragma once
// A whole space figure text read into a figure: header language, prototype blocks, remarks and
// start-up lines kept for later, the comment, and the number of the first faulty line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "space/foundation/figure.h"

namespace kr {

// Capacity of the start-up lines gathered during one read, terminating zero included.
constexpr std::size_t capaciteTexteDemarrage = 20000;
// A line read holds at most this many characters from its first non-blank one to its last
// (the writer's longest line with its CR LF).
constexpr std::size_t longueurMaxLigneTexteLu = 255;
// Files of more characters are no figure text.
constexpr std::size_t longueurMaxFichierFigure = 65535;

// Set from the loading of the library, and by every caller of a whole-text read around it:
// the sentences that need the figure's window are then kept as start-up lines (98) instead
// of being carried out.
extern bool demarrageDiffere;

// A text being cut into lines: the next character and the number (from 1) of its line.
struct CurseurTexte {
    std::string_view texte;
    std::size_t position = 0;
    std::int32_t numeroLigne = 1;
};

// The next line that is not blank: tabs, blanks and line breaks skipped (each line break
// counted), the line up to its CR, LF or the end without its trailing blanks. Remarks ("%"
// lines) join the start-up lines of the read on the way. False at the end of the text, or with
// code 563 for a line over 255 characters (ligne then holds it), 535 when a remark does not
// fit the start-up lines; the cursor stays on the faulty line.
bool ligneSuivanteTexteFigure(CurseurTexte& curseur, std::string_view& ligne, std::uint16_t& code);
// Appends CR LF and the line to the start-up lines of the read in progress: false, after
// message 535, when they would pass their capacity. Outside a read it does nothing.
bool ajouteLigneDemarrage(std::string_view ligne);

// Where the text stops being read, in the installed language (base::finTexteFigure): before its
// first end line, or the last one once a comment has begun.
std::size_t finTexteFigure(std::string_view texte);

// Reads the text into the figure, which its caller has prepared: 0, or the number (from 1) of
// the first faulty line, after one "Phrase incorrecte." box. mode 2 for a figure file, 1
// otherwise. The start-up lines and the comment go to the figure only when the whole text
// reads.
std::int32_t litTexteFigure(TfigureKorimble& figure, std::string_view texte, std::uint8_t mode);

// Whether a whole text is being read (a file, a template, an undo, a control's bag), not a
// host's lines: a zoom beyond the bounds is then brought within them, not refused.
bool lectureTexteEnCours();

// The next line to run from a start-up text: as ligneSuivanteTexteFigure without the length
// bound, "%" lines skipped, and in a line the text from "%" on dropped with the blanks before
// it. False at the end.
bool ligneSuivanteDemarrage(CurseurTexte& curseur, std::string& ligne);
// Runs the start-up text of figure 1..64 once its window exists; a failing line is shown and
// stops the run. The start-up text stays with the figure.
void executeTexteDemarrage(std::int32_t numero);

// Reads the text into a scratch figure without any message: 0 or the faulty line.
std::int32_t testeTexteFigureNouvelle(std::string_view texte);

// The model's text hooks that the reader answers (prototypes' figures, undo snapshots);
// library load.
void installeCrochetsLecture();

}  // namespace kr

// Makes the file's text the template of new space figures when it reads as a figure.
VK_EXPORT bool KRInstalleTexteFigureNouvelle(const base::ChaineCourte* nom);
