// The sound manager as start-up and ui reach it through their slots: the first-start volumes, the player's
// switches, one-shot effects, the end of a split song and the voice bank that follows the language.

#include "features/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/sound/SoundHooks.h"
#include "features/sound/SoundTriggerEvent.h"
#include "features/tutorial/TutorialManager.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/audio/Audio.h"
#include "player/UserData.h"
#include "registration/ModuleRegistrations.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/Startup.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/RegistrationReset.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Trace = std::vector<std::string>;

// The tests share process-wide statics such as the start-up slots, the manager's two playlist
// controllers, the current scene and the player, so SetUp puts them in a known state and TearDown
// undoes it. Most volume expectations build on two start values, 0.8 for music and 0.6 for
// effects. What was heard is read from the engine's audio log, and the trace helpers empty that
// log as they read it, so a second read returns just what was logged in between.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallModuleRegistrations();
        Startup::Initialize();
        // Start-up runs first because it fills the registries. The slots are then emptied and the
        // sound ones installed again, so the StartupHooks calls in these tests are answered by the
        // sound code.
        StartupHooks::Clear();
        InstallSoundHooks();
        SoundManager::ResetStaticFields();
        sound.BgmInitVolume = 0.8f;
        sound.SfxInitVolume = 0.6f;
        // The global points into the fixture itself, so a test can still change a setting after
        // SetUp. TearDown has to reset the pointer before the fixture is destroyed.
        GdsManager::_gdsSoundSetting = &sound;
        scene = h.Engine().CreateScene("Main");
        // The single clip of a group is its key plus "1" and lasts one second. "Combo2/Combo21" in
        // a trace is therefore the first clip of Combo2, not a sound for a count of twenty-one.
        for (const char* key : {"NormalButtonClick", "ResourceCollect", "GetRareItem", "Combo2", "Combo9",
                                "CostButtonClick", "ErrorButtonClick"}) {
            auto* group = scene->CreateRoot(key)->AddComponent<engine::SoundGroup>();
            group->variations = {{std::string(key) + "1", 1.0f}};
        }
    }
    void TearDown() override {
        // A test that fails half-way skips its own clean-up lines, so the tutorial flag and the
        // scene are put back here too. City is the scene the next test starts from.
        TutorialManager::IsGuiding = false;
        SceneController::CurrentSceneState = SceneEnum::City;
        // The start-up registered every feature's commands; later fixtures register their own.
        CommandCatalogue::Clear();
        ForcePopupKinds::Clear();
        RespondRoutes::Clear();
        StartupHooks::Clear();
        SoundManager::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        GdsManager::_gdsSoundSetting = nullptr;
        GdsManager::GdsLanguage = nullptr;
        UserDataUpdateManager::UserDataInstance = nullptr;
        // The start-up's hooks: left installed, a later fixture's session would count as entered in the game
        // and send heartbeats its test does not expect, and its sign-in would ask the device for more.
        testsupport::UndoModuleRegistrations();
        AnyDataChangeListener::EnterGameBefore = false;
    }
    // The manager on a node of its own with the two playlist controllers handed over, initialised.
    SoundManager* Make() {
        auto* manager = scene->CreateRoot("SoundManager")->AddComponent<SoundManager>();
        auto* bgm = scene->CreateRoot("Bgm")->AddComponent<engine::PlaylistController>();
        auto* split = scene->CreateRoot("Split")->AddComponent<engine::PlaylistController>();
        bgm->playlists = {{"City", {{"c1", 30}}}};
        // The controllers are handed over before initialising because the manager sets their
        // volumes there: the first test expects 0.8 and 0.6 on them as soon as Make returns.
        StartupHooks::SetPlaylistControllers(bgm, split);
        StartupHooks::InitSoundManager();
        return manager;
    }
    // Every music playlist the sound settings and the fixed ids name, one song each.
    void AddPlaylists() {
        // Needs Make to have run, since the controller comes from the manager's static. The short
        // City playlist that Make added is replaced.
        engine::PlaylistController* bgm = SoundManager::BgmPlaylistController.Get();
        bgm->playlists.clear();
        // A song is named after its playlist, so "City/CitySong" in a trace identifies the
        // playlist. At 300 seconds none of them runs out within a test.
        for (const char* name : {"City", "NormalBattle", "Map", "Guide", "NanMan", "Immortal", "XiLiang",
                                 "EliteSoldiers", "Literati", "AllianceWarScene", "5", "Boss"})
            bgm->playlists.push_back({name, {{std::string(name) + "Song", 300}}});
        // The city and map settings hold numeric ids that the manager maps to playlists, "1" to
        // City and "3" to Map. "Boss" has no such mapping and is itself the playlist's name.
        sound.CitySceneSplitId = "1";
        sound.MapSceneSplitId = "3";
        sound.BattleSceneSplitId = "Boss";
    }
    // "<action> <clip>" of the music player's entries, taken from the log.
    Trace Music() {
        // Entries are picked by the node name "Bgm" that Make gives the music player. The whole
        // log is cleared afterwards, so effects logged up to this point are lost to a later Heard
        // or Played.
        Trace heard;
        for (const auto& entry : h.Engine().Audio().Entries())
            if (entry.source == "Bgm" && entry.action != "fade") heard.push_back(entry.action + " " + entry.clip);
        h.Engine().Audio().Clear();
        return heard;
    }
    // "<source> <action> <clip>" of every entry but the fades of the playlist players, taken from the log.
    Trace Heard() {
        Trace heard;
        for (const auto& entry : h.Engine().Audio().Entries())
            if (entry.action != "fade") heard.push_back(entry.source + " " + entry.action + " " + entry.clip);
        h.Engine().Audio().Clear();
        return heard;
    }
    // The group sits on a root node named after its key, with one clip lasting the given number of
    // seconds. Pick a length beyond the time a test steps through if the sound must still be
    // playing at the end.
    engine::SoundGroup* AddGroup(const std::string& key, float length) {
        auto* group = scene->CreateRoot(key)->AddComponent<engine::SoundGroup>();
        group->variations = {{key + "1", length}};
        return group;
    }
    engine::PlaylistController* bgm() { return SoundManager::BgmPlaylistController.Get(); }
    // Keeps the clips that started and leaves out stops and fades, whichever source they came
    // from.
    Trace Played() {
        Trace played = h.Engine().Audio().Clips("play");
        h.Engine().Audio().Clear();
        return played;
    }

    testsupport::EngineHarness h;
    GdsSoundSetting sound;
    engine::Scene* scene = nullptr;
};

