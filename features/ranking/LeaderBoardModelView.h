#pragma once
// The leaderboard screen's model: the board's id and rank type; ready once an id is set.

#include <string>

#include "ui/framework/ModelViewBase.h"
#include "ui/params/LeaderBoardParams.h"

class LeaderBoardModelView : public ModelViewBase {
public:
    std::string Id;
    ::RankType RankType = ::RankType::PlayerRanking;

    void SetData(std::string id, ::RankType rankType) {
        Id = std::move(id);
        RankType = rankType;
        InvokeDataChangeEvent();
    }
    bool DataReady() const override { return !Id.empty(); }
};
