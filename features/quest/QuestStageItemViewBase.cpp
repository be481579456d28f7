/*
 * Draws a stage item from the StageLook that the derived view supplies. Refresh takes one look,
 * switches the state nodes, path dots and immunity icon, and then, for a stage not yet cleared,
 * fills in cost, power, titles, rewards and skill buttons. Between OnEnable and OnDisable the view
 * also listens for taps and player data changes; a resource change only recolours the cost. The
 * skill button template is requested by PreparePreLoadResources and picked up by the first Refresh
 * that finds it loaded.
 */
#include "features/quest/QuestStageItemViewBase.h"

#include <memory>

#include "base/CompositeFormat.h"
#include "base/EnumNames.h"
#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/map/PlotPathView.h"
#include "features/quest/QuestStageFacts.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;
using quest_stage::WorldEnergyCost;

}  // namespace

void QuestStageItemViewBase::AddLookFields(engine::ComponentType& type) {
    using engine::AddField;
    using V = QuestStageItemViewBase;
    // The strings are field names separate from the C++ members: renaming a member leaves its
    // string as it was, and the two have to be kept paired by hand.
    AddField(type, "FightCostText", &V::FightCostText);
    AddField(type, "TeamPowerText", &V::TeamPowerText);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "StageIndexNumText", &V::StageIndexNumText);
    AddField(type, "StageTitleText", &V::StageTitleText);
    AddField(type, "LockedObject", &V::LockedObject);
    AddField(type, "CurrentObject", &V::CurrentObject);
    AddField(type, "PassedObject", &V::PassedObject);
    AddField(type, "CostListObject", &V::CostListObject);
    AddField(type, "PassedTextObject", &V::PassedTextObject);
    AddField(type, "QuestStageButton", &V::QuestStageButton);
    AddField(type, "PlotPathList", &V::PlotPathList);
    AddField(type, "PlatPathObject", &V::PlatPathObject);
    AddField(type, "CheckOkColor", &V::CheckOkColor);
    AddField(type, "CheckFailedColor", &V::CheckFailedColor);
    AddField(type, "WorldEnergyFloatTarget", &V::WorldEnergyFloatTarget);
    AddField(type, "TeamPowerFloatTarget", &V::TeamPowerFloatTarget);
    AddField(type, "SkillPanel", &V::SkillPanel);
    AddField(type, "ReflectIcon", &V::ReflectIcon);
}

// The callbacks registered here capture this view's bare pointer, so OnDisable has to undo each of
// them.
void QuestStageItemViewBase::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The token identifies this listener, which lets OnDisable remove it from the button.
    _buttonToken = Utility::AddButtonClickListener(QuestStageButton, [this] { OnButtonClick(); });
    _dataChange = AnyDataChangeListener::AnyDataChangeEvent.Subscribe(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo&) { OnAnyDataChange(kind); });
    if (FloatTarget* target = WorldEnergyFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowCostTip(a, x, y); };
    if (FloatTarget* target = TeamPowerFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowPowerTip(a, x, y); };
}

// Mirrors OnEnable: the hooks are taken off before the base class handles the disable, so a later
// tap or data change no longer reaches this view.
void QuestStageItemViewBase::OnDisable() {
    Utility::RemoveButtonClickListener(QuestStageButton, _buttonToken);
    // 0 is the field's initial value and stands for no registered listener.
    _buttonToken = 0;
    _dataChange.Reset();
    if (FloatTarget* target = WorldEnergyFloatTarget.Get()) target->ClickDownEvent = nullptr;
    if (FloatTarget* target = TeamPowerFloatTarget.Get()) target->ClickDownEvent = nullptr;
    // The skill buttons go with the disable; a later Refresh asks for them again through
    // RefreshItemList.
    ViewHelper::DespawnAll(&_stageSkillButtons);
    ViewBaseComponent::OnDisable();
}

// The path has to be the same one Refresh compares against when it searches the loaded resources.
void QuestStageItemViewBase::PreparePreLoadResources() { AddPreloadTemplate(StageSkillButton::Path); }

