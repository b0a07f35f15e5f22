// Cost of the promotion popup's media: decoding a downloaded 960 x 540 PNG or JPEG into a
// sprite (once per popup), checking a download before it is kept (on the worker thread), and
// decoding one frame of a 640 x 360 MPEG-4 clip into ARGB pixels (up to once per game frame,
// inside the 33 ms budget of a frame at 30 fps).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/render/PictureDecoder.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/video/VideoDecoder.h"
#include "support/ClipMaker.h"
#include "support/PictureBytes.h"

namespace {

void BM_DecodePicture(benchmark::State& state) {
    const auto bytes = EncodePicture(state.range(0) == 0 ? PictureKind::Png : PictureKind::Jpeg, 960, 540);
    for (auto _ : state) benchmark::DoNotOptimize(Platform::PictureDecoder::Decode(bytes, "bench"));
    state.SetLabel(state.range(0) == 0 ? "png" : "jpeg");
}
BENCHMARK(BM_DecodePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
