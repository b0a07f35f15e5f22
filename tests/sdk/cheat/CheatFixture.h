#pragma once
// The developer console in a headless app with the SDK configured: the console initialised
// (floating button made), helpers to open the popup, filter, select and run, and the debug
// log lines collected.
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/diagnostics/RegisterDiagnosticsComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "sdk/SdkServiceFixture.h"
#include "sdk/cheat/CheatInputParaItem.h"
#include "sdk/cheat/CheatToolButton.h"
#include "sdk/cheat/PopupCheatTool.h"
#include "sdk/cheat/RegisterCheatComponents.h"
#include "sdk/cheat/SCheatTool.h"

class CheatFixture : public SdkServiceFixture {
protected:
    void SetUp() override {
        SdkServiceFixture::SetUp();
        RegisterCheatComponents();
        Platform::RegisterDiagnosticsComponents();
        // The console writes on the main thread; the stand-ins' threads log too, and the tests read
        // `logged` without a lock, so only main-thread lines are kept.
        logListener = Platform::Debug::AddListener([this](Platform::LogType, const std::string& line) {
            if (Platform::MainThread::IsCurrent()) logged.push_back(line);
        });
        StartSdk();
    }
    void TearDown() override {
        Platform::Debug::RemoveListener(logListener);
        SdkServiceFixture::TearDown();
    }

    InHouseSDK::SCheatTool& Console() {
        InHouseSDK::SCheatTool* console = &InHouseSDK::SCheatTool::Instance();
        if (!console->IsInited()) console->Init(false);
        return *console;
    }
    InHouseSDK::CheatToolButton& Floating() {
        return *Console().BtnCheat.Get()->GetComponentInChildren<InHouseSDK::CheatToolButton>(true);
    }
    InHouseSDK::PopupCheatTool& OpenPopup() {
        Step(); // the button's first frame
        Tap(Floating().gameObject());
        Step(); // the popup's first frame
        return *Console().BtnCheat.Get()->GetComponentInChildren<InHouseSDK::PopupCheatTool>(true);
    }
    static bool IsOpen(const InHouseSDK::PopupCheatTool& popup) { return popup.gameObject().ActiveInHierarchy(); }

    // The parameter rows shown, in order.
    static std::vector<InHouseSDK::CheatInputParaItem*> Rows(const InHouseSDK::PopupCheatTool& popup) {
        std::vector<InHouseSDK::CheatInputParaItem*> rows;
        for (const auto& child : popup.pInputContain->Children())
            if (child->ActiveSelf()) rows.push_back(child->GetComponent<InHouseSDK::CheatInputParaItem>());
        return rows;
    }
    // Selects by tapping the command's entry, fills the rows with `values` and presses Run.
    void Run(InHouseSDK::PopupCheatTool& popup, const std::string& name, const std::vector<std::string>& values = {}) {
        popup.ifMethod->SetText(name);
        Platform::GameObject* entry = popup.pMethodContain->FindChild(name);
        ASSERT_NE(entry, nullptr) << name;
        Step(); // layout places the entries
        Tap(*entry);
        const auto rows = Rows(popup);
        ASSERT_EQ(rows.size(), values.size()) << name;
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->ifPara->SetText(values[i]);
        Tap(popup.buttonRun->gameObject());
        if (!IsOpen(popup)) Tap(Floating().gameObject()); // open again for the next command
    }

    std::vector<std::string> logged;
    int logListener = 0;
};
