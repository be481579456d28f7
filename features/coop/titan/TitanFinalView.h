#pragma once
// "TitanFinalView": the settled result of a finished titan, shown once as a forced pop-up. Opening it deletes
// the result record locally and on the server; the screen keeps showing the record it was given: the titan,
// its final health, the player's damage, loot tier and rate, the top three and the rewards.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/ButtonBindings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/records/ForcePopRecords.h"
#include "ui/framework/AbstractUiViewBase.h"

class CommonLoadSkeletonComponent;
class GdsMonster;
class MemberData;
class TitanDamageRankingView;
class TitanStarsPanel;
class UiYield;
class Yield;
class YieldItem;

class TitanFinalModelView : public ModelViewBase {
public:
    std::shared_ptr<::ForcePopTitan> ForcePopTitan;
    OptDict<std::string> HeroesDic;
    OptDict<std::string> TroopsDic;
    std::string DamageScore;  // bound by the template; nothing fills it
    int32_t LootTierLevel = 0;
    std::string TitanHp;
    float TitanHpSliderValue = 0;
    bool IsDefeat = false;
    int64_t PlayerDamage = 0;
    std::string TitanMonsterBaseId;
    std::shared_ptr<Yield> RewardYield;
    std::vector<std::shared_ptr<MemberData>> MemberDatas;
    std::vector<int32_t> DamageList;
    const GdsMonster* TitanMonster = nullptr;
    std::string TitanName;
    std::string TitanLevel;
    // The first cycle-package coupon of the rewards while the player's discount runs.
    std::shared_ptr<YieldItem> CyclePackageDiscountItem;

    void SetForcePopTitan(std::shared_ptr<::ForcePopTitan> value) { SetValue(ForcePopTitan, std::move(value)); }

    // The boss of that titan stage; none for an empty id or a missing stage, view or monster.
    static const GdsMonster* GetTitanMonster(const std::string& stageId);
    // The first boss level of the result stage's first mode; 0 when either is missing.
    int32_t GetTitanLevel() const;
    // "titan_escaped" while health was left, else "titan_defeated", translated.
    std::string GetTitanResult() const;

    void Deactivate() override;
    void UpdateInternalData() override;
};

class TitanFinalView : public AbstractUiViewBase<TitanFinalModelView> {
public:
    static constexpr const char* Name = "TitanFinalView";
    static constexpr const char* CouponViewName = "DiscountCouponPopup";

    engine::NodeRef InfoContent;
    engine::Ref<engine::Button> LootTierInfoButton;
    engine::Ref<engine::Button> DamageInfoButton;
    std::vector<engine::NodeRef> LootRateLabels;
    engine::NodeRef EscapedLabel;
    engine::NodeRef DefeatedLabel;
    engine::Ref<engine::Text> NameText;
    engine::Ref<TitanStarsPanel> StarsPanel;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> ElementImage;
    engine::Ref<engine::Slider> HpSlider;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> RangeScoreText;
    engine::Ref<CommonLoadSkeletonComponent> SkeletonLoader;
    engine::Ref<engine::Text> TotalDamageText;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<engine::Text> TierText;
    engine::Ref<TitanDamageRankingView> RankingView;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A ForcePop (shared) binds the result and deletes its record; anything else is ignored.
    void SetData(const std::any& param) override;

    void LootTierInfoClick();
    void DamageInfoClick();
    // The label shown for a loot rate text among `count` labels, or -1 for none.
    static int32_t LootRateLabelIndex(const std::string& rate, size_t count);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    ButtonBindings _buttons;
};
