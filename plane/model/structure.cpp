#include "plane/model/structure.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"

namespace vr {

namespace detail {
const TfigureVarenda* figureEnPasse = nullptr;
}  // namespace detail

using detail::figureEnPasse;

namespace {

constexpr std::size_t fermeturesRetenues = 8;

// Readings of whole texts under way.
int suspensions = 0;
// The figure a StructureTenue holds, and whether a check has found it unchanged since.
const TfigureVarenda* figureTenue = nullptr;
bool tenueVerifiee = false;

// The structure as words: the pool counts; per object its code, unit, name and the ranges of
// its antecedents and expressions; per expression its operand range; then the antecedent and
// operand bytes as they lie.
// Counts beyond a pool's size are read as its size.
std::size_t nbExpressions(const TfigureVarenda& f) { return std::min<std::size_t>(f.nbExpressions, capaciteExpressions); }
std::size_t nbOctetsAntecedents(const TfigureVarenda& f) {
    return std::min<std::size_t>(f.nbOctetsAntecedents, capaciteOctetsAntecedents);
}
std::size_t nbOctetsOperandes(const TfigureVarenda& f) {
    return std::min<std::size_t>(f.nbOctetsOperandes, capaciteOctetsOperandes);
}

std::size_t motsStructure(const TfigureVarenda& f) {
    return 1 + 2 * std::size_t{f.nbObjets} + nbExpressions(f) + (nbOctetsAntecedents(f) + 7) / 8 +
           (nbOctetsOperandes(f) + 7) / 8;
}

// An object's part of the structure in two words: its category, name, code, unit, antecedent
// and expression ranges and prototype. Every step of a drag checks them for every object: on a
// little-endian machine they are cut straight out of the descriptor's first 24 bytes, the other
// fields and the padding masked off.
constexpr bool descripteurLisibleParMots =
    std::endian::native == std::endian::little && offsetof(TdescripteurObjet, categorie) == 0 &&
    offsetof(TdescripteurObjet, longueurNom) == 1 && offsetof(TdescripteurObjet, debutNom) == 2 &&
    offsetof(TdescripteurObjet, nbAntecedentsObj) == 8 && offsetof(TdescripteurObjet, premierAntecedent) == 10 &&
    offsetof(TdescripteurObjet, nbExpressionsObj) == 12 && offsetof(TdescripteurObjet, premiereExpression) == 14 &&
    offsetof(TdescripteurObjet, codeConstruction) == 20 && offsetof(TdescripteurObjet, uniteObjet) == 23;

std::uint64_t motDescripteur(const TdescripteurObjet& d, std::size_t decalage) {
    std::uint64_t v = 0;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&d) + decalage, sizeof v);
    return v;
}

std::uint64_t motStructure1(const TdescripteurObjet& d) {
    if constexpr (descripteurLisibleParMots)
        // Bytes 0..3: category, name length and start; 20, 21 and 23: code and unit.
        return (motDescripteur(d, 0) & 0x00000000FFFFFFFFull) | (motDescripteur(d, 16) & 0xFF00FFFF00000000ull);
    return std::uint64_t{d.categorie} | std::uint64_t{d.longueurNom} << 8 | std::uint64_t{d.debutNom} << 16 |
           std::uint64_t{d.codeConstruction} << 32 | std::uint64_t{d.uniteObjet} << 56;
}

std::uint64_t motStructure2(const TdescripteurObjet& d) {
    if constexpr (descripteurLisibleParMots)
        // Bytes 8, 10..12 and 14..15: the antecedent and expression ranges; the prototype in the
        // place of padding byte 9.
        return (motDescripteur(d, 8) & 0xFFFF00FFFFFF00FFull) | std::uint64_t{d.numeroPrototype} << 8;
    return std::uint64_t{d.nbAntecedentsObj} | std::uint64_t{d.numeroPrototype} << 8 |
           std::uint64_t{d.premierAntecedent} << 16 | std::uint64_t{d.nbExpressionsObj} << 32 |
           std::uint64_t{d.premiereExpression} << 48;
}

