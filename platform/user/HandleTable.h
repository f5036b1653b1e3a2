// Generation-checked slots that turn records into opaque handles and refuse stale or forged ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/user/Failure.h"
#include "platform/user/HandleTags.h"

namespace platform::user {

// A handle packs the slot index (low 24 bits, plus one so that no handle is null) with the slot's
// generation (next 24 bits) above a tag; freeing a slot bumps its generation so old handles go stale.
template <typename Record>
class HandleTable {
public:
    explicit HandleTable(std::uint64_t tag) : m_tag(tag) {}

    std::uintptr_t insert(std::unique_ptr<Record> record) {
        std::size_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = m_slots.size();
            m_slots.push_back({});
        }
        // A free slot is empty, and every index fits the handle's index bits.
        PELLITON_ASSERT(record && !m_slots[index].record && index < kIndexMask);
        m_slots[index].record = std::move(record);
        return encode(index, m_slots[index].generation);
    }

    Record* find(std::uintptr_t handle) const {
        const std::uint64_t value = handle;
        if ((value >> kTagShift) != m_tag) return nullptr;
        const std::uint64_t low = value & kIndexMask;
        if (low == 0 || low > m_slots.size()) return nullptr;
        const Slot& slot = m_slots[low - 1];
        if (((value >> kIndexBits) & kGenerationMask) != slot.generation) return nullptr;
        return slot.record.get();
    }

    // Takes the record out; the handle is stale from now on.
    std::unique_ptr<Record> remove(std::uintptr_t handle) {
        if (!find(handle)) return nullptr;
        const std::size_t index = (handle & kIndexMask) - 1;
        Slot& slot = m_slots[index];
        PELLITON_ASSERT(slot.record != nullptr);
        slot.generation = (slot.generation + 1) & kGenerationMask;
        if (slot.generation == 0) slot.generation = 1;
        m_free.push_back(index);
        return std::move(slot.record);
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : m_slots)
            if (slot.record) visit(*slot.record);
    }

    // Drops every record; the generations move on so that no earlier handle comes back to life.
    void clear() {
        for (std::size_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].record) remove(encode(i, m_slots[i].generation));
    }

private:
    static constexpr int kIndexBits = 24;
    static constexpr std::uint64_t kIndexMask = (1ull << kIndexBits) - 1;
    static constexpr std::uint64_t kGenerationMask = (1ull << kIndexBits) - 1;

    struct Slot {
        std::unique_ptr<Record> record;
        std::uint64_t generation = 1;
    };

    std::uintptr_t encode(std::size_t index, std::uint64_t generation) const {
        return static_cast<std::uintptr_t>((m_tag << kTagShift) | (generation << kIndexBits) | (index + 1));
    }

    std::uint64_t m_tag;
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_free;
};

}  // namespace platform::user
