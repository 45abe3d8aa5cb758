// The creation road: a request read by a stand-in for the figure text's argument reader,
// installed, checked against the objects that use it, ordered and computed; names and renames.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "space/model/tests/objetessai.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/points.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/renumerotation.h"
#include "valeursessai.h"

using namespace kr;

namespace {

using essai::champs;
using essai::mots;

// The object a test names, or the next number for a new one.
std::uint8_t numeroPour(const TfigureKorimble& f, std::string_view nom) {
    // A name already in the figure gives that object's number, which turns the request into a
    // redefinition. An unknown name gives 0 and so the number after the last object: with 13
    // objects, 14.
    const int n = numeroObjetDesigne(f, nom);
    return static_cast<std::uint8_t>(n != 0 ? n : f.nombreObjets + 1);
}

// Fills formula k of the request and analyses it against the figure. The result type and access
// mode are set before the analysis, and a failure is left in d.erreur, which the reader itself
// does not test.
void formule(const TfigureKorimble& f, TdemandeCreation& d, int k, std::string_view texte,
             std::uint8_t type = typeReel) {
    TanalyseExpression& a = d.expressionsDemande[static_cast<std::size_t>(k)];
    a.typeResultat = type;
    a.modeAcces = d.origine;
    a.texteCode.affecte(texte);
    analyseExpression(f, a, false, d.erreur);
}

// The argument reader of the tests, by code:
//   132 "P;x;y;z"   30, 33, 34 "A B C D ..."   10 "A;B;C;D;I"   6 "P;c;t"   53 "c;formula"
//   24 "vector;object;image[;unit]"
void analyseEssai(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    const std::vector<std::string> c = champs(d.texteArguments.vue(), ';');
    // An unknown name gives 0 and raises no error here, so the checks that follow the reading have
    // to deal with a zero antecedent.
    auto objet = [&](const std::string& nom) { return static_cast<std::uint8_t>(numeroObjetDesigne(f, nom)); };
    switch (o.codeConstruction) {
        case codePointLibreEspace:
            d.nomDemande.affecte(c[0]);
            for (int k = 0; k < 3; ++k) d.reels[static_cast<std::size_t>(k)] = std::stod(c[static_cast<std::size_t>(k + 1)]);
            formule(f, d, 0, "0");
            break;
        case codeDroiteDeuxPoints:
        case codeDemiDroiteDeuxPoints:
        case codeSegmentDeuxPoints: {
            const std::vector<std::string> m = mots(c[0]);
            // Slot 0 holds the number of pairs and the points follow from slot 1: "A B C D A D"
            // gives 3, then six object numbers.
            d.antecedents[0] = static_cast<std::uint8_t>(m.size() / 2);
            for (std::size_t k = 0; k < m.size(); ++k) d.antecedents[k + 1] = objet(m[k]);
            // Returns rather than breaks: these objects have no name in the request, so no object
            // number is worked out from one below.
            return;
        }
        case codeIntersectionDroites:
            for (int k = 0; k < 4; ++k) d.antecedents[static_cast<std::size_t>(k)] = objet(c[static_cast<std::size_t>(k)]);
            d.nomDemande.affecte(c[4]);
            break;
        case codePointSurCercle:
            d.nomDemande.affecte(c[0]);
            d.antecedents[0] = objet(c[1]);
            // The parameter goes into the fourth real; the first three are left as they were. The
            // point on a segment in Redefinition has its 0.5 in the same slot.
            d.reels[3] = std::stod(c[2]);
            formule(f, d, 0, "0");
            break;
        case codeCalculAlgebrique:
            d.nomDemande.affecte(c[0]);
            formule(f, d, 0, c[1]);
            break;
        case codeImageTranslationVecteur:
            formule(f, d, 0, c[0], typeVecteur);
            d.antecedents[0] = objet(c[1]);
            d.nomDemande.affecte(c[2]);
            // The unit is optional: with three fields the request keeps the objetUnite it came
            // with.
            if (c.size() > 3) o.objetUnite = objet(c[3]);
            break;
        default: d.erreur = erreurDonneeIncorrecte; return;
    }
    d.numeroObjet = numeroPour(f, d.nomDemande.vue());
}

// Turns a list of names into object numbers. The count is reset first, so an empty item gives zero
// objects without error. The first unknown name stops the reading with 537, the count then
// covering just the names before it.
void renommablesEssai(const TfigureKorimble& f, std::string_view item, std::uint8_t, std::uint8_t& nombre,
                      std::array<std::uint8_t, 256>& liste, std::uint16_t& erreur) {
    nombre = 0;
    for (const std::string& m : mots(item)) {
        const int n = numeroObjetDesigne(f, m);
        if (n == 0) {
            erreur = 537;
            return;
        }
        liste[nombre++] = static_cast<std::uint8_t>(n);
    }
}

void nomVecteurEssai(std::string& nom, std::uint16_t& erreur) {
    // Strips the wrapping in place: "vec(t)" has 6 characters, so substr(4, 1) leaves "t". "vec()"
    // has 5 and is refused with 595, the name unchanged.
    if (nom.size() > 5 && nom.starts_with("vec(") && nom.back() == ')') nom = nom.substr(4, nom.size() - 5);
    else erreur = 595;
}

// Fixture for requests made as a user would make them. It installs the readers above in the global
// crochetsCreation and catches each message box in boites, so a test can check both the figure and
// what was said.
class Creation : public essai::Valeurs {
protected:
    std::vector<plat::MessageBoxRequest> boites;
    // The button returned for every box; a test that wants a refusal changes it before making its
    // request.
    int reponse = plat::IDYES;
    plat::MessageBoxResponder ancien;

