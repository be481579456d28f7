#pragma once
// One design table: a read-only map from a string id to a record of type T. The container asks its fetcher
// for the table once; in binary mode it reads only the file's index when the bytes arrive and decodes a record
// the first time somebody asks for its id, keeping the decoded record for every later lookup. In JSON mode
// every row is built when the text arrives. Records belong to the table; callers get const T* (null for a
// record stored as nil) and never free them.

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/store/GdsTableException.h"
#include "gamedata/store/TableFileIndex.h"

using GdsBinaryCallback = std::function<void(std::vector<uint8_t>)>;
using GdsTextCallback = std::function<void(std::string)>;
// Takes a table name and a completion callback; calls the callback once (at once or later) with the data.
using GdsBinaryFetcher = std::function<void(const std::string& tableName, GdsBinaryCallback done)>;
using GdsTextFetcher = std::function<void(const std::string& tableName, GdsTextCallback done)>;
template <class T>
using GdsRecordFactory = std::function<std::shared_ptr<T>(const nlohmann::ordered_json& row)>;

// The lookup error of an id the table does not know: "not found data with Id:" and the id, no space.
inline std::string GdsNotFoundMessage(std::string_view id) { return "not found data with Id:" + std::string(id); }

class GdsSerializable {
public:
    virtual ~GdsSerializable() = default;
    virtual std::string GetSerializeFileName() const = 0;
};

template <class T>
class GdsDataLoader {
public:
    virtual ~GdsDataLoader() = default;
    virtual void LoadAll() = 0;
    virtual std::shared_ptr<T> LoadDataWithId(std::string_view id) = 0;
    virtual void Clear() = 0;
    virtual bool ContainsKey(std::string_view id) const = 0;

    // Ids in file order; empty until the data has arrived, and after Clear.
    const std::vector<std::string>& Keys() const { return keys_; }
    bool HasKeys() const { return hasKeys_; }
    // The cached record of an id, or null when none is cached (a nil record is cached as a null pointer).
    virtual const std::shared_ptr<T>* Cached(std::string_view id) const {
        auto it = dict_.find(id);
        return it == dict_.end() ? nullptr : &it->second;
    }
    virtual size_t CachedCount() const { return dict_.size(); }
    // The cached record of an id, decoded first when it is not cached yet; an unknown id fails as
    // LoadDataWithId does.
    virtual const std::shared_ptr<T>& Lookup(std::string_view id) {
        if (auto cached = Cached(id)) return *cached;
        LoadDataWithId(id);
        return *Cached(id);
    }

protected:
    StringMap<std::shared_ptr<T>> dict_;
    std::vector<std::string> keys_;
    bool hasKeys_ = false;
    // Guards the fetch callback against a loader that is gone by the time the data arrives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
class GdsDataBinaryLoader final : public GdsDataLoader<T> {
public:
    GdsDataBinaryLoader(std::string tableName, const GdsBinaryFetcher& fetcher,
                        MessagePackSerializerOptions options = {})
        : tableName_(std::move(tableName)), options_(options) {
        std::weak_ptr<bool> alive = this->alive_;
        fetcher(tableName_, [this, alive](std::vector<uint8_t> bytes) {
            if (!alive.expired()) OnBytes(std::move(bytes));
        });
    }

    int32_t KeyBytesLength() const { return keyBytesLength_; }

    // Builds the index. A malformed index or a repeated id leaves the table empty and fails naming it.
    void OnBytes(std::vector<uint8_t> bytes) {
        stream_ = std::move(bytes);
        TableFileIndex index;
        try {
            index = ReadTableFileIndex(stream_, tableName_);
        } catch (...) {
            Clear();
            throw;
        }
        keyBytesLength_ = index.KeyBytesLength;
        entries_.reserve(index.Entries.size());
        this->keys_.reserve(index.Entries.size());
        for (auto& entry : index.Entries) {
            if (!entries_.emplace(entry.Id, Entry{entry.Offset, entry.Length, nullptr, false}).second) {
                std::string id = std::move(entry.Id);
                Clear();
                throw GdsTableException(tableName_, "duplicate id \"" + id + "\" in the index");
            }
            this->keys_.push_back(std::move(entry.Id));
        }
        this->hasKeys_ = true;
    }

    std::shared_ptr<T> LoadDataWithId(std::string_view id) override { return Lookup(id); }

    // One probe of the index: its entry holds the record once decoded.
    const std::shared_ptr<T>& Lookup(std::string_view id) override {
        auto it = entries_.find(id);
        if (it == entries_.end()) throw KeyNotFoundException(GdsNotFoundMessage(id));
        Entry& entry = it->second;
        if (!entry.Decoded) Store(entry, loadData(it->first, entry.Offset));
        return entry.Record;
    }

    const std::shared_ptr<T>* Cached(std::string_view id) const override {
        auto it = entries_.find(id);
        return it == entries_.end() || !it->second.Decoded ? nullptr : &it->second.Record;
    }
    size_t CachedCount() const override { return decoded_; }

    // Decodes every record in file order; a record cached before stays the one handed out.
    void LoadAll() override {
        for (const auto& id : this->keys_) {
            Entry& entry = entries_.find(id)->second;
            auto record = loadData(id, entry.Offset);
            if (!entry.Decoded) Store(entry, std::move(record));
        }
    }

    bool ContainsKey(std::string_view id) const override { return entries_.find(id) != entries_.end(); }

    // Drops the bytes, the index, the cache and the ids for good.
    void Clear() override {
        stream_.clear();
        stream_.shrink_to_fit();
        entries_.clear();
        decoded_ = 0;
        this->dict_.clear();
        this->keys_.clear();
    }

private:
    // An index entry and, after the first lookup, its record (null for a record stored as nil).
    struct Entry {
        int64_t Offset = 0;
        int64_t Length = 0;
        std::shared_ptr<T> Record;
        bool Decoded = false;
    };

