#pragma once
// Small operations every layer calls: the server clock, the calendar in the fixed zone UTC+8, duration, date
// and number texts, version comparison, id encodings, bit counting, random seeds, MD5 and zlib helpers, and
// generic list, dictionary, enumeration and copy operations.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "foundation/CloneContext.h"
#include "platform/engine/Clock.h"

namespace Foundation {

enum class VersionCompareResult : int32_t { Equal = 0, GreaterThan = 1, LessThan = -1 };

// A zlib stream that does not inflate.
struct ZlibException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A zlib stream that would inflate beyond the size its reader allows.
struct ZlibSizeLimitException : ZlibException {
    using ZlibException::ZlibException;
};

class Utility {
public:
    static constexpr int64_t SecondsPerHour = 3600;
    static constexpr int64_t SecondsPerDay = 86400;
    static constexpr std::string_view CHARSET62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The calendar's fixed zone, UTC+8.
    static constexpr int64_t ZoneOffsetSeconds = 8 * SecondsPerHour;

    // Build flags, constant in this client.
    static constexpr bool IsRelease = true;
    static constexpr bool IsPrelaunch = false;
    static constexpr bool PlinthEditor = false;

    // The device clock the utilities read (the engine's clock; tests install a manual one).
    // A null clock restores the device clock.
    static void SetClock(std::shared_ptr<const engine::IClock> clock);
    static std::shared_ptr<const engine::IClock> Clock();

    // Clock.
    static int64_t GetTimeStamp();
    static int64_t GetTimeStamp(const base::DateTime& time);
    static int64_t GetServerTimeStamp();
    // Device clock minus server clock, in seconds; the login sets it.
    static int32_t LocalServerDeltaTime();
    static void SetLocalServerDeltaTime(int32_t seconds);
    static void ResetStaticFields();
    // The shared generator, seeded from the clock on first use.
    static std::mt19937& Random();

    // Calendar, UTC+8. A timestamp outside the years 1 to 9999 is an ArgumentOutOfRangeException.
    static int64_t GetZeroOnThatDay(int64_t serviceTime);
    // The first day start at or after the time: the next midnight, or the time itself when it is one.
    static int64_t GetZeroOnOrAfter(int64_t serviceTime);
    static int64_t GetZeroOnThatWeek(int64_t serviceTime);
    // Sunday 0 .. Saturday 6.
    static int32_t GetDayOfWeek(int64_t serviceTime);
    static std::string GetTimeCurrentTime(int64_t serviceTime, std::string_view format);
    static int32_t TimeStampDifferenceToNaturalDay(int64_t startTime, int64_t endTime);
    static int32_t DurationToDays(int64_t duration, bool makeUp);

    // Texts.
    static std::string SecondsFormat(int64_t seconds, int32_t format);
    static std::string SecondsToDayHourMinuteSecond(int64_t seconds, bool isAbbreviation);
    static std::string TimestampDurationConversion(int64_t currentTime, int64_t startTime);
    static std::string FloatToString(float f);
    static std::string LimitRichTextFontSize(std::string_view text, int32_t standardSize, int32_t minSize,
                                             int32_t maxSize);
    static std::string SetSpace(std::string_view str, int32_t fontSize);

    // Numbers and identifiers.
    // A part that is not a number is a FormatException (OverflowException when out of range).
    static VersionCompareResult VersionCompare(std::string_view version0, std::string_view version1);
    static int64_t ConvertUserIdToInt(std::string_view playerId);
    static int32_t EncodeStrToInt(std::string_view str, std::string_view charset);
    static std::string DecodeIntToStr(int32_t n, std::string_view charset);
    static int32_t CountOneInBits(int32_t n);
    static int32_t GetRandomSeed();
    static float GetQuadraticBezierFloat(float f0, float f1, float f2, float t);
    static std::string GetHashString(std::string_view inputString);
    static std::string GetMd5HashFromFile(const std::string& fileName);

    // (max - min) * a uniform draw from [0, 1) + min; 0 without a generator. Takes a standard generator or
    // any generator with NextDouble().
    template <typename G>
    static double NextDouble(G* random, double minDouble, double maxDouble) {
        if (random == nullptr) return 0;
        double draw;
        if constexpr (requires { random->NextDouble(); })
            draw = random->NextDouble();
        else
            draw = std::generate_canonical<double, 53>(*random);
        return (maxDouble - minDouble) * draw + minDouble;
    }

