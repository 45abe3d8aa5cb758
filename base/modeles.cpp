/*
 * Cuts phrase templates into literal pieces and placeholders, then recognises a line of figure
 * text by fitting those pieces into it and keeping what lies between them as parameters.
 * construitTableModeles must select a language's table first: it parses the phrases, fixes the
 * order of trial and indexes it by first character. A plain line then goes through
 * prepareAnalysePhrase and reconnaitPhrase, which share one TphraseAnalysee record; a coded line
 * is split at its marks without consulting a template. Searches run on the upper-cased text, while
 * parameters are cut from the normalised text at the same positions, so those two strings must
 * keep equal lengths. Keywords take a separate path, through a table of atoms.
 */
#include "base/modeles.h"

#include <algorithm>
#include <cmath>

#include "base/chaines.h"
#include "base/messages.h"
#include "base/nombres.h"

namespace base {

namespace {

// Both opens a coded line and separates its fields: sentence 12 with parameters AB and C reads
// ;\;12;\;AB;\;C.
constexpr std::string_view marqueCode = ";\\;";
// modelesMasques compares templates on this many leading characters at most.
constexpr std::size_t longueurComparaisonOrdre = 120;

// An end beyond the text is brought back to just after its last character, and an empty or
// reversed range gives an empty view. sous("ABCD", 2, 4) is "BC".
std::string_view sous(std::string_view s, std::size_t debut1, std::size_t fin1Exclue) {
    // Characters debut1 .. fin1Exclue - 1 (1-based).
    if (debut1 < 1 || debut1 >= fin1Exclue || debut1 > s.size()) return {};
    return s.substr(debut1 - 1, std::min(fin1Exclue, s.size() + 1) - debut1);
}

// Strips blanks only, not tabs, and returns a view into the caller's text; a text of blanks alone
// gives an empty view.
std::string_view sansBlancsExtremes(std::string_view t) {
    const std::size_t debut = t.find_first_not_of(' ');
    if (debut == std::string_view::npos) return {};
    return t.substr(debut, t.find_last_not_of(' ') - debut + 1);
}

// Changes a to z byte for byte and leaves other bytes alone, so the length stays the same and a
// position found in the result is valid in the source text.
void versMajuscules(std::string& t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// One attempt to fit template m to the line in a. The two flags say whether the template starts or
// ends on a placeholder, which decides whether text may stand before the first piece or after the
// last.
struct Placement {
    TphraseAnalysee& a;
    const TphraseModele& m;
    bool debutParametre;
    bool finParametre;

    // placeholder counts from 1 in order of appearance, and the digit written after '#' gives the
    // destination: in "#2 milieu du segment #1" the first placeholder fills parametres[1]. A
    // number 0 stores nothing.
    void range(int placeholder, std::string_view t) {
        const std::uint8_t numero = m.numerosParametres[static_cast<std::size_t>(placeholder - 1)];
        if (numero >= 1 && numero <= nombreMaxChamps) a.parametres[numero - 1].assign(t);
    }

    // Fits piece k and, by recursion, those after it. d is where the parameter before the piece
    // starts, s the first position where the piece may be found, both 1-based. When the rest does
    // not fit, the loop moves on to the next occurrence of the piece, so the shortest parameter
    // that works wins.
    bool place(int k, std::size_t d, std::size_t s) {
        const std::string_view maj = a.phraseMajuscules;
        const std::string_view piece = m.morceau(k);
        const std::size_t longueur = maj.size();
        for (;;) {
            if (s > longueur) return false;
            const std::size_t p = positionDepuis(s, piece, maj);
            if (p == 0) return false;
            // A template that starts with words must match from the first character; one that
            // starts with a parameter allows it at most 10 characters, since p = 11 leaves
            // positions 1 to 10.
            if (k == 1 && !debutParametre && p > 1) return false;
            if (k == 1 && debutParametre && p > 11) return false;
            if (k > 1 || debutParametre) {
                const std::string_view brut = sous(a.phraseNormalisee, d, p);
                // An unbalanced cut means that the piece was found inside brackets. With the piece
                // "," and the line "(A,B),C", the comma at 3 gives "(A" and is passed over; the
                // one at 6 gives "(A,B)".
                if (a.equilibreRequis && !parenthesesEquilibrees(brut)) {
                    s = p + 1;
                    continue;
                }
                const std::string_view t = sansBlancsExtremes(brut);
                // What stands before a lone "=" may have 9 characters at most; a later "=" would
                // only make it longer, so the search stops here.
                if (piece == "=" && t.size() > 9) return false;
                // The placeholder before piece k is number k when the template opens with one,
                // otherwise k - 1.
                range(debutParametre ? k : k - 1, t);
            }
            // e is the position just after the piece. Past the end of the line, the match holds
            // only if no piece and no final parameter is still awaited.
            const std::size_t e = p + piece.size();
            if (e > longueur) return k == m.nombreMorceaux && !finParametre;
            // The final parameter takes the whole rest of the line. If that is blank or
            // unbalanced, a later occurrence of the last piece is tried.
            if (k == m.nombreMorceaux && finParametre) {
                const std::string_view brut = sous(a.phraseNormalisee, e, longueur + 1);
                const bool equilibre = !a.equilibreRequis || parenthesesEquilibrees(brut);
                const std::string_view t = sansBlancsExtremes(brut);
                if (equilibre && !t.empty()) {
                    range(m.nombreParametres, t);
                    return true;
                }
                s = p + 1;
                continue;
            }
            // The template ends on words but text remains after them, so the same words are sought
            // further on.
            if (k == m.nombreMorceaux) {
                s = p + 1;
                continue;
            }
            // Searching from e + 1 while the parameter starts at e leaves it at least one
            // character.
            if (place(k + 1, e, e + 1)) return true;
            s = p + 1;
        }
    }
};

// Whether the line holds "TESTE" or "TEST:".
bool contientTest(std::string_view t) {
    // Each search restarts one character after the last hit. A "TEST" that ends the line does not
    // count, since no character follows it.
    for (std::size_t p = t.find("TEST"); p != std::string_view::npos; p = t.find("TEST", p + 1))
        if (p + 4 < t.size() && (t[p + 4] == 'E' || t[p + 4] == ':')) return true;
    return false;
}

// The sentence number of a coded line: a whole number from 0 to 65535, blanks around it aside.
bool numeroCode(std::string champ, std::uint16_t& numero) {
    oteBlancsExtremes(champ);
    bool estNombre = false;
    const double v = valeurDeTexteControlee(champ, estNombre);
    // The range is checked before the conversion because casting an out-of-range double to a
    // 16-bit integer is undefined. "12.5" fails on the floor test.
    if (!estNombre || !std::isfinite(v) || v < 0 || v > 65535 || v != std::floor(v)) return false;
    numero = static_cast<std::uint16_t>(v);
    return true;
}

}  // namespace

// k counts from 1; an unknown piece gives an empty view, which the matching code treats as not
// found. The view points into texteModele and dies when that text changes.
std::string_view TphraseModele::morceau(int k) const {
    if (k < 1 || k > nombreMorceaux) return {};
    const std::size_t debut = debutsMorceaux[static_cast<std::size_t>(k - 1)];
    const std::size_t n = longueursMorceaux[static_cast<std::size_t>(k - 1)];
    if (debut < 1 || debut > texteModele.size()) return {};
    return std::string_view(texteModele).substr(debut - 1, n);
}

// Each search starts again from the beginning after one erasure, so a whole run of blanks beside c
// disappears. With c itself a blank, runs shrink to a single one.
void oteBlancsAutour(char c, std::string& s) {
    const char apres[2] = {c, ' '};
    for (std::size_t p; (p = s.find(std::string_view(apres, 2))) != std::string::npos;) s.erase(p + 1, 1);
    const char avant[2] = {' ', c};
    for (std::size_t p; (p = s.find(std::string_view(avant, 2))) != std::string::npos;) s.erase(p, 1);
}

void normaliseBlancs(std::string& texte, std::size_t capacite) {
    coupe(texte, capacite);
    const std::size_t fin = texte.find_last_not_of(' ');
    texte.resize(fin == std::string::npos ? 0 : fin + 1);
    texte.erase(0, texte.find_first_not_of(' '));
    // In one pass, what oteBlancsAutour does for ' ', ':', ',', '#' and '=' in turn: runs of
    // blanks become one, and no blank stays beside one of those signs.
    auto signe = [](char c) { return c == ':' || c == ',' || c == '#' || c == '='; };
    // n is the write index and never passes i, so the text is compacted in place. "A : B" becomes
    // "A:B": the colon overwrites the blank before it and the blank after it is skipped. One step
    // back is enough, because a run has already been reduced to one blank.
    std::size_t n = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char x = texte[i];
        if (x == ' ') {
            if (n > 0 && (texte[n - 1] == ' ' || signe(texte[n - 1]))) continue;
        } else if (signe(x) && n > 0 && texte[n - 1] == ' ') {
            --n;
        }
        texte[n++] = x;
    }
    texte.resize(n);
}

// An empty piece counts as not found, so a template holding one between two parameters cannot
// match. positionDepuis(2, "A", "ABA") is 3.
std::size_t positionDepuis(std::size_t debut, std::string_view morceau, std::string_view texte) {
    if (debut < 1 || debut > texte.size() || morceau.empty()) return 0;
    const std::size_t p = texte.find(morceau, debut - 1);
    return p == std::string_view::npos ? 0 : p + 1;
}

// Round and square brackets share one counter, so "(A]" passes; a closing bracket with none open
// fails at once, as in ")A(".
bool parenthesesEquilibrees(std::string_view texte) {
    int compteur = 0;
    for (char c : texte) {
        if (c == '(' || c == '[') {
            ++compteur;
        } else if (c == ')' || c == ']') {
            if (compteur == 0) return false;
            --compteur;
        }
    }
    return compteur == 0;
}

// Rewrites the text in place while noting the pieces. "#2 milieu du segment #1" becomes "\MILIEU
// DU SEGMENT\", with one piece that starts at 2 and has length 17, and parameter numbers 2 and 1.
// Positions and lengths are stored in bytes, which the limit of 255 characters on the text allows.
void analysePhraseModele(TphraseModele& m) {
    m.nombreParametres = 0;
    m.nombreMorceaux = 0;
    // With no piece at all, asking for piece 1 gives an empty view, and compareAuModele then
    // refuses the template.
    m.morceauLePlusLong = 1;
    m.numerosParametres.fill(0);
    m.debutsMorceaux.fill(0);
    m.longueursMorceaux.fill(0);
    std::string& t = m.texteModele;
    normaliseBlancs(t, capaciteModele);
    t = majuscules(t);

    auto position = [&t](char c) { const std::size_t p = t.find(c); return p == std::string::npos ? 0 : p + 1; };
    auto car = [&t](std::size_t p1) { return p1 >= 1 && p1 <= t.size() ? t[p1 - 1] : '\0'; };
    auto efface = [&t](std::size_t p1) { if (p1 >= 1 && p1 <= t.size()) t.erase(p1 - 1, 1); };
    // Returns false once the table is full; the caller must then leave the length alone, or it
    // would overwrite that of the last piece kept.
    auto nouveauMorceau = [&m](std::size_t debut) {
        if (m.nombreMorceaux >= nombreMaxMorceaux) return false;
        m.debutsMorceaux[m.nombreMorceaux++] = static_cast<std::uint8_t>(debut);
        return true;
    };
    auto fixeLongueur = [&m](std::size_t n) {
        if (m.nombreMorceaux > 0) m.longueursMorceaux[m.nombreMorceaux - 1u] = static_cast<std::uint8_t>(n);
    };

    std::size_t p = position('#');
    // Without placeholders the whole text is a single piece, and compareAuModele asks for equality
    // with the line.
    if (p == 0) {
        nouveauMorceau(1);
        fixeLongueur(t.size());
        return;
    }
    if (p > 1) {
        nouveauMorceau(1);
        // Erasing the blank moves the '#' one place left, and p follows it.
        if (car(p - 1) == ' ') efface(--p);
        fixeLongueur(p - 1);
    }
    while (p > 0) {
        // The character after '#' is removed whatever it is; one that is not a digit is recorded
        // as 0, whose text range discards.
        const char chiffre = car(p + 1);
        if (m.nombreParametres < nombreMaxParametres)
            m.numerosParametres[m.nombreParametres++] = static_cast<std::uint8_t>(chiffre >= '0' && chiffre <= '9' ? chiffre - '0' : 0);
        efface(p + 1);
        if (p > 1 && car(p - 1) == ' ') efface(--p);
        // Overwriting the '#' lets the next search find the following placeholder. The '\' also
        // marks a parameter at either end of the template for compareAuModele.
        t[p - 1] = '\\';
        if (p == t.size()) break;
        const bool garde = nouveauMorceau(p + 1);
        if (car(p + 1) == ' ') efface(p + 1);
        const std::size_t q = position('#');
        if (q == 0) {
            if (garde) fixeLongueur(t.size() - p);
            break;
        }
        // Two adjacent placeholders give a length of 0, a piece that positionDepuis does not find.
        if (garde) fixeLongueur(q - p - 1);
        p = q;
    }
    // Among pieces of equal length the last is kept. The longest one serves as a quick test that
    // discards most unsuitable lines before any placement.
    for (int k = 2; k <= m.nombreMorceaux; ++k)
        if (m.longueursMorceaux[static_cast<std::size_t>(k - 1)] >= m.longueursMorceaux[m.morceauLePlusLong - 1u])
            m.morceauLePlusLong = static_cast<std::uint8_t>(k);
}

void videPhraseAnalysee(TphraseAnalysee& a) {
    a.phraseLue.clear();
    a.phraseNormalisee.clear();
    a.parametresJoints.clear();
    a.phraseMajuscules.clear();
    for (auto& p : a.parametres) p.clear();
    a.nombreParametres = 0;
    a.numeroPhrase = 0;
    a.erreur = 0;
    a.nomPremierParametre.clear();
    a.codeConstruction = 0;
    a.niveauAcces = 0;
    a.redessiner = false;
    a.equilibreRequis = false;
    a.vueSeule = false;
}

// Must run on a plain line before reconnaitPhrase, which reads the two texts prepared here and
// does not clear erreur when it succeeds. It starts from phraseLue, which it leaves unchanged.
void prepareAnalysePhrase(TphraseAnalysee& a) {
    a.erreur = 0;
    a.nombreParametres = 0;
    a.phraseNormalisee.assign(a.phraseLue);
    normaliseBlancs(a.phraseNormalisee, 255);
    a.phraseMajuscules.assign(a.phraseNormalisee);
    versMajuscules(a.phraseMajuscules);
    for (auto& p : a.parametres) p.clear();
}

// The test on the longest piece comes first: it is cheap, and it also turns away an empty template
// before front() and back() are called on its text.
bool compareAuModele(TphraseAnalysee& a, const TphraseModele& m) {
    const std::string_view plusLong = m.morceau(m.morceauLePlusLong);
    if (plusLong.empty() || a.phraseMajuscules.find(plusLong) == std::string::npos) return false;
    if (m.nombreParametres == 0) {
        a.nombreParametres = 0;
        return a.phraseMajuscules == m.texteModele;
    }
    Placement pl{a, m, m.texteModele.front() == '\\', m.texteModele.back() == '\\'};
    // With a leading parameter the search for piece 1 starts at 2, which leaves that parameter at
    // least one character.
    const bool r = m.nombreMorceaux > 0 && pl.place(1, 1, pl.debutParametre ? 2 : 1);
    // The count is set even when the placement fails; laisseCommeApresToutEssai relies on this
    // rule.
    a.nombreParametres = m.nombreParametres;
    return r;
}

// Overwrites phraseMajuscules with the code, so the record has to be prepared again before it is
// matched against templates. An empty parameter still gets its field, which keeps the later ones
// in their places.
std::string codePhraseAnalysee(TphraseAnalysee& a) {
    std::string code = std::string(marqueCode) + texteReel(a.numeroPhrase);
    for (int k = 1; k <= a.nombreParametres && k <= static_cast<int>(nombreMaxChamps); ++k)
        code += std::string(marqueCode) + a.parametre(k);
    coupe(code, 255);
    a.phraseMajuscules = code;
    return code;
}

// Joins the parameters with ';'. Semicolons inside the second and later ones become commas so as
// not to pass for separators, and empty ones among these are skipped: "A", "", "B;C" give "A;B,C".
// With no parameter, parametresJoints is left as it was.
void concateneParametres(TphraseAnalysee& a) {
    if (a.nombreParametres == 0) return;
    std::string& joints = a.parametresJoints;
    joints.assign(a.parametres[0]);
    pointVirguleEnCode255(joints);
    for (int k = 2; k <= a.nombreParametres && k <= static_cast<int>(nombreMaxChamps); ++k) {
        const std::string& p = a.parametre(k);
        if (p.empty()) continue;
        joints.push_back(';');
        const std::size_t debut = joints.size();
        joints.append(p);
        std::replace(joints.begin() + static_cast<std::ptrdiff_t>(debut), joints.end(), ';', ',');
    }
    coupe(joints, 255);
}

// Bytes from 128 up are dropped, not replaced by a plain letter: "Médiatrice" gives "MDIATRICE".
// Table entries and words looked up must both pass through here to compare equal.
void normaliseMotCle(std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte) {
        if (c == ' ' || static_cast<unsigned char>(c) >= 128) continue;
        r.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    texte = std::move(r);
}

// ---------------------------------------------------------------------------------------------
// A library's tables

std::vector<std::uint16_t> ReconnaissancePhrases::ordreDeLangue(TcodeLangue langue) const {
    // The order is that of the numbers, except for templates moved forward. With templates 1 to 5
    // and 5 advanced before 2, it is 1, 5, 2, 3, 4. The target must not itself be advanced, since
    // the loop skips it, and just the first entry for a given target is used.
    const int slot = regles_.emplacement(langue);
    auto avanceeAvant = [&](std::uint16_t n) -> const Avancee* {
        for (const Avancee& v : regles_.avancees)
            if (v.emplacement == slot && v.avant == n) return &v;
        return nullptr;
    };
    auto avancee = [&](std::uint16_t n) {
        for (const Avancee& v : regles_.avancees)
            if (v.emplacement == slot && v.numero == n) return true;
        return false;
    };
    std::vector<std::uint16_t> ordre;
    ordre.reserve(regles_.modeles.taille());
    // The 32-bit counter lets the loop end even if dernier is 65535, where a 16-bit one would wrap
    // to 0.
    for (std::uint32_t n = regles_.modeles.premier; n <= regles_.modeles.dernier; ++n) {
        const auto m = static_cast<std::uint16_t>(n);
        if (avancee(m)) continue;
        if (const Avancee* v = avanceeAvant(m)) ordre.push_back(v->numero);
        ordre.push_back(m);
    }
    return ordre;
}

// The number and the joined text are written on success alone, but a failed try may already have
// changed the parameters, their count and the balance rule.
bool ReconnaissancePhrases::essaie(TphraseAnalysee& a, std::uint16_t n) const {
    // A template that starts with words takes only the lines that start with them.
    const TphraseModele& m = modele(n);
    if (!m.texteModele.empty() && m.texteModele.front() != '\\' &&
        !std::string_view(a.phraseMajuscules).starts_with(m.morceau(1)))
        return false;
    if (!compareAuModeleNumero(a, n)) return false;
    a.numeroPhrase = n;
    concateneParametres(a);
    return true;
}

// A line outside the coded form (a number field that is no sentence number, more fields than a
// sentence has) is refused as an unrecognised sentence rather than read as something else.
void ReconnaissancePhrases::lisFormeCodee(TphraseAnalysee& a) const {
    // The caller has checked that the line starts with the mark, which is skipped here.
    std::string_view reste = std::string_view(a.phraseLue).substr(marqueCode.size());
    auto champ = [&reste]() {
        const std::size_t fin = reste.find(marqueCode);
        std::string c(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + marqueCode.size());
        return c;
    };
    // An empty remainder cannot tell ;\;12, which has no field, from ;\;12;\;, which has one empty
    // field; this flag does.
    const bool avecChamps = a.phraseLue.find(marqueCode, marqueCode.size()) != std::string::npos;
    std::uint16_t numero = 0;
    if (!numeroCode(champ(), numero)) {
        a.erreur = regles_.erreurPhraseIncorrecte;
        return;
    }
    // Fields are collected apart so that a refused line leaves the record's parameters untouched.
    // The check before each read accepts 12 fields and refuses a thirteenth.
    std::array<std::string, nombreMaxChamps> champs;
    std::size_t n = 0;
    if (avecChamps) {
        for (;;) {
            if (n == nombreMaxChamps) {
                a.erreur = regles_.erreurPhraseIncorrecte;
                return;
            }
            champs[n++] = champ();
            if (reste.empty()) break;
        }
    }
    a.numeroPhrase = numero;
    for (std::size_t k = 0; k < n; ++k) a.parametres[k] = std::move(champs[k]);
    a.nombreParametres = static_cast<std::uint8_t>(n);
    concateneParametres(a);
}

bool ReconnaissancePhrases::equilibreRequisPour(std::uint16_t n) const {
    return std::none_of(regles_.sansEquilibre.begin(), regles_.sansEquilibre.end(),
                        [n](const PlageNumeros& p) { return p.contient(n); });
}

// Sets the balance rule before comparing, because Placement reads it from the record. A number
// outside the range leaves the record unchanged.
bool ReconnaissancePhrases::compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero) const {
    if (!regles_.modeles.contient(numero)) return false;
    const std::size_t k = numero - regles_.modeles.premier;
    a.equilibreRequis = courante_ ? courante_->equilibre[k] : equilibreRequisPour(numero);
    return compareAuModele(a, modele(numero));
}

