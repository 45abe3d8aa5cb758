/*
 * Parses text blocks whose lines may carry % comments, and code strings in which a character of
 * value 1 to n + 1 is an object index. bornesBloc cuts a block out of a longer text and
 * ligneSuivanteBloc walks a text line by line, the caller keeping the position between calls.
 * ordreArguments turns a code string into an order string, indices shifted by decalage and groups
 * split by ';', the form repartitParametres reads to deal out parameters. Error codes come from
 * the caller, and 0 means success.
 */
#include "base/blocsprototypes.h"

#include <algorithm>
#include <vector>

#include "base/chaines.h"

namespace base {

namespace {

bool blanc(char c) { return c == ' ' || c == '\t'; }
bool finDeLigne(char c) { return c == '\r' || c == '\n'; }
// Where char is signed, bytes above 127 are negative and fail the first test, so they count as
// plain text.
bool caractereIndice(char c, int n) { return c >= 1 && c <= n + 1; }

}  // namespace

// An empty result means either the end of the text or a line too long. erreur is written only in
// the second case, so the caller must clear it beforehand.
std::string ligneSuivanteBloc(std::string_view t, std::size_t& p, std::uint16_t& erreur, std::size_t longueurMax,
                              std::uint16_t codeTropLongue, std::size_t* debut) {
    for (;;) {
        while (p < t.size() && (blanc(t[p]) || finDeLigne(t[p]))) ++p;
        if (debut) *debut = p;
        if (p >= t.size()) return {};
        std::size_t fin = p;
        while (fin < t.size() && !finDeLigne(t[fin])) ++fin;
        std::string_view ligne = t.substr(p, fin - p);
        p = fin;
        while (!ligne.empty() && blanc(ligne.back())) ligne.remove_suffix(1);
        // The length is measured with any trailing comment still in place, and p has already moved
        // past the line.
        if (ligne.size() > longueurMax) {
            erreur = codeTropLongue;
            return {};
        }
        // The line starts on a non-blank character, so front() is valid, and cutting at a later %
        // cannot leave it empty.
        if (ligne.front() == '%') continue;
        if (const std::size_t pc = ligne.find('%'); pc != std::string_view::npos) {
            ligne = ligne.substr(0, pc);
            while (!ligne.empty() && blanc(ligne.back())) ligne.remove_suffix(1);
        }
        return std::string(ligne);
    }
}

// A CR LF pair counts once, through its CR: "a\r\n\nb" gives 2.
std::uint32_t sautsDeLigne(std::string_view t) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == '\r' || (t[i] == '\n' && (i == 0 || t[i - 1] != '\r'))) ++n;
    return n;
}

// Line breaks and lines that are wholly comment are kept, so line numbers still match the source;
// text from fin on is copied untouched. On error, resultat holds only the lines before the faulty
// one.
std::uint16_t objetsSansCommentaires(std::string_view corps, std::size_t fin, std::size_t longueurMax,
                                     std::uint16_t codeTropLongue, std::string& resultat, std::uint32_t& ligne) {
    fin = std::min(fin, corps.size());
    resultat.clear();
    resultat.reserve(corps.size());
    std::size_t p = 0;
    while (p < fin) {
        if (finDeLigne(corps[p])) {
            resultat += corps[p++];
            continue;
        }
        std::size_t finLigne = p;
        while (finLigne < fin && !finDeLigne(corps[finLigne])) ++finLigne;
        std::string_view l = corps.substr(p, finLigne - p);
        std::string_view mots = l;
        while (!mots.empty() && blanc(mots.front())) mots.remove_prefix(1);
        while (!mots.empty() && blanc(mots.back())) mots.remove_suffix(1);
        if (mots.size() > longueurMax) {
            ligne = 1 + sautsDeLigne(corps.substr(0, p));
            return codeTropLongue;
        }
        if (const std::size_t pc = l.find('%'); pc != std::string_view::npos && !mots.starts_with('%')) {
            l = l.substr(0, pc);
            while (!l.empty() && blanc(l.back())) l.remove_suffix(1);
        }
        resultat += l;
        p = finLigne;
    }
    resultat += corps.substr(fin);
    return 0;
}

