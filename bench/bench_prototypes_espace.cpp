// Prototypes of space figures. A figure-text sentence is tried against the model sentences of
// every prototype before the templates, so a sentence that matches none of 50 models must stay
// cheap: goal under 20 us. An object made by a prototype is recomputed through its sub-figure
// at every drag step: with 12 objects in the sub-figure, goal under 20 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/points.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "space/model/prototypes.h"
#include "space/model/tests/objetessai.h"
#include "testing/lecteurprototypesespace.h"

namespace {

using namespace kr;

// Splits at each semicolon and keeps empty fields: "P;Q;N" gives three fields and "" gives one
// empty field, so back() on the result is valid.
std::vector<std::string> champs(std::string_view texte) {
    std::vector<std::string> r(1);
    for (const char c : texte) {
        if (c == ';') r.emplace_back();
        else r.back() += c;
    }
    return r;
}

// Given points, midpoints, free points and the objects a prototype makes, by their fields.
void analyseEssai(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    const std::vector<std::string> c = champs(d.texteArguments.vue());
    auto objet = [&](const std::string& nom) { return static_cast<std::uint8_t>(numeroObjetDesigne(f, nom)); };
    // The last field is the new object's name, so the loop stops before it: "P;Q;N" puts P and Q
    // in the antecedents and leaves N.
    if (o.prototypeObjet != 0 || o.codeConstruction == codeMilieu) {
        for (std::size_t k = 0; k + 1 < c.size(); ++k) d.antecedents[k] = objet(c[k]);
    } else if (o.codeConstruction == codePointLibreEspace) {
        // Needs three numeric fields before the name, as in "1;2;3;Q"; std::stod throws on
        // anything else.
        for (int k = 0; k < 3; ++k) d.reels[static_cast<std::size_t>(k)] = std::stod(c[static_cast<std::size_t>(k)]);
        TanalyseExpression& a = d.expressionsDemande[0];
        a.typeResultat = typeReel;
        a.texteCode.affecte("0");
        analyseExpression(f, a, false, d.erreur);
    }
    d.nomDemande.affecte(c.back());
    const int n = numeroObjetDesigne(f, d.nomDemande.vue());
    // A name already in the figure keeps its object's number; a new name takes the number after
    // the last object.
    d.numeroObjet = static_cast<std::uint8_t>(n != 0 ? n : f.nombreObjets + 1);
}

// "X point donné" and "X milieu du segment [YZ]" up to the interface.
std::int32_t litTexte(TfigureKorimble& f, std::string_view texte, bool& dessin) {
    dessin = false;
    return essai::litLignesEssai(f, texte, [&f](const std::string& ligne) {
        const std::size_t blanc = ligne.find(' ');
        const std::string nom = ligne.substr(0, blanc);
        // The search stops before the accented letter, so it doesn't depend on how that letter is
        // encoded.
        if (ligne.find("point donn") != std::string::npos) return essai::creeParPhraseEssai(f, codePointDonne, nom);
        // Both names in the brackets are taken as two characters: "[A0M9]" gives A0 and M9. A
        // chain can thus have ten midpoints, since M10 ends it and is never put in brackets.
        if (const std::size_t c = ligne.find('['); c != std::string::npos)
            return essai::creeParPhraseEssai(f, codeMilieu,
                                             ligne.substr(c + 1, 2) + ";" + ligne.substr(c + 3, 2) + ";" + nom);
        return false;
    });
}

// Refuses whatever list it is given: the span stays untouched, the count is zero and the error is
// set.
void pointsEssai(const TfigureKorimble&, std::string_view, std::uint8_t, std::uint8_t& nombre, std::span<std::uint8_t>,
                 std::uint16_t& erreur) {
    nombre = 0;
    erreur = 533;
}

// A chain of midpoints: given points A0 and B0, then M1 = mid(A0 B0), M2 = mid(A0 M1) ...
std::string bloc(const std::string& titre, const std::string& modele, int milieux) {
    // The literal is cut after \xE9 because the b that follows is a hexadecimal digit and would be
    // read as part of the escape.
    std::string t = "D\xE9" "but de [" + titre + "]\r\nA0 point donn\xE9\r\nB0 point donn\xE9";
    std::string avant = "B0";
    for (int k = 1; k <= milieux; ++k) {
        const std::string m = "M" + std::to_string(k);
        t += "\r\n" + m + " milieu du segment [A0" + avant + "]";
        avant = m;
    }
    // The last midpoint is the result of the model sentence: with one midpoint and "construit1 de"
    // it reads "M1 construit1 de A0 B0".
    t += "\r\nDescription de l'interface\r\n" + avant + " " + modele + " A0 B0" +
         "\r\nA:\r\nB:\r\nR:\r\nFin de [" + titre + "]";
    return t;
}

// Holds the global hooks for one benchmark. Declared before the figure, it is destroyed after it,
// so the hooks outlast the figure.
struct Installation {
    Installation() {
        enregistreCalculsPoints();
        installePrototypes();
        crochetsCreation = {};
        crochetsCreation.analyseArgumentsCommande = analyseEssai;
        crochetsTexte = {};
        crochetsTexte.litTexteFigure = litTexte;
        crochetsTexte.analyseListeObjetsDonnes = pointsEssai;
    }
    ~Installation() {
        crochetsCreation = {};
        crochetsTexte = {};
    }
};

// Reads one block from its start. The figure must already have its prototype list, which is
// dereferenced here.
int lit(TfigureKorimble& f, const std::string& texte) {
    std::size_t position = 0;
    std::int32_t ligne = 1;
    return litPrototype(*f.listePrototypes, f, texte, position, ligne);
}

void BM_PhraseContre50Modeles(benchmark::State& state) {
    Installation installation;
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    nouvelleListePrototypes(f);
    int lus = 0;
    for (int k = 1; k <= capacitePrototypes; ++k)
        lus += lit(f, bloc("P" + std::to_string(k), "construit" + std::to_string(k) + " de", 1)) != 0;
    // No return is needed: after SkipWithError the timing loop runs no iteration.
    if (lus != capacitePrototypes) state.SkipWithError("prototypes not read");
    base::TphraseAnalysee a;
    a.phraseLue = "I milieu du segment [AB]";
    for (auto _ : state) {
        // The analysis is prepared again before each try, so its cost is part of the time
        // measured.
        base::prepareAnalysePhrase(a);
        benchmark::DoNotOptimize(creeObjetSelonPrototype(f, a));
    }
}
BENCHMARK(BM_PhraseContre50Modeles)->Unit(benchmark::kMicrosecond);

void BM_RecalculParPrototypeDouzeObjets(benchmark::State& state) {
    Installation installation;
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    nouvelleListePrototypes(f);
    if (lit(f, bloc("Chaine", "chaine de", 10)) != 1) state.SkipWithError("prototype not read");
    // The block makes 12 objects, two given points and ten midpoints; the other 13 of the 25 are
    // counted besides them.
    if (f.listePrototypes->prototypes[0] && f.listePrototypes->prototypes[0]->sousFigure->nombreObjets != 25)
        state.SkipWithError("the sub-figure does not hold 12 objects");
    // P and Q must exist before N, whose arguments are looked up by name.
    essai::creeParPhraseEssai(f, codePointLibreEspace, "0;0;0;P");
    essai::creeParPhraseEssai(f, codePointLibreEspace, "1;2;3;Q");
    // Each midpoint halves the distance to P, so with P at the origin and Q at (1,2,3) the tenth
    // lies at (1/1024, 2/1024, 3/1024).
    essai::creeParPhraseEssai(f, 256 + codeMilieu, "P;Q;N");
    const int n = numeroObjetDesigne(f, "N");
    if (n == 0) state.SkipWithError("object not made");
    for (auto _ : state) {
        recalculeObjet(f, n);
        benchmark::DoNotOptimize(objetNumero(f, n).objetInvalide);
    }
    // Shows 1 if the last recomputation left the object valid, so that a time obtained on an
    // invalid one can be told apart.
    state.counters["valide"] = objetNumero(f, n).objetInvalide == 0;
}
BENCHMARK(BM_RecalculParPrototypeDouzeObjets)->Unit(benchmark::kMicrosecond);

}  // namespace
