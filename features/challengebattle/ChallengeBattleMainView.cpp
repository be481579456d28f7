/*
 * Drives the season's main screen in three layers: a stage cell, a model and the screen itself.
 * The model rebuilds its values from the held season and its design record, splitting the stages
 * into one final stage and a sorted list of normal ones. Refresh pushes those values to the
 * widgets and lets the grid fetch its cells through GridItem, which reads the same sorted list, so
 * grid index and list index must stay identical. A season that is gone or out of time leads to
 * EndSeason, which shows a tip and closes the screen.
 */
#include "features/challengebattle/ChallengeBattleMainView.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "base/CompositeFormat.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;
namespace cbui = challenge_battle_ui;

// ---- Stage cell --------------------------------------------------------------------------------------------------

void ChallengeBattleStageItemModelView::SetStageId(std::string stageId) {
    StageId = std::move(stageId);
    InvokeDataChangeEvent();
}

void ChallengeBattleStageItemModelView::Deactivate() {
    // Cleared so that a recycled cell does not carry its former stage into the next activation.
    StageId.clear();
    ModelViewBase::Deactivate();
}

void ChallengeBattleStageItemModelView::UpdateInternalData() {
    const ChallengeBattle* season = cbui::HeldSeason();
    const ChallengeBattleStage* stage = cbui::HeldStage(StageId);
    // Both lookups are needed: the title depends on season and stage together, while cost and type
    // come from the stage's level alone.
    if (!season || !stage) return;
    Name = cbui::StageTitle(*season, *stage);
    EnergyCost = ChallengeBattleRules::EnergyCost(stage->StageLevel);
    StageStatus = stage->Status;
    StageType = ChallengeBattleRules::StageType(stage->StageLevel);
}

void ChallengeBattleStageItemView::Refresh() {
    const ChallengeBattleStageItemModelView& model = ModelView();
    Utility::SetTextContent(NameText, model.Name);
    Utility::SetActive(PassedMask, model.StageStatus == PvePlotOpenEnum::Complete);
    Utility::SetActive(CurrentMark, model.StageStatus == PvePlotOpenEnum::InProgress);
    Utility::SetTextContent(EnergyCostText, base::Format("X{0}", {model.EnergyCost}));
    const StageResourceConfig* config = StageResourceConfig::Instance();
    // The texts and marks above are already set at this point, so without the config only the
    // stage image is left as it was.
    if (!config) return;
    switch (model.StageType) {
        case StageTypeEnum::Normal: cbui::LoadSprite(StageImage, config->ChallengeBattleStageNormalPath); break;
        case StageTypeEnum::Elite: cbui::LoadSprite(StageImage, config->ChallengeBattleStageElitePath); break;
        case StageTypeEnum::Boss: cbui::LoadSprite(StageImage, config->ChallengeBattleStageBossPath); break;
    }
}

void ChallengeBattleStageItemView::RegisterType() {
    using engine::AddField;
    using V = ChallengeBattleStageItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    auto& type = registry.Register<V>(Name, engine::PhaseEndOfFrame);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "PassedMask", &V::PassedMask);
    AddField(type, "CurrentMark", &V::CurrentMark);
    AddField(type, "EnergyCostText", &V::EnergyCostText);
    AddField(type, "StageImage", &V::StageImage);
}

// ---- Model -------------------------------------------------------------------------------------------------------

void ChallengeBattleMainModelView::SortStageIds(std::vector<std::string>& ids) {
    auto number = [](const std::string& id) -> std::optional<int64_t> {
        int64_t value = 0;
        const char* end = id.data() + id.size();
        const auto [at, error] = std::from_chars(id.data(), end, value);
        // The whole id must be digits, with an optional leading minus. "12a" stops before the end
        // and a value beyond 64 bits reports an error, so both count as text.
        if (id.empty() || error != std::errc() || at != end) return std::nullopt;
        return value;
    };
    std::stable_sort(ids.begin(), ids.end(), [&number](const std::string& a, const std::string& b) {
        const std::optional<int64_t> x = number(a), y = number(b);
        if (x && y) return *x < *y;
        // True when exactly one side is a number. Two text ids compare equal here, both being
        // empty optionals, and fall through to the text comparison.
        if (x != y) return x.has_value();  // numeric ids first
        return a < b;
    });
}

