// The process entry of both programs: hands over to the game's own entry function.
#include "game/app/win_main.h"

int main()
{
    return WinMain(nullptr, nullptr, nullptr, 0);
}
