#pragma once
// The summon animation screen "SummonShowEffectView": covers the time between a pull and its result. Music and,
// after 1.5 s, a looping effect while the reply is awaited; on the reply a lightning in the element colour of
// the first new hero (or troop), at the earliest 3.25 s after opening on the server clock; then the results
// screen. Three buttons skip parts of the show. It closes when a results screen lays out its cards, or when
// the pull fails.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"
#include "ui/framework/UiLayerEnum.h"

struct SummonDataReturn;

class SummonShowEffectView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "SummonShowEffectView";
    static constexpr const char* Path = "Summon/SummonProcess/Templates/SummonShowEffectView";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* ResultScreen = "SummonHeroReceive";
    static constexpr const char* Music = "SummonBgm";
    static constexpr const char* LightningSound = "Summon1";
    static constexpr const char* LightningPathRoot = "Summon/SummonProcess/Castings/SummonProcessLightning";
    // Seconds: the earliest lightning after opening, the loop effect's delay, the lightning's showing.
    static constexpr double _waitTime = 3.25;
    static constexpr double LoopVfxDelay = 1.5;
    static constexpr double LightningTime = 1.85;

    // The open parameter: the action that sends the pull (may be empty) and the pool.
    struct ViewParam {
        std::function<void()> OpenAction;
        std::string SummonId;
    };

    ~SummonShowEffectView() override { Unsubscribe(); }

    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> SkipAniButton;
    engine::Ref<engine::Button> SkipShowProcess;
    engine::NodeRef SummonProcessLoopVfxContent;
    engine::NodeRef SummonProcessLightningContent;
    engine::NodeRef DoorContent;

    // Run when the screen hides; nothing in the client sets it.
    static inline std::function<void()> PlayScrollInfo;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A ViewParam (or a shared one) stores the pool and runs its action; anything else is ignored.
    void SetData(const std::any& param) override;

    void FinishLoadingSuccess(const std::shared_ptr<SummonDataReturn>& dataReturn);
    void FinishLoadingFail();
    // Shows the gate and picks the lightning by the element of that hero or troop design.
    void GetHeroOrTroopData(bool isHero, const std::string& id);
    void ChangeDoorContent(bool isOpen = true);
    void SkipWait(bool isSkip);
    void SkipButtonClick();
    void ShowReceive(const std::shared_ptr<SummonDataReturn>& dataReturn, bool isSkip);

    const std::string& SummonProcessLightningPath() const { return _summonProcessLightningPath; }
    const std::string& SummonId() const { return _summonId; }

    static void ResetStaticFields() { PlayScrollInfo = nullptr; }
    static void Register();

    static constexpr const char* _summonProcessLoopVfxPath = "Summon/SummonProcess/Castings/SummonProcessLoopVfx";

protected:
    void Refresh() override {}
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    // Drops the subscriptions to static events, so a destroyed screen hears nothing.
    void Unsubscribe();
    engine::Routine ShowLoopVfx();
    engine::Routine ShowAward();
    // Stops both routines; an effect still loading is dropped when it arrives.
    void StopShow();
    // Loads the template and places it under the holder into `slot`, unless the show stopped meanwhile.
    void PlaceEffect(const std::string& path, const engine::NodeRef& holder, engine::NodeRef& slot);
    void DestroyEffect(engine::NodeRef& slot);

    std::string _summonId;
    std::shared_ptr<SummonDataReturn> _dataReturn;
    std::string _baseId;
    bool _isHero = false;
    int64_t _startTime = 0;
    engine::NodeRef _summonProcessLoopVfx;
    engine::NodeRef _summonProcessLightning;
    std::string _summonProcessLightningPath;
    bool _lightningFailed = false;
    uint64_t _show = 0;
    EventToken skipAniToken_ = 0;
    EventToken skipToken_ = 0;
    EventToken skipAllToken_ = 0;
    EventToken doorToken_ = 0;
    EventToken returnToken_ = 0;
    EventToken failToken_ = 0;
    EventToken closeToken_ = 0;
    EventToken loadFailedToken_ = 0;
};
