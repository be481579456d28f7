#include "startup/loading/AudioGroupCreateLoadingItem.h"

#include <algorithm>

#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"

IteratorRoutine AudioGroupCreateLoadingItem::ActualLoadingRoutine() {
    StartupHooks::InitSoundManager();
    engine::NodeRef* slots[] = {&_soundGroup,      &_commonBattleGroup,       &_soloSoundGroup,
                                &_skillSoundGroup, &_splitSoundPlaylistGroup, &_bgmSoundPlaylistGroup};
    _arrived = {};
    const engine::Ref<AudioGroupCreateLoadingItem> self(this);
    for (size_t i = 0; i < GroupAddresses.size(); ++i) {
        PlinthUtils::Utility::InstantiateTemplateAsyncTest(
            GroupAddresses[i],
            [self, slot = slots[i], i](engine::Node* node) {
                AudioGroupCreateLoadingItem* step = self.Get();
                if (!node) {
                    engine::Log::Error(std::string("The sound group \"") + GroupAddresses[i] + "\" gave no instance.");
                    return;
                }
                if (engine::Engine* e = engine::Engine::Current()) e->MakePersistent(node);
                if (!step) return;
                *slot = engine::NodeRef(node);
                step->_arrived[i] = true;
            },
            true, "");
    }
    StartupHooks::LoadCvResource();
    while (!AllArrived()) co_yield nullptr;
}

bool AudioGroupCreateLoadingItem::AllArrived() const {
    return std::all_of(_arrived.begin(), _arrived.end(), [](bool arrived) { return arrived; });
}

void AudioGroupCreateLoadingItem::Register() {
    RegisterStep<AudioGroupCreateLoadingItem>("AudioGroupCreateLoadingItem");
}
