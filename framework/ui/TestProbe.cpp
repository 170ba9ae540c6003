/*
 * Answers text queries from tests about the running program's forms, controls, grid cells and
 * message boxes over a Unix socket whose path is in QN_TEST_PROBE. Each connection carries one
 * query line, with words separated by tabs or blanks. The first word picks the query; the rest
 * name a form by Name or class and a control within it by test name or caption. Answers are
 * tab-separated lines starting with the query's word, or "none" when the thing asked for is not
 * found, or "unknown query". Listening runs through a socket notifier, so queries are served
 * between the program's own events.
 */
#include "framework/ui/TestProbe.h"

#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/ui/kernel/ActiveForm.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/ControlWidget.h"
#include "framework/ui/grid/CustomGrid.h"
#include "framework/ui/kernel/Focus.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/UnderlinedLetter.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/controls/TabStrip.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/WinControl.h"

namespace qn::ui {
namespace {

// Keeps an answer on one tab-separated line: a tab in the text becomes backslash-t, and the same
// goes for newlines, carriage returns and backslashes.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

std::string shown(const AnsiString& text) { return escaped(qn::ansiToUtf8(text)); }

// Depth first through ownership, so forms owned by other components are found too.
void collectForms(TComponent* owner, std::vector<TForm*>& forms) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    if (auto* form = dynamic_cast<TForm*>(component)) forms.push_back(form);
    collectForms(component, forms);
  }
}

// Every form of the program: those owned (at any depth) by the application, and the windows of
// forms owned elsewhere.
std::vector<TForm*> allForms() {
  std::vector<TForm*> forms;
  if (Application) collectForms(Application, forms);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = dynamic_cast<TForm*>(controlOfWidget(widget));
    // Forms already found through ownership are not added twice.
    if (form && std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
  }
  return forms;
}

TForm* formNamed(const std::string& name) {
  TForm* hidden = nullptr;
  for (TForm* form : allForms()) {
    // A form matches by exact Name or by class name ignoring case. A showing match wins; otherwise
    // the first hidden match is answered.
    if (form->Name() != name.c_str() && strcasecmp(form->ClassName().c_str(), name.c_str()) != 0) continue;
    if (form->Showing()) return form;
    if (!hidden) hidden = form;
  }
  return hidden;
}

// Drops every '&', so "&Save" reads as "Save".
std::string withoutAccelerator(QString text) { return text.remove(QLatin1Char('&')).toStdString(); }

std::string captionWithoutAccelerator(const TControl& control) {
  return withoutAccelerator(QString::fromStdString(qn::ansiToUtf8(control.Text())));
}

template <class Match>
TControl* firstControl(TComponent* owner, const Match& match) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    if (auto* control = dynamic_cast<TControl*>(component); control && match(*control)) return control;
    if (TControl* inner = firstControl(component, match)) return inner;
  }
  return nullptr;
}

TControl* controlNamed(TComponent* form, const std::string& name) {
  // Test names are searched over the whole form first. Captions are matched only among showing
  // controls, so a hidden control with the same caption is passed over.
  if (TControl* named = firstControl(form, [&](const TControl& c) { return nameForTests(c) == name; })) return named;
  return firstControl(form, [&](const TControl& c) { return c.Showing() && captionWithoutAccelerator(c) == name; });
}

// Fields in order: showing and enabled as 0 or 1, screen x and y, width, height and the escaped
// text.
std::string controlAnswer(bool showing, bool enabled, int x, int y, int w, int h, const std::string& text) {
  std::ostringstream out;
  out << "control\t" << showing << '\t' << enabled << '\t' << x << '\t' << y << '\t' << w << '\t' << h << '\t'
      << text;
  return out.str();
}

std::string describeControl(TControl* control) {
  // A control with a parent gives its outer rectangle in screen coordinates. One without (a
  // top-level form) gives its client area.
  TPoint origin = control->Parent() ? control->Parent()->ClientToScreen({control->Left(), control->Top()})
                                    : control->ClientToScreen({0, 0});
  int width = control->Parent() ? control->Width() : control->ClientWidth();
  int height = control->Parent() ? control->Height() : control->ClientHeight();
  AnsiString text = control->Text();
  if (auto* form = dynamic_cast<TForm*>(control)) text = form->Caption();
  // A status bar shows its simple text, or its panels' texts (panels drawn by their owner are not
  // told).
  if (auto* bar = dynamic_cast<StatusBar*>(control)) {
    text = bar->SimpleText();
    for (int i = 0; !bar->SimplePanel() && i < bar->Panels()->Count(); ++i) {
      if (i) text += " | ";
      text += bar->Panels()->Items(i)->Text();
    }
  }
  // A list box tells its items, one a line.
  if (auto* list = dynamic_cast<ListBox*>(control)) {
    text.clear();
    // Items joined by newlines, which shown() turns into backslash-n.
    for (int i = 0; i < list->Items()->Count(); ++i) text += (i ? "\n" : "") + list->Items()->Strings(i);
  }
  return controlAnswer(control->Showing(), control->Enabled(), origin.X, origin.Y, width, height, shown(text));
}

