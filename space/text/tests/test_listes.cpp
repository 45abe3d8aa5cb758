// Lists of objects, sets, lists of numbers and points written together.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "figurelistes.h"
#include "space/foundation/phrases.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/text/listes.h"
#include "space/text/noms.h"

using namespace kr;
using kr::essai::FigureListes;

namespace {

// Keys that let a table row name its reader as plain data. Failure messages print the key as an
// integer, so the order here fixes the numbers they show: 0 is objets, 8 is donnes.
enum class Lecteur {
    objets,
    simple,
    modifiables,
    libres,
    dessinables,
    renommables,
    commandes,
    tracables,
    donnes,
    sommetsPolygone,
    sommetsPolyedre,
};

using Lecture = void (*)(const TfigureKorimble&, std::string_view, std::uint8_t, std::uint8_t&,
                         std::span<std::uint8_t>, std::uint16_t&);

// The readers share the one Lecture signature, which lets a single loop drive them. Callers use
// the returned pointer without testing it, so a new key needs its case here: the final nullptr is
// reached only by a value no case covers.
Lecture lecture(Lecteur l) {
    switch (l) {
        case Lecteur::objets: return analyseListeObjets;
        case Lecteur::simple: return analyseListeSimple;
        case Lecteur::modifiables: return analyseListeObjetsModifiables;
        case Lecteur::libres: return analyseListeObjetsLibres;
        case Lecteur::dessinables: return analyseListeObjetsDessinables;
        case Lecteur::renommables: return analyseListeObjetsRenommables;
        case Lecteur::commandes: return analyseListeCommandes;
        case Lecteur::tracables: return analyseListeTracables;
        case Lecteur::donnes: return analyseListeObjetsDonnes;
        case Lecteur::sommetsPolygone: return analyseSommetsPolygone;
        case Lecteur::sommetsPolyedre: return analyseSommetsPolyedre;
    }
    return nullptr;
}

using Liste = std::vector<std::uint8_t>;

// Builds the ending a reader adds to the name of an object of the wrong category. For A read as a
// command, the expected text is the letter A followed by the phrase for points in parentheses.
std::string type(TcategorieObjet c) { return " (" + phraseDeNumero(phraseNomCategorie(c)) + ")"; }

class Listes : public FigureListes {
protected:
    // One reading and what it must leave behind. The expected objects count even with a refusal,
    // because a reader keeps what it stored before stopping: A Z B gives a list holding A, with
    // erreurNomInconnu and the name Z.
    struct Cas {
        Lecteur lecteur;
        std::string texte;
        std::uint8_t origine;
        Liste objets;
        std::uint16_t erreur;
        std::string nom1;
        bool lignesSurFigure = false;  // run as a line executed on an existing figure
    };

