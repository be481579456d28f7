#include "startup/loading/AudioGroupCreateLoadingItem.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"

IteratorRoutine AudioGroupCreateLoadingItem::ActualLoadingRoutine() {
    StartupHooks::InitSoundManager();
    engine::NodeRef* slots[] = {&_soundGroup,      &_commonBattleGroup,       &_soloSoundGroup,
                                &_skillSoundGroup, &_splitSoundPlaylistGroup, &_bgmSoundPlaylistGroup};
    _arrived = {};
    _failedAddress.clear();
    const engine::Ref<AudioGroupCreateLoadingItem> self(this);
    for (size_t i = 0; i < GroupAddresses.size(); ++i) {
        PlinthUtils::Utility::InstantiateTemplateAsyncTest(
            GroupAddresses[i],
            [self, slot = slots[i], i](engine::Node* node) {
                AudioGroupCreateLoadingItem* step = self.Get();
                if (!node) {
                    if (step && step->_failedAddress.empty()) step->_failedAddress = GroupAddresses[i];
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
    while (!AllArrived()) {
        if (!_failedAddress.empty())
            throw InvalidOperationException("The sound group \"" + _failedAddress + "\" gave no instance.");
        co_yield nullptr;
    }
}

bool AudioGroupCreateLoadingItem::AllArrived() const {
    return std::all_of(_arrived.begin(), _arrived.end(), [](bool arrived) { return arrived; });
}

void AudioGroupCreateLoadingItem::Register() {
    RegisterStep<AudioGroupCreateLoadingItem>("AudioGroupCreateLoadingItem");
}
