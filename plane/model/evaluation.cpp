// Running figure formulas: compiled records, the value of a typed formula, and the function
// records that calls reach.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/chaines.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

bool estCategorieAppelee(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 ||
           c == categorieFonction3;
}

}  // namespace

std::unique_ptr<TexpressionCompilee> compileExpression(const TfigureVarenda& figure,
                                                       const TanalyseExpression& a) {
    auto x = std::make_unique<TexpressionCompilee>();
    x->finProgramme = a.longueurImage;
    std::copy(a.imageCode.begin(), a.imageCode.begin() + a.longueurImage, x->programme.begin());
    for (int r = premierRegistreConstante; r <= a.derniereConstante; ++r)
        x->registres[r] = a.constantes[r - premierRegistreConstante];
    x->nbObjetsProgramme = a.nbOperandes;
    x->nbVariablesProgramme = a.nbVariables;
    int r = premierRegistreOperande;
    for (int k = 0; k < a.nbOperandes; ++k) {
        const std::uint8_t e = a.operandes[k];
        const TdescripteurObjet& d = figure.objets[e];
        if (estCategorieAppelee(d.categorie)) continue;
        x->registres[r++] = reelObjet1(figure, e);
        if (nbReelsType(d.categorie) == 2) x->registres[r++] = reelObjet2(figure, e);
        if (d.nonValide) x->erreurExecution = 1;
    }
    x->debutProgramme = static_cast<std::uint8_t>(a.nbOperandes + a.nbVariables + 4);
    x->registres[registreUnite] = reelObjet1(figure, figure.uniteParDefaut);

    // Nothing to run: a constant, a lone object or a lone dummy variable.
    if (a.estConstante) {
        x->arretExecution = 1;
        x->registres[registreResultat] = a.constantes[0];
    } else if (a.longueurImage < x->debutProgramme + 1) {
        x->arretExecution = 1;
        if (a.nbOperandes == 1) {
            x->registres[registreResultat] = x->registres[premierRegistreOperande];
            x->registres[registreResultat + 1] = x->registres[premierRegistreOperande + 1];
        } else {
            x->registreParametre = registreResultat;  // writing the variable writes the result
        }
    }
    return x;
}

void evalueExpressionCompilee(const TfigureVarenda& figure, TexpressionCompilee& x) {
    if (x.arretExecution) return;
    x.erreurExecution = 0;
    // Function k is the k-th operand object of the image: byte 3 + k.
    const std::uint8_t n = x.programme[1];
    const bool echec = executeProgramme(x, [&](unsigned k, unsigned, double x1, double x2, double x3,
                                               double& v) {
        if (k < 1 || k > n) return true;
        bool erreur = false;
        valeurFonctionObjet(figure, x.programme[2 + k], erreur, v, x1, x2, x3);
        return erreur;
    });
    x.erreurExecution = echec ? 1 : 0;
}

void valeurExpression(const TfigureVarenda& figure, std::string_view texte, std::uint8_t modeAcces,
                      std::uint16_t& erreur, double& valeur) {
    valeur = 0;
    erreur = 0;
    const auto a = analyseAvecVariables(figure, base::supprimeBlancs(texte), modeAcces, erreur, typeReel);
    if (!a) return;
    if (a->estConstante) {
        valeur = a->constantes[0];
        return;
    }
    if (a->longueurImage == 4 && a->nbOperandes == 1) {
        const std::uint8_t e = a->imageCode[3];
        if (figure.objets[e].nonValide) erreur = erreurCalculImpossible;
        else valeur = reelObjet1(figure, e);
        return;
    }
    const auto x = compileExpression(figure, *a);
    if (!x->erreurExecution) evalueExpressionCompilee(figure, *x);
    if (x->erreurExecution) erreur = erreurCalculImpossible;
    else valeur = x->registres[registreResultat];
}

// ---------------------------------------------------------------------------------------------
// Function records

namespace {

// A program of a function record: calls reach its nested records.
bool executeFonction(Tfonction& f) {
    return executeProgramme(f, [&f](unsigned k, unsigned, double x1, double x2, double x3, double& v) {
        if (k < 1 || k > capaciteFonctionsImbriquees) return true;
        bool erreur = false;
        evalueFonction(f.fonctionsImbriquees[k - 1], erreur, v, x1, x2, x3);
        return erreur;
    });
}

// Runs the program for the variables; the value is register 1.
void executeAvecVariables(Tfonction& f, bool& erreur, double& valeur, double v1, double v2, double v3) {
    f.registres[premierRegistreVariable] = v1;
    f.registres[premierRegistreVariable + 1] = v2;
    f.registres[premierRegistreVariable + 2] = v3;
    erreur = executeFonction(f);
    valeur = erreur ? 0 : f.registres[registreResultat];
}

// The index a real stands for: false when it is not within 1e-6 of a whole number, or lies
// outside the 32-bit range.
bool indiceEntier(double x, std::int32_t& indice) {
    const double b = std::nearbyint(x);
    if (!(std::fabs(x - b) <= 1e-6) || b < INT32_MIN || b > INT32_MAX) return false;
    indice = static_cast<std::int32_t>(b);
    return true;
}

}  // namespace

