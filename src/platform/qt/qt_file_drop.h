#pragma once
// Accepting files dropped from the desktop onto a window.

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/types.h"

class QWidget;

namespace fg {

using FileDropHandler = std::function<void(const std::vector<std::filesystem::path>& files, ScreenPoint at)>;

// Makes the widget accept dropped local files and hands them to the handler
// with the drop position in the widget's pixels. Other drops are refused.
void qt_accept_file_drops(QWidget* widget, FileDropHandler handler);

}  // namespace fg
