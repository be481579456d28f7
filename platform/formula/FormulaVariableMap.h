#pragma once
// The named values a formula reads: a string-keyed map of doubles that also tells a bound program (FormulaBinding.h)
// whether the addresses of its values may still be used. Each map has an id of its own, never reused by another
// map of the process, and a version that changes whenever a name is added or removed or the map's contents are
// replaced: a value's address stays valid while both are unchanged (a map's values only move or go when a name
// is erased, the map is cleared, assigned or moved from, or the map itself is destroyed, and a new map at the
// same address has another id). Changing a value keeps both.
//
// A name's entry that leaves a map (erased, cleared or destroyed with it) is kept by its thread, up to a bound, and
// the next name a map of that thread adds takes it, text buffer and all: tables that are filled and emptied over
// and over (the variables of each skill application) then go to the heap only while the thread's spare entries
// grow. An entry taken again is filled exactly as a new one, so the names, values and order a map shows are those
// it would show with new entries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/StringHash.h"

namespace platform {

// A variable name whose hash is worked out once: a caller that sets the same names over and over looks them up
// without hashing them again. Holds a view: the text (a literal, as a rule) must outlive the name.
class FormulaName {
public:
    explicit FormulaName(std::string_view text) : text_(text), hash_(StringHash{}(text)) {}
    std::string_view Text() const { return text_; }
    size_t Hash() const { return hash_; }

private:
    std::string_view text_;
    size_t hash_;
};

class FormulaVariableMap {
    // The string hash for texts (so the buckets are those of a StringMap), the kept one for a FormulaName. Not
    // noexcept on purpose: for such a hasher the standard library (libstdc++) keeps each entry's hash beside it, so
    // growing the table and comparing entries never hash a stored name again.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return StringHash{}(text); }
        size_t operator()(const std::string& text) const {
            return &text == insertingKey ? insertingHash : StringHash{}(text);
        }
        size_t operator()(const char* text) const { return StringHash{}(text); }
        size_t operator()(const FormulaName& name) const { return name.Hash(); }
    };
    struct Equal {
        using is_transparent = void;
        static std::string_view Text(std::string_view text) { return text; }
        static std::string_view Text(const FormulaName& name) { return name.Text(); }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            return Text(a) == Text(b);
        }
    };

public:
    using Map = std::unordered_map<std::string, double, Hash, Equal>;
    using value_type = Map::value_type;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    FormulaVariableMap() : id_(NextId()) {}
    FormulaVariableMap(std::initializer_list<value_type> values) : values_(values), id_(NextId()) {}
    FormulaVariableMap(const FormulaVariableMap& other) : values_(other.values_), id_(NextId()) {}
    ~FormulaVariableMap() { Recycle(); }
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
            Recycle();
            values_ = std::move(other.values_);
            Changed();
            other.Changed();
        }
        return *this;
    }

    // The value of the name, added as 0 when absent.
    double& operator[](std::string_view name) {
        const FormulaName hashed(name);
        auto it = values_.find(hashed);
        if (it != values_.end()) return it->second;
        Changed();
        return Insert(hashed, 0.0)->second;
    }
    template <typename... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        auto inserted = values_.emplace(std::forward<Args>(args)...);
        if (inserted.second) Changed();
        return inserted;
    }
    std::pair<iterator, bool> insert_or_assign(std::string_view name, double value) {
        const FormulaName hashed(name);
        auto it = values_.find(hashed);
        if (it != values_.end()) {
            it->second = value;
            return {it, false};
        }
        Changed();
        return {Insert(hashed, value), true};
    }
    size_t erase(std::string_view name) {
        auto it = values_.find(name);
        if (it == values_.end()) return 0;
        KeepSpare(values_.extract(it));
        Changed();
        return 1;
    }
    iterator erase(const_iterator at) {
        Changed();
        const iterator next = std::next(values_.erase(at, at));
        KeepSpare(values_.extract(at));
        return next;
    }
    void clear() {
        Recycle();
        Changed();
    }

    // Sets the name's value, adding the name when absent.
    void Assign(const FormulaName& name, double value) {
        auto it = values_.find(name);
        if (it != values_.end()) {
            it->second = value;
            return;
        }
        Insert(name, value);
        Changed();
    }
    // The same for a name given as text.
    void Assign(std::string_view name, double value) { Assign(FormulaName(name), value); }

    // The value of a name the map holds; throws std::out_of_range for another.
    double& at(std::string_view name) { return Found(values_.find(name)); }
    const double& at(std::string_view name) const { return const_cast<FormulaVariableMap&>(*this).at(name); }
    iterator find(std::string_view name) { return values_.find(name); }
    const_iterator find(std::string_view name) const { return values_.find(name); }
    iterator find(const FormulaName& name) { return values_.find(name); }
    const_iterator find(const FormulaName& name) const { return values_.find(name); }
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

    // The spare entries this thread keeps for the maps it fills.
    static size_t SpareEntries() noexcept;

private:
    static constexpr size_t kNameCapacity = 31;
    // The text of the spare entry being inserted and its hash, for the hasher; null outside an insertion.
    static inline thread_local const std::string* insertingKey = nullptr;
    static inline thread_local size_t insertingHash = 0;

    static uint64_t NextId();
    // A spare entry of this thread (empty when there is none), and one given to the thread to keep.
    static Map::node_type TakeSpare() noexcept;
    static void KeepSpare(Map::node_type&& entry) noexcept;
    // Adds a name the map does not hold, in a spare entry when the thread has one. A new entry's text buffer
    // has room for any ordinary name, so that the entry, once spare, takes every later name without growing.
    // A spare entry goes in with the name's hash already worked out: the hasher gives it for that entry's text.
    iterator Insert(const FormulaName& name, double value) {
        Map::node_type entry = TakeSpare();
        if (entry.empty()) {
            std::string key;
            key.reserve(std::max(name.Text().size(), kNameCapacity));
            key.assign(name.Text());
            return values_.emplace(std::move(key), value).first;
        }
        entry.key().assign(name.Text());
        entry.mapped() = value;
        struct Hinted {
            Hinted(const std::string& key, size_t hash) {
                insertingKey = &key;
                insertingHash = hash;
            }
            ~Hinted() { insertingKey = nullptr; }
        } hinted(entry.key(), name.Hash());
        return values_.insert(std::move(entry)).position;
    }
    // Empties the map, keeping its entries for the thread; the buckets stay.
    void Recycle() noexcept {
        while (!values_.empty()) KeepSpare(values_.extract(values_.begin()));
    }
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
