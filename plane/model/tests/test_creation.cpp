// The creation road with an argument reading of the tests' own: the texts it is handed for the
// codes that make several objects, the flags, styles and colours of new objects, the report of
// invalid objects, the checks of a redefinition and the piloting step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../testing/substituts.h"
#include "base/chaines.h"
#include "base/couleurs.h"
#include "base/erreurs.h"
#include "creations.h"
#include "outils.h"
#include "plane/foundation/phrases.h"
#include "plane/model/arguments.h"
#include "plane/model/creation.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;

namespace {
// Returned when a request's list of objects and its list of images differ in length; the same
// number picks the phrase shown in the message box.
constexpr std::uint16_t erreurListesInegales = 586;

// The argument reading of these tests. Items are separated by ";"; an item that designates an
// object, or points written together ("AB", "[Co]"), gives antecedents; the last item that
// designates nothing (else, or when the test says so, the last item) is the name of the object
// to make, which redefines the object of that name and category when there is one. Formulas of the code are "0", a
// display shows its first item, a piloting step is the whole text. Every text is noted.
struct Lecture {
    // Filled in call order, before any early return, so a text is noted even when its request ends
    // cancelled. Static, so it outlives a test: SetUp and the looping tests empty it.
    static inline std::vector<std::string> textes;
    // Made instead of the request's code when not 0: the tests of texts make plain numbers.
    static inline std::uint16_t codeFabrique = 0;
    // Needed to redefine an object: its name already designates something and would otherwise be
    // read as an antecedent. With "[Co];B" and B existing, the flag makes B the name.
    static inline bool nomEnDernier = false;

    // Tries the whole item as one name first, then drops the brackets and peels names off one by
    // one: "(AB)" becomes "AB" and gives the numbers of A and B. A single unknown name empties the
    // result, which is how the caller recognises an item that designates nothing.
    static std::vector<std::uint8_t> objetsDe(const TfigureVarenda& f, const std::string& item) {
        if (const std::uint8_t n = numeroObjetDesigne(f, item)) return {n};
        std::string reste = item;
        base::supprimeCaracteres(reste, base::Ensemble256::de({'(', ')', '[', ']'}));
        std::vector<std::uint8_t> points;
        // An empty name gives n = 0 and leaves the function, so the loop cannot turn forever on
        // characters that form no name.
        while (!reste.empty()) {
            std::string nom;
            base::extraitNomObjet(reste, nom);
            const std::uint8_t n = nom.empty() ? 0 : numeroObjetDesigne(f, nom);
            if (n == 0) return {};
            points.push_back(n);
        }
        // One name left after the brackets are dropped is not enough: a line or a segment needs
        // two points, so the item counts as designating nothing.
        return points.size() >= 2 ? points : std::vector<std::uint8_t>{};
    }

    // Installed as the analyseArgumentsCommande hook and called with each request. It turns the
    // text into what the creation needs: the antecedent list, the formulas, the name and the
    // number the object will have, or an error that stops the request.
    static void analyse(TfigureVarenda& f, TdemandeCreation& d) {
        const std::string texte(d.texteArguments.vue());
        textes.push_back(texte);
        d.erreur = 0;
        TdescripteurObjet& o = d.descripteurDemande;
        // A request made by a prototype goes no further than noting its text. Cancelling it here
        // lets a test see what text was handed over without needing a real prototype in the
        // figure.
        if (o.numeroPrototype != 0) {
            d.erreur = erreurAnnulee;
            return;
        }
        // The step has neither name nor antecedents, so the whole text goes to the expression
        // analysis, with the request's origin as access mode. This returns before the splitting
        // into items below.
        if (d.code == codePasPilotage) {
            TanalyseExpression& a = d.expressionsDemande[0];
            a.typeResultat = typeReel;
            a.modeAcces = d.origine;
            a.texteCode.affecte(texte);
            analyseExpression(f, a, false, d.erreur);
            // Only a constant formula is converted directly: "0.5" gives 0.5. A formula such as
            // "2*b" is no plain number for std::stod to read, and its value has to come from
            // computing the expression.
            if (a.estConstante) d.reels[0] = std::stod(texte);
            return;
        }
        // The descriptor is initialised again after the code changes, so that its category and its
        // number of expressions match the new code; both are read further down.
        if (codeFabrique != 0) {
            o.codeConstruction = codeFabrique;
            initialiseDescripteurObjet(f, 0, o);
        }
        std::vector<std::string> items;
        std::string reste = texte;
        // Runs at least once even on an empty text, which then gives one item. Without that,
        // items.size() - 1 below would wrap around.
        for (std::string item; !reste.empty() || items.empty();) {
            base::extraitChamp(reste, item);
            items.push_back(item);
        }
        // Starts on the last item, then moves to the last one that designates nothing. In
        // "w;A;A1;U", where w, A and U exist, this is A1 at index 2, so the unit U written after
        // the name still becomes an antecedent.
        std::size_t rang = items.size() - 1;
        if (!nomEnDernier)
            for (std::size_t k = 0; k < items.size(); ++k)
                if (objetsDe(f, items[k]).empty()) rang = k;
        const std::string nom = items[rang];
        std::vector<std::uint8_t> liste;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k == rang) continue;
            const std::vector<std::uint8_t> objets = objetsDe(f, items[k]);
            liste.insert(liste.end(), objets.begin(), objets.end());
        }
        // The order of the items is kept, and an item such as "(AB)" puts in its two points one
        // after the other: "(AB);C;N" gives A, B, C.
        for (std::size_t k = 0; k < liste.size(); ++k) d.liste[k] = liste[k];
        d.nombreListe = static_cast<std::uint8_t>(liste.size());
        if (o.codeConstruction == codeAffichageTexte) d.texteAffiche.affecte(items.front());
        // One "0" for each expression the code expects. The request built from them serves only to
        // obtain analysed expressions, which are then copied into the real one.
        const std::vector<vr::test::FormuleObjet> formules(o.nbExpressionsObj, vr::test::FormuleObjet("0"));
        const auto modele = vr::test::demandeObjet(f, o.codeConstruction, nom, {}, {}, formules);
        d.expressionsDemande = modele->expressionsDemande;
        d.nomDemande.affecte(nom);
        // Name and category must both match for a redefinition, which keeps the existing number.
        // Otherwise the object takes the number just after the last one.
        const std::uint8_t existant = chercheObjetDeCategorie(f, nom, o.categorie);
        d.numeroObjet = existant != 0 ? existant : static_cast<std::uint8_t>(f.nbObjets + 1);
    }
};

