#pragma once
// Answers tests that drive the program through its real window, as a person would, where to click
// and what the window shows. Off unless the environment variable QN_TEST_PROBE names a socket path:
// then the program listens there, one query line in and one answer line out per connection, and
// answers from its own event loop (also while a modal form or message box runs). It only reads:
// nothing a user sees or does changes.
//
// Queries (fields apart by tabs; text fields escape tab, line break and backslash as \t, \n, \\):
//   control FORM NAME   -> "control SHOWING ENABLED X Y W H TEXT": the control's screen rectangle,
//                          whether it is shown and enabled, its text or caption (a list box:
//                          its items, one a line); NAME "-" is the
//                          form itself (its client area). FORM is a form's name or class name; a
//                          shown form comes before a hidden one. NAME is a control's name as
//                          nameForTests gives it, else the caption of a shown control (its
//                          accelerator "&" left out). "none" when there is no such control.
//   cell FORM GRID C R  -> "control SHOWING ENABLED X Y W H" for the screen rectangle of column C,
//                          row R of the grid (its text left empty); "none" when the cell is not
//                          on screen.
//   names FORM          -> "names N1 N2 ...": the controls of the form that are shown.
//   underlined FORM     -> "underlined N1 L1 N2 L2 ...": the shown controls of the form whose
//                          caption underlines a letter (buttons, check and radio boxes, labels;
//                          a tab strip once for each tab that underlines one), each with the
//                          letter, upper case.
//   state               -> "state FORM CLASS FOCUSED CAPTION": the active form's name, class and
//                          caption and the focused control's name as nameForTests gives it ("-" for none).
//   window [FORM]       -> "window ID": the X window that takes the user's input next: the
//                          message box shown, else the modal window running, else FORM when it
//                          is named and shown, else the form activated last and still shown; also
//                          while another program's window has the desktop's focus. "none"
//                          without one.
//   box                 -> "box CAPTION TEXT BUTTONS" for the message box shown ("none" without
//                          one), BUTTONS its button texts apart by "|".
//   boxbutton TEXT      -> "control 1 ENABLED X Y W H TEXT" for the message box's button of that
//                          text (its accelerator "&" left out), else "none".
#include <string>

class TControl;

namespace qn::ui {

// The name a test calls a control by: its component name, or for a control made without one its
// class name and its place among the controls of that class its owner holds ("ListBox#2").
std::string nameForTests(const TControl& control);

// Starts answering when QN_TEST_PROBE is set; called once the Qt application exists.
void startTestProbeFromEnvironment();

// The answer to one query line, as the socket gives it.
std::string answerTestProbe(const std::string& query);

}  // namespace qn::ui
