#pragma once
// A file serialisation pair kept for tools: a list of data items, each an id, a start offset and a byte
// stream. A value is stored as the MessagePack form of its JSON representation (any type with to_json and
// from_json); the "XML" writer stores the same binary form. The client does not use it at run time.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

class GdsDataItem {
public:
    std::string Id;
    int64_t startOffset = 0;
    std::vector<uint8_t> DataStream;  // an empty memory stream on creation
};

void to_json(nlohmann::ordered_json& json, const GdsDataItem& item);
void from_json(const nlohmann::ordered_json& json, GdsDataItem& item);

class WRSerializable {
public:
    std::vector<GdsDataItem> GdsDataList;

    // Creates or replaces the file; the bytes go to a temporary file beside it first, so a failed write leaves
    // the old file whole.
    template <class T>
    static void SerializeBinaryToFile(const T& _description, const std::string& _filePath) {
        const std::vector<uint8_t> bytes = nlohmann::ordered_json::to_msgpack(nlohmann::ordered_json(_description));
        WriteFile(_filePath, bytes);
    }
    template <class T>
    static void SerializeXMLToFile(const T& _description, const std::string& _filePath) {
        SerializeBinaryToFile(_description, _filePath);
    }
    // Reads a file written above; a missing file is a filesystem error and bytes that are no such value are
    // the JSON library's parse or type error.
    template <class T>
    static void DeserializeFromFile(T& _description, const std::string& _filePath) {
        _description = nlohmann::ordered_json::from_msgpack(ReadFile(_filePath)).template get<T>();
    }

private:
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> ReadFile(const std::string& path);
};

void to_json(nlohmann::ordered_json& json, const WRSerializable& value);
void from_json(const nlohmann::ordered_json& json, WRSerializable& value);
