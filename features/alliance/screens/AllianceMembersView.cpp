/*
 * Shows an alliance's profile, member rows and action buttons, both in the player's hall and in
 * the info pop-up. AllianceViewSetData and AllianceInfoViewSetData store the alliance with one
 * action and call Fill with inHall true or false. Fill writes the profile at once; when the row
 * template is there, FillRowsAndButtons builds the rows and settles the buttons. Fill must set
 * _notFull before that, because JoinOpenOrClose depends on it. The button handlers look up the
 * stored alliance and actions at click time.
 */
#include "features/alliance/screens/AllianceMembersView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/NumberParse.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceMembersItem.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/CommonData.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

// Empties the display while another alliance is being fetched. Only widgets change: _alliance,
// _members and the stored actions stay as they are.
void AllianceMembersView::ClearData() {
    for (const auto& item : _items)
        if (AllianceMembersItem* row = item.Get()) row->GetNode()->SetActive(false);
    for (const auto* text :
         {&NameText, &OathText, &LeaderText, &MembersText, &TrophiesText, &ScoreText, &JoinTypeText, &LanguageText})
        Utility::SetTextContent(*text, std::string_view());
    // The buttons stay hidden until FillRowsAndButtons has decided which of them apply.
    for (const auto* button : {&JoinButton, &LeaveButton, &SettingButton})
        if (engine::Button* b = button->Get()) b->GetNode()->SetActive(false);
    // This undoes WaitPanelOpen; no other method here shows the join label's node again.
    if (engine::Text* text = JoinText.Get()) text->GetNode()->SetActive(true);
    Utility::SetActive(JoinWaitPanel, false);
    Utility::SetActive(JoinWaitText, false);
    if (ShowTimeText* countDown = ApplicationCountDown.Get()) countDown->GetNode()->SetActive(false);
}

void AllianceMembersView::AllianceViewSetData(std::shared_ptr<AllianceData> alliance,
                                              std::function<void()> leaveAction) {
    _alliance = std::move(alliance);
    _leaveAction = std::move(leaveAction);
    Fill(true);
}

void AllianceMembersView::AllianceInfoViewSetData(std::shared_ptr<AllianceData> alliance,
                                                  std::function<void()> joinAction) {
    _alliance = std::move(alliance);
    _joinAction = std::move(joinAction);
    Fill(false);
}

