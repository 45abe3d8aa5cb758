// Displays: their texts, records, dragging, and the command that pulls point names apart.
#include <gtest/gtest.h>

#include "base/noyau.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "plane/model/styles.h"
#include "plane/render/affichages.h"
#include "plane/render/etiquettes.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"

namespace vr::test {
namespace {

// Each test opens its points from a file, adds displays one sentence at a time, then reads the
// texts and drawing records that result. f is null until ouvreTexte has run.
class Affichages : public Rendu {
protected:
    TfigureVarenda* f = nullptr;

    // Expects slot 1, so a test calls it once, before ajoute or affichage. An entry of l may hold
    // several sentences, as those of pointLibre do.
    void ouvreTexte(const std::vector<std::string>& l) {
        std::vector<std::string> t{"Figure Varenda"};
        t.insert(t.end(), l.begin(), l.end());
        t.push_back("Fin de la figure");
        ASSERT_EQ(ouvre(ecritFichier("affichages.v2w", lignes(t))), 1);
        f = &figure(1);
    }
    void ajoute(const std::string& ligne) { ASSERT_EQ(executePhrase(*f, ligne, true, origineTexte), 0) << ligne; }
    int objet(std::string_view nom) { return numeroObjetDesigne(*f, nom); }
    // Gives the record itself, not a copy. A missing one throws, since gtest's ASSERT macros need
    // a function returning void; std::get throws too if the record is of another kind.
    TdessinAffichageEcran& affichage(std::string_view nom) {
        TdessinObjet* r = dessinObjet(*f, objet(nom));
        if (!r) throw std::runtime_error("no record");
        return std::get<TdessinAffichageEcran>(r->donnees);
    }
};

std::string pointLibre(const std::string& nom, const std::string& x, const std::string& y) {
    return nom + " point libre\r\nObjet libre " + nom + ", param\xE8tres: " + x + ", " + y;
}

TEST_F(Affichages, EquationsOfLinesInBothForms) {
    // The expected equations can be checked by hand: A gives 2 + 3 = 5 and B gives 8 - 3 = 5; from
    // C to D, Y rises by 2 from -3; B and H share X = 4.
    ouvreTexte({pointLibre("A", "1", "1"), pointLibre("B", "4", "-1"), pointLibre("C", "0", "-3"),
                pointLibre("D", "1", "-1"), pointLibre("P", "0", "0"), pointLibre("Q", "1", "1"),
                pointLibre("H", "4", "2")});
    // The literals are cut after \xE9 where a hexadecimal digit follows: in one piece, the c of
    // cimales would be read as part of the escape.
    ajoute("E affichage d'une \xE9quation de la droite (AB) (rep\xE8re Roxy) (0 d\xE9" "cimales)");
    ajoute("F affichage de l'\xE9quation r\xE9" "duite de la droite (CD) (rep\xE8re Roxy) (0 d\xE9" "cimales)");
    ajoute("G affichage de l'\xE9quation r\xE9" "duite de la droite (PQ) (rep\xE8re Roxy) (0 d\xE9" "cimales)");
    ajoute("K affichage d'une \xE9quation de la droite (BH) (rep\xE8re Roxy) (1 d\xE9" "cimales)");
    ajoute("L affichage d'une \xE9quation de la droite (PH) (rep\xE8re Roxy) (0 d\xE9" "cimales)");
    EXPECT_EQ(texteEquationDroite(*f, objet("E")), "2 X +3 Y = 5");
    EXPECT_EQ(texteEquationDroite(*f, objet("F")), "Y = 2 X -3");
    EXPECT_EQ(texteEquationDroite(*f, objet("G")), "Y = X");
    EXPECT_EQ(texteEquationDroite(*f, objet("K")), "X= 4");
    // A coefficient of 1 is left out; the whole display names the line by its two points.
    EXPECT_EQ(texteEquationDroite(*f, objet("L")), "X -2 Y = 0");
    // Once the C++ escapes are read, each name stands between backslashes, as in \A;s:A\, and a
    // colon parts the names from the equation.
    EXPECT_EQ(affichage("E").texte.vue(), "\\A;s:A\\\\B;s:B\\:2 X +3 Y = 5");
    // Names are symbols of the math text, except the axes and vectors.
    EXPECT_EQ(nomMathObjet(*f, objetAxeX), "\\ox\\");
    EXPECT_EQ(nomMathObjet(*f, objetVecteurI), "\\vec(i)\\");
}

TEST_F(Affichages, CoordinatesTextPlaceAndDragging) {
    ouvreTexte({pointLibre("A", "0", "0"), pointLibre("B", "4", "2")});
    ajoute("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)");
    EXPECT_EQ(affichage("D").texte.vue(), "\\B;s:B\\:(4,2)");
    // An invalid object keeps its display, with a star in place of the coordinates, once its
    // record is recomputed.
    objetNumero(*f, objet("D")).nonValide = 1;
    calculeDessinObjet(*f, objet("D"));
    EXPECT_EQ(affichage("D").texte.vue(), "\\B;s:B\\: *");
    objetNumero(*f, objet("D")).nonValide = 0;

    ajoute("Hauteur de la zone des affichages: 30");
    ajoute("Position de l'affichage D: (10,500)");
    TdessinAffichageEcran& a = affichage("D");
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 16);
    ASSERT_GT(a.hauteur, 0);
    // Below 29, the lowest place, 30 minus the height, is still under the top one, 1, so the
    // display has room to move.
    ASSERT_LT(a.hauteur, 29);
    f->figureModifiee = 0;
    // The target is a position, not a shift: -5 is brought to the left limit 2, and 40 to where
    // the text ends at the zone's bottom, 30.
    deplaceAffichage(*f, objet("D"), -5, 40);
    EXPECT_EQ(affichage("D").x, 2);
    EXPECT_EQ(affichage("D").y, 30 - affichage("D").hauteur);
    EXPECT_EQ(f->figureModifiee, 1);
    // Nothing changes when the display stays where it is.
    f->figureModifiee = 0;
    // A different target, but the same limits bring it to the place already held.
    deplaceAffichage(*f, objet("D"), -50, 400);
    EXPECT_EQ(f->figureModifiee, 0);
    // To the right, the whole text stays in the window.
    deplaceAffichage(*f, objet("D"), 10000, 0);
    EXPECT_EQ(affichage("D").x, f->largeurFenetre - affichage("D").largeur);
    EXPECT_EQ(affichage("D").y, 1);
}

TEST_F(Affichages, DisplaysAreMeasuredInTheNormalCellsWhateverSizeIsCurrent) {
    ouvreTexte({pointLibre("B", "4", "2")});
    ajoute("Hauteur de la zone des affichages: 60");
    ajoute("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)");
    bool drapeau = false;
    const Encombrement e = encombrementExpression(affichage("D").texte.vue(), drapeau, Grille{8, 15});
    EXPECT_EQ(affichage("D").largeur, e.largeur);
    EXPECT_EQ(affichage("D").hauteur, e.dessous - e.dessus);
    f->traitsEpais = 1;
    for (const std::int32_t taille : {0, 3, 4}) {
        SetFontTailleEtType(taille, 0);
        calculeDessinObjet(*f, objet("D"));
        // With thick lines, widths grow by 26 / 8 and vertical measures by 3: a width of 80
        // becomes 260, whichever size the loop has made current.
        EXPECT_EQ(affichage("D").largeur, base::arrondiEntier(e.largeur * 26.0 / 8)) << taille;
        EXPECT_EQ(affichage("D").dessus, base::arrondiEntier(e.dessus * 3.0)) << taille;
    }
    // The size is set without naming a figure, so it is put back for what runs next.
    SetFontTailleEtType(0, 0);
}

TEST_F(Affichages, TextDisplayWithAValueThatCannotBeComputedIsHidden) {
    ouvreTexte({pointLibre("B", "4", "2")});
    ajoute("Hauteur de la zone des affichages: 40");
    ajoute("T affichage du texte: vaut val(2+3)");
    EXPECT_EQ(affichage("T").texte.vue(), "vaut 5");
    ajoute("U affichage du texte: val(1/0)");
    // The sentence was accepted, as ajoute checks, but the object has no drawing record.
    EXPECT_EQ(dessinObjet(*f, objet("U")), nullptr);
}

TEST_F(Affichages, SeparatingNamesFlipsTheSecondOfTwoLabelsAtOnePlace) {
    ouvreTexte({pointLibre("P", "3", "2"), pointLibre("Q", "3", "2"), pointLibre("R", "-5", "-3")});
    const TdessinPointEcran& p = std::get<TdessinPointEcran>(dessinObjet(*f, objet("P"))->donnees);
    const TdessinPointEcran& q = std::get<TdessinPointEcran>(dessinObjet(*f, objet("Q"))->donnees);
    const TdessinPointEcran& r = std::get<TdessinPointEcran>(dessinObjet(*f, objet("R"))->donnees);
    ASSERT_EQ(p.etiquette.x, q.etiquette.x);
    ASSERT_EQ(p.etiquette.y, q.etiquette.y);
    ASSERT_LT(q.etiquette.y, q.point.y);  // above: the point is in the upper half
    // Copied because p and r refer to the records themselves, which are read again after the
    // command.
    const plat::Point avantP = p.etiquette, avantR = r.etiquette;
    EXPECT_TRUE(separeNomsDesPoints(*f));
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(p.etiquette.x, avantP.x);
    EXPECT_EQ(p.etiquette.y, avantP.y);
    EXPECT_EQ(q.etiquette.x, avantP.x);
    // Q's label goes from above its point to 2 pixels below it, in the same column; P's stays, and
    // so does R's, which shared its place with no other.
    EXPECT_EQ(q.etiquette.y, q.point.y + 2);
    EXPECT_EQ(r.etiquette.x, avantR.x);
    EXPECT_EQ(r.etiquette.y, avantR.y);

    // Refused in a trace mode, with names hidden or the command not allowed.
    f->modeTrace = 1;
    EXPECT_FALSE(separeNomsDesPoints(*f));
    f->modeTrace = 0;
    f->commandesDisponibles.retire(commandeSepareNoms);
    EXPECT_FALSE(separeNomsDesPoints(*f));
}

}  // namespace
}  // namespace vr::test
