// Whole space figure texts read back: the header's language, the end line, the lines that count
// in the faulty line's number, remarks and deferred start-up lines, the comment, prototype
// blocks, undo snapshots, templates, and the round trip through the writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/chainefixe.h"
#include "base/gardes.h"
#include "base/pilotagelibre.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/annulation.h"
#include "space/model/nouvellefigure.h"
#include "space/model/suppression.h"
#include "space/text/reglagesfigure.h"
#include "figurelue.h"
#include "testing/etatfigureespace.h"
#include "testing/nominterne.h"
#include "testing/tirageforce.h"

namespace kr {
namespace {

class LectureEspace : public essai::TexteLuEspace {
protected:
    static std::string demarrage(const TfigureKorimble& g) { return g.texteDemarrage ? g.texteDemarrage : ""; }
    static std::string commentaire(const TfigureKorimble& g) {
        return g.texteCommentaire ? utf8(g.texteCommentaire) : "";
    }
    int objetNomme(const std::string& nom) { return numeroObjetDesigne(f, nom); }
    // A figure file of the test data, byte for byte.
    static std::string fichierFigure(const std::string& nom) {
        const char* donnees = std::getenv("VK_TESTDATA");
        std::ifstream fichier(std::string(donnees ? donnees : "testdata") + "/figures/" + nom, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(fichier), {});
    }
};

const std::string lectureEntete = "Figure Korimble";
const std::string lecturePoint = "A point libre dans l'espace";

TEST_F(LectureEspace, TheNineLineTextKeepsItsRemarkStartUpLineAndCommentAndWritesBackTheSame) {
    demarrageDiffere = true;
    const std::vector<std::string> neuf = {lectureEntete, "Numéro de version: 1", lecturePoint,
                                           "   Objet libre A, paramètres: 1, 2, 3", "% remarque",
                                           "Démarrer en mode trace", "Commentaire", "Bonjour", "Fin de la figure"};
    ASSERT_EQ(lit(neuf, 2), 0);
    const int a = objetNomme("A");
    ASSERT_NE(a, 0);
    EXPECT_EQ(reelNumero(f, objet(f, a).premierReel), 1);
    EXPECT_EQ(reelNumero(f, objet(f, a).premierReel + 1), 2);
    EXPECT_EQ(reelNumero(f, objet(f, a).premierReel + 2), 3);
    EXPECT_EQ(demarrage(f), "\r\n% remarque\r\n;\\;2267");
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(commentaire(f), "Bonjour");
    const std::string t = utf8(ecrit(f));
    const std::size_t remarque = t.find("\r\n% remarque\r\nDémarrer en mode trace\r\n\r\nCommentaire\r\nBonjour\r\nFin de la figure");
    EXPECT_NE(remarque, std::string::npos) << t;

    essai::FigureNeuve autre;
    std::vector<std::string> faux = neuf;
    faux[5] = "Bonjour le monde";
    EXPECT_EQ(lit(*autre, faux, 2), 6);
    EXPECT_NE(numeroObjetDesigne(*autre, "A"), 0);
    EXPECT_EQ(autre->texteDemarrage, nullptr);
    EXPECT_EQ(autre->texteCommentaire, nullptr);
}

TEST_F(LectureEspace, BlankTabAndRemarkLinesCountInTheFaultyLinesNumber) {
    EXPECT_EQ(lit({lectureEntete, "", "\t", "% remarque", lecturePoint, " \t ", "n'importe quoi", "B point libre dans l'espace"}), 7);
    EXPECT_NE(objetNomme("A"), 0);
    EXPECT_EQ(objetNomme("B"), 0);
    EXPECT_EQ(f.texteDemarrage, nullptr);
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.back().text, "n'importe quoi");
    EXPECT_EQ(boites.demandes.back().caption, phraseDeNumero(erreurPhraseIncorrecte));
    // Lone CR and lone LF are line breaks too.
    essai::FigureNeuve autre;
    EXPECT_EQ(litTexteFigure(*autre, cp("Figure Korimble\r\rA point libre dans l'espace\n\nrien"), 1), 5);
}

TEST_F(LectureEspace, AnEmptyTextReadsAndChangesNothing) {
    EXPECT_EQ(litTexteFigure(f, "", 2), 0);
    EXPECT_EQ(litTexteFigure(f, "\r\n \t\r\n", 2), 0);
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis);
    EXPECT_EQ(f.texteDemarrage, nullptr);
    EXPECT_EQ(f.texteCommentaire, nullptr);
}

TEST_F(LectureEspace, TheTextEndsAtItsFirstEndLineAndTheCommentKeepsTheWordsOfTheEnd) {
    struct Cas {
        std::vector<std::string> lignes;
        const char* commentaire;
    };
    const std::vector<Cas> cas = {
        {{lectureEntete, "Commentaire", "le mot Fin de la figure ici", "  Fin de la figure  ", "suite", "Fin de la figure"},
         "le mot Fin de la figure ici\r\n  Fin de la figure  \r\nsuite"},
        {{lectureEntete, "Commentaire", "Bonjour", "", "   "}, "Bonjour"},
        {{lectureEntete, "Commentaire", "Fin de la figure"}, ""},
        {{lectureEntete, "Commentaire", "Bonjour", "Fin de la figure", "après la fin"}, "Bonjour"},
    };
    for (const Cas& c : cas) {
        essai::FigureNeuve g;
        EXPECT_EQ(lit(*g, c.lignes), 0);
        EXPECT_EQ(commentaire(*g), c.commentaire);
    }
    // Lines after the end line are not read; before any comment, the first end line ends the
    // text.
    EXPECT_EQ(lit({lectureEntete, lecturePoint, "Fin de la figure", "n'importe quoi"}), 0);
    EXPECT_NE(objetNomme("A"), 0);
    essai::FigureNeuve g;
    EXPECT_EQ(lit(*g, {lectureEntete, lecturePoint, "Fin de la figure", "B point libre dans l'espace", "Fin de la figure"}), 0);
    EXPECT_EQ(g->nombreObjets, f.nombreObjets);
}

