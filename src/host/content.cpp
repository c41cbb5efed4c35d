/*
 * Turns a folder of JSON files into checked definitions. loadDirectory finds the files, parses
 * them on a few threads and sorts them by path into templates, scenes and plain data; finish then
 * builds the templates, checks their object paths and builds the scenes on top. Building fills
 * prototype components through FieldVisitor classes, which read, check, copy, dump or describe
 * whatever visitFields lists. Faults in the content are gathered in ContentErrors instead of being
 * thrown, so one load can report many. Definitions point at each other and into the kept JSON, so
 * the Content must outlive their users.
 */
#include "host/content.h"

#include "host/files.h"
#include "host/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

namespace host {

namespace fs = std::filesystem;

// Builds "file:line: field: message"; with an empty field that part drops out, as in "a.json:3:
// message".
void ContentErrors::add(std::string_view file, int line, std::string_view field, std::string_view message) {
  std::string m(file);
  m += ':';
  m += std::to_string(line);
  m += ": ";
  if (!field.empty()) {
    m += field;
    m += ": ";
  }
  m += message;
  // The whole text is the key, so a fault reached twice by different routes is listed once, at its
  // first place.
  if (!seen_.insert(m).second) return;
  messages_.push_back(std::move(m));
}

// Names the line of the field itself when the JSON gives it. A field left at its default has no
// line there, so the fault falls back to the line the caller passed in.
void FieldErrors::fail(std::string_view field, std::string_view message) {
  failed_ = true;
  int line = line_;
  if (fields_)
    if (const Json* j = fields_->find(field)) line = j->line();
  errors_.add(file_, line, component_ + "." + std::string(field), message);
}

std::vector<std::string> ComponentRegistry::typeNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view type) const {
  auto it = factories_.find(type);
  return it == factories_.end() ? nullptr : it->second();
}

bool isSafeContentPath(std::string_view path) {
  // Relative, forward slashes only, no empty, "." or ".." segment; a trailing '/' names a folder.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  // A NUL would end the path early wherever it is handed on as a C string, so that the path opened
  // would differ from the one checked.
  if (path.find('\0') != std::string_view::npos) return false;
  // One trailing slash comes off so that "enemies/" does not end in an empty segment; "enemies//"
  // still does and is refused. A lone "/" has already failed above.
  std::string_view rest = path.back() == '/' ? path.substr(0, path.size() - 1) : path;
  while (true) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest = rest.substr(slash + 1);
  }
}

// ---- field copying and reading -------------------------------------------------------

std::string outOfRange(double value, double limit) {
  // snprintf cuts the text at the buffer's end instead of writing past it, however long the three
  // numbers print.
  char text[96];
  std::snprintf(text, sizeof text, "%.10g is out of range; expected a number from %.10g to %.10g", value, -limit, limit);
  return text;
}

namespace {

// Takes the address of each field in the order visitFields lists them. PointerWriter pairs fields
// by that position alone, so a type's visitFields must list the same fields in the same order for
// every object.
class PointerCollector : public FieldVisitor {
 public:
  std::vector<FieldPtr> fields;
  void declare(const FieldInfo& f) override { fields.push_back(f.ptr); }
};

class NamedCollector : public FieldVisitor {
 public:
  // The names are kept as bare pointers, so they must outlive the collector, as string literals
  // do.
  std::vector<std::pair<const char*, FieldPtr>> fields;
  void declare(const FieldInfo& f) override { fields.push_back({f.name, f.ptr}); }
};

class RuleChecker : public FieldVisitor {
 public:
  explicit RuleChecker(FieldErrors& errors) : errors_(errors) {}
  // Judges the value now in the component, not the JSON, so a default that breaks its own rule is
  // reported as well.
  void declare(const FieldInfo& f) override {
    if (std::string fault = ruleFault(f); !fault.empty()) errors_.fail(f.name, fault);
  }

 private:
  FieldErrors& errors_;
};

class FieldDumper : public FieldVisitor {
 public:
  FieldDumper(JsonWriter& w, std::initializer_list<std::string_view> only) : w_(w), only_(only) {}
  void declare(const FieldInfo& f) override {
    // An empty list means every field. The name is wrapped in a string_view so that the search
    // compares text and not pointers.
    if (only_.size() && std::find(only_.begin(), only_.end(), std::string_view(f.name)) == only_.end()) return;
    w_.key(f.name);
    std::visit([&](auto* p) { write(*p); }, f.ptr);
  }

 private:
  void write(bool v) { w_.value(v); }
  void write(int v) { w_.value(v); }
  void write(float v) { w_.value(double(v)); }
  void write(const std::string& v) { w_.value(v); }
  void write(Vec2 v) { list({v.x, v.y}); }
  void write(Vec3 v) { list({v.x, v.y, v.z}); }
  void write(const ObjectRef& v) { w_.value(v.path); }
  // A reference without a template is written as null, so that its key still has a value after it.
  void write(const TemplateRef& v) {
    if (v) w_.value(v.def->path);
    else w_.valueNull();
  }
  template <class T>
  void write(const std::vector<T>& v) {
    // The inner calls pick the overload for the element type, so a list of templates comes out as
    // an array of their paths.
    w_.beginArray();
    for (const T& e : v) write(e);
    w_.endArray();
  }
  void list(std::initializer_list<float> parts) {
    w_.beginArray();
    for (float x : parts) w_.value(double(x));
    w_.endArray();
  }

