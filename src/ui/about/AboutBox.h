#pragma once

#include "core/app/AboutText.h"

#include <QString>

class QWidget;

namespace byteloom {

// The maker's name, web address and year this build was configured with.
[[nodiscard]] AboutMaker BuildAboutMaker();

// The version this build was configured with, empty when it has none.
[[nodiscard]] QString BuildVersionText();

// Runs the About box modally over `parent` (may be null) and returns when it closes.
void ShowAboutBox(QWidget* parent);

}  // namespace byteloom
