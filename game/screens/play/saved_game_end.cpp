#include "game/screens/play/saved_game_end.h"

namespace game {

const zelc::file::TCfgFile::Section* savedGameEnd(const zelc::file::TCfgFile& save)
{
    size_t sections = save.mSections.size();
    if (sections < 2)
        return nullptr;
    const auto& camera = save.mSections[sections - 2];
    const auto& game = save.mSections[sections - 1];
    if (camera.mName != "Camera" || camera.mEntries.empty() || game.mName != "Game" || game.mEntries.size() < 3)
        return nullptr;
    // The file ends on the last value: one cut inside it reads as neither answer.
    const std::string& finished = game.mEntries[2].mValue;
    if (finished != "yes" && finished != "no")
        return nullptr;
    return &game;
}

} // namespace game
