#include <string>
#include <vector>

#include "platform/base/alloc_counter.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_color.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace vesk::test {
namespace {

std::u32string Codes(const std::vector<RichChar>& chars) {
    std::u32string s;
    for (const RichChar& c : chars) s += c.Code;
    return s;
}

TEST(RichText, ColourTags) {
    const glm::vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1}, half{1, 1, 1, 128 / 255.0f};
    struct Expect {
        char32_t code;
        bool colored;
        glm::vec4 color;
    };
    struct Case {
        const char* text;
        std::vector<Expect> chars;
    };
    const glm::vec4 none{1};
    const Case cases[] = {
        {"a<color=#00FF00FF>b</color>c", {{'a', false, none}, {'b', true, green}, {'c', false, none}}},
        {"<color=red>x<color=#FFFFFF80>y</color>z</color>",
         {{'x', true, red}, {'y', true, half}, {'z', true, red}}},
        {"<color=\"#00ff00\">g</color>", {{'g', true, green}}},
        {"</color>",
         {{'<', false, none},
          {'/', false, none},
          {'c', false, none},
          {'o', false, none},
          {'l', false, none},
          {'o', false, none},
          {'r', false, none},
          {'>', false, none}}},
        {"<color=#GG0000>q",
         {{'<', false, none},
          {'c', false, none},
          {'o', false, none},
          {'l', false, none},
          {'o', false, none},
          {'r', false, none},
          {'=', false, none},
          {'#', false, none},
          {'G', false, none},
          {'G', false, none},
          {'0', false, none},
          {'0', false, none},
          {'0', false, none},
          {'0', false, none},
          {'>', false, none},
          {'q', false, none}}},
        {"<color=red>open", {{'o', true, red}, {'p', true, red}, {'e', true, red}, {'n', true, red}}},
    };
    std::vector<RichChar> out;
    for (const Case& c : cases) {
        ParseRichText(c.text, true, out);
        ASSERT_EQ(out.size(), c.chars.size()) << c.text;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].Code, c.chars[i].code) << c.text << " #" << i;
            EXPECT_EQ(out[i].HasColor, c.chars[i].colored) << c.text << " #" << i;
            if (c.chars[i].colored) {
                EXPECT_EQ(out[i].Color, c.chars[i].color) << c.text << " #" << i;
            }
        }
    }
    ParseRichText("<color=red>x</color>", false, out);  // plain text keeps its tags
    EXPECT_EQ(out.size(), 20u);
}

TEST(RichText, Utf8Decoding) {
    std::vector<RichChar> out;
    ParseRichText("章节 1\xF0\x9F\x94\xA5", true, out);  // CJK, space, digit, a four-byte emoji
    EXPECT_EQ(Codes(out), std::u32string(U"章节 1\U0001F525"));
    ParseRichText("a\xC3(b\xE2\x82\xED\xA0\x80\xC0\xAF", true, out);  // broken, surrogate, overlong
    EXPECT_EQ(Codes(out), std::u32string(U"a\uFFFD(b\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"));
}

// Latin letters half an em wide, CJK one em, ascender 0.8 and descender 0.2.
class FixedMetrics : public ITextMetrics {
public:
    Glyph Lookup(char32_t c) override {
        if (c == ' ') return Glyph{0.5f, -1, 0};
        return Glyph{IsWideBreakable(c) ? 1.0f : 0.5f, 0, static_cast<unsigned>(c)};
    }
    float Ascender() const override { return 0.8f; }
    float Descender() const override { return -0.2f; }
};

std::vector<std::u32string> Lines(const char* text, const TextSettings& s, TextLayout* keep = nullptr) {
    std::vector<RichChar> chars;
    ParseRichText(text, true, chars);
    FixedMetrics m;
    TextLayout layout;
    LayoutText(chars, m, s, layout);
    std::vector<std::u32string> lines;
    for (const TextLine& l : layout.Lines) {
        std::u32string line;
        for (int i = l.Begin; i < l.End; ++i) line += chars[static_cast<std::size_t>(i)].Code;
        lines.push_back(line);
    }
    if (keep) *keep = layout;
    return lines;
}

using Lines32 = std::vector<std::u32string>;

TEST(TextLayout, LineBreaking) {
    TextSettings s;
    s.FontSize = 10;
    s.Size = {40, 1000};  // eight Latin letters or four CJK characters per line
    struct Case {
        const char* text;
        Lines32 lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", {U"aaa bbb", U"ccc"}},
        {"aaaaaaaaaaa", {U"aaaaaaaa", U"aaa"}},  // one word longer than a line breaks inside
        {"ab\ncd", {U"ab", U"cd"}},
        {"章节章节章节", {U"章节章节", U"章节"}},
        {"章节章节，章", {U"章节章", U"节，章"}},     // the comma does not start a line
        {"aaaa   bbbbbbb", {U"aaaa  ", U"bbbbbbb"}},  // the line ends at the last space; none leads the next
        {"", {U""}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, s), c.lines) << c.text;
    s.Wrap = false;
    EXPECT_EQ(Lines("aaa bbb ccc", s), (Lines32{U"aaa bbb ccc"}));
}

