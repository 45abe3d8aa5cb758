// The figure-text editor of a plane figure.
#include "plane/text/editeur.h"

#include <cstring>

#include "base/annexe.h"
#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "base/textefigure.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/text/application.h"
#include "plane/text/ecriture.h"
#include "platform/dialogs.h"

namespace vr {

namespace {

// Phrase numbers, resolved through phraseDeNumero each time they are needed, so no sentence text
// is held here. The 16-bit underlying type matches what the phrase hooks and the tree nodes take.
enum : std::uint16_t {
    phraseEditeurStructureSaturee = 519,
    phraseEditeurErreur = 601,
    phraseEditeurChargementImpossible = 11112,
    phraseEditeurTitreErreur = 11114,
    phraseEditeurTexteIncorrectCharge = 11159,
    phraseEditeurCouleurRVB = 11162,
    phraseEditeurAttention = 11308,
    // This number is also a leaf of the tree below, under 11055. afficheNoeudPhrase recognises
    // that leaf by comparing with it, so the two must change together.
    phraseEditeurCouleurDuFond = 2240,
};

constexpr std::uint16_t commandeAide = 1;

// The tree of sentences and keywords: each node its phrase number, then its children in
// parentheses; a star marks a keyword.
constexpr std::string_view arbre =
    "11054(236(240(2015,2013,2012,2009,2014,2010,2011,2008,2363),241(2020,2021,2018,2019,2025,"
    "2016,2017),2026,244(2029,2027),245(2030,2028),2022,242(2031,2033,2032,2034,2035),21(2023,"
    "2024),243(2055,2040,2039,2037,2038,2052,2042,2043,2361,2045,2046,2047,2048,2049,2050,2041,"
    "2053)),237(246(2059,2060,2061,2066,2056,2054,2062,2063,2064,2065,2092,2093,2100),258(2057,"
    "2098),259(2058,2099),247(2081,2080,2082,2083,2084,2085,2036),249(2077,2079,2078),248(2073,"
    "2074,2094,2095,2096,2097,2090,2091,2075,2076,2086,2087,2088,2089),251(2070,2071,2072),"
    "250(2069,2067,2068)),238(2105,2104,2101,2102,2115,2109,2110,2111,2106,2107,2108,2112,2113,"
    "2114,2103),239(2159,2160,2177,2157,2158,2176,252(2135,2136,2134,2142,2137,2141,2140,2138,"
    "2139,2143,2144,2145,2146,2147),53(2184,2185),260(2155,2156,2153,2154,2151,2152,2182,2218),"
    "2165,2166,2163,2164,2161,2162,2183),55(2132,2133),56(2167,2168),253(2184,2185,2169,2170),"
    "257(2148,2149,2150),2131,256(2171,2172,2173,2175,2178,2179,2180,2000),255(2117,2118,2121,"
    "2125,2129,2126,2122,2119,2120,2123,2124,2116,2127,2128,2130)),"
    "95(2346,2359,2347,2348,2354,2349,2350,2351,2352,2353,2355,2356,2357,2358,2181,2216,2217,"
    "2211,2241,9932,9934,9933),"
    "11058(2004,2005,2003,2205,2206,2200,2191,2202,2195,2197,2196,2209,2194,2204,2186,2193,"
    "11059,2190,2189,2198,2199,2187,2207,2203,77(2192,2201,2210,2404*,2409*,2405*,2406*,2407*,"
    "2408*,2411*,2402*,2403*,2410*),11067(2215,2219,2220,2222)),"
    "11056(2366*,2367*,2368*,2369*,2370*,2371*,2372*,2373*,2374*,2375*,2376*,2377*,2378*,2379*,"
    "2380*,2381*,2382*,11162*,2383*,2417*,2418*,2419*,2420*,2421*,2422*,2384*,2385*,2386*,2387*,"
    "2388*,2389*,2390*,2398*,2391*,2392*,2393*,2394*,2395*,2396*,2397*,2414*,2415*,2399*,2416*,"
    "2365*,4417*,2400*,2401*,2412*,2413*,2423*,2424*,2425*,2426*,2427*,2454*,2455*,2456*),"
    "11055(2188,2227,2228,2229,2230,2001,2002,2240,2231,2232,2233,2234,2235,2236,2237,2238,"
    "2239)";

// The one editor, or none; plain load-time state that the unloading frees.
constinit TFenetreEditeur* ouvert = nullptr;

// The shared editor receives an untyped pointer; null tells it that the number is not that of a
// valid figure.
const void* figureEditeurVR(std::int32_t numero) { return figureValide(numero) ? figureNumero(numero) : nullptr; }

// The figure's kept text (the editor takes it over), else its whole text as the writer makes it,
// longer than a file may be when the figure is too large to be saved: it is made smaller here.
bool texteAOuvrirEditeurVR(std::int32_t numero, std::string& texte, bool& applique) {
    // The number must name an existing figure here, since the result is dereferenced at once.
    TfigureVarenda& f = *figureNumero(numero);
    if (f.texteACorriger != nullptr) {
        // strnlen bounds the scan by the capacity, so a text that fills its storage without a
        // terminator is still read within it.
        texte.assign(f.texteACorriger, strnlen(f.texteACorriger, capaciteTexteACorriger));
        // A text cut short is applied only when the user asks.
        applique = f.texteRefuse != texteRefuseCoupe;
        // Released only after the copy above: from here texte alone holds the kept text, and a
        // later opening of the same figure gets the writer's text unless another one has been kept
        // meanwhile.
        f.texteACorriger.libere();
        return true;
    }
    // Any non-zero result of the writer gives up the opening. On this path applique keeps the
    // value the caller gave it; only a kept text sets it.
    if (ecritTexteFigure(f, texte, base::longueurTexteEditeur) != 0) {
        // A line too long to be read back: an editor on part of it could only lose the rest.
        base::afficheMessage(phraseAvecSautsDeLigne(phraseEditeurStructureSaturee), phraseDeNumero(phraseEditeurErreur));
        return false;
    }
    return true;
}

// The background colour stays the figure's whatever the text says.
bool appliqueEditeurVR(std::int32_t numero, const std::string& texte, std::int32_t& ligne) {
    TfigureVarenda* f = figureNumero(numero);
    // A figure that is gone refuses the text, and ligne is left untouched.
    if (!f) return false;
    const base::Couleur fond = f->couleurFond;
    const bool applique = appliqueTexteFigure(*f, texte.c_str(), true, ligne);
    // Put back on failure as well as on success, because the colour was saved before the text was
    // applied and a text may set it.
    f->couleurFond = fond;
    return applique;
}

// Said, and nothing loaded: a file too long to read whole, or not readable; a faulty text the
// user does not take.
bool chargeEditeurVR(const std::string& nom, std::string& texte) {
    // Read into a local string, so that the caller's texte stays unchanged on every path that
    // returns false.
    std::string lu;
    // Two results let the loading go on, entiere and arretee; the others show a message and end
    // it.
    if (const base::LectureTexte l = base::litFichierEditeur(nom, lu);
        l != base::LectureTexte::entiere && l != base::LectureTexte::arretee) {
        if (l == base::LectureTexte::tropLongue) {
            base::afficheMessage(phraseAvecSautsDeLigne(phraseEditeurStructureSaturee), phraseDeNumero(phraseEditeurErreur));
        } else {
            base::afficheMessage(phraseDeNumero(phraseEditeurChargementImpossible) + ":\r\n" + nom,
                                 phraseDeNumero(phraseEditeurTitreErreur));
        }
        return false;
    }
    // The question is asked only when the test returns non-zero, because && stops at a correct
    // text. Any answer but yes, whether no or cancel, abandons the file.
    if (testeTexteFigureNouvelle(lu.c_str()) != 0 &&
        base::questionOuiNonAnnuler(nom + "\r\n" + phraseDeNumero(phraseEditeurTexteIncorrectCharge),
                                    phraseDeNumero(phraseEditeurAttention), 2) != plat::IDYES)
        return false;
    texte = std::move(lu);
    return true;
}

// What makes the shared editor window one for plane figures: it is handed to ouvreEditeur, which
// reaches figures, phrases, reader and writer through these entries. The initialisers must follow
// the order in which TcrochetsEditeur declares its members, so a new hook goes at its declared
// place.
const fen::TcrochetsEditeur crochetsEditeurVR{
    .genre = typeAnnexeEditeur,
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .phraseQuestion = [](std::uint16_t n) { return phraseDeNumero(n); },
    .noeuds = noeudsArborescencePhrases,
    .texteNoeud = afficheNoeudPhrase,
    .indentationArbre = 18,
    .figure = figureEditeurVR,
    .texteAOuvrir = texteAOuvrirEditeurVR,
    .titre = [](std::int32_t n) {
        // The number is looked up at each call, and one that no longer names a figure gives an
        // empty title. The title is returned as a copy, independent of the figure's lifetime.
        const TfigureVarenda* f = figureNumero(n);
        return f ? std::string(f->titre.vue()) : std::string();
    },
    .nomFichier = [](std::int32_t n) {
        const TfigureVarenda* f = figureNumero(n);
        return f ? std::string(f->nomFichier.vue()) : std::string();
    },
    .applique = appliqueEditeurVR,
    .charge = chargeEditeurVR,
    .texteCorrect = [](const std::string& t) { return testeTexteFigureNouvelle(t.c_str()) == 0; },
    .filtre = "*.v2w|*.v2w",
    .extension = "v2w",
    .aide = [](plat::Hwnd h) { AppelAideVR32(h, commandeAide, contexteAideEditeur); },
    .fenetreFigure = [](std::int32_t n) { return fenetreDessinFigure(*figureNumero(n)); },
    .rattache = rattacheFenetreAFigure,
    .table = tablePartagee,
};

}  // namespace

const std::vector<TnoeudPhrase>& noeudsArborescencePhrases() {
    // The tree is parsed once, at the first call, and deliberately never freed: references handed
    // out stay valid and no destructor runs at exit. It holds phrase numbers only, so a change of
    // language does not require parsing it again.
    static const auto* noeuds = new std::vector<TnoeudPhrase>(fen::lisArbrePhrases(arbre));
    return *noeuds;
}

std::string afficheNoeudPhrase(std::uint16_t phrase, bool motCle) {
    // Only the background colour sentence gets a second phrase: 2240 passes the text of 11162
    // along with its own, while 2239 passes an empty string.
    const bool fond = phrase == phraseEditeurCouleurDuFond;
    return base::texteNoeudPhrase(phraseDeNumero(phrase), fond, fond ? phraseDeNumero(phraseEditeurCouleurRVB) : "",
                                  motCle);
}

TFenetreEditeur* fenetreEditeurOuverte() { return ouvert; }

// Nothing here assigns ouvert directly; the shared functions are given the variable itself, and
// the one-editor rule rests on it.
void afficheEditeurFigure(std::int32_t numero) { fen::ouvreEditeur(numero, crochetsEditeurVR, ouvert); }

void remontreEditeurFigure() { fen::remontreEditeur(ouvert); }

void fermeEditeurFigure() { fen::fermeEditeur(ouvert); }

bool editeurFigureAccepteFermeture() { return fen::editeurAccepteFermeture(ouvert); }

void libereEditeurFigure() {
    TtableDesVariablesPartagees* t = tablePartagee();
    // Raised before the closing, so that code consulting the shared table meanwhile can tell this
    // closing from an ordinary one, and lowered afterwards. Without a table the editor is still
    // closed.
    if (t) t->fermetureAnnexeEnCours = true;
    fermeEditeurFigure();
    if (t) t->fermetureAnnexeEnCours = false;
}

}  // namespace vr

// Entry for the host, which passes a 16-bit figure number; it is widened to the 32 bits used
// internally.
VK_EXPORT void VRAfficheEditeurFigure(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheEditeurFigure(numero); });
}
