/*
 * Turns a JSON effect set into a map of level-dependent attribute changes and applies them to a
 * user. CreateBuffEffectDict builds one BuffEffect per array element, and the three static
 * functions at the end walk such a map and forward to Add, Remove or Clear of each entry. An
 * effect keeps no record of what it has applied, so undoing it exactly takes the same level in
 * Remove as in Add.
 */
#include "gamedata/settings/BuffEffect.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "foundation/Utility.h"

BuffEffect::BuffEffect(const nlohmann::ordered_json& element) {
    const auto& pair = element.at(1);
    ValueArray = pair.at(1).get<std::vector<int32_t>>();
    Attr = UnifiedAttr::Create(pair);
}

BuffEffectDict BuffEffect::CreateBuffEffectDict(const nlohmann::ordered_json* array) {
    BuffEffectDict effects;
    if (array == nullptr || array->is_null()) return effects;
    if (!array->is_array()) throw InvalidOperationException("An effect set must be a JSON array.");
    for (const auto& element : *array) {
        auto effect = std::make_shared<BuffEffect>(element);
        std::string name = effect->Attr && effect->Attr->AttrName ? *effect->Attr->AttrName : std::string();
        auto kind = Foundation::Utility::StringToEnumIgnoreCase<BuffEffectEnum>(name);
        // Names that differ only in case or underscores give the same kind, so the check compares
        // the parsed kind, not the text.
        if (effects.contains(kind))
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    std::string(base::EnumName(kind)));
        effects.emplace(kind, std::move(effect));
    }
    return effects;
}

int32_t BuffEffect::GetValue(int32_t level) const {
    if (ValueArray.empty() || level < 0) throw IndexOutOfRangeException();
    // The level is the index itself: with values 5, 8, 12, level 0 gives 5, and level 7 is cut to
    // index 2 and gives 12. The emptiness check above keeps size() - 1 from wrapping round.
    return ValueArray[std::min<size_t>(static_cast<size_t>(level), ValueArray.size() - 1)];
}

void BuffEffect::Add(BaseModelObject* user, int32_t level, const RuleContext* context) const {
    if (ValueArray.empty() || !Attr) return;
    Attr->Add(user, GetValue(level), context, 0);
}

void BuffEffect::Remove(BaseModelObject* user, int32_t level, const RuleContext* context) const {
    if (ValueArray.empty() || !Attr) return;
    // Widened before the sign change, because the negation of the smallest int32 does not fit an
    // int32.
    Attr->Add(user, -static_cast<int64_t>(GetValue(level)), context, 0);
}

void BuffEffect::Clear(BaseModelObject* user, const RuleContext* context) const {
    if (ValueArray.empty() || !Attr) return;
    Attr->Clear(user, context);
}

void BuffEffect::ApplyBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                  const RuleContext* context) {
    if (effects == nullptr) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Add(user, level, context);
}

void BuffEffect::RemoveBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                   const RuleContext* context) {
    if (effects == nullptr) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Remove(user, level, context);
}

void BuffEffect::ClearBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, const RuleContext* context) {
    if (effects == nullptr) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Clear(user, context);
}