TEST(TextLayout, AlignmentPlacesLinesInTheRectangle) {
    TextSettings s;
    s.FontSize = 10;
    s.Size = {100, 50};
    TextLayout l;
    struct Case {
        TextAnchor anchor;
        float x, baseline;  // of the first glyph of "ab" (10 wide, line 10 high)
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 42},  {TextAnchor::UpperCenter, 45, 42},  {TextAnchor::UpperRight, 90, 42},
        {TextAnchor::MiddleLeft, 0, 22}, {TextAnchor::MiddleCenter, 45, 22}, {TextAnchor::LowerRight, 90, 2},
    };
    for (const Case& c : cases) {
        s.Alignment = c.anchor;
        Lines("ab", s, &l);
        ASSERT_EQ(l.Glyphs.size(), 2u);
        EXPECT_NEAR(l.Glyphs[0].X, c.x, 1e-4) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.Glyphs[0].Baseline, c.baseline, 1e-4) << static_cast<int>(c.anchor);
        EXPECT_NEAR(l.Glyphs[1].X, c.x + 5, 1e-4);
    }
}

TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    TextSettings s;
    s.BestFit = true;
    s.MinSize = 10;
    s.MaxSize = 40;
    TextLayout l;
    s.Size = {100, 100};
    Lines("abcd", s, &l);  // 2 em wide: fits at the maximum
    EXPECT_EQ(l.FontSize, 40);
    s.Size = {100, 30};  // one line must be at most 30 high
    Lines("abcd", s, &l);
    EXPECT_EQ(l.FontSize, 30);
    EXPECT_TRUE(l.Fits);
    s.Size = {60, 1000};  // best fit shrinks a word rather than split it: 2.5 em in 60
    Lines("abcde", s, &l);
    EXPECT_EQ(l.FontSize, 24);
    s.Size = {60, 25};  // two words: at 24 "abcde" fits a line, "fgh" goes to a second: too tall
    Lines("abcde fgh", s, &l);
    EXPECT_EQ(l.FontSize, 13);  // 9 letters = 4.5 em ≤ 60 at 13, one line of 13 ≤ 25
    s.Size = {5, 5};            // nothing fits: the minimum
    Lines("abcdefgh", s, &l);
    EXPECT_EQ(l.FontSize, 10);
    EXPECT_FALSE(l.Fits);
}

// The real fonts (the system's font packages; the game ships the same files in its assets).
class FontTest : public ::testing::Test {
protected:
    static FontLibrary& Fonts() { return FontLibrary::Current(); }
    void SetUp() override {
        if (!Fonts().Ready()) GTEST_SKIP() << "main font not installed";
    }
};

TEST_F(FontTest, ChooseFacesAndMissingGlyphs) {
    const auto zhang = Fonts().Lookup(U'章');
    EXPECT_EQ(zhang.Face, FontLibrary::MainFace);
    EXPECT_NE(zhang.GlyphIndex, 0u);
    EXPECT_GT(Fonts().Lookup('W').Advance, Fonts().Lookup('i').Advance);
    EXPECT_EQ(Fonts().Lookup(' ').Face, -1);
    EXPECT_EQ(Fonts().Lookup(0xFE0F).Advance, 0.0f);   // variation selector: no width
    EXPECT_EQ(Fonts().Lookup(0xE000).GlyphIndex, 0u);  // private use: the missing-glyph box
    ASSERT_TRUE(Fonts().HasEmoji());
    const auto fire = Fonts().Lookup(0x1F525);
    EXPECT_EQ(fire.Face, FontLibrary::EmojiFace);
    EXPECT_GT(fire.Advance, 0.9f);
    EXPECT_GT(FontLibrary::FreeTypeAllocations(), 0u);  // FreeType's memory goes through our counter
}

