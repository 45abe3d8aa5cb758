// The shared formula language under a dialect unlike the plane's: vectors of three components,
// a vector product "§" between "+ -" and "* /", 28 written constants and other messages, on a
// fake figure; and the shared evaluators on a fake function record.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/fonctionsformules.h"
#include "base/formules.h"
#include "testing/substituts.h"

namespace {

using base::FormeNiveau;
using base::OperationVecteur;

// Shared by the instruction table and the "§" row of the operators, and looked for in the compiled
// image by a test, so the three must use the same value.
constexpr std::uint8_t codeProduitVectoriel = 134;
// One byte, not UTF-8. Where char is signed this value is negative, hence the cast to std::uint8_t
// in the operator table: without it the braces would reject the narrowing.
constexpr char caractereProduitVectoriel = '\xA7';  // §

// Each row gives a code, its number of operands and what it computes. The vector codes named in
// the operator table below (73, 131, 132, 134 to 136, 161, 162) must each have a row here, with
// two operands.
inline constexpr base::InstructionVecteur instructions[] = {
    {181, 1, OperationVecteur::norme},          {182, 1, OperationVecteur::carre},
    {161, 2, OperationVecteur::produitScalaire}, {162, 2, OperationVecteur::egaux},
    {73, 2, OperationVecteur::differents},      {164, 2, OperationVecteur::distance},
    {151, 1, OperationVecteur::oppose},         {135, 2, OperationVecteur::reelParVecteur},
    {136, 2, OperationVecteur::vecteurSurReel}, {131, 2, OperationVecteur::somme},
    {132, 2, OperationVecteur::difference},     {133, 2, OperationVecteur::deDeuxPoints},
    {codeProduitVectoriel, 2, OperationVecteur::produitVectoriel},
};

// The levels run from the loosest binding to the tightest, so the order of the rows is the
// precedence. Characters in one string share a level. Moving the "\xA7" row changes how
// a*vec(u)§vec(v)+vec(u) is grouped.
inline constexpr base::NiveauOperateurs niveaux[] = {
    {",", FormeNiveau::virgule},   {"\xF4\xF5", FormeNiveau::infixe}, {"\xF6", FormeNiveau::prefixe},
    {"<=>\xA5\xF2\xF3", FormeNiveau::infixe}, {"+-", FormeNiveau::signe}, {"\xA7", FormeNiveau::infixe},
    {"*/", FormeNiveau::infixe},   {"&", FormeNiveau::infixe},        {"^", FormeNiveau::infixe},
};

using namespace base;

// A row reads: operator, left type, right type, result type, instruction code. The same sign has
// one row for each pair of types it accepts, and a pair without a row is a type error: "+" has
// real with real and vector with vector, so vec(u)+a gives 586.
inline constexpr OperationInfixe operations[] = {
    {'+', typeReel, typeReel, typeReel, opAddition},
    {'+', typeVecteur, typeVecteur, typeVecteur, 131},
    {'-', typeReel, typeReel, typeReel, opSoustraction},
    {'-', typeVecteur, typeVecteur, typeVecteur, 132},
    {'*', typeReel, typeReel, typeReel, opMultiplication},
    {'*', typeReel, typeVecteur, typeVecteur, 135},
    {'/', typeReel, typeReel, typeReel, opDivision},
    {'/', typeVecteur, typeReel, typeVecteur, 136},
    {'^', typeReel, typeReel, typeReel, opPuissanceReelle},
    {'^', typeVecteur, typeReel, typeReel, opPuissanceReelle},
    {'&', typeVecteur, typeVecteur, typeReel, 161, true},
    {static_cast<std::uint8_t>(caractereProduitVectoriel), typeVecteur, typeVecteur, typeVecteur,
     codeProduitVectoriel, true},
    {'=', typeReel, typeReel, typeRelation, opEgal},
    {'=', typeVecteur, typeVecteur, typeRelation, 162},
    {motDifferent, typeReel, typeReel, typeRelation, opDifferent},
    {motDifferent, typeVecteur, typeVecteur, typeRelation, 73},
    {'>', typeReel, typeReel, typeRelation, opSuperieur},
    {'<', typeReel, typeReel, typeRelation, opInferieur},
    {motSupEgal, typeReel, typeReel, typeRelation, opSuperieurOuEgal},
    {motInfEgal, typeReel, typeReel, typeRelation, opInferieurOuEgal},
    {motEt, typeRelation, typeRelation, typeRelation, opEt},
    {motOu, typeRelation, typeRelation, typeRelation, opOu},
};

// The dialogue command under which a text is read as an equation in X, Y and Z; the equation test
// puts 214 in the fake figure for this.
inline constexpr std::uint16_t commandesEquation[] = {214};

// It has to stay constexpr with static storage, since the evaluators take it as a template
// argument. In the messages, dernierNonBloquant separates warnings from errors: 437 is below 532,
// so the analysis continues, while 537 or 586 stops it. The three numbers of majuscules follow the
// order of muettesEquation: 631 for a small x, 668 for a small z.
inline constexpr DialecteFormules dialecte3{
    .reelsParVecteur = 3,
    .instructions = instructions,
    .niveaux = niveaux,
    .operations = operations,
    .dernierRegistreLitteral = 40,
    .muettesEquation = "XYZ",
    .commandesEquation = commandesEquation,
    .messages = {.operandeNonValide = 437, .dernierNonBloquant = 532, .titreErreur = 617,
                 .structureSaturee = 535, .nomInconnu = 537, .tropDeVariables = 561, .syntaxe = 563,
                 .tropDeConstantes = 565, .calculImpossible = 566, .pasVectorielle = 570,
                 .pasNumerique = 571, .pasRelation = 622, .argumentSansParentheses = 580,
                 .termeSuite1 = 582, .termeSuite2 = 583, .vecteurSansVec = 584, .typesIncompatibles = 586,
                 .ambiguDivisionProduit = 587, .ambiguDivisions = 588, .ambiguPuissances = 589,
                 .relationArgument = 590, .muSansRelation = 591, .vecteurMalEcrit = 592,
                 .virguleManquante2 = 593, .virguleManquante3 = 672, .virgule = 594, .accesInterdit = 600,
                 .nonLineaire = 658, .parentheses = 665, .majuscules = {631, 568, 668}},
};

// Just the two sentences that the message box test displays have a text. "#1" is replaced by the
// name held in nomErreur1. Another number gives "absente", which would show up in the compared
// box.
std::string phrase(std::uint16_t n) {
    switch (n) {
    case 537: return "Le nom #1 est inconnu.";
    case 617: return "ERREUR";
    default: return "absente";
    }
}

// The field order matters, because objects are built with positional braces such as {"u",
// typeVecteur, {1, 0, 0}}. A real number keeps its value in reels[0].
struct ObjetFactice {
    std::string nom;
    std::uint8_t categorie;
    std::array<double, 3> reels{};
    bool nonValide = false;
    bool interdit = false;
};

// A figure of the second library, as its formulas read it: object 1 is the unit of length.
class FigureFactice final : public FigureFormules {
public:
    // Objects are numbered from 1, so number e is at index e - 1. The unit must remain first,
    // since uniteParDefaut answers 1.
    std::vector<ObjetFactice> objets{{"unite", 10, {1, 0, 0}}};
    std::uint16_t commande = 0;

