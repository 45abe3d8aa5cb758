#pragma once
// What the drag of a free object would otherwise work out again at every mouse move, kept with
// the figure record: its structure (who is built from whom), the closures of changed sets over
// their dependants, and an index of the names. Plain values, copied with the record; every use
// checks the cache against the record first (structure.h), so a copy, a backup put back or any
// change of the figure is seen by the next use.
#include <cstdint>
#include <vector>

#include "base/ensemble.h"

namespace vr {

struct TfigureVarenda;

struct TcachesFigure {
    // The structure the cache was worked out for: per object its code, unit, name and the
    // ranges of its antecedents and expressions; the antecedent and operand bytes; the
    // expressions' operand ranges; the names text.
    std::vector<std::uint64_t> empreinte;
    std::vector<char> noms;
    // The object and expression tables' bytes when last found to hold that structure.
    std::vector<unsigned char> cliche;
    // Per object k, its antecedents numbered below it whose validity counts for it, at
    // [debutsValidite[k], debutsValidite[k + 1]) of antecedentsValidite.
    std::vector<std::uint16_t> debutsValidite;
    std::vector<std::uint8_t> antecedentsValidite;
    // Per object, how a pass recomputes it: most by their computation and the validity list
    // above, resolved once; the few others (given, traced, shared, loci, made by a prototype)
    // by the whole road of recalculeObjet.
    enum GenreFiche : std::uint8_t { ficheGenerale, ficheOrdinaire, ficheOrdinairePilotee };
    struct Fiche {
        std::uint16_t (*calcul)(TfigureVarenda&, std::uint8_t){};
        GenreFiche genre{};
    };
    std::vector<Fiche> fiches;
    // The members from 9 up of the last set a pass recomputed, in increasing number, with their
    // records and validity lists: a drag recomputes the same set at every step. Not remade while
    // a pass walks it (en usage): a pass begun meanwhile takes the plain road.
    struct Membre {
        std::uint16_t (*calcul)(TfigureVarenda&, std::uint8_t){};
        std::uint16_t debutValidite{};
        std::uint16_t finValidite{};
        std::uint8_t objet{};
        GenreFiche genre{};
    };
    base::Ensemble256 ensembleMembres;
    std::vector<Membre> membres;
    bool membresFaits{};
    bool membresEnUsage{};
    // Per object, the objects it is built from directly.
    std::vector<base::Ensemble256> antecedents;
    // Sets closed over their dependants, the last used at the end.
    struct Fermeture {
        base::Ensemble256 depart;
        base::Ensemble256 fermee;
    };
    std::vector<Fermeture> fermetures;
    // Objects with a name of their own by the hash of their designation, in increasing hash;
    // made at the first lookup of a name once the structure stands still.
    bool indexFait{};
    struct Nom {
        std::uint32_t empreinte;
        std::uint8_t objet;
    };
    std::vector<Nom> index;
};

}  // namespace vr
