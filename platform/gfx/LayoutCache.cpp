// The least-recently-used layout store: a list in use order and a hash index into it.
#include "platform/gfx/LayoutCache.h"

#include <functional>
#include <utility>

namespace platform::gfx {

// A hit splices its entry to the front of the list, so a full store drops the one at the back;
// splicing keeps iterators valid, so the index needs no update on a hit.
std::size_t LayoutCache::KeyHash::operator()(const KeyView& key) const {
    const std::size_t text = std::hash<std::u16string_view>()(key.text);
    const std::size_t rest =
        key.font * 0x9e3779b97f4a7c15ULL ^ static_cast<std::size_t>(key.maxWidth + 1) * 0xff51afd7ed558ccdULL;
    return text ^ (rest + (text << 6) + (text >> 2));
}

// At least 1, so that a full list always has a back entry for insert to evict.
LayoutCache::LayoutCache(std::size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) {}

LayoutCache::~LayoutCache() = default;

CachedText* LayoutCache::find(const KeyView& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->text.get();
}

// The shared pointer keeps the text alive even if its entry is evicted later.
std::shared_ptr<CachedText> LayoutCache::findShared(const KeyView& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end()) return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->text;
}

CachedText& LayoutCache::insert(Key key, std::shared_ptr<CachedText> text) {
    if (m_entries.size() >= m_capacity) {
        // The index is cleared first, while the list entry still holds the key to erase by.
        m_index.erase(m_entries.back().key);
        m_entries.pop_back();
    }
    m_entries.emplace_front(std::move(key), std::move(text));
    m_index.emplace(m_entries.front().key, m_entries.begin());
    return *m_entries.front().text;
}

}  // namespace platform::gfx
