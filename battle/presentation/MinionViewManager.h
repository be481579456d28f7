#pragma once
// The minion cards of one unit, next to its health bar. A component of each hero view and monster view: it
// makes a card when a minion of its unit is announced and removes it when the minion goes, and it lets the
// living minions absorb damage dealt to the unit before the unit's own bar moves.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BattleUnitModelViewObject;
class HeroModelView;
class HeroView;
class ManaHpProgress;
class Minion;
class MinionView;
class MonsterModelView;
class MonsterView;

class MinionViewManager : public engine::Component {
public:
    // The owner's view and model view; one pair is set, by the Init that bound the manager.
    engine::Ref<::HeroView> HeroView;
    engine::Ref<::MonsterView> MonsterView;
    ::HeroModelView* HeroModelView = nullptr;
    ::MonsterModelView* MonsterModelView = nullptr;
    // The owner's mirror, taken from its model view.
    std::shared_ptr<BattleUnitModelViewObject> BattleUnitMVO;
    // The owner's bar; its MinionPanel is the parent of the cards.
    engine::Ref<::ManaHpProgress> ManaHpProgress;
    // The owner's living cards, newest first.
    std::vector<engine::Ref<MinionView>> MinionViews;

    void Init(::HeroView& heroView, ::HeroModelView& heroModelView, ::ManaHpProgress* manaHpProgress);
    void Init(::MonsterView& monsterView, ::MonsterModelView& monsterModelView, ::ManaHpProgress* manaHpProgress);

    // Lets the cards absorb a health change of the owner, oldest first; returns what is left for the owner
    // (the whole delta without cards; a gain always passes).
    int32_t ChangeHealth(int32_t delta);
    // A minion was announced: a card at the front of the list when its owner is this manager's unit.
    void AddMinionEvent(const std::shared_ptr<Minion>& minion);
    // Takes the first card showing the minion out of the list and destroys it.
    void RemoveMinion(const std::shared_ptr<Minion>& minion);
    // Takes the card out of the list without destroying it (a dying card).
    void Forget(const MinionView* view);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(std::shared_ptr<BattleUnitModelViewObject> unit, ::ManaHpProgress* manaHpProgress);
    void AddCard(engine::Component* prototype, const std::shared_ptr<Minion>& minion);
    void ReorderCards();

    std::vector<std::shared_ptr<void>> _subscriptions;
};
