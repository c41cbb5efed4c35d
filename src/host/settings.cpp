/*
 * Holds numbers and texts by key in memory and moves them to and from a JSON file. load empties
 * the maps and refills them, skipping single entries it cannot accept; a file that fails as a
 * whole leaves them empty, and the getters then return the caller's fallback. Setters touch memory
 * only, until save writes both maps out. lines_ is filled by load alone, so changing or deleting a
 * key does not alter what lineOf returns.
 */
#include "host/settings.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "host/files.h"
#include "host/json.h"
#include "host/log.h"

namespace host {

namespace fs = std::filesystem;

namespace {
// A static inside a function is built on first use, so the store does not depend on the order in
// which other globals are initialised.
std::unique_ptr<Settings>& sharedStore() {
  static std::unique_ptr<Settings> store;
  return store;
}
}  // namespace

// A variable that is set but empty counts as unset. With an empty result, load and save each log a
// line and return false.
std::string Settings::defaultPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / "gridkeep" / "settings.json").string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".config" / "gridkeep" / "settings.json").string();
  return "";
}

Settings& Settings::shared() {
  auto& s = sharedStore();
  if (!s) {
    // The result of load is not needed: after a failure the store is simply empty.
    s = std::make_unique<Settings>(defaultPath());
    s->load();
  }
  return *s;
}

// Replaces the whole object, so references obtained from shared() earlier become invalid and
// changes not yet saved are lost.
void Settings::useSharedFile(std::string path) {
  sharedStore() = std::make_unique<Settings>(std::move(path));
  sharedStore()->load();
}

bool Settings::load() {
  // Cleared before anything can fail, so no early return leaves values of an earlier load behind.
  values_.clear();
  texts_.clear();
  lines_.clear();
  if (path_.empty()) {
    Log::write("settings: no config folder (neither XDG_CONFIG_HOME nor HOME is set); using defaults");
    return false;
  }
  // Done before the file is looked for, so leftovers go even when the settings file itself is
  // missing.
  if (int n = removeStaleTemporaries(path_); n > 0)
    Log::write("settings: removed " + std::to_string(n) + " temporary file(s) an interrupted save left beside " + path_);
  std::error_code ec;
  if (!fs::exists(path_, ec)) {
    Log::write("settings: " + path_ + " not found; using defaults");
    return false;
  }
  std::string text, error;
  if (!readRegularFile(path_, kMaxFileBytes, text, error)) {
    // A file far too big is no settings file of ours: kept aside like a corrupt one, so
    // the next save does not lose it. A FIFO or a device is left where it is.
    Log::write("settings: " + path_ + " " + error + "; using defaults" +
               (fs::is_regular_file(path_, ec) ? keepAside() : std::string()));
    return false;
  }
  Json doc;
  try {
    doc = parseJsonKeepingInvalidUtf8(text);
  } catch (const JsonError& e) {
    Log::write("settings: " + path_ + ":" + std::to_string(e.line) + ": the file is corrupt (" + e.what() +
               "); using defaults" + keepAside());
    return false;
  }
  // Valid JSON of another shape, such as an array, is set aside just like a file that does not
  // parse.
  if (!doc.isObject()) {
    Log::write("settings: " + path_ + ":" + std::to_string(doc.line()) +
               ": expected an object of values by key; using defaults" + keepAside());
    return false;
  }
  for (const auto& [key, value] : doc.members()) {
    const std::string where = "settings: " + path_ + ":" + std::to_string(value.line()) + ": ";
    // What could not be written back as it was read stays out, so the next save cannot
    // spoil the file.
    if (!isValidUtf8(key)) {
      Log::write(where + "a key that is not valid UTF-8; left out");
      continue;
    }
    if (value.isString()) {
      if (!isValidUtf8(value.asString())) {
        Log::write(where + key + ": a text that is not valid UTF-8; the default is used");
        continue;
      }
      lines_[key] = value.line();
      texts_[key] = value.asString();
      continue;
    }
    if (!value.isNumber()) {
      Log::write(where + key + ": expected a number or a text, got " + Json::kindName(value.kind()) +
                 "; the default is used");
      continue;
    }
    // Checked as a double, before the conversion: 1e39 is finite there but beyond the largest
    // float, about 3.4e38.
    if (!std::isfinite(value.asNumber()) || std::fabs(value.asNumber()) > double(FLT_MAX)) {
      char number[32];
      std::snprintf(number, sizeof number, "%g", value.asNumber());
      Log::write(where + key + ": " + number + " is too large for a setting; the default is used");
      continue;
    }
    lines_[key] = value.line();
    values_[key] = float(value.asNumber());
  }
  return true;
}

