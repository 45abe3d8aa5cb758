// The figure text of space figures as the writer gives it: its frame, the lines of objects, the
// settings, the start-up lines, the comment, and the refusal of a text that would not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/gardes.h"
#include "base/tablepartagee.h"
#include "base/textefigure.h"
#include "platform/cp1252.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockfonctions.h"
#include "space/model/tests/objetessai.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"

// Builds space figures in memory and checks the text that ecritTexteFigure gives for them. A test
// changes fields of a new figure or creates objects in it, has the text written, turns it from
// code page 1252 into UTF-8 and compares it whole or looks up single lines. The helpers that write
// one line, such as lignePasPilotage and particularitesDessin, are also called directly. The
// expected sentences are French, so the tests depend on the language held in the shared table, and
// those that replace it or the writer's hooks do so for a limited stretch only.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

// GoogleTest builds a new fixture for each test, so objects and settings of one test do not reach
// the next. The shared table and the global hooks lie outside the fixture and do outlive it.
class EcritureEspace : public ::testing::Test {
protected:
    essai::FigureNeuve figure;
    // Bound to the figure declared just above; members are initialised in order of declaration, so
    // the two lines cannot change places.
    TfigureKorimble& f = *figure;

    // The text in UTF-8, so that expectations read as written.
    std::string texte(bool enSections = true) {
        std::string t;
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void. After a
        // refusal the caller therefore goes on with whatever t holds.
        EXPECT_EQ(ecritTexteFigure(f, t, enSections), 0);
        return plat::cp1252ToUtf8(t);
    }
    // Cuts at each CR LF and keeps empty lines, so a blank line of the text is an element "". The
    // result has at least one element, and a text ending in CR LF gives a last empty one.
    static std::vector<std::string> lignes(const std::string& t) {
        std::vector<std::string> r;
        for (std::size_t debut = 0;;) {
            const std::size_t fin = t.find("\r\n", debut);
            r.push_back(t.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
            if (fin == std::string::npos) return r;
            debut = fin + 2;
        }
    }
    // Compares whole lines, not parts of them. An absent line gives l.size(), which is why callers
    // check presence with EXPECT_LT against l.size(), and why a result used as an index needs a
    // line known to be there.
    static std::size_t indice(const std::vector<std::string>& l, const std::string& ligne) {
        return static_cast<std::size_t>(std::find(l.begin(), l.end(), ligne) - l.begin());
    }
    // The creation sentence of object k as the text writes it, in UTF-8 and without its CR LF.
    std::string creation(int k) { return plat::cp1252ToUtf8(phraseCreationObjet(f, k).substr(2)); }
    // The fourth value is the keyboard step and "0.1" its expression. With that step, unlocked, a
    // free point gets no step line in the text, so the other tests see only its creation and
    // parameter lines.
    std::uint8_t pointEspace(const std::string& nom, double x = 0, double y = 0, double z = 0) {
        return essai::creeObjet(f, codePointLibreEspace, nom, {}, {x, y, z, 0.1}, {"0.1"});
    }
    static TtableDesVariablesPartagees& table() { return *VRTableDesVariablesPartagees(); }
};

TEST_F(EcritureEspace, ANewFigureWritesItsFrameAndViewOnly) {
    // Compared whole, so one extra setting written for a new figure makes the test fail. The last
    // line has no CR LF after it.
    EXPECT_EQ(texte(),
              "Figure Korimble\r\n"
              "Numéro de version: 1\r\n"
              "\r\n"
              "Uxyz par rapport à la petite dimension de la fenêtre: 0.1\r\n"
              "Rotations de Rxyz: verticale: -20 horizontale: 25 frontale: 0\r\n"
              "\r\n"
              "Fin de la figure");
}

TEST_F(EcritureEspace, TheHeaderNamesTheLanguageAnyOtherWritesFrench) {
    struct Cas {
        TcodeLangue langue;
        const char* entete;
    };
    // Language 4 has no header of its own here and falls back to the French one.
    for (const Cas& c : {Cas{1, "Figure Korimble"}, Cas{2, "Korimble figure (English)"},
                         Cas{3, "Korimble Figur (Deutsch)"}, Cas{4, "Figure Korimble"}}) {
        // Declared inside the loop, so the replaced language lasts for one case only.
        base::ValeurPendant<TcodeLangue> langue(table().langue, c.langue);
        EXPECT_EQ(lignes(texte())[0], c.entete) << int(c.langue);
    }
}

TEST_F(EcritureEspace, ViewSettingsAreWrittenWhenTheyLeaveTheirDefaults) {
    // Only one coordinate changes, but the line gives the pair: the 0.5 expected after 0.25 is the
    // value the new figure already had.
    f.positionX = 0.25;
    f.projectionOblique = 1;
    f.parametresOblique = {-0.5, -0.3};
    // With an empty style word Rxyz counts as displayed. A new figure writes no such line, as its
    // complete text above shows.
    objetNumero(f, objetRxyz).style.motStyle = 0;
    f.pasRotationClavier = 15;
    f.delaiHorloge = 50;
    // Written as two corners: the first two numbers before the >>, the last two after it.
    f.cadreImage = {0.2, 0.1, 0.9, 0.9};
    const std::vector<std::string> l = lignes(texte());
    for (const char* attendue :
         {"Paramètres de position de Rxyz: 0.25, 0.5", "Projection oblique", "Paramètres de projection: -0.5, -0.3",
          "Repère Rxyz affiché", "Pas de rotation au clavier en degrés: 15", "Heure mise à jour toutes les 50 ms",
          "Double cadre limitant l'image (impression ou copie) : (0.2 , 0.1) >> (0.9 , 0.9) par rapport à la fenêtre"})
        EXPECT_LT(indice(l, attendue), l.size()) << attendue;
}

TEST_F(EcritureEspace, ObjectLinesFollowTheirCreationSentence) {
    const std::uint8_t A = pointEspace("A", 1, 2.5, -3);
    const std::uint8_t k = essai::creeObjet(f, codeVariableReelleLibre, "k", {}, {1e30, 0.1}, {"0.1"});
    // The values hold 2, the bounds 0 and 4, then 0.5, which is where 2 lies between them: (2 - 0)
    // / (4 - 0). The text must show the 2 and not the 0.5.
    const std::uint8_t n = essai::creeObjet(f, codeReelDansIntervalle, "n", {}, {2, 0, 4, 0.5, 0.1}, {"0", "4", "0.1"});
    const std::string t = texte();
    // The creation of k must follow the parameters of A at once, which also shows that no step
    // line and no drawing line slips in between. The empty line stands before the first object.
    EXPECT_NE(t.find("\r\n\r\n" + creation(A) + "\r\n   Objet libre A, paramètres: 1, 2.5, -3\r\n" + creation(k)),
              std::string::npos)
        << t;
    // No number in a form the reader does not read.
    EXPECT_NE(t.find("   Objet libre k, paramètre: 1" + std::string(30, '0') + "\r\n"), std::string::npos) << t;
    // A number in an interval is written by its value.
    EXPECT_NE(t.find("\r\n" + creation(n) + "\r\n   Objet libre n, paramètre: 2"), std::string::npos) << t;
}

TEST_F(EcritureEspace, APilotingLineNamesItsStepReferenceAndLock) {
    const std::uint8_t A = pointEspace("A"), B = pointEspace("B", 4);
    struct Cas {
        std::uint8_t code;
        const char* pas;
        // marque becomes marqueAutreSolution, which here picks the reference of the step; bloque
        // becomes marquePasNonModifiable.
        bool marque, bloque;
        const char* ligne;  // empty: no line
    };
    // The mark works in opposite ways. On a segment the unmarked step refers to the segment and
    // the marked one to Uxyz; on a half-line the unmarked step refers to Uxyz and the marked one
    // to the half-line's own frame. A line is left out only when step, reference and lock all have
    // their defaults: 0.01 on a segment, 0.1 on a half-line. The lock alone is enough to bring the
    // line back, as for the free point with 0.1.
    const Cas cas[] = {
        {codePointSurSegment, "0.01", false, false, ""},
        {codePointSurSegment, "0.01", true, false, "0.01 (/ Uxyz,modifiable)"},
        {codePointSurSegment, "0.5", false, true, "0.5 (/ segment,non modifiable)"},
        {codePointSurDemiDroite, "0.1", false, false, ""},
        {codePointSurDemiDroite, "0.5", false, false, "0.5 (/ Uxyz,modifiable)"},
        {codePointSurDemiDroite, "0.1", true, false, "0.1 (/ repère de la demi-droite,modifiable)"},
        {codePointSurDroite, "0.1", true, false, "0.1 (/ repère de la droite,modifiable)"},
        {codePointLibreEspace, "0.1", false, true, "0.1 (non modifiable)"},
        {codePointLibreEspace, "2", false, false, "2 (modifiable)"},
    };
    int i = 0;
    for (const Cas& c : cas) {
        const std::string nom = "M" + std::to_string(++i);
        // The value is read from the same characters as the expression, so the two agree and the
        // writer can keep the expression.
        const double pas = std::stod(c.pas);
        // The step is the last value in both forms: fourth for a free point, after its
        // coordinates, and fifth for a point on a line, which also needs A and B as parents.
        const std::uint8_t m = c.code == codePointLibreEspace
                                   ? essai::creeObjet(f, c.code, nom, {}, {0, 0, 0, pas}, {c.pas})
                                   : essai::creeObjet(f, c.code, nom, {A, B}, {0, 0, 0, 0, pas}, {c.pas});
        fixeMarqueObjet(objetNumero(f, m), marqueAutreSolution, c.marque);
        fixeMarqueObjet(objetNumero(f, m), marquePasNonModifiable, c.bloque);
        const std::string l = plat::cp1252ToUtf8(lignePasPilotage(f, m));
        // The line brings its own leading CR LF and indent, so a step that needs no line gives an
        // empty string and leaves no blank line in the text.
        EXPECT_EQ(l, *c.ligne ? "\r\n   Pas de pilotage au clavier de " + nom + ": " + c.ligne : "") << nom;
    }
    // A step whose expression no longer gives it is written by its value.
    const std::uint8_t m = essai::creeObjet(f, codePointLibreEspace, "P", {}, {0, 0, 0, 0.7}, {"0.1"});
    EXPECT_EQ(plat::cp1252ToUtf8(lignePasPilotage(f, m)), "\r\n   Pas de pilotage au clavier de P: 0.7 (modifiable)");
}

TEST_F(EcritureEspace, DrawingParticularsComeInTheirKeywordOrder) {
    const std::uint8_t A = pointEspace("A"), B = pointEspace("B", 4), C = pointEspace("C", 0, 4);
    TstyleObjet& a = objetNumero(f, A).style;
    fixeCouleurParCode(a, 1);
    // Assigning the whole word drops earlier style bits but not the colour set just before, as the
    // expected "bleu" shows. The 3 shifted to bit 9 is what comes out as "marque épaisse".
    a.motStyle = static_cast<std::uint16_t>(styleNomAuDessus | styleNomADroite | (3u << 9) | styleNomCache | styleNonDessine);
    const std::uint8_t s = essai::creeObjet(f, codeSegmentNomme, "s", {A, B}, {0, 0, 0, 4, 0, 0});
    objetNumero(f, s).style.motStyle = styleEpais | styleTirete;
    fixeCouleurParCode(objetNumero(f, s).style, couleurRouge);
    const std::uint8_t T = essai::creeObjet(f, codePolygoneSommets, "T", {A, B, C});
    appliqueStyle(objetNumero(f, T).style, commandeStyleHorizontal);
    fixeRVB(objetNumero(f, T).style, 10, 20, 30);
    const std::uint8_t N = pointEspace("N");
    // o drawn in black: o's default is red.
    fixeCouleurParCode(objetNumero(f, objetOrigine).style, 0);

    // The order of the words is the writer's: colour, place of the name, mark, hidden name, not
    // drawn. The order in which the bits were combined plays no part.
    EXPECT_EQ(plat::cp1252ToUtf8(particularitesDessin(f, A)),
              "\r\n   Dessin de A: bleu, nom au-dessus, nom à droite, marque épaisse, nom non dessiné, non dessiné");
    EXPECT_EQ(plat::cp1252ToUtf8(particularitesDessin(f, s)), "\r\n   Dessin de s: rouge, trait épais, tireté");
    EXPECT_EQ(plat::cp1252ToUtf8(particularitesDessin(f, T)),
              "\r\n   Dessin de T: couleur RVB(10,20,30), hachures horizontales");
    EXPECT_EQ(particularitesDessin(f, N), "");
    // A predefined object has no creation sentence to stand under, so its line lacks the three
    // blanks of indent.
    EXPECT_EQ(plat::cp1252ToUtf8(particularitesDessin(f, objetOrigine)), "\r\nDessin de o: noir");
    EXPECT_EQ(particularitesDessin(f, objetAxeX), "");
    const std::vector<std::string> l = lignes(texte());
    // Lines for predefined objects come before the first created object.
    EXPECT_LT(indice(l, "Dessin de o: noir"), indice(l, creation(A)));
}

TEST_F(EcritureEspace, AnObjectColouredByALaterObjectHasItsParticularsAfterTheLastObject) {
    const std::uint8_t A = pointEspace("A");
    const std::uint8_t B = pointEspace("B");
    const std::uint8_t r = essai::creeObjet(f, codeVariableReelleLibre, "r", {}, {200, 1}, {"1"});
    // Three constants, then three object numbers, where 0 keeps the constant. Red comes from r,
    // which is created after A. A text is carried out from top to bottom, so a line naming r
    // directly under A would meet an object that does not exist yet.
    fixeCouleurVariable(objetNumero(f, A).style, 200, 0, 0, r, 0, 0);
    fixeCouleurVariable(objetNumero(f, B).style, 0, 0, 5, 0, 0, A);  // an earlier object: in its place
    const std::vector<std::string> l = lignes(texte());
    const std::size_t dessinA = indice(l, "   Dessin de A: couleur RVB(r,0,0)");
    ASSERT_LT(dessinA, l.size()) << texte();
    EXPECT_GT(dessinA, indice(l, creation(r)));
    // Two lines below the creation: the parameter line of the free point comes first, then its
    // drawing line.
    EXPECT_EQ(l[indice(l, creation(B)) + 2], "   Dessin de B: couleur RVB(0,0,A)");
}

TEST_F(EcritureEspace, ATraceSelectionOverSixtyCharactersGoesOnWithItsFollowingSentence) {
    // Names Point11 to Point22, all seven characters long, which makes the place of the cut easy
    // to work out.
    for (int i = 1; i <= 12; ++i) f.selectionTrace.ajoute(pointEspace("Point" + std::to_string(10 + i)));
    const std::vector<std::string> l = lignes(texte());
    std::vector<std::string> trace;
    // The search leaves out the start of the word, so it finds both the first sentence with its
    // capital and the one that continues it.
    for (const std::string& x : l)
        if (x.find("lection pour trace: ") != std::string::npos) trace.push_back(x);
    ASSERT_EQ(trace.size(), 2u);
    // The list is cut once it has passed sixty characters, not before. Six names with their
    // separators make 6 * 7 + 5 * 2 = 52, the seventh brings 61, and Point18 opens the next line.
    // The words before the list are not counted.
    EXPECT_EQ(trace[0],
              "Sélection pour trace: Point11, Point12, Point13, Point14, Point15, Point16, Point17");
    EXPECT_EQ(trace[1], "Suite de la sélection pour trace: Point18, Point19, Point20, Point21, Point22");
    EXPECT_EQ(l[indice(l, trace[0]) - 1], "");
}

TEST_F(EcritureEspace, StartUpLinesComeBackInTheCurrentLanguage) {
    // Kept in coded form: a number, then its parameters, each after the same separator. Blanks
    // around a code are dropped, while the line starting with % is passed through as it is.
    f.texteDemarrage = nouveauTexte(";\\;2272\r\n  ;\\;2271  \r\n%remarque\r\n;\\;2269;\\;3;\\;a\r\n");
    std::string t = texte();
    EXPECT_NE(t.find("\r\nDémarrer en affichant le commentaire\r\nDémarrer avec le temps actif\r\n%remarque\r\n"
                     "Démarrer en exécutant 3 fois la ou les commandes associées à la touche a\r\n\r\nFin de la figure"),
              std::string::npos)
        << t;
    // The stored text is not touched; only the language changes, and the same codes now give
    // English sentences.
    base::ValeurPendant<TcodeLangue> anglais(table().langue, 2);
    t = texte();
    EXPECT_NE(t.find("\r\nStart with open comments-window\r\n"), std::string::npos) << t;
}

TEST_F(EcritureEspace, PicturePreferencesWithCopyType3) {
    f.millimetresReference = 40;
    // With 0 here the reference is the unit length Uxyz, and millimetresReference gives its size
    // on paper.
    f.referenceLargeurImage = 0;
    f.typeCopie = 3;
    EXPECT_NE(texte().find("\r\nPréférences pour l'impression ou la copie ajustée :\r\n"
                           "  Unité de référence : unité de longueur Uxyz égale à 40 mm\r\n"
                           "  Type de copie : vectorisée en noir et blanc\r\n"),
              std::string::npos);
}

TEST_F(EcritureEspace, TheCommentIsWrittenWithoutLineBreaksOrBlanksAtItsEnd) {
    // Only the end is trimmed: the CR LF inside the comment stays, while the blank after the last
    // backslash goes together with the empty lines.
    f.texteCommentaire = nouveauTexte("Un cube\r\n\\a+b\\ \r\n\r\n  ");
    const std::string t = texte();
    EXPECT_TRUE(t.ends_with("\r\n\r\nCommentaire\r\nUn cube\r\n\\a+b\\\r\nFin de la figure")) << t;
    // The figure holds a text allocated by nouveauTexte, so the old one is released before the
    // pointer is overwritten.
    libereTexte(f.texteCommentaire);
    // Once trimmed nothing is left, and then the heading must be missing too.
    f.texteCommentaire = nouveauTexte("\r\n  \r\n");
    EXPECT_EQ(texte().find("Commentaire"), std::string::npos);
}

TEST_F(EcritureEspace, AFunctionByValuesIsWrittenWhole) {
    const std::uint8_t g = essai::creeObjet(f, codeFonctionParValeurs, "g");
    Tfonction* fonction = fonctionObjet(f, g);
    ASSERT_NE(fonction, nullptr);
    // Fills the function to its capacity. The fractions are 57/64 and 1/64, which a double holds
    // exactly, so the six decimals expected below involve no rounding.
    for (int i = 0; i < base::capacitePointsFonction; ++i)
        ASSERT_TRUE(base::ajoutePointFonction(*fonction, 12345678.890625 + i, -12345678.015625 - i));
    std::size_t lignesValeurs = 0, points = 0;
    std::string tous;
    for (const std::string& l : lignes(texte())) {
        if (!l.starts_with("  Valeurs pour g: ")) continue;
        ++lignesValeurs;
        // The bound on a line includes its CR LF, which lignes has taken away.
        EXPECT_LE(l.size() + 2, longueurMaxLigneFigure);
        EXPECT_FALSE(l.ends_with(" "));
        // Drops the 18 characters of "  Valeurs pour g: " and puts back one blank, so the pairs of
        // all the lines join into a single run that can be checked across the cuts.
        tous += l.substr(18) + " ";
        points += static_cast<std::size_t>(std::count(l.begin(), l.end(), '('));
    }
    // More than 200 lines for 500 points means fewer than 2.5 points a line on average.
    EXPECT_GT(lignesValeurs, 200u);
    EXPECT_EQ(points, 500u);
    EXPECT_TRUE(tous.starts_with("(12345678.890625,-12345678.015625) (12345679.890625,-12345679.015625) ")) << tous.substr(0, 80);
    // The last point has i = 499: 12345678 + 499 = 12346177.
    EXPECT_TRUE(tous.ends_with(" (12346177.890625,-12346177.015625) ")) << tous.substr(tous.size() - 80);
}

TEST_F(EcritureEspace, DisplaysAndCommandsAreInSectionsInFilesAndInPlaceInSnapshots) {
    const std::uint8_t k = essai::creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0.1}, {"0.1"});
    const std::uint8_t v = essai::creeObjet(f, codeVueMemorisee, "w", {}, {0.5, -20, 25});
    const std::uint8_t A = pointEspace("A");
    // Checked first because the figure has no display zone, and the view must be written all the
    // same.
    ASSERT_EQ(f.hauteurZoneAffichages, 0);
    std::vector<std::string> l = lignes(texte(true));
    // In sections: after the other objects, with their parameter lines.
    EXPECT_GT(indice(l, creation(v)), indice(l, creation(A)));
    EXPECT_EQ(l[indice(l, creation(v)) + 1], "   Paramètres pour w: 0.5 -20 25");
    l = lignes(plat::cp1252ToUtf8(texteInstantaneFigure(f)));
    // A snapshot keeps the order of creation, so the view comes before A again.
    EXPECT_LT(indice(l, creation(v)), indice(l, creation(A)));
    EXPECT_GT(indice(l, creation(k)), 0u);
    EXPECT_LT(indice(l, "   Paramètres pour w: 0.5 -20 25"), l.size());
}

