#pragma once
// Builds MessagePack bytes and binary table files: the content compiler's output and the tables of tests.
// Records are written through the same layouts their readers use, so a round trip checks one declaration from
// both sides; a record with a hand-written reader is written by that reader's own Serialize. Token writes
// (headers, nil, pair lists, trailing arrays) cover the shapes that hand-written readers expect.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/CustomFormatterResolver.h"
#include "gamedata/readers/FormatterTraits.h"
#include "gamedata/readers/RecordLayout.h"

class TableWriter;

// A hand-written reader whose Formatter also writes the form it reads.
template <class T>
concept HasHandWrittenWriter = HasHandWrittenReader<T> && requires(TableWriter& writer, const T& record) {
    HandWrittenReader<T>::Formatter::Serialize(writer, record);
};

class TableWriter {
public:
    // Tokens.
    TableWriter& Nil();
    TableWriter& Bool(bool value);
    TableWriter& Int(int64_t value);  // the shortest integer encoding
    TableWriter& UInt(uint64_t value);
    TableWriter& Float(float value);
    TableWriter& Double(double value);
    TableWriter& Str(std::string_view text);
    TableWriter& ArrayHeader(uint32_t count);
    TableWriter& MapHeader(uint32_t count);
    // Bytes as they are (a hand-made encoding such as a wide integer form).
    TableWriter& Raw(std::initializer_list<uint8_t> bytes);
    TableWriter& Untyped(const nlohmann::ordered_json& value);

    // One value of a member type, by the shape the readers give it.
    template <class M>
    TableWriter& Write(const M& value);

    // Several values back to back: a record followed by its trailing arrays, for example.
    template <class... M>
    TableWriter& WriteAll(const M&... values) {
        (Write(values), ...);
        return *this;
    }

    // A record's keyed form by its layout, even where a hand-written writer exists: that writer's own start,
    // before the values that follow its array.
    template <class T>
    TableWriter& Keyed(const T& record) {
        WriteRecord(record);
        return *this;
    }

    // A pair list: an array header counting the pairs, then key and value of each pair.
    template <class Pairs>
    TableWriter& PairList(const Pairs& pairs) {
        ArrayHeader(static_cast<uint32_t>(std::size(pairs)));
        for (const auto& [key, value] : pairs) Write(key).Write(value);
        return *this;
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

    // A whole binary table file: header (record-area base, entry count), index (id, offset, length) and the
    // records in the order given. Offsets count from the first byte after the index.
    static std::vector<uint8_t> TableFile(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& records);

private:
    template <class T>
    void WriteRecord(const T& record);
    template <class B>
    void WriteUnion(const B& value);
    char* Reserve(size_t bytes);
    void Commit(char* end);

    std::vector<uint8_t> bytes_;
};

template <class T>
void TableWriter::WriteRecord(const T& record) {
    constexpr RecordForm form = RecordFormOf<T>();
    if constexpr (form == RecordForm::NoMembers) {
        ArrayHeader(0);
    } else if constexpr (form == RecordForm::Map) {
        uint32_t count = 0;
        ForEachField<T>([&]<class F>() { ++count; });
        MapHeader(count);
        ForEachField<T>([&]<class F>() {
            static_assert(F::Key >= 0 && F::Key <= 9, "map records use one-character keys");
            Str(std::string(1, static_cast<char>('0' + F::Key)));
            Write(record.*F::Pointer);
        });
    } else {
        // Array form: one element per key up to the largest; gaps hold nil.
        constexpr int32_t maxKey = MaxKeyOf<T>();
        ArrayHeader(static_cast<uint32_t>(maxKey + 1));
        for (int32_t key = 0; key <= maxKey; ++key) {
            bool written = false;
            ForEachField<T>([&]<class F>() {
                if (F::Key == key) Write(record.*F::Pointer), written = true;
            });
            if (!written) Nil();
        }
    }
}

template <class B>
void TableWriter::WriteUnion(const B& value) {
    bool written = false;
    ForEachUnionKind<B>([&]<class K>() {
        using Kind = typename K::Type;
        if (!written && typeid(value) == typeid(Kind)) {
            ArrayHeader(2);
            Int(K::Key);
            WriteRecord(static_cast<const Kind&>(value));
            written = true;
        }
    });
    if (!written) throw std::invalid_argument(std::string("no union key for ") + typeid(value).name());
}

template <class M>
TableWriter& TableWriter::Write(const M& value) {
    using namespace formatter_traits;
    if constexpr (std::is_same_v<M, bool>) {
        Bool(value);
    } else if constexpr (std::is_enum_v<M>) {
        Int(static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>) {
        Int(value);
    } else if constexpr (std::is_integral_v<M>) {
        UInt(value);
    } else if constexpr (std::is_same_v<M, float>) {
        Float(value);
    } else if constexpr (std::is_same_v<M, double>) {
        Double(value);
    } else if constexpr (std::is_convertible_v<const M&, std::string_view>) {
        Str(value);
    } else if constexpr (std::is_same_v<M, nlohmann::ordered_json>) {
        Untyped(value);
    } else if constexpr (IsOptional<M>::value) {
        if (value)
            Write(*value);
        else
            Nil();
    } else if constexpr (IsSharedPtr<M>::value || std::is_pointer_v<M>) {
        // A record held by pointer, as the tables and the store's dictionaries hold them; null is nil.
        using T = std::remove_cv_t<std::remove_reference_t<decltype(*value)>>;
        if (!value) {
            Nil();
        } else if constexpr (HasHandWrittenWriter<T>) {
            HandWrittenReader<T>::Formatter::Serialize(*this, *value);
        } else if constexpr (HasUnionLayout<T>) {
            WriteUnion<T>(*value);
        } else {
            WriteRecord<T>(*value);
        }
    } else if constexpr (IsVector<M>::value || IsSet<M>::value) {
        ArrayHeader(static_cast<uint32_t>(value.size()));
        for (const auto& element : value) Write(element);
    } else if constexpr (IsMap<M>::value) {
        MapHeader(static_cast<uint32_t>(value.size()));
        for (const auto& [key, element] : value) Write(key).Write(element);
    } else if constexpr (IsPair<M>::value) {
        ArrayHeader(2).Write(value.first).Write(value.second);
    } else if constexpr (HasHandWrittenWriter<M>) {
        HandWrittenReader<M>::Formatter::Serialize(*this, value);
    } else if constexpr (HasRecordLayout<M>) {
        WriteRecord<M>(value);
    } else {
        static_assert(sizeof(M) == 0, "TableWriter cannot write this type");
    }
    return *this;
}
