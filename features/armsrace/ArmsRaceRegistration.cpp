/*
 * Plugs the arms race into the registries the rest of the program looks things up in: commands by
 * wire name, the forced pop-up by kind, views and components through their own register functions.
 * The event hub and the HUD strip get callbacks filed under EventType::ArmsRace, which turn a race
 * id into a call on the matching component. Nothing is created or sent here, and the commands can
 * be built by name only after this has run.
 */
#include "features/armsrace/ArmsRaceRegistration.h"

#include "features/armsrace/ArmRacePopInfo.h"
#include "features/armsrace/ArmsRaceCommands.h"
#include "features/armsrace/ArmsRaceMainView.h"
#include "features/armsrace/ArmsRacePopups.h"
#include "features/armsrace/EventArmRaceHudEnter.h"
#include "features/armsrace/RefreshArmsRaceCommand.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "net/CommandCatalogue.h"
#include "platform/engine/Node.h"
#include "ui/forcepopup/ForcePopupKinds.h"

void RegisterArmsRace() {
    // Sent by the HUD's joining rule and the arms-race page; never stashed.
    CommandCatalogue::AddIssued<RefreshArmsRaceCommand, std::string>(RefreshArmsRaceCommand::WireName, false);
    CommandCatalogue::AddIssued<GetArmsRaceRankingInfoCommand, std::string>(GetArmsRaceRankingInfoCommand::WireName,
                                                                            false);
    // The types after the command are its own arguments, here the race id and the level index;
    // CommandCatalogue::Create takes them after the time and the player data.
    CommandCatalogue::AddIssued<ClaimArmsRaceRewardsCommand, std::string, int32_t>(
        ClaimArmsRaceRewardsCommand::WireName, false);
    // The server's level-state push, automatic and built at the player's clock.
    CommandRow push;
    push.Name = std::string(PushArmsRaceStateCommand::WireName);
    push.Automatic = true;
    push.Pushable = true;
    push.Build = &PushArmsRaceStateCommand::FromPush;
    push.Clock = true;
    // The row is moved away here, so its fields have to be set before this call.
    CommandCatalogue::Add(std::move(push));

    // Registered once per process; start-up and several test fixtures call this function.
    if (!ForcePopupKinds::Has("ArmRacePopInfo"))
        ForcePopupKinds::AddKind<ArmRacePopInfo, std::string>("ArmRacePopInfo");

    ArmRacePopUp::Register();
    ArmsRacePointGetPopupView::Register();
    ArmsRaceRewardPopupView::Register();
    ArmsRaceProcessItem::RegisterType();
    ArmsRaceMainView::RegisterType();
    ArmRaceMultipleTopPanel::RegisterType();
    EventArmRaceHudEnter::RegisterType();

    // The hub's arms-race page and the HUD strip's arms-race entry.
    EventView::PageBinders[EventType::ArmsRace] = [](engine::Node& page, const std::string& id, EventView&) {
        // A page without an ArmsRaceMainView is left as it is.
        if (auto* view = page.GetComponentInChildren<ArmsRaceMainView>(true)) view->SetData(id);
    };
    EventEntryHudView::EntryRows[EventType::ArmsRace] =
        EventEntryHudView::EntryRow{[](EventEntryButton& entry, const std::string& id, EventEntryHudView& hud) {
                                        // The strip passes the base type; an entry of another
                                        // class fails the cast and is skipped.
                                        if (auto* own = dynamic_cast<EventArmRaceHudEnter*>(&entry))
                                            own->SetData(id, hud);
                                    },
                                    [](EventEntryButton& entry, const std::string&) {
                                        // Recounts the red point only and leaves the countdown set
                                        // by SetData running.
                                        if (auto* own = dynamic_cast<EventArmRaceHudEnter*>(&entry)) own->RefreshRed();
                                    }};
}