// The first initialisation copies the volumes from the sound settings into the stored ones and
// sets IsFirstGame. Later ones find that mark and read the stored values back.
TEST_F(SoundManagerTest, TheFirstStartStoresTheInitialVolumesAndALaterStartKeepsThePlayersOwn) {
    SoundManager* first = Make();
    engine::Settings& settings = h.Engine().GetSettings();
    EXPECT_EQ(settings.GetInt("IsFirstGame"), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("BgMusicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(first->SfxVolume(), 0.6f);
    EXPECT_FLOAT_EQ(SoundManager::BgmPlaylistController.Get()->Volume(), 0.8f);
    // The split player takes the effects volume, 0.6, although it plays playlists like the music
    // player.
    EXPECT_FLOAT_EQ(SoundManager::SplitPlaylistController.Get()->Volume(), 0.6f);

    settings.SetFloat("BgMusicVolume", 0.3f);
    settings.SetFloat("SfxSoundVolume", 0.2f);
    // With the settings' start volume moved to 1.0 and the stored one to 0.3, a result of 0.3 can
    // come from nowhere but the stored value.
    sound.BgmInitVolume = 1.0f;
    StartupHooks::InitSoundManager();
    EXPECT_FLOAT_EQ(first->GetBgmVolume(), 0.3f);
    EXPECT_FLOAT_EQ(first->SfxVolume(), 0.2f);
}

TEST_F(SoundManagerTest, EffectsPlayByKeyAtTheEffectsVolumeOnlyWhileThePlayersSoundIsOn) {
    struct Case {
        bool hasPlayer;
        bool sound;
        Trace played;
    };
    // Nine calls give eight clips while sound is on: closing a view reuses NormalButtonClick, a
    // count of 12 plays Combo9, and the unknown key NoSuchGroup plays nothing. Without a player
    // the effects count as switched on.
    for (const Case& c :
         {Case{false,
               true,
               {"NormalButtonClick/NormalButtonClick1", "ResourceCollect/ResourceCollect1", "GetRareItem/GetRareItem1",
                "NormalButtonClick/NormalButtonClick1", "Combo2/Combo21", "Combo9/Combo91",
                "CostButtonClick/CostButtonClick1", "ErrorButtonClick/ErrorButtonClick1"}},
          Case{true,
               true,
               {"NormalButtonClick/NormalButtonClick1", "ResourceCollect/ResourceCollect1", "GetRareItem/GetRareItem1",
                "NormalButtonClick/NormalButtonClick1", "Combo2/Combo21", "Combo9/Combo91",
                "CostButtonClick/CostButtonClick1", "ErrorButtonClick/ErrorButtonClick1"}},
          Case{true, false, {}}}) {
        SCOPED_TRACE(std::string(c.hasPlayer ? "player" : "no player") + (c.sound ? ", sound on" : ", sound off"));
        UserDataUpdateManager::UserDataInstance = nullptr;
        if (c.hasPlayer) {
            auto user = std::make_shared<UserData>();
            // The player's settings are optional and start out empty, so they are created before
            // the switches are written through them.
            user->Setting.emplace();
            (*user->Setting)["sound"] = c.sound;
            (*user->Setting)["music"] = true;
            UserDataUpdateManager::UserDataInstance = user;
        }
        // Made after the player is in place, so that initialising the manager finds the switches
        // of this case.
        SoundManager* manager = Make();
        h.Step();
        StartupHooks::PlayNormalButtonClick();
        StartupHooks::PlayMultipleSound();
        StartupHooks::PlayBaseSound("GetRareItem");
        StartupHooks::PlayCloseViewSound();
        StartupHooks::PlayBaseSound("NoSuchGroup");
        // Combo counts above nine keep the ninth sound.
        StartupHooks::PlayComboSound(2);
        StartupHooks::PlayComboSound(12);
        StartupHooks::PlayCostButtonClick();
        StartupHooks::PlayErrorButtonClick();
        EXPECT_EQ(Played(), c.played);
        for (const auto& entry : h.Engine().Audio().Entries()) EXPECT_FLOAT_EQ(entry.volume, 0.6f);
        // The manager goes before the next case makes another, and the step lets the destruction
        // take effect. After the last case none is left, which the calls below the loop rely on.
        h.Engine().Destroy(manager->GetNode());
        h.Step();
    }
    // Without a manager the slots play nothing.
    StartupHooks::PlayNormalButtonClick();
    StartupHooks::PlayCostButtonClick();
    EXPECT_EQ(Played(), Trace{});
}

// Built by hand instead of with Make, because the music has to be playing before the manager is
// initialised to show that initialising stops it.
TEST_F(SoundManagerTest, MusicOffStopsTheMusicPlayerAndTheEndOfASplitSongFadesTheMusicBackOverASecond) {
    auto user = std::make_shared<UserData>();
    user->Setting.emplace();
    (*user->Setting)["music"] = false;
    (*user->Setting)["sound"] = true;
    UserDataUpdateManager::UserDataInstance = user;
    auto* bgm = scene->CreateRoot("Bgm")->AddComponent<engine::PlaylistController>();
    bgm->playlists = {{"City", {{"c1", 30}}}};
    // Keeps the player quiet until the explicit StartPlaylist below, so the test decides when the
    // music begins.
    bgm->startPlaylistOnAwake = false;
    h.Step();
    bgm->StartPlaylist("City");
    SoundManager* manager = scene->CreateRoot("SoundManager")->AddComponent<SoundManager>();
    // There is no split player here: initialising and SplitEnd both have to cope with a null one.
    StartupHooks::SetPlaylistControllers(bgm, nullptr);
    StartupHooks::InitSoundManager();
    EXPECT_FALSE(manager->CanPlayBgm());
    EXPECT_EQ(bgm->State(), engine::PlaylistState::Stopped);

    // Stands in for music that a split song had lowered. From 0.1 the volume must be on its way
    // after 0.5 seconds and have reached the stored 0.8 after 1.1. The fade works on the volume
    // even though the player is stopped.
    bgm->SetVolume(0.1f);
    StartupHooks::SplitEnd("song");
    h.StepSeconds(0.5);
    EXPECT_GT(bgm->Volume(), 0.1f);
    EXPECT_LT(bgm->Volume(), 0.8f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);
}

// The lowered volume is the music volume times the work-scene factor, 0.8 * 0.25 = 0.2. The waits
// of 1.1 seconds leave a small margin over the one-second fade.
TEST_F(SoundManagerTest, ASplitPlaylistLowersTheMusicUntilItIsStoppedAndPlaysNothingWhileEffectsAreOff) {
    sound.WhenWorkSceneSoundPlayVolume = 0.25f;
    SoundManager* manager = Make();
    engine::PlaylistController* bgm = SoundManager::BgmPlaylistController.Get();
    engine::PlaylistController* split = SoundManager::SplitPlaylistController.Get();
    split->playlists = {{"SummonBgm", {{"s1", 30}}}};
    h.Step();
    StartupHooks::PlaySplitSound("SummonBgm");
    EXPECT_EQ(split->CurrentPlaylist(), "SummonBgm");
    EXPECT_EQ(split->State(), engine::PlaylistState::Playing);
    h.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f * 0.25f) << "the music lowered over a second";
    StartupHooks::StopSplitPlaylist();
    EXPECT_EQ(split->State(), engine::PlaylistState::Stopped);
    h.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f) << "and back once stopped";

    auto user = std::make_shared<UserData>();
    user->Setting.emplace();
    (*user->Setting)["music"] = true;
    (*user->Setting)["sound"] = false;
    UserDataUpdateManager::UserDataInstance = user;
    // The switches are read when the manager initialises, so it is initialised again to notice the
    // new player. The split player was stopped above, so finding it stopped afterwards shows that
    // the request did not start it.
    manager->Init();
    StartupHooks::PlaySplitSound("SummonBgm");
    EXPECT_EQ(split->State(), engine::PlaylistState::Stopped);
    h.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f) << "effects off: the music is not lowered either";
}

