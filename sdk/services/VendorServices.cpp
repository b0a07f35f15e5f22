#include "sdk/services/VendorServices.h"

#include "standins/ads/ConsentInformation.h"
#include "standins/ads/MobileAds.h"
#include "standins/services/ServiceWorker.h"

namespace InHouseSDK::VendorServices {

void StopWorkers() { Platform::ServiceWorker::Shutdown(); }

void Reset() {
    Platform::MobileAds::Reset();
    Platform::ConsentInformation::Shutdown();
}

} // namespace InHouseSDK::VendorServices