// The number of the piloted object at each call of the marking hook, in order. At namespace scope,
// so the lambda in SetUp reaches it without capturing anything.
std::vector<int> marquages;

// Each test gets a new figure, but the hooks, the switches and the settings of Lecture are global.
// They are put back to known values before each test, and the hooks are removed after it.
class Creation : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    void SetUp() override {
        initialiseFormules();
        Lecture::textes.clear();
        Lecture::codeFabrique = 0;
        Lecture::nomEnDernier = false;
        // Emptied before the one hook is set, so that another left in place, such as the writer of
        // creation lines, cannot act in a test that did not ask for it.
        crochetsTexte = {};
        crochetsTexte.analyseArgumentsCommande = Lecture::analyse;
        crochetsRendu.marqueDependantsPilote = [](TfigureVarenda& g) { marquages.push_back(g.objetPilote); };
        marquages.clear();
        // Both are globals of the creation code. One test below switches the reporting off and
        // relies on this line to have it on again for the next.
        secondeSolutionDemandee = false;
        signalementCreationActif = true;
    }
    void TearDown() override {
        crochetsTexte = {};
        crochetsRendu.marqueDependantsPilote = nullptr;
    }

    std::uint8_t point(const char* nom, double x, double y) {
        return creeObjet(f, codePointLibrePlan, nom, {}, {x, y, 0}, {"0"});
    }
    // Like dialogue below, returns 0 when the object is made and the error number otherwise.
    std::uint16_t phrase(std::uint16_t motCode, std::string_view arguments, std::uint8_t origine = origineTexte) {
        return vr::test::creeParPhrase(f, motCode, arguments, origine);
    }
    std::uint16_t dialogue(std::uint16_t commande, std::string_view arguments) {
        return vr::test::creeParDialogue(f, commande, arguments);
    }
    // Gives 0 when no object has the name, which the tests use to check that an object exists.
    std::uint8_t objet(const char* nom) { return numeroObjetDesigne(f, nom); }
};