    void SetUp() override {
        Valeurs::SetUp();
        enregistreCalculsPoints();
        // Cleared before the three readers are set, so a hook that a test adds, such as
        // ligneCreationObjet, starts out unset.
        crochetsCreation = {};
        crochetsCreation.analyseArgumentsCommande = analyseEssai;
        crochetsCreation.analyseListeObjetsRenommables = renommablesEssai;
        crochetsCreation.extraitNomVecteur = nomVecteurEssai;
        // The responder captures this fixture, so TearDown must put the former one back before the
        // fixture is destroyed.
        ancien = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r);
            return reponse;
        });
    }
    void TearDown() override {
        plat::setMessageBoxResponder(ancien);
        crochetsCreation = {};
    }

    // Runs the whole road from text to object and drops the three output values. The result says
    // whether the request succeeded; the reason for a refusal is to be read in boites.
    bool phrase(std::uint16_t code, std::string_view texte, std::uint8_t origine = 0) {
        std::string nom;
        std::uint8_t invalide = 0, drapeau = 0;
        return creeObjetParPhrase(f, texte, origine, code, nom, invalide, drapeau);
    }
    std::uint8_t reel(std::string_view nom, double v) { return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"}); }
    // Free reals up to n objects.
    void remplitJusqua(int n) {
        // Names follow the object numbers, which keeps them distinct. When the figure already has
        // n objects the loop does nothing.
        for (int k = f.nombreObjets + 1; k <= n; ++k) essai::creeObjet(f, codeVariableReelleLibre, "r" + std::to_string(k), {}, {1, 1}, {"0"});
    }
    std::uint8_t numero(std::string_view nom) const { return static_cast<std::uint8_t>(numeroObjetDesigne(f, nom)); }
};

// The counts of every pool, and the texts.
struct Pools {
    // A refused request must leave nothing half written. Comparing counts and both texts before
    // and after shows an object, formula or name left behind, though not a change to a value
    // inside a pool.
    int objets, reels, antecedents, expressions, constantes, operandes;
    std::string noms, expressionsTexte;
    explicit Pools(const TfigureKorimble& f)
        : objets(f.nombreObjets), reels(f.nombreReels), antecedents(f.nombreAntecedents),
          expressions(f.nombreExpressions), constantes(f.nombreConstantes), operandes(f.nombreOperandes),
          noms(f.texteNoms), expressionsTexte(f.texteExpressions) {}
    // Memberwise, so a field added to the struct is compared without further work.
    bool operator==(const Pools&) const = default;
};

// The figure is filled to its limit first. The refusal must come as a single box with phrase 535,
// and no pool may have grown.
TEST_F(Creation, The251stObjectIsRefusedWithThePoolsAsTheyWere) {
    remplitJusqua(nombreMaxObjets);
    const Pools avant(f);
    EXPECT_FALSE(phrase(codePointLibreEspace, "P;1;2;3"));
    EXPECT_EQ(Pools(f), avant);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, phraseDeNumero(535));
}

