// The figure-text editor of a space figure as a user meets it, offscreen: opened as the one tool
// window of kind 134, its menus and tree, applying with the question and the faulty line, files
// loaded, saved and printed, the tree's insertions and the close query; answered by the
// platform's responders.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "base/textefigure.h"
#include "fenetres/memo.h"
#include "platform/clipboard.h"
#include "platform/documents.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/printing.h"
#include "platform/qtext.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/text/ecriture.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/creationfigure.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/editeur.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "testing/attente.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

namespace kr::essai {
namespace {

// Gives each test an open figure in slot 13 of the program's figure table, with a bare window as
// its drawing window. File dialogs, printing and documents are answered by responders that record
// each request, so a test reads back what was asked instead of meeting a real dialog. The table,
// the hooks and the responders are shared by the whole process: what SetUp changes there, TearDown
// has to put back, or the next test starts from this one's state.
class EditeurWidgetsEspace : public TexteLuEspace {
protected:
    // Figures are numbered from 1 and their slots from 0, so figure 13 lies in
    // tableFiguresOuvertes[12].
    static constexpr std::int32_t numero = 13;
    // Its procedure answers 0 to every message; the tests need a valid handle to own the editor,
    // not a drawing.
    plat::FunctionWindow dessinEditeurKR{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};

    void SetUp() override {
        // The skip leaves SetUp before any hook is saved. TearDown still runs after a skip, so it
        // repeats this check; otherwise it would copy empty saved hooks over the real ones.
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
        TexteLuEspace::SetUp();
        // Both sets of hooks are copied before the registrations and installations below can
        // change them.
        figureAvant_ = crochetsFigure();
        evenementsAvant_ = crochetsEvenements();
        enregistreBlocDessin();
        enregistrePreDessins();
        // Set after the two registrations, so that whatever they put in the hooks, asking to
        // rebuild the figure's drawing does nothing in these tests.
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) {};
        installeFenetreMere();
        installeEditeurFigure();
        videAnnexeEditeurKR();
        f.numeroFigure = numero;
        // With both host handles set, the figure counts as one drawn in a host's window; the test
        // of a main program figure clears them again.
        f.fenetreHote = dessinEditeurKR.handle();
        f.fenetreDessinHote = dessinEditeurKR.handle();
        f.titreFigure.affecte("tetra : ");
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        // The lambda reads fichierChoisi at each call, so a test sets the path just before its
        // click. While it holds nothing, the dialog returns no name. The same path answers every
        // later dialog until the test changes it.
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) -> std::optional<std::string> {
            dialogues.push_back(r);
            return fichierChoisi;
        });
        // Returning true reports the printing as done; the request stays in imprimes for the test
        // to read its title and text.
        plat::setTextPrinter([this](const plat::TextPrintRequest& r) {
            imprimes.push_back(r);
            return true;
        });
        plat::setDocumentOpener([this](const std::string& d) {
            documents.push_back(d);
            return true;
        });
        // Short, so that a name of 51 characters can be made in it.
        dossier = std::filesystem::temp_directory_path() / ("ed" + std::to_string(::getpid()));
        // The process number in the name keeps two runs of the program at the same time from
        // sharing or deleting each other's files.
        std::filesystem::create_directories(dossier);
    }
    void TearDown() override {
        if (!plat::widgetApplication()) return;
        // The windows go first, while the figure is still in its slot and the hooks and responders
        // are still installed, as closing may call on them.
        fermeFenetreAnnexe();
        fermeEditeurFigure();
        plat::pumpUntilIdle();
        // A widget given to deleteLater is destroyed when its deferred event is delivered.
        // Delivering it here by hand ends the editor's widgets before the figure and the mother
        // window are taken apart.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        videAnnexeEditeurKR();
        detruitFenetreMereKR();
        plat::setFileDialogResponder(nullptr);
        plat::setTextPrinter(nullptr);
        plat::setDocumentOpener(nullptr);
        // Copying and the tree's insertions fill the clipboard; it is emptied so that no later
        // test reads this one's text.
        if (plat::openClipboard(0)) {
            plat::emptyClipboard();
            plat::closeClipboard();
        }
        // Both blocks are released through the figure hooks, so this must come before the saved
        // hooks are put back a few steps below.
        crochetsFigure().liberePreDessins(f);
        crochetsFigure().libereBlocDessin(f);
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        // The handles belong to the fixture's own window; they are cleared before the base class
        // takes over the figure in its TearDown.
        f.fenetreDessinHote = 0;
        f.fenetreHote = 0;
        crochetsEvenements() = evenementsAvant_;
        crochetsFigure() = figureAvant_;
        // Drops the messages still waiting for any window, such as a close posted to an editor
        // that is already gone.
        plat::removeMessages(0, 0, 0);
        std::filesystem::remove_all(dossier);
        TexteLuEspace::TearDown();
    }

    // No tool window left over from another test of the program.
    static void videAnnexeEditeurKR() {
        // All five fields are reset together: they describe one tool window, and a type or an
        // owner left without its window would make the next opening believe that one is still
        // there.
        TtableDesVariablesPartagees& t = table();
        t.fenetreAnnexe = 0;
        t.typeFenetreAnnexe = 0;
        t.fenetreProprietaireAnnexe = 0;
        t.figureProprietaireAnnexe = 0;
        t.fermetureAnnexeEnCours = false;
    }
    // Opened as the figure's menu command 118 does.
    fen::TFenetreEditeur* ouvreEditeurKR() {
        TmessageFigure m{messageFigureCommande, commandeEditeurFigure, 0, 0};
        traiteMessageKRParNumero(numero, &m);
        // Null when the command opened nothing. The test of a start-up line that is too long
        // relies on this.
        return editeurFigureOuvert();
    }
    // Looks a child up by its object name and its Qt type, below the editor's frame. Null when no
    // editor is open, when no child bears the name, or when the one that does is of another type.
    // Menu actions are found the same way as widgets, since QAction is a QObject too.
    template <class T>
    T* enfantEditeurKR(const char* nom) const {
        fen::TFenetreEditeur* e = editeurFigureOuvert();
        return e && e->frame() ? e->frame()->findChild<T*>(nom) : nullptr;
    }
    QPlainTextEdit* memoKR() const { return enfantEditeurKR<QPlainTextEdit>("Memo"); }
    QPlainTextEdit* autreMemoKR() const { return enfantEditeurKR<QPlainTextEdit>("MemoAutreTexte"); }
    QTreeWidget* arbreKR() const { return enfantEditeurKR<QTreeWidget>("ArborescenceDesPhrases"); }
    void cliqueKR(const char* item) {
        QAction* a = enfantEditeurKR<QAction>(item);
        // A failed ASSERT leaves this helper but not the test that called it. The test is marked
        // as failed, and its next lines still run without the click.
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    // Written in binary, so that the CR LF pairs and the odd encodings reach the disk byte for
    // byte. The stream is a temporary: it is flushed and closed at the end of the statement,
    // before the path is handed out.
    std::string fichierKR(const std::string& nom, const std::string& contenu) {
        const std::string chemin = (dossier / nom).string();
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }
    // Gives an empty string for a file that does not exist, so comparing with a non-empty text
    // also checks that the file was made.
    static std::string contenuKR(const std::string& chemin) {
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The texts of the message boxes asked so far, oldest first. Comparing the whole vector checks
    // both the question and that nothing else was asked.
    std::vector<std::string> textesKR() const {
        std::vector<std::string> t;
        for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.text);
        return t;
    }
    // The memo with the caret at a position of its own text (line breaks one character).
    void caretKR(int position) {
        // textCursor() returns a copy; moving it changes nothing in the memo until it is set back.
        QTextCursor c = memoKR()->textCursor();
        c.setPosition(position);
        memoKR()->setTextCursor(c);
    }

    std::optional<std::string> fichierChoisi;
    // Requests pile up over a whole test. A test that wants the latest one takes back(), and one
    // that wants none before a step checks for empty.
    std::vector<plat::FileDialogRequest> dialogues;
    std::vector<plat::TextPrintRequest> imprimes;
    std::vector<std::string> documents;
    std::filesystem::path dossier;

private:
    CrochetsFigure figureAvant_;
    CrochetsEvenements evenementsAvant_;
    // What slot 13 held before SetUp, possibly null; it is put back as it was and never freed
    // here.
    TfigureKorimble* slotAvant_ = nullptr;
};