// Tells the coded form by the mark at the start of phraseLue; otherwise tries the templates in
// order and stops at the first that fits, so their order decides between two that could both take
// the line.
void ReconnaissancePhrases::reconnaitPhrase(TphraseAnalysee& a) const {
    if (a.phraseLue.compare(0, marqueCode.size(), marqueCode) == 0) {
        lisFormeCodee(a);
        return;
    }
    // Read before the trials, which overwrite the count.
    const std::uint8_t nombreAvant = a.nombreParametres;
    const std::vector<std::uint16_t>& ordre = ordrePourLigne(a.phraseMajuscules);
    const bool test = contientTest(a.phraseMajuscules);
    auto estTest = [this](std::uint16_t n) { return regles_.tests.contient(n); };
    if (test) {
        for (std::uint16_t n : ordre)
            if (estTest(n) && essaie(a, n)) return;
    }
    // A line that only happens to hold "TESTE" (a display text "Il conteste") is a sentence
    // of another kind: it is tried against the other templates as well.
    for (std::uint16_t n : ordre)
        if (!(test && estTest(n)) && essaie(a, n)) return;
    a.erreur = regles_.erreurPhraseIncorrecte;
    laisseCommeApresToutEssai(a, test, nombreAvant);
}

// A refused line keeps what trying every template of the order leaves in the record (the count
// and balance rule of the last template tried whose longest piece the line holds), as it did
// before the order was cut down by the first character.
void ReconnaissancePhrases::laisseCommeApresToutEssai(TphraseAnalysee& a, bool test, std::uint8_t nombreAvant) const {
    const std::vector<std::uint16_t>& ordre = ordreReconnaissance();
    auto estTest = [this](std::uint16_t n) { return regles_.tests.contient(n); };
    auto essaye = [&](std::uint16_t n, bool premierTour) { return premierTour ? estTest(n) : !(test && estTest(n)); };
    bool equilibreFixe = false;
    // Walks the trials backwards, so the first hit is the last one tried. If the line holds a test
    // word, 2 is a test template and the order is 1, 2, 3, the trials ran 2, 1, 3 and are visited
    // as 3, 1, 2.
    for (int tour = 1; tour >= (test ? 0 : 1); --tour) {
        for (auto it = ordre.rbegin(); it != ordre.rend(); ++it) {
            if (!essaye(*it, tour == 0)) continue;
            const std::size_t k = *it - regles_.modeles.premier;
            if (!equilibreFixe) {
                a.equilibreRequis = courante_ ? courante_->equilibre[k] : equilibreRequisPour(*it);
                equilibreFixe = true;
            }
            const TphraseModele& m = modele(*it);
            const std::string_view plusLong = m.morceau(m.morceauLePlusLong);
            // compareAuModele sets the count once this same test is passed, so the first template
            // found here is the one whose count would remain.
            if (!plusLong.empty() && a.phraseMajuscules.find(plusLong) != std::string::npos) {
                a.nombreParametres = m.nombreParametres;
                return;
            }
        }
    }
    a.nombreParametres = nombreAvant;
}