TEST_F(Creation, AnObjectWhoseLineWouldBeCutIsRefused) {
    reel("a", 1);
    const Pools avant(f);
    // The line is too long in language 2 alone, with 256 characters against 10 elsewhere: one
    // language over the limit is enough to refuse the object. The 255 characters returned further
    // down are accepted.
    crochetsCreation.ligneCreationObjet = [](const TfigureKorimble&, int, std::uint8_t langue) {
        return std::string(langue == 2 ? 256 : 10, 'x');
    };
    EXPECT_FALSE(phrase(codeCalculAlgebrique, "c;a+1"));
    EXPECT_EQ(Pools(f), avant);
    // The same refusal on a redefinition: a must still be object 14 under its own name, not
    // removed in favour of an object that was never made.
    EXPECT_FALSE(phrase(codeCalculAlgebrique, "a;2"));
    EXPECT_EQ(Pools(f), avant);
    EXPECT_EQ(nomObjet(f, 14), "a");
    crochetsCreation.ligneCreationObjet = [](const TfigureKorimble&, int, std::uint8_t) { return std::string(255, 'x'); };
    EXPECT_TRUE(phrase(codeCalculAlgebrique, "a;2"));
    EXPECT_EQ(objetNumero(f, 14).codeConstruction, codeCalculAlgebrique);
    // A redefinition takes the place of the old object, so the count stays at 14.
    EXPECT_EQ(f.nombreObjets, 14);
}

TEST_F(Creation, SegmentsOfPairsAreMadeWhileThereIsRoomAndNeverTwice) {
    point("A", 0, 0, 0);
    point("B", 1, 0, 0);
    point("C", 0, 1, 0);
    point("D", 0, 0, 1);
    // The points are objects 14 to 17, so the three pairs become segments 18, 19 and 20 in the
    // order of the text.
    EXPECT_TRUE(phrase(codeSegmentDeuxPoints, "A B C D A D"));
    EXPECT_EQ(f.nombreObjets, 20);
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, 18), "[AB]");
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, 20), "[AD]");
    EXPECT_TRUE(valide(19));

    // Pairs are made one by one and a failure does not undo the earlier ones: [BC] becomes object
    // 21, then [AB], which exists as 18, makes the request fail.
    EXPECT_FALSE(phrase(codeSegmentDeuxPoints, "B C A B"));
    EXPECT_EQ(f.nombreObjets, 21) << "[BC] made, the second [AB] not";
    ASSERT_FALSE(boites.empty());
    EXPECT_NE(boites.back().text.find("[AB]"), std::string::npos);

    // Leaves one free place: [BD] takes it and [AC] is refused with 535. The boxes are cleared so
    // that just this request's message is counted.
    remplitJusqua(nombreMaxObjets - 1);
    boites.clear();
    EXPECT_FALSE(phrase(codeSegmentDeuxPoints, "B D A C"));
    EXPECT_EQ(f.nombreObjets, nombreMaxObjets);
    EXPECT_EQ(nomObjetAvecDelimiteurs(f, nombreMaxObjets), "[BD]");
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, phraseDeNumero(535));
}

// A locus piloted by P, a direct assignment of a.
class Redefinition : public Creation {
protected:
    // Object numbers as given at creation. A redefinition can move objects, so tests look numbers
    // up again by name afterwards.
    std::uint8_t A{}, B{}, C{}, D{}, P{}, cercle{}, a{}, b{};
    void SetUp() override {
        Creation::SetUp();
        A = point("A", 0, 0, 0);
        B = point("B", 1, 0, 0);
        C = point("C", 0, 1, 0);
        D = point("D", 1, 1, 0);
        const auto s = essai::creeObjet(f, codeSegmentDeuxPoints, "", {A, B}, {});
        P = objet(codePointSurSegment, "P", {s}, {0, 0, 0, 0.5, 0}, {"0"});
        essai::creeObjet(f, codeLieu, "L", {C, P}, {0, 0}, {"100"});
        cercle = essai::creeObjet(f, codeCercleAxePoint, "c", {A, B, C});
        a = reel("a", 1);
        b = reel("b", 2);
        essai::creeObjet(f, codeAffectationsDirectes, "k", {a, b});
    }
};

TEST_F(Redefinition, APilotOfALocusStaysAFreeObjectOnAnInterval) {
    // P pilots the locus L, and an intersection point has no parameter to run along an interval,
    // so the change is refused with phrase 554.
    EXPECT_FALSE(phrase(codeIntersectionDroites, "A;B;C;D;P"));
    ASSERT_FALSE(boites.empty());
    std::string attendu = phraseAvecSautsDeLigne(554);
    // The phrase carries "#1" where the name goes. If the mark were absent, find would return npos
    // and replace would throw, failing the test.
    attendu.replace(attendu.find("#1"), 2, "P");
    EXPECT_EQ(boites.back().text, attendu);
}

