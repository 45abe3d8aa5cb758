// Set notations inside mathematical text: a set written between backslashes is shown with plain
// brackets, commas and Symbol-font signs around small expression parts that hold the bounds.
#include "base/chaines.h"
#include "plane/mathtext/ensembles.h"

namespace vr {

namespace {

constexpr char infini = '\xA5';
// Three characters: the Symbol mark, the sign and a space. libereInfinis relies on this length.
const std::string infiniAffiche = std::string("~") + infini + " ";

// Expression parts holding exactly a signed infinity show it as plain text.
std::string libereInfinis(const std::string& s) {
    // The result for "\+~\xA5 \" is the same text without its backslashes; other parts are copied
    // with theirs.
    std::string r;
    std::size_t p = 0;
    bool dedans = false;  // backslashes alternate: opening, closing
    while (p < s.size()) {
        if (s[p] != '\\') {
            r += s[p++];
            continue;
        }
        if (!dedans) {
            const std::size_t fin = s.find('\\', p + 1);
            if (fin != std::string::npos) {
                const std::string partie = s.substr(p + 1, fin - p - 1);
                // A sign and the three characters of infiniAffiche make 4, so a bound such as "2+"
                // before the infinity stays an expression.
                if (partie.size() == 4 && (partie[0] == '+' || partie[0] == '-') &&
                    partie.compare(1, 3, infiniAffiche) == 0) {
                    r += partie;
                    p = fin + 1;
                    // Both backslashes of the part are consumed, so dedans keeps its value.
                    continue;
                }
            }
        }
        dedans = !dedans;
        r += s[p++];
    }
    return r;
}

}  // namespace

std::string entreBarres(std::string_view e, std::size_t capacite) {
    std::string r;
    r.reserve(e.size() + 2);
    r.push_back('\\');
    r.append(e);
    r.push_back('\\');
    // The cut comes last, so an expression that fills the capacity loses its closing backslash.
    base::coupe(r, capacite);
    return r;
}

std::string ensembleEnTexteMathematique(std::string_view e, bool& valide, std::size_t capacite) {
    std::string copie(e.substr(0, 255));
    prepareTexteEnsemble(copie);
    TpartieDeR p;
    analyseTexteEnsemble(copie, p);
    // valide is cleared but not set to true here. Once one set is incorrect, later ones given the
    // same flag are returned as they were written, between backslashes.
    if (codeErreurEnsemble != 0) valide = false;
    if (!valide) return entreBarres(e, capacite);
    std::string t(e);
    // Spaces go before the replacements, which bring in spaces of their own that must remain.
    base::supprimeCaracteres(t, base::Ensemble256::de({' ', '\\'}));
    base::remplaceToutLong(t, "inf", infiniAffiche);
    base::remplaceToutLong(t, "inter", std::string(" ~\xC7 "));
    base::remplaceToutLong(t, "vide", std::string("~\xC6"));

    std::string r;
    // True while the output is inside a backslash pair. Each bracket or brace flips it: "[1,2]"
    // becomes "[\1\,\2\]", with the bounds as expressions and the comma as plain text.
    bool expression = false;
    for (char c : t) {
        switch (c) {
        case '[': case ']': case '{': case '}':
            if (expression) r += '\\';
            r += c;
            if (!expression) r += '\\';
            expression = !expression;
            break;
        case ',':
            r += "\\,\\";
            break;
        case ';':
            r += "\\;\\";
            break;
        case '-':
            // Inside a bound this is a minus sign; between two sets it is their difference and
            // gets a space before it.
            r += expression ? "-" : " -";
            break;
        case 'U':
            r += expression ? "U" : " ~\xC8 ";
            break;
        default:
            r += c;
        }
    }
    // Must follow the loop, which creates the parts it looks for: in "[1;+inf[" the second bound
    // ends up as plain text.
    r = libereInfinis(r);
    base::coupe(r, capacite);
    return r;
}

std::string partieEnTexteMathematique(std::string_view e, bool& valide, std::size_t capacite) {
    if (e.find("vide") != std::string_view::npos || e.find_first_of("[]}") != std::string_view::npos)
        return ensembleEnTexteMathematique(e, valide, capacite);
    return entreBarres(e, capacite);
}

std::string remplaceEnsemblesDansTexteMath(std::string_view texte, bool& valide) {
    // The text is limited to 255 characters before and after rewriting.
    const std::string original(texte.substr(0, 255));
    if (original.find('\\') == std::string::npos) return original;
    if (original.find_first_of("[]{}") == std::string::npos && original.find("vide") == std::string::npos)
        return original;
    std::string r;
    std::size_t p = 0;
    for (;;) {
        const std::size_t ouvre = original.find('\\', p);
        if (ouvre == std::string::npos) {
            r += original.substr(p);
            break;
        }
        const std::size_t ferme = original.find('\\', ouvre + 1);
        if (ferme == std::string::npos) return original;  // an unclosed part: nothing is rewritten
        r += original.substr(p, ouvre - p);
        const std::string_view partie = std::string_view(original).substr(ouvre + 1, ferme - ouvre - 1);
        // An empty pair of backslashes disappears from the result.
        if (!partie.empty()) r += partieEnTexteMathematique(partie, valide);
        p = ferme + 1;
    }
    base::coupe(r, 255);
    return r;
}

}  // namespace vr
