#pragma once
// A window of a test that notes the messages sent or posted to it (posted ones once pumped).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window.h"

namespace vktest {

struct FenetreNotee {
    std::vector<plat::Msg> recus;
    // What the test does on each message, once noted.
    std::function<void(const plat::Msg&)> action;
    plat::FunctionWindow fenetre{[this](plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) {
        recus.push_back({h, m, w, l, 0});
        if (action) action(recus.back());
        return plat::LResult{0};
    }};
    plat::Hwnd h() const { return fenetre.handle(); }
    std::size_t compte(std::uint32_t m, plat::WParam w) const {
        std::size_t n = 0;
        for (const plat::Msg& x : recus) n += x.message == m && x.wParam == w;
        return n;
    }
};

}  // namespace vktest
