/*
 * Connects start-up and ui to the sound component without either calling it directly. Each slot
 * gets a function that looks up the live SoundManager at the moment of the call, so slots can be
 * filled before the manager exists and still work when another instance takes its place. Two
 * wrappers decide what a missing manager means: an ignored call, or a logged error. The close
 * event and the playlist controllers bypass the instance and go through SoundManager's static
 * members.
 */
#include "features/sound/SoundHooks.h"

#include <optional>
#include <string>

#include "features/sound/SoundManager.h"
#include "features/sound/SoundTriggerEvent.h"
#include "foundation/StaticResetRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "startup/boot/StartupHooks.h"

void RegisterSoundTypes() {
    engine::ComponentRegistry::Instance().Register<SoundManager>("SoundManager", engine::PhaseNone);
    RegisterSoundTriggerEvent();
    StaticResetRegistry::Add("SoundManager", &SoundManager::ResetStaticFields);
}

void InstallSoundHooks() {
    // Callers go through the live instance, which does not exist before the audio step.
    auto withInstance = [](auto action) {
        // Wraps an action of any signature: the slot's own arguments are passed on after the
        // manager, and without a manager the whole call is dropped.
        return [action](auto&&... args) {
            if (SoundManager* manager = SoundManager::Instance.Get()) action(*manager, args...);
        };
    };
    // The start-up needs these two: without the audio step's instance they are an error, not a quiet no-op.
    auto required = [](const char* what, auto action) {
        // The closure keeps only the pointer of what, so pass string literals, which outlive the
        // slot.
        return [what, action] {
            if (SoundManager* manager = SoundManager::Instance.Get())
                action(*manager);
            else
                engine::Log::Error(std::string("No sound manager to ") + what + ".");
        };
    };
    StartupHooks::SoundManagerInit = required("initialise", [](SoundManager& m) { m.Init(); });
    StartupHooks::SoundManagerLoadCvResource =
        required("load the voice bank", [](SoundManager& m) { m.LoadCvResource(); });
    StartupHooks::SoundManagerSplitEnd =
        withInstance([](SoundManager& m, const std::string& song) { m.SplitEnd(song); });
    StartupHooks::SoundManagerNormalButtonClick = withInstance([](SoundManager& m) { m.NormalButtonClick(); });
    StartupHooks::SoundManagerCostButtonClick = withInstance([](SoundManager& m) { m.CostButtonClick(); });
    StartupHooks::SoundManagerErrorButtonClick = withInstance([](SoundManager& m) { m.ErrorButtonClick(); });
    // An absent id becomes an empty one, which PlayBattleSceneBgm replaces by the battle music of
    // the sound settings.
    StartupHooks::SoundManagerPlayBattleSceneBgm = withInstance(
        [](SoundManager& m, const std::optional<std::string>& id) { m.PlayBattleSceneBgm(id.value_or("")); });
    StartupHooks::SoundManagerPlayHeroCv =
        withInstance([](SoundManager& m, const std::string& baseHeroId) { m.PlayHeroCv(baseHeroId); });
    StartupHooks::SoundManagerStopHeroCv = withInstance([](SoundManager& m) { m.StopHeroCv(); });
    StartupHooks::SoundManagerAdaptionBgmVolume = withInstance([](SoundManager& m) { m.AdaptionBgmVolume(); });
    StartupHooks::SoundManagerPlayBaseSound =
        withInstance([](SoundManager& m, const std::string& key) { m.PlayBaseSound(key); });
    StartupHooks::SoundManagerPlaySplitSound =
        withInstance([](SoundManager& m, const std::string& id) { m.PlaySplitSound(id); });
    StartupHooks::SoundManagerStopSplitPlaylist = withInstance([](SoundManager& m) { m.StopSplitPlaylist(); });
    StartupHooks::SoundManagerPlayMultipleSound = withInstance([](SoundManager& m) { m.PlayMultipleSound(); });
    StartupHooks::SoundManagerPlayComboSound =
        withInstance([](SoundManager& m, int32_t combo) { m.PlayComboSound(combo); });
    // Raises the event instead of calling a method; the manager hears it through the subscription
    // it holds while enabled.
    StartupHooks::SoundManagerPlayCloseViewSoundEvent = [] { SoundManager::PlayCloseViewSoundEvent.Invoke(); };
    // The controllers are static, so they can be set with no manager alive; set them before Init
    // if its volumes are to reach them.
    StartupHooks::SoundManagerSetPlaylistControllers = [](engine::PlaylistController* bgm,
                                                          engine::PlaylistController* split) {
        SoundManager::BgmPlaylistController = engine::Ref<engine::PlaylistController>(bgm);
        SoundManager::SplitPlaylistController = engine::Ref<engine::PlaylistController>(split);
    };
}
