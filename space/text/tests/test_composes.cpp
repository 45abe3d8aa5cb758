// Compound arguments of a creation request (weighted points, table columns, assigned values,
// intervals, sequence definitions, hull members, points in pairs) and the rewriting of dialog
// fields.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "figurelistes.h"
#include "space/foundation/phrases.h"
#include "space/model/creation.h"
#include "space/model/fonctionsobjets.h"
#include "space/text/composes.h"
#include "space/text/listes.h"
#include "space/text/noms.h"

using namespace kr;
using kr::essai::FigureListes;

namespace {

// Chooses the reader a row of the table goes through. The numeric value is printed in the messages
// of failures, so a change of order changes those numbers and nothing else.
enum class Lecteur {
    ponderes,
    colonnes,
    valeurs,
    intervalle,  // the request's first item as an interval, into expressions 1, 2 and reals 2, 3
    suite,
    enveloppe,
    paires,
};

using Liste = std::vector<std::uint8_t>;

// The message of the error names nothing.
const std::string sansNom = "-";

// An error about an object of the wrong category adds that category after the name, in brackets.
// It is built from the same phrases as the message, so the expected text follows their wording.
std::string type(TcategorieObjet c) { return " (" + phraseDeNumero(phraseNomCategorie(c)) + ")"; }

class Composes : public FigureListes {
protected:
    // Unlike a full creation, the descriptor receives its code and nothing more; the counts the
    // tests check afterwards come from the reader. The antecedents given stand for what earlier
    // items would have stored, and nombreAntecedents tells the reader where to go on.
    std::unique_ptr<TdemandeCreation> demande(std::uint8_t code, std::string_view texte, std::uint8_t origine = 1,
                                              const Liste& antecedents = {}) const {
        auto d = std::make_unique<TdemandeCreation>();
        d->code = code;
        d->origine = origine;
        d->depuisPhrase = origine == origineDialogue ? 0 : 1;
        d->texteArguments.affecte(texte);
        d->descripteurDemande.codeConstruction = code;
        // The copy has no limit of its own: the list must fit in the request's array, which holds
        // capaciteAntecedentsDemande entries.
        std::copy(antecedents.begin(), antecedents.end(), d->antecedents.begin());
        d->nombreAntecedents = static_cast<std::uint8_t>(antecedents.size());
        return d;
    }

    void lit(Lecteur l, TdemandeCreation& d) const {
        switch (l) {
            case Lecteur::ponderes: analysePointsPonderes(f, d); break;
            case Lecteur::colonnes: analyseColonnesTableau(f, d); break;
            case Lecteur::valeurs: analyseValeursAffectees(f, d); break;
            // The interval reader receives its item as a parameter, so the item is taken off the
            // request's text first. The other readers receive the request alone and take what they
            // need from it.
            case Lecteur::intervalle: analyseIntervalle(f, d, prendItem(d), 1, 2); break;
            case Lecteur::suite: analyseDefinitionSuite(f, d); break;
            case Lecteur::enveloppe: analyseMembresEnveloppe(f, d); break;
            case Lecteur::paires: analysePaires(f, d); break;
        }
    }

    // The column avant is what the request holds before the reading and antecedents the whole list
    // after it, so a reader that adds nothing must give back the same list.
    struct Cas {
        Lecteur lecteur;
        std::uint8_t code;
        std::string texte;
        Liste avant;  // antecedents already read
        Liste antecedents;
        std::uint16_t erreur;
        std::string nom1;   // on a refusal
        std::string reste;  // of the argument text
        std::uint8_t origine = 1;
    };

