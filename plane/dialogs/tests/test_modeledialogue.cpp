// The command dialog's model: the fields of every command, the choice lists, the prototypes,
// the redefinition of an object through command 91 and the check of one field.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "plane/dialogs/champsdialogue.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/foundation/phrases.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/render/evenements.h"
#include "plane/text/definitions.h"
#include "plane/text/tests/casarguments.h"
#include "plane/text/tests/figurearguments.h"
#include "plane/text/tests/textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// A figure read from its text, with the dialog's state as the window leaves it.
class ModeleDialogue : public TexteFigure {
protected:
    void TearDown() override { libereModeleDialogue(f); }

    TmodeleDialogue& modele(std::uint16_t commande) {
        f.commandeDialogue = commande;
        construitModeleDialogue(f);
        return *f.modeleDialogue;
    }
    // Free points by their names.
    void points(std::initializer_list<std::string_view> noms) {
        for (std::string_view n : noms) pointLibre(f, n, 0, 0);
    }
    std::uint8_t cree(std::uint16_t code, std::string_view arguments) { return creeParTexte(f, code, arguments); }
    static std::string texte(const TmodeleDialogue& m, int k) { return m.champs[static_cast<std::size_t>(k)].texteChamp.str(); }
};

TEST_F(ModeleDialogue, FieldsHintsAndDefaultsOfACommand) {
    points({"A", "B"});
    TmodeleDialogue& m = modele(23);
    EXPECT_EQ(m.phraseTitre, 4523);
    EXPECT_EQ(m.codeCommande, 23);
    EXPECT_EQ(m.marqueGroupe, '.');
    ASSERT_EQ(m.nombreChamps, 6);
    EXPECT_EQ(texte(m, 1), "t");
    EXPECT_EQ(texte(m, 5), "300");
    EXPECT_EQ(m.champs[1].codeEligibilite, 97);
    EXPECT_EQ(m.champs[2].inviteAGauche, 0);
    EXPECT_EQ(m.champs[2].estExpression, 1);
    EXPECT_EQ(m.champs[4].inviteAGauche, 1);
    EXPECT_EQ(m.champs[6].phraseInvite, 4041);
    EXPECT_EQ(m.champCourant, 1);
    // No frame and no unit of its own: no list at all.
    EXPECT_EQ(m.champs[0].phraseInvite, 0);
    EXPECT_EQ(m.avecListeFinale, 0);

    // A command without a field list.
    TmodeleDialogue& vide = modele(92);
    EXPECT_EQ(vide.nombreChamps, 0);
    EXPECT_EQ(vide.marqueGroupe, '-');
    EXPECT_EQ(vide.avecListeFinale, 0);
    for (const TchampDialogue& c : vide.champs) {
        EXPECT_EQ(c.phraseInvite, 0);
        EXPECT_TRUE(c.texteChamp.estVide());
    }

    TmodeleDialogue& note = modele(154);
    EXPECT_EQ(note.phraseNote, 4078);
    EXPECT_EQ(modele(21).phraseConseil, 4002);
    TmodeleDialogue& prototype = modele(95);
    EXPECT_EQ(prototype.champs[2].champAntecedents, 1);
    EXPECT_EQ(prototype.champs[4].longueurMax, 120);
}

TEST_F(ModeleDialogue, DisplaysAndCommandObjectsGetTheFirstFreeName) {
    points({"A"});
    cree(60, "Roxy;A;2;Af0");
    cree(60, "Roxy;A;2;Af1");
    cree(76, "AUCUNE;Cm1");
    TmodeleDialogue& a = modele(59);
    EXPECT_EQ(texte(a, a.nombreChamps), "Af2");
    TmodeleDialogue& c = modele(76);
    EXPECT_EQ(texte(c, c.nombreChamps), "Cm0");
    TmodeleDialogue& t = modele(126);
    EXPECT_EQ(t.champs[1].estExpression, 1);
    EXPECT_EQ(texte(t, 2), "Af2");
}

