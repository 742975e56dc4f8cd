// The files named to be read ahead of their first load (while the menu shows), and those of them
// that are models, kept once read and uploaded, by file and by how they were read: a level loads
// the same files many times over, and again in every later game. Models are read-only, shared as
// an object and its duplicates share one. Other files' models go with their last object, and a
// model that left something out (a texture it names cannot be read) is not kept.
#pragma once

#include "platform/engine/core/model.h"
#include "platform/engine/core/model_loader.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tv::core {

class ModelShelf {
public:
    // A file to read ahead: a model (a mesh or an actor) or an image.
    struct Queued {
        enum class Kind { Mesh, Actor, Image };
        std::string path;
        Kind kind = Kind::Mesh;
    };

    // The key of a file read as `animated` in `space` with `sharing`; empty when not found.
    static std::string keyOf(std::string_view path, bool animated, ModelSpace space, VertexSharing sharing);

    // Null when the file is not kept, or was written anew since.
    std::shared_ptr<const Model> find(const std::string& key) const;
    // Whether any file was queued (else no model is kept).
    bool namesAny() const { return !mNamed.empty(); }
    // Keeps the model when its file was ever queued.
    void keep(const std::string& key, std::shared_ptr<const Model> model);

    // Every .tvm (a mesh), .tva (an actor) and .png file under each folder (or the file itself),
    // to be read ahead in that order, in place of what was queued before.
    void queue(const std::vector<std::string>& places);
    bool takeQueued(Queued& next);

    // Drops every kept model and the queue.
    void clear();

private:
    std::unordered_map<std::string, std::shared_ptr<const Model>> mKept;
    std::deque<Queued> mQueue;
    std::unordered_set<std::string> mNamed; // every file ever queued, as its key begins
};

} // namespace tv::core
