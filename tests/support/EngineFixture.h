#pragma once
// Gives each test a fresh engine: no scene objects, no routines, clock at zero.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Instance().Reset();
        Platform::Time::SetTargetFrameRate(30);
        Platform::Time::SetTimeScale(1);
    }
    void TearDown() override { Platform::Engine::Instance().Reset(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Platform::Engine::Instance().StepFrame();
    }
};