// ---- opening ----

TEST_F(EditeurWidgetsEspace, OpensAsKind134OnTheWrittenTextWithItsMenusAndTree) {
    // A return of 0 means that the text was read without a faulty line; the figure then holds the
    // two points that the editor must show.
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace"}), 0);
    fen::TFenetreEditeur* e = ouvreEditeurKR();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeEditeurFigure);
    EXPECT_EQ(table().fenetreAnnexe, e->handle());
    EXPECT_EQ(table().fenetreProprietaireAnnexe, dessinEditeurKR.handle());
    EXPECT_EQ(plat::getWindowText(e->handle()), "tetra : " + phraseDeNumero(11156));
    EXPECT_EQ(e->frame()->size(), QSize(620, 400));
    ASSERT_NE(memoKR(), nullptr);
    // The memo's content must equal what the figure writes of itself, so that opening and applying
    // at once would be the same text.
    EXPECT_EQ(e->texte(), ecrit(f));
    EXPECT_EQ(memoKR()->textCursor().position(), 0);
    EXPECT_FALSE(e->texteModifie());
    EXPECT_EQ(memoKR()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_FALSE(arbreKR()->isVisible());
    EXPECT_FALSE(enfantEditeurKR<QWidget>("PanelAutreTexte")->isVisible());
    ASSERT_NE(enfantEditeurKR<QLabel>("labelNomAutreTexte"), nullptr);

    // Each item is checked for its phrase and its shortcut. Some phrases serve twice: 11374 for
    // opening either text, 11412 for closing the second text or the editor.
    const struct {
        const char* item;
        std::uint16_t phrase;
        const char* raccourci;
    } cas[] = {{"Charger", 11374, ""},           {"Enregistrer", 11007, ""},     {"Enregistrersous", 11006, ""},
               {"Imprimer", 11053, ""},          {"OuvrirAutreTexte", 11374, ""}, {"FermerAutreTexte", 11412, ""},
               {"FermerEditeur", 11412, ""},     {"Annuler", 93, "Ctrl+Z"},      {"Couper", 11010, "Ctrl+X"},
               {"Copier", 11011, "Ctrl+C"},      {"Coller", 11012, "Ctrl+V"},    {"Supprimer", 11014, ""},
               {"Selectionnertout", 11002, "Ctrl+A"}, {"Appliquer", 11061, ""},  {"Aide1", 11050, ""},
               {"ListeDesPhrases", 11004, ""}};
    for (const auto& c : cas) {
        QAction* a = enfantEditeurKR<QAction>(c.item);
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(plat::fromQString(a->text()), phraseDeNumero(c.phrase)) << c.item;
        // An action without a shortcut gives an empty string, so the empty entries check that no
        // key is bound.
        EXPECT_EQ(a->shortcut().toString(), QString(c.raccourci)) << c.item;
    }
    EXPECT_TRUE(enfantEditeurKR<QAction>("ListeDesPhrases")->isCheckable());
    // Hints shown.
    EXPECT_TRUE(enfantEditeurKR<QMenu>("Fichier")->toolTipsVisible());
    EXPECT_EQ(enfantEditeurKR<QAction>("Charger")->toolTip(), "remplace le texte actuel");
    // These items act on the second text and stay disabled as long as none is open.
    for (const char* item : {"EnregistrerAutreTexte", "EnregistrerSousAutreTexte", "ImprimerAutreTexte", "FermerAutreTexte"})
        EXPECT_FALSE(enfantEditeurKR<QAction>(item)->isEnabled()) << item;
    // The space editor has no item applying the second text.
    EXPECT_EQ(enfantEditeurKR<QAction>("AppliquerAutreTexte"), nullptr);

    // The tree: 389 entries in their depths, their texts from their phrases, 62 of them words.
    const auto& noeuds = noeudsArbreEditeur();
    ASSERT_EQ(noeuds.size(), 389u);
    std::vector<std::uint16_t> groupes;
    int mots = 0;
    for (const fen::TnoeudPhrase& n : noeuds) {
        // The entries of depth 0 are the roots of the tree; their phrases are compared below in
        // the order of the list.
        if (n.profondeur == 0) groupes.push_back(n.phrase);
        mots += n.motCle;
    }
    EXPECT_EQ(groupes, (std::vector<std::uint16_t>{11054, 95, 11058, 11056, 11055}));
    EXPECT_EQ(mots, 62);
    std::size_t i = 0;
    // The iterator visits a parent, then its children, then the next sibling, which is the order
    // of the flat list. One index i can therefore walk the list alongside the tree.
    for (QTreeWidgetItemIterator it(arbreKR()); *it; ++it, ++i) {
        // Stops a tree with more entries than the list before noeuds[i] is read past its end.
        ASSERT_LT(i, noeuds.size());
        int profondeur = 0;
        // The depth is counted by climbing the parents: a root has none and gives 0, its child
        // gives 1.
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++profondeur;
        EXPECT_EQ(profondeur, noeuds[i].profondeur) << i;
        EXPECT_EQ(plat::fromQString((*it)->text(0)), texteEntreeArbre(noeuds[i].phrase, noeuds[i].motCle)) << i;
    }
    // A tree that ends too early passes every check inside the loop; this count is what catches
    // it.
    EXPECT_EQ(i, 389u);
    EXPECT_EQ(arbreKR()->indentation(), 19);
    // A word is shown between three dots on each side; these dots are not part of what a click
    // inserts.
    EXPECT_EQ(texteEntreeArbre(2450, true), cp("...gris foncé..."));

    // Again, from the entry point: the same window, shown again by the mother window.
    plat::showWindow(e->handle(), plat::SW_HIDE);
    KRAfficheEditeurFigure(static_cast<std::int16_t>(numero));
    EXPECT_EQ(editeurFigureOuvert(), e);
    EXPECT_TRUE(plat::isWindowVisible(e->handle()));
}

