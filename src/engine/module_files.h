#pragma once
// Open and save of modules, factories and images for the live module.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace vm {

struct Module;
struct TFactory;

// Reads the whole module file before touching the live module, so a file
// that cannot be read leaves everything as it was. Then it does what Open
// Module does up to the automatic actions: AutoRun, AutoInteractive, AutoColor
// and AutoCredits are left to the caller.
// A file that is plainly not a module (see IsPlainlyNotAModule), or empty, is
// refused with 'Cannot open module "FILE": it is not a Vistamill module' (or
// "the file is empty") before the module is touched. A negative factory count
// opens with a notice that the file holds no readable factories.
FileResult OpenModuleFile(Module& m, const std::string& path);
// The same for a file that may be anything (a thumbnail of a file a user
// merely downloaded), in bounded memory: the header is read first, and a file
// that plainly is no module, that is larger than the largest module its header
// allows, or larger than maxBytes, is refused before the rest is read.
FileResult OpenModuleFileWithin(Module& m, const std::string& path, std::uint64_t maxBytes);
// The same for a module image already in memory; name is used in messages.
FileResult OpenModuleBytes(Module& m, const std::string& name, std::span<const std::uint8_t> bytes);
// The same refusals from the file's first bytes alone, without a module: a
// front end checks a file before it hands the open to a running module, so
// that a refused file leaves even the running cycle alone.
FileResult CheckModuleFile(const std::string& path);
FileResult CheckModuleBytes(const std::string& path, std::span<const std::uint8_t> bytes);
// Writes the module to path (Save Module's write step).
FileResult SaveModuleFile(Module& m, const std::string& path);
// The bytes Save Module writes, for a copy of the module opened with
// OpenModuleBytes.
std::vector<std::uint8_t> ModuleFileBytes(Module& m);
// Reads one factory file and appends the factory (Open Factory).
FileResult OpenFactoryFile(Module& m, const std::string& path);
// The same for a factory image already in memory; name is used in messages.
FileResult OpenFactoryBytes(Module& m, const std::string& name, std::span<const std::uint8_t> bytes);
FileResult SaveFactoryFile(Module& m, TFactory& factory, const std::string& path);
// Writes image buffer 0's memory block unchanged.
FileResult SaveImageFile(const Module& m, const std::string& path);

}  // namespace vm
