// A space figure driven by text from its host: lines run one by one, a faulty line among them,
// the pseudo-lines, the direct-execution box, a whole text put in place, and query answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/erreurs.h"
#include "base/lignesexecution.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/sortieimage.h"
#include "space/text/crochetsinterface.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/editeur.h"
#include "space/ui/executiontexte.h"
#include "space/ui/rappels.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

namespace kr::essai {
namespace {

// What the host, the drawing and the dialogs saw, in order.
std::vector<std::string> executionTexteJournal;

// Fixture that enters the inherited figure f in the table of open figures, so that the KR calls,
// which take a number, can find it. The hooks for drawing, dialogs and activation, the host window
// and the message boxes all write to one journal. A test can therefore compare not only what
// happened but in which order.
class ExecutionTexteEspace : public TexteLuEspace {
protected:
    // Figure numbers start at 1, the table at 0: figure 9 sits in slot 8. The tests also use
    // numero + 1 as a number with no open figure, and slots 2 and 3 for other figures, so a new
    // value must stay clear of these.
    static constexpr std::int16_t numero = 9;
    // Only key-up messages are recorded, with their code: "hote 1025" is a WM_KEYUP whose wParam
    // is 1025. Other messages are answered 0 and leave no trace.
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t message, plat::WParam w, plat::LParam) -> plat::LResult {
        if (message == plat::WM_KEYUP) executionTexteJournal.push_back("hote " + std::to_string(w));
        return 0;
    }};

    // The hooks are copied after the base set-up and before this one changes them, so TearDown can
    // put back exactly what the base class left, then let the base undo its own part.
    void SetUp() override {
        TexteLuEspace::SetUp();
        executionTexteJournal.clear();
        figureAvant_ = crochetsFigure();
        evenementsAvant_ = crochetsEvenements();
        executionAvant_ = crochetsExecutionTexte();
        // A figure laid out again after a whole text frees its drawing with the figure.
        enregistreBlocDessin();
        enregistrePreDessins();
        // The real redraw is replaced, so nothing is drawn and each redraw asked for leaves one
        // "dessin". The lambda captures nothing and reaches the journal because that is at
        // namespace scope.
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) { executionTexteJournal.push_back("dessin"); };
        crochetsEvenements().ouvreDialogueCommande = [](std::int32_t n, std::uint16_t c) {
            executionTexteJournal.push_back("dialogue " + std::to_string(n) + " " + std::to_string(c));
        };
        crochetsExecutionTexte().activeLaFigure = [](std::int32_t n) {
            executionTexteJournal.push_back("active " + std::to_string(n));
        };
        // The box is logged in the same journal as the host's messages, which fixes its place
        // among them. Captions are not logged; the tests read them from boites.demandes.
        boites.pendant = [](const plat::MessageBoxRequest& r) { executionTexteJournal.push_back("boite " + r.text); };
        f.numeroFigure = numero;
        f.fenetreHote = hote.handle();
        // The slot's former content is kept and put back in TearDown, so the table never holds a
        // pointer to f after the test.
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
    }
    void TearDown() override {
        // The drawing data goes first, while the hooks still in place are those SetUp registered.
        // Once crochetsFigure() is given its old value, these two calls would go through whatever
        // hooks were there before.
        crochetsFigure().liberePreDessins(f);
        crochetsFigure().libereBlocDessin(f);
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreHote = 0;
        crochetsFigure() = figureAvant_;
        crochetsEvenements() = evenementsAvant_;
        crochetsExecutionTexte() = executionAvant_;
        TexteLuEspace::TearDown();
    }

    // nombreObjets counts the predefined objects too, so they are taken off: a result of 1 means
    // that the lines run created one object.
    int objetsUtilisateur() const { return f.nombreObjets - nombreObjetsPredefinis; }
    // Objects are numbered up to and including nombreObjets, hence the <=. The predefined ones are
    // skipped, so a name that only one of them bears is not found.
    bool existe(const char* nom) const {
        for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k)
            if (nomObjet(f, k) == nom) return true;
        return false;
    }
    // The length is bounded by the block's size, so a block without a final zero is not read past
    // its end. The block is only locked and unlocked here; freeing it stays with the caller.
    static std::string texteBloc(plat::HGlobal bloc) {
        const auto* t = static_cast<const char*>(plat::globalLock(bloc));
        std::string r(t, strnlen(t, plat::globalSize(bloc)));
        plat::globalUnlock(bloc);
        return r;
    }

private:
    CrochetsFigure figureAvant_;
    CrochetsEvenements evenementsAvant_;
    CrochetsExecutionTexte executionAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
};

