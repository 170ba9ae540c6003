/*
 * Renders a PDF with pdftoppm into one pixmap per page, then finds the bounding box of each page's
 * dark pixels. printedPages runs the renderer and gathers its .ppm files in sorted order.
 * readPixmap turns each file into a PrintedPage, and clearance reads the margins from that box.
 */
#include "acceptance/PrintedPages.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "acceptance/SpawnedProcess.h"

namespace acceptance {
namespace {

// A binary portable pixmap (P6, 8 bits a channel), as pdftoppm writes it.
PrintedPage readPixmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  PrintedPage page;
  in >> magic >> page.width >> page.height >> maxValue;
  // Consumes the one whitespace byte after the maximum value, so the read below starts at the
  // first pixel.
  in.get();
  // Any other format, a depth other than 255 or a zero size gives a default page: width 0, not
  // inked.
  if (magic != "P6" || maxValue != 255 || page.width <= 0 || page.height <= 0) return {};
  std::vector<unsigned char> pixels(static_cast<std::size_t>(page.width) * page.height * 3);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  if (!in) return {};
  // The box starts inverted, so the first dark pixel sets every edge; on a blank page inked stays
  // false.
  page.left = page.width;
  page.top = page.height;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * page.width + x) * 3];
      // Ink is a channel sum below 384: (100, 100, 200) sums to 400 and is skipped, (100, 100,
      // 150) sums to 350 and counts.
      if (p[0] + p[1] + p[2] >= 3 * 128) continue;
      page.inked = true;
      page.left = std::min(page.left, x);
      page.top = std::min(page.top, y);
      page.right = std::max(page.right, x);
      page.bottom = std::max(page.bottom, y);
    }
  }
  return page;
}

}  // namespace

int PrintedPage::clearance() const {
  // With width 850 and ink from x 40 to 800, the right margin is 850 - 1 - 800 = 49 and the left
  // 40.
  return std::min({left, top, width - 1 - right, height - 1 - bottom});
}

std::vector<PrintedPage> printedPages(const std::string& pdf, const std::string& folder) {
  std::filesystem::create_directories(folder);
  SpawnedProcess renderer({"/usr/bin/pdftoppm", "-r", "100", pdf, folder + "/page"}, {}, folder + "/pdftoppm.out");
  // A non-zero exit, a signal, or no exit within 60 seconds all give an empty list.
  if (renderer.waitForExit(std::chrono::seconds(60)) != std::optional<int>(0)) return {};
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".ppm") files.push_back(entry.path().string());
  // page-1.ppm, page-2.ppm ... (zero-padded past nine pages), so the names sort as the pages do.
  std::sort(files.begin(), files.end());
  std::vector<PrintedPage> pages;
  for (const std::string& file : files) pages.push_back(readPixmap(file));
  return pages;
}

}  // namespace acceptance
