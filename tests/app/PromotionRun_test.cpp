// The promotion popup in whole-game runs: the real executable, headless, with a configuration
// written where the downloaded one lives, screenshots read back pixel by pixel.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/ClipMaker.h"
#include "support/LocalHttpServer.h"

namespace fs = std::filesystem;

namespace {

// Each test writes its configuration first and then calls Play, which starts the game as a
// separate process. Only files under the folder and the captured output pass between the two, so a
// second Play sees what the first left on disk.
class PromotionRun : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("fiar-promo-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A failed run leaves its folder behind and process ids come round again, so old files are
        // cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder / "data/data/config");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(folder);
    }

    // A configuration that shows the popup at every start, with one promoted game.
    void WriteConfig(const std::string& game, int isDownload = 0) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Play starts the game. The game argument is pasted in as it stands and
        // must be a JSON object.
        std::ofstream(folder / "data/data/config/config_app_remote-android.json")
            << R"({"IsDownload": )" << isDownload << R"(, "Developer": {"AccID": "inhouse"},
                  "App": {"GameID": "fourinrow", "IsVertical": 1, "ApplyLang": 1},
                  "Suggest": {"IsOn": 1, "ShowFrequency": 100, "OpenAppCount": 0, "Packages": [)"
            << game << "]}}";
    }

    // Runs the script; returns the exit status. stdout goes to `out`.
    int Play(const std::string& script, std::string& out, const std::string& extra = "") {
        const fs::path file = folder / "script.txt";
        std::ofstream(file) << script;
        // The shell splits this line and nothing is quoted, so the paths must not contain spaces.
        const std::string command = std::string(FIAR_APP_BINARY) + " --headless --seed 5 --data-dir " +
                                    (folder / "data").string() + " --script " + file.string() + " " + extra;
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        if (!pipe) return -1;
        std::array<char, 4096> buffer{};
        // Reads until the game closes its output, because a full pipe would block it. The text is
        // appended: a second Play with the same string keeps the first run's output.
        for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
            out.append(buffer.data(), n);
        // release takes the pipe from the smart pointer, whose deleter would otherwise close it a
        // second time. Closing by hand is also the way to get the status.
        const int raw = ::pclose(pipe.release());
        // A run that did not exit normally gives -1, which cannot be mistaken for success.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string Shot(const std::string& name) const { return (folder / name).string(); }
};

// RGB of a screenshot pixel, top-left origin.
std::array<int, 3> PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return {-1, -1, -1};
    // RGBA32 puts the bytes in the order R, G, B, A on any machine, which the indexes 0 to 2 below
    // rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // A row takes pitch bytes, which may be more than width x 4, so the row offset must not be
    // worked out from the width.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::array<int, 3> out{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return out;
}

// The middle of the popup's picture on a 540 x 960 screen, a little off the drawn board.
constexpr int kPictureX = 100, kPictureY = 440;

// Green must lead red by more than 20: (100, 130, 90) passes, (100, 115, 90) and any grey do not.
bool Greenish(std::array<int, 3> p) { return p[1] > p[0] + 20 && p[1] > p[2]; }
bool Reddish(std::array<int, 3> p) { return p[0] > 150 && p[1] < 100 && p[2] < 100; }

TEST_F(PromotionRun, PackagedPictureShowsAndTheCloseButtonHidesThePopup) {
    WriteConfig(R"({"GameID": "reversi", "GameName": "Reversi Classic", "AppID": "com.inhousegames.reversi",
                    "Type": "image", "ApplyLang": 1, "LocalPath": "Textures/Suggest/reversi"})");
    std::string out;
    ASSERT_EQ(Play("wait 1.2\nshot " + Shot("popup.png") + "\ndump\ntap btnClose\nwait 0.3\nshot " +
                       Shot("closed.png") + "\ndump\n",
                   out),
              0)
        << out;
    EXPECT_NE(out.find(R"("text":"BEST NEW GAME")"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("text":"Reversi Classic")"), std::string::npos);
    EXPECT_TRUE(Greenish(PixelAt(Shot("popup.png"), kPictureX, kPictureY))) << "the reversi picture";
    // The frame's top-left corner is rounded (radius 20 px here, from 56, 313): the picture's
    // square corner stays inside it.
    for (const auto& [x, y] : {std::pair{60, 317}, std::pair{62, 318}})
        EXPECT_FALSE(Greenish(PixelAt(Shot("popup.png"), x, y)))
            << "the picture's corner pokes out at " << x << ", " << y;
    const std::string afterClose = out.substr(out.rfind("imgBackground"));
    EXPECT_EQ(afterClose.find("btnClose"), std::string::npos) << "the popup is gone after the close button";
    EXPECT_FALSE(Greenish(PixelAt(Shot("closed.png"), kPictureX, kPictureY)));
}

TEST_F(PromotionRun, DownloadedVideoShowsItsFrames) {
    fs::create_directories(folder / "data/data/video");
    // The colour 0xe02020 is (224, 32, 32), which leaves Reddish room for the shifts of video
    // compression. The clip is named after the GameID in the configuration below.
    ASSERT_TRUE(MakeClip((folder / "data/data/video/clip.mp4").string(), 320, 180, 10, 20, {0xe02020}));
    WriteConfig(
        R"({"GameID": "clip", "GameName": "Clip Game", "AppID": "com.maker.clip", "Type": "video", "ApplyLang": 1})");
    std::string out;
    ASSERT_EQ(Play("wait 1.5\nshot " + Shot("video.png") + "\n", out), 0) << out;
    EXPECT_TRUE(Reddish(PixelAt(Shot("video.png"), kPictureX + 100, kPictureY))) << "a frame of the red clip";
}

// The automation override: the configured addresses point nowhere real, the local server
// answers instead. The first start downloads the picture; the second shows it.
TEST_F(PromotionRun, TheDownloadOriginServesThePromotionFromALocalServer) {
    std::string picture; // before the server, which reads it until it stops
    {
        std::ifstream in(std::string(FIAR_SOURCE_ASSETS) + "/Textures/Suggest/dotsandboxes.png", std::ios::binary);
        picture.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(picture.empty());
    std::atomic<int> hits{0}; // counted on the server's thread
    // Declared after the counter as well as the picture: the handler holds both by reference, and
    // locals are destroyed in reverse order, so the server goes first.
    LocalHttpServer server;
    server.Server().Get("/promo/dots.png", [&](const httplib::Request&, httplib::Response& r) {
        ++hits;
        r.set_content(picture, "image/png");
    });
    // Names under .invalid are reserved and never resolve, so a hit proves that the origin was
    // replaced while the path /promo/dots.png was kept. The final 1 sets IsDownload, which the
    // other tests leave at 0.
    WriteConfig(R"({"GameID": "dots", "GameName": "Dots and Boxes", "AppID": "com.maker.dots", "Type": "image",
                    "ApplyLang": 1, "ResUrl": "https://cdn.example.invalid/promo/dots.png"})",
                1);
    std::string out;
    ASSERT_EQ(Play("wait 1\n", out, "--download-origin " + server.Base()), 0) << out;
    EXPECT_EQ(hits, 1);
    ASSERT_TRUE(fs::exists(folder / "data/data/image/dots.png"));
    ASSERT_EQ(Play("wait 1.2\nshot " + Shot("second.png") + "\ndump\n", out, "--download-origin " + server.Base()), 0)
        << out;
    EXPECT_NE(out.find(R"("text":"Dots and Boxes")"), std::string::npos) << out;
    // The counter spans both runs, so it must still be 1 here.
    EXPECT_EQ(hits, 1) << "a picture on disk is not fetched again";
}

} // namespace
