#pragma once
// The test sentences that compare objects through a relation of the test driver: an object
// equal to a given one, equality of two objects, values, functions or sequences, order of two
// numbers, a point on a line, circle or arc, parallel or orthogonal lines; and the sentences
// on variability. An expression given where an object is expected becomes a temporary object
// for the time of the test, deleted again without an undo step.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "plane/model/figure.h"
#include "plane/properties/phrasestest.h"

namespace vr {

constexpr std::uint8_t relationParallelisme = 21;
constexpr std::uint8_t relationOrthogonalite = 22;
constexpr std::uint8_t relationOrdre = 62;
// The object count at which no temporary object is made any more.
constexpr int nombreObjetsSansTemporaire = 252;

// Equality of two designations or expressions; tolerance 0 or a percentage.
std::uint8_t testeEgaliteObjets(TfigureVarenda& figure, std::string_view premier, std::string_view second,
                                bool valeursSeules, std::uint8_t tolerance);
// Order (below) of two real numbers or expressions.
std::uint8_t testeOrdre(TfigureVarenda& figure, std::string_view premier, std::string_view second, bool valeursSeules);
// The objects of the category, in object order, the object itself excepted.
std::vector<std::uint8_t> listeAutresObjetsDeGenre(const TfigureVarenda& figure, int objet, TcategorieObjet categorie);
// Deletes the objects made since the figure held nombreAvant objects (one or two), with no
// undo step, and rebuilds the drawing; the modified flag stays as it was.
void supprimeObjetsTemporaires(TfigureVarenda& figure, int nombreAvant);

// The rows of these sentences in the sentence table.
std::span<const TphraseTest> lignesPhrasesRelations();

}  // namespace vr
