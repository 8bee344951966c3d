// The game's sound clips, synthesised at start: ring lift and return, ring fall, pole done, win...
#pragma once
#include <string_view>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/audio/Synth.h"

namespace ringlet {

// Clip names, as the level's sound controller names its clips and sources.
namespace sound {
inline constexpr std::string_view UpwardClickSound = "UpwardClickSound";     // a ring rises
inline constexpr std::string_view DownwardClickSound = "DownwardClickSound"; // a ring comes down
inline constexpr std::string_view RingFalling = "RingFalling";               // rings settle on a pole
inline constexpr std::string_view PoleCompleted = "poleCompletedSound";      // a pole of one colour
inline constexpr std::string_view Winning = "winningSound";                  // the level is won
inline constexpr std::string_view NewPoleSound = "NewPoleSound";             // the extra pole appears
inline constexpr std::string_view Click = "clickSound";                      // a screen button
inline constexpr std::string_view Fail = "failSound";
inline constexpr std::string_view Life = "lifeSound"; // a life gained
inline constexpr std::string_view Gems = "gemSound";  // gems counted in
inline constexpr std::string_view Tick = "tickSound"; // a countdown tick
} // namespace sound

// Every recipe, in a fixed order.
const std::vector<eng::synth::Recipe>& GameSoundRecipes();
// The recipe of one clip; nullptr for a name the game does not have.
const eng::synth::Recipe* FindGameSound(std::string_view name);
// Renders one clip (an empty clip for an unknown name).
eng::AudioClipData MakeGameSound(std::string_view name);

} // namespace ringlet
