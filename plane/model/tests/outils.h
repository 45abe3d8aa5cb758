#pragma once
// Figures for the model's tests: a new figure in a 491 x 263 window, and a small installer of
// user objects that puts their reals, antecedents and names where a descriptor says.
#include <initializer_list>
#include <string>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"
#include "plane/model/figures.h"

namespace vr::test {

// A figure record owned by the test, freed with libereFigure at the end.
struct Figure {
    TfigureVarenda* f = nullptr;

    explicit Figure(std::int32_t largeur = largeurFigureSansFenetre,
                    std::int32_t hauteur = hauteurFigureSansFenetre) {
        f = new TfigureVarenda{};
        f->largeurFenetre = largeur;
        f->hauteurFenetre = hauteur;
        initialiseFigure(*f);
    }
    ~Figure() { libereFigure(f); }
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
    TfigureVarenda& operator*() { return *f; }
    TfigureVarenda* operator->() { return f; }
};

// Appends object nbObjets + 1 made by the code: category from the catalogue, the given reals
// and antecedent bytes at the ends of their pools, the names-text entry at the end of the
// names text. Gives its number.
inline std::uint8_t ajouteObjet(TfigureVarenda& f, std::uint16_t code, const std::string& entree,
                                std::initializer_list<double> reels = {},
                                std::initializer_list<std::uint8_t> antecedents = {}) {
    const auto n = static_cast<std::uint8_t>(f.nbObjets + 1);
    TdescripteurObjet& d = f.objets[n];
    d = {};
    d.codeConstruction = code;
    d.categorie = categorieConstruction(code);
    d.premierReel = static_cast<std::uint16_t>(f.nbReels + 1);
    d.nbReelsObj = static_cast<std::uint8_t>(reels.size());
    for (double r : reels) f.reels[f.nbReels++] = r;
    d.premierAntecedent = static_cast<std::uint16_t>(f.nbOctetsAntecedents + 1);
    d.nbAntecedentsObj = static_cast<std::uint8_t>(antecedents.size());
    for (auto a : antecedents) f.octetsAntecedents[f.nbOctetsAntecedents++] = a;
    if (!entree.empty()) {
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        d.longueurNom = static_cast<std::uint8_t>(entree.size());
        f.texteNoms += entree;
    }
    if (d.categorie == categorieCourbe) d.styleObjet.octetCourbe = 1;
    f.nbObjets = n;
    return n;
}

// Gives the object an expression whose code image lists the operand objects.
inline void ajouteExpression(TfigureVarenda& f, std::uint8_t objet,
                             std::initializer_list<std::uint8_t> operandes) {
    TdescripteurObjet& d = f.objets[objet];
    if (d.nbExpressionsObj == 0) d.premiereExpression = static_cast<std::uint16_t>(f.nbExpressions + 1);
    ++d.nbExpressionsObj;
    TdescripteurExpression& e = f.descripteursExpressions[f.nbExpressions++];
    e = {};
    e.premierOperande = static_cast<std::uint16_t>(f.nbOctetsOperandes + 1);
    // Result type, operand count, no dummy variable, then the operands.
    f.octetsOperandes[f.nbOctetsOperandes++] = categorieReel;
    f.octetsOperandes[f.nbOctetsOperandes++] = static_cast<std::uint8_t>(operandes.size());
    f.octetsOperandes[f.nbOctetsOperandes++] = 0;
    for (auto o : operandes) f.octetsOperandes[f.nbOctetsOperandes++] = o;
    e.nbOperandes = static_cast<std::uint8_t>(3 + operandes.size());
}

}  // namespace vr::test
