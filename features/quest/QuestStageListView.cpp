/*
 * Draws the stage list for the selected difficulty and scrolls it to that level's current stage.
 * Refresh does the drawing: it sets the toggles first, then either starts the template load and
 * stops, or fills the item list, and the load's callback runs it again. Item views, templates and
 * load flags sit in three parallel arrays indexed by Slot, which is only valid for values that
 * pass IsLevel. Centring has two triggers, the end of the appear animation in OnUpdate and a
 * Refresh after that point, so it works whichever of template and animation finishes first.
 */
#include "features/quest/QuestStageListView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "features/quest/QuestSelections.h"
#include "features/quest/QuestStageItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

constexpr QuestProvinceEnum kLevels[] = {QuestProvinceEnum::Easy, QuestProvinceEnum::Normal, QuestProvinceEnum::Hard};

// Guards the per-level arrays: Slot casts the enum straight to an index, so a value that fails
// this test must not reach it.
bool IsLevel(QuestProvinceEnum level) {
    return level == QuestProvinceEnum::Easy || level == QuestProvinceEnum::Normal || level == QuestProvinceEnum::Hard;
}

void SetToggle(QelToggleButton* toggle, const char* textKey) {
    if (toggle) toggle->SetButtonText(I18N::GetString(textKey));
}

}  // namespace

// Leaves quietly when no set is focused, the player is not loaded or the player does not hold the
// set. The mark is written only after the story call has returned, so an exception on the way
// leaves the story due for the next opening.
void QuestStageListView::ShowQuestCompleteDramaView() {
    const std::string id = QuestSetItemModelView::FocusedQuestSetId.value_or(std::string());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (id.empty() || !user || !user->QuestSets) return;
    auto held = user->QuestSets->find(id);
    if (held == user->QuestSets->end()) return;
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // The key joins a fixed prefix with the saved quest key of the set, so each such key has its
    // own played mark. A stored 0 counts the same as no entry.
    const std::string key = std::string(QuestListView::QuestComplete) + QuestListView::GetSavedQuestKey(id);
    // Missing design data of the set leaves the story unplayed instead of failing the opening.
    try {
        if (!user->CheckQuestSetComplete(id, QuestSetItemModelView::FocusQuestProvinceEnum)) return;
        if (settings && settings->GetInt(key, 0) != 0) return;
        ViewHelper::ShowStoryLineView(held->second.GetEndDramaId(), nullptr);
    } catch (const std::exception& error) {
        engine::Log::Error("QuestStageListView: no closing story for quest set " + id + ": " + error.what());
        return;
    }
    if (settings) settings->SetInt(key, 1);
}

std::function<void()> QuestStageListView::BeClosedByEscapeBtnEvent() {
    // The callback can be kept longer than the view lives, so it holds a Ref and does nothing once
    // the view is gone.
    return [ref = engine::Ref<QuestStageListView>(this)] {
        if (QuestStageListView* view = ref.Get()) view->OnCloseClick();
    };
}

void QuestStageListView::BeforeBaseOnEnable() {
    // A new number per opening lets template callbacks tell whether they still belong to this one.
    // It has to change before Refresh starts a load, because the load captures it.
    ++opening_;
    closeToken_ = PlinthUtils::Utility::AddButtonClickListener(CloseButton, [this] { OnCloseClick(); });
    if (QelToggleButton* easy = EasyButton.Get()) easy->ToggleClickEvent = [this] { OnEasyButtonClick(); };
    if (QelToggleButton* normal = NormalButton.Get()) normal->ToggleClickEvent = [this] { OnNormalButtonClick(); };
    if (QelToggleButton* hard = HardButton.Get()) hard->ToggleClickEvent = [this] { OnHardButtonClick(); };
    ShowQuestCompleteDramaView();
}

