#pragma once
// A drop-down list of fixed entries (no typing) whose selected index is a
// stored byte; a stored index past the entries selects nothing.

#include <QComboBox>
#include <span>
#include <string_view>

namespace vm {

QComboBox* MakeFixedList(QWidget* parent, const char* name, std::span<const std::string_view> items, int selected,
                         std::string_view hint);

// The selected index as the byte to store; with nothing selected, the stored one.
std::uint8_t SelectedByte(const QComboBox* list, std::uint8_t stored);

}  // namespace vm
