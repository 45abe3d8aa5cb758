// Figure texts read into figures and written back: the format, the lines, the header and
// language, the end and the comment, the creation sentences and the lines that complete them.
#include <gtest/gtest.h>

#include <cmath>

#include "base/chaines.h"
#include "base/textefigure.h"
#include "plane/foundation/langues.h"
#include "plane/model/catalogue.h"
#include "plane/model/fonctions.h"
#include "plane/model/styles.h"
#include "plane/foundation/phrases.h"
#include "plane/text/definitions.h"
#include "plane/text/phrasesfigure.h"
#include "platform/memory.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// The text an empty figure gives, line for line. Other tests count on its shape: created objects
// go in at index 5, just after Roxy's particulars, and a comment takes the place of the empty line
// under "Commentaire", so a comment of n characters makes the text exactly n longer.
const std::string nouvelleFigure = joint({"Figure Varenda", "Num\xE9ro de version: 2", "",
                                          "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5",
                                          "Objet dessinable Roxy, particularit\xE9s: rouge, non dessin\xE9", "",
                                          "Commentaire", "", "Fin de la figure"});

TEST_F(TexteFigure, ANewFigureIsWrittenWithItsViewAndEnd) {
    EXPECT_EQ(ecrit(), nouvelleFigure);
    EXPECT_EQ(lit(nouvelleFigure), 0);
    // Written a second time after reading its own text: the predefined objects named in it must be
    // neither doubled nor changed by the reading.
    EXPECT_EQ(ecrit(), nouvelleFigure);
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
    // The single empty line between "Commentaire" and the end line leaves a null comment, not an
    // empty string.
    EXPECT_EQ(f.commentaire, nullptr);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(TexteFigure, TheMidpointFigureReadsAndWritesBack) {
    ASSERT_EQ(lit(joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                         "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]", "I milieu du segment [AB]",
                         "Fin de la figure"})),
              0);
    // Eight predefined objects come first, then the four created here in the order of their lines:
    // A is 9, B 10, the segment 11 and I 12.
    ASSERT_EQ(f.nbObjets, 12);
    EXPECT_EQ(objet("A"), 9);
    EXPECT_EQ(f.objets[9].codeConstruction, 132);
    EXPECT_EQ(f.objets[11].codeConstruction, 34);
    EXPECT_EQ(objet("I"), 12);
    EXPECT_EQ(f.objets[12].codeConstruction, 15);
    EXPECT_EQ(reel("A", 1), 0);
    EXPECT_EQ(reel("B", 1), 4);
    EXPECT_EQ(reel("B", 2), 2);
    EXPECT_DOUBLE_EQ(reel("I", 1), 2);
    EXPECT_DOUBLE_EQ(reel("I", 2), 1);
    std::vector<std::string> attendues = lignesDe(nouvelleFigure);
    // Index 5 is the empty line before "Commentaire", so the block goes in between Roxy's line and
    // that one, opened by an empty line of its own. The values of a free point follow its creation
    // sentence, indented by three blanks; the segment and the midpoint have none to write.
    attendues.insert(attendues.begin() + 5, {"", "A point libre", "   Objet libre A, param\xE8tres: 0, 0",
                                              "B point libre", "   Objet libre B, param\xE8tres: 4, 2",
                                              "Segment [AB]", "I milieu du segment [AB]"});
    EXPECT_EQ(lignesDe(ecrit()), attendues);
}

