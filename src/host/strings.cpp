#include "host/strings.h"

#include <array>

#include "host/content.h"
#include "host/json.h"
#include "host/render/text_mesh.h"

namespace host {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::array<Table, Strings::kLanguages> tables;
  Language language = Language::English;
  int version = 1;
  std::string missing;  // the last key that had no text, returned by reference
};

State& state() {
  static State s;
  return s;
}

int index(Language l) { return l == Language::Chinese ? 1 : 0; }

}  // namespace

const char* Strings::code(Language l) { return l == Language::Chinese ? "zh" : "en"; }

Language Strings::fromNumber(float n) { return n > 0.5f && n < 1.5f ? Language::Chinese : Language::English; }

void Strings::useContent(const Content& content, ContentErrors& errors) {
  bool any = false;
  for (const auto& [path, json] : content.dataFiles())
    if (path.rfind("text/", 0) == 0) any = true;
  if (!any) return;
  std::array<Table, kLanguages> tables;
  for (int i = 0; i < kLanguages; ++i) {
    const Language l = Language(i);
    const std::string path = tablePath(l);
    const Json* j = content.data(path);
    if (!j) {
      errors.add(path, 0, "", "the string table of this language is missing");
      continue;
    }
    if (!j->isObject()) {
      errors.add(path, j->line(), "", "expected an object of texts by key");
      continue;
    }
    for (const auto& [key, value] : j->members()) {
      if (!value.isString()) {
        errors.add(path, value.line(), key, "expected a text");
        continue;
      }
      if (!isValidUtf8(value.asString())) {
        errors.add(path, value.line(), key, "is not valid UTF-8");
        continue;
      }
      tables[i][key] = value.asString();
    }
  }
  for (const auto& [path, json] : content.dataFiles()) {
    if (path.rfind("text/", 0) != 0) continue;
    bool known = false;
    for (int i = 0; i < kLanguages; ++i) known = known || path == tablePath(Language(i));
    if (!known) errors.add(path, json.line(), "", "unknown language table (the game has text/en.json and text/zh.json)");
  }
  for (int i = 0; i < kLanguages; ++i) state().tables[i] = std::move(tables[i]);
  ++state().version;
}

void Strings::setTable(Language l, Table table) {
  state().tables[index(l)] = std::move(table);
  ++state().version;
}

bool Strings::has(Language l, std::string_view key) {
  const Table& t = state().tables[index(l)];
  return t.find(key) != t.end();
}

const Table& Strings::table(Language l) { return state().tables[index(l)]; }

Language Strings::language() { return state().language; }

void Strings::setLanguage(Language l) {
  if (state().language == l) return;
  state().language = l;
  ++state().version;
}

int Strings::version() { return state().version; }

const std::string& Strings::get(std::string_view key) {
  State& s = state();
  const Table& t = s.tables[index(s.language)];
  if (auto it = t.find(key); it != t.end()) return it->second;
  const Table& en = s.tables[0];
  if (auto it = en.find(key); it != en.end()) return it->second;
  s.missing = std::string(key);
  return s.missing;
}

std::string Strings::format(std::string_view key, const std::vector<std::string>& args) {
  const std::string& pattern = get(key);
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        bool digits = true;
        size_t n = 0;
        for (size_t k = i + 1; k < close; ++k) {
          if (pattern[k] < '0' || pattern[k] > '9') digits = false;
          else n = n * 10 + size_t(pattern[k] - '0');
        }
        if (digits && n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace host
