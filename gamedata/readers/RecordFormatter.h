#pragma once
// The generated readers of record types, derived from their RecordLayout: filled, constructor, value, map and
// no-member records. Element i goes to the member with key i; elements at key gaps or beyond the last key are
// skipped whole; missing elements leave the member as the record was built.

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <utility>

#include "gamedata/readers/FormatterFwd.h"
#include "gamedata/readers/MessagePackReader.h"
#include "gamedata/readers/RecordLayout.h"

namespace record_detail {

template <class T>
void AfterDeserialize(T& record) {
    if constexpr (requires { record.OnAfterDeserialize(); }) record.OnAfterDeserialize();
}

// One row of a record's read table: the key and the routine that decodes an element into the member.
template <class Target>
struct FieldReader {
    int32_t Key;
    void (*Read)(Target&, MessagePackReader&);
};

template <class T, class F>
void ReadField(T& record, MessagePackReader& reader) {
    ReadInto(reader, record.*F::Pointer);
}

// The read table of T sorted by key, built at compile time.
template <class T>
struct ReadTable {
    static constexpr auto Build() {
        return []<class... Fs>(FieldList<Fs...>) {
            static_assert(layout_detail::KeysValid(FieldList<Fs...>{}), "layout keys must be distinct and >= 0");
            std::array<FieldReader<T>, sizeof...(Fs)> rows{FieldReader<T>{Fs::Key, &ReadField<T, Fs>}...};
            std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Key < b.Key; });
            return rows;
        }(AllFieldsOf<T>{});
    }
    static constexpr auto Rows = Build();
};

// One row of an unrolled read: skips the elements at key gaps before the row's key, then reads the row's element.
// False once the elements have run out, which ends the read.
template <class Target, int32_t Key, void (*Read)(Target&, MessagePackReader&)>
bool ReadRow(Target& target, uint32_t count, uint32_t& next, MessagePackReader& reader) {
    for (; next < static_cast<uint32_t>(Key); ++next) {
        if (next >= count) return false;
        reader.Skip();
    }
    if (next >= count) return false;
    Read(target, reader);
    ++next;
    return true;
}

// A row's reader as a constant, so the call is direct.
template <class Target, void (*Read)(Target&, MessagePackReader&)>
void CallRead(Target& target, MessagePackReader& reader) {
    Read(target, reader);
}

// Reads count elements into target through a read table sorted by key (a constant, so every row's reader is a
// direct call): element i into the row with key i, elements at key gaps and past the last key skipped.
template <const auto& Rows, class Target>
void ReadElements(Target& target, uint32_t count, MessagePackReader& reader) {
    // Keys 0 to n-1 with every element stored, the common case: each row reads its element, with no gap or end
    // to look for.
    constexpr bool dense = [] {
        for (size_t i = 0; i < Rows.size(); ++i)
            if (Rows[i].Key != static_cast<int32_t>(i)) return false;
        return true;
    }();
    if constexpr (dense) {
        if (count >= Rows.size()) {
            [&]<size_t... P>(std::index_sequence<P...>) { (CallRead<Target, Rows[P].Read>(target, reader), ...); }
            (std::make_index_sequence<Rows.size()>{});
            for (uint32_t next = static_cast<uint32_t>(Rows.size()); next < count; ++next) reader.Skip();
            return;
        }
    }
    uint32_t next = 0;
    [&]<size_t... P>(std::index_sequence<P...>) {
        (ReadRow<Target, Rows[P].Key, Rows[P].Read>(target, count, next, reader) && ...);
    }
    (std::make_index_sequence<Rows.size()>{});
    for (; next < count; ++next) reader.Skip();
}

// Map form: one-character keys "0".."9"; other keys have their values skipped.
template <class Target, size_t N>
void ReadMapPairs(Target& target, const std::array<FieldReader<Target>, N>& rows, uint32_t count,
                  MessagePackReader& reader) {
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view key = reader.ReadStringView();
        const FieldReader<Target>* found = nullptr;
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            int32_t index = key[0] - '0';
            for (const auto& row : rows) {
                if (row.Key == index) found = &row;
            }
        }
        if (found) {
            found->Read(target, reader);
        } else {
            reader.Skip();
        }
    }
}

