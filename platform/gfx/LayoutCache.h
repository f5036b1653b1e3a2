// A bounded least-recently-used store of shaped one-line texts, keyed by font, text and ellipsis width.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/gfx/CachedText.h"

namespace platform::gfx {

// Painting the same cells again (a drag step repaints every visible row) finds their layouts already
// shaped and broken into lines; only a text or an ellipsis width not seen lately is laid out anew.
class LayoutCache {
public:
    struct Key {
        std::size_t font = 0;
        std::u16string text;
        int maxWidth = -1;  // -1: no ellipsis
        friend bool operator==(const Key&, const Key&) = default;
    };
    // A key by reference, so that a lookup that hits copies no text.
    struct KeyView {
        std::size_t font = 0;
        std::u16string_view text;
        int maxWidth = -1;
    };

    explicit LayoutCache(std::size_t capacity);
    ~LayoutCache();
    LayoutCache(const LayoutCache&) = delete;
    LayoutCache& operator=(const LayoutCache&) = delete;

    // The text stored under key, now the most recent; null when there is none.
    CachedText* find(const KeyView& key);
    std::shared_ptr<CachedText> findShared(const KeyView& key);
    // Stores a text under a key not yet present, evicting the oldest at capacity. Several keys may share
    // one text: ellipsis widths that cut a line at the same place.
    CachedText& insert(Key key, std::shared_ptr<CachedText> text);
    std::size_t size() const { return m_entries.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.font, key.text, key.maxWidth}); }
        std::size_t operator()(const KeyView& key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& key) { return {key.font, key.text, key.maxWidth}; }
        static const KeyView& view(const KeyView& key) { return key; }
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            const KeyView& x = view(a);
            const KeyView& y = view(b);
            return x.font == y.font && x.maxWidth == y.maxWidth && x.text == y.text;
        }
    };
    struct Entry {
        Entry(Key k, std::shared_ptr<CachedText> t) : key(std::move(k)), text(std::move(t)) {}
        Key key;
        std::shared_ptr<CachedText> text;
    };
    using Entries = std::list<Entry>;

    std::size_t m_capacity;
    Entries m_entries;  // most recent first
    std::unordered_map<Key, Entries::iterator, KeyHash, KeyEqual> m_index;
};

}  // namespace platform::gfx
