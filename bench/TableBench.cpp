// A design table of 10,000 records: opening it (the index pass alone), then the first lookup of every record,
// against decoding the same record bytes with the record reader alone. The difference is the table's own cost
// per record: the index probe and the cache insert.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench/CpuClock.h"
#include "gamedata/readers/TableWriter.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsDataDictionary.h"
#include "gamedata/store/TableFileIndex.h"

namespace {

// A mid-sized design record: the base fields, texts, numbers and two lists.
class BenchRecord : public GdsAbstractBase {
public:
    std::string DisplayName, Icon, Description;
    int32_t Level = 0, Star = 0, Power = 0;
    std::vector<int32_t> Levels;
    std::vector<std::string> Skills;
};

}  // namespace

template <>
struct RecordLayout<BenchRecord> {
    using B = BenchRecord;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &B::DisplayName>, Field<4, &B::Icon>, Field<5, &B::Description>, Field<6, &B::Level>,
                  Field<7, &B::Star>, Field<8, &B::Power>, Field<9, &B::Levels>, Field<10, &B::Skills>>;
};

namespace {

constexpr int kRecords = 10000;

struct BenchTable {
    std::vector<std::string> ids;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
    std::vector<uint8_t> file;
};

const BenchTable& Table() {
    static const BenchTable table = [] {
        BenchTable t;
        for (int i = 0; i < kRecords; ++i) {
            BenchRecord record;
            record.Id = "record_" + std::to_string(100000 + i);
            record.Name = "Record " + std::to_string(i);
            record.DisplayName = "record_name_" + std::to_string(i);
            record.Icon = "Icons/record_" + std::to_string(i);
            record.Description = "record_desc_" + std::to_string(i);
            record.Level = i % 60, record.Star = i % 6, record.Power = i * 37;
            record.Levels = {1, 10, 20, 30, 40};
            record.Skills = {"skill_a", "skill_b"};
            t.ids.push_back(record.Id);
            t.records.push_back({record.Id, TableWriter().Write(record).Take()});
        }
        t.file = TableWriter::TableFile(t.records);
        return t;
    }();
    return table;
}

std::unique_ptr<GdsDataDictionary<BenchRecord>> Open(std::vector<uint8_t> file) {
    return std::make_unique<GdsDataDictionary<BenchRecord>>(
        "Bench", [&file](const std::string&, GdsBinaryCallback done) { done(std::move(file)); });
}

// Seconds per entry, shown as the time of one entry.
benchmark::Counter PerEntry() {
    return benchmark::Counter(kRecords, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TableOpenIndex(benchmark::State& state) {
    const auto& table = Table();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<uint8_t> bytes = table.file;  // the fetch hands over its own copy
        state.ResumeTiming();
        auto opened = Open(std::move(bytes));
        benchmark::DoNotOptimize(opened->Count());
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["per_entry"] = PerEntry();
}
BENCHMARK(BM_TableOpenIndex)->Unit(benchmark::kMillisecond);

void BM_TableFirstLookupOfEveryRecord(benchmark::State& state) {
    const auto& table = Table();
    for (auto _ : state) {
        state.PauseTiming();
        auto opened = Open(table.file);
        state.ResumeTiming();
        for (const auto& id : table.ids) benchmark::DoNotOptimize(opened->Item(id));
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.counters["per_record"] = PerEntry();
}
BENCHMARK(BM_TableFirstLookupOfEveryRecord)->Unit(benchmark::kMillisecond);

void BM_RecordReaderAloneOnTheSameBytes(benchmark::State& state) {
    const auto& table = Table();
    for (auto _ : state) {
        for (const auto& [id, bytes] : table.records)
            benchmark::DoNotOptimize(MessagePackSerializer::Deserialize<std::shared_ptr<BenchRecord>>(bytes));
    }
    state.counters["per_record"] = PerEntry();
}
BENCHMARK(BM_RecordReaderAloneOnTheSameBytes)->Unit(benchmark::kMillisecond);

// The first lookup of every record and the reader alone, side by side in one run on the thread's CPU clock. The
// reader decodes each record where it lies in the same file bytes and keeps it, as the table does, so both sides
// touch the same memory: "ratio" is the lookups' time over the reader's (aim: below 1.5).
void BM_TableFirstLookupRatio(benchmark::State& state) {
    using Clock = bench::CpuClock;
    const auto& table = Table();
    const TableFileIndex index = ReadTableFileIndex(table.file, "Bench");
    Clock::duration lookups{}, reader{};
    for (auto _ : state) {
        auto opened = Open(table.file);
        const auto start = Clock::now();
        for (const auto& id : table.ids) benchmark::DoNotOptimize(opened->Item(id));
        lookups += Clock::now() - start;
        // The reader reuses the memory the table's records held, as the next lookups reuse the reader's.
        opened.reset();

        std::vector<std::shared_ptr<BenchRecord>> kept;
        kept.reserve(index.Entries.size());
        const std::span<const uint8_t> file(table.file);
        const auto readerStart = Clock::now();
        for (const TableIndexEntry& entry : index.Entries) {
            const auto at = static_cast<size_t>(RecordPosition(index.KeyBytesLength, entry.Offset, file.size()));
            kept.push_back(MessagePackSerializer::Deserialize<std::shared_ptr<BenchRecord>>(file.subspan(at)));
        }
        reader += Clock::now() - readerStart;
    }
    state.counters["ratio"] = bench::Ratio(lookups, reader);
}
BENCHMARK(BM_TableFirstLookupRatio)->Unit(benchmark::kMillisecond);

void BM_TableCachedLookupOfEveryRecord(benchmark::State& state) {
    const auto& table = Table();
    auto opened = Open(table.file);
    for (const auto& id : table.ids) opened->Item(id);
    for (auto _ : state)
        for (const auto& id : table.ids) benchmark::DoNotOptimize(opened->Item(id));
    state.counters["per_record"] = PerEntry();
}
BENCHMARK(BM_TableCachedLookupOfEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace
