/*
 * Decides whether a relation holds between the objects named in a text, on the figure as it stands
 * or also after random moves of its free objects. A front-end picks the relation kind and cuts the
 * text, execute runs one of the two modes on a fresh record, and the result is reduced to one
 * issue code. In general position the arguments are resolved once, then each trial draws new
 * reals, recalculates the dependants and evaluates again. Trials change the figure in place, so
 * the copy must outlive them and be put back before any redraw.
 */
#include "plane/properties/executiontest.h"

#include <algorithm>
#include <vector>

#include "base/essaisaleatoires.h"

#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"

namespace vr {

namespace {

std::string texteCoupe(std::string_view texte) { return std::string(texte.substr(0, longueurMaxTexteTest)); }

// Runs the request in the mode given on a fresh set of records.
TresultatTest execute(TfigureVarenda& figure, std::string texte, std::uint8_t genre, std::uint8_t tolerance,
                      std::uint8_t mode) {
    TtravailTest w = nouveauTravailTest(figure);
    w.demande.texte = std::move(texte);
    w.demande.genreRelation = genre;
    w.demande.tolerance = tolerance;
    if (mode == modeFigureActuelle) testeAvecValeursActuelles(w.demande, w.resultat);
    else testeParAgitation(w.demande, w.reglages, w.resultat);
    return w.resultat;
}

// An undefined argument takes precedence over the verdict: with vrai at 0 and position 2, the
// outcome is issueSecondNonDefini, not issueFausse. A position without a case here keeps the plain
// true or false.
int issueAvecPosition(const TresultatTest& r, bool echantillonnage) {
    int issue = r.vrai ? issueVraie : issueFausse;
    if (r.partiellementNonDefini) {
        if (r.positionNonDefinie == 1) issue = issuePremierNonDefini;
        else if (r.positionNonDefinie == 2) issue = issueSecondNonDefini;
        else if (echantillonnage && r.positionNonDefinie == positionEchantillonnageInutilisable)
            issue = issueEchantillonnage;
    }
    return issue;
}

// Undefinedness is reported for the current figure alone; in general position the answer follows
// vrai, even if some trial was undefined.
int issueSurLaFigure(const TresultatTest& r, std::uint8_t mode) {
    if (mode == modeFigureActuelle && r.nonDefini) return issuePremierNonDefini;
    return r.vrai ? issueVraie : issueFausse;
}

}  // namespace

CopieDeTest::CopieDeTest(TfigureVarenda& figure) : figure_(figure) {
    copieFigure(figure, copie_);
    if (figure.pointsCourbe) {
        // The curve points sit behind a pointer of their own, so their values are kept in points_
        // as well. The cap keeps the copied range inside the array.
        const std::size_t n = std::min<std::size_t>(figure.nbPointsCourbe, capacitePointsCourbe);
        points_.assign(figure.pointsCourbe->begin(), figure.pointsCourbe->begin() + static_cast<std::ptrdiff_t>(n));
    }
}

CopieDeTest::~CopieDeTest() {
    // The figure goes back first, because the points are then written through the pointer that the
    // restored figure holds.
    restaureCopieFigure(figure_, copie_);
    if (figure_.pointsCourbe) std::copy(points_.begin(), points_.end(), figure_.pointsCourbe->begin());
}

TtravailTest nouveauTravailTest(TfigureVarenda& figure) {
    TtravailTest w;
    w.demande.figure = &figure;
    return w;
}

void testeAvecValeursActuelles(const TdemandeTest& d, TresultatTest& r) {
    // The reset has to precede the analysis, which writes its verdict into r.analyse. When the
    // arguments do not resolve, the record keeps its initial values.
    r = TresultatTest{};
    fixeToleranceTest(d.tolerance);
    TargumentsTest a{};
    analyseArgumentsDeTest(*d.figure, d.genreRelation, d.texte, r.analyse, a);
    if (r.analyse) evalueRelation(*d.figure, d.genreRelation, a, r);
}

void testeParAgitation(const TdemandeTest& d, const TreglagesAgitation& reglages, TresultatTest& r) {
    fixeToleranceTest(d.tolerance);
    r = TresultatTest{};
    TfigureVarenda& f = *d.figure;
    // Nothing is copied before the arguments resolve: a refused request leaves no trace.
    TargumentsTest a{};
    analyseArgumentsDeTest(f, d.genreRelation, d.texte, r.analyse, a);
    if (!r.analyse) return;
    // A list of names to move wins over the fixed names. With both settings empty, as by default,
    // this gives sansListeNoms and the next line lists the free objects, up to 20. Names that
    // match no free object give a count of 0 instead, and nomsFixes is not consulted.
    TlisteNomsTest libres = filtreObjetsLibresCites(f, reglages.nomsAAgiter);
    if (libres.nombre == sansListeNoms) libres = listeObjetsLibresNonCites(f, reglages.nomsFixes);
    // Nothing can move, so one evaluation on the current figure settles the request and no copy is
    // needed.
    if (libres.nombre == 0) {
        evalueRelation(f, d.genreRelation, a, r);
        return;
    }
    {
        // The block ends the life of the copy before the drawing hook runs, so the drawing is
        // computed from the restored figure and not from the last random position.
        CopieDeTest copie(f);
        effectueEssaisAleatoires(f, d.genreRelation, a, libres, reglages.nombreAgitations, r);
    }
    if (crochetsRendu.calculeDessinFigure) crochetsRendu.calculeDessinFigure(f);
}

void tireValeursAleatoires(TfigureVarenda& f, const TobjetsLibresTest& libres) {
    for (int i = 0; i < libres.nombre && i < capaciteObjetsLibresTest; ++i) {
        const TentreeObjetLibre& e = libres.entrees[static_cast<std::size_t>(i)];
        // Positions count from the object's first real: with premierReel 40 and positions {2, 3},
        // reals 42 and 43 are replaced. Only these reals change here; the caller must recalculate
        // the objects afterwards.
        const int premier = objetNumero(f, e.objet).premierReel;
        for (int k = 0; k < e.nbParametres && k < 2; ++k)
            reelNumero(f, premier + e.positions[static_cast<std::size_t>(k)]) =
                valeurAleatoireDeGenre(e.genres[static_cast<std::size_t>(k)]);
    }
}

// Counts 2, 5, 0 give 2, since 2 < 5 and 5 >= 0. Counts that are all 0 give 1, so the result means
// something only once a position has been counted.
std::uint8_t argumentLePlusSouventIndefini(const std::array<std::uint8_t, nombreMaxChampsTest>& c) {
    static_assert(nombreMaxChampsTest == base::nombreRangsCompteurs);
    return base::rangLePlusSouvent(c);
}

int effectueEssaisAleatoires(TfigureVarenda& f, std::uint8_t genre, const TargumentsTest& a,
                              const TlisteNomsTest& noms, std::uint8_t agitations, TresultatTest& r) {
    r.vrai = 1;
    r.nonDefini = 0;
    r.partiellementNonDefini = 0;
    TobjetsLibresTest libres{};
    rassembleObjetsLibres(f, noms, libres);
    TensembleObjets mobiles{};
    for (int i = 0; i < libres.nombre; ++i) mobiles.ajoute(libres.entrees[static_cast<std::size_t>(i)].objet);

    std::array<std::uint8_t, nombreMaxChampsTest> compteurs{};
    bool nonDefiniVu = false, partielVu = false, premiere = true;
    int faites = 0, evaluations = 0;
    for (;;) {
        // The first pass evaluates the unmoved figure, so a relation that is false now fails at
        // once, and 50 agitations make 51 evaluations.
        if (!premiere && !mobiles.estVide()) {
            ++faites;
            tireValeursAleatoires(f, libres);
            // The dependants go into a copy, so mobiles stays limited to the objects that are
            // really moved. Recalculation runs by increasing object number and leaves the
            // predefined objects out.
            TensembleObjets aRecalculer = mobiles;
            ajouteDependants(f, aRecalculer);
            for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o)
                if (aRecalculer.contient(static_cast<unsigned>(o))) recalculeObjet(f, o);
        }
        premiere = false;
        // Each trial reports its own undefined arguments.
        TresultatTest e{};
        evalueRelation(f, genre, a, e);
        ++evaluations;
        // These fields follow the latest trial: after a failure, partiellementNonDefini tells
        // about the failing trial, not about earlier ones.
        r.nonDefini = e.nonDefini;
        r.partiellementNonDefini = e.partiellementNonDefini;
        r.positionNonDefinie = e.positionNonDefinie;
        // Positions start at 1 and the counters at 0. The upper bound keeps a position beyond the
        // ten fields from indexing past the array.
        if (e.positionNonDefinie != 0 && e.positionNonDefinie <= nombreMaxChampsTest) {
            partielVu = true;
            ++compteurs[e.positionNonDefinie - 1u];
        }
        if (e.nonDefini) nonDefiniVu = true;
        // One failing trial is enough to refute the relation. A trial whose sampling is unusable
        // ends the test the same way, even if its vrai is set.
        if (!e.vrai || e.positionNonDefinie == positionEchantillonnageInutilisable) {
            r.vrai = 0;
            r.nonDefini = 0;
            if (partielVu) r.positionNonDefinie = argumentLePlusSouventIndefini(compteurs);
            return evaluations;
        }
        if (mobiles.estVide() || faites >= agitations) break;
    }
    // No trial failed: a single undefined trial among them is enough to raise the flags, though
    // the last one may have been fully defined.
    r.nonDefini = nonDefiniVu ? 1 : 0;
    r.partiellementNonDefini = partielVu ? 1 : 0;
    if (partielVu) r.positionNonDefinie = argumentLePlusSouventIndefini(compteurs);
    return evaluations;
}

