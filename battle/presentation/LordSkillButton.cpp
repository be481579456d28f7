/*
 * Runs the button of a stage skill: a countdown of turns, a skill tip while held and a cast on a
 * tap. SetData starts the countdown and RefreshTurns redraws it with each new value. Press and
 * Release share a flag that tells a hold from a tap, and a tap sends a command to the board at
 * zero turns.
 */
#include "battle/presentation/LordSkillButton.h"

#include <string>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/presentation/MonsterModelView.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/units/GdsStageSkill.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

void LordSkillButton::SetData(const GdsStageSkill* skill, int32_t index) {
    _gdsStageSkill = skill;
    _index = index;
    // The countdown starts from the record's first-turn value; a null skill starts at 0.
    _turns = skill ? skill->FirstTurns : 0;
    if (const GdsSkill* effect = skill ? skill->SkillEffect() : nullptr) {
        const engine::Ref<engine::Image> icon = SkillIcon;
        GetSpriteUtil::GetSpriteAsync(
            effect->Icon,
            [icon](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* image = icon.Get()) image->sprite = sprite;
            },
            this);
    }
    RefreshTurns(_turns);
}

void LordSkillButton::RefreshTurns(int32_t turns) {
    // Undoes the lock that OnTap sets after a cast. The leading :: is needed because the member
    // RepeatButton hides the type of the same name.
    if (::RepeatButton* button = RepeatButton.Get()) button->Interactive = true;
    _turns = turns;
    // With 3 turns left the inactive frame and the text "3" show; at 0 the active frame and effect
    // replace them and the text is emptied.
    Utility::SetActive(InactiveFrame, turns > 0);
    Utility::SetActive(ActiveFrame, turns == 0);
    Utility::SetActive(ActiveEffect, turns == 0);
    Utility::SetTextContent(TurnText, turns == 0 ? std::string() : std::to_string(turns));
}

void LordSkillButton::OnEnable() {
    ::RepeatButton* button = RepeatButton.Get();
    if (!button) return;
    _subscriptions.push_back(button->Press.Subscribe([this] { OnHold(); }));
    _subscriptions.push_back(button->Release.Subscribe([this] { OnRelease(); }));
}

void LordSkillButton::OnDisable() {
    // Dropping the subscriptions here keeps repeated enabling from piling up handlers, since
    // OnEnable appends to the list.
    _subscriptions.clear();
    _floatView = {};
}

void LordSkillButton::OnHold() {
    // Set before the window is requested, so that the release ending this hold is not taken for a
    // tap.
    _longPressTriggered = true;
    const GdsSkill* effect = _gdsStageSkill ? _gdsStageSkill->SkillEffect() : nullptr;
    const std::string skillId = effect ? effect->Id : std::string();
    // The window callback goes through this reference and gives up if the button or the window no
    // longer exists.
    const engine::Ref<LordSkillButton> self(this);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Monster, [self, skillId](FloatView* view) {
        LordSkillButton* button = self.Get();
        if (!view || !button) return;
        button->_floatView = engine::Ref<FloatView>(view);
        ::FloatTarget* anchor = button->FloatTarget.Get();
        // The tip hangs on the FloatTarget's node with its alignment and offsets; without one it
        // uses the button's own node, top middle, with offsets of 0.
        engine::Node* target = anchor ? anchor->GetNode() : button->GetNode();
        const FloatViewAlignmentType alignment =
            anchor ? anchor->FloatViewAlignmentType : FloatViewAlignmentType::TopMiddle;
        view->SkillSetData(target, skillId, 1, 0, 0, alignment, anchor ? anchor->DisX : 0, anchor ? anchor->DisY : 0);
    });
}

void LordSkillButton::OnRelease() {
    if (FloatView* view = _floatView.Get()) view->Hide();
    if (!_longPressTriggered) OnTap();
    // Reset after the test, so the next press starts as a possible tap again.
    _longPressTriggered = false;
}

void LordSkillButton::OnTap() {
    // A cast needs an unmasked, idle board, a fight still running and a countdown at exactly 0.
    if (GateView::ActivePawnBoardMask() || GateView::PawnBoardStateEnum != PawnBoardStateEnum::Idle ||
        AbstractBattleCommand::FightData().BattleHasEnd || _turns != 0)
        return;
    const auto& selected = MonsterModelView::SelectMonsterModelView();
    // Without a selected monster the target index is -1. The command is a local whose address is
    // passed on, so the pointer is valid only until OnTap returns.
    LordSkillCommand command(_index, selected ? selected->Index() : -1);
    GateView::UpdateState(&command);
    // Stays off until the next RefreshTurns, which SetData also calls.
    if (::RepeatButton* button = RepeatButton.Get()) button->Interactive = false;
}

void LordSkillButton::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<LordSkillButton>("LordSkillButton", engine::PhaseNone);
    engine::AddField(type, "SkillIcon", &LordSkillButton::SkillIcon);
    engine::AddField(type, "TurnText", &LordSkillButton::TurnText);
    engine::AddField(type, "InactiveFrame", &LordSkillButton::InactiveFrame);
    engine::AddField(type, "ActiveFrame", &LordSkillButton::ActiveFrame);
    engine::AddField(type, "ActiveEffect", &LordSkillButton::ActiveEffect);
    engine::AddField(type, "RepeatButton", &LordSkillButton::RepeatButton);
    engine::AddField(type, "FloatTarget", &LordSkillButton::FloatTarget);
}
