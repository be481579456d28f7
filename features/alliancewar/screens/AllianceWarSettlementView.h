#pragma once
// The end-of-war settlement, shown once from the pushed forced pop-up: both alliances with flags, icons and
// scores, the tug-of-war bar, the result banner, each side's best player and the player's rewards. Receiving
// the record deletes the stored pop-up.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/ForcePopRecords.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class PlayerAvatarUi;
class UiYield;
class Yield;

class AllianceWarSettlementModelView : public ModelViewBase {
public:
    bool IsBye = false;
    float ScoreProgress = 0.5f;
    std::string MyAllianceId;
    std::string MyAllianceName;
    std::string MyAllianceFlag;
    std::string MyAllianceIcon;
    int32_t MyAllianceScore = 0;
    std::string EnemyAllianceId;
    std::string EnemyAllianceName;
    std::string EnemyAllianceFlag;
    std::string EnemyAllianceIcon;
    int32_t EnemyAllianceScore = 0;
    std::shared_ptr<AllianceWarBestPlayerInfo> BestPlayer;
    std::shared_ptr<AllianceWarBestPlayerInfo> BestTargetPlayer;
    ::AllianceWarResult AllianceWarResult = ::AllianceWarResult::Null;
    std::shared_ptr<Yield> RewardYield;

    // The flag a bye shows for the missing opponent.
    static constexpr const char* ByeEnemyFlag = "2";

    bool DataReady() const override;
    void UpdateInternalData() override;
    void ClearData() override;
    // Keeps the record and deletes the stored forced pop-up of that number.
    void SetData(const std::string& popInfoId, std::shared_ptr<ForcePopAllianceWar> forcePopAllianceWar);

private:
    std::shared_ptr<ForcePopAllianceWar> _forcePopAllianceWar;
};

class AllianceWarSettlementView : public AbstractUiViewBase<AllianceWarSettlementModelView> {
public:
    static constexpr const char* Name = "AllianceWarSettlementView";
    static constexpr const char* WinBannerPath = "StageWinPage/Prefabs/ResultWin";
    static constexpr const char* DrawBannerPath = "StageWinPage/Prefabs/ResultDraw";
    static constexpr const char* FailBannerPath = "StageDefeatPage/Prefabs/ResultFail";

    engine::Ref<engine::Text> MyAllianceNameText;
    engine::Ref<engine::Text> MyAllianceScoreText;
    engine::Ref<engine::Image> MyAllianceFlagImage;
    engine::Ref<engine::Image> MyAllianceIconImage;
    engine::Ref<engine::Text> EnemyAllianceNameText;
    engine::Ref<engine::Text> EnemyAllianceScoreText;
    engine::Ref<engine::Image> EnemyAllianceFlagImage;
    engine::Ref<engine::Image> EnemyAllianceIconImage;
    engine::NodeRef ResultContent;
    engine::Ref<engine::Button> BestPartnerTouchButton;
    engine::Ref<engine::Text> BestPartnerPlayerNameText;
    engine::Ref<engine::Text> BestPartnerPlayerContributionText;
    engine::Ref<PlayerAvatarUi> BestPartnerPlayerAvatarUi;
    engine::Ref<engine::Button> BestEnemyTouchButton;
    engine::Ref<engine::Text> BestEnemyPlayerNameText;
    engine::Ref<engine::Text> BestEnemyPlayerContributionText;
    engine::Ref<PlayerAvatarUi> BestEnemyPlayerAvatarUi;
    engine::Ref<engine::Slider> ScoreSlider;
    engine::Ref<UiYield> RewardUiYield;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A ForcePop hands its war record on with its type as the pop-up number; anything else is ignored.
    void SetData(const std::any& param) override;

    // The banner template of a result; none for Null and NoTarget.
    static const char* BannerPath(::AllianceWarResult result);

    void ShowBestPartnerPlayerInfo();
    void ShowBestEnemyPlayerInfo();

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void ShowResult(::AllianceWarResult result);

    std::vector<std::shared_ptr<void>> _subscriptions;
    uint32_t _bannerGeneration = 0;
};
