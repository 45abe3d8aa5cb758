/*
 * Lets the user edit a space figure's text in the shared editor window and carries the result back
 * into the figure. The window code in fen reaches the figure through one table of callbacks, which
 * take a figure number and look the figure up again at each call. Text goes out through
 * texteAOuvrirEditeur or comes from a file through chargeFichierEditeur, and returns through
 * appliqueTexteEditeur. Opening, showing again and closing share one pointer to the open editor.
 * installeEditeurFigure has to run before the dispatcher can open the editor, and the sentence
 * tree, parsed at first use, lives until libereArbreEditeur.
 */
#include "space/ui/editeur.h"

#include <utility>
#include <vector>

#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "base/textefigure.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/ui/creationfigure.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/executiontexte.h"
#include "space/ui/fenetremere.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// Number 2273 is also an entry of the sentence tree below, and the one entry texteEntreeArbre
// treats apart: it takes phrase 11162 as a complement.
constexpr std::uint16_t phraseCouleurFondEditeur = 2273;
constexpr std::uint16_t phraseCouleurRvbEditeur = 11162;
constexpr std::uint16_t phraseChargementImpossibleEditeur = 11112;
constexpr std::uint16_t phraseErreurEditeur = 11114;
constexpr std::uint16_t phraseTexteIncorrectChargeEditeur = 11159;
constexpr std::uint16_t phraseAttentionEditeur = 11308;

// The lines of an editor text without their ends.
std::vector<std::string_view> lignesEditeur(std::string_view t) {
    // The lines are views into t, so the text must outlive them. There is at least one line: an
    // empty text gives one empty line, and "a\r\nb\r\n" gives "a", "b" and a last empty line.
    std::vector<std::string_view> lignes;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = t.find('\n', debut);
        std::string_view l = t.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
        // At most one '\r' is taken off, so a line ended by '\n' alone keeps its whole content.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        lignes.push_back(l);
        if (fin == std::string_view::npos) return lignes;
        debut = fin + 1;
    }
}

}  // namespace

SelectionEditeur selectionDeLigne(std::string_view texte, std::int32_t ligne) {
    const std::vector<std::string_view> lignes = lignesEditeur(texte);
    // A number below 1 or past the last line gives an empty selection at 0. The test for 1 comes
    // first, so a negative number is never turned into a huge unsigned one.
    if (ligne < 1 || static_cast<std::size_t>(ligne) > lignes.size()) return {};
    SelectionEditeur s;
    for (std::int32_t k = 0; k + 1 < ligne; ++k) s.debut += static_cast<std::int32_t>(lignes[k].size()) + 2;
    s.longueur = static_cast<std::int32_t>(lignes[ligne - 1].size());
    return s;
}

std::uint16_t texteAOuvrirEditeur(TfigureKorimble& f, std::string& texte, bool& appliqueAOuverture) {
    texte.clear();
    appliqueAOuverture = false;
    if (f.texteACorriger) {
        texte = f.texteACorriger;
        // A text cut at its last whole line is shown but not applied by itself, since applying it
        // would replace the figure by the part that was kept.
        appliqueAOuverture = f.lectureFautive != lectureTexteCoupe;
        // texte already holds its own copy here, so the figure's buffer can go. The pointer is
        // then cleared: the next opening writes the figure's current text, and the buffer is not
        // freed a second time.
        libereTexte(f.texteACorriger);
        f.texteACorriger = nullptr;
        return 0;
    }
    // The whole text, longer than a file may be when the figure is too large to be saved: it is
    // made smaller here. A line too long to be read back: an editor on part of it could only
    // lose the rest.
    if (const std::uint16_t r = ecritTexteFigure(f, texte, sectionsSeparees, base::longueurTexteEditeur); r != 0) {
        // Whatever the writer had put in texte before refusing is dropped, so the caller does not
        // receive part of a figure.
        texte.clear();
        afficheErreur(erreurStructureSaturee);
        return r;
    }
    return 0;
}

