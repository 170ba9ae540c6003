/*
 * A FakePrinter swaps the printer target maker for one that records, and puts the previous maker
 * back when it goes. Each target made pushes a PrintedDocument onto the shared list, already
 * holding one page. Each newPage adds a page, and the engine appends every drawn text to the last
 * page of the last document. finish and discard only mark that document. The list and the failing
 * page are shared pointers, so the installed maker keeps them alive however long it is held.
 */
#include "framework/ui/testing/FakePrinter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <string>

#include "framework/base/Exception.h"

namespace qn::ui::testing {
namespace {

// Keeps only the texts; the rest of a page's drawing is of no interest to the tests.
class RecordingEngine : public QPaintEngine {
 public:
  explicit RecordingEngine(std::vector<PrintedDocument>& documents) : QPaintEngine(AllFeatures), documents_(documents) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  // The point is mapped through the painter's transform, so positions are in the page's device
  // pixels. This relies on the target having pushed a document and page first.
  void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
    documents_.back().pages.back().texts.push_back({textItem.text(), painter()->transform().map(p)});
  }
  Type type() const override { return User; }

 private:
  std::vector<PrintedDocument>& documents_;
};

class RecordingTarget : public PrintTarget, public QPaintDevice {
 public:
  RecordingTarget(std::vector<PrintedDocument>& documents, const PrintSettings& settings, int resolution,
                  int failingPage)
      : documents_(documents), engine_(documents), resolution_(resolution), failingPage_(failingPage) {
    layout_ = settings.layout;
    // Starting with one page means texts drawn before any newPage land on page one.
    documents_.push_back({settings, {PrintedPage{}}, false, false});
  }
  QPaintDevice* device() override { return this; }
  QPageLayout layout() const override { return layout_; }
  int resolution() const override { return resolution_; }
  bool newPage() override {
    // With failingPage_ at 3, pages 1 and 2 exist, so size 2 plus 1 matches and the call throws.
    // Zero never fails.
    if (failingPage_ > 0 && documents_.back().pages.size() + 1 == static_cast<std::size_t>(failingPage_))
      throw EInOutError("The printer stopped before page " + std::to_string(failingPage_) + ".", 0);
    documents_.back().pages.emplace_back();
    return true;
  }
  void finish() override { documents_.back().finished = true; }
  void discard() override { documents_.back().discarded = true; }
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  // Sizes come from the layout's paint rectangle at resolution_, and every dpi metric is
  // resolution_.
  int metric(PaintDeviceMetric metric) const override {
    const QRect page = layout_.paintRectPixels(resolution_);
    switch (metric) {
      case PdmWidth: return page.width();
      case PdmHeight: return page.height();
      case PdmWidthMM: return qRound(layout_.paintRect(QPageLayout::Millimeter).width());
      case PdmHeightMM: return qRound(layout_.paintRect(QPageLayout::Millimeter).height());
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return resolution_;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }

 private:
  std::vector<PrintedDocument>& documents_;
  mutable RecordingEngine engine_;
  QPageLayout layout_;
  int resolution_;
  int failingPage_;
};

}  // namespace

FakePrinter::FakePrinter(int resolution)
    : documents_(std::make_shared<std::vector<PrintedDocument>>()), failingPage_(std::make_shared<int>(0)) {
  // *failing is read as each target is made, not when the maker is installed.
  previous_ = setPrinterTargetMaker([documents = documents_, failing = failingPage_, resolution](const PrintSettings& settings) {
    return std::make_unique<RecordingTarget>(*documents, settings, resolution, *failing);
  });
}

FakePrinter::~FakePrinter() { setPrinterTargetMaker(std::move(previous_)); }

}  // namespace qn::ui::testing
