#pragma once
// A token list's postfix program bound to one evaluator: every name resolved once, to the address of its value in
// the variable map in use or to a constant, and every call to a predefined function whose argument count has been
// checked, or to a local function. A name or call that cannot be resolved becomes a step that raises the
// evaluator's error when it is reached, so running the binding gives the same results and errors, in the same
// order, as interpreting the tokens. Step i is the tokens' instruction i.
//
// A binding records what it was made against by identity, never by address: the evaluator's id, the variable
// map's id and version (FormulaVariableMap.h) and the version of the evaluator's local functions. It is run only
// while all four are what they were, or while only slots it did not read were set or emptied since, so a value
// address that could have moved or gone (a name erased, the map replaced or destroyed and another made in its
// place) is never read, and every name resolves as it did.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/formula/FormulaBuiltins.h"
#include "platform/formula/FormulaTokens.h"

namespace platform {

struct FormulaBinding {
    enum class Step : uint8_t {
        Push,  // value
        Load,  // *slot
        Negate,
        Add,
        Multiply,
        Binary,         // the operator op over the top two values
        Unary,          // a predefined function of one argument over the top value
        Builtin,        // a predefined function other than random() over the top `arguments` values
        Random,         // random(), which takes no arguments
        Local,          // *local over the top `arguments` values
        UnknownName,    // raises the unknown-variable error of this instruction
        UnknownCall,    // raises the unknown-function error of this instruction
        ArgumentCount,  // raises the argument-count error of this instruction
    };

    struct Instruction {
        Step step = Step::Push;
        FormulaOp op = FormulaOp::Number;
        FormulaFunction function = FormulaFunction::None;
        uint32_t arguments = 0;
        double value = 0;
        const double* slot = nullptr;
        const std::function<double(std::span<const double>)>* local = nullptr;
    };

    std::vector<Instruction> steps;

    // The same program for a formula of pure arithmetic (numbers, bound names, operators and predefined functions
    // other than random()), which can raise nothing when it runs: the top of the stack kept apart, and a number or
    // bound name that an operator takes as its right operand folded into the operator. It computes the same
    // operations in the same order as the steps, so its results are the steps' bit for bit. Empty for any other
    // formula, which runs its steps.
    enum class Fast : uint8_t {
        Push,  // value
        Load,  // *slot
        Negate,
        // The operator over the value below the top (left) and the top (right).
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Binary,
        // The same with the right operand the number `value` instead of the top.
        AddValue,
        SubtractValue,
        MultiplyValue,
        DivideValue,
        PowerValue,
        BinaryValue,
        // The same with the right operand *slot.
        AddSlot,
        SubtractSlot,
        MultiplySlot,
        DivideSlot,
        PowerSlot,
        BinarySlot,
        // A bound name and the number right after it that an operator takes, in one step: the name pushed and the
        // operator applied to it and `value`, as Load and then AddValue (and so on) would.
        LoadAddValue,
        LoadSubtractValue,
        LoadMultiplyValue,
        LoadDivideValue,
        // The operator over the number `value` (left) and the top (right): a lone number pushed as an operator's
        // left operand is left off the stack until the operator uses it.
        AddLeftValue,
        SubtractLeftValue,
        MultiplyLeftValue,
        DivideLeftValue,
        PowerLeftValue,
        BinaryLeftValue,
        // PowerLeftValue whose powers at whole and half exponents in the table's range are kept in `powers` from
        // `arguments` on: pow's own results, computed on first use, so the step gives what pow gives.
        PowerLeftTable,
        Floor,
        Ceil,
        Unary,    // a predefined function of one argument over the top
        Builtin,  // a predefined function over the top `arguments` values
    };
    struct FastInstruction {
        Fast step = Fast::Push;
        FormulaOp op = FormulaOp::Number;
        FormulaFunction function = FormulaFunction::None;
        uint32_t arguments = 0;
        double value = 0;
        const double* slot = nullptr;
    };
    std::vector<FastInstruction> fast;
    // The tables of the PowerLeftTable steps: entry i of a table is the base to the power (i + kPowerLowest) / 2,
    // NaN until it is first needed (and while pow gives NaN for it). Filled while the program runs, which
    // allocates nothing.
    static constexpr int32_t kPowerLowest = -64;   // twice the lowest exponent kept
    static constexpr int32_t kPowerEntries = 384;  // up to the exponent 159.5
    mutable std::vector<double> powers;
    // What the steps were bound against; an evaluator id of 0 is no binding.
    uint64_t evaluator = 0;
    uint64_t variables = 0;
    uint64_t variablesVersion = 0;
    uint64_t functionsVersion = 0;
    // The map's entries version, the slots whose names the steps looked up and which of them were set: with the
    // entries unchanged, the steps hold while those slots are set as they were, whatever other slots did.
    uint64_t entriesVersion = 0;
    uint64_t slotsRead = 0;
    uint64_t slotsSet = 0;
    bool operatorsRefused = false;
};

}  // namespace platform
