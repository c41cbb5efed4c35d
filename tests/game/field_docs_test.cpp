// The field table of docs/CONTENT.md is the one the declarations make.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/register_components.h"
#include "host/content.h"

namespace {

// Cuts the text between two marker lines out of docs/CONTENT.md and compares it, character for
// character, with the table host::fieldTable makes from the registered components.
constexpr const char* kBegin = "<!-- the field table: written by gridkeep --field-docs -->\n";
constexpr const char* kEnd = "<!-- end of the field table -->";

TEST(FieldDocs, ContentDocsShowTheDeclaredFields) {
  std::ifstream in(std::string(GRIDKEEP_SOURCE_CONTENT) + "/../docs/CONTENT.md");
  ASSERT_TRUE(in) << "docs/CONTENT.md";
  std::stringstream all;
  all << in.rdbuf();
  const std::string doc = all.str();
  const size_t begin = doc.find(kBegin), end = doc.find(kEnd);
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  // The begin marker includes its line break, so the cut starts at the table's first line and runs
  // right up to the end marker.
  const std::string shown = doc.substr(begin + std::string(kBegin).size(), end - begin - std::string(kBegin).size());
  EXPECT_EQ(shown, host::fieldTable(registry)) << "tools/update_field_docs.sh writes it";
}

}  // namespace
