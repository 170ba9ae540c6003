/*
 * Implements the find/replace component and its Qt window. Execute refreshes an open window, or
 * otherwise opens one from the current presenter or as a QtFindReplaceWindow. Each button copies
 * the window's fields into the component before running its action. The dialog's finished signal
 * calls CloseDialog, which destroys the window object and fires OnClose. The Qt dialog is parented
 * to the active window and held by a QPointer, so refresh and the destructor do nothing once it is
 * gone.
 */
#include "framework/ui/dialogs/FindReplaceDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace {

FindReplacePresenter& presenter() {
  static FindReplacePresenter current;
  return current;
}

class QtFindReplaceWindow : public FindReplaceWindow {
 public:
  // dialogOwner throws without a QApplication; the exception leaves Execute with no window.
  explicit QtFindReplaceWindow(FindReplaceDialog& owner) : owner_(owner), window_(new QDialog(qn::ui::dialogOwner("find dialog"))) {
    const bool replacing = owner.Kind() == FindReplaceKind::replace;
    window_->setWindowTitle(replacing ? "Replace" : "Find");
    auto* columns = new QHBoxLayout(window_);
    auto* fields = new QFormLayout;
    findText_ = new QLineEdit(window_);
    fields->addRow("Fi&nd what:", findText_);
    if (replacing) {
      replaceText_ = new QLineEdit(window_);
      fields->addRow("Re&place with:", replaceText_);
    }
    matchCase_ = new QCheckBox("Match &case", window_);
    wholeWord_ = new QCheckBox("Match &whole word only", window_);
    fields->addRow(wholeWord_);
    fields->addRow(matchCase_);
    // Both direction buttons always exist, so refresh can set them even while they are hidden.
    up_ = new QRadioButton("&Up", window_);
    down_ = new QRadioButton("&Down", window_);
    if (!owner.HideDirection) {
      auto* direction = new QHBoxLayout;
      direction->addWidget(up_);
      direction->addWidget(down_);
      fields->addRow("Direction:", direction);
    } else {
      up_->hide();
      down_->hide();
    }
    columns->addLayout(fields);

    auto* buttons = new QVBoxLayout;
    // Each button's command is a plain callable: under the sanitizers this compiler checks a call
    // through a pointer to a non-virtual member function against an object pointer it never
    // stored, and reports a fault that is not there.
    const auto button = [&](const char* caption, auto press) {
      auto* b = new QPushButton(caption, window_);
      buttons->addWidget(b);
      // The connection's context is window_, so it ends with the dialog. Fields are copied before
      // the action so that handlers read what the user typed.
      QObject::connect(b, &QPushButton::clicked, window_, [this, press] {
        qn::ui::guarded(&owner_, [&] {
          takeFields();
          press(owner_);
        });
      });
      return b;
    };
    // Find Next is the default button, pressed by Enter.
    button("&Find Next", [](FindReplaceDialog& dialog) { dialog.FindNext(); })->setDefault(true);
    if (replacing) {
      button("&Replace", [](FindReplaceDialog& dialog) { dialog.Replace(); });
      button("Replace &All", [](FindReplaceDialog& dialog) { dialog.ReplaceAll(); });
    }
    // Cancel rejects the dialog, which emits finished and so reaches CloseDialog.
    auto* cancel = new QPushButton("Cancel", window_);
    buttons->addWidget(cancel);
    buttons->addStretch();
    columns->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, window_, &QDialog::reject);
    // finished arrives both for Cancel and for closing the window. CloseDialog destroys this
    // object while the signal is still being delivered.
    QObject::connect(window_, &QDialog::finished, window_,
                     [this] { qn::ui::guarded(&owner_, [&] { owner_.CloseDialog(); }); });
    refresh();
    window_->show();
  }

  // All of the window's connections are cut first, so no later signal reaches the destroyed
  // object.
  ~QtFindReplaceWindow() override {
    if (!window_) return;
    window_->disconnect();
    window_->hide();
    // The window may be closing from within its own signal.
    window_->deleteLater();
  }

  void refresh() override {
    if (!window_) return;  // gone with the window it was placed over
    findText_->setText(qn::ui::screenText(owner_.FindText));
    if (replaceText_) replaceText_->setText(qn::ui::screenText(owner_.ReplaceText));
    matchCase_->setChecked(owner_.MatchCase);
    wholeWord_->setChecked(owner_.WholeWord);
    (owner_.SearchDown ? down_ : up_)->setChecked(true);
  }

 private:
  // The direction is read only when it is offered, so a hidden choice keeps the owner's
  // SearchDown.
  void takeFields() {
    owner_.FindText = qn::ui::typedText(findText_->text());
    if (replaceText_) owner_.ReplaceText = qn::ui::typedText(replaceText_->text());
    owner_.MatchCase = matchCase_->isChecked();
    owner_.WholeWord = wholeWord_->isChecked();
    if (!owner_.HideDirection) owner_.SearchDown = down_->isChecked();
  }

  FindReplaceDialog& owner_;
  QPointer<QDialog> window_;
  QLineEdit* findText_ = nullptr;
  QLineEdit* replaceText_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QRadioButton* up_ = nullptr;
  QRadioButton* down_ = nullptr;
};

}  // namespace

FindReplaceDialog::FindReplaceDialog(TComponent* AOwner, FindReplaceKind kind) : TComponent(AOwner), kind_(kind) {}

// The window is closed without going through CloseDialog, so OnClose does not fire.
FindReplaceDialog::~FindReplaceDialog() { window_.reset(); }

// A second Execute on an open dialog refreshes the window instead of opening another.
void FindReplaceDialog::Execute() {
  if (window_) {
    window_->refresh();
    return;
  }
  FindReplacePresenter open = presenter();
  window_ = open ? open(*this) : std::make_unique<QtFindReplaceWindow>(*this);
}

// A repeated close does nothing. The window is reset before OnClose, so Showing() is false inside
// the handler and a handler calling Execute opens a fresh window.
void FindReplaceDialog::CloseDialog() {
  if (!window_) return;
  window_.reset();
  if (OnClose) OnClose(this);
}

// LastAction is set before the event, so the handler can tell the actions apart; Replace and
// ReplaceAll share OnReplace.
void FindReplaceDialog::FindNext() {
  LastAction = FindReplaceAction::findNext;
  if (OnFind) OnFind(this);
}

void FindReplaceDialog::Replace() {
  LastAction = FindReplaceAction::replace;
  if (OnReplace) OnReplace(this);
}

void FindReplaceDialog::ReplaceAll() {
  LastAction = FindReplaceAction::replaceAll;
  if (OnReplace) OnReplace(this);
}

namespace qn::ui {

// Returns the presenter it replaces. Windows that are already open keep their current presenter.
FindReplacePresenter setFindReplacePresenter(FindReplacePresenter next) {
  return std::exchange(presenter(), std::move(next));
}

}  // namespace qn::ui
