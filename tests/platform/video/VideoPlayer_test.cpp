#include "platform/video/VideoPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoDecoder.h"
#include "support/ClipMaker.h"
#include "support/EngineFixture.h"

#include <SDL.h>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

constexpr unsigned kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// The colour of a sprite's centre pixel as 0xRRGGBB.
unsigned Centre(const Sprite& sprite) {
    SDL_Surface* s = sprite.Surface();
    // pitch is the row length in bytes and may include padding, so the middle row is found with a
    // byte pointer before its pixels are read as 32-bit values.
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + (s->h / 2) * s->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[s->w / 2];
    // Dropping the alpha byte makes the result comparable with the 0xRRGGBB constants.
    return argb & 0xffffff;
}

// Near enough after the encoder's colour loss.
bool Near(unsigned a, unsigned b) {
    // Each channel is compared on its own and may differ by up to 40: 0xd80000 still passes for
    // red (255 - 216 = 39), while green against red is off by 255 in two channels.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 40) return false;
    return true;
}

class VideoPlayerTest : public EngineFixture {
protected:
    TempFolder temp;
    // Must stay below temp, since members are initialised in the order of declaration and this one
    // uses the folder.
    std::string clip = temp / "clip.mp4";
    void SetUp() override {
        EngineFixture::SetUp();
        // 10 frames a second: frames 0-4 red, 5-9 green.
        std::vector<unsigned> colours;
        for (int i = 0; i < 10; ++i) colours.push_back(i < 5 ? kRed : kGreen);
        ASSERT_TRUE(MakeClip(clip, 64, 48, 10, 10, colours));
    }
    VideoPlayer& MakePlayer() {
        GameObject* object = GameObject::Create("video");
        return *object->AddComponent<VideoPlayer>();
    }
};

TEST_F(VideoPlayerTest, DecoderReadsEveryFrameAtTheClipsRateAndRewinds) {
    std::string why;
    auto decoder = VideoDecoder::OpenFile(clip, {}, &why);
    ASSERT_NE(decoder, nullptr) << why;
    EXPECT_EQ(decoder->Width(), 64);
    EXPECT_EQ(decoder->Height(), 48);
    EXPECT_DOUBLE_EQ(decoder->FrameDuration(), 0.1);
    VideoDecoder::Frame frame;
    std::vector<double> times;
    while (decoder->Next(frame)) times.push_back(frame.time);
    // The loop ends as soon as Next returns false, so Failed is asked as well to rule out an
    // error.
    EXPECT_FALSE(decoder->Failed());
    ASSERT_EQ(times.size(), 10u);
    // Ten frames span nine intervals of 0.1 s. Taking the difference leaves the first frame free
    // to start at a time other than zero.
    EXPECT_NEAR(times[9] - times[0], 0.9, 1e-6);
    ASSERT_TRUE(decoder->Rewind());
    ASSERT_TRUE(decoder->Next(frame));
    EXPECT_NEAR(frame.time, times[0], 1e-6);
}

TEST_F(VideoPlayerTest, LargeFramesAreScaledDownToTheCap) {
    std::string big = temp / "big.mp4";
    ASSERT_TRUE(MakeClip(big, 640, 320, 10, 2, {kBlue}));
    auto decoder = VideoDecoder::OpenFile(big, {160, 160});
    ASSERT_NE(decoder, nullptr);
    // 640 x 320 has to shrink by four to fit 160 across, and the height follows in proportion: 320
    // / 4 = 80, not the cap's 160.
    EXPECT_EQ(decoder->Width(), 160);
    EXPECT_EQ(decoder->Height(), 80);
    VideoDecoder::Frame frame;
    ASSERT_TRUE(decoder->Next(frame));
    EXPECT_EQ(frame.pixels.size(), 160u * 80u);
    // Row 40, column 80 of the 160 x 80 frame: the index is 80 * 40 + 80 only if rows are 160
    // wide, so this should read 160 * 40 + 80 for the exact centre; any pixel of a blue frame
    // serves.
    EXPECT_TRUE(Near(frame.pixels[80 * 40 + 80] & 0xffffff, kBlue));
}

