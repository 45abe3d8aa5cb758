// The settings of a figure read from its text and written back in its settings block.
#include <gtest/gtest.h>

#include "figurereglages.h"
#include "plane/model/fonctions.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/styles.h"
#include "plane/text/ecriturereglages.h"

using namespace vr;
using namespace vr::test;

namespace {

// Runs setting sentences against the fixture's figure f and checks three things: the fields they
// change, the lines the writer then produces, and the settings a second figure holds once it has
// read that text. execute returns 0 or an error number, and some tests also look at nomErreur1 for
// the refused word. Within a test f keeps what earlier sentences set, so the order of the calls
// matters. The read-back passes through litTexteFigure into a separate Figure, relue, so a value
// left behind in f cannot hide a setting the text lost. The constant is the number expected when a
// value lies outside its bounds.
constexpr std::uint16_t erreurValeur = 608;

// Both bounds are inclusive: 50 and 60000 pass, 49 and 60001 fail. The value may be an expression
// as long as its result is whole, so 2*25 gives 50 while 100.5 is refused.
TEST_F(FigureReglages, ThePeriodIsAWholeNumberOfMillisecondsFrom50To60000) {
    struct Cas {
        const char* valeur;
        std::uint16_t resultat;
        std::uint16_t periode;
    };
    for (const Cas& c : {Cas{"49", erreurValeur, 100}, Cas{"50", 0, 50}, Cas{"60000", 0, 60000},
                         Cas{"60001", erreurValeur, 100}, Cas{"100.5", erreurValeur, 100}, Cas{"2*25", 0, 50}}) {
        // All three are reset for each case, because a refused sentence must leave the period at
        // 100 and the modified flag at 0; a value left by the previous case would blur that check.
        f.periodeTemps = 100;
        f.periodeTempsModifiee = 0;
        nomErreur1.vide();
        // Accents are written as single bytes, \xE0 being the a with a grave accent, since the
        // sentences are compared and parsed in a one-byte encoding.
        EXPECT_EQ(execute(std::string("Heure mise \xE0 jour toutes les ") + c.valeur + " ms"), c.resultat) << c.valeur;
        EXPECT_EQ(f.periodeTemps, c.periode) << c.valeur;
        EXPECT_EQ(f.periodeTempsModifiee, c.resultat == 0 ? 1 : 0) << c.valeur;
        if (c.resultat != 0) {
            // The error names the value as it was typed, for instance 100.5, not a rounded or
            // evaluated form.
            EXPECT_EQ(nomErreur1.str(), c.valeur);
        }
    }
    f.periodeTemps = 50;
    EXPECT_TRUE(ecritLesLignes({"", "Heure mise \xE0 jour toutes les 50 ms"}));
    // A period of 100 produces no line at all, whereas 50 does, so a text without the line has to
    // be read as 100.
    f.periodeTemps = 100;
    EXPECT_FALSE(ecritUneLigneDebutant("Heure"));
}

TEST_F(FigureReglages, ProtectionsAndForbiddenAccessSurviveSavingWithThePredefinedObjects) {
    construit({"A point libre", "B point libre", "C point libre", "D point libre"});
    fixeMarqueObjet(f.objets[objetRoxy], marqueProtege, true);
    fixeMarqueObjet(f.objets[objet("A")], marqueProtege, true);
    fixeMarqueObjet(f.objets[objetAxeX], marqueAccesInterdit, true);
    fixeMarqueObjet(f.objets[objet("A")], marqueAccesInterdit, true);
    // B carries two marks at once and must appear only under the limited-reminder line; the plain
    // list is compared as a whole line, so B or C slipping into it would fail the test.
    fixeMarqueObjet(f.objets[objet("B")], marqueProtege | marqueProtegeRappelLimite, true);
    fixeMarqueObjet(f.objets[objet("C")], marqueProtege, true);
    // Added on top of marqueProtege, this mark moves C out of the plain list and into a sentence
    // of its own.
    fixeMarqueObjet(f.objets[objet("C")], marqueProtegeSaufRedefinition, true);
    const std::string texte = ecrit();
    const std::vector<std::string> l = lignesDe(texte);
    // o, ox, oy ... are protected in every figure and are not listed; only Roxy is.
    for (const char* attendue :
         {"Objets prot\xE9g\xE9s: Roxy, A", "Objets prot\xE9g\xE9s \xE0 rappel limit\xE9: B",
          "Prot\xE9ger C sauf d'une red\xE9" "finition", "Objets d'acc\xE8s interdit: ox, A"})
        EXPECT_NE(std::find(l.begin(), l.end(), attendue), l.end()) << attendue;

    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0);
    // Objects are numbered from 1. Comparing the whole mark word of each object, predefined ones
    // included, also catches a mark that was gained on reading, not just one that was lost.
    for (int k = 1; k <= f.nbObjets; ++k) EXPECT_EQ(relue->objets[k].marques, f.objets[k].marques) << k;
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(FigureReglages, ALongTraceSelectionIsWrittenInChunksAndReadBackWhole) {
    std::vector<std::string> noms;
    // Makes A1 to A9 and B1 to B9; with C1 and C2 that is 20 names, enough to overflow one line.
    // The first line takes 16 of them, up to B7, and the continuation takes the other 4.
    for (char c : {'A', 'B'})
        for (int i = 1; i <= 9; ++i) noms.push_back(c + std::to_string(i));
    noms.insert(noms.end(), {"C1", "C2"});
    for (const std::string& n : noms) ASSERT_EQ(execute(n + " point libre"), 0);
    ASSERT_EQ(execute("Segment [A1B1]"), 0);
    for (const std::string& n : noms) f.selectionTrace.ajoute(objet(n));
    EXPECT_TRUE(ecritLesLignes({"", "S\xE9lection pour trace: A1, A2, A3, A4, A5, A6, A7, A8, A9, B1, B2, B3, B4, B5, B6, B7",
                                "Suite de la s\xE9lection pour trace: B8, B9, C1, C2"}));

    const std::string texte = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0);
    // The sets hold object numbers, so this also requires the reread figure to number its objects
    // as f does.
    EXPECT_EQ(relue->selectionTrace, f.selectionTrace);

