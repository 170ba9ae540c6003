/*
 * Lets a test program create the main block's forms by name without linking the real ones.
 * QN_STARTUP_STAND_IN declares one class under a given name, derived from a base the caller
 * chooses, with a constructor that passes its owner on. QN_STARTUP_STAND_INS expands it for the 28
 * names that follow the main window and adds RegisterStartupStandIns, which registers all 28. The
 * caller expands the list once, in a scope where the base is declared, declares and registers its
 * own main window class, and calls the registration function before any form is created by name,
 * as both test programs shown do.
 */
#pragma once
// Stand-in classes under the names of the forms the main block creates after its main window, for
// test programs that link none of the real forms: QN_STARTUP_STAND_INS(Base) declares each as a
// class derived from Base and a function registering them all. Test code only.
#include "framework/base/ClassRegistry.h"

// QN_CLASS stays under the class's default private access and only the constructor is public. The
// class adds no members of its own, so it behaves exactly as its base does; a base that logs or
// sets a caption gives every name the same behaviour.
#define QN_STARTUP_STAND_IN(Name, Base)                      \
  class Name : public Base {                                 \
    QN_CLASS(Name, Base)                                     \
   public:                                                   \
    explicit Name(TComponent* AOwner) : Base(AOwner) {}      \
  };

// Each name is declared once and registered once: 28 classes, 28 RegisterClass calls. With the
// caller's main window class that makes the 29 names the start-up test counts. The names must be
// unique in the expanding scope, so the caller's own main window class cannot be one of them.
// Calls on one line are joined by the comma operator, which runs them left to right.
#define QN_STARTUP_STAND_INS(Base)                                                                              \
  QN_STARTUP_STAND_IN(TDM, Base)                                                                                \
  QN_STARTUP_STAND_IN(TDM2, Base)                                                                               \
  QN_STARTUP_STAND_IN(TCaseMiscF, Base)                                                                         \
  QN_STARTUP_STAND_IN(TClientCaseLookF1, Base)                                                                  \
  QN_STARTUP_STAND_IN(TCaType2F, Base)                                                                          \
  QN_STARTUP_STAND_IN(TCaType1F, Base)                                                                          \
  QN_STARTUP_STAND_IN(TDepartmentF, Base)                                                                       \
  QN_STARTUP_STAND_IN(TFCSalesTaxF, Base)                                                                       \
  QN_STARTUP_STAND_IN(TRA2F, Base)                                                                              \
  QN_STARTUP_STAND_IN(TRA1F, Base)                                                                              \
  QN_STARTUP_STAND_IN(TCaseDescriptionF, Base)                                                                  \
  QN_STARTUP_STAND_IN(TBillingBoxF, Base)                                                                       \
  QN_STARTUP_STAND_IN(TMemoF, Base)                                                                             \
  QN_STARTUP_STAND_IN(TFindDlgF, Base)                                                                          \
  QN_STARTUP_STAND_IN(TUndeleteF, Base)                                                                         \
  QN_STARTUP_STAND_IN(TPasteF, Base)                                                                            \
  QN_STARTUP_STAND_IN(TMonthF, Base)                                                                            \
  QN_STARTUP_STAND_IN(TNotesF, Base)                                                                            \
  QN_STARTUP_STAND_IN(TMNGRSelF, Base)                                                                          \
  QN_STARTUP_STAND_IN(TdcRecordViewForm, Base)                                                                  \
  QN_STARTUP_STAND_IN(TDirBrowserForm, Base)                                                                    \
  QN_STARTUP_STAND_IN(TPrntDefF, Base)                                                                          \
  QN_STARTUP_STAND_IN(TNarrDscF, Base)                                                                          \
  QN_STARTUP_STAND_IN(TEBF2F, Base)                                                                             \
  QN_STARTUP_STAND_IN(TEBFModF, Base)                                                                           \
  QN_STARTUP_STAND_IN(TReAllocF, Base)                                                                          \
  QN_STARTUP_STAND_IN(TOptFieldsF, Base)                                                                        \
  QN_STARTUP_STAND_IN(TPermDelF, Base)                                                                          \
  inline void RegisterStartupStandIns() {                                                                       \
    RegisterClass<TDM>(), RegisterClass<TDM2>(), RegisterClass<TCaseMiscF>(), RegisterClass<TClientCaseLookF1>(); \
    RegisterClass<TCaType2F>(), RegisterClass<TCaType1F>(), RegisterClass<TDepartmentF>();                      \
    RegisterClass<TFCSalesTaxF>(), RegisterClass<TRA2F>(), RegisterClass<TRA1F>();                              \
    RegisterClass<TCaseDescriptionF>(), RegisterClass<TBillingBoxF>(), RegisterClass<TMemoF>();                 \
    RegisterClass<TFindDlgF>(), RegisterClass<TUndeleteF>(), RegisterClass<TPasteF>(), RegisterClass<TMonthF>(); \
    RegisterClass<TNotesF>(), RegisterClass<TMNGRSelF>(), RegisterClass<TdcRecordViewForm>();                   \
    RegisterClass<TDirBrowserForm>(), RegisterClass<TPrntDefF>(), RegisterClass<TNarrDscF>();                   \
    RegisterClass<TEBF2F>(), RegisterClass<TEBFModF>(), RegisterClass<TReAllocF>(), RegisterClass<TOptFieldsF>(); \
    RegisterClass<TPermDelF>();                                                                                 \
  }
