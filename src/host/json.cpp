/*
 * Reads JSON text into a tree of Json values, finds members in it, and writes JSON back out.
 * JsonParser moves through the text with a cursor and a line counter shared by its methods;
 * value() picks a method from the first character, and arrays and objects call value() again for
 * what they hold. The first fault throws JsonError, so a caller never gets half a tree. Objects
 * keep members in reading order, with a sorted index of positions beside them once they are large.
 * Output goes straight into the caller's string, where JsonWriter places the commas and
 * appendJsonString the escapes.
 */
#include "host/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <unordered_set>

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

// An infinity equals its own floor but fails the range test, and NaN does not even equal itself,
// so neither passes.
bool Json::isInt() const {
  return kind_ == Kind::Number && std::floor(number_) == number_ && number_ >= -2147483648.0 &&
         number_ <= 2147483647.0;
}

const Json* Json::find(std::string_view key) const {
  // An empty index means fewer than kIndexFrom members, few enough to scan. The pointer returned
  // leads into members_, and adding a member later can move that storage.
  if (index_.empty()) {
    for (const auto& [k, v] : members_)
      if (k == key) return &v;
    return nullptr;
  }
  // The index holds positions, so the comparison goes through members_ to reach the key text.
  // lower_bound gives the first key not less than the wanted one, which still has to be tested for
  // equality.
  auto it = std::lower_bound(index_.begin(), index_.end(), key,
                             [&](uint32_t i, std::string_view k) { return members_[i].first < k; });
  return it != index_.end() && members_[*it].first == key ? &members_[*it].second : nullptr;
}

// Sorts positions instead of the members themselves, which leaves members_ in its own order.
// Positions also stay right when the Json is copied or moved, as pointers would not.
void Json::buildIndex() {
  index_.clear();
  if (members_.size() < kIndexFrom) return;
  index_.resize(members_.size());
  for (size_t i = 0; i < index_.size(); ++i) index_[i] = uint32_t(i);
  std::sort(index_.begin(), index_.end(), [&](uint32_t a, uint32_t b) { return members_[a].first < members_[b].first; });
}

void Json::set(std::string key, Json v, int keyLine) {
  v.keyLine_ = keyLine;
  // A replaced member keeps its place and its key, so index_ stays sorted with no further work.
  if (const Json* old = find(key)) {
    const_cast<Json&>(*old) = std::move(v);
    return;
  }
  members_.emplace_back(std::move(key), std::move(v));
  // The 32nd member builds the whole index; from the 33rd on, the new position is slotted in. The
  // search runs before the insertion and so compares with the older keys only.
  if (!index_.empty()) {
    const uint32_t added = uint32_t(members_.size() - 1);
    auto it = std::lower_bound(index_.begin(), index_.end(), members_[added].first,
                               [&](uint32_t i, const std::string& k) { return members_[i].first < k; });
    index_.insert(it, added);
  } else if (members_.size() >= kIndexFrom) {
    buildIndex();
  }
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

// The length of the UTF-8 sequence that starts at s[i], or 0 when the bytes there are not
// one (a stray continuation byte, a cut-off sequence, an overlong form, a surrogate, or a
// code point past U+10FFFF).
size_t utf8Length(std::string_view s, size_t i) {
  // Past the end this gives 0, which is neither a continuation byte nor inside any lo..hi range
  // below, so a cut-off sequence fails without a length test of its own.
  const auto at = [&](size_t k) { return i + k < s.size() ? (unsigned char)s[i + k] : 0u; };
  const unsigned c = at(0);
  if (c < 0x80) return 1;
  const auto cont = [](unsigned b) { return (b & 0xC0) == 0x80; };
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) return cont(at(1)) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte carries the limits: after 0xE0 it starts at 0xA0, as anything lower would
    // encode a value below U+0800, and after 0xED it stops at 0x9F, which ends at U+D7FF, just
    // before the surrogates.
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return at(1) >= lo && at(1) <= hi && cont(at(2)) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    // In the same way, 0xF0 0x90 begins at U+10000 and 0xF4 0x8F ends at U+10FFFF.
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return at(1) >= lo && at(1) <= hi && cont(at(2)) && cont(at(3)) ? 4 : 0;
  }
  return 0;
}

