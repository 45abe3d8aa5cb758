#pragma once
// A figure's revision: a number that every change of its content takes anew, wherever the
// change comes from (a request, a host's line, a drag, a key, a timer's step, an imported value,
// undo and redo, a language change), and that no read touches. What is learnt of a figure
// between requests (room for a host's placement lines, a redo snapshot) is kept with the
// revision it was learnt at and holds only while the figure still has that revision.
//
// The revision is taken anew where changes pass, not by each road: when the figure is marked
// modified (figureModifiee carries the revision, and marking takes a new one), at every sentence
// that acts and every creation or redefinition of the model, and where values are imported, a
// language is applied or a figure is reset. Numbers come from one count of the library and are
// never given to another text, so that a new figure in a freed slot, or a state brought back by
// undo or redo, never meets a revision something was learnt at before.
//
// What changed nothing written takes none: a request refused or given up, or one whose text
// came out as it was (a setting that is not written, a line that acts on nothing, an Ok that
// applies what was there, values imported as the figure holds them), a mouse gesture whose text
// came out as it was (base/gestesouris.h) and a clock's tick that moved nothing written, leave
// the figure at the revision it had before them, the one its text was written at
// (remetRevision). The numbers taken meanwhile are dropped; so is an undo step such a request
// pushed, so that a redo that waited still may come.
//
// Beside it, the revision of the figure's objects: every change takes it anew with the revision,
// but a change of the view alone (its framing, its angles: vueChangee; a sentence that ran view
// commands only: vueSeuleDepuis) does not. A view changed is written and saved; what holds of the
// objects (a redo snapshot, which brings the view it holds back whole) still holds after it.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/nombres.h"

namespace base {

inline std::uint64_t derniereRevision = 0;

class MarqueModification {
public:
    MarqueModification() = default;
    MarqueModification(const MarqueModification&) = default;
    // Another state put in place is a change.
    MarqueModification& operator=(const MarqueModification& autre) noexcept {
        modifiee_ = autre.modifiee_;
        avance();
        return *this;
    }
    MarqueModification& operator=(std::uint8_t modifiee) noexcept {
        modifiee_ = modifiee;
        if (modifiee) avance();
        return *this;
    }
    operator std::uint8_t() const noexcept { return modifiee_; }

    std::uint64_t revision() const noexcept { return revision_; }
    std::uint64_t revisionObjets() const noexcept { return revisionObjets_; }
    // A change that leaves the "modified" mark as it is (a language change, a text put back).
    void avance() noexcept { revision_ = revisionObjets_ = ++derniereRevision; }
    // The view alone changed: the figure is modified, its objects are as they were.
    void vueChangee() noexcept {
        modifiee_ = 1;
        revision_ = ++derniereRevision;
    }
    // What changed since `avant` was the view alone: the objects keep the revision they had then.
    void vueSeuleDepuis(const MarqueModification& avant) noexcept { revisionObjets_ = avant.revisionObjets_; }
    // The mark as it stood before something that changed nothing written: its state and the
    // revisions its text was written at.
    void remetRevision(const MarqueModification& avant) noexcept {
        modifiee_ = avant.modifiee_;
        revision_ = avant.revision_;
        revisionObjets_ = avant.revisionObjets_;
    }

private:
    std::uint8_t modifiee_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t revisionObjets_ = 0;
};

// Two values the same bit for bit (a value that is not a number is itself).
inline bool memesBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Values of a figure's text compared as it writes them (ecritsPareil), never by their bits
// alone: what a clock's tick may move of it, taken before and after the tick.
class ValeursEcrites {
public:
    void ajoute(double x) { valeurs_.push_back(x); }
    friend bool operator==(const ValeursEcrites& a, const ValeursEcrites& b) {
        if (a.valeurs_.size() != b.valeurs_.size()) return false;
        for (std::size_t i = 0; i < a.valeurs_.size(); ++i)
            if (!ecritsPareil(a.valeurs_[i], b.valeurs_[i])) return false;
        return true;
    }

    // The characters the values take as the text writes them, and whether each is one a reader
    // takes back: what a change of them may add to the text.
    std::size_t longueurEcrite() const {
        std::size_t n = 0;
        for (double x : valeurs_) n += texteNombre(x).size();
        return n;
    }
    bool finies() const {
        for (double x : valeurs_)
            if (!std::isfinite(x)) return false;
        return true;
    }

private:
    std::vector<double> valeurs_;
};

template <class Figure>
std::uint64_t revision(const Figure& f) {
    return f.figureModifiee.revision();
}

template <class Figure>
std::uint64_t revisionObjets(const Figure& f) {
    return f.figureModifiee.revisionObjets();
}

template <class Figure>
void avanceRevision(Figure& f) {
    f.figureModifiee.avance();
}

}  // namespace base
