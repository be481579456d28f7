#include "features/summon/SummonView.h"

#include <algorithm>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/summon/SummonItemModelView.h"
#include "features/summon/SummonItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

void LoadInto(const std::string& address, const engine::Ref<engine::Image>& image, engine::Object* owner,
              std::function<void()> then = nullptr) {
    if (address.empty() || !image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image, then](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(image, sprite);
            if (then) then();
        },
        owner);
}

void ShowTip(engine::Node* target, const std::string& title, const std::string& desc,
             FloatViewAlignmentType alignment, float dx, float dy) {
    if (!target) return;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [&](FloatView* view) {
        view->NormalSetData(target, title, desc, alignment, dx, dy);
    });
}

}  // namespace

void SummonView::SetData(const std::any&) {
    DestroyEntries();
    ModelView().SetData();
}

void SummonView::DestroyEntries() {
    for (auto& entry : _summonItemViews)
        if (SummonItemView* view = entry.Get()) GetEngine()->Destroy(view->GetNode());
    _summonItemViews.clear();
}

void SummonView::PreparePreLoadResources() {
    _resourceUnits.clear();
    const std::vector<std::string>& list = ModelView().SummonList;
    for (size_t i = 0; i < list.size(); ++i) {
        // A throw-away entry model names the pool's entry template.
        SummonItemModelView probe;
        probe.SetId(list[i]);
        probe.UpdateInternalData();
        if (!probe.Computed() || probe.TemplatePath.empty()) continue;  // logged; the entry is left out
        _resourceUnits.emplace_back(static_cast<int32_t>(i), probe.TemplatePath);
        AddPreloadTemplate(probe.TemplatePath);
    }
}

void SummonView::ClearPreloadResources() {
    _resourceUnits.clear();
    AbstractUiViewBase<SummonModelView>::ClearPreloadResources();
}

void SummonView::Refresh() {
    DestroyEntries();
    std::stable_sort(_resourceUnits.begin(), _resourceUnits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::vector<std::string>& list = ModelView().SummonList;
    _summonItemViews.assign(_resourceUnits.size(), engine::Ref<SummonItemView>());
    for (size_t slot = 0; slot < _resourceUnits.size(); ++slot) {
        const auto& [index, path] = _resourceUnits[slot];
        const std::string pool = list.at(static_cast<size_t>(index));
        AssetBundleManager::LoadAsync<engine::Template>(
            path,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<SummonView>(this), slot, pool](const std::string&, const engine::Template* made) {
                    SummonView* view = self.Get();
                    engine::Node* parent = view ? view->content.Get() : nullptr;
                    if (!view || !made || !parent || slot >= view->_summonItemViews.size()) return;
                    engine::Node* node = view->GetEngine()->Instantiate(*made, parent);
                    SummonItemView* entry = node->GetComponent<SummonItemView>();
                    if (!entry) {
                        view->GetEngine()->Destroy(node);
                        return;
                    }
                    view->_summonItemViews[slot] = engine::Ref<SummonItemView>(entry);
                    // Entries keep the list's order whatever order their templates arrive in.
                    int sibling = 0;
                    for (auto& shown : view->_summonItemViews)
                        if (SummonItemView* placed = shown.Get()) placed->GetNode()->SetSiblingIndex(sibling++);
                    engine::Node* scroll = view->ScrollView.Get();
                    entry->SetData(pool, scroll ? &scroll->Rect() : nullptr);
                }),
            this);
    }
    RefreshMonthHeroInfo();
    RefreshSeasonHeroInfo();
}

