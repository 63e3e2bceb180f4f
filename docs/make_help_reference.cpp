// Writes the help's reference page from the tables the factory dialogs show
// as hints, so the help and the tooltips say the same:
// vistamill-make-help-reference DIR writes DIR/reference.html. The page is
// committed in docs/help; a test regenerates it and compares.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "draw/draw_type_texts.h"
#include "draw/draw_types.h"
#include "effects/effect_table.h"
#include "effects/effect_texts.h"
#include "effects/level_texts.h"
#include "engine/factory_dialog_rules.h"
#include "engine/value_control_dialog_rules.h"

namespace {

using namespace vm;

// A table text as HTML: markup characters escaped, "@" a line break, bytes
// above 127 as the Latin-1 characters they are in the records.
std::string Html(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else if (c == '@')
      out += "<br>";
    else if (c > 127)
      out += "&#" + std::to_string(c) + ";";
    else
      out += ch;
  }
  return out;
}

struct Field {
  std::string_view label;
  std::string_view hint;
};

class Page {
 public:
  void Line(std::string_view html) {
    text_ += html;
    text_ += '\n';
  }
  // One entry: its number and name as a heading with an anchor, the hint,
  // and the fields it uses with theirs.
  void Entry(std::string_view anchor, int index, std::string_view name, std::string_view hint,
             std::span<const Field> fields) {
    Line("<h3><a name=\"" + std::string(anchor) + "-" + std::to_string(index) + "\">" + std::to_string(index) + " " +
         Html(name) + "</a></h3>");
    if (!hint.empty()) Line("<p>" + Html(hint) + "</p>");
    bool any = false;
    for (const Field& f : fields) {
      if (f.hint.empty()) continue;
      if (!any) Line("<ul>");
      any = true;
      Line("<li><b>" + Html(f.label) + "</b>: " + Html(f.hint) + "</li>");
    }
    Line(any ? "</ul>" : "<p><i>No parameters.</i></p>");
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

constexpr std::array<std::string_view, 6> kParamBoxes = {"Box 1", "Box 2", "Box 3", "Box 4", "Box 5", "Text"};

void DrawTypes(Page& page) {
  page.Line("<h2><a name=\"draw-types\">Draw types</a></h2>");
  page.Line("<p>The <b>Drawing Type</b> list of Draw Settings; the boxes are the five number boxes right of the list,");
  page.Line("left to right, and the text line under it. A box a type does not use is black.</p>");
  for (int mode = 0; mode < kDrawTypes; ++mode) {
    const std::array<bool, 6> used = DrawTypeParamsUsed(mode);
    std::array<Field, 6> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
      fields[i] = {kParamBoxes[i], used[i] ? kDrawTypeTexts[mode].ParamHints[i] : std::string_view()};
    page.Entry("draw", mode, kDrawTypeNames[mode], kDrawTypeTexts[mode].Description, fields);
  }
}

void Effects(Page& page) {
  page.Line("<h2><a name=\"effects\">Effects</a></h2>");
  page.Line("<p>The <b>Effects and Functions</b> list of a level; the boxes are the five number boxes right of the");
  page.Line("list and the text line under it. A name ending in (F) computes a function result only: it shows in the");
  page.Line("picture through a result modifier and a <a href=\"#destinations\">destination</a>.</p>");
  for (int type = 0; type < kEffectKinds; ++type) {
    std::array<Field, 6> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = {kParamBoxes[i], kEffectTexts[type].Captions[i]};
    page.Entry("effect", type, kEffectNames[type], kEffectTexts[type].Hint, fields);
  }
}

void Modifiers(Page& page) {
  page.Line("<h2><a name=\"modifiers\">Function result modifiers</a></h2>");
  page.Line("<p>The <b>Function Result Modifiers</b> list of a level and its one box, the amount.</p>");
  for (int type = 0; type < kModifierKinds; ++type) {
    const Field amount[] = {{"Amount", kModifierAmountCaptions[type]}};
    page.Entry("modifier", type, kModifierNames[type], kModifierHints[type], amount);
  }
}

void Destinations(Page& page) {
  page.Line("<h2><a name=\"destinations\">Destinations</a></h2>");
  page.Line("<p>The <b>Destination Control</b> list of a level and its four boxes, left to right.</p>");
  for (int type = 0; type < kDestinationKinds; ++type) {
    std::array<Field, 4> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = {kParamBoxes[i], kDestinationCaptions[type][i]};
    page.Entry("destination", type, kDestinationNames[type], kDestinationHints[type], fields);
  }
}

void ValueTypes(Page& page) {
  page.Line("<h2><a name=\"value-types\">Value types</a></h2>");
  page.Line("<p>The <b>Value Type</b> list of <a href=\"value_control.html\">Advanced Value Control</a> and the");
  page.Line("fields each type uses.</p>");
  constexpr std::array<std::string_view, kValueControlFields> kFields = {"Minimum Value", "Maximum Value", "Cycles",
                                                                         "Parameter 1"};
  for (int type = 0; type < kValueTypes; ++type) {
    const ValueTypeFieldRules rules = FieldRulesForValueType(type);
    std::array<Field, kValueControlFields> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
      fields[i] = {kFields[i], rules[i].Enabled ? rules[i].Hint : std::string_view()};
    page.Entry("value", type, kValueTypeNames[type], {}, fields);
  }
}

void PathsAndWalls(Page& page) {
  page.Line("<h2><a name=\"paths\">Path corrections</a></h2>");
  page.Line("<p>The <b>Paths</b> list of <a href=\"control_point.html\">Control Point</a> and its three boxes.</p>");
  for (int path = 0; path < kPathCorrections; ++path) {
    std::array<Field, 3> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = {kParamBoxes[i], kPathParamCaptions[path][i]};
    page.Entry("path", path, kPathCorrectionNames[path], {}, fields);
  }
  page.Line("<h2><a name=\"walls\">Wall reactions</a></h2>");
  page.Line("<ul>");
  for (int i = 0; i < kWallReactions; ++i)
    page.Line("<li>" + std::to_string(i) + " " + Html(kWallReactionNames[i]) + "</li>");
  page.Line("</ul>");
}

std::string ReferencePage() {
  Page page;
  page.Line("<html>");
  page.Line("<head><title>Reference: every type and its parameters</title></head>");
  page.Line("<body>");
  page.Line("<!-- Written by vistamill-make-help-reference from the dialogs' hint tables; do not edit. -->");
  page.Line("<p><a href=\"index.html\">Contents</a></p>");
  page.Line("<h1>Reference: every type and its parameters</h1>");
  page.Line("<p>What each list entry of the factory dialogs does and what its boxes mean, exactly as the dialogs'");
  page.Line("tooltips and hint line say it. The ranges in brackets are the useful values; the boxes accept any");
  page.Line("number from -32768 to 32767.</p>");
  page.Line("<ul>");
  page.Line("<li><a href=\"#draw-types\">Draw types</a></li>");
  page.Line("<li><a href=\"#effects\">Effects</a></li>");
  page.Line("<li><a href=\"#modifiers\">Function result modifiers</a></li>");
  page.Line("<li><a href=\"#destinations\">Destinations</a></li>");
  page.Line("<li><a href=\"#value-types\">Value types</a></li>");
  page.Line("<li><a href=\"#paths\">Path corrections</a> and <a href=\"#walls\">wall reactions</a></li>");
  page.Line("</ul>");
  DrawTypes(page);
  Effects(page);
  Modifiers(page);
  Destinations(page);
  ValueTypes(page);
  PathsAndWalls(page);
  page.Line("</body>");
  page.Line("</html>");
  return page.Text();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vistamill-make-help-reference DIR\n");
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / "reference.html";
  std::ofstream out(file, std::ios::binary);
  out << ReferencePage();
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}