    void Store(Entry& entry, std::shared_ptr<T> record) {
        entry.Record = std::move(record);
        entry.Decoded = true;
        ++decoded_;
    }

    // One value at base + offset; whatever follows it is ignored.
    std::shared_ptr<T> loadData(std::string_view id, int64_t offset) const {
        int64_t start = RecordPosition(keyBytesLength_, offset, stream_.size());
        if (start < 0)
            throw GdsTableException(tableName_, "record \"" + std::string(id) + "\" at offset " +
                                                    std::to_string(offset) + " lies outside the file");
        std::span<const uint8_t> bytes(stream_);
        return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(bytes.subspan(static_cast<size_t>(start)),
                                                                      options_);
    }

    std::string tableName_;
    MessagePackSerializerOptions options_;
    std::vector<uint8_t> stream_;
    StringMap<Entry> entries_;
    size_t decoded_ = 0;
    int32_t keyBytesLength_ = 0;
};

template <class T>
class GdsDataJsonLoader final : public GdsDataLoader<T> {
public:
    GdsDataJsonLoader(std::string tableName, const GdsTextFetcher& fetcher, GdsRecordFactory<T> factory)
        : tableName_(std::move(tableName)), factory_(std::move(factory)) {
        std::weak_ptr<bool> alive = this->alive_;
        fetcher(tableName_, [this, alive](std::string text) {
            if (!alive.expired()) OnText(text);
        });
    }

    // One JSON object whose properties are ids and whose values are rows, built in text order.
    void OnText(std::string_view text) {
        auto table = nlohmann::ordered_json::parse(text);
        if (!table.is_object()) throw GdsTableException(tableName_, "the JSON table is not an object");
        for (const auto& [id, row] : table.items()) {
            if (!row.is_object()) throw GdsTableException(tableName_, "row \"" + id + "\" is not an object");
            if (!this->dict_.emplace(id, factory_(row)).second)
                throw GdsTableException(tableName_, "duplicate id \"" + id + "\"");
            this->keys_.push_back(id);
        }
        this->hasKeys_ = true;
    }

    void LoadAll() override {}
    // Every known id is cached already.
    std::shared_ptr<T> LoadDataWithId(std::string_view id) override {
        throw KeyNotFoundException(GdsNotFoundMessage(id));
    }
    bool ContainsKey(std::string_view id) const override { return this->Cached(id) != nullptr; }
    // Drops the rows and their ids for good (the text is fetched once), so no walk of the ids finds a row
    // that is gone.
    void Clear() override {
        this->dict_.clear();
        this->keys_.clear();
    }

private:
    std::string tableName_;
    GdsRecordFactory<T> factory_;
};

template <class T>
class GdsDataDictionary final : public GdsSerializable {
public:
    // With a binary fetcher the table reads a binary file (the text fetcher and factory are then ignored);
    // else it reads JSON text through the text fetcher. The loader fetches at once. Design tables decode with
    // the default options; untrusted bytes can be given a nesting limit.
    GdsDataDictionary(std::string tableName, const GdsBinaryFetcher& binaryFetcher,
                      const GdsTextFetcher& textFetcher = nullptr, GdsRecordFactory<T> factory = nullptr,
                      MessagePackSerializerOptions options = {})
        : FileName(std::move(tableName)) {
        if (binaryFetcher) {
            dataLoader = std::make_unique<GdsDataBinaryLoader<T>>(FileName, binaryFetcher, options);
        } else if (textFetcher) {
            dataLoader = std::make_unique<GdsDataJsonLoader<T>>(FileName, textFetcher, std::move(factory));
        } else {
            throw ArgumentException("a table needs a binary or a text fetcher", "loadBinaryFunc");
        }
    }

    const std::string FileName;

    // The loader's own id list in file order.
    const std::vector<std::string>& Keys() const { return dataLoader->Keys(); }
    int32_t Count() const { return static_cast<int32_t>(Keys().size()); }
    bool ContainsKey(std::string_view id) const { return dataLoader->ContainsKey(id); }

    // The record (null for a nil record); an unknown id fails with "not found data with Id:" and the id.
    const T* Item(std::string_view id) const { return Shared(id).get(); }
    const T* operator[](std::string_view id) const { return Item(id); }

    // Clears out, then answers false for an unknown id; a known id whose bytes are damaged still fails.
    bool TryGetValue(std::string_view id, const T*& out) const {
        out = nullptr;
        if (!ContainsKey(id)) return false;
        out = Item(id);
        return true;
    }

    // The record for the post-load derivations that complete records in place; otherwise use Item.
    T* MutableItem(std::string_view id) const { return Shared(id).get(); }

    void LoadAll() { dataLoader->LoadAll(); }
    void Clear() { dataLoader->Clear(); }

    std::string GetSerializeFileName() const override { return FileName + ".bytes"; }

    GdsDataLoader<T>& DataLoader() const { return *dataLoader; }

    // The table keeps no static state.
    static void ResetStaticFields() {}

    // Walks the ids in order, decoding each record when the walk reaches it.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::pair<const std::string&, const T*>;
        using difference_type = std::ptrdiff_t;

        Iterator(const GdsDataDictionary* table, size_t at) : table_(table), at_(at) {}
        value_type operator*() const {
            const std::string& id = table_->Keys()[at_];
            return {id, table_->Item(id)};
        }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const GdsDataDictionary* table_;
        size_t at_;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, Keys().size()); }

private:
    const std::shared_ptr<T>& Shared(std::string_view id) const { return dataLoader->Lookup(id); }

    std::unique_ptr<GdsDataLoader<T>> dataLoader;
};
