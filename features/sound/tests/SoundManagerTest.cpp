// The sound manager as start-up and ui reach it through their slots: the first-start volumes, the player's
// switches, one-shot effects, the end of a split song and the voice bank that follows the language.

#include "features/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/sound/SoundHooks.h"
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
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/respond/RespondRoutes.h"

namespace {

using Trace = std::vector<std::string>;

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallModuleRegistrations();
        Startup::Initialize();
        StartupHooks::Clear();
        InstallSoundHooks();
        SoundManager::ResetStaticFields();
        sound.BgmInitVolume = 0.8f;
        sound.SfxInitVolume = 0.6f;
        GdsManager::_gdsSoundSetting = &sound;
        scene = h.Engine().CreateScene("Main");
        for (const char* key : {"NormalButtonClick", "ResourceCollect", "GetRareItem", "Combo2", "Combo9"}) {
            auto* group = scene->CreateRoot(key)->AddComponent<engine::SoundGroup>();
            group->variations = {{std::string(key) + "1", 1.0f}};
        }
    }
    void TearDown() override {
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
    }
    // The manager on a node of its own with the two playlist controllers handed over, initialised.
    SoundManager* Make() {
        auto* manager = scene->CreateRoot("SoundManager")->AddComponent<SoundManager>();
        auto* bgm = scene->CreateRoot("Bgm")->AddComponent<engine::PlaylistController>();
        auto* split = scene->CreateRoot("Split")->AddComponent<engine::PlaylistController>();
        bgm->playlists = {{"City", {{"c1", 30}}}};
        StartupHooks::SetPlaylistControllers(bgm, split);
        StartupHooks::InitSoundManager();
        return manager;
    }
    Trace Played() {
        Trace played = h.Engine().Audio().Clips("play");
        h.Engine().Audio().Clear();
        return played;
    }

    testsupport::EngineHarness h;
    GdsSoundSetting sound;
    engine::Scene* scene = nullptr;
};

TEST_F(SoundManagerTest, TheFirstStartStoresTheInitialVolumesAndALaterStartKeepsThePlayersOwn) {
    SoundManager* first = Make();
    engine::Settings& settings = h.Engine().GetSettings();
    EXPECT_EQ(settings.GetInt("IsFirstGame"), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("BgMusicVolume"), 0.8f);
    EXPECT_FLOAT_EQ(first->SfxVolume(), 0.6f);
    EXPECT_FLOAT_EQ(SoundManager::BgmPlaylistController.Get()->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(SoundManager::SplitPlaylistController.Get()->Volume(), 0.6f);

    settings.SetFloat("BgMusicVolume", 0.3f);
    settings.SetFloat("SfxSoundVolume", 0.2f);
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
    for (const Case& c :
         {Case{false,
               true,
               {"NormalButtonClick/NormalButtonClick1", "ResourceCollect/ResourceCollect1", "GetRareItem/GetRareItem1",
                "NormalButtonClick/NormalButtonClick1", "Combo2/Combo21", "Combo9/Combo91"}},
          Case{true,
               true,
               {"NormalButtonClick/NormalButtonClick1", "ResourceCollect/ResourceCollect1", "GetRareItem/GetRareItem1",
                "NormalButtonClick/NormalButtonClick1", "Combo2/Combo21", "Combo9/Combo91"}},
          Case{true, false, {}}}) {
        SCOPED_TRACE(std::string(c.hasPlayer ? "player" : "no player") + (c.sound ? ", sound on" : ", sound off"));
        UserDataUpdateManager::UserDataInstance = nullptr;
        if (c.hasPlayer) {
            auto user = std::make_shared<UserData>();
            user->Setting.emplace();
            (*user->Setting)["sound"] = c.sound;
            (*user->Setting)["music"] = true;
            UserDataUpdateManager::UserDataInstance = user;
        }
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
        EXPECT_EQ(Played(), c.played);
        for (const auto& entry : h.Engine().Audio().Entries()) EXPECT_FLOAT_EQ(entry.volume, 0.6f);
        h.Engine().Destroy(manager->GetNode());
        h.Step();
    }
    // Without a manager the slots play nothing.
    StartupHooks::PlayNormalButtonClick();
    EXPECT_EQ(Played(), Trace{});
}

TEST_F(SoundManagerTest, MusicOffStopsTheMusicPlayerAndTheEndOfASplitSongFadesTheMusicBackOverASecond) {
    auto user = std::make_shared<UserData>();
    user->Setting.emplace();
    (*user->Setting)["music"] = false;
    (*user->Setting)["sound"] = true;
    UserDataUpdateManager::UserDataInstance = user;
    auto* bgm = scene->CreateRoot("Bgm")->AddComponent<engine::PlaylistController>();
    bgm->playlists = {{"City", {{"c1", 30}}}};
    bgm->startPlaylistOnAwake = false;
    h.Step();
    bgm->StartPlaylist("City");
    SoundManager* manager = scene->CreateRoot("SoundManager")->AddComponent<SoundManager>();
    StartupHooks::SetPlaylistControllers(bgm, nullptr);
    StartupHooks::InitSoundManager();
    EXPECT_FALSE(manager->CanPlayBgm());
    EXPECT_EQ(bgm->State(), engine::PlaylistState::Stopped);

    bgm->SetVolume(0.1f);
    StartupHooks::SplitEnd("song");
    h.StepSeconds(0.5);
    EXPECT_GT(bgm->Volume(), 0.1f);
    EXPECT_LT(bgm->Volume(), 0.8f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bgm->Volume(), 0.8f);
}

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
        SceneController::CurrentSceneState = c.scene;
        bgm->SetVolume(0.1f);
        StartupHooks::AdaptionBgmVolume();
        EXPECT_FLOAT_EQ(bgm->Volume(), c.volume);
    }
    SceneController::CurrentSceneState = SceneEnum::City;
}

