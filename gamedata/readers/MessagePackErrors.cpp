/*
 * Maps a leading MessagePack byte to its format name and composes the texts of the decoder's
 * exceptions. The unexpected-code error looks its byte up in the name table while building its
 * message, and the depth error inserts the limit it is given. The end-of-data and overflow errors
 * carry fixed texts.
 */
#include "gamedata/readers/MessagePackErrors.h"

// The ranges are tested in ascending order, so each needs only its upper bound: 0x93 fails the
// first two tests and is a fixarray by the third. The views point at string literals and stay
// valid for the whole run.
std::string_view MessagePackFormatName(uint8_t code) {
    if (code <= 0x7f) return "positive fixint";
    if (code <= 0x8f) return "fixmap";
    if (code <= 0x9f) return "fixarray";
    if (code <= 0xbf) return "fixstr";
    // This leaves 0xc0 to 0xdf for the switch.
    if (code >= 0xe0) return "negative fixint";
    switch (code) {
        case 0xc0:
            return "nil";
        case 0xc2:
            return "false";
        case 0xc3:
            return "true";
        case 0xc4:
            return "bin 8";
        case 0xc5:
            return "bin 16";
        case 0xc6:
            return "bin 32";
        case 0xc7:
            return "ext 8";
        case 0xc8:
            return "ext 16";
        case 0xc9:
            return "ext 32";
        case 0xca:
            return "float 32";
        case 0xcb:
            return "float 64";
        case 0xcc:
            return "uint 8";
        case 0xcd:
            return "uint 16";
        case 0xce:
            return "uint 32";
        case 0xcf:
            return "uint 64";
        case 0xd0:
            return "int 8";
        case 0xd1:
            return "int 16";
        case 0xd2:
            return "int 32";
        case 0xd3:
            return "int 64";
        case 0xd4:
            return "fixext 1";
        case 0xd5:
            return "fixext 2";
        case 0xd6:
            return "fixext 4";
        case 0xd7:
            return "fixext 8";
        case 0xd8:
            return "fixext 16";
        case 0xd9:
            return "str 8";
        case 0xda:
            return "str 16";
        case 0xdb:
            return "str 32";
        case 0xdc:
            return "array 16";
        case 0xdd:
            return "array 32";
        case 0xde:
            return "map 16";
        case 0xdf:
            return "map 32";
        default:
            // Only 0xc1 gets here.
            return "never used";
    }
}

// The byte is promoted to int, so it prints in decimal: 0xc0 gives "Unexpected msgpack code 192
// (nil) encountered."
MessagePackUnexpectedCodeException::MessagePackUnexpectedCodeException(uint8_t code)
    : MessagePackSerializationException("Unexpected msgpack code " + std::to_string(code) + " (" +
                                        std::string(MessagePackFormatName(code)) + ") encountered."),
      Code(code) {}

MessagePackEndOfDataException::MessagePackEndOfDataException()
    : MessagePackSerializationException("Unexpected end of msgpack data.") {}

MessagePackOverflowException::MessagePackOverflowException()
    : MessagePackSerializationException("Arithmetic operation resulted in an overflow.") {}

// The message names the limit that was hit, not the depth reached.
MessagePackDepthException::MessagePackDepthException(int32_t limit)
    : MessagePackSerializationException(
          "This msgpack sequence has an object graph that exceeds the maximum depth allowed of " +
          std::to_string(limit) + ".") {}
