#pragma once
// The titan page of the alliance hall: the titan on show (or, while the next is awaited, the result of the
// last one) with its stars, level, HP, countdowns, status label, rare rewards, skill and the alliance's attack
// log, and the challenge button that opens the titan team editor. The hall shows the page's node and binds it
// through SetData; the page is no screen of its own.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/coop/titan/Titan.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ViewBase.h"

class CommonLoadSkeletonComponent;
class CommonStar;
class FloatTarget;
class GdsItem;
class GdsMonster;
class GdsStage;
class ShowTimeText;
class TitanDamageLogItem;
class TitanStarsPanel;
class UiYieldItem;
enum class ElementEnum : int32_t;

enum class TitanStatusEnum : int32_t { None = 0, Processing = 1, Defeated = 2, Escaped = 3 };

class AllianceTitansModelView : public ModelViewBase {
public:
    const GdsStage* CurStage = nullptr;
    bool TitanAvailableState = false;
    std::string TitanName;
    int64_t LeftTime = 0;
    int32_t TitanStarLevel = 0;
    int64_t TitanCurHp = 0;
    int64_t TitanMaxHp = 0;
    const GdsMonster* TitanMonster = nullptr;
    std::string TitanElementImagePath;
    std::vector<TitanHitRecord> TitanHitRecords;  // newest first
    bool NeedShowCountDownTime = false;
    std::string ReflectElementIconPath;
    const GdsItem* RareTitanRewardItem = nullptr;
    ::TitanState TitanState = ::TitanState::None;
    int32_t SkillLevel = 0;
    int32_t TitanLevel = 0;
    std::string WorldBossUnlockTip;

    // "Common/Sprites/" and the element's icon name; the folder alone for another value.
    static std::string GetElementImagePath(ElementEnum element);
    // The rare frame of the titan's element; empty for another element or without a titan.
    std::string GetRareTitanFrameImagePath() const;
    // The health share of the HP bar: 0 when the maximum is 0 or less.
    float HpRatio() const;

    void Activate() override;
    void Deactivate() override;
    // Without a titan, or when its stage or boss is missing from the design, every property keeps its value.
    void UpdateInternalData() override;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

class AllianceTitansView : public ViewBase<AllianceTitansModelView> {
public:
    // The page's template, placed under the hall's titan panel.
    static constexpr const char* PagePath = "Alliance/Templates/AllianceTitansPanel";
    static constexpr const char* LogItemPath = "Alliance/Prefabs/TitanLogItem";
    static constexpr const char* EditTeamPageName = "EditTeamPage";
    // The log row template, loaded by the page and released with it; dropped by the soft reload.
    static inline std::shared_ptr<TemplateUnit> TitanLogItemResource;
    static void ResetStaticFields() { TitanLogItemResource = nullptr; }

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Image> TitanIconImage;
    engine::Ref<TitanStarsPanel> StarsPanel;
    engine::Ref<engine::Slider> HpSlider;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<ShowTimeText> EscapeTimer;
    engine::NodeRef LogContent;
    engine::Ref<engine::Button> NextButton;
    engine::NodeRef EmptyLogNode;
    engine::NodeRef ReflectElementNode;
    engine::NodeRef RareRewardNode;
    engine::Ref<engine::Image> RareRewardImage;
    engine::Ref<CommonStar> RareRewardStars;
    engine::Ref<FloatTarget> RareRewardFloatTarget;
    engine::Ref<CommonLoadSkeletonComponent> SkeletonLoader;
    engine::Ref<FloatTarget> SkillFloatTarget;
    engine::NodeRef StatusPanel;
    std::vector<engine::NodeRef> StatusLabels;  // processing, defeated, escaped
    engine::Ref<UiYieldItem> GuaranteedRewardCell;
    engine::Ref<UiYieldItem> ExtraRewardCell;
    engine::Ref<engine::Image> RareFrameImage;
    engine::NodeRef NextTitanPanel;
    engine::Ref<ShowTimeText> NextTitanCountDown;
    engine::Ref<engine::Text> WorldBossUnlockTipText;

    // Binds the page from the mirrors as they stand (the hall calls it each time it shows the page).
    void SetData();
    void ShowStatus(TitanStatusEnum status);
    void ChallengeClick();

    const std::vector<engine::Ref<TitanDamageLogItem>>& LogItems() const { return _logItems; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLog();
    void RefreshRareRewards(const GdsMonster& monster);
    void SkillTip(int32_t alignment, float disX, float disY);
    void RareRewardTip(int32_t alignment, float disX, float disY);

    std::vector<engine::Ref<TitanDamageLogItem>> _logItems;
    EventToken _challengeToken = 0;
};
