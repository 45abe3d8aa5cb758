// The readings that the item kinds alone do not make: the objects a prototype makes, iterative
// creation, memorised positions, assignments, and the step that finishes every request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "figurelistes.h"
#include "platform/dialogs.h"
#include "platform/system.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/descripteurobjet.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/raisons.h"
#include "space/text/argumentscommande.h"
#include "space/text/lecturesparticulieres.h"
#include "space/text/noms.h"
#include "testing/tirageforce.h"

using namespace kr;

namespace {

// Feeds command texts to the argument reader and checks what it leaves in the creation request:
// the error code, antecedents, reals, expressions, unit, key and name. The base fixture supplies
// the figure f and its first objects, and SetUp adds a few that depend on them. lis builds a fresh
// request, clears the global error names and runs the reader, so a test looks at the request and
// at nomErreur1 or nomErreur2 straight after it. A test that checks the failing field must open a
// dialog before reading and close it afterwards, because the reader records that field in
// f.modeleDialogue. Questions put to the user go to a responder that stores them and gives the
// scripted answer.
class LecturesParticulieres : public essai::FigureListes {
protected:
    // M the midpoint of A and B, N that of M and C; G free on the segment s; U a unit of length.
    std::uint8_t M = 0, N = 0, G = 0, U = 0;
    // Kept so that TearDown can put it back; the replacement captures this and must not outlive
    // the fixture.
    plat::MessageBoxResponder ancienRepondeur;
    std::vector<std::string> questions;
    // Answer returned to every message box; a test changes it before the read that should receive
    // it.
    int reponse = plat::IDYES;

    // The base set-up must run first, since it makes f and the points A, B and C used here. M
    // comes before N because N is built on it.
    void SetUp() override {
        FigureListes::SetUp();
        M = essai::creeObjet(f, codeMilieu, "M", {A, B}, {2, 0, 0});
        N = essai::creeObjet(f, codeMilieu, "N", {M, C}, {1, 2, 0});
        G = essai::creeObjet(f, codePointSurSegment, "G", {B, C}, {2, 2, 0, 0.5, 0.01}, {"0.01"});
        ancienRepondeur = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& q) {
            questions.push_back(q.text);
            return reponse;
        });
    }
    // Runs in the reverse order of SetUp: the responder that points into this fixture goes first,
    // then the figure.
    void TearDown() override {
        plat::setMessageBoxResponder(ancienRepondeur);
        FigureListes::TearDown();
    }

    // Left out of SetUp because a unit in the figure changes the reading: a formula of lengths
    // then has to name its unit.
    void ajouteUnite() { U = essai::creeObjet(f, codeUniteLongueur, "U", {}, {2, 0, 0, 0}, {"2"}); }

    // A request as the creation road prepares it, read by the argument reader.
    std::unique_ptr<TdemandeCreation> lis(std::uint16_t code, std::string_view texte, std::uint8_t origine = 1,
                                          std::uint8_t prototype = 0) {
        auto d = std::make_unique<TdemandeCreation>();
        d->origine = origine;
        // Every origin except the dialog counts as coming from a phrase.
        d->depuisPhrase = origine == origineDialogue ? 0 : 1;
        // The prototype number goes in the high byte and the construction code in the low one; the
        // shift binds tighter than the bitwise or. Prototype 3 thus adds 768 to the code.
        d->code = static_cast<std::uint16_t>(code | prototype << 8);
        d->texteArguments.affecte(texte);
        // Provisional number, one past the last object. The reader changes it when the name
        // belongs to an existing object, as the free point tests check with B and I.
        d->numeroObjet = static_cast<std::uint8_t>(f.nombreObjets + 1);
        TdescripteurObjet& o = d->descripteurDemande;
        o.prototypeObjet = prototype;
        o.codeConstruction = static_cast<std::uint8_t>(code);
        initialiseDescripteurObjet(f, 0, o);
        // These names are global, so without clearing them a case in a table could pass on a name
        // left by the case before.
        nomErreur1.vide();
        nomErreur2.vide();
        // The outcome is in the request's erreur field, not in a return value, so each caller has
        // to test it.
        analyseArgumentsCommande(f, *d);
        return d;
    }
    // Copies only the slots in use and widens them to int, so that they compare with plain lists
    // and print as numbers on failure.
    static std::vector<int> antecedents(const TdemandeCreation& d) {
        return {d.antecedents.begin(), d.antecedents.begin() + d.nombreAntecedents};
    }
    // The failing field of the open dialog, 0 without one.
    int champEnErreur() const { return f.modeleDialogue ? f.modeleDialogue->argumentEnErreur : 0; }
    // f holds a raw pointer, so each call is paired with fermeDialogue. With the first argument
    // set to 1, an expected field number is simply the item's position in the command text.
    void ouvreDialogue() {
        f.modeleDialogue = new TmodeleDialogue{};
        f.modeleDialogue->nombreChamps = 5;
        f.modeleDialogue->premierArgument = 1;
    }
    // Resetting the pointer matters as much as the delete: champEnErreur and the reader both look
    // at it to know whether a dialog is open.
    void fermeDialogue() {
        delete f.modeleDialogue;
        f.modeleDialogue = nullptr;
    }
};

