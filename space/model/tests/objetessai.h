#pragma once
// Objects made as the creation road makes them, for the tests of the model and of the engine,
// since space figures cannot be read from text yet: a request from the code, the name, the
// antecedents, the reals and the formula texts, the formulas analysed against the figure, the
// request installed by installeObjet and its descriptor stored as the next object.
//     creeObjet(f, 74, "a", {}, {2, 0}, {"2"});                 a free real a = 2
//     creeObjet(f, 54, "g", {}, {}, {"a*x+1"});                 g(x) = ax + 1
//     creeObjet(f, 133, "M", {1}, {}, {"1", "a", "3"});         M(1, a, 3) in Rxyz
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/formules.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"
#include "space/model/demande.h"
#include "space/model/descripteurobjet.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"

namespace kr::essai {

// A fixture that cannot do what it was asked throws: the test fails with the message.
inline void echecFixture(const std::string& message) { throw std::logic_error(message); }

// A new figure in a 491 x 263 window with its stores, freed at the end of the test, and the
// formula language at rest.
struct FigureNeuve {
    TfigureKorimble* f = new TfigureKorimble{};
    FigureNeuve() {
        f->largeurFenetre = largeurFigureSansFenetre;
        f->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*f);
        initialiseFormules();
    }
    ~FigureNeuve() { libereFigure(f); }
    FigureNeuve(const FigureNeuve&) = delete;
    FigureNeuve& operator=(const FigureNeuve&) = delete;
    TfigureKorimble& operator*() { return *f; }
    TfigureKorimble* operator->() { return f; }
};

// One formula of an object. The dummy variables are letters, and 251 and 252 for u(n-1) and
// u(n-2) as the sequence reader hands them over; left empty, the formula of a function or
// sequence object takes those of its code (x; x, y; x, y, z; n; n and u(n-1); n, u(n-1) and
// u(n-2)). Type 0: a vector for a vector object's first formula, a real otherwise.
struct FormuleObjet {
    std::string texte;
    std::string variables;
    std::uint8_t type = 0;

    FormuleObjet(const char* t) : texte(t) {}
    FormuleObjet(std::string t, std::string v = {}, std::uint8_t ty = 0)
        : texte(std::move(t)), variables(std::move(v)), type(ty) {}
};

inline std::string variablesDuCode(std::uint16_t code) {
    constexpr char terme1 = static_cast<char>(base::caractereTerme1);
    constexpr char terme2 = static_cast<char>(base::caractereTerme2);
    switch (code) {
        case codeFonctionUneVariable: return "x";
        case codeFonctionDeuxVariables: return "xy";
        case codeFonctionTroisVariables: return "xyz";
        case codeSuite: return "n";
        case codeSuiteRecurrenteOrdreUn: return {'n', terme1};
        case codeSuiteRecurrenteOrdreDeux: return {'n', terme1, terme2};
        default: return {};
    }
}

// Which formula of a function or sequence object is its own (the second for a sequence, whose
// first is its first index); 0 for other objects.
inline int rangFormuleDuCode(std::uint16_t code) {
    switch (categorieConstruction(code)) {
        case categorieFonction: case categorieFonction2: case categorieFonction3: return 1;
        case categorieSuite: return 2;
        default: return 0;
    }
}

