// Decodes arbitrary bytes as a few record shapes and as a whole table file. Only the decoder's documented
// errors may come out: no crash, no hang, no read out of bounds.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/MessagePackSerializer.h"

namespace {

enum class Kind : int32_t { None };

struct Leaf {
    virtual ~Leaf() = default;
    std::optional<std::string> Type;
    int64_t Value = 0;
};
struct LeafA : Leaf {};
struct LeafB : Leaf {
    std::optional<std::vector<std::shared_ptr<Leaf>>> Children;
};
struct Window {
    int64_t Start;
    int64_t End;
};
struct Record {
    std::optional<std::string> Id;
    int32_t Level = 0;
    float Scale = 0;
    bool Flag = false;
    Kind Element = Kind::None;
    std::optional<std::vector<int32_t>> Levels;
    std::map<std::string, std::pair<int32_t, int32_t>> Ranges;
    std::shared_ptr<Leaf> One;
    std::optional<std::vector<std::shared_ptr<Leaf>>> Many;
    Window Time{};
    nlohmann::ordered_json Any;
};

}  // namespace

template <>
struct RecordLayout<Leaf> {
    using Fields = FieldList<Field<0, &Leaf::Type>, Field<1, &Leaf::Value>>;
};
template <>
struct RecordLayout<LeafA> {
    using Base = Leaf;
    using Fields = FieldList<>;
};
template <>
struct RecordLayout<LeafB> {
    using Base = Leaf;
    using Fields = FieldList<Field<2, &LeafB::Children>>;
};
template <>
struct UnionLayout<Leaf> {
    static constexpr std::string_view FullName = UnionTypeNames::CostItem;
    using Kinds = UnionKinds<UnionKind<0, LeafA>, UnionKind<1, LeafB>>;
};
template <>
struct RecordLayout<Window> {
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &Window::Start>, Field<1, &Window::End>>;
};
template <>
struct RecordLayout<Record> {
    using R = Record;
    using Fields = FieldList<Field<0, &R::Id>, Field<1, &R::Level>, Field<2, &R::Scale>, Field<3, &R::Flag>,
                             Field<4, &R::Element>, Field<5, &R::Levels>, Field<6, &R::Ranges>, Field<7, &R::One>,
                             Field<8, &R::Many>, Field<9, &R::Time>, Field<10, &R::Any>>;
};

namespace {

// Recursive union kinds can nest as deep as the input; untrusted input gets a modest limit.
constexpr MessagePackSerializerOptions kUntrusted{500};

template <class Run>
void Guarded(Run&& run) {
    try {
        run();
    } catch (const MessagePackSerializationException&) {
    }
}

void DecodeValues(std::span<const uint8_t> bytes) {
    Guarded([&] { MessagePackSerializer::Deserialize<std::shared_ptr<Record>>(bytes, kUntrusted); });
    Guarded([&] { MessagePackSerializer::Deserialize<std::vector<std::shared_ptr<Leaf>>>(bytes, kUntrusted); });
    Guarded([&] {
        MessagePackReader reader(bytes, kUntrusted);
        DictionaryListFormatter<std::string, int32_t>::Deserialize(reader);
        Array3Formatter<int32_t>::Deserialize(reader);
        reader.Skip();
    });
}

// Walks a table file's header and index and decodes every record it points at.
void DecodeTable(std::span<const uint8_t> file) {
    size_t at = 0;
    auto take = [&](size_t n) -> const uint8_t* {
        if (file.size() - at < n) return nullptr;
        const uint8_t* p = file.data() + at;
        at += n;
        return p;
    };
    int32_t base = 0, count = 0;
    const uint8_t* p = take(4);
    if (!p) return;
    std::memcpy(&base, p, 4);
    if (!(p = take(4))) return;
    std::memcpy(&count, p, 4);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (!(p = take(1))) return;
            length |= static_cast<uint32_t>(*p & 0x7f) << shift;
            if (!(*p & 0x80)) break;
        }
        if (!take(length)) return;
        int64_t offset = 0;
        if (!(p = take(8))) return;
        std::memcpy(&offset, p, 8);
        if (!take(4)) return;
        int64_t start = static_cast<int64_t>(base) + offset;
        if (start < 0 || static_cast<uint64_t>(start) > file.size()) continue;
        DecodeValues(file.subspan(static_cast<size_t>(start)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    DecodeValues(bytes);
    DecodeTable(bytes);
    return 0;
}
