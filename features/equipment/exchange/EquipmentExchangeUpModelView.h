#pragma once
// The display model of the equipment exchange screen: the player's record of the current exchange event
// (record "0"), the time left in its running period, and the piece chosen for trade with its price, the
// placeholder of the piece it turns into and the hint of its exchange entry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamedata/rules/EquipmentPartType.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"

struct EquipmentUp;

class EquipmentExchangeUpModelView : public ModelViewBase {
public:
    static constexpr std::string_view CurrentEventId = "0";

    int64_t EventLeftTime = 0;
    int32_t ExchangeRemainTimes = 0;
    std::string EventRulesInfo;
    int32_t CostGemNum = 0;
    int32_t UserMaxGem = 0;
    std::string SelectEquipmentId;
    std::string ExchangeEquipmentIconPath;
    ::EquipmentPartType EquipmentPartType = ::EquipmentPartType::Null;
    int32_t ExchangeEquipmentStar = 0;
    std::string EquipmentExchangeTipI18n;
    std::string SelectedEquipIconPath;
    int32_t SelectedEquipLevel = 0;
    // None for a piece of no suit.
    std::optional<std::string> SelectedEquipSuitName;
    int32_t SelectedEquipStars = 0;
    bool SpecialDesc = false;
    int32_t GuaranteeTimes = 0;
    int32_t MaxGuaranteeTimes = 0;

    // Ready only once the record of the current event has arrived: while it is missing, or its creation is
    // unanswered or refused, there is nothing to show.
    bool DataReady() const override;
    void UpdateInternalData() override;
    // Listens to trade replies and count refreshes while active.
    void Activate() override;
    // Drops the choice and stops listening.
    void Deactivate() override;

    // Sends the trade of the chosen piece in the current event.
    void ExchangeEquipmentUp();

    static std::string GetExchangeEquipmentIcon(::EquipmentPartType part);
    // The hint key of the piece's entry by its exchange type; also sets MaxGuaranteeTimes (and SpecialDesc for
    // a rare four-to-five trade). Empty, with both left as they were, when no entry accepts the piece.
    std::string GetExchangeTipI18n(std::string_view equipmentBaseId);
    // The required amount of the first cost item of the piece's entry; 0 without an entry or a cost item.
    static int32_t GetExchangeCostGem(std::string_view equipmentBaseId);

    // The player's record of the current event; null while absent or still empty.
    static std::shared_ptr<EquipmentUp> CurrentRecord();

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _successSubscription;
};
