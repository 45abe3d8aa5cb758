// The catalogue of constructions, walked row by row against its readers and the phrase tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plane/foundation/tablesphrases.h"
#include "plane/model/catalogue.h"
#include "testing/entreesphrases.h"

using namespace vr;

namespace {

using vktest::trouve;

// The distinct placeholders "#1" .. "#9" of a sentence.
std::set<char> placeholders(std::string_view t) {
    std::set<char> r;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '#' && t[i + 1] >= '1' && t[i + 1] <= '9') r.insert(t[i + 1]);
    return r;
}

const std::span<const EntreePhrase> tables[] = {entreesFrancaises(), entreesAnglaises(), entreesAllemandes()};

}  // namespace

TEST(Catalogue, RowsAgreeWithEachOther) { EXPECT_EQ(defautCatalogue(), nullptr); }

// A command runs the runner of the kind its row names, and a key marks the figure by that kind: a
// row naming another command's kind would run that one and mark as it does. Every kind the plane
// runs is named by exactly one row, which is a command, and every other row names none.
TEST(Catalogue, EachCommandRowNamesAKindOfItsOwnThatThePlaneRuns) {
    std::map<TgenreCommande, std::vector<std::uint16_t>> codesDuGenre;
    for (const TligneCatalogue& l : lignesCatalogue()) {
        SCOPED_TRACE("code " + std::to_string(l.code));
        EXPECT_EQ(l.categorie == categorieCommande, l.commande != TgenreCommande::aucune);
        if (l.commande != TgenreCommande::aucune) codesDuGenre[l.commande].push_back(l.code);
    }
    for (std::size_t i = 0; i < base::nombreGenresCommandes; ++i) {
        const auto genre = static_cast<TgenreCommande>(i);
        SCOPED_TRACE("kind " + std::to_string(i));
        const std::vector<std::uint16_t> codes = codesDuGenre[genre];
        if (executionCommande(genre) == nullptr) {
            EXPECT_TRUE(codes.empty()) << "code " << codes.front() << " names a kind the plane does not run";
        } else {
            EXPECT_EQ(codes.size(), 1u) << "a kind the plane runs is named by " << codes.size() << " rows";
        }
    }
    EXPECT_EQ(executionCommande(TgenreCommande::aucune), nullptr);
}

// Every row through every reader: sizes, sentences both ways, category names, and the texts the
// figure text will write and read.
TEST(Catalogue, EveryRowThroughItsReaders) {
    int variantes = 0;
    for (const TligneCatalogue& l : lignesCatalogue()) {
        SCOPED_TRACE("code " + std::to_string(l.code));
        EXPECT_EQ(ligneCatalogue(l.code), &l);
        std::uint8_t a = 99, r = 99, e = 99;
        TcategorieObjet c = 99;
        std::uint16_t p = 9999;
        catalogueConstruction(l.code, a, r, e, c, p);
        EXPECT_EQ(a, l.nbAntecedents);
        EXPECT_EQ(r, l.nbReels);
        EXPECT_EQ(e, l.nbExpressions);
        EXPECT_EQ(c, l.categorie);
        EXPECT_EQ(p, l.phrase);
        EXPECT_EQ(nbAntecedentsConstruction(l.code), l.nbAntecedents);
        EXPECT_EQ(nbReelsConstruction(l.code), l.nbReels);
        EXPECT_EQ(nbExpressionsConstruction(l.code), l.nbExpressions);
        EXPECT_EQ(categorieConstruction(l.code), l.categorie);
        EXPECT_EQ(phraseConstruction(l.code, false), l.phrase);
        EXPECT_EQ(phraseConstruction(l.code, true), l.varianteUnite ? l.phrase - 1 : l.phrase);
        variantes += l.varianteUnite;

        // The sentence reads back as this code or as the code preferred for a shared sentence,
        // which writes the same main sentence.
        const std::uint16_t lu = constructionDePhrase(l.phrase);
        ASSERT_NE(lu, 0);
        EXPECT_EQ(phraseConstruction(lu, false), l.phrase);
        if (l.varianteUnite) {
            EXPECT_EQ(constructionDePhrase(static_cast<std::uint16_t>(l.phrase - 1)), lu);
        }

        const std::uint16_t nomCategorie = phraseNomCategorie(l.categorie);
        ASSERT_NE(nomCategorie, 0);
        for (const auto& t : tables) {
            EXPECT_NE(trouve(t, nomCategorie), nullptr);
            const EntreePhrase* phrase = trouve(t, l.phrase);
            ASSERT_NE(phrase, nullptr);
            EXPECT_TRUE(placeholders(phrase->texte).count('1'));
            if (l.varianteUnite) {
                // The unit adds one placeholder to the sentence.
                const EntreePhrase* variante = trouve(t, static_cast<std::uint16_t>(l.phrase - 1));
                ASSERT_NE(variante, nullptr);
                EXPECT_EQ(placeholders(variante->texte).size(), placeholders(phrase->texte).size() + 1)
                    << variante->texte;
            }
            // Menu commands have their caption under their own number.
            if (l.code <= 217) {
                EXPECT_NE(trouve(t, l.code), nullptr);
            }
        }
    }
    EXPECT_EQ(variantes, 41);
}

