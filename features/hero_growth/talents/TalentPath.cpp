#include "features/hero_growth/talents/TalentPath.h"

#include <cmath>

#include "features/hero_growth/talents/TalentItem.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"

void TalentPath::SetData(const TalentItem& above, const TalentItem& below) {
    const TalentStatusEnum aboveStatus = above.Data().TalentStatusEnum;
    _status = aboveStatus == TalentStatusEnum::Inactive ? TalentStatusEnum::Inactive : below.Data().TalentStatusEnum;
    if (engine::Image* image = Image.Get()) image->sprite = SpriteGetter ? SpriteGetter(_status) : engine::AssetRef{};
    const engine::Vector2 from = below.GetNode()->Rect().anchoredPosition;
    const engine::Vector2 to = above.GetNode()->Rect().anchoredPosition;
    const engine::Vector2 delta = to - from;
    engine::RectTransform& rect = GetNode()->Rect();
    rect.sizeDelta.y = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    rect.anchoredPosition = (from + to) * 0.5f;
    rect.localEulerAngles = {0, 0, PlinthUtils::Utility::Angle360(delta) - 90.0f};
}

void TalentPath::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentPath")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<TalentPath>("TalentPath", engine::PhaseNone);
    engine::AddField(type, "Image", &TalentPath::Image);
}
