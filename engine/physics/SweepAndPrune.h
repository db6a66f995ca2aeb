#pragma once
// Sort-and-sweep broadphase over the world's collider slots.
//
// Boxes are kept sorted by their lower bound on one axis (the one along which the scene
// spreads most), in two lists: static (no rigidbody) and mobile (a rigidbody, kinematic
// or dynamic). Static pairs never matter, so only mobile-mobile and static-mobile pairs
// are swept; the lists are nearly sorted from one step to the next, so an insertion sort
// keeps them in order in about linear time. Nothing allocates in a steady state.
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine::PhysicsDetail {

enum class SlotKind : uint8_t { Free = 0, Static = 1, Mobile = 2 };

class SweepAndPrune {
public:
    // Calls onPair(slotA, slotB) once for every pair of overlapping boxes of which at
    // least one is mobile. `boxes` and `kinds` are indexed by slot.
    template <class F>
    void FindPairs(const std::vector<Aabb>& boxes, const std::vector<SlotKind>& kinds, F&& onPair) {
        Refresh(boxes, kinds);
        auto test = [&](uint32_t a, uint32_t b) {
            if (boxes[a].Overlaps(boxes[b])) onPair(a, b);
        };
        const size_t nm = _mobile.size(), ns = _static.size();
        for (size_t i = 0; i < nm; ++i)
            for (size_t k = i + 1; k < nm && _mobile[k].min <= _mobile[i].max; ++k) test(_mobile[i].slot, _mobile[k].slot);
        // Two sorted sets: whichever box starts first scans the other set's boxes that
        // start before it ends, so each static-mobile pair is seen exactly once.
        size_t i = 0, j = 0;
        while (i < ns && j < nm) {
            if (_static[i].min < _mobile[j].min) {
                for (size_t k = j; k < nm && _mobile[k].min <= _static[i].max; ++k) test(_static[i].slot, _mobile[k].slot);
                ++i;
            } else {
                for (size_t k = i; k < ns && _static[k].min <= _mobile[j].max; ++k) test(_static[k].slot, _mobile[j].slot);
                ++j;
            }
        }
    }

    int Axis() const { return _axis; }

private:
    struct Entry {
        float min;
        float max;
        uint32_t slot;
    };
    void Refresh(const std::vector<Aabb>& boxes, const std::vector<SlotKind>& kinds);
    void ChooseAxis(const std::vector<Aabb>& boxes, const std::vector<SlotKind>& kinds);
    void Resort(std::vector<Entry>& list, bool full);

    std::vector<Entry> _static;
    std::vector<Entry> _mobile;
    std::vector<SlotKind> _membership;  // per slot: the list that holds it
    int _axis = 0;
    int _stepsSinceAxisCheck = 1 << 30;
    bool _fullSort = true;
};

}  // namespace Engine::PhysicsDetail
