// The function-by-values window: typing, pasting, deleting, its own undo, and Ok creating or
// redefining a function by values in the figure.
//
// valeurs.png, beside the test program, shows the window with five points over a figure drawing
// the graph of that function; valeurs-grande-police.png the empty window in German at 16 points.
// Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='ValeursFonction*Image*'
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTest>

#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tests/annexes.h"
#include "plane/dialogs/valeursfonction.h"
#include "plane/mathtext/memo.h"
#include "plane/model/annulation.h"
#include "plane/model/fonctions.h"
#include "plane/render/pipeline.h"
#include "plane/text/sauvegarde.h"
#include "platform/qtext.h"
#include "testing/disposition.h"
#include "testing/photos.h"

using namespace vr;

namespace {

// Each test starts with one open figure, numbered n, whose only given object is the free point A,
// so the name A is already taken. Tests act through the window's controls and then compare its
// table or the figure; boites records the message boxes and supplies the answer to a question.
class ValeursFonction : public test::AnnexesDessinees {
protected:
    std::int32_t n = 0;
    void SetUp() override {
        // The \xE8 is one byte of single-byte text. The literal needs no cut after it, because the
        // next letter, t, is not a hex digit.
        n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 0, 0"});
        ASSERT_GT(n, 0);
    }
    // Opens the window by the command message 128 sent to the figure, not by building it directly.
    // With numero 0 the fixture's figure is used. The result is null when no window opened, hence
    // the assertion after the calls.
    TFenetreValFon* ouvre(std::int32_t numero = 0) {
        TmessageFigure m{messageCommande, 128, 0, 0};
        traiteMessageVRParNumero(numero ? numero : n, &m);
        return fenetreValFonOuverte();
    }
    // Replaces the whole entry before pressing Return, so a start of pair proposed by the window,
    // such as "5 ", does not mix with the typed text.
    static void tape(TFenetreValFon& w, const std::string& texte) {
        w.editAnteIm()->setText(plat::toQString(texte));
        QTest::keyClick(w.editAnteIm(), Qt::Key_Return);
    }
    // Copies the first nbPoints pairs only; whatever the two arrays hold past that count is not
    // part of the function.
    static std::vector<std::pair<double, double>> points(const Tfonction& t) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < t.nbPoints; ++i)
            p.emplace_back(t.abscisses[static_cast<std::size_t>(i)], t.ordonnees[static_cast<std::size_t>(i)]);
        return p;
    }
    using Points = std::vector<std::pair<double, double>>;
};

