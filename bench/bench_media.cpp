// Cost of the promotion popup's media: decoding a downloaded 960 x 540 PNG or JPEG into a
// sprite (once per popup), checking a download before it is kept (on the worker thread), and
// decoding one frame of a 640 x 360 MPEG-4 clip into ARGB pixels (up to once per game frame,
// inside the 33 ms budget of a frame at 30 fps). Then the hostile downloads: a 2048 x 2048
// progressive JPEG with thousands of scans and a PNG carrying gigabytes of surplus image data, through
// SDL_image alone (what a plain decode costs) and through the download check (refused early).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/render/PictureDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/video/VideoDecoder.h"
#include "support/ClipMaker.h"
#include "support/HostilePictures.h"
#include "support/PictureBytes.h"

namespace {

void BM_DecodePicture(benchmark::State& state) {
    const auto bytes = EncodePicture(state.range(0) == 0 ? PictureKind::Png : PictureKind::Jpeg, 960, 540);
    for (auto _ : state) benchmark::DoNotOptimize(Platform::PictureDecoder::Decode(bytes, "bench"));
    state.SetLabel(state.range(0) == 0 ? "png" : "jpeg");
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 0: 2048 x 2048 progressive JPEG of 5000 scans; 1: 2048 x 2048 PNG whose image data inflates
// to 8 GB more than the picture holds; 2: a small PNG carrying 1000 compressed comments of 7.9 MB
// each before its image data (7.8 MB).
const std::vector<std::uint8_t>& HostilePicture(long which) {
    static const std::vector<std::uint8_t> jpeg = HostilePictures::ManyScanJpeg(2048, 2048, 5000);
    static const std::vector<std::uint8_t> extra = HostilePictures::ExtraDataPng(2048, 2048, 8'000'000'000);
    static const std::vector<std::uint8_t> text =
        HostilePictures::CompressedTextPng(EncodePicture(PictureKind::Png, 960, 540), 1000, 7'900'000);
    return which == 0 ? jpeg : which == 1 ? extra : text;
}
const char* HostileLabel(long which) {
    return which == 0 ? "jpeg scans, " : which == 1 ? "png data, " : "png comments, ";
}

void BM_HostilePicturePlainDecode(benchmark::State& state) {
    const auto& bytes = HostilePicture(state.range(0));
    for (auto _ : state) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = state.range(0) == 0 ? IMG_LoadJPG_RW(stream) : IMG_LoadPNG_RW(stream);
        SDL_RWclose(stream);
        SDL_FreeSurface(surface);
    }
    state.SetLabel(HostileLabel(state.range(0)) + std::to_string(bytes.size() / 1024) + " KB");
}
BENCHMARK(BM_HostilePicturePlainDecode)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HostilePictureCheck(benchmark::State& state) {
    const auto& bytes = HostilePicture(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Platform::PictureDecoder::Check(bytes));
    state.SetLabel(HostileLabel(state.range(0)) + std::to_string(bytes.size() / 1024) + " KB");
}
BENCHMARK(BM_HostilePictureCheck)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Made on first use, removed when the program ends.
struct BenchClip {
    std::string path =
        (std::filesystem::temp_directory_path() / ("fiar-bench-" + std::to_string(::getpid()) + ".mp4")).string();
    bool made = MakeClip(path, 640, 360, 30, 60, {0xff4f64, 0xffc83d, 0x2fdfa0});
    ~BenchClip() { std::filesystem::remove(path); }
};

std::string ClipPath() {
    static const BenchClip clip;
    return clip.made ? clip.path : std::string();
}

// A clip coded at 8176 x 8176 (MPEG-4's largest multiple of 16): 0 checked with the coded cap
// lifted (decoded whole, then scaled), 1 with the default cap (refused at open).
void BM_CheckHugeClip(benchmark::State& state) {
    struct HugeClip {
        std::string path =
            (std::filesystem::temp_directory_path() / ("fiar-bench-huge-" + std::to_string(::getpid()) + ".mp4"))
                .string();
        bool made = MakeClip(path, 8176, 8176, 10, 3, {0x2080c0});
        ~HugeClip() { std::filesystem::remove(path); }
    };
    static const HugeClip clip;
    const auto bytes = Platform::FileSystem::ReadAllBytes(clip.path);
    if (!clip.made || !bytes) {
        state.SkipWithError("cannot make the clip");
        return;
    }
    Platform::VideoLimits limits;
    if (state.range(0) == 0) limits.maxCodedWidth = limits.maxCodedHeight = 1 << 14;
    for (auto _ : state) benchmark::DoNotOptimize(Platform::VideoDecoder::Check(*bytes, limits));
    state.SetLabel(std::to_string(bytes->size() / 1024) + " KB");
}
BENCHMARK(BM_CheckHugeClip)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckHugeClip)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CheckDownloadedClip(benchmark::State& state) {
    const auto bytes = Platform::FileSystem::ReadAllBytes(ClipPath()).value_or(std::vector<std::uint8_t>());
    if (bytes.empty()) state.SkipWithError("cannot make the clip");
    for (auto _ : state) benchmark::DoNotOptimize(Platform::VideoDecoder::Check(bytes));
}
BENCHMARK(BM_CheckDownloadedClip)->Unit(benchmark::kMillisecond);

void BM_DecodeVideoFrame(benchmark::State& state) {
    auto decoder = Platform::VideoDecoder::OpenFile(ClipPath());
    if (!decoder) {
        state.SkipWithError("cannot open the clip");
        return;
    }
    Platform::VideoDecoder::Frame frame;
    for (auto _ : state) {
        if (!decoder->Next(frame)) {
            decoder->Rewind();
            decoder->Next(frame);
        }
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(BM_DecodeVideoFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
