/*
 * Stretches and turns a line sprite so that it joins two points of the tree. SetData works out the
 * state, asks the static SpriteGetter for the sprite and sets length, centre and angle at once;
 * the width follows when the sprite has loaded. Both points must already be placed, because their
 * positions are read here and not followed later.
 */
#include "features/hero_growth/talents/TalentPath.h"

#include <cmath>
#include <optional>
#include <string>

#include "features/hero_growth/talents/TalentItem.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/SpriteSize.h"
#include "startup/assets/AssetBundleManager.h"

void TalentPath::SetData(const TalentItem& above, const TalentItem& below) {
    const TalentStatusEnum aboveStatus = above.Data().TalentStatusEnum;
    _status = aboveStatus == TalentStatusEnum::Inactive ? TalentStatusEnum::Inactive : below.Data().TalentStatusEnum;
    if (engine::Image* image = Image.Get()) {
        // TalentTree installs the getter before it makes any line; without one the sprite is empty
        // and no load is started.
        image->sprite = SpriteGetter ? SpriteGetter(_status) : engine::AssetRef{};
        FitWidthToSprite(image->sprite);
    }
    const engine::Vector2 from = below.GetNode()->Rect().anchoredPosition;
    const engine::Vector2 to = above.GetNode()->Rect().anchoredPosition;
    const engine::Vector2 delta = to - from;
    engine::RectTransform& rect = GetNode()->Rect();
    // The length lies along the rect's y axis, hence the 90 degrees taken off the angle below.
    // Points at (0, -200) and (0, 0) give a length of 200 and a centre of (0, -100).
    rect.sizeDelta.y = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    rect.anchoredPosition = (from + to) * 0.5f;
    rect.localEulerAngles = {0, 0, PlinthUtils::Utility::Angle360(delta) - 90.0f};
}

// The line is as wide as its sprite; its height, the distance between the points, is set at once. The sprite
// arrives on a later frame: a sprite that declares no size, or one replaced meanwhile, leaves the width alone.
void TalentPath::FitWidthToSprite(const engine::AssetRef& sprite) {
    if (sprite.address.empty()) return;
    // A rebuild may destroy the line while the sprite is loading, so the callback looks it up
    // again through this reference.
    const engine::Ref<TalentPath> self(this);
    AssetBundleManager::LoadAsync<engine::Sprite>(
        sprite.address,
        AssetBundleManager::LoadCompleteWithHandle<engine::Sprite>(
            [self, sprite](const std::string&, const engine::Sprite*, const engine::AssetHandle& handle) {
                TalentPath* path = self.Get();
                engine::Image* image = path ? path->Image.Get() : nullptr;
                if (!image || image->sprite != sprite || !handle.IsValid()) return;
                if (const std::optional<engine::Vector2> size = engine::SpritePixelSize(handle.Result()))
                    path->GetNode()->Rect().sizeDelta.x = size->x;
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void TalentPath::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentPath")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<TalentPath>("TalentPath", engine::PhaseNone);
    engine::AddField(type, "Image", &TalentPath::Image);
}