    // Objects that cannot be drawn are passed over; a first chunk starts the selection again.
    ASSERT_EQ(execute("k r\xE9" "el libre"), 0);
    // k is skipped without an error. The 20 points selected before are dropped, because this
    // wording starts afresh, and only the continuation wording below adds to what is there.
    EXPECT_EQ(execute("S\xE9lection pour trace: k, [A1B1]"), 0);
    EXPECT_EQ(f.selectionTrace, TensembleObjets::de({objet("[A1B1]")}));
    EXPECT_EQ(execute("Suite de la s\xE9lection pour trace: A1"), 0);
    EXPECT_EQ(f.selectionTrace, TensembleObjets::de({objet("[A1B1]"), objet("A1")}));
}

TEST_F(FigureReglages, PicturePreferencesKeepEachSentencesBoundOnTheReferenceUnit) {
    // The literals are split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows; without the break, the e of the next letters would become part of the escape.
    EXPECT_EQ(execute("Param\xE8tres de copie ajust\xE9" "e : x, largeur de l'image \xE9gale \xE0 600 mm, limit\xE9" "e \xE0 la fen\xEAtre"),
              erreurValeur);
    // The refused sentence must not have stored its 600 before failing.
    EXPECT_EQ(f.mmUniteReference, 0);
    // For the double frame the limit for the image width is 500 inclusive: 501 is refused and 500
    // accepted. The preference sentence further down accepts 600, so the bound belongs to the
    // sentence and not to the field.
    EXPECT_EQ(execute("Param\xE8tres du double cadre limitant l'image : x, largeur de l'image \xE9gale \xE0 501 mm"),
              erreurValeur);
    EXPECT_EQ(execute("Param\xE8tres du double cadre limitant l'image : x, largeur de l'image \xE9gale \xE0 500 mm"), 0);
    EXPECT_EQ(f.mmUniteReference, 500);
    EXPECT_EQ(execute("Unit\xE9 de r\xE9" "f\xE9rence : unit\xE9 de longueur Uoxy \xE9gale \xE0 20 mm"), 0);
    // The flag tells how the millimetres are to be read: 0 for the length of the unit, 1 for the
    // width of the image. Both kinds share mmUniteReference, so the two fields have to change
    // together.
    EXPECT_EQ(f.referenceLargeurImage, 0);
    EXPECT_EQ(execute("Unit\xE9 de r\xE9" "f\xE9rence : largeur de l'image \xE9gale \xE0 600 mm"), 0);
    EXPECT_EQ(f.mmUniteReference, 600);
    EXPECT_EQ(f.referenceLargeurImage, 1);
    EXPECT_EQ(execute("Type de copie : point par point en couleur"), 0);
    EXPECT_EQ(f.typeCopie, 1);
    EXPECT_TRUE(ecritLesLignes({"Pr\xE9" "f\xE9rences pour l'impression ou la copie ajust\xE9" "e :",
                                "  Unit\xE9 de r\xE9" "f\xE9rence : largeur de l'image \xE9gale \xE0 600 mm",
                                "  Type de copie : point par point en couleur"}));
    // No blank line before the preferences.
    const std::vector<std::string> l = lignes();
    const auto p = std::find(l.begin(), l.end(), "Pr\xE9" "f\xE9rences pour l'impression ou la copie ajust\xE9" "e :");
    // Stops here if the heading is absent, since the next line reads the element just before p.
    ASSERT_NE(p, l.end());
    EXPECT_NE(*(p - 1), "");

    EXPECT_EQ(execute("Type de copie : vectoris\xE9" "e en noir et blanc"), 0);
    EXPECT_EQ(f.typeCopie, 3);
    const std::string texte = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0);
    EXPECT_EQ(relue->typeCopie, 3);
    EXPECT_EQ(relue->mmUniteReference, 600);

    // The copy sentence names a box frame, or the window for none.
    construit({"A point libre", "B point libre", "c cadre de diagonale [AB]"});
    EXPECT_EQ(execute("Param\xE8tres de copie ajust\xE9" "e : x, unit\xE9 de longueur Uoxy \xE9gale \xE0 12 mm, limit\xE9" "e \xE0 c"), 0);
    EXPECT_EQ(f.cadreLimitantImage, objet("c"));
    EXPECT_EQ(f.mmUniteReference, 12);
    EXPECT_EQ(f.referenceLargeurImage, 0);
    // A exists but is a point, not a box frame, so the sentence is refused with 580, the number
    // also expected below when an object is of the wrong kind.
    EXPECT_EQ(execute("Param\xE8tres de copie ajust\xE9" "e : x, unit\xE9 de longueur Uoxy \xE9gale \xE0 12 mm, limit\xE9" "e \xE0 A"),
              580);
}

