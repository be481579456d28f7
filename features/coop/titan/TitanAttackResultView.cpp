/*
 * Shows the outcome of a titan fight and leads the player out of the battle. Until
 * TitanFightEndCommand holds a reply only the waiting panel is shown; after that the model
 * combines the reply with the alliance and user mirrors, and Refresh fills the info panel. Later
 * titan pushes refresh health and rank while the panel is open, so _recordJudged makes sure that
 * the personal best is compared, and a new one saved, once for each reply. The buttons close the
 * battle UI and switch the HUD and the scene, or open the list of top attackers.
 */
#include "features/coop/titan/TitanAttackResultView.h"

#include <limits>
#include <memory>

#include "base/Conversions.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "features/alliance/model/AllianceData.h"
#include "features/coop/titan/Titan.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/hud/HudView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

using PlinthUtils::Utility;

// Null while the HUD's node is not in the UI layer or lacks the component, so the callers test it.
HudView* Hud() {
    engine::Node* node = UiLayer::GetUiNode(HudView::Name);
    return node ? node->GetComponent<HudView>() : nullptr;
}

}  // namespace

float TitanAttackResultModelView::HpRatio() const {
    if (TitanTotalHp <= 0) return 0;
    // The division is done in doubles and only the share is narrowed, so large health values keep
    // their precision until then.
    return static_cast<float>(static_cast<double>(TitanLeftHp) / static_cast<double>(TitanTotalHp));
}

void TitanAttackResultModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo&) {
            // A command without a name becomes an empty string, which matches neither name below.
            const std::string name = command.Name().value_or(std::string());
            // Other stages of the same command are ignored, because the result is read from the
            // reply.
            if (name == TitanFightEndCommand::WireName && stage == AbstractCommand::CommandExecuteEnum::Response) {
                // Each fight's reply is judged against the best afresh.
                _recordJudged = false;
                // Raised after the flag is cleared; an update running from this event would
                // otherwise keep the last fight's verdict.
                InvokeDataChangeEvent();
            } else if (name == PushTitanCommand::WireName) {
                InvokeDataChangeEvent();
            }
        });
    ModelViewBase::Activate();
}

void TitanAttackResultModelView::Deactivate() {
    _success.Reset();
    ModelViewBase::Deactivate();
}

void TitanAttackResultModelView::UpdateInternalData() {
    if (!TitanFightEndCommand::GetResponse) {
        // While no reply is there the flag is held clear, so the next one is judged.
        _recordJudged = false;
        return;
    }
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const GdsMonster* monster = alliance ? alliance->GetTitanMonster() : nullptr;
    // Leaves the flag as it is: a reply that arrives before the titan's records is still judged by
    // a later update.
    if (!monster || !alliance->Titan) return;
    const Titan& titan = *alliance->Titan;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    TitanName = I18N::GetString(monster->DisplayName);
    // Once judged, the best on show stays the one the fight was compared with. The update command
    // below may raise the stored value, and reading it again after a push would then show the new
    // damage as the old best.
    if (!_recordJudged) HighestDamage = user ? user->MaxTitanDamage : 0;
    TitanTotalHp = monster->GetHealth(titan.Level);
    TitanLeftHp = alliance->GetTitanHp();
    ShowCountDownTime = TitanLeftHp > 0;
    // A 64-bit difference narrowed to the 32-bit count, saturating rather than wrapping.
    const int64_t left = titan.EndTime - (user ? user->UpdateTime : 0);
    // The time is measured from the user's last update. Without a user the whole end time is the
    // difference, and 5000000000 would become 2147483647.
    LeftTime = base::SaturateToInt32(static_cast<double>(left));
    MyDamage = TitanFightEndCommand::Damage;
    if (!_recordJudged) {
        // Strictly greater: with a best of 900, a hit of 900 is no record and 901 is.
        IsNewRecord = HighestDamage < MyDamage;
        if (IsNewRecord)
            if (auto update =
                    UpdateMaxTitanDamageCommand::ForFight(Foundation::Utility::GetServerTimeStamp(), user, MyDamage))
                update->Execute();
        // Set with or without a record, so a later push neither compares again nor sends a second
        // update.
        _recordJudged = true;
    }
    OldRank = TitanFightEndCommand::OldRank;
    NewRank = TitanFightEndCommand::NewRank;
    // A player without an entry in the damage list keeps the total from before.
    if (user)
        if (const auto mine = titan.Damages.find(user->Id); mine != titan.Damages.end())
            PlayerTotalDamage = mine->second;
}

