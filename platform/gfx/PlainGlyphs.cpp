// Plain glyphs from the OpenType layout tables: lookup types, flags and coverages, bounds-checked.
//
// Call flow: the plan's GSUB lookups, then its GPOS lookups, each subtable (through an extension
// where there is one) taking glyphs out of the plain set or forbidding the pairs that start a ligature.
#include "platform/gfx/PlainGlyphs.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <functional>

namespace platform::gfx {

namespace {

// Lookup flags under which a lookup skips glyphs that are not marks: a pair could then be formed
// across a plain glyph, or a ligature across one.
constexpr unsigned kIgnoreBaseGlyphs = 0x0002;
constexpr unsigned kIgnoreLigatures = 0x0004;
constexpr unsigned kSkipsNonMarks = kIgnoreBaseGlyphs | kIgnoreLigatures;

constexpr unsigned kSubstitutionExtension = 7;
constexpr unsigned kPositioningExtension = 9;

std::vector<unsigned> planLookups(hb_shape_plan_t* plan, hb_tag_t table) {
    hb_set_t* set = hb_set_create();
    hb_ot_shape_plan_collect_lookups(plan, table, set);
    std::vector<unsigned> lookups;
    for (hb_codepoint_t index = HB_SET_VALUE_INVALID; hb_set_next(set, &index);) lookups.push_back(index);
    hb_set_destroy(set);
    return lookups;
}

bool hasTable(hb_face_t* face, const char* tag) {
    hb_blob_t* blob = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    const bool present = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return present;
}

bool hasFeature(hb_face_t* face, hb_tag_t table, hb_tag_t feature) {
    std::vector<hb_tag_t> tags(hb_ot_layout_table_get_feature_tags(face, table, 0, nullptr, nullptr));
    unsigned count = static_cast<unsigned>(tags.size());
    hb_ot_layout_table_get_feature_tags(face, table, 0, &count, tags.data());
    return std::find(tags.begin(), tags.begin() + count, feature) != tags.begin() + count;
}

}  // namespace

// Big-endian reads that fail, rather than read past the table, on an offset out of bounds.
class PlainGlyphs::Reader {
public:
    Reader(hb_face_t* face, hb_tag_t tag) : m_blob(hb_face_reference_table(face, tag)) {
        unsigned length = 0;
        m_data = reinterpret_cast<const std::uint8_t*>(hb_blob_get_data(m_blob, &length));
        m_size = length;
    }
    ~Reader() { hb_blob_destroy(m_blob); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool empty() const { return m_size == 0; }
    bool failed() const { return m_failed; }
    unsigned u16(std::size_t at) const {
        if (at + 2 > m_size) return fail();
        return unsigned{m_data[at]} << 8 | m_data[at + 1];
    }
    std::size_t u32(std::size_t at) const { return std::size_t{u16(at)} << 16 | u16(at + 2); }
    unsigned fail() const {
        m_failed = true;
        return 0;
    }

    // Calls visit(glyph, coverage index) for every glyph of the coverage table at `at`.
    void forEachCovered(std::size_t at, const std::function<void(unsigned, unsigned)>& visit) const {
        const unsigned format = u16(at);
        const unsigned count = u16(at + 2);
        if (format == 1) {
            for (unsigned i = 0; i < count && !m_failed; ++i) visit(u16(at + 4 + 2 * i), i);
        } else if (format == 2) {
            for (unsigned r = 0; r < count && !m_failed; ++r) {
                const std::size_t range = at + 4 + 6 * std::size_t{r};
                const unsigned first = u16(range);
                const unsigned last = u16(range + 2);
                const unsigned index = u16(range + 4);
                for (unsigned glyph = first; glyph <= last && !m_failed; ++glyph) visit(glyph, index + glyph - first);
            }
        } else {
            fail();
        }
    }

private:
    hb_blob_t* m_blob;
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    mutable bool m_failed = false;
};

PlainGlyphs::PlainGlyphs(hb_face_t* face, hb_shape_plan_t* plan, const std::vector<std::uint32_t>& candidates) {
    m_plain.assign(hb_face_get_glyph_count(face), false);
    // Marks are never plain: they attach to what comes before and are skipped by pairs.
    for (const std::uint32_t glyph : candidates) {
        if (glyph < m_plain.size()) m_candidates.push_back(glyph);
        const hb_ot_layout_glyph_class_t kind = hb_ot_layout_get_glyph_class(face, glyph);
        if (glyph < m_plain.size())
            m_plain[glyph] =
                kind == HB_OT_LAYOUT_GLYPH_CLASS_UNCLASSIFIED || kind == HB_OT_LAYOUT_GLYPH_CLASS_BASE_GLYPH;
    }
    readFace(face, plan);
}

void PlainGlyphs::readFace(hb_face_t* face, hb_shape_plan_t* plan) {
    // Apple's shaping tables, tracking, or a kerning table that the plan would apply in place of
    // GPOS kerning: none of them is read here, so nothing is plain.
    const bool gposKerns = hasFeature(face, HB_OT_TAG_GPOS, hb_tag_from_string("kern", 4));
    if (hasTable(face, "morx") || hasTable(face, "mort") || hasTable(face, "kerx") || hasTable(face, "trak") ||
        (hasTable(face, "kern") && !gposKerns)) {
        m_plain.assign(m_plain.size(), false);
        return;
    }
    const Reader substitutions(face, HB_OT_TAG_GSUB);
    const Reader positionings(face, HB_OT_TAG_GPOS);
    readLookups(substitutions, planLookups(plan, HB_OT_TAG_GSUB), false);
    readLookups(positionings, planLookups(plan, HB_OT_TAG_GPOS), true);
    if (substitutions.failed() || positionings.failed()) m_plain.assign(m_plain.size(), false);
}

void PlainGlyphs::readLookups(const Reader& table, const std::vector<unsigned>& lookups, bool positioning) {
    if (table.empty()) return;
    const std::size_t list = table.u16(8);
    for (const unsigned index : lookups) {
        const std::size_t lookup = list + table.u16(list + 2 + 2 * std::size_t{index});
        const unsigned lookupType = table.u16(lookup);
        const unsigned flags = table.u16(lookup + 2);
        const unsigned subtables = table.u16(lookup + 4);
        for (unsigned s = 0; s < subtables && !table.failed(); ++s) {
            std::size_t subtable = lookup + table.u16(lookup + 6 + 2 * std::size_t{s});
            unsigned type = lookupType;
            if (type == (positioning ? kPositioningExtension : kSubstitutionExtension)) {
                type = table.u16(subtable + 2);
                subtable += table.u32(subtable + 4);
            }
            if (positioning) readPositioning(table, type, flags, subtable);
            else readSubstitution(table, type, flags, subtable);
        }
        if (table.failed()) return;
    }
}

void PlainGlyphs::readSubstitution(const Reader& table, unsigned type, unsigned flags, std::size_t subtable) {
    switch (type) {
    case 1:  // single
    case 2:  // multiple
    case 3:  // alternate
    case 8:  // reverse chained single
        unplainCoverage(table, subtable + table.u16(subtable + 2));
        break;
    case 4: readLigatures(table, flags, subtable); break;
    case 5:
    case 6: readContext(table, type == 6, subtable); break;
    default: table.fail();
    }
}

void PlainGlyphs::readPositioning(const Reader& table, unsigned type, unsigned flags, std::size_t subtable) {
    switch (type) {
    case 1:  // single adjustment: the glyph's own advance, whatever follows
        break;
    case 2:
        // A pair that adjusts its second glyph too, or that may skip a plain glyph, depends on more
        // than the glyph after the first.
        if ((flags & kSkipsNonMarks) != 0 || table.u16(subtable + 6) != 0)
            unplainCoverage(table, subtable + table.u16(subtable + 2));
        break;
    case 3:  // cursive attachment
    case 4:  // mark to base, mark to ligature, mark to mark: the first coverage is the marks'
    case 5:
    case 6: unplainCoverage(table, subtable + table.u16(subtable + 2)); break;
    case 7:
    case 8: readContext(table, type == 8, subtable); break;
    default: table.fail();
    }
}

// A ligature of plain glyphs can only start where its first glyph is followed by its second, with
// no glyph skipped between them: that pair is forbidden and the rest stays plain.
void PlainGlyphs::readLigatures(const Reader& table, unsigned flags, std::size_t subtable) {
    const std::size_t coverage = subtable + table.u16(subtable + 2);
    const unsigned sets = table.u16(subtable + 4);
    table.forEachCovered(coverage, [&](unsigned first, unsigned index) {
        if (index >= sets) return;
        const std::size_t set = subtable + table.u16(subtable + 6 + 2 * std::size_t{index});
        const unsigned ligatures = table.u16(set);
        for (unsigned l = 0; l < ligatures && !table.failed(); ++l) {
            const std::size_t ligature = set + table.u16(set + 2 + 2 * std::size_t{l});
            const unsigned components = table.u16(ligature + 2);
            if (components < 2 || (flags & kSkipsNonMarks) != 0) {
                if (first < m_plain.size()) m_plain[first] = false;
            } else {
                m_forbidden.insert(first << 16 | table.u16(ligature + 4));
            }
        }
    });
}

// A contextual rule can fire on plain glyphs only if each of its positions could hold one; then
// the glyphs it could start at stop being plain. Rules by class (format 2) and by coverages
// (format 3) are read so; rules by glyph (format 1) are not: every glyph of their coverage stops
// being plain.
void PlainGlyphs::readContext(const Reader& table, bool chained, std::size_t subtable) {
    const unsigned format = table.u16(subtable);
    if (format == 1) unplainCoverage(table, subtable + table.u16(subtable + 2));
    else if (format == 2) readClassContext(table, chained, subtable);
    else if (format == 3) readCoverageContext(table, chained, subtable);
    else table.fail();
}

void PlainGlyphs::readClassContext(const Reader& table, bool chained, std::size_t subtable) {
    const std::size_t coverage = subtable + table.u16(subtable + 2);
    // Backtrack, input and lookahead classes; a plain context has one class definition for all three.
    const int definitions = chained ? 3 : 1;
    std::vector<std::vector<std::uint16_t>> classes;
    std::vector<std::vector<bool>> plainClasses;
    for (int d = 0; d < definitions; ++d) {
        // A missing definition (offset 0) puts every glyph in class 0.
        const std::size_t offset = table.u16(subtable + 4 + 2 * static_cast<std::size_t>(d));
        classes.push_back(offset == 0 ? std::vector<std::uint16_t>(m_plain.size(), 0)
                                      : readClasses(table, subtable + offset));
        std::vector<bool> present;
        for (const std::uint32_t glyph : m_candidates) {
            if (!m_plain[glyph]) continue;
            const std::uint16_t c = classes.back()[glyph];
            if (c >= present.size()) present.resize(c + std::size_t{1}, false);
            present[c] = true;
        }
        plainClasses.push_back(std::move(present));
    }
    const auto& inputClasses = classes[chained ? 1 : 0];
    const auto& inputPlain = plainClasses[chained ? 1 : 0];
    const auto holdsPlain = [&](int definition, unsigned c) {
        const auto& present = plainClasses[static_cast<std::size_t>(definition)];
        return c < present.size() && present[c];
    };
    const std::size_t countAt = subtable + (chained ? 10 : 6);
    const unsigned sets = table.u16(countAt);
    for (unsigned first = 0; first < sets && first < inputPlain.size() && !table.failed(); ++first) {
        const unsigned setOffset = table.u16(countAt + 2 + 2 * std::size_t{first});
        if (setOffset == 0 || !inputPlain[first]) continue;
        const std::size_t set = subtable + setOffset;
        const unsigned rules = table.u16(set);
        bool fires = false;
        for (unsigned r = 0; r < rules && !fires && !table.failed(); ++r) {
            std::size_t at = set + table.u16(set + 2 + 2 * std::size_t{r});
            bool possible = true;
            if (!chained) {
                const unsigned glyphs = table.u16(at);
                for (unsigned i = 1; i < glyphs; ++i)
                    possible = possible && holdsPlain(0, table.u16(at + 4 + 2 * std::size_t{i - 1}));
            } else {
                for (int sequence = 0; sequence < 3; ++sequence) {  // backtrack, input after the first, lookahead
                    const unsigned count = table.u16(at);
                    const unsigned listed = sequence == 1 && count > 0 ? count - 1 : count;
                    for (unsigned i = 0; i < listed; ++i)
                        possible = possible && holdsPlain(sequence, table.u16(at + 2 + 2 * std::size_t{i}));
                    at += 2 + 2 * std::size_t{listed};
                }
            }
            fires = possible;
        }
        if (!fires) continue;
        table.forEachCovered(coverage, [&](unsigned glyph, unsigned) {
            if (glyph < m_plain.size() && inputClasses[glyph] == first) m_plain[glyph] = false;
        });
    }
}

void PlainGlyphs::readCoverageContext(const Reader& table, bool chained, std::size_t subtable) {
    std::vector<std::size_t> positions;
    std::size_t firstInput = 0;
    std::size_t at = subtable + 2;
    if (!chained) {
        const unsigned count = table.u16(at);
        for (unsigned i = 0; i < count; ++i) positions.push_back(subtable + table.u16(at + 4 + 2 * std::size_t{i}));
        if (count == 0) return;
        firstInput = positions.front();
    } else {
        for (int sequence = 0; sequence < 3; ++sequence) {  // backtrack, input, lookahead
            const unsigned count = table.u16(at);
            for (unsigned i = 0; i < count; ++i) {
                const std::size_t coverage = subtable + table.u16(at + 2 + 2 * std::size_t{i});
                if (sequence == 1 && i == 0) firstInput = coverage;
                positions.push_back(coverage);
            }
            if (sequence == 1 && count == 0) return;
            at += 2 + 2 * std::size_t{count};
        }
    }
    for (const std::size_t coverage : positions)
        if (!coversPlain(table, coverage)) return;
    unplainCoverage(table, firstInput);
}

// The class of every glyph under the class definition at `at`; 0 for the glyphs it does not list.
std::vector<std::uint16_t> PlainGlyphs::readClasses(const Reader& table, std::size_t at) const {
    std::vector<std::uint16_t> classes(m_plain.size(), 0);
    const auto set = [&](unsigned glyph, unsigned c) {
        if (glyph < classes.size()) classes[glyph] = static_cast<std::uint16_t>(c);
    };
    const unsigned format = table.u16(at);
    if (format == 1) {
        const unsigned start = table.u16(at + 2);
        const unsigned count = table.u16(at + 4);
        for (unsigned i = 0; i < count && !table.failed(); ++i) set(start + i, table.u16(at + 6 + 2 * std::size_t{i}));
    } else if (format == 2) {
        const unsigned ranges = table.u16(at + 2);
        for (unsigned r = 0; r < ranges && !table.failed(); ++r) {
            const std::size_t range = at + 4 + 6 * std::size_t{r};
            const unsigned last = table.u16(range + 2);
            const unsigned c = table.u16(range + 4);
            for (unsigned glyph = table.u16(range); glyph <= last && glyph < classes.size(); ++glyph) set(glyph, c);
        }
    } else {
        table.fail();
    }
    return classes;
}

void PlainGlyphs::unplainCoverage(const Reader& table, std::size_t coverage) {
    table.forEachCovered(coverage, [this](unsigned glyph, unsigned) {
        if (glyph < m_plain.size()) m_plain[glyph] = false;
    });
}

bool PlainGlyphs::coversPlain(const Reader& table, std::size_t coverage) const {
    bool found = false;
    table.forEachCovered(coverage, [&](unsigned glyph, unsigned) { found = found || plain(glyph); });
    return found;
}

}  // namespace platform::gfx
