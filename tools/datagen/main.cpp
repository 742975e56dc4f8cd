// sorvane-datagen: builds the run-time data tree: the authored scripts of data/ (three of
// them scrambled) and the models, textures, fonts and sounds made in code.
#include "tools/datagen/authored.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/output.h"
#include "tools/datagen/text.h"

#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

int usage()
{
    std::fprintf(
        stderr,
        "usage: sorvane-datagen --source DIR --out DIR --key KEY --soundfont SF2 [--engine-space-models]\n"
        "  --engine-space-models: models in the game's left-handed space, not glTF's\n"
        "                         right-handed one (only to compare frames with them)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string source, outDir, key, soundFont;
    bool engineSpaceModels = false;
    // Options may come in any order, and a repeated one keeps its last value. The lone flag takes
    // no value, so it continues before the check for a following argument.
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--engine-space-models") {
            engineSpaceModels = true;
            continue;
        }
        // An option at the very end has no value: argv[argc] is a null pointer, which must not be
        // assigned to a std::string.
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        if (option == "--source")
            source = value;
        else if (option == "--out")
            outDir = value;
        else if (option == "--key")
            key = value;
        else if (option == "--soundfont")
            soundFont = value;
        else
            return usage();
    }
    // All four options are required and the key must be exactly 12 bytes long. A bad command line
    // exits with 2, a missing input with 1.
    if (source.empty() || outDir.empty() || key.size() != 12 || soundFont.empty())
        return usage();
    if (!std::filesystem::is_regular_file(soundFont)) {
        std::fprintf(stderr, "sorvane-datagen: the sound font %s is missing (scripts/setup installs it)\n",
                     soundFont.c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    datagen::Output out(outDir);
    out.setModelsInEngineSpace(engineSpaceModels);
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    // This temporary renderer serves just to find out early whether the fonts load; the workers
    // make their own and do not check them again.
    if (!datagen::TextRenderer().ok()) {
        std::fprintf(stderr, "sorvane-datagen: the DejaVu fonts are missing\n");
        return 1;
    }
    stbi_write_png_compression_level = 5; // set before the workers start; small pictures, quick builds
    // Runs to its end on the main thread before a worker starts.
    datagen::copyAuthored(out, source, key);
    // Each part writes its own files, so they run side by side (one FreeType library each).
    using Generator = void (*)(datagen::Context&);
    const Generator parts[] = {
        datagen::generateFonts,       datagen::generateWorldModels, datagen::generateCropModels,
        datagen::generateThingModels, datagen::generateInterface,   datagen::generateScreens,
        datagen::generateMenu,        datagen::generateShop,        datagen::generateSounds};
    std::vector<std::thread> workers;
    // The workers borrow out, source and soundFont by reference, which holds because main joins
    // them before these go out of scope. The function pointer is copied, since the loop variable
    // changes with each pass.
    for (Generator part : parts)
        workers.emplace_back([&out, &source, &soundFont, part] {
            datagen::TextRenderer text;
            datagen::Context context{out, text, source, soundFont};
            part(context);
        });
    // Must come before the totals below are read, and before the vector is destroyed: destroying a
    // thread that is still joinable ends the program.
    for (std::thread& worker : workers)
        worker.join();

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sorvane-datagen: %d files in %.1f s\n", out.filesWritten(), seconds);
    // One failed output is enough for exit code 1, even when the other files were written.
    return out.failures() == 0 ? 0 : 1;
}
