/*
 * Holds the user-visible wording for the draw types as one constant table; there is no logic here,
 * only data indexed by DrawMode. Row n describes the same type as entry n of kDrawTypeNames and
 * slot n of the DrawTypeTable, so the three must stay in step by position alone: nothing in a row
 * names its type. The texts are views onto string literals, which live as long as the program, so
 * readers may keep a view without copying or freeing it. The table is built from constants and can
 * be read at any time, including during start-up.
 */
#include "draw/draw_type_texts.h"

namespace vm {

// The array size is fixed at kDrawTypes, so one row too many does not compile, but one too few
// does and leaves the last row blank; a row added in the middle shifts the texts of all later
// types. Hint i belongs to DrawStrength(i + 1), and an empty string holds the place of a parameter
// without a hint. Row 36, Julia Set, fills hints 0, 1, 2 and 5, so its set text belongs to
// DrawStrength6. Adjacent literals join with nothing between them, so the space at a split must
// stay inside the quotes. "@@" leaves a blank line.
const std::array<DrawTypeTexts, kDrawTypes> kDrawTypeTexts = {{
    {"", {"", "", "", "", "", ""}},
    {"Draws 1 pixel at the location of control point 1.", {"", "", "", "", "", ""}},
    {"Draws a line from control point 1 to control point 2.", {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws an ellipse bounded by control point 1 at the upper@left and control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a box with control point 1 at the upper@left and control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws an circle bounded by control point 1 at the upper left and the@smaller of the x and y coordinate of "
     "control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws an filled ellipse bounded by control point 1 at the upper@left and control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box with control point 1 at the upper@left and control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws an filled circle bounded by control point 1 at the upper left and the@smaller of the x and y coordinate of "
     "control point 2 at the lower right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws an sphere bounded by control point 1 at the upper left and the@smaller of the x and y coordinate of "
     "control point 2 at the lower right.@The highlight color is used at the center and the current color is used@at "
     "the edge.",
     {"Line width (1 - 1)", "", "", "", "", ""}},
    {"Draws an blended filled box with control point 1 at the upper left and the@smaller of the x and y coordinate of "
     "control point 2 at the lower right.@The highlight color is used at the center and the current color is used@at "
     "the edge.",
     {"Line width (1 - 1)", "", "", "", "", ""}},
    {"Draws a line from control point 1 to control point 2 with the current@color and blending to the highlight color "
     "at the ends.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a line from control point 1 to control point 2 with the current@color and blending to the highlight color "
     "at the center.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the left.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the bottom.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the top.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the bottom right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the bottom left.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the top right.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws a filled box from control point 1 to control point 2 with the current@color and blending to the highlight "
     "color at the top left.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws randomly placed pixels within a box formed by control point 1@and control point 2.",
     {"Number of pixels per cycle (0 - 20000). Zero draws one pixel.", "", "", "", "", ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 shinks the box and redraws it "
     "back on screen.",
     {"Amount in pixels to shrink (0 - 1000).  An amount larger then the box size@will not be used.", "", "", "", "",
      ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 less the amount to grow and "
     "then expands the box@and redraws it back on screen.",
     {"Amount in pixels to grow (0 - 1000).  An amount larger then the box size@will not be used.", "", "", "", "",
      ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 and shifts it up and redraws "
     "it back on screen.",
     {"Amount in pixels to shift (0 - 1000)", "", "", "", "", ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 and shifts it down and "
     "redraws it back on screen.",
     {"Amount in pixels to shift (0 - 1000)", "", "", "", "", ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 and shifts it left and "
     "redraws it back on screen.",
     {"Amount in pixels to shift (0 - 1000)", "", "", "", "", ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2 and shifts it right and "
     "redraws it back on screen.",
     {"Amount in pixels to shift (0 - 1000)", "", "", "", "", ""}},
    {"Gets the pixels on screen in the box formed by control point 1 and@control point 2. It is expected that the "
     "pixels will be further@manipulated with Effects, otherwise the pixels will just be drawn@back in the same "
     "location.",
     {"", "", "", "", "", ""}},
    {"Draws the bitmap from the file specified. Can Optionally draw a series@of bitmaps ( just specify the first three "
     "characters of the file name)@the remaining 5 numbers are counter.",
     {"0 = Opaque, 1 = Transparency", "0 = Single image, 1 = Image series", "Starting image series number.",
      "Frequency to update the image series.", "Total Count in series (Will wrap to the begining).",
      "Bitmap file name and full path, if no name is given you@will be prompts with an open image dialog box"}},
    {"Draws the a line from control point 1 to control point 2.@The longer the line the closer to black the line will "
     "be.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"Draws the a line from control point 1 to control point 2.@The shorter the line the closer to black the line will "
     "be.",
     {"Line width (1 - 20)", "", "", "", "", ""}},
    {"A fractal based on quadratics.  Able to produce an almost unlimited@number of unique designs.  Drawn in a box "
     "from control point 1 to@control point 2.@@For best result the color life in the color dialog should be set@to a "
     "low value (2-5).",
     {"X location (0 - 32000). Center is 16000.", "Y Location (0 - 32000). Center is 16000.", "Magnification (1-32000)",
      "Seed A (0-32000). Zero means random.", "Seed B (0-32000). Zero means random.",
      "Fractal to generate leave blank for random@Enter 12 values A-Z without spaces@Example:EFERDFESAAEF"}},
    {"A pattern generating algorithm drawn in a box from control point 1 to@control point 2.@@For best result the "
     "color life in the color dialog should be set@to a low value (2-5).",
     {"Size divider (1 - 1000)", "Color Modulator (1 - 1000)", "", "", "", ""}},
    {"A method to draw designs based on limited program instructions.@Allow for recursive designs and limited polygon "
     "objects.",
     {"Starting Angle (0 - 360)", "Recursion Depth (1 - 15)", "Line Size (1 - 20)", "", "",
      "Turtle Commands:@A = recurse@T = turn@F = forward@B = backward@L = forward on last level@Example: A2/ F T60"}},
    {"The well known classic fractal.  Many facinating designs can be found@hidden with this fractal.  Drawn in a box "
     "from control point 1 to@control point 2.@@For best result the color life in the color dialog should be set@to a "
     "low value (2-5).",
     {"X location (0 - 32000). Center is 16000.", "Y Location (0 - 32000). Center is 16000",
      "Magnification (1 - 32000)", "", "", ""}},
    {"Another well known classic fractal.  Many facinating designs can be found@hidden in the various sets.  Drawn in "
     "a box from control point 1 to@control point 2.@@For best result the color life in the color dialog should be "
     "set@to a low value (2-5).",
     {"X location (0 - 32000). Center is 16000.", "Y Location (0 - 32000). Center is 16000",
      "Magnification (1 - 32000)", "", "",
      "Julia Set to calculate -2.0 to 2.0, -2.0 to 2.0@Example: 0.11030 -0.67030"}},
    {"Will clear the screen to black.  Might to used in a manner that is enabled@only when the factory is clicked by "
     "the mouse.",
     {"", "", "", "", "", ""}},
    {"Displays a message on the screen.  Might to used to indicate the@completion of a modules drawing.",
     {"", "", "", "", "", "Message to display"}},
    {"Diffusion Limited Aggregation.  An interesting way to create natural vine@sponge and coral type of patterns.  "
     "This process can be slow.",
     {"Number of plots per cycle (1 - 100)", "Maximum stepping depth (1000 - 20000)", "Luminance threshold (0 - 255)",
      "0=border start@1=filled start", "", ""}},
    {"Draws a feathered brush with its center at control point 1. The brush is@round and the feathering is round.",
     {"Brush size (1 - 100)", "Feathering Percentage (0 - 100)", "Transparent amount 0 - 255", "", "", ""}},
}};

}  // namespace vm
