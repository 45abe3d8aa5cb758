#pragma once
// A library's hidden mother window: never shown, created when the library loads. It is the
// library's fixed address for requests from outside a figure, each message handled by what its
// subsystem installs, and it keeps the table of its own timers. Each library has one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/types.h"

namespace base {

using GestionnaireFenetreMere = plat::LResult (*)(plat::WParam, plat::LParam);

// The window's timers, kept in a table of 100 slots; destroying the window kills them all.
constexpr std::size_t nombreMinuteriesMere = 100;

class FenetreMere {
public:
    FenetreMere();
    ~FenetreMere();
    FenetreMere(const FenetreMere&) = delete;
    FenetreMere& operator=(const FenetreMere&) = delete;

    // Installs (or, with null, removes) the handler of one message; gives back the former one.
    GestionnaireFenetreMere installeGestionnaire(std::uint32_t message, GestionnaireFenetreMere g);

    // Nothing when it exists already.
    void cree();
    // Every timer of the table stopped, then the window.
    void detruit();
    plat::Hwnd handle() const;

    // Starts (or, for an identifier already running, restarts in its own slot) a timer on the
    // window; false, with nothing started, for identifier 0, a full table or no window.
    bool demarreMinuterie(std::uint32_t identifiant, std::uint32_t periodeMs);
    // Nothing for an identifier that is not running.
    void arreteMinuterie(std::uint32_t identifiant);
    void arreteToutesMinuteries();
    bool minuterieEnCours(std::uint32_t identifiant) const;
    std::size_t nombreMinuteriesEnCours() const;

private:
    class Fenetre;
    std::uint32_t* slotMinuterie(std::uint32_t identifiant);

    std::unique_ptr<Fenetre> fenetre_;
    std::map<std::uint32_t, GestionnaireFenetreMere> gestionnaires_;
    // Identifiers of the running timers; 0 is a free slot.
    std::array<std::uint32_t, nombreMinuteriesMere> minuteries_{};
};

}  // namespace base
