// Which glyphs of a face shape plainly under one shaping plan, read from its GSUB and GPOS lookups.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

typedef struct hb_face_t hb_face_t;
typedef struct hb_shape_plan_t hb_shape_plan_t;

namespace platform::gfx {

// The candidates are the glyphs of the characters that runs of plain glyphs may hold; nothing else
// can be in such a run while no substitution fires. A candidate is plain when no substitution of the plan can start at it and its position changes only
// by single and pair adjustments, so that in a run of plain glyphs each advance depends on the
// glyph itself and the one after it alone. A ligature that starts a forbidden pair is the one
// substitution allowed through: the pair then has to be laid out. The reading is conservative:
// whatever it cannot rule out (an unknown lookup type, a malformed table, a contextual rule whose
// every position a plain glyph could fill) makes the glyphs concerned not plain.
class PlainGlyphs {
public:
    PlainGlyphs(hb_face_t* face, hb_shape_plan_t* plan, const std::vector<std::uint32_t>& candidates);

    bool plain(std::uint32_t glyph) const { return glyph < m_plain.size() && m_plain[glyph]; }
    // Whether first followed by second may start a substitution (a ligature of them and more).
    bool forbiddenPair(std::uint32_t first, std::uint32_t second) const {
        return m_forbidden.count(first << 16 | second) != 0;
    }

private:
    class Reader;

    void readFace(hb_face_t* face, hb_shape_plan_t* plan);
    void readLookups(const Reader& table, const std::vector<unsigned>& lookups, bool positioning);
    void readSubstitution(const Reader& table, unsigned type, unsigned flags, std::size_t subtable);
    void readPositioning(const Reader& table, unsigned type, unsigned flags, std::size_t subtable);
    void readLigatures(const Reader& table, unsigned flags, std::size_t subtable);
    void readContext(const Reader& table, bool chained, std::size_t subtable);
    void readClassContext(const Reader& table, bool chained, std::size_t subtable);
    void readCoverageContext(const Reader& table, bool chained, std::size_t subtable);
    std::vector<std::uint16_t> readClasses(const Reader& table, std::size_t at) const;
    void unplainCoverage(const Reader& table, std::size_t coverage);
    bool coversPlain(const Reader& table, std::size_t coverage) const;

    std::vector<std::uint32_t> m_candidates;
    std::vector<bool> m_plain;  // by glyph
    std::unordered_set<std::uint32_t> m_forbidden;  // first << 16 | second
};

}  // namespace platform::gfx