// Splits the code point into six-bit groups from the top down. U+20AC takes three bytes: 0xE0 | 2,
// 0x80 | 0x02 and 0x80 | 0x2C, giving E2 82 AC. Surrogates are not checked here; string() refuses
// unpaired ones first.
void appendUtf8(std::string& s, unsigned cp) {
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

// "'x'" for a printable character, "byte 0x1f" for anything else, so a message never
// carries raw control or broken bytes.
std::string describe(char c) {
  const auto u = (unsigned char)c;
  if (u >= 0x20 && u < 0x7F) return std::string("'") + c + "'";
  char buf[16];
  std::snprintf(buf, sizeof buf, "byte 0x%02x", u);
  return buf;
}

// For a number the double cannot hold: true when it is too small rather than too large.
// Out of range means a decimal exponent past about 308 either way, so the sign of a rough
// one decides.
bool underflows(std::string_view num) {
  // Needs text that number() has already checked: there is a first character, and an exponent mark
  // is followed by at least one digit.
  size_t p = num[0] == '-' ? 1 : 0;
  long long exp10 = 0;
  bool nonZero = false;
  for (; p < num.size() && num[p] >= '0' && num[p] <= '9'; ++p) {
    // exp10 becomes the power of ten of the first nonzero digit: 1234 gives 3, and 0.001 gives -3.
    if (nonZero) ++exp10;
    nonZero = nonZero || num[p] != '0';
  }
  if (p < num.size() && num[p] == '.')
    for (++p; p < num.size() && num[p] >= '0' && num[p] <= '9'; ++p) {
      if (nonZero) continue;
      --exp10;
      nonZero = num[p] != '0';
    }
  if (p < num.size() && (num[p] == 'e' || num[p] == 'E')) {
    ++p;
    const bool minus = num[p] == '-';
    if (num[p] == '+' || num[p] == '-') ++p;
    long long e = 0;
    // The cap keeps an exponent of many digits from overflowing, while staying far beyond the
    // range of a double.
    for (; p < num.size(); ++p) e = std::min(e * 10 + (num[p] - '0'), 1000000000LL);
    exp10 += minus ? -e : e;
  }
  return exp10 < 0;
}

}  // namespace

// One parser reads one text. Each reading method starts with p_ on the first character of its item
// and leaves it just past the last, which is what lets them call one another. The text is only
// viewed, so it must outlive the parser.
class JsonParser {
 public:
  JsonParser(std::string_view t, bool keepInvalidUtf8) : t_(t), keepInvalidUtf8_(keepInvalidUtf8) {}

  Json document() {
    if (t_.substr(0, 3) == "\xEF\xBB\xBF") p_ = 3;
    skipSpace();
    Json v = value(0);
    skipSpace();
    if (p_ != t_.size()) fail("unexpected text after the end of the document");
    return v;
  }

 private:
  [[noreturn]] void fail(const std::string& what) { throw JsonError(line_, what); }

  // This is the only place that advances line_. That is enough, because string() refuses a raw
  // line break and no other item can contain one.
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

  // Moves the cursor only on a match. It does not look at what follows: in "truex" the word is
  // taken, and the x is then refused by whoever reads next.
  bool literal(std::string_view word) {
    if (t_.substr(p_, word.size()) == word) {
      p_ += word.size();
      return true;
    }
    return false;
  }

