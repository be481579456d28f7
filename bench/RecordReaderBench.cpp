// Decoding a hero-sized record (an array of 35 members) through its layout, against walking the same bytes
// with msgpuck's mp_next alone, the floor any reader must pay.
#include <benchmark/benchmark.h>

#include <msgpuck.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/CountingAllocator.h"
#include "bench/CpuClock.h"
#include "gamedata/readers/InlineList.h"
#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/TableWriter.h"

namespace {

// The fixed 32-bit base gives the two enumeration members the same width as the plain numbers.
enum class Element : int32_t { None, Yellow, Purple, Red, Blue, Green };

// Shaped like a fighter record: texts, numbers, enumerations, flags and a few short lists, held inline as the
// hero record holds its own.
struct HeroSized {
    // The members stand in the order of their array positions: ten texts at 0 to 9, ten numbers at
    // 10 to 19, two 64-bit numbers, two enumerations, three flags, three floats, and the five
    // lists at 30 to 34.
    std::optional<std::string> Id, Name, ABGroup, DisplayName, Icon, Skeleton, Description, SkillId, Template, Sound;
    int32_t Level = 0, Star = 0, Attack = 0, Defence = 0, Health = 0, Mana = 0, Speed = 0, Rarity = 0, Sort = 0,
            Weight = 0;
    int64_t Power = 0, Time = 0;
    Element Type = Element::None, Weak = Element::None;
    bool Enabled = false, Hidden = false, Special = false;
    float Scale = 0, Ratio = 0, Crit = 0;
    std::optional<InlineList<int32_t>> Levels, Stars;
    std::optional<InlineList<std::string>> Skills, Tags, Paths;
};

}  // namespace

// A specialization has to stand in the template's own namespace, so the unnamed namespace is
// closed before it and reopened after. The number in each Field is the member's position in the
// array, so a new member needs its own entry here, and changing a number changes which element
// fills which member.
template <>
struct RecordLayout<HeroSized> {
    using H = HeroSized;
    using Fields = FieldList<Field<0, &H::Id>, Field<1, &H::Name>, Field<2, &H::ABGroup>, Field<3, &H::DisplayName>,
                             Field<4, &H::Icon>, Field<5, &H::Skeleton>, Field<6, &H::Description>,
                             Field<7, &H::SkillId>, Field<8, &H::Template>, Field<9, &H::Sound>, Field<10, &H::Level>,
                             Field<11, &H::Star>, Field<12, &H::Attack>, Field<13, &H::Defence>, Field<14, &H::Health>,
                             Field<15, &H::Mana>, Field<16, &H::Speed>, Field<17, &H::Rarity>, Field<18, &H::Sort>,
                             Field<19, &H::Weight>, Field<20, &H::Power>, Field<21, &H::Time>, Field<22, &H::Type>,
                             Field<23, &H::Weak>, Field<24, &H::Enabled>, Field<25, &H::Hidden>, Field<26, &H::Special>,
                             Field<27, &H::Scale>, Field<28, &H::Ratio>, Field<29, &H::Crit>, Field<30, &H::Levels>,
                             Field<31, &H::Stars>, Field<32, &H::Skills>, Field<33, &H::Tags>, Field<34, &H::Paths>>;
};

