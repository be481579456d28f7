#pragma once
// "activate_talent": a hero at its highest ascension learns the next layer of its talent tree, on the left or
// the right point, and pays the layer's unlock cost. The change is made entirely in the mirror.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/units/TalentText.h"
#include "net/AbstractUserCommand.h"

class Cost;
class GdsTalentTree;
class HeroData;
class TalentTreeLevel;

class ActivateTalentCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "activate_talent";
    static constexpr int32_t HeroNotHeld = 239;
    // No talent tree, or the hero is below its highest ascension.
    static constexpr int32_t TalentNotAvailable = 240;
    static constexpr int32_t AllLearned = 241;
    // No side chosen, a side the layer has no point for, or a side that leaves the path of two consecutive
    // two-point choice layers.
    static constexpr int32_t InvalidSide = 242;
    // The digit a layer reads as when its character is not a decimal digit.
    static constexpr int32_t UnknownDigit = -1;

    ActivateTalentCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId,
                          HeroTalentItemSettingEnum talentItemSetting);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // The layer the check found learnable; -1 before the check and when every layer is learned.
    int32_t GetPendingLayer() const { return _pendingLayer; }

    // The digit of a layer: a layer beyond the text reads as NotSet (2), a character that is no decimal digit
    // as UnknownDigit.
    static int32_t Digit(std::string_view talent, size_t layer);
    // The first of layerCount layers whose digit is NotSet; -1 when all are learned.
    static int32_t GetPendingLayer(std::string_view talent, size_t layerCount);
    // The tree record of the hero's design; null when the design names none or the record is missing.
    static const GdsTalentTree* TreeOf(const HeroData& hero);
    // The design names a tree that exists and the hero stands at the highest ascension of its star.
    static bool TalentAvailable(const HeroData& hero);

    const std::string HeroId;
    const HeroTalentItemSettingEnum TalentItemSetting;

private:
    // Remembered by the check for the local change.
    std::shared_ptr<HeroData> _heroData;
    int32_t _pendingLayer = -1;
    size_t _layerCount = 0;
    std::shared_ptr<Cost> _unlockCost;
};