    void verifie(const std::vector<Cas>& cas) {
        for (const Cas& k : cas) {
            // The name is shared by all readings; without this, a refusal that names nothing could
            // pass on the name left by an earlier row.
            nomErreur1.vide();
            auto d = demande(k.code, k.texte, k.origine, k.avant);
            lit(k.lecteur, *d);
            const std::string ici = "reader " + std::to_string(static_cast<int>(k.lecteur)) + " code " +
                                    std::to_string(k.code) + " \"" + k.texte + "\"";
            EXPECT_EQ(d->erreur, k.erreur) << ici;
            // Pairs: the number of pairs, then their points.
            const std::size_t n = k.lecteur == Lecteur::paires && d->nombreAntecedents != 0
                                      ? 1u + 2u * d->nombreAntecedents
                                      : d->nombreAntecedents;
            // For pairs nombreAntecedents counts pairs, and slot 1 repeats that count before the
            // points. "(CA)(CD)" gives 2, so 1 + 2 * 2 = 5 entries are compared: 2, C, A, C, D.
            // When no pair was read, the count of 0 gives an empty list without the leading slot.
            EXPECT_EQ(Liste(d->antecedents.begin(), d->antecedents.begin() + static_cast<long>(n)), k.antecedents)
                << ici;
            // The analyser of formulas writes the names of its messages too: #1 is checked on refusals.
            if (k.erreur != 0 && k.nom1 != sansNom) { EXPECT_EQ(nomErreur1.str(), k.nom1) << ici; }
            // Checked on refusals as well: the item that failed is taken off the text like one
            // that was read.
            EXPECT_EQ(d->texteArguments.str(), k.reste) << ici;
        }
    }

