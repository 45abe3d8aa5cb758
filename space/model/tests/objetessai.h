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
#include "testing/objetsessai.h"

namespace kr::essai {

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

// The space library's records and codes as the shared object fixtures read them.
struct ObjetsEssaiEspace {
    using Figure = TfigureKorimble;
    using Demande = TdemandeCreation;
    static constexpr std::uint16_t codeFonctionUneVariable = kr::codeFonctionUneVariable;
    static constexpr std::uint16_t codeFonctionDeuxVariables = kr::codeFonctionDeuxVariables;
    static constexpr std::uint16_t codeFonctionTroisVariables = kr::codeFonctionTroisVariables;
    static constexpr std::uint16_t codeSuite = kr::codeSuite;
    static constexpr std::uint16_t codeSuiteRecurrenteOrdreUn = kr::codeSuiteRecurrenteOrdreUn;
    static constexpr std::uint16_t codeSuiteRecurrenteOrdreDeux = kr::codeSuiteRecurrenteOrdreDeux;
    static constexpr TcategorieObjet categorieFonction = kr::categorieFonction;
    static constexpr TcategorieObjet categorieFonction2 = kr::categorieFonction2;
    static constexpr TcategorieObjet categorieFonction3 = kr::categorieFonction3;
    static constexpr TcategorieObjet categorieSuite = kr::categorieSuite;
    static constexpr TcategorieObjet categorieVecteur = kr::categorieVecteur;
    static constexpr TcategorieObjet categorieReel = kr::categorieReel;
    static constexpr std::uint16_t dernierCodeNonBloquant = kr::dernierCodeNonBloquant;

    static TcategorieObjet categorie(std::uint16_t code) { return categorieConstruction(code); }
    static std::uint16_t& codeSuiteEnDefinition() { return kr::codeSuiteEnDefinition; }
    static base::Chaine10& nomSuiteEnDefinition() { return kr::nomSuiteEnDefinition; }
    static void analyse(const Figure& f, TanalyseExpression& a, std::uint16_t& erreur) {
        analyseExpression(f, a, false, erreur);
    }
    static std::uint8_t installe(Figure& f, Demande& d) {
        installeObjet(f, d);
        if (d.erreur > dernierCodeNonBloquant) return 0;
        const auto n = static_cast<std::uint8_t>(f.nombreObjets + 1);
        f.descripteurs[n] = d.descripteurDemande;
        f.nombreObjets = n;
        return n;
    }
};

using vktest::echecFixture;
using vktest::FormuleObjet;

inline std::string variablesDuCode(std::uint16_t code) { return vktest::variablesDuCode<ObjetsEssaiEspace>(code); }
inline int rangFormuleDuCode(std::uint16_t code) { return vktest::rangFormuleDuCode<ObjetsEssaiEspace>(code); }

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

    vktest::analyseFormules<ObjetsEssaiEspace>(f, *d, code, nom, formules);
    return d;
}

// Installs the request with installeObjet and stores its descriptor as object nombreObjets + 1;
// gives its number, or 0 with the figure unchanged when installeObjet refuses it.
inline std::uint8_t installeDemandeObjet(TfigureKorimble& f, TdemandeCreation& d) {
    return vktest::installeDemandeObjet<ObjetsEssaiEspace>(f, d);
}

// An object made from its code, name, antecedents, reals and formula texts; fails the test
// when it cannot be made.
inline std::uint8_t creeObjet(TfigureKorimble& f, std::uint8_t code, std::string_view nom,
                              const std::vector<std::uint8_t>& antecedents = {},
                              const std::vector<double>& reels = {},
                              const std::vector<FormuleObjet>& formules = {}, std::string_view texte = {}) {
    const auto d = demandeObjet(f, code, nom, antecedents, reels, formules, texte);
    return vktest::installeOuEchoue<ObjetsEssaiEspace>(f, *d, code, nom);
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
    return vktest::installeOuEchoue<ObjetsEssaiEspace>(f, *d, code, nom);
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
