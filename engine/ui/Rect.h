/*
 * Gives UI code a small constexpr rectangle value with edge, containment and overlap queries.
 * Width and height may be negative, so the tests go through the ordered edges rather than the raw
 * fields.
 */
#pragma once
// Rect: an axis-aligned rectangle by its minimum corner and size (x right, y up).
#include <algorithm>

#include "engine/core/MathTypes.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) { return {xMin, yMin, xMax - xMin, yMax - yMin}; }

    // Ordering the two ends keeps a negative size usable: x 5 with width -10 gives XMin -5 and
    // XMax 5.
    constexpr float XMin() const { return std::min(x, x + width); }
    constexpr float XMax() const { return std::max(x, x + width); }
    constexpr float YMin() const { return std::min(y, y + height); }
    constexpr float YMax() const { return std::max(y, y + height); }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    // Minimum edges inside, maximum edges outside, so tiled rectangles never share a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    // Strict comparisons mean that rectangles which only touch along an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    // Compares the raw fields exactly, so two rectangles covering the same area with opposite size
    // signs are unequal.
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
