#pragma once
// The game server's message framing on the client's side. A request goes out as its compact JSON text,
// scrambled. A message comes back scrambled too; unscrambled, it is either "P" followed by a zlib stream of
// the JSON text, or a one-character flag followed by the JSON text. The JSON text is an array [name, object]
// whose object carries "sequence_id": below 1 for a push, the request's id for a reply.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ReceivedMessage {
    std::string text;  // the JSON text, handed to the push handlers or the reply callback as it is
    std::string name;  // element 0, when it is a string
    int64_t sequenceId = 0;
};

// Unscrambles, inflates when flagged and parses one received frame. None (the frame is dropped) when the
// bytes are empty, are not UTF-8, do not inflate, inflate beyond maxInflatedBytes (logged as one error
// line), are not a JSON array, or when element 1 is not an object with an integer "sequence_id". Never
// throws for any input.
std::optional<ReceivedMessage> DecodeReceivedFrame(std::vector<uint8_t> bytes, std::string_view key,
                                                   size_t maxInflatedBytes);

// The request frame: the text's UTF-8 bytes, scrambled.
std::vector<uint8_t> EncodeRequestFrame(std::string_view text, std::string_view key);

// The text with the values of credential keys replaced by "***", for the traffic log. Works on the text as
// it is (any input, valid JSON or not): a key is a JSON string followed by a colon.
std::string MaskSecrets(std::string_view text);

// The heartbeat request and its reply, which the traffic log leaves out.
bool IsHeartbeatText(std::string_view text);
