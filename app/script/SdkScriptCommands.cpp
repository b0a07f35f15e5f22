#include "app/script/SdkScriptCommands.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "platform/escape/EscapeControl.h"
#include "sdk/core/SManager.h"
#include "sdk/services/AppRating.h"
#include "sdk/services/SGameCenter.h"
#include "sdk/services/SNativeMobile.h"

void AddSdkScriptCommands(ScriptRunner& runner) {
    runner.AddCommand("sdk", "sdk share|review|score", [](const std::vector<std::string>& args, std::ostream& out) {
        const std::string what = args.size() == 1 ? args[0] : "";
        InHouseSDK::SManager* sdk = InHouseSDK::SManager::TryInstance();
        if (what == "share") {
            if (InHouseSDK::SNativeMobile* native = sdk ? sdk->Native() : nullptr) native->ShareWithScreenshot();
        } else if (what == "review") {
            if (InHouseSDK::AppRating* rating = sdk ? sdk->GetAppRating() : nullptr) rating->RateAndReview();
        } else if (what == "score") {
            InHouseSDK::SGameCenter* center = sdk ? sdk->Center() : nullptr;
            if (center && sdk->Data())
                center->RetrieveScore(sdk->Data()->GameCenter.LeaderboardID,
                                      [&out](long long score) { out << "RetrieveScore " << score << '\n'; });
        } else {
            throw std::runtime_error("sdk takes share, review or score, not '" +
                                     Platform::EscapeControl(args.empty() ? "" : args[0]) + "'");
        }
    });
}