TEST_F(LectureEspace, LinesOfUpTo255CharactersReadALongerOneIsFaulty) {
    const std::string remarque = "%" + std::string(254, 'r');
    EXPECT_EQ(lit({lectureEntete, "  " + remarque + "  "}), 0);
    EXPECT_EQ(demarrage(f), "\r\n" + remarque);
    essai::FigureNeuve autre;
    EXPECT_EQ(lit(*autre, {lectureEntete, lecturePoint, remarque + "r", "B point libre dans l'espace"}), 3);
    EXPECT_EQ(numeroObjetDesigne(*autre, "B"), 0);
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.back().text.size(), longueurMaxLigneTexteLu);
}

TEST_F(LectureEspace, StartUpLinesPastTheirCapacityStopTheReadWith535AtThatLine) {
    // 79 remarks of 250 characters take 79 x 252 of the 20,000; the 80th does not fit.
    std::vector<std::string> lignes = {lectureEntete};
    for (int k = 0; k < 80; ++k) lignes.push_back("%" + std::string(249, 'x'));
    lignes.push_back(lecturePoint);
    EXPECT_EQ(lit(lignes), 81);
    EXPECT_EQ(f.texteDemarrage, nullptr);
    EXPECT_EQ(objetNomme("A"), 0);
    bool saturee = false;
    for (const auto& b : boites.demandes) saturee = saturee || b.text.find(phraseDeNumero(phraseStructureSaturee)) != std::string::npos;
    EXPECT_TRUE(saturee);
    lignes.erase(lignes.begin() + 1);
    essai::FigureNeuve autre;
    EXPECT_EQ(lit(*autre, lignes), 0);
    EXPECT_EQ(std::string(autre->texteDemarrage).size(), 79u * 252u);
}

TEST_F(LectureEspace, ATextReadsInTheLanguageOfItsHeaderAndTheUsersLanguageStays) {
    installeLangue(2);
    EXPECT_EQ(lit({lectureEntete, lecturePoint, "Fin de la figure"}), 0);
    EXPECT_NE(objetNomme("A"), 0);
    EXPECT_EQ(table().langue, 2);
    // Without a header: the current language; French for a language the library has no table of.
    essai::FigureNeuve anglais;
    EXPECT_EQ(lit(*anglais, {"A free point in space"}), 0);
    EXPECT_EQ(lit(*anglais, {lecturePoint}), 1);
    installeLangue(4);
    essai::FigureNeuve espagnol;
    EXPECT_EQ(lit(*espagnol, {lecturePoint, "Fin de la figure", "rien"}), 0);
    EXPECT_NE(numeroObjetDesigne(*espagnol, "A"), 0);
    EXPECT_EQ(table().langue, 4);
}

// The plane library puts a language in force before this library's tables follow it: a text in
// that language still reads with its templates, which stay installed after.
TEST_F(LectureEspace, ATextInTheSharedLanguageReadsWithItsTemplatesWhereTheTablesReadAnother) {
    table().langue = table().langueSauvee = 2;
    ASSERT_EQ(reconnaissancePhrases().langue(), 1);
    EXPECT_EQ(lit({"Korimble figure (English)", "A free point in space", "B free point in space", "s segment [AB]",
                   "End of the figure"}),
              0);
    EXPECT_NE(objetNomme("s"), 0);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(table().langue, 2);
    EXPECT_EQ(reconnaissancePhrases().langue(), 2);
}

TEST_F(LectureEspace, APrototypeBlockReadsInTheLanguageOfTheHeaderAndItsSentencesCreate) {
    installeLangue(2);
    const std::vector<std::string> texte = {
        lectureEntete, "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
        "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
        "Résultat (point):", "Aide particulière non écrite.", "Fin de [Milieu]", lecturePoint,
        "B point libre dans l'espace", "I milieu de AB", "Fin de la figure"};
    ASSERT_EQ(lit(texte), 0) << (boites.demandes.empty() ? "" : boites.demandes.back().text);
    EXPECT_EQ(table().langue, 2);
    ASSERT_NE(f.listePrototypes, nullptr);
    EXPECT_NE(f.listePrototypes->prototypes[0], nullptr);
    const int i = objetNomme("I");
    ASSERT_NE(i, 0);
    EXPECT_EQ(objet(f, i).prototypeObjet, 1);
}

// A figure with a prototype whose objects hold a remark, and every kind of settings sentence,
// read back from its written text into the same figure, whose text is the same again.
TEST_F(LectureEspace, AFigureWithAPrototypeAndItsSettingsReadsBackToTheSameFigure) {
    const std::string texte = fichierFigure("reglages-espace.k3w");
    ASSERT_FALSE(texte.empty());
    ASSERT_EQ(litTexteFigure(f, texte, 2), 0) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
    ASSERT_NE(f.listePrototypes, nullptr);
    const std::string ecrit1 = ecrit(f);
    EXPECT_NE(ecrit1.find("\r\n% le point B est le second\r\nDescription de l'interface\r\n"), std::string::npos)
        << utf8(ecrit1);
    essai::FigureNeuve relue;
    ASSERT_EQ(litTexteFigure(*relue, ecrit1, 2), 0) << utf8(ecrit1);
    EXPECT_EQ(difference(vktest::etatFigureEspace(f), vktest::etatFigureEspace(*relue)), "");
    EXPECT_EQ(utf8(ecrit(*relue)), utf8(ecrit1));
    EXPECT_TRUE(boites.demandes.empty());
}

