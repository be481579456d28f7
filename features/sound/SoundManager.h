#pragma once
// The one scene component through which the client makes sound: one-shot effects by key at the effects
// volume, the button and screen-close clicks, the music and split playlist controllers with the ducking of
// the music while a split playlist plays, and the hero voice bank of the current language. Created by the
// audio loading step on the "SoundGroup/Audio/SoundManager" template and kept across scene loads; start-up and
// ui reach it through the StartupHooks slots that InstallSoundHooks fills. Main thread only.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/Audio.h"

enum class SceneEnum : int32_t;

class SoundManager : public engine::Component {
public:
    static constexpr const char* IsFirstGameKey = "IsFirstGame";
    static constexpr const char* BgMusicVolumeKey = "BgMusicVolume";
    static constexpr const char* SfxSoundVolumeKey = "SfxSoundVolume";
    // The fade of the music around a split playlist, in seconds.
    static constexpr float SplitFadeSeconds = 1.0f;
    // The combo sounds run from "Combo1" to "Combo9".
    static constexpr int32_t MaxComboSound = 9;
    // The fade of the previous voice line when another starts or the line is stopped, in seconds.
    static constexpr float SoloFadeSeconds = 0.35f;

    // The live manager, set when the component wakes.
    static inline engine::Ref<SoundManager> Instance;
    // Raised by every screen when it closes; the manager plays the click on it.
    static inline Event<> PlayCloseViewSoundEvent;
    // Filled by the audio loading step.
    static inline engine::Ref<engine::PlaylistController> BgmPlaylistController;
    static inline engine::Ref<engine::PlaylistController> SplitPlaylistController;

    // First start: stores the initial volumes of the sound settings; then applies the player's music and
    // sound switches (both on without a player) and the stored volumes. No music starts here.
    void Init();
    // Stores both switches and applies them (CloseSound with the switches turned off; init leaves the
    // music to the next scene change).
    void SetSoundManager(bool canPlayBg, bool canPlaySfx, bool init);
    // Effects off stops the split playlist and every playing sound group; music off stops the music player;
    // otherwise, unless init, a music player that is not playing gets the current scene's music again.
    void CloseSound(bool closeSfx, bool closeBgm, bool init);
    // The music of the scene being entered, while music is on: City and Map (and Gve) their sound settings'
    // ids, GVG "AllianceWarScene", none while a tutorial guides; Battle, Quest and Loading only stop it.
    void PlaySceneBgm(SceneEnum scene);
    // Starts the music playlist of an id (the numbered ids name fixed playlists, empty is the normal
    // battle's, "-1" stops, any other text is the playlist's own name); nothing while music is off.
    void PlayBgm(const std::string& bgmSoundId);
    // The battle's own music, the sound settings' battle music for an empty id.
    void PlayBattleSceneBgm(const std::string& splitSoundId);
    // The tutorial step's music; an empty id silences music and effects.
    void PlayTutorialSceneBgm(const std::string& splitSoundId);
    // The music fades to its current volume over a second.
    void SplitStart();
    // Pause and resume the music playlist while music is on.
    void PauseBgmSplitSound();
    void PlayBgmSplitSound();
    // Stores both volumes and applies them.
    void SetSoundManagerVolume(float bgVolume, float sfxVolume);
    // Music player volume from GetBgmVolume, split player volume from the effects volume.
    void SetBgmVolume();
    float GetBgmVolume() const { return _bgmSetVolume * _bgmSceneVolume * _bgmDuckingVolume; }
    // The music's scene factor: the sound settings' battle-scene factor while the battle scene is current, 1
    // elsewhere (and without sound settings); then SetBgmVolume.
    void AdaptionBgmVolume();
    // The end of a split song: the music comes back to full volume over a second.
    void SplitEnd(const std::string& songName);
    // While effects are on: starts the split playlist and lowers the music to the sound settings' level for
    // split sounds over a second.
    void PlaySplitSound(const std::string& splitSoundId);
    // Stops the split playlist; the music comes back as at the end of a split song.
    void StopSplitPlaylist();
    // While effects are on, plays the sound group of the key once at the effects volume.
    void PlayBaseSound(const std::string& soundKey);
    void NormalButtonClick() { PlayBaseSound("NormalButtonClick"); }
    void CostButtonClick() { PlayBaseSound("CostButtonClick"); }
    void ErrorButtonClick() { PlayBaseSound("ErrorButtonClick"); }
    void PlayBuildingWorkSound() { PlayBaseSound("Building"); }
    void PlayMultipleSound() { PlayBaseSound("ResourceCollect"); }
    // "Combo" and the count, the count capped at 9 (the last sound of the set).
    void PlayComboSound(int32_t combo);
    // One voice line at a time: a playing line of another key fades out while this one starts; nothing
    // while effects are off.
    void PlaySoloGroupSound(const std::string& soundKey);
    // Fades the current voice line out; nothing while effects are off.
    void StopSoloGroupSound();
    void PlayHeroCv(const std::string& baseHeroId) { PlaySoloGroupSound("hero_cv_" + baseHeroId); }
    void StopHeroCv() { StopSoloGroupSound(); }
    // Replaces the voice bank by the one of the current language (nothing when the language has none); a
    // bank that arrives after another language was chosen is dropped.
    void LoadCvResource();

    bool CanPlayBgm() const { return _canPlayBgm; }
    bool CanPlaySfx() const { return _canPlaySfx; }
    float SfxVolume() const { return _sfxVolume; }
    engine::Node* HeroCv() const { return _heroCv.Get(); }

    static void ResetStaticFields();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Keeps the bank of the language asked for last; a bank of an earlier request is destroyed.
    void VoiceBankArrived(const std::string& lang, engine::Node* bank);

    float _bgmSetVolume = 0;
    // The scene factor; 1 until a scene asks for less.
    float _bgmSceneVolume = 1;
    float _bgmDuckingVolume = 1;
    float _sfxVolume = 0;
    bool _canPlayBgm = false;
    bool _canPlaySfx = false;
    std::string _lastSoloSoundGroupKey;
    engine::NodeRef _heroCv;
    std::string _languageId;

    Event<>::Subscription closeViewSubscription_;
    Event<>::Subscription languageSubscription_;
    Event<SceneEnum>::Subscription sceneSubscription_;
};
