#pragma once
// The engine's general random source and its GUID source, both seedable so tests are deterministic.
// Never the battle's generator: the battle draws only from its own seeded generator.

#include <cstdint>
#include <random>
#include <string>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}
    void Seed(uint32_t seed) { engine_.seed(seed); }
    // [0, 1)
    float Value();
    // [min, max) for integers (min when max <= min); [min, max] for floats.
    int32_t Range(int32_t min, int32_t max);
    float Range(float min, float max);
    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

// Version-4 GUIDs in the textual form "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (lower case).
class GuidSource {
public:
    explicit GuidSource(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    std::string NewGuid();

private:
    std::mt19937_64 engine_;
};

// A GUID from the calling thread's own source, seeded once from the device: for code that runs without an
// engine. A source made per id would read the device and seed a generator for every id.
std::string NewThreadGuid();

}  // namespace engine
