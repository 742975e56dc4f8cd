// Fuzzes the bitmap-font reader on the headless engine: the input is the ".fnt" text, written
// beside copies of the fixture font's page images so that its pages can load.
#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "framework/text.h"
#include "fuzz/fuzz_support.h"
#include "platform/engine/engine.h"

#include <cstdint>
#include <filesystem>

namespace {

struct Engine {
    Engine()
    {
        // Failed loads log a line each: keep them off the disk.
        zelc::TDebugLog::instance()->mFile = std::fopen("/dev/null", "w");
        engine.InitWindowed(nullptr, true);
        // Only the 2D objects the font needs: init's own font atlas would be scanned for leaks
        // after every input.
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->mScreen2D = new CTVScreen2DImmediate;
        zelc::gScreen2D->mTextureFactory = new CTVTextureFactory;
        folder = fuzz_support::scratchPath("font");
        std::filesystem::create_directories(folder);
        for (const char* page : {"small_0.png", "small_1.png"})
            std::filesystem::copy_file(std::filesystem::path(SORVANE_FIXTURES_DIR) / "framework/fonts" / page,
                                       std::filesystem::path(folder) / page,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    CTVEngine engine;
    std::string folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Engine setup;
    const std::string path = setup.folder + "/font.fnt";
    fuzz_support::writeScratch(path, std::string_view(reinterpret_cast<const char*>(data), size));

    zelc::TText text;
    if (text.loadFont(path)) {
        // Every glyph the index names is one of the font's, and measuring reads only those.
        for (zelc::TText::Glyph* glyph : text.mGlyphIndex)
            if (glyph && (glyph < text.mGlyphs.data() || glyph >= text.mGlyphs.data() + text.mGlyphs.size()))
                std::abort();
        std::wstring sample = L"\tAB \x00C8\n";
        sample += static_cast<wchar_t>(text.mGlyphIndex.size());
        text.getWidth(sample, 1.0f);
        text.draw(10.0f, 10.0f, sample, 0xFFFFFFFFu, 1.0f);
    }
    zelc::gScreen2D->mTextureFactory->DeleteAll(true);
    return 0;
}