// The kind returned goes to both the argument analysis and the evaluation, so a new category needs
// a kind that both handle.
std::uint8_t genreEgalitePourCategorie(std::uint8_t categorie) {
    switch (categorie) {
        case categoriePoint: return 7;
        case categorieSegment: return 25;
        case categorieDroite: return 23;
        case categorieDemiDroite: return 24;
        case categorieCercle: return 31;
        case categorieArc: return 35;
        case categorieRepere: return 71;
        case categorieReel: return 61;
        case categorieFonction: return 65;
        case categorieUniteLongueur: return 67;
        case categorieRectangle: return 53;
        case categoriePolygone: return 52;
        case categorieVecteur: return 38;
        case categorieTransformation: return 56;
        case categorieDemiPlan: return 54;
        case categorieSuite: return 66;
        default: return 0;
    }
}

int executeDemandeDeTest(TfigureVarenda& f, std::string_view texte, std::uint8_t categorie, std::uint8_t tolerance,
                         std::uint8_t mode) {
    const std::uint8_t genre = genreEgalitePourCategorie(categorie);
    // Curves, displays, box frames, commands and functions of several variables have no
    // equality to test: they never hold.
    if (genre == 0) return issueFausse;
    std::string t = texteCoupe(texte);
    // Added after the cut so that the count cannot be lost: "f;g;0;5" becomes "f;g;0;5;100".
    // Sequences get no such count.
    if (categorie == categorieFonction) t += ";" + std::to_string(nombrePointsEchantillon);
    return issueAvecPosition(execute(f, std::move(t), genre, tolerance, mode), true);
}

