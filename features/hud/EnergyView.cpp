/*
 * Shows one energy or counter of the player through a model and a view. SetData stores the kind
 * and the server time in the model, the model turns the player's data into an amount, a cap and a
 * countdown, and Refresh draws from those results alone. OnUpdate keeps handing the model the
 * current server time, which moves the countdown. A tap takes a separate path: the bound kind is
 * mapped to a resource, and that resource's tip opens beside the widget. A new kind needs a case
 * in the model's switch and in TipResource, and an icon address.
 */
#include "features/hud/EnergyView.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "features/alliance/model/AllianceData.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// The middle part of the icon address that IconPath builds: World gives
// "Common/Sprites/CommonIconWorldEnergy". The kinds with an address of their own are handled there
// before this is called. An unlisted kind yields an empty part, not an exception.
const char* KindName(EnergyEnum kind) {
    switch (kind) {
        case EnergyEnum::World:
            return "World";
        case EnergyEnum::Arena:
            return "Arena";
        case EnergyEnum::Titan:
            return "Titan";
        case EnergyEnum::ChallengeBattle:
            return "ChallengeBattle";
        case EnergyEnum::TrainTowerTicket:
            return "TrainTowerTicket";
        case EnergyEnum::WorldBoss:
            return "WorldBoss";
        case EnergyEnum::NormalGve:
            return "NormalGve";
        case EnergyEnum::ActivityGve:
            return "ActivityGve";
        case EnergyEnum::TournamentFightTimes:
            return "TournamentFightTimes";
        default:
            return "";
    }
}

// Shared by the model's switch and TipResource. Being noreturn, it lets TipResource end in its
// default case without a return value.
[[noreturn]] void KindOutOfRange(EnergyEnum kind) {
    throw ArgumentOutOfRangeException("The energy widget shows the kinds 0 to 11, not " +
                                      std::to_string(static_cast<int32_t>(kind)) + ".");
}

// The player is signed up for the current war of the alliance mirror.
bool SignedUpForWar(const UserData& user) {
    // The alliance and its war record can each be absent; either way the player counts as not
    // signed up.
    const auto& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance && alliance->AllianceWarInfo && alliance->AllianceWarInfo->IsSignUpGvg(user.Id);
}

}  // namespace

void EnergyModelView::SetData(::EnergyEnum kind) {
    EnergyEnum = kind;
    CurrentTimeStamp = UserDataUpdateManager::Time;
    // Must be set before the event below, because DataReady reports this flag and listeners may
    // ask for it during the event.
    ReadyToRefresh = true;
    InvokeDataChangeEvent();
}

void EnergyModelView::Deactivate() {
    // Lowered before the base class deactivates, so DataReady is already false by then. Only
    // another SetData raises it again.
    ReadyToRefresh = false;
    UserDataModelView::Deactivate();
}