TEST_F(SoundManagerTest, TheVoiceBankFollowsTheLanguageAndALateBankOfAnotherLanguageIsDropped) {
    auto languages = std::make_shared<GdsLanguage>();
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
    settings.SetInt(I18NLoadingItem::PrefsKey, 1);
    SoundManager* manager = Make();
    StartupHooks::LoadCvResource();
    ASSERT_TRUE(h.RunUntil([&] { return manager->HeroCv() != nullptr; }, 10));
    EXPECT_EQ(manager->HeroCv()->GetScene(), &h.Engine().PersistentScene());

    // German is asked for and then left for a language without a bank before the German one arrives.
    h.Hold("Cv/Templates/German");
    settings.SetInt(I18NLoadingItem::PrefsKey, 10);
    I18NLoadingItem::LanguageChanged.Invoke();
    EXPECT_EQ(manager->HeroCv(), nullptr) << "the old bank goes at once";
    settings.SetInt(I18NLoadingItem::PrefsKey, 1);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.Unhold("Cv/Templates/German");
    ASSERT_TRUE(h.RunUntil([&] { return manager->HeroCv() != nullptr; }, 10));
    h.StepFrames(3);
    EXPECT_EQ(manager->HeroCv()->Name().rfind("EnglishBank", 0), 0u);
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 1u) << "the late German bank is dropped";

    settings.SetInt(I18NLoadingItem::PrefsKey, 7);
    I18NLoadingItem::LanguageChanged.Invoke();
    h.StepFrames(3);
    EXPECT_EQ(manager->HeroCv(), nullptr);
    EXPECT_EQ(h.Engine().PersistentScene().RootCount(), 0u);
}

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
    SoundManager* manager = Make();
    struct Case {
        int language;
        bool bank;      // an English bank afterwards
        bool sameBank;  // the very node of the case before
    };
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
        if (c.sameBank) {
            EXPECT_EQ(bank, before);
        }
        EXPECT_EQ(h.Engine().PersistentScene().RootCount(), c.bank ? 1u : 0u);
        before = bank;
    }
}

}  // namespace