TEST_F(ValeursFonction, LesPointsTapesSAjoutentEtLaSaisieSuitLaProgression) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(genreOuvert(), typeAnnexeValeursFonction);
    EXPECT_TRUE(valFonOuverte());
    // One title row and eight rows for points, even while the table is empty.
    EXPECT_EQ(w->grille()->rowCount(), 9);
    tape(*w, "1 2");
    EXPECT_EQ(points(w->table()), (Points{{1, 2}}));
    // A single point gives no step, so nothing is proposed and the entry is left empty.
    EXPECT_EQ(w->editAnteIm()->text(), "");
    tape(*w, "  3   4 ");
    EXPECT_EQ(points(w->table()), (Points{{1, 2}, {3, 4}}));
    // From 1 to 3 the step is 2, so 3 + 2 = 5 is proposed. The blank after it puts the caret at
    // position 2, ready for the image.
    EXPECT_EQ(w->editAnteIm()->text(), "5 ");
    EXPECT_EQ(w->editAnteIm()->cursorPosition(), 2);
    // Row 0 holds the titles, so row 2 is the second point and column 0 its antecedent.
    EXPECT_EQ(plat::fromQString(w->grille()->item(2, 0)->text()), "3");
    // An antecedent within 1e-6 of one there gives it a new image.
    tape(*w, "3.0000001 7");
    // 3.0000001 is 1e-7 away from 3, inside the tolerance: the count stays at 2 and only the image
    // changes from 4 to 7.
    EXPECT_EQ(points(w->table()).size(), 2u);
    EXPECT_EQ(w->table().ordonnees[1], 7);
    EXPECT_TRUE(boites.demandes.empty());

    struct Cas {
        const char* texte;
        const char* message;
    };
    // The first literal is cut after \xE9 because a hex escape swallows all the hex digits that
    // follow it, and e is one. The last case shows that a typed decimal comma is refused, though a
    // pasted one is read.
    for (const Cas c : {Cas{"7", "S\xE9parer les donn\xE9" "es avec espace."}, Cas{"a 2", "Valeur incorrecte: a"},
                        Cas{"2 b", "Valeur incorrecte: b"}, Cas{"2,5 1", "Valeur incorrecte: 2,5"}}) {
        boites.demandes.clear();
        tape(*w, c.texte);
        // The count is asserted before demandes[0] is read, since a missing box would leave
        // nothing at that index.
        ASSERT_EQ(boites.demandes.size(), 1u) << c.texte;
        EXPECT_EQ(boites.demandes[0].text, c.message);
        // A refused pair stays in the entry, so the user can correct it instead of typing it
        // again.
        EXPECT_EQ(plat::fromQString(w->editAnteIm()->text()), c.texte);
    }
    EXPECT_EQ(w->table().nbPoints, 2);
    // An empty entry does nothing.
    boites.demandes.clear();
    tape(*w, "   ");
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(ValeursFonction, CollerLitLesLignesFiniesParUnSautDeLigne) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    // Without a line end the pair is not read, and no message appears; the same pair followed by
    // CR LF gives the point (1.5, 2).
    ASSERT_TRUE(poseTexteDansPressePapiers(0, "1,5\t2"));
    w->CollerClick();
    EXPECT_EQ(w->table().nbPoints, 0);
    ASSERT_TRUE(poseTexteDansPressePapiers(0, "1,5\t2\r\n"));
    w->CollerClick();
    EXPECT_EQ(points(w->table()), (Points{{1.5, 2}}));
    // Lines without a tab or with a bad number are skipped; LF alone ends a line too.
    ASSERT_TRUE(poseTexteDansPressePapiers(0, "  -1\t 0,25 \n3 4\r\nx\t1\r\n2\t\r\n4\t5\r"));
    w->CollerClick();
    EXPECT_EQ(points(w->table()), (Points{{-1, 0.25}, {1.5, 2}, {4, 5}}));
    EXPECT_TRUE(boites.demandes.empty());
    w->CopierClick();
    // Copying writes decimal points, not commas, and ends the last line with CR LF too, so the
    // copied text meets the condition for being pasted back whole.
    EXPECT_EQ(pressePapiers(), "-1\t0.25\r\n1.5\t2\r\n4\t5\r\n");
}

TEST_F(ValeursFonction, UnPointDePlusQueCinqCentsEstRefuse) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    std::string texte;
    for (int i = 1; i <= 500; ++i) texte += std::to_string(i) + "\t0\r\n";
    // 501 lines for 500 places: the last is dropped without a box, whereas typing one point too
    // many does raise one.
    ASSERT_TRUE(poseTexteDansPressePapiers(0, texte + "501\t0\r\n"));
    w->CollerClick();
    EXPECT_EQ(w->table().nbPoints, 500);
    EXPECT_TRUE(boites.demandes.empty());
    tape(*w, "1000 1");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Structure satur\xE9" "e");
    // An antecedent already there still takes its new image.
    tape(*w, "7 1");
    // Antecedents run from 1, so 7 sits at index 6. Replacing its image needs no free place, which
    // is why the full table accepts it.
    EXPECT_EQ(w->table().ordonnees[6], 1);
    EXPECT_EQ(w->grille()->rowCount(), 501);
}

TEST_F(ValeursFonction, LaGrilleAAuMoinsHuitLignesDePoints) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    for (int i = 1; i <= 12; ++i) {
        tape(*w, std::to_string(i) + " " + std::to_string(i * i));
        // The grid keeps nine rows up to the eighth point, then grows by one for each point: 9
        // points give 10 rows and 12 give 13.
        EXPECT_EQ(w->grille()->rowCount(), std::max(i, 8) + 1) << i;
    }
    EXPECT_EQ(plat::fromQString(w->grille()->item(12, 1)->text()), "144");
}

