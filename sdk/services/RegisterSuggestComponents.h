#pragma once
// Template loaders of the cross-promotion popup and the video player it plays clips with.
namespace InHouseSDK {

void RegisterSuggestComponents();

} // namespace InHouseSDK
