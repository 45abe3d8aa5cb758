/*
 * Checks the function by values at two levels. The first tests drive the editing model alone,
 * through typed pairs, pastes, deletions and undo. The others pass an edited table to
 * valideValeursFonction on a real figure and look at the object made, its stored points, the
 * written text, the keys sent to the host and the message boxes. That figure has to be in the
 * table of open figures, since Ok finds it by number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fenetres/valeursfonction.h"
#include "space/foundation/figures.h"
#include "space/model/stockfonctions.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/valeursfonction.h"

namespace kr {
namespace {

using EditionValFonEspace = fen::EditionValFon<Tfonction>;

TEST(ValeursFonctionEspace, TypedPairsProposeTheNextAntecedentAndRefuseBadText) {
    EditionValFonEspace e;
    // One antecedent is not enough to propose another, so the continuation is empty. After 1 and 2
    // it is "3 ", with a trailing blank so that just the image is left to type.
    auto s = e.ajoutePointSaisi("1 5");
    EXPECT_TRUE(s.faite);
    EXPECT_EQ(s.suite, "");
    // Blanks around the pair are ignored; the one between the numbers separates antecedent from
    // image.
    s = e.ajoutePointSaisi("  2 7  ");
    EXPECT_EQ(s.suite, "3 ");
    ASSERT_EQ(e.table().nbPoints, 2);
    EXPECT_EQ(e.table().ordonnees[1], 7);

    struct Cas {
        const char* texte;
        fen::RefusValFon refus;
        const char* fautif;
    };
    // "12" has no blank to split at, so no part of it can be named as wrong. In the other two the
    // refusal carries the half that does not read as a number, whichever side it is on.
    const Cas cas[] = {{"12", fen::RefusValFon::sansBlanc, ""},
                       {"x 3", fen::RefusValFon::valeurIncorrecte, "x"},
                       {"3 y", fen::RefusValFon::valeurIncorrecte, "y"}};
    for (const auto& c : cas) {
        s = e.ajoutePointSaisi(c.texte);
        EXPECT_EQ(s.refus, c.refus) << c.texte;
        EXPECT_EQ(s.texteFautif, c.fautif) << c.texte;
        EXPECT_FALSE(s.faite);
    }
    // Blank text adds no point either.
    EXPECT_FALSE(e.ajoutePointSaisi("   ").faite);
    EXPECT_EQ(e.table().nbPoints, 2);
    EXPECT_EQ(e.annulations(), 2);  // refusals push nothing
}

TEST(ValeursFonctionEspace, PasteReadsOnlyEndedLinesWithADecimalComma) {
    EditionValFonEspace e;
    // The line has no end, so it is not read; the same text with its line end gives the point
    // (0.5, 2).
    e.colle("0,5\t2");
    EXPECT_EQ(e.table().nbPoints, 0);
    e.colle("0,5\t2\r\n");
    ASSERT_EQ(e.table().nbPoints, 1);
    EXPECT_EQ(e.table().abscisses[0], 0.5);
    EXPECT_EQ(e.table().ordonnees[0], 2);
    // "sans tab" has no separator and "1\tz" has no readable image. Both are passed over without
    // stopping the paste, and (3, 4) joins the first point. The count of three changes below
    // includes the very first paste, which added nothing.
    e.colle("sans tab\n1\tz\n3\t4\n");
    EXPECT_EQ(e.table().nbPoints, 2);
    EXPECT_EQ(e.annulations(), 3);  // every paste is one change
}

TEST(ValeursFonctionEspace, TheFiveHundredAndFirstAntecedentIsRefused) {
    EditionValFonEspace e;
    std::string texte;
    // Antecedents 0 to capacity - 1 fill the table exactly, in a single paste. They are already in
    // order, so antecedent i is at index i, which the check on ordonnees[10] relies on.
    for (int i = 0; i < base::capacitePointsFonction; ++i) texte += std::to_string(i) + "\t1\n";
    e.colle(texte);
    ASSERT_EQ(e.table().nbPoints, base::capacitePointsFonction);
    // 1000 is a new antecedent and would need one more place than the table has.
    EXPECT_EQ(e.ajoutePointSaisi("1000 1").refus, fen::RefusValFon::saturee);
    // An antecedent already there only changes its image.
    EXPECT_TRUE(e.ajoutePointSaisi("10 9").faite);
    EXPECT_EQ(e.table().ordonnees[10], 9);
}

TEST(ValeursFonctionEspace, ElevenChangesKeepTenUndoStatesAndRedoComesBack) {
    EditionValFonEspace e;
    // Each change keeps the state before it: the empty table, then 1 to 10 points. That makes
    // eleven states for ten places, so the empty table is lost.
    for (int i = 1; i <= 11; ++i) e.ajoutePointSaisi(std::to_string(i) + " " + std::to_string(i));
    EXPECT_EQ(e.annulations(), 10);
    // defaire gives false once no state is left. All ten states have then moved over to the redo
    // side.
    while (e.defaire()) {}
    EXPECT_EQ(e.retablissements(), 10);
    EXPECT_EQ(e.table().nbPoints, 1);  // the first point's state fell off the history
    EXPECT_TRUE(e.refaire());
    EXPECT_EQ(e.table().nbPoints, 2);
    // A new change drops the redo states.
    e.ajoutePointSaisi("20 1");
    EXPECT_EQ(e.retablissements(), 0);
    EXPECT_FALSE(e.refaire());
}

TEST(ValeursFonctionEspace, ARunOfDeletionsIsUndoneInOneStep) {
    EditionValFonEspace e;
    e.colle("1\t1\n2\t2\n3\t3\n4\t4\n");
    // Positions count from 1, so 5 is past the end of four points and nothing is deleted.
    EXPECT_FALSE(e.supprime(5, 6));
    EXPECT_TRUE(e.supprime(1, 1));
    EXPECT_EQ(e.table().xMin, 2);
    // 3 to 9 becomes 3 to 3: of the antecedents 2, 3, 4 the last goes, and the maximum falls to 3.
    EXPECT_TRUE(e.supprime(3, 9));  // cut to the point count
    EXPECT_EQ(e.table().nbPoints, 2);
    EXPECT_EQ(e.table().xMax, 3);
    // One state for the paste and one for the two deletions together. The single undo below
    // therefore brings back all four points.
    EXPECT_EQ(e.annulations(), 2);
    e.defaire();
    EXPECT_EQ(e.table().nbPoints, 4);
    EXPECT_TRUE(e.supprime(1, 4));
    EXPECT_EQ(e.table().nbPoints, 0);
}

// Ok on a figure read as the library reads it, its host noting what it is told.
class ValeursFonctionOk : public essai::TexteLuEspace {
protected:
    static constexpr std::int16_t numero = 11;
    // Declared before the window whose handler fills it, so it is still alive while that window is
    // being destroyed.
    std::vector<plat::WParam> valFonHote;
    plat::FunctionWindow hote{[this](plat::Hwnd, std::uint32_t message, plat::WParam w, plat::LParam) -> plat::LResult {
        // The host is told by key releases whose key code says what changed; other messages are
        // ignored.
        if (message == plat::WM_KEYUP) valFonHote.push_back(w);
        return 0;
    }};
    EditionValFonKR edition;

    void SetUp() override {
        TexteLuEspace::SetUp();
        f.numeroFigure = numero;
        f.fenetreHote = hote.handle();
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        // The table given to Ok in these tests: the points (1, 2) and (3, 5).
        edition.colle("1\t2\n3\t5\n");
    }
    // The figure leaves the table and loses its host before the base takes it down.
    void TearDown() override {
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreHote = 0;
        TexteLuEspace::TearDown();
    }
    // Takes slots until the store answers 0, which means full. No object owns them, so the number
    // of objects does not change.
    void remplitStock() {
        while (nouvelleFonctionObjet(f, codeFonctionParValeurs) != 0) {}
    }
    int saturationsMontrees() const {
        int n = 0;
        // Looks for part of a word, so the check does not depend on the full wording of the
        // message.
        for (const auto& d : boites.demandes) n += d.text.find("satur") != std::string::npos;
        return n;
    }

private:
    TfigureKorimble* slotAvant_ = nullptr;
};

TEST_F(ValeursFonctionOk, ANewNameMakesAFunctionByValuesAndTellsTheHost) {
    std::uint8_t k = 0;
    // The blanks around the name are removed: the same function is found again below as "h".
    ASSERT_EQ(valideValeursFonction(numero, " h ", edition.table(), true, k), 0);
    ASSERT_EQ(k, f.nombreObjets);
    EXPECT_EQ(objet(f, k).codeConstruction, codeFonctionParValeurs);
    const Tfonction* t = fonctionObjet(f, k);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nbPoints, 2);
    EXPECT_EQ(t->ordonnees[1], 5);
    EXPECT_EQ(t->interpolee, 1);
    EXPECT_EQ(f.figureModifiee, 1);
    // The host hears of the text first and of the figure second, once each.
    EXPECT_EQ(valFonHote, (std::vector<plat::WParam>{toucheTexteModifie, toucheFigureModifiee}));

    // Ok again on the same name asks first, then changes its table in place.
    edition.colle("4\t4\n");
    const int objets = f.nombreObjets;
    // The box has not been answered with yes, so Ok gives erreurAnnulee and the stored table keeps
    // its two points, though the edited one has three.
    EXPECT_EQ(valideValeursFonction(numero, "h", edition.table(), false, k), erreurAnnulee);
    EXPECT_EQ(fonctionObjet(f, k)->nbPoints, 2);
    boites.reponse = plat::IDYES;
    ASSERT_EQ(valideValeursFonction(numero, "h", edition.table(), false, k), 0);
    EXPECT_EQ(f.nombreObjets, objets);
    EXPECT_EQ(fonctionObjet(f, k)->nbPoints, 3);
    EXPECT_EQ(fonctionObjet(f, k)->interpolee, 0);
}

// What the window sets, the figure's text says and reads back: a new function and one changed
// in place, each way.
TEST_F(ValeursFonctionOk, InterpolationOrNotIsWrittenAndReadBackAsTheWindowSetIt) {
    struct Cas {
        const char* nom;
        bool interpolee;
        const char* motCle;
    };
    // The first case makes h; the next two change it in place, turning interpolation on and then
    // off again, so that a flag left over from the former state would show.
    const Cas cas[] = {{"h", false, "(sans interpolation)"}, {"h", true, "(avec interpolation)"},
                       {"h", false, "(sans interpolation)"}, {"fv", true, "(avec interpolation)"}};
    boites.reponse = plat::IDYES;  // a name already there is changed in place
    std::vector<std::string> textes;
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + (c.interpolee ? " avec" : " sans"));
        std::uint8_t k = 0;
        ASSERT_EQ(valideValeursFonction(numero, c.nom, edition.table(), c.interpolee, k), 0);
        ASSERT_NE(fonctionObjet(f, k), nullptr);
        EXPECT_EQ(fonctionObjet(f, k)->interpolee, c.interpolee ? 1 : 0);
        // The text is kept at each step because the next case changes the same figure.
        textes.push_back(ecrit(f));
        // The literal is split after \xE9 because the following f is a hexadecimal digit and would
        // be taken into the escape.
        const std::string ligne = c.nom + std::string(" fonction d\xE9" "finie par valeurs ") + c.motCle;
        EXPECT_NE(textes.back().find(ligne), std::string::npos) << utf8(textes.back());
    }
    for (std::size_t i = 0; i < textes.size(); ++i) {
        const Cas& c = cas[i];
        SCOPED_TRACE(std::string(c.nom) + (c.interpolee ? " avec" : " sans"));
        essai::FigureNeuve relue;
        relue->rectangleClient = f.rectangleClient;
        ASSERT_EQ(litTexteFigure(*relue, textes[i], 2), 0) << utf8(textes[i]);
        const int r = numeroObjetDesigne(*relue, c.nom);
        ASSERT_GT(r, 0);
        ASSERT_NE(fonctionObjet(*relue, static_cast<std::uint8_t>(r)), nullptr);
        EXPECT_EQ(fonctionObjet(*relue, static_cast<std::uint8_t>(r))->interpolee, c.interpolee ? 1 : 0);
    }
}

TEST_F(ValeursFonctionOk, WithTheStoreFullAFormulaRedefinedByValuesReusesItsSlot) {
    // g is made before the store is filled, so it already holds its slot and no other is free
    // afterwards. Ok can then succeed in no other way than by taking that slot over.
    const std::uint8_t g = essai::creeObjet(f, codeFonctionUneVariable, "g", {}, {}, {"x+1"});
    remplitStock();
    boites.reponse = plat::IDYES;  // the redefinition is confirmed
    std::uint8_t k = 0;
    EXPECT_EQ(valideValeursFonction(numero, "g", edition.table(), false, k), 0);
    // A redefined object keeps its number, so what refers to it still does.
    EXPECT_EQ(k, g);
    EXPECT_EQ(objet(f, g).codeConstruction, codeFonctionParValeurs);
    ASSERT_NE(fonctionObjet(f, g), nullptr);
    EXPECT_EQ(fonctionObjet(f, g)->nbPoints, 2);
    EXPECT_EQ(saturationsMontrees(), 0);

    // A new function still finds no room.
    const int objets = f.nombreObjets;
    // h has no slot to give back, so it is refused: no object is added and the box is shown once.
    EXPECT_EQ(valideValeursFonction(numero, "h", edition.table(), false, k), erreurStructureSaturee);
    EXPECT_EQ(f.nombreObjets, objets);
    EXPECT_EQ(saturationsMontrees(), 1);
}

}  // namespace
}  // namespace kr