TEST_F(Redefinition, APilotOfALocusMayBecomeAFreePointOnACircle) {
    // A point on a circle is still free on an interval, so L can go on using P. The test looks at
    // the absence of boxes and at the new construction code.
    phrase(codePointSurCercle, "P;c;0.5");
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(objetNumero(f, numero("P")).codeConstruction, codePointSurCercle);
}

TEST_F(Redefinition, AnObjectSetByADirectAssignmentStaysFree) {
    EXPECT_FALSE(phrase(codeCalculAlgebrique, "a;2*b"));
    ASSERT_FALSE(boites.empty());
    std::string attendu = phraseAvecSautsDeLigne(546);
    attendu.replace(attendu.find("#1"), 2, "a");
    EXPECT_EQ(boites.back().text, attendu);
}

TEST_F(Redefinition, AReasonFromTheReadingDoesNotHideAnObjectThatMustStayFree) {
    // The formula reads an invalid object: the reading gives reason 437.
    const auto z = reel("z", 1);
    objetNumero(f, z).objetInvalide = 1;
    EXPECT_FALSE(phrase(codeCalculAlgebrique, "a;z+1"));
    ASSERT_FALSE(boites.empty());
    // Phrase 546 must win over reason 437: the user is told that a has to stay free, not merely
    // that z is invalid.
    std::string attendu = phraseAvecSautsDeLigne(546);
    attendu.replace(attendu.find("#1"), 2, "a");
    EXPECT_EQ(boites.back().text, attendu);
}

TEST_F(Redefinition, AnObjectRedefinedFromALaterOneMovesAfterIt) {
    const auto c = objet(codeCalculAlgebrique, "m", {}, {}, {"a+1"});
    const auto d = reel("d", 5);
    // Piloting is set on d to show that the piloted number follows an object when it moves.
    f.objetPilote = d;
    EXPECT_TRUE(phrase(codeCalculAlgebrique, "m;d*2"));
    // An object may read only those before it, so m and d exchange places: d takes the number c
    // and m the number d. The last check therefore reads m under number d: 2 * 5 = 10.
    EXPECT_EQ(numero("d"), c);
    EXPECT_EQ(numero("m"), d);
    EXPECT_EQ(f.objetPilote, c);
    EXPECT_DOUBLE_EQ(r(d, 1), 10);
}

TEST_F(Redefinition, ARedefinitionRefusedForWantOfRoomLeavesTheOldObjectWholeAndPiloted) {
    f.objetPilote = a;
    const TdescripteurObjet avant = objetNumero(f, a);
    const Pools pools(f);
    const auto reels = f.nombreReels;
    // Claims that the pool of reals is full, to force the refusal without filling it. The true
    // count is put back before the comparison, since Pools includes it.
    f.nombreReels = capaciteReels;
    EXPECT_FALSE(phrase(codeCalculAlgebrique, "a;b+1"));
    f.nombreReels = reels;
    EXPECT_EQ(objetNumero(f, a), avant);
    EXPECT_EQ(Pools(f), pools);
    EXPECT_EQ(f.objetPilote, a);
    EXPECT_EQ(nomObjet(f, a), "a");
}

// AB lies on y = 0 and CD on y = 1, so their intersection is well formed but cannot be computed.
// The tests follow what becomes of such an object by text and by dialog.
class Intersection : public Creation {
protected:
    void SetUp() override {
        Creation::SetUp();
        point("A", 0, 0, 0);
        point("B", 1, 0, 0);
        point("C", 0, 1, 0);
        point("D", 1, 1, 0);
        // creeObjetDialogue takes no construction code; the dialog requests get it from this
        // field.
        f.commandeDialogue = codeIntersectionDroites;
    }
    std::string titre() const {
        std::string t = phraseDeNumero(611);
        return t.replace(t.find("#1"), 2, "I");
    }
};

TEST_F(Intersection, OfParallelLinesFromATextIsMadeInvalidSilently) {
    std::string nom;
    // Starts at 9 so that the 0 expected below proves the call wrote it.
    std::uint8_t invalide = 9, drapeau = 0;
    EXPECT_TRUE(creeObjetParPhrase(f, "A;B;C;D;I", 0, codeIntersectionDroites, nom, invalide, drapeau));
    EXPECT_TRUE(boites.empty());
    ASSERT_EQ(numero("I"), 18);
    EXPECT_EQ(raison(18), raisonDroitesParalleles);
    EXPECT_EQ(invalide, 0);
}

