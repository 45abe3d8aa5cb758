// The figure-text editor as a user meets it, offscreen: its window, tree, second text, files,
// printing, applying and closing, answered by the platform's responders.
//
// It needs a widget application, made here before any test of this program makes a plain GUI
// one for its fonts: this file comes first in the program.
//
// Pictures for a person to look at, beside the test program (editeur-figure-arbre-<platform>.png,
// editeur-figure-autre-texte-<platform>.png). Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='*Image*'
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTextBlock>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/messagesprives.h"
#include "base/textefigure.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/memo.h"
#include "plane/model/annulation.h"
#include "plane/text/editeur.h"
#include "plane/text/tests/textefigure.h"
#include "platform/clipboard.h"
#include "platform/documents.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/printing.h"
#include "platform/qtext.h"
#include "testing/applicationqt.h"
#include "testing/attente.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"
#include "testing/photos.h"
#include "testing/numerotest.h"

using namespace vr;
using vr::test::joint;

namespace {

// Three objects come from this text: A, B and the segment. The counts nombreObjetsPredefinis + 3
// in the tests below rest on it, and + 4 once a line for C is added.
const std::string texteSegment = joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                         "B point libre", "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]"});

// The text of a figure as the writer gives it.
std::string ecrit(const TfigureVarenda& f) {
    std::string t;
    // An EXPECT, because ASSERT needs a function that returns void. If the writer fails, the
    // caller still gets t as it stands.
    EXPECT_EQ(ecritTexteFigure(f, t), 0);
    return t;
}

// The messages the hidden parent window got for the tool windows, before its own handlers.
std::vector<std::pair<std::uint32_t, plat::WParam>>* vus = nullptr;
// The handlers that stood before the noting ones, as returned when those were installed. The
// noting handlers pass each message on to them; without that the editor would be neither shown
// again nor freed.
GestionnaireFenetreMere montre = nullptr, ferme = nullptr;
plat::LResult noteMontre(plat::WParam w, plat::LParam l) {
    // Null before SetUp and after TearDown: a message that comes then is passed on without being
    // noted.
    if (vus) vus->push_back({base::WM_MONTRE_FENETRE_ANNEXE, w});
    return montre(w, l);
}
// The value w tells who asked: the closing hook set in SetUp sends 0, while the editor sends 1
// when it closes itself after applying its text.
plat::LResult noteFerme(plat::WParam w, plat::LParam l) {
    if (vus) vus->push_back({base::WM_FERME_FENETRE_ANNEXE, w});
    return ferme(w, l);
}

// The dialogs library's hidden parent window stands in here, as far as the editor goes.
plat::LResult remontreLEditeur(plat::WParam, plat::LParam) {
    // The tool window on record may be of another kind, or there may be none (0); then nothing is
    // shown.
    if (tablePartagee()->typeFenetreAnnexe == typeAnnexeEditeur) remontreEditeurFigure();
    return 0;
}
plat::LResult fermeLEditeur(plat::WParam, plat::LParam) {
    if (tablePartagee()->typeFenetreAnnexe == typeAnnexeEditeur) libereEditeurFigure();
    // Cleared whatever the kind was: the hook in SetUp reads 0 as "nothing open" and then sends no
    // message.
    tablePartagee()->typeFenetreAnnexe = 0;
    return 0;
}

// Runs the editor with real widgets but nobody at the screen: message boxes, file dialogs,
// printing and documents are answered from the members below, which also record what was asked.
// SetUp and TearDown mirror each other, because handlers, hooks and responders are shared by the
// whole process and some of them point into this object.
class Editeur : public ::testing::Test {
protected:
    // One application serves the whole suite: Qt allows a single one at a time, and widgets cannot
    // be made without it.
    static void SetUpTestSuite() { app = new vktest::ApplicationQt<QApplication>; }
    static void TearDownTestSuite() {
        // Widgets waiting for their deferred deletion go while the application still exists to
        // deliver it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app;
        app = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(plat::widgetApplication()) << "a GUI application without widgets was made before";
        initialiseFiguresOuvertes();
        // The parent window is made before the handlers are installed on it and before the hook
        // that sends to it.
        creeFenetreMereVR();
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, remontreLEditeur);
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, fermeLEditeur);
        // The library calls this to close whatever tool window is open. The message is sent and
        // not posted, so the editor is dealt with before the caller goes on to open another.
        crochetsInterface.fermeFenetreAnnexe = [] {
            if (tablePartagee()->typeFenetreAnnexe != 0) plat::send(fenetreMereVR(), base::WM_FERME_FENETRE_ANNEXE, 0, 0);
        };
        vus = &messages;
        montre = installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, noteMontre);
        ferme = installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, noteFerme);
        // An empty fichierChoisi is the user pressing Cancel. The request is recorded first, so
        // cancelled dialogs count too.
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) -> std::optional<std::string> {
            dialogues.push_back(r);
            return fichierChoisi;
        });
        plat::setTextPrinter([this](const plat::TextPrintRequest& r) {
            imprimes.push_back(r);
            return true;
        });
        plat::setDocumentOpener([this](const std::string& f) {
            documents.push_back(f);
            return true;
        });
        // The process number and the test's number make the folder name, so tests running at the
        // same time do not write over each other's files.
        dossier = std::filesystem::temp_directory_path() /
                  ("editeur-" + std::to_string(::getpid()) + "-" + vktest::numeroDuTest());
        std::filesystem::create_directories(dossier);
    }

    // The order matters: the editor goes before the figure it edits, posted messages are handled
    // while the handlers are still there, and the hook is dropped before the parent window it
    // sends to.
    void TearDown() override {
        libereEditeurFigure();
        plat::pumpUntilIdle();
        // Qt keeps deferred deletions for the event loop, which does not run here, so they are
        // sent by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (TfigureVarenda*& f : tableFiguresOuvertes)
            if (f) libereFigure(f);
        vus = nullptr;
        installeGestionnaireFenetreMere(base::WM_MONTRE_FENETRE_ANNEXE, nullptr);
        installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_ANNEXE, nullptr);
        crochetsInterface = {};
        detruitFenetreMereVR();
        // The responders hold a pointer to this fixture, which is destroyed right after TearDown.
        plat::setFileDialogResponder(nullptr);
        plat::setTextPrinter(nullptr);
        plat::setDocumentOpener(nullptr);
        // The clipboard outlasts the test: text copied here could make a later test pass by
        // accident.
        if (plat::openClipboard(0)) {
            plat::emptyClipboard();
            plat::closeClipboard();
        }
        std::filesystem::remove_all(dossier);
    }

    // Figure n in the table, read from the text, in a window of the main program.
    TfigureVarenda& figure(int n, const std::string& texte = texteSegment) {
        TfigureVarenda& f = vr::test::ouvreFigure(n);
        // The fixture owns the window and the figure has just its handle. The members are
        // destroyed after TearDown, so the handle stays valid until the figures have been freed.
        fenetres.push_back(std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }));
        f.fenetreDessin = fenetres.back()->handle();
        // The editor's caption and the title of the printed text begin with this.
        f.titre.affecte("segment : ");
        EXPECT_EQ(litTexteFigure(f, texte.c_str(), origineTexte), 0);
        return f;
    }

    // Asked again on each use and not kept, because many steps below close or replace the editor;
    // null when none is open.
    TFenetreEditeur* editeur() const { return fenetreEditeurOuverte(); }
    template <class T>
    T* enfant(const char* nom) const {
        // Null when there is no editor, when it has no frame, or when no child has both this type
        // and this name.
        return editeur() && editeur()->frame() ? editeur()->frame()->findChild<T*>(nom) : nullptr;
    }
    QPlainTextEdit* memo() const { return enfant<QPlainTextEdit>("memo"); }
    QPlainTextEdit* autreMemo() const { return enfant<QPlainTextEdit>("MemoAutreTexte"); }
    QTreeWidget* arbre() const { return enfant<QTreeWidget>("ArborescenceDesPhrases"); }
    QWidget* panel() const { return enfant<QWidget>("PanelAutreTexte"); }
    void clique(const char* item) {
        QAction* a = enfant<QAction>(item);
        // An ASSERT in a helper leaves the helper and not the test, so a missing item is reported
        // and the test goes on.
        ASSERT_NE(a, nullptr) << item;
        a->trigger();
    }
    std::string fichier(const std::string& nom, const std::string& contenu) {
        const std::string chemin = (dossier / nom).string();
        // Binary, so that "\r\n" reaches the file as written on each platform and contenu can
        // compare byte by byte.
        std::ofstream(chemin, std::ios::binary) << contenu;
        return chemin;
    }
    std::string contenu(const std::string& chemin) {
        std::ifstream f(chemin, std::ios::binary);
        // A file that cannot be opened gives an empty string, so a missing file shows up as a
        // difference in the comparison.
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The texts in the order they were asked: one comparison against a list checks number, order
    // and wording together.
    std::vector<std::string> textesDemandes() const {
        std::vector<std::string> t;
        for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.text);
        return t;
    }
    // The main memo with a line more: a changed text that still reads as a figure.
    void modifie(QPlainTextEdit* m) { m->appendPlainText(plat::toQString("C point libre")); }

    static vktest::ApplicationQt<QApplication>* app;
    vr::test::EtatBibliotheque etat;
    // Yes is the answer until a test sets another in reponse.
    vktest::BoitesNotees boites{plat::IDYES};
    std::vector<std::pair<std::uint32_t, plat::WParam>> messages;
    std::vector<std::unique_ptr<plat::FunctionWindow>> fenetres;
    std::optional<std::string> fichierChoisi;
    std::vector<plat::FileDialogRequest> dialogues;
    std::vector<plat::TextPrintRequest> imprimes;
    std::vector<std::string> documents;
    std::filesystem::path dossier;
};
vktest::ApplicationQt<QApplication>* Editeur::app = nullptr;

}  // namespace

