/*
 * Paints UI sprites pixel by pixel: shape functions return how far a pixel centre lies from an
 * edge, and Over turns that distance into a colour blended onto what is painted so far. The public
 * functions hand their painter to Cached, which runs it only when no sprite is stored under the
 * name. Layers go back to front, so the order of the Over calls decides what covers what. The y
 * axis points up, with row 0 at the bottom.
 */
#include "content/art/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Resources.h"

namespace KovrenContent::Art {
namespace {

using Engine::Color;
using Engine::Vector2;

Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `paint` over `base` where a shape's signed distance `d` (pixels, negative inside) is inside.
Color Over(const Color& base, const Color& paint, float d) {
    // The edge fades over one pixel: d = 0 gives half coverage, d = 0.25 a quarter, and from 0.5
    // outwards nothing is painted.
    const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f) * paint.a;
    const float alpha = coverage + base.a * (1 - coverage);
    // Colours are stored without alpha multiplied in, so `channel` divides by alpha; a fully
    // transparent result must leave before that.
    if (alpha <= 0) return Color::Clear();
    auto channel = [&](float p, float b) { return (p * coverage + b * base.a * (1 - coverage)) / alpha; };
    return {channel(paint.r, base.r), channel(paint.g, base.g), channel(paint.b, base.b), alpha};
}

float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float Box(Vector2 p, Vector2 centre, Vector2 half, float round = 0) {
    // `half` includes the rounding: the core shrinks by `round` and the distance gives it back.
    // With half (7, 20) and round 3, a point 7 right of the centre has q = (3, -17) and distance 3
    // - 3 = 0, on the edge.
    const Vector2 q = glm::abs(p - centre) - half + Vector2(round);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// A triangle by its corners.
float Triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e0 = b - a, e1 = c - b, e2 = a - c;
    const Vector2 v0 = p - a, v1 = p - b, v2 = p - c;
    // The clamp keeps the nearest point between the edge's corners. Corners must differ, as a
    // zero-length edge divides by zero.
    const Vector2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const Vector2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const Vector2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    // The winding sign lets the corners come in either order.
    const float s = e0.x * e2.y - e0.y * e2.x > 0 ? 1.0f : -1.0f;
    // x keeps the smallest squared distance, y the smallest side value, which is positive only
    // when the point is inside all three edges.
    const Vector2 d = glm::min(glm::min(Vector2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                        Vector2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                               Vector2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y > 0 ? 1.0f : -1.0f);
}

template <class Paint>
Engine::Sprite& Cached(const std::string& name, int width, int height, Paint paint) {
    // The name alone is the key: a later call with other colours or sizes gets the first picture
    // unchanged.
    if (auto* existing = Engine::Resources::Load<Engine::Sprite>(name)) return *existing;
    return Engine::Resources::Add(name, Engine::Sprite::Generate(width, height, [&](int x, int y) {
                                      return paint(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                                  }));
}

}  // namespace

Engine::Sprite& RoundedPanel(const std::string& name, Color top, Color bottom, float radius) {
    // Radius 36 gives 80 pixels; the borders set below take 38 on each side, leaving 4 in the
    // middle to stretch.
    const int size = static_cast<int>(radius * 2 + 8);
    const float rim = std::max(3.0f, radius * 0.12f);
    const Color rimColor = Mix(bottom, Color(0.1f, 0.06f, 0.04f, 1), 0.45f);
    Engine::Sprite& sprite = Cached(name, size, size, [&](Vector2 p) {
        const float s = static_cast<float>(size);
        const float d = Box(p, Vector2(s * 0.5f), Vector2(s * 0.5f - 1), radius);
        Color c = Over(Color::Clear(), rimColor, d);
        const Color face = Mix(bottom, top, p.y / s);
        // Adding `rim` moves the edge inwards, so a band of rimColor stays visible.
        c = Over(c, face, d + rim);
        // A soft highlight along the top edge.
        c = Over(
            c, Color(1, 1, 1, 0.18f),
            Box(p, Vector2(s * 0.5f, s - rim - radius * 0.35f), Vector2(s * 0.5f - rim - radius * 0.5f, radius * 0.18f), radius * 0.18f));
        return c;
    });
    // The box is inset by one pixel, so its corner curves end at radius + 1 and fit inside this
    // border.
    const float border = radius + 2;
    sprite.SetBorder({border, border, border, border});
    return sprite;
}

Engine::Sprite& VerticalGradient(const std::string& name, Color top, Color bottom) {
    return Cached(name, 8, 256, [&](Vector2 p) { return Mix(bottom, top, p.y / 256.0f); });
}

Engine::Sprite& ForgeEmblem() {
    constexpr int kSize = 384;
    return Cached("ForgeEmblem", kSize, kSize, [](Vector2 p) {
        const float s = kSize / 384.0f;
        const Vector2 c(kSize * 0.5f);
        Color out = Color::Clear();
        // The glowing forge disc with a dark rim.
        const float disc = Circle(p, c, 176 * s);
        out = Over(out, Color(0.29f, 0.11f, 0.06f, 1), disc);
        // Reaches 1 at radius 164, where the inner disc (176 - 12) ends.
        const float glow = glm::length(p - c) / (164 * s);
        out = Over(out, Mix(Color(1.0f, 0.78f, 0.30f, 1), Color(0.90f, 0.32f, 0.10f, 1), glow), disc + 12 * s);
        // Sparks.
        const Vector2 sparks[] = {{96, 262}, {284, 288}, {300, 150}, {82, 140}, {250, 318}, {124, 306}};
        for (const Vector2& spark : sparks) out = Over(out, Color(1, 0.95f, 0.7f, 0.9f), Circle(p, spark * s, 6 * s));
        // The sword: blade with a ridge, gold guard, leather grip and pommel.
        const float blade = std::min(Box(p, Vector2(192, 205) * s, Vector2(21, 105) * s, 4 * s),
                                     Triangle(p, Vector2(171, 300) * s, Vector2(213, 300) * s, Vector2(192, 352) * s));
        // `blade` is the union of both shapes, which overlap from y 300 to 310 so no gap shows
        // below the tip. Subtracting 4 grows it into an outline, which must go under the fill.
        out = Over(out, Color(0.20f, 0.22f, 0.28f, 1), blade - 4 * s);
        out = Over(out, Mix(Color(0.78f, 0.83f, 0.92f, 1), Color(0.98f, 0.99f, 1.0f, 1), (p.x - 171 * s) / (42 * s)), blade);
        out = Over(out, Color(0.62f, 0.68f, 0.80f, 1), Box(p, Vector2(192, 225) * s, Vector2(3, 110) * s));
        const float guard = Box(p, Vector2(192, 100) * s, Vector2(78, 12) * s, 10 * s);
        out = Over(out, Color(0.36f, 0.20f, 0.05f, 1), guard - 4 * s);
        out = Over(out, Color(1.0f, 0.80f, 0.26f, 1), guard);
        const float grip = Box(p, Vector2(192, 62) * s, Vector2(13, 28) * s, 5 * s);
        out = Over(out, Color(0.30f, 0.16f, 0.08f, 1), grip - 4 * s);
        out = Over(out, Color(0.55f, 0.30f, 0.15f, 1), grip);
        const float pommel = Circle(p, Vector2(192, 30) * s, 15 * s);
        out = Over(out, Color(0.36f, 0.20f, 0.05f, 1), pommel - 4 * s);
        out = Over(out, Color(1.0f, 0.80f, 0.26f, 1), pommel);
        return out;
    });
}

Engine::Sprite& CoinIcon() {
    constexpr int kSize = 96;
    return Cached("CoinIcon", kSize, kSize, [](Vector2 p) {
        const Vector2 c(kSize * 0.5f);
        Color out = Over(Color::Clear(), Color(0.62f, 0.38f, 0.05f, 1), Circle(p, c, 44));
        out = Over(out, Color(1.0f, 0.78f, 0.18f, 1), Circle(p, c, 38));
        // Offset 10 plus radius 22 stays within the face's 38.
        out = Over(out, Color(1.0f, 0.90f, 0.45f, 1), Circle(p, c + Vector2(-6, 8), 22));
        out = Over(out, Color(0.85f, 0.55f, 0.08f, 1), Box(p, c, Vector2(7, 20), 3));
        return out;
    });
}

}  // namespace KovrenContent::Art