TEST_F(SoundManagerTest, TheMusicVolumeTakesTheBattleScenesFactorOnlyInTheBattleScene) {
    sound.WhenBattleSceneVolume = 0.5f;
    Make();
    engine::PlaylistController* bgm = SoundManager::BgmPlaylistController.Get();
    ASSERT_NE(bgm, nullptr);
    struct Case {
        const char* name;
        SceneEnum scene;
        float volume;
    };
    // The stored music volume 0.8 times the scene factor.
    const Case cases[] = {
        {"battle", SceneEnum::Battle, 0.4f}, {"city", SceneEnum::City, 0.8f}, {"map", SceneEnum::Map, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is written directly instead of through SwitchToScene, so the manager's
        // reaction to a scene change plays no part and the slot below has to set the volume.
        SceneController::CurrentSceneState = c.scene;
        // Starts from a value that no case expects, so a call that left the volume alone would
        // fail.
        bgm->SetVolume(0.1f);
        StartupHooks::AdaptionBgmVolume();
        EXPECT_FLOAT_EQ(bgm->Volume(), c.volume);
    }
    SceneController::CurrentSceneState = SceneEnum::City;
}

// The bank is loaded asynchronously, so the language can change again while a load is under way.
// The test holds the German content back to force that order, and then checks that the bank
// matches the language in force when the load arrives.
TEST_F(SoundManagerTest, TheVoiceBankFollowsTheLanguageAndALateBankOfAnotherLanguageIsDropped) {
    auto languages = std::make_shared<GdsLanguage>();
    // Language 7 has an empty voice path, which means it has no bank: switching to it drops the
    // old bank and loads nothing.
    for (auto [id, voice] :
         {std::pair{"1", "Cv/Templates/English"}, std::pair{"10", "Cv/Templates/German"}, std::pair{"7", ""}}) {
        auto item = std::make_shared<LanguageItem>();
        item->Id = id;
        item->_used = 1;
        item->CharacterVoice = voice;
        languages->Languages.insert_or_assign(id, item);
    }
    GdsManager::GdsLanguage = languages;
    h.Content().Put("Cv/Templates/English", R"({"format": "template/1", "root": {"name": "EnglishBank"}})");
    h.Content().Put("Cv/Templates/German", R"({"format": "template/1", "root": {"name": "GermanBank"}})");
    engine::Settings& settings = h.Engine().GetSettings();
    // The stored language is a number while the records are keyed by text, so 1 selects the record
    // "1".
    settings.SetInt(I18NLoadingItem::PrefsKey, 1);
    SoundManager* manager = Make();
    StartupHooks::LoadCvResource();
    ASSERT_TRUE(h.RunUntil([&] { return manager->HeroCv() != nullptr; }, 10));
    // The bank hangs in the persistent scene rather than in Main. That is why the root count of
    // the persistent scene tells below how many banks exist.
    EXPECT_EQ(manager->HeroCv()->GetScene(), &h.Engine().PersistentScene());

    // German is asked for and then left for a language without a bank before the German one arrives.
    h.Hold("Cv/Templates/German");
    settings.SetInt(I18NLoadingItem::PrefsKey, 10);
    I18NLoadingItem::LanguageChanged.Invoke();
    EXPECT_EQ(manager->HeroCv(), nullptr) << "the old bank goes at once";
    // Back to English while the German load is still held. Once it is released both loads can
    // finish, and the English one has to win.
    settings.SetInt(I18NLoadingItem::PrefsKey, 1);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.Unhold("Cv/Templates/German");
    ASSERT_TRUE(h.RunUntil([&] { return manager->HeroCv() != nullptr; }, 10));
    // A few more frames after the English bank has appeared give the German load time to arrive,
    // so the root count would show a second bank if it were kept.
    h.StepFrames(3);
    // Asks whether the name starts with "EnglishBank", since a node made from a template may carry
    // a suffix.
    EXPECT_EQ(manager->HeroCv()->Name().rfind("EnglishBank", 0), 0u);
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 1u) << "the late German bank is dropped";

    settings.SetInt(I18NLoadingItem::PrefsKey, 7);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(manager->HeroCv(), nullptr);
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 0u);
}