// The number of texts noted is the number of objects asked for, and each text must be complete in
// itself: shared fields such as the centre or the unit are repeated in each. Only the splitting is
// tested here, so most cases make plain numbers whatever their code.
TEST_F(Creation, RequestsForSeveralObjectsReadOneArgumentTextPerObject) {
    point("A", 0, 0);
    point("B", 1, 0);
    point("C", 2, 0);
    creeObjet(f, codeVariableReelleLibre, "w", {}, {1, 0}, {"1"});
    creeObjet(f, codeVariableReelleLibre, "U", {}, {1, 0}, {"1"});
    std::string objets, images;
    std::vector<std::string> attendus16;
    // Pairs P10 with Q10 up to P25 with Q25. The objects are separated by blanks and the images by
    // commas, and the whole text comes to 131 characters.
    for (int k = 10; k < 26; ++k) {
        objets += "P" + std::to_string(k) + " ";
        images += "Q" + std::to_string(k) + ",";
        attendus16.push_back("o;P" + std::to_string(k) + ";Q" + std::to_string(k));
    }
    struct Cas {
        const char* quoi;
        std::uint16_t motCode;
        std::string texte;
        std::vector<std::string> lus;
    };
    // For code 11 the leading 1 or 2 chooses the solution and is taken off before the reading.
    // With a prototype in the high byte (3 * 256 + 11 = 779) the text is handed over whole, the 1
    // included.
    const Cas cas[] = {
        {"the other solution", 11, "1;(AB);C;N", {"(AB);C;N"}},
        {"the normal solution", 11, "2;(AB);C;N", {"(AB);C;N"}},
        {"two intersection points", 13, "C;B;M, N", {"C;B;M", "C;B;N"}},
        {"further names ignored", 13, "C;B;M N R", {"C;B;M", "C;B;N"}},
        {"made by a prototype", 3 * 256 + 11, "1;(AB);C;N", {"1;(AB);C;N"}},
        {"images paired in order", 26, "o;A, B C;A1 B1,C1", {"o;A;A1", "o;B;B1", "o;C;C1"}},
        {"the unit after every image", codeImageTranslationVecteur, "w;A B;A1 B1;U", {"w;A;A1;U", "w;B;B1;U"}},
        {"no unit with fewer fields", codeImageTranslationVecteur, "A B;A1 B1", {"A;A1", "B;B1"}},
        // Lists longer than 80 characters lose nothing.
        {"sixteen images", 26, "o;" + objets + ";" + images, attendus16},
        {"free points", codePointLibrePlan, "M N,R", {"M", "N", "R"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // A copy for each case: objects made by an earlier one would otherwise designate
        // something, and A1 or N would be read as an antecedent instead of a name.
        vr::test::Figure copie;
        copieFigure(f, copie.f);
        Lecture::textes.clear();
        // Plain numbers, so that every text makes an object whatever its code.
        Lecture::codeFabrique = c.motCode >= 256 ? 0 : codeVariableReelleLibre;
        TfigureVarenda& g = *copie;
        std::uint8_t drapeau = 0, invalide = 0;
        std::string nom;
        std::uint16_t resultat = 0;
        const bool succes = creeObjetParPhrase(g, c.texte, origineTexte, drapeau, invalide, nom, c.motCode, &resultat);
        EXPECT_EQ(Lecture::textes, c.lus);
        // The prototype case is cancelled by the reading and makes nothing. The others add one
        // object per text, so "M N,R" adds three.
        if (c.motCode < 256) {
            EXPECT_TRUE(succes) << resultat;
            EXPECT_EQ(g.nbObjets, f.nbObjets + c.lus.size());
        }
    }
}

// The line (AB) is the x axis and the circle has centre (0, 0) and radius 2, so the solutions are
// x = -2 and x = 2. The sign of x shows which one each object took.
TEST_F(Creation, IntersectionPointsTakeTheSolutionAsked) {
    const auto a = point("A", 0, 0);
    point("B", 2, 0);
    creeObjet(f, codeImageCercle, "c", {}, {0, 0, 2});
    EXPECT_EQ(phrase(11, "2;(AB);c;M"), 0);
    EXPECT_EQ(phrase(11, "1;(AB);c;N"), 0);
    f.objetsNonValidesPermis = 1;
    // Two names and no leading number ask for both points at once: P, named first, takes the
    // second solution at x = 2, and Q the other at x = -2.
    EXPECT_EQ(dialogue(11, "AB;c;P Q"), 0);
    struct Attendu {
        const char* nom;
        double x;
        bool seconde;
    };
    for (const Attendu& p : {Attendu{"M", -2, false}, {"N", 2, true}, {"P", 2, true}, {"Q", -2, false}}) {
        SCOPED_TRACE(p.nom);
        const auto n = objet(p.nom);
        ASSERT_NE(n, 0);
        EXPECT_EQ(f.objets[n].codeConstruction, 11);
        EXPECT_EQ(secondeSolution(f.objets[n]), p.seconde);
        EXPECT_NEAR(reelObjet1(f, n), p.x, 1e-12);
        EXPECT_NEAR(reelObjet2(f, n), 0, 1e-12);
        EXPECT_EQ(antecedent1(f, n), a);
    }
}

TEST_F(Creation, ImageListsOfDifferentLengthsMakeNothing) {
    point("A", 1, 0);
    point("B", 2, 0);
    point("C", 3, 0);
    // The figure owns the dialog model; the reference is kept to read which field an error points
    // to.
    TmodeleDialogue& modele = *(f.modeleDialogue = std::make_unique<TmodeleDialogue>());
    modele.nombreChamps = 4;
    vktest::BoitesNotees boites;
    const auto avant = f.nbObjets;
    struct Cas {
        std::string texte;
        std::uint8_t champ;
    };
    // Field 3 the objects, field 4 the images.
    for (const Cas& c : {Cas{"o;A B C;A1 B1", 4}, Cas{"o;A B;A1 B1 C1", 3}}) {
        SCOPED_TRACE(c.texte);
        // Put back to 0 so that the field read below was set by this request and not by the one
        // before.
        modele.champEnErreur = 0;
        EXPECT_EQ(phrase(codeImageSymetrieCentrale, c.texte), erreurListesInegales);
        EXPECT_EQ(modele.champEnErreur, c.champ);
        EXPECT_EQ(f.nbObjets, avant);
        // The lengths are compared before any argument is read, so no image is made from the part
        // of the lists that does match.
        EXPECT_TRUE(Lecture::textes.empty());
    }
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(erreurListesInegales));
    // Destroys the model, so the reference `modele` must not be used from here on.
    f.modeleDialogue = nullptr;

    // Equal lists make one image of each object.
    EXPECT_EQ(phrase(codeImageSymetrieCentrale, "o;A B C;A1 B1 C1"), 0);
    for (const char* nom : {"A", "B", "C"}) {
        const auto image = objet((std::string(nom) + "1").c_str());
        ASSERT_NE(image, 0);
        EXPECT_EQ(f.objets[image].codeConstruction, codeImageSymetrieCentrale);
        // The centre o comes first in each text, which makes the object transformed the second
        // antecedent.
        EXPECT_EQ(antecedent2(f, image), objet(nom));
    }
}

// The zone has height 0 until a display is made, and other objects leave it so. The height it then
// takes depends on whether the display came from a sentence or from the dialog.
TEST_F(Creation, FirstDisplayOpensTheZoneOfDisplays) {
    EXPECT_EQ(phrase(codeVariableReelleLibre, "a"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, 0);
    EXPECT_EQ(phrase(codeAffichageTexte, "Bonjour;T"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, hauteurAffichagesTexte);
    EXPECT_EQ(texteAffichageObjet(f, f.nbObjets), "Bonjour");

    // A second figure, because the zone of the first is already open and would keep its height.
    // Here the code to make is taken from commandeDialogue, not passed as an argument.
    vr::test::Figure autre;
    autre->commandeDialogue = codeAffichageTexte;
    EXPECT_TRUE(creeObjetDuDialogue(*autre, "Salut;S"));
    EXPECT_EQ(autre->hauteurZoneAffichages, hauteurAffichagesDialogue);
    // A zone the user sized stays.
    autre->hauteurZoneAffichages = 55;
    EXPECT_TRUE(creeObjetDuDialogue(*autre, "Encore;E"));
    EXPECT_EQ(autre->hauteurZoneAffichages, 55);
}

// (AB) lies on y = 0 and (CD) on y = 1, so their intersection is invalid each time. What changes
// from one request to the next is its origin, the figure's permission and the answer to the box.
TEST_F(Creation, InvalidObjectsFromTextsAreMadeSilentlyAndFromTheDialogAsTheFigureAllows) {
    point("A", 0, 0);
    point("B", 1, 0);
    point("C", 0, 1);
    point("D", 1, 1);
    vktest::BoitesNotees boites(plat::IDYES);
    const std::string raison = phraseAvecSautsDeLigne(raisonDroitesNonSecantes);

    std::uint8_t drapeau = 0, invalide = 0;
    std::string nom;
    EXPECT_TRUE(creeObjetParPhrase(f, "(AB);(CD);I", origineTexte, drapeau, invalide, nom, codeIntersectionDroites));
    EXPECT_EQ(nom, "I");
    // The call reports nothing through this flag; the invalid state is found only on the object
    // itself, checked below.
    EXPECT_EQ(invalide, 0);
    const auto i = objet("I");
    ASSERT_NE(i, 0);
    EXPECT_EQ(f.objets[i].nonValide, 1);
    EXPECT_EQ(f.objets[i].raisonNonValide, raisonDroitesNonSecantes);
    EXPECT_TRUE(boites.demandes.empty());

    // With the permission withdrawn the dialog gives no choice: a stop box names the object and
    // the reason, and the request ends as cancelled.
    f.objetsNonValidesPermis = 0;
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);J"), erreurAnnulee);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(phraseCreationNonValidesInterdite));
    EXPECT_EQ(boites.demandes[0].text, "J serait non valide.\r\n\r\n" + raison);
    EXPECT_EQ(boites.demandes[0].style & plat::MB_ICONMASK, static_cast<std::uint32_t>(plat::MB_ICONSTOP));

    f.objetsNonValidesPermis = 1;
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);K"), 0);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].caption, "K serait non valide.");
    EXPECT_EQ(boites.demandes[1].text, raison + "\r\n\r\n" + phraseAvecSautsDeLigne(phraseConfirmeCreation));
    EXPECT_EQ(boites.demandes[1].style & plat::MB_TYPEMASK, static_cast<std::uint32_t>(plat::MB_YESNO));
    EXPECT_TRUE(boites.drapeaux[1]);
    EXPECT_NE(objet("K"), 0);
    // The same question as for K, answered no, ends with the same error as a forbidden creation.
    boites.reponse = plat::IDNO;
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);L"), erreurAnnulee);

    // From interactive input other than the dialog the invalid object is accepted unasked.
    EXPECT_TRUE(creeObjetParPhrase(f, "(AB);(CD);M", 2, drapeau, invalide, nom, codeIntersectionDroites));
    EXPECT_EQ(invalide, 1);
    // Switched off, nothing is asked: the reason stands and the object is kept.
    signalementCreationActif = false;
    // The box would still answer no, so a result of 0 shows that the question was not asked.
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);N"), 0);
    // The three boxes are those of J, K and L; M and N added none.
    EXPECT_EQ(boites.demandes.size(), 3u);
    EXPECT_EQ(f.objets[objet("N")].nonValide, 1);
}


