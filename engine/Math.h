// Small value types of the engine: canvas vectors, colours and rectangles.
#pragma once

#include <cmath>
#include <string>

namespace engine {

// Provides the plain arithmetic types that drawing and hit tests compute with. Vec2 converts to
// Vec3 with z = 0 and xy() drops z again, so flat positions can pass through three-dimensional
// transforms. Rect stores centre and size and derives its edges on demand, while Color holds float
// channels that the operators leave unclamped.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 is accepted wherever a Vec3 is expected.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Compares floats exactly, so values reached by different arithmetic may differ.
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // t isn't clamped: from 0 to 10, t = 1.5 gives 15.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    // Opaque white is the default, and FromHex depends on it for malformed text.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Parses "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); false leaves out untouched.
    static bool TryParseHex(const std::string& hex, Color& out);
    // Like TryParseHex, white on a malformed text.
    static Color FromHex(const std::string& hex);
    std::string ToHex() const; // "#RRGGBBAA"
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Multiplies channel by channel, alpha included, so white leaves the other colour as it was.
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// An axis-aligned rectangle in canvas units (x, y: centre; y upwards).
struct Rect {
    // Moving x or y shifts the whole rectangle, and changing w or h grows it on both sides of the
    // centre.
    float x = 0, y = 0, w = 0, h = 0;
    float Left() const { return x - w / 2; }
    float Right() const { return x + w / 2; }
    float Bottom() const { return y - h / 2; }
    float Top() const { return y + h / 2; }
    // All four edges count as inside, so two rectangles sharing an edge both contain a point on
    // it.
    bool Contains(Vec2 p) const { return p.x >= Left() && p.x <= Right() && p.y >= Bottom() && p.y <= Top(); }
    Rect Intersect(const Rect& o) const;
};

} // namespace engine
