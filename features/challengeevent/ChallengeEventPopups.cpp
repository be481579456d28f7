/*
 * Leads a player from the forced pop-up queue to the event screen and shows the phase of the event
 * on the way. The queue entry carries the event id to the preview screen, whose model looks up the
 * event's template path; the screen loads that template, places it under its own node and wires
 * its two buttons. Preview content and banner both choose their texts and countdown by comparing
 * the server time with the fight window in the player's record. Registration has to run before
 * these types and screens can be found by name.
 */
#include "features/challengeevent/ChallengeEventPopups.h"

#include <memory>
#include <utility>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsChallengeEvent.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// Gives null when no player is loaded, the player has no event list or the id is not in it, so
// callers need only one check. The record stays owned by the player's data.
const PlayerChallengeEvent* ChallengeEventRecordOf(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user && user->ChallengeEvents ? user->ChallengeEvents->get(id) : nullptr;
}

}  // namespace

ChallengeEventPreViewPopInfo::ChallengeEventPreViewPopInfo(std::string challengeEventId)
    : ScreenPopInfo(GdsEnumForcedPopupType::EventPreview, SceneEnum::City, 2, ViewName),
      _challengeEventId(std::move(challengeEventId)) {}

// ---- Preview content -------------------------------------------------------------------------------------------

void ChallengeEventPreviewPopupTemplate::SetData(const std::string& challengeEventId) {
    // The time is read once, so the chosen phase and the time left come from the same moment.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const PlayerChallengeEvent* record = ChallengeEventRecordOf(challengeEventId);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::string content, status;
    int64_t countDown = 0;
    // With a fight window from 1000 to 5000, a time of 400 is the preview with 600 left, 1000 is
    // already the running phase with 4000 left, and from 5000 on both texts stay empty and the
    // countdown is 0.
    if (record && user && now < record->FightBeginTime) {
        content = I18N::GetString("ce_in_preview");
        status = I18N::GetString("ce_popup_preview");
        // The mark is kept per player and holds a single event id, so showing another event
        // overwrites it. The running phase has its own key, and writing one leaves the other as it
        // was.
        ForcePopupMarks::SetText(PreviewKey + user->Id, challengeEventId);
        countDown = record->FightBeginTime - now;
    } else if (record && user && now < record->FightEndTime) {
        content = I18N::GetString("ce_ongoing");
        status = I18N::GetString("ce_popup_open");
        ForcePopupMarks::SetText(OngoingKey + user->Id, challengeEventId);
        countDown = record->FightEndTime - now;
    }
    Utility::SetTextContent(ContentText, content);
    Utility::SetTextContent(StatusText, status);
    if (ShowTimeText* time = CountDownTime.Get()) time->SetTime(countDown, true, nullptr, false);
}

void ChallengeEventPreviewPopupTemplate::OnEnable() {
    goToken_ = Utility::AddButtonClickListener(GoButton, [this] {
        // The action is copied before the call because it may close the pop-up, and OnDisable then
        // empties the member while the call is still running.
        if (auto action = GoAction) action();
    });
    closeToken_ = Utility::AddButtonClickListener(CloseButton, [this] {
        if (auto action = CloseAction) action();
    });
}

void ChallengeEventPreviewPopupTemplate::OnDisable() {
    Utility::RemoveButtonClickListener(GoButton, goToken_);
    Utility::RemoveButtonClickListener(CloseButton, closeToken_);
    goToken_ = closeToken_ = 0;
    GoAction = nullptr;
    CloseAction = nullptr;
}

void ChallengeEventPreviewPopupTemplate::RegisterType() {
    using engine::AddField;
    using V = ChallengeEventPreviewPopupTemplate;
    auto& registry = engine::ComponentRegistry::Instance();
    // A type already registered under this name is left alone, so repeated calls add nothing.
    if (registry.Find("ChallengeEventPreviewPopupTemplate")) return;
    auto& type = registry.Register<V>("ChallengeEventPreviewPopupTemplate");
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "StatusText", &V::StatusText);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "GoButton", &V::GoButton);
    AddField(type, "CloseButton", &V::CloseButton);
}

// ---- Preview pop-up --------------------------------------------------------------------------------------------

void ChallengeEventPreviewPopupModelView::SetData(const std::string& challengeEventId) {
    Id = challengeEventId;
    // Raised after the id is stored, since DataReady and the template lookup both read it.
    InvokeDataChangeEvent();
}

void ChallengeEventPreviewPopupModelView::UpdateInternalData() {
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, Id);
    // An id without a design record gives an empty path, which Refresh takes as nothing to load.
    PopupTemplatePath = design ? design->PopupTemplate : std::string();
}

void ChallengeEventPreviewPopupModelView::Activate() {
    // Removes the path of the last showing, so Refresh cannot load that event's template before
    // the new id is looked up.
    PopupTemplatePath.clear();
    ModelViewBase::Activate();
}

void ChallengeEventPreviewPopupModelView::Deactivate() {
    // With the id empty, DataReady stays false until the next SetData.
    Id.clear();
    ModelViewBase::Deactivate();
}

void ChallengeEventPreviewPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type, so a parameter that is not exactly
    // a std::string, a const char* for instance, is ignored.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetData(*id);
}

void ChallengeEventPreviewPopupView::Refresh() {
    const std::string& path = ModelView().PopupTemplatePath;
    if (path.empty() || path == loadedPath_) return;
    // Recorded before the load starts, so a further Refresh with the same path neither loads nor
    // places the content twice.
    loadedPath_ = path;
    engine::Ref<ChallengeEventPreviewPopupView> self(this);
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        [self](const std::string&, AssetBundleManager::AssetPtr<engine::Template> asset) {
            // The load may finish after the view is gone, so the callback looks the view up again
            // through its Ref instead of using this.
            ChallengeEventPreviewPopupView* view = self.Get();
            if (view && asset) view->PlaceContent(*asset);
        },
        this);
}