TEST_F(ModeleDialogue, FrameAndUnitLists) {
    points({"A"});
    cree(55, "A;vec(i);vec(j);1;1;F");
    cree(56, "vec(i);U");
    f.repereParDefaut = 0;
    TmodeleDialogue& m = modele(2);
    EXPECT_EQ(m.champs[0].phraseInvite, 4258);
    EXPECT_EQ(texte(m, 0), "Roxy;F");
    EXPECT_GT(m.champs[0].longueurMax, 0);
    EXPECT_EQ(f.repereParDefaut, objetRoxy);

    // The dialog frame first; one forbidden of access is put back to Roxy.
    f.repereParDefaut = objet("F");
    EXPECT_EQ(listeReperesDialogue(f), "F;Roxy");
    fixeMarqueObjet(f.objets[objet("F")], marqueAccesInterdit, true);
    EXPECT_EQ(listeReperesDialogue(f), "Roxy");
    EXPECT_EQ(f.repereParDefaut, objetRoxy);

    TmodeleDialogue& u = modele(9);
    EXPECT_EQ(u.marqueGroupe, '/');
    EXPECT_EQ(texte(u, 0), "Uoxy;U");
    f.uniteParDefaut = objet("U");
    EXPECT_EQ(listeUnitesDialogue(f), "U;Uoxy");
    f.uniteParDefaut = 0;
    EXPECT_EQ(listeUnitesDialogue(f), "Uoxy;U");
    EXPECT_EQ(f.uniteParDefaut, objetUoxy);
    f.uniteParDefaut = objet("U");

    // The final unit list is prepared but stays hidden until a unit is asked for.
    TmodeleDialogue& fin = modele(8);
    ASSERT_EQ(fin.avecListeFinale, 1);
    EXPECT_EQ(fin.listeFinaleActive, 0);
    EXPECT_EQ(fin.champs[4].phraseInvite, 4259);
    EXPECT_EQ(texte(fin, 4), "U;Uoxy");
    EXPECT_EQ(fin.nombreChamps, 3);

    // A unit forbidden of access is no choice: with none left, no list either.
    fixeMarqueObjet(f.objets[objet("U")], marqueAccesInterdit, true);
    EXPECT_EQ(listeUnitesDialogue(f), "Uoxy");
    EXPECT_EQ(f.uniteParDefaut, objetUoxy);
    EXPECT_EQ(modele(8).avecListeFinale, 0);
    EXPECT_EQ(modele(9).champs[0].phraseInvite, 0);

    f.anglesEnDegres = 1;
    EXPECT_EQ(texte(modele(50), 0), "degr\xE9;radian");
    EXPECT_EQ(texte(modele(173), 0), "ouvert;ferm\xE9");
    EXPECT_EQ(f.modeleDialogue->marqueGroupe, '2');
}

TEST_F(ModeleDialogue, ListsKeepEveryItemWhole) {
    points({"A"});
    std::string attendu = "Roxy";
    for (int k = 0; k < 60; ++k) {
        const std::string nom = "R" + std::to_string(100 + k);
        cree(55, "A;vec(i);vec(j);1;1;" + nom);
        if (attendu.size() + 1 + nom.size() <= 255) attendu += ";" + nom;
    }
    const std::string liste = texte(modele(2), 0);
    EXPECT_GT(liste.size(), 80u);
    EXPECT_EQ(liste, attendu);
}

