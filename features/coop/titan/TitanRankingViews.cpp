/*
 * Shows who dealt the most damage to a titan or a world boss, as a short ranking panel and as a
 * popup with the longer list. The panel's model computes the top three and the player's own place
 * from the shared user and alliance records, while a force-pop titan result given to the view is
 * drawn directly. The popup's model instead sends a command for its mode and fills its lists when
 * the response succeeds. Members and damages travel as parallel lists matched by index, so both
 * must keep the same order. A null member stands for a player whose data could not be found or
 * read.
 */
#include "features/coop/titan/TitanRankingViews.h"

#include <algorithm>
#include <limits>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "features/coop/coop/CommonRankingItemView.h"
#include "features/coop/titan/Titan.h"
#include "features/coop/titan/TitanCommands.h"
#include "features/coop/worldboss/WorldBossCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/RecordJson.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/EventRecords.h"
#include "player/records/ForcePopRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/PlayerAvatarUi.h"
#include "ui/widgets/TableView.h"

namespace {

using PlinthUtils::Utility;

// Values outside the 32-bit range stop at its nearest end instead of wrapping: 3000000000 becomes
// 2147483647.
int32_t NarrowToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool InAlliance() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return user && !user->AllianceId.empty() && alliance;
}

}  // namespace

// Gives one element per entry of the ranked list, in the same order. An entry that does not read
// becomes a null member rather than being skipped: if entry 1 of 3 fails, entry 2 must stay at
// index 2 to match its number in DamageNumRankList. Callers therefore have to expect nulls.
std::vector<std::shared_ptr<MemberData>> WorldBossRankedMembers(const WorldBossData& data) {
    std::vector<std::shared_ptr<MemberData>> members;
    if (!data.PlayerDamageRankList.is_array()) return members;
    for (const auto& entry : data.PlayerDamageRankList) {
        auto member = std::make_shared<MemberData>();
        try {
            record_json::ReadChecked(entry, *member);
        } catch (const record_json::JsonReadError& e) {
            engine::Log::Error(std::string("A world boss ranked player does not read: ") + e.what());
            // The member may be half filled when the read throws, so it is dropped as a whole.
            member = nullptr;
        }
        members.push_back(std::move(member));
    }
    return members;
}

// ---- TitanDamageRankingModelView ----

void TitanDamageRankingModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo& info) {
            // Only the response stage of the world boss info command counts, and only if it
            // carries world boss data. Titan changes reach this model another way, through the
            // TitanRefreshEvent that the view listens to while enabled.
            if (stage == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(GetWorldBossInfoCommand::WireName) && info.As<WorldBossData>())
                InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
}

void TitanDamageRankingModelView::Deactivate() {
    _success.Reset();
    ModelViewBase::Deactivate();
}

void TitanDamageRankingModelView::UpdateInternalData() {
    switch (TypeEnum) {
        case RankTypeEnum::AllianceTitan:
        case RankTypeEnum::ForcePopTitan:
            RecomputeTitan();
            break;
        case RankTypeEnum::WorldBoss:
            RecomputeWorldBoss();
            break;
        // Nothing is computed for this type, so the earlier values stay as they are.
        case RankTypeEnum::AllianceMission:
            break;
    }
}