TEST_F(ValeursFonction, SaPropreAnnulationGardeDixEtats) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->defaireActif());
    // Eleven edits are one more than the undo keeps, so the oldest state, the empty table, is lost
    // and undoing stops at the first point.
    for (int i = 1; i <= 11; ++i) tape(*w, std::to_string(i) + " 0");
    int defaits = 0;
    while (w->defaireActif()) {
        w->DefaireClick();
        ++defaits;
    }
    EXPECT_EQ(defaits, 10);
    EXPECT_EQ(points(w->table()), (Points{{1, 0}}));
    EXPECT_TRUE(w->refaireActif());
    // Two redos bring back the second and third points, going from one point to three and leaving
    // later states still to redo.
    w->RefaireClick();
    w->RefaireClick();
    EXPECT_EQ(w->table().nbPoints, 3);
    EXPECT_TRUE(w->defaireActif());
    // A new edit after an undo ends the redo.
    tape(*w, "20 0");
    // Adding 20 to the three points makes four, and the states that held points 4 to 11 can no
    // longer be reached.
    EXPECT_FALSE(w->refaireActif());
    EXPECT_EQ(w->table().nbPoints, 4);
}

TEST_F(ValeursFonction, DesSuppressionsDeSuiteSAnnulentEnUneFois) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    for (int i = 1; i <= 5; ++i) tape(*w, std::to_string(i) + " " + std::to_string(10 * i));
    // Read before the deletions, so that the two of them together can be shown to add a single
    // undo state.
    const int annulations = w->annulations();
    QTableWidget* g = w->grille();
    // Rows 2 and 3 are points 2 and 3 because row 0 is the title row. Both columns are selected.
    g->setRangeSelected(QTableWidgetSelectionRange(2, 0, 3, 1), true);
    w->supprimeSelectionValFon();
    EXPECT_EQ(points(w->table()), (Points{{1, 10}, {4, 40}, {5, 50}}));
    g->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 1), true);
    // The Delete key pressed in the grid takes the same effect as the direct call above. The
    // remaining points have moved up, so row 1 is now (1, 10).
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(points(w->table()), (Points{{4, 40}, {5, 50}}));
    // The bounds follow the remaining end points: once 1 has gone, the table runs from 4 to 5.
    EXPECT_EQ(w->table().xMin, 4);
    EXPECT_EQ(w->table().xMax, 5);
    EXPECT_EQ(w->annulations(), annulations + 1);
    w->DefaireClick();
    // One undo restores all three deleted points, not just the last one.
    EXPECT_EQ(w->table().nbPoints, 5);
    // The whole table at once.
    w->SelectionnerToutClick();
    w->supprimeSelectionValFon();
    EXPECT_EQ(w->table().nbPoints, 0);
    // A selection below the last point deletes nothing.
    tape(*w, "1 1");
    // Only row 1 is filled here, so rows 5 and 6 are blank. The attempt must not push an undo
    // state either, or the next undo would appear to do nothing.
    g->setRangeSelected(QTableWidgetSelectionRange(5, 0, 6, 1), true);
    const int avant = w->annulations();
    w->supprimeSelectionValFon();
    EXPECT_EQ(w->table().nbPoints, 1);
    EXPECT_EQ(w->annulations(), avant);
}

TEST_F(ValeursFonction, OkCreeLaFonctionEtLaFigureEstModifiee) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    tape(*w, "0 1");
    tape(*w, "2 5");
    w->editNom()->setText("f");
    w->interpolation()->setChecked(true);
    // Editing in the window leaves the figure untouched; only Ok may set its modified state,
    // checked again below.
    ASSERT_EQ(VRfigureModifiee(n), 0);
    // Ok closes the window, so w is not used after this call; the checks go through the figure
    // instead.
    w->BoutonOkClick();
    traiteMessages();
    EXPECT_EQ(fenetreValFonOuverte(), nullptr);
    EXPECT_EQ(genreOuvert(), 0);
    TfigureVarenda& f = figure(n);
    const int k = numero(n, "f");
    ASSERT_GT(k, 0);
    // A new name takes the next free number, making the function the last object of the figure.
    EXPECT_EQ(k, f.nbObjets);
    EXPECT_EQ(objetNumero(f, k).codeConstruction, codeFonctionParValeurs);
    EXPECT_EQ(objetNumero(f, k).categorie, categorieFonction);
    const Tfonction* t = fonctionObjet(f, static_cast<std::uint8_t>(k));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(points(*t), (Points{{0, 1}, {2, 5}}));
    EXPECT_EQ(t->interpolee, 1);
    EXPECT_EQ(VRfigureModifiee(n), 1);
    EXPECT_EQ(f.commandeDialogue, 128);
    std::string texte;
    ASSERT_EQ(ecritTexteFigure(f, texte), 0);
    EXPECT_NE(texte.find("Valeurs pour f: (0,1) (2,5)"), std::string::npos) << texte;
    // A single figure undo removes the whole function, since Ok pushes one state before its first
    // change. The name is then unknown and its number is 0.
    ASSERT_TRUE(annule(figure(n)));
    EXPECT_EQ(numero(n, "f"), 0);
}

