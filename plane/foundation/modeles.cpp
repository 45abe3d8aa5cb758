#include "plane/foundation/modeles.h"

#include <cmath>
#include <memory>

#include "base/chaines.h"
#include "base/etatcharge.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "platform/atoms.h"

namespace vr {

namespace {

constexpr std::size_t nombreModeles = dernierModele - premierModele + 1;
constexpr std::size_t nombreMotsCles = dernierMotCle - premierMotCle + 1;
constexpr std::string_view marqueCode = ";\\;";
constexpr std::size_t longueurComparaisonOrdre = 120;

struct TableModeles {
    std::array<TphraseModele, nombreModeles> modeles;
    std::vector<std::uint16_t> ordre;
};

// Slots: French (and every code but 2, 3, 4), English, German, the fourth table. Freed by the
// library's unload routine, so held as plain load-time state.
using TablesEnCache = std::array<std::unique_ptr<TableModeles>, 4>;
constinit base::EtatCharge<TablesEnCache> tablesEnCache;
TableModeles* tableModeles = nullptr;
constinit base::EtatCharge<std::array<plat::Atom, nombreMotsCles>> tableAtomesMotsCles;

int emplacement(TcodeLangue langue) { return langue >= 2 && langue <= 4 ? langue - 1 : 0; }

// German 2125 ("... nach Wahl behalten") must be tried before 2121 ("... behalten"), which
// would otherwise take its sentences.
std::vector<std::uint16_t> ordreDeLangue(TcodeLangue langue) {
    std::vector<std::uint16_t> ordre;
    ordre.reserve(nombreModeles);
    const bool allemand = emplacement(langue) == 2;
    for (std::uint16_t n = premierModele; n <= dernierModele; ++n) {
        if (allemand && n == 2125) continue;
        if (allemand && n == 2121) ordre.push_back(2125);
        ordre.push_back(n);
    }
    return ordre;
}

bool estTest(std::uint16_t n) { return n >= 2280 && n <= 2345; }

std::string sous(std::string_view s, std::size_t debut1, std::size_t fin1Exclue) {
    // Characters debut1 .. fin1Exclue - 1 (1-based).
    if (debut1 < 1 || debut1 >= fin1Exclue || debut1 > s.size()) return {};
    return std::string(s.substr(debut1 - 1, std::min(fin1Exclue, s.size() + 1) - debut1));
}

struct Placement {
    TphraseAnalysee& a;
    const TphraseModele& m;
    bool debutParametre;
    bool finParametre;

    void range(int placeholder, std::string t) {
        const std::uint8_t numero = m.numerosParametres[static_cast<std::size_t>(placeholder - 1)];
        if (numero >= 1 && numero <= nombreMaxChamps) a.parametres[numero - 1] = std::move(t);
    }

