/*
 * Edits and splits working texts byte by byte. The public routines are often thin variants of a
 * few private helpers, differing in the capacity they pass or in the cut made before the work.
 * Routines that take a name, a field or a group off a text shorten the caller's string, so
 * repeated calls walk through it. Word lists are instead built in one pass over an unchanged view,
 * with parenthesis depth deciding which separators count.
 */
#include "base/chaines.h"

#include <algorithm>
#include <cstring>

namespace base {

namespace {

void remplace(std::string& texte, std::string_view motif, std::string_view remplacement,
              std::size_t capacite) {
    // Only the first 10 characters of the pattern are looked for and replaced; an empty one would
    // match everywhere, hence the return.
    motif = motif.substr(0, 10);
    if (motif.empty()) return;
    // A replacement holding its pattern would be found again forever, since each search starts
    // over at the first character: replace such a pattern in one left-to-right pass instead.
    const bool reentrant = remplacement.find(motif) != std::string_view::npos;
    std::size_t depart = 0;
    for (;;) {
        // Starting over at the first character also catches matches a replacement has just formed:
        // with two blanks replaced by one, a run of four shrinks to three, two, then one.
        const std::size_t p = texte.find(motif, reentrant ? depart : 0);
        if (p == std::string::npos) return;
        texte.replace(p, motif.size(), remplacement);
        // Cut at every pass, so the text stays bounded while it grows; an occurrence pushed past
        // the capacity is lost, not replaced.
        coupe(texte, capacite);
        depart = p + remplacement.size();
        if (depart >= texte.size()) return;
    }
}

// A name is one ASCII letter and up to three digits or quote marks. Blanks and commas go from the
// whole text first, even when no name follows: "A1', B2" becomes "A1'B2", giving "A1'" and leaving
// "B2".
void extraitNom(std::string& texte, std::string& nom, std::size_t capacite) {
    nom.clear();
    std::string net;
    net.reserve(texte.size());
    for (char c : texte)
        if (c != ' ' && c != ',') net.push_back(c);
    texte = std::move(net);
    coupe(texte, capacite);
    if (texte.empty() || !estLettre(texte[0])) return;
    std::size_t n = 1;
    while (n < texte.size() && n < 4) {
        const char c = texte[n];
        if ((c >= '0' && c <= '9') || c == '"' || c == '\'')
            ++n;
        else
            break;
    }
    nom = texte.substr(0, n);
    texte.erase(0, n);
}

}  // namespace

// A set holding only 255 and an empty set give the same answer.
std::uint8_t premierElement(const Ensemble256& s) {
    for (unsigned e = 0; e < 255; ++e)
        if (s.contient(e)) return static_cast<std::uint8_t>(e);
    return 255;
}

// Matches do not overlap ("aa" counts once in "aaa"), and the count stops at 255 rather than
// wrapping in the returned byte.
std::uint8_t compteOccurrences(std::string_view motif, std::string_view texte) {
    if (motif.empty()) return 0;
    unsigned n = 0;
    std::size_t p = 0;
    while ((p = texte.find(motif, p)) != std::string_view::npos) {
        ++n;
        p += motif.size();
    }
    return static_cast<std::uint8_t>(n > 255 ? 255 : n);
}

std::uint16_t compteOccurrencesPChar(const char* motif, const char* texte, std::size_t fin) {
    if (!motif || !texte || !*motif) return 0;
    const std::string_view m(motif);
    std::string_view t(texte);
    t = t.substr(0, std::min(fin, t.size()));
    unsigned n = 0;
    std::size_t p = 0;
    while ((p = t.find(m, p)) != std::string_view::npos) {
        ++n;
        p += m.size();
    }
    return static_cast<std::uint16_t>(n > 0xFFFF ? 0xFFFF : n);
}

// Accented Windows-1252 letters stay as they are.
std::string majuscules(std::string_view texte) {
    std::string r(texte);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string supprimeBlancs(std::string_view texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte)
        if (c != ' ') r.push_back(c);
    return r;
}

void oteBlancsExtremes(std::string& texte) {
    const std::size_t debut = texte.find_first_not_of(' ');
    if (debut == std::string::npos) {
        texte.clear();
        return;
    }
    const std::size_t fin = texte.find_last_not_of(' ');
    texte = texte.substr(debut, fin - debut + 1);
}

// The cut comes before the trim, so leading blanks use up part of the 80 characters.
void oteBlancsExtremes80(std::string& texte) {
    coupe(texte, 80);
    oteBlancsExtremes(texte);
}

void oteBlancsExtremes10(std::string& texte) {
    coupe(texte, 10);
    oteBlancsExtremes(texte);
}

void remplaceTout(std::string& texte, std::string_view motif, std::string_view remplacement,
                  std::size_t capacite) {
    remplace(texte, motif, remplacement, capacite);
}

void remplaceToutLong(std::string& texte, std::string_view motif, std::string_view remplacement) {
    remplace(texte, motif, remplacement, sansLimite);
}

void remplaceTout80(std::string& texte, std::string_view motif, std::string_view remplacement) {
    coupe(texte, 80);
    remplace(texte, motif, remplacement, 80);
}

void extraitNomObjet(std::string& texte, std::string& nom) { extraitNom(texte, nom, sansLimite); }

void extraitNomObjet255(std::string& texte, std::string& nom) { extraitNom(texte, nom, 255); }

// Without a ";" the whole text is the field. "a;" and "a" both leave an empty text, so a final
// empty field cannot be told from the end.
void extraitChamp(std::string& texte, std::string& champ) {
    const std::size_t p = texte.find(';');
    if (p == std::string::npos) {
        champ = std::move(texte);
        texte.clear();
        return;
    }
    champ = texte.substr(0, p);
    texte.erase(0, p + 1);
}

namespace {

enum class Separation { partout, virgulesHorsParentheses, horsParentheses };

// For "f(a, b) c", partout gives "f(a", "b)", "c"; virgulesHorsParentheses gives "f(a,", "b)",
// "c"; horsParentheses gives "f(a, b)", "c". Empty words are never kept.
std::vector<std::string> mots(std::string_view texte, Separation separation) {
    constexpr std::size_t longueurMaxListe = 255;
    std::vector<std::string> resultat;
    std::string mot;
    int profondeur = 0;
    for (char c : texte.substr(0, std::min(texte.size(), longueurMaxListe))) {
        if (c == '(') ++profondeur;
        if (c == ')') --profondeur;
        // A surplus ")" makes the depth negative, which still counts as outside.
        const bool dehors = profondeur <= 0;
        bool separe = false;
        if (c == ' ') separe = separation != Separation::horsParentheses || dehors;
        else if (c == ',') separe = separation == Separation::partout || dehors;
        if (!separe) {
            if (c != ' ' || (!mot.empty() && mot.back() != ' ')) mot += c;
        } else if (!mot.empty()) {
            resultat.push_back(std::move(mot));
            mot.clear();
        }
    }
    if (!mot.empty()) resultat.push_back(std::move(mot));
    return resultat;
}

}  // namespace

std::vector<std::string> motsDeListe(std::string_view texte) { return mots(texte, Separation::partout); }

std::vector<std::string> motsDeListeProfondeur(std::string_view texte) {
    return mots(texte, Separation::virgulesHorsParentheses);
}

std::vector<std::string> motsHorsParentheses(std::string_view texte) {
    return mots(texte, Separation::horsParentheses);
}

std::size_t finPremierGroupe(std::string_view texte) {
    int compte = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '(') {
            ++compte;
        } else if (texte[i] == ')') {
            // i counts from 0 and the result from 1, one past the ")": in "(a,b) c" the ")" is at
            // i = 4, so 6 is returned.
            if (compte == 1) return i + 2;
            --compte;
        }
    }
    return 0;
}

