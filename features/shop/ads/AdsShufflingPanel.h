#pragma once
// The ad tower's icon: a still picture, or, when the ad tower settings row of the player's groups asks for
// shuffling, pictures of a list shown in turn, one every Interval seconds with a fade out and in.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Tween.h"

class AsynchronousLoadSpriteComponent;

class AdsShufflingPanel : public engine::Component {
public:
    static constexpr const char* TypeName = "AdsShufflingPanel";

    // Template settings.
    std::vector<std::string> ShufflingList;
    engine::NodeRef NormalIconObject;
    engine::Ref<::AsynchronousLoadSpriteComponent> ShufflingIcon;
    float Interval = 3;
    float FadeInterval = 0.5f;

    // The first row in table order of kind that applies to one of the groups: a row with a group names one of
    // them, a row without a group applies to everyone. None without groups or table, or when no row fits.
    static const GdsAdViewSetting* GetDataByUserGroup(const std::vector<std::string>* groups,
                                                      const GdsDataDictionary<GdsAdViewSetting>* table,
                                                      AdViewTypeEnum kind);

    bool IsShuffling() const { return _routine.IsRunning(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShufflingIconRoutine();
    void ShowNext();

    int32_t _curIndex = 0;
    engine::RoutineHandle _routine;
    // The running fade; a fade left when Interval is shorter than two fades gives way to the next.
    engine::SequencePtr _fade;
};
