/*
 * Checks that every text key the game uses can be found in the string tables. It compares the
 * tables with each other, then gathers the keys named by component fields and override blocks in
 * templates and scenes, and last tests the keys the code itself uses. Faults are added to the
 * caller's error list and the check carries on, so one run reports them all.
 */
#include "game/string_table_check.h"

#include <functional>
#include <string>

#include "host/json.h"
#include "host/strings.h"
#include "player/control_names.h"

namespace {

// Fields that name string-table keys, whatever component carries them.
bool isKeyField(std::string_view name) { return name == "key" || name == "nameKey" || name == "patternKey"; }
bool isKeyListField(std::string_view name) { return name == "optionKeys"; }

// Collects the keys a component's tuning fields name.
class KeyFields : public host::FieldVisitor {
 public:
  // Holds copies, so the pairs do not depend on the visited component.
  std::vector<std::pair<std::string, std::string>> keys;  // field, key
  void visit(const char* name, host::FieldPtr field) override {
    if (auto* s = std::get_if<std::string*>(&field); s && isKeyField(name) && !(*s)->empty())
      keys.emplace_back(name, **s);
    if (auto* l = std::get_if<std::vector<std::string>*>(&field); l && isKeyListField(name))
      for (const std::string& k : **l) keys.emplace_back(name, k);
  }
};

// The keys of a "fields" override block: {"Type" or "Path:Type": {field: value}}.
void overrideKeys(const host::Json& j, const std::function<void(const std::string&, const std::string&, int)>& f) {
  // A block or value of another shape is passed over here without a fault.
  if (!j.isObject()) return;
  for (const auto& [component, fields] : j.members()) {
    if (!fields.isObject()) continue;
    for (const auto& [name, value] : fields.members()) {
      if (isKeyField(name) && value.isString() && !value.asString().empty()) f(name, value.asString(), value.line());
      if (isKeyListField(name) && value.isArray())
        for (const host::Json& k : value.items())
          if (k.isString()) f(name, k.asString(), k.line());
    }
  }
}

void walk(const host::ObjectDef& d, const std::function<void(const host::ObjectDef&)>& f) {
  f(d);
  for (const host::ObjectDef& c : d.children) walk(c, f);
}

}  // namespace

const std::vector<std::string_view>& codeTextKeys() {
  // The names of keys and pad buttons too, for the prompts, the key caps and the controls
  // page, whatever the player has bound.
  static const std::vector<std::string> names = ControlNames::textKeys();
  // These views point into names, so names must be static and declared first. Both lists are built
  // on the first call and then stay unchanged.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k = {
        "tips.damage",    "tips.arrows",    "tips.defense",    "tips.quantity",   "tips.price",     "tips.prompt",
        "tips.boomerang", "summary.seed",   "summary.level",  "summary.time",    "summary.levels",  "summary.rooms",
        "summary.enemies", "summary.coins"};
    k.insert(k.end(), names.begin(), names.end());
    return k;
  }();
  return keys;
}

void checkStringTables(const host::Content& content, host::ContentErrors& errors) {
  using host::Language;
  using host::Strings;
  // A null entry means the table is missing or is not an object; every later loop skips it.
  const host::Json* tables[Strings::kLanguages] = {};
  for (int i = 0; i < Strings::kLanguages; ++i) {
    const std::string path = Strings::tablePath(Language(i));
    tables[i] = content.data(path);
    if (!tables[i]) errors.add(path, 0, "", "the string table of this language is missing");
    else if (!tables[i]->isObject()) tables[i] = nullptr;  // reported when the tables were read
  }
  // A key in one table and not in another.
  for (int i = 0; i < Strings::kLanguages; ++i) {
    if (!tables[i]) continue;
    // Each table is compared with every other, so a key held by two tables and absent from a third
    // is reported twice for the third, once per table that has it.
    for (const auto& [key, value] : tables[i]->members())
      for (int k = 0; k < Strings::kLanguages; ++k)
        if (k != i && tables[k] && !tables[k]->find(key))
          errors.add(Strings::tablePath(Language(k)), tables[k]->line(), key,
                     std::string("missing; ") + Strings::tablePath(Language(i)) + ":" + std::to_string(value.line()) +
                         " has it");
  }
  // One table having the key is enough, because a gap in the others was already reported by the
  // comparison above.
  auto known = [&](const std::string& key) {
    for (int i = 0; i < Strings::kLanguages; ++i)
      if (tables[i] && tables[i]->find(key)) return true;
    return false;
  };
  auto report = [&](const std::string& file, int line, const std::string& field, const std::string& key) {
    if (!known(key)) errors.add(file, line, field, "names the text \"" + key + "\", which no string table has");
  };
  // A key from a component's prototype is reported at the component's line, a key from an override
  // at the line of its own value.
  auto check = [&](const host::ObjectDef& d) {
    for (const host::ComponentDef& c : d.components) {
      if (!c.prototype) continue;
      KeyFields v;
      c.prototype->visitFields(v);
      for (const auto& [field, key] : v.keys) report(d.file, c.line, c.type + "." + field, key);
    }
    if (d.fieldOverrides)
      overrideKeys(*d.fieldOverrides, [&](const std::string& field, const std::string& key, int line) {
        report(d.file, line, field, key);
      });
  };
  for (const auto& [path, t] : content.templates()) walk(t->root, check);
  for (const auto& [index, scene] : content.scenes())
    for (const host::ObjectDef& top : scene->objects) walk(top, check);
  // The comparison between tables cannot notice a key that is absent from all of them, so the
  // code's keys are tested against each table directly.
  for (std::string_view key : codeTextKeys())
    for (int i = 0; i < Strings::kLanguages; ++i)
      if (tables[i] && !tables[i]->find(key))
        errors.add(Strings::tablePath(Language(i)), tables[i]->line(), std::string(key), "missing; the game's code uses it");
}