TEST_F(Creation, NewObjectsTakeTheColourOfTheDialogAndTheStyleOfTheirKind) {
    struct Couleur {
        std::uint8_t code;
        base::Couleur attendue;
    };
    const base::Couleur noir = base::couleurDIndice(0);
    // 101 and 120 are looked up as colour indices, 15 and 4 give white and red, and both 50 and 0
    // give black.
    for (const Couleur& c : {Couleur{101, base::couleurDIndice(101)}, {120, base::couleurDIndice(120)},
                             {15, base::couleurRGB(255, 255, 255)}, {4, base::couleurRGB(255, 0, 0)},
                             {50, noir}, {0, noir}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        f.couleurNouveauxObjets = c.code;
        const std::string nom = "P" + std::to_string(c.code);
        ASSERT_EQ(dialogue(codePointLibrePlan, nom), 0);
        // Each name is new, so the object just made is the last one and its number is nbObjets.
        EXPECT_EQ(couleurRVB(f.objets[f.nbObjets].styleObjet), c.attendue);
        // A sentence's object is black whatever the dialog's colour.
        ASSERT_EQ(phrase(codePointLibrePlan, "T" + std::to_string(c.code)), 0);
        EXPECT_EQ(couleurRVB(f.objets[f.nbObjets].styleObjet), noir);
    }

    struct Style {
        std::uint16_t code;
        std::uint16_t motStyle;
        std::uint8_t octetCourbe;
    };
    for (const Style& c : {Style{codePointLibrePlan, 1024, 0}, {codeMilieu, 1024, 0}, {23, 2048, 1}, {37, 0, 1},
                           {177, 512, 1}, {codeImageCercle, 0, 0}, {codeVariableReelleLibre, 0, 0}}) {
        SCOPED_TRACE(c.code);
        TdescripteurObjet d{};
        d.codeConstruction = c.code;
        // Filled with values that are not 0 beforehand, so that the zeros checked below prove the
        // initialisation clears both fields.
        d.marques = 0xFFFF;
        d.cadreLimitant = 9;
        initialiseDescripteurObjet(f, 0, d);
        EXPECT_EQ(d.styleObjet.motStyle, c.motStyle);
        EXPECT_EQ(d.styleObjet.octetCourbe, c.octetCourbe);
        EXPECT_EQ(d.marques, 0);
        EXPECT_EQ(d.cadreLimitant, 0);
        EXPECT_EQ(d.categorie, categorieConstruction(c.code));
        EXPECT_EQ(d.nbReelsObj, nbReelsConstruction(c.code));
    }
}

// Each turn initialises a half-plane and then gives its style to an object of the figure, so the
// next turn finds that pattern taken. After the six patterns 5, 6, 4, 1, 2, 3 the choice starts
// again at 5.
TEST_F(Creation, HalfPlanesTakeTheFirstHatchingNoObjectUses) {
    ASSERT_EQ(categorieConstruction(codeDemiPlanDroitePoint), categorieDemiPlan);
    std::vector<int> motifs;
    for (int k = 0; k < 7; ++k) {
        TdescripteurObjet d{};
        d.codeConstruction = codeDemiPlanDroitePoint;
        initialiseDescripteurObjet(f, 0, d);
        motifs.push_back(motifRemplissage(d.styleObjet));
        EXPECT_TRUE(estRempli(d.styleObjet));
        // A plain number is enough to carry the style: it is the fill pattern held by an object
        // that makes it used, not the object's category.
        const auto n = creeObjet(f, codeVariableReelleLibre, "h" + std::to_string(k), {}, {0, 0}, {"0"});
        f.objets[n].styleObjet = d.styleObjet;
    }
    EXPECT_EQ(motifs, (std::vector<int>{5, 6, 4, 1, 2, 3, 5}));
}

// A mark is noted only while the figure has a piloted object: none for a, then one each for b, c
// and the display T. Redefining b as a calculation sets the piloted object to 0 and adds no mark.
TEST_F(Creation, ThePilotedObjectsDependantsAreMarkedAfterEachCreation) {
    EXPECT_EQ(phrase(codeVariableReelleLibre, "a"), 0);
    EXPECT_TRUE(marquages.empty());
    // From the dialog the first free number becomes the piloted object.
    EXPECT_EQ(dialogue(codeVariableReelleLibre, "b"), 0);
    EXPECT_EQ(f.objetPilote, objet("b"));
    EXPECT_EQ(marquages, std::vector<int>{objet("b")});
    EXPECT_EQ(dialogue(codeVariableReelleLibre, "c"), 0);
    // A free number made later does not take the place of the one already piloted.
    EXPECT_EQ(f.objetPilote, objet("b"));
    EXPECT_EQ(phrase(codeAffichageTexte, "x;T"), 0);
    EXPECT_EQ(marquages.size(), 3u);
    // Redefined as no free object, it is piloted no more.
    Lecture::nomEnDernier = true;
    EXPECT_EQ(phrase(codeCalculAlgebrique, "2;b"), 0);
    EXPECT_EQ(f.objets[objet("b")].codeConstruction, codeCalculAlgebrique);
    EXPECT_EQ(f.objetPilote, 0);
    EXPECT_EQ(marquages.size(), 3u);
}


TEST_F(Creation, PilotingStepOfThePilotedObject) {
    const auto b = creeObjet(f, codeVariableReelleLibre, "b", {}, {4, 0}, {"0"});
    const auto a = point("A", 0, 0);
    const auto c = point("C", 4, 0);
    struct Cas {
        std::uint16_t code;  // of the piloted object: a free number, or a free point on a segment
        const char* texte;
        std::uint16_t resultat;
        const char* pas;     // its step formula afterwards
        double valeur;       // and its last real
        bool nonModifiable;
        bool autreReference;
    };
    // The first field set to 0 makes the step non-modifiable and allows a formula: with b = 4,
    // "2*b" gives 8. Set to 1 it takes a constant only, so "1;2*b" is refused and the step stays
    // 0.1. The optional third field sets the reference mark, with opposite meanings for a number
    // and a point on a segment.
    const Cas cas[] = {
        {codeVariableReelleLibre, "1;0.5", 0, "0.5", 0.5, false, false},
        {codeVariableReelleLibre, "0;2*b", 0, "2*A", 8, true, false},  // stored coded
        {codeVariableReelleLibre, "1;2*b", erreurPasParametreModifiable, "0.1", 0.1, false, false},
        {codeVariableReelleLibre, "1;0.5;0", 0, "0.5", 0.5, false, true},
        {codeVariableReelleLibre, "1;0.5;1", 0, "0.5", 0.5, false, false},
        {codePointSurSegment, "1;0.5;0", 0, "0.5", 0.5, false, false},
        {codePointSurSegment, "1;0.5;1", 0, "0.5", 0.5, false, true},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.texte);
        vr::test::Figure copie;
        copieFigure(f, copie.f);
        TfigureVarenda& g = *copie;
        // In both kinds the step is the last real, 0.1 here, and the single formula holds its
        // text; the checks below rely on this.
        const auto n = x.code == codePointSurSegment ? creeObjet(g, x.code, "M", {a, c}, {0, 0, 0.25, 0.1}, {"0.1"})
                                                     : creeObjet(g, x.code, "p", {}, {3, 0.1}, {"0.1"});
        // The reference mark is set beforehand. A step accepted with no third field must clear it,
        // while a refused one must leave it, hence the `true` expected below when the result is an
        // error.
        g.objets[n].marques = marqueSecondeSolution;
        g.objetPilote = n;
        g.commandeDialogue = codePasPilotage;
        vktest::BoitesNotees boites;
        std::uint16_t resultat = 0;
        EXPECT_EQ(creeObjetDuDialogue(g, x.texte, &resultat), x.resultat == 0);
        EXPECT_EQ(resultat, x.resultat);
        const int e = expressionObjet(g, n, 1);
        const TdescripteurExpression& pas = expressionNumero(g, e);
        // debutTexte counts from 1 and substr from 0.
        EXPECT_EQ(g.texteExpressions.substr(pas.debutTexte - 1u, pas.longueurTexte), x.pas);
        EXPECT_DOUBLE_EQ(reelObjet(g, n, g.objets[n].nbReelsObj), x.valeur);
        EXPECT_EQ(nonModifiable(g.objets[n]), x.nonModifiable);
        EXPECT_EQ(referencePasPilotage(g.objets[n]), x.resultat == 0 ? x.autreReference : true);
        EXPECT_EQ(boites.demandes.size(), x.resultat == 0 ? 0u : 1u);
    }
    // A step built on an invalid object is a change made.
    f.objets[b].nonValide = 1;
    const auto p = creeObjet(f, codeVariableReelleLibre, "p", {}, {3, 0.1}, {"0.1"});
    f.objetPilote = p;
    f.commandeDialogue = codePasPilotage;
    EXPECT_TRUE(creeObjetDuDialogue(f, "0;2*b"));
    EXPECT_EQ(expressionNumero(f, expressionObjet(f, p, 1)).longueurTexte, 3);
}