// Constructor form: elements go into plain-default temporaries, one per field in declared key order.
template <class T>
struct ConstructorRecord {
    using Fields = AllFieldsOf<T>;
    static constexpr int32_t Parameters = ConstructorParametersOf<T>();

    template <class... Fs>
    static auto TemporariesOf(FieldList<Fs...>) -> std::tuple<FieldMemberType<Fs::Pointer>...>;
    using Temporaries = decltype(TemporariesOf(Fields{}));

    template <size_t I, class F>
    static void ReadTemporary(Temporaries& temps, MessagePackReader& reader) {
        std::get<I>(temps) = Formatter<FieldMemberType<F::Pointer>>::Deserialize(reader);
    }

    static constexpr auto Rows = []<class... Fs>(FieldList<Fs...>) {
        static_assert(layout_detail::KeysAscending(FieldList<Fs...>{}), "constructor record keys in order");
        static_assert(layout_detail::KeysValid(FieldList<Fs...>{}), "layout keys must be distinct and >= 0");
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return std::array<FieldReader<Temporaries>, sizeof...(Fs)>{
                FieldReader<Temporaries>{Fs::Key, &ReadTemporary<I, Fs>}...};
        }
        (std::index_sequence_for<Fs...>{});
    }(Fields{});

    static std::shared_ptr<T> Build(Temporaries& temps, uint32_t count) {
        auto record = [&]<size_t... I>(std::index_sequence<I...>) {
            return std::make_shared<T>(std::move(std::get<I>(temps))...);
        }
        (std::make_index_sequence<Parameters>{});
        // Members beyond the constructor's parameters take their element only when it was stored.
        [&]<class... Fs>(FieldList<Fs...>) {
            [&]<size_t... I>(std::index_sequence<I...>) {
                (
                    [&] {
                        if constexpr (I >= static_cast<size_t>(Parameters)) {
                            if (count > static_cast<uint32_t>(Fs::Key))
                                (*record).*Fs::Pointer = std::move(std::get<I>(temps));
                        }
                    }(),
                    ...);
            }
            (std::index_sequence_for<Fs...>{});
        }(Fields{});
        return record;
    }
};

}  // namespace record_detail

// The reader of a record type stored by reference (filled, constructor, map or no-member form).
template <class T>
struct RecordFormatter {
    static constexpr RecordForm Form = RecordFormOf<T>();
    static_assert(Form != RecordForm::Value, "value records are read by ValueRecordFormatter");

    static std::shared_ptr<T> Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) return nullptr;
        if constexpr (Form == RecordForm::NoMembers) {
            reader.Skip();
            return std::make_shared<T>();
        } else if constexpr (Form == RecordForm::Constructor) {
            using Ctor = record_detail::ConstructorRecord<T>;
            DepthScope depth(reader);
            uint32_t count = reader.ReadArrayHeader();
            typename Ctor::Temporaries temps{};
            record_detail::ReadElements<Ctor::Rows>(temps, count, reader);
            auto record = Ctor::Build(temps, count);
            record_detail::AfterDeserialize(*record);
            return record;
        } else {
            DepthScope depth(reader);
            bool map = Form == RecordForm::Map;
            uint32_t count = map ? reader.ReadMapHeader() : reader.ReadArrayHeader();
            auto record = std::make_shared<T>();
            if (map) {
                record_detail::ReadMapPairs(*record, record_detail::ReadTable<T>::Rows, count, reader);
            } else {
                record_detail::ReadElements<record_detail::ReadTable<T>::Rows>(*record, count, reader);
            }
            record_detail::AfterDeserialize(*record);
            return record;
        }
    }
};

// The reader of a value record: every member starts zero, null or false; nil is an error.
template <class T>
struct ValueRecordFormatter {
    static T Deserialize(MessagePackReader& reader) {
        if (reader.TryReadNil()) throw MessagePackInvalidDataException(std::string(MessagePackErrorTexts::StructIsNil));
        DepthScope depth(reader);
        uint32_t count = reader.ReadArrayHeader();
        T record{};
        record_detail::ReadElements<record_detail::ReadTable<T>::Rows>(record, count, reader);
        return record;
    }
};
