#pragma once
// The main window's buttons take their underlined letters from the Alt-key tables, so what a
// caption underlines is what Alt and that letter press, in either mode.
#include "framework/base/AnsiString.h"

class TCaseF;

// The caption with letter underlined where it first appears, in either case; a caption without
// the letter is left without an underline (a digit key names no letter of "Account Status").
AnsiString WithAltLetter(const AnsiString& Caption, char Letter);

// Underlines each table row's letter in the caption of its button, on the main window or on a
// hosted panel that exists by then (the panels come after the main window: called again at show).
void UnderlineAltLetters(TCaseF* Form);