// The rename replaces an earlier ".corrupt" file, so only the latest one is kept. A failed rename
// is reported in the returned text, and the file then stays where it was.
std::string Settings::keepAside() const {
  const std::string aside = path_ + ".corrupt";
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) return " (it could not be kept aside: " + ec.message() + ")";
  return "; the file is kept as " + aside;
}

bool Settings::save() const {
  if (path_.empty()) {
    Log::write("settings: no config folder; the settings are not saved");
    return false;
  }
  std::string text = "{\n";
  bool first = true;
  auto writable = [](std::string_view key, std::string_view what) {
    if (isValidUtf8(key)) return true;
    Log::write("settings: a key that is not valid UTF-8 is not saved (" + std::string(what) + ")");
    return false;
  };
  for (const auto& [key, value] : values_) {
    if (!writable(key, "a number")) continue;
    if (!std::isfinite(value)) {
      Log::write("settings: " + key + ": a value that is not a finite number is not saved");
      continue;
    }
    // The comma goes before each entry but the first one written, so skipped entries leave no
    // stray comma.
    if (!first) text += ",\n";
    first = false;
    text += "  ";
    appendJsonString(text, key);
    char num[32];
    // Nine significant digits bring any float back exactly: 0.1f is written as 0.100000001.
    std::snprintf(num, sizeof num, ": %.9g", double(value));
    text += num;
  }
  for (const auto& [key, value] : texts_) {
    if (!writable(key, "a text")) continue;
    if (!isValidUtf8(value)) {
      Log::write("settings: " + key + ": a text that is not valid UTF-8 is not saved");
      continue;
    }
    if (!first) text += ",\n";
    first = false;
    text += "  ";
    appendJsonString(text, key);
    text += ": ";
    appendJsonString(text, value);
  }
  text += "\n}\n";

  std::string error;
  if (!writeFileAtomically(path_, text, error, /*makeFolder=*/true)) {
    Log::write("settings: cannot write " + path_ + " (" + error + "); the settings are not saved");
    return false;
  }
  return true;
}

// A key that holds a text gives the fallback too.
float Settings::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Settings::setFloat(std::string_view key, float value) {
  // Refused before the text is erased, so a bad value leaves whatever the key held, number or
  // text.
  if (!std::isfinite(value)) {
    Log::write("settings: " + std::string(key) + ": a value must be a finite number; not stored");
    return;
  }
  if (auto t = texts_.find(key); t != texts_.end()) texts_.erase(t);
  auto it = values_.find(key);
  if (it == values_.end()) values_.emplace(std::string(key), value);
  else it->second = value;
}

// Looks in both maps, as the key may be in either; an absent key is no error. The file keeps it
// until the next save.
void Settings::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (auto t = texts_.find(key); t != texts_.end()) texts_.erase(t);
}

std::string Settings::getText(std::string_view key, std::string_view fallback) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string(fallback) : it->second;
}

// The text is not checked for UTF-8 here: an invalid one can be read back from memory, but save
// leaves it out.
void Settings::setText(std::string_view key, std::string_view value) {
  if (auto v = values_.find(key); v != values_.end()) values_.erase(v);
  auto it = texts_.find(key);
  if (it == texts_.end()) texts_.emplace(std::string(key), std::string(value));
  else it->second = std::string(value);
}

int Settings::lineOf(std::string_view key) const {
  auto it = lines_.find(key);
  return it == lines_.end() ? 0 : it->second;
}

}  // namespace host