// A hosted figure's host hears of the new function, its menus to refresh, as after the dialog.
TEST_F(ValeursFonction, OkPrevientLHote) {
    std::vector<plat::WParam> touches;
    // Stands in for the host window and keeps the key code of each key-up message, the form in
    // which the figure reports its changes.
    plat::FunctionWindow hote([&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) {
        if (m == plat::WM_KEYUP) touches.push_back(w);
        return plat::LResult{0};
    });
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    tape(*w, "0 1");
    w->editNom()->setText("h");
    // The host is attached just around Ok, so messages sent while opening or typing are not
    // recorded. It is detached before hote, a local window, is destroyed.
    figure(n).fenetreHote = hote.handle();
    w->BoutonOkClick();
    figure(n).fenetreHote = 0;
    // Order matters as well as content: the changed text is announced before the changed figure.
    EXPECT_EQ(touches, (std::vector<plat::WParam>{toucheTexteModifie, toucheFigureModifiee}));
    EXPECT_GT(numero(n, "h"), 0);
}

TEST_F(ValeursFonction, AnnulerEtLesErreursDeNomLaissentLaFigure) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    tape(*w, "0 1");
    const int objets = figure(n).nbObjets;
    // A point already has that name.
    w->editNom()->setText("A");
    w->BoutonOkClick();
    // The refusal shows one box and leaves the window open with its points, so another name can be
    // tried.
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(fenetreValFonOuverte(), w);
    // Escape in the name field cancels the window just as its button does, without adding an
    // object or marking the figure modified.
    QTest::keyClick(w->editNom(), Qt::Key_Escape);
    traiteMessages();
    EXPECT_EQ(fenetreValFonOuverte(), nullptr);
    EXPECT_EQ(figure(n).nbObjets, objets);
    EXPECT_EQ(figure(n).figureModifiee, 0);
}

