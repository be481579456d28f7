/*
 * Fills a stage entry and a time axis button from model and record data, and turns pointer events
 * into swipe directions. A stage entry receives its stage through SetData, and Refresh then copies
 * the model into panels, counters and skill widgets, partly in callbacks that run once a template
 * or sprite has loaded. Those callbacks hold engine references instead of raw pointers, because
 * the entry may be gone by then. Click listeners are added on enable and removed on disable
 * through a stored token, so the two calls must stay paired.
 */
#include "features/history/HistoryBookWidgets.h"

#include <cmath>

#include "base/CompositeFormat.h"
#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/preview/UiLordSkill.h"
#include "features/campaign/story/StoryLineListener.h"
#include "features/history/BookModelView.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

namespace {

using PlinthUtils::Utility;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { Utility::SetTextContent(text, value); }

std::string Count(int32_t value) { return base::Format("{0}", value); }

void Paint(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (engine::Text* t = text.Get()) t->color = color;
}

// Makes or reuses one widget per skill under the root from the loaded template.
template <class Widget>
void FollowSkills(std::vector<engine::Ref<Widget>>& widgets, const std::vector<std::shared_ptr<GdsStageSkill>>& skills,
                  const engine::Template* loaded, engine::Node* root,
                  const std::function<void(Widget*, const std::shared_ptr<GdsStageSkill>&)>& set) {
    // Without a loaded template or a root the existing widgets stay as they are.
    if (!loaded || !root) return;
    ViewBaseComponent::RefreshItemList<Widget, std::shared_ptr<GdsStageSkill>>(
        widgets, &skills, nullptr, set, root, [loaded, root]() -> Widget* {
            // A null node is passed on as a null widget, which is why the set callbacks further
            // down test their widget before using it.
            engine::Node* made = ViewHelper::InstantiateTemplate(*loaded, root);
            return made ? made->GetComponent<Widget>() : nullptr;
        });
}

}  // namespace

// ---- HistoryStageItemView

void HistoryStageItemView::SetData(const std::string& romanceId, int32_t province, int32_t stage) {
    // The indexes are stored before SetRomanceId is called, so that call already finds the new
    // stage in the model and not the one shown before.
    HistoryStageItemModelView& model = ModelView();
    model.ProvinceIndex = province;
    model.StageIndex = stage;
    model.SetRomanceId(romanceId);
    GetNode()->SetName("HistoryStageItem" + std::to_string(province) + "-" + std::to_string(stage));
}

void HistoryStageItemView::OnEnable() {
    ViewBase::OnEnable();
    // The token is what OnDisable needs to take this listener off again; if it stayed on the
    // button, the next enable would add a second one and a tap would run OnStageClick twice.
    clickToken_ = Utility::AddButtonClickListener(StageButton, [this] { OnStageClick(); });
}

void HistoryStageItemView::OnDisable() {
    Utility::RemoveButtonClickListener(StageButton, clickToken_);
    clickToken_ = 0;
    ViewBase::OnDisable();
}

void HistoryStageItemView::Refresh() {
    const HistoryStageItemModelView& model = ModelView();
    // All three panels are set on each refresh, so a stage that moves from InProgress to Complete
    // hides one panel and shows the other in the same pass.
    Utility::SetActive(LockedPanel, model.StageOpenEnum == PvePlotOpenEnum::Locked);
    Utility::SetActive(InProgressPanel, model.StageOpenEnum == PvePlotOpenEnum::InProgress);
    Utility::SetActive(PassedPanel, model.StageOpenEnum == PvePlotOpenEnum::Complete);
    SetText(GetAccount, Count(model.CurRewardItemCount));
    SetText(FullAccount, Count(model.MaxRewardItemCount));
    // Both counters share one color: 2 of 3 items gives NormalColor, 3 of 3 gives AllPassedColor,
    // and so does 0 of 0 because only equality is tested.
    const engine::Color& color = model.CurRewardItemCount == model.MaxRewardItemCount ? AllPassedColor : NormalColor;
    Paint(GetAccount, color);
    Paint(FullAccount, color);
    // With an empty icon name nothing is requested and the image keeps the sprite it has.
    if (!model.RewardItemIcon.empty()) {
        GetSpriteUtil::GetSpriteAsync(
            model.RewardItemIcon,
            [icon = RewardIcon](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(icon, sprite);
            },
            this);
    }
    SetText(StageTitle, model.StageTitle);
    RefreshStageSkills();
    RefreshLordSkills();
}

