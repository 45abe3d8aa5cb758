#include "plane/model/catalogue.h"

#include <array>

#include "plane/model/constructions/affichages.h"
#include "plane/model/constructions/cercles.h"
#include "plane/model/constructions/courbes.h"
#include "plane/model/constructions/droites.h"
#include "plane/model/constructions/lieux.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/constructions/nombres.h"
#include "plane/model/constructions/points.h"
#include "plane/model/constructions/surfaces.h"
#include "plane/model/constructions/transformations.h"

namespace vr {

namespace {

// code, antecedent bytes, reals, expressions, category, sentence, unit variant, computation
// (given by the families below). Codes 21, 61..67, 72, 76, 128, 155 and 239..245 are sized by
// their arguments.
constexpr TligneCatalogue lignesDeBase[] = {
    {1, 2, 4, 1, 1, 2051, false, nullptr},
    {2, 1, 5, 1, 1, 2013, false, nullptr},
    {3, 2, 4, 1, 1, 2009, false, nullptr},
    {4, 2, 4, 1, 1, 2014, false, nullptr},
    {5, 2, 4, 1, 1, 2010, false, nullptr},
    {6, 1, 4, 1, 1, 2011, false, nullptr},
    {7, 1, 4, 1, 1, 2008, false, nullptr},
    {8, 2, 3, 1, 1, 2019, true, nullptr},
    {9, 2, 3, 1, 1, 2025, false, nullptr},
    {10, 4, 2, 0, 1, 2026, false, nullptr},
    {11, 3, 2, 0, 1, 2029, false, nullptr},
    {12, 4, 2, 0, 1, 2027, false, nullptr},
    {13, 2, 2, 0, 1, 2030, false, nullptr},
    {14, 3, 2, 0, 1, 2028, false, nullptr},
    {15, 2, 2, 0, 1, 2022, false, nullptr},
    {16, 3, 2, 0, 1, 2031, false, nullptr},
    {17, 3, 2, 0, 1, 2033, false, nullptr},
    {18, 3, 2, 0, 1, 2032, false, nullptr},
    {19, 3, 2, 0, 1, 2034, false, nullptr},
    {20, 1, 2, 0, 1, 2035, false, nullptr},
    {21, 0, 0, 0, 1, 2024, true, nullptr},
    {22, 0, 3, 2, 20, 2128, true, nullptr},
    {23, 1, 6, 5, 16, 2076, true, nullptr},
    {24, 1, 4, 1, 1, 2038, true, nullptr},
    {25, 3, 2, 0, 1, 2040, false, nullptr},
    {26, 2, 2, 0, 1, 2039, false, nullptr},
    {27, 2, 3, 1, 1, 2043, true, nullptr},
    {28, 4, 2, 0, 1, 2044, false, nullptr},
    {29, 2, 2, 0, 1, 2055, false, nullptr},
    {30, 2, 4, 0, 3, 2059, false, nullptr},
    {31, 3, 4, 0, 3, 2056, false, nullptr},
    {32, 3, 4, 0, 3, 2054, false, nullptr},
    {33, 2, 4, 0, 4, 2057, false, nullptr},
    {34, 2, 4, 0, 2, 2058, false, nullptr},
    {35, 3, 3, 0, 5, 2082, false, nullptr},
    {36, 3, 3, 0, 5, 2083, false, nullptr},
    {37, 2, 2, 1, 16, 2074, true, nullptr},
    {38, 0, 6, 1, 15, 2102, true, nullptr},
    {39, 2, 6, 0, 15, 2105, false, nullptr},
    {40, 1, 6, 0, 15, 2104, false, nullptr},
    {41, 1, 6, 1, 15, 2107, true, nullptr},
    {42, 3, 6, 0, 15, 2108, false, nullptr},
    {43, 2, 6, 0, 15, 2103, false, nullptr},
    {44, 0, 5, 3, 8, 2158, true, nullptr},
    {45, 0, 5, 3, 8, 2160, true, nullptr},
    {46, 1, 1, 0, 8, 2136, false, nullptr},
    {47, 3, 1, 0, 8, 2142, false, nullptr},
    {48, 3, 1, 0, 8, 2137, false, nullptr},
    {49, 3, 1, 0, 8, 2143, false, nullptr},
    {50, 3, 1, 0, 8, 2140, false, nullptr},
    {51, 1, 3, 1, 8, 2145, true, nullptr},
    {52, 1, 3, 1, 8, 2147, true, nullptr},
    {53, 0, 1, 1, 8, 2185, true, nullptr},
    {54, 0, 1, 1, 9, 2156, true, nullptr},
    {55, 1, 12, 4, 7, 2133, true, nullptr},
    {56, 0, 3, 1, 10, 2168, true, nullptr},
    {57, 0, 2, 1, 14, 2185, true, nullptr},
    {58, 1, 4, 2, 14, 2170, true, nullptr},
    {59, 1, 3, 1, 17, 2171, false, nullptr},
    {60, 2, 5, 1, 17, 2172, false, nullptr},
    {61, 0, 0, 0, 20, 2116, false, nullptr},
    {62, 0, 0, 0, 20, 2117, false, nullptr},
    {63, 0, 0, 0, 20, 2118, false, nullptr},
    {64, 0, 0, 0, 20, 2121, false, nullptr},
    {65, 0, 0, 0, 20, 2122, false, nullptr},
    {66, 0, 0, 0, 20, 2120, false, nullptr},
    {67, 0, 0, 0, 20, 2119, false, nullptr},
    {71, 1, 7, 2, 3, 2093, true, nullptr},
    {72, 0, 0, 0, 20, 2125, false, nullptr},
    {73, 1, 0, 0, 20, 2126, false, nullptr},
    {74, 0, 2, 1, 8, 2177, false, nullptr},
    {75, 0, 2, 1, 8, 2176, false, nullptr},
    {76, 0, 0, 0, 20, 2129, false, nullptr},
    {101, 0, 2, 2, 22, 2166, true, nullptr},
    {102, 0, 6, 3, 22, 2164, true, nullptr},
    {103, 0, 8, 4, 22, 2162, true, nullptr},
    {104, 2, 6, 0, 15, 2115, false, nullptr},
    {105, 3, 2, 0, 1, 2052, false, nullptr},
    {113, 2, 4, 1, 17, 2178, false, nullptr},
    {125, 2, 4, 0, 3, 2100, false, nullptr},
    {126, 0, 2, 0, 17, 2000, false, nullptr},
    {127, 0, 3, 3, 20, 2130, false, nullptr},
    {128, 0, 0, 0, 9, 2182, false, nullptr},
    {129, 1, 1, 0, 8, 2183, false, nullptr},
    {130, 2, 4, 0, 4, 2098, false, nullptr},
    {131, 1, 5, 4, 16, 2091, true, nullptr},
    {132, 0, 3, 1, 1, 2015, false, nullptr},
    {133, 1, 5, 1, 1, 2012, false, nullptr},
    {134, 1, 4, 2, 1, 2021, true, nullptr},
    {135, 1, 3, 1, 1, 2017, true, nullptr},
    {136, 3, 2, 0, 1, 2041, false, nullptr},
    {137, 2, 3, 1, 1, 2046, true, nullptr},
    {138, 5, 2, 0, 1, 2047, false, nullptr},
    {139, 2, 4, 2, 1, 2049, true, nullptr},
    {140, 4, 2, 0, 1, 2050, false, nullptr},
    {141, 3, 4, 0, 3, 2060, false, nullptr},
    {142, 3, 4, 0, 3, 2061, false, nullptr},
    {143, 2, 4, 0, 3, 2066, false, nullptr},
    {144, 2, 5, 1, 3, 2063, true, nullptr},
    {145, 1, 7, 4, 3, 2065, true, nullptr},
    {146, 1, 4, 1, 5, 2081, false, nullptr},
    {147, 2, 3, 0, 5, 2080, false, nullptr},
    {148, 3, 3, 0, 5, 2084, false, nullptr},
    {149, 2, 3, 0, 5, 2085, false, nullptr},
    {150, 2, 3, 0, 5, 2036, false, nullptr},
    {151, 2, 9, 0, 6, 2077, false, nullptr},
    {152, 3, 9, 0, 6, 2079, false, nullptr},
    {153, 3, 9, 0, 6, 2078, false, nullptr},
    {154, 2, 4, 3, 16, 2095, true, nullptr},
    {155, 0, 0, 0, 12, 2069, false, nullptr},
    {156, 2, 1, 1, 12, 2068, true, nullptr},
    {157, 2, 4, 0, 11, 2070, false, nullptr},
    {158, 1, 8, 4, 11, 2072, true, nullptr},
    {159, 1, 7, 1, 15, 2110, true, nullptr},
    {160, 4, 6, 0, 15, 2111, false, nullptr},
    {161, 1, 8, 2, 15, 2113, true, nullptr},
    {162, 3, 6, 0, 15, 2114, false, nullptr},
    {163, 2, 1, 0, 8, 2135, false, nullptr},
    {164, 3, 1, 0, 8, 2134, false, nullptr},
    {165, 0, 5, 2, 8, 2141, false, nullptr},
    {166, 0, 5, 2, 8, 2139, true, nullptr},
    {167, 2, 1, 0, 8, 2145, false, nullptr},
    {168, 2, 1, 0, 8, 2147, false, nullptr},
    {169, 2, 4, 0, 19, 2131, false, nullptr},
    {170, 3, 6, 1, 17, 2173, false, nullptr},
    {171, 3, 6, 1, 17, 2175, false, nullptr},
    {172, 1, 1, 1, 20, 2124, false, nullptr},
    {173, 3, 4, 0, 21, 2148, false, nullptr},
    {174, 1, 7, 4, 21, 2150, true, nullptr},
    {175, 1, 5, 4, 16, 2087, true, nullptr},
    {176, 5, 2, 0, 1, 2053, false, nullptr},
    {177, 2, 4, 2, 16, 2089, true, nullptr},
    {180, 3, 4, 1, 17, 2179, false, nullptr},
    {181, 3, 4, 1, 17, 2180, false, nullptr},
    {182, 2, 4, 0, 2, 2099, false, nullptr},
    {216, 0, 1, 1, 23, 2154, true, nullptr},
    {217, 0, 1, 1, 24, 2152, true, nullptr},
    {230, 0, 2, 0, 1, 2346, false, nullptr},
    {231, 0, 4, 0, 4, 2347, false, nullptr},
    {232, 0, 3, 0, 5, 2348, false, nullptr},
    {233, 0, 1, 0, 8, 2349, false, nullptr},
    {234, 0, 2, 0, 14, 2350, false, nullptr},
    {235, 0, 10, 0, 7, 2351, false, nullptr},
    {236, 0, 1, 0, 10, 2352, false, nullptr},
    {237, 0, 6, 0, 15, 2353, false, nullptr},
    {238, 0, 9, 0, 6, 2354, false, nullptr},
    {239, 0, 0, 0, 9, 2355, false, nullptr},
    {240, 0, 0, 0, 22, 2356, false, nullptr},
    {241, 0, 0, 0, 23, 2357, false, nullptr},
    {242, 0, 0, 0, 24, 2358, false, nullptr},
    {243, 0, 0, 0, 23, 2156, false, nullptr},
    {244, 0, 0, 0, 24, 2156, false, nullptr},
    {245, 0, 0, 0, 9, 2156, false, nullptr},
    {246, 0, 1, 0, 8, 2181, false, nullptr},
    {247, 0, 6, 0, 3, 2359, false, nullptr},
    {248, 0, 4, 0, 2, 2360, false, nullptr},  // a prototype's given segment
};

constexpr int nombreLignes = static_cast<int>(std::size(lignesDeBase));

// The computations of the families of constructions.
constexpr std::span<const TcalculDeCode> familles[] = {
    calculsPoints,   calculsMesures, calculsDroites,         calculsCercles, calculsSurfaces,
    calculsCourbes,  calculsLieux,   calculsTransformations, calculsNombres, calculsAffichages,
};

constexpr std::array<TligneCatalogue, nombreLignes> avecCalculs() {
    std::array<TligneCatalogue, nombreLignes> t{};
    for (int i = 0; i < nombreLignes; ++i) t[static_cast<std::size_t>(i)] = lignesDeBase[i];
    for (const auto famille : familles)
        for (const TcalculDeCode& c : famille)
            for (TligneCatalogue& l : t)
                if (l.code == c.code) l.calcul = c.calcul;
    return t;
}
constexpr auto lignes = avecCalculs();
constexpr int nombrePhrases = dernierePhraseConstruction - premierePhraseConstruction + 1;

// Sentences that several codes share, and the code the reader takes for them.
struct Preference {
    std::uint16_t phrase;
    std::uint16_t code;
};
constexpr Preference preferences[] = {
    {2144, 167}, {2145, 167},  // abscissa of a point; of a vector (51) reads the same
    {2146, 168}, {2147, 168},  // ordinate of a point; of a vector (52)
    {2184, 53},  {2185, 53},   // algebraic calculation; vector expression (57)
    {2155, 54},  {2156, 54},   // function of one variable; prototype functions 243..245
};
// Older wordings, accepted when reading only.
constexpr Preference lectureSeule[] = {{2361, 28}, {2362, 236}, {2363, 1}};

constexpr int indicePhrase(std::uint16_t phrase) {
    return phrase >= premierePhraseConstruction && phrase <= dernierePhraseConstruction
               ? phrase - premierePhraseConstruction
               : -1;
}

constexpr std::array<std::int16_t, 256> construitIndex() {
    std::array<std::int16_t, 256> index{};
    index.fill(-1);
    for (int i = 0; i < nombreLignes; ++i)
        if (lignes[i].code < 256) index[lignes[i].code] = static_cast<std::int16_t>(i);
    return index;
}
constexpr auto indexCodes = construitIndex();

constexpr std::array<std::uint16_t, nombrePhrases> construitInverse() {
    std::array<std::uint16_t, nombrePhrases> inverse{};
    for (const auto& l : lignes) {
        for (int variante = 0; variante <= (l.varianteUnite ? 1 : 0); ++variante) {
            const int i = indicePhrase(static_cast<std::uint16_t>(l.phrase - variante));
            if (i >= 0 && inverse[i] == 0) inverse[i] = l.code;
        }
    }
    for (const auto& p : preferences) inverse[indicePhrase(p.phrase)] = p.code;
    for (const auto& p : lectureSeule) inverse[indicePhrase(p.phrase)] = p.code;
    return inverse;
}
constexpr auto inverse = construitInverse();

constexpr const TligneCatalogue* trouveLigne(std::uint16_t code) {
    return code < 256 && indexCodes[code] >= 0 ? &lignes[indexCodes[code]] : nullptr;
}

constexpr bool categorieNommee(TcategorieObjet c) {
    return c >= 1 && c <= categorieMax && c != 13 && c != 18;
}

constexpr std::uint16_t phrasesCategories[categorieMax + 1] = {
    0,    9906, 9940, 9922, 9937, 9907, 9908, 9909, 9910, 9911, 9912, 9939, 9914,
    0,    9915, 9916, 9917, 9918, 0,    9919, 9920, 9921, 9924, 9935, 9936};

constexpr const char* verifie() {
    int variantes = 0;
    for (int i = 0; i < nombreLignes; ++i) {
        const auto& l = lignes[i];
        if (l.code == 0 || l.code > 255) return "a code lies outside 1..255";
        if (i > 0 && lignes[i - 1].code >= l.code) return "codes are not in increasing order";
        if (!categorieNommee(l.categorie) || phrasesCategories[l.categorie] == 0)
            return "a row has a category without a type name";
        if (indicePhrase(l.phrase) < 0) return "a sentence lies outside the construction sentences";
        if (l.varianteUnite) {
            ++variantes;
            if (indicePhrase(static_cast<std::uint16_t>(l.phrase - 1)) < 0)
                return "a unit variant lies outside the construction sentences";
        }
        if (l.nbAntecedents > 5 || l.nbReels > 12 || l.nbExpressions > 5)
            return "a row is larger than any construction";
        for (const auto& p : lectureSeule)
            if (l.phrase == p.phrase || (l.varianteUnite && l.phrase - 1 == p.phrase))
                return "a row claims a reading-only sentence";
    }
    if (variantes != 41) return "41 codes have a unit variant";
    // Every sentence a row writes reads back as that row's code, or as the code preferred for a
    // sentence that several rows share; a sentence shared without a preference is ambiguous.
    for (const auto& l : lignes) {
        for (int variante = 0; variante <= (l.varianteUnite ? 1 : 0); ++variante) {
            const auto phrase = static_cast<std::uint16_t>(l.phrase - variante);
            const std::uint16_t lu = inverse[indicePhrase(phrase)];
            if (lu == l.code) continue;
            bool prefere = false;
            for (const auto& p : preferences) prefere = prefere || p.phrase == phrase;
            if (!prefere) return "two codes share a sentence without a preference";
        }
    }
    for (const auto& p : preferences) {
        const TligneCatalogue* l = trouveLigne(p.code);
        // The preferred code writes the sentence, or the sentence of its unit variant.
        if (!l || (l->phrase != p.phrase && l->phrase != p.phrase + 1))
            return "a preferred code does not write its sentence";
    }
    for (const auto& p : lectureSeule)
        if (!trouveLigne(p.code)) return "a reading-only sentence gives a code without a row";
    // Each computation goes into a row of its own; every point is computed but the given
    // points of a prototype's sub-figure. Compared by codes: a function's address is not a
    // constant the compiler may compare.
    for (int i = 0; i < static_cast<int>(std::size(familles)); ++i)
        for (std::size_t j = 0; j < familles[i].size(); ++j) {
            const std::uint16_t code = familles[i][j].code;
            if (!trouveLigne(code)) return "a computation names a code without a row";
            for (int i2 = i; i2 < static_cast<int>(std::size(familles)); ++i2)
                for (std::size_t j2 = i2 == i ? j + 1 : 0; j2 < familles[i2].size(); ++j2)
                    if (familles[i2][j2].code == code) return "two computations name the same code";
        }
    for (const auto& l : lignes) {
        if (l.categorie != categoriePoint || l.code >= 230) continue;
        bool calcule = false;
        for (const auto famille : familles)
            for (const TcalculDeCode& c : famille) calcule = calcule || c.code == l.code;
        if (!calcule) return "a point has no computation";
    }
    // The predefined objects of every new figure.
    constexpr std::uint16_t predefinis[][2] = {{134, categoriePoint},   {71, categorieDroite},
                                               {55, categorieRepere},   {57, categorieVecteur},
                                               {56, categorieUniteLongueur}, {74, categorieReel}};
    for (const auto& p : predefinis) {
        const TligneCatalogue* l = trouveLigne(p[0]);
        if (!l || l->categorie != p[1]) return "a predefined object's code has no matching row";
    }
    return nullptr;
}

static_assert(verifie() == nullptr);

}  // namespace

std::span<const TligneCatalogue> lignesCatalogue() { return lignes; }

const TligneCatalogue* ligneCatalogue(std::uint16_t code) { return trouveLigne(code); }

void catalogueConstruction(std::uint16_t code, std::uint8_t& nbAntecedents, std::uint8_t& nbReels,
                           std::uint8_t& nbExpressions, TcategorieObjet& categorie,
                           std::uint16_t& phrase) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return;
    nbAntecedents = l->nbAntecedents;
    nbReels = l->nbReels;
    nbExpressions = l->nbExpressions;
    categorie = l->categorie;
    phrase = l->phrase;
}

std::uint8_t nbAntecedentsConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->nbAntecedents : 0;
}

std::uint8_t nbReelsConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->nbReels : 0;
}

std::uint8_t nbExpressionsConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->nbExpressions : 0;
}

TcategorieObjet categorieConstruction(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->categorie : 0;
}

std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return 0;
    return avecUnite && l->varianteUnite ? static_cast<std::uint16_t>(l->phrase - 1) : l->phrase;
}

std::uint16_t constructionDePhrase(std::uint16_t phrase) {
    const int i = indicePhrase(phrase);
    return i < 0 ? 0 : inverse[i];
}

std::uint16_t phraseNomCategorie(TcategorieObjet categorie) {
    return categorie <= categorieMax ? phrasesCategories[categorie] : 0;
}

const char* defautCatalogue() { return verifie(); }

}  // namespace vr
