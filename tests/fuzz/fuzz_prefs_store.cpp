// The preference store's file (prefs.sqlite in the data folder), as a crash, a full disk or
// another program may leave it: opened, read, written and saved. Whatever the file held, a
// value saved afterwards is there when the store is opened again.
#include <filesystem>

#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = FuzzApp::DataFolder() + "/store";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    FuzzApp::PutFile(folder + "/prefs.sqlite", FuzzApp::Text(data, size));
    Platform::PlayerPrefs::Open(folder);
    (void)Platform::PlayerPrefs::GetInt("Level", -1);
    (void)Platform::PlayerPrefs::GetFloat("Volume", 0.5f);
    (void)Platform::PlayerPrefs::GetString("Name", "");
    (void)Platform::PlayerPrefs::HasKey("Wins");
    Platform::PlayerPrefs::SetInt("Wins", 7);
    Platform::PlayerPrefs::SetString("Name", std::string("A\0B", 3));
    const bool saved = Platform::PlayerPrefs::Save();
    Platform::PlayerPrefs::Reopen();
    if (saved && (Platform::PlayerPrefs::GetInt("Wins", 0) != 7 ||
                  Platform::PlayerPrefs::GetString("Name", "") != std::string("A\0B", 3)))
        __builtin_trap();
    Platform::PlayerPrefs::Open(FuzzApp::DataFolder() + "/prefs");
    return 0;
}