    // Gives the expected form of a formula through the analyser itself, so the tables below do not
    // fix its coding by hand. The text is a copy and is rewritten in place.
    std::string normalise(std::string texte) const {
        std::uint16_t erreur = 0;
        normaliseExpression(f, texte, base::ChaineCourte::capacite, erreur);
        EXPECT_EQ(erreur, 0) << texte;
        return texte;
    }
};

std::string repete(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// One table of every compound reader: what it reads into the antecedents, its error and #1, and
// what it leaves of the argument text.
TEST_F(Composes, EveryCompoundReader) {
    // On an error the antecedents show how far the reading went: "(A,1) (B" keeps A, and a hull
    // keeps the refused object as well. The limit is ten expressions: ten weighted points pass,
    // and seven columns pass because three expressions come before theirs. The point or column
    // that goes over is already stored when the error is raised. For pairs, "(CB)(BA)" meets the
    // existing line (AB) in either order of its points, as "[CA]" does a segment, while "[BA)"
    // differs from "[AB)" because its origin counts. B and D at the same place stop a line or a
    // half-line but not a segment.
    verifie({
        {Lecteur::ponderes, 21, "(A,1) (B,2);G", {}, {A, B}, 0, "(A,1) (B,2)", "G"},
        {Lecteur::ponderes, 21, " ,(A, 1),(B,k)", {}, {A, B}, 0, " ,(A, 1),(B,k)", ""},
        {Lecteur::ponderes, 21, "(A,1) (B,-1)", {}, {A, B}, erreurSommeCoefficientsNulle, sansNom, ""},
        {Lecteur::ponderes, 21, "(A,min(1,2))", {}, {A}, 0, "(A,min(1,2))", ""},
        {Lecteur::ponderes, 21, "(A,1) (B", {}, {A}, erreurSyntaxe, sansNom, ""},
        {Lecteur::ponderes, 21, "A,1", {}, {}, erreurSyntaxe, sansNom, ""},
        {Lecteur::ponderes, 21, "(A 1)", {}, {}, erreurSyntaxe, sansNom, ""},
        {Lecteur::ponderes, 21, "() (A,1)", {}, {}, erreurDonneeManquante, sansNom, ""},
        {Lecteur::ponderes, 21, ";G", {}, {}, erreurDonneeManquante, sansNom, "G"},
        {Lecteur::ponderes, 21, "(Z,1)", {}, {}, erreurNomInconnu, "Z", ""},
        {Lecteur::ponderes, 21, "(k,1)", {}, {}, erreurObjetNeConvientPas, "k" + type(categorieReel), ""},
        {Lecteur::ponderes, 21, repete("(A,1)", 10), {}, Liste(10, A), 0, repete("(A,1)", 10), ""},
        {Lecteur::ponderes, 21, repete("(A,1)", 11), {}, Liste(11, A), erreurTropDExpressions, sansNom, ""},

        {Lecteur::colonnes, 127, "(k,2) (m,3);0", {}, {k, m}, 0, "(k,2) (m,3)", "0"},
        {Lecteur::colonnes, 127, "(k,k) (m,0)", {}, {k, m}, 0, "(k,k) (m,0)", ""},
        {Lecteur::colonnes, 127, "(m,2) (k,3)", {}, {}, erreurPremiereVariableLiee, "m", ""},
        {Lecteur::colonnes, 127, "(k,2)", {}, {k}, erreurDonneeManquante, sansNom, ""},
        {Lecteur::colonnes, 127, "(k,7) (m,1)", {}, {k}, erreurValeurIncorrecte, "7", ""},
        {Lecteur::colonnes, 127, "(k,2) (m, 1.5 )", {}, {k, m}, erreurValeurIncorrecte, "1.5", ""},
        {Lecteur::colonnes, 127, "(k,2) (A,1)", {}, {k}, erreurObjetNeConvientPas, "A" + type(categoriePoint), ""},
        {Lecteur::colonnes, 127, "(k,1)" + repete("(m,1)", 6), {}, Liste{k, m, m, m, m, m, m}, 0,
         "(k,1)" + repete("(m,1)", 6), ""},
        {Lecteur::colonnes, 127, "(k,1)" + repete("(m,1)", 7), {}, Liste{k, m, m, m, m, m, m, m},
         erreurTropDExpressions, sansNom, ""},

        {Lecteur::valeurs, 65, "3 B;q", {k, A}, {k, A, B}, 0, "3 B", "q"},
        {Lecteur::valeurs, 65, "2*(1 + 1), B, 9", {k, A}, {k, A, B}, 0, "2*(1 + 1), B, 9", ""},
        {Lecteur::valeurs, 65, "3", {k, A}, {k, A}, erreurDonneeManquante, sansNom, ""},
        {Lecteur::valeurs, 65, "", {k}, {k}, erreurDonneeManquante, sansNom, ""},
        {Lecteur::valeurs, 65, "3 Z", {k, A}, {k, A}, erreurNomInconnu, "Z", ""},
        {Lecteur::valeurs, 65, repete("1 ", 11), Liste(11, k), Liste(11, k), erreurTropDExpressions, sansNom,
         ""},

        {Lecteur::intervalle, 45, "5 2;a", {}, {}, 0, "5 2", "a"},
        {Lecteur::intervalle, 45, "(1 + 1),3", {}, {}, 0, "(1 + 1),3", ""},
        {Lecteur::intervalle, 45, "5", {}, {}, erreurBorneManquante, sansNom, ""},
        {Lecteur::intervalle, 45, " , ", {}, {}, erreurDonneeManquante, sansNom, ""},
        {Lecteur::intervalle, 45, "1 zz", {}, {}, erreurNomInconnu, "zz", ""},

        {Lecteur::suite, codeSuite, "w(n)=2*n;w", {}, {}, 0, "w(n)=2*n", "w"},
        {Lecteur::suite, codeSuite, "w(n) = 2 * n ;w", {}, {}, 0, "w(n) = 2 * n ", "w"},
        {Lecteur::suite, codeSuite, "w(n)=2*n;n", {}, {}, erreurNomSuite, sansNom, "n"},
        {Lecteur::suite, codeSuite, "w(n)=2*n;ww", {}, {}, erreurNomSuite, sansNom, "ww"},
        {Lecteur::suite, codeSuite, "w(n)=2*n;3", {}, {}, erreurNomSuite, sansNom, "3"},
        {Lecteur::suite, codeSuite, "w(n)=2*n", {}, {}, erreurNomSuite, sansNom, ""},
        {Lecteur::suite, codeSuite, "v(n)=2*n;w", {}, {}, erreurDefinitionSuite, "w", "w"},
        {Lecteur::suite, codeSuite, "w(n)2*n;w", {}, {}, erreurDefinitionSuite, "w", "w"},
        {Lecteur::suite, codeSuite, "w(n)=;w", {}, {}, erreurSyntaxe, sansNom, "w"},
        {Lecteur::suite, codeSuite, "2*n;w", {}, {}, 0, "2*n", "w", origineDialogue},
        {Lecteur::suite, codeSuiteRecurrenteOrdreUn, "w(n)=w(n-1)+2;w", {}, {}, 0, "w(n)=w(n-1)+2", "w"},
        {Lecteur::suite, codeSuiteRecurrenteOrdreDeux, "w(n)=w(n-1)+w(n-2);w;U1", {}, {}, 0,
         "w(n)=w(n-1)+w(n-2)", "w;U1"},

        {Lecteur::enveloppe, codePolygoneEnveloppe, "ABC T", {}, {A, B, C, T}, 0, "ABC T", ""},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "A,B (C);x", {}, {A, B, C}, 0, "A,B (C)", "x"},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "A H", {}, {A, H}, raisonNiPointNiPolygone,
         nomObjetAvecDelimiteurs(f, H), ""},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "A (AB)", {}, {A, AB}, raisonNiPointNiPolygone, "(AB)", ""},
        {Lecteur::enveloppe, codePolyedreEnveloppe, "A T H", {}, {A, T, H}, 0, "A T H", ""},
        {Lecteur::enveloppe, codePolyedreEnveloppe, "A P", {}, {A, P}, raisonNiPointNiPolygoneNiPolyedre,
         nomObjetAvecDelimiteurs(f, P), ""},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "BC B", {}, {B, C}, erreurObjetEnDouble, "B", ""},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "A Zq", {}, {A}, erreurNomInconnu, "Zq", ""},
        {Lecteur::enveloppe, codePolygoneEnveloppe, "A F", {}, {A}, erreurAccesInterdit, "F", "", 2},

        {Lecteur::paires, codeDemiDroiteDeuxPoints, "(CA)(CD)", {}, {2, C, A, C, D}, 0, "", ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(BC) (CD);u", {}, {2, B, C, C, D}, 0, "(BC) (CD)", "u"},
        {Lecteur::paires, codeDroiteDeuxPoints, "(AB)", {}, {1, A, B}, erreurCreeDeuxFois, "(AB)", ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(CB)(BA)", {}, {2, C, B, B, A}, erreurCreeDeuxFois, "(AB)", ""},
        {Lecteur::paires, codeDemiDroiteDeuxPoints, "[AB)", {}, {1, A, B}, erreurCreeDeuxFois, "[AB)", ""},
        {Lecteur::paires, codeDemiDroiteDeuxPoints, "[BA)", {}, {1, B, A}, 0, "[BA)", ""},
        {Lecteur::paires, codeSegmentDeuxPoints, "[CA]", {}, {1, C, A}, erreurCreeDeuxFois, "[AC]", ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(AA)", {}, {1, A, A}, erreurPointsIdentiques, sansNom, ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(ABC)", {}, {}, erreurNombreImpairDePoints, sansNom, ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(BD)", {}, {1, B, D}, raisonPointsConfondus, sansNom, ""},
        {Lecteur::paires, codeDemiDroiteDeuxPoints, "[BD)", {}, {1, B, D}, raisonPointsConfondus, sansNom, ""},
        {Lecteur::paires, codeSegmentDeuxPoints, "[BD]", {}, {1, B, D}, 0, "[BD]", ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "(AZ)", {}, {}, erreurNomInconnu, "Z", ""},
        {Lecteur::paires, codeDroiteDeuxPoints, "", {}, {}, erreurDonneeManquante, sansNom, ""},
    });
}