// The code packs red + 256 * green + 65536 * blue. For RVB(1,2,3+1) that is 1 + 512 + 262144 =
// 262657, which also shows that components may be expressions.
TEST_F(FigureReglages, TheBackgroundColourIsAnRgbItemOrACodeAndIsWrittenBackAsGiven) {
    struct Cas {
        const char* texte;
        std::uint16_t resultat;
        std::int32_t code;
    };
    // A malformed colour item, with a component missing or above 255, gives 653; a bad plain code
    // gives 517. The largest code is 16777215, so 16777216 is the first one too big.
    for (const Cas& c : {Cas{"couleur RVB(255,0,0)", 0, 255}, Cas{"couleur RVB(255,0)", 653, -1},
                         Cas{"couleur RVB(0,256,0)", 653, -1}, Cas{"couleur RVB(1,2,3+1)", 0, 1 + 512 + 4 * 65536},
                         Cas{"65280", 0, 65280}, Cas{"-1", 517, -1}, Cas{"1.5", 517, -1},
                         Cas{"16777216", 517, -1}}) {
        // -1 means that no colour is set, and it must still be there after a refusal.
        f.codeCouleurFond = -1;
        f.couleurFondDonnee.vide();
        EXPECT_EQ(execute(std::string("Couleur du fond: ") + c.texte), c.resultat) << c.texte;
        EXPECT_EQ(f.codeCouleurFond, c.code) << c.texte;
        // The text as given is kept only on success, so it is empty exactly when the sentence
        // failed.
        EXPECT_EQ(f.couleurFondDonnee.estVide(), c.resultat != 0) << c.texte;
    }
    ASSERT_EQ(execute("Couleur du fond: couleur RVB(255,0,0)"), 0);
    EXPECT_TRUE(ecritLesLignes({"", "Couleur du fond: couleur RVB(255,0,0)"}));
    // A colour given as a bare code comes back as a colour item: 65280 is 255 * 256, hence
    // RVB(0,255,0).
    ASSERT_EQ(execute("Couleur du fond: 65280"), 0);
    EXPECT_TRUE(ecritLesLignes({"", "Couleur du fond: couleur RVB(0,255,0)"}));
}

