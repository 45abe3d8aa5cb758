#pragma once
// A hand-made space figure for the formula tests: the predefined objects, then reals, points,
// vectors and units of length appended with their values, and analyses written into the
// figure's pools as object creation will write them.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/tests/figureessai.h"
#include "space/model/formules.h"

namespace kr::essai {

struct FigureFormules : FigureEssai {
    FigureFormules() {
        f->uniteParDefaut = objetUxyz;
        initialiseFormules();
    }

    int reel(const std::string& nom, double v) { return ajoute(codeVariableReelleLibre, nom, {v}); }
    int point(const std::string& nom, double x, double y, double z) {
        return ajoute(codePointCoordonnees, nom, {x, y, z});
    }
    int vecteur(const std::string& nom, double x, double y, double z) {
        return ajoute(codeVecteurCoordonnees, nom, {x, y, z});
    }
    int unite(const std::string& nom, double v) { return ajoute(codeUniteLongueur, nom, {v}); }

    // An object of the code whose first formula is the analysis, its value in reals 1 to 3.
    int objetFormule(std::uint8_t code, const std::string& nom, const TanalyseExpression& a) {
        const int n = ajoute(code, nom, {0, 0, 0});
        TdescripteurObjet& d = f->descripteurs[static_cast<std::size_t>(n)];
        const int e = ++f->nombreExpressions;
        d.premiereExpression = static_cast<std::uint16_t>(e);
        d.nbExpressions = 1;
        TdescripteurExpression& x = f->descripteursExpressions[static_cast<std::size_t>(e - 1)];
        x.constante = a.estConstante;
        if (a.estConstante) {
            f->reels[d.premierReel - 1u] = a.constantes[0];
            return n;
        }
        x.premierOperande = static_cast<std::uint16_t>(f->nombreOperandes + 1);
        x.nbOperandes = a.longueurImage;
        std::copy_n(a.imageCode.begin(), a.longueurImage, f->operandes.begin() + f->nombreOperandes);
        f->nombreOperandes = static_cast<std::uint16_t>(f->nombreOperandes + a.longueurImage);
        x.premiereConstante = static_cast<std::uint16_t>(f->nombreConstantes + 1);
        x.nbConstantes = static_cast<std::uint8_t>(a.derniereConstante - base::premierRegistreConstante + 1);
        std::copy_n(a.constantes.begin(), x.nbConstantes, f->constantes.begin() + f->nombreConstantes);
        f->nombreConstantes = static_cast<std::uint16_t>(f->nombreConstantes + x.nbConstantes);
        return n;
    }
};

}  // namespace kr::essai
