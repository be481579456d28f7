/*
 * Builds the message and location of a formula error. The public constructor turns the byte offset
 * into a character position once and delegates, so what() and Position() name the same place.
 */
#include "platform/formula/FormulaException.h"

namespace platform {

static std::string Describe(std::string_view what, std::string_view formula, int32_t position) {
    std::string message(what);
    message += " at position ";
    message += std::to_string(position);
    message += " in formula \"";
    message += formula;
    message += '"';
    return message;
}

FormulaException::FormulaException(FormulaErrorKind kind, std::string_view what, std::string_view formula,
                                   size_t offset)
    : FormulaException(kind, what, formula, At{PositionOf(formula, offset)}) {}

FormulaException::FormulaException(FormulaErrorKind kind, std::string_view what, std::string_view formula, At at)
    : std::runtime_error(Describe(what, formula, at.position)),
      kind_(kind),
      formula_(formula),
      position_(at.position) {}

int32_t FormulaException::PositionOf(std::string_view text, size_t offset) {
    // An offset past the text counts as its end.
    if (offset > text.size()) offset = text.size();
    int32_t position = 1;
    // Only bytes before the offset count: in "≤5" offset 3 gives position 2, as two of those three
    // bytes are continuations.
    for (size_t i = 0; i < offset; ++i) {
        // Continuation bytes (10xxxxxx) do not start a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++position;
    }
    return position;
}

}  // namespace platform
