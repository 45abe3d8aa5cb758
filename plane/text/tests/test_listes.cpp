// Lists and sets of objects, points written together, numbers, formulas and keys.
#include <gtest/gtest.h>

#include <vector>

#include "figurenoms.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/styles.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"

using namespace vr;
using vr::test::ajouteObjet;
using vr::test::FigureNoms;

namespace {

using Mots = std::vector<std::string>;

TEST(Separateurs, CommasAndRunsOfBlanks) {
    struct Cas {
        const char* texte;
        Mots plats;
        // Commas inside brackets do not cut. In f(g(1,2),3),4 the one before 3 is still within the
        // brackets of f, while the one before 4 comes after the last of them has closed.
        Mots profondeur;
    };
    const Cas cas[] = {
        {"A, B,,C", {"A", "B", "C"}, {"A", "B", "C"}},
        {"A B C", {"A", "B", "C"}, {"A", "B", "C"}},
        {"  A   B ", {"A", "B"}, {"A", "B"}},
        {"", {}, {}},
        {" , ,", {}, {}},
        {"min(1,2), 3", {"min(1", "2)", "3"}, {"min(1,2)", "3"}},
        {"f(g(1,2),3),4", {"f(g(1", "2)", "3)", "4"}, {"f(g(1,2),3)", "4"}},
        {"1),2", {"1)", "2"}, {"1)", "2"}},  // a stray bracket does not hide the commas after it
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(motsDeListe(k.texte), k.plats) << k.texte;
        EXPECT_EQ(motsDeListeProfondeur(k.texte), k.profondeur) << k.texte;
    }
}

class Listes : public FigureNoms {
protected:
    std::uint8_t nombre = 0;
    // Not cleared between reads: entries past nombre can be left over from an earlier call, so lis
    // copies just the first nombre of them.
    TlisteObjets liste{};
    std::uint16_t erreur = 0;

    using Lecteur = void (*)(const TfigureVarenda&, std::string_view, std::uint8_t, std::uint8_t&, TlisteObjets&,
                             std::uint16_t&);