    bool place(int k, std::size_t d, std::size_t s) {
        const std::string& maj = a.phraseMajuscules;
        const std::string& piece = a.morceaux[static_cast<std::size_t>(k - 1)];
        const std::size_t longueur = maj.size();
        for (;;) {
            if (s > longueur) return false;
            const std::size_t p = positionDepuis(s, piece, maj);
            if (p == 0) return false;
            if (k == 1 && !debutParametre && p > 1) return false;
            if (k == 1 && debutParametre && p > 11) return false;
            if (k > 1 || debutParametre) {
                std::string t = sous(a.phraseNormalisee, d, p);
                if (a.equilibreRequis && !parenthesesEquilibrees(t)) {
                    s = p + 1;
                    continue;
                }
                base::oteBlancsExtremes(t);
                if (piece == "=" && t.size() > 9) return false;
                range(debutParametre ? k : k - 1, std::move(t));
            }
            const std::size_t e = p + piece.size();
            if (e > longueur) return k == m.nombreMorceaux && !finParametre;
            if (k == m.nombreMorceaux && finParametre) {
                std::string t = sous(a.phraseNormalisee, e, longueur + 1);
                const bool equilibre = !a.equilibreRequis || parenthesesEquilibrees(t);
                base::oteBlancsExtremes(t);
                if (equilibre && !t.empty()) {
                    range(m.nombreParametres, std::move(t));
                    return true;
                }
                s = p + 1;
                continue;
            }
            if (k == m.nombreMorceaux) {
                s = p + 1;
                continue;
            }
            if (place(k + 1, e, e + 1)) return true;
            s = p + 1;
        }
    }
};

void lisFormeCodee(TphraseAnalysee& a) {
    std::string_view reste = std::string_view(a.phraseLue).substr(marqueCode.size());
    auto champ = [&reste]() {
        const std::size_t fin = reste.find(marqueCode);
        std::string c(reste.substr(0, fin));
        reste = fin == std::string_view::npos ? std::string_view() : reste.substr(fin + marqueCode.size());
        return c;
    };
    const bool avecChamps = a.phraseLue.find(marqueCode, marqueCode.size()) != std::string::npos;
    const double v = base::valeurDeTexte(champ());
    // A number field that is no sentence number gives 0, which no sentence has.
    a.numeroPhrase = std::isfinite(v) && v >= 0 && v <= 65535 ? static_cast<std::uint16_t>(std::lround(v)) : 0;
    a.nombreParametres = 0;
    if (avecChamps)
        for (std::size_t k = 0; k < nombreMaxChamps; ++k) {
            a.parametres[k] = champ();
            a.nombreParametres = static_cast<std::uint8_t>(k + 1);
            if (reste.empty()) break;
        }
    concateneParametres(a);
}

bool essaie(TphraseAnalysee& a, std::uint16_t n) {
    if (!compareAuModeleNumero(a, n)) return false;
    a.numeroPhrase = n;
    concateneParametres(a);
    return true;
}

}  // namespace

std::string_view TphraseModele::morceau(int k) const {
    if (k < 1 || k > nombreMorceaux) return {};
    const std::size_t debut = debutsMorceaux[static_cast<std::size_t>(k - 1)];
    const std::size_t n = longueursMorceaux[static_cast<std::size_t>(k - 1)];
    if (debut < 1 || debut > texteModele.size()) return {};
    return std::string_view(texteModele).substr(debut - 1, n);
}

void oteBlancsAutour(char c, std::string& s) {
    const char apres[2] = {c, ' '};
    for (std::size_t p; (p = s.find(std::string_view(apres, 2))) != std::string::npos;) s.erase(p + 1, 1);
    const char avant[2] = {' ', c};
    for (std::size_t p; (p = s.find(std::string_view(avant, 2))) != std::string::npos;) s.erase(p, 1);
}

void normaliseBlancs(std::string& texte, std::size_t capacite) {
    base::coupe(texte, capacite);
    base::oteBlancsExtremes(texte);
    for (char c : {' ', ':', ',', '#', '='}) oteBlancsAutour(c, texte);
}

std::size_t positionDepuis(std::size_t debut, std::string_view morceau, std::string_view texte) {
    if (debut < 1 || debut > texte.size() || morceau.empty()) return 0;
    const std::size_t p = texte.find(morceau, debut - 1);
    return p == std::string_view::npos ? 0 : p + 1;
}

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

void analysePhraseModele(TphraseModele& m) {
    m.nombreParametres = 0;
    m.nombreMorceaux = 0;
    m.morceauLePlusLong = 1;
    m.numerosParametres.fill(0);
    m.debutsMorceaux.fill(0);
    m.longueursMorceaux.fill(0);
    std::string& t = m.texteModele;
    normaliseBlancs(t, 255);
    t = base::majuscules(t);

    auto position = [&t](char c) { const std::size_t p = t.find(c); return p == std::string::npos ? 0 : p + 1; };
    auto car = [&t](std::size_t p1) { return p1 >= 1 && p1 <= t.size() ? t[p1 - 1] : '\0'; };
    auto efface = [&t](std::size_t p1) { if (p1 >= 1 && p1 <= t.size()) t.erase(p1 - 1, 1); };
    auto nouveauMorceau = [&m](std::size_t debut) {
        if (m.nombreMorceaux >= nombreMaxMorceaux) return false;
        m.debutsMorceaux[m.nombreMorceaux++] = static_cast<std::uint8_t>(debut);
        return true;
    };
    auto fixeLongueur = [&m](std::size_t n) {
        if (m.nombreMorceaux > 0) m.longueursMorceaux[m.nombreMorceaux - 1u] = static_cast<std::uint8_t>(n);
    };

    std::size_t p = position('#');
    if (p == 0) {
        nouveauMorceau(1);
        fixeLongueur(t.size());
        return;
    }
    if (p > 1) {
        nouveauMorceau(1);
        if (car(p - 1) == ' ') efface(--p);
        fixeLongueur(p - 1);
    }
    while (p > 0) {
        const char chiffre = car(p + 1);
        if (m.nombreParametres < nombreMaxParametres)
            m.numerosParametres[m.nombreParametres++] = static_cast<std::uint8_t>(chiffre >= '0' && chiffre <= '9' ? chiffre - '0' : 0);
        efface(p + 1);
        if (p > 1 && car(p - 1) == ' ') efface(--p);
        t[p - 1] = '\\';
        if (p == t.size()) break;
        const bool garde = nouveauMorceau(p + 1);
        if (car(p + 1) == ' ') efface(p + 1);
        const std::size_t q = position('#');
        if (q == 0) {
            if (garde) fixeLongueur(t.size() - p);
            break;
        }
        if (garde) fixeLongueur(q - p - 1);
        p = q;
    }
    for (int k = 2; k <= m.nombreMorceaux; ++k)
        if (m.longueursMorceaux[static_cast<std::size_t>(k - 1)] >= m.longueursMorceaux[m.morceauLePlusLong - 1u])
            m.morceauLePlusLong = static_cast<std::uint8_t>(k);
}

void prepareAnalysePhrase(TphraseAnalysee& a) {
    a.erreur = 0;
    a.nombreParametres = 0;
    a.phraseNormalisee = a.phraseLue;
    normaliseBlancs(a.phraseNormalisee, 255);
    a.phraseMajuscules = base::majuscules(a.phraseNormalisee);
    for (auto& p : a.parametres) p.clear();
}

bool compareAuModele(TphraseAnalysee& a, const TphraseModele& m) {
    const std::string_view plusLong = m.morceau(m.morceauLePlusLong);
    if (plusLong.empty() || a.phraseMajuscules.find(plusLong) == std::string::npos) return false;
    if (m.nombreParametres == 0) {
        a.nombreParametres = 0;
        return a.phraseMajuscules == m.texteModele;
    }
    for (int k = 1; k <= m.nombreMorceaux; ++k) a.morceaux[static_cast<std::size_t>(k - 1)] = std::string(m.morceau(k));
    Placement pl{a, m, m.texteModele.front() == '\\', m.texteModele.back() == '\\'};
    const bool r = m.nombreMorceaux > 0 && pl.place(1, 1, pl.debutParametre ? 2 : 1);
    a.nombreParametres = m.nombreParametres;
    return r;
}

bool equilibreRequisPour(std::uint16_t n) {
    return !(n == 2000 || n == 2001 || n == 2002 || n == 2276 || n == 2279 || (n >= 2321 && n <= 2329));
}

bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero) {
    if (numero < premierModele || numero > dernierModele) return false;
    a.equilibreRequis = equilibreRequisPour(numero);
    return compareAuModele(a, modele(numero));
}

