#include "game/play/data/ConfigGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIFixture.h"

namespace {

class ConfigGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Resources::SetAssetsRoot(FIAR_SOURCE_ASSETS);
        ConfigGame::ClearCache();
    }
    void TearDown() override {
        ConfigGame::ClearCache();
        Platform::Resources::SetAssetsRoot("");
    }
};

} // namespace

TEST_F(ConfigGameTest, ShippedConfigurationListsTheEmojisInPickerOrderWithTheirPicturesAndSounds) {
    const auto config = ConfigGame::Load("Configs/ConfigGame");
    ASSERT_TRUE(config);
    EXPECT_EQ(ConfigGame::Load("Configs/ConfigGame"), config) << "loaded once and kept";
    EXPECT_EQ(config->ObjectName, "Config Game");
    EXPECT_EQ(config->Version, "1.0.0");

    std::vector<std::string> ids;
    for (const EmojiItemSO& emoji : config->Emoji.Emojis) {
        ids.push_back(emoji.Id);
        EXPECT_TRUE(emoji.Tex) << emoji.Id << " has its picture";
        if (emoji.Tex) {
            EXPECT_EQ(emoji.Tex->Name(), "Sprites/Emoji/emoji_" + emoji.Id);
        }
        EXPECT_EQ(static_cast<bool>(emoji.Sound), emoji.IsSound) << emoji.Id << ": a sound exactly when it plays one";
        if (emoji.Sound) {
            EXPECT_EQ(emoji.Sound->Path(), "Audios/Emoji/emoji_" + emoji.Id);
        }
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"smile", "laugh", "wink", "love", "kiss", "cool", "wow", "cry", "angry",
                                             "thinking", "thumbsup", "party"}));
}

TEST_F(ConfigGameTest, FindEmojiTakesTheFirstMatchAndMissesUnknownIds) {
    LogCapture log;
    const auto config = ConfigGame::Parse(R"({"Emoji": {"Emojis": [
        {"Id": "wow", "Describe": "first"}, {"Id": "wow", "Describe": "second"}, {"Id": "cry"}]}})",
                                          "dup");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Emoji.Emojis.size(), 3u) << "the picker shows every entry";
    ASSERT_NE(config->FindEmoji("wow"), nullptr);
    EXPECT_EQ(config->FindEmoji("wow")->Describe, "first");
    EXPECT_EQ(config->FindEmoji("nope"), nullptr);
    EXPECT_EQ(config->FindEmoji(""), nullptr);
    EXPECT_EQ(log.warnings.size(), 1u) << "the repeated id is reported";
}

TEST_F(ConfigGameTest, BadFilesGiveNoConfigurationAndSayWhy) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {"{", "malformed"},
        {R"({"Emoji": {"Emojis": {}}})", "Emoji.Emojis must be a list"},
        {R"({"Emoji": {"Emojis": [{"Tex": "Sprites/Emoji/emoji_wow"}]}})", "has no Id"},
        {R"({"Emoji": {"Emojis": [{"Id": "wow", "IsSound": 1}]}})", "IsSound must be true or false"},
        {R"({"Version": 2})", "Version must be a string"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ConfigGame::Parse(c.json, "bad")) << c.json;
        ASSERT_EQ(log.errors.size(), 1u) << c.json;
        EXPECT_NE(log.errors[0].find("bad"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.problem), std::string::npos) << log.errors[0];
    }
    LogCapture log;
    EXPECT_FALSE(ConfigGame::Load("Configs/Nowhere"));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(ConfigGameTest, MissingPicturesAndSoundsLeaveTheirFieldsEmpty) {
    LogCapture log;
    const auto config = ConfigGame::Parse(
        R"({"Emoji": {"Emojis": [{"Id": "ghost", "Tex": "Sprites/Emoji/none", "Sound": "Audios/none", "IsSound": true}]}})",
        "missing");
    ASSERT_TRUE(config);
    const EmojiItemSO& ghost = config->Emoji.Emojis.at(0);
    EXPECT_FALSE(ghost.Tex);
    EXPECT_FALSE(ghost.Sound);
    EXPECT_TRUE(ghost.IsSound);
    EXPECT_EQ(log.warnings.size(), 2u);
}