TEST_F(Intersection, FromTheDialogAskedAndKeptOnYes) {
    f.objetsInvalidesPermis = 1;
    EXPECT_TRUE(creeObjetDialogue(f, "A;B;C;D;I"));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, titre());
    EXPECT_EQ(boites[0].text, phraseAvecSautsDeLigne(477) + "\r\n\r\n" + phraseAvecSautsDeLigne(4403));
    // The mask keeps the button bits alone, so an icon in the style does not disturb the
    // comparison.
    EXPECT_EQ(boites[0].style & plat::MB_TYPEMASK, plat::MB_YESNO);
    EXPECT_EQ(numero("I"), 18);
}

TEST_F(Intersection, FromTheDialogRefusedOnNo) {
    f.objetsInvalidesPermis = 1;
    reponse = plat::IDNO;
    EXPECT_FALSE(creeObjetDialogue(f, "A;B;C;D;I"));
    EXPECT_EQ(boites.size(), 1u);
}

// With invalid objects not allowed there is no question: one box with the stop icon, phrase 531 as
// caption, and the title moved into the text above the reason.
TEST_F(Intersection, FromTheDialogStoppedWhereInvalidObjectsAreNotAllowed) {
    f.objetsInvalidesPermis = 0;
    EXPECT_FALSE(creeObjetDialogue(f, "A;B;C;D;I"));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, phraseDeNumero(531));
    EXPECT_EQ(boites[0].style & plat::MB_ICONMASK, plat::MB_ICONHAND);
    EXPECT_EQ(boites[0].text, titre() + "\r\n\r\n" + phraseAvecSautsDeLigne(477));
}

class Images : public Creation {
protected:
    std::uint8_t u{};
    void SetUp() override {
        Creation::SetUp();
        point("A", 0, 0, 0);
        point("B", 1, 0, 0);
        objet(codeVecteurCoordonnees, "t", {objetRxyz}, {0, 0, 0, 0, 3, 4}, {{"0", "", typeReel}, "0", "0"});
        u = objet(codeUniteLongueur, "u", {}, {2, 0, 0, 0}, {"2"});
    }
};

TEST_F(Images, AUnitOfLengthAsFourthFieldGoesToEveryImage) {
    phrase(codeImageTranslationVecteur, "vec(t);A B;A1 B1;u");
    ASSERT_NE(numero("A1"), 0);
    ASSERT_NE(numero("B1"), 0);
    EXPECT_EQ(objetNumero(f, numero("A1")).objetUnite, u);
    EXPECT_EQ(objetNumero(f, numero("B1")).objetUnite, u);
}

// Two objects for one image name: the lengths are checked before anything is made, so not even A1
// appears.
TEST_F(Images, ListsOfDifferentLengthsMakeNothing) {
    const int avant = f.nombreObjets;
    EXPECT_FALSE(phrase(codeImageTranslationVecteur, "vec(t);A B;A1"));
    EXPECT_EQ(f.nombreObjets, avant);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, phraseAvecSautsDeLigne(602));
}

TEST_F(Images, AnEmptyListIsAMissingDatum) {
    EXPECT_FALSE(phrase(codeImageTranslationVecteur, "vec(t);;"));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, phraseAvecSautsDeLigne(539));
}

// One request serves several images. A1 is marked and coloured, then redefined together with the
// new B1: B1 must have the style of a fresh object and no protection, while A1 keeps its own
// through the redefinition.
TEST_F(Images, EachImageStartsFromTheRequestAsPrepared) {
    phrase(codeImageTranslationVecteur, "vec(t);A;A1");
    TdescripteurObjet& a1 = objetNumero(f, numero("A1"));
    const TstyleObjet neuf = a1.style;
    a1.marques |= marqueProtege | marqueProtegeSaufRedefinition;
    a1.style.rouge = 255;
    phrase(codeImageTranslationVecteur, "vec(t);A B;A1 B1");
    const TdescripteurObjet& b1 = objetNumero(f, numero("B1"));
    EXPECT_EQ(b1.style, neuf);
    EXPECT_FALSE(objetProtege(b1));
    EXPECT_EQ(objetNumero(f, numero("A1")).style.rouge, 255);
    EXPECT_TRUE(objetProtege(objetNumero(f, numero("A1"))));
}