// The zoom and rotation lines read and saved unchanged are written as they were read, at the
// first save and at every save after it: written again from their values they would move in
// their last decimals ("78446.937742" would come back "78446.93774199999"). Once the view has
// moved, they are the view's.
TEST_F(LectureEspace, ViewLinesSavedUnchangedAreWrittenAsTheyWereRead) {
    struct Vue {
        std::string zoom;
        std::array<std::string, 3> angles;
    };
    std::vector<Vue> vues = {
        {"78446.937742", {"-20", "25", "0"}},
        {"12345.678901", {"78446.937742", "-389.289331", "33.33333333333"}},
        {"0.0000123456789", {"1.000000000001", "-0.000001", "359.999999"}},
        // Written otherwise than the writer would: kept as they are.
        {"0.10", {"-20.0", "025", "-0"}},
        // A plus sign, as a teacher may write it, kept too.
        {"+0.25000", {"+20", "+25.0", "+0"}},
    };
    // Zooms over their whole range with 10 significant digits, angles of a few turns with 6 to 10
    // decimals.
    std::mt19937_64 alea(116);
    const auto texte = [](double v, int decimales) {
        char t[64];
        std::snprintf(t, sizeof t, "%.*f", decimales, v);
        return std::string(t);
    };
    while (vues.size() < 150) {
        const double zoom = std::pow(10.0, std::uniform_real_distribution(-4.99, 4.99)(alea));
        Vue v{texte(zoom, std::max(0, 9 - static_cast<int>(std::floor(std::log10(zoom))))), {}};
        for (std::string& a : v.angles)
            a = texte(std::uniform_real_distribution(-1000.0, 1000.0)(alea), std::uniform_int_distribution(6, 10)(alea));
        vues.push_back(v);
    }
    for (const Vue& v : vues) {
        const std::string zoom = "Uxyz par rapport à la petite dimension de la fenêtre: " + v.zoom;
        const std::string rotations =
            "Rotations de Rxyz: verticale: " + v.angles[0] + " horizontale: " + v.angles[1] + " frontale: " + v.angles[2];
        SCOPED_TRACE(zoom + "\n" + rotations);
        essai::FigureNeuve lue;
        ASSERT_EQ(lit(*lue, {lectureEntete, zoom, rotations, lecturePoint, "Fin de la figure"}, 2), 0);
        const std::string ecrit1 = ecrit(*lue);
        EXPECT_NE(utf8(ecrit1).find("\r\n" + zoom + "\r\n" + rotations + "\r\n"), std::string::npos) << utf8(ecrit1);
        essai::FigureNeuve relue;
        ASSERT_EQ(litTexteFigure(*relue, ecrit1, 2), 0);
        EXPECT_EQ(utf8(ecrit(*relue)), utf8(ecrit1));
        EXPECT_EQ(relue->zoom, lue->zoom);
        EXPECT_EQ(relue->angleVertical, lue->angleVertical);
        EXPECT_EQ(relue->angleHorizontal, lue->angleHorizontal);
        EXPECT_EQ(relue->angleFrontal, lue->angleFrontal);
    }
    essai::FigureNeuve tournee;
    ASSERT_EQ(lit(*tournee, {lectureEntete, "Uxyz par rapport à la petite dimension de la fenêtre: 0.20",
                             "Rotations de Rxyz: verticale: -20.0 horizontale: 25 frontale: 0", "Fin de la figure"}),
              0);
    tournee->zoom = 0.25;
    tournee->angleVertical = 0;
    const std::string ecrit1 = utf8(ecrit(*tournee));
    EXPECT_NE(ecrit1.find("\r\nUxyz par rapport à la petite dimension de la fenêtre: 0.25\r\n"
                          "Rotations de Rxyz: verticale: 0 horizontale: 25 frontale: 0\r\n"),
              std::string::npos)
        << ecrit1;
}

// Values longer than the formula reader reads (80 characters) stop no read: a number is read
// whole, however long, as the writer writes a large one; a formula on its first 80 characters.
// Every object is read, and the figure reads back from its text.
TEST_F(LectureEspace, ValuesLongerThanTheFormulaReaderReadsKeepEveryObject) {
    const std::string texte = fichierFigure("valeurs-longues.k3w");
    ASSERT_FALSE(texte.empty());
    ASSERT_EQ(litTexteFigure(f, texte, 2), 0) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
    EXPECT_TRUE(boites.demandes.empty());
    for (const char* nom : {"A", "B", "C", "p", "t", "I"}) EXPECT_NE(objetNomme(nom), 0) << nom;
    EXPECT_EQ(f.zoom, 0.25);
    EXPECT_EQ(reelObjet(f, objetNomme("t"), 1), 1e100);
    // "10+0+...+0+5" read on its first 80 characters.
    EXPECT_EQ(f.pasRotationClavier, 10);
    const std::string ecrit1 = ecrit(f);
    const std::string zoom = "Uxyz par rapport à la petite dimension de la fenêtre: 0.25" + std::string(76, '0') + "1";
    EXPECT_NE(utf8(ecrit1).find("\r\n" + zoom + "\r\n"), std::string::npos) << utf8(ecrit1);
    essai::FigureNeuve relue;
    ASSERT_EQ(litTexteFigure(*relue, ecrit1, 2), 0) << utf8(ecrit1);
    EXPECT_EQ(difference(vktest::etatFigureEspace(f), vktest::etatFigureEspace(*relue)), "");
    EXPECT_EQ(utf8(ecrit(*relue)), utf8(ecrit1));
}

// A step its keys or a formula left in the real, away from its stored text, is written in
// digits: the figure is written only when its line reads back as the same step.
TEST_F(LectureEspace, StepsOfEveryMagnitudeAreWrittenOnlyAsTheyReadBack) {
    struct Cas {
        double pas;
        bool ecrit;
    };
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
    for (const Cas& c : cas) {
        essai::FigureNeuve g;
        g->rectangleClient = f.rectangleClient;
        ASSERT_EQ(lit(*g, {lectureEntete, lecturePoint, "Objet libre A, paramètres: 1, 2, 3"}), 0);
        const int a = numeroObjetDesigne(*g, "A");
        fixeReel(*g, a, objet(*g, a).nbReels, c.pas);
        std::string texte;
        const bool donne = ecritTexteFigure(*g, texte) == 0;
        EXPECT_EQ(donne, c.ecrit) << c.pas;
        if (!donne) continue;
        essai::FigureNeuve relue;
        relue->rectangleClient = f.rectangleClient;
        const std::int32_t lu = litTexteFigure(*relue, texte, 2);
        EXPECT_EQ(lu, 0) << c.pas;
        if (lu != 0) continue;
        const int r = numeroObjetDesigne(*relue, "A");
        EXPECT_EQ(reelObjet(*relue, r, objet(*relue, r).nbReels), c.pas);
        EXPECT_EQ(utf8(ecrit(*relue)), utf8(texte)) << c.pas;
    }
}

