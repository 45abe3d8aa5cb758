/*
 * Gathers the construction rows of all the families into one table sorted by code, and derives
 * from it at compile time two direct lookups: code to row and sentence to code. The preference
 * tables settle sentences with more than one possible code and add wordings that are only read.
 * The checks then compare rows, lookups and preferences with each other, and the build stops when
 * one fails. The public functions are plain reads of these constant tables, so they need no set-up
 * and share no changing state; a code without a row gives null, 0, false or the code itself,
 * depending on the function.
 */
#include "plane/model/catalogue.h"

#include <array>

#include "plane/model/constructions/affichages.h"
#include "plane/model/constructions/cercles.h"
#include "plane/model/constructions/courbes.h"
#include "plane/model/constructions/donnes.h"
#include "plane/model/constructions/droites.h"
#include "plane/model/constructions/lieux.h"
#include "plane/model/constructions/mesures.h"
#include "plane/model/constructions/nombres.h"
#include "plane/model/constructions/points.h"
#include "plane/model/constructions/surfaces.h"
#include "plane/model/constructions/transformations.h"
#include "plane/model/genresarguments.h"

namespace vr {

namespace {

// The rows of the families, each in its own header beside its computations.
constexpr std::span<const TligneCatalogue> familles[] = {
    lignesPoints,          lignesMesures, lignesDroites, lignesCercles,    lignesSurfaces, lignesCourbes,
    lignesLieux,           lignesNombres, lignesDonnes,  lignesAffichages, lignesTransformations,
};

// The array's size comes from the families themselves, so a row added to one of them needs no
// count changed here.
constexpr int compteLignes() {
    std::size_t n = 0;
    for (const auto famille : familles) n += famille.size();
    return static_cast<int>(n);
}
constexpr int nombreLignes = compteLignes();

// Every row in increasing code order; a code written twice stays twice for verifie to find.
constexpr std::array<TligneCatalogue, nombreLignes> assemble() {
    std::array<TligneCatalogue, nombreLignes> t{};
    std::size_t n = 0;
    for (const auto famille : familles)
        for (const TligneCatalogue& l : famille) {
            std::size_t i = n++;
            // Insertion sort: larger codes move up one place until the new row fits. The strict
            // comparison puts equal codes side by side, and the check for double codes relies on
            // that, since it looks only at the row just before.
            for (; i > 0 && t[i - 1].code > l.code; --i) t[i] = t[i - 1];
            t[i] = l;
        }
    return t;
}
constexpr auto lignes = assemble();
constexpr int nombrePhrases = dernierePhraseConstruction - premierePhraseConstruction + 1;

// Sentences that several codes share, and the code the reader takes for them.
struct Preference {
    std::uint16_t phrase;
    std::uint16_t code;
};
// Each pair is one row's sentence and the number just below it, which its unit variant takes: the
// checks accept both 2144 and 2145 for code 167 only if its row holds 2145.
constexpr Preference preferences[] = {
    {2144, 167}, {2145, 167},  // abscissa of a point; of a vector (51) reads the same
    {2146, 168}, {2147, 168},  // ordinate of a point; of a vector (52)
    {2184, 53},  {2185, 53},   // algebraic calculation; vector expression (57)
    {2155, 54},  {2156, 54},   // function of one variable; prototype functions 243..245
};
// Older wordings, accepted when reading only.
constexpr Preference lectureSeule[] = {{2361, 28}, {2362, 236}, {2363, 1}};

// Position of a sentence in the inverse table, or -1 outside the construction sentences; a caller
// that cannot rule out -1 must test it before indexing.
constexpr int indicePhrase(std::uint16_t phrase) {
    return phrase >= premierePhraseConstruction && phrase <= dernierePhraseConstruction
               ? phrase - premierePhraseConstruction
               : -1;
}

constexpr std::array<std::int16_t, 256> construitIndex() {
    std::array<std::int16_t, 256> index{};
    // -1 marks a code without a row, because 0 is the position of the first row.
    index.fill(-1);
    // A row with a code past 255 is passed over here, so that verifie can name the fault instead
    // of the index being written out of range.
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
            // The rows come in increasing code, so the lowest code that writes a sentence keeps it
            // at this stage. 0 means that no row has taken the sentence yet, which works because
            // no valid code is 0.
            if (i >= 0 && inverse[i] == 0) inverse[i] = l.code;
        }
    }
    // These come after the rows so that they win: a sentence written by rows 51 and 167 holds 51
    // after the loop above and 167 after this one. The position is not tested, as a number outside
    // the range would stop the constant evaluation and so the build.
    for (const auto& p : preferences) inverse[indicePhrase(p.phrase)] = p.code;
    for (const auto& p : lectureSeule) inverse[indicePhrase(p.phrase)] = p.code;
    return inverse;
}
constexpr auto inverse = construitInverse();

