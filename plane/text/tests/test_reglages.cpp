// The sentences that complete objects in a figure text: drawing particulars, values of free
// objects, the view, displays, memorised positions, piloting steps and values of functions.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plane/foundation/phrases.h"
#include "plane/model/dependants.h"
#include "plane/model/fonctions.h"
#include "plane/model/genreslibres.h"
#include "plane/model/moteur.h"
#include "plane/model/styles.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/text/noms.h"
#include "plane/text/parametreslibres.h"
#include "plane/text/phrasesfigure.h"
#include "plane/text/reglages.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// A figure of one object of each kind the sentences act on.
const std::string figureReglages = joint({
    "A point libre",
    "Objet libre A, param\xE8tres: 0, 0",
    "B point libre",
    "Objet libre B, param\xE8tres: 4, 0",
    "C point libre",
    "Objet libre C, param\xE8tres: 1, 3",
    "s segment [AB]",
    "Segment [BC]",
    "I milieu du segment s",
    "c cercle de centre A passant par B",
    "R rep\xE8re (A,vec(i),vec(j)) (graduations: 1,1)",
    "f fonction: x|->x^2",
    "g graphe de f sur [0,2] (100 points, rep\xE8re Roxy)",
    "q suite d\xE9""finie \xE0 partir de 0 par q(n)=n^2",
    "h graphe de la suite q sur [0,10] (rep\xE8re Roxy)",
    "P point libre sur le segment s",
    "Objet libre P, param\xE8tre: 0.5",
    "k r\xE9""el libre",
    "Objet libre k, param\xE8tre: 3",
    "m r\xE9""el libre de [0,10]",
    "n entier libre de [0,4]",
    "K cadre de diagonale [BC]",
    "Q point libre dans le cadre K",
    "L droite munie du rep\xE8re (A,vec(i)) graduation 1",
    "l lieu du point I, pilote P (100 points)",
    "v fonction d\xE9""finie par valeurs (avec interpolation)",
    "t affichage du texte: bonjour",
    "M (touche M) position m\xE9moris\xE9""e de A, B, C, P, k, m, n, Q",
});

// The fixture is built anew for each test, so what one test changes in the figure does not reach
// the next. Within a test, every sentence acts on the same f, and the order of the sentences
// matters.
class Reglages : public TexteFigure {
protected:
    // Reading must succeed without showing a box, because several tests later count the boxes
    // noted in boites.demandes or expect none.
    void SetUp() override {
        ASSERT_EQ(lit(figureReglages), 0);
        ASSERT_TRUE(boites.demandes.empty());
    }
    // Runs one sentence on f and returns its error code. 0 means no error, which does not prove an
    // effect: a value outside the interval of n also gives 0 and changes nothing.
    std::uint16_t phrase(const std::string& p) { return executePhrase(f, p, false, origineTexte); }
    // The result refers to the object inside f, so a reference kept by a test shows the style as
    // later sentences leave it.
    const TstyleObjet& style(std::string_view nom) const { return f.objets[objet(nom)].styleObjet; }
};

// Each row is executed, then the writer's line is compared with it character for character, so the
// particulars of a row must stand in the order and spelling the writer uses.
TEST_F(Reglages, ParticularsReadBackAsTheyAreWritten) {
    struct Cas {
        const char* objet;
        const char* particularites;
    };
    // Rows on the same object do not add up, since each sentence starts again from the default
    // drawing. The second row for A therefore expects no "rouge" left from the first.
    const Cas cas[] = {
        {"A", "rouge, nom au-dessus, nom \xE0 gauche, marque \xE9paisse, nom non dessin\xE9"},
        {"A", "nom au-dessous, nom \xE0 droite, marque fine"},
        {"A", "marque non dessin\xE9""e"},
        {"A", "gris fonc\xE9, non dessin\xE9"},
        {"s", "bleu fonc\xE9, trait \xE9pais, tiret\xE9"},
        {"[BC]", "ciel, tiret\xE9"},
        {"c", "vert, rempli avec la couleur du bord"},
        {"c", "rempli avec la couleur du fond"},
        {"c", "hachures horizontales"},
        {"c", "hachures verticales"},
        {"c", "hachures diagonales"},
        {"c", "hachures diagonales inverses"},
        {"c", "hachures crois\xE9""es"},
        {"c", "hachures crois\xE9""es en diagonales"},
        {"c", "couleur RVB(10,20,30)"},
        {"c", "couleur RVB(k,20,k)"},
        {"R", "non gradu\xE9"},
        {"R", "avec quadrillage, avec marques num\xE9riques"},
        {"L", "non gradu\xE9, avec marques num\xE9riques"},
        {"g", "trait \xE9pais, points non li\xE9s"},
        {"g", "jaune fonc\xE9, points li\xE9s"},
        {"h", "points fins"},
        {"l", "rose, points li\xE9s"},
        {"K", "rouge fonc\xE9, hachures crois\xE9""es"},
        {"Roxy", "bleu, dessin\xE9"},
        {"Roxy", "non dessin\xE9"},
    };
    for (const Cas& c : cas) {
        const std::string ligne = std::string("Objet dessinable ") + c.objet + ", particularit\xE9s: " + c.particularites;
        ASSERT_EQ(phrase(ligne), 0) << ligne;
        // The line of Roxy is written at the margin, while the other objects have theirs indented
        // by three spaces.
        const std::string indentation = std::string(c.objet) == "Roxy" ? "" : "   ";
        EXPECT_EQ(particularitesDessin(f, objet(c.objet)), "\r\n" + indentation + ligne);
    }
    // A drawing left as a new object has it gives no line.
    EXPECT_EQ(particularitesDessin(f, objet("B")), "");
    // No row above touches B or I, so both still have the drawing they were created with.
    EXPECT_EQ(particularitesDessin(f, objet("I")), "");
    EXPECT_TRUE(boites.demandes.empty());
}

