#pragma once
// The object search: the objects of a plane figure that answer a description (a kind, a set
// of construction codes, names, antecedents, or expressions that the object's numeric
// parameters equal whatever the free objects are). The caller fills the record, runs the
// search and reads an error code and up to 20 objects found.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "plane/model/figure.h"

namespace vr {

constexpr int capaciteObjetsTrouves = 20;
constexpr std::uint8_t genreQuelconque = 255;

// Failures of a search (erreur); 0 is done.
enum : std::uint8_t {
    rechercheGenreInexistant = 1,
    rechercheUnSeulCode = 2,
    rechercheNomsMalConstruits = 3,
    rechercheAnteMalConstruits = 4,
    rechercheNombreAnte = 5,
    rechercheNombreExp = 6,
    rechercheExpAnormale = 7,
    rechercheCodesRefuses = 8,
    rechercheGenreEtCode = 9,
    rechercheCodeSansExpressions = 10,
    rechercheBarycentresPolygones = 11,
};

struct TobjetTrouve {
    std::uint8_t numero = 255;
    std::uint8_t categorie = 255;
    std::uint8_t code = 255;
    std::string nom;  // with its delimiters, at most 10 characters
    std::uint8_t nonValide = 0;
};

struct TrechercheObjet {
    TfigureVarenda* figure{};
    // No failure message; names and antecedent fields are then not checked for their form.
    std::uint8_t silencieux = 0;
    std::uint8_t genre = genreQuelconque;  // a category, or any
    TensembleObjets codes{};                // construction codes; empty is any
    std::string Noms;                       // ";"-separated names; empty is any
    std::string Ante;                       // one designation per antecedent: "0" absent, "?" any
    std::string Exp;                        // one expression per numeric parameter: "?" any
    std::uint8_t erreur = 0;
    std::uint8_t nbTrouves = 0;
    std::array<TobjetTrouve, capaciteObjetsTrouves> trouves{};
};

void initialiseRecherche(TfigureVarenda& figure, std::unique_ptr<TrechercheObjet>& recherche);
void libereRecherche(std::unique_ptr<TrechercheObjet>& recherche);
// Runs the search the record describes. The library's silent flag takes the record's value for
// the search and gets its own back afterwards. A search by expressions changes the figure while
// it tries a candidate and always puts it back.
void ChercheObj(std::unique_ptr<TrechercheObjet>& recherche);

// The caption and texts of the failures, for the tests.
extern const char* const titreEchecRecherche;
std::string texteErreurRecherche(std::uint8_t erreur);

}  // namespace vr