// All state nodes go dark, so a stage without a record looks neither locked, current nor passed.
void QuestStageItemViewBase::ShowDefaultData() {
    for (const engine::NodeRef* node : {&LockedObject, &CurrentObject, &PassedObject, &PassedTextObject})
        Utility::SetActive(*node, false);
    for (const engine::Ref<engine::Text>* text : {&FightCostText, &TeamPowerText, &StageTitleText})
        Utility::SetTextContent(*text, "");
}

void QuestStageItemViewBase::Refresh() {
    // Taken once, so the whole drawing works from the same state, last flag and dot count.
    const StageLook look = Look();
    if (!look.Stage) {
        // A pooled item keeps nothing of the stage it showed before.
        ShowDefaultData();
        return;
    }
    const GdsStage& stage = *look.Stage;
    // Only a loaded resource is accepted. If none is ready the pointer stays null and the next
    // Refresh searches again; once found, the search is not repeated.
    if (!_stageSkillTemplate) {
        for (const auto& unit : AllLoadResourceUnit)
            if (unit && unit->Loaded && unit->Resource && unit->ResourcePath == StageSkillButton::Path) {
                _stageSkillTemplate = unit->Resource;
                // Null when the template's root is missing or lacks the component;
                // RefreshStageSkills then draws nothing.
                _stageSkillButton =
                    unit->Resource->Root() ? unit->Resource->Root()->GetComponent<StageSkillButton>() : nullptr;
                break;
            }
    }

    const bool locked = look.State == PvePlotOpenEnum::Locked;
    const bool current = look.State == PvePlotOpenEnum::InProgress;
    const bool passed = look.State == PvePlotOpenEnum::Complete;
    // Each node is set in both directions, because a reused item may still show the look of its
    // previous stage.
    Utility::SetActive(LockedObject, locked);
    Utility::SetActive(CurrentObject, current);
    Utility::SetActive(PassedObject, passed);
    Utility::SetActive(CostListObject, !passed);
    if (RewardList.Get()) RewardList->GetNode()->SetActive(!passed);
    if (StageTitleText.Get()) StageTitleText->GetNode()->SetActive(!passed);
    Utility::SetActive(PassedTextObject, passed);

    // The path leads on to the next stage, so the last one has none.
    Utility::SetActive(PlatPathObject, !look.IsLast);
    for (size_t i = 0; i < PlotPathList.size(); ++i) {
        PlotPathView* path = PlotPathList[i].Get();
        if (!path) continue;
        // With four dots and DotNum 2, dots 0 and 1 show and 2 and 3 hide; a DotNum above the list
        // size shows all there are. Casting the index keeps the comparison signed: a negative
        // DotNum would otherwise turn into a huge unsigned value and show them all.
        path->GetNode()->SetActive(static_cast<int32_t>(i) < look.DotNum);
        path->SetData(passed);
    }

    if (engine::Image* icon = ReflectIcon.Get()) {
        if (stage.ReflectIcon != ElementEnum::None) {
            icon->GetNode()->SetActive(true);
            // The sprite may arrive after this call has returned, so the callback holds a Ref and
            // asks it for the image again instead of keeping the bare pointer.
            const engine::Ref<engine::Image> image(icon);
            GetSpriteUtil::GetSpriteAsync(
                quest_stage::ImmuneIconPath(stage.ReflectIcon),
                [image](const engine::AssetRef& sprite, engine::Object*) {
                    if (engine::Image* target = image.Get()) target->sprite = sprite;
                },
                icon);
        } else {
            // Hidden explicitly, since a reused item may have shown an element for its previous
            // stage.
            icon->GetNode()->SetActive(false);
        }
    }

    // Cost, rewards and title were hidden above for a cleared stage, so filling them is left out.
    if (passed) return;
    Utility::SetTextContent(FightCostText, std::to_string(WorldEnergyCost(stage)));
    Utility::SetTextContent(TeamPowerText, std::to_string(stage.TeamPower));
    // Title is shown as stored, while DisplayName goes through I18N first.
    Utility::SetTextContent(StageIndexNumText, stage.Title);
    Utility::SetTextContent(StageTitleText, I18N::GetString(stage.DisplayName));
    if (::UiYield* rewards = RewardList.Get()) {
        // The rewards come from the stage's first mode. Without its record Init still runs, with a
        // null yield.
        const GdsStageModesData* modes = quest_stage::FirstMode(stage);
        rewards->Init(modes ? modes->FirstFinishYield : nullptr, false, nullptr, true);
    }
    RefreshCostColor(stage);
    RefreshStageSkills(stage);
}

