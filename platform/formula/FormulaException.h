#pragma once
// The one error a formula raises: its kind, the formula text and the 1-based character position (code
// points, not bytes) of the offending token. what() reads, for example:
//   Unknown variable "level" at position 6 in formula "(100+level)"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class FormulaErrorKind {
    UnexpectedEnd,          // the formula stops where a value or ")" is still needed (also the empty formula)
    UnexpectedToken,        // a token that cannot stand where it is (stray number, name, operator or ",")
    InvalidCharacter,       // a character that belongs to no token
    UnbalancedParenthesis,  // a "(" never closed or a ")" never opened
    UnknownVariable,        // a name that is neither a variable of the map nor an enabled constant
    UnknownFunction,        // a call of a name that is neither a local nor an enabled predefined function
    ArgumentCount,          // a predefined function called with a number of arguments it does not take
    OperatorsDisabled,      // an operator in an evaluator made without the predefined operators
    TooDeep,                // nesting beyond the parser's limit
};

class FormulaException : public std::runtime_error {
public:
    // `what` is the description without the location; `offset` is the byte offset into `formula`.
    FormulaException(FormulaErrorKind kind, std::string_view what, std::string_view formula, size_t offset);

    FormulaErrorKind Kind() const { return kind_; }
    const std::string& Formula() const { return formula_; }
    int32_t Position() const { return position_; }

    // The 1-based character position of a byte offset in a UTF-8 text.
    static int32_t PositionOf(std::string_view text, size_t offset);

private:
    struct At {
        int32_t position;
    };
    FormulaException(FormulaErrorKind kind, std::string_view what, std::string_view formula, At at);

    FormulaErrorKind kind_;
    std::string formula_;
    int32_t position_;
};

}  // namespace platform
