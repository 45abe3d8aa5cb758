#pragma once
// A call that waits for this program to answer (a later start handing its file over to the
// instance the test runs here), made while the program goes on.
#include <chrono>
#include <future>

#include "testing/attente.h"

namespace vktest {

// What `f` gives, called on a thread of its own while Qt's events are handled here.
template <class F>
auto pendantLaBoucle(F f) -> decltype(f()) {
    auto resultat = std::async(std::launch::async, std::move(f));
    attend([&] { return resultat.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return resultat.get();
}

}  // namespace vktest
