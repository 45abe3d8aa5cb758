#pragma once
// Library-wide state that a deliverable builds when it loads and frees when it unloads.
//
// One rule for every load/unload pair, which holds in either order: at the end of the process the
// static destructors of a deliverable run before its unload routine, and when a host closes the
// library (dlclose) after it. So whatever the unload routine frees or touches must have no static
// destructor of its own, and no static destructor touches what the unload routine frees. State freed at unload lives in an EtatCharge
// (constant-initialised, trivially destructible: only the unload routine ever frees it); state
// that frees itself is a function-local static that no unload routine touches; never both.
// State that must outlive every unload routine is allocated once and never destroyed.
#include <type_traits>
#include <utility>

namespace base {

template <class T>
class EtatCharge {
public:
    constexpr EtatCharge() = default;
    EtatCharge(const EtatCharge&) = delete;
    EtatCharge& operator=(const EtatCharge&) = delete;

    // Builds the state, freeing the former one first.
    template <class... A>
    T& cree(A&&... arguments) {
        libere();
        p_ = new T(std::forward<A>(arguments)...);
        return *p_;
    }
    // The state, built on first use.
    T& obtient() { return p_ ? *p_ : cree(); }
    void libere() { delete std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

static_assert(std::is_trivially_destructible_v<EtatCharge<int>>, "an unload routine must find it intact");

}  // namespace base
