// The common core of the readers of content data files (animation controllers, music
// clips): faults go to the errors as file:line: field: message, counted, and keys a reader
// does not know are faults of their own.
#pragma once

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/content.h"
#include "host/json.h"

namespace host {

class ContentReader {
 public:
  ContentReader(std::string_view file, ContentErrors& errors) : file_(file), errors_(errors) {}

  void fail(const Json& at, std::string_view field, std::string_view message) {
    errors_.add(file_, at.line(), field, message);
    ++faults_;
  }
  int faults() const { return faults_; }
  // An optional number within [lo, hi]; out keeps its value when the key is missing or faulty.
  void number(const Json& obj, const std::string& prefix, std::string_view key, double lo, double hi, double& out) {
    const Json* v = obj.find(key);
    if (!v) return;
    const std::string f = prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
    if (!v->isNumber() || !std::isfinite(v->asNumber()) || v->asNumber() < lo || v->asNumber() > hi) {
      char range[64];
      std::snprintf(range, sizeof range, "expected a number from %g to %g", lo, hi);
      fail(*v, f, range);
      return;
    }
    out = v->asNumber();
  }
  // Every key of obj must be one of keys; prefix names obj's place ("clips.idle").
  void onlyKeys(const Json& obj, const std::string& prefix, std::initializer_list<std::string_view> keys) {
    for (const auto& [k, v] : obj.members()) {
      bool ok = false;
      for (std::string_view want : keys) ok = ok || k == want;
      if (!ok) {
        errors_.add(file_, v.keyLine(), prefix.empty() ? k : prefix + "." + k, "unknown key");
        ++faults_;
      }
    }
  }

 private:
  std::string file_;
  ContentErrors& errors_;
  int faults_ = 0;
};

}  // namespace host