TEST_F(EcritureEspace, ATextThatWouldNotFitIsRefusedNeverCut) {
    // Starts with some content to show that a refusal empties the string instead of leaving the
    // old text in it.
    std::string t = "ancien";
    // The frame and the comment's heading take far more than the 60 characters left free.
    f.texteCommentaire = nouveauTexte(std::string(longueurMaxTexteFigure - 60, 'c'));
    EXPECT_EQ(ecritTexteFigure(f, t, true), erreurTexteTropLong);
    EXPECT_EQ(t, "");
    // The snapshot has no error code to give, so an empty string stands for the refusal.
    EXPECT_EQ(texteInstantaneFigure(f), "");
    // One character less than the bound fits.
    libereTexte(f.texteCommentaire);
    // The text without a comment, measured to learn how much room one has. This relies on
    // libereTexte leaving the figure with no comment.
    std::string sans;
    ASSERT_EQ(ecritTexteFigure(f, sans, true), 0);
    // The heading with its two CR LF costs 15 characters; the line break before the closing
    // sentence is already counted in sans.
    const std::size_t place = longueurMaxTexteFigure - sans.size() - std::string_view("\r\nCommentaire\r\n").size();
    f.texteCommentaire = nouveauTexte(std::string(place, 'c'));
    ASSERT_EQ(ecritTexteFigure(f, t, true), 0);
    // A text of exactly longueurMaxTexteFigure characters is accepted. Its comment is a single
    // very long line, so the bound on lines does not apply to the comment.
    EXPECT_EQ(t.size(), longueurMaxTexteFigure);
    libereTexte(f.texteCommentaire);
    f.texteCommentaire = nouveauTexte(std::string(place + 1, 'c'));
    EXPECT_EQ(ecritTexteFigure(f, t, true), erreurTexteTropLong);
    // The editor alone has it whole.
    ASSERT_EQ(ecritTexteFigure(f, t, true, base::longueurTexteEditeur), 0);
    EXPECT_EQ(t.size(), longueurMaxTexteFigure + 1);

    // A line of 256 characters with its CR LF, even far below the text's bound; not even for the
    // editor, whose text would lose the line's end when run.
    libereTexte(f.texteCommentaire);
    // The % and the r's make longueurMaxLigneFigure - 1 characters, and CR LF brings the line to
    // one over the bound. With one r less, as below, it just fits.
    f.texteDemarrage = nouveauTexte("%" + std::string(longueurMaxLigneFigure - 2, 'r'));
    EXPECT_EQ(ecritTexteFigure(f, t, true), erreurTexteTropLong);
    EXPECT_EQ(ecritTexteFigure(f, t, true, base::longueurTexteEditeur), erreurTexteTropLong);
    libereTexte(f.texteDemarrage);
    f.texteDemarrage = nouveauTexte("%" + std::string(longueurMaxLigneFigure - 3, 'r'));
    EXPECT_EQ(ecritTexteFigure(f, t, true), 0);
}

