// Checks of the phrase data themselves, over the generated tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plane/foundation/tablesphrases.h"
#include "testing/entreesphrases.h"

namespace {

// The name is a key as well as a label: tests compare it with "de" and "es" and pair it with a
// number to look up exceptions. The entries are a view on the generated data, not a copy.
struct Table {
    const char* nom;
    std::span<const vr::EntreePhrase> entrees;
};

// The order is a contract: the columns of Plage::compte and totaux follow it, and the tests take
// tables()[1] and [2] for English and German. French comes first, so a check that a number exists
// there runs before the other tables are compared with it.
std::vector<Table> tables() {
    return {{"fr", vr::entreesFrancaises()},
            {"en", vr::entreesAnglaises()},
            {"de", vr::entreesAllemandes()},
            {"es", vr::entreesEspagnoles()}};
}

using vktest::trouve;

// The placeholders of a text, '#' followed by one digit, in the order they stand.
std::multiset<char> placeholders(std::string_view t) {
    // A multiset compares without regard to word order but keeps repeats, so "#2 milieu du segment
    // #1" and a translation that opens with #1 are equal, while a doubled #1 is not.
    std::multiset<char> r;
    // Testing i + 1 against the size keeps an empty text out of the loop and the look-ahead inside
    // the text; a '#' as last character counts for nothing.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '#' && t[i + 1] >= '0' && t[i + 1] <= '9') r.insert(t[i + 1]);
    return r;
}

TEST(DonneesPhrases, TablesAreSortedWithoutRepeats) {
    for (const auto& t : tables()) {
        // The search looks for a neighbouring pair that does not strictly rise, so a number held
        // twice fails just as a wrong order does.
        EXPECT_TRUE(std::adjacent_find(t.entrees.begin(), t.entrees.end(),
                                       [](const auto& a, const auto& b) { return a.numero >= b.numero; }) ==
                    t.entrees.end())
            << t.nom;
        // Number 0 must stay free: other tests ask for phrase 0 to obtain the absent-number text.
        EXPECT_EQ(trouve(t.entrees, 0), nullptr) << t.nom;
    }
}

// Numbers held per range: French, English, German, fourth table.
struct Plage {
    // Both bounds belong to the range, and compte follows the order of tables().
    std::uint16_t de, a;
    int compte[4];
};
// The ranges must not overlap, or a number would be counted twice in the sum of verifieComptes.
// Gaps show in the counts: 2000..2364 spans 365 numbers and French holds 364, since 2242 is in no
// table.
constexpr Plage plages[] = {
    {1, 217, {184, 184, 184, 184}},         {231, 260, {30, 30, 30, 30}},
    {416, 460, {45, 45, 45, 45}},           {515, 695, {155, 155, 155, 155}},
    {2000, 2364, {364, 363, 363, 358}},     {2365, 2456, {92, 92, 92, 83}},
    {2457, 2466, {10, 10, 10, 10}},         {4000, 4287, {209, 208, 209, 210}},
    {4403, 4417, {15, 15, 15, 15}},         {4501, 4717, {147, 147, 147, 147}},
    {4801, 4801, {1, 1, 1, 1}},             {5001, 5217, {136, 136, 136, 131}},
    {5503, 5671, {21, 0, 0, 0}},            {6000, 6000, {1, 1, 1, 1}},
    {9901, 9940, {31, 31, 31, 31}},         {10001, 10008, {8, 8, 8, 3}},
    {11001, 11456, {241, 240, 239, 191}},
};
// Each total is the sum of its column above, so a change of the phrases has to be entered in both
// places. English and German agree at 1666 although they lack different numbers, which only the
// counts per range can show.
constexpr int totaux[4] = {1690, 1666, 1666, 1595};

void verifieComptes(std::size_t i) {
    const Table t = tables()[i];
    int dansPlages = 0;
    for (const auto& p : plages) {
        const auto n = std::count_if(t.entrees.begin(), t.entrees.end(),
                                     [&](const auto& e) { return e.numero >= p.de && e.numero <= p.a; });
        EXPECT_EQ(n, p.compte[i]) << t.nom << " " << p.de << ".." << p.a;
        dansPlages += static_cast<int>(n);
    }
    // The two checks complement each other: the first catches a changed total, the second an entry
    // that lies in none of the ranges and so is missing from the sum.
    EXPECT_EQ(static_cast<int>(t.entrees.size()), totaux[i]) << t.nom;
    EXPECT_EQ(dansPlages, static_cast<int>(t.entrees.size())) << t.nom << ": numbers outside the plan";
}

TEST(DonneesPhrases, CountsPerTableAndRange) {
    for (std::size_t i = 0; i < 4; ++i) verifieComptes(i);
}

// The same check as index 2 of the loop above, available under a name of its own.
TEST(DonneesPhrases, GermanTableCounts) { verifieComptes(2); }

TEST(DonneesPhrases, NumbersHeldBySomeTablesOnly) {
    const auto fr = vr::entreesFrancaises(), es = vr::entreesEspagnoles();
    for (std::uint16_t n : {2364, 5503, 5671, 11433, 11434}) EXPECT_EQ(trouve(es, n), nullptr) << n;
    for (std::uint16_t n : {2219, 2363, 2448, 2456, 5126, 5217, 10004, 11019, 11067, 11179, 11299, 11421, 11451, 11454, 11455, 11456})
        EXPECT_EQ(trouve(es, n), nullptr) << n;
    EXPECT_EQ(trouve(fr, 4192), nullptr);
    // This is the one number that French lacks and another table has; it explains the 210 against
    // 209 in the range 4000..4287.
    ASSERT_NE(trouve(es, 4192), nullptr);
    EXPECT_EQ(trouve(vr::entreesAnglaises(), 4192), nullptr);
    EXPECT_EQ(trouve(vr::entreesAllemandes(), 4192), nullptr);
    EXPECT_EQ(trouve(vr::entreesAnglaises(), 4233), nullptr);
    EXPECT_EQ(trouve(vr::entreesAnglaises(), 11065), nullptr);
    EXPECT_EQ(trouve(vr::entreesAllemandes(), 11433), nullptr);
    EXPECT_EQ(trouve(vr::entreesAllemandes(), 11434), nullptr);
    for (const auto& t : tables()) EXPECT_EQ(trouve(t.entrees, 2242), nullptr) << t.nom;
    // Only numbers of the French table, but 4192.
    for (const auto& t : tables())
        for (const auto& e : t.entrees)
            if (e.numero != 4192) {
                // French being the reference for all other numbers, the tests below can look up
                // the French entry and skip the number when there is none.
                EXPECT_NE(trouve(fr, e.numero), nullptr) << t.nom << " " << e.numero;
            }
}

TEST(DonneesPhrases, SamePlaceholdersInEveryLanguage) {
    // Two texts of the other tables hold none where the French holds "#1".
    const std::set<std::pair<std::string, int>> exceptions = {{"en", 546}, {"es", 651}};
    const auto fr = vr::entreesFrancaises();
    for (const auto& t : tables())
        for (const auto& e : t.entrees) {
            const auto* f = trouve(fr, e.numero);
            // Spanish 4192 has no French text to be compared with, hence the null test before the
            // exceptions are consulted.
            if (!f || exceptions.count({t.nom, e.numero})) continue;
            EXPECT_EQ(placeholders(e.texte), placeholders(f->texte)) << t.nom << " " << e.numero;
        }
}

TEST(DonneesPhrases, PlaceholdersAreNumberedFromOneWithoutGaps) {
    for (const auto& t : tables())
        for (const auto& e : t.entrees) {
            const auto p = placeholders(e.texte);
            // The set drops repeats and sorts the digits, so they must come out as '1', '2', '3'.
            // A text with #1 and #3 fails when '3' meets the expected '2'; a text without
            // placeholders passes.
            const std::set<char> distincts(p.begin(), p.end());
            char attendu = '1';
            for (char c : distincts) EXPECT_EQ(c, attendu++) << t.nom << " " << e.numero;
            // Only these two phrases may use a placeholder more than once; elsewhere the count
            // with repeats must equal the count without.
            if (e.numero != 567 && e.numero != 568) {
                EXPECT_EQ(p.size(), distincts.size()) << t.nom << " " << e.numero;
            }
        }
}

TEST(DonneesPhrases, AcceleratorsOnlyInCaptionRanges) {
    for (const auto& t : tables())
        for (const auto& e : t.entrees)
            if (e.texte.find('&') != std::string_view::npos) {
                EXPECT_TRUE((e.numero >= 1 && e.numero <= 260) || (e.numero >= 11001 && e.numero <= 11453))
                    << t.nom << " " << e.numero;
            }
}

TEST(DonneesPhrases, TranslatedCaptionsKeepTheirAccelerator) {
    // German 11009 "Laden" is the one caption given without it.
    const auto fr = vr::entreesFrancaises();
    // Spanish is not held to this rule. The braces copy the two Table values, which therefore
    // outlive the temporary vectors they come from.
    for (const auto& t : {tables()[1], tables()[2]})
        for (const auto& e : t.entrees) {
            const auto* f = trouve(fr, e.numero);
            // The rule runs one way: a French '&' demands one in the translation, but a
            // translation with an extra '&' passes here.
            if (!f || f->texte.find('&') == std::string_view::npos) continue;
            if (std::string_view(t.nom) == "de" && e.numero == 11009) continue;
            EXPECT_NE(e.texte.find('&'), std::string_view::npos) << t.nom << " " << e.numero;
        }
}

TEST(DonneesPhrases, EmptyTextsInEveryTable) {
    for (const auto& t : tables())
        for (std::uint16_t n : {11005, 11008, 11016, 11017, 11018}) {
            const auto* e = trouve(t.entrees, n);
            // An empty text is not an absent one: the entry has to exist, otherwise the number
            // would yield the absent-number text instead of nothing.
            ASSERT_NE(e, nullptr) << t.nom << " " << n;
            EXPECT_TRUE(e->texte.empty()) << t.nom << " " << n;
        }
}

TEST(DonneesPhrases, TextsSharedByEveryTable) {
    const auto fr = vr::entreesFrancaises();
    // The figure headers are recognised whatever the current language.
    for (std::uint16_t n : {2223, 2224, 2225, 2226})
        for (const auto& t : tables()) {
            const auto* e = trouve(t.entrees, n);
            ASSERT_NE(e, nullptr) << t.nom << " " << n;
            // The French entry is dereferenced without a test because French is the first table of
            // the loop, where the assertion above has already proved that it exists.
            EXPECT_EQ(e->texte, trouve(fr, n)->texte) << t.nom << " " << n;
        }
    // Placement words that the message box recognises literally; the fourth table lacks them.
    for (std::uint16_t n = 11187; n <= 11190; ++n)
        for (const auto& t : tables())
            if (const auto* e = trouve(t.entrees, n)) {
                EXPECT_EQ(e->texte, trouve(fr, n)->texte) << t.nom << " " << n;
            } else {
                // Lacking the number is accepted from the fourth table alone; if that table held
                // it, the text would have to equal the French one as well.
                EXPECT_EQ(std::string_view(t.nom), "es") << n;
            }
}

TEST(DonneesPhrases, LineBreaks) {
    const auto fr = vr::entreesFrancaises();
    std::set<std::uint16_t> crlf;
    for (const auto& e : fr) {
        if (e.texte.find("\r\n") != std::string_view::npos) crlf.insert(e.numero);
        // A '$' in the data would turn into a line break in phraseAvecSautsDeLigne, so French
        // texts hold none.
        EXPECT_EQ(e.texte.find('$'), std::string_view::npos) << e.numero;
        // A line feed only ever follows a carriage return.
        for (std::size_t i = 0; i < e.texte.size(); ++i)
            if (e.texte[i] == '\n') {
                // Testing i > 0 first makes a line feed at the very start fail without reading
                // before the text.
                EXPECT_TRUE(i > 0 && e.texte[i - 1] == '\r') << e.numero;
            }
    }
    // Comparing whole sets reports both a new phrase with a line break and one that has lost its
    // own.
    EXPECT_EQ(crlf, (std::set<std::uint16_t>{11411, 11420, 11422, 11442}));
}

}  // namespace
