#pragma once
// The figure's structure kept between the steps of a drag (caches.h): worked out again only
// when the record no longer matches what it was worked out for, which a creation, a deletion,
// a redefinition, a renumbering, a renaming, a reading or an undo all bring about.
#include <cstdint>
#include <span>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// ajouteDependants through the kept structure and closures.
void fermeSurDependants(const TfigureVarenda& figure, TensembleObjets& ensemble);

// While one lives, the figure's structure is taken as fixed: the recomputation of its objects
// reads the antecedents whose validity counts from the cache. For a pass over many objects that
// creates or deletes nothing.
class PasseDeRecalcul {
public:
    explicit PasseDeRecalcul(const TfigureVarenda& figure);
    ~PasseDeRecalcul();
    PasseDeRecalcul(const PasseDeRecalcul&) = delete;
    PasseDeRecalcul& operator=(const PasseDeRecalcul&) = delete;

private:
    const TfigureVarenda* precedente_;
};

// While one lives (a whole figure text read, objects made one after another), nothing is
// kept: every lookup and closure works from the record.
class SuspensionCaches {
public:
    SuspensionCaches();
    ~SuspensionCaches();
    SuspensionCaches(const SuspensionCaches&) = delete;
    SuspensionCaches& operator=(const SuspensionCaches&) = delete;
};

// While one lives, a check that finds the figure's structure unchanged stands for the next check
// of the same figure, which is spared: a drag step looks the moved object up by its name, then
// recomputes, and nothing between the two may create, delete, redefine or rename. One only: the
// check after that is made again, as is any after the holder ends.
class StructureTenue {
public:
    explicit StructureTenue(const TfigureVarenda& figure);
    ~StructureTenue();
    StructureTenue(const StructureTenue&) = delete;
    StructureTenue& operator=(const StructureTenue&) = delete;

private:
    const TfigureVarenda* precedente_;
};

// The antecedents whose validity counts for the object, from the cache, when a pass over the
// figure is under way; false otherwise.
// Asked for each object of a pass: read in place.
namespace detail {
// The figure whose pass is under way, if any.
extern const TfigureVarenda* figureEnPasse;
}  // namespace detail

inline bool antecedentsDeValidite(const TfigureVarenda& figure, int objet, std::span<const std::uint8_t>& liste) {
    const TcachesFigure& c = figure.caches;
    const auto k = static_cast<std::size_t>(objet);
    // The bounds also say whether the cache is made: it holds an entry past every object.
    if (detail::figureEnPasse != &figure || objet < 1 || objet > figure.nbObjets || k + 1 >= c.debutsValidite.size())
        return false;
    liste = std::span<const std::uint8_t>(c.antecedentsValidite.data() + c.debutsValidite[k],
                                          c.debutsValidite[k + 1] - c.debutsValidite[k]);
    return true;
}

// The kept records of how each object is recomputed (caches.h), when a pass over the figure is
// under way and they are made; null otherwise.
inline const TcachesFigure::Fiche* fichesEnPasse(const TfigureVarenda& figure) {
    const TcachesFigure& c = figure.caches;
    const std::size_t n = figure.nbObjets;
    if (detail::figureEnPasse != &figure || c.fiches.size() != n + 1 || c.debutsValidite.size() != n + 2) return nullptr;
    return c.fiches.data();
}

// The objects with a name of their own that may bear the designation, the last made first, when
// the index can answer (connus): none of the others bears it. The caller checks each one.
std::span<const TcachesFigure::Nom> candidatsDuNom(const TfigureVarenda& figure, std::string_view designation,
                                                  bool& connus);

}  // namespace vr
