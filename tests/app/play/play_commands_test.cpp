// The play-script command table: each line names one row, and the docs show the table.

#include "app/play/play_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../doc_block.h"

namespace pr::app {
namespace {

// A one-word name that is also the first word of a longer one ("until", "until log") would
// hide the longer one from the parser.
TEST(PlayCommands, EachLineStartNamesOneRow) {
    std::set<std::string> names, firstWords;
    for (const ScriptCommand& row : ScriptCommands()) {
        const std::string name = row.name;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(&CommandNamed(name), &row);
        EXPECT_EQ(std::string(row.usage).rfind(name, 0), 0u) << row.usage;
        if (const size_t blank = name.find(' '); blank != std::string::npos)
            firstWords.insert(name.substr(0, blank));
        ASSERT_NE(row.parse, nullptr) << name;
        ASSERT_NE(row.run, nullptr) << name;
    }
    for (const std::string& word : firstWords) EXPECT_FALSE(names.count(word)) << word;
    EXPECT_THROW(CommandNamed("jump"), std::logic_error);
}

TEST(PlayCommands, TheDocsShowTheTable) {
    pr::testing::ExpectDocBlock("<!-- the play-script commands, as pipe-restore reads them -->",
                                CommandTableMarkdown());
}

}  // namespace
}  // namespace pr::app
