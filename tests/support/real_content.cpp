#include "game/content_check.h"
#include "support/game_fixture.h"

const host::Content& realContent() {
  static host::ComponentRegistry registry;
  static std::unique_ptr<host::Content> content = [] {
    registerGameComponents(registry);
    auto c = std::make_unique<host::Content>(registry);
    host::ContentErrors errors;
    c->loadDirectory(GRIDKEEP_SOURCE_CONTENT, errors);
    if (errors.empty()) checkGameContent(*c, errors);
    for (const auto& m : errors.messages()) ADD_FAILURE() << m;
    return c;
  }();
  return *content;
}
