/*
 * Plays playlists and sound groups on simulated time and checks them through the engine's audio
 * log, which records play, pause and stop requests by clip name. The playlist tests build a
 * controller from a JSON template and step the clock past song ends, pauses and fades. The sound
 * group test adds its component in code and follows single voices through delay, pitch and fade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/audio/Audio.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"

namespace {

using Clips = std::vector<std::string>;

constexpr const char* kController = R"({"format": "template/1", "root": {"name": "Bgm", "components": [
  {"type": "engine::PlaylistController", "fields": {"startPlaylistName": "City", "playlists": [
    {"name": "City", "songs": [{"name": "Morning", "length": 1}, {"name": "Noon", "length": 0.5}]},
    {"name": "Battle", "songs": [{"name": "Drums", "length": 2}]}]}}]}})";

struct AudioFixture : ::testing::Test {
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    void SetUp() override { scene = h.Engine().CreateScene("Main"); }
    engine::PlaylistController* Controller(bool onAwake, bool loop) {
        auto t = engine::Template::Parse(kController, "Bgm");
        engine::Node* node = h.Engine().Instantiate(*t, nullptr, "Bgm");
        auto* c = node->GetComponent<engine::PlaylistController>();
        // These flags are set after the node exists but before the first step, which is early
        // enough: the controller acts on them in its first frame.
        c->startPlaylistOnAwake = onAwake;
        c->loopPlaylist = loop;
        return c;
    }
};

TEST_F(AudioFixture, APlaylistPlaysItsSongsInTurnAndLoopsOrStops) {
    for (bool loop : {true, false}) {
        // The log belongs to the engine and is shared by both passes, so the first pass's entries
        // would otherwise show up in the second's list.
        h.Engine().Audio().Clear();
        auto* c = Controller(true, loop);
        std::vector<std::string> ended;
        c->SongEnded.Add([&](const std::string& s) { ended.push_back(s); });
        h.StepFrames(7, 0.25);  // 1.75 s: Morning (1 s), Noon (0.5 s), then Morning again or nothing
        EXPECT_EQ(ended, (Clips{"Morning", "Noon"})) << loop;
        Clips expected = loop ? Clips{"City/Morning", "City/Noon", "City/Morning"} : Clips{"City/Morning", "City/Noon"};
        EXPECT_EQ(h.Engine().Audio().Clips("play"), expected);
        EXPECT_EQ(c->State(), loop ? engine::PlaylistState::Playing : engine::PlaylistState::Stopped);
        // Removes the looping controller of the first pass, which would otherwise go on playing
        // and add its songs to the second pass.
        h.Engine().DestroyImmediate(c->GetNode());
    }
}

TEST_F(AudioFixture, AControllerSwitchedOffBeforeItsFirstFrameWaitsAndObeysItsControls) {
    auto* c = Controller(false, false);
    h.Step(0.25);
    EXPECT_EQ(c->State(), engine::PlaylistState::Stopped);
    EXPECT_TRUE(h.Engine().Audio().Entries().empty());
    c->StartPlaylist("Battle");
    h.Step(0.5);
    c->PausePlaylist();
    // Five seconds would outlast the 2 s song, yet the song time stays at 0.5, so a pause really
    // stops the clock of the song.
    h.Step(5);
    EXPECT_EQ(c->State(), engine::PlaylistState::Paused);
    EXPECT_FLOAT_EQ(c->SongTime(), 0.5f);
    c->ResumePlaylist();
    c->FadeToVolume(0.2f, 1.0f);
    h.Step(0.5);
    // The fade runs from 1 to 0.2 over one second: half way it is at 0.6, and the second half
    // second finishes it although the time scale is 0.
    EXPECT_FLOAT_EQ(c->Volume(), 0.6f);
    h.Engine().SetTimeScale(0);
    h.Step(0.5);
    EXPECT_FLOAT_EQ(c->Volume(), 0.2f) << "audio runs on unscaled time";
    // Only 1.5 s of the 2 s song have been played, so it is still running and the stop gets its
    // own log entry.
    c->StopPlaylist();
    EXPECT_EQ(h.Engine().Audio().Clips("play"), Clips{"Battle/Drums"});
    EXPECT_EQ(h.Engine().Audio().Clips("pause"), Clips{"Battle/Drums"});
    EXPECT_EQ(h.Engine().Audio().Clips("stop"), Clips{"Battle/Drums"});
    testsupport::LogCapture log;
    c->StartPlaylist("Nope");
    EXPECT_EQ(c->State(), engine::PlaylistState::Stopped);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nope"));
    c->GetNode()->SetActive(false);
    EXPECT_EQ(c->State(), engine::PlaylistState::NotInScene);
}

TEST_F(AudioFixture, SoundGroupsPlayWithVolumePitchAndDelayAndFadeOut) {
    engine::Node* node = scene->CreateRoot("Sfx")->CreateChild("Click");
    auto* group = node->AddComponent<engine::SoundGroup>();
    // A group is found by the name of its node, and that name also prefixes the clips. The two
    // plays below take the variations in order, click_a and then click_b.
    group->variations = {{"click_a", 1.0f}, {"click_b", 1.0f}};
    EXPECT_EQ(engine::SoundGroup::Find(h.Engine(), "Click"), group);
    EXPECT_EQ(engine::SoundGroup::Find(h.Engine(), "Missing"), nullptr);
    ASSERT_TRUE(group->PlaySound(0.5f, 2.0f, 0.25f));  // 0.5 s of sound after 0.25 s
    ASSERT_TRUE(group->PlaySound(1.0f, 1.0f, 0.0f));
    const auto& entries = h.Engine().Audio().Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].clip, "Click/click_a");
    EXPECT_EQ(entries[0].source, "Sfx/Click");
    EXPECT_FLOAT_EQ(entries[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(entries[0].pitch, 2.0f);
    EXPECT_FLOAT_EQ(entries[0].delay, 0.25f);
    EXPECT_EQ(entries[1].clip, "Click/click_b");
    h.Step(0.5);
    EXPECT_EQ(engine::SoundGroup::PlayingVariations(h.Engine()).size(), 2u);
    // At 0.75 s click_a is over: 1 s of sound at pitch 2 lasts 0.5 s, plus the 0.25 s delay.
    // click_b at normal pitch still has 0.25 s to go.
    h.Step(0.25);
    EXPECT_EQ(engine::SoundGroup::PlayingVariations(h.Engine()),
              (std::vector<std::pair<std::string, std::string>>{{"Click", "click_b"}}));
    group->FadeOut(0.25f);
    h.Step(0.125);
    // Half the fade time has passed, so the volume is half of 1. The first voice is now click_b,
    // since the finished click_a no longer counts.
    EXPECT_FLOAT_EQ(group->Voices()[0].volume, 0.5f);
    h.Step(0.125);
    EXPECT_FALSE(group->IsPlaying());
    node->SetActive(false);
    EXPECT_FALSE(group->PlaySound());
}

}  // namespace
