/*
 * Converts module and factory files between flat bytes and in-memory records by copying whole
 * blocks. Parsing moves one forward reader through header, factory records and trailer, so each
 * part begins where the last read stopped, and a short read leaves nothing for the parts after it.
 * Serialising appends the same blocks in the same order, so ReadRecord and AppendRecord must
 * change together.
 */
#include "model/module_file.h"

#include <algorithm>
#include <cstring>

#include "model/factory.h"

namespace vm {
namespace {

// A forward reader that, like a file stream, delivers what is left.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  // Copies up to size bytes into dst; true when all of them were there.
  bool Read(void* dst, std::size_t size) {
    // pos_ never passes the end, so the subtraction cannot wrap. A short read leaves the tail of
    // dst as it was, which is how defaults and base values survive.
    const std::size_t n = std::min(size, bytes_.size() - pos_);
    if (n) std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
    return n == size;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// The five blocks in block order; the record counts as read only when every
// block came in full.
bool ReadRecord(ByteReader& in, TFactoryRecord& rec) {
  WriteNewFactoryDefaults(rec);
  bool ok = in.Read(&rec.Settings, sizeof rec.Settings);
  ok = in.Read(&rec.Point[0], sizeof rec.Point[0]) && ok;
  ok = in.Read(&rec.Point[1], sizeof rec.Point[1]) && ok;
  ok = in.Read(&rec.Colors, sizeof rec.Colors) && ok;
  ok = in.Read(&rec.Magnetics, sizeof rec.Magnetics) && ok;
  return ok;
}

// Writes the object's own bytes, so T must be a flat record: a pointer member would go out as an
// address.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& block) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&block);
  out.insert(out.end(), p, p + sizeof block);
}

void AppendRecord(std::vector<std::uint8_t>& out, const TFactoryRecord& rec) {
  Append(out, rec.Settings);
  Append(out, rec.Point[0]);
  Append(out, rec.Point[1]);
  Append(out, rec.Colors);
  Append(out, rec.Magnetics);
}

}  // namespace

ParsedModule ParseModule(std::span<const std::uint8_t> bytes, const TModuleHeader& baseHeader,
                         const TModuleTrailer& baseTrailer) {
  ParsedModule m;
  m.header = baseHeader;
  m.trailer = baseTrailer;
  ByteReader in(bytes);
  // After a short header, ModuleVersion and FactoryCount may still be the base's, and the loop
  // below then runs on those.
  m.headerComplete = in.Read(&m.header, sizeof m.header);
  int toRead = m.header.ModuleVersion > 20 ? std::max<int>(m.header.FactoryCount, 0) : kMaxUncountedFactories;
  const bool counted = m.header.ModuleVersion > 20;
  while (toRead > 0) {
    TFactoryRecord rec;
    // The cut record is dropped, but its bytes are used up, so the trailer keeps its base values.
    // With a count of 5 and 3 whole records, toRead stops at 2, the number reported missing.
    if (!ReadRecord(in, rec)) break;
    m.factories.push_back(rec);
    --toRead;
  }
  if (counted) m.missingFactories = toRead;
  m.negativeFactoryCount = counted && m.header.FactoryCount < 0;
  m.trailerComplete = in.Read(&m.trailer, sizeof m.trailer);
  return m;
}

std::uint64_t LargestModuleFileSize(const TModuleHeader& header) {
  const std::uint64_t records = header.ModuleVersion > 20
                                    ? static_cast<std::uint64_t>(std::max<int>(header.FactoryCount, 0))
                                    : kMaxUncountedFactories;
  return sizeof(TModuleHeader) + records * sizeof(TFactoryRecord) + sizeof(TModuleTrailer);
}

bool IsPlainlyNotAModule(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof(TModuleHeader::ModuleVersion)) return true;
  // Low byte first: 15 00 hex reads as 21, while a bitmap's "BM" reads as 19778 and is refused.
  const int version = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
  if (version < 1 || version > kMaxPlausibleModuleVersion) return true;
  // A newer version than this program writes is believed only with a header
  // this program could have written: a canvas it can have and a factory
  // count the file has room for.
  if (version <= kCurrentVersion || bytes.size() < sizeof(TModuleHeader)) return false;
  TModuleHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  auto sideOutOfRange = [](std::int16_t side) { return side < 1 || side > kMaxLoadedCanvasSide; };
  // Whole records only, rounded down; the trailer's size is not set aside.
  const std::size_t room = (bytes.size() - sizeof h) / sizeof(TFactoryRecord);
  return sideOutOfRange(h.SavedCanvasWidth) || sideOutOfRange(h.SavedCanvasHeight) || h.FactoryCount < 0 ||
         static_cast<std::size_t>(h.FactoryCount) > room;
}

// On failure out has still been overwritten, with defaults wherever the bytes ran out.
bool ParseFactory(std::span<const std::uint8_t> bytes, TFactoryRecord& out) {
  ByteReader in(bytes);
  return ReadRecord(in, out);
}

// FactoryCount is written as the header holds it, so the caller must match it to factories.size().
// No pointer may be null.
std::vector<std::uint8_t> SerializeModule(const TModuleHeader& header,
                                          const std::vector<const TFactoryRecord*>& factories,
                                          const TModuleTrailer& trailer) {
  std::vector<std::uint8_t> out;
  out.reserve(sizeof header + factories.size() * sizeof(TFactoryRecord) + sizeof trailer);
  Append(out, header);
  for (const TFactoryRecord* rec : factories) AppendRecord(out, *rec);
  Append(out, trailer);
  return out;
}

std::vector<std::uint8_t> SerializeFactory(const TFactoryRecord& rec) {
  std::vector<std::uint8_t> out;
  out.reserve(sizeof rec);
  AppendRecord(out, rec);
  return out;
}

}  // namespace vm
