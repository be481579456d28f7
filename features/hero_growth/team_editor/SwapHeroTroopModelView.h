#pragma once
// The swap pop-up's model: the hero that holds the troop asked for.

#include <string>

#include "ui/framework/ModelViewBase.h"

class SwapHeroTroopModelView : public ModelViewBase {
public:
    const std::string& HeroId() const { return _heroId; }
    // Always announces the change, the same id included.
    void SetHeroId(const std::string& heroId) { SetValue(_heroId, heroId, true); }

    bool DataReady() const override { return !_heroId.empty(); }

private:
    std::string _heroId;
};