TEST_F(Creation, ThePilotingStepOfAFreeReal) {
    const auto a = reel("a", 1);
    reel("b", 3);
    auto d = std::make_unique<TdemandeCreation>();
    d->code = codeParametresPilotage;
    d->numeroObjet = a;
    d->texteArguments.affecte("1;2*b");
    executeDemandeCreation(f, *d);
    EXPECT_EQ(d->erreur, 628);

    // A fresh request, so the 628 of the first cannot linger in erreur. Only the first field
    // differs, 0 in place of 1, and the formula is now accepted.
    d = std::make_unique<TdemandeCreation>();
    d->code = codeParametresPilotage;
    d->numeroObjet = a;
    d->texteArguments.affecte("0;2*b");
    executeDemandeCreation(f, *d);
    EXPECT_EQ(d->erreur, 0);
    // a now reads b: it moved after it.
    ASSERT_EQ(numero("a"), a + 1);
    const TdescripteurObjet& o = objetNumero(f, numero("a"));
    EXPECT_TRUE(nonModifiable(o));
    // The last of the object's reals holds the computed value: b is 3, so 2*b gives 6.
    EXPECT_DOUBLE_EQ(reelNumero(f, o.premierReel + o.nbReels - 1), 6);
    const TdescripteurExpression& x = expressionNumero(f, o.premiereExpression);
    // Text starts count from 1, hence the - 1. The stored formula does not keep the typed name:
    // "2*b" is held as "2*A".
    EXPECT_EQ(f.texteExpressions.substr(x.debutTexte - 1u, x.longueurTexte), "2*A");
}

TEST_F(Creation, NamesOfVariablesSequencesAndTwins) {
    const auto courbe = essai::creeObjet(f, codeCourbeParametree, "C", {objetRxyz}, {},
                                         {"0", "1", "100", {"t", "t"}, {"t", "t"}, {"t", "t"}});
    const TdescripteurExpression& x = expressionNumero(f, expressionObjet(f, courbe, 4));
    EXPECT_EQ(verifieNoms(f), 0);
    // Alters the first letter of the fourth formula's text, so that its variable no longer agrees
    // with the others, which still use t. The letter is put back before the next check.
    f.texteExpressions[x.debutTexte - 1u] = 'X';
    EXPECT_EQ(verifieNoms(f), 647);
    f.texteExpressions[x.debutTexte - 1u] = 't';

    essai::creeObjet(f, codeSuite, "u", {}, {0, 0}, {"0", "n"});
    reel("u2", 1);
    // A sequence u and a real u2 may not stand together; the two names in conflict are left in
    // nomErreur1 and nomErreur2.
    EXPECT_EQ(verifieNoms(f), 576);
    EXPECT_EQ(nomErreur1.vue(), "u");
    EXPECT_EQ(nomErreur2.vue(), "u2");
}

// The fixture's helper accepts the second A, so the duplicate really is in the figure for
// verifieNoms to find.
TEST_F(Creation, ASecondObjectOfTheSameNameGives538) {
    point("A", 0, 0, 0);
    point("A", 1, 0, 0);
    EXPECT_EQ(verifieNoms(f), 538);
    EXPECT_EQ(nomErreur1.vue(), "A");
}

TEST_F(Creation, RenamingASegmentNamedByItsPointsGivesItANameOfItsOwn) {
    const auto a = point("A", 0, 0, 0);
    const auto b = point("B", 1, 0, 0);
    const auto p = essai::creeObjet(f, codePointLibreEspace, "P", {}, {0, 0, 0, 0}, {"0"}, "texte");
    const auto s = essai::creeObjet(f, codeSegmentDeuxPoints, "", {a, b});
    // The two lists are matched by position: [AB] becomes s and P becomes Q. The segment had no
    // name of its own, so its construction code changes too, while its end points keep their names
    // and P its display text.
    EXPECT_EQ(renommeObjets(f, 0, "[AB] P;s Q"), 0);
    EXPECT_EQ(objetNumero(f, s).codeConstruction, codeSegmentNomme);
    EXPECT_EQ(nomObjet(f, s), "s");
    EXPECT_EQ(nomObjet(f, p), "Q");
    EXPECT_EQ(texteAffichageObjet(f, p), "texte");
    EXPECT_EQ(nomObjet(f, a), "A");
    EXPECT_EQ(renommeObjets(f, 0, "A B;x"), 602);
}

}  // namespace
