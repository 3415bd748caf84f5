// The page's fonts: the web build keeps of each font only the characters listed in
// web/font_characters.txt, so a text that reaches for any other would show an empty box there.
// Every text of every scene of the build list, and the ones the level writes as it plays, must
// stay within that list.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/demos/demo_scene.h"
#include "level_runner.h"
#include "platform/components/widgets.h"
#include "platform/world/game_object.h"

namespace pr::app::testing {
namespace {

// Code points of UTF-8 text; a byte that does not decode counts as U+FFFD, which no font
// subset holds, so a broken text fails too.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + size_t(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + k]);
            ok = (n >> 6) == 2;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::set<char32_t> FontCharacters() {
    std::ifstream in(std::string(PR_TESTS_DIR) + "/../web/font_characters.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<char32_t> set;
    for (char32_t c : CodePoints(text))
        if (c != U'\n') set.insert(c);
    return set;
}

class PageFonts : public game::testing::LevelRunner {
  protected:
    // "scene: object: "text" lacks U+XXXX" for each text of the world with a character the
    // page's fonts do not hold.
    std::string Missing(const std::string& where) {
        std::vector<Text*> texts;
        world->FindAll(texts);
        std::ostringstream out;
        for (const Text* t : texts)
            for (char32_t c : CodePoints(t->text))
                if (!fontCharacters.count(c))
                    out << where << ": " << t->gameObject().name() << ": \"" << t->text
                        << "\" needs U+" << std::hex << std::uppercase << uint32_t(c) << std::dec
                        << ", which web/font_characters.txt does not list\n";
        return out.str();
    }

    const std::set<char32_t> fontCharacters = FontCharacters();
};

TEST_F(PageFonts, TheListHoldsTheLettersDigitsAndPunctuationOfPlainText) {
    for (char32_t c = U' '; c <= U'~'; ++c) EXPECT_TRUE(fontCharacters.count(c)) << uint32_t(c);
}

TEST_F(PageFonts, EveryTextOfEverySceneOfTheBuildList) {
    Start(540, 960);
    RegisterDemoTypes(world->types());
    ASSERT_GT(library->scenes().size(), 2u);
    for (size_t i = 0; i < library->scenes().size(); ++i) {
        Load(int(i));
        Seconds(1);  // texts a scene writes at its start, e.g. a demo's label
        EXPECT_EQ(Missing(library->scenes()[i]), "");
    }
}

TEST_F(PageFonts, TheTextsTheLevelWritesAsItPlays) {
    Start(540, 960);
    for (const char* phase :
         {"pull", "clean", "strip", "cut", "peel", "paint", "complete", "level"}) {
        Play(std::string("auto ") + phase + "\n");
        EXPECT_EQ(Missing(std::string("after auto ") + phase), "");
    }
}

// The check itself: a character outside the list is reported, and so is a byte that is not
// UTF-8.
TEST_F(PageFonts, ACharacterOutsideTheListIsReported) {
    Start(540, 960);
    std::vector<Text*> texts;
    world->FindAll(texts);
    ASSERT_FALSE(texts.empty());
    for (const char* odd : {"CAF\xC3\x89", "LEVEL \xE2\x80\xA6", "\xFF"}) {
        texts.front()->text = odd;
        EXPECT_NE(Missing("level"), "") << odd;
    }
}

}  // namespace
}  // namespace pr::app::testing