  JsonWriter& w_;
  // An initializer_list does not own its elements, so a dumper must not outlive the call that was
  // given the list.
  std::initializer_list<std::string_view> only_;
};

class RuleDescriber : public FieldVisitor {
 public:
  std::string text;
  void declare(const FieldInfo& f) override {
    if (!text.empty()) text += ", ";
    text += '`';
    text += f.name;
    text += '`';
    if (std::string rules = describeRules(f); !rules.empty()) text += " (" + rules + ")";
  }
};

// Copies the fields of the given names from a component of the same type.
class NamedWriter : public FieldVisitor {
 public:
  NamedWriter(const std::vector<std::pair<const char*, FieldPtr>>& from, const std::vector<std::string>& names)
      : from_(from), names_(names) {}
  void declare(const FieldInfo& f) override {
    const char* name = f.name;
    const FieldPtr& to = f.ptr;
    // The position moves on before the name is looked at, so skipped fields keep it in step with
    // from_. With three fields and only the third named, i is 2 when the copy is made.
    const size_t i = i_++;
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) return;
    // Both sides must hold the same type of field here; otherwise get_if gives null and the copy
    // below would read through it.
    assert(i < from_.size() && from_[i].second.index() == to.index());
    std::visit(
        [&](auto* dst) {
          using P = decltype(dst);
          *dst = **std::get_if<P>(&from_[i].second);
        },
        to);
  }

 private:
  const std::vector<std::pair<const char*, FieldPtr>>& from_;
  const std::vector<std::string>& names_;
  size_t i_ = 0;
};

// Writes every field from the collected list, one for each declare call. The pointers lead into
// the source component, which must stay alive until visitFields on the target returns.
class PointerWriter : public FieldVisitor {
 public:
  explicit PointerWriter(const std::vector<FieldPtr>& from) : from_(from) {}
  void declare(const FieldInfo& f) override {
    const FieldPtr& to = f.ptr;
    assert(i_ < from_.size() && from_[i_].index() == to.index());
    std::visit(
        [&](auto* dst) {
          using P = decltype(dst);
          *dst = **std::get_if<P>(&from_[i_]);
        },
        to);
    ++i_;
  }

 private:
  const std::vector<FieldPtr>& from_;
  size_t i_ = 0;
};

class JsonFieldReader : public FieldVisitor {
 public:
  JsonFieldReader(const Content& content, const Json& fields, std::string_view file, std::string_view type,
                  ContentErrors& errors)
      : content_(content), fields_(fields), file_(file), type_(type), errors_(errors) {}

  void declare(const FieldInfo& info) override {
    const char* name = info.name;
    const FieldPtr& f = info.ptr;
    // Noted even when the JSON lacks the field, since reportUnknown later takes any key not listed
    // here for a mistake.
    seen_.push_back(name);
    const Json* j = fields_.find(name);
    // An absent field keeps the value it has. Overrides rest on this: read over a copy of a
    // prototype, they change only the fields they name.
    if (!j) return;
    // fail builds its message from field_ and line_, so both must be set before the read begins.
    field_ = name;
    line_ = j->line();
    std::visit([&](auto* p) { read(*j, *p); }, f);
  }

  // Must run after visitFields, which fills seen_; before that every key would look unknown.
  // "type" names the component itself and is passed over.
  void reportUnknown() {
    for (const auto& [k, v] : fields_.members()) {
      if (k == "type") continue;
      if (std::find(seen_.begin(), seen_.end(), k) == seen_.end())
        errors_.add(file_, v.keyLine(), std::string(type_) + "." + k, "no such field");
    }
  }

 private:
  void fail(const std::string& msg) { errors_.add(file_, line_, std::string(type_) + "." + field_, msg); }
  void wrong(const Json& j, const char* want) {
    fail(std::string("expected ") + want + ", got " + Json::kindName(j.kind()));
  }

