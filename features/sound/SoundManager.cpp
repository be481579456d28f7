/*
 * Turns game events into playlist and sound group calls, filtered by the music and effects
 * switches. Scene changes, language changes and closing screens arrive through subscriptions held
 * while the component is enabled; other requests are direct calls. The music volume is the product
 * of a set volume, a scene factor and a ducking factor, so a method changes its own factor and
 * then applies or fades to GetBgmVolume. The playlist controllers are static references that may
 * be empty, and each use checks them first. Voice banks load asynchronously and are matched
 * against the language last asked for when they arrive.
 */
#include "features/sound/SoundManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "features/tutorial/TutorialManager.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/I18NLoadingItem.h"

void SoundManager::OnCreate() { Instance = engine::Ref<SoundManager>(this); }

// The callbacks capture this, so OnDisable drops all three subscriptions again.
void SoundManager::OnEnable() {
    closeViewSubscription_ = PlayCloseViewSoundEvent.Subscribe([this] { NormalButtonClick(); });
    languageSubscription_ = I18NLoadingItem::LanguageChanged.Subscribe([this] { LoadCvResource(); });
    sceneSubscription_ = SceneController::BeforeSceneChangeEvent.Subscribe([this](SceneEnum s) { PlaySceneBgm(s); });
}

void SoundManager::OnDisable() {
    closeViewSubscription_ = {};
    languageSubscription_ = {};
    sceneSubscription_ = {};
}

void SoundManager::OnDestroy() {
    // Clears the reference only while it still points here, so a manager that has since taken over
    // stays registered.
    if (Instance.Get() == this) Instance = {};
}

void SoundManager::Init() {
    engine::Settings& settings = GetEngine()->GetSettings();
    // Only the presence of the key counts; its value is never read. Later starts skip this block
    // and keep the volumes the player stored.
    if (!settings.HasKey(IsFirstGameKey)) {
        const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
        settings.SetInt(IsFirstGameKey, 1);
        settings.SetFloat(BgMusicVolumeKey, sound->BgmInitVolume);
        settings.SetFloat(SfxSoundVolumeKey, sound->SfxInitVolume);
        settings.Save();
    }
    bool music = true;
    bool sound = true;
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
        music = user->GetPlayerSetting("music");
        sound = user->GetPlayerSetting("sound");
    }
    const float bgVolume = settings.GetFloat(BgMusicVolumeKey, 0);
    const float sfxVolume = settings.GetFloat(SfxSoundVolumeKey, 0);
    // Reset before the volumes are applied below, because GetBgmVolume multiplies this factor in.
    _bgmDuckingVolume = 1;
    SetSoundManager(music, sound, true);
    SetSoundManagerVolume(bgVolume, sfxVolume);
}

void SoundManager::SetSoundManager(bool canPlayBg, bool canPlaySfx, bool init) {
    _canPlayBgm = canPlayBg;
    _canPlaySfx = canPlaySfx;
    CloseSound(!canPlaySfx, !canPlayBg, init);
}

void SoundManager::CloseSound(bool closeSfx, bool closeBgm, bool init) {
    if (closeSfx) {
        if (engine::PlaylistController* split = SplitPlaylistController.Get()) split->StopPlaylist();
        // Whole groups are stopped by name, so the variation half of the pair is not needed.
        for (const auto& [group, variation] : engine::SoundGroup::PlayingVariations(*GetEngine()))
            if (engine::SoundGroup* playing = engine::SoundGroup::Find(*GetEngine(), group)) playing->StopAll();
    }
    engine::PlaylistController* bgm = BgmPlaylistController.Get();
    if (closeBgm) {
        if (bgm) bgm->StopPlaylist();
        return;
    }
    // Music switched (back) on: a stopped music player takes the current scene's music again.
    if (!init && bgm && bgm->State() != engine::PlaylistState::Playing)
        PlaySceneBgm(SceneController::CurrentSceneState);
}

void SoundManager::PlaySceneBgm(SceneEnum scene) {
    if (!_canPlayBgm) return;
    // The old music stops before the new choice is made, so scenes without music, or with a
    // guiding tutorial, end up silent. Passing false for closeSfx leaves running effects alone.
    CloseSound(false, true, false);
    const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
    std::optional<std::string> id;
    switch (scene) {
        case SceneEnum::City:
            if (sound) id = sound->CitySceneSplitId;
            break;
        case SceneEnum::Map:
        case SceneEnum::Gve:
            if (sound) id = sound->MapSceneSplitId;
            break;
        case SceneEnum::GVG:
            id = "AllianceWarScene";
            break;
        default:
            // Battle, Quest and Loading: silent until a battle flow starts its music.
            return;
    }
    // A guiding tutorial chooses its own music.
    if (id && !TutorialManager::IsGuiding) PlayBgm(*id);
    AdaptionBgmVolume();
}

