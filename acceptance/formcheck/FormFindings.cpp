#include "acceptance/formcheck/FormFindings.h"

#include <algorithm>
#include <cstdlib>

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "acceptance/formcheck/ContentFindings.h"
#include "acceptance/formcheck/TextMeasure.h"
#include "acceptance/formcheck/WindowFindings.h"

#include "editors/DBLookupCombo.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/BevelLine.h"
#include "framework/ui/controls/Button.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/controls/ComboBox.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/kernel/Form.h"
#include "framework/ui/controls/GroupFrame.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/ScrollArea.h"
#include "framework/ui/controls/ShapeControl.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/TestProbe.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/painting/FontConversion.h"

namespace formcheck {
namespace {

std::string nameOf(const TControl& control) { return qn::ui::nameForTests(control); }

std::string formNameOf(const TForm& form) {
  return form.Name().empty() ? std::string(form.ClassName().c_str()) : std::string(form.Name().c_str());
}

// The room the control leaves its caption or text, and the text shown there; an empty text has
// nothing to fit.
struct TextRoom {
  AnsiString text;
  unsigned format = textSingleLine;
  int width = 0;
  int height = 0;  // for wrapped text
};

// Where a check box or radio button begins its caption: after the mark and the space its style
// draws, at the density the form is checked at.
int captionLeft(const TWinControl& control, QStyle::SubElement contents, int dotsPerInch) {
  QWidget* widget = const_cast<TWinControl&>(control).Window();
  QStyleOptionButton option;
  option.initFrom(widget);
  option.rect = QRect(0, 0, control.Width(), control.Height());
  return atDensity(widget->style()->subElementRect(contents, &option, widget).left(), dotsPerInch);
}

bool textRoomOf(const TControl& control, int dotsPerInch, TextRoom& room) {
  const int width = control.ClientWidth();
  if (const auto* label = dynamic_cast<const TextLabel*>(&control)) {
    room.text = label->Caption();
    room.format = label->WordWrap() ? unsigned(textWordBreak) : unsigned(textSingleLine);
    room.width = width;
    room.height = label->WordWrap() ? control.ClientHeight() : 0;
    return true;
  }
  if (const auto* box = dynamic_cast<const CheckBox*>(&control)) {
    room.text = box->Caption();
    room.width = width - captionLeft(*box, QStyle::SE_CheckBoxContents, dotsPerInch);
    return true;
  }
  if (const auto* radio = dynamic_cast<const RadioButton*>(&control)) {
    room.text = radio->Caption();
    room.width = width - captionLeft(*radio, QStyle::SE_RadioButtonContents, dotsPerInch);
    return true;
  }
  if (const auto* button = dynamic_cast<const TButton*>(&control)) {
    room.text = button->Caption();
    room.width = width - 4;
    return true;
  }
  if (const auto* speed = dynamic_cast<const TSpeedButton*>(&control)) {
    room.text = speed->Caption();
    room.width = width - 4;
    return true;
  }
  if (const auto* frame = dynamic_cast<const GroupFrame*>(&control)) {
    room.text = frame->Caption();
    room.width = control.Width() - 16;
    return true;
  }
  if (const auto* panel = dynamic_cast<const TPanel*>(&control)) {
    room.text = panel->Caption();
    room.width = width;
    return true;
  }
  // A lookup's drop-down button takes the right of its box; the blanks that pad a key to its
  // length (a suffix set to the right) hide nothing when they run under it.
  if (const auto* lookup = dynamic_cast<const TdcDBCustomLookupCombo*>(&control)) {
    room.text = Trim(control.Text());
    room.format = textSingleLine | textNoPrefix;
    room.width = (lookup->GetShowButton() ? lookup->ButtonPanel()->Left() : width) - 4;
    return true;
  }
  if (dynamic_cast<const TCustomEdit*>(&control) && !dynamic_cast<const TMemo*>(&control)) {
    room.text = control.Text();
    room.format = textSingleLine | textNoPrefix;
    room.width = width - 4;
    return true;
  }
  if (dynamic_cast<const ComboBox*>(&control) || control.InheritsFrom("TdcDBCustomDateTimePicker")) {
    room.text = control.Text();
    room.format = textSingleLine | textNoPrefix;
    room.width = width - atDensity(17, dotsPerInch) - 4;
    return true;
  }
  return false;
}

bool textFits(const TControl& control, int dotsPerInch) {
  TextRoom room;
  if (!textRoomOf(control, dotsPerInch, room) || room.text.empty()) return true;
  if (room.format & textWordBreak) {
    const TRect box = measured(control, room.text, room.format, room.width);
    return box.Height() <= room.height;
  }
  return measured(control, room.text, room.format).Width() <= room.width;
}

// A button's caption drawn in fewer pixels than the text of the panel or window it sits on reads as
// an afterthought: a font given in pixels for one density keeps them at another.
bool captionSmallerThanAround(const TControl& control, int dotsPerInch) {
  if (!dynamic_cast<const TButton*>(&control) && !dynamic_cast<const TSpeedButton*>(&control)) return false;
  return qn::ui::fontPixelSize(*control.Font(), dotsPerInch) < qn::ui::fontPixelSize(*control.Parent()->Font(), dotsPerInch);
}

// Bevels and shapes are drawn as frames and backgrounds around other controls on purpose.
bool drawnBehindOthers(const TControl& control) {
  return dynamic_cast<const BevelLine*>(&control) || dynamic_cast<const ShapeControl*>(&control);
}

// A shape or bevel drawn as a line rather than a frame or a background.
bool drawnAsLine(const TControl& control) {
  return drawnBehindOthers(control) && (control.Width() <= 3 || control.Height() <= 3);
}

// Where a caption of the width given starts in its label, as its alignment puts it.
int alignedLeft(const TextLabel& label, int width) {
  const TRect box = label.BoundsRect();
  return label.Alignment() == taRightJustify ? box.Right - width
         : label.Alignment() == taCenter     ? box.Left + (box.Width() - width) / 2
                                             : box.Left;
}

// Where a label's caption is drawn in its parent, as its alignment puts it on its first line.
TRect captionRect(const TextLabel& label) {
  const TRect box = label.BoundsRect();
  const int width = std::min(box.Width(), measured(label, label.Caption(), textSingleLine).Width());
  const int left = alignedLeft(label, width);
  return {left, box.Top, left + width, box.Bottom};
}

// Where a label's caption is drawn, its lines as they wrap: from its top down.
TRect textRect(const TextLabel& label) {
  const TRect box = label.BoundsRect();
  const TRect text = label.WordWrap() ? measured(label, label.Caption(), textWordBreak, box.Width())
                                      : measured(label, label.Caption(), textSingleLine);
  const int width = std::min(box.Width(), text.Width());
  const int left = alignedLeft(label, width);
  return {left, box.Top, left + width, box.Top + std::min(box.Height(), text.Height())};
}

// A caption read as the label of the box beside it stands within a few letters of it.
bool farFromItsBox(const TextLabel& label) {
  const TWinControl* box = label.FocusControl();
  if (!box || !box->Visible() || box->Parent() != label.Parent() || label.Caption().empty()) return false;
  const TRect caption = captionRect(label);
  const TRect target = box->BoundsRect();
  const bool besideIt = caption.Top < target.Bottom && target.Top < caption.Bottom && caption.Right <= target.Left;
  return besideIt && target.Left - caption.Right > 4 * measured(label, "n", textSingleLine).Width();
}

// How far the middle of a caption's line stands from the middle of the box beside it that it
// names: more than a fifth of a line, it reads as the line above or below the box's text. A label
// starting right under it in its column goes on with the caption (two lines naming one box), and
// the two are centred as one.
int offLevelWithItsBox(const TextLabel& label, const std::vector<const TControl*>& siblings) {
  const TWinControl* box = label.FocusControl();
  if (!box || !box->Visible() || box->Parent() != label.Parent() || label.Caption().empty()) return 0;
  const TRect text = textRect(label);
  const TRect target = box->BoundsRect();
  if (!(text.Top < target.Bottom && target.Top < text.Bottom && text.Right <= target.Left)) return 0;
  int bottom = text.Bottom;
  for (const TControl* sibling : siblings)
    if (const auto* next = dynamic_cast<const TextLabel*>(sibling); next && next != &label && !next->Caption().empty()) {
      const TRect more = textRect(*next);
      if (more.Left < text.Right && text.Left < more.Right && more.Top > text.Top && more.Top <= label.BoundsRect().Bottom + 2)
        bottom = std::max(bottom, more.Bottom);
    }
  return std::abs((text.Top + bottom) - (target.Top + target.Bottom)) / 2;
}

// Two captions on one line a few letters apart read as one text. One that begins where the other
// ends goes on with its sentence on purpose.
bool runsInto(const TextLabel& left, const TextLabel& right) {
  if (left.Caption().empty() || right.Caption().empty()) return false;
  const TRect first = captionRect(left), second = captionRect(right);
  const bool oneLine = first.Top < second.Bottom && second.Top < first.Bottom;
  const int gap = second.Left - first.Right;
  return oneLine && gap > 0 && gap < 3 * measured(left, "n", textSingleLine).Width();
}

bool inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

// A caption framed by a shape reads as framed when a little of the frame's inside shows round it;
// a caption against the frame's line runs into it.
bool againstItsFrame(const TextLabel& label, const TControl& frame, int dotsPerInch) {
  if (label.Caption().empty() || drawnAsLine(frame) || !dynamic_cast<const ShapeControl*>(&frame)) return false;
  const TRect caption = textRect(label);
  const TRect lines = frame.BoundsRect();
  if (!inside(caption, lines)) return false;
  const int margin = atDensity(3, dotsPerInch);
  return caption.Left - lines.Left < margin || lines.Right - caption.Right < margin ||
         caption.Top - lines.Top < margin || lines.Bottom - caption.Bottom < margin;
}

// Where the room inside a group frame begins, in its own coordinates: below its caption and the
// top line its style draws under it, with the style's margin.
int roomInsideTop(const GroupFrame& frame) {
  auto* box = qobject_cast<QGroupBox*>(const_cast<GroupFrame&>(frame).Window());
  QStyleOptionGroupBox option;
  option.initFrom(box);
  option.text = box->title();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.rect = QRect(0, 0, frame.Width(), frame.Height());
  return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box).top();
}

// A control showing a text in a group frame that begins above the room inside it, or less than a
// few pixels into it: its text runs into the frame's line or sits on it. The few pixels stand for
// the desktop's caption face, taller than the one measured here, which draws the line lower.
bool againstItsFramesLine(const TControl& control, int dotsPerInch) {
  const auto* frame = dynamic_cast<const GroupFrame*>(control.Parent());
  TextRoom room;
  if (!frame || !textRoomOf(control, dotsPerInch, room) || room.text.empty()) return false;
  return control.Top() < roomInsideTop(*frame) + atDensity(4, dotsPerInch);
}

// A frame drawn against the edge of the window it shows in runs its line into the window's border
// and reads as cut there.
bool againstTheWindowsEdge(const TControl& frame) {
  if (!dynamic_cast<const ShapeControl*>(&frame) || drawnAsLine(frame)) return false;
  TRect place = frame.BoundsRect();
  const TWinControl* window = frame.Parent();
  for (; window && window->Parent(); window = window->Parent())
    place = Bounds(place.Left + window->Left(), place.Top + window->Top(), place.Width(), place.Height());
  return window && (place.Left <= 0 || place.Top <= 0 || place.Right >= window->ClientWidth() ||
                    place.Bottom >= window->ClientHeight());
}

class FormWalk {
 public:
  FormWalk(const TForm& form, std::vector<FormFinding>& findings)
      : owner_(&form), formName_(formNameOf(form)), dotsPerInch_(form.PixelsPerInch()), findings_(findings) {}