  void read(const Json& j, bool& v) {
    if (!j.isBool()) return wrong(j, "true or false");
    v = j.asBool();
  }
  // A number within +-limit, or a fault naming the bound; the bounds keep every value
  // well inside the float or int it is stored in.
  bool bounded(const Json& j, double limit) {
    // NaN fails this comparison, so it is reported like any number that is too large.
    if (std::fabs(j.asNumber()) <= limit) return true;
    fail(outOfRange(j.asNumber(), limit));
    return false;
  }
  void read(const Json& j, int& v) {
    // 3 and 3.0 both pass as whole, 3.5 does not. An infinity equals its own floor and gets past
    // this line, but bounded stops it.
    if (!j.isNumber() || std::floor(j.asNumber()) != j.asNumber()) return wrong(j, "a whole number");
    // The bound comes before the conversion, because turning a double that does not fit into an
    // int is undefined.
    if (bounded(j, kMaxContentNumber)) v = int(j.asNumber());
  }
  void read(const Json& j, float& v) {
    if (!j.isNumber()) return wrong(j, "a number");
    if (bounded(j, kMaxContentNumber)) v = float(j.asNumber());
  }
  void read(const Json& j, std::string& v) {
    if (!j.isString()) return wrong(j, "a string");
    v = j.asString();
  }
  // out must have room for maxN numbers. A fault at a later entry leaves the earlier ones written,
  // so callers collect into a local array and copy it only on success.
  bool numbers(const Json& j, size_t minN, size_t maxN, float* out) {
    // Points and sizes: world coordinates, offsets, directions, pixels of the interface.
    if (!j.isArray() || j.items().size() < minN || j.items().size() > maxN) {
      fail(minN == maxN ? "expected an array of " + std::to_string(minN) + " numbers"
                        : "expected an array of " + std::to_string(minN) + " or " + std::to_string(maxN) + " numbers");
      return false;
    }
    for (size_t i = 0; i < j.items().size(); ++i) {
      if (!j.items()[i].isNumber()) {
        fail("expected an array of numbers");
        return false;
      }
      if (!bounded(j.items()[i], kMaxCoordinate)) return false;
      out[i] = float(j.items()[i].asNumber());
    }
    return true;
  }
  void read(const Json& j, Vec2& v) {
    float n[2] = {0, 0};
    if (numbers(j, 2, 2, n)) v = {n[0], n[1]};
  }
  void read(const Json& j, Vec3& v) {
    // The zeros supply a missing third number: [3, 4] gives {3, 4, 0}. An override with two
    // numbers therefore sets z to 0 and does not keep the prototype's.
    float n[3] = {0, 0, 0};
    if (numbers(j, 2, 3, n)) v = {n[0], n[1], n[2]};
  }
  void read(const Json& j, ObjectRef& v) {
    if (!j.isString()) return wrong(j, "an object path");
    v.path = j.asString();
    // A handle found for the old path must not stay beside the new one.
    v.handle.reset();
  }
  // Returns null once a fault is noted, and the caller then leaves its field as it was. A path
  // ending in '/' is not expanded here; that is done for lists only.
  const TemplateDef* templateFile(const Json& j) {
    if (!j.isString()) {
      wrong(j, "a template path");
      return nullptr;
    }
    const std::string& p = j.asString();
    if (!isSafeContentPath(p)) {
      fail("\"" + p + "\" is not a path inside the content folder");
      return nullptr;
    }
    // The pointer is handed back as soon as the template exists. ensureBuilt may return at once
    // when that template is still being built, which lets two templates name each other in their
    // fields.
    const TemplateDef* t = content_.templateAt(p);
    if (!t) fail("no template \"" + p + "\"");
    else content_.ensureBuilt(*t);
    return t;
  }
  void read(const Json& j, TemplateRef& v) {
    if (const TemplateDef* t = templateFile(j)) v.def = t;
  }
  bool tooLong(const Json& j) {
    if (j.items().size() <= kMaxListEntries) return false;
    fail("holds " + std::to_string(j.items().size()) + " entries; a list holds at most " +
         std::to_string(kMaxListEntries));
    return true;
  }
  void read(const Json& j, std::vector<TemplateRef>& v) {
    if (!j.isArray()) return wrong(j, "an array of template paths");
    if (tooLong(j)) return;
    // The list in the JSON replaces the one already there and is not added to it. Clearing comes
    // after the checks, so a value of the wrong kind leaves the old list whole.
    v.clear();
    for (const Json& e : j.items()) {
      // Faults then point at the entry's own line, not at the line where a long list begins.
      line_ = e.line();
      if (e.isString() && !e.asString().empty() && e.asString().back() == '/') {
        if (!isSafeContentPath(e.asString())) {
          fail("\"" + e.asString() + "\" is not a path inside the content folder");
          // A bad entry is passed over and the rest are still read, so one run can report several.
          // The lists of strings and numbers below stop at their first bad entry.
          continue;
        }
        auto all = content_.resolveTemplates(e.asString());
        if (all.empty()) fail("folder \"" + e.asString() + "\" holds no templates");
        for (const TemplateDef* t : all) {
          content_.ensureBuilt(*t);
          v.push_back({t});
        }
      } else if (const TemplateDef* t = templateFile(e)) {
        v.push_back({t});
      }
    }
  }
  void read(const Json& j, std::vector<std::string>& v) {
    if (!j.isArray()) return wrong(j, "an array of strings");
    if (tooLong(j)) return;
    v.clear();
    for (const Json& e : j.items()) {
      if (!e.isString()) return wrong(e, "a string");
      v.push_back(e.asString());
    }
  }
  void read(const Json& j, std::vector<int>& v) {
    if (!j.isArray()) return wrong(j, "an array of whole numbers");
    if (tooLong(j)) return;
    v.clear();
    for (const Json& e : j.items()) {
      if (!e.isNumber() || std::floor(e.asNumber()) != e.asNumber()) return wrong(e, "a whole number");
      if (!bounded(e, kMaxContentNumber)) return;
      v.push_back(int(e.asNumber()));
    }
  }
  void read(const Json& j, std::vector<float>& v) {
    if (!j.isArray()) return wrong(j, "an array of numbers");
    if (tooLong(j)) return;
    v.clear();
    for (const Json& e : j.items()) {
      if (!e.isNumber()) return wrong(e, "a number");
      if (!bounded(e, kMaxContentNumber)) return;
      v.push_back(float(e.asNumber()));
    }
  }

  const Content& content_;
  const Json& fields_;
  std::string_view file_;
  std::string_view type_;
  ContentErrors& errors_;
  std::vector<std::string> seen_;
  std::string field_;
  int line_ = 0;
};

}  // namespace

void copyFields(Component& from, Component& to) {
  // One list for every copy (a level build makes thousands): no allocation after the first.
  thread_local PointerCollector c;
  // Clearing keeps the storage for the next copy. The list is shared by all copies on this thread,
  // so a visitFields must not itself call copyFields.
  c.fields.clear();
  from.visitFields(c);
  PointerWriter w(c.fields);
  to.visitFields(w);
}

void dumpFields(JsonWriter& w, Component& c, std::initializer_list<std::string_view> only) {
  FieldDumper d(w, only);
  c.visitFields(d);
}

void checkFields(Component& c, FieldErrors& errors) {
  RuleChecker checker(errors);
  c.visitFields(checker);
}

// Makes a fresh component of each registered type just to ask for its fields. It has no object at
// that point, so visitFields must not use object() or the World.
std::string fieldTable(const ComponentRegistry& registry) {
  std::string out = "| component | fields |\n|---|---|\n";
  for (const std::string& type : registry.typeNames()) {
    std::unique_ptr<Component> c = registry.create(type);
    RuleDescriber d;
    c->visitFields(d);
    out += "| `" + type + "` | " + (d.text.empty() ? std::string("none") : d.text) + " |\n";
  }
  return out;
}

