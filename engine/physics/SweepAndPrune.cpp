/*
 * Maintains the two sorted lists that FindPairs sweeps. Refresh runs before each sweep: it may
 * pick a new axis, syncs the lists with the slot kinds, reloads the bounds and only then sorts,
 * since the order depends on fresh bounds. Both input vectors are indexed by slot and must have
 * matching lengths.
 */
#include "engine/physics/SweepAndPrune.h"

#include <algorithm>

namespace Engine::PhysicsDetail {
namespace {

constexpr int kAxisCheckInterval = 32;
constexpr size_t kFullSortAdditions = 32;  // more new boxes than this: sort from scratch

}  // namespace

void SweepAndPrune::ChooseAxis(const std::vector<Aabb>& boxes, const std::vector<SlotKind>& kinds) {
    // The axis along which the box centres spread most separates the most pairs.
    Vector3 sum(0), sumSq(0);
    float count = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (kinds[i] == SlotKind::Free) continue;
        const Vector3 c = (boxes[i].min + boxes[i].max) * 0.5f;
        sum += c;
        sumSq += c * c;
        count += 1;
    }
    if (count < 2) return;
    // Mean of the squares minus square of the mean: centres at 0 and 4 give 8 - 4 = 4.
    const Vector3 variance = sumSq / count - (sum / count) * (sum / count);
    int best = 0;
    for (int a = 1; a < 3; ++a)
        if (variance[a] > variance[best]) best = a;
    // Switching costs a full sort; only switch for a clear gain.
    if (best != _axis && variance[best] > 1.5f * variance[_axis]) {
        _axis = best;
        // The lists are ordered by the old axis, so their order says little about the new one.
        _fullSort = true;
    }
}

void SweepAndPrune::Resort(std::vector<Entry>& list, bool full) {
    auto less = [](const Entry& a, const Entry& b) { return a.min < b.min; };
    if (full) {
        std::sort(list.begin(), list.end(), less);
        return;
    }
    for (size_t i = 1; i < list.size(); ++i) {
        if (!less(list[i], list[i - 1])) continue;
        const Entry moving = list[i];
        size_t k = i;
        while (k > 0 && less(moving, list[k - 1])) {
            list[k] = list[k - 1];
            --k;
        }
        list[k] = moving;
    }
}

void SweepAndPrune::Refresh(const std::vector<Aabb>& boxes, const std::vector<SlotKind>& kinds) {
    // The counter starts far above the interval, so the first call already checks the axis.
    if (++_stepsSinceAxisCheck >= kAxisCheckInterval) {
        _stepsSinceAxisCheck = 0;
        ChooseAxis(boxes, kinds);
    }
    if (_membership.size() < kinds.size()) _membership.resize(kinds.size(), SlotKind::Free);

    // Drop boxes whose slot was freed or changed list, then add the ones not yet listed.
    auto prune = [&](std::vector<Entry>& list, SlotKind kind) {
        std::erase_if(list, [&](const Entry& e) {
            if (kinds[e.slot] == kind) return false;
            // Clearing the membership lets the loop below add a slot that switched between static
            // and mobile to its new list.
            _membership[e.slot] = SlotKind::Free;
            return true;
        });
    };
    prune(_static, SlotKind::Static);
    prune(_mobile, SlotKind::Mobile);
    size_t addedStatic = 0, addedMobile = 0;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] == SlotKind::Free || _membership[i] == kinds[i]) continue;
        _membership[i] = kinds[i];
        if (kinds[i] == SlotKind::Static) {
            // The zero bounds are placeholders, overwritten below before the sort.
            _static.push_back({0, 0, static_cast<uint32_t>(i)});
            ++addedStatic;
        } else {
            _mobile.push_back({0, 0, static_cast<uint32_t>(i)});
            ++addedMobile;
        }
    }

    const int axis = _axis;
    for (Entry& e : _static) {
        e.min = boxes[e.slot].min[axis];
        e.max = boxes[e.slot].max[axis];
    }
    for (Entry& e : _mobile) {
        e.min = boxes[e.slot].min[axis];
        e.max = boxes[e.slot].max[axis];
    }
    // Each new entry starts at the end and may have to pass the whole list, so a large batch is
    // cheaper to sort from scratch.
    Resort(_static, _fullSort || addedStatic > kFullSortAdditions);
    Resort(_mobile, _fullSort || addedMobile > kFullSortAdditions);
    _fullSort = false;
}

}  // namespace Engine::PhysicsDetail