// The bound is tested before the index is read, so any 16-bit code may be asked for. The row
// belongs to the constant table and stays valid for the whole run.
constexpr const TligneCatalogue* trouveLigne(std::uint16_t code) {
    return code < 256 && indexCodes[code] >= 0 ? &lignes[indexCodes[code]] : nullptr;
}

// Numbers 13 and 18 are gaps, and hold 0 in the table of type names below.
constexpr bool categorieNommee(TcategorieObjet c) {
    return c >= 1 && c <= categorieMax && c != 13 && c != 18;
}

// Indexed by category number, so the zeros at 0, 13 and 18 must keep their places: removing one
// would shift each later name by one category.
constexpr std::uint16_t phrasesCategories[categorieMax + 1] = {
    0,    9906, 9940, 9922, 9937, 9907, 9908, 9909, 9910, 9911, 9912, 9939, 9914,
    0,    9915, 9916, 9917, 9918, 0,    9919, 9920, 9921, 9924, 9935, 9936};

// Returns the first broken rule as a text, or null when all hold. The order counts: the first loop
// proves that each sentence and unit variant lies in range, and the later loops index the inverse
// table with them untested.
constexpr const char* verifie() {
    int variantes = 0;
    for (int i = 0; i < nombreLignes; ++i) {
        const auto& l = lignes[i];
        if (l.code == 0 || l.code > 255) return "a code lies outside 1..255";
        if (i > 0 && lignes[i - 1].code == l.code) return "a code has two rows";
        // The second test catches a category added below categorieMax without its name in
        // phrasesCategories, where it would read 0.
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
        // Both or neither: each test gives a truth value, and the two must agree.
        if ((l.delimiteurs != nullptr) != (l.codeNomme != 0))
            return "a line by two points lacks its brackets or its named code";
        if (l.champsAvecUnite != 0 && !(l.varianteUnite && l.imagesEnListe))
            return "a unit field on a code without a unit variant or images by list";
        if (l.formuleVariables > l.nbExpressions) return "variables read from a formula the row does not hold";
        if (l.genreFonction != 0 && l.categorie != categorieFonction && l.categorie != categorieFonction2 &&
            l.categorie != categorieFonction3 && l.categorie != categorieSuite)
            return "a function record for an object that is no function";
        if ((l.categorie == categorieCommande) != (l.commande != TgenreCommande::aucune))
            return "a command without its kind, or a kind for an object that is no command";
        // The numbers count antecedents from 1, and 0 names none; a row that is not a display must
        // have zeros throughout.
        for (const std::uint8_t k : l.antecedentsNommes)
            if (k > l.nbAntecedents || (k != 0 && l.categorie != categorieAffichage))
                return "a display's name from an antecedent it lacks";
    }
    for (const auto& l : lignes) {
        if (l.codeNomme == 0) continue;
        const TligneCatalogue* nomme = trouveLigne(l.codeNomme);
        // The named row may not itself be a line by two points, so codeNommeDe reaches the final
        // code in one step and never has to follow a chain.
        if (!nomme || nomme->categorie != l.categorie || nomme->delimiteurs != nullptr)
            return "a named code is no row of the same category";
    }
    // Giving a row a unit variant, or taking one away, means changing this number too.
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

// An edit to a family's rows that breaks a rule stops the build here.
static_assert(verifie() == nullptr);

}  // namespace

std::span<const TligneCatalogue> lignesCatalogue() { return lignes; }

const TligneCatalogue* ligneCatalogue(std::uint16_t code) { return trouveLigne(code); }