// Without a manager a slot must return after logging exactly one error, not crash and not log
// twice. The calls are kept as plain function pointers so that the same table serves again once
// the manager exists.
TEST_F(SoundManagerTest, TheStartUpCallsWithoutAManagerAreLoggedAsErrors) {
    struct Case {
        const char* what;
        void (*call)();
        const char* logged;
    };
    const Case cases[] = {
        {"initialise", &StartupHooks::InitSoundManager, "No sound manager to initialise"},
        {"voice bank", &StartupHooks::LoadCvResource, "No sound manager to load the voice bank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        c.call();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    // With the manager in place neither complains.
    Make();
    // A new capture begun after Make, so it covers just the repeated slot calls. The test sets no
    // language records, and loading the voice bank must still log no error.
    testsupport::LogCapture log;
    for (const Case& c : cases) c.call();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SoundManagerTest, ALanguageRaisedAgainKeepsItsBankAndAReturnFromOneWithoutABankLoadsItAgain) {
    auto languages = std::make_shared<GdsLanguage>();
    for (auto [id, voice] : {std::pair{"1", "Cv/Templates/English"}, std::pair{"7", ""}}) {
        auto item = std::make_shared<LanguageItem>();
        item->Id = id;
        item->_used = 1;
        item->CharacterVoice = voice;
        languages->Languages.insert_or_assign(id, item);
    }
    languages->DefaultLanguage = "1";
    GdsManager::GdsLanguage = languages;
    h.Content().Put("Cv/Templates/English", R"({"format": "template/1", "root": {"name": "EnglishBank"}})");
    engine::Settings& settings = h.Engine().GetSettings();
    settings.SetInt(I18NLoadingItem::PrefsKey, 1);
    // LoadCvResource is not called here: the first bank comes from the LanguageChanged event
    // alone.
    SoundManager* manager = Make();
    struct Case {
        int language;
        bool bank;      // an English bank afterwards
        bool sameBank;  // the very node of the case before
    };
    // Read as one sequence. The first 1 loads a bank, the next two keep that very node, 7 removes
    // it, the following 1 loads a new one and the last keeps that.
    const Case cases[] = {
        {1, true, false}, {1, true, true}, {1, true, true}, {7, false, false}, {1, true, false}, {1, true, true},
    };
    engine::Node* before = nullptr;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("change " + std::to_string(i) + " to language " + std::to_string(c.language));
        settings.SetInt(I18NLoadingItem::PrefsKey, c.language);
        I18NLoadingItem::LanguageChanged.Invoke();
        h.StepFrames(5);
        engine::Node* bank = manager->HeroCv();
        EXPECT_EQ(bank != nullptr, c.bank);
        if (bank) {
            EXPECT_EQ(bank->Name().rfind("EnglishBank", 0), 0u) << bank->Name();
        }
        // Checked in one direction only: a newly loaded node might get the address of the
        // destroyed one, so being different is not asserted. The old pointer is compared and not
        // followed.
        if (c.sameBank) {
            EXPECT_EQ(bank, before);
        }
        // One root at most, so a repeated event has not loaded a second copy beside the first.
        EXPECT_EQ(h.Engine().PersistentScene().RootCount(), c.bank ? 1u : 0u);
        before = bank;
    }
}

TEST_F(SoundManagerTest, MusicIdsStartTheirPlaylistsAndNothingStartsWhileMusicIsOff) {
    SoundManager* manager = Make();
    AddPlaylists();
    h.Step();
    struct Case {
        std::string id;
        bool music;
        Trace heard;
    };
    // Numbers that the manager knows map to named playlists. An id it does not map, such as "5" or
    // "AllianceWarScene", is taken as the playlist's name, an empty one falls back to
    // NormalBattle, and "-1" stops the music. Starting a playlist over a playing one logs no stop,
    // so one entry is expected per start.
    const Case cases[] = {
        {"1", true, {"play City/CitySong"}},
        {"2", true, {"play NormalBattle/NormalBattleSong"}},
        {"3", true, {"play Map/MapSong"}},
        {"4", true, {"play Guide/GuideSong"}},
        {"7", true, {"play NanMan/NanManSong"}},
        {"8", true, {"play Immortal/ImmortalSong"}},
        {"9", true, {"play XiLiang/XiLiangSong"}},
        {"14", true, {"play EliteSoldiers/EliteSoldiersSong"}},
        {"15", true, {"play Literati/LiteratiSong"}},
        {"", true, {"play NormalBattle/NormalBattleSong"}},
        {"5", true, {"play 5/5Song"}},
        {"AllianceWarScene", true, {"play AllianceWarScene/AllianceWarSceneSong"}},
        {"-1", true, {"stop Map/MapSong"}},
        {"1", false, {}},
        {"-1", false, {}},
    };
    engine::PlaylistController* bgm = SoundManager::BgmPlaylistController.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE("id \"" + c.id + "\"" + (c.music ? "" : ", music off"));
        // Every case begins with music on and Map playing, whatever the previous case left.
        // Without that, "-1" would have nothing to stop and the music-off cases nothing to
        // silence. The log is then emptied so that the preparation does not show in the trace.
        manager->SetSoundManager(true, true, true);
        bgm->StartPlaylist("Map");
        Music();
        manager->SetSoundManager(c.music, true, true);
        if (!c.music) {
            EXPECT_EQ(Music(), Trace{"stop Map/MapSong"}) << "switching music off stops the player";
        }
        manager->PlayBgm(c.id);
        EXPECT_EQ(Music(), c.heard);
    }
    // The battle flows' slot: no id takes the sound settings' battle music, an id its own playlist.
    manager->SetSoundManager(true, true, true);
    StartupHooks::SoundManagerPlayBattleSceneBgm(std::nullopt);
    StartupHooks::SoundManagerPlayBattleSceneBgm(std::string("7"));
    // An empty id means the same as none here and gives the settings' battle music, Boss. In
    // PlayBgm the empty id gives NormalBattle instead.
    manager->PlayBattleSceneBgm("");
    EXPECT_EQ(Music(), (Trace{"play Boss/BossSong", "play NanMan/NanManSong", "play Boss/BossSong"}));

    // Combo3 is not among the groups of SetUp, so it is added for this check.
    AddGroup("Combo3", 1);
    manager->PlayComboSound(3);
    EXPECT_EQ(Played(), Trace{"Combo3/Combo31"});
}

