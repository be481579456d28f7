/*
 * Splits a formula into tokens and compiles them by recursive descent to a postfix program, noting
 * the stack depth it needs. Parse first takes buffers kept from a list that ended on this thread:
 * if they hold the same text, that list is returned as it is, otherwise FormulaParser refills
 * them. The parser lexes the whole text, then Comparison and the tighter levels below it consume
 * tokens through a shared index and emit each operator after its operands. Destroying a list hands
 * its buffers back for a later Parse.
 */
#include "platform/formula/FormulaTokens.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ThreadSpares.h"
#include "platform/formula/FormulaBinding.h"
#include "platform/formula/FormulaBuiltins.h"
#include "platform/formula/FormulaException.h"

namespace platform {

namespace {

// Deeper nesting is refused rather than risking the parser's own stack.
constexpr int kMaxNesting = 200;

// Plain ASCII ranges rather than the <cctype> functions: the result does not depend on the locale,
// and a negative char from a UTF-8 byte is simply no match.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The character at `offset` for an error text: a whole UTF-8 sequence when it is one, else the byte in hex.
std::string CharacterAt(std::string_view text, size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    // The high bits of the lead byte give the sequence length: 0xE2 >> 4 is 0xE, so three bytes.
    // Zero marks a byte that cannot start a sequence, such as a stray continuation byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, which also keeps the loop below
    // inside the text.
    bool valid = length > 0 && offset + length <= text.size();
    for (size_t i = 1; valid && i < length; ++i) {
        valid = (static_cast<unsigned char>(text[offset + i]) & 0xC0) == 0x80;
    }
    // Control characters would be invisible in a message, so they take the hex form too: byte 0x07
    // reads \x07.
    if (valid && lead >= 0x20 && lead != 0x7F) return std::string(text.substr(offset, length));
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("\\x") + kHex[lead >> 4] + kHex[lead & 0xF];
}

// A decimal literal too large or too small for a double: infinity or zero by its decimal magnitude.
double OutOfRange(std::string_view literal) {
    // The literal is read as 0.d... times ten to this power: 123 gives 3, 0.001 gives -2.
    int64_t magnitude = 0;  // position of the leading significant digit relative to the point
    bool seenSignificant = false, inFraction = false;
    size_t i = 0;
    for (; i < literal.size() && literal[i] != 'e' && literal[i] != 'E'; ++i) {
        const char c = literal[i];
        if (c == '.') {
            inFraction = true;
        } else if (!seenSignificant) {
            if (c != '0')
                seenSignificant = true, magnitude += inFraction ? 0 : 1;
            else if (inFraction)
                --magnitude;
        } else if (!inFraction) {
            ++magnitude;
        }
    }
    int64_t exponent = 0;
    if (i < literal.size()) {
        bool negative = false;
        for (++i; i < literal.size(); ++i) {
            // The exponent stops growing once it has six digits, so a very long one cannot
            // overflow; its sign is applied only after the loop.
            if (literal[i] == '-')
                negative = true;
            else if (IsDigit(literal[i]) && exponent < 100000)
                exponent = exponent * 10 + (literal[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // The sign of the sum is enough, because only literals outside a double's range get here:
    // 1e400 gives 1 + 400 and infinity, 1e-400 gives 1 - 400 and zero.
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

// Serves one parse. Each grammar level is a method that consumes its tokens and leaves the program
// with exactly one more value on the stack; faults leave by exception, so the counters need no
// unwinding.
class FormulaParser {
public:
    explicit FormulaParser(FormulaTokens& out) : out_(out), text_(out.text_) {}

    void Run() {
        // All tokens are made before any is parsed. The levels below hold pointers into tokens_
        // across calls, which stay valid only because nothing is added to it after this.
        Lex();
        Comparison();
        // A whole formula uses up every token. What is left could not continue it: the second
        // number of "1 2", the comma of "1,2" or the parenthesis of "1)".
        if (index_ < out_.tokens_.size()) {
            const FormulaToken& token = out_.tokens_[index_];
            if (token.kind == FormulaTokenKind::CloseParenthesis)
                Fail(FormulaErrorKind::UnbalancedParenthesis, "Unmatched \")\"", token.offset);
            Unexpected(token);
        }
    }

private:
    [[noreturn]] void Fail(FormulaErrorKind kind, std::string_view what, size_t offset) {
        throw FormulaException(kind, what, text_, offset);
    }
    [[noreturn]] void Unexpected(const FormulaToken& token) {
        Fail(FormulaErrorKind::UnexpectedToken, "Unexpected " + Quoted(token.text), token.offset);
    }

    void Lex() {
        const std::string_view t = text_;
        size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++i;
            } else if (IsDigit(c) || (c == '.' && i + 1 < t.size() && IsDigit(t[i + 1]))) {
                // A point starts a number only with a digit behind it, so ".5" comes here while a
                // lone "." ends as an invalid character.
                i = LexNumber(i);
            } else if (IsNameStart(c)) {
                size_t end = i + 1;
                while (end < t.size() && IsNamePart(t[end])) ++end;
                Add(FormulaTokenKind::Name, FormulaOp::Name, i, end);
                i = end;
            } else {
                i = LexSymbol(i);
            }
        }
    }

    // Reads the longest number from start and returns the offset behind it. At most one point is
    // taken, so "1.2.3" becomes 1.2 and .3, which the parser then refuses as two values in a row.
    // "5." is the number 5.
    size_t LexNumber(size_t start) {
        const std::string_view t = text_;
        size_t i = start;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i < t.size() && t[i] == '.') {
            ++i;
            while (i < t.size() && IsDigit(t[i])) ++i;
        }
        // An exponent only when digits follow; otherwise "2e" is the number 2 and then the name e.
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            // j looks ahead while i stays behind the mantissa; i moves only once a digit confirms
            // the exponent.
            size_t j = i + 1;
            if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
            if (j < t.size() && IsDigit(t[j])) {
                while (j < t.size() && IsDigit(t[j])) ++j;
                i = j;
            }
        }
        const std::string_view literal = t.substr(start, i - start);
        double value = 0;
        // from_chars ignores the locale, so the decimal separator is "." everywhere. When the
        // result is out of range it leaves value unchanged, hence the replacement below.
        auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
        if (error == std::errc::result_out_of_range) value = OutOfRange(literal);
        // The scan above admits only what from_chars reads in full, so `end` is the literal's end.
        (void)end;
        // The reference returned by Add lasts only until the next token is added, so the value is
        // stored at once.
        Add(FormulaTokenKind::Number, FormulaOp::Number, start, i).value = value;
        return i;
    }

    // Adds the one token that starts at i and returns the offset behind it, or raises
    // InvalidCharacter.
    size_t LexSymbol(size_t i) {
        const std::string_view t = text_;
        auto next = [&](char c) { return i + 1 < t.size() && t[i + 1] == c; };
        auto one = [&](FormulaTokenKind kind, FormulaOp op) {
            Add(kind, op, i, i + 1);
            return i + 1;
        };
        auto two = [&](FormulaOp op) {
            Add(FormulaTokenKind::Operator, op, i, i + 2);
            return i + 2;
        };
        auto three = [&](FormulaOp op) {
            Add(FormulaTokenKind::Operator, op, i, i + 3);
            return i + 3;
        };
        constexpr auto Op = FormulaTokenKind::Operator;
        switch (t[i]) {
            case '(':
                // Parentheses and commas have no operator. Number is a filler that PeekOperator
                // does not look at, since it tests the kind first.
                return one(FormulaTokenKind::OpenParenthesis, FormulaOp::Number);
            case ')':
                return one(FormulaTokenKind::CloseParenthesis, FormulaOp::Number);
            case ',':
                return one(FormulaTokenKind::Comma, FormulaOp::Number);
            case '+':
                return one(Op, FormulaOp::Add);
            case '-':
                return one(Op, FormulaOp::Subtract);
            case '*':
                return one(Op, FormulaOp::Multiply);
            case '/':
            case ':':
                return one(Op, FormulaOp::Divide);
            case '%':
                return one(Op, FormulaOp::Remainder);
            case '^':
                return one(Op, FormulaOp::Power);
            case '>':
                // The two-character form is tried first; otherwise ">=" would split into ">" and
                // "=".
                return next('=') ? two(FormulaOp::GreaterEqual) : one(Op, FormulaOp::Greater);
            case '<':
                return next('=') ? two(FormulaOp::LessEqual) : one(Op, FormulaOp::Less);
            case '=':
                return next('=') ? two(FormulaOp::Equal) : one(Op, FormulaOp::Equal);
            case '!':
                // There is no negation operator: a "!" without "=" goes on to the invalid
                // character error.
                if (next('=')) return two(FormulaOp::NotEqual);
                break;
            default:
                break;
        }
        // The Unicode forms: − (U+2212), ≠ (U+2260), ≤ (U+2264), ≥ (U+2265).
        const std::string_view rest = t.substr(i);
        // Each of these characters takes three bytes in UTF-8, so the token spans three bytes and
        // the next one starts behind the whole sequence.
        if (rest.starts_with("\u2212")) return three(FormulaOp::Subtract);
        if (rest.starts_with("\u2260")) return three(FormulaOp::NotEqual);
        if (rest.starts_with("\u2264")) return three(FormulaOp::LessEqual);
        if (rest.starts_with("\u2265")) return three(FormulaOp::GreaterEqual);
        Fail(FormulaErrorKind::InvalidCharacter, "Invalid character " + Quoted(CharacterAt(t, i)), i);
    }

    // The offset fits 32 bits because Parse refuses longer texts.
    FormulaToken& Add(FormulaTokenKind kind, FormulaOp op, size_t start, size_t end) {
        return out_.tokens_.emplace_back(
            FormulaToken{kind, op, static_cast<uint32_t>(start), std::string(text_.substr(start, end - start))});
    }

    const FormulaToken* Peek() const { return index_ < out_.tokens_.size() ? &out_.tokens_[index_] : nullptr; }
    // The next token when it is an operator that `accepts` takes.
    template <typename Accepts>
    const FormulaToken* PeekOperator(Accepts accepts) const {
        const FormulaToken* token = Peek();
        return token && token->kind == FormulaTokenKind::Operator && accepts(token->op) ? token : nullptr;
    }
    static bool IsSign(FormulaOp op) { return op == FormulaOp::Add || op == FormulaOp::Subtract; }

    // Appends an instruction and follows the number of values on the stack, keeping the peak in
    // stackDepth_. "1+2*3" emits 1 2 3 * +, with depths 1, 2, 3, 2, 1, so the peak is 3. The
    // change is signed because most operators shrink the stack.
    void Emit(FormulaInstruction instruction, int64_t stackChange) {
        out_.program_.push_back(instruction);
        depth_ = static_cast<size_t>(static_cast<int64_t>(depth_) + stackChange);
        if (depth_ > out_.stackDepth_) out_.stackDepth_ = depth_;
    }
    // A binary operator takes two values and leaves one.
    void EmitOperator(const FormulaToken& token) { Emit({.offset = token.offset, .op = token.op}, -1); }

    // One left-associative level: operands parsed by `operand`, joined by the operators `accepts` takes.
    template <typename Accepts>
    void Chain(void (FormulaParser::*operand)(), Accepts accepts) {
        (this->*operand)();
        // Emitting the operator right after its right operand makes the level left-associative:
        // "8-3-2" becomes 8 3 - 2 -, that is (8-3)-2 = 3.
        while (const FormulaToken* token = PeekOperator(accepts)) {
            ++index_;
            (this->*operand)();
            EmitOperator(*token);
        }
    }

    void Comparison() {
        // Relies on the comparisons being the last enumerators of FormulaOp, from Greater on. An
        // operator added behind them would be taken for a comparison.
        Chain(&FormulaParser::Sum, [](FormulaOp op) { return op >= FormulaOp::Greater; });
    }
    void Sum() { Chain(&FormulaParser::Product, IsSign); }
    void Product() {
        // The operands are Signed, so a sign may follow the operator directly, as in "2*-3".
        Chain(&FormulaParser::Signed, [](FormulaOp op) {
            return op == FormulaOp::Multiply || op == FormulaOp::Divide || op == FormulaOp::Remainder;
        });
    }

    // Every recursive path passes through here, so the nesting guard sits here.
    void Signed() {
        const FormulaToken* token = Peek();
        // The count is of Signed calls still open, so it grows with parentheses, call arguments,
        // signs and exponents but not with the length of a chain. 199 nested parentheses around a
        // number make 200 calls and pass; one more is refused.
        if (++nesting_ > kMaxNesting) {
            Fail(FormulaErrorKind::TooDeep, "Formula nests too deeply", token ? token->offset : text_.size());
        }
        if (PeekOperator(IsSign)) {
            ++index_;
            Signed();
            // The sign is emitted after its operand, and a plus emits nothing. "-2^2" becomes 2 2
            // Power Negate, since the recursive call reads the whole power first. Negate replaces
            // the top value, so the depth stays as it is.
            if (token->op == FormulaOp::Subtract) Emit({.offset = token->offset, .op = FormulaOp::Negate}, 0);
        } else {
            Power();
        }
        --nesting_;
    }

    void Power() {
        Primary();
        // One test is enough without a loop: the exponent goes through Signed back to Power, which
        // takes any further "^". "2^3^2" thus becomes 2 3 2 ^ ^.
        if (const FormulaToken* token = PeekOperator([](FormulaOp op) { return op == FormulaOp::Power; })) {
            ++index_;
            Signed();
            EmitOperator(*token);
        }
    }

    void Primary() {
        const FormulaToken* token = Peek();
        // Reached when a value is still due at the end of the text, as in "1+" or an empty
        // formula.
        if (!token) Fail(FormulaErrorKind::UnexpectedEnd, "Unexpected end of formula", text_.size());
        switch (token->kind) {
            case FormulaTokenKind::Number:
                ++index_;
                Emit({.value = token->value, .offset = token->offset, .op = FormulaOp::Number}, 1);
                return;
            case FormulaTokenKind::Name: {
                ++index_;
                const FormulaToken* open = Peek();
                const auto length = static_cast<uint32_t>(token->text.size());
                // Only a "(" as the next token makes a name a call. Otherwise it is a variable or
                // constant, and offset and length let NameOf cut the name out of the text later.
                if (!open || open->kind != FormulaTokenKind::OpenParenthesis) {
                    Emit({.offset = token->offset,
                          .length = length,
                          .op = FormulaOp::Name,
                          .predefined = FindFormulaConstant(token->text)},
                         1);
                    return;
                }
                ++index_;
                // The arguments are compiled before the call is emitted, so at run time their
                // values lie on the stack in order.
                const uint32_t arguments = Arguments(*open);
                // The call replaces its arguments with one result: three arguments change the
                // depth by -2, none by +1.
                Emit({.offset = token->offset,
                      .length = length,
                      .arguments = arguments,
                      .op = FormulaOp::Call,
                      .predefined = FindFormulaFunction(token->text)},
                     1 - static_cast<int64_t>(arguments));
                return;
            }
            case FormulaTokenKind::OpenParenthesis:
                ++index_;
                ++open_;
                Comparison();
                Close(*token);
                --open_;
                return;
            case FormulaTokenKind::CloseParenthesis:
                // A ")" where a value is due closes nothing when no "(" is open; inside one, as in
                // "(1+)", the parenthesis is matched but comes too early, so it is an unexpected
                // token.
                if (open_ == 0) Fail(FormulaErrorKind::UnbalancedParenthesis, "Unmatched \")\"", token->offset);
                Unexpected(*token);
            default:
                Unexpected(*token);
        }
    }

    // The arguments of a call whose "(" has been read, up to and including its ")".
    uint32_t Arguments(const FormulaToken& open) {
        ++open_;
        uint32_t count = 0;
        const FormulaToken* token = Peek();
        // An empty list is accepted only right after the "(". After a comma an argument must
        // follow, so "f(1,)" fails in Primary at the ")".
        if (token && token->kind == FormulaTokenKind::CloseParenthesis) {
            ++index_;
        } else {
            while (true) {
                Comparison();
                ++count;
                token = Peek();
                if (token && token->kind == FormulaTokenKind::Comma) {
                    ++index_;
                    continue;
                }
                Close(open);
                break;
            }
        }
        --open_;
        return count;
    }

    // At the end of the text the error points at the "(" left open, as in "(1+2"; any other token
    // is itself reported, as the 2 in "(1 2)".
    void Close(const FormulaToken& open) {
        const FormulaToken* token = Peek();
        if (!token) Fail(FormulaErrorKind::UnbalancedParenthesis, "Missing \")\" for \"(\"", open.offset);
        if (token->kind != FormulaTokenKind::CloseParenthesis) Unexpected(*token);
        ++index_;
    }

    FormulaTokens& out_;
    // A view of out_.text_, which must not change while the parser lives.
    std::string_view text_;
    size_t index_ = 0;
    // Values on the stack after the instructions emitted so far.
    size_t depth_ = 0;
    int nesting_ = 0;
    // Parentheses open at this point, those of calls included; it only decides which error a stray
    // ")" raises.
    int open_ = 0;
};

namespace {

// The buffers of token lists that ended on this thread, kept for the thread's next parses (a skill instance
// splits its formulas anew, and its lists end with it). They go back to the heap when the thread ends. A list
// ends with its tokens and program as its text gave them (a parse that fails empties its list first), so a
// parse of a text that a kept list holds takes that list as it is: splitting the same text gives the same list.
struct SpareBuffers {
    std::string text;
    std::vector<FormulaToken> tokens;
    std::vector<FormulaInstruction> program;
    std::unique_ptr<FormulaBinding> binding;
    size_t stackDepth = 0;
};

using SpareBufferLists = base::ThreadSpares<SpareBuffers, 32>;

}  // namespace

FormulaTokens::FormulaTokens() = default;
FormulaTokens::~FormulaTokens() { Recycle(); }

void FormulaTokens::Recycle() noexcept {
    // A list whose buffers were moved out, or that never had any, would only take up one of the
    // thread's places.
    if (tokens_.capacity() == 0 && program_.capacity() == 0 && !binding_) return;
    SpareBufferLists::Keep(SpareBuffers{std::move(text_), std::move(tokens_), std::move(program_), std::move(binding_),
                                        std::exchange(stackDepth_, 0)});
}
FormulaTokens::FormulaTokens(const FormulaTokens& other)
    : text_(other.text_), tokens_(other.tokens_), program_(other.program_), stackDepth_(other.stackDepth_) {}
FormulaTokens& FormulaTokens::operator=(const FormulaTokens& other) {
    if (this == &other) return *this;
    text_ = other.text_;
    tokens_ = other.tokens_;
    program_ = other.program_;
    stackDepth_ = other.stackDepth_;
    // Bound to the program these tokens had.
    binding_.reset();
    return *this;
}
FormulaTokens::FormulaTokens(FormulaTokens&& other) noexcept = default;
FormulaTokens& FormulaTokens::operator=(FormulaTokens&& other) noexcept = default;

FormulaTokens FormulaTokens::Parse(std::string_view text) {
    // Token offsets are 32-bit. The exception gets an empty formula, so the huge text is not
    // copied into it.
    if (text.size() > std::numeric_limits<uint32_t>::max()) {
        throw FormulaException(FormulaErrorKind::TooDeep, "Formula is too long", {}, 0);
    }
    FormulaTokens tokens;
    bool parsed = false;
    // A successful parse emits at least one instruction, so an empty program marks a failed one.
    // Without this test the kept text of a failed formula would match and return an empty list
    // instead of raising the error again.
    const auto sameText = [text](const SpareBuffers& spare) { return !spare.program.empty() && spare.text == text; };
    if (SpareBuffers spare; SpareBufferLists::TakePreferring(spare, sameText)) {
        // Checked again because the buffers taken may belong to another text, and before the moves
        // below empty spare.
        parsed = sameText(spare);
        tokens.text_ = std::move(spare.text);
        tokens.tokens_ = std::move(spare.tokens);
        tokens.program_ = std::move(spare.program);
        tokens.binding_ = std::move(spare.binding);
        if (parsed) {
            // Copied only for a match. Emit raises stackDepth_ but does not lower it, so a new
            // parse has to start from the zero of a fresh list.
            tokens.stackDepth_ = spare.stackDepth;
        } else {
            // Clearing keeps the capacity, which is the storage the parse refills.
            tokens.tokens_.clear();
            tokens.program_.clear();
        }
        // The kept binding was made against an evaluator and map as they were then: it must never count as
        // current. An evaluator id of 0 is no binding; the next Bind sets every field and refills the storage.
        if (tokens.binding_) tokens.binding_->evaluator = 0;
    }
    if (parsed) return tokens;
    // Must come before the parser is made, which takes its view of text_ on construction.
    tokens.text_.assign(text);
    try {
        FormulaParser(tokens).Run();
    } catch (...) {
        // A list left half split must not pass for its text's list once it is kept.
        tokens.tokens_.clear();
        tokens.program_.clear();
        throw;
    }
    return tokens;
}

// Follows the rules by which Lex reads a name: "level2" is one, while "2level", "a b" and the
// empty text are not.
bool FormulaTokens::IsName(std::string_view text) {
    if (text.empty() || !IsNameStart(text[0])) return false;
    for (char c : text.substr(1)) {
        if (!IsNamePart(c)) return false;
    }
    return true;
}

// A sign counts as well, so "-5" yields its "-". The pointer is into this list and lasts only
// while its tokens are unchanged.
const FormulaToken* FormulaTokens::FirstOperator() const {
    for (const auto& token : tokens_) {
        if (token.kind == FormulaTokenKind::Operator) return &token;
    }
    return nullptr;
}

}  // namespace platform