// The modification command hands a function by values over; Ok redefines it in place and the
// objects built on it follow.
TEST_F(ValeursFonction, LaFonctionChoisieParLaModificationEstRedefinieSurPlace) {
    const std::int32_t p = ouvreFigure({"f fonction d\xE9" "finie par valeurs (avec interpolation)",
                                        "Valeurs pour f: (0,0) (1,1) (2,4)", "g graphe de f sur [0,2] (rep\xE8re Roxy)"});
    ASSERT_GT(p, 0);
    TfigureVarenda& f = figure(p);
    const int kf = numero(p, "f"), kg = numero(p, "g");
    ASSERT_GT(kf, 0);
    ASSERT_GT(kg, kf);
    const std::uint8_t caseAvant = objetNumero(f, kf).caseFonction;
    const int objets = f.nbObjets;
    std::vector<std::int32_t> avant;
    const TdescripteurObjet& g = objetNumero(f, kg);
    // Keeps the heights of the graph's points before the change. g is a reference, so the second
    // loop, after Ok, reads the graph as recalculated.
    for (int i = 0; i < g.nbPointsObj; ++i) avant.push_back(sommetNumero(f, g.premierPoint + i).y);

    ASSERT_TRUE(crochetsDialogues.editeFonctionParValeurs);
    // This only leaves f pending; the window opened next for the same figure takes it, with its
    // name, points and interpolation.
    crochetsDialogues.editeFonctionParValeurs(f, kf);
    TFenetreValFon* w = ouvre(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objet(), kf);
    EXPECT_EQ(plat::fromQString(w->editNom()->text()), "f");
    EXPECT_EQ(points(w->table()), (Points{{0, 0}, {1, 1}, {2, 4}}));
    EXPECT_TRUE(w->interpolation()->isChecked());
    // 1.5 falls between two existing antecedents, so the point must be inserted third, not
    // appended. On [0,2] the curve now dips to -3, which has to change the graph's heights.
    tape(*w, "1.5 -3");
    // The user confirms the redefinition.
    boites.reponse = plat::IDYES;
    w->BoutonOkClick();
    traiteMessages();
    // An unchanged count, number and function slot together show that f was redefined in place, so
    // g still refers to it.
    EXPECT_EQ(f.nbObjets, objets);
    EXPECT_EQ(numero(p, "f"), kf);
    EXPECT_EQ(objetNumero(f, kf).caseFonction, caseAvant);
    EXPECT_EQ(points(*fonctionObjet(f, static_cast<std::uint8_t>(kf))), (Points{{0, 0}, {1, 1}, {1.5, -3}, {2, 4}}));
    std::vector<std::int32_t> apres;
    for (int i = 0; i < g.nbPointsObj; ++i) apres.push_back(sommetNumero(f, g.premierPoint + i).y);
    EXPECT_NE(apres, avant);
    EXPECT_EQ(VRfigureModifiee(p), 1);

    // The next window of that figure is a new function again.
    w = ouvre(p);
    ASSERT_NE(w, nullptr);
    // Opening the window consumed the pending request, so the second one starts with object 0 and
    // an empty table.
    EXPECT_EQ(w->objet(), 0);
    EXPECT_EQ(w->table().nbPoints, 0);
}

// Another construction named like the new function becomes a function by values in its own
// function slot.
TEST_F(ValeursFonction, UneAutreConstructionRedefinieGardeSaCase) {
    const std::int32_t p = ouvreFigure({"f fonction: x|->x^2", "g graphe de f sur [0,2] (rep\xE8re Roxy)"});
    ASSERT_GT(p, 0);
    TfigureVarenda& f = figure(p);
    const int kf = numero(p, "f");
    ASSERT_GT(kf, 0);
    ASSERT_NE(objetNumero(f, kf).codeConstruction, codeFonctionParValeurs);
    const std::uint8_t caseAvant = objetNumero(f, kf).caseFonction;
    // A function by formula already owns a slot, which sends Ok through the branch that reuses it
    // instead of looking for a free one.
    ASSERT_NE(caseAvant, 0);
    TFenetreValFon* w = ouvre(p);
    ASSERT_NE(w, nullptr);
    tape(*w, "0 3");
    tape(*w, "2 3");
    w->editNom()->setText("f");
    boites.reponse = plat::IDYES;
    w->BoutonOkClick();
    traiteMessages();
    EXPECT_EQ(numero(p, "f"), kf);
    EXPECT_EQ(objetNumero(f, kf).codeConstruction, codeFonctionParValeurs);
    EXPECT_EQ(objetNumero(f, kf).caseFonction, caseAvant);
    const Tfonction* t = fonctionObjet(f, static_cast<std::uint8_t>(kf));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->genreFonction, fonctionParValeurs);
    EXPECT_EQ(points(*t), (Points{{0, 3}, {2, 3}}));
    std::string texte;
    // Writing the figure as text reads names and descriptors again, so success here also covers
    // the name that was removed and added back at the end.
    EXPECT_EQ(ecritTexteFigure(f, texte), 0);
}

