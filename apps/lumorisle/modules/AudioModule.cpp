// The audio module: SDL_mixer's sound output, loaded by the game when it first asks for a sound.
#include "platform/sdl/SdlAudio.h"

extern "C" __attribute__((visibility("default"))) platform::Audio* LumorisleMakeAudio()
{
    return new platform::SdlAudio();
}
