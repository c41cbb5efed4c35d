/*
 * Resolves the content folder by returning the first source that applies; only folders near the
 * program must contain `scenes`, other results are returned untested.
 */
#include "game/content_paths.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string findContentDir(const std::string& fromCommandLine, const char* argv0) {
  if (!fromCommandLine.empty()) return fromCommandLine;
  if (const char* env = std::getenv("GRIDKEEP_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    fs::path dir = exe.parent_path();
    // For /opt/game/bin/app this tries /opt/game/bin/content, then /opt/game/content; a failed
    // lookup counts as no match.
    for (const fs::path& p : {dir / "content", dir.parent_path() / "content"})
      if (fs::is_directory(p / "scenes", ec)) return p.string();
  }
#ifdef GRIDKEEP_SOURCE_CONTENT
  return GRIDKEEP_SOURCE_CONTENT;
#else
  return "content";
#endif
}