void QuestStageListView::BeforeBaseOnDisable() {
    // Counting here as well invalidates loads in flight from the moment of closing. For example, a
    // load started in opening 1 finds 2 after the close and 3 after a reopening, and matches
    // neither.
    ++opening_;
    for (auto& list : items_) ViewHelper::DespawnAll(&list);
    // Templates are forgotten with the load flags, so the next opening asks the bundle manager
    // again and no slot stays blocked by a load whose callback will be dropped.
    templates_.fill(nullptr);
    loading_.fill(false);
    PlinthUtils::Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    closeToken_ = 0;
    // The toggle handlers capture a bare this, so they are cleared while the view is disabled.
    for (const engine::Ref<QelToggleButton>* toggle : {&EasyButton, &NormalButton, &HardButton})
        if (QelToggleButton* button = toggle->Get()) button->ToggleClickEvent = nullptr;
    // Makes the next opening wait for its own appear animation before it centres the list.
    _isAnimComplete = false;
}

// Safe to call repeatedly: each call redraws from the model. The toggles are handled before the
// template check, so a tap shows its selection at once even while the level's items are still
// loading.
void QuestStageListView::Refresh() {
    QuestStageListModelView& model = ModelView();
    const QuestProvinceEnum s = model.SelectQuestProvinceEnum;
    const bool twoLevels = model.QuestSetEnum == QuestSetEnum::Double;
    const bool threeLevels = model.QuestSetEnum == QuestSetEnum::Treble;

    const bool panel = twoLevels || threeLevels;
    PlinthUtils::Utility::SetActive(ToggleButtonPanel, panel);
    // The Hard toggle exists only for three levels. With two, the Easy and Normal toggles take the
    // upper two captions, so the enum names the slot and not the text shown: Easy reads
    // quest_difficulty_3 there and quest_difficulty_2 with three levels.
    if (QelToggleButton* hard = HardButton.Get()) hard->GetNode()->SetActive(threeLevels);
    if (twoLevels) {
        SetToggle(EasyButton.Get(), "quest_difficulty_3");
        SetToggle(NormalButton.Get(), "quest_difficulty_4");
    } else if (threeLevels) {
        SetToggle(EasyButton.Get(), "quest_difficulty_2");
        SetToggle(NormalButton.Get(), "quest_difficulty_3");
        SetToggle(HardButton.Get(), "quest_difficulty_4");
    }
    if (panel) {
        const std::pair<QelToggleButton*, QuestProvinceEnum> toggles[] = {
            {EasyButton.Get(), QuestProvinceEnum::Easy},
            {NormalButton.Get(), QuestProvinceEnum::Normal},
            {HardButton.Get(), QuestProvinceEnum::Hard}};
        for (const auto& [toggle, level] : toggles)
            if (toggle) toggle->SetSelected(s == level);
    }

    // The level's item template first; its arrival draws again.
    if (IsLevel(s) && !templates_[Slot(s)]) {
        LoadItemTemplate(s);
        return;
    }

    if (engine::Button* rule = TolRuleInfoButton.Get())
        rule->GetNode()->SetActive(model.QuestType == QuestType::TavernOfLegend);
    QuestListView::CurQuestState = QuestState::StageList;
    // With a selection outside the three levels, this hides all three scroll views and the list
    // filling below is skipped.
    for (QuestProvinceEnum level : kLevels)
        if (engine::ScrollRect* scroll = ScrollOf(level)) scroll->GetNode()->SetActive(level == s);
    QuestSetItemModelView::FocusQuestProvinceEnum = s;

    if (IsLevel(s)) {
        const std::vector<std::string>* stages = model.StageListOf(s);
        // Must be set before the list is filled, because ProcessQuestStageItem reads it for each
        // item. The comparison is strict: with the default of 8, eight stages do not scroll and
        // nine do. A missing stage list counts as not scrolling.
        _isScroll = stages && static_cast<int32_t>(stages->size()) > MinScrollCount;
        const engine::Template* itemTemplate = templates_[Slot(s)];
        engine::Node* parent = ContentOf(s);
        RefreshItemList<QuestStageItemView, std::string>(
            items_[Slot(s)], stages, nullptr,
            [this](QuestStageItemView* item, const std::string& stageId) { ProcessQuestStageItem(item, stageId); },
            parent,
            [itemTemplate, parent]() -> QuestStageItemView* {
                engine::Node* made = ViewHelper::InstantiateTemplate(*itemTemplate, parent);
                return made ? made->GetComponent<QuestStageItemView>() : nullptr;
            });
        // Before the animation has ended OnUpdate does the centring, so starting it here too early
        // would measure items that are still moving.
        if (_isAnimComplete) StartRoutine(MoveItemToCenterByIndex(model.StageIndexOf(s)));
    }

    if (engine::Text* title = QuestTitleText.Get()) title->text = model.QuestTitle;
    if (::ShowTimeText* time = TimeLeftText.Get()) time->SetTime(model.LeftTime, true, nullptr, false);
}