// Two sentences are set against each other: "Objet dessinable" resets what it does not name,
// "Changer le dessin de" modifies only what it names.
TEST_F(Reglages, AParticularsSentenceStartsFromTheDefaultAChangeKeepsTheRest) {
    ASSERT_EQ(phrase("Objet dessinable s, particularit\xE9s: bleu, trait \xE9pais"), 0);
    // Only the colour and the dashes are named here, so the thick line set by the sentence before
    // must survive in the expected text.
    ASSERT_EQ(phrase("Changer le dessin de s, particularit\xE9s: rouge, tiret\xE9"), 0);
    EXPECT_EQ(particularitesDessin(f, objet("s")),
              "\r\n   Objet dessinable s, particularit\xE9s: rouge, trait \xE9pais, tiret\xE9");
    // The same particulars given by the other sentence drop the thick line, which shows that the
    // reset comes from the sentence and not from the words in its list.
    ASSERT_EQ(phrase("Objet dessinable s, particularit\xE9s: rouge, tiret\xE9"), 0);
    EXPECT_EQ(particularitesDessin(f, objet("s")), "\r\n   Objet dessinable s, particularit\xE9s: rouge, tiret\xE9");
    // The French-only form, and a list of several objects.
    ASSERT_EQ(phrase("Dessin de A: vert"), 0);
    // One change applies to each object of the list. A is hidden but keeps the green it has just
    // received, which the last check reads as RGB (0,255,0).
    ASSERT_EQ(phrase("Changer le dessin de A, B, s, particularit\xE9s: non dessin\xE9"), 0);
    EXPECT_FALSE(objetDessine(style("A")));
    EXPECT_FALSE(objetDessine(style("B")));
    EXPECT_EQ(couleurRVB(style("A")), base::couleurRGB(0, 255, 0));
}

// A sentence that names only Roxy must set the origin and both axes with it, so the four styles
// are checked in each direction.
TEST_F(Reglages, RoxyIsShownAndHiddenWithItsOriginAndAxes) {
    ASSERT_EQ(phrase("Objet dessinable Roxy, particularit\xE9s: dessin\xE9"), 0);
    for (int k : {objetOrigine, objetAxeX, objetAxeY, objetRoxy}) EXPECT_TRUE(objetDessine(f.objets[k].styleObjet)) << k;
    ASSERT_EQ(phrase("Objet dessinable Roxy, particularit\xE9s: non dessin\xE9"), 0);
    for (int k : {objetOrigine, objetAxeX, objetAxeY, objetRoxy}) EXPECT_FALSE(objetDessine(f.objets[k].styleObjet)) << k;
}

TEST_F(Reglages, ColoursComeFromNumbersOrRealObjects) {
    // The commas inside RVB(...) separate components, not particulars, so "nom au-dessus" after
    // the bracket must still be read as its own word.
    ASSERT_EQ(phrase("Objet dessinable A, particularit\xE9s: couleur RVB(k, 2*k , 100), nom au-dessus"), 0);
    const TstyleObjet& a = style("A");
    // A component that is just the name of a real keeps a link to that object, so its number is
    // stored. A formula is evaluated once: with k at 3, 2*k stores 6 in vert and leaves objetVert
    // at 0, which means no object.
    EXPECT_EQ(a.objetRouge, objet("k"));
    EXPECT_EQ(a.objetVert, 0);
    EXPECT_EQ(a.vert, 6);
    EXPECT_EQ(a.bleu, 100);
    EXPECT_TRUE(nomAuDessus(a));
    // An extra colour of the table is written by its components too.
    ASSERT_EQ(phrase("Objet dessinable A, particularit\xE9s: couleur RVB(255, 128, 0)"), 0);
    // The text is checked only when the colour lookup gives an index other than 255 for this
    // colour.
    if (base::indiceCouleurDeRGB(255, 128, 0) != 255) {
        EXPECT_NE(particularitesDessin(f, objet("A")).find("couleur RVB(255,128,0)"), std::string::npos);
    }
}

// Each wrong sentence must return its own code, show exactly one box and, where the message quotes
// a name, leave that name in nomErreur1.
TEST_F(Reglages, WrongParticularsStopWithTheirMessage) {
    struct Cas {
        const char* ligne;
        std::uint16_t erreur;
        const char* nom;  // #1 of the message, when it has one
    };
    // The colour rows cover a missing component, one above 255 and an empty one. An unknown name
    // inside the brackets is reported as an unknown name, not as a bad colour, so that the message
    // can quote zz.
    const Cas cas[] = {
        {"Objet dessinable A, particularit\xE9s: rouge, bleu\xE2tre", erreurMotNonReconnu, "bleu\xE2tre"},
        {"Objet dessinable A, particularit\xE9s: couleur RVB(1,2)", erreurCouleurRVB, nullptr},
        {"Objet dessinable A, particularit\xE9s: couleur RVB(1,2,256)", erreurCouleurRVB, nullptr},
        {"Objet dessinable A, particularit\xE9s: couleur RVB(1,,3)", erreurCouleurRVB, nullptr},
        {"Objet dessinable A, particularit\xE9s: couleur RVB(k,2,zz)", erreurNomInconnu, "zz"},
        {"Objet dessinable k, particularit\xE9s: rouge", erreurObjetNonDessinable, "k"},
        {"Objet dessinable Z, particularit\xE9s: rouge", erreurNomInconnu, "Z"},
        {"Changer le dessin de A, k, particularit\xE9s: rouge", erreurObjetNonDessinable, nullptr},
    };
    for (const Cas& c : cas) {
        // Boxes add up from row to row, so the list is emptied to make the count below that of
        // this sentence alone.
        boites.demandes.clear();
        // nomErreur1 outlives the sentence that filled it. Without this, a name left by an earlier
        // row could satisfy the check of a later one.
        nomErreur1.vide();
        EXPECT_EQ(phrase(c.ligne), c.erreur) << c.ligne;
        EXPECT_EQ(boites.demandes.size(), 1u) << c.ligne;
        if (c.nom) { EXPECT_EQ(nomErreur1.str(), c.nom) << c.ligne; }
    }
}