TEST_F(EcritureEspace, ObjectSettingsListsAndSinglePlaces) {
    const std::uint8_t A = pointEspace("A"), B = pointEspace("B");
    objetNumero(f, B).pointColle = A;
    fixeMarqueObjet(objetNumero(f, A), marqueSansPilotage, true);
    fixeMarqueObjet(objetNumero(f, A), marqueProtege, true);
    fixeMarqueObjet(objetNumero(f, objetPlanOxy), marqueAccesInterdit, true);
    f.objetPilote = B;
    f.filDeFer = 1;
    f.nomsPointsAffiches = 0;
    f.vueModifiable = 0;
    f.grosCaracteres = 1;
    const std::vector<std::string> l = lignes(texte());
    // Listed in the order of the text, which differs from the order in which the fields were set
    // above.
    const char* attendues[] = {"Objets libres bloqués: A", "Objet libre actif au clavier: B", "Objets protégés: A",
                               "Figure en fil de fer", "Noms des points non affichés", "Changement de vue interdit",
                               "Le point B doit coller au point A", "Objets d'accès interdit: oxy",
                               "Démarrer avec l'affichage en gros caractères"};
    std::size_t avant = 0;
    for (const char* a : attendues) {
        const std::size_t i = indice(l, a);
        // Presence comes first: an absent line has the index l.size(), which would pass the check
        // of order below.
        ASSERT_LT(i, l.size()) << a;
        EXPECT_GT(i, avant) << a;  // in the order of the steps
        avant = i;
    }
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// The prototype blocks come right after the version's blank line, their lines as the model's
// writer gives them, with the free values the hooks answer.
TEST_F(EcritureEspace, PrototypeBlocksComeBeforeTheView) {
    // Saved and put back by hand. No ASSERT may stand between here and the restore, since its
    // early return would leave the changed hooks to later tests.
    const CrochetsTexte avant = crochetsTexte;
    installeCrochetsEcriture();
    // Set after the install, so this answer is the one in use: the name followed by " point",
    // hence "P point" in the block.
    crochetsTexte.phraseDefinitionObjet = [](const TfigureKorimble& s, int k) { return nomObjet(s, k) + " point"; };
    nouvelleListePrototypes(f);
    auto* p = new Tprototype{};
    // The slots left untouched write nothing: the text goes from the version's blank line straight
    // to this block and from its end straight to the view.
    f.listePrototypes->prototypes[2] = p;
    p->titre.affecte("Milieu");
    p->sousFigure = new TfigureKorimble{};
    initialiseFigure(*p->sousFigure);
    const std::uint8_t a = essai::creeObjet(*p->sousFigure, codePointLibreEspace, "P", {}, {1, 2, 3, 0.1}, {"0.1"});
    // Listed here, P gets its line of values inside the block.
    p->sousFigure->objetsValeursEcrites.ajoute(a);
    // One given object, so two prompts: the first for it, the second for the result. Both follow
    // the model sentence.
    p->nombreDonnes = 1;
    p->invites[0].affecte("Point:");
    p->invites[1].affecte("Milieu:");
    p->phraseModeleEcrite = "P milieu de P";
    const std::string t = texte();
    crochetsTexte = avant;
    EXPECT_TRUE(t.starts_with("Figure Korimble\r\nNuméro de version: 1\r\n\r\nDébut de [Milieu]\r\nP point\r\n"
                              "   Objet libre P, paramètres: 1, 2, 3\r\nDescription de l'interface\r\nP milieu de P\r\n"
                              "Point:\r\nMilieu:\r\nFin de [Milieu]\r\nUxyz par rapport"))
        << t;
}

// The positions of the forbidden commands go over lines of a little more than 50 characters,
// each without its last comma.
TEST_F(EcritureEspace, ForbiddenMenuPositionsAreChunked) {
    const CrochetsEcriture avant = crochetsEcriture;
    // Each of the first nine positions has 7 characters. Six with their commas make 47, the
    // seventh brings 55 and ends the line, so the eighth opens the next. Unlike the trace
    // selection, the second line repeats the same opening words.
    crochetsEcriture.positionsMenusInterdits = [](const TfigureKorimble&) {
        std::vector<std::string> r;
        for (int i = 1; i <= 12; ++i) r.push_back("2-1-" + std::to_string(i) + "-9");
        return r;
    };
    const std::vector<std::string> l = lignes(texte());
    crochetsEcriture = avant;
    const std::size_t i = indice(l, "Options interdites: 2-1-1-9,2-1-2-9,2-1-3-9,2-1-4-9,2-1-5-9,2-1-6-9,2-1-7-9");
    // Must be fatal, because the lines before and after this one are read by index.
    ASSERT_LT(i, l.size());
    EXPECT_EQ(l[i - 1], "");
    EXPECT_EQ(l[i + 1], "Options interdites: 2-1-8-9,2-1-9-9,2-1-10-9,2-1-11-9,2-1-12-9");
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST_F(EcritureEspace, PlanesAndTheChoiceOnInvalidObjects) {
    const std::uint8_t A = pointEspace("A"), B = pointEspace("B", 1), C = pointEspace("C", 0, 1);
    // One plane object fills the first place and the zeros leave the others free; the isolated
    // plane below is given by three points instead, and its name is made of theirs.
    f.planDeFace = {objetPlanOxy, 0, 0};
    f.etapesPlanDeFace = 12;
    f.planIsole = {A, B, C};
    std::vector<std::string> l = lignes(texte());
    EXPECT_LT(indice(l, "Plan de face par défaut: oxy en 12 étapes"), l.size());
    EXPECT_LT(indice(l, "Plan ABC isolé par défaut"), l.size());
    // A new figure agrees with the shared table about invalid objects, so nothing is said about
    // them.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& x) { return x.find("objets non valides") != std::string::npos; }), 0);
    f.planIsoleActif = 1;
    // Takes the opposite of the table's choice, since the sentence is written when the two differ.
    // The test therefore holds whichever way the table is set.
    f.objetsInvalidesPermis = table().objetsNonValidesPermis ? 0 : 1;
    l = lignes(texte());
    EXPECT_LT(indice(l, "Plan ABC isolé"), l.size());
    EXPECT_LT(indice(l, f.objetsInvalidesPermis ? "Autoriser la création des objets non valides"
                                                : "Interdire la création des objets non valides"),
              l.size());
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// A file keeps its displays even without a display zone; a snapshot keeps them in their place.
TEST_F(EcritureEspace, DisplaysAreWrittenWithoutAZone) {
    const std::uint8_t k = essai::creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0.1}, {"0.1"});
    // Created without a name; nomObjet gives the one the text uses. The first two values are the
    // position written under the creation sentence.
    const std::uint8_t a = essai::creeObjet(f, codeAffichageValeur, "", {k}, {0.25, 0.5, 2}, {"2"});
    const std::uint8_t A = pointEspace("A");
    ASSERT_EQ(f.hauteurZoneAffichages, 0);
    std::vector<std::string> l = lignes(texte(true));
    const std::size_t i = indice(l, creation(a));
    ASSERT_LT(i, l.size());
    // Created before A, yet written after it, as displays have their own section in a file.
    EXPECT_GT(i, indice(l, creation(A)));
    EXPECT_EQ(l[i + 1], "   Position de l'affichage " + nomObjet(f, a) + ": (0.25,0.5)");
    l = lignes(plat::cp1252ToUtf8(texteInstantaneFigure(f)));
    EXPECT_LT(indice(l, creation(a)), indice(l, creation(A)));
}

}  // namespace
}  // namespace kr
