// Settings sentences of a space figure text carried out on a small figure: bounds and refusals,
// the lines of command objects over several sentences, forbidden menu options through the menu
// hook, and each setting read back from the line the writer gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "space/foundation/modeles.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/reglagesfigure.h"
#include "space/text/tests/figuretexte.h"
#include "testing/substituts.h"

namespace kr {
namespace {

// Runs settings sentences on a small figure and judges them by the figure's fields, the error code
// returned and the message boxes noted. Sentences go through executeReglage, which recognises the
// phrase, finds the handler by the sentence number and runs it on the figure f; relit feeds a line
// from the writer down the same path. Some state outlives a sentence or a test: the place reached
// in a command object's reals, and the hooks that tests fill with fakes. SetUp therefore forgets
// the first, TearDown empties the interface hooks, and the test that fakes a command hook clears
// it itself.
class ReglagesEspace : public essai::FigureTexte {
protected:
    // Notes the message boxes asked for, so a refusal can be checked by its message as well as by
    // its code. Loops that expect exactly one box per sentence clear demandes at each turn.
    vktest::BoitesNotees boites;

    void SetUp() override {
        initialiseModeles();
        FigureTexte::SetUp();
        // The place reached in a command object's reals is kept between sentences. Without this
        // reset the first "Paramètres pour" line of a test could continue the list left by the
        // test before it.
        oublieParametresCommande();
    }
    void TearDown() override {
        // The hooks are shared by all tests in the program, so a fake menu or posting hook left
        // here would be called by the next test.
        crochetsInterface() = {};
        libereModeles();
    }