TEST_F(ModeleDialogue, PictureAndPrintSettings) {
    points({"A"});
    f.mmUniteReference = 25;
    // Types 1, 2, 3 and one the figure never writes, read as point by point.
    const std::pair<int, const char*> types[] = {
        {1, "Point par point (en couleur);Vectoris\xE9" "e en couleur;Vectoris\xE9" "e en noir et blanc"},
        {2, "Vectoris\xE9" "e en couleur;Point par point (en couleur);Vectoris\xE9" "e en noir et blanc"},
        {3, "Vectoris\xE9" "e en noir et blanc;Vectoris\xE9" "e en couleur;Point par point (en couleur)"},
        {7, "Point par point (en couleur);Vectoris\xE9" "e en couleur;Vectoris\xE9" "e en noir et blanc"},
    };
    for (const auto& [type, liste] : types) {
        f.typeCopie = static_cast<std::uint8_t>(type);
        TmodeleDialogue& m = modele(124);
        EXPECT_EQ(m.marqueGroupe, '3');
        EXPECT_EQ(texte(m, 0), liste) << type;
    }
    TmodeleDialogue& m = *f.modeleDialogue;
    EXPECT_EQ(texte(m, 1), "25");
    EXPECT_EQ(m.champs[2].phraseInvite, 4178);
    EXPECT_TRUE(m.avecListeFinale && m.listeFinaleActive && m.listeFinaleSurSaLigne);
    EXPECT_EQ(m.phraseConseil, 0);

    f.referenceLargeurImage = 1;
    f.doubleCadreActif = 1;
    TmodeleDialogue& p = modele(301);
    EXPECT_EQ(p.marqueGroupe, '4');
    EXPECT_EQ(p.phraseTitre, 4801);
    EXPECT_EQ(texte(p, 0), "largeur de l'image;unit\xE9 de longueur Uoxy");
    EXPECT_EQ(p.phraseConseil, 4075);
}

TEST_F(ModeleDialogue, PilotingParametersOfAPointOnAnAxis) {
    cree(5, "ox;P");
    f.objetPilote = objet("P");
    for (bool drapeau : {false, true}) {
        fixeMarqueObjet(f.objets[objet("P")], marqueSecondeSolution, drapeau);
        TmodeleDialogue& m = modele(115);
        EXPECT_EQ(m.marqueGroupe, '1');
        EXPECT_EQ(m.texteConseil.str(), "P");
        EXPECT_EQ(m.phraseConseil, 4000);
        EXPECT_EQ(texte(m, 0), "Oui;Non");
        ASSERT_EQ(m.nombreChamps, 1);
        EXPECT_EQ(m.champs[1].phraseInvite, 4186);
        EXPECT_FALSE(m.champs[1].texteChamp.estVide());
        EXPECT_EQ(m.champs[2].phraseInvite, 4191);
        EXPECT_EQ(texte(m, 2), drapeau ? "unit\xE9 de longueur Uoxy;largeur de l'image"
                                       : "largeur de l'image;unit\xE9 de longueur Uoxy");
        EXPECT_TRUE(m.listeFinaleActive && m.listeFinaleSurSaLigne);
    }
    fixeMarqueObjet(f.objets[objet("P")], marqueNonModifiable, true);
    EXPECT_EQ(texte(modele(115), 0), "Non;Oui");
}

TEST_F(ModeleDialogue, PilotingParametersOfAPointOnASegmentAndOfALoopedNumber) {
    points({"A", "B"});
    cree(3, "[AB];P");
    cree(45, "0,10;k");
    f.objetPilote = objet("P");
    EXPECT_EQ(texte(modele(115), 2), "longueur du segment [AB];largeur de l'image");
    f.objetPilote = objet("k");
    fixeMarqueObjet(f.objets[objet("k")], marqueSecondeSolution, true);
    TmodeleDialogue& m = modele(115);
    EXPECT_EQ(m.champs[2].phraseInvite, 4256);
    EXPECT_EQ(texte(m, 2), "boucl\xE9;non boucl\xE9");
}

// A prototype's fields follow the categories of its given objects.
TEST_F(ModeleDialogue, APrototypeGetsOneFieldPerGivenObjectThenTheResult) {
    const std::string texteFigure = fichierFigure("prototypes.v2w");
    ASSERT_FALSE(texteFigure.empty());
    ASSERT_EQ(lit(texteFigure), 0);
    ASSERT_NE(prototypeNumero(f.listePrototypes, 1), nullptr);
    const Tprototype& p = *prototypeNumero(f.listePrototypes, 1);
    TmodeleDialogue& m = modele(1001);
    EXPECT_EQ(m.estPrototype, 1);
    EXPECT_EQ(m.numeroPrototype, 1);
    EXPECT_EQ(m.codeCommande, 119);
    EXPECT_EQ(m.phraseTitre, 0);
    EXPECT_EQ(m.titrePrototype.str(), p.titre.str());
    ASSERT_EQ(m.nombreChamps, p.nbDonnes + 1);
    for (int k = 1; k <= m.nombreChamps; ++k) {
        EXPECT_EQ(m.champs[static_cast<std::size_t>(k)].phraseInvite, 1);
        EXPECT_EQ(m.champs[static_cast<std::size_t>(k)].texteInvite.str(), p.invites[static_cast<std::size_t>(k - 1)].str());
    }
    EXPECT_EQ(m.champs[m.nombreChamps].longueurMax, 4);
    EXPECT_EQ(m.champs[m.nombreChamps].codeEligibilite, 0);
}