TEST_F(ValeursFonction, LObjetEnAttenteSuitLaRenumerotation) {
    const std::int32_t p = ouvreFigure({"B point libre", "Objet libre B, param\xE8tres: 1, 1",
                                        "f fonction d\xE9" "finie par valeurs (sans interpolation)",
                                        "Valeurs pour f: (0,0) (1,1)"});
    ASSERT_GT(p, 0);
    TfigureVarenda& f = figure(p);
    const int kf = numero(p, "f"), kb = numero(p, "B");
    crochetsDialogues.editeFonctionParValeurs(f, kf);
    TnouveauxNumeros nouveaux = numerosInchanges();
    // The array is indexed by old number and gives the new one; here f and B trade places. Only
    // the hook runs and the figure's objects do not move, so the object number alone is checked.
    nouveaux[static_cast<std::size_t>(kf)] = static_cast<std::uint8_t>(kb);
    nouveaux[static_cast<std::size_t>(kb)] = static_cast<std::uint8_t>(kf);
    crochetsDialogues.renumeroteObjets(f, nouveaux);
    TFenetreValFon* w = ouvre(p);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objet(), kb);
    nouveaux = numerosInchanges();
    // A new number of 0 means that the object is gone. The open window then falls back to defining
    // a new function.
    nouveaux[static_cast<std::size_t>(kb)] = 0;
    crochetsDialogues.renumeroteObjets(f, nouveaux);
    EXPECT_EQ(w->objet(), 0);
}

TEST_F(ValeursFonction, Image) {
    const std::int32_t p = ouvreFigure({"f fonction d\xE9" "finie par valeurs (avec interpolation)",
                                        "Valeurs pour f: (-4,1) (-2,3) (0,0) (2,2) (4,-1)",
                                        "g graphe de f sur [-4,4] (rep\xE8re Roxy)"});
    ASSERT_GT(p, 0);
    crochetsDialogues.editeFonctionParValeurs(figure(p), numero(p, "f"));
    TFenetreValFon* w = ouvre(p);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->table().nbPoints, 5);
    QWidget* cadre = w->frame();
    ASSERT_NE(cadre, nullptr);
    traiteMessages();
    // The figure as its window shows it, with the window drawn over its top-left corner.
    TfigureVarenda& f = figure(p);
    plat::ImageDc ecran(f.largeurFenetre, f.hauteurFenetre);
    ASSERT_TRUE(repeintFigureVRparNumero(p, &ecran));
    const std::string dessin = (dossier / "figure.png").string();
    ASSERT_TRUE(ecran.savePng(dessin));
    const QImage fenetre = vktest::photo(cadre);
    const QImage fond(QString::fromStdString(dessin));
    // The canvas is as wide as both pictures together and as high as the taller one. The window
    // goes at the left and the figure starts where it ends, so neither hides the other.
    QImage image(fond.width() + fenetre.width(), std::max(fond.height(), fenetre.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    peintre.drawImage(fenetre.width(), 0, fond);
    peintre.drawImage(0, 0, fenetre);
    peintre.end();
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(VK_DOSSIER_TESTS) + "/valeurs.png")));
}

// In every language, with this platform's fonts: no control covers another or leaves the
// window, every caption and grid title is whole.
TEST_F(ValeursFonction, DispositionSansChevauchementNiTexteCoupeDansChaqueLangue) {
    const TcodeLangue avant = tablePartagee()->langue;
    for (const TcodeLangue langue : {1, 2, 3, 4}) {
        SCOPED_TRACE(langue);
        // Set before opening, because each pass builds a new window in the language then current.
        tablePartagee()->langue = langue;
        TFenetreValFon* w = ouvre();
        ASSERT_NE(w, nullptr);
        QWidget* client = w->client();
        // An empty list means that no overlap, overflow or cut caption was found; otherwise the
        // failure prints the defects themselves.
        EXPECT_EQ(vktest::defautsDisposition(client), std::vector<std::string>{});
        EXPECT_GE(client->width(), 296);
        EXPECT_GE(client->height(), 360);
        const auto* trait = client->findChild<QWidget*>("Bevel1");
        ASSERT_NE(trait, nullptr);
        EXPECT_EQ(trait->geometry(), QRect(0, 0, client->width(), 2));
        EXPECT_TRUE(trait->isVisibleTo(client));
        const QFontMetrics mesure(w->grille()->font());
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(mesure.horizontalAdvance(w->grille()->item(0, c)->text()) + 6, w->grille()->columnWidth(c))
                << w->grille()->item(0, c)->text().toStdString();
        // Closed on each pass so that the next language gets a freshly laid out window.
        fermeFenetreAnnexe();
    }
    tablePartagee()->langue = avant;
}

