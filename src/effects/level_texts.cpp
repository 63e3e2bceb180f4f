/*
 * Holds the wording shown for an effect level's modifier and destination choices, as constant
 * tables with no code that runs. The tables work as parallel columns: a kind's number is its
 * index, so one modifier number picks its name, hint and amount caption, and one destination
 * number picks its name, hint and four captions. A kind must therefore be added, removed or moved
 * at the same index in every table of its group, together with the count that sizes them. The
 * entries are views of string literals, which live as long as the program, so nobody owns or frees
 * them.
 */
#include "effects/level_texts.h"

namespace vm {

// The order is the numbering: "None" is 0 and "Mix Previous" is 16. Kinds 4 to 9 work with a
// parameter amount, and kinds 11 to 16 repeat the same six operations in the same order for the
// previous level's result, so adding 7 leads from one to its counterpart: "Divide" is 7 and "Div
// Previous" is 14. Kind 10 stands between the two runs and takes the previous result as it is. An
// entry inserted in the middle would renumber all that follow and break this step of 7.
const std::array<std::string_view, kModifierKinds> kModifierNames = {"None",
                                                                     "Invert",
                                                                     "Absolute",
                                                                     "Negate",
                                                                     "Add",
                                                                     "Subtract",
                                                                     "Multiple",
                                                                     "Divide",
                                                                     "Modulus",
                                                                     "Mix",
                                                                     "Use Previous Result",
                                                                     "Add Previous",
                                                                     "Sub Previous",
                                                                     "Mul Previous",
                                                                     "Div Previous",
                                                                     "Mod Previous",
                                                                     "Mix Previous"};

// An @ stands where a space would otherwise separate two words, marking a break in the text, so
// code that displays a hint has to replace it; printed raw, the second hint would read
// "would@become". Values are quoted in thousandths, the scale on which the generators divide their
// parameter by 1000: the 400 that becomes 600 is a result of 0.4 that becomes 0.6, the two adding
// up to 1000. The compiler rejects a surplus entry but not a shortage: a forgotten comma joins two
// neighbouring hints, moves the later ones up by one and leaves the last view empty.
const std::array<std::string_view, kModifierKinds> kModifierHints = {
    "The function result value is not changed.",
    "The function result value is inverted.  For example a value of 400 would@become 600.",
    "Gives the absolute value of the function result value.  This means any negative@value will become positive.",
    "Gives the negative value of the function result value.  This means any positive@value will become negative.",
    "Add to the function result value.",
    "Subtract from the function result value.",
    "Multiply the function result value by the parameter amount.",
    "Divide the function result value by the parameter amount.",
    "Gives the modulus of the function result value.",
    "Blend the function result value and the parameter amount.",
    "Use the function result value from the previous effect level.",
    "Add to the previous effect level function result value.",
    "Subtract from the previous effect level function result value.",
    "Multiply the previous effect level function result value by the parameter amount.",
    "Divide the previous effect level function result value by the parameter amount.",
    "Gives the modulus of the previous effect level function result value.",
    "Blend the previous effect level function result value and the parameter amount."};

// An empty caption means that the kind has no amount to describe: 0 to 3 work on the result alone,
// and 10 just takes over the previous one. These blanks must stay as place holders, since dropping
// one would give each later kind its neighbour's caption. "Divide" and "Modulus" share a wording
// because the amount is the divisor in both, and so do their counterparts at 14 and 15. The range
// in brackets is signed here, unlike those of the destination captions, and is only text: nothing
// in this table limits a value to it.
const std::array<std::string_view, kModifierKinds> kModifierAmountCaptions = {
    "",
    "",
    "",
    "",
    "Amount to add to the function result value. (-1000 - 1000)",
    "Amount to subtract from the function result value. (-1000 - 1000)",
    "Amount to multiply the function result value by. (-1000 - 1000)",
    "Amount to divide the function result value by. (-1000 - 1000)",
    "Amount to divide the function result value by. (-1000 - 1000)",
    "Amount to blend with the function result value. (-1000 - 1000)",
    "",
    "Amount to add to the previous effect level function result value. (-1000 - 1000)",
    "Amount to subtract from the previous effect level function result value. (-1000 - 1000)",
    "Amount to multiply the previous effect level function result value by. (-1000 - 1000)",
    "Amount to divide the previous effect level function result value by. (-1000 - 1000)",
    "Amount to divide the previous effect level function result value by. (-1000 - 1000)",
    "Amount to blend with the previous effect level function result value. (-1000 - 1000)"};

// Entries 4 to 27 form a regular grid of six operations (Add, Sub, Mul, Div, Min, Max) by four
// targets (sRGB, wRGB, XY, sRGB with wRGB). For kind k in that range, (k - 4) / 4 gives the
// operation and (k - 4) mod 4 the target: k = 18 gives 14, hence operation 3 and target 2, which
// is "XY Div". The kinds before and after the grid follow no such pattern. In the names, s marks
// the screen colour and w the working colour, as the matching hints spell out. The layout in
// columns has no meaning; the order runs along each row.
const std::array<std::string_view, kDestinationKinds> kDestinationNames = {
    "None",     "New RGB",       "New XY",   "Index RGB",      "sRGB Add",       "wRGB Add",
    "XY Add",   "sRGB wRGB Add", "sRGB Sub", "wRGB Sub",       "XY Sub",         "sRGB wRGB Sub",
    "sRGB Mul", "wRGB Mul",      "XY Mul",   "sRGB wRGB Mul",  "sRGB Div",       "wRGB Div",
    "XY Div",   "sRGB wRGB Div", "sRGB Min", "wRGB Min",       "XY Min",         "sRGB wRGB Min",
    "sRGB Max", "wRGB Max",      "XY Max",   "sRGB wRGB Max",  "sRGB wRGB Mix",  "wFilter",
    "Goto",     "Pin XY",        "Pin RGB",  "wRGB Index Mix", "sRGB Index Mix", "wRGB Ramp"};

// Many hints span two or three source lines without a comma between the pieces, because the
// compiler joins adjacent literals into one string. A comma put at such a line end would split the
// hint and shift all that follow, so count entries by commas and not by lines. Each piece keeps
// its own trailing space or @, as the join adds nothing between words. The @ breaks work as in the
// modifier hints. The wording also tells close kinds apart: "wRGB Add" and "wRGB Ramp" both add to
// the working colour, but the last is described as wrapping round instead of being clipped.
const std::array<std::string_view, kDestinationKinds> kDestinationHints = {
    "The function value is not applied.",
    "Set new working RGB values.",
    "Set a new XY location.",
    "Gets a new working RGB color by indexing into the color array.",
    "The screen RGB color values are added to by an amount@determined by the function result value.",
    "The working RGB color values are added to by an amount@determined by the function result value.",
    "The current XY position is added to by an amount@determined by the function result value.",
    "The screen RGB color values are added to by the working RGB color values.@The strength of the working RGB color "
    "values are determined by the@function result value.",
    "The screen RGB color values are subtracted from by an@amount determined by the function result value.",
    "The working RGB color values are subtracted from by an@amount determined by the function result value.",
    "The current XY position is subtracted from by an@amount determined by the function result value.",
    "The screen RGB color values are subtracted from by the working RGB color@values.  The strength of the working RGB "
    "color values are determined@by the function result value.",
    "The screen RGB color values are multipled by an@amount determined by the function result value.",
    "The working RGB color values are multipled by an@amount determined by the function result value.",
    "The XY position values are multipled by an amount@determined by the function result value.",
    "The screen RGB color values are multipled by the working RGB color@values.  The strength of the working RGB color "
    "values are determined@by the function result value.",
    "The screen RGB color values are divided by an amount@determined by the function result value.",
    "The working RGB color values are divided by an amount@determined by the function result value.",
    "The XY position values are divided by an amount@determined by the function result value.",
    "The screen RGB color values are divided by the working RGB color values.@The strength of the working RGB color "
    "values are determined by the@function result value.",
    "The smallest of either the screen RGB color values or the amount@determined by the function result values are "
    "used for the new@working RGB color values.",
    "The smallest of either the working RGB color values or the amount@determined by the function result values are "
    "used for the new@working RGB color values.",
    "The smallest of either the XY position values or the amount@determined by the function result values are used for "
    "the new@XY position values.",
    "The smallest of either the screen RGB color values or the working@RGB values adjusted based on the function "
    "result value are@used for the new working RGB color values.",
    "The largest of either the screen RGB color values or the amount@determined by the function result values are used "
    "for the new@working RGB color values.",
    "The largest of either the working RGB color values or the amount@determined by the function result values are "
    "used for the new@working RGB color values.",
    "The largest of either the XY position values or the amount@determined by the function result values are used for "
    "the new@XY position values.",
    "The largest of either the screen RGB color values or the working@RGB values adjusted based on the function result "
    "value are@used for the new working RGB color values.",
    "The screen RGB values and the working RGB color values are mixed together.",
    "The current pixel will be filtered out and not drawn is the function result@value is within the range defined.",
    "Allows looping back to a previous effect level.",
    "The XY position value will be pinned (remembered) when it comes time to actually@draw the pixel on the screen.  "
    "This is useful if the XY position is adjusted for@some calculation but the pixel position location should remain.",
    "The RGB color values will be pinned (remembered) when it comes time to actually@draw the pixel on the screen.  "
    "This is useful if the RGB color values are adjusted for@some calculation but the pixel RGB color values should "
    "remain.",
    "The working RGB color values and the RGB color values retrieved from the@color array are mixed.",
    "The screen RGB color values and the RGB color values retrieved from the@color array are mixed.",
    "The working RGB color values are added to based on the function result value.@The RGB color values will wrap "
    "around rather then being clipped."};

// Each row holds the captions of one destination's four parameters in order, with "" for a
// parameter it does not describe; rows 0, 31 and 32 are wholly blank. Within the grid of kinds 4
// to 27, the wRGB rows alone caption a fourth value, the alpha. A plot type caption packs a whole
// choice list into one string: split at each @, the first part is the title and the others are
// number=name pairs from 0=Move to 11=Copy, so a new plot type must be added in every XY row. The
// doubled outer braces are needed because the rows are braced themselves.
const std::array<std::array<std::string_view, 4>, kDestinationKinds> kDestinationCaptions = {
    {{"", "", "", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Color index multiplier (0 - 1000)", "", "", ""},
     {"Red value (1 - 255_", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", "Alpha value (1 - 255)"},
     {"X Scale (0 - 1000)", "Y Scale (0 - 1000)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""},
     {"Red value (1 - 255)", "Green value (1 - 255)", "Blue value (1 - 255)", ""},
     {"1 = Flip transparent value", "", "", ""},
     {"Min Theshold (1 - 1000)", "Max Theshold (1 - 1000)", "", ""},
     {"Min Theshold (1 - 1000)", "Max Theshold (1 - 1000)", "Effect level loop back to (1 - 9)",
      "Max. recurse count (1 - 10000)"},
     {"", "", "", ""},
     {"", "", "", ""},
     {"Color index multiplier (1 - 1000)", "Mix amount (0 - 1000)", "", ""},
     {"Color index multiplier (0 - 1000)", "Mix amount (0 - 1000)", "", ""},
     {"Red Change (1 - 255)", "Green Change (1 - 255)", "Blue Change (1 - 255)", "Alpha Change (1 - 255)"}}};

}  // namespace vm
