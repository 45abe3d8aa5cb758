#pragma once
// Run-time errors (range, overflow, conversion): the failures the system expects. Every exported
// entry point and every event handler catches them, and every other exception too: none reaches
// Qt or a host.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace base {

struct ErreurExecution : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct ErreurIntervalle : ErreurExecution {
    using ErreurExecution::ErreurExecution;
};
struct ErreurDebordement : ErreurExecution {
    using ErreurExecution::ErreurExecution;
};
struct ErreurConversion : ErreurExecution {
    using ErreurExecution::ErreurExecution;
};

// A fault is any other exception: a programming error, or memory exhausted. An entry point
// still gives its failure result for it, and also tells it to the hook, which the tests install
// so that a fault fails them. Gives back the former hook; null installs none.
using RapportFaute = void (*)(const char* quoi);
RapportFaute installeRapportFaute(RapportFaute rapport);

// Inside a catch block: tells the exception being handled to the hook, unless it is one of the
// run-time errors above.
void signaleSiFaute() noexcept;

// Entries from outside (a host's call, a window's message, a tool window's handler) nest: one
// made while another runs (a host answering a notice) is not the host's own, and what it learns
// of a figure may not outlast the entry around it.
inline int profondeurEntrees = 0;
struct EntreeGardee {
    EntreeGardee() noexcept { ++profondeurEntrees; }
    ~EntreeGardee() { --profondeurEntrees; }
    EntreeGardee(const EntreeGardee&) = delete;
    EntreeGardee& operator=(const EntreeGardee&) = delete;
};

// Runs f; on any exception gives the entry point's failure result instead.
template <class R, class F>
R gardeEntree(R echec, F&& f) noexcept {
    const EntreeGardee entree;
    try {
        return f();
    } catch (...) {
        signaleSiFaute();
        return echec;
    }
}

template <class F>
void gardeEntree(F&& f) noexcept {
    const EntreeGardee entree;
    try {
        f();
    } catch (...) {
        signaleSiFaute();
    }
}

}  // namespace base