TEST_F(SoundManagerTest, EachSceneStartsItsOwnMusicAndAGuidingTutorialKeepsItSilent) {
    sound.WhenBattleSceneVolume = 0.5f;
    SoundManager* manager = Make();
    AddPlaylists();
    h.Step();
    engine::PlaylistController* bgm = SoundManager::BgmPlaylistController.Get();
    struct Case {
        const char* name;
        SceneEnum scene;
        bool guiding;
        Trace heard;
    };
    // The order matters, as each trace continues from the music the case before left playing.
    // Co-op shares the map's music yet stops and starts it again. Battle stops the old music and
    // starts none, because the battle flow does that itself, so the quest scene after it finds
    // nothing to stop.
    const Case cases[] = {
        {"city", SceneEnum::City, false, {"play City/CitySong"}},
        {"map", SceneEnum::Map, false, {"stop City/CitySong", "play Map/MapSong"}},
        {"co-op", SceneEnum::Gve, false, {"stop Map/MapSong", "play Map/MapSong"}},
        {"alliance war", SceneEnum::GVG, false, {"stop Map/MapSong", "play AllianceWarScene/AllianceWarSceneSong"}},
        {"battle", SceneEnum::Battle, false, {"stop AllianceWarScene/AllianceWarSceneSong"}},
        {"quest", SceneEnum::Quest, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneController::SwitchToScene(c.scene);
        EXPECT_EQ(Music(), c.heard);
    }
    EXPECT_EQ(bgm->State(), engine::PlaylistState::Stopped);

    // In battle the flow starts the music and sets the battle factor; a guided City stops it, starts none and
    // still puts the factor back to 1.
    SceneController::SwitchToScene(SceneEnum::Battle);
    manager->PlayBattleSceneBgm("");
    // Music volume times battle factor, 0.8 * 0.5 = 0.4. Entering the guided City below has to
    // bring it back to 0.8 although no music starts there.
    manager->AdaptionBgmVolume();
    EXPECT_FLOAT_EQ(manager->GetBgmVolume(), 0.8f * 0.5f);
    Music();
    // Set before the switch, because the manager looks at the flag when the scene changes.
    TutorialManager::IsGuiding = true;
    SceneController::SwitchToScene(SceneEnum::City);
    EXPECT_EQ(Music(), Trace{"stop Boss/BossSong"});
    EXPECT_FLOAT_EQ(manager->GetBgmVolume(), 0.8f);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);

    // The tutorial's own music, and its empty id that silences music and effects alike.
    AddGroup("Voice", 5)->PlaySound();
    manager->PlayTutorialSceneBgm("4");
    EXPECT_EQ(Heard(), (Trace{"Voice play Voice/Voice1", "Bgm play Guide/GuideSong"}));
    // The effect started above lasts five seconds and is still playing, so its stop entry comes
    // from this call. The "4" before it left the effect alone.
    manager->PlayTutorialSceneBgm("");
    EXPECT_EQ(Heard(), (Trace{"Voice stop Voice", "Bgm stop Guide/GuideSong"}));

    // Once disabled the manager no longer follows the scenes.
    TutorialManager::IsGuiding = false;
    manager->SetEnabled(false);
    SceneController::SwitchToScene(SceneEnum::Map);
    EXPECT_EQ(Music(), Trace{});
}

