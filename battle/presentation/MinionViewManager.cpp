/*
 * Keeps the minion cards of one unit in a list, newest first. Init binds the owner's mirror and
 * bar; it has to run before minions are announced, because AddMinionEvent compares guids with that
 * mirror. An announcement loads the card template, and AddCard then makes, binds and orders the
 * card. Losses run through the list from the oldest card on. Cards hold this manager and call
 * Forget on their own when they die or are disabled.
 */
#include "battle/presentation/MinionViewManager.h"

#include <algorithm>

#include "battle/model/units/Minion.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroModelView.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MinionView.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/facade/ViewHelper.h"

void MinionViewManager::Init(::HeroView& heroView, ::HeroModelView& heroModelView,
                             ::ManaHpProgress* manaHpProgress) {
    HeroView = &heroView;
    HeroModelView = &heroModelView;
    Bind(heroModelView.BattleUnitMVO, manaHpProgress);
}

void MinionViewManager::Init(::MonsterView& monsterView, ::MonsterModelView& monsterModelView,
                             ::ManaHpProgress* manaHpProgress) {
    MonsterView = &monsterView;
    MonsterModelView = &monsterModelView;
    Bind(monsterModelView.BattleUnitMVO, manaHpProgress);
}

void MinionViewManager::Bind(std::shared_ptr<BattleUnitModelViewObject> unit, ::ManaHpProgress* manaHpProgress) {
    BattleUnitMVO = std::move(unit);
    ManaHpProgress = manaHpProgress;
}

// Each card passes on what it could not absorb. Take cards with 10 (older) and 20 health facing
// -25: the first leaves -15, the second leaves 0 and keeps 5. Once the delta is 0, the remaining
// cards return it untouched.
int32_t MinionViewManager::ChangeHealth(int32_t delta) {
    // Oldest first; a card that dies leaves the list while it is visited.
    const std::vector<engine::Ref<MinionView>> cards = MinionViews;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (MinionView* card = it->Get()) delta = card->ChangeHealth(delta);
    return delta;
}

void MinionViewManager::AddMinionEvent(const std::shared_ptr<Minion>& minion) {
    if (!minion || !minion->Owner || !BattleUnitMVO || minion->Owner->Guid != BattleUnitMVO->Guid) return;
    // The template may arrive after this manager is gone, so the callback holds a reference and
    // checks it.
    engine::Ref<MinionViewManager> self(this);
    ViewHelper::LoadMinionViewTemplateAsync([self, minion](engine::Component* prototype) {
        if (MinionViewManager* manager = self.Get()) manager->AddCard(prototype, minion);
    });
}

void MinionViewManager::AddCard(engine::Component* prototype, const std::shared_ptr<Minion>& minion) {
    ::ManaHpProgress* bar = ManaHpProgress.Get();
    // Without a bar or a panel the card goes under the manager's own node.
    engine::Node* panel = bar ? bar->MinionPanel.Get() : nullptr;
    engine::Engine* engine = engine::Engine::Current();
    if (!prototype || !engine) return;
    engine::Node* node = engine->Instantiate(*prototype->GetNode(), panel ? panel : GetNode());
    auto* card = node ? node->GetComponent<MinionView>() : nullptr;
    if (!card) return;
    card->Init(minion, *this);
    // The front is the place of the newest card; ReorderCards then gives the nodes the same order,
    // list position 0 being the first sibling.
    MinionViews.insert(MinionViews.begin(), engine::Ref<MinionView>(card));
    ReorderCards();
}

void MinionViewManager::ReorderCards() {
    for (size_t i = 0; i < MinionViews.size(); ++i)
        if (MinionView* card = MinionViews[i].Get()) card->GetNode()->SetSiblingIndex(static_cast<int>(i));
}

void MinionViewManager::RemoveMinion(const std::shared_ptr<Minion>& minion) {
    auto it = std::find_if(MinionViews.begin(), MinionViews.end(), [&](const engine::Ref<MinionView>& ref) {
        const MinionView* card = ref.Get();
        return card && card->Minion == minion;
    });
    if (it == MinionViews.end()) return;
    // Read before the erase, which invalidates the iterator.
    MinionView* card = it->Get();
    MinionViews.erase(it);
    if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(card->GetNode());
}

void MinionViewManager::Forget(const MinionView* view) {
    std::erase_if(MinionViews, [view](const engine::Ref<MinionView>& ref) { return ref.Get() == view; });
}

void MinionViewManager::OnEnable() {
    auto keep = [this](auto subscription) {
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    keep(AbstractBattleViewEvent::AddMinionEvent.Subscribe(
        [this](const std::shared_ptr<Minion>& m) { AddMinionEvent(m); }));
    keep(AbstractBattleViewEvent::RemoveMinionEvent.Subscribe(
        [this](const std::shared_ptr<Minion>& m) { RemoveMinion(m); }));
}

void MinionViewManager::OnDisable() {
    _subscriptions.clear();
    // Moved out before the cards are destroyed: a card being disabled calls Forget on this
    // manager, which would otherwise change the list under the loop.
    const std::vector<engine::Ref<MinionView>> cards = std::move(MinionViews);
    MinionViews.clear();
    engine::Engine* engine = engine::Engine::Current();
    for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (MinionView* card = it->Get(); card && engine) engine->Destroy(card->GetNode());
}

void MinionViewManager::RegisterType() {
    engine::ComponentRegistry::Instance().Register<MinionViewManager>("MinionViewManager", engine::PhaseNone);
}
