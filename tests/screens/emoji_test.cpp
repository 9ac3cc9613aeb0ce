#include <gtest/gtest.h>

#include "ui/emoji.h"

namespace vesk::test {
namespace {

TEST(EmojiTest, ShortNamesBecomeEmoji) {
    const std::string fire = "\xF0\x9F\x94\xA5";  // U+1F525
    const struct {
        const char* in;
        std::string out;
    } cases[] = {
        {"hot :fire::fire: now", "hot " + fire + fire + " now"},
        {"a :nope: b", "a  b"},                // unknown: gone with its colons
        {"time: 10", "time 10"},               // a lone colon goes, the rest stays
        {":stopwatch:", "\xE2\x8F\xB1"},       // U+23F1, three bytes
        {":black_circle:!", "\xE2\x9A\xAB!"},  // U+26AB
        {"::", ""},                            // an empty name
        {"plain text", "plain text"},
        {"勇士:muscle:", "勇士\xF0\x9F\x92\xAA"},  // around other UTF-8 text
    };
    for (const auto& c : cases) EXPECT_EQ(Emoji::Translate(c.in), c.out) << c.in;
    EXPECT_EQ(Emoji::Lookup("joy"), Emoji::Lookup("wink"));
    EXPECT_TRUE(Emoji::Lookup("fire").size() == 4);
    EXPECT_TRUE(Emoji::Lookup("nothing").empty());
}

}  // namespace
}  // namespace vesk::test