void applyOverride(const Content& content, Component& c, const Json& fields, FieldOverride& cache) {
  // The first call reads the JSON into a component of its own and notes which keys it names; later
  // calls only copy. One cache must therefore stay with one component type and one set of fields.
  if (!cache.values) {
    cache.values = content.registry().create(c.typeName());
    ContentErrors ignored;  // checked when the content was loaded
    applyFields(content, *cache.values, fields, "", ignored);
    for (const auto& [key, value] : fields.members()) cache.names.push_back(key);
  }
  // These pointers lead into cache.values. Fields the JSON does not name hold defaults there, and
  // the list of names keeps those defaults from overwriting what c already has.
  NamedCollector from;
  cache.values->visitFields(from);
  NamedWriter w(from.fields, cache.names);
  c.visitFields(w);
}

// Checks only the kinds and limits of the values and the names of the keys. The fields' rules and
// validate are left to the caller, which runs checkFields and validate afterwards, as buildObject
// does.
void applyFields(const Content& content, Component& c, const Json& fields, std::string_view file,
                 ContentErrors& errors) {
  JsonFieldReader r(content, fields, file, c.typeName(), errors);
  c.visitFields(r);
  r.reportUnknown();
}

// ---- loading -------------------------------------------------------------------------

namespace {

// The biggest content file is a few hundred kilobytes; a file far bigger is a mistake, and
// reading it would take the memory of the game.
constexpr size_t kMaxContentFileBytes = size_t(16) << 20;

bool parseInto(std::string_view path, std::string_view text, Json& out, ContentErrors& errors) {
  try {
    // When parseJson throws, the assignment does not happen and out keeps its old value.
    out = parseJson(text);
    return true;
  } catch (const JsonError& e) {
    errors.add(path, e.line, "", e.what());
    return false;
  }
}

}  // namespace

// Text that does not parse adds no template, only the fault. What is added stays raw JSON until
// finish builds it.
void Content::addTemplateText(std::string path, std::string_view text, ContentErrors& errors) {
  Json j;
  if (parseInto(path, text, j, errors)) addTemplate(std::move(path), std::move(j));
}

void Content::addTemplate(std::string path, Json json) {
  auto t = std::make_unique<TemplateDef>();
  // The path is copied here because the last line moves it into the map's key.
  t->path = path;
  t->json = std::move(json);
  // A second template with the same path replaces the first and destroys it, so pointers to the
  // old one must not be kept across such a call.
  templates_[std::move(path)] = std::move(t);
}

void Content::addSceneText(std::string path, std::string_view text, ContentErrors& errors) {
  Json j;
  if (parseInto(path, text, j, errors)) addScene(std::move(path), std::move(j));
}

// Scenes go into a list without a look at their paths; finish is where two scenes with one build
// index are found.
void Content::addScene(std::string path, Json json) {
  auto s = std::make_unique<SceneDef>();
  s->path = std::move(path);
  s->json = std::move(json);
  sceneList_.push_back(std::move(s));
}

// Only the start of the path counts: "config/a.json" is data, "enemies/config/a.json" is not.
bool Content::isDataPath(std::string_view path) {
  for (const char* prefix : {"sprites/", "animations/", "config/", "audio/", "text/"})
    if (path.rfind(prefix, 0) == 0) return true;
  return false;
}

void Content::addDataText(std::string path, std::string_view text, ContentErrors& errors) {
  Json j;
  if (parseInto(path, text, j, errors)) data_[std::move(path)] = std::move(j);
}

const Json* Content::data(std::string_view path) const {
  auto it = data_.find(path);
  return it == data_.end() ? nullptr : &it->second;
}

namespace {
// One content file read and parsed, on whichever thread got it.
struct ParsedFile {
  fs::path file;
  std::string rel;
  std::string unread;  // why the file could not be read ("" when it was)
  Json json;
  std::optional<JsonError> fault;
};

// Never throws: whatever goes wrong on a helper thread comes back as the file's fault.
void readAndParse(ParsedFile& f) noexcept {
  // An exception that left a helper thread would end the program, so each one is turned into text
  // or a kept JsonError. The loading thread reports it later.
  try {
    std::string text, error;
    if (!readRegularFile(f.file.string(), kMaxContentFileBytes, text, error)) {
      f.unread = "cannot read the file: it " + error;
      return;
    }
    f.json = parseJson(text);
  } catch (const JsonError& e) {
    f.fault = e;
  } catch (const std::exception& e) {
    f.unread = std::string("cannot read the file: ") + e.what();
  } catch (...) {
    f.unread = "cannot read the file";
  }
}

// Every .json file below dir, the walk reporting what it may not read (a folder without
// permission, a link that loops or names nothing, a FIFO or device named .json) with its
// path. Links to folders are not followed, so a link loop cannot make the walk endless.
void findContentFiles(const fs::path& dir, std::vector<fs::path>& out, ContentErrors& errors) {
  auto name = [&](const fs::path& p) {
    std::string rel = p.lexically_relative(dir).generic_string();
    // The start folder relative to itself is ".", which would tell the reader nothing, so its full
    // name is used.
    return rel.empty() || rel == "." ? dir.string() : rel;
  };
  // Folders still to be read wait in a list instead of on the call stack, so depth costs no
  // recursion. The files come out in no fixed order; loadDirectory sorts them.
  std::vector<fs::path> folders{dir};
  while (!folders.empty()) {
    const fs::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code ec;
    // With an error code the iterator reports instead of throwing. A failure here or in increment
    // ends this folder's loop and is noted below it, while the other folders are still walked.
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::directory_entry& e = *it;
      std::error_code kindEc;
      // symlink_status looks at the link itself, so a link to a folder is not taken for a folder
      // here. status further down follows the link, so a link to a regular .json file is read like
      // the file.
      const fs::file_status own = e.symlink_status(kindEc);
      if (kindEc) {
        errors.add(name(e.path()), 0, "", "cannot read: " + kindEc.message());
        continue;
      }
      if (fs::is_directory(own)) {
        folders.push_back(e.path());
        continue;
      }
      // The comparison is exact, so a file named "a.JSON" is skipped without a fault.
      if (e.path().extension() != ".json") continue;
      const fs::file_status target = e.status(kindEc);
      if (kindEc) errors.add(name(e.path()), 0, "", "cannot read the file: " + kindEc.message());
      else if (!fs::is_regular_file(target)) errors.add(name(e.path()), 0, "", "not a regular file; not read");
      else out.push_back(e.path());
    }
    if (ec) errors.add(name(folder), 0, "", "cannot read the folder: " + ec.message());
  }
}