void SoundManager::PlayBgm(const std::string& bgmSoundId) {
    if (!_canPlayBgm) return;
    engine::PlaylistController* bgm = BgmPlaylistController.Get();
    if (!bgm) return;
    // For example, "3" starts the playlist "Map", while "AllianceWarScene" is not in the table and
    // is used as the playlist name itself.
    static const std::map<std::string, std::string, std::less<>> named = {
        {"1", "City"},     {"2", "NormalBattle"}, {"3", "Map"},           {"4", "Guide"},  {"7", "NanMan"},
        {"8", "Immortal"}, {"9", "XiLiang"},      {"14", "EliteSoldiers"}, {"15", "Literati"}, {"", "NormalBattle"},
    };
    // Tested before the lookup, which would otherwise take "-1" for a playlist name.
    if (bgmSoundId == "-1") {
        bgm->StopPlaylist();
        return;
    }
    const auto it = named.find(bgmSoundId);
    bgm->StartPlaylist(it != named.end() ? it->second : bgmSoundId);
}

void SoundManager::PlayBattleSceneBgm(const std::string& splitSoundId) {
    const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
    // With neither an id nor sound settings the empty id goes on to PlayBgm, whose table turns it
    // into "NormalBattle".
    PlayBgm(splitSoundId.empty() && sound ? sound->BattleSceneSplitId : splitSoundId);
}

void SoundManager::PlayTutorialSceneBgm(const std::string& splitSoundId) {
    if (splitSoundId.empty()) {
        // Silences what is playing now but leaves both switches as they are, so the next sound or
        // music request plays normally.
        CloseSound(true, true, false);
        return;
    }
    PlayBgm(splitSoundId);
}

// Sets no factor itself: the caller must have stored the ducking factor first, as PlaySplitSound
// does.
void SoundManager::SplitStart() {
    if (engine::PlaylistController* bgm = BgmPlaylistController.Get())
        bgm->FadeToVolume(GetBgmVolume(), SplitFadeSeconds);
}

void SoundManager::PauseBgmSplitSound() {
    if (!_canPlayBgm) return;
    if (engine::PlaylistController* bgm = BgmPlaylistController.Get()) bgm->PausePlaylist();
}

void SoundManager::PlayBgmSplitSound() {
    if (!_canPlayBgm) return;
    if (engine::PlaylistController* bgm = BgmPlaylistController.Get()) bgm->ResumePlaylist();
}

void SoundManager::SetSoundManagerVolume(float bgVolume, float sfxVolume) {
    engine::Settings& settings = GetEngine()->GetSettings();
    settings.SetFloat(BgMusicVolumeKey, bgVolume);
    settings.SetFloat(SfxSoundVolumeKey, sfxVolume);
    settings.Save();
    _bgmSetVolume = bgVolume;
    _sfxVolume = sfxVolume;
    SetBgmVolume();
}

void SoundManager::SetBgmVolume() {
    // With a set volume of 0.8, a battle factor of 0.5 and ducking at 0.5, the music plays at 0.2.
    // The split player gets the plain effects volume, untouched by scene or ducking.
    if (engine::PlaylistController* bgm = BgmPlaylistController.Get()) bgm->SetVolume(GetBgmVolume());
    if (engine::PlaylistController* split = SplitPlaylistController.Get()) split->SetVolume(_sfxVolume);
}

void SoundManager::AdaptionBgmVolume() {
    const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
    _bgmSceneVolume =
        SceneController::CurrentSceneState == SceneEnum::Battle && sound ? sound->WhenBattleSceneVolume : 1.0f;
    SetBgmVolume();
}

void SoundManager::SplitEnd(const std::string& /*songName*/) {
    // Only the ducking is lifted. With a set volume of 0.8 and a battle factor of 0.5, the music
    // returns to 0.4, not to 0.8.
    _bgmDuckingVolume = 1;
    if (engine::PlaylistController* bgm = BgmPlaylistController.Get())
        bgm->FadeToVolume(GetBgmVolume(), SplitFadeSeconds);
}

void SoundManager::PlaySplitSound(const std::string& splitSoundId) {
    if (!_canPlaySfx) return;
    if (engine::PlaylistController* split = SplitPlaylistController.Get()) split->StartPlaylist(splitSoundId);
    const GdsSoundSetting* sound = GdsManager::GdsSoundSetting();
    // Stored before SplitStart, which reads it through GetBgmVolume as the target of the fade;
    // without sound settings the music is not lowered.
    _bgmDuckingVolume = sound ? sound->WhenWorkSceneSoundPlayVolume : 1.0f;
    SplitStart();
}