// An English or German text writes the colour item with its table's words and reads it back; the
// words those texts held before still read, in the background colour and in a drawing line.
TEST_F(FigureReglages, TheColourItemIsWrittenWithTheTablesWordsAndTheOldWordsStillRead) {
    struct Cas {
        TcodeLangue langue;
        std::string mots, anciens;
    };
    // The figure is built once with French sentences; the loop then only switches the language in
    // which the same figure is written.
    construit({"A point libre", "Objet dessinable A, particularit\xE9s: couleur RVB(12,34,56)",
               "Couleur du fond: couleur RVB(1,2,3)"});
    for (const Cas& c : {Cas{2, "RGBColor(", "RGB color("}, Cas{3, "Farbe RGB(", "RGB-Farbe("}}) {
        SCOPED_TRACE(c.mots);
        langue(c.langue);
        const std::string t = ecrit();
        EXPECT_NE(t.find(c.mots + "1,2,3)"), std::string::npos) << t;
        EXPECT_NE(t.find(c.mots + "12,34,56)"), std::string::npos) << t;
        std::string ancien = t;
        // Moves p past the replacement each time, so text just inserted is never searched again.
        // Both the background line and the drawing line are converted.
        for (std::size_t p = 0; (p = ancien.find(c.mots, p)) != std::string::npos; p += c.anciens.size())
            ancien.replace(p, c.mots.size(), c.anciens);
        for (const std::string& texte : {t, ancien}) {
            Figure relue;
            ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
            // A is looked up again by name in relue, so the test does not rely on its number in f.
            const TstyleObjet& s = relue->objets[numeroObjetDesigne(*relue, "A")].styleObjet;
            EXPECT_EQ(s.rouge, 12);
            EXPECT_EQ(s.vert, 34);
            EXPECT_EQ(s.bleu, 56);
            EXPECT_EQ(relue->codeCouleurFond, 1 + 2 * 256 + 3 * 65536);
            std::string reecrit;
            ASSERT_EQ(ecritTexteFigure(*relue, reecrit), 0);
            // Whichever wording was read, the result is written with the current words, so an old
            // text is converted by its first saving.
            EXPECT_EQ(reecrit, t);
        }
    }
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(FigureReglages, OnlyFreeNumbersInAnIntervalArePilotedInALoop) {
    construit({"k r\xE9" "el libre", "n entier libre de [0,4]"});
    nomErreur1.vide();
    // k is free but has no interval, which is enough to refuse it; n has [0,4] and is accepted.
    EXPECT_EQ(execute("Pilotage en boucle pour: k"), 517);
    EXPECT_EQ(nomErreur1.str(), "k");
    EXPECT_EQ(execute("Pilotage en boucle pour: n"), 0);
    EXPECT_TRUE(pilotageEnBoucle(f.objets[objet("n")]));
    EXPECT_TRUE(ecritLesLignes({"", "Pilotage en boucle pour: n"}));
    // The list stops at the first object that is no free number in an interval.
    ASSERT_EQ(execute("m r\xE9" "el libre de [0,1]"), 0);
    EXPECT_EQ(execute("Pilotage en boucle pour: m, k"), 517);
    // Objects ahead of the refused one keep the change: m stays piloted in a loop although the
    // sentence returned 517.
    EXPECT_TRUE(pilotageEnBoucle(f.objets[objet("m")]));
}

TEST_F(FigureReglages, BlockedObjectsCannotBePilotedUntilUnblocked) {
    construit({"A point libre", "B point libre", "I milieu du segment [AB]"});
    EXPECT_EQ(execute("Objet libre actif au clavier: A"), 0);
    EXPECT_EQ(f.objetPilote, objet("A"));
    // The whole journal is compared, so a second hook call, or one with another number, fails as
    // well.
    EXPECT_EQ(JournalCrochets::appels, std::vector<std::string>{"marqueDependantsPilote 9"});
    EXPECT_EQ(execute("Objet libre actif au clavier: I"), 588);

    // A is blocked and no longer piloted; I stops the list, so B stays free to pilot.
    EXPECT_EQ(execute("Objets libres bloqu\xE9s: A, I, B"), 588);
    EXPECT_TRUE(interditDePilotage(f.objets[objet("A")]));
    EXPECT_FALSE(interditDePilotage(f.objets[objet("B")]));
    // Blocking the piloted object must also clear objetPilote; otherwise the figure would pilot a
    // blocked point.
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(execute("Objet libre actif au clavier: A"), 605);
    EXPECT_TRUE(ecritLesLignes({"", "Objets libres bloqu\xE9s: A"}));

    EXPECT_EQ(execute("D\xE9" "bloquer A"), 0);
    EXPECT_EQ(execute("Objet libre actif au clavier: A"), 0);
    EXPECT_TRUE(ecritLesLignes({"", "Objet libre actif au clavier: A"}));
    EXPECT_EQ(execute("Objets libres bloqu\xE9s: B"), 0);
    EXPECT_EQ(execute("Autoriser piloter B, I"), 588);
    EXPECT_FALSE(interditDePilotage(f.objets[objet("B")]));
}

TEST_F(FigureReglages, ADisplayTextTakesThePointsNameEntryAndKeepsTheOthers) {
    construit({"A point libre", "B point libre", "C point libre", "Segment [AB]"});
    // One space after the colon belongs to the sentence and is removed. The second leading space,
    // the double space inside and the semicolon are part of the text and must be kept.
    EXPECT_EQ(execute("A la place de A, afficher:  le  point;A"), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("A")), " le  point;A");
    // Asking for a point's own name as its display text stores nothing, so the text reads back
    // empty.
    EXPECT_EQ(execute("A la place de B, afficher en grand: B"), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("B")), "");
    EXPECT_EQ(execute("A la place de B, afficher en grand: b2"), 0);
    // Changing what is displayed must not change the names by which sentences find the points.
    for (const char* n : {"A", "B", "C"}) EXPECT_NE(objet(n), 0) << n;
    EXPECT_EQ(texteAffichageObjet(f, objet("B")), "b2");
    EXPECT_EQ(texteAffichageObjet(f, objet("C")), "");
    EXPECT_TRUE(ecritLesLignes({"", "A la place de A, afficher:  le  point;A",
                                "A la place de B, afficher en grand: b2"}));
    EXPECT_EQ(execute("A la place de B, afficher: b3"), 0);
    // The large form is held in the styleRempli bit, and the plain wording has to clear it again.
    EXPECT_EQ(f.objets[objet("B")].styleObjet.motStyle & styleRempli, 0);

    // Only points the user made accept a display text here: the predefined o and the segment are
    // refused by name with 517, while an unknown name such as Z gives 521.
    for (const char* nom : {"o", "[AB]"}) {
        nomErreur1.vide();
        EXPECT_EQ(execute(std::string("A la place de ") + nom + ", afficher: x"), 517) << nom;
        EXPECT_EQ(nomErreur1.str(), nom);
    }
    EXPECT_EQ(execute("A la place de Z, afficher: x"), 521);
}