// Reads and parses the files on a few threads at once (a third of the loading time on
// one); the results stay in the files' order.
void readAndParseAll(std::vector<ParsedFile>& files) {
  constexpr size_t kFilesAThread = 48;
  // hardware_concurrency may return 0 when the count is not known; one thread is assumed then.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // One thread for each 48 files, rounded up, and at most four: 48 files give 1, 100 files give
  // (100 + 47) / 48 = 3. No files give 0, which starts no helper.
  const size_t threads = std::min({size_t(4), cores, (files.size() + kFilesAThread - 1) / kFilesAThread});
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add gives each index out once, so no two threads touch the same file. Relaxed order is
    // enough because the joins below make the results visible to the caller.
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < files.size();) readAndParse(files[i]);
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to spare: this one does the rest
    }
  }
  // The calling thread works as well, which is why the helpers are counted from 1 and why all
  // files get done even if none could be started.
  work();
  // The helpers use next, work and files by reference, so they must end before this function
  // returns; destroying a thread not yet joined would also end the program.
  for (std::thread& h : helpers) h.join();
}
}  // namespace

bool Content::loadDirectory(const std::string& dir, ContentErrors& errors) {
  // The result speaks of this call only: faults already in the list do not make it false.
  const size_t before = errors.size();
  root_ = dir;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    errors.add(dir, 0, "", "content folder not found");
    return false;
  }
  std::vector<fs::path> paths;
  findContentFiles(dir, paths, errors);
  // A directory is listed in whatever order the file system likes. Sorting gives the same messages
  // on each machine, and the same scene keeps a build index that two of them claim.
  std::sort(paths.begin(), paths.end());
  std::vector<ParsedFile> files(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    files[i].file = std::move(paths[i]);
    // The walk names every file below dir as dir/...: taking dir off is enough (no
    // file-system look-ups, which took a fifth of the loading time).
    files[i].rel = files[i].file.lexically_relative(dir).generic_string();
  }
  readAndParseAll(files);
  // Faults are added here, on one thread and in path order, so ContentErrors needs no lock.
  for (ParsedFile& f : files) {
    if (!f.unread.empty()) {
      errors.add(f.rel, 0, "", f.unread);
      continue;
    }
    if (f.fault) {
      errors.add(f.rel, f.fault->line, "", f.fault->what());
      continue;
    }
    addParsed(std::move(f.rel), std::move(f.json));
  }
  // Runs even when some files failed, so faults in the others show in the same load. A template
  // whose file did not parse is then also reported as missing where it is named.
  finish(errors);
  return errors.size() == before;
}

// The folder decides the kind: "scenes/" holds scenes, the data folders plain JSON, and everything
// else is taken for a template. A file in a misspelt folder is therefore built and checked as a
// template.
void Content::addParsed(std::string path, Json json) {
  if (path.rfind("scenes/", 0) == 0) addScene(std::move(path), std::move(json));
  else if (isDataPath(path)) data_[std::move(path)] = std::move(json);
  else addTemplate(std::move(path), std::move(json));
}

