/*
 * Listens for the end of loading while enabled and then requests the effect template. Each update
 * pairs a pointer press with a later release; when the two lie close enough, it takes an instance
 * from the engine's pool, places it under this node and hands it back after a delay. Until the
 * template has arrived, taps show nothing.
 */
#include "ui/widgets/ClickEffect.h"

#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "ui/respond/AnyDataChangeListener.h"

void ClickEffect::OnCreate() { Instance = this; }

void ClickEffect::OnDestroy() {
    // Another instance may have taken the slot in its own OnCreate, so it is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
    LoadingItemBase::AllCompleteEvent.Remove(completeToken_);
    completeToken_ = 0;
}

// Bound through a reference: an engine torn down without deactivating its nodes leaves no dangling listener.
void ClickEffect::OnEnable() {
    completeToken_ = LoadingItemBase::AllCompleteEvent.Add([self = engine::Ref<ClickEffect>(this)] {
        if (ClickEffect* effect = self.Get()) effect->LoadEffect();
    });
}

void ClickEffect::OnDisable() {
    LoadingItemBase::AllCompleteEvent.Remove(completeToken_);
    completeToken_ = 0;
}

void ClickEffect::LoadEffect() {
    engine::Ref<ClickEffect> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        Path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self](const std::string&, const engine::Template* source) {
                // A load that delivers no template leaves an earlier one in use.
                if (ClickEffect* effect = self.Get(); effect && source) effect->_effect = source;
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

bool ClickEffect::EffectWanted() const {
    if (!AnyDataChangeListener::EnterGameBefore || !_effect) return false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->GetPlayerSetting("click_effect");
}

void ClickEffect::OnUpdate() {
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    engine::Input& input = engine->GetInput();
    if (input.PointerDown()) _lastClickPos = input.PointerPosition();
    if (!input.PointerUp()) return;
    const engine::Vector2 release = input.PointerPosition();
    // Only a distance above Dis is rejected: a press at (100, 100) released at (115, 120) moved
    // exactly 25 pixels and still counts, while (116, 120) is about 25.6 away and does not.
    if ((release - _lastClickPos).Magnitude() > Dis || !EffectWanted()) return;
    _lastClickPos = {0, 0};
    engine::Node* instance = engine->Pool().Take(*_effect, GetNode());
    if (!instance) return;
    SetPos(*instance, release);
    // The node may be destroyed during the delay, so it is held by reference and looked up again
    // before it goes back to the pool.
    engine::NodeRef played(instance);
    DelayCall(Lifetime, [played] {
        engine::Node* node = played.Get();
        if (!node) return;
        node->SetActive(false);
        if (engine::Engine* current = node->GetEngine()) current->Pool().Return(node);
    });
}

void ClickEffect::SetPos(engine::Node& instance, engine::Vector2 screen) {
    instance.SetParent(GetNode(), false);
    instance.Rect().localScale = {1, 1, 1};
    engine::Canvas* canvas = nullptr;
    // The search starts at this node and climbs to the nearest canvas; without one the instance
    // stays unplaced.
    for (engine::Node* node = GetNode(); node && !canvas; node = node->Parent()) canvas = node->GetComponent<engine::Canvas>();
    if (!canvas) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->GetNode()->Rect(), screen,
                                                                         canvas->worldCamera.Get(), local))
        return;
    instance.Rect().anchoredPosition = local;
    // Read back after the anchored position is set, so x and y are kept and only the depth is
    // flattened.
    engine::Vector3 position = instance.Rect().LocalPosition();
    position.z = 0;
    instance.Rect().SetLocalPosition(position);
}