// The rows run in order on one figure, and the expected real is the state after each. A refused
// row therefore repeats the value left by the row before it on the same object.
TEST_F(Reglages, FreeValuesAreCheckedByTheObjectsCode) {
    struct Cas {
        const char* ligne;
        std::uint16_t resultat;
        const char* objet;
        int reel;
        double valeur;  // the object's real afterwards
    };
    // A point on a segment accepts a value a hair outside [0,1] and brings it to the end, so
    // 1.0000005 becomes 1, while 1.1 is refused. For m and n, real 4 is the place in the interval
    // and not the value: 2.5 on [0,10] and 1 on [0,4] both give 0.25. The row k/12 needs k still
    // at 3, so it must stay before the row that changes k.
    const Cas cas[] = {
        {"Objet libre P, param\xE8tre: 1.0000005", 0, "P", 3, 1},
        {"Objet libre P, param\xE8tre: 1.1", erreurAffectationImpossible, "P", 3, 1},
        {"Objet libre P, param\xE8tre: -0.0000005", 0, "P", 3, 0},
        {"Objet libre P, param\xE8tre: k/12", 0, "P", 3, 0.25},
        {"Objet libre Q, param\xE8tres: 0.5, 1.0000001", 0, "Q", 4, 1},
        {"Objet libre Q, param\xE8tres: 0.5, 1.5", erreurAffectationImpossible, "Q", 4, 1},
        {"Objet libre m, param\xE8tre: 2.5", 0, "m", 4, 0.25},
        {"Objet libre n, param\xE8tre: 1", 0, "n", 4, 0.25},
        // Out of its interval: the sentence has no effect and no error.
        {"Objet libre n, param\xE8tre: 6", 0, "n", 4, 0.25},
        {"Objet libre k, param\xE8tre: -123456789012", 0, "k", 1, -123456789012},
        {"Objet libre s, param\xE8tre: 1", erreurObjetNonLibre, "P", 3, 0.25},
        {"Objet libre k, param\xE8tre: 1/0", erreurCalculImpossible, "k", 1, -123456789012},
    };
    for (const Cas& c : cas) {
        boites.demandes.clear();
        EXPECT_EQ(phrase(c.ligne), c.resultat) << c.ligne;
        // A value that is ignored shows no box, a refused one shows exactly one.
        EXPECT_EQ(boites.demandes.size(), c.resultat == 0 ? 0u : 1u) << c.ligne;
        // For the row on s, which is not free, the real checked is that of P, to show that the
        // refused sentence did not move the point lying on s.
        EXPECT_NEAR(reel(c.objet, c.reel), c.valeur, 1e-12) << c.ligne;
    }
    // Objects that were given a value are recorded in this set. The refused sentence on s must not
    // have entered it.
    EXPECT_TRUE(f.parametresLibresDonnes.contient(objet("P")));
    EXPECT_TRUE(f.parametresLibresDonnes.contient(objet("n")));
    EXPECT_FALSE(f.parametresLibresDonnes.contient(objet("s")));
}

TEST_F(Reglages, FreeValuesCarryTheirDependants) {
    ASSERT_EQ(phrase("Objet libre B, param\xE8tres: 6, 2"), 0);
    EXPECT_DOUBLE_EQ(reel("I", 1), 3);
    EXPECT_DOUBLE_EQ(reel("I", 2), 1);
    // P stays at the same place on its segment.
    EXPECT_DOUBLE_EQ(reel("P", 1), 3);
    ASSERT_EQ(phrase("Objet libre P, param\xE8tre: 1.0000005"), 0);
    // The value was brought back to exactly 1, so P falls on B itself and not slightly beyond it.
    EXPECT_DOUBLE_EQ(reel("P", 1), reel("B", 1));
    EXPECT_DOUBLE_EQ(reel("P", 2), reel("B", 2));
}

// The frame may be given by formulas, but the line holds their values: with k at 3, "2*k" is
// written as 6.
TEST_F(Reglages, TheViewReadsAsItIsWritten) {
    ASSERT_EQ(phrase("Position de Roxy: Xmin: -10, Xmax: 6, Ymax: 2*k"), 0);
    EXPECT_EQ(lignePositionRoxy(f), "\r\nPosition de Roxy: Xmin: -10, Xmax: 6, Ymax: 6");
    // A view set by a sentence also becomes the starting zoom of the figure.
    EXPECT_EQ(f.zoomInitial, f.zoom);
    EXPECT_DOUBLE_EQ(reelObjet(f, objetRoxy, 10), 6);
    // In a window taller than wide, the segment spans the width.
    Figure haute(200, 400);
    ASSERT_EQ(executePhrase(*haute, "Position de Roxy: Xmin: 0, Xmax: 10, Ymax: 20", false, origineTexte), 0);
    EXPECT_EQ(lignePositionRoxy(*haute), "\r\nPosition de Roxy: Xmin: 0, Xmax: 10, Ymax: 20");
    const double zoom = f.zoom;
    // Equal ends leave a frame without width, from which no zoom can be derived. The sentence is
    // refused and the view stays as it was.
    EXPECT_EQ(phrase("Position de Roxy: Xmin: 3, Xmax: 3, Ymax: 1"), erreurNombreIncorrect);
    EXPECT_EQ(f.zoom, zoom);
}

// A view is taken only where its line, written with 11 decimals, reads back to it.
TEST_F(Reglages, AViewWhoseLineWouldNotReadBackIsRefused) {
    // The rows reach the limits from several sides: a frame too narrow, a width too small for the
    // size of its ends, and ends that are too large. The accepted frames further down lie just
    // inside: a width of 0.0000101 passes where 0.0000099 does not, and a width of 0.001 passes at
    // 100000 but not at 100000000.
    const char* refusees[] = {
        "Xmin: 0, Xmax: 0.000000000001, Ymax: 0.000000000001",
        "Xmin: 0, Xmax: 0.0000099, Ymax: 0",
        "Xmin: 100000000, Xmax: 100000000.001, Ymax: 0",
        "Xmin: -2000000000000, Xmax: 0, Ymax: 0",
        "Xmin: 0, Xmax: 1, Ymax: 1000000000001",
    };
    // The view is noted once, before the loop, because no refused sentence may change it, even in
    // part.
    const double zoom = f.zoom, decalageX = f.decalageX;
    for (const char* vue : refusees) {
        EXPECT_EQ(phrase(std::string("Position de Roxy: ") + vue), erreurNombreIncorrect) << vue;
        EXPECT_EQ(f.zoom, zoom) << vue;
        EXPECT_EQ(f.decalageX, decalageX) << vue;
    }
    for (const char* vue : {"Xmin: 0, Xmax: 0.0000101, Ymax: 0", "Xmin: 100000, Xmax: 100000.001, Ymax: -3",
                            "Xmin: -999999999999, Xmax: 999999999999, Ymax: 999999999999"}) {
        ASSERT_EQ(phrase(std::string("Position de Roxy: ") + vue), 0) << vue;
        // Dividing the offset by the zoom turns it into a length in the figure, so the centres of
        // two views can be compared even if their zooms differ slightly.
        const double lu = f.zoom, centre = -f.decalageX / f.zoom;
        const std::string ligne = lignePositionRoxy(f);
        // The written line starts with a line break of two characters, which is not part of the
        // sentence.
        ASSERT_EQ(phrase(ligne.substr(2)), 0) << ligne;
        EXPECT_NEAR(f.zoom / lu, 1, 1e-6) << ligne;
        // At this zoom, 200/lu is the length in the figure of 200 screen units, so the centre may
        // move by a millionth of that, whatever the scale of the frame.
        EXPECT_NEAR(-f.decalageX / f.zoom, centre, 1e-6 * 200 / lu) << ligne;
    }
}