// The header decides the language for the length of one reading; the writer takes the current
// language instead. A figure therefore changes language by being read and written again, and the
// caller's language must come out of the reading untouched.
TEST_F(TexteFigure, ATextIsReadInItsHeadersLanguageAndWrittenInTheCurrentOne) {
    const std::string anglais =
        joint({"Varenda figure (English)", "A free point", "Free object A, parameters: 1, 2", "End of the figure"});
    ASSERT_EQ(lit(anglais), 0);
    EXPECT_EQ(reel("A", 1), 1);
    EXPECT_EQ(reel("A", 2), 2);
    EXPECT_EQ(tablePartagee()->langue, 1) << "the reading gives the language back";
    const std::vector<std::string> francais = lignesDe(ecrit());
    EXPECT_EQ(francais[0], "Figure Varenda");
    EXPECT_EQ(francais[6], "A point libre");
    EXPECT_EQ(francais[7], "   Objet libre A, param\xE8tres: 1, 2");

    // Written in English, read while German is current: the same figure.
    langue(2);
    const std::string ecritAnglais = ecrit();
    EXPECT_EQ(lignesDe(ecritAnglais)[0], "Varenda figure (English)");
    langue(3);
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, ecritAnglais.c_str(), origineTexte), 0);
    EXPECT_EQ(tablePartagee()->langue, 3);
    // Back to the language of the first writing, so that the two texts can be compared character
    // for character.
    langue(2);
    std::string t;
    ASSERT_EQ(ecritTexteFigure(*relue, t), 0);
    EXPECT_EQ(t, ecritAnglais);

    // A reading gives back the language that was in force, saved or not.
    langue(1);
    // A provisional language is in force here over the one set just before. The reading must give
    // back 2, the language it found, and not 1.
    installeLangueProvisoire(2);
    Figure allemande;
    ASSERT_EQ(litTexteFigure(*allemande, fichierFigure("milieu-de.v2w").c_str(), origineTexte), 0);
    EXPECT_EQ(tablePartagee()->langue, 2);
    langue(2);

    // Without a header, the current language.
    Figure sansEntete;
    // The English sentence is understood only because language 2 is current: with no header,
    // nothing in the text says so. The first line is then an ordinary sentence, and it makes
    // object 9.
    EXPECT_EQ(litTexteFigure(*sansEntete, "B free point", origineTexte), 0);
    EXPECT_EQ(sansEntete->nbObjets, 9);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(TexteFigure, AFailingLineStopsTheReadingWithItsNumberAndOneBox) {
    const std::string texte = joint({"Varenda figure (English)", "A free point", "Free object A, parameters: 1, 2",
                                     "B free point", "this matches nothing", "C free point"});
    // The result is the number of the failing line, counted from 1 with the header included: the
    // unknown sentence is the fifth.
    EXPECT_EQ(lit(texte), 5);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "this matches nothing");
    // Shown while the text's language is in force.
    EXPECT_EQ(boites.demandes[0].caption, phraseAnglaise(erreurPhraseIncorrecte));
    // A failed reading undoes nothing: the objects made by the lines before the failure stay in
    // the figure, and the lines after it are not run.
    EXPECT_NE(objet("A"), 0);
    EXPECT_NE(objet("B"), 0);
    EXPECT_EQ(objet("C"), 0);
}

TEST_F(TexteFigure, LinesAreCountedWhateverTheirBreaks) {
    struct Cas {
        const char* texte;
        std::uint16_t ligne;  // where "faux" stands
        int objets;           // made before it
    };
    const Cas cas[] = {
        {"A point libre\r\n\r\n  \r\nfaux", 4, 1},
        {"A point libre\n\nfaux", 3, 1},
        {"A point libre\r\rfaux", 3, 1},
        {"\t A point libre\r\n\t\r\n\tfaux", 3, 1},
        {"A point libre   \r\n  B point libre\t\r\nfaux", 3, 2},
    };
    for (const Cas& c : cas) {
        // A new figure for each case, so that the count of objects starts again from the
        // predefined ones.
        Figure g;
        boites.demandes.clear();
        EXPECT_EQ(litTexteFigure(*g, c.texte, origineTexte), c.ligne) << c.texte;
        EXPECT_EQ(g->nbObjets, nombreObjetsPredefinis + c.objets) << c.texte;
        ASSERT_EQ(boites.demandes.size(), 1u) << c.texte;
        // The box shows the line without the tab that precedes it in the fourth case.
        EXPECT_EQ(boites.demandes[0].text, "faux");
    }
}

TEST_F(TexteFigure, LinesOfTheWritersLengthAreReadLongerOnesStopTheReading) {
    // 255 characters with the percent sign: the longest line the reader takes.
    const std::string remarque = "%" + std::string(254, 'r');
    ASSERT_EQ(lit(joint({"A point libre", remarque})), 0);
    ASSERT_NE(f.texteDemarrage, nullptr);
    // Each line kept in the start-up text is preceded by its CR LF, not followed by it, so the
    // text begins with a break even when it holds one line.
    EXPECT_EQ(std::string(f.texteDemarrage), "\r\n" + remarque);
    EXPECT_EQ(f.demarrageEnAttente, 1);

    Figure g;
    // One character more makes 256, and the two blanks that end the line are not what makes it too
    // long.
    const std::string trop = joint({"A point libre", remarque + "r  ", "B point libre"});
    EXPECT_EQ(litTexteFigure(*g, trop.c_str(), origineTexte), 2);
    // Point A, read before the long line, is kept; the remark itself leaves nothing in the
    // start-up text, not even its first 255 characters.
    EXPECT_EQ(g->nbObjets, 9);
    EXPECT_EQ(g->texteDemarrage, nullptr);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, remarque) << "the line is shown cut";
}