TEST_F(SoundManagerTest, TheSwitchesRestartTheScenesMusicAndEffectsOffStopsEverySoundButTheMusic) {
    SoundManager* manager = Make();
    AddPlaylists();
    engine::PlaylistController* split = SoundManager::SplitPlaylistController.Get();
    split->playlists = {{"SummonBgm", {{"s1", 30}}}};
    h.Step();
    SceneController::SwitchToScene(SceneEnum::Map);
    Music();
    // The first argument switches music and the second effects. With music off, the manager still
    // knows the scene is Map, which is how switching it on again finds the right song.
    manager->SetSoundManager(false, true, false);
    EXPECT_EQ(Music(), Trace{"stop Map/MapSong"});
    manager->SetSoundManager(true, true, false);
    EXPECT_EQ(Music(), Trace{"play Map/MapSong"}) << "music back on: the current scene's music again";
    manager->SetSoundManager(true, true, false);
    EXPECT_EQ(Music(), Trace{}) << "music already playing is left alone";

    engine::SoundGroup* voice = AddGroup("hero_cv_7", 5);
    engine::SoundGroup* click = engine::SoundGroup::Find(h.Engine(), "NormalButtonClick");
    // A voice line's group is found under "hero_cv_" plus the key, so "7" plays the group
    // hero_cv_7 added above.
    manager->PlayHeroCv("7");
    manager->NormalButtonClick();
    manager->PlaySplitSound("SummonBgm");
    h.Engine().Audio().Clear();
    manager->SetSoundManager(true, false, false);
    EXPECT_EQ(split->State(), engine::PlaylistState::Stopped);
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_FALSE(click->IsPlaying());
    EXPECT_EQ(bgm()->State(), engine::PlaylistState::Playing);
    // The comparison is in order: the split player stops first, then the groups. No entry from Bgm
    // may appear, as the music switch stays on.
    EXPECT_EQ(Heard(), (Trace{"Split stop SummonBgm/s1", "NormalButtonClick stop NormalButtonClick",
                              "hero_cv_7 stop hero_cv_7"}));
}