// ---- opening, showing again and the library's closing ----

TEST_F(Editeur, OpensOnTheFiguresTextOnceAnotherFigureOrALanguageClosesItWithoutAQuestion) {
    TfigureVarenda& f1 = figure(1);
    TfigureVarenda& f2 = figure(2);
    VRAfficheEditeurFigure(1);
    TFenetreEditeur* e = editeur();
    ASSERT_NE(e, nullptr);
    // Kept as a value, so that the test can still ask about this window once the editor object is
    // gone.
    const plat::Hwnd h = e->handle();
    const TtableDesVariablesPartagees* t = tablePartagee();
    EXPECT_EQ(t->typeFenetreAnnexe, typeAnnexeEditeur);
    EXPECT_EQ(t->fenetreAnnexe, h);
    EXPECT_EQ(t->fenetreProprietaireAnnexe, f1.fenetreDessin);
    EXPECT_EQ(plat::getWindowText(h), "segment : Edition du texte");
    EXPECT_TRUE(plat::isWindowVisible(h));
    EXPECT_EQ(e->frame()->size(), QSize(620, 400));
    EXPECT_EQ(e->frame()->pos(), QPoint(0, 0));
    EXPECT_EQ(e->texte(), ecrit(f1));
    EXPECT_EQ(memo()->textCursor().position(), 0);
    // Filling the memo on opening does not count as a change by the user; otherwise closing an
    // untouched editor would ask a question.
    EXPECT_FALSE(e->texteModifie());
    EXPECT_FALSE(arbre()->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(memo()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Again on the same figure: the same window, shown again by 2076.
    modifie(memo());
    EXPECT_TRUE(e->texteModifie());
    // Hidden directly, without the library knowing, so that being visible again can only come from
    // the second call. The messages are then cleared to leave those of that call.
    plat::showWindow(h, plat::SW_HIDE);
    messages.clear();
    VRAfficheEditeurFigure(1);
    EXPECT_EQ(editeur(), e);
    EXPECT_TRUE(plat::isWindowVisible(h));
    EXPECT_TRUE(e->frame()->isVisible());
    // One message to show and none to close: the editor is kept, with the change just made to its
    // text.
    EXPECT_EQ(messages, (std::vector<std::pair<std::uint32_t, plat::WParam>>{{base::WM_MONTRE_FENETRE_ANNEXE, 0}}));

    // On another figure: the changed editor goes without a question, one opens on the other.
    VRAfficheEditeurFigure(2);
    // The editor is closed here through the library, which does not go through the question that
    // WM_CLOSE asks for a changed text.
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_FALSE(plat::isWindow(h));
    ASSERT_NE(editeur(), nullptr);
    EXPECT_EQ(editeur()->numeroFigureEditee(), 2);
    EXPECT_EQ(t->fenetreProprietaireAnnexe, f2.fenetreDessin);
    EXPECT_EQ(t->typeFenetreAnnexe, typeAnnexeEditeur);
    // The flag that a closing is under way is down again; left up, it would describe the new
    // editor wrongly.
    EXPECT_FALSE(t->fermetureAnnexeEnCours);

    // A language change closes it too, changed or not.
    modifie(memo());
    VRappliqueLangue(2);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(editeur(), nullptr);
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    // The French texts written out in these tests, such as the dialog title "Ouvrir", hold for
    // language 1.
    VRappliqueLangue(1);

    // No figure there: nothing.
    VRAfficheEditeurFigure(7);
    // Slot 7 holds no figure in this test, and -1 is no slot number at all: both calls must return
    // without opening anything.
    VRAfficheEditeurFigure(-1);
    EXPECT_EQ(editeur(), nullptr);
}

TEST_F(Editeur, MenuCaptionsFromThePhrasesOfTheLanguageShortcutsAndACheckableTreeItem) {
    figure(1);
    // The saved and the provisional language are both set before the opening, so the captions are
    // those of a window made in language 2. Both go back to 1 at the end.
    tablePartagee()->langueSauvee = 2;
    installeLangueProvisoire(2);
    VRAfficheEditeurFigure(1);
    ASSERT_NE(editeur(), nullptr);
    // Some items share a sentence: 11374 serves both "Charger" and "OuvrirAutreTexte", 11412 both
    // closing items. They are therefore looked up by object name and not by caption.
    const struct {
        const char* item;
        std::uint16_t phrase;
        const char* raccourci;
    } cas[] = {{"Charger", 11374, ""},         {"Enregistrer", 11007, ""},       {"Enregistrersous", 11006, ""},
               {"Imprimer", 11053, ""},        {"OuvrirAutreTexte", 11374, ""},  {"EnregistrerAutreTexte", 11007, ""},
               {"fermerAutreTexte", 11412, ""}, {"AppliquerAutreTexte", 11061, ""}, {"FermerEditeur", 11412, ""},
               {"Annuler", 93, "Ctrl+Z"},      {"Couper", 11010, "Ctrl+X"},      {"Copier", 11011, "Ctrl+C"},
               {"Coller", 11012, "Ctrl+V"},    {"Supprimer", 11014, ""},         {"Selectionnertout", 11002, "Ctrl+A"},
               {"Appliquer", 11061, ""},       {"Aide1", 11050, ""},             {"Listedesphrases", 11004, ""}};
    for (const auto& c : cas) {
        QAction* a = enfant<QAction>(c.item);
        ASSERT_NE(a, nullptr) << c.item;
        EXPECT_EQ(plat::fromQString(a->text()), phraseAnglaise(c.phrase)) << c.item;
        EXPECT_EQ(a->shortcut().toString(), QString(c.raccourci)) << c.item;
    }
    EXPECT_TRUE(enfant<QAction>("Listedesphrases")->isCheckable());
    EXPECT_FALSE(enfant<QAction>("AppliquerAutreTexte")->isVisible());
    // The items of the second text start disabled because no second text is open yet.
    for (const char* item : {"EnregistrerAutreTexte", "EnregistrerSousAutreTexte", "ImprimerAutreTexte",
                             "fermerAutreTexte", "AppliquerAutreTexte"})
        EXPECT_FALSE(enfant<QAction>(item)->isEnabled()) << item;
    EXPECT_EQ(plat::getWindowText(editeur()->handle()), "segment : " + phraseAnglaise(11156));
    installeLangueProvisoire(1);
    tablePartagee()->langueSauvee = 1;
}

TEST_F(Editeur, WhenCopyingIsForbiddenNothingCanBeSavedPrintedCopiedOrSelected) {
    figure(1);
    // Set before the editor opens, which is when its items are expected to take it into account.
    tablePartagee()->copieInterdite = true;
    VRAfficheEditeurFigure(1);
    ASSERT_NE(editeur(), nullptr);
    for (const char* item : {"Enregistrer", "Couper", "Copier", "Selectionnertout", "Enregistrersous", "Imprimer",
                             "EnregistrerAutreTexte", "EnregistrerSousAutreTexte"})
        EXPECT_FALSE(enfant<QAction>(item)->isEnabled()) << item;
    EXPECT_TRUE(enfant<QAction>("Appliquer")->isEnabled());
    // Selecting through the widget goes round the disabled menu item: the memo itself must refuse
    // a selection, or its text could still be taken by another way.
    memo()->selectAll();
    EXPECT_FALSE(memo()->textCursor().hasSelection());
    // A second text opens with its save and print items still disabled.
    fichierChoisi = fichier("autre.v2w", texteSegment);
    // Opening a second text normally enables its save and print items, as the test of the shared
    // room shows. Here closing is enabled and those stay off.
    clique("OuvrirAutreTexte");
    EXPECT_TRUE(enfant<QAction>("fermerAutreTexte")->isEnabled());
    EXPECT_FALSE(enfant<QAction>("EnregistrerAutreTexte")->isEnabled());
    EXPECT_FALSE(enfant<QAction>("ImprimerAutreTexte")->isEnabled());
    // The table is shared and would carry the ban into what runs next.
    tablePartagee()->copieInterdite = false;
}

// ---- applying ----

// The text applied unchanged changes nothing written: nothing to undo.
TEST_F(Editeur, ApplyingTheUnchangedTextAsksYesReplacesTheFigureWithNothingToUndoNoLeavesAll) {
    TfigureVarenda& f = figure(1);
    // The figure as the writer gives it is the measure of "unchanged" for both answers.
    const std::string avant = ecrit(f);
    VRAfficheEditeurFigure(1);
    const plat::Hwnd h = editeur()->handle();

    boites.reponse = plat::IDNO;
    clique("Appliquer");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(11157));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11308));
    EXPECT_EQ(boites.demandes[0].style & plat::MB_TYPEMASK, plat::MB_YESNO);
    // The second of Yes and No is the default, so pressing Enter without reading leaves the figure
    // alone.
    EXPECT_EQ(boites.demandes[0].style & plat::MB_DEFMASK, plat::MB_DEFBUTTON2);
    // A close that had been posted by mistake would be carried out here, before the handle is
    // compared.
    plat::pumpUntilIdle();
    EXPECT_EQ(ecrit(f), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    EXPECT_EQ(editeur() ? editeur()->handle() : 0, h);
    // 0 stands for no faulty line: lines are counted from 1.
    EXPECT_EQ(editeur()->ligneFautive(), 0);

    boites.reponse = plat::IDYES;
    // The figure is replaced during the click, but the window stays until the messages are pumped:
    // the editor is still running its own menu handler and only posts its close.
    clique("Appliquer");
    EXPECT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(ecrit(f), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    // The editor asked its own close, which the hidden parent window does once it gets to it.
    messages.clear();
    plat::pumpUntilIdle();
    EXPECT_EQ(messages, (std::vector<std::pair<std::uint32_t, plat::WParam>>{{base::WM_FERME_FENETRE_ANNEXE, 1}}));
    EXPECT_EQ(editeur(), nullptr);
    EXPECT_FALSE(plat::isWindow(h));
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    // Still the two questions of the two clicks. A text that has been applied is closed without
    // being asked about.
    EXPECT_EQ(boites.demandes.size(), 2u);  // no close query
}

TEST_F(Editeur, AFaultyLineIsSelectedInTheMemoWhichTakesTheFocus) {
    TfigureVarenda& f = figure(1);
    const std::string avant = ecrit(f);
    VRAfficheEditeurFigure(1);
    plat::activateWindow(editeur()->handle());
    // The keyboard focus exists only in an active window: without this wait focusWidget() could be
    // null and the test would fail for a reason outside the editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editeur()->frame(), vktest::limiteAttenteMs));
    // The focus is taken away first, so that finding it in the memo afterwards is the work of
    // "Appliquer".
    memo()->clearFocus();
    ASSERT_NE(QApplication::focusWidget(), memo());
    const std::string faux = joint({"Figure Varenda", "A point libre", "ceci ne se lit pas", "B point libre"});
    memo()->setPlainText(plat::toQString(faux));
    enfant<QAction>("Appliquer")->trigger();
    // Counted from 1 with the heading included: "ceci ne se lit pas" is the third of the four
    // lines.
    EXPECT_EQ(editeur()->ligneFautive(), 3);
    EXPECT_EQ(plat::fromQString(memo()->textCursor().selectedText()), "ceci ne se lit pas");
    EXPECT_EQ(QApplication::focusWidget(), memo());
    // The reader said why; nothing asked whether to replace the figure, which is as it was.
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{"ceci ne se lit pas"});
    EXPECT_EQ(ecrit(f), avant);
    EXPECT_EQ(nbAnnulations(f), 0);
    // Lets a posted close arrive, if there were one: after a faulty line the editor must stay for
    // the correction.
    plat::pumpUntilIdle();
    EXPECT_NE(editeur(), nullptr);
}

