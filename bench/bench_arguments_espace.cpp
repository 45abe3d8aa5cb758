// Reading the argument texts of a 250-object space figure that uses every family of
// constructions (free objects, points, lines and planes, circles, transformations, numbers and
// functions, curves and loci, solids, displays, commands): each object's creation request read
// again by the argument reader, as a figure that is loaded or undone reads it. Goal: the whole
// figure under 20 ms. The figure is built once, through the creation road and the same texts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "space/foundation/catalogue.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/descripteurobjet.h"
#include "space/model/prototypes.h"
#include "space/model/tests/objetessai.h"
#include "space/solids/calculssolides.h"
#include "space/text/argumentscommande.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace {

using namespace kr;

// One creation request: the construction's code and its argument text, which ends here with the
// name of the object to create.
struct Ligne {
    std::uint16_t code;
    std::string texte;
};

// One block of objects, "#" standing for the block's number; every name stays within 4
// characters. Sequences take one letter each, given apart.
const std::vector<Ligne>& modeleBloc() {
    // The order matters: a line uses only objects made by lines above it in the same block, or
    // names that no line makes, such as Uxyz and vec(i), which must exist already. A new line goes
    // below the ones that make its operands, and its name must differ from the others once the
    // number is in.
    static const std::vector<Ligne> lignes = {
        // Free objects.
        {codePointLibreEspace, "A#"},
        {codePointLibreEspace, "B#"},
        {codePointLibreEspace, "C#"},
        {codePointLibreEspace, "D#"},
        {codeVariableReelleLibre, "k#"},
        {codeVariableEntiereLibre, "e#"},
        {codeEntierDansIntervalle, "0,5;n#"},
        {codeReelDansIntervalle, "0,1;r#"},
        // Lines, planes, points on them.
        {codePlanNomme, "A#B#C#;p#"},
        {codeSegmentNomme, "A#B#;s#"},
        {codeDroiteNommee, "(A#C#);d#"},
        {codeDemiDroiteOriginePoint, "A#;B#;h#"},
        {codePointSurSegment, "s#;E#"},
        {codePointSurDemiDroite, "h#;F#"},
        {codePointSurDroite, "d#;G#"},
        {codePointLibrePlan, "p#;W#"},
        {codeMilieu, "[A#B#];M#"},
        {codeCentreGravite, "E#B#C#;Q#"},
        {codeIntersectionDroites, "d#;(A#B#);I#"},
        {codeParallele, "D#;d#;l#"},
        {codeIntersectionDroitePlan, "(A#D#);p#;J#"},
        {codePlanMediateur, "[A#D#];pm#"},
        {codePlanMuniRepere, "A#;vec(i);vec(j);pr#"},
        {codePointCoordonneesPlan, "pr#;1;k#;K#"},
        // Circles, spheres, solids.
        {codeCercleCentreRayon, "Uxyz;p#;A#;2;c#"},
        {codePointSurCercle, "c#;H#"},
        {codeCentreCercle, "c#;O#"},
        {codeSphere, "Uxyz;A#;3;sh#"},
        {codePointLibreSphere, "sh#;S#"},
        {codePolygoneSommets, "A#B#C#;T#"},
        {codePointLibrePolygone, "T#;X#"},
        {codePolyedreSommets, "A#B#C#D#;py#"},
        {codeCylindre, "Uxyz;[A#B#];1;cy#"},
        {codeCone, "Uxyz;A#;B#;1;co#"},
        {codeTroncCone, "Uxyz;A#;1;B#;2;tc#"},
        {codePrismeRegulier, "Uxyz;(A#B#);2;C#;5;pz#"},
        {codePatron, "py#;0.5;pa#"},
        // Transformations and images.
        {codeSymetrieCentrale, "A#;sc#"},
        {codeImageTransformation, "sc#;B#;L#"},
        {codeImageSymetrieCentrale, "A#;C#;N#"},
        {codeImageTranslationVecteur, "vec(i);D#;P#"},
        // Numbers, vectors, frames, functions.
        {codeCalculAlgebrique, "k#*2+e#;x#"},
        {codeCalculAlgebrique, "A#B#+1;y#"},
        {codeAireTriangle, "Uxyz;A#B#C#;at#"},
        {codeVecteurCoordonnees, "Rxyz;1;2;k#;vec(v#)"},
        {codeRepere, "A#;vec(i);vec(j);vec(k);R#"},
        {codePointCoordonnees, "R#;1;k#;3;Z#"},
        {codeFonctionUneVariable, "x;x*k#;f#"},
        {codeFonctionDeuxVariables, "x;y;x*y+k#;g#"},
        {codeVolume, "Uxyz;py#;vo#"},
        // Curves and loci.
        {codeLieu, "E#;Q#;100;lc#"},
        {codeCourbeParametree, "Rxyz;t;cos(t);sin(t);t;0,6;200;cp#"},
        {codeGrapheDeuxVariables, "Rxyz;g#;0,1;10;0,1;10;gr#"},
        // Displays.
        {codeAffichageValeur, "k#;2;av#"},
        {codeAffichageTexte, "bonjour;tx#"},
        {codeAffichageLongueur, "Uxyz;s#;2;lg#"},
        // Commands.
        {codeCreationIterative, "M#;A#;M#;aucune;it#"},
        {codeRepetitionCommandes, "it#;10;100;aucune;rp#"},
        {codeDessinEnBloc, "A# B#;aucune;bl#"},
        {codeTrace, "Q#;aucune;tr#"},
        {codeAffectationsDirectes, "k#;3;aucune;af#"},
        {codePositionsMemorisees, "k# A# E#;aucune;mp#"},
        {codeAffectationsAleatoires, "E# n#;aucune;al#"},
        {codeSelectionPilotage, "E#;aucune;sp#"},
        {codeSortieModeTrace, "aucune;Sq#"},
    };
    return lignes;
}