    // The sentence (UTF-8, or a writer's line in the figure's code page) recognised and handed
    // to its handler; the handler's result.
    std::uint16_t executeReglage(const std::string& phrase, bool enUtf8 = true) {
        TphraseAnalysee a;
        // A line from the writer is already in the figure's code page. Converting it a second time
        // would damage its accented letters, and the sentence would no longer be recognised.
        a.phraseLue = enUtf8 ? plat::utf8ToCp1252(phrase) : phrase;
        base::oteBlancsExtremes(a.phraseLue);
        prepareAnalysePhrase(a);
        reconnaissancePhrases().reconnaitPhrase(a);
        // A recognition error fails the test here, with the phrase shown, so that it is not
        // mistaken for a refusal by the handler.
        EXPECT_EQ(a.erreur, 0) << phrase;
        const TgestionnairePhrase h = gestionnaireReglage(a.numeroPhrase);
        EXPECT_NE(h, nullptr) << phrase << " read as " << a.numeroPhrase;
        // The missing handler has already been reported above. The value returned differs from 0,
        // so a caller expecting success fails too instead of going on as if the setting had been
        // applied.
        if (!h) return 0xFFFF;
        // Cleared again so that the code returned comes from the handler alone, even when
        // recognition has left one behind.
        a.erreur = 0;
        h(f, a);
        return a.erreur;
    }
    // A writer's line, with its CR LF and indentation.
    std::uint16_t relit(const std::string& ligne) {
        // With a start position of 0, rfind can match only at the beginning, so just a leading CR
        // LF is cut off. The indentation goes later, when executeReglage trims the blanks at both
        // ends.
        return executeReglage(ligne.rfind("\r\n", 0) == 0 ? ligne.substr(2) : ligne, false);
    }
};

// Export is forbidden always, allowed again only outside deferred start-up reading.
TEST_F(ReglagesEspace, ExportAllowedOnlyWhenNotDeferred) {
    // The deferred start-up flag is global, so its value is kept here and put back at the end of
    // the test.
    const bool differe = demarrageDiffere;
    EXPECT_EQ(executeReglage("Exportation interdite"), 0);
    EXPECT_EQ(f.octetValeursPartagees, 0);
    // While start-up is deferred the permission is accepted without an error but has no effect:
    // the octet stays at 0. The same sentence sets it to 1 once the flag is down.
    demarrageDiffere = true;
    EXPECT_EQ(executeReglage("Exportation autorisée"), 0);
    EXPECT_EQ(f.octetValeursPartagees, 0);
    demarrageDiffere = false;
    EXPECT_EQ(executeReglage("Exportation autorisée"), 0);
    EXPECT_EQ(f.octetValeursPartagees, 1);
    demarrageDiffere = differe;
}

TEST_F(ReglagesEspace, ValuesAreHeldWithinTheirBounds) {
    struct Cas {
        const char* phrase;
        // A pointer to member lets one loop check settings that land in different fields of the
        // figure.
        double TfigureKorimble::*champ;
        double attendu;
    };
    // Out-of-range steps are brought to the nearest bound, not refused: 200 becomes 90 and 0.01
    // becomes 0.05. Values may be expressions over the figure's objects: 2*k gives 6, since k is 3
    // in this figure.
    const Cas cas[] = {
        {"Pas de rotation au clavier en degrés: 200", &TfigureKorimble::pasRotationClavier, 90},
        {"Pas de rotation au clavier en degrés: 0.01", &TfigureKorimble::pasRotationClavier, 0.05},
        {"Pas de rotation au clavier en degrés: 2*k", &TfigureKorimble::pasRotationClavier, 6},
        {"Uxyz par rapport à la petite dimension de la fenêtre: 0.25", &TfigureKorimble::zoom, 0.25},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(executeReglage(c.phrase), 0) << c.phrase;
        EXPECT_DOUBLE_EQ(f.*c.champ, c.attendu) << c.phrase;
    }
    // The height is also clamped at both ends: 2 is raised to 4, and 5000 is lowered to ten less
    // than the height used for a figure without a window.
    EXPECT_EQ(executeReglage("Hauteur de la zone des affichages: 2"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, 4);
    EXPECT_EQ(executeReglage("Hauteur de la zone des affichages: 5000"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, hauteurFigureSansFenetre - 10);
    // These three sentences are refused with an error instead of being clamped.
    EXPECT_EQ(executeReglage("Heure mise à jour toutes les 20 ms"), erreurValeurHorsBornes);
    EXPECT_EQ(executeReglage("Paramètres de position de Rxyz: 0.2, 1.5"), erreurValeurHorsBornes);
    EXPECT_EQ(executeReglage("Paramètres de projection: 3, 0"), erreurValeurHorsBornes);
    // Three boxes for the three refusals: the values clamped earlier in the test were adjusted
    // without any message.
    EXPECT_EQ(boites.demandes.size(), 3u);
}

// A zoom the figure could not be drawn at is refused: the figure would be saved and never open
// again.
TEST_F(ReglagesEspace, AZoomTheFigureCannotBeDrawnAtIsRefused) {
    // "1-1" and "-k" evaluate to 0 and -3, so the refusal has to rest on the computed value and
    // not on how the number is spelt.
    for (const char* valeur : {"0", "1-1", "-0.1", "-k"}) {
        boites.demandes.clear();
        const std::string phrase = std::string("Uxyz par rapport à la petite dimension de la fenêtre: ") + valeur;
        EXPECT_EQ(executeReglage(phrase), erreurValeurHorsBornes) << valeur;
        // A refused sentence leaves the zoom at the value the figure started with.
        EXPECT_DOUBLE_EQ(f.zoom, 0.1) << valeur;
        ASSERT_EQ(boites.demandes.size(), 1u) << valeur;
        // The message must quote the value as it was typed, so that the user can find it in the
        // text.
        EXPECT_NE(boites.demandes[0].text.find(valeur), std::string::npos) << valeur;
    }
    EXPECT_FALSE(zoomRelisible(zoomMaximal * 1.05));
    EXPECT_FALSE(zoomRelisible(zoomMinimal / 1.05));
    // Comparisons with NaN are false, so a check written as "below the minimum or above the
    // maximum" would let it through.
    EXPECT_FALSE(zoomRelisible(std::nan("")));
}

// Every zoom a line or the zoom commands leave is written so that it reads back, and a line
// beyond the bounds is refused with the sentence's message.
TEST_F(ReglagesEspace, EveryZoomTakenIsWrittenSoThatItReadsBack) {
    const std::string phrase = "Uxyz par rapport à la petite dimension de la fenêtre: ";
    // The middle two values lie just outside the bounds, 0.00001 and 100000, which are themselves
    // accepted further down. The outer two are far beyond them.
    for (const char* valeur : {"0.000000000001", "0.0000099", "100000.5", "1000000000000000000000"}) {
        boites.demandes.clear();
        EXPECT_EQ(executeReglage(phrase + valeur), erreurValeurHorsBornes) << valeur;
        EXPECT_DOUBLE_EQ(f.zoom, 0.1) << valeur;
        ASSERT_EQ(boites.demandes.size(), 1u) << valeur;
        EXPECT_NE(boites.demandes[0].text.find(valeur), std::string::npos) << valeur;
    }
    // The written zoom line, read back into the figure at its first zoom.
    auto relue = [this](double zoom) {
        f.zoom = zoom;
        std::string texte;
        EXPECT_EQ(ecritTexteFigure(f, texte), 0);
        const std::size_t debut = texte.find("Uxyz par rapport");
        EXPECT_NE(debut, std::string::npos);
        // Keeps the line up to its CR LF, without the end of line itself.
        const std::string ligne = texte.substr(debut, texte.find("\r\n", debut) - debut);
        // Puts the zoom back to another value first. Otherwise a line whose reading did nothing
        // would still seem to give the right zoom.
        f.zoom = 0.1;
        EXPECT_EQ(relit(ligne), 0) << ligne;
        return f.zoom;
    };
    // The two bounds themselves are accepted, and must come back exactly equal after being written
    // and read.
    for (const char* valeur : {"0.00001", "100000"}) {
        EXPECT_EQ(executeReglage(phrase + valeur), 0) << valeur;
        const double zoom = f.zoom;
        EXPECT_EQ(relue(zoom), zoom) << valeur;
    }
    // As far as the zoom commands go from the first zoom (they take a step the bounds allow).
    for (const double facteur : {1.05, 1 / 1.05}) {
        f.zoom = 0.1;
        int pressions = 0;
        // Multiplies while the next step is still allowed. From 0.1 up to 100000 is a factor of a
        // million, about 283 steps of 1.05; down to 0.00001 takes about 188. The limit of 10000
        // just keeps a missing bound from looping for very long.
        for (; pressions < 10000 && zoomRelisible(f.zoom * facteur); ++pressions) f.zoom *= facteur;
        EXPECT_LT(pressions, 300) << facteur;
        const double zoom = f.zoom;
        // Compared as a ratio, because the zooms reached differ by ten powers of ten and a fixed
        // margin would mean nothing at the small end. The margin leaves room for the rounding of
        // the written decimal.
        EXPECT_NEAR(relue(zoom) / zoom, 1, 1e-6) << zoom;
    }
}

TEST_F(ReglagesEspace, ADisplayIsPlacedAtWholePixelsInsideTheWindow) {
    const std::uint8_t af = essai::creeObjet(f, codeAffichageTexte, "Af0", {}, {10, 10}, {});
    // A fraction of a pixel and a coordinate above 30000 are refused, and the display stays at 10.
    EXPECT_EQ(executeReglage("Position de l'affichage Af0: (1.5,3)"), erreurValeurHorsBornes);
    EXPECT_EQ(executeReglage("Position de l'affichage Af0: (30001,3)"), erreurValeurHorsBornes);
    EXPECT_DOUBLE_EQ(reelObjet1(f, af), 10);
    // This one is accepted but brought inside the window: x is held 20 short of the width and y
    // goes from 0 to 1.
    EXPECT_EQ(executeReglage("Position de l'affichage Af0: (30000,0)"), 0);
    EXPECT_DOUBLE_EQ(reelObjet1(f, af), largeurFigureSansFenetre - 20);
    EXPECT_DOUBLE_EQ(reelObjet2(f, af), 1);
    // A is an object of the figure, but not a display, so the name is found and then refused for
    // its kind.
    EXPECT_EQ(executeReglage("Position de l'affichage A: (3,3)"), erreurObjetNeConvientPas);
}

TEST_F(ReglagesEspace, CommandRealsContinueOverLinesForTheSameObjectOnly) {
    // The reals start at 9, so the zeros expected below show that the first line for an object
    // clears the values it does not give.
    const std::uint8_t cm = essai::creeObjet(f, codePositionsMemorisees, "Cm0", {}, {9, 9, 9, 9, 9, 9}, {});
    const std::uint8_t cm1 = essai::creeObjet(f, codePositionsMemorisees, "Cm1", {}, {9, 9, 9, 9, 9, 9}, {});
    auto reels = [&](int k) {
        std::vector<double> r;
        for (int i = 1; i <= 6; ++i) r.push_back(reelObjet(f, k, i));
        return r;
    };
    EXPECT_EQ(executeReglage("Paramètres pour Cm0: 1 2 3 4"), 0);
    EXPECT_EQ(reels(cm), (std::vector<double>{1, 2, 3, 4, 0, 0}));
    // Continues after the four values of the previous line, filling the fifth and sixth reals.
    EXPECT_EQ(executeReglage("Paramètres pour Cm0: 5 6"), 0);
    EXPECT_EQ(reels(cm), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The six reals are full, so a further line starts again at the first one and clears the rest
    // instead of being refused as a seventh value.
    EXPECT_EQ(executeReglage("Paramètres pour Cm0: 7"), 0);
    EXPECT_EQ(reels(cm), (std::vector<double>{7, 0, 0, 0, 0, 0}));
    // A line for another object, or a new read, starts that object again at its first real.
    EXPECT_EQ(executeReglage("Paramètres pour Cm1: 1 2"), 0);
    EXPECT_EQ(executeReglage("Paramètres pour Cm0: 8"), 0);
    EXPECT_EQ(reels(cm), (std::vector<double>{8, 0, 0, 0, 0, 0}));
    oublieParametresCommande();
    EXPECT_EQ(executeReglage("Paramètres pour Cm0: 3"), 0);
    EXPECT_EQ(reels(cm), (std::vector<double>{3, 0, 0, 0, 0, 0}));
    // Seven numbers in a single line cannot fit in six reals; starting again happens between
    // lines, not within one.
    EXPECT_EQ(executeReglage("Paramètres pour Cm1: 1 2 3 4 5 6 7"), erreurTropDeNombres);
    EXPECT_EQ(executeReglage("Paramètres pour A: 1"), erreurObjetPasCommande);
    (void)cm1;
}

// The menu tree lives with the windows; a fake tree of one submenu stands for it here.
TEST_F(ReglagesEspace, ForbiddenOptionsGoThroughTheMenuTree) {
    // Static so that the hook below can reach it without capturing anything. It keeps its content
    // between runs, hence the clear that follows.
    static std::vector<std::string> positions;
    positions.clear();
    crochetsInterface().interditMenu = [](std::string_view p, TensembleObjets& permises, std::uint16_t& e) {
        positions.emplace_back(p);
        // The fake tree knows a single position; any other is answered with an error, as an entry
        // absent from the real menus would be.
        if (p != "2-1-11") {
            e = erreurPositionMenu;
            return;
        }
        // Takes the commands 40 to 51 out of the allowed set, twelve in all.
        for (unsigned c = 40; c < 52; ++c) permises.retire(c);
    };
    // Everything is allowed at first, so what is missing afterwards was removed by the sentence:
    // 256 - 12 = 244 commands remain.
    for (unsigned c = 0; c < 256; ++c) f.commandesPermises.ajoute(c);
    EXPECT_EQ(executeReglage("Options interdites: 2-1-11"), 0);
    int restent = 0;
    for (unsigned c = 0; c < 256; ++c) restent += f.commandesPermises.contient(c) ? 1 : 0;
    EXPECT_EQ(restent, 256 - 12);
    // The positions are handled in order and the first unknown one ends the sentence. The second
    // 2-1-11 in the list below comes from here, and 1-1 is not asked for at all.
    EXPECT_EQ(executeReglage("Options interdites: 2-1-11, 9-9, 1-1"), erreurPositionMenu);
    EXPECT_EQ(nomErreur1.vue(), "9-9");
    EXPECT_EQ(positions, (std::vector<std::string>{"2-1-11", "2-1-11", "9-9"}));
}

TEST_F(ReglagesEspace, BackgroundColourRefusesWhatNoColourHolds) {
    // 16777216 is 2^24, one more than three components of 255 can make; 16777215 is the largest
    // colour accepted.
    EXPECT_EQ(executeReglage("Couleur du fond: 16777216"), erreurDonneeIncorrecteTexte);
    EXPECT_EQ(f.fondPropre, 0);
    EXPECT_EQ(executeReglage("Couleur du fond: 16777215"), 0);
    EXPECT_EQ(f.couleurFondPropre, 16777215);
    // The component 300 is over 255, so the sentence is refused and the colour set before it
    // stays.
    EXPECT_EQ(executeReglage("Couleur du fond: couleur RVB(1,2,300)"), erreurComposanteCouleur);
    EXPECT_EQ(f.couleurFondPropre, 16777215);
    EXPECT_EQ(executeReglage("Couleur du fond: couleur RVB(1, 2, 3)"), 0);
    // Red is in the lowest byte, then green, then blue: 1 + 512 + 196608 = 197121.
    EXPECT_EQ(f.couleurFondPropre, 1 + 2 * 256 + 3 * 65536);
}

TEST_F(ReglagesEspace, ParticularsReplaceTheStyleAndStopAtAnUnknownKeyword) {
    EXPECT_EQ(executeReglage("Dessin de A: rouge, nom à gauche, marque épaisse"), 0);
    // A reference, so the checks below see the style as each new sentence leaves it.
    const TstyleObjet& s = objetNumero(f, A).style;
    EXPECT_EQ(s.rouge, 255);
    EXPECT_TRUE(nomAGauche(s));
    EXPECT_TRUE(marqueEpaisse(s));
    // The sentence gives the whole style and adds nothing to the old one: the name on the left and
    // the thick mark, not repeated here, are gone.
    EXPECT_EQ(executeReglage("Dessin de A: tireté"), 0);
    EXPECT_FALSE(nomAGauche(s)) << "the style starts again from the default";
    EXPECT_EQ(tailleMarque(s), 2);
    EXPECT_EQ(executeReglage("Dessin de A: bleu, clignotant"), erreurMotCleInconnu);
    // The faulty keyword is kept aside by name, so that the message can quote it.
    EXPECT_EQ(nomErreur1.vue(), "clignotant");
    EXPECT_EQ(executeReglage("Dessin de k: rouge"), erreurObjetNonDessinable);
    // A component may be an object instead of a number. Green takes k's present value, 3, and k
    // itself is recorded at index 1, the place of green.
    EXPECT_EQ(executeReglage("Dessin de A: couleur RVB(1,k,3)"), 0);
    EXPECT_EQ(s.vert, 3);
    EXPECT_EQ(s.objetsCouleur[1], k);
    EXPECT_EQ(executeReglage("Dessin de A: couleur RVB(1,2)"), erreurComposanteCouleur);
}

TEST_F(ReglagesEspace, ListsKeepPredefinedObjectsAndCheckWhatTheyMust) {
    EXPECT_EQ(executeReglage("Objets d'accès interdit: Rxyz, A"), 0);
    EXPECT_TRUE(accesInterdit(objetNumero(f, objetRxyz)));
    EXPECT_EQ(executeReglage("Objets protégés à rappel limité: B"), 0);
    EXPECT_TRUE(protegeRappelLimite(objetNumero(f, B)));
    EXPECT_TRUE(objetProtege(objetNumero(f, B)));
    // The objects are treated one after another without undoing, so A is already blocked when d is
    // refused. The next sentence relies on this.
    EXPECT_EQ(executeReglage("Objets libres bloqués: A, d"), erreurObjetNonLibre);
    EXPECT_TRUE(interditDePilotage(objetNumero(f, A))) << "the objects before the faulty one keep the change";
    // A was blocked by the sentence before, so it can no longer be made the object driven from the
    // keyboard.
    EXPECT_EQ(executeReglage("Objet libre actif au clavier: A"), erreurPilotageClavierInterdit);
    EXPECT_EQ(executeReglage("Objet libre actif au clavier: C"), 0);
    EXPECT_EQ(f.objetPilote, C);
    // Blocking the object being driven also stops the driving, so the figure does not keep a
    // blocked object as its active one.
    EXPECT_EQ(executeReglage("Objets libres bloqués: C"), 0);
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(executeReglage("Pilotage en boucle pour: A"), erreurDonneeIncorrecteTexte);
}

// Without a reference keyword, a number's piloting line must leave its loop alone.
TEST_F(ReglagesEspace, PilotingWithoutReferenceKeepsANumbersLoop) {
    // The same mark means a loop for a number and the reference of the step for a point. A handler
    // that stored a default reference for k would therefore switch off its loop.
    fixeMarqueObjet(objetNumero(f, k), marqueAutreSolution, true);
    EXPECT_EQ(executeReglage("Pas de pilotage au clavier de k: 0.5 (non modifiable)"), 0);
    EXPECT_TRUE(pilotageEnBoucle(objetNumero(f, k)));
    EXPECT_TRUE(nonModifiable(objetNumero(f, k)));
    EXPECT_EQ(executeReglage("Pas de pilotage au clavier de k: 0.5 (bizarre)"), erreurMotCleInconnu);
}

// Each setting, written by the writer, read back by its handler, gives the same line again.
TEST_F(ReglagesEspace, WhatTheWriterWritesReadsBack) {
    // From here to the first writing, each setting gets a value different from the one it is reset
    // to below, so that a line lost on the way shows up in the second text.
    TstyleObjet& s = objetNumero(f, A).style;
    fixeRVB(s, 12, 34, 56);
    appliqueStyle(s, commandeStyleNonDessine);
    s.motStyle = static_cast<std::uint16_t>(s.motStyle | styleNomAuDessous | styleNomADroite);
    fixeMarqueObjet(objetNumero(f, B), marqueProtege, true);
    fixeMarqueObjet(objetNumero(f, C), marqueAccesInterdit, true);
    TstyleObjet& segment = objetNumero(f, AC).style;
    segment.motStyle = static_cast<std::uint16_t>(segment.motStyle | styleTirete | styleEpais);
    // A copy, because segment is a reference and the style behind it is about to be emptied.
    const TstyleObjet styleSegment = segment;
    f.planDeFace = {P, 0, 0};
    f.etapesPlanDeFace = 7;
    f.planIsole = {A, B, C};
    f.planIsoleActif = 1;
    objetNumero(f, A1).pointColle = B;
    f.angleVertical = 0.5;
    f.pasRotationClavier = 12.5;
    f.delaiHorloge = 250;
    f.fondPropre = 1;
    f.couleurFondPropre = 0x102030;
    f.hauteurZoneAffichages = 40;
    f.projectionOblique = 1;
    f.cadreImage = {0.2, 0.25, 0.8, 0.75};
    f.millimetresReference = 120;
    f.referenceLargeurImage = 1;
    f.typeCopie = 3;
    f.octetValeursPartagees = 0;
    std::string avant;
    ASSERT_EQ(ecritTexteFigure(f, avant), 0);
    const std::string particularites = particularitesDessin(f, A);
    ASSERT_FALSE(particularites.empty());

    // Everything set above is moved to another value. What the second text contains must then come
    // from the lines read back, not from fields left in place.
    s = {};
    segment = {};
    f.planDeFace = {};
    f.etapesPlanDeFace = 0;
    f.planIsole = {};
    f.planIsoleActif = 0;
    objetNumero(f, A1).pointColle = 0;
    fixeMarqueObjet(objetNumero(f, B), marqueProtege, false);
    fixeMarqueObjet(objetNumero(f, C), marqueAccesInterdit, false);
    f.angleVertical = 0;
    f.pasRotationClavier = 5;
    f.delaiHorloge = 100;
    f.fondPropre = 0;
    f.couleurFondPropre = 0;
    f.hauteurZoneAffichages = 0;
    f.projectionOblique = 0;
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    f.millimetresReference = 0;
    f.referenceLargeurImage = 0;
    f.typeCopie = 1;
    f.octetValeursPartagees = 1;

    // Every line of the text that a settings handler answers for, read again.
    int relues = 0;
    for (std::size_t debut = 0; debut < avant.size();) {
        std::size_t fin = avant.find("\r\n", debut);
        // The last line may have no CR LF. Its end is then the end of the text, and debut moves
        // past it, which stops the loop.
        if (fin == std::string::npos) fin = avant.size();
        const std::string ligne = avant.substr(debut, fin - debut);
        debut = fin + 2;
        // Recognised here first just to learn whether a settings handler answers for the line.
        // Lines of other kinds are passed over, since executeReglage would report them as
        // failures.
        TphraseAnalysee a;
        a.phraseLue = ligne;
        base::oteBlancsExtremes(a.phraseLue);
        if (a.phraseLue.empty()) continue;
        prepareAnalysePhrase(a);
        reconnaissancePhrases().reconnaitPhrase(a);
        if (a.erreur != 0 || !gestionnaireReglage(a.numeroPhrase)) continue;
        EXPECT_EQ(relit(ligne), 0) << plat::cp1252ToUtf8(ligne);
        ++relues;
    }
    // A floor on the lines really handled, so that the test cannot pass with nearly all of them
    // skipped.
    EXPECT_GE(relues, 10);
    std::string apres;
    ASSERT_EQ(ecritTexteFigure(f, apres), 0);
    // Compared in UTF-8 so that the accents stay readable when a failure prints the two texts.
    EXPECT_EQ(plat::cp1252ToUtf8(apres), plat::cp1252ToUtf8(avant));
    EXPECT_EQ(particularitesDessin(f, A), particularites);
    EXPECT_EQ(segment.motStyle, styleSegment.motStyle);
    EXPECT_EQ(f.planIsoleActif, 1);
    EXPECT_EQ(f.octetValeursPartagees, 0);
    EXPECT_EQ(f.planIsoleIndefini, 0);
    // The test sets no equation itself. A coefficient of z that is not 0 shows that reading the
    // line worked out the plane from A, B and C, beyond storing the three points.
    EXPECT_NE(f.equationPlanIsole[2], 0) << "the isolated plane ABC is z = 0";
}

TEST_F(ReglagesEspace, APointShowsItsTextInPlaceOfItsName) {
    // The two blanks before the last word are part of the text and must be kept as they are.
    EXPECT_EQ(executeReglage("A la place de A, afficher en grand: Le Sommet  A"), 0);
    EXPECT_EQ(texteAffichageObjet(f, A), "Le Sommet  A");
    EXPECT_EQ(nomObjet(f, A), "A");
    EXPECT_EQ(nomObjet(f, B), "B") << "the other entries of the names text keep their place";
    EXPECT_TRUE(avecMarquesNumeriques(objetNumero(f, A).style));
    // Asking for the object's own name removes the replacement: the stored text becomes empty and
    // the mark in the style goes with it.
    EXPECT_EQ(executeReglage("A la place de A, afficher: A"), 0);
    EXPECT_EQ(texteAffichageObjet(f, A), "");
    EXPECT_FALSE(avecMarquesNumeriques(objetNumero(f, A).style));
    EXPECT_EQ(executeReglage("A la place de o, afficher: origine"), erreurDonneeIncorrecteTexte);
    // Builds the line the way the writer does, with the object and its text as two fields
    // separated by a semicolon.
    const std::string ligne = ligneTexteFigure(phraseAfficherALaPlace, "B;deux mots", 0);
    EXPECT_EQ(relit(ligne), 0);
    EXPECT_EQ(texteAffichageObjet(f, B), "deux mots");
}

TEST_F(ReglagesEspace, FreeValuesAreCheckedByTheKindOfObject) {
    const std::uint8_t m = essai::creeObjet(f, codePointSurSegment, "M", {A, B}, {2, 0, 0, 0.5, 0.01}, {"0.01"});
    static std::vector<double> places;
    places.clear();
    // Stands for the code that moves the objects and notes the values handed to it, so the test
    // sees them after checking and rounding.
    crochetsCommandes().placeObjetsLibres = [](TfigureKorimble&, const TensembleObjets&, std::span<const double> v,
                                               bool) {
        places.assign(v.begin(), v.end());
        return true;
    };
    // Slightly past the end of the segment is taken as a rounding matter: 1.0000005 is passed on
    // as exactly 1, whereas 1.1 is refused.
    EXPECT_EQ(executeReglage("Objet libre M, paramètre: 1.0000005"), 0);
    EXPECT_EQ(places, std::vector<double>{1});
    EXPECT_TRUE(f.objetsValeursEcrites.contient(m));
    EXPECT_EQ(executeReglage("Objet libre M, paramètre: 1.1"), erreurValeurObjetLibre);
    EXPECT_EQ(executeReglage("Objet libre A, paramètres: 1, 2, 3"), 0);
    EXPECT_EQ(places, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(executeReglage("Objet libre d, paramètre: 1"), erreurObjetNonLibre);
    // A point on a sphere: its longitude, then its latitude, as the writer writes them.
    essai::creeObjet(f, codePointLibreSphere, "N", {}, {0, 0, 0, 0, 0}, {"0"});
    struct Cas {
        const char* ligne;
        std::uint16_t erreur;
    };
    // The limits themselves are accepted, 180 for the longitude and 90 either way for the
    // latitude, while -180.000001 is already refused.
    const Cas cas[] = {
        {"Objet libre N, paramètres: -125.5, -6", 0},
        {"Objet libre N, paramètres: 180, 90", 0},
        {"Objet libre N, paramètres: -179.5, -90", 0},
        {"Objet libre N, paramètres: -180.000001, 0", erreurValeurObjetLibre},
        {"Objet libre N, paramètres: 180.5, 0", erreurValeurObjetLibre},
        {"Objet libre N, paramètres: 0, 90.5", erreurValeurObjetLibre},
        {"Objet libre N, paramètres: 0, -91", erreurValeurObjetLibre},
    };
    for (const Cas& c : cas) {
        // Emptied at each turn so that the two values counted come from this sentence and not from
        // an earlier one.
        places.clear();
        EXPECT_EQ(executeReglage(c.ligne), c.erreur) << c.ligne;
        if (c.erreur == 0) {
            EXPECT_EQ(places.size(), 2u) << c.ligne;
        }
    }
    // A longitude of -180 is the meridian of +180, where the point is kept.
    EXPECT_EQ(executeReglage("Objet libre N, paramètres: -180, 20"), 0);
    EXPECT_EQ(places, (std::vector<double>{180, 20}));
    // TearDown resets the interface hooks but not the command hooks, so this one has to be removed
    // here.
    crochetsCommandes().placeObjetsLibres = nullptr;
}

// Only a function that is not the last object waits in the objects to update: the last one is
// brought up to date by its own creation.
TEST_F(ReglagesEspace, FunctionValuesMarkTheFunctionToUpdateWhenItIsNotLast) {
    const std::uint8_t g = essai::creeObjet(f, codeFonctionParValeurs, "g");
    EXPECT_EQ(executeReglage("Valeurs pour g: (1,2) (3,4)"), 0);
    // g is the last object at this point, so it is not put among the objects to update.
    EXPECT_FALSE(f.ensembleDialogue.contient(g));
    // Creating h2 after g is what changes the outcome: the next sentence for g is of the same kind
    // as the first, but now marks it.
    const std::uint8_t h2 = essai::creeObjet(f, codeFonctionParValeurs, "h2");
    EXPECT_EQ(executeReglage("Valeurs pour g: (5,6)"), 0);
    EXPECT_TRUE(f.ensembleDialogue.contient(g));
    EXPECT_FALSE(f.ensembleDialogue.contient(h2));
    const std::vector<std::string> lignes = lignesValeursFonction(f, g);
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_NE(lignes[0].find("(5,6)"), std::string::npos) << lignes[0];
    EXPECT_EQ(executeReglage("Valeurs pour k: (1,2)"), erreurPasFonctionParValeurs);
}

// The reference of a point's step is kept through its line; a number's line gives none.
TEST_F(ReglagesEspace, APointsStepReferenceReadsBack) {
    const std::uint8_t m = essai::creeObjet(f, codePointSurSegment, "M", {A, B}, {2, 0, 0, 0.5, 0.01}, {"0.01"});
    // The two words are the two states of the reference, so both are written and read.
    for (const char* mot : {"/ Uxyz", "/ segment"}) {
        const std::string phrase = std::string("Pas de pilotage au clavier de M: 0.02 (") + mot + ", modifiable)";
        EXPECT_EQ(executeReglage(phrase), 0) << phrase;
        const std::string ligne = lignePasPilotage(f, m);
        // Copied by value, because the mark of the object itself is changed on the next line.
        const TdescripteurObjet avant = objetNumero(f, m);
        // Turns the reference to the opposite one, so that a line read back without setting it
        // would be noticed.
        fixeMarqueObjet(objetNumero(f, m), marqueAutreSolution, !referencePasPilotage(avant));
        EXPECT_EQ(relit(ligne), 0) << plat::cp1252ToUtf8(ligne);
        EXPECT_EQ(referencePasPilotage(objetNumero(f, m)), referencePasPilotage(avant)) << mot;
        EXPECT_EQ(lignePasPilotage(f, m), ligne);
    }
}

TEST_F(ReglagesEspace, WindowActionsGoThroughTheInterfaceHooks) {
    static std::vector<std::uint16_t> postees;
    postees.clear();
    crochetsInterface().posteCommande = [](TfigureKorimble&, std::uint16_t c) { postees.push_back(c); };
    EXPECT_EQ(executeReglage("Affichage en gros caractères"), 0);
    EXPECT_TRUE(postees.empty()) << "a figure without a window posts nothing";
    // Any handle but zero will do: the fake hook notes the command and does not use the window.
    f.fenetreFigure = plat::Hwnd{1};
    EXPECT_EQ(executeReglage("Affichage en gros caractères"), 0);
    // The made-up handle is removed at once, before anything in the clean-up can take it for a
    // real window.
    f.fenetreFigure = {};
    EXPECT_EQ(postees, std::vector<std::uint16_t>{commandeGrosCaracteres});
}

}  // namespace
}  // namespace kr