// A slot already filled is reused without reading the phrases again, so languages that share a
// slot share the table built for the first of them.
void ReconnaissancePhrases::construitTableModeles(TcodeLangue langue) {
    auto& slot = tables_.obtient()[static_cast<std::size_t>(regles_.emplacement(langue))];
    if (!slot) {
        auto t = std::make_unique<TableModeles>();
        t->modeles.resize(regles_.modeles.taille());
        t->equilibre.resize(regles_.modeles.taille());
        // A number the table lacks yields its absent-number text: such a template matches nothing.
        const std::string absent = regles_.phrase(0);
        for (std::uint32_t n = regles_.modeles.premier; n <= regles_.modeles.dernier; ++n) {
            TphraseModele& m = t->modeles[n - regles_.modeles.premier];
            const std::string texte = regles_.phrase(static_cast<std::uint16_t>(n));
            m.texteModele = texte == absent ? std::string() : texte;
            analysePhraseModele(m);
            t->equilibre[n - regles_.modeles.premier] = equilibreRequisPour(static_cast<std::uint16_t>(n));
        }
        t->ordre = ordreDeLangue(langue);
        indexeParInitiale(*t);
        // The slot is filled last, so an exception during the build leaves it empty and the next
        // call starts afresh.
        slot = std::move(t);
    }
    // Points into the slot without owning it, so it must be reset whenever tables_ is freed.
    courante_ = slot.get();
    langue_ = langue;
}