TEST_F(Editeur, AKeptTextIsAppliedAtOnceUnlessItWasCutShort) {
    const std::string faux = joint({"Figure Varenda", "faux", "A point libre"});
    {
        // A file that failed to read: the editor shows the faulty line at once.
        TfigureVarenda& f = figure(1, "Figure Varenda");
        // A figure that could not be read carries its text here with texteRefuse set. Opening the
        // editor takes the text over and empties the field, so it is not offered a second time.
        f.texteACorriger.affecte(faux);
        f.texteRefuse = 1;
        VRAfficheEditeurFigure(1);
        ASSERT_NE(editeur(), nullptr);
        EXPECT_EQ(f.texteACorriger, nullptr);
        EXPECT_EQ(editeur()->texte(), faux);
        EXPECT_EQ(editeur()->ligneFautive(), 2);
        EXPECT_EQ(plat::fromQString(memo()->textCursor().selectedText()), "faux");
        fermeEditeurFigure();
    }
    {
        // A correct kept text: the question of a correct text at once.
        TfigureVarenda& f = figure(2, "Figure Varenda");
        f.texteACorriger.affecte(texteSegment);
        f.texteRefuse = 1;
        boites.demandes.clear();
        boites.reponse = plat::IDYES;
        VRAfficheEditeurFigure(2);
        EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseAvecSautsDeLigne(11157)});
        // Yes was answered during the opening itself, so the three objects of the kept text are
        // there before the first pump.
        EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 3);
        plat::pumpUntilIdle();
        EXPECT_EQ(editeur(), nullptr);
    }
    {
        // Cut short: shown, not applied; the figure stays empty until the user applies.
        TfigureVarenda& f = figure(3, "Figure Varenda");
        f.texteACorriger.affecte(texteSegment);
        // The text used here reads perfectly well, so nothing but this mark holds back the
        // question. Applying a text that was cut short would lose the objects of the missing part.
        f.texteRefuse = texteRefuseCoupe;
        boites.demandes.clear();
        VRAfficheEditeurFigure(3);
        ASSERT_NE(editeur(), nullptr);
        EXPECT_TRUE(boites.demandes.empty());
        EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
        EXPECT_EQ(editeur()->texte(), texteSegment);
        EXPECT_EQ(f.texteACorriger, nullptr);
        clique("Appliquer");
        EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 3);
    }
}