void reconnaitPhrase(TphraseAnalysee& a) {
    if (a.phraseLue.compare(0, marqueCode.size(), marqueCode) == 0) {
        lisFormeCodee(a);
        return;
    }
    const std::vector<std::uint16_t>& ordre = ordreReconnaissance();
    const bool test = a.phraseMajuscules.find("TESTE") != std::string::npos ||
                      a.phraseMajuscules.find("TEST:") != std::string::npos;
    if (test) {
        for (std::uint16_t n : ordre)
            if (estTest(n) && essaie(a, n)) return;
    }
    // A line that only happens to hold "TESTE" (a display text "Il conteste") is a sentence
    // of another kind: it is tried against the other templates as well.
    for (std::uint16_t n : ordre)
        if (!(test && estTest(n)) && essaie(a, n)) return;
    a.erreur = erreurPhraseIncorrecte;
}

std::string codePhraseAnalysee(TphraseAnalysee& a) {
    std::string code = std::string(marqueCode) + base::texteReel(a.numeroPhrase);
    for (int k = 1; k <= a.nombreParametres && k <= static_cast<int>(nombreMaxChamps); ++k)
        code += std::string(marqueCode) + a.parametre(k);
    base::coupe(code, 255);
    a.phraseMajuscules = code;
    return code;
}

