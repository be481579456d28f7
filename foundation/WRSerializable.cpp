/*
 * Converts the data items and their list to and from JSON, and moves byte blocks to and from disk.
 * The serialising templates convert a value first and then call WriteFile, while reading goes the
 * other way, so the two file functions know nothing of the format. Each key a to_json writes must
 * match the one its from_json looks up.
 */
#include "foundation/WRSerializable.h"

void to_json(nlohmann::ordered_json& json, const GdsDataItem& item) {
    json = nlohmann::ordered_json{{"Id", item.Id},
                                  {"startOffset", item.startOffset},
                                  {"DataStream", nlohmann::ordered_json::binary(item.DataStream)}};
}

void from_json(const nlohmann::ordered_json& json, GdsDataItem& item) {
    item.Id = json.at("Id").get<std::string>();
    item.startOffset = json.at("startOffset").get<int64_t>();
    // get_binary() throws a type error unless the value was stored as binary, so a plain array of
    // numbers is rejected here.
    item.DataStream = json.at("DataStream").get_binary();
}

void to_json(nlohmann::ordered_json& json, const WRSerializable& value) {
    json = nlohmann::ordered_json{{"GdsDataList", value.GdsDataList}};
}

void from_json(const nlohmann::ordered_json& json, WRSerializable& value) {
    value.GdsDataList = json.at("GdsDataList").get<std::vector<GdsDataItem>>();
}

void WRSerializable::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open ends up here too, because writing to a stream that did not open leaves it
        // failed.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::filesystem::filesystem_error("cannot write the file", temporary,
                                                    std::make_error_code(std::errc::io_error));
        }
    }
    // Comes after the inner block so that the stream is flushed and closed before the file takes
    // its final name.
    std::filesystem::rename(temporary, target);
}

std::vector<uint8_t> WRSerializable::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::filesystem::filesystem_error("cannot open the file", path,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
