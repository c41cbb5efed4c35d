/*
 * Gives tests the game's real string tables and content, each read from disk once per process and
 * kept in a function-level static. The first call does the loading and reports content faults as
 * failures of the test then running; later calls reuse the result.
 */
#include "game/content_check.h"
#include "support/game_fixture.h"

#include <fstream>
#include <map>
#include <sstream>

void useRealStringTables() {
  using Table = std::map<std::string, std::string, std::less<>>;
  static const std::vector<Table> tables = [] {
    host::ComponentRegistry registry;
    host::Content c(registry);
    host::ContentErrors errors;
    for (int i = 0; i < host::Strings::kLanguages; ++i) {
      const std::string path = host::Strings::tablePath(host::Language(i));
      std::ifstream in(std::string(GRIDKEEP_SOURCE_CONTENT) + "/" + path, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      c.addDataText(path, ss.str(), errors);
    }
    host::Strings::useContent(c, errors);
    for (const auto& m : errors.messages()) ADD_FAILURE() << m;
    std::vector<Table> out;
    for (int i = 0; i < host::Strings::kLanguages; ++i) out.push_back(host::Strings::table(host::Language(i)));
    return out;
  }();
  // Runs on every call, so a table that a test replaced is put back without reading the files
  // again.
  for (int i = 0; i < host::Strings::kLanguages; ++i) host::Strings::setTable(host::Language(i), tables[size_t(i)]);
}

const host::Content& realContent() {
  // Declared before the content so that it is destroyed after it, as statics go in reverse order
  // of construction.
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
