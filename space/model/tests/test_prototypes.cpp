// Prototypes: blocks read into the list and written back, made from chosen objects, recognised by
// their model sentence, and the objects they make computed through their sub-figure. The figure
// text is stood in for by a reader of a few fixed sentences that builds objects through the
// creation road, and writers of the same sentences.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "space/model/tests/objetessai.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/points.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/prototypes.h"
#include "space/model/stockfonctions.h"
#include "valeursessai.h"

using namespace kr;

namespace {

// Line break used to join test blocks and to build the text expected from the writer, which puts
// one before and one after a block.
const std::string crlf = "\r\n";

using essai::champs;
using essai::mots;

// The suffix must leave something in front of it, so a line made of the suffix alone is refused
// and a name taken through debut is not empty. On false, debut keeps its old value, which lets
// executeLigne try one ending after another with the same string.
bool finit(std::string_view t, std::string_view fin, std::string& debut) {
    if (t.size() <= fin.size() || t.substr(t.size() - fin.size()) != fin) return false;
    debut = std::string(t.substr(0, t.size() - fin.size()));
    return true;
}

// Whether the reader sizes a prototype's object with room for its given reals.
bool reelsPourLesDonnes = true;

// The argument reader of the tests, by code; a prototype's object takes its given objects from
// the fields in order, its name from the last.
void analyseEssaiBloc(TfigureKorimble& f, TdemandeCreation& d) {
    // Two layouts share this reader. With a prototype number in the descriptor the fields are the
    // given objects in order and then the name, as in "P;Q;N"; without one, the construction code
    // decides what each field means.
    TdescripteurObjet& o = d.descripteurDemande;
    const std::vector<std::string> c = champs(d.texteArguments.vue(), ';');
    // An unknown name gives number 0 here and sets no error.
    auto objet = [&](const std::string& nom) { return static_cast<std::uint8_t>(numeroObjetDesigne(f, nom)); };
    // Stores the text as the demand's k-th expression, to be evaluated as a real under the
    // demand's own access mode, then analyses it at once. A bad formula is reported through
    // d.erreur, and the reader carries on.
    auto formule = [&](int k, std::string_view texte) {
        TanalyseExpression& a = d.expressionsDemande[static_cast<std::size_t>(k)];
        a.typeResultat = typeReel;
        a.modeAcces = d.origine;
        a.texteCode.affecte(texte);
        analyseExpression(f, a, false, d.erreur);
    };
    // Prototype numbers start at 1 while the array starts at 0, hence the subtraction below. If
    // the slot is empty, p is null and the fields before the name are read as objects.
    if (o.prototypeObjet != 0) {
        // A given real is a formula; the others are objects.
        const Tprototype* p = listePrototypesDe(f)->prototypes[o.prototypeObjet - 1u];
        // Objects and formulas are counted apart because they fill different arrays: a real placed
        // between two objects must not leave a gap among the antecedents.
        int antecedents = 0, formules = 0;
        // The bound leaves out the last field, which is the name. A single field therefore means
        // no given object.
        for (std::size_t k = 0; k + 1 < c.size(); ++k) {
            if (p && p->categoriesDonnes[k] == categorieReel) {
                // A constant formula keeps its value in the real it fills.
                d.reels[static_cast<std::size_t>(o.nbReels + formules)] = std::strtod(c[k].c_str(), nullptr);
                formule(formules++, c[k]);
            }
            else d.antecedents[static_cast<std::size_t>(antecedents++)] = objet(c[k]);
        }
        o.nbAntecedents = static_cast<std::uint8_t>(antecedents);
        // nbReels may grow only after the loop, because the loop uses its first value as the
        // offset of the given reals. With the switch off, the object keeps room for the result
        // alone.
        if (reelsPourLesDonnes) o.nbReels = static_cast<std::uint8_t>(o.nbReels + formules);
        d.nomDemande.affecte(c.back());
    } else {
        switch (o.codeConstruction) {
            case codePointLibreEspace:
                d.nomDemande.affecte(c[0]);
                for (int k = 0; k < 3; ++k)
                    d.reels[static_cast<std::size_t>(k)] = std::stod(c[static_cast<std::size_t>(k + 1)]);
                formule(0, "0");
                break;
            case codeDemiDroiteDeuxPoints: {
                const std::vector<std::string> m = mots(c[0]);
                // The first antecedent slot holds the number of point pairs and the points follow
                // it: "A B" gives 1, A, B.
                d.antecedents[0] = static_cast<std::uint8_t>(m.size() / 2);
                for (std::size_t k = 0; k < m.size(); ++k) d.antecedents[k + 1] = objet(m[k]);
                // Returning here skips the name and number step below, since this half-line is
                // created without a name of its own.
                return;
            }
            case codeMilieu:
            case codeSecondeIntersectionCercles:
                d.antecedents[0] = objet(c[0]);
                d.antecedents[1] = objet(c[1]);
                d.nomDemande.affecte(c[2]);
                break;
            case codePointSurDemiDroite:
                d.antecedents[0] = objet(c[0]);
                // The position along the half-line goes to the fourth real, leaving the first
                // three free.
                d.reels[3] = std::stod(c[1]);
                d.nomDemande.affecte(c[2]);
                formule(0, "0");
                break;
            case codeCalculAlgebrique:
                d.nomDemande.affecte(c[0]);
                formule(0, c[1]);
                break;
            case codeReelDonne:
            case codePointDonne:
            case codeDemiDroiteDonnee:
            case codeCercleDonne:
            case codeVariableMuette: d.nomDemande.affecte(c[0]); break;
            default: d.erreur = erreurDonneeIncorrecte; return;
        }
    }
    // A name already present in the figure reuses that object's number; a new name takes the
    // number after the last object.
    const int n = numeroObjetDesigne(f, d.nomDemande.vue());
    d.numeroObjet = static_cast<std::uint8_t>(n != 0 ? n : f.nombreObjets + 1);
}

// The code carries two things: the construction in the low byte and the prototype slot in the high
// byte. 256 + codeMilieu thus asks for a midpoint through prototype 1. The name and the two flags
// returned by the creation are dropped, so callers see success or failure alone.
bool cree(TfigureKorimble& f, std::uint16_t code, const std::string& arguments, std::uint8_t origine = 2) {
    std::string nom;
    std::uint8_t invalide = 0, drapeau = 0;
    return creeObjetParPhrase(f, arguments, origine, code, nom, invalide, drapeau);
}

// Sentences tried first against the prototypes, as the figure text does.
int phrasesSurPrototypes = 0;
// True means that a model recognised the sentence, even if the creation then failed; the outcome
// is in erreur. On false, erreur is left untouched and the counter does not move.
bool phrasePrototype(TfigureKorimble& f, const std::string& ligne, std::uint16_t& erreur) {
    base::TphraseAnalysee a;
    a.phraseLue = ligne;
    base::prepareAnalysePhrase(a);
    a.niveauAcces = 2;
    if (!creeObjetSelonPrototype(f, a)) return false;
    ++phrasesSurPrototypes;
    erreur = a.erreur;
    return true;
}

// One sentence of the stand-in figure text; false when it is not one of them or is refused.
bool executeLigne(TfigureKorimble& f, const std::string& ligne) {
    std::uint16_t erreur = 0;
    // A sentence claimed by a prototype stops here even when it is in error. It must not fall
    // through to the plain sentences, which could accept it with another meaning.
    if (phrasePrototype(f, ligne, erreur)) return erreur == 0;
    std::string nom;
    if (finit(ligne, " point donn\xE9", nom)) return cree(f, codePointDonne, nom);
    // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would
    // otherwise be absorbed into the escape.
    if (finit(ligne, " demi-droite donn\xE9" "e", nom)) return cree(f, codeDemiDroiteDonnee, nom);
    if (finit(ligne, " cercle donn\xE9", nom)) return cree(f, codeCercleDonne, nom);
    if (finit(ligne, " r\xE9" "el donn\xE9", nom)) return cree(f, codeReelDonne, nom);
    // The text on both sides of the first " = " becomes the two argument fields: "c = a*2" is
    // passed on as "c;a*2".
    if (const std::size_t egal = ligne.find(" = "); egal != std::string::npos)
        return cree(f, codeCalculAlgebrique, ligne.substr(0, egal) + ";" + ligne.substr(egal + 3));
    if (finit(ligne, " variable muette", nom)) return cree(f, codeVariableMuette, nom);
    const std::vector<std::string> m = mots(ligne);
    // "M milieu du segment [AB]", single-letter points.
    if (m.size() == 5 && m[1] == "milieu" && m[4].size() == 4)
        return cree(f, codeMilieu, m[4].substr(1, 1) + ";" + m[4].substr(2, 1) + ";" + m[0]);
    // "M milieu de AB": the plain sentence of the same construction.
    if (m.size() == 4 && m[1] == "milieu" && m[2] == "de" && m[3].size() == 2)
        return cree(f, codeMilieu, m[3].substr(0, 1) + ";" + m[3].substr(1, 1) + ";" + m[0]);
    // "C point (x,0,0)": a point of Rxyz by its coordinates.
    if (m.size() == 3 && m[1] == "point" && m[2].size() > 2 && m[2].front() == '(' && m[2].back() == ')') {
        // Removing the parentheses turns "(x,0,0)" into three comma-separated formulas. They stay
        // text, so a coordinate can name a variable such as x.
        const std::vector<std::string> x = champs(m[2].substr(1, m[2].size() - 2), ',');
        // The count is checked first, so the three indexes are not reached with fewer coordinates.
        // This sentence goes to creeObjet directly instead of through the argument reader.
        return x.size() == 3 && essai::creeObjet(f, 133, m[0], {1}, {}, {x[0].c_str(), x[1].c_str(), x[2].c_str()}) != 0;
    }
    if (m.size() == 5 && m[1] == "intersection") return cree(f, codeSecondeIntersectionCercles, m[3] + ";" + m[4] + ";" + m[0]);
    if (m.size() == 5 && m[1] == "point" && m[2] == "de") return cree(f, codePointSurDemiDroite, m[3] + ";" + m[4] + ";" + m[0]);
    return false;
}

// Returns 0 when the text is read, or the number, counted from 1, of the line that was refused.
// Objects made before that line stay in the figure.
std::int32_t litTexteEssai(TfigureKorimble& f, std::string_view texte, bool& dessinDernier) {
    dessinDernier = false;
    // The marker comes from the phrase table, so it follows the wording that the program itself
    // uses.
    const std::string marque = phraseDeNumero(2250);
    std::size_t p = 0;
    std::int32_t numero = 0;
    while (p <= texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", p);
        if (fin == std::string_view::npos) fin = texte.size();
        std::string ligne(texte.substr(p, fin - p));
        std::size_t suite = fin;
        // A carriage return followed by a line feed counts as one break, and so does either
        // character alone.
        if (suite < texte.size() && texte[suite] == '\r') ++suite;
        if (suite < texte.size() && texte[suite] == '\n') ++suite;
        // At the end of the text p must pass the size, or the loop, which accepts p equal to the
        // size, would not stop. A text that ends in a line break gets one last empty line, which
        // is then skipped.
        if (fin == texte.size()) suite = texte.size() + 1;
        // Counting comes before blank and % lines are skipped, so the number returned is a
        // position in the text and not a count of sentences.
        ++numero;
        p = suite;
        while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
        while (!ligne.empty() && ligne.front() == ' ') ligne.erase(0, 1);
        if (ligne.empty() || ligne[0] == '%') continue;
        // "Dessin de M: couleur a": the drawing of the object then last, its red from object a.
        if (ligne.starts_with("Dessin de ")) {
            // Once set, this stays true to the end of the text, even if other objects follow the
            // drawing line.
            dessinDernier = true;
            // The name starts 8 characters further on, the length of "couleur ". An unknown name
            // stores 0 as the colour object.
            if (const std::size_t c = ligne.find("couleur "); c != std::string::npos)
                objetNumero(f, f.nombreObjets).style.objetsCouleur[0] =
                    static_cast<std::uint8_t>(numeroObjetDesigne(f, ligne.substr(c + 8)));
            continue;
        }
        // The marker closes the object sentences: what follows it is kept word for word as the
        // figure's comment text, without being executed.
        if (ligne == marque) {
            // When the marker is the last line, p is one past the size and substr would throw; the
            // minimum turns that case into an empty text.
            f.texteCommentaire = nouveauTexte(texte.substr(std::min(p, texte.size())));
            return 0;
        }
        if (!executeLigne(f, ligne)) return numero;
    }
    return 0;
}

// Reverse of executeLigne for the constructions that the blocks use, so that a block read and
// written back compares equal. The position on a half-line is written as the constant 0.5, and a
// construction not listed gives a "?" line.
std::string phraseEssai(const TfigureKorimble& f, int o) {
    const TdescripteurObjet& d = objetNumero(f, o);
    const std::string nom = nomObjet(f, o);
    auto ant = [&](int k) { return designationObjet(f, antecedentObjet(f, o, k)); };
    switch (d.codeConstruction) {
        case codePointDonne: return nom + " point donn\xE9";
        case codeDemiDroiteDonnee: return nom + " demi-droite donn\xE9" "e";
        case codeCercleDonne: return nom + " cercle donn\xE9";
        case codeVariableMuette: return nom + " variable muette";
        case codeMilieu: return nom + " milieu du segment [" + ant(1) + ant(2) + "]";
        case codeSecondeIntersectionCercles: return nom + " intersection de " + ant(1) + " " + ant(2);
        case codePointSurDemiDroite: return nom + " point de " + ant(1) + " 0.5";
        default: return nom + " ?";
    }
}

void listeEssai(const TfigureKorimble& f, std::string_view texte, std::uint8_t, std::uint8_t& nombre,
                std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    // nombre advances with each name found, so after a failure it still counts the objects placed
    // before the unknown name. An empty text gives 0 objects and no error here, unlike
    // pointsEssai.
    nombre = 0;
    for (const std::string& m : mots(texte)) {
        const int n = numeroObjetDesigne(f, m);
        if (n == 0) {
            // The faulty name is kept for the message, which quotes it; one creation test looks
            // for "o" in the text shown.
            nomErreur1.affecte(m);
            erreur = 537;
            return;
        }
        objets[nombre++] = static_cast<std::uint8_t>(n);
    }
}

// Points written together, each name one letter.
void pointsEssai(const TfigureKorimble& f, std::string_view texte, std::uint8_t, std::uint8_t& nombre,
                 std::span<std::uint8_t> objets, std::uint16_t& erreur) {
    nombre = 0;
    for (const char c : texte) {
        const int n = numeroObjetDesigne(f, std::string(1, c));
        // The number is tested first, so the category is read for an existing object only. An
        // unknown letter and an object that is not a point give the same error.
        if (n == 0 || objetNumero(f, n).categorie != categoriePoint) {
            erreur = 533;
            return;
        }
        objets[nombre++] = static_cast<std::uint8_t>(n);
    }
    // Reached when no letter was refused, so a count of 0 means that the text was empty.
    if (nombre == 0) erreur = 539;
}

void chercheEssai(const TfigureKorimble& f, std::string_view texte, std::uint8_t, std::uint8_t& numero,
                  std::uint16_t& erreur) {
    // On success erreur keeps its earlier value; on failure numero is 0.
    numero = static_cast<std::uint8_t>(numeroObjetDesigne(f, texte));
    if (numero == 0) erreur = 537;
}

// Kept as a string of its own so that it can be joined to words: in a single literal, the b of
// "but" would be read as part of the hexadecimal escape.
const std::string e = "\xE9";
// The valid block that most tests start from. Its order matters because tests edit it by index: 3
// is the midpoint's definition, 5 the model sentence, 8 the result prompt, 9 the help and 10 the
// end line.
const std::vector<std::string> lignesMilieu = {
    "D" + e + "but de [Milieu]", "A point donn" + e, "B point donn" + e, "M milieu du segment [AB]",
    "Description de l'interface", "M milieu de AB", "Ant" + e + "c" + e + "dent 1 (point):",
    "Ant" + e + "c" + e + "dent 2 (point):", "R" + e + "sultat (point):", "Aide particuli\xE8re non " + e + "crite.",
    "Fin de [Milieu]"};

// Breaks go between lines only, so a joined block has none at its end.
std::string joint(const std::vector<std::string>& lignes) {
    std::string t;
    for (std::size_t k = 0; k < lignes.size(); ++k) t += (k ? crlf : "") + lignes[k];
    return t;
}

// Works on a copy and removes whole lines equal to the given text; a line that merely contains it
// stays.
std::vector<std::string> sans(std::vector<std::string> lignes, std::initializer_list<std::string> retirees) {
    for (const std::string& r : retirees) std::erase(lignes, r);
    return lignes;
}

class Prototypes : public essai::Valeurs {
protected:
    // Requests in the order shown. Tests check the size as well as the text, to prove that a fault
    // is reported once or not at all.
    std::vector<plat::MessageBoxRequest> boites;
    plat::MessageBoxResponder ancien;