TEST_F(Editeur, AFigureLongerThanAFileOpensOnItsWholeTextALineTooLongOpensNoEditor) {
    TfigureVarenda& f = figure(1);
    // A comment that alone passes the bounds of a figure text: there the figure is made smaller.
    f.commentaire.affecte(std::string(70000, 'x'));
    VRAfficheEditeurFigure(1);
    ASSERT_NE(editeur(), nullptr);
    std::string entier;
    // The bound is given explicitly: it is the editor's, wide enough for the whole text, which the
    // next line confirms.
    ASSERT_EQ(ecritTexteFigure(f, entier, base::longueurTexteEditeur), 0);
    EXPECT_GT(entier.size(), 70000u);
    EXPECT_EQ(editeur()->texte(), entier);
    EXPECT_TRUE(boites.demandes.empty());
    fermeEditeurFigure();

    // A start-up line too long to be read back: an editor on part of the text could only lose
    // the rest.
    TfigureVarenda& g = figure(2);
    g.texteDemarrage.affecte(std::string(300, 'r'));
    VRAfficheEditeurFigure(2);
    EXPECT_EQ(editeur(), nullptr);
    // An opening that fails must not leave the shared table saying that an editor is there, or the
    // next closing would act on nothing.
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseAvecSautsDeLigne(519)});
}

// ---- the template tree ----

