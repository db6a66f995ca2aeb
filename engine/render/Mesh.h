#pragma once
// Mesh: vertex and index data the web renderer uploads as it is (interleaved position,
// normal, uv; 32-bit indices). Triangles wind so that cross(b - a, c - a) points along the
// outward normal, i.e. clockwise seen from outside in our left-handed axes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace Engine {

struct MeshVertex {
    Vector3 position{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector2 uv{0, 0};
};

// Axis-aligned box by centre and full size. The engine's box type is Bounds (what colliders
// report); a MeshBounds converts to it, so a renderer's and a collider's boxes can be
// compared and combined.
struct MeshBounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};
    Vector3 Min() const { return center - size * 0.5f; }
    Vector3 Max() const { return center + size * 0.5f; }
    static MeshBounds FromMinMax(const Vector3& min, const Vector3& max) { return {(min + max) * 0.5f, max - min}; }
    operator Bounds() const { return Bounds(center, size); }  // NOLINT(google-explicit-constructor)
};

// The built-in meshes (Mesh::Primitive builds them).
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class Mesh : public Object {
public:
    // Takes the data as it is; indices must be whole triangles within the vertex range.
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    // The shared built-in meshes (process lifetime): Cube 1 unit (24 vertices, hard
    // edges), Sphere radius 0.5, Cylinder and Capsule radius 0.5 height 2 along y, Plane
    // 10 x 10 units facing +y, Quad 1 x 1 facing -z.
    static Mesh& Primitive(PrimitiveType type);
    // "Cube" (or "Box"), "Sphere", "Cylinder", "Capsule", "Plane", "Quad"; nullptr otherwise.
    static Mesh* FindPrimitive(std::string_view name);

    // A small built mesh from positions and triangle indices; normals are the area-weighted
    // average of the faces around each vertex, uvs are zero. Throws std::invalid_argument
    // when the indices are not whole triangles within range.
    static std::unique_ptr<Mesh> Build(std::string name, std::span<const Vector3> positions, std::span<const uint32_t> indices);
    static std::unique_ptr<Mesh> Build(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    int TriangleCount() const { return static_cast<int>(_indices.size() / 3); }
    // Length of the triangle index list (3 per triangle).
    int IndexCount() const { return static_cast<int>(_indices.size()); }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }
    const MeshBounds& Bounds() const { return _bounds; }

    // Blend shapes: named per-vertex position offsets (empty offsets: a shape with no
    // geometry, enough for content that only drives weights).
    int BlendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
    int AddBlendShape(std::string name, std::vector<Vector3> deltaPositions = {});
    const std::string& GetBlendShapeName(int index) const;
    // -1 when there is none of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    const std::vector<Vector3>& GetBlendShapeDeltas(int index) const;

    // Bumped whenever the data changes, so a renderer knows when to upload again.
    uint64_t Version() const { return _version; }

private:
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltas;
    };
    void Validate() const;
    void ComputeBounds();

    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<BlendShape> _blendShapes;
    MeshBounds _bounds;
    uint64_t _version = 1;
};

}  // namespace Engine