    void SetUp() override {
        Valeurs::SetUp();
        enregistreCalculsPoints();
        enregistreCalculsLignesEtSurfaces();
        installePrototypes();
        // Emptying the whole set first makes a hook that is not assigned below absent, whatever
        // was there before.
        crochetsCreation = {};
        crochetsCreation.analyseArgumentsCommande = analyseEssaiBloc;
        crochetsTexte = {};
        crochetsTexte.litTexteFigure = litTexteEssai;
        crochetsTexte.phraseDefinitionObjet = phraseEssai;
        crochetsTexte.phraseCreationObjet = phraseEssai;
        crochetsTexte.analyseListeObjets = listeEssai;
        crochetsTexte.analyseListeObjetsDonnes = pointsEssai;
        crochetsTexte.chercheObjetParNom = chercheEssai;
        // The responder captures the fixture, so it must be replaced by the former one before the
        // fixture is destroyed; TearDown does this. It answers yes to each request.
        ancien = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r);
            return plat::IDYES;
        });
        nouvelleListePrototypes(f);
    }
    void TearDown() override {
        // These two settings are changed by single tests and restored here, so that an assertion
        // ending such a test early does not affect the next one.
        reelsPourLesDonnes = true;
        crochetsFigure().evalueCouleurVariable = nullptr;
        plat::setMessageBoxResponder(ancien);
        crochetsCreation = {};
        crochetsTexte = {};
    }

    // Reads a block that starts at the first character and first line. The result is the slot
    // filled, counted from 1, or 0 on refusal; tests that check the final position or line call
    // litPrototype themselves.
    int lit(const std::string& texte) {
        std::size_t position = 0;
        std::int32_t ligne = 1;
        return litPrototype(*f.listePrototypes, f, texte, position, ligne);
    }
    // The slot must be filled, since its pointer is dereferenced without a test.
    const Tprototype& prototype(int slot) const { return *f.listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)]; }
    std::uint8_t numero(std::string_view nom) const { return static_cast<std::uint8_t>(numeroObjetDesigne(f, nom)); }
    std::string dernierMessage() const { return boites.empty() ? std::string() : boites.back().text; }

    // The command dialog's four fields.
    void dialogue(const std::string& titre, const std::string& donnes, const std::string& resultat,
                  const std::string& modele) {
        // The dialog record is made once and then reused, so a test can refill the fields in a
        // loop.
        if (!f.modeleDialogue) f.modeleDialogue = new TmodeleDialogue{};
        const std::string c[] = {titre, donnes, resultat, modele};
        // Fields are numbered from 1: title, given objects, result, model. champACorriger uses the
        // same numbers to point at the faulty field.
        for (int k = 0; k < 4; ++k) f.modeleDialogue->champs[static_cast<std::size_t>(k + 1)].texteChamp.affecte(c[k]);
    }
    // M depends on A and B but not on C, which gives the tests a point that is useless as a given
    // object. A failed ASSERT leaves this helper alone, and the calling test goes on.
    void pointsEtMilieu() {
        ASSERT_TRUE(cree(f, codePointLibreEspace, "A;0;0;0", 0));
        ASSERT_TRUE(cree(f, codePointLibreEspace, "B;2;0;0", 0));
        ASSERT_TRUE(cree(f, codePointLibreEspace, "C;0;1;0", 0));
        ASSERT_TRUE(cree(f, codeMilieu, "A;B;M", 0));
    }
};