// Writes block after block until there are enough lines to fill the figure beside its predefined
// objects. Blocks do not refer to one another, so a line that is refused in one block does not
// take away the operands of the next.
std::vector<Ligne> lignesFigure() {
    std::vector<Ligne> lignes;
    const std::string suites = "uwzq";  // no other name starts with them
    const std::size_t place = static_cast<std::size_t>(nombreMaxObjets - nombreObjetsPredefinis);
    for (int bloc = 1; lignes.size() < place; ++bloc) {
        for (const Ligne& l : modeleBloc()) {
            std::string t = l.texte;
            // Each search starts again from the beginning, and ends because the digits put in hold
            // no "#". In block 2, "A#B#C#;p#" becomes "A2B2C2;p2".
            for (std::size_t p; (p = t.find('#')) != std::string::npos;) t.replace(p, 1, std::to_string(bloc));
            lignes.push_back({l.code, t});
        }
        // Block 3 takes z and adds "0;z(n)=n*k3;z". There are four letters, so a fifth block would
        // come back to u and ask for a name already taken.
        const char u = suites[static_cast<std::size_t>(bloc - 1) % suites.size()];
        lignes.push_back({codeSuite, "0;" + std::string(1, u) + "(n)=n*k" + std::to_string(bloc) + ";" + u});
    }
    // The last block may overshoot. Cutting at the end is enough to keep the figure consistent,
    // since operands come before the lines that use them.
    lignes.resize(place);
    return lignes;
}

// Connects the parts that the creation road calls through hooks. It must run before the first
// creation, and again at each call of the benchmark, because crochetsCreation is emptied at the
// end of it.
void installe() {
    enregistreCalculsConstructions();
    installeCrochetsNoms();
    installePrototypes();
    installeCrochetsParametresLibres();
    // The wrapper drops the code that the function returns; the timed loop calls the function
    // directly and counts from that code.
    crochetsCreation.analyseArgumentsCommande = [](TfigureKorimble& f, TdemandeCreation& d) {
        analyseArgumentsCommande(f, d);
    };
}

