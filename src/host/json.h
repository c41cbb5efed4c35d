// A JSON document that remembers the line of every value and of every object key, so
// content errors can name file, line and field. Objects keep their keys in file order.
// The reader is strict: what it takes is JSON as RFC 8259 has it, in valid UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Json {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  Json() = default;
  static Json makeBool(bool b, int line);
  static Json makeNumber(double d, int line);
  static Json makeString(std::string s, int line);
  static Json makeArray(int line);
  static Json makeObject(int line);

  Kind kind() const { return kind_; }
  // The 1-based line the value starts on (0 for a value made in code with no line).
  int line() const { return line_; }
  // For a member of an object, the line of its key (a value may start on a later line);
  // 0 for anything else.
  int keyLine() const { return keyLine_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBool() const { return kind_ == Kind::Bool; }
  bool isNumber() const { return kind_ == Kind::Number; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }
  // True for a number without a fractional part that fits a 32-bit integer.
  bool isInt() const;

  bool asBool() const { return bool_; }
  double asNumber() const { return number_; }
  const std::string& asString() const { return string_; }
  const std::vector<Json>& items() const { return items_; }
  const std::vector<std::pair<std::string, Json>>& members() const { return members_; }

  // The member of the given key, or null. Small objects (what content has) are searched
  // in order; large ones through an index of their keys.
  const Json* find(std::string_view key) const;
  void push(Json v) { items_.push_back(std::move(v)); }
  // Replaces the member of the key, or adds it at the end.
  void set(std::string key, Json v, int keyLine = 0);

  static const char* kindName(Kind k);

 private:
  friend class JsonParser;
  // Objects with this many keys or more get the sorted index.
  static constexpr size_t kIndexFrom = 32;
  void buildIndex();

  Kind kind_ = Kind::Null;
  int line_ = 0;
  int keyLine_ = 0;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
  std::vector<uint32_t> index_;  // positions in members_, sorted by key; empty for small objects
};

// Thrown by the parser; carries the 1-based line of the fault.
struct JsonError : std::runtime_error {
  JsonError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// Reads a whole document. Throws JsonError, and nothing else, on any input that is not
// JSON: leading zeros, raw control characters in strings, invalid UTF-8, unpaired
// surrogate escapes, duplicate keys, numbers beyond a double, nesting deeper than
// kJsonMaxDepth, or text after the value. A UTF-8 byte-order mark at the start is skipped.
inline constexpr int kJsonMaxDepth = 512;
Json parseJson(std::string_view text);
// The same, except that bytes inside strings and keys that are not valid UTF-8 are kept as
// they are instead of refused: for a reader that drops such a value on its own and keeps
// the rest of the file (the settings).
Json parseJsonKeepingInvalidUtf8(std::string_view text);

// Streaming writer for the state dump and other machine-readable output. What it writes is
// always JSON the reader takes back: strings as appendJsonString, and a number that is not
// finite (which JSON cannot hold) as null.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}
  void beginObject();
  void endObject();
  void beginArray();
  void endArray();
  void key(std::string_view k);
  void value(std::string_view s);
  void value(const char* s) { value(std::string_view(s)); }
  void value(double d);
  void value(int i);
  void value(bool b);
  void valueNull();

 private:
  void separate();
  std::string& out_;
  std::vector<bool> first_;
  bool afterKey_ = false;
};

// Appends s as a quoted JSON string, escaping what must be. Bytes that are not valid UTF-8
// become U+FFFD so the output stays valid; the result is false when that happened (the
// text was not stored faithfully).
bool appendJsonString(std::string& out, std::string_view s);

// True when s is valid UTF-8: no stray or cut-off sequences, overlong forms, surrogates or
// code points past U+10FFFF (the same rule the reader holds strings to).
bool isValidUtf8(std::string_view s);

// Appends the shortest text that reads back as the same number. A number that is not
// finite cannot be written as JSON: nothing is appended and the result is false.
bool appendJsonNumber(std::string& out, double d);
bool appendJsonNumber(std::string& out, float f);

}  // namespace host
