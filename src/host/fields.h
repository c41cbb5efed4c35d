// Tuning fields. Each behaviour declares its fields once in visitFields(), each with what
// its value may be and its unit:
//
//   v.field("speed", speed).atLeast(0).unit("units/s");
//   v.field("bodyType", bodyType).oneOf(kBodyTypes);
//   v.field("bolt", bolt).nonEmpty().doc("the bolt it shoots");
//   v.field("interval", interval).above(0).required().unit("seconds");
//
// Loading from content (with the line of each value), checking the values, copying from a
// prototype, resolving references, the state dump's records and the field tables of
// docs/CONTENT.md (gridkeep --field-docs) all walk that one list. A behaviour's validate()
// is left with the rules between fields.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "host/handle.h"
#include "host/math.h"

namespace host {

struct TemplateDef;

// A reference to a template file, resolved when content is loaded.
struct TemplateRef {
  const TemplateDef* def = nullptr;
  explicit operator bool() const { return def != nullptr; }
};

// A reference to a scene object, written in content as a path of object names and
// resolved when the template or scene is instantiated.
struct ObjectRef {
  std::string path;
  ObjectHandle handle;
  SceneObject* get() const { return handle.get(); }
  explicit operator bool() const { return bool(handle); }
  SceneObject* operator->() const { return handle.operator->(); }
};

using FieldPtr = std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, ObjectRef*, TemplateRef*,
                              std::vector<TemplateRef>*, std::vector<std::string>*, std::vector<int>*,
                              std::vector<float>*>;

// What a field's value may be. Bounds hold for a number, for each part of a point and for
// each entry of a list of numbers; a number the loader takes is always finite and within
// the loader's own range (kMaxContentNumber, kMaxCoordinate for points).
struct FieldRules {
  static constexpr double kNone = std::numeric_limits<double>::infinity();
  double low = -kNone;
  double high = kNone;
  bool lowOpen = false;   // above low, not at it
  bool highOpen = false;  // below high, not at it
  bool nonEmpty = false;  // a text, list, path or template must be given
  bool required = false;  // the default does not keep the rules: content must give the field
  const char* unit = nullptr;
  const char* doc = nullptr;
  const char* const* choices = nullptr;  // a text must be one of these
  size_t choiceCount = 0;
  // A rule of the value's own form (a colour, a list of calls): the fault, or "".
  std::string (*check)(const FieldPtr&) = nullptr;
  const char* checkDoc = nullptr;  // the form in words, for the docs

  bool bounded() const { return low != -kNone || high != kNone; }
  bool allows(double x) const { return (lowOpen ? x > low : x >= low) && (highOpen ? x < high : x <= high); }
};

namespace detail {
template <class F>
struct CheckedType;
template <class T>
struct CheckedType<std::string (*)(const T&)> {
  using type = T;
};
}  // namespace detail

struct FieldInfo {
  const char* name;
  FieldPtr ptr;
  FieldRules rules;
};

class FieldVisitor;

// One field being declared: the constraints are added fluently and the visitor gets the
// whole declaration at the end of the statement.
class FieldDecl {
 public:
  FieldDecl(FieldVisitor& v, const char* name, FieldPtr ptr) : v_(v), f_{name, ptr, {}} {}
  FieldDecl(const FieldDecl&) = delete;
  FieldDecl& operator=(const FieldDecl&) = delete;
  inline ~FieldDecl();

  FieldDecl& atLeast(double low) {
    f_.rules.low = low;
    f_.rules.lowOpen = false;
    return *this;
  }
  FieldDecl& above(double low) {
    f_.rules.low = low;
    f_.rules.lowOpen = true;
    return *this;
  }
  FieldDecl& atMost(double high) {
    f_.rules.high = high;
    f_.rules.highOpen = false;
    return *this;
  }
  FieldDecl& below(double high) {
    f_.rules.high = high;
    f_.rules.highOpen = true;
    return *this;
  }
  FieldDecl& range(double low, double high) { return atLeast(low).atMost(high); }
  // The list must outlive the declaration: name a static array, never a braced list.
  template <size_t N>
  FieldDecl& oneOf(const char* const (&names)[N]) {
    f_.rules.choices = names;
    f_.rules.choiceCount = N;
    return *this;
  }
  template <size_t N>
  FieldDecl& oneOf(const char* const (&&names)[N]) = delete;
  FieldDecl& nonEmpty() {
    f_.rules.nonEmpty = true;
    return *this;
  }
  // Says that the default is only a placeholder the rules refuse, so every use sets it.
  FieldDecl& required() {
    f_.rules.required = true;
    return *this;
  }
  // A rule of the value's form: Fault is a std::string (*)(const T&) giving the fault or "",
  // `form` says in words what it wants.
  template <auto Fault>
  FieldDecl& check(const char* form) {
    f_.rules.check = [](const FieldPtr& p) {
      using T = typename detail::CheckedType<decltype(Fault)>::type;
      auto* v = std::get_if<T*>(&p);
      return v ? Fault(**v) : std::string();
    };
    f_.rules.checkDoc = form;
    return *this;
  }
  FieldDecl& unit(const char* u) {
    f_.rules.unit = u;
    return *this;
  }
  FieldDecl& doc(const char* d) {
    f_.rules.doc = d;
    return *this;
  }

 private:
  FieldVisitor& v_;
  FieldInfo f_;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  // Gets each declared field with its rules; the default passes name and value on to visit().
  virtual void declare(const FieldInfo& f) { visit(f.name, f.ptr); }
  virtual void visit(const char*, FieldPtr) {}

  template <class T>
  FieldDecl field(const char* name, T& value) {
    return FieldDecl(*this, name, FieldPtr(&value));
  }
};

inline FieldDecl::~FieldDecl() { v_.declare(f_); }

// The fault of a value against its rules, or "" when it keeps them.
std::string ruleFault(const FieldInfo& f);
// A field's rules in words for the docs: "from 0 to 1 seconds; the bolt it shoots", or "".
std::string describeRules(const FieldInfo& f);

}  // namespace host
