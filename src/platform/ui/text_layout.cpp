#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

constexpr float kEps = 1e-3f;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

/// Punctuation that must not start a line (it stays with the character before it).
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case 0xFF0C:
        case 0x3002:
        case 0x3001:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:  // ，。、！？；：
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x2026:
        case 0x201D:
        case 0x2019:  // ）」』】…”’
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case '%':
            return true;
        default:
            return false;
    }
}

/// Punctuation that must not end a line.
bool NoBreakAfter(char32_t c) {
    switch (c) {
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x201C:
        case 0x2018:
        case '(':  // （「『【“‘(
            return true;
        default:
            return false;
    }
}

bool CanBreakBefore(const std::vector<RichChar>& chars, int i) {
    if (i <= 0) return false;
    const char32_t c = chars[static_cast<std::size_t>(i)].Code;
    const char32_t prev = chars[static_cast<std::size_t>(i - 1)].Code;
    if (NoBreakBefore(c) || NoBreakAfter(prev)) return false;
    return IsWideBreakable(c) || IsWideBreakable(prev);
}

float LineWidth(const std::vector<ITextMetrics::Glyph>& m, const std::vector<RichChar>& chars, int begin,
                int end, float size) {
    while (end > begin && IsSpace(chars[static_cast<std::size_t>(end - 1)].Code)) --end;  // trailing spaces
    float w = 0;
    for (int i = begin; i < end; ++i) w += m[static_cast<std::size_t>(i)].Advance * size;
    return w;
}

/// Breaks into lines at `size`; returns the widest line. `forced` tells whether a word had to be
/// broken inside because it is wider than a line.
float Break(const std::vector<RichChar>& chars, const std::vector<ITextMetrics::Glyph>& m, float size,
            float maxWidth, bool wrap, std::vector<TextLine>& lines, bool* forced = nullptr) {
    lines.clear();
    if (forced) *forced = false;
    const int n = static_cast<int>(chars.size());
    float widest = 0;
    int begin = 0;
    float width = 0;     // pen advance from the line's start
    int breakEnd = -1;   // a line may end here...
    int breakNext = -1;  // ...and the next one start here
    auto push = [&](int b, int e) {
        const float w = LineWidth(m, chars, b, e, size);
        lines.push_back(TextLine{b, e, w});
        widest = std::max(widest, w);
    };
    for (int i = 0; i < n; ++i) {
        const char32_t c = chars[static_cast<std::size_t>(i)].Code;
        if (c == '\n') {
            push(begin, i);
            begin = i + 1;
            width = 0;
            breakEnd = breakNext = -1;
            continue;
        }
        const float adv = m[static_cast<std::size_t>(i)].Advance * size;
        if (IsSpace(c)) {
            breakEnd = i;
            breakNext = i + 1;
            width += adv;  // a space never makes a line overflow: it is trimmed at a break
            continue;
        }
        if (CanBreakBefore(chars, i) && i > begin) {
            breakEnd = i;
            breakNext = i;
        }
        if (wrap && i > begin && width + adv > maxWidth + kEps) {
            int next;
            if (breakEnd > begin) {
                push(begin, breakEnd);
                next = breakNext;
            } else {  // one word longer than the line: break inside it
                push(begin, i);
                next = i;
                if (forced) *forced = true;
            }
            while (next < i && IsSpace(chars[static_cast<std::size_t>(next)].Code)) ++next;
            begin = next;
            width = 0;
            for (int k = begin; k < i; ++k) width += m[static_cast<std::size_t>(k)].Advance * size;
            breakEnd = breakNext = -1;
        }
        width += adv;
    }
    push(begin, n);
    return widest;
}

}  // namespace

bool IsWideBreakable(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // CJK radicals, kana, ideographs, punctuation
           (c >= 0xAC00 && c <= 0xD7AF) ||    // Hangul
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||    // fullwidth forms
           (c >= 0x1F000 && c <= 0x1FAFF) ||  // emoji
           (c >= 0x20000 && c <= 0x3FFFF);    // extension ideographs
}

void LayoutText(const std::vector<RichChar>& chars, ITextMetrics& metrics, const TextSettings& s,
                TextLayout& out) {
    out.Glyphs.clear();
    out.Scratch.clear();
    for (const RichChar& rc : chars) out.Scratch.push_back(metrics.Lookup(rc.Code));
    const float lineEm = (metrics.Ascender() - metrics.Descender()) * s.LineSpacing;

    float size = s.FontSize;
    // A size fits when all lines fit the rectangle without splitting a word.
    auto fits = [&](float sz) {
        bool forced = false;
        const float widest = Break(chars, out.Scratch, sz, s.Size.x, s.Wrap, out.Lines, &forced);
        const float height = static_cast<float>(out.Lines.size()) * lineEm * sz;
        return !forced && widest <= s.Size.x + kEps && height <= s.Size.y + kEps;
    };
    if (s.BestFit) {
        const int lo = static_cast<int>(std::ceil(std::max(1.0f, s.MinSize)));
        const int hi = std::max(lo, static_cast<int>(std::floor(s.MaxSize)));
        int best = lo;
        if (fits(static_cast<float>(hi))) {
            best = hi;
        } else {
            int a = lo, b = hi - 1;  // largest fitting size in [a, b], if any
            while (a <= b) {
                const int mid = (a + b) / 2;
                if (fits(static_cast<float>(mid)))
                    best = mid, a = mid + 1;
                else
                    b = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    out.FontSize = size;
    out.Width = Break(chars, out.Scratch, size, s.Size.x, s.Wrap, out.Lines);
    out.LineHeight = lineEm * size;
    out.Height = static_cast<float>(out.Lines.size()) * out.LineHeight;
    out.Fits = out.Width <= s.Size.x + kEps && out.Height <= s.Size.y + kEps;

    const int col = static_cast<int>(s.Alignment) % 3;
    const int row = static_cast<int>(s.Alignment) / 3;
    float top;
    if (row == 0)
        top = s.Size.y;
    else if (row == 1)
        top = (s.Size.y + out.Height) * 0.5f;
    else
        top = out.Height;
    // Each line box is ascender + descender, scaled by the spacing; its baseline sits below the
    // ascender part.
    const float firstBaseline = top - metrics.Ascender() * size * s.LineSpacing;
    for (std::size_t li = 0; li < out.Lines.size(); ++li) {
        const TextLine& line = out.Lines[li];
        float x = col == 0 ? 0.0f : col == 1 ? (s.Size.x - line.Width) * 0.5f : s.Size.x - line.Width;
        const float baseline = firstBaseline - static_cast<float>(li) * out.LineHeight;
        for (int i = line.Begin; i < line.End; ++i) {
            const ITextMetrics::Glyph& g = out.Scratch[static_cast<std::size_t>(i)];
            if (g.Face >= 0)
                out.Glyphs.push_back(PlacedGlyph{chars[static_cast<std::size_t>(i)].Code, g.Face,
                                                 g.GlyphIndex, i, x, baseline});
            x += g.Advance * size;
        }
    }
}

}  // namespace vesk
