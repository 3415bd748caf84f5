#pragma once
// Shuffling and random picks over a mutable list (std::vector) and a fixed-length array
// (std::span, std::array or a built-in array).
//
// Shuffle seeds a generator of its own from the millisecond tick count at every call, so it
// leaves the world's generator alone and two calls within one millisecond permute alike.
// RandomItem and RemoveRandom draw from the world's generator. Empty sequences throw
// std::out_of_range with fixed messages; nothing is removed then.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/random.h"

class ShuffleListExtensions {
  public:
    ShuffleListExtensions() = delete;

    static constexpr const char* kEmptyRandomItem =
        "Cannot select a random item from an empty list";
    static constexpr const char* kEmptyRemoveRandom =
        "Cannot remove a random item from an empty list";

    // The seed of every Shuffle: milliseconds of the system's monotonic clock.
    static uint64_t TickCount();

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        pr::RandomGenerator rng(TickCount());
        Shuffle(list, rng);
    }
    // The list walk of Shuffle, on a given generator: from the back, swap each place with one at
    // or before it.
    template <class T>
    static void Shuffle(std::vector<T>& list, pr::RandomGenerator& rng) {
        for (size_t n = list.size(); n > 1; --n) {
            const size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(n)));
            std::swap(list[k], list[n - 1]);
        }
    }

    template <class T>
    static void Shuffle(std::span<T> arr) {
        pr::RandomGenerator rng(TickCount());
        Shuffle(arr, rng);
    }
    // The array walk of Shuffle: from the front, swap each place with one at or after it; one
    // draw for every element, the last one included.
    template <class T>
    static void Shuffle(std::span<T> arr, pr::RandomGenerator& rng) {
        const size_t length = arr.size();
        for (size_t i = 0; i < length; ++i) {
            const double u = HalfOpenUnit(rng);
            const size_t r = i + static_cast<size_t>(u * static_cast<double>(length - i));
            std::swap(arr[r], arr[i]);
        }
    }
    template <class T, size_t N>
    static void Shuffle(std::array<T, N>& arr) {
        Shuffle(std::span<T>(arr));
    }
    template <class T, size_t N>
    static void Shuffle(T (&arr)[N]) {
        Shuffle(std::span<T>(arr));
    }

    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        return RandomItem(std::span<const T>(list));
    }
    template <class T>
    static const T& RandomItem(std::span<const T> arr) {
        if (arr.empty()) throw std::out_of_range(kEmptyRandomItem);
        return arr[RandomIndex(arr.size())];
    }
    template <class T, size_t N>
    static const T& RandomItem(const std::array<T, N>& arr) {
        return RandomItem(std::span<const T>(arr));
    }
    template <class T, size_t N>
    static const T& RandomItem(const T (&arr)[N]) {
        return RandomItem(std::span<const T>(arr));
    }

    // Takes one element out of the list (later ones move down) and returns it.
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range(kEmptyRemoveRandom);
        const size_t i = RandomIndex(list.size());
        T item = std::move(list[i]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return item;
    }
    // The array is left as it is: returns (a new array without one element, that element).
    template <class T>
    static std::pair<std::vector<T>, T> RemoveRandom(std::span<const T> arr) {
        if (arr.empty()) throw std::out_of_range(kEmptyRemoveRandom);
        const size_t i = RandomIndex(arr.size());
        return {RemoveAt(arr, static_cast<int>(i)), arr[i]};
    }
    template <class T, size_t N>
    static std::pair<std::vector<T>, T> RemoveRandom(const std::array<T, N>& arr) {
        return RemoveRandom(std::span<const T>(arr));
    }

    // A new array without the element at `index`; `source` is left as it is. An index outside
    // the array (an empty one included) throws std::out_of_range.
    template <class T>
    static std::vector<T> RemoveAt(std::span<const T> source, int index) {
        if (index < 0 || static_cast<size_t>(index) >= source.size())
            throw std::out_of_range("RemoveAt: index " + std::to_string(index) +
                                    " is outside an array of " + std::to_string(source.size()));
        std::vector<T> out;
        out.reserve(source.size() - 1);
        out.insert(out.end(), source.begin(), source.begin() + index);
        out.insert(out.end(), source.begin() + index + 1, source.end());
        return out;
    }
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& source, int index) {
        return RemoveAt(std::span<const T>(source), index);
    }
    template <class T, size_t N>
    static std::vector<T> RemoveAt(const std::array<T, N>& source, int index) {
        return RemoveAt(std::span<const T>(source), index);
    }

  private:
    static size_t RandomIndex(size_t count) {
        return static_cast<size_t>(pr::Random::Range(0, static_cast<int>(count)));
    }
    // [0, 1): 53 random bits.
    static double HalfOpenUnit(pr::RandomGenerator& rng) {
        return static_cast<double>(rng.NextU64() >> 11) * 0x1.0p-53;
    }
};
