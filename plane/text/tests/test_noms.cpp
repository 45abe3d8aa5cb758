// Object names: the rules of each category, the resolution of a written name, and the name of
// an object to create or redefine.
#include <gtest/gtest.h>

#include <span>

#include "figurenoms.h"
#include "plane/text/noms.h"
#include "testing/casnoms.h"
#include "testing/substituts.h"

using namespace vr;
using vr::test::FigureNoms;
using Reponses = vktest::BoitesNotees;
using vr::test::ajouteObjet;

namespace {

// No cut is needed in these two literals: the hex escapes stop at g and s, which are not
// hexadecimal digits. Elsewhere "r\xE9" "el" is split because the e would be taken into the
// escape.
const std::string objetProtegeTexte = "Objet prot\xE9g\xE9";
const std::string objetInterditTexte = "Objet d'acc\xE8s interdit";

TEST(RegleNoms, EachCategoryWithTheFirstRuleBroken) {
    using Cas = vktest::CasRegleNom<TcategorieObjet>;
    // A row gives the category, the name, the error, and the texts that go with it. The reserved
    // words are sought anywhere in the name and without regard to case: "tint" holds INT, "net"
    // ends in ET. When two are present the order of the list decides, not the place in the name,
    // so "etpi" reports PI. The length limit depends on the category: a real may have four
    // characters ("aire") but not five ("abcde"), and an empty name gives the same error as one
    // that is too long.
    const Cas cas[] = {
        {categoriePoint, "A1", 0, nullptr, nullptr},
        {categoriePoint, "A'", 0, nullptr, nullptr},
        {categoriePoint, "A\"", 0, nullptr, nullptr},
        {categorieDroite, "d12", 0, nullptr, nullptr},
        {categoriePoint, "AB", erreurDeuxiemeCaractere, "AB", nullptr},
        {categoriePoint, "A'B", erreurTroisiemeCaractere, "A'B", nullptr},
        {categoriePoint, "A''", erreurTroisiemeCaractere, "A''", nullptr},
        {categoriePoint, "A1'", erreurTroisiemeCaractere, "A1'", nullptr},
        {categoriePoint, "A12'", erreurQuatriemeCaractere, "A12'", nullptr},
        {categorieSegment, "sAb", erreurTroisiemeCaractere, "sAb", nullptr},  // digits after a letter
        {categoriePoint, "x", erreurNomXY, nullptr, nullptr},
        {categoriePoint, "X", 0, nullptr, nullptr},  // names are case-sensitive
        {categorieDroite, "y", erreurNomXY, nullptr, nullptr},
        {categorieReel, "x", 0, nullptr, nullptr},
        {categorieReel, "k'", 0, nullptr, nullptr},
        {categorieReel, "aire", 0, nullptr, nullptr},
        {categorieReel, "sinx", erreurMotReserve, "sinx", "SIN"},
        {categorieReel, "tint", erreurMotReserve, "tint", "INT"},
        {categorieReel, "net", erreurMotReserve, "net", "ET"},
        {categorieReel, "tout", erreurMotReserve, "tout", "OU"},
        {categorieReel, "pi2", erreurMotReserve, "pi2", "PI"},
        {categorieReel, "etpi", erreurMotReserve, "etpi", "PI"},  // the first word of the list
        {categorieFonction, "cos", erreurMotReserve, "cos", "COS"},
        {categorieFonction, "f2", 0, nullptr, nullptr},
        {categorieFonction, "f'", erreurDeuxiemeCaractere, "f'", nullptr},
        {categorieCercle, "cos", 0, nullptr, nullptr},  // no reserved words for circles
        {categorieSuite, "u", 0, nullptr, nullptr},
        {categorieSuite, "n", erreurNomSuite, nullptr, nullptr},
        {categorieSuite, "u1", erreurNomSuite, nullptr, nullptr},
        {categorieCercle, "abcdefghijk", erreurNomTropLong, nullptr, nullptr},
        {categorieReel, "abcde", erreurNomTropLong, nullptr, nullptr},
        {categoriePoint, "", erreurNomTropLong, nullptr, nullptr},
        {categorieReel, "1a", erreurNomSansLettre, nullptr, nullptr},
        {categorieReel, "\xE9t\xE9", erreurNomSansLettre, nullptr, nullptr},  // ASCII letters only
    };
    // Both verifieNom and nomAcceptable are handed over with the one table, so a rule changed for
    // one has to hold for the other.
    vktest::essaieReglesNoms<TcategorieObjet>(cas, verifieNom, nomErreur1, nomErreur2, nomAcceptable);
}

TEST(RegleNoms, AnEarlierErrorStandsAndAReasonDoesNot) {
    // "AB" would give erreurDeuxiemeCaractere on a clear slot. With 600 already there verifieNom
    // leaves the slot alone, so the first error is the one reported.
    std::uint16_t erreur = 600;
    verifieNom(categoriePoint, "AB", erreur);
    EXPECT_EQ(erreur, 600);
    erreur = 421;  // a reason of invalidity lets the work go on
    verifieNom(categoriePoint, "AB", erreur);
    EXPECT_EQ(erreur, erreurDeuxiemeCaractere);
    // An accepted name does not clear the slot: the reason 421 is still there after the check of
    // "A".
    erreur = 421;
    verifieNom(categoriePoint, "A", erreur);
    EXPECT_EQ(erreur, 421);
}

TEST(RegleNoms, VectorDesignationBecomesAMathTextSymbol) {
    struct Cas {
        const char* texte;
        std::size_t capacite;
        std::uint16_t erreur;
        const char* resultat;
    };
    // The capacity cuts the result without an error: "\vec(u);s:u\" has 12 characters, and with
    // room for 8 only "\vec(u);" remains. "VeC" shows that the prefix is read in either case and
    // rewritten in small letters. After an error the text is left as it was written.
    const Cas cas[] = {
        {"vec(u)", 255, 0, "\\vec(u);s:u\\"},
        {"VeC(w1)", 255, 0, "\\vec(w1);s:w1\\"},
        {"vec(u)", 8, 0, "\\vec(u);"},
        {"vecu", 255, erreurVecteurSansVec, "vecu"},
        {"u", 255, erreurVecteurSansVec, "u"},
        {"vec(AB)", 255, erreurDeuxiemeCaractere, "vec(AB)"},
        {"vec()", 255, erreurVecteurSansVec, "vec()"},
    };
    for (const Cas& k : cas) {
        // A copy is needed because normaliseNomVecteur rewrites the text in place.
        std::string texte = k.texte;
        std::uint16_t erreur = 0;
        normaliseNomVecteur(texte, k.capacite, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.texte;
        EXPECT_EQ(texte, k.resultat) << k.texte;
    }
}

using CasNom = vktest::CasResolutionNom<TcategorieObjet, std::uint8_t>;
// Used in the rows where no object of the figure bears the name. Being 0, it cannot be mistaken
// for an existing object, as those are numbered from 1.
constexpr std::uint8_t nouveau = 0;

using Resolveur = void (*)(const TfigureVarenda&, TcategorieObjet, std::string_view, std::uint8_t, std::uint8_t&,
                           std::uint16_t&);

void verifieCas(const TfigureVarenda& f, Resolveur resout, std::span<const CasNom> cas) {
    // The number that a next object would take goes along with the rows, so the tables need not
    // know how many objects the fixture builds.
    vktest::essaieResolutionsNoms(f, f.nbObjets + 1, resout, cas, nomErreur1);
}

TEST_F(FigureNoms, ExistingObjectsByCategory) {
    // Blanks around a name are ignored, as "  A " shows. An object of the wrong category is still
    // given by its number, with the error and its type in the text: "c (cercle)". The rule of the
    // name comes before the search, so "ZZ" reports its second character, while "Z", which is well
    // formed, is reported as unknown.
    const CasNom cas[] = {
        {categorieCercle, "c", 1, c, 0, ""},
        {categoriePoint, "  A ", 1, A, 0, ""},
        {categoriePoint, "c", 1, c, erreurObjetNeConvientPas, "c (cercle)"},
        {categorieVecteur, "vec(u)", 1, u, 0, ""},
        {categorieVecteur, "u", 1, u, 0, ""},  // a vector also by its bare name
        {categorieDroite, "ox", 1, objetAxeX, 0, ""},
        // A line named by its two points is not found here: its designation breaks the rules.
        {categorieDroite, "(AB)", 1, nouveau, erreurNomSansLettre, ""},
        {categoriePoint, "Z", 1, nouveau, erreurNomInconnu, "Z"},
        {categoriePoint, "a", 1, nouveau, erreurNomInconnu, "a"},  // case-sensitive
        {categoriePoint, "ZZ", 1, nouveau, erreurDeuxiemeCaractere, "ZZ"},  // the rule, not 521
        {categoriePoint, "abcdefghijkl", 1, nouveau, erreurNomTropLong, ""},
    };
    verifieCas(f, objetExistant, cas);
    // Without a name the number is not written at all and 99 stays, unlike the unknown name, which
    // gives a number as well as an error.
    for (const char* vide : {"", "   "}) {
        std::uint8_t n = 99;
        std::uint16_t erreur = 0;
        objetExistant(f, categoriePoint, vide, 1, n, erreur);
        EXPECT_EQ(erreur, erreurDonneeManquante);
        EXPECT_EQ(n, 99);
    }
}

TEST_F(FigureNoms, AccessAndValidityDependOnTheOrigin) {
    fixeMarqueObjet(f.objets[B], marqueAccesInterdit, true);
    f.objets[c].nonValide = 1;
    struct Cas {
        TcategorieObjet categorie;
        const char* nom;
        std::uint8_t origine;
        std::uint16_t erreur;
    };
    // The same object gives different results by origin: B, whose access is forbidden, is found
    // from origin 1 and refused from 2; c, which is invalid, passes from 2 and gives a reason from
    // 4. The access is checked before the category, so B asked for as a circle reports the access.
    const Cas cas[] = {
        {categoriePoint, "B", 1, 0},
        {categoriePoint, "B", 2, erreurAccesInterdit},
        {categorieCercle, "B", 2, erreurAccesInterdit},  // before the category
        {categorieCercle, "c", 2, 0},
        {categorieCercle, "c", 4, raisonAntecedentNonValide},
    };
    for (const Cas& k : cas) {
        std::uint16_t erreur = 0;
        std::uint8_t n = 0;
        objetExistant(f, k.categorie, k.nom, k.origine, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom << " " << int(k.origine);
        // The text is compared only after an error. It is the bare name here, without the type in
        // brackets that a wrong category adds.
        if (erreur) {
            EXPECT_EQ(nomErreur1.str(), k.nom);
        }
    }
    // The invalid object is still given, and 421 only replaces a clear slot.
    std::uint16_t erreur = 418;
    std::uint8_t n = 0;
    // 418 does not stop the search, as 517 does in the next test: the number is still found, and
    // only the new reason 421 is dropped.
    objetExistant(f, categorieCercle, "c", 4, n, erreur);
    EXPECT_EQ(erreur, 418);
    EXPECT_EQ(n, c);
}

TEST_F(FigureNoms, ResolversDoNothingAfterAnError) {
    // The braced list compiles only if the three functions have exactly the same type, so a change
    // of signature in one of them must be made in all three.
    for (auto resout : {&objetExistant, &numeroObjetOuNouveau, &nomObjetACreer}) {
        std::uint16_t erreur = 517;
        std::uint8_t n = 77;
        resout(f, categoriePoint, "Z", 1, n, erreur);
        EXPECT_EQ(erreur, 517);
        EXPECT_EQ(n, 77);
    }
    std::uint16_t erreur = 517;
    std::uint8_t n = 77;
    // objetDeNom takes no category, so it cannot join the loop above, but it obeys the same rule:
    // 77 is left untouched.
    objetDeNom(f, "A", 1, n, erreur);
    EXPECT_EQ(n, 77);
}

TEST_F(FigureNoms, AnyObjectByItsNameOrDesignation) {
    fixeMarqueObjet(f.objets[B], marqueAccesInterdit, true);
    struct Cas {
        const char* nom;
        std::uint8_t origine;
        std::uint8_t numero;
        std::uint16_t erreur;
    };
    // The number is written in every row: an unknown or empty name turns 99 into 0, where
    // objetExistant leaves the number alone for an empty name. A forbidden object gives both its
    // number and the error, so a caller must look at the error before using the number.
    const Cas cas[] = {
        {"c", 1, c, 0},         {"vec(u)", 1, u, 0},   {"(AB)", 1, AB, 0},
        {"AB", 1, AB, 0},       {"o", 1, objetOrigine, 0},
        {"u", 1, 0, erreurNomInconnu},  // not by its bare name here
        {"Z", 1, 0, erreurNomInconnu},  {"", 1, 0, erreurDonneeManquante},
        {"B", 1, B, 0},         {"B", 2, B, erreurAccesInterdit},
    };
    for (const Cas& k : cas) {
        std::uint16_t erreur = 0;
        std::uint8_t n = 99;
        chercheObjetParNom(f, k.nom, k.origine, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom;
        EXPECT_EQ(n, k.numero) << k.nom;
        // The name is left in nomErreur1 even when the search succeeds, so a text found there is
        // no sign of an error.
        EXPECT_EQ(nomErreur1.str(), k.nom);
    }
    // It runs whatever the slot holds.
    std::uint16_t erreur = 600;
    std::uint8_t n = 0;
    chercheObjetParNom(f, "c", 1, n, erreur);
    EXPECT_EQ(n, c);
    EXPECT_EQ(erreur, 600);
}

TEST_F(FigureNoms, FreeObjectByName) {
    std::uint16_t erreur = 0;
    std::uint8_t n = 0;
    objetLibreDeNom(f, "k", 1, n, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(n, k);
    objetLibreDeNom(f, "c", 1, n, erreur);
    EXPECT_EQ(erreur, erreurObjetNonLibre);
    EXPECT_EQ(nomErreur1.str(), "c");
    // The slot still holds erreurObjetNonLibre. It is cleared so that the next error is the one of
    // the next call.
    erreur = 0;
    objetLibreDeNom(f, "Z", 1, n, erreur);
    EXPECT_EQ(erreur, erreurNomInconnu);
}

TEST_F(FigureNoms, NameOfTheObjectToCreate) {
    // The fixture's A is protected: origin 1 redefines it without a word, while 2 and 4 refuse it
    // with a second line that says why. B is not protected and is accepted from 2 without a
    // question. A name borne by an object of another category is refused whatever the origin, and
    // the number of that object is given all the same.
    const CasNom cas[] = {
        // The origin o, named with a small letter: predefined, so never taken.
        {categoriePoint, "o", 1, objetOrigine, erreurNomDejaPris, "o (point)\r\n" + objetProtegeTexte},
        {categoriePoint, "O", 1, nouveau, 0, ""},
        {categorieReel, "d", 1, d, erreurNomDejaPris, "d (droite)"},
        {categorieDroite, "d", 1, d, 0, ""},
        {categorieDroite, "d", 4, d, erreurAnnulee, ""},  // asked, and the answer is No
        {categoriePoint, "A", 1, A, 0, ""},  // from the figure text, redefined silently
        {categoriePoint, "A", 2, A, erreurNomDejaPris, "A (point)\r\n" + objetProtegeTexte},
        {categoriePoint, "A", 4, A, erreurNomDejaPris, "A (point)\r\n" + objetProtegeTexte},
        {categoriePoint, "B", 2, B, 0, ""},
        {categoriePoint, "x", 1, nouveau, erreurNomXY, ""},
        {categorieCercle, "k", 1, k, erreurNomDejaPris, "k (nombre r\xE9" "el)"},
        // Another category says so, even of a protected or predefined object.
        {categorieCercle, "A", 1, A, erreurNomDejaPris, "A (point)"},
        {categorieDroite, "o", 1, objetOrigine, erreurNomDejaPris, "o (point)"},
    };
    // The recorder must live through all the rows, as it gives the answer No and keeps the
    // questions. One question in total shows that the protected A is refused from origin 4 before
    // anything is asked.
    Reponses non(plat::IDNO);
    verifieCas(f, nomObjetACreer, cas);
    ASSERT_EQ(non.demandes.size(), 1u);  // only the line d, from the dialog
}

TEST_F(FigureNoms, RedefinitionFromTheDialogIsConfirmed) {
    struct Cas {
        TcategorieObjet categorie;
        const char* nom;
        int reponse;
        std::uint16_t erreur;
        const char* question;
    };
    // The literals are cut after \xE9 because the f of "finir" is a hexadecimal digit and would be
    // read into the escape. The question quotes the name as it was typed, "vec(u)" included.
    const Cas cas[] = {
        {categoriePoint, "B", plat::IDNO, erreurAnnulee, "Voulez-vous red\xE9" "finir B? (O/N):"},
        {categoriePoint, "B", plat::IDYES, 0, "Voulez-vous red\xE9" "finir B? (O/N):"},
        {categorieVecteur, "vec(u)", plat::IDYES, 0, "Voulez-vous red\xE9" "finir vec(u)? (O/N):"},
    };
    for (const Cas& k : cas) {
        // A new recorder for each row, so that the count of one question below is that row's own.
        Reponses reponses(k.reponse);
        std::uint16_t erreur = 0;
        std::uint8_t n = 0;
        nomObjetACreer(f, k.categorie, k.nom, 4, n, erreur);
        EXPECT_EQ(erreur, k.erreur) << k.nom;
        ASSERT_EQ(reponses.demandes.size(), 1u) << k.nom;
        const plat::MessageBoxRequest& q = reponses.demandes[0];
        EXPECT_EQ(q.text, k.question);
        EXPECT_EQ(q.caption, "");
        // The mask isolates the set of buttons in the style; the modal flag lies outside the mask
        // and is compared by itself.
        EXPECT_EQ(q.style & plat::MB_TYPEMASK, plat::MB_YESNO);
        EXPECT_EQ(q.style & plat::MB_TASKMODAL, plat::MB_TASKMODAL);
    }
    // An object protected except from a redefinition may be redefined, after the question.
    fixeMarqueObjet(f.objets[A], marqueProtegeSaufRedefinition, true);
    // Without this mark A is refused from origin 4 with no question. With it the user is asked,
    // and Yes leads to the redefinition.
    Reponses oui(plat::IDYES);
    std::uint16_t erreur = 0;
    std::uint8_t n = 0;
    nomObjetACreer(f, categoriePoint, "A", 4, n, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(oui.demandes.size(), 1u);
}

TEST_F(FigureNoms, ForbiddenObjectsAreNamedWithoutTheirType) {
    fixeMarqueObjet(f.objets[c], marqueAccesInterdit, true);
    std::uint16_t erreur = 0;
    std::uint8_t n = 0;
    nomObjetACreer(f, categorieCercle, "c", 2, n, erreur);
    EXPECT_EQ(erreur, erreurNomDejaPris);
    // A protected object would read "A (point)" on its first line. Here the name stands alone,
    // although the category asked for is the right one.
    EXPECT_EQ(nomErreur1.str(), "c\r\n" + objetInterditTexte);
    // From the figure text a forbidden object is an object like any other.
    erreur = 0;
    nomObjetACreer(f, categorieCercle, "c", 1, n, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(n, c);
}

TEST_F(FigureNoms, AFullTableHasNoNumberForANewObject) {
    while (f.nbObjets < capaciteObjets) ajouteObjet(f, codeVariableReelleLibre, "", {0, 0});
    std::uint16_t erreur = 0;
    std::uint8_t n = 9;
    // "P" follows the rules and no object bears it, so the lack of a free number is the only thing
    // that can fail.
    nomObjetACreer(f, categoriePoint, "P", 1, n, erreur);
    EXPECT_EQ(erreur, erreurStructureSaturee);
    erreur = 0;
    numeroObjetOuNouveau(f, categoriePoint, "P", 1, n, erreur);
    EXPECT_EQ(erreur, erreurStructureSaturee);
    // An unknown name is still unknown, and an existing one is found.
    erreur = 0;
    objetExistant(f, categoriePoint, "P", 1, n, erreur);
    EXPECT_EQ(erreur, erreurNomInconnu);
    EXPECT_EQ(n, 0);
    erreur = 0;
    // A redefinition takes the number of the existing object, so a full table does not prevent it.
    nomObjetACreer(f, categoriePoint, "B", 1, n, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(n, B);
}

}  // namespace