void TitanDamageRankingModelView::RecomputeTitan() {
    // Depends on whether a result was handed over, not on TypeEnum. It is set before the early
    // return so that MoreClick can rely on it even without an alliance.
    IsForcePopTitanPage = ForcePopTitan != nullptr;
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->Titan) return;
    // An unset list means nothing was computed yet, and Refresh then leaves the rows alone. A set
    // but empty list means nobody has dealt damage, and Refresh shows the default rows.
    if (!TopThreeDamageList) TopThreeDamageList.emplace();
    TopThreeDamageList->clear();
    const auto& damages = alliance->Titan->Damages;
    std::vector<std::pair<std::string, int32_t>> sorted;
    for (const auto& [playerId, damage] : damages) sorted.emplace_back(playerId, damage);
    // Highest damage first; the stable sort leaves equal damages in the order the record lists
    // them. With A 50, B 200, C 200 and D 10 the order is B, C, A, D, so the top three are B, C
    // and A.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (size_t i = 0; i < sorted.size() && i < 3; ++i) {
        // A damage entry can belong to somebody who is no longer among the members. The damage is
        // kept with a null member, which the view shows as a player who left.
        const std::shared_ptr<MemberData>* member = alliance->AllianceMemberData.get(sorted[i].first);
        TopThreeDamageList->emplace_back(member ? *member : nullptr, sorted[i].second);
    }
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string myId = user ? user->Id : alliance->UserDataId;
    // The search runs over the full sorted list, not just the top three, so in the example above D
    // gets rank 4. A player without an entry gets rank 0 and damage 0, and ActAttack tells the
    // view to show words instead.
    const auto mine = std::find_if(sorted.begin(), sorted.end(), [&](const auto& p) { return p.first == myId; });
    ActAttack = mine != sorted.end();
    MyDamage = ActAttack ? mine->second : 0;
    MyRank = ActAttack ? static_cast<int32_t>(mine - sorted.begin()) + 1 : 0;
}

void TitanDamageRankingModelView::RecomputeWorldBoss() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without world boss data everything computed earlier is kept, including the top three.
    if (!user || !user->WorldBossData) return;
    const WorldBossData& data = *user->WorldBossData;
    IsForcePopTitanPage = false;
    if (!TopThreeDamageList) TopThreeDamageList.emplace();
    TopThreeDamageList->clear();
    const std::vector<std::shared_ptr<MemberData>> members = WorldBossRankedMembers(data);
    const std::vector<int32_t> noDamages;
    const std::vector<int32_t>& damages = data.DamageNumRankList ? *data.DamageNumRankList : noDamages;
    // Only the positions both lists hold.
    for (size_t i = 0; i < 3 && i < damages.size() && i < members.size(); ++i)
        TopThreeDamageList->emplace_back(members[i], damages[i]);
    // The total damage decides whether the player took part, while the number shown is the best
    // single result.
    ActAttack = data.MyTotalDamage != 0;
    MyDamage = ActAttack ? data.MaxDamage : 0;
    // RankIndex counts from 0, so index 0 is shown as rank 1. The sum is narrowed because the rank
    // field holds 32 bits.
    MyRank = ActAttack ? NarrowToInt32(data.RankIndex + 1) : -1;
}

// ---- TitanDamageRankingView ----

void TitanDamageRankingView::SetData(std::shared_ptr<::ForcePopTitan> forcePopTitan) {
    ModelView().SetForcePopTitan(std::move(forcePopTitan));
}

void TitanDamageRankingView::OnEnable() {
    // The type set on the component must reach the model before the base class is enabled, because
    // UpdateInternalData picks its calculation by it.
    ModelView().TypeEnum = Type;
    ViewBaseComponent::OnEnable();
    _buttons.Bind(MoreButton, [this] { MoreClick(); });
    _buttons.Bind(TouchButton, [this] { MoreClick(); });
    _titanRefresh = ViewRespondListener::TitanRefreshEvent.Add([this] { ModelView().InvokeDataChangeEvent(); });
}

void TitanDamageRankingView::OnDisable() {
    _buttons.Clear();
    // The event is unsubscribed by the id that Add returned. The callback captures this view, so
    // it must not stay registered after the view is disabled.
    ViewRespondListener::TitanRefreshEvent.Remove(_titanRefresh);
    _titanRefresh = 0;
    ViewBaseComponent::OnDisable();
}