// The message shown for a code: its text up to its first "#".
std::string debutMessage(std::uint16_t code) {
    const std::string t = phraseDeNumero(code);
    // Without a "#", find returns npos and the whole text is kept. Cutting there lets a test
    // compare a message without knowing the names inserted into it.
    return t.substr(0, t.find('#'));
}

TEST_F(Prototypes, TheMilieuBlockFillsItsSlot) {
    ASSERT_EQ(lit(joint(lignesMilieu)), 1) << dernierMessage();
    const Tprototype& p = prototype(1);
    EXPECT_EQ(p.titre.vue(), "Milieu");
    EXPECT_EQ(p.nombreDonnes, 2);
    // The sub-figure's given points A and B are objects 14 and 15, so the first object created
    // from them, M, is 16.
    EXPECT_EQ(p.premierCree, 16);
    EXPECT_EQ(p.codeResultat, 15);
    EXPECT_EQ(p.categorieResultat, categoriePoint);
    EXPECT_EQ(p.nombreReelsResultat, 3);
    // #1 stands for the result and #2 for the group AB: letters written side by side form one
    // argument of the model.
    EXPECT_EQ(p.phraseModele, "#1 milieu de #2");
    EXPECT_EQ(p.phraseModeleEcrite, "M milieu de AB");
    // Given objects are numbered 1 and 2 and the result comes next, 3. The semicolon separates
    // arguments, so this reads as the result first, then one argument holding both points.
    EXPECT_EQ(p.signature.vue(), std::string("\x03;\x01\x02"));
    // Prompts follow the given objects and then the result, so with two given points the result's
    // prompt has index 2.
    EXPECT_EQ(p.invites[2].vue(), "R" + e + "sultat (point):");
    EXPECT_EQ(aidePrototype(p), "Aide particuli\xE8re non " + e + "crite.");
    EXPECT_EQ(p.enLecture, 0);
    EXPECT_EQ(p.sousFigure->figureProprietaire, &f);
    EXPECT_TRUE(boites.empty());
}

