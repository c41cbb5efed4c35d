/*
 * Fetches the run's summary on activation and again every frame, and writes it to the UiText only
 * when it differs.
 */
#include "hud/run_summary.h"

#include "host/scene_object.h"
#include "host/ui/ui_text.h"
#include "run/run_stats.h"

void RunSummary::onActivate() { refresh(); }

void RunSummary::onFrame() { refresh(); }

void RunSummary::refresh() {
  auto* text = object().getComponent<host::UiText>();
  if (!text) return;
  std::string now = RunStats::summary();
  if (text->text != now) text->text = now;  // an unchanged text keeps its rendered lines
}