void TitanDamageRankingView::Refresh() {
    const TitanDamageRankingModelView& model = ModelView();
    switch (model.TypeEnum) {
        case RankTypeEnum::WorldBoss:
            Utility::SetTextContent(TitleText, I18N::GetString("single_highest_damage_ranking"));
            break;
        case RankTypeEnum::ForcePopTitan:
            Utility::SetTextContent(TitleText, I18N::GetString("top_damage_ranking"));
            // A force-pop titan with a result is drawn from that result and skips the rest.
            // Without one, the code goes on to the top three that the model took from the
            // alliance's titan.
            if (model.ForcePopTitan) {
                RefreshForcePopTitan(*model.ForcePopTitan);
                return;
            }
            break;
        case RankTypeEnum::AllianceMission:
            Utility::SetTextContent(TitleText, I18N::GetString("AllianceMissionTest"));
            break;
        case RankTypeEnum::AllianceTitan:
            break;
    }
    if (!model.TopThreeDamageList) return;
    if (CommonRankingItemView* mine = MyRankingItem.Get()) {
        std::string rank = std::to_string(model.MyRank);
        std::string damage = std::to_string(model.MyDamage);
        // Both numbers are replaced by text, so the 0 or -1 the model stores as rank for a player
        // who has not attacked is not shown.
        if (!model.ActAttack) {
            damage = I18N::GetString("ui_not_challenged_yet");
            rank = I18N::GetString("ui_unranked");
        }
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        mine->SetData(rank, user ? user->Nickname : std::string(), damage, user ? user->Avatar : std::string(),
                      user ? user->Level : 0);
    }
    const auto& list = *model.TopThreeDamageList;
    if (list.empty()) {
        for (const auto& row : RankingItems)
            if (CommonRankingItemView* item = row.Get()) item->DefaultView();
        return;
    }
    // Stops at the shorter of the two, so two ranked players fill two rows and a third row is not
    // touched. The shown rank is the index plus 1.
    for (size_t i = 0; i < RankingItems.size() && i < list.size(); ++i) {
        CommonRankingItemView* item = RankingItems[i].Get();
        if (!item) continue;
        item->GetNode()->SetActive(true);
        const auto& [member, damage] = list[i];
        item->SetData(std::to_string(i + 1), member ? member->PlayerName : I18N::GetString("already_left_player"),
                      std::to_string(damage), member ? member->PlayerAvatar : std::string(),
                      member ? member->PlayerLevel : -1);
    }
}

// Draws the records in the order they are stored, without sorting, so a player's place is simply
// the position in the list. An absent list and an empty one are treated alike: the empty node
// replaces the info node. The player's own row is not filled here.
void TitanDamageRankingView::RefreshForcePopTitan(const ::ForcePopTitan& result) {
    const bool hasRecords = result.PlayerRecordList && !result.PlayerRecordList->empty();
    Utility::SetActive(InfoNode, hasRecords);
    Utility::SetActive(EmptyRecordNode, !hasRecords);
    // The longer list is requested through the alliance, so the button is offered only to a player
    // who is in one. This is set before the return below and therefore also applies when there are
    // no records.
    if (engine::Button* more = MoreButton.Get()) more->GetNode()->SetActive(InAlliance());
    if (!hasRecords) return;
    const auto& records = *result.PlayerRecordList;
    for (size_t i = 0; i < RankingItems.size() && i < records.size(); ++i) {
        CommonRankingItemView* item = RankingItems[i].Get();
        if (!item) continue;
        item->GetNode()->SetActive(true);
        item->SetData(std::to_string(i + 1), records[i].NickName, std::to_string(records[i].Damage), records[i].Avatar,
                      records[i].Level);
    }
}

void TitanDamageRankingView::MoreClick() {
    const TitanDamageRankingModelView& model = ModelView();
    const bool listed = model.TopThreeDamageList && !model.TopThreeDamageList->empty();
    // A force-pop titan page may open the popup without a top three, since its rows come from the
    // result and not from that list. The other pages show a notice when nobody is listed.
    if (!model.IsForcePopTitanPage && !listed) {
        CommonNoticeTip::ShowNotice(I18N::GetString("ui_damage_ranking_no_user"));
        return;
    }
    TopAttackersEnum mode = TopAttackersEnum::Titan;
    switch (model.TypeEnum) {
        case RankTypeEnum::WorldBoss:
            mode = TopAttackersEnum::WorldBoss;
            break;
        case RankTypeEnum::ForcePopTitan:
            mode = TopAttackersEnum::ForcePopTitan;
            break;
        case RankTypeEnum::AllianceMission:
            mode = TopAttackersEnum::AllianceMission;
            break;
        case RankTypeEnum::AllianceTitan:
            mode = TopAttackersEnum::Titan;
            break;
    }
    // The popup's SetData recognises the mode by its exact type, so it has to be passed as
    // TopAttackersEnum and not as a plain number.
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(TopAttackersViewName, mode);
}