bool chargeFichierEditeur(const std::string& nom, std::string& texte) {
    // The file is read into a local string and moved to texte on the last step, which is what
    // leaves the caller's text as it was on each refusal.
    std::string lu;
    const base::LectureTexte l = base::litFichierEditeur(nom, lu);
    if (l == base::LectureTexte::tropLongue) {
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    // A reading that ended as arretee is accepted like a whole one; the other results end here
    // with the file's name shown.
    if (l != base::LectureTexte::entiere && l != base::LectureTexte::arretee) {
        base::afficheMessage(phraseDeNumero(phraseChargementImpossibleEditeur) + ":\r\n" + nom,
                             phraseDeNumero(phraseErreurEditeur));
        return false;
    }
    // The question is asked just when the trial reading finds a fault, as && stops at a result of
    // 0. A faulty text the user accepts is loaded as it stands, to be corrected in the editor.
    if (testeTexteFigureNouvelle(lu) != 0 &&
        base::questionOuiNonAnnuler(nom + "\r\n" + phraseAvecSautsDeLigne(phraseTexteIncorrectChargeEditeur),
                                    phraseDeNumero(phraseAttentionEditeur), 2) != plat::IDYES)
        return false;
    texte = std::move(lu);
    return true;
}

bool appliqueTexteEditeur(TfigureKorimble& f, const std::string& texte, std::int32_t& ligneFautive,
                          SelectionEditeur& selection) {
    // The colour is saved before the text is applied, because the text may set its own, and is put
    // back whether the apply succeeds or fails.
    const std::int32_t fond = f.couleurFond;
    selection = {};
    const bool applique = appliqueTexteFigure(f, texte.c_str(), true, ligneFautive);
    f.couleurFond = fond;
    // A refusal that leaves ligneFautive at 0 points to no line, so the selection stays empty.
    if (!applique && ligneFautive != 0) selection = selectionDeLigne(texte, ligneFautive);
    return applique;
}

std::string libelleFichierAuxiliaire(std::string_view nom) { return base::nomFichierMontre(nom); }

std::string texteEntreeArbre(std::uint16_t numero, bool mot) {
    const bool fond = numero == phraseCouleurFondEditeur;
    return base::texteNoeudPhrase(phraseDeNumero(numero), fond, fond ? phraseDeNumero(phraseCouleurRvbEditeur) : "", mot);
}

// With "ab\r\ncd" and the caret at 5, the caret is in the second line, which starts at 4: the
// result is "ab\r\n", the phrase, "\r\n", "cd", and caret becomes 4.
std::string insereLigneAuCaret(std::string_view texte, std::int32_t& caret, std::string_view phrase) {
    const std::vector<std::string_view> lignes = lignesEditeur(texte);
    std::size_t fin = 0;
    // The count of lines, one past the last index, stands for "after the last line". It stays so
    // for an empty text, a negative caret, or a caret at or beyond the end.
    std::size_t ligne = lignes.size();
    if (!texte.empty() && caret >= 0 && static_cast<std::size_t>(caret) < texte.size()) {
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            fin += lignes[k].size();
            // fin is the end of line k without its "\r\n", so a caret right after the last
            // character still belongs to that line. One between '\r' and '\n' counts with the next
            // line.
            if (fin >= static_cast<std::size_t>(caret)) {
                ligne = k;
                break;
            }
            fin += 2;
        }
    }
    std::string r;
    std::size_t debut = 0;
    for (std::size_t k = 0; k < ligne; ++k) debut += lignes[k].size() + 2;
    if (ligne >= lignes.size()) {
        r = std::string(texte);
        // An end of line is added just when the text lacks one, so no blank line appears before
        // the phrase: "ab" becomes "ab\r\n" and the phrase, with caret at 4.
        if (!r.empty() && r.back() != '\n') r += "\r\n";
        caret = static_cast<std::int32_t>(r.size());
        return r + std::string(phrase);
    }
    caret = static_cast<std::int32_t>(debut);
    r = std::string(texte.substr(0, debut));
    r += phrase;
    r += "\r\n";
    r += texte.substr(debut);
    return r;
}

// ---- the window ----