TEST_F(Prototypes, TheHelpLineIsTheOneAfterTheComments) {
    std::vector<std::string> lignes = lignesMilieu;
    // The remark goes just before the help line and resembles it, so a reader that located the
    // help by its words or by its line count would pick the wrong one.
    lignes.insert(lignes.begin() + 9, "% Aide particuli\xE8re non " + e + "crite. (autrefois)");
    ASSERT_EQ(lit(joint(lignes)), 1) << dernierMessage();
    EXPECT_EQ(aidePrototype(prototype(1)), "Aide particuli\xE8re non " + e + "crite.");
}

TEST_F(Prototypes, ANulCharacterInsideTheBlockLeavesTheHelpLineWhole) {
    std::vector<std::string> lignes = lignesMilieu;
    // The length must be given: built from the literal alone, the string would stop at the NUL and
    // add nothing.
    lignes[5] += std::string("\0x", 2);
    ASSERT_EQ(lit(joint(lignes)), 1) << dernierMessage();
    EXPECT_EQ(aidePrototype(prototype(1)), "Aide particuli\xE8re non " + e + "crite.");
    std::string t;
    ecritPrototypes(prototype(1), t);
    EXPECT_EQ(t, crlf + joint(lignes) + crlf);
}

TEST_F(Prototypes, AMatchingSentenceMakesTheResultWhichFollowsItsGivenObjects) {
    ASSERT_EQ(lit(joint(lignesMilieu)), 1);
    ASSERT_TRUE(cree(f, codePointLibreEspace, "P;0;0;0", 0));
    ASSERT_TRUE(cree(f, codePointLibreEspace, "Q;2;4;6", 0));
    std::uint16_t erreur = 0;
    // The model splits PQ into its two given points, and the midpoint of (0,0,0) and (2,4,6) is
    // (1,2,3).
    ASSERT_TRUE(phrasePrototype(f, "N milieu de PQ", erreur));
    EXPECT_EQ(erreur, 0) << dernierMessage();
    const int n = numero("N");
    ASSERT_NE(n, 0);
    // 271 is 256 + 15: prototype 1 in the high byte and the midpoint construction in the low byte.
    EXPECT_EQ(objetNumero(f, n).prototypeObjet * 256 + objetNumero(f, n).codeConstruction, 271);
    EXPECT_TRUE(valide(n));
    EXPECT_TRUE(essai::proches(r3(n, 1), {1, 2, 3}));
    // Moving Q to (4,4,6) must give (2,2,3) once N is recomputed, which shows that N follows its
    // given objects and does not keep the values of its creation.
    fixeCoordonnees(f, numero("Q"), 4, 4, 6);
    recalculeObjet(f, n);
    EXPECT_TRUE(essai::proches(r3(n, 1), {2, 2, 3}));

    // A sentence naming one object twice differently cannot be split; an unknown one matches no model.
    EXPECT_TRUE(phrasePrototype(f, "N2 milieu de P", erreur));
    // The words fit the model, so the sentence is claimed, but "P" supplies one point where the
    // signature asks for two.
    EXPECT_EQ(erreur, erreurSyntaxePrototype);
    EXPECT_FALSE(phrasePrototype(f, "N3 sur PQ", erreur));
}

TEST_F(Prototypes, TheBlockIsWrittenBackLineByLine) {
    ASSERT_EQ(lit(joint(lignesMilieu)), 1);
    std::string t;
    ecritPrototypes(prototype(1), t);
    // The writer adds a break before the block and one after its end line, which joint leaves out.
    EXPECT_EQ(t, crlf + joint(lignesMilieu) + crlf);
}