    // The size after the insertion is the number of the new object: with the unit already there,
    // the first call returns 2.
    int ajoute(ObjetFactice o) {
        objets.push_back(std::move(o));
        return static_cast<int>(objets.size());
    }
    int nbObjets() const override { return static_cast<int>(objets.size()); }
    std::string nomObjet(int e) const override { return objets[e - 1].nom; }
    std::uint8_t categorie(int e) const override { return objets[e - 1].categorie; }
    bool nonValide(int e) const override { return objets[e - 1].nonValide; }
    bool accesInterdit(int e) const override { return objets[e - 1].interdit; }
    // Number 0 and components outside 1 to 3 read as zero. A number above nbObjets is not checked.
    double reel(int e, int k) const override { return e >= 1 && k >= 1 && k <= 3 ? objets[e - 1].reels[k - 1] : 0; }
    int uniteParDefaut() const override { return 1; }
    std::uint16_t commandeDialogue() const override { return commande; }
    bool valeurFonction(int, double, double, double, double&) const override { return true; }
};

// At namespace scope, so it outlives the langage that each fixture builds with it.
bool categorieVerifiee = true;

class SecondDialecte : public ::testing::Test {
protected:
    LangageFormules langage{dialecte3, phrase, categorieVerifiee};
    FigureFactice figure;
    int u = 0, v = 0, a = 0;