// A figure of the main program: the editor lies in the program's window, not in the hidden
// mother window, where nobody would see it.
TEST_F(EditeurWidgetsEspace, AMainProgramFiguresEditorLiesInTheProgramsWindow) {
    plat::FunctionWindow principale{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};
    // Kept because the table outlives the test, while the window put in it below does not.
    const plat::Hwnd avant = table().fenetrePrincipale;
    table().fenetrePrincipale = principale.handle();
    f.fenetreHote = 0;
    f.fenetreDessinHote = 0;
    // With no host window but a figure window of its own, the figure is taken as one of the main
    // program.
    f.fenetreFigure = dessinEditeurKR.handle();
    fen::TFenetreEditeur* e = ouvreEditeurKR();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(table().fenetreProprietaireAnnexe, dessinEditeurKR.handle());
    // Owner and parent differ here: the table still names the figure's window as the owner, while
    // the editor's window lies in the main one.
    EXPECT_EQ(plat::getParent(e->handle()), principale.handle());
    // The editor must go before principale, a local whose window ends with this test. TearDown
    // would come too late.
    fermeFenetreAnnexe();
    // TearDown clears the two host handles but not this one.
    f.fenetreFigure = 0;
    table().fenetrePrincipale = avant;
}

TEST_F(EditeurWidgetsEspace, TheMemoHoldsATextLongerThanItsTypingLimitWhole) {
    ASSERT_EQ(lit({"A point libre dans l'espace"}), 0);
    // The 65,200 characters of the comment, with the written lines of the figure, pass the memo's
    // typing limit. The assertion below makes sure of it, as the test would prove nothing with a
    // shorter text.
    f.texteCommentaire = nouveauTexte(std::string(65200, 'c'));
    const std::string t = ecrit(f);
    ASSERT_GT(t.size(), fen::longueurMemoEditeur);
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    EXPECT_EQ(editeurFigureOuvert()->texte(), t);
    // Nothing typed passes the limit.
    memoKR()->moveCursor(QTextCursor::End);
    // A real key event goes through the memo's own handling of typing, where the limit applies;
    // setting the text from code would not show it.
    QTest::keyClick(memoKR(), Qt::Key_X);
    EXPECT_EQ(editeurFigureOuvert()->texte(), t);
}

