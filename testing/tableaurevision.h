#pragma once
// The table of values over a figure in a host, checked alike in both libraries: a number n in
// [0, a] whose value the rows move with its bound, c = sqrt(a - 1) with no value in the first
// rows, a random assignment of n. The table built, scrolled where it scrolls, copied and its comma
// switched, through the window's own handlers, leaves the written figure byte for byte, its
// revision and a waiting redo as they were.
#include <gtest/gtest.h>

#include <QAction>
#include <QTableWidget>
#include <QTest>
#include <cstdint>
#include <functional>
#include <string>

#include "fenetres/tableauvaleurs.h"
#include "platform/cp1252.h"
#include "platform/window.h"

namespace vktest {

// What a library gives the check: its figure's first line and a line that adds a point B, a
// figure in a host made from a text, its entry points, undo and redo through its dispatcher, its
// open table, and a look into its figures.
struct BibliothequeTableauRevision {
    const char* entete;
    const char* ligneB;
    std::function<std::int32_t(const std::string&)> cree;
    std::function<std::string(std::int32_t)> ecrit;
    std::function<void(std::int32_t, const std::string&)> executeTexte;
    std::function<void(std::int32_t, const char*)> executeCommande;
    std::function<void(std::int32_t)> annule;
    std::function<bool(std::int32_t)> retablit;  // false when nothing waited
    std::function<bool(std::int32_t)> retablissementPossible;
    std::function<std::uint64_t(std::int32_t)> revision;
    std::function<fen::TFenetreDuTableauDeValeurs*()> tableau;
    std::function<void()> fermeAnnexe;
    bool defilement;
};

namespace detail {

inline void declencheTableau(fen::TFenetreDuTableauDeValeurs& t, const char* nom) {
    auto* a = t.frame() ? t.frame()->findChild<QAction*>(nom) : nullptr;
    ASSERT_NE(a, nullptr) << nom;
    a->trigger();
    plat::pumpUntilIdle();
}

inline void toucheTableau(fen::TFenetreDuTableauDeValeurs& t, int ligne, Qt::Key k) {
    auto* g = t.client()->findChild<QTableWidget*>("TableauDeValeurs");
    ASSERT_NE(g, nullptr);
    g->setCurrentCell(ligne, 0);
    QTest::keyClick(g, k);
    plat::pumpUntilIdle();
}

}  // namespace detail

inline void verifieTableauRevision(const BibliothequeTableauRevision& b) {
    const std::string texte = plat::utf8ToCp1252(
        std::string(b.entete) +
        "\r\na réel libre\r\n   Objet libre a, paramètre: 3\r\nb = a*a - 1\r\nc = sqrt(a-1)\r\n"
        "n entier libre de [0,a]\r\n   Objet libre n, paramètre: 2\r\nH (touche h) affectation aléatoire de n\r\n"
        "tv (touche V) tableau de (a,1) (b,2) (c,2) (n,0) à partir de 0 (pas 0.5) (4 lignes)\r\nFin de la figure");
    const std::int32_t n = b.cree(texte);
    ASSERT_GT(n, 0);
    // B added by a whole text, then undone: a redo waits.
    std::string avecB = b.ecrit(n);
    avecB.insert(avecB.find("Fin de la figure"), plat::utf8ToCp1252(b.ligneB));
    b.executeTexte(n, avecB);
    avecB = b.ecrit(n);
    b.annule(n);
    ASSERT_TRUE(b.retablissementPossible(n));
    const std::string avant = b.ecrit(n);
    ASSERT_NE(avant.find(plat::utf8ToCp1252("Objet libre n, paramètre: 2\r\n")), std::string::npos) << avant;
    const std::uint64_t revision = b.revision(n);

    b.executeCommande(n, "tv");
    fen::TFenetreDuTableauDeValeurs* t = b.tableau();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->colonnes(), 4);
    // a from 0 by 0.5: c has no value below 1, n is 0 while its bound is below 1.
    EXPECT_EQ(t->cellule(1, 2), " *");
    EXPECT_EQ(t->cellule(2, 2), " *");
    EXPECT_EQ(t->cellule(3, 2), " 0");
    EXPECT_EQ(t->cellule(1, 3), " 0");
    if (b.defilement) {
        detail::toucheTableau(*t, 4, Qt::Key_Down);
        detail::toucheTableau(*t, 1, Qt::Key_PageUp);
        EXPECT_EQ(t->cellule(1, 0), "-1,5");
        EXPECT_EQ(t->cellule(1, 2), " *");
    }
    detail::declencheTableau(*t, "CopierLeTableau");
    detail::declencheTableau(*t, "UtiliserLaVirgule");
    EXPECT_FALSE(t->virguleDecimale());
    b.fermeAnnexe();

    EXPECT_TRUE(b.ecrit(n) == avant) << b.ecrit(n);
    EXPECT_EQ(b.revision(n), revision);
    ASSERT_TRUE(b.retablissementPossible(n)) << "redo was dropped";
    EXPECT_TRUE(b.retablit(n));
    EXPECT_TRUE(b.ecrit(n) == avecB);
}

}  // namespace vktest
