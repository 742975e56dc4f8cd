// Fuzzes the bitmap-font reader on the headless engine: the input is the ".fnt" text, written
// to a folder that holds small stand-ins for every page image the seed fonts name, so that
// their pages load quickly and the glyph lines are reached.
#include "framework/screen2d.h"
#include "framework/text.h"
#include "fuzz/fuzz_support.h"
#include "platform/engine/engine.h"

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct Setup {
    Setup()
    {
        fuzz_support::quietLog();
        engine.InitWindowed(nullptr, true);
        // Only the 2D objects the font needs: init's own font atlas would be scanned for leaks
        // after every input.
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->mScreen2D = new CTVScreen2DImmediate;
        zelc::gScreen2D->mTextureFactory = new CTVTextureFactory;
        folder = fuzz_support::scratchPath("font");
        fs::create_directories(folder);
        const fs::path fixtures = fs::path(SORVANE_FIXTURES_DIR) / "framework/fonts";
        for (const char* page : {"small_0.png", "small_1.png"})
            fs::copy_file(fixtures / page, fs::path(folder) / page, fs::copy_options::overwrite_existing);
    }
    // Every page image in a seed folder gets a small stand-in of the same name.
    void addStandIns(const fs::path& seeds)
    {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(seeds, error))
            if (entry.path().extension() == ".png")
                fs::copy_file(fs::path(SORVANE_FIXTURES_DIR) / "framework/fonts/small_0.png",
                              fs::path(folder) / entry.path().filename(),
                              fs::copy_options::overwrite_existing, error);
    }

    CTVEngine engine;
    std::string folder;
};

Setup& setup()
{
    static Setup instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i < *argc; ++i) {
        std::error_code error;
        if ((*argv)[i][0] != '-' && fs::is_directory((*argv)[i], error))
            setup().addStandIns((*argv)[i]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = setup().folder + "/font.fnt";
    fuzz_support::writeScratch(path, std::string_view(reinterpret_cast<const char*>(data), size));

    // One frame per input, as the game draws: an unended frame keeps every queued draw, and
    // with it the page images the draws hold.
    setup().engine.BeginFrame(true);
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
    setup().engine.EndFrame();
    return 0;
}
