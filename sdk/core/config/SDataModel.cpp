#include "sdk/core/config/SDataModel.h"

namespace InHouseSDK {

// Fields whose keys are absent keep their current values, so reading into a filled record merges
// rather than resets.
void SDataModel::Read(const SJsonRead::Json& o) {
    SJsonRead::Int(o, "ID", ID);
    SJsonRead::Int(o, "IsDownload", IsDownload);
    SJsonRead::String(o, "ConfigURL", ConfigURL);
    SJsonRead::Object(o, "ForceUpdate", ForceUpdate);
    SJsonRead::Object(o, "AdsModel", AdsModel);
    SJsonRead::Object(o, "Social", Social);
    SJsonRead::Object(o, "GameCenter", GameCenter);
    SJsonRead::Object(o, "PushNoti", PushNoti);
    SJsonRead::Object(o, "Developer", Developer);
    SJsonRead::Object(o, "App", App);
    SJsonRead::Object(o, "Suggest", Suggest);
}

SJsonRead::Json SDataModel::ParseJson(std::string_view text) {
    // The parser takes a NUL byte for the end of the input: an object, a NUL and a web page after
    // it would read as the object alone. Text is JSON only when the whole of it is.
    if (text.find('\0') != std::string_view::npos) return SJsonRead::Json(SJsonRead::Json::value_t::discarded);
    struct TooDeep {};
    try {
        // The callback sees every opening bracket with its depth; too deep ends the parse
        // before a pathological file can cost stack or memory.
        return SJsonRead::Json::parse(
            text.begin(), text.end(),
            [](int depth, SJsonRead::Json::parse_event_t event, SJsonRead::Json&) {
                if ((event == SJsonRead::Json::parse_event_t::object_start ||
                     event == SJsonRead::Json::parse_event_t::array_start) &&
                    depth >= MAX_DEPTH)
                    throw TooDeep{};
                return true;
            },
            false);
    } catch (...) {
        return SJsonRead::Json(SJsonRead::Json::value_t::discarded);
    }
}

std::unique_ptr<SDataModel> SDataModel::Parse(std::string_view text) {
    const SJsonRead::Json json = ParseJson(text);
    // An array or bare number is refused, while an empty object passes and yields a record of
    // defaults.
    if (json.is_discarded() || !json.is_object()) return nullptr;
    auto model = std::make_unique<SDataModel>();
    try {
        model->Read(json);
    } catch (...) {
        return nullptr;
    }
    return model;
}

} // namespace InHouseSDK
