#pragma once
// The summon screen "SummonView": the list of open pools, each entry from its pool's own template, with the
// month-hero panel (guarantee progress) or the season-hero panel (current rate, progress to the next extra
// loot and time left) above it. Its entries (SummonItemView) forget their pool when the screen closes.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/summon/SummonModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandler.h"
#include "ui/framework/UiLayerEnum.h"

class FloatTarget;
class ShowTimeText;
class SummonItemView;
enum class FloatViewAlignmentType : int32_t;
namespace engine {
class Slider;
}

class SummonView : public AbstractUiViewBase<SummonModelView>, public IGuideHandler {
public:
    static constexpr const char* Name = "SummonView";
    static constexpr const char* TypeName = "SummonView";
    static constexpr const char* Path = "Summon/SummonView/Templates/SummonView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;

    engine::NodeRef content;
    engine::NodeRef ScrollView;
    engine::NodeRef MonthHeroPanel;
    engine::Ref<engine::Image> MonthHeroBgImage, MonthHeroNameImage, MonthHeroHeroImage;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Text> MonthHeroTimeText;
    engine::Ref<engine::Button> MonthHeroButton;
    engine::Ref<FloatTarget> MonthHero;
    engine::NodeRef GuaranteeInfo, HaveNot, HaveGain;
    engine::Ref<engine::Text> SummonTimes, TimesGet;
    engine::Ref<engine::Image> MonthHeroIcon, MonthHeroBg;
    engine::NodeRef MonthHeroNode;
    engine::NodeRef SeasonHeroPanel;
    engine::Ref<engine::Image> SeasonHeroBg;
    engine::Ref<engine::Text> SeasonHeroRateText;
    engine::NodeRef SeasonHeroRateUpArrow;
    engine::Ref<engine::Button> SeasonHeroInfoBtn, SeasonHeroIntroduceBtn;
    engine::Ref<engine::Image> ExtraLootItemImg, ExtraLootHeroImg;
    engine::Ref<engine::Slider> SeasonHeroExtraLootProgressBar;
    engine::Ref<ShowTimeText> SeasonHeroLeftTime;
    engine::Ref<FloatTarget> SummonRewardFloatTarget;

    // Raised when the screen closes.
    static inline Event<> CloseSummonView;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }

    // The parameter is ignored.
    void SetData(const std::any& param) override;
    void Refresh() override;
    void CloseMethod() override;
    engine::Node* GetNodeByIndex(int32_t index, const std::string& listKey) override;
    void MonthHeroButtonClick();
    void MonthHeroDesc(FloatViewAlignmentType alignment, float dx, float dy);
    void SummonRewardFloatTargetClick(FloatViewAlignmentType alignment, float dx, float dy);
    void SummonTimeDown();

    const std::vector<engine::Ref<SummonItemView>>& Entries() const { return _summonItemViews; }

    static void ResetStaticFields() { CloseSummonView.Clear(); }
    static void Register();

protected:
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    void DestroyEntries();
    void RefreshMonthHeroInfo();
    void RefreshSeasonHeroInfo();

    std::vector<engine::Ref<SummonItemView>> _summonItemViews;
    // (index in the pool list, entry template).
    std::vector<std::pair<int32_t, std::string>> _resourceUnits;
    int64_t _currentTime = 0;
    int64_t _time = 0;
    int64_t _days = 0, _hours = 0, _minutes = 0;
    EventToken monthClick_ = 0, seasonClick_ = 0;
};