// A prompt longer than its field is kept as it reads back after a save: the cut leaves no blank
// at its end, so that the figure read back is the figure written.
TEST_F(LectureEspace, APromptLongerThanItsFieldReadsBackAsItWasKept) {
    const std::string gardee = std::string(75, 'a') + "1234";
    const std::vector<std::string> texte = {
        lectureEntete, "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
        "Description de l'interface", "M milieu de AB", gardee + " (point):", "Antécédent 2 (point):",
        "Résultat (point):", "Fin de [Milieu]", lecturePoint, "Fin de la figure"};
    ASSERT_EQ(lit(texte), 0) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
    ASSERT_NE(f.listePrototypes, nullptr);
    ASSERT_NE(f.listePrototypes->prototypes[0], nullptr);
    EXPECT_EQ(f.listePrototypes->prototypes[0]->invites[0].str(), gardee);
    const std::string ecrit1 = ecrit(f);
    essai::FigureNeuve relue;
    ASSERT_EQ(litTexteFigure(*relue, ecrit1, 2), 0) << utf8(ecrit1);
    EXPECT_EQ(difference(vktest::etatFigureEspace(f), vktest::etatFigureEspace(*relue)), "");
    EXPECT_EQ(utf8(ecrit(*relue)), utf8(ecrit1));
}

// A free number whose interval cannot be computed is undefined; the parameter line written for
// it reads back, and so does every line after it.
TEST_F(LectureEspace, AFreeNumberOfAnUndefinedIntervalReadsBackWithWhatFollows) {
    for (const char* libre : {"n entier libre de [0,10!]", "n réel libre de [0,10!]"}) {
        SCOPED_TRACE(libre);
        essai::FigureNeuve lue;
        ASSERT_EQ(lit(*lue, {lectureEntete, libre, lecturePoint, "Fin de la figure"}), 0)
            << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
        const std::string ecrit1 = ecrit(*lue);
        essai::FigureNeuve relue;
        ASSERT_EQ(litTexteFigure(*relue, ecrit1, 2), 0) << utf8(ecrit1);
        EXPECT_NE(numeroObjetDesigne(*relue, "A"), 0);
        EXPECT_EQ(utf8(ecrit(*relue)), utf8(ecrit1));
    }
}

TEST_F(LectureEspace, AFaultyPrototypeBlockStopsTheReadAndLeavesNoList) {
    EXPECT_NE(lit({lectureEntete, "Début de [Milieu]", "A point donné", "Fin de [Milieu]", lecturePoint}), 0);
    EXPECT_EQ(f.listePrototypes, nullptr);
}

// The object lines of a block follow the block's rules, not only the figure reader's: a "%"
// starts a comment anywhere in them, and none is longer than 250 characters, comment included.
TEST_F(LectureEspace, ObjectLinesOfABlockTakeCommentsAndKeepTheLengthLimit) {
    // A line of n characters: the sentence, then a comment to make up the length.
    auto avecRemarque = [](const std::string& phrase, std::size_t n) {
        std::string l = phrase + "  % remarque ";
        return l + std::string(n - cp(l).size(), 'x');
    };
    // The result's drawing in n characters (from 17 on), which the figure reader alone takes up
    // to 255: blue, then as many reds and blues as make up the length.
    auto dessin = [](std::size_t n) {
        std::string l = "Dessin de M: bleu";
        std::size_t rouges = 0;
        while ((n - l.size() - 7 * rouges) % 6 != 0) ++rouges;
        for (std::size_t k = 0; k < rouges; ++k) l += ", rouge";
        while (l.size() < n) l += ", bleu";
        return l;
    };
    struct Cas {
        std::string donne, dessin;
        std::int32_t faute;  // the line of the whole text that is refused, or 0
    };
    const Cas cas[] = {
        {"B point donné % le second", "", 0},
        {avecRemarque("B point donné", 250), "", 0},
        {"\tB point donné\t%% deux fois %", "Dessin de M: rouge % la couleur", 0},
        {avecRemarque("B point donné", 251), "", 4},
        {"B point donné", dessin(250), 0},
        {"B point donné", dessin(251), 6},
        {"B point donné", "  " + dessin(255), 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.donne + " / " + c.dessin);
        essai::FigureNeuve g;
        EXPECT_EQ(lit(*g, {lectureEntete, "Début de [Milieu]", "A point donné", c.donne, "M milieu du segment [AB]",
                           c.dessin, "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):",
                           "Antécédent 2 (point):", "Résultat (point):", "Fin de [Milieu]", lecturePoint}),
                  c.faute)
            << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
        if (c.faute != 0) continue;
        ASSERT_NE(g->listePrototypes, nullptr);
        const Tprototype* p = g->listePrototypes->prototypes[0];
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->nombreDonnes, 2);
        EXPECT_EQ(p->phraseModele, "#1 milieu de #2");
        EXPECT_EQ(p->dessinResultat, c.dessin.empty() ? 0 : 1);
        EXPECT_NE(numeroObjetDesigne(*g, "A"), 0);
    }
}

TEST_F(LectureEspace, CodedLinesReadAsTheirSentences) {
    EXPECT_EQ(lit({lectureEntete, ";\\;2009;\\;A", ";\\;2207;\\;1"}), 0);
    EXPECT_NE(objetNomme("A"), 0);
}

TEST_F(LectureEspace, TheStartUpLinesRunWithoutRemarksAndWithoutTheTextAfterAPercentSign) {
    const std::string t = "\r\n% une remarque\r\n  A point libre dans l'espace \t% pour voir\r\n\r\n;\\;2267";
    CurseurTexte c{t};
    std::string ligne;
    std::vector<std::string> lues;
    while (ligneSuivanteDemarrage(c, ligne)) lues.push_back(ligne);
    EXPECT_EQ(lues, (std::vector<std::string>{"A point libre dans l'espace", ";\\;2267"}));
}

