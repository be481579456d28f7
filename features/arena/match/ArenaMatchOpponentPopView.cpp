/*
 * Drives the junior opponent pop-up: the model searches for opponents and tracks energy, and the
 * screen shows the offer and starts a challenge. The offer itself lives in CommonData, while the
 * model keeps a flag for whether a reply has come; Refresh picks the list, the empty notice or the
 * waiting state from the two. A challenge runs from a row's click event through Challenge to the
 * lookup, whose reply reaches OnTargetInfo, which opens the challenge screen and closes this one
 * once that is on the stack. Row placement and lookup replies arrive later, so a generation number
 * and the _lookingUp flag sort out those that no longer apply.
 */
#include "features/arena/match/ArenaMatchOpponentPopView.h"

#include <string_view>
#include <utility>

#include "features/arena/JuniorArenaCommands.h"
#include "features/arena/match/ArenaChallengeStart.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/match/ArenaRows.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/arena/GdsArenaSetting.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/ArenaLookupRecords.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;
namespace start = arena_challenge_start;

// ---- Model view.

const std::vector<ArenaPlayerBriefInfo>* ArenaMatchOpponentPopModelView::ChallengeList() const {
    // This points into the shared offer and is no copy. Fetch it again after any wait instead of
    // keeping the pointer, as PlaceRows does.
    return CommonData::TempArenaSearchInfo ? &*CommonData::TempArenaSearchInfo : nullptr;
}

void ArenaMatchOpponentPopModelView::ComputeEnergy() {
    EnergyCost = start::BattleEnergyCost();
    HasEnoughEnergy = start::HasBattleEnergy();
}

void ArenaMatchOpponentPopModelView::UpdateInternalData() { ComputeEnergy(); }

void ArenaMatchOpponentPopModelView::Search(bool needRefreshCost) {
    // Cleared before sending, so that Refresh with no offer shows the waiting state and not the
    // empty notice left from an earlier reply.
    ReceiveArenaSearchCommandSuccess = false;
    std::make_shared<ArenaSearchCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                         needRefreshCost)
        ->Execute();
}

void ArenaMatchOpponentPopModelView::Rematch() { Search(true); }

void ArenaMatchOpponentPopModelView::Activate() {
    // The event is shared by commands of all kinds, so the handler lets through only the response
    // stage of the arena search, matched by its wire name.
    _successSubscription = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            if (command.Name() != std::string(ArenaSearchCommand::WireName)) return;
            ReceiveArenaSearchCommandSuccess = true;
            InvokeDataChangeEvent();
        });
    // HasEnoughEnergy is a stored value that Challenge and Refresh rely on, so it is worked out
    // again before the change is announced.
    _energyToken = UserData::ArenaEnergyChangeEvent.Add([this] {
        ComputeEnergy();
        InvokeDataChangeEvent();
    });
    ModelViewBase::Activate();
    // An offer in place is shown again; without one the free search runs.
    const std::vector<ArenaPlayerBriefInfo>* offer = ChallengeList();
    // The search comes after the subscription above, so its reply finds the handler in place.
    if (!offer || offer->empty()) Search(false);
}

void ArenaMatchOpponentPopModelView::Deactivate() {
    // Both handlers capture this, so they have to be gone before the model is.
    _successSubscription.Reset();
    UserData::ArenaEnergyChangeEvent.Remove(_energyToken);
    _energyToken = 0;
    ModelViewBase::Deactivate();
}

// ---- Screen.

void ArenaMatchOpponentPopView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on another type and does not throw. The match is
    // exact: a const char* would be ignored too.
    if (const auto* arenaId = std::any_cast<std::string>(&param)) ModelView().SetArenaId(*arenaId);
}

void ArenaMatchOpponentPopView::ReturnRows() {
    // Raising the number makes template requests still under way stale. If Refresh runs twice
    // before the template arrives, the requests carry 1 and 2; the callback with 1 finds
    // _rowGeneration at 2 and places nothing, so the rows are not doubled.
    ++_rowGeneration;
    arena_rows::ReturnAll(_rows);
}

void ArenaMatchOpponentPopView::PlaceRows(const engine::Template* rowTemplate, uint64_t generation) {
    // A refresh since the request has placed its own rows.
    if (generation != _rowGeneration || !rowTemplate) return;
    const ArenaMatchOpponentPopModelView& model = ModelView();
    const std::vector<ArenaPlayerBriefInfo>* offer = model.ChallengeList();
    if (!offer) return;
    arena_rows::PlaceAll<ArenaPlayerBriefInfoItem, ArenaPlayerBriefInfo>(
        _rows, *rowTemplate, ChallengeList.Get(), *offer,
        [&model](ArenaPlayerBriefInfoItem& item, const ArenaPlayerBriefInfo& opponent) {
            // The final true turns on the row's challenge mode, which shows the laurels to win or
            // lose. A missing arena id becomes an empty string, which the row treats as neither
            // ranked nor tournament.
            item.SetData(opponent, model.ArenaId().value_or(""), true);
        });
}

