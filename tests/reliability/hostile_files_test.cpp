/*
 * Puts paths that are not regular files in front of the clip cache and the interface font loader,
 * and damaged copies of the default font in front of the loader alone, then checks the result and
 * the line each gives. Hostile makes the odd paths for both tests. For the damaged fonts,
 * DefaultFont reads the real file and maps its tables, each mutant changes bytes in a copy of its
 * own through FontFile, and the copy is written to disk for UiFont to build from. The font half is
 * compiled only with CROSSING_HAVE_WINDOW.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/clip_cache.h"
#include "platform/runtime/dev_log.h"
#include "support/temp_folder.h"
#if defined(CROSSING_HAVE_WINDOW)
#include "platform/render/ui_font.h"
#endif

namespace crossing::testing {
namespace {

namespace fs = std::filesystem;

// Files that are no regular file, each where a reader would block, never end or fail oddly.
std::map<std::string, fs::path> Hostile(const fs::path& folder, const std::string& name) {
    const fs::path fifo = folder / ("fifo-" + name);
    const fs::path directory = folder / ("folder-" + name);
    ::mkfifo(fifo.c_str(), 0600);
    fs::create_directories(directory);
    // The keys double as the wording the tests expect, as in "is a FIFO, not a regular file", so a
    // changed key changes the message looked for.
    return {{"a FIFO", fifo}, {"a device", "/dev/zero"}, {"a folder", directory}};
}

// A clip's cache file that is no regular file: the clip is made, with one line, and nothing blocks.
TEST(HostileFiles, ACacheFileThatIsNoRegularFileIsMadeAgainWithoutWaiting) {
    const fs::path folder = TempFolder("hostile-cache");
    for (const auto& [kind, path] : Hostile(folder, "cache")) {
        SCOPED_TRACE(kind);
        platform::DevLog log{false};
        // Drops the leading "a ", so "a FIFO" gives sound-FIFO. Each kind has its own cache folder
        // and meets no file left by the kind before.
        const fs::path sound = folder / ("sound-" + kind.substr(2));
        fs::create_directories(sound);
        platform::ClipCache cache(sound, 1, log);
        const fs::path file = cache.FileOf("tone", 2);
        // The device node cannot be moved into the folder, so a link stands in for it; the FIFO
        // and the folder are renamed to the very name the cache will look up.
        if (path.string().starts_with("/dev"))
            fs::create_symlink(path, file);
        else
            fs::rename(path, file);
        auto loading = std::async(std::launch::async, [&] {
            return cache.Load("tone", 2, 3, [] { return std::vector<std::int16_t>{1, 2, 3}; });
        });
        ASSERT_EQ(loading.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the reader blocked";
        // Only the maker passed to Load can give 1, 2, 3: the planted file holds no such samples,
        // and /dev/zero would give zeros.
        EXPECT_EQ(loading.get(), (std::vector<std::int16_t>{1, 2, 3}));
        // Stops here on an empty log, as the next line indexes its first entry.
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_NE(log.Lines()[0].find("is " + kind + ", not a regular file"), std::string::npos) << log.Lines()[0];
    }
}

#if defined(CROSSING_HAVE_WINDOW)

// Its first character, 关, is the one the fallback check looks up at the end, so it has to stay in
// this text for that check to mean anything.
constexpr const char* kInterfaceText = "关卡1开始 任务失败 最高分 继续从LV 设置 Settings 0123456789";

// The default font, its first face's tables by tag.
struct FontFile {
    std::vector<unsigned char> bytes;
    // Offsets count from the start of the file, not of the face, so they index bytes directly.
    std::map<std::string, std::uint32_t> tables;

    // Reads size bytes, at most 4, as a big-endian number: 01 02 gives 1, then 1 << 8 | 2 = 258.
    // The range is not checked, so it must lie within bytes.
    std::uint32_t Big(std::uint32_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) value = value << 8 | bytes[at + static_cast<std::uint32_t>(i)];
        return value;
    }
    // The reverse of Big, filled from the last byte back: 0x7fff in 2 bytes puts ff at at + 1,
    // then 7f at at. Higher bits that do not fit are dropped.
    void Put(std::uint32_t at, std::uint32_t value, int size) {
        for (int i = size - 1; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::uint32_t>(i)] = value & 0xff;
    }
    // Where glyph g's outline starts.
    std::uint32_t Glyph(std::uint32_t g) const {
        // This field of head picks the form of loca: 4-byte offsets, or 2-byte ones holding half
        // the offset, so a short entry of 100 means byte 200 of glyf.
        const bool longOffsets = Big(tables.at("head") + 50, 2) != 0;
        const std::uint32_t loca = tables.at("loca");
        return tables.at("glyf") + (longOffsets ? Big(loca + 4 * g, 4) : 2 * Big(loca + 2 * g, 2));
    }
};

std::optional<FontFile> DefaultFont() {
    std::ifstream in(platform::UiFont::kDefaultPath, std::ios::binary);
    if (!in) return std::nullopt;
    FontFile font{std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), {}};
    // In a font collection the first face's offset follows the 4-byte tag, version and face count,
    // hence byte 12. A plain single-face font has no such field and would be misread here.
    const std::uint32_t face = font.Big(12, 4);
    for (std::uint32_t t = 0; t < font.Big(face + 4, 2); ++t) {
        // Table records of 16 bytes follow the face's 12-byte header, with the tag first and the
        // offset 8 bytes in. For a face at 32, record 1 starts at 60 and its offset is at 68.
        const std::uint32_t record = face + 12 + 16 * t;
        font.tables[std::string(font.bytes.begin() + record, font.bytes.begin() + record + 4)] =
            font.Big(record + 8, 4);
    }
    return font;
}

// Damaged copies of the default font: one byte flipped in each table the rasteriser trusts,
// composite glyphs made of themselves, outlines claiming the most contours. Each either draws or
// gives the fallback with the same one line as a missing font; none takes the program down.
TEST(HostileFiles, ADamagedFontFallsBackWithOneLineAndNeverCrashes) {
    const std::optional<FontFile> real = DefaultFont();
    if (!real) GTEST_SKIP() << "no default font";
    struct Mutant {
        const char* name;
        std::function<void(FontFile&)> damage;
        // False accepts either outcome, but a mutant that does fall back is still held to the same
        // line.
        bool mustFallBack;
    };
    // The glyphs of the printable ASCII range and more: every face keeps them first.
    const auto eachGlyph = [](FontFile& f, const std::function<void(std::uint32_t)>& damage) {
        // Looking up each start between writes works because these mutants write at outlines in
        // glyf and leave loca as it was.
        for (std::uint32_t g = 1; g < 400; ++g) damage(f.Glyph(g));
    };
    const Mutant mutants[] = {
        // The smallest crash: short offsets read as long ones.
        {"head indexToLocFormat", [](FontFile& f) { f.bytes[f.tables.at("head") + 51] ^= 1; }, true},
        {"head unitsPerEm 0", [](FontFile& f) { f.Put(f.tables.at("head") + 18, 0, 2); }, false},
        {"loca one offset", [](FontFile& f) { f.bytes[f.tables.at("loca") + 4 * 40 + 1] ^= 0xff; }, true},
        {"loca past the end",
         [](FontFile& f) {
             // As a signed 32-bit number this is 15 below the largest, so adding a table's start
             // to it can overflow as well as pass the end.
             for (std::uint32_t g = 1; g < 400; ++g) f.Put(f.tables.at("loca") + 4 * g, 0x7ffffff0, 4);
         },
         false},
        {"glyf the most contours", [&](FontFile& f) { eachGlyph(f, [&](std::uint32_t at) { f.Put(at, 0x7fff, 2); }); },
         false},
        {"glyf end points", [&](FontFile& f) { eachGlyph(f, [&](std::uint32_t at) { f.Put(at + 10, 0xffff, 2); }); },
         false},
        {"glyf composite loops",
         [&](FontFile& f) {
             for (std::uint32_t g = 1; g < 400; ++g) {
                 const std::uint32_t at = f.Glyph(g);
                 // Read as signed this is -1 contours, which marks a composite glyph.
                 f.Put(at, 0xffff, 2);
                 // The component list starts after the 10-byte glyph header; flags of 0 mean that
                 // no further component follows.
                 f.Put(at + 10, 0, 2);
                 // The component is the glyph itself, so following it without a limit on depth
                 // would never end.
                 f.Put(at + 12, g, 2);
             }
         },
         true},
        {"cmap subtable offset", [](FontFile& f) { f.bytes[f.tables.at("cmap") + 9] ^= 0xff; }, true},
        {"cmap segment count",
         [](FontFile& f) { f.bytes[f.tables.at("cmap") + f.Big(f.tables.at("cmap") + 8, 4) + 6] ^= 0xff; }, false},
        {"maxp glyph count", [](FontFile& f) { f.Put(f.tables.at("maxp") + 4, 0xffff, 2); }, false},
    };
    const fs::path folder = TempFolder("hostile-font");
    for (const Mutant& mutant : mutants) {
        SCOPED_TRACE(mutant.name);
        // A fresh copy each time, so that damage does not add up from one mutant to the next.
        FontFile damaged = *real;
        mutant.damage(damaged);
        const fs::path path = folder / (std::string(mutant.name) + ".ttc");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before UiFont opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(damaged.bytes.data()),
                   static_cast<std::streamsize>(damaged.bytes.size()));
        platform::UiFont font(path.string());
        font.Want(kInterfaceText);
        ImFontAtlas atlas;
        // An empty line means the damaged font was taken; otherwise it is the reason for the
        // fallback. Pick must give a font in both cases.
        const std::string line = font.Build(atlas, 1.0f);
        EXPECT_NE(font.Pick(24.0f), nullptr);
        if (mutant.mustFallBack || !line.empty()) {
            // rfind from position 0 matches only at the start, so the line has to begin with these
            // words.
            EXPECT_EQ(line.rfind("The interface font " + path.string() + " ", 0), 0u) << line;
            EXPECT_NE(line.find("; Chinese text will not show."), std::string::npos) << line;
            EXPECT_FALSE(font.HasGlyph(0x5173));  // 关
        }
    }
    for (const auto& [kind, path] : Hostile(folder, "font")) {
        SCOPED_TRACE(kind);
        platform::UiFont font(path.string());
        ImFontAtlas atlas;
        // The reason is known here, so the whole line is compared, not just its start and end as
        // for the mutants.
        EXPECT_EQ(font.Build(atlas, 1.0f), "The interface font " + path.string() + " is " + kind +
                                               ", not a regular file; Chinese text will not show.");
        EXPECT_NE(font.Pick(24.0f), nullptr);
    }
}

#endif

}  // namespace
}  // namespace crossing::testing
