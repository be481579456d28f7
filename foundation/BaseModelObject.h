#pragma once
// Base of model objects whose numbers are read and written by snake_case attribute name, with change
// listeners per attribute. Derived classes serve their own names through the indexer.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/StringHash.h"
#include "foundation/ValueChange.h"
#include "net/Data.h"

class BaseModelObject : public Data {
public:
    BaseModelObject() = default;
    BaseModelObject(const BaseModelObject&) = default;
    BaseModelObject(BaseModelObject&&) = default;
    // Takes the other's listeners; an empty listener map assigned from an empty one is left untouched (the
    // search's trial units, assigned anew for every trial, have none).
    BaseModelObject& operator=(const BaseModelObject& other);
    BaseModelObject& operator=(BaseModelObject&&) = default;
    ~BaseModelObject() override = default;

    // Lets the next assignment leave Id as it is when it is from the object this one was last assigned from: the
    // caller's word that since then neither Id has been set anew (the search's trial units, whose ids only the
    // battle's set-up writes).
    void KeepIdOnNextAssignment() { _idSource.keep = true; }

    // The indexer by attribute name (read): 0 for every name in the base.
    virtual int64_t Item(std::string_view attrName) const;
    // The indexer (write). The base accepts and ignores a positive value; 0 or below is an ArgumentOutOfRangeException
    // with the parameter name "value".
    virtual void SetItem(std::string_view attrName, int64_t value);

    // Appends a listener to the attribute's chain; registering one twice makes it run twice. Listeners live as
    // long as the object.
    void RegisterAttrEvent(std::string_view attrName, ValueChange<int64_t> _delegate);
    // Calls the attribute's listeners with (this, old, new) unless the values are equal.
    void PostAttrEvent(std::string_view attrName, int64_t oldValue, int64_t newValue);

private:
    // The object this one was last assigned from, and whether the next assignment may keep Id; a new, copied or
    // moved object has neither.
    struct IdSource {
        const BaseModelObject* from = nullptr;
        bool keep = false;
        IdSource() = default;
        IdSource(const IdSource&) {}
        IdSource& operator=(const IdSource&) {
            from = nullptr;
            keep = false;
            return *this;
        }
    };

    StringMap<ValueChangeChain<int64_t>> _attrEventsLong;
    IdSource _idSource;
};
