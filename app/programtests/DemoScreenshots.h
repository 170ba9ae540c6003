#pragma once
// Pictures of the program's windows for a person to look at, saved as PNG files in the build's
// screenshots folder. Test code only.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <filesystem>

#include "app/programtests/DemoPrograms.h"
#include "editors/DBLookupCombo.h"
#include "framework/ui/kernel/WinControl.h"

namespace demoprograms {

// False when the picture could not be written.
inline bool saveScreenshot(TWinControl* control, const char* name) {
  const std::filesystem::path shots = programFolder().parent_path() / "screenshots";
  std::filesystem::create_directories(shots);
  return control->Window()->grab().toImage().save(QString::fromStdString((shots / name).string()));
}

// Whether the combo shows any character left of its button, as a person looking at the box finds
// it: a dark pixel inside its edge, whoever painted it.
inline bool comboShowsText(TdcDBCustomLookupCombo* combo) {
  const QImage picture = combo->Window()->grab().toImage();
  const int right = combo->GetShowButton() ? combo->ButtonPanel()->Left() : combo->Width();
  for (int y = 3; y < picture.height() - 3; ++y)
    for (int x = 3; x < right - 2; ++x)
      if (qGray(picture.pixel(x, y)) < 96) return true;
  return false;
}

}  // namespace demoprograms
