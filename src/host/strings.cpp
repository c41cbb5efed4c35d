/*
 * Holds the text tables, the chosen language and the token functions in one state for the whole
 * process and answers lookups from it. A change to any of them raises a version number, by which
 * get() and outside readers can tell that a text is out of date. get() tries the current table,
 * then the English one, then returns the key itself. Texts with a brace go through a cache of
 * expanded texts while token expansion is set, and format() fills numbered places in whatever
 * get() returns.
 */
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
  std::function<std::optional<std::string>(std::string_view)> expand;
  std::function<std::string()> context;
  std::string lastContext;
  Table expanded;  // texts with tokens, expanded for `expandedVersion`
  // Starts below version, so the first lookup of a text with tokens brings the cache into step.
  int expandedVersion = 0;
};

State& state() {
  static State s;
  return s;
}

int index(Language l) { return l == Language::Chinese ? 1 : 0; }

}  // namespace

const char* Strings::code(Language l) { return l == Language::Chinese ? "zh" : "en"; }

// The bounds are open: 1 gives Chinese, while 0, 2 and NaN, which fails both comparisons, give
// English.
Language Strings::fromNumber(float n) { return n > 0.5f && n < 1.5f ? Language::Chinese : Language::English; }

void Strings::useContent(const Content& content, ContentErrors& errors) {
  bool any = false;
  for (const auto& [path, json] : content.dataFiles())
    if (path.rfind("text/", 0) == 0) any = true;
  // Content without text files leaves the present tables and the version as they are.
  if (!any) return;
  // Filled on the side and moved in at the end. A bad entry costs just that entry, but a language
  // whose file is missing or is not an object ends up with an empty table, so its lookups fall
  // through to English or the key.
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

int Strings::version() {
  State& s = state();
  // The context is polled here, so a mere question for the version can move it on. context() must
  // not itself call version() or get a text with tokens, as that would lead back here without end.
  if (s.context) {
    std::string c = s.context();
    if (c != s.lastContext) {
      s.lastContext = std::move(c);
      ++s.version;
    }
  }
  return s.version;
}

void Strings::setTokens(std::function<std::optional<std::string>(std::string_view)> expand,
                        std::function<std::string()> context) {
  State& s = state();
  s.expand = std::move(expand);
  s.context = std::move(context);
  // Records the context now, so the next version() call does not count the same state as another
  // change.
  s.lastContext = s.context ? s.context() : std::string();
  s.expanded.clear();
  ++s.version;
}

std::string Strings::expandTokens(std::string_view text) {
  const State& s = state();
  if (!s.expand || text.find('{') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      const size_t close = text.find('}', i);
      // An unclosed brace or "{}" is copied as it stands. So is "{0}", which fails the letters
      // test below and is left for format().
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view name = text.substr(i + 1, close - i - 1);
        bool letters = true;
        for (char c : name) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        if (letters) {
          if (std::optional<std::string> v = s.expand(name)) {
            out += *v;
            // Jumps to the closing brace, and the loop's own step passes it. The inserted text is
            // not scanned again, so a brace inside it is not expanded.
            i = close;
            continue;
          }
        }
      }
    }
    out += text[i];
  }
  return out;
}

const std::string& Strings::get(std::string_view key) {
  State& s = state();
  const Table& t = s.tables[index(s.language)];
  const std::string* found = nullptr;
  if (auto it = t.find(key); it != t.end()) found = &it->second;
  const Table& en = s.tables[0];
  if (!found)
    if (auto it = en.find(key); it != en.end()) found = &it->second;
  if (!found) {
    // The returned reference points into shared state: the next missing key overwrites it. A
    // caller that keeps a text across lookups should copy it.
    s.missing = std::string(key);
    return s.missing;
  }
  if (!s.expand || found->find('{') == std::string::npos) return *found;
  // Calling version() here notices a changed context before the cache is read. The cache is keyed
  // by text key alone, so it must be emptied on a language change too, which also moves the
  // version.
  if (const int v = version(); v != s.expandedVersion) {
    s.expanded.clear();
    s.expandedVersion = v;
  }
  auto it = s.expanded.find(key);
  if (it == s.expanded.end()) it = s.expanded.emplace(std::string(key), expandTokens(*found)).first;
  return it->second;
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
        // "{1} of {0}" with the arguments 9 and 4 becomes "4 of 9". A number without an argument
        // stays in the text as written.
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
