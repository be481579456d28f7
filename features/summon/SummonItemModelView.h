#pragma once
// The model of one entry of the summon screen's pool list: the pool's entry template and looks in force, its
// countdown, the free panel (held tickets or the guide pool's free first pull) and the month-hero and
// season-hero marks. Keyed by the pool id; it does not follow player changes.

#include <cstdint>
#include <string>

#include "ui/framework/ModelViewBase.h"

class SummonItemModelView : public ModelViewBase {
public:
    std::string TemplatePath;
    std::string SummonBg;
    std::string SummonFrame;
    std::string SummonEffect;
    std::string SummonRateDesc;
    std::string SummonCountDownColor;
    std::string BiographyHeroPreviewImg;
    std::string BiographyHeroPreviewName;
    std::string SummonTitleImage;
    bool SummonPreviewHero = false;
    std::string SummonPreviewHeroesId;
    bool SummonCountDown = false;
    int64_t EndTime = 0;
    bool SummonShowFree = false;
    int64_t SummonLastFreeTime = 0;
    bool ShowFreePanl = false;
    bool IsElementPool = false;
    int64_t SummonElementalDuration = 0;
    bool CanGetMonthHero = false;
    bool CanGetSeasonHero = false;

    const std::string& Id() const { return _id; }
    // Raises the change only when the id changes.
    void SetId(std::string id) { SetValue(_id, std::move(id)); }
    bool DataReady() const override { return !_id.empty(); }
    // Forgets the id, so that the entry computes again when it gets one.
    void ResetRefresh() { SetId(std::string()); }
    // False (with a logged error) when the pool or its looks in force are missing from the tables.
    bool Computed() const { return _computed; }
    void UpdateInternalData() override;

private:
    std::string _id;
    bool _computed = false;
};
