#include "platform/formula/FormulaEvaluator.h"

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "base/Exceptions.h"

namespace platform {

namespace {

// Below this magnitude a divisor counts as zero, and two values as equal.
constexpr double kTolerance = 1e-8;

// Enough for every ordinary formula; deeper programs take their stack from the heap.
constexpr size_t kInlineStack = 64;

bool NearlyEqual(double a, double b) { return a == b || std::fabs(a - b) < kTolerance; }

uint64_t FreshSeed() {
    static const uint64_t base = std::random_device{}();
    static std::atomic<uint64_t> counter{0};
    // splitmix64 over a per-process base, so evaluators made together still differ.
    uint64_t z = base + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

FormulaEvaluator::FormulaEvaluator(FormulaFeatures features) : features_(features), random_(FreshSeed()) {}

void FormulaEvaluator::SetVariable(std::string_view name, double value) {
    auto it = variables_->find(name);
    if (it != variables_->end()) {
        it->second = value;
    } else {
        variables_->emplace(std::string(name), value);
    }
}

std::optional<double> FormulaEvaluator::GetVariable(std::string_view name) const {
    auto it = variables_->find(name);
    if (it == variables_->end()) return std::nullopt;
    return it->second;
}

void FormulaEvaluator::RegisterFunction(std::string_view name, FormulaLocalFunction function) {
    if (!FormulaTokens::IsName(name))
        throw ArgumentException("Not a valid function name: \"" + std::string(name) + "\"", "name");
    if (!function) throw ArgumentException("The function is empty", "function");
    if (const uint8_t index = FindFormulaFunction(name)) overridden_.set(index);
    functions_.insert_or_assign(std::string(name), std::move(function));
}

void FormulaEvaluator::RemoveFunction(std::string_view name) {
    auto it = functions_.find(name);
    if (it == functions_.end()) return;
    functions_.erase(it);
    if (const uint8_t index = FindFormulaFunction(name)) overridden_.reset(index);
}

void FormulaEvaluator::ClearFunctions() {
    functions_.clear();
    overridden_.reset();
}

FormulaTokens FormulaEvaluator::Tokenize(std::string_view text) const {
    FormulaTokens tokens = FormulaTokens::Parse(text);
    CheckOperators(tokens);
    return tokens;
}

double FormulaEvaluator::Evaluate(std::string_view text) { return Evaluate(Tokenize(text)); }

void FormulaEvaluator::CheckOperators(const FormulaTokens& tokens) const {
    if (features_.operators) return;
    if (const FormulaToken* token = tokens.FirstOperator()) {
        throw FormulaException(FormulaErrorKind::OperatorsDisabled, "Operator \"" + token->text + "\" is not available",
                               tokens.Text(), token->offset);
    }
}

double FormulaEvaluator::Evaluate(const FormulaTokens& tokens) {
    CheckOperators(tokens);
    // Only a default-made (or moved-from) token list has no program.
    if (tokens.Program().empty()) {
        throw FormulaException(FormulaErrorKind::UnexpectedEnd, "Unexpected end of formula", tokens.Text(), 0);
    }
    // Each evaluation has a stack of its own, so a local function may evaluate again on this evaluator.
    std::array<double, kInlineStack> inlineStack;
    std::vector<double> heapStack;
    double* stack = inlineStack.data();
    if (tokens.StackDepth() > kInlineStack) {
        heapStack.resize(tokens.StackDepth());
        stack = heapStack.data();
    }
    size_t top = 0;  // number of values on the stack
    for (const FormulaInstruction& instruction : tokens.Program()) {
        switch (instruction.op) {
            case FormulaOp::Number:
                stack[top++] = instruction.value;
                continue;
            case FormulaOp::Name:
                stack[top++] = Variable(tokens, instruction);
                continue;
            case FormulaOp::Call: {
                const size_t base = top - instruction.arguments;
                stack[base] = Call(tokens, instruction, std::span<const double>(stack + base, instruction.arguments));
                top = base + 1;
                continue;
            }
            case FormulaOp::Negate:
                stack[top - 1] = -stack[top - 1];
                continue;
            default:
                break;
        }
        // A binary operator: two values in, one out.
        const double b = stack[--top];
        double& a = stack[top - 1];
        switch (instruction.op) {
            case FormulaOp::Add:
                a += b;
                break;
            case FormulaOp::Subtract:
                a -= b;
                break;
            case FormulaOp::Multiply:
                a *= b;
                break;
            case FormulaOp::Divide:
                a = std::fabs(b) < kTolerance ? 0.0 : a / b;
                break;
            case FormulaOp::Remainder:
                a = std::fmod(a, b);
                break;
            case FormulaOp::Power:
                a = std::pow(a, b);
                break;
            case FormulaOp::Greater:
                a = a > b ? 1.0 : 0.0;
                break;
            case FormulaOp::Less:
                a = a < b ? 1.0 : 0.0;
                break;
            case FormulaOp::GreaterEqual:
                a = a >= b || NearlyEqual(a, b) ? 1.0 : 0.0;
                break;
            case FormulaOp::LessEqual:
                a = a <= b || NearlyEqual(a, b) ? 1.0 : 0.0;
                break;
            case FormulaOp::Equal:
                a = NearlyEqual(a, b) ? 1.0 : 0.0;
                break;
            case FormulaOp::NotEqual:
                a = NearlyEqual(a, b) ? 0.0 : 1.0;
                break;
            default:
                break;
        }
    }
    return stack[0];
}

double FormulaEvaluator::Variable(const FormulaTokens& tokens, const FormulaInstruction& instruction) const {
    const std::string_view name = tokens.NameOf(instruction);
    auto it = variables_->find(name);
    if (it != variables_->end()) return it->second;
    if (features_.constants && instruction.predefined != 0) return FormulaConstantValue(instruction.predefined);
    throw FormulaException(FormulaErrorKind::UnknownVariable, "Unknown variable \"" + std::string(name) + "\"",
                           tokens.Text(), instruction.offset);
}

double FormulaEvaluator::Call(const FormulaTokens& tokens, const FormulaInstruction& instruction,
                              std::span<const double> arguments) {
    const bool usePredefined =
        features_.functions && instruction.predefined != 0 && !overridden_.test(instruction.predefined);
    if (!usePredefined) {
        const std::string_view name = tokens.NameOf(instruction);
        if (!functions_.empty()) {
            auto it = functions_.find(name);
            if (it != functions_.end()) return it->second(arguments);
        }
        throw FormulaException(FormulaErrorKind::UnknownFunction, "Unknown function \"" + std::string(name) + "\"",
                               tokens.Text(), instruction.offset);
    }
    const FormulaFunctionInfo& info = FormulaFunctionAt(instruction.predefined);
    std::string buffer;
    const std::string_view problem = CheckFormulaArgumentCount(info, arguments.size(), buffer);
    if (!problem.empty()) {
        throw FormulaException(FormulaErrorKind::ArgumentCount, problem, tokens.Text(), instruction.offset);
    }
    if (info.function == FormulaFunction::Random) return static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return CallFormulaFunction(info.function, arguments);
}

}  // namespace platform
