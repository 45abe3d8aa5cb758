#pragma once
// A figure's revision: a number that every change of its content takes anew, wherever the
// change comes from (a request, a host's line, a drag, a key, a timer's step, an imported value,
// undo and redo, a language change), and that no read touches. What is learnt of a figure
// between requests (room for a host's placement lines, a redo snapshot) is kept with the
// revision it was learnt at and holds only while the figure still has that revision.
//
// The revision is taken anew where changes pass, not by each road: when the figure is marked
// modified (figureModifiee carries the revision, and marking takes a new one), when a record is
// put back from a copy, at every sentence that acts and every creation or redefinition of the
// model, and where values are imported, a language is applied or a figure is reset. Numbers
// come from one count of the library and are never reused, so that a figure put back, or a new
// figure in a freed slot, never meets a revision something was learnt at before.
#include <cstdint>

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
    // A change that leaves the "modified" mark as it is (a language change, a text put back).
    void avance() noexcept { revision_ = ++derniereRevision; }

private:
    std::uint8_t modifiee_ = 0;
    std::uint64_t revision_ = 0;
};

template <class Figure>
std::uint64_t revision(const Figure& f) {
    return f.figureModifiee.revision();
}

template <class Figure>
void avanceRevision(Figure& f) {
    f.figureModifiee.avance();
}

}  // namespace base
