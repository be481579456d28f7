/*
 * Fills one row of an arena's fight history from a record and turns its two buttons into an event
 * and a player pop-up. SetData keeps the record, writes the parts the arena kinds share and hides
 * the revenge button; the switch on the arena type then adds or overrides what differs, so the
 * shared part has to run first. The click handlers read the kept record instead of the widgets.
 * Button listeners last from OnEnable to OnDisable, while the row template and RevengeAction are
 * static and shared by the rows.
 */
#include "features/arena/match/ArenaRecordItem.h"

#include "features/arena/match/ArenaRows.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/PlayerAvatarUi.h"

using PlinthUtils::Utility;

namespace {

// A row whose layout lacks the text is skipped, so callers need no test of their own.
void SetColor(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (engine::Text* widget = text.Get()) widget->color = color;
}

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* widget = button.Get()) widget->GetNode()->SetActive(shown);
}

}  // namespace

// The empty result has an effect in the attacker tests: without a player state, a record that
// names an attacker counts as attacked by the other player.
std::string ArenaRecordItem::OwnId() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->Id : std::string();
}

// A null record is stored too: the widgets stay as they were, but both buttons stop acting because
// their handlers test _record.
void ArenaRecordItem::SetData(const std::shared_ptr<ArenaRecord>& record, GdsEnumArenaType arenaType) {
    _record = record;
    if (!record) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string ownId = OwnId();
    // 1. The age from the mirror's update time.
    Utility::SetTextContent(
        TimeText, Foundation::Utility::TimestampDurationConversion(user ? user->UpdateTime : 0, record->Time));
    // 2.
    if (PlayerAvatarUi* avatar = Avatar.Get()) avatar->SetPlayerAvatarData(record->Avatar, record->Level);
    Utility::SetTextContent(Name, record->Name);
    // The win tip follows the result alone. The lose tip is left to the switch, because the junior
    // arena holds it back while strike-backs remain.
    Utility::SetActive(WinTip, record->Win);
    // 3. Who attacked; neither flag without an attacker.
    const bool ownAttack = !record->AttackerId.empty() && record->AttackerId == ownId;
    // Not simply the opposite of ownAttack. With the own id "7", attacker "7" sets ownAttack, "9"
    // sets otherAttack and an empty id sets neither.
    const bool otherAttack = !record->AttackerId.empty() && record->AttackerId != ownId;
    Utility::SetActive(AttackerFlag, ownAttack);
    Utility::SetActive(DefenderFlag, otherAttack);
    // 4. A change of 0 or more carries its plus sign.
    const int32_t change = record->LaurelChange;
    // std::to_string brings the minus sign itself: -12 gives "-12", 0 gives "+0" and 15 gives
    // "+15".
    Utility::SetTextContent(LaurelChangeText, change < 0 ? std::to_string(change) : "+" + std::to_string(change));
    SetColor(LaurelChangeText, change < 0 ? LoseColor : WinColor);
    // Hidden first for whatever kind follows, as only the junior case can show it again. Rows are
    // pooled, so without this a reused row could keep the button of an earlier record.
    SetButtonShown(RevengeButton, false);
    switch (arenaType) {
        case GdsEnumArenaType::Tournament:
            // 5.
            Utility::SetActive(LoseTip, !record->Win);
            SetColor(LaurelChangeKeyText, change < 0 ? LoseColor : WinColor);
            // An unchanged score shows neither caption nor value, which replaces the "+0" written
            // above.
            if (change == 0) {
                Utility::SetTextContent(LaurelChangeKeyText, std::string());
                Utility::SetTextContent(LaurelChangeText, std::string());
            }
            break;
        case GdsEnumArenaType::Senior:
            // 6.
            Utility::SetActive(LoseTip, !record->Win);
            // The caption's bound differs from the tournament's: a change of 0 takes LoseColor
            // here.
            SetColor(LaurelChangeKeyText, change <= 0 ? LoseColor : WinColor);
            break;
        case GdsEnumArenaType::Junior: {
            // 7. A lost fight with strike-backs left that can still be answered.
            const bool canAnswer = !record->Win && record->Flag != 0 && record->RevengeTimes > 0;
            // A lost fight with Flag 1 and RevengeTimes 2 shows the button; a win, Flag 0 or
            // RevengeTimes 0 leaves it hidden.
            SetButtonShown(RevengeButton, canAnswer);
            // The caption has to agree with the flag RevengeClick sends, which repeats the same
            // attacker test.
            Utility::SetTextContent(RevengeButtonText,
                                    I18N::GetString(otherAttack ? "ui_arena_revenge" : "ui_arena_fight_again"));
            const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
            // Strike-backs left over the number allowed, such as "2/3"; without the setting record
            // the second number is 0.
            Utility::SetTextContent(FightBackTimesText, std::to_string(record->RevengeTimes) + "/" +
                                                            std::to_string(setting ? setting->RevengeTimes : 0));
            // Needs a count of exactly 0 where the button needs more than 0, so the two do not
            // appear together.
            Utility::SetActive(LoseTip, !record->Win && record->RevengeTimes == 0);
            // Both flag texts are written although at most one of the flags is shown; a record
            // that is itself a revenge reads the same on either side.
            Utility::SetTextContent(
                AttackerFlagText,
                I18N::GetString(record->IsRevenge ? "ui_arena_record_revenged" : "ui_arena_record_challenger"));
            Utility::SetTextContent(
                DefenderFlagText,
                I18N::GetString(record->IsRevenge ? "ui_arena_record_revenged" : "ui_arena_record_challenged"));
            break;
        }
        default:
            break;
    }
}