TEST_F(TexteFigure, RemarkLinesWaitInTheStartUpTextAndComeBackAmongItsLines) {
    ASSERT_EQ(lit(joint({"% premier", "A point libre", "%second", "Fin de la figure"})), 0);
    ASSERT_NE(f.texteDemarrage, nullptr);
    EXPECT_EQ(std::string(f.texteDemarrage), "\r\n% premier\r\n%second");
    const std::vector<std::string> l = lignesDe(ecrit());
    // The last six lines: both remarks come out together after the objects, although the first
    // stood before A in the text read. Their order among themselves is kept.
    const std::vector<std::string> fin(l.end() - 6, l.end());
    EXPECT_EQ(fin, (std::vector<std::string>{"% premier", "%second", "", "Commentaire", "", "Fin de la figure"}));
}

TEST_F(TexteFigure, CodedStartUpLinesAreWrittenAsSentencesOfTheCurrentLanguage) {
    // The start-up text is set directly, in its coded form. The blanks around the second coded
    // line must not reach the written sentence, while the remark is copied as it stands.
    f.texteDemarrage.affecte("\r\n;\\;2234\r\n  ;\\;2236;\\;3;\\;A  \r\n%remarque");
    std::vector<std::string> l = lignesDe(ecrit());
    // Counted from the end: the last three lines are "Commentaire", its empty line and the end
    // sentence, so these five are the start-up block with the empty line that closes it. The
    // writer puts an empty line between the two sentences although the stored text has none.
    std::vector<std::string> debut(l.end() - 8, l.end() - 3);
    EXPECT_EQ(debut, (std::vector<std::string>{"D\xE9marrer en mode trace", "",
                                               "D\xE9marrer en ex\xE9""cutant 3 fois la ou les commandes "
                                               "associ\xE9""es \xE0 la touche A",
                                               "%remarque", ""}));
    // The start-up block follows Roxy's line directly, with no empty line between them.
    EXPECT_EQ(l[l.size() - 9], "Objet dessinable Roxy, particularit\xE9s: rouge, non dessin\xE9");
    // The stored codes belong to no language, so the same start-up text comes out in English once
    // the language changes, without being read again.
    langue(2);
    l = lignesDe(ecrit());
    EXPECT_EQ(l[l.size() - 8], "Start with activated trace mode");
}

TEST_F(TexteFigure, TheStartUpTextHasItsBound) {
    // Each remark line takes its CR LF and 250 characters; the 80th does not fit in 20,000.
    std::string texte;
    for (int i = 0; i < 80; ++i) texte += "%" + std::string(249, static_cast<char>('a' + i % 26)) + "\r\n";
    EXPECT_EQ(lit(texte), 80);
    // After the overflow the figure has no start-up text at all: the 79 lines that did fit are not
    // kept either.
    EXPECT_EQ(f.texteDemarrage, nullptr);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(erreurStructureSaturee));
    boites.demandes.clear();
    Figure g;
    // Takes off the whole last line, its 250 characters and its CR LF, which leaves the 79 that
    // fit.
    texte.erase(texte.size() - 252);
    EXPECT_EQ(litTexteFigure(*g, texte.c_str(), origineTexte), 0);
    EXPECT_EQ(std::string(g->texteDemarrage).size(), 79u * 252);
}

TEST_F(TexteFigure, QuotedLinesAndDoubledQuotes) {
    // A quote that opens a line is dropped whether or not another closes it, as the first two
    // lines show. Inside a sentence, two apostrophes in a row stand for one double quote.
    ASSERT_EQ(lit(joint({"\"A point libre\"", "'B point libre", "t affichage du texte: dit ''oui''"})), 0);
    EXPECT_NE(objet("A"), 0);
    EXPECT_NE(objet("B"), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("t")), "dit \"oui\"");
    // The writer never quotes.
    EXPECT_NE(ecrit().find("\r\nt affichage du texte: dit \"oui\"\r\n"), std::string::npos);
}

// A displayed text may end in blanks or a tab: they are its own, kept when written and read back.
// Other lines still lose theirs.
TEST_F(TexteFigure, ADisplayedTextKeepsTheBlanksThatEndIt) {
    // The blanks and the tab after "A point libre" are dropped, those after the displayed texts
    // are not: the reader has to know what kind of sentence it holds before it trims the end.
    ASSERT_EQ(lit(joint({"A point libre  \t", "t affichage du texte: deux blancs  ", "u affichage du texte: tab\t",
                         "w affichage du texte: rien"})),
              0);
    EXPECT_NE(objet("A"), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("t")), "deux blancs  ");
    EXPECT_EQ(texteAffichageObjet(f, objet("u")), "tab\t");
    EXPECT_EQ(texteAffichageObjet(f, objet("w")), "rien");
    const std::string ecrit1 = ecrit();
    for (const char* ligne : {"\r\nt affichage du texte: deux blancs  \r\n", "\r\nu affichage du texte: tab\t\r\n",
                              "\r\nw affichage du texte: rien\r\n"})
        EXPECT_NE(ecrit1.find(ligne), std::string::npos) << ligne << ecrit1;
    // A second round: blanks lost or added at either step would make the two written texts differ.
    Figure g;
    ASSERT_EQ(litTexteFigure(*g, ecrit1.c_str(), origineTexte), 0);
    std::string ecrit2;
    ASSERT_EQ(ecritTexteFigure(*g, ecrit2), 0);
    EXPECT_EQ(ecrit2, ecrit1);
}

