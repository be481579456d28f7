/*
 * Evaluates formulas held as postfix token lists. Bind resolves names and calls into steps with
 * direct addresses, BuildFast derives a shorter arithmetic program from those steps where it can,
 * and Run executes one or the other on a value stack. A binding is used only while Current accepts
 * it; otherwise the tokens are bound again, or Interpret looks the names up one by one. These
 * routes must agree on results, errors and their order, so a change to an operator or a lookup
 * rule has to be carried through each of them.
 */
#include "platform/formula/FormulaEvaluator.h"

#include <array>
#include <atomic>
#include <cmath>
#include <vector>

#include "base/Exceptions.h"
#include "platform/formula/FormulaBinding.h"

namespace platform {

namespace {

// Below this magnitude a divisor counts as zero, and two values as equal.
constexpr double kTolerance = 1e-8;

// Enough for every ordinary formula; deeper programs take their stack from the heap.
constexpr size_t kInlineStack = 64;

// The exact test comes first for infinities: their difference is NaN, which would fail the
// tolerance test. NaN equals nothing, itself included.
bool NearlyEqual(double a, double b) { return a == b || std::fabs(a - b) < kTolerance; }

// An infix operator of the language.
inline double Binary(FormulaOp op, double a, double b) {
    switch (op) {
        case FormulaOp::Add:
            return a + b;
        case FormulaOp::Subtract:
            return a - b;
        case FormulaOp::Multiply:
            return a * b;
        case FormulaOp::Divide:
            // Division by zero gives 0 and raises nothing: 5 / 0 and 5 / 0.000000001 are both 0. A
            // NaN divisor fails the test and yields NaN.
            return std::fabs(b) < kTolerance ? 0.0 : a / b;
        case FormulaOp::Remainder:
            // Takes the sign of the left operand: -5 and 3 give -2. A zero divisor gives NaN,
            // unlike division.
            return std::fmod(a, b);
        case FormulaOp::Power:
            return std::pow(a, b);
        case FormulaOp::Greater:
            // The strict comparisons use no tolerance, so 1.000000001 is greater than 1 and also
            // counts as equal to it.
            return a > b ? 1.0 : 0.0;
        case FormulaOp::Less:
            return a < b ? 1.0 : 0.0;
        case FormulaOp::GreaterEqual:
            return a >= b || NearlyEqual(a, b) ? 1.0 : 0.0;
        case FormulaOp::LessEqual:
            return a <= b || NearlyEqual(a, b) ? 1.0 : 0.0;
        case FormulaOp::Equal:
            return NearlyEqual(a, b) ? 1.0 : 0.0;
        case FormulaOp::NotEqual:
            return NearlyEqual(a, b) ? 0.0 : 1.0;
        default:
            return a;
    }
}

// The base is drawn once per process and the counter is atomic, so evaluators made on several
// threads take different counts. The mixing maps different inputs to different outputs, so their
// seeds differ too.
uint64_t FreshSeed() {
    static const uint64_t base = std::random_device{}();
    static std::atomic<uint64_t> counter{0};
    // splitmix64 over a per-process base, so evaluators made together still differ.
    uint64_t z = base + 0x9E3779B97F4A7C15ull * (counter.fetch_add(1) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t NextEvaluatorId() {
    // Starts at 1 because a binding with evaluator id 0 is bound to nothing. Relaxed order is
    // enough, as the numbers need only be unique.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

FormulaEvaluator::FormulaEvaluator(FormulaFeatures features)
    : features_(features), id_(NextEvaluatorId()), random_(FreshSeed()) {}

void FormulaEvaluator::SetVariable(std::string_view name, double value) { variables_->Assign(name, value); }

// Looks in the variable map alone: a predefined constant such as pi gives no value here unless a
// variable of that name was set, though a formula may still read it.
std::optional<double> FormulaEvaluator::GetVariable(std::string_view name) const {
    auto it = variables_->find(name);
    if (it == variables_->end()) return std::nullopt;
    return it->second;
}

// Registering a name again replaces its function. A predefined name is allowed too, and the local
// function then takes its place in formulas.
void FormulaEvaluator::RegisterFunction(std::string_view name, FormulaLocalFunction function) {
    if (!FormulaTokens::IsName(name))
        throw ArgumentException("Not a valid function name: \"" + std::string(name) + "\"", "name");
    if (!function) throw ArgumentException("The function is empty", "function");
    // Index 0 means that the name is not predefined, so that bit is never set here.
    if (const uint8_t index = FindFormulaFunction(name)) overridden_.set(index);
    // Bindings hold the addresses of stored functions and the choice between local and predefined;
    // the new version makes them stale, so neither is used after the change.
    ++functionsVersion_;
    functions_.insert_or_assign(std::string(name), std::move(function));
}

void FormulaEvaluator::RemoveFunction(std::string_view name) {
    auto it = functions_.find(name);
    // Removing an unknown name changes nothing, so the version stays and existing bindings remain
    // usable.
    if (it == functions_.end()) return;
    functions_.erase(it);
    ++functionsVersion_;
    // Clearing the bit brings the predefined function of this name back into use.
    if (const uint8_t index = FindFormulaFunction(name)) overridden_.reset(index);
}

void FormulaEvaluator::ClearFunctions() {
    functions_.clear();
    ++functionsVersion_;
    overridden_.reset();
}

// Parses and checks the operators without resolving names, so an unknown name is no error yet.
FormulaTokens FormulaEvaluator::Split(std::string_view text) const {
    FormulaTokens tokens = FormulaTokens::Parse(text);
    CheckOperators(tokens);
    return tokens;
}

FormulaTokens FormulaEvaluator::Tokenize(std::string_view text) const {
    FormulaTokens tokens = Split(text);
    if (!tokens.binding_) tokens.binding_ = std::make_unique<FormulaBinding>();
    // Binding here spares the first evaluation the work, provided nothing relevant changes in
    // between. Unknown names still raise nothing; they become steps that raise when they are
    // reached.
    Bind(tokens, *tokens.binding_);
    return tokens;
}

// Parses and binds the text on each call; a caller that repeats a formula saves that work by
// keeping the tokens or a compiled program.
double FormulaEvaluator::Evaluate(std::string_view text) { return Evaluate(Tokenize(text)); }

void FormulaEvaluator::CheckOperators(const FormulaTokens& tokens) const {
    if (features_.operators) return;
    // Reports the first operator together with its offset, so the message can point into the text.
    if (const FormulaToken* token = tokens.FirstOperator()) {
        throw FormulaException(FormulaErrorKind::OperatorsDisabled, "Operator \"" + token->text + "\" is not available",
                               tokens.Text(), token->offset);
    }
}

namespace {

// Each evaluation has a stack of its own, so a local function may evaluate again on the same evaluator.
class EvaluationStack {
public:
    explicit EvaluationStack(size_t depth) {
        // A depth of 64 still fits the inline array; 65 goes to the heap. The inline values are
        // left unset, as a program writes a cell before it reads it.
        if (depth > kInlineStack) {
            heap_.resize(depth);
            values_ = heap_.data();
        }
    }
    // A copy would keep pointing at the other object's storage, so copying is ruled out.
    EvaluationStack(const EvaluationStack&) = delete;
    EvaluationStack& operator=(const EvaluationStack&) = delete;
    double* Values() { return values_; }

private:
    std::array<double, kInlineStack> inline_;
    std::vector<double> heap_;
    double* values_ = inline_.data();
};

[[noreturn]] void ThrowUnexpectedEnd(const FormulaTokens& tokens) {
    throw FormulaException(FormulaErrorKind::UnexpectedEnd, "Unexpected end of formula", tokens.Text(), 0);
}

[[noreturn]] void ThrowUnknownVariable(const FormulaTokens& tokens, const FormulaInstruction& instruction) {
    throw FormulaException(FormulaErrorKind::UnknownVariable,
                           "Unknown variable \"" + std::string(tokens.NameOf(instruction)) + "\"", tokens.Text(),
                           instruction.offset);
}

[[noreturn]] void ThrowUnknownFunction(const FormulaTokens& tokens, const FormulaInstruction& instruction) {
    throw FormulaException(FormulaErrorKind::UnknownFunction,
                           "Unknown function \"" + std::string(tokens.NameOf(instruction)) + "\"", tokens.Text(),
                           instruction.offset);
}

// Raises the argument-count error when the count does not suit the predefined function.
void CheckArguments(const FormulaTokens& tokens, const FormulaInstruction& instruction, size_t count) {
    std::string buffer;
    const std::string_view problem =
        CheckFormulaArgumentCount(FormulaFunctionAt(instruction.predefined), count, buffer);
    if (!problem.empty()) {
        throw FormulaException(FormulaErrorKind::ArgumentCount, problem, tokens.Text(), instruction.offset);
    }
}

}  // namespace

// The binding is a cache inside the token list and is written even though the list is const, so
// one list must not be evaluated on two threads at once. A binding made by another evaluator, or
// before a relevant change, is replaced in place.
double FormulaEvaluator::Evaluate(const FormulaTokens& tokens) {
    if (!tokens.binding_) tokens.binding_ = std::make_unique<FormulaBinding>();
    FormulaBinding& binding = *tokens.binding_;
    if (!Current(binding)) Bind(tokens, binding);
    return Run(tokens, binding);
}

// Resolves each name when it is reached and leaves the cached binding untouched. The empty program
// is refused first, because Interpret would return a stack cell that nothing has written.
double FormulaEvaluator::EvaluateByName(const FormulaTokens& tokens) {
    CheckOperators(tokens);
    if (tokens.Program().empty()) ThrowUnexpectedEnd(tokens);
    EvaluationStack storage(tokens.StackDepth());
    return Interpret(tokens, storage.Values(), 0, 0);
}

// Starts at instruction `from` with `top` values already on the stack, so that Run can hand over
// halfway; a full run passes 0 for both. For 2 + 3 * 4 the program is 2 3 4 * +, and the stack
// goes 2 3 4, then 2 12, then 14.
double FormulaEvaluator::Interpret(const FormulaTokens& tokens, double* stack, size_t top, size_t from) {
    const std::vector<FormulaInstruction>& program = tokens.Program();
    for (size_t i = from; i < program.size(); ++i) {
        const FormulaInstruction& instruction = program[i];
        switch (instruction.op) {
            case FormulaOp::Number:
                stack[top++] = instruction.value;
                continue;
            case FormulaOp::Name:
                stack[top++] = Variable(tokens, instruction);
                continue;
            case FormulaOp::Call: {
                // The arguments are the top cells in call order, and the result replaces the first
                // of them: max(2, 7, 4) on an empty stack has base 0, writes 7 there and leaves
                // top at 1. Without arguments base equals top, so the result is simply pushed.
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
        stack[top - 1] = Binary(instruction.op, stack[top - 1], b);
    }
    return stack[0];
}

double FormulaEvaluator::Variable(const FormulaTokens& tokens, const FormulaInstruction& instruction) const {
    // The map is asked first, so a variable named pi hides the constant. For a name, `predefined`
    // is an index into the constants; for a call it is one into the functions.
    auto it = variables_->find(tokens.NameOf(instruction));
    if (it != variables_->end()) return it->second;
    if (features_.constants && instruction.predefined != 0) return FormulaConstantValue(instruction.predefined);
    ThrowUnknownVariable(tokens, instruction);
}

double FormulaEvaluator::Call(const FormulaTokens& tokens, const FormulaInstruction& instruction,
                              std::span<const double> arguments) {
    // Bind makes the same choice with the same condition, and the two must stay alike. With
    // predefined functions switched off, a local function of such a name can still be called.
    const bool usePredefined =
        features_.functions && instruction.predefined != 0 && !overridden_.test(instruction.predefined);
    if (!usePredefined) {
        if (!functions_.empty()) {
            auto it = functions_.find(tokens.NameOf(instruction));
            // The count is not checked for a local function; it receives whatever number of
            // arguments the formula passes.
            if (it != functions_.end()) return it->second(arguments);
        }
        ThrowUnknownFunction(tokens, instruction);
    }
    CheckArguments(tokens, instruction, arguments.size());
    const FormulaFunction function = FormulaFunctionAt(instruction.predefined).function;
    // Taken out before the shared call, which has no generator and would return NaN.
    if (function == FormulaFunction::Random) return NextRandom();
    return CallFormulaFunction(function, arguments);
}

namespace {
void BuildFast(FormulaBinding& binding);
// Runs a binding's pure-arithmetic form on a stack that holds one value more than its tokens' depth.
double RunFastOn(const FormulaBinding& binding, double* stack);
}  // namespace

// Fills the binding anew in place, keeping the storage of its lists. Nothing is raised for a name
// or call that cannot be resolved: the formula may fail earlier for another reason, and the errors
// must come in evaluation order.
void FormulaEvaluator::Bind(const FormulaTokens& tokens, FormulaBinding& binding) const {
    using Step = FormulaBinding::Step;
    // A snapshot of what the lookups below depend on. Anything new that a step comes to depend on
    // must be recorded here too, or a stale step could be run as if it were current.
    binding.evaluator = id_;
    binding.variables = variables_->Id();
    binding.variablesVersion = variables_->Version();
    binding.functionsVersion = functionsVersion_;
    binding.entriesVersion = variables_->EntriesVersion();
    // Must start empty, since the lookups below only add bits and the binding may have been used
    // before.
    binding.slotsRead = 0;
    binding.operatorsRefused = !features_.operators && tokens.FirstOperator() != nullptr;
    binding.steps.clear();
    binding.steps.reserve(tokens.Program().size());
    for (const FormulaInstruction& instruction : tokens.Program()) {
        FormulaBinding::Instruction& step = binding.steps.emplace_back();
        step.op = instruction.op;
        step.arguments = instruction.arguments;
        switch (instruction.op) {
            case FormulaOp::Number:
                step.step = Step::Push;
                step.value = instruction.value;
                break;
            case FormulaOp::Name: {
                const FormulaName name(tokens.NameOf(instruction));
                // Noted even when the variable is not set: setting it later would turn a constant
                // or an error into a load, so the binding has to notice. Slots are bit numbers in
                // a 64-bit mask, and names without one are negative.
                if (const int32_t slot = variables_->SlotOf(name); slot >= 0)
                    binding.slotsRead |= uint64_t{1} << static_cast<uint32_t>(slot);
                auto it = variables_->find(name);
                if (it != variables_->end()) {
                    step.step = Step::Load;
                    // Points at the value inside the map, so a later change of the value in place
                    // is seen without binding again.
                    step.slot = &it->second;
                } else if (features_.constants && instruction.predefined != 0) {
                    step.step = Step::Push;
                    step.value = FormulaConstantValue(instruction.predefined);
                } else {
                    step.step = Step::UnknownName;
                }
                break;
            }
            case FormulaOp::Call: {
                const bool usePredefined =
                    features_.functions && instruction.predefined != 0 && !overridden_.test(instruction.predefined);
                if (!usePredefined) {
                    auto it = functions_.find(tokens.NameOf(instruction));
                    step.step = it != functions_.end() ? Step::Local : Step::UnknownCall;
                    // An address too; registering or removing functions raises the version that
                    // keeps it from being used afterwards.
                    if (it != functions_.end()) step.local = &it->second;
                    break;
                }
                const FormulaFunctionInfo& info = FormulaFunctionAt(instruction.predefined);
                std::string buffer;
                step.function = info.function;
                // Only the fact of a wrong count is kept; the message is built again when the step
                // is reached. The step's function was set before, but the ArgumentCount step does
                // not use it.
                if (!CheckFormulaArgumentCount(info, instruction.arguments, buffer).empty())
                    step.step = Step::ArgumentCount;
                else if (info.function == FormulaFunction::Random)
                    step.step = Step::Random;
                else
                    step.step = instruction.arguments == 1 ? Step::Unary : Step::Builtin;
                break;
            }
            case FormulaOp::Negate:
                step.step = Step::Negate;
                break;
            case FormulaOp::Add:
                step.step = Step::Add;
                break;
            case FormulaOp::Multiply:
                step.step = Step::Multiply;
                break;
            default:
                step.step = Step::Binary;
                break;
        }
    }
    // Of the slots that are set, only those this formula looked up matter; the others may change
    // without making the binding stale.
    binding.slotsSet = variables_->SlotsSet() & binding.slotsRead;
    // Comes last, as it reads the finished steps and operatorsRefused.
    BuildFast(binding);
}

namespace {

// The folded forms of an operator: on the top, on a number and on a bound name (FormulaBinding::Fast).
struct FastForms {
    FormulaBinding::Fast stack, value, slot;
};

// Remainder and the comparisons share the Binary forms, which find the operator in the
// instruction's op field; the other forms carry it in the step itself.
FastForms FastFormsOf(FormulaOp op) {
    using F = FormulaBinding::Fast;
    switch (op) {
        case FormulaOp::Add:
            return {F::Add, F::AddValue, F::AddSlot};
        case FormulaOp::Subtract:
            return {F::Subtract, F::SubtractValue, F::SubtractSlot};
        case FormulaOp::Multiply:
            return {F::Multiply, F::MultiplyValue, F::MultiplySlot};
        case FormulaOp::Divide:
            return {F::Divide, F::DivideValue, F::DivideSlot};
        case FormulaOp::Power:
            return {F::Power, F::PowerValue, F::PowerSlot};
        default:
            return {F::Binary, F::BinaryValue, F::BinarySlot};
    }
}

// The single step for a bound name followed by the operator on a number, where there is one.
std::optional<FormulaBinding::Fast> LoadedValueForm(FormulaBinding::Fast valueForm) {
    using F = FormulaBinding::Fast;
    switch (valueForm) {
        case F::AddValue:
            return F::LoadAddValue;
        case F::SubtractValue:
            return F::LoadSubtractValue;
        case F::MultiplyValue:
            return F::LoadMultiplyValue;
        case F::DivideValue:
            return F::LoadDivideValue;
        // Powers and the shared Binary form have no joined step, so they stay a Load followed by
        // the operator on the number.
        default:
            return std::nullopt;
    }
}

// The form of an operator on the stack with a number as its left operand.
std::optional<FormulaBinding::Fast> LeftValueForm(FormulaBinding::Fast stackForm) {
    using F = FormulaBinding::Fast;
    switch (stackForm) {
        case F::Add:
            return F::AddLeftValue;
        case F::Subtract:
            return F::SubtractLeftValue;
        case F::Multiply:
            return F::MultiplyLeftValue;
        case F::Divide:
            return F::DivideLeftValue;
        case F::Power:
            return F::PowerLeftValue;
        case F::Binary:
            return F::BinaryLeftValue;
        // Not reached from FoldLeftValues, which records stack forms alone and relies on that when
        // it reads the result without a test.
        default:
            return std::nullopt;
    }
}

// Folds every lone number that an operator on the stack takes as its left operand into that operator. The
// operands between stay on the stack above the number and never read it, so leaving it off changes nothing
// but the depth; the operator computes the same operation on the same operands.
void FoldLeftValues(std::vector<FormulaBinding::FastInstruction>& fast) {
    using F = FormulaBinding::Fast;
    // For each value on the stack: the step its computation starts at, and whether that step alone pushed it.
    struct Operand {
        size_t start;
        bool number;
    };
    // The thread's work lists, which keep their storage from program to program: binding a program again after
    // the first makes no allocation.
    struct WorkLists {
        std::vector<Operand> operands;
        // The operators that take their left number, with where it was pushed; applied once the whole program
        // reads as expected, so a program that does not is left as it is.
        std::vector<std::pair<size_t, size_t>> folds;
        std::vector<bool> dropped;
    };
    // One set of lists per thread, so binding on several threads needs no lock. They are cleared
    // on entry, because an early return leaves its entries behind.
    static thread_local WorkLists work;
    std::vector<Operand>& operands = work.operands;
    std::vector<std::pair<size_t, size_t>>& folds = work.folds;
    operands.clear();
    folds.clear();
    // Walks the program as if running it, tracking what each stack cell came from. For 2 * (x + y)
    // the list is Push 2, Load x, AddSlot y, Multiply: at Multiply the left cell is still the lone
    // 2, so the pair (3, 0) is noted. The result is Load x, AddSlot y, MultiplyLeftValue 2.
    for (size_t i = 0; i < fast.size(); ++i) {
        const FormulaBinding::FastInstruction& instruction = fast[i];
        switch (instruction.step) {
            case F::Push:
            case F::Load:
            case F::LoadAddValue:
            case F::LoadSubtractValue:
            case F::LoadMultiplyValue:
            case F::LoadDivideValue:
                // The joined loads push a computed value, so only a plain Push counts as a number.
                operands.push_back({i, instruction.step == F::Push});
                break;
            case F::Add:
            case F::Subtract:
            case F::Multiply:
            case F::Divide:
            case F::Power:
            case F::Binary: {
                // Too few operands for the operator: leave the list as it is, since the folds
                // noted so far have not been applied.
                if (operands.size() < 2) return;
                operands.pop_back();
                Operand& left = operands.back();
                if (left.number) folds.emplace_back(i, left.start);
                // The cell now holds the operator's result, which a later operator must not take
                // for the number.
                left.number = false;
                break;
            }
            case F::Builtin: {
                if (operands.size() < instruction.arguments) return;
                const size_t start =
                    instruction.arguments == 0 ? i : operands[operands.size() - instruction.arguments].start;
                // The arguments give way to one computed value. A number among them stays on the
                // stack, because the function reads its arguments from there.
                operands.resize(operands.size() - instruction.arguments);
                operands.push_back({start, false});
                break;
            }
            default:
                // One operand in, one out.
                if (operands.empty()) return;
                // Applies to negation, unary functions and operators with a folded right operand.
                // A number they work on is used up here and cannot be folded into a later
                // operator.
                operands.back().number = false;
                break;
        }
    }
    // A whole formula leaves exactly one value; any other count means that the walk misread the
    // program, so nothing is changed.
    if (operands.size() != 1 || folds.empty()) return;
    std::vector<bool>& dropped = work.dropped;
    dropped.assign(fast.size(), false);
    // The changes keep positions fixed, because later pairs still refer to them; the dropped
    // numbers are removed only afterwards.
    for (const auto& [op, number] : folds) {
        fast[op].value = fast[number].value;
        fast[op].step = *LeftValueForm(fast[op].step);
        dropped[number] = true;
    }
    size_t kept = 0;
    // Moves the kept steps forward in their order. The write position never passes the read
    // position, so no step is overwritten before it is copied.
    for (size_t i = 0; i < fast.size(); ++i)
        if (!dropped[i]) fast[kept++] = fast[i];
    fast.resize(kept);
}

// Gives every power of a number its table: stat formulas raise a constant base to a level step, a whole number
// that repeats from evaluation to evaluation.
void KeepPowers(FormulaBinding& binding) {
    using F = FormulaBinding::Fast;
    for (FormulaBinding::FastInstruction& instruction : binding.fast) {
        if (instruction.step != F::PowerLeftValue) continue;
        instruction.step = F::PowerLeftTable;
        // The arguments field is free in this step and holds where its table starts: the first
        // power has 0, the second 384. An offset stays right when the vector grows, where a
        // pointer would not.
        instruction.arguments = static_cast<uint32_t>(binding.powers.size());
        binding.powers.resize(binding.powers.size() + FormulaBinding::kPowerEntries, std::nan(""));
    }
}

// The steps' pure-arithmetic program, or nothing when a step can raise, draw or call out.
void BuildFast(FormulaBinding& binding) {
    using Step = FormulaBinding::Step;
    using F = FormulaBinding::Fast;
    std::vector<FormulaBinding::FastInstruction>& fast = binding.fast;
    fast.clear();
    binding.powers.clear();
    // Left empty, so that Run takes the path that raises the operator error.
    if (binding.operatorsRefused) return;
    for (const FormulaBinding::Instruction& step : binding.steps) {
        FormulaBinding::FastInstruction instruction;
        instruction.op = step.op;
        instruction.function = step.function;
        instruction.arguments = step.arguments;
        switch (step.step) {
            case Step::Push:
                instruction.step = F::Push;
                instruction.value = step.value;
                break;
            case Step::Load:
                instruction.step = F::Load;
                instruction.slot = step.slot;
                break;
            case Step::Negate:
                // An operation on numbers alone is done here once, by the same arithmetic.
                if (!fast.empty() && fast.back().step == F::Push) {
                    // Turns the pushed 3 of -3 into -3 itself. Skipping the push below keeps it a
                    // plain number, ready for further folding.
                    fast.back().value = -fast.back().value;
                    continue;
                }
                instruction.step = F::Negate;
                break;
            case Step::Add:
            case Step::Multiply:
            case Step::Binary: {
                const size_t pushed = fast.size();
                // Two pushes in a row are the operator's operands, left then right. For 2 * 3 + x
                // the first step becomes Push 6. The shared Binary does the work, so division by a
                // tiny number gives 0 here just as it does in a run.
                if (pushed >= 2 && fast[pushed - 1].step == F::Push && fast[pushed - 2].step == F::Push) {
                    fast[pushed - 2].value = Binary(step.op, fast[pushed - 2].value, fast[pushed - 1].value);
                    fast.pop_back();
                    continue;
                }
                const FastForms forms = FastFormsOf(step.op);
                // The right operand is what the step before pushed, when that was a number or a bound name.
                if (!fast.empty() && fast.back().step == F::Push) {
                    // The instruction already holds the number, so changing its step is enough: x
                    // * y - 5 ends in SubtractValue 5 and needs no stack cell for the 5.
                    fast.back().step = forms.value;
                    fast.back().op = step.op;
                    // A bound name pushed just before the number takes the folded operator into its own step.
                    const size_t size = fast.size();
                    // The name directly before the number is then the left operand: x - 5 shrinks
                    // from Load x, SubtractValue 5 to the single LoadSubtractValue. Where no
                    // joined form exists, the two steps stay.
                    if (size >= 2 && fast[size - 2].step == F::Load) {
                        const std::optional<F> fused = LoadedValueForm(forms.value);
                        if (fused) {
                            fast[size - 2].step = *fused;
                            fast[size - 2].op = step.op;
                            fast[size - 2].value = fast.back().value;
                            fast.pop_back();
                        }
                    }
                    continue;
                }
                if (!fast.empty() && fast.back().step == F::Load) {
                    // The slot is already in the instruction: x + y becomes Load x, AddSlot y.
                    // Just the address is folded, so the value is still read anew on each run.
                    fast.back().step = forms.slot;
                    fast.back().op = step.op;
                    continue;
                }
                instruction.step = forms.stack;
                break;
            }
            case Step::Unary:
                if (!fast.empty() && fast.back().step == F::Push) {
                    // A function of a number is computed once, so sqrt(16) becomes Push 4. This
                    // works because predefined functions depend on nothing but their arguments;
                    // random() never comes as a Unary step.
                    fast.back().value =
                        CallFormulaFunction(step.function, std::span<const double>(&fast.back().value, 1));
                    continue;
                }
                // Floor and ceil get steps of their own, which skip the function switch.
                instruction.step = step.function == FormulaFunction::Floor  ? F::Floor
                                   : step.function == FormulaFunction::Ceil ? F::Ceil
                                                                            : F::Unary;
                break;
            case Step::Builtin:
                // Not folded even when the arguments are numbers, so pow(2, 3) is computed on each
                // run.
                instruction.step = F::Builtin;
                break;
            default:
                // Drops what was built so far: random(), local functions and steps that raise need
                // the ordinary steps, and an empty list is the sign for that.
                fast.clear();
                return;
        }
        fast.push_back(instruction);
    }
    // The order matters: KeepPowers looks for PowerLeftValue, which exists only after the left
    // numbers are folded.
    FoldLeftValues(fast);
    KeepPowers(binding);
}

}  // namespace

// Inlined into its callers: the formula's own steps take only a few nanoseconds, so a call level shows.
[[gnu::always_inline]] inline double FormulaEvaluator::RunFast(const FormulaTokens& tokens,
                                                               const FormulaBinding& binding) {
    // The kept top spills one value more than the steps' stack holds.
    const size_t depth = tokens.StackDepth() + 1;
    // With the extra cell, a token depth of 63 still uses the local array and 64 takes the heap.
    if (depth > kInlineStack) {
        EvaluationStack storage(depth);
        return RunFastOn(binding, storage.Values());
    }
    std::array<double, kInlineStack> storage;
    return RunFastOn(binding, storage.data());
}

namespace {

// Keeps the top value in a local variable and the rest in `stack`, with `below` counting the
// stored cells. The first push stores the unused initial 0 in cell 0, which is why one extra cell
// is needed. For 2 * (x + y) with x = 3 and y = 4, top goes 3, 7, 14.
double RunFastOn(const FormulaBinding& binding, double* stack) {
    using F = FormulaBinding::Fast;
    size_t below = 0;
    double top = 0;
    const FormulaBinding::FastInstruction* instruction = binding.fast.data();
    const FormulaBinding::FastInstruction* const end = instruction + binding.fast.size();
    // Threaded dispatch: every step ends in a jump of its own to the next step's code, so each jump learns what
    // usually follows its step; one shared switch jump would predict far worse. In the order of FormulaBinding::Fast.
    static const void* const kSteps[] = {&&StepPush,
                                         &&StepLoad,
                                         &&StepNegate,
                                         &&StepAdd,
                                         &&StepSubtract,
                                         &&StepMultiply,
                                         &&StepDivide,
                                         &&StepPower,
                                         &&StepBinary,
                                         &&StepAddValue,
                                         &&StepSubtractValue,
                                         &&StepMultiplyValue,
                                         &&StepDivideValue,
                                         &&StepPowerValue,
                                         &&StepBinaryValue,
                                         &&StepAddSlot,
                                         &&StepSubtractSlot,
                                         &&StepMultiplySlot,
                                         &&StepDivideSlot,
                                         &&StepPowerSlot,
                                         &&StepBinarySlot,
                                         &&StepLoadAddValue,
                                         &&StepLoadSubtractValue,
                                         &&StepLoadMultiplyValue,
                                         &&StepLoadDivideValue,
                                         &&StepAddLeftValue,
                                         &&StepSubtractLeftValue,
                                         &&StepMultiplyLeftValue,
                                         &&StepDivideLeftValue,
                                         &&StepPowerLeftValue,
                                         &&StepBinaryLeftValue,
                                         &&StepPowerLeftTable,
                                         &&StepFloor,
                                         &&StepCeil,
                                         &&StepUnary,
                                         &&StepBuiltin};
    // Catches a missing or extra label but not a wrong order: a new Fast value needs its label at
    // the same position in this table.
    static_assert(std::size(kSteps) == static_cast<size_t>(F::Builtin) + 1);
// Moves on before it tests for the end, so the result is returned right after the last step. Each
// step's code must finish with it, or control would run into the next label.
#define PL_NEXT_STEP()                                        \
    do {                                                      \
        if (++instruction == end) return top;                 \
        goto* kSteps[static_cast<size_t>(instruction->step)]; \
    } while (false)
    // Both callers check that the program is not empty; this guards the first jump, which would
    // otherwise read past the list.
    if (instruction == end) return top;
    goto* kSteps[static_cast<size_t>(instruction->step)];
// A step that adds a value first stores the old top, then puts the new value in its place.
StepPush:
    stack[below++] = top;
    top = instruction->value;
    PL_NEXT_STEP();
StepLoad:
    stack[below++] = top;
    top = *instruction->slot;
    PL_NEXT_STEP();
StepNegate:
    top = -top;
    PL_NEXT_STEP();
StepAdd:
    top = stack[--below] + top;
    PL_NEXT_STEP();
// The stored value is the left operand and top the right: with 7 stored and 2 on top the result is
// 5.
StepSubtract:
    top = stack[--below] - top;
    PL_NEXT_STEP();
StepMultiply:
    top = stack[--below] * top;
    PL_NEXT_STEP();
StepDivide:
    // Division goes through Binary in each of its forms, so that a divisor near zero gives 0 here
    // as well.
    top = Binary(FormulaOp::Divide, stack[--below], top);
    PL_NEXT_STEP();
StepPower:
    top = std::pow(stack[--below], top);
    PL_NEXT_STEP();
StepBinary:
    top = Binary(instruction->op, stack[--below], top);
    PL_NEXT_STEP();
// With the right operand in the instruction, top is the left operand and the stored cells are not
// touched.
StepAddValue:
    top = top + instruction->value;
    PL_NEXT_STEP();
StepSubtractValue:
    top = top - instruction->value;
    PL_NEXT_STEP();
StepMultiplyValue:
    top = top * instruction->value;
    PL_NEXT_STEP();
StepDivideValue:
    top = Binary(FormulaOp::Divide, top, instruction->value);
    PL_NEXT_STEP();
StepPowerValue:
    top = std::pow(top, instruction->value);
    PL_NEXT_STEP();
StepBinaryValue:
    top = Binary(instruction->op, top, instruction->value);
    PL_NEXT_STEP();
StepAddSlot:
    top = top + *instruction->slot;
    PL_NEXT_STEP();
StepSubtractSlot:
    top = top - *instruction->slot;
    PL_NEXT_STEP();
StepMultiplySlot:
    top = top * *instruction->slot;
    PL_NEXT_STEP();
StepDivideSlot:
    top = Binary(FormulaOp::Divide, top, *instruction->slot);
    PL_NEXT_STEP();
StepPowerSlot:
    top = std::pow(top, *instruction->slot);
    PL_NEXT_STEP();
StepBinarySlot:
    top = Binary(instruction->op, top, *instruction->slot);
    PL_NEXT_STEP();
// The old top is stored as for a plain load, since the joined step adds one value to the stack.
StepLoadAddValue:
    stack[below++] = top;
    top = *instruction->slot + instruction->value;
    PL_NEXT_STEP();
StepLoadSubtractValue:
    stack[below++] = top;
    top = *instruction->slot - instruction->value;
    PL_NEXT_STEP();
StepLoadMultiplyValue:
    stack[below++] = top;
    top = *instruction->slot * instruction->value;
    PL_NEXT_STEP();
StepLoadDivideValue:
    stack[below++] = top;
    top = Binary(FormulaOp::Divide, *instruction->slot, instruction->value);
    PL_NEXT_STEP();
StepAddLeftValue:
    top = instruction->value + top;
    PL_NEXT_STEP();
// The number is the left operand and top the right: for 10 - x with x = 4 this gives 6.
StepSubtractLeftValue:
    top = instruction->value - top;
    PL_NEXT_STEP();
StepMultiplyLeftValue:
    top = instruction->value * top;
    PL_NEXT_STEP();
StepDivideLeftValue:
    top = Binary(FormulaOp::Divide, instruction->value, top);
    PL_NEXT_STEP();
StepPowerLeftValue:
    top = std::pow(instruction->value, top);
    PL_NEXT_STEP();
StepBinaryLeftValue:
    top = Binary(instruction->op, instruction->value, top);
    PL_NEXT_STEP();
StepPowerLeftTable : {
    // Twice the exponent is exact, and whole only for whole and half exponents; -0 shares 0's entry, as pow
    // gives 1 for both.
    const double doubled = top * 2;
    // Tested before the conversion below, because converting a number outside the range of int32_t
    // is undefined. NaN fails both tests and goes to pow.
    if (doubled >= FormulaBinding::kPowerLowest &&
        doubled < FormulaBinding::kPowerLowest + FormulaBinding::kPowerEntries) {
        const auto index = static_cast<int32_t>(doubled);
        // An exponent of 2.5 doubles to 5 and uses entry 5 + 64 = 69. An exponent of 0.3 doubles
        // to 0.6, becomes index 0, does not match and goes to pow.
        if (index == doubled) {
            // The table is written although the binding is const, so one binding must not run on
            // two threads at once.
            double& power =
                binding.powers[instruction->arguments + static_cast<size_t>(index - FormulaBinding::kPowerLowest)];
            if (std::isnan(power)) power = std::pow(instruction->value, top);
            top = power;
            PL_NEXT_STEP();
        }
    }
    top = std::pow(instruction->value, top);
    PL_NEXT_STEP();
}
StepFloor:
    top = std::floor(top);
    PL_NEXT_STEP();
StepCeil:
    top = std::ceil(top);
    PL_NEXT_STEP();
StepUnary:
    top = CallFormulaFunction(instruction->function, std::span<const double>(&top, 1));
    PL_NEXT_STEP();
StepBuiltin:
    // The last argument is still in top; storing it puts the arguments side by side for the span.
    // For max(2, 7, 4) the cells are then 0, 2, 7, 4 and below is 4; taking off 3 makes the span
    // start at cell 1, and top becomes 7.
    stack[below++] = top;
    below -= instruction->arguments;
    top = CallFormulaFunction(instruction->function, std::span<const double>(stack + below, instruction->arguments));
    PL_NEXT_STEP();
#undef PL_NEXT_STEP
}

}  // namespace

// The program keeps its own copy of the tokens, which it needs for error messages and for the
// fallback when its binding no longer holds.
FormulaProgram FormulaEvaluator::Compile(const FormulaTokens& tokens) const {
    FormulaProgram program;
    program.tokens_ = tokens;
    Bind(program.tokens_, program.binding_);
    return program;
}

// A stale program is not bound again itself. Its tokens carry a second binding that the fallback
// renews, so later calls keep taking that path until the program is compiled anew.
double FormulaEvaluator::Evaluate(const FormulaProgram& program) {
    // A binding older than the map or the functions in use is not trusted: the tokens give the same answer.
    if (!Current(program.binding_)) return Evaluate(program.tokens_);
    // Most stat formulas are pure arithmetic.
    if (!program.binding_.fast.empty()) return RunFast(program.tokens_, program.binding_);
    return Run(program.tokens_, program.binding_);
}

// Expects a binding that Current has just accepted and that was made from these same tokens; the
// addresses in its steps are read without further checks.
double FormulaEvaluator::Run(const FormulaTokens& tokens, const FormulaBinding& binding) {
    using Step = FormulaBinding::Step;
    // A pure-arithmetic form exists only for a program whose operators are allowed.
    if (!binding.fast.empty()) return RunFast(tokens, binding);
    // Raised before any step runs, so no local function is called and no random number is drawn
    // for a refused formula.
    if (binding.operatorsRefused) CheckOperators(tokens);
    // Only a default-made (or moved-from) token list has no program.
    if (binding.steps.empty()) ThrowUnexpectedEnd(tokens);
    // The stack lives in this call, so a nested evaluation started by a local function cannot
    // overwrite the values waiting here.
    EvaluationStack storage(tokens.StackDepth());
    double* stack = storage.Values();
    size_t top = 0;
    // By index: a local function may evaluate these tokens again, binding them anew in the same storage.
    const size_t count = binding.steps.size();
    for (size_t i = 0; i < count; ++i) {
        const FormulaBinding::Instruction& instruction = binding.steps[i];
        switch (instruction.step) {
            case Step::Push:
                stack[top++] = instruction.value;
                break;
            case Step::Load:
                stack[top++] = *instruction.slot;
                break;
            case Step::Negate:
                stack[top - 1] = -stack[top - 1];
                break;
            // The commonest operators directly, the others through the shared table.
            case Step::Add:
                --top;
                stack[top - 1] += stack[top];
                break;
            case Step::Multiply:
                --top;
                stack[top - 1] *= stack[top];
                break;
            case Step::Binary: {
                const double b = stack[--top];
                stack[top - 1] = Binary(instruction.op, stack[top - 1], b);
                break;
            }
            case Step::Unary:
                stack[top - 1] = CallFormulaFunction(instruction.function, std::span<const double>(stack + top - 1, 1));
                break;
            case Step::Builtin: {
                const size_t base = top - instruction.arguments;
                stack[base] = CallFormulaFunction(instruction.function,
                                                  std::span<const double>(stack + base, instruction.arguments));
                top = base + 1;
                break;
            }
            case Step::Random:
                // Drawn in step order, so the same sequence of draws meets the same calls as when
                // the tokens are interpreted.
                stack[top++] = NextRandom();
                break;
            case Step::Local: {
                const size_t base = top - instruction.arguments;
                // The base is computed before the call, and nothing is read from this step
                // afterwards, since the function may have caused the steps to be rebuilt.
                stack[base] = (*instruction.local)(std::span<const double>(stack + base, instruction.arguments));
                top = base + 1;
                // A local function may have changed the map, the functions or the map in use: the rest is read
                // by name then, as the tokens would be.
                if (!Current(binding)) return Interpret(tokens, stack, top, i + 1);
                break;
            }
            case Step::UnknownName:
                // Step i matches token instruction i, which gives the name and offset for the
                // message. The call does not return, so control cannot fall into the next case.
                ThrowUnknownVariable(tokens, tokens.Program()[i]);
            case Step::UnknownCall:
                ThrowUnknownFunction(tokens, tokens.Program()[i]);
            case Step::ArgumentCount:
                // Bind already found the count unsuitable, so the repeated check throws here with
                // the full message.
                CheckArguments(tokens, tokens.Program()[i], instruction.arguments);
                break;
        }
    }
    return stack[0];
}

// Keeps the upper 53 bits of a 64-bit draw, as many as a double holds exactly, and scales them by
// 2 to the power -53. The largest result is 1 - 2^-53, so 1 itself is never returned.
double FormulaEvaluator::NextRandom() { return static_cast<double>(random_() >> 11) * 0x1.0p-53; }

}  // namespace platform
