// Content: templates and scenes read from JSON files, checked once at load, and
// instantiated by the World. Every fault is reported with file, line and field.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/component.h"
#include "host/json.h"
#include "host/math.h"
#include "host/render/state_behaviour.h"

namespace host {

// The bounds every number read from content keeps to (docs/CONTENT.md lists them). A level
// is a grid of at most 10 x 10 rooms of 32 x 18 tiles laid 40 x 24 units apart, hidden rooms
// stand in a row 50 units apart, and the interface counts in pixels of a 1280 x 720 canvas:
// no point, position or size comes near ten thousand. Every other number (health, prices,
// speeds, times, audio frequencies) stays within a million, so the float or int it is stored
// in holds it exactly enough and sums of a few of them cannot overflow.
inline constexpr double kMaxContentNumber = 1e6;
inline constexpr double kMaxCoordinate = 1e4;  // points and sizes, in world units or pixels
inline constexpr double kMaxRotation = 360;    // Euler angles, in degrees
inline constexpr double kMaxScale = 100;
// Counts no real content comes near (its largest: 82 children, 9 components, 30 entries in
// a list field); beyond them a file is a mistake, and building it would only make the
// game crawl.
inline constexpr size_t kMaxChildren = 1000;
inline constexpr size_t kMaxComponents = 64;
inline constexpr size_t kMaxListEntries = 10000;

// Collects content faults as "file:line: field: message".
class ContentErrors {
 public:
  // The same fault met again (a faulty template used by many rooms) is listed once.
  void add(std::string_view file, int line, std::string_view field, std::string_view message);
  bool empty() const { return messages_.empty(); }
  size_t size() const { return messages_.size(); }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  std::set<std::string, std::less<>> seen_;
};

// Handed to Component::validate(); knows the file and the lines of the fields.
class FieldErrors {
 public:
  FieldErrors(ContentErrors& errors, std::string file, std::string component, const Json* fields, int line)
      : errors_(errors), file_(std::move(file)), component_(std::move(component)), fields_(fields), line_(line) {}
  void fail(std::string_view field, std::string_view message);
  bool failed() const { return failed_; }

 private:
  ContentErrors& errors_;
  std::string file_;
  std::string component_;
  const Json* fields_;
  int line_;
  bool failed_ = false;
};

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  template <class T>
  void add() {
    factories_[T::kTypeName] = [] { return std::unique_ptr<Component>(new T()); };
  }
  std::unique_ptr<Component> create(std::string_view type) const;
  // The factory of a type, or null; it stays valid while the registry lives.
  const Factory* factory(std::string_view type) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : &it->second;
  }
  bool has(std::string_view type) const { return factories_.count(std::string(type)) != 0; }
  // Every registered type name, sorted.
  std::vector<std::string> typeNames() const;

  // Animation-state behaviours, named by the states of animation controllers.
  template <class T>
  void addStateBehaviour() {
    stateFactories_[T::kTypeName] = [] { return std::unique_ptr<StateBehaviour>(new T()); };
  }
  std::unique_ptr<StateBehaviour> createStateBehaviour(std::string_view type) const {
    auto it = stateFactories_.find(type);
    return it == stateFactories_.end() ? nullptr : it->second();
  }
  bool hasStateBehaviour(std::string_view type) const { return stateFactories_.find(type) != stateFactories_.end(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::function<std::unique_ptr<StateBehaviour>()>, std::less<>> stateFactories_;
};

// Copies every visited field of `from` into `to` (same type).
void copyFields(Component& from, Component& to);
// Checks every field of c against its declared rules; validate() adds the rules between fields.
void checkFields(Component& c, FieldErrors& errors);
// Writes c's fields as keys and values into the JSON object being written; with `only`, just
// the fields it names, in the order they are declared.
void dumpFields(JsonWriter& w, Component& c, std::initializer_list<std::string_view> only = {});
// The markdown table of every registered component's fields, as docs/CONTENT.md shows it.
std::string fieldTable(const ComponentRegistry& registry);

struct ComponentDef {
  std::string type;
  std::unique_ptr<Component> prototype;  // fields applied, never created
  int line = 0;
  mutable const std::function<std::unique_ptr<Component>()>* factory = nullptr;  // found at the first build
};

// One key of a nested instance's field overrides, read once: a component of the type with
// the named fields set, copied onto every instance built after the first.
struct FieldOverride {
  std::unique_ptr<Component> values;
  std::vector<std::string> names;
};

struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  std::string layer = "Default";
  bool active = true;
  Vec3 position, rotation, scale{1, 1, 1};
  std::vector<ComponentDef> components;
  std::vector<ObjectDef> children;
  // An instance of another template, with the overrides above applied to its root.
  const struct TemplateDef* nested = nullptr;
  bool overrideName = false, overrideTag = false, overrideLayer = false, overrideActive = false;
  bool overridePosition = false, overrideRotation = false, overrideScale = false;
  const Json* fieldOverrides = nullptr;  // {"Type": {field: value}}
  mutable std::map<std::string, FieldOverride, std::less<>> overrideCache;  // by key of fieldOverrides
  std::string file;
  int line = 0;
};