    // Generic operations.
    // An independent deep copy of a record graph (see CloneContext): an object shared in the source is copied
    // once and shared the same way in the copy.
    template <typename T>
    static T CloneOf(const T& serializableObject) {
        T copy(serializableObject);
        CloneContext context;
        context.Deep(copy);
        return copy;
    }
    // Copies the members declared on T from source to target (a derived part of target is left alone).
    template <typename T, typename S, typename D>
    static void CopyTo(const S& source, D& target) {
        static_cast<T&>(target) = static_cast<const T&>(source);
    }
    // Piecewise-constant lookup in (threshold, value) pairs; an empty list is an InvalidOperationException.
    template <typename T, typename T1>
    static T1 GetIntervalValue(const T& rate, const std::vector<std::pair<T, T1>>& intervalValues) {
        if (intervalValues.empty()) throw InvalidOperationException("Sequence contains no elements");
        for (size_t i = 0; i + 1 < intervalValues.size(); ++i)
            if (rate <= intervalValues[i + 1].first) return intervalValues[i].second;
        return intervalValues.back().second;
    }
    // Adds the entries of second whose keys first lacks; nothing when either is missing.
    template <typename Map>
    static void MergeDictionary(Map* first, const Map* second) {
        if (first == nullptr || second == nullptr) return;
        for (const auto& [key, value] : *second)
            if (first->find(key) == first->end()) first->emplace(key, value);
    }
    // Shuffles in place with a new clock-seeded generator: each position swaps with a uniformly drawn one.
    template <typename T>
    static void ShuffleList(std::vector<T>& myList) {
        if (myList.empty()) return;
        std::mt19937 generator(ClockSeed());
        std::uniform_int_distribution<size_t> pick(0, myList.size() - 1);
        for (size_t i = 0; i < myList.size(); ++i) {
            const size_t j = pick(generator);
            if (j != i) std::swap(myList[i], myList[j]);
        }
    }
    // Exact, case-sensitive member name (or number); anything else is an ArgumentException.
    template <base::NamedEnum T>
    static T StringToEnum(std::string_view enumString) {
        if (auto value = base::TryParseEnum<T>(enumString)) return *value;
        throw ArgumentException("Requested value '" + std::string(enumString) + "' was not found.", "value");
    }
    // Underscores removed, then the first member name equal ignoring case; else an
    // ArgumentOutOfRangeException whose parameter is "T:enumString:" and the text without underscores.
    template <base::NamedEnum T>
    static T StringToEnumIgnoreCase(std::string_view enumString) {
        if (auto value = base::FindEnumIgnoreCaseWithoutUnderscores<T>(enumString)) return *value;
        std::string text;
        for (char c : enumString)
            if (c != '_') text += c;
        OutOfRange("T:enumString:" + text);
    }

    // Streams and files.
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& sourceByte);
    static std::stringstream CompressStream(std::istream& sourceStream);
    // A stream that is not valid zlib is a ZlibException; one that would inflate to more than maxSize bytes
    // is a ZlibSizeLimitException, raised before more than a chunk beyond the limit is held.
    static std::vector<uint8_t> DeCompressBytes(const std::vector<uint8_t>& sourceByte,
                                                size_t maxSize = static_cast<size_t>(-1));
    static std::stringstream DeCompressStream(std::istream& sourceStream);
    static void CopyStream(std::istream& input, std::ostream& outPut);
    // Files matching a wildcard pattern ("*" and "?"): the folder's own files first (by name), then each
    // subfolder depth-first (by name). A missing folder is a filesystem error.
    static std::vector<std::string> GetAllFilePaths(const std::string& path, std::string_view searchPattern);
    static void GetAllFiles(const std::string& path, std::string_view searchPattern, std::vector<std::string>& files);
    static void RefreshFilesFromTemplate(const std::string& directory, std::string_view templateString,
                                         const std::vector<std::pair<std::string, std::string>>& replaceStringInfos);
    static void Log(std::string_view info);
    static void LogWarning(std::string_view info);

    // Throws the ArgumentOutOfRangeException of a value outside its range, naming the parameter.
    [[noreturn]] static void OutOfRange(const std::string& paramName);

private:
    static uint32_t ClockSeed();
};

}  // namespace Foundation
