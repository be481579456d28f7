#pragma once
// A bounty order card: the order of one slot with its progress while open, or its countdown and skip mark while
// cooling. A tap collects a finished order, describes an unfinished one, or offers to skip the cooldown; the
// skip tip prices the skip and hands it to the shared gem confirmation. The help button beside the cards opens
// the bounty orders' instruction page.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "gamedata/records/events/GdsWanted.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"

class ShowTimeText;
class UserData;

class WantedItemModelView : public UserDataModelView {
public:
    WantedItemModelView();

    std::string WantedBg;
    std::string WantedName;
    std::string WantedBoxIcon;
    int32_t Number = 0;
    int32_t TotalNumber = 0;
    int64_t LeftTime = 0;
    int64_t WantedTitanBlockTimes = 0;
    int64_t WantedPvpPveBlockTimes = 0;
    std::string WantedBaseId;
    bool Available = false;

    void SetData(::WantedType wantedType);
    // A new second recomputes the card.
    void SetCurrentTimeStamp(int64_t time) { SetValue(_currentTimeStamp, time); }
    ::WantedType Slot() const { return _wantedType; }
    void UpdateInternalDataIfUserDataReady() override;

private:
    void Clear();

    ::WantedType _wantedType = ::WantedType::None;
    int64_t _currentTimeStamp = 0;
    std::string _missingDesign;  // the base id whose missing design was logged, so it is logged once
};

class WantedItemView : public ViewBase<WantedItemModelView> {
public:
    static constexpr const char* TypeName = "WantedItemView";

    int32_t WantedType = 0;  // the slot
    engine::Ref<engine::Text> WantedName;
    engine::Ref<engine::Image> WantedBg;
    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Text> WantedProgress;
    engine::Ref<::ShowTimeText> LeftTimeText;
    engine::Ref<engine::Image> WantedBoxIcon;
    engine::Ref<engine::Button> WantedButton;
    engine::NodeRef GrayOutRootNode;
    engine::NodeRef SpecialEffect;
    engine::NodeRef SkipImage;

    // Cooling: the skip step; open and complete: the collect under the mask; else the order's description.
    void OnClick();
    bool Greyed() const { return _useGrayMaterial; }

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void SkipStep();
    void ShowSkipDialogue(const char* content);

    bool _useGrayMaterial = false;
};

// The skip offer inside the skip float tip: the price, and the way on to the gem confirmation or the gem shop.
class WantedSkipTips : public engine::Component {
public:
    static constexpr const char* TypeName = "WantedSkipTips";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> GemNum;

    void SetData(::WantedType wantedType);
    void Skip();
    // The price of skipping the slot's cooldown now; 0 without an order or its design.
    static int32_t Price(const UserData* user, ::WantedType wantedType);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::WantedType _wantedType = ::WantedType::None;
};

// The help button of a screen's bounty cards: a click opens the bounty orders' instruction page.
class WantedGuideButton : public engine::Component {
public:
    static constexpr const char* TypeName = "WantedGuideButton";

    engine::Ref<engine::Button> Button;

    static void OnClick();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _click = 0;
};