// The first word: the pool counts as they stand.
std::uint64_t motComptes(const TfigureVarenda& f) {
    return (std::uint64_t{f.nbObjets} << 48) | (std::uint64_t{f.nbOctetsAntecedents} << 32) |
           (std::uint64_t{f.nbExpressions} << 16) | f.nbOctetsOperandes;
}

// Hands the structure's words to `mot` one by one, up to the antecedent and operand bytes,
// while it answers true; false when it stopped.
template <class Mot>
bool parcourtMotsStructure(const TfigureVarenda& f, Mot mot) {
    if (!mot(motComptes(f))) return false;
    for (int k = 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        if (!mot(motStructure1(d)) || !mot(motStructure2(d))) return false;
    }
    for (std::size_t i = 0; i < nbExpressions(f); ++i) {
        const TdescripteurExpression& x = f.descripteursExpressions[i];
        if (!mot(std::uint64_t{x.premierOperande} | std::uint64_t{x.nbOperandes} << 16)) return false;
    }
    return true;
}

void ecritStructure(const TfigureVarenda& f, std::uint64_t* m) {
    parcourtMotsStructure(f, [&](std::uint64_t v) {
        *m++ = v;
        return true;
    });
    const std::size_t mA = (nbOctetsAntecedents(f) + 7) / 8, mO = (nbOctetsOperandes(f) + 7) / 8;
    std::memset(m, 0, (mA + mO) * sizeof *m);
    std::memcpy(m, f.octetsAntecedents.data(), nbOctetsAntecedents(f));
    std::memcpy(m + mA, f.octetsOperandes.data(), nbOctetsOperandes(f));
}

// The object and expression tables' bytes, kept as they were when last found to hold the noted
// structure: while they are the same to the byte, so are the structure's words in them. A drag
// step changes no byte of them (a validity that changes costs one full check).
std::size_t octetsObjets(const TfigureVarenda& f) { return (std::size_t{f.nbObjets} + 1) * sizeof(TdescripteurObjet); }
std::size_t octetsExpressions(const TfigureVarenda& f) { return nbExpressions(f) * sizeof(TdescripteurExpression); }

bool clicheIntact(const TfigureVarenda& f, const TcachesFigure& c) {
    const std::size_t o = octetsObjets(f), e = octetsExpressions(f);
    return c.cliche.size() == o + e && std::memcmp(c.cliche.data(), f.objets.data(), o) == 0 &&
           std::memcmp(c.cliche.data() + o, f.descripteursExpressions.data(), e) == 0;
}

void prendCliche(const TfigureVarenda& f, TcachesFigure& c) {
    const std::size_t o = octetsObjets(f), e = octetsExpressions(f);
    c.cliche.resize(o + e);
    std::memcpy(c.cliche.data(), f.objets.data(), o);
    std::memcpy(c.cliche.data() + o, f.descripteursExpressions.data(), e);
}

// Checked against the words noted as they are made, with no copy: every step of a drag asks.
// The bytes' counts are in the first word, and the padding of their last words is 0 on both sides.
bool compareStructureNotee(const TfigureVarenda& f, TcachesFigure& c) {
    if (c.empreinte.size() != motsStructure(f) || c.noms.size() != f.texteNoms.size() ||
        std::memcmp(c.noms.data(), f.texteNoms.data(), c.noms.size()) != 0)
        return false;
    const std::uint64_t* m = c.empreinte.data();
    if (clicheIntact(f, c)) {
        // The counts, then past the objects' and expressions' words.
        if (*m != motComptes(f)) return false;
        m += 1 + 2 * std::size_t{f.nbObjets} + nbExpressions(f);
    } else {
        if (!parcourtMotsStructure(f, [&](std::uint64_t v) { return *m++ == v; })) return false;
        prendCliche(f, c);
    }
    const std::size_t mA = (nbOctetsAntecedents(f) + 7) / 8;
    return std::memcmp(m, f.octetsAntecedents.data(), nbOctetsAntecedents(f)) == 0 &&
           std::memcmp(m + mA, f.octetsOperandes.data(), nbOctetsOperandes(f)) == 0;
}

