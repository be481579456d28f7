#include "startup/loading/AudioManagerLoadingItem.h"

#include <memory>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/CurrentEngine.h"

IteratorRoutine AudioManagerLoadingItem::InstantiatePersistent(std::string address, std::string name,
                                                               engine::NodeRef* out, bool active) {
    struct Arrival {
        bool arrived = false;
        engine::NodeRef node;
    };
    auto arrival = std::make_shared<Arrival>();
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        address,
        [arrival](engine::Node* node) {
            arrival->arrived = true;
            arrival->node = engine::NodeRef(node);
        },
        active, "");
    while (!arrival->arrived) co_yield nullptr;
    engine::Node* node = arrival->node.Get();
    if (!node) throw InvalidOperationException("The template \"" + address + "\" gave no instance.");
    CurrentEngine().MakePersistent(node);
    if (!name.empty()) node->SetName(std::move(name));
    *out = engine::NodeRef(node);
}

engine::PlaylistController* AudioManagerLoadingItem::QuietController(engine::Node* node, const std::string& address) {
    auto* controller = node ? node->GetComponent<engine::PlaylistController>() : nullptr;
    if (!controller) throw InvalidOperationException("The template \"" + address + "\" has no playlist controller.");
    controller->startPlaylistOnAwake = false;
    controller->loopPlaylist = false;
    node->SetActive(true);
    return controller;
}

IteratorRoutine AudioManagerLoadingItem::ActualLoadingRoutine() {
    co_yield InstantiatePersistent(SoundManagerAddress, SoundManagerName, &_soundManager);
    co_yield InstantiatePersistent(AudioManagerAddress, "", &_audioManager);

    // The engine runs load completions, then the start pass, then routines: a controller instantiated active
    // would start its playlist before this routine resumes. So they arrive inactive and are switched on only
    // after start-on-awake and looping are off.
    co_yield InstantiatePersistent(PlaylistControllerAddress, "", &_bgmPlaylistNode, false);
    _bgmPlaylistController = QuietController(_bgmPlaylistNode.Get(), PlaylistControllerAddress);
    _bgmPlaylistNode.Get()->SetName(BgmPlaylistControllerName);

    co_yield InstantiatePersistent(SplitPlaylistControllerAddress, "", &_splitPlaylistNode, false);
    _splitPlaylistController = QuietController(_splitPlaylistNode.Get(), SplitPlaylistControllerAddress);
    _splitPlaylistNode.Get()->SetName(SplitPlaylistControllerName);

    StartupHooks::SetPlaylistControllers(_bgmPlaylistController.Get(), _splitPlaylistController.Get());
    // The controller lives for the run, so the handler stays with it.
    _splitPlaylistController.Get()->SongEnded.Add([](const std::string& song) { StartupHooks::SplitEnd(song); });
    co_yield nullptr;
}

void AudioManagerLoadingItem::Register() { RegisterStep<AudioManagerLoadingItem>("AudioManagerLoadingItem"); }