void TitanDamageRankingView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless. The name looked up here must be the one registered below, or
    // the check would never match.
    if (registry.Find("TitanDamageRankingView")) return;
    using V = TitanDamageRankingView;
    auto& type = registry.Register<V>("TitanDamageRankingView", engine::PhaseEndOfFrame);
    engine::AddField(type, "Type", &V::Type);
    engine::AddField(type, "MoreButton", &V::MoreButton);
    engine::AddField(type, "TouchButton", &V::TouchButton);
    engine::AddField(type, "RankingItems", &V::RankingItems);
    engine::AddField(type, "MyRankingItem", &V::MyRankingItem);
    engine::AddField(type, "EmptyRecordNode", &V::EmptyRecordNode);
    engine::AddField(type, "InfoNode", &V::InfoNode);
    engine::AddField(type, "TitleText", &V::TitleText);
}

// ---- TopAttackersPopupModelView ----

bool TopAttackersPopupModelView::HasExtraPrize(const std::string& playerId) const {
    return std::find(ExtraPrizePlayers.begin(), ExtraPrizePlayers.end(), playerId) != ExtraPrizePlayers.end();
}

void TopAttackersPopupModelView::Activate() {
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage, const CommandChangeInfo&) {
            OnSuccess(command, stage);
        });
    ModelViewBase::Activate();
}

// Resetting IsDataReady matters as much as emptying the lists: while it is true UpdateInternalData
// returns early, and the next opening would send no request.
void TopAttackersPopupModelView::Deactivate() {
    _success.Reset();
    PlayerSummaryList.clear();
    PlayerDamages.clear();
    IsDataReady = false;
    ModelViewBase::Deactivate();
}

// Computes nothing itself but sends the command that fits the mode; the lists are filled later in
// OnSuccess. Once a response has set IsDataReady, further calls stop at the first line, so the
// change event raised by the response cannot start another request.
void TopAttackersPopupModelView::UpdateInternalData() {
    if (TopAttackersEnum == ::TopAttackersEnum::None || IsDataReady) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    switch (TopAttackersEnum) {
        case ::TopAttackersEnum::ForcePopTitan:
        case ::TopAttackersEnum::Titan: {
            const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
            // Both titan modes need a user with an alliance id and a loaded alliance; otherwise no
            // command is sent.
            if (!alliance || !user || user->AllianceId.empty()) return;
            std::make_shared<GetTitanDamageListCommand>(alliance->UpdateTime, alliance, user->Id,
                                                        TopAttackersEnum == ::TopAttackersEnum::ForcePopTitan)
                ->Execute();
            break;
        }
        case ::TopAttackersEnum::WorldBoss:
            if (user) std::make_shared<WorldBossRankListCommand>(user->UpdateTime, user)->Execute();
            break;
        // A mode without a list command of its own, such as AllianceMission, sends nothing.
        default:
            break;
    }
}

void TopAttackersPopupModelView::OnSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum stage) {
    // Other stages are skipped, so the lists are read only once the server's response is in.
    if (stage != AbstractCommand::CommandExecuteEnum::Response) return;
    const std::string name = command.Name().value_or(std::string());
    if (name == GetTitanDamageListCommand::WireName) {
        // The event reports every command in the game, so a response that belongs to another mode
        // must not fill this popup.
        if (TopAttackersEnum != ::TopAttackersEnum::ForcePopTitan && TopAttackersEnum != ::TopAttackersEnum::Titan)
            return;
        // The titan list is carried by the command object itself, whereas the world boss branch
        // reads its list from the user's record.
        const auto* list = dynamic_cast<GetTitanDamageListCommand*>(&command);
        if (!list) return;
        IsDataReady = true;
        PlayerSummaryList = list->PlayerSummaries;
        PlayerDamages = list->PlayerDamages;
        ExtraPrizePlayers = list->ExtraPrizePlayers;
        InvokeDataChangeEvent();
    } else if (name == WorldBossRankListCommand::WireName) {
        if (TopAttackersEnum != ::TopAttackersEnum::WorldBoss) return;
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        IsDataReady = true;
        if (user && user->WorldBossData) {
            const WorldBossData& data = *user->WorldBossData;
            PlayerSummaryList = WorldBossRankedMembers(data);
            // Pairs with the members by index. This works because WorldBossRankedMembers keeps a
            // place for entries it could not read.
            PlayerDamages = data.DamageNumRankList ? *data.DamageNumRankList : std::vector<int32_t>();
            MyRankIndex = data.RankIndex;
            MyMaxDamage = data.MaxDamage;
        }
        InvokeDataChangeEvent();
    }
}

