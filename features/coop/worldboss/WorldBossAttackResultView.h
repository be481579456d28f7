#pragma once
// "WorldBossAttackResultView": the result of a fight against the world boss. It shows the settlement of the last
// answered fight (the mask while none was ever held): the fight's damage, the best with a new-record mark, the
// rank with the places gained, and the challenges left with the free-grant countdown; attack again, purchase,
// the top attackers and the way back to the world boss screen.

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"
#include "foundation/ui/ButtonBindings.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"

class Cost;
class ShowChangingNumberText;
class ShowTimeText;

class WorldBossAttackResultModelView : public ModelViewBase {
public:
    bool IsDataReady = false;
    int32_t MyDamage = 0;
    int64_t HighestDamage = 0;
    bool IsNewRecord = false;
    int32_t OldRank = -1;
    int32_t NewRank = 0;
    bool CanFight = false;
    bool ShowChallengeRefresh = false;
    int64_t ChallengeRefreshTime = 0;
    int32_t ChallengeRefreshCount = 0;
    int32_t MaxBuyChanceTimes = 0;
    const Cost* BuyChanceCost = nullptr;
    std::string BuyChanceContent;
    const GdsStage* BossStage = nullptr;
    std::string TeamId;

    // isBuyTimes: a purchase's reply (true) or a free grant (false).
    Event<bool> ChangeUpdateEvent;

    // The held purchases; -1 without standings or purchase data.
    int32_t BuyTimes() const;
    void BuyChallengeTimes();
    // False for a missing list; else whether every item is available.
    static bool FightCheck(const GdsStage::CostItemList* costItems);

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

private:
    void RefreshGrant();
    void RefreshPrice();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class WorldBossAttackResultView : public AbstractUiViewBase<WorldBossAttackResultModelView> {
public:
    static constexpr const char* Name = "WorldBossAttackResultView";

    engine::Ref<ShowChangingNumberText> CurStageDamage;
    engine::Ref<engine::Text> PlayerHighestDamageText;
    engine::Ref<engine::Text> PlayerRankText;
    engine::Ref<engine::Text> RankUpText;
    engine::Ref<engine::Text> ChallengeTimesText;
    engine::Ref<engine::Text> ChallengeTimesRefreshCountText;
    engine::Ref<ShowTimeText> ChallengeTimesRefreshTipText;
    engine::NodeRef NewRecordObject;
    engine::NodeRef RankUpObject;
    engine::NodeRef ChallengeInfoPanel;
    engine::Ref<engine::Button> AttackAgainButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> MoreButton;
    engine::Ref<engine::Button> BuyChallengeTimesButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // Opened without a parameter: the fight-end command's settlement is the source.
    void SetData(const std::any&) override {}
    // The back key goes back as the back button does.
    std::function<void()> BeClosedByEscapeBtnEvent() override;

    void AttackAgainClick();
    void BuyClick();
    void MoreClick();
    // The city, the world boss screen, then closed.
    void BackClick();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshChallengeTimes();
    void RefreshGrant();
    void OnChangeUpdate(bool isBuyTimes);

    ButtonBindings _buttons;
    EventToken _changeToken = 0;
};