void SoundManager::StopSplitPlaylist() {
    if (engine::PlaylistController* split = SplitPlaylistController.Get()) split->StopPlaylist();
    SplitEnd({});
}

void SoundManager::PlayBaseSound(const std::string& soundKey) {
    if (!_canPlaySfx) return;
    // A key without a sound group is ignored silently.
    if (engine::SoundGroup* group = engine::SoundGroup::Find(*GetEngine(), soundKey))
        group->PlaySound(_sfxVolume, 1, 0);
}

void SoundManager::PlayComboSound(int32_t combo) {
    // A combo of 3 plays "Combo3"; a combo of 12 plays "Combo9".
    PlayBaseSound("Combo" + std::to_string(std::min(combo, MaxComboSound)));
}

void SoundManager::PlaySoloGroupSound(const std::string& soundKey) {
    if (!_canPlaySfx) return;
    engine::Engine& e = *GetEngine();
    // Repeating the same key skips the fade, so a line does not fade out the very group it is
    // about to play.
    if (!_lastSoloSoundGroupKey.empty() && _lastSoloSoundGroupKey != soundKey)
        if (engine::SoundGroup* last = engine::SoundGroup::Find(e, _lastSoloSoundGroupKey); last && last->IsPlaying())
            last->FadeOut(SoloFadeSeconds);
    if (engine::SoundGroup* group = engine::SoundGroup::Find(e, soundKey)) group->PlaySound(_sfxVolume, 1, 0);
    _lastSoloSoundGroupKey = soundKey;
}

void SoundManager::StopSoloGroupSound() {
    if (!_canPlaySfx) return;
    if (!_lastSoloSoundGroupKey.empty())
        if (engine::SoundGroup* last = engine::SoundGroup::Find(*GetEngine(), _lastSoloSoundGroupKey);
            last && last->IsPlaying())
            last->FadeOut(SoloFadeSeconds);
    // Forgotten after the fade, so the next line does not look for a predecessor to fade.
    _lastSoloSoundGroupKey.clear();
}

void SoundManager::LoadCvResource() {
    // Reached from start-up and from each language change. As the language is recorded when its
    // bank is requested, a second call during the load returns early instead of requesting it
    // twice.
    const std::string lang = I18NLoadingItem::GetLanguage();
    // The bank of the current language stays; another language's bank goes before its own is asked for.
    if (lang == _languageId) return;
    if (engine::Node* old = _heroCv.Get()) {
        old->SetActive(false);
        GetEngine()->Destroy(old);
        _heroCv = {};
    }
    // Taken even for a language without a bank, so a return to the previous language loads its bank again.
    _languageId = lang;
    const std::shared_ptr<::GdsLanguage> table = GdsManager::GdsLanguage;
    const std::shared_ptr<LanguageItem>* item = table ? table->Languages.get(lang) : nullptr;
    if (!item || !*item || (*item)->CharacterVoice.empty()) return;
    // The load may finish after this component is gone, so the callback holds a reference that can
    // turn empty instead of a bare this. It also carries the requested language, which
    // VoiceBankArrived needs to recognise a late bank.
    const engine::Ref<SoundManager> self(this);
    auto arrived = [self, lang](engine::Node* bank) {
        SoundManager* manager = self.Get();
        if (manager) {
            // Without a manager nobody would own the bank, so the branch below destroys it through
            // the current engine, if there is one.
            manager->VoiceBankArrived(lang, bank);
        } else if (engine::Engine* e = engine::Engine::Current(); e && bank) {
            e->Destroy(bank);
        }
    };
    PlinthUtils::Utility::InstantiateTemplateAsyncTest((*item)->CharacterVoice, arrived, true, "");
}

void SoundManager::VoiceBankArrived(const std::string& lang, engine::Node* bank) {
    if (!bank) return;
    // If "en" is requested and then "de" before the first load ends, the "en" bank arrives while
    // _languageId is "de" and is destroyed here.
    if (_languageId != lang) {
        GetEngine()->Destroy(bank);
        return;
    }
    // The manager is kept across scene loads, so its bank has to outlive them too.
    GetEngine()->MakePersistent(bank);
    _heroCv = engine::NodeRef(bank);
}

// Covers only the static members; switches, volumes and the voice bank belong to the instance.
void SoundManager::ResetStaticFields() {
    Instance = {};
    PlayCloseViewSoundEvent.Clear();
    BgmPlaylistController = {};
    SplitPlaylistController = {};
}
