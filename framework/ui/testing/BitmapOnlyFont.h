#pragma once
// A font family of one fixed-size bitmap added to the process's fonts for as long as the object
// lives: the family a printer's resolution does not reach, to tell the printer's fonts from the
// screen's. Test code only.
#include <QString>

namespace qn::ui::testing {

class BitmapOnlyFont {
 public:
  BitmapOnlyFont();
  ~BitmapOnlyFont();
  BitmapOnlyFont(const BitmapOnlyFont&) = delete;
  BitmapOnlyFont& operator=(const BitmapOnlyFont&) = delete;

  // Empty when the font could not be added.
  const QString& family() const { return family_; }

 private:
  int id_;
  QString family_;
};

// An installed family of outlines, which every device draws; empty when there is none.
QString someScalableFamily();

}  // namespace qn::ui::testing
