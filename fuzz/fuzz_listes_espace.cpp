// Any bytes as a list or compound argument of a space figure: every list reader stops at the end
// of its destination, a request's antecedents stay within 250, expressions within 10, and the
// rewritten dialog fields within their capacity; the figure is never changed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "space/foundation/objets.h"
#include "space/model/tests/objetessai.h"
#include "space/text/composes.h"
#include "space/text/listes.h"

namespace {

using namespace kr;

// Small figure the readers look names up in: points, a line, a segment, a real, a calculation, a
// polygon and a trace output, so that each kind of list can find objects of its own kind and
// objects it must refuse.
struct Figure {
    essai::FigureNeuve figure;
    Figure() {
        TfigureKorimble& f = *figure;
        const auto point = [&f](const char* nom, double x, double y, double z) {
            return essai::creeObjet(f, codePointLibreEspace, nom, {}, {x, y, z, 0}, {"0"});
        };
        const std::uint8_t A = point("A", 0, 0, 0), B = point("B", 4, 0, 0), C = point("C", 0, 4, 0);
        // D has the coordinates of B, so a text naming both gives two distinct objects at one
        // position.
        point("D", 4, 0, 0);
        point("A'", 1, 1, 1);
        essai::creeObjet(f, codeDroiteDeuxPoints, "", {A, B}, {0, 0, 0, 4, 0, 0});
        essai::creeObjet(f, codeSegmentDeuxPoints, "", {A, C}, {0, 0, 0, 0, 4, 0});
        essai::creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 3}, {"3"});
        essai::creeObjet(f, codeCalculAlgebrique, "m", {}, {4}, {"k+1"});
        essai::creeObjet(f, codePolygoneSommets, "T", {A, B, C});
        essai::creeObjet(f, codeSortieModeTrace, "q");
        const std::uint8_t F = point("F", 6, 6, 6);
        // F exists and bears a name, but its access mark is set; a reader can thus meet a name
        // that resolves to an object under this mark.
        fixeMarqueObjet(objetNumero(f, F), marqueAccesInterdit, true);
    }
};

// Built on the first call and never freed. Each input reads the same figure, so whatever a reader
// changed in it would carry over to the next input.
Figure& figure() {
    static Figure* f = new Figure;
    return *f;
}

using Lecture = void (*)(const TfigureKorimble&, std::string_view, std::uint8_t, std::uint8_t&,
                         std::span<std::uint8_t>, std::uint16_t&);
// These readers share one signature, so the same destination check runs on each of them.
constexpr Lecture lectures[] = {
    analyseListeObjets,           analyseListeSimple,        analyseListeObjetsModifiables,
    analyseListeObjetsLibres,     analyseListeObjetsDessinables, analyseListeObjetsRenommables,
    analyseListeCommandes,        analyseListeTracables,     analyseListeObjetsDonnes,
    analyseSommetsPolygone,       analyseSommetsPolyedre,
};

