#pragma once
// The content of a season event's announcement or hub page: the countdown of the phase with its labels,
// the drop window, and what the event links now (summon pool, advert, previewed hero, exchange shop, lucky
// draw, SP heroes). While active it also announces a change whenever a drop-limit counter starts a new period.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/events/seasonevent/SeasonEventIdModelView.h"
#include "gamedata/rules/TimeSchedules.h"
#include "net/AbstractCommand.h"
#include "player/records/QuestRecords.h"

class GdsHero;

class SeasonEventPopupItemModelView : public SeasonEventIdModelView {
public:
    EventStatus Status = EventStatus::NotBegin;
    int64_t LeftTime = 0;
    std::string CountDownTimeKeyText;
    std::string GotoEventKeyText;
    int64_t SpecialDropLeftTime = 0;
    std::optional<std::string> Summon;
    std::string ExchangeShopId;
    int64_t ExchangeShopLeftTime = 0;
    std::optional<std::string> AdInfo;
    std::optional<std::string> PreviewHeroId;
    // The previewed hero's record in the loaded tables; null when no hero is previewed or the table lacks it.
    const GdsHero* GdsPreviewHero = nullptr;
    std::string EventDrawId;
    bool EventDrawIsInTimeLimit = false;
    int64_t EventDrawLeftTime = 0;
    std::vector<std::string> SpHeroList;

    void UpdateInternalData() override;
    void Activate() override;
    // Unsubscribes and forgets the id without a notice.
    void Deactivate() override;

private:
    void UpdateLinks(const SeasonEvent& event, int64_t now);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};