TEST_F(Editeur, TheTreeHoldsItsNodesInTheirGroupsAndShowsTheirPhrasesWithQuestionMarks) {
    const auto& noeuds = noeudsArborescencePhrases();
    // The list is flat: order and depth alone make the tree. A node at depth 0 starts a group, and
    // the nodes that follow belong to it until the next depth 0.
    ASSERT_EQ(noeuds.size(), 353u);
    std::vector<std::uint16_t> groupes;
    int motsCles = 0;
    for (const TnoeudPhrase& n : noeuds) {
        if (n.profondeur == 0) groupes.push_back(n.phrase);
        // A bool adds as 0 or 1, so the sum is the number of keyword nodes.
        motsCles += n.motCle;
    }
    EXPECT_EQ(groupes, (std::vector<std::uint16_t>{11054, 95, 11058, 11056, 11055}));
    EXPECT_EQ(motsCles, 68);  // the 58 of 11056 and ten of keyboard piloting

    const struct {
        std::uint16_t phrase;
        bool motCle;
        // A template shows " ? " where a value goes, and a keyword stands between dots. The dots
        // belong to the display: the word is inserted without them.
        const char* montre;
    } cas[] = {
        {2009, false, " ?  point libre sur le segment  ? "},
        {2376, true, "...bleu..."},
        {11054, false, "Phrases de cr\xE9" "ation"},
        {95, false, "Cr\xE9" "er un prototype"},  // without its '&'
        {2240, false, "Couleur du fond: couleur RVB("},
    };
    for (const auto& c : cas) EXPECT_EQ(afficheNoeudPhrase(c.phrase, c.motCle), c.montre) << c.phrase;

    // The window's tree: the same nodes, in the same order and depth.
    figure(1);
    VRAfficheEditeurFigure(1);
    QTreeWidget* a = arbre();
    ASSERT_NE(a, nullptr);
    std::size_t i = 0;
    // The iterator visits a parent before its children, which is the order of the flat list, so
    // one index follows both.
    for (QTreeWidgetItemIterator it(a); *it; ++it, ++i) {
        // An ASSERT, because the list is indexed with i just below and a tree with too many nodes
        // would run past its end.
        ASSERT_LT(i, noeuds.size());
        // A top node has no parent and gives 0; each step up adds one.
        int profondeur = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++profondeur;
        EXPECT_EQ(profondeur, noeuds[i].profondeur) << i;
        EXPECT_EQ(plat::fromQString((*it)->text(0)), afficheNoeudPhrase(noeuds[i].phrase, noeuds[i].motCle)) << i;
    }
    // The loop alone would accept a tree that stops early.
    EXPECT_EQ(i, 353u);
    EXPECT_EQ(a->indentation(), 18);
    EXPECT_EQ(a->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(Editeur, ASecondClickOnALeafInsertsItsTemplateAboveTheCaretsLineOrItsKeywordAtTheCaret) {
    figure(1);
    VRAfficheEditeurFigure(1);
    clique("Listedesphrases");
    QTreeWidget* a = arbre();
    ASSERT_TRUE(a->isVisible());
    // Nodes carry their phrase number as user data. The first match in tree order is returned, or
    // null.
    const auto noeud = [&](std::uint16_t phrase) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(a); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toUInt() == phrase) return *it;
        return nullptr;
    };
    // Scrolling opens the closed groups above the node and brings it into view; without that its
    // rectangle would be empty and there would be nothing to click. The events let the layout
    // settle before the rectangle is read.
    const auto clic = [&](QTreeWidgetItem* n) {
        a->scrollToItem(n);
        QCoreApplication::processEvents();
        const QRect r = a->visualItemRect(n);
        ASSERT_FALSE(r.isEmpty());
        QTest::mouseClick(a->viewport(), Qt::LeftButton, {}, r.center());
    };
    memo()->setPlainText("un\ndeux\ntrois");
    // Block numbers start at 0, so this is the line "deux". The caret is put inside the word to
    // show that a template goes above the whole line and does not split it.
    QTextCursor c(memo()->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);  // "de|ux"
    memo()->setTextCursor(c);

    QTreeWidgetItem* n2009 = noeud(2009);
    ASSERT_NE(n2009, nullptr);
    clic(n2009);  // selects
    EXPECT_EQ(memo()->toPlainText(), "un\ndeux\ntrois");
    EXPECT_EQ(a->currentItem(), n2009);
    clic(n2009);  // inserts
    EXPECT_EQ(memo()->toPlainText(), "un\n ?  point libre sur le segment  ? \ndeux\ntrois");

    // A group inserts nothing, however often clicked.
    QTreeWidgetItem* groupe = noeud(236);
    clic(groupe);
    clic(groupe);
    EXPECT_EQ(memo()->toPlainText(), "un\n ?  point libre sur le segment  ? \ndeux\ntrois");

    // A keyword replaces the selection and stays on the clipboard.
    QTextCursor s(memo()->document()->findBlockByNumber(3));
    s.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);  // "trois"
    memo()->setTextCursor(s);
    QTreeWidgetItem* bleu = noeud(2376);
    clic(bleu);
    clic(bleu);
    EXPECT_EQ(memo()->toPlainText(), "un\n ?  point libre sur le segment  ? \ndeux\nbleu");
    const plat::HGlobal presse = plat::getClipboardData(plat::CF_TEXT);
    ASSERT_NE(presse, 0u);
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(presse)), "bleu");
    plat::globalUnlock(presse);
    EXPECT_TRUE(editeur()->texteModifie());

    // A memo at its limit takes no more.
    memo()->setPlainText(QString(int(longueurMaxMemoEditeur) - 2, u'x'));
    memo()->moveCursor(QTextCursor::End);
    // One click is enough here because this node is still the current one from the clicks above.
    // The template's node needs two, the first of which selects it.
    clic(bleu);
    clic(n2009);
    clic(n2009);
    EXPECT_EQ(memo()->toPlainText().size(), int(longueurMaxMemoEditeur) - 2);
}

