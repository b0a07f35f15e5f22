#pragma once
// Templates written into a scratch assets folder for the test; the assets root and
// the template cache are restored afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/Resources.h"
#include "platform/ui/RegisterRenderComponents.h"
#include "platform/ui/Template.h"
#include "platform/ui/UIFixture.h"
#include "platform/ui/WidgetComponents.h"

class TemplateFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Platform::RegisterRenderComponents();
        Platform::RegisterWidgetComponents();
        root = std::filesystem::path(FIAR_TEST_BINARY_DIR) / "ui-templates" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Platform::Resources::SetAssetsRoot(root.string());
        Platform::Template::ClearCache();
    }
    void TearDown() override {
        Platform::Template::ClearCache();
        Platform::Resources::SetAssetsRoot("");
        UIFixture::TearDown();
    }
    // Writes `json` as the template at resource path `path`.
    void Write(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    std::filesystem::path root;
};
