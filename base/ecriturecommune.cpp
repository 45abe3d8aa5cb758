/*
 * Reads start-up lines one by one from a text and builds or finds pieces of figure text. The
 * functions keep no state between calls: the reader's only memory is the caller's cursor, and the
 * others work on their arguments alone. Numbers and colours are turned into text by the shared
 * helpers, so what is done here is splitting, joining and searching.
 */
#include "base/ecriturecommune.h"

#include <algorithm>
#include <string_view>

#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/nombres.h"

namespace base {

// The cursor is left on the line end, which the next call skips. At the end of the text the result
// is empty and the cursor stays on the terminating zero.
LigneDemarrage lisLigneDemarrage(const char*& curseur) {
    LigneDemarrage r;
    while (*curseur == ' ' || *curseur == '\t' || *curseur == '\r' || *curseur == '\n') ++curseur;
    if (*curseur == '\0') return r;
    const char* debut = curseur;
    while (*curseur != '\0' && *curseur != '\r' && *curseur != '\n') ++curseur;
    r.texte.assign(debut, static_cast<std::size_t>(curseur - debut));
    while (!r.texte.empty() && r.texte.back() == ' ') r.texte.pop_back();
    constexpr std::string_view marque = ";\\;";
    if (!r.texte.starts_with(marque)) return r;
    r.neutre = true;
    std::string_view reste = std::string_view(r.texte).substr(marque.size());
    std::size_t chiffres = 0;
    while (chiffres < reste.size() && chiffres < 10 && reste[chiffres] >= '0' && reste[chiffres] <= '9') ++chiffres;
    const double numero = valeurDeTexte(reste.substr(0, chiffres));
    reste.remove_prefix(chiffres);
    // From ";\;12;\;a;\;b" the number 12 is already taken; the turns then add "a" and "b", giving
    // "a;b". Text after the number that does not open with the mark is ignored.
    while (reste.starts_with(marque)) {
        reste.remove_prefix(marque.size());
        const std::size_t fin = reste.find(marque);
        // Tests the flag, not the text, so an empty first argument still gets its separator.
        if (r.avecArguments) r.arguments += ';';
        r.arguments += reste.substr(0, fin);
        r.avecArguments = true;
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin);
    }
    r.numero = static_cast<std::uint16_t>(numero >= 0 && numero <= 65535 ? numero : 0);
    return r;
}

void ajouteLignesGardees(std::string& bloc, std::string_view lignes) {
    if (lignes.empty()) return;
    bloc += lignes;
    if (lignes.back() != '\r' && lignes.back() != '\n') bloc += "\r\n";
}

std::vector<std::string> morceauxPointsFonction(std::span<const double> abscisses, std::span<const double> ordonnees,
                                                int n, std::size_t longueur) {
    std::vector<std::string> morceaux;
    std::string points;
    auto ferme = [&] {
        if (!points.empty() && points.back() == ' ') points.pop_back();
        morceaux.push_back(std::move(points));
        points.clear();
    };
    n = std::min<int>(n, static_cast<int>(std::min(abscisses.size(), ordonnees.size())));
    for (int i = 0; i < n; ++i) {
        points += "(" + texteNombre(abscisses[static_cast<std::size_t>(i)]) + "," +
                  texteNombre(ordonnees[static_cast<std::size_t>(i)]) + ") ";
        // The length counts the trailing blank: with longueur 10 and points of 6 characters, blank
        // included, the second point closes the piece at 12, stored as 11.
        if (points.size() > longueur) ferme();
    }
    if (!points.empty()) ferme();
    return morceaux;
}

std::string texteCouleurRVB(std::string_view debut, std::uint32_t couleur) {
    std::string t = std::string(debut) + texteRGB(couleur) + ")";
    coupe(t, 80);
    return t;
}

namespace {
// The colour item's words in English and German texts written before they became the tables'.
constexpr std::string_view anciensDebutsCouleurRVB[] = {"RGB color(", "RGB-Farbe("};
}  // namespace

OuvertureCouleurRVB chercheCouleurRVB(std::string_view texte, std::string_view debut, bool enTete, bool sansCasse) {
    const std::string t = sansCasse ? majuscules(texte) : std::string(texte);
    OuvertureCouleurRVB o;
    auto essaie = [&](std::string_view mots) {
        // Empty words would match at position 0 and hide a real opening.
        if (mots.empty()) return;
        const std::string m = sansCasse ? majuscules(mots) : std::string(mots);
        const std::size_t p = enTete ? (t.starts_with(m) ? 0 : std::string::npos) : t.find(m);
        // npos is the largest value, so a miss never replaces a find; on a tie the words tried
        // first, debut, win.
        if (p < o.position) o = {p, m.size()};
    };
    essaie(debut);
    for (std::string_view mots : anciensDebutsCouleurRVB) essaie(mots);
    return o;
}

}  // namespace base
