#pragma once
// The troop card that nearly every feature places: portrait on element-coloured art, name, power, stars, level,
// attribute rows, team marks, masks that block a troop that cannot be chosen, the tip that points at a stronger
// troop, the element-coloured splitter and the "new" red point. Its marks, masks and click follow its type.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/heroes/cards/TroopCardType.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/TeamData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "player/PlayerEnums.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/TroopCardModelView.h"
#include "ui/framework/ViewBase.h"

class AttributeItemView;
class TroopData;

class TroopCardView : public ViewBase<TroopCardModelView> {
public:
    // Raised with the tapped card; the team display, the troop level-up page, the hero list page and the team
    // editor's troop slot and list listen.
    static inline Event<TroopCardView*> ClickEvent;

    engine::Ref<engine::Button> ClickButton;
    engine::Ref<engine::Image> PortraitBgImage;
    engine::Ref<engine::Image> BorderImage;
    engine::Ref<engine::Image> PortraitImage;
    engine::Ref<engine::Image> SmallPortraitBgImage;
    engine::Ref<engine::Image> BottomBg;
    engine::Ref<engine::Text> TroopNameText;
    engine::Ref<engine::Text> PowerNumText;
    engine::Ref<engine::Text> LevelNumber;
    engine::Ref<engine::Text> TeamText;
    engine::Ref<engine::Text> MaskText;
    std::vector<engine::NodeRef> Stars;
    // At least three rows: a troop outside the bag shows attack, defence and health.
    std::vector<engine::Ref<AttributeItemView>> AttributeItemViews;
    engine::NodeRef SelectEffect;
    engine::NodeRef InTeamIndexObj;
    engine::NodeRef ArenaDefenceTeamFlag;
    engine::NodeRef MaskObj;
    engine::NodeRef TroopRedPoint;
    engine::NodeRef HighTroopPowerTip;
    engine::Ref<engine::Button> DetailButton;  // optional
    engine::Ref<engine::Animator> Animator;    // optional
    // Indexed by the element's value.
    std::vector<engine::Color> SplitterColorConfig;
    engine::Ref<engine::Image> SplitterImage;
    engine::Ref<engine::Image> TroopRedPointImg;  // optional

    // Binds the card to a troop instance. selectTroopPower is the power of the troop in the slot being filled
    // (-1 for none); teamId names the edited team among the player's teams of the editor's mode.
    void SetData(const std::string& id, TroopCardType type, ElementEnum elementEnum = ElementEnum::None,
                 std::shared_ptr<std::vector<std::string>> selectTroopCardList = nullptr, int32_t selectTroopPower = -1,
                 const std::string& teamId = {}, EditTeamPageModeEnum teamPageModeEnum = EditTeamPageModeEnum::Default);
    // Shows a troop record that need not be the player's, without the model view; a record whose design is
    // unknown leaves the card as it is.
    void ShowView(const TroopData& troopData);
    void SetSelect(bool select);
    void ShowDetailBtn(bool show);
    // Opens the troop detail page of the bound troop.
    void OnGoDetailView();
    void TroopCardClick();

    const std::string& Id() { return ModelView().Id(); }
    TroopMVOBase* TroopMVO() { return ModelView().TroopMVO.get(); }
    TroopCardType CardType() const { return _type; }
    void SetCardType(TroopCardType type) { _type = type; }
    ElementEnum Nature = ElementEnum::None;
    bool CanNotLevelUp() { return ModelView().CanNotLevelUp(); }
    // The model's membership for the list types (3, 5, 6); false elsewhere.
    bool IsInTeam();
    bool CanShowMaskParty();
    bool CanShowMaskFavourite();
    bool CanShowMaskConstraint();

    static void ResetStaticFields() { ClickEvent.Clear(); }

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void ClearPreloadResources() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The player's record of the id, else a new record of the design of that id, else none.
    std::shared_ptr<TroopData> OwnedOrDesignRecord();
    void RefreshMaskText();
    void RefreshTroopListPage();
    bool IsSlotTroopOutsideTeam();

    TroopCardType _type = TroopCardType::NoType;
    std::shared_ptr<std::vector<std::string>> _selectTroopCardList;
    // The five preload units.
    card_sprites::TroopSprites _sprites;
    int32_t _selectSlotTroopPower = -1;
    TeamData _teamData;

    EventToken lockChangeToken_ = 0;
    EventToken clickToken_ = 0;
    EventToken detailToken_ = 0;
};