// Needs no figure and so no fixture: the cursor alone keeps the place in the text from one call to
// the next, and the function returns false once no line is left.
TEST(ExecutionTexteEspaceLignes, LinesAreCutAsTheHostMeansThem) {
    struct Cas {
        const char* texte;
        std::vector<std::string> lignes;
    };
    const std::string longue(300, 'x');
    // Blank lines and lines holding only a remark give nothing, and leading spaces and tabs go. At
    // the end of a line spaces are dropped but a tab stays ("A tab\t"), whereas the blanks before
    // a % go with the remark, tab included ("A\t %" gives "A").
    for (const Cas& c : {
             Cas{"", {}},
             Cas{" \t\r\n  \r\n", {}},
             Cas{"  A point  \r\n\r\n\tB point\n", {"A point", "B point"}},
             Cas{"% remarque\r\nA point libre dans l'espace   % le premier\r\nB", {"A point libre dans l'espace", "B"}},
             Cas{"A\t %", {"A"}},
             Cas{"A tab\t\r\nB", {"A tab\t", "B"}},
         }) {
        CurseurTexte curseur{c.texte};
        std::vector<std::string> lues;
        std::string ligne;
        while (ligneSuivanteAExecuter(curseur, ligne)) lues.push_back(ligne);
        EXPECT_EQ(lues, c.lignes) << c.texte;
    }
    // A long line is cut to a sentence's length, not refused.
    const std::string texte = longue + "\r\nB";
    CurseurTexte curseur{texte};
    std::string ligne;
    ASSERT_TRUE(ligneSuivanteAExecuter(curseur, ligne));
    // What exceeds the limit is lost, not handed out as a further line: the call after the 300 x's
    // already gives "B".
    EXPECT_EQ(ligne, longue.substr(0, base::longueurMaxLigneExecution));
    ASSERT_TRUE(ligneSuivanteAExecuter(curseur, ligne));
    EXPECT_EQ(ligne, "B");
}

// The lines are run in turn and the run stops at the first one refused: A is created, the second
// line fails, B is never tried. The redraw and the two messages to the host come before the box,
// so the host has been told about A by the time the user sees the error.
TEST_F(ExecutionTexteEspace, AFaultyLineKeepsTheLinesBeforeItAndEndsTheRunForThem) {
    KRExecuteLigneFigEtRedessine(numero, cp("A point libre dans l'espace\r\nn'importe quoi\r\nB point libre dans l'espace")
                                             .c_str());
    EXPECT_TRUE(existe("A"));
    EXPECT_FALSE(existe("B"));
    EXPECT_EQ(objetsUtilisateur(), 1);
    EXPECT_EQ(executionTexteJournal,
              (std::vector<std::string>{"dessin", "hote 1025", "hote 1088", "boite n'importe quoi"}));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(erreurPhraseIncorrecte));
    // The count of lines being run on the figure must return to 0 even when the run ends on a
    // fault.
    EXPECT_EQ(f.lignesSurFigureExistante, 0);

    // A faulty first line: nothing was carried out, nothing is redrawn or told.
    executionTexteJournal.clear();
    KRExecuteLigneFigEtRedessine(numero, cp("n'importe quoi\r\nC point libre dans l'espace").c_str());
    EXPECT_EQ(executionTexteJournal, std::vector<std::string>{"boite n'importe quoi"});
    EXPECT_EQ(objetsUtilisateur(), 1);
}

// KRExecuteLigneFig differs from KRExecuteLigneFigEtRedessine only by the missing "dessin" in the
// journal: the host gets the same two messages, in the same order. The second line given is a
// remark, so one object is created, not two.
TEST_F(ExecutionTexteEspace, LinesWithoutRedrawStillTellTheHostAndAnOptionLineIsRedrawn) {
    KRExecuteLigneFig(numero, cp("A point libre dans l'espace\r\n% B point libre dans l'espace").c_str());
    EXPECT_EQ(objetsUtilisateur(), 1);
    EXPECT_EQ(executionTexteJournal, (std::vector<std::string>{"hote 1025", "hote 1088"}));
    executionTexteJournal.clear();
    // This line creates no object, yet it counts as a line carried out: it brings the redraw and
    // both messages.
    KRExecuteLigneFigEtRedessine(numero, cp("Titre: Essai").c_str());
    EXPECT_EQ(executionTexteJournal, (std::vector<std::string>{"dessin", "hote 1025", "hote 1088"}));
    // A number that names no open figure, or no text: nothing.
    executionTexteJournal.clear();
    // Three ways of giving nothing to do: a slot with no figure, 0, which is below the first
    // number, and a null text. Each must return without a redraw, a message or a box.
    KRExecuteLigneFigEtRedessine(numero + 1, cp("B point libre dans l'espace").c_str());
    KRExecuteLigneFig(0, cp("B point libre dans l'espace").c_str());
    KRExecuteLigneFigEtRedessine(numero, nullptr);
    EXPECT_TRUE(executionTexteJournal.empty());
    EXPECT_EQ(objetsUtilisateur(), 1);
}