challenge_battle_ui::SeasonBuffs ChallengeBattleMainModelView::Buffs() const {
    // Packs the stored fields back into one value for the float hints bound in AfterBaseOnEnable,
    // which ask for it on demand.
    return {BuffedElement, BuffedElementValue, BuffedRealm, BuffedRealmValue, BuffedAttrName};
}

void ChallengeBattleMainModelView::UpdateInternalData() {
    // Emptied first because the loop below only assigns it on finding a stage in progress;
    // otherwise a finished ladder would keep its last current stage.
    CurrentStage.reset();
    const std::shared_ptr<UserData> user = cbui::Player();
    const ChallengeBattle* season = cbui::HeldSeason();
    const GdsChallengeBattle* record = cbui::SeasonRecord();
    // The held season and its design record are both required, as the values below mix the two.
    HasSeason = season && record;
    NormalStages.clear();
    FinalStage.clear();
    if (!HasSeason) {
        // Zero makes Refresh treat a missing season exactly like one whose time has run out.
        LeftTime = 0;
        return;
    }
    BgColor = record->ThemeTint;
    DisplayName = I18N::GetString(record->DisplayName);
    TopImgPath = record->ThemeImg;
    ExchangeShopId = record->ExchangeShop;
    ChallengeBattleId = season->ChallengeBattleId;
    Level = user->ChallengeBattleLevel;
    const cbui::SeasonBuffs buffs = cbui::BuffsOf(ChallengeBattleRules::SeasonRules(*season, *record));
    BuffedElement = buffs.BuffedElement;
    BuffedElementValue = buffs.BuffedElementValue;
    BuffedRealm = buffs.BuffedRealm;
    BuffedRealmValue = buffs.BuffedRealmValue;
    BuffedAttrName = buffs.BuffedAttrName;
    // Measured against server time rather than the device clock. An end at 1000 with the server at
    // 940 leaves 60; past the end the result is negative, which Refresh handles like 0.
    LeftTime = season->FightEndTime - Foundation::Utility::GetServerTimeStamp();
    if (season->Stages)
        for (const auto& [id, stage] : *season->Stages) {
            // Tested apart from the final-stage check, since the stage in progress can be the
            // final one too. Should several be in progress, the last one visited wins.
            if (stage.Status == PvePlotOpenEnum::InProgress) CurrentStage = id;
            if (ChallengeBattleRules::IsFinalStage(*season, stage))
                FinalStage = id;
            else
                NormalStages.push_back(id);
        }
    // Must follow the loop: the positions in this sorted list are the indexes the grid asks
    // GridItem for and the ones Refresh scrolls to.
    SortStageIds(NormalStages);
    ThemeStory = I18N::GetString(record->ThemeStory);
    OpenType = user->ChallengeBattleOpenType();
}

// ---- Screen ------------------------------------------------------------------------------------------------------

