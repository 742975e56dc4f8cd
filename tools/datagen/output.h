// Writing files into the data tree: folders made on the way, whole files written at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace datagen {

// The data tree being built ("Data" on the game's side) and the failures met so far.
class Output {
public:
    explicit Output(std::filesystem::path root) : mRoot(std::move(root)) {}

    // relative uses '/' separators, below the tree's root ("Models/Pen.tvm").
    bool write(const std::string& relative, std::string_view bytes);
    bool write(const std::string& relative, const std::vector<uint8_t>& bytes);
    std::filesystem::path path(const std::string& relative) const { return mRoot / relative; }
    const std::filesystem::path& root() const { return mRoot; }

    // Models are written in glTF's right-handed space unless set: the game's own left-handed
    // one, as they were before the game's loader mirrored them, for comparing frames.
    void setModelsInEngineSpace(bool engineSpace) { mModelsInEngineSpace = engineSpace; }
    bool modelsInEngineSpace() const { return mModelsInEngineSpace; }

    void fail(const std::string& message);
    int failures() const { return mFailures; }
    int filesWritten() const { return mFiles; }

private:
    std::filesystem::path mRoot;
    std::mutex mLock; // the generators run side by side
    int mFailures = 0;
    int mFiles = 0;
    bool mModelsInEngineSpace = false;
};

} // namespace datagen
