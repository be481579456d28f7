#pragma once
// The tip "StarProgressFloatView" beside a locked star chest: the chest's rewards, placed so that its lower
// right corner touches the chest's upper left corner and kept inside the screen. Invisible until placed.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/params/ParamRecord.h"

class UiYield;
class Yield;

struct StarProgressFloatViewParam : ParamRecord {
    std::string ProvinceId;
    GdsEnumStageMode CurStageMode = GdsEnumStageMode::Easy;
    int32_t BoxIndex = 0;
    // The tapped chest; null places the tip in the middle.
    engine::NodeRef Transform;

    StarProgressFloatViewParam(std::string provinceId, GdsEnumStageMode mode, int32_t boxIndex, engine::Node* anchor)
        : ProvinceId(std::move(provinceId)), CurStageMode(mode), BoxIndex(boxIndex), Transform(anchor) {}
};

class StarProgressFloatView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "StarProgressFloatView";

    engine::Ref<::UiYield> UiYield;
    engine::NodeRef ItemContent;  // the tip's body
    engine::NodeRef Screen;       // the area the tip is kept in
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Takes a StarProgressFloatViewParam; any other parameter is ignored. A province, mode or chest the design
    // data lacks is logged and the tip closes a frame later, having shown nothing.
    void SetData(const std::any& param) override;

    engine::Routine RefreshLayout();
    // Keeps the tip (centred at x, y of Screen) inside Screen on every side, then shows it.
    engine::Routine ChangePosition(float x, float y);

    // The chest's rewards; null for a chest the design data lacks (the text of the error in `error`).
    static std::shared_ptr<Yield> FindRewards(const std::string& provinceId, GdsEnumStageMode mode, int32_t index,
                                              std::string& error);

    static void RegisterType();

protected:
    void Refresh() override;

private:
    void SetAlpha(float alpha);
    void StartPlacement(engine::Routine routine);
    engine::Routine CloseNextFrame();

    std::shared_ptr<Yield> _rewards;
    float _anchorX = 0.0f;
    float _anchorY = 0.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    bool _keepInPlace = true;
    std::vector<engine::RoutineHandle> _placements;
};
