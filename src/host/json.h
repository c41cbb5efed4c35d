// A JSON document that remembers the line of every value, so content errors can name
// file, line and field. Objects keep their keys in file order.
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
  int line() const { return line_; }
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

  const Json* find(std::string_view key) const;
  void push(Json v) { items_.push_back(std::move(v)); }
  void set(std::string key, Json v);

  static const char* kindName(Kind k);

 private:
  Kind kind_ = Kind::Null;
  int line_ = 0;
  bool bool_ = false;
  double number_ = 0;
  std::string string_;
  std::vector<Json> items_;
  std::vector<std::pair<std::string, Json>> members_;
};

// Thrown by the parser; carries the 1-based line of the fault.
struct JsonError : std::runtime_error {
  JsonError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

Json parseJson(std::string_view text);

// Streaming writer for the state dump and other machine-readable output.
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

void appendJsonString(std::string& out, std::string_view s);

}  // namespace host