// The factors multiply: 0.8 * 0.5 = 0.4 in battle, then 0.4 * 0.25 = 0.1 while the split plays.
// When it ends the music returns to 0.4, the battle's level, and not to the stored 0.8.
TEST_F(SoundManagerTest, InBattleTheMusicTakesTheBattleFactorAndASplitLowersItFurtherUntilItEnds) {
    sound.WhenBattleSceneVolume = 0.5f;
    sound.WhenWorkSceneSoundPlayVolume = 0.25f;
    SoundManager* manager = Make();
    AddPlaylists();
    SoundManager::SplitPlaylistController.Get()->playlists = {{"SummonBgm", {{"s1", 30}}}};
    h.Step();
    SceneController::SwitchToScene(SceneEnum::Battle);
    StartupHooks::SoundManagerPlayBattleSceneBgm(std::nullopt);
    StartupHooks::AdaptionBgmVolume();
    EXPECT_FLOAT_EQ(bgm()->Volume(), 0.8f * 0.5f);
    StartupHooks::PlaySplitSound("SummonBgm");
    h.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(bgm()->Volume(), 0.8f * 0.5f * 0.25f);
    StartupHooks::SplitEnd("s1");
    h.StepSeconds(0.5);
    EXPECT_GT(bgm()->Volume(), 0.8f * 0.5f * 0.25f) << "coming back over a second";
    EXPECT_LT(bgm()->Volume(), 0.8f * 0.5f);
    // Together with the half second before, 1.05 seconds have passed since SplitEnd, just past the
    // one-second fade.
    h.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(bgm()->Volume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(manager->GetBgmVolume(), bgm()->Volume());
}

TEST_F(SoundManagerTest, VoiceLinesPlayOneAtATimeAndTheLastFadesOutOverAThirdOfASecond) {
    SoundManager* manager = Make();
    engine::SoundGroup* a = AddGroup("hero_cv_a", 5);
    engine::SoundGroup* b = AddGroup("hero_cv_b", 5);
    h.Step();
    StartupHooks::SoundManagerPlayHeroCv("a");
    StartupHooks::SoundManagerPlayHeroCv("b");
    // Starting "b" fades "a" out before its own clip begins, so the two lines overlap for the
    // length of the fade.
    EXPECT_EQ(Heard(), (Trace{"hero_cv_a play hero_cv_a/hero_cv_a1", "hero_cv_a fadeOut hero_cv_a",
                              "hero_cv_b play hero_cv_b/hero_cv_b1"}));
    ASSERT_EQ(a->Voices().size(), 1u);
    EXPECT_FLOAT_EQ(a->Voices()[0].fadeTotal, 0.35f);
    // 0.4 seconds is past the 0.35 of the fade but well within the five seconds of both clips, so
    // "a" can have ended only through the fade.
    h.StepSeconds(0.4);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());

    StartupHooks::SoundManagerPlayHeroCv("b");
    EXPECT_EQ(Heard(), Trace{"hero_cv_b play hero_cv_b/hero_cv_b1"}) << "the same key plays over itself";
    // The same key does not fade itself out, so the group now has two voices at once.
    EXPECT_EQ(b->Voices().size(), 2u);

    manager->SetSoundManager(true, false, false);
    StartupHooks::SoundManagerPlayHeroCv("a");
    // Throws away the stop entries that switching effects off caused, so the next trace shows what
    // the stop call does by itself.
    Heard();
    StartupHooks::SoundManagerStopHeroCv();
    EXPECT_EQ(Heard(), Trace{}) << "effects off: nothing plays or fades";

    manager->SetSoundManager(true, true, false);
    StartupHooks::SoundManagerPlayHeroCv("a");
    StartupHooks::SoundManagerStopHeroCv();
    // No fade of hero_cv_b shows up: the line from before the switch-off is no longer treated as
    // the current one.
    EXPECT_EQ(Heard(), (Trace{"hero_cv_a play hero_cv_a/hero_cv_a1", "hero_cv_a fadeOut hero_cv_a"}));
    StartupHooks::SoundManagerStopHeroCv();
    EXPECT_EQ(Heard(), Trace{}) << "stopped once, the key is gone";
}