void AllianceMembersView::Fill(bool inHall) {
    _members.clear();
    // A click on the copy button disables it, and this is where it becomes usable again.
    Utility::SetInteractable(CopyButton, true);
    if (!_alliance) return;
    const AllianceData& alliance = *_alliance;
    for (const auto& [id, member] : alliance.AllianceMemberData)
        if (member) _members.push_back(member);
    // Position ids compare as text, and the stable sort keeps members of equal position in their
    // container order.
    std::stable_sort(_members.begin(), _members.end(),
                     [](const auto& a, const auto& b) { return a->PlayerPosId < b->PlayerPosId; });
    for (size_t i = 0; i < _members.size(); ++i) {
        // Both values are written into the MemberData objects shared with the alliance, so they
        // last until the next Fill. The rank is the place in the position order, not a trophy
        // rank: positions "1", "4", "4" become ranks 1, 2 and 3.
        _members[i]->IsMyself = inHall;
        _members[i]->RankInAlliance = static_cast<int32_t>(i + 1);
    }

    const GdsSetting* setting = GdsManager::GdsSetting();
    const ::Alliance* section = setting ? setting->Alliance.get() : nullptr;
    Utility::SetTextContent(TitanStarsText, I18N::GetString("ui_n_stars", {alliance.GetTitanStars()}));
    Utility::SetTextContent(NameText, alliance.AllianceName);
    Utility::SetTextContent(
        OathText, alliance.AllianceDesc.empty() ? I18N::GetString("alliance_oath_placeholder") : alliance.AllianceDesc);
    const GdsKingdom* kingdom = nullptr;
    // A missing dictionary or an unknown kingdom leaves the pointer null, and the label becomes
    // empty.
    if (GdsManager::IdKingdomSettingDictionary)
        GdsManager::IdKingdomSettingDictionary->TryGetValue(alliance.Kingdom, kingdom);
    Utility::SetTextContent(KingdomText, kingdom ? I18N::GetString(kingdom->DisplayName) : std::string());
    Utility::SetTextContent(NumberIdText, alliance.NumberId);
    // The lookup can find no entry, or an entry holding a null member; both give an empty leader
    // name.
    const std::shared_ptr<MemberData>* leader = alliance.AllianceMemberData.get(alliance.LeaderId);
    Utility::SetTextContent(LeaderText, leader && *leader ? (*leader)->PlayerName : std::string());
    // Without settings the capacity is 0, so 12 members read "12/0" and _notFull is false, which
    // keeps the join button grey. With a capacity of 50, 49 members leave room and 50 don't.
    const int32_t capacity = section ? section->MemberCapacity : 0;
    Utility::SetTextContent(MembersText, std::to_string(alliance.CurrentMemberNum) + "/" + std::to_string(capacity));
    _notFull = alliance.CurrentMemberNum < capacity;
    Utility::SetTextContent(TrophiesText, AllianceSettingsText::RequiredTrophies(alliance.AllianceRequiredTrophies));
    Utility::SetTextContent(ScoreText, CommonData::AllianceTeamScore);
    Utility::SetTextContent(JoinTypeText, AllianceSettingsText::JoinTypeName(alliance.AllianceJoinType));
    Utility::SetTextContent(LanguageText, AllianceSettingsText::LanguageName(alliance.AllianceLanguage));
    AllianceSettingsText::SetSprite(FlagImage, AllianceSettingsText::FlagSprite(alliance.AllianceFlag), this);
    AllianceSettingsText::SetSprite(IconImage, AllianceSettingsText::IconSprite(alliance.AllianceIcon), this);

    // The template may arrive after the view is gone, so the callback goes through a reference
    // rather than a bare this.
    engine::Ref<AllianceMembersView> self(this);
    Utility::GetTemplateFieldAsync<engine::Template>(AllianceMembersItem::TemplateField, AllianceMembersItem::Path,
                                                     [self, inHall](const engine::Template* loaded) {
                                                         // The template is stored before the view is checked,
                                                         // so later lists can use it even if this view has
                                                         // disappeared.
                                                         if (loaded) AllianceMembersItem::TemplateField = loaded;
                                                         if (AllianceMembersView* view = self.Get())
                                                             view->FillRowsAndButtons(inHall);
                                                     });
}

void AllianceMembersView::FillRowsAndButtons(bool inHall) {
    // The load is asynchronous, so the alliance that Fill checked may have been replaced by null
    // in the meantime.
    if (!_alliance) return;
    engine::Node* parent = RowParent.Get();
    const engine::Template* row = AllianceMembersItem::TemplateField;
    if (parent && row) {
        Utility::RefreshItemList<AllianceMembersItem, std::shared_ptr<MemberData>>(
            _items, &_members, nullptr,
            [](AllianceMembersItem* item, const std::shared_ptr<MemberData>& member) { item->SetData(member); }, parent,
            [parent, row]() -> AllianceMembersItem* {
                // A failed copy or one without the row component gives null, which is why the
                // naming loop below tests each item.
                engine::Node* copy = parent->GetEngine()->Instantiate(*row, parent);
                return copy ? copy->GetComponent<AllianceMembersItem>() : nullptr;
            },
            [](AllianceMembersItem*, const std::shared_ptr<MemberData>& member) {
                return member->PlayerPosId != "-1";
            });
        for (size_t i = 0; i < _items.size(); ++i)
            if (AllianceMembersItem* item = _items[i].Get()) item->GetNode()->SetName(RowName + std::to_string(i));
    } else if (!row) {
        // Only a missing template is logged; a missing RowParent just skips the rows. The buttons
        // are settled in either case.
        engine::Log::Error("AllianceMembersView: the member row template did not load");
    }

    RefreshJoinButton(inHall);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The hall alone isn't enough: the user must still belong to the alliance shown, or the leave
    // and settings buttons are hidden.
    const bool own = inHall && user && user->AllianceId == _alliance->Id;
    if (engine::Button* leave = LeaveButton.Get()) leave->GetNode()->SetActive(own);
    // The user is dereferenced only when own is true, which includes the null check. A position
    // that isn't a number gives no value and so hides the settings button.
    const std::optional<int32_t> position = own ? base::TryParseInt32(_alliance->GetMemberPos(user->Id)) : std::nullopt;
    // Positions below 5 may open the settings: 4 shows the button, 5 hides it.
    if (engine::Button* set = SettingButton.Get()) set->GetNode()->SetActive(own && position && *position < 5);
    if (engine::Node* protection = ProtectionPanel.Get()) {
        // The protection notice belongs to the info pop-up only, and its countdown never starts
        // below 0.
        const bool shown = !inHall && _alliance->IsProtectKingdom;
        protection->SetActive(shown);
        if (shown)
            if (ShowTimeText* countDown = ProtectionCountDown.Get())
                countDown->SetTime(std::max(0, _alliance->ProtectCountDown), true, nullptr, false);
    }
}

