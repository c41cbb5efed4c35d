/*
 * Ends the run when its object is activated.
 */
#include "run/run_won.h"

#include "host/log.h"
#include "host/scene_object.h"
#include "host/ui/ui_panel.h"
#include "run/game_controller.h"
#include "run/run_stats.h"
#include "sound/sounds.h"

void RunWon::onActivate() {
  // Guards what may happen once per run, the count and the sound; a repeated activation still
  // blocks input and shows the panel.
  if (!RunStats::finished) {
    RunStats::finished = true;
    ++RunStats::levelsCleared;
    host::Log::write("RunWon: the princess is free, the run is won");
    host::Sfx::playUi(sound::kVictory);
  }
  GameController::isInputEnabled = false;
  if (auto* panel = object().getComponent<host::UiPanel>()) panel->show();
}