TEST_F(ExecutionTexteEspace, ALineStoppedByAnErrorLeavesTheFigureAsBeforeIt) {
    KRExecuteLigneFig(numero, cp("A point libre dans l'espace").c_str());
    // Set before the reference text is written, so that both sides of the later comparisons
    // describe a figure with the same pilot object.
    f.objetPilote = static_cast<std::uint8_t>(premierObjetUtilisateur);
    const std::string avant = ecrit(f);
    // The creation is made, then an error stops it before the line ends.
    crochetsCreation.marqueDependantsPilote = [](TfigureKorimble&) { throw base::ErreurIntervalle("essai"); };
    KRExecuteLigneFig(numero, cp("B point libre dans l'espace").c_str());
    EXPECT_FALSE(existe("B"));
    EXPECT_EQ(ecrit(f), avant);
    EXPECT_EQ(f.lignesSurFigureExistante, 0);
    // A refused creation too.
    crochetsCreation.marqueDependantsPilote = nullptr;
    KRExecuteLigneFig(numero, cp("S sphère de centre Z et de rayon 2 (unité Uxyz)").c_str());
    EXPECT_EQ(ecrit(f), avant);
}

// Lines run by a host act at once, start-up sentences and direct ones alike, whatever a whole
// text read before them left: only a whole-text read defers them.
TEST_F(ExecutionTexteEspace, StartUpAndDirectSentencesRunAsLinesActAtOnce) {
    // The fixture does not save these two sets of hooks, so the test keeps its own copies and puts
    // them back at its end.
    const CrochetsInterface interfaceAvant = crochetsInterface();
    const CrochetsCommandes commandesAvant = crochetsCommandes();
    crochetsInterface().demarreMinuterieTemps = [](TfigureKorimble&) { executionTexteJournal.push_back("temps"); };
    crochetsInterface().arreteMinuterieTemps = [](TfigureKorimble&) { executionTexteJournal.push_back("fin temps"); };
    crochetsInterface().afficheCommentaire = [](std::int32_t n) {
        executionTexteJournal.push_back("commentaire " + std::to_string(n));
    };
    crochetsInterface().autoriseMenu = [](std::string_view p, TensembleObjets&, std::uint16_t&) {
        executionTexteJournal.push_back("option " + std::string(p));
    };
    crochetsCommandes().demarreModeTrace = [](TfigureKorimble& g) {
        executionTexteJournal.push_back("trace");
        g.modeTrace = 1;
    };
    // Both window fields borrow the host's handle for this test. They are set back to 0 at the end
    // because TearDown clears only fenetreHote.
    f.fenetreDessinHote = hote.handle();
    f.fenetreFigure = hote.handle();
    // As the library loads, and as every whole text read leaves it.
    demarrageDiffere = true;
    KRExecuterTexte(numero, cp("Figure Korimble\r\nA point libre dans l'espace").c_str());
    ASSERT_TRUE(existe("A"));
    struct Cas {
        const char* ligne;
        const char* action;
    };
    // The journal is emptied before each line and only its first entry is compared, because the
    // messages to the host follow the action. The entries also show what the hooks receive: the
    // figure's number for the comment, and "2-1", the text after the colon, for the option.
    for (const Cas& c : {Cas{"Temps actif", "temps"}, Cas{"Temps inactif", "fin temps"},
                         Cas{"Démarrer avec le temps actif", "temps"},
                         Cas{"Démarrer en mode trace", "trace"},
                         Cas{"Démarrer en affichant le commentaire", "commentaire 9"},
                         Cas{"Autoriser les options : 2-1", "option 2-1"}}) {
        executionTexteJournal.clear();
        KRExecuteLigneFig(numero, cp(c.ligne).c_str());
        ASSERT_FALSE(executionTexteJournal.empty()) << c.ligne;
        EXPECT_EQ(executionTexteJournal.front(), c.action) << c.ligne;
    }
    // The hooks put in place here do not touch this field, so the sentences set it themselves. The
    // last of the three clock sentences was "Démarrer avec le temps actif", hence 1 after the 0
    // that "Temps inactif" asked for.
    EXPECT_EQ(f.horlogeEnMarche, 1);
    EXPECT_TRUE(boites.demandes.empty());
    // Sentences that change a field only.
    KRExecuteLigneFig(numero, cp("Noms des points non affichés\r\nExportation interdite").c_str());
    ASSERT_EQ(f.nomsPointsAffiches, 0);
    ASSERT_EQ(f.octetValeursPartagees, 0);
    KRExecuteLigneFigEtRedessine(numero, cp("Nom des points affichés\r\nExportation autorisée").c_str());
    EXPECT_EQ(f.nomsPointsAffiches, 1);
    EXPECT_EQ(f.octetValeursPartagees, 1);
    // The run leaves the reader's deferral as it found it.
    EXPECT_TRUE(demarrageDiffere);
    // The clock and trace flags were raised under the replaced hooks, so they are lowered before
    // the real hooks return and the base class tears the figure down.
    f.horlogeEnMarche = 0;
    f.modeTrace = 0;
    f.fenetreFigure = 0;
    f.fenetreDessinHote = 0;
    crochetsInterface() = interfaceAvant;
    crochetsCommandes() = commandesAvant;
}

