// The settings store: float values (and a few texts, such as the controls' bindings) by key, kept in a small JSON file in the user's config
// folder ($XDG_CONFIG_HOME/gridkeep/settings.json, else ~/.config/gridkeep/settings.json).
// A missing file gives the defaults; a corrupt file or a bad value gives the defaults too,
// with a warning in the log naming the line, and a corrupt file (or one far too big for
// settings) is moved to settings.json.corrupt rather than overwritten by the next save. A key or text that is not
// valid UTF-8, or a number too large for a float, is left out with a log line (at load and at
// save), so a save never writes what the next load would refuse. Saving writes a temporary
// file and renames it over the old one, so a crash never leaves half a file; loading removes
// the temporary files of saves whose process was killed.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace host {

class Settings {
 public:
  // A settings file is a few kilobytes; anything far bigger is not one.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  explicit Settings(std::string path) : path_(std::move(path)) {}

  // The default file: $XDG_CONFIG_HOME/gridkeep/settings.json, or ~/.config/... ("" when
  // neither variable is set).
  static std::string defaultPath();
  // The store of the program: the default file, loaded on first use.
  static Settings& shared();
  // Points the shared store at another file and loads it (tests, --content setups).
  static void useSharedFile(std::string path);

  // Replaces the values by the file's; returns false (and logs a warning) when the file is
  // missing or corrupt, leaving no values.
  bool load();
  // Writes every value atomically; creates the folder. False (and a warning) on failure.
  bool save() const;

  bool hasKey(std::string_view key) const {
    return values_.find(key) != values_.end() || texts_.find(key) != texts_.end();
  }
  float getFloat(std::string_view key, float fallback = 0) const;
  // Changes the value in memory; save() writes it.
  void setFloat(std::string_view key, float value);
  void deleteKey(std::string_view key);
  // Text values: a key holds a number or a text, never both; setting one drops the other.
  bool hasText(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  std::string getText(std::string_view key, std::string_view fallback = {}) const;
  void setText(std::string_view key, std::string_view value);
  // The line of the file a key was read from (0 for a key not read from the file).
  int lineOf(std::string_view key) const;
  const std::string& path() const { return path_; }
  const std::map<std::string, float, std::less<>>& values() const { return values_; }

 private:
  // Moves a corrupt file to "<path>.corrupt", so the next save does not lose it; returns
  // the end of the log line that tells where it went.
  std::string keepAside() const;
  std::string path_;
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, int, std::less<>> lines_;
};

}  // namespace host