TEST_F(EditeurWidgetsEspace, AFigureLongerThanAFileOpensOnItsWholeTextALineTooLongShows535AndOpensNoEditor) {
    // A comment that alone passes the bounds of a figure text: there the figure is made smaller.
    f.texteCommentaire = nouveauTexte(std::string(longueurMaxTexteFigure, 'c'));
    std::string entier;
    // The expected text is written with the editor's larger bound, since the comment alone already
    // fills longueurMaxTexteFigure. A result of 0 means that it was written whole.
    ASSERT_EQ(ecritTexteFigure(f, entier, sectionsSeparees, base::longueurTexteEditeur), 0);
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    EXPECT_EQ(editeurFigureOuvert()->texte(), entier);
    EXPECT_TRUE(boites.demandes.empty());
    fermeFenetreAnnexe();
    // Lets the closing finish before the comment is freed and the pointer cleared.
    plat::pumpUntilIdle();
    libereTexte(f.texteCommentaire);
    f.texteCommentaire = nullptr;

    // A start-up line too long to be read back: an editor on part of the text could only lose
    // the rest.
    f.texteDemarrage = nouveauTexte("%" + std::string(longueurMaxLigneFigure - 2, 'r'));
    // The start-up text is one '%' and longueurMaxLigneFigure - 2 letters, one character under the
    // bound by itself, and its line is still refused.
    EXPECT_EQ(ouvreEditeurKR(), nullptr);
    libereTexte(f.texteDemarrage);
    f.texteDemarrage = nullptr;
    // The refusal must leave no trace in the shared table, or a later opening would find a tool
    // window that does not exist.
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    // The phrase is searched for inside the box's text, as the box may say more than the phrase
    // alone.
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);
}

TEST_F(EditeurWidgetsEspace, AKeptTextIsAppliedAtOnceUnlessCutShortWhichIsShownAndNotApplied) {
    ASSERT_EQ(lit({"A point libre dans l'espace"}), 0);
    const std::string avant = ecrit(f);
    // The second of the three lines is the faulty one; a correct line follows it, so the error
    // cannot be confused with the end of the text.
    const std::string fautif = joint({"Figure Korimble", "n'importe quoi", "B point libre dans l'espace"});

    // Cut short: shown, nothing asked, the figure as it was.
    f.texteACorriger = nouveauTexte(fautif);
    // This value, rather than an ordinary fault number, tells the editor that the text was cut and
    // must be shown without being applied.
    f.lectureFautive = lectureTexteCoupe;
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    EXPECT_EQ(editeurFigureOuvert()->texte(), fautif);
    // Opening clears the figure's pointer, so the same text is not offered again at the next
    // opening. The second half of the test has to give the figure a new one.
    EXPECT_EQ(f.texteACorriger, nullptr);
    // Lines are counted from 1, so 0 stands for no faulty line.
    EXPECT_EQ(editeurFigureOuvert()->ligneFautive(), 0);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(ecrit(f), avant);
    fermeFenetreAnnexe();
    EXPECT_EQ(editeurFigureOuvert(), nullptr);

    // Kept from a file that failed to read: its faulty line selected at once.
    f.texteACorriger = nouveauTexte(fautif);
    // Any fault other than the cut text lets the editor apply at once, which is what finds and
    // selects the line.
    f.lectureFautive = 1;
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    EXPECT_EQ(editeurFigureOuvert()->ligneFautive(), 2);
    EXPECT_EQ(plat::fromQString(memoKR()->textCursor().selectedText()), "n'importe quoi");
    EXPECT_EQ(ecrit(f), avant);
    f.lectureFautive = 0;
}

// ---- applying ----

