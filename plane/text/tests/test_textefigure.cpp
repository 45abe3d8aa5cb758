// Figure texts read into figures and written back: the format, the lines, the header and
// language, the end and the comment, the creation sentences and the lines that complete them.
#include <gtest/gtest.h>

#include "base/chaines.h"
#include "plane/foundation/langues.h"
#include "plane/model/catalogue.h"
#include "plane/model/styles.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

const std::string nouvelleFigure = joint({"Figure Varenda", "Num\xE9ro de version: 2", "",
                                          "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5",
                                          "Objet dessinable Roxy, particularit\xE9s: rouge, non dessin\xE9", "",
                                          "Commentaire", "", "Fin de la figure"});

TEST_F(TexteFigure, ANewFigureIsWrittenWithItsViewAndEnd) {
    EXPECT_EQ(ecrit(), nouvelleFigure);
    EXPECT_EQ(lit(nouvelleFigure), 0);
    EXPECT_EQ(ecrit(), nouvelleFigure);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(TexteFigure, TheMidpointFigureReadsAndWritesBack) {
    ASSERT_EQ(lit(joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                         "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]", "I milieu du segment [AB]",
                         "Fin de la figure"})),
              0);
    ASSERT_EQ(f.nbObjets, 12);
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(f.objets[9].codeConstruction, 132);
    EXPECT_EQ(f.objets[11].codeConstruction, 34);
    EXPECT_EQ(objet("I"), 12);
    EXPECT_EQ(f.objets[12].codeConstruction, 15);
    EXPECT_EQ(reel("B", 1), 4);
    EXPECT_EQ(reel("B", 2), 2);
    EXPECT_DOUBLE_EQ(reel("I", 1), 2);
    EXPECT_DOUBLE_EQ(reel("I", 2), 1);
    std::vector<std::string> attendues = lignesDe(nouvelleFigure);
    attendues.insert(attendues.begin() + 5, {"", "A point libre", "   Objet libre A, param\xE8tres: 0, 0",
                                              "B point libre", "   Objet libre B, param\xE8tres: 4, 2",
                                              "Segment [AB]", "I milieu du segment [AB]"});
    EXPECT_EQ(lignesDe(ecrit()), attendues);
}

}  // namespace