// Starts at most one load per level at a time. A failed load clears the flag without drawing, so
// the next Refresh of that level tries again.
void QuestStageListView::LoadItemTemplate(QuestProvinceEnum level) {
    const size_t slot = Slot(level);
    if (loading_[slot]) return;
    loading_[slot] = true;
    const std::string& named = ModelView().TemplatePathOf(level);
    const std::string path = named.empty() ? std::string(DefaultItemTemplatePath) : named;
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<QuestStageListView>(this), slot, opening = opening_](const std::string&,
                                                                                     const engine::Template* loaded) {
                QuestStageListView* view = self.Get();
                // Checked before the flag is touched: after a reopening, the same slot's flag may
                // belong to a newer load, and clearing it would allow a second one beside it.
                if (!view || view->opening_ != opening) return;
                view->loading_[slot] = false;
                if (!loaded) return;
                view->templates_[slot] = loaded;
                // Draws the level selected now, which may differ from the one loaded if the player
                // switched meanwhile. In that case Refresh asks for the other level's template.
                view->Refresh();
            }),
        this);
}

// Finds the position by searching the selected level's list, since the list filling passes only
// the id. An id that is not listed gets -1, and a repeated id gets the position of its first
// occurrence.
void QuestStageListView::ProcessQuestStageItem(QuestStageItemView* item, const std::string& stageId) {
    if (!item) return;
    const std::vector<std::string>* stages = ModelView().StageListOf(ModelView().SelectQuestProvinceEnum);
    int32_t index = -1;
    if (stages) {
        auto found = std::find(stages->begin(), stages->end(), stageId);
        if (found != stages->end()) index = static_cast<int32_t>(found - stages->begin());
    }
    item->GetNode()->SetName(ItemNamePrefix + std::to_string(index));
    // The last argument is the layout choice, 1 for a scrolling list and 2 for one that does not
    // scroll.
    item->SetData(QuestSetItemModelView::FocusedQuestSetId.value_or(std::string()), stageId, index, _isScroll ? 1 : 2);
}

// Polls the animator until the appear state has played through once, then does nothing more for
// this opening. Without an animator the flag stays false and the list is not centred.
void QuestStageListView::OnUpdate() {
    if (_isAnimComplete) return;
    engine::Animator* animator = AppearAnimator.Get();
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // The hash check comes with the time check because another state may also report a normalized
    // time of 1 or more.
    if (state.shortNameHash != PopupAppearHash || state.normalizedTime < 1.0f) return;
    _isAnimComplete = true;
    const QuestProvinceEnum s = ModelView().SelectQuestProvinceEnum;
    // If the template is still loading, the item list is empty and the routine ends at once; the
    // Refresh after the load centres instead.
    StartRoutine(MoveItemToCenterByIndex(ModelView().StageIndexOf(IsLevel(s) ? s : QuestProvinceEnum::Easy)));
}

