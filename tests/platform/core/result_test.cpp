// Result: a reader's value or its one line of refusal, never both and never neither.

#include "platform/core/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

namespace pr {
namespace {

TEST(Result, HoldsTheValueOrTheRefusalsLine) {
    Result<std::string> read = std::string("text");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "text");
    EXPECT_EQ(read->size(), 4u);
    // error() may be called on a success too and is then empty, so a test can stream it without
    // checking first.
    EXPECT_EQ(read.error(), "");

    const Result<std::string> refused = Error{"a.play:3: unknown command"};
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), "a.play:3: unknown command");
    // Reading the value of a refusal throws, so an unchecked failure cannot pass for a value.
    EXPECT_THROW((void)*refused, std::bad_variant_access);

    // With no value to hold, a default-made Result<void> means success.
    Result<void> done;
    EXPECT_TRUE(done);
    Result<void> failed = Error{"build.json: expected an array"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "build.json: expected an array");
}

TEST(Result, AValueThatOnlyMovesIsHandedOn) {
    Result<std::unique_ptr<int>> read = std::make_unique<int>(7);
    ASSERT_TRUE(read);
    // The move is required: a unique_ptr cannot be copied, so the result has to give its value up.
    std::unique_ptr<int> taken = *std::move(read);
    EXPECT_EQ(*taken, 7);
}

}  // namespace
}  // namespace pr
