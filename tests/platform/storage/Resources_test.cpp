/*
 * Checks how a resource name becomes a file under the assets root: which extension wins, which
 * names are refused and where the root itself comes from. The root is static state in Resources,
 * so the fixture points it at a temp folder before a test and clears it afterwards. Put writes
 * relative to the temp folder rather than to the root, which lets a test place a file just outside
 * the root as well.
 */
#include "platform/storage/Resources.h"

#include "platform/storage/FileSystem.h"
#include "platform/storage/ScopedEnv.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using Platform::FileSystem;
using Platform::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp / "assets";
        // Set with a trailing slash, while AssetsRoot() is expected to equal root without one, so
        // the setter has to trim it.
        Resources::SetAssetsRoot(root + "/");
    }
    void TearDown() override { Resources::SetAssetsRoot(""); }

    void Put(const std::string& relative, const std::string& text) {
        ASSERT_TRUE(FileSystem::WriteAllTextAtomic(temp / relative, text));
    }

    TempFolder temp;
    std::string root;
};

TEST_F(ResourcesTest, FindFileTakesTheFirstExtensionThatExists) {
    Put("assets/Prefabs/UI/Screen/GameScreen.json", "json");
    Put("assets/Prefabs/UI/Screen/GameScreen.txt", "txt");
    EXPECT_EQ(Resources::AssetsRoot(), root);
    // .png leads the list but has no file, so it is passed over; .json then beats .txt by its
    // place in the list.
    EXPECT_EQ(Resources::FindFile("Prefabs/UI/Screen/GameScreen", {".png", ".json", ".txt"}),
              root + "/Prefabs/UI/Screen/GameScreen.json");
    EXPECT_EQ(Resources::FindFile("Prefabs/UI/Screen/GameScreen", {".png"}), std::nullopt);
    EXPECT_EQ(Resources::FindFile("Prefabs/UI/Screen", {""}), std::nullopt) << "a folder is not a resource";
}

// .txt, then .json, then .bytes, then the bare name.
TEST_F(ResourcesTest, LoadTextTriesItsExtensionsInOrder) {
    // Files are added from the weakest extension to the strongest, so each new one must win over
    // those already there. It also means a lookup may not keep an earlier answer.
    Put("assets/InHouseSDK/Files/config_app_local-android", "bare");
    EXPECT_EQ(Resources::LoadText("InHouseSDK/Files/config_app_local-android"), "bare");
    Put("assets/InHouseSDK/Files/config_app_local-android.bytes", "bytes");
    EXPECT_EQ(Resources::LoadText("InHouseSDK/Files/config_app_local-android"), "bytes");
    Put("assets/InHouseSDK/Files/config_app_local-android.json", "{}");
    EXPECT_EQ(Resources::LoadText("InHouseSDK/Files/config_app_local-android"), "{}");
    Put("assets/InHouseSDK/Files/config_app_local-android.txt", "txt");
    EXPECT_EQ(Resources::LoadText("InHouseSDK/Files/config_app_local-android"), "txt");
    EXPECT_EQ(Resources::LoadText("InHouseSDK/Files/missing"), std::nullopt);
}

// Each refused path points at a real file, so only the refusal can make the lookup miss.
TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    Put("secret.txt", "outside");
    Put("assets/inner/secret.txt", "inside");
    // Without its extension, so the .txt tried by the lookup would complete it to the file outside
    // the root.
    const std::string absolute = temp / "secret";
    // "inner/.." resolves to the root itself and does not leave it, yet it is refused too: a '..'
    // component is enough.
    for (const std::string& path : {std::string("../secret"), std::string("inner/../../secret"), std::string(".."),
                                    absolute, std::string(""), std::string("inner/..")}) {
        EXPECT_EQ(Resources::FindFile(path, {".txt", ""}), std::nullopt) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    }
    EXPECT_EQ(Resources::LoadText("./inner//secret"), "inside") << "harmless components are fine";
    Put("assets/inner/..dots.txt", "dots");
    EXPECT_EQ(Resources::LoadText("inner/..dots"), "dots") << "only whole '..' components are special";
}

// The whole order (option, environment, beside the executable, installed) is run end to end with
// a copy of the game in a prefix of its own (tests/app/Installed_test.cpp).
TEST(ResourcesRoot, TheEnvironmentComesAfterTheSetterAndBeforeTheExecutablesFolders) {
    TempFolder temp;
    // The empty string set next counts as no root, so the variable is read, and its trailing slash
    // is trimmed as well.
    ScopedEnv env("FOURINROW_ASSETS", temp.Path() + "/");
    Resources::SetAssetsRoot("");
    EXPECT_EQ(Resources::AssetsRoot(), temp.Path());
    Resources::SetAssetsRoot(temp / "set");
    EXPECT_EQ(Resources::AssetsRoot(), temp / "set") << "the setter wins";
    // The root outlives this test, so it is cleared before the temp folder goes away.
    Resources::SetAssetsRoot("");
}

} // namespace