TEST_F(Prototypes, ABlockWithoutHelpHasNoneAndReadsBackTheSame) {
    const std::vector<std::string> lignes = sans(lignesMilieu, {"Aide particuli\xE8re non " + e + "crite."});
    ASSERT_EQ(lit(joint(lignes)), 1) << dernierMessage();
    EXPECT_EQ(prototype(1).aide, 0);
    EXPECT_EQ(aidePrototype(prototype(1)), "");
    std::string t;
    ecritPrototypes(prototype(1), t);
    EXPECT_EQ(t, crlf + joint(lignes) + crlf) << "one end line";
    std::size_t position = crlf.size();
    std::int32_t ligne = 2;
    // Slot 1 is still taken, so the same block lands in slot 2; the title does not have to be
    // unique.
    ASSERT_EQ(litPrototype(*f.listePrototypes, f, t, position, ligne), 2) << dernierMessage();
    EXPECT_EQ(ligne, 11) << "the end line's";
    std::string u;
    ecritPrototypes(prototype(2), u);
    EXPECT_EQ(u, t);
}

TEST_F(Prototypes, FaultyBlocksAreRefusedWithTheirMessageAndFreeTheirSlot) {
    const std::string d = "D" + e + "but de [Milieu]";
    auto avec = [](std::vector<std::string> l, std::size_t k, const std::string& x) {
        l[k] = x;
        return l;
    };
    // Builds a block start with n given points named A, B, C and so on, followed by one chosen
    // line. The caller adds the rest.
    auto donnes = [](int n, const std::string& reste) {
        std::vector<std::string> l = {"D\xE9" "but de [T]"};
        for (int k = 0; k < n; ++k) l.push_back(std::string(1, static_cast<char>('A' + k)) + " point donn\xE9");
        l.push_back(reste);
        return l;
    };
    std::vector<std::string> long5000 = lignesMilieu;
    {
        // Remark lines within the line limit, each with its line break, make up the length.
        const std::size_t reste = 5000 - joint(lignesMilieu).size();
        // Rounds up so that a remark takes at most 202 characters, break included, well under the
        // limit of 250 for a line. The base block has 230 characters, which leaves 4770 to fill
        // and gives 24 remarks.
        const std::size_t n = (reste + 201) / 202;
        const std::size_t texte = reste - 2 * n;
        std::vector<std::string> remarques;
        // The remainder is spread one character at a time over the first remarks. With 4722
        // characters for 24 lines, 18 lines have 197 and 6 have 196; the 2 subtracted are those of
        // "% ".
        for (std::size_t k = 0; k < n; ++k)
            remarques.push_back("% " + std::string(texte / n + (k < texte % n ? 1 : 0) - 2, 'x'));
        long5000.insert(long5000.begin() + 1, remarques.begin(), remarques.end());
        ASSERT_EQ(joint(long5000).size(), 5000u);
    }
    std::vector<std::string> cercles = {d, "c1 cercle donn" + e, "c2 cercle donn" + e, "I intersection de c1 c2",
                                        "Description de l'interface", "I intersection de c1 c2",
                                        "Ant" + e + "c" + e + "dent 1 (cercle):", "Ant" + e + "c" + e + "dent 2 (cercle):",
                                        "R" + e + "sultat (point):", "Fin de [Milieu]"};
    std::vector<std::string> muettes = lignesMilieu;
    // Four variables go in before the midpoint line; three are accepted, so the fourth triggers
    // the refusal.
    for (const char* x : {"x", "y", "z", "t"}) muettes.insert(muettes.begin() + 3, std::string(x) + " variable muette");
    // Nine given points with an otherwise complete block, so that their number is the one fault.
    std::vector<std::string> neuf = donnes(9, "M milieu du segment [AB]");
    neuf.push_back("Description de l'interface");
    neuf.push_back("M milieu de AB");
    neuf.push_back("Fin de [T]");

    const struct {
        const char* cas;
        std::vector<std::string> lignes;
        std::uint16_t code;
    } cas[] = {
        {"no brackets", avec(lignesMilieu, 0, "D" + e + "but de Milieu"), 693},
        {"no end line", sans(lignesMilieu, {"Fin de [Milieu]"}), 694},
        {"5000 characters", long5000, 695},
        {"no interface", sans(lignesMilieu, {"Description de l'interface"}), 699},
        {"template over 150 characters", avec(lignesMilieu, 5, "M milieu de AB " + std::string(137, 'x')), 695},
        {"vec( not closed", avec(lignesMilieu, 5, "M milieu de AB Vec(A"), 701},
        {"vec( of no given object", avec(lignesMilieu, 5, "M milieu de AB vec(w)"), 702},
        {"result not first", avec(lignesMilieu, 5, "milieu de AB M"), 703},
        {"circles side by side", cercles, 704},
        {"model without B", avec(lignesMilieu, 5, "M milieu de A"), 705},
        {"fourth dummy variable", muettes, 710},
        {"missing prompts", sans(lignesMilieu, {"R" + e + "sultat (point):", "Aide particuli\xE8re non " + e + "crite."}), 711},
        {"missing prompts, end line in English",
         avec(sans(lignesMilieu, {"R" + e + "sultat (point):", "Aide particuli\xE8re non " + e + "crite."}), 8,
              "End of [Milieu]"),
         711},
        {"nine given points", neuf, 535},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        boites.clear();
        EXPECT_EQ(lit(joint(c.lignes)), 0);
        // Exactly one box: a fault must not be followed by a second message about its
        // consequences.
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].text.substr(0, debutMessage(c.code).size()), debutMessage(c.code));
        // The slot must be empty again, or the next case would be read into slot 2.
        EXPECT_EQ(f.listePrototypes->prototypes[0], nullptr);
    }
    // A template of 150 characters is read.
    boites.clear();
    {
        std::vector<std::string> l = lignesMilieu;
        l[5] = "M milieu de AB " + std::string(134, 'x');
        EXPECT_EQ(lit(joint(l)), 1) << dernierMessage();
        // The limit applies to the model after names are replaced. The sentence has 149
        // characters, but M becomes #1 and adds one, which gives 150; the refused case with 137
        // x's reaches 153.
        EXPECT_EQ(prototype(1).phraseModele.size(), 150u);
        // Frees slot 1 so that the next valid block is expected there again.
        liberePrototype(*f.listePrototypes, 1);
    }
    // One character less and the block is read.
    long5000[1].pop_back();
    boites.clear();
    EXPECT_EQ(lit(joint(long5000)), 1) << dernierMessage();
    liberePrototype(*f.listePrototypes, 1);
    // With a word between them the circles are two arguments.
    cercles[5] = "I intersection de c1 et c2";
    boites.clear();
    EXPECT_EQ(lit(joint(cercles)), 1) << dernierMessage();
    // Compared with the midpoint's signature there is a semicolon between the two given objects,
    // because a word now separates them in the sentence.
    EXPECT_EQ(prototype(1).signature.vue(), std::string("\x03;\x01;\x02"));
}