int executeDemandeDeTestDAppartenance(TfigureVarenda& f, std::string_view texte, std::uint8_t categorie,
                                      std::uint8_t tolerance, std::uint8_t mode) {
    // The category is that of the support, not of the point, and it alone chooses the relation.
    std::uint8_t genre = 0;
    switch (categorie) {
        case categorieSegment: genre = 2; break;
        case categorieDroite: genre = 1; break;
        case categorieDemiDroite: genre = 3; break;
        case categorieCercle: genre = 4; break;
        case categorieArc: genre = 5; break;
        default: return issueFausse;
    }
    return issueSurLaFigure(execute(f, texteCoupe(texte), genre, tolerance, mode), mode);
}

int executeDemandeDeTestDeDroites(TfigureVarenda& f, std::string_view texte, std::uint8_t genre,
                                  std::uint8_t tolerance, std::uint8_t mode) {
    return issueSurLaFigure(execute(f, texteCoupe(texte), genre, tolerance, mode), mode);
}

int executeDemandeDeTestDOrdre(TfigureVarenda& f, std::string_view texte, std::uint8_t genre, std::uint8_t mode) {
    // An undefined operand can be named, but a sampling position has no meaning for an order and
    // leaves the plain verdict.
    return issueAvecPosition(execute(f, texteCoupe(texte), genre, 0, mode), false);
}

}  // namespace vr