// ---- Iterative creation -----------------------------------------------------------------------

TEST_F(LecturesParticulieres, IterativeCreationChecksItsThreeLists) {
    // The lists are the objects to make again, the objects replaced and their replacements. The
    // last two must have equal lengths, while the first is independent. Replacements come from the
    // first list, and every object must have a use: in "M N;A C;M N" M depends on A and N on C,
    // whereas in "M;A C;M M" nothing depends on C.
    struct {
        const char* texte;
        std::uint16_t erreur;
        int champ;
        const char* nom1;
    } cas[] = {
        {"M;A;M;aucune;It", 0, 0, ""},
        {"M N;A C;M N;aucune;It", 0, 0, ""},
        {"M N;A B;M N C;aucune;It", erreurListesInegales, 3, ""},
        {"M N;A C;M;aucune;It", erreurListesInegales, 3, ""},
        {"M N;A B C;M N;aucune;It", erreurListesInegales, 3, ""},
        {"M;;;aucune;It", erreurListesInegales, 2, ""},
        {";A;M;aucune;It", erreurDonneeManquante, 1, ""},
        {"M q;A;M;aucune;It", erreurNonReproductible, 1, ""},
        {"M;M;M;aucune;It", erreurReproduitEtRemplace, 2, "M"},
        {"M A';A;M;aucune;It", erreurSansObjetAReproduire, 1, "A'"},
        {"M;A C;M M;aucune;It", erreurInutileAReproduire, 2, "C"},
        {"M;A;k;aucune;It", erreurRemplacement, 2, ""},
        {"M;A;B;aucune;It", erreurRemplacantsHorsListe, 3, ""},
        {"M;A;M;X9;It", erreurNomTouche, 4, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // A new dialog for each case, so that a failing field recorded earlier cannot satisfy the
        // next check.
        ouvreDialogue();
        const auto d = lis(codeCreationIterative, c.texte, origineDialogue);
        EXPECT_EQ(d->erreur, c.erreur);
        // The field is compared only for blocking errors, those above dernierCodeNonBloquant.
        if (c.erreur > dernierCodeNonBloquant && c.champ != 0) { EXPECT_EQ(champEnErreur(), c.champ); }
        if (*c.nom1) { EXPECT_EQ(nomErreur1.str(), c.nom1); }
        fermeDialogue();
    }
}

TEST_F(LecturesParticulieres, IterativeCreationKeepsItsListsAndTheFirstLength) {
    const auto d = lis(codeCreationIterative, "M N;A C;M N;aucune;It");
    ASSERT_EQ(d->erreur, 0);
    // The three lists are stored end to end without separators.
    EXPECT_EQ(antecedents(*d), (std::vector<int>{M, N, A, C, M, N}));
    // Length of the first list, which is enough to cut the six antecedents again: 2 to reproduce,
    // then the remaining 4 split evenly into 2 replaced and 2 replacements.
    EXPECT_EQ(d->descripteurDemande.premierPointCourbe, 2);
    EXPECT_EQ(toucheCommande(d->descripteurDemande), toucheAucune);
    EXPECT_EQ(d->nomDemande.str(), "It");
}

// The real k cannot stand in for the point A. The expected texts are built with
// ajouteNomCategorie, so the test does not depend on the wording of the categories; the
// replacement is named first, the replaced object second.
TEST_F(LecturesParticulieres, ReplacementOfAnotherCategoryNamesBothWithTheirTypes) {
    const auto d = lis(codeCreationIterative, "M;A;k;aucune;It");
    EXPECT_EQ(d->erreur, erreurRemplacement);
    std::string k = "k", a = "A";
    ajouteNomCategorie(k, categorieReel);
    ajouteNomCategorie(a, categoriePoint);
    EXPECT_EQ(nomErreur1.str(), k);
    EXPECT_EQ(nomErreur2.str(), a);
}

// ---- Memorised positions, assignments ------------------------------------------------------------

TEST_F(LecturesParticulieres, MemorisedPositionsTakeTheParametersOfEachFreeKind) {
    // k a free real (real 1), E a free point of space (reals 1 to 3), G on a segment (real 4).
    const auto d = lis(codePositionsMemorisees, "k E G;aucune;Pm");
    ASSERT_EQ(d->erreur, 0);
    EXPECT_EQ(antecedents(*d), (std::vector<int>{k, E, G}));
    // One real for k, three for E and one for G.
    EXPECT_EQ(d->descripteurDemande.nbReels, 5);
    // Takes one slot more than nbReels, to show that the slot after the last parameter stays at
    // zero.
    const std::vector<double> reels(d->reels.begin(), d->reels.begin() + 6);
    EXPECT_EQ(reels, (std::vector<double>{3, 2, 0, 0, 0.5, 0}));

    ouvreDialogue();
    const auto lie = lis(codePositionsMemorisees, "k m;aucune;Pm", origineDialogue);
    EXPECT_EQ(lie->erreur, erreurObjetNonLibre);
    EXPECT_EQ(nomErreur1.str(), "m");
    // The whole list is one field, so the error is on field 1 although m is its second item.
    EXPECT_EQ(champEnErreur(), 1);
    fermeDialogue();
}

TEST_F(LecturesParticulieres, MemorisedPositionsPastFortyRealsAreRefusedAndNothingWritten) {
    // Thirteen free points of space and a free real: 40 reals; one more point: 43.
    std::string liste = "k";
    // P14 is created too but kept out of the list, ready to be the one that goes over the limit.
    for (int i = 1; i <= 14; ++i) {
        const std::string nom = "P" + std::to_string(i);
        point(nom, i, 0, 0);
        if (i <= 13) liste += " " + nom;
    }
    const auto juste = lis(codePositionsMemorisees, liste + ";aucune;Pm");
    EXPECT_EQ(juste->erreur, 0);
    // Exactly at the limit: 1 + 13 * 3 = 40, which is still accepted.
    EXPECT_EQ(juste->descripteurDemande.nbReels, 40);
    EXPECT_EQ(juste->reels[39], 0);
    // P13 starts after k and twelve points, at index 1 + 12 * 3 = 37, and its x is 13. Its z is in
    // the last slot, 39.
    EXPECT_EQ(juste->reels[37], 13);

    ouvreDialogue();
    const auto trop = lis(codePositionsMemorisees, liste + " P14;aucune;Pm", origineDialogue);
    EXPECT_EQ(trop->erreur, erreurTropDeParametres);
    EXPECT_EQ(champEnErreur(), 1);
    // The refusal has to come before any copying, so even the parameters that would have fitted
    // are absent.
    for (double r : trop->reels) EXPECT_EQ(r, 0);
    fermeDialogue();
}

TEST_F(LecturesParticulieres, DirectAssignmentsCountTheirValues) {
    const auto d = lis(codeAffectationsDirectes, "E k;A 2*3;aucune;Af");
    ASSERT_EQ(d->erreur, 0);
    // The targets come first, then the objects given as values. The point E receives the point A,
    // while the real k receives a formula, which adds no antecedent.
    EXPECT_EQ(antecedents(*d), (std::vector<int>{E, k, A}));
    EXPECT_EQ(d->descripteurDemande.nbExpressions, 1);
    // Only the formula yields a real, 2*3 = 6; the position taken from A is not copied here.
    EXPECT_EQ(d->descripteurDemande.nbReels, 1);
    EXPECT_EQ(d->reels[0], 6);
    EXPECT_EQ(lis(codeAffectationsDirectes, "E m;A 2;aucune;Af")->erreur, erreurObjetNonLibre);
}

TEST_F(LecturesParticulieres, RandomAssignmentsTakeObjectsOfABoundedSupport) {
    const auto d = lis(codeAffectationsAleatoires, "G;aucune;Al");
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(antecedents(*d), std::vector<int>{G});
    // A free real and a free point of space have no bounds to draw in.
    for (const char* texte : {"G k;aucune;Al", "E G;aucune;Al"}) {
        SCOPED_TRACE(texte);
        const auto r = lis(codeAffectationsAleatoires, texte);
        EXPECT_EQ(r->erreur, erreurAffectationAleatoire);
        // Each text pairs G with one unbounded object, so the expected name follows from the first
        // letter: k when the text starts with G, E otherwise.
        EXPECT_EQ(nomErreur1.str(), std::string(texte).substr(0, 1) == "G" ? "k" : "E");
    }
}

// ---- Objects made by a prototype ----------------------------------------------------------------

class ObjetsDePrototype : public LecturesParticulieres {
protected:
    // Points into the figure's prototype list, so that tests can alter the prototype after SetUp.
    Tprototype* p = nullptr;

    void SetUp() override {
        LecturesParticulieres::SetUp();
        ajouteUnite();
        nouvelleListePrototypes(f);
        // Prototype numbers start at 1 and the array at 0: slot 2 is what a request reaches with
        // number 3.
        p = f.listePrototypes->prototypes[2] = new Tprototype{};
        p->sousFigure = new TfigureKorimble{};
        p->sousFigure->largeurFenetre = largeurFigureSansFenetre;
        p->sousFigure->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*p->sousFigure);
        // These reals come first in the request, so those of the given objects start at index 3.
        p->nombreReelsResultat = 3;
        p->categorieResultat = categoriePoint;
        p->codeResultat = codeMilieu;
    }
    // Replaces the given categories and resizes the sub-figure to match. It must run before fait,
    // but it does not clear the lines marked in droitesDonneesGraduees.
    void donnes(std::initializer_list<TcategorieObjet> categories) {
        p->nombreDonnes = 0;
        for (TcategorieObjet c : categories) p->categoriesDonnes[p->nombreDonnes++] = c;
        // The sub-figure's last object, the result, with its curve points.
        TfigureKorimble& sf = *p->sousFigure;
        // Predefined objects, then the given ones, then the result. Given object i therefore has
        // number nombreObjetsPredefinis + i.
        sf.nombreObjets = static_cast<std::uint8_t>(nombreObjetsPredefinis + p->nombreDonnes + 1);
        // A recognisable value that the request must copy from the result; it is unrelated to the
        // number of given objects.
        objetNumero(sf, sf.nombreObjets).nbPointsCourbe = 7;
    }
    std::unique_ptr<TdemandeCreation> fait(std::string_view texte, std::uint8_t origine = 1) {
        return lis(codeMilieu, texte, origine, 3);
    }
};