// A view read and saved unchanged writes its line as it was read, at the first save and at every
// save after it: the frame derived again from the view would move in its last decimals where the
// 11 decimals pass what a double holds ("78446.937742" would come back "78446.93774199999").
TEST_F(Reglages, AViewSavedUnchangedWritesItsLineAsItWasRead) {
    // Each frame holds Xmin, Xmax and Ymax as text and not as numbers, because the test is about
    // the characters coming back, trailing zeros and plus signs included.
    std::vector<std::array<std::string, 3>> cadres = {
        {"78446.937742", "186463.768732", "39223.468871"},
        {"-177418.545961", "-177418.506014", "-167201.781468"},
        {"-389.289331", "-389.232329", "-921.505183"},
        {"-21617544.217027", "-21617526.896518", "-17095054.862991"},
        {"3519419092.479247", "3522534235.20984", "4456060412.96643"},
        {"-326981588.597293", "-326844073.901068", "397839405.81888"},
        {"51366.705916", "63932.36965", "32213.705728"},
        {"-38918847121.404861", "-38918784836.425705", "16434441505.345844"},
        {"-7881333.91434", "-7881331.008784", "3313970.378033"},
        {"-959407.632544", "-946734.180533", "2210052.294598"},
        {"3727153177.061032", "3727861849.052243", "19336367680.802799"},
        {"2636168268.375303", "6825867232.644072", "3446631486.416319"},
        {"-3807.056305", "-3782.63544", "-8647.883276"},
        {"18267087.804288", "18267108.944386", "33505781.322302"},
        // Written otherwise than the writer would: kept as they are.
        {"-0.50", "012.000", "7.0"},
        // A plus sign, as a teacher may write it, kept too.
        {"+918709.2073", "+918711.25", "+0.5"},
        {"-2", "+3.0", "-1"},
    };
    // Frames of every size from 1e-3 to 1e11, written with 6 decimals as a view command leaves
    // them; only those the view takes as they are.
    std::mt19937_64 alea(116);
    const auto texte = [&](double v) {
        char t[64];
        std::snprintf(t, sizeof t, "%.6f", v);
        return std::string(t);
    };
    // n counts the draws, whether kept or not, so the loop ends even if few frames are accepted.
    // With 17 frames written by hand, 83 of at most 200 draws must be kept to reach 100.
    for (int n = 0; n < 200 && cadres.size() < 100;) {
        const double grandeur = std::pow(10.0, std::uniform_real_distribution(-3.0, 11.0)(alea));
        const double xmin = std::uniform_real_distribution(-grandeur, grandeur)(alea);
        // The width goes from a millionth to about three times the size of the ends, so that
        // narrow frames far from the origin, the hardest to write back, are drawn too.
        const double largeur = grandeur * std::pow(10.0, std::uniform_real_distribution(-6.0, 0.5)(alea));
        const double ymax = std::uniform_real_distribution(-grandeur, grandeur)(alea);
        const std::array<std::string, 3> c{texte(xmin), texte(xmin + largeur), texte(ymax)};
        double zoom = 0, decalageX = 0, decalageY = 0;
        // The view is computed from the rounded texts and not from the numbers drawn, because the
        // sentence will only see the texts.
        vueDuCadre(std::stod(c[0]), std::stod(c[1]), std::stod(c[2]), zoom, decalageX, decalageY);
        ++n;
        // Six decimals can make both ends equal, for instance a width of 1e-9, and the sentence
        // would refuse such a frame. vueRelisible drops the views whose line would not read back.
        if (std::stod(c[1]) > std::stod(c[0]) && vueRelisible(zoom, decalageX, decalageY)) cadres.push_back(c);
    }
    // This makes sure the loop did not stop on its limit of draws with fewer frames than intended.
    ASSERT_EQ(cadres.size(), 100u);
    for (const auto& c : cadres) {
        const std::string vue = "Position de Roxy: Xmin: " + c[0] + ", Xmax: " + c[1] + ", Ymax: " + c[2];
        SCOPED_TRACE(vue);
        ASSERT_EQ(lit(joint({"A point libre", vue})), 0);
        const std::string sauve = ecrit();
        // The line breaks on both sides make the search match a whole line, so a longer Ymax
        // starting with the same digits would not pass.
        EXPECT_NE(sauve.find("\r\n" + vue + "\r\n"), std::string::npos) << sauve;
        Figure rouverte;
        ASSERT_EQ(litTexteFigure(*rouverte, sauve.c_str(), origineTexte), 0);
        std::string resauve;
        ASSERT_EQ(ecritTexteFigure(*rouverte, resauve), 0);
        // The second text equals the first in full, so further savings have nothing left to alter.
        EXPECT_EQ(resauve, sauve);
        // The view the line gives, whatever the window's shape.
        EXPECT_EQ(rouverte->zoom, f.zoom);
        EXPECT_EQ(rouverte->decalageX, f.decalageX);
        EXPECT_EQ(rouverte->decalageY, f.decalageY);
    }
}

// Once the view has moved, its line is the frame of the view, whatever was read.
TEST_F(Reglages, AViewMovedAfterItsLineWritesTheFrameOfTheView) {
    ASSERT_EQ(phrase("Position de Roxy: Xmin: -10.0, Xmax: 6.00, Ymax: 2"), 0);
    EXPECT_EQ(lignePositionRoxy(f), "\r\nPosition de Roxy: Xmin: -10.0, Xmax: 6.00, Ymax: 2");
    // The zoom is changed directly, without a sentence, and calculeRepereEcran then brings the
    // frame up to date. The line must notice this by itself and drop the text it was read from.
    f.zoom *= 2;
    calculeRepereEcran(f);
    const std::string ligne = lignePositionRoxy(f);
    // Twice the zoom shows half the width, 8 instead of 16, so the old texts no longer describe
    // the view.
    EXPECT_EQ(ligne.find("-10.0"), std::string::npos) << ligne;
    ASSERT_EQ(phrase(ligne.substr(2)), 0) << ligne;
    // The new line is stable in its turn: once read, it is written again with the same characters.
    EXPECT_EQ(lignePositionRoxy(f), ligne);
}