    // A new fixture is made for each test, so changes to the figure do not leak. The numbers are u
    // = 2, v = 3 and a = 4, after the unit.
    void SetUp() override {
        langage.initialise();
        u = figure.ajoute({"u", typeVecteur, {1, 0, 0}});
        v = figure.ajoute({"v", typeVecteur, {0, 1, 0}});
        a = figure.ajoute({"a", typeReel, {2, 0, 0}});
    }

    // Analyses, compiles and runs; the registers of the result.
    std::array<double, 3> valeur(std::string_view texte, std::uint8_t type, std::uint16_t& erreur) {
        erreur = 0;
        const auto analyse = analyseAvecVariables(langage, figure, texte, 4, erreur, type);
        // A refused text gives three zeros, which a valid formula can also give; callers tell them
        // apart by erreur.
        if (!analyse) return {};
        const auto x = compileExpression(dialecte3, figure, *analyse);
        evalueExpressionCompilee<dialecte3>(figure, *x);
        // A failure while running has no number of its own in the compiled expression, so it is
        // reported with the dialect's message, 566.
        if (x->erreurExecution) erreur = dialecte3.messages.calculImpossible;
        // The result is left in registers 1 to 3. For a real result the first one counts, which is
        // why those tests read [0].
        return {x->registres[1], x->registres[2], x->registres[3]};
    }
};

}  // namespace

TEST_F(SecondDialecte, VectorsHaveThreeComponents) {
    std::uint16_t erreur = 0;
    // (1,0,0) § (0,1,0) = (0,0,1). The escape \xA7 ends here because "v" is not a hexadecimal
    // digit; a name starting with a to f right after it would be swallowed by the escape.
    EXPECT_EQ(valeur("vec(u)\xA7vec(v)", typeVecteur, erreur), (std::array<double, 3>{0, 0, 1}));
    EXPECT_EQ(erreur, 0);
    // "-" and "+" run every instruction: the opposite of a vector has one operand.
    EXPECT_EQ(valeur("-vec(u)+vec(v)", typeVecteur, erreur), (std::array<double, 3>{-1, 1, 0}));
    // 2*(1,0,0) - (0,1,0)/2 = (2,-0.5,0), which goes through real times vector, vector over real
    // and the vector difference.
    EXPECT_EQ(valeur("a*vec(u)-vec(v)/a", typeVecteur, erreur), (std::array<double, 3>{2, -0.5, 0}));
    // The scalar product is 0 and the norm of (1,1,0) is the square root of 2, whose square is 2
    // up to rounding, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(valeur("vec(u)&vec(v)+norm(vec(u)+vec(v))^2", typeReel, erreur)[0], 2);
    EXPECT_EQ(erreur, 0);
}

TEST_F(SecondDialecte, TheVectorProductStandsBetweenSumsAndProducts) {
    std::uint16_t erreur = 0;
    // a*vec(u) § vec(v) + vec(u): the product binds tighter than "+", looser than "*".
    EXPECT_EQ(valeur("a*vec(u)\xA7vec(v)+vec(u)", typeVecteur, erreur), (std::array<double, 3>{1, 0, 2}));
    EXPECT_EQ(erreur, 0);
    const auto analyse = analyseAvecVariables(langage, figure, "vec(u)\xA7vec(v)", 4, erreur, typeVecteur);
    ASSERT_TRUE(analyse);
    // The image has three leading entries, then one for each operand, then the instructions; this
    // text has no variables, which would otherwise shift the place.
    EXPECT_EQ(analyse->imageCode[3 + analyse->nbOperandes], codeProduitVectoriel);
    EXPECT_EQ(analyse->uniteNecessaire, 1);
    // The value is ignored, as the error is what matters: a is real and "§" has a row for two
    // vectors only.
    valeur("a\xA7vec(v)", typeVecteur, erreur);
    EXPECT_EQ(erreur, 586);
}

