/*
 * Turns a JSON action array into the matching action object. Create picks the class from the kind
 * name in element 0, then calls its virtual Init, which reads one integer from the object in
 * element 1 and casts it to that class's enumeration.
 */
#include "gamedata/board/PawnChangeActionItem.h"

#include "base/Exceptions.h"

namespace {
template <class E>
E ValueOf(const nlohmann::ordered_json& array, const char* key) {
    // A missing element or key throws through at(), but the cast does not check that the number
    // names an enumerator.
    return static_cast<E>(array.at(1).at(key).get<int32_t>());
}
}  // namespace

void PawnElementChangeActionItem::Init(const nlohmann::ordered_json& array) {
    Element = ValueOf<ElementEnum>(array, ValueKey);
}

void PawnTypeChangeActionItem::Init(const nlohmann::ordered_json& array) {
    PawnType = ValueOf<GdsEnumPawnType>(array, ValueKey);
}

void PawnStatusChangeActionItem::Init(const nlohmann::ordered_json& array) {
    PawnStatus = ValueOf<GdsEnumPawnStatus>(array, ValueKey);
}

std::shared_ptr<PawnChangeActionItem> PawnChangeActionItem::Create(const nlohmann::ordered_json& array) {
    std::string kind = array.at(0).get<std::string>();
    std::shared_ptr<PawnChangeActionItem> item;
    // For example, ["change_element", {"change_color": 2}] gives an element action holding the
    // value 2.
    if (kind == PawnElementChangeActionItem::Kind) {
        item = std::make_shared<PawnElementChangeActionItem>();
    } else if (kind == PawnTypeChangeActionItem::Kind) {
        item = std::make_shared<PawnTypeChangeActionItem>();
    } else if (kind == PawnStatusChangeActionItem::Kind) {
        item = std::make_shared<PawnStatusChangeActionItem>();
    } else {
        throw ArgumentException("not implements PawnChangeActionItem: " + kind);
    }
    item->Init(array);
    return item;
}
