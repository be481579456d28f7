/*
 * Checks that costs and rewards decoded from their binary unions equal the same values built from
 * tagged JSON arrays. Two comparisons are needed: Stored encodes both sides again and compares
 * bytes, while Derived prints ids, attribute keys and lists that are worked out after decoding.
 * Kind writes the frame of one union value, and the test then writes its payload in order. The
 * last test covers payloads with absent or null parts, where ids still have to be composed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/readers/TableWriter.h"

using Json = nlohmann::ordered_json;

namespace {

template <class T>
std::shared_ptr<T> Decode(const TableWriter& writer) {
    return MessagePackSerializer::Deserialize<std::shared_ptr<T>>(writer.Bytes());
}

// The stored members, as the layouts write them.
template <class T>
std::vector<uint8_t> Stored(const std::shared_ptr<T>& value) {
    TableWriter writer;
    writer.Write(value);
    return writer.Take();
}

std::string Describe(const std::shared_ptr<UnifiedAttr>& attr) {
    if (!attr) return "<none>";
    return attr->Type.value_or("<null>") + "|" + attr->UnifiedKey.value_or("<null>") + "|" +
           attr->TargetKey.value_or("<null>");
}

// What the binary form does not store: ids, keys and the derived lists.
std::string Derived(const Cost& cost) {
    std::ostringstream out;
    for (const auto& item : cost.Items) {
        out << item->Id;
        if (auto* attrKind = dynamic_cast<CostItemWithUnifiedAttr*>(item.get())) out << " " << Describe(attrKind->Attr);
        out << "\n";
    }
    // value() throws when a derived list was never set, so a cost without its lists fails the test
    // instead of printing as an empty one.
    for (const auto& r : cost.CostResourceList.value())
        out << "resource " << int(r.ResourceType) << " " << r.ResourceNumber << " " << r.Proportion << " " << r.Rate
            << " " << int(r.MinResourceEnum) << " " << int(r.MaxResourceEnum) << "\n";
    for (const auto& i : cost.CostItemList.value()) out << "item " << i.ItemId << " " << i.ItemNumber << "\n";
    for (const auto& h : cost.CostHeroList.value()) out << "hero " << h << "\n";
    for (const auto& b : cost.CostBetweenList.value()) out << "between " << b->Id << "\n";
    out << cost.Duration << " " << cost.MinStrongholdLevel << " " << cost.MinPlayerLevel;
    return out.str();
}

std::string Derived(const Yield& rewards) {
    std::ostringstream out;
    for (const auto& item : rewards.Items) {
        // The id may be unset here, as it is for a pool draw, and then prints as a marker.
        out << item->Id.value_or("<unset>");
        if (auto* attr = dynamic_cast<YieldItemUnifiedAttr*>(item.get())) out << " " << Describe(attr->UnifiedAttr);
        out << "\n";
    }
    return out.str();
}

// [key, [elements...]] of one union value; the payload is written by the caller.
TableWriter& Kind(TableWriter& w, int key, uint32_t elements) {
    // The header only announces the payload, so the caller must write exactly that many values
    // next. A nested union counts as one of them. The same writer comes back, which lets the
    // payload be chained and a second Kind be wrapped around the first.
    return w.ArrayHeader(2).Int(key).ArrayHeader(elements);
}

}  // namespace

TEST(RuleValueLayoutsTest, CostsDecodeAsTheirJsonForm) {
    auto fromJson = std::make_shared<Cost>(Json::parse(R"([
        ["c", ["p-gem", 50]], ["b", ["p-level", 10, -1]], ["c", ["i-A", 3]], ["t", [600]],
        ["ap", ["food", "max_food", 5000, 2500, "gem"]], ["c", ["h-H", 2]], ["b", ["p-food", 5, 9]]])"));

    TableWriter w;
    // The outer array holds the item list and one surplus text. The list announces nine items: the
    // seven of the JSON form, an unknown kind and a nil.
    w.ArrayHeader(2).ArrayHeader(9);
    // The fourth element of this payload is the address, written as a union of its own on the next
    // line: "p-gem" in the JSON becomes kind 0 with "gem", "i-A" becomes kind 1 with "num" and
    // "A", and "h-H" becomes kind 4.
    Kind(w, 0, 4).Str("c").Int(50).Nil();
    Kind(w, 0, 1).Str("gem");
    Kind(w, 1, 4).Str("b").Int(0).ArrayHeader(2).Int(10).Int(-1);
    Kind(w, 0, 1).Str("level");
    Kind(w, 0, 4).Str("c").Int(3).Nil();
    Kind(w, 1, 2).Str("num").Str("A");
    Kind(w, 2, 2).Str("t").Int(600);
    // The element order differs from the JSON entry: all three names come first and the two
    // numbers last, so "gem" moves ahead of 5000 and 2500.
    Kind(w, 3, 8).Str("ap").Int(0).Nil().Str("food").Str("max_food").Str("gem").Int(5000).Int(2500);
    // Its five payload elements have to be skipped as a whole, or the next item would be read from
    // the middle of this one.
    Kind(w, 16, 5).Str("x").Int(0).Nil().Str("task_1").Str("2");  // a kind this client does not know
    Kind(w, 0, 4).Str("c").Int(2).Nil();
    Kind(w, 4, 2).Str("num").Str("H");
    Kind(w, 1, 4).Str("b").Int(0).ArrayHeader(2).Int(5).Int(9);
    Kind(w, 0, 1).Str("food");
    w.Nil();
    w.Str("ignored");  // elements after the item list are skipped
    auto fromBinary = Decode<Cost>(w);

    ASSERT_NE(fromBinary, nullptr);
    ASSERT_EQ(fromBinary->Items.size(), 7u) << "the unknown kind and the nil item are left out";
    EXPECT_EQ(Stored(fromBinary), Stored(fromJson));
    EXPECT_EQ(Derived(*fromBinary), Derived(*fromJson));
    // The level range [10, -1] supplies the 10. Of the two range items, only one appears in
    // CostBetweenList.
    EXPECT_EQ(fromBinary->MinPlayerLevel, 10);
    EXPECT_EQ(fromBinary->CostBetweenList->size(), 1u);

    // Nil gives a null pointer, while the empty array below gives a cost without items.
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<Cost>>(std::vector<uint8_t>{0xc0}), nullptr);
    auto empty = MessagePackSerializer::Deserialize<std::shared_ptr<Cost>>(std::vector<uint8_t>{0x90});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Items.empty());
    EXPECT_TRUE(empty->CostItemList) << "a decoded cost always has its derived lists";
}

TEST(RuleValueLayoutsTest, RewardsDecodeAsTheirJsonForm) {
    Json entries = Json::array();
    for (const char* tagged :
         {R"(["u", ["p-gem", 50]])", R"(["h", ["H1", 2]])", R"(["t", ["T1", 3]])", R"(["pa", ["av_1"]])",
          R"(["ap", ["world_energy", "max_world_energy", 5000]])", R"(["a", ["rename"]])", R"(["ps", ["pass_1", 60]])",
          R"(["e", ["E1", 1]])", R"(["bpp", ["bp_1", 40]])", R"(["sepl", ["se_1"]])", R"(["amp", [30]])",
          R"(["u", ["i-A", 4]])"})
        entries.push_back(Json::array({0, 0, Json::parse(tagged)}));
    // Twelve entries, each the third element of an outer array, as the constructor receives them.
    // The binary list has a thirteenth, the pool draw.
    auto fromJson = std::make_shared<Yield>(entries);

    TableWriter w;
    w.ArrayHeader(1).ArrayHeader(13);
    Kind(w, 0, 3).Str("u").Int(50);
    Kind(w, 0, 1).Str("gem");
    Kind(w, 1, 3).Str("h").Int(2).Str("H1");
    Kind(w, 2, 3).Str("t").Int(3).Str("T1");
    Kind(w, 3, 3).Str("pa").Int(0).Str("av_1");
    // The amount precedes both names here, while the JSON entry has it last.
    Kind(w, 4, 4).Str("ap").Int(5000).Str("world_energy").Str("max_world_energy");
    Kind(w, 5, 3).Str("a").Int(0).Str("rename");
    Kind(w, 6, 2).Str("p").Int(10);  // a pool draw: no id after decoding
    Kind(w, 7, 4).Str("ps").Int(0).Str("pass_1").Int(60);
    Kind(w, 8, 3).Str("e").Int(1).Str("E1");
    Kind(w, 9, 4).Str("bpp").Int(0).Str("bp_1").Int(40);
    Kind(w, 10, 3).Str("sepl").Int(0).Str("se_1");
    // The 30 is stored twice, as text and as a number; the JSON form has it once.
    Kind(w, 11, 4).Str("amp").Int(0).Str("30").Int(30);
    Kind(w, 0, 3).Str("u").Int(4);
    Kind(w, 1, 2).Str("num").Str("A");
    auto fromBinary = Decode<YieldResult>(w);

    ASSERT_NE(fromBinary, nullptr);
    ASSERT_EQ(fromBinary->Items.size(), 13u);
    EXPECT_EQ(fromBinary->Items[6]->Id, std::nullopt);
    EXPECT_EQ(fromBinary->Items[6]->Value, 10);
    // The pool draw has no counterpart in the JSON list, so it has to go before the two sides are
    // compared.
    fromBinary->RemoveYieldItem(fromBinary->Items[6]);
    // The cast makes both calls use the Yield form of Stored, so the decoded YieldResult is
    // written as the same type as the JSON side.
    EXPECT_EQ(Stored(std::static_pointer_cast<Yield>(fromBinary)), Stored(fromJson));
    EXPECT_EQ(Derived(*fromBinary), Derived(*fromJson));

    TableWriter unknown;
    unknown.ArrayHeader(1).ArrayHeader(3);
    Kind(unknown, 12, 2).Str("cpd").Int(0);
    unknown.Nil();
    Kind(unknown, 1, 3).Str("h").Int(1).Str("H");
    auto kept = Decode<Yield>(unknown);
    ASSERT_EQ(kept->Items.size(), 1u) << "unknown keys and nil items are left out";
    // The id joins the kind and the name, and it shows that the reader was still aligned after the
    // skipped union and the nil.
    EXPECT_EQ(kept->Items[0]->Id, "h-H");
}

TEST(RuleValueLayoutsTest, IdsComposedAfterDecodingTolerateMissingParts) {
    struct Case {
        std::string name;
        TableWriter bytes;
        std::string id;
    };
    std::vector<Case> cases;
    auto add = [&](std::string name, std::string id) -> TableWriter& {
        cases.push_back({std::move(name), TableWriter(), std::move(id)});
        // The reference points into the vector and is valid only until the next add, which may
        // move the elements. Each statement below therefore finishes its payload before another
        // case is added.
        return cases.back().bytes;
    };
    // Null types count as empty text.
    Kind(Kind(add("range without type", "-p-level"), 1, 4).Nil().Int(0).Nil(), 0, 1).Str("level");
    // With a nil address the id is the type alone, without a trailing dash.
    Kind(add("consume without address", "c"), 0, 4).Str("c").Int(1).Nil().Nil();
    // The amount has no element and counts as 0, giving "t-0".
    Kind(add("duration without amount", "t-0"), 2, 1).Str("t");
    // The payload stops after "gem". The two nil names leave empty stretches between the dashes,
    // and the two absent numbers appear as 0.
    Kind(add("share without names", "ap--gem-0-0-"), 3, 5).Str("ap").Int(0).Nil().Nil().Str("gem");
    for (auto& c : cases) {
        auto item = MessagePackSerializer::Deserialize<std::shared_ptr<CostItem>>(c.bytes.Bytes());
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(item->Id, c.id) << c.name;
    }

    TableWriter oneElement;
    // The payload stops before the name, so Id is empty and the target key stays unset, yet the
    // unified key is still composed from "num".
    Kind(oneElement, 1, 1).Str("num");
    auto item = MessagePackSerializer::Deserialize<std::shared_ptr<UnifiedAttr>>(oneElement.Bytes());
    ASSERT_NE(dynamic_cast<UnifiedAttrItem*>(item.get()), nullptr);
    EXPECT_EQ(dynamic_cast<UnifiedAttrItem&>(*item).Id, "");
    EXPECT_EQ(Describe(item), "i|i-num|<null>");
    TableWriter noName;
    // Even an empty payload leaves the type and the target key set; only the unified key is unset.
    Kind(noName, 3, 0);
    EXPECT_EQ(Describe(MessagePackSerializer::Deserialize<std::shared_ptr<UnifiedAttr>>(noName.Bytes())),
              "ha|<null>|HeroAttr");

    TableWriter noAddress;
    // A reward with a nil address falls back to its type as the id. Check and IsMultipliable must
    // also cope with the absent address, and Check gets null arguments here as well.
    Kind(noAddress, 0, 3).Str("u").Int(5).Nil();
    auto reward = MessagePackSerializer::Deserialize<std::shared_ptr<YieldItem>>(noAddress.Bytes());
    EXPECT_EQ(reward->Id, "u");
    EXPECT_EQ(reward->Check(nullptr, nullptr), 0);
    EXPECT_FALSE(reward->IsMultipliable());

    TableWriter badUnion;
    // The inner array has three elements where a union takes exactly a key and a payload. Records
    // skip surplus elements, but a union of the wrong size has to throw.
    badUnion.ArrayHeader(1).ArrayHeader(1).ArrayHeader(3).Int(0).Nil().Nil();
    EXPECT_THROW(MessagePackSerializer::Deserialize<std::shared_ptr<Cost>>(badUnion.Bytes()),
                 MessagePackSerializationException);
}