// The first pass creates one list per initial, the second fills them; a template that starts with
// a parameter goes into all lists, so they must exist beforehand. With 1 = "\MILIEU\", 2 =
// "DROITE\" and 3 = "CERCLE\", list 0 is {1}, D has {1, 2} and C has {1, 3}. Each list keeps the
// order of trial.
void ReconnaissancePhrases::indexeParInitiale(TableModeles& t) const {
    // -1: any first character (a parameter comes first); -2: the template matches nothing.
    auto initiale = [&](std::uint16_t n) -> int {
        const std::string& texte = t.modeles[n - regles_.modeles.premier].texteModele;
        if (texte.empty()) return -2;
        if (texte.front() == '\\') return -1;
        return static_cast<unsigned char>(texte.front());
    };
    // List 0 holds the templates that take a line whatever its first character, and serves
    // the characters no template starts with.
    t.ordresParInitiale.assign(1, {});
    t.ordreDeInitiale.fill(0);
    for (std::uint16_t n : t.ordre) {
        const int c = initiale(n);
        // 0 can mean "no list yet" because list 0 is never given to a character.
        if (c >= 0 && t.ordreDeInitiale[static_cast<std::size_t>(c)] == 0) {
            t.ordreDeInitiale[static_cast<std::size_t>(c)] = static_cast<std::uint16_t>(t.ordresParInitiale.size());
            t.ordresParInitiale.emplace_back();
        }
    }
    for (std::uint16_t n : t.ordre) {
        const int c = initiale(n);
        if (c == -2) continue;
        if (c >= 0) {
            t.ordresParInitiale[t.ordreDeInitiale[static_cast<std::size_t>(c)]].push_back(n);
            continue;
        }
        for (auto& liste : t.ordresParInitiale) liste.push_back(n);
    }
}

