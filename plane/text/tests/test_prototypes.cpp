// Prototype blocks of figure texts: the block read into a prototype with its sub-figure,
// pattern and argument order, and the faults that refuse a block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plane/foundation/phrases.h"
#include "plane/model/fonctions.h"
#include "plane/model/moteur.h"
#include "plane/model/styles.h"
#include "plane/model/prototypes.h"
#include "plane/text/definitions.h"
#include "plane/text/lectureprototypes.h"
#include "plane/text/lignecreation.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// The other tests change this block by index, so its order matters: 0 is the title, 1 to 3 the
// objects, 4 the start of the interface, 5 the model sentence, 6 and 7 the prompts of the given
// points, 8 that of the result, 9 the end. The literals are cut after \xE9 where the next letter
// is a hexadecimal digit.
std::vector<std::string> blocMilieu() {
    return {"D\xE9" "but de [Milieu]", "A point donn\xE9", "B point donn\xE9", "M milieu du segment [AB]",
            "Description de l'interface", "M milieu de AB", "Ant\xE9" "c\xE9" "dent 1 (point):",
            "Ant\xE9" "c\xE9" "dent 2 (point):", "R\xE9sultat (point):", "Fin de [Milieu]"};
}

std::string figureAvec(const std::vector<std::string>& bloc) {
    std::vector<std::string> lignes{"Figure Varenda"};
    lignes.insert(lignes.end(), bloc.begin(), bloc.end());
    lignes.emplace_back("Fin de la figure");
    return joint(lignes);
}

using Prototypes = TexteFigure;

TEST_F(Prototypes, TheMidpointBlockGivesOnePrototype) {
    ASSERT_EQ(lit(figureAvec(blocMilieu())), 0);
    EXPECT_TRUE(boites.demandes.empty());
    ASSERT_NE(f.listePrototypes, nullptr);
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 2), nullptr);
    EXPECT_EQ(p->incomplet, 0);
    EXPECT_EQ(p->titre.str(), "Milieu");
    EXPECT_EQ(p->nbDonnes, 2);
    EXPECT_EQ(p->codeResultat, 15);
    EXPECT_EQ(p->categorieResultat, categoriePoint);
    EXPECT_EQ(p->nbReelsResultat, 2);
    // The predefined objects take the numbers 1 to 8, the given points 9 and 10. The first object
    // that the prototype makes is therefore 11.
    EXPECT_EQ(p->premierCree, 11);
    EXPECT_EQ(p->modeleEcrit.str(), "M milieu de AB");
    // The two given points written together in the model, AB, make a single parameter. The order
    // "3;12" tells what each parameter names: first object 3, the result, which comes after the
    // two given ones, then the given objects 1 and 2.
    EXPECT_EQ(p->modeleCode.str(), "#1 milieu de #2");
    EXPECT_EQ(p->modele.nombreParametres, 2);
    EXPECT_EQ(p->ordreArguments.str(), "3;12");
    EXPECT_EQ(p->invites[2].str(), "R\xE9sultat (point):");
    EXPECT_EQ(p->commentaire, nullptr);
    ASSERT_NE(p->sousFigure, nullptr);
    EXPECT_EQ(p->sousFigure->nbObjets, 11);
    EXPECT_EQ(p->sousFigure->figureProprietaire, &f);
    // The definition kept is the text of the block from its title, 17 characters, to its end line,
    // 15 characters, with no line break after it.
    EXPECT_EQ(p->definition.substr(0, 17), "D\xE9" "but de [Milieu]");
    EXPECT_EQ(p->definition.substr(p->definition.size() - 15), "Fin de [Milieu]");
    // The figure goes on being read after the block, and its lines are counted across it.
    std::vector<std::string> bloc = blocMilieu();
    bloc.emplace_back("cette ligne ne se lit pas");
    // The heading and the ten lines of the block make 11, so the line that cannot be read is the
    // twelfth.
    EXPECT_EQ(lit(figureAvec(bloc)), 12);
}

TEST_F(Prototypes, AHelpLineAfterThePromptsIsTheComment) {
    std::vector<std::string> bloc = blocMilieu();
    // Both insertions go just before the end line, so the remark comes first and the help line
    // second. The remark must not be taken for the comment.
    bloc.insert(bloc.end() - 1, "% une remarque");
    bloc.insert(bloc.end() - 1, "Aide particuli\xE8re non \xE9" "crite.");
    ASSERT_EQ(lit(figureAvec(bloc)), 0);
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->commentaire, nullptr);
    EXPECT_STREQ(p->commentaire, "Aide particuli\xE8re non \xE9" "crite.");
}