TEST_F(FontTest, GlyphImagesLandInTheirAtlases) {
    const auto zhang = Fonts().Lookup(U'章');
    const GlyphImage* img = Fonts().Image(zhang.Face, zhang.GlyphIndex, 32);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->Texture, nullptr);
    EXPECT_EQ(img->Texture->Format(), UiTextureFormat::Alpha8);
    EXPECT_GT(img->Size.x, 20);
    EXPECT_LE(img->Size.y, 34);
    EXPECT_GT(img->Offset.y, 20);  // mostly above the baseline
    EXPECT_TRUE(img->Texture->Dirty());
    // Some coverage inside the glyph's box.
    const UiTexture& t = *img->Texture;
    int covered = 0;
    const int x0 = static_cast<int>(img->UvMin.x * t.Width()),
              y0 = static_cast<int>(img->UvMin.y * t.Height());
    for (int y = 0; y < static_cast<int>(img->Size.y); ++y)
        for (int x = 0; x < static_cast<int>(img->Size.x); ++x)
            covered += t.Pixels()[static_cast<std::size_t>((y0 + y) * t.Width() + x0 + x)] > 128;
    EXPECT_GT(covered, 50);
    EXPECT_EQ(Fonts().Image(zhang.Face, zhang.GlyphIndex, 32), img);  // cached

    const auto fire = Fonts().Lookup(0x1F525);
    const GlyphImage* e = Fonts().Image(fire.Face, fire.GlyphIndex, 40);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->Texture, nullptr);
    EXPECT_TRUE(e->Colored);
    EXPECT_EQ(e->Texture->Format(), UiTextureFormat::Rgba8);
    EXPECT_NEAR(e->Size.y, 40 * 128 / 109.0f, 2);  // the strike scaled to the size
    // A flame is red and yellow: strongly coloured, opaque pixels.
    const UiTexture& ct = *e->Texture;
    int colourful = 0;
    const int ex = static_cast<int>(e->UvMin.x * ct.Width()), ey = static_cast<int>(e->UvMin.y * ct.Height());
    for (int y = 0; y < static_cast<int>(e->Size.y); ++y)
        for (int x = 0; x < static_cast<int>(e->Size.x); ++x) {
            const std::uint8_t* p =
                &ct.Pixels()[static_cast<std::size_t>(((ey + y) * ct.Width() + ex + x) * 4)];
            colourful += p[3] > 200 && p[0] > 180 && p[2] < 100;
        }
    EXPECT_GT(colourful, 100);
}

TEST_F(UiTest, TextQuadsCarrySpanColoursAndEmojiAndAllocateNothingOnceCached) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    Entity& e = Widget("title", {0.5f, 0.5f}, {0, 0}, {800, 200});
    UiText& text = e.AddComponent<UiText>();
    text.FontSize = 60;
    text.Color = {1, 1, 1, 1};
    text.Text = "章节 <color=#00FF00FF>1</color>\xF0\x9F\x94\xA5";
    const UiDrawList& list = Ui().BuildDrawList();
    ASSERT_EQ(list.Vertices().size(), 4u * 4u);  // 章, 节, 1, the emoji (the space draws nothing)
    auto colorOf = [&](int quad) {
        return UnpackColor(list.Vertices()[static_cast<std::size_t>(quad * 4)].Color);
    };
    EXPECT_EQ(colorOf(0), glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(colorOf(2), glm::vec4(0, 1, 0, 1));
    ASSERT_EQ(list.Batches().size(), 2u);  // the glyph page, then the emoji page
    EXPECT_EQ(list.Batches()[0].Texture->Format(), UiTextureFormat::Alpha8);
    EXPECT_EQ(list.Batches()[1].Texture->Format(), UiTextureFormat::Rgba8);
    // Quads run left to right on one baseline within the rectangle (x 140..940 at scale 1).
    float lastX = 0;
    for (int q = 0; q < 4; ++q) {
        const float x = list.Vertices()[static_cast<std::size_t>(q * 4)].Position.x;
        EXPECT_GT(x, lastX);
        EXPECT_GE(x, 140);
        EXPECT_LE(list.Vertices()[static_cast<std::size_t>(q * 4 + 2)].Position.x, 940);
        lastX = x;
    }
    text.Color.a = 0.5f;  // a fade keeps the span's colour and halves every alpha
    Ui().BuildDrawList();
    EXPECT_NEAR(colorOf(2).a, 0.5f, 0.01f);
    EXPECT_NEAR(colorOf(3).a, 0.5f, 0.01f);
    if (AllocCounter::Active()) {
        AllocScope scope;
        for (int i = 0; i < 10; ++i) Ui().BuildDrawList();
        EXPECT_EQ(scope.Delta(), 0u);
    }
}

TEST_F(UiTest, BestFitTextShrinksToItsRectangle) {
    if (!FontLibrary::Current().Ready()) GTEST_SKIP() << "main font not installed";
    Entity& e = Widget("desc", {0.5f, 0.5f}, {0, 0}, {300, 40});
    UiText& text = e.AddComponent<UiText>();
    text.BestFit = true;
    text.BestFitMaxSize = 25;
    text.Text = "这是一段很长的技能描述文字，需要缩小才能放进去";
    Ui().UpdateLayout();
    const TextLayout& l = text.Layout();
    EXPECT_LT(l.FontSize, 25);
    EXPECT_TRUE(l.Fits);
    EXPECT_LE(l.Height, 40 + 1e-3);
    EXPECT_GE(l.Lines.size(), 2u);
    text.Text = "短";
    EXPECT_EQ(text.Layout().FontSize, 25);  // relaid when the text changes
}

}  // namespace
}  // namespace vesk::test