const std::vector<std::uint16_t>& ReconnaissancePhrases::ordrePourLigne(std::string_view majuscules) const {
    if (!courante_) return ordreReconnaissance();
    // The cast keeps bytes above 127 from becoming negative indexes; an empty line is looked up as
    // character 0.
    const auto c = majuscules.empty() ? 0u : static_cast<unsigned char>(majuscules.front());
    return courante_->ordresParInitiale[courante_->ordreDeInitiale[c]];
}

// Without a table, or for a number out of range, gives a shared empty template, which matches
// nothing.
const TphraseModele& ReconnaissancePhrases::modele(std::uint16_t numero) const {
    static const TphraseModele vide{};
    if (!courante_ || !regles_.modeles.contient(numero)) return vide;
    return courante_->modeles[numero - regles_.modeles.premier];
}

const std::vector<std::uint16_t>& ReconnaissancePhrases::ordreReconnaissance() const {
    static const std::vector<std::uint16_t> aucun;
    return courante_ ? courante_->ordre : aucun;
}

// Treats template i's text as a line, its '\' marks standing for parameters, and looks for j's
// pieces in it from left to right without going back. "DROITE\" tried before "DROITE PASSANT PAR\"
// is reported: its single piece is found at 1 and its final parameter can take the rest.
std::vector<std::pair<std::uint16_t, std::uint16_t>> ReconnaissancePhrases::modelesMasques(
    const std::vector<std::uint16_t>& ordre) const {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> paires;
    for (std::size_t ii = 1; ii < ordre.size(); ++ii) {
        const TphraseModele& mi = modele(ordre[ii]);
        const std::string si = mi.texteModele.substr(0, longueurComparaisonOrdre);
        for (std::size_t jj = 0; jj < ii; ++jj) {
            const TphraseModele& mj = modele(ordre[jj]);
            const std::string sj = mj.texteModele.substr(0, longueurComparaisonOrdre);
            if (sj == si) continue;
            const std::string_view plusLong = mj.morceau(mj.morceauLePlusLong);
            if (plusLong.empty() || si.find(plusLong) == std::string::npos) continue;
            std::size_t pos = 1;
            bool place = true;
            for (int k = 1; k <= mj.nombreMorceaux && place; ++k) {
                const std::string_view piece = mj.morceau(k);
                const std::size_t p = positionDepuis(pos, piece, si);
                if (p == 0 || (k == 1 && !sj.empty() && sj.front() != '\\' && p > 1)) {
                    place = false;
                    break;
                }
                pos = p + piece.size() + 1;
                // Only the last piece must end i's text, unless j ends on a parameter.
                if (k == mj.nombreMorceaux && pos <= si.size() && (sj.empty() || sj.back() != '\\')) place = false;
            }
            if (place) paires.emplace_back(ordre[jj], ordre[ii]);
        }
    }
    return paires;
}

