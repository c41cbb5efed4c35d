/*
 * Puts a field's rules into words, as the fault of a value that breaks them or as a description
 * for the docs. ruleFault() picks the test by the value's type and returns the first fault it
 * meets; describeRules() never looks at the value. Both take their wording of limits and choices
 * from the same helpers, so messages and docs agree. An empty string means "nothing to say"
 * throughout.
 */
#include "host/fields.h"

#include <cmath>
#include <cstdio>

namespace host {

namespace {

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

// "from 0 to 1", "above 0", "0 or more", "10 or less", "above 0 and at most 5",
// "from 0 up to (not including) 1".
std::string bounds(const FieldRules& r) {
  // An infinite end is an unset one: it gets no words and its open flag is ignored.
  const bool low = r.low != -FieldRules::kNone, high = r.high != FieldRules::kNone;
  const std::string lo = number(r.low), hi = number(r.high);
  if (low && high) {
    if (!r.lowOpen) return "from " + lo + (r.highOpen ? " up to (not including) " : " to ") + hi;
    return "above " + lo + (r.highOpen ? " and below " : " and at most ") + hi;
  }
  if (low) return r.lowOpen ? "above " + lo : lo + " or more";
  if (high) return r.highOpen ? "below " + hi : hi + " or less";
  return "";
}

std::string withUnit(std::string text, const FieldRules& r) {
  if (r.unit) {
    text += ' ';
    text += r.unit;
  }
  return text;
}

std::string choices(const FieldRules& r) {
  std::string text;
  for (size_t i = 0; i < r.choiceCount; ++i) {
    if (i) text += ", ";
    text += '"';
    text += r.choices[i];
    text += '"';
  }
  return text;
}

// Outside the bounds, or not a finite number at all.
bool outside(const FieldRules& r, double x) { return !std::isfinite(x) || !r.allows(x); }

// The text `what` is put straight in front, so it is empty or ends in a space: 1.5 in a list
// limited to 0 to 1 seconds gives "each entry must be from 0 to 1 seconds". Without bounds only a
// NaN or an infinity can fail, and bounds() would have no words for that.
std::string numberFault(const FieldRules& r, double x, const char* what) {
  if (!outside(r, x)) return "";
  if (!r.bounded()) return std::string(what) + "must be a finite number";
  return withUnit(std::string(what) + "must be " + bounds(r), r);
}

// A field that must be given says what it is for.
std::string needs(const FieldRules& r, const char* what) {
  return r.doc ? std::string(what) + " (" + r.doc + ")" : std::string(what);
}

// Stops at the first bad entry. An empty list passes unless the field is nonEmpty.
template <class T>
std::string numberList(const FieldRules& r, const std::vector<T>& v) {
  if (r.nonEmpty && v.empty()) return needs(r, "needs at least one entry");
  for (T x : v)
    if (std::string m = numberFault(r, double(x), "each entry "); !m.empty()) return m;
  return "";
}

}  // namespace

std::string ruleFault(const FieldInfo& f) {
  const FieldRules& r = f.rules;
  // One overload for each alternative of FieldPtr: std::visit does not compile if a type added
  // there has none here.
  struct Check {
    const FieldRules& r;
    std::string operator()(bool*) const { return ""; }
    std::string operator()(int* v) const { return numberFault(r, *v, ""); }
    std::string operator()(float* v) const { return numberFault(r, *v, ""); }
    std::string operator()(std::string* v) const {
      if (r.nonEmpty && v->empty()) return needs(r, "must not be empty");
      // An empty text gets this far when the field is not nonEmpty, and must then still be one of
      // the choices.
      if (r.choiceCount) {
        for (size_t i = 0; i < r.choiceCount; ++i)
          if (*v == r.choices[i]) return "";
        return "must be one of " + choices(r) + ", not \"" + *v + "\"";
      }
      return "";
    }
    std::string operator()(Vec2* v) const {
      std::string m = numberFault(r, v->x, "each part ");
      return m.empty() ? numberFault(r, v->y, "each part ") : m;
    }
    std::string operator()(Vec3* v) const {
      for (float x : {v->x, v->y, v->z})
        if (std::string m = numberFault(r, x, "each part "); !m.empty()) return m;
      return "";
    }
    // Tests the written path, not the handle, which is resolved only later.
    std::string operator()(ObjectRef* v) const { return r.nonEmpty && v->path.empty() ? needs(r, "needs an object path") : ""; }
    std::string operator()(TemplateRef* v) const { return r.nonEmpty && !*v ? needs(r, "needs a template") : ""; }
    std::string operator()(std::vector<TemplateRef>* v) const {
      if (r.nonEmpty && v->empty()) return needs(r, "needs at least one template");
      // A null entry is a fault even without nonEmpty, unlike a single TemplateRef, which may then
      // stay null.
      for (const TemplateRef& t : *v)
        if (!t) return "names a template that does not exist";
      return "";
    }
    std::string operator()(std::vector<std::string>* v) const {
      if (r.nonEmpty && v->empty()) return needs(r, "needs at least one entry");
      if (r.choiceCount)
        for (const std::string& s : *v) {
          // Reuses the rule for a single text, which takes a pointer to a non-const string, hence
          // the copy. Entries are tested only when the field has choices.
          std::string one = s;
          if (std::string m = (*this)(&one); !m.empty()) return "each entry " + m;
        }
      return "";
    }
    std::string operator()(std::vector<int>* v) const { return numberList(r, *v); }
    std::string operator()(std::vector<float>* v) const { return numberList(r, *v); }
  };
  // The field's own check comes last, so it sees only values that keep the general rules.
  if (std::string m = std::visit(Check{r}, f.ptr); !m.empty()) return m;
  return r.check ? r.check(f.ptr) : std::string();
}

// Joins the parts in a fixed order: atLeast(0).unit("units/s").doc("top speed") gives "0 or more
// units/s; top speed".
std::string describeRules(const FieldInfo& f) {
  const FieldRules& r = f.rules;
  std::string text;
  auto add = [&](const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "; ";
    text += part;
  };
  if (r.choiceCount) add(choices(r));
  // The unit follows the bounds when there are some and stands alone otherwise, so it appears
  // once.
  if (r.bounded()) add(withUnit(bounds(r), r));
  else if (r.unit) add(r.unit);
  if (r.checkDoc) add(r.checkDoc);
  if (r.nonEmpty || r.required) add("required");
  if (r.doc) add(r.doc);
  return text;
}

}  // namespace host
