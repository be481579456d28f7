#pragma once
// One resource gain of a won fight: the resource's icon, "x" and a number counting up to the gain, and a bar
// filling from the stock before the gain to the stock after it against the storage capacity, with a cover and
// a full mark while the storage is full. A tap opens the resource's float tip. Result screens load the one
// template through DropItemViewTemplateFieldAsync.

#include <cstdint>
#include <functional>

#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

enum class PlayerResourceEnum : int32_t;

class DropItemView : public engine::Component {
public:
    static constexpr float TIME_START_INCREASE = 0.43333334f;
    static constexpr const char* Path = "StageWinPage/Prefabs/DropItem";
    // The step the per-frame speeds are scaled by: the counting lasts FinishTime only at this frame time.
    static inline float FixedTimeStep = 0.02f;

    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<engine::Image> FillImage;
    engine::Ref<engine::Slider> ProgressSlider;
    engine::NodeRef FullTextNode;
    engine::AssetRef FullSprite;
    engine::AssetRef NotFullSprite;
    engine::NodeRef BlackCoverNode;

    float _timeZero = 0;
    float _sliderSpeed = 0;
    float _addNumSpeed = 0;
    float _number = 0;
    float _textShowNumber = 0;
    float _userNumber = 0;
    float _sliderShowNumber = 0;
    float _maxNumber = 0;
    bool _showProgress = false;
    bool _isNotShowSlider = false;
    DropItemEnum _dropItemEnum = DropItemEnum::Unknown;

    static inline const engine::Template* _dropItemView = nullptr;

    float FinishTime() const { return _dropItemEnum == DropItemEnum::Recruits ? 0.6666667f : 2.0f; }

    void SetData(DropItemEnum dropItemEnum, int32_t number, bool showProgress, int32_t userNumber, int32_t maxNumber,
                 bool isNotShowSlider);
    void CheckFull(bool isFull);
    void DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY);

    // The player resource whose tip a drop kind opens; Food for a kind without one.
    static PlayerResourceEnum ResourceOf(DropItemEnum kind);
    static void DropItemViewTemplateFieldAsync(std::function<void(const engine::Template*)> callback);
    static void ResetStaticFields() { _dropItemView = nullptr; }
    static void Register();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void ShowNumber(float value);
    // The stock over the capacity; a capacity of 0 or less is a full bar.
    void SetBar();
    static bool AtMaxLevel();
};