TEST_F(EditeurWidgetsEspace, AFaultyThirdLineIsSelectedInTheMemoAndTheFigureStaysAsItWas) {
    ASSERT_EQ(lit({"Z point libre dans l'espace"}), 0);
    const std::string avant = ecrit(f);
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    const std::vector<std::string> lignes = {"Figure Korimble", "A point libre dans l'espace", "n'importe quoi",
                                             "B point libre dans l'espace"};
    // The memo separates its lines by a single character, so the joined text is converted first.
    memoKR()->setPlainText(fen::lignesDuMemo(joint(lignes)));
    cliqueKR("Appliquer");
    EXPECT_EQ(editeurFigureOuvert()->ligneFautive(), 3);
    EXPECT_EQ(ecrit(f), avant);
    // No undo step may remain from a text that was refused.
    EXPECT_EQ(f.annulationPossible, 0);
    const fen::TselectionMemo s = editeurFigureOuvert()->selectionTexte();
    // The editor counts a line end as two characters: 15 + 2 + 27 + 2 = 46 for the start of the
    // third line, and 14 for its length. The memo's own cursor counts one for each line end and
    // would start at 44.
    EXPECT_EQ(s.debut, static_cast<std::int32_t>(cp(lignes[0]).size() + 2 + cp(lignes[1]).size() + 2));
    EXPECT_EQ(s.longueur, static_cast<std::int32_t>(cp(lignes[2]).size()));
    EXPECT_EQ(plat::fromQString(memoKR()->textCursor().selectedText()), "n'importe quoi");
    // A box about the fault is allowed, but not question 11157, which is asked when a correct text
    // is about to replace the figure.
    for (const std::string& t : textesKR()) EXPECT_NE(t, phraseAvecSautsDeLigne(11157));
    // An editor that applied its text closes when the messages are handled, so pumping first gives
    // the next check its meaning.
    plat::pumpUntilIdle();
    EXPECT_NE(editeurFigureOuvert(), nullptr);
}

TEST_F(EditeurWidgetsEspace, AnUnchangedTextAsksYesReplacesTheFigureKeepsItsBackgroundAndClosesTheEditor) {
    ASSERT_EQ(lit({"Z point libre dans l'espace"}), 0);
    // A value set by hand, so that the check after the replacement can tell whether the colour was
    // carried over to the new content.
    f.couleurFond = 0x123456;
    const std::string avant = ecrit(f);
    fen::TFenetreEditeur* e = ouvreEditeurKR();
    ASSERT_NE(e, nullptr);
    // The handle is kept apart because e may not be used once the editor has closed.
    const plat::Hwnd h = e->handle();

    boites.reponse = plat::IDNO;
    cliqueKR("Appliquer");
    EXPECT_EQ(textesKR(), std::vector<std::string>{phraseAvecSautsDeLigne(11157)});
    EXPECT_EQ(f.annulationPossible, 0);
    // Gives a close that was wrongly asked for the chance to happen before the editor is looked
    // for.
    plat::pumpUntilIdle();
    EXPECT_EQ(editeurFigureOuvert(), e);

    boites.reponse = plat::IDYES;
    cliqueKR("Appliquer");
    // One question per click: the refused one and this one.
    EXPECT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(ecrit(f), avant);
    // The figure's own text changes nothing: no undo step.
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(f.couleurFond, 0x123456);
    // The mother window closes it once the handler is over; no close query.
    plat::pumpUntilIdle();
    EXPECT_EQ(editeurFigureOuvert(), nullptr);
    EXPECT_FALSE(plat::isWindow(h));
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
    // Still two, so closing after an application did not ask about the text.
    EXPECT_EQ(boites.demandes.size(), 2u);
}

// A text put in place by Exécuter keeps the figure's title: the editor opened again and the
// text it prints still name the figure.
TEST_F(EditeurWidgetsEspace, AfterExecutingTheEditorOpensAgainUnderTheFiguresTitle) {
    ASSERT_EQ(lit({"Z point libre dans l'espace"}), 0);
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    // Z is gone from this text and A is new, so finding A in the figure afterwards proves that the
    // replacement took place.
    memoKR()->setPlainText("Figure Korimble\nA point libre dans l'espace");
    boites.reponse = plat::IDYES;
    cliqueKR("Appliquer");
    plat::pumpUntilIdle();
    ASSERT_EQ(editeurFigureOuvert(), nullptr);
    ASSERT_NE(numeroObjetDesigne(f, "A"), 0);
    EXPECT_EQ(f.titreFigure.vue(), "tetra : ");

    fen::TFenetreEditeur* e = ouvreEditeurKR();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(plat::getWindowText(e->handle()), "tetra : " + phraseDeNumero(11156));
    cliqueKR("Imprimer");
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_EQ(imprimes[0].title, "tetra : ");
    // The text applied differs from the figure's own, so an undo step may have been kept; it is
    // dropped while the figure is still whole.
    oublieAnnulations(f);
}

// ---- the tree ----

