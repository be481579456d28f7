#pragma once
// "reset_hero_talent": every learned layer of a hero's talent tree is unlearned, paid with gems or with one
// reset item; the material of layer 0 comes back for the summed numbers of the learned layers (all of it with
// the item, the reset rate's share with gems). The change is made entirely in the mirror. The static
// operations give the reset pop-up its numbers.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AbstractUserCommand.h"

class HeroData;
class TalentTreeLevel;

class ResetHeroTalentCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "reset_hero_talent";
    static constexpr int32_t HeroNotHeld = 239;
    static constexpr int32_t TalentNotAvailable = 240;
    static constexpr int32_t NothingLearned = 243;
    // Too few gems, or no reset item.
    static constexpr int32_t CostNotMet = 100;

    using Layers = std::vector<std::shared_ptr<TalentTreeLevel>>;

    ResetHeroTalentCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId, bool useGem);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    // The layers of the hero's talent tree; null for a hero not held or without a tree record.
    static const Layers* GetTree(const ::UserData& user, std::string_view heroId);
    // The summed number of the first item cost of each learned layer, from layer 0 to the first unlearned one.
    static int32_t GetReturnItemBaseNumber(const ::UserData& user, std::string_view heroId);
    // ceil(returnBase / ResetCostGemRate). A rate of 0 or less is an InvalidOperationException naming the
    // setting.
    static int32_t GetGemCostNumber(int32_t returnBase);
    // Free and paid gems together reach the price.
    static bool HasEnoughGemForReset(const ::UserData& user, int32_t gemPrice);
    // The held count of the settings' reset item; 0 when the player holds no record of it.
    static int32_t GetResetItemNumber(const ::UserData& user);
    // The whole base with the reset item; ceil(returnBase x ResetRate / 10000) with gems.
    static int32_t GetReturnItemNumber(int32_t returnBase, bool useGem);
    // The material given back: the item of the first item cost of layer 0; empty when the tree has none.
    static std::string GetReturnItemId(const Layers& layers);

    const std::string HeroId;
    const bool UseGem;

private:
    // Remembered by the check for the local change.
    std::shared_ptr<HeroData> _heroData;
    const Layers* _layers = nullptr;
    int32_t _returnBase = 0;
    int32_t _gemPrice = 0;
};
