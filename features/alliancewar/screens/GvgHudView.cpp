/*
 * Drives the war map's HUD from the shared alliance data. War events make the model announce a
 * change; it then derives the war phase and the player's sign-up, and the HUD redraws its buttons,
 * tips and panels from those two values. Opening parameters matter just for the entry tip, whose
 * flag is used up by the first refresh. Button presses act on the model or on other screens, and
 * leaving the map also sends a push registration command and changes the scene.
 */
#include "features/alliancewar/screens/GvgHudView.h"

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/GvgBattleInfo.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/tween/Tweens.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/NoticeTipFade.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;
using HudRespond = ModelViewRespondListener;

// ---- The model ----

bool GvgHudModelView::DataReady() const {
    // An alliance object alone is not enough: its GetData flag must be set as well before the HUD
    // counts as ready.
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->GetData;
}

void GvgHudModelView::Activate() {
    ModelViewBase::Activate();
    // The handlers capture this, so their handles are kept in _subscriptions and dropped in
    // Deactivate, before the base class deactivates.
    _subscriptions.push_back(Hold(HudRespond::AllianceWarAutoRefreshEvent, [this] { SetData(); }));
    _subscriptions.push_back(Hold(HudRespond::GetGvgSceneDataEvent, [this] { SetData(); }));
    _subscriptions.push_back(Hold(HudRespond::GetGvgInfoEvent, [this] { SetData(); }));
    _subscriptions.push_back(
        Hold(HudRespond::PushAllianceWarPlayerEvent, [this](const std::vector<TeamStatusChange>&) { RefreshView(); }));
}

void GvgHudModelView::Deactivate() {
    _subscriptions.clear();
    ModelViewBase::Deactivate();
}

void GvgHudModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without an alliance the last phase and sign-up state stay as they were.
    if (!alliance) return;
    AllianceWarStatus = alliance->GetAllianceWarStatus(Foundation::Utility::GetServerTimeStamp()).first;
    // All three parts are needed: with no user or no war info the player counts as not signed up.
    PlayerWarSignUp = user && alliance->AllianceWarInfo && alliance->AllianceWarInfo->IsSignUpGvg(user->Id);
}

std::optional<std::string> GvgHudModelView::GetFightEnemy() const {
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    const std::shared_ptr<AllianceWarSceneData> scene = alliance ? alliance->AllianceWarSceneData : nullptr;
    if (!scene || !scene->GvgGroupDataTarget) return std::nullopt;
    std::vector<std::string> candidates;
    // Collecting the ids first gives every attackable team the same chance, however many teams in
    // other states lie between them.
    for (const std::shared_ptr<GvgTeamData>& team : scene->GvgGroupDataTarget->GvgTeamDataList)
        if (team && team->GvgTeamStatusEnum == GvgTeamStatusEnum::Normal) candidates.push_back(team->PlayerId);
    if (candidates.empty()) return std::nullopt;
    engine::Engine* engine = engine::Engine::Current();
    const int32_t count = static_cast<int32_t>(candidates.size());
    // The drawn number is used directly as an index, so it has to lie between 0 and count - 1:
    // with three candidates, 0, 1 or 2. Without an engine the first candidate is taken.
    const int32_t at = engine ? engine->GetRandom().Range(0, count) : 0;
    return candidates[static_cast<size_t>(at)];
}

// ---- The HUD ----

void GvgHudView::SetData(const std::any& param) {
    _ips = UiViewParam::ParamAs<GvgHudViewIps>(param);
    if (!_ips) _ips = std::make_shared<GvgHudViewIps>(false);
    ModelView().SetData();
}

std::function<void()> GvgHudView::BeClosedByEscapeBtnEvent() {
    // The callback may be called after the HUD is gone, so it holds a Ref and checks it instead of
    // capturing this.
    return [ref = engine::Ref<GvgHudView>(this)] {
        if (GvgHudView* view = ref.Get()) view->ReturnToCityButtonClick();
    };
}

void GvgHudView::Refresh() {
    // A refresh that comes before SetData has stored a parameter draws nothing.
    if (!_ips) return;
    const GvgHudModelView& m = ModelView();
    if (_ips->ShowTip) {
        switch (m.AllianceWarStatus) {
            case AllianceWarStatus::PreparationBeforeWar:
                StartupHooks::PlayBaseSound("AllianceWarDrums");
                ShowCommonNoticeTip(I18N::GetString("gvg_tip_entered_prepare"));
                break;
            case AllianceWarStatus::Fighting:
                ShowCommonNoticeTip(I18N::GetString("gvg_tip_entered_battle"));
                break;
            default:
                break;
        }
        // Cleared whatever the phase was, so refreshes caused by later events do not repeat the
        // tip. A HUD opened in the gap period uses up its flag without showing a tip, and shows
        // none when the fighting starts.
        _ips->ShowTip = false;
    }
    // The button needs both conditions: a signed-up player still cannot search during preparation,
    // nor can one who is not signed up during the fighting.
    Utility::SetInteractable(FindEnemyButton, m.PlayerWarSignUp && m.AllianceWarStatus == AllianceWarStatus::Fighting);
    Utility::SetActive(PlayerWarNotSignUpTip, !m.PlayerWarSignUp);
    Utility::SetActive(PlayerEnergyPanel, m.PlayerWarSignUp);
    if (::GvgBattleMessagePanel* panel = GvgBattleMessagePanel.Get()) panel->RefreshView();
    if (::GvgBattleInfo* info = GvgBattleInfo.Get()) info->RefreshView(false);
}