TEST_F(EditeurWidgetsEspace, TreeClicksPutAWordInPlaceOfTheSelectionAndASentenceOnANewLine) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    cliqueKR("ListeDesPhrases");
    QTreeWidget* a = arbreKR();
    ASSERT_TRUE(a->isVisible());
    // The entries hold their phrase number as user data. The search returns the first one in tree
    // order, or null when no entry has the phrase.
    const auto noeud = [&](std::uint16_t phrase) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(a); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toUInt() == phrase) return *it;
        return nullptr;
    };
    const auto unClic = [&](std::uint16_t phrase) {
        QTreeWidgetItem* n = noeud(phrase);
        ASSERT_NE(n, nullptr) << phrase;
        // Scrolling to an entry also opens its closed parents. The events are then processed so
        // that the layout is done; before that, the entry's rectangle could be empty or out of
        // date and the click would miss it.
        a->scrollToItem(n);
        QCoreApplication::processEvents();
        const QRect r = a->visualItemRect(n);
        ASSERT_FALSE(r.isEmpty()) << phrase;
        QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, r.center());
    };
    // A first click selects, a second inserts.
    const auto deuxClics = [&](std::uint16_t phrase) {
        unClic(phrase);
        unClic(phrase);
    };
    const std::string phrase2009 = texteEntreeArbre(2009, false);
    const QString phrase = plat::toQString(phrase2009);

    // A word in place of the selection "trois", left on the clipboard.
    memoKR()->setPlainText("un\ndeux\ntrois\nquatre");
    // Blocks are counted from 0, so block 2 is "trois". The cursor starts at its beginning, and
    // extending it to the end of the block selects the word without the line break.
    QTextCursor s(memoKR()->document()->findBlockByNumber(2));
    s.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memoKR()->setTextCursor(s);
    deuxClics(2450);
    // Drops the three dots at each end, six characters in all, and leaves "gris foncé".
    const QString mot = plat::toQString(texteEntreeArbre(2450, true).substr(3, texteEntreeArbre(2450, true).size() - 6));
    EXPECT_EQ(memoKR()->toPlainText(), "un\ndeux\n" + mot + "\nquatre");
    const plat::HGlobal presse = plat::getClipboardData(plat::CF_TEXT);
    ASSERT_NE(presse, 0u);
    // The clipboard holds the word just inserted, not the "trois" it replaced.
    EXPECT_EQ(plat::toQString(static_cast<const char*>(plat::globalLock(presse))), mot);
    plat::globalUnlock(presse);

    // A sentence with the caret inside line 3: the new line 3.
    memoKR()->setPlainText("un\ndeux\ntrois\nquatre");
    // "un" and "deux" with their line breaks take 3 + 5 = 8 positions, so 10 lies two letters into
    // "trois".
    caretKR(10);  // "tr|ois"
    deuxClics(2009);
    EXPECT_EQ(memoKR()->toPlainText(), "un\ndeux\n" + phrase + "\ntrois\nquatre");

    // The caret at the very end: after the last line (the entry is already the selected one).
    memoKR()->setPlainText("un\ndeux");
    memoKR()->moveCursor(QTextCursor::End);
    // One click is enough here: phrase 2009 has stayed the selected entry since the case before,
    // and clicking the selected entry inserts it.
    unClic(2009);
    EXPECT_EQ(memoKR()->toPlainText(), "un\ndeux\n" + phrase);
    EXPECT_TRUE(editeurFigureOuvert()->texteModifie());
}

// ---- files, printing, help ----