TEST_F(ObjetsDePrototype, OneItemPerGivenObjectThenTheName) {
    // A point, a real, a framed line (given object 3), a vector, a plane, a unit, a curve (no item).
    donnes({categoriePoint, categorieReel, categorieDroite, categorieVecteur, categoriePlan, categorieUniteLongueur,
            categorieCourbe});
    p->droitesDonneesGraduees.ajoute(nombreObjetsPredefinis + 3);
    const auto d = fait("A;2;(AB);vec(v);P;U;R");
    ASSERT_EQ(d->erreur, 0);
    const TdescripteurObjet& o = d->descripteurDemande;
    // The line (AB) is stored as its two points and the plane takes three places, of which P fills
    // the first. The real and the vector add nothing here, being expressions.
    EXPECT_EQ(antecedents(*d), (std::vector<int>{A, A, B, P, 0, 0, U}));
    EXPECT_EQ(o.nbAntecedents, 7);
    EXPECT_EQ(o.nbExpressions, 2);
    // The result's 3, the real's 1 and the vector's 3 coordinates.
    EXPECT_EQ(o.nbReels, 7);
    EXPECT_EQ(o.nbPointsCourbe, 7);
    EXPECT_EQ(o.objetUnite, U);
    EXPECT_EQ(d->expressionsDemande[0].texteCode.str(), "2");
    // Index 3 is the first place after the result's own three reals.
    EXPECT_EQ(d->reels[3], 2);
    const std::vector<int> slots(p->slotsDonnes.begin(), p->slotsDonnes.begin() + 7);
    // For each given object, the 1-based place where its data start, among the antecedents or, for
    // the real and the vector, among the expressions. The plane starts at 4 and fills 4 to 6, so
    // the unit lands at 7; the curve, which has no item, gets 0.
    EXPECT_EQ(slots, (std::vector<int>{1, 1, 2, 2, 4, 7, 0}));
    EXPECT_EQ(d->nomDemande.str(), "R");
    // The text is used up, which shows that the curve did not claim the item R as its own.
    EXPECT_TRUE(d->texteArguments.vue().empty());
}