void ArenaMatchOpponentPopView::Refresh() {
    ArenaMatchOpponentPopModelView& model = ModelView();
    // The model is ready once SetData has given it an arena id; until then the screen is left as
    // it is.
    if (!model.DataReady()) return;
    // 1.
    Utility::SetActive(NoEnemy, false);
    const GdsArenaSetting* setting = OptionalRecord(GdsManager::IdArenaSettingDictionary, "1");
    CostButton* refresh = RefreshButton.Get();
    if (refresh && setting && setting->RefreshCost && !setting->RefreshCost->Items.empty())
        refresh->SetData(setting->RefreshCost->Items.front(), I18N::GetString("ui_refresh"));
    // The add-energy button is visible only while the player cannot pay for a fight.
    if (engine::Button* energy = AddArenaEnergyBtn.Get()) energy->GetNode()->SetActive(!model.HasEnoughEnergy);
    // Tolerates a missing refresh button or a missing inner button, so the branches below need no
    // checks of their own.
    auto setRefreshUsable = [refresh](bool usable) {
        if (engine::Button* button = refresh ? refresh->BuyBtn.Get() : nullptr) button->interactable = usable;
    };
    const std::vector<ArenaPlayerBriefInfo>* offer = model.ChallengeList();
    // The offer is tested before the reply flag, so an offer kept from an earlier visit shows its
    // rows although no search has been answered since.
    if (offer && !offer->empty()) {
        // 2.
        setRefreshUsable(true);
        Utility::SetActive(WaitContent, false);
        Utility::SetActive(InfoContent, true);
        ReturnRows();
        // The generation is captured after ReturnRows has raised it, so this request counts as the
        // current one. The Ref lets the callback find out that the pop-up has gone before the
        // template came.
        ArenaPlayerBriefInfoItem::ArenaMatchOpponentItemTemplateAsync(
            [ref = engine::Ref<ArenaMatchOpponentPopView>(this),
             generation = _rowGeneration](const engine::Template* rowTemplate) {
                if (ArenaMatchOpponentPopView* view = ref.Get()) view->PlaceRows(rowTemplate, generation);
            });
    } else if (model.ReceiveArenaSearchCommandSuccess) {
        // 3. The reply offered nobody.
        ReturnRows();
        Utility::SetActive(NoEnemy, true);
        Utility::SetActive(WaitContent, false);
    } else {
        // 4. Waiting for the reply.
        Utility::SetActive(WaitContent, true);
        Utility::SetActive(InfoContent, false);
        setRefreshUsable(false);
    }
}

void ArenaMatchOpponentPopView::Rematch() {
    // The button is locked and the waiting state shown by hand at once, without waiting for a
    // Refresh, so a second press cannot start another paid search meanwhile.
    if (CostButton* refresh = RefreshButton.Get())
        if (engine::Button* button = refresh->BuyBtn.Get()) button->interactable = false;
    Utility::SetActive(WaitContent, true);
    Utility::SetActive(InfoContent, false);
    ModelView().Rematch();
}

void ArenaMatchOpponentPopView::OnCost(CostResult result, int32_t shortfall, PlayerResourceEnum resource) {
    if (result == CostResult::Success) {
        Rematch();
        return;
    }
    // Any result but Success ends here. The search is sent only if the resources view calls back,
    // and by then the pop-up may be gone, hence the Ref.
    ViewHelper::ShowNotEnoughResourcesView(
        resource, shortfall,
        [ref = engine::Ref<ArenaMatchOpponentPopView>(this)](const std::any&) {
            if (ArenaMatchOpponentPopView* view = ref.Get()) view->Rematch();
        },
        {}, GdsEnumTaskType::ArenaSearchRefresh);
}

void ArenaMatchOpponentPopView::Challenge(const std::string& playerId) {
    // The checks run from the general to the particular: a settling season stops the challenge
    // before energy is looked at, so no refill is offered for a fight that could not start.
    if (start::SeasonSettling()) return;
    if (!ModelView().HasEnoughEnergy) {
        start::ShowEnergyShortage(true);
        return;
    }
    // Set before the lookup is sent, because OnTargetInfo and OnTargetError drop whatever arrives
    // while it is false.
    _lookingUp = true;
    start::LookUpTarget(playerId);
}