// The inverse over the construction sentences: a phrase no row writes defines nothing, except
// the three older wordings kept for reading.
TEST(Catalogue, EveryConstructionSentenceReadsBackToAWriter) {
    std::map<std::uint16_t, std::set<std::uint16_t>> ecrivains;
    for (const TligneCatalogue& l : lignesCatalogue()) {
        ecrivains[l.phrase].insert(l.code);
        if (l.varianteUnite) ecrivains[static_cast<std::uint16_t>(l.phrase - 1)].insert(l.code);
    }
    const std::map<std::uint16_t, std::uint16_t> lectureSeule = {{2361, 28}, {2362, 236}, {2363, 1}};
    for (std::uint16_t p = 1990; p <= 2370; ++p) {
        SCOPED_TRACE("phrase " + std::to_string(p));
        const std::uint16_t c = constructionDePhrase(p);
        if (lectureSeule.count(p)) {
            EXPECT_EQ(c, lectureSeule.at(p));
            continue;
        }
        if (!ecrivains.count(p)) {
            EXPECT_EQ(c, 0);
            continue;
        }
        // The code read writes this sentence, or shares its main sentence with one that does.
        ASSERT_NE(c, 0);
        bool partage = false;
        for (std::uint16_t w : ecrivains[p])
            partage = partage || phraseConstruction(w, false) == phraseConstruction(c, false);
        EXPECT_TRUE(partage);
    }
}

TEST(Catalogue, NamedCases) {
    struct Cas {
        std::uint16_t code;
        bool unite;
        std::uint16_t phrase;
    };
    for (const Cas& k : {Cas{8, true, 2018}, Cas{8, false, 2019}, Cas{15, true, 2022}, Cas{15, false, 2022},
                         Cas{248, true, 2360}, Cas{68, false, 0}, Cas{0, true, 0}, Cas{300, false, 0}})
        EXPECT_EQ(phraseConstruction(k.code, k.unite), k.phrase) << k.code;

    const std::pair<std::uint16_t, std::uint16_t> inverses[] = {
        {2018, 8},    {2019, 8},   {2001, 0},   {2364, 0},   {1999, 0},   {2360, 248}, {2144, 167},
        {2145, 167},  {2146, 168}, {2147, 168}, {2184, 53},  {2185, 53},  {2155, 54},  {2156, 54},
        {2186, 0},    {2359, 247}, {2346, 230}, {2361, 28},  {2362, 236}, {2363, 1},   {0, 0}};
    for (const auto& [phrase, code] : inverses) EXPECT_EQ(constructionDePhrase(phrase), code) << phrase;

    // The given segment of a prototype, written and read back.
    const TligneCatalogue* segment = ligneCatalogue(codeSegmentDonne);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->nbAntecedents, 0);
    EXPECT_EQ(segment->nbReels, 4);
    EXPECT_EQ(segment->nbExpressions, 0);
    EXPECT_EQ(segment->categorie, categorieSegment);
    EXPECT_FALSE(segment->varianteUnite);
}

TEST(Catalogue, CodesWithoutARow) {
    for (std::uint16_t code : {0, 68, 69, 70, 77, 100, 106, 218, 229, 249, 255, 256, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ligneCatalogue(code), nullptr);
        std::uint8_t a = 7, r = 8, e = 9;
        TcategorieObjet c = 10;
        std::uint16_t p = 11;
        catalogueConstruction(code, a, r, e, c, p);
        EXPECT_EQ(a, 7);
        EXPECT_EQ(r, 8);
        EXPECT_EQ(e, 9);
        EXPECT_EQ(c, 10);
        EXPECT_EQ(p, 11);
        EXPECT_EQ(nbAntecedentsConstruction(code), 0);
        EXPECT_EQ(nbReelsConstruction(code), 0);
        EXPECT_EQ(nbExpressionsConstruction(code), 0);
        EXPECT_EQ(categorieConstruction(code), 0);
    }
}

TEST(Catalogue, CategoryNames) {
    const std::pair<TcategorieObjet, std::uint16_t> cas[] = {
        {0, 0},     {1, 9906},  {2, 9940},  {3, 9922},  {4, 9937},  {5, 9907},  {6, 9908},
        {7, 9909},  {8, 9910},  {9, 9911},  {10, 9912}, {11, 9939}, {12, 9914}, {13, 0},
        {14, 9915}, {15, 9916}, {16, 9917}, {17, 9918}, {18, 0},    {19, 9919}, {20, 9920},
        {21, 9921}, {22, 9924}, {23, 9935}, {24, 9936}, {25, 0},    {255, 0}};
    for (const auto& [categorie, phrase] : cas) EXPECT_EQ(phraseNomCategorie(categorie), phrase) << int(categorie);
}
