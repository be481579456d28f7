#pragma once
// The model of one hero that several growth pages share: the hero's instance id, its display model rebuilt at
// every update and the player data. Derived models compute their own values once the display model is filled.

#include <memory>
#include <string>

#include "ui/framework/ModelViewBase.h"

class HeroMVOBase;
class UserData;

class HeroCommonModelView : public ModelViewBase {
public:
    std::string Id;
    std::shared_ptr<HeroMVOBase> HeroMVO;
    std::shared_ptr<::UserData> UserData;

    // Always announces a change, even for the id already held.
    void SetId(const std::string& id) {
        Id = id;
        InvokeDataChangeEvent();
    }
    void UpdateInternalData() override;
    // Runs after the display model has been filled; nothing here.
    virtual void UpdateInternalDataAfterHeroMVO() {}
};