void HistoryStageItemView::RefreshStageSkills() {
    // The list is copied so the callback can own it: the records stay alive through their shared
    // pointers even if the model is refilled before the template arrives.
    const std::vector<std::shared_ptr<GdsStageSkill>> skills = ModelView().StageSkills;
    Utility::SetActive(StageSkillRoot, !skills.empty());
    // An empty list ends here with the root hidden; widgets made earlier stay in _stageSkills and
    // are reused by the next refresh that has skills.
    if (skills.empty()) return;
    StageSkillButton::LordSkillButtonTemplateAsync(
        [ref = engine::Ref<HistoryStageItemView>(this), skills](const engine::Template* loaded) {
            // The reference is resolved only now, when the template is there; an entry destroyed
            // in the meantime gives null and the result is dropped.
            HistoryStageItemView* self = ref.Get();
            if (!self) return;
            FollowSkills<StageSkillButton>(self->_stageSkills, skills, loaded, self->StageSkillRoot.Get(),
                                           [](StageSkillButton* button, const std::shared_ptr<GdsStageSkill>& skill) {
                                               if (button && skill) button->Init(skill.get(), skill->Turns, true);
                                           });
        });
}

void HistoryStageItemView::RefreshLordSkills() {
    // Works like RefreshStageSkills but with its own template, root and widget list, so the two
    // loads may finish in either order.
    const std::vector<std::shared_ptr<GdsStageSkill>> skills = ModelView().LordSkills;
    Utility::SetActive(LordSkillRoot, !skills.empty());
    if (skills.empty()) return;
    UiLordSkill::LordSkillTemplateAsync(
        [ref = engine::Ref<HistoryStageItemView>(this), skills](const engine::Template* loaded) {
            HistoryStageItemView* self = ref.Get();
            if (!self) return;
            FollowSkills<UiLordSkill>(self->_lordSkills, skills, loaded, self->LordSkillRoot.Get(),
                                      [](UiLordSkill* widget, const std::shared_ptr<GdsStageSkill>& skill) {
                                          if (widget && skill) widget->SetData(skill.get(), true);
                                      });
        });
}

void HistoryStageItemView::OnStageClick() {
    HistoryStageItemModelView& model = ModelView();
    // A locked stage ignores the tap before the click sound is played.
    if (model.StageOpenEnum == PvePlotOpenEnum::Locked) return;
    StartupHooks::PlayNormalButtonClick();
    // Stored indexes count from 0 while the key counts from 1: season 1, province index 0 and
    // stage index 2 give "s1p1s3".
    const std::string key = base::Format(StoryKeyFormat, model.Season, model.ProvinceIndex + 1, model.StageIndex + 1);
    // The story may outlast this entry, so the continuation keeps the tapped stage.
    std::function<void()> continuation = [romanceId = model.RomanceId, season = model.Season,
                                          province = model.ProvinceIndex, stage = model.StageIndex] {
        // A fresh model is filled from the four captured values, because the lambda holds no
        // pointer to the entry or to its model.
        HistoryStageItemModelView picked;
        picked.RomanceId = romanceId;
        picked.Season = season;
        picked.ProvinceIndex = province;
        picked.StageIndex = stage;
        // The selection is made before the page is requested, so it is in place when
        // StageDetailPage opens.
        picked.Select();
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi("StageDetailPage",
                            std::map<std::string, std::string>{{"romanceId", romanceId},
                                                               {"province", std::to_string(province)},
                                                               {"stage", std::to_string(stage)}});
    };
    try {
        // Opening the page is left to the receiver of this message, which gets the continuation
        // along with the key; nothing after the call opens it on the normal path.
        Messenger::Broadcast<std::string, std::function<void()>>(StoryLineListener::StageBegin, key, continuation);
    } catch (const std::exception& e) {
        // Without the story listener the stage opens at once.
        engine::Log::Warning(std::string("HistoryStageItemView: ") + e.what());
        continuation();
    }
}

void HistoryStageItemView::RegisterType() {
    using engine::AddField;
    using V = HistoryStageItemView;
    // Repeated calls are harmless: a name that is already registered ends the call before any
    // field is added again.
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseEndOfFrame);
    AddField(type, "LockedPanel", &V::LockedPanel);
    AddField(type, "InProgressPanel", &V::InProgressPanel);
    AddField(type, "PassedPanel", &V::PassedPanel);
    AddField(type, "GetAccount", &V::GetAccount);
    AddField(type, "FullAccount", &V::FullAccount);
    AddField(type, "RewardIcon", &V::RewardIcon);
    AddField(type, "StageButton", &V::StageButton);
    AddField(type, "StageSkillRoot", &V::StageSkillRoot);
    AddField(type, "LordSkillRoot", &V::LordSkillRoot);
    AddField(type, "StageTitle", &V::StageTitle);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "AllPassedColor", &V::AllPassedColor);
}

