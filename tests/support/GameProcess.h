// The end-to-end tests' way of running the real executable: a folder of its own for each test
// (kept when the test fails, so its screenshots and logs can be looked at), and a command's
// output and exit status.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

struct GameRun {
    int status = -1; // -1 when the process did not exit normally
    std::string out;
    bool Shows(const std::string& fragment) const { return out.find(fragment) != std::string::npos; }
};

// Runs a command line the test built itself; returns what it wrote on standard output.
inline GameRun RunCommand(const std::string& command) {
    GameRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        run.out.append(buffer.data(), n);
    const int raw = ::pclose(pipe.release());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// A fresh folder per test under the system's temporary folder, named after the suite's prefix,
// the process and the test; removed when the test passes.
class GameFolderTest : public ::testing::Test {
protected:
    explicit GameFolderTest(std::string prefix) : prefix(std::move(prefix)) {}

    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;

private:
    std::string prefix;
};