TEST_F(FigureReglages, TheDoubleFrameIsKeptWithinTheWindowAndMustNotBeTooSmall) {
    EXPECT_EQ(ligneDoubleCadre(f), "");
    EXPECT_EQ(execute("Double cadre limitant l'image (impression ou copie) : (1.5 , 0.5) >> (0.2 , 0.12345) par "
                      "rapport \xE0 la fen\xEAtre"),
              0);
    // The corners may come in any order. They are sorted into left, low, right, high; 1.5 is
    // brought back to 0.99 and 0.12345 is rounded to 0.123.
    EXPECT_EQ(f.doubleCadreImage, (std::array<double, 4>{0.2, 0.123, 0.99, 0.5}));
    EXPECT_TRUE(ecritLesLignes({"", "Double cadre limitant l'image (impression ou copie) : (0.2 , 0.123) >> (0.99 , "
                                    "0.5) par rapport \xE0 la fen\xEAtre"}));
    // 491 pixels wide: 0.008 of it is 3.9 pixels.
    EXPECT_EQ(execute("Double cadre limitant l'image (impression ou copie) : (0.5 , 0.1) >> (0.508 , 0.9) par "
                      "rapport \xE0 la fen\xEAtre"),
              erreurValeur);
    // The refused frame began at 0.5, so 0.2 shows that the earlier frame is untouched.
    EXPECT_EQ(f.doubleCadreImage[0], 0.2);
}

