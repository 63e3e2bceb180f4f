// The committed reference page names every draw type, effect, modifier,
// destination and value type of the dialogs' lists, each under its own
// heading in its own section.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "draw/draw_types.h"
#include "effects/effect_table.h"
#include "effects/level_texts.h"
#include "engine/value_control_dialog_rules.h"

namespace vm {
namespace {

// A file that cannot be opened gives an empty string, which the test refuses before it searches.
std::string ReferencePage() {
  std::ifstream in(std::string(VISTAMILL_HELP_DIR) + "/reference.html", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The section from its anchor to the next section's.
std::string_view Section(std::string_view page, std::string_view anchor) {
  // The closing quote is part of the search, so a longer anchor with the same beginning does not
  // match. The result is a view into the page, which must outlive it.
  const std::size_t start = page.find("<a name=\"" + std::string(anchor) + "\">");
  if (start == std::string_view::npos) return {};
  // The first h2 after the anchor ends the section, so an anchor placed before its own heading
  // would yield almost nothing. The last section runs to the end of the page.
  const std::size_t end = page.find("<h2>", start);
  return page.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

TEST(HelpReference, NamesEveryEntryOfEveryListUnderItsHeading) {
  const std::string page = ReferencePage();
  ASSERT_FALSE(page.empty());
  struct List {
    const char* section;
    const char* anchor;
    std::span<const std::string_view> names;
  } lists[] = {{"draw-types", "draw", kDrawTypeNames},
               {"effects", "effect", kEffectNames},
               {"modifiers", "modifier", kModifierNames},
               {"destinations", "destination", kDestinationNames},
               {"value-types", "value", kValueTypeNames}};
  for (const List& list : lists) {
    const std::string_view section = Section(page, list.section);
    ASSERT_FALSE(section.empty()) << list.section;
    for (std::size_t i = 0; i < list.names.size(); ++i) {
      // The index stands in both anchor and text, so a name inserted in the middle of a list
      // requires renumbering all later headings.
      const std::string heading = "<a name=\"" + std::string(list.anchor) + "-" + std::to_string(i) + "\">" +
                                  std::to_string(i) + " " + Escaped(list.names[i]) + "</a>";
      // Searches the section only, and goes on after a failure so that one run reports all missing
      // names.
      EXPECT_NE(section.find(heading), std::string_view::npos) << list.section << " " << list.names[i];
    }
  }
}

}  // namespace
}  // namespace vm
