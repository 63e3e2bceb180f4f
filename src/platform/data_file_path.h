#pragma once
// Finds a data file that a module names: value files of the "File" value type
// and bitmaps of the "Bitmap" draw type. Modules made on other platforms
// carry names such as C:\MODULES\VALUES.TXT, so both separators are accepted,
// and when the path does not exist the file part is looked for, ignoring case,
// in each search directory in turn (beside the module file, then the program
// directory).

#include <optional>
#include <string>
#include <vector>

namespace vm {

std::optional<std::string> ResolveDataFile(const std::string& name, const std::vector<std::string>& searchDirs);

// The directory part of a path, with a trailing separator; empty when none.
std::string DirectoryOf(const std::string& path);

}  // namespace vm