namespace {

// Fills one record and writes it through the same layout that the decode uses, so the bytes always
// fit the reader. All three benchmarks start from this one record.
std::vector<uint8_t> HeroBytes() {
    HeroSized hero;
    hero.Id = "hero_1001";
    hero.Name = "Hero";
    hero.ABGroup = "";
    hero.DisplayName = "hero_name_1001";
    hero.Icon = "Icons/hero_1001";
    hero.Skeleton = "Spine/hero_1001";
    hero.Description = "hero_desc_1001";
    hero.SkillId = "skill_1001";
    hero.Template = "Templates/Hero";
    hero.Sound = "Sound/hero";
    hero.Level = 60, hero.Star = 5, hero.Attack = 1200, hero.Defence = 800, hero.Health = 15000, hero.Mana = 100;
    hero.Speed = 90, hero.Rarity = 4, hero.Sort = 12, hero.Weight = 300;
    hero.Power = 123456789, hero.Time = 1700000000;
    hero.Type = Element::Red, hero.Weak = Element::Blue;
    // The other two flags keep their default, so both flag values occur in the bytes.
    hero.Enabled = true;
    hero.Scale = 1.25f, hero.Ratio = 0.5f, hero.Crit = 0.15f;
    hero.Levels = InlineList<int32_t>{1, 10, 20, 30, 40, 50};
    hero.Stars = InlineList<int32_t>{1, 2, 3, 4, 5};
    hero.Skills = InlineList<std::string>{"skill_1", "skill_2", "skill_3"};
    hero.Tags = InlineList<std::string>{"tank", "front"};
    hero.Paths = InlineList<std::string>{"a/b", "c/d"};
    TableWriter writer;
    // Written as a shared pointer because the benchmarks read the record back as one.
    writer.Write(std::make_shared<HeroSized>(hero));
    return writer.Take();
}

void BM_DecodeHeroRecord(benchmark::State& state) {
    auto bytes = HeroBytes();
    // Taken after the bytes are built, so their allocations are not counted against the decode.
    const int64_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The record is released at the end of each iteration, so the time covers freeing it as
        // well as decoding it.
        auto hero = MessagePackSerializer::Deserialize<std::shared_ptr<HeroSized>>(bytes);
        benchmark::DoNotOptimize(hero);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    // The total is spread over the iterations: 3000 allocations in 1000 iterations would show as
    // 3. The lower bound of 1 keeps the division valid when no iteration ran.
    state.counters["allocs_per_record"] =
        static_cast<double>(bench::AllocationCount() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_DecodeHeroRecord);

// The floor: visit every element of the same bytes with mp_next, decoding nothing.
void BM_WalkHeroRecordWithMpNext(benchmark::State& state) {
    auto bytes = HeroBytes();
    for (auto _ : state) {
        // Both msgpuck calls move the cursor forward, so each iteration starts again from the
        // first byte. Neither is given the buffer's length, so the bytes must hold one complete
        // array, as HeroBytes returns.
        const char* cursor = reinterpret_cast<const char*>(bytes.data());
        uint32_t count = mp_decode_array(&cursor);
        // mp_next steps over a whole element, nested ones included, so a list member takes one
        // call here, and the 35 members take 35.
        for (uint32_t i = 0; i < count; ++i) mp_next(&cursor);
        // Using the final cursor keeps the compiler from dropping the walk, whose result nothing
        // else reads.
        benchmark::DoNotOptimize(cursor);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WalkHeroRecordWithMpNext);

// Both side by side in one run on the thread's CPU clock: "ratio" is the decode's time over the walk's (aim:
// below 3).
void BM_DecodeHeroRecordRatio(benchmark::State& state) {
    using Clock = bench::CpuClock;
    // Many rounds lie between two clock readings, so the cost and the step of the clock weigh
    // little in either time.
    constexpr int kRounds = 1000;
    const auto bytes = HeroBytes();
    Clock::duration decode{}, walk{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // The temporary record is destroyed within its round, so its release counts as decode
        // time.
        for (int i = 0; i < kRounds; ++i)
            benchmark::DoNotOptimize(MessagePackSerializer::Deserialize<std::shared_ptr<HeroSized>>(bytes));
        const auto middle = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            const char* cursor = reinterpret_cast<const char*>(bytes.data());
            const uint32_t count = mp_decode_array(&cursor);
            for (uint32_t e = 0; e < count; ++e) mp_next(&cursor);
            benchmark::DoNotOptimize(cursor);
        }
        // One reading in the middle ends the decode and starts the walk, so no gap is left between
        // the two spans.
        decode += middle - start;
        walk += Clock::now() - middle;
    }
    // The ratio is taken from the summed times, not averaged over iterations: 900 microseconds of
    // decoding against 400 of walking would give 2.25.
    state.counters["ratio"] = bench::Ratio(decode, walk);
}
BENCHMARK(BM_DecodeHeroRecordRatio);

}  // namespace