// Needs a selected table, since the order is empty without one. The first number shown is the
// template tried earlier.
void ReconnaissancePhrases::verifieOrdreTousModeles() const {
    for (const auto& [j, i] : modelesMasques(ordreReconnaissance()))
        afficheMessage(regles_.phrase(j) + "\r\n" + regles_.phrase(i),
                       "Ordre incorrect " + texteReel(j) + " " + texteReel(i));
}

void ReconnaissancePhrases::construitAtomesMotsCles() {
    auto& table = atomes_.cree(regles_.motsCles.taille(), plat::Atom{});
    for (std::uint32_t n = regles_.motsCles.premier; n <= regles_.motsCles.dernier; ++n) {
        std::string texte = regles_.phrase(static_cast<std::uint16_t>(n));
        // Removes the character after each '#' but keeps the sign, so "Cercle #1" is stored as
        // "CERCLE#" once normalised.
        for (std::size_t p = 0; (p = texte.find('#', p)) != std::string::npos; ++p)
            if (p + 1 < texte.size()) texte.erase(p + 1, 1);
        normaliseMotCle(texte);
        // 0 marks an entry without text; numeroMotCle returns before searching for 0, so such an
        // entry is never found.
        table[n - regles_.motsCles.premier] = texte.empty() ? 0 : plat::addAtom(texte);
    }
}