TEST_F(TexteFigure, TheCodedFormReadsInAnyLanguage) {
    langue(2);
    // Fields are separated by ";\\;" and the first is the number of the sentence: 2015 creates A,
    // 2005 gives it the values 3 and 4. No word of any language is needed, so English being
    // current under a French header changes nothing.
    ASSERT_EQ(lit(joint({"Figure Varenda", ";\\;2015;\\;A", ";\\;2005;\\;A;\\;3;\\;4"})), 0);
    EXPECT_EQ(reel("A", 1), 3);
    EXPECT_EQ(reel("A", 2), 4);
}

TEST_F(TexteFigure, TheTextEndsAtItsFirstEndLineAndKeepsItsCommentWhole) {
    // The end sentence occurs four times. In the displayed text and in "voir la Fin de la figure"
    // it is only part of a line and does not count; alone on its line it counts, even followed by
    // blanks. Of the two such lines inside the comment, the last one ends the text.
    const std::string texte = joint({"Figure Varenda", "A point libre", "t affichage du texte: Fin de la figure",
                                     "Commentaire", "voir la Fin de la figure", "Fin de la figure", "  encore",
                                     "Fin de la figure  ", "", "apr\xE8s la fin"});
    // Once the comment has begun, the last line that is exactly the end sentence ends the text;
    // "après la fin" is ignored.
    ASSERT_EQ(lit(texte), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("t")), "Fin de la figure");
    ASSERT_NE(f.commentaire, nullptr);
    // The earlier end line has become part of the comment, and "  encore" keeps its leading
    // blanks: lines of a comment are not trimmed as sentences are.
    EXPECT_EQ(std::string(f.commentaire), "voir la Fin de la figure\r\nFin de la figure\r\n  encore");
    const std::string ecrit1 = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, ecrit1.c_str(), origineTexte), 0);
    EXPECT_EQ(std::string(relue->commentaire), std::string(f.commentaire));
    std::string ecrit2;
    ecritTexteFigure(*relue, ecrit2);
    EXPECT_EQ(ecrit2, ecrit1);

    // No end line: everything is read, but for the line breaks and blanks that end it. An empty
    // comment leaves none.
    Figure g;
    // The empty line that opens the comment is part of it and stays as a leading CR LF; the blank
    // and the mixed breaks after "un mot" go.
    EXPECT_EQ(litTexteFigure(*g, "A point libre\r\nCommentaire\r\n\r\nun mot \n\n\r", origineTexte), 0);
    EXPECT_EQ(std::string(g->commentaire), "\r\nun mot");
    Figure h;
    EXPECT_EQ(litTexteFigure(*h, "A point libre\r\nCommentaire\r\n\r\nFin de la figure", origineTexte), 0);
    EXPECT_EQ(h->commentaire, nullptr);
    // Before any comment, the first end line ends the text: what follows it is not read.
    Figure k;
    EXPECT_EQ(litTexteFigure(*k, "A point libre\r\nFin de la figure\r\nB point libre\r\nFin de la figure", origineTexte), 0);
    // One object fewer than f, which also holds the displayed text t: B stands after the end line
    // and is not made.
    EXPECT_EQ(k->nbObjets, f.nbObjets - 1);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(TexteFigure, TheReaderLeavesTheCallersTextAsItWas) {
    std::string texte = joint({"A point libre", "Commentaire", "c", "Fin de la figure"});
    // A reader that split the lines in place, or cut the text at its end sentence, would alter the
    // caller's string and differ from this copy.
    const std::string avant = texte;
    ASSERT_EQ(lit(texte), 0);
    EXPECT_EQ(texte, avant);
}

