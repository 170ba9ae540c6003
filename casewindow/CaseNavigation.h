#pragma once
// The case navigator of the button bar: its first, prior, next and last buttons step through the
// matters chosen in the case grid while a scan is on, through every matter of the case file while
// the header's all-cases switch is on, else through the shown client's matters. A step that cannot
// be made shows the button's end picture instead of moving.
//
// Needs: what Window lists of the main window, nothing else of it; the data module's case tables
// and the header. A matter of the scan that is gone is told in a message box; nothing raises.
#include <functional>
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/base/NotifyEvent.h"

struct CaseFControls;
struct CaseKey;
class TdcTbTable;
class TForm;

class CaseNavigation {
 public:
  // What the navigator reaches of the main window.
  struct Window {
    // The owner of the navigator's pictures and of its walk through every matter.
    TForm& form;
    CaseFControls& controls;
    // The case grid's scan: the keys chosen ("%-7s" client + suffix), the one shown, and whether
    // the navigator steps through them.
    std::vector<AnsiString>& scanList;
    int& scanIndex;
    const bool& scanOn;
    // Another client's matter handed to the header as one handed over by another program.
    std::function<void(const AnsiString&)> loadPassedClientCase;
    // The buttons' click handler.
    TNotifyEvent click;
  };
  // Gives the navigator its four buttons and their pictures.
  explicit CaseNavigation(Window TheWindow);
  CaseNavigation(const CaseNavigation&) = delete;
  CaseNavigation& operator=(const CaseNavigation&) = delete;

  // The picture index of a button's end picture is its own plus this.
  static constexpr int kEndPictures = 4;

  // The navigator follows the case table once the data module exists.
  void BindCaseSource();
  // Each of the four buttons with its own picture, or, given AtEnd, the button of Tag with its
  // picture for an end reached.
  void ShowPictures(bool AtEnd, int Tag);
  // The step of the button of that Tag (0 to 3), with the case table in browse state.
  void Step(int Move);

 private:
  // The matter of the key shown as the header shows it, another client's as one handed over by
  // another program; false after the message when no matter has the key.
  bool showMatterOfKey(const CaseKey& Matter, const AnsiString& ShownKey);
  void stepThroughScanList(int Move);
  void stepThroughClientMatters(int Move);
  void stepThroughAllMatters(int Move);

  Window window_;
  // The case file in the order of the case table, for the steps through every matter: the data
  // module's second case table is held to the shown client.
  TdcTbTable* allMatters_ = nullptr;
};
