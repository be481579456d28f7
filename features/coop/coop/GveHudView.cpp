/*
 * Drives the HUD over the co-op map: a refresh takes the map id, score and milestones from the
 * model and hands them to the note panel, the milestone rows and the progress bar. The note panel
 * keeps the sorted notes it last read, shows at most two of them and uses the same list to decide
 * whether a tap has something to open. A refresh places the panel at once, while its open and
 * close buttons animate it. Both classes attach their button listeners on enable and detach them
 * on disable through the stored tokens.
 */
#include "features/coop/coop/GveHudView.h"

#include <cmath>
#include <memory>

#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveRankingViews.h"
#include "features/coop/coop/GveSimpleRecordViews.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/ContentExchangeShopPara.h"

namespace {
using PlinthUtils::Utility;
}  // namespace

// ---- The battle message panel ----

void GveBattleMessagePanel::RefreshView(const std::string& gveId) {
    _gveId = gveId;
    _dataList = GveSimpleRecordItemCard::SortedRecords(gveId);
    // The two latest, newest first; of three or more the second newest leads.
    std::vector<SimpleRecord> shown;
    // With notes A, B, C in sorted order the panel lists B, then A; with just A and B it lists A,
    // then B.
    if (_dataList.size() >= 3)
        shown = {_dataList[1], _dataList[0]};
    else
        shown = _dataList;
    if (GveSimpleRecordItemCard* card = Templates.Get())
        Utility::RefreshItemList<GveSimpleRecordItemCard, SimpleRecord>(_list, &shown, card,
                                                                        &GveSimpleRecordItemCard::Init, Content.Get());
    ShowButtons();
    engine::Node* marker = (_open ? OpenPos : ClosePos).Get();
    if (!marker) return;
    // A slide still running would go on writing x and pull the panel away from the position set
    // next, so it is ended first.
    engine::Tweens::Kill(GetNode());
    GetNode()->Rect().SetPosition(marker->Rect().Position());
}

void GveBattleMessagePanel::ButtonClick() {
    // The list is the one read by the last RefreshView. Returning here comes before the camera is
    // stopped, so a tap that opens nothing leaves the map movable.
    if (_dataList.empty()) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_gve_battle_record_none"));
        return;
    }
    GveMapViewManager::SetCameraCanMove(false);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RecordPopupName, _gveId);
}

void GveBattleMessagePanel::OpenButtonClick() {
    // The flag has to change before ShowButtons, which reads it to choose the visible button; a
    // later RefreshView places the panel by it too.
    _open = true;
    ShowButtons();
    SlideTo(OpenPos);
}

void GveBattleMessagePanel::CloseButtonClick() {
    _open = false;
    ShowButtons();
    SlideTo(ClosePos);
}

void GveBattleMessagePanel::ShowButtons() {
    if (engine::Button* close = CloseButton.Get()) close->GetNode()->SetActive(_open);
    if (engine::Button* open = OpenButton.Get()) open->GetNode()->SetActive(!_open);
}

void GveBattleMessagePanel::SlideTo(const engine::NodeRef& marker) {
    const engine::Node* target = marker.Get();
    // Without a marker the buttons have already swapped, but the panel stays where it is.
    if (!target) return;
    engine::Node* node = GetNode();
    // The tween below is tagged with this node, which lets a quick open and close replace the
    // running slide instead of having two of them write x.
    engine::Tweens::Kill(node);
    // The tween's callbacks can run after this method has returned, so they hold a node reference
    // and check it on each call rather than keep the raw pointer.
    engine::NodeRef self(node);
    engine::Tweens::To<float>([self] { return self.Get() ? self.Get()->Rect().Position().x : 0.0f; },
                              [self](const float& x) {
                                  engine::Node* panel = self.Get();
                                  if (!panel) return;
                                  // The position is read afresh and only x is replaced, so y and z
                                  // stay as they are during the slide.
                                  engine::Vector3 position = panel->Rect().Position();
                                  position.x = x;
                                  panel->Rect().SetPosition(position);
                              },
                              target->Rect().Position().x, SlideSeconds)
        ->SetTarget(node);
}

void GveBattleMessagePanel::OnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (GveBattleMessagePanel::*action)()) {
        // Each button is stored with its token because removing a listener needs both. The handler
        // captures the raw this, so it must not stay attached beyond OnDisable.
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(Button, &GveBattleMessagePanel::ButtonClick);
    bind(OpenButton, &GveBattleMessagePanel::OpenButtonClick);
    bind(CloseButton, &GveBattleMessagePanel::CloseButtonClick);
}

void GveBattleMessagePanel::OnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    // Emptying the list lets the next OnEnable start over without old tokens being removed a
    // second time.
    _buttons.clear();
}

