#pragma once
// One cost row of the growth screens: the icon of an item or a resource and "held/needed" in the colour of
// whether the player holds enough.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class Cost;
class FloatTarget;
class ItemNumberGroup;
class ResourceNumberGroup;

class HeroAscendNeedItem : public engine::Component {
public:
    static constexpr const char* EnoughColor = "#50DF64";
    static constexpr const char* ShortColor = "#F14845";

    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> NeedNumber;
    // The row's tap-tip source; a row without one shows no tip.
    engine::Ref<::FloatTarget> FloatTarget;

    bool IsEnough = false;
    bool IsResource = false;
    PlayerResourceEnum ResourceType = PlayerResourceEnum::None;
    std::string ItemId;
    int64_t Held = 0;
    int64_t Needed = 0;

    // The item form: the item's icon and the player's count of it against ItemNumber.
    void SetData(const ItemNumberGroup& needItem);
    // The resource form: the resource's icon and the player's amount against ResourceNumber.
    void SetData(const ResourceNumberGroup& needResource);

    // "<color={0}>{1}</color>/<color= #FFFAF0>{2}</color>" with the short or enough colour, held and needed.
    static std::string CountText(int64_t held, int64_t needed);
    static void Register();

    using Rows = std::vector<engine::Ref<HeroAscendNeedItem>>;
    using TemplateAsync = void (*)(std::function<void(HeroAscendNeedItem*)>);
    // Where a screen keeps its cost rows; `Resolve` gives null once the screen is gone.
    struct RowsTarget {
        Rows* Resources = nullptr;
        Rows* Items = nullptr;
        engine::Node* Parent = nullptr;
        std::shared_ptr<::Cost> Cost;
    };
    // Fills one row per resource of the cost, then one per item after them, under the parent, rows taken from
    // the object pool; each list waits for the row template (templateAsync). `done` runs after the item rows.
    static void FillRows(TemplateAsync templateAsync, std::function<std::optional<RowsTarget>()> resolve,
                         std::function<void()> done);
    // True when every row holds enough (an empty list too).
    static bool AllEnough(const Rows& rows);

private:
    void ShowCount(int64_t held, int64_t needed);
    // A press shows the tip of the row's resource or item at the row.
    void BindTip();
};
