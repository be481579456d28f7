// Decodes arbitrary bytes as a few record shapes and opens them as a whole table file. Only the decoder's documented
// errors may come out: no crash, no hang, no read out of bounds.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamedata/readers/ContainerFormatters.h"
#include "gamedata/readers/InlineList.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/store/GdsDataDictionary.h"

namespace {

// The fixed int32_t base lets the type hold any 32-bit number, so a decoded value other than 0
// needs no enumerator of its own.
enum class Kind : int32_t { None };

struct Leaf {
    virtual ~Leaf() = default;
    std::optional<std::string> Type;
    int64_t Value = 0;
};
struct LeafA : Leaf {};
struct LeafB : Leaf {
    // LeafB is itself a Leaf, so a child can again be a LeafB with children. This makes the shape
    // recursive, and its depth is then set by the input alone.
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
    InlineList<int32_t, 2> Short;  // short lists held inline, spilling past two
    std::optional<InlineList<std::string, 2>> Names;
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
// The fields of the base Leaf hold indexes 0 and 1, so the kind's own field goes on at 2.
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
    // Record holds Window directly, not behind a shared_ptr as it does Leaf, and the layout states
    // that value form.
    static constexpr RecordForm Form = RecordForm::Value;
    using Fields = FieldList<Field<0, &Window::Start>, Field<1, &Window::End>>;
};
template <>
struct RecordLayout<Record> {
    using R = Record;
    using Fields =
        FieldList<Field<0, &R::Id>, Field<1, &R::Level>, Field<2, &R::Scale>, Field<3, &R::Flag>, Field<4, &R::Element>,
                  Field<5, &R::Levels>, Field<6, &R::Ranges>, Field<7, &R::One>, Field<8, &R::Many>, Field<9, &R::Time>,
                  Field<10, &R::Any>, Field<11, &R::Short>, Field<12, &R::Names>>;
};

namespace {

// Recursive union kinds can nest as deep as the input; untrusted input gets a modest limit.
constexpr MessagePackSerializerOptions kUntrusted{500};

// Swallows the decoder's own error and nothing else: any other exception leaves the target and
// ends the run as a finding. Each decode gets its own call, so a refusal by one shape does not
// keep the bytes from the next.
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
    // The three reads share one reader, so each begins where the one before stopped. The first
    // that throws ends the group: Skip is reached only by input that starts with a dictionary list
    // followed by a three-element array.
    Guarded([&] {
        MessagePackReader reader(bytes, kUntrusted);
        DictionaryListFormatter<std::string, int32_t>::Deserialize(reader);
        Array3Formatter<int32_t>::Deserialize(reader);
        reader.Skip();
    });
}

// Opens the bytes as a table file and looks up every id of its index.
void DecodeTable(std::span<const uint8_t> file) {
    // Declared outside the try block so that the table outlives it and the lookups below can use
    // it.
    std::unique_ptr<GdsDataDictionary<Record>> table;
    try {
        // The callback hands over its own copy of the bytes, since the span owns nothing. At this
        // stage only GdsTableException is accepted; a MessagePackSerializationException out of the
        // constructor would escape.
        table = std::make_unique<GdsDataDictionary<Record>>(
            "Fuzz",
            [&](const std::string&, GdsBinaryCallback done) { done(std::vector<uint8_t>(file.begin(), file.end())); },
            nullptr, nullptr, kUntrusted);
    } catch (const GdsTableException&) {
        return;
    }
    for (const auto& id : table->Keys()) {
        // The try sits inside the loop, so a row that fails to decode does not stop the lookup of
        // the ids after it.
        try {
            table->Item(id);
        } catch (const MessagePackSerializationException&) {
        } catch (const GdsTableException&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    DecodeValues(bytes);
    DecodeTable(bytes);
    return 0;
}