TEST_F(Composes, WeightedPointsFillTheirSlots) {
    auto d = demande(codeBarycentre, "(A,2) (B,k) (C,3)");
    analysePointsPonderes(f, *d);
    EXPECT_EQ(d->erreur, 0);
    const TdescripteurObjet& o = d->descripteurDemande;
    // The counts on the descriptor follow the text: three points take three antecedents and three
    // expressions, and three reals for the coordinates come before the three of the coefficients,
    // 6 in all.
    EXPECT_EQ(o.nbAntecedents, 3);
    EXPECT_EQ(o.nbExpressions, 3);
    EXPECT_EQ(o.nbReels, 6);
    // A constant coefficient also goes to the real three after its expression.
    EXPECT_DOUBLE_EQ(d->reels[3], 2);
    EXPECT_DOUBLE_EQ(d->reels[5], 3);
    EXPECT_TRUE(d->expressionsDemande[0].estConstante);
    EXPECT_FALSE(d->expressionsDemande[1].estConstante);

    // Constant coefficients adding up to 0 only when every one is a constant.
    d = demande(codeBarycentre, "(A,1) (B,k) (C,-1)");
    analysePointsPonderes(f, *d);
    EXPECT_EQ(d->erreur, 0);
}

TEST_F(Composes, TableColumnsAndAssignedValuesFillTheirSlots) {
    auto d = demande(codeTableauValeurs, "(k,2) (m,k)");
    analyseColonnesTableau(f, *d);
    ASSERT_EQ(d->erreur, 0);
    EXPECT_EQ(d->descripteurDemande.nbAntecedents, 2);
    // The columns begin at expression 4 and real 4, after three others, so two columns give 3 + 2
    // = 5 of each.
    EXPECT_EQ(d->descripteurDemande.nbExpressions, 5);
    EXPECT_EQ(d->descripteurDemande.nbReels, 5);
    EXPECT_DOUBLE_EQ(d->reels[3], 2);  // expression 4, real 4
    EXPECT_FALSE(d->expressionsDemande[4].estConstante);

    // The objects to assign are already there, and each value is read according to its object: k
    // takes the number 4, A the point B, m the number 5. The point joins the antecedents as the
    // fourth, while the numbers take expressions 1 and 2, with no gap for the point between them.
    d = demande(codeAffectationsDirectes, "4 B 5", 1, {k, A, m});
    analyseValeursAffectees(f, *d);
    ASSERT_EQ(d->erreur, 0);
    EXPECT_EQ(d->nombreAntecedents, 4);
    EXPECT_EQ(d->antecedents[3], B);
    EXPECT_DOUBLE_EQ(d->reels[0], 4);
    EXPECT_DOUBLE_EQ(d->reels[1], 5);
    EXPECT_EQ(d->descripteurDemande.nbExpressions, 2);
}