TEST_F(LectureEspace, ATemplateIsInstalledOnlyWhenItReadsAndWithoutAnyMessage) {
    const std::string dossier = ::testing::TempDir();
    auto ecritFichier = [&](const std::string& nom, const std::string& contenu) {
        std::ofstream(dossier + nom, std::ios::binary) << contenu;
        base::ChaineCourte n;
        n.affecte(vktest::nomInterne(dossier + nom));
        return n;
    };
    char* avant = table().texteFigureNouvelleKR;
    const std::string bon = joint({lectureEntete, lecturePoint, "Fin de la figure"});
    const base::ChaineCourte nomBon = ecritFichier("modele_bon.k3w", bon);
    const base::ChaineCourte nomFaux = ecritFichier("modele_faux.k3w", joint({lectureEntete, "rien"}));
    const base::ChaineCourte nomLong = ecritFichier("modele_long.k3w", bon + std::string(65536, ' '));
    base::ChaineCourte absent;
    absent.affecte(vktest::nomInterne(dossier + "absent.k3w"));
    EXPECT_FALSE(KRInstalleTexteFigureNouvelle(&nomFaux));
    EXPECT_FALSE(KRInstalleTexteFigureNouvelle(&nomLong));
    EXPECT_FALSE(KRInstalleTexteFigureNouvelle(&absent));
    EXPECT_EQ(table().texteFigureNouvelleKR, avant);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_TRUE(KRInstalleTexteFigureNouvelle(&nomBon));
    ASSERT_NE(table().texteFigureNouvelleKR, nullptr);
    EXPECT_EQ(std::string(table().texteFigureNouvelleKR), bon);
    EXPECT_EQ(testeTexteFigureNouvelle(joint({lectureEntete, lecturePoint, "rien"})), 3);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(LectureEspace, UndoAndRedoGoThroughTheRealWriterAndReader) {
    ASSERT_EQ(lit({lectureEntete, lecturePoint, "   Objet libre A, paramètres: 1, 2, 3", "B point libre dans l'espace",
                   "   Objet libre B, paramètres: 4, 5, 6", "s segment [AB]"}),
              0);
    const std::string avant = ecrit(f);
    ASSERT_TRUE(empileAnnulation(f, f));
    TensembleObjets b;
    b.ajoute(static_cast<unsigned>(objetNomme("B")));
    supprimeEnsembleSansSauvegarde(f, b);
    ASSERT_EQ(objetNomme("s"), 0);
    const std::string apres = ecrit(f);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(ecrit(f), avant);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(ecrit(f), apres);
    oublieAnnulations(f);
}

// Undo of a deletion brings the figure back as it was whatever its size: a comment past the
// 64 KB a text holds, and the prototypes with the objects they made, come back whole; redo
// brings the deletion back. The texts are compared with the comment set aside, which alone
// would not fit in one.
TEST_F(LectureEspace, UndoOfADeletionBringsBackTheWholeFigureWhateverItsSize) {
    const std::vector<std::string> prototype = {
        "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
        "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
        "Résultat (point):", "Aide particulière non écrite.", "Fin de [Milieu]"};
    struct Cas {
        const char* nom;
        std::size_t commentaire;
        bool avecPrototype;
    };
    const Cas cas[] = {{"a small figure", 0, false},
                       {"a comment of 70,000 characters", 70000, false},
                       {"prototypes and a long comment", 70000, true}};
    const auto commentaireDe = [](const TfigureKorimble& g) { return std::string(g.texteCommentaire ? g.texteCommentaire : ""); };
    const auto texteSansCommentaire = [](TfigureKorimble& g) {
        char* mis = std::exchange(g.texteCommentaire, nullptr);
        std::string t = ecrit(g);
        g.texteCommentaire = mis;
        return t;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        essai::FigureNeuve figure;
        TfigureKorimble& g = *figure;
        std::vector<std::string> lignes = {lectureEntete};
        if (c.avecPrototype) lignes.insert(lignes.end(), prototype.begin(), prototype.end());
        for (const char* l : {"A point libre dans l'espace", "   Objet libre A, paramètres: 1, 2, 3",
                              "B point libre dans l'espace", "   Objet libre B, paramètres: 4, 5, 6",
                              "C point libre dans l'espace", "s segment [AB]"})
            lignes.push_back(l);
        if (c.avecPrototype) lignes.push_back("I milieu de AB");
        ASSERT_EQ(lit(g, lignes), 0) << (boites.demandes.empty() ? "" : boites.demandes.back().text);
        std::string commentaire;
        for (std::size_t k = 0; k < c.commentaire; ++k) commentaire += k % 61 == 60 ? '\n' : static_cast<char>('a' + k % 26);
        if (!commentaire.empty()) g.texteCommentaire = nouveauTexte(commentaire);
        const std::string avant = texteSansCommentaire(g);

        TensembleObjets b;
        b.ajoute(static_cast<unsigned>(numeroObjetDesigne(g, "B")));
        ASSERT_TRUE(supprimeEnsemble(g, b));
        ASSERT_EQ(numeroObjetDesigne(g, "s"), 0);
        const std::string apres = texteSansCommentaire(g);
        ASSERT_NE(apres, avant);

        ASSERT_TRUE(annule(g));
        EXPECT_EQ(texteSansCommentaire(g), avant);
        EXPECT_TRUE(commentaireDe(g) == commentaire) << commentaireDe(g).size() << " characters";
        if (c.avecPrototype) {
            const int i = numeroObjetDesigne(g, "I");
            ASSERT_NE(i, 0);
            EXPECT_EQ(objet(g, i).prototypeObjet, 1);
        }
        ASSERT_TRUE(annuleAnnulation(g));
        EXPECT_EQ(texteSansCommentaire(g), apres);
        EXPECT_TRUE(commentaireDe(g) == commentaire) << commentaireDe(g).size() << " characters";
        ASSERT_TRUE(annule(g));
        EXPECT_EQ(texteSansCommentaire(g), avant);
        oublieAnnulations(g);
    }
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

// A figure that takes most of the writer's steps: free points with their values, lines, a
// circle and an arc with points on them, a free real, a display, drawing particulars, view and
// protection settings, a remark, a start-up line and a comment.
const std::vector<std::string> lectureCorpus = {
    "Figure Korimble",
    "Numéro de version: 1",
    "A point libre dans l'espace",
    "   Objet libre A, paramètres: 1, 2, 3",
    "B point libre dans l'espace",
    "   Objet libre B, paramètres: 4, 0, 0",
    "C point libre dans l'espace",
    "   Objet libre C, paramètres: 0, 4, 0",
    "s segment [AB]",
    "d droite (BC)",
    "h demi-droite d'origine A passant par C",
    "c cercle d'axe d passant par A",
    "E point libre sur le cercle c",
    "   Objet libre E, paramètre: 1",
    "a arc de cercle d'axe (BC), d'origine A et d'extrémité E",
    "M point libre sur le segment s",
    "   Objet libre M, paramètre: 0.25",
    "N point libre sur la droite d",
    "P point libre sur la demi-droite h",
    "Q point libre sur le cercle c",
    "R point libre sur l'arc a",
    "   Dessin de s: trait épais, tireté, rouge",
    "   Dessin de M: nom à gauche, bleu",
    "Af affichage du texte: Bonjour; le monde",
    "Repère Rxyz affiché",
    "Projection oblique",
    "Paramètres de projection: -0.25, -0.4",
    "Figure en fil de fer",
    "Changement de vue interdit",
    "Objets protégés: A, B",
    "% remarque",
    "Démarrer en mode trace",
    "Commentaire",
    "Un commentaire",
    "sur deux lignes",
    "Fin de la figure"};

class AllerRetourEspace : public essai::TexteLuEspace {
protected:
    // The text written in each language reads back into a new figure that writes it again the
    // same.
    void verifieAllerRetour(const TfigureKorimble& source) {
        for (const TcodeLangue langue : {1, 2, 3}) {
            installeLangue(langue);
            const std::string t = ecrit(source);
            essai::FigureNeuve copie;
            copie->rectangleClient = f.rectangleClient;
            ASSERT_EQ(litTexteFigure(*copie, t, 2), 0) << int(langue) << "\n"
                                                        << utf8(t) << "\n"
                                                        << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
            EXPECT_EQ(utf8(ecrit(*copie)), utf8(t)) << int(langue);
        }
        installeLangue(1);
    }
};

// The header is the first line the reader takes, after blank lines and an editor's byte-order
// mark: the text is read in its language, whatever the user's.
TEST_F(AllerRetourEspace, TheHeaderNamesTheLanguageAfterBlankLinesOrAByteOrderMark) {
    demarrageDiffere = true;
    ASSERT_EQ(lit(lectureCorpus, 2), 0);
    for (const TcodeLangue langue : {2, 3}) {
        installeLangue(langue);
        const std::string t = ecrit(f);
        for (const std::string debut : {"\r\n", "\r\n \t\r\n", "\n\n", "\r", "\xEF\xBB\xBF", "\xEF\xBB\xBF\r\n"}) {
            SCOPED_TRACE(std::to_string(langue) + ", after " + std::to_string(debut.size()) + " bytes");
            installeLangue(1);
            essai::FigureNeuve copie;
            copie->rectangleClient = f.rectangleClient;
            ASSERT_EQ(litTexteFigure(*copie, debut + t, 2), 0)
                << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
            installeLangue(langue);
            EXPECT_EQ(utf8(ecrit(*copie)), utf8(t));
        }
    }
    installeLangue(1);
}

TEST_F(AllerRetourEspace, AFigureWrittenInEachLanguageReadsBackToTheSameText) {
    demarrageDiffere = true;
    ASSERT_EQ(lit(lectureCorpus, 2), 0) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
    verifieAllerRetour(f);
}

TEST_F(AllerRetourEspace, ANewFiguresTextReadsBackWithoutAFaultyLine) {
    verifieAllerRetour(f);
}

TEST_F(AllerRetourEspace, PointsOnTheirSupportsKeepTheirStepReferenceAfterSaveAndReload) {
    const std::vector<std::string> points = {"M", "N", "P", "Q", "R"};
    const std::vector<std::string> supports = {"segment", "repère de la droite", "repère de la demi-droite", "cercle", "arc"};
    for (const bool uxyz : {true, false}) {
        essai::FigureNeuve g;
        g->rectangleClient = f.rectangleClient;
        std::vector<std::string> lignes(lectureCorpus.begin(), lectureCorpus.end() - 1);
        for (std::size_t i = 0; i < points.size(); ++i)
            lignes.push_back("Pas de pilotage au clavier de " + points[i] + ": 0.5 (/ " + (uxyz ? std::string("Uxyz") : supports[i]) +
                             ", modifiable)");
        demarrageDiffere = true;
        ASSERT_EQ(lit(*g, lignes, 2), 0) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
        const std::string t = ecrit(*g);
        essai::FigureNeuve relue;
        relue->rectangleClient = f.rectangleClient;
        ASSERT_EQ(litTexteFigure(*relue, t, 2), 0);
        for (const std::string& p : points) {
            const int avant = numeroObjetDesigne(*g, p), apres = numeroObjetDesigne(*relue, p);
            ASSERT_NE(apres, 0) << p;
            EXPECT_EQ(objet(*g, avant).marques & marqueAutreSolution, objet(*relue, apres).marques & marqueAutreSolution)
                << p << " " << uxyz;
        }
        EXPECT_EQ(utf8(ecrit(*relue)), utf8(t));
    }
}

// "#2 = #1" takes the kind of its expression: a number made of vectors is a real, a vector not
// written with vec first is a vector; both read back from what the writer gives.
TEST_F(AllerRetourEspace, ACalculationIsARealOrAVectorByWhatItsExpressionGives) {
    ASSERT_EQ(lit({lecturePoint, "Objet libre A, paramètres: 1, 1, 1", "B point libre dans l'espace",
                   "Objet libre B, paramètres: 2, 3, 4", "D point libre dans l'espace",
                   "Objet libre D, paramètres: 4, 5, 6", "a1 = vec(A,B)&vec(A,D)", "vec(w) = 2*vec(A,B)",
                   "vec(u) = vec(A,B)+vec(A,D)", "b1 = norm(vec(u))"}),
              0)
        << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
    auto verifie = [](const TfigureKorimble& g) {
        const int a1 = numeroObjetDesigne(g, "a1"), w = numeroObjetDesigne(g, "vec(w)"),
                  u = numeroObjetDesigne(g, "vec(u)");
        ASSERT_NE(a1, 0);
        ASSERT_NE(w, 0);
        ASSERT_NE(u, 0);
        EXPECT_EQ(objet(g, a1).categorie, categorieReel);
        EXPECT_DOUBLE_EQ(reelObjet(g, a1, 1), 1 * 3 + 2 * 4 + 3 * 5);
        EXPECT_EQ(objet(g, w).categorie, categorieVecteur);
        EXPECT_DOUBLE_EQ(reelObjet(g, w, 3), 6);
        EXPECT_EQ(objet(g, u).categorie, categorieVecteur);
    };
    verifie(f);
    const std::string t = ecrit(f);
    EXPECT_NE(utf8(t).find("a1 = vec(A,B)&vec(A,D)"), std::string::npos) << utf8(t);
    essai::FigureNeuve relue;
    relue->rectangleClient = f.rectangleClient;
    ASSERT_EQ(litTexteFigure(*relue, t, 2), 0) << utf8(t);
    verifie(*relue);
    EXPECT_EQ(ecrit(*relue), t);
    verifieAllerRetour(f);
}

// An English or German text writes the colour item with its table's words and reads it back; the
// words those texts held before still read, in the background colour and in a drawing line.
TEST_F(AllerRetourEspace, TheColourItemIsWrittenWithTheTablesWordsAndTheOldWordsStillRead) {
    struct Cas {
        TcodeLangue langue;
        std::string mots, anciens;
    };
    ASSERT_EQ(lit({lecturePoint}), 0);
    const int a = numeroObjetDesigne(f, "A");
    fixeRVB(objetNumero(f, a).style, 12, 34, 56);
    f.fondPropre = 1;
    f.couleurFondPropre = 1 + 2 * 256 + 3 * 65536;
    for (const Cas& c : {Cas{2, "RGBColor(", "RGB color("}, Cas{3, "Farbe RGB(", "RGB-Farbe("}}) {
        SCOPED_TRACE(c.mots);
        installeLangue(c.langue);
        const std::string t = ecrit(f);
        EXPECT_NE(t.find(c.mots + "1,2,3)"), std::string::npos) << utf8(t);
        EXPECT_NE(t.find(c.mots + "12,34,56)"), std::string::npos) << utf8(t);
        std::string ancien = t;
        for (std::size_t p = 0; (p = ancien.find(c.mots, p)) != std::string::npos; p += c.anciens.size())
            ancien.replace(p, c.mots.size(), c.anciens);
        for (const std::string& texte : {t, ancien}) {
            essai::FigureNeuve relue;
            relue->rectangleClient = f.rectangleClient;
            ASSERT_EQ(litTexteFigure(*relue, texte, 2), 0)
                << utf8(texte) << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
            const TstyleObjet& s = objet(*relue, numeroObjetDesigne(*relue, "A")).style;
            EXPECT_EQ(s.rouge, 12);
            EXPECT_EQ(s.vert, 34);
            EXPECT_EQ(s.bleu, 56);
            EXPECT_EQ(relue->fondPropre, 1);
            EXPECT_EQ(relue->couleurFondPropre, f.couleurFondPropre);
            EXPECT_EQ(ecrit(*relue), t);
        }
    }
    installeLangue(1);
}


// A free object placed within a hair of an end of what it may take, by a line, by its key step
// or by a random draw, then written: its text reads back, into a new figure and applied to the
// figure itself, with no refusal, and leaves it where it was.
struct CasBorneEspace {
    const char* nom;
    const char* valeurs;  // the settings line's values, or null when the road places it
    void (*route)(TfigureKorimble& f) = nullptr;
};

// Where the text leaves an object: the values its line writes, then a point's place.
struct PlaceEcriteEspace {
    std::vector<double> valeurs;
    std::vector<double> point;
};

PlaceEcriteEspace placeEcrite(const TfigureKorimble& f, int k) {
    const TdescripteurObjet& o = objetNumero(f, k);
    const TobjetLibre& libre = objetLibreDeGenre(genreLibre(o.codeConstruction));
    const int premier = libre.intervalle ? 1 : libre.premierReel;
    PlaceEcriteEspace p;
    for (int i = 0; i < libre.nbReels; ++i) p.valeurs.push_back(reelObjet(f, k, premier + i));
    if (o.categorie == categoriePoint) p.point = {reelObjet1(f, k), reelObjet2(f, k), reelObjet3(f, k)};
    return p;
}

void attendMemePlace(const TfigureKorimble& f, int k, const PlaceEcriteEspace& avant, const PlaceEcriteEspace& apres,
                     const std::string& cas) {
    ASSERT_EQ(apres.valeurs.size(), avant.valeurs.size()) << cas;
    // The text keeps 11 decimals of the values; the place follows them. A longitude is the
    // same a turn apart.
    const bool longitude = genreLibre(objetNumero(f, k).codeConstruction) == TgenreLibre::sphere;
    for (std::size_t i = 0; i < avant.valeurs.size(); ++i) {
        const double ecart = apres.valeurs[i] - avant.valeurs[i];
        EXPECT_NEAR(longitude && i == 0 ? std::remainder(ecart, 360) : ecart, 0, 1e-11)
            << cas << ", value " << i + 1 << ": " << avant.valeurs[i] << " then " << apres.valeurs[i];
    }
    for (std::size_t i = 0; i < avant.point.size(); ++i)
        EXPECT_NEAR(apres.point[i], avant.point[i], 1e-9) << cas << ", coordinate " << i + 1;
}

TEST_F(AllerRetourEspace, AValueWithinAHairOfItsBoundsReadsBackWhereItWas) {
    const std::vector<std::string> figureBornes = {
        "Figure Korimble",
        "A point libre dans l'espace", "   Objet libre A, paramètres: 1, 2, 3",
        "B point libre dans l'espace", "   Objet libre B, paramètres: 4, 0, 0",
        "C point libre dans l'espace", "   Objet libre C, paramètres: 0, 4, 0",
        "s segment [AB]",
        "d droite (BC)",
        "h demi-droite d'origine A passant par C",
        "c cercle d'axe d passant par A",
        "E point libre sur le cercle c", "   Objet libre E, paramètre: 1",
        "a arc de cercle d'axe (BC), d'origine A et d'extrémité E",
        "M point libre sur le segment s",
        "P point libre sur la demi-droite h",
        "R point libre sur l'arc a",
        "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)",
        "N point libre sur la sphère S",
        "n entier libre de [-5,5]",
        "x réel libre de [0,2]",
        "y réel libre de [0,2]",
        // Ends that 11 decimals do not hold, on an interval narrow enough that the hair counts.
        "z réel libre de [0.0000000000049,0.0000010000051]",
        "Pilotage en boucle pour: y",
    };
    // Up a loop by a step that lands on its upper end.
    const auto fleche = [](TfigureKorimble& f) {
        const int y = numeroObjetDesigne(f, "y");
        double t = 0.5;
        ASSERT_TRUE(base::avanceReelIntervalle(t, true, 0.5, true));
        fixeReel(f, y, 4, t);
        recalculeObjet(f, y);
    };
    // A new point on the sphere, every draw at its low end: longitude -180, latitude -90.
    const auto tirage = [](TfigureKorimble& f) {
        const vktest::TirageForce bas(vktest::tirageBas);
        ASSERT_EQ(executePhrase(f, cp("Q point libre sur la sphère S"), false, 1), 0);
    };
    const CasBorneEspace cas[] = {
        {"M", "0"}, {"M", "0.000000000004"}, {"M", "0.999999999996"}, {"M", "1"},
        {"P", "0"}, {"P", "-0"}, {"P", "0.000000000004"},
        {"R", "0"}, {"R", "0.000000000004"}, {"R", "0.999999999996"}, {"R", "1"},
        {"N", "-179.99999999999997, 20"}, {"N", "-179.999999999996, 0"}, {"N", "179.999999999996, 89.999999999996"},
        {"N", "180, -90"}, {"N", "0, -89.999999999996"}, {"Q", nullptr, tirage},
        {"n", "-5"}, {"n", "5"},
        {"x", "0"}, {"x", "0.000000000004"}, {"x", "1.999999999996"}, {"x", "2"},
        {"y", "0.000000000004"}, {"y", "1.999999999996"}, {"y", "2"}, {"y", nullptr, fleche},
        {"z", "0.0000000000049"}, {"z", "0.0000010000051"}, {"z", "0.000001000005"},
    };
    for (const CasBorneEspace& c : cas) {
        const std::string nom = std::string(c.nom) + " at " + (c.valeurs ? c.valeurs : "its road's end");
        essai::FigureNeuve g;
        g->rectangleClient = f.rectangleClient;
        ASSERT_EQ(lit(*g, figureBornes, 2), 0) << nom;
        boites.demandes.clear();
        if (c.valeurs) {
            const std::string pluriel = std::string(c.valeurs).find(',') != std::string::npos ? "s" : "";
            ASSERT_EQ(executePhrase(*g, cp(std::string("Objet libre ") + c.nom + ", paramètre" + pluriel + ": " + c.valeurs),
                                    false, 1), 0) << nom;
        } else {
            c.route(*g);
        }
        const int k = numeroObjetDesigne(*g, c.nom);
        ASSERT_NE(k, 0) << nom;
        const PlaceEcriteEspace avant = placeEcrite(*g, k);
        const std::string texte = ecrit(*g);

        essai::FigureNeuve relue;
        relue->rectangleClient = f.rectangleClient;
        EXPECT_EQ(litTexteFigure(*relue, texte, 2), 0) << nom << "\n" << utf8(texte);
        const int r = numeroObjetDesigne(*relue, c.nom);
        ASSERT_NE(r, 0) << nom;
        attendMemePlace(*relue, r, avant, placeEcrite(*relue, r), nom + ", read into a new figure");

        // The figure's own line, applied to it.
        std::string ligne = valeursObjetLibre(*g, k);
        ligne.erase(0, ligne.find_first_not_of("\r\n "));
        EXPECT_EQ(executePhrase(*g, ligne, false, 1), 0) << nom << ": " << utf8(ligne);
        attendMemePlace(*g, k, avant, placeEcrite(*g, k), nom + ", its line applied to it");
        EXPECT_TRUE(boites.demandes.empty()) << nom << ": " << utf8(boites.demandes.front().text);
    }

    // Further out than a hair, a value keeps its own rule: a loop wraps it round, a bounded
    // number and a longitude below -180 are refused.
    essai::FigureNeuve g;
    g->rectangleClient = f.rectangleClient;
    ASSERT_EQ(lit(*g, figureBornes, 2), 0);
    const int y = numeroObjetDesigne(*g, "y"), x = numeroObjetDesigne(*g, "x");
    const struct {
        const char* ligne;
        std::uint16_t erreur;
        int objet;
        double valeur;
    } plusLoin[] = {
        {"Objet libre y, paramètre: 2.5", 0, y, 0.5},
        {"Objet libre y, paramètre: -0.00001", 0, y, 1.99999},
        {"Objet libre x, paramètre: 1.5", 0, x, 1.5},
        {"Objet libre x, paramètre: 2.00001", erreurAffectationImpossible, x, 1.5},
        {"Objet libre x, paramètre: -0.00001", erreurAffectationImpossible, x, 1.5},
        {"Objet libre N, paramètres: -180.000001, 0", erreurValeurObjetLibre, 0, 0},
        {"Objet libre N, paramètres: -200, 0", erreurValeurObjetLibre, 0, 0},
    };
    for (const auto& c : plusLoin) {
        EXPECT_EQ(executePhrase(*g, cp(c.ligne), false, 1), c.erreur) << c.ligne;
        if (c.objet != 0) {
            EXPECT_NEAR(reelObjet1(*g, c.objet), c.valeur, 1e-12) << c.ligne;
        }
    }
}

}  // namespace
}  // namespace kr
