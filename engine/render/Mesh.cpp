/*
 * Builds triangle meshes from vertices and index triples, and holds their blend shapes. Both Build
 * overloads go through the constructor, which validates before it computes bounds, so bad indices
 * throw and no mesh is returned. The overload taking positions then derives normals, while the
 * other keeps the vertices as given.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Engine {

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices)
    : Object(std::move(name)), _vertices(std::move(vertices)), _indices(std::move(indices)) {
    Validate();
    ComputeBounds();
}

void Mesh::Validate() const {
    if (_indices.size() % 3 != 0) throw std::invalid_argument("Mesh '" + Name() + "': the index count is not a multiple of 3.");
    for (uint32_t index : _indices)
        if (index >= _vertices.size()) throw std::invalid_argument("Mesh '" + Name() + "': an index is out of the vertex range.");
}

void Mesh::ComputeBounds() {
    // Without this exit the inverted start values below would become the bounds.
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    // Uses lowest() because min() is the smallest positive float, which would be wrong for
    // all-negative coordinates.
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const MeshVertex& v : _vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    _bounds = MeshBounds::FromMinMax(lo, hi);
}

std::unique_ptr<Mesh> Mesh::Build(std::string name, std::span<const Vector3> positions, std::span<const uint32_t> indices) {
    std::vector<MeshVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) vertices[i].position = positions[i];
    std::vector<uint32_t> list(indices.begin(), indices.end());
    // Construct first: the indices must have passed Validate before they subscript the sums below.
    auto mesh = std::make_unique<Mesh>(std::move(name), std::move(vertices), std::move(list));
    // Smooth normals: the cross product's length is twice the face area, so summing the
    // raw crosses weights each face by its area.
    std::vector<Vector3> sums(mesh->_vertices.size(), Vector3(0));
    const auto& idx = mesh->_indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3& a = mesh->_vertices[idx[t]].position;
        const Vector3& b = mesh->_vertices[idx[t + 1]].position;
        const Vector3& c = mesh->_vertices[idx[t + 2]].position;
        // Winding sets the direction: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), of length 1 for an
        // area of 0.5.
        const Vector3 face = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) sums[idx[t + k]] += face;
    }
    for (size_t i = 0; i < sums.size(); ++i) {
        const float len = glm::length(sums[i]);
        // Vertices used by no face, or whose faces are degenerate or cancel out, have a sum near
        // zero; they point up instead of dividing by it.
        mesh->_vertices[i].normal = len > 1e-12f ? sums[i] / len : Vector3(0, 1, 0);
    }
    return mesh;
}

std::unique_ptr<Mesh> Mesh::Build(std::string name, std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    return std::make_unique<Mesh>(std::move(name), std::move(vertices), std::move(indices));
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaPositions) {
    // An empty list is accepted as a shape without offsets, so readers of the deltas must not
    // assume one per vertex.
    if (!deltaPositions.empty() && deltaPositions.size() != _vertices.size())
        throw std::invalid_argument("Mesh '" + Name() + "': blend shape '" + name + "' needs one offset per vertex.");
    _blendShapes.push_back({std::move(name), std::move(deltaPositions)});
    ++_version;
    return BlendShapeCount() - 1;
}

// A -1 from a failed name lookup becomes a huge index in the cast, so at() throws
// std::out_of_range for it too.
const std::string& Mesh::GetBlendShapeName(int index) const { return _blendShapes.at(static_cast<size_t>(index)).name; }

// Names are not checked for duplicates when added; the earliest match wins.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::vector<Vector3>& Mesh::GetBlendShapeDeltas(int index) const { return _blendShapes.at(static_cast<size_t>(index)).deltas; }

}  // namespace Engine