TEST_F(TexteFigure, AGraphByValuesReadsWithThreeHundredPointsAndWritesWithoutItsCount) {
    ASSERT_EQ(lit(joint({"f fonction d\xE9""finie par valeurs (avec interpolation)", "Valeurs pour f: (0,0) (1,1) (2,4)",
                         "g graphe de f sur [0, 2] (rep\xE8re Roxy)"})),
              0);
    const Tfonction* fonction = fonctionObjet(f, objet("f"));
    ASSERT_NE(fonction, nullptr);
    EXPECT_EQ(fonction->nbPoints, 3);
    EXPECT_EQ(f.objets[objet("g")].codeConstruction, 154);
    // The sentence gives no number of points, so the graph takes 300, held as its first value. The
    // written sentence does not mention it, and reading that sentence again gives the same 300.
    EXPECT_EQ(reel("g", 1), 300);
    const std::string t = ecrit();
    // The values come back on their own line, indented by two blanks, before the graph that uses
    // the function. The interval loses the blank after its comma: "[0, 2]" is written "[0,2]".
    EXPECT_NE(t.find("\r\n  Valeurs pour f: (0,0) (1,1) (2,4)\r\ng graphe de f sur [0,2] (rep\xE8re Roxy)\r\n"),
              std::string::npos);
    EXPECT_EQ(phraseDefinitionObjet(f, objet("g")), "g graphe de f sur [0,2] (rep\xE8re Roxy)");
}

TEST_F(TexteFigure, ManyValuesOfAFunctionGoOverSeveralLinesThatReadBack) {
    std::string texte = "f fonction d\xE9""finie par valeurs (sans interpolation)";
    // One point to a line, (i + 0.125, i² + 0.5): several value lines for one function add up
    // instead of replacing each other. The fractions are exact in binary, so the values read back
    // can be compared with plain equality.
    for (int i = 0; i < 40; ++i)
        texte += "\r\nValeurs pour f: (" + std::to_string(i) + ".125," + std::to_string(i * i) + ".5)";
    ASSERT_EQ(lit(texte), 0);
    const std::string t = ecrit();
    std::size_t lignes = 0;
    for (const std::string& l : lignesDe(t)) {
        if (l.rfind("  Valeurs pour f: ", 0) != 0) continue;
        ++lignes;
        // The 2 leaves room for a CR LF within the bound of the line.
        EXPECT_LE(l.size() + 2, longueurMaxLigneFigure);
    }
    EXPECT_GT(lignes, 1u);
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, t.c_str(), origineTexte), 0);
    const Tfonction* fonction = fonctionObjet(*relue, numeroObjetDesigne(*relue, "f"));
    ASSERT_NE(fonction, nullptr);
    ASSERT_EQ(fonction->nbPoints, 40);
    EXPECT_EQ(fonction->abscisses[39], 39.125);
    // The last point, i = 39: 39² + 0.5 = 1521.5. Finding it at index 39 shows that the order of
    // the points survives the split into lines.
    EXPECT_EQ(fonction->ordonnees[39], 1521.5);
    EXPECT_EQ(fonction->interpolee, 0);
}

TEST_F(TexteFigure, SentencesThatMatchNothingOrNeedWhatIsNotThereStop) {
    struct Cas {
        const char* ligne;
        std::uint16_t resultat;
    };
    // A result other than 0 is not always an error: the sentences that open a comment, an
    // interface description or a prototype, or that put a query, return a code of their own for
    // the caller to act on. The last three cases are accepted and make nothing.
    const Cas cas[] = {
        {"n'importe quoi", erreurPhraseIncorrecte},
        {"I milieu du segment [XY]", erreurSyntaxe},  // the creation fails: the model reports
        {"Texte de la figure", resultatRequete},
        {"Commentaire", resultatCommentaire},
        {"Description de l'interface", resultatInterface},
        {"D\xE9""but de [P]", resultatPrototype},
        {"Fin de la figure", 0},
        {"Num\xE9ro de version: 3", 0},
        {"% remarque", 0},
    };
    for (const Cas& c : cas) EXPECT_EQ(executePhrase(f, c.ligne, false, origineTexte), c.resultat) << c.ligne;
    // A prototype block cannot be read yet: the reading stops there.
    Figure g;
    boites.demandes.clear();
    EXPECT_EQ(litTexteFigure(*g, "A point libre\r\nD\xE9""but de [P]\r\nFin de [P]", origineTexte), 2);
    EXPECT_EQ(boites.demandes.size(), 1u);
}

