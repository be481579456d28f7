/*
 * Ties an icon to one battle buff and opens a float window with the buff's texts when the icon is
 * pressed. SetData keeps the id, starts the icon load and hooks the press, and ShowTip looks the
 * buff up again by that id. OnDisable removes the hook, so SetData must run again before the icon
 * reacts after a disable.
 */
#include "features/campaign/preview/BossBuffItemView.h"

#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"

void BossBuffItemView::SetData(const std::string& buffId) {
    _buffId = buffId;
    const GdsBattleBuff* buff = campaign_tables::FindBattleBuff(buffId);
    if (buff && !buff->Icon.empty())
        GetSpriteUtil::GetSpriteAsync(
            buff->Icon,
            [image = BossBuffIcon](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = image.Get()) {
                    target->sprite = sprite;
                    target->GetNode()->SetActive(true);
                }
            },
            this);
    if (FloatTarget* target = PassiveSkillTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowTip(a, x, y); };
}

void BossBuffItemView::ShowTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsBattleBuff* buff = campaign_tables::FindBattleBuff(_buffId);
    if (!buff) return;
    const std::string name = I18N::GetString(buff->DisplayName);
    const std::string desc = I18N::GetString(buff->Description);
    const engine::NodeRef place(PassiveSkillTarget.Get() ? PassiveSkillTarget.Get()->GetNode() : nullptr);
    // The lambda copies what it uses, because the window may call it after this method has
    // returned.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), name, desc, alignment, disX, disY);
    });
}

void BossBuffItemView::OnDisable() {
    // The handler captures this, so it must not stay on the target once the view is out of use.
    if (FloatTarget* target = PassiveSkillTarget.Get()) target->ClickDownEvent = nullptr;
}

void BossBuffItemView::Register() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<BossBuffItemView>("BossBuffItemView");
    AddField(type, "PassiveSkillTarget", &BossBuffItemView::PassiveSkillTarget);
    AddField(type, "BossBuffIcon", &BossBuffItemView::BossBuffIcon);
}