// Points appended to the antecedents stop at the request's 250 with 535, writing nothing past
// them.
TEST_F(Composes, AppendedPointsStopAtTheRequestsCapacity) {
    // Half of the places are objects to assign and the other half their values, which fills the
    // request exactly: 125 + 125 = 250.
    const int moitie = capaciteAntecedentsDemande / 2;
    auto d = demande(codeAffectationsDirectes, repete("B ", moitie), 1, Liste(moitie, A));
    analyseValeursAffectees(f, *d);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_EQ(d->nombreAntecedents, capaciteAntecedentsDemande);
    EXPECT_EQ(d->antecedents.back(), B);

    // One more on each side: 126 objects leave 124 places, so the 125th value is the one that
    // raises the error. The count must stay at the capacity and the last place keep the point
    // written there.
    d = demande(codeAffectationsDirectes, repete("B ", moitie + 1), 1, Liste(moitie + 1, A));
    analyseValeursAffectees(f, *d);
    EXPECT_EQ(d->erreur, erreurStructureSaturee);
    EXPECT_EQ(d->nombreAntecedents, capaciteAntecedentsDemande);
    EXPECT_EQ(d->antecedents.back(), B);
}

TEST_F(Composes, AnIntervalIsStoredLowBoundFirst) {
    struct Cas {
        const char* texte;
        double basse, haute;
    } cas[] = {{"5 2", 2, 5}, {"2 5", 2, 5}, {"5,-2", -2, 5}, {"3 3", 3, 3}};
    for (const Cas& c : cas) {
        // The request's own text stays empty, as the interval is passed directly. The two numbers
        // at the end of the call are the first expression and the first real to fill, so the
        // values land in reals 2 and 3.
        auto d = demande(codeReelDansIntervalle, "");
        analyseIntervalle(f, *d, c.texte, 1, 2);
        EXPECT_EQ(d->erreur, 0) << c.texte;
        EXPECT_DOUBLE_EQ(d->reels[1], c.basse) << c.texte;
        EXPECT_DOUBLE_EQ(d->reels[2], c.haute) << c.texte;
        // The expressions go with their values.
        EXPECT_DOUBLE_EQ(d->expressionsDemande[0].constantes[0], c.basse) << c.texte;
        EXPECT_DOUBLE_EQ(d->expressionsDemande[1].constantes[0], c.haute) << c.texte;
    }
    // A bound that is a formula keeps the order written.
    auto d = demande(codeReelDansIntervalle, "");
    // The value of k is not fixed, so the two bounds cannot be put in order for good; 5 stays in
    // real 2 although it was written first.
    analyseIntervalle(f, *d, "5 k", 1, 2);
    EXPECT_EQ(d->erreur, 0);
    EXPECT_DOUBLE_EQ(d->reels[1], 5);
    EXPECT_FALSE(d->expressionsDemande[1].estConstante);
}