// ---- HistoryBookTimeAxisButton

void HistoryBookTimeAxisButton::SetData(const std::string& romanceId, int32_t provinceIndex) {
    _romanceId = romanceId;
    _provinceIndex = provinceIndex;
    Refresh();
}

void HistoryBookTimeAxisButton::Refresh() {
    // The lookup goes from the romance to its season through Chapter, then by index to a province
    // id. If any step finds nothing, the method returns and the texts keep their former content.
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, _romanceId);
    const GdsSeason* season = romance ? OptionalRecord(GdsManager::IdSeasonDictionary, romance->Chapter) : nullptr;
    // The negative test comes before the cast, since a negative index would turn into a huge
    // unsigned number; an index equal to the size is rejected as well.
    if (!season || _provinceIndex < 0 || static_cast<size_t>(_provinceIndex) >= season->Provinces.size()) return;
    const std::string& provinceId = season->Provinces[_provinceIndex];
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
    if (!province) return;
    SetText(ButtonText, I18N::GetString(province->RomanceButtonText.value_or("")));
    // The gained count is looked up by romance and province index, the total by province id alone.
    SetText(CurRewardsCount,
            std::to_string(BookModelView::GetHistoryProvinceGainRewardsCount(_romanceId, _provinceIndex)));
    SetText(TotalRewardsCount, std::to_string(BookModelView::GetHistoryProvinceAllRewardsCount(provinceId)));
}

void HistoryBookTimeAxisButton::OnEnable() {
    // The index is read when the click happens, so a SetData call made while the button is enabled
    // is respected without adding the listener again.
    clickToken_ = Utility::AddButtonClickListener(TimeAxisButton, [this] { OnClickEvent.Invoke(_provinceIndex); });
}

void HistoryBookTimeAxisButton::OnDisable() {
    Utility::RemoveButtonClickListener(TimeAxisButton, clickToken_);
    clickToken_ = 0;
}

void HistoryBookTimeAxisButton::RegisterType() {
    using engine::AddField;
    using V = HistoryBookTimeAxisButton;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseNone);
    AddField(type, "ButtonText", &V::ButtonText);
    AddField(type, "CurRewardsCount", &V::CurRewardsCount);
    AddField(type, "TotalRewardsCount", &V::TotalRewardsCount);
    AddField(type, "TimeAxisButton", &V::TimeAxisButton);
    AddField(type, "SelectedSprite", &V::SelectedSprite);
}

// ---- HistoryGestureUtil

void HistoryGestureUtil::OnPointerDown(const engine::PointerEvent& event) {
    // Each press starts a new measurement; clearing the flag keeps a drag from an earlier press
    // from counting for this one.
    _pressPosition = event.position;
    _dragged = false;
}

void HistoryGestureUtil::OnDrag(const engine::PointerEvent&) { _dragged = true; }

void HistoryGestureUtil::OnPointerUp(const engine::PointerEvent& event) {
    // A plain tap never sets the flag, so it cannot raise a swipe.
    if (!_dragged) return;
    _dragged = false;
    const float d = _moveDelta;
    // Only the net offset between press and release counts: a finger that moves far right and
    // comes back to its start reports nothing.
    const float dx = event.position.x - _pressPosition.x;
    const float dy = event.position.y - _pressPosition.y;
    if (std::sqrt(dx * dx + dy * dy) < d) return;
    // The horizontal axis is tested first, so with a threshold of 5 an offset of (6, 20) is Right
    // although the vertical part is larger. An offset of (4, 4) is about 5.7 long and passes the
    // length test, yet reaches 5 on neither axis and raises no event.
    if (dx >= d)
        OnFingerMove.Invoke(DragDirection::Right);
    else if (dx <= -d)
        OnFingerMove.Invoke(DragDirection::Left);
    else if (dy >= d)
        OnFingerMove.Invoke(DragDirection::Up);
    else if (dy <= -d)
        OnFingerMove.Invoke(DragDirection::Down);
}

void HistoryGestureUtil::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<HistoryGestureUtil>(TypeName, engine::PhaseNone);
    // The threshold is the one registered field; press position and drag flag are run-time state.
    engine::AddField(type, "_moveDelta", &HistoryGestureUtil::_moveDelta);
}
