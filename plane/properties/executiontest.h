#pragma once
// The test driver: a request (a relation between the objects of an argument text, with a
// tolerance) decided on the current figure, or in general position: on the current figure and
// after each of 50 random moves of its free objects, the figure being put back afterwards.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plane/model/figure.h"
#include "plane/properties/argumentstest.h"
#include "plane/properties/objetslibres.h"
#include "plane/properties/relations.h"

namespace vr {

constexpr std::size_t longueurMaxTexteTest = 80;
constexpr std::uint8_t nombreAgitations = 50;
constexpr int nombrePointsEchantillon = 100;  // functions compared by the equality front-end

// Where a request is decided.
enum : std::uint8_t {
    modeEnGeneral = 0,     // the current figure, then random moves of the free objects
    modeFigureActuelle = 1,
};

// Outcomes of the front-ends.
enum : int {
    issueVraie = 0,
    issueFausse = 1,            // or the arguments did not resolve
    issuePremierNonDefini = 2,  // point-on and line front-ends: an argument undefined now
    issueSecondNonDefini = 3,
    issueEchantillonnage = 4,   // the sampling parameters of functions or sequences
};

struct TdemandeTest {
    TfigureVarenda* figure{};
    std::uint8_t genreRelation{};
    std::uint8_t tolerance{};
    std::string texte;  // at most 80 characters, 84 with the sample count of functions
};

// The settings of a test in general position; every test uses the defaults.
struct TreglagesAgitation {
    std::string nomsAAgiter;  // empty: every free object
    std::string nomsFixes;
    std::uint8_t nombreAgitations = vr::nombreAgitations;
};

// A copy of the figure made before its free objects move, put back whatever happens to the
// trials, then freed. It is the test's own: any backup a command keeps stays untouched.
class CopieDeTest {
public:
    explicit CopieDeTest(TfigureVarenda& figure);
    ~CopieDeTest();
    CopieDeTest(const CopieDeTest&) = delete;
    CopieDeTest& operator=(const CopieDeTest&) = delete;

private:
    TfigureVarenda& figure_;
    TfigureVarenda* copie_ = nullptr;
    std::vector<TsommetEcran> points_;
};

// The three records of one front-end call.
struct TtravailTest {
    TdemandeTest demande;
    TreglagesAgitation reglages;
    TresultatTest resultat;
};
TtravailTest nouveauTravailTest(TfigureVarenda& figure);

void testeAvecValeursActuelles(const TdemandeTest& demande, TresultatTest& resultat);
void testeParAgitation(const TdemandeTest& demande, const TreglagesAgitation& reglages, TresultatTest& resultat);
// The trials of a test in general position on the figure's free objects listed by name; gives
// the number of evaluations made (agitations + 1 when the relation always held).
int effectueEssaisAleatoires(TfigureVarenda& figure, std::uint8_t genre, const TargumentsTest& arguments,
                              const TlisteNomsTest& libres, std::uint8_t agitations, TresultatTest& resultat);
void tireValeursAleatoires(TfigureVarenda& figure, const TobjetsLibresTest& libres);
// The first i in 1..9 with c(i) >= c(i + 1), else 10: with two positions counted, the one
// counted more often, the first on a tie.
std::uint8_t argumentLePlusSouventIndefini(const std::array<std::uint8_t, nombreMaxChampsTest>& compteurs);

// Front-ends. The text is cut to 80 characters.
// Equality of objects of the category given: points, segments, lines, half-lines, circles,
// arcs, frames, reals, functions (at 100 points), units, rectangles, polygons, vectors,
// transformations, half-planes and sequences; a category without equality gives 1.
int executeDemandeDeTest(TfigureVarenda& figure, std::string_view texte, std::uint8_t categorie,
                         std::uint8_t tolerance, std::uint8_t mode);
// A point on a support of the category given (segment, line, half-line, circle, arc).
int executeDemandeDeTestDAppartenance(TfigureVarenda& figure, std::string_view texte, std::uint8_t categorie,
                                      std::uint8_t tolerance, std::uint8_t mode);
// Parallel (21) or orthogonal (22) lines.
int executeDemandeDeTestDeDroites(TfigureVarenda& figure, std::string_view texte, std::uint8_t genre,
                                  std::uint8_t tolerance, std::uint8_t mode);
// Order of two values (62), without tolerance.
int executeDemandeDeTestDOrdre(TfigureVarenda& figure, std::string_view texte, std::uint8_t genre, std::uint8_t mode);

// The relation kind compared by executeDemandeDeTest for the category; 0 when none.
std::uint8_t genreEgalitePourCategorie(std::uint8_t categorie);

}  // namespace vr