TEST_F(Prototypes, ALine250LongIsReadAndOneLongerIsRefused) {
    std::uint16_t code = 0;
    std::size_t p = 0;
    const std::string t = "  % comment\r\n\tA point donn\xE9   % note\r\n" + std::string(250, 'a') + "\r\n" +
                          std::string(251, 'b');
    // One call skips the remark line, trims the tab and blanks, and drops the trailing remark.
    EXPECT_EQ(ligneSuivante(t, p, code), "A point donn\xE9");
    EXPECT_EQ(ligneSuivante(t, p, code), std::string(250, 'a'));
    EXPECT_EQ(code, 0);
    // A line that is too long gives an empty text, so the code has to be read to tell it from an
    // empty result.
    EXPECT_EQ(ligneSuivante(t, p, code), "");
    EXPECT_EQ(code, erreurSyntaxePrototype);
}

TEST_F(Prototypes, SentencesInsideABlockNeverMatchItsOwnModel) {
    // The record being read already holds a model that its own sentences match.
    Tprototype*& p = f.listePrototypes->prototypes[0];
    p = new Tprototype{};
    p->figureMere = &f;
    p->modele.texteModele = "#1 milieu de #2";
    base::analysePhraseModele(p->modele);
    std::vector<std::string> lignes = lignesMilieu;
    lignes[3] = "M milieu de AB";
    // The counter is global and other tests increase it, so it is reset just before the read.
    phrasesSurPrototypes = 0;
    std::size_t position = 0;
    std::int32_t ligne = 1, ligneErreur = 0;
    std::uint16_t code = 0;
    std::uint8_t afficher = 0;
    // Called directly, without litPrototype, because the test has prepared the record itself.
    analysePrototype(*p, joint(lignes), position, code, ligneErreur, ligne, afficher);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(phrasesSurPrototypes, 0);
    // Object 16 is the midpoint M; a prototype number of 0 proves that it was built by the
    // construction and not through the model.
    EXPECT_EQ(objetNumero(*p->sousFigure, 16).prototypeObjet, 0);
    EXPECT_EQ(objetNumero(*p->sousFigure, 16).codeConstruction, codeMilieu);
    EXPECT_EQ(ligne, 11);
    EXPECT_EQ(position, joint(lignes).size());
}

TEST_F(Prototypes, AFaultyLineInsideTheBlockIsLocatedInTheWholeText) {
    std::vector<std::string> lignes = lignesMilieu;
    lignes[2] = "B n'importe quoi";
    const std::string t = "\r\n\r\n" + joint(lignes);
    std::size_t position = 4;
    std::int32_t ligne = 3;
    EXPECT_EQ(litPrototype(*f.listePrototypes, f, t, position, ligne), 0);
    EXPECT_EQ(ligne, 5);
    EXPECT_TRUE(boites.empty()) << "the figure text reports it";
}

TEST_F(Prototypes, APrototypeMadeFromTheFigureGivesTheBlock) {
    pointsEtMilieu();
    dialogue("Milieu", "A B", "M", "M milieu de AB");
    ASSERT_TRUE(creePrototype(f)) << dernierMessage();
    std::string t;
    ecritPrototypes(prototype(1), t);
    // The block made from the dialog equals the one read from text, prompts and default help
    // included, and point C, which M does not use, is left out.
    EXPECT_EQ(t, crlf + joint(lignesMilieu) + crlf);
}

TEST_F(Prototypes, CreationRefusesFaultyFields) {
    pointsEtMilieu();
    // The half-line [AB) has to exist for the row that names it as the result, which is refused
    // for its kind and not as unknown.
    ASSERT_TRUE(cree(f, codeDemiDroiteDeuxPoints, "A B", 0));
    const struct {
        const char* titre;
        const char* donnes;
        const char* resultat;
        std::uint16_t code;
        std::uint8_t champ;
        const char* nomme;
    } cas[] = {
        {"[x]", "A B", "M", 707, 1, ""},
        {"  \t ", "A B", "M", 539, 1, ""},
        {"T", "A B C", "M", 708, 2, "C"},
        {"T", "A B M", "M", 709, 3, ""},
        {"T", "A B A B A B A B A", "M", 535, 2, ""},
        {"T", "A o", "M", 706, 2, "o"},
        {"T", "A B", "[AB)", 698, 3, ""},
        {"T", "A B", "Z", 537, 3, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        boites.clear();
        dialogue(c.titre, c.donnes, c.resultat, "M milieu de AB");
        EXPECT_FALSE(creePrototype(f));
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].text.substr(0, debutMessage(c.code).size()), debutMessage(c.code));
        // Rows with an empty name pass this check at once, since an empty string is found at
        // position 0.
        EXPECT_NE(boites[0].text.find(c.nomme), std::string::npos);
        // The dialog must point to the field at fault: 1 for the title, 2 for the given objects, 3
        // for the result.
        EXPECT_EQ(f.modeleDialogue->champACorriger, c.champ);
        EXPECT_EQ(f.listePrototypes->prototypes[0], nullptr);
        if (c.code == 708) { EXPECT_NE(boites[0].text.find("de M"), std::string::npos); }
    }
}

TEST_F(Prototypes, TheFiftyFirstPrototypeIsRefused) {
    pointsEtMilieu();
    // Blank records are enough to fill the list, since a slot counts as taken once its pointer is
    // not null.
    for (auto& p : f.listePrototypes->prototypes) p = new Tprototype{};
    dialogue("Milieu", "A B", "M", "M milieu de AB");
    EXPECT_FALSE(creePrototype(f));
    EXPECT_EQ(dernierMessage(), phraseDeNumero(535));
    boites.clear();
    // Reading a block meets the same full list as creating from the dialog, and must give the same
    // message.
    EXPECT_EQ(lit(joint(lignesMilieu)), 0);
    EXPECT_EQ(dernierMessage(), phraseDeNumero(535));
}