void ChallengeEventPreviewPopupView::PlaceContent(const engine::Template& content) {
    engine::Node* node = GetEngine()->Instantiate(content, GetNode(), "Content");
    if (!node) return;
    // Kept before the component lookup, so content without a preview component is still destroyed
    // when the pop-up closes.
    content_ = engine::NodeRef(node);
    auto* preview = node->GetComponentInChildren<ChallengeEventPreviewPopupTemplate>(true);
    if (!preview) return;
    preview->SetData(ModelView().Id);
    engine::Ref<ChallengeEventPreviewPopupView> self(this);
    preview->CloseAction = [self] {
        if (ChallengeEventPreviewPopupView* view = self.Get()) view->CloseMethod();
    };
    preview->GoAction = [self] {
        if (ChallengeEventPreviewPopupView* view = self.Get()) view->Go();
    };
}

void ChallengeEventPreviewPopupView::Go() {
    // Taken as a copy: deactivating the pop-up clears the model's id, and the event screen must
    // still get the whole string.
    const std::string id = ModelView().Id;
    ForcePopUpManager::CancelPopupAction.Invoke();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("ChallengeEventView", id);
    CloseMethod();
}

void ChallengeEventPreviewPopupView::BeforeBaseOnDisable() {
    // The content is the event's own: the next showing may be another event's.
    if (engine::Node* node = content_.Get()) GetEngine()->Destroy(node);
    content_ = engine::NodeRef();
    // Without this, the same event shown again would match the recorded path and Refresh would
    // leave the pop-up without content.
    loadedPath_.clear();
}

void ChallengeEventPreviewPopupView::Register() {
    // The type keeps its class name; the screen's name is the one the queue opens.
    if (engine::ComponentRegistry::Instance().Find("ChallengeEventPreviewPopupView")) return;
    RegisterScreenType<ChallengeEventPreviewPopupView>("ChallengeEventPreviewPopupView");
}

// ---- Top banner --------------------------------------------------------------------------------------------------

void ChallengeEventTopBannerView::SetData(const std::string& challengeEventId) {
    const GdsChallengeEvent* design = OptionalRecord(GdsManager::IdChallengeEventDictionary, challengeEventId);
    Utility::SetTextContent(TitleText, design ? I18N::GetString(design->DisplayName) : std::string());
    const PlayerChallengeEvent* record = ChallengeEventRecordOf(challengeEventId);
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const bool running = record && record->FightEndTime >= now;
    Utility::SetActive(CountDownGroup, running);
    // The countdown starts once per enabling: later calls refresh the title and the group but
    // leave the timer alone. The flag is set only when a running event is found, so an earlier
    // call without a record does not use up the start.
    if (!running || countDownSet_) return;
    countDownSet_ = true;
    // With a fight window from 1000 to 5000, a time of 400 shows the preview label with 600 left,
    // and 2000 shows the end label with 3000 left.
    const bool preview = record->FightBeginTime >= now;
    Utility::SetTextContent(CountDownLabel, I18N::GetString(preview ? PreviewLabelKey : EndLabelKey));
    if (ShowTimeText* time = CountDownTime.Get())
        time->SetTime((preview ? record->FightBeginTime : record->FightEndTime) - now, true,
                      [] { TimeEndCallBack.Invoke(); }, false);
}

void ChallengeEventTopBannerView::OnEnable() {
    countDownSet_ = false;
    ruleToken_ = Utility::AddButtonClickListener(RuleButton, [] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ChallengeEventRulePopupView::Name);
    });
}

void ChallengeEventTopBannerView::OnDisable() {
    Utility::RemoveButtonClickListener(RuleButton, ruleToken_);
    ruleToken_ = 0;
}

void ChallengeEventTopBannerView::RegisterType() {
    using engine::AddField;
    using V = ChallengeEventTopBannerView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ChallengeEventTopBannerView")) return;
    auto& type = registry.Register<V>("ChallengeEventTopBannerView");
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "CountDownGroup", &V::CountDownGroup);
    AddField(type, "CountDownLabel", &V::CountDownLabel);
    AddField(type, "CountDownTime", &V::CountDownTime);
    AddField(type, "RuleButton", &V::RuleButton);
}

// ---- Rules -------------------------------------------------------------------------------------------------------

void ChallengeEventRulePopupView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<ChallengeEventRulePopupView>(Name);
}

void RegisterChallengeEventPopupKinds() {
    // Checked here because this function can also be called apart from
    // RegisterChallengeEventPopups.
    if (ForcePopupKinds::Has("ChallengeEventPreViewPopInfo")) return;
    ForcePopupKinds::AddKind<ChallengeEventPreViewPopInfo, std::string>("ChallengeEventPreViewPopInfo");
}

void RegisterChallengeEventPopups() {
    RegisterChallengeEventPopupKinds();
    ChallengeEventPreviewPopupTemplate::RegisterType();
    ChallengeEventPreviewPopupView::Register();
    ChallengeEventTopBannerView::RegisterType();
    ChallengeEventRulePopupView::Register();
    // The reset drops the subscribers of TimeEndCallBack, which as a static event outlives each
    // banner.
    StaticResetRegistry::Add("ChallengeEventTopBannerView", &ChallengeEventTopBannerView::ResetStaticFields);
}