// ---- TopAttackersPopupView ----

void TopAttackersPopupView::SetData(const std::any& param) {
    // This form of any_cast returns null instead of throwing when the parameter is empty or of
    // another type, and the mode then falls back to Titan.
    const auto* mode = std::any_cast<::TopAttackersEnum>(&param);
    ModelView().SetTopAttackersEnum(mode ? *mode : ::TopAttackersEnum::Titan);
}

void TopAttackersPopupView::BeforeBaseOnEnable() {
    // The event is shared by all tables, so OnCreateCell has to check which table is asking.
    _cellSubscription = ::TableView::CreateCellEvent.Subscribe(
        [this](::TableView* table, int index, engine::Node* cell) { OnCreateCell(table, index, cell); });
}

void TopAttackersPopupView::BeforeBaseOnDisable() {
    _cellSubscription.Reset();
    // Both nodes are hidden so that the next opening shows neither the mask nor old rows before
    // Refresh chooses between them.
    Utility::SetActive(WaitingMask, false);
    Utility::SetActive(InfoNode, false);
}

void TopAttackersPopupView::Refresh() {
    const TopAttackersPopupModelView& model = ModelView();
    if (model.TopAttackersEnum == ::TopAttackersEnum::Titan)
        Utility::SetTextContent(TitleText, I18N::GetString("top_damage_ranking"));
    else if (model.TopAttackersEnum == ::TopAttackersEnum::WorldBoss)
        Utility::SetTextContent(TitleText, I18N::GetString("single_highest_damage_ranking"));
    // The row count alone decides the look: the waiting mask stays up for as long as there are no
    // rows, and the table is built once there are some.
    const size_t rows = model.RowCount();
    if (rows > 0) {
        Utility::SetActive(WaitingMask, false);
        Utility::SetActive(InfoNode, true);
        if (::TableView* table = TableView.Get()) table->CreateTable(static_cast<int>(rows), true);
    } else {
        Utility::SetActive(WaitingMask, true);
        Utility::SetActive(InfoNode, false);
    }
}

void TopAttackersPopupView::OnCreateCell(::TableView* table, int index, engine::Node* cell) {
    if (!table || table != TableView.Get() || !cell) return;
    const TopAttackersPopupModelView& model = ModelView();
    // A cell may be asked for with an index outside the current lists, and it is then left
    // unfilled. The check must come before the lists are indexed below.
    if (index < 0 || static_cast<size_t>(index) >= model.RowCount()) return;
    TitanDamageRankItem* row = cell->GetComponentInChildren<TitanDamageRankItem>(true);
    if (!row) return;
    const auto i = static_cast<size_t>(index);
    const std::shared_ptr<MemberData>& member = model.PlayerSummaryList[i];
    // The extra loot mark is limited to the Titan mode. The force-pop mode receives the same kind
    // of list but shows no mark, and neither does a row with a null member.
    const bool extra =
        model.TopAttackersEnum == ::TopAttackersEnum::Titan && member && model.HasExtraPrize(member->PlayerId);
    row->SetData(member, model.PlayerDamages[i], index + 1, extra);
}

void TopAttackersPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = TopAttackersPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "WaitingMask", &V::WaitingMask);
    engine::AddField(type, "InfoNode", &V::InfoNode);
    engine::AddField(type, "TableView", &V::TableView);
    engine::AddField(type, "TitleText", &V::TitleText);
}