TEST_F(ObjetsDePrototype, EachItemIsReadByItsGivenObjectsKind) {
    donnes({categoriePoint, categorieDroite, categoriePlan});
    // The given objects are fields 1 to 3 and the name is field 4, so leaving out the name fails
    // on 4.
    struct {
        const char* texte;
        std::uint16_t erreur;
        int champ;
    } cas[] = {
        {"A;d;P;R", 0, 0},
        {"k;d;P;R", erreurObjetNeConvientPas, 1},
        {"A;A;P;R", erreurPointEtNonDroite, 2},
        {"A;d;k;R", erreurPasUnPlan, 3},
        {"A;d;P", erreurDonneeManquante, 4},
        {"A;d;P;R;X", 0, 0},  // nothing read past the name
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        ouvreDialogue();
        const auto d = fait(c.texte, origineDialogue);
        EXPECT_EQ(d->erreur, c.erreur);
        if (c.champ != 0) { EXPECT_EQ(champEnErreur(), c.champ); }
        fermeDialogue();
    }
    // A line that must carry a frame refuses one that has none.
    p->droitesDonneesGraduees.ajoute(nombreObjetsPredefinis + 2);
    EXPECT_EQ(fait("A;d;P;R")->erreur, erreurDroiteNonMunie);
    EXPECT_EQ(fait("A;(AB);P;R")->erreur, 0);
}