const TemplateDef* Content::templateAt(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<const TemplateDef*> Content::resolveTemplates(std::string_view path) const {
  std::vector<const TemplateDef*> out;
  if (!path.empty() && path.back() == '/') {
    // Paths that share a start lie side by side in the sorted map, so the walk begins at the first
    // and ends at the first that differs. For "enemies/" it takes "enemies/bat.json" but not
    // "enemies/boss/king.json", which has a further slash.
    for (auto it = templates_.lower_bound(path); it != templates_.end() && it->first.rfind(path, 0) == 0; ++it)
      if (it->first.find('/', path.size()) == std::string::npos) out.push_back(it->second.get());
  } else if (const TemplateDef* t = templateAt(path)) {
    out.push_back(t);
  }
  return out;
}

// Knows only the scenes that finish accepted, so before finish, or for a scene turned away there,
// the answer is null.
const SceneDef* Content::sceneByIndex(int index) const {
  auto it = byIndex_.find(index);
  return it == byIndex_.end() ? nullptr : it->second;
}

const SceneDef* Content::sceneByName(std::string_view name) const {
  for (const auto& [i, s] : byIndex_)
    if (s->name == name) return s;
  return nullptr;
}

namespace {

// An object's position, rotation or scale: 2 or 3 numbers within +-limit. Returns the fault.
std::string readVec3(const Json& j, double limit, Vec3& out) {
  if (!j.isArray() || j.items().size() < 2 || j.items().size() > 3) return "expected an array of 2 or 3 numbers";
  // With two numbers the third stays 0. out is written only after all of them have passed, so a
  // fault leaves the old value.
  float n[3] = {0, 0, 0};
  for (size_t i = 0; i < j.items().size(); ++i) {
    if (!j.items()[i].isNumber()) return "expected an array of 2 or 3 numbers";
    const double d = j.items()[i].asNumber();
    // Written as a negated comparison so that NaN counts as out of range.
    if (!(std::fabs(d) <= limit)) return outOfRange(d, limit);
    n[i] = float(d);
  }
  out = {n[0], n[1], n[2]};
  return "";
}

// The definition an object is built from: a template instance resolves to the root of the
// innermost template it names.
const ObjectDef& resolvedDef(const ObjectDef& d) {
  const ObjectDef* r = &d;
  while (r->nested) r = &r->nested->root;
  return *r;
}

// "Type" or "Child/Path:Type"; the path goes to `path`, the type is returned.
std::string splitOverrideKey(const std::string& key, std::string& path) {
  // The last colon divides the key: "Arm/Hand:BoxCollider" gives the path "Arm/Hand" and the type
  // "BoxCollider". Without a colon the path is empty, which callers take for the template's root.
  size_t colon = key.rfind(':');
  if (colon == std::string::npos) {
    path.clear();
    return key;
  }
  path = key.substr(0, colon);
  return key.substr(colon + 1);
}

}  // namespace

namespace {
const ObjectDef* findOverrideOwner(const ObjectDef& root, const std::string& path, std::string& why) {
  if (path.empty() || path.front() == '/' || path.back() == '/') {
    why = "expected \"Type\" or \"Child/Path:Type\"";
    return nullptr;
  }
  const ObjectDef* found = findDefPath(root, path);
  if (!found) why = "the template has no object at \"" + path + "\"";
  return found;
}
}  // namespace

// Fills out from one JSON object in one of two ways. An object with "template" takes its parts
// from that template and has only its overrides checked; any other has its components and children
// built, children by recursion. Most faults are noted and passed over, so the rest is still
// checked. j must outlive out, which may keep a pointer to the "fields" inside it.
void Content::buildObject(const Json& j, ObjectDef& out, const std::string& file, ContentErrors& errors,
                          bool inScene) {
  out.file = file;
  out.line = j.line();
  if (!j.isObject()) {
    errors.add(file, j.line(), "object", std::string("expected an object, got ") + Json::kindName(j.kind()));
    return;
  }
  static const char* kKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                "scale", "components", "children", "template", "fields"};
  for (const auto& [k, v] : j.members())
    if (std::find(std::begin(kKeys), std::end(kKeys), k) == std::end(kKeys))
      errors.add(file, v.keyLine(), k, "unknown key (an object has name, tag, layer, active, position, rotation, "
                                   "scale, components, children, template, fields)");

  auto text = [&](const char* key, std::string& dst, bool& given) {
    if (const Json* v = j.find(key)) {
      if (!v->isString()) errors.add(file, v->line(), key, "expected a string");
      else dst = v->asString();
      // Set even when the value has the wrong type, so a name that is a number gets one fault and
      // not a second for having no name.
      given = true;
    }
  };
  auto vec = [&](const char* key, double limit, Vec3& dst, bool& given) {
    if (const Json* v = j.find(key)) {
      if (std::string fault = readVec3(*v, limit, dst); !fault.empty()) errors.add(file, v->line(), key, fault);
      given = true;
    }
  };
  // The flags record which keys were written, so a value given by an instance can be told from one
  // left to its template. findDefPath reads overrideName in that way.
  text("name", out.name, out.overrideName);
  text("tag", out.tag, out.overrideTag);
  text("layer", out.layer, out.overrideLayer);
  if (const Json* v = j.find("active")) {
    if (!v->isBool()) errors.add(file, v->line(), "active", "expected true or false");
    else out.active = v->asBool();
    out.overrideActive = true;
  }
  vec("position", kMaxCoordinate, out.position, out.overridePosition);
  vec("rotation", kMaxRotation, out.rotation, out.overrideRotation);
  vec("scale", kMaxScale, out.scale, out.overrideScale);

  if (const Json* t = j.find("template")) {
    if (!t->isString() || !isSafeContentPath(t->asString())) {
      errors.add(file, t->line(), "template", "expected a template path inside the content folder");
      return;
    }
    TemplateDef* nested = nullptr;
    // Looked up directly and not through templateAt, which gives a const pointer, because
    // buildTemplate below changes the template.
    if (auto it = templates_.find(t->asString()); it != templates_.end()) nested = it->second.get();
    if (!nested) {
      errors.add(file, t->line(), "template", "no template \"" + t->asString() + "\"");
      return;
    }
    if (j.find("components") || j.find("children"))
      errors.add(file, j.line(), "template",
                 "an object made from a template takes no components or children of its own; use \"fields\"");
    // Must come before the overrides are checked, since they need the template's finished children
    // and prototypes. This call is also how a template that contains itself comes round to
    // buildTemplate again.
    buildTemplate(*nested, errors);
    // Its own faults are already listed; checking overrides against an unfinished template would
    // only add misleading ones.
    if (!nested->built) return;
    out.nested = nested;
    if (const Json* f = j.find("fields")) {
      if (!f->isObject()) {
        errors.add(file, f->line(), "fields", "expected an object of {\"Type\": {field: value}}");
      } else {
        out.fieldOverrides = f;
        for (const auto& [key, fields] : f->members()) {
          // "Type" is a component of the template's root, "Child/Path:Type" one of a descendant.
          std::string path, why;
          std::string type = splitOverrideKey(key, path);
          const ObjectDef* owner = path.empty() ? &nested->root : findOverrideOwner(nested->root, path, why);
          if (!owner) {
            errors.add(file, fields.line(), "fields." + key, why);
            continue;
          }
          const ComponentDef* target = nullptr;
          // An owner that is itself an instance has no components of its own, so they are looked
          // up in the template it resolves to.
          for (const ComponentDef& cd : resolvedDef(*owner).components)
            if (cd.type == type) target = &cd;
          if (!target) {
            errors.add(file, fields.line(), "fields." + key,
                       (path.empty() ? std::string("the template's root") : "\"" + path + "\"") + " has no " + type +
                           " component");
            continue;
          }
          if (!fields.isObject()) {
            errors.add(file, fields.line(), "fields." + key, "expected an object of field values");
            continue;
          }
          // The overrides are laid over a copy of the prototype, so the rules judge the values the
          // instance will really have and the prototype stays unchanged. The type is known to the
          // registry, since the matching component was made by it. The copy is dropped afterwards;
          // out keeps only the JSON.
          auto scratch = registry_.create(type);
          copyFields(*target->prototype, *scratch);
          size_t before = errors.size();
          applyFields(*this, *scratch, fields, file, errors);
          // After a failed read some fields still hold the prototype's values, and judging those
          // could give faults that are not in the file.
          if (errors.size() == before) {
            FieldErrors fe(errors, file, type, &fields, fields.line());
            checkFields(*scratch, fe);
            scratch->validate(fe);
          }
        }
      }
    }
    // An instance ends here, so the demand for a name below is for plain objects only.
    return;
  }
  if (!out.overrideName) errors.add(file, j.line(), "name", "an object needs a name");
  if (j.find("fields")) errors.add(file, j.find("fields")->line(), "fields", "\"fields\" needs a \"template\"");

  if (const Json* comps = j.find("components")) {
    if (!comps->isArray()) {
      errors.add(file, comps->line(), "components", "expected an array");
    } else if (comps->items().size() > kMaxComponents) {
      errors.add(file, comps->line(), "components",
                 "an object has at most " + std::to_string(kMaxComponents) + " components, not " +
                     std::to_string(comps->items().size()));
    } else {
      for (const Json& c : comps->items()) {
        const Json* type = c.isObject() ? c.find("type") : nullptr;
        if (!type || !type->isString()) {
          errors.add(file, c.line(), "components", "each component needs a \"type\"");
          continue;
        }
        ComponentDef cd;
        cd.type = type->asString();
        cd.line = c.line();
        // One prototype holds the values read from the file; copyFields can then fill further
        // components from it without going back to the JSON.
        cd.prototype = registry_.create(cd.type);
        if (!cd.prototype) {
          errors.add(file, type->line(), "type", "unknown component type \"" + cd.type + "\"");
          continue;
        }
        size_t before = errors.size();
        // The whole component object is passed, its "type" key included, which reportUnknown knows
        // to skip.
        applyFields(*this, *cd.prototype, c, file, errors);
        if (errors.size() == before) {
          FieldErrors fe(errors, file, cd.type, &c, c.line());
          checkFields(*cd.prototype, fe);
          cd.prototype->validate(fe);
        }
        // Kept even when its values had faults, so that in a scene checkRefs can still look at its
        // object paths in the same run.
        out.components.push_back(std::move(cd));
      }
    }
  }
  if (const Json* kids = j.find("children")) {
    if (!kids->isArray()) {
      errors.add(file, kids->line(), "children", "expected an array");
    } else if (kids->items().size() > kMaxChildren) {
      errors.add(file, kids->line(), "children",
                 "an object has at most " + std::to_string(kMaxChildren) + " children, not " +
                     std::to_string(kids->items().size()));
    } else {
      for (const Json& k : kids->items()) {
        out.children.emplace_back();
        // The reference to the last child stays good during the call, because the recursion adds
        // to that child's own list and not to this one.
        buildObject(k, out.children.back(), file, errors, inScene);
      }
    }
  }
}

