#pragma once
// A mouse gesture is one change of its figure, decided once for both libraries as a request is
// (base/changementdemande.h): from the press that finds none under way in the figure to the
// message after which none is, whatever button and however many moves. One whose written text
// came out as it was (a right click looking for a menu, a point grabbed and let go where it
// stood, a view turned and brought back) leaves the figure at the revision and the "modified"
// mark it had at the press, so that a waiting redo still may come; one that moved what the text
// writes keeps the revision its last step took. The handlers mark the figure as they go; the
// text is written once at the press and once at the end only when the figure was marked
// meanwhile: the moves in between write none.
//
// The library's dispatcher opens one around every message to a figure, and ends it once the
// message is handled. A library instantiates it with a description of its records:
//   using Figure;
//   static bool enCours(const Figure&);                 a gesture under way in the figure
//   static bool ecrit(const Figure&, std::string&);     its whole text; false when it cannot
//   static Figure* figureOuverte(std::int32_t numero);
#include <algorithm>
#include <cstdint>
#include <string>
#include <list>
#include <utility>

#include "base/revision.h"
#include "platform/types.h"

namespace base {

template <class Bibliotheque>
class GesteSouris {
public:
    using Figure = typename Bibliotheque::Figure;

    GesteSouris(Figure& f, std::int32_t message) : f_(f), numero_(f.numeroFigure) {
        auto& v = notes();
        const auto n = note(f);
        const bool enCours = Bibliotheque::enCours(f);
        // Saved while the button is held, nothing changed since the press: the file holds the
        // text the press wrote, and a gesture that leaves it so leaves the figure unmodified.
        if (n != v.end() && enCours && !f.figureModifiee && revision(f) == n->avant.revision())
            n->avant = std::uint8_t{0};
        // Ended while no message was handled (the figure reset by a text, freed): not known to
        // be one gesture, the revision it left stays.
        if (n != v.end() && !enCours) v.erase(n);
        if (enCours || !estPression(message)) return;
        std::string texte;
        if (Bibliotheque::ecrit(f, texte)) v.push_back({&f, f.figureModifiee, std::move(texte)});
    }
    GesteSouris(const GesteSouris&) = delete;
    GesteSouris& operator=(const GesteSouris&) = delete;

    // After the message: a gesture that ended with it is decided.
    void termine() {
        auto& v = notes();
        const auto n = note(f_);
        if (n == v.end()) return;
        if (Bibliotheque::figureOuverte(numero_) != &f_) {
            v.erase(n);
            return;
        }
        if (Bibliotheque::enCours(f_)) return;
        std::string texte;
        if (revision(f_) != n->avant.revision() && Bibliotheque::ecrit(f_, texte) && texte == n->texte)
            f_.figureModifiee.remetRevision(n->avant);
        v.erase(n);
    }

private:
    struct Note {
        const Figure* figure;
        MarqueModification avant;  // the mark at the press, with its revision
        std::string texte;         // the text written then
    };
    static bool estPression(std::int32_t message) {
        return message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN;
    }
    // One gesture a figure at the most; the mouse makes one at a time, a host may make others.
    // A list: a mark is never assigned, which would take it a new revision.
    static std::list<Note>& notes() {
        static std::list<Note> v;
        return v;
    }
    static auto note(const Figure& f) {
        auto& v = notes();
        return std::find_if(v.begin(), v.end(), [&](const Note& n) { return n.figure == &f; });
    }

    Figure& f_;
    const std::int32_t numero_;
};

}  // namespace base