// The tests' writer: the object's shown text and name, then as many dots as the language asks.
struct Ecriture {
    // Indexed by language code; slots 1 to 3 are the ones the test sets.
    static inline std::size_t supplements[4] = {};
    // The length is 2 for the line break, the text, 1 for the blank, the name, then the dots. For
    // "court" and T with 180 dots: 2 + 5 + 1 + 1 + 180 = 189.
    static std::string ligne(const TfigureVarenda& f, int objet, TcodeLangue langue) {
        return "\r\n" + texteAffichageObjet(f, objet) + " " + nomObjet(f, objet) +
               std::string(supplements[langue], '.');
    }
};

// What a figure holds, to compare it before and after.
struct Contenu {
    // Copies by value, so a later change to the figure does not reach them. Of the reals only the
    // first nbReels count: what lies beyond them may differ without the contents being different.
    std::vector<TdescripteurObjet> objets;
    std::vector<double> reels;
    std::string noms, textes;
    std::vector<int> compteurs;
    explicit Contenu(const TfigureVarenda& f)
        : objets(f.objets.begin(), f.objets.end()), reels(f.reels.begin(), f.reels.begin() + f.nbReels),
          noms(f.texteNoms), textes(f.texteExpressions),
          compteurs{f.nbObjets, f.nbReels, f.nbOctetsAntecedents, f.nbExpressions, f.nbConstantes,
                    f.nbOctetsOperandes, f.nbPointsCourbe} {}
    friend bool operator==(const Contenu&, const Contenu&) = default;
};

