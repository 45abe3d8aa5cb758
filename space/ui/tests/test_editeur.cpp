// The figure-text editor's apply (asking, the faulty line selected, the background kept) and its
// window-free rules: the auxiliary file's label, the tree's texts and where a sentence goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/textefigure.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/creationfigure.h"
#include "space/ui/editeur.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

namespace kr::essai {
namespace {

// Applies editor text to the figure `f` of the base fixture and checks the outcome through the
// text written back, the reported line and selection, and the message boxes recorded in `boites`.
// The fixture puts `f` in the table of open figures, gives it a window and replaces its redraw
// hook, so shared state is changed in SetUp and must be put back in TearDown. Tests usually fill
// `f` with `lit`, call the editor function, then compare with `ecrit`. The later tests need no
// filled figure: they cover file loading, labels, line selection, sentence insertion and tree
// texts.
class EditeurEspace : public TexteLuEspace {
protected:
    static constexpr std::int16_t numero = 11;
    // Answers 0 to every message. As a member it outlives each test body, so the handle stored in
    // `f` stays valid until TearDown clears it.
    plat::FunctionWindow editeurDessin{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; }};

    void SetUp() override {
        TexteLuEspace::SetUp();
        // The copy is taken before the registrations and the replacement below, so that TearDown
        // gives back the hooks as they were before this fixture.
        figureAvant_ = crochetsFigure();
        enregistreBlocDessin();
        enregistrePreDessins();
        // Set after the two registrations so that neither can overwrite it; rebuilding the drawing
        // then does nothing in these tests.
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) {};
        f.numeroFigure = numero;
        f.fenetreHote = editeurDessin.handle();
        f.fenetreDessinHote = editeurDessin.handle();
        // The table is shared by the whole program and indexed from 0: figure 11 sits in slot 10.
        // Its former content is kept and put back by TearDown.
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
    }
    void TearDown() override {
        // The two release hooks run first, while the hooks registered in SetUp are still in place
        // and `f` still has its window and slot. Restoring `crochetsFigure()` earlier would make
        // these calls go through the saved set.
        crochetsFigure().liberePreDessins(f);
        crochetsFigure().libereBlocDessin(f);
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreDessinHote = 0;
        f.fenetreHote = 0;
        crochetsFigure() = figureAvant_;
        TexteLuEspace::TearDown();
    }

private:
    CrochetsFigure figureAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
};

TEST_F(EditeurEspace, AFaultyThirdLineIsSelectedAndTheFigureStaysAsItWas) {
    ASSERT_EQ(lit({"Figure Korimble", "Z point libre dans l'espace"}), 0);
    const std::string avant = ecrit(f);
    const std::vector<std::string> lignes = {"Figure Korimble", "A point libre dans l'espace", "n'importe quoi",
                                             "B point libre dans l'espace"};
    // Starts at -1, a value that is neither a line number nor the 0 reported when no line is
    // faulty, so the check proves that the call wrote it.
    std::int32_t ligne = -1;
    SelectionEditeur s;
    EXPECT_FALSE(appliqueTexteEditeur(f, joint(lignes), ligne, s));
    EXPECT_EQ(ligne, 3);
    EXPECT_EQ(ecrit(f), avant);
    // The selection counts both characters of each line break: 15 + 2 for the first line and 27 +
    // 2 for the second give 46, the start of the third line. The length, 14, leaves out the break.
    EXPECT_EQ(s.debut, static_cast<std::int32_t>(cp(lignes[0]).size() + 2 + cp(lignes[1]).size() + 2));
    EXPECT_EQ(s.longueur, static_cast<std::int32_t>(lignes[2].size()));
    // From the editor the faulty line is selected: no box.
    for (const auto& d : boites.demandes) EXPECT_NE(d.text, phraseDeNumero(11158));
}