void Content::ensureBuilt(const TemplateDef& t) const {
  // Only while loading: a template named by a field is built before the field's owner is
  // checked. It may name its referrer back; only nesting must not loop.
  if (t.built || t.building || !buildErrors_) return;
  // Field readers hold a const Content, yet building must write. The casts are sound because
  // finish, which sets buildErrors_, is not const, and the templates are not const objects either.
  const_cast<Content*>(this)->buildTemplate(const_cast<TemplateDef&>(t), *buildErrors_);
}

void Content::buildTemplate(TemplateDef& t, ContentErrors& errors) {
  if (t.built) return;
  // Still building on arrival means the template was reached through its own nesting, as when one
  // template nests a second that nests the first. Without this test the recursion would not end.
  if (t.building) {
    errors.add(t.path, t.json.line(), "template", "the template contains itself");
    return;
  }
  t.building = true;
  size_t before = errors.size();
  buildObject(t.json, t.root, t.path, errors, false);
  t.building = false;
  t.built = errors.size() == before;
}

// Follows the path one segment at a time: "Arm/Hand" looks for "Arm" among the root's children,
// then for "Hand" among the children of that. An empty path gives the root, a segment without a
// match gives null, and of two children with one name the first is taken.
const ObjectDef* findDefPath(const ObjectDef& root, std::string_view path) {
  const ObjectDef* o = &root;
  while (!path.empty() && o) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const ObjectDef* next = nullptr;
    // The children of an instance are those of its template, so each step looks through to the
    // resolved definition.
    const ObjectDef& real = resolvedDef(*o);
    for (const ObjectDef& c : real.children) {
      // A name set on an instance wins; otherwise the name comes from the template's root, through
      // as many levels as needed.
      const ObjectDef* named = &c;
      while (named->nested && !named->overrideName) named = &named->nested->root;
      if (named->name == part) {
        // The child is kept as the instance and not as its resolved definition, so that the caller
        // gets the object at that very place.
        next = &c;
        break;
      }
    }
    o = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return o;
}

namespace {
class RefPaths : public FieldVisitor {
 public:
  std::vector<std::pair<std::string, std::string>> refs;  // field, path
  void visit(const char* name, FieldPtr f) override {
    // get_if gives null for fields of other types. An empty path means no target was set, which is
    // no fault.
    if (auto p = std::get_if<ObjectRef*>(&f); p && !(*p)->path.empty()) refs.emplace_back(name, (*p)->path);
  }
};

// Must follow the same naming rule as findDefPath, or the first segment of a scene path would be
// matched differently from the later ones.
std::string_view defName(const ObjectDef& d) {
  const ObjectDef* named = &d;
  while (named->nested && !named->overrideName) named = &named->nested->root;
  return named->name;
}
}  // namespace