void TitanAttackResultView::Refresh() {
    const TitanAttackResultModelView& model = ModelView();
    if (!TitanFightEndCommand::GetResponse) {
        Utility::SetActive(WaitingPanel, true);
        Utility::SetActive(InfoPanel, false);
        return;
    }
    Utility::SetActive(WaitingPanel, false);
    Utility::SetActive(InfoPanel, true);
    Utility::SetActive(NewRecordNode, model.IsNewRecord);
    Utility::SetTextContent(TitanNameText, model.TitanName);
    Utility::SetTextContent(HighestDamageText, model.HighestDamage);
    Utility::SetTextContent(HpText, std::to_string(model.TitanLeftHp) + "/" + std::to_string(model.TitanTotalHp));
    Utility::SetSlider(HpSlider, model.HpRatio());
    Utility::SetActive(CountDownBackground, model.ShowCountDownTime);
    if (ShowTimeText* timer = EscapeTimer.Get(); timer && model.ShowCountDownTime)
        timer->SetTime(model.LeftTime, true, nullptr, false);
    Utility::SetTextContent(DamageText, model.MyDamage);
    Utility::SetTextContent(TopPlayerNameText, model.TopPlayerName);
    Utility::SetInteractable(AttackAgainButton, model.TitanLeftHp > 0);
    Utility::SetTextContent(TotalDamageText, model.PlayerTotalDamage);
    // Ranks count from 0, so the first place is stored as 0 and shown as 1.
    Utility::SetTextContent(RankText, static_cast<int64_t>(model.NewRank) + 1);
    // An old rank of -1 means there was none to rise from. Smaller is better: from 4 to 1 is a
    // rise of 3, shown with rank 2.
    const bool rose = model.OldRank != -1 && model.NewRank < model.OldRank;
    Utility::SetActive(RankRiseNode, rose);
    if (rose) Utility::SetTextContent(RankRiseText, static_cast<int64_t>(model.OldRank) - model.NewRank);
}

void TitanAttackResultView::AttackAgainClick() {
    // The same limit that Refresh puts on the button, tested again at the click: a titan without
    // health cannot be attacked.
    if (ModelView().TitanLeftHp < 1) return;
    ViewHelper::CloseBattleUiView();
    // The HUD may be missing; the scene is switched all the same.
    if (HudView* hud = Hud()) hud->SwitchToCityOrMap(SceneEnum::Map);
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::TitanView, AllianceViewPageType::TiTansPanel);
    SceneController::SwitchToScene(SceneEnum::Map);
}

void TitanAttackResultView::GoToMapClick() {
    ViewHelper::CloseBattleUiView();
    SceneController::SwitchToScene(SceneEnum::Map);
    if (HudView* hud = Hud()) hud->SwitchToCityOrMap(SceneEnum::Map);
    CloseMethod();
}

void TitanAttackResultView::MoreClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(TopAttackersViewName);
}

// Gives the escape button the same way out as the close button. The callback holds a reference and
// not the bare pointer, so it does nothing once the view is gone.
std::function<void()> TitanAttackResultView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<TitanAttackResultView>(this)] {
        if (TitanAttackResultView* view = ref.Get()) view->CloseClick();
    };
}

void TitanAttackResultView::CloseClick() {
    ViewHelper::CloseBattleUiView();
    GoBack();
    CloseMethod();
}

void TitanAttackResultView::GoBack() {
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::TitanView, AllianceViewPageType::TiTansPanel);
    HudView* hud = Hud();
    // Without a HUD the scene is left alone as well; only the alliance page has been asked for.
    if (!hud) return;
    // Read before any switch below, since switching scenes may change it.
    const SceneEnum last = SceneController::LastScene;
    // Going back to a battle scene would lead into a fight that is over, so the map is used
    // instead.
    if (last == SceneEnum::Battle || last == SceneEnum::Gve) {
        hud->SwitchToCityOrMap(SceneEnum::Map);
        SceneController::SwitchToScene(SceneEnum::Map);
    } else {
        // The HUD is set to the same scene that the next call returns to, so the two agree.
        hud->SwitchToCityOrMap(last);
        SceneController::BackToLastScene();
    }
}

void TitanAttackResultView::BeforeBaseOnEnable() {
    _buttons.Bind(AttackAgainButton, [this] { AttackAgainClick(); });
    _buttons.Bind(GoToMapButton, [this] { GoToMapClick(); });
    _buttons.Bind(MoreButton, [this] { MoreClick(); });
    _buttons.Bind(CloseButton, [this] { CloseClick(); });
}

void TitanAttackResultView::BeforeBaseOnDisable() {
    _buttons.Clear();
    // The next opening then does not start with the old result; Refresh shows the panel again once
    // a reply is there.
    Utility::SetActive(InfoPanel, false);
}

void TitanAttackResultView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and leaves, so the fields are added once.
    if (registry.Find(Name)) return;
    using V = TitanAttackResultView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "WaitingPanel", &V::WaitingPanel);
    engine::AddField(type, "InfoPanel", &V::InfoPanel);
    engine::AddField(type, "NewRecordNode", &V::NewRecordNode);
    engine::AddField(type, "TitanNameText", &V::TitanNameText);
    engine::AddField(type, "HighestDamageText", &V::HighestDamageText);
    engine::AddField(type, "HpText", &V::HpText);
    engine::AddField(type, "HpSlider", &V::HpSlider);
    engine::AddField(type, "CountDownBackground", &V::CountDownBackground);
    engine::AddField(type, "EscapeTimer", &V::EscapeTimer);
    engine::AddField(type, "DamageText", &V::DamageText);
    engine::AddField(type, "TopPlayerNameText", &V::TopPlayerNameText);
    engine::AddField(type, "TotalDamageText", &V::TotalDamageText);
    engine::AddField(type, "RankText", &V::RankText);
    engine::AddField(type, "RankRiseNode", &V::RankRiseNode);
    engine::AddField(type, "RankRiseText", &V::RankRiseText);
    engine::AddField(type, "AttackAgainButton", &V::AttackAgainButton);
    engine::AddField(type, "GoToMapButton", &V::GoToMapButton);
    engine::AddField(type, "MoreButton", &V::MoreButton);
    engine::AddField(type, "CloseButton", &V::CloseButton);
}