TEST_F(Prototypes, ASentenceMatchingTheModelMakesAnObjectThroughThePrototype) {
    std::vector<std::string> lignes = blocMilieu();
    lignes.insert(lignes.end(), {"C point libre", "Objet libre C, param\xE8tres: 0, 0", "D point libre",
                                 "Objet libre D, param\xE8tres: 4, 2", "I milieu de CD"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_TRUE(boites.demandes.empty());
    const int i = objet("I");
    ASSERT_EQ(i, 11);
    const TdescripteurObjet& d = objetNumero(f, i);
    EXPECT_EQ(d.numeroPrototype, 1);
    EXPECT_EQ(d.codeConstruction, 15);
    EXPECT_EQ(d.nonValide, 0);
    EXPECT_DOUBLE_EQ(reel("I", 1), 2);
    EXPECT_DOUBLE_EQ(reel("I", 2), 1);
    fixeReelObjet(f, objet("C"), 1, 2);
    fixeReelObjet(f, objet("C"), 2, 2);
    recalculeObjet(f, i);
    EXPECT_DOUBLE_EQ(reel("I", 1), 3);
    EXPECT_DOUBLE_EQ(reel("I", 2), 2);
    // A prototype number naming an empty slot or past the list makes the object invalid.
    for (const std::uint8_t numero : {7, 51, 255}) {
        objetNumero(f, i).numeroPrototype = numero;
        recalculeObjet(f, i);
        EXPECT_EQ(objetNumero(f, i).nonValide, 1);
        EXPECT_EQ(objetNumero(f, i).raisonNonValide, 416);
    }
}

TEST_F(Prototypes, ASentenceMatchingTwoModelsTakesTheLowerSlot) {
    std::vector<std::string> lignes{"D\xE9" "but de [Image]", "A point donn\xE9", "B point donn\xE9",
                                    "M image de A par la sym\xE9trie de centre B", "Description de l'interface",
                                    "M milieu de AB", "a:", "b:", "m:", "Fin de [Image]"};
    const std::vector<std::string> milieu = blocMilieu();
    lignes.insert(lignes.end(), milieu.begin(), milieu.end());
    lignes.insert(lignes.end(), {"C point libre", "Objet libre C, param\xE8tres: 0, 0", "D point libre",
                                 "Objet libre D, param\xE8tres: 4, 2", "I milieu de CD"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_EQ(objetNumero(f, objet("I")).numeroPrototype, 1);
    // The two prototypes give different places, which shows which one was used: the image of (0,
    // 0) through the centre (4, 2) is (8, 4), while the midpoint would be (2, 1).
    EXPECT_DOUBLE_EQ(reel("I", 1), 8);
    EXPECT_DOUBLE_EQ(reel("I", 2), 4);
}

TEST_F(Prototypes, AnObjectOfAPrototypeIsDefinedByItsModelSentence) {
    std::vector<std::string> lignes = blocMilieu();
    // The model is replaced before the insertion below, which moves it from index 5 to 6. The
    // given real goes before M, with the other given objects.
    lignes[5] = "M milieu de AB et k";
    lignes.insert(lignes.begin() + 3, "k r\xE9" "el donn\xE9");
    // Three given objects and a result need four prompts. This one comes after the result's
    // prompt, and the block is still accepted: the wording is not compared with the category.
    lignes.insert(lignes.end() - 1, "Ant\xE9" "c\xE9" "dent 3 (r\xE9" "el):");
    lignes.insert(lignes.end(), {"C point libre", "D point libre", "t r\xE9" "el libre", "I milieu de CD et 2*t"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_TRUE(boites.demandes.empty());
    const int i = objet("I");
    ASSERT_NE(i, 0);
    // A real may be given by a formula. It is written back as "2*t", not as its value nor as the
    // name of an object.
    EXPECT_EQ(phraseDefinitionObjet(f, i), "I milieu de CD et 2*t");
    // The mathematical text fills the same model: the made object first, as the model names it.
    EXPECT_EQ(definitionMathObjet(f, i), "\\I;s:I\\ milieu de \\C;s:C\\\\D;s:D\\ et \\2*t;s:t\\");
}

TEST_F(Prototypes, AFigureWithAPrototypeIsWrittenAndReadBack) {
    std::vector<std::string> lignes = blocMilieu();
    lignes.insert(lignes.end(), {"C point libre", "Objet libre C, param\xE8tres: 0, 0", "D point libre",
                                 "Objet libre D, param\xE8tres: 4, 2", "I milieu de CD"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    const std::string texte = ecrit();
    const std::vector<std::string> ecrites = lignesDe(texte);
    const std::vector<std::string> bloc = blocMilieu();
    const auto debut = std::find(ecrites.begin(), ecrites.end(), bloc.front());
    ASSERT_NE(debut, ecrites.end()) << texte;
    // std::equal reads as many lines as the block has, with no check of the end of the text, so
    // this must stop the test if fewer are left.
    ASSERT_GE(ecrites.end() - debut, static_cast<long>(bloc.size()));
    EXPECT_TRUE(std::equal(bloc.begin(), bloc.end(), debut)) << texte;
    const auto i = std::find(ecrites.begin(), ecrites.end(), "I milieu de CD");
    ASSERT_NE(i, ecrites.end()) << texte;
    EXPECT_LT(debut, i);

    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
    EXPECT_EQ(relue->nbObjets, f.nbObjets);
    const int n = numeroObjetDesigne(*relue, "I");
    EXPECT_EQ(objetNumero(*relue, n).numeroPrototype, 1);
    EXPECT_DOUBLE_EQ(reelObjet(*relue, n, 1), 2);
    std::string encore;
    ASSERT_EQ(ecritTexteFigure(*relue, encore), 0);
    // Writing the figure read back must give the same text to the letter. This would also show a
    // loss that the few values checked above do not.
    EXPECT_EQ(encore, texte);
}

// A prompt longer than its field is kept as it reads back after a save: the cut leaves no blank
// at its end, so that the figure read back is the figure written.
TEST_F(Prototypes, APromptLongerThanItsFieldReadsBackAsItWasKept) {
    // The kept part has 75 + 4 = 79 characters, and the blank before "(point):" is the eightieth.
    // Kept at its end, that blank would be lost at the next reading, and the two figures would
    // differ.
    const std::string gardee = std::string(75, 'a') + "1234";
    std::vector<std::string> lignes = blocMilieu();
    lignes[6] = gardee + " (point):";  // a blank where the field ends
    lignes.insert(lignes.end(), {"P point libre", "Q point libre", "I milieu de PQ"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->invites[0].str(), gardee);
    const std::string texte = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
    const Tprototype* q = prototypeNumero(relue->listePrototypes, 1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->invites[0].str(), gardee);
    std::string encore;
    ASSERT_EQ(ecritTexteFigure(*relue, encore), 0);
    EXPECT_EQ(encore, texte);
}

// A remark of the objects part is written on a line of its own, after the objects: the next
// line is not glued to it, and the figure after the block reads back whole.
TEST_F(Prototypes, RemarksOfABlockAreWrittenOnLinesOfTheirOwn) {
    struct Cas {
        // An index into blocMilieu: 1 puts the remarks right after the title, 2 between the two
        // given points, 4 just before the interface.
        std::size_t avant;  // the line of the block the remarks go before
        std::vector<std::string> remarques;
    };
    const Cas cas[] = {
        {2, {"% le point B est le second"}},
        {4, {"% avant l'interface"}},
        {1, {"% une", "%deux"}},
    };
    for (const Cas& c : cas) {
        std::vector<std::string> lignes = blocMilieu();
        lignes.insert(lignes.begin() + static_cast<long>(c.avant), c.remarques.begin(), c.remarques.end());
        lignes.insert(lignes.end(), {"P point libre", "Q point libre", "I milieu de PQ"});
        Figure lue;
        ASSERT_EQ(litTexteFigure(*lue, figureAvec(lignes).c_str(), origineTexte), 0) << c.remarques[0];
        std::string texte;
        ASSERT_EQ(ecritTexteFigure(*lue, texte), 0);
        const std::vector<std::string> ecrites = lignesDe(texte);
        // The remarks are only looked for somewhere in the text. Their place is not compared,
        // because writing moves them after the objects.
        for (const std::string& r : c.remarques)
            EXPECT_NE(std::find(ecrites.begin(), ecrites.end(), r), ecrites.end()) << texte;
        EXPECT_NE(std::find(ecrites.begin(), ecrites.end(), "Description de l'interface"), ecrites.end()) << texte;

        Figure relue;
        ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
        EXPECT_EQ(relue->nbObjets, lue->nbObjets) << texte;
        EXPECT_EQ(objetNumero(*relue, numeroObjetDesigne(*relue, "I")).numeroPrototype, 1) << texte;
        std::string encore;
        ASSERT_EQ(ecritTexteFigure(*relue, encore), 0);
        EXPECT_EQ(encore, texte);
    }
}

TEST_F(Prototypes, AGivenHalfLineTakesOnlyItsOwnReals) {
    // The free real after the given half-line must keep its value when the half-line is copied in.
    ASSERT_EQ(lit(figureAvec({"D\xE9" "but de [Report]", "d demi-droite donn\xE9" "e", "k r\xE9" "el libre",
                              "Objet libre k, param\xE8tre: 3",
                              "M sur demi-droite d, distance \xE0 l'origine k (unit\xE9 Uoxy)",
                              "Description de l'interface", "M report sur d", "Ant\xE9" "c\xE9" "dent 1 (demi-droite):",
                              "R\xE9sultat (point):", "Fin de [Report]", "E point libre",
                              "Objet libre E, param\xE8tres: 0, 0", "F point libre",
                              "Objet libre F, param\xE8tres: 1, 0", "N report sur [EF)"})),
              0);
    EXPECT_TRUE(boites.demandes.empty());
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    // The free real k is not a given object and is not counted: d is 1 and the result is 2.
    EXPECT_EQ(p->ordreArguments.str(), "2;1");
    ASSERT_NE(objet("N"), 0);
    EXPECT_EQ(objetNumero(f, objet("N")).nonValide, 0);
    EXPECT_DOUBLE_EQ(reel("N", 1), 3);
    EXPECT_DOUBLE_EQ(reel("N", 2), 0);
    // Object 10 of the sub-figure is k, right after the given half-line, 9. Copying one real too
    // many for the half-line would overwrite its 3.
    EXPECT_DOUBLE_EQ(reelObjet(*p->sousFigure, 10, 1), 3);
    // The same given as a half-line object, whose direction is made a unit one.
    ASSERT_EQ(lit(joint({"G point libre", "Objet libre G, param\xE8tres: 0, 4", "h demi-droite d\x27origine E passant par G",
                         "N2 report sur h"})),
              0);
    EXPECT_EQ(objetNumero(f, objet("N2")).nonValide, 0);
    EXPECT_DOUBLE_EQ(reel("N2", 1), 0);
    // The half-line h goes from (0, 0) towards (0, 4). With its direction brought to length 1 the
    // distance 3 gives (0, 3); with the raw direction it would give (0, 12).
    EXPECT_DOUBLE_EQ(reel("N2", 2), 3);
    EXPECT_DOUBLE_EQ(reelObjet(*p->sousFigure, 10, 1), 3);
}

TEST_F(Prototypes, OneGivenObjectNamedTwiceMustBeTheSameObject) {
    std::vector<std::string> lignes = blocMilieu();
    // A is now named in two places of the model, so a sentence must put the same object in both:
    // "CD et C" fits.
    lignes[5] = "M milieu de AB et A";
    lignes.insert(lignes.end(), {"C point libre", "D point libre", "E point libre", "I milieu de CD et C"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_EQ(objetNumero(f, objet("I")).numeroPrototype, 1);
    // Here A would be both C and E. The sentence does not match, no other definition reads it, and
    // no object is left behind.
    EXPECT_NE(lit("I2 milieu de CD et E"), 0);
    EXPECT_EQ(objet("I2"), 0);
}

// The last object of the block gives the result, so calcul must define it unless a line is
// inserted after it. The name f of the model is not that of an object in the block: because of the
// dummy variable x, the result is the function that sends x to y. As b does not use x, it can be
// told apart from what must be recomputed.
std::vector<std::string> blocCarre(const char* calcul) {
    return {"D\xE9" "but de [Carre]", "a r\xE9" "el donn\xE9", "x variable muette", "b = sqrt(a)", calcul,
            "Description de l'interface", "f carre de a", "Ant\xE9" "c\xE9" "dent 1 (r\xE9" "el):",
            "R\xE9sultat (fonction):", "Fin de [Carre]"};
}

TEST_F(Prototypes, APrototypeWithADummyVariableGivesAFunctionEvaluatedInItsSubFigure) {
    // With t = 9, b is 3 and the function is 3x², hence g(2) = 12 and g(-1) = 3.
    std::vector<std::string> lignes = blocCarre("y = b*x*x");
    lignes.insert(lignes.end(), {"t r\xE9" "el libre", "Objet libre t, param\xE8tre: 9", "g carre de t",
                                 "v = g(2)"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_TRUE(boites.demandes.empty());
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nbMuettes, 1);
    EXPECT_EQ(p->codeResultat, 245);
    // b does not vary with x: computed once per recomputation, not at each evaluation.
    EXPECT_TRUE(p->necessairesFixes.contient(11));
    EXPECT_FALSE(p->necessairesVariables.contient(11));
    // The numbers are a = 9, x = 10, b = 11, y = 12. An evaluation can start at y, since b is
    // already computed.
    EXPECT_EQ(p->premierARecalculer, 12);
    const int g = objet("g");
    ASSERT_NE(g, 0);
    EXPECT_EQ(objetNumero(f, g).codeConstruction, 245);
    EXPECT_EQ(objetNumero(f, g).categorie, categorieFonction);
    EXPECT_EQ(objetNumero(f, g).nonValide, 0);
    const Tfonction* fonction = fonctionObjet(f, static_cast<std::uint8_t>(g));
    ASSERT_NE(fonction, nullptr);
    EXPECT_EQ(fonction->genreFonction, fonctionConstruction);
    EXPECT_EQ(fonction->nbEntrees, 1);
    ASSERT_NE(fonction->sousFigure, nullptr);
    EXPECT_NE(fonction->sousFigure, p->sousFigure);
    EXPECT_DOUBLE_EQ(reel("v", 1), 12);
    // The flag starts at true and the value at 0, so the results expected below must have been
    // written by the call.
    bool erreur = true;
    double valeur = 0;
    valeurFonctionObjet(f, g, erreur, valeur, -1, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(valeur, 3);

    // A new value of t reaches the function through its new copy of the sub-figure.
    fixeReelObjet(f, objet("t"), 1, 4);
    // g comes before v: recomputing g renews the copy of the sub-figure that v then evaluates.
    // With t = 4, b is 2 and v becomes 2 * 4 = 8.
    recalculeObjet(f, g);
    recalculeObjet(f, objet("v"));
    EXPECT_DOUBLE_EQ(reel("v", 1), 8);
    // What does not vary must be valid: the function takes the reason of the failing one.
    fixeReelObjet(f, objet("t"), 1, -4);
    // The square root of -4 fails at b, object 11 of the sub-figure, which does not depend on x.
    // The function as a whole is therefore invalid, not just some of its values.
    recalculeObjet(f, g);
    EXPECT_EQ(objetNumero(f, g).nonValide, 1);
    EXPECT_EQ(objetNumero(f, g).raisonNonValide, objetNumero(*p->sousFigure, 11).raisonNonValide);
    EXPECT_NE(objetNumero(f, g).raisonNonValide, 0);
    // Read and written back the same.
    fixeReelObjet(f, objet("t"), 1, 9);
    recalculeObjet(f, g);
    const std::string texte = ecrit();
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, texte.c_str(), origineTexte), 0) << texte;
    EXPECT_DOUBLE_EQ(reelObjet(*relue, numeroObjetDesigne(*relue, "v"), 1), 12);
}

// A curve of the sub-figure that follows the dummy variable is computed into the copy's own
// curve points at each evaluation.
TEST_F(Prototypes, AFunctionWhoseSubFigureDrawsACurveOfItsVariableGivesItsValue) {
    std::vector<std::string> lignes = blocCarre(
        "c courbe d\xE9" "finie par Y=sin(X)*x, X d\xE9" "crivant [-9,9] (200 points, rep\xE8re Roxy)");
    // The curve takes the place of the calculation, at index 4, and y is inserted after it, so
    // that y remains the last object and the result. The given real is written as the number 9, so
    // b is 3 again.
    lignes.insert(lignes.begin() + 5, "y = b*x*x");
    lignes.insert(lignes.end(), {"g carre de 9", "v = g(2)"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_TRUE(boites.demandes.empty());
    const int g = objet("g");
    ASSERT_NE(g, 0);
    EXPECT_EQ(objetNumero(f, g).nonValide, 0);
    EXPECT_DOUBLE_EQ(reel("v", 1), 12);
    bool erreur = true;
    double valeur = 0;
    valeurFonctionObjet(f, g, erreur, valeur, 1, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(valeur, 3);
    // The made function's copy has a buffer of its own: the prototype's stays as it was.
    const Tfonction* fonction = fonctionObjet(f, static_cast<std::uint8_t>(g));
    ASSERT_NE(fonction, nullptr);
    ASSERT_NE(fonction->sousFigure, nullptr);
    TfigureVarenda& copie = *fonction->sousFigure;
    ASSERT_NE(copie.pointsCourbe, nullptr);
    // If the two shared a buffer, evaluating g would write over the curve points of the prototype,
    // and of any other function made from it.
    EXPECT_NE(copie.pointsCourbe, prototypeNumero(f.listePrototypes, 1)->sousFigure->pointsCourbe);
    // The curve computed in the copy, as an evaluation that needs it does.
    const int c = numeroObjetDesigne(copie, "c");
    ASSERT_NE(c, 0);
    EXPECT_NO_THROW(recalculeObjet(copie, c));
    EXPECT_EQ(objetNumero(copie, c).nonValide, 0);
}

// The check of a creation's written length measures an object made by a prototype by its model
// sentence, in every language written.
TEST_F(Prototypes, AnObjectMadeByAPrototypeIsMeasuredByItsModelSentence) {
    std::vector<std::string> lignes = blocCarre("y = b*x*x");
    lignes.insert(lignes.end(), {"t r\xE9" "el libre", "g carre de t"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    const int g = objet("g");
    ASSERT_NE(g, 0);
    // The model sentence is the user's own text and is not translated, so the three languages give
    // the same line. The line break at its head is part of what is measured.
    for (TcodeLangue l : {1, 2, 3}) EXPECT_EQ(ligneCreationObjet(f, g, l), "\r\ng carre de t") << l;
    EXPECT_EQ(phraseCreationObjet(f, g), "\r\ng carre de t");
    EXPECT_TRUE(ligneCreationAcceptable(f, g));
}

TEST_F(Prototypes, AnEvaluationThatFailsInTheSubFigureIsAnError) {
    std::vector<std::string> lignes = blocCarre("y = b*sqrt(x)");
    lignes.insert(lignes.end(), {"g carre de 4"});
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    const int g = objet("g");
    ASSERT_NE(g, 0);
    // The flag and the value start as the opposite of what is expected, so a call that wrote
    // nothing would be noticed. The square root of -1 fails in the sub-figure and the value is
    // brought to 0.
    bool erreur = false;
    double valeur = 1;
    valeurFonctionObjet(f, g, erreur, valeur, -1, 0, 0);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(valeur, 0);
    // A failed evaluation leaves no trace in the copy: the next one, with x = 9, gives 2 * 3 = 6.
    valeurFonctionObjet(f, g, erreur, valeur, 9, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(valeur, 6);
    // A record never computed through its sub-figure has nothing to evaluate.
    Tfonction* vide = nullptr;
    // The new record has no sub-figure yet, and evaluating it must give an error, not follow a
    // null pointer. The record belongs to the test, which frees it.
    nouvelleFonction(fonctionConstruction, vide);
    evalueFonction(vide, erreur, valeur, 1, 0, 0);
    EXPECT_TRUE(erreur);
    libereFonction(vide);
}

TEST_F(Prototypes, GivenFunctionsAreReachedAndFunctionResultsCopiedBack) {
    ASSERT_EQ(lit(figureAvec({"D\xE9" "but de [Val]", "f fonction donn\xE9" "e", "a r\xE9" "el donn\xE9", "y = f(a)",
                              "Description de l'interface", "y val de f en a", "f:", "a:", "y:", "Fin de [Val]",
                              "D\xE9" "but de [Double]", "f fonction donn\xE9" "e", "h fonction: x|->2*f(x)",
                              "Description de l'interface", "h double f", "f:", "h:", "Fin de [Double]",
                              "g fonction: x|->x*x", "v val de g en 3", "k double g", "w = k(3)"})),
              0);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(objetNumero(f, objet("v")).numeroPrototype, 1);
    EXPECT_EQ(objetNumero(f, objet("k")).numeroPrototype, 2);
    EXPECT_DOUBLE_EQ(reel("v", 1), 9);
    EXPECT_DOUBLE_EQ(reel("w", 1), 18);
    // The made function owns its record: freeing the prototypes leaves it whole.
    const Tfonction* k = fonctionObjet(f, static_cast<std::uint8_t>(objet("k")));
    ASSERT_NE(k, nullptr);
    // caseFonction counts from 1 and possedees from 0, hence the subtraction.
    EXPECT_EQ(f.stockFonctions->possedees[objetNumero(f, objet("k")).caseFonction - 1u], 1);
    liberePrototypes(f);
    bool erreur = true;
    double valeur = 0;
    // With the prototypes freed, k must still compute 2 * 2² = 8. A record that pointed into the
    // sub-figure would no longer exist here.
    valeurFonctionObjet(f, objet("k"), erreur, valeur, 2, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(valeur, 8);
}

TEST_F(Prototypes, CurvePointsOfTheResultAreCopiedBackInTheFiguresView) {
    ASSERT_EQ(lit(figureAvec({"D\xE9" "but de [Tri]", "A point donn\xE9", "B point donn\xE9", "C point donn\xE9",
                              "P polygone ABC", "Description de l'interface", "P tri ABC", "a:", "b:", "c:", "p:",
                              "Fin de [Tri]", "D point libre", "Objet libre D, param\xE8tres: 0, 0",
                              "E point libre", "Objet libre E, param\xE8tres: 3, 1", "F point libre",
                              "Objet libre F, param\xE8tres: -1, 2", "Q tri DEF", "R polygone DEF"})),
              0);
    EXPECT_TRUE(boites.demandes.empty());
    const TdescripteurObjet& q = objetNumero(f, objet("Q"));
    const TdescripteurObjet& r = objetNumero(f, objet("R"));
    EXPECT_EQ(q.numeroPrototype, 1);
    ASSERT_EQ(q.nbPointsObj, r.nbPointsObj);
    // With no points at all, the comparison below would be true without having compared anything.
    ASSERT_GT(q.nbPointsObj, 0);
    // Q comes from the prototype and R is the plain polygon on the same three points, so each
    // vertex must agree in place and in marks. The lambda reads the points anew at each call,
    // which lets it serve again after the change of view.
    auto memes = [&] {
        for (int k = 0; k < q.nbPointsObj; ++k) {
            const TsommetEcran& a = sommetNumero(f, q.premierPoint + k);
            const TsommetEcran& b = sommetNumero(f, r.premierPoint + k);
            if (a.x != b.x || a.y != b.y || a.marques != b.marques) return false;
        }
        return true;
    };
    EXPECT_TRUE(memes());
    // Another view: the prototype's object follows it as the plain polygon does.
    f.zoom *= 2;
    f.decalageX += 7;
    // The change of zoom and offset must reach the screen frame before the curves are recomputed,
    // as their points are in screen coordinates.
    calculeRepereEcran(f);
    recalculeCourbes(f);
    EXPECT_TRUE(memes());
}

TEST_F(Prototypes, TheModelsColourIsTakenAtEachRecomputation) {
    // The colour objects' values as the drawing evaluates them: red only, here.
    crochetsRendu.evalueCouleurVariable = [](TfigureVarenda& sf, int o) {
        TstyleObjet& s = objetNumero(sf, o).styleObjet;
        const double v = reelObjet(sf, s.objetRouge, 1);
        // A small overrun is accepted at both ends, as for values that rounding has moved a
        // little. Beyond it the colour is marked undefined and the red already there is kept.
        const bool hors = objetNumero(sf, s.objetRouge).nonValide || v < -0.1 || v > 255.1;
        marqueCouleurIndefinie(s, hors);
        if (!hors) s.rouge = static_cast<std::uint8_t>(std::lround(v));
    };
    std::vector<std::string> lignes{"D\xE9" "but de [Teinte]", "A point donn\xE9", "B point donn\xE9",
                                    "c r\xE9" "el donn\xE9", "M milieu du segment [AB]",
                                    "Objet dessinable M, particularit\xE9s: couleur RVB(c,0,0)",
                                    "Description de l'interface", "M milieu de AB teinte c", "a:", "b:", "c:", "m:",
                                    "Fin de [Teinte]", "C point libre", "D point libre", "t r\xE9" "el libre",
                                    "Objet libre t, param\xE8tre: 100", "I milieu de CD teinte t"};
    ASSERT_EQ(lit(figureAvec(lignes)), 0);
    EXPECT_TRUE(boites.demandes.empty());
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->couleurVariable, 1);
    const int i = objet("I");
    ASSERT_NE(i, 0);
    const TstyleObjet& s = objetNumero(f, i).styleObjet;
    EXPECT_FALSE(couleurIndefinie(s));
    EXPECT_EQ(s.rouge, 100);
    // The made object takes the value of the colour, not the link. The number of c belongs to the
    // sub-figure and would name some other object in the figure.
    EXPECT_EQ(s.objetRouge, 0);
    fixeReelObjet(f, objet("t"), 1, 300);
    recalculeObjet(f, i);
    EXPECT_TRUE(couleurIndefinie(s));
    // 300 is out of range, so only the mark changes and the 100 of the last good computation
    // stays. Then 31.6 clears the mark and is rounded to 32.
    EXPECT_EQ(s.rouge, 100);
    fixeReelObjet(f, objet("t"), 1, 31.6);
    recalculeObjet(f, i);
    EXPECT_FALSE(couleurIndefinie(s));
    EXPECT_EQ(s.rouge, 32);
}

TEST_F(Prototypes, AGivenLineOfNullDirectionMakesTheObjectInvalid) {
    ASSERT_EQ(lit(figureAvec({"D\xE9" "but de [Proj]", "A point donn\xE9", "d droite donn\xE9" "e",
                              "H projet\xE9 orthogonal de A sur d", "Description de l'interface", "H proj A sur d",
                              "a:", "b:", "c:", "Fin de [Proj]", "P point libre", "Objet libre P, param\xE8tres: 1, 3",
                              "E point libre", "Objet libre E, param\xE8tres: 0, 0", "F point libre",
                              "Objet libre F, param\xE8tres: 2, 0", "K proj P sur (EF)"})),
              0);
    EXPECT_TRUE(boites.demandes.empty());
    const int k = objet("K");
    ASSERT_NE(k, 0);
    EXPECT_EQ(objetNumero(f, k).nonValide, 0);
    EXPECT_DOUBLE_EQ(reel("K", 1), 1);
    EXPECT_DOUBLE_EQ(reel("K", 2), 0);
    // F is brought onto E, so the line (EF) has no direction left. K takes a reason of its own,
    // although E and F are both valid points.
    fixeReelObjet(f, objet("F"), 1, 0);
    recalculeObjet(f, k);
    EXPECT_EQ(objetNumero(f, k).nonValide, 1);
    EXPECT_EQ(objetNumero(f, k).raisonNonValide, 418);
}

struct BlocFautif {
    const char* cas;
    std::vector<std::string> bloc;
    std::uint16_t message;
    std::uint16_t ligne;  // of the figure text
};

std::vector<BlocFautif> blocsFautifs() {
    std::vector<BlocFautif> cas;
    {
        std::vector<std::string> b = blocMilieu();
        b.pop_back();
        cas.push_back({"end line missing", b, 678, 2});
    }
    {
        std::vector<std::string> b = blocMilieu();
        b[0] = "D\xE9" "but de Milieu";
        cas.push_back({"title without brackets", b, 677, 2});
    }
    {
        std::vector<std::string> b = blocMilieu();
        // The remark alone has 4982 characters. It counts in the length of the block although it
        // is skipped in reading, and the block is refused as a whole before the length of the line
        // is looked at.
        b.insert(b.begin() + 4, "% " + std::string(4980, 'x'));
        cas.push_back({"too long", b, 679, 2});
    }
    {
        std::vector<std::string> b = blocMilieu();
        b[5] = "milieu AB M";
        cas.push_back({"result not first", b, 687, 7});
    }
    {
        std::vector<std::string> b = blocMilieu();
        b.erase(b.begin() + 8);
        cas.push_back({"prompt missing", b, 695, 10});
    }
    {
        std::vector<std::string> b = blocMilieu();
        b.erase(b.begin() + 4);
        cas.push_back({"no interface", b, 683, 2});
    }
    // Only a blank separates d and e in the model. Two given points may be written together, as in
    // AB, but two lines need a word between them.
    cas.push_back({"given segments together",
                   {"D\xE9" "but de [Inter]", "d droite donn\xE9" "e", "e droite donn\xE9" "e",
                    "M point d'intersection des droites d et e", "Description de l'interface", "M inter d e",
                    "a:", "b:", "c:", "Fin de [Inter]"},
                   688, 7});
    // A function is evaluated with three values at most, as the calls of valeurFonctionObjet show,
    // so a fourth dummy variable could not receive one.
    cas.push_back({"four dummy variables",
                   {"D\xE9" "but de [F]", "A point donn\xE9", "B point donn\xE9", "x variable muette",
                    "y variable muette", "z variable muette", "t variable muette", "M milieu du segment [AB]",
                    "Description de l'interface", "M milieu de AB", "a:", "b:", "c:", "Fin de [F]"},
                   694, 2});
    {
        std::vector<std::string> b{"D\xE9" "but de [Neuf]"};
        // Nine given points, with the ten prompts that they and the result need, so that their
        // number is the only fault of the block.
        const std::string noms = "ABCDEFGHK";
        for (char c : noms) b.push_back(std::string(1, c) + " point donn\xE9");
        b.insert(b.end(), {"M milieu du segment [AB]", "Description de l'interface", "M milieu de ABCDEFGHK"});
        for (int k = 0; k < 10; ++k) b.emplace_back("a:");
        b.emplace_back("Fin de [Neuf]");
        cas.push_back({"nine given points", b, 519, 2});
    }
    return cas;
}

TEST_F(Prototypes, AFaultyBlockIsRefusedWithItsMessageAndLine) {
    for (const BlocFautif& c : blocsFautifs()) {
        SCOPED_TRACE(c.cas);
        // The figure and the recorder serve for all the rows. The questions are cleared so that
        // the count of one below is for this block alone.
        boites.demandes.clear();
        EXPECT_EQ(lit(figureAvec(c.bloc)), c.ligne);
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(c.message));
        // The list made for the block is freed with it.
        EXPECT_EQ(f.listePrototypes, nullptr);
    }
}

TEST_F(Prototypes, LinesOfABlockSkipRemarksAndRefuseOverlongOnes) {
    std::uint16_t erreur = 0;
    std::size_t p = 0;
    const std::string t = "  \r\n% remarque\r\nA point donn\xE9 % suite \t\r\n\r\n";
    EXPECT_EQ(litLignePrototype(t, p, erreur), "A point donn\xE9");
    // The position moves on from one call to the next, and only a blank line is left here. The
    // empty result without an error means the end of the text.
    EXPECT_EQ(litLignePrototype(t, p, erreur), "");
    EXPECT_EQ(erreur, 0);
    p = 0;
    EXPECT_EQ(litLignePrototype(std::string(250, 'a'), p, erreur), std::string(250, 'a'));
    EXPECT_EQ(erreur, 0);
    p = 0;
    // A line that is too long also gives an empty result, so only the error slot distinguishes it
    // from the end of the text. The limit is exact: 250 passes, 251 does not.
    EXPECT_EQ(litLignePrototype(std::string(251, 'a'), p, erreur), "");
    EXPECT_EQ(erreur, 547);
}

// The object lines of a block follow the block's rules, not only the figure reader's: a "%"
// starts a comment anywhere in them, and none is longer than 250 characters, comment included.
TEST_F(Prototypes, ObjectLinesOfABlockTakeCommentsAndKeepTheLengthLimit) {
    // A line of n characters: the sentence, then a comment to make up the length.
    auto avecRemarque = [](const std::string& phrase, std::size_t n) {
        std::string l = phrase + "  % remarque ";
        // n must be at least the length of the sentence plus the 13 characters of the remark, or
        // the subtraction wraps round to a huge count. In the same way the number built next needs
        // n of 7 or more, the length of "k = 1" and "+1" together.
        return l + std::string(n - l.size(), 'x');
    };
    // A number of n characters, blanks inside, which the figure reader alone takes up to 255.
    auto nombre = [](std::size_t n) { return "k = 1" + std::string(n - 7, ' ') + "+1"; };
    struct Cas {
        std::string ligne;
        std::uint16_t faute;  // the line of the whole text that is refused, or 0
    };
    const Cas cas[] = {
        {"B point donn\xE9 % le second", 0},
        {avecRemarque("B point donn\xE9", 250), 0},
        {"\tB point donn\xE9\t%% deux fois %", 0},
        {avecRemarque("B point donn\xE9", 251), 4},
        {"B point donn\xE9\r\n" + nombre(250), 0},
        {"B point donn\xE9\r\n" + nombre(251), 5},
        {"B point donn\xE9\r\n  " + nombre(255), 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        std::vector<std::string> bloc = blocMilieu();
        // One entry may hold two lines of text, as some rows carry their own line break. The lines
        // that follow are then one further down.
        bloc[2] = c.ligne;
        Figure g;
        EXPECT_EQ(litTexteFigure(*g, figureAvec(bloc).c_str(), origineTexte), c.faute);
        if (c.faute != 0) continue;
        ASSERT_NE(g->listePrototypes, nullptr);
        const Tprototype* p = prototypeNumero(g->listePrototypes, 1);
        ASSERT_NE(p, nullptr);
        // The number k that some rows add is an object of the block but not a given one, so the
        // count stays at 2 and the model is coded as without it.
        EXPECT_EQ(p->nbDonnes, 2);
        EXPECT_EQ(p->modeleCode.str(), "#1 milieu de #2");
    }
}

}  // namespace