void EnergyModelView::UpdateInternalDataIfUserDataReady() {
    // The player mirror must exist when this runs, as user is dereferenced below without a check.
    const std::shared_ptr<::UserData> user = UserData();
    const int64_t t = CurrentTimeStamp;
    // The regenerating kinds count down to their next refill point while below the cap.
    auto regenerating = [&](int32_t number, int32_t max, int64_t refillTime) {
        Number = number;
        MaxNumber = max;
        ShowNextTime = number < max;
        // Both times are in seconds. With 3 of 5 energies, a refill at 1000 and the time at 940,
        // the countdown is 60; at 1010 it is held at 0 instead of going negative. With 5 of 5
        // there is no countdown.
        NextSeconds = ShowNextTime ? static_cast<int32_t>(std::max<int64_t>(0, refillTime - t)) : 0;
    };
    // Clears the countdown as well, because the same model may have held a regenerating kind
    // before.
    auto counter = [&](int32_t number, int32_t max) {
        Number = number;
        MaxNumber = max;
        ShowNextTime = false;
        NextSeconds = 0;
    };
    switch (EnergyEnum) {
        case ::EnergyEnum::World:
            regenerating(user->WorldEnergy, user->MaxWorldEnergy, user->WorldEnergyTime);
            break;
        case ::EnergyEnum::Arena:
            regenerating(user->ArenaEnergy, user->MaxArenaEnergy, user->ArenaEnergyTime);
            break;
        case ::EnergyEnum::Titan:
            regenerating(user->TitanEnergy, user->MaxTitanEnergy, user->TitanEnergyTime);
            break;
        case ::EnergyEnum::ChallengeBattle:
            regenerating(user->ChallengeBattleEnergy, user->MaxChallengeBattleEnergy, user->ChallengeBattleEnergyTime);
            break;
        case ::EnergyEnum::TrainTowerTicket:
            counter(user->TrainTowerTicket, user->MaxTrainTowerTickets);
            break;
        case ::EnergyEnum::WorldBoss:
            // The cap of -1 makes Refresh print the amount alone.
            counter(user->WorldBossEnergy, -1);
            break;
        case ::EnergyEnum::NormalGve:
            counter(user->GetGveEnergy(user->NormalGveId), -1);
            break;
        case ::EnergyEnum::ActivityGve:
            counter(user->GetGveEnergy(user->ActivityGveId), -1);
            break;
        case ::EnergyEnum::NormalGveActiveTimes:
            counter(user->NormalGveHeroActiveTimes, -1);
            break;
        case ::EnergyEnum::ActivityGveActiveTimes:
            counter(user->ActiveGveHeroActiveTimes, -1);
            break;
        case ::EnergyEnum::TournamentFightTimes:
            counter(user->TournamentFightTimes, -1);
            break;
        // The alliance-war energy counts only for a signed-up player; it refills by the war's recharge steps.
        case ::EnergyEnum::Gvg: {
            // A player who is not signed up sees 0 and no countdown, whatever GvgEnergy holds.
            const bool signedUp = SignedUpForWar(*user);
            counter(signedUp ? user->GvgEnergy : 0, -1);
            const GdsAllianceWarSetting* war = GdsManager::GdsAllianceWarSetting;
            const int64_t next = signedUp && war && war->EnergyRechargeTime
                                     ? war->EnergyRechargeTime->GetNextRecoverTime(t)
                                     : 0;
            // Must follow the counter call, which switches the countdown off. A next time of 0
            // means there is none to show; otherwise the countdown appears at any amount, since
            // this kind has no cap to compare with.
            if (next != 0) {
                ShowNextTime = true;
                NextSeconds = static_cast<int32_t>(std::max<int64_t>(0, next - t));
            }
            break;
        }
        default:
            KindOutOfRange(EnergyEnum);
    }
}

PlayerResourceEnum EnergyView::TipResource(::EnergyEnum kind) {
    switch (kind) {
        case ::EnergyEnum::World:
            return PlayerResourceEnum::WorldEnergy;
        case ::EnergyEnum::Arena:
            return PlayerResourceEnum::ArenaEnergy;
        case ::EnergyEnum::Titan:
            return PlayerResourceEnum::TitanEnergy;
        case ::EnergyEnum::ChallengeBattle:
            return PlayerResourceEnum::ChallengeBattleEnergy;
        case ::EnergyEnum::TrainTowerTicket:
            return PlayerResourceEnum::TrainTowerTicket;
        case ::EnergyEnum::WorldBoss:
            return PlayerResourceEnum::WorldBossEnergy;
        // The two kinds have separate amounts in the model but share one resource tip, as do the
        // two active-times kinds below.
        case ::EnergyEnum::NormalGve:
        case ::EnergyEnum::ActivityGve:
            return PlayerResourceEnum::GveEnergy;
        case ::EnergyEnum::NormalGveActiveTimes:
        case ::EnergyEnum::ActivityGveActiveTimes:
            return PlayerResourceEnum::GveActiveTimes;
        case ::EnergyEnum::TournamentFightTimes:
            return PlayerResourceEnum::TournamentFightTimes;
        case ::EnergyEnum::Gvg:
            return PlayerResourceEnum::GvgEnergy;
        default:
            KindOutOfRange(kind);
    }
}

