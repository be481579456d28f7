#pragma once
// The hero card that nearly every screen places: portrait on its element's art, name, level, power,
// ascension steps, stars and growth step, the language-dependent labels, and the marks and masks that its
// card type calls for (team membership, arena defence, selection, the "new" red point, the team editor's
// in-team mark, the special-rule boost, the talent badge, and the masks that block or explain a hero that
// cannot be chosen). Bound by id with SetData; the refresh runs once its four images have loaded, the
// "Preparing" animation covering the card until then.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/heroes/cards/HeroCardModelView.h"
#include "features/heroes/cards/HeroCardType.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/ViewBase.h"

class DragItem;
class HeroCardViewHelper;
class HeroData;
class HeroTalentLevelView;

class HeroCardView : public ViewBase<HeroCardModelView> {
public:
    // Shared by every card.
    static inline Event<HeroCardView*> ClickEvent;
    static inline Event<const std::string&> SpHeroClickEvent;
    static inline Event<const std::string&> ClickInLevelOrBreakDownEvent;

    Event<> RemoveBtnClickEvent;
    Event<const engine::PointerEvent&> DragEvent;
    Event<const engine::PointerEvent&> DragEndEvent;
    Event<const engine::PointerEvent&> DragBeginEvent;
    // Raising it clicks the card (the card joins it while enabled).
    Event<> AutoSelectThisCardEvent;

    // Template parts; CardViewHelper and HeroTalentLevelView may be missing.
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> PortraitBgImage;
    engine::Ref<engine::Image> BorderImage0;
    engine::Ref<engine::Image> PortraitImage;
    engine::Ref<engine::Image> BottomBg;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Text> LvlText;
    engine::Ref<engine::Text> PowerNumText;
    std::vector<engine::NodeRef> Steps;
    std::vector<engine::NodeRef> MaxSteps;
    engine::NodeRef StepsContent;
    engine::NodeRef IsXpHeroNode;
    engine::Ref<engine::Button> SmallDetailButton;
    engine::NodeRef SelectEffect;
    engine::NodeRef MaskObject;
    engine::Ref<engine::Text> MaskText;
    engine::NodeRef SpMaskObject;
    engine::Ref<engine::Button> RemoveButton;
    engine::NodeRef TeamTip;
    engine::Ref<engine::Text> TeamTipText;
    engine::NodeRef ArenaDefenceTeamFlag;
    engine::NodeRef HeroRedPoint;
    engine::Ref<engine::Text> HeroRedPointText;
    engine::Ref<engine::Text> GrowStarTimes;
    engine::NodeRef ShowGrowStarTimes;
    std::vector<engine::NodeRef> StarLists;
    engine::NodeRef StarListsContent;
    engine::Ref<engine::Text> SpecialRuleBoostText;
    engine::Ref<engine::Animator> Animator;
    engine::NodeRef InTeamMark;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    engine::Ref<::DragItem> DragItem;
    engine::Ref<::HeroCardViewHelper> CardViewHelper;
    engine::Ref<::HeroTalentLevelView> HeroTalentLevelView;

    HeroCardType CardType = HeroCardType::NoType;
    // The ids of the team editor's working teams that hold this hero (type 5).
    std::vector<std::string> FakeTeam;

    // Binds the card to the player's hero of that id. The selection list is shared by the placing screen with
    // all its cards and may be null.
    void SetData(const std::string& id, HeroCardType cardType,
                 std::shared_ptr<const std::vector<std::string>> selectHeroCardDic = nullptr);
    // Shows a hero record that need not be the player's (another player's team), without the model view.
    void ShowView(const std::shared_ptr<HeroData>& heroData);
    void ShowDetailBtn(bool show);
    void SetSelect(bool select);
    void SelectThisHero(const std::string& id);
    void CancelThisHero(const std::string& id);
    // Radio selection among the SP pop-up's cards.
    void SpHeroClick(const std::string& id);
    void RefreshHeroMVO();
    // After an SP switch or evolution another id stands in the old one's place: (old id, new id).
    void RefreshPower(const std::pair<std::string, std::string>& ids);

    void ButtonClick();
    void SmallDetailBtnClick();
    void RemoveButtonClick();
    // Active only for the team editor's top slots.
    void OnBeginDrag(const engine::PointerEvent& e);
    void OnDrag(const engine::PointerEvent& e);
    void OnEndDrag(const engine::PointerEvent& e);

    const std::string& Id() { return ModelView().Id(); }
    const HeroMVOBase* HeroMVO() { return ModelView().HeroMVO.get(); }
    bool CanNotLevelUp() { return ModelView().CanNotLevelUp(); }
    bool IsSkillCard() { return ModelView().IsSkillCard; }
    // The model's team membership for the hero list, the level-up, team-editor and break-down lists.
    bool IsInTeam();

    bool CanShowMaskParty();
    bool CanShowInTeamMark();
    bool CanShowMaskFavourite();
    bool CanShowMaskConstraint();
    bool CanShowMaskUsedInActivity();
    bool CanShowMaskCanNotSp();

    static void ResetStaticFields() {
        ClickEvent.Clear();
        ClickInLevelOrBreakDownEvent.Clear();
    }

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void ClearPreloadResources() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsType(std::initializer_list<HeroCardType> types) const;
    void RefreshFakeTeamData();
    void RefreshMaskText();
    std::string TeamTipContent();
    // The stars shown: the hero's own below 3 stars and for other than ordinary heroes, else the grow tier.
    void ShowStars(int32_t star, int32_t growStar, const std::string& heroType);

    std::shared_ptr<const std::vector<std::string>> _selectHeroCardDic;
    std::shared_ptr<SpriteUnit> _portraitSprite;
    std::shared_ptr<SpriteUnit> _portraitBgSprite;
    std::shared_ptr<SpriteUnit> _borderSprite;
    std::shared_ptr<SpriteUnit> _bottomSprite;

    // Joined while enabled.
    std::vector<Event<const std::string&>::Subscription> idSubscriptions_;
    Event<const std::pair<std::string, std::string>&>::Subscription switchSubscription_;
    Event<>::Subscription autoSelectSubscription_;
    std::vector<Event<const engine::PointerEvent&>::Subscription> dragSubscriptions_;
    EventToken clickToken_ = 0, detailToken_ = 0, removeToken_ = 0;
};