TEST_F(Creation, AnObjectWhoseCreationLineWouldBeCutIsRefused) {
    crochetsTexte.ligneCreationObjet = Ecriture::ligne;
    // French 10 more, English none, German 180 more: German decides.
    Ecriture::supplements[1] = 10;
    Ecriture::supplements[2] = 0;
    Ecriture::supplements[3] = 180;
    // 71 characters. With them the German line is exactly 255 long; with 72 it would be 256, which
    // is refused although the French and English lines would fit.
    const std::size_t texteMax = 255 - 2 - 2 - 180;  // CR LF, a blank and the name T
    ASSERT_EQ(phrase(codeAffichageTexte, "court;T"), 0);
    vktest::BoitesNotees boites;

    const Contenu avant(f);
    EXPECT_EQ(phrase(codeAffichageTexte, std::string(texteMax + 1, 'x') + ";S"), erreurStructureSaturee);
    EXPECT_TRUE(Contenu(f) == avant);
    // A redefinition too long keeps the old object whole.
    Lecture::nomEnDernier = true;
    // 71 y and one z make 72 characters, one too many.
    EXPECT_EQ(phrase(codeAffichageTexte, std::string(texteMax, 'y') + "z;T"), erreurStructureSaturee);
    EXPECT_TRUE(Contenu(f) == avant);
    EXPECT_EQ(texteAffichageObjet(f, objet("T")), "court");
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].text, phraseAvecSautsDeLigne(erreurStructureSaturee));

    EXPECT_EQ(phrase(codeAffichageTexte, std::string(texteMax, 'y') + ";T"), 0);
    EXPECT_EQ(texteAffichageObjet(f, objet("T")), std::string(texteMax, 'y'));
    Lecture::nomEnDernier = false;
    EXPECT_EQ(phrase(codeAffichageTexte, std::string(texteMax, 'x') + ";S"), 0);
    // T was redefined in its place and only S is new, hence a single object more. compteurs[0] is
    // the number of objects when `avant` was taken.
    EXPECT_EQ(f.nbObjets, avant.compteurs[0] + 1);
}

