// A UI template as the assets folder holds it: parsed, built with every component type the app
// registers, and run for two frames. A template that lacks what the code needs may refuse to
// build (TemplateError, MissingReferenceException); any other exception or a crash is a fault.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "FuzzUi.h"
#include "platform/ui/Template.h"
#include "platform/ui/TemplateError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Platform::GameObject* canvas = FuzzUi::FreshCanvas();
    auto parsed = Platform::Template::Parse(FuzzApp::Text(data, size), "Fuzz/Template");
    if (parsed) {
        (void)parsed->RootType();
        try {
            parsed->Instantiate(canvas);
            Platform::Engine::Instance().StepFrame();
            Platform::Engine::Instance().StepFrame();
        } catch (const nlohmann::json::exception&) {
            __builtin_trap(); // a value the reader did not check
        } catch (const Platform::TemplateError&) {
        } catch (const std::runtime_error&) {
            // MissingReferenceException and the other refusals of a build.
        }
    }
    FuzzUi::Clear();
    return 0;
}
