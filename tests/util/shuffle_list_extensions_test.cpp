// Shuffles are permutations seeded from the clock; random picks use the world's generator; empty
// sequences throw with their fixed messages; arrays are never changed by the removals.

#include "util/shuffle_list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/core/random.h"
#include "platform/world/world.h"

namespace pr {
namespace {

using SLE = ShuffleListExtensions;

// Checks the shuffles, random picks and removals by replaying them on a generator with the same
// seed or by comparing sorted contents. Each test gets a World made current, and tests that
// predict a pick reset the global generator with InitState immediately before it. Shuffles called
// without a generator must leave that global one untouched. Vectors lose the picked item in place,
// whereas a constant array yields a new vector along with the item.
class ShuffleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("shuffle_test");
        world = std::make_unique<World>(s);
        world->MakeCurrent();
    }
    // Gives 0 to n-1 in ascending order, so a sorted permutation can be compared directly with a
    // fresh one.
    static std::vector<int> Iota(int n) {
        std::vector<int> v(static_cast<size_t>(n));
        std::iota(v.begin(), v.end(), 0);
        return v;
    }
    std::unique_ptr<World> world;
};

// Returns the message of a std::out_of_range, or a marker text if nothing was thrown. Any other
// exception passes through and fails the test.
std::string ThrownBy(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "nothing thrown";
}

TEST_F(ShuffleTest, ShufflesPermuteAndLeaveTheWorldGeneratorAlone) {
    for (int n : {0, 1, 2, 7, 50}) {
        SCOPED_TRACE(n);
        std::vector<int> list = Iota(n);
        std::vector<int> arr = Iota(n);
        Random::InitState(9);
        // The first draw after seeding with 9. Once reseeded, the generator must still give this
        // value after both shuffles; a single draw taken by either would shift it.
        const uint64_t expected = Random::Global().NextU64();
        Random::InitState(9);
        SLE::Shuffle(list);
        SLE::Shuffle(std::span<int>(arr));
        EXPECT_EQ(Random::Global().NextU64(), expected);
        std::vector<int> sortedList = list, sortedArr = arr;
        std::sort(sortedList.begin(), sortedList.end());
        std::sort(sortedArr.begin(), sortedArr.end());
        EXPECT_EQ(sortedList, Iota(n));
        EXPECT_EQ(sortedArr, Iota(n));
    }
}

// The two walks on one seed: the list one from the back, the array one from the front with a
// draw per element, the last included.
TEST_F(ShuffleTest, TheListAndArrayWalksOnAKnownGenerator) {
    std::vector<int> list = Iota(5);
    RandomGenerator a(77), b(77);
    SLE::Shuffle(list, a);
    std::vector<int> expected = Iota(5);
    // Replays the list walk by hand: with n = 5 an index from 0 to 4 is swapped with position 4,
    // and so on down to n = 2, four draws in all. Range excludes its upper bound, or expected[n]
    // would be past the end.
    for (size_t n = 5; n > 1; --n)
        std::swap(expected[static_cast<size_t>(b.Range(0, static_cast<int>(n)))], expected[n - 1]);
    EXPECT_EQ(list, expected);

    std::array<int, 4> arr{0, 1, 2, 3};
    RandomGenerator c(5), d(5);
    SLE::Shuffle(std::span<int>(arr), c);
    // Moving the twin generator on by four makes the next values match only if the array shuffle
    // used four draws as well.
    for (int i = 0; i < 4; ++i) d.NextU64();
    EXPECT_EQ(c.NextU64(), d.NextU64());  // four draws for four elements
    std::array<int, 1> one{9};
    RandomGenerator e(5), f(5);
    SLE::Shuffle(std::span<int>(one), e);
    f.NextU64();
    EXPECT_EQ(one[0], 9);
    EXPECT_EQ(e.NextU64(), f.NextU64());  // a single element still costs a draw
}

TEST_F(ShuffleTest, TwoShufflesWithinOneMillisecondPermuteAlike) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::vector<int> first = Iota(20), second = Iota(20);
        // Reading the tick before and after shows that both shuffles fell in the same one; only
        // then must their seeds, and so their orders, be equal.
        const uint64_t tick = SLE::TickCount();
        SLE::Shuffle(first);
        SLE::Shuffle(second);
        if (SLE::TickCount() != tick) continue;  // crossed a millisecond: try again
        EXPECT_EQ(first, second);
        return;
    }
    GTEST_SKIP() << "the clock moved on during every attempt";
}

TEST_F(ShuffleTest, RandomPicksComeFromTheWorldGeneratorAndStayInPlace) {
    const std::vector<int> list{10, 11, 12, 13};
    Random::InitState(3);
    // Predicts the index: the same seed and range must lead RandomItem and RemoveRandom to this
    // same position.
    const int i = Random::Range(0, 4);
    Random::InitState(3);
    EXPECT_EQ(SLE::RandomItem(list), 10 + i);
    EXPECT_EQ(list.size(), 4u);
    const int arr[] = {5};
    EXPECT_EQ(SLE::RandomItem(arr), 5);

    std::vector<int> mutableList{10, 11, 12, 13};
    Random::InitState(3);
    EXPECT_EQ(SLE::RemoveRandom(mutableList), 10 + i);
    std::vector<int> rest{10, 11, 12, 13};
    // Erasing the predicted index from a fresh list also checks that the remaining items keep
    // their order.
    rest.erase(rest.begin() + i);
    EXPECT_EQ(mutableList, rest);

    const std::array<int, 1> single{8};
    const auto [without, item] = SLE::RemoveRandom(single);
    EXPECT_TRUE(without.empty());
    EXPECT_EQ(item, 8);
    EXPECT_EQ(single[0], 8);
}

TEST_F(ShuffleTest, RemoveAtKeepsTheOthersInOrder) {
    const std::array<std::string, 3> source{"a", "b", "c"};
    // The first and last positions are the edges, where nothing precedes or follows the removed
    // item.
    EXPECT_EQ(SLE::RemoveAt(source, 0), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(SLE::RemoveAt(source, 2), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(source[0], "a");
}

TEST_F(ShuffleTest, EmptyOrOutOfRangeThrowsAndRemovesNothing) {
    std::vector<int> empty;
    const std::array<int, 0> none{};
    const std::vector<int> three{1, 2, 3};
    EXPECT_EQ(ThrownBy([&] { SLE::RandomItem(empty); }), SLE::kEmptyRandomItem);
    EXPECT_EQ(ThrownBy([&] { SLE::RandomItem(none); }), SLE::kEmptyRandomItem);
    EXPECT_EQ(ThrownBy([&] { SLE::RemoveRandom(empty); }), SLE::kEmptyRemoveRandom);
    EXPECT_EQ(ThrownBy([&] { SLE::RemoveRandom(none); }), SLE::kEmptyRemoveRandom);
    // For RemoveAt only the exception type is checked, not the text. Index 3 is one past the end
    // of three elements and -1 is before the start.
    EXPECT_NE(ThrownBy([&] { SLE::RemoveAt(none, 0); }), "nothing thrown");
    EXPECT_NE(ThrownBy([&] { SLE::RemoveAt(three, 3); }), "nothing thrown");
    EXPECT_NE(ThrownBy([&] { SLE::RemoveAt(three, -1); }), "nothing thrown");
    EXPECT_EQ(three.size(), 3u);
}

}  // namespace
}  // namespace pr
