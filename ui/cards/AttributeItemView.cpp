/*
 * Fills a row that shows a troop attribute's icon, its bonus as a percentage and its name, and
 * opens a tip about it. A table gives each attribute its name key and the game attribute whose
 * text the tip shows. The SetData overloads store the attribute in the row, and DetailButton reads
 * it back on a click, so the tip follows the data set last. The click listener lives from OnEnable
 * to OnDisable. TemplateAsync hands out the row of a template kept in a static field.
 */
#include "ui/cards/AttributeItemView.h"

#include <exception>
#include <string>

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/FloatViewType.h"

namespace {

// Holds the translation key for the row's label and the attribute whose name and description the
// tip window shows.
struct TroopAttrRow {
    const char* nameKey;
    GameAttrEnum tip;
};

// Indexed by the troop attribute's value.
constexpr TroopAttrRow TroopAttrRows[] = {
    {"ui_attack", GameAttrEnum::Attack},
    {"ui_defense", GameAttrEnum::Denfense},
    {"ui_health", GameAttrEnum::Health},
    {"ui_critical", GameAttrEnum::Critical},
    {"troop_health_title", GameAttrEnum::HealthBonus},
    {"troop_mana_title", GameAttrEnum::ManaBonus},
};

// Lookup is by position, so a new attribute needs its row at the index equal to its enum value.
// With six rows, 0 to 5 are valid, and -1 or 6 throws.
const TroopAttrRow& RowOf(GdsEnumTroopAttr type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= static_cast<int32_t>(std::size(TroopAttrRows)))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values. (Parameter 'type')",
                                          "type");
    return TroopAttrRows[index];
}

}  // namespace

const char* AttributeItemView::RowNameKey(GdsEnumTroopAttr type) { return RowOf(type).nameKey; }

GameAttrEnum AttributeItemView::TipAttribute(GdsEnumTroopAttr type) { return RowOf(type).tip; }

// The callback receives the row inside the template itself, not a new copy. If the template, its
// root or the row is missing, an error is logged and the callback is not called, so a caller must
// not depend on it to finish.
void AttributeItemView::TemplateAsync(std::function<void(AttributeItemView*)> callback) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        _templateField, TemplatePath, [callback = std::move(callback)](const engine::Template* loaded) {
            // Stored before the checks below, in the same static field that the request above was
            // given.
            _templateField = loaded;
            engine::Node* root = loaded ? loaded->Root() : nullptr;
            AttributeItemView* row = root ? root->GetComponent<AttributeItemView>() : nullptr;
            if (!row) {
                engine::Log::Error(std::string("AttributeItemView: the template ") + TemplatePath +
                                   " has no attribute row");
                return;
            }
            if (callback) callback(row);
        });
}

void AttributeItemView::ProcessTroopCard(AttributeItemView* row, const AttributeData& data) {
    if (row) row->SetData(data);
}

// Data without an attribute leaves the row as it was. This is the overload that also sets the
// name; the other two leave the name text alone.
void AttributeItemView::SetData(const AttributeData& data) {
    if (!data.AttributeItem) return;
    SetData(*data.AttributeItem, data.Value);
    GetAttrName(data.AttributeItem->GdsEnumTroopAttr);
}

// For an attribute without a level: the bonus reads "+0%".
void AttributeItemView::SetData(GdsEnumTroopAttr type) {
    gdsEnumTroopAttr = type;
    SetIcon(type);
    PlinthUtils::Utility::SetTextContent(AttributeText, BonusText(0));
}

void AttributeItemView::GetAttrName(GdsEnumTroopAttr type) {
    PlinthUtils::Utility::SetTextContent(attrNameText, I18N::GetString(RowNameKey(type)));
}

void AttributeItemView::DetailButton() { ShowAttributeTip(gdsEnumTroopAttr, GetNode()); }

void AttributeItemView::ShowAttributeTip(GdsEnumTroopAttr type, engine::Node* target) {
    // Looked up before the window is requested, so an attribute out of range throws to the caller
    // and not inside the callback.
    const GameAttrEnum tip = TipAttribute(type);
    // The view arrives through a callback that may run later, so the lambda keeps a NodeRef and
    // not the raw pointer, and asks for the node only then.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [tip, node = engine::NodeRef(target)](FloatView* view) {
        if (!view) return;
        view->NormalSetData(node.Get(), FloatViewManager::GetAttrNameByEnum(tip),
                            FloatViewManager::GetAttrDescByEnum(tip), FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void AttributeItemView::OnEnable() {
    if (engine::Button* button = Button.Get()) button->onClick.AddListener([this] { DetailButton(); });
}

void AttributeItemView::OnDisable() {
    // Clears every listener on the button, including any added elsewhere. Without this, each new
    // enable would add another listener and one click would open several tips.
    if (engine::Button* button = Button.Get()) button->onClick.RemoveAllListeners();
}

void AttributeItemView::SetIcon(GdsEnumTroopAttr type) {
    if (engine::Image* image = AttributeImage.Get()) {
        // The callback copies the image reference and does not capture the row, so it does not
        // need the row when the sprite arrives.
        GetSpriteUtil::GetAttributeSpriteAsync(
            type,
            [image = AttributeImage](const engine::AssetRef& sprite, engine::Object*) {
                PlinthUtils::Utility::SetImageSprite(image, sprite);
            },
            image);
    }
}

std::string AttributeItemView::BonusText(int32_t bonus) {
    // Appended, not "+" + temporary: g++ 12 warns falsely (-Wrestrict) on that at -O3.
    std::string text = "+";
    text += std::to_string(bonus);
    text += '%';
    return text;
}

// A level the attribute has no value for is logged and counts as 0, so the row shows "+0%" and the
// exception does not reach the caller.
int32_t AttributeItemView::BonusAt(const AttributeItem& attributeItem, int32_t level) {
    try {
        return attributeItem.GetBonusByInt(level);
    } catch (const std::exception& e) {
        engine::Log::Error("AttributeItemView: the attribute " + base::EnumToString(attributeItem.GdsEnumTroopAttr) +
                           " has no value at level " + std::to_string(level) + ": " + e.what());
    }
    return 0;
}

// `value` is a level, not the bonus: if level 3 gives a bonus of 12, the text is "+12%".
void AttributeItemView::SetData(const AttributeItem& attributeItem, int32_t value) {
    gdsEnumTroopAttr = attributeItem.GdsEnumTroopAttr;
    SetIcon(gdsEnumTroopAttr);
    PlinthUtils::Utility::SetTextContent(AttributeText, BonusText(BonusAt(attributeItem, value)));
}