// codePasPilotage is answered before the table is consulted, so it needs no row. The result is
// null for any other code without a row, and must be tested before it goes to nombreArguments,
// which reads it directly.
const TitemArgument* argumentsConstruction(std::uint16_t code) {
    // The new step: one number, into slot 1 and real 1.
    static constexpr TitemArgument pasPilotage[nombreMaxItems] = {{genreExpression, 1, 1}};
    if (code == codePasPilotage) return pasPilotage;
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->arguments : nullptr;
}

// The list ends at the first item of kind 0, or at nombreMaxItems when it is full and has no such
// item.
int nombreArguments(const TitemArgument* arguments) {
    int n = 0;
    while (n < nombreMaxItems && arguments[n].genre != 0) ++n;
    return n;
}

// With several bits in usage, one of them in the row is enough; a usage of 0 gives false.
bool usageCode(std::uint16_t code, std::uint8_t usage) {
    const TligneCatalogue* l = trouveLigne(code);
    return l && (l->usages & usage) != 0;
}

TgenreLibre genreLibre(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l ? l->libre : TgenreLibre::aucun;
}

bool codeObjetLibre(std::uint16_t code) { return genreLibre(code) != TgenreLibre::aucun; }

bool codeNommeParDeuxPoints(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l && l->delimiteurs != nullptr;
}

// A code without a named code, or without a row, comes back unchanged, so the caller can use the
// result without a test.
std::uint16_t codeNommeDe(std::uint16_t code) {
    const TligneCatalogue* l = trouveLigne(code);
    return l && l->codeNomme != 0 ? l->codeNomme : code;
}

void catalogueConstruction(std::uint16_t code, std::uint8_t& nbAntecedents, std::uint8_t& nbReels,
                           std::uint8_t& nbExpressions, TcategorieObjet& categorie,
                           std::uint16_t& phrase) {
    const TligneCatalogue* l = trouveLigne(code);
    // Without a row the five results keep what the caller put in them, so they must be set
    // beforehand if the code may be unknown.
    if (!l) return;
    nbAntecedents = l->nbAntecedents;
    nbReels = l->nbReels;
    nbExpressions = l->nbExpressions;
    categorie = l->categorie;
    phrase = l->phrase;
}

// 0 stands both for a row without antecedents and for a code without a row; ligneCatalogue tells
// the two apart.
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
    // 0 is no row's category, as the checks require at least 1, so here it does mean that the code
    // has no row.
    return l ? l->categorie : 0;
}

std::uint16_t phraseConstruction(std::uint16_t code, bool avecUnite) {
    const TligneCatalogue* l = trouveLigne(code);
    if (!l) return 0;
    // The unit variant is the sentence numbered one lower: a row with sentence 2145 and a variant
    // gives 2144 with a unit. A row without a variant gives its plain sentence in both cases.
    return avecUnite && l->varianteUnite ? static_cast<std::uint16_t>(l->phrase - 1) : l->phrase;
}

// 0 means that the number is no construction sentence or that no code reads it. An older wording
// does not survive a round trip: 2361 reads as 28, but no row writes 2361, so phraseConstruction
// gives 28 its present sentence.
std::uint16_t constructionDePhrase(std::uint16_t phrase) {
    const int i = indicePhrase(phrase);
    return i < 0 ? 0 : inverse[i];
}

std::uint16_t phraseNomCategorie(TcategorieObjet categorie) {
    return categorie <= categorieMax ? phrasesCategories[categorie] : 0;
}

const char* defautCatalogue() {
    // These rules already held when the program was built; the two loops below add what is checked
    // only at run time, the computations of the points and the routines that run the commands.
    if (const char* defaut = verifie()) return defaut;
    // Every point is computed but the given points of a prototype's sub-figure. A function's
    // address is no constant the compiler may compare, so this one is checked when asked.
    for (const auto& l : lignes)
        if (l.categorie == categoriePoint && l.code < codePointDonne && l.calcul == nullptr)
            return "a point has no computation";
    for (const auto& l : lignes)
        if (l.commande != TgenreCommande::aucune && executionCommande(l.commande) == nullptr)
            return "a kind of command the plane does not run";
    return nullptr;
}

}  // namespace vr
