/*
 * Hands out a renderer's materials, shared as they are or as private copies made on request, and
 * computes its world box. _slots refers to the materials in use while _copies owns the private
 * ones. InstanceOf adds to both, and the shared setters then free the copies that no slot refers
 * to.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/RenderTracking.h"

namespace Engine {

Renderer::~Renderer() = default;

void Renderer::OnEnable() {
    if (auto* tracker = RenderTracking::Current()) tracker->Track(*this);
}

void Renderer::OnDisable() {
    if (auto* tracker = RenderTracking::Current()) tracker->Untrack(*this);
}

bool Renderer::OwnsMaterial(const Material* material) const {
    return material && std::any_of(_copies.begin(), _copies.end(), [&](const auto& c) { return c.get() == material; });
}

Ref<Material> Renderer::InstanceOf(size_t slot) {
    Material* current = _slots[slot].Get();
    // An empty slot or one already holding a private copy is returned as it is, so repeated calls
    // copy once.
    if (!current || OwnsMaterial(current)) return _slots[slot];
    auto copy = std::make_unique<Material>(*current);
    copy->SetName(current->Name() + " (Instance)");
    _slots[slot] = Ref<Material>(copy.get());
    _copies.push_back(std::move(copy));
    return _slots[slot];
}

Ref<Material> Renderer::GetMaterial() {
    if (_slots.empty()) return {};
    return InstanceOf(0);
}

Ref<Material> Renderer::SharedMaterial() const { return _slots.empty() ? Ref<Material>() : _slots[0]; }

void Renderer::SetSharedMaterial(Material* material) {
    if (_slots.empty())
        _slots.emplace_back(material);
    else
        _slots[0] = Ref<Material>(material);
    // Has to follow the slot change: a private copy that was passed back in is still referred to
    // and survives.
    DropUnusedCopies();
}

std::vector<Ref<Material>> Renderer::Materials() {
    for (size_t i = 0; i < _slots.size(); ++i) InstanceOf(i);
    return _slots;
}

void Renderer::SetSharedMaterials(const std::vector<Ref<Material>>& materials) {
    _slots = materials;
    DropUnusedCopies();
}

void Renderer::DropUnusedCopies() {
    std::erase_if(_copies, [&](const std::unique_ptr<Material>& copy) {
        return std::none_of(_slots.begin(), _slots.end(), [&](const Ref<Material>& slot) { return slot.Raw() == copy.get(); });
    });
}

MeshBounds Renderer::Bounds() const {
    const Transform& t = GetTransform();
    const Mesh* mesh = RenderMesh();
    if (!mesh || mesh->VertexCount() == 0) return {t.Position(), Vector3(0)};
    const Vector3 lo = mesh->Bounds().Min(), hi = mesh->Bounds().Max();
    Vector3 worldLo(std::numeric_limits<float>::max()), worldHi(std::numeric_limits<float>::lowest());
    // Bits 0, 1 and 2 pick the high side in x, y and z, so corner 5 is (hi.x, lo.y, hi.z). Under
    // rotation each corner may become an extreme, so all eight are transformed; the result can be
    // looser than the mesh itself.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector3 world = t.TransformPoint(local);
        worldLo = glm::min(worldLo, world);
        worldHi = glm::max(worldHi, world);
    }
    return MeshBounds::FromMinMax(worldLo, worldHi);
}

}  // namespace Engine
