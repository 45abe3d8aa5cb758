#pragma once
// What the prototype blocks of the plane and space figure texts share word for word: the walk
// over a block's lines, the count of its line breaks, and the turning of a coded model sentence
// (each object name replaced by its index character, 1 to n for the given objects, n + 1 for the
// result) into the argument order and the sentence pattern, and the objects a new prototype
// copies. The libraries differ only in their numbers, which they pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ensemble.h"
#include "base/modeles.h"

namespace base {

// The bounds of a block whose first line (from the position) holds its title between "[" and
// "]": 0, with the bracketed title and the block up to that title's next occurrence (its end
// line), or the fault: sansCrochets, finManquante, or tropLong when the block holds capacite
// characters or more.
struct ErreursBornesBloc {
    std::uint16_t sansCrochets;
    std::uint16_t finManquante;
    std::uint16_t tropLong;
};
std::uint16_t bornesBloc(std::string_view texte, std::size_t position, std::size_t capacite,
                         const ErreursBornesBloc& erreurs, std::string_view& crochets, std::string_view& bloc,
                         std::size_t& finPremiereLigne);

// The next line from the position: blanks, tabs and line breaks before it skipped, blanks and
// tabs after it dropped; a line beginning with "%" skipped, text from a "%" cut. Empty at the end
// of the text. A line longer than longueurMax gives codeTropLongue, and an empty line. debut,
// when given, receives where the line read starts in the text.
std::string ligneSuivanteBloc(std::string_view texte, std::size_t& position, std::uint16_t& erreur,
                              std::size_t longueurMax, std::uint16_t codeTropLongue, std::size_t* debut = nullptr);

// A line kept in a field of capacite characters as it will read back: cut there, without the
// blanks the cut leaves at its end (the reader drops a line's final blanks).
inline std::string_view coupeALaCapacite(std::string_view ligne, std::size_t capacite) {
    ligne = ligne.substr(0, capacite);
    while (!ligne.empty() && (ligne.back() == ' ' || ligne.back() == '\t')) ligne.remove_suffix(1);
    return ligne;
}

// Line breaks of a text as the readers count them: CR LF once, CR or LF alone once.
std::uint32_t sautsDeLigne(std::string_view texte);

// A block's objects part (its body up to the interface part, at fin) made ready for the figure
// reader, which knows neither rule of the block's lines: a "%" inside a line starts a comment,
// cut off with the blanks and tabs before it (a line that begins with "%" stays whole, a remark
// the reader keeps), and no line is longer than longueurMax. The rest of the body is copied as
// it is, and every line break stays, so that the reader's line numbers are the body's. 0, or
// codeTropLongue with ligne the number (from 1) of the first line too long.
std::uint16_t objetsSansCommentaires(std::string_view corps, std::size_t fin, std::size_t longueurMax,
                                     std::uint16_t codeTropLongue, std::string& resultat, std::uint32_t& ligne);

// The rules of a library for the argument order of a coded model sentence.
struct ReglesOrdreArguments {
    // Added to an index to give its character in the order ('0' in the plane, 0 in space).
    char decalage;
    // The result's index may not stand next to another index (the plane); else it is treated
    // as any other.
    bool resultatIsole;
    std::uint16_t erreurNomCreeEnTete;
    std::uint16_t erreurNomsASeparer;
    std::uint16_t erreurDonneAbsent;
};

// The argument order of a coded model sentence with n given objects: the result's index, then
// for each further argument ";" and the indices it names (points side by side make one argument;
// blanks do not end it). estPoint(k) says whether object k (1 to n + 1) is a point. 0 or the
// fault.
std::uint16_t ordreArguments(std::string_view code, int n, bool (*estPoint)(const void* contexte, int k),
                             const void* contexte, const ReglesOrdreArguments& regles, std::string& ordre);

// The matched sentence's arguments re-cut by the argument order: argument k (1 to n + 1) takes an
// object name where the order lists it before another index of the same argument, else the whole
// next ";"-field. False when a piece is empty or one index is given two different texts; the
// sentence then keeps its arguments as cut so far.
bool repartitParametres(TphraseAnalysee& phrase, std::string_view ordre, char decalage, int n);

// The sentence pattern of a coded model sentence: each run of index characters (1 to n + 1)
// becomes "#" followed by its rank from the left.
std::string motifModele(std::string_view code, int n);

// A field of the prototype dialog without its tabs and outer blanks (a title, a name).
std::string titreNettoye(std::string_view champ);

// The objects a new prototype copies to make its result from the given ones: the result and,
// going down, the antecedents (antecedents(o), a set) of every object reached that is not given;
// never a predefined object (0 to nombrePredefinis). inutile: the first given object the result
// does not need, 0 when each one serves.
template <class Antecedents>
void objetsNecessaires(int resultat, const Ensemble256& donnes, int nombrePredefinis, Antecedents&& antecedents,
                       int& inutile, Ensemble256& aCopier) {
    Ensemble256 ensemble{};
    ensemble.ajoute(static_cast<unsigned>(resultat));
    for (int o = resultat; o > nombrePredefinis; --o)
        if (ensemble.contient(static_cast<unsigned>(o)) && !donnes.contient(static_cast<unsigned>(o)))
            ensemble |= antecedents(o);
    inutile = 0;
    for (int o = nombrePredefinis + 1; o < resultat && inutile == 0; ++o)
        if (donnes.contient(static_cast<unsigned>(o)) && !ensemble.contient(static_cast<unsigned>(o))) inutile = o;
    aCopier = ensemble - donnes;
    for (unsigned o = 0; o <= static_cast<unsigned>(nombrePredefinis); ++o) aCopier.retire(o);
}

}  // namespace base
