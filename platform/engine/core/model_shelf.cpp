/*
 * Lists files to read ahead and keeps models read from them for later loads to share. queue()
 * notes the absolute path of each file it lists in mNamed, and takeQueued() hands the files out
 * one by one. keep() stores a model under its keyOf() text only if mNamed holds the path that text
 * begins with; find() needs the same text.
 */
#include "platform/engine/core/model_shelf.h"

#include "platform/engine/core/source_key.h"
#include "platform/paths/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace tv::core {

std::string ModelShelf::keyOf(std::string_view path, bool animated, ModelSpace space, VertexSharing sharing)
{
    std::string key = sourceKey(path);
    if (key.empty())
        return key;
    // An actor in Engine space with AsInFile ends in "a11", a mesh with the default options in
    // "m00"; one digit per option suffices while enum values stay below ten.
    key += '\n';
    key += animated ? 'a' : 'm';
    key += static_cast<char>('0' + static_cast<int>(space));
    key += static_cast<char>('0' + static_cast<int>(sharing));
    return key;
}

std::shared_ptr<const Model> ModelShelf::find(const std::string& key) const
{
    auto found = mKept.find(key);
    return found == mKept.end() ? nullptr : found->second;
}

void ModelShelf::keep(const std::string& key, std::shared_ptr<const Model> model)
{
    // Paths are compared as text, so the key must spell the file just as queue() did.
    if (mNamed.count(key.substr(0, key.find('\n'))))
        mKept[key] = std::move(model);
}

void ModelShelf::queue(const std::vector<std::string>& places)
{
    namespace fs = std::filesystem;
    // mNamed is left alone, so models of files queued earlier can still be kept.
    mQueue.clear();
    auto add = [&](const fs::path& file, std::vector<Queued>& found) {
        std::error_code error;
        const std::string name = fs::absolute(file, error).string();
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".tvm")
            found.push_back({name, Queued::Kind::Mesh});
        else if (extension == ".tva")
            found.push_back({name, Queued::Kind::Actor});
        else if (extension == ".png")
            found.push_back({name, Queued::Kind::Image});
        else
            return;
        mNamed.insert(name);
    };
    for (const std::string& place : places) {
        std::error_code error;
        const fs::path root = platform::resolvePath(place);
        std::vector<Queued> found;
        if (fs::is_regular_file(root, error))
            add(root, found);
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error))
                add(it->path(), found);
        // Directory order is unspecified; sorting within one place makes it repeatable and keeps
        // the places in the caller's order.
        std::sort(found.begin(), found.end(),
                  [](const Queued& a, const Queued& b) { return a.path < b.path; });
        mQueue.insert(mQueue.end(), found.begin(), found.end());
    }
}

bool ModelShelf::takeQueued(Queued& next)
{
    if (mQueue.empty())
        return false;
    next = std::move(mQueue.front());
    mQueue.pop_front();
    return true;
}

void ModelShelf::clear()
{
    mKept.clear();
    mQueue.clear();
    mNamed.clear();
}

} // namespace tv::core
