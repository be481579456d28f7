#pragma once
// One cost row of the growth screens: the icon of an item or a resource and "held/needed" in the colour of
// whether the player holds enough.

#include <cstdint>
#include <string>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ItemNumberGroup;
class ResourceNumberGroup;

class HeroAscendNeedItem : public engine::Component {
public:
    static constexpr const char* EnoughColor = "#50DF64";
    static constexpr const char* ShortColor = "#F14845";

    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> NeedNumber;

    bool IsEnough = false;
    bool IsResource = false;
    PlayerResourceEnum ResourceType = PlayerResourceEnum::None;
    std::string ItemId;

    // The item form: the item's icon and the player's count of it against ItemNumber.
    void SetData(const ItemNumberGroup& needItem);
    // The resource form: the resource's icon and the player's amount against ResourceNumber.
    void SetData(const ResourceNumberGroup& needResource);

    // "<color={0}>{1}</color>/<color= #FFFAF0>{2}</color>" with the short or enough colour, held and needed.
    static std::string CountText(int64_t held, int64_t needed);
    static void Register();

private:
    void ShowCount(int64_t held, int64_t needed);
};