TEST_F(EditeurWidgetsEspace, OpeningFilesRefusesTooLongAndUnreadableOnesKeepingTheMemo) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    memoKR()->setPlainText("garde");
    const std::string correct = joint({"Figure Korimble", "A point libre dans l'espace"});

    // 65,536 characters: 535, the memo unchanged.
    std::string long65536 = correct + "\r\n%";
    // The correct figure stays at the head and the rest is filling, up to exactly 65,536 bytes.
    long65536.resize(65536, 'x');
    fichierChoisi = fichierKR("long.k3w", long65536);
    cliqueKR("Charger");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);
    EXPECT_EQ(editeurFigureOuvert()->texte(), "garde");
    EXPECT_EQ(dialogues.back().filter, "*.k3w|*.k3w");
    EXPECT_EQ(dialogues.back().title, "Ouvrir");

    // Unreadable (a file nobody may read is unreadable for the superuser too): 11112 and its name.
    fichierChoisi = fichierKR("illisible.k3w", correct);
    // Leaves the owner the right to write but not to read: the file exists and can be named, yet
    // opening it for reading fails.
    std::filesystem::permissions(*fichierChoisi, std::filesystem::perms::owner_write);
    cliqueKR("Charger");
    ASSERT_EQ(boites.demandes.size(), 2u);
    // The message gives the file in the editor's own form of the name, hence the conversion of the
    // expected path.
    EXPECT_EQ(boites.demandes[1].text, phraseDeNumero(11112) + ":\r\n" + vktest::nomInterne(*fichierChoisi));
    EXPECT_EQ(editeurFigureOuvert()->texte(), "garde");
    // Nor a figure saved in UTF-16 or UTF-32, after blank lines or on a first line of one letter too.
    for (const vktest::CodageFigure& c : vktest::codagesFigure(correct)) {
        // The list also holds encodings that are accepted; this loop is about the refused ones.
        if (!c.refuse) continue;
        fichierChoisi = fichierKR(c.nom + ".k3w", c.octets);
        // Cleared for each encoding so that exactly one box can be expected each time.
        boites.demandes.clear();
        cliqueKR("Charger");
        ASSERT_EQ(boites.demandes.size(), 1u) << c.nom;
        EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11112) + ":\r\n" + vktest::nomInterne(*fichierChoisi)) << c.nom;
        EXPECT_EQ(editeurFigureOuvert()->texte(), "garde") << c.nom;
    }

    // A correct file replaces the text, not applied.
    boites.demandes.clear();
    fichierChoisi = fichierKR("bon.k3w", correct);
    cliqueKR("Charger");
    // The file's bytes come back unchanged, line ends included.
    EXPECT_EQ(editeurFigureOuvert()->texte(), correct);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(EditeurWidgetsEspace, AnAuxiliaryFileOf51CharactersShowsDotsAndItsLast48) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    // 51 characters, or longer where the suite's own folder leaves no room for that (the label's
    // rule at the bound is checked on its own elsewhere).
    const std::size_t dossierTaille = vktest::nomInterne(dossier).size() + 1;
    // The name needs 51 characters in all, less the folder with its separator and the four of
    // ".k3w". With a folder of 12 characters, dossierTaille is 13, so 34 letters are used and 13 +
    // 34 + 4 = 51. If the folder is too long, a single letter is kept and the name comes out
    // longer.
    const std::size_t lettres = dossierTaille + 5 < 51 ? 51 - dossierTaille - 4 : 1;
    const std::string nom = fichierKR(std::string(lettres, 'n') + ".k3w",
                                      joint({"Figure Korimble", "P point libre dans l'espace"}));
    const std::string interne = vktest::nomInterne(nom);  // as the editor shows it
    ASSERT_EQ(interne.size(), std::max<std::size_t>(51, dossierTaille + 5));
    fichierChoisi = nom;
    cliqueKR("OuvrirAutreTexte");
    QLabel* l = enfantEditeurKR<QLabel>("labelNomAutreTexte");
    // Three dots and the last 48 characters make a label of 51; the tooltip keeps the whole name.
    EXPECT_EQ(plat::fromQString(l->text()), "..." + interne.substr(interne.size() - 48));
    EXPECT_EQ(plat::fromQString(l->toolTip()), interne);
    EXPECT_TRUE(enfantEditeurKR<QWidget>("PanelAutreTexte")->isVisible());
    EXPECT_EQ(editeurFigureOuvert()->autreTexte(), joint({"Figure Korimble", "P point libre dans l'espace"}));
    for (const char* item : {"EnregistrerAutreTexte", "EnregistrerSousAutreTexte", "ImprimerAutreTexte", "FermerAutreTexte"})
        EXPECT_TRUE(enfantEditeurKR<QAction>(item)->isEnabled()) << item;
    cliqueKR("FermerAutreTexte");
    EXPECT_FALSE(enfantEditeurKR<QWidget>("PanelAutreTexte")->isVisible());
    EXPECT_FALSE(enfantEditeurKR<QAction>("FermerAutreTexte")->isEnabled());
}

TEST_F(EditeurWidgetsEspace, SavingPrintingWithTheTitleAndHelp118) {
    ASSERT_EQ(lit({"A point libre dans l'espace"}), 0);
    const std::string nom = fichierKR("figure.k3w", "ancien");
    // With a file name already known to the figure, saving writes there without asking; the empty
    // list of dialogs below confirms it.
    f.nomFichier.affecte(vktest::nomInterne(nom));
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    cliqueKR("Enregistrer");
    EXPECT_EQ(contenuKR(nom), editeurFigureOuvert()->texte());
    EXPECT_TRUE(dialogues.empty());

    // A faulty text is saved only on Yes; saving as asks a name with the space's extension.
    memoKR()->setPlainText("faux");
    boites.reponse = plat::IDNO;
    cliqueKR("Enregistrer");
    // After No, the file keeps what the first save wrote.
    EXPECT_NE(contenuKR(nom), "faux");
    EXPECT_EQ(textesKR(), std::vector<std::string>{phraseAvecSautsDeLigne(11160)});
    boites.reponse = plat::IDYES;
    const std::string autre = (dossier / "autre.k3w").string();
    fichierChoisi = autre;
    cliqueKR("Enregistrersous");
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].defaultExtension, "k3w");
    EXPECT_EQ(contenuKR(autre), "faux");

    // Printed under the figure's title, each line five blanks in.
    memoKR()->setPlainText("un\ndeux");
    cliqueKR("Imprimer");
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_EQ(imprimes[0].title, "tetra : ");
    EXPECT_EQ(imprimes[0].text, "     un\r\n     deux");
    // The blanks are added to the printed copy; the memo is left as it was.
    EXPECT_EQ(editeurFigureOuvert()->texte(), "un\r\ndeux");

    const std::size_t avant = documents.size() + boites.demandes.size();
    cliqueKR("Aide1");
    // Either outcome adds exactly one entry to one of the two lists, so the test holds whether or
    // not the help document is installed.
    EXPECT_EQ(documents.size() + boites.demandes.size(), avant + 1);  // the document, or why there is none
}

