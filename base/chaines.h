#pragma once
// Short-string utilities. Working texts are std::string; a routine that changes a text in place
// keeps it within the capacity of the variable it stands for (255, 80 or 10 characters) and cuts
// what goes beyond. Bytes are Windows-1252; no locale plays a part.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/chainefixe.h"
#include "base/ensemble.h"

namespace base {

constexpr std::size_t sansLimite = std::numeric_limits<std::size_t>::max();
constexpr char code255 = static_cast<char>(255);

// ASCII letters and digits only: the bytes above 127 are not letters here.
constexpr bool estLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// The smallest member among 0..254; 255 when none is.
std::uint8_t premierElement(const Ensemble256& s);

std::uint8_t compteOccurrences(std::string_view motif, std::string_view texte);
// Occurrences lying wholly before position fin (0-based) of a zero-terminated text.
std::uint16_t compteOccurrencesPChar(const char* motif, const char* texte, std::size_t fin);

std::string majuscules(std::string_view texte);
std::string supprimeBlancs(std::string_view texte);

void oteBlancsExtremes(std::string& texte);
void oteBlancsExtremes80(std::string& texte);
void oteBlancsExtremes10(std::string& texte);

void remplaceTout(std::string& texte, std::string_view motif, std::string_view remplacement,
                  std::size_t capacite = 255);
void remplaceToutLong(std::string& texte, std::string_view motif, std::string_view remplacement);
void remplaceTout80(std::string& texte, std::string_view motif, std::string_view remplacement);

void extraitNomObjet(std::string& texte, std::string& nom);
void extraitNomObjet255(std::string& texte, std::string& nom);
void extraitChamp(std::string& texte, std::string& champ);

// The words of a list, read on its first 255 characters: commas and runs of blanks separate
// them.
std::vector<std::string> motsDeListe(std::string_view texte);
// The same where a comma inside parentheses stays in its word: lists of formulas.
std::vector<std::string> motsDeListeProfondeur(std::string_view texte);
// Blanks and commas separate only outside parentheses, so a formula keeps its blanks (a run of
// them shrunk to one): compound items such as values to assign or the bounds of an interval.
std::vector<std::string> motsHorsParentheses(std::string_view texte);

// Groups "(first part,second part)" separated by blanks and commas (weighted points, columns of a
// table): the position (from 1) just after the ")" that closes the text's first group, 0 when
// none does.
std::size_t finPremierGroupe(std::string_view texte);
struct TgroupeArgument {
    std::string premier;
    std::string second;
};
enum class LectureGroupe : std::uint8_t {
    lu,
    fin,      // only blanks and commas were left
    syntaxe,  // no closing parenthesis, no opening one first, or no comma outside parentheses
    vide,     // "()"
};
// Takes the next group off the text, the group cut to longueurMax characters first.
LectureGroupe lisGroupe(std::string& texte, TgroupeArgument& groupe, std::size_t longueurMax);

void supprimeCaracteres(std::string& texte, const Ensemble256& caracteres);
void supprimeCaracteres255(std::string& texte, const Ensemble256& caracteres);

void pointVirguleEnVirgule(std::string& texte);
void pointVirguleEnCode255(std::string& texte);
void code255EnPointVirgule(std::string& texte);

// Cuts a working text to a capacity.
inline void coupe(std::string& texte, std::size_t capacite) {
    if (texte.size() > capacite) texte.resize(capacite);
}

}  // namespace base