// Expects a word already passed through normaliseMotCle, as extraitMotCle does. If two keywords
// share an atom, the lower number is returned.
std::uint16_t ReconnaissancePhrases::numeroMotCle(std::string_view motCle) const {
    if (!atomes_) return 0;
    const plat::Atom a = plat::findAtom(motCle.substr(0, 80));
    if (a == 0) return 0;
    const std::vector<plat::Atom>& table = *atomes_;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == a) return static_cast<std::uint16_t>(regles_.motsCles.premier + i);
    return 0;
}

void ReconnaissancePhrases::extraitMotCle(std::string& liste, std::size_t capacite, std::string& item,
                                          std::uint16_t& numero) const {
    coupe(liste, capacite);
    const std::size_t virgule = liste.find(',');
    if (virgule != std::string::npos) {
        item = liste.substr(0, virgule);
        liste.erase(0, virgule + 1);
    } else {
        item = std::move(liste);
        // A moved-from string has no guaranteed content; clearing it lets the caller rely on an
        // empty list after the last item.
        liste.clear();
    }
    oteBlancsExtremes80(item);
    // The key is made from a copy, so item is not reduced to its upper-case form without blanks.
    std::string cle = item;
    normaliseMotCle(cle);
    numero = numeroMotCle(cle);
}

// Drops the tables of all slots, so they are rebuilt from the phrases now in force, and resets
// courante_, which would otherwise point into freed memory. The check of the order comes last
// because it reads the table just selected.
void ReconnaissancePhrases::initialise(TcodeLangue langue) {
    construitAtomesMotsCles();
    tables_.libere();
    courante_ = nullptr;
    langue_ = 0;
    construitTableModeles(langue);
    verifieOrdreTousModeles();
}

// Until a table is selected again, plain lines are refused as unrecognised, while coded lines can
// still be read.
void ReconnaissancePhrases::libere() {
    tables_.libere();
    courante_ = nullptr;
    langue_ = 0;
    atomes_.libere();
}

}  // namespace base
