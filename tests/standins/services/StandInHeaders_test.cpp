// The headers of the stand-ins' cards ("GAMES SERVICE", "STORE REVIEW") sit in the middle of
// the coloured band at the top of their card, read back from the drawn screen.
#include <gtest/gtest.h>

#include <functional>

#include "StandInFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRenderSystem.h"
#include "standins/services/LeaderboardScreen.h"
#include "standins/services/ReviewDialog.h"

using namespace Platform;

namespace {

using StandInHeaders = StandInFixture;

struct Rows {
    int first = -1, last = -1;
    double Middle() const { return (first + last) / 2.0; }
};

// The rows, from the top, of the band: the first run of the card's blue in column `x`.
Rows BandRows(const Renderer& r, int x) {
    Rows rows;
    for (int y = 0; y < r.Height(); ++y) {
        const Pixel p = r.ReadPixelTopLeft(x, y);
        const bool blue = p.b > 200 && p.r < 140 && p.g < 150;
        if (blue && rows.first < 0) rows.first = y;
        if (blue) rows.last = y;
        if (!blue && rows.first >= 0) break;
    }
    return rows;
}

// The rows holding white ink between columns [x0, x1) within `band`.
Rows InkRows(const Renderer& r, int x0, int x1, Rows band) {
    Rows rows;
    for (int y = band.first; y <= band.last; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = r.ReadPixelTopLeft(x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) {
                if (rows.first < 0) rows.first = y;
                rows.last = y;
                break;
            }
        }
    return rows;
}

TEST_F(StandInHeaders, EachCardsHeaderIsCentredInItsBand) {
    const struct {
        const char* name;
        std::function<void()> open;
    } cards[] = {
        {"GAMES SERVICE", [] { LeaderboardScreen::Open(LeaderboardScreen::Kind::Leaderboards, true, "Player", {}); }},
        {"STORE REVIEW", [] { ReviewDialog::Open([](int) {}); }},
    };
    for (const auto& card : cards) {
        card.open();
        Step();
        UIRenderSystem::DrawFrame();
        const Renderer& r = display->GetRenderer();
        const Rows band = BandRows(r, 100);
        ASSERT_GT(band.last - band.first, 20) << card.name << ": no band found";
        const Rows ink = InkRows(r, 180, 360, band);
        ASSERT_GE(ink.first, 0) << card.name << ": no header in the band";
        EXPECT_NEAR(ink.Middle(), band.Middle(), 2.0) << card.name << ": band rows " << band.first << "-" << band.last
                                                      << ", header " << ink.first << "-" << ink.last;
        Engine::Instance().Reset();
    }
}

} // namespace