TEST_F(TexteFigure, ASentenceRedrawsOnlyWhenAskedAndAReadingNever) {
    // Static because the lambdas below capture nothing, yet must reach the counter. It outlives
    // the test, hence the reset on the next line for a repeated run.
    static int dessins = 0;
    dessins = 0;
    // A new object rebuilds the drawing; new values redraw what they moved.
    crochetsRendu.reconstruitDessinFigure = [](TfigureVarenda&) { ++dessins; };
    crochetsRendu.redessineFigure = [](TfigureVarenda&) { ++dessins; };
    crochetsRendu.changeRepereEcran = [](TfigureVarenda&) { ++dessins; };
    ASSERT_EQ(executePhrase(f, "A point libre", true, origineTexte), 0);
    EXPECT_EQ(dessins, 1);
    ASSERT_EQ(executePhrase(f, "Objet libre A, param\xE8tres: 1, 2", true, origineTexte), 0);
    ASSERT_EQ(executePhrase(f, "Objet dessinable A, particularit\xE9s: bleu", true, origineTexte), 0);
    // One drawing for the creation, one for the new values and one for the new colour.
    EXPECT_EQ(dessins, 3);
    // From here on nothing may draw: neither a sentence run with false nor a whole reading, even
    // one that moves a point and changes the view.
    ASSERT_EQ(executePhrase(f, "B point libre", false, origineTexte), 0);
    ASSERT_EQ(lit(joint({"C point libre", "Objet libre C, param\xE8tres: 1, 2", "Position de Roxy: Xmin: 0, Xmax: 1, Ymax: 1"})), 0);
    EXPECT_EQ(dessins, 3);
}

TEST_F(TexteFigure, QueryModeAnswersOnlyQueries) {
    f.modeRequete = 1;
    // The memory that receives the answer of a query; it must be there before "Texte de la figure"
    // is run.
    f.reponseRequete = plat::globalAlloc(plat::GHND, 65536);
    // Even the end sentence, which gives 0 in the ordinary mode, is turned away here. "Texte de la
    // figure" does the reverse: resultatRequete in the ordinary mode, 0 in this one.
    EXPECT_EQ(executePhrase(f, "Fin de la figure", false, origineTexte), resultatRequete);
    EXPECT_EQ(executePhrase(f, "A point libre", false, origineTexte), resultatRequete);
    EXPECT_EQ(executePhrase(f, "Texte de la figure", false, origineTexte), 0);
    EXPECT_EQ(f.nbObjets, nombreObjetsPredefinis);
    plat::globalFree(f.reponseRequete);
    // The figure must not keep a handle to memory that has been freed.
    f.reponseRequete = 0;
}

TEST_F(TexteFigure, TestSentencesGoToThePropertyTestsAndNeverStopTheReading) {
    static std::vector<std::pair<std::int32_t, std::string>> appels;
    appels.clear();
    crochetsProprietes.testParTexte = [](std::int32_t numero, const char* phrase) -> std::uint16_t {
        appels.emplace_back(numero, phrase);
        // Any value but 0 would do: the reading below must still return 0 and go on to create C.
        return 50;
    };
    f.numeroFigure = 7;
    EXPECT_EQ(lit(joint({"A point libre", "B point libre", "\"Teste existence d'un objet \xE9gal \xE0 A\"", "C point libre"})), 0);
    // Taken away before the first ASSERT, which could leave the test with the hook still
    // installed. The hook received the sentence without its outer quotes.
    crochetsProprietes.testParTexte = nullptr;
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].first, 7);
    EXPECT_EQ(appels[0].second, "Teste existence d'un objet \xE9gal \xE0 A");
    EXPECT_NE(objet("C"), 0);
}

TEST_F(TexteFigure, ASentenceWithItsMessageShowsItWhenItFails) {
    EXPECT_EQ(executePhraseAvecMessage(f, "A point libre", origineTexte), 0);
    // The result is not 0, yet no box is shown: only real errors are told, not the codes that
    // announce a block.
    EXPECT_EQ(executePhraseAvecMessage(f, "Commentaire", origineTexte), resultatCommentaire);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(executePhraseAvecMessage(f, "rien", origineTexte), erreurPhraseIncorrecte);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "rien");
}

// Gives object n another name in the names text, as a renaming would, without the checks of
// the creation road.
void renomme(TfigureVarenda& f, int n, const std::string& nom) {
    // The names stand end to end in one text, and each object holds the start of its own, counted
    // from 1, and its length. One name of another length moves all those after it, so the text is
    // rebuilt whole: with A and B alone, renaming A to Axy moves B from 2 to 4.
    std::string noms;
    for (int k = 1; k <= f.nbObjets; ++k) {
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        if (d.longueurNom == 0) continue;
        // Reads the old start and length, so it must come before the two assignments below. The
        // old names text has to stay whole until the loop ends, which is why it is replaced only
        // afterwards.
        const std::string entree = k == n ? nom : f.texteNoms.substr(d.debutNom - 1u, d.longueurNom);
        d.debutNom = static_cast<std::uint16_t>(noms.size() + 1);
        d.longueurNom = static_cast<std::uint8_t>(entree.size());
        noms += entree;
    }
    f.texteNoms = noms;
}

