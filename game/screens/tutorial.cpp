/*
 * Keeps the pointers it is given and a step number, which save writes out.
 */
#include "game/screens/tutorial.h"

namespace game {

Tutorial::Tutorial(PlayerInterface* playerInterface, Farm* farm, Town* town, SoundPlayer* soundPlayer)
    : mPlayerInterface(playerInterface), mFarm(farm), mTown(town), mSoundPlayer(soundPlayer)
{
}

bool Tutorial::load(zelc::file::TCfgFile&)
{
    return false;
}

void Tutorial::save(std::string& text) const
{
    // Appended, so text the caller has already gathered stays in front; the blank line closes the
    // section.
    text += "[Tutorial]\nCurrent step=" + std::to_string(mStep) + "\n\n";
}

void Tutorial::handleEvent(const zelc::Event&) {}
void Tutorial::update(float) {}
void Tutorial::render() {}
void Tutorial::layout() {}

} // namespace game