    void verifie(const std::vector<Cas>& cas) {
        for (const Cas& k : cas) {
            // nomErreur1 is shared by all the rows, so a name left by a refused row would
            // otherwise spoil a later row that expects an empty one.
            nomErreur1.vide();
            f.lignesSurFigureExistante = k.lignesSurFigure ? 1 : 0;
            std::array<std::uint8_t, capaciteAntecedentsDemande> liste{};
            // Starts at a wrong count on purpose: a row expecting an empty list passes only if the
            // reader writes 0 itself.
            std::uint8_t nombre = 99;
            std::uint16_t erreur = 0;
            lecture(k.lecteur)(f, k.texte, k.origine, nombre, liste, erreur);
            const std::string ici = "reader " + std::to_string(static_cast<int>(k.lecteur)) + " \"" + k.texte +
                                    "\" origin " + std::to_string(k.origine);
            EXPECT_EQ(erreur, k.erreur) << ici;
            EXPECT_EQ(Liste(liste.begin(), liste.begin() + nombre), k.objets) << ici;
            EXPECT_EQ(nomErreur1.str(), k.nom1) << ici;
        }
        f.lignesSurFigureExistante = 0;
    }
};

TEST_F(Listes, ObjectListsByName) {
    // Refusals fall into two kinds. One met while resolving a name stops before storing it: A A
    // leaves a single A where duplicates are forbidden. One about what the object is good for
    // leaves it in the list: A d k keeps all three although d is not free, so reading went on past
    // d. The first kind wins, as A Q k from origin 2 reports Q and not the undrawable k. On an
    // existing figure, unknown names are skipped by objets and modifiables but still stop simple
    // and commandes.
    verifie({
        {Lecteur::objets, "A, B C", 1, {A, B, C}, 0, ""},
        {Lecteur::objets, "A B,C", 1, {A, B, C}, 0, ""},
        {Lecteur::objets, "  ", 1, {}, 0, ""},
        {Lecteur::objets, "(AB) [AC] [AB) P o", 1, {AB, AC, AB1, P, objetOrigine}, 0, ""},
        {Lecteur::objets, "A A", 1, {A}, erreurObjetEnDouble, "A"},
        {Lecteur::objets, "(AB) B (AB)", 1, {AB, B}, erreurObjetEnDouble, "(AB)"},
        {Lecteur::objets, "A Z B", 1, {A}, erreurNomInconnu, "Z"},
        {Lecteur::objets, "A F", 1, {A, F}, 0, ""},
        {Lecteur::objets, "A F", 2, {A}, erreurAccesInterdit, "F"},
        // Lines run on an existing figure pass over what they cannot resolve.
        {Lecteur::objets, "A Z F B", 2, {A, B}, 0, "", true},
        {Lecteur::objets, "A Z A", 1, {A}, erreurObjetEnDouble, "A", true},
        {Lecteur::simple, "A A B", 1, {A, A, B}, 0, ""},
        {Lecteur::simple, "A Z B", 1, {A}, erreurNomInconnu, "Z", true},
        {Lecteur::modifiables, "Q Q F", 1, {Q, Q, F}, 0, ""},
        {Lecteur::modifiables, "A Q", 2, {A}, erreurObjetNonModifiable, "Q"},
        {Lecteur::modifiables, "A F", 4, {A}, erreurAccesInterdit, "F"},
        {Lecteur::modifiables, "A Z B", 2, {A, B}, 0, "", true},
        {Lecteur::modifiables, "A Q", 2, {A}, erreurObjetNonModifiable, "Q", true},
        {Lecteur::libres, "A k E", 1, {A, k, E}, 0, ""},
        {Lecteur::libres, "A d k", 1, {A, d, k}, erreurObjetNonLibre, nomObjetAvecDelimiteurs(f, d)},
        {Lecteur::libres, "A A", 1, {A}, erreurObjetEnDouble, "A"},
        {Lecteur::dessinables, "A A (AB) T S", 1, {A, A, AB, T, S}, 0, ""},
        {Lecteur::dessinables, "A k", 1, {A, k}, erreurObjetNonDessinable, nomObjetAvecDelimiteurs(f, k)},
        {Lecteur::dessinables, "A Q k", 2, {A}, erreurObjetNonModifiable, "Q"},
        {Lecteur::renommables, "A (AB) d", 1, {A, AB, d}, 0, ""},
        {Lecteur::renommables, "A [AC]", 1, {A, AC}, erreurObjetNonRenommable, "[AC]"},
        {Lecteur::renommables, "[AB)", 1, {AB1}, erreurObjetNonRenommable, "[AB)"},
        {Lecteur::renommables, "Q", 2, {}, erreurObjetNonModifiable, "Q"},
        {Lecteur::commandes, "q q", 1, {q, q}, 0, ""},
        {Lecteur::commandes, "q A", 1, {q, A}, erreurObjetNeConvientPas, "A" + type(categoriePoint)},
        {Lecteur::commandes, "q Z", 1, {q}, erreurNomInconnu, "Z", true},
        {Lecteur::tracables, "A d h s (AB) [AC] [AB) T H", 1, {A, d, h, s, AB, AC, AB1, T, H}, 0, ""},
        {Lecteur::tracables, "A P", 1, {A, P}, erreurSansTrace, nomObjetAvecDelimiteurs(f, P)},
        {Lecteur::tracables, "A S", 1, {A, S}, erreurSansTrace, nomObjetAvecDelimiteurs(f, S)},
        {Lecteur::tracables, "k", 1, {k}, erreurSansTrace, nomObjetAvecDelimiteurs(f, k)},
        {Lecteur::tracables, "A A", 1, {A}, erreurObjetEnDouble, "A"},
    });
}

TEST_F(Listes, PointsWrittenTogether) {
    // One point more than the 40 a run may hold; the reader keeps 40 and reports the leftover A as
    // incorrect text.
    const std::string quaranteEtUn(41, 'A');
    // Brackets, commas and blanks only separate, and a name takes the prime or digit after its
    // letter: A'BA gives A1, B, A, while A1B fails on the name A1. Repeats are allowed in a plain
    // run but not among vertices, where the complete list still comes back with the code. A
    // polygon needs three vertices and a polyhedron four, so ABC passes only for the first.
    verifie({
        {Lecteur::donnes, "ABC", 1, {A, B, C}, 0, ""},
        {Lecteur::donnes, "[A B], (C)", 1, {A, B, C}, 0, ""},
        {Lecteur::donnes, "A'BA", 1, {A1, B, A}, 0, ""},
        {Lecteur::donnes, " ([,]) ", 1, {}, erreurDonneeManquante, ""},
        {Lecteur::donnes, "AZB", 1, {A}, erreurNomInconnu, "Z"},
        {Lecteur::donnes, "AkB", 1, {A}, erreurObjetNeConvientPas, "k" + type(categorieReel)},
        {Lecteur::donnes, "AB-C", 1, {A, B}, erreurDonneeIncorrecteTexte, "-C"},
        {Lecteur::donnes, "AF", 2, {A}, erreurAccesInterdit, "F"},
        {Lecteur::donnes, "A1B", 1, {}, erreurNomInconnu, "A1"},
        {Lecteur::donnes, quaranteEtUn, 1, Liste(40, A), erreurDonneeIncorrecteTexte, "A"},
        {Lecteur::sommetsPolygone, "ABC", 1, {A, B, C}, 0, ""},
        {Lecteur::sommetsPolygone, "AB", 1, {A, B}, erreurNombreSommets, ""},
        {Lecteur::sommetsPolygone, "ABCB", 1, {A, B, C, B}, erreurSommetEnDouble, "B"},
        {Lecteur::sommetsPolygone, "A'BA'", 1, {A1, B, A1}, erreurSommetEnDouble, "A'"},
        {Lecteur::sommetsPolygone, "", 1, {}, erreurDonneeManquante, ""},
        {Lecteur::sommetsPolyedre, "ABCA'", 1, {A, B, C, A1}, 0, ""},
        {Lecteur::sommetsPolyedre, "ABC", 1, {A, B, C}, erreurNombreSommets, ""},
        {Lecteur::sommetsPolyedre, "ABCA", 1, {A, B, C, A}, erreurSommetEnDouble, "A"},
    });
}

// Every list stops at the end of its destination with 535, and writes nothing past it.
TEST_F(Listes, ListsStopAtTheEndOfTheirDestination) {
    for (Lecteur l : {Lecteur::objets, Lecteur::simple, Lecteur::modifiables, Lecteur::libres,
                      Lecteur::dessinables, Lecteur::renommables, Lecteur::tracables, Lecteur::donnes,
                      Lecteur::sommetsPolygone}) {
        // The readers receive a span over the first three cells only. The fourth holds 77 as a
        // marker, so a write one place too far changes it and fails the comparison below. The
        // fourth name, A', finds no room.
        std::array<std::uint8_t, 4> place{0, 0, 0, 77};
        std::uint8_t nombre = 0;
        std::uint16_t erreur = 0;
        lecture(l)(f, "A B E A'", 1, nombre, std::span<std::uint8_t>(place).first(3), erreur);
        EXPECT_EQ(erreur, erreurStructureSaturee) << static_cast<int>(l);
        EXPECT_EQ(nombre, 3) << static_cast<int>(l);
        EXPECT_EQ(place, (std::array<std::uint8_t, 4>{A, B, E, 77})) << static_cast<int>(l);
    }
}

TEST_F(Listes, NothingIsReadAfterARefusal) {
    for (Lecteur l : {Lecteur::objets, Lecteur::modifiables, Lecteur::commandes, Lecteur::donnes}) {
        std::array<std::uint8_t, 4> place{};
        std::uint8_t nombre = 0;
        // The slot already holds a refusal when the reader is called. The point A would give
        // commandes another code, erreurObjetNeConvientPas, so finding erreurNomInconnu unchanged
        // shows that the text was not examined.
        std::uint16_t erreur = erreurNomInconnu;
        lecture(l)(f, "A", 1, nombre, place, erreur);
        EXPECT_EQ(erreur, erreurNomInconnu);
        EXPECT_EQ(nombre, 0);
    }
    // A reason of invalidity does not stop a list, and stays.
    std::array<std::uint8_t, 4> place{};
    std::uint8_t nombre = 0;
    std::uint16_t erreur = raisonPointsConfondus;
    analyseListeObjets(f, "A B", 1, nombre, place, erreur);
    EXPECT_EQ(erreur, raisonPointsConfondus);
    EXPECT_EQ(nombre, 2);
}

TEST_F(Listes, SetsOfObjects) {
    TensembleObjets ensemble{};
    std::uint16_t erreur = 0;
    analyseEnsembleObjets(f, "A, (AB) o A", 1, ensemble, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(ensemble, TensembleObjets::de({A, AB, objetOrigine}));

    // The set still holds A, AB and the origin from the call before; ending with A alone shows
    // that the reader empties it first and keeps what it accepted before the refusal.
    analyseEnsembleObjets(f, "A F", 2, ensemble, erreur);
    EXPECT_EQ(erreur, erreurAccesInterdit);
    EXPECT_EQ(nomErreur1.str(), "F");
    EXPECT_EQ(ensemble, TensembleObjets::de({A}));

    erreur = 0;
    analyseEnsembleObjets(f, "B Z", 1, ensemble, erreur);
    EXPECT_EQ(erreur, erreurNomInconnu);

    // Predefined objects and names of nothing are passed over.
    EXPECT_EQ(ensembleObjetsNommes(f, "A Z o, k (AB) Rxyz"), TensembleObjets::de({A, k, AB}));
    EXPECT_EQ(ensembleObjetsNommes(f, ""), TensembleObjets{});
}

TEST_F(Listes, ListsOfNumbers) {
    TlisteNombres valeurs{};
    std::uint8_t nombre = 0;
    std::uint16_t erreur = 0;
    // Commas and blanks separate the expressions, and each is evaluated on the figure: 2+3 gives 5
    // and k*2 gives 6, k being worth 3 here.
    analyseListeNombres(f, "1, 2+3 k*2", 1, nombre, valeurs, erreur);
    EXPECT_EQ(erreur, 0);
    ASSERT_EQ(nombre, 3);
    EXPECT_DOUBLE_EQ(valeurs[0], 1);
    EXPECT_DOUBLE_EQ(valeurs[1], 5);
    EXPECT_DOUBLE_EQ(valeurs[2], 6);

    analyseListeNombres(f, "", 1, nombre, valeurs, erreur);
    EXPECT_EQ(nombre, 0);
    EXPECT_EQ(erreur, 0);

    analyseListeNombres(f, "1 zz 3", 1, nombre, valeurs, erreur);
    // Only a blocking code is required, not a particular one. The value before zz stays counted
    // and the 3 after it is not.
    EXPECT_GT(erreur, dernierCodeNonBloquant);
    EXPECT_EQ(nombre, 1);

    std::string quaranteEtUn;
    // Writes the last digit of each i, so the fortieth number is 40 % 10 = 0 and the forty-first,
    // the one in excess, is 1.
    for (int i = 1; i <= 41; ++i) quaranteEtUn += std::to_string(i % 10) + " ";
    erreur = 0;
    analyseListeNombres(f, quaranteEtUn, 1, nombre, valeurs, erreur);
    EXPECT_EQ(erreur, erreurTropDExpressions);
    EXPECT_EQ(nombre, capaciteListeNombres);
    EXPECT_DOUBLE_EQ(valeurs[39], 0);
}

// The codes whose objects leave traces, as the construction table names them.
TEST(Traces, TheTraceSetIsTheDrawnCodesButSolidsOfRevolutionPatternsAndDisplays) {
    std::array<bool, 256> attendu{};
    const auto de = [&](int a, int b) {
        for (int c = a; c <= b; ++c) attendu[static_cast<std::size_t>(c)] = true;
    };
    de(1, 21), de(23, 37), de(71, 71), de(105, 105), de(125, 125), de(130, 142), de(144, 144), de(146, 148);
    for (int c : {150, 151, 153, 155, 156, 161, 162, 173, 174, 176, 181, 182, 184, 189, 192, 202, 203, 206, 218,
                  219, 232, 249, 254})
        de(c, c);
    de(209, 213);
    // Tests the 256 codes one by one, so a traceable code missing from the ranges above fails as
    // surely as one listed wrongly.
    for (int c = 0; c < 256; ++c) EXPECT_EQ(codeTracable(static_cast<std::uint16_t>(c)), attendu[c]) << c;
}

TEST_F(Listes, TheModelsHooksReadLists) {
    // The hooks are a global table that other tests also see, so a copy is kept here and put back
    // at the end.
    const CrochetsCreation ancien = crochetsCreation;
    installeCrochetsNoms();
    ASSERT_NE(crochetsCreation.analyseListeObjetsDessinables, nullptr);
    ASSERT_NE(crochetsCreation.analyseListeObjetsRenommables, nullptr);
    std::array<std::uint8_t, 256> liste{};
    std::uint8_t nombre = 0;
    std::uint16_t erreur = 0;
    crochetsCreation.analyseListeObjetsDessinables(f, "A k", 1, nombre, liste, erreur);
    EXPECT_EQ(erreur, erreurObjetNonDessinable);
    erreur = 0;
    crochetsCreation.analyseListeObjetsRenommables(f, "A [AC]", 1, nombre, liste, erreur);
    EXPECT_EQ(erreur, erreurObjetNonRenommable);
    crochetsCreation = ancien;
}

TEST_F(Listes, ThePrototypesReadListsThroughTheTextHooks) {
    const CrochetsTexte ancien = crochetsTexte;
    // Emptied first, so that the pointers tested below can only have been filled by
    // installeCrochetsNoms.
    crochetsTexte = {};
    installeCrochetsNoms();
    ASSERT_NE(crochetsTexte.analyseListeObjets, nullptr);
    ASSERT_NE(crochetsTexte.analyseListeObjetsDonnes, nullptr);
    ASSERT_NE(crochetsTexte.chercheObjetParNom, nullptr);
    std::array<std::uint8_t, 256> liste{};
    std::uint8_t nombre = 0;
    std::uint16_t erreur = 0;
    crochetsTexte.analyseListeObjetsDonnes(f, "AB", 0, nombre, liste, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(nombre, 2);
    std::uint8_t numero = 0;
    crochetsTexte.chercheObjetParNom(f, "inconnu", 0, numero, erreur);
    EXPECT_EQ(erreur, 537);
    crochetsTexte = ancien;
}

}  // namespace
