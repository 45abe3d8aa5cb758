// The recall list: its groups and entries, the labels, where it opens and how large, scrolled
// to the created objects; the figures it refuses; its closing.
//
// rappels.png, beside the test program, is the list of a figure with objects in the four
// groups, one of them invalid. Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='Rappels*Image*'
#include <gtest/gtest.h>

#include <QLabel>

#include "plane/dialogs/filtremenus.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/rappels.h"
#include "plane/dialogs/tests/figuresenfenetre.h"
#include "plane/model/styles.h"
#include "plane/text/definitions.h"
#include "platform/keys.h"
#include "platform/qtext.h"
#include "testing/photos.h"

namespace vr::test {
namespace {

// Free points A and B, [AB], a display D and a command C, in that order.
const std::vector<std::string> quatreGroupes = [] {
    // The display and the command come last and each fill a group of their own, so the list has
    // four headers. The first test checks their categories once the figure is open, because the
    // expected groups depend on them.
    std::vector<std::string> l = lignesSegmentAB();
    l.emplace_back("D affichage du texte: bonjour");
    l.emplace_back("C (touche c) dessin en bloc de A");
    return l;
}();

// Two parallel lines and their intersection, which cannot be.
const std::vector<std::string> paralleles = [] {
    // d passes through E, at (0, 3), and is parallel to (AB), so the two lines never meet and M
    // has no position. M is written last, which is why the tests find it as the last entry of the
    // list.
    std::vector<std::string> l = lignesSegmentAB();
    for (const char* x : {"E point libre", "Objet libre E, param\xE8tres: 0, 3", "Droite (AB)",
                          "d droite parall\xE8le \xE0 (AB) passant par E",
                          "M point d'intersection des droites (AB) et d"})
        l.emplace_back(x);
    return l;
}();

// The literal is cut after two of its escapes because a hexadecimal escape takes in every hex
// digit that follows it: the D and the F would be read as part of the character code.
const std::string entetePredefinis = "$r----- OBJETS PR\xC9" "D\xC9" "FINIS -----";
// No cut is needed here, since a backslash and an S both end a hexadecimal escape.
const std::string enteteCrees = "$r----- OBJETS CR\xC9\xC9S -----";

// The helpers ask for the open list at each call instead of keeping a pointer, so they follow the
// window as it opens, closes and opens again within one test. With no list open, rappels() is
// null.
class Rappels : public FiguresEnFenetre {
protected:
    TVRrappels* rappels() const { return rappelsOuverts(); }
    // Null when no list is open, when the window has no frame or when no child bears that name.
    // The tests use the result directly, so they first assert that the list is open.
    QLabel* label(const char* nom) const {
        return rappels() && rappels()->frame() ? rappels()->frame()->findChild<QLabel*>(nom) : nullptr;
    }
    // Headers are rows like the others, so an index in this vector is also the row number in the
    // list. With no list open the vector is empty.
    std::vector<std::string> entrees() const {
        std::vector<std::string> t;
        const ListeMath* l = rappels() ? rappels()->liste() : nullptr;
        for (int i = 0; l && i < l->nombre(); ++i) t.emplace_back(l->ligne(i).texte.c_str());
        return t;
    }
    // The first entry shown.
    int enHaut() const {
        // Pending events run first, so that a layout or a scroll still waiting is done before the
        // position is read.
        QCoreApplication::processEvents();
        const ListeMath* l = rappels()->liste();
        // The point is in the list's visible area, not in its whole content: one pixel below the
        // top edge, it falls on whichever row the scrolling has brought there. The row is -1 if
        // there is no entry at that place.
        return l->indexAt(QPoint(ListeMath::marge, 1)).row();
    }
    // Measured on the client area, so that a border or a title does not enter into the comparison.
    std::pair<std::int32_t, std::int32_t> taille() const {
        const plat::Rect r = rappels()->clientRect();
        return {r.right - r.left, r.bottom - r.top};
    }
    // The expected texts come from the function that words one object, so the comparisons bear on
    // which objects are listed and in what order, not on the wording itself.
    std::vector<std::string> definitions(std::int32_t n, std::initializer_list<int> objets) {
        std::vector<std::string> t;
        for (int i : objets) t.push_back(definitionObjetRappel(figure(n), i));
        return t;
    }
    // b must be another vector than a: a vector's own range cannot be inserted into itself.
    static void ajoute(std::vector<std::string>& a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
    }
};

TEST_F(Rappels, TheFourGroupsInTheirOrderScrolledToTheCreatedObjects) {
    const std::int32_t n = ouvreFigure(quatreGroupes);
    ASSERT_GT(n, 0);
    // A line refused when the figure is read would show as a message box. The streamed text is
    // evaluated only if the check fails, so front() is not called on an empty vector.
    ASSERT_TRUE(textesBoites().empty()) << textesBoites().front();
    TfigureVarenda& f = figure(n);
    const int a = numero(n, "A"), b = numero(n, "B"), ab = numero(n, "[AB]"), d = numero(n, "D"), c = numero(n, "C");
    ASSERT_EQ(objetNumero(f, d).categorie, categorieAffichage);
    ASSERT_EQ(objetNumero(f, c).categorie, categorieCommande);

    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    EXPECT_TRUE(textesBoites().empty());
    const TtableDesVariablesPartagees* t = tablePartagee();
    EXPECT_EQ(t->typeFenetreAnnexe, typeAnnexeRappels);
    EXPECT_EQ(t->fenetreAnnexe, rappels()->handle());
    EXPECT_EQ(plat::getParent(rappels()->handle()), principale.handle());
    EXPECT_TRUE(plat::isWindowVisible(rappels()->handle()));
    EXPECT_EQ(plat::getWindowText(rappels()->handle()), std::string(f.titre.vue()) + "Objets de la figure");

    std::vector<std::string> attendues{entetePredefinis};
    // The predefined objects hold numbers 1 to 8 in a figure, before those its text creates, so
    // they can be named here without looking them up.
    ajoute(attendues, definitions(n, {1, 2, 3, 4, 5, 6, 7, 8}));
    attendues.push_back(enteteCrees);
    ajoute(attendues, definitions(n, {a, b, ab}));
    attendues.push_back("$r----- AFFICHAGES -----");
    ajoute(attendues, definitions(n, {d}));
    attendues.push_back("$r----- COMMANDES -----");
    ajoute(attendues, definitions(n, {c}));
    EXPECT_EQ(entrees(), attendues);
    // The first header is row 0 and the eight predefined objects are rows 1 to 8, so the header of
    // the created objects is row 9, and the list opens with that row at the top.
    EXPECT_EQ(rappels()->indexEnteteCrees(), 9);
    EXPECT_EQ(enHaut(), 9);
    EXPECT_TRUE(label("LabelNonValide")->isHidden());
    EXPECT_TRUE(label("LabelIndisponible")->isHidden());

    // At the parent's top left corner, as wide as the widest entry and as high as all of them,
    // the list filling it.
    const ListeMath* l = rappels()->liste();
    // The size is worked out again from the rows. The widest entry counts only beyond 200, and
    // each row adds its height plus one pixel to a base of 15. With a widest entry of 180 and
    // three rows 20 high, this gives 200 + 15 = 215 by 15 + 3 * 21 = 78.
    std::int32_t large = 200, haut = 15;
    for (int i = 0; i < l->nombre(); ++i) {
        large = std::max(large, l->ligne(i).largeur);
        haut += ListeMath::hauteurLigne(l->ligne(i)) + 1;
    }
    EXPECT_EQ(taille(), (std::pair{large + 15, haut}));
    plat::Rect r{};
    ASSERT_TRUE(plat::getWindowRect(rappels()->handle(), r));
    plat::Point coin{0, 0};
    // getWindowRect answers in screen coordinates, so the parent's client origin is converted to
    // them before the corners are compared.
    plat::clientToScreen(principale.handle(), coin);
    EXPECT_EQ(r.left, coin.x);
    EXPECT_EQ(r.top, coin.y);
    EXPECT_EQ(l->geometry(), QRect(0, 0, large + 15, haut));

    // The figure's key and command ask again: the open list comes back.
    TVRrappels* ouverte = rappels();
    // The same pointer after the command and after the key shows that neither opened a second list
    // in place of the first.
    commande(n, 78);
    touche(n, plat::VK_F1 + 1);
    EXPECT_EQ(rappels(), ouverte);
}

TEST_F(Rappels, ANewFigureHasOneGroupShownFromItsTop) {
    const std::int32_t n = nouvelleFigure();
    commande(n, 78);
    ASSERT_NE(rappels(), nullptr);
    std::vector<std::string> attendues{entetePredefinis};
    ajoute(attendues, definitions(n, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(entrees(), attendues);
    // With no created object there is no second header. The index is then 0, and scrolling to it
    // leaves the list at its top.
    EXPECT_EQ(rappels()->indexEnteteCrees(), 0);
    EXPECT_EQ(enHaut(), 0);
}

TEST_F(Rappels, InvalidForbiddenToPilotAndForbiddenObjects) {
    const std::int32_t n = ouvreFigure(paralleles);
    TfigureVarenda& f = figure(n);
    const int m = numero(n, "M"), b = numero(n, "B");
    ASSERT_GT(m, 0);
    // The rest of the test means nothing unless M is invalid, so this is asserted before the list
    // is opened.
    ASSERT_TRUE(objetNumero(f, m).nonValide);
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    const std::vector<std::string> e = entrees();
    ASSERT_FALSE(e.empty());
    // M is the last object created and the figure has no display or command after it, so no other
    // group follows and M closes the list.
    EXPECT_EQ(e.back(), definitionObjetRappel(f, m));
    EXPECT_TRUE(e.back().starts_with("xx ")) << e.back();
    EXPECT_FALSE(label("LabelNonValide")->isHidden());
    EXPECT_EQ(plat::fromQString(label("LabelNonValide")->text()), "xx objet actuellement non valide");
    EXPECT_TRUE(label("LabelIndisponible")->isHidden());
    // The labels stand above the list.
    EXPECT_EQ(rappels()->liste()->geometry().top(), label("LabelNonValide")->geometry().bottom() + 1);
    // The list is closed before B is marked, so that the next one is filled from the figure with
    // the mark in place.
    fermeFenetreAnnexe();

    // B forbidden to pilot is marked, and so is the list.
    fixeMarqueObjet(objetNumero(f, b), marqueBloque, true);
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    // Row 11 is B: a header, eight predefined objects, the header of the created objects at row 9,
    // A at 10, then B.
    EXPECT_EQ(entrees()[11], definitionObjetRappel(f, b));
    EXPECT_TRUE(entrees()[11].ends_with(" (*)")) << entrees()[11];
    EXPECT_FALSE(label("LabelIndisponible")->isHidden());
    EXPECT_EQ(plat::fromQString(label("LabelIndisponible")->text()), "(*) interdit de pilotage");
    fermeFenetreAnnexe();

    // An object of forbidden access is in no group.
    std::vector<std::string> lignesFigure = quatreGroupes;
    lignesFigure.push_back("Objets d'acc\xE8s interdit: B");
    const std::int32_t sansB = ouvreFigure(lignesFigure);
    VRAfficheRappels(static_cast<std::int16_t>(sansB));
    ASSERT_NE(rappels(), nullptr);
    const std::vector<std::string> restantes = entrees();
    // The figure gives four headers, eight predefined objects, A, B, [AB], D and C, which is 17
    // rows. Without B, 16 remain.
    EXPECT_EQ(restantes.size(), 16u);
    const std::string definitionB = definitionObjetRappel(figure(sansB), numero(sansB, "B"));
    for (const std::string& x : restantes) EXPECT_NE(x, definitionB);
    EXPECT_TRUE(textesBoites().empty());
}

TEST_F(Rappels, NumbersOfNoFigureAndFiguresWithNothingToShowOpenNothing) {
    const std::int32_t n = nouvelleFigure();
    // These are zero, a negative number, 65 and the number just after the only figure opened here.
    // Each must be ignored without a message box.
    for (const std::int16_t numero : {std::int16_t{0}, std::int16_t{65}, std::int16_t{-1}, std::int16_t(n + 1)})
        VRAfficheRappels(numero);
    EXPECT_EQ(rappels(), nullptr);
    EXPECT_TRUE(textesBoites().empty());

    TfigureVarenda& f = figure(n);
    // Object numbers start at 1 and nbObjets is itself a valid number. The loop also reaches the
    // predefined objects, since any object left accessible would still give the list an entry.
    for (int i = 1; i <= f.nbObjets; ++i) fixeMarqueObjet(objetNumero(f, i), marqueAccesInterdit, true);
    VRAfficheRappels(static_cast<std::int16_t>(n));
    EXPECT_EQ(rappels(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    EXPECT_EQ(textesBoites(), (std::vector<std::string>{"Erreur !: Aucun objet disponible"}));
}

TEST_F(Rappels, ALongListStopsAtTheEdgesOfItsParent) {
    // The parent is shrunk before the list opens, because the size is compared with the parent's
    // as it is at that moment.
    principale.setClientSize(300, 200);
    std::vector<std::string> lignesFigure = {"D affichage du texte: " + std::string(150, 'w')};
    for (int i = 0; i < 20; ++i)
        ajoute(lignesFigure, {"P" + std::to_string(i) + " point libre",
                              "Objet libre P" + std::to_string(i) + ", param\xE8tres: 1, 1"});
    const std::int32_t n = ouvreFigure(lignesFigure);
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    // The 150 letters ask for more than the 300 pixels of width, and the 31 rows for more than the
    // height. The list therefore takes the full width and stops 25 pixels above the bottom: 200 -
    // 25 = 175.
    EXPECT_EQ(taille(), (std::pair{300, 200 - 25}));
    EXPECT_EQ(enHaut(), 9);
}

TEST_F(Rappels, TheCloseBoxAsksTheManagerWhichClosesItNextTimeRound) {
    const std::int32_t n = nouvelleFigure();
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    // The message is sent, so it has been handled when the call returns, yet the window is still
    // there. It goes only when the waiting messages are run, and the shared table is then back to
    // no tool window.
    plat::send(rappels()->handle(), plat::WM_CLOSE);
    EXPECT_NE(rappels(), nullptr);
    plat::pumpUntilIdle();
    EXPECT_EQ(rappels(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);

    // Another figure's tool window closes it first.
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    const std::int32_t autre = nouvelleFigure();
    // There is one place for a tool window, shared by the figures, so opening the menu filter for
    // another figure must first close the list of this one.
    commande(autre, commandeFiltreMenus);
    EXPECT_EQ(rappels(), nullptr);
    ASSERT_NE(filtreMenusOuvert(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeFiltreMenus);
}

TEST_F(Rappels, ImageOfTheFourGroupsWithAnInvalidObject) {
    std::vector<std::string> lignesFigure = paralleles;
    // The display and the command complete the four groups, while M from the parallel lines
    // supplies the invalid entry.
    ajoute(lignesFigure, {"T affichage du texte: bonjour", "C (touche c) dessin en bloc de A"});
    const std::int32_t n = ouvreFigure(lignesFigure);
    VRAfficheRappels(static_cast<std::int16_t>(n));
    ASSERT_NE(rappels(), nullptr);
    const QImage image = vktest::photo(rappels()->frame());
    // Blue entries and red headers.
    EXPECT_GT(vktest::pixelsDe(image, QColor(0, 0, 255)), 0);
    EXPECT_GT(vktest::pixelsDe(image, QColor(255, 0, 0)), 0);
    // save() returns false when the file cannot be written, so a missing or read-only folder fails
    // the test.
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(VK_DOSSIER_TESTS) + "/rappels.png")));
}

}  // namespace
}  // namespace vr::test
