// Checks of the space phrase data themselves, over the generated tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "space/foundation/phrases.h"
#include "space/foundation/tablesphrases.h"

namespace {

using Table = std::span<const base::EntreePhrase>;

struct Langue {
    const char* nom;
    Table entrees;
};

std::vector<Langue> langues() {
    return {{"fr", kr::entreesFrancaises()}, {"en", kr::entreesAnglaises()}, {"de", kr::entreesAllemandes()}};
}

// Binary search, so t must be in rising order of numero. lower_bound stops at the first row not
// below n; for a missing number that is a later row or the end, and both give null.
const base::EntreePhrase* trouve(Table t, std::uint16_t n) {
    const auto it = std::lower_bound(t.begin(), t.end(), n,
                                     [](const base::EntreePhrase& e, std::uint16_t v) { return e.numero < v; });
    return it != t.end() && it->numero == n ? &*it : nullptr;
}

// A number held twice counts once here, so a repeat in a table is caught by the sorting test and
// not by comparing these sets.
std::set<std::uint16_t> numeros(Table t) {
    std::set<std::uint16_t> r;
    for (const auto& e : t) r.insert(e.numero);
    return r;
}

// The placeholders of a text, '#' followed by a digit.
std::multiset<char> placeholders(std::string_view t) {
    std::multiset<char> r;
    // Stopping at i + 1 < size keeps t[i + 1] inside the text and skips an empty one. "#1 et #1"
    // gives two entries for '1', since a repeated placeholder counts each time, while "#0" is not
    // counted.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '#' && t[i + 1] >= '1' && t[i + 1] <= '9') r.insert(t[i + 1]);
    return r;
}

bool estLegende(std::uint16_t n) { return n >= 1 && n <= 264; }

// Rows whose English or German text is given with other marks than the French one.
const std::set<std::uint16_t> marquesDonnees = {437};

TEST(DonneesPhrasesKR, SortedWithoutRepeatsAndNoEmptyText) {
    for (const auto& l : langues()) {
        // adjacent_find stops at the first pair that does not rise, equal numbers included, so
        // reaching the end proves strict order. The binary search of trouve relies on that order.
        EXPECT_TRUE(std::adjacent_find(l.entrees.begin(), l.entrees.end(), [](const auto& a, const auto& b) {
                        return a.numero >= b.numero;
                    }) == l.entrees.end())
            << l.nom;
        for (const auto& e : l.entrees) {
            EXPECT_FALSE(e.texte.empty()) << l.nom << " " << e.numero;
            EXPECT_LE(e.numero, kr::dernierePhraseEspace) << l.nom;
        }
    }
}

TEST(DonneesPhrasesKR, NumbersHeldByEachLanguage) {
    const auto fr = numeros(kr::entreesFrancaises()), en = numeros(kr::entreesAnglaises()),
               de = numeros(kr::entreesAllemandes());
    std::set<std::uint16_t> francaisSeul = {5510, 5511, 5512, 5513, 5514, 5529, 5541, 5542, 5554, 5559,
                                            5604, 5631, 5636, 5640, 5659, 5660, 5670, 5702, 5703};
    std::set<std::uint16_t> attenduEn;
    // French is the widest table: English must hold the same numbers less the nineteen of
    // francaisSeul, and German those of English less 4192. set_difference needs sorted inputs,
    // which std::set gives.
    std::set_difference(fr.begin(), fr.end(), francaisSeul.begin(), francaisSeul.end(),
                        std::inserter(attenduEn, attenduEn.end()));
    EXPECT_EQ(en, attenduEn);
    std::set<std::uint16_t> attenduDe = attenduEn;
    attenduDe.erase(4192);
    EXPECT_EQ(de, attenduDe);
    for (std::uint16_t n : {2275, 2422, 2518, 9914, 9939}) EXPECT_FALSE(fr.contains(n)) << n;
    for (std::uint16_t n : francaisSeul) EXPECT_TRUE(fr.contains(n)) << n;
    // Every template but the two without text, and the phrases the code names.
    for (std::uint16_t n = 2000; n <= 2445; ++n) {
        if (n == 2275 || n == 2422) continue;
        EXPECT_TRUE(fr.contains(n)) << n;
    }
    // Looking in the German table is enough, because the equalities above make its numbers a
    // subset of the other two.
    for (std::uint16_t n : {kr::phraseStructureSaturee, kr::phraseEspace, kr::phraseAucune})
        EXPECT_TRUE(de.contains(n)) << n;
    // The help not written is the plane's text: no table of this library holds a second one.
    EXPECT_FALSE(fr.contains(kr::phraseAideNonEcrite));
}

TEST(DonneesPhrasesKR, TranslationsKeepTheFrenchMarks) {
    const Table fr = kr::entreesFrancaises();
    for (const auto& l : langues()) {
        for (const auto& e : l.entrees) {
            // A translated row must have a French row of the same number to be compared with. The
            // pointer is used below, so the test stops here without one.
            const auto* f = trouve(fr, e.numero);
            ASSERT_NE(f, nullptr) << l.nom << " " << e.numero;
            const auto compte = [](std::string_view t, char c) { return std::count(t.begin(), t.end(), c); };
            // Numbers 1 to 264 must hold as many '&' as the French text; a row outside that range
            // must hold none, French rows included.
            EXPECT_EQ(compte(e.texte, '&'), estLegende(e.numero) ? compte(f->texte, '&') : 0)
                << l.nom << " " << e.numero << ": " << e.texte;
            EXPECT_LE(compte(e.texte, '&'), 1) << l.nom << " " << e.numero;
            EXPECT_EQ(compte(e.texte, '$'), 0) << l.nom << " " << e.numero;
            // The skip comes after the '&' and '$' checks, so row 437 is excused only from
            // matching placeholders and line breaks.
            if (marquesDonnees.contains(e.numero)) continue;
            EXPECT_EQ(placeholders(e.texte), placeholders(f->texte)) << l.nom << " " << e.numero << ": " << e.texte;
            EXPECT_EQ(compte(e.texte, '\r'), compte(f->texte, '\r')) << l.nom << " " << e.numero << ": " << e.texte;
        }
    }
}

// The test sentences name a construction by its description, 5000 + code, then by its second
// description, 5500 + code, the first equal text giving the code: two codes must never share one.
TEST(DonneesPhrasesKR, EveryConstructionHasADescriptionOfItsOwn) {
    std::vector<std::uint16_t> codes;
    const std::pair<int, int> plages[] = {{1, 67},    {71, 76},   {101, 105}, {113, 113}, {125, 151},
                                          {153, 170}, {172, 176}, {181, 182}, {184, 192}, {196, 197},
                                          {201, 206}, {208, 214}, {216, 219}, {232, 232}, {249, 254}};
    for (const auto& [de, a] : plages)
        for (int c = de; c <= a; ++c) codes.push_back(static_cast<std::uint16_t>(5000 + c));
    // The same nineteen numbers as francaisSeul, written as codes: 10 gives 5510 and 104 gives
    // 5604.
    for (std::uint16_t c : {10, 11, 12, 13, 14, 29, 41, 42, 54, 59, 104, 131, 136, 140, 159, 160, 170, 202, 203})
        codes.push_back(static_cast<std::uint16_t>(5500 + c));
    for (const auto& l : langues()) {
        std::set<std::string_view> vus;
        for (std::uint16_t n : codes) {
            const auto* e = trouve(l.entrees, n);
            // First descriptions end at 5254, so a number above 5500 is a second one and must be
            // missing in English and German. nom is a char pointer: the std::string makes this a
            // comparison of text, not of addresses.
            if (n > 5500 && l.nom != std::string("fr")) {
                EXPECT_EQ(e, nullptr) << l.nom << " " << n;
                continue;
            }
            ASSERT_NE(e, nullptr) << l.nom << " " << n;
            // insert reports false when the text is already in vus. The set starts empty for each
            // language and mixes both kinds of description, so 5010 and 5510 sharing a French text
            // fails too.
            EXPECT_TRUE(vus.insert(e->texte).second) << l.nom << " " << n << ": " << e->texte;
        }
    }
}

TEST(DonneesPhrasesKR, TestSentencesAndHeaders) {
    const Table fr = kr::entreesFrancaises();
    for (const auto& l : langues()) {
        for (std::uint16_t n = 2345; n <= 2419; ++n) {
            const auto* e = trouve(l.entrees, n);
            ASSERT_NE(e, nullptr) << l.nom << " " << n;
            EXPECT_TRUE(e->texte.starts_with(l.nom == std::string("fr") ? "Teste " : "Test: "))
                << l.nom << " " << n << ": " << e->texte;
        }
        // Numbers 2321 to 2344, and 2257 to 2259 below, read the same in each language as in the
        // French table.
        for (std::uint16_t n = 2321; n <= 2344; ++n) EXPECT_EQ(trouve(l.entrees, n)->texte, trouve(fr, n)->texte);
        for (std::uint16_t n = 2257; n <= 2259; ++n) EXPECT_EQ(trouve(l.entrees, n)->texte, trouve(fr, n)->texte);
    }
}

}  // namespace
