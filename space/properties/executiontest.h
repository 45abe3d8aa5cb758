#pragma once
// The test driver: a relation evaluated on the figure as it stands, or over random trials of its
// free objects, the figure put back on every way out.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"
#include "space/properties/objetslibres.h"
#include "space/properties/relations.h"

namespace kr {

constexpr std::size_t longueurMaxTexteTest = 80;
constexpr std::uint8_t nombreEssaisAleatoires = 50;
constexpr int nombrePointsFonctionTest = 100;  // sample points of an equality of functions
constexpr int nombreMaxItemsTest = 10;
constexpr int nombreMaxReelsLus = 40;
constexpr double ecartVariable = 0.1;  // a real that moves by this much is variable

// Outcomes of the request builders.
enum : int {
    issueTestVraie = 0,
    issueTestFausse = 1,       // or the arguments did not resolve
    issuePremierIndefini = 2,  // the first argument undefined (some but not all), or any undefined now
    issueSecondIndefini = 3,
    issuePlageInutilisable = 4,  // the interval or sample count of functions or sequences
};

// What executeDemandeDeTest asks of each category, and of the support of a point.
std::uint8_t typeRelationEgalite(TcategorieObjet categorie);        // 0 without an equality
std::uint8_t typeRelationAppartenance(TcategorieObjet categorie);   // 0 for no support

// One test request.
struct TdemandeDeTest {
    TfigureKorimble* figure{};
    std::uint8_t typeRelation{};
    std::uint8_t tolerance{};
    std::string texte;  // at most 80 characters, then ";100" for functions
};

// Every request varies every free object, 50 times.
struct TparametresEssais {
    std::uint8_t nombreEssais = nombreEssaisAleatoires;
};

// The figure copied into a record of the test's own, put back and freed on every way out,
// whatever the depth of the stack of backups the caller is at.
class CopieFigureTest {
public:
    explicit CopieFigureTest(TfigureKorimble& figure);
    ~CopieFigureTest();
    CopieFigureTest(const CopieFigureTest&) = delete;
    CopieFigureTest& operator=(const CopieFigureTest&) = delete;

private:
    TfigureKorimble& figure_;
    TfigureKorimble* copie_ = nullptr;
};

// The direct test and the formal one: the result preset 0, 1, 0, 0, 0, then filled.
void testeAvecValeursActuelles(const TdemandeDeTest& demande, TresultatTest& resultat);
void testeParAgitation(const TdemandeDeTest& demande, const TparametresEssais& parametres, TresultatTest& resultat);
// The trials of a formal test on the figure's free objects listed; gives the number of
// evaluations made (at most the trials + 1).
int effectueEssaisAleatoires(TfigureKorimble& figure, std::uint8_t type, const TargumentsRelation& arguments,
                             const TlisteObjetsLibres& libres, const TparametresEssais& parametres,
                             TresultatTest& resultat);
// Counters of ranks 1 to 10: the first k with c(k) >= c(k + 1), else 10. With two ranks
// counted, the one counted more often, 1 on a tie.
std::uint8_t rangIndefiniDominant(const std::array<std::uint8_t, nombreMaxItemsTest>& compteurs);

// The argument text resolved for the relation type; false when it does not fit (a name that
// resolves to nothing, a wrong category or item count, more than 10 items). An undefined object
// is no failure. A type 49 item that is no arc shows the box "Test impossible".
bool analyseArgumentsDeTest(const TfigureKorimble& figure, std::uint8_t type, std::string_view texte,
                            TargumentsRelation& arguments);

// The reals of an object, at most 40.
struct TreelsObjet {
    int nombre{};
    std::array<double, nombreMaxReelsLus> valeurs{};
};
TreelsObjet litReelsObjet(const TfigureKorimble& figure, int objet);
// No real differs by 0.1 or more.
bool reelsInchanges(const TreelsObjet& avant, const TreelsObjet& apres);
// The designated object's reals move over the trials.
bool testeObjetVariable(TfigureKorimble& figure, std::string_view texte, const TparametresEssais& parametres);
// The named object is free or built, at some depth, from a free object.
bool testeAntecedentsVariables(const TfigureKorimble& figure, std::string_view texte);

// Outcomes: 0 the property holds, 1 it does not, 2 to 4 the special outcomes of each request.
// The direct flag asks for the test on the current figure; otherwise the formal test runs.
// Equality of two objects of one category; a category without an equality gives 1.
int executeDemandeDeTest(TfigureKorimble& figure, std::string_view texte, TcategorieObjet categorie, bool direct,
                         std::uint8_t tolerance);
// Points on a support of the category; 0, 1, or 2 for a direct test with an undefined argument.
int executeDemandeDeTestDAppartenance(TfigureKorimble& figure, std::string_view texte,
                                      TcategorieObjet categorieSupport, bool direct, std::uint8_t tolerance);
int executeDemandeDeTestDeDroites(TfigureKorimble& figure, std::string_view texte, std::uint8_t typeRelation,
                                  bool direct, std::uint8_t tolerance);
// Without tolerance; 0 to 3.
int executeDemandeDeTestDOrdre(TfigureKorimble& figure, std::string_view texte, std::uint8_t typeRelation,
                               bool direct);
// Mode 1: the object is variable; 2: it has a variable antecedent. 0 holds, 1 does not.
int testeVariabilite(TfigureKorimble& figure, std::string_view texteObjet, std::uint8_t mode);

}  // namespace kr