void collectShownNames(TComponent* owner, std::string& out) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    auto* control = dynamic_cast<TControl*>(component);
    // A hidden control is left out, but the components it owns are still visited.
    if (control && control->Showing()) out += "\t" + escaped(nameForTests(*control));
    collectShownNames(component, out);
  }
}

// The shown controls that underline a letter of their caption: buttons, check and radio boxes,
// labels (whose letter goes to the control they label) and tab strips (a letter for each tab
// that underlines one), each with its letter.
void collectUnderlined(TComponent* owner, std::string& out) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* component = owner->Components(i);
    // A tab strip gives one entry for each tab that has a letter; its owned components are still
    // visited afterwards.
    if (auto* strip = dynamic_cast<TabStrip*>(component); strip && strip->Showing()) {
      for (int tab = 0; tab < strip->Tabs()->Count(); ++tab)
        if (const char letter = strip->TabAccelerator(tab)) out += "\t" + escaped(nameForTests(*strip)) + "\t" + letter;
    } else if (auto* control = dynamic_cast<TControl*>(component); control && control->Showing()) {
      auto* label = dynamic_cast<TextLabel*>(control);
      // A letter of 0 means the control underlines none.
      const char letter = label ? label->AcceleratorChar() : underlinedLetter(*control);
      if (letter) out += "\t" + escaped(nameForTests(*control)) + "\t" + std::string(1, letter);
    }
    collectUnderlined(component, out);
  }
}

// The first visible message box among the top-level windows.
QMessageBox* shownMessageBox() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
  return nullptr;
}

std::string answer(const std::vector<std::string>& words) {
  const std::string& verb = words[0];
  if (verb == "control" && words.size() == 3) {
    TForm* form = formNamed(words[1]);
    if (!form) return "none";
    // "-" as the control name describes the form itself.
    TControl* control = words[2] == "-" ? form : controlNamed(form, words[2]);
    return control ? describeControl(control) : "none";
  }
  if (verb == "cell" && words.size() == 5) {
    TForm* form = formNamed(words[1]);
    auto* grid = form ? dynamic_cast<TCustomGrid*>(controlNamed(form, words[2])) : nullptr;
    if (!grid) return "none";
    // Both numbers are read with atoi, so a word that is not a number counts as 0. An empty cell
    // rectangle answers none.
    const TRect cell = grid->cellBounds(std::atoi(words[3].c_str()), std::atoi(words[4].c_str()));
    if (cell.Width() <= 0 || cell.Height() <= 0) return "none";
    const TPoint origin = grid->ClientToScreen({cell.Left, cell.Top});
    return controlAnswer(grid->Showing(), grid->Enabled(), origin.X, origin.Y, cell.Width(), cell.Height(), "");
  }
  if (verb == "names" && words.size() == 2) {
    TForm* form = formNamed(words[1]);
    if (!form) return "none";
    std::string out = "names";
    collectShownNames(form, out);
    return out;
  }
  if (verb == "underlined" && words.size() == 2) {
    TForm* form = formNamed(words[1]);
    if (!form) return "none";
    std::string out = "underlined";
    collectUnderlined(form, out);
    return out;
  }
  // Active form's name, class, focused control's test name and caption; "-" stands for an absent
  // form or focus.
  if (verb == "state") {
    TForm* form = activeTopLevelForm();
    TWinControl* focused = focusedControl();
    return "state\t" + (form ? shown(form->Name()) : "-") + '\t' + (form ? std::string(form->ClassName().c_str()) : std::string("-")) + '\t' +
           (focused ? escaped(nameForTests(*focused)) : "-") + '\t' +
           (form ? shown(form->Caption()) : "");
  }
  // Preference: a shown message box, then the modal widget, then the awaited form, then the latest
  // shown form. The answer is the native window id.
  if (verb == "window" && words.size() <= 2) {
    QWidget* top = shownMessageBox();
    if (!top) top = QApplication::activeModalWidget();
    // A form shown without activation is not yet among the activated ones: the window manager may
    // be activating it just now, and a test waiting for it must not turn the display back to the
    // form before it.
    if (TForm* awaited = words.size() == 2 ? formNamed(words[1]) : nullptr;
        !top && awaited && awaited->Visible() && awaited->hasWindow() && !awaited->Docked())
      top = awaited->Window();
    if (!top)
      if (TForm* form = latestShownForm()) top = form->Window();
    return top ? "window\t" + std::to_string(top->winId()) : "none";
  }
  if (verb == "box") {
    QMessageBox* box = shownMessageBox();
    if (!box) return "none";
    std::string buttons;
    // Button texts are joined by "|", without their accelerators.
    for (QAbstractButton* button : box->buttons()) buttons += (buttons.empty() ? "" : "|") + withoutAccelerator(button->text());
    return "box\t" + escaped(box->windowTitle().toStdString()) + '\t' + escaped(box->text().toStdString()) + '\t' +
           escaped(buttons);
  }
  if (verb == "boxbutton" && words.size() == 2) {
    QMessageBox* box = shownMessageBox();
    if (!box) return "none";
    for (QAbstractButton* button : box->buttons()) {
      if (withoutAccelerator(button->text()) != words[1]) continue;
      QPoint at = button->mapToGlobal(QPoint(0, 0));
      return controlAnswer(button->isVisible(), button->isEnabled(), at.x(), at.y(), button->width(), button->height(),
                           escaped(words[1]));
    }
    return "none";
  }
  return "unknown query";
}

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; std::getline(in, word, '\t');) words.push_back(word);
  // "control\tMain\tOK" splits into three words by tabs. "control Main OK" gives a single word
  // that way and is split again on whitespace. An empty line gives no words at all.
  if (words.size() == 1) {  // a query typed with blanks
    words.clear();
    std::istringstream blanks(line);
    for (std::string word; blanks >> word;) words.push_back(word);
  }
  return words;
}

