// SPDX-License-Identifier: MIT

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Listing the tests at build time must not need a display, so the
// application is made only when the tests run.
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }

private:
    char name_[14] = "zzp_ui_tests";
    char* argv_[2] = {name_, nullptr};
    int argc_ = 1;
    std::unique_ptr<QApplication> application_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
    return RUN_ALL_TESTS();
}