// Values longer than the formula reader reads (80 characters) stop no read: a number is read
// whole, however long, as the writer writes a large one; a formula on its first 80 characters.
// Every object is read, and the figure reads back from its text.
TEST_F(Reglages, ValuesLongerThanTheFormulaReaderReadsKeepEveryObject) {
    const std::string texte = fichierFigure("valeurs-longues.v2w");
    // A file that could not be read must stop the test here, since the checks below would say
    // nothing about long values.
    ASSERT_FALSE(texte.empty());
    Figure lue;
    EXPECT_EQ(litTexteFigure(*lue, texte.c_str(), origineTexte), 0);
    EXPECT_TRUE(boites.demandes.empty());
    // numeroObjetDesigne gives 0 for a name it does not find, so this shows that a long value did
    // not end the reading before the later objects.
    for (const char* nom : {"A", "B", "k", "[AB]"}) EXPECT_NE(numeroObjetDesigne(*lue, nom), 0) << nom;
    // Written out, 1e100 takes 101 digits, and its first 80 alone would give a far smaller number.
    // Exact equality shows that nothing was cut off.
    EXPECT_EQ(reelObjet(*lue, numeroObjetDesigne(*lue, "k"), 1), 1e100);
    std::string sauve;
    ASSERT_EQ(ecritTexteFigure(*lue, sauve), 0);
    // Xmin is 81 characters long, one more than the formula reader takes: 5 for "-0.25", then 75
    // zeros and a 1. As a double it equals -0.25, so only the kept text can bring the last digit
    // back.
    const std::string vue = "\r\nPosition de Roxy: Xmin: -0.25" + std::string(75, '0') + "1, Xmax: 6, Ymax: 2\r\n";
    EXPECT_NE(texte.find(vue), std::string::npos);
    EXPECT_NE(sauve.find(vue), std::string::npos) << sauve;
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, sauve.c_str(), origineTexte), 0);
    std::string resauve;
    ASSERT_EQ(ecritTexteFigure(*relue, resauve), 0);
    EXPECT_EQ(resauve, sauve);
    // A formula is read on the characters the formula reader reads.
    std::string formule = "30+1";
    while (formule.size() < 80) formule += "+0";
    EXPECT_EQ(phrase("Hauteur de la zone des affichages: " + formule + "+5"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, 31);
}

TEST_F(Reglages, TheZoneOfDisplaysAndThePlaceOfADisplayStayInTheDrawing) {
    struct Hauteur {
        const char* valeur;
        std::int32_t hauteur;
    };
    // A height out of range is adjusted, not refused: it is rounded to an integer and held between
    // 4 and 263 - 10 = 253. So 1000 gives 253, and both 2 and -5 give 4.
    for (const Hauteur& h : {Hauteur{"2", 4}, Hauteur{"30.4", 30}, Hauteur{"1000", 263 - 10}, Hauteur{"-5", 4}}) {
        ASSERT_EQ(phrase(std::string("Hauteur de la zone des affichages: ") + h.valeur), 0);
        EXPECT_EQ(f.hauteurZoneAffichages, h.hauteur) << h.valeur;
    }
    struct Position {
        const char* texte;
        std::uint16_t resultat;
        double x, y;
    };
    // Whole numbers from 0 to 30000 are accepted, then held inside the drawing: 30000 becomes 471
    // across, and 0 becomes 2 across or 1 down. Fractions, negative numbers and 30001 are refused,
    // so the last three rows keep the place left by the row (0,300).
    const Position positions[] = {
        {"(40,5)", 0, 40, 5},
        {"(30000,0)", 0, 491 - 20, 1},
        {"(0,300)", 0, 2, 263 - 20},
        {"(2.5,1)", erreurValeurIncorrecte, 2, 263 - 20},
        {"(-1,1)", erreurValeurIncorrecte, 2, 263 - 20},
        {"(1,30001)", erreurValeurIncorrecte, 2, 263 - 20},
    };
    for (const Position& p : positions) {
        EXPECT_EQ(phrase(std::string("Position de l'affichage t: ") + p.texte), p.resultat) << p.texte;
        EXPECT_EQ(reel("t", 1), p.x) << p.texte;
        EXPECT_EQ(reel("t", 2), p.y) << p.texte;
    }
    // A exists but is no display, and this gives a different error from an unknown name.
    EXPECT_EQ(phrase("Position de l'affichage A: (1,1)"), erreurObjetNeConvientPas);
}

TEST_F(Reglages, MemorisedPositionsFillTheirRealsOverSeveralLines) {
    const int m = objet("M");
    // Twelve reals come from the list of M: two each for A, B, C and Q, one each for P, k, m and
    // n. The lines below are cut to fill exactly this many.
    ASSERT_EQ(f.objets[m].nbReelsObj, 12);
    // The three lines form one run: each goes on where the one before stopped, with 5, 5 and then
    // 2 values.
    ASSERT_EQ(phrase("Param\xE8tres pour M: 1 2 3 4 5"), 0);
    ASSERT_EQ(phrase("Param\xE8tres pour M: 6 7 8 9 10"), 0);
    ASSERT_EQ(phrase("Param\xE8tres pour M: 11 12"), 0);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(reelObjet(f, m, i), i);
    // The cursor came back to the first real: a new run starts there, the rest made 0.
    ASSERT_EQ(phrase("Param\xE8tres pour M: 20 21"), 0);
    EXPECT_EQ(reelObjet(f, m, 1), 20);
    EXPECT_EQ(reelObjet(f, m, 3), 0);
    // Two reals are filled, so ten places are left, and a line of eleven values would pass the
    // end. It is refused as a whole.
    EXPECT_EQ(phrase("Param\xE8tres pour M: 1 2 3 4 5 6 7 8 9 10 11"), erreurLigneNonExecutable);
    // The line that fills the last real ends the run.
    ASSERT_EQ(phrase("Param\xE8tres pour M: 3 4 5 6 7 8 9 10 11 12"), 0);
    EXPECT_EQ(reelObjet(f, m, 12), 12);
    EXPECT_EQ(phrase("Param\xE8tres pour t: 1"), erreurObjetNeConvientPas);
    // Written and read back.
    ASSERT_EQ(phrase("Param\xE8tres pour M: 1.5 -2 0.00003 400000 5 6 7 8 9 10 11 12"), 0);
    const std::string t = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, t.c_str(), origineTexte), 0);
    const int mr = numeroObjetDesigne(*relue, "M");
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(reelObjet(*relue, mr, i), reelObjet(f, m, i)) << i;
    // A run left unfinished does not go on into the next reading.
    ASSERT_EQ(phrase("Param\xE8tres pour M: 1 2"), 0);
    // The text does not create M, so it is read into the figure that already holds it. Had the
    // cursor stayed where the two values left it, the 5 would have gone into real 3 instead of
    // real 1.
    ASSERT_EQ(lit("Param\xE8tres pour M: 5"), 0);
    EXPECT_EQ(reelObjet(f, m, 1), 5);
    EXPECT_EQ(reelObjet(f, m, 3), 0);
}