// Spaces within the position do not count, nor does "Ouvrir" in front: the three spellings lead to
// command 1 of figure 9. Opening a dialog is not a change to the figure, so there is neither a
// redraw nor a message to the host.
TEST_F(ExecutionTexteEspace, DialogLinesOpenTheCommandOfTheirPosition) {
    ASSERT_EQ(commandeDeCodeMenu("2-1-1-9"), 1);
    for (const char* ligne : {"Dialog: 2-1-1 -9", "Dialog:2-1-1-9", "Ouvrir Dialog: 2 - 1-1-9"}) {
        executionTexteJournal.clear();
        KRExecuteLigneFigEtRedessine(numero, ligne);
        EXPECT_EQ(executionTexteJournal, std::vector<std::string>{"dialogue 9 1"}) << ligne;
    }
    executionTexteJournal.clear();
    // A position that no menu entry has is passed over silently: no dialog, and no error box
    // either.
    KRExecuteLigneFigEtRedessine(numero, "Dialog: 9-9-9-9");
    EXPECT_TRUE(executionTexteJournal.empty());
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(ExecutionTexteEspace, PseudoLinesActOnTheWindowTheHostAndTheLanguage) {
    // Neither sentence redraws the figure. The first goes through the activation hook, the second
    // sends the host the single code 1028.
    KRExecuteLigneFigEtRedessine(numero, "Activer la figure");
    KRExecuteLigneFigEtRedessine(numero, cp("Affecter la propriété TexteDeLaFigure").c_str());
    EXPECT_EQ(executionTexteJournal, (std::vector<std::string>{"active 9", "hote 1028"}));

    // Every hosted figure's host, and only hosted ones.
    FigureNeuve autre;
    std::vector<plat::WParam> autreHote;
    plat::FunctionWindow fenetreAutre{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == plat::WM_KEYUP) autreHote.push_back(w);
        return 0;
    }};
    FigureNeuve autonome;
    autre->fenetreHote = fenetreAutre.handle();
    TfigureKorimble* avant3 = tableFiguresOuvertes[2];
    TfigureKorimble* avant4 = tableFiguresOuvertes[3];
    tableFiguresOuvertes[2] = &*autre;
    tableFiguresOuvertes[3] = &*autonome;
    executionTexteJournal.clear();
    KRExecuteLigneFigEtRedessine(numero, cp("Affecter toutes les propriétés TexteDeLaFigure").c_str());
    // The slots are put back before the results are checked, since both figures are local and must
    // not stay in the table beyond this test.
    tableFiguresOuvertes[2] = avant3;
    tableFiguresOuvertes[3] = avant4;
    EXPECT_EQ(executionTexteJournal, std::vector<std::string>{"hote 1028"});
    EXPECT_EQ(autreHote, std::vector<plat::WParam>{1028});

    // A language named anywhere switches the library and runs nothing else.
    executionTexteJournal.clear();
    // The start of the line would create A, but the language word takes precedence: langue becomes
    // 2 and the object count stays 0, with no redraw, message or box.
    KRExecuteLigneFigEtRedessine(numero, "A point libre English");
    EXPECT_EQ(table().langue, 2);
    EXPECT_EQ(objetsUtilisateur(), 0);
    EXPECT_TRUE(executionTexteJournal.empty());
    KRExecuteLigneFigEtRedessine(numero, cp("Français").c_str());
    EXPECT_EQ(table().langue, 1);
}

TEST_F(ExecutionTexteEspace, APictureThatDoesNotLoadIsReportedAndAnEmptyNameRunsOn) {
    // The box shows the phrase followed by the path as given, and imageHote stays 0: a failed load
    // leaves no picture behind.
    KRExecuteLigneFigEtRedessine(numero, "BitMap=/nulle/part/fond.bmp");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11112) + ":\r\n/nulle/part/fond.bmp");
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11114));
    EXPECT_EQ(f.imageHote, 0u);
    // No name: the text goes on to the next pseudo-lines.
    KRExecuteLigneFigEtRedessine(numero, "English Image=");
    EXPECT_EQ(table().langue, 2);
    KRappliqueLangue(1);
    EXPECT_EQ(boites.demandes.size(), 1u);
}

TEST_F(ExecutionTexteEspace, TheDirectExecutionBoxRunsTheLineOrEnglishWhenCancelled) {
    std::vector<plat::InputBoxRequest> demandes;
    std::optional<std::string> reponse;
    // The call returns the responder it replaces, which is put back once both boxes have been
    // shown, because this one refers to local variables.
    auto ancien = plat::setInputBoxResponder([&](const plat::InputBoxRequest& r) {
        demandes.push_back(r);
        return reponse;
    });
    reponse = cp("A point libre dans l'espace");
    boiteExecutionDirecte(numero);
    EXPECT_TRUE(existe("A"));
    // An empty answer stands for a cancelled box. The language then becomes 2, in keeping with
    // "Anglais", the value the box proposes at the start.
    reponse.reset();
    boiteExecutionDirecte(numero);
    plat::setInputBoxResponder(std::move(ancien));
    EXPECT_EQ(table().langue, 2);
    KRappliqueLangue(1);
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(demandes[0].caption, "Execution directe");
    EXPECT_EQ(demandes[0].prompt, cp("Ligne à exécuter"));
    EXPECT_EQ(demandes[0].value, "Anglais");
}

