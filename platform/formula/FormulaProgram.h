#pragma once
// A formula compiled for one evaluator (FormulaEvaluator::Compile): the postfix program with every name
// resolved once, to the address of its value in the variable map bound at compile time or to a constant, and
// every call resolved to a predefined function whose argument count has been checked, or to a local function.
// A name or call that cannot be resolved becomes a step that raises the evaluator's error when it is reached, so
// evaluating a program gives the same results and errors, in the same order, as evaluating its tokens.
//
// A program reads the values of the bound map as they are when it runs. It is compiled against the map's
// names and the evaluator's functions of that moment; when it runs on another evaluator, the evaluator is
// given another map, the bound map changes size, or a function is registered or removed, the evaluator
// evaluates the tokens instead, so a stale binding is never used. A caller that erases a name from its own map and adds
// another must compile again.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/StringHash.h"
#include "platform/formula/FormulaBuiltins.h"
#include "platform/formula/FormulaTokens.h"

namespace platform {

class FormulaEvaluator;

class FormulaProgram {
public:
    FormulaProgram() = default;

    const FormulaTokens& Tokens() const { return tokens_; }

private:
    friend class FormulaEvaluator;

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
        UnknownName,    // raises the unknown-variable error of instruction `index`
        UnknownCall,    // raises the unknown-function error of instruction `index`
        ArgumentCount,  // raises the argument-count error of instruction `index`
    };

    struct Instruction {
        Step step = Step::Push;
        FormulaOp op = FormulaOp::Number;
        FormulaFunction function = FormulaFunction::None;
        uint32_t arguments = 0;
        uint32_t index = 0;  // of the token program's instruction, for errors
        double value = 0;
        const double* slot = nullptr;
        const std::function<double(std::span<const double>)>* local = nullptr;
    };

    FormulaTokens tokens_;
    std::vector<Instruction> program_;
    // What the program was bound to.
    const FormulaEvaluator* evaluator_ = nullptr;
    const StringMap<double>* variables_ = nullptr;
    size_t variableCount_ = 0;
    uint64_t functionsVersion_ = 0;
    bool operatorsRefused_ = false;
};

}  // namespace platform