// Kept apart from Refresh so that a change in the player's resources can recolour the cost without
// redrawing the item.
void QuestStageItemViewBase::RefreshCostColor(const GdsStage& stage) {
    engine::Text* text = FightCostText.Get();
    if (!text) return;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const int64_t held = user ? user->WorldEnergy : 0;
    // Holding exactly the cost is enough: at cost 10, 10 held gives the OK colour and 9 the failed
    // one. Without player data 0 is held, so only a stage that costs nothing passes.
    text->color = held < WorldEnergyCost(stage) ? CheckFailedColor : CheckOkColor;
}

void QuestStageItemViewBase::RefreshStageSkills(const GdsStage& stage) {
    engine::Node* panel = SkillPanel.Get();
    // _stageSkillButton is only ever set together with _stageSkillTemplate, so passing this check
    // also means the template dereferenced in the factory below is not null.
    if (!panel || !stage.StageSkills || stage.StageSkills->empty() || !_stageSkillButton) return;
    panel->SetActive(true);
    const engine::Template* source = _stageSkillTemplate;
    // The first callback fills a button from its skill and passes over a null entry. The second
    // supplies a new button under the panel, or null when the instance cannot be made or its root
    // lacks the component.
    RefreshItemList<StageSkillButton, std::shared_ptr<GdsStageSkill>>(
        _stageSkillButtons, &*stage.StageSkills, _stageSkillButton,
        [](StageSkillButton* button, const std::shared_ptr<GdsStageSkill>& skill) {
            if (skill) button->Init(skill.get(), skill->Turns, true);
        },
        panel,
        [source, panel]() -> StageSkillButton* {
            engine::Node* made = ViewHelper::InstantiateTemplate(*source, panel);
            return made ? made->GetComponent<StageSkillButton>() : nullptr;
        });
}

void QuestStageItemViewBase::OnAnyDataChange(UserDataChangeTypeEnum kind) {
    // The cost itself is design data, so only the amount held can change the colour, and other
    // kinds of change are ignored.
    if (kind != UserDataChangeTypeEnum::ResourceChange) return;
    // The look is asked for anew, as the item may have changed its stage or lost it since the last
    // Refresh.
    if (const GdsStage* stage = Look().Stage) RefreshCostColor(*stage);
}

void QuestStageItemViewBase::ShowCostTip(FloatViewAlignmentType alignment, float disX, float disY) {
    // The callback takes copies of this reference and the offsets and uses nothing of the item, so
    // it does not matter to it whether the item still exists when the window is ready.
    const engine::NodeRef target(WorldEnergyFloatTarget.Get() ? WorldEnergyFloatTarget->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->ResourceSetData(target.Get(), PlayerResourceEnum::WorldEnergy, alignment, disX, disY);
    });
}

void QuestStageItemViewBase::ShowPowerTip(FloatViewAlignmentType alignment, float disX, float disY) {
    const engine::NodeRef target(TeamPowerFloatTarget.Get() ? TeamPowerFloatTarget->GetNode() : nullptr);
    // Works like the cost tip, but with text: the name and description of the recommended power
    // are looked up inside the callback, once a window is there to take them.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view)
            view->NormalSetData(target.Get(), FloatViewManager::GetAttrNameByEnum(GameAttrEnum::RecommendPower),
                                FloatViewManager::GetAttrDescByEnum(GameAttrEnum::RecommendPower), alignment, disX,
                                disY);
    });
}