// One connection: its line read within a bounded time (a silent client never holds the window),
// answered, closed.
void serve(int listener) {
  const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) return;
  std::string line;
  char buffer[512];
  // Reading stops at a newline, at 4096 bytes, or when a read returns nothing or fails. Each wait
  // lasts at most 2000 ms. Whatever arrived by then is answered.
  while (line.find('\n') == std::string::npos && line.size() < 4096) {
    pollfd waiting{client, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) <= 0) break;
    const ssize_t n = ::read(client, buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  // Without a newline, the whole text read is taken as the query.
  line = line.substr(0, line.find('\n'));
  const std::string reply = answerTestProbe(line) + "\n";
  for (std::size_t sent = 0; sent < reply.size();) {
    // MSG_NOSIGNAL keeps a client that already closed from raising SIGPIPE; partial sends are
    // continued from where they stopped.
    const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::close(client);
}

}  // namespace

// An unnamed control is ClassName#n, where n counts from 1 over the controls of the same class
// before it under its owner, named or not. A button with two earlier buttons under the same owner
// is TButton#3; one without an owner is #1.
std::string nameForTests(const TControl& control) {
  if (!control.Name().empty()) return control.Name().c_str();
  const TComponent* owner = control.Owner();
  int place = 1;
  for (int i = 0; owner && i < owner->ComponentCount() && owner->Components(i) != &control; ++i)
    if (owner->Components(i)->ClassInfo() == control.ClassInfo()) ++place;
  return std::string(control.ClassName().c_str()) + "#" + std::to_string(place);
}

std::string answerTestProbe(const std::string& query) {
  const std::vector<std::string> words = wordsOf(query);
  if (words.empty()) return "unknown query";
  return answer(words);
}

void startTestProbeFromEnvironment() {
  const char* path = std::getenv("QN_TEST_PROBE");
  // With the variable unset or empty, no probe is started.
  if (!path || !*path) return;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must fit in sun_path together with its terminating NUL.
  if (std::strlen(path) >= sizeof address.sun_path) return;
  std::strcpy(address.sun_path, path);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  ::unlink(path);
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 8) != 0) {
    ::close(listener);
    return;
  }
  // The notifier belongs to the application object, and the listener stays open with it. Each
  // readable signal serves one connection.
  auto* notifier = new QSocketNotifier(listener, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [listener] { serve(listener); });
}

}  // namespace qn::ui
