// What the fuzz targets share: a check that stops the run with a message (the fuzzer keeps
// the input that broke it), and the round trip of a JSON tree through the writer.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/json.h"

// Gives a fuzz target a check that aborts, plus two recursive walks over a JSON tree: one feeds
// the tree to a writer call by call, the other compares two trees. A target can write a tree,
// parse the text again and compare both ends. Each walk recurses once per nesting level, so stack
// use grows with the depth of the input. The check needs a printf format after the condition, and
// its do/while makes it one statement, so it can stand in an unbraced if/else.
#define FUZZ_CHECK(cond, ...)                                                     \
  do {                                                                            \
    if (!(cond)) {                                                                \
      std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                          \
      std::fprintf(stderr, "\n");                                                 \
      std::abort();                                                               \
    }                                                                             \
  } while (0)

namespace fuzz {

inline void writeJson(const host::Json& j, host::JsonWriter& w) {
  switch (j.kind()) {
    case host::Json::Kind::Null: w.valueNull(); break;
    case host::Json::Kind::Bool: w.value(j.asBool()); break;
    case host::Json::Kind::Number: w.value(j.asNumber()); break;
    case host::Json::Kind::String: w.value(j.asString()); break;
    case host::Json::Kind::Array:
      w.beginArray();
      for (const host::Json& v : j.items()) writeJson(v, w);
      w.endArray();
      break;
    case host::Json::Kind::Object:
      w.beginObject();
      // Members go out in stored order, each key just before its value; sameJson depends on that
      // order because it compares by position.
      for (const auto& [k, v] : j.members()) {
        w.key(k);
        writeJson(v, w);
      }
      w.endObject();
      break;
  }
}

// Same kinds, values, order and keys (lines aside).
inline bool sameJson(const host::Json& a, const host::Json& b) {
  // The kinds must match first, since the branches below read both trees through the accessor of
  // a's kind.
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case host::Json::Kind::Null: return true;
    case host::Json::Kind::Bool: return a.asBool() == b.asBool();
    // There is no tolerance: a number must come back from its text exactly, and a NaN would not
    // even equal itself.
    case host::Json::Kind::Number: return a.asNumber() == b.asNumber();
    case host::Json::Kind::String: return a.asString() == b.asString();
    case host::Json::Kind::Array:
      // Equal sizes keep the index below within b as well as a.
      if (a.items().size() != b.items().size()) return false;
      for (size_t i = 0; i < a.items().size(); ++i)
        if (!sameJson(a.items()[i], b.items()[i])) return false;
      return true;
    case host::Json::Kind::Object:
      if (a.members().size() != b.members().size()) return false;
      // Members are paired by index, not looked up by key, so {"x":1,"y":2} and {"y":2,"x":1}
      // count as different.
      for (size_t i = 0; i < a.members().size(); ++i)
        if (a.members()[i].first != b.members()[i].first || !sameJson(a.members()[i].second, b.members()[i].second))
          return false;
      return true;
  }
  return false;
}

}  // namespace fuzz