  // visible: the part of the parent's client area that shows, in its client coordinates.
  void walk(const TWinControl& parent, const TRect& visible) {
    std::vector<const TControl*> shown;
    // The parts a compound control makes of itself (a spin edit's buttons) are its own to place.
    for (int i = 0; i < parent.ControlCount(); ++i)
      if (const TControl* control = parent.Controls(i); control->Visible() && (control->Owner() == owner_ || dynamic_cast<const TForm*>(control)))
        shown.push_back(control);
    const TRect area = parent.ClientRect();
    // A scrolling area shows a part of what it holds.
    const bool scrolls = dynamic_cast<const ScrollArea*>(&parent) != nullptr;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const TControl& control = *shown[i];
      const std::string where = formName_ + "." + nameOf(control);
      if (!scrolls && !inside(control.BoundsRect(), area)) add(where, "lies outside its parent " + nameOf(parent));
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const TControl& other = *shown[j];
        // A line drawn through a caption strikes out what it says.
        for (const auto& [line, text] : {std::pair{&control, &other}, std::pair{&other, &control}})
          if (const auto* label = dynamic_cast<const TextLabel*>(text); label && drawnAsLine(*line) &&
              !intersectionOf(captionRect(*label), line->BoundsRect()).IsEmpty())
            add(formName_ + "." + nameOf(*label), "caption crossed by " + nameOf(*line));
        for (const auto& [left, right] : {std::pair{&control, &other}, std::pair{&other, &control}})
          if (const auto *first = dynamic_cast<const TextLabel*>(left), *second = dynamic_cast<const TextLabel*>(right);
              first && second && runsInto(*first, *second))
            add(formName_ + "." + nameOf(*first), "caption runs into " + nameOf(*second));
        for (const auto& [frame, text] : {std::pair{&control, &other}, std::pair{&other, &control}})
          if (const auto* label = dynamic_cast<const TextLabel*>(text);
              label && againstItsFrame(*label, *frame, dotsPerInch_))
            add(formName_ + "." + nameOf(*label), "caption against its frame " + nameOf(*frame));
        if (drawnBehindOthers(control) || drawnBehindOthers(other)) continue;
        if (!intersectionOf(control.BoundsRect(), other.BoundsRect()).IsEmpty())
          add(where, "overlaps " + nameOf(other));
      }
      // A docked form is a control here; its own controls are its own form's findings.
      if (dynamic_cast<const TForm*>(&control)) continue;
      if (!textFits(control, dotsPerInch_)) add(where, "text does not fit");
      if (captionSmallerThanAround(control, dotsPerInch_)) add(where, "caption smaller than the text around it");
      if (againstTheWindowsEdge(control)) add(where, "frame against the window's edge");
      if (againstItsFramesLine(control, dotsPerInch_)) add(where, "against the line of its frame " + nameOf(parent));
      if (const auto* label = dynamic_cast<const TextLabel*>(&control); label && farFromItsBox(*label))
        add(where, "caption far from its box");
      if (const auto* label = dynamic_cast<const TextLabel*>(&control);
          label && 5 * offLevelWithItsBox(*label, shown) > textRect(*label).Height())
        add(where, "caption not level with its box");
      const TRect bounds = control.BoundsRect();
      const TRect shown = scrolls ? bounds : intersectionOf(bounds, visible);
      for (const std::string& fault : contentFaults(control, shown, dotsPerInch_)) add(where, fault);
      if (const auto* inner = dynamic_cast<const TWinControl*>(&control))
        walk(*inner, shown.IsEmpty() ? TRect{} : Bounds(shown.Left - bounds.Left, shown.Top - bounds.Top, shown.Width(), shown.Height()));
    }
  }

 private:
  void add(const std::string& where, const std::string& what) { findings_.push_back({where, what}); }

  const TComponent* owner_;
  std::string formName_;
  int dotsPerInch_;
  std::vector<FormFinding>& findings_;
};

}  // namespace

std::vector<FormFinding> findingsOn(const TForm& form, const TRect& screen) {
  std::vector<FormFinding> findings;
  TRect visible = form.ClientRect();
  if (form.Parent() == nullptr) {
    // The client area as the screen shows it.
    const TRect frame = form.frameExtents();
    const TRect client = Bounds(form.Left() + frame.Left, form.Top() + frame.Top, form.ClientWidth(), form.ClientHeight());
    const TRect onScreen = intersectionOf(client, screen);
    visible = onScreen.IsEmpty() ? TRect{}
                                 : Bounds(onScreen.Left - client.Left, onScreen.Top - client.Top, onScreen.Width(),
                                          onScreen.Height());
    for (const std::string& fault : windowFaults(form, screen)) findings.push_back({formNameOf(form), fault});
  }
  FormWalk(form, findings).walk(form, visible);
  return findings;
}

}  // namespace formcheck