void ChallengeBattleMainView::Refresh() {
    const ChallengeBattleMainModelView& model = ModelView();
    Utility::SetTextContent(ChallengeBattleName, model.DisplayName);
    if (ShowTimeText* countDown = CountDownTime.Get()) {
        // Set before the early return below, so a finished season also passes through the
        // countdown and its end callback. The Ref keeps a callback that outlives the screen from
        // touching it.
        countDown->SetTime(
            model.LeftTime, true,
            [ref = engine::Ref<ChallengeBattleMainView>(this)] {
                if (ChallengeBattleMainView* view = ref.Get()) view->EndSeason();
            },
            false);
    }
    // A countdown at 0 has closed the screen already (a gone season counts 0).
    if (!model.HasSeason || model.LeftTime <= 0) {
        // Without a countdown widget nothing else would end the season, so it is done here. With
        // one, calling EndSeason again would show the tip twice.
        if (!CountDownTime.Get()) EndSeason();
        return;
    }
    if (engine::Image* bg = ColorChangeableBg.Get()) bg->color = ColorUtil::ParseHexToColor(model.BgColor);
    cbui::LoadElementIcon(BuffedElementIcon, model.BuffedElement);
    Utility::SetTextContent(BuffedElementNum, base::Format("{0}x", {model.BuffedElementValue}));
    cbui::LoadRealmIcon(BuffedRealmIcon, model.BuffedRealm);
    Utility::SetTextContent(BuffedRealmNum, base::Format("{0}x", {model.BuffedRealmValue}));
    cbui::LoadSprite(TopImg, model.TopImgPath);
    Utility::SetTextContent(ChallengeBattleLevelText, model.Level);
    if (ChallengeBattleStageItemView* final = FinalStageItem.Get()) final->SetData(model.FinalStage);

    if (engine::LoopGridView* grid = NormalStageGrid.Get()) {
        // The grid receives only the number of stages and a callback; cells are made or reused as
        // it asks for them by index.
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& g, int index, int, int) { return GridItem(g, index); },
            static_cast<int32_t>(model.NormalStages.size()), false);
        // The final stage has its own item outside the grid, so there is nothing to scroll to when
        // it is the current one.
        if (model.CurrentStage && *model.CurrentStage != model.FinalStage) {
            const auto at = std::find(model.NormalStages.begin(), model.NormalStages.end(), *model.CurrentStage);
            if (at != model.NormalStages.end()) {
                const int index = static_cast<int>(at - model.NormalStages.begin());
                // At least 1, because the count is a divisor just below.
                const int columns = std::max(grid->ColumnCount(), 1);
                // Converts the list position to a cell, row by row: index 7 in 3 columns is row 2,
                // column 1, both counted from 0.
                grid->MovePanelToItemByRowColumn(index / columns, index % columns);
            }
        }
    }

    // The coin balance is read from the player on each refresh instead of being kept in the model;
    // without a player it shows 0.
    const std::shared_ptr<UserData> user = cbui::Player();
    Utility::SetTextContent(ChallengeBattleCoinText, user ? user->ChallengeBattleCoin() : 0);
    Utility::SetTextContent(FightButtonText, I18N::GetString(model.CanFight() ? "ui_arena_challenge"
                                                                              : "ui_challenge_battle_clearance"));
    if (engine::Button* button = ChallengeBtn.Get()) button->interactable = model.CanFight();
    // The text key is built from the rule's attribute name, so each attribute name needs a
    // matching "special_rule_" entry in the language table.
    Utility::SetTextContent(SpecialRuleText, I18N::GetString("special_rule_" + model.BuffedAttrName));
    Utility::SetActive(PromoText, model.OpenType == GdsEnumOpenType::Trial);
}

engine::Node* ChallengeBattleMainView::GridItem(engine::LoopGridView& grid, int index) {
    const std::vector<std::string>& stages = ModelView().NormalStages;
    // The list can be shorter than the grid last knew, so the index is checked against the current
    // one. A null return means no cell for that index.
    if (index < 0 || static_cast<size_t>(index) >= stages.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(StageItemTemplate);
    if (!item) return nullptr;
    // Set on every request, since a cell taken from the grid may have shown another stage before.
    if (auto* cell = item->GetComponent<ChallengeBattleStageItemView>()) cell->SetData(stages[static_cast<size_t>(index)]);
    return item;
}

void ChallengeBattleMainView::EndSeason() {
    cbui::EndedTip();
    // A screen that ends while it opens closes once the opening has finished.
    cbui::CloseSoon(*this);
}

void ChallengeBattleMainView::OnChallengeClick() {
    const ChallengeBattleMainModelView& model = ModelView();
    // No stage in progress means there is nothing to open, whatever state the button is in.
    if (!model.CurrentStage) return;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("ChallengeBattleDetailView", *model.CurrentStage);
}

void ChallengeBattleMainView::OnExchangeShopClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("ContentAExchangeShopView", std::make_shared<ContentExchangeShopPara>(ModelView().ExchangeShopId));
}

void ChallengeBattleMainView::OnStoryClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("ChallengeBattleStoryPopupView", ModelView().ChallengeBattleId);
}

