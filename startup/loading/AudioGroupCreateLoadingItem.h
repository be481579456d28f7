#pragma once
// The loading step that creates the six sound groups, requested at once and each kept across scene loads, and
// asks the sound manager to initialise and load the voice bank. The sound manager must exist, so the audio
// manager step comes earlier.

#include <array>
#include <string>

#include "platform/engine/Object.h"
#include "startup/loading/LoadingItemBase.h"

class AudioGroupCreateLoadingItem : public LoadingItemBase {
public:
    static constexpr std::array<const char*, 6> GroupAddresses = {
        "SoundGroup/SoundGroup",      "SoundGroup/CommonBattleGroup",       "SoundGroup/SoloSoundGroup",
        "SoundGroup/SkillSoundGroup", "SoundGroup/SplitSoundPlaylistGroup", "SoundGroup/BgmSoundPlaylistGroup"};

    static void Register();

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    bool AllArrived() const;

    // In the order of GroupAddresses.
    engine::NodeRef _soundGroup;
    engine::NodeRef _commonBattleGroup;
    engine::NodeRef _soloSoundGroup;
    engine::NodeRef _skillSoundGroup;
    engine::NodeRef _splitSoundPlaylistGroup;
    engine::NodeRef _bgmSoundPlaylistGroup;
    std::array<bool, 6> _arrived{};
    // The address of the first group template that arrived without an instance; it fails the step.
    std::string _failedAddress;
};
