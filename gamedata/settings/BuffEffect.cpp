#include "gamedata/settings/BuffEffect.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/store/GdsAbstractBase.h"

BuffEffect::BuffEffect(const nlohmann::ordered_json& element) {
    const auto& pair = element.at(1);
    Attr = UnifiedAttr::Create(pair);
    ValueArray = pair.at(1).get<std::vector<int32_t>>();
}

int32_t BuffEffect::GetValue(int32_t level) const {
    if (ValueArray.empty() || level < 0) throw IndexOutOfRangeException();
    return ValueArray[std::min<size_t>(static_cast<size_t>(level), ValueArray.size() - 1)];
}

void BuffEffect::AddSigned(BaseModelObject* user, int32_t level, const RuleContext* context, bool negate) const {
    if (ValueArray.empty() || !Attr) return;
    int64_t value = GetValue(level);
    Attr->Add(user, negate ? -value : value, context, 0);
}

void BuffEffect::Add(BaseModelObject* user, int32_t level, const RuleContext* context) const {
    AddSigned(user, level, context, false);
}

void BuffEffect::Remove(BaseModelObject* user, int32_t level, const RuleContext* context) const {
    AddSigned(user, level, context, true);
}

void BuffEffect::Clear(BaseModelObject* user, const RuleContext* context) const {
    if (ValueArray.empty() || !Attr) return;
    Attr->Clear(user, context);
}

BuffEffectDict BuffEffect::CreateBuffEffectDict(const nlohmann::ordered_json* array) {
    BuffEffectDict effects;
    if (!array || array->is_null()) return effects;
    for (const auto& element : *array) {
        auto effect = std::make_shared<BuffEffect>(element);
        std::string name = effect->Attr && effect->Attr->AttrName ? *effect->Attr->AttrName : std::string();
        std::erase(name, '_');
        auto kind = GdsAbstractBase::GetEnum<BuffEffectEnum>(name);
        if (effects.find(kind) != effects.end())
            throw ArgumentException("An item with the same key has already been added. Key: " + name);
        effects.emplace(kind, std::move(effect));
    }
    return effects;
}

void BuffEffect::ApplyBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                  const RuleContext* context) {
    if (!effects) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Add(user, level, context);
}

void BuffEffect::RemoveBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, int32_t level,
                                   const RuleContext* context) {
    if (!effects) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Remove(user, level, context);
}

void BuffEffect::ClearBuffEffects(const BuffEffectDict* effects, BaseModelObject* user, const RuleContext* context) {
    if (!effects) return;
    for (const auto& [kind, effect] : *effects)
        if (effect) effect->Clear(user, context);
}
