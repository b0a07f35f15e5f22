#pragma once
// The phone vendors' services the SDK stands on (ads, consent, games, review, share; on the
// desktop their stand-ins), as the game's shutdown and the tests' resets need them: the game
// itself never names one.
namespace InHouseSDK::VendorServices {

// Stops the services' worker thread: no answer reaches a scene being torn down. First in a
// shutdown, before the engine is reset.
void StopWorkers();
// Forgets what the ads and consent services hold (their start, their views, the consent
// answer kept in memory), so the next start begins as a fresh process would.
void Reset();

} // namespace InHouseSDK::VendorServices
