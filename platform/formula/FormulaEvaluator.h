#pragma once
// The arithmetic formula evaluator of design data: stat, power, cost and skill formulas with named variables.
//
// Semantics (all arithmetic in double; the grammar is in FormulaTokens.h):
//   a ^ b    pow(a, b)
//   a % b    remainder of truncated division, with the sign of a (-7 % 3 = -1); a % 0 is NaN
//   a / b    a : b is the same; 0 when |b| < 1e-8 (no error)
//   * + -    as usual; unary + and - as well
//   > <      exact; 1 when true, 0 when false (as every comparison)
//   >= <=    (≥ ≤) also true when |a - b| < 1e-8
//   = ==     true when |a - b| < 1e-8 (or a and b are the same infinity)
//   != ≠     the negation of =
// Functions and constants: FormulaBuiltins.h. A name is looked up in the variable map first, then among the
// constants; a call goes to a local function of that name first, then to the predefined function.
//
// Errors raise FormulaException (FormulaException.h) with the formula and the position; exceptions thrown by
// local functions pass through unchanged. Evaluating a token list or a compiled program allocates nothing and
// looks no name up once it is bound: a token list keeps the program its last evaluation bound (FormulaBinding.h),
// and is bound anew, in place, only when it meets another evaluator, variable map or set of functions. Tokenize
// binds the new list to the evaluator as it is, so even its first evaluation allocates nothing.

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "base/StringHash.h"
#include "platform/formula/FormulaBuiltins.h"
#include "platform/formula/FormulaException.h"
#include "platform/formula/FormulaProgram.h"
#include "platform/formula/FormulaTokens.h"
#include "platform/formula/FormulaVariableMap.h"

namespace platform {

// A local function receives its arguments as evaluated, however many there are, and checks them itself.
using FormulaLocalFunction = std::function<double(std::span<const double> arguments)>;

struct FormulaFeatures {
    bool functions = true;  // the predefined functions
    bool operators = true;  // the infix and prefix operators
    bool constants = true;  // the predefined constants
};

class FormulaEvaluator {
public:
    // With every predefined function, operator and constant.
    FormulaEvaluator() : FormulaEvaluator(FormulaFeatures{}) {}
    explicit FormulaEvaluator(FormulaFeatures features);

    // The evaluator may be reading a caller's map; copies would silently share or lose it.
    FormulaEvaluator(const FormulaEvaluator&) = delete;
    FormulaEvaluator& operator=(const FormulaEvaluator&) = delete;

    const FormulaFeatures& Features() const { return features_; }

    // Reads `variables` by reference from now on: a later change to the map is seen by the next evaluation.
    // The map must outlive its use here (or until ResetVariables).
    void SetVariables(FormulaVariableMap& variables) { variables_ = &variables; }
    // Back to the evaluator's own table (which kept its values).
    void ResetVariables() { variables_ = &ownVariables_; }
    FormulaVariableMap& Variables() { return *variables_; }
    const FormulaVariableMap& Variables() const { return *variables_; }

    // Writes into the map in use (the caller's when one is set).
    void SetVariable(std::string_view name, double value);
    std::optional<double> GetVariable(std::string_view name) const;

    // Registers (or replaces) a local function; it takes precedence over a predefined one of the same name.
    // Raises ArgumentException when the name is not a valid name of the formula language.
    void RegisterFunction(std::string_view name, FormulaLocalFunction function);
    void RemoveFunction(std::string_view name);
    void ClearFunctions();

    // Seeds the generator behind random(); a new evaluator is seeded unpredictably.
    void SetRandomSeed(uint64_t seed) { random_.seed(seed); }

    // Splits and compiles once, for evaluation many times.
    FormulaTokens Tokenize(std::string_view text) const;
    // Splits and checks as Tokenize does, leaving the binding to the first evaluation: for tokens that are
    // evaluated against another variable map than the one in use now, where Tokenize's binding would be made
    // only to be made again.
    FormulaTokens Split(std::string_view text) const;
    double Evaluate(const FormulaTokens& tokens);
    // The same evaluation with every name and call looked up as it is reached, binding nothing: what a binding
    // must agree with.
    double EvaluateByName(const FormulaTokens& tokens);
    double Evaluate(std::string_view text);
    // Binds the tokens to the variable map in use and to the functions registered now; the result evaluates
    // as the tokens do (FormulaProgram.h).
    FormulaProgram Compile(const FormulaTokens& tokens) const;
    FormulaProgram Compile(std::string_view text) const { return Compile(Tokenize(text)); }
    double Evaluate(const FormulaProgram& program);

private:
    // Whether the binding was made against this evaluator, its map and its functions as they are now, or its map
    // differs only in slots it did not read (a table emptied and filled again with the same names).
    bool Current(const FormulaBinding& binding) const {
        if (binding.evaluator != id_ || binding.variables != variables_->Id() ||
            binding.functionsVersion != functionsVersion_)
            return false;
        return binding.variablesVersion == variables_->Version() ||
               (binding.entriesVersion == variables_->EntriesVersion() &&
                (variables_->SlotsSet() & binding.slotsRead) == binding.slotsSet);
    }
    // Binds the tokens' program to this evaluator as it is now, reusing the binding's storage.
    void Bind(const FormulaTokens& tokens, FormulaBinding& binding) const;
    // Runs a current binding of the tokens.
    double Run(const FormulaTokens& tokens, const FormulaBinding& binding);
    // Runs the pure-arithmetic form of a current binding.
    double RunFast(const FormulaTokens& tokens, const FormulaBinding& binding);
    // Interprets the tokens' program from instruction `from` on, with `top` values on the stack.
    double Interpret(const FormulaTokens& tokens, double* stack, size_t top, size_t from);
    double Variable(const FormulaTokens& tokens, const FormulaInstruction& instruction) const;
    double Call(const FormulaTokens& tokens, const FormulaInstruction& instruction, std::span<const double> arguments);
    void CheckOperators(const FormulaTokens& tokens) const;
    // A draw of random(): uniform in [0, 1).
    double NextRandom();

    FormulaFeatures features_;
    // Unique in the process, so a binding made by an evaluator since destroyed never matches a new one.
    uint64_t id_;
    FormulaVariableMap ownVariables_;
    FormulaVariableMap* variables_ = &ownVariables_;
    StringMap<FormulaLocalFunction> functions_;
    // Counts the changes to the local functions, so a program bound to older ones is not run.
    uint64_t functionsVersion_ = 0;
    std::bitset<64> overridden_;  // predefined functions hidden by a local one, by function index
    std::mt19937_64 random_;
};

}  // namespace platform