// Where the text leaves room the controls keep their usual places and sizes; the name and the
// pair keep their lengths; Ok stays under Cancel, right of Help.
TEST_F(ValeursFonction, LesPlacesHabituellesRestentOuLeTexteLaisseLaPlace) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    QWidget* c = w->client();
    // A control that is not found gives an empty rectangle, so the comparison fails with its name
    // instead of reading through a null pointer.
    const auto place = [c](const char* nom) {
        const QWidget* k = c->findChild<QWidget*>(nom);
        return k ? k->geometry() : QRect();
    };
    struct Attendu {
        const char* nom;
        QPoint coin;
    };
    for (const Attendu& a : {Attendu{"InviteNomDeLaFonction", {16, 12}}, Attendu{"boutonAvecInterpolation", {16, 32}},
                             Attendu{"InvAnteIm", {24, 70}}, Attendu{"EditAnteIm", {24, 88}},
                             Attendu{"boutonAjouter", {192, 88}}, Attendu{"TableauDesValeurs", {16, 120}}})
        EXPECT_EQ(place(a.nom).topLeft(), a.coin) << a.nom;
    EXPECT_EQ(place("TableauDesValeurs").size(), QSize(262, 225));
    EXPECT_EQ(w->grille()->columnWidth(0), 120);
    EXPECT_EQ(w->grille()->columnWidth(1), 120);
    EXPECT_EQ(w->grille()->rowHeight(1), 22);
    EXPECT_EQ(place("boutonAnnuler").y(), 8);
    // Ok shares the left edge of Cancel whatever that edge is, since the column can shift with the
    // caption widths; only its height, 40, is fixed.
    EXPECT_EQ(place("BoutonOk").topLeft(), QPoint(place("boutonAnnuler").x(), 40));
    EXPECT_EQ(place("BoutonAide").y(), 48);
    EXPECT_LT(place("BoutonAide").right(), place("BoutonOk").left());
    EXPECT_EQ(place("EditNomDeLaFonction").y(), 8);
    EXPECT_EQ(w->editNom()->maxLength(), 4);
    EXPECT_EQ(w->editAnteIm()->maxLength(), 30);
}

// A desktop set to larger type: the rows move down and the window grows rather than covering.
TEST_F(ValeursFonction, DispositionSuitUnePoliceAgrandie) {
    const TcodeLangue avant = tablePartagee()->langue;
    const QFont policeAvant = QApplication::font();
    // Measures the client area in the usual font and closes the window at once, giving the size
    // that the larger fonts must exceed.
    const QSize normale = [&] {
        TFenetreValFon* w = ouvre();
        const QSize t = w ? w->client()->size() : QSize();
        fermeFenetreAnnexe();
        return t;
    }();
    for (const int points : {12, 16})
        for (const TcodeLangue langue : {1, 3}) {
            SCOPED_TRACE(std::to_string(points) + " pt, language " + std::to_string(langue));
            QFont grande = policeAvant;
            grande.setPointSize(points);
            // The font belongs to the whole application, so it is set before the window is built
            // and put back after the loops for the tests that follow.
            QApplication::setFont(grande);
            tablePartagee()->langue = langue;
            TFenetreValFon* w = ouvre();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(vktest::defautsDisposition(w->client()), std::vector<std::string>{});
            EXPECT_GT(w->client()->width(), normale.width());
            if (points == 16 && langue == 3) {
                EXPECT_TRUE(vktest::photo(w->frame()).save(QString::fromStdString(
                    std::string(VK_DOSSIER_TESTS) + "/valeurs-grande-police.png")));
            }
            fermeFenetreAnnexe();
        }
    QApplication::setFont(policeAvant);
    tablePartagee()->langue = avant;
}

// A chooser serving the window as its companion goes when the window closes.
TEST_F(ValeursFonction, SaFermetureEmporteLeChoixQuiLeSert) {
    TFenetreValFon* w = ouvre();
    ASSERT_NE(w, nullptr);
    // The chooser is given the window's handle, which makes it a companion of that window and not
    // of the figure alone.
    afficheRappelsUtiles(n, w->handle(), 91, 300, 1);
    ASSERT_NE(rappelsUtilesOuverts(), nullptr);
    fermeFenetreAnnexe();
    EXPECT_FALSE(valFonOuverte());
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
}

}  // namespace
