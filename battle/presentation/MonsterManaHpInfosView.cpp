/*
 * Keeps a row of buff icons in step with the unit mirror bound by SetData. While enabled it hears
 * buff changes, writes those of its own unit into the mirror, requests the icon template and
 * refreshes the icons from the mirror's list when the template is there.
 */
#include "battle/presentation/MonsterManaHpInfosView.h"

#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "ui/framework/ViewBase.h"

void MonsterManaHpInfosView::OnEnable() {
    using Subscription = decltype(AbstractBattleViewEvent::BuffedEvent)::Subscription;
    _buffedSubscription = std::make_shared<Subscription>(AbstractBattleViewEvent::BuffedEvent.Subscribe(
        [this](const std::string& guid, const std::shared_ptr<BuffChangeData>& change) { OnBuffed(guid, change); }));
}

// Unsubscribes first, then drops the icon references before destroying the nodes they point to.
void MonsterManaHpInfosView::OnDisable() {
    _buffedSubscription.reset();
    _buffIconList.clear();
    if (engine::Node* content = BuffContent.Get()) PlinthUtils::Utility::DestroyAllChildren(*content);
}

void MonsterManaHpInfosView::OnBuffed(const std::string& guid, const std::shared_ptr<BuffChangeData>& change) {
    if (!_battleUnitMVO || _battleUnitMVO->Guid != guid || !change) return;
    // Applied before the template is requested, so the mirror has the change even if the row is
    // gone when the template arrives.
    _battleUnitMVO->SetBuffChangeData(*change);
    engine::Ref<MonsterManaHpInfosView> self(this);
    BattleBuffItemRenderer::TemplateAsync([self](const engine::Template* source) {
        if (MonsterManaHpInfosView* view = self.Get()) view->RefreshIcons(source);
    });
}

void MonsterManaHpInfosView::RefreshIcons(const engine::Template* source) {
    engine::Node* root = source ? source->Root() : nullptr;
    BattleBuffItemRenderer* prototype = root ? root->GetComponent<BattleBuffItemRenderer>() : nullptr;
    engine::Node* content = BuffContent.Get();
    // The template can arrive after OnDisable has emptied the row; without the enabled check the
    // icons would come back on a disabled one.
    if (!prototype || !content || !_battleUnitMVO || !IsActiveAndEnabled()) return;
    using Buff = std::shared_ptr<BattleBuffModelViewObject>;
    ViewBaseComponent::RefreshItemList<BattleBuffItemRenderer, Buff>(
        _buffIconList, &_battleUnitMVO->BuffList, prototype,
        [](BattleBuffItemRenderer* item, const Buff& buff) { item->SetData(buff); }, content, nullptr,
        [](BattleBuffItemRenderer*, const Buff& buff) {
            // A buff without a record is shown; a null entry or a record marked IsHide is left
            // out.
            return buff && !(buff->GdsBattleBuff && buff->GdsBattleBuff->IsHide);
        });
}

void MonsterManaHpInfosView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<MonsterManaHpInfosView>("MonsterManaHpInfosView",
                                                                                        engine::PhaseNone);
    engine::AddField(type, "BuffContent", &MonsterManaHpInfosView::BuffContent);
}
