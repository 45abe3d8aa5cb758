// The figure files of testdata/figures: each reads without a failing line and is written back
// byte for byte in its own language; the midpoint figure reads the same in three languages.
#include <gtest/gtest.h>

#include "plane/foundation/langues.h"
#include "testing/etatfigureplan.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

const char* const fichiers[] = {
    "nouvelle-figure.v2w", "milieu-fr.v2w",       "milieu-en.v2w",           "milieu-de.v2w",
    "intersections.v2w",   "graphe-valeurs.v2w",  "suite-affichage.v2w",     "positions-memorisees.v2w",
    "commentaire-long.v2w",  "prototypes.v2w",
};

TEST_F(TexteFigure, FigureFilesReadAndWriteBackByteForByte) {
    for (const char* nom : fichiers) {
        const std::string texte = fichierFigure(nom);
        ASSERT_FALSE(texte.empty()) << nom;
        // Windows-1252 with CR LF: no line break alone.
        for (std::size_t i = 0; i < texte.size(); ++i) {
            if (texte[i] == '\n') { ASSERT_TRUE(i > 0 && texte[i - 1] == '\r') << nom; }
            if (texte[i] == '\r') { ASSERT_TRUE(i + 1 < texte.size() && texte[i + 1] == '\n') << nom; }
        }
        Figure g;
        ASSERT_EQ(litTexteFigure(*g, texte.c_str(), origineTexte), 0) << nom;
        langue(langueDuTexteFigure(texte.c_str()));
        std::string ecrit;
        EXPECT_EQ(ecritTexteFigure(*g, ecrit), 0) << nom;
        EXPECT_EQ(ecrit, texte) << nom;
        langue(1);
    }
    EXPECT_TRUE(boites.demandes.empty());
}

// Each file, its settings files too, reads back from its written text into the same figure:
// the view, the settings and the prototypes.
TEST_F(TexteFigure, FigureFilesReadBackToTheSameFigure) {
    std::vector<std::string> noms(std::begin(fichiers), std::end(fichiers));
    noms.insert(noms.end(), {"reglages-fr.v2w", "reglages-en.v2w", "tous-dessins.v2w"});
    for (const std::string& nom : noms) {
        Figure g;
        ASSERT_EQ(litTexteFigure(*g, fichierFigure(nom).c_str(), origineTexte), 0) << nom;
        std::string ecrit;
        ASSERT_EQ(ecritTexteFigure(*g, ecrit), 0) << nom;
        Figure relue;
        ASSERT_EQ(litTexteFigure(*relue, ecrit.c_str(), origineTexte), 0) << nom;
        EXPECT_EQ(difference(vktest::etatFigurePlan(*g), vktest::etatFigurePlan(*relue)), "") << nom;
    }
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(TexteFigure, TheMidpointFigureIsTheSameInEveryLanguage) {
    const std::string francais = fichierFigure("milieu-fr.v2w");
    for (const char* nom : {"milieu-en.v2w", "milieu-de.v2w"}) {
        Figure g;
        ASSERT_EQ(litTexteFigure(*g, fichierFigure(nom).c_str(), origineTexte), 0) << nom;
        std::string t;
        ASSERT_EQ(ecritTexteFigure(*g, t), 0);
        EXPECT_EQ(t, francais) << nom;
    }
}

// The header is the first line the reader takes, after blank lines and an editor's byte-order
// mark: the text is read in its language, whatever the user's.
TEST_F(TexteFigure, TheHeaderNamesTheLanguageAfterBlankLinesOrAByteOrderMark) {
    const std::string francais = fichierFigure("milieu-fr.v2w");
    for (const char* nom : {"milieu-en.v2w", "milieu-de.v2w"})
        for (const std::string debut : {"\r\n", "\r\n \t\r\n", "\n\n", "\r", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"}) {
            SCOPED_TRACE(std::string(nom) + ", after " + std::to_string(debut.size()) + " bytes");
            Figure g;
            ASSERT_EQ(litTexteFigure(*g, (debut + fichierFigure(nom)).c_str(), origineTexte), 0)
                << (boites.demandes.empty() ? "" : boites.demandes.back().text);
            std::string t;
            ASSERT_EQ(ecritTexteFigure(*g, t), 0);
            EXPECT_EQ(t, francais);
        }
}

TEST_F(TexteFigure, TheFileOfANewFigureIsWhatANewFigureWrites) { EXPECT_EQ(ecrit(), fichierFigure("nouvelle-figure.v2w")); }

}  // namespace