// The row only raises the event. The season and energy checks and the lookup of the opponent
// belong to the listener, such as ArenaRecordPopupView::StartRevenge.
void ArenaRecordItem::RevengeClick() {
    if (!_record) return;
    const std::string ownId = OwnId();
    const bool revenge = !_record->AttackerId.empty() && _record->AttackerId != ownId;
    RevengeAction.Invoke(_record->TargetId, revenge, _record->Id);
}

void ArenaRecordItem::DetailClick() {
    if (!_record) return;
    // The arena comes from the record itself, not from the type given to SetData.
    ViewHelper::ShowPlayerPopInfoView(_record->TargetId, _record->Name, _record->ArenaId, GdsEnumSpecialTeamType::None,
                                      "");
}

// The tokens are kept so that OnDisable can remove these very listeners; left in place, they would
// pile up and one click would run its handler several times.
void ArenaRecordItem::OnEnable() {
    if (RevengeButton) _revengeToken = Utility::AddButtonClickListener(RevengeButton, [this] { RevengeClick(); });
    if (PlayerDetailBtn) _detailToken = Utility::AddButtonClickListener(PlayerDetailBtn, [this] { DetailClick(); });
}

void ArenaRecordItem::OnDisable() {
    if (RevengeButton && _revengeToken) Utility::RemoveButtonClickListener(RevengeButton, _revengeToken);
    if (PlayerDetailBtn && _detailToken) Utility::RemoveButtonClickListener(PlayerDetailBtn, _detailToken);
    _revengeToken = 0;
    _detailToken = 0;
}

void ArenaRecordItem::ArenaRecordItemTemplateAsync(std::function<void(const engine::Template*)> callback) {
    // With the template already cached, the callback runs before this returns, so callers must
    // have their state ready before the call.
    arena_rows::CachedTemplateAsync(_template, Path, std::move(callback));
}

void ArenaRecordItem::ResetStaticFields() {
    RevengeAction.Clear();
    _template = nullptr;
}

void ArenaRecordItem::RegisterType() {
    using engine::AddField;
    using V = ArenaRecordItem;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("ArenaRecordItem", engine::PhaseNone);
    AddField(type, "TimeText", &V::TimeText);
    AddField(type, "Avatar", &V::Avatar);
    AddField(type, "Name", &V::Name);
    AddField(type, "RevengeButton", &V::RevengeButton);
    AddField(type, "RevengeButtonText", &V::RevengeButtonText);
    AddField(type, "WinTip", &V::WinTip);
    AddField(type, "LoseTip", &V::LoseTip);
    AddField(type, "PlayerDetailBtn", &V::PlayerDetailBtn);
    AddField(type, "LaurelChangeKeyText", &V::LaurelChangeKeyText);
    AddField(type, "LaurelChangeText", &V::LaurelChangeText);
    AddField(type, "WinColor", &V::WinColor);
    AddField(type, "LoseColor", &V::LoseColor);
    AddField(type, "AttackerFlag", &V::AttackerFlag);
    AddField(type, "DefenderFlag", &V::DefenderFlag);
    AddField(type, "AttackerFlagText", &V::AttackerFlagText);
    AddField(type, "DefenderFlagText", &V::DefenderFlagText);
    AddField(type, "FightBackTimesText", &V::FightBackTimesText);
}