TEST_F(Composes, ASequenceIsDefinedInNAndItsPreviousTerms) {
    // Stored in the analyser's coded form, the dummy variables lettered in order: n is A, the
    // previous terms B and C.
    struct Cas {
        // The number of variables grows with the order of the sequence: n alone, then one or two
        // previous terms, which gives 1, 2 and 3.
        std::uint8_t code;
        const char* texte;
        std::string stocke;
        std::uint8_t variables;
    } cas[] = {
        {codeSuite, "w(n)=2*n;w", "2*A", 1},
        {codeSuiteRecurrenteOrdreUn, "w(n)=w(n-1)+2;w", "B+2", 2},
        {codeSuiteRecurrenteOrdreDeux, "w(n)=w(n-1)+w(n-2);w", "B+C", 3},
    };
    for (const Cas& c : cas) {
        auto d = demande(c.code, c.texte);
        analyseDefinitionSuite(f, *d);
        EXPECT_EQ(d->erreur, 0) << c.texte;
        // The definition is the second expression; the first is kept for the starting index, which
        // is not part of these texts.
        const TanalyseExpression& x = d->expressionsDemande[1];
        EXPECT_EQ(x.texteCode.str(), c.stocke) << c.texte;
        EXPECT_EQ(x.nbVariables, c.variables) << c.texte;
    }
    // This shared value must be back at 0 once a definition has been read, whatever its code, or
    // later formulas would be analysed as if one were still open.
    EXPECT_EQ(codeSuiteEnDefinition, 0);

    // A constant definition also gives real 2.
    auto d = demande(codeSuite, "w(n)=7;w");
    analyseDefinitionSuite(f, *d);
    EXPECT_EQ(d->erreur, 0);
    // The value 7 does not depend on n, so it can be stored as a real during the reading, as other
    // constants are.
    EXPECT_DOUBLE_EQ(d->reels[1], 7);

    // Written with its unit of length, the name is still the item after the definition.
    d = demande(codeSuiteRecurrenteOrdreUn, "u(n)=u(n-1)+AB;u;U1");
    analyseDefinitionSuite(f, *d);
    EXPECT_EQ(d->erreur, 0);
    // Only the beginning is compared, the part that shows the previous term coded as B; the coding
    // of the length after it is left open.
    EXPECT_EQ(d->expressionsDemande[1].texteCode.str().substr(0, 2), "B+");
    EXPECT_EQ(d->uniteRequise, 1);
    EXPECT_EQ(d->texteArguments.str(), "u;U1");
}