void remetCacheAuDebut(Tfonction& s) {
    if (s.ordreDeux) {
        s.indiceCache = s.premierIndice + 1;
        s.termeCache = s.terme1;
        s.termePrecedentCache = s.terme0;
    } else {
        s.indiceCache = s.premierIndice;
        s.termeCache = s.terme0;
    }
}

void evalueFonction(Tfonction* f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    valeur = 0;
    if (!f) {
        erreur = true;
        return;
    }
    switch (f->genreFonction) {
    case fonctionFormule: valeurFonctionFormule(*f, erreur, valeur, x1, x2, x3); break;
    case fonctionSuite: termeSuite(*f, erreur, valeur, x1); break;
    case fonctionSuiteRecurrente: termeSuiteRecurrente(*f, erreur, valeur, x1); break;
    case fonctionParValeurs: valeurFonctionParValeurs(*f, erreur, valeur, x1); break;
    case fonctionConstruction: valeurFonctionPrototype(*f, erreur, valeur, x1, x2, x3); break;
    default: erreur = true; break;
    }
    if (erreur) valeur = 0;
}

void valeurFonctionPrototype(Tfonction& f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    valeur = 0;
    TfigureVarenda* sf = f.sousFigure;
    if (!sf || f.nbEntrees == 0 || f.nbEntrees > f.reelsEntrees.size()) {
        erreur = true;
        return;
    }
    const double x[] = {x1, x2, x3};
    for (std::size_t k = 0; k < f.nbEntrees; ++k) reelNumero(*sf, f.reelsEntrees[k]) = x[k];
    for (int o = f.premierObjetARecalculer; o <= sf->nbObjets; ++o)
        if (f.objetsARecalculer.contient(static_cast<unsigned>(o))) recalculeObjet(*sf, o);
    if (objetNumero(*sf, sf->nbObjets).nonValide) {
        erreur = true;
        return;
    }
    valeur = reelNumero(*sf, f.reelResultat);
}

void valeurFonctionObjet(const TfigureVarenda& figure, int objet, bool& erreur, double& valeur,
                         double x1, double x2, double x3) {
    evalueFonction(fonctionObjet(figure, static_cast<std::uint8_t>(objet)), erreur, valeur, x1, x2, x3);
}

void valeurFonctionFormule(Tfonction& f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    if (f.estConstante) valeur = f.valeurConstante;
    else if (f.variableSeule[0]) valeur = x1;
    else if (f.variableSeule[1]) valeur = x2;
    else if (f.variableSeule[2]) valeur = x3;
    else executeAvecVariables(f, erreur, valeur, x1, x2, x3);
}

namespace {

// The index of a term asked for: a whole number from the first index on.
bool indiceTerme(Tfonction& s, double x, std::int32_t& b, bool& erreur, double& valeur) {
    valeur = 0;
    erreur = !indiceEntier(x, b) || b < s.premierIndice;
    if (!erreur) s.indiceVise = b;
    return !erreur;
}

}  // namespace

void termeSuite(Tfonction& s, bool& erreur, double& valeur, double x) {
    std::int32_t b = 0;
    if (!indiceTerme(s, x, b, erreur, valeur)) return;
    if (s.estConstante) valeur = s.valeurConstante;
    else if (s.nSeul) valeur = x;
    else executeAvecVariables(s, erreur, valeur, b, 0, 0);
}

void termeSuiteRecurrente(Tfonction& s, bool& erreur, double& valeur, double x) {
    std::int32_t b = 0;
    if (!indiceTerme(s, x, b, erreur, valeur)) return;
    if (b == s.premierIndice) {
        valeur = s.terme0;
        return;
    }
    if (s.ordreDeux && b == s.premierIndice + 1) {
        valeur = s.terme1;
        return;
    }
    if (s.estConstante) {
        valeur = s.valeurConstante;
        return;
    }
    if (s.nSeul) {
        valeur = x;
        return;
    }
    if (s.alternee) {
        valeur = (static_cast<std::int64_t>(b) - s.premierIndice) % 2 ? s.terme1 : s.terme0;
        return;
    }
    if (s.indiceEchec != 0 && b >= s.indiceEchec) {
        erreur = true;
        return;
    }
    if (b == s.indiceCache) {
        valeur = s.termeCache;
        return;
    }
    if (s.ordreDeux && b == s.indiceCache - 1) {
        valeur = s.termePrecedentCache;
        return;
    }
    if (b < s.indiceCache) remetCacheAuDebut(s);

    double precedent = s.termeCache, avantPrecedent = s.termePrecedentCache;
    for (std::int32_t i = s.indiceCache + 1; i <= b; ++i) {
        double terme = 0;
        executeAvecVariables(s, erreur, terme, i, precedent, s.ordreDeux ? avantPrecedent : 0);
        if (erreur) {
            s.indiceEchec = i;
            valeur = 0;
            return;
        }
        avantPrecedent = precedent;
        precedent = terme;
        // The cache follows each term, so that a failure leaves it on the last good one.
        s.indiceCache = i;
        s.termeCache = precedent;
        s.termePrecedentCache = avantPrecedent;
    }
    valeur = precedent;
}

