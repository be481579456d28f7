#pragma once
// The base of weighted values: one element of a list from which one is picked by weight.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class WeightRandomObject {
public:
    virtual ~WeightRandomObject() = default;
    int32_t Weight = 0;  // key 0

    // Draws r from 1 to total inclusive. By default each call makes its own generator from a fresh seed, so a
    // pick never disturbs another generator (the battle's included); tests script the draws here.
    static std::function<int32_t(int32_t total)> Draw;
    static int32_t DrawFresh(int32_t total);
    static void ResetStaticFields() { Draw = nullptr; }

    // The first element at which the running weight sum reaches the draw; null for an empty list or when
    // every weight is 0.
    template <class T>
    static std::shared_ptr<T> GetRandomByWeight(const std::vector<std::shared_ptr<T>>& list) {
        int64_t total = 0;
        for (const auto& element : list)
            if (element) total += element->Weight;
        if (list.empty() || total <= 0) return nullptr;
        int32_t clamped = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
        int32_t r = Draw ? Draw(clamped) : DrawFresh(clamped);
        int64_t sum = 0;
        for (const auto& element : list) {
            if (!element) continue;
            sum += element->Weight;
            if (sum >= r) return element;
        }
        return nullptr;
    }
};