// Lines run one by one: a request stopped by an error half-way is undone as a refused one is,
// and leaves no backup behind for the next request to take as its own.
TEST_F(Creation, ARequestStoppedByAnErrorIsUndoneAndLeavesNoBackup) {
    const auto a = point("A", 1, 2);
    const Contenu avant(f);
    crochetsTexte.analyseArgumentsCommande = [](TfigureVarenda& g, TdemandeCreation&) {
        // Changes the first object after the predefined ones, which is A, before throwing: without
        // a change already made there would be nothing to undo, and the comparison below would
        // prove little.
        fixeReelObjet(g, nombreObjetsPredefinis + 1, 1, 42);
        throw base::ErreurIntervalle("stopped half-way");
    };
    f.executionEnLignes = 1;
    std::uint8_t drapeau = 0, invalide = 0;
    std::string nom;
    EXPECT_THROW(creeObjetParPhrase(f, "[Ao];M", origineTexte, drapeau, invalide, nom, codeMilieu), base::ErreurExecution);
    f.executionEnLignes = 0;
    // A backup still present here would be restored by a later request, bringing back an old state
    // of the figure.
    EXPECT_EQ(figureSauvegardee(), nullptr);
    EXPECT_TRUE(Contenu(f) == avant);
    EXPECT_DOUBLE_EQ(reelObjet1(f, a), 1);
}