void SummonView::RefreshMonthHeroInfo() {
    const SummonModelView& m = ModelView();
    Utility::SetActive(MonthHeroPanel, m.HaveMonthHero);
    if (!m.HaveMonthHero) return;
    LoadInto(m.BgPath, MonthHeroBgImage, this);
    LoadInto(m.MonthHeroNamePath, MonthHeroNameImage, this);
    LoadInto(m.MonthHeroImage, MonthHeroHeroImage, this);
    LoadInto(m.HeroIcon, MonthHeroIcon, this);
    engine::Ref<engine::Image> bg = MonthHeroBg;
    engine::NodeRef cell = MonthHeroNode;
    GetSpriteUtil::GetHeroTroopImageBackgroundAsync(
        m.MonthHeroElement,
        [bg, cell](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(bg, sprite);
            Utility::SetActive(cell, true);
        },
        this);
    Utility::ShowNodeCount(&Stars, m.HeroStars);
    Utility::SetActive(GuaranteeInfo, m.ShowMonthHeroTip == GdsEnumOpenType::Open);
    Utility::SetActive(HaveNot, !m.HaveGetMonthHero);
    Utility::SetActive(HaveGain, m.HaveGetMonthHero);
    Utility::SetTextContent(SummonTimes, I18N::GetString("month_hero_guarantee_info_2", {m.HaveSummonMonthHeroTimes}));
    Utility::SetTextContent(TimesGet,
                            I18N::GetString("month_hero_guarantee_info_1",
                                            {m.SummonMonthHeroTimesCanGain - m.HaveSummonMonthHeroTimes,
                                             I18N::GetString(m.HeroDisPlayName)}));
}

void SummonView::RefreshSeasonHeroInfo() {
    const SummonModelView& m = ModelView();
    if (!m.HaveSeasonHero) {
        Utility::SetActive(SeasonHeroPanel, false);
        return;
    }
    LoadInto(m.MonthHeroNamePath, SeasonHeroBg, this);
    Utility::SetActive(SeasonHeroPanel, true);
    Utility::SetTextContent(SeasonHeroRateText, m.SeasonHeroRate);
    Utility::SetActive(SeasonHeroRateUpArrow, m.ShowRateUpArrow);
    if (engine::Slider* slider = SeasonHeroExtraLootProgressBar.Get()) slider->SetValue(m.SeasonHeroExtraLootRate);
    if (ShowTimeText* left = SeasonHeroLeftTime.Get())
        left->SetTime(m.EndTime - UserDataUpdateManager::Time, true, nullptr, false);
    auto show = [](const engine::Ref<engine::Image>& image, bool shown) {
        if (image.Get()) Utility::SetActive(engine::NodeRef(image->GetNode()), shown);
    };
    if (const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(m.SeasonHeroExtraLootYield.get())) {
        const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr->UnifiedAttr.get());
        const GdsItem* record = item ? OptionalRecord(GdsManager::IdItemDictionary, item->Id) : nullptr;
        if (record) {
            LoadInto(record->IconPath, ExtraLootItemImg, this);
            show(ExtraLootItemImg, true);
            show(ExtraLootHeroImg, false);
        }
    } else if (const auto* hero = dynamic_cast<const YieldItemHero*>(m.SeasonHeroExtraLootYield.get())) {
        if (const GdsHero* record = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId.value_or(""))) {
            LoadInto(record->Avatar, ExtraLootHeroImg, this);
            show(ExtraLootHeroImg, true);
            show(ExtraLootItemImg, false);
        }
    }
}

void SummonView::SummonTimeDown() {
    engine::Text* text = MonthHeroTimeText.Get();
    const int64_t now = UserDataUpdateManager::Time;
    if (!text || !text->GetNode()->ActiveInHierarchy() || now == _currentTime) return;
    _currentTime = now;
    _time = ModelView().EndTime - now;
    if (_time < 1) return;  // the last text stays
    _hours = _time / 3600;
    _minutes = (_time % 3600) / 60;
    std::string shown = I18N::GetString("ui_time_left");
    if (_time > 86399) {
        _days = _time / 86400;
        _hours = (_time / 3600) % 24;
        shown += std::to_string(_days) + I18N::GetString("unit_day") + std::to_string(_hours) +
                 I18N::GetString("unit_hour");
    } else {
        shown += std::to_string(_hours) + I18N::GetString("unit_hour") + std::to_string(_minutes) +
                 I18N::GetString("unit_min");
    }
    text->text = shown;
}

void SummonView::OnUpdate() { SummonTimeDown(); }

engine::Node* SummonView::GetNodeByIndex(int32_t index, const std::string&) {
    if (index < 0 || static_cast<size_t>(index) >= _summonItemViews.size()) return nullptr;
    SummonItemView* entry = _summonItemViews[static_cast<size_t>(index)].Get();
    return entry ? entry->GetNode() : nullptr;
}

