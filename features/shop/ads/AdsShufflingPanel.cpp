/*
 * Shows the ad tower's icon, either still or as a rotation of pictures. OnEnable picks the mode
 * from the settings row that fits the player's groups and starts the routine; the routine then
 * wakes every Interval, builds a fade and lets ShowNext swap the picture while it is invisible.
 * _curIndex is the next picture to show, and OnDisable stops both the routine and the fade.
 */
#include "features/shop/ads/AdsShufflingPanel.h"

#include <algorithm>

#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"

const GdsAdViewSetting* AdsShufflingPanel::GetDataByUserGroup(const std::vector<std::string>* groups,
                                                              const GdsDataDictionary<GdsAdViewSetting>* table,
                                                              AdViewTypeEnum kind) {
    if (!groups || !table) return nullptr;
    for (auto [id, row] : *table) {
        if (!row) continue;
        // Table order beats a closer match: for a player in group A, a row for B is skipped, and a
        // following row without a group wins over a later one for A.
        if (!row->ABGroup.empty() && std::ranges::find(*groups, row->ABGroup) == groups->end()) continue;
        if (row->AdType == kind) return row;
    }
    return nullptr;
}

void AdsShufflingPanel::OnEnable() {
    // 1.-2.
    if (engine::Node* still = NormalIconObject.Get()) still->SetActive(true);
    ::AsynchronousLoadSpriteComponent* icon = ShufflingIcon.Get();
    if (icon) icon->GetNode()->SetActive(false);
    // The still picture is already on, so this and the later early return leave the panel in its
    // plain form.
    if (ShufflingList.empty() || !icon) return;
    // 3. The row of the player's groups.
    std::vector<std::string> groups;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->PlayerGroup)
        for (const auto& [group, value] : *user->PlayerGroup) groups.push_back(group);
    const GdsAdViewSetting* row =
        GetDataByUserGroup(user && user->PlayerGroup ? &groups : nullptr, GdsManager::IdAdViewSettingDictionary.get(),
                           AdViewTypeEnum::Ad_Tower);
    if (!row || !row->IsShuffling) return;
    // 4.
    if (engine::Node* still = NormalIconObject.Get()) still->SetActive(false);
    icon->GetNode()->SetActive(true);
    icon->LoadSpriteByPath(ShufflingList.front());
    // Picture 0 is on screen already, so the rotation goes on with 1; for three pictures the order
    // is 0, 1, 2, 0.
    _curIndex = 1;
    _routine.Stop();
    _routine = StartRoutine(ShufflingIconRoutine());
}

void AdsShufflingPanel::OnDisable() {
    _routine.Stop();
    _routine = {};
    // Without this the fade's callback could still swap the picture of a disabled panel.
    if (_fade) _fade->Kill();
    _fade = nullptr;
}

void AdsShufflingPanel::ShowNext() {
    ::AsynchronousLoadSpriteComponent* icon = ShufflingIcon.Get();
    if (!icon || ShufflingList.empty()) return;
    // Brings a stale index back into range; a list of one starts at index 1 and comes back to 0
    // here.
    if (_curIndex < 0 || static_cast<size_t>(_curIndex) >= ShufflingList.size()) _curIndex = 0;
    icon->LoadSpriteByPath(ShufflingList[static_cast<size_t>(_curIndex)]);
    ++_curIndex;
    if (static_cast<size_t>(_curIndex) >= ShufflingList.size()) _curIndex = 0;
}

// A new picture starts every Interval seconds: the fades run beside the wait, never before it.
engine::Routine AdsShufflingPanel::ShufflingIconRoutine() {
    for (;;) {
        // With the defaults of 3 and 0.5, the fade out starts at 3 seconds, the swap falls at 3.5,
        // the picture is full again at 4 and the next fade starts at 6.
        co_await engine::WaitForSeconds(Interval);
        ::AsynchronousLoadSpriteComponent* icon = ShufflingIcon.Get();
        engine::Image* image = icon ? icon->Image.Get() : nullptr;
        // With no image to fade, the picture is swapped at once and the rhythm stays the same.
        if (!image) {
            ShowNext();
            continue;
        }
        if (_fade) _fade->Kill();
        _fade = engine::Tweens::NewSequence();
        _fade->Append(engine::TweenFade(*image, 0.0f, FadeInterval));
        // The sequence holds a reference that is checked when the callback runs, so a panel gone
        // by then is skipped.
        _fade->AppendCallback([self = engine::Ref<AdsShufflingPanel>(this)] {
            if (AdsShufflingPanel* panel = self.Get()) panel->ShowNext();
        });
        _fade->Append(engine::TweenFade(*image, 1.0f, FadeInterval));
    }
}

void AdsShufflingPanel::RegisterType() {
    using V = AdsShufflingPanel;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
// The member's name becomes the registered field name, so renaming a member changes that name too.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ShufflingList);
    PL_FIELD(NormalIconObject);
    PL_FIELD(ShufflingIcon);
    PL_FIELD(Interval);
    PL_FIELD(FadeInterval);
#undef PL_FIELD
}