void concateneParametres(TphraseAnalysee& a) {
    if (a.nombreParametres == 0) return;
    std::string joints = a.parametres[0];
    base::pointVirguleEnCode255(joints);
    for (int k = 2; k <= a.nombreParametres && k <= static_cast<int>(nombreMaxChamps); ++k) {
        std::string p = a.parametre(k);
        if (p.empty()) continue;
        base::pointVirguleEnVirgule(p);
        joints += ";" + p;
    }
    base::coupe(joints, 255);
    a.parametresJoints = std::move(joints);
}

void construitTableModeles(TcodeLangue langue) {
    auto& slot = tablesEnCache.obtient()[static_cast<std::size_t>(emplacement(langue))];
    if (!slot) {
        auto t = std::make_unique<TableModeles>();
        // A number the table lacks yields its absent-number text: such a template matches nothing.
        const std::string absent = phraseDeNumero(0);
        for (std::uint16_t n = premierModele; n <= dernierModele; ++n) {
            TphraseModele& m = t->modeles[n - premierModele];
            const std::string texte = phraseDeNumero(n);
            m.texteModele = texte == absent ? std::string() : texte;
            analysePhraseModele(m);
        }
        t->ordre = ordreDeLangue(langue);
        slot = std::move(t);
    }
    tableModeles = slot.get();
}

const TphraseModele& modele(std::uint16_t numero) {
    static const TphraseModele vide{};
    if (!tableModeles || numero < premierModele || numero > dernierModele) return vide;
    return tableModeles->modeles[numero - premierModele];
}

const std::vector<std::uint16_t>& ordreReconnaissance() {
    static const std::vector<std::uint16_t> aucun;
    return tableModeles ? tableModeles->ordre : aucun;
}

std::vector<std::pair<std::uint16_t, std::uint16_t>> modelesMasques(const std::vector<std::uint16_t>& ordre) {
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

void verifieOrdreTousModeles() {
    for (const auto& [j, i] : modelesMasques(ordreReconnaissance()))
        base::afficheMessage(phraseDeNumero(j) + "\r\n" + phraseDeNumero(i),
                             "Ordre incorrect " + base::texteReel(j) + " " + base::texteReel(i));
}

void normaliseMotCle(std::string& texte) {
    std::string r;
    r.reserve(texte.size());
    for (char c : texte) {
        if (c == ' ' || static_cast<unsigned char>(c) >= 128) continue;
        r.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    texte = std::move(r);
}

void construitAtomesMotsCles() {
    tableAtomesMotsCles.cree();
    for (std::uint16_t n = premierMotCle; n <= dernierMotCle; ++n) {
        std::string texte = phraseDeNumero(n);
        for (std::size_t p = 0; (p = texte.find('#', p)) != std::string::npos; ++p)
            if (p + 1 < texte.size()) texte.erase(p + 1, 1);
        normaliseMotCle(texte);
        (*tableAtomesMotsCles)[n - premierMotCle] = texte.empty() ? 0 : plat::addAtom(texte);
    }
}

std::uint16_t numeroMotCle(std::string_view motCle) {
    if (!tableAtomesMotsCles) return 0;
    const plat::Atom a = plat::findAtom(motCle.substr(0, 80));
    if (a == 0) return 0;
    for (std::size_t i = 0; i < nombreMotsCles; ++i)
        if ((*tableAtomesMotsCles)[i] == a) return static_cast<std::uint16_t>(premierMotCle + i);
    return 0;
}

void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero) {
    base::coupe(liste, capacite);
    const std::size_t virgule = liste.find(',');
    if (virgule != std::string::npos) {
        item = liste.substr(0, virgule);
        liste.erase(0, virgule + 1);
    } else {
        item = std::move(liste);
        liste.clear();
    }
    base::oteBlancsExtremes80(item);
    std::string cle = item;
    normaliseMotCle(cle);
    numero = numeroMotCle(cle);
}

void initialiseModeles() {
    construitAtomesMotsCles();
    tablesEnCache.libere();
    tableModeles = nullptr;
    const TtableDesVariablesPartagees* t = tablePartagee();
    construitTableModeles(t ? t->langue : 1);
    verifieOrdreTousModeles();
}

void libereModeles() {
    tablesEnCache.libere();
    tableModeles = nullptr;
    tableAtomesMotsCles.libere();
}

}  // namespace vr
