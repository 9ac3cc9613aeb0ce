/*
 * Draws small square icons from signed distance functions and returns them as RGBA bytes. A
 * painter function is looked up by name, lays a badge on a transparent Canvas, then paints glyph
 * parts over it in order, so later calls cover earlier ones. Shapes are closures giving a distance
 * that is negative inside, and Canvas::Fill turns them into pixels by sampling them. Colours are
 * blended premultiplied inside the canvas and converted back to straight alpha when Pixels reads
 * them out. The painter table is the one source of icon names: Names lists its keys and Paint runs
 * the entry that matches.
 */
#include "icon_painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace vesk::icons {
namespace {

struct V2 {
    float x, y;
};
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}
// Angles run counter-clockwise from the x axis with y up, so Dir(0) is (1, 0) and Dir(90) is (0,
// 1). Multiplying the result by a radius gives a point on a circle around the origin.
V2 Dir(float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

// Channels run from 0 to 1. Colours handed to Fill carry straight alpha, while the ones stored in
// Canvas::_px are already multiplied by theirs, so the two must not be mixed.
struct Color {
    float r, g, b, a;
};
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
// Removes the share t of each colour channel and leaves alpha alone: t = 0.35 keeps 65% of the
// brightness.
Color Darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

/// A signed distance in icon units: the icon spans [-1, 1] on both axes, y up.
using Shape = std::function<float(V2)>;

// The helpers from here on return closures that capture by value, because a Shape outlives the
// arguments it was built from. Each follows the same convention: below 0 inside, 0 on the outline,
// above 0 outside.
Shape Circle(V2 c, float r) {
    return [=](V2 p) { return Len(p - c) - r; };
}
// The band covers radii from r - halfWidth to r + halfWidth, so its full thickness is twice
// halfWidth.
Shape Ring(V2 c, float r, float halfWidth) {
    return [=](V2 p) { return std::fabs(Len(p - c) - r) - halfWidth; };
}
// A stroke with round ends. The point is projected onto the line from a to b and the projection is
// clamped to the stretch between them, so beyond an end the distance is taken to that end itself.
// The ends must differ, since the projection divides by the squared length of b - a.
Shape Segment(V2 a, V2 b, float r) {
    return [=](V2 p) {
        const V2 pa = p - a, ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}
Shape Box(V2 c, V2 half, float degrees = 0, float round = 0) {
    const V2 d = Dir(-degrees);
    return [=](V2 p) {
        const V2 q0 = p - c;
        const V2 q{std::fabs(q0.x * d.x - q0.y * d.y) - half.x + round,
                   std::fabs(q0.x * d.y + q0.y * d.x) - half.y + round};
        const V2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term measures points outside the shrunken core, the second is negative only
        // within it; without the second term the inside of an unrounded box would read 0
        // throughout.
        return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// comes from counting crossings, so the vertices may run either way round and the outline may be
// concave, as the lightning bolt is. At least one vertex is needed because v[0] is read before the
// loop.
Shape Polygon(std::vector<V2> v) {
    return [v = std::move(v)](V2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const V2 e = v[j] - v[i], w = p - v[i];
            const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // An edge counts when a ray from p towards +x crosses it: all three tests hold for an
            // edge rising from v[i] to v[j], none for a falling one. Pairing >= with < makes a
            // vertex exactly at p's height belong to one side only, so a ray through it is not
            // counted twice. An odd number of flips leaves s at -1, which is inside.
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
/// A star of `points` tips at radius `outer` with notches at `inner`, the first tip at `degrees`.
Shape Star(V2 c, int points, float outer, float inner, float degrees = 90) {
    // Tips and notches alternate at steps of 180 / points degrees. For five points starting at 90
    // the tips fall at 90, 162, 234 and so on, with the notches at 126, 198 and onwards.
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i)
        v.push_back(c + Dir(degrees + 180.0f * i / points) * (i % 2 ? inner : outer));
    return Polygon(v);
}
/// The part of a ring from `fromDeg` to `toDeg` (counter-clockwise), with round ends.
Shape Arc(V2 c, float r, float halfWidth, float fromDeg, float toDeg) {
    // The centres of the round ends. They are computed once here rather than for each sample.
    const V2 a = c + Dir(fromDeg) * r, b = c + Dir(toDeg) * r;
    return [=](V2 p) {
        const V2 q = p - c;
        // atan2 answers within -180 to 180, so the angle is raised by whole turns until it reaches
        // fromDeg. That lets toDeg go past 360: in an arc from 200 to 430 a point at 10 degrees
        // becomes 370 and is inside, while one at 100 becomes 460 and falls in the gap. toDeg has
        // to be the larger of the two.
        float ang = std::atan2(q.y, q.x) * 180.0f / 3.14159265f;
        while (ang < fromDeg) ang += 360.0f;
        const float caps = std::min(Len(p - a), Len(p - b)) - halfWidth;
        if (ang <= toDeg) return std::min(std::fabs(Len(q) - r) - halfWidth, caps);
        return caps;
    };
}
// The nearest shape decides. An empty list leaves the distance at 1e9, so nothing is painted.
Shape Union(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](V2 p) {
        float d = 1e9f;
        for (const Shape& s : shapes) d = std::min(d, s(p));
        return d;
    };
}
// Moves the outline outwards by `by` in icon units. Sharp outer corners come out rounded, because
// points at equal distance from a corner form a circle arc.
Shape Grow(Shape a, float by) {
    return [=](V2 p) { return a(p) - by; };
}

// A square image that starts fully transparent and is built up by Fill calls. Order matters, since
// what is painted later lies on top; whatever stays unpainted remains transparent in the result.
class Canvas {
public:
    explicit Canvas(int size) : _size(size), _px(static_cast<std::size_t>(size * size), Color{0, 0, 0, 0}) {}

    /// Paints `shape` in `color` over what is there, covering each pixel by its share of 4 x 4 samples.
    void Fill(const Shape& shape, Color color) {
        // The cost is 16 shape evaluations per pixel whatever the shape's size: a 128-pixel icon
        // takes 262144 for each Fill, and Outlined does two of them.
        constexpr int kSub = 4;
        for (int y = 0; y < _size; ++y)
            for (int x = 0; x < _size; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSub; ++sy)
                    for (int sx = 0; sx < kSub; ++sx) {
                        // Takes the centre of each sub-cell and maps the image to [-1, 1]. At size
                        // 128 the first sample lies at (0.125 / 128) * 2 - 1, about -0.998, and
                        // the last at about 0.998, so the grid is symmetric. Row 0 maps to the
                        // lowest y, which makes the rows bottom-up.
                        const V2 p{((x + (sx + 0.5f) / kSub) / _size) * 2 - 1,
                                   ((y + (sy + 0.5f) / kSub) / _size) * 2 - 1};
                        inside += shape(p) <= 0 ? 1 : 0;
                    }
                if (!inside) continue;
                // Coverage scales the colour's own alpha: 8 of 16 samples inside at alpha 0.9 give
                // 0.45.
                const float a = color.a * inside / (kSub * kSub);
                Color& d = _px[static_cast<std::size_t>(y * _size + x)];
                // Premultiplied "over".
                d = {color.r * a + d.r * (1 - a), color.g * a + d.g * (1 - a), color.b * a + d.b * (1 - a),
                     a + d.a * (1 - a)};
            }
    }
    /// A shape with a dark rim, so that a glyph stands out from its badge.
    void Outlined(const Shape& shape, Color color, float rim = 0.055f) {
        // The rim is the same shape grown and painted first, so the real shape covers its middle
        // and only a border of width `rim` shows. The default 0.055 is about 3.5 pixels at size
        // 128. With a translucent colour the dark layer also shows through the glyph.
        Fill(Grow(shape, rim), Hex(0x111111, 0.85f));
        Fill(shape, color);
    }
    // Divides the premultiplied channels by alpha, as the bytes returned hold straight alpha.
    // White at half coverage is stored as 0.5 in all four channels and comes out as 255, 255, 255,
    // 128.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out;
        out.reserve(_px.size() * 4);
        for (const Color& c : _px) {
            // An untouched pixel has alpha 0; the factor 0 avoids the division and gives four zero
            // bytes.
            const float inv = c.a > 0 ? 1.0f / c.a : 0.0f;
            for (const float v : {c.r * inv, c.g * inv, c.b * inv, c.a})
                out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
        return out;
    }

private:
    int _size;
    std::vector<Color> _px;  // rows bottom-up, premultiplied
};

// Paints the base of a round icon, so it has to come before the glyph. The darker disc shows as a
// rim 0.07 wide, and the highlight tops out at 0.25 + 0.62 = 0.87, inside the 0.9 disc.
void RoundBadge(Canvas& c, Color bg) {
    c.Fill(Circle({0, 0}, 0.97f), Darker(bg, 0.35f));
    c.Fill(Circle({0, 0}, 0.9f), bg);
    c.Fill(Circle({0.0f, 0.25f}, 0.62f), Color{1, 1, 1, 0.06f});  // a little light from above
}
// The square counterpart, also to be called first. The second box is smaller by 0.09 on each side,
// which is the width of the green frame that stays visible.
void SquareBadge(Canvas& c, Color bg) {
    c.Fill(Box({0, 0}, {0.95f, 0.95f}, 0, 0.22f), Hex(0x2FBF71));  // passives: a green frame
    c.Fill(Box({0, 0}, {0.86f, 0.86f}, 0, 0.16f), bg);
    c.Fill(Circle({0.0f, 0.3f}, 0.62f), Color{1, 1, 1, 0.06f});
}

using Painter = void (*)(Canvas&);

// Maps icon names to the functions that draw them. A new entry is picked up by Names and Paint
// without further changes, and its key also becomes the PNG's file name. The lambdas capture
// nothing, which is what lets them convert to the plain function pointer Painter.
const std::map<std::string, Painter>& Painters() {
    static const std::map<std::string, Painter> painters = {
        {"wand",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x4B2C6F));
             c.Outlined(Segment({-0.6f, -0.6f}, {0.22f, 0.22f}, 0.075f), Hex(0x9A6433));
             // Painted after the stick so that the star covers the stick's upper end.
             c.Outlined(Star({0.36f, 0.36f}, 5, 0.36f, 0.15f), Hex(0xFFD84A));
             for (const V2 s : {V2{-0.45f, 0.5f}, V2{0.55f, -0.35f}, V2{0.05f, 0.68f}})
                 c.Fill(Star(s, 4, 0.11f, 0.035f), Hex(0xFFF3B0));
         }},
        {"knife",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x1E3A5F));
             c.Outlined(Polygon({{0.66f, 0.66f}, {-0.08f, 0.2f}, {0.2f, -0.08f}}), Hex(0xDDE3EA));
             c.Fill(Segment({0.66f, 0.66f}, {0.06f, 0.06f}, 0.015f), Hex(0x8C96A3));
             c.Outlined(Segment({-0.17f, 0.26f}, {0.26f, -0.17f}, 0.06f), Hex(0xD4A83A));
             c.Outlined(Segment({-0.04f, 0.04f}, {-0.48f, -0.4f}, 0.085f), Hex(0x5A3A22));
             c.Outlined(Circle({-0.56f, -0.48f}, 0.1f), Hex(0xD4A83A));
         }},
        {"fireball",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x5A1A12));
             c.Fill(Polygon({{-0.05f, 0.38f}, {0.72f, 0.78f}, {0.38f, -0.05f}}), Hex(0xFF8A1F, 0.9f));
             c.Fill(Polygon({{0.1f, 0.3f}, {0.55f, 0.58f}, {0.3f, 0.1f}}), Hex(0xFFC44D));
             c.Outlined(Circle({-0.12f, -0.12f}, 0.44f), Hex(0xFF6A00));
             c.Fill(Circle({-0.18f, -0.18f}, 0.26f), Hex(0xFFE066));
         }},
        {"magic_missiles",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x10284A));
             for (int i = 0; i < 6; ++i) {
                 // n is d turned a quarter counter-clockwise, so each missile can be written as
                 // distances along d and to either side of it. The same pair serves for the arrows
                 // in the icons below.
                 const V2 d = Dir(15.0f + 60.0f * i), n{-d.y, d.x};
                 c.Outlined(Polygon({d * 0.86f, d * 0.45f + n * 0.14f, d * 0.26f, d * 0.45f - n * 0.14f}),
                            Hex(0x5FE3FF), 0.04f);
             }
             c.Outlined(Circle({0, 0}, 0.15f), Hex(0xFFFFFF), 0.04f);
         }},
        {"spiral_hammer",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x4A3222));
             c.Fill(Arc({0, 0}, 0.66f, 0.045f, 20, 290), Hex(0xE8C48A));
             // Runs from 200 through 360 to 70 degrees; the end is written as 430 because Arc
             // needs it above the start.
             c.Fill(Arc({0, 0}, 0.5f, 0.035f, 200, 430), Hex(0xE8C48A, 0.7f));
             c.Outlined(Segment({-0.4f, -0.5f}, {0.14f, 0.18f}, 0.075f), Hex(0x9A6A3A));
             c.Outlined(Box({0.2f, 0.26f}, {0.34f, 0.17f}, 38, 0.04f), Hex(0xB8BEC6));
         }},
        {"rotating_orbs",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x0F4A46));
             c.Fill(Ring({0, 0}, 0.56f, 0.03f), Hex(0x7FD9C8, 0.8f));
             // The orbs sit 120 degrees apart with one at the top, centred on the ring's radius of
             // 0.56, and hide the ring where they lie.
             for (const float a : {90.0f, 210.0f, 330.0f})
                 c.Outlined(Circle(Dir(a) * 0.56f, 0.21f), Hex(0x9DFFEA));
             c.Fill(Circle({0, 0}, 0.1f), Hex(0xFFFFFF));
         }},
        {"nova",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x3A1D5C));
             // Eight tips are 45 degrees apart, so starting at 22.5 puts the notches, not the
             // tips, on the axes and diagonals.
             c.Fill(Star({0, 0}, 8, 0.86f, 0.36f, 22.5f), Hex(0xC9A7FF));
             c.Fill(Ring({0, 0}, 0.52f, 0.05f), Hex(0xFFFFFF));
             c.Outlined(Circle({0, 0}, 0.22f), Hex(0xFFFFFF), 0.04f);
         }},
        {"frost_aura",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x0C2F5A));
             std::vector<Shape> flake;
             for (int i = 0; i < 6; ++i) {
                 const float a = 90.0f + 60.0f * i;
                 const V2 d = Dir(a);
                 flake.push_back(Segment({0, 0}, d * 0.76f, 0.055f));
                 for (const float side : {-45.0f, 45.0f})
                     flake.push_back(Segment(d * 0.46f, d * 0.46f + Dir(a + side) * 0.24f, 0.045f));
             }
             // All arms and branches go into one Union so that they share a single rim. Outlining
             // them one by one would draw each new rim across the arms already painted.
             c.Outlined(Union(flake), Hex(0xCFF3FF), 0.04f);
         }},
        {"holy_shield",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x3F6FA8));
             c.Outlined(
                 Polygon({{-0.56f, 0.62f}, {0.56f, 0.62f}, {0.56f, 0.06f}, {0.0f, -0.72f}, {-0.56f, 0.06f}}),
                 Hex(0xF2C94C));
             c.Fill(Union({Box({0, 0.02f}, {0.08f, 0.4f}), Box({0, 0.2f}, {0.3f, 0.08f})}), Hex(0xFFFFFF));
         }},
        {"mine",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x4F5A24));
             std::vector<Shape> spikes;
             // The spikes start at the centre and the body disc painted next covers their inner
             // part, leaving what lies beyond its radius of 0.46.
             for (int i = 0; i < 8; ++i)
                 spikes.push_back(Segment({0, 0}, Dir(22.5f + 45.0f * i) * 0.72f, 0.075f));
             c.Outlined(Union(spikes), Hex(0x2E2E2E), 0.035f);
             c.Outlined(Circle({0, 0}, 0.46f), Hex(0x5C5C5C));
             c.Fill(Circle({0, 0}, 0.16f), Hex(0xFF3B30));
             c.Fill(Circle({-0.16f, 0.18f}, 0.07f), Hex(0xFFFFFF, 0.7f));
         }},
        {"lightning",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x22283A));
             // The upper right corner at (0.46, 0.9) is about 1.01 from the centre, so the bolt
             // juts out of the round badge. Its top with the rim reaches 0.955, still within the
             // image.
             c.Outlined(Polygon({{0.05f, 0.9f},
                                 {0.46f, 0.9f},
                                 {0.12f, 0.22f},
                                 {0.46f, 0.22f},
                                 {-0.3f, -0.9f},
                                 {-0.05f, -0.08f},
                                 {-0.42f, -0.08f}}),
                        Hex(0xFFE14D));
         }},
        {"chain_lightning",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x3A2A4F));
             const V2 nodes[3] = {{-0.58f, 0.45f}, {0.56f, 0.32f}, {-0.08f, -0.56f}};
             std::vector<Shape> links;
             for (int i = 0; i < 2; ++i) {
                 // Each link is a zigzag: a third of the way along it is pushed to one side by
                 // 0.12 of the link's length, at two thirds to the other. For the first link d is
                 // (1.14, -0.13) and n about (0.016, 0.137), so p1 lands near (-0.19, 0.54) and p2
                 // near (0.16, 0.23).
                 const V2 a = nodes[i], b = nodes[i + 1], d = b - a, n = V2{-d.y, d.x} * 0.12f;
                 const V2 p1 = a + d * 0.33f + n, p2 = a + d * 0.66f - n;
                 links.push_back(Segment(a, p1, 0.045f));
                 links.push_back(Segment(p1, p2, 0.045f));
                 links.push_back(Segment(p2, b, 0.045f));
             }
             c.Outlined(Union(links), Hex(0x8FD3FF), 0.035f);
             for (const V2 n : nodes) c.Outlined(Circle(n, 0.15f), Hex(0xE6F4FF), 0.04f);
         }},
        {"meteor",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x1B1530));
             // The three streaks begin within the rock's radius of 0.38 and are painted first, so
             // the rock hides where they start.
             c.Fill(Segment({-0.1f, 0.05f}, {0.72f, 0.78f}, 0.13f), Hex(0xFF5A1F, 0.75f));
             c.Fill(Segment({0.05f, -0.15f}, {0.8f, 0.45f}, 0.07f), Hex(0xFFB347, 0.8f));
             c.Fill(Segment({-0.25f, 0.15f}, {0.4f, 0.82f}, 0.06f), Hex(0xFFB347, 0.8f));
             c.Outlined(Circle({-0.22f, -0.22f}, 0.38f), Hex(0x8C5A3C));
             c.Fill(Circle({-0.32f, -0.12f}, 0.09f), Hex(0x5E3A26));
             c.Fill(Circle({-0.1f, -0.36f}, 0.07f), Hex(0x5E3A26));
         }},
        {"swift_boots",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x1F4A5A));
             c.Outlined(Polygon({{-0.25f, 0.6f},
                                 {0.12f, 0.6f},
                                 {0.12f, -0.1f},
                                 {0.62f, -0.28f},
                                 {0.62f, -0.58f},
                                 {-0.25f, -0.58f}}),
                        Hex(0xC98B4F));
             c.Fill(Box({0.18f, -0.5f}, {0.44f, 0.07f}), Hex(0x5A3A22));
             for (const float y : {0.3f, 0.05f, -0.2f})
                 c.Fill(Segment({-0.82f, y}, {-0.45f, y}, 0.04f), Hex(0xFFFFFF));
         }},
        {"might",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x6A1F1F));
             c.Outlined(
                 Polygon({{0, 0.86f}, {0.13f, 0.6f}, {0.13f, -0.22f}, {-0.13f, -0.22f}, {-0.13f, 0.6f}}),
                 Hex(0xE6EBF0));
             c.Outlined(Box({0, -0.3f}, {0.4f, 0.07f}, 0, 0.03f), Hex(0xD4A83A));
             c.Outlined(Segment({0, -0.37f}, {0, -0.64f}, 0.07f), Hex(0x5A3A22));
             c.Outlined(Circle({0, -0.72f}, 0.1f), Hex(0xD4A83A));
         }},
        {"haste",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x5A4A12));
             // The triangles' points are only 0.04 apart, less than the rim's 0.055. As one Union
             // they share a rim; outlined in turn, the second rim would darken the first one's
             // point.
             c.Outlined(Union({Polygon({{-0.45f, 0.62f}, {0.45f, 0.62f}, {0.0f, 0.02f}}),
                               Polygon({{-0.45f, -0.62f}, {0.45f, -0.62f}, {0.0f, -0.02f}})}),
                        Hex(0xE9F1F7, 0.9f));
             c.Fill(Polygon({{-0.22f, 0.32f}, {0.22f, 0.32f}, {0.0f, 0.04f}}), Hex(0xF5D36B));
             c.Fill(Polygon({{-0.38f, -0.6f}, {0.38f, -0.6f}, {0.0f, -0.22f}}), Hex(0xF5D36B));
             c.Outlined(Box({0, 0.7f}, {0.58f, 0.08f}, 0, 0.03f), Hex(0x8B5A2B), 0.04f);
             c.Outlined(Box({0, -0.7f}, {0.58f, 0.08f}, 0, 0.03f), Hex(0x8B5A2B), 0.04f);
         }},
        {"endurance",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x2A3F6A));
             c.Outlined(Circle({0, 0}, 0.64f), Hex(0xF4F1E8));
             c.Fill(Ring({0, 0}, 0.64f, 0.045f), Hex(0x333333));
             // Twelve marks, one each 30 degrees; every third, at 0, 90, 180 and 270, is twice as
             // large.
             for (int i = 0; i < 12; ++i)
                 c.Fill(Circle(Dir(30.0f * i) * 0.5f, i % 3 ? 0.025f : 0.05f), Hex(0x333333));
             c.Fill(Segment({0, 0}, {0, 0.42f}, 0.05f), Hex(0x333333));
             c.Fill(Segment({0, 0}, {0.3f, -0.14f}, 0.05f), Hex(0xC0392B));
         }},
        {"reach",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x12525A));
             c.Fill(Circle({0, 0}, 0.18f), Hex(0x8FF0E0));
             c.Fill(Ring({0, 0}, 0.4f, 0.05f), Hex(0x8FF0E0));
             c.Fill(Ring({0, 0}, 0.6f, 0.04f), Hex(0x8FF0E0, 0.8f));
             for (const float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
                 const V2 d = Dir(a), n{-d.y, d.x};
                 c.Outlined(Polygon({d * 0.92f, d * 0.68f + n * 0.14f, d * 0.68f - n * 0.14f}), Hex(0xFFFFFF),
                            0.03f);
             }
         }},
        {"velocity",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x5A2A12));
             c.Outlined(Union({Segment({-0.42f, 0}, {0.35f, 0}, 0.09f),
                               Polygon({{0.22f, 0.34f}, {0.8f, 0}, {0.22f, -0.34f}})}),
                        Hex(0xFFB36B));
             for (const float y : {0.38f, -0.38f})
                 c.Fill(Segment({-0.82f, y}, {-0.38f, y}, 0.045f), Hex(0xFFFFFF));
             c.Fill(Segment({-0.85f, 0}, {-0.62f, 0}, 0.045f), Hex(0xFFFFFF));
         }},
        {"multishot",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x3A4A12));
             for (const float a : {60.0f, 90.0f, 120.0f}) {
                 // All three arrows leave from the same point o near the bottom. The shaft ends at
                 // 1.2, past the head's base at 1.45 - 0.32 = 1.13, so shaft and head overlap
                 // without a seam.
                 const V2 o{0, -0.72f}, d = Dir(a), n{-d.y, d.x}, tip = o + d * 1.45f;
                 c.Outlined(Union({Segment(o, o + d * 1.2f, 0.05f),
                                   Polygon({tip, tip - d * 0.32f + n * 0.16f, tip - d * 0.32f - n * 0.16f})}),
                            Hex(0xE3F59A), 0.04f);
             }
         }},
        {"attractor",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x4A1230));
             // The arc from 180 to 360 is the lower half of the ring and ends at (-0.42, 0) and
             // (0.42, 0). The boxes share its half width of 0.15 and start at y = 0, so the arms
             // continue it flush.
             const Shape u = Union({Arc({0, 0.0f}, 0.42f, 0.15f, 180, 360),
                                    Box({-0.42f, 0.3f}, {0.15f, 0.3f}), Box({0.42f, 0.3f}, {0.15f, 0.3f})});
             c.Outlined(u, Hex(0xE8413B));
             c.Fill(Box({-0.42f, 0.52f}, {0.15f, 0.1f}), Hex(0xD8D8D8));
             c.Fill(Box({0.42f, 0.52f}, {0.15f, 0.1f}), Hex(0xD8D8D8));
         }},
        {"armor",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x3A3F46));
             c.Outlined(Polygon({{-0.62f, 0.55f},
                                 {-0.25f, 0.66f},
                                 {0, 0.5f},
                                 {0.25f, 0.66f},
                                 {0.62f, 0.55f},
                                 {0.5f, -0.2f},
                                 {0, -0.72f},
                                 {-0.5f, -0.2f}}),
                        Hex(0xAEB6BF));
             c.Fill(Segment({0, 0.42f}, {0, -0.56f}, 0.03f), Hex(0x5C636B));
             c.Fill(Segment({-0.4f, 0.1f}, {0.4f, 0.1f}, 0.03f), Hex(0x5C636B));
         }},
        {"regeneration",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x14502A));
             // Leaves a gap of 80 degrees open on the right, between 320 and 40.
             c.Fill(Arc({0, 0}, 0.7f, 0.045f, 40, 320), Hex(0xB6FFC8));
             const V2 end = Dir(40) * 0.7f, t = Dir(130);
             c.Fill(Polygon({end + t * 0.2f, end + Dir(40) * 0.17f, end - Dir(40) * 0.17f}), Hex(0xB6FFC8));
             c.Outlined(Union({Box({0, 0}, {0.14f, 0.44f}, 0, 0.04f), Box({0, 0}, {0.44f, 0.14f}, 0, 0.04f)}),
                        Hex(0x5DFF86));
         }},
        {"vitality",
         [](Canvas& c) {
             SquareBadge(c, Hex(0x5A1020));
             // The triangle's upper corners are placed where the circles' outer edges pass y =
             // 0.08: 0.27 + sqrt(0.33² - 0.12²) is about 0.577. Moving or resizing a circle means
             // moving these corners too, or the heart gets a step in its side.
             c.Outlined(Union({Circle({-0.27f, 0.2f}, 0.33f), Circle({0.27f, 0.2f}, 0.33f),
                               Polygon({{-0.575f, 0.08f}, {0.575f, 0.08f}, {0, -0.66f}})}),
                        Hex(0xFF4D6A));
             c.Fill(Circle({-0.3f, 0.3f}, 0.09f), Hex(0xFFFFFF, 0.8f));
         }},
        {"coin",
         [](Canvas& c) {
             RoundBadge(c, Hex(0x3D3A1A));
             c.Outlined(Circle({0, 0}, 0.66f), Hex(0xF6C443));
             c.Fill(Ring({0, 0}, 0.48f, 0.045f), Hex(0xC99A1E));
             c.Fill(Box({0, 0}, {0.08f, 0.28f}, 0, 0.03f), Hex(0xC99A1E));
         }},
    };
    return painters;
}

}  // namespace

// Built from the table on the first call and kept, so the returned reference stays valid. The
// order is the map's, sorted by name, which also fixes the order of the icons on the sheet.
const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, painter] : Painters()) n.push_back(name);
        return n;
    }();
    return names;
}

// Each call starts from a new canvas, so icons do not affect one another. The size is used as
// given; the command line tool limits it to 8 to 1024 before calling.
std::vector<std::uint8_t> Paint(const std::string& name, int size) {
    const auto it = Painters().find(name);
    if (it == Painters().end()) throw std::invalid_argument("no icon named '" + name + "'");
    Canvas canvas(size);
    it->second(canvas);
    return canvas.Pixels();
}

}  // namespace vesk::icons