  Json value(int depth) {
    if (p_ >= t_.size()) fail("unexpected end of file");
    char c = t_[p_];
    int line = line_;
    if (c == '{') return object(depth);
    if (c == '[') return array(depth);
    if (c == '"') return Json::makeString(string(), line);
    if (literal("true")) return Json::makeBool(true, line);
    if (literal("false")) return Json::makeBool(false, line);
    if (literal("null")) {
      // A default Json is already null, so only the line has to be set.
      Json j;
      j.line_ = line;
      return j;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number();
    fail("unexpected " + describe(c));
  }

  // The grammar is checked by hand before the conversion, since from_chars also takes forms that
  // JSON forbids, such as "1." with no digit after the point.
  Json number() {
    int line = line_;
    size_t start = p_;
    if (t_[p_] == '-') ++p_;
    auto digits = [&] {
      size_t s = p_;
      while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
      return p_ - s;
    };
    const size_t intStart = p_;
    const size_t intDigits = digits();
    if (intDigits == 0) fail("malformed number");
    // Counted from after the sign, so -01 is refused like 01, while 0 and -0.5 pass.
    if (intDigits > 1 && t_[intStart] == '0') fail("a number does not start with 0 unless it is 0");
    if (p_ < t_.size() && t_[p_] == '.') {
      ++p_;
      if (!digits()) fail("malformed number");
    }
    if (p_ < t_.size() && (t_[p_] == 'e' || t_[p_] == 'E')) {
      ++p_;
      if (p_ < t_.size() && (t_[p_] == '+' || t_[p_] == '-')) ++p_;
      if (!digits()) fail("malformed number");
    }
    const std::string_view text = t_.substr(start, p_ - start);
    double d = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), d);
    // Too small is not an error: 1e-400 reads as 0 and -1e-400 as -0, keeping the sign. 1e400 is
    // refused.
    if (res.ec == std::errc::result_out_of_range && underflows(text)) d = text[0] == '-' ? -0.0 : 0.0;
    else if (res.ec != std::errc() || !std::isfinite(d)) fail("number out of range");
    return Json::makeNumber(d, line);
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
      // A run of plain ASCII goes in whole.
      size_t run = p_;
      while (run < t_.size()) {
        const auto u = (unsigned char)t_[run];
        // The run also stops at control characters and at bytes from 0x80 up, which are dealt with
        // one at a time below.
        if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
        ++run;
      }
      s.append(t_.data() + p_, run - p_);
      p_ = run;
      if (p_ >= t_.size()) fail("unterminated string");
      const char c = t_[p_];
      if (c == '"') {
        ++p_;
        return s;
      }
      if (c == '\n') fail("line break inside a string");
      if ((unsigned char)c < 0x20) fail("raw control character (" + describe(c) + ") inside a string; write it as an escape");
      if ((unsigned char)c >= 0x80) {
        size_t n = utf8Length(t_, p_);
        if (n == 0 && !keepInvalidUtf8_) fail("invalid UTF-8 inside a string");
        // Taking a single byte lets reading pick up again at the very next one, so valid text
        // after a broken sequence is still recognised.
        if (n == 0) n = 1;  // kept as it is, for the caller to judge
        s.append(t_.data() + p_, n);
        p_ += n;
        continue;
      }
      ++p_;  // the backslash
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
            // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            fail("unpaired surrogate in \\u escape");
          }
          appendUtf8(s, cp);
          break;
        }
        default: fail("unknown escape \\" + describe(e));
      }
    }
  }

  void enter(int depth) {
    // The outermost container has depth 0, so 512 levels pass and the 513th is refused. This
    // bounds the recursion, and with it the stack used by hostile or broken nesting.
    if (depth >= kJsonMaxDepth) fail("nested deeper than " + std::to_string(kJsonMaxDepth) + " arrays and objects");
  }

  Json array(int depth) {
    enter(depth);
    Json a = Json::makeArray(line_);
    ++p_;
    skipSpace();
    // Only an empty array may close here. After a comma the loop goes back to value(), which
    // refuses a ']', so "[1,]" is an error.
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

  // Keys seen so far in a large object, by their position in the members.
  struct KeyHash {
    // Points to the vector and not to its elements, so the hash still works after members grows
    // and moves its storage.
    const std::vector<std::pair<std::string, Json>>* m;
    size_t operator()(uint32_t i) const { return std::hash<std::string_view>()((*m)[i].first); }
  };
  struct KeyEq {
    const std::vector<std::pair<std::string, Json>>* m;
    bool operator()(uint32_t a, uint32_t b) const { return (*m)[a].first == (*m)[b].first; }
  };

  Json object(int depth) {
    enter(depth);
    Json o = Json::makeObject(line_);
    auto& members = o.members_;
    // Duplicates are looked for by search in small objects and by hash from kIndexFrom keys
    // on, where the key goes in before its value is read: linear in the number of keys.
    std::optional<std::unordered_set<uint32_t, KeyHash, KeyEq>> seen;
    ++p_;
    skipSpace();
    if (p_ < t_.size() && t_[p_] == '}') {
      ++p_;
      return o;
    }
    while (true) {
      skipSpace();
      if (p_ >= t_.size() || t_[p_] != '"') fail("expected a quoted key");
      const int keyLine = line_;
      std::string k = string();
      // Names the line of the second key, which is where the repeat stands.
      const auto duplicate = [&](const std::string& key) { throw JsonError(keyLine, "duplicate key \"" + key + "\""); };
      // Becomes true at the 32nd key, with 31 members stored; their positions go into the set
      // first so that earlier keys count too.
      if (!seen && members.size() + 1 >= Json::kIndexFrom) {
        seen.emplace(Json::kIndexFrom * 2, KeyHash{&members}, KeyEq{&members});
        for (uint32_t i = 0; i < members.size(); ++i) seen->insert(i);
      }
      if (seen) {
        // The set hashes positions, so the key must be in members before its position can be
        // looked up. A null holds the place until the value is read.
        members.emplace_back(std::move(k), Json());
        if (!seen->insert(uint32_t(members.size() - 1)).second) duplicate(members.back().first);
      } else {
        for (const auto& m : members)
          if (m.first == k) duplicate(k);
      }
      // Once seen is in use, k has been moved from, so messages must take the key from the member.
      const std::string& key = seen ? members.back().first : k;
      skipSpace();
      if (p_ >= t_.size() || t_[p_] != ':') fail("expected ':' after key \"" + key + "\"");
      ++p_;
      skipSpace();
      Json v = value(depth + 1);
      v.keyLine_ = keyLine;
      if (seen) members.back().second = std::move(v);
      else members.emplace_back(std::move(k), std::move(v));
      skipSpace();
      if (p_ >= t_.size()) fail("unterminated object");
      char c = t_[p_++];
      if (c == '}') {
        // Members were added without set(), so the index is built once here, when no more can
        // follow.
        o.buildIndex();
        return o;
      }
      if (c != ',') fail("expected ',' or '}' in object");
    }
  }

  std::string_view t_;
  bool keepInvalidUtf8_ = false;
  size_t p_ = 0;
  int line_ = 1;
};

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t n = utf8Length(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

Json parseJson(std::string_view text) { return JsonParser(text, false).document(); }

Json parseJsonKeepingInvalidUtf8(std::string_view text) { return JsonParser(text, true).document(); }

bool appendJsonString(std::string& out, std::string_view s) {
  bool faithful = true;
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const auto c = (unsigned char)s[i];
    if (c >= 0x80) {
      const size_t n = utf8Length(s, i);
      if (n == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD for the byte that starts no valid sequence
        faithful = false;
        // Skips one byte only, so a cut-off E2 82 becomes two replacement characters.
        ++i;
      } else {
        out.append(s.data() + i, n);
        i += n;
      }
      continue;
    }
    ++i;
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
  return faithful;
}

bool appendJsonNumber(std::string& out, double d) {
  if (!std::isfinite(d)) return false;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, res.ptr);
  return true;
}

bool appendJsonNumber(std::string& out, float f) {
  if (!std::isfinite(f)) return false;
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  out.append(buf, res.ptr);
  return true;
}

// Runs before every key, value and opening bracket. first_ has one entry per open container, true
// until something is written in it. In {"a":1,"b":2} the key a clears that entry, the 1 uses up
// afterKey_ and gets no comma, and the key b gets one.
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
  // Needs a matching begin call, as there must be an entry to remove. The parent's entry was
  // already cleared by separate() when this container began.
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
  if (!appendJsonNumber(out_, d)) out_ += "null";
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
