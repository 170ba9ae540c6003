#pragma once
// A PDF's pages as a reader shows them: each page rendered by pdftoppm at 100 dots per inch, and
// where ink lies on it, so a scenario checks what a printed sheet would show.
#include <string>
#include <vector>

namespace acceptance {

struct PrintedPage {
  int width = 0, height = 0;  // pixels at 100 dots per inch
  // The box of the pixels darker than mid-grey; empty (inked false) on a blank page.
  bool inked = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  // The ink's distance from the nearest edge of the sheet, in pixels.
  int clearance() const;
};

// The pages of the PDF, rendered into folder; empty when pdftoppm cannot read it.
std::vector<PrintedPage> printedPages(const std::string& pdf, const std::string& folder);

}  // namespace acceptance
