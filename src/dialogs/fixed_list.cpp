/*
 * Builds drop-down lists over a stored byte and reads the byte back, keeping a value that has no
 * entry.
 */
#include "dialogs/fixed_list.h"

#include "dialogs/hint.h"

namespace vm {

QComboBox* MakeFixedList(QWidget* parent, const char* name, std::span<const std::string_view> items, int selected,
                         std::string_view hint) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  for (std::string_view item : items) list->addItem(HintText(item));
  list->setCurrentIndex(selected < list->count() ? selected : -1);
  SetHint(list, hint);
  return list;
}

std::uint8_t SelectedByte(const QComboBox* list, std::uint8_t stored) {
  // With 4 entries, a stored 9 selects nothing and comes back as 9, not as index -1 cut to 255.
  return list->currentIndex() >= 0 ? static_cast<std::uint8_t>(list->currentIndex()) : stored;
}

}  // namespace vm
