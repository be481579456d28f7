#include "foundation/BaseModelObject.h"

#include <utility>

#include "base/Exceptions.h"

// The assignment below takes Data's members one by one when it keeps Id: one added to Data must be added there.
static_assert(sizeof(Data) == sizeof(void*) + sizeof(int64_t) + sizeof(std::string));

BaseModelObject& BaseModelObject::operator=(const BaseModelObject& other) {
    if (this == &other) return *this;
    // An Id that came from other at the last assignment is still other's.
    if (std::exchange(_idSource.keep, false) && _idSource.from == &other)
        UpdateTime = other.UpdateTime;
    else
        Data::operator=(other);
    _idSource.from = &other;
    if (!_attrEventsLong.empty() || !other._attrEventsLong.empty()) _attrEventsLong = other._attrEventsLong;
    return *this;
}

int64_t BaseModelObject::Item(std::string_view) const { return 0; }

void BaseModelObject::SetItem(std::string_view, int64_t value) {
    if (value <= 0)
        throw ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'value')", "value");
}

void BaseModelObject::RegisterAttrEvent(std::string_view attrName, ValueChange<int64_t> _delegate) {
    auto it = _attrEventsLong.find(attrName);
    if (it == _attrEventsLong.end())
        it = _attrEventsLong.emplace(std::string(attrName), ValueChangeChain<int64_t>{}).first;
    it->second.Append(std::move(_delegate));
}

void BaseModelObject::PostAttrEvent(std::string_view attrName, int64_t oldValue, int64_t newValue) {
    if (oldValue == newValue) return;
    auto it = _attrEventsLong.find(attrName);
    if (it == _attrEventsLong.end() || it->second.Empty()) return;
    // Copy: a listener may register on this object and rehash the map.
    const ValueChangeChain<int64_t> chain = it->second;
    chain(this, oldValue, newValue);
}