TEST_F(Editeur, TheTreeAndTheSecondTextShareTheRoomBesideTheMemo) {
    figure(1);
    VRAfficheEditeurFigure(1);
    const plat::Hwnd h = editeur()->handle();
    // Narrower than 500 inside: moved to the left edge and widened to 600.
    plat::moveWindow(h, 40, 30, 450, 400);
    clique("Listedesphrases");
    plat::Rect r{};
    plat::getClientRect(h, r);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(editeur()->frame()->pos(), QPoint(0, 30));
    EXPECT_TRUE(enfant<QAction>("Listedesphrases")->isChecked());
    EXPECT_TRUE(arbre()->isVisible());
    // Of the 600, the memo keeps 350 and the tree gets 247; the 3 left over belong to neither.
    EXPECT_EQ(memo()->width(), 600 - 250);
    EXPECT_EQ(arbre()->width(), 250 - 3);

    // A second text hides the tree and takes half the room.
    // A name of 65 characters in the folder, or fewer where the folder leaves no room for them.
    const std::size_t place = 255 - vktest::nomInterne(dossier).size() - 1 - 4;
    const std::string nom = fichier(std::string(std::min<std::size_t>(60, place), 'n') + ".v2w", texteSegment);
    const std::string interne = vktest::nomInterne(nom);  // as the editor shows it
    // The label shows three dots and the last 48 characters, 51 in all. A shorter name would not
    // need cutting, and the subtraction below could wrap round.
    ASSERT_GT(interne.size(), 51u);
    fichierChoisi = nom;
    clique("OuvrirAutreTexte");
    EXPECT_FALSE(arbre()->isVisible());
    EXPECT_FALSE(enfant<QAction>("Listedesphrases")->isChecked());
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(memo()->width(), 300);
    EXPECT_EQ(autreMemo()->toPlainText(), vr::lignesDuMemo(texteSegment));
    EXPECT_EQ(autreMemo()->textCursor().position(), 0);
    EXPECT_EQ(editeur()->nomAutreTexte(), interne);
    QLabel* l = enfant<QLabel>("LabelNomAutreTexte");
    EXPECT_EQ(plat::fromQString(l->text()), "..." + interne.substr(interne.size() - 48));
    EXPECT_EQ(plat::fromQString(l->toolTip()), interne);
    // Applying the second text stays out of sight, as designed.
    for (const char* item : {"EnregistrerAutreTexte", "EnregistrerSousAutreTexte", "ImprimerAutreTexte",
                             "fermerAutreTexte"})
        EXPECT_TRUE(enfant<QAction>(item)->isEnabled()) << item;
    EXPECT_FALSE(editeur()->autreTexteModifie());
    EXPECT_EQ(dialogues.back().filter, "*.v2w|*.v2w");
    EXPECT_EQ(dialogues.back().title, "Ouvrir");

    // Showing the tree closes the second text, asking first when it was changed.
    modifie(autreMemo());
    EXPECT_TRUE(editeur()->autreTexteModifie());
    // Cancel stops the whole step: the second text stays, and the tree is not shown.
    boites.reponse = plat::IDCANCEL;
    clique("Listedesphrases");
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseDeNumero(11414)});
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(arbre()->isVisible());
    // Clicking a checkable item turns its tick by itself, so an editor that declines to show the
    // tree must take the tick off again.
    EXPECT_FALSE(enfant<QAction>("Listedesphrases")->isChecked());
    // No goes on without saving: the second text closes, its items are disabled again, and the
    // file keeps its old content.
    boites.reponse = plat::IDNO;
    clique("Listedesphrases");
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(arbre()->isVisible());
    EXPECT_TRUE(enfant<QAction>("Listedesphrases")->isChecked());
    EXPECT_FALSE(enfant<QAction>("fermerAutreTexte")->isEnabled());
    EXPECT_EQ(contenu(nom), texteSegment);  // not saved

    // Hidden again: the memo fills the window.
    clique("Listedesphrases");
    EXPECT_FALSE(arbre()->isVisible());
    EXPECT_EQ(memo()->width(), 600);
}

TEST_F(Editeur, TheSecondTextIsSavedPrintedAppliedAndNotDroppedWhenChanged) {
    // The figure starts with its heading alone, so the objects counted at the end can only come
    // from the second text.
    TfigureVarenda& f = figure(1, "Figure Varenda");
    VRAfficheEditeurFigure(1);
    const std::string nom = fichier("autre.v2w", texteSegment);
    fichierChoisi = nom;
    clique("OuvrirAutreTexte");
    modifie(autreMemo());
    const std::string change = editeur()->autreTexte();
    // The text is given back with "\r\n" between lines, although the widget itself keeps "\n".
    EXPECT_EQ(change, texteSegment + "\r\nC point libre");

    // Opening another file over a changed second text asks first; Cancel keeps it.
    boites.reponse = plat::IDCANCEL;
    clique("OuvrirAutreTexte");
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseDeNumero(11414)});
    EXPECT_EQ(editeur()->autreTexte(), change);

    clique("EnregistrerAutreTexte");
    EXPECT_EQ(contenu(nom), change);
    EXPECT_FALSE(editeur()->autreTexteModifie());

    clique("ImprimerAutreTexte");
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_EQ(imprimes[0].title, vktest::nomInterne(nom));
    // The second text is printed as it is, without the blanks that printing the main text puts
    // before each line.
    EXPECT_EQ(imprimes[0].text, change);

    boites.reponse = plat::IDYES;
    // This item is hidden from the user, but its action still works when triggered: three objects
    // from the file and C from the added line make the four counted next.
    clique("AppliquerAutreTexte");
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis + 4);
    plat::pumpUntilIdle();
    EXPECT_EQ(editeur(), nullptr);
}

// ---- files, printing, help ----

TEST_F(Editeur, OpeningAFileReplacesTheTextAskingWhenItIsWrongAndSayingWhenItCannotBeRead) {
    figure(1);
    VRAfficheEditeurFigure(1);
    const std::string avant = editeur()->texte();
    // Cancelled: nothing.
    clique("Charger");
    EXPECT_EQ(editeur()->texte(), avant);

    const std::string faux = joint({"Figure Varenda", "A point libre", "faux"});
    fichierChoisi = fichier("faux.v2w", faux);
    // The file does not read as a figure, so loading it is a choice: No keeps the memo, and Yes
    // takes the faulty text in to be corrected there.
    boites.reponse = plat::IDNO;
    clique("Charger");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, vktest::nomInterne(*fichierChoisi) + "\r\n" + phraseDeNumero(11159));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11308));
    EXPECT_EQ(boites.demandes[0].style & plat::MB_TYPEMASK, plat::MB_YESNOCANCEL);
    EXPECT_EQ(boites.demandes[0].style & plat::MB_DEFMASK, plat::MB_DEFBUTTON2);
    EXPECT_EQ(editeur()->texte(), avant);
    boites.reponse = plat::IDYES;
    clique("Charger");
    EXPECT_EQ(editeur()->texte(), faux);

    // A correct file, asked nothing.
    fichierChoisi = fichier("bon.v2w", texteSegment + "\r\nC point libre");
    boites.demandes.clear();
    clique("Charger");
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(editeur()->texte(), texteSegment + "\r\nC point libre");

    // Too long to read whole, or not readable: said, and the memo keeps its text.
    const std::string texte = editeur()->texte();
    std::string long_ = texteSegment + "\r\n";
    // One byte over the limit is refused and the memo left alone; cut by that one byte, at 65535,
    // the file is loaded whole.
    long_.resize(65536, 'x');
    fichierChoisi = fichier("long.v2w", long_);
    clique("Charger");
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseAvecSautsDeLigne(519)});
    EXPECT_EQ(boites.demandes.back().caption, phraseDeNumero(601));
    EXPECT_EQ(editeur()->texte(), texte);
    long_.resize(65535);
    fichierChoisi = fichier("presque.v2w", long_);
    boites.demandes.clear();
    // The padding of x may raise the question about a text that is wrong; Yes lets the loading go
    // on, since size is what is tested.
    boites.reponse = plat::IDYES;
    clique("Charger");
    EXPECT_EQ(editeur()->texte().size(), 65535u);

    // A file nobody may read is unreadable for the superuser too.
    const std::string illisible = fichier("ecrit-seulement.v2w", "Figure Varenda");
    // The permissions are replaced, not added to: the owner may write, and nobody has the right to
    // read.
    std::filesystem::permissions(illisible, std::filesystem::perms::owner_write);
    fichierChoisi = illisible;
    boites.demandes.clear();
    // A short text that appears in none of the files: a file that was refused but partly loaded
    // would show in the comparisons below.
    memo()->setPlainText("garde");
    clique("Charger");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Chargement impossible:\r\n" + vktest::nomInterne(illisible));
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_EQ(editeur()->texte(), "garde");

    // Nor a figure saved in UTF-16 or UTF-32, after blank lines or on a first line of one letter too.
    for (const vktest::CodageFigure& c : vktest::codagesFigure(texteSegment)) {
        // The list also holds encodings that can be read; those have no refusal to check.
        if (!c.refuse) continue;
        fichierChoisi = fichier(c.nom + ".v2w", c.octets);
        boites.demandes.clear();
        clique("Charger");
        ASSERT_EQ(boites.demandes.size(), 1u) << c.nom;
        EXPECT_EQ(boites.demandes[0].text, "Chargement impossible:\r\n" + vktest::nomInterne(*fichierChoisi)) << c.nom;
        EXPECT_EQ(editeur()->texte(), "garde") << c.nom;
    }
}

