/*
 * Supplies the wording shown for effects as one constant table, with a hint and six parameter
 * captions in each row. There is no code to run here: a reader indexes the table by effect and
 * then by parameter, and gets views of string literals. The literals last for the whole program,
 * so the views can be kept without copying and nobody has to free them. Value ranges and numbered
 * choices inside the captions are plain text, so changing one here alters what the user reads and
 * enforces nothing.
 */
#include "effects/effect_texts.h"

namespace vm {

// A row's position is its only link to an effect, so inserting, removing or swapping rows gives
// later effects the wrong text. Blank rows hold places. Too many rows fail to compile, but missing
// ones silently become empty rows at the end. Captions are positional too: row 14, counting from
// 0, has "Line spacing" for parameter 1, an empty string for 2 and the axis choice for 3, so
// dropping the empty string would move the axis text to parameter 2. Adjacent literals join with
// nothing between them, so a split text needs its own space or "@". The header's extern
// declaration gives this const table external linkage.
const std::array<EffectTexts, kEffectKinds> kEffectTexts = {{
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"Allows defining a simple function value.", {"Value (-1000 to 1000)", "", "", "", "", ""}},
    {"Generates a random function value.", {"Max random (1 - 1000)", "", "", "", "", ""}},
    {"Generates a random function value that can be negative or positive to the@value supplied.",
     {"Max random (1 - 1000)", "", "", "", "", ""}},
    {"Duplicates the working pixel in a circular symmetry around various@center axis choices.",
     {"Duplicate Number (1 - 100)", "Expand or Contract Amount (-100 - 100)",
      "Center (Use spec. point values):@0=Center@1=Upper left@2=Upper right@3=Lower left@4=Lower "
      "right@5=Factory@6=Control point 1@7=Control point 2@8=Center of both control points",
      "", "", ""}},
    {"Blends the working pixels in with the screen pixel leaving the lightest@and darkest screen pixels unchanged.",
     {"Threshold value", "", "", "", "", ""}},
    {"Expands the working pixel along the x and y axis the size defined.",
     {"X size (1 - 100)", "Y size (1 - 100)", "", "", "", ""}},
    {"Alters the color of the working pixel based on its location.",
     {"Adjustment amount (1 - 100)", "", "", "", "", ""}},
    {"Alters the color of the working pixel based on its location.",
     {"Adjustment amount (1 - 100)", "", "", "", "", ""}},
    {"Alters the color of the working pixel based on its location.",
     {"Adjustment amount (1 - 100)", "", "", "", "", ""}},
    {"Alters the color of the working pixel based on its location.",
     {"Adjustment amount (1 - 100)", "", "", "", "", ""}},
    {"Generates a function value based on the location of the pixel.@The values will form a wave when looking at "
     "multiple pixels@The x and y positions are added together to get a base.",
     {"X Multiplier (0 - 100)", "Y Multiplier (0 - 100)", "", "", "", ""}},
    {"Generates a function value based on the location of the pixel.@The values will form a wave when looking at "
     "multiple pixels@The x and y positions are multipled together to get a base.",
     {"X Multiplier (0 - 100)", "Y Multiplier (0 - 100)", "", "", "", ""}},
    {"The working pixel is reploted along a line or grid.",
     {"Line spacing (1 - 1000)", "", "Axis to affect@0=X@1=Y@2=both",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"The working pixel is reploted into bars.",
     {"Bar size (1 - 1000)", "", "Axis to affect@0=X@1=Y@2=both",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"The working pixel is reploted based on it current location to form an@interference pattern.",
     {"Size adjustment (1 - 500)", "", "Axis to affect@0=X@1=Y@2=both",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"A powerful effect which generates a function value based on the working@pixels location to other factories that "
     "have magnetic effects.",
     {"Magnetic Channel", "Magnetic strength (0 - 100)", "X scale (1 - 1000)", "Y scale (1 - 1000)", "", ""}},
    {"The working pixel is mirrored horizontally, vertically or both.@Various center axis points can be choosen.",
     {"0 = Horiz, 1 = Vert, 2 = both",
      "Center (Use spec. point values):@0=Center@1=Upper left@2=Upper right@3=Lower left@4=Lower "
      "right@5=Factory@6=Control point 1@7=Control point 2@8=Center of both control points",
      "", "", "", ""}},
    {"Dithers the screen pixels at this location with the option of drawing the@working pixel as well.",
     {"Dither distance (1 - 1000)", "Dither strength (1 - 255)", "0 = Do not draw non-dithered pixels", "", "", ""}},
    {"Based on how close the working color is to the highlight color@a function value of either 0 or 1000 will be "
     "generated.",
     {"Filter hilight color range (0 - 255)", "", "", "", "", ""}},
    {"Alter the screen pixel at this location giving a less solid more, natural@looking color area. Adjacent screen "
     "pixels are looked at to determine which@pixels to alter.",
     {"Color range (0 - 255)", "Color Adjustment amount (0 - 255)", "", "", "", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a checker pattern.",
     {"X size (1 - 1024)", "Y size (1 - 768)", "Feathering size 1 - 1024)", "", "", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a circle defined in the "
     "parameters.",
     {"X location (-1024 - 1024)", "Y location (-768 - 768)", "Radius (1 - 2000)", "Feathering size (0 - 1024)", "",
      ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a box defined in the "
     "parameters.",
     {"X location (-1024  - 1024)", "Y location (-768 - 768)", "Radius (1 - 1024)", "Feathering size (0 - 1024)", "",
      ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a rectangle defined in the "
     "parameters.",
     {"X1 location (-1024 - 1024)", "Y1 location (-1024 - 1024)", "X2 location (-768 - 768)",
      "Y2 location (-768 - 768)", "Feathering size (0 - 1024)", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on horizontal bars defined in the "
     "parameters.",
     {"Size (1 - 1024)", "Feathering size (0 - 1024)", "", "", "", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a vertical bars defined in the "
     "parameters.",
     {"Size (1 - 1024)", "Feathering size (0 - 1024)", "", "", "", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a concentric circle pattern.",
     {"X location (-1024 - 1024)", "Y location (-768 - 768)", "Size (1 - 1024)", "", "", ""}},
    {"A function value of 0 or 1000 is generated based on the working pixel@location on a concentric box pattern.",
     {"X location (-1024 - 1024)", "Y location (-768 - 768)", "Size (1 - 1024)", "", "", ""}},
    {"A function value of 0 or 1000 is generated based position of the working@pixel and the drawing cycle.  So the "
     "effect is like interlaced drawing.",
     {"X frequency (1 - 1024)", "Y frequency (0 - 768)", "", "", "", ""}},
    {"Blur the screen pixel at the current location.", {"Blur amount 1-7", "", "", "", "", ""}},
    {"Sharpen the screen pixel at the current location.", {"", "", "", "", "", ""}},
    {"Detect Edge of the screen pixel at the current location.", {"", "", "", "", "", ""}},
    {"Emboss the screen pixel at the current location.", {"Direction 1 - 8", "", "", "", "", ""}},
    {"Antialias the working pixel.",
     {"Percent (1 - 100)", "1 = update read buffer when Buffer Write in use", "", "", "", ""}},
    {"Rotate the working pixel to a new location.",
     {"Rotation amount (1 - 360)", "Expand or Contract Amount (-100 - 100)",
      "Center (Use spec. point values):@0=Center@1=Upper left@2=Upper right@3=Lower left@4=Lower "
      "right@5=Factory@6=Control point 1@7=Control point 2@8=Center of both control points",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"Shear the working pixel to a new location.",
     {"X Shear amount (0 - 1024)", "Y Shear amount (0 - 768)",
      "Center (Use spec. point values):@0=Center@1=Upper left@2=Upper right@3=Lower left@4=Lower "
      "right@5=Factory@6=Control point 1@7=Control point 2@8=Center of both control points",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"Shift the working pixel to a new location based on its distance from@one of the various axis points.",
     {"X Split amount (0 - 1024)", "Y Split amount (0 - 768)",
      "Center (Use spec. point values):@0=Center@1=Upper left@2=Upper right@3=Lower left@4=Lower "
      "right@5=Factory@6=Control point 1@7=Control point 2@8=Center of both control points",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      "", ""}},
    {"Powerful and versatile effect which generates function values based on@the location of the working pixel.  Many "
     "natural textures such as wood,@marble, and clouds can be created with this effect.",
     {"X Scale (1 - 1000)", "Y Scale (1 - 1000)", "Levels 0 - 8", "X offset (1 - 1000)", "Y offset (1 - 1000)",
      "Custom noise points up to 24 numbers 0-999"}},
    {"Generates a function value based on the luminance value of the screen@pixel.", {"", "", "", "", "", ""}},
    {"Generates a function value based on the luminance value of the working@pixel.", {"", "", "", "", "", ""}},
    {"Generates function values based on the location of the working pixel.@This can be useful for cloud patterns.",
     {"X Scale (1 - 1000)", "Y Scale (1 - 1000)", "Strength (1 - 1000)", "Amplitude adjust (1 - 1000)",
      "Shift adjust (1 - 1000)", "Iterations adjust (-4 to 25)"}},
    {"Versatile effect which generates function values based on the location@of the working pixel.  Many natural "
     "textures such as wood, marble, and@and clouds can be created with this effect.",
     {"X Scale (1 - 1000)", "Y Scale (1 - 1000)", "Fractal increment (1 - 1000)", "Frequency Gap (1 - 1000)",
      "Iterations (1 - 8)", "Custom noise points up to 24 numbers 0-999"}},
    {"Generates a function value based on the position of this working pixel@within the screen.",
     {"X Multiplier (0 - 100)", "Y Multiplier (0 - 100)", "", "", "", ""}},
    {"Generates a function value based on the position of this working pixel@within the two control points.",
     {"X Multiplier (0 - 100)", "Y Multiplier (0 - 100)", "", "", "", ""}},
    {"One dimensional cellular automaton (life).",
     {"Sample Direction:@0=Top@1=Right@2=Bottom@3=Left@4=Top Left@5=Top Right@6Bottom Right@7=Bottom Left",
      "New birth change in RGB (-255 to 255)", "Continued life change in RGB (-255 to 255)", "Life threshold (0 - 255)",
      "", ""}},
    {"Standard/classic two dimensional cellular automaton (life).",
     {"Continued life change in RGB (-255 to 255)", "Death color change in RGB (-255 to 255)",
      "New life change in RGB (-255 to 255)", "Life threshold (0 - 255)",
      "Adjacent number for new life (1 - 8)@Traditional is number is 3", ""}},
    {"Standard/classic two dimensional cellular automaton (life) which@generates a function value.",
     {"Cycle Freq 1@0 or 1 = absolute value", "Cycle Freq 2@0 or 1 = absolute value",
      "Cycle Freq 3@0 or 1 = absolute value", "Prime Life Threshold (0 - 255)", "Support Life Threshold (0 to 255)",
      "Two groups of 9 values@The first 9 are values if prime cell is dead@The next 9 is prime cell is alive@Values@-1 "
      "= ignore@0 = make blank@1 = cycle freq 1@2 = cycle freq 2@3 = cycle freq 3"}},
    {"Magnify the working pixel.",
     {"X Base position (-1024 - 1024)", "Y Base position (-768 - 768)", "X Magnification (0 - 100)",
      "Y Magnification (0 - 100)", "", ""}},
    {"Generates a function value based on a sawtooth wave.@Value will be between 0 - 1000.",
     {"Cycle Count (1 - 1000)", "", "", "", "", ""}},
    {"Generates a function value based on a pulse wave.@Value will be 0 or 1000.",
     {"Cycle Count 1 (1 - 1000)", "Cycle Count 2 (1 - 1000)", "", "", "", ""}},
    {"Map the working pixel onto a sphere.  It may be difficult to get the@mapping you want.  The sphere size should "
     "be smaller then the canvas.",
     {"Sphere Size (10 - 500)", "X Scale (0 - 100)", "Y Scale (0 - 100)", "X Offset (0 - 1024)", "Y Offset (0 - 768)",
      ""}},
    {"A series of algorithms which generate function values based the position@of working pixel.  Value will be "
     "between 0 - 1000.  A large variety of@repeating patterns can be found in this effect. ",
     {"Scale X (0 - 1000)", "Scale Y (0 - 1000)", "Pattern Algorithm (1 - 15)", "Algorithm adjustment (-1000 - 1000)",
      "Distance adjustment (-1000 to 1000)",
      "Custom Pattern:@First two integers are the x and y size between 1 and 10@Next are the pattern values between "
      "1-1000"}},
    {"Gives a function value based on if the working pixel is an erase operation.@Erasing is based on the history "
     "setting in the general setting for a@factory.",
     {"Value if erase (-1000 to 1000)", "Value if not erase (-1000 to 1000)", "", "", "", ""}},
    {"Tile the working pixel.",
     {"Tile size X (1 - 1024)", "Tile size Y (1 - 768)", "Tile count X (0, 1 - 1000). Zero means fill the screen.",
      "Tile count Y (0, 1 - 1000). Zero means fill the screen", "", ""}},
    {"Transfer the function result from the drawing type.  For example from@the Time-Excape Fractal drawing type will "
     "give a value in addition to@setting the color or the working pixel from the color array.",
     {"", "", "", "", "", ""}},
    {"Sets the working pixel color based on adjacent screen pixels.",
     {"0=Average@1=Brigthest@2=Darkest@3=RGB Bright@4=RGB Dark", "", "", "", "", ""}},
    {"Will replot the working pixel to the opposite side of the x1-y2, x2-y2@defined box area.  This can be used to "
     "make seamless tiles.",
     {"X1 (-1024 - 1024)", "Y1 (-1024 - 1024)", "X2 (-768 - 768)", "Y2 (-768 - 768)",
      "Plot Type@0=Move@1=Line@2=MidLine@3=Horz Line@4=Vert Line@5=Horz/Vert Line@6=Fade Line@7=Mid Fade Line@8=Horz "
      "Fade Line@9=Vert Fade Line@10=Horz/Vert Fade Line@11=Copy",
      ""}},
    {"Replace the working RGB with the master1 RGB value", {"", "", "", "", "", ""}},
    {"Replace the working RGB with the master2 RGB value", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
    {"", {"", "", "", "", "", ""}},
}};

}  // namespace vm
