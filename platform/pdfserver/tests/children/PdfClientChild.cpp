// A report program that ends without ending its document: loads the report server, opens a
// document, says so in the record file and waits to be killed.
//   qn-pdf-client-child <server library> <pdf> <record>
// Exits 1 when the server cannot be loaded or the document opened.
#include <dlfcn.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/pdfserver/PdfServerApi.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <server library> <pdf> <record>\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);
  void* server = ::dlopen(argv[1], RTLD_NOW);
  if (!server) return 1;
  const auto open = reinterpret_cast<PdfRepOpenFn>(::dlsym(server, "PdfRepOpen"));
  const auto text = reinterpret_cast<PdfRepTextFn>(::dlsym(server, "PdfRepText"));
  if (!open || !text) return 1;
  const std::int32_t document = open(argv[2], 0, 1);
  if (document <= 0 || text(document, 72, 72, "never finished") != 0) return 1;
  std::ofstream(argv[3]) << "open\n";
  // Long enough for any test, short enough that a forgotten child goes away by itself.
  std::this_thread::sleep_for(std::chrono::seconds(120));
  return 0;
}