TEST_F(Editeur, SavingWritesTheFiguresFileAskingWhenTheTextIsWrongAndClosingStillAsks) {
    TfigureVarenda& f = figure(1);
    const std::string nom = fichier("figure.v2w", "ancien");
    // The figure keeps the name in the library's internal form, while contenu needs the path
    // itself.
    f.nomFichier.affecte(vktest::nomInterne(nom));
    VRAfficheEditeurFigure(1);
    modifie(memo());
    clique("Enregistrer");
    EXPECT_TRUE(boites.demandes.empty());
    // The figure has a file name, so saving goes straight to it; without one, the next test gets a
    // dialog.
    EXPECT_TRUE(dialogues.empty());
    EXPECT_EQ(contenu(nom), editeur()->texte());

    // A wrong text: written only on Yes.
    memo()->setPlainText("faux");
    // No and Cancel come to the same here: the file keeps the last good text, and one question is
    // asked each time.
    for (int reponse : {plat::IDNO, plat::IDCANCEL}) {
        boites.reponse = reponse;
        clique("Enregistrer");
        EXPECT_NE(contenu(nom), "faux");
    }
    EXPECT_EQ(textesDemandes(), std::vector<std::string>(2, phraseDeNumero(11160)));
    boites.reponse = plat::IDYES;
    clique("Enregistrer");
    EXPECT_EQ(contenu(nom), "faux");

    // Saved or not, the text was not applied: closing asks, No keeps the window.
    boites.demandes.clear();
    boites.reponse = plat::IDNO;
    // The close that the window's own button would send; the same question must come from the menu
    // item used further down.
    plat::send(editeur()->handle(), plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseDeNumero(11161)});
    ASSERT_NE(editeur(), nullptr);
    boites.reponse = plat::IDYES;
    clique("FermerEditeur");
    plat::pumpUntilIdle();
    EXPECT_EQ(editeur(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
}

TEST_F(Editeur, WithoutAFileSavingAsksANameWhichIsNotKept) {
    TfigureVarenda& f = figure(1);
    VRAfficheEditeurFigure(1);
    const std::string nom = (dossier / "nouveau.v2w").string();
    fichierChoisi = nom;
    clique("Enregistrer");
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].kind, plat::FileDialogKind::Save);
    EXPECT_EQ(dialogues[0].defaultExtension, "v2w");
    EXPECT_EQ(contenu(nom), editeur()->texte());
    // The chosen name is not stored in the figure, which is why the next dialog proposes an empty
    // name.
    EXPECT_TRUE(f.nomFichier.vue().empty());
    // A text holding "<HTML>" is saved whole under the name chosen.
    memo()->setPlainText(plat::toQString(texteSegment + "\r\n% <HTML> remarque"));
    clique("Enregistrersous");
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_EQ(dialogues[1].initialName, "");
    EXPECT_EQ(contenu(nom), texteSegment + "\r\n% <HTML> remarque");
    // Nothing written: no block left behind, nothing changed.
    fichierChoisi.reset();
    // Saving prepares its data in global blocks. The count before and after a cancelled dialog
    // shows that this way out frees them as well.
    const std::size_t blocs = plat::globalBlockCount();
    clique("Enregistrersous");
    EXPECT_EQ(plat::globalBlockCount(), blocs);
}

TEST_F(Editeur, PrintingGivesTheTitleAndTheLinesFiveBlanksInHelpOpensTheLibrarysDocument) {
    figure(1);
    VRAfficheEditeurFigure(1);
    memo()->setPlainText("un\ndeux");
    const bool avant = editeur()->texteModifie();
    clique("Imprimer");
    ASSERT_EQ(imprimes.size(), 1u);
    EXPECT_EQ(imprimes[0].title, "segment : ");
    // The margin is put into the printed copy alone; the memo is checked to be without it on the
    // next line.
    EXPECT_EQ(imprimes[0].text, "     un\r\n     deux");
    EXPECT_EQ(editeur()->texte(), "un\r\ndeux");
    EXPECT_TRUE(avant);
    // The text was already marked as changed before printing. Printing must not clear that mark,
    // or closing would no longer ask.
    EXPECT_TRUE(editeur()->texteModifie());

    const std::size_t n = documents.size();
    clique("Aide1");
    // Exactly one of the two lists must grow: either the document is opened or a message is shown.
    // No box was asked earlier in this test.
    EXPECT_EQ(documents.size() + boites.demandes.size(), n + 1);  // the document, or why there is none
}

TEST_F(Editeur, EditingCommandsActOnTheMemoWithTheFocus) {
    figure(1);
    VRAfficheEditeurFigure(1);
    fichierChoisi = fichier("autre.v2w", texteSegment);
    clique("OuvrirAutreTexte");
    plat::activateWindow(editeur()->handle());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editeur()->frame(), vktest::limiteAttenteMs));
    memo()->setPlainText("principal");
    // The two memos hold different words, so a command that acted on the wrong one would show at
    // once.
    autreMemo()->setPlainText("second");

    autreMemo()->setFocus();
    clique("Selectionnertout");
    clique("Couper");
    EXPECT_EQ(autreMemo()->toPlainText(), "");
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    clique("Coller");
    EXPECT_EQ(memo()->toPlainText(), "principalsecond");
    // Undo takes back the paste and nothing more: the text set before it remains.
    clique("Annuler");
    EXPECT_EQ(memo()->toPlainText(), "principal");
    clique("Selectionnertout");
    clique("Supprimer");
    EXPECT_EQ(memo()->toPlainText(), "");
    EXPECT_EQ(autreMemo()->toPlainText(), "");

    // Copying takes from the memo with the focus only.
    if (plat::openClipboard(0)) {
        plat::emptyClipboard();
        plat::closeClipboard();
    }
    autreMemo()->setPlainText("copie");
    autreMemo()->setFocus();
    clique("Selectionnertout");
    clique("Copier");
    EXPECT_EQ(QApplication::clipboard()->text(), "copie");
    // Typing Ctrl+A in a memo selects all of it.
    memo()->setPlainText("tout");
    memo()->setFocus();
    QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo()->textCursor().selectedText(), "tout");
}

