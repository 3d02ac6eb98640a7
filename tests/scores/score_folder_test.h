// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace zzp {

// Each test gets a fresh folder of its own, with "zpom.ini" to be in it, and
// sees what the store writes to standard error.
class ScoreFolderTest : public testing::Test {
public:
    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "zzp_scores_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name();
        // Parameterised tests have slashes in their names.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "zpom.ini";
        oldErr_ = std::cerr.rdbuf(err_.rdbuf());
    }

    void TearDown() override {
        std::cerr.rdbuf(oldErr_);
        std::filesystem::remove_all(folder_);
    }

    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::set<std::string> folderContents() const {
        std::set<std::string> names;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string warnings() const { return err_.str(); }

    long warningLines() const {
        const std::string text = warnings();
        return std::count(text.begin(), text.end(), '\n');
    }

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::ostringstream err_;
    std::streambuf* oldErr_ = nullptr;
};

}  // namespace zzp