TEST_F(ExecutionTexteEspace, QueryAnswersComeInABlockOfTheirSize) {
    KRExecuteLigneFig(numero, cp("K point libre dans l'espace").c_str());
    f.objetPilote = static_cast<std::uint8_t>(premierObjetUtilisateur);
    const plat::HGlobal bloc = KRfournitHandleSurTexte(numero, cp("Nom de l'objet pilotable au clavier").c_str());
    ASSERT_NE(bloc, 0u);
    EXPECT_EQ(texteBloc(bloc), "K");
    // Two bytes for "K": the letter and the final zero, with no spare room. The block belongs to
    // the caller, who frees it, while the figure leaves query mode and keeps no handle to it.
    EXPECT_EQ(plat::globalSize(bloc), 2u);
    plat::globalFree(bloc);
    EXPECT_EQ(f.modeRequete, 0);
    EXPECT_EQ(f.reponseRequete, 0u);
    // Not a query: the interpreter's box, and no block.
    EXPECT_EQ(KRfournitHandleSurTexte(numero, "Fin de la figure"), 0u);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Fin de la figure");
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(erreurPhraseIncorrecte));
    EXPECT_EQ(KRfournitHandleSurTexte(numero + 1, "Texte de la figure"), 0u);
}

// A text that starts with a header is taken as a whole figure even when given to the line call: A
// disappears and the model's objects take its place.
TEST_F(ExecutionTexteEspace, AWholeTextWithAHeaderReplacesTheFigureInItsLanguage) {
    FigureNeuve modele;
    ASSERT_EQ(lit(*modele, {"P point libre dans l'espace", "Q point libre dans l'espace", "s segment [PQ]"}), 0);
    // The library's language is changed just long enough to write the model in English. The text
    // is then applied with language 1 in force, so it can be understood only through its own
    // header.
    installeLangue(2);
    const std::string anglais = ecrit(*modele);
    installeLangue(1);
    ASSERT_EQ(anglais.rfind("Korimble figure (English)", 0), 0u) << anglais;
    KRExecuteLigneFig(numero, cp("A point libre dans l'espace").c_str());
    executionTexteJournal.clear();
    KRExecuteLigneFigEtRedessine(numero, anglais.c_str());
    EXPECT_FALSE(existe("A"));
    EXPECT_TRUE(existe("P") && existe("Q") && existe("s"));
    // "English" in a header serves only to read that text: unlike the language word in a plain
    // line, it does not switch the library.
    EXPECT_EQ(table().langue, 1);
    EXPECT_TRUE(boites.demandes.empty());
    ASSERT_FALSE(executionTexteJournal.empty());
    EXPECT_EQ(executionTexteJournal.back(), "hote 1088");

    // A faulty text leaves the figure as it was, with its message.
    const std::string avant = ecrit(f);
    // Here the correct lines before the fault are not kept, unlike in a run line by line: R is
    // valid, yet the figure stays exactly as it was.
    KRExecuterTexte(numero, cp("Figure Korimble\r\nR point libre dans l'espace\r\nn'importe quoi").c_str());
    EXPECT_EQ(ecrit(f), avant);
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.back().text, phraseDeNumero(11158));
    KRExecuterTexte(numero, cp("Figure Korimble\r\nR point libre dans l'espace").c_str());
    EXPECT_TRUE(existe("R"));
    EXPECT_FALSE(existe("P"));
}

TEST_F(ExecutionTexteEspace, AWholeTextTakesThePrototypesOfTheFigureAwayOnlyWhenItReplacesIt) {
    const std::vector<std::string> bloc = {
        "Figure Korimble", "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
        "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
        "Résultat (point):", "Aide particulière non écrite.", "Fin de [Milieu]"};
    // Each call starts from a fresh copy of the prototype block and adds the given lines after it,
    // so every text defines Milieu anew before using the figure.
    auto texte = [&](std::vector<std::string> lignes) {
        std::vector<std::string> t = bloc;
        t.insert(t.end(), lignes.begin(), lignes.end());
        return joint(t);
    };
    KRExecuterTexte(numero, texte({"A point libre dans l'espace"}).c_str());
    ASSERT_NE(f.listePrototypes, nullptr);
    const TlistePrototypes* avant = f.listePrototypes;
    // A faulty text with a block of its own: the figure keeps its prototypes and can use them.
    KRExecuterTexte(numero, texte({"B point libre dans l'espace", "n'importe quoi"}).c_str());
    // The pointer itself is compared: the figure must still hold its own list, not an equal one
    // built by the refused text.
    EXPECT_EQ(f.listePrototypes, avant);
    EXPECT_FALSE(existe("B"));
    // The prototype is put to use, which would fail if the refused text had damaged the list. C is
    // created first because the midpoint is taken between it and A, which is still there from the
    // first text.
    KRExecuteLigneFig(numero, cp("C point libre dans l'espace\r\nI milieu de AC").c_str());
    EXPECT_TRUE(existe("I"));
    // A text without a block replaces them.
    KRExecuterTexte(numero, cp("Figure Korimble\r\nD point libre dans l'espace").c_str());
    EXPECT_EQ(f.listePrototypes, nullptr);
    EXPECT_TRUE(existe("D"));
}