TEST_F(ObjetsDePrototype, AnEmptySlotOrASubFigureBeingReadMakesNothing) {
    donnes({categoriePoint});
    // The prototype exists here but is flagged as being read, and it must be refused like an
    // absent one.
    p->enLecture = 1;
    EXPECT_EQ(fait("A;R")->erreur, erreurSyntaxe);
    p->enLecture = 0;
    // Number 4 leads to slot 3, which SetUp left empty.
    EXPECT_EQ(lis(codeMilieu, "A;R", 1, 4)->erreur, erreurSyntaxe);
}

// ---- Finish -----------------------------------------------------------------------------------

TEST_F(LecturesParticulieres, GivenObjectsAreMadeInvalidButNotTheDummyVariable) {
    struct {
        std::uint8_t code;
        std::uint8_t invalide;
    } cas[] = {{codePointDonne, 1}, {codeCercleDonne, 1}, {codeDroiteDonnee, 1},
               {codePlanDonne, 1},  {codeVariableMuette, 0}, {codeVariableReelleLibre, 0}};
    for (const auto& c : cas) {
        // The code is a byte and would be printed as a character without the conversion.
        SCOPED_TRACE(int{c.code});
        const auto d = lis(c.code, "Z2");
        EXPECT_EQ(d->erreur, 0);
        EXPECT_EQ(d->descripteurDemande.objetInvalide, c.invalide);
        EXPECT_EQ(d->nomDemande.str(), "Z2");
    }
}

// A formula measuring lengths needs a unit: the figure's own when it has none, else the item
// after the name (612 when it is missing or wrong), unless a unit item was read.
TEST_F(LecturesParticulieres, AFormulaOfLengthsTakesAUnit) {
    // Must be read before ajouteUnite, while the figure has no unit of its own and objetUxyz is
    // taken without any item.
    const auto sansUnite = lis(codeCalculAlgebrique, "AB+1;x");
    EXPECT_EQ(sansUnite->erreur, 0);
    EXPECT_EQ(sansUnite->descripteurDemande.objetUnite, objetUxyz);

    ajouteUnite();
    struct {
        const char* texte;
        std::uint16_t erreur;
        std::uint8_t unite;
    } cas[] = {
        {"AB+1;x;U", 0, 0},
        {"AB+1;x", erreurUniteNecessaire, 0},
        {"AB+1;x;k", erreurUniteNecessaire, 0},
        {"k+1;x", 0, 0},  // no length, no unit
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto d = lis(codeCalculAlgebrique, c.texte);
        EXPECT_EQ(d->erreur, c.erreur);
        if (c.erreur == 0) {
            // The formulas that measure a length are those starting with AB; the others must leave
            // the unit at 0.
            EXPECT_EQ(d->descripteurDemande.objetUnite, std::string(c.texte).find("AB") == 0 ? U : 0);
        }
    }
    // A unit item of the signature: nothing more is read.
    const auto donnee = lis(codeSphere, "U;A;AB;S2");
    EXPECT_EQ(donnee->erreur, 0);
    // U is the sphere's first item here, so the text may end at the name without error 612.
    EXPECT_EQ(donnee->descripteurDemande.objetUnite, U);
}

