// The automation script reader: a script run against the widget demo screen (a button, a
// slider, a toggle, a drop-down list, a text input). `shot` lines are left out: they write the
// file the script names, wherever that is. The frames a script may take are capped per input so
// long waits end the run instead of the fuzzer's time.
#include <sstream>
#include <stdexcept>

#include "FuzzUi.h"
#include "app/script/DemoController.h"
#include "app/script/ScriptRunner.h"
#include "platform/ui/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::GameObject* canvas = FuzzUi::FreshCanvas();
    auto screen = Platform::Template::Load(DemoController::TEMPLATE_PATH);
    if (!screen) std::abort();
    screen->Instantiate(canvas)->AddComponent<DemoController>();

    std::string script;
    std::istringstream lines(FuzzApp::Text(data, size));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != "shot") script += line + '\n';
    }
    int frames = 0;
    std::ostringstream out, err;
    ScriptRunner runner(
        [&frames] {
            if (++frames > 600) throw std::runtime_error("frame budget of the fuzz run spent");
            Platform::Engine::Instance().StepFrame();
        },
        FuzzUi::kScreenHeight, out, err);
    const int status = runner.RunText(script, "fuzz.txt");
    if ((status == 0) != err.str().empty()) __builtin_trap();
    FuzzUi::Clear();
    return 0;
}
