/*
 * Walks a font's table directory by hand and returns the first problem it meets, before
 * stb_truetype is started on the bytes. The order matters: each length test comes before the reads
 * that rely on it, from the file header to the directory, then the single tables, then the glyph
 * index, which spans several tables. The byte readers index the vector without bounds checks, so a
 * new read needs its own test first. Offsets come from the file as 32-bit values and are added in
 * 64 bits, where the sums cannot wrap.
 */
#include "platform/render/font_check.h"

#include <cstdint>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace crossing::platform {

namespace {

constexpr std::size_t kDirectoryHeader = 12;
constexpr std::size_t kTableRecord = 16;
constexpr std::uint32_t kCollectionTag = 0x74746366;  // "ttcf"

// Numbers are stored high byte first. The four bytes from `at` on must exist.
std::uint32_t Big32(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

std::uint32_t Big16(const std::vector<unsigned char>& b, std::size_t at) {
    return std::uint32_t{b[at]} << 8 | b[at + 1];
}

bool IsFontTag(std::uint32_t tag) {
    return tag == 0x00010000 || tag == 0x74727565 /* "true" */ || tag == 0x4F54544F /* "OTTO" */;
}

constexpr std::uint32_t Tag(const char (&name)[5]) {
    return std::uint32_t(name[0]) << 24 | std::uint32_t(name[1]) << 16 | std::uint32_t(name[2]) << 8 |
           std::uint32_t(name[3]);
}

// The least length of the tables stb_truetype reads at fixed places, unchecked.
std::uint64_t LeastLength(std::uint32_t tag) {
    // LocationsFit reads two bytes at 50 in this table and two at 4 in maxp, both inside the
    // lengths asked for here.
    if (tag == Tag("head")) return 54;
    if (tag == Tag("hhea")) return 36;
    if (tag == Tag("maxp")) return 6;
    if (tag == Tag("cmap")) return 4;
    return 0;
}

// The character map's subtables lie inside it.
bool CharacterMapFits(const std::vector<unsigned char>& b, std::uint64_t at, std::uint64_t length) {
    // The caller has already required 4 bytes, so the count at 2 can be read. Two subtables then
    // need 4 + 2 * 8 = 20 bytes.
    const std::uint64_t subtables = Big16(b, at + 2);
    if (4 + 8 * subtables > length) return false;
    for (std::uint64_t i = 0; i < subtables; ++i)
        if (std::uint64_t{Big32(b, at + 4 + 8 * i + 4)} + 4 > length) return false;
    return true;
}

struct Table {
    std::uint64_t at = 0;
    std::uint64_t length = 0;
    bool found = false;
};

// Every glyph's outline, as the index to locations gives it, lies inside the glyph table in
// order: the rasteriser reads outlines at those offsets unchecked.
bool LocationsFit(const std::vector<unsigned char>& b, const Table& head, const Table& maxp, const Table& loca,
                  const Table& glyf) {
    if (!loca.found || !glyf.found) return true;  // an outline font of another kind
    const bool longOffsets = Big16(b, head.at + 50) != 0;
    const std::uint64_t glyphs = Big16(b, maxp.at + 4);
    const std::uint64_t size = longOffsets ? 4 : 2;
    // There is one entry more than there are glyphs: the last one marks where the last outline
    // ends.
    if ((glyphs + 1) * size > loca.length) return false;
    std::uint64_t previous = 0;
    for (std::uint64_t g = 0; g <= glyphs; ++g) {
        const std::uint64_t at = loca.at + g * size;
        // Short entries hold half the offset: a stored 18 means byte 36.
        const std::uint64_t offset = longOffsets ? Big32(b, at) : 2 * std::uint64_t{Big16(b, at)};
        // Equal neighbours pass, as they stand for a glyph with no outline.
        if (offset < previous || offset > glyf.length) return false;
        previous = offset;
    }
    return true;
}

}  // namespace

std::string FontProblem(const std::vector<unsigned char>& bytes, int face) {
    if (bytes.empty()) return "is empty";
    if (bytes.size() < kDirectoryHeader) return "is too short to be a font";
    std::uint64_t start = 0;
    if (Big32(bytes, 0) == kCollectionTag) {
        // A collection lists its face offsets after 12 bytes, so face 1 has its entry at byte 16.
        // A negative face wraps round here, but the next test refuses it before the record is
        // used.
        const std::uint64_t record = kDirectoryHeader + 4 * static_cast<std::uint64_t>(face);
        if (face < 0 || static_cast<std::uint64_t>(face) >= Big32(bytes, 8) || record + 4 > bytes.size())
            return "has no face " + std::to_string(face);
        start = Big32(bytes, record);
    } else if (face != 0) {
        return "has no face " + std::to_string(face);
    }
    // A collection's offset can point anywhere, so it is held against the size before the tag
    // there is read.
    if (start + kDirectoryHeader > bytes.size() || !IsFontTag(Big32(bytes, start)))
        return "is not a TrueType or OpenType font";
    const std::uint64_t tables = Big16(bytes, start + 4);
    // Ten tables need 12 + 10 * 16 = 172 bytes from the start of the face.
    if (start + kDirectoryHeader + tables * kTableRecord > bytes.size()) return "is cut short";
    Table head, maxp, loca, glyf;
    for (std::uint64_t t = 0; t < tables; ++t) {
        const std::size_t record = start + kDirectoryHeader + t * kTableRecord;
        const std::uint32_t tag = Big32(bytes, record);
        const std::uint64_t at = Big32(bytes, record + 8);
        const std::uint64_t length = Big32(bytes, record + 12);
        // Has to come before the character map test, which relies on at least 4 bytes lying inside
        // the file.
        if (at + length > bytes.size() || length < LeastLength(tag)) return "is cut short";
        if (tag == Tag("cmap") && !CharacterMapFits(bytes, at, length)) return "has a broken character map";
        for (const auto& [wanted, table] : {std::pair{Tag("head"), &head}, std::pair{Tag("maxp"), &maxp},
                                            std::pair{Tag("loca"), &loca}, std::pair{Tag("glyf"), &glyf}})
            if (tag == wanted) *table = {at, length, true};
    }
    // LocationsFit reads head and maxp without asking whether they were found, so both are
    // required here.
    if (head.found && maxp.found && !LocationsFit(bytes, head, maxp, loca, glyf)) return "has a broken glyph index";
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes.data(), static_cast<int>(start)) == 0) return "lacks the tables a font needs";
    return "";
}

}  // namespace crossing::platform