// The members a hull may take, as the construction table names them.
TEST(Enveloppes, MembersByConstructionCode) {
    // Turns a list of code ranges into one yes or no for each of the 256 codes. Both ends of a
    // range are included, so a single code is written twice, as {105, 105}.
    const auto codes = [](std::initializer_list<std::pair<int, int>> plages) {
        std::array<bool, 256> r{};
        for (auto [a, b] : plages)
            for (int c = a; c <= b; ++c) r[static_cast<std::size_t>(c)] = true;
        return r;
    };
    const auto points = codes({{1, 21}, {24, 29}, {105, 105}, {132, 134}, {136, 137}, {139, 140}, {148, 148},
                               {161, 161}, {189, 189}, {192, 192}, {202, 203}, {206, 206}});
    const auto polygones = codes({{135, 135}, {138, 138}, {155, 156}, {209, 209}, {254, 254}});
    const auto polyedres = codes({{150, 150}, {174, 174}, {176, 176}, {181, 181}, {211, 213}, {249, 249}});
    // All the codes are tried, including 0 and those in no list, so a code accepted by mistake
    // fails as surely as one that is missing. A new construction that gives a point, a polygon or
    // a polyhedron has to be entered in the lists above.
    for (int c = 0; c < 256; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // The second parameter tells whether polyhedra may be members: false for the hull that
        // makes a polygon, true for the one that makes a polyhedron. Points and polygons are
        // accepted in both.
        EXPECT_EQ(codeMembreEnveloppe(static_cast<std::uint16_t>(c), false), points[i] || polygones[i]) << c;
        EXPECT_EQ(codeMembreEnveloppe(static_cast<std::uint16_t>(c), true), points[i] || polygones[i] || polyedres[i])
            << c;
    }
}

TEST_F(Composes, PairsNeedRoomForEveryObject) {
    // The test changes the count alone and adds no object to the figure, so the true value is kept
    // to be put back at the end.
    const std::uint8_t compte = f.nombreObjets;
    // Each pair creates one object. Two pairs on top of 248 make 250, which still fits; on top of
    // 249 they would make 251 and are refused before any creation.
    f.nombreObjets = 248;
    auto d = demande(codeDemiDroiteDeuxPoints, "[BA)[CA)");
    analysePaires(f, *d);
    EXPECT_EQ(d->erreur, 0);
    f.nombreObjets = 249;
    d = demande(codeDemiDroiteDeuxPoints, "[BA)[CA)");
    analysePaires(f, *d);
    EXPECT_EQ(d->erreur, erreurTropDeCreations);
    f.nombreObjets = compte;
}

TEST_F(Composes, TheDialogCountsTheFieldsRead) {
    // The same model is kept for the three readings, so its counter goes on from one request to
    // the next instead of starting again.
    TmodeleDialogue modele{};
    f.modeleDialogue = &modele;
    auto d = demande(codeBarycentre, "(A,1) (B,1)", origineDialogue);
    analysePointsPonderes(f, *d);
    EXPECT_EQ(modele.compteurArguments, 1);
    EXPECT_EQ(modele.argumentEnErreur, 0);
    d = demande(codeSuite, "2*n;w", origineDialogue);
    analyseDefinitionSuite(f, *d);
    // A definition is one more field: the counter goes from 1 to 2, and the name after it is not
    // counted, as this reader leaves it in the text.
    EXPECT_EQ(modele.compteurArguments, 2);
    d = demande(codeBarycentre, "(Z,1)", origineDialogue);
    analysePointsPonderes(f, *d);
    // A field that fails does not move the counter. With premierArgument left at 0, the field
    // reported is the number already read, 2; in a dialog that starts at 1, a failure on the first
    // field gives 1.
    EXPECT_EQ(modele.compteurArguments, 2);
    EXPECT_EQ(modele.argumentEnErreur, 2);
    // The model is local to this test and the figure outlives it, so the pointer is removed before
    // the function ends.
    f.modeleDialogue = nullptr;
}

