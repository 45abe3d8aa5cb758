#pragma once
// Whole text files, lines of a zero-terminated text, bare file names, and the open and save
// dialogs of the suite. Texts and names are Windows-1252.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/filenames.h"
#include "platform/types.h"

struct TtableDesVariablesPartagees;

namespace base {

// A figure file this long or longer is not read; the loaders answer resultatFichierNonLu then,
// and for a file missing or unreadable.
constexpr std::size_t longueurMaxFichierFigure = 65536;
constexpr std::int16_t resultatFichierNonLu = 2000;

constexpr char finDeFichier = 26;         // Ctrl-Z ends a text file
constexpr char sautDeLigneMath = '\xB6';  // line break inside mathematical text

// 0 when the file's text went into the buffer, zero-terminated; 1 when there is no such file,
// it is no text, or its text holds n characters or more (the buffer then holds n characters and
// no terminator). The text is what comes before the first zero byte or Ctrl-Z.
// A text saved in UTF-8 (valid UTF-8 with letters past ASCII, after a byte-order mark or not)
// comes in the code page, its mark dropped and a character the code page lacks as '?'; any
// other text comes as it is.
int litFichierTexte(const std::string& nom, char* tampon, std::size_t n);
// How a reading went: the whole file, its text followed by nothing or only by padding (zeros, as
// a host writes from a buffer; Ctrl-Z; blanks; line ends), which takes no room in n; no file of
// that name; a name that cannot be read (a folder, a pipe, a link to nothing, no read
// permission, a read error); a text of n characters or more (the buffer as above); a text that
// more than padding follows after its zero or Ctrl-Z (the text, terminated: saving it would cut
// the file short); no text: a text in UTF-16 or UTF-32, of either order, with its mark or without,
// known by the zeros in its first line that holds a character, however many blank lines come
// before it (the buffer holds nothing to use).
enum class LectureTexte { entiere, absente, illisible, tropLongue, arretee, pasTexte };
LectureTexte litFichierTexteDetaille(const std::string& nom, char* tampon, std::size_t n);
// The same for the bytes of a file already in memory.
LectureTexte litTexteDOctets(std::string_view octets, char* tampon, std::size_t n);
// A chosen file that is no text is told as a file that cannot be loaded.
int choisitEtLitFichierTexte(char* tampon, const char* filtre, std::size_t n);

// The phrases both libraries show for a figure they cannot load (the plane's numbers).
constexpr std::uint16_t phraseFichierTropGrand = 11111;
constexpr std::uint16_t phraseChargementImpossible = 11112;
constexpr std::uint16_t phraseErreurChargement = 11114;
// "Chargement impossible", the file's name when there is one and the reason's phrase when not
// 0, in a box titled "Erreur"; phrase is the library's lookup.
void signaleFichierIlisible(std::string (*phrase)(std::uint16_t), std::string_view nom, std::uint16_t raison);
// A text applied to a figure that no figure file could hold, or whose figure's text would not
// fit one: it could never be saved. From a host, told as such a file is ("Chargement
// impossible", "Fichier trop grand."); from the figure-text editor, where a figure too large is
// made smaller, "La figure est trop grande pour être enregistrée telle quelle.".
void signaleTexteTropGrand(std::string (*phrase)(std::uint16_t), bool depuisEditeur);
// Such a text refused before it is read, told as above; true when refused.
bool refuseTexteTropLong(std::string (*phrase)(std::uint16_t), std::string_view texte, bool depuisEditeur = false);

// A figure whose text no longer fits in a file: the file's name when there is one, "La figure
// est trop grande pour être enregistrée telle quelle." and, for a save, "Le fichier n'a pas été
// écrit.", in a box titled "Erreur".
constexpr std::uint16_t phraseFigureTropGrande = 11452;
constexpr std::uint16_t phraseFichierNonEcrit = 11453;
// The save refused for the figure's size, told each time: the file was not touched. The save
// entry points answer sauvegardeTropGrande then: another name would not do better.
constexpr std::int32_t sauvegardeTropGrande = 2;
void signaleEnregistrementTropGrand(std::string (*phrase)(std::uint16_t), std::string_view nom);
// After what made the figure so and could not be refused (an opening, a drag, a key, an
// animation): told at once, then not again while it stays too large (dejaSignale follows);
// once it could be saved again, the next time is told.
void signaleSiTropGrande(std::string (*phrase)(std::uint16_t), bool ecrivible, std::uint8_t& dejaSignale,
                         std::string_view nom = {});

// The line from the cursor to the next NUL, LF, CR or 182, tabs expanded to columns of 8, cut
// to 255 characters; the cursor is left on the terminator.
void litLigne(const char*& curseur, std::string& ligne);
// The text after the mark an editor may put before a text it saved as UTF-8 (the code page's
// "\xEF\xBB\xBF"); the text itself when it has none. The readers of a figure text pass over it.
std::string_view sansMarqueUtf8(std::string_view texte);
// The first line of a figure text as every reader of a figure takes it (the libraries for its
// language, the main program for its kind): after a UTF-8 byte-order mark, and after the blanks,
// tabs and line ends before it, up to its CR or LF.
std::string_view premiereLigneFigure(std::string_view texte);
// True when the motif occurs in that first line.
bool premiereLigneContient(std::string_view motif, const char* texte);
std::string nomSansCheminNiExtension(std::string_view nom);
// The name a figure is shown by: its file name without folders ('\\' or '/'), without what comes
// up to a ':' and without its extension (from its last '.').
std::string nomCourtDeFichier(std::string_view nom);
bool fichierExiste(const std::string& nom);
// The current folder; empty when the code page cannot hold its name.
std::string dossierCourant();
// Where the open and save boxes begin: the working folder, the folder of the last figure opened
// or saved (in this session, or remembered from the last), else the current one (without it the
// toolkit would open the box wherever any chooser last showed).
std::string dossierDesFigures(const TtableDesVariablesPartagees* table);
// Where a figure's printed PDF is proposed: beside the figure's file, or where the save box would
// open for a figure that has none.
std::string dossierDImpression(std::string_view fichier, const TtableDesVariablesPartagees* table);
// A name that came from the system and that the code page cannot hold ('?' where it has no
// letter): "Le nom ... est incorrect.", under "Erreur", and when another file of its folder has
// the same name in another spelling, that. Nothing is opened or written under it.
void signaleNomIncorrect(const std::string& nom, plat::NameRefusal pourquoi = plat::NameRefusal::unheld);

// Asks whether an existing file may be replaced: the platform's code of the button (IDYES ...).
int confirmeEcrasement();
// Writes the text as it is, whole or not at all: on failure the old file stays byte for byte and
// the user is told the file's name and why (full disk, read-only, name too long, no such
// folder ...). A file with its read-only mark is never replaced.
bool enregistreTexte(const char* texte, const std::string& nom);
// The same for a control's own files: only a refusal to write (read-only) is told, any other
// failure is the control's to handle.
bool enregistreTexteDeControle(const char* texte, const std::string& nom);
// A file name longer than a short string holds is told to the user ("Le nom ... est incorrect."),
// never cut into another file's name: true when it was.
bool nomTropLong(std::string_view nom);
// Save dialog and overwrite question; the name written, or empty.
std::string enregistreTexteSous(const char* texte, std::string_view nomPropose, std::string_view extension);
// The "<HTML>" rule, then enregistreTexteSous; a 256-byte block with the name, or 0.
plat::HGlobal enregistreTexteSousBloc(const char* texte, const char* extension);
plat::HGlobal litFichierTexteEtRenvoieBloc(const char* filtre);
plat::HGlobal renvoieBlocNomFichier(const char* dossier, const char* filtre);
// Open dialog for an existing file, beginning where the figures are (dossierDesFigures); the name
// chosen, or empty.
std::string nomDuFichierAcharger(std::string_view filtre, std::string_view titre, const TtableDesVariablesPartagees* table);

}  // namespace base