TEST_F(EditeurEspace, ACorrectTextAsksAndYesReplacesTheFigureKeepingItsBackground) {
    ASSERT_EQ(lit({"Figure Korimble", "Z point libre dans l'espace"}), 0);
    f.couleurFond = 0x123456;
    const std::string meme = ecrit(f);
    ASSERT_EQ(f.annulationPossible, 0);

    // No: nothing changes and nothing is selected.
    boites.reponse = plat::IDNO;
    std::int32_t ligne = -1;
    // Starts with a non-empty selection so that the zero length below shows the call clearing it,
    // not a leftover default.
    SelectionEditeur s{5, 5};
    EXPECT_FALSE(appliqueTexteEditeur(f, meme, ligne, s));
    // Refusing the question returns false just as a faulty text does; the line number tells them
    // apart, 0 here against 3 in the test above.
    EXPECT_EQ(ligne, 0);
    EXPECT_EQ(s.longueur, 0);
    EXPECT_EQ(f.annulationPossible, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(11157));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11308));
    EXPECT_TRUE(boites.drapeaux[0]);

    // Yes: the figure replaced by its own text, which changes nothing: no undo step.
    boites.reponse = plat::IDYES;
    EXPECT_TRUE(appliqueTexteEditeur(f, meme, ligne, s));
    // The list of boxes is never emptied between the calls, so 2 means exactly one more question
    // for this application.
    EXPECT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(ecrit(f), meme);
    EXPECT_EQ(f.annulationPossible, 0);

    // A text with a background of its own does not change the figure's.
    EXPECT_TRUE(appliqueTexteEditeur(
        f, joint({"Figure Korimble", "A point libre dans l'espace", "Couleur du fond: 255"}), ligne, s));
    // The applied text asks for 255, yet the figure keeps 0x123456 set at the start of the test.
    EXPECT_EQ(f.couleurFond, 0x123456);
}

TEST_F(EditeurEspace, TheEditorOpensOnAKeptTextOrTheWholeWrittenOneAndNotOnALineTooLong) {
    ASSERT_EQ(lit({"Figure Korimble", "Z point libre dans l'espace"}), 0);
    std::string texte;
    // Set to the opposite of the expected result, so that the false checked below must come from
    // the call.
    bool applique = true;
    ASSERT_EQ(texteAOuvrirEditeur(f, texte, applique), 0);
    EXPECT_EQ(texte, ecrit(f));
    EXPECT_FALSE(applique);

    // A kept text is shown and the figure forgets it; one cut short is never applied at once.
    struct Cas {
        std::uint8_t lecture;
        bool applique;
    };
    // Both rounds use the same kept text and differ only in `lectureFautive`: 1 asks for the text
    // to be applied at once, `lectureTexteCoupe` does not.
    for (const Cas c : {Cas{1, true}, Cas{lectureTexteCoupe, false}}) {
        f.texteACorriger = nouveauTexte("Figure Korimble\r\nn'importe quoi");
        f.lectureFautive = c.lecture;
        ASSERT_EQ(texteAOuvrirEditeur(f, texte, applique), 0);
        EXPECT_EQ(texte, "Figure Korimble\r\nn'importe quoi");
        EXPECT_EQ(applique, c.applique);
        // The pointer is null after the opening, so the test has nothing to free here, unlike the
        // comment and start texts below, which stay with the figure.
        EXPECT_EQ(f.texteACorriger, nullptr);
    }
    // Cleared by hand so that the openings that follow start from a figure with no reading fault.
    f.lectureFautive = 0;
    EXPECT_TRUE(boites.demandes.empty());

    // Longer than a file may be: the whole text, which the figure is made smaller in.
    f.texteCommentaire = nouveauTexte(std::string(longueurMaxTexteFigure, 'c'));
    ASSERT_EQ(texteAOuvrirEditeur(f, texte, applique), 0);
    // The comment alone already has `longueurMaxTexteFigure` characters; the figure's other lines
    // take the total past that limit.
    EXPECT_GT(texte.size(), longueurMaxTexteFigure);
    std::string entier;
    ASSERT_EQ(ecritTexteFigure(f, entier, sectionsSeparees, base::longueurTexteEditeur), 0);
    EXPECT_EQ(texte, entier);
    EXPECT_TRUE(boites.demandes.empty());
    libereTexte(f.texteCommentaire);
    f.texteCommentaire = nullptr;

    // A line the writer refuses: 535, no text to edit.
    f.texteDemarrage = nouveauTexte("%" + std::string(longueurMaxLigneFigure - 2, 'r'));
    EXPECT_EQ(texteAOuvrirEditeur(f, texte, applique), phraseStructureSaturee);
    libereTexte(f.texteDemarrage);
    f.texteDemarrage = nullptr;
    // `texte` held the whole long text from the previous opening, so a refusal also empties the
    // caller's string.
    EXPECT_TRUE(texte.empty());
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);
}