TEST_F(Composes, DialogFieldsAreRewrittenInTheirStoredForm) {
    // The expected text is checked after refusals too, since a field that is refused must come
    // back exactly as it was typed.
    struct Cas {
        int lecteur;  // 0 weighted points, 1 objects or expressions, 2 expressions
        std::string texte;
        std::uint16_t erreur;
        std::string resultat;
    };
    // The stored form of an object in a field, written with the backslashes doubled for C++: the
    // text itself is \A;s:A\, seven characters long.
    const std::string a = "\\A;s:A\\", b = "\\B;s:B\\";
    // Each entry is written again with one space in front and without the commas that separated
    // entries: "A, 2*k B" becomes three entries, each after a space. The comma inside a weighted
    // point stays. In the second list a name of an object gives the object's form, but k counts as
    // an expression, and in the third list even A is treated as one.
    const Cas cas[] = {
        {0, "(A,1) (B, k)", 0, " (" + a + "," + normalise("1") + ") (" + b + "," + normalise(" k") + ")"},
        {0, "", erreurDonneeManquante, ""},
        {0, " , ", erreurDonneeManquante, " , "},
        {0, "(A,1", erreurSyntaxe, "(A,1"},
        {0, "(A,1) ()", erreurDonneeManquante, "(A,1) ()"},
        {0, "(Z,1)", erreurNomInconnu, "(Z,1)"},
        {1, "A, 2*k B", 0, " " + a + " " + normalise("2*k") + " " + b},
        {1, "k (1 + 2)", 0, " " + normalise("k") + " " + normalise("(1 + 2)")},
        {1, " ", erreurDonneeManquante, " "},
        {2, "1, k", 0, " " + normalise("1") + " " + normalise("k")},
        {2, "A", 0, " " + normalise("A")},
        {2, "", erreurDonneeManquante, ""},
    };
    for (const Cas& c : cas) {
        // The functions rewrite the string they receive, so each case works on a copy of its text.
        std::string texte = c.texte;
        std::uint16_t erreur = 0;
        if (c.lecteur == 0) analyseListePointsPonderes(f, texte, base::ChaineCourte::capacite, erreur);
        if (c.lecteur == 1) analyseListeObjetsOuExpressions(f, texte, base::ChaineCourte::capacite, erreur);
        if (c.lecteur == 2) analyseListeExpressions(f, texte, base::ChaineCourte::capacite, erreur);
        EXPECT_EQ(erreur, c.erreur) << c.texte;
        EXPECT_EQ(texte, c.resultat) << c.texte;
    }
    // A formula the analyser refuses stops the rewriting and leaves the field as typed.
    std::string texte = "A 2*";
    // The error is an in-out parameter that the caller has to set to 0; it is set again before the
    // last reading below, which would otherwise start with the refusal of "A 2*".
    std::uint16_t erreur = 0;
    analyseListeObjetsOuExpressions(f, texte, base::ChaineCourte::capacite, erreur);
    // The exact error is the analyser's own, so it is enough that it is a refusal. The object A
    // before it was already read, and yet no part of its rewriting may reach the field.
    EXPECT_GT(erreur, dernierCodeNonBloquant);
    EXPECT_EQ(texte, "A 2*");
    // The result is cut to the field's capacity.
    texte = "(A,1) (B,1)";
    erreur = 0;
    // A capacity of 8 leaves room for the space, the bracket and six characters of the first
    // object. The cut falls inside the object's form, before its closing backslash, and no error
    // tells the caller of it.
    analyseListePointsPonderes(f, texte, 8, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(texte, " (" + a.substr(0, 6));
}

}  // namespace