void ArenaMatchOpponentPopView::OnTargetInfo(const std::shared_ptr<GetArenaTargetInfoResponseData>& reply) {
    if (!_lookingUp || !reply) return;
    // Cleared at once, so a second reply cannot open the challenge screen again.
    _lookingUp = false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With the version check on, the mask goes first so that it does not cover the version
    // dialogue. If the client is too old, the pop-up stays open for another choice. With the check
    // off, the mask stays until CloseWhenChallengeOpen takes it down.
    if (user && user->ArenaVersionCheck()) {
        ViewHelper::ShowCommonMask(false);
        if (start::ClientTooOld(reply->ClientVersion)) return;
    }
    // A fight from this pop-up is never a revenge and belongs to no record, hence false and
    // nullopt.
    start::OpenChallenge(*reply, false, std::nullopt);
    _closeRoutine = StartRoutine(CloseWhenChallengeOpen());
}

engine::Routine ArenaMatchOpponentPopView::CloseWhenChallengeOpen() {
    // The pop-up stays until the challenge screen is on the stack, so the player does not see the
    // screen beneath in between. A missing manager also ends the wait, since nothing could open
    // then.
    co_await engine::WaitUntil([] {
        UiManager* manager = UiManager::Instance();
        return !manager || manager->CheckUiExistInStack(start::ChallengeViewName);
    });
    ViewHelper::ShowCommonMask(false);
    CloseMethod();
}

void ArenaMatchOpponentPopView::OnTargetError() {
    // The error event carries no sender, so without this test a refusal of another screen's lookup
    // would show its toast here too.
    if (!_lookingUp) return;
    _lookingUp = false;
    start::ShowTargetError();
}

void ArenaMatchOpponentPopView::CloseMethod() {
    // A reply that arrives after closing is then ignored and opens no challenge screen.
    _lookingUp = false;
    AbstractUiViewBase<ArenaMatchOpponentPopModelView>::CloseMethod();
}

void ArenaMatchOpponentPopView::BeforeBaseOnEnable() {
    if (CostButton* refresh = RefreshButton.Get())
        _costToken = refresh->CostAction.Add([this](CostResult result, int32_t shortfall, PlayerResourceEnum resource) {
            OnCost(result, shortfall, resource);
        });
    // This event and the two below are static and shared between screens. The handlers hold a bare
    // this, so BeforeBaseOnDisable must remove each one added here.
    _challengeToken =
        ArenaPlayerBriefInfoItem::ChallengePlayerAction.Add([this](const std::string& id) { Challenge(id); });
    _targetToken = ViewRespondListener::GetArenaPlayerDetailInfoEvent.Add(
        [this](const std::shared_ptr<GetArenaTargetInfoResponseData>& reply) { OnTargetInfo(reply); });
    _targetErrorToken = ViewRespondListener::GetArenaTargetInfoErrorEvent.Add([this] { OnTargetError(); });
    if (AddArenaEnergyBtn)
        _energyButtonToken =
            Utility::AddButtonClickListener(AddArenaEnergyBtn, [] { start::ShowEnergyShortage(false); });
}

void ArenaMatchOpponentPopView::BeforeBaseOnDisable() {
    if (CostButton* refresh = RefreshButton.Get()) refresh->CostAction.Remove(_costToken);
    ArenaPlayerBriefInfoItem::ChallengePlayerAction.Remove(_challengeToken);
    ViewRespondListener::GetArenaPlayerDetailInfoEvent.Remove(_targetToken);
    ViewRespondListener::GetArenaTargetInfoErrorEvent.Remove(_targetErrorToken);
    if (AddArenaEnergyBtn && _energyButtonToken)
        Utility::RemoveButtonClickListener(AddArenaEnergyBtn, _energyButtonToken);
    // Zero stands for "not subscribed", which the button check above relies on if disabling runs
    // again.
    _costToken = _challengeToken = _targetToken = _targetErrorToken = _energyButtonToken = 0;
}

void ArenaMatchOpponentPopView::Register() {
    using engine::AddField;
    using V = ArenaMatchOpponentPopView;
    // The component type keeps the class's name; the screen is registered under Name.
    auto& type = RegisterScreenType<V>("ArenaMatchOpponentPopView");
    // The strings are the registered field names and stand apart from the C++ members: renaming a
    // member does not rename its field.
    AddField(type, "RefreshButton", &V::RefreshButton);
    AddField(type, "ChallengeList", &V::ChallengeList);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "WaitContent", &V::WaitContent);
    AddField(type, "AddArenaEnergyBtn", &V::AddArenaEnergyBtn);
    AddField(type, "NoEnemy", &V::NoEnemy);
}
