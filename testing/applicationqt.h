#pragma once
// A Qt application of the kind asked (QGuiApplication, QApplication) for the time a test needs
// one; none is made when the process has one already.
#include <QCoreApplication>
#include <memory>

#include "platform/window.h"

namespace vktest {

template <class Application>
class ApplicationQt {
public:
    ApplicationQt() {
        if (!QCoreApplication::instance()) application_ = std::make_unique<Application>(argc_, argv_);
    }
    ApplicationQt(const ApplicationQt&) = delete;
    ApplicationQt& operator=(const ApplicationQt&) = delete;

private:
    // Qt keeps the arguments for the application's life: they are declared first.
    int argc_ = 1;
    char nom_[5] = "test";
    char* argv_[2] = {nom_, nullptr};
    std::unique_ptr<Application> application_;
};

// Qt's events and the layer's queue, until both are quiet.
inline void pompe() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::pumpUntilIdle();
    }
}

}  // namespace vktest
