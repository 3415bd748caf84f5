// The option table: each spelling names one row, and the docs show what --help prints.

#include "app/option_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_line.h"
#include "doc_block.h"

namespace pr::app {
namespace {

TEST(OptionTable, EachSpellingNamesOneRowAndEveryValueSaysWhatItNeeds) {
    std::set<std::string> seen;
    for (const OptionRow& row : OptionTable()) {
        EXPECT_TRUE(seen.insert(row.name).second) << row.name;
        if (row.alias) {
            EXPECT_TRUE(seen.insert(row.alias).second) << row.alias;
        }
        EXPECT_EQ(FindOption(row.name), &row) << row.name;
        // "--frames needs " + needs is the line a missing value gets
        EXPECT_EQ(row.value == nullptr, row.needs == nullptr) << row.name;
        ASSERT_NE(row.set, nullptr) << row.name;
    }
}

TEST(OptionTable, TheDocsShowWhatHelpPrints) {
    pr::testing::ExpectDocBlock("<!-- the text of pipe-restore --help -->", UsageText());
}

}  // namespace
}  // namespace pr::app