TEST_F(FigureReglages, ForbiddenMenuOptionsAreWrittenAsPositionsInChunks) {
    // A position is a menu and a rank in it: 1-3 stands for option 3 and 2-1 for option 94. Spaces
    // around commas are accepted, and 7-7 is passed over without an error and never written.
    EXPECT_EQ(execute("Options interdites: 1-3, 1-5 ,2-1, 7-7"), 0);
    EXPECT_FALSE(f.commandesDisponibles.contient(3));
    EXPECT_FALSE(f.commandesDisponibles.contient(94));
    EXPECT_TRUE(f.commandesDisponibles.contient(4));
    EXPECT_TRUE(ecritLesLignes({"", "Options interdites: 1-3,1-5,2-1"}));

    EXPECT_EQ(execute("Autoriser les options : 1-3"), 0);
    EXPECT_TRUE(f.commandesDisponibles.contient(3));
    // 8-1 fails with 611, but 1-5 came first and is already allowed again.
    EXPECT_EQ(execute("Autoriser les options : 1-5, 8-1"), 611);
    EXPECT_TRUE(f.commandesDisponibles.contient(5));
    // With false as second argument the sentence is accepted yet changes nothing, so option 94
    // stays forbidden.
    EXPECT_EQ(execute("Autoriser les options : 2-1", false), 0);
    EXPECT_FALSE(f.commandesDisponibles.contient(94));

    // A menu number alone forbids the whole menu, here the 40 positions 1-1 to 1-40. The lists
    // then hold 14, 13 and 13 positions, at 60, 64 and 64 characters; one more position would take
    // any of them past 64.
    EXPECT_EQ(execute("Options interdites: 1"), 0);
    EXPECT_EQ(lignesOptionsInterdites(f),
              (std::vector<std::string>{
                  "\r\nOptions interdites: 1-1,1-2,1-3,1-4,1-5,1-6,1-7,1-8,1-9,1-10,1-11,1-12,1-13,1-14",
                  "\r\nOptions interdites: 1-15,1-16,1-17,1-18,1-19,1-20,1-21,1-22,1-23,1-24,1-25,1-26,1-27",
                  "\r\nOptions interdites: 1-28,1-29,1-30,1-31,1-32,1-33,1-34,1-35,1-36,1-37,1-38,1-39,1-40",
                  "\r\nOptions interdites: 2-1"}));
    const std::string texte = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0);
    EXPECT_EQ(relue->commandesDisponibles, f.commandesDisponibles);
}

TEST_F(FigureReglages, DrawingsClippedByABoxFrameAreListedPerFrame) {
    construit({"A point libre", "B point libre", "c cadre de diagonale [AB]", "d cadre de diagonale [BA]",
               "Segment [AB]", "k r\xE9" "el libre"});
    EXPECT_EQ(execute("Dessins limit\xE9s au cadre c: A, [AB]"), 0);
    EXPECT_EQ(execute("Dessins limit\xE9s au cadre d: B"), 0);
    EXPECT_EQ(execute("Dessins limit\xE9s au cadre d: k"), 603);
    EXPECT_EQ(execute("Dessins limit\xE9s au cadre A: B"), 580);
    EXPECT_TRUE(ecritLesLignes({"", "Dessins limit\xE9s au cadre c: A, [AB]", "Dessins limit\xE9s au cadre d: B"}));

    // A list the reader would refuse goes on in a second line for the same frame.
    std::string liste;
    // The 60 names take 171 characters and their separators about 120 more, so they cannot fit in
    // one line of 250. Each sentence adds its point to frame c without removing those already
    // there.
    for (int i = 1; i <= 60; ++i) {
        const std::string nom = "P" + std::to_string(i);
        ASSERT_EQ(execute(nom + " point libre"), 0);
        ASSERT_EQ(execute("Dessins limit\xE9s au cadre c: " + nom), 0);
    }
    const std::string texte = ecrit();
    for (const std::string& l : lignesDe(texte)) EXPECT_LE(l.size(), 250u) << l;
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0);
    // Checks each object's frame by number, so a drawing lost at the break between two lines would
    // show up.
    for (int k = 1; k <= f.nbObjets; ++k) EXPECT_EQ(relue->objets[k].cadreLimitant, f.objets[k].cadreLimitant) << k;
}

