#pragma once
// "collect_building": takes what a building has made. Food and iron are computed here from the time since the
// building's last collection, its hourly rates and capacity and the player's storage, as the server computes
// them; crafted items and finished research are taken locally; trained heroes come with the reply, because
// the server makes the hero records. The static operations are the production arithmetic other code shares.
//
// The change information is a BuildingCollectData whose CollectData holds, by type: the amount collected as
// decimal text (std::string) for food, iron or both; a std::pair<std::string, int32_t> of (plan or item id,
// units) for a research or a craft; the new hero ids (std::vector<std::string>) for trained heroes, which
// come with the Response success event.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "base/Event.h"
#include "features/buildings/commands/AbstractBuildingCommand.h"
#include "player/records/RecordMaps.h"

class HeroData;
enum class ExtraAttrEnum : int32_t;
enum class PlayerResourceEnum : int32_t;

class BuildingCollectCommand : public AbstractBuildingCommand {
public:
    static constexpr std::string_view Command = "collect_building";

    // An automatic collection (the one a farm or mine upgrade runs first) skips the rule check, is never sent
    // and may raise ResourceFullAction.
    BuildingCollectCommand(int64_t time, std::shared_ptr<::Data> data, std::string buildingId, bool autoCollect);

    std::optional<std::string> Name() const override { return std::string(Command); }
    nlohmann::ordered_json RequestData() const override;
    bool Auto() const override { return _auto; }
    int32_t GetResultCodeWithBuildingExisted(bool canPostNotEnoughResourceEvent) override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    // Only a reply with a non-empty "heroes" map does anything: the training queue shrinks by the heroes
    // made, they join the player, and the success event names them. Any other reply raises nothing.
    using AbstractCommand::ResponseProcess;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;
    // The heroes of the reply while it is applied; empty otherwise.
    const Dict<std::shared_ptr<HeroData>>& HeroDic() const { return _heroDic; }

    // The building's value of a production attribute at its level. A farm answers the food keys from its
    // Production and Capacity attributes and 0 for the iron keys, a mine the reverse; any other kind reads the
    // key itself. A missing attribute or level is an error naming it.
    static int32_t GetExtraAttr(const ::BuildingData& building, ExtraAttrEnum key);
    // Whether a farm, mine or watch tower has food or iron to take at time: its resource below the player's
    // storage capacity and something made or kept in the building. False for every other kind.
    static bool CheckBuildingCanCollect(const ::UserData& userData, int64_t time, const ::BuildingData& building);
    // The collection of food and iron at time into the static result fields: what is made since the last
    // collection (whole units from one unit up), capped by the building's capacity, then split between the
    // player's storage and what stays in the building. With postResourceFull, a storage filled by it is
    // announced through ResourceFullAction. Nothing is changed; the caller applies the results.
    static void UpdateResNumberAndCollectTime(const ::UserData& userData, int64_t time, const ::BuildingData& building,
                                              bool postResourceFull);
    // Banks a watch tower's production since its ResourceCollectTime at its present rates: (food, iron, time),
    // each accumulation raised by the whole units begun and capped by the tower's capacity. The building is
    // not changed; the caller stores the results.
    static std::tuple<int64_t, int64_t, int64_t> UpdateWatchTowerCollectTime(int64_t time,
                                                                             const ::BuildingData& building);
    static void ResetStaticFields();

    // A storage an automatic collection filled (Food or Iron); the city shows its tip.
    static Event<PlayerResourceEnum> ResourceFullAction;
    // The results of the last UpdateResNumberAndCollectTime.
    static int32_t _collectCount;  // food gained plus iron gained
    static int32_t _resourceFood;  // the player's new amounts
    static int32_t _resourceIron;
    static int64_t _lastCollectTimeFood;  // the time of the computation: the new production period's start
    static int32_t _accumulateFood;       // what stays in the building because the storage is full
    static int32_t _accumulateIron;

private:
    void CollectResources(::UserData& user, ::BuildingData& building, CommandChangeInfo& changeInfo);
    void CollectResearch(::UserData& user, ::BuildingData& building, CommandChangeInfo& changeInfo);
    void CollectCraftedItems(::UserData& user, ::BuildingData& building, CommandChangeInfo& changeInfo);

    bool _auto = false;
    Dict<std::shared_ptr<HeroData>> _heroDic;
};