// The field check behind the dialog's &E button.
TEST_F(ModeleDialogue, TheFieldCheckReportsItsOwnCodesAndNormalises) {
    points({"A", "B"});
    cree(74, "k");
    struct Cas {
        std::uint16_t commande;
        int champ;
        std::vector<std::string> champs;
        std::uint16_t erreur;  // 0: accepted
    };
    const Cas cas[] = {
        {102, 3, {"0", "1", "u(n-1)+1", ""}, 561},
        {102, 3, {"0", "1", "n(n-1)+1", "n"}, 579},
        {102, 3, {"0", "1", "2*u(n-1)+1", "u"}, 0},
        {216, 3, {"x", "x", "x*k", "F"}, 654},
        {216, 3, {"x", "", "x*k", "F"}, 587},
        {216, 3, {"x", "y", "x*y+k", "F"}, 0},
        {54, 2, {"", "x^2", "f"}, 587},
        {54, 2, {"x", "x^2+k", "f"}, 0},
        {8, 2, {"", "2*k", "M"}, 0},
        {8, 2, {"", "2*", "M"}, 1},
        {8, 2, {"", "   ", "M"}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.commande) + " " + c.champs[static_cast<std::size_t>(c.champ - 1)]);
        TmodeleDialogue& m = modele(c.commande);
        for (std::size_t k = 0; k < c.champs.size(); ++k) m.champs[k + 1].texteChamp.affecte(c.champs[k]);
        m.champCourant = static_cast<std::uint8_t>(c.champ);
        boites.demandes.clear();
        bool accepte = true;
        verifieChampDialogue(f, accepte);
        if (c.erreur == 2) {  // an empty field: refused without a word
            EXPECT_FALSE(accepte);
            EXPECT_TRUE(boites.demandes.empty());
        } else if (c.erreur == 1) {  // the analysis' own message
            EXPECT_FALSE(accepte);
            EXPECT_EQ(boites.demandes.size(), 1u);
        } else if (c.erreur != 0) {
            EXPECT_FALSE(accepte);
            ASSERT_EQ(boites.demandes.size(), 1u);
            EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(c.erreur).substr(0, 15)), std::string::npos)
                << boites.demandes[0].text;
        } else {
            EXPECT_TRUE(accepte);
            EXPECT_TRUE(boites.demandes.empty());
            EXPECT_EQ(m.texteTravail.vue().front(), '\\') << m.texteTravail.str();
        }
    }
}

// The table holds a row for every dialog command of the dispatcher, and every phrase it names
// exists in the three languages.
TEST(ChampsDialogue, EveryDialogCommandHasItsFieldsAndTheirPhrases) {
    for (std::uint16_t c = 1; c < 1000; ++c) {
        if (!commandeParDialogue(c) && c != 301) continue;
        if (c == 115) continue;  // built from the piloted object
        EXPECT_NE(champsDeCommande(c), nullptr) << c;
    }
    const std::string absents[] = {phraseFrancaise(65535), phraseAnglaise(65535), phraseAllemande(65535)};
    std::set<std::uint16_t> commandes;
    for (const ChampsCommande& l : tableChampsDialogue()) {
        EXPECT_TRUE(commandes.insert(l.commande).second) << l.commande;
        if (l.autreCommande) {
            EXPECT_TRUE(commandes.insert(l.autreCommande).second) << l.autreCommande;
        }
        EXPECT_GT(l.nombreChamps(), 0) << l.commande;
        std::vector<std::uint16_t> phrases{static_cast<std::uint16_t>(4500 + l.commande)};
        if (l.conseil) phrases.push_back(l.conseil);
        if (l.note) phrases.push_back(l.note);
        for (int k = 0; k < l.nombreChamps(); ++k) {
            const DescriptionChamp& d = l.champs[static_cast<std::size_t>(k)];
            phrases.push_back(d.invite);
            EXPECT_GT(d.longueurMax, 0) << l.commande;
        }
        for (std::uint16_t p : phrases) {
            EXPECT_NE(phraseFrancaise(p), absents[0]) << p;
            EXPECT_NE(phraseAnglaise(p), absents[1]) << p;
            EXPECT_NE(phraseAllemande(p), absents[2]) << p;
        }
    }
}