void GveBattleMessagePanel::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveBattleMessagePanel")) return;
    using T = GveBattleMessagePanel;
    auto& type = registry.Register<T>("GveBattleMessagePanel", engine::PhaseNone);
    engine::AddField(type, "OpenButton", &T::OpenButton);
    engine::AddField(type, "CloseButton", &T::CloseButton);
    engine::AddField(type, "Button", &T::Button);
    engine::AddField(type, "OpenPos", &T::OpenPos);
    engine::AddField(type, "ClosePos", &T::ClosePos);
    engine::AddField(type, "Content", &T::Content);
    engine::AddField(type, "Templates", &T::Templates);
}

// ---- The HUD ----

void GveHudView::SetData(const std::any& param) {
    std::shared_ptr<GveHudViewIps> ips = UiViewParam::ParamAs<GveHudViewIps>(param);
    if (!ips) return;
    ModelView().SetData(ips->GveId, ips->GveSeasonId);
}

std::function<void()> GveHudView::BeClosedByEscapeBtnEvent() {
    // The callback may be kept longer than the view, so it holds a reference and does nothing once
    // that yields null.
    return [ref = engine::Ref<GveHudView>(this)] {
        if (GveHudView* view = ref.Get()) view->ReturnToCityButtonClick();
    };
}

float GveHudView::ScoreProgress(int32_t currentScore, int32_t maxScore) {
    // A season without a maximum has nothing to divide by: any score fills the bar.
    if (maxScore <= 0) return currentScore > 0 ? 1.0f : 0.0f;
    // Both sides become float before dividing, since integer division would give 0 for any score
    // below the maximum. A score of 250 of 1000 gives 0.25; 1200 of 1000 gives 1.2, which is cut
    // to 1.
    const float progress = static_cast<float>(currentScore) / static_cast<float>(maxScore);
    return std::fmin(1.0f, std::fmax(0.0f, progress));
}

void GveHudView::Refresh() {
    GveHudModelView& model = ModelView();
    // The field has the same name as its class, so inside this view the type needs the leading
    // colons.
    if (::GveBattleMessagePanel* panel = GveBattleMessagePanel.Get()) panel->RefreshView(model.GveId);
    if (::GveScoreItem* milestone = GveScoreItem.Get())
        Utility::RefreshItemList<::GveScoreItem, GveScoreReward>(_items, &model.GveScoreRewardStatusList, milestone,
                                                                 &::GveScoreItem::ProcessItemCard,
                                                                 GveScoreItemContent.Get());
    Utility::SetTextContent(CurrentNumberText, model.CurrentScore);
    Utility::SetSlider(ProgressSlider, ScoreProgress(model.CurrentScore, model.MaxScore));
}

void GveHudView::ResurrectionButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ResurrectionViewName, ModelView().GveId);
}

void GveHudView::ExchangeShopButtonClick() {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(ExchangeShopViewName, std::make_shared<ContentExchangeShopPara>(ModelView().ExchangeShopId));
}

void GveHudView::RankButtonClick() {
    // Unlike the resurrection, shop and rules buttons, this one stops the map camera before
    // opening its view.
    GveMapViewManager::SetCameraCanMove(false);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RankingViewName);
}

void GveHudView::ReturnToCityButtonClick() {
    SceneController::SwitchToScene(GveMapViewManager::LastSceneEnum);
    // What follows the close uses only constants and the UI manager, so it does not depend on this
    // view's fields or model.
    CloseMethod();
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AllianceViewName, std::make_shared<AllianceViewIps>(AllianceViewPageType::GvePanel, false));
}

void GveHudView::IntroduceButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(IntroduceViewName);
}

void GveHudView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, void (GveHudView::*action)()) {
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(ResurrectionButton, &GveHudView::ResurrectionButtonClick);
    bind(ExchangeShopButton, &GveHudView::ExchangeShopButtonClick);
    bind(RankButton, &GveHudView::RankButtonClick);
    bind(ReturnToCityButton, &GveHudView::ReturnToCityButtonClick);
    bind(IntroduceButton, &GveHudView::IntroduceButtonClick);
}

void GveHudView::BeforeBaseOnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
}

void GveHudView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = GveHudView;
    auto& type = RegisterScreenType<V>(Name);
// The macro makes the registered name from the member's own name, so the two cannot drift apart;
// renaming a member therefore changes the registered name as well.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ResurrectionButton);
    PL_FIELD(ExchangeShopButton);
    PL_FIELD(RankButton);
    PL_FIELD(ReturnToCityButton);
    PL_FIELD(IntroduceButton);
    PL_FIELD(CurrentNumberText);
    PL_FIELD(ProgressSlider);
    PL_FIELD(GveScoreItem);
    PL_FIELD(GveScoreItemContent);
    PL_FIELD(GveBattleMessagePanel);
#undef PL_FIELD
}
