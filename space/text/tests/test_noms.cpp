// Names of space objects: the rules of each category, the resolution of a written name, the name
// of an object to create or redefine, vector names and keys.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "figuretexte.h"
#include "space/foundation/phrases.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/text/noms.h"
#include "testing/casnoms.h"
#include "testing/substituts.h"

using namespace kr;
using kr::essai::FigureTexte;
using Reponses = vktest::BoitesNotees;

namespace {

std::string type(TcategorieObjet c) { return " (" + phraseDeNumero(phraseNomCategorie(c)) + ")"; }
// Second line of a refusal message, opened by a carriage return and line feed. It follows the name
// and the category when the object is protected; the interdit line follows the name directly,
// without the category, when access is forbidden.
std::string protege() { return "\r\n" + phraseDeNumero(phraseObjetProtege); }
std::string interdit() { return "\r\n" + phraseDeNumero(phraseObjetAccesInterdit); }

TEST(RegleNoms, EachCategoryWithTheFirstRuleBroken) {
    using Cas = vktest::CasRegleNom<TcategorieObjet>;
    // The name is judged by the rule of its category, and the code tells which position failed.
    // For a point, A'1 and C12 pass, but A1' fails on its third character because a prime may not
    // follow a digit. Reserved words are looked for anywhere in the name without regard to case,
    // so net is refused for ET; circles are exempt. An empty name shares erreurNomTropLong with
    // one that is too long.
    const Cas cas[] = {
        {categoriePoint, "A'1", 0, nullptr, nullptr},
        {categoriePoint, "B''", erreurTroisiemeCaractere, "B''", nullptr},
        {categoriePoint, "A1'", erreurTroisiemeCaractere, "A1'", nullptr},
        {categoriePoint, "C12", 0, nullptr, nullptr},
        {categoriePoint, "C12'", erreurQuatriemeCaractere, "C12'", nullptr},
        {categoriePoint, "Ab", erreurDeuxiemeCaractere, "Ab", nullptr},
        {categorieReel, "Ab", 0, nullptr, nullptr},
        {categorieDroite, "d1a", erreurTroisiemeCaractere, "d1a", nullptr},
        {categorieDemiDroite, "h'", 0, nullptr, nullptr},
        {categorieVecteur, "w12", 0, nullptr, nullptr},
        {categorieVecteur, "wx", erreurDeuxiemeCaractere, "wx", nullptr},
        // A polygon: a prime or a digit second, then letters too.
        {categoriePolygone, "P1ab", 0, nullptr, nullptr},
        {categoriePolygone, "Pa", erreurDeuxiemeCaractere, "Pa", nullptr},
        {categorieSegment, "s'ab", 0, nullptr, nullptr},
        {categorieSegment, "s'a'", erreurQuatriemeCaractere, "s'a'", nullptr},
        {categorieFonction, "ab", 0, nullptr, nullptr},
        {categorieFonction2, "g'", erreurDeuxiemeCaractere, "g'", nullptr},
        {categorieCercle, "c'", 0, nullptr, nullptr},
        {categorieReel, "cos1", erreurMotReserve, "cos1", "COS"},
        {categorieReel, "ET", erreurMotReserve, "ET", "ET"},
        {categorieReel, "net", erreurMotReserve, "net", "ET"},
        {categorieReel, "etpi", erreurMotReserve, "etpi", "PI"},  // the first word of the list wins
        {categoriePoint, "A", 0, nullptr, nullptr},
        {categorieFonction3, "root", erreurMotReserve, "root", "ROOT"},
        {categorieVecteur, "e", 0, nullptr, nullptr},
        {categorieCercle, "cos", 0, nullptr, nullptr},  // no reserved words for circles
        {categoriePlan, "Plan", 0, nullptr, nullptr},
        {categorieSuite, "u", 0, nullptr, nullptr},
        {categorieSuite, "n", erreurNomSuite, nullptr, nullptr},
        {categorieSuite, "un", erreurNomSuite, nullptr, nullptr},
        {categorieSuite, "1", erreurNomSansLettre, nullptr, nullptr},
        {categoriePoint, "ABCDE", erreurNomTropLong, nullptr, nullptr},
        {categorieReel, "abcdefghijkl", erreurNomTropLong, nullptr, nullptr},
        {categoriePoint, "", erreurNomTropLong, nullptr, nullptr},
        {categorieReel, "1a", erreurNomSansLettre, nullptr, nullptr},
        {categorieReel, "\xE9t\xE9", erreurNomSansLettre, nullptr, nullptr},  // ASCII letters only
    };
    vktest::essaieReglesNoms<TcategorieObjet>(cas, verifieNom, nomErreur1, nomErreur2);
}

TEST(RegleNoms, ARefusalStandsAndAReasonDoesNot) {
    // Ab breaks the rule for points, so the code staying at erreurAccesInterdit shows that the
    // check does not replace a refusal. With raisonPointsConfondus in the slot the same name is
    // checked and its refusal overwrites the reason; the valid name A leaves the reason in place.
    std::uint16_t erreur = erreurAccesInterdit;
    verifieNom(categoriePoint, "Ab", erreur);
    EXPECT_EQ(erreur, erreurAccesInterdit);
    erreur = raisonPointsConfondus;
    verifieNom(categoriePoint, "Ab", erreur);
    EXPECT_EQ(erreur, erreurDeuxiemeCaractere);
    erreur = raisonPointsConfondus;
    verifieNom(categoriePoint, "A", erreur);
    EXPECT_EQ(erreur, raisonPointsConfondus);
}

TEST(RegleNoms, CylindersConesAndFrustaAnswerForOneAnother) {
    const TcategorieObjet ronds[] = {categorieCylindre, categorieCone, categorieTroncCone};
    for (TcategorieObjet a : ronds)
        for (TcategorieObjet b : ronds) EXPECT_TRUE(categoriesCompatibles(a, b));
    EXPECT_FALSE(categoriesCompatibles(categorieCone, categorieSphere));
    EXPECT_FALSE(categoriesCompatibles(categoriePoint, categorieReel));
    EXPECT_TRUE(categoriesCompatibles(categoriePlan, categoriePlan));
}

TEST(NomsVecteurs, DesignationAndStoredForm) {
    // Each text goes through both functions. extraitNomVecteur only strips vec and its
    // parentheses, in any letter case, and does not judge what is inside: vec(AB) gives AB without
    // error. normaliseNomVecteur also applies the naming rule, so the same text is refused on its
    // second character and left as written.
    struct Cas {
        const char* texte;
        std::uint16_t erreur;  // of extraitNomVecteur
        const char* nom;
        // Upper limit on the length of the stored form. With 8, the form of vec(u) is cut right
        // after its semicolon, its eighth character; with 255 it is complete.
        std::size_t capacite;
        std::uint16_t erreurNormalise;
        const char* normalise;
    };
    const Cas cas[] = {
        {"vec(u)", 0, "u", 255, 0, "\\vec(u);s:u\\"},
        {"VeC(w1)", 0, "w1", 255, 0, "\\vec(w1);s:w1\\"},
        {"vec(u)", 0, "u", 8, 0, "\\vec(u);"},
        {"vec(AB)", 0, "AB", 255, erreurDeuxiemeCaractere, "vec(AB)"},
        {"vec()", 0, "", 255, erreurNomTropLong, "vec()"},
        {"vecu", erreurVecteurSansVec, "vecu", 255, erreurVecteurSansVec, "vecu"},
        {"vec[u]", erreurVecteurSansVec, "vec[u]", 255, erreurVecteurSansVec, "vec[u]"},
        {"vec(u", erreurVecteurSansVec, "vec(u", 255, erreurVecteurSansVec, "vec(u"},
        {"u", erreurVecteurSansVec, "u", 255, erreurVecteurSansVec, "u"},
        {"vec(", erreurVecteurSansVec, "vec(", 255, erreurVecteurSansVec, "vec("},
        {"", erreurVecteurSansVec, "", 255, erreurVecteurSansVec, ""},
    };
    for (const Cas& k : cas) {
        nomErreur1.vide();
        std::string texte = k.texte;
        std::uint16_t erreur = 0;
        extraitNomVecteur(texte, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.texte;
        EXPECT_EQ(texte, k.nom) << k.texte;
        if (erreur) { EXPECT_EQ(nomErreur1.str(), k.texte); }
        texte = k.texte;
        erreur = 0;
        normaliseNomVecteur(texte, k.capacite, erreur);
        EXPECT_EQ(erreur, k.erreurNormalise) << k.texte;
        EXPECT_EQ(texte, k.normalise) << k.texte;
    }
    // The name inside is kept on 80 characters at most.
    std::string long_ = "vec(" + std::string(100, 'a') + ")";
    std::uint16_t erreur = 0;
    extraitNomVecteur(long_, erreur);
    EXPECT_EQ(long_, std::string(80, 'a'));
}

TEST(NomsPoints, TakenOffARunOneByOne) {
    // A letter and up to three primes or digits, whatever their order.
    std::string run = " ,A'1B\"C12'D1234";
    std::string nom;
    std::uint16_t erreur = 0;
    // C12' comes off whole although verifieNom refuses it for a point: cutting the run looks only
    // at the kind of character, not at the naming rule. D1234 gives up its first four characters
    // and leaves 4, which begins no name.
    for (const char* attendu : {"A'1", "B\"", "C12'", "D123", "4"}) {
        extraitNomPoint(run, nom, erreur);
        // When no letter begins the rest, the name comes back empty and the run is left as it was,
        // so the text at fault is still there to report.
        if (*attendu == '4') {
            EXPECT_EQ(erreur, erreurNomSansLettre);
            EXPECT_EQ(nom, "");
            EXPECT_EQ(run, "4");
            break;
        }
        EXPECT_EQ(erreur, 0);
        EXPECT_EQ(nom, attendu);
    }
    // An empty name with no error marks the end of the run: nothing but separators was left, and
    // these are removed too.
    for (const char* vide : {"", " , "}) {
        run = vide;
        erreur = 0;
        extraitNomPoint(run, nom, erreur);
        EXPECT_EQ(erreur, 0);
        EXPECT_EQ(nom, "");
        EXPECT_EQ(run, "");
    }
}

TEST(Touches, ByNameLetterOrControl) {
    struct Cas {
        const char* nom;
        std::uint8_t code;
    };
    // A code of 0 stands for an unknown key. Single letters give the code of their capital, so a
    // gives 65, and a control key gives 128 plus the rank of its letter: CTRL-A is 129 and CTRL-Z
    // is 154. Not every letter is accepted after CTRL, as B and M show. Names must match whole,
    // apart from case, so Espaces is unknown.
    const Cas cas[] = {
        {"Espace", 32},  {"ESPACE", 32},  {"aucune", 255}, {"Aucune", 255}, {"main", 227}, {"MAIN", 227},
        {"a", 65},       {"Z", 90},       {"7", 55},       {"CTRL-A", 129}, {"ctrl-z", 154}, {"CTRL-C", 131},
        {"CTRL-B", 0},   {"CTRL-M", 0},   {"CTRL-1", 0},   {"CTRL-AB", 0},  {"", 0},         {"?", 0},
        {"ab", 0},       {"Espaces", 0},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(codeTouche(k.nom), k.code) << k.nom;
        std::uint8_t touche = 99;
        std::uint16_t erreur = 0;
        analyseTouche(k.nom, touche, erreur);
        EXPECT_EQ(erreur, k.code ? 0 : erreurNomTouche) << k.nom;
        EXPECT_EQ(touche, k.code ? k.code : 99) << k.nom;
    }
    std::uint8_t touche = 99;
    // The name a is valid and would give 65; touche must stay at 99 because a refusal was already
    // in the slot.
    std::uint16_t erreur = erreurAccesInterdit;
    analyseTouche("a", touche, erreur);
    EXPECT_EQ(touche, 99);
}

using CasNom = vktest::CasResolutionNom<TcategorieObjet, int>;
// Marks in the tables a name that no object answers to. It is not the number returned: the checks
// replace it by nombreObjets + 1, the next free number, because that depends on the figure.
constexpr int nouveau = 0;

using Resolveur = void (*)(const TfigureKorimble&, TcategorieObjet, std::string_view, std::uint8_t, std::uint8_t&,
                           std::uint16_t&);

void verifieCas(const TfigureKorimble& f, Resolveur resout, std::span<const CasNom> cas) {
    vktest::essaieResolutionsNoms(f, f.nombreObjets + 1, resout, cas, nomErreur1);
}

TEST_F(FigureTexte, NamesResolvedForACategory) {
    // An unknown name is not an error for resoutNomObjet: Z gives the next free number, provided
    // it obeys the rule of the category. Access is tested before the category, so F from origin 2
    // is refused as forbidden even when a real is wanted. AB finds no line by its bare letters and
    // is then judged as a new name, which fails for a line, where a letter may not come second; AC
    // passes for a segment, where it may.
    const CasNom cas[] = {
        {categoriePoint, "A", 1, A, 0, ""},
        {categoriePoint, "  A' ", 1, A1, 0, ""},
        {categoriePlan, "P", 1, P, 0, ""},
        {categorieVecteur, "vec(v)", 1, v, 0, ""},
        {categorieVecteur, "v", 1, v, 0, ""},  // a vector also by its bare name
        {categorieVecteur, "i", 1, objetVecteurI, 0, ""},
        {categorieSuite, "u", 1, u, 0, ""},
        {categoriePoint, "k", 1, k, erreurObjetNeConvientPas, "k" + type(categorieReel)},
        {categoriePoint, "F", 1, F, 0, ""},
        {categoriePoint, "F", 2, F, erreurAccesInterdit, "F"},
        {categorieReel, "F", 2, F, erreurAccesInterdit, "F"},  // before the category
        {categoriePoint, "Z", 1, nouveau, 0, ""},
        {categoriePoint, "Zb", 1, nouveau, erreurDeuxiemeCaractere, "Zb"},
        // A line named by its points is designated by them only.
        {categorieDroite, "AB", 1, nouveau, erreurDeuxiemeCaractere, "AB"},
        {categorieSegment, "AC", 1, nouveau, 0, ""},
        {categoriePoint, "", 1, -1, erreurDonneeManquante, ""},
        {categoriePoint, "   ", 1, -1, erreurDonneeManquante, ""},
    };
    verifieCas(f, resoutNomObjet, cas);
}

TEST_F(FigureTexte, ExistingObjects) {
    // Unlike resoutNomObjet, objetExistant turns a well-formed name without an object into
    // erreurNomInconnu, though it still gives the next free number. The object I, which is not
    // valid, passes from origin 2 and brings raisonAntecedentNonValide from origin 4.
    const CasNom cas[] = {
        {categoriePoint, "B", 1, B, 0, ""},
        {categorieDroite, "d", 4, d, 0, ""},
        {categoriePoint, "Z", 1, nouveau, erreurNomInconnu, "Z"},
        {categoriePoint, "a", 1, nouveau, erreurNomInconnu, "a"},  // case counts
        {categoriePoint, "Zb", 1, nouveau, erreurDeuxiemeCaractere, "Zb"},  // the rule, not 537
        {categoriePoint, "I", 2, I, 0, ""},
        {categoriePoint, "I", 4, I, raisonAntecedentNonValide, "I"},
        {categorieReel, "u", 1, u, erreurObjetNeConvientPas, "u" + type(categorieSuite)},
    };
    verifieCas(f, objetExistant, cas);
    // The invalid object is still given, and 437 only replaces a clear slot.
    std::uint16_t erreur = raisonPointsConfondus;
    std::uint8_t n = 0;
    objetDeNom(f, "I", 4, n, erreur);
    EXPECT_EQ(erreur, raisonPointsConfondus);
    EXPECT_EQ(n, I);
}

TEST_F(FigureTexte, ResolversDoNothingAfterARefusal) {
    // The three functions must keep the same signature, or the braced list no longer has one
    // element type. Zb would give a rule error if read, and 77 would be replaced by a number, so
    // both unchanged values show that nothing was resolved.
    for (auto resout : {&resoutNomObjet, &objetExistant, &nomObjetACreer}) {
        std::uint16_t erreur = erreurAccesInterdit;
        std::uint8_t n = 77;
        resout(f, categoriePoint, "Zb", 1, n, erreur);
        EXPECT_EQ(erreur, erreurAccesInterdit);
        EXPECT_EQ(n, 77);
    }
    std::uint16_t erreur = erreurAccesInterdit;
    std::uint8_t n = 77;
    chercheObjetParNom(f, "Z", 1, n, erreur);
    objetLibreDeNom(f, "Z", 1, n, erreur);
    objetDeNom(f, "Z", 1, n, erreur);
    EXPECT_EQ(erreur, erreurAccesInterdit);
    EXPECT_EQ(n, 77);
}

TEST_F(FigureTexte, AnyObjectByItsDesignation) {
    struct Cas {
        const char* texte;
        std::uint8_t acces;
        std::uint8_t numero;
        std::uint16_t erreur;
        bool libre;  // objetLibreDeNom agrees
    };
    // No category is given here, so the text must carry its delimiters: vec(v) and (AB) are found,
    // v alone is not. An unknown name gives number 0 and not the next free one, while a forbidden
    // object still gives its own number.
    const Cas cas[] = {
        {"A", 1, A, 0, true},
        {"k", 1, k, 0, true},
        {"d", 1, d, 0, false},
        {"vec(v)", 1, v, 0, false},
        {"(AB)", 1, AB, 0, false},
        {"[AC]", 1, AC, 0, false},
        {"o", 1, objetOrigine, 0, false},
        {"v", 1, 0, erreurNomInconnu, false},  // not by its bare name here
        {"Z", 1, 0, erreurNomInconnu, false},
        {"", 1, 0, erreurNomInconnu, false},
        {"F", 1, F, 0, true},
        {"F", 2, F, erreurAccesInterdit, false},
    };
    for (const Cas& k : cas) {
        nomErreur1.vide();
        std::uint16_t erreur = 0;
        std::uint8_t n = 99;
        chercheObjetParNom(f, k.texte, k.acces, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.texte;
        EXPECT_EQ(n, k.numero) << k.texte;
        EXPECT_EQ(nomErreur1.str(), erreur ? k.texte : "") << k.texte;
        erreur = 0;
        objetLibreDeNom(f, k.texte, k.acces, n, erreur);
        if (k.erreur) EXPECT_EQ(erreur, k.erreur) << k.texte;
        else EXPECT_EQ(erreur, k.libre ? 0 : erreurObjetNonLibre) << k.texte;
    }
}

TEST_F(FigureTexte, NameOfTheObjectToCreate) {
    // An existing object is accepted only if its category matches and nothing forbids changing it;
    // on a refusal its number is still returned. The category is compared before the protection,
    // so Q wanted as a real is reported with its type alone, without the protected line. Q wanted
    // as a point passes from origins 0 and 1 and is refused from 2 and 4. The name is quoted as
    // written, blanks included, as in the row for AB between spaces.
    const CasNom cas[] = {
        {categoriePoint, "Z", 2, nouveau, 0, ""},
        {categoriePoint, "A1'", 1, nouveau, erreurTroisiemeCaractere, "A1'"},
        // Predefined objects are never taken and always said protected.
        {categoriePoint, "o", 1, objetOrigine, erreurNomDejaPris, "o" + type(categoriePoint) + protege()},
        {categoriePoint, "i", 1, objetVecteurI, erreurNomDejaPris, "i" + type(categorieVecteur)},
        {categoriePlan, "oxy", 0, objetPlanOxy, erreurNomDejaPris, "oxy" + type(categoriePlan) + protege()},
        // Another category, even of a protected object: its name and type only.
        {categoriePoint, "k", 1, k, erreurNomDejaPris, "k" + type(categorieReel)},
        {categorieReel, "Q", 1, Q, erreurNomDejaPris, "Q" + type(categoriePoint)},
        {categoriePoint, "F", 2, F, erreurNomDejaPris, "F" + interdit()},
        {categoriePoint, "F", 1, F, 0, ""},
        // A line named by its points still holds its name against another category.
        {categorieReel, "AB", 1, nouveau, erreurNomDejaPris, "AB"},
        {categorieReel, " AB ", 1, nouveau, erreurNomDejaPris, " AB "},
        {categorieDroite, "AB", 1, nouveau, erreurDeuxiemeCaractere, "AB"},
        {categorieSegment, "AC", 1, nouveau, 0, ""},
        // Redefinitions: silent from a text line, protection enforced from a figure file.
        {categoriePoint, "A", 1, A, 0, ""},
        {categoriePoint, "A", 2, A, 0, ""},
        {categoriePoint, "Q", 0, Q, 0, ""},
        {categoriePoint, "Q", 1, Q, 0, ""},
        {categoriePoint, "Q", 2, Q, erreurNomDejaPris, "Q" + type(categoriePoint) + protege()},
        {categoriePoint, "Q", 4, Q, erreurNomDejaPris, "Q" + type(categoriePoint) + protege()},
    };
    // Would answer yes to a question and records each one; the empty list checked afterwards shows
    // that none was put from these origins.
    Reponses reponses(plat::IDYES);
    verifieCas(f, nomObjetACreer, cas);
    EXPECT_TRUE(reponses.demandes.empty());
}

TEST_F(FigureTexte, RedefinitionFromTheDialogIsConfirmed) {
    struct Cas {
        TcategorieObjet categorie;
        const char* nom;
        int reponse;
        std::uint16_t erreur;
        const char* objet;
    };
    // The question names the object by its full designation, so the typed name v appears as
    // vec(v). Answering no gives erreurAnnulee; answering yes lets the redefinition through.
    const Cas cas[] = {
        {categoriePoint, "B", plat::IDNO, erreurAnnulee, "B"},
        {categoriePoint, "B", plat::IDYES, 0, "B"},
        {categorieVecteur, "v", plat::IDYES, 0, "vec(v)"},
    };
    for (const Cas& k : cas) {
        Reponses reponses(k.reponse);
        std::uint16_t erreur = 0;
        std::uint8_t n = 0;
        nomObjetACreer(f, k.categorie, k.nom, origineDialogue, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom;
        ASSERT_EQ(reponses.demandes.size(), 1u) << k.nom;
        const plat::MessageBoxRequest& q = reponses.demandes[0];
        EXPECT_EQ(q.text, phraseAvecParametres(phraseRedefinir, k.objet));
        EXPECT_EQ(q.caption, "");
        EXPECT_EQ(q.style & plat::MB_TYPEMASK, plat::MB_YESNO);
        EXPECT_EQ(q.style & plat::MB_TASKMODAL, plat::MB_TASKMODAL);
    }
    // Protected except from a redefinition: redefined, after the question.
    fixeMarqueObjet(objetNumero(f, Q), marqueProtegeSaufRedefinition, true);
    Reponses oui(plat::IDYES);
    std::uint16_t erreur = 0;
    std::uint8_t n = 0;
    nomObjetACreer(f, categoriePoint, "Q", origineDialogue, n, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(oui.demandes.size(), 1u);
}

// A reason of invalidity left by an earlier reader (the points coincide) is no refusal: the name
// is still checked, and a protected object still refused.
TEST_F(FigureTexte, ANameIsCheckedAfterAReason) {
    const CasNom cas[] = {
        {categoriePoint, "Ab", 2, nouveau, erreurDeuxiemeCaractere, "Ab"},
        {categoriePoint, "Q", 2, Q, erreurNomDejaPris, "Q" + type(categoriePoint) + protege()},
        {categorieReel, "AB", 2, nouveau, erreurNomDejaPris, "AB"},
    };
    for (const CasNom& k : cas) {
        nomErreur1.vide();
        std::uint8_t n = 99;
        std::uint16_t erreur = raisonPointsConfondus;
        nomObjetACreer(f, k.categorie, k.nom, k.origine, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom;
        // Same replacement as in verifieCas: a new name is expected to give nombreObjets + 1 even
        // when it is refused, as Ab is.
        EXPECT_EQ(n, k.numero == nouveau ? f.nombreObjets + 1 : k.numero) << k.nom;
        EXPECT_EQ(nomErreur1.str(), k.nom1) << k.nom;
    }
    // A name that passes keeps the reason.
    std::uint8_t n = 0;
    std::uint16_t erreur = raisonPointsConfondus;
    nomObjetACreer(f, categoriePoint, "Z", 2, n, erreur);
    EXPECT_EQ(erreur, raisonPointsConfondus);
}

TEST_F(FigureTexte, AFullTableHasNoNumberForANewObject) {
    // The next number would pass capaciteObjets, so both functions refuse and write 0. Z is a
    // valid name, which leaves the full table as the only cause.
    f.nombreObjets = capaciteObjets;
    for (auto resout : {&resoutNomObjet, &nomObjetACreer}) {
        std::uint16_t erreur = 0;
        std::uint8_t n = 99;
        resout(f, categoriePoint, "Z", 1, n, erreur);
        EXPECT_EQ(erreur, erreurStructureSaturee);
        EXPECT_EQ(n, 0);
    }
}

// The model reads names through its hooks once the library is loaded.
TEST_F(FigureTexte, TheModelsHooksAreFilled) {
    const CrochetsCreation ancien = crochetsCreation;
    installeCrochetsNoms();
    std::uint16_t erreur = 0;
    crochetsCreation.verifieNom(categoriePoint, "A1'", erreur);
    EXPECT_EQ(erreur, erreurTroisiemeCaractere);
    std::string nom = "vec(w)";
    erreur = 0;
    crochetsCreation.extraitNomVecteur(nom, erreur);
    EXPECT_EQ(nom, "w");
    std::uint8_t a = 0, b = 0, c = 0;
    erreur = 0;
    crochetsCreation.objetExistant(f, categoriePlan, "P", 1, a, erreur);
    EXPECT_EQ(a, P);
    // The axes may be named in another order: (xoy) gives the predefined plane objetPlanOxy. The
    // variable a held P from the previous call, so the check also shows that it was overwritten.
    crochetsCreation.analysePlan(f, "(xoy)", 1, a, b, c, erreur);
    EXPECT_EQ(a, objetPlanOxy);
    EXPECT_EQ(erreur, 0);
    crochetsCreation = ancien;
}

}  // namespace