// Before, a clip coded far larger than the popup shows was decoded at full size and scaled down
// (an 8192 x 8192 clip played at 9 frames a second in 787 MB).
TEST_F(VideoPlayerTest, ClipsCodedOverTheCodedCapAreRefused) {
    std::string big = temp / "big.mp4";
    ASSERT_TRUE(MakeClip(big, 640, 320, 10, 2, {kBlue}));
    const Platform::VideoLimits limits{160, 160, 320, 320};
    std::string why;
    EXPECT_EQ(VideoDecoder::OpenFile(big, limits, &why), nullptr);
    EXPECT_FALSE(why.empty());
    const auto bytes = Platform::FileSystem::ReadAllBytes(big);
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(VideoDecoder::Check(*bytes, limits));
    EXPECT_TRUE(VideoDecoder::Check(*bytes, {160, 160, 640, 320}));
}

TEST_F(VideoPlayerTest, PlaysFramesAtTheClipsRateAndLoops) {
    VideoPlayer& player = MakePlayer();
    ASSERT_TRUE(player.Open(clip)) << player.Error();
    // MakePlayer adds no Image itself, so the one found here came with the player.
    Image* image = player.gameObject().GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr) << "the first frame shows at once";
    EXPECT_TRUE(Near(Centre(*image->sprite), kRed));
    player.Play();

    Step(16); // just past half a second at 30 frames a second: frame 5, the first green one
    EXPECT_TRUE(Near(Centre(*image->sprite), kGreen));
    // Frames 0 to 5 make six, and the range leaves room for one more or less.
    const long long shown = player.FramesShown();
    EXPECT_GE(shown, 5);
    EXPECT_LE(shown, 7);

    // 16 + 18 = 34 steps are about 1.13 s, which is 0.13 s into the second round and well inside
    // its red half.
    Step(18); // past the end of the one-second clip: round two, red again
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(Near(Centre(*image->sprite), kRed));

    player.Stop();
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoPlayerTest, AClipThatDoesNotLoopRestsOnItsLastFrame) {
    VideoPlayer& player = MakePlayer();
    player.isLooping = false;
    ASSERT_TRUE(player.Open(clip));
    player.Play();
    // 45 steps are 1.5 s, half a second past the end. A looping player could show green at that
    // point too, so it is the stopped state and the count of exactly 10 that prove it rested.
    Step(45);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.FramesShown(), 10);
    EXPECT_TRUE(Near(Centre(*player.gameObject().GetComponent<Image>()->sprite), kGreen));
}

TEST_F(VideoPlayerTest, WhatDoesNotDecodeShowsNothingAndReportsFailure) {
    const std::string garbage = temp / "garbage.mp4";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(garbage, std::string(5000, 'z')));
    auto bytes = *FileSystem::ReadAllBytes(clip);
    const std::string cut = temp / "cut.mp4";
    // The first third of a real clip begins like a proper file but is incomplete, unlike the
    // garbage, which is wrong from its first byte.
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(cut, std::span(bytes).first(bytes.size() / 3)));
    const std::string empty = temp / "empty.mp4";
    ASSERT_TRUE(FileSystem::WriteAllTextAtomic(empty, ""));

    for (const std::string& path : {garbage, empty, temp / "missing.mp4", cut}) {
        SCOPED_TRACE(path);
        VideoPlayer& player = MakePlayer();
        EXPECT_FALSE(player.Open(path));
        EXPECT_TRUE(player.HasFailed());
        EXPECT_FALSE(player.Error().empty());
        // Play after a failed Open must leave the player stopped and the image without a sprite.
        player.Play();
        Step(3);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_EQ(player.gameObject().GetComponent<Image>()->sprite, nullptr);
    }
    EXPECT_FALSE(MakePlayer().OpenClip("Videos/none"));
}

TEST_F(VideoPlayerTest, CheckTellsAGoodClipFromBytesThatDoNotDecode) {
    auto bytes = *FileSystem::ReadAllBytes(clip);
    EXPECT_TRUE(VideoDecoder::Check(bytes));
    std::string why;
    EXPECT_FALSE(VideoDecoder::Check(std::vector<std::uint8_t>(3000, 0x11), {}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(VideoDecoder::Check({}));
}

} // namespace