// Decides whether the join button is shown and whether it is open or waiting on an earlier
// application. It runs from FillRowsAndButtons, after _notFull is known.
void AllianceMembersView::RefreshJoinButton(bool inHall) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    engine::Button* join = JoinButton.Get();
    if (!join || !_alliance) return;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const ::Alliance* section = setting ? setting->Alliance.get() : nullptr;
    const Cost* unlock = section ? section->UnLockCost.get() : nullptr;
    // Joining is offered outside the hall to a user with no alliance whose unlock cost is met; a
    // Check result of 0 counts as met, and so does a missing cost.
    const bool offered =
        !inHall && user && user->AllianceId.empty() && (!unlock || unlock->Check(user.get(), nullptr) == 0);
    if (!offered) {
        join->GetNode()->SetActive(false);
        // The countdown and wait text are switched separately from the button, so opening the
        // hidden button clears them too.
        JoinOpenOrClose(true);
        return;
    }
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    bool shown;
    // The second period is tested first and wins if both apply: only alliances of the user's own
    // kingdom are then joinable. In the first period every alliance is; outside both, only those
    // whose kingdom isn't protected.
    if (user->IsInPeriodBySecondPlan(now))
        shown = _alliance->Kingdom == user->KingdomId;
    else
        shown = user->IsInPeriodByFirstPlan(now) || !_alliance->IsProtectKingdom;
    join->GetNode()->SetActive(shown);
    const int64_t* applied = _alliance->Applications.get(user->Id);
    const int64_t blocking = section ? section->ApplicationsTime : 0;
    // With now 1000, an application at 400 and a blocking time of 900, 600 have passed, so the
    // button closes and the countdown starts at 300. At exactly 900 passed it is open again.
    // Without settings the blocking time is 0 and an earlier application doesn't block.
    if (applied && now - *applied < blocking) {
        // Closing comes first, so the countdown's node is already active when SetTime starts it.
        JoinOpenOrClose(false);
        if (ShowTimeText* countDown = ApplicationCountDown.Get()) {
            engine::Ref<AllianceMembersView> self(this);
            countDown->SetTime(
                blocking - (now - *applied), true,
                [self] {
                    // When the time runs out the button reopens locally, without a new request or
                    // fill, and only if the view still exists.
                    if (AllianceMembersView* view = self.Get()) view->JoinOpenOrClose(true);
                },
                false);
        }
    } else {
        JoinOpenOrClose(true);
    }
}

void AllianceMembersView::JoinOpenOrClose(bool open) {
    Utility::SetTextContent(JoinText, I18N::GetString(open ? "ui_join" : "ui_applying"));
    // A full alliance keeps the "ui_join" label but stays grey and unclickable, even after a
    // countdown reopens the button.
    const bool clickable = open && _notFull;
    Utility::SetInteractable(JoinButton, clickable);
    if (engine::Button* join = JoinButton.Get())
        UiEffectHelper::SetImageGray(!clickable, join->GetNode()->GetComponent<engine::Image>());
    if (ShowTimeText* countDown = ApplicationCountDown.Get()) countDown->GetNode()->SetActive(!open);
    Utility::SetActive(JoinWaitText, !open);
}