// What the window passes of a choice list: its first item, the one selected when it opens.
void choisitPremier(TchampDialogue& c) {
    const std::string t = c.texteChamp.str();
    c.texteChamp.affecte(t.substr(0, t.find(';')));
}
void choixDeLaFenetre(TmodeleDialogue& m) {
    if (m.champs[0].phraseInvite != 0) choisitPremier(m.champs[0]);
    if (m.avecListeFinale && m.listeFinaleActive) choisitPremier(m.champs[m.nombreChamps + 1u]);
}

// An object read from its sentence, confirmed unchanged through command 91, keeps its creation
// sentence byte for byte.
// Command 91 on object n as the window runs it, its fields confirmed as they stand: the object
// is redefined, its creation sentence unchanged.
void confirmeInchange(TfigureVarenda& f, int n, std::uint16_t code) {
    const std::string avant = phraseCreationObjet(f, n);
    const int nombre = f.nbObjets;
    // The creation road asks before it redefines the object: yes.
    Reponses boites(plat::IDYES);

    // First step: the object named in field 1.
    f.commandeDialogue = commandeModifierObjet;
    construitModeleDialogue(f);
    f.modeleDialogue->champs[1].texteChamp.affecte(designationObjet(f, n));
    ASSERT_TRUE(executeCommandeDialogue(f));
    ASSERT_EQ(f.objetDialogue, n);
    f.commandeCourante = commandeModifierObjet;

    // Second step: its own command, its present arguments.
    remplitDialogueDepuisObjet(f);
    EXPECT_EQ(f.commandeDialogue, code);
    construitModeleDialogue(f);
    TmodeleDialogue& m = *f.modeleDialogue;
    choixDeLaFenetre(m);
    for (int c = 1; c <= m.nombreChamps; ++c) {
        const TchampDialogue& champ = m.champs[static_cast<std::size_t>(c)];
        EXPECT_FALSE(champ.texteChamp.estVide()) << "field " << c;
        EXPECT_LE(champ.texteChamp.vue().size(), champ.longueurMax + 1u) << "field " << c;
    }
    const bool succes = executeCommandeDialogue(f);
    std::string messages;
    for (const auto& d : boites.demandes) messages += " [" + d.caption + ": " + d.text + "]";
    EXPECT_TRUE(succes) << argumentsDuDialogue(m) << messages;
    EXPECT_EQ(f.nbObjets, nombre);
    EXPECT_EQ(phraseCreationObjet(f, n), avant);
    libereModeleDialogue(f);
}

TEST(RedefinitionParDialogue, EveryObjectConfirmedUnchangedKeepsItsSentence) {
    EtatBibliotheque etat;
    std::set<std::uint16_t> essayes;
    for (const CasArguments& k : casArguments) {
        const std::uint16_t code = k.codeFinal ? k.codeFinal : k.code;
        // Functions by values go to their own window; the lines a list names by their points
        // are made anew, not redefined; a second intersection point is told apart only in a
        // sentence, the dialog naming the points it wants.
        if (!champsDeCommande(code) || code == 128 || code == 30 || code == 33 || code == 34 || code == 11 ||
            code == 13)
            continue;
        SCOPED_TRACE(std::to_string(k.code) + " " + k.phrase);
        Figure figure;
        TfigureVarenda& f = *figure;
        construitFigureArguments(f);
        const std::uint8_t n = creeParTexte(f, k.code, k.phrase);
        ASSERT_NE(n, 0);
        confirmeInchange(f, n, code);
        essayes.insert(code);
    }
    EXPECT_GT(essayes.size(), 120u);
}