TEST_F(EditeurWidgetsEspace, CopyTakesTheFocusedMemoElseTheMainText) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    // Not a figure text, so opening it raises a question, answered Yes in advance.
    fichierChoisi = fichierKR("autre.k3w", "second");
    boites.reponse = plat::IDYES;  // taken, though no figure text
    cliqueKR("OuvrirAutreTexte");
    memoKR()->setPlainText("principal");
    memoKR()->selectAll();
    plat::activateWindow(editeurFigureOuvert()->handle());
    // A widget has the keyboard focus only in the active window; without this wait, hasFocus()
    // below could be false for reasons foreign to the editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editeurFigureOuvert()->frame(), vktest::limiteAttenteMs));
    autreMemoKR()->setFocus();
    autreMemoKR()->selectAll();
    ASSERT_TRUE(autreMemoKR()->hasFocus());
    cliqueKR("Copier");
    EXPECT_EQ(QApplication::clipboard()->text(), "second");
    autreMemoKR()->clearFocus();
    // Now neither memo has the focus, and the copy has to fall back on the main text.
    memoKR()->clearFocus();
    cliqueKR("Copier");
    EXPECT_EQ(QApplication::clipboard()->text(), "principal");
}

// ---- closing ----

TEST_F(EditeurWidgetsEspace, ClosingAChangedTextAsksAndNoKeepsTheEditor) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    const plat::Hwnd h = editeurFigureOuvert()->handle();
    // Unchanged: closes without a question.
    cliqueKR("FermerEditeur");
    plat::pumpUntilIdle();
    EXPECT_EQ(editeurFigureOuvert(), nullptr);
    EXPECT_FALSE(plat::isWindow(h));
    EXPECT_TRUE(boites.demandes.empty());

    ASSERT_NE(ouvreEditeurKR(), nullptr);
    // An edit made through the document marks the text as modified, which is what makes the close
    // ask.
    memoKR()->appendPlainText("C point libre dans l'espace");
    boites.reponse = plat::IDNO;
    // The message takes the path of the window's close box; the menu item is tried further down
    // and must ask as well.
    plat::send(editeurFigureOuvert()->handle(), plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(textesKR(), std::vector<std::string>{phraseAvecSautsDeLigne(11161)});
    ASSERT_NE(editeurFigureOuvert(), nullptr);
    boites.reponse = plat::IDYES;
    cliqueKR("FermerEditeur");
    plat::pumpUntilIdle();
    EXPECT_EQ(editeurFigureOuvert(), nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
}

// The figure gone from its slot, or another in its place, while the editor stays open: applying
// touches nothing, printing has no title.
TEST_F(EditeurWidgetsEspace, AFigureGoneOrReplacedUnderTheEditorIsLeftAlone) {
    ASSERT_EQ(lit({"A point libre dans l'espace"}), 0);
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    FigureNeuve autre;
    // Two cases in turn: the slot empty, then holding another figure. The cast gives both elements
    // of the list the same type, which the loop needs.
    for (TfigureKorimble* dansLaCase : {static_cast<TfigureKorimble*>(nullptr), autre.f}) {
        tableFiguresOuvertes[numero - 1] = dansLaCase;
        boites.demandes.clear();
        cliqueKR("Appliquer");
        // Not even the question is asked, as there is no figure left to replace.
        EXPECT_TRUE(boites.demandes.empty());
        EXPECT_EQ(autre.f->annulationPossible, 0);
        cliqueKR("Imprimer");
        ASSERT_FALSE(imprimes.empty());
        EXPECT_EQ(imprimes.back().title, "");
    }
    // The fixture's figure returns to its slot before the last checks and before TearDown closes
    // the editor.
    tableFiguresOuvertes[numero - 1] = &f;
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_NE(editeurFigureOuvert(), nullptr);
}

TEST_F(EditeurWidgetsEspace, AChangedAuxiliaryTextIsAskedAboutOnClosingCancelKeepsYesSavesAndCloses) {
    ASSERT_NE(ouvreEditeurKR(), nullptr);
    const std::string nom = fichierKR("auxiliaire.k3w", joint({"Figure Korimble", "P point libre dans l'espace"}));
    fichierChoisi = nom;
    cliqueKR("OuvrirAutreTexte");
    autreMemoKR()->appendPlainText("Q point libre dans l'espace");
    // Taken while the editor lives; the saved file is compared with it after the editor is gone.
    const std::string change = editeurFigureOuvert()->autreTexte();
    const plat::Hwnd h = editeurFigureOuvert()->handle();

    boites.reponse = plat::IDCANCEL;
    plat::send(h, plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(textesKR(), std::vector<std::string>{phraseAvecSautsDeLigne(11414)});
    ASSERT_NE(editeurFigureOuvert(), nullptr);
    // Cancel neither saves nor closes: the file still lacks the added line.
    EXPECT_NE(contenuKR(nom), change);

    boites.reponse = plat::IDYES;
    plat::send(h, plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(contenuKR(nom), change);
    EXPECT_EQ(editeurFigureOuvert(), nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, 0);
}

}  // namespace
}  // namespace kr::essai

// The entry point opens the same editor; nothing for a number that is no figure.
TEST(EditeurWidgetsEspaceExport, NoFigureNoEditor) {
    // Figures are numbered from 1, so 0 would fall before the first slot. Both calls must return
    // without opening a window.
    KRAfficheEditeurFigure(0);
    KRAfficheEditeurFigure(65);
    EXPECT_EQ(kr::editeurFigureOuvert(), nullptr);
}
