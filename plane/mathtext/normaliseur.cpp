// The normaliser: keywords, function names and symbols become single bytes before parsing.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/chaines.h"
#include "plane/mathtext/expressions.h"

namespace vr {

namespace {

using u8 = std::uint8_t;

// Read as unsigned because char may be signed: codes such as 171 would otherwise compare as
// negative and could not index the 256-entry tables.
inline u8 octet(const std::string& t, std::size_t i) { return static_cast<u8>(t[i]); }

struct MotCle {
    // Written in lower case, since commenceSansCasse lowers the text and not the word. Where one
    // word begins another, the longer stands first: with "inf" before "infini", the text "infini"
    // would become the sign followed by "ini".
    std::string_view mot;
    std::string_view remplacement;
};

// Tried in this order at every position.
const MotCle motsCles[] = {
    {">=", "\xF2"},      {"<=", "\xF3"},       {"<>", "\xF7"},   {"et", "\xF4"},
    {"ou", "\xF5"},      {"non", "\xF6"},      {"infini", "~\xA5"}, {"inf", "~\xA5"},
    {"pi", "~p"},        {"vecteur", "\xF8"},  {"vec", "\xF8"},  {"rac", "sqrt"},
    {"\xB2", "^2"},      {"\xA7", "\xFB"},
};

// Touches the 26 unaccented letters and nothing else, so accented bytes and the codes above 127
// pass through unchanged.
inline char minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// For each first character (both cases of a letter), the keywords and the function names that
// begin with it, as bit masks in table order: most positions then try nothing.
template <class T>
void marqueInitiale(std::array<T, 256>& table, char c, std::size_t bit) {
    const auto o = static_cast<u8>(c);
    table[o] = static_cast<T>(table[o] | (T{1} << bit));
    // The capital lies 32 below its small letter, so "PI" is found from the same bit: 112 for p,
    // 80 for P.
    if (o >= 'a' && o <= 'z') table[o - 32] = static_cast<T>(table[o - 32] | (T{1} << bit));
}

// The element types bound the tables: at most 16 keywords and 32 predefined function names. A
// longer table needs a wider type here and in the loops that walk the masks.
struct Initiales {
    std::array<std::uint16_t, 256> motsCles{};
    std::array<std::uint32_t, 256> fonctions{};
    Initiales() {
        std::size_t k = 0;
        // The qualifier is needed, as the member of the same name hides the table.
        for (const MotCle& m : vr::motsCles) marqueInitiale(motsCles, m.mot[0], k++);
        for (std::size_t i = 0; i < nombreFonctionsPredefinies; ++i)
            marqueInitiale(fonctions, nomsFonctionsPredefinies[i][0], i);
    }
};

const Initiales initiales;

// The text at p, letters A..Z lowered, begins with mot.
bool commenceSansCasse(const std::string& t, std::size_t p, std::string_view mot) {
    // p must not exceed the size, as the subtraction is unsigned.
    if (t.size() - p < mot.size()) return false;
    for (std::size_t k = 0; k < mot.size(); ++k)
        if (minuscule(t[p + k]) != mot[k]) return false;
    return true;
}

// Replaces n characters at p, keeping the text within its capacity.
void remplaceA(std::string& t, std::size_t p, std::size_t n, std::string_view par) {
    t.erase(p, n);
    t.insert(p, par.data(), par.size());
    // A replacement can be longer than what it replaces ("rac" gives "sqrt"), so a full text loses
    // characters at its end.
    base::coupe(t, capaciteTexte);
}

// Works in place from left to right, with profondeur counting the open guillemets: inside a quoted
// name, spaces are kept and no keyword is replaced.
void remplaceMotsCles(std::string& t) {
    int profondeur = 0;
    std::size_t p = 0;
    while (p < t.size()) {
        const u8 c = octet(t, p);
        if (c == ' ') {
            if (profondeur == 0) {
                t.erase(p, 1);
                // p stays, because the erasure has brought the next character to it.
                continue;
            }
        } else if (c == 171) {
            t[p] = static_cast<char>(codeOuvreNom);
            ++profondeur;
        } else if (c == 187) {
            // After "~" it is the Symbol-font sign and stays.
            if (!(p > 0 && t[p - 1] == '~')) t[p] = static_cast<char>(codeFermeNom);
            --profondeur;
        } else if (profondeur == 0) {
            // The lowest set bit is the earliest table entry, and masque &= masque - 1 removes it.
            // For "i" the mask is 0xC0: "infini" (bit 6) is tried, then "inf" (bit 7).
            for (unsigned masque = initiales.motsCles[c]; masque; masque &= masque - 1) {
                const MotCle& m = motsCles[std::countr_zero(masque)];
                if (commenceSansCasse(t, p, m.mot)) {
                    remplaceA(t, p, m.mot.size(), m.remplacement);
                    break;
                }
            }
        }
        ++p;
    }
}

// Keeps the table sorted by decreasing length, so that codeSymboles, which takes the first match,
// takes the longest. The slot becomes the symbol's code in the text, hence all names must be in
// before codeSymboles runs.
void ajouteSymbole(TarbreAnalyse& a, const std::string& nom) {
    if (nom.empty()) return;
    for (const auto& s : a.nomsSymboles)
        if (s == nom) return;
    // Stops at the first name that is not longer; free slots count as length 0. With lengths 4 and
    // 2 in place, a new name of length 2 goes to slot 1 and the old one moves to slot 2.
    int i = 0;
    while (i < nombreSymboles && a.nomsSymboles[i].size() > nom.size()) ++i;
    if (i == nombreSymboles) return;  // every slot holds a longer name
    // Shifted from the end so that no name is overwritten before it has moved. In a full table the
    // last name, one of the shortest, drops out.
    for (int k = nombreSymboles - 1; k > i; --k) a.nomsSymboles[k] = std::move(a.nomsSymboles[k - 1]);
    a.nomsSymboles[i] = nom;
}

void ajouteFonctionUtilisateur(TarbreAnalyse& a, const std::string& nom) {
    if (nom.empty()) return;
    auto& f = a.nomsFonctions;
    // Slots fill from the front without gaps, so a name in the last one means no room. Unlike a
    // symbol, a further function is then refused, whatever its length.
    if (!f[nombreFonctionsUtilisateur - 1].empty()) return;  // table full
    for (const auto& s : f)
        if (s == nom) return;
    int i = 0;
    while (f[i].size() > nom.size()) ++i;  // the last slot is free, so this stops
    for (int k = nombreFonctionsUtilisateur - 1; k > i; --k) f[k] = std::move(f[k - 1]);
    f[i] = nom;
}

// Records the outermost quoted names, nested ones staying part of the name around them. A name
// left open is not recorded.
void releveNomsGuillemets(TarbreAnalyse& a, const std::string& t) {
    int profondeur = 0;
    std::size_t debut = 0;
    for (std::size_t p = 0; p < t.size(); ++p) {
        const u8 c = octet(t, p);
        if (c == codeOuvreNom) {
            if (profondeur == 0) debut = p;
            ++profondeur;
        } else if (c == codeFermeNom && profondeur > 0) {
            // The marks belong to the name, so that codeSymboles later replaces them with it:
            // marks at 3 and 6 give the four characters from 3.
            if (--profondeur == 0) ajouteSymbole(a, t.substr(debut, p - debut + 1));
        }
    }
}

void ajouteListe(TarbreAnalyse& a, std::string_view liste, bool fonctions) {
    std::size_t debut = 0;
    // The bound is inclusive so that an empty last item is read too. Empty items, as in "a,,b",
    // are ignored by the functions that add them.
    while (debut <= liste.size()) {
        std::size_t fin = liste.find(',', debut);
        if (fin == std::string_view::npos) fin = liste.size();
        const std::string nom(liste.substr(debut, fin - debut));
        if (fonctions)
            ajouteFonctionUtilisateur(a, nom);
        else
            ajouteSymbole(a, nom);
        debut = fin + 1;
    }
}

// Text of a declaration list: from after its marker to the other marker (or the end).
std::string_view listeDeclaree(std::string_view queue, std::size_t marque, std::string_view autre) {
    // Both markers are three characters long.
    const std::size_t debut = marque + 3;
    const std::size_t fin = queue.find(autre, debut);
    return queue.substr(debut, (fin == std::string_view::npos ? queue.size() : fin) - debut);
}

// Reads the tail in either order of its markers: ";f:f,g;s:a" declares the functions f and g and
// the symbol a. Without a marker it declares nothing.
void lisDeclarations(TarbreAnalyse& a, std::string_view queue) {
    const std::size_t f = queue.find(";f:");
    const std::size_t s = queue.find(";s:");
    const bool avecF = f != std::string_view::npos, avecS = s != std::string_view::npos;
    if (avecF && avecS) {
        ajouteListe(a, listeDeclaree(queue, f, ";s:"), true);
        ajouteListe(a, listeDeclaree(queue, s, ";f:"), false);
    } else if (avecS) {
        // With a single marker the list is taken from the fourth character, so that marker is
        // expected to open the tail.
        ajouteListe(a, queue.substr(std::min<std::size_t>(3, queue.size())), false);
    } else if (avecF) {
        ajouteListe(a, queue.substr(std::min<std::size_t>(3, queue.size())), true);
    }
}

// Turns each function name outside guillemets into one byte. Predefined names match in either case
// and need a "(" right after them; the user's match exactly and need none.
void codeFonctions(TarbreAnalyse& a, std::string& t) {
    int profondeur = 0;
    for (std::size_t p = 0; p < t.size(); ++p) {
        const u8 c = octet(t, p);
        if (c == codeOuvreNom) {
            ++profondeur;
            continue;
        }
        if (c == codeFermeNom) {
            --profondeur;
            continue;
        }
        if (profondeur != 0) continue;
        for (std::uint32_t masque = initiales.fonctions[c]; masque; masque &= masque - 1) {
            const int i = std::countr_zero(masque);
            const std::string_view nom = nomsFonctionsPredefinies[i];
            // The "(" required after the name also settles names that begin with one another: the
            // shorter cannot match inside the longer. The size test comes first because the name
            // may end the text.
            if (commenceSansCasse(t, p, nom) && p + nom.size() < t.size() && t[p + nom.size()] == '(') {
                remplaceA(t, p, nom.size(), std::string(1, static_cast<char>(codeFonction + i)));
                break;
            }
        }
        // Longest names come first, so with f and fg declared, "fg" is read as the second and not
        // as f followed by g.
        for (int k = 0; k < nombreFonctionsUtilisateur && !a.nomsFonctions[k].empty(); ++k) {
            const std::string& nom = a.nomsFonctions[k];
            if (t.compare(p, nom.size(), nom) == 0) {
                remplaceA(t, p, nom.size(),
                          std::string(1, static_cast<char>(codeFonction + premiereFonctionUtilisateur + k)));
                break;
            }
        }
    }
}

// Moves p to the next ")" at or after it; false when there is none.
bool avanceAParenthese(const std::string& t, std::size_t& p) {
    const std::size_t f = t.find(')', p);
    if (f == std::string::npos) return false;
    p = f;
    return true;
}

inline bool estLettre(u8 c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Serves texts without a declaration tail, where each letter still standing is a symbol. It must
// follow codeFonctions, or the letters of function names would be recorded too.
void releveSymbolesLettres(TarbreAnalyse& a, const std::string& t) {
    int profondeur = 0;
    for (std::size_t p = 0; p < t.size(); ++p) {
        const u8 c = octet(t, p);
        if (c == codeOuvreNom) {
            ++profondeur;
        } else if (c == codeFermeNom) {
            --profondeur;
        } else if (profondeur == 0) {
            if (c == codeFonction + fDist || c == codeVecteur) {
                // Point and vector names inside are not symbols.
                if (!avanceAParenthese(t, p)) return;
            } else if (estLettre(c)) {
                ajouteSymbole(a, std::string(1, static_cast<char>(c)));
            } else if (c == '~') {
                // A "~" ending the text names nothing; the parser reports it.
                if (p + 1 >= t.size()) return;
                ajouteSymbole(a, t.substr(p, 2));
                // Steps over the second character, otherwise "~p" would also record a symbol "p".
                ++p;
            }
        }
    }
}

// The first match is the longest name, thanks to the order ajouteSymbole keeps. Slot 0 gives a
// zero byte, so from here the text must be handled by its length and not as zero-terminated.
void codeSymboles(const TarbreAnalyse& a, std::string& t) {
    for (std::size_t p = 0; p < t.size(); ++p) {
        for (int i = 0; i < nombreSymboles && !a.nomsSymboles[i].empty(); ++i) {
            const std::string& nom = a.nomsSymboles[i];
            if (t.compare(p, nom.size(), nom) == 0) {
                remplaceA(t, p, nom.size(), std::string(1, static_cast<char>(i)));
                break;
            }
        }
    }
}

inline bool estChiffre(u8 c) { return c >= '0' && c <= '9'; }
inline bool estCodeSymbole(u8 c) { return c < nombreSymboles; }

}  // namespace

// Makes implied products explicit: "2(3)4" becomes "2*(3)*4". It needs the one-byte codes, since
// it looks at just two neighbouring characters at a time.
std::string insereMultiplications(std::string t) {
    std::size_t i = 0;
    while (i + 1 < t.size()) {
        u8 c = octet(t, i);
        if (c == codeFonction + fDist || c == codeVecteur) {
            // What lies between the parentheses of these two is skipped, so no sign is put between
            // the letters of point names; the test resumes at the ")".
            if (!avanceAParenthese(t, i) || i + 1 >= t.size()) break;
            c = octet(t, i);
        }
        const u8 d = octet(t, i + 1);
        const bool dOperande = estCodeSymbole(d) || d == '(' || estCodeFonction(d) || d == codeVecteur;
        // A digit before a digit is left alone, as both belong to one number. After a symbol, "!"
        // or ")", regle2 accepts a digit as a new factor.
        const bool regle1 = (c == ')' || estChiffre(c)) && dOperande;
        const bool regle2 = (estCodeSymbole(c) || c == '!' || c == ')') && (dOperande || estChiffre(d));
        if (regle1 || regle2) {
            t.insert(i + 1, 1, '*');
            base::coupe(t, capaciteTexte);
            // Steps over the inserted sign, so that the next pair starts at the second factor.
            ++i;
        }
        ++i;
    }
    return t;
}

// The order of steps matters: keywords first, which also drops spaces and codes the guillemets,
// then the name tables, functions, symbols and products. On failure codeErreur tells why and the
// text is left partly coded, without its end code.
bool prepareTexteAnalyse(TarbreAnalyse& a, std::string& t) {
    a.codeErreur = 0;
    base::coupe(t, capaciteTexte);
    remplaceMotsCles(t);

    for (auto& f : a.nomsFonctions) f.clear();
    for (auto& s : a.nomsSymboles) s.clear();
    // Pi has an entry even when a declaration tail omits it. Longer names added later move it to
    // another slot, so its code is not fixed.
    a.nomsSymboles[0] = "~p";
    releveNomsGuillemets(a, t);

    // The declaration tail follows the last guillemet name.
    const std::size_t dernierNom = t.rfind(static_cast<char>(codeFermeNom));
    // Searching after the last quoted name keeps a ";" inside a name from being taken for the
    // start of the tail.
    const std::size_t debutReste = dernierNom == std::string::npos ? 0 : dernierNom + 1;
    const std::size_t debutQueue = t.find(';', debutReste);
    if (debutQueue == std::string::npos) {
        codeFonctions(a, t);
        releveSymbolesLettres(a, t);
    } else {
        const std::string queue = t.substr(debutQueue);
        // The tail is removed before coding, so its markers and names do not become part of the
        // expression.
        t.erase(debutQueue);
        lisDeclarations(a, queue);
        codeFonctions(a, t);
    }

    codeSymboles(a, t);
    t = insereMultiplications(std::move(t));

    int equilibre = 0;
    // Compares totals, not order: ")(" also gives 0 and passes here.
    for (char c : t) equilibre += (c == '(') - (c == ')');
    if (equilibre != 0) {
        a.codeErreur = 1;
        return false;
    }
    if (t.empty()) {
        a.codeErreur = 2;
        return false;
    }
    // Strictly below the capacity, which leaves room for the end code.
    if (t.size() >= capaciteTexte) {
        a.codeErreur = erreurTexteTropLong;
        return false;
    }
    t.push_back(static_cast<char>(codeFin));
    return true;
}

// Line ends become a lone carriage return: a line feed is dropped, so CR LF gives CR, and the
// character 182 gives CR as well.
void normaliseFinsDeLigne(std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte) {
        if (c == '\n') continue;
        r.push_back(static_cast<u8>(c) == 182 ? '\r' : c);
    }
    texte = std::move(r);
}

void normaliseFinsDeLigneZ(char* texte) {
    if (!texte) return;
    // Rewriting in place works because each character read writes at most one, so the writing
    // position cannot pass the reading one.
    char* ecrit = texte;
    for (const char* lu = texte; *lu; ++lu) {
        if (*lu == '\n') continue;
        *ecrit++ = static_cast<u8>(*lu) == 182 ? '\r' : *lu;
    }
    *ecrit = '\0';
}

// Counts what is shown: "a~b$rc" gives 3, for a, b and c. Beyond 255 the result stays at 255
// instead of wrapping.
std::uint8_t longueurVisible(std::string_view texte) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '~') continue;
        if (texte[i] == '$') {
            ++i;  // the style code goes with it
            continue;
        }
        ++n;
    }
    return static_cast<std::uint8_t>(std::min<std::size_t>(n, 255));
}

std::string nomSymbole(const TarbreAnalyse& analyse, int slot) {
    if (slot < 0 || slot >= nombreSymboles) return {};
    return analyse.nomsSymboles[slot];
}

void minusculesAscii(std::string& texte) {
    for (char& c : texte) c = minuscule(c);
}

}  // namespace vr