TEST_F(SoundManagerTest, ATriggerPlaysItsKeyAtOnceOrAfterItsDelayOfGameTimeAndNotOnceDisabled) {
    Make();
    AddGroup("Whoosh", 1);
    h.Step();
    struct Case {
        float delay;
        double disableAfter;  // seconds after activation, or -1 to stay active
        double silentUntil;
        bool plays;
    };
    // Delays of 0.005 and -0.005 lie within 0.01 of zero and play at once. 1.5 stays silent up to
    // 1.45 seconds and has played by 1.55. In the last case the node is disabled at 1.0 and
    // watched for three more seconds, well past the moment it was due.
    const Case cases[] = {
        {0.005f, -1, 0, true}, {-0.005f, -1, 0, true}, {1.5f, -1, 1.45, true}, {1.5f, 1.0, 3.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.disableAfter >= 0 ? ", disabled before" : ""));
        engine::Node* node = scene->CreateRoot("Trigger");
        // Inactive while it is set up, because the trigger acts when it becomes active and needs
        // its key and delay by then.
        node->SetActive(false);
        auto* trigger = node->AddComponent<SoundTriggerEvent>();
        trigger->SoundKey = "Whoosh";
        trigger->TimeDelay = c.delay;
        Played();
        node->SetActive(true);
        if (c.disableAfter >= 0) {
            h.StepSeconds(c.disableAfter);
            node->SetActive(false);
        }
        h.StepSeconds(c.silentUntil);
        // For the immediate cases the sound has already been logged here, so reading the log now
        // would take it from the check below.
        if (c.silentUntil > 0) {
            EXPECT_EQ(Played(), Trace{});
        }
        h.StepSeconds(0.1);
        EXPECT_EQ(Played(), c.plays ? Trace{"Whoosh/Whoosh1"} : Trace{});
        h.Engine().Destroy(node);
        h.Step();
    }
}

}  // namespace