// An antecedent must have a smaller number than the objects built on it. B, first in the order,
// becomes the midpoint of C and o, so it has to move after C.
TEST_F(Creation, ARedefinitionPutsTheObjectsBackInOrder) {
    const auto b = point("B", 0, 0);
    const auto x = point("X", 1, 0);
    const auto c = point("C", 2, 2);
    f.objetPilote = x;
    f.parametresLibresDonnes.ajoute(x);
    Lecture::nomEnDernier = true;
    ASSERT_EQ(phrase(codeMilieu, "[Co];B"), 0);
    // From here b, x and c are places, no longer the objects they were named after: the order B,
    // X, C has become C, B, X. Whatever refers to X by number, the piloted object and the set of
    // free parameters, must follow it from x to c.
    EXPECT_EQ(nomObjet(f, b), "C");
    EXPECT_EQ(nomObjet(f, x), "B");
    EXPECT_EQ(nomObjet(f, c), "X");
    EXPECT_EQ(antecedent1(f, x), b);
    EXPECT_EQ(antecedent2(f, x), objetOrigine);
    EXPECT_EQ(f.objetPilote, c);
    EXPECT_EQ(f.parametresLibresDonnes, TensembleObjets::de({c}));
    // Computed in its new place.
    EXPECT_DOUBLE_EQ(reelObjet1(f, x), 1);
    EXPECT_DOUBLE_EQ(reelObjet2(f, x), 1);

    vktest::BoitesNotees boites;
    struct Cas {
        const char* texte;
        std::uint16_t resultat;
        const char* nom1;
        const char* nom2;
    };
    // B is now built on C, so defining C from B would close a loop, and the error names both. The
    // second case defines B from itself and names B alone.
    for (const Cas& k : {Cas{"[oB];C", 520, "B", "C"}, Cas{"[BX];B", 546, "B", ""}}) {
        SCOPED_TRACE(k.texte);
        vr::test::Figure copie;
        copieFigure(f, copie.f);
        std::uint8_t drapeau = 0, invalide = 0;
        std::string nom;
        std::uint16_t resultat = 0;
        EXPECT_FALSE(creeObjetParPhrase(*copie, k.texte, origineTexte, drapeau, invalide, nom, codeMilieu, &resultat));
        EXPECT_EQ(resultat, k.resultat);
        EXPECT_EQ(nomErreur1, k.nom1);
        if (*k.nom2) {
            EXPECT_EQ(nomErreur2, k.nom2);
        }
    }
    // One box for each refusal: errors in a sentence are shown, unlike the invalid objects it
    // makes.
    EXPECT_EQ(boites.demandes.size(), 2u);
}

// The object m uses A as a free point. A may be redefined as a point on a segment, which can still
// move, but not as a midpoint, which its antecedents fix entirely.
TEST_F(Creation, AnObjectACommandUsesAsFreeStaysFree) {
    const auto a = point("A", 0, 0);
    point("B", 0, 2);
    point("C", 2, 2);
    const auto m = creeObjet(f, codePositionsMemorisees, "m", {a});
    Lecture::nomEnDernier = true;
    vktest::BoitesNotees boites;
    EXPECT_EQ(phrase(codeMilieu, "[BC];A"), 530);
    EXPECT_EQ(nomErreur1, "A");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(phrase(codePointSurSegment, "[BC];A"), 0);
    EXPECT_EQ(f.objets[objet("A")].codeConstruction, codePointSurSegment);
    // Moved after B and C, the command still names it.
    EXPECT_EQ(antecedent1(f, m), objet("A"));
    // B and C each move down one place and A comes after them, two places further than it was.
    EXPECT_EQ(objet("A"), a + 2);
}

// The request for a is correct in itself. It is refused because of two names already in the
// figure, u and u2, where the code 101 object u followed by a digit can be confused with the
// number u2.
TEST_F(Creation, TheDialogChecksTheNamesOfTheWholeFigure) {
    creeObjet(f, 101, "u", {}, {0, 0}, {"0", "n"});
    creeObjet(f, codeVariableReelleLibre, "u2", {}, {1, 0}, {"0"});
    TmodeleDialogue& modele = *(f.modeleDialogue = std::make_unique<TmodeleDialogue>());
    modele.compteurChamps = 2;
    vktest::BoitesNotees boites;
    EXPECT_EQ(dialogue(codeVariableReelleLibre, "a"), 560);
    EXPECT_EQ(nomErreur1, "u");
    EXPECT_EQ(nomErreur2, "u2");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find("u2"), std::string::npos);
    // The error concerns no field in particular and is put on field 2, the number given in
    // compteurChamps.
    EXPECT_EQ(modele.champEnErreur, 2);
    f.modeleDialogue = nullptr;
    // A sentence checks no names.
    EXPECT_EQ(phrase(codeVariableReelleLibre, "b"), 0);
}

}  // namespace
