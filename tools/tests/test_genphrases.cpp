// The generator refuses data it cannot turn into a table, so that a bad line stops the build.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

class GenPhrases : public ::testing::Test {
protected:
    void SetUp() override {
        dossier = fs::temp_directory_path() / ("genphrases-" + std::to_string(getpid()));
        fs::create_directories(dossier);
    }
    void TearDown() override { fs::remove_all(dossier); }

    // Runs the generator on the given data; the exit status, and the output in sortie.
    int lance(const std::string& donnees, std::string& sortie) {
        const fs::path entree = dossier / "t.txt", cible = dossier / "t.cpp";
        std::ofstream(entree, std::ios::binary) << donnees;
        fs::remove(cible);
        const std::string commande = std::string("'") + GENPHRASES + "' '" + entree.string() + "' '" +
                                     cible.string() + "' entreesEssai 2>/dev/null";
        const int r = std::system(commande.c_str());
        std::ifstream f(cible, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        sortie = o.str();
        return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    }
    fs::path dossier;
};

TEST_F(GenPhrases, WritesWindows1252InNumberOrder) {
    std::string s;
    ASSERT_EQ(lance("20\t\"b\\\\c\"\n\n10\t\"\xC3\xA9t\xC3\xA9 \\\"x\\\"\\r\\n7\"\n11\t\"\"\n", s), 0);
    const auto p10 = s.find("{10, {\"\\351t\\351 \\\"x\\\"\\015\\0127\", 10}}");
    const auto p11 = s.find("{11, {\"\", 0}}");
    const auto p20 = s.find("{20, {\"b\\\\c\", 3}}");
    ASSERT_NE(p10, std::string::npos) << s;
    ASSERT_NE(p11, std::string::npos) << s;
    ASSERT_NE(p20, std::string::npos) << s;
    EXPECT_LT(p10, p11);
    EXPECT_LT(p11, p20);
    EXPECT_NE(s.find("entreesEssai()"), std::string::npos);
}

TEST_F(GenPhrases, RefusesBadLines) {
    const std::string mauvais[] = {
        "1\t\"a\"\n1\t\"b\"\n",             // twice the same number
        "0\t\"a\"\n",                       // no table holds 0
        "65536\t\"a\"\n",                   // beyond 16 bits
        "1 \"a\"\n",                        // no tab
        "1\t\"a\n",                         // no closing quote
        "1\t\"a\"b\n",                      // text after the quote
        "1\t\"a\\tb\"\n",                   // unknown escape
        "1\t\"\xCE\xA9\"\n",                // no Windows-1252 byte (Greek omega)
        "1\t\"\xC3\"\n",                    // broken UTF-8
        "1\t\"" + std::string(256, 'x') + "\"\n",  // longer than a short string
        "x\t\"a\"\n",
    };
    for (const auto& d : mauvais) {
        std::string s;
        EXPECT_EQ(lance(d, s), 1) << d;
    }
    std::string s;
    EXPECT_EQ(lance("1\t\"" + std::string(255, 'x') + "\"\r\n", s), 0);
}

}  // namespace

namespace {

// The same generator writes the space library's tables into its own namespace.
TEST_F(GenPhrases, WritesIntoTheNamespaceItIsGiven) {
    const fs::path entree = dossier / "t.txt", cible = dossier / "t.cpp";
    std::ofstream(entree, std::ios::binary) << "5\t\"a\"\n";
    const auto lanceAvec = [&](const std::string& espace) {
        fs::remove(cible);
        const std::string commande = std::string("'") + GENPHRASES + "' '" + entree.string() + "' '" +
                                     cible.string() + "' entreesEssai " + espace + " 2>/dev/null";
        const int r = std::system(commande.c_str());
        std::ifstream f(cible, std::ios::binary);
        std::ostringstream o;
        o << f.rdbuf();
        return std::make_pair(WIFEXITED(r) ? WEXITSTATUS(r) : -1, o.str());
    };
    const auto [r, s] = lanceAvec("kr");
    ASSERT_EQ(r, 0);
    EXPECT_NE(s.find("namespace kr {"), std::string::npos) << s;
    EXPECT_EQ(s.find("namespace vr"), std::string::npos) << s;
    EXPECT_EQ(lanceAvec("'k r'").first, 1);
    EXPECT_EQ(lanceAvec("9kr").first, 1);
}

}  // namespace
