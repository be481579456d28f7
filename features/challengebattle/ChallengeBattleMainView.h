#pragma once
// The challenge battle's main screen "ChallengeBattleMainView": the running season's name, theme and tint, the
// countdown to the end of its fight phase, the special rule with the favoured element and realm, the player's
// level and coins, and the ladder: a grid of the stages below the final one and a cell of its own for the final
// stage. The challenge button opens the stage in progress.

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/challengebattle/ChallengeBattleRules.h"
#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ChallengeBattleStage.h"
#include "player/PlayerEnums.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;
namespace engine {
class LoopGridView;
}

// One cell of the ladder.
class ChallengeBattleStageItemModelView : public ModelViewBase {
public:
    std::string StageId;
    std::string Name;
    int32_t EnergyCost = 0;
    PvePlotOpenEnum StageStatus = PvePlotOpenEnum::Locked;
    StageTypeEnum StageType = StageTypeEnum::Normal;

    // Always announces, even for the same id.
    void SetStageId(std::string stageId);
    bool DataReady() const override { return !StageId.empty(); }
    void UpdateInternalData() override;
    void Deactivate() override;
};

class ChallengeBattleStageItemView : public ViewBase<ChallengeBattleStageItemModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleStageItemView";

    engine::Ref<engine::Text> NameText;
    engine::NodeRef PassedMask;
    engine::NodeRef CurrentMark;
    engine::Ref<engine::Text> EnergyCostText;
    engine::Ref<engine::Image> StageImage;

    void SetData(const std::string& stageId) { ModelView().SetStageId(stageId); }

    static void RegisterType();

protected:
    void Refresh() override;
};

class ChallengeBattleMainModelView : public ModelViewBase {
public:
    bool HasSeason = false;  // false once the held season or its design record is gone
    std::string DisplayName;
    std::string TopImgPath;
    std::string ExchangeShopId;
    std::string BgColor;
    ElementEnum BuffedElement = ElementEnum::None;
    int32_t BuffedElementValue = 1;
    RealmEnum BuffedRealm = RealmEnum::RealmNone;
    int32_t BuffedRealmValue = 1;
    std::string BuffedAttrName;  // the boosted attribute's name
    int64_t LeftTime = 0;
    int32_t Level = 0;
    std::vector<std::string> NormalStages;
    std::string FinalStage;
    std::optional<std::string> CurrentStage;
    std::string ThemeStory;
    std::string ChallengeBattleId;
    GdsEnumOpenType OpenType = GdsEnumOpenType::Closed;

    bool CanFight() const { return CurrentStage.has_value(); }
    challenge_battle_ui::SeasonBuffs Buffs() const;
    void UpdateInternalData() override;

    // Ascending by integer value; ids that do not read as integers follow, ordered by their text.
    static void SortStageIds(std::vector<std::string>& ids);
};

class ChallengeBattleMainView : public AbstractUiViewBase<ChallengeBattleMainModelView> {
public:
    static constexpr const char* Name = "ChallengeBattleMainView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* StageItemTemplate = "ChallengeBattleStageItem";

    engine::Ref<engine::Text> ChallengeBattleName;
    engine::Ref<ShowTimeText> CountDownTime;
    engine::Ref<engine::Image> ColorChangeableBg;
    engine::Ref<engine::Image> BuffedElementIcon;
    engine::Ref<engine::Text> BuffedElementNum;
    engine::Ref<engine::Image> BuffedRealmIcon;
    engine::Ref<engine::Text> BuffedRealmNum;
    engine::Ref<engine::Image> TopImg;
    engine::Ref<engine::Text> ChallengeBattleLevelText;
    engine::Ref<ChallengeBattleStageItemView> FinalStageItem;
    engine::Ref<engine::LoopGridView> NormalStageGrid;
    engine::Ref<engine::Text> ChallengeBattleCoinText;
    engine::Ref<engine::Text> FightButtonText;
    engine::Ref<engine::Button> ChallengeBtn;
    engine::Ref<engine::Text> SpecialRuleText;
    engine::NodeRef PromoText;
    engine::Ref<engine::Button> ExchangeShopBtn;
    engine::Ref<engine::Button> StoryBtn;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<FloatTarget> RealmFloat;
    engine::Ref<FloatTarget> ElementFloat;
    engine::Ref<FloatTarget> CoinFloatTarget;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void OnChallengeClick();
    void OnExchangeShopClick();
    void OnStoryClick();
    // Closes when the mode list is in the stack, else opens it and closes once it is shown.
    void OnCloseClick();

    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // The countdown reached 0, or the season is gone.
    void EndSeason();
    engine::Node* GridItem(engine::LoopGridView& grid, int index);

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
};
