// The template palette of the math-text editors: where its cells lie, which one a press is in,
// what each shows, and each framed around its label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetres/palettemodeles.h"

namespace fen {
namespace {

// Rectangles become text so that a failed comparison shows its four numbers. The tests check the
// cells' geometry and the hit test against fixed points, then paint the palette on a recording
// device and compare what was painted with the same geometry and label functions.
std::string paletteRectangle(const plat::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

TEST(FenPaletteModeles, ACellIsHitOnlyStrictlyInsideIt) {
    const int haut = 100;
    // Cells are 30 wide and 22 high, one every 33 pixels: the eleventh starts at 5 + 10 x 33 =
    // 335.
    EXPECT_EQ(paletteRectangle(rectangleModele(haut, 1)), "5,100,35,122");
    EXPECT_EQ(paletteRectangle(rectangleModele(haut, 11)), "335,100,365,122");
    struct Cas {
        plat::Point p;
        int cellule;
    };
    // Points on an edge (5, 35, 100, 122) give 0, as does 37, in the gap between cell 1 and cell
    // 2, which starts at 38.
    for (const Cas c : {Cas{{6, 101}, 1}, Cas{{20, 111}, 1}, Cas{{5, 111}, 0}, Cas{{35, 111}, 0}, Cas{{20, 100}, 0},
                        Cas{{20, 122}, 0}, Cas{{37, 111}, 0}, Cas{{39, 111}, 2}, Cas{{364, 121}, 11},
                        Cas{{366, 111}, 0}, Cas{{20, 90}, 0}})
        EXPECT_EQ(modeleSous(haut, c.p), c.cellule) << c.p.x << "," << c.p.y;
}

TEST(FenPaletteModeles, ExpressionsAreDrawnBetweenBackslashesTheNameMarksAsText) {
    EXPECT_EQ(etiquetteModele(1), "\\PI\\");
    EXPECT_EQ(etiquetteModele(7), "\\norm(vec(u))\\");
    EXPECT_EQ(etiquetteModele(11), "\xAB \xBB");

    // Static so that the lambda reaches them without a capture; they are cleared because they
    // outlive one run of the test.
    static std::vector<std::string> peintes;
    static std::vector<plat::Rect> cellules;
    peintes.clear();
    cellules.clear();
    plat::RecorderDc dc;
    peintModeles(dc, 40, [](plat::Dc&, const std::string& e, const plat::Rect& c) {
        peintes.push_back(e);
        cellules.push_back(c);
    });
    ASSERT_EQ(peintes.size(), std::size_t(nombreModeles));
    int rectangles = 0;
    for (const plat::RecorderDc::Entry& e : dc.calls())
        if (e.call.kind == plat::DrawKind::Rectangle) {
            // Only frames are counted, one blue rectangle for each cell.
            ++rectangles;
            EXPECT_EQ(e.state.pen.color, plat::rgb(0, 0, 255));
        }
    EXPECT_EQ(rectangles, nombreModeles);
    // Cells are numbered from 1 and the lists from 0, so this also checks the painting order.
    for (int i = 1; i <= nombreModeles; ++i) {
        EXPECT_EQ(peintes[std::size_t(i - 1)], etiquetteModele(i));
        EXPECT_EQ(paletteRectangle(cellules[std::size_t(i - 1)]), paletteRectangle(rectangleModele(40, i)));
    }
}

}  // namespace
}  // namespace fen