void GvgHudView::ReturnToCityButtonClick() {
    // The command needs the alliance and is skipped without one; the way back to the hall goes on
    // either way.
    if (const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance)
        std::make_shared<RegisterAllianceWarPushCommand>(Foundation::Utility::GetServerTimeStamp(), alliance, false)
            ->Execute();
    // LastScene is static, so whoever opens the map can set it before a HUD exists.
    SceneController::SwitchToScene(LastScene);
    CloseMethod();
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(AllianceViewName, std::make_shared<AllianceViewIps>(AllianceViewPageType::GvgPanel, false));
}

void GvgHudView::FindEnemyButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::optional<std::string> enemy = ModelView().GetFightEnemy();
    if (!enemy) {
        CommonNoticeTip::ShowNotice(I18N::GetString("gvg_no_available_enemy"));
        return;
    }
    // The picked id becomes the current team, the same shared selection the player info pop-up
    // reads.
    GvgTeamView::SetCurrentGvgTeamData(*enemy);
}

void GvgHudView::GvgIntroduceButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(IntroduceViewName);
}

void GvgHudView::ShowCommonNoticeTip(const std::string& text) {
    CommonNoticeTipItem* prototype = TipTemplates.Get();
    engine::Node* parent = TipContent.Get();
    engine::Engine* engine = GetEngine();
    // Template, parent and engine are all needed to make the copy; if one is missing the tip is
    // silently dropped.
    if (!prototype || !parent || !engine) return;
    engine::Node* node = engine->Instantiate(*prototype->GetNode(), parent);
    node->Rect().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The copy is switched on explicitly, so the template itself can stay inactive.
    node->SetActive(true);
    auto* item = node->GetComponent<CommonNoticeTipItem>();
    if (!item) return;
    if (engine::Text* content = item->ContentText.Get()) content->text = text;
    engine::TweenPtr fade = FadeOutNoticeTip(*item, StayTime);
    // The node may be destroyed together with the HUD before the animation ends, so the completion
    // handler looks it up through a NodeRef.
    engine::NodeRef tipRef(node);
    // With the defaults MoveY 100 and StayTime 1 the tip climbs from y 0 to y 100 in the first
    // second, while the fade has its own start at FadeStart. The copy is destroyed when the whole
    // sequence completes, not when the rise ends.
    engine::Tweens::NewSequence()
        ->Insert(0.0, engine::TweenLocalMove(*node, {0.0f, MoveY, 0.0f}, StayTime))
        .Insert(CommonNoticeTip::FadeStart, fade)
        .OnComplete([tipRef] {
            if (engine::Node* n = tipRef.Get())
                if (engine::Engine* e = n->GetEngine()) e->Destroy(n);
        });
}

void GvgHudView::BeforeBaseOnEnable() {
    _clicks.push_back(HoldClick(ReturnToCityButton, [this] { ReturnToCityButtonClick(); }));
    _clicks.push_back(HoldClick(FindEnemyButton, [this] { FindEnemyButtonClick(); }));
    _clicks.push_back(HoldClick(GvgIntroduceButton, [this] { GvgIntroduceButtonClick(); }));
}

// Enabling adds the handles anew, so without this a HUD enabled twice would keep two handles for
// each button.
void GvgHudView::BeforeBaseOnDisable() { _clicks.clear(); }

void GvgHudView::RegisterType() {
    using V = GvgHudView;
    // The registered type name differs from Name in its capitals, so the two strings are not
    // interchangeable.
    if (engine::ComponentRegistry::Instance().Find("GvgHudView")) return;
    auto& type = RegisterScreenType<V>("GvgHudView");
// The macro registers each field under its C++ name, so renaming a member also changes the name it
// is registered by.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(TipTemplates);
    PL_FIELD(TipContent);
    PL_FIELD(MoveY);
    PL_FIELD(StayTime);
    PL_FIELD(ReturnToCityButton);
    PL_FIELD(GvgIntroduceButton);
    PL_FIELD(FindEnemyButton);
    PL_FIELD(PlayerWarNotSignUpTip);
    PL_FIELD(PlayerEnergyPanel);
    PL_FIELD(GvgBattleInfo);
    PL_FIELD(GvgBattleMessagePanel);
#undef PL_FIELD
}