TEST_F(TexteFigure, TheWriterNeverCutsItRefusesATextThatDoesNotFit) {
    std::string texte, liste;
    // 45 names with their separators take 214 characters, and the 32 before them make a sentence
    // of 246: close to the bound of a line but within it.
    for (int i = 1; i <= 45; ++i) {
        const std::string p = "P" + std::to_string(i);
        texte += p + " point libre\r\n";
        liste += (i > 1 ? ", " : "") + p;
    }
    texte += "Q (touche M) garder la trace de " + liste;
    ASSERT_EQ(lit(texte), 0);
    const int q = objet("Q");
    ASSERT_LE(phraseCreationObjet(f, q).size(), longueurMaxLigneFigure);
    std::string t;
    ASSERT_EQ(ecritTexteFigure(f, t), 0);
    ASSERT_EQ(lit(t), 0) << "every written line reads back";
    // Longer names make the trace's line too long: the writer refuses rather than cut it.
    for (int i = 1; i <= 9; ++i) renomme(f, objet("P" + std::to_string(i)), "P" + std::to_string(i) + "xy");
    ASSERT_GT(phraseCreationObjet(f, q).size(), longueurMaxLigneFigure);
    EXPECT_EQ(ecritTexteFigure(f, t), erreurStructureSaturee);
    // The string held the text of the earlier successful writing: a refusal empties it, so no
    // caller can take an old or partial text for the new one.
    EXPECT_TRUE(t.empty());
    // Not even for the editor, whose text would lose the line's end when run.
    EXPECT_EQ(ecritTexteFigure(f, t, base::longueurTexteEditeur), erreurStructureSaturee);
    EXPECT_TRUE(t.empty());

    // A comment that takes the text past 65,535 characters: the editor alone has it whole.
    Figure g;
    // One character past the bound: the comment replaces the empty line of the new figure's text,
    // so the total is exactly longueurMaxTexteFigure + 1.
    g->commentaire.affecte(std::string(longueurMaxTexteFigure - nouvelleFigure.size() + 1, 'c'));
    EXPECT_EQ(ecritTexteFigure(*g, t), erreurStructureSaturee);
    EXPECT_TRUE(t.empty());
    ASSERT_EQ(ecritTexteFigure(*g, t, base::longueurTexteEditeur), 0);
    EXPECT_EQ(t.size(), longueurMaxTexteFigure + 1);
    g->commentaire.libere();
    // One character less, and the text stands exactly at the bound, which is still accepted.
    g->commentaire.affecte(std::string(longueurMaxTexteFigure - nouvelleFigure.size(), 'c'));
    ASSERT_EQ(ecritTexteFigure(*g, t), 0);
    EXPECT_EQ(t.size(), longueurMaxTexteFigure);
}

