#pragma once
// What the received-heroes screen shows: the heroes that get a reveal, all received heroes, the troops, and the
// received data itself.

#include <memory>
#include <string>
#include <vector>

#include "player/records/SummonRecords.h"
#include "ui/framework/ModelViewBase.h"

class UserData;

// How the received-heroes screen was opened.
enum class WhereUse : int32_t { Summon = 1, TrainHero = 2, ShowCollect = 3 };

// A summon result handed to the received-heroes screen.
struct SummonPara {
    SummonPara(std::shared_ptr<::SummonDataReturn> summonDataReturn, bool isSkipAll, std::string summonId)
        : SummonDataReturn(std::move(summonDataReturn)), IsSkipAll(isSkipAll), SummonId(std::move(summonId)) {}

    std::shared_ptr<::SummonDataReturn> SummonDataReturn;
    bool IsSkipAll = false;
    std::string SummonId;
};

class ReceiveHeroListModelView : public ModelViewBase {
public:
    // Instance ids: the heroes revealed (in reveal order), every received hero (in card order), the troops.
    std::shared_ptr<std::vector<std::string>> HeroList = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> HeroListAll = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<std::vector<std::string>> TroopList = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<SummonDataReturn> DataList;

    bool DataReady() const override { return DataList != nullptr; }
    void SetDataList(std::shared_ptr<SummonDataReturn> data) { SetValue(DataList, std::move(data)); }
    void NewLists();
    void Deactivate() override;
    static std::shared_ptr<::UserData> UserData();
};
