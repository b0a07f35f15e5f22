// Writes the binary seeds of the fuzz corpus: small PNG and JPEG pictures and a short MP4 clip
// (corpus/picture, corpus/video), made with the tests' own encoders, and a preference store and a
// games service store holding a few values (corpus/prefs_store, corpus/games_store), with small
// hostile pictures and clips beside them (a JPEG cut in half, one with damaged data, a clip coded
// larger than the popup shows). With --large, it writes instead the hostile seeds too large to
// keep in the tree (a progressive JPEG of 25000 scans, a PNG whose image data inflates to a
// gigabyte more than its rows, one whose compressed comments inflate to a gigabyte), which
// scripts/fuzz.sh makes in its build folder at each run.
//   build-fuzz/tests/fuzz/make_binary_seeds tests/fuzz/corpus
//   build-fuzz/tests/fuzz/make_binary_seeds --large build-fuzz/seeds
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/Paths.h"
#include "platform/storage/PlayerPrefs.h"
#include "standins/services/GamesStore.h"

#include "support/ClipMaker.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"

namespace {

void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--large") {
        const std::string large = argv[2];
        Write(large + "/picture/jpeg-2048-25000-scans", HostilePictures::ManyScanJpeg(2048, 2048, 25000));
        Write(large + "/picture/png-1024-surplus-1g", HostilePictures::ExtraDataPng(1024, 1024, 1'000'000'000));
        Write(large + "/picture/png-comments-1g",
              HostilePictures::CompressedTextPng(EncodePicture(PictureKind::Png, 64, 48), 125, 7'900'000));
        return 0;
    }
    if (argc != 2) return 2;
    const std::string root = argv[1];
    const auto jpeg = EncodePicture(PictureKind::Jpeg, 64, 48, 0xff3070a0);
    Write(root + "/picture/jpeg-cut-in-half",
          std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    Write(root + "/picture/jpeg-damaged", HostilePictures::DamagedJpeg(jpeg));
    Write(root + "/picture/jpeg-64-scans", HostilePictures::ManyScanJpeg(64, 64, 64));
    Write(root + "/picture/png-surplus-data", HostilePictures::ExtraDataPng(16, 16, 20000));
    Write(root + "/picture/png-compressed-comments",
          HostilePictures::CompressedTextPng(EncodePicture(PictureKind::Png, 8, 6), 3, 600'000));
    if (!MakeClip(root + "/video/clip-coded-2048x32", 2048, 32, 10, 2, {0xff0000})) return 1;
    Write(root + "/picture/png-8x6", EncodePicture(PictureKind::Png, 8, 6));
    Write(root + "/picture/jpeg-16x16", EncodePicture(PictureKind::Jpeg, 16, 16, 0xffc04020));
    Write(root + "/picture/png-1x1", EncodePicture(PictureKind::Png, 1, 1, 0x80ffffff));
    if (!MakeClip(root + "/video/clip-32x24", 32, 24, 10, 3, {0xff0000, 0x00ff00, 0x0000ff})) return 1;

    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "fiar-binary-seeds";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    Platform::PlayerPrefs::Open(scratch.string());
    Platform::PlayerPrefs::SetInt("Level", 3);
    Platform::PlayerPrefs::SetFloat("Volume", 0.25f);
    Platform::PlayerPrefs::SetString("Name", "Ann");
    Platform::PlayerPrefs::Close();
    Platform::Paths::SetPersistentDataPath(scratch.string());
    Platform::GamesStore::SubmitScore("leaderboard_win_ai", 12);
    Platform::GamesStore::SubmitProgress("first_win", 100);
    std::filesystem::create_directories(root + "/prefs_store");
    std::filesystem::create_directories(root + "/games_store");
    std::filesystem::copy_file(scratch / "prefs.sqlite", root + "/prefs_store/three-values",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(scratch / Platform::GamesStore::FILE_NAME, root + "/games_store/score-and-progress",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(scratch);
    return 0;
}