TEST_F(TexteFigure, NumbersBeyondTheFixedFormAreWrittenInDigitsThatReadBack) {
    // The reader knows no exponent.
    ASSERT_EQ(lit(joint({"A point libre", "Objet libre A, param\xE8tres: -3e0, 1"})), 2);
    boites.demandes.clear();
    Figure g;
    ASSERT_EQ(litTexteFigure(*g, "A point libre\r\nObjet libre A, param\xE8tres: 0, 1", origineTexte), 0);
    // Written in full, 1e59 takes 60 digits and still fits its line. The values are set directly
    // in the second coordinate of A, without passing through a sentence.
    for (const double v : {1e59, -2.5e40, 1.2345678901234567e37}) {
        fixeReelObjet(*g, numeroObjetDesigne(*g, "A"), 2, v);
        std::string t;
        ASSERT_EQ(ecritTexteFigure(*g, t), 0);
        Figure relue;
        ASSERT_EQ(litTexteFigure(*relue, t.c_str(), origineTexte), 0) << t;
        EXPECT_DOUBLE_EQ(reelObjet2(*relue, numeroObjetDesigne(*relue, "A")), v);
    }
    // A number whose digits would not fit the line is refused, not written unreadable; so is one
    // that no reader takes ("NaN", "Inf"), whatever room there is.
    for (const double v : {1e300, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        fixeReelObjet(*g, numeroObjetDesigne(*g, "A"), 2, v);
        std::string t;
        EXPECT_EQ(ecritTexteFigure(*g, t), erreurStructureSaturee) << v;
        EXPECT_TRUE(t.empty());
    }
}

TEST_F(TexteFigure, DisplaysAndCommandObjectsHaveTheirOwnBlocksOrStayInOrder) {
    // The display t and the command object Q are created between k and B, so that the two ways of
    // writing give different orders.
    ASSERT_EQ(lit(joint({"A point libre", "Objet libre A, param\xE8tres: 1, 2", "k r\xE9""el libre",
                         "Objet libre k, param\xE8tre: 3", "t affichage du scalaire k (2 d\xE9""cimales)",
                         "Q (touche M) position m\xE9moris\xE9""e de A", "B point libre",
                         "Objet libre B, param\xE8tres: 3, 4"})),
              0);
    // With separate sections B moves up beside A and k, and the displays, then the command
    // objects, follow in blocks of their own. The parameters of Q are 1 and 2, the place A had
    // when Q was created.
    const std::vector<std::string> separees = lignesDe(ecrit());
    const std::vector<std::string> attendues = {
        "",
        "A point libre",
        "   Objet libre A, param\xE8tres: 1, 2",
        "k r\xE9""el libre",
        "   Objet libre k, param\xE8tre: 3",
        "B point libre",
        "   Objet libre B, param\xE8tres: 3, 4",
        "",
        "Hauteur de la zone des affichages: 20",
        "t affichage du scalaire k (2 d\xE9""cimales)",
        "   Position de l'affichage t: (2,1)",
        "",
        "Q (touche M) position m\xE9moris\xE9""e de A",
        "   Param\xE8tres pour Q: 1 2",
    };
    EXPECT_EQ(std::vector<std::string>(separees.begin() + 5, separees.begin() + 5 + attendues.size()), attendues);

    // A switch shared by all writing, so it is put back at once. Without sections the creation
    // sentences keep their order, but the position of t and the parameters of Q still wait for the
    // blocks at the end.
    ecritureSectionsSeparees = false;
    const std::vector<std::string> enOrdre = lignesDe(ecrit());
    ecritureSectionsSeparees = true;
    const std::vector<std::string> attenduesEnOrdre = {
        "",
        "A point libre",
        "   Objet libre A, param\xE8tres: 1, 2",
        "k r\xE9""el libre",
        "   Objet libre k, param\xE8tre: 3",
        "t affichage du scalaire k (2 d\xE9""cimales)",
        "Q (touche M) position m\xE9moris\xE9""e de A",
        "B point libre",
        "   Objet libre B, param\xE8tres: 3, 4",
        "",
        "Hauteur de la zone des affichages: 20",
        "   Position de l'affichage t: (2,1)",
        "",
        "   Param\xE8tres pour Q: 1 2",
    };
    EXPECT_EQ(std::vector<std::string>(enOrdre.begin() + 5, enOrdre.begin() + 5 + attenduesEnOrdre.size()),
              attenduesEnOrdre);
    // A snapshot reads back into the same figure.
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, joint(enOrdre).c_str(), origineTexte), 0);
    std::string t;
    ASSERT_EQ(ecritTexteFigure(*relue, t), 0);
    // The figure read from the text in creation order, written with sections again, gives the very
    // text f gave: nothing depends on which of the two forms was saved.
    EXPECT_EQ(t, joint(separees));
}

TEST_F(TexteFigure, DisplaysAreWrittenWhateverTheHeightOfTheirZone) {
    ASSERT_EQ(lit(joint({"t affichage du texte: bonjour", "Position de l'affichage t: (40,5)"})), 0);
    // With no height the line for the zone is left out, but the display and its position must
    // still be written, or saving would lose them.
    f.hauteurZoneAffichages = 0;
    const std::string t = ecrit();
    EXPECT_EQ(t.find("Hauteur de la zone"), std::string::npos);
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, t.c_str(), origineTexte), 0);
    const std::uint8_t n = numeroObjetDesigne(*relue, "t");
    ASSERT_NE(n, 0);
    EXPECT_EQ(texteAffichageObjet(*relue, n), "bonjour");
    // The position of a display is held in its two reals, here 40 and 5.
    EXPECT_EQ(reelObjet1(*relue, n), 40);
    EXPECT_EQ(reelObjet2(*relue, n), 5);
}

TEST_F(TexteFigure, AParticularsLineWaitsForTheObjectsThatGiveItsColour) {
    // A is created before r, on which its colour depends. Written straight under A, the line of
    // particulars would name an object the reader has not met yet, so the writer holds it back
    // until r is made.
    ASSERT_EQ(lit(joint({"k r\xE9""el libre", "A point libre", "r r\xE9""el libre",
                         "Objet dessinable A, particularit\xE9s: couleur RVB(k,r,20)"})),
              0);
    const std::vector<std::string> l = lignesDe(ecrit());
    const auto a = std::find(l.begin(), l.end(), "A point libre");
    const auto r = std::find(l.begin(), l.end(), "r r\xE9""el libre");
    const auto p = std::find(l.begin(), l.end(), "   Objet dessinable A, particularit\xE9s: couleur RVB(k,r,20)");
    ASSERT_NE(p, l.end());
    // A line that was not found stands at the end of the list and makes one of these two
    // comparisons fail, so a and r need no check of their own.
    EXPECT_LT(a, r);
    EXPECT_LT(r, p);
}

}  // namespace
