/*
 * Checks the construction catalogue in both directions, from code to sentence, sizes and category,
 * and from sentence back to code, then the registration of calculation functions by code. The
 * first tests pin chosen values, and chaqueLigne walks the whole table for the rules that tie its
 * columns together. Only the last test changes shared state, the registered calculations, and it
 * empties them before and after.
 */
#include <gtest/gtest.h>

#include <set>

#include "space/foundation/catalogue.h"

namespace kr {
namespace {

struct CasPhrase {
    // Wider than the eight-bit code of a descriptor, so that values such as 248 and 300 can both
    // be asked for.
    std::uint16_t code;
    bool avecUnite;
    std::uint16_t phrase;
};

// Most codes here with a unit choice have two sentences, as 186 gives 2167 with the unit and 2168
// without. A code without a sentence gives 0.
TEST(CatalogueEspace, phrasesDesCodes) {
    const CasPhrase cas[] = {
        {186, true, 2167}, {186, false, 2168}, {51, true, 2163}, {52, true, 2165},
        {172, true, 2118},  // a sphere names its unit inside its only sentence
        {248, false, 2444}, {248, true, 2444}, {68, false, 0},    {0, false, 0},
    };
    for (const auto& c : cas) EXPECT_EQ(phraseConstruction(c.code, c.avecUnite), c.phrase) << c.code;
}

// Both sentences of a code lead back to it, as 2167 and 2168 give 186. Numbers just outside the
// range, 1999 and 2446, give 0.
TEST(CatalogueEspace, codesDesPhrases) {
    const std::pair<std::uint16_t, std::uint16_t> cas[] = {
        {2167, 186}, {2168, 186}, {2163, 51}, {2201, 53}, {2200, 53}, {2176, 54}, {2175, 54},
        {2445, 236}, {2429, 236}, {2444, 248}, {2118, 172}, {1999, 0}, {2446, 0}, {2000, 126},
        {2443, 247}, {2421, 0},  // not a catalogue sentence
    };
    for (const auto& [phrase, code] : cas) EXPECT_EQ(constructionDePhrase(phrase), code) << phrase;
}

TEST(CatalogueEspace, segmentDonneSeRelit) {
    // The outputs start at values other than the expected ones, so a field left unwritten fails:
    // antecedents must go from 9 to 0 and reels from 0 to 6.
    std::uint16_t phrase = 0;
    std::uint8_t antecedents = 9, reels = 0, expressions = 9;
    TcategorieObjet categorie = 0;
    catalogueConstruction(codeSegmentDonne, phrase, antecedents, reels, expressions, categorie);
    EXPECT_EQ(phrase, 2444);
    EXPECT_EQ(reels, 6);
    EXPECT_EQ(antecedents, 0);
    EXPECT_EQ(expressions, 0);
    EXPECT_EQ(categorie, categorieSegment);
    EXPECT_EQ(constructionDePhrase(phrase), codeSegmentDonne);
    EXPECT_FALSE(codeDessinable(codeSegmentDonne));
    EXPECT_TRUE(usageCode(codeSegmentDonne, usageDonne));
}

// A caller must set its variables before the call, because a code without a row leaves them as
// they were and reports nothing through them.
TEST(CatalogueEspace, codeSansLigneLaisseLesSorties) {
    for (std::uint16_t code : {68, 70, 100, 152, 171, 215, 229, 256}) {
        std::uint16_t phrase = 1;
        std::uint8_t antecedents = 2, reels = 3, expressions = 4;
        TcategorieObjet categorie = 5;
        catalogueConstruction(code, phrase, antecedents, reels, expressions, categorie);
        EXPECT_EQ(phrase, 1) << code;
        EXPECT_EQ(antecedents, 2) << code;
        EXPECT_EQ(reels, 3) << code;
        EXPECT_EQ(expressions, 4) << code;
        EXPECT_EQ(categorie, 5) << code;
        EXPECT_EQ(categorieConstruction(code), 0) << code;
    }
}

TEST(CatalogueEspace, nomsDesCategories) {
    const std::pair<std::uint16_t, std::uint16_t> cas[] = {
        {1, 9906}, {2, 9940}, {7, 9909}, {14, 9915}, {25, 9925}, {28, 9913}, {34, 9941},
        {11, 0},   {13, 0},   {18, 0},   {19, 0},   {21, 0},    {35, 0},    {0, 0},
    };
    for (const auto& [categorie, phrase] : cas) EXPECT_EQ(phraseNomCategorie(categorie), phrase) << categorie;
}

// Every row: its sentences read back as its code, its category has a type name, its sets agree.
TEST(CatalogueEspace, chaqueLigne) {
    EXPECT_EQ(defautCatalogue(), nullptr);
    // The complete set of codes for which codeLibre must hold; a row that changes this property
    // must change the set as well.
    const std::set<int> libres = {1, 2, 3, 4, 5, 6, 7, 44, 45, 74, 75, 132, 148, 189, 206};
    // These sentences are exempt from the exact round trip, since reading one back can give only
    // one code, as 2200 gives 53.
    const std::set<int> partagees = {2175, 2176, 2200, 2201};
    int lignes = 0, dessinables = 0;
    for (const TligneCatalogue& l : lignesCatalogue()) {
        ++lignes;
        dessinables += codeDessinable(l.code);
        // Compares addresses: the lookup must return the row of the table itself, not an equal
        // copy.
        EXPECT_EQ(ligneCatalogue(l.code), &l);
        EXPECT_NE(phraseNomCategorie(l.categorie), 0) << int(l.code);
        EXPECT_EQ(categorieConstruction(l.code), l.categorie);
        EXPECT_EQ(codeLibre(l.code), libres.count(l.code) == 1) << int(l.code);
        // For a code with a single sentence both turns check the same number.
        for (bool unite : {false, true}) {
            const std::uint16_t phrase = phraseConstruction(l.code, unite);
            EXPECT_GE(phrase, premierePhraseConstruction);
            if (!partagees.count(phrase)) {
                EXPECT_EQ(constructionDePhrase(phrase), l.code) << phrase;
            }
        }
        // The rule goes one way only: a convex code must be a solid one, but a solid need not be
        // convex.
        if (usageCode(l.code, usageConvexe)) {
            EXPECT_TRUE(usageCode(l.code, usageSolide));
        }
        EXPECT_EQ(codeNommeParDeuxPoints(l.code), l.code == 30 || l.code == 33 || l.code == 34);
    }
    // Adding a row means raising this total, and the next one too when the code is drawable.
    EXPECT_EQ(lignes, 186);
    EXPECT_EQ(dessinables, 98);
    // Codes 57 and 243-245 never come back from a sentence.
    for (int phrase = premierePhraseConstruction; phrase <= dernierePhraseConstruction; ++phrase) {
        const auto code = constructionDePhrase(static_cast<std::uint16_t>(phrase));
        EXPECT_TRUE(code != 57 && (code < 243 || code > 245)) << phrase;
    }
}

// Empty bodies: the tests compare only the addresses, to see which function a code holds.
void calculA(TfigureKorimble&, std::uint8_t) {}
void calculB(TfigureKorimble&, std::uint8_t) {}

TEST(CatalogueEspace, enregistrementDesFamilles) {
    // Registrations outlast a call, so one left by earlier code could make the blocks below
    // conflict.
    oublieCalculs();
    const TenregistrementCalcul points[] = {{codeMilieu, calculA}, {codeCentreGravite, calculA}};
    EXPECT_TRUE(enregistreCalculs(points));
    EXPECT_EQ(calculConstruction(codeMilieu), calculA);
    EXPECT_TRUE(enregistreCalculs(points));  // a family registered twice changes nothing

    // A block with a code without a row, or one that another family computes, is refused whole.
    const TenregistrementCalcul sansLigne[] = {{codeSphere, calculB}, {68, calculB}};
    EXPECT_FALSE(enregistreCalculs(sansLigne));
    EXPECT_EQ(calculConstruction(codeSphere), nullptr);
    const TenregistrementCalcul conflit[] = {{codeCone, calculB}, {codeMilieu, calculB}};
    EXPECT_FALSE(enregistreCalculs(conflit));
    EXPECT_EQ(calculConstruction(codeCone), nullptr);
    EXPECT_EQ(calculConstruction(codeMilieu), calculA);
    // Neither entry conflicts with what is registered, so the block has to be checked against
    // itself as well.
    const TenregistrementCalcul double_[] = {{codeCone, calculA}, {codeCone, calculB}};
    EXPECT_FALSE(enregistreCalculs(double_));
    EXPECT_EQ(calculConstruction(codeCone), nullptr);

    oublieCalculs();
    EXPECT_EQ(calculConstruction(codeMilieu), nullptr);
    EXPECT_EQ(calculConstruction(300), nullptr);
}

}  // namespace
}  // namespace kr