TEST_F(EditeurEspace, AFileLoadsWholeOrTheMemoKeepsItsText) {
    const std::filesystem::path dossier = vktest::cheminTemporaire("editeur_espace");
    std::filesystem::create_directories(dossier);
    auto ecritFichier = [&](const char* nom, const std::string& contenu) {
        // Binary mode keeps each \r\n as written, which the exact sizes below depend on. The
        // temporary stream closes at the end of this statement, so the file is complete before its
        // name is returned.
        std::ofstream(dossier / nom, std::ios::binary) << contenu;
        return vktest::nomInterne(dossier / nom);
    };
    const std::string correct = joint({"Figure Korimble", "A point libre dans l'espace"});
    std::string memo = "le texte du memo";

    // Missing: "Chargement impossible" with the name.
    const std::string absent = vktest::nomInterne(dossier / "absent.k3w");
    EXPECT_FALSE(chargeFichierEditeur(absent, memo));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(11112)), std::string::npos);
    EXPECT_NE(boites.demandes[0].text.find(absent), std::string::npos);

    // 65,536 characters: 535; 65,535 load.
    std::string long65536 = correct + "\r\n%";
    // Pads the last line with x until the text has exactly 65,536 characters, one more than the
    // longest that loads.
    long65536.resize(65536, 'x');
    EXPECT_FALSE(chargeFichierEditeur(ecritFichier("long.k3w", long65536), memo));
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_NE(boites.demandes[1].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);
    // Checked after both refusals, the missing file and the long one: neither touched the memo.
    EXPECT_EQ(memo, "le texte du memo");
    // (Its long last line is not a sentence: the user loads it all the same.)
    boites.reponse = plat::IDYES;
    const std::string long65535 = long65536.substr(0, 65535);
    EXPECT_TRUE(chargeFichierEditeur(ecritFichier("juste.k3w", long65535), memo));
    // Compared inside EXPECT_TRUE so that a failure prints the size and not two texts of 65,535
    // characters.
    EXPECT_TRUE(memo == long65535) << memo.size();

    // A faulty text loads only on Yes.
    const std::string fautif = ecritFichier("fautif.k3w", joint({"Figure Korimble", "n'importe quoi"}));
    memo = "garde";
    boites.reponse = plat::IDNO;
    EXPECT_FALSE(chargeFichierEditeur(fautif, memo));
    EXPECT_EQ(memo, "garde");
    EXPECT_NE(boites.demandes.back().text.find(fautif), std::string::npos);
    boites.reponse = plat::IDYES;
    EXPECT_TRUE(chargeFichierEditeur(fautif, memo));
    EXPECT_EQ(memo, joint({"Figure Korimble", "n'importe quoi"}));
    std::filesystem::remove_all(dossier);
}