// With n = 2, the code 3 '=' 1 2 gives the indices "3;12", each shifted by decalage. Shifted
// indices must differ from ';', which separates groups.
std::uint16_t ordreArguments(std::string_view code, int n, bool (*estPoint)(const void*, int), const void* contexte,
                             const ReglesOrdreArguments& r, std::string& ordre) {
    if (code.empty() || code[0] != static_cast<char>(n + 1)) return r.erreurNomCreeEnTete;
    ordre.assign(1, static_cast<char>(r.decalage + n + 1));
    std::vector<bool> present(static_cast<std::size_t>(n + 2), false);
    int precedent = n + 1;  // index of the last one met, 0 after other text
    for (std::size_t i = 1; i < code.size(); ++i) {
        const char c = code[i];
        // Spaces leave precedent alone, so two indices with only spaces between them still count
        // as adjacent.
        if (c == ' ') continue;
        if (!caractereIndice(c, n)) {
            precedent = 0;
            continue;
        }
        const int k = c;
        if (precedent != 0) {
            if (r.resultatIsole && (precedent == n + 1 || k == n + 1)) return r.erreurNomCreeEnTete;
            if (!estPoint(contexte, precedent) || !estPoint(contexte, k)) return r.erreurNomsASeparer;
        } else {
            ordre += ';';
        }
        ordre += static_cast<char>(r.decalage + k);
        present[static_cast<std::size_t>(k)] = true;
        precedent = k;
    }
    // Index n + 1 needs no check, since it was required at the head.
    for (int k = 1; k <= n; ++k)
        if (!present[static_cast<std::size_t>(k)]) return r.erreurDonneAbsent;
    return 0;
}

std::uint16_t bornesBloc(std::string_view t, std::size_t position, std::size_t capacite, const ErreursBornesBloc& e,
                         std::string_view& crochets, std::string_view& bloc, std::size_t& finPremiere) {
    finPremiere = position;
    while (finPremiere < t.size() && !finDeLigne(t[finPremiere])) ++finPremiere;
    const std::string_view premiere = t.substr(position, finPremiere - position);
    const std::size_t ouvrant = premiere.find('[');
    const std::size_t fermant = ouvrant == std::string_view::npos ? ouvrant : premiere.find(']', ouvrant);
    if (fermant == std::string_view::npos) return e.sansCrochets;
    crochets = premiere.substr(ouvrant, fermant + 1 - ouvrant);
    // The block closes at the next copy of the same bracketed text, searched for after the first
    // line, and includes it.
    const std::size_t fin = t.find(crochets, finPremiere);
    if (fin == std::string_view::npos) return e.finManquante;
    bloc = t.substr(position, fin + crochets.size() - position);
    if (bloc.size() >= capacite) return e.tropLong;
    return 0;
}

// On false, a is left partly filled.
bool repartitParametres(TphraseAnalysee& a, std::string_view ordre, char decalage, int n) {
    concateneParametres(a);
    std::string reste = a.parametresJoints;
    a.nombreParametres = static_cast<std::uint8_t>(n + 1);
    for (std::size_t k = 0; k < nombreMaxParametres; ++k) a.parametres[k].clear();
    for (std::size_t i = 0; i < ordre.size(); ++i) {
        if (ordre[i] == ';') continue;
        const int k = ordre[i] - decalage;
        if (k < 1 || k > static_cast<int>(nombreMaxParametres)) continue;
        std::string morceau;
        // The last index of a group takes the rest of its field, the others one object name each:
        // in "3;12", 1 takes a name and 2 what follows it.
        if (i + 1 == ordre.size() || ordre[i + 1] == ';') extraitChamp(reste, morceau);
        else extraitNomObjet(reste, morceau);
        std::string& parametre = a.parametres[static_cast<std::size_t>(k - 1)];
        // An index may recur only with the same text each time.
        if (morceau.empty() || (!parametre.empty() && parametre != morceau)) return false;
        parametre = std::move(morceau);
    }
    concateneParametres(a);
    return true;
}

// A run of adjacent indices becomes one numbered mark: 3 '=' 1 2 gives "#1=#2". Unlike in
// ordreArguments, a space ends the run.
std::string motifModele(std::string_view code, int n) {
    std::string motif;
    int numero = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (!caractereIndice(code[i], n)) {
            motif += code[i];
            continue;
        }
        while (i + 1 < code.size() && caractereIndice(code[i + 1], n)) ++i;
        motif += '#';
        motif += std::to_string(++numero);
    }
    return motif;
}

// Tabs are removed, not turned into spaces, before trimming, so "a\tb" gives "ab" and spaces
// beside an outer tab go too.
std::string titreNettoye(std::string_view champ) {
    std::string t;
    for (const char c : champ)
        if (c != '\t') t += c;
    const std::size_t debut = t.find_first_not_of(' ');
    if (debut == std::string::npos) return {};
    return t.substr(debut, t.find_last_not_of(' ') + 1 - debut);
}

}  // namespace base
