// The declared fields of every component: their defaults keep their own rules, and the
// field table of docs/CONTENT.md is the one the declarations make.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/register_components.h"
#include "host/content.h"

namespace {

constexpr const char* kBegin = "<!-- the field table: written by gridkeep --field-docs -->\n";
constexpr const char* kEnd = "<!-- end of the field table -->";

// Finds the fields whose default breaks their own rules without being declared required.
class DefaultFaults : public host::FieldVisitor {
 public:
  std::vector<std::string> faults;
  void declare(const host::FieldInfo& f) override {
    if (f.rules.required || f.rules.nonEmpty) return;
    if (std::string m = host::ruleFault(f); !m.empty()) faults.push_back(std::string(f.name) + ": " + m);
  }
};

// A default outside its field's rules would refuse every template that leaves the field out.
TEST(FieldDeclarations, DefaultsKeepTheirRulesUnlessRequired) {
  host::ComponentRegistry registry;
  registerGameComponents(registry);
  for (const std::string& type : registry.typeNames()) {
    DefaultFaults d;
    registry.create(type)->visitFields(d);
    for (const std::string& m : d.faults) ADD_FAILURE() << type << "." << m;
  }
}

TEST(FieldDeclarations, ContentDocsShowThem) {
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
  const std::string shown = doc.substr(begin + std::string(kBegin).size(), end - begin - std::string(kBegin).size());
  const std::string made = host::fieldTable(registry);
  if (shown == made) return;
  // Name the first row that differs; tools/update_field_docs.sh writes the whole table.
  std::istringstream a(shown), b(made);
  std::string lineShown, lineMade;
  while (std::getline(a, lineShown) && std::getline(b, lineMade) && lineShown == lineMade) {
  }
  ADD_FAILURE() << "docs/CONTENT.md's field table is not the code's (tools/update_field_docs.sh writes it):\n  docs: "
                << lineShown << "\n  code: " << lineMade;
}

}  // namespace
