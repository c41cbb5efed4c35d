// The texts players read, one table per language (content/text/en.json, zh.json: key ->
// text). UiText, TextMesh and drop-down entries that name a key show the current language's
// text and follow a switch in the same frame; code that composes a text (tips boxes, the
// run's summary) looks its pieces up here and recomposes when version() moves on. Log lines
// never go through the tables.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class Content;
class ContentErrors;

enum class Language { English = 0, Chinese = 1 };

class Strings {
 public:
  static constexpr int kLanguages = 2;
  // "en" / "zh": the table's file name in content/text/.
  static const char* code(Language l);
  static std::string tablePath(Language l) { return std::string("text/") + code(l) + ".json"; }
  // A stored number back to a language (English for anything unknown).
  static Language fromNumber(float n);

  // Replaces the tables by the content's text/ files when it has any; malformed entries are
  // reported with file, line and key and left out.
  static void useContent(const Content& content, ContentErrors& errors);
  // Sets one table outright (tests).
  static void setTable(Language l, std::map<std::string, std::string, std::less<>> table);
  static bool has(Language l, std::string_view key);
  static const std::map<std::string, std::string, std::less<>>& table(Language l);

  static Language language();
  // Switches every keyed text to l; moves version() on when the language changes.
  static void setLanguage(Language l);
  // Moves on at every change of language or tables; keyed texts compare it with the one
  // they were drawn for.
  static int version();

  // The current language's text for key; the English text when the current table lacks it,
  // else the key itself (--check-content names every such key).
  static const std::string& get(std::string_view key);
  // get(key) with "{0}", "{1}", ... replaced by the arguments.
  static std::string format(std::string_view key, const std::vector<std::string>& args);

  // Named tokens: a text may hold "{Name}" (a name of letters), which get() replaces by what
  // expand(Name) gives (a token it gives nothing for stays as written). context() names what
  // the expansions depend on (the device in use, the bindings); when it changes, version()
  // moves on, so every keyed text and composed text is redone. Empty functions: no tokens.
  static void setTokens(std::function<std::optional<std::string>(std::string_view)> expand,
                        std::function<std::string()> context);
  // A text with its tokens replaced.
  static std::string expandTokens(std::string_view text);
};

}  // namespace host