TEST_F(Reglages, PilotingStepsReadAndWriteBack) {
    struct Cas {
        const char* objet;
        const char* ligne;
    };
    // The measure after the slash is given only for points. The reals k and m have no such choice,
    // and their brackets hold nothing but whether the step may be changed.
    const Cas cas[] = {
        {"P", "Pas de pilotage au clavier de P: 0.05 (/ segment,modifiable)"},
        {"P", "Pas de pilotage au clavier de P: 0.01 (/ fen\xEAtre,non modifiable)"},
        {"A", "Pas de pilotage au clavier de A: 0.5 (/ Roxy,modifiable)"},
        {"k", "Pas de pilotage au clavier de k: 2 (modifiable)"},
        {"m", "Pas de pilotage au clavier de m: 0.1 (non modifiable)"},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(phrase(c.ligne), 0) << c.ligne;
        EXPECT_EQ(lignePasPilotage(f, objet(c.objet)), std::string("\r\n   ") + c.ligne);
    }
    // The default step of each kind writes no line.
    ASSERT_EQ(phrase("Pas de pilotage au clavier de P: 0.01 (/ segment, modifiable)"), 0);
    EXPECT_EQ(lignePasPilotage(f, objet("P")), "");
    // n was never given a step, so a free object left as created writes nothing either.
    EXPECT_EQ(lignePasPilotage(f, objet("n")), "");
    EXPECT_EQ(phrase("Pas de pilotage au clavier de P: 0.01 (/ segment, vite)"), erreurMotNonReconnu);
    EXPECT_EQ(phrase("Pas de pilotage au clavier de s: 0.01 (modifiable)"), erreurObjetNonLibre);
}

// A step its keys or a formula left in the real, away from its stored text, is written in
// digits: the figure is written only when its line reads back as the same step.
TEST_F(Reglages, StepsOfEveryMagnitudeAreWrittenOnlyAsTheyReadBack) {
    struct Cas {
        double pas;
        bool ecrit;
    };
    // Steps from 1e-6 to 1e50 must be written, while 1e-300 and those from 1e150 up must make the
    // writing of the figure fail, rather than give a text that reads back as another step.
    const Cas cas[] = {
        {1e-300, false},
        {0.1, true},
        {123456789.123456789, true},
        {1e-6, true},
        {1e6, true},
        {1e50, true},
        {1e150, false},
        {1e300, false},
        {std::numeric_limits<double>::max(), false},
    };
    // k has no bounds and m has an interval, so the step is tried on two kinds of free real.
    for (const char* nom : {"k", "m"}) {
        for (const Cas& c : cas) {
            Figure g;
            ASSERT_EQ(litTexteFigure(*g, figureReglages.c_str(), origineTexte), 0);
            const int o = numeroObjetDesigne(*g, nom);
            // The step is the last real of the object, whatever the number of reals its kind has.
            // It is set directly, so the text stored with the object no longer matches it, as the
            // test needs.
            fixeReelObjet(*g, o, g->objets[o].nbReelsObj, c.pas);
            std::string texte;
            const bool ecrit = ecritTexteFigure(*g, texte) == 0;
            EXPECT_EQ(ecrit, c.ecrit) << nom << " " << c.pas;
            // A figure that was refused leaves no text to read back.
            if (!ecrit) continue;
            Figure relue;
            const std::uint16_t lu = litTexteFigure(*relue, texte.c_str(), origineTexte);
            EXPECT_EQ(lu, 0) << nom << " " << c.pas;
            if (lu != 0) continue;
            const int r = numeroObjetDesigne(*relue, nom);
            // The comparison is exact, even for 123456789.123456789: a step that is only close
            // would not do.
            EXPECT_EQ(reelObjet(*relue, r, relue->objets[r].nbReelsObj), c.pas) << nom;
            std::string relu;
            ASSERT_EQ(ecritTexteFigure(*relue, relu), 0);
            EXPECT_EQ(relu, texte) << nom << " " << c.pas;
        }
    }
}

TEST_F(Reglages, ValuesGoOnlyToAFunctionByValues) {
    // f exists and is a function, but it is given by a formula, so it cannot take a list of
    // points.
    EXPECT_EQ(phrase("Valeurs pour f: (0,1)"), erreurFonctionParValeurs);
    ASSERT_EQ(phrase("Valeurs pour v: (0,1) (2,3)"), 0);
    EXPECT_EQ(fonctionObjet(f, objet("v"))->nbPoints, 2);
    // Not the last object: it is brought up to date later.
    EXPECT_TRUE(f.objetsAMettreAJour.contient(objet("v")));
    // The comma is missing in the second point, which makes the sentence a syntax error.
    EXPECT_EQ(phrase("Valeurs pour v: (0,1) (2 3)"), erreurSyntaxe);
}