// The check, spared once after one that found the structure unchanged under a StructureTenue.
bool structureInchangee(const TfigureVarenda& f, TcachesFigure& c) {
    if (figureTenue == &f && tenueVerifiee) {
        tenueVerifiee = false;
        figureTenue = nullptr;
        return true;
    }
    const bool inchangee = compareStructureNotee(f, c);
    if (figureTenue == &f) tenueVerifiee = inchangee;
    return inchangee;
}

std::uint32_t hache(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// The structure noted, what is worked out from it left to be made.
void note(const TfigureVarenda& f, TcachesFigure& c) {
    c.empreinte.assign(motsStructure(f), 0);
    ecritStructure(f, c.empreinte.data());
    prendCliche(f, c);
    c.noms.assign(f.texteNoms.begin(), f.texteNoms.end());
    c.fermetures.clear();
    c.antecedents.clear();
    c.debutsValidite.clear();
    c.antecedentsValidite.clear();
    c.fiches.clear();
    c.membres.clear();
    c.membresFaits = false;
    c.index.clear();
    c.indexFait = false;
}

bool ensemblesFaits(const TcachesFigure& c) { return !c.debutsValidite.empty(); }

// What recalculeObjet does for the object, read from its row once: the objects whose recomputation
// holds more than validity, computation and piloting step keep the general road.
TcachesFigure::Fiche ficheObjet(const TfigureVarenda& f, int k) {
    const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
    const std::uint16_t code = d.codeConstruction;
    if (d.numeroPrototype != 0 || codeObjetDonne(code) || code == codeVariableReelleLibre || code == codeTrace ||
        code == codeTraceALaDemande || code == codeLieu)
        return {};
    const TligneCatalogue* ligne = ligneCatalogue(code);
    return {ligne ? ligne->calcul : nullptr, objetLibre(d) && d.nbExpressionsObj > 0 ? TcachesFigure::ficheOrdinairePilotee
                                                                                        : TcachesFigure::ficheOrdinaire};
}

void construitEnsembles(const TfigureVarenda& f, TcachesFigure& c) {
    const auto n = static_cast<std::size_t>(f.nbObjets);
    c.antecedents.assign(n + 1, TensembleObjets{});
    c.debutsValidite.assign(n + 2, 0);
    c.antecedentsValidite.clear();
    for (int k = 1; k <= f.nbObjets; ++k) {
        c.antecedents[static_cast<std::size_t>(k)] = ensembleAntecedents(f, k);
        c.debutsValidite[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(c.antecedentsValidite.size());
        // As fixeValiditeAntecedents reads them: below the object, the columns of a table of
        // values left out.
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        TensembleObjets colonnes{};
        if (d.codeConstruction == codeTableauValeurs)
            for (int j = 0; j < d.nbAntecedentsObj; ++j) colonnes.ajoute(octetAntecedentNumero(f, d.premierAntecedent + j));
        TensembleObjets vus{};
        parcourtAntecedents(f, k, [&](std::uint8_t a, int) {
            if (a < k && !colonnes.contient(a) && !vus.contient(a)) {
                vus.ajoute(a);
                c.antecedentsValidite.push_back(a);
            }
        });
    }
    c.debutsValidite[n + 1] = static_cast<std::uint16_t>(c.antecedentsValidite.size());
    c.membres.clear();
    c.membresFaits = false;
    c.fiches.assign(n + 1, TcachesFigure::Fiche{});
    for (int k = 1; k <= f.nbObjets; ++k) c.fiches[static_cast<std::size_t>(k)] = ficheObjet(f, k);
}

// The cache made for the figure's structure when that structure has stood still since the last
// look: while objects are being made one after another (a figure read), only the structure is
// noted, and the callers work as without a cache. False then.
bool ensemblesAJour(const TfigureVarenda& f) {
    TcachesFigure& c = f.caches;
    if (figureEnPasse == &f) return ensemblesFaits(c);
    if (suspensions > 0) return false;
    if (!structureInchangee(f, c)) {
        note(f, c);
        return false;
    }
    if (!ensemblesFaits(c)) construitEnsembles(f, c);
    return true;
}

void construitIndex(const TfigureVarenda& f, TcachesFigure& c) {
    c.index.clear();
    for (int k = 1; k <= f.nbObjets; ++k) {
        if (codeNommeParDeuxPoints(f.objets[static_cast<std::size_t>(k)].codeConstruction)) continue;
        const std::string designation = designationObjet(f, k);
        if (!designation.empty()) c.index.push_back({hache(designation), static_cast<std::uint8_t>(k)});
    }
    std::sort(c.index.begin(), c.index.end(), [](const TcachesFigure::Nom& a, const TcachesFigure::Nom& b) {
        return a.empreinte != b.empreinte ? a.empreinte < b.empreinte : a.objet > b.objet;
    });
    c.indexFait = true;
}

}  // namespace

void fermeSurDependants(const TfigureVarenda& f, TensembleObjets& s) {
    if (!ensemblesAJour(f)) {
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            if (s.contient(static_cast<unsigned>(k))) continue;
            if (!(ensembleAntecedents(f, k) & s).estVide()) s.ajoute(static_cast<unsigned>(k));
        }
        return;
    }
    const TcachesFigure& c = f.caches;
    auto& fermetures = f.caches.fermetures;
    for (std::size_t i = 0; i < fermetures.size(); ++i) {
        if (!(fermetures[i].depart == s)) continue;
        s = fermetures[i].fermee;
        std::rotate(fermetures.begin() + static_cast<std::ptrdiff_t>(i),
                    fermetures.begin() + static_cast<std::ptrdiff_t>(i) + 1, fermetures.end());
        return;
    }
    const TensembleObjets depart = s;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (s.contient(static_cast<unsigned>(k))) continue;
        if (!(c.antecedents[static_cast<std::size_t>(k)] & s).estVide()) s.ajoute(static_cast<unsigned>(k));
    }
    if (fermetures.size() >= fermeturesRetenues) fermetures.erase(fermetures.begin());
    fermetures.push_back({depart, s});
}

