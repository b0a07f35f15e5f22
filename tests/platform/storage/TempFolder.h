/*
 * Creates a uniquely named folder on construction, builds string paths inside it and deletes the
 * whole tree on destruction, which is why it cannot be copied.
 */
#pragma once
// A fresh folder per test, removed afterwards, so storage tests can run in parallel.
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class TempFolder {
public:
    TempFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "fiar-storage-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern is the real path only after this call.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec rather than throwing out of
        // the destructor.
        std::filesystem::remove_all(path_, ec);
    }

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& leaf) const { return path_ + "/" + leaf; }

private:
    std::string path_;
};
