#pragma once
// What the two libraries' figure-text writers share: the start-up lines handed over in the
// neutral form, the points of a function by values cut into pieces, the words of a point's
// style, a colour by its components.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// One start-up line read at the cursor, which moves past it (blanks and line ends before it are
// skipped, trailing blanks dropped). A line in the neutral form ";\;N;\;a;\;b" names sentence N
// and its arguments "a;b"; any other line is kept as it is in `texte`.
struct LigneDemarrage {
    std::string texte;
    bool neutre = false;
    std::uint16_t numero = 0;  // 0 for a number past 65535
    bool avecArguments = false;
    std::string arguments;
};
LigneDemarrage lisLigneDemarrage(const char*& curseur);

// Appends the lines a prototype's sub-figure kept (its remarks, its start-up lines) to the
// block, the last one ended: the block's next line must not be glued to it.
void ajouteLignesGardees(std::string& bloc, std::string_view lignes);

// The first n points "(x,y)" of a function by values, blank-separated, in pieces a little over
// `longueur` characters: a piece is closed by the first point that makes it longer. No piece
// ends with a blank.
std::vector<std::string> morceauxPointsFonction(std::span<const double> abscisses, std::span<const double> ordonnees,
                                                int n, std::size_t longueur);

// The opening phrase, the colour's components and ")", at most 80 characters: the argument of
// the background-colour sentence.
std::string texteCouleurRVB(std::string_view debut, std::uint32_t couleur);

// Where a colour item opens in a text, and the length of its opening words: those of the
// current table (debut), or the words the English and German tables held before they took
// "RGBColor(" and "Farbe RGB(", which texts made then still hold. With enTete, only at the
// text's first character; with sansCasse, letters in any case. position is npos when none.
struct OuvertureCouleurRVB {
    std::size_t position = std::string_view::npos;
    std::size_t longueur = 0;
};
OuvertureCouleurRVB chercheCouleurRVB(std::string_view texte, std::string_view debut, bool enTete, bool sansCasse);

// The phrases that name a point's label position, its mark and a hidden name.
struct MotsPoint {
    std::uint16_t dessus, dessous, droite, gauche;
    std::uint16_t sansMarque, marqueFine, marqueEpaisse;
    std::uint16_t sansNom;
};
// Gives `mot` the phrases a point of style s shows, in the order the sentence lists them. The
// style's accessors are its library's, found beside its type.
template <class Style, class Mot>
void motsPoint(const Style& s, const MotsPoint& m, Mot mot) {
    if (nomAuDessus(s)) mot(m.dessus);
    else if (nomAuDessous(s)) mot(m.dessous);
    if (nomADroite(s)) mot(m.droite);
    else if (nomAGauche(s)) mot(m.gauche);
    if (!marqueDessinee(s)) mot(m.sansMarque);
    else if (marqueFine(s)) mot(m.marqueFine);
    else if (marqueEpaisse(s)) mot(m.marqueEpaisse);
    if (!nomDessine(s)) mot(m.sansNom);
}

}  // namespace base
