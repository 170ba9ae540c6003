// The PDF report server: documents drawn with Qt's PDF writer, one painter a document, in points.
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/os/ProcessIdentity.h"
#include "platform/os/RuntimeFolders.h"
#include "platform/pdfserver/PdfServerApi.h"

namespace {

struct Document {
  std::string target;
  std::string partial;  // written here and renamed at the close, so a failed document leaves nothing
  std::string note;     // names the partial file in the runtime folder while the document is open
  std::unique_ptr<QPdfWriter> writer;
  std::unique_ptr<QPainter> painter;
};

std::mutex documentsMutex;
std::map<std::int32_t, std::unique_ptr<Document>> documents;
std::int32_t lastHandle = 0;
thread_local std::string lastError;

std::int32_t failed(const std::string& why) {
  lastError = why;
  return -1;
}

std::int32_t succeeded(std::int32_t answer = 0) {
  lastError.clear();
  return answer;
}

Document* find(std::int32_t handle) {
  const auto found = documents.find(handle);
  return found == documents.end() ? nullptr : found->second.get();
}

QPageSize pageSize(std::int32_t paper) {
  switch (paper) {
    case 5:
      return QPageSize(QPageSize::Legal);
    case 9:
      return QPageSize(QPageSize::A4);
    default:
      return QPageSize(QPageSize::Letter);
  }
}

// A program that ends without ending its documents leaves their partial files behind. Each open
// document keeps a note "<pid>-<start time>-<handle>" in the runtime folder naming its partial
// file, so a later server on this desktop removes what ended programs left, and nothing else: a
// partial file of a program still running, here or on another workstation sharing the folder, has
// no note of an ended program.
std::string notesFolder() { return qn::os::runtimeSubdir("pdf-partials"); }

void writeNote(Document& document, std::int32_t handle) {
  try {
    const qn::os::ProcessIdentity self = qn::os::currentProcessIdentity();
    document.note = notesFolder() + "/" + std::to_string(self.pid) + "-" + std::to_string(self.startTime) + "-" +
                    std::to_string(handle);
    std::ofstream(document.note) << document.partial << '\n';
  } catch (const std::exception&) {
    document.note.clear();  // without a runtime folder the partial file is only not cleaned up
  }
}

// Removes the partial files named in the notes of ended programs, with the notes. A note names
// the partial file by the program's own suffix, which is checked before anything is removed.
void removePartialsOfEndedPrograms() {
  std::error_code error;
  std::string folder;
  try {
    folder = notesFolder();
  } catch (const std::exception&) {
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    qn::os::ProcessIdentity owner;
    char dash1 = 0, dash2 = 0;
    int handle = 0;
    unsigned long long start = 0;
    std::istringstream name(entry.path().filename().string());
    if (!(name >> owner.pid >> dash1 >> start >> dash2 >> handle) || dash1 != '-' || dash2 != '-') continue;
    owner.startTime = start;
    if (qn::os::isRunning(owner)) continue;
    std::string partial;
    std::getline(std::ifstream(entry.path()), partial);
    const std::string suffix = ".partial-" + std::to_string(owner.pid);
    if (partial.size() > suffix.size() && partial.ends_with(suffix) && !std::filesystem::is_symlink(partial, error))
      std::filesystem::remove(partial, error);
    std::filesystem::remove(entry.path(), error);
  }
}

void forgetNote(Document& document) {
  std::error_code ignored;
  if (!document.note.empty()) std::filesystem::remove(document.note, ignored);
}

void discard(Document& document) {
  if (document.painter && document.painter->isActive()) document.painter->end();
  document.painter.reset();
  document.writer.reset();
  std::error_code ignored;
  std::filesystem::remove(document.partial, ignored);
  forgetNote(document);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t PdfRepOpen(const char* fileName, std::int32_t landscape,
                                                                std::int32_t paperSize) {
  std::lock_guard lock(documentsMutex);
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return failed("The report server needs the program's application object.");
  removePartialsOfEndedPrograms();
  const std::string target = fileName ? fileName : "";
  if (target.empty()) return failed("No file name was given for the PDF report.");
  const QFileInfo info(QString::fromStdString(target));
  if (!info.absoluteDir().exists())
    return failed("The folder " + info.absolutePath().toStdString() + " does not exist, so " + target +
                  " cannot be written.");
  auto document = std::make_unique<Document>();
  document->target = target;
  document->partial = target + ".partial-" + std::to_string(::getpid());
  document->writer = std::make_unique<QPdfWriter>(QString::fromStdString(document->partial));
  document->writer->setResolution(72);  // a device unit is a point
  document->writer->setPageLayout(QPageLayout(pageSize(paperSize),
                                              landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                              QMarginsF(0, 0, 0, 0)));
  document->painter = std::make_unique<QPainter>();
  if (!document->painter->begin(document->writer.get())) {
    discard(*document);
    return failed("The PDF file " + target + " cannot be created.");
  }
  QFont font("Liberation Mono");
  font.setPointSizeF(10);
  font.setKerning(false);
  document->painter->setFont(font);
  writeNote(*document, ++lastHandle);
  documents[lastHandle] = std::move(document);
  return succeeded(lastHandle);
}

__attribute__((visibility("default"))) std::int32_t PdfRepSetFont(std::int32_t handle, const char* family,
                                                                   double points) {
  std::lock_guard lock(documentsMutex);
  Document* document = find(handle);
  if (!document) return failed("No PDF report is open as " + std::to_string(handle) + ".");
  // NaN passes a plain "<= 0" test and would reach the painter.
  if (!std::isfinite(points) || points <= 0) return failed("A font size must be above 0 points.");
  QFont font(QString::fromUtf8(family ? family : ""));
  font.setPointSizeF(points);
  font.setKerning(false);
  document->painter->setFont(font);
  return succeeded();
}

__attribute__((visibility("default"))) std::int32_t PdfRepText(std::int32_t handle, double x, double y,
                                                                const char* text) {
  std::lock_guard lock(documentsMutex);
  Document* document = find(handle);
  if (!document) return failed("No PDF report is open as " + std::to_string(handle) + ".");
  document->painter->drawText(QPointF(x, y), QString::fromUtf8(text ? text : ""));
  return succeeded();
}

__attribute__((visibility("default"))) std::int32_t PdfRepNewPage(std::int32_t handle) {
  std::lock_guard lock(documentsMutex);
  Document* document = find(handle);
  if (!document) return failed("No PDF report is open as " + std::to_string(handle) + ".");
  if (!document->writer->newPage()) return failed("A new page cannot be begun in " + document->target + ".");
  return succeeded();
}

__attribute__((visibility("default"))) std::int32_t PdfRepClose(std::int32_t handle) {
  std::lock_guard lock(documentsMutex);
  const auto found = documents.find(handle);
  if (found == documents.end()) return failed("No PDF report is open as " + std::to_string(handle) + ".");
  std::unique_ptr<Document> document = std::move(found->second);
  documents.erase(found);
  const bool ended = document->painter->end();
  document->painter.reset();
  document->writer.reset();
  std::error_code error;
  if (ended) std::filesystem::rename(document->partial, document->target, error);
  if (!ended || error) {
    discard(*document);
    return failed("The PDF file " + document->target + " cannot be written.");
  }
  forgetNote(*document);
  return succeeded();
}

__attribute__((visibility("default"))) std::int32_t PdfRepDiscard(std::int32_t handle) {
  std::lock_guard lock(documentsMutex);
  const auto found = documents.find(handle);
  if (found == documents.end()) return failed("No PDF report is open as " + std::to_string(handle) + ".");
  const std::unique_ptr<Document> document = std::move(found->second);
  documents.erase(found);
  discard(*document);
  return succeeded();
}

__attribute__((visibility("default"))) const char* PdfRepLastError() { return lastError.c_str(); }

}  // extern "C"