// A request for object nombreObjets + 1 as the argument reader leaves it: the descriptor
// prepared by initialiseDescripteurObjet with colour 0 (a list longer than the catalogue row
// gives its own count), the antecedents, the reals, the formulas analysed against the figure
// (origin 1) and the name; texte is the text argument of a text display (126), the display text
// of any other object. An analysis error above 532 fails the test.
inline std::unique_ptr<TdemandeCreation> demandeObjet(const TfigureKorimble& f, std::uint8_t code,
                                                      std::string_view nom,
                                                      const std::vector<std::uint8_t>& antecedents = {},
                                                      const std::vector<double>& reels = {},
                                                      const std::vector<FormuleObjet>& formules = {},
                                                      std::string_view texte = {}) {
    auto d = std::make_unique<TdemandeCreation>();
    if (reels.size() > d->reels.size() || formules.size() > d->expressionsDemande.size() ||
        antecedents.size() > d->antecedents.size())
        echecFixture("too many reals, formulas or antecedents for a request");
    d->code = code;
    d->origine = 1;
    d->depuisPhrase = 1;
    d->numeroObjet = static_cast<std::uint8_t>(f.nombreObjets + 1);
    d->nomDemande.affecte(nom);
    if (code == codeAffichageTexte) d->texteAffiche.affecte(texte);
    else d->texteAffichage.affecte(texte);
    TdescripteurObjet& o = d->descripteurDemande;
    o.codeConstruction = code;
    initialiseDescripteurObjet(f, 0, o);
    o.nbAntecedents = std::max(o.nbAntecedents, static_cast<std::uint8_t>(antecedents.size()));
    o.nbReels = std::max(o.nbReels, static_cast<std::uint8_t>(reels.size()));
    o.nbExpressions = std::max(o.nbExpressions, static_cast<std::uint8_t>(formules.size()));
    std::copy(reels.begin(), reels.end(), d->reels.begin());
    std::copy(antecedents.begin(), antecedents.end(), d->antecedents.begin());
    d->nombreAntecedents = static_cast<std::uint8_t>(antecedents.size());

    const int rang = rangFormuleDuCode(code);
    for (std::size_t k = 0; k < formules.size(); ++k) {
        const FormuleObjet& formule = formules[k];
        TanalyseExpression& a = d->expressionsDemande[k];
        const bool formuleDuCode = static_cast<int>(k + 1) == rang;
        std::string variables = formule.variables;
        if (variables.empty() && formuleDuCode) variables = variablesDuCode(code);
        if (variables.size() > a.lettresVariables.size()) echecFixture("more than 3 dummy variables");
        a.nbVariables = static_cast<std::uint8_t>(variables.size());
        for (std::size_t v = 0; v < variables.size(); ++v) {
            a.lettresVariables[v] = variables[v];
            a.categoriesVariables[v] = categorieReel;
        }
        a.typeResultat = typeReel;
        if (formule.type) a.typeResultat = formule.type;
        else if (k == 0 && o.categorie == categorieVecteur) a.typeResultat = typeVecteur;
        a.modeAcces = d->origine;
        a.texteCode.affecte(formule.texte);
        const bool recurrente =
            formuleDuCode && (code == codeSuiteRecurrenteOrdreUn || code == codeSuiteRecurrenteOrdreDeux);
        if (recurrente) {
            codeSuiteEnDefinition = code;
            nomSuiteEnDefinition.affecte(nom);
        }
        std::uint16_t erreur = 0;
        analyseExpression(f, a, false, erreur);
        if (recurrente) {
            codeSuiteEnDefinition = 0;
            nomSuiteEnDefinition.vide();
        }
        if (erreur > dernierCodeNonBloquant)
            echecFixture("formula " + formule.texte + " refused with " + std::to_string(erreur));
    }
    return d;
}

// Installs the request with installeObjet and stores its descriptor as object nombreObjets + 1;
// gives its number, or 0 with the figure unchanged when installeObjet refuses it.
inline std::uint8_t installeDemandeObjet(TfigureKorimble& f, TdemandeCreation& d) {
    if (d.erreur > dernierCodeNonBloquant) return 0;
    installeObjet(f, d);
    if (d.erreur > dernierCodeNonBloquant) return 0;
    const auto n = static_cast<std::uint8_t>(f.nombreObjets + 1);
    f.descripteurs[n] = d.descripteurDemande;
    f.nombreObjets = n;
    return n;
}

// An object made from its code, name, antecedents, reals and formula texts; fails the test
// when it cannot be made.
inline std::uint8_t creeObjet(TfigureKorimble& f, std::uint8_t code, std::string_view nom,
                              const std::vector<std::uint8_t>& antecedents = {},
                              const std::vector<double>& reels = {},
                              const std::vector<FormuleObjet>& formules = {}, std::string_view texte = {}) {
    const auto d = demandeObjet(f, code, nom, antecedents, reels, formules, texte);
    const std::uint8_t n = installeDemandeObjet(f, *d);
    if (n == 0)
        echecFixture("object " + std::string(nom) + " of code " + std::to_string(code) + " refused with " +
                     std::to_string(d->erreur));
    return n;
}

}  // namespace kr::essai

namespace kr::essai {

// An object whose run of curve points holds nbPoints entries, as the reader reserves it for a
// curve; made as creeObjet makes it.
inline std::uint8_t creeObjetAvecPoints(TfigureKorimble& f, std::uint16_t nbPoints, std::uint8_t code,
                                        std::string_view nom, const std::vector<std::uint8_t>& antecedents = {},
                                        const std::vector<double>& reels = {},
                                        const std::vector<FormuleObjet>& formules = {}) {
    const auto d = demandeObjet(f, code, nom, antecedents, reels, formules);
    d->descripteurDemande.nbPointsCourbe = nbPoints;
    const std::uint8_t n = installeDemandeObjet(f, *d);
    if (n == 0)
        echecFixture("object " + std::string(nom) + " of code " + std::to_string(code) + " refused with " +
                     std::to_string(d->erreur));
    return n;
}

// The fields of a test's argument text, and its words.
inline std::vector<std::string> champs(std::string_view texte, char separateur) {
    std::vector<std::string> r;
    std::string c;
    for (char x : texte) {
        if (x == separateur) {
            r.push_back(c);
            c.clear();
        } else c += x;
    }
    r.push_back(c);
    return r;
}

inline std::vector<std::string> mots(std::string_view texte) {
    std::vector<std::string> r;
    std::istringstream in{std::string(texte)};
    for (std::string m; in >> m;) r.push_back(m);
    return r;
}

}  // namespace kr::essai
