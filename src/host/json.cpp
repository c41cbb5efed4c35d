#include "host/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace host {

Json Json::makeBool(bool b, int line) {
  Json j;
  j.kind_ = Kind::Bool;
  j.bool_ = b;
  j.line_ = line;
  return j;
}
Json Json::makeNumber(double d, int line) {
  Json j;
  j.kind_ = Kind::Number;
  j.number_ = d;
  j.line_ = line;
  return j;
}
Json Json::makeString(std::string s, int line) {
  Json j;
  j.kind_ = Kind::String;
  j.string_ = std::move(s);
  j.line_ = line;
  return j;
}
Json Json::makeArray(int line) {
  Json j;
  j.kind_ = Kind::Array;
  j.line_ = line;
  return j;
}
Json Json::makeObject(int line) {
  Json j;
  j.kind_ = Kind::Object;
  j.line_ = line;
  return j;
}

bool Json::isInt() const {
  return kind_ == Kind::Number && std::floor(number_) == number_ && number_ >= -2147483648.0 &&
         number_ <= 2147483647.0;
}

const Json* Json::find(std::string_view key) const {
  for (const auto& [k, v] : members_)
    if (k == key) return &v;
  return nullptr;
}

void Json::set(std::string key, Json v) {
  for (auto& [k, old] : members_)
    if (k == key) {
      old = std::move(v);
      return;
    }
  members_.emplace_back(std::move(key), std::move(v));
}

const char* Json::kindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

namespace {

class Parser {
 public:
  explicit Parser(std::string_view t) : t_(t) {}

  Json document() {
    skipSpace();
    Json v = value(0);
    skipSpace();
    if (p_ != t_.size()) fail("unexpected text after the end of the document");
    return v;
  }

 private:
  static constexpr int kMaxDepth = 200;

  [[noreturn]] void fail(const std::string& what) { throw JsonError(line_, what); }

  void skipSpace() {
    while (p_ < t_.size()) {
      char c = t_[p_];
      if (c == '\n') {
        ++line_;
        ++p_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++p_;
      } else {
        break;
      }
    }
  }

  bool literal(std::string_view word) {
    if (t_.substr(p_, word.size()) == word) {
      p_ += word.size();
      return true;
    }
    return false;
  }

  Json value(int depth) {
    if (depth > kMaxDepth) fail("nesting too deep");
    if (p_ >= t_.size()) fail("unexpected end of file");
    char c = t_[p_];
    int line = line_;
    if (c == '{') return object(depth);
    if (c == '[') return array(depth);
    if (c == '"') return Json::makeString(string(), line);
    if (literal("true")) return Json::makeBool(true, line);
    if (literal("false")) return Json::makeBool(false, line);
    if (literal("null")) {
      Json j;
      return j;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    fail(std::string("unexpected character '") + c + "'");
  }

  Json number() {
    int line = line_;
    size_t start = p_;
    if (t_[p_] == '-') ++p_;
    auto digits = [&] {
      size_t s = p_;
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
      return p_ > s;
    };
    if (!digits()) fail("malformed number");
    if (p_ < t_.size() && t_[p_] == '.') {
      ++p_;
      if (!digits()) fail("malformed number");
    }
    if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
      ++p_;
      if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
      if (!digits()) fail("malformed number");
    }
    double d = 0;
    auto res = std::from_chars(t_.data() + start, t_.data() + p_, d);
    if (res.ec != std::errc() || !std::isfinite(d)) fail("number out of range");
    return Json::makeNumber(d, line);
  }

  static void appendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xF0 | (cp >> 18));
      s += char(0x80 | ((cp >> 12) & 0x3F));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
  }

  unsigned hex4() {
    if (p_ + 4 > t_.size()) fail("malformed \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = t_[p_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else fail("malformed \\u escape");
    }
    return v;
  }

  std::string string() {
    ++p_;  // opening quote
    std::string s;
    while (true) {
      if (p_ >= t_.size()) fail("unterminated string");
      char c = t_[p_++];
      if (c == '"') break;
      if (c == '\n') fail("line break inside a string");
      if (c != '\\') {
        s += c;
        continue;
      }
      if (p_ >= t_.size()) fail("unterminated string");
      char e = t_[p_++];
      switch (e) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          unsigned cp = hex4();
          if (cp >= 0xD800 && cp < 0xDC00) {
            if (!literal("\\u")) fail("unpaired surrogate in \\u escape");
            unsigned lo = hex4();
            if (lo < 0xDC00 || lo >= 0xE000) fail("unpaired surrogate in \\u escape");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            fail("unpaired surrogate in \\u escape");
          }
          appendUtf8(s, cp);
          break;
        }
        default: fail(std::string("unknown escape \\") + e);
      }
    }
    return s;
  }

  Json array(int depth) {
    Json a = Json::makeArray(line_);
    ++p_;
    skipSpace();
    if (p_ < t_.size() && t_[p_] == ']') {
      ++p_;
      return a;
    }
    while (true) {
      skipSpace();
      a.push(value(depth + 1));
      skipSpace();
      if (p_ >= t_.size()) fail("unterminated array");
      char c = t_[p_++];
      if (c == ']') return a;
      if (c != ',') fail("expected ',' or ']' in array");
    }
  }

  Json object(int depth) {
    Json o = Json::makeObject(line_);
    ++p_;
    skipSpace();
    if (p_ < t_.size() && t_[p_] == '}') {
      ++p_;
      return o;
    }
    while (true) {
      skipSpace();
      if (p_ >= t_.size() || t_[p_] != '"') fail("expected a quoted key");
      int keyLine = line_;
      std::string k = string();
      if (o.find(k)) throw JsonError(keyLine, "duplicate key \"" + k + "\"");
      skipSpace();
      if (p_ >= t_.size() || t_[p_] != ':') fail("expected ':' after key \"" + k + "\"");
      ++p_;
      skipSpace();
      o.set(std::move(k), value(depth + 1));
      skipSpace();
      if (p_ >= t_.size()) fail("unterminated object");
      char c = t_[p_++];
      if (c == '}') return o;
      if (c != ',') fail("expected ',' or '}' in object");
    }
  }

  std::string_view t_;
  size_t p_ = 0;
  int line_ = 1;
};

}  // namespace

Json parseJson(std::string_view text) { return Parser(text).document(); }

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

void JsonWriter::separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!first_.empty()) {
    if (!first_.back()) out_ += ',';
    first_.back() = false;
  }
}
void JsonWriter::beginObject() {
  separate();
  out_ += '{';
  first_.push_back(true);
}
void JsonWriter::endObject() {
  first_.pop_back();
  out_ += '}';
}
void JsonWriter::beginArray() {
  separate();
  out_ += '[';
  first_.push_back(true);
}
void JsonWriter::endArray() {
  first_.pop_back();
  out_ += ']';
}
void JsonWriter::key(std::string_view k) {
  separate();
  appendJsonString(out_, k);
  out_ += ':';
  afterKey_ = true;
}
void JsonWriter::value(std::string_view s) {
  separate();
  appendJsonString(out_, s);
}
void JsonWriter::value(double d) {
  separate();
  if (!std::isfinite(d)) {
    out_ += "null";
    return;
  }
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  out_.append(buf, res.ptr);
}
void JsonWriter::value(int i) {
  separate();
  out_ += std::to_string(i);
}
void JsonWriter::value(bool b) {
  separate();
  out_ += b ? "true" : "false";
}
void JsonWriter::valueNull() {
  separate();
  out_ += "null";
}

}  // namespace host
