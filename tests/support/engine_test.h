#pragma once
// The shared pieces of the unit tests (tests/support/, the `test_support` library that every test
// program links).
//
//   #include "support/engine_test.h"
//
//   class HouseTest : public EngineTest {          // a fresh engine before every test
//   protected:
//       void SetUp() override {
//           EngineTest::SetUp();                    // first, then what this file needs on top
//           GameManagerSteal::CurrentMode = GameMode::Brainrot;
//       }
//   };
//   TEST_F(HouseTest, ...) {
//       ... Frames(3); Seconds(1.5);                // step the world
//       EXPECT_EQ(LogCount("No free slot"), 1);    // log matchers: log_match.h
//       PreferenceStore::OpenDefault(Folder().path().string());  // the test's own folder
//   }
//
// A test that is not a fixture calls ResetEngine() at its start instead, and uses the same
// Frames/Seconds. A game value a test depends on (a mode flag, a remote setting) is set by the test
// itself after the reset.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/log_match.h"
#include "support/temp_folder.h"

// One frame of a 60 frames a second device: the step of Frames and Seconds unless a test says.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// Puts every piece of engine state a test can leave behind back to what a fresh process has:
// World::Reset (the engine's one reset: the world with these settings and every engine module, the
// records, the device, the simulated services, and the game statics registered for it), then the
// default preference store (closed: the next use opens a fresh in-memory one), the loaded
// resources, and the remote service's file.
void ResetEngine(const WorldSettings& settings = {});

// Runs `n` frames of `dt` seconds each.
void Frames(int n, float dt = kFrameSeconds);
// Runs `seconds` seconds of frames of kFrameSeconds (rounded to whole frames).
void Seconds(double seconds);

// A fresh engine before each test and a clean one after it, with a temporary folder of the test's
// own, made on first use and removed with everything in it when the test ends.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    const TempFolder& Folder();

private:
    std::unique_ptr<TempFolder> folder_;
};
