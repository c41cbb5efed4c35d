// The string tables' content check: a key one table lacks, a key a template names that no
// table has, and a key set in an instance's overrides, each with file, line and key.
#include <gtest/gtest.h>

#include <string>

#include "game/string_table_check.h"
#include "host/strings.h"
#include "support/game_fixture.h"

namespace {

class StringTableCheck : public GameFixture {
 protected:
  std::string allCodeKeys() {
    std::string s;
    for (std::string_view k : codeTextKeys()) s += ", \"" + std::string(k) + "\": \"x\"";
    return s;
  }
  std::string find(const std::string& part) {
    for (const std::string& m : found.messages())
      if (m.find(part) != std::string::npos) return m;
    return "";
  }
  host::ContentErrors found;
};

TEST_F(StringTableCheck, NamesEveryMissingKeyWithFileAndLine) {
  content->addDataText("text/en.json", "{\"title\": \"Map\",\n \"only.english\": \"Hi\"" + allCodeKeys() + "}", errors);
  content->addDataText("text/zh.json", "{\"title\": \"地图\"" + allCodeKeys() + "}", errors);
  addTemplate("templates/panel.json", R"({"name": "Panel", "children": [
    {"name": "Title", "components": [{"type": "UiText", "key": "title"}]},
    {"name": "Lost", "components": [
      {"type": "UiText", "key": "no.such.text"}]}]})");
  addTemplate("templates/holder.json", R"({"name": "Holder", "children": [
    {"template": "templates/panel.json", "fields": {"Title:UiText": {
      "key": "also.missing"}}}]})");
  finish();
  checkStringTables(*content, found);
  EXPECT_EQ(found.size(), 3u);
  EXPECT_NE(find("text/zh.json:1: only.english: missing; text/en.json:2 has it"), "") << find("only.english");
  EXPECT_NE(find("templates/panel.json:4: UiText.key: names the text \"no.such.text\""), "") << find("no.such");
  EXPECT_NE(find("templates/holder.json:3: key: names the text \"also.missing\""), "") << find("also.missing");

  // The tables were taken over: a keyed text shows the entry, a missing one shows its key.
  EXPECT_EQ(host::Strings::get("title"), "Map");
  host::Strings::setLanguage(host::Language::Chinese);
  EXPECT_EQ(host::Strings::get("title"), "地图");
  EXPECT_EQ(host::Strings::get("only.english"), "Hi");
  EXPECT_EQ(host::Strings::get("no.such.text"), "no.such.text");
}

TEST_F(StringTableCheck, CodeKeysAndMalformedEntriesAreNamed) {
  content->addDataText("text/en.json", "{\"a\": 3}", errors);
  content->addDataText("text/zh.json", "{\"a\": \"甲\"}", errors);
  content->finish(errors);
  EXPECT_NE(std::string(errors.messages().empty() ? "" : errors.messages()[0]).find("text/en.json:1: a: expected a text"),
            std::string::npos);
  checkStringTables(*content, found);
  EXPECT_NE(find("text/zh.json:1: tips.price: missing; the game's code uses it"), "");
  EXPECT_NE(find("text/en.json:1: tips.price: missing; the game's code uses it"), "");
}

// The key caps and prompts name whatever is bound, so the check asks the tables for the
// name of every pad control and special key; and a hint for an action the controls lack is
// refused at load.
TEST_F(StringTableCheck, ControlNamesNeedEveryNameTheyCanShow) {
  std::string keys;
  for (std::string_view k : codeTextKeys())
    if (k != "control.PS4GamePad.rightTrigger") keys += ", \"" + std::string(k) + "\": \"x\"";
  content->addDataText("text/en.json", "{\"title\": \"Map\"" + keys + "}", errors);
  content->addDataText("text/zh.json", "{\"title\": \"地图\"" + keys + "}", errors);
  addTemplate("templates/hint.json", R"({"name": "Hint", "children": [
    {"name": "Item", "components": [{"type": "UiText"}, {"type": "ControlHint", "action": "UseItem"}]}]})");
  addTemplate("templates/bad_hint.json", R"({"name": "Hint", "components": [
    {"type": "ControlHint", "action": "UseItems"}]})");
  content->finish(errors);  // the bad hint is refused here
  checkStringTables(*content, found);
  EXPECT_EQ(found.size(), 2u);
  EXPECT_NE(find("text/en.json:1: control.PS4GamePad.rightTrigger: missing; the game's code uses it"), "");
  EXPECT_NE(find("text/zh.json:1: control.PS4GamePad.rightTrigger: missing; the game's code uses it"), "");
  std::string bad;
  for (const std::string& m : errors.messages())
    if (m.find("bad_hint") != std::string::npos) bad = m;
  EXPECT_NE(bad.find("templates/bad_hint.json:2: ControlHint.action: names no action"), std::string::npos) << bad;
}

TEST(StringsFormat, FillsNumberedPlacesAndLeavesTheRest) {
  host::Strings::setTable(host::Language::English, {{"k", "{1} of {0}, {x} {9}"}});
  host::Strings::setLanguage(host::Language::English);
  EXPECT_EQ(host::Strings::format("k", {"5", "3"}), "3 of 5, {x} {9}");
  resetClassWideState();
}

}  // namespace
