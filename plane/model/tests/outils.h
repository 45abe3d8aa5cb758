#pragma once
// Figures for the model's tests: a new figure in a 491 x 263 window, a small installer of
// user objects that puts their reals, antecedents and names where a descriptor says, and the
// making of an object as the creation road does it, since figures cannot be read from text yet.
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/figure.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/stockage.h"
#include "testing/objetsessai.h"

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

// A new figure in slot n (1..64) of the table of open figures, as the creation of a figure
// leaves it; the test frees the table's figures at its end.
inline TfigureVarenda& ouvreFigure(int n) {
    auto* f = new TfigureVarenda{};
    f->largeurFenetre = largeurFigureSansFenetre;
    f->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*f);
    f->numeroFigure = n;
    tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] = f;
    return *f;
}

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

// The plane's records and codes as the shared object fixtures read them.
struct ObjetsEssaiPlan {
    using Figure = TfigureVarenda;
    using Demande = TdemandeCreation;
    static constexpr std::uint16_t codeFonctionUneVariable = vr::codeFonctionUneVariable;
    static constexpr std::uint16_t codeFonctionDeuxVariables = vr::codeFonctionDeuxVariables;
    static constexpr std::uint16_t codeFonctionTroisVariables = vr::codeFonctionTroisVariables;
    static constexpr std::uint16_t codeSuite = vr::codeSuite;
    static constexpr std::uint16_t codeSuiteRecurrenteOrdreUn = vr::codeSuiteRecurrenteOrdreUn;
    static constexpr std::uint16_t codeSuiteRecurrenteOrdreDeux = vr::codeSuiteRecurrenteOrdreDeux;
    static constexpr TcategorieObjet categorieFonction = vr::categorieFonction;
    static constexpr TcategorieObjet categorieFonction2 = vr::categorieFonction2;
    static constexpr TcategorieObjet categorieFonction3 = vr::categorieFonction3;
    static constexpr TcategorieObjet categorieSuite = vr::categorieSuite;
    static constexpr TcategorieObjet categorieVecteur = vr::categorieVecteur;
    static constexpr TcategorieObjet categorieReel = vr::categorieReel;
    static constexpr std::uint16_t dernierCodeNonBloquant = vr::dernierCodeNonBloquant;

    static TcategorieObjet categorie(std::uint16_t code) { return categorieConstruction(code); }
    static std::uint16_t& codeSuiteEnDefinition() { return vr::codeSuiteEnDefinition; }
    static base::Chaine10& nomSuiteEnDefinition() { return vr::nomSuiteEnDefinition; }
    static void analyse(const Figure& f, TanalyseExpression& a, std::uint16_t& erreur) {
        analyseExpression(f, a, false, erreur);
    }
    // 519 past object 252.
    static std::uint8_t installe(Figure& f, Demande& d) {
        if (f.nbObjets >= dernierNumeroObjetCree) {
            d.erreur = erreurStructureSaturee;
            return 0;
        }
        installeObjet(f, d);
        if (d.erreur > dernierCodeNonBloquant) return 0;
        const auto n = static_cast<std::uint8_t>(f.nbObjets + 1);
        f.objets[n] = d.descripteurDemande;
        f.nbObjets = n;
        return n;
    }
};

using vktest::echecFixture;
using vktest::FormuleObjet;

inline std::string variablesDuCode(std::uint16_t code) { return vktest::variablesDuCode<ObjetsEssaiPlan>(code); }
inline int rangFormuleDuCode(std::uint16_t code) { return vktest::rangFormuleDuCode<ObjetsEssaiPlan>(code); }

// A request for object nbObjets + 1 as the argument analysis leaves it: the descriptor from
// the catalogue (a list longer than the row gives its own count), the antecedent bytes, the
// reals, the formulas analysed against the figure (origin 1: no access checks) and the name.
// An analysis error above 516 fails the test.
inline std::unique_ptr<TdemandeCreation> demandeObjet(const TfigureVarenda& f, std::uint16_t code,
                                                      std::string_view nom,
                                                      const std::vector<std::uint8_t>& antecedents = {},
                                                      const std::vector<double>& reels = {},
                                                      const std::vector<FormuleObjet>& formules = {},
                                                      std::string_view texteAffiche = {}) {
    auto d = std::make_unique<TdemandeCreation>();
    d->code = code;
    d->origine = origineTexte;
    d->depuisPhrase = 1;
    d->numeroObjet = static_cast<std::uint8_t>(f.nbObjets + 1);
    d->nomDemande.affecte(nom);
    d->texteAffiche.affecte(texteAffiche);
    TdescripteurObjet& o = d->descripteurDemande;
    o.codeConstruction = code;
    o.categorie = categorieConstruction(code);
    if (o.categorie == categorieCourbe) o.styleObjet.octetCourbe = 1;
    o.nbAntecedentsObj = std::max<std::uint8_t>(nbAntecedentsConstruction(code),
                                                static_cast<std::uint8_t>(antecedents.size()));
    o.nbReelsObj = std::max<std::uint8_t>(nbReelsConstruction(code), static_cast<std::uint8_t>(reels.size()));
    o.nbExpressionsObj = std::max<std::uint8_t>(nbExpressionsConstruction(code),
                                                static_cast<std::uint8_t>(formules.size()));
    if (reels.size() > d->reels.size() || formules.size() > d->expressionsDemande.size() ||
        antecedents.size() > d->liste.size())
        echecFixture("too many reals, formulas or antecedents for a request");
    for (std::size_t k = 0; k < reels.size() && k < d->reels.size(); ++k) d->reels[k] = reels[k];
    for (std::size_t k = 0; k < antecedents.size() && k < d->liste.size(); ++k) d->liste[k] = antecedents[k];
    d->nombreListe = static_cast<std::uint8_t>(antecedents.size());

    vktest::analyseFormules<ObjetsEssaiPlan>(f, *d, code, nom, formules);
    return d;
}

// Installs the request with installeObjet and stores its descriptor as object nbObjets + 1;
// gives its number, or 0 with the figure unchanged when the result is an error (519 past
// object 252).
inline std::uint8_t installeDemandeObjet(TfigureVarenda& f, TdemandeCreation& d) {
    return vktest::installeDemandeObjet<ObjetsEssaiPlan>(f, d);
}

// An object made from its code, name, antecedents, reals and formula texts, e.g.
//     creeObjet(f, 74, "a", {}, {3, 0}, {"3"});             a free number a = 3
//     creeObjet(f, 102, "u", {}, {0, 0, 0, 0, 0, 1}, {"0", "2\xFB", "1"});   u(n) = 2u(n-1)
// Fails the test when it cannot be made.
inline std::uint8_t creeObjet(TfigureVarenda& f, std::uint16_t code, std::string_view nom,
                              const std::vector<std::uint8_t>& antecedents = {},
                              const std::vector<double>& reels = {},
                              const std::vector<FormuleObjet>& formules = {},
                              std::string_view texteAffiche = {}) {
    const auto d = demandeObjet(f, code, nom, antecedents, reels, formules, texteAffiche);
    return vktest::installeOuEchoue<ObjetsEssaiPlan>(f, *d, code, nom);
}

}  // namespace vr::test
