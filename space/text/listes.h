#pragma once
// Readers of lists: objects named by a list, sets of objects, lists of numbers, and points
// written together (the vertices of a polygon or polyhedron). They follow the conventions of
// noms.h: nothing is done when the error slot already holds a code above 532, a refusal writes
// its phrase number and nomErreur1, and a refusal stops the list, what was read staying in it.
//
// Names in a list are separated by blanks or commas. A list is written into its caller's
// destination, entry i at [i - 1] and the count beside it; the destination's size (at most 255,
// the count being a byte) bounds the list, never the text: one more object gives 535 and
// nothing is written past the end.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Phrase numbers of the list readers' messages (533 to 604 in noms.h and the model).
enum : std::uint16_t {
    erreurNombreSommets = 555,
    erreurSommetEnDouble = 599,
    erreurObjetNonModifiable = 606,
    erreurObjetNonDessinable = 619,
    erreurTropDExpressions = 635,
    erreurSansTrace = 643,
    erreurObjetEnDouble = 655,
    erreurObjetNonRenommable = 667,
};

constexpr int nombreMaxPointsDonnes = 40;
constexpr int capaciteListeNombres = 40;

using TlisteNombres = std::array<double, capaciteListeNombres>;

// Object lists: each name resolved by chercheObjetParNom with the origin as access level. The
// readers marked tolerant skip a name they cannot resolve while the figure runs lines on an
// existing figure (lignesSurFigureExistante) instead of refusing it. An empty text is an empty
// list.
// Tolerant; 655 for an object named twice (#1 its name with delimiters).
void analyseListeObjets(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                        std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// Not tolerant, repetitions allowed.
void analyseListeSimple(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                        std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// Tolerant, repetitions allowed; from origin 2 an object of forbidden access gives 600 and a
// protected one 606 (#1 the name as written).
void analyseListeObjetsModifiables(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// analyseListeObjets, then 604 for the first object that is not free.
void analyseListeObjetsLibres(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// analyseListeObjetsModifiables, then 619 for the first object that is not drawable.
void analyseListeObjetsDessinables(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// analyseListeObjetsModifiables, then 667 for the first half-line or segment named by its two
// points (#1 its name with delimiters).
void analyseListeObjetsRenommables(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                                   std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// analyseListeSimple, then 596 for the first object that is not a command (#1 its name and type).
void analyseListeCommandes(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                           std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// analyseListeObjets, then 643 for the first object that cannot leave traces.
void analyseListeTracables(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                           std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// Whether objects of that code can leave traces.
bool codeTracable(std::uint16_t code);

// The objects a list names, as a set; stops at the first name chercheObjetParNom refuses.
void analyseEnsembleObjets(const TfigureKorimble& figure, std::string_view texte, std::uint8_t acces,
                           TensembleObjets& ensemble, std::uint16_t& erreur);
// The user objects (above 13) that the names of a list designate; the other names are passed
// over, so it never refuses.
TensembleObjets ensembleObjetsNommes(const TfigureKorimble& figure, std::string_view texte);

// Up to 40 numbers, each a formula evaluated on the figure, into values 1, 2, ...; 635 for a
// 41st; the first formula that cannot be evaluated gives its message.
void analyseListeNombres(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                         std::uint8_t& nombre, TlisteNombres& valeurs, std::uint16_t& erreur);

// Up to 40 existing points written together ("ABC", "A'B1", blanks, parentheses, commas and
// square brackets ignored): 539 for an empty text; 533 (#1 the text left) for a name that breaks
// the point-name rules or text left after 40 points; a name that is no point keeps its message.
void analyseListeObjetsDonnes(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                              std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// The vertices of a polygon: 3 to 40 points (555), none given twice (599, #1 its name).
void analyseSommetsPolygone(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                            std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);
// The vertices of a polyhedron: the same, with at least 4 points.
void analyseSommetsPolyedre(const TfigureKorimble& figure, std::string_view texte, std::uint8_t origine,
                            std::uint8_t& nombre, std::span<std::uint8_t> objets, std::uint16_t& erreur);

// The model's hooks for lists (crochets.h), filled when the library loads.
void installeCrochetsListes();

}  // namespace kr
