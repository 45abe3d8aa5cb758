#pragma once
// A window of a test that notes the messages sent or posted to it (posted ones once pumped).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window.h"

namespace vktest {

struct FenetreNotee {
    std::vector<plat::Msg> recus;
    plat::FunctionWindow fenetre{[this](plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) {
        recus.push_back({h, m, w, l, 0});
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