TEST_F(FigureReglages, AStuckPointMustBeAFreePointInThePlane) {
    construit({"A point libre", "B point libre", "d droite (AB)", "C point libre sur la droite d"});
    EXPECT_EQ(execute("Le point A doit coller au point B"), 0);
    EXPECT_EQ(f.objets[objet("A")].pointColle, objet("B"));
    // C moves only along d, so it is not free in the plane and gives 588; in the next sentence d
    // is not a point at all and gives 580.
    EXPECT_EQ(execute("Le point C doit coller au point B"), 588);
    EXPECT_EQ(execute("Le point B doit coller au point d"), 580);
    EXPECT_TRUE(ecritLesLignes({"", "Le point A doit coller au point B"}));
}

TEST_F(FigureReglages, ASettingNamingAnObjectNoLongerThereWritesNoLine) {
    construit({"A point libre", "B point libre", "Le point A doit coller au point B"});
    const std::string avant = ecrit();
    // Four different numbers, all beyond the objects of this small figure, put each setting in
    // turn on an object that does not exist.
    f.objetPilote = 40;
    f.repereParDefaut = 41;
    f.uniteParDefaut = 42;
    f.objets[objet("A")].pointColle = 43;
    std::string attendu = avant;
    const std::string colle = "\r\n\r\nLe point A doit coller au point B";
    ASSERT_NE(attendu.find(colle), std::string::npos);
    // The blank line ahead of the sentence goes with it. The other three settings had no line
    // before and must not gain one, so nothing else in the text may differ.
    attendu.erase(attendu.find(colle), colle.size());
    EXPECT_EQ(ecrit(), attendu);
}

TEST_F(FigureReglages, ImagesTakenOutOfAFunctionGivenByValues) {
    construit({"g fonction d\xE9" "finie par valeurs (avec interpolation)", "Valeurs pour g: (0,1) (1,2) (2,3)",
               "h fonction: x|->x+1"});
    // The interval 0.5..1.5 takes out the point at 1 and the single value takes out the point at
    // 2, leaving only (0,1).
    EXPECT_EQ(execute("Supprimer pour g les images de: 0.5..1.5, 2"), 0);
    EXPECT_TRUE(f.objetsAMettreAJour.contient(objet("g")));
    const Tfonction* g = fonctionObjet(f, objet("g"));
    ASSERT_NE(g, nullptr);
    // Must hold before abscisses[0] is read.
    ASSERT_EQ(g->nbPoints, 1);
    EXPECT_EQ(g->abscisses[0], 0);
    // h is given by a formula and has no listed values to remove, hence 650.
    EXPECT_EQ(execute("Supprimer pour h les images de: 0"), 650);
    EXPECT_EQ(execute("Supprimer pour g les images de: 1..zz"), 521);
}

}  // namespace

namespace {

// One line of each setting the writer writes, with start-up lines and a comment, in both
// languages: read as a file is loaded, then written back byte for byte.
TEST_F(FigureReglages, SettingsFilesReadAndWriteBackByteForByte) {
    const std::string francais = fichierFigure("reglages-fr.v2w");
    const std::string anglais = fichierFigure("reglages-en.v2w");
    // The comparisons below prove something only against texts that have content.
    ASSERT_FALSE(francais.empty());
    ASSERT_FALSE(anglais.empty());
    ASSERT_EQ(litCommeFichier(francais), 0);
    EXPECT_EQ(f.tempsActif, 0);
    // Reading as a file leaves the start-up lines waiting, with time stopped, instead of running
    // them at once.
    EXPECT_EQ(f.demarrageEnAttente, 1);
    EXPECT_EQ(ecrit(), francais);
    // The same figure is written again in the other language, so the two files must describe
    // identical settings in identical order.
    langue(2);
    EXPECT_EQ(ecrit(), anglais);

    Figure relue;
    // Switched off only while the English text is read, then put back to true before anything else
    // is done.
    executionLigneALigne = false;
    ASSERT_EQ(litTexteFigure(*relue, anglais.c_str(), origineTexte), 0);
    executionLigneALigne = true;
    std::string texte;
    ASSERT_EQ(ecritTexteFigure(*relue, texte), 0);
    EXPECT_EQ(texte, anglais);
    EXPECT_TRUE(boites.demandes.empty());
}

}  // namespace
