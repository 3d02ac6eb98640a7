// SPDX-License-Identifier: MIT

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main of every test program that needs a QApplication. Listing the tests
// at build time must not need a display, so the application is made only when
// the tests run.
class ApplicationEnvironment : public testing::Environment {
public:
    ApplicationEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        // The tests talk to no session bus, the desktop's nor one the D-Bus
        // library would start of its own when no address is set.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zzp-no-session-bus");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { application_.reset(); }

private:
    int argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}
