#pragma once
// A formula split into tokens once and compiled to a postfix program, so it can be evaluated many times
// without parsing again (FormulaEvaluator::Evaluate). The grammar, loosest binding first:
//
//   comparison := sum (( ">" | "<" | ">=" | "≥" | "<=" | "≤" | "=" | "==" | "!=" | "≠" ) sum)*
//   sum        := product (( "+" | "-" | "−" ) product)*
//   product    := signed (( "*" | "/" | ":" | "%" ) signed)*
//   signed     := ( "+" | "-" | "−" ) signed | power
//   power      := primary ( "^" signed )?          right-associative: 2^3^2 = 2^9
//   primary    := number | name | name "(" [ comparison ( "," comparison )* ] ")" | "(" comparison ")"
//
// A sign binds looser than "^", as in ordinary notation: -2^2 = -(2^2) = -4, while 2^-1 = 0.5.
// Numbers are invariant decimals: digits with an optional "." part and an optional exponent (1.5, .5, 2e-3).
// Names start with a letter or "_" and go on with letters, digits and "_". Structural faults (an unbalanced
// parenthesis, a stray token, an unknown character) are found here; names are resolved when evaluated.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FormulaBinding;

enum class FormulaTokenKind : uint8_t { Number, Name, Operator, OpenParenthesis, CloseParenthesis, Comma };

enum class FormulaOp : uint8_t {
    Number,  // push value
    Name,    // push a variable or constant
    Call,    // call a function over the top `arguments` values
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Remainder,
    Power,
    Greater,
    Less,
    GreaterEqual,
    LessEqual,
    Equal,
    NotEqual,
};

struct FormulaToken {
    FormulaTokenKind kind;
    FormulaOp op;      // the operator, for operator tokens (Add and Subtract also stand for a sign)
    uint32_t offset;   // byte offset in the formula
    std::string text;  // as written
    double value = 0;  // for numbers
};

struct FormulaInstruction {
    double value = 0;        // Number: the value
    uint32_t offset = 0;     // byte offset of the token in the formula (also where a name starts)
    uint32_t length = 0;     // Name, Call: length of the name
    uint32_t arguments = 0;  // Call: number of arguments
    FormulaOp op = FormulaOp::Number;
    uint8_t predefined = 0;  // Name: constant index + 1; Call: function index + 1; 0 when none
};

class FormulaTokens {
public:
    FormulaTokens();
    ~FormulaTokens();
    // A copy has the tokens and program, not the binding, which the first evaluation of the copy makes anew.
    FormulaTokens(const FormulaTokens& other);
    FormulaTokens& operator=(const FormulaTokens& other);
    FormulaTokens(FormulaTokens&& other) noexcept;
    FormulaTokens& operator=(FormulaTokens&& other) noexcept;

    // Splits and compiles; raises FormulaException for a structurally malformed formula. The buffers of a list
    // that ended on this thread are filled again rather than new ones taken from the heap.
    static FormulaTokens Parse(std::string_view text);
    // Whether the text is one whole name of the language.
    static bool IsName(std::string_view text);

    const std::string& Text() const { return text_; }
    const std::vector<FormulaToken>& Tokens() const { return tokens_; }
    const std::vector<FormulaInstruction>& Program() const { return program_; }
    // The most values the program holds at once.
    size_t StackDepth() const { return stackDepth_; }
    // The first operator token, or nullptr when the formula has none.
    const FormulaToken* FirstOperator() const;

    std::string_view NameOf(const FormulaInstruction& instruction) const {
        return std::string_view(text_).substr(instruction.offset, instruction.length);
    }

private:
    friend class FormulaParser;
    friend class FormulaEvaluator;
    // Gives this list's buffers to its thread for the next parse (ParseInto takes them); the list is left empty.
    void Recycle() noexcept;

    std::string text_;
    std::vector<FormulaToken> tokens_;
    std::vector<FormulaInstruction> program_;
    size_t stackDepth_ = 0;
    // The program as last bound by an evaluator (FormulaBinding.h), kept so that evaluating the tokens again
    // looks no name up; bound anew in place when the evaluator, its map or its functions differ. Evaluating one
    // token list on two threads at once is therefore not allowed.
    mutable std::unique_ptr<FormulaBinding> binding_;
};

}  // namespace platform