void valeurFonctionParValeurs(const Tfonction& f, bool& erreur, double& valeur, double x) {
    erreur = false;
    valeur = 0;
    if (f.nbPoints == 0 || x < f.xMin - 1e-6 || x > f.xMax + 1e-6 || std::isnan(x)) {
        erreur = true;
        return;
    }
    const int n = f.nbPoints;
    if (x <= f.xMin) {
        valeur = f.ordonnees[0];
        return;
    }
    if (x >= f.xMax) {
        valeur = f.ordonnees[n - 1];
        return;
    }
    // i, the first point whose abscissa is at least x, is the second point or a later one.
    const int i = static_cast<int>(std::lower_bound(f.abscisses.begin(), f.abscisses.begin() + n, x) -
                                   f.abscisses.begin());
    const double x0 = f.abscisses[i - 1], x1 = f.abscisses[i];
    const double y0 = f.ordonnees[i - 1], y1 = f.ordonnees[i];
    if (f.interpolee) valeur = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    else if (x - x0 <= 1e-6) valeur = y0;
    else if (x1 - x <= 1e-6) valeur = y1;
    else erreur = true;
}

bool ajoutePointFonction(Tfonction& f, double x, double y) {
    const int n = f.nbPoints;
    auto insere = [&f](int i, double x, double y) {
        if (f.nbPoints >= capacitePointsFonction) return false;
        std::copy_backward(f.abscisses.begin() + i, f.abscisses.begin() + f.nbPoints,
                           f.abscisses.begin() + f.nbPoints + 1);
        std::copy_backward(f.ordonnees.begin() + i, f.ordonnees.begin() + f.nbPoints,
                           f.ordonnees.begin() + f.nbPoints + 1);
        f.abscisses[i] = x;
        f.ordonnees[i] = y;
        ++f.nbPoints;
        f.xMin = f.abscisses[0];
        f.xMax = f.abscisses[f.nbPoints - 1];
        return true;
    };
    // No place for an abscissa that is not a number. An end equal to x counts as within 1e-6 of
    // it even where 1e-6 is below the reals' spacing (large or infinite abscissas): the search
    // below needs a point on each side of x.
    if (std::isnan(x)) return false;
    if (n == 0) return insere(0, x, y);
    if (x > f.xMax + 1e-6) return insere(n, x, y);
    if (x < f.xMin - 1e-6) return insere(0, x, y);
    if (x >= f.xMax - 1e-6) {
        f.ordonnees[n - 1] = y;
        return true;
    }
    if (x <= f.xMin + 1e-6) {
        f.ordonnees[0] = y;
        return true;
    }
    const int i = static_cast<int>(std::lower_bound(f.abscisses.begin(), f.abscisses.begin() + n, x) -
                                   f.abscisses.begin());
    if (x - f.abscisses[i - 1] <= 1e-6) f.ordonnees[i - 1] = y;
    else if (f.abscisses[i] - x > 1e-6) return insere(i, x, y);
    else f.ordonnees[i] = y;
    return true;
}

void supprimePointsFonction(Tfonction& f, double a, double b) {
    const double bas = std::min(a, b), haut = std::max(a, b);
    if (f.nbPoints == 0 || bas > f.xMax + 1e-6 || haut < f.xMin - 1e-6) return;
    int garde = 0;
    for (int i = 0; i < f.nbPoints; ++i) {
        const double x = f.abscisses[i];
        if (x >= bas - 1e-6 && x <= haut + 1e-6) continue;
        f.abscisses[garde] = x;
        f.ordonnees[garde] = f.ordonnees[i];
        ++garde;
    }
    f.nbPoints = static_cast<std::uint16_t>(garde);
    if (garde > 0) {
        f.xMin = f.abscisses[0];
        f.xMax = f.abscisses[garde - 1];
    }
}

}  // namespace vr
