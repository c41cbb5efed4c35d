// The JSON reader and writer: what is JSON and what is not, the line of every value, key
// and fault, large objects, and the writer's output read back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "host/json.h"

namespace {

// Gives balanced arrays, depth 2 being [[]], so that the depth limit is the one thing that can
// make the text refused.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Used with an opening piece that is never closed: 50000 copies of an object holding an array ask
// for 100000 levels, and the reader must stop at its limit instead of following them down.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The document written back compactly by the writer.
std::string compact(const host::Json& doc) {
  std::string out;
  host::JsonWriter w(out);
  // A std::function, because the lambda has to call itself by name for nested arrays and objects.
  // It holds the writer by reference, and both live until the function returns.
  std::function<void(const host::Json&)> write = [&](const host::Json& v) {
    switch (v.kind()) {
      case host::Json::Kind::Null: w.valueNull(); break;
      case host::Json::Kind::Bool: w.value(v.asBool()); break;
      case host::Json::Kind::Number: w.value(v.asNumber()); break;
      case host::Json::Kind::String: w.value(v.asString()); break;
      case host::Json::Kind::Array:
        w.beginArray();
        for (const host::Json& e : v.items()) write(e);
        w.endArray();
        break;
      case host::Json::Kind::Object:
        w.beginObject();
        for (const auto& [k, m] : v.members()) {
          // The key goes out before its value, and the members come in file order, so the result
          // can be compared as plain text.
          w.key(k);
          write(m);
        }
        w.endObject();
        break;
    }
  };
  write(doc);
  return out;
}

TEST(JsonReader, TakesJson) {
  struct Case {
    std::string text;
    std::string expect;  // written back compactly
  } cases[] = {
      {"0", "0"},
      {"-0", "-0"},
      {"[0.5, -1.5E-3, 1e5, 10, 0e0]", "[0.5,-0.0015,1e+05,10,0]"},
      {"1e-400", "0"},  // too small for a double: the nearest, zero
      {"-1e-400", "-0"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"\"\\u00e9\\ud83d\\ude00 \\\" \\\\ \\/ \\b\\f\\n\\r\\t\"", "\"é😀 \\\" \\\\ / \\u0008\\u000c\\n\\r\\t\""},
      {"\"地下城 ✓ \xF4\x8F\xBF\xBF\"", "\"地下城 ✓ \xF4\x8F\xBF\xBF\""},
      {"\"\\u0000\"", "\"\\u0000\""},
      {" \r\n\t{ \"a\" : [ true , false , null ] , \"b\" : { } } \n", "{\"a\":[true,false,null],\"b\":{}}"},
      {"\xEF\xBB\xBF{\"bom\": 1}", "{\"bom\":1}"},
      {nested(host::kJsonMaxDepth), nested(host::kJsonMaxDepth)},
  };
  for (const Case& c : cases) {
    // Only the start of the text goes into the trace; the row at the depth limit is 1024 brackets
    // long.
    SCOPED_TRACE(c.text.substr(0, 60));
    host::Json j;
    // A throw ends the test here, as j would otherwise hold no parsed document to compare.
    ASSERT_NO_THROW(j = host::parseJson(c.text));
    EXPECT_EQ(compact(j), c.expect);
  }
}

// ---- what is refused, and where ---------------------------------------------------------

TEST(JsonReader, RefusesWhatIsNotJsonAtItsLine) {
  struct Case {
    std::string text;
    int line;
    const char* expected;  // a part of the message
  } cases[] = {
      {"[\n01]", 2, "does not start with 0"},
      {"[-01]", 1, "does not start with 0"},
      {"[00.5]", 1, "does not start with 0"},
      {"[1.]", 1, "malformed number"},
      {"[.5]", 1, "unexpected '.'"},
      {"[+1]", 1, "unexpected '+'"},
      {"[-]", 1, "malformed number"},
      {"[1e]", 1, "malformed number"},
      {"\n1e400", 2, "out of range"},
      {"-1e400", 1, "out of range"},
      {"[\"a\tb\"]", 1, "raw control character (byte 0x09)"},
      {"\n\n\"\x01\"", 3, "raw control character"},
      {"\"a\nb\"", 1, "line break inside a string"},
      {"\"\x80\"", 1, "invalid UTF-8"},           // a continuation byte alone
      {"\"\xC3\"", 1, "invalid UTF-8"},           // cut off
      {"\"\xE4\xB8\"", 1, "invalid UTF-8"},       // cut off at the end of the text
      {"\"\xC0\xAF\"", 1, "invalid UTF-8"},       // overlong
      {"\"\xE0\x80\xAF\"", 1, "invalid UTF-8"},   // overlong
      {"\"\xED\xA0\x80\"", 1, "invalid UTF-8"},   // a surrogate
      {"\"\xF4\x90\x80\x80\"", 1, "invalid UTF-8"},  // past U+10FFFF
      {"\"\xFF\"", 1, "invalid UTF-8"},
      {"{\"\xFE\": 1}", 1, "invalid UTF-8"},  // keys too
      {"\"\\ud800\"", 1, "unpaired surrogate"},
      {"\"\\ud800\\u0041\"", 1, "unpaired surrogate"},
      {"\"\\udc00\\ud800\"", 1, "unpaired surrogate"},
      {"\"\\u12g4\"", 1, "malformed \\u escape"},
      {"\"\\x\"", 1, "unknown escape"},
      {"\"abc", 1, "unterminated string"},
      {"", 1, "unexpected end of file"},
      {"\xEF\xBB\xBF", 1, "unexpected end of file"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", 1, "unexpected byte 0xef"},  // one mark only
      {" \xEF\xBB\xBF{}", 1, "unexpected byte 0xef"},             // and only at the start
      {"{}\n\n x", 3, "after the end of the document"},
      {"[1] [2]", 1, "after the end of the document"},
      {"[1,]", 1, "unexpected ']'"},
      {"{\"a\": 1,}", 1, "expected a quoted key"},
      {"{\"a\" 1}", 1, "expected ':'"},
      {"{\"a\": 1\n\"b\": 2}", 2, "expected ',' or '}'"},
      {"[1\n2]", 2, "expected ',' or ']'"},
      {"[1,\n2", 2, "unterminated array"},
      {"{\n\"a\": 1,\n\n \"a\": [2]}", 4, "duplicate key \"a\""},
      {"tru", 1, "unexpected 't'"},
      {"nul", 1, "unexpected 'n'"},
      {nested(host::kJsonMaxDepth + 1), 1, "nested deeper than 512"},
      {repeat("{\"a\": [", 50000), 1, "nested deeper than 512"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      host::parseJson(c.text);
      // Reached only when the parser returned normally, so a faulty text that is accepted fails
      // the test.
      ADD_FAILURE() << "taken";
    } catch (const host::JsonError& e) {
      // The line travels in the exception as a number of its own and is compared exactly, while
      // the message needs only to contain the expected part.
      EXPECT_EQ(e.line, c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// Every byte of a document changed or cut off: the reader takes it or throws JsonError,
// never anything else.
TEST(JsonReader, ThrowsOnlyJsonErrorOnDamagedText) {
  // One short document with a byte order mark, a line break, escapes, a surrogate pair, raw
  // multi-byte text, a number with an exponent and nested containers, so that damage lands inside
  // each of these.
  const std::string doc = "\xEF\xBB\xBF{\"a\": [1, -2.5e3, true, null],\n \"b\\u00e9\": {\"c\": \"\xE5\x9C\xB0\\ud83d\\ude00\"}}";
  // Both a parsed result and a JsonError are fine, since some changes leave valid JSON, such as
  // another digit in a number. Anything else thrown is a failure.
  auto tryParse = [](const std::string& text) {
    try {
      host::parseJson(text);
    } catch (const host::JsonError&) {
    } catch (...) {
      ADD_FAILURE() << "not a JsonError for: " << text;
    }
  };
  // Runs from the empty prefix to the whole text, so i reaches doc.size() once.
  for (size_t i = 0; i <= doc.size(); ++i) {
    tryParse(doc.substr(0, i));
    for (const char c : {'\0', '"', '\\', '{', ']', '0', 'e', '\n', '\x80', '\xFF'}) {
      std::string bad = doc;
      // At i equal to the size there is no byte to replace, and the undamaged document is parsed
      // instead.
      if (i < bad.size()) bad[i] = c;
      tryParse(bad);
    }
  }
}

// ---- lines of values and keys -----------------------------------------------------------

TEST(JsonReader, EveryValueAndKeyHasItsLine) {
  const host::Json j = host::parseJson(
      "{\n"                      // 1
      "  \"a\":\n"               // 2
      "    null,\n"              // 3
      "  \"b\": [true,\n"        // 4
      "        false, null],\n"  // 5
      "  \"c\": {\"d\": \"x\"},\n"  // 6
      "  \"e\"\n"                // 7
      "  :\n"                    // 8
      "  -1.5}");                // 9
  struct Case {
    const host::Json* value;
    int line, keyLine;
  } cases[] = {
      {&j, 1, 0},
      {j.find("a"), 3, 2},
      {j.find("b"), 4, 4},
      {&j.find("b")->items()[1], 5, 0},
      {&j.find("b")->items()[2], 5, 0},
      {j.find("c"), 6, 6},
      {j.find("c")->find("d"), 6, 6},
      {j.find("e"), 9, 7},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.value, nullptr);
    EXPECT_EQ(c.value->line(), c.line) << compact(*c.value);
    EXPECT_EQ(c.value->keyLine(), c.keyLine) << compact(*c.value);
  }
  // The members' key lines, in file order.
  std::string order;
  // Joins each key with its line, so one comparison covers both order and numbers. The nested d is
  // absent because only the root's members are walked.
  for (const auto& [k, v] : j.members()) order += k + std::to_string(v.keyLine());
  EXPECT_EQ(order, "a2b4c6e7");
}

// ---- large objects ----------------------------------------------------------------------

std::string objectOf(int keys, int duplicateOf = -1) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) text += (i ? ",\n\"k" : "\n\"k") + std::to_string(i) + "\": " + std::to_string(i);
  if (duplicateOf >= 0) text += ",\n\"k" + std::to_string(duplicateOf) + "\": 0";
  return text + "}";
}

TEST(JsonReader, FindsEveryKeyOfObjectsSmallAndLarge) {
  // Around 32 keys, from where objects are indexed, and far beyond.
  for (int keys : {1, 31, 32, 33, 1000}) {
    SCOPED_TRACE(keys);
    const host::Json j = host::parseJson(objectOf(keys));
    ASSERT_EQ(j.members().size(), size_t(keys));
    for (int i = 0; i < keys; ++i) {
      EXPECT_EQ(j.members()[size_t(i)].first, "k" + std::to_string(i));  // file order kept
      const host::Json* v = j.find("k" + std::to_string(i));
      ASSERT_NE(v, nullptr);
      EXPECT_EQ(v->asNumber(), i);
      EXPECT_EQ(v->keyLine(), i + 2);
    }
    // k is the beginning of each key, and the next name is one past the last, so a lookup that
    // matched only part of a key would show here.
    EXPECT_EQ(j.find("k"), nullptr);
    EXPECT_EQ(j.find("k" + std::to_string(keys)), nullptr);
  }
}

TEST(JsonReader, RefusesADuplicateKeyInObjectsSmallAndLarge) {
  // The counts lie on both sides of the size from which objects are indexed, and the repeated key
  // is among the first or the last ones, so both ways of finding a duplicate are tried near and
  // far.
  struct Case {
    int keys, duplicateOf;
  } cases[] = {{2, 0}, {31, 30}, {31, 3}, {32, 0}, {32, 31}, {1000, 999}, {1000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keys) + " keys, again k" + std::to_string(c.duplicateOf));
    try {
      host::parseJson(objectOf(c.keys, c.duplicateOf));
      ADD_FAILURE() << "taken";
    } catch (const host::JsonError& e) {
      EXPECT_EQ(e.line, c.keys + 2);
      EXPECT_EQ(std::string(e.what()), "duplicate key \"k" + std::to_string(c.duplicateOf) + "\"");
    }
  }
}

TEST(JsonReader, SetReplacesOrAddsInObjectsSmallAndLarge) {
  for (int keys : {3, 31, 40}) {
    host::Json j = host::parseJson(objectOf(keys));
    // k1 is already there and must be replaced, while the next call adds a member. That is why the
    // size grows by one and not by two, and why the new key is last. Starting from 31 keys, the
    // addition brings the object to 32.
    j.set("k1", host::Json::makeNumber(-1, 7));
    j.set("new", host::Json::makeBool(true, 8), 8);
    ASSERT_EQ(j.members().size(), size_t(keys + 1));
    EXPECT_EQ(j.find("k1")->asNumber(), -1);
    EXPECT_EQ(j.members().back().first, "new");
    ASSERT_NE(j.find("new"), nullptr);
    EXPECT_EQ(j.find("new")->keyLine(), 8);
    // The older keys must still be found after the change, so a lookup index has to stay in step
    // with the members.
    for (int i = 0; i < keys; ++i) EXPECT_NE(j.find("k" + std::to_string(i)), nullptr);
  }
}

// ---- the writer ---------------------------------------------------------------------------

TEST(JsonWriter, WritesWhatTheReaderReadsBack) {
  // The extremes matter: the smallest subnormal must not become zero, and the largest double must
  // not be rounded up out of range when it is read back.
  const double numbers[] = {0.0,     -0.0,   0.1, -2.5, 1e300, -1e-300, std::numeric_limits<double>::denorm_min(),
                            1 << 30, 1e21,   std::numeric_limits<double>::max()};
  // The string with a NUL is given its length of 6, as the constructor without a length would stop
  // after three characters.
  const std::string texts[] = {"", "plain", "\"quoted\" \\ /", "\n\r\t\b\f\x01\x1f\x7f", std::string("nul\0in", 6),
                               "地下城 😀 \xF4\x8F\xBF\xBF"};
  std::string out;
  host::JsonWriter w(out);
  w.beginObject();
  w.key("numbers");
  w.beginArray();
  for (double d : numbers) w.value(d);
  w.endArray();
  w.key("texts");
  w.beginArray();
  for (const std::string& s : texts) w.value(s);
  w.endArray();
  // The same texts serve as keys, so keys must be escaped as well as values. They differ from each
  // other and from the two keys above, since the reader refuses duplicates.
  for (const std::string& s : texts) {
    w.key(s);
    w.value(int(s.size()));
  }
  w.endObject();

  const host::Json j = host::parseJson(out);
  ASSERT_EQ(j.find("numbers")->items().size(), std::size(numbers));
  for (size_t i = 0; i < std::size(numbers); ++i) {
    // Compared exactly, not within a tolerance: the writer must give enough digits to restore the
    // same double.
    EXPECT_EQ(j.find("numbers")->items()[i].asNumber(), numbers[i]);
    // -0.0 == 0.0 holds, so the comparison above would miss a lost minus sign.
    EXPECT_EQ(std::signbit(j.find("numbers")->items()[i].asNumber()), std::signbit(numbers[i]));
  }
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(j.find("texts")->items()[i].asString(), texts[i]);
    ASSERT_NE(j.find(texts[i]), nullptr);
    EXPECT_EQ(j.find(texts[i])->asNumber(), double(texts[i].size()));
  }
}

TEST(JsonWriter, NeverWritesWhatIsNotJson) {
  // A number JSON cannot hold: the writer writes null, the number appender nothing.
  for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    std::string out;
    host::JsonWriter w(out);
    w.beginArray();
    w.value(d);
    w.endArray();
    EXPECT_EQ(out, "[null]");
    // Starts with a character so that the check can tell an untouched string from one that was
    // cleared or added to.
    std::string n = "x";
    EXPECT_FALSE(host::appendJsonNumber(n, d));
    EXPECT_FALSE(host::appendJsonNumber(n, float(d)));
    EXPECT_EQ(n, "x");
  }
  std::string n;
  EXPECT_TRUE(host::appendJsonNumber(n, 0.8f));
  // Widened to double, 0.8f is about 0.800000011920929, which is what the digits would show if the
  // float were converted first.
  EXPECT_EQ(n, "0.8");  // a float as the float it is, not its double's digits
  EXPECT_EQ(float(host::parseJson(n).asNumber()), 0.8f);

  // Bytes that are not UTF-8 become U+FFFD, so the text stays valid; the result says so.
  struct Case {
    // One replacement is written for each bad byte here, not one per broken sequence: the two
    // bytes of a cut-off character give two, and the three bytes of an encoded surrogate give
    // three.
    std::string in, out;
    bool faithful;
  } cases[] = {
      {"é", "\"é\"", true},
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\"", false},
      {"\xC3", "\"\xEF\xBF\xBD\"", false},
      {"\xE4\xB8", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
  };
  for (const Case& c : cases) {
    std::string out;
    // The return value is false when a byte was replaced, yet the string is still written in full,
    // quotes included.
    EXPECT_EQ(host::appendJsonString(out, c.in), c.faithful) << c.in;
    EXPECT_EQ(out, c.out);
    EXPECT_NO_THROW(host::parseJson(out)) << out;
  }
}

}  // namespace