// A text that replaced the figure is undone into the whole figure of before, however large:
// its objects, its prototypes (which the replacement freed) and a comment of 70,000
// characters; redo brings the text's figure back. The texts are compared with the comment set
// aside, which alone would not fit in one.
TEST_F(ExecutionTexteEspace, UndoAfterAWholeTextBringsBackTheWholeFigureOfBefore) {
    const std::vector<std::string> lignes = {
        "Figure Korimble", "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
        "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
        "Résultat (point):", "Aide particulière non écrite.", "Fin de [Milieu]", "A point libre dans l'espace",
        "B point libre dans l'espace", "s segment [AB]", "I milieu de AB"};
    KRExecuterTexte(numero, joint(lignes).c_str());
    ASSERT_TRUE(existe("I"));
    std::string commentaire;
    // A line break comes after every 60 letters (k = 60, 121, ...) and the letters run through the
    // alphabet, so a part lost or shifted in the copy would show.
    for (std::size_t k = 0; k < 70000; ++k) commentaire += k % 61 == 60 ? '\n' : static_cast<char>('a' + k % 26);
    f.texteCommentaire = nouveauTexte(commentaire);
    const auto commentaireDe = [this] { return std::string(f.texteCommentaire ? f.texteCommentaire : ""); };
    // The comment is detached, the figure written, and the same pointer put back: nothing is
    // copied or freed, and the figure still owns its comment afterwards.
    const auto texteSansCommentaire = [this] {
        char* mis = std::exchange(f.texteCommentaire, nullptr);
        std::string t = ecrit(f);
        f.texteCommentaire = mis;
        return t;
    };
    const std::string avant = texteSansCommentaire();

    KRExecuterTexte(numero, cp("Figure Korimble\r\nD point libre dans l'espace").c_str());
    ASSERT_TRUE(existe("D"));
    ASSERT_EQ(f.listePrototypes, nullptr);
    const std::string apres = ecrit(f);

    ASSERT_TRUE(annule(f));
    EXPECT_EQ(texteSansCommentaire(), avant);
    // Compared inside EXPECT_TRUE so that a failure prints the size found and not two texts of
    // 70,000 characters.
    EXPECT_TRUE(commentaireDe() == commentaire) << commentaireDe().size() << " characters";
    ASSERT_NE(f.listePrototypes, nullptr);
    const int i = numeroObjetDesigne(f, "I");
    ASSERT_NE(i, 0);
    // The object must again be tied to prototype 1 of the restored list; a point of the same name
    // with no such link would not be enough.
    EXPECT_EQ(objet(f, i).prototypeObjet, 1);

    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(ecrit(f), apres);
    EXPECT_EQ(f.texteCommentaire, nullptr);
    // A second undo after the redo shows that going back and forth does not use up the large
    // snapshot.
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(texteSansCommentaire(), avant);
    oublieAnnulations(f);
}

// A whole text put in place after an undo is a change like any other: it drops the redo
// snapshot, so that undo goes back past it and never to the state the user undid. A refused
// text changes nothing, and the redo stays.
TEST_F(ExecutionTexteEspace, AWholeTextAfterAnUndoDropsTheStateUndone) {
    using Route = void (*)(TfigureKorimble&, const std::string&);
    // Each route reaches the same figure in its own way: the editor takes it directly, the other
    // two ignore the parameter and find f through its number. The lambdas capture nothing, so they
    // convert to plain function pointers, and numero can be read in them because it is a constant.
    struct Cas {
        const char* route;
        Route applique;
    };
    const Cas cas[] = {
        {"editor",
         [](TfigureKorimble& g, const std::string& t) {
             std::int32_t ligne = -1;
             SelectionEditeur s;
             appliqueTexteEditeur(g, t, ligne, s);
         }},
        {"KRExecuterTexte", [](TfigureKorimble&, const std::string& t) { KRExecuterTexte(numero, t.c_str()); }},
        {"KRExecuteLigneFigEtRedessine",
         [](TfigureKorimble&, const std::string& t) { KRExecuteLigneFigEtRedessine(numero, t.c_str()); }},
    };
    const auto texte = [](const std::string& ligne) { return joint({"Figure Korimble", "a = 1", ligne}); };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.route);
        // The history is dropped and the figure emptied for each route, so that the count of 1
        // expected below concerns this route alone.
        oublieAnnulations(f);
        reinitialiseFigure(f);
        ASSERT_EQ(lit({"a = 1"}), 0);
        const std::string seul = ecrit(f);
        c.applique(f, texte("b = 2"));
        ASSERT_TRUE(existe("b"));
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(f), seul);
        // The refused text comes while a redo is pending: the figure stays at "a = 1" and the redo
        // to "b = 2" remains on offer.
        c.applique(f, texte("n'importe quoi"));
        EXPECT_EQ(ecrit(f), seul);
        EXPECT_EQ(f.retablissementPossible, 1);

        c.applique(f, texte("c = 3"));
        ASSERT_TRUE(existe("c"));
        const std::string avecC = ecrit(f);
        EXPECT_EQ(f.retablissementPossible, 0);
        // The history step by step: "b = 2" makes one snapshot, the undo turns it into a redo, and
        // "c = 3" drops that redo and makes one new snapshot, of "a = 1" alone. A second undo
        // therefore returns false, and redo leads to c, never to b.
        EXPECT_EQ(nbAnnulations(&f), 1);
        ASSERT_TRUE(annule(f));
        EXPECT_EQ(ecrit(f), seul);
        EXPECT_FALSE(annule(f));
        EXPECT_EQ(ecrit(f), seul);
        EXPECT_FALSE(existe("b"));
        ASSERT_TRUE(annuleAnnulation(f));
        EXPECT_EQ(ecrit(f), avecC);
    }
    oublieAnnulations(f);
}