// Swaps the join label for the wait panel while a join is under way. ClearData swaps them back.
void AllianceMembersView::WaitPanelOpen() {
    if (engine::Text* text = JoinText.Get()) text->GetNode()->SetActive(false);
    Utility::SetActive(JoinWaitPanel, true);
}

void AllianceMembersView::ApplicationForAccession() {
    // Nothing is recorded about the application here. The next fill decides from the alliance's
    // Applications whether the button returns, open or counting down.
    if (engine::Button* join = JoinButton.Get()) join->GetNode()->SetActive(false);
}

void AllianceMembersView::OnEnable() {
    // Each token is stored with its button, because removing a listener needs both.
    _tokens.emplace_back(LeaveButton, Utility::AddButtonClickListener(LeaveButton, [this] {
                             if (_leaveAction) _leaveAction();
                         }));
    _tokens.emplace_back(SettingButton, Utility::AddButtonClickListener(SettingButton, [this] {
                             // The settings screen receives the shared alliance pointer, not a
                             // copy of its data.
                             if (UiManager* manager = UiManager::Instance())
                                 manager->ShowUi(SettingViewName, _alliance);
                         }));
    _tokens.emplace_back(JoinButton, Utility::AddButtonClickListener(JoinButton, [this] {
                             if (_joinAction) _joinAction();
                         }));
    _tokens.emplace_back(CopyButton, Utility::AddButtonClickListener(CopyButton, [this] {
                             Utility::SetInteractable(CopyButton, false);
                             if (_alliance) PlatformAsync::CopyTextToClipboard(_alliance->NumberId);
                         }));
}

void AllianceMembersView::OnDisable() {
    // The listeners capture a bare this and must be removed here. Clearing the list afterwards
    // keeps a later OnEnable from adding to stale tokens.
    for (auto& [button, token] : _tokens) Utility::RemoveButtonClickListener(button, token);
    _tokens.clear();
}

void AllianceMembersView::RegisterType() {
    using engine::AddField;
    using T = AllianceMembersView;
    // Only the widget references are registered; state filled by code, such as _alliance, _members
    // and _tokens, isn't.
    auto& type = engine::ComponentRegistry::Instance().Register<T>("AllianceMembersView", engine::PhaseNone);
    AddField(type, "TitanStarsText", &T::TitanStarsText);
    AddField(type, "NameText", &T::NameText);
    AddField(type, "OathText", &T::OathText);
    AddField(type, "KingdomText", &T::KingdomText);
    AddField(type, "NumberIdText", &T::NumberIdText);
    AddField(type, "LeaderText", &T::LeaderText);
    AddField(type, "MembersText", &T::MembersText);
    AddField(type, "TrophiesText", &T::TrophiesText);
    AddField(type, "ScoreText", &T::ScoreText);
    AddField(type, "JoinTypeText", &T::JoinTypeText);
    AddField(type, "LanguageText", &T::LanguageText);
    AddField(type, "FlagImage", &T::FlagImage);
    AddField(type, "IconImage", &T::IconImage);
    AddField(type, "RowParent", &T::RowParent);
    AddField(type, "JoinButton", &T::JoinButton);
    AddField(type, "JoinText", &T::JoinText);
    AddField(type, "JoinWaitPanel", &T::JoinWaitPanel);
    AddField(type, "JoinWaitText", &T::JoinWaitText);
    AddField(type, "ApplicationCountDown", &T::ApplicationCountDown);
    AddField(type, "LeaveButton", &T::LeaveButton);
    AddField(type, "SettingButton", &T::SettingButton);
    AddField(type, "CopyButton", &T::CopyButton);
    AddField(type, "ProtectionPanel", &T::ProtectionPanel);
    AddField(type, "ProtectionCountDown", &T::ProtectionCountDown);
}
