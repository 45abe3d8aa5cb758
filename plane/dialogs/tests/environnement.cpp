// The tool windows are widgets: the whole run has a widget application from its start, before
// any painting makes a plain one.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "testing/applicationqt.h"

namespace {

struct ApplicationWidgets : ::testing::Environment {
    std::unique_ptr<vktest::ApplicationQt<QApplication>> application;
    void SetUp() override { application = std::make_unique<vktest::ApplicationQt<QApplication>>(); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application.reset();
    }
};
const auto* const applicationWidgets = ::testing::AddGlobalTestEnvironment(new ApplicationWidgets);

}  // namespace