TEST_F(EditeurEspace, WithoutADrawingWindowNothingIsAsked) {
    // Undoes what SetUp gave the figure; with no drawing window the text is applied without the
    // question the other tests meet.
    f.fenetreDessinHote = 0;
    std::int32_t ligne = -1;
    SelectionEditeur s;
    EXPECT_TRUE(appliqueTexteEditeur(f, joint({"Figure Korimble", "A point libre dans l'espace"}), ligne, s));
    EXPECT_TRUE(boites.demandes.empty());
}

TEST(EditeurEspaceRegles, AuxiliaryLabelsTreeTextsAndSelections) {
    const std::string cinquante(50, 'n');
    EXPECT_EQ(libelleFichierAuxiliaire(cinquante), cinquante);
    const std::string cinquanteEtUn = "/" + cinquante;
    // At 51 characters the first three give way to three dots: 3 + 48 is still 51, so the label
    // keeps its length and only texts of 50 or fewer stay untouched.
    EXPECT_EQ(libelleFichierAuxiliaire(cinquanteEtUn), "..." + cinquanteEtUn.substr(3));
    EXPECT_EQ(libelleFichierAuxiliaire(cinquanteEtUn).size(), 51u);

    EXPECT_EQ(selectionDeLigne("ab\r\ncde\r\nf", 2).debut, 4);
    EXPECT_EQ(selectionDeLigne("ab\r\ncde\r\nf", 2).longueur, 3);
    // The text has three lines; a number past the last gives an empty selection.
    EXPECT_EQ(selectionDeLigne("ab\r\ncde\r\nf", 4).longueur, 0);
}

TEST(EditeurEspaceRegles, ASentenceGoesBeforeTheCaretLine) {
    struct Cas {
        std::string texte;
        std::int32_t caret;
        std::string attendu;
        std::int32_t caretApres;
    };
    // Lines start at 0, 4, 8 and 12, so carets 8 and 9 both insert at 8. At the very end the
    // sentence becomes a new last line, after an added break, and an empty text gets no break. The
    // caret ends at the start of the inserted sentence.
    const std::vector<Cas> cas = {
        {"l1\r\nl2\r\nl3\r\nl4", 9, "l1\r\nl2\r\nP\r\nl3\r\nl4", 8},   // inside line 3
        {"l1\r\nl2\r\nl3\r\nl4", 8, "l1\r\nl2\r\nP\r\nl3\r\nl4", 8},   // start of line 3
        {"l1\r\nl2", 6, "l1\r\nl2\r\nP", 8},                           // caret at the very end
        {"", 0, "P", 0},
    };
    for (std::size_t k = 0; k < cas.size(); ++k) {
        // A copy, because the function moves the caret it is given and the table is const.
        std::int32_t caret = cas[k].caret;
        EXPECT_EQ(insereLigneAuCaret(cas[k].texte, caret, "P"), cas[k].attendu) << k;
        EXPECT_EQ(caret, cas[k].caretApres) << k;
    }
    // The caret at the end of line 2 is in line 2.
    std::int32_t caret = 6;
    EXPECT_EQ(insereLigneAuCaret("l1\r\nl2\r\nl3", caret, "P"), "l1\r\nP\r\nl2\r\nl3");
    EXPECT_EQ(caret, 4);
}

TEST_F(EditeurEspace, TreeEntriesShowTheirPhraseWithoutMarks) {
    const std::string mot = texteEntreeArbre(2450, true);
    EXPECT_EQ(mot, "..." + phraseDeNumero(2450) + "...");
    const std::string fond = texteEntreeArbre(2273, false);
    EXPECT_EQ(fond.find('#'), std::string::npos);
    // The entry's text has no # left and contains phrase 11162.
    EXPECT_NE(fond.find(phraseDeNumero(11162)), std::string::npos);
    for (const std::uint16_t n : {2009, 2057, 2485})
        EXPECT_EQ(texteEntreeArbre(n, false).find_first_of("&#"), std::string::npos) << n;
}

}  // namespace
}  // namespace kr::essai