PasseDeRecalcul::PasseDeRecalcul(const TfigureVarenda& f) : precedente_(figureEnPasse) {
    // Without the cache made, the pass reads the antecedents from the record as ever.
    if (figureEnPasse == &f || ensemblesAJour(f)) figureEnPasse = &f;
    else figureEnPasse = nullptr;
}

PasseDeRecalcul::~PasseDeRecalcul() { figureEnPasse = precedente_; }

StructureTenue::StructureTenue(const TfigureVarenda& f) : precedente_(figureTenue) {
    figureTenue = &f;
    tenueVerifiee = false;
}

StructureTenue::~StructureTenue() {
    // What was checked inside may have changed since: the holder before starts unchecked.
    figureTenue = precedente_;
    tenueVerifiee = false;
}

SuspensionCaches::SuspensionCaches() { ++suspensions; }
SuspensionCaches::~SuspensionCaches() { --suspensions; }

std::span<const TcachesFigure::Nom> candidatsDuNom(const TfigureVarenda& f, std::string_view designation,
                                                  bool& connus) {
    connus = false;
    TcachesFigure& c = f.caches;
    // While objects are being made one after another (a figure read), the cache is not made
    // and names are searched as ever: a check would cost what the search costs.
    if (designation.empty()) return {};
    if (figureEnPasse != &f) {
        if (suspensions > 0 || !ensemblesFaits(c)) return {};
        if (!structureInchangee(f, c)) {
            note(f, c);
            return {};
        }
    }
    if (!c.indexFait) construitIndex(f, c);
    connus = true;
    const std::uint32_t h = hache(designation);
    const auto debut = std::lower_bound(c.index.begin(), c.index.end(), h,
                                        [](const TcachesFigure::Nom& a, std::uint32_t v) { return a.empreinte < v; });
    auto fin = debut;
    while (fin != c.index.end() && fin->empreinte == h) ++fin;
    return {debut, fin};
}

}  // namespace vr