// A text put in place keeps the figure's title, as undo does: the box of a text refused later
// and the printed page still name the figure, and so does the recall list (the tool windows
// all take their title from it).
TEST_F(ExecutionTexteEspace, AWholeTextKeepsTheFiguresTitle) {
    const std::string titre = "Figure Korimble 9 : ";
    f.titreFigure.affecte(titre);
    std::int32_t ligne = -1;
    SelectionEditeur s;
    // The title is checked after each of the three ways of putting a whole text in place: the
    // editor, KRExecuterTexte and the line call given a header.
    ASSERT_TRUE(appliqueTexteEditeur(f, joint({"Figure Korimble", "A point libre dans l'espace"}), ligne, s));
    EXPECT_EQ(f.titreFigure.vue(), titre);
    KRExecuterTexte(numero, joint({"Figure Korimble", "B point libre dans l'espace"}).c_str());
    ASSERT_TRUE(existe("B"));
    EXPECT_EQ(f.titreFigure.vue(), titre);
    KRExecuteLigneFigEtRedessine(numero, joint({"Figure Korimble", "C point libre dans l'espace"}).c_str());
    ASSERT_TRUE(existe("C"));
    EXPECT_EQ(f.titreFigure.vue(), titre);

    fen::TcontenuRappels rappels;
    ASSERT_TRUE(contenuRappels(numero, rappels));
    EXPECT_EQ(rappels.titre, titre);

    boites.demandes.clear();
    KRExecuterTexte(numero, joint({"Figure Korimble", "n'importe quoi"}).c_str());
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.back().text, phraseDeNumero(11158));
    // The refusal of a whole text is captioned with the figure's title, whereas a faulty line gets
    // the caption of erreurPhraseIncorrecte.
    EXPECT_EQ(boites.demandes.back().caption, titre);

    plat::ensureGuiApplication();
    const std::filesystem::path pdf = vktest::cheminTemporaire("titre-applique.pdf");
    plat::usePdfPrinter({vktest::nomInterne(pdf), 210, 297, 72, 0, 0, 0, 0});
    // The result is kept aside so that the default printer is back and the file removed before an
    // assertion can end the test.
    const bool imprime = imprimeFigure(f);
    plat::useDefaultPrinter();
    std::filesystem::remove(pdf);
    ASSERT_TRUE(imprime);
    ASSERT_TRUE(plat::lastPrintedPage());
    EXPECT_EQ(plat::lastPrintedPage()->title, titre);
}

