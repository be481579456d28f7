#pragma once
// The loading step that builds the audio objects that live for the whole run, one after the other: the sound
// manager, the audio manager's root and the music and split playlist controllers, each kept across scene
// loads. The controllers are handed to the sound manager, which hears the split playlist's song ends.

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/audio/Audio.h"
#include "startup/loading/LoadingItemBase.h"

class AudioManagerLoadingItem : public LoadingItemBase {
public:
    static constexpr const char* SoundManagerAddress = "SoundGroup/Audio/SoundManager";
    static constexpr const char* AudioManagerAddress = "SoundGroup/Audio/BaseTemplates/AudioManager";
    static constexpr const char* PlaylistControllerAddress = "SoundGroup/Audio/BaseTemplates/PlaylistController";
    static constexpr const char* SplitPlaylistControllerAddress =
        "SoundGroup/Audio/BaseTemplates/SplitPlaylistController";
    static constexpr const char* SoundManagerName = "SoundManager";
    static constexpr const char* BgmPlaylistControllerName = "BgmPlaylistController";
    static constexpr const char* SplitPlaylistControllerName = "SplitPlaylistController";

    static void Register();

    // Instantiates the template at the address, waits for it, keeps it across scene loads and renames it
    // (unless the name is empty). A template that arrives without an instance fails the step; one that never
    // arrives keeps it waiting. An inactive instance runs none of its components until switched on.
    static IteratorRoutine InstantiatePersistent(std::string address, std::string name, engine::NodeRef* out,
                                                 bool active = true);

protected:
    IteratorRoutine ActualLoadingRoutine() override;

private:
    // Takes the controller of an inactive playlist-controller node, switches start-on-awake and looping off,
    // then activates the node.
    static engine::PlaylistController* QuietController(engine::Node* node, const std::string& address);

    engine::NodeRef _soundManager;
    engine::NodeRef _audioManager;
    engine::NodeRef _bgmPlaylistNode;
    engine::NodeRef _splitPlaylistNode;
    engine::Ref<engine::PlaylistController> _bgmPlaylistController;
    engine::Ref<engine::PlaylistController> _splitPlaylistController;
};
