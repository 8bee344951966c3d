// The daily puzzle's level scene: the date's puzzle on the level scene, with its own win panel.
#pragma once
#include <string>

#include "platform/Engine.h"
#include "puzzle/Daily.h"

namespace scenes {

// Opens the puzzle of `date`; empty text, or why it was refused (a date after today, by the
// engine's wall clock, is refused: its puzzle is not out yet).
std::string OpenDaily(eng::Engine& engine, const puzzle::CalendarDate& date);

} // namespace scenes