// Without sceneRoots a path starts below the template's root, and "." is the root itself. In a
// scene the first segment names a top-level object: "Player/Feet" finds "Player" among the roots,
// then "Feet" below it. Run this only once the whole tree is built, as a path may lead to an
// object that comes later.
void Content::checkRefs(const ObjectDef& root, const std::vector<ObjectDef>* sceneRoots, ContentErrors& errors) const {
  // Object paths set in a template instance's "fields" are found from the same root as the
  // instance's neighbours' paths.
  auto overrideRefs = [&](const ObjectDef& d, std::vector<std::tuple<std::string, int, std::string>>& out) {
    if (!d.nested || !d.fieldOverrides) return;
    for (const auto& [key, fields] : d.fieldOverrides->members()) {
      std::string path;
      std::string type = splitOverrideKey(key, path);
      auto scratch = registry_.create(type);
      // A bad type or value was already reported by buildObject, so it is passed over here.
      if (!scratch || !fields.isObject()) continue;
      ContentErrors ignored;  // reported when the instance was built
      applyFields(*this, *scratch, fields, d.file, ignored);
      RefPaths rp;
      scratch->visitFields(rp);
      // The line is that of the whole group of overrides, since RefPaths keeps no line for a
      // single field.
      for (const auto& [field, ref] : rp.refs) out.emplace_back("fields." + key + "." + field, fields.line(), ref);
    }
  };
  // The lambda is handed to itself as an argument because it has no name it could call itself by.
  auto check = [&](const ObjectDef& d, auto& self) -> void {
    std::vector<std::tuple<std::string, int, std::string>> refs;  // field, line, path
    for (const ComponentDef& cd : d.components) {
      RefPaths rp;
      cd.prototype->visitFields(rp);
      for (const auto& [field, path] : rp.refs) refs.emplace_back(cd.type + "." + field, cd.line, path);
    }
    overrideRefs(d, refs);
    for (const auto& [field, line, path] : refs) {
      const ObjectDef* found = nullptr;
      if (sceneRoots) {
        std::string_view p = path;
        size_t slash = p.find('/');
        for (const ObjectDef& r : *sceneRoots)
          if (defName(r) == p.substr(0, slash)) {
            found = slash == std::string_view::npos ? &r : findDefPath(r, p.substr(slash + 1));
            break;
          }
      } else {
        found = path == "." ? &root : findDefPath(root, path);
      }
      if (!found) errors.add(d.file, line, field, "no object at path \"" + path + "\"");
    }
    // Goes down through the children written here and not into nested templates, whose paths are
    // counted from their own roots and checked on their own.
    for (const ObjectDef& c : d.children) self(c, self);
  };
  check(root, check);
}

// Works in a fixed order: all templates are built, then their object paths are checked, then come
// the scenes, which may use any template, and last the string tables. True means this call added
// no fault.
bool Content::finish(ContentErrors& errors) {
  size_t before = errors.size();
  // While this is set, ensureBuilt may build a template that a field names; at any other time it
  // does nothing.
  buildErrors_ = &errors;
  // The map's order does not matter, because a template that needs another has it built first.
  for (auto& [path, t] : templates_) buildTemplate(*t, errors);
  for (auto& [path, t] : templates_)
    if (t->built) checkRefs(t->root, nullptr, errors);
  for (auto& s : sceneList_) {
    const Json& j = s->json;
    if (!j.isObject()) {
      errors.add(s->path, j.line(), "scene", "expected an object");
      continue;
    }
    for (const auto& [k, v] : j.members())
      if (k != "buildIndex" && k != "name" && k != "objects")
        errors.add(s->path, v.keyLine(), k, "unknown key (a scene has buildIndex, name, objects)");
    const Json* idx = j.find("buildIndex");
    const Json* name = j.find("name");
    const Json* objs = j.find("objects");
    if (!idx || !idx->isInt() || idx->asNumber() < 0) {
      errors.add(s->path, idx ? idx->line() : j.line(), "buildIndex", "expected a whole number of 0 or more");
      // A scene without a usable index, name or object list is left out, and the loop goes on to
      // check the others.
      continue;
    }
    if (!name || !name->isString() || name->asString().empty()) {
      errors.add(s->path, name ? name->line() : j.line(), "name", "expected the scene's name");
      continue;
    }
    if (!objs || !objs->isArray()) {
      errors.add(s->path, objs ? objs->line() : j.line(), "objects", "expected an array of objects");
      continue;
    }
    if (objs->items().size() > kMaxChildren) {
      errors.add(s->path, objs->line(), "objects",
                 "a scene has at most " + std::to_string(kMaxChildren) + " top-level objects, not " +
                     std::to_string(objs->items().size()));
      continue;
    }
    s->buildIndex = int(idx->asNumber());
    s->name = name->asString();
    for (const Json& o : objs->items()) {
      s->objects.emplace_back();
      buildObject(o, s->objects.back(), s->path, errors, true);
    }
    // Waits until all the objects are in: a path may lead to any of them, and the vector moves its
    // elements while it grows.
    for (const ObjectDef& o : s->objects) checkRefs(o, &s->objects, errors);
    // The scene that comes first in the list keeps the index. The later one has been checked in
    // full by now but cannot be looked up.
    if (auto it = byIndex_.find(s->buildIndex); it != byIndex_.end()) {
      errors.add(s->path, idx->line(), "buildIndex",
                 "build index " + std::to_string(s->buildIndex) + " is also used by " + it->second->path);
      continue;
    }
    // The pointer stays good when sceneList_ grows, since the list holds unique_ptrs and the
    // scenes themselves do not move.
    byIndex_[s->buildIndex] = s.get();
  }
  // Comes before the sizes are compared, so a fault in the string tables makes finish return false
  // too.
  Strings::useContent(*this, errors);
  // errors belongs to the caller and may be gone after this returns, so the pointer must not be
  // left set.
  buildErrors_ = nullptr;
  return errors.size() == before;
}

}  // namespace host
