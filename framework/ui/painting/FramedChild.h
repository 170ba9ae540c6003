#pragma once
// The frame a parent draws around a framed windowed child with the 3-D look, on the parent's own
// surface: a shadow line above and left of the child, a highlight line right of and below it.
class QPainter;
class TWinControl;

// painter: on the parent's client area.
void PaintSunkenFrameAround(QPainter& painter, const TWinControl& Child);