using LectureDemande = void (*)(const TfigureKorimble&, TdemandeCreation&);
// Each request reader goes with the construction code put in the request before the call.
// analysePaires appears twice because it serves both the line and the half-line.
constexpr std::pair<LectureDemande, std::uint8_t> lecturesDemande[] = {
    {analysePointsPonderes, codeBarycentre},
    {analyseColonnesTableau, codeTableauValeurs},
    {analyseValeursAffectees, codeAffectationsDirectes},
    {analyseDefinitionSuite, codeSuiteRecurrenteOrdreDeux},
    {analyseMembresEnveloppe, codePolyedreEnveloppe},
    {analysePaires, codeDroiteDeuxPoints},
    {analysePaires, codeDemiDroiteDeuxPoints},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // The view carries its length, so zero bytes inside the input reach the readers like other
    // characters. Bytes past 300 are ignored.
    const std::string_view texte(reinterpret_cast<const char*>(donnees), std::min<std::size_t>(taille, 300));
    TfigureKorimble& f = *figure().figure;
    // Taken before the first reader runs, for the comparison at the end.
    const std::uint8_t objets = f.nombreObjets;
    initialiseFormules();

    for (std::uint8_t tolerance : {0, 1}) {
        f.lignesSurFigureExistante = tolerance;
        for (Lecture lecture : lectures) {
            // Two destination sizes are tried: a short one that a list of four objects already
            // overfills, and the full capacity of a request.
            for (std::size_t place : {std::size_t{3}, std::size_t{capaciteAntecedentsDemande}}) {
                std::array<std::uint8_t, capaciteAntecedentsDemande + 1> liste{};
                // The array is one longer than the largest destination, and the element just past
                // the span holds 77. With a place of 3 the reader may write elements 0 to 2, and
                // element 3 must still be 77 afterwards. This catches a write past the end even
                // when the returned count looks right.
                liste[place] = 77;
                std::uint8_t nombre = 0;
                std::uint16_t erreur = 0;
                lecture(f, texte, 2, nombre, std::span<std::uint8_t>(liste).first(place), erreur);
                if (nombre > place || liste[place] != 77) std::abort();
            }
        }
    }
    // The figure outlives this call, so the setting goes back to 0 for the readers below and for
    // the next input.
    f.lignesSurFigureExistante = 0;

    TensembleObjets ensemble{};
    std::uint16_t erreur = 0;
    // The results of this reader and of the next are not examined: the calls only have to return.
    analyseEnsembleObjets(f, texte, 2, ensemble, erreur);
    ensembleObjetsNommes(f, texte);
    TlisteNombres valeurs{};
    std::uint8_t nombre = 0;
    erreur = 0;
    analyseListeNombres(f, texte, 1, nombre, valeurs, erreur);
    if (nombre > capaciteListeNombres) std::abort();

    // One request on the heap serves all the readers; it is reset at the top of each turn so that
    // no antecedent or expression passes from one to the next.
    auto d = std::make_unique<TdemandeCreation>();
    for (auto [lecture, code] : lecturesDemande) {
        *d = TdemandeCreation{};
        d->code = code;
        d->origine = 1;
        d->depuisPhrase = 1;
        d->texteArguments.affecte(texte);
        // Direct assignments take their objects first: as many points as there are bytes.
        if (code == codeAffectationsDirectes) {
            // Five bytes of input give five antecedents; a longer input is capped, which keeps
            // both the cast and the fill below within the capacity.
            d->nombreAntecedents = static_cast<std::uint8_t>(std::min<std::size_t>(taille, capaciteAntecedentsDemande));
            std::fill_n(d->antecedents.begin(), d->nombreAntecedents, std::uint8_t{14});
        }
        lecture(f, *d);
        const TdescripteurObjet& o = d->descripteurDemande;
        // The request's error is not consulted: the counts must stay within their limits even when
        // the text is refused.
        if (d->nombreAntecedents > capaciteAntecedentsDemande || o.nbExpressions > capaciteExpressionsDemande)
            std::abort();
    }
    erreur = 0;
    // The request still holds what the last turn of the loop left in it.
    analyseIntervalle(f, *d, texte, 1, 2);

    for (int i = 0; i < 3; ++i) {
        // A fresh copy for each reader, since the field is rewritten in place.
        std::string champ(texte);
        erreur = 0;
        if (i == 0) analyseListePointsPonderes(f, champ, 80, erreur);
        if (i == 1) analyseListeObjetsOuExpressions(f, champ, 80, erreur);
        if (i == 2) analyseListeExpressions(f, champ, 80, erreur);
        // The limit of 80 binds only an accepted field. A refused text of 300 characters may stay
        // as long as it was.
        if (erreur == 0 && champ.size() > 80) std::abort();
    }
    // Both values outlive the call, so an object added or a sequence definition left open would
    // alter how the next input is read.
    if (f.nombreObjets != objets || codeSuiteEnDefinition != 0) std::abort();
    return 0;
}