TEST_F(Prototypes, AGivenHalfLineTakesOnlyTheRealsItHolds) {
    const std::vector<std::string> bloc = {
        "D" + e + "but de [Sur]", "d demi-droite donn" + e + "e", "P point de d 0.5", "Description de l'interface",
        "P point de d", "Ant" + e + "c" + e + "dent 1 (demi-droite):", "R" + e + "sultat (point):", "Fin de [Sur]"};
    ASSERT_EQ(lit(joint(bloc)), 1) << dernierMessage();
    ASSERT_TRUE(cree(f, codePointLibreEspace, "A;0;0;0", 0));
    ASSERT_TRUE(cree(f, codePointLibreEspace, "B;1;0;0", 0));
    ASSERT_TRUE(cree(f, codeDemiDroiteDeuxPoints, "A B", 0));
    const int h = f.nombreObjets;
    ASSERT_EQ(objetNumero(f, h).categorie, categorieDemiDroite);
    // The half-line has no plain name, so it is designated by its points and delimiters.
    ASSERT_TRUE(cree(f, 256 + codePointSurDemiDroite, nomObjetAvecDelimiteurs(f, h) + ";Q", 0)) << dernierMessage();
    const int q = numero("Q");
    ASSERT_NE(q, 0);
    // The half-line's six reals moved to the very end of the pool.
    TdescripteurObjet& dh = objetNumero(f, h);
    ASSERT_EQ(dh.nbReels, 6);
    // Real numbers start at 1, so the six values land on capaciteReels - 5 to capaciteReels.
    // Copying from the last down keeps the source intact even if the two ranges overlap.
    for (int k = 6; k >= 1; --k) reelNumero(f, capaciteReels - 6 + k) = reelNumero(f, dh.premierReel + k - 1L);
    // Changed after the copy, which still reads from the old position. From here on, reading a
    // seventh real would run past the pool.
    dh.premierReel = capaciteReels - 5;
    recalculeObjet(f, q);
    EXPECT_TRUE(valide(q)) << raison(q);
    // A and B lie on the x axis, so the second and third coordinates must be 0.
    EXPECT_DOUBLE_EQ(r(q, 2), 0);
    EXPECT_DOUBLE_EQ(r(q, 3), 0);

    // The numbers stand for no prototype, an empty slot, one just past the fifty slots and one far
    // past them. Zero is merely stored; the others must give an invalid object, not an access
    // outside the list.
    for (const int slot : {0, 2, 51, 200}) {
        SCOPED_TRACE(slot);
        objetNumero(f, q).prototypeObjet = static_cast<std::uint8_t>(slot);
        if (slot == 0) continue;
        calculeParPrototype(f, static_cast<std::uint8_t>(q));
        EXPECT_EQ(raison(q), raisonNonPrecisee);
    }
}

TEST_F(Prototypes, ASubFigureNamingItsOwnPrototypeIsInvalidNotEndless) {
    ASSERT_EQ(lit(joint(lignesMilieu)), 1);
    ASSERT_TRUE(cree(f, codePointLibreEspace, "P;0;0;0", 0));
    ASSERT_TRUE(cree(f, codePointLibreEspace, "Q;2;4;6", 0));
    ASSERT_TRUE(cree(f, 256 + codeMilieu, "P;Q;N", 0));
    const int n = numero("N");
    // The sub-figure's result now asks for the prototype that is computing it, which would recurse
    // without end if the calculation did not detect it.
    objetNumero(*prototype(1).sousFigure, 16).prototypeObjet = 1;
    recalculeObjet(f, n);
    EXPECT_FALSE(valide(n));
    EXPECT_EQ(raison(n), raisonNonPrecisee);
}

TEST_F(Prototypes, AnInvalidResultGivesItsReason) {
    ASSERT_EQ(lit(joint(lignesMilieu)), 1);
    ASSERT_TRUE(cree(f, codePointLibreEspace, "P;0;0;0", 0));
    ASSERT_TRUE(cree(f, codePointLibreEspace, "Q;2;4;6", 0));
    ASSERT_TRUE(cree(f, 256 + codeMilieu, "P;Q;N", 0));
    const int n = numero("N");
    // The sub-figure's result fails as its antecedent does.
    TfigureKorimble& sf = *prototype(1).sousFigure;
    // The result's record is altered so that it fails with a reason of 0. The made object must
    // still carry a reason, so the unspecified one replaces the zero.
    objetNumero(sf, 16).codeConstruction = codePointDonne;
    objetNumero(sf, 16).raisonInvalidite = 0;
    recalculeObjet(f, n);
    EXPECT_FALSE(valide(n));
    EXPECT_EQ(raison(n), raisonNonPrecisee) << "a result invalid without a reason";
}

// With a dummy variable the made object is a function of the sub-figure: its record learns
// where the variable goes and what to recompute, and the objects that do not vary must be valid.
TEST_F(Prototypes, ADummyVariableMakesAFunctionOfTheSubFigure) {
    const std::vector<std::string> bloc = {
        "D" + e + "but de [F]", "A point donn" + e, "x variable muette", "C point (x,0,0)",
        "F milieu du segment [AA]", "G milieu du segment [FA]", "R milieu du segment [GC]",
        "Description de l'interface", "g fonction de A", "A:", "R:", "Fin de [F]"};
    ASSERT_EQ(lit(joint(bloc)), 1) << dernierMessage();
    const Tprototype& p = prototype(1);
    EXPECT_EQ(p.nombreMuettes, 1);
    // The last object R is a point, but the dummy variable turns the result into a function, which
    // is why it has the function category and no reals.
    EXPECT_EQ(p.codeResultat, codeFonctionUneVariablePrototype);
    EXPECT_EQ(p.categorieResultat, categorieFonction);
    EXPECT_EQ(p.nombreReelsResultat, 0);
    // Objects run A 14, x 15, C 16, F 17, G 18, R 19. C is the first that depends on x, so
    // recomputing starts there.
    EXPECT_EQ(p.premierVariable, 16);
    // C and R change with x; F and G are built from A alone and belong to the fixed set. The
    // variable itself is not counted among the varying objects.
    EXPECT_TRUE(p.objetsVariables.contient(16) && p.objetsVariables.contient(19));
    EXPECT_FALSE(p.objetsVariables.contient(17) || p.objetsVariables.contient(15));
    EXPECT_TRUE(p.objetsFixes.contient(17) && p.objetsFixes.contient(18));
    EXPECT_EQ(p.signature.vue(), std::string("\x02;\x01"));

    ASSERT_TRUE(cree(f, codePointLibreEspace, "P;1;2;3", 0));
    ASSERT_TRUE(cree(f, 256 + codeFonctionUneVariablePrototype, "P;g", 0)) << dernierMessage();
    const int g = numero("g");
    ASSERT_NE(g, 0);
    recalculeObjet(f, g);
    ASSERT_TRUE(valide(g)) << raison(g);
    const Tfonction* fonction = fonctionObjet(f, g);
    ASSERT_NE(fonction, nullptr);
    EXPECT_EQ(fonction->genreFonction, 6);
    EXPECT_EQ(fonction->nbEntrees, 1);
    // Calling the function writes its argument into the real of x, recomputes from object 16 and
    // reads R's first real. These positions are taken from the prototype's sub-figure and hold for
    // the copy too.
    EXPECT_EQ(fonction->reelsEntrees[0], objetNumero(*p.sousFigure, 15).premierReel);
    EXPECT_EQ(fonction->premierObjetARecalculer, 16);
    EXPECT_EQ(fonction->reelResultat, objetNumero(*p.sousFigure, 19).premierReel);
    ASSERT_NE(static_cast<TfigureKorimble*>(fonction->sousFigure), nullptr);
    // The second real of the given point must be 2, the y of P(1,2,3).
    EXPECT_DOUBLE_EQ(reelNumero(*fonction->sousFigure, objetNumero(*p.sousFigure, 14).premierReel + 1L), 2)
        << "the copy holds the given point";

    // F fails with its own reason and G after it: the lowest says why.
    TdescripteurObjet& fsf = objetNumero(*p.sousFigure, 17);
    fsf.codeConstruction = codePointDonne;
    fsf.raisonInvalidite = 450;
    recalculeObjet(f, g);
    EXPECT_FALSE(valide(g));
    EXPECT_EQ(raison(g), 450);
}

