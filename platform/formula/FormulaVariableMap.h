#pragma once
// The named values a formula reads: a string-keyed map of doubles that also tells a bound program (FormulaBinding.h)
// whether the addresses of its values may still be used. Each map has an id of its own, never reused by another
// map of the process, and a version that changes whenever a name is added or removed or the map's contents are
// replaced: a value's address stays valid while both are unchanged (a map's values only move or go when a name
// is erased, the map is cleared, assigned or moved from, or the map itself is destroyed, and a new map at the
// same address has another id). Changing a value keeps both.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "base/StringHash.h"

namespace platform {

class FormulaVariableMap {
public:
    using Map = StringMap<double>;
    using value_type = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    FormulaVariableMap() : id_(NextId()) {}
    FormulaVariableMap(std::initializer_list<value_type> values) : values_(values), id_(NextId()) {}
    FormulaVariableMap(const FormulaVariableMap& other) : values_(other.values_), id_(NextId()) {}
    FormulaVariableMap(FormulaVariableMap&& other) noexcept : values_(std::move(other.values_)), id_(NextId()) {
        other.Changed();
    }
    FormulaVariableMap& operator=(const FormulaVariableMap& other) {
        if (this != &other) {
            values_ = other.values_;
            Changed();
        }
        return *this;
    }
    FormulaVariableMap& operator=(FormulaVariableMap&& other) noexcept {
        if (this != &other) {
            values_ = std::move(other.values_);
            Changed();
            other.Changed();
        }
        return *this;
    }

    // The value of the name, added as 0 when absent.
    double& operator[](std::string_view name) {
        auto it = values_.find(name);
        if (it != values_.end()) return it->second;
        Changed();
        return values_.emplace(std::string(name), 0.0).first->second;
    }
    template <typename... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        auto inserted = values_.emplace(std::forward<Args>(args)...);
        if (inserted.second) Changed();
        return inserted;
    }
    std::pair<iterator, bool> insert_or_assign(std::string name, double value) {
        auto inserted = values_.insert_or_assign(std::move(name), value);
        if (inserted.second) Changed();
        return inserted;
    }
    size_t erase(std::string_view name) {
        auto it = values_.find(name);
        if (it == values_.end()) return 0;
        values_.erase(it);
        Changed();
        return 1;
    }
    iterator erase(const_iterator at) {
        Changed();
        return values_.erase(at);
    }
    void clear() {
        values_.clear();
        Changed();
    }

    // The value of a name the map holds; throws std::out_of_range for another.
    double& at(std::string_view name) { return Found(values_.find(name)); }
    const double& at(std::string_view name) const { return const_cast<FormulaVariableMap&>(*this).at(name); }
    iterator find(std::string_view name) { return values_.find(name); }
    const_iterator find(std::string_view name) const { return values_.find(name); }
    bool contains(std::string_view name) const { return values_.find(name) != values_.end(); }
    size_t count(std::string_view name) const { return contains(name) ? 1 : 0; }
    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    iterator begin() { return values_.begin(); }
    iterator end() { return values_.end(); }
    const_iterator begin() const { return values_.begin(); }
    const_iterator end() const { return values_.end(); }

    // This map's id, unique in the process, and the version of its names.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }

private:
    static uint64_t NextId();
    double& Found(iterator it) {
        if (it == values_.end()) throw std::out_of_range("No formula variable of that name");
        return it->second;
    }
    void Changed() { ++version_; }

    Map values_;
    uint64_t id_;
    uint64_t version_ = 0;
};

}  // namespace platform