struct TemplateDef {
  std::string path;  // relative to the content folder
  ObjectDef root;
  Json json;
  bool built = false;
  bool building = false;
};

struct SceneDef {
  int buildIndex = -1;
  std::string name;
  std::string path;
  Json json;
  std::vector<ObjectDef> objects;
};

// Applies one key's field overrides (checked when the content was loaded) onto c, reading the
// JSON only the first time.
void applyOverride(const class Content& content, Component& c, const Json& fields, FieldOverride& cache);

// Applies the JSON fields of one component onto c; reports unknown or mistyped fields.
void applyFields(const class Content& content, Component& c, const Json& fields, std::string_view file,
                 ContentErrors& errors);

class Content {
 public:
  explicit Content(const ComponentRegistry& registry) : registry_(registry) {}

  // Different for every Content made in the program run: a cache of what is read from one
  // keys by it, so a later Content at the same address is never mistaken for it.
  uint64_t serial() const { return serial_; }

  // Reads every .json file below dir: scenes from dir/scenes, templates from the rest.
  // False when any file has a fault (a file that cannot be read or parsed included).
  bool loadDirectory(const std::string& dir, ContentErrors& errors);
  // In-memory files, for tests: call add...() for every file, then finish().
  void addTemplateText(std::string path, std::string_view text, ContentErrors& errors);
  void addSceneText(std::string path, std::string_view text, ContentErrors& errors);
  bool finish(ContentErrors& errors);
  // A file already parsed, put where loadDirectory puts it (scenes/ a scene, data paths data,
  // the rest a template); finish() once every file is in.
  void addParsed(std::string path, Json json);

  const TemplateDef* templateAt(std::string_view path) const;
  // Data files that are not object trees: everything below sprites/, animations/, config/
  // and audio/, parsed but otherwise left to their readers. Keys are paths in the folder.
  const Json* data(std::string_view path) const;
  const std::map<std::string, Json, std::less<>>& dataFiles() const { return data_; }
  void addDataText(std::string path, std::string_view text, ContentErrors& errors);
  static bool isDataPath(std::string_view path);
  const SceneDef* sceneByIndex(int index) const;
  const SceneDef* sceneByName(std::string_view name) const;
  const std::map<int, SceneDef*>& scenes() const { return byIndex_; }
  const std::map<std::string, std::unique_ptr<TemplateDef>, std::less<>>& templates() const { return templates_; }
  const ComponentRegistry& registry() const { return registry_; }
  const std::string& root() const { return root_; }

  // Resolves a template path or a folder ("rooms/type06/") to templates, sorted by path.
  std::vector<const TemplateDef*> resolveTemplates(std::string_view path) const;
  // Builds a template named by a field, unless it is being built right now.
  void ensureBuilt(const TemplateDef& t) const;

 private:
  void addTemplate(std::string path, Json json);
  void addScene(std::string path, Json json);
  void buildTemplate(TemplateDef& t, ContentErrors& errors);
  void buildObject(const Json& j, ObjectDef& out, const std::string& file, ContentErrors& errors, bool inScene);
  void checkRefs(const ObjectDef& root, const std::vector<ObjectDef>* sceneRoots, ContentErrors& errors) const;

  const ComponentRegistry& registry_;
  inline static uint64_t lastSerial_ = 0;
  uint64_t serial_ = ++lastSerial_;
  std::string root_;
  std::map<std::string, std::unique_ptr<TemplateDef>, std::less<>> templates_;
  std::vector<std::unique_ptr<SceneDef>> sceneList_;
  std::map<int, SceneDef*> byIndex_;
  std::map<std::string, Json, std::less<>> data_;
  ContentErrors* buildErrors_ = nullptr;  // set while finish() runs
};

// Finds the object a reference path names inside a definition tree (nested templates
// included); null when nothing matches.
const ObjectDef* findDefPath(const ObjectDef& root, std::string_view path);

bool isSafeContentPath(std::string_view path);

// "VALUE is out of range; expected a number from -LIMIT to LIMIT".
std::string outOfRange(double value, double limit);

}  // namespace host
