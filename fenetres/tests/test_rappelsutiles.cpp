// What the recall chooser of both libraries does apart from its window: the text of copied
// recalls within its work buffer, and which commands it titles and runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetres/rappelsutiles.h"

namespace {

TEST(RappelsUtilesPartages, CopiedRecallsAreTheDefinitionsOnLinesOfTheirOwn) {
    EXPECT_EQ(fen::texteRappels({}), "");
    EXPECT_EQ(fen::texteRappels({"A point libre"}), "$N$nA point libre");
    EXPECT_EQ(fen::texteRappels({"A", "B", "C"}), "$N$nA\r\nB\r\nC");
}

// The work buffer holds 80,000 characters: what would pass it is left out, whole definitions
// only, never a definition cut short.
TEST(RappelsUtilesPartages, CopiedRecallsStayWithinTheWorkBufferWithWholeDefinitions) {
    std::vector<std::string> definitions;
    for (int i = 0; i < 100; ++i) definitions.push_back(std::string(999, static_cast<char>('a' + i % 26)) + "|");
    const std::string t = fen::texteRappels(definitions);
    EXPECT_LT(t.size(), 80000u);
    EXPECT_GT(t.size(), 80000u - 1000u - 2u);
    ASSERT_EQ(t.back(), '|');
    std::size_t lignes = 1;
    for (std::size_t p = t.find("\r\n"); p != std::string::npos; p = t.find("\r\n", p + 2)) ++lignes;
    EXPECT_EQ(t.size(), 4 + lignes * 1000 + (lignes - 1) * 2);
    // One definition alone larger than the buffer: nothing to copy.
    EXPECT_EQ(fen::texteRappels({std::string(90000, 'x')}), "");
}

TEST(RappelsUtilesPartages, SelectionCommandsAreTitledAndRunByOkExceptTheCopyWhichCopies) {
    const struct {
        std::uint16_t commande;
        bool titree, appliquee;
    } cas[] = {{77, true, true},   {84, true, true},   {92, true, true},   {96, true, true},  {98, true, true},
               {106, true, false}, {107, true, true},  {111, true, true},  {114, true, true}, {116, true, true},
               {88, false, false}, {93, false, false}, {112, false, false}, {15, false, false}};
    for (const auto& c : cas) {
        EXPECT_EQ(fen::commandeTitreeRappels(c.commande), c.titree) << c.commande;
        EXPECT_EQ(fen::commandeAppliqueeRappels(c.commande), c.appliquee) << c.commande;
    }
}

}  // namespace