// One free object of each kind: its values and its piloting step, with each reference, are
// written and read back as they were.
TEST(ReglagesGenresLibres, EveryKindWritesItsValuesAndStepAndReadsThemBack) {
    const std::string figureGenres = joint({
        "A point libre", "Objet libre A, param\xE8tres: 1, 1",
        "B point libre", "Objet libre B, param\xE8tres: 3, 1",
        "C point libre", "Objet libre C, param\xE8tres: 1, 3",
        "D point libre", "Objet libre D, param\xE8tres: 3, 2",
        "g droite munie du rep\xE8re (A,vec(i)) graduation 1",
        "P1 point \xE0 abscisse enti\xE8re sur g",
        "P2 point libre \xE0 coordonn\xE9" "es enti\xE8res (rep\xE8re Roxy)",
        "P3 point libre sur le segment [AB]",
        "h demi-droite d'origine A passant par B",
        "P4 point libre sur la demi-droite h",
        "P5 point libre sur la droite (AB)",
        "c cercle de centre A passant par B",
        "P6 point libre sur le cercle c",
        "a arc d'origine B et d'extr\xE9mit\xE9 C sur un cercle de centre A",
        "P7 point libre sur l'arc a",
        "P8 point libre",
        "K cadre de diagonale [AD]",
        "P9 point libre dans le cadre K",
        "n entier libre de [-5,5]",
        "x r\xE9" "el libre de [0,2]",
        "r r\xE9" "el libre",
        "k entier libre",
    });
    // Each object gets a value its kind can take: a whole number for P1, whole coordinates for P2,
    // a place outside [0,1] for P4 and P5, whose supports go on beyond B or on both sides.
    const std::pair<const char*, const char*> valeurs[] = {
        {"P1", "2"},        {"P2", "1, -1"}, {"P3", "0.25"},    {"P4", "1.5"}, {"P5", "-0.5"},
        {"P6", "1"},        {"P7", "0.5"},   {"P8", "2, 3"},    {"P9", "0.5, 0.25"},
        {"n", "2"},         {"x", "0.5"},    {"r", "3"},        {"k", "4"},
    };
    // Counted on the support, each kind names its own.
    const std::pair<const char*, std::uint16_t> mots[] = {
        {"P3", motParSegment}, {"P4", motParDemiDroite}, {"P5", motParDroite}, {"P6", motParCercle},
        {"P7", motParArc},     {"P8", motParRoxy},       {"P9", motParRoxy},
    };
    // The third form names no measure and must give the same result as the window. "/ Roxy" is
    // also accepted for a point on a support, but is written back with the word of that support,
    // "segment" for P3 for instance.
    for (const char* reference : {"/ fen\xEAtre,", "/ Roxy,", ""}) {
        // There is no fixture here, so each round builds its own library state, box recorder and
        // figure. The figure is declared last and is therefore destroyed first, while the other
        // two still exist.
        EtatBibliotheque etat;
        vktest::BoitesNotees boites;
        Figure figure;
        TfigureVarenda& f = *figure;
        ASSERT_EQ(litTexteFigure(f, figureGenres.c_str(), origineTexte), 0);
        for (const auto& [nom, v] : valeurs) {
            // The sentence takes the plural when it carries several values, which a comma in the
            // text reveals.
            const std::string pluriel = std::string(v).find(',') != std::string::npos ? "s" : "";
            ASSERT_EQ(executePhrase(f, std::string("Objet libre ") + nom + ", param\xE8tre" + pluriel + ": " + v, false,
                                    origineTexte), 0) << nom;
            ASSERT_EQ(executePhrase(f, std::string("Pas de pilotage au clavier de ") + nom + ": 2 (" + reference +
                                           "modifiable)", false, origineTexte), 0) << nom;
        }
        // Real 1 of a bounded number holds the value itself, so n gives 2 and x gives 0.5, and not
        // their places in the interval.
        EXPECT_EQ(reelObjet(f, numeroObjetDesigne(f, "n"), 1), 2);
        EXPECT_EQ(reelObjet(f, numeroObjetDesigne(f, "x"), 1), 0.5);
        for (const auto& [nom, mot] : mots) {
            const std::string attendu = std::string(reference) == "/ Roxy," ? phraseDeNumero(mot) : phraseDeNumero(motParFenetre);
            EXPECT_NE(lignePasPilotage(f, numeroObjetDesigne(f, nom)).find("(" + attendu + ","), std::string::npos)
                << nom << " " << reference;
        }
        std::string texte;
        ASSERT_EQ(ecritTexteFigure(f, texte), 0);
        Figure relue;
        ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
        for (const auto& [nom, v] : valeurs) {
            const int o = numeroObjetDesigne(f, nom), r = numeroObjetDesigne(*relue, nom);
            ASSERT_NE(r, 0) << nom;
            // A step of 2 is the default of none of these kinds, so each must write a line.
            // Without this check, two empty lines would pass as equal below.
            EXPECT_NE(lignePasPilotage(f, o), "") << nom;
            EXPECT_EQ(lignePasPilotage(*relue, r), lignePasPilotage(f, o)) << nom;
            // The kinds with a choice of measure keep it; the others have none to write.
            if (objetLibreDeCode(f.objets[o].codeConstruction).reference != TreferencePas::aucune) {
                EXPECT_EQ(referencePasPilotage(relue->objets[r]), referencePasPilotage(f.objets[o])) << nom;
            }
            // Reals that no sentence sets, such as coordinates computed from a place on a support,
            // are compared too, with a tolerance for the decimals lost in the text.
            for (int k = 1; k <= f.objets[o].nbReelsObj; ++k)
                EXPECT_NEAR(reelObjet(*relue, r, k), reelObjet(f, o, k), 1e-9) << nom << " real " << k;
        }
    }
}

}  // namespace