// Rejects an index outside the item views, such as -1. The views are looked up again from the
// selection when the routine runs, not taken from the caller.
engine::Routine QuestStageListView::MoveItemToCenterByIndex(int32_t index) {
    const QuestProvinceEnum s = ModelView().SelectQuestProvinceEnum;
    if (!IsLevel(s) || index < 0 || index >= static_cast<int32_t>(items_[Slot(s)].size())) co_return;
    engine::ScrollRect* scroll = ScrollOf(s);
    QuestStageItemView* item = items_[Slot(s)][static_cast<size_t>(index)].Get();
    if (!scroll || !item) co_return;
    engine::Ref<engine::ScrollRect> scrollRef(scroll);
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // The item's height is measured in the scroll view's own space, and the content is shifted by
    // the opposite amount. With y at -300 and the content at 0, the content moves to 300 and the
    // item lands on 0, provided both spaces have the same scale.
    const float y = scroll->GetNode()->Rect().InverseTransformPoint(item->GetNode()->Rect().Position()).y;
    if (std::fabs(y) < 1e-8f) co_return;
    if (engine::Node* content = scroll->content.Get()) {
        engine::Vector3 position = content->Rect().LocalPosition();
        position.y -= y;
        content->Rect().SetLocalPosition(position);
    }
    // The clamped mode stays on for one frame so that the scroll view settles the new position
    // within its bounds without a spring. The view may be destroyed during that frame, hence the
    // Ref afterwards.
    co_await engine::NextFrame();
    if (engine::ScrollRect* still = scrollRef.Get()) still->movementType = engine::ScrollRect::MovementType::Elastic;
}

// The hub is requested before this view closes, and only if the stack does not hold it already,
// which avoids a second entry.
void QuestStageListView::OnCloseClick() {
    if (UiManager* manager = UiManager::Instance())
        if (!manager->CheckUiExistInStack(PveListView)) manager->ShowUi(PveListView);
    CloseMethod();
}

void QuestStageListView::OnToggle(QuestProvinceEnum level) {
    // The model has to switch first, because Refresh takes the level from it.
    ModelView().SwitchSelectModes(level);
    Refresh();
}

void QuestStageListView::OnEasyButtonClick() { OnToggle(QuestProvinceEnum::Easy); }
void QuestStageListView::OnNormalButtonClick() { OnToggle(QuestProvinceEnum::Normal); }
void QuestStageListView::OnHardButtonClick() { OnToggle(QuestProvinceEnum::Hard); }

const std::vector<engine::Ref<QuestStageItemView>>& QuestStageListView::ItemsOf(QuestProvinceEnum level) const {
    // A value outside the three levels falls back to the first slot, so the returned reference is
    // always valid.
    return items_[IsLevel(level) ? Slot(level) : 0];
}

engine::ScrollRect* QuestStageListView::ScrollOf(QuestProvinceEnum level) const {
    return level == QuestProvinceEnum::Hard     ? HardScrollRect.Get()
           : level == QuestProvinceEnum::Normal ? NormalScrollRect.Get()
                                                : EasyScrollRect.Get();
}

// Any value other than Hard or Normal is treated as Easy, as in ScrollOf. The result is null when
// the Easy scroll view is not set.
engine::Node* QuestStageListView::ContentOf(QuestProvinceEnum level) const {
    if (level == QuestProvinceEnum::Hard) return HardScrollContent.Get();
    if (level == QuestProvinceEnum::Normal) return NormalScrollContent.Get();
    engine::ScrollRect* easy = EasyScrollRect.Get();
    return easy ? easy->content.Get() : nullptr;
}

void QuestStageListView::Register() {
    using engine::AddField;
    using V = QuestStageListView;
    auto& type = RegisterScreenType<V>(Name);
    // The appear animation is watched every frame.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "QuestTitleText", &V::QuestTitleText);
    AddField(type, "TimeLeftText", &V::TimeLeftText);
    AddField(type, "EasyScrollRect", &V::EasyScrollRect);
    AddField(type, "NormalScrollRect", &V::NormalScrollRect);
    AddField(type, "HardScrollRect", &V::HardScrollRect);
    AddField(type, "NormalScrollContent", &V::NormalScrollContent);
    AddField(type, "HardScrollContent", &V::HardScrollContent);
    AddField(type, "MinScrollCount", &V::MinScrollCount);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "AppearAnimator", &V::AppearAnimator);
    AddField(type, "ToggleButtonPanel", &V::ToggleButtonPanel);
    AddField(type, "EasyButton", &V::EasyButton);
    AddField(type, "NormalButton", &V::NormalButton);
    AddField(type, "HardButton", &V::HardButton);
    AddField(type, "TolRuleInfoButton", &V::TolRuleInfoButton);
}
