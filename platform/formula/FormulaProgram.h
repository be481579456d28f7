#pragma once
// A formula compiled for one evaluator (FormulaEvaluator::Compile): its tokens with their program bound to the
// evaluator, the variable map in use and the evaluator's functions at that moment (FormulaBinding.h).
//
// A program reads the values of the bound map as they are when it runs. When it runs on another evaluator, the
// evaluator is given another map, a name is added to or removed from the bound map, or a function is registered
// or removed, the evaluator evaluates the tokens instead, so a stale binding is never used.

#include "platform/formula/FormulaBinding.h"
#include "platform/formula/FormulaTokens.h"

namespace platform {

class FormulaEvaluator;

class FormulaProgram {
public:
    FormulaProgram() = default;

    const FormulaTokens& Tokens() const { return tokens_; }

private:
    friend class FormulaEvaluator;

    FormulaTokens tokens_;
    FormulaBinding binding_;
};

}  // namespace platform
