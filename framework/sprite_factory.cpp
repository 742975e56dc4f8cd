/*
 * Turns each section of a plain-text script into a sprite, finding values by key name rather than
 * position. Textures are first handed over for decoding together, then each sprite is checked,
 * loaded and stored. mSprites and mNames grow in step, so one index serves both. A script that
 * cannot be read leaves the factory as it was, but a bad section empties it.
 */
#include "framework/sprite_factory.h"

#include "framework/cfg_file.h"
#include "framework/debug_log.h"
#include "framework/screen2d.h"
#include "platform/engine/tv_texture_factory.h"
#include "platform/paths/paths.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace zelc::tv3du {

bool TSpriteFactory::loadFromScript(const std::wstring& path)
{
    TDebugLog* log = TDebugLog::instance();
    file::TCfgFile script;
    if (!script.load(path, false, "")) {
        log->write("TSpriteFactory: loadFromScript(): Unable to load a script file %s",
                   platform::narrow(path).c_str());
        return false;
    }

    // The script's images decode side by side; each sprite's load below then takes its own.
    if (gScreen2D && gScreen2D->mTextureFactory) {
        std::vector<std::string> textures;
        // Sections with no texture name or with a path outside the tree are passed over silently
        // here; the main loop below reports them.
        for (const file::TCfgFile::Section& section : script.mSections)
            if (const file::TCfgFile::Entry* texture = script.getEntry(section.mName, "Texture filename"))
                if (platform::isPathInsideTree(texture->mValue))
                    textures.push_back(texture->mValue);
        gScreen2D->mTextureFactory->DecodeAhead(textures);
    }

    // The order fixes the indexes used below: entries[0] is the texture, entries[1] to entries[4]
    // are x, y, width and height.
    const char* const required[] = {"Texture filename", "Texture x", "Texture y", "Texture width",
                                    "Texture height"};
    for (const file::TCfgFile::Section& section : script.mSections) {
        const std::string& name = section.mName;
        file::TCfgFile::Entry* entries[5] = {};
        for (int i = 0; i < 5; ++i) {
            // The lookup goes by section name, so two sections sharing a name both take the first
            // matching values and yield two sprites alike.
            entries[i] = script.getEntry(name, required[i]);
            if (!entries[i]) {
                log->write("TSpriteFactory: loadFromScript(): Missing key \"%s\" in sprite \"%s\"",
                           required[i], name.c_str());
                clear();
                return false;
            }
        }
        const std::string& textureName = entries[0]->mValue;
        if (!platform::isPathInsideTree(textureName)) {
            log->write(
                "TSpriteFactory: loadFromScript(): Texture %s of sprite \"%s\" lies outside the data tree",
                textureName.c_str(), name.c_str());
            clear();
            return false;
        }
        auto* sprite = new TSprite;
        if (!sprite->loadTexture(textureName, std::atoi(entries[1]->mValue.c_str()),
                                 std::atoi(entries[2]->mValue.c_str()), std::atoi(entries[3]->mValue.c_str()),
                                 std::atoi(entries[4]->mValue.c_str()))) {
            log->write("TSpriteFactory: loadFromScript(): Unable to load texture %s in sprite \"%s\"",
                       textureName.c_str(), name.c_str());
            // The sprite is not yet in mSprites, so clear() would not free it.
            delete sprite;
            clear();
            return false;
        }
        // The position is optional: a missing coordinate becomes 0, as does text that is not a
        // number.
        file::TCfgFile::Entry* x = script.getEntry(name, "Position x");
        file::TCfgFile::Entry* y = script.getEntry(name, "Position y");
        sprite->mX = x ? static_cast<float>(std::atof(x->mValue.c_str())) : 0.0f;
        sprite->mY = y ? static_cast<float>(std::atof(y->mValue.c_str())) : 0.0f;
        mSprites.push_back(sprite);
        mNames.push_back(name);
    }
    return true;
}

// Pointers handed out by getSprite() are invalid after this.
void TSpriteFactory::clear()
{
    for (TSprite* sprite : mSprites)
        delete sprite;
    mSprites.clear();
    mNames.clear();
}

TSprite* TSpriteFactory::getSprite(int index)
{
    // The cast lets one comparison cover both ends: -1 becomes 4294967295, which is past the end
    // and gives null.
    auto position = static_cast<unsigned>(index);
    return position < mSprites.size() ? mSprites[position] : nullptr;
}

} // namespace zelc::tv3du