    std::vector<std::uint8_t> lis(Lecteur lecteur, std::string_view item, std::uint8_t origine = 1) {
        erreur = 0;
        lecteur(f, item, origine, nombre, liste, erreur);
        return {liste.begin(), liste.begin() + nombre};
    }
};

using Liste = std::vector<std::uint8_t>;

TEST_F(Listes, ObjectsByNameInTheOrderWritten) {
    EXPECT_EQ(lis(analyseListeObjets, "A, B,,c"), (Liste{A, B, c}));
    EXPECT_EQ(lis(analyseListeObjets, "A B c"), (Liste{A, B, c}));
    EXPECT_EQ(lis(analyseListeObjets, "vec(u) (AB) Roxy"), (Liste{u, AB, objetRoxy}));
    EXPECT_EQ(erreur, 0);
    // An empty list is no error here, whereas analyseListeObjetsDonnes gives erreurDonneeManquante
    // for the same text.
    EXPECT_EQ(lis(analyseListeObjets, ""), Liste{});
    EXPECT_EQ(erreur, 0);

    // All five numbers are given in spite of the error, so the repetition does not cut the list
    // short. A comes back in fourth place and c in fifth, hence A is the name reported.
    EXPECT_EQ(lis(analyseListeObjets, "c A B A c"), (Liste{c, A, B, A, c}));
    EXPECT_EQ(erreur, erreurObjetEnDouble);
    EXPECT_EQ(nomErreur1.str(), "A");  // the first repetition in list order
    lis(analyseListeObjets, "(AB), (AB)");
    EXPECT_EQ(erreur, erreurObjetEnDouble);
    EXPECT_EQ(nomErreur1.str(), "(AB)");
}

TEST_F(Listes, AFailingNameIsSkippedOnlyWhileLinesRunOneByOne) {
    EXPECT_EQ(lis(analyseListeObjets, "A Z B"), Liste{A});
    EXPECT_EQ(erreur, erreurNomInconnu);
    EXPECT_EQ(nomErreur1.str(), "Z");

    f.executionEnLignes = 1;
    EXPECT_EQ(lis(analyseListeObjets, "A Z B"), (Liste{A, B}));
    EXPECT_EQ(erreur, 0);
    // A reason already in the slot survives the skipped name.
    erreur = 421;
    // Called without lis, which would clear the 421. This code lets reading go on, unlike the 517
    // of the next test.
    analyseListeObjets(f, "Z A", 1, nombre, liste, erreur);
    EXPECT_EQ(erreur, 421);
    EXPECT_EQ(nombre, 1);
    fixeMarqueObjet(f.objets[c], marqueProtege, true);
    // At origin 2 the protected c is passed over, and so is A as the fixture leaves it;
    // RulesOfEachList takes the protection mark off A before expecting it to pass.
    EXPECT_EQ(lis(analyseListeObjetsModifiables, "A c B", 2), Liste{B});
    EXPECT_EQ(erreur, 0);
}

TEST_F(Listes, NothingIsReadAfterAnError) {
    nombre = 7;
    erreur = 517;
    for (Lecteur lecteur : {analyseListeObjets, analyseListeObjetsModifiables, analyseListeObjetsDonnes,
                            analyseListeObjetsDessinables, analyseListeObjetsOrdonnee}) {
        // The count is not set back to 0 either, so a caller that ignores erreur would find the
        // count of its previous list.
        lecteur(f, "A B", 1, nombre, liste, erreur);
        EXPECT_EQ(nombre, 7);
        EXPECT_EQ(erreur, 517);
    }
}

TEST_F(Listes, RulesOfEachList) {
    const std::uint8_t commande = ajouteObjet(f, 61, "cmd");
    const std::uint8_t s = ajouteObjet(f, 182, "s", {0, 0, 1, 1}, {A, B});
    // For the modifiable lists these marks count at origin 2 and not at 1: at 2, c is refused for
    // its protection and B for its forbidden access. A must be without protection so that the
    // reading gets as far as them.
    fixeMarqueObjet(f.objets[A], marqueProtege, false);
    fixeMarqueObjet(f.objets[c], marqueProtege, true);
    fixeMarqueObjet(f.objets[B], marqueAccesInterdit, true);
    struct Cas {
        Lecteur lecteur;
        const char* item;
        std::uint8_t origine;
        Liste liste;
        std::uint16_t erreur;
        const char* nom1;
    };
    // The free, command and traceable lists keep every object they read, even when one is refused.
    // The modifiable list stops at the refused object: A c k gives A alone. The drawable list does
    // both: k A c is given whole at origin 1, but at origin 2 c k fails on c before k can be
    // reported. The ordered list leaves s A s as written, so a repetition is reported without
    // sorting.
    const Cas cas[] = {
        {analyseListeObjetsLibres, "A k", 1, {A, k}, 0, ""},
        {analyseListeObjetsLibres, "A c (AB)", 1, {A, c, AB}, erreurObjetNonLibre, "c"},
        {analyseListeObjetsLibres, "(AB) c", 1, {AB, c}, erreurObjetNonLibre, "(AB)"},
        {analyseListeCommandes, "cmd", 1, {commande}, 0, ""},
        {analyseListeCommandes, "cmd A", 1, {commande, A}, erreurObjetNeConvientPas, "A (point)"},
        {analyseListeObjetsTracables, "A c s (AB)", 1, {A, c, s, AB}, 0, ""},
        {analyseListeObjetsTracables, "A Roxy k", 1, {A, objetRoxy, k}, erreurSansTrace, "Roxy"},
        {analyseListeObjetsTracables, "A k", 1, {A, k}, erreurSansTrace, "k"},
        {analyseListeObjetsOrdonnee, "s c A", 1, {A, c, s}, 0, ""},
        {analyseListeObjetsOrdonnee, "s A s", 1, {s, A, s}, erreurObjetEnDouble, "s"},
        // The modifiable lists test each object as they read it, and no repetition.
        {analyseListeObjetsModifiables, "A A c", 1, {A, A, c}, 0, ""},
        {analyseListeObjetsModifiables, "A c k", 2, {A}, erreurObjetNonModifiable, "c"},
        {analyseListeObjetsModifiables, "A B", 2, {A}, erreurAccesInterdit, "B"},
        {analyseListeObjetsModifiables, "A B", 1, {A, B}, 0, ""},
        {analyseListeObjetsDessinables, "k A c", 1, {k, A, c}, erreurObjetNonDessinable, "k"},
        {analyseListeObjetsDessinables, "A s", 1, {A, s}, 0, ""},
        {analyseListeObjetsDessinables, "c k", 2, {}, erreurObjetNonModifiable, "c"},
    };
    for (const Cas& k : cas) {
        nomErreur1.vide();
        EXPECT_EQ(lis(k.lecteur, k.item, k.origine), k.liste) << k.item;
        EXPECT_EQ(erreur, k.erreur) << k.item;
        EXPECT_EQ(nomErreur1.str(), erreur ? k.nom1 : nomErreur1.str()) << k.item;
    }
}

TEST_F(Listes, PointsWrittenTogether) {
    const std::uint8_t A1 = point("A'", 1, 1);
    const std::uint8_t B1 = point("B1", 2, 2);
    struct Cas {
        const char* item;
        Liste liste;
        std::uint16_t erreur;
        const char* nom1;
    };
    // A digit belongs to the name before it: A1B starts with A1, which is unknown, so nothing is
    // kept. Repeated points are allowed. A character that fits no name reports the whole text
    // without its blanks, A +B as A+B, rather than a single name.
    const Cas cas[] = {
        {"ABA", {A, B, A}, 0, ""},
        {"(A B), [A'B1]", {A, B, A1, B1}, 0, ""},
        {"", {}, erreurDonneeManquante, ""},
        {" ( ) ", {}, erreurDonneeManquante, ""},
        {"A1B", {}, erreurNomInconnu, "A1"},
        {"AZB", {A}, erreurNomInconnu, "Z"},
        {"A c", {A}, erreurObjetNeConvientPas, "c (cercle)"},
        {"A +B", {A}, erreurDonneeIncorrecte, "A+B"},
    };
    for (const Cas& k : cas) {
        nomErreur1.vide();
        EXPECT_EQ(lis(analyseListeObjetsDonnes, k.item), k.liste) << k.item;
        EXPECT_EQ(erreur, k.erreur) << k.item;
        EXPECT_EQ(nomErreur1.str(), k.nom1) << k.item;
    }
    EXPECT_EQ(lis(analyseListeObjetsDonnes, std::string(40, 'A')), Liste(40, A));
    EXPECT_EQ(erreur, 0);
    // Forty points are the limit: the first forty are kept and the whole text is reported. B is
    // used after A so that entries left by the read above cannot pass for this result.
    EXPECT_EQ(lis(analyseListeObjetsDonnes, std::string(41, 'B')), Liste(40, B));
    EXPECT_EQ(erreur, erreurDonneeIncorrecte);
    EXPECT_EQ(nomErreur1.str(), std::string(41, 'B'));
}

TEST_F(Listes, SetsOfObjects) {
    // Starts non-empty to show that the reader replaces the set instead of adding to it.
    TensembleObjets s = TensembleObjets::de({1, 2});
    erreur = 0;
    analyseEnsembleObjets(f, "A, c A vec(u)", 1, s, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(s, TensembleObjets::de({A, c, u}));
    // A was in the set after the read above and is gone now: the old content is dropped even when
    // a name fails, and what was read before the failure stays.
    analyseEnsembleObjets(f, "c Z A", 1, s, erreur);
    EXPECT_EQ(erreur, erreurNomInconnu);
    EXPECT_EQ(s, TensembleObjets::de({c}));
    erreur = 0;
    analyseEnsembleObjets(f, "", 1, s, erreur);
    EXPECT_TRUE(s.estVide());

    // Names that designate nothing and the predefined objects are passed over.
    EXPECT_EQ(ensembleObjetsDeNoms(f, "o A Z, c Roxy (AB) u"), TensembleObjets::de({A, c, AB}));
}

TEST_F(Listes, Numbers) {
    TlisteNombres valeurs{};
    std::uint8_t n = 0;
    erreur = 0;
    // k is worth 3, so 2+k gives 5 and k^2 gives 9. The blanks before -0.5 make it a value of its
    // own and not a subtraction from 2+k.
    analyseListeNombres(f, "1, 2+k  -0.5,k^2", 1, n, valeurs, erreur);
    EXPECT_EQ(erreur, 0);
    ASSERT_EQ(n, 4);
    EXPECT_EQ((std::vector<double>(valeurs.begin(), valeurs.begin() + 4)), (std::vector<double>{1, 5, -0.5, 9}));

    analyseListeNombres(f, "", 1, n, valeurs, erreur);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(erreur, 0);

    std::string quarante;
    // Each number is followed by a blank, so adding 41 below makes a forty-first word and not
    // 4041.
    for (int i = 1; i <= 40; ++i) quarante += std::to_string(i) + " ";
    analyseListeNombres(f, quarante, 1, n, valeurs, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(n, 40);
    EXPECT_EQ(valeurs[39], 40);
    analyseListeNombres(f, quarante + "41", 1, n, valeurs, erreur);
    EXPECT_EQ(erreur, erreurTropDExpressions);
    EXPECT_EQ(n, 40);  // never past the table

    // The first failure stops; a reason set before is not lost to a value that reads well.
    erreur = 0;
    analyseListeNombres(f, "7 Z 8", 1, n, valeurs, erreur);
    EXPECT_GT(erreur, dernierCodeNonBloquant);
    EXPECT_EQ(valeurs[0], 7);
    erreur = 421;
    analyseListeNombres(f, "7", 1, n, valeurs, erreur);
    EXPECT_EQ(erreur, 421);
}

TEST_F(Listes, FormulasInTheirStoredForm) {
    // The expected texts come from normaliseExpression itself, so the test checks how the list is
    // put together without fixing how a single formula is stored.
    std::string attendu1 = "1", attendu2 = "k*min(1,2)";
    std::uint16_t e = 0;
    normaliseExpression(f, attendu1, 255, e);
    normaliseExpression(f, attendu2, 255, e);
    ASSERT_EQ(e, 0);

    std::string item = "1, k*min(1,2)";
    erreur = 0;
    analyseListeExpressions(f, item, 255, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(item, " " + attendu1 + " " + attendu2);

    item = "1 k*min(1,2)";
    // The limit applies to the joined text, blanks included, and cuts it at six characters
    // wherever that falls.
    analyseListeExpressions(f, item, 6, erreur);
    EXPECT_EQ(item, (" " + attendu1 + " " + attendu2).substr(0, 6));

    item = "1, 2+";
    // The first formula reads well and the second fails. The item must keep its text, so it cannot
    // be rewritten formula by formula as the reading goes.
    analyseListeExpressions(f, item, 255, erreur);
    EXPECT_GT(erreur, 516);
    EXPECT_EQ(item, "1, 2+");
    item = " ";
    erreur = 0;
    analyseListeExpressions(f, item, 255, erreur);
    EXPECT_EQ(erreur, erreurDonneeManquante);
}

TEST(Touches, NamesOfKeys) {
    struct Cas {
        const char* nom;
        std::uint8_t touche;  // 0: refused
    };
    // A control key is 128 plus the rank of its letter: ctrl-a gives 129 and CTRL-Z 154. A letter
    // alone gives the code of its capital, and a digit its character code. CTRL-B and ctrl-m are
    // refused, so not every letter can be combined.
    const Cas cas[] = {
        {"ctrl-a", 129}, {"CTRL-Z", 154}, {"a", 65},     {"A", 65},      {"7", 55},
        {"espace", 32},  {"aucune", 255}, {"CTRL-B", 0}, {"ctrl-m", 0},  {"AB", 0},
        {"", 0},         {"ctrl-1", 0},   {"space", 0},  // the words of the current language only
    };
    for (const Cas& k : cas) {
        nomErreur1.vide();
        // No row expects 200, so finding it after a refusal shows that the key was left alone.
        std::uint8_t touche = 200;
        std::uint16_t erreur = 0;
        analyseTouche(k.nom, touche, erreur);
        EXPECT_EQ(erreur, k.touche ? 0 : erreurNomTouche) << k.nom;
        EXPECT_EQ(touche, k.touche ? k.touche : 200) << k.nom;
        EXPECT_EQ(nomErreur1.str(), k.touche ? "" : k.nom) << k.nom;
    }
    // The shared table must exist before its language can be set. It is freed at the end so that
    // this choice of language does not stay for later tests.
    initialiseTablePartagee();
    tablePartagee()->langue = 2;
    std::uint8_t touche = 0;
    std::uint16_t erreur = 0;
    analyseTouche("Space", touche, erreur);
    EXPECT_EQ(touche, 32);
    analyseTouche("NONE", touche, erreur);
    EXPECT_EQ(touche, 255);
    libereTablePartagee();
}

TEST_F(FigureNoms, KeysTakenByOtherCommands) {
    const std::uint8_t c1 = ajouteObjet(f, 61, "c1");
    const std::uint8_t c2 = ajouteObjet(f, 61, "c2");
    fixeToucheCommande(f.objets[c1], 65);
    fixeToucheCommande(f.objets[c2], toucheAucune);
    // The last argument is the command left out of the search: c1 holds key 65, so the key is
    // taken for c2 and free for c1.
    EXPECT_TRUE(toucheDejaUtilisee(f, 65, c2));
    EXPECT_FALSE(toucheDejaUtilisee(f, 65, c1));  // its own key
    EXPECT_FALSE(toucheDejaUtilisee(f, 66, 0));
    // c2 holds toucheAucune, yet it does not count as taken: several commands can be without a
    // key.
    EXPECT_FALSE(toucheDejaUtilisee(f, toucheAucune, c1));
    // Only command objects carry keys in their style.
    f.objets[B].styleObjet.motStyle = 66;
    EXPECT_FALSE(toucheDejaUtilisee(f, 66, 0));
}

}  // namespace