// ---- closing ----

TEST_F(Editeur, ClosingAsksForAChangedSecondTextWhichCancelKeepsYesSavesNoDrops) {
    figure(1);
    VRAfficheEditeurFigure(1);
    const std::string nom = fichier("autre.v2w", texteSegment);
    fichierChoisi = nom;
    clique("OuvrirAutreTexte");
    modifie(autreMemo());
    const std::string change = editeur()->autreTexte();
    const plat::Hwnd h = editeur()->handle();
    // Hides the handler pointer of the same name declared near the top. It works on h, the first
    // editor, so the second editor below is closed through its own handle.
    const auto ferme = [&](int reponse) {
        boites.demandes.clear();
        boites.reponse = reponse;
        plat::send(h, plat::WM_CLOSE);
        plat::pumpUntilIdle();
    };
    // The main text is unchanged: only the second text is asked about.
    ferme(plat::IDCANCEL);
    EXPECT_EQ(textesDemandes(), std::vector<std::string>{phraseDeNumero(11414)});
    ASSERT_EQ(editeur() ? editeur()->handle() : 0, h);
    EXPECT_EQ(contenu(nom), texteSegment);

    // Yes saves it, then the window goes.
    ferme(plat::IDYES);
    EXPECT_EQ(contenu(nom), change);
    EXPECT_EQ(editeur(), nullptr);

    // No drops the change; a changed main text is asked about first.
    VRAfficheEditeurFigure(1);
    fichierChoisi = nom;
    clique("OuvrirAutreTexte");
    modifie(autreMemo());
    modifie(memo());
    boites.demandes.clear();
    boites.reponse = plat::IDYES;
    // Runs while a question is shown and picks the answer by its text: Yes to leaving the main
    // text unapplied, No to saving the second one.
    boites.pendant = [&](const plat::MessageBoxRequest& r) {
        boites.reponse = r.text == phraseDeNumero(11414) ? plat::IDNO : plat::IDYES;
    };
    plat::send(editeur()->handle(), plat::WM_CLOSE);
    plat::pumpUntilIdle();
    EXPECT_EQ(textesDemandes(), (std::vector<std::string>{phraseDeNumero(11161), phraseDeNumero(11414)}));
    EXPECT_EQ(editeur(), nullptr);
    // This is the content saved by the first editor. The further line added in the second editor
    // was dropped.
    EXPECT_EQ(contenu(nom), change);
}

TEST_F(Editeur, ClosedByTheLibraryWhileOneOfItsQuestionsIsOpenTheEditorGoesOnceItsHandlerIsOver) {
    figure(1);
    figure(2);
    VRAfficheEditeurFigure(1);
    modifie(memo());
    // Becomes null by itself when the widget is destroyed, so the end of the frame can be tested
    // without touching freed memory.
    QPointer<QWidget> cadre = editeur()->frame();
    const plat::Hwnd h = editeur()->handle();
    // While the close query waits for the user, another figure takes the tool window.
    boites.reponse = plat::IDNO;
    boites.pendant = [&](const plat::MessageBoxRequest&) {
        // Cleared first, so that the step happens once even if another question were to come up
        // during it.
        boites.pendant = nullptr;
        VRAfficheEditeurFigure(2);
    };
    plat::send(h, plat::WM_CLOSE);
    ASSERT_NE(editeur(), nullptr);
    EXPECT_EQ(editeur()->numeroFigureEditee(), 2);
    // The first editor is still inside its close query here: it may be hidden at once, but its
    // window must last until that handler has returned.
    EXPECT_FALSE(plat::isWindowVisible(h));
    plat::pumpUntilIdle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isWindow(h));
    EXPECT_TRUE(cadre.isNull());
    // The end of the old editor must not clear the record of the new one, which took its place in
    // the table meanwhile.
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeEditeur);
}

// ---- what a person sees ----

TEST_F(Editeur, ImageOfTheTextBesideTheTreeAndBesideTheSecondText) {
    figure(1);
    VRAfficheEditeurFigure(1);
    clique("Listedesphrases");
    // Opens one group and selects its node, so that the picture shows several levels and a
    // selection.
    for (QTreeWidgetItemIterator it(arbre()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toUInt() == 240) arbre()->expandItem(*it), arbre()->setCurrentItem(*it);
    const QImage avecArbre = vktest::photo(editeur()->frame());
    ASSERT_FALSE(avecArbre.isNull());
    EXPECT_TRUE(avecArbre.save(QString::fromStdString(vktest::nomImage(VK_DOSSIER_TESTS, "editeur-figure-arbre"))));
    // The tree's navy nodes right of the memo, the figure's text in the memo.
    const QRect droite = arbre()->geometry().translated(editeur()->client()->mapTo(editeur()->frame(), QPoint()));
    // A lower bound and not an exact count, since the pixels that text covers depend on the fonts
    // of the machine.
    EXPECT_GT(vktest::pixelsDe(avecArbre.copy(droite), QColor(0, 0, 128), 60), 100);
    const QRect gauche(editeur()->client()->mapTo(editeur()->frame(), QPoint()), memo()->size());
    EXPECT_GT(vktest::pixelsDe(avecArbre.copy(gauche), Qt::black, 150), 100);

    fichierChoisi = fichier("autre.v2w", joint({"Figure Varenda", "P point libre", "Q point libre", "Droite (PQ)"}));
    clique("OuvrirAutreTexte");
    const QImage avecAutre = vktest::photo(editeur()->frame());
    EXPECT_TRUE(avecAutre.save(QString::fromStdString(vktest::nomImage(VK_DOSSIER_TESTS, "editeur-figure-autre-texte"))));
    const QRect panneau = panel()->geometry().translated(editeur()->client()->mapTo(editeur()->frame(), QPoint()));
    EXPECT_GT(vktest::pixelsDe(avecAutre.copy(panneau), Qt::black, 150), 100);
}
