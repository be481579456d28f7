#pragma once
// The plain records of the asset lists: which fetch phase downloads an address, how long a load took (the
// development timing record), and a catalogue's name with its hash.

#include <cstdint>
#include <string>

// The fetch phase of an address: list A before the game starts, B with the base assets, C in the background
// after them. A1 rows join list A.
enum class FetchEnum : int32_t { Unknown = 0, A = 1, B = 2, C = 3, A1 = 4 };

struct AddressGroupFetchInfo {
    std::string Address;
    std::string Group;
    ::FetchEnum FetchEnum = ::FetchEnum::Unknown;
};

// Seconds of real time since the application started.
struct AddressGroupTimeInfo {
    std::string Address;
    std::string Group;
    float StartTime = 0;
    float EndTime = 0;
    float Interval = 0;
};

struct CatalogNameHashInfo {
    std::string Name;
    std::string Hash;
};