namespace {

// A free object placed within a hair of an end of what it may take, by a line or by one of its
// kind's roads (keys, random draw), then written: its text reads back, into a new figure and
// applied to the figure itself, with no refusal, and leaves it where it was.
struct CasBorne {
    const char* nom;
    const char* valeurs;  // the settings line's values, or null when the road places it
    // Called only when valeurs is null, so a row without values must provide a function here.
    void (*route)(TfigureVarenda& f, int k) = nullptr;
};

// Where the text leaves an object: the reals its line writes, then a point's place.
struct PlaceEcrite {
    std::vector<double> valeurs;
    std::vector<double> point;
};

// Takes a copy of the numbers, so that the place before writing can still be compared after the
// figure has been changed by its own line.
PlaceEcrite placeEcrite(const TfigureVarenda& f, int k) {
    const TobjetLibre& libre = objetLibreDeCode(f.objets[k].codeConstruction);
    PlaceEcrite p;
    // The values of the line are not always the first reals of the object, so reelEcritLibre gives
    // the index of each one for this kind.
    for (int i = 0; i < libre.nbReels; ++i) p.valeurs.push_back(reelObjet(f, k, reelEcritLibre(libre, i)));
    // For an object that is not a point, the list stays empty and the comparison of coordinates is
    // skipped.
    if (f.objets[k].categorie == categoriePoint) p.point = {reelObjet(f, k, 1), reelObjet(f, k, 2)};
    return p;
}

void attendMemePlace(const PlaceEcrite& avant, const PlaceEcrite& apres, const std::string& cas) {
    // This guards the indexing below. A failed ASSERT leaves only this function, so the calling
    // test goes on with its other cases.
    ASSERT_EQ(apres.valeurs.size(), avant.valeurs.size()) << cas;
    // The text keeps 11 decimals of the values; the place follows them on its support.
    for (std::size_t i = 0; i < avant.valeurs.size(); ++i)
        EXPECT_NEAR(apres.valeurs[i], avant.valeurs[i], 1e-11) << cas << ", value " << i + 1;
    // The tolerance is wider than for the values, because a small rounding on a support is
    // multiplied by its length when the point is placed.
    for (std::size_t i = 0; i < avant.point.size(); ++i)
        EXPECT_NEAR(apres.point[i], avant.point[i], 1e-9) << cas << ", coordinate " << i + 1;
}

TEST(ReglagesGenresLibres, AValueWithinAHairOfItsBoundsReadsBackWhereItWas) {
    const std::string figureBornes = joint({
        "A point libre", "Objet libre A, param\xE8tres: 1, 1",
        "B point libre", "Objet libre B, param\xE8tres: 3, 1",
        "C point libre", "Objet libre C, param\xE8tres: 1, 3",
        "D point libre", "Objet libre D, param\xE8tres: 3, 2",
        "P3 point libre sur le segment [AB]",
        "h demi-droite d'origine A passant par B",
        "P4 point libre sur la demi-droite h",
        "a arc d'origine B et d'extr\xE9mit\xE9 C sur un cercle de centre A",
        "P7 point libre sur l'arc a",
        "K cadre de diagonale [AD]",
        "P9 point libre dans le cadre K",
        "n entier libre de [-5,5]",
        "x r\xE9" "el libre de [0,2]",
        "y r\xE9" "el libre de [0,2]",
        // Ends that 11 decimals do not hold, on an interval narrow enough that the hair counts.
        "z r\xE9" "el libre de [0.0000000000049,0.0000010000051]",
        "Pilotage en boucle pour: y",
    });
    // Up a loop by a step that lands on its upper end.
    const auto fleche = [](TfigureVarenda& f, int k) {
        // Real 4 is the place in the interval, so 0.5 and a step of 0.5 lead to 1, which is the
        // upper end, 2, for y.
        fixeReelObjet(f, k, 4, 0.5);
        const TobjetLibre& libre = objetLibreDeCode(f.objets[k].codeConstruction);
        ASSERT_TRUE(libre.avance(f, k, flecheHaut, 0.5));
        // The move has changed the place, and the other reals must follow before the caller notes
        // where the object is.
        recalculeObjet(f, k);
    };
    // The hair is chosen below half of the last decimal written: with 11 decimals, 0.000000000004
    // is written as 0 and 0.999999999996 as 1. For z the rounding goes outside the interval: its
    // lower end, 0.0000000000049, becomes 0, and its upper end, 0.0000010000051, becomes
    // 0.00000100001. Reading must still accept these values.
    const CasBorne cas[] = {
        {"P3", "0"}, {"P3", "0.000000000004"}, {"P3", "0.999999999996"}, {"P3", "1"},
        {"P4", "0"}, {"P4", "-0"}, {"P4", "0.000000000004"},
        {"P7", "0"}, {"P7", "0.000000000004"}, {"P7", "0.999999999996"}, {"P7", "1"},
        {"P9", "0.000000000004, 0.999999999996"}, {"P9", "1, 0"},
        {"n", "-5"}, {"n", "5"},
        {"x", "0"}, {"x", "0.000000000004"}, {"x", "1.999999999996"}, {"x", "2"},
        {"y", "0.000000000004"}, {"y", "1.999999999996"}, {"y", "2"}, {"y", nullptr, fleche},
        {"z", "0.0000000000049"}, {"z", "0.0000010000051"}, {"z", "0.000001000005"},
    };
    for (const CasBorne& c : cas) {
        const std::string nom = std::string(c.nom) + " at " + (c.valeurs ? c.valeurs : "its key's step");
        // Each case has its own figure, so a value moved to a bound in one row cannot influence
        // the next.
        EtatBibliotheque etat;
        vktest::BoitesNotees boites;
        Figure figure;
        TfigureVarenda& f = *figure;
        ASSERT_EQ(litTexteFigure(f, figureBornes.c_str(), origineTexte), 0);
        const int k = numeroObjetDesigne(f, c.nom);
        ASSERT_NE(k, 0) << nom;
        if (c.valeurs) {
            const std::string pluriel = std::string(c.valeurs).find(',') != std::string::npos ? "s" : "";
            ASSERT_EQ(executePhrase(f, std::string("Objet libre ") + c.nom + ", param\xE8tre" + pluriel + ": " + c.valeurs,
                                    false, origineTexte), 0) << nom;
        } else {
            c.route(f, k);
        }
        // The place is noted before anything is written, and serves as the reference for both
        // readings below.
        const PlaceEcrite avant = placeEcrite(f, k);
        std::string texte;
        ASSERT_EQ(ecritTexteFigure(f, texte), 0);

        Figure relue;
        // A refusal does not stop the case, so the place of the object is still compared and shows
        // how far the reading went.
        EXPECT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << nom << "\n" << texte;
        const int r = numeroObjetDesigne(*relue, c.nom);
        ASSERT_NE(r, 0) << nom;
        attendMemePlace(avant, placeEcrite(*relue, r), nom + ", read into a new figure");

        // The figure's own line, applied to it.
        std::string ligne = valeursObjetLibre(f, k);
        // The writer puts a line break and an indentation before the line. They are removed to
        // leave the bare sentence.
        ligne.erase(0, ligne.find_first_not_of("\r\n "));
        EXPECT_EQ(executePhrase(f, ligne, false, origineTexte), 0) << nom << ": " << ligne;
        attendMemePlace(avant, placeEcrite(f, k), nom + ", its line applied to it");
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(boites.demandes.empty()) << nom << ": " << boites.demandes.front().text;
    }

    // Further out than a hair, a value keeps its own rule: a loop wraps it round, a bounded
    // number leaves it where it was.
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    Figure figure;
    TfigureVarenda& f = *figure;
    ASSERT_EQ(litTexteFigure(f, figureBornes.c_str(), origineTexte), 0);
    // The rows run in order on one figure. On [0,2], the loop takes 2.5 round to 0.5 and -0.00001
    // round to 1.99999. For x, the first row sets 1.5, and the two values outside the interval
    // must leave it there.
    const struct {
        const char* ligne;
        const char* nom;
        double valeur;
    } plusLoin[] = {
        {"Objet libre y, param\xE8tre: 2.5", "y", 0.5},
        {"Objet libre y, param\xE8tre: -0.00001", "y", 1.99999},
        {"Objet libre x, param\xE8tre: 1.5", "x", 1.5},
        {"Objet libre x, param\xE8tre: 2.00001", "x", 1.5},
        {"Objet libre x, param\xE8tre: -0.00001", "x", 1.5},
    };
    for (const auto& [ligne, nom, valeur] : plusLoin) {
        // Even the values that are not taken return 0, so only the real read on the next line
        // tells a wrapped value from an ignored one.
        EXPECT_EQ(executePhrase(f, ligne, false, origineTexte), 0) << ligne;
        EXPECT_NEAR(reelObjet(f, numeroObjetDesigne(f, nom), 1), valeur, 1e-12) << ligne;
    }
}

}  // namespace
