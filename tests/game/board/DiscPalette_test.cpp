// The two disc colours stay apart for players with a colour-vision deficiency.
//
// A match screen with discs of both sides is drawn and saved as a PNG (symbols off: the colours
// must stand on their own). Its pixels are then passed through the simulation of each
// dichromacy of Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation
// of Color Vision Deficiency", IEEE TVCG 15(6), 2009, at severity 1.0 (protanopia,
// deuteranopia, tritanopia; the matrices of their table, applied to linear sRGB). The simulated
// pictures are saved beside the test binary (DiscPalette_<deficiency>.png) for a person to
// look at.
//
// Measure: CIEDE2000 (CIE 142-2001, in the form of Sharma, Wu and Dalal 2005) between the mean
// colours of the two discs' faces, and between each disc and the board's plate. Threshold 20:
// a difference of about 2 is just noticeable between large patches side by side; discs are
// small, apart, and must be told apart at a glance rather than on inspection, so the margin
// is ten times that. With the earlier coral (#FF4F64) deuteranopia gave 18.5 and failed; the
// coral moved to #EE4C62 (CIEDE2000 3.5 from the old one, a touch deeper) gives 22.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/MatchFixture.h"
#include "platform/render/PngFile.h"

namespace {

using Rgb = std::array<double, 3>; // 0..255 sRGB
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;

double ToLinear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double ToEncoded(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

Rgb Simulate(const Rgb& colour, const Matrix& m) {
    const Rgb linear{ToLinear(colour[0]), ToLinear(colour[1]), ToLinear(colour[2])};
    Rgb out{};
    for (int i = 0; i < 3; ++i) out[i] = ToEncoded(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2]);
    return out;
}

// sRGB (D65) to CIELAB.
Lab ToLab(const Rgb& colour) {
    const double r = ToLinear(colour[0]), g = ToLinear(colour[1]), b = ToLinear(colour[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

double Ciede2000(const Lab& one, const Lab& two) {
    const auto [l1, a1, b1] = one;
    const auto [l2, a2, b2] = two;
    const double c7 = std::pow((std::hypot(a1, b1) + std::hypot(a2, b2)) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(b1, a1p), h2 = hue(b2, a2p);
    const double dl = l2 - l1, dc = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (l1 + l2) / 2, cMean = (c1p + c2p) / 2;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMean7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dH / sh, 2) + rt * (dc / sc) * (dH / sh));
}

// Machado et al. 2009, severity 1.0.
struct Deficiency {
    const char* name;
    Matrix matrix;
};
constexpr Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};
constexpr double kThreshold = 20;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

Rgb PixelOf(SDL_Surface* picture, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    std::uint8_t r, g, b, a;
    SDL_GetRGBA(value, picture->format, &r, &g, &b, &a);
    return {double(r), double(g), double(b)};
}

// The mean colour of the square of side 2 * half + 1 around (x, y), y down.
Rgb MeanAround(SDL_Surface* picture, int x, int y, int half) {
    Rgb sum{};
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx, ++n) {
            const Rgb p = PixelOf(picture, x + dx, y + dy);
            for (int i = 0; i < 3; ++i) sum[i] += p[i];
        }
    for (double& v : sum) v /= n;
    return sum;
}

// The colour difference itself: published pairs of Sharma, Wu and Dalal (2005), table 1, which
// catch the usual slips (hue wrap-around, the mean hue, the rotation term).
TEST(Ciede2000Test, MatchesThePublishedPairs) {
    struct Pair {
        Lab one, two;
        double expected;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {50.0, 3.2592, 0.3350}, 1.0},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(Ciede2000(p.one, p.two), p.expected, 1e-4);
        EXPECT_NEAR(Ciede2000(p.two, p.one), p.expected, 1e-4);
    }
}

class DiscPaletteTest : public MatchFixture {};

TEST_F(DiscPaletteTest, DiscsStayApartUnderEachColourVisionDeficiency) {
    DrawEveryFrame();
    GameScreen& screen = OpenMatch(GameMode::Two);
    Board& board = BoardOf(screen);
    // Two discs of each side, side by side in the bottom line and one above.
    for (auto [row, col] : {std::pair{0, 2}, std::pair{0, 3}, std::pair{1, 2}, std::pair{1, 3}}) {
        TapCell(screen, row, col);
        Advance(kMove);
    }
    ASSERT_EQ(board.Grid().NumMove(), 4);
    const std::string path = Screenshot("DiscPalette_board.png");
    ASSERT_FALSE(path.empty());
    Picture shot(IMG_Load(path.c_str()));
    ASSERT_TRUE(shot) << IMG_GetError();

    // Screen positions have their origin at the bottom-left, the picture's rows run down.
    const auto centre = [&](int row, int col) {
        const Platform::Vector3 p = board.myCells[row][col]->Rect().Position();
        return std::pair{static_cast<int>(p.x), shot->h - 1 - static_cast<int>(p.y)};
    };
    const auto face = [&](int row, int col) {
        const auto [x, y] = centre(row, col);
        return MeanAround(shot.get(), x, y, 4);
    };
    // Between two holes of the top line the plate shows.
    const auto [leftX, plateY] = centre(5, 0);
    const Rgb plate = MeanAround(shot.get(), (leftX + centre(5, 1).first) / 2, plateY, 2);
    const Rgb user1 = face(0, 2), user2 = face(0, 3);
    // The sampled squares are discs, and each side's two discs look the same.
    EXPECT_GT(user1[0], user1[1] + 100);
    EXPECT_GT(user2[1], user2[2] + 80);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(face(1, 2)[i], user1[i], 2);
        EXPECT_NEAR(face(1, 3)[i], user2[i], 2);
    }

    for (const Deficiency& d : kDeficiencies) {
        SCOPED_TRACE(d.name);
        const Lab one = ToLab(Simulate(user1, d.matrix)), two = ToLab(Simulate(user2, d.matrix));
        const Lab back = ToLab(Simulate(plate, d.matrix));
        const double discs = Ciede2000(one, two);
        RecordProperty(std::string(d.name) + "_discs", std::to_string(discs));
        EXPECT_GE(discs, kThreshold) << "the two discs";
        EXPECT_GE(Ciede2000(one, back), kThreshold) << "User1's disc on the board";
        EXPECT_GE(Ciede2000(two, back), kThreshold) << "User2's disc on the board";

        // The simulated picture, for a person to look at.
        Picture simulated(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_TRUE(simulated);
        auto* pixels = static_cast<std::uint32_t*>(simulated->pixels);
        const int stride = simulated->pitch / 4;
        for (int y = 0; y < simulated->h; ++y)
            for (int x = 0; x < simulated->w; ++x) {
                const Rgb s = Simulate(PixelOf(simulated.get(), x, y), d.matrix);
                pixels[y * stride + x] = SDL_MapRGB(simulated->format, static_cast<std::uint8_t>(std::lround(s[0])),
                                                    static_cast<std::uint8_t>(std::lround(s[1])),
                                                    static_cast<std::uint8_t>(std::lround(s[2])));
            }
        EXPECT_TRUE(Platform::PngFile::Write(simulated.get(),
                                             std::string(FIAR_TEST_BINARY_DIR) + "/DiscPalette_" + d.name + ".png"));
    }
}

} // namespace