TEST_F(SecondDialecte, MeasuresAreInTheUnitOfLength) {
    // The product's components and the norm are each divided by the unit.
    figure.objets[0].reels[0] = 2;
    std::uint16_t erreur = 0;
    EXPECT_DOUBLE_EQ(valeur("norm(vec(u)\xA7vec(v))", typeReel, erreur)[0], 0.25);
    EXPECT_DOUBLE_EQ(valeur("norm(4vec(u))", typeReel, erreur)[0], 2);
    EXPECT_EQ(erreur, 0);
}

TEST_F(SecondDialecte, MessagesAreTheDialects) {
    struct Cas {
        std::string texte;
        std::uint8_t type;
        std::uint16_t erreur;
    } cas[] = {
        {"u+v", typeVecteur, 584},     {"a^a^a", typeReel, 589},      {"a/0", typeReel, 566},
        {"vec(u)", typeReel, 571},     {"(a", typeReel, 665},         {"vec(u)+a", typeVecteur, 586},
        {"1,2", typeReel, 594},        {"b+1", typeReel, 537},
    };
    for (const Cas& c : cas) {
        std::uint16_t erreur = 0;
        EXPECT_FALSE(analyseAvecVariables(langage, figure, c.texte, 4, erreur, c.type)) << c.texte;
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
    EXPECT_EQ(langage.nomErreur1.vue(), "b");
    // Done after the table, whose cases need a to be valid. The lower-level analyseExpression is
    // called directly so that the image can be examined despite the reported error.
    figure.objets[a - 1].nonValide = true;
    TanalyseExpression analyse;
    analyse.typeResultat = typeReel;
    analyse.modeAcces = 2;
    analyse.texteCode.affecte("a+1");
    std::uint16_t erreur = 0;
    analyseExpression(langage, figure, analyse, false, erreur);
    EXPECT_EQ(erreur, 437);  // a warning: the analysis went on
    EXPECT_GT(analyse.longueurImage, 0);
}

TEST_F(SecondDialecte, TwentyEightWrittenConstants) {
    // "x;" declares the variable, then the product x*1*2*...*28 is built. The factors are all
    // different, so each needs a constant of its own; the 29th exceeds the dialect's room.
    std::string texte = "x;x";
    for (int k = 1; k <= 28; ++k) texte += "*" + std::to_string(k);
    std::uint16_t erreur = 0;
    EXPECT_TRUE(analyseAvecVariables(langage, figure, texte, 4, erreur, typeReel)) << erreur;
    EXPECT_EQ(erreur, 0);
    texte += "*29";
    EXPECT_FALSE(analyseAvecVariables(langage, figure, texte, 4, erreur, typeReel));
    EXPECT_EQ(erreur, 565);
}

TEST_F(SecondDialecte, EquationsHaveThreeDummies) {
    // Without this command the figure would not ask for an equation, and X, Y and Z would not be
    // taken as dummies.
    figure.commande = 214;
    struct Cas {
        std::string texte;
        std::uint16_t erreur;
    } cas[] = {{"X+2Y-Z=1", 0}, {"x+Y+Z=1", 631}, {"X+Y+z=1", 668}, {"Z=0", 0}};
    for (const Cas& c : cas) {
        // A copy, because normaliseExpression rewrites the text it is given, and the original is
        // wanted for the failure message.
        std::string t = c.texte;
        std::uint16_t erreur = 0;
        normaliseExpression(langage, figure, t, 255, erreur);
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
    // From here on a product of dummies, a power of one or a function of one is refused. It stays
    // on for the last text, which is linear: dividing X by the object a is allowed.
    langage.controleLinearite = true;
    for (std::string t : {"X*Z", "Z*Z", "Y^2", "sin(Z)"}) {
        std::uint16_t erreur = 0;
        normaliseExpression(langage, figure, t, 255, erreur);
        EXPECT_EQ(erreur, 658) << t;
    }
    std::string t = "2Z-X/a";
    std::uint16_t erreur = 0;
    normaliseExpression(langage, figure, t, 255, erreur);
    EXPECT_EQ(erreur, 0);
    // The normal form puts the text between backslashes, followed by ";s:" and the names: first
    // the three dummies, including Y which the text does not use, then the objects.
    EXPECT_EQ(t, "\\2Z-X/a;s:X,Y,Z,a\\");
}

TEST_F(SecondDialecte, TwoLibrariesKeepTheirOwnAnalyserState) {
    bool autreCategorie = true;
    LangageFormules autre{dialecte3, phrase, autreCategorie};
    autre.initialise();
    std::uint16_t erreur = 0;
    EXPECT_FALSE(analyseAvecVariables(langage, figure, "inconnu+1", 4, erreur, typeReel));
    EXPECT_EQ(langage.nomErreur1.vue(), "inconnu");
    EXPECT_TRUE(autre.nomErreur1.estVide());

    // Must exist before the first afficheErreur, since it notes the boxes that are asked for.
    vktest::BoitesNotees boites;
    langage.nomErreur1.affecte("b");
    afficheErreur(langage, 537);
    // Turning the report off silences one message: the call shows no box and sets the flag back to
    // true, as checked below.
    autre.rapportErreurActif = false;
    afficheErreur(autre, 537);  // skipped once
    // An assertion that stops the test, because the next lines read element 0.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Le nom b est inconnu.");
    EXPECT_EQ(boites.demandes[0].caption, "ERREUR");
    EXPECT_TRUE(autre.rapportErreurActif);
    EXPECT_TRUE(langage.rapportErreurActif);
}

// ---------------------------------------------------------------------------------------------
// Function records of the second library

namespace {

struct FonctionFactice;
// Empty, as the function records tested here read nothing from a figure.
struct FigureAutre {};
struct FonctionFactice : TfonctionFormules<FigureAutre, FonctionFactice> {};

}  // namespace

// An explicit specialization has to be declared before the first use that would instantiate it, so
// it stays above the tests that call evalueFonction. The constant 42 shows that a constructed
// function is sent here.
template <>
void base::valeurFonctionConstruite<FonctionFactice>(FonctionFactice&, bool& erreur, double& valeur, double,
                                                     double, double) {
    erreur = false;
    valeur = 42;
}

TEST_F(SecondDialecte, RecurrentSequencesStopAtTheReachOfTheZeroSearch) {
    // u(n) = u(n-1) + 1 from u(0) = 0: the dummies are n and u(n-1).
    std::uint16_t erreur = 0;
    // "np;" declares two dummies, the rank n and the previous term p; the expression is p+1.
    const auto analyse = analyseAvecVariables(langage, figure, "np;p+1", 4, erreur, typeReel);
    ASSERT_TRUE(analyse);
    FonctionFactice u;
    u.genreFonction = fonctionSuiteRecurrente;
    u.finProgramme = analyse->longueurImage;
    std::copy(analyse->imageCode.begin(), analyse->imageCode.begin() + analyse->longueurImage, u.programme.begin());
    // The program starts after the leading entries, the operands and the variables of the copied
    // image.
    u.debutProgramme = static_cast<std::uint8_t>(analyse->nbOperandes + analyse->nbVariables + 4);
    // The written constants are not in the copied code, so the 1 of p+1 must be put in its
    // register before evaluation.
    for (int r = premierRegistreConstante; r <= analyse->derniereConstante; ++r)
        u.registres[r] = analyse->constantes[r - premierRegistreConstante];
    // Comes once the record is complete, so that the terms are computed from the first rank.
    remetCacheAuDebut(u);

    // Both start with values the call must replace, so an evaluation that wrote nothing would be
    // noticed.
    bool echec = true;
    double v = -1;
    // Here u(n) = n, so the value must equal the rank. 1048320 is the last rank reached from 0;
    // the next one is refused with the value 0.
    evalueFonction<dialecte3>(&u, echec, v, 1048320, 0, 0);
    EXPECT_FALSE(echec);
    EXPECT_EQ(v, 1048320);
    evalueFonction<dialecte3>(&u, echec, v, 1048321, 0, 0);
    EXPECT_TRUE(echec);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(u.indiceEchec, 0);  // refused, not failed: the terms before stay computable
    evalueFonction<dialecte3>(&u, echec, v, 2e9, 0, 0);
    EXPECT_TRUE(echec);
    // A small rank after the refusals shows that they left the record usable.
    evalueFonction<dialecte3>(&u, echec, v, 10, 0, 0);
    EXPECT_FALSE(echec);
    EXPECT_EQ(v, 10);

    // From a first rank of -5 the reach moves with it.
    u.premierIndice = -5;
    // The terms kept so far belong to a sequence starting at 0 and must be dropped once
    // premierIndice changes. The last rank is then 1048320 - 5 = 1048315.
    remetCacheAuDebut(u);
    evalueFonction<dialecte3>(&u, echec, v, 1048315, 0, 0);
    EXPECT_FALSE(echec);
    evalueFonction<dialecte3>(&u, echec, v, 1048316, 0, 0);
    EXPECT_TRUE(echec);
}

TEST_F(SecondDialecte, RecordsOfEveryGenre) {
    FonctionFactice valeurs;
    valeurs.genreFonction = fonctionParValeurs;
    valeurs.interpolee = 1;
    EXPECT_TRUE(ajoutePointFonction(valeurs, 0, 0));
    EXPECT_TRUE(ajoutePointFonction(valeurs, 2, 4));
    bool echec = true;
    double v = 0;
    evalueFonction<dialecte3>(&valeurs, echec, v, 1, 0, 0);
    EXPECT_FALSE(echec);
    // Halfway between (0,0) and (2,4), interpolation gives 2.
    EXPECT_EQ(v, 2);
    // Removes the point at 2, which lies between 1.5 and 3. With the point at 0 alone, nothing
    // brackets 1 and the evaluation fails.
    supprimePointsFonction(valeurs, 1.5, 3);
    evalueFonction<dialecte3>(&valeurs, echec, v, 1, 0, 0);
    EXPECT_TRUE(echec);

    FonctionFactice construite;
    construite.genreFonction = fonctionConstruction;
    evalueFonction<dialecte3>(&construite, echec, v, 1, 2, 3);
    EXPECT_FALSE(echec);
    EXPECT_EQ(v, 42);

    FonctionFactice autre;
    autre.genreFonction = fonctionAutre;
    evalueFonction<dialecte3>(&autre, echec, v, 1, 0, 0);
    EXPECT_TRUE(echec);
    // The record type is written out because it cannot be deduced from nullptr. A null record is a
    // failure, not a crash.
    evalueFonction<dialecte3, FonctionFactice>(nullptr, echec, v, 1, 0, 0);
    EXPECT_TRUE(echec);
}

// A value of a line past the 80 characters the formula reader reads: a plain decimal is read
// whole; anything else is left to the reader, cut to what it reads.
TEST(ValeurLigneLongue, ANumberIsReadWholeAFormulaIsCut) {
    std::string t = "12.5";
    double v = -1;
    // A text within 80 characters is left as it is, even a plain number, and the answer is false.
    EXPECT_FALSE(base::valeurLigneLongue(t, v));
    EXPECT_EQ(t, "12.5");
    t = "-1" + std::string(100, '0');
    EXPECT_TRUE(base::valeurLigneLongue(t, v));
    EXPECT_EQ(v, -1e100);
    // 4 + 76 characters make exactly 80, so it is the blank and the final 1 that make the line
    // long; they do not alter the value.
    t = "0.25" + std::string(76, '0') + " 1";
    EXPECT_TRUE(base::valeurLigneLongue(t, v));
    EXPECT_EQ(v, 0.25);
    // Adding two characters at a time from 1 ends at 81, so the full text has 85 with the blanks
    // and the last "+1". The expected 80 characters start at the first "1": leading blanks go
    // before the cut, and v keeps its -1.
    std::string formule = "1";
    while (formule.size() < 80) formule += "+1";
    t = "  " + formule + "+1";
    v = -1;
    EXPECT_FALSE(base::valeurLigneLongue(t, v));
    EXPECT_EQ(t, formule.substr(0, 80));
    EXPECT_EQ(v, -1);
    // Beyond what a double holds, a number is read as a formula is.
    t = "1" + std::string(400, '0');
    // 1e400 is past the largest double, about 1.8e308, so the answer is false and the text is cut
    // to 80 characters.
    EXPECT_FALSE(base::valeurLigneLongue(t, v));
    EXPECT_EQ(t.size(), 80u);
}