namespace {

constexpr std::uint16_t contexteAideEditeurKR = 118;

// The tree of sentences and words: each entry its phrase number, then its children in
// parentheses; a star marks a word.
constexpr std::string_view arbreEditeurKR =
    "11054(236(240(2009,2046,2005,2008,2004,2006,2003,2007,2044,2047,2051),241(2010,2011,2014,"
    "2015,2012,2013,2019),2020,2043,244(2023,2021),245(2024,2022),261(2050,2049),2016,242(2025,"
    "2027,2026,2028,2029),2017,2018,243(2030,2034,2033,2041,2031,2032,2045,2039,2040,2036,2037,"
    "2038,2035,2042,2048)),237(246(2057,2058,2059,2076,2075,2054,2052,2060,2061,2073,2074,2100),"
    "258(2055,2099),259(2056,2101),251(2115,2117,2079,2081,2082,2083),247(2069,2068,2066,2070,"
    "2071,2072,2080),2067,248(2064,2065,2086,2087,2077,2078),264(2084,2085,2062,2063)),250(2096,"
    "2097,2088,2095,2089,2094,2090,2091,2092,2093,2098),238(2114,2106,2105,2102,2103,2113,2110,"
    "2111,2112,2107,2108,2109,2104),239(2179,2180,2196,2177,2178,2195,252(2153,2154,2151,2158,"
    "2157,2155,2156,2159,2160,2161,2162,2163,2164,2165,2166,2167,2168,2152),2200,2201,260(2176,"
    "2175,2173,2174,2171,2172,2198,2218),2185,2186,2183,2184,2181,2182,2199),55(2169,2170),56("
    "2187,2188),253(2200,2201,2189,2190),249(257(2116,2119,2120,2053,2127,2128,2129),2118,2123,"
    "2124,2125,2121,2122),256(2191,2193,2192,2194,2000),255(2131,2132,2135,2138,2142,2139,2136,"
    "2133,2134,263(2137,2147,2143,2144,2145,2146,2148,2149),2130,2140,2141,2150)),95(2423,2443,"
    "2424,2425,2431,2426,2427,2428,2429,2430,2432,2433,2197,2434,2435,2436,2437,2438,2440,2441,"
    "2252,2253,2250,2274,9932,9934,9933),11058(2202,2232,2203,2204,2222,2223,2210,2216,2221,2247,"
    "2249,2211,2213,2212,2226,2242,2243,2227,2214,2215,2228,2240,2241,11060,2207,2245,2205,2206,"
    "2234,2233,2248,2251,2230,2231,2238,2239,233(2209,2217,2225,2485*,2486*,2487*,2488*,2489*,"
    "2492*,2490*,2483*,2484*,2491*),11067(2235,2254,2255,2256)),11056(2447*,2448*,2449*,2450*,"
    "2451*,2452*,2453*,2454*,2455*,2456*,2457*,2458*,2459*,2460*,2461*,2462*,11162*,2464*,2498*,"
    "2499*,2476*,2477*,2478*,2475*,2465*,2466*,2467*,2468*,2469*,2470*,2471*,2472*,2473*,2474*,"
    "2463*,2479*,2495*,2496*,2480*,2497*,2446*,4417*,2481*,2482*,2500*,2502*,2503*,2535*,2536*,"
    "2537*,2538*,2539*),11055(2229,2246,2260,2261,2262,2263,2264,2265,2001,2002,2273,2310,2312,"
    "2269,2270,2271,2272,2266,2267,2268)";

// Null while no editor is open, and handed to each fen call that opens, shows or closes it.
// constinit gives it its null value before any dynamic initialiser can run.
constinit fen::TFenetreEditeur* ouvertEditeurKR = nullptr;

const void* figureEditeurKR(std::int32_t numero) { return figureValide(numero) ? figureDeNumero(numero) : nullptr; }

bool texteAOuvrirEditeurKR(std::int32_t numero, std::string& texte, bool& applique) {
    TfigureKorimble* f = figureDeNumero(numero);
    // The error number is reduced to false, as texteAOuvrirEditeur has already shown the message.
    // A number without a figure gives false with nothing shown.
    return f && texteAOuvrirEditeur(*f, texte, applique) == 0;
}

bool appliqueEditeurKR(std::int32_t numero, const std::string& texte, std::int32_t& ligneFautive) {
    TfigureKorimble* f = figureDeNumero(numero);
    SelectionEditeur selection;
    // The selection is not passed on: the window receives the faulty line's number alone. When no
    // figure is found, ligneFautive is left untouched.
    return f && appliqueTexteEditeur(*f, texte, ligneFautive, selection);
}

std::string titreEditeurKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? std::string(f->titreFigure.vue()) : std::string();
}

