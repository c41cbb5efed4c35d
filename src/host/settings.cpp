#include "host/settings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <fcntl.h>
#include <unistd.h>

#include "host/json.h"
#include "host/log.h"

namespace host {

namespace fs = std::filesystem;

namespace {
std::unique_ptr<Settings>& sharedStore() {
  static std::unique_ptr<Settings> store;
  return store;
}
}  // namespace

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
    s = std::make_unique<Settings>(defaultPath());
    s->load();
  }
  return *s;
}

void Settings::useSharedFile(std::string path) {
  sharedStore() = std::make_unique<Settings>(std::move(path));
  sharedStore()->load();
}

bool Settings::load() {
  values_.clear();
  texts_.clear();
  lines_.clear();
  if (path_.empty()) {
    Log::write("settings: no config folder (neither XDG_CONFIG_HOME nor HOME is set); using defaults");
    return false;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    Log::write("settings: " + path_ + " not found; using defaults");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  Json doc;
  try {
    doc = parseJson(ss.str());
  } catch (const JsonError& e) {
    Log::write("settings: " + path_ + ":" + std::to_string(e.line) + ": the file is corrupt (" + e.what() +
               "); using defaults" + keepAside());
    return false;
  }
  if (!doc.isObject()) {
    Log::write("settings: " + path_ + ":" + std::to_string(doc.line()) +
               ": expected an object of values by key; using defaults" + keepAside());
    return false;
  }
  for (const auto& [key, value] : doc.members()) {
    lines_[key] = value.line();
    if (value.isString()) {
      texts_[key] = value.asString();
      continue;
    }
    if (!value.isNumber() || !std::isfinite(value.asNumber())) {
      Log::write("settings: " + path_ + ":" + std::to_string(value.line()) + ": " + key +
                 ": expected a number or a text, got " + Json::kindName(value.kind()) + "; the default is used");
      continue;
    }
    values_[key] = float(value.asNumber());
  }
  return true;
}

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
  for (const auto& [key, value] : values_) {
    if (!first) text += ",\n";
    first = false;
    text += "  ";
    appendJsonString(text, key);
    char num[32];
    std::snprintf(num, sizeof num, ": %.9g", double(value));
    text += num;
  }
  for (const auto& [key, value] : texts_) {
    if (!first) text += ",\n";
    first = false;
    text += "  ";
    appendJsonString(text, key);
    text += ": ";
    appendJsonString(text, value);
  }
  text += "\n}\n";

  fs::path target(path_);
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path_ + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
  }
  if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
  if (ok) {
    // The rename itself reaches the disk with the folder's entry.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    if (int d = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); d >= 0) {
      ::fsync(d);
      ::close(d);
    }
  }
  if (!ok) {
    std::remove(tmp.c_str());
    Log::write("settings: cannot write " + path_ + "; the settings are not saved");
  }
  return ok;
}

float Settings::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Settings::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::write("settings: " + std::string(key) + ": a value must be a finite number; not stored");
    return;
  }
  if (auto t = texts_.find(key); t != texts_.end()) texts_.erase(t);
  auto it = values_.find(key);
  if (it == values_.end()) values_.emplace(std::string(key), value);
  else it->second = value;
}

void Settings::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (auto t = texts_.find(key); t != texts_.end()) texts_.erase(t);
}

std::string Settings::getText(std::string_view key, std::string_view fallback) const {
  auto it = texts_.find(key);
  return it == texts_.end() ? std::string(fallback) : it->second;
}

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