TEST_F(ModeleDialogue, AnObjectOfAPrototypeConfirmedUnchangedKeepsItsSentence) {
    const std::string texteFigure = fichierFigure("prototypes.v2w");
    ASSERT_FALSE(texteFigure.empty());
    ASSERT_EQ(lit(texteFigure), 0);
    for (const char* nom : {"I", "g"}) {
        SCOPED_TRACE(nom);
        const int n = objet(nom);
        ASSERT_NE(f.objets[n].numeroPrototype, 0);
        confirmeInchange(f, n, static_cast<std::uint16_t>(1000 + f.objets[n].numeroPrototype));
    }
}

TEST_F(ModeleDialogue, ARedefinitionKeepsTheObjectsOwnFrameAndUnit) {
    points({"A"});
    cree(55, "A;vec(i);vec(j);1;1;F");
    cree(56, "vec(i);U");
    cree(134, "F;1;2;P");
    // Its unit, as the dialog's final list gives it.
    f.objets[objet("P")].uniteObjet = objet("U");
    f.objetDialogue = objet("P");
    f.commandeCourante = commandeModifierObjet;
    remplitDialogueDepuisObjet(f);
    construitModeleDialogue(f);
    TmodeleDialogue& m = *f.modeleDialogue;
    EXPECT_EQ(f.commandeDialogue, 134);
    EXPECT_EQ(texte(m, 0), "F;Roxy");
    EXPECT_EQ(m.champs[0].phraseInvite, 4258);
    EXPECT_EQ(texte(m, 1), "1");
    EXPECT_EQ(texte(m, 3), "P");
    // Its final unit list is shown and passed on.
    EXPECT_TRUE(m.avecListeFinale && m.listeFinaleActive);
    EXPECT_EQ(texte(m, 4), "U;Uoxy");
    choixDeLaFenetre(m);
    EXPECT_EQ(argumentsDuDialogue(m), "F;1;2;P;U");
}

// The defaults of a new curve are not written over the arguments of the one redefined.
TEST_F(ModeleDialogue, ARedefinitionKeepsTheObjectsOwnArgumentsOverTheDefaults) {
    points({"A"});
    cree(23, "Roxy;s;cos(s);sin(s);0,2*pi;100;Z");
    f.objetDialogue = objet("Z");
    f.commandeCourante = commandeModifierObjet;
    remplitDialogueDepuisObjet(f);
    construitModeleDialogue(f);
    const TmodeleDialogue& m = *f.modeleDialogue;
    EXPECT_EQ(f.commandeDialogue, 23);
    EXPECT_EQ(texte(m, 1), "s");
    EXPECT_EQ(texte(m, 5), "100");
    EXPECT_EQ(texte(m, 6), "Z");
    EXPECT_EQ(m.champs[0].phraseInvite, 0);  // no frame of its own: Roxy goes without a list
}

TEST_F(ModeleDialogue, TheStyleGoesToTheSelection) {
    points({"A", "B", "C"});
    int rafraichie = 0;
    static int* compte = nullptr;
    compte = &rafraichie;
    crochetsRendu.rafraichitFigure = [](TfigureVarenda&) { ++*compte; };
    const TstyleObjet c = f.objets[objet("C")].styleObjet;
    f.selection.ajoute(objet("A"));
    f.selection.ajoute(objet("B"));
    f.derniereCommandeStyle = 41;
    f.figureModifiee = 0;
    TstyleObjet attendu = f.objets[objet("A")].styleObjet;
    appliqueStyle(attendu, 41);
    appliqueStyleASelection(f);
    EXPECT_EQ(f.objets[objet("A")].styleObjet, attendu);
    EXPECT_EQ(f.objets[objet("C")].styleObjet, c);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(rafraichie, 1);
}

}  // namespace
