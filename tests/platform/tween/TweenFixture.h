#pragma once
// A fresh engine and no tweens left over from another test.
#include "platform/tween/TweenManager.h"
#include "support/EngineFixture.h"

class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::TweenManager::Clear();
    }
    void TearDown() override {
        Platform::TweenManager::Clear();
        EngineFixture::TearDown();
    }
    // One frame of exactly `seconds` (binary fractions keep the arithmetic exact).
    static void Frame(double seconds) { Platform::Engine::Instance().Frame(seconds); }
};
