/*
 * Supplies table tests with a one-field record that can be built from a design row or encoded to
 * bytes by a throwaway TableWriter. Decodes is one static count shared by the whole test program,
 * so a test should compare it with a starting value.
 */
#pragma once
// A small design record for the table tests, with a decode counter.

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsAbstractBase.h"

namespace store_test {

class Sample : public GdsAbstractBase {
public:
    Sample() = default;
    explicit Sample(const GdsJsonRow& row) : GdsAbstractBase(row), Level(Require(row, "level").get<int32_t>()) {}
    int32_t Level = 0;

    // Rises once per run of the hook below; building a Sample by hand or from a row leaves it
    // unchanged.
    static inline int Decodes = 0;
    void OnAfterDeserialize() { ++Decodes; }
};

inline std::vector<uint8_t> SampleBytes(const std::string& id, int32_t level) {
    Sample sample;
    sample.Id = id;
    sample.Name = "name " + id;
    sample.Level = level;
    TableWriter writer;
    writer.Write(sample);
    return writer.Take();
}

}  // namespace store_test

template <>
struct RecordLayout<store_test::Sample> {
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &store_test::Sample::Level>>;
};