// ---- Rows ----

void TitanDamageRankItem::SetData(std::shared_ptr<MemberData> memberData, int32_t damage, int32_t rank,
                                  bool hasExtraLoot) {
    // The member is kept for TouchClick, which needs it after this call. The parameter is empty
    // after the move, so the lines below read through the stored pointer.
    _memberData = std::move(memberData);
    const MemberData* member = _memberData.get();
    Utility::SetTextContent(RankText, rank);
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get())
        avatar->SetPlayerAvatarData(member ? member->PlayerAvatar : std::string(), member ? member->PlayerLevel : 0);
    Utility::SetTextContent(LevelText, member ? member->PlayerLevel : 0);
    Utility::SetTextContent(NameText, member ? member->PlayerName : I18N::GetString("already_left_player"));
    Utility::SetTextContent(DamageText, damage);
    Utility::SetActive(ExtraLootNode, hasExtraLoot);
}

void TitanDamageRankItem::TouchClick() {
    // A row for a player who left has no member to show, so a tap on it does nothing.
    if (!_memberData) return;
    ViewHelper::ShowPlayerPopInfoView(_memberData->PlayerId, _memberData->PlayerName, std::string(),
                                      GdsEnumSpecialTeamType::None, std::string());
}

void TitanDamageRankItem::OnEnable() {
    _buttons.Bind(TouchButton, [this] { TouchClick(); });
}

// The bound callback captures this row, so it is removed here and bound again on the next enable.
void TitanDamageRankItem::OnDisable() { _buttons.Clear(); }

void TitanDamageRankItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("TitanDamageRankItem")) return;
    using T = TitanDamageRankItem;
    auto& type = registry.Register<T>("TitanDamageRankItem", engine::PhaseNone);
    engine::AddField(type, "TouchButton", &T::TouchButton);
    engine::AddField(type, "RankText", &T::RankText);
    engine::AddField(type, "LevelText", &T::LevelText);
    engine::AddField(type, "NameText", &T::NameText);
    engine::AddField(type, "DamageText", &T::DamageText);
    engine::AddField(type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(type, "ExtraLootNode", &T::ExtraLootNode);
}

// Rank and damage arrive as finished text, so a caller can pass words such as "unranked" in place
// of a number.
void TitanRankingItemView::SetData(const std::string& index, const std::string& nickName, const std::string& damage,
                                   const std::string& avatar, int32_t level) {
    Utility::SetTextContent(OrderText, index);
    Utility::SetTextContent(NameText, nickName);
    Utility::SetTextContent(DamageText, damage);
    if (::PlayerAvatarUi* view = PlayerAvatarUi.Get()) view->SetPlayerAvatarData(avatar, level);
}

// Turns the row into an unclaimed place. OrderText is left alone, so the row keeps its rank
// number.
void TitanRankingItemView::ResetItem() {
    Utility::SetTextContent(NameText, I18N::GetString("ui_no_one_ranked"));
    Utility::SetTextContent(DamageText, std::string_view("0"));
    if (::PlayerAvatarUi* view = PlayerAvatarUi.Get()) view->ResetPlayerAvatarData();
}

void TitanRankingItemView::OnDisable() {
    // Puts the placeholder name and damage back, so a row that is enabled again does not show the
    // previous player's name. Avatar and order text are not touched.
    Utility::SetTextContent(NameText, I18N::GetString("ui_no_one_ranked"));
    Utility::SetTextContent(DamageText, std::string_view("0"));
}

void TitanRankingItemView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("TitanRankingItemView")) return;
    using T = TitanRankingItemView;
    auto& type = registry.Register<T>("TitanRankingItemView", engine::PhaseNone);
    engine::AddField(type, "OrderText", &T::OrderText);
    engine::AddField(type, "NameText", &T::NameText);
    engine::AddField(type, "DamageText", &T::DamageText);
    engine::AddField(type, "PlayerAvatarUi", &T::PlayerAvatarUi);
}
