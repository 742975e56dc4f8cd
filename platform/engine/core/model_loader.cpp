#include "platform/engine/core/model_loader.h"

#include "platform/engine/core/gltf_convert.h"
#include "platform/engine/core/image_decoder.h"
#include "platform/engine/core/resource_id.h"
#include "platform/paths/paths.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tv::core {

namespace {

constexpr uint32_t kGlbMagic = 0x46546C67;    // "glTF"
constexpr uint32_t kChunkJson = 0x4E4F534A;   // "JSON"
constexpr uint32_t kChunkBinary = 0x004E4942; // "BIN\0"

// The glTF library parses nested JSON by recursion and keeps a tree of it in memory: a file
// beyond these bounds (far above any real model) is refused before it sees the bytes.
constexpr size_t kMaxJsonBytes = 16u << 20;
constexpr int kMaxJsonDepth = 128;

uint32_t readLittle32(const std::string& bytes, size_t offset)
{
    unsigned char b[4];
    std::memcpy(b, bytes.data() + offset, 4);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

// True when no array or object in the JSON text nests deeper than kMaxJsonDepth.
bool jsonDepthWithinBound(const char* text, size_t size)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // an escaped character never ends the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonDepth)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

// The container's header and chunk lengths, checked before tinygltf sees the bytes. Returns
// the container's length (the bytes after it are not part of the model), 0 when it is broken.
size_t checkContainer(const std::string& bytes, std::string& error)
{
    if (bytes.size() < 20) {
        error = "too short for a model file";
        return 0;
    }
    if (readLittle32(bytes, 0) != kGlbMagic) {
        error = "not a glTF binary file";
        return 0;
    }
    if (readLittle32(bytes, 4) != 2) {
        error = "glTF version " + std::to_string(readLittle32(bytes, 4)) + " is not 2";
        return 0;
    }
    uint64_t length = readLittle32(bytes, 8);
    if (length > bytes.size() || length < 20) {
        error = "file is truncated (header says " + std::to_string(length) + " bytes, file has " +
                std::to_string(bytes.size()) + ")";
        return 0;
    }
    uint64_t jsonLength = readLittle32(bytes, 12);
    if (readLittle32(bytes, 16) != kChunkJson || jsonLength == 0 || 20 + jsonLength > length) {
        error = "its JSON chunk is missing or runs past the end";
        return 0;
    }
    if (jsonLength > kMaxJsonBytes) {
        error = "its JSON chunk of " + std::to_string(jsonLength) + " bytes is larger than the " +
                std::to_string(kMaxJsonBytes) + " a model may hold";
        return 0;
    }
    if (!jsonDepthWithinBound(bytes.data() + 20, static_cast<size_t>(jsonLength))) {
        error = "its JSON nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return 0;
    }
    uint64_t next = 20 + jsonLength;
    if (next < length) {
        if (next + 8 > length) {
            error = "its binary chunk header is cut off";
            return 0;
        }
        uint64_t binaryLength = readLittle32(bytes, next);
        if (readLittle32(bytes, next + 4) != kChunkBinary || next + 8 + binaryLength > length ||
            binaryLength % 4 != 0) {
            error = "its binary chunk is malformed or runs past the end";
            return 0;
        }
    }
    return static_cast<size_t>(length);
}

// File access for tinygltf: only files directly beside the model, through the path layer.
struct FileContext {
    std::string folderPrefix; // the model's folder followed by '/'
    std::vector<std::string>* warnings = nullptr;
};

bool besideModel(const FileContext& context, const std::string& path)
{
    if (path.compare(0, context.folderPrefix.size(), context.folderPrefix) != 0)
        return false;
    std::string name = path.substr(context.folderPrefix.size());
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool fileExists(const std::string& path, void* user)
{
    auto* context = static_cast<FileContext*>(user);
    if (!besideModel(*context, path)) {
        std::string note = "refused to read \"" + path + "\": not a plain file name beside the model";
        if (std::find(context->warnings->begin(), context->warnings->end(), note) == context->warnings->end())
            context->warnings->push_back(note);
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(platform::resolvePath(path), error);
}

std::string expandFilePath(const std::string& path, void*)
{
    return path;
}

bool readFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    auto* context = static_cast<FileContext*>(user);
    std::string bytes;
    std::string refusal;
    if (!besideModel(*context, path) || !platform::readWholeFile(path, bytes, &refusal)) {
        if (err)
            *err += "cannot read \"" + path + "\"" + (refusal.empty() ? "" : ": " + refusal) + "\n";
        return false;
    }
    if (bytes.empty()) {
        if (err)
            *err += "\"" + path + "\" is empty\n";
        return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*)
{
    if (err)
        *err += "models are never written here\n";
    return false;
}

// Images from files or data URIs are decoded here; images in buffer views are decoded after
// their ranges have been checked (gltf_convert), since tinygltf hands them over unchecked.
bool decodeImageData(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
                     const unsigned char* bytes, int size, void* user)
{
    if (image->bufferView >= 0)
        return true;
    auto* context = static_cast<FileContext*>(user);
    std::string error;
    std::shared_ptr<Image> decoded =
        size > 0 ? decodeImage(bytes, static_cast<size_t>(size), error) : nullptr;
    if (!decoded) {
        context->warnings->push_back("image " + std::to_string(index) +
                                     " cannot be decoded: " + (size > 0 ? error : std::string("no data")));
        return true;
    }
    image->width = decoded->width;
    image->height = decoded->height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded->rgba);
    return true;
}

// The parser's text as lines of plain text (it may quote the file's own bytes), empty ones left out.
std::vector<std::string> plainLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        start = end + 1;
        for (char& c : line)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                c = '?';
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace

ModelLoadResult loadModelFromMemory(const std::string& bytes, const std::string& folder,
                                    std::string_view path, bool withAnimations, ModelSpace space,
                                    VertexSharing sharing)
{
    ModelLoadResult result;
    if (bytes.empty()) {
        result.error = "the file is empty";
        return result;
    }
    size_t length = checkContainer(bytes, result.error);
    if (length == 0)
        return result;

    FileContext context;
    context.folderPrefix = (folder.empty() ? std::string(".") : folder) + "/";
    context.warnings = &result.warnings;

    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&fileExists, &expandFilePath, &readFile, &refuseWrite, &context});
    loader.SetImageLoader(&decodeImageData, &context);
    tinygltf::Model gltf;
    std::string error, warning;
    bool parsed = false;
    try {
        parsed = loader.LoadBinaryFromMemory(&gltf, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(length),
                                             context.folderPrefix.substr(0, context.folderPrefix.size() - 1));
    } catch (const std::exception& exception) {
        error = exception.what();
    } catch (...) {
        error = "unreadable glTF content";
    }
    for (const std::string& line : plainLines(warning)) {
        // A file that cannot be read is reported once, by the image it was for (gltf_convert).
        if (line.rfind("File not found", 0) != 0 && line.rfind("Failed to load external", 0) != 0)
            result.warnings.push_back(line);
    }
    if (parsed) {
        // What the parser dropped while the file as a whole held together.
        for (std::string line : plainLines(error)) {
            if (line.find("`node` field is missing in animation.channels.target") != std::string::npos)
                line = kNoTargetNodeNote;
            else if (line.rfind("'node' property is missing", 0) == 0)
                continue; // the first half of the line above
            if (std::find(result.warnings.begin(), result.warnings.end(), line) == result.warnings.end())
                result.warnings.push_back(line);
        }
    } else {
        // The parser quotes the file's own bytes: keep the log line one line of plain text.
        for (char& c : error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                c = c == '\n' ? ' ' : '?';
        while (!error.empty() && error.back() == ' ')
            error.pop_back();
        result.error = error.empty() ? "unreadable glTF content" : error;
        return result;
    }

    auto model = std::make_shared<Model>();
    if (!convertGltf(gltf, withAnimations, space == ModelSpace::RightHanded, sharing == VertexSharing::Welded,
                     *model, result.error, result.warnings))
        return result;
    model->data->path = std::string(path);
    result.model = std::move(model);
    return result;
}

ModelLoadResult loadModel(std::string_view path, bool withAnimations, ModelSpace space, VertexSharing sharing)
{
    ModelLoadResult result;
    std::string bytes;
    std::string refusal;
    if (!platform::readWholeFile(path, bytes, &refusal)) {
        result.error = refusal.empty() ? "the file cannot be read" : "the file is refused: " + refusal;
        return result;
    }
    std::filesystem::path resolved = platform::resolvePath(path);
    return loadModelFromMemory(bytes, resolved.parent_path().string(), path, withAnimations, space, sharing);
}

} // namespace tv::core
