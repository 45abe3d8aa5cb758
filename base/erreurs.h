#pragma once
// Run-time errors (range, overflow, conversion). Every exported entry point and every event
// handler catches them: none reaches Qt or a host.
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

// Runs f; on any exception gives the entry point's failure result instead.
template <class R, class F>
R gardeEntree(R echec, F&& f) noexcept {
    try {
        return f();
    } catch (...) {
        return echec;
    }
}

template <class F>
void gardeEntree(F&& f) noexcept {
    try {
        f();
    } catch (...) {
    }
}

}  // namespace base