void ChallengeBattleMainView::OnCloseClick() {
    UiManager* manager = UiManager::Instance();
    // If the list screen is already in the stack, closing this one is enough. Otherwise the list
    // is opened first and this screen closes from the callback, so the player does not land on
    // whatever lies beneath.
    if (!manager || manager->CheckUiExistInStack("PveListView")) {
        CloseMethod();
        return;
    }
    manager->ShowUi("PveListView", {}, true, false, nullptr, [ref = engine::Ref<ChallengeBattleMainView>(this)](IView*) {
        if (ChallengeBattleMainView* view = ref.Get()) view->CloseMethod();
    });
}

std::function<void()> ChallengeBattleMainView::BeClosedByEscapeBtnEvent() {
    // The back key takes the same route as the close button; closing directly would skip opening
    // the list screen.
    return [ref = engine::Ref<ChallengeBattleMainView>(this)] {
        if (ChallengeBattleMainView* view = ref.Get()) view->OnCloseClick();
    };
}

void ChallengeBattleMainView::AfterBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (ChallengeBattleMainView::*action)()) {
        // Button and token are stored as a pair because removing a listener needs both. The
        // handler captures this screen by raw pointer, so it must be removed on disable.
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(ChallengeBtn, &ChallengeBattleMainView::OnChallengeClick);
    bind(ExchangeShopBtn, &ChallengeBattleMainView::OnExchangeShopClick);
    bind(StoryBtn, &ChallengeBattleMainView::OnStoryClick);
    bind(CloseBtn, &ChallengeBattleMainView::OnCloseClick);
    // Hands over a function rather than a value, so the hints show the buffs of the model at the
    // moment they are asked. Once the screen is gone they get neutral defaults.
    cbui::BindFloats(RealmFloat, ElementFloat, CoinFloatTarget, [ref = engine::Ref<ChallengeBattleMainView>(this)] {
        ChallengeBattleMainView* view = ref.Get();
        return view ? view->ModelView().Buffs() : cbui::SeasonBuffs();
    });
}

void ChallengeBattleMainView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    // Emptied after removal, so the next enable starts from an empty list and spent tokens are not
    // removed a second time.
    _buttons.clear();
    cbui::UnbindFloats(RealmFloat, ElementFloat, CoinFloatTarget);
}

void ChallengeBattleMainView::Register() {
    using engine::AddField;
    using V = ChallengeBattleMainView;
    // Makes repeated calls harmless: a name already registered is left untouched, fields included.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "ChallengeBattleName", &V::ChallengeBattleName);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "ColorChangeableBg", &V::ColorChangeableBg);
    AddField(type, "BuffedElementIcon", &V::BuffedElementIcon);
    AddField(type, "BuffedElementNum", &V::BuffedElementNum);
    AddField(type, "BuffedRealmIcon", &V::BuffedRealmIcon);
    AddField(type, "BuffedRealmNum", &V::BuffedRealmNum);
    AddField(type, "TopImg", &V::TopImg);
    AddField(type, "ChallengeBattleLevelText", &V::ChallengeBattleLevelText);
    AddField(type, "FinalStageItem", &V::FinalStageItem);
    AddField(type, "NormalStageGrid", &V::NormalStageGrid);
    AddField(type, "ChallengeBattleCoinText", &V::ChallengeBattleCoinText);
    AddField(type, "FightButtonText", &V::FightButtonText);
    AddField(type, "ChallengeBtn", &V::ChallengeBtn);
    AddField(type, "SpecialRuleText", &V::SpecialRuleText);
    AddField(type, "PromoText", &V::PromoText);
    AddField(type, "ExchangeShopBtn", &V::ExchangeShopBtn);
    AddField(type, "StoryBtn", &V::StoryBtn);
    AddField(type, "CloseBtn", &V::CloseBtn);
    AddField(type, "RealmFloat", &V::RealmFloat);
    AddField(type, "ElementFloat", &V::ElementFloat);
    AddField(type, "CoinFloatTarget", &V::CoinFloatTarget);
}