// Builds the figure once per call, untimed, then times only the reading of the requests that were
// accepted. The library may call this function several times while it looks for a suitable number
// of iterations, so whatever is installed here is put back before it returns.
void BM_LectureArgumentsFigure(benchmark::State& state) {
    // Keeps the list of refused lines from being printed again at each later call.
    static bool premiereFois = true;
    installe();
    std::string dernierMessage;
    // Answers yes to every message box, so that none waits for a user, and keeps its text to tell
    // why a line was refused. The responder holds a reference to dernierMessage, so it must be
    // replaced before this function returns.
    const plat::MessageBoxResponder ancien =
        plat::setMessageBoxResponder([&dernierMessage](const plat::MessageBoxRequest& q) {
            dernierMessage = q.text;
            return plat::IDYES;
        });
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::vector<Ligne> faites;
    int refusees = 0;
    for (const Ligne& l : lignesFigure()) {
        std::string nom;
        std::uint8_t invalide = 0, drapeau = 0;
        // Emptied before each creation, so that a refusal without a message is not printed with
        // the text of an earlier one.
        dernierMessage.clear();
        if (creeObjetParPhrase(f, l.texte, 1, l.code, nom, invalide, drapeau)) {
            // The increment comes first in the condition, so every refusal is counted even when
            // nothing is printed, at the first call past 20 lines or at any later call.
            faites.push_back(l);
        } else if (++refusees <= 20 && premiereFois) {
            std::fprintf(stderr, "refused: %d \"%s\": %s\n", l.code, l.texte.c_str(), dernierMessage.c_str());
        }
    }
    // The requests as the road prepares them, copied before each reading.
    std::vector<TdemandeCreation> modeles(faites.size());
    // Prepared once the whole figure exists, so every accepted object can be found by its name
    // during the readings.
    for (std::size_t i = 0; i < faites.size(); ++i) {
        TdemandeCreation& d = modeles[i];
        d.origine = 1;
        d.depuisPhrase = 1;
        d.code = faites[i].code;
        d.texteArguments.affecte(faites[i].texte);
        // The number just after the last object, the same for all the requests.
        d.numeroObjet = static_cast<std::uint8_t>(f.nombreObjets + 1);
        // Set before the initialiser is called, which is told of the construction only through
        // this descriptor.
        d.descripteurDemande.codeConstruction = static_cast<std::uint8_t>(faites[i].code);
        initialiseDescripteurObjet(f, 0, d.descripteurDemande);
    }
    // One request serves for all the readings, so the timed loop makes no allocation for the
    // record itself.
    auto demande = std::make_unique<TdemandeCreation>();
    int erreurs = 0;
    for (auto _ : state) {
        // Reset at each iteration, so that the counter gives the refusals of one pass and not
        // their sum over all passes.
        erreurs = 0;
        for (const TdemandeCreation& m : modeles) {
            *demande = m;
            // The comparison adds 1 only for a code above dernierCodeNonBloquant; codes up to that
            // one count as read.
            erreurs += analyseArgumentsCommande(f, *demande) > dernierCodeNonBloquant;
        }
        benchmark::DoNotOptimize(demande->erreur);
    }
    premiereFois = false;
    plat::setMessageBoxResponder(ancien);
    crochetsCreation = {};
    state.counters["objets"] = f.nombreObjets;
    // Both counters of refusals should be read along with the time: a line refused at creation is
    // missing from the timed loop, and a refused reading may have stopped early.
    state.counters["lignes_refusees"] = refusees;
    state.counters["relectures_refusees"] = erreurs;
}
BENCHMARK(BM_LectureArgumentsFigure)->Unit(benchmark::kMillisecond);

}  // namespace