// A given real is evaluated into the made object's own reals, after the result's.
TEST_F(Prototypes, AGivenRealIsKeptInTheMadeObjectAndNeverPastIt) {
    const std::vector<std::string> bloc = {"D" + e + "but de [Double]", "a r" + e + "el donn" + e, "c = a*2",
                                           "Description de l'interface", "c double de a", "a:", "c:",
                                           "Fin de [Double]"};
    ASSERT_EQ(lit(joint(bloc)), 1) << dernierMessage();
    ASSERT_TRUE(cree(f, 256 + codeCalculAlgebrique, "3;c", 0)) << dernierMessage();
    const int c = numero("c");
    EXPECT_TRUE(valide(c)) << raison(c);
    // The first real is the result, 3*2, and the second is the given value 3 stored after it.
    EXPECT_DOUBLE_EQ(r(c, 1), 6);
    EXPECT_DOUBLE_EQ(r(c, 2), 3);

    // Sized for its result alone, the object is refused and the next object keeps its reals.
    reelsPourLesDonnes = false;
    ASSERT_TRUE(cree(f, 256 + codeCalculAlgebrique, "5;c2", 2));
    const int c2 = numero("c2");
    // Z is created straight after c2, so its reals would be the first overwritten if c2 wrote its
    // given value beyond its own. They must still be 7, 8, 9 after the recalculation.
    ASSERT_TRUE(cree(f, codePointLibreEspace, "Z;7;8;9", 0));
    recalculeObjet(f, c2);
    EXPECT_FALSE(valide(c2));
    EXPECT_EQ(raison(c2), raisonNonPrecisee);
    EXPECT_TRUE(essai::proches(r3(numero("Z"), 1), {7, 8, 9}));
}

// The writer gives the value lines asked for, the result's drawing, the menu flag and the
// start-up lines before the interface.
TEST_F(Prototypes, TheWriterGivesWhatTheSubFigureCarries) {
    std::vector<std::string> lignes = lignesMilieu;
    lignes.insert(lignes.begin() + 4, "Dessin de M: couleur A");
    ASSERT_EQ(lit(joint(lignes)), 1) << dernierMessage();
    Tprototype& p = *f.listePrototypes->prototypes[0];
    EXPECT_EQ(p.dessinResultat, 1);
    EXPECT_EQ(p.couleurVariableResultat, 1);
    TfigureKorimble& sf = *p.sousFigure;
    // Object 14 is A, so its value line is expected just after A's definition.
    sf.objetsValeursEcrites.ajoute(14);
    sf.prototypeHorsMenu = 1;
    sf.texteDemarrage = nouveauTexte("Au d\xE9marrage");
    crochetsTexte.valeursObjetLibre = [](const TfigureKorimble& g, int o) { return "Valeur de " + nomObjet(g, o); };
    crochetsTexte.particularitesDessin = [](const TfigureKorimble& g, int o) { return "Dessin de " + nomObjet(g, o); };
    std::string t;
    ecritPrototypes(p, t);
    std::vector<std::string> attendu = lignesMilieu;
    attendu.insert(attendu.begin() + 2, "Valeur de A");
    // Index 5 takes the earlier insertion into account: M's line has moved to 4, so these three
    // lines fall between it and the interface heading.
    attendu.insert(attendu.begin() + 5, {"Dessin de M", phraseDeNumero(2274), "Au d\xE9marrage"});
    EXPECT_EQ(t, crlf + joint(attendu) + crlf);
}

// A result whose colour comes from objects takes the colour its sub-figure gives it.
TEST_F(Prototypes, AVariableColourIsCopiedFromTheResult) {
    std::vector<std::string> lignes = lignesMilieu;
    lignes.insert(lignes.begin() + 4, "Dessin de M: couleur A");
    ASSERT_EQ(lit(joint(lignes)), 1) << dernierMessage();
    // The red is read from the first antecedent's first coordinate inside the sub-figure, where A
    // holds P's values, so 200 can come only through the prototype. The fixed green and blue show
    // that the other components are copied too.
    crochetsFigure().evalueCouleurVariable = [](TfigureKorimble& g, int o) {
        TstyleObjet& s = objetNumero(g, o).style;
        s.rouge = static_cast<std::uint8_t>(reelNumero(g, objetNumero(g, antecedentObjet(g, o, 1)).premierReel));
        s.vert = 7;
        s.bleu = 9;
    };
    ASSERT_TRUE(cree(f, codePointLibreEspace, "P;200;0;0", 0));
    ASSERT_TRUE(cree(f, codePointLibreEspace, "Q;0;0;0", 0));
    ASSERT_TRUE(cree(f, 256 + codeMilieu, "P;Q;N", 0));
    const TstyleObjet& s = objetNumero(f, numero("N")).style;
    EXPECT_EQ(s.rouge, 200);
    EXPECT_EQ(s.vert, 7);
    EXPECT_EQ(s.bleu, 9);
    // The made object receives the colour but no colour objects: their numbers belong to the
    // sub-figure and would designate other objects in this figure.
    EXPECT_EQ(s.objetsCouleur, (std::array<std::uint8_t, 3>{}));
}

}  // namespace
