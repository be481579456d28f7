#pragma once
// The standard equipment card: icon, stars, name, power, level, wearer, suit, enchant marks, new mark, lock mask
// and selection frame. Its role decides what a click does: on the hero list it opens the piece's detail pop-up;
// in a pick list it frames the card and raises OnEquipSelectedEvent (one frame at a time); as enchanting
// material it is one of several picks, framed by the selection pop-up's list event. Worn pieces cannot be
// material and locked pieces cannot be picked, when the template has a lock mask.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/equipment/model/EquipmentModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "ui/framework/ViewBase.h"

// The card's role, as stored.
enum class EquipmentCardType : int32_t {
    HeroListPage = 0,
    ExchangeEquipmentPage = 1,
    EnchantingEquipmentPage = 2,
};

class EquipmentCardStandard : public ViewBase<EquipmentModelView> {
public:
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Button> ClickButton;
    // Clicks only while a tutorial guide runs.
    engine::Ref<engine::Button> GuideButton;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> DisplayNameText;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Text> LevelText;
    engine::NodeRef UsedHeroPanel;
    engine::Ref<engine::Text> UsedHeroText;
    engine::NodeRef SuitPanel;
    engine::Ref<engine::Text> SuitNameText;
    engine::NodeRef NewMark;
    engine::Ref<engine::Animator> Animator;
    engine::NodeRef SelectedImage;
    std::vector<engine::Ref<engine::Image>> EnchantTipImage;
    // Optional: a template without one never locks.
    engine::NodeRef LockMask;

    // The id of the piece picked on a card of role 1 or 2.
    static inline Event<const std::string&> OnEquipSelectedEvent;

    // Binds the card to one of the player's pieces; the card redraws at the end of the frame once its icon has
    // loaded. Any number of calls may rebind a recycled card.
    void SetData(const std::string& equipmentId, EquipmentCardType cardType);

    void OnButtonClick();
    void OnGuideButtonClick();
    void OnEquipmentSelected(const std::string& id);
    void OnEquipmentSelectedList(const std::vector<std::string>& ids);

    EquipmentCardType CardType() const { return _cardType; }
    const std::string& Id() { return ModelView().Id(); }
    // The icon handle of the current binding; null before a preload or for a piece without design.
    const std::shared_ptr<SpriteUnit>& IconSpriteUnit() const { return _iconSpriteResourceUnit; }

    static void ResetStaticFields() { OnEquipSelectedEvent.Clear(); }

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void ClearPreloadResources() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Blocks the click and shows the mask; nothing without a mask.
    void Lock();
    bool HasLockMask() const { return LockMask.Get() != nullptr; }

    std::shared_ptr<SpriteUnit> _iconSpriteResourceUnit;
    EquipmentCardType _cardType = EquipmentCardType::HeroListPage;

    Event<const std::string&>::Subscription selectedSubscription_;
    Event<const std::vector<std::string>&>::Subscription selectedListSubscription_;
    EventToken guideToken_ = 0;
};