LectureGroupe lisGroupe(std::string& texte, TgroupeArgument& groupe, std::size_t longueurMax) {
    // With only separators left the search gives npos, which the minimum turns into the full
    // length, emptying the text.
    texte.erase(0, std::min(texte.find_first_not_of(" ,"), texte.size()));
    if (texte.empty()) return LectureGroupe::fin;
    const std::size_t k = finPremierGroupe(texte);
    if (k == 0) return LectureGroupe::syntaxe;
    std::string g = texte.substr(0, std::min(k - 1, longueurMax));
    // The group leaves the text before its content is checked, so a caller may go on after vide;
    // when no group closes, only the leading separators are gone.
    texte.erase(0, k - 1);
    if (g.empty() || g.front() != '(') return LectureGroupe::syntaxe;
    g = g.size() >= 2 ? g.substr(1, g.size() - 2) : std::string();
    if (g.empty()) return LectureGroupe::vide;
    int profondeur = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        // Only a comma at depth 0 splits: "(f(a,b),2)" gives "f(a,b)" and "2".
        if (g[i] == '(') ++profondeur;
        else if (g[i] == ')') --profondeur;
        else if (g[i] == ',' && profondeur == 0) {
            groupe.premier = g.substr(0, i);
            groupe.second = g.substr(i + 1);
            return LectureGroupe::lu;
        }
    }
    return LectureGroupe::syntaxe;
}

void supprimeCaracteres(std::string& texte, const Ensemble256& caracteres) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte)
        if (!caracteres.contient(static_cast<unsigned char>(c))) r.push_back(c);
    texte = std::move(r);
}

void supprimeCaracteres255(std::string& texte, const Ensemble256& caracteres) {
    coupe(texte, 255);
    supprimeCaracteres(texte, caracteres);
}

void pointVirguleEnVirgule(std::string& texte) {
    for (char& c : texte)
        if (c == ';') c = ',';
}

// Hides semicolons from extraitChamp, which would cut there; code255EnPointVirgule brings them
// back, exactly so only if the text held no byte 255 beforehand.
void pointVirguleEnCode255(std::string& texte) {
    for (char& c : texte)
        if (c == ';') c = code255;
}

void code255EnPointVirgule(std::string& texte) {
    for (char& c : texte)
        if (c == code255) c = ';';
}

}  // namespace base