std::string nomFichierEditeurKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? std::string(f->nomFichier.vue()) : std::string();
}

plat::Hwnd fenetreFigureEditeurKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

// The initialisers must keep the order in which TcrochetsEditeur declares its fields, as the
// language requires. Passing numbers instead of pointers lets a callback answer false, an empty
// string or 0 when the figure is no longer found.
const fen::TcrochetsEditeur crochetsEditeurKR{
    .genre = genreAnnexeEditeurFigure,
    .phrase = phraseDeNumero,
    .phraseQuestion = phraseAvecSautsDeLigne,
    .noeuds = noeudsArbreEditeur,
    .texteNoeud = texteEntreeArbre,
    .indentationArbre = 19,
    .figure = figureEditeurKR,
    .texteAOuvrir = texteAOuvrirEditeurKR,
    .titre = titreEditeurKR,
    .nomFichier = nomFichierEditeurKR,
    .applique = appliqueEditeurKR,
    .charge = chargeFichierEditeur,
    .texteCorrect = [](const std::string& t) { return testeTexteFigureNouvelle(t) == 0; },
    .filtre = "*.k3w|*.k3w",
    .extension = "k3w",
    .aide = [](plat::Hwnd h) { AppelAideKR32(h, 1, contexteAideEditeurKR); },
    .fenetreFigure = fenetreFigureEditeurKR,
    .rattache = rattacheFenetreAFigure,
    .table = VRTableDesVariablesPartagees,
    .nomMemo = "Memo",
    .nomLabelAutreTexte = "labelNomAutreTexte",
    .nomFermerAutreTexte = "FermerAutreTexte",
    .nomListeDesPhrases = "ListeDesPhrases",
    .appliquerAutreTexte = false,
    .phraseApresDerniereLigne = true,
    .copieDuTextePrincipal = true,
};

}  // namespace

namespace {

// Plain state, made at first use and freed as the library unloads, whichever side of the static
// destructors that is.
const std::vector<fen::TnoeudPhrase>* noeudsEditeur = nullptr;

}  // namespace

const std::vector<fen::TnoeudPhrase>& noeudsArbreEditeur() {
    // The parse is done once and kept. A reference obtained here stops being valid at
    // libereArbreEditeur, after which a new call would parse the tree again.
    if (!noeudsEditeur) noeudsEditeur = new std::vector<fen::TnoeudPhrase>(fen::lisArbrePhrases(arbreEditeurKR));
    return *noeudsEditeur;
}

void libereArbreEditeur() {
    delete noeudsEditeur;
    // Clearing the pointer makes a second call harmless, since deleting null does nothing.
    noeudsEditeur = nullptr;
}

fen::TFenetreEditeur* editeurFigureOuvert() { return ouvertEditeurKR; }

void afficheEditeurFigure(std::int32_t numero) { fen::ouvreEditeur(numero, crochetsEditeurKR, ouvertEditeurKR); }

void remontreEditeurFigure() { fen::remontreEditeur(ouvertEditeurKR); }

void fermeEditeurFigure() { fen::fermeEditeur(ouvertEditeurKR); }

bool editeurFigureAccepteFermeture() { return fen::editeurAccepteFermeture(ouvertEditeurKR); }

void installeEditeurFigure() {
    // Registered under the editor's window kind, these three let code that handles tool windows in
    // general close it, show it again or ask whether it may close.
    enregistreGenreFenetreAnnexe(genreAnnexeEditeurFigure, fermeEditeurFigure, remontreEditeurFigure,
                                 editeurFigureAccepteFermeture);
    // The dispatcher sits below the editor and cannot call it directly, so it opens it through
    // this entry.
    crochetsEvenements().afficheEditeurFigure = afficheEditeurFigure;
}

}  // namespace kr

VK_EXPORT void KRAfficheEditeurFigure(std::int16_t numero) {
    // The 16-bit number widens without loss to the 32-bit one the editor functions take.
    base::gardeEntree([&] { kr::afficheEditeurFigure(numero); });
}