// An object whose points coincide is still made, invalid: its unit must be read all the same.
TEST_F(LecturesParticulieres, AReasonOfInvalidityDoesNotSkipTheUnit) {
    ajouteUnite();
    // B and D lie at the same place: the line (BD) gives 434 from a figure file.
    const auto d = lis(codePointAbscisseSurDroite, "(BD);AB;X1;U", 2);
    // The reason of invalidity is held in the same erreur field as real errors, yet the unit and
    // the name below were still read.
    EXPECT_EQ(d->erreur, raisonPointsConfondus);
    EXPECT_EQ(d->descripteurDemande.objetUnite, U);
    EXPECT_EQ(d->nomDemande.str(), "X1");
    // The missing unit is blocking and takes the place of the milder reason in erreur.
    EXPECT_EQ(lis(codePointAbscisseSurDroite, "(BD);AB;X1", 2)->erreur, erreurUniteNecessaire);
}

TEST_F(LecturesParticulieres, AFreePointOfSpaceStartsNearTheCentreUnlessItIsRedefined) {
    f.zoom = 2;
    // A fixed seed makes the draw repeatable, so the check below that x and y differ cannot fail
    // by chance.
    plat::setRandomSeed(5);
    const auto nouveau = lis(codePointLibreEspace, "Z");
    ASSERT_EQ(nouveau->erreur, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(nouveau->reels[k], -0.2);
        EXPECT_LT(nouveau->reels[k], 0.2);
    }
    EXPECT_NE(nouveau->reels[0], nouveau->reels[1]);
    // Runs the body with the random draw forced to each end of its range in turn, which tests the
    // bounds that ordinary draws would hardly reach.
    vktest::auxDeuxBouts([&] {
        const auto auBout = lis(codePointLibreEspace, "Z");
        ASSERT_EQ(auBout->erreur, 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(auBout->reels[k], -0.2);
            EXPECT_LT(auBout->reels[k], 0.2);
        }
    });
    // B already exists as a valid point, so the request takes its number and keeps its coordinates
    // (4, 0, 0) instead of drawing new ones.
    const auto garde = lis(codePointLibreEspace, "B");
    EXPECT_EQ(garde->numeroObjet, B);
    EXPECT_EQ(std::vector<double>(garde->reels.begin(), garde->reels.begin() + 3), (std::vector<double>{4, 0, 0}));
    // The invalid point I is placed again.
    const auto invalide = lis(codePointLibreEspace, "I");
    EXPECT_EQ(invalide->numeroObjet, I);
    EXPECT_LT(std::abs(invalide->reels[0]), 0.2);
}

TEST_F(LecturesParticulieres, ASharedKeyIsConfirmedInTheDialogOnly) {
    // Gives q the key 1, so any other object asking for that key shares it.
    fixeToucheCommande(objetNumero(f, q), '1');
    // Only the start of the phrase is looked for, so the match does not depend on the text that
    // follows.
    const std::string question = phraseDeNumero(4415).substr(0, 12);
    struct {
        const char* texte;
        std::uint8_t origine;
        int reponse;
        std::uint16_t erreur;
        // Whether the question must be put, checked apart from the error: a yes also ends with
        // error 0.
        bool demande;
    } cas[] = {
        {"1;Q2", origineDialogue, plat::IDNO, erreurAnnulee, true},
        {"1;Q2", origineDialogue, plat::IDYES, 0, true},
        {"2;Q2", origineDialogue, plat::IDNO, 0, false},
        {"aucune;Q2", origineDialogue, plat::IDNO, 0, false},
        {"1;Q2", 1, plat::IDNO, 0, false},
        {"1;q", origineDialogue, plat::IDNO, 0, false},  // q itself redefined (asked 4404 first)
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.texte << " origin " << int{c.origine});
        questions.clear();
        reponse = c.reponse;
        // Redefining q asks for confirmation first, and that needs a yes to go on; this overrides
        // the answer in the table.
        if (std::string(c.texte) == "1;q") reponse = plat::IDYES;
        const auto d = lis(codeSortieModeTrace, c.texte, c.origine);
        EXPECT_EQ(d->erreur, c.erreur);
        bool demande = false;
        // Other questions may have been put as well, so the whole record is searched for this one.
        for (const std::string& t : questions) demande = demande || t.find(question) != std::string::npos;
        EXPECT_EQ(demande, c.demande);
    }
}

