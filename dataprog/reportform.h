// Report forms of the data programs: the operations of the application base
// (setReportForm, findReportForm, printReportForm, printerSetup, declared
// in appframe/obapplview.h), the frame's fills (FileEditor::fillReport...,
// declared in fileeditor.h), and the drawing fields a program prints its
// diagrams into.
#pragma once

class DrawField;
class OBApplView;

// The first drawing field of that name (blank-padded comparison) in the
// application's report form at or after position start: with its width and
// height (tenths of a millimetre), start then the position after it. Null,
// with width and height 0 and start as it was, when there is no report form
// or no such field.
DrawField* findFormFieldRect(const char* name, int& start, int& width, int& height, OBApplView* application);