void SummonView::MonthHeroButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    ViewHelper::OpenHeroDetailPage(std::nullopt, "", ModelView().HeroBaseId);
}

void SummonView::MonthHeroDesc(FloatViewAlignmentType alignment, float dx, float dy) {
    ShowTip(MonthHero.Get() ? MonthHero->GetNode() : nullptr,
            FloatViewManager::GetAttrNameByEnum(GameAttrEnum::MonthHeroDesc),
            FloatViewManager::GetAttrDescByEnum(GameAttrEnum::MonthHeroDesc), alignment, dx, dy);
}

void SummonView::SummonRewardFloatTargetClick(FloatViewAlignmentType alignment, float dx, float dy) {
    ShowTip(SummonRewardFloatTarget.Get() ? SummonRewardFloatTarget->GetNode() : nullptr, ModelView().YieldName,
            ModelView().YieldDesc, alignment, dx, dy);
}

void SummonView::BeforeBaseOnEnable() {
    if (FloatTarget* tip = MonthHero.Get())
        tip->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { MonthHeroDesc(a, x, y); };
    if (FloatTarget* tip = SummonRewardFloatTarget.Get())
        tip->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) {
            SummonRewardFloatTargetClick(a, x, y);
        };
    monthClick_ = Utility::AddButtonClickListener(MonthHeroButton, [this] { MonthHeroButtonClick(); });
    seasonClick_ = Utility::AddButtonClickListener(SeasonHeroInfoBtn, [this] { MonthHeroButtonClick(); });
}

void SummonView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(MonthHeroButton, monthClick_);
    Utility::RemoveButtonClickListener(SeasonHeroInfoBtn, seasonClick_);
    monthClick_ = seasonClick_ = 0;
    if (FloatTarget* tip = SummonRewardFloatTarget.Get()) tip->ClickDownEvent = nullptr;
}

void SummonView::CloseMethod() {
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SummonViewClosed);
    ModelView().ResetRefresh();
    if (CloseSummonView.Count() > 0) CloseSummonView.Invoke();
    AbstractUiViewBase<SummonModelView>::CloseMethod();
}

void SummonView::Register() {
    using engine::AddField;
    using V = SummonView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame | engine::PhaseUpdate);
    engine::AddInterface<IView>(type, "IView");
    engine::AddInterface<IGuideHandler>(type, "IGuideHandler");
    AddField(type, "CloseButtons", &UiViewComponent::CloseButtons);
    AddField(type, "NodesNeedRebuildLayout", &UiViewComponent::NodesNeedRebuildLayout);
#define PL_FIELD(name) AddField(type, #name, &V::name)
    PL_FIELD(content);
    PL_FIELD(ScrollView);
    PL_FIELD(MonthHeroPanel);
    PL_FIELD(MonthHeroBgImage);
    PL_FIELD(MonthHeroNameImage);
    PL_FIELD(MonthHeroHeroImage);
    PL_FIELD(Stars);
    PL_FIELD(MonthHeroTimeText);
    PL_FIELD(MonthHeroButton);
    PL_FIELD(MonthHero);
    PL_FIELD(GuaranteeInfo);
    PL_FIELD(HaveNot);
    PL_FIELD(HaveGain);
    PL_FIELD(SummonTimes);
    PL_FIELD(TimesGet);
    PL_FIELD(MonthHeroIcon);
    PL_FIELD(MonthHeroBg);
    PL_FIELD(MonthHeroNode);
    PL_FIELD(SeasonHeroPanel);
    PL_FIELD(SeasonHeroBg);
    PL_FIELD(SeasonHeroRateText);
    PL_FIELD(SeasonHeroRateUpArrow);
    PL_FIELD(SeasonHeroInfoBtn);
    PL_FIELD(SeasonHeroIntroduceBtn);
    PL_FIELD(ExtraLootItemImg);
    PL_FIELD(ExtraLootHeroImg);
    PL_FIELD(SeasonHeroExtraLootProgressBar);
    PL_FIELD(SeasonHeroLeftTime);
    PL_FIELD(SummonRewardFloatTarget);
#undef PL_FIELD
}
