#pragma once
// A row of cost cells, one per consumed player resource or item of a cost: icon, required amount and
// optionally the held amount, in an adequate, insufficient or grey colour. Held amounts are read when a cell
// is requested; cells come from templates loaded by address and appear in the order they arrive. Each Init
// starts a new generation: a cell of an earlier call that arrives late is destroyed, so only the last call's
// cells make up the row.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"

class Cost;
class UserData;
enum class PlayerResourceEnum : int32_t;

class UiCostItem : public engine::Component {
public:
    engine::Color AdequateColor;
    engine::Color InsufficientColor;
    engine::Color GrayColor;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> RequireValueText;
    engine::Ref<engine::Text> HaveValueText;  // optional
    engine::Ref<engine::Text> CharText;       // optional; takes the same colour

    // The icon at spritePath (greyed when gray), the amounts and their colour.
    void SetData(const std::string& spritePath, int64_t requireValue, int64_t haveValue, bool gray);
};

class UiCost : public engine::Component {
public:
    engine::NodeRef Content;  // parent of the cells
    std::string ItemTemplatePath;
    std::string ResourceTemplatePath;

    // The current player state.
    static std::shared_ptr<::UserData> UserData();

    // Rebuilds the row for the cost; gray draws every cell grey. A consumed player attribute that names no
    // resource is skipped with a warning; an item the item table lacks is its lookup error.
    void Init(const std::shared_ptr<Cost>& cost, bool gray);
    // Destroys every cell, also those still on their way.
    void ClearAll();

private:
    void CreateResourceTemplate(PlayerResourceEnum resourceEnum, int64_t required, bool gray);
    void CreateItemTemplate(const std::string& itemId, int64_t required, bool gray);
    // Instantiates the template and fills the cell when it arrives, unless a later Init or ClearAll came first.
    void CreateCell(const std::string& templatePath, std::string spritePath, int64_t required, int64_t held, bool gray);

    uint64_t _generation = 0;
};
