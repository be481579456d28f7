/*
 * Draws one stage plot from its model and turns taps on it into opening the stage page. Refresh
 * repaints from the model, while OnClickEvent filters a click event shared between clickables and
 * sends the page opening along with the story message as a continuation. The subscriptions last
 * from OnEnable to OnDisable, so a disabled plot in the pool reacts to neither taps nor the glow
 * event.
 */
#include "features/campaign/map/PlotView.h"

#include <functional>
#include <string>

#include "features/hud/HudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Messenger.h"
#include "foundation/ui/Clickable.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"

namespace {

void SetShown(const engine::NodeRef& ref, bool shown) {
    if (engine::Node* node = ref.Get()) node->SetActive(shown);
}

void OpenStageDetailPage() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PlotView::StageDetailPage);
}

std::string Fraction(int32_t gained, int32_t total) { return std::to_string(gained) + "/" + std::to_string(total); }

}  // namespace

void PlotView::SetData(int32_t season, int32_t province, int32_t stage, ::PlotEnum plotEnum) {
    ModelView().SetData(season, province, stage, plotEnum);
}

void PlotView::OnEnable() {
    glowSubscription_ = HudView::CloseMapGlow.Subscribe([this] { CloseMapStageGlow(); });
    ViewBaseComponent::OnEnable();
    clickSubscription_ = Clickable::ClickEvent.Subscribe([this](::Clickable* clicked) { OnClickEvent(clicked); });
}

void PlotView::OnDisable() {
    // Released in the reverse order of OnEnable, so taps stop before the base class is disabled.
    clickSubscription_.Reset();
    ViewBaseComponent::OnDisable();
    glowSubscription_.Reset();
}

void PlotView::Refresh() {
    const PlotModelView& model = ModelView();
    if (engine::AdvancedText* number = NumberText.Get()) {
        number->GetNode()->SetActive(model.ShowNumber);
        if (model.ShowNumber) number->text = std::to_string(model.Stage);
    }

    const bool elite = model.PlotEnum == ::PlotEnum::Elite;
    SetShown(NormalNode, !elite);
    SetShown(EliteNode, elite);
    // At most one of the six nodes below is shown: an Elite plot in progress lights PveEliteNow
    // and hides the other five.
    const auto state = model.PvePlotOpenEnum;
    SetShown(PveNormalLocked, !elite && state == PvePlotOpenEnum::Locked);
    SetShown(PveNormalNow, !elite && state == PvePlotOpenEnum::InProgress);
    SetShown(PveNormalCompleted, !elite && state == PvePlotOpenEnum::Complete);
    SetShown(PveEliteLocked, elite && state == PvePlotOpenEnum::Locked);
    SetShown(PveEliteNow, elite && state == PvePlotOpenEnum::InProgress);
    SetShown(PveEliteCompleted, elite && state == PvePlotOpenEnum::Complete);

    if (engine::AdvancedText* number = NumberText.Get())
        number->color = state == PvePlotOpenEnum::Complete ? CompleteTextColor : NowTextColor;

    // The counter is the common parent of the two backgrounds.
    engine::Node* counter = NumberNormalBg ? NumberNormalBg->Parent() : nullptr;
    // Hidden first, so that a reused plot without a star counter does not keep the one of its
    // former stage.
    if (counter) counter->SetActive(false);
    if (!model.ShowStar) return;
    if (counter) counter->SetActive(true);
    // The nonzero test keeps 0/0 out of the full look: 3/3 is full, while 2/3 and 0/0 use the
    // normal one.
    const bool full = model.GainStars != 0 && model.GainStars == model.TotalStars;
    SetShown(NumberFullBg, full);
    SetShown(NumberNormalBg, !full);
    const std::string text = Fraction(model.GainStars, model.TotalStars);
    if (engine::TextMesh* star = FullStarText.Get()) {
        star->GetNode()->SetActive(full);
        star->text = text;
    }
    if (engine::TextMesh* star = NormalStarText.Get()) {
        star->GetNode()->SetActive(!full);
        star->text = text;
    }
}

void PlotView::OnClickEvent(::Clickable* clicked) {
    if (!clicked) return;
    // Forced guidance accepts the tap without the lock and UI-overlap tests of the other branch.
    if (TutorialManager::ForcedGuiding()) {
        // Only the tutorial's target counts, and only when it is this plot's.
        if (clicked != Clickable.Get() || clicked != TutorialManager::CurClickable.Get()) return;
    } else {
        if (clicked != Clickable.Get()) return;
        if (ModelView().PvePlotOpenEnum == PvePlotOpenEnum::Locked) return;
        if (!::Clickable::NotPointerOverUi()) return;
    }
    const PlotModelView& model = ModelView();
    // Season 1, province 2, stage 3 gives the key s1p2s3.
    const std::string key =
        "s" + std::to_string(model.Season) + "p" + std::to_string(model.Province) + "s" + std::to_string(model.Stage);
    // The story may outlast this pooled view's binding, so the continuation keeps the tapped position.
    std::function<void()> continuation = [season = model.Season, province = model.Province, stage = model.Stage] {
        // Runs only when a receiver of the message calls it; until then the tap leaves the
        // selection as it was.
        StartupHooks::PlayNormalButtonClick();
        PlotModelView::SelectedSeason = season;
        PlotModelView::SelectedProvince = province;
        PlotModelView::SelectedStage = stage;
        OpenStageDetailPage();
    };
    Messenger::Broadcast<std::string, std::function<void()>>(StageBeginMessage, key, continuation);
}

void PlotView::OnPlotViewClick() {
    // Goes straight to the page, with no lock test and no story message.
    ModelView().Select();
    OpenStageDetailPage();
}

void PlotView::CloseMapStageGlow() {
    // Changes only the nodes and not the model, so the next Refresh lights the glow again if the
    // stage is still in progress.
    SetShown(PveNormalNow, false);
    SetShown(PveEliteNow, false);
}