// Nothing is held that could not be saved: a text a host gives, or a line it runs, after which
// the figure's text would not fit is refused with its message, and the figure stays as it was.
// The largest figure accepted writes whole, and undo keeps bringing it back whole.
TEST_F(ExecutionTexteEspace, WhatCouldNotBeSavedIsRefusedWhenItIsGiven) {
    const std::string debut =
        joint({"Figure Korimble", "A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0"});
    KRExecuterTexte(numero, debut.c_str());
    ASSERT_TRUE(existe("A"));
    const std::string sans = ecrit(f);
    // It starts with the line break, so erasing it takes away the whole line and leaves no blank
    // one.
    const std::string parametres = cp("\r\n   Objet libre A, paramètres: 0, 0, 0");
    ASSERT_NE(sans.find(parametres), std::string::npos) << sans;
    // The comment that fills the text to its last character, before its end line.
    const std::string titre = "\r\nCommentaire\r\n";
    std::string commentaire;
    // The length is what the maximum leaves once the bare figure and the comment's heading are
    // counted, so that plein has exactly longueurMaxTexteFigure characters. The subtraction is
    // unsigned: the bare figure and the heading must together stay below the maximum.
    for (std::size_t k = 0; commentaire.size() < longueurMaxTexteFigure - sans.size() - titre.size(); ++k)
        commentaire += k % 61 == 60 ? '\n' : static_cast<char>('a' + k % 26);
    const std::size_t fin = sans.rfind("\r\nFin de la figure");
    const std::string plein = std::string(sans).insert(fin, titre + commentaire);
    ASSERT_EQ(plein.size(), longueurMaxTexteFigure);
    // One letter more at the start of the comment gives the maximum plus one, the smallest text
    // that must be refused.
    const std::string tropLong = std::string(plein).insert(fin + titre.size(), "z");
    // Without A's parameters the text given is under the limit, but the figure writes that line
    // back and so reaches the maximum plus one. This shows that the figure's own text is measured,
    // not just the one received.
    std::string sansParametres = tropLong;
    sansParametres.erase(sansParametres.find(parametres), parametres.size());

    const std::string tropGrand = phraseDeNumero(11112) + "\r\n" + phraseDeNumero(11111);
    const std::string saturee = phraseDeNumero(erreurStructureSaturee);
    struct Cas {
        const char* quoi;
        void (*donne)(const std::string& texte);
        std::string texte;
        std::string boite;
    };
    // The first three cases give whole texts and expect the message for a figure too large; the
    // last two run lines and expect erreurStructureSaturee. In the last, "1.5, 2.5, 3.5" takes six
    // characters more than "0, 0, 0", and the full text has none left.
    const Cas cas[] = {
        {"a whole text one character too long", [](const std::string& t) { KRExecuterTexte(numero, t.c_str()); },
         tropLong, tropGrand},
        {"the same with a header, as lines", [](const std::string& t) { KRExecuteLigneFigEtRedessine(numero, t.c_str()); },
         tropLong, tropGrand},
        {"a shorter text whose figure writes longer", [](const std::string& t) { KRExecuterTexte(numero, t.c_str()); },
         sansParametres, tropGrand},
        {"an object added to a full text", [](const std::string& t) { KRExecuteLigneFig(numero, t.c_str()); },
         cp("B point libre dans l'espace"), saturee},
        {"a free point placed where its values no longer fit",
         [](const std::string& t) { KRExecuteLigneFigEtRedessine(numero, t.c_str()); },
         cp("Objet libre A, paramètres: 1.5, 2.5, 3.5"), saturee},
    };
    ASSERT_LT(sansParametres.size(), longueurMaxTexteFigure);
    for (const Cas& c : cas) {
        // The full figure is loaded afresh for each case, and the check that it writes back
        // unchanged also shows that the limit itself is still accepted. The boxes are cleared only
        // then, so the one counted belongs to the case.
        KRExecuterTexte(numero, plein.c_str());
        ASSERT_EQ(ecrit(f), plein) << c.quoi;
        boites.demandes.clear();
        c.donne(c.texte);
        EXPECT_EQ(ecrit(f), plein) << c.quoi;
        // One box: a line refused so is no "Phrase incorrecte." too.
        ASSERT_EQ(boites.demandes.size(), 1u) << c.quoi;
        EXPECT_EQ(boites.demandes.front().text, c.boite) << c.quoi;
        EXPECT_FALSE(existe("B")) << c.quoi;
    }

    // The largest figure, replaced, comes back whole from undo, and again after a redo.
    boites.demandes.clear();
    KRExecuterTexte(numero, plein.c_str());
    KRExecuterTexte(numero, debut.c_str());
    EXPECT_EQ(ecrit(f), sans);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(f), plein);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(ecrit(f), sans);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(f), plein);
    EXPECT_TRUE(boites.demandes.empty());

    // A figure already too large, made so by no line, may still be changed, and so made smaller.
    libereTexte(f.texteCommentaire);
    // Assigning the field directly goes round the check made on lines and texts. The 200 extra
    // characters are more than A's two lines give back, so the figure is still too large after the
    // deletion, which is accepted all the same.
    f.texteCommentaire = nouveauTexte(commentaire + std::string(200, 'z'));
    KRExecuteLigneFig(numero, cp("Supprimer A").c_str());
    EXPECT_FALSE(existe("A"));
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_FALSE(texteFigureEcrivible(f));
    oublieAnnulations(f);
}

TEST_F(ExecutionTexteEspace, ARunningClockTakesThePeriodOfTheNewText) {
    // Static so that the lambda can reach it without a capture; it is emptied first because it
    // would keep its content if the test ran again in the same process.
    static std::vector<std::uint16_t> executionTexteDelais;
    executionTexteDelais.clear();
    const CrochetsInterface interfaceAvant = crochetsInterface();
    crochetsInterface().demarreMinuterieTemps = [](TfigureKorimble& g) { executionTexteDelais.push_back(g.delaiHorloge); };
    f.fenetreDessinHote = hote.handle();
    f.horlogeEnMarche = 1;
    KRExecuterTexte(numero, cp("Figure Korimble\r\nHeure mise à jour toutes les 500 ms").c_str());
    KRExecuterTexte(numero, cp("Figure Korimble\r\nHeure mise à jour toutes les 500 ms\r\nA point libre dans l'espace").c_str());
    crochetsInterface() = interfaceAvant;
    f.fenetreDessinHote = 0;
    f.horlogeEnMarche = 0;
    // One entry for two texts: the first changes the period to 500 and restarts the timer with it,
    // the second asks for the same 500 and leaves the running timer alone.
    EXPECT_EQ(executionTexteDelais, std::vector<std::uint16_t>{500});
}

}  // namespace
}  // namespace kr::essai
