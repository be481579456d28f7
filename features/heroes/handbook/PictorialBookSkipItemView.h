#pragma once
// One way to obtain a hero in the handbook's way list: the way's name, description and icon, and a button
// that jumps to the screen where the hero is obtained. The training camp's jump needs a camp of the level the
// hero's star asks for. After its jump it raises CloseHeroDetailEvent, which the way list and the hero detail
// page join with their close operation while enabled.

#include <cstdint>
#include <string>
#include <utility>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PictorialBookSkipItemView : public engine::Component {
public:
    static constexpr const char* ResearchListPageView = "ResearchListPageView";
    static constexpr const char* SummonView = "SummonView";
    // The training camp's building base id.
    static constexpr const char* TrainingCampBaseId = "8";
    static constexpr const char* NoPosition = "-1";

    static inline Event<> CloseHeroDetailEvent;

    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Text> DisplayNameText;
    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Image> IconImage;

    // Binds the way (obtain-way id, hero design id); an unknown way leaves the item as it was.
    void SetData(const std::pair<std::string, std::string>& pair);
    void SkipButtonClick();

    // The training camp level a hero of that star needs; none for other stars.
    static int32_t NeededCampLevel(int32_t star);
    // The position of the player's highest training camp when it reaches the level the star needs, else "-1".
    static std::string GetPosId(int32_t star);
    const std::string& JumpValue() const { return _jumpValue; }
    const std::string& PosId() const { return _posId; }

    static void ResetStaticFields() { CloseHeroDetailEvent.Clear(); }
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _jumpValue;
    std::string _posId = NoPosition;
    EventToken skipToken_ = 0;
};