TEST_F(LecturesParticulieres, ADisplayLandsOnTheBandAtARandomPlace) {
    f.hauteurZoneAffichages = 50;
    // With this width the first real can go from 2 to 110 - 99 = 11, which makes ten whole
    // positions.
    f.largeurFenetre = 110;
    plat::setRandomSeed(11);
    double plusPetit = 1e9, plusGrand = -1e9;
    // With ten positions, 400 draws are ample to meet both ends, and the seed keeps the result the
    // same from run to run.
    for (int i = 0; i < 400; ++i) {
        const auto d = lis(codeAffichageTexte, "bonjour;Tx", origineDialogue);
        ASSERT_EQ(d->erreur, 0);
        const double r1 = d->reels[0];
        EXPECT_EQ(r1, std::floor(r1));
        EXPECT_EQ(d->reels[1], 1);
        plusPetit = std::min(plusPetit, r1);
        plusGrand = std::max(plusGrand, r1);
    }
    EXPECT_EQ(plusPetit, 2);
    EXPECT_EQ(plusGrand, 110 - 99);
    std::vector<double> bouts;
    vktest::auxDeuxBouts([&] {
        const auto d = lis(codeAffichageTexte, "bonjour;Tx", origineDialogue);
        ASSERT_EQ(d->erreur, 0);
        bouts.push_back(d->reels[0]);
    });
    // The body ran once at each end of the draw, low first, so the list holds exactly the smallest
    // and the largest position.
    EXPECT_EQ(bouts, (std::vector<double>{2, 110 - 99})) << "each end of the band, and no further";
}

TEST_F(LecturesParticulieres, DisplayPlacesByOriginBandAndWidth) {
    // An existing display at (40, 3), so that reading the name Tx again counts as a redefinition
    // and must keep that place.
    const std::uint8_t affichage = essai::creeObjet(f, codeAffichageTexte, "Tx", {}, {40, 3}, {}, "bonjour");
    // The band is used only if at least one position fits. Width 101 gives 101 - 99 = 2, the
    // lowest position, while width 100 gives 1 and falls back to the default place (2, 1). Both
    // end at 2, so the pair checks that the boundary causes no jump.
    struct {
        const char* cas;
        std::int32_t bande, largeur;
        std::uint8_t origine;
        const char* texte;
        double r1, r2;
    } cas[] = {
        {"no band", 0, 300, origineDialogue, "a;Ty", 2, 1},
        {"a window too narrow for the band", 50, 60, origineDialogue, "a;Ty", 2, 1},
        {"a window one pixel short", 50, 100, origineDialogue, "a;Ty", 2, 1},
        {"a window just wide enough", 50, 101, origineDialogue, "a;Ty", 2, 1},
        {"redefined", 50, 300, 1, "a;Tx", 40, 3},
        {"origin 0, the kept numbers", 50, 300, 0, "a;Ty", 0.25, 0.75},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        f.hauteurZoneAffichages = c.bande;
        f.largeurFenetre = c.largeur;
        // Set for every case although only origin 0 reads them, which shows that the other origins
        // ignore them.
        nombresGardes = {0.25, 0.75};
        const auto d = lis(codeAffichageTexte, c.texte, c.origine);
        ASSERT_EQ(d->erreur, 0);
        if (c.origine == 1) { EXPECT_EQ(d->numeroObjet, affichage); }
        EXPECT_EQ(d->reels[0], c.r1);
        EXPECT_EQ(d->reels[1], c.r2);
    }
}

}  // namespace