void EnergyView::ShowResourceTip(FloatViewAlignmentType alignment, float disX, float disY) {
    // The resource is fixed at the moment of the tap, so binding another kind before the window
    // callback runs does not change the tip. A kind out of range throws here, before a window is
    // requested.
    const PlayerResourceEnum resource = TipResource(ModelView().EnergyEnum);
    // Held as a reference and resolved inside the callback, which may run after this method has
    // returned.
    const engine::NodeRef target(GetNode());
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->ResourceSetData(target.Get(), resource, alignment, disX, disY);
    });
}

std::string EnergyView::IconPath(::EnergyEnum kind) {
    if (kind == ::EnergyEnum::NormalGveActiveTimes || kind == ::EnergyEnum::ActivityGveActiveTimes)
        return "GVE/Sprites/GveRevive";
    if (kind == ::EnergyEnum::Gvg) return "Common/Sprites/CommonIconGvgEnergy";
    return std::string("Common/Sprites/CommonIcon") + KindName(kind) + "Energy";
}

void EnergyView::OnCreate() {
    ViewBaseComponent::OnCreate();
    Utility::SetTextContent(NumberText, "");
    // Hidden until the first Refresh, so the template's own picture does not show before a kind is
    // bound.
    if (EnergyIcon) EnergyIcon->GetNode()->SetActive(false);
    // The tip target is optional; without one on this node the widget does not react to taps. The
    // callback holds a reference to the view and checks it at each tap instead of keeping a bare
    // this.
    if (::FloatTarget* target = GetNode()->GetComponent<::FloatTarget>())
        target->ClickDownEvent = [self = engine::Ref<EnergyView>(this)](FloatViewAlignmentType alignment, float disX,
                                                                        float disY) {
            if (EnergyView* view = self.Get()) view->ShowResourceTip(alignment, disX, disY);
        };
}

void EnergyView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // With the flag set, every enabling binds the template's kind again and replaces one chosen
    // earlier through SetData.
    if (UseConfigOnEnable) ModelView().SetData(EnergyEnum);
}

void EnergyView::OnUpdate() { ModelView().SetCurrentTimeStamp(UserDataUpdateManager::Time); }

void EnergyView::Refresh() {
    EnergyModelView& model = ModelView();
    if (EnergyIcon) EnergyIcon->GetNode()->SetActive(true);
    // A cap below 1 is left out: 7 with a cap of -1 prints "7", while 7 with a cap of 10 prints
    // "7/10".
    Utility::SetTextContent(NumberText, model.MaxNumber < 1
                                            ? std::to_string(model.Number)
                                            : std::to_string(model.Number) + "/" + std::to_string(model.MaxNumber));
    if (::ShowTimeText* time = ShowTimeText.Get()) {
        // The countdown node is hidden when there is nothing to count, and its time is set only
        // while it is shown.
        time->GetNode()->SetActive(model.ShowNextTime);
        if (model.ShowNextTime) time->SetTime(model.NextSeconds, false, nullptr, false);
    }
    // Requested again on each Refresh, since the bound kind may have changed. The callback keeps
    // its own copy of the icon reference and does not touch the view.
    if (EnergyIcon)
        GetSpriteUtil::GetSpriteAsync(
            IconPath(model.EnergyEnum),
            [icon = EnergyIcon](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(icon, sprite);
            },
            this);
}

void EnergyView::RegisterType() {
    using engine::AddField;
    using T = EnergyView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("EnergyView")) return;
    // The update phase is what OnUpdate relies on; without it the model's time would stand still
    // between SetData calls.
    auto& view = registry.Register<T>("EnergyView", engine::PhaseUpdate | engine::PhaseEndOfFrame);
    AddField(view, "EnergyEnum", &T::EnergyEnum);
    AddField(view, "UseConfigOnEnable", &T::UseConfigOnEnable);
    AddField(view, "NumberText", &T::NumberText);
    AddField(view, "ShowTimeText", &T::ShowTimeText);
    AddField(view, "EnergyIcon", &T::EnergyIcon);
}
