#pragma once
// The key-downs of the widgets it watches, as virtual keys, to a handler that says whether it
// took the key: a window has its keys wherever its focus lies among its buttons and lists.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/qtinput.h"

namespace fen {

class FiltreTouches final : public QObject {
public:
    explicit FiltreTouches(std::function<bool(std::uint32_t touche)> toucheBas) : toucheBas_(std::move(toucheBas)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !toucheBas_) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const std::uint32_t vk = plat::virtualKey(*k);
        return vk != 0 && toucheBas_(vk);
    }

private:
    std::function<bool(std::uint32_t)> toucheBas_;
};

}  // namespace fen
